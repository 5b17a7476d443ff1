// Command actions of buttons (rows of the generic kind, whose kind data is
// a UI_COMMAND_ACTION): close a sub-dialog, restore a page's defaults,
// open a sub-dialog or nested sheet over a copy of the settings, show the
// page's help, run a file dialog, open a document.
//
// A sub-dialog or nested sheet edits its own window record, made from the
// page's current settings; when it closes, what it holds is taken over by
// the page (a Cancel has already put its copy back), so the page shows
// exactly what the user agreed to.
#pragma once

#include <cstdint>

#include "ui/framework/descriptors.h"
#include "ui/framework/device_address.h"
#include "ui/framework/kinds.h"
#include "win/types.h"

struct UI_HANDLER_CTX;
struct UI_SHEET;

// Action kinds beside those of kinds.h.
#define UI_ACTION_SUB_DIALOG 4
#define UI_ACTION_NESTED_SHEET 5
#define UI_ACTION_NOTHING 7
#define UI_ACTION_OPEN_FILE 8
#define UI_ACTION_SAVE_FILE 9
#define UI_ACTION_OPEN_DOCUMENT 10

// The data of action 4: the dialog and an optional check of a feature
// before it opens.
struct SUB_DIALOG_DATA {
  const PAGE_INFO* page;  // template ID, dialog procedure and title feature
  uint32_t preCheck;      // 1: check `preCheckFeature` first
  int16_t preCheckFeature;
};

// The data of action 5: the pages of the nested sheet in tab order, the
// page shown first (its template ID; UI_NO_ID the first) and the title
// (the caption feature's name when it is set, else the caption string).
struct NESTED_SHEET_DATA {
  const PAGE_INFO* pages;
  uint16_t pageCount;
  int32_t startPage;
  int32_t captionStringId;
  int16_t captionFeature;
};

// The data of action 10: the document to open, as a resource string ID
// (UI_NO_ID: the document the description names).
struct OPEN_DOCUMENT_DATA {
  int32_t stringId;
};

extern "C" {

// Opens the sub-dialog or nested sheet of action 4 or 5 over a copy of the
// page's settings and takes the copy over when it closes: 1 when it ran (OK
// or Cancel) or the check before it ended the action as handled; 0 on
// failure (the page's settings stay as they were).
int32_t UI_RunSubWindow(HWND window, UI_HANDLER_CTX* context, const CTRL_DESC* row, const UI_COMMAND_ACTION* action);
// The nested sheet of action 5 over the sub-window record: 1 OK, 2 closed
// without OK, -1 failure (no title, a page without template or procedure).
int32_t UI_RunNestedSheet(HWND window, UI_HANDLER_CTX* context, const CTRL_DESC* row, const UI_COMMAND_ACTION* action,
                          UI_SHEET* subRecord);
// The document of action 10, opened with the shell only when it is a file
// in the driver's folder (a bare name is taken from there). 1 opened, 0 not.
int32_t UI_OpenDriverDocument(UI_HANDLER_CTX* context, int32_t stringId);
// Opens "http://ADDRESS/" with the shell when the address passes the check
// (the address is the only outside part of the one argument handed over).
// 1 opened, 0 refused or failed.
int UI_OpenDeviceAddress(HWND window, LPCWSTR address);

// Runs the action of a generic row: 0 after running it (also when it
// failed: nothing is shown then), 1 without a row, 0 without an action.
int32_t UI_CommandAction(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam, const CTRL_DESC* row,
                         const UI_COMMAND_ACTION* action);

}  // extern "C"
