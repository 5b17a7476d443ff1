// The zoom edit of the paper page: it follows the paper sizes unless the
// user fixed the zoom, and leaving it checks the poster tiles against the
// new zoom (see ui/pages/paper_handlers.h).
#include <cstddef>
#include <cstdint>

#include "core/item_lists.h"
#include "core/util.h"
#include "page_support.h"
#include "ui/framework/paper_geometry.h"
#include "ui/framework/ui_util.h"
#include "ui/framework/window_record.h"
#include "ui/itemlogic/related_rules.h"
#include "ui/pages/paper_handlers.h"
#include "win/heap.h"

namespace {

using pages::Feature;

constexpr uint16_t kZoom = 263;
constexpr uint16_t kZoomFixed = 1281;

// The zoom follows the settings: set to 100 (with the focus in the edit)
// when the user has just fixed it, else the fit of the paper onto the
// output paper while the control is shown and usable. false on failure.
bool FollowPaper(UI_HANDLER_CTX* context, int32_t message, const CTRL_DESC* row) {
  HWND window = context->window;
  int64_t fixed = 0;
  if (!Feature(context, kZoomFixed, &fixed)) fixed = 0;
  ITEM_REC* item = UI_CtrlCurItemRec(window, row);
  if (item == nullptr) return false;
  int16_t state = 0;
  UI_UpdateCtrlState(window, row, &state);
  if (fixed != 0) {
    // Only the switch being set goes to 100; a zoom typed into the edit
    // (which sets the switch itself) stays as typed.
    if (message != UI_MSG_AFTER_CHANGE || !UI_CtxHasId(context, kZoomFixed) || context->resultCtrl == row) {
      return true;
    }
    HWND edit = GetDlgItem(window, row->ctrlId);
    if (edit != nullptr) SetFocus(edit);
    if (!pages::SetNumber(context, kZoom, 100)) return false;
    const uint32_t hundred = 100;
    return DM_StoreValue(static_cast<SHORT>(item->valueType), &item->value, &hundred) != 0;
  }
  if (state != UI_STATE_NORMAL && state != 14) return true;
  int32_t percent = 0;
  if (!UI_CtxGetPaperSizeValue(context, &percent)) return false;
  uint8_t slot[8] = {};
  DM_StoreValue(static_cast<SHORT>(item->valueType), slot, &percent);
  uint16_t* changed = nullptr;
  // The zoom is derived, not chosen: its change is not reported as the
  // user's, only kept in the settings and the item.
  const int32_t answer = UI_ApplyItemChoice(context, row, item, item->valueType, slot, &changed);
  if (changed != nullptr) GlobalFree(changed);
  if (answer != 1 && answer != 3) return false;
  return DM_StoreValue(static_cast<SHORT>(item->valueType), &item->value, &percent) != 0;
}

// A zoom the user typed is the zoom the job prints with: the switch that
// lets the job take the typed percentage is set with it (and listed with
// the change, so that the page shows it), rather than the zoom following
// the paper again at the next change.
void TurnZoomOn(UI_HANDLER_CTX* context) {
  int64_t fixed = 0;
  if (Feature(context, kZoomFixed, &fixed) && fixed != 0) return;
  if (!pages::SetNumber(context, kZoomFixed, 1)) return;
  const uint16_t* ids = UI_CtxGetIdList(context);
  size_t count = 0;
  while (ids != nullptr && ids[count] != 0) ++count;
  auto* longer = static_cast<uint16_t*>(GlobalAlloc(GPTR, (count + 2) * sizeof(uint16_t)));
  if (longer == nullptr) return;
  for (size_t n = 0; n < count; ++n) longer[n] = ids[n];
  longer[count] = kZoomFixed;
  UI_CtxSetResult(context, UI_RESULT_CHANGED, longer, context->resultCtrl);
}

// The poster tiles checked against the zoom the edit holds now.
void FitCheck(UI_HANDLER_CTX* context, const CTRL_DESC* row) {
  UI_SHEET_STATE* state = pages::State(context);
  const ITEM_REC* item = UI_CtrlCurItemRec(context->window, row);
  if (state == nullptr || item == nullptr) return;
  const uint64_t value = item->value;
  const FEATURE_VALUE change{item->featureId, item->valueType, &value};
  int32_t options[2] = {};
  UI_GetSheetOptions(state, options);
  const UI_TEXT_OPTIONS text{options[0], options[1]};
  const EVAL_CTX ctx{state->model, context->devmode, context->second, nullptr};
  state->changeBusy = 1;
  UI_ConfirmPaperSizeChange(context->window, UTIL_GetResourceModule(), &ctx, &change, &text);
  // Leaving the page must not leave every other control refusing changes.
  state->changeBusy = 0;
}

}  // namespace

extern "C" {

int32_t PAGE_ZoomEditHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                             const CTRL_DESC* row, const void* kindData) {
  if (context == nullptr || row == nullptr) return pages::Next(context, message, wParam, lParam, row, kindData);
  if (pages::IsActivation(message, lParam)) {
    if (!FollowPaper(context, message, row)) return 0;
    return pages::Next(context, message, wParam, lParam, row, kindData);
  }
  HWND edit = GetDlgItem(context->window, row->ctrlId);
  bool check = false;
  if (message == WM_COMMAND && HIWORD(wParam) == EN_KILLFOCUS) {
    // The focus has moved already: towards the zoom switch the user is
    // about to fix the zoom, so no check of the value being left.
    HWND focus = GetFocus();
    check = focus == nullptr || GetDlgCtrlID(focus) != PAGE_CTRL_ZOOM_FIXED;
  } else if (pages::IsKillActive(message, lParam)) {
    check = edit != nullptr && GetFocus() == edit;
  }
  const UI_SHEET_STATE* state = pages::State(context);
  if (state != nullptr && state->changeBusy != 0) check = false;
  const int32_t result = pages::Next(context, message, wParam, lParam, row, kindData);
  if (context->result == UI_RESULT_CHANGED && context->resultCtrl == row && UI_CtxHasId(context, kZoom)) {
    TurnZoomOn(context);
  }
  if (check) FitCheck(context, row);
  return result;
}

}  // extern "C"
