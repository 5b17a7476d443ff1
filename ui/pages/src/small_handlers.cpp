// Small page handlers (see ui/pages/small_handlers.h).
#include "ui/pages/small_handlers.h"

#include <initializer_list>

#include "core/util.h"
#include "page_support.h"

namespace {

using pages::Feature;
using pages::IsActivation;
using pages::Next;

bool OneOf(int64_t value, std::initializer_list<int64_t> values) {
  for (int64_t v : values) {
    if (v == value) return true;
  }
  return false;
}

// Rows 0, 1, 2 by colour 0..3: the feature and its colour.
struct SwatchRow {
  uint16_t feature;
  uint32_t colour;
};
const SwatchRow kSwatchRows[4][3] = {
    {{401, 0x787878}, {402, 0x464646}, {403, 0x000000}},
    {{392, 0xF9F9A4}, {393, 0xFFFF00}, {394, 0xCDCD30}},
    {{395, 0xF9A4F9}, {396, 0xFF00FF}, {397, 0xCD1ECD}},
    {{398, 0xA4F9F9}, {399, 0x00FFFF}, {400, 0x30CDCD}},
};

}  // namespace

extern "C" {

int32_t PAGE_AdjustFeatureIndex(int64_t perColour1314, int64_t mode272, int32_t valueCount) {
  if (valueCount <= 0) return -1;
  // One set for every object: its feature whatever the mode says, so a
  // stale mode never leaves a control on a set that does not print.
  if (perColour1314 == 0) return valueCount - 1;
  if (mode272 < 0 || mode272 >= valueCount) return -1;
  return static_cast<int32_t>(mode272);
}

int32_t PAGE_SelectAdjustFeature(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                 const CTRL_DESC* row, const void* kindData) {
  int64_t perColour = 0, mode = 0;
  if (context != nullptr && row != nullptr && IsActivation(message, lParam) && Feature(context, 1314, &perColour) &&
      Feature(context, 272, &mode)) {
    const int32_t index = PAGE_AdjustFeatureIndex(perColour, mode, row->valueCount);
    if (index >= 0) UI_CtrlSetCurIndex(context->window, row, index);
  }
  return Next(context, message, wParam, lParam, row, kindData);
}

int32_t PAGE_FeedPictureStringId(int64_t paper, int64_t orientation, int64_t value328, int64_t value437, int flag32) {
  if ((orientation != 1 && orientation != 2) || (value328 != 1 && value328 != 2)) return UI_NO_ID;
  const int64_t t = (orientation == 1 ? 1 : 3) - (value328 == 1 ? 1 : 0);
  const bool plainSide = value437 == 0 || value437 == 3;
  bool other = false;
  if (OneOf(paper, {1, 9, 13, 258, 283})) {
    other = (t != 1 && plainSide) || (t == 1 && !plainSide);
  } else if (OneOf(paper, {3, 8, 12, 257, 282})) {
    other = (t == 2 && !plainSide) || (t != 2 && plainSide);
  } else {
    return UI_NO_ID;
  }
  if (other) return flag32 ? 748 : 441;
  return flag32 ? 749 : 442;
}

int32_t PAGE_FeedPictureText(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                             const CTRL_DESC* row, const void* kindData) {
  int64_t paper = 0, orientation = 0, v328 = 0, v437 = 0;
  if (context != nullptr && row != nullptr && IsActivation(message, lParam)) {
    int32_t id = UI_NO_ID;
    if (Feature(context, 8, &paper) && Feature(context, 7, &orientation) && Feature(context, 328, &v328) &&
        Feature(context, 437, &v437)) {
      id = PAGE_FeedPictureStringId(static_cast<uint16_t>(paper), static_cast<uint16_t>(orientation),
                                    static_cast<uint16_t>(v328), static_cast<uint16_t>(v437),
                                    pages::SheetFlag(context, 32) ? 1 : 0);
    }
    WCHAR text[260] = {};
    if (id != UI_NO_ID) LoadStringW(UTIL_GetResourceModule(), static_cast<UINT>(id), text, 260);
    SetDlgItemTextW(context->window, row->ctrlId, text);
  }
  return Next(context, message, wParam, lParam, row, kindData);
}

int32_t SWATCH_FilledCount(int32_t row, uint32_t value) {
  if (row < 0 || row > 2) return 0;
  for (int32_t n = 0; n < 7; ++n) {
    if ((value & (1u << (8 * row + n))) != 0) return n + 1;
  }
  return 0;
}

uint32_t SWATCH_RowColour(int64_t colour391, int32_t row) {
  if (colour391 < 0 || colour391 > 3 || row < 0 || row > 2) return 0xFFFFFFFFu;
  return kSwatchRows[colour391][row].colour;
}

uint16_t SWATCH_RowFeature(int64_t colour391, int32_t row) {
  if (colour391 < 0 || colour391 > 3 || row < 0 || row > 2) return 0;
  return kSwatchRows[colour391][row].feature;
}

}  // extern "C"
