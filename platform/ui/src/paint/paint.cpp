// The invalid parts of windows, WM_PAINT's DC, and the drawing helpers of
// the window system.
#include <algorithm>

#include "core/internal.h"
#include "paint/draw.h"
#include "paint/surface.h"
#include "win/wingdi.h"

namespace plat {
namespace uiwin {

namespace {
typedef std::lock_guard<std::recursive_mutex> Guard;
}

// Walks the tree with its own stack under a single lock, marking each window for a full erase and
// repaint. Handles that no longer resolve are skipped.
void InvalidateTree(HWND window) {
  std::vector<HWND> todo{window};
  Guard g(S().lock);
  while (!todo.empty()) {
    HWND h = todo.back();
    todo.pop_back();
    Wnd* w = Find(h, false);
    if (!w) continue;
    w->needsPaint = true;
    w->needsErase = true;
    // This oversized rectangle stands for the whole window; BeginPaint cuts it to the client area.
    w->invalid = RECT{0, 0, 0x7FFF, 0x7FFF};
    todo.insert(todo.end(), w->children.begin(), w->children.end());
  }
}

HBRUSH StockBrush(DWORD color) { return CreateSolidBrush(color); }

void PaintWith(HWND window, void (*draw)(HWND, HDC)) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(window, &ps);
  if (hdc) draw(window, hdc);
  // Also runs when BeginPaint gave no DC; ps.hdc is null then and nothing is released.
  EndPaint(window, &ps);
}

}  // namespace uiwin
}  // namespace plat

using plat::uiwin::Find;
using plat::uiwin::S;

BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase) {
  std::lock_guard<std::recursive_mutex> g(S().lock);
  plat::uiwin::Wnd* w = Find(window);
  if (!w) return FALSE;
  RECT add = rect ? *rect : RECT{0, 0, 0x7FFF, 0x7FFF};
  // The stored rectangle counts only while needsPaint is set. After a paint it still holds old
  // values, so it is replaced rather than joined.
  if (w->needsPaint) {
    UnionRect(&w->invalid, &w->invalid, &add);
  } else {
    w->invalid = add;
  }
  w->needsPaint = true;
  // An erase asked for earlier survives a later call that passes FALSE.
  if (erase) w->needsErase = true;
  return TRUE;
}

BOOL ValidateRect(HWND window, const RECT*) {
  std::lock_guard<std::recursive_mutex> g(S().lock);
  plat::uiwin::Wnd* w = Find(window);
  if (!w) return FALSE;
  // The rectangle is ignored: the whole window becomes valid.
  w->needsPaint = false;
  w->needsErase = false;
  return TRUE;
}

BOOL GetUpdateRect(HWND window, RECT* rect, BOOL) {
  std::lock_guard<std::recursive_mutex> g(S().lock);
  plat::uiwin::Wnd* w = Find(window);
  if (!w) return FALSE;
  if (rect) *rect = w->needsPaint ? w->invalid : RECT{0, 0, 0, 0};
  return w->needsPaint ? TRUE : FALSE;
}

BOOL RedrawWindow(HWND window, const RECT* rect, HANDLE, UINT flags) {
  if (!IsWindow(window)) return FALSE;
  if (flags & RDW_INVALIDATE) {
    if (flags & RDW_ALLCHILDREN) {
      // This branch ignores the rectangle and RDW_ERASE: the whole tree is invalidated and erased.
      plat::uiwin::InvalidateTree(window);
    } else {
      InvalidateRect(window, rect, (flags & RDW_ERASE) != 0);
    }
  }
  if (flags & RDW_VALIDATE) ValidateRect(window, rect);
  if (flags & RDW_UPDATENOW) UpdateWindow(window);
  return TRUE;
}

BOOL UpdateWindow(HWND window) {
  if (!IsWindow(window)) return FALSE;
  bool needs;
  {
    std::lock_guard<std::recursive_mutex> g(S().lock);
    // The lock is held only to read the flag, so that the window procedure does not run under it.
    needs = Find(window, false)->needsPaint;
  }
  if (needs && IsWindowVisible(window)) {
    SendMessageW(window, WM_PAINT, 0, 0);
    // Without this, a handler that never calls BeginPaint would leave the window invalid.
    ValidateRect(window, nullptr);
  }
  return TRUE;
}

HDC BeginPaint(HWND window, PAINTSTRUCT* paint) {
  if (!paint) return nullptr;
  *paint = PAINTSTRUCT{};
  bool erase;
  RECT invalid;
  {
    std::lock_guard<std::recursive_mutex> g(S().lock);
    plat::uiwin::Wnd* w = Find(window);
    if (!w) return nullptr;
    erase = w->needsErase;
    invalid = w->invalid;
    // The state is read and cleared in one locked step before painting, so an invalidation made
    // while painting counts for the next paint.
    w->needsPaint = false;
    w->needsErase = false;
  }
  RECT client;
  GetClientRect(window, &client);
  IntersectRect(&paint->rcPaint, &client, &invalid);
  // If nothing of the invalid part lies in the client area, the whole client area is reported.
  if (IsRectEmpty(&paint->rcPaint)) paint->rcPaint = client;
  HDC hdc = plat::uiwin::WindowSurfaceDC(window, true);
  paint->hdc = hdc;
  // A zero answer means that the background was not erased, and fErase tells the painter so.
  if (hdc && erase) paint->fErase = SendMessageW(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0) ? FALSE : TRUE;
  return hdc;
}

BOOL EndPaint(HWND window, const PAINTSTRUCT* paint) {
  if (paint && paint->hdc) plat::uiwin::ReleaseSurfaceDC(window, paint->hdc);
  return TRUE;
}

// With false the DC covers the whole window, frame included, and its origin is the window's
// corner.
HDC GetWindowDC(HWND window) { return plat::uiwin::WindowSurfaceDC(window, false); }
