// Check groups (kind 5): one check box or radio button per item of a
// feature. Each button is a row of its own over the same feature and the
// same kind data; button n stands for item n.
#include "kind_apply.h"
#include "ui/framework/kinds.h"
#include "ui/framework/window_record.h"

namespace {

// The button's place among the group's buttons, -1 when it has none.
int32_t PositionOf(const CHECK_GROUP_DATA* data, int32_t ctrlId) {
  if (data == nullptr || data->ids == nullptr) return -1;
  for (int32_t n = 0; n < data->count; ++n) {
    if (data->ids[n] == ctrlId) return n;
  }
  return -1;
}

// Checks the row's button when its item is current, and shows the higher
// ranked of the feature's and the item's display state.
int32_t ShowButton(UI_HANDLER_CTX* context, const CTRL_DESC* row, const CHECK_GROUP_DATA* data) {
  HWND window = context->window;
  int16_t state = 0;
  if (!UI_CtrlGetFeatureState(window, row, &state, nullptr)) return 0;
  const int32_t position = PositionOf(data, row->ctrlId);
  const ITEM_REC* item = UI_CtrlCurItemRec(window, row);
  if (position < 0 || item == nullptr) return 0;
  const int32_t current = UI_CtrlGetCurItemIndex(window, row);
  CheckDlgButton(window, row->ctrlId, position == current ? BST_CHECKED : BST_UNCHECKED);
  // The item's own state, as the last evaluation of the feature's items
  // left it.
  int16_t itemState = 0;
  if (UI_GetItemValueState(window, item->featureId, position, &itemState, nullptr)) {
    CST_KeepHigherPriority(&state, itemState);
  }
  if (context->mayChange == 0 && state != UI_STATE_NORMAL && state != UI_STATE_HIDDEN) state = UI_STATE_DISABLED;
  return UI_ApplyCtrlState(GetDlgItem(window, row->ctrlId), state);
}

// A refused choice: every button of the group shows the stored item again.
void ShowGroup(UI_HANDLER_CTX* context, const CHECK_GROUP_DATA* data) {
  for (int32_t n = 0; n < data->count; ++n) {
    const CTRL_DESC* button = UI_FindCtrlInGroup(context->window, context->groupIndex, data->ids[n]);
    if (button != nullptr) ShowButton(context, button, data);
  }
}

}  // namespace

extern "C" {

int32_t UI_CheckGroupCtrlHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                 const CTRL_DESC* row, const void* kindData) {
  (void)wParam;
  if (context == nullptr || row == nullptr) return 0;
  const auto* data = static_cast<const CHECK_GROUP_DATA*>(kindData);
  if (uifw::IsShowMessage(message, lParam)) {
    ShowButton(context, row, data);
    return 0;
  }
  if (message != WM_COMMAND) return 0;
  if (IsDlgButtonChecked(context->window, row->ctrlId) != BST_CHECKED) return 1;
  const int32_t position = PositionOf(data, row->ctrlId);
  DDD_ITEMS* list = UI_CtrlCurItemList(context->window, row);
  const void* value = position >= 0 ? UI_ItemListChoiceValue(list, position) : nullptr;
  if (value == nullptr) return 1;
  const int32_t answer = uifw::ApplyNumber(context, row, UI_SlotNumber(static_cast<uint16_t>(UI_ItemListType(list)), value));
  if (answer == 2) ShowGroup(context, data);
  return answer == -1 ? 1 : 0;
}

}  // extern "C"
