// The default window procedure, rectangles, the classic desktop's colours
// and the fixed system metrics.
#include <algorithm>
#include <cstring>
#include <mutex>

#include "core/internal.h"
#include "win/error.h"
#include "win/wingdi.h"

using plat::uiwin::Find;
using plat::uiwin::S;

namespace {

// The mutex is recursive, so a thread already holding it may enter another function here that
// takes it again.
typedef std::lock_guard<std::recursive_mutex> Guard;

// A classic desktop: grey faces, white windows, navy highlights.
const COLORREF kColors[] = {
    RGB(200, 200, 200),  // scroll bar
    RGB(0, 128, 128),    // background
    RGB(10, 36, 106),    // active caption
    RGB(128, 128, 128),  // inactive caption
    RGB(212, 208, 200),  // menu
    RGB(255, 255, 255),  // window
    RGB(0, 0, 0),        // window frame
    RGB(0, 0, 0),        // menu text
    RGB(0, 0, 0),        // window text
    RGB(255, 255, 255),  // caption text
    RGB(212, 208, 200),  // active border
    RGB(212, 208, 200),  // inactive border
    RGB(128, 128, 128),  // application workspace
    RGB(10, 36, 106),    // highlight
    RGB(255, 255, 255),  // highlight text
    RGB(212, 208, 200),  // button face
    RGB(128, 128, 128),  // button shadow
    RGB(128, 128, 128),  // grey text
    RGB(0, 0, 0),        // button text
    RGB(212, 208, 200),  // inactive caption text
    RGB(255, 255, 255),  // button highlight
    RGB(64, 64, 64),     // 3D dark shadow
    RGB(212, 208, 200),  // 3D light
    RGB(0, 0, 0),        // tooltip text
    RGB(255, 255, 225),  // tooltip background
    RGB(181, 181, 181),  // (unused)
    RGB(0, 0, 255),      // hot-tracked item
    RGB(166, 202, 240),  // gradient active caption
    RGB(192, 192, 192),  // gradient inactive caption
    RGB(49, 106, 197),   // menu highlight
    RGB(236, 233, 216),  // menu bar
};
// Computed from the table, so the bounds checks and the brush cache follow when a colour is added.
constexpr int kColorCount = sizeof kColors / sizeof kColors[0];

}  // namespace

// The COLOR_ constants index the table directly, so the order of its entries matters: COLOR_WINDOW
// is 5 and finds the sixth entry, white. An index out of range gives 0, which cannot be told from
// black.
DWORD GetSysColor(int index) { return index >= 0 && index < kColorCount ? kColors[index] : 0; }

// Each brush is made at its first use and then shared by all callers, who must therefore not
// delete it. The lock keeps two threads from filling the same slot.
HBRUSH GetSysColorBrush(int index) {
  static std::mutex lock;
  static HBRUSH brushes[kColorCount] = {};
  if (index < 0 || index >= kColorCount) return nullptr;
  std::lock_guard<std::mutex> g(lock);
  if (!brushes[index]) brushes[index] = plat::uiwin::StockBrush(kColors[index]);
  return brushes[index];
}

// Describes one fixed screen of 1280 by 1024. The full-screen height leaves out the caption: 1024
// - 19 = 1005. An unknown index gives 0, the same as a metric that really is 0.
int GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXSCREEN: case SM_CXFULLSCREEN: case SM_CXVIRTUALSCREEN: return 1280;
    case SM_CYSCREEN: case SM_CYVIRTUALSCREEN: return 1024;
    case SM_CYFULLSCREEN: return 1024 - 19;
    case SM_CXVSCROLL: case SM_CYHSCROLL: case SM_CYVSCROLL: case SM_CXHSCROLL: return 16;
    case SM_CYVTHUMB: case SM_CXHTHUMB: return 16;
    case SM_CYCAPTION: return 19;
    case SM_CYSMCAPTION: return 15;
    case SM_CXBORDER: case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME: case SM_CYDLGFRAME: return 3;
    case SM_CXFRAME: case SM_CYFRAME: return 4;
    case SM_CXICON: case SM_CYICON: case SM_CXCURSOR: case SM_CYCURSOR: return 32;
    case SM_CXSMICON: case SM_CYSMICON: return 16;
    case SM_CYMENU: return 19;
    case SM_CXMIN: return 112;
    case SM_CYMIN: return 27;
    case SM_CXDOUBLECLK: case SM_CYDOUBLECLK: return 4;
    case SM_CXEDGE: case SM_CYEDGE: return 2;
    case SM_CXMENUCHECK: case SM_CYMENUCHECK: return 13;
    case SM_CMONITORS: return 1;
    case SM_REMOTESESSION: return 0;
    default: return 0;
  }
}

