// The summary boxes: read-only texts composed from several settings,
// which keep the right mouse button to themselves and open their menu
// when they take the focus.
#include <memory>

#include "controls/feature_controls.h"
#include "framework/menus.h"

namespace Qzpf {

namespace {
constexpr const WCHAR* kSubClassProperty = u"QzpfSubClassInfo";
}

CSubClass_Summary::~CSubClass_Summary() {
  if (!window_ || !IsWindow(window_)) return;
  if (GetPropW(window_, kSubClassProperty) == reinterpret_cast<HANDLE>(static_cast<CSubClassBase*>(this))) {
    if (previous_) SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous_));
    RemovePropW(window_, kSubClassProperty);
  }
}

LRESULT CSubClass_Summary::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CONTEXTMENU:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP: return 1;
    default: return CSubClassBase::WindowProc(window, message, wParam, lParam);
  }
}

LRESULT CEditBox_Summary::Fill(CMsgInfo* message) {
  if (window_) subclass_.Attach(window_);
  return Refresh(message);
}

LRESULT CEditBox_Summary::OnCommand(CMsgInfo* message) {
  if (HIWORD(message->wParam) != EN_SETFOCUS || !window_) return 0;
  const NString name = GetSummaryMenuName();
  if (name.empty()) return 0;
  std::unique_ptr<CMenuEntry> entry(CreateMenuEntry(info_, data_, dialog_, 21, name, 1));
  auto* menu = dynamic_cast<CMenu*>(entry.get());
  // A pick changed a setting: every control of the page reads it again.
  if (menu && menu->ShowBelow(window_)) message->PostRefresh();
  return 1;
}

}  // namespace Qzpf
