// The stored and the shown form of lengths by the sheet's unit, and the
// numbers the up-down control and range captions start from.
#include "ui/framework/units.h"

#include <cstring>

#include "core/dm_merge.h"
#include "core/util.h"
#include "ui/framework/ctrl_records.h"
#include "ui/framework/handler_context.h"
#include "ui/framework/ui_util.h"
#include "ui/framework/window_record.h"

namespace {

bool IsAdjustFeature(uint16_t featureId) {
  return featureId == 268 || featureId == 269 || featureId == 324 || featureId == 482;
}

bool SecondUnit(UI_HANDLER_CTX* context, HWND window) {
  if (window == nullptr && context != nullptr) window = context->window;
  const UI_SHEET_STATE* state = UI_WndGetState(window);
  return state != nullptr && state->unit == 1;
}

void SetDecimals(UI_EDIT_WORK* work, int32_t decimals) {
  if (work == nullptr) return;
  work->format.decimals = static_cast<uint16_t>(decimals);
  work->desc.format = &work->format;
}

// A margin typed in the second unit that names a bound of the range
// exactly (as the user sees the bound) is that bound, whatever rounding
// between the units makes of it.
int32_t KeepTypedBound(UI_HANDLER_CTX* context, const CTRL_DESC* row, int32_t typed, int32_t converted) {
  int32_t low = 0, high = 0;
  if (context == nullptr || row == nullptr || !UI_CtrlGetRange(context, row, &low, &high)) return converted;
  int32_t shownLow = 0, shownHigh = 0;
  // The edit shows half the longer paper side less the stored offset.
  if (!UI_CtxModelQuery(context, high, &shownLow) || !UI_CtxModelQuery(context, low, &shownHigh)) return converted;
  if (converted >= shownLow && converted <= shownHigh) return converted;
  const int32_t nearer = converted < shownLow ? shownLow : shownHigh;
  return UTIL_TenthMmToHundredthInch(nearer) == typed ? nearer : converted;
}

}  // namespace

extern "C" {

int UI_EditWorkCopy(const EDIT_DESC* edit, UI_EDIT_WORK* work) {
  if (edit == nullptr || work == nullptr) return 0;
  work->desc = *edit;
  work->format = edit->format != nullptr ? *edit->format : EDIT_NUMBER_FORMAT{0, 0, 0};
  if (edit->format != nullptr) work->desc.format = &work->format;
  return 1;
}

int UI_ConvertDisplayUnits(UI_HANDLER_CTX* context, const CTRL_DESC* row, HWND window, int32_t direction,
                           uint16_t featureId, uint16_t valueType, const void* in, int32_t* out,
                           UI_EDIT_WORK* work) {
  if (in == nullptr || out == nullptr) return 0;
  const int32_t value = UI_SlotNumber(valueType, in);
  *out = value;
  if (direction != UI_SHOWN_TO_STORED && direction != UI_STORED_TO_SHOWN) return 0;
  const bool second = SecondUnit(context, window);
  int32_t decimals = 0;
  if (!UI_GetValueDecimals(featureId, second ? 1 : 0, &decimals)) return 0;
  SetDecimals(work, decimals);
  if (IsAdjustFeature(featureId)) {
    if (work != nullptr) {
      if (second) {
        work->desc.flags |= UI_EDIT_FIXED_POINT;
      } else {
        work->desc.flags &= static_cast<uint16_t>(~UI_EDIT_FIXED_POINT);
      }
    }
    if (second) {
      *out = direction == UI_STORED_TO_SHOWN ? UI_ClampAdjustValue(value, featureId)
                                             : UTIL_HundredthInchToTenthMm(value);
    }
    return 1;
  }
  if (!second) return 1;
  if (direction == UI_STORED_TO_SHOWN) {
    *out = UTIL_TenthMmToHundredthInch(value);
    return 1;
  }
  *out = UTIL_HundredthInchToTenthMm(value);
  if (featureId == 478) *out = KeepTypedBound(context, row, value, *out);
  return 1;
}

int UI_GetCtrlNumber(HWND window, const CTRL_DESC* row, int32_t convert, int32_t* value) {
  if (row == nullptr || value == nullptr) return 0;
  const ITEM_REC* item = UI_CtrlCurItemRec(window, row);
  if (item == nullptr) return 0;
  int32_t number = UI_SlotNumber(item->valueType, &item->value);
  if (convert) {
    void* devmode = nullptr;
    void* second = nullptr;
    UI_WndGetDevmodes(window, &devmode, &second);
    int32_t shown = number;
    UI_ConvertItemValue(devmode, second, UI_WndGetModel(window), nullptr, UI_STORED_TO_SHOWN, item->featureId, 4,
                        &number, &shown);
    number = shown;
  }
  *value = number;
  return 1;
}

int UI_CtxModelQuery(const UI_HANDLER_CTX* context, int32_t in, int32_t* out) {
  if (context == nullptr || out == nullptr || context->devmode == nullptr) return 0;
  LONG half = 0;
  if (!DM_GetPaperHalfLongSide(context->devmode, context->second, context->model, nullptr, in, &half)) return 0;
  *out = static_cast<int32_t>(half);
  return 1;
}

}  // extern "C"
