// Entries of list boxes and combo boxes: measuring, positions, drawing.
#include "controls/list_common.h"

#include <algorithm>

#include "core/internal.h"
#include "paint/draw.h"
#include "win/wingdi.h"

namespace plat {
namespace uiwin {

// Keeps, measures, places and draws entries for a control, asking its parent about owner-drawn
// ones by synchronous messages. Heights flow from here through InsertEntry into each entry, where
// 0 means the list's common itemHeight. EntryRect adds these up from the top entry, and both
// EntryAt and DrawListEntries rely on it, so hit testing and painting agree.
UINT MeasureEntry(HWND control, UINT type, int index, ULONG_PTR data, UINT fallback) {
  MEASUREITEMSTRUCT mis{type, static_cast<UINT>(GetDlgCtrlID(control)), static_cast<UINT>(index), 0, 0, data};
  RECT r;
  GetClientRect(control, &r);
  mis.itemWidth = static_cast<UINT>(r.right);
  SendMessageW(GetAncestor(control, GA_PARENT), WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
  return mis.itemHeight ? mis.itemHeight : fallback;
}

int InsertEntry(HWND control, ItemList& list, bool append, WPARAM w, LPARAM l, bool measure, UINT type) {
  ListItem item;
  if (list.hasStrings) {
    LPCWSTR t = reinterpret_cast<LPCWSTR>(l);
    item.text = t ? std::u16string(t) : std::u16string();
  } else {
    item.data = static_cast<ULONG_PTR>(l);
  }
  int at;
  if (append) {
    // Entries without strings have no text to sort by and go to the end, even in a sorted list.
    at = list.sorted && list.hasStrings ? list.SortedPlace(item.text) : list.Count();
  } else {
    at = static_cast<int>(w) == -1 ? list.Count() : static_cast<int>(w);
    // An index equal to the count is allowed and appends. An explicit index is taken as given,
    // without sorting.
    if (at < 0 || at > list.Count()) return -1;
  }
  // The parent is asked before the entry is in the list, with the index it is about to get.
  if (measure) item.height = MeasureEntry(control, type, at, item.data, list.itemHeight);
  list.items.insert(list.items.begin() + at, item);
  // Keeps the current entry the same one: with 2 current, an insertion at 2 makes it 3. With none
  // current, -1 stays, as the place is never negative.
  if (list.current >= at) ++list.current;
  InvalidateRect(control, nullptr, TRUE);
  return at;
}

// Takes the item data as an argument because the entry may already be gone from the list when the
// parent is told.
void DeleteEntry(HWND control, UINT type, UINT index, ULONG_PTR data) {
  DELETEITEMSTRUCT dis{type, static_cast<UINT>(GetDlgCtrlID(control)), index, control, data};
  SendMessageW(GetAncestor(control, GA_PARENT), WM_DELETEITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
}

RECT EntryRect(HWND control, const ItemList& list, int index) {
  RECT client;
  GetClientRect(control, &client);
  int inset = (GetWindowLongW(control, GWL_STYLE) & WS_BORDER) ? 2 : 0;
  int y = inset;
  // With a border, entries 16 high and top 1, entry 3 starts at 2 + 16 + 16 = 34.
  for (int i = list.top; i < index && i < list.Count(); ++i) {
    UINT ih = list.items[static_cast<size_t>(i)].height;
    y += static_cast<int>(ih ? ih : list.itemHeight);
  }
  // Entries scrolled off above the top get positions before the inset, counted backwards. The
  // index must not be negative, since it is used here to read the items.
  if (index < list.top) {
    for (int i = index; i < list.top; ++i) {
      UINT ih = list.items[static_cast<size_t>(i)].height;
      y -= static_cast<int>(ih ? ih : list.itemHeight);
    }
  }
  UINT h = list.Valid(static_cast<WPARAM>(index)) && list.items[static_cast<size_t>(index)].height
               ? list.items[static_cast<size_t>(index)].height
               : list.itemHeight;
  return RECT{inset, y, client.right - inset, y + static_cast<int>(h)};
}

// Only the height is looked at, not x. A point in the border above the first entry, or below the
// last, gives -1.
int EntryAt(HWND control, const ItemList& list, int y) {
  for (int i = list.top; i < list.Count(); ++i) {
    RECT r = EntryRect(control, list, i);
    if (y >= r.top && y < r.bottom) return i;
    if (r.top > y) break;
  }
  return -1;
}

namespace {

// The x position (pixels from the entry's text start) of tab stop `n`:
// the stops given in dialog units, then every 32 units on from the last
// (every 32 from the start without stops; one stop repeats itself), at the
// layer's fixed dialog base width of 6 pixels per 4 units.
int TabStopPixels(const std::vector<int>& tabs, size_t n) {
  int units = 0;
  if (tabs.size() == 1 && tabs[0] > 0) {
    // A single stop of 40 puts the second tab at 80 units, or 120 pixels.
    units = tabs[0] * static_cast<int>(n + 1);
  } else if (n < tabs.size()) {
    units = tabs[n];
  } else {
    // Here n is at least the number of stops, so the unsigned difference is 1 or more. Stops 20
    // and 50 put the third tab at 50 + 32 = 82 units, or 123 pixels.
    units = (tabs.empty() ? 0 : tabs.back()) + 32 * static_cast<int>(n + 1 - tabs.size());
  }
  return units * 6 / 4;
}

void DrawTabbedText(HDC hdc, const std::u16string& text, const RECT& cell, const std::vector<int>& tabs) {
  size_t start = 0, column = 0;
  int x = cell.left;
  while (true) {
    const size_t tab = text.find(u'\t', start);
    const std::u16string part = text.substr(start, tab == std::u16string::npos ? std::u16string::npos : tab - start);
    RECT t = cell;
    t.left = x;
    const int next = tab == std::u16string::npos ? cell.right : cell.left + TabStopPixels(tabs, column);
    // A column ends at its next stop, so longer text is cut there. A stop that does not lie beyond
    // x leaves an empty rectangle.
    t.right = next > x ? std::min<int>(next, static_cast<int>(cell.right)) : x;
    DrawTextW(hdc, part.c_str(), static_cast<int>(part.size()), &t,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (tab == std::u16string::npos) break;
    // Never moves left, even if the stops given are not in rising order.
    x = std::max<int>(next, x);
    start = tab + 1;
    ++column;
  }
}

}  // namespace

void DrawListEntries(HWND control, HDC hdc, const RECT& area, const ItemList& list, UINT type, bool multi,
                     bool focused, bool ownerDraw, bool enabled, const std::vector<int>* tabs) {
  for (int i = list.top; i < list.Count(); ++i) {
    RECT r = EntryRect(control, list, i);
    // The width comes from the caller's area, which may start left of the window when the list is
    // scrolled sideways; only the vertical position comes from EntryRect.
    r.left = area.left;
    r.right = area.right;
    if (r.top >= area.bottom) break;
    const ListItem& it = list.items[static_cast<size_t>(i)];
    // With multiple selection each entry carries its own flag and current is just the caret;
    // otherwise current is the selection.
    bool selected = multi ? it.selected : list.current == i;
    if (ownerDraw) {
      DRAWITEMSTRUCT dis{type, static_cast<UINT>(GetDlgCtrlID(control)), static_cast<UINT>(i), ODA_DRAWENTIRE,
                         static_cast<UINT>((selected ? ODS_SELECTED : 0) | (focused && list.current == i ? ODS_FOCUS : 0) |
                                           (enabled ? 0 : ODS_DISABLED)),
                         control, hdc, r, it.data};
      SendMessageW(GetAncestor(control, GA_PARENT), WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
      // The parent draws the whole entry, highlight and focus mark included, from the state flags
      // it was sent.
      continue;
    }
    if (selected) FillSolid(hdc, r, GetSysColor(COLOR_HIGHLIGHT));
    SetTextColor(hdc, GetSysColor(!enabled ? COLOR_GRAYTEXT : selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    RECT t = r;
    t.left += 2;
    if (tabs != nullptr) {
      DrawTabbedText(hdc, it.text, t, *tabs);
    } else {
      DrawTextW(hdc, it.text.c_str(), static_cast<int>(it.text.size()), &t,
                DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    if (focused && list.current == i) DrawFocusRect(hdc, &r);
  }
}

}  // namespace uiwin
}  // namespace plat
