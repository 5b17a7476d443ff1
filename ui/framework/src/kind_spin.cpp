// Up-down controls (kind 9): the arrows beside a number edit of the same
// feature. A click steps from what is typed in the edit when that is a
// valid number within the range, else from the stored value, one unit of
// the shown value's last decimal at a time.
#include <cstring>

#include "ui/framework/ctrl_records.h"
#include "ui/framework/edit_box.h"
#include "ui/framework/handler_context.h"
#include "ui/framework/kinds.h"
#include "ui/framework/passes.h"
#include "ui/framework/ui_util.h"
#include "ui/framework/units.h"
#include "ui/framework/window_record.h"
#include "win/commctrl.h"
#include "win/prsht.h"
#include "win/winuser.h"

namespace {

// Up-down controls that stand for half the paper's longer side less the
// stored value: their arrows work the other way.
bool IsMirrored(int32_t ctrlId) { return ctrlId == 3885 || ctrlId == 1512; }

bool ModelConverts(const SPIN_CTRL_DATA* data) { return data != nullptr && data->modelConversion == 1; }

bool IsSetActive(int32_t message, LPARAM lParam) {
  return message == WM_NOTIFY && lParam != 0 &&
         static_cast<int>(reinterpret_cast<const NMHDR*>(lParam)->code) == static_cast<int>(PSN_SETACTIVE);
}

int32_t ModelShown(UI_HANDLER_CTX* context, uint16_t featureId, int32_t stored) {
  int32_t shown = stored;
  UI_ConvertItemValue(context->devmode, context->second, context->model, nullptr, UI_STORED_TO_SHOWN, featureId, 4,
                      &stored, &shown);
  return shown;
}

int32_t ModelStored(UI_HANDLER_CTX* context, uint16_t featureId, int32_t shown) {
  int32_t stored = shown;
  UI_ConvertItemValue(context->devmode, context->second, context->model, nullptr, UI_SHOWN_TO_STORED, featureId, 4,
                      &shown, &stored);
  return stored;
}

int32_t Units(UI_HANDLER_CTX* context, const CTRL_DESC* row, int32_t direction, uint16_t featureId, int32_t value) {
  int32_t out = value;
  UI_ConvertDisplayUnits(context, row, context->window, direction, featureId, 4, &value, &out, nullptr);
  return out;
}

void SetRange(UI_HANDLER_CTX* context, const CTRL_DESC* row, const SPIN_CTRL_DATA* data) {
  int32_t low = 0, high = 0;
  const ITEM_REC* item = UI_CtrlCurItemRec(context->window, row);
  if (item == nullptr || !UI_CtrlGetRange(context, row, &low, &high)) return;
  if (ModelConverts(data)) {
    low = ModelShown(context, item->featureId, low);
    high = ModelShown(context, item->featureId, high);
  }
  SendDlgItemMessageW(context->window, row->ctrlId, UDM_SETRANGE, 0,
                      MAKELONG(static_cast<WORD>(high), static_cast<WORD>(low)));
}

int32_t ShowPosition(UI_HANDLER_CTX* context, const CTRL_DESC* row, const SPIN_CTRL_DATA* data) {
  int32_t position = 0;
  if (!UI_GetCtrlNumber(context->window, row, ModelConverts(data) ? 1 : 0, &position)) return 0;
  SendDlgItemMessageW(context->window, row->ctrlId, UDM_SETPOS, 0, MAKELONG(static_cast<WORD>(position), 0));
  int16_t state = 0;
  return UI_UpdateCtrlState(context->window, row, &state);
}

const CTRL_DESC* Buddy(UI_HANDLER_CTX* context, const CTRL_DESC* row) {
  return UI_FindPartnerCtrl(context, context->window, row, UI_KIND_EDIT);
}

const EDIT_DESC* BuddyDesc(UI_HANDLER_CTX* context, const CTRL_DESC* buddy) {
  const ITEM_REC* item = buddy != nullptr ? UI_CtrlCurItemRec(context->window, buddy) : nullptr;
  return buddy != nullptr ? UI_EditDescOf(buddy, item != nullptr ? item->valueType : 0) : nullptr;
}

}  // namespace

