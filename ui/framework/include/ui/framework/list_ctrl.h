// List and combo boxes (control kinds 2 and 1): the items of one feature
// (style 1), or one entry per feature of the row (style 2) whose choice
// makes that feature the row's current one. A pick goes through the change
// check; a refused pick shows the stored value again.
#pragma once

#include <cstdint>

#include "ui/framework/descriptors.h"
#include "win/types.h"
#include "win/winuser.h"

struct EDIT_DESC;
struct UI_HANDLER_CTX;

#define UI_LIST_STYLE_ITEMS 1
#define UI_LIST_STYLE_FEATURES 2

// Column flags of style 2.
#define UI_LIST_COL_NAME 0x01
#define UI_LIST_COL_VALUE 0x02

// The string of a style-2 list with nothing to show, and the value text
// of a listed feature that only shows its state.
#define UI_IDS_LIST_EMPTY 391
#define UI_IDS_LIST_FIXED 5157

// Flags of a list's kind data.
#define UI_LIST_DOUBLE_CLICK_NEXT 0x0001  // a double click moves the entry's feature to its next item
#define UI_LIST_CHECK_MARKS 0x0002        // entries show a check mark by their value; choosing negates it
#define UI_LIST_STATE_ICONS 0x0004        // entries show the icon of their item's state
#define UI_LIST_COMBO_EDIT 0x0008         // a combo box with an edit part (the kind data's edit)
#define UI_LIST_FILL_CALLBACK 0x0010      // the fill callback fills the control
#define UI_LIST_DRAW_CALLBACK 0x0020      // the draw callback draws the entries
#define UI_LIST_KEEP_ENTRIES 0x0040       // a style-1 list box is only reselected by a refresh
#define UI_LIST_PARTIAL 0x0080            // only the entries of changed features are replaced
#define UI_LIST_COLOURS 0x0100            // the entry's item data is a colour, drawn before the text
#define UI_LIST_SECOND_ICON 0x0200        // the icon callback gives a second icon per entry

// The icons of marked entries (resource module).
#define UI_ICON_CHECK_OFF 252
#define UI_ICON_CHECK_ON 253
#define UI_ICON_CHANGES 384
#define UI_ICON_CONFLICT 859

struct DRAWITEMSTRUCT;

// The callbacks of a list's kind data, by its flags.
typedef int32_t (*UI_LIST_FILL_PROC)(UI_HANDLER_CTX* context, const CTRL_DESC* row, const struct LIST_CTRL_DATA* data,
                                     int32_t selector);
typedef int32_t (*UI_LIST_DRAW_PROC)(UI_HANDLER_CTX* context, DRAWITEMSTRUCT* draw, const CTRL_DESC* row,
                                     const struct LIST_CTRL_DATA* data, int32_t selector);
// (control ID, the item whose text begins with the entry's, device mode,
// second buffer) -> icon resource ID, 0 none.
typedef int32_t (*UI_LIST_ICON_PROC)(int32_t ctrlId, const void* item, const void* devmode, const void* second);
// Draws an entry's text itself: (context, row, draw record, selector, x, y).
typedef void (*UI_LIST_TEXT_PROC)(UI_HANDLER_CTX* context, const CTRL_DESC* row, DRAWITEMSTRUCT* draw,
                                  int32_t selector, int32_t x, int32_t y);

struct LIST_CTRL_DATA {
  int16_t style;
  uint8_t columns;
  uint16_t tabStop;
  uint16_t flags;
  const EDIT_DESC* edit;
  const void* callback;
  const void* iconCallback;
};

extern "C" {

// The kind work of both: selector 1 a combo box, 0 a list box. A row
// without kind data lists the items of its current feature.
int32_t UI_ListCtrlHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                           const CTRL_DESC* row, const LIST_CTRL_DATA* data, int32_t selector);

// Fills the control: 1, or 0 when a list message failed (the control is
// left as far as it was filled). A style-1 row without an item list is
// disabled. `reload` 0 only reselects (a style-2 or state-marked list is
// always reloaded); `clear` empties a partially updated list first. A
// combo box's edit part then shows the present value, reloaded or not.
int UI_ListFill(UI_HANDLER_CTX* context, const CTRL_DESC* row, const LIST_CTRL_DATA* data, int32_t selector,
                int32_t reload, int32_t clear);

// Marks the entry at `position` for value `valueIndex`, item `itemIndex`
// (state icon, check mark or colour as the flags say): 1, or 0 when the
// control answered an error.
int UI_ListSetItemMark(UI_HANDLER_CTX* context, const CTRL_DESC* row, const LIST_CTRL_DATA* data, int32_t selector,
                       int32_t valueIndex, int32_t itemIndex, int32_t position);

// Evaluates choosing each item of the row's current feature against the
// constraints, into the items' cached value sets: 1 when all were.
int UI_ListEvaluateItems(UI_HANDLER_CTX* context, const CTRL_DESC* row);

// Rebuilds the cached item list of a feature from the model and the
// window's settings, with one empty value set per item: 1, or 0 (the old
// list then stays).
int UI_RefillListItems(HWND window, int32_t groupIndex, uint16_t featureId);

// Loads the icons of marked entries into the window's store; 0 when one
// could not be loaded (the others still are). UI_ListFreeIcons forgets them.
int UI_ListLoadIcons(HWND window);
void UI_ListFreeIcons(HWND window);
// The stored handle of a mark icon, NULL when not loaded.
HICON UI_ListIcon(HWND window, int32_t iconId);

// 16 rows for the staple list (1018), 10 for other combo boxes. 1.
int UI_SetComboMinVisible(HWND dialog, int32_t ctrlId);

// ---- owner-drawn entries ----

// WM_DRAWITEM of a list entry: colours by its state, its marks (icon,
// check mark, colour swatch, second icon) and its text (drawn by
// `textProc` when given). 1 drawn, 0 nothing to draw.
int32_t UI_DrawListCtrlItem(UI_HANDLER_CTX* context, DRAWITEMSTRUCT* draw, const CTRL_DESC* row,
                            const LIST_CTRL_DATA* data, int32_t selector, UI_LIST_TEXT_PROC textProc);
// The drawing itself, with the entry's text and item data already read.
int32_t UI_DrawListItem(UI_HANDLER_CTX* context, const CTRL_DESC* row, const LIST_CTRL_DATA* data,
                        DRAWITEMSTRUCT* draw, int32_t selector, UI_LIST_TEXT_PROC textProc, LPCWSTR text,
                        ULONG_PTR itemData);
// The height of an entry for WM_MEASUREITEM, scaled to the display.
int32_t UI_ListItemHeight(HWND dialog, int32_t ctrlId);

}  // extern "C"
