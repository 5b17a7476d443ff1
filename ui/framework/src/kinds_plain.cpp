// The check box, the read-only texts (value text and description) and the
// plain form of the bitmap table, which only follows its feature's display
// state until its pictures are drawn.
#include <cstring>

#include "ui/framework/ctrl_records.h"
#include "ui/framework/handler_context.h"
#include "ui/framework/kinds.h"
#include "ui/framework/passes.h"
#include "core/util.h"
#include "win/module.h"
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

// A value text shows the current item's text or a fixed string; a row
// without kind data shows the item's text.
int32_t UI_ValueTextCtrlHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM, LPARAM lParam,
                                const CTRL_DESC* row, const void* kindData) {
  if (context == nullptr || row == nullptr || !IsRefresh(message, lParam)) return 0;
  const auto* data = static_cast<const VALUE_TEXT_DATA*>(kindData);
  const uint16_t mode = data != nullptr ? data->mode : UI_VALUE_TEXT_ITEM;
  if (mode == UI_VALUE_TEXT_ITEM) {
    DDD_ITEMS* list = UI_CtrlCurItemList(context->window, row);
    const int32_t current = UI_CtrlGetCurItemIndex(context->window, row);
    LPCWSTR text = current >= 0 ? UI_ItemListText(list, current) : nullptr;
    SetDlgItemTextW(context->window, row->ctrlId, text != nullptr ? text : u"");
  } else if (mode == UI_VALUE_TEXT_STRING) {
    WCHAR text[257] = {};
    if (data->stringId > 0) {
      LoadStringW(UTIL_GetResourceModule(), static_cast<UINT>(data->stringId), text, 257);
      SetDlgItemTextW(context->window, row->ctrlId, text);
    }
  } else if (mode != UI_VALUE_TEXT_STATE) {
    return 0;
  }
  return FollowState(context, message, lParam, row);
}

// A description shows what the current item says after its last carriage
// return (for a range, item 0's); with a partner it first follows the
// feature the partner row has current.
int32_t UI_DescriptionCtrlHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM, LPARAM lParam,
                                  const CTRL_DESC* row, const void* kindData) {
  if (context == nullptr || row == nullptr || !IsRefresh(message, lParam)) return 0;
  const auto* partner = static_cast<const int32_t*>(kindData);
  if (partner != nullptr && *partner != UI_NO_ID &&
      !UI_SyncCtrlFromPartner(context->window, context, row, context->groupIndex, *partner)) {
    return 0;
  }
  DDD_ITEMS* list = UI_CtrlCurItemList(context->window, row);
  const int32_t n = UI_ItemListKind(list) == UI_LIST_RANGE6 ? 0 : UI_CtrlGetCurItemIndex(context->window, row);
  LPCWSTR text = n >= 0 ? UI_ItemListText(list, n) : nullptr;
  LPCWSTR after = u"";
  for (LPCWSTR c = text; c != nullptr && *c != 0; ++c) {
    if (*c == u'\r') after = c + 1;
  }
  SetDlgItemTextW(context->window, row->ctrlId, after);
  return FollowState(context, message, lParam, row);
}

}  // extern "C"
