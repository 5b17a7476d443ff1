// The poster size combo of the layout dialog (feature 296, combo 1476),
// whose entries show the grid of sheets a poster takes, and the none test
// of the framework's icon control.
#pragma once

#include <cstdint>

#include "ui/framework/list_ctrl.h"
#include "ui/pages/pictures.h"

#define PAGE_CTRL_POSTER_LABEL 1475
#define PAGE_CTRL_POSTER_COMBO 1476

extern "C" {

// The picture of a poster size, `value` pointing at the entry's 16-bit
// value: 0x0102 -> 2425, 0x0202 -> 2379, 0x0303 -> 2380, 0x0404 -> 2381;
// 0 for another value or when an argument is 0. Its shape is the list
// kind's icon callback, so the combo's kind data carries it.
int32_t PAGE_LayoutPictureId(int32_t flag, const void* value, const void* more1, const void* more2);
// 1 for the none ID of the control tables (UI_NO_ID), else 0.
int32_t UI_IsNoneId(int32_t id);
// The draw callback of a picture combo (WM_DRAWITEM): the entry as the
// framework draws it, with the picture that the kind data's icon callback
// names for the entry's item before its text. 1 drawn, 0 nothing to draw.
int32_t PAGE_DrawPictureComboItem(UI_HANDLER_CTX* context, DRAWITEMSTRUCT* draw, const CTRL_DESC* row,
                                  const LIST_CTRL_DATA* data, int32_t selector);

}  // extern "C"
