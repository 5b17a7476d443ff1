// Page 13's tab margin shift dialog (template 3820, group 56, opened by
// button 3313): the template or Custom in combo 4835 (feature 473), and the
// amount (feature 470) in edit 3826 with its up-down 3827 and range caption
// 3828, usable only with Custom.
#pragma once

#include <cstdint>

#include "ui/framework/command_actions.h"
#include "ui/framework/descriptors.h"
#include "win/types.h"

#define PAGE_TEMPLATE_TAB_SHIFT 3820
#define PAGE_GROUP_TAB_SHIFT 56
#define PAGE_CTRL_TAB_SHIFT_BUTTON 3313
#define PAGE_CTRL_TAB_SHIFT 4835
#define PAGE_CTRL_TAB_SHIFT_AMOUNT 3826

extern const UI_COMMAND_ACTION PAGE_OPEN_TAB_SHIFT_DIALOG;

extern "C" {

const CTRL_DESC* PAGE_TabShiftRows(void);
int32_t PAGE_TabShiftRowCount(void);
// Combo 4835: at activation, and after a change of its own setting, the
// letter template shows the sheet in inches, the A4 template in
// millimetres; the amount's controls are enabled only for Custom (item
// value 3). A template just chosen shifts by its half inch. Then the kind
// handler.
int32_t PAGE_UnitComboHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                              const CTRL_DESC* row, const void* kindData);
INT_PTR PAGE_TabShiftDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // extern "C"
