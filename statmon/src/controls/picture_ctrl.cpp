/*
 * Subclasses a static control so that it paints one picture of an image list. The object's address
 * is the subclass data, so the object must not move while attached.
 */
#include "controls/picture_ctrl.h"

#include "win/window.h"
#include "win/wingdi.h"
#include "win/winuser.h"

namespace statmon {

CBDStaticCtrl::~CBDStaticCtrl() {
  // Needed when the object goes before its window, which would otherwise call Proc with a dangling
  // pointer.
  if (m_hWnd && IsWindow(m_hWnd)) RemoveWindowSubclass(m_hWnd, &Proc, 1);
}

bool CBDStaticCtrl::Attach(HWND control) {
  if (!control || !SetWindowSubclass(control, &Proc, 1, reinterpret_cast<DWORD_PTR>(this))) return false;
  m_hWnd = control;
  return true;
}

void CBDStaticCtrl::SetTransparentBitMap(int index, int x, int y, int width, int height) {
  // A negative index keeps the current picture.
  if (index < 0) return;
  if (m_hWnd) SetWindowPos(m_hWnd, nullptr, x, y, width, height, SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
  index_ = index;
}

void CBDStaticCtrl::OnPaint() {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(m_hWnd, &paint);
  RECT r{};
  GetClientRect(m_hWnd, &r);
  // BeginPaint and EndPaint run even with nothing to draw; otherwise WM_PAINT would keep coming.
  if (dc && index_ >= 0 && images_) ImageList_Draw(images_, index_, dc, r.left, r.top, ILD_NORMAL);
  EndPaint(m_hWnd, &paint);
}

LRESULT CALLBACK CBDStaticCtrl::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                     DWORD_PTR data) {
  auto* self = reinterpret_cast<CBDStaticCtrl*>(data);
  switch (message) {
    case WM_PAINT:
      self->OnPaint();
      return 0;
    case WM_NCDESTROY:
      RemoveWindowSubclass(window, &Proc, id);
      // Tells the destructor that the window is gone.
      self->m_hWnd = nullptr;
      return DefSubclassProc(window, message, wParam, lParam);
    default:
      return DefSubclassProc(window, message, wParam, lParam);
  }
}

}  // namespace statmon
