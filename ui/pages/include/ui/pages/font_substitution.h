// The font substitution dialog of the device sheet (group 23, template
// 513): each TrueType face of the system paired with the device font that
// replaces it when printing, or with none (the face is downloaded). OK
// writes the table as printer data.
#pragma once

#include <cstdint>

#include "ui/framework/descriptors.h"
#include "win/types.h"

#define FONTSUB_TEMPLATE 513
#define FONTSUB_GROUP 23
#define FONTSUB_CTRL_LIST 1223
#define FONTSUB_CTRL_COMBO 1268
#define FONTSUB_CTRL_LABEL 1303
#define FONTSUB_CTRL_OK 1307
#define FONTSUB_CTRL_CANCEL 1308
#define FONTSUB_CTRL_DEFAULTS 1309

extern "C" {

// The dialog procedure: group 23, window kind 4; WM_INITDIALOG (lParam: the
// window record) fills the lists, WM_COMMAND frees them on Escape first.
INT_PTR FONTSUB_DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Opens the dialog over `owner` for the window record of a device page.
// The dialog's answer (1307 OK, 1308 or 2 Cancel), -1 when it cannot open.
INT_PTR FONTSUB_OpenDialog(HWND owner, struct UI_SHEET* record);

// The rows of group 23.
const CTRL_DESC* FONTSUB_Rows(void);
int32_t FONTSUB_RowCount(void);

}  // extern "C"
