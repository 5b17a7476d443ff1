// Trackbars, up-down controls and progress bars: positions in a range,
// moved by a person (WM_HSCROLL / WM_VSCROLL to the parent, UDN_DELTAPOS
// first for an up-down) or set by the program.
#include <algorithm>

#include "core/internal.h"
#include "paint/draw.h"
#include "win/wingdi.h"

namespace plat {
namespace uiwin {

namespace {

// ---- trackbar ----

struct TrackState {
  // TBM_SETPOS, the range messages, MoveTo and ScrollCommon each put pos through Clamp again, so
  // painting and TBM_GETPOS can use it without a further check.
  int min = 0, max = 100, pos = 0;
  int page = 20, line = 1, ticFreq = 1;
  int selStart = 0, selEnd = 0;
  // Set by TBM_SETPAGESIZE. From then on TBM_SETRANGE leaves page alone instead of deriving it
  // from the range.
  bool pageSet = false;
  // Positions added by TBM_SETTIC, in order of arrival and with duplicates kept. The two ends of
  // the range are not stored here.
  std::vector<int> tics;
  HWND buddy[2] = {nullptr, nullptr};
};

DWORD Style(HWND h) { return static_cast<DWORD>(GetWindowLongW(h, GWL_STYLE)); }

// With a range of 0 to 100, 130 gives 100 and -5 gives 0. The upper bound is applied last, so if
// min is above max the result is max.
int Clamp(const TrackState& s, LPARAM v) {
  return std::min(std::max(static_cast<int>(v), s.min), s.max);
}

// Only the two thumb codes carry the position, and only its low 16 bits: 70000 would arrive as
// 4464. For the other codes the high word is 0 and the parent has to ask with TBM_GETPOS, so
// callers must store s->pos before they call this.
void Scrolled(HWND h, WORD code, int pos) {
  UINT msg = (Style(h) & TBS_VERT) ? WM_VSCROLL : WM_HSCROLL;
  WORD high = (code == TB_THUMBTRACK || code == TB_THUMBPOSITION) ? static_cast<WORD>(pos) : 0;
  SendMessageW(GetAncestor(h, GA_PARENT), msg, MAKEWPARAM(code, high), reinterpret_cast<LPARAM>(h));
}

// The margin of 8 pixels at both ends leaves room for the thumb, which reaches at most 6 pixels
// past its centre, when pos is at min or max. Thumb, the ticks and TBM_GETCHANNELRECT all measure
// from this rectangle.
RECT Channel(HWND h) {
  RECT r;
  GetClientRect(h, &r);
  if (Style(h) & TBS_VERT) return RECT{r.right / 2 - 2, 8, r.right / 2 + 2, r.bottom - 8};
  return RECT{8, r.bottom / 2 - 4, r.right - 8, r.bottom / 2};
}

// Maps pos linearly onto the channel. With a channel from x = 8 to 208, a range of 0 to 100 and
// pos 25, x is 8 + 200 * 25 / 100 = 58, and the thumb covers 53 up to but not including 64.
RECT Thumb(HWND h, const TrackState& s) {
  RECT c = Channel(h);
  // An empty range (min equal to max) would otherwise divide by zero.
  int span = std::max(1, s.max - s.min);
  if (Style(h) & TBS_VERT) {
    int y = c.top + (c.bottom - c.top) * (s.pos - s.min) / span;
    return RECT{c.left - 8, y - 5, c.right + 8, y + 5};
  }
  int x = c.left + (c.right - c.left) * (s.pos - s.min) / span;
  return RECT{x - 5, c.top - 8, x + 6, c.bottom + 8};
}

void DrawTrack(HWND h, HDC hdc) {
  TrackState* s = ControlState<TrackState>(h);
  RECT r;
  GetClientRect(h, &r);
  // The whole client area is filled here because WM_ERASEBKGND erases nothing.
  FillRect(hdc, &r, ControlColors(h, hdc, WM_CTLCOLORSTATIC));
  RECT c = Channel(h);
  DrawSunkenField(hdc, &c);
  if (!(Style(h) & TBS_NOTICKS) && !(Style(h) & TBS_VERT) && s->ticFreq > 0) {
    // Measured afresh because c went to DrawSunkenField by pointer. The ticks use the same channel
    // and the same formula as Thumb, so the tick for a value lies under the thumb's centre at that
    // value.
    RECT ch = Channel(h);
    int span = std::max(1, s->max - s->min);
    for (int v = s->min; v <= s->max; v += s->ticFreq) {
      int x = ch.left + (ch.right - ch.left) * (v - s->min) / span;
      // The thumb ends 8 pixels below the channel, so a tick that starts at 10 is never covered by
      // it.
      FillSolid(hdc, RECT{x, ch.bottom + 10, x + 1, ch.bottom + 14}, GetSysColor(COLOR_BTNTEXT));
      // A range wider than 200 gets just the tick at min, as the loop ends after its first pass.
      if (s->max - s->min > 200) break;
    }
  }
  if (!(Style(h) & TBS_NOTHUMB)) DrawRaisedFace(hdc, Thumb(h, *s), false, false);
  if (GetFocus() == h) {
    RECT f = r;
    DrawFocusRect(hdc, &f);
  }
}

// The shared path for keys and clicks. Callers may pass a position beyond the range, since it is
// clamped here. The new position is stored before the parent hears of it, so a TBM_GETPOS sent
// from the parent's handler sees it. The parent is told even when the position did not change, as
// with an arrow key at the end of the range.
void MoveTo(HWND h, TrackState* s, int pos, WORD code) {
  s->pos = Clamp(*s, pos);
  InvalidateRect(h, nullptr, TRUE);
  Scrolled(h, code, s->pos);
  Scrolled(h, TB_ENDTRACK, s->pos);
}

LRESULT TrackProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  TrackState* s = ControlState<TrackState>(h);
  if (!s) return 0;
  switch (m) {
    case TBM_GETPOS: return s->pos;
    case TBM_GETRANGEMIN: return s->min;
    case TBM_GETRANGEMAX: return s->max;
    case TBM_SETPOS: case TBM_SETPOSNOTIFY:
      s->pos = Clamp(*s, l);
      // For TBM_SETPOS, wParam only decides about the redraw. With 0 the position still changes,
      // but the thumb on screen stays where it was until the next paint.
      if (w || m == TBM_SETPOSNOTIFY) InvalidateRect(h, nullptr, TRUE);
      if (m == TBM_SETPOSNOTIFY) Scrolled(h, TB_THUMBPOSITION, s->pos);
      return 0;
    case TBM_SETRANGE:
      // Both halves are read as signed 16-bit numbers, so a range such as -50 to 50 works. Wider
      // ranges need TBM_SETRANGEMIN and TBM_SETRANGEMAX.
      s->min = static_cast<short>(LOWORD(l));
      s->max = static_cast<short>(HIWORD(l));
      s->pos = Clamp(*s, s->pos);
      // Until a page size is set it follows the range, one fifth of it: 0 to 50 gives 10, and 0 to
      // 3 gives 1 rather than 0.
      if (!s->pageSet) s->page = std::max(1, (s->max - s->min) / 5);
      if (w) InvalidateRect(h, nullptr, TRUE);
      return 0;
    case TBM_SETRANGEMIN:
      s->min = static_cast<int>(l);
      s->pos = Clamp(*s, s->pos);
      if (w) InvalidateRect(h, nullptr, TRUE);
      return 0;
    case TBM_SETRANGEMAX:
      s->max = static_cast<int>(l);
      s->pos = Clamp(*s, s->pos);
      if (w) InvalidateRect(h, nullptr, TRUE);
      return 0;
    case TBM_SETPAGESIZE: {
      int old = s->page;
      s->page = static_cast<int>(l);
      s->pageSet = true;
      return old;
    }
    case TBM_GETPAGESIZE: return s->page;
    case TBM_SETLINESIZE: {
      int old = s->line;
      s->line = static_cast<int>(l);
      return old;
    }
    case TBM_GETLINESIZE: return s->line;
    case TBM_SETTICFREQ:
      // Kept at 1 or more because the tick loop in DrawTrack advances by this amount.
      s->ticFreq = std::max(1, static_cast<int>(w));
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    case TBM_SETTIC:
      if (l < s->min || l > s->max) return FALSE;
      s->tics.push_back(static_cast<int>(l));
      return TRUE;
    case TBM_CLEARTICS: s->tics.clear(); return 0;
    // The ends of the range count as ticks too, so three ticks set by TBM_SETTIC give 5.
    case TBM_GETNUMTICS: return (Style(h) & TBS_NOTICKS) ? 0 : static_cast<LRESULT>(s->tics.size() + 2);
    // The index covers only ticks added by TBM_SETTIC, not the two ends that TBM_GETNUMTICS adds.
    // An index past the last one gives -1.
    case TBM_GETTIC: return w < s->tics.size() ? s->tics[w] : -1;
    case TBM_SETSEL:
      s->selStart = static_cast<short>(LOWORD(l));
      s->selEnd = static_cast<short>(HIWORD(l));
      return 0;
    case TBM_SETSELSTART: s->selStart = static_cast<int>(l); return 0;
    case TBM_SETSELEND: s->selEnd = static_cast<int>(l); return 0;
    case TBM_GETSELSTART: return s->selStart;
    case TBM_GETSELEND: return s->selEnd;
    case TBM_CLEARSEL: s->selStart = s->selEnd = 0; return 0;
    case TBM_GETTHUMBRECT: if (l) *reinterpret_cast<RECT*>(l) = Thumb(h, *s); return 0;
    case TBM_GETCHANNELRECT: if (l) *reinterpret_cast<RECT*>(l) = Channel(h); return 0;
    case TBM_SETBUDDY: {
      // A nonzero wParam means slot 0 and zero means slot 1. TBM_GETBUDDY must use the same
      // mapping.
      HWND old = s->buddy[w ? 0 : 1];
      s->buddy[w ? 0 : 1] = reinterpret_cast<HWND>(l);
      return reinterpret_cast<LRESULT>(old);
    }
    case TBM_GETBUDDY: return reinterpret_cast<LRESULT>(s->buddy[w ? 0 : 1]);
    case WM_KEYDOWN: {
      bool reversed = (Style(h) & TBS_VERT) != 0;
      switch (w) {
        case VK_LEFT: case VK_UP: MoveTo(h, s, s->pos - s->line, TB_LINEUP); break;
        case VK_RIGHT: case VK_DOWN: MoveTo(h, s, s->pos + s->line, TB_LINEDOWN); break;
        // The sum may pass the end of the range, and MoveTo cuts it back: from 95 with a page of
        // 20 and a maximum of 100, VK_NEXT lands on 100.
        case VK_PRIOR: MoveTo(h, s, s->pos - s->page, TB_PAGEUP); break;
        case VK_NEXT: MoveTo(h, s, s->pos + s->page, TB_PAGEDOWN); break;
        case VK_HOME: MoveTo(h, s, s->min, TB_TOP); break;
        case VK_END: MoveTo(h, s, s->max, TB_BOTTOM); break;
        default: break;
      }
      (void)reversed;
      return 0;
    }
    case WM_LBUTTONDOWN: {
      if (GetFocus() != h) SetFocus(h);
      RECT t = Thumb(h, *s);
      int at = (Style(h) & TBS_VERT) ? GET_Y_LPARAM(l) : GET_X_LPARAM(l);
      // The thumb's middle is the pixel that pos maps to. A click within 5 pixels of it hits the
      // thumb and moves nothing, and a click further off moves one page towards the pointer's
      // side.
      int mid = (Style(h) & TBS_VERT) ? (t.top + t.bottom) / 2 : (t.left + t.right) / 2;
      if (at < mid - 5) MoveTo(h, s, s->pos - s->page, TB_PAGEUP);
      else if (at > mid + 5) MoveTo(h, s, s->pos + s->page, TB_PAGEDOWN);
      return 0;
    }
    // Without this a dialog would take the arrow keys to move between its controls, and WM_KEYDOWN
    // would not see them.
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    // DrawTrack draws the focus frame according to GetFocus, so gaining or losing focus needs a
    // repaint.
    case WM_SETFOCUS: case WM_KILLFOCUS: InvalidateRect(h, nullptr, FALSE); return 0;
    case WM_PAINT: PaintWith(h, DrawTrack); return 0;
    case WM_ERASEBKGND: return 1;
    default: return DefWindowProcW(h, m, w, l);
  }
}

// ---- up-down ----

struct UpDownState {
  // The default range runs backwards, from 100 down to 0, so the up arrow lowers the number until
  // a program sets another range.
  int lower = 100, upper = 0, pos = 0;
  HWND buddy = nullptr;
  int base = 10;
  std::vector<UDACCEL> accel{{0, 1}};
};

// Either end of the range may be the larger one. Limits are checked through Lo and Hi, while lower
// and upper keep the direction in which the arrows count.
int Lo(const UpDownState& s) { return std::min(s.lower, s.upper); }
int Hi(const UpDownState& s) { return std::max(s.lower, s.upper); }

// Does nothing without a buddy or without UDS_SETBUDDYINT, so callers can call it after each
// change of position.
void ShowInBuddy(HWND h, UpDownState* s) {
  if (!s->buddy || !(Style(h) & UDS_SETBUDDYINT)) return;
  std::string t;
  if (s->base == 16) {
    char b[16];
    snprintf(b, sizeof b, "0x%04X", static_cast<unsigned>(s->pos));
    t = b;
  } else {
    t = std::to_string(std::abs(s->pos));
    if (!(Style(h) & UDS_NOTHOUSANDS)) {
      // Works from the right so that earlier insertions do not shift later ones: 1234567 becomes
      // 1234,567 and then 1,234,567.
      for (int i = static_cast<int>(t.size()) - 3; i > 0; i -= 3) t.insert(static_cast<size_t>(i), ",");
    }
    // The sign is added after the grouping. Otherwise -123 would count as four characters and
    // become -,123.
    if (s->pos < 0) t = "-" + t;
  }
  std::u16string w(t.begin(), t.end());
  SetWindowTextW(s->buddy, w.c_str());
}

// The position the buddy's text says; false for a text that is no number.
bool ReadBuddy(UpDownState* s, int* out) {
  std::u16string t = WindowText(s->buddy);
  long v = 0;
  bool digits = false, negative = false;
  for (size_t i = 0; i < t.size(); ++i) {
    char16_t c = t[i];
    // Commas are skipped because ShowInBuddy writes them, so a grouped number such as 1,234 reads
    // back as 1234.
    if (c == u',' || c == u' ') continue;
    // A minus counts only before the first digit. After one it falls through to the check below
    // and the text is refused, as 5-3 is.
    if (c == u'-' && !digits) {
      negative = true;
      continue;
    }
    if (c < u'0' || c > u'9') return false;
    v = v * 10 + (c - u'0');
    if (v > 0x7FFFFFFF) return false;
    digits = true;
  }
  if (!digits) return false;
  *out = static_cast<int>(negative ? -v : v);
  return true;
}

// One click or one programmed move: take up the typed number, ask the parent, move, show the
// result in the buddy, then send the scroll messages.
void Step(HWND h, UpDownState* s, int delta) {
  // A buddy whose number was typed gives the position the step starts from.
  int typed;
  if (s->buddy && (Style(h) & UDS_SETBUDDYINT) && ReadBuddy(s, &typed) && typed >= Lo(*s) && typed <= Hi(*s)) {
    s->pos = typed;
  }
  NMUPDOWN n{};
  n.iPos = s->pos;
  n.iDelta = delta;
  // A nonzero answer cancels the step. The parent may also change n.iDelta in its handler, so the
  // sum below uses n.iDelta and not delta.
  if (NotifyParentNm(h, &n.hdr, UDN_DELTAPOS)) return;
  long next = static_cast<long>(s->pos) + n.iDelta;
  // With UDS_WRAP, passing one end lands exactly on the other, whatever the size of the step: in 0
  // to 100, 98 plus 5 gives 0, not 3.
  if (next > Hi(*s)) next = (Style(h) & UDS_WRAP) ? Lo(*s) : Hi(*s);
  if (next < Lo(*s)) next = (Style(h) & UDS_WRAP) ? Hi(*s) : Lo(*s);
  s->pos = static_cast<int>(next);
  // The buddy is updated before the scroll messages, so a parent that reads the buddy's text in
  // its handler finds the new number.
  ShowInBuddy(h, s);
  UINT msg = (Style(h) & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL;
  HWND parent = GetAncestor(h, GA_PARENT);
  SendMessageW(parent, msg, MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(s->pos)), reinterpret_cast<LPARAM>(h));
  SendMessageW(parent, msg, MAKEWPARAM(SB_ENDSCROLL, static_cast<WORD>(s->pos)), reinterpret_cast<LPARAM>(h));
}

void DrawUpDown(HWND h, HDC hdc) {
  RECT r;
  GetClientRect(h, &r);
  bool horz = (Style(h) & UDS_HORZ) != 0;
  RECT a = horz ? RECT{0, 0, r.right / 2, r.bottom} : RECT{0, 0, r.right, r.bottom / 2};
  RECT b = horz ? RECT{r.right / 2, 0, r.right, r.bottom} : RECT{0, r.bottom / 2, r.right, r.bottom};
  DrawRaisedFace(hdc, a, false, false);
  DrawRaisedFace(hdc, b, false, false);
  bool enabled = IsWindowEnabled(h) != 0;
  DrawArrow(hdc, a, horz ? 2 : 0, enabled);
  DrawArrow(hdc, b, horz ? 3 : 1, enabled);
}

// Stores the buddy and, with an alignment style, splits the buddy's own rectangle between the two
// windows. A buddy 100 pixels wide and an up-down of 16 become 84 and 16 side by side.
void Attach(HWND h, UpDownState* s, HWND buddy) {
  s->buddy = buddy;
  if (!buddy) return;
  DWORD style = Style(h);
  if (style & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT)) {
    RECT br, mr;
    GetWindowRect(buddy, &br);
    GetWindowRect(h, &mr);
    POINT p{br.left, br.top};
    // GetWindowRect gives screen coordinates, while SetWindowPos expects a child's position
    // relative to its parent.
    ScreenToClient(GetAncestor(h, GA_PARENT), &p);
    // An up-down created with no width still gets 16 pixels.
    int w = std::max<LONG>(mr.right - mr.left, 16);
    int bw = br.right - br.left;
    if (style & UDS_ALIGNRIGHT) {
      SetWindowPos(buddy, nullptr, p.x, p.y, bw - w, br.bottom - br.top, SWP_NOZORDER);
      SetWindowPos(h, nullptr, p.x + bw - w, p.y, w, br.bottom - br.top, SWP_NOZORDER);
    } else {
      SetWindowPos(buddy, nullptr, p.x + w, p.y, bw - w, br.bottom - br.top, SWP_NOZORDER);
      SetWindowPos(h, nullptr, p.x, p.y, w, br.bottom - br.top, SWP_NOZORDER);
    }
  }
}

LRESULT UpDownProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  UpDownState* s = ControlState<UpDownState>(h);
  if (!s) return 0;
  switch (m) {
    case WM_CREATE:
      // The automatic buddy is the previous window in z-order, so it has to exist before the
      // up-down is created.
      if (Style(h) & UDS_AUTOBUDDY) Attach(h, s, GetWindow(h, GW_HWNDPREV));
      return 0;
    case UDM_SETRANGE:
      // The upper limit is in the low word and the lower limit in the high word, both signed.
      // UDM_GETRANGE packs them the same way.
      s->upper = static_cast<short>(LOWORD(l));
      s->lower = static_cast<short>(HIWORD(l));
      return 0;
    case UDM_GETRANGE: return MAKELRESULT(static_cast<WORD>(s->upper), static_cast<WORD>(s->lower));
    case UDM_SETRANGE32:
      s->lower = static_cast<int>(w);
      s->upper = static_cast<int>(l);
      return 0;
    case UDM_GETRANGE32:
      if (w) *reinterpret_cast<int*>(w) = s->lower;
      if (l) *reinterpret_cast<int*>(l) = s->upper;
      return 0;
    case UDM_SETPOS: case UDM_SETPOS32: {
      int old = s->pos;
      int v = m == UDM_SETPOS ? static_cast<short>(LOWORD(l)) : static_cast<int>(l);
      s->pos = std::min(std::max(v, Lo(*s)), Hi(*s));
      ShowInBuddy(h, s);
      return old;
    }
    case UDM_GETPOS: case UDM_GETPOS32: {
      bool bad = false;
      if (s->buddy && (Style(h) & UDS_SETBUDDYINT)) {
        int v;
        // A typed number within the range becomes the position. Other text, or a number outside
        // the range, leaves pos as it was and is reported as an error.
        if (ReadBuddy(s, &v) && v >= Lo(*s) && v <= Hi(*s)) s->pos = v;
        else bad = true;
      }
      if (m == UDM_GETPOS32) {
        if (l) *reinterpret_cast<BOOL*>(l) = bad ? TRUE : FALSE;
        return s->pos;
      }
      // The 16-bit form carries the error in the high word. UDM_GETPOS32 reports it through the
      // BOOL that lParam points to, if there is one.
      return MAKELRESULT(static_cast<WORD>(s->pos), bad ? 1 : 0);
    }
    case UDM_SETBUDDY: {
      HWND old = s->buddy;
      Attach(h, s, reinterpret_cast<HWND>(w));
      return reinterpret_cast<LRESULT>(old);
    }
    case UDM_GETBUDDY: return reinterpret_cast<LRESULT>(s->buddy);
    case UDM_SETBASE: {
      if (w != 10 && w != 16) return 0;
      int old = s->base;
      s->base = static_cast<int>(w);
      ShowInBuddy(h, s);
      return old;
    }
    case UDM_GETBASE: return s->base;
    case UDM_SETACCEL: {
      const UDACCEL* a = reinterpret_cast<const UDACCEL*>(l);
      if (!a || w == 0) return FALSE;
      s->accel.assign(a, a + w);
      return TRUE;
    }
    case UDM_GETACCEL: {
      UDACCEL* a = reinterpret_cast<UDACCEL*>(l);
      size_t n = std::min<size_t>(w, s->accel.size());
      for (size_t i = 0; a && i < n; ++i) a[i] = s->accel[i];
      // The result is the number of entries stored, even if fewer were copied, so a call with a
      // null pointer can ask for the size.
      return static_cast<LRESULT>(s->accel.size());
    }
    case WM_LBUTTONDOWN: {
      RECT r;
      GetClientRect(h, &r);
      bool first = (Style(h) & UDS_HORZ) ? GET_X_LPARAM(l) < r.right / 2 : GET_Y_LPARAM(l) < r.bottom / 2;
      // The up arrow goes towards the upper end of the range.
      int inc = static_cast<int>(s->accel.empty() ? 1 : s->accel[0].nInc);
      // With the default range of 100 down to 0 and an increment of 1 this is -1, so the up arrow
      // moves from 50 to 49.
      int towardsUpper = s->upper >= s->lower ? inc : -inc;
      // In a horizontal control the right half counts as up, in a vertical one the top half.
      bool up = (Style(h) & UDS_HORZ) ? !first : first;
      Step(h, s, up ? towardsUpper : -towardsUpper);
      return 0;
    }
    case WM_PAINT: PaintWith(h, DrawUpDown); return 0;
    case WM_ERASEBKGND: return 1;
    default: return DefWindowProcW(h, m, w, l);
  }
}