BOOL SystemParametersInfoW(UINT action, UINT, PVOID data, UINT) {
  // The work area ends 30 pixels above the screen's bottom, at 994. Every other action, and a null
  // data pointer, fails with ERROR_NOT_SUPPORTED.
  if (action == SPI_GETWORKAREA && data) {
    *static_cast<RECT*>(data) = RECT{0, 0, 1280, 1024 - 30};
    return TRUE;
  }
  SetLastError(ERROR_NOT_SUPPORTED);
  return FALSE;
}

// Keeps the text and font in the window record, and supplies the standard answers for messages
// that a window procedure passes on.
LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE:
      return TRUE;
    case WM_SETTEXT: {
      Guard g(S().lock);
      plat::uiwin::Wnd* w = Find(window);
      if (!w) return FALSE;
      LPCWSTR t = reinterpret_cast<LPCWSTR>(lParam);
      // A null pointer clears the text.
      w->text = t ? std::u16string(t) : std::u16string();
      w->needsPaint = true;
      w->needsErase = true;
      // The oversized rectangle stands for the whole window, and needsErase is set as well so that
      // the old text does not remain below the new one.
      w->invalid = RECT{0, 0, 0x7FFF, 0x7FFF};
      return TRUE;
    }
    case WM_GETTEXT: {
      LPWSTR buffer = reinterpret_cast<LPWSTR>(lParam);
      // A size of 0 must be stopped here, because wParam - 1 would wrap to a huge count below.
      if (!buffer || wParam == 0) return 0;
      Guard g(S().lock);
      plat::uiwin::Wnd* w = Find(window);
      if (!w) {
        buffer[0] = 0;
        return 0;
      }
      // The size includes the terminator: a buffer of 5 receives "Hell" from "Hello", and 4 is
      // returned.
      size_t n = std::min(w->text.size(), static_cast<size_t>(wParam - 1));
      w->text.copy(buffer, n);
      buffer[n] = 0;
      return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH: {
      Guard g(S().lock);
      plat::uiwin::Wnd* w = Find(window);
      return w ? static_cast<LRESULT>(w->text.size()) : 0;
    }
    case WM_SETFONT: {
      {
        // The inner block ends the guard before InvalidateRect is called. Only the handle is
        // stored, so the font must outlive its use by the window.
        Guard g(S().lock);
        if (plat::uiwin::Wnd* w = Find(window)) w->font = reinterpret_cast<HFONT>(wParam);
      }
      if (LOWORD(lParam)) InvalidateRect(window, nullptr, TRUE);
      return 0;
    }
    case WM_GETFONT: {
      Guard g(S().lock);
      plat::uiwin::Wnd* w = Find(window);
      return w ? reinterpret_cast<LRESULT>(w->font) : 0;
    }
    case WM_CLOSE:
      DestroyWindow(window);
      return 0;
    case WM_NCHITTEST: {
      // The message carries screen coordinates. The GET_ macros keep the sign, which matters for
      // points left of or above the origin.
      POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      ScreenToClient(window, &p);
      RECT r;
      GetClientRect(window, &r);
      return PtInRect(&r, p) ? HTCLIENT : HTNOWHERE;
    }
    case WM_SYSCOMMAND:
      // The system uses the low four bits of the command itself, so they are masked off: 0xF063
      // still counts as SC_CLOSE, 0xF060.
      switch (wParam & 0xFFF0) {
        case SC_CLOSE: SendMessageW(window, WM_CLOSE, 0, 0); break;
        case SC_MINIMIZE: ShowWindow(window, SW_MINIMIZE); break;
        case SC_RESTORE: ShowWindow(window, SW_RESTORE); break;
        default: break;
      }
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // Nothing is drawn, but the pair marks the window as painted. Without it WM_PAINT would keep
      // coming.
      BeginPaint(window, &ps);
      EndPaint(window, &ps);
      return 0;
    }
    case WM_ERASEBKGND: {
      HBRUSH brush = reinterpret_cast<HBRUSH>(GetClassLongPtrW(window, GCLP_HBRBACKGROUND));
      if (!brush) return 0;
      ULONG_PTR v = reinterpret_cast<ULONG_PTR>(brush);
      // A class may give a colour index plus 1 in place of a brush, the 1 keeping index 0 apart
      // from "no brush". A value of 6 thus means COLOR_WINDOW, 5, and 31 reaches the last table
      // entry.
      if (v <= 31) brush = GetSysColorBrush(static_cast<int>(v - 1));
      RECT r;
      GetClientRect(window, &r);
      FillRect(reinterpret_cast<HDC>(wParam), &r, brush);
      return 1;
    }
    case WM_CTLCOLORMSGBOX: case WM_CTLCOLOREDIT: case WM_CTLCOLORLISTBOX: case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG: case WM_CTLCOLORSCROLLBAR: case WM_CTLCOLORSTATIC: {
      HDC hdc = reinterpret_cast<HDC>(wParam);
      // Edit fields and list boxes get the window colour, the others the button face. The text
      // background and the returned brush use the same colour, so no boxes show behind the
      // letters.
      bool window_ = message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX;
      SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
      SetBkColor(hdc, GetSysColor(window_ ? COLOR_WINDOW : COLOR_BTNFACE));
      return reinterpret_cast<LRESULT>(GetSysColorBrush(window_ ? COLOR_WINDOW : COLOR_BTNFACE));
    }
    case WM_HELP: case WM_CONTEXTMENU: {
      HWND parent = GetAncestor(window, GA_PARENT);
      // The message climbs one parent at a time as long as each window leaves it to this
      // procedure, and stops at the first one without WS_CHILD.
      if (parent && (GetWindowLongW(window, GWL_STYLE) & WS_CHILD)) return SendMessageW(parent, message, wParam, lParam);
      return 0;
    }
    case WM_KEYDOWN:
      if (wParam == VK_F1) {
        HELPINFO hi{sizeof(HELPINFO), HELPINFO_WINDOW, GetDlgCtrlID(window), window, 0, POINT{0, 0}};
        // Sent to the window itself first, so it can answer before the WM_HELP case passes the
        // request to its parent.
        SendMessageW(window, WM_HELP, 0, reinterpret_cast<LPARAM>(&hi));
      }
      return 0;
    case WM_RBUTTONUP: {
      POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      // Mouse messages use client coordinates, while WM_CONTEXTMENU expects screen coordinates.
      ClientToScreen(window, &p);
      SendMessageW(window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window), MAKELPARAM(p.x, p.y));
      return 0;
    }
    case WM_NOTIFYFORMAT:
      return 2;  // NFR_UNICODE
    case WM_QUERYDRAGICON:
      return 0;
    case WM_SETREDRAW:
      if (wParam) InvalidateRect(window, nullptr, TRUE);
      return 0;
    default:
      return 0;
  }
}

