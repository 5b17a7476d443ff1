// The status link pictures of page 1 (see ui/pages/setting_pictures.h).
#include <cstdint>

#include "ui/framework/window_record.h"
#include "ui/pages/basic_handlers.h"
#include "ui/pages/setting_pictures.h"
#include "win/winuser.h"

extern "C" {

LRESULT PAGE_StatusIconWndHook(HWND control, UINT message, WPARAM wParam, LPARAM lParam, const CTRL_DESC* row) {
  HWND page = control != nullptr ? GetParent(control) : nullptr;
  if (message == WM_TIMER && wParam == PAGE_STATUS_TIMER && page != nullptr && row != nullptr) {
    PAGE_UpdateStatusLinkIcon(page, row->ctrlId);
    return 0;
  }
  if (message == WM_LBUTTONDOWN && page != nullptr) {
    // The status window of the printer, when its program is there to ask.
    if (PAGE_IsStatusMonitorEnabled(page)) {
      UI_SHEET_STATE* state = UI_WndGetState(page);
      if (state != nullptr) PAGE_StartStatusMonitor(state->printer, page, 1);
    }
    return 0;
  }
  return UI_BitmapTableDefaultProc(control, message, wParam, lParam, row);
}

LRESULT PAGE_StatusPictureWndHook(HWND control, UINT message, WPARAM wParam, LPARAM lParam, const CTRL_DESC* row) {
  HWND page = control != nullptr ? GetParent(control) : nullptr;
  if (message == WM_LBUTTONDOWN && page != nullptr) {
    if (PAGE_IsStatusMonitorEnabled(page)) {
      UI_SHEET_STATE* state = UI_WndGetState(page);
      if (state != nullptr) PAGE_StartStatusMonitor(state->printer, page, 1);
    }
    return 0;
  }
  // No hand over a picture that starts nothing.
  if (message == WM_SETCURSOR && page != nullptr && !PAGE_IsStatusMonitorEnabled(page)) return 0;
  return UI_BitmapTableDefaultProc(control, message, wParam, lParam, row);
}

}  // extern "C"
