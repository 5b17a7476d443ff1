#include "window_access.h"

#include "ui/framework/window_record.h"

namespace uifw {

UI_SHEET* RecordOf(HWND window) {
  if (window == nullptr || !IsWindow(window)) return nullptr;
  return reinterpret_cast<UI_SHEET*>(GetWindowLongPtrW(window, DWLP_USER));
}

void AttachRecord(HWND window, UI_SHEET* record) {
  if (window != nullptr) SetWindowLongPtrW(window, DWLP_USER, reinterpret_cast<LONG_PTR>(record));
}

}  // namespace uifw