// ---- progress bar ----

struct ProgressState {
  int lo = 0, hi = 100, pos = 0, step = 10;
  COLORREF bar = CLR_DEFAULT;
};

void DrawProgress(HWND h, HDC hdc) {
  ProgressState* s = ControlState<ProgressState>(h);
  RECT r;
  GetClientRect(h, &r);
  RECT in = r;
  DrawSunkenField(hdc, &in);
  FillSolid(hdc, in, GetSysColor(COLOR_BTNFACE));
  int span = std::max(1, s->hi - s->lo);
  RECT done = in;
  if (Style(h) & PBS_VERTICAL) {
    done.top = in.bottom - (in.bottom - in.top) * (s->pos - s->lo) / span;
  } else {
    // The filled part is in proportion to the range: pos 25 of 0 to 100 in a field 200 pixels wide
    // fills 50. DrawArea limits come from the clamping in ProgressProc, which keeps pos between
    // the two ends.
    done.right = in.left + (in.right - in.left) * (s->pos - s->lo) / span;
  }
  FillSolid(hdc, done, s->bar == CLR_DEFAULT ? GetSysColor(COLOR_HIGHLIGHT) : s->bar);
}

LRESULT ProgressProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  ProgressState* s = ControlState<ProgressState>(h);
  if (!s) return 0;
  // Clamps, repaints and returns the previous position, which is the result the PBM_ position
  // messages owe their sender. The range messages call it with the current position just to bring
  // it inside the new limits.
  auto set = [&](int v) {
    int old = s->pos;
    s->pos = std::min(std::max(v, s->lo), s->hi);
    InvalidateRect(h, nullptr, TRUE);
    return old;
  };
  switch (m) {
    case PBM_SETRANGE: {
      LRESULT old = MAKELRESULT(s->lo, s->hi);
      // These halves are unsigned, unlike the trackbar's, so limits reach 65535 but cannot be
      // negative. PBM_SETRANGE32 takes negative ones.
      s->lo = LOWORD(l);
      s->hi = HIWORD(l);
      set(s->pos);
      return old;
    }
    case PBM_SETRANGE32: {
      LRESULT old = MAKELRESULT(s->lo, s->hi);
      s->lo = static_cast<int>(w);
      s->hi = static_cast<int>(l);
      set(s->pos);
      return old;
    }
    case PBM_GETRANGE: return w ? s->lo : s->hi;
    case PBM_SETPOS: return set(static_cast<int>(w));
    case PBM_GETPOS: return s->pos;
    case PBM_DELTAPOS: return set(s->pos + static_cast<int>(w));
    case PBM_SETSTEP: {
      int old = s->step;
      s->step = static_cast<int>(w);
      return old;
    }
    case PBM_STEPIT: {
      int next = s->pos + s->step;
      // Only a step beyond the end starts over, keeping the surplus: from 95 with a step of 10 in
      // 0 to 100 the bar goes to 5, while from 90 it stops at 100.
      if (next > s->hi) next = s->lo + (next - s->hi);
      return set(next);
    }
    case PBM_SETBARCOLOR: {
      COLORREF old = s->bar;
      s->bar = static_cast<COLORREF>(l);
      InvalidateRect(h, nullptr, TRUE);
      return static_cast<LRESULT>(old);
    }
    case WM_PAINT: PaintWith(h, DrawProgress); return 0;
    case WM_ERASEBKGND: return 1;
    default: return DefWindowProcW(h, m, w, l);
  }
}

}  // namespace

