// List and combo boxes (control kinds 2 and 1): the items of one feature
// (style 1), or one entry per feature of the row (style 2) whose choice
// makes that feature the row's current one. A pick goes through the change
// check; a refused pick shows the stored value again.
#pragma once

#include <cstdint>

#include "ui/framework/descriptors.h"
#include "win/types.h"

struct EDIT_DESC;
struct UI_HANDLER_CTX;

#define UI_LIST_STYLE_ITEMS 1
#define UI_LIST_STYLE_FEATURES 2

// Column flags of style 2.
#define UI_LIST_COL_NAME 0x01
#define UI_LIST_COL_VALUE 0x02

// The string of a style-2 list with nothing to show.
#define UI_IDS_LIST_EMPTY 391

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
// disabled.
int UI_ListFill(UI_HANDLER_CTX* context, const CTRL_DESC* row, const LIST_CTRL_DATA* data, int32_t selector);

}  // extern "C"
