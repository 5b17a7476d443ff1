// Margin fits of custom papers.
#include "ui/itemlogic/margin_checks.h"

#include "core/constraints.h"
#include "core/paper_constraints.h"
#include "core/value_access.h"

extern "C" {

int UI_CheckMarginFit(HANDLE printer, const EVAL_CTX* ctx, uint16_t paperCode, int32_t axis,
                      const PAPER_MARGIN* proposed, int32_t proposedSize, const PAPER_MARGIN_ARRAY* array,
                      int32_t perUser, int32_t useStored) {
  if (ctx == nullptr || (axis != 0 && axis != 1)) return 0;
  const int64_t orientation = DM_GetIntValue(ctx->devmode, ctx->second, 7, 2);
  if (orientation == DM_INT_VALUE_UNREADABLE) return 0;
  const bool portrait = orientation == 1;
  if (!useStored) {
    if (proposed == nullptr) return 0;
    const CST_CONTEXT context{ctx->model, ctx->devmode, ctx->second};
    LONG width = 0, length = 0;
    if (!CST_GetPaperSize(&context, paperCode, &width, &length)) return 0;
    // The pair of the axis, and the side of the paper it lies along.
    const int64_t sum = static_cast<int64_t>(proposed->value[axis]) + proposed->value[axis + 2];
    const bool alongWidth = (axis == 0) == portrait;
    return sum < (alongWidth ? width : length) ? 1 : -1;
  }
  PAPER_MARGIN stored = {};
  // Read in the stored order (caller order 1 keeps values 1 and 2 and
  // swaps 3 and 4), then put as the pages hold a margin.
  if (STORE_GetPaperMargin(printer, ctx->model, paperCode, &stored, nullptr, array, perUser ? TRUE : FALSE, 1) !=
      MARGIN_OK) {
    return 0;
  }
  const PAPER_MARGIN ordered = {{stored.value[3], stored.value[0], stored.value[2], stored.value[1]}};
  // The pair that lies along the dimension being proposed.
  const int32_t pair = (axis == 0) == portrait ? 0 : 1;
  const int64_t sum = static_cast<int64_t>(ordered.value[pair]) + ordered.value[pair + 2];
  return sum < proposedSize ? 1 : -1;
}

}  // extern "C"