void RegisterTrackbarClass() { RegisterSystemClass(TRACKBAR_CLASSW, TrackProc, 0, CS_PARENTDC, -1); }
void RegisterUpDownClass() { RegisterSystemClass(UPDOWN_CLASSW, UpDownProc, 0, CS_PARENTDC, -1); }
void RegisterProgressClass() { RegisterSystemClass(PROGRESS_CLASSW, ProgressProc, 0, CS_PARENTDC, -1); }

// A person dragging a trackbar's thumb, or clicking an up-down's arrows, to `position`.
bool ScrollCommon(HWND c, int position, std::string* effect) {
  std::string id = std::to_string(GetDlgCtrlID(c));
  if (IsClass(c, TRACKBAR_CLASSW)) {
    TrackState* s = ControlState<TrackState>(c);
    if (GetFocus() != c) SetFocus(c);
    s->pos = Clamp(*s, position);
    InvalidateRect(c, nullptr, TRUE);
    // The sequence a parent sees in a drag: tracking, final position, end. The position is already
    // stored and clamped by then.
    Scrolled(c, TB_THUMBTRACK, s->pos);
    Scrolled(c, TB_THUMBPOSITION, s->pos);
    Scrolled(c, TB_ENDTRACK, s->pos);
    *effect = "trackbar " + id + " now " + std::to_string(s->pos);
    return true;
  }
  if (IsClass(c, UPDOWN_CLASSW)) {
    UpDownState* s = ControlState<UpDownState>(c);
    SendMessageW(c, UDM_GETPOS32, 0, 0);  // takes up what was typed into the buddy
    // The distance is taken after the typed number was read. With pos 5, a buddy showing 20 and a
    // target of 25 it is 5. Taken earlier it would be 20, and Step, which starts from the typed
    // 20, would end at 40.
    Step(c, s, position - s->pos);
    *effect = "up-down " + id + " now " + std::to_string(s->pos);
    return true;
  }
  *effect = "control " + id + " does not scroll";
  return false;
}

}  // namespace uiwin
}  // namespace plat
