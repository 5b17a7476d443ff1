// What the value-taking kinds share: the test of their two show messages
// and the handing of a chosen number to the change door.
#pragma once

#include <cstdint>
#include <cstring>

#include "ui/framework/ctrl_records.h"
#include "ui/framework/handler_context.h"
#include "ui/framework/passes.h"
#include "win/prsht.h"
#include "win/winuser.h"

namespace uifw {

// The notification code of a WM_NOTIFY, 0 for any other message.
inline int NotifyCodeOf(int32_t message, LPARAM lParam) {
  return message == WM_NOTIFY && lParam != 0 ? static_cast<int>(reinterpret_cast<const NMHDR*>(lParam)->code) : 0;
}

inline bool IsSetActive(int32_t message, LPARAM lParam) {
  return NotifyCodeOf(message, lParam) == static_cast<int>(PSN_SETACTIVE);
}

// PSN_SETACTIVE or the refresh after a change: the kind shows its value.
inline bool IsShowMessage(int32_t message, LPARAM lParam) {
  return IsSetActive(message, lParam) || message == UI_MSG_AFTER_CHANGE;
}

// Applies `value` (a number, or an item's value slot when `slot` is set)
// to the row's current feature: the change door's answer, and an applied
// change reported to the context.
inline int32_t ApplyValue(UI_HANDLER_CTX* context, const CTRL_DESC* row, const void* slot, uint16_t valueType) {
  ITEM_REC* item = UI_CtrlCurItemRec(context->window, row);
  if (item == nullptr || slot == nullptr) return -1;
  uint16_t* changed = nullptr;
  const int32_t answer = UI_ApplyItemChoice(context, row, item, valueType, slot, &changed);
  if (answer == 1) UI_CtxSetResult(context, UI_RESULT_CHANGED, changed, row);
  return answer;
}

inline int32_t ApplyNumber(UI_HANDLER_CTX* context, const CTRL_DESC* row, int32_t value) {
  const ITEM_REC* item = UI_CtrlCurItemRec(context->window, row);
  if (item == nullptr) return -1;
  uint8_t slot[8] = {};
  std::memcpy(slot, &value, 4);
  return ApplyValue(context, row, slot, item->valueType);
}

}  // namespace uifw
