// Tab controls: a row of tabs, one chosen, TCN_SELCHANGING/TCN_SELCHANGE
// when a person chooses another.
#include <algorithm>

#include "core/internal.h"
#include "paint/draw.h"
#include "win/wingdi.h"

namespace plat {
namespace uiwin {

namespace {

// One tab. The defaults stand for fields that an insert leaves out of its mask, so a tab given
// only text has image -1 and param 0.
struct TabItem {
  std::u16string text;
  int image = -1;
  LPARAM param = 0;
  DWORD state = 0;
};

struct TabState {
  std::vector<TabItem> items;
  // Index of the chosen tab, or -1 for none. Inserts and deletes shift it so that it goes on
  // naming the same tab.
  int current = -1;
  int focus = -1;
  HIMAGELIST images = nullptr;
  // Width given to each tab in place of its measured one; 0 means measure the text.
  int fixedWidth = 0;
  // Height of a single-row header. Each row takes this less 2, and the 2 is the gap above the
  // first row.
  int height = 20;
};

// The tabs' rectangles along the top, each as wide as its text. A
// multi-line control (TCS_MULTILINE) whose tabs do not fit its width puts
// them in rows, each row stretched to the width, and the row of the
// chosen tab next to the pages; `rows` gets the number of rows.
std::vector<RECT> Layout(HWND h, TabState* s, int* rows = nullptr) {
  std::vector<RECT> out;
  HDC hdc = GetDC(h);
  HFONT old = hdc ? UseFont(h, hdc) : nullptr;
  std::vector<int> widths;
  for (const TabItem& it : s->items) {
    // Without a device context the width is estimated at 6 pixels a character, so ten characters
    // give 60.
    SIZE ext{static_cast<LONG>(it.text.size() * 6), 13};
    if (hdc) {
      // The ampersand marks a mnemonic and takes no room, so "&File" is measured as "File".
      std::u16string shown = it.text;
      shown.erase(std::remove(shown.begin(), shown.end(), u'&'), shown.end());
      GetTextExtentPoint32W(hdc, shown.c_str(), static_cast<int>(shown.size()), &ext);
    }
    widths.push_back(s->fixedWidth ? s->fixedWidth : static_cast<int>(ext.cx) + 12);
  }
  if (hdc) {
    // The former font goes back before the context is released, so the control's font is not left
    // selected in it.
    if (old) SelectObject(hdc, old);
    ReleaseDC(h, hdc);
  }
  RECT client;
  GetClientRect(h, &client);
  // Two pixels are kept free at each side, which is why x starts at 2 in the rows below.
  const int room = static_cast<int>(client.right) - 4;
  const bool multiline = (GetWindowLongW(h, GWL_STYLE) & TCS_MULTILINE) != 0 && room > 0;
  // The first tab of each row.
  std::vector<size_t> starts{0};
  int used = 0;
  for (size_t i = 0; i < widths.size(); ++i) {
    // Testing `used` keeps a tab wider than the room from leaving an empty row before it. Each row
    // therefore has a tab, unless there are no tabs at all, when one empty row is counted.
    if (multiline && used > 0 && used + widths[i] > room) {
      starts.push_back(i);
      used = 0;
    }
    used += widths[i];
  }
  const size_t count = starts.size();
  // With nothing chosen the last row counts as the chosen one, so the rows keep their natural
  // order.
  size_t chosenRow = count - 1;
  for (size_t r = 0; r < count; ++r)
    if (s->current >= 0 && static_cast<size_t>(s->current) >= starts[r]) chosenRow = r;
  const int rowHeight = s->height - 2;
  out.resize(widths.size());
  for (size_t r = 0; r < count; ++r) {
    const size_t first = starts[r], end = r + 1 < count ? starts[r + 1] : widths.size();
    int sum = 0;
    for (size_t i = first; i < end; ++i) sum += widths[i];
    // Rows turn round so that the chosen tab's row is the last.
    const int line = static_cast<int>((r + count - 1 - chosenRow) % count);
    const int top = 2 + line * rowHeight;
    // A single row is not stretched. A row holding one tab wider than the room has a negative
    // remainder, which is cut to 0.
    const int spare = count > 1 ? std::max(0, room - sum) : 0;
    int x = 2;
    for (size_t i = first; i < end; ++i) {
      // The last tab takes what the division leaves over, so the row ends exactly at the edge. For
      // room 200 and widths 60, 70 and 60, the spare 10 gives 3 to each and 1 more to the last.
      int w = widths[i] + spare / static_cast<int>(end - first);
      if (i + 1 == end) w += spare % static_cast<int>(end - first);
      out[i] = RECT{x, top, x + w, top + rowHeight};
      x += w;
    }
  }
  if (rows) *rows = static_cast<int>(count);
  return out;
}

// Where the pages start below the tabs.
int HeaderHeight(HWND h, TabState* s) {
  int rows = 1;
  Layout(h, s, &rows);
  // With the default height of 20, one row gives 20 and two rows give 38.
  return 2 + rows * (s->height - 2);
}

void Draw(HWND h, HDC hdc) {
  // No null check is needed, since Proc hands Draw to PaintWith only after it has found the state.
  TabState* s = ControlState<TabState>(h);
  RECT r;
  GetClientRect(h, &r);
  FillSolid(hdc, r, GetSysColor(COLOR_BTNFACE));
  const int header = HeaderHeight(h, s);
  RECT body{0, header, r.right, r.bottom};
  Draw3dRect(hdc, body, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_3DDKSHADOW));
  RECT inner{1, header + 1, r.right - 1, r.bottom - 1};
  Draw3dRect(hdc, inner, GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_BTNSHADOW));
  HFONT old = UseFont(h, hdc);
  SetBkMode(hdc, TRANSPARENT);
  SetTextColor(hdc, GetSysColor(COLOR_BTNTEXT));
  std::vector<RECT> tabs = Layout(h, s);
  for (size_t i = 0; i < tabs.size(); ++i) {
    RECT t = tabs[i];
    bool chosen = static_cast<int>(i) == s->current;
    // The last row's tabs end where the body begins, so one more pixel at the bottom covers the
    // body's top edge and joins the chosen tab to its page.
    if (chosen) InflateRect(&t, 2, 0), t.top -= 2, t.bottom += 1;
    FillSolid(hdc, t, GetSysColor(COLOR_BTNFACE));
    FillSolid(hdc, RECT{t.left, t.top + 2, t.left + 1, t.bottom}, GetSysColor(COLOR_BTNHIGHLIGHT));
    FillSolid(hdc, RECT{t.left + 2, t.top, t.right - 2, t.top + 1}, GetSysColor(COLOR_BTNHIGHLIGHT));
    FillSolid(hdc, RECT{t.left + 1, t.top + 1, t.left + 2, t.top + 2}, GetSysColor(COLOR_BTNHIGHLIGHT));
    FillSolid(hdc, RECT{t.right - 2, t.top + 1, t.right - 1, t.bottom}, GetSysColor(COLOR_BTNSHADOW));
    FillSolid(hdc, RECT{t.right - 1, t.top + 2, t.right, t.bottom}, GetSysColor(COLOR_3DDKSHADOW));
    RECT label = t;
    label.top += chosen ? 1 : 3;
    DrawLabel(hdc, s->items[i].text, label, DT_CENTER | DT_SINGLELINE | DT_TOP, IsWindowEnabled(h) != 0);
    if (chosen && GetFocus() == h) {
      RECT f = t;
      InflateRect(&f, -3, -3);
      DrawFocusRect(hdc, &f);
    }
  }
  SelectObject(hdc, old);
}

// Fills just the fields that the caller's mask names and leaves the others as they were.
bool CopyItem(const TabItem& it, TCITEMW* out) {
  if (!out) return false;
  if (out->mask & TCIF_TEXT) {
    if (out->pszText && out->cchTextMax > 0) {
      // cchTextMax counts the terminator, so room for 5 takes at most 4 characters and longer text
      // is cut.
      size_t n = std::min(it.text.size(), static_cast<size_t>(out->cchTextMax - 1));
      it.text.copy(out->pszText, n);
      out->pszText[n] = 0;
    }
  }
  if (out->mask & TCIF_IMAGE) out->iImage = it.image;
  if (out->mask & TCIF_PARAM) out->lParam = it.param;
  if (out->mask & TCIF_STATE) out->dwState = it.state & out->dwStateMask;
  return true;
}

// Shared by insert and set: a field not in the mask keeps its value, and a null text pointer
// leaves the text alone. `in` must not be null; both callers check it first.
void SetItem(TabItem* it, const TCITEMW* in) {
  if ((in->mask & TCIF_TEXT) && in->pszText) it->text = in->pszText;
  if (in->mask & TCIF_IMAGE) it->image = in->iImage;
  if (in->mask & TCIF_PARAM) it->param = in->lParam;
  // Only bits in dwStateMask change: state 3 with mask 1 and new state 0 becomes 2.
  if (in->mask & TCIF_STATE) it->state = (it->state & ~in->dwStateMask) | (in->dwState & in->dwStateMask);
}

LRESULT Proc(HWND h, UINT m, WPARAM w, LPARAM l) {
  TabState* s = ControlState<TabState>(h);
  if (!s) return 0;
  switch (m) {
    case TCM_GETITEMCOUNT:
      return static_cast<LRESULT>(s->items.size());
    case TCM_INSERTITEMW: {
      const TCITEMW* in = reinterpret_cast<const TCITEMW*>(l);
      if (!in) return -1;
      // An index past the end appends: 10 with three tabs becomes 3, and that real position is
      // returned.
      size_t at = std::min(static_cast<size_t>(w), s->items.size());
      TabItem it;
      SetItem(&it, in);
      s->items.insert(s->items.begin() + static_cast<long>(at), it);
      // Inserting at or before the chosen tab moves it up one, so current 1 becomes 2 after an
      // insert at 0. If none was chosen, the next line chooses the first tab, without notifying
      // the parent.
      if (s->current >= static_cast<int>(at)) ++s->current;
      if (s->current < 0) s->current = 0;
      InvalidateRect(h, nullptr, TRUE);
      return static_cast<LRESULT>(at);
    }
    case TCM_SETITEMW: {
      const TCITEMW* in = reinterpret_cast<const TCITEMW*>(l);
      if (!in || w >= s->items.size()) return FALSE;
      SetItem(&s->items[w], in);
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    }
    case TCM_GETITEMW:
      return w < s->items.size() && CopyItem(s->items[w], reinterpret_cast<TCITEMW*>(l)) ? TRUE : FALSE;
    case TCM_DELETEITEM:
      if (w >= s->items.size()) return FALSE;
      s->items.erase(s->items.begin() + static_cast<long>(w));
      // Deleting the chosen tab leaves none chosen and no neighbour takes over. Deleting an
      // earlier one shifts the index down, so current 3 becomes 2 after deleting tab 1.
      if (s->current == static_cast<int>(w)) s->current = -1;
      else if (s->current > static_cast<int>(w)) --s->current;
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    case TCM_DELETEALLITEMS:
      s->items.clear();
      s->current = -1;
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    case TCM_GETCURSEL:
      return s->current;
    case TCM_SETCURSEL: {
      int old = s->current;
      // An index out of range changes nothing. A change made here sends no TCN_ notification;
      // those come only from the mouse and keyboard cases below.
      if (w >= s->items.size()) return -1;
      s->current = static_cast<int>(w);
      InvalidateRect(h, nullptr, TRUE);
      return old;
    }
    case TCM_GETCURFOCUS:
      // Until a focus index is set, the chosen tab stands in for it.
      return s->focus >= 0 ? s->focus : s->current;
    case TCM_SETCURFOCUS:
      s->focus = static_cast<int>(w);
      return 0;
    case TCM_GETITEMRECT: {
      std::vector<RECT> tabs = Layout(h, s);
      RECT* out = reinterpret_cast<RECT*>(l);
      if (!out || w >= tabs.size()) return FALSE;
      *out = tabs[w];
      return TRUE;
    }
    case TCM_HITTEST: {
      TCHITTESTINFO* hit = reinterpret_cast<TCHITTESTINFO*>(l);
      if (!hit) return -1;
      // Rectangles are computed afresh from the current text, font and width, so there is no
      // stored layout to bring up to date when any of them changes.
      std::vector<RECT> tabs = Layout(h, s);
      for (size_t i = 0; i < tabs.size(); ++i) {
        if (PtInRect(&tabs[i], hit->pt)) {
          hit->flags = 6;  // TCHT_ONITEM
          return static_cast<LRESULT>(i);
        }
      }
      hit->flags = 1;  // TCHT_NOWHERE
      return -1;
    }
    case TCM_ADJUSTRECT: {
      RECT* r = reinterpret_cast<RECT*>(l);
      if (!r) return 0;
      const int header = HeaderHeight(h, s);
      // Nonzero w grows a page rectangle to the control's; zero does the reverse. With one row of
      // height 20, a control of 0,0,200,100 has the page 4,24,196,96.
      if (w) {
        r->left -= 4;
        r->right += 4;
        r->top -= header + 4;
        r->bottom += 4;
      } else {
        r->left += 4;
        r->right -= 4;
        r->top += header + 4;
        r->bottom -= 4;
      }
      return 0;
    }
    case TCM_SETITEMSIZE: {
      LRESULT old = MAKELRESULT(s->fixedWidth, s->height);
      // A zero half leaves that measure as it is, so a program can set the height alone. The old
      // pair is packed before either is changed.
      if (LOWORD(l)) s->fixedWidth = LOWORD(l);
      if (HIWORD(l)) s->height = HIWORD(l);
      return old;
    }
    case TCM_GETROWCOUNT: {
      int rows = 1;
      Layout(h, s, &rows);
      return rows;
    }
    case TCM_SETIMAGELIST: {
      HIMAGELIST old = s->images;
      s->images = reinterpret_cast<HIMAGELIST>(l);
      return reinterpret_cast<LRESULT>(old);
    }
    case TCM_GETIMAGELIST:
      return reinterpret_cast<LRESULT>(s->images);
    case TCM_GETTOOLTIPS:
      return 0;
    case WM_LBUTTONDOWN: {
      TCHITTESTINFO hit{POINT{GET_X_LPARAM(l), GET_Y_LPARAM(l)}, 0};
      int i = static_cast<int>(SendMessageW(h, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
      if (i < 0 || i == s->current) return 0;
      NMHDR hdr{};
      // The parent is asked while the old tab is still current, and a nonzero answer stops the
      // change. TCN_SELCHANGE goes out after `current` is set, so a parent that then sends
      // TCM_GETCURSEL gets the new tab.
      if (NotifyParentNm(h, &hdr, TCN_SELCHANGING)) return 0;
      s->current = i;
      InvalidateRect(h, nullptr, TRUE);
      NMHDR hdr2{};
      NotifyParentNm(h, &hdr2, TCN_SELCHANGE);
      return 0;
    }
    case WM_KEYDOWN: {
      if (w != VK_LEFT && w != VK_RIGHT) return 0;
      int next = s->current + (w == VK_RIGHT ? 1 : -1);
      // The arrows stop at both ends and do not wrap. With none chosen, right goes from -1 to 0,
      // while left gives -2 and is dropped.
      if (next < 0 || next >= static_cast<int>(s->items.size())) return 0;
      NMHDR hdr{};
      if (NotifyParentNm(h, &hdr, TCN_SELCHANGING)) return 0;
      s->current = next;
      InvalidateRect(h, nullptr, TRUE);
      NMHDR hdr2{};
      NotifyParentNm(h, &hdr2, TCN_SELCHANGE);
      return 0;
    }
    case WM_GETDLGCODE:
      // Without this a dialog would use the arrow keys to move between its controls and WM_KEYDOWN
      // would not see them.
      return DLGC_WANTARROWS;
    case WM_SETFOCUS: case WM_KILLFOCUS:
      // The focus rectangle is drawn only while the control has the focus, so both gain and loss
      // need a repaint.
      InvalidateRect(h, nullptr, FALSE);
      return 0;
    case WM_PAINT:
      PaintWith(h, Draw);
      return 0;
    case WM_ERASEBKGND:
      // Draw fills the whole client area itself, so erasing first would only add flicker.
      return 1;
    default:
      return DefWindowProcW(h, m, w, l);
  }
}

}  // namespace

void RegisterTabClass() { RegisterSystemClass(WC_TABCONTROLW, Proc, 0, CS_DBLCLKS | CS_PARENTDC, -1); }

}  // namespace uiwin
}  // namespace plat