// ---- rectangles ----

BOOL SetRect(RECT* r, int left, int top, int right, int bottom) {
  if (!r) return FALSE;
  *r = RECT{left, top, right, bottom};
  return TRUE;
}
BOOL SetRectEmpty(RECT* r) { return SetRect(r, 0, 0, 0, 0); }
BOOL CopyRect(RECT* dst, const RECT* src) {
  if (!dst || !src) return FALSE;
  *dst = *src;
  return TRUE;
}
// Moves each side outwards, so the width grows by twice dx. Negative values shrink the rectangle
// and may turn it inside out, which IsRectEmpty reports as empty.
BOOL InflateRect(RECT* r, int dx, int dy) {
  if (!r) return FALSE;
  r->left -= dx;
  r->right += dx;
  r->top -= dy;
  r->bottom += dy;
  return TRUE;
}
BOOL OffsetRect(RECT* r, int dx, int dy) {
  if (!r) return FALSE;
  r->left += dx;
  r->right += dx;
  r->top += dy;
  r->bottom += dy;
  return TRUE;
}
// A null pointer counts as empty, and so does a rectangle with its sides swapped.
BOOL IsRectEmpty(const RECT* r) { return !r || r->right <= r->left || r->bottom <= r->top; }
BOOL PtInRect(const RECT* r, POINT p) {
  // The right and bottom edges are outside: a rectangle from 0 to 10 contains 9 but not 10, so
  // neighbours never share a point.
  return r && p.x >= r->left && p.x < r->right && p.y >= r->top && p.y < r->bottom;
}
BOOL EqualRect(const RECT* a, const RECT* b) {
  return a && b && a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}
