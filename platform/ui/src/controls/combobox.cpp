// Combo boxes: a list with a selection field that is an edit control
// (CBS_SIMPLE, CBS_DROPDOWN; the edit is child 1001) or a plain field
// (CBS_DROPDOWNLIST). The list is not shown as a window: a dropped-down
// state is kept, and the entries are drawn below the field while it lasts.
#include <algorithm>

#include "controls/items.h"
#include "controls/list_common.h"
#include "core/internal.h"
#include "paint/draw.h"
#include "win/wingdi.h"

namespace plat {
namespace uiwin {

namespace {

constexpr int kEditId = 1001;

// State of one combo box. The list holds the entries and the current selection, -1 for none. A
// null edit marks the kind with a plain field, and most of the code tests that pointer and not the
// style. Closing and opening change dropped through SetDropped, so that the parent is told.
struct ComboState {
  ItemList list;
  HWND edit = nullptr;
  bool dropped = false;
  bool focused = false;
  UINT fieldHeight = 18;
  int minVisible = 30;
  int droppedWidth = 0;
  bool extendedUi = false;
};

DWORD Style(HWND h) { return static_cast<DWORD>(GetWindowLongW(h, GWL_STYLE)); }
// The kinds are the values 1, 2 and 3 in the low two bits, so CBS_DROPDOWNLIST contains the bits
// of both others; compare the result and do not test single bits.
DWORD Kind(DWORD s) { return s & 3; }
bool OwnerDraw(DWORD s) { return (s & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0; }

// Brings the selection field in line with list.current and repaints; call it after changing the
// selection. Without a valid selection, or when the entries have no strings, the edit is emptied.
void ShowSelection(HWND h, ComboState* s) {
  if (s->edit) {
    std::u16string t = s->list.Valid(static_cast<WPARAM>(s->list.current)) && s->list.hasStrings
                           ? s->list.items[static_cast<size_t>(s->list.current)].text
                           : std::u16string();
    // The edit's own notifications are not the user's: keep them from the parent.
    {
      // The text is written straight into the edit's window record under the lock. Sent as
      // WM_SETTEXT it would come back as EN_CHANGE, and EditNotification would pass that on as
      // CBN_EDITCHANGE.
      std::lock_guard<std::recursive_mutex> g(S().lock);
      if (Wnd* e = Find(s->edit, false)) e->text = t;
    }
    SendMessageW(s->edit, EM_SETSEL, 0, -1);
    InvalidateRect(s->edit, nullptr, TRUE);
  }
  InvalidateRect(h, nullptr, TRUE);
}

void Draw(HWND h, HDC hdc) {
  ComboState* s = ControlState<ComboState>(h);
  RECT r;
  GetClientRect(h, &r);
  DWORD style = Style(h);
  bool enabled = IsWindowEnabled(h) != 0;
  // The field is 4 pixels higher than fieldHeight, 22 for the initial 18, but does not reach past
  // the client area. WM_CREATE and CB_GETDROPPEDCONTROLRECT add the same 4.
  RECT field{0, 0, r.right, std::min<LONG>(r.bottom, static_cast<LONG>(s->fieldHeight) + 4)};
  HBRUSH bg = ControlColors(h, hdc, WM_CTLCOLOREDIT);
  FillRect(hdc, &field, GetSysColorBrush(COLOR_BTNFACE));
  RECT inner = field;
  DrawSunkenField(hdc, &inner);
  FillRect(hdc, &inner, enabled ? bg : GetSysColorBrush(COLOR_BTNFACE));
  if (Kind(style) != CBS_SIMPLE) {
    RECT button{inner.right - 16, inner.top, inner.right, inner.bottom};
    DrawRaisedFace(hdc, button, s->dropped, false);
    DrawArrow(hdc, button, 1, enabled);
    // The text area ends where the arrow button starts, so that a long entry does not run over it.
    inner.right = button.left;
  }
  HFONT old = UseFont(h, hdc);
  SetBkMode(hdc, TRANSPARENT);
  // With an edit, the child window paints the text itself.
  if (!s->edit) {
    RECT t = inner;
    InflateRect(&t, -1, -1);
    int cur = s->list.current;
    if (OwnerDraw(style)) {
      // Without a selection the parent gets an item number of -1 as unsigned and item data 0, so
      // its drawing code has to expect an empty field.
      DRAWITEMSTRUCT dis{ODT_COMBOBOX, static_cast<UINT>(GetDlgCtrlID(h)), static_cast<UINT>(cur), ODA_DRAWENTIRE,
                         static_cast<UINT>(ODS_COMBOBOXEDIT | (s->focused ? ODS_SELECTED | ODS_FOCUS : 0) |
                                           (enabled ? 0 : ODS_DISABLED)),
                         h, hdc, t, s->list.Valid(static_cast<WPARAM>(cur)) ? s->list.items[static_cast<size_t>(cur)].data : 0};
      SendMessageW(GetAncestor(h, GA_PARENT), WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
    } else if (s->list.Valid(static_cast<WPARAM>(cur))) {
      if (s->focused) FillSolid(hdc, t, GetSysColor(COLOR_HIGHLIGHT));
      // Disabled wins over focused, and focused over the normal colour.
      SetTextColor(hdc, GetSysColor(!enabled ? COLOR_GRAYTEXT : s->focused ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
      RECT tt = t;
      tt.left += 2;
      const std::u16string& text = s->list.items[static_cast<size_t>(cur)].text;
      DrawTextW(hdc, text.c_str(), static_cast<int>(text.size()), &tt, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
      if (s->focused) DrawFocusRect(hdc, &t);
    }
  }
  if (s->dropped || Kind(style) == CBS_SIMPLE) {
    RECT area{0, field.bottom, r.right, r.bottom};
    // Nothing is left below the field while the window has only the field's height, and then no
    // entries are drawn.
    if (area.bottom > area.top) {
      FillSolid(hdc, area, GetSysColor(COLOR_WINDOW));
      Draw3dRect(hdc, area, 0, 0);
      InflateRect(&area, -1, -1);
      // The entries are drawn from a copy, so that nothing done to the list during drawing reaches
      // the control's state.
      ItemList shown = s->list;
      DrawListEntries(h, hdc, area, shown, ODT_COMBOBOX, false, false, OwnerDraw(style), enabled);
    }
  }
  SelectObject(hdc, old);
}

// Opens or closes the list and tells the parent. Asking for the present state sends nothing, so
// the two notifications stay paired. CBN_DROPDOWN goes out before the flag changes, which lets the
// parent fill the list first; CBN_CLOSEUP follows the change, so CB_GETDROPPEDSTATE already
// answers FALSE there.
void SetDropped(HWND h, ComboState* s, bool dropped) {
  if (s->dropped == dropped) return;
  if (dropped) NotifyParent(h, CBN_DROPDOWN);
  s->dropped = dropped;
  InvalidateRect(h, nullptr, TRUE);
  if (!dropped) NotifyParent(h, CBN_CLOSEUP);
}

// Translates the edit's notifications into the combo box's own, since the edit's parent is the
// combo box and the program's window would not hear them. Codes not listed are dropped.
LRESULT EditNotification(HWND h, ComboState* s, WORD code) {
  (void)s;
  switch (code) {
    case EN_UPDATE: NotifyParent(h, CBN_EDITUPDATE); break;
    case EN_CHANGE: NotifyParent(h, CBN_EDITCHANGE); break;
    case EN_SETFOCUS: NotifyParent(h, CBN_SETFOCUS); break;
    case EN_KILLFOCUS: NotifyParent(h, CBN_KILLFOCUS); break;
    default: break;
  }
  return 0;
}

LRESULT Proc(HWND h, UINT m, WPARAM w, LPARAM l) {
  ComboState* s = ControlState<ComboState>(h);
  if (!s) return 0;
  DWORD style = Style(h);
  // Messages that take an entry number in w check it with Valid before indexing, as callers may
  // send any value.
  ItemList& L = s->list;
  switch (m) {
    case WM_CREATE: {
      L.sorted = (style & CBS_SORT) != 0;
      // Owner-drawn entries without CBS_HASSTRINGS are plain data values; the text messages then
      // answer with an empty string.
      L.hasStrings = !OwnerDraw(style) || (style & CBS_HASSTRINGS);
      if (OwnerDraw(style)) {
        // Entry -1 stands for the selection field, as it does in CB_SETITEMHEIGHT. The heights
        // must be measured before the window is sized and the edit created from them below.
        s->fieldHeight = MeasureEntry(h, ODT_COMBOBOX, -1, 0, s->fieldHeight);
        L.itemHeight = MeasureEntry(h, ODT_COMBOBOX, 0, 0, L.itemHeight);
      }
      // The window is the field's height while the list is closed.
      RECT r;
      // Read before the resize, but still good for the edit further down, because only the width
      // is used and the resize keeps it.
      GetWindowRect(h, &r);
      if (Kind(style) != CBS_SIMPLE) {
        SetWindowPos(h, nullptr, 0, 0, r.right - r.left, static_cast<int>(s->fieldHeight) + 4,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW);
      }
      if (Kind(style) != CBS_DROPDOWNLIST) {
        DWORD es = WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL | ((style & CBS_UPPERCASE) ? ES_UPPERCASE : 0) |
                   ((style & CBS_LOWERCASE) ? ES_LOWERCASE : 0);
        // The edit starts 3 pixels in and is 22 narrower than the control, which leaves room for
        // the arrow: 78 wide in a combo box of 100. The lower limit of 0 prevents a negative width
        // in a very narrow one.
        s->edit = CreateWindowExW(0, u"Edit", u"", es, 3, 3, std::max<LONG>(0, r.right - r.left - 22),
                                  static_cast<int>(s->fieldHeight) - 2, h,
                                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kEditId)),
                                  reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(h, GWLP_HINSTANCE)), nullptr);
      }
      return 0;
    }
    case WM_COMMAND:
      // The second test matters for a combo box without an edit: a command with a null handle
      // would otherwise match the null pointer.
      if (reinterpret_cast<HWND>(l) == s->edit && s->edit) return EditNotification(h, s, HIWORD(w));
      return 0;
    case WM_SETFONT:
      if (s->edit) SendMessageW(s->edit, WM_SETFONT, w, l);
      return DefWindowProcW(h, m, w, l);
    case WM_SETTEXT:
      // With an edit the text goes there and the selection in the list stays as it is. Without
      // one, setting the text means selecting the entry with exactly that text, and fails if there
      // is none.
      if (s->edit) return SendMessageW(s->edit, WM_SETTEXT, w, l);
      {
        LPCWSTR t = reinterpret_cast<LPCWSTR>(l);
        int i = t ? L.Find(-1, t, true) : -1;
        if (i < 0) return CB_ERR;
        L.current = i;
        InvalidateRect(h, nullptr, TRUE);
        return TRUE;
      }
    case WM_GETTEXT: case WM_GETTEXTLENGTH: {
      if (s->edit) return SendMessageW(s->edit, m, w, l);
      std::u16string t = L.Valid(static_cast<WPARAM>(L.current)) && L.hasStrings
                             ? L.items[static_cast<size_t>(L.current)].text
                             : std::u16string();
      if (m == WM_GETTEXTLENGTH) return static_cast<LRESULT>(t.size());
      LPWSTR out = reinterpret_cast<LPWSTR>(l);
      if (!out || !w) return 0;
      // The size in w includes the terminator: with w = 4, "Hello" is copied as "Hel" and 3 is
      // returned. A size of 0 has already been turned away, so w - 1 cannot wrap.
      size_t n = std::min(t.size(), static_cast<size_t>(w - 1));
      t.copy(out, n);
      out[n] = 0;
      return static_cast<LRESULT>(n);
    }
    case CB_ADDSTRING: case CB_INSERTSTRING: {
      const int at = InsertEntry(h, L, m == CB_ADDSTRING, w, l, (style & CBS_OWNERDRAWVARIABLE) != 0, ODT_COMBOBOX);
      return at < 0 ? CB_ERR : at;
    }
    case CB_DELETESTRING: {
      if (!L.Valid(w)) return CB_ERR;
      // Kept aside because the entry is gone by the time the parent is told of its deletion.
      ULONG_PTR data = L.items[w].data;
      L.items.erase(L.items.begin() + static_cast<long>(w));
      // Deleting the selected entry clears the selection. Deleting one before it moves the index
      // down so that it names the same entry: with 5 selected, deleting 2 leaves 4.
      if (L.current == static_cast<int>(w)) {
        L.current = -1;
        ShowSelection(h, s);
      } else if (L.current > static_cast<int>(w)) {
        --L.current;
      }
      if (OwnerDraw(style)) DeleteEntry(h, ODT_COMBOBOX, static_cast<UINT>(w), data);
      InvalidateRect(h, nullptr, TRUE);
      return L.Count();
    }
    case CB_RESETCONTENT:
      if (OwnerDraw(style)) {
        // Runs from the last entry to the first while the list is still filled, since the data of
        // each is needed for its message. Testing before decrementing ends the loop at 0 without
        // wrapping the unsigned counter.
        for (size_t i = L.items.size(); i-- > 0;) DeleteEntry(h, ODT_COMBOBOX, static_cast<UINT>(i), L.items[i].data);
      }
      L.items.clear();
      L.current = -1;
      ShowSelection(h, s);
      return CB_OKAY;
    case CB_GETCOUNT:
      return L.Count();
    case CB_SETCURSEL: {
      int i = static_cast<int>(w);
      // An index out of range clears the selection just as -1 does, and both return CB_ERR. The
      // parent gets no CBN_SELCHANGE, as the change comes from the program.
      if (i != -1 && !L.Valid(w)) i = -1;
      L.current = i;
      ShowSelection(h, s);
      return i == -1 ? CB_ERR : i;
    }
    case CB_GETCURSEL:
      return L.current;
    case CB_GETLBTEXT:
      return CopyItemText(L, w, l);
    case CB_GETLBTEXTLEN:
      return ItemTextLength(L, w);
    case CB_GETITEMDATA:
      return L.Valid(w) ? static_cast<LRESULT>(L.items[w].data) : CB_ERR;
    case CB_SETITEMDATA:
      if (!L.Valid(w)) return CB_ERR;
      L.items[w].data = static_cast<ULONG_PTR>(l);
      return TRUE;
    case CB_FINDSTRING: case CB_FINDSTRINGEXACT: case CB_SELECTSTRING: {
      LPCWSTR t = reinterpret_cast<LPCWSTR>(l);
      if (!t) return CB_ERR;
      int i = L.Find(static_cast<int>(w), t, m == CB_FINDSTRINGEXACT);
      if (i < 0) return CB_ERR;
      // The two find messages only report the entry; this one also selects it.
      if (m == CB_SELECTSTRING) {
        L.current = i;
        ShowSelection(h, s);
      }
      return i;
    }
    case CB_LIMITTEXT:
      if (!s->edit) return FALSE;
      SendMessageW(s->edit, EM_LIMITTEXT, w, 0);
      return TRUE;
    case CB_SETEDITSEL:
      if (!s->edit) return CB_ERR;
      // The start is in the low word and the end in the high word. Going through short keeps the
      // sign: 0xFFFF becomes -1, which as an end means the end of the text.
      SendMessageW(s->edit, EM_SETSEL, static_cast<WPARAM>(static_cast<short>(LOWORD(l))),
                   static_cast<LPARAM>(static_cast<short>(HIWORD(l))));
      return TRUE;
    case CB_GETEDITSEL:
      if (!s->edit) return CB_ERR;
      return SendMessageW(s->edit, EM_GETSEL, w, l);
    case CB_SHOWDROPDOWN:
      // The list of a CBS_SIMPLE combo box is permanently visible, so there is nothing to open or
      // close.
      if (Kind(style) != CBS_SIMPLE) SetDropped(h, s, w != 0);
      return TRUE;
    case CB_GETDROPPEDSTATE:
      return s->dropped ? TRUE : FALSE;
    case CB_GETDROPPEDCONTROLRECT: {
      RECT* r = reinterpret_cast<RECT*>(l);
      if (!r) return CB_ERR;
      GetWindowRect(h, r);
      // Gives the rectangle with the list open, whether or not it is. The list counts at least one
      // entry and at most minVisible: a field of 18 and five entries of 16 make 18 + 4 + 80 + 2 =
      // 104.
      r->bottom = r->top + static_cast<LONG>(s->fieldHeight) + 4 +
                  static_cast<LONG>(L.itemHeight) * std::min(std::max(L.Count(), 1), s->minVisible) + 2;
      return TRUE;
    }
    case CB_SETITEMHEIGHT:
      // The field's height is set under -1, which has to be tested before w is looked up as an
      // entry. A height for a single entry is kept only with CBS_OWNERDRAWVARIABLE; otherwise it
      // applies to all.
      if (static_cast<int>(w) == -1) {
        s->fieldHeight = LOWORD(l);
      } else if ((style & CBS_OWNERDRAWVARIABLE) && L.Valid(w)) {
        L.items[w].height = LOWORD(l);
      } else {
        L.itemHeight = LOWORD(l);
      }
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    case CB_GETITEMHEIGHT:
      if (static_cast<int>(w) == -1) return s->fieldHeight;
      if ((style & CBS_OWNERDRAWVARIABLE) && L.Valid(w)) return L.items[w].height;
      return L.itemHeight;
    case CB_SETMINVISIBLE:
      if (static_cast<int>(w) <= 0) return FALSE;
      s->minVisible = static_cast<int>(w);
      return TRUE;
    case CB_GETMINVISIBLE:
      return s->minVisible;
    case CB_SETEXTENDEDUI:
      s->extendedUi = w != 0;
      return CB_OKAY;
    case CB_GETEXTENDEDUI:
      return s->extendedUi ? TRUE : FALSE;
    case CB_GETTOPINDEX:
      return L.top;
    case CB_SETTOPINDEX:
      if (!L.Valid(w)) return CB_ERR;
      L.top = static_cast<int>(w);
      return 0;
    case CB_SETDROPPEDWIDTH:
      s->droppedWidth = static_cast<int>(w);
      return s->droppedWidth;
    case CB_GETDROPPEDWIDTH:
      return s->droppedWidth;
    case CB_SETLOCALE:
      return 0;
    case WM_LBUTTONDOWN:
      // The edit takes the focus if there is one. A click while it already has it must not move
      // the focus again.
      if (GetFocus() != h && !(s->edit && GetFocus() == s->edit)) SetFocus(s->edit ? s->edit : h);
      if (Kind(style) != CBS_SIMPLE) SetDropped(h, s, !s->dropped);
      return 0;
    case WM_KEYDOWN: {
      int next = L.current;
      if (w == VK_UP) next = std::max(0, L.current - 1);
      else if (w == VK_DOWN) next = std::min(L.Count() - 1, L.current + 1);
      else if (w == VK_HOME) next = 0;
      else if (w == VK_END) next = L.Count() - 1;
      else if (w == VK_F4) {
        SetDropped(h, s, !s->dropped);
        return 0;
      } else {
        return 0;
      }
      // A key that leaves the selection where it is, such as Down on the last entry, sends no
      // notification.
      if (next < 0 || next == L.current) return 0;
      L.current = next;
      ShowSelection(h, s);
      // Sent after the selection has changed, so the parent can read the new one with
      // CB_GETCURSEL. While the list is open the choice is not final yet, and CBN_SELENDOK is held
      // back.
      NotifyParent(h, CBN_SELCHANGE);
      if (!s->dropped) NotifyParent(h, CBN_SELENDOK);
      return 0;
    }
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
      // The focus passes straight on to the edit, whose EN_SETFOCUS becomes the parent's
      // CBN_SETFOCUS; sending it here too would report it twice.
      if (s->edit) {
        SetFocus(s->edit);
        return 0;
      }
      s->focused = true;
      InvalidateRect(h, nullptr, FALSE);
      NotifyParent(h, CBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      // With an edit this is just the focus moving on to the child. The real loss arrives as
      // EN_KILLFOCUS.
      if (s->edit) return 0;
      s->focused = false;
      if (s->dropped) {
        // Leaving with the list open abandons the choice: the parent hears CBN_SELENDCANCEL, then
        // CBN_CLOSEUP, then CBN_KILLFOCUS.
        NotifyParent(h, CBN_SELENDCANCEL);
        SetDropped(h, s, false);
      }
      InvalidateRect(h, nullptr, FALSE);
      NotifyParent(h, CBN_KILLFOCUS);
      return 0;
    case WM_ENABLE:
      if (s->edit) EnableWindow(s->edit, w ? TRUE : FALSE);
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    case WM_PAINT:
      PaintWith(h, Draw);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_DESTROY:
      if (OwnerDraw(style)) {
        // The parent hears of each remaining entry, so it can release what the item data refers
        // to.
        for (size_t i = L.items.size(); i-- > 0;) DeleteEntry(h, ODT_COMBOBOX, static_cast<UINT>(i), L.items[i].data);
        L.items.clear();
      }
      return 0;
    default:
      return DefWindowProcW(h, m, w, l);
  }
}

}  // namespace

void RegisterComboBoxClass() { RegisterSystemClass(u"ComboBox", Proc, 0, CS_DBLCLKS | CS_PARENTDC, -1); }

// A person choosing entry `index` of a combo box from its list.
bool PickComboEntry(HWND combo, int index) {
  ComboState* s = ControlState<ComboState>(combo);
  // The index is checked before anything is sent, so a refused choice leaves focus, list and
  // parent untouched. A failed text search arrives here as a negative index and is refused as
  // well.
  if (!s || !s->list.Valid(static_cast<WPARAM>(index))) return false;
  HWND focusTo = s->edit ? s->edit : combo;
  if (GetFocus() != focusTo) SetFocus(focusTo);
  bool drops = (Style(combo) & 3) != CBS_SIMPLE;
  // The parent hears CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDOK and CBN_CLOSEUP in this order; the
  // first and last are left out for CBS_SIMPLE. If the list is open already, CBN_DROPDOWN is not
  // repeated.
  if (drops) SetDropped(combo, s, true);
  s->list.current = index;
  ShowSelection(combo, s);
  NotifyParent(combo, CBN_SELCHANGE);
  NotifyParent(combo, CBN_SELENDOK);
  if (drops) SetDropped(combo, s, false);
  return true;
}

// Null for a combo box with a plain field as well as for a window without combo state;
// PlayOnControl takes it to mean that no typing is possible.
HWND ComboEdit(HWND combo) {
  ComboState* s = ControlState<ComboState>(combo);
  return s ? s->edit : nullptr;
}

}  // namespace uiwin
}  // namespace plat
