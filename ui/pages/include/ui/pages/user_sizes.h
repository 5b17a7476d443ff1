// The user-defined paper sizes of the device sheet's accounting page
// (button 1065, dialog 514, group 24): twenty slots, each a spooler form of
// its fixed name ("Custom1" ...) with its width and length, and a label.
// OK writes the sizes as the printer's forms and into the settings, and
// the labels into the settings; nothing is written before it.
#pragma once

#include <cstdint>

#include "ui/framework/command_actions.h"
#include "win/types.h"

#define USIZE_TEMPLATE 514
#define USIZE_GROUP 24
#define USIZE_SLOTS 20
#define USIZE_CTRL_BUTTON 1065
#define USIZE_CTRL_LIST 1286
#define USIZE_CTRL_WIDTH 1010
#define USIZE_CTRL_WIDTH_SPIN 1029
#define USIZE_CTRL_LENGTH 1011
#define USIZE_CTRL_LENGTH_SPIN 1030
#define USIZE_CTRL_MM 1565
#define USIZE_CTRL_INCH 1566
#define USIZE_CTRL_LABEL_CAPTION 1274
#define USIZE_CTRL_LABEL 1204
#define USIZE_CTRL_RESET 1304
#define USIZE_CTRL_OK 1306
#define USIZE_CTRL_CANCEL 1305
// Features of slot n: width 5889 + n, length 5909 + n (tenths of a
// millimetre), label 5929 + n.
#define USIZE_WIDTH_BASE 5889
#define USIZE_LENGTH_BASE 5909
#define USIZE_LABEL_BASE 5929
// A label takes at most 14 bytes of the system code page.
#define USIZE_LABEL_BYTES 14

// The button's action on the page.
extern const UI_COMMAND_ACTION USIZE_OPEN_DIALOG;

extern "C" {

// A size in tenths of a millimetre (unit 0) or hundredths of an inch
// (unit 1) as its text: "210.0", "8.50" (the decimal separator of resource
// string 9241). 1, 0 when it does not fit `chars`.
int PAGE_FormatSizeValue(int32_t value, LPWSTR out, int32_t chars, int32_t unit);
// A typed size: digits, then the separator and at most one (millimetres)
// or two (inches) digits. The value in tenths of a millimetre or
// hundredths of an inch; -1 for anything else, also for a whole part of
// more than five digits (no paper is that large).
int32_t PAGE_ParseSizeText(LPCWSTR text, int32_t unit);
// The list line of a slot: form name, size text and label, separated by
// tabs; `tenths` brings inch values to one decimal.
int PAGE_UserSizeLine(LPCWSTR formName, int32_t width, int32_t length, LPCWSTR label, int32_t unit, int tenths,
                      LPWSTR out, int32_t chars);

// The dialog procedure of template 514.
INT_PTR PAGE_UserSizeDlgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // extern "C"
