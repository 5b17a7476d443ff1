// The colour adjustment controls of the quality page and of its nested
// adjustments page, the stretched bars beside them, and the finishing
// position page of the paper page with its shift picture.
#pragma once

#include <cstdint>

#include "ui/framework/command_actions.h"
#include "ui/framework/descriptors.h"
#include "ui/framework/edit_box.h"
#include "ui/framework/kinds.h"
#include "ui/framework/units.h"
#include "ui/pages/small_handlers.h"
#include "win/types.h"

// Dialog templates, the buttons that open them and the titles of their
// nested sheets (strings of the same numbers).
#define PAGE_TEMPLATE_ADJUSTMENTS 3453     // nested page of group 11
#define PAGE_TEMPLATE_FINISHING_POS 3454   // nested page of group 14
#define PAGE_CTRL_ADJUSTMENTS_BUTTON 2452  // on page 3
#define PAGE_CTRL_FINISHING_BUTTON 1206    // on page 2
#define PAGE_STRING_ADJUSTMENTS 3453
#define PAGE_STRING_FINISHING_POS 3454

// The bars drawn stretched over their controls (brightness, saturation,
// contrast) and the controls of the adjustments page that show them.
#define PAGE_BITMAP_BRIGHTNESS_BAR 5138
#define PAGE_BITMAP_SATURATION_BAR 5139
#define PAGE_BITMAP_CONTRAST_BAR 5140
#define PAGE_CTRL_BRIGHTNESS_BAR 1100
#define PAGE_CTRL_SATURATION_BAR 1102
#define PAGE_CTRL_CONTRAST_BAR 1110

// The shift picture of the finishing position page.
#define PAGE_CTRL_SHIFT_PICTURE 1205
// The finishing position page's position (267) and binding edge (437).
#define PAGE_CTRL_FINISHING_POSITION 1197
#define PAGE_CTRL_BINDING_EDGE 1198

// The buttons that open the two nested sheets.
extern const UI_COMMAND_ACTION PAGE_OPEN_ADJUSTMENTS;
extern const UI_COMMAND_ACTION PAGE_OPEN_FINISHING_POS;

// What the adjustment rows are made of: each row's four features (text,
// graphics, images, then the one for every object), the kind data of its
// edit, up-down and slider, and the texts at the ends of the quality
// page's sliders (darker, lighter, less, more).
extern const CTRL_VALUE PAGE_ADJUST_BRIGHTNESS[4];
extern const CTRL_VALUE PAGE_ADJUST_SATURATION[4];
extern const CTRL_VALUE PAGE_ADJUST_CONTRAST[4];
extern const UI_EDIT_KIND_DATA PAGE_ADJUST_EDIT;
extern const SPIN_CTRL_DATA PAGE_ADJUST_SPIN;
extern const TRACKBAR_CTRL_DATA PAGE_ADJUST_SLIDER;
extern const VALUE_TEXT_DATA PAGE_ADJUST_ENDS[4];

#define PAGE_ADJUST_ROW(id, values, kind, data) \
  {id, 4, values, kind, PAGE_SelectAdjustFeature, data, UI_NO_ID, UI_NO_ID, nullptr}
// The quality page's adjustment rows: brightness and contrast, with the
// ends of each slider named in place of the bars.
#define PAGE_QUALITY_ADJUST_ROWS                                                         \
  PAGE_ADJUST_ROW(1094, PAGE_ADJUST_BRIGHTNESS, UI_KIND_EDIT, &PAGE_ADJUST_EDIT),        \
      PAGE_ADJUST_ROW(3531, PAGE_ADJUST_BRIGHTNESS, UI_KIND_SPIN, &PAGE_ADJUST_SPIN),    \
      PAGE_ADJUST_ROW(1097, PAGE_ADJUST_BRIGHTNESS, UI_KIND_TRACKBAR, &PAGE_ADJUST_SLIDER), \
      PAGE_ADJUST_ROW(1146, PAGE_ADJUST_BRIGHTNESS, UI_KIND_VALUE_TEXT, &PAGE_ADJUST_ENDS[0]), \
      PAGE_ADJUST_ROW(1147, PAGE_ADJUST_BRIGHTNESS, UI_KIND_VALUE_TEXT, &PAGE_ADJUST_ENDS[1]), \
      PAGE_ADJUST_ROW(1103, PAGE_ADJUST_CONTRAST, UI_KIND_EDIT, &PAGE_ADJUST_EDIT),      \
      PAGE_ADJUST_ROW(3532, PAGE_ADJUST_CONTRAST, UI_KIND_SPIN, &PAGE_ADJUST_SPIN),      \
      PAGE_ADJUST_ROW(1104, PAGE_ADJUST_CONTRAST, UI_KIND_TRACKBAR, &PAGE_ADJUST_SLIDER), \
      PAGE_ADJUST_ROW(1150, PAGE_ADJUST_CONTRAST, UI_KIND_VALUE_TEXT, &PAGE_ADJUST_ENDS[2]), \
      PAGE_ADJUST_ROW(1151, PAGE_ADJUST_CONTRAST, UI_KIND_VALUE_TEXT, &PAGE_ADJUST_ENDS[3]),

extern "C" {

// The group of nested page 11 or 14, NULL for any other number.
const CTRL_GROUP* PAGE_AdjustGroup(int32_t number);

// Dialog procedures of nested pages 11 and 14: the framework's dispatch
// with their group and the nested-page window kind.
INT_PTR PAGE_Nested11Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR PAGE_Nested14Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The bitmap-table hook of the bars: WM_PAINT draws the control's bitmap
// stretched over its whole client area (through a memory DC, the bitmap
// made through its own palette) and answers 0; every other message gets
// the bitmap table's default handling.
LRESULT PAGE_StretchBitmapProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam, const CTRL_DESC* row);

// Page handler of the shift picture 1205: the plain-picture handler, then
// at activation the picture is shown and enabled when feature 267 is
// non-zero, disabled and hidden otherwise.
int32_t PAGE_ShiftPictureHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                 const CTRL_DESC* row, const void* kindData);

}  // extern "C"
