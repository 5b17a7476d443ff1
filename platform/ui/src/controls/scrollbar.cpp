// Scroll bar controls (SBM_ messages) and the scroll bars kept with a
// window (SB_HORZ, SB_VERT).
#include <algorithm>

#include "core/internal.h"
#include "paint/draw.h"
#include "win/wingdi.h"

namespace plat {
namespace uiwin {

namespace {

// A new control starts with the range 0 to 100, no page and position 0. Proc changes info only
// through Apply, so the position is brought back into range after each change, and Draw derives
// the thumb from it.
struct ScrollState {
  SCROLLINFO info{sizeof(SCROLLINFO), 0, 0, 100, 0, 0, 0};
  UINT arrows = 0;
};

// The page covers nPage units starting at the position, so the last useful position is the one
// where the page ends on nMax: for 0 to 100 with a page of 10 that is 91. A page larger than the
// range gives nMin, and a page of 0 gives nMax itself.
int MaxPos(const SCROLLINFO& i) {
  return i.nPage ? std::max(i.nMin, i.nMax - static_cast<int>(i.nPage) + 1) : i.nMax;
}

// Merges only the fields named in from.fMask, so a caller can change one value without knowing the
// others. Controls and window scroll bars both go through here.
void Apply(SCROLLINFO* into, const SCROLLINFO& from) {
  if (from.fMask & SIF_RANGE) {
    into->nMin = from.nMin;
    into->nMax = from.nMax;
  }
  if (from.fMask & SIF_PAGE) into->nPage = from.nPage;
  if (from.fMask & SIF_POS) into->nPos = from.nPos;
  if (from.fMask & SIF_TRACKPOS) into->nTrackPos = from.nTrackPos;
  // Runs whatever the mask says, because a new range or page can strand the old position: position
  // 95 in 0 to 100 becomes 91 once the page is set to 10.
  into->nPos = std::min(std::max(into->nPos, into->nMin), MaxPos(*into));
}

// Here the mask is the one in out, set by the caller beforehand. Fields it does not name keep what
// the caller had in them.
void Read(const SCROLLINFO& from, SCROLLINFO* out) {
  if (out->fMask & SIF_RANGE) {
    out->nMin = from.nMin;
    out->nMax = from.nMax;
  }
  if (out->fMask & SIF_PAGE) out->nPage = from.nPage;
  if (out->fMask & SIF_POS) out->nPos = from.nPos;
  if (out->fMask & SIF_TRACKPOS) out->nTrackPos = from.nTrackPos;
}

void Draw(HWND h, HDC hdc) {
  ScrollState* s = ControlState<ScrollState>(h);
  RECT r;
  GetClientRect(h, &r);
  bool vertical = (GetWindowLongW(h, GWL_STYLE) & SBS_VERT) != 0;
  bool enabled = IsWindowEnabled(h) != 0;
  FillSolid(hdc, r, GetSysColor(COLOR_SCROLLBAR));
  int len = vertical ? r.bottom : r.right;
  int thick = vertical ? r.right : r.bottom;
  // In a bar too short for two square buttons each takes half: a length of 20 and a thickness of
  // 16 give two buttons of 10 and no track.
  int arrow = std::min(thick, len / 2);
  RECT a = vertical ? RECT{0, 0, thick, arrow} : RECT{0, 0, arrow, thick};
  RECT b = vertical ? RECT{0, len - arrow, thick, len} : RECT{len - arrow, 0, len, thick};
  DrawRaisedFace(hdc, a, false, false);
  DrawRaisedFace(hdc, b, false, false);
  DrawArrow(hdc, a, vertical ? 0 : 2, enabled);
  DrawArrow(hdc, b, vertical ? 1 : 3, enabled);
  const SCROLLINFO& i = s->info;
  int track = len - 2 * arrow;
  // Both ends of the range count, hence the + 1. The lower limit of 1 keeps the division below
  // from dividing by zero.
  int span = std::max(1, i.nMax - i.nMin + 1);
  // With a page the thumb takes the page's share of the track, but at least 8 pixels: a track of
  // 168, a page of 10 and a span of 101 give 16. Without a page it is as long as the bar is thick.
  int thumb = i.nPage ? std::max(8, track * static_cast<int>(i.nPage) / span) : std::min(thick, track);
  int range = std::max(1, MaxPos(i) - i.nMin);
  // At the largest position the thumb ends where the second button begins. For a length of 200
  // with buttons of 16 and a thumb of 16, position 91 of 91 gives 16 + 152 = 168, and 168 + 16 is
  // 184.
  int at = arrow + (track - thumb) * (i.nPos - i.nMin) / range;
  if (track > thumb && enabled) {
    RECT t = vertical ? RECT{0, at, thick, at + thumb} : RECT{at, 0, at + thumb, thick};
    DrawRaisedFace(hdc, t, false, false);
  }
}

LRESULT Proc(HWND h, UINT m, WPARAM w, LPARAM l) {
  ScrollState* s = ControlState<ScrollState>(h);
  if (!s) return 0;
  switch (m) {
    case SBM_SETPOS: {
      // Read before Apply overwrites it, since the sender gets the previous position back.
      int old = s->info.nPos;
      SCROLLINFO in{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, static_cast<int>(w), 0};
      Apply(&s->info, in);
      if (l) InvalidateRect(h, nullptr, TRUE);
      return old;
    }
    case SBM_GETPOS:
      return s->info.nPos;
    case SBM_SETRANGE: case SBM_SETRANGEREDRAW: {
      int old = s->info.nPos;
      SCROLLINFO in{sizeof(SCROLLINFO), SIF_RANGE, static_cast<int>(w), static_cast<int>(l), 0, 0, 0};
      Apply(&s->info, in);
      InvalidateRect(h, nullptr, TRUE);
      return old;
    }
    case SBM_GETRANGE:
      if (w) *reinterpret_cast<int*>(w) = s->info.nMin;
      if (l) *reinterpret_cast<int*>(l) = s->info.nMax;
      return 0;
    case SBM_SETSCROLLINFO: {
      const SCROLLINFO* in = reinterpret_cast<const SCROLLINFO*>(l);
      if (in) Apply(&s->info, *in);
      if (w) InvalidateRect(h, nullptr, TRUE);
      // Unlike SBM_SETPOS, this answers with the position after clamping, which may differ from
      // the one passed in.
      return s->info.nPos;
    }
    case SBM_GETSCROLLINFO: {
      SCROLLINFO* out = reinterpret_cast<SCROLLINFO*>(l);
      if (!out) return FALSE;
      Read(s->info, out);
      return TRUE;
    }
    case SBM_ENABLE_ARROWS:
      s->arrows = static_cast<UINT>(w);
      return TRUE;
    case WM_PAINT:
      PaintWith(h, Draw);
      return 0;
    // Draw fills the whole client area itself, so a separate erase would only add flicker.
    case WM_ERASEBKGND:
      return 1;
    default:
      return DefWindowProcW(h, m, w, l);
  }
}

}  // namespace

void RegisterScrollBarClass() { RegisterSystemClass(u"ScrollBar", Proc, 0, CS_DBLCLKS | CS_PARENTDC, -1); }

}  // namespace uiwin
}  // namespace plat