extern "C" {

int UI_SpinComputeValue(HWND window, UI_HANDLER_CTX* context, WPARAM wParam, LPARAM lParam,
                        const CTRL_DESC* row, const SPIN_CTRL_DATA* data, int32_t unitFlag, int32_t* value) {
  (void)lParam;
  if (window == nullptr || context == nullptr || row == nullptr || value == nullptr) return 0;
  const ITEM_REC* item = UI_CtrlCurItemRec(window, row);
  if (item == nullptr) return 0;
  const uint16_t feature = item->featureId;
  const UI_SHEET_STATE* state = UI_WndGetState(window);
  const bool unit = unitFlag != 0 && state != nullptr && state->unit == 1;
  const bool convert = ModelConverts(data);
  int32_t stored = 0, current = 0;
  if (!UI_GetCtrlNumber(window, row, 0, &stored) || !UI_GetCtrlNumber(window, row, convert ? 1 : 0, &current)) {
    return 0;
  }
  const int32_t currentShown = unit ? Units(context, row, UI_STORED_TO_SHOWN, feature, current) : current;
  int32_t low = 0, high = 0;
  if (!UI_CtrlGetRange(context, row, &low, &high)) return 0;
  const int32_t shownLow = convert ? ModelShown(context, feature, low) : low;
  const int32_t shownHigh = convert ? ModelShown(context, feature, high) : high;

  // Leaving the buddy for the arrows: what it holds is read as it stands.
  HWND spin = GetDlgItem(window, row->ctrlId);
  if (spin != nullptr) SetFocus(spin);
  const CTRL_DESC* buddy = Buddy(context, row);
  int32_t typed = 0;
  bool valid = false;
  if (buddy != nullptr) {
    WCHAR ignored[1024];
    valid = UI_EditReadValue(context, buddy, &typed, ignored, BuddyDesc(context, buddy), 1) == 0;
  }
  int32_t position = static_cast<int16_t>(HIWORD(wParam));
  // What is typed, as a stored value (compared with the range) and in the
  // shown unit (stepped from).
  int32_t typedStored = 0;
  if (IsMirrored(row->ctrlId)) {
    // The edit shows half the longer paper side less the stored value: the
    // typed distance goes to the stored unit before the half side is taken
    // from it, and the stored value back to the shown unit.
    if (valid) {
      const int32_t distance = unit ? Units(context, row, UI_SHOWN_TO_STORED, feature, typed) : typed;
      valid = UI_CtxModelQuery(context, distance, &typedStored) != 0;
      if (valid) typed = unit ? Units(context, row, UI_STORED_TO_SHOWN, feature, typedStored) : typedStored;
    }
    position = 2 * current - position;
  } else if (valid) {
    typedStored = unit ? Units(context, row, UI_SHOWN_TO_STORED, feature, typed) : typed;
    if (convert) typedStored = ModelStored(context, feature, typedStored);
  }
  if (position == current) {
    // The control did not move: it stands at a bound, or nothing moved.
    if (!valid || typed == currentShown) {
      *value = stored;
      return 2;
    }
    if (current <= shownLow) {
      position = current - 1;
    } else if (current >= shownHigh) {
      position = current + 1;
    }
  }
  int32_t base = currentShown;
  if (valid && typedStored >= low && typedStored <= high) base = typed;
  int32_t next = base + position - current;
  if (unit) next = Units(context, row, UI_SHOWN_TO_STORED, feature, next);
  if (convert) next = ModelStored(context, feature, next);
  if (next > high) next = high;
  if (next < low) next = low;
  *value = next;
  return 1;
}

int UI_SpinStep(HWND window, UI_HANDLER_CTX* context, WPARAM wParam, LPARAM lParam, const CTRL_DESC* row,
                const SPIN_CTRL_DATA* data, int32_t unitFlag) {
  if (window == nullptr || context == nullptr || row == nullptr) return 0;
  ITEM_REC* item = UI_CtrlCurItemRec(window, row);
  if (item == nullptr) return 0;
  int32_t next = 0;
  const int computed = UI_SpinComputeValue(window, context, wParam, lParam, row, data, unitFlag, &next);
  if (computed == 0) return 0;
  const CTRL_DESC* buddy = Buddy(context, row);
  const EDIT_DESC* edit = BuddyDesc(context, buddy);
  auto showAgain = [&] {
    ShowPosition(context, row, data);
    if (buddy != nullptr) UI_EditShowValue(context, buddy, edit);
  };
  if (computed == 2) {
    if (buddy != nullptr) UI_EditShowValue(context, buddy, edit);
    return 1;
  }
  if (edit != nullptr && edit->check != nullptr &&
      edit->check(context, WM_VSCROLL, buddy, edit, 1, &next) != 1) {
    showAgain();
    return 1;
  }
  uint8_t slot[8] = {};
  std::memcpy(slot, &next, 4);
  uint16_t* changed = nullptr;
  const int32_t answer = UI_ApplyItemChoice(context, row, item, item->valueType, slot, &changed);
  if (answer == 1) {
    UI_CtxSetResult(context, UI_RESULT_CHANGED, changed, row);
    return 1;
  }
  showAgain();
  return answer == -1 ? 0 : 1;
}

int32_t UI_SpinCtrlHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                           const CTRL_DESC* row, const void* kindData) {
  if (context == nullptr || row == nullptr) return 0;
  const auto* data = static_cast<const SPIN_CTRL_DATA*>(kindData);
  if (IsSetActive(message, lParam)) {
    SetRange(context, row, data);
    ShowPosition(context, row, data);
    return 0;
  }
  if (message == UI_MSG_AFTER_CHANGE) {
    ShowPosition(context, row, data);
    return 0;
  }
  if (message != WM_VSCROLL) return 0;
  const CTRL_DESC* buddy = Buddy(context, row);
  if (buddy == nullptr) return 1;
  HWND edit = GetDlgItem(context->window, buddy->ctrlId);
  if (edit != nullptr && (GetWindowLongW(edit, GWL_STYLE) & ES_READONLY) != 0) return 0;
  const EDIT_DESC* desc = BuddyDesc(context, buddy);
  // The buddy loses the focus to the arrows while the step is applied: it
  // is not checked on its own meanwhile.
  if (EDIT_SAVED_TEXT* record = UI_EditSavedText(context->window, buddy->ctrlId)) record->busy = 1;
  const int done = UI_SpinStep(context->window, context, wParam, lParam, row, data,
                               desc != nullptr && (desc->flags & UI_EDIT_UNIT) != 0 ? 1 : 0);
  if (EDIT_SAVED_TEXT* record = UI_EditSavedText(context->window, buddy->ctrlId)) record->busy = 0;
  return done ? 0 : 1;
}

}  // extern "C"
