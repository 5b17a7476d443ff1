// Icon controls (kind 13): a static control that shows the icon of its
// feature's current item. The control is subclassed so that each paint
// takes the icon of the item current at that moment.
#include "core/item_lists.h"
#include "kind_apply.h"
#include "ui/framework/kinds.h"
#include "ui/framework/window_record.h"

namespace {

uint64_t KeyOf(int32_t ctrlId) { return static_cast<uint64_t>(static_cast<uint32_t>(ctrlId)); }

WNDPROC KeptProcedure(HWND dialog, int32_t ctrlId) {
  return reinterpret_cast<WNDPROC>(UI_WndLookup(UI_STORE_SUBCLASS_2, dialog, KeyOf(ctrlId), 0));
}

LRESULT CALLBACK IconProcedure(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND dialog = GetParent(control);
  const int32_t ctrlId = GetDlgCtrlID(control);
  if (message == WM_PAINT) {
    int32_t group = UI_GROUP_NONE;
    SendMessageW(dialog, UI_MSG_GET_GROUP, 0, reinterpret_cast<LPARAM>(&group));
    const CTRL_DESC* row = group != UI_GROUP_NONE ? UI_FindCtrlInGroup(dialog, group, ctrlId) : nullptr;
    const int32_t current = row != nullptr ? UI_CtrlGetCurItemIndex(dialog, row) : -1;
    HICON icon = current >= 0 ? DDD_GetItemIcon(UI_CtrlCurItemList(dialog, row), current) : nullptr;
    // Setting the same icon again would only ask for another paint.
    if (icon != nullptr && reinterpret_cast<HICON>(SendMessageW(control, STM_GETICON, 0, 0)) != icon) {
      SendMessageW(control, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
    }
  } else if (message == WM_SHOWWINDOW) {
    DefWindowProcW(control, message, wParam, lParam);
    return 0;
  }
  WNDPROC kept = KeptProcedure(dialog, ctrlId);
  return kept != nullptr ? CallWindowProcW(kept, control, message, wParam, lParam)
                         : DefWindowProcW(control, message, wParam, lParam);
}

// Puts the control's own procedure back.
void Unsubclass(HWND dialog, int32_t ctrlId) {
  WNDPROC kept = KeptProcedure(dialog, ctrlId);
  if (kept == nullptr) return;
  if (HWND control = GetDlgItem(dialog, ctrlId)) {
    SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(kept));
  }
  UI_WndRemove(UI_STORE_SUBCLASS_2, dialog, KeyOf(ctrlId), 0);
}

// The control's client area becomes the system icon size, its position
// stays, and it draws the current item's icon from now on.
bool Subclass(UI_HANDLER_CTX* context, const CTRL_DESC* row, const ICON_CTRL_DATA* data) {
  HWND dialog = context->window;
  if (KeptProcedure(dialog, row->ctrlId) != nullptr) return true;
  HWND control = GetDlgItem(dialog, row->ctrlId);
  if (control == nullptr || UI_ItemListCount(UI_CtrlCurItemList(dialog, row)) < 1) return false;
  RECT outer = {}, inner = {};
  GetWindowRect(control, &outer);
  GetClientRect(control, &inner);
  const int frameX = (outer.right - outer.left) - (inner.right - inner.left);
  const int frameY = (outer.bottom - outer.top) - (inner.bottom - inner.top);
  SetWindowPos(control, nullptr, 0, 0, GetSystemMetrics(SM_CXICON) + frameX, GetSystemMetrics(SM_CYICON) + frameY,
               SWP_NOMOVE | SWP_NOZORDER);
  auto* kept = reinterpret_cast<void*>(GetWindowLongPtrW(control, GWLP_WNDPROC));
  if (kept == nullptr || UI_WndStore(UI_STORE_SUBCLASS_2, dialog, KeyOf(row->ctrlId), 0, kept) != 0) return false;
  if (data == nullptr || data->subclass != UI_ICON_SUBCLASS) {
    UI_WndRemove(UI_STORE_SUBCLASS_2, dialog, KeyOf(row->ctrlId), 0);
    return false;
  }
  SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(IconProcedure));
  return true;
}

int32_t Redraw(UI_HANDLER_CTX* context, const CTRL_DESC* row, const ICON_CTRL_DATA* data) {
  if (data != nullptr && (data->stateFlags & UI_ICON_STATE_BEFORE_REDRAW) != 0 && (data->exceptionFlags & 1) == 0) {
    int16_t state = 0;
    if (!UI_UpdateCtrlState(context->window, row, &state)) return 0;
  }
  InvalidateRect(GetDlgItem(context->window, row->ctrlId), nullptr, TRUE);
  return 0;
}

}  // namespace

extern "C" {

int32_t UI_IconCtrlHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                           const CTRL_DESC* row, const void* kindData) {
  (void)wParam;
  if (message == UI_MSG_CTRL_1) {
    if (lParam == 0) return 1;
    *reinterpret_cast<const void**>(lParam) = kindData;
    return 0;
  }
  if (context == nullptr || row == nullptr) return 0;
  const auto* data = static_cast<const ICON_CTRL_DATA*>(kindData);
  const int code = uifw::NotifyCodeOf(message, lParam);
  if (code == static_cast<int>(PSN_SETACTIVE)) {
    if (!Subclass(context, row, data)) return 0;
    return Redraw(context, row, data);
  }
  if (message == UI_MSG_AFTER_CHANGE) return Redraw(context, row, data);
  // A dialog that closes gets no PSN_APPLY: its controls go back to their
  // own procedure as it is destroyed.
  if (code == static_cast<int>(PSN_RESET) || code == static_cast<int>(PSN_APPLY) || message == WM_DESTROY) {
    Unsubclass(context->window, row->ctrlId);
    return 0;
  }
  // This window system's screen has no palettes: nothing to realise.
  return 0;
}

}  // extern "C"
