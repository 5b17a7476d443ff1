// List views with their header, and header controls: rows of items with
// sub-item texts, states (selected, focused, checked), columns, sorting,
// and the LVN_/HDN_/NM_ notifications.
#include <algorithm>
#include <cstring>

#include "core/internal.h"
#include "paint/draw.h"
#include "win/wingdi.h"

namespace plat {
namespace uiwin {

// Keeps headers and list views as plain vectors of items and columns in per-window state, and
// answers their window messages from it. A list view creates a header as its child and holds its
// own copy of the column widths, so both sides must change together: a drag in the header comes
// back as WM_NOTIFY, while a width set on the list is written straight into the header's state.
// Clicks and keys pass through the selection helpers to one state setter, which asks the parent
// first and tells it afterwards. Painting, hit testing and item rectangles share the same row
// geometry, built from the header height, the row height and the top index.
bool DrawImageListEntry(HIMAGELIST list, int index, HDC hdc, int x, int y);

namespace {

DWORD Style(HWND h) { return static_cast<DWORD>(GetWindowLongW(h, GWL_STYLE)); }

// ---- header ----

struct HeaderItem {
  // Widths alone place the items: an item's left edge is the sum of the widths before it, so
  // changing one moves all that follow.
  int width = 100;
  std::u16string text;
  int fmt = HDF_LEFT | HDF_STRING;
  LPARAM param = 0;
  int image = -1;
  int order = 0;
};

struct HeaderState {
  // The vector index is the item's identity in messages and notifications. In a list view's header
  // it must match the index in the list's own column vector.
  std::vector<HeaderItem> items;
  HIMAGELIST images = nullptr;
  int tracking = -1;  // the item whose divider is dragged
  int trackFrom = 0;  // where the drag began, and the item's width then
  int trackWidth = 0;
};

// How near a divider the mouse takes it.
constexpr int kDividerReach = 4;

// The item whose right divider is at client x (the last of several
// dividers at one place, so that a column of no width can be opened), -1
// for none.
int DividerAt(HeaderState* s, int x) {
  // Client x of the right edge of the item being looked at, summed as the loop goes.
  int found = -1, edge = 0;
  for (size_t i = 0; i < s->items.size(); ++i) {
    edge += s->items[i].width;
    // Both ends count, and a later match replaces an earlier one. With widths 100 and 0 both edges
    // lie at 100, so x from 96 to 104 gives item 1, the closed column, not item 0.
    if (x >= edge - kDividerReach && x <= edge + kDividerReach) found = static_cast<int>(i);
  }
  return found;
}

// Sends the parent one step of a divider drag and returns its answer, which matters for
// HDN_BEGINTRACKW, where nonzero refuses the drag. The HDITEMW lives on this stack frame, so the
// pointer in the notification is good only during the call.
LRESULT NotifyTrack(HWND h, HeaderState* s, int item, int width, UINT code) {
  HDITEMW hi{};
  hi.mask = HDI_WIDTH;
  hi.cxy = width;
  NMHEADERW n{};
  n.iItem = item;
  n.pitem = &hi;
  (void)s;
  return NotifyParentNm(h, &n.hdr, code);
}

// Gets the item's rectangle by adding up the widths before it, over the full client height. With
// widths 100, 50 and 80, item 2 spans x 150 to 230. An index past the end gives an empty rectangle
// at the right end of the last item.
RECT HeaderRect(HWND h, HeaderState* s, size_t i) {
  RECT r;
  GetClientRect(h, &r);
  int x = 0;
  for (size_t k = 0; k < i && k < s->items.size(); ++k) x += s->items[k].width;
  return RECT{x, 0, x + (i < s->items.size() ? s->items[i].width : 0), r.bottom};
}

// Paints the background over the whole client area first, which is why WM_ERASEBKGND can answer 1
// without erasing.
void DrawHeader(HWND h, HDC hdc) {
  HeaderState* s = ControlState<HeaderState>(h);
  RECT r;
  GetClientRect(h, &r);
  FillSolid(hdc, r, GetSysColor(COLOR_BTNFACE));
  HFONT old = UseFont(h, hdc);
  SetBkMode(hdc, TRANSPARENT);
  SetTextColor(hdc, GetSysColor(COLOR_BTNTEXT));
  for (size_t i = 0; i < s->items.size(); ++i) {
    RECT c = HeaderRect(h, s, i);
    DrawRaisedFace(hdc, c, false, false);
    InflateRect(&c, -4, 0);
    UINT just = (s->items[i].fmt & HDF_JUSTIFYMASK) == HDF_RIGHT ? DT_RIGHT
                : (s->items[i].fmt & HDF_JUSTIFYMASK) == HDF_CENTER ? DT_CENTER : DT_LEFT;
    DrawTextW(hdc, s->items[i].text.c_str(), static_cast<int>(s->items[i].text.size()), &c,
              just | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  // The font chosen by UseFont must not stay selected in a DC that belongs to the caller.
  SelectObject(hdc, old);
}

// Copies just the fields named in the mask, so an insert keeps the HeaderItem defaults for the
// rest and a later set keeps the old values. HDI_TEXT with a null pointer leaves the text as it
// was.
void SetHeaderItem(HeaderItem* it, const HDITEMW* in) {
  if (in->mask & HDI_WIDTH) it->width = in->cxy;
  if ((in->mask & HDI_TEXT) && in->pszText) it->text = in->pszText;
  if (in->mask & HDI_FORMAT) it->fmt = in->fmt;
  if (in->mask & HDI_LPARAM) it->param = in->lParam;
  if (in->mask & HDI_IMAGE) it->image = in->iImage;
  if (in->mask & HDI_ORDER) it->order = in->iOrder;
}

LRESULT HeaderProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  HeaderState* s = ControlState<HeaderState>(h);
  // Without state the message is answered 0 here and does not reach DefWindowProcW.
  if (!s) return 0;
  switch (m) {
    case HDM_GETITEMCOUNT: return static_cast<LRESULT>(s->items.size());
    case HDM_INSERTITEMW: {
      const HDITEMW* in = reinterpret_cast<const HDITEMW*>(l);
      if (!in) return -1;
      HeaderItem it;
      SetHeaderItem(&it, in);
      // An index past the end appends: with 3 items, inserting at 10 puts the item at 3, and 3 is
      // what the caller gets back.
      size_t at = std::min<size_t>(w, s->items.size());
      s->items.insert(s->items.begin() + static_cast<long>(at), it);
      InvalidateRect(h, nullptr, TRUE);
      return static_cast<LRESULT>(at);
    }
    case HDM_DELETEITEM:
      if (w >= s->items.size()) return FALSE;
      s->items.erase(s->items.begin() + static_cast<long>(w));
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    case HDM_SETITEMW: {
      const HDITEMW* in = reinterpret_cast<const HDITEMW*>(l);
      if (!in || w >= s->items.size()) return FALSE;
      NMHEADERW n{};
      n.iItem = static_cast<int>(w);
      n.pitem = const_cast<HDITEMW*>(in);
      // The parent is asked before anything is stored, and a nonzero answer leaves the item
      // untouched. For a header inside a list view that parent is the list view, which passes the
      // question on to its own parent.
      if (NotifyParentNm(h, &n.hdr, HDN_ITEMCHANGINGW)) return FALSE;
      SetHeaderItem(&s->items[w], in);
      NMHEADERW n2{};
      n2.iItem = static_cast<int>(w);
      n2.pitem = const_cast<HDITEMW*>(in);
      // Sent after the item has changed. The list view relies on this notification, with HDI_WIDTH
      // in the mask, to take over a dragged width.
      NotifyParentNm(h, &n2.hdr, HDN_ITEMCHANGEDW);
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    }
    case HDM_GETITEMW: {
      HDITEMW* out = reinterpret_cast<HDITEMW*>(l);
      if (!out || w >= s->items.size()) return FALSE;
      const HeaderItem& it = s->items[w];
      if (out->mask & HDI_WIDTH) out->cxy = it.width;
      if ((out->mask & HDI_TEXT) && out->pszText && out->cchTextMax > 0) {
        // One place is kept for the terminator, which u16string::copy does not write. A buffer of
        // 5 receives "Colu" from "Columns", then the zero.
        size_t n = std::min<size_t>(it.text.size(), static_cast<size_t>(out->cchTextMax - 1));
        it.text.copy(out->pszText, n);
        out->pszText[n] = 0;
      }
      if (out->mask & HDI_FORMAT) out->fmt = it.fmt;
      if (out->mask & HDI_LPARAM) out->lParam = it.param;
      if (out->mask & HDI_IMAGE) out->iImage = it.image;
      if (out->mask & HDI_ORDER) out->iOrder = it.order;
      return TRUE;
    }
    case HDM_GETITEMRECT:
      if (!l || w >= s->items.size()) return FALSE;
      *reinterpret_cast<RECT*>(l) = HeaderRect(h, s, w);
      return TRUE;
    case HDM_LAYOUT: {
      HDLAYOUT* lay = reinterpret_cast<HDLAYOUT*>(l);
      if (!lay || !lay->prc || !lay->pwpos) return FALSE;
      // Splits the caller's rectangle: the header gets a strip at its top and the rest is handed
      // back. From 0,0,300,200 the position becomes 0,0 with size 300 by 20, and the rectangle's
      // top moves to 20. A hidden header takes no height.
      int height = (Style(h) & HDS_HIDDEN) ? 0 : 20;
      *lay->pwpos = WINDOWPOS{h, nullptr, lay->prc->left, lay->prc->top, lay->prc->right - lay->prc->left, height, 0};
      lay->prc->top += height;
      return TRUE;
    }
    case HDM_SETIMAGELIST: {
      HIMAGELIST old = s->images;
      // Just the handle is kept; the previous one goes back to the caller and is not destroyed
      // here.
      s->images = reinterpret_cast<HIMAGELIST>(l);
      return reinterpret_cast<LRESULT>(old);
    }
    case HDM_GETIMAGELIST: return reinterpret_cast<LRESULT>(s->images);
    case HDM_ORDERTOINDEX: return static_cast<LRESULT>(w);
    case WM_SETCURSOR: {
      // Over a divider the sizing cursor.
      POINT p;
      GetCursorPos(&p);
      ScreenToClient(h, &p);
      if (DividerAt(s, p.x) < 0) return FALSE;
      SetCursor(LoadCursorW(nullptr, IDC_SIZEWE));
      return TRUE;
    }
    case WM_LBUTTONDBLCLK: {
      const int divider = DividerAt(s, GET_X_LPARAM(l));
      if (divider >= 0) {
        NMHEADERW n{};
        n.iItem = divider;
        NotifyParentNm(h, &n.hdr, HDN_DIVIDERDBLCLICKW);
      }
      return 0;
    }
    case WM_MOUSEMOVE:
      // A drag in progress is reported but not applied: the item keeps its width until the button
      // is released. The width is worked out from where the drag began, not from the last move, so
      // missed moves do no harm.
      if (s->tracking >= 0) {
        NotifyTrack(h, s, s->tracking, std::max(0, s->trackWidth + GET_X_LPARAM(l) - s->trackFrom), HDN_TRACKW);
      }
      return 0;
    case WM_LBUTTONUP:
      if (s->tracking >= 0) {
        const int item = s->tracking;
        // An item 100 wide, gripped at x 98 and released at 148, becomes 150. Dragging far to the
        // left gives a negative sum, which is held at 0.
        const int width = std::max(0, s->trackWidth + GET_X_LPARAM(l) - s->trackFrom);
        // Tracking ends before the capture is released and the parent told, so messages sent from
        // inside those calls no longer find a drag in progress.
        s->tracking = -1;
        if (GetCapture() == h) ReleaseCapture();
        NotifyTrack(h, s, item, width, HDN_ENDTRACKW);
        HDITEMW hi{};
        hi.mask = HDI_WIDTH;
        hi.cxy = width;
        // The new width goes through the ordinary set message, so the parent gets
        // HDN_ITEMCHANGING, which can still refuse it, and then HDN_ITEMCHANGED.
        SendMessageW(h, HDM_SETITEMW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&hi));
      }
      return 0;
    case WM_LBUTTONDOWN: {
      // A divider is dragged unless the parent refuses it.
      const int divider = DividerAt(s, GET_X_LPARAM(l));
      if (divider >= 0) {
        const int width = s->items[static_cast<size_t>(divider)].width;
        if (!NotifyTrack(h, s, divider, width, HDN_BEGINTRACKW)) {
          s->tracking = divider;
          // The start point and width are stored together as the base for every later move. The
          // grip may be a few pixels off the divider, and measuring from the press keeps the width
          // from jumping by that amount.
          s->trackFrom = GET_X_LPARAM(l);
          s->trackWidth = width;
          // Keeps moves and the release coming to the header when the mouse leaves it; without the
          // capture a release outside would leave the drag open.
          SetCapture(h);
        }
        return 0;
      }
      for (size_t i = 0; i < s->items.size(); ++i) {
        RECT c = HeaderRect(h, s, i);
        // The right edge belongs to the next item, so neighbours never both match and an item of
        // width 0 cannot be clicked. Presses near a divider have already returned above.
        if (GET_X_LPARAM(l) >= c.left && GET_X_LPARAM(l) < c.right) {
          NMHEADERW n{};
          n.iItem = static_cast<int>(i);
          NotifyParentNm(h, &n.hdr, HDN_ITEMCLICKW);
          break;
        }
      }
      return 0;
    }
    case WM_PAINT: PaintWith(h, DrawHeader); return 0;
    case WM_ERASEBKGND: return 1;
    default: return DefWindowProcW(h, m, w, l);
  }
}

// ---- list view ----

struct LvItem {
  // May be shorter than the number of columns: it grows when a text is set, and ItemText gives an
  // empty string for what is not there.
  std::vector<std::u16string> texts;  // one per column (the item's own first)
  // Set when the item's own text was given as LPSTR_TEXTCALLBACKW. The stored text is then empty
  // and ItemText asks the parent each time.
  bool textCallback = false;
  int image = 0;
  LPARAM param = 0;
  // LVIS_ bits. Selection and focus sit in the low bits and the check box in the state image
  // index, bits 12 to 15, where 2 means checked.
  UINT state = 0;
  int indent = 0;
};

struct Column {
  int fmt = LVCFMT_LEFT;
  int width = 100;
  std::u16string text;
  int subItem = 0;
};

struct ListViewState {
  std::vector<LvItem> items;
  // Runs parallel to the header's items by index. Inserting, deleting and sizing a column each
  // have to reach both.
  std::vector<Column> columns;
  HWND header = nullptr;
  DWORD exStyle = 0;
  HIMAGELIST images[3] = {nullptr, nullptr, nullptr};
  // CLR_DEFAULT stands for the system colour, looked up at each use, so a later change of the
  // system colours is followed.
  COLORREF bk = CLR_DEFAULT, text = CLR_DEFAULT, textBk = CLR_DEFAULT;
  // Index of the first row drawn. It scrolls by whole rows, and ItemRect and LVM_HITTEST both
  // count from it.
  int top = 0;
  // The anchor from which a Shift click selects its range, -1 for none. ClickSelect checks it
  // against the item count before using it.
  int mark = -1;
  UINT callbackMask = 0;
  // Stays at this value unless an owner-drawn list's parent answers WM_MEASUREITEM with a height
  // above 0. It is a divisor in hit testing and paging, so it must never become 0.
  int rowHeight = 17;
};

int RowHeight(const ListViewState* s) { return s->rowHeight; }
// The owner-draw style counts in report view alone; in the other views the list draws its rows
// itself.
bool OwnerDrawn(HWND h) {
  return (Style(h) & LVS_OWNERDRAWFIXED) && (Style(h) & LVS_TYPEMASK) == LVS_REPORT;
}

// An owner-drawn list asks its parent for the height of its rows.
void MeasureRows(HWND h, ListViewState* s) {
  if (!OwnerDrawn(h)) return;
  RECT r;
  GetClientRect(h, &r);
  // The height starts at 0, so a parent that does not answer can be told from one that does, and
  // the old row height is then kept.
  MEASUREITEMSTRUCT mis{ODT_LISTVIEW, static_cast<UINT>(GetDlgCtrlID(h)), 0, static_cast<UINT>(r.right), 0, 0};
  SendMessageW(GetAncestor(h, GA_PARENT), WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
  if (mis.itemHeight > 0) s->rowHeight = static_cast<int>(mis.itemHeight);
}
// The 20 here must agree with the height the header window is created with in WM_CREATE, or the
// rows would not begin where the header ends.
int HeaderHeight(HWND h) { return ((Style(h) & LVS_TYPEMASK) == LVS_REPORT && !(Style(h) & LVS_NOCOLUMNHEADER)) ? 20 : 0; }

// Works from the index alone and does not check that the item exists or is in view. With a header
// of 20, rows of 17 and top at 3, item 5 lies at y 54 to 71; items before top get a y above the
// first row's.
RECT ItemRect(HWND h, ListViewState* s, int i) {
  RECT r;
  GetClientRect(h, &r);
  int y = HeaderHeight(h) + (i - s->top) * RowHeight(s);
  return RECT{0, y, r.right, y + RowHeight(s)};
}

// Gives the text to show for a cell, from the store or, for a callback item's first column, from
// the parent by LVN_GETDISPINFO. The item index must be valid, while a sub-item with no text gives
// an empty string.
std::u16string ItemText(HWND h, ListViewState* s, int i, int sub) {
  LvItem& it = s->items[static_cast<size_t>(i)];
  if (it.textCallback && sub == 0) {
    NMLVDISPINFOW d{};
    WCHAR buf[260] = {};
    d.item.mask = LVIF_TEXT;
    d.item.iItem = i;
    d.item.iSubItem = sub;
    d.item.pszText = buf;
    d.item.cchTextMax = 260;
    d.item.lParam = it.param;
    NotifyParentNm(h, &d.hdr, LVN_GETDISPINFOW);
    // The parent may either fill the buffer or point pszText at a string of its own, so the
    // pointer is read back rather than the buffer. The text is copied at once, as neither need
    // outlive this call.
    return d.item.pszText ? std::u16string(d.item.pszText) : std::u16string();
  }
  return static_cast<size_t>(sub) < it.texts.size() ? it.texts[static_cast<size_t>(sub)] : std::u16string();
}

void DrawListView(HWND h, HDC hdc) {
  ListViewState* s = ControlState<ListViewState>(h);
  RECT r;
  GetClientRect(h, &r);
  FillSolid(hdc, r, s->bk == CLR_DEFAULT ? GetSysColor(COLOR_WINDOW) : s->bk);
  HFONT old = UseFont(h, hdc);
  SetBkMode(hdc, TRANSPARENT);
  bool report = (Style(h) & LVS_TYPEMASK) == LVS_REPORT;
  bool enabled = IsWindowEnabled(h) != 0;
  if (OwnerDrawn(h)) {
    // The parent draws each row.
    for (int i = s->top; i < static_cast<int>(s->items.size()); ++i) {
      RECT row = ItemRect(h, s, i);
      if (row.top >= r.bottom) break;
      const LvItem& it = s->items[static_cast<size_t>(i)];
      UINT state = (it.state & LVIS_SELECTED ? ODS_SELECTED : 0) | (it.state & LVIS_FOCUSED ? ODS_FOCUS : 0) |
                   (enabled ? 0 : ODS_DISABLED);
      DRAWITEMSTRUCT dis{ODT_LISTVIEW, static_cast<UINT>(GetDlgCtrlID(h)), static_cast<UINT>(i), ODA_DRAWENTIRE,
                         state, h, hdc, row, static_cast<ULONG_PTR>(it.param)};
      SendMessageW(GetAncestor(h, GA_PARENT), WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
    }
    SelectObject(hdc, old);
    return;
  }
  for (int i = s->top; i < static_cast<int>(s->items.size()); ++i) {
    RECT row = ItemRect(h, s, i);
    if (row.top >= r.bottom) break;
    const LvItem& it = s->items[static_cast<size_t>(i)];
    // Without the focus a selection is not highlighted unless LVS_SHOWSELALWAYS is set. That is
    // why focus changes repaint the whole list.
    bool selected = (it.state & LVIS_SELECTED) && (GetFocus() == h || (Style(h) & LVS_SHOWSELALWAYS));
    int x = 2;
    // A report with no columns still draws one cell, the item's own text over the full width.
    // Other views always draw just that one.
    size_t cols = report ? std::max<size_t>(1, s->columns.size()) : 1;
    for (size_t c = 0; c < cols; ++c) {
      int width = report && c < s->columns.size() ? s->columns[c].width : r.right;
      RECT cell{x, row.top, x + width, row.bottom};
      if (c == 0 && (s->exStyle & LVS_EX_CHECKBOXES)) {
        RECT box{cell.left + 1, cell.top + 2, cell.left + 14, cell.top + 15};
        // The state image index is shifted down from bits 12 to 15: 0x2000 gives 2 and a checked
        // box, while 0x1000 or no index at all gives an empty one.
        DrawCheckMark(hdc, box, ((it.state & LVIS_STATEIMAGEMASK) >> 12) == 2 ? 1 : 0, enabled);
        // The cell's left edge moves past the box, and then past the image, before the highlight
        // is filled, so the highlight starts at the text and covers neither.
        cell.left += 17;
      }
      if (c == 0 && s->images[LVSIL_SMALL]) {
        DrawImageListEntry(s->images[LVSIL_SMALL], it.image, hdc, cell.left, cell.top);
        cell.left += 18;
      }
      std::u16string t = ItemText(h, s, i, static_cast<int>(c));
      if (selected && (c == 0 || (s->exStyle & LVS_EX_FULLROWSELECT))) {
        FillSolid(hdc, cell, GetSysColor(COLOR_HIGHLIGHT));
        SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
      } else {
        // Set for every cell, since a highlighted cell before it leaves its own text colour in the
        // DC.
        SetTextColor(hdc, !enabled ? GetSysColor(COLOR_GRAYTEXT) : s->text == CLR_DEFAULT ? GetSysColor(COLOR_WINDOWTEXT) : s->text);
      }
      RECT tr = cell;
      tr.left += 2;
      DrawTextW(hdc, t.c_str(), static_cast<int>(t.size()), &tr, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
      if (s->exStyle & LVS_EX_GRIDLINES) {
        FillSolid(hdc, RECT{cell.left, cell.bottom - 1, cell.right, cell.bottom}, GetSysColor(COLOR_BTNFACE));
        FillSolid(hdc, RECT{cell.right - 1, cell.top, cell.right, cell.bottom}, GetSysColor(COLOR_BTNFACE));
      }
      x += width;
    }
  }
  SelectObject(hdc, old);
}

// Changes an item's state with LVN_ITEMCHANGING (which may refuse) and LVN_ITEMCHANGED.
bool SetState(HWND h, ListViewState* s, int i, UINT state, UINT mask) {
  LvItem& it = s->items[static_cast<size_t>(i)];
  // Bits outside the mask are kept. With an item selected and focused, state 0 under mask
  // LVIS_SELECTED drops the selection and leaves the focus.
  UINT next = (it.state & ~mask) | (state & mask);
  // No change means no notification and no repaint, so callers can run over all rows without
  // flooding the parent.
  if (next == it.state) return true;
  NMLISTVIEW n{};
  n.iItem = i;
  n.uNewState = next;
  n.uOldState = it.state;
  n.uChanged = LVIF_STATE;
  n.lParam = it.param;
  if (NotifyParentNm(h, &n.hdr, LVN_ITEMCHANGING)) return false;
  UINT old = it.state;
  s->items[static_cast<size_t>(i)].state = next;
  NMLISTVIEW n2{};
  n2.iItem = i;
  n2.uNewState = next;
  n2.uOldState = old;
  n2.uChanged = LVIF_STATE;
  n2.lParam = s->items[static_cast<size_t>(i)].param;
  NotifyParentNm(h, &n2.hdr, LVN_ITEMCHANGED);
  InvalidateRect(h, nullptr, TRUE);
  return true;
}

// With `only` set, other rows lose selection and focus first, so the parent hears the old rows go
// before the new one comes. The index must be valid. The row also becomes the anchor for a later
// Shift click.
void Select(HWND h, ListViewState* s, int i, bool only) {
  if (only) {
    for (int k = 0; k < static_cast<int>(s->items.size()); ++k) {
      if (k != i && (s->items[static_cast<size_t>(k)].state & (LVIS_SELECTED | LVIS_FOCUSED))) {
        SetState(h, s, k, 0, LVIS_SELECTED | LVIS_FOCUSED);
      }
    }
  }
  SetState(h, s, i, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  s->mark = i;
}

// A click with the keys of its wParam held, as a person selects rows: the
// row alone; with Ctrl the row toggled and the others kept; with Shift the
// rows from the anchor (the selection mark) to the row, and with Ctrl too
// added to those already selected. A list of one selection takes every
// click as a plain one. The clicked row takes the focus; a plain or Ctrl
// click makes it the anchor.
void ClickSelect(HWND h, ListViewState* s, int i, WPARAM keys) {
  const bool single = (Style(h) & LVS_SINGLESEL) != 0;
  const bool ctrl = !single && (keys & MK_CONTROL);
  const bool shift = !single && (keys & MK_SHIFT);
  const int count = static_cast<int>(s->items.size());
  if (shift) {
    // A mark never set, or left beyond the end, falls back to the clicked row, which then makes a
    // range of one.
    const int anchor = s->mark >= 0 && s->mark < count ? s->mark : i;
    const int low = std::min(anchor, i), high = std::max(anchor, i);
    // One change a row, so that the parent hears each row once.
    for (int k = 0; k < count; ++k) {
      const bool inRange = k >= low && k <= high;
      const UINT state = (inRange ? LVIS_SELECTED : 0) | (k == i ? LVIS_FOCUSED : 0);
      // The mask decides what happens outside the range: with plain Shift those rows are
      // deselected, while with Ctrl too LVIS_SELECTED is left out and they keep what they had. The
      // focus bit is in every mask, so only row i ends up with it.
      const UINT mask = LVIS_FOCUSED | (inRange || !ctrl ? LVIS_SELECTED : 0);
      SetState(h, s, k, state, mask);
    }
    // The anchor stays put, so repeated Shift clicks pivot on it: with anchor 2, a click on 5
    // selects 2 to 5, and one on 0 then selects 0 to 2.
    s->mark = anchor;
    return;
  }
  if (ctrl) {
    for (int k = 0; k < count; ++k) {
      if (k != i) SetState(h, s, k, 0, LVIS_FOCUSED);
    }
    const bool selected = (s->items[static_cast<size_t>(i)].state & LVIS_SELECTED) != 0;
    SetState(h, s, i, (selected ? 0 : LVIS_SELECTED) | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    s->mark = i;
    return;
  }
  Select(h, s, i, true);
}

// Shared by insert and set. An insert passes index -1 for an item not yet in the list, so no state
// change is notified for a row the parent cannot look up.
void ApplyItem(HWND h, ListViewState* s, LvItem* it, const LVITEMW* in, int index) {
  size_t sub = static_cast<size_t>(std::max(0, in->iSubItem));
  if (in->mask & LVIF_TEXT) {
    if (sub == 0) it->textCallback = in->pszText == LPSTR_TEXTCALLBACKW;
    // Setting text 3 on an item that has one text grows the vector to four, with empty strings for
    // 1 and 2.
    if (it->texts.size() <= sub) it->texts.resize(sub + 1);
    it->texts[sub] = in->pszText && in->pszText != LPSTR_TEXTCALLBACKW ? std::u16string(in->pszText) : std::u16string();
  }
  // Image, param, indent and state belong to the whole item, so a sub-item carries nothing but its
  // text.
  if (sub != 0) return;
  if (in->mask & LVIF_IMAGE) it->image = in->iImage;
  if (in->mask & LVIF_PARAM) it->param = in->lParam;
  if (in->mask & LVIF_INDENT) it->indent = in->iIndent;
  // State comes last because SetState calls the parent, whose handler may change the item vector;
  // `it` is not used after that.
  if ((in->mask & LVIF_STATE) && index >= 0) SetState(h, s, index, in->state, in->stateMask);
}

LRESULT ListViewProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  ListViewState* s = ControlState<ListViewState>(h);
  if (!s) return 0;
  int count = static_cast<int>(s->items.size());
  // The cast to int turns an index of -1 in a WPARAM back into a negative number, which is
  // refused.
  auto valid = [&](WPARAM i) { return static_cast<int>(i) >= 0 && static_cast<int>(i) < count; };
  switch (m) {
    case WM_CREATE: {
      RECT r;
      GetClientRect(h, &r);
      s->header = CreateWindowExW(0, WC_HEADERW, u"",
                                  WS_CHILD | (HeaderHeight(h) ? WS_VISIBLE : 0) | HDS_BUTTONS | HDS_HORZ, 0, 0, r.right,
                                  20, h, nullptr, nullptr, nullptr);
      // The first moment the parent can be asked for a row height. It is asked again when the
      // window's position or size changes.
      MeasureRows(h, s);
      return 0;
    }
    case WM_SETFONT:
      if (s->header) SendMessageW(s->header, WM_SETFONT, w, l);
      return DefWindowProcW(h, m, w, l);
    case WM_WINDOWPOSCHANGED:
      MeasureRows(h, s);
      return DefWindowProcW(h, m, w, l);
    case LVM_GETHEADER: return reinterpret_cast<LRESULT>(s->header);
    case LVM_GETITEMCOUNT: return count;
    // A hint that sets memory aside. No rows are added and LVM_GETITEMCOUNT stays the same.
    case LVM_SETITEMCOUNT: s->items.reserve(w); return TRUE;
    case LVM_INSERTCOLUMNW: {
      const LVCOLUMNW* in = reinterpret_cast<const LVCOLUMNW*>(l);
      if (!in) return -1;
      Column c;
      if (in->mask & LVCF_FMT) c.fmt = in->fmt;
      if (in->mask & LVCF_WIDTH) c.width = in->cx;
      if ((in->mask & LVCF_TEXT) && in->pszText) c.text = in->pszText;
      c.subItem = (in->mask & LVCF_SUBITEM) ? in->iSubItem : static_cast<int>(w);
      size_t at = std::min<size_t>(w, s->columns.size());
      s->columns.insert(s->columns.begin() + static_cast<long>(at), c);
      HDITEMW hi{};
      hi.mask = HDI_WIDTH | HDI_TEXT | HDI_FORMAT;
      hi.cxy = c.width;
      // For an empty string this points at its terminator, so a column without a text gives the
      // header an empty one. `c` outlives the SendMessageW call that reads it.
      hi.pszText = &c.text[0];
      hi.fmt = c.fmt & LVCFMT_JUSTIFYMASK;
      // The clamped index goes to the header, not the caller's, so both vectors get the column at
      // the same place.
      SendMessageW(s->header, HDM_INSERTITEMW, at, reinterpret_cast<LPARAM>(&hi));
      InvalidateRect(h, nullptr, TRUE);
      return static_cast<LRESULT>(at);
    }
    case LVM_SETCOLUMNW: case LVM_GETCOLUMNW: {
      LVCOLUMNW* io = reinterpret_cast<LVCOLUMNW*>(l);
      if (!io || w >= s->columns.size()) return FALSE;
      Column& c = s->columns[w];
      if (m == LVM_SETCOLUMNW) {
        if (io->mask & LVCF_FMT) c.fmt = io->fmt;
        if (io->mask & LVCF_WIDTH) c.width = io->cx;
        if ((io->mask & LVCF_TEXT) && io->pszText) c.text = io->pszText;
        InvalidateRect(h, nullptr, TRUE);
      } else {
        if (io->mask & LVCF_FMT) io->fmt = c.fmt;
        if (io->mask & LVCF_WIDTH) io->cx = c.width;
        if ((io->mask & LVCF_TEXT) && io->pszText && io->cchTextMax > 0) {
          size_t n = std::min<size_t>(c.text.size(), static_cast<size_t>(io->cchTextMax - 1));
          c.text.copy(io->pszText, n);
          io->pszText[n] = 0;
        }
        if (io->mask & LVCF_SUBITEM) io->iSubItem = c.subItem;
      }
      return TRUE;
    }
    case LVM_DELETECOLUMN:
      if (w >= s->columns.size()) return FALSE;
      s->columns.erase(s->columns.begin() + static_cast<long>(w));
      SendMessageW(s->header, HDM_DELETEITEM, w, 0);
      return TRUE;
    case LVM_SETCOLUMNWIDTH: {
      if (w >= s->columns.size() && !s->columns.empty()) return FALSE;
      if (s->columns.empty()) s->columns.push_back(Column{});
      // The width travels in the low word, so it is read back as a signed 16-bit number:
      // LVSCW_AUTOSIZE arrives as 0xFFFF and becomes -1 again.
      int width = static_cast<int>(static_cast<short>(LOWORD(l)));
      if (width == LVSCW_AUTOSIZE || width == LVSCW_AUTOSIZE_USEHEADER) {
        // As wide as the column's widest text (the heading too when asked).
        HDC dc = GetDC(h);
        HFONT old = UseFont(h, dc);
        auto measure = [&](const std::u16string& t) {
          SIZE size{0, 0};
          if (!t.empty()) GetTextExtentPoint32W(dc, t.c_str(), static_cast<int>(t.size()), &size);
          return static_cast<int>(size.cx) + 12;
        };
        // Starts from the heading's width or from 0. With no rows, plain LVSCW_AUTOSIZE therefore
        // gives 0 and closes the column.
        int widest = width == LVSCW_AUTOSIZE_USEHEADER ? measure(s->columns[w].text) : 0;
        for (int i = 0; i < count; ++i) widest = std::max(widest, measure(ItemText(h, s, i, static_cast<int>(w))));
        SelectObject(dc, old);
        ReleaseDC(h, dc);
        // The last column takes the rest of the list's width.
        if (width == LVSCW_AUTOSIZE_USEHEADER && w + 1 == s->columns.size()) {
          RECT client{};
          GetClientRect(h, &client);
          int others = 0;
          for (size_t i = 0; i + 1 < s->columns.size(); ++i) others += s->columns[i].width;
          // In a client 400 wide with 250 taken by the other columns, the last one becomes at
          // least 150; a longer text still wins.
          widest = std::max(widest, static_cast<int>(client.right - client.left) - others);
        }
        width = widest;
      } else if (width < 0) {
        width = 100;
      }
      s->columns[w].width = width;
      // The header follows without telling anyone (its change comes from here).
      if (HeaderState* hs = ControlState<HeaderState>(s->header); hs && w < hs->items.size()) hs->items[w].width = width;
      InvalidateRect(s->header, nullptr, TRUE);
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    }
    case LVM_GETCOLUMNWIDTH: return w < s->columns.size() ? s->columns[w].width : 0;
    case LVM_INSERTITEMW: {
      const LVITEMW* in = reinterpret_cast<const LVITEMW*>(l);
      if (!in || in->iSubItem != 0) return -1;
      LvItem it;
      LVITEMW copy = *in;
      copy.mask &= ~LVIF_STATE;
      ApplyItem(h, s, &it, &copy, -1);
      // The initial state is stored directly, without LVN_ITEMCHANGING or LVN_ITEMCHANGED;
      // LVN_INSERTITEM is the one notification for a new row.
      if (in->mask & LVIF_STATE) it.state = in->state & in->stateMask;
      // Held between 0 and the count, so a very large index appends. A sorted list ignores it
      // below.
      int at = std::min(std::max(in->iItem, 0), count);
      if (Style(h) & (LVS_SORTASCENDING | LVS_SORTDESCENDING)) {
        bool up = (Style(h) & LVS_SORTASCENDING) != 0;
        at = 0;
        std::u16string t = it.texts.empty() ? std::u16string() : it.texts[0];
        while (at < count) {
          const std::u16string& o = s->items[static_cast<size_t>(at)].texts.empty() ? std::u16string() : s->items[static_cast<size_t>(at)].texts[0];
          // Stops at the first row that must come after the new one, so equal texts keep the order
          // they were inserted in. Ascending, "b" put into "a", "b", "c" lands at 2. The
          // comparison is by code unit, so capitals sort before small letters.
          if (up ? o > t : o < t) break;
          ++at;
        }
      }
      s->items.insert(s->items.begin() + at, it);
      NMLISTVIEW n{};
      n.iItem = at;
      NotifyParentNm(h, &n.hdr, LVN_INSERTITEM);
      InvalidateRect(h, nullptr, TRUE);
      return at;
    }
    case LVM_SETITEMW: case LVM_SETITEMTEXTW: {
      LVITEMW* in = reinterpret_cast<LVITEMW*>(l);
      int i = m == LVM_SETITEMW ? (in ? in->iItem : -1) : static_cast<int>(w);
      if (!in || !valid(static_cast<WPARAM>(i))) return FALSE;
      LVITEMW copy = *in;
      // LVM_SETITEMTEXTW takes its row from wParam and does not rely on the caller's mask, so the
      // mask is set on a copy and the caller's structure is left alone.
      if (m == LVM_SETITEMTEXTW) copy.mask = LVIF_TEXT;
      ApplyItem(h, s, &s->items[static_cast<size_t>(i)], &copy, i);
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    }
    case LVM_GETITEMW: case LVM_GETITEMTEXTW: {
      LVITEMW* io = reinterpret_cast<LVITEMW*>(l);
      int i = m == LVM_GETITEMW ? (io ? io->iItem : -1) : static_cast<int>(w);
      if (!io || !valid(static_cast<WPARAM>(i))) return m == LVM_GETITEMW ? FALSE : 0;
      const LvItem& it = s->items[static_cast<size_t>(i)];
      std::u16string t = ItemText(h, s, i, io->iSubItem);
      if ((m == LVM_GETITEMTEXTW || (io->mask & LVIF_TEXT)) && io->pszText && io->cchTextMax > 0) {
        size_t n = std::min<size_t>(t.size(), static_cast<size_t>(io->cchTextMax - 1));
        t.copy(io->pszText, n);
        io->pszText[n] = 0;
        // The text message answers with the number of characters copied, without the terminator.
        if (m == LVM_GETITEMTEXTW) return static_cast<LRESULT>(n);
      }
      if (io->mask & LVIF_IMAGE) io->iImage = it.image;
      if (io->mask & LVIF_PARAM) io->lParam = it.param;
      if (io->mask & LVIF_STATE) io->state = it.state & io->stateMask;
      if (io->mask & LVIF_INDENT) io->iIndent = it.indent;
      return TRUE;
    }
    case LVM_SETITEMSTATE: {
      const LVITEMW* in = reinterpret_cast<const LVITEMW*>(l);
      if (!in) return FALSE;
      // Index -1 applies the change to every row and answers TRUE even if the parent refused some
      // of them.
      if (static_cast<int>(w) == -1) {
        for (int i = 0; i < count; ++i) SetState(h, s, i, in->state, in->stateMask);
        return TRUE;
      }
      if (!valid(w)) return FALSE;
      // In a list of one selection the other selected rows are cleared before the new one is set.
      // Their focus bit is left alone.
      if ((in->stateMask & LVIS_SELECTED) && (in->state & LVIS_SELECTED) && (Style(h) & LVS_SINGLESEL)) {
        for (int k = 0; k < count; ++k) {
          if (k != static_cast<int>(w) && (s->items[static_cast<size_t>(k)].state & LVIS_SELECTED)) {
            SetState(h, s, k, 0, LVIS_SELECTED);
          }
        }
      }
      return SetState(h, s, static_cast<int>(w), in->state, in->stateMask) ? TRUE : FALSE;
    }
    case LVM_GETITEMSTATE: return valid(w) ? static_cast<LRESULT>(s->items[w].state & static_cast<UINT>(l)) : 0;
    case LVM_GETSELECTEDCOUNT:
      return std::count_if(s->items.begin(), s->items.end(), [](const LvItem& i) { return (i.state & LVIS_SELECTED) != 0; });
    case LVM_GETNEXTITEM: {
      UINT want = static_cast<UINT>(l) & (LVNI_SELECTED | LVNI_FOCUSED);
      bool up = (l & LVNI_ABOVE) != 0;
      int start = static_cast<int>(w);
      // The search leaves out the starting row, so -1 begins a downward search at row 0. A caller
      // walks all selected rows by passing each answer back in until it gets -1.
      for (int i = up ? start - 1 : start + 1; up ? i >= 0 : i < count; up ? --i : ++i) {
        UINT st = s->items[static_cast<size_t>(i)].state;
        // All the wanted bits must be present; with none wanted, the very next row is the answer.
        if (((want & LVNI_SELECTED) && !(st & LVIS_SELECTED)) || ((want & LVNI_FOCUSED) && !(st & LVIS_FOCUSED))) continue;
        return i;
      }
      return -1;
    }
    case LVM_FINDITEMW: {
      const LVFINDINFOW* f = reinterpret_cast<const LVFINDINFOW*>(l);
      if (!f) return -1;
      // Starts after the given row, so -1 searches the whole list, and does not wrap round. Texts
      // are read from the store, so a callback item is compared as an empty string.
      for (int i = static_cast<int>(w) + 1; i < count; ++i) {
        const LvItem& it = s->items[static_cast<size_t>(i)];
        if ((f->flags & LVFI_PARAM) && it.param == f->lParam) return i;
        if ((f->flags & (LVFI_STRING | LVFI_PARTIAL)) && f->psz) {
          std::u16string t = it.texts.empty() ? std::u16string() : it.texts[0];
          std::u16string want(f->psz);
          bool ok = (f->flags & LVFI_PARTIAL) ? t.compare(0, want.size(), want) == 0 : SameName(t, want);
          if (ok) return i;
        }
      }
      return -1;
    }
    case LVM_DELETEITEM: {
      if (!valid(w)) return FALSE;
      NMLISTVIEW n{};
      n.iItem = static_cast<int>(w);
      n.lParam = s->items[w].param;
      // Sent while the row still exists, so the parent can read the item at this index and free
      // what its param refers to.
      NotifyParentNm(h, &n.hdr, LVN_DELETEITEM);
      s->items.erase(s->items.begin() + static_cast<long>(w));
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    }
    case LVM_DELETEALLITEMS: {
      NMLISTVIEW n{};
      n.iItem = -1;
      // A parent that answers TRUE wants no LVN_DELETEITEM for each.
      bool quiet = NotifyParentNm(h, &n.hdr, LVN_DELETEALLITEMS) != 0;
      // From the last row to the first, all before the vector is cleared, so each index is still
      // valid when the parent hears of it.
      for (int i = count - 1; i >= 0 && !quiet; --i) {
        NMLISTVIEW d{};
        d.iItem = i;
        d.lParam = s->items[static_cast<size_t>(i)].param;
        NotifyParentNm(h, &d.hdr, LVN_DELETEITEM);
      }
      s->items.clear();
      s->top = 0;
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    }
    case LVM_SORTITEMS: {
      PFNLVCOMPARE cmp = reinterpret_cast<PFNLVCOMPARE>(l);
      if (!cmp) return FALSE;
      // Whole items move, so selection, check state and texts go along with their param. Rows that
      // compare equal keep their order. The callback sees the two params and the caller's value
      // from wParam, and must give a consistent order, as std::stable_sort requires.
      std::stable_sort(s->items.begin(), s->items.end(),
                       [&](const LvItem& a, const LvItem& b) { return cmp(a.param, b.param, static_cast<LPARAM>(w)) < 0; });
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    }
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
      DWORD old = s->exStyle;
      // A mask of 0 means all bits, so the new style replaces the old one whole. Otherwise bits
      // outside the mask are kept.
      DWORD mask = w ? static_cast<DWORD>(w) : 0xFFFFFFFFu;
      s->exStyle = (s->exStyle & ~mask) | (static_cast<DWORD>(l) & mask);
      InvalidateRect(h, nullptr, TRUE);
      return old;
    }
    case LVM_GETEXTENDEDLISTVIEWSTYLE: return s->exStyle;
    case LVM_SETIMAGELIST: {
      if (w > 2) return 0;
      HIMAGELIST old = s->images[w];
      s->images[w] = reinterpret_cast<HIMAGELIST>(l);
      return reinterpret_cast<LRESULT>(old);
    }
    case LVM_GETIMAGELIST: return w <= 2 ? reinterpret_cast<LRESULT>(s->images[w]) : 0;
    case LVM_SETBKCOLOR: s->bk = static_cast<COLORREF>(l); return TRUE;
    case LVM_GETBKCOLOR: return s->bk == CLR_DEFAULT ? GetSysColor(COLOR_WINDOW) : s->bk;
    case LVM_SETTEXTCOLOR: s->text = static_cast<COLORREF>(l); return TRUE;
    case LVM_GETTEXTCOLOR: return s->text == CLR_DEFAULT ? GetSysColor(COLOR_WINDOWTEXT) : s->text;
    case LVM_SETTEXTBKCOLOR: s->textBk = static_cast<COLORREF>(l); return TRUE;
    case LVM_GETTEXTBKCOLOR: return s->textBk;
    case LVM_GETTOPINDEX: return s->top;
    case LVM_GETCOUNTPERPAGE: {
      RECT r;
      GetClientRect(h, &r);
      // Whole rows alone count: 190 high less a header of 20 gives 170, or 10 rows of 17. At least
      // 1 is answered, even for a window too low for one row.
      return std::max(1, static_cast<int>(r.bottom - HeaderHeight(h)) / RowHeight(s));
    }
    case LVM_ENSUREVISIBLE: {
      if (!valid(w)) return FALSE;
      RECT r;
      GetClientRect(h, &r);
      int per = std::max(1, static_cast<int>(r.bottom - HeaderHeight(h)) / RowHeight(s));
      // Scrolls no further than needed. With 10 rows to a page and top at 0, row 15 sets top to 6
      // and becomes the last full row, while row 4 changes nothing.
      if (static_cast<int>(w) < s->top) s->top = static_cast<int>(w);
      if (static_cast<int>(w) >= s->top + per) s->top = static_cast<int>(w) - per + 1;
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    }
    case LVM_GETITEMRECT: case LVM_GETSUBITEMRECT: {
      RECT* out = reinterpret_cast<RECT*>(l);
      if (!out || !valid(w)) return FALSE;
      // In: left the part asked for, top the sub-item (LVM_GETSUBITEMRECT).
      const int part = out->left;
      const int sub = m == LVM_GETSUBITEMRECT ? out->top : 0;
      // Sub-item 0 is allowed even without columns; its cell is then as wide as the client area.
      if (sub < 0 || (sub > 0 && static_cast<size_t>(sub) >= s->columns.size())) return FALSE;
      RECT row = ItemRect(h, s, static_cast<int>(w));
      if (m == LVM_GETITEMRECT && (part == LVIR_BOUNDS || part == LVIR_SELECTBOUNDS)) {
        *out = row;
        return TRUE;
      }
      // A column's cell: sub-item 0's bounds are the whole row, as the
      // common controls give them.
      int x = 0;
      for (int c = 0; c < sub; ++c) x += s->columns[static_cast<size_t>(c)].width;
      const int width = s->columns.empty() ? row.right : s->columns[static_cast<size_t>(sub)].width;
      RECT cell{x, row.top, x + width, row.bottom};
      if (m == LVM_GETSUBITEMRECT && sub == 0 && part == LVIR_BOUNDS) cell = row;
      const int icon = (sub == 0 || (s->exStyle & LVS_EX_SUBITEMIMAGES)) && s->images[LVSIL_SMALL] ? 16 : 0;
      // The icon part is the first 16 pixels of the cell and the label the rest. Without a small
      // image list the icon part is empty and the label fills the cell. Both are held to the
      // cell's right edge, so a narrow column gives no inverted rectangle.
      if (part == LVIR_ICON) cell.right = std::min(cell.right, cell.left + icon);
      if (part == LVIR_LABEL) cell.left = std::min(cell.right, cell.left + icon);
      *out = cell;
      return TRUE;
    }
    case LVM_HITTEST: {
      LVHITTESTINFO* hit = reinterpret_cast<LVHITTESTINFO*>(l);
      if (!hit) return -1;
      // The reverse of ItemRect: with a header of 20, rows of 17 and top at 3, y 54 gives 34 / 17
      // + 3 = 5. The test below also catches points within the header, which the division would
      // round toward 0.
      int row = (hit->pt.y - HeaderHeight(h)) / RowHeight(s) + s->top;
      if (hit->pt.y < HeaderHeight(h) || row < 0 || row >= count) {
        hit->flags = LVHT_NOWHERE;
        hit->iItem = -1;
        return -1;
      }
      hit->flags = LVHT_ONITEMLABEL;
      hit->iItem = row;
      hit->iSubItem = 0;
      return row;
    }
    case LVM_SETSELECTIONMARK: {
      int old = s->mark;
      s->mark = static_cast<int>(l);
      return old;
    }
    case LVM_GETSELECTIONMARK: return s->mark;
    case LVM_SETCALLBACKMASK: s->callbackMask = static_cast<UINT>(w); return TRUE;
    case LVM_GETCALLBACKMASK: return s->callbackMask;
    case LVM_GETSTRINGWIDTHW: {
      LPCWSTR t = reinterpret_cast<LPCWSTR>(l);
      // An estimate of 6 for each UTF-16 unit, with no font consulted: "abc" gives 18.
      return t ? static_cast<LRESULT>(std::u16string(t).size() * 6) : 0;
    }
    case LVM_REDRAWITEMS: case LVM_UPDATE: case LVM_ARRANGE:
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    case WM_NOTIFY: {
      // A column the person sized in the header takes its new width; a
      // divider's double click sizes its column to its texts.
      const NMHEADERW* n = reinterpret_cast<const NMHEADERW*>(l);
      if (n && n->hdr.hwndFrom == s->header && n->iItem >= 0 && static_cast<size_t>(n->iItem) < s->columns.size()) {
        if (n->hdr.code == HDN_ITEMCHANGEDW && n->pitem && (n->pitem->mask & HDI_WIDTH)) {
          s->columns[static_cast<size_t>(n->iItem)].width = n->pitem->cxy;
          InvalidateRect(h, nullptr, TRUE);
        } else if (n->hdr.code == HDN_DIVIDERDBLCLICKW) {
          const LRESULT r = SendMessageW(GetAncestor(h, GA_PARENT), WM_NOTIFY, w, l);
          // The parent hears of the double click first, then the column is sized. That goes
          // straight into the header's state, so no further header notification comes back here.
          SendMessageW(h, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(n->iItem), LVSCW_AUTOSIZE);
          return r;
        }
      }
      // The header's notifications go on to the list view's parent.
      return SendMessageW(GetAncestor(h, GA_PARENT), WM_NOTIFY, w, l);
    }
    case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK: {
      // Taken before the selection changes, so the parent gets NM_SETFOCUS ahead of the item
      // changes. Skipped when the list already has the focus.
      if (GetFocus() != h) SetFocus(h);
      LVHITTESTINFO hit{POINT{GET_X_LPARAM(l), GET_Y_LPARAM(l)}, 0, -1, 0, 0};
      int i = static_cast<int>(SendMessageW(h, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
      // The second press of a double click arrives as WM_LBUTTONDBLCLK, so it neither toggles the
      // check box again nor changes the selection.
      if (i >= 0 && m == WM_LBUTTONDOWN) {
        if ((s->exStyle & LVS_EX_CHECKBOXES) && hit.pt.x < 18) {
          UINT st = s->items[static_cast<size_t>(i)].state & LVIS_STATEIMAGEMASK;
          // Toggles between state images 1 and 2. An item with no state image yet is drawn
          // unchecked and becomes checked by the first click.
          SetState(h, s, i, st == INDEXTOSTATEIMAGEMASK(2) ? INDEXTOSTATEIMAGEMASK(1) : INDEXTOSTATEIMAGEMASK(2),
                   LVIS_STATEIMAGEMASK);
        }
        ClickSelect(h, s, i, w);
      }
      NMITEMACTIVATE n{};
      n.iItem = i;
      n.ptAction = hit.pt;
      // Sent after the selection has changed, so a handler that reads the selection sees the new
      // one. A click below the last row is reported too, with item -1, and leaves the selection as
      // it was.
      NotifyParentNm(h, &n.hdr, m == WM_LBUTTONDOWN ? NM_CLICK : NM_DBLCLK);
      if (m == WM_LBUTTONDBLCLK && i >= 0) {
        NMITEMACTIVATE a{};
        a.iItem = i;
        NotifyParentNm(h, &a.hdr, LVN_ITEMACTIVATE);
      }
      return 0;
    }
    case WM_KEYDOWN: {
      NMLVKEYDOWN k{};
      k.wVKey = static_cast<WORD>(w);
      NotifyParentNm(h, &k.hdr, LVN_KEYDOWN);
      // The focused row is looked up after LVN_KEYDOWN, so a handler that moved the focus is taken
      // into account.
      int cur = static_cast<int>(SendMessageW(h, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
      int next = cur;
      // With no focused row `cur` is -1, so Down goes to row 0. On the last row `next` stays equal
      // to `cur` and nothing is notified.
      if (w == VK_DOWN) next = std::min(count - 1, cur + 1);
      if (w == VK_UP) next = std::max(0, cur - 1);
      if (w == VK_HOME) next = 0;
      if (w == VK_END) next = count - 1;
      if (w == VK_SPACE && cur >= 0 && (s->exStyle & LVS_EX_CHECKBOXES)) {
        UINT st = s->items[static_cast<size_t>(cur)].state & LVIS_STATEIMAGEMASK;
        SetState(h, s, cur, st == INDEXTOSTATEIMAGEMASK(2) ? INDEXTOSTATEIMAGEMASK(1) : INDEXTOSTATEIMAGEMASK(2),
                 LVIS_STATEIMAGEMASK);
      }
      if (next >= 0 && next != cur) Select(h, s, next, true);
      return 0;
    }
    // Asks a dialog to leave the arrow keys and characters to the list; otherwise the arrows would
    // move between the dialog's controls.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS: case WM_KILLFOCUS: {
      NMHDR hdr{};
      NotifyParentNm(h, &hdr, m == WM_SETFOCUS ? NM_SETFOCUS : NM_KILLFOCUS);
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    }
    case WM_PAINT: PaintWith(h, DrawListView); return 0;
    case WM_ERASEBKGND: return 1;
    default: return DefWindowProcW(h, m, w, l);
  }
}

}  // namespace

// CS_DBLCLKS is what makes the system send WM_LBUTTONDBLCLK; without it a divider's double click
// would come as two presses and never size a column.
void RegisterHeaderClass() { RegisterSystemClass(WC_HEADERW, HeaderProc, 0, CS_DBLCLKS, -1); }
// CS_DBLCLKS again: NM_DBLCLK and LVN_ITEMACTIVATE are sent from WM_LBUTTONDBLCLK alone.
void RegisterListViewClass() { RegisterSystemClass(WC_LISTVIEWW, ListViewProc, 0, CS_DBLCLKS, -1); }

// A person clicking a list view's item, with the keys `keysHeld`
// (MK_CONTROL, MK_SHIFT) held.
bool PickListViewItem(HWND c, int index, UINT keysHeld) {
  ListViewState* s = ControlState<ListViewState>(c);
  if (!s || index < 0 || index >= static_cast<int>(s->items.size())) return false;
  // Must come before the rectangle is taken, as it may change the top index and with it the row's
  // y.
  SendMessageW(c, LVM_ENSUREVISIBLE, static_cast<WPARAM>(index), FALSE);
  RECT r = ItemRect(c, s, index);
  const WPARAM keys = keysHeld & (MK_CONTROL | MK_SHIFT);
  // The press goes through the ordinary click path, hit test included, so the parent gets the same
  // notifications as from a mouse. An x of 30 lies past the check box zone, which ends before 18,
  // so the item is selected without being toggled.
  SendMessageW(c, WM_LBUTTONDOWN, MK_LBUTTON | keys, MAKELPARAM(30, r.top + 2));
  SendMessageW(c, WM_LBUTTONUP, keys, MAKELPARAM(30, r.top + 2));
  return true;
}

}  // namespace uiwin
}  // namespace plat
