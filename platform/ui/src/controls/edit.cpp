// Edit controls: one line or several, typing with the style's rules
// (numbers only, upper or lower case, read-only, the length limit), the
// selection, one level of undo, and the EN_ notifications.
#include <algorithm>

#include "core/internal.h"
#include "paint/draw.h"
#include "win/wingdi.h"

namespace plat {
namespace uiwin {

namespace {

// Runs the edit control: a window procedure over a small state per window, while the text itself
// stays in the window record. Typing, deleting and EM_REPLACESEL all go through Replace, which
// applies the limit, keeps the previous text for undo, moves the caret and tells the parent.
// WM_SETTEXT and undo store the text directly and set the selection themselves, because StoreText
// leaves the state alone. Selection offsets count UTF-16 units; selEnd is the caret and may lie
// before selStart. Painting reads the same state through Draw.
struct EditState {
  DWORD selStart = 0;
  DWORD selEnd = 0;
  DWORD limit = 30000;
  bool modified = false;
  bool canUndo = false;
  std::u16string undo;
  WCHAR password = 0;
  bool focused = false;
};

DWORD Style(HWND h) { return static_cast<DWORD>(GetWindowLongW(h, GWL_STYLE)); }

// Returns a copy taken under the lock, so callers can work on it after the lock is released; a
// window that is not found gives an empty text.
std::u16string Text(HWND h) {
  std::lock_guard<std::recursive_mutex> g(S().lock);
  Wnd* w = Find(h, false);
  return w ? w->text : std::u16string();
}

// Changes the text only: selection, undo text and notifications are left to the caller, and a
// window that is not found is ignored.
void StoreText(HWND h, const std::u16string& t) {
  std::lock_guard<std::recursive_mutex> g(S().lock);
  if (Wnd* w = Find(h, false)) w->text = t;
}

// The parent hears of a change: EN_UPDATE before it is shown, EN_CHANGE after.
void Changed(HWND h) {
  // Callers store the text and the caret before coming here, so a parent that queries the control
  // from its handler sees the new state.
  InvalidateRect(h, nullptr, TRUE);
  NotifyParent(h, EN_UPDATE);
  NotifyParent(h, EN_CHANGE);
}

// Replaces the selection with `ins`; false (nothing changed) when the limit
// leaves no room for any of it.
bool Replace(HWND h, EditState* s, std::u16string ins, bool undoable) {
  std::u16string t = Text(h);
  DWORD a = std::min(s->selStart, s->selEnd), b = std::max(s->selStart, s->selEnd);
  // Both ends are held within the current text, since replace throws when its start lies past the
  // end.
  a = std::min<DWORD>(a, static_cast<DWORD>(t.size()));
  b = std::min<DWORD>(b, static_cast<DWORD>(t.size()));
  // Room counts the selected characters as already gone: 10 characters with 3 selected and a limit
  // of 12 leave 12 - 7 = 5. The comparison keeps the unsigned subtraction from wrapping when the
  // text is already longer than the limit, which WM_SETTEXT does not check.
  size_t room = s->limit > t.size() - (b - a) ? s->limit - (t.size() - (b - a)) : 0;
  bool truncated = ins.size() > room;
  if (truncated) {
    ins.resize(room);
    NotifyParent(h, EN_MAXTEXT);
    // With something selected the work goes on even if nothing fits, so the selection is still
    // removed. A plain deletion never gets here, as an empty insertion is never larger than the
    // room.
    if (ins.empty() && a == b) return false;
  }
  if (undoable) {
    s->undo = t;
    s->canUndo = true;
  }
  t.replace(a, b - a, ins);
  StoreText(h, t);
  // The caret lands behind the inserted text: "hello" with 1 to 3 selected and "ipp" inserted
  // becomes "hipplo", caret at 4.
  s->selStart = s->selEnd = a + static_cast<DWORD>(ins.size());
  s->modified = true;
  Changed(h);
  return !truncated;
}

void Draw(HWND h, HDC hdc) {
  EditState* s = ControlState<EditState>(h);
  RECT r;
  GetClientRect(h, &r);
  DWORD style = Style(h);
  bool enabled = IsWindowEnabled(h) != 0;
  bool readOnly = (style & ES_READONLY) != 0;
  // A read-only or disabled field asks for the colours of a static control, as Windows does.
  HBRUSH bg = ControlColors(h, hdc, (readOnly || !enabled) ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT);
  FillRect(hdc, &r, bg);
  // A bordered edit in a dialog has the sunken field of the classic look.
  if (style & WS_BORDER) DrawSunkenField(hdc, &r);
  // The same inset as EM_GETRECT reports; change both together.
  InflateRect(&r, -2, -1);
  std::u16string t = Text(h);
  // Only this local copy is masked. It keeps its length, so caret offsets still fit.
  if (s->password) t.assign(t.size(), s->password);
  HFONT old = UseFont(h, hdc);
  SetBkMode(hdc, TRANSPARENT);
  // Comes after ControlColors, so that gray wins over a text colour set there.
  if (!enabled) SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
  UINT fmt = DT_NOPREFIX | ((style & ES_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE | DT_VCENTER);
  // The alignment is a value in the two low style bits, not a flag for each side, hence the mask
  // and comparison.
  if ((style & 3) == ES_CENTER) fmt |= DT_CENTER;
  if ((style & 3) == ES_RIGHT) fmt |= DT_RIGHT;
  DrawTextW(hdc, t.c_str(), static_cast<int>(t.size()), &r, fmt);
  if (s->focused && !readOnly) {
    // The caret after the selection's end, one pixel wide.
    SIZE ext{0, 0};
    DWORD at = std::min<DWORD>(s->selEnd, static_cast<DWORD>(t.size()));
    GetTextExtentPoint32W(hdc, t.c_str(), static_cast<int>(at), &ext);
    TEXTMETRICW tm{};
    GetTextMetricsW(hdc, &tm);
    // DT_VCENTER centres a single line, so the caret is centred by the font height to match it.
    int top = (style & ES_MULTILINE) ? r.top : r.top + (r.bottom - r.top - tm.tmHeight) / 2;
    RECT caret{r.left + ext.cx, top, r.left + ext.cx + 1, top + tm.tmHeight};
    // The caret's x is the text width measured from the left edge, which holds only for one
    // left-aligned line; other layouts get no caret.
    if ((fmt & (DT_CENTER | DT_RIGHT)) == 0 && !(style & ES_MULTILINE)) FillSolid(hdc, caret, GetSysColor(COLOR_WINDOWTEXT));
  }
  SelectObject(hdc, old);
}

// Offsets at which lines begin, with at least the 0 of the first line, even for an empty text.
// "ab\r\ncd" gives 0 and 4; the line break characters count as part of the line before them.
std::vector<size_t> LineStarts(const std::u16string& t) {
  std::vector<size_t> starts{0};
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i] == u'\n') starts.push_back(i + 1);
  }
  return starts;
}

LRESULT Proc(HWND h, UINT m, WPARAM w, LPARAM l) {
  EditState* s = ControlState<EditState>(h);
  if (!s) return 0;
  DWORD style = Style(h);
  switch (m) {
    case WM_CREATE:
      if (style & ES_MULTILINE) s->limit = 0x7FFFFFFE;
      if (style & ES_PASSWORD) s->password = u'*';
      return 0;
    case WM_SETTEXT: {
      LPCWSTR t = reinterpret_cast<LPCWSTR>(l);
      std::u16string v = t ? std::u16string(t) : std::u16string();
      StoreText(h, v);
      s->selStart = s->selEnd = 0;
      s->modified = false;
      s->canUndo = false;
      s->undo.clear();
      InvalidateRect(h, nullptr, TRUE);
      // As in Windows, a multiline control does not report text set through WM_SETTEXT.
      if (!(style & ES_MULTILINE)) {
        NotifyParent(h, EN_UPDATE);
        NotifyParent(h, EN_CHANGE);
      }
      return TRUE;
    }
    case EM_GETSEL: {
      DWORD a = std::min(s->selStart, s->selEnd), b = std::max(s->selStart, s->selEnd);
      if (w) *reinterpret_cast<DWORD*>(w) = a;
      if (l) *reinterpret_cast<DWORD*>(l) = b;
      // The pointers receive full offsets, but the result has 16 bits for each, so an offset of
      // 70000 is returned as 65535.
      return MAKELRESULT(std::min<DWORD>(a, 0xFFFF), std::min<DWORD>(b, 0xFFFF));
    }
    case EM_SETSEL: {
      DWORD len = static_cast<DWORD>(Text(h).size());
      // Going through int turns a -1 passed as 32 unsigned bits back into -1 where WPARAM is 64
      // bits wide.
      long a = static_cast<long>(static_cast<int>(w)), b = static_cast<long>(static_cast<int>(l));
      if (a == -1) {
        s->selStart = s->selEnd;  // no selection, the caret stays
      } else {
        // An end of -1 means the end of the text, so 0 and -1 select everything. A start beyond
        // the end is kept in that order; Replace and EM_GETSEL sort the two.
        if (b == -1) b = static_cast<long>(len);
        s->selStart = static_cast<DWORD>(std::min<long>(std::max<long>(a, 0), len));
        s->selEnd = static_cast<DWORD>(std::min<long>(std::max<long>(b, 0), len));
      }
      InvalidateRect(h, nullptr, FALSE);
      return 0;
    }
    case EM_REPLACESEL: {
      LPCWSTR t = reinterpret_cast<LPCWSTR>(l);
      Replace(h, s, t ? std::u16string(t) : std::u16string(), w != 0);
      return 0;
    }
    case EM_LIMITTEXT:
      // Zero asks for the largest limit. Text already longer than a new limit is not cut.
      s->limit = w ? static_cast<DWORD>(w) : ((style & ES_MULTILINE) ? 0x7FFFFFFE : 0x7FFFFFFE);
      return 0;
    case EM_GETLIMITTEXT:
      return s->limit;
    case EM_GETMODIFY:
      return s->modified ? TRUE : FALSE;
    case EM_SETMODIFY:
      s->modified = w != 0;
      return 0;
    case EM_CANUNDO:
      return s->canUndo ? TRUE : FALSE;
    case EM_UNDO: case WM_UNDO: {
      if (!s->canUndo) return FALSE;
      std::u16string now = Text(h);
      StoreText(h, s->undo);
      // Undo swaps the two texts and leaves canUndo set, so a second undo brings the change back.
      s->undo = now;
      s->selStart = 0;
      s->selEnd = static_cast<DWORD>(Text(h).size());
      s->modified = true;
      Changed(h);
      return TRUE;
    }
    case EM_EMPTYUNDOBUFFER:
      s->canUndo = false;
      s->undo.clear();
      return 0;
    case EM_SETREADONLY:
      SetWindowLongW(h, GWL_STYLE, static_cast<LONG>(w ? (style | ES_READONLY) : (style & ~ES_READONLY)));
      return TRUE;
    case EM_SETPASSWORDCHAR:
      // Zero turns masking off, as Draw then shows the text itself.
      s->password = static_cast<WCHAR>(w);
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    case EM_GETPASSWORDCHAR:
      return s->password;
    case EM_SETMARGINS:
    case EM_SCROLLCARET:
      return 0;
    case EM_GETRECT: {
      RECT* r = reinterpret_cast<RECT*>(l);
      if (r) {
        GetClientRect(h, r);
        InflateRect(r, -2, -1);
      }
      return 0;
    }
    case EM_GETLINECOUNT:
      return (style & ES_MULTILINE) ? static_cast<LRESULT>(LineStarts(Text(h)).size()) : 1;
    case EM_LINEINDEX: {
      std::vector<size_t> st = LineStarts(Text(h));
      long line = static_cast<long>(static_cast<int>(w));
      if (line == -1) {
        // For -1 the line holding the caret is meant: the last start not beyond it. With starts 0
        // and 4, a caret at 4 is on the second line.
        size_t caret = s->selEnd;
        size_t i = 0;
        while (i + 1 < st.size() && st[i + 1] <= caret) ++i;
        return static_cast<LRESULT>(st[i]);
      }
      return line >= 0 && static_cast<size_t>(line) < st.size() ? static_cast<LRESULT>(st[static_cast<size_t>(line)]) : -1;
    }
    case EM_LINEFROMCHAR: {
      std::vector<size_t> st = LineStarts(Text(h));
      size_t at = static_cast<int>(w) == -1 ? s->selEnd : w;
      size_t i = 0;
      while (i + 1 < st.size() && st[i + 1] <= at) ++i;
      return static_cast<LRESULT>(i);
    }
    case EM_LINELENGTH: {
      std::u16string t = Text(h);
      std::vector<size_t> st = LineStarts(t);
      size_t at = static_cast<int>(w) == -1 ? s->selEnd : w;
      size_t i = 0;
      while (i + 1 < st.size() && st[i + 1] <= at) ++i;
      size_t end = i + 1 < st.size() ? st[i + 1] - 1 : t.size();
      // The end already leaves out the line feed; this drops the carriage return too. The first
      // line of "ab\r\ncd" ends at 3, then at 2. The check against the start keeps an empty line
      // from looking into the line before.
      if (end > st[i] && t[end - 1] == u'\r') --end;
      return static_cast<LRESULT>(end - st[i]);
    }
    case EM_GETLINE: {
      std::u16string t = Text(h);
      std::vector<size_t> st = LineStarts(t);
      LPWSTR out = reinterpret_cast<LPWSTR>(l);
      if (!out || w >= st.size()) return 0;
      // The caller puts the buffer's capacity in its first WORD, so it must be read before the
      // copy overwrites it. No terminator is written.
      size_t max = *reinterpret_cast<WORD*>(out);
      size_t end = w + 1 < st.size() ? st[w + 1] - 1 : t.size();
      if (end > st[w] && t[end - 1] == u'\r') --end;
      size_t n = std::min(max, end - st[w]);
      t.copy(out, n, st[w]);
      return static_cast<LRESULT>(n);
    }
    case WM_CHAR: {
      WCHAR c = static_cast<WCHAR>(w);
      if (style & ES_READONLY) return 0;
      if (c == VK_BACK) {
        if (s->selStart == s->selEnd) {
          if (s->selEnd == 0) return 0;
          // Backspace without a selection selects the character before the caret and lets Replace
          // delete it: a caret at 3 gives 2 to 3.
          s->selStart = s->selEnd - 1;
        }
        Replace(h, s, std::u16string(), true);
        return 0;
      }
      if (c == u'\r' || c == u'\n') {
        if (!(style & ES_MULTILINE)) return 0;
        Replace(h, s, u"\r\n", true);
        return 0;
      }
      // Backspace and Enter are control characters as well, so they have to be handled above this
      // test.
      if (c == u'\t' || c < 0x20) return 0;
      // The digit and case rules act on typed characters only; EM_REPLACESEL and WM_SETTEXT do not
      // pass here.
      if ((style & ES_NUMBER) && (c < u'0' || c > u'9')) {
        MessageBeep(0);
        return 0;
      }
      if ((style & ES_UPPERCASE) && c >= u'a' && c <= u'z') c = static_cast<WCHAR>(c - 32);
      if ((style & ES_LOWERCASE) && c >= u'A' && c <= u'Z') c = static_cast<WCHAR>(c + 32);
      Replace(h, s, std::u16string(1, c), true);
      return 0;
    }
    case WM_KEYDOWN: {
      DWORD len = static_cast<DWORD>(Text(h).size());
      switch (w) {
        case VK_DELETE:
          if (style & ES_READONLY) return 0;
          if (s->selStart == s->selEnd) {
            if (s->selEnd >= len) return 0;
            s->selEnd = s->selStart + 1;
          }
          Replace(h, s, std::u16string(), true);
          return 0;
        // The arrows move from the caret and drop the selection. The test for 0 keeps the unsigned
        // offset from wrapping.
        case VK_LEFT: s->selStart = s->selEnd = s->selEnd ? s->selEnd - 1 : 0; break;
        case VK_RIGHT: s->selStart = s->selEnd = std::min(len, s->selEnd + 1); break;
        case VK_HOME: s->selStart = s->selEnd = 0; break;
        case VK_END: s->selStart = s->selEnd = len; break;
        default: return DefWindowProcW(h, m, w, l);
      }
      InvalidateRect(h, nullptr, FALSE);
      return 0;
    }
    case WM_CLEAR: case WM_CUT:
      if (!(style & ES_READONLY) && s->selStart != s->selEnd) Replace(h, s, std::u16string(), true);
      return 0;
    case WM_GETDLGCODE: {
      LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
      // Wanting all keys brings Enter to the control instead of the dialog's default button.
      if ((style & ES_MULTILINE) && (style & ES_WANTRETURN)) code |= DLGC_WANTALLKEYS;
      return code;
    }
    case WM_LBUTTONDOWN:
      if (GetFocus() != h) SetFocus(h);
      return 0;
    case WM_SETFOCUS:
      s->focused = true;
      InvalidateRect(h, nullptr, FALSE);
      NotifyParent(h, EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      s->focused = false;
      InvalidateRect(h, nullptr, FALSE);
      NotifyParent(h, EN_KILLFOCUS);
      return 0;
    case WM_ENABLE:
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    case WM_PAINT:
      PaintWith(h, Draw);
      return 0;
    case WM_ERASEBKGND:
      // Draw fills the whole client area, so erasing first would only add flicker.
      return 1;
    default:
      return DefWindowProcW(h, m, w, l);
  }
}

}  // namespace

void RegisterEditClass() { RegisterSystemClass(u"Edit", Proc, 0, CS_DBLCLKS | CS_PARENTDC, -1); }

}  // namespace uiwin
}  // namespace plat
