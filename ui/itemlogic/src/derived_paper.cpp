// The finishing selections that depend on how the sheet lies: after the
// orientation or the pages per sheet changed, the finishing position,
// staple and punch selections are derived again from their device forms,
// so that the finisher keeps stapling and punching the same edge.
#include <initializer_list>

#include "core/finishing_pairs.h"
#include "core/item_lists.h"
#include "core/value_access.h"
#include "ui/itemlogic/related_rules.h"

namespace {

bool Read16(const CST_CONTEXT* ctx, uint16_t id, uint16_t* out) {
  const int64_t value = DM_GetIntValue(ctx->devmode, ctx->second, id, 0);
  if (value == DM_INT_VALUE_UNREADABLE) return false;
  *out = static_cast<uint16_t>(value);
  return true;
}

// Sets `id` to `value` when it differs and lists it. False on a failure.
bool Put(const CST_CONTEXT* ctx, uint16_t id, uint16_t value, WORD** list, WORD* count) {
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  uint64_t slot = 0;
  if (DM_GetValue(id, ctx->devmode, ctx->second, &type, &length, &slot) != 0) return false;
  if (DM_ReadValue16(static_cast<SHORT>(type), &slot) == value) return true;
  uint32_t number = value;  // the set reads the width of the type
  const CST_CHANGE change{id, type, &number};
  return CST_SetFeatureValue(ctx, &change) == CST_OK && CST_ListAdd(id, CST_ROOM_ACTIONS, list, count) == CST_OK;
}

}  // namespace

extern "C" {

int32_t UI_DerivePaperDims(const CST_CONTEXT* ctx, const FEATURE_VALUE* change, WORD** list, WORD* count) {
  if (ctx == nullptr || change == nullptr || list == nullptr || count == nullptr) return 1;
  if (change->featureId != 7 && change->featureId != 295) return 0;
  DM_FINISHING_STATE state = {};
  if (!Read16(ctx, 295, &state.pagesPerSheet) || !Read16(ctx, 7, &state.orientation)) return 1;
  if (change->value != nullptr) {
    const auto value = static_cast<uint16_t>(DM_ReadValueInt(static_cast<SHORT>(change->valueType), change->value));
    (change->featureId == 7 ? state.orientation : state.pagesPerSheet) = value;
  }
  struct Pair {
    uint16_t derived, from;
  };
  for (const Pair& pair : {Pair{267, 325}, Pair{320, 326}, Pair{341, 344}}) {
    if (!Read16(ctx, pair.from, &state.mappedValue)) return 1;
    uint16_t value = 0;
    // A device form that has no selection in this class stays as it is.
    const int derived = pair.derived == 267 ? DM_DeriveOrientedValue(&state, &value)
                                            : DM_DeriveOrientedPairValue(pair.derived, &state, &value);
    if (derived != 0) continue;
    if (!Put(ctx, pair.derived, value, list, count)) return 1;
  }
  return 0;
}

}  // extern "C"
