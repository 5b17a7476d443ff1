// Page handlers of the paper page (page 2), the paper dialog of page 1
// (group 53), the layout dialog and its page form (groups 16 and 58) and
// the nested binding page (group 29): paper lists that rebuild their items
// and open the custom size dialog, the zoom edit that follows the paper
// sizes, buttons that offer a paper source before their dialog opens, a
// button whose dialog depends on the sheet, controls shown or hidden by
// one feature's value and pictures chosen by value.
#pragma once

#include <cstdint>

#include "ui/framework/descriptors.h"
#include "win/types.h"

// Controls these handlers address by ID.
#define PAGE_CTRL_PAPER_SIZE 1006
#define PAGE_CTRL_OUTPUT_SIZE 1008
#define PAGE_CTRL_TRAY 1016
#define PAGE_CTRL_CUSTOM_SIZE_BUTTON 1816
#define PAGE_CTRL_ZOOM 1010
#define PAGE_CTRL_ZOOM_FIXED 1184

struct UI_SHEET_STATE;

// The kind data of a button that stands for one of several rows: the row
// at the picked index takes the button's place for the rest of the chain.
struct PAGE_ALT_ROWS {
  const CTRL_DESC* rows;
  int32_t count;
};

extern "C" {

// Paper lists 1006 and 1008: PSN_SETACTIVE rebuilds the cached item list
// of the current feature (0 when that fails); 2524 with the user-defined
// size (256) chosen in 1006 posts 2533 to the page; 2533 runs the custom
// size button 1816 as if clicked. Then the kind handler.
int32_t PAGE_PaperListHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                              const CTRL_DESC* row, const void* kindData);
// Tray list 1016 and paper setting list 1107: on 2524 the list's items are
// evaluated against the constraints again, then the kind handler.
int32_t PAGE_TrayListHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                             const CTRL_DESC* row, const void* kindData);
int32_t PAGE_ListEvaluateHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                 const CTRL_DESC* row, const void* kindData);
// Zoom edit 1010: follows the zoom-fixing switch 1281 (100 when it is set)
// at activation; leaving it runs the N-up fit check of the item logic on
// its value unless the focus went to check box 1184.
int32_t PAGE_ZoomEditHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                             const CTRL_DESC* row, const void* kindData);

// Offers paper source `value` of feature 265 before a dialog opens: true
// when nothing is to be done or the change was made, false when the value
// has no item or the change failed. A NO answer is true (the dialog still
// opens).
int PAGE_ConfirmTrayValue(UI_HANDLER_CTX* context, const CTRL_DESC* row, uint16_t featureId, int32_t comboId,
                          int32_t value, int32_t messageId);
// Buttons of the paper dialog: offer the bypass tray (value 4) or
// automatic selection (value 7) before their dialog opens.
int32_t PAGE_TrayValueFourButtonHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                        const CTRL_DESC* row, const void* kindData);
int32_t PAGE_TrayValueSevenButtonHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                         const CTRL_DESC* row, const void* kindData);
// The row of a PAGE_ALT_ROWS kind data that the sheet's tristate picks (a
// tristate the table has no row for: row 0); NULL without rows.
const CTRL_DESC* PAGE_PickAlternativeRow(const struct UI_SHEET_STATE* state, const void* kindData);
// Button 1004: the sheet tristate picks row 0, 1 or 2 of its PAGE_ALT_ROWS
// kind data, which opens dialog 534, 867 or 3670.
int32_t PAGE_AlternativeDialogHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                      const CTRL_DESC* row, const void* kindData);

// First rows of groups 16/58 and 29: show the page-layout extras (feature
// 321 is 2) or the binding extras (feature 459 is 1), else hide them.
int32_t PAGE_LayoutShowByPageLayout(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                    const CTRL_DESC* row, const void* kindData);
int32_t PAGE_BindingShowByMode(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                               const CTRL_DESC* row, const void* kindData);
// The fold distance edits of the binding page: hidden unless the binding
// mode (459) is a single fold, after their kind handler.
int32_t PAGE_FoldLengthHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                               const CTRL_DESC* row, const void* kindData);
// Booklet rows 1765 and 1777: the current feature is 465 with sheet flag
// 45, else 1328; 1777 also shows the sheet count of feature 4364 with its
// page count (string 2015).
int32_t PAGE_BookletStateHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                 const CTRL_DESC* row, const void* kindData);
int32_t PAGE_BookletLimitText(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                              const CTRL_DESC* row, const void* kindData);
// Pictures 1645 and 1646 of the binding page: the icon for feature 382's
// value among the first `itemCount` of 0..4 and feature 437. 0 with the
// icon ID, 1 when the value is not in the table (or the control is
// neither picture).
int PAGE_PictureIdForValue(int32_t value382, int32_t itemCount, int32_t value437, int32_t ctrlId, int32_t* iconId);
// The picture rows' handler: at activation the icon of PAGE_PictureIdForValue
// is put into the static control; 3 when a setting cannot be read, 6 without
// the item list of 382 (no icon).
int32_t PAGE_PictureHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                            const CTRL_DESC* row, const void* kindData);

// Dialog procedures of the layout dialog (group 16, window kind 4) and of
// the binding page (group 29, window kind 3).
INT_PTR PAGE_LayoutDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR PAGE_BindingPageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // extern "C"