using plat::uiwin::Find;
using plat::uiwin::S;

int SetScrollInfo(HWND window, int bar, const SCROLLINFO* info, BOOL redraw) {
  if (!info) return 0;
  if (bar == SB_CTL) return static_cast<int>(SendMessageW(window, SBM_SETSCROLLINFO, redraw, reinterpret_cast<LPARAM>(info)));
  // The bar doubles as the index into the window's scroll array, so any other value must be turned
  // away before the lookup.
  if (bar != SB_HORZ && bar != SB_VERT) return 0;
  std::lock_guard<std::recursive_mutex> g(S().lock);
  plat::uiwin::Wnd* w = Find(window);
  if (!w) return 0;
  plat::uiwin::Apply(&w->scroll[bar], *info);
  return w->scroll[bar].nPos;
}

BOOL GetScrollInfo(HWND window, int bar, SCROLLINFO* info) {
  if (!info) return FALSE;
  if (bar == SB_CTL) return static_cast<BOOL>(SendMessageW(window, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(info)));
  if (bar != SB_HORZ && bar != SB_VERT) return FALSE;
  std::lock_guard<std::recursive_mutex> g(S().lock);
  plat::uiwin::Wnd* w = Find(window);
  if (!w) return FALSE;
  plat::uiwin::Read(w->scroll[bar], info);
  return TRUE;
}

int SetScrollPos(HWND window, int bar, int pos, BOOL redraw) {
  // The position starts at 0, so 0 is returned when the read fails.
  SCROLLINFO old{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, 0, 0};
  GetScrollInfo(window, bar, &old);
  SCROLLINFO in{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, pos, 0};
  SetScrollInfo(window, bar, &in, redraw);
  return old.nPos;
}

int GetScrollPos(HWND window, int bar) {
  SCROLLINFO in{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, 0, 0};
  return GetScrollInfo(window, bar, &in) ? in.nPos : 0;
}

BOOL SetScrollRange(HWND window, int bar, int minPos, int maxPos, BOOL redraw) {
  SCROLLINFO in{sizeof(SCROLLINFO), SIF_RANGE, minPos, maxPos, 0, 0, 0};
  SetScrollInfo(window, bar, &in, redraw);
  return IsWindow(window);
}

BOOL GetScrollRange(HWND window, int bar, LPINT minPos, LPINT maxPos) {
  SCROLLINFO in{sizeof(SCROLLINFO), SIF_RANGE, 0, 0, 0, 0, 0};
  if (!GetScrollInfo(window, bar, &in)) return FALSE;
  if (minPos) *minPos = in.nMin;
  if (maxPos) *maxPos = in.nMax;
  return TRUE;
}

BOOL ShowScrollBar(HWND window, int, BOOL) { return IsWindow(window); }
BOOL EnableScrollBar(HWND window, UINT, UINT) { return IsWindow(window); }
