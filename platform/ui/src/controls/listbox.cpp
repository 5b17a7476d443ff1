// List boxes: sorted or in order, one or many selected, owner-drawn
// entries, the LB_ messages and LBN_ notifications.
#include <algorithm>

#include "controls/items.h"
#include "controls/list_common.h"
#include "core/internal.h"
#include "paint/draw.h"
#include "win/wingdi.h"

namespace plat {
namespace uiwin {

namespace {

// Runs the list box: a window procedure over an ItemList, with placing and drawing left to the
// shared entry functions. The list's current entry is the selection in a single-selection list and
// the caret in a multiple one. Clicks and keys in a single-selection list send LB_SETCURSEL to the
// control itself and then call SelChange, so a selection set by the program alone raises no
// notification. Sideways scrolling changes left, which UpdateHorizontal then brings into range and
// shows on the scroll bar. Owner-drawn entries are reported to the parent when they are deleted,
// cleared or destroyed.
struct ListBoxState {
  ItemList list;
  bool focused = false;
  int anchor = -1;
  std::vector<int> tabs;
  int extent = 0;  // LB_SETHORIZONTALEXTENT: how wide the entries reach
  int left = 0;    // pixels scrolled to the right
};

DWORD Style(HWND h) { return static_cast<DWORD>(GetWindowLongW(h, GWL_STYLE)); }
// Both styles count as multiple selection and are handled alike from here on.
bool Multi(DWORD s) { return (s & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0; }
bool OwnerDraw(DWORD s) { return (s & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0; }

void Draw(HWND h, HDC hdc) {
  ListBoxState* s = ControlState<ListBoxState>(h);
  RECT r;
  GetClientRect(h, &r);
  DWORD style = Style(h);
  HBRUSH bg = ControlColors(h, hdc, WM_CTLCOLORLISTBOX);
  FillRect(hdc, &r, bg);
  if (style & WS_BORDER) DrawSunkenField(hdc, &r);
  HFONT old = UseFont(h, hdc);
  SetBkMode(hdc, TRANSPARENT);
  // Scrolled to the right, the entries start left of the window.
  RECT entries = r;
  entries.left -= s->left;
  // With an extent of 300, a window 100 wide and left at 50, the entries span -50 to 250, so
  // highlights cover the full extent.
  if (s->left > 0) entries.right = std::max(entries.right, entries.left + s->extent);
  // A null tab list draws the text in one piece. With the style set but no stops given, the
  // default stops apply.
  DrawListEntries(h, hdc, entries, s->list, ODT_LISTBOX, Multi(style), s->focused, OwnerDraw(style),
                  IsWindowEnabled(h) != 0, (style & LBS_USETABSTOPS) != 0 ? &s->tabs : nullptr);
  SelectObject(hdc, old);
}

// The horizontal scroll range: the extent against the window's width; a
// list as wide as its entries (or without a horizontal bar) does not
// scroll.
void UpdateHorizontal(HWND h, ListBoxState* s) {
  RECT r;
  GetClientRect(h, &r);
  const int width = r.right - r.left;
  const bool scrolls = (Style(h) & WS_HSCROLL) != 0 && s->extent > width;
  const int most = scrolls ? s->extent - width : 0;
  // Callers may leave left negative or too large; this is where it is put right. It returns to 0
  // when the list no longer scrolls.
  s->left = std::min(std::max(s->left, 0), most);
  // The range ends at extent - 1 because the page is part of it: an extent of 300 and a width of
  // 100 give 0 to 299 with page 100, so the furthest position is 200, the same as most.
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, scrolls ? s->extent - 1 : 0,
                  static_cast<UINT>(scrolls ? width : 0), s->left, 0};
  SetScrollInfo(h, SB_HORZ, &info, TRUE);
  InvalidateRect(h, nullptr, TRUE);
}

void SelChange(HWND h) {
  // Without LBS_NOTIFY the parent hears nothing of selection changes.
  if (Style(h) & LBS_NOTIFY) NotifyParent(h, LBN_SELCHANGE);
}

LRESULT Proc(HWND h, UINT m, WPARAM w, LPARAM l) {
  ListBoxState* s = ControlState<ListBoxState>(h);
  if (!s) return 0;
  DWORD style = Style(h);
  ItemList& L = s->list;
  switch (m) {
    case WM_CREATE:
      L.sorted = (style & LBS_SORT) != 0;
      // Decided once at creation; changing the style later does not alter how entries are kept. An
      // owner-drawn list without LBS_HASSTRINGS holds only item data.
      L.hasStrings = !OwnerDraw(style) || (style & LBS_HASSTRINGS);
      // A fixed height is asked for once, here; with variable heights InsertEntry asks for every
      // entry.
      if (style & LBS_OWNERDRAWFIXED) L.itemHeight = MeasureEntry(h, ODT_LISTBOX, 0, 0, L.itemHeight);
      return 0;
    case LB_ADDSTRING: case LB_INSERTSTRING: {
      const int at = InsertEntry(h, L, m == LB_ADDSTRING, w, l, (style & LBS_OWNERDRAWVARIABLE) != 0, ODT_LISTBOX);
      return at < 0 ? LB_ERR : at;
    }
    case LB_DELETESTRING: {
      if (!L.Valid(w)) return LB_ERR;
      // Saved before the erase, as the parent is told only after the entry has left the list.
      ULONG_PTR data = L.items[w].data;
      L.items.erase(L.items.begin() + static_cast<long>(w));
      // Deleting the current entry leaves none current; deleting one before it moves the index
      // down, so current 5 becomes 4 when entry 2 goes.
      if (L.current == static_cast<int>(w)) L.current = -1;
      else if (L.current > static_cast<int>(w)) --L.current;
      if (OwnerDraw(style)) DeleteEntry(h, ODT_LISTBOX, static_cast<UINT>(w), data);
      InvalidateRect(h, nullptr, TRUE);
      return L.Count();
    }
    case LB_RESETCONTENT: {
      if (OwnerDraw(style)) {
        // Goes from the last entry to the first; testing before the decrement ends the unsigned
        // count at 0. The entries are still in the list while the parent is told.
        for (size_t i = L.items.size(); i-- > 0;) DeleteEntry(h, ODT_LISTBOX, static_cast<UINT>(i), L.items[i].data);
      }
      L.items.clear();
      L.current = -1;
      L.top = 0;
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    }
    case LB_GETCOUNT:
      return L.Count();
    case LB_SETCURSEL: {
      if (Multi(style)) return LB_ERR;
      int i = static_cast<int>(w);
      // An index outside the list also clears the selection before the error is returned.
      if (i != -1 && !L.Valid(w)) {
        L.current = -1;
        InvalidateRect(h, nullptr, TRUE);
        return LB_ERR;
      }
      L.current = i;
      for (size_t k = 0; k < L.items.size(); ++k) L.items[k].selected = static_cast<int>(k) == i;
      InvalidateRect(h, nullptr, TRUE);
      // Clearing with -1 returns LB_ERR although it succeeded, as in Windows.
      return i == -1 ? LB_ERR : i;
    }
    case LB_GETCURSEL:
      if (Multi(style)) return L.current;
      return L.current;
    case LB_SETSEL: {
      if (!Multi(style)) return LB_ERR;
      int i = static_cast<int>(l);
      // The entry is in lParam and the new state in wParam; -1 sets every entry and leaves the
      // caret where it was.
      if (i == -1) {
        for (auto& it : L.items) it.selected = w != 0;
      } else if (L.Valid(static_cast<WPARAM>(i))) {
        L.items[static_cast<size_t>(i)].selected = w != 0;
        L.current = i;
      } else {
        return LB_ERR;
      }
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    }
    case LB_GETSEL:
      if (!L.Valid(w)) return LB_ERR;
      return Multi(style) ? (L.items[w].selected ? 1 : 0) : (L.current == static_cast<int>(w) ? 1 : 0);
    case LB_GETSELCOUNT: {
      if (!Multi(style)) return LB_ERR;
      return std::count_if(L.items.begin(), L.items.end(), [](const ListItem& i) { return i.selected; });
    }
    case LB_GETSELITEMS: {
      if (!Multi(style)) return LB_ERR;
      int* out = reinterpret_cast<int*>(l);
      int n = 0;
      // wParam is the number of ints the buffer holds; filling stops there, with indexes in rising
      // order.
      for (size_t i = 0; i < L.items.size() && n < static_cast<int>(w); ++i) {
        if (L.items[i].selected) out[n++] = static_cast<int>(i);
      }
      return n;
    }
    case LB_SELITEMRANGE: case LB_SELITEMRANGEEX: {
      if (!Multi(style)) return LB_ERR;
      int a = m == LB_SELITEMRANGE ? LOWORD(l) : static_cast<int>(w);
      int b = m == LB_SELITEMRANGE ? HIWORD(l) : static_cast<int>(l);
      // LB_SELITEMRANGEEX tells on from off by the order of its ends, so this has to be read
      // before the swap: 5 and 2 deselect entries 2 to 5.
      bool on = m == LB_SELITEMRANGE ? w != 0 : a <= b;
      if (a > b) std::swap(a, b);
      for (int i = std::max(a, 0); i <= b && i < L.Count(); ++i) L.items[static_cast<size_t>(i)].selected = on;
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    }
    case LB_GETTEXT:
      return CopyItemText(L, w, l);
    case LB_GETTEXTLEN:
      return ItemTextLength(L, w);
    case LB_GETITEMDATA:
      return L.Valid(w) ? static_cast<LRESULT>(L.items[w].data) : LB_ERR;
    case LB_SETITEMDATA:
      if (!L.Valid(w)) return LB_ERR;
      L.items[w].data = static_cast<ULONG_PTR>(l);
      return TRUE;
    case LB_FINDSTRING: case LB_FINDSTRINGEXACT: case LB_SELECTSTRING: {
      LPCWSTR t = reinterpret_cast<LPCWSTR>(l);
      if (!t) return LB_ERR;
      int i = L.Find(static_cast<int>(w), t, m == LB_FINDSTRINGEXACT);
      if (i < 0) return LB_ERR;
      if (m == LB_SELECTSTRING) {
        if (Multi(style)) return LB_ERR;
        // Selects by message, like a program would, so no LBN_SELCHANGE follows.
        SendMessageW(h, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
      }
      return i;
    }
    case LB_GETTOPINDEX:
      return L.top;
    case LB_SETTOPINDEX: {
      if (!L.Valid(w) && !(w == 0 && L.items.empty())) return LB_ERR;
      // The list scrolls no further than its last page: with every entry
      // in view it stays at the first.
      RECT client{};
      GetClientRect(h, &client);
      const int inset = (style & WS_BORDER) ? 2 : 0;
      int room = (client.bottom - client.top) - 2 * inset;
      int last = L.Count();
      // Counts back from the end how many entries fill one window. With 20 entries 16 high and 100
      // pixels of room, 6 fit and last ends at 14, the furthest top index.
      while (last > 0) {
        const UINT ih = L.items[static_cast<size_t>(last - 1)].height;
        const int height = static_cast<int>(ih ? ih : L.itemHeight);
        if (height > room) break;
        room -= height;
        --last;
      }
      // If even the last entry is taller than the window, nothing fits and the last entry itself
      // becomes the limit; an empty list gives 0.
      const int maximum = last < L.Count() ? last : (L.Count() > 0 ? L.Count() - 1 : 0);
      const int wanted = static_cast<int>(w);
      L.top = wanted < maximum ? wanted : maximum;
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    }
    case LB_SETITEMHEIGHT:
      if (style & LBS_OWNERDRAWVARIABLE) {
        if (!L.Valid(w)) return LB_ERR;
        // A height of 0 makes the entry use the common height again, whereas in the other lists 0
        // changes nothing.
        L.items[w].height = LOWORD(l);
      } else {
        L.itemHeight = LOWORD(l) ? LOWORD(l) : L.itemHeight;
      }
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    case LB_GETITEMHEIGHT:
      if ((style & LBS_OWNERDRAWVARIABLE) && L.Valid(w)) return L.items[w].height;
      return L.itemHeight;
    case LB_GETITEMRECT: {
      RECT* out = reinterpret_cast<RECT*>(l);
      if (!out || !L.Valid(w)) return LB_ERR;
      *out = EntryRect(h, L, static_cast<int>(w));
      return 0;
    }
    case LB_ITEMFROMPOINT: {
      int i = EntryAt(h, L, GET_Y_LPARAM(l));
      return i < 0 ? MAKELRESULT(L.Count(), 1) : MAKELRESULT(i, 0);
    }
    case LB_SETTABSTOPS:
      // The stops are copied, so the caller's array need not outlive the call. A count of 0
      // removes them.
      s->tabs.assign(reinterpret_cast<int*>(l), reinterpret_cast<int*>(l) + w);
      return TRUE;
    case LB_SETCARETINDEX:
      if (!L.Valid(w)) return LB_ERR;
      L.current = static_cast<int>(w);
      return 0;
    case LB_GETCARETINDEX:
      return L.current;
    case LB_SETANCHORINDEX:
      s->anchor = static_cast<int>(w);
      return 0;
    case LB_GETANCHORINDEX:
      return s->anchor;
    case LB_SETHORIZONTALEXTENT:
      // The cap keeps scroll positions within the signed 16 bits in which WM_HSCROLL carries the
      // thumb position.
      s->extent = static_cast<int>(std::min<WPARAM>(w, 0x7FFF));
      UpdateHorizontal(h, s);
      return 0;
    case LB_GETHORIZONTALEXTENT:
      return s->extent;
    case WM_HSCROLL: {
      RECT r;
      GetClientRect(h, &r);
      const int page = std::max<int>(1, r.right - r.left);
      const int line = 8;
      switch (LOWORD(w)) {
        case SB_LINELEFT: s->left -= line; break;
        case SB_LINERIGHT: s->left += line; break;
        case SB_PAGELEFT: s->left -= page; break;
        case SB_PAGERIGHT: s->left += page; break;
        case SB_THUMBPOSITION: case SB_THUMBTRACK: s->left = static_cast<int16_t>(HIWORD(w)); break;
        case SB_LEFT: s->left = 0; break;
        // Goes past the furthest position on purpose; UpdateHorizontal cuts it back.
        case SB_RIGHT: s->left = s->extent; break;
        default: return 0;
      }
      UpdateHorizontal(h, s);
      return 0;
    }
    case WM_SIZE:
      // A wider window may leave less to scroll, so range and position are worked out again.
      UpdateHorizontal(h, s);
      return DefWindowProcW(h, m, w, l);
    case LB_SETCOLUMNWIDTH:
      return 0;
    case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK: {
      if (GetFocus() != h) SetFocus(h);
      int i = EntryAt(h, L, GET_Y_LPARAM(l));
      if (i < 0) return 0;
      // The first click of the pair has already made the selection, so only the notification is
      // left to send.
      if (m == WM_LBUTTONDBLCLK) {
        if (style & LBS_NOTIFY) NotifyParent(h, LBN_DBLCLK);
        return 0;
      }
      if (Multi(style)) {
        L.items[static_cast<size_t>(i)].selected = !L.items[static_cast<size_t>(i)].selected;
        L.current = i;
      } else {
        // A click on the entry already selected changes nothing and stays silent.
        if (L.current == i) return 0;
        SendMessageW(h, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
      }
      InvalidateRect(h, nullptr, TRUE);
      SelChange(h);
      return 0;
    }
    case WM_KEYDOWN: {
      if (style & LBS_WANTKEYBOARDINPUT) {
        // The caret is sent as at least 0, since -1 would arrive as 65535 in the high word.
        LRESULT r = SendMessageW(GetAncestor(h, GA_PARENT), WM_VKEYTOITEM, MAKEWPARAM(w, std::max(L.current, 0)),
                                 reinterpret_cast<LPARAM>(h));
        // The parent answers -2 when it has dealt with the key and an index to select that entry;
        // -1 falls through to the usual handling below.
        if (r == -2) return 0;
        if (r >= 0) {
          SendMessageW(h, LB_SETCURSEL, static_cast<WPARAM>(r), 0);
          SelChange(h);
          return 0;
        }
      }
      int next = L.current;
      switch (w) {
        case VK_UP: next = std::max(0, L.current - 1); break;
        // With nothing current, -1 + 1 selects the first entry. In an empty list this gives -1,
        // which the check after the switch drops.
        case VK_DOWN: next = std::min(L.Count() - 1, L.current + 1); break;
        case VK_HOME: next = 0; break;
        case VK_END: next = L.Count() - 1; break;
        case VK_SPACE:
          if (Multi(style) && L.Valid(static_cast<WPARAM>(L.current))) {
            L.items[static_cast<size_t>(L.current)].selected = !L.items[static_cast<size_t>(L.current)].selected;
            InvalidateRect(h, nullptr, TRUE);
            SelChange(h);
          }
          return 0;
        default: return 0;
      }
      if (next < 0 || next == L.current) return 0;
      if (Multi(style)) {
        // In a multiple-selection list the arrows move only the caret; Space toggles the entry
        // under it.
        L.current = next;
      } else {
        SendMessageW(h, LB_SETCURSEL, static_cast<WPARAM>(next), 0);
      }
      InvalidateRect(h, nullptr, TRUE);
      SelChange(h);
      return 0;
    }
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
      s->focused = true;
      InvalidateRect(h, nullptr, FALSE);
      if (style & LBS_NOTIFY) NotifyParent(h, LBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      s->focused = false;
      InvalidateRect(h, nullptr, FALSE);
      if (style & LBS_NOTIFY) NotifyParent(h, LBN_KILLFOCUS);
      return 0;
    case WM_ENABLE:
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    case WM_PAINT:
      PaintWith(h, Draw);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_DESTROY:
      if (OwnerDraw(style)) {
        // Gives the parent a last chance to release the data of each owner-drawn entry.
        for (size_t i = L.items.size(); i-- > 0;) DeleteEntry(h, ODT_LISTBOX, static_cast<UINT>(i), L.items[i].data);
        L.items.clear();
      }
      return 0;
    default:
      return DefWindowProcW(h, m, w, l);
  }
}

}  // namespace

// CS_DBLCLKS is what makes WM_LBUTTONDBLCLK arrive; without it LBN_DBLCLK would never be sent.
void RegisterListBoxClass() { RegisterSystemClass(u"ListBox", Proc, 0, CS_DBLCLKS | CS_PARENTDC, -1); }

}  // namespace uiwin
}  // namespace plat
