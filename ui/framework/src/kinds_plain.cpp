// The plain forms of the value-showing control kinds: each control follows
// its feature's display state, the check box and the combo box also show
// and take their feature's value. Their full behaviour (typed values with
// their limits, owner-drawn entries, the related-feature checks) replaces
// these with the item logic.
#include <cstring>

#include "ui/framework/ctrl_records.h"
#include "ui/framework/handler_context.h"
#include "ui/framework/kinds.h"
#include "ui/framework/passes.h"
#include "win/prsht.h"

namespace {

bool IsSetActive(int32_t message, LPARAM lParam) {
  return message == WM_NOTIFY && lParam != 0 &&
         static_cast<int>(reinterpret_cast<const NMHDR*>(lParam)->code) == static_cast<int>(PSN_SETACTIVE);
}

bool IsRefresh(int32_t message, LPARAM lParam) { return IsSetActive(message, lParam) || message == UI_MSG_AFTER_CHANGE; }

int32_t FollowState(UI_HANDLER_CTX* context, int32_t message, LPARAM lParam, const CTRL_DESC* row) {
  if (context == nullptr || !IsRefresh(message, lParam)) return 0;
  int16_t state = 0;
  UI_UpdateCtrlState(context->window, row, &state);
  return 0;
}

// Hands the chosen item to the change door; a refused choice shows the
// stored value again, so a control never keeps a value that was not taken.
int32_t Choose(UI_HANDLER_CTX* context, const CTRL_DESC* row, int32_t n, bool* refused) {
  *refused = false;
  DDD_ITEMS* list = UI_CtrlCurItemList(context->window, row);
  ITEM_REC* item = UI_CtrlCurItemRec(context->window, row);
  const void* value = UI_ItemListChoiceValue(list, n);
  if (item == nullptr || value == nullptr) return 0;
  uint16_t* changed = nullptr;
  const int32_t answer =
      UI_ApplyItemChoice(context, row, item, static_cast<uint16_t>(UI_ItemListType(list)), value, &changed);
  if (answer == 1) {
    UI_CtxSetResult(context, UI_RESULT_CHANGED, changed, row);
  } else if (answer == 2) {
    *refused = true;
  }
  return 0;
}

void ShowCheck(HWND window, const CTRL_DESC* row) {
  const int32_t matched = UI_CtrlGetCurItemIndex(window, row);
  SendDlgItemMessageW(window, row->ctrlId, BM_SETCHECK, matched == 1 ? BST_CHECKED : BST_UNCHECKED, 0);
}

}  // namespace

extern "C" {

int32_t UI_CheckBoxCtrlHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                               const CTRL_DESC* row, const void*) {
  if (context == nullptr || row == nullptr) return 0;
  if (IsRefresh(message, lParam)) {
    ShowCheck(context->window, row);
    return FollowState(context, message, lParam, row);
  }
  if (message != WM_COMMAND) return 0;
  if (HIWORD(wParam) != BN_CLICKED) return 1;
  const LRESULT checked = SendDlgItemMessageW(context->window, row->ctrlId, BM_GETCHECK, 0, 0);
  bool refused = false;
  Choose(context, row, checked == BST_CHECKED ? 1 : 0, &refused);
  if (refused) ShowCheck(context->window, row);
  return 0;
}

#define UI_FOLLOWING_KIND(name)                                                                         \
  int32_t name(UI_HANDLER_CTX* context, int32_t message, WPARAM, LPARAM lParam, const CTRL_DESC* row, \
               const void*) {                                                                          \
    return FollowState(context, message, lParam, row);                                                 \
  }


UI_FOLLOWING_KIND(UI_CheckGroupCtrlHandler)
UI_FOLLOWING_KIND(UI_ScrollBarCtrlHandler)
UI_FOLLOWING_KIND(UI_SpinCtrlHandler)
UI_FOLLOWING_KIND(UI_ValueTextCtrlHandler)
UI_FOLLOWING_KIND(UI_DescriptionCtrlHandler)
UI_FOLLOWING_KIND(UI_SliderCtrlHandler)
UI_FOLLOWING_KIND(UI_BitmapTableHandler)

int32_t UI_IconCtrlHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM, LPARAM lParam, const CTRL_DESC* row,
                           const void* kindData) {
  if (message == UI_MSG_CTRL_1) {
    if (lParam == 0) return 1;
    *reinterpret_cast<const void**>(lParam) = kindData;
    return 0;
  }
  return FollowState(context, message, lParam, row);
}

}  // extern "C"
