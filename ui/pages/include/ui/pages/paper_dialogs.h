// The paper dialog of page 1 (template 3731, group 53: paper size, paper
// tray and the custom size button) and the custom paper size dialog
// (template 3790, group 55: width and length of the user-defined size).
#pragma once

#include <cstdint>

#include "ui/framework/command_actions.h"
#include "ui/framework/descriptors.h"
#include "win/types.h"

#define PAGE_TEMPLATE_PAPER_DIALOG 3731
#define PAGE_TEMPLATE_CUSTOM_SIZE 3790
#define PAGE_GROUP_PAPER_DIALOG 53
#define PAGE_GROUP_CUSTOM_SIZE 55
#define PAGE_CTRL_PAPER_BUTTON 3855
#define PAGE_CTRL_CUSTOM_WIDTH 3791
#define PAGE_CTRL_CUSTOM_LENGTH 3792

// Button 3855 of page 1 opens the paper dialog over a copy of the page's
// settings; button 1816 of the paper dialog opens the custom size dialog.
extern const UI_COMMAND_ACTION PAGE_OPEN_PAPER_DIALOG;
extern const UI_COMMAND_ACTION PAGE_OPEN_CUSTOM_SIZE_DIALOG;

extern "C" {

// The rows of groups 53 and 55 with their counts.
const CTRL_DESC* PAGE_PaperDialogRows(void);
int32_t PAGE_PaperDialogRowCount(void);
const CTRL_DESC* PAGE_CustomSizeRows(void);
int32_t PAGE_CustomSizeRowCount(void);
// The custom size dialog's OK (message 2526): while the paper is the
// user-defined size, its width and length must lie within the
// description's bounds (message 700) and leave room for the paper's
// stored margins (message 727); else the dialog stays open with the focus
// in the edit (1). 0 lets it close. The edits check a typed size so too.
int32_t PAGE_CustomSizeCheck(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                             const CTRL_DESC* row, const void* kindData);
// The dialog procedures: their group and window kind 4 to the dispatcher.
INT_PTR PAGE_PaperDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR PAGE_CustomSizeDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // extern "C"
