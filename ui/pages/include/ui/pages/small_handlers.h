// Small page handlers of the quality and paper pages and their dialogs:
// the adjustment controls that show one of several features by a mode, the
// feed picture's text of the paper dialog and the colour level swatches.
#pragma once

#include <cstdint>

#include "ui/framework/descriptors.h"
#include "win/types.h"

extern "C" {

// The value index an adjustment control (edit, spin or up-down of nested
// page 11 and page 3) shows: the last value (274, 278, 282) when
// `perColour1314` is clear, whatever the mode; else the position `mode272`
// when it is below `valueCount`, -1 (keep the current one) when it is not.
int32_t PAGE_AdjustFeatureIndex(int64_t perColour1314, int64_t mode272, int32_t valueCount);
// At activation the adjustment control's current value becomes the one of
// PAGE_AdjustFeatureIndex; then the kind handler.
int32_t PAGE_SelectAdjustFeature(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                 const CTRL_DESC* row, const void* kindData);

// The string of the feed picture text (value text 1524 of dialog 20) for
// paper (8), orientation (7), feature 328 and feature 437: 441 or 442 (748
// or 749 with `flag32`); UI_NO_ID for papers without a feed text, or when
// 328 or the orientation is not 1 or 2.
int32_t PAGE_FeedPictureStringId(int64_t paper, int64_t orientation, int64_t value328, int64_t value437, int flag32);
// At activation writes the feed text into value text 1524 (empties it
// without one); then the kind handler.
int32_t PAGE_FeedPictureText(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                             const CTRL_DESC* row, const void* kindData);

// The colour swatches of nested page 26: how many of a row's seven
// swatches are drawn in the row's colour for the row feature's bit value
// (1 + the position of the first of the row's masks that is set, 0 when
// none), and the row's colour for feature 391 (0x00BBGGRR; 0xFFFFFFFF for a
// colour or row the grid has none for).
int32_t SWATCH_FilledCount(int32_t row, uint32_t value);
uint32_t SWATCH_RowColour(int64_t colour391, int32_t row);
// The feature of a swatch row for feature 391 (401..403 grey, 392..400 the
// three colours), 0 when the grid has none.
uint16_t SWATCH_RowFeature(int64_t colour391, int32_t row);

}  // extern "C"