BOOL IntersectRect(RECT* dst, const RECT* a, const RECT* b) {
  if (!dst || !a || !b) return FALSE;
  // Built in a local first, so dst may be the same rectangle as a or b. Rectangles that merely
  // touch give an empty result, which is stored as all zeros.
  RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
         std::min(a->bottom, b->bottom)};
  if (IsRectEmpty(&r)) {
    *dst = RECT{0, 0, 0, 0};
    return FALSE;
  }
  *dst = r;
  return TRUE;
}
BOOL UnionRect(RECT* dst, const RECT* a, const RECT* b) {
  if (!dst || !a || !b) return FALSE;
  // An empty rectangle is left out instead of merged; otherwise one at 0, 0 would stretch the
  // result to the origin.
  if (IsRectEmpty(a)) {
    *dst = IsRectEmpty(b) ? RECT{0, 0, 0, 0} : *b;
  } else if (IsRectEmpty(b)) {
    *dst = *a;
  } else {
    *dst = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
                std::max(a->bottom, b->bottom)};
  }
  return !IsRectEmpty(dst);
}
BOOL SubtractRect(RECT* dst, const RECT* a, const RECT* b) {
  if (!dst || !a || !b) return FALSE;
  *dst = *a;
  RECT i;
  // A cut is made only where the remainder is still one rectangle, so b must span a fully in one
  // direction and reach one of its edges. Taking 0,0,4,10 from 0,0,10,10 leaves 4,0,10,10; a
  // corner or a middle strip leaves a unchanged. If b covers a, the left side moves to the right
  // one and the result is empty.
  if (IntersectRect(&i, a, b)) {
    if (i.top == a->top && i.bottom == a->bottom) {
      if (i.left == a->left) dst->left = i.right;
      else if (i.right == a->right) dst->right = i.left;
    } else if (i.left == a->left && i.right == a->right) {
      if (i.top == a->top) dst->top = i.bottom;
      else if (i.bottom == a->bottom) dst->bottom = i.top;
    }
  }
  return !IsRectEmpty(dst);
}

// ---- texts ----

LPWSTR CharNextW(LPCWSTR text) {
  // At the terminator the pointer stays put, so a loop cannot run past the end.
  if (!text || !*text) return const_cast<LPWSTR>(text);
  // A surrogate pair is one character in two units and is stepped over whole. Reading text[1] is
  // within the string because text[0] is not the terminator.
  if (text[0] >= 0xD800 && text[0] <= 0xDBFF && text[1] >= 0xDC00 && text[1] <= 0xDFFF) return const_cast<LPWSTR>(text + 2);
  return const_cast<LPWSTR>(text + 1);
}
LPWSTR CharPrevW(LPCWSTR start, LPCWSTR current) {
  // Never goes back beyond start.
  if (!start || !current || current <= start) return const_cast<LPWSTR>(start);
  return const_cast<LPWSTR>(current - 1);
}
LPWSTR CharUpperW(LPWSTR text) {
  // A value small enough to be no real pointer is a single character, and it is returned in the
  // same form. Null also lands here and comes back as null.
  if (IS_INTRESOURCE(text)) {
    WCHAR c = static_cast<WCHAR>(reinterpret_cast<ULONG_PTR>(text));
    if (c >= u'a' && c <= u'z') c = static_cast<WCHAR>(c - 32);
    return reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(c));
  }
  for (LPWSTR p = text; *p; ++p) {
    // Latin-1 letters lie 32 apart like the ASCII ones: 0xE9 becomes 0xC9. The division sign 0xF7
    // sits among them and is left out, and 0xFF has no capital in this range.
    if ((*p >= u'a' && *p <= u'z') || (*p >= 0xE0 && *p <= 0xFE && *p != 0xF7)) *p = static_cast<WCHAR>(*p - 32);
  }
  return text;
}
LPWSTR CharLowerW(LPWSTR text) {
  if (IS_INTRESOURCE(text)) {
    WCHAR c = static_cast<WCHAR>(reinterpret_cast<ULONG_PTR>(text));
    if (c >= u'A' && c <= u'Z') c = static_cast<WCHAR>(c + 32);
    return reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(c));
  }
  for (LPWSTR p = text; *p; ++p) {
    // Mirrors CharUpperW: the multiplication sign 0xD7 is left out, and the range stops before
    // 0xDF, which would otherwise turn into the unrelated 0xFF.
    if ((*p >= u'A' && *p <= u'Z') || (*p >= 0xC0 && *p <= 0xDE && *p != 0xD7)) *p = static_cast<WCHAR>(*p + 32);
  }
  return text;
}
BOOL IsCharAlphaW(WCHAR c) {
  // Covers the Latin letters up to 0x24F, without the two arithmetic signs that lie among them.
  // Letters of other scripts give FALSE.
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7);
}
BOOL IsCharAlphaNumericW(WCHAR c) { return IsCharAlphaW(c) || (c >= u'0' && c <= u'9'); }
