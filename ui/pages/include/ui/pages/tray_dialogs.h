// The dialogs the paper dialog's tray buttons open: the bypass tray
// dialog (template 3460, group 40) after the bypass tray was offered, the
// paper source dialog (template 3490, group 41) after automatic selection
// was offered, and the three dialogs button 1004 stands for by the sheet
// (534 group 21, 867 group 37, 3670 group 48). Dialog 867 holds the
// separator sheet numbers, up to 20 numbers typed with commas; dialog 3670
// is covers and inserts (ui/pages/covers_dialog.h), the same list its
// insert pages.
#pragma once

#include <cstdint>

#include "ui/framework/command_actions.h"
#include "ui/framework/descriptors.h"
#include "ui/pages/paper_handlers.h"
#include "win/types.h"

#define PAGE_TEMPLATE_BYPASS_DIALOG 3460
#define PAGE_TEMPLATE_SOURCE_DIALOG 3490
#define PAGE_TEMPLATE_SEPARATORS 867
#define PAGE_TEMPLATE_SEPARATORS_SORTED 3670
#define PAGE_GROUP_BYPASS_DIALOG 40
#define PAGE_GROUP_SOURCE_DIALOG 41
#define PAGE_GROUP_SEPARATORS 37
#define PAGE_GROUP_SEPARATORS_SORTED 48

// Buttons of the paper dialog.
#define PAGE_CTRL_BYPASS_BUTTON 2832
#define PAGE_CTRL_SOURCE_BUTTON 1008
#define PAGE_CTRL_ALTERNATIVE_BUTTON 1004
// The number edit of dialogs 867 and 3670 and its label.
#define PAGE_CTRL_NUMBER_LIST 1632
#define PAGE_CTRL_NUMBER_LIST_LABEL 1631

// The numbers live in these 20 features, one each, the rest 0.
#define PAGE_NUMBER_LIST_FIRST 1834
#define PAGE_NUMBER_LIST_COUNT 20
// The most characters the edit takes.
#define PAGE_NUMBER_LIST_CHARS 99

// Results of PAGE_ParseNumberList.
#define PAGE_NUMBERS_OK 0
#define PAGE_NUMBERS_BAD_TEXT (-10)   // characters not allowed, or no number at all
#define PAGE_NUMBERS_OUT_OF_RANGE (-20) // a number of more than 9 bytes or outside the range
#define PAGE_NUMBERS_TWICE (-30)      // a number twice where the sheet forbids it
#define PAGE_NUMBERS_TOO_MANY (-40)   // more than 20 numbers
#define PAGE_NUMBERS_FAILED (-1)

// The 20 features of the list as a row's values.
extern const CTRL_VALUE PAGE_NUMBER_LIST_VALUES[PAGE_NUMBER_LIST_COUNT];

// What the paper dialog's buttons open.
extern const UI_COMMAND_ACTION PAGE_OPEN_BYPASS_DIALOG;
extern const UI_COMMAND_ACTION PAGE_OPEN_SOURCE_DIALOG;
// Button 1004's three rows, picked by the sheet tristate.
extern const PAGE_ALT_ROWS PAGE_ALTERNATIVE_DIALOGS;

extern "C" {

// The rows of groups 40, 41, 37 and 48; NULL with count 0 for another.
const CTRL_DESC* PAGE_TrayDialogRows(int32_t group, int32_t* count);

// The dialog procedures: their group and window kind 4 to the dispatcher.
INT_PTR PAGE_BypassDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR PAGE_SourceDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR PAGE_NumberListDlgProc37(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR PAGE_NumberListDlgProc48(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Reads the typed list into `values` (`count` entries, the rest 0): empty
// pieces between commas are skipped; each number must fit in 9 bytes and
// lie within minimum..maximum. `tristate` 1 refuses a number given twice,
// 2 sorts them, 0 keeps the typed order. A PAGE_NUMBERS_ result; the
// values are written only on PAGE_NUMBERS_OK.
int32_t PAGE_ParseNumberText(LPCWSTR text, int32_t minimum, int32_t maximum, int32_t tristate, uint16_t* values,
                             int32_t count);
// The nonzero values up to the first 0 as "3,5,10" into `out` (`chars`
// characters with the terminator). 1, 0 when it does not fit.
int PAGE_JoinNumbers(LPWSTR out, int32_t chars, const uint16_t* values, int32_t count);
// The list of the numbers features 1834 to 1853 of `settings` hold, as
// PAGE_JoinNumbers writes it; 0 when a value cannot be read.
int PAGE_FormatNumberList(LPWSTR out, int32_t chars, const void* settings, const void* second);
// Sorts the values ascending in place.
int PAGE_SortNumbers(uint16_t* values, int32_t count);

// Page handler of edit 1632: shows the settings' list at activation and
// after changes, takes a typed list when the focus leaves or the dialog
// closes (message 4730, 4731 or 4732 and the settings' list back when it
// is refused, which keeps the dialog open), refuses an empty box then.
int32_t PAGE_NumberListHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                               const CTRL_DESC* row, const void* kindData);

}  // extern "C"
