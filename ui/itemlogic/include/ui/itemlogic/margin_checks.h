// Margins of custom papers: do the two margins of an axis still leave room
// on the paper?
#pragma once

#include <cstdint>

#include "core/margins_stamps.h"
#include "ui/itemlogic/item_texts.h"
#include "win/types.h"

extern "C" {

// Whether the margins of `axis` (0: values 0 + 2, 1: values 1 + 3) leave
// room on paper `paperCode`: 1 room left, -1 covered, 0 error. Without
// `useStored` the proposed margin is tested against the paper's size; with
// it the paper's stored margin (per user when `perUser`, else from
// `array`, else the default) against `proposedSize` as the width (axis 0)
// or the length (axis 1). In portrait values 0 + 2 belong to the width,
// in landscape to the length.
int UI_CheckMarginFit(HANDLE printer, const EVAL_CTX* ctx, uint16_t paperCode, int32_t axis,
                      const PAPER_MARGIN* proposed, int32_t proposedSize, const PAPER_MARGIN_ARRAY* array,
                      int32_t perUser, int32_t useStored);

}  // extern "C"
