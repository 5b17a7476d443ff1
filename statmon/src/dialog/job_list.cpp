/*
 * Draws the rows of the status window's list and restrains its column header by subclassing both
 * windows, with the object's address as the subclass data. The dialog forwards measure and draw
 * requests to the list object, which reads the page name through a shared pointer on each row and
 * so follows a page change by itself. Column 0 of a row settles which set of level pictures a
 * later column uses, so columns are drawn from left to right. The job pages are recognised by
 * their eight columns, in the list's notifications as well as in the header's hit test.
 */
#include "dialog/job_list.h"

#include <cstdlib>

#include "mfc/window.h"
#include "win/wingdi.h"

namespace statmon {

namespace {

// Both names are compared with the page name the dialog sets, so they must stay equal to its tab
// captions, letter for letter.
const char16_t kPaper[] = u"Paper Status";
const char16_t kToner[] = u"Toner Status";
constexpr int kLevelWidth = 16, kLevelHeight = 26;
constexpr size_t kMaxCell = 1024;
// The level pictures by kind and level (levels 0 and 1 of paper share one).
constexpr UINT kLevelPictures[5][6] = {{141, 141, 138, 139, 137, 140},
                                       {156, 157, 158, 159, 160, 161},
                                       {162, 163, 164, 165, 166, 167},
                                       {168, 169, 170, 171, 172, 173},
                                       {174, 175, 176, 177, 178, 179}};

// An empty text counts as measured with size 0 by 0, so false means that GDI failed on real text.
bool Measure(HDC dc, const std::u16string& text, SIZE* size) {
  *size = SIZE{0, 0};
  return text.empty() || GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), size) != FALSE;
}

void Draw(HDC dc, const std::u16string& text, RECT r) {
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, 0);
}

}  // namespace

// The window may be gone before the object. Proc clears m_hWnd on WM_NCDESTROY, and IsWindow
// covers a handle that died otherwise.
CBDJobListCtrl::~CBDJobListCtrl() {
  if (m_hWnd && IsWindow(m_hWnd)) RemoveWindowSubclass(m_hWnd, &Proc, 1);
  if (levels_) ImageList_Destroy(levels_);
}

// The raw address of this object goes into the subclass, so the object has to stay in place while
// the window lives. On failure m_hWnd stays null.
bool CBDJobListCtrl::Attach(HWND list) {
  if (!list || !SetWindowSubclass(list, &Proc, 1, reinterpret_cast<DWORD_PTR>(this))) return false;
  m_hWnd = list;
  return true;
}

// "24%" gives 1, "25%" gives 2, "99%" gives 4 and "100%" gives 5. Text without a leading number,
// such as "?%" or a bare "%", parses as 0 and gives level 0, not -1.
int CBDJobListCtrl::LevelOf(const std::u16string& text) {
  const size_t percent = text.find(u'%');
  if (text.empty() || percent == std::u16string::npos) return -1;
  std::string number;
  // A character outside ASCII becomes "?", at which strtol stops, instead of being narrowed to
  // some unrelated byte.
  for (size_t i = 0; i < percent; ++i) number.push_back(text[i] < 128 ? static_cast<char>(text[i]) : '?');
  const long n = std::strtol(number.c_str(), nullptr, 10);
  if (n <= 0) return 0;
  if (n < 25) return 1;
  if (n < 50) return 2;
  if (n < 75) return 3;
  if (n < 100) return 4;
  return 5;
}

// The estimate assumes characters of equal width. With 20 characters, 200 pixels wide and 100
// available, fit is 21 * 100 / 200 = 10, so 7 characters and "..." remain. A fit of 3 or less
// leaves the first character alone. The arguments are unsigned, so callers must rule out a
// negative width first.
std::u16string CBDJobListCtrl::Cut(const std::u16string& text, unsigned width, unsigned available) {
  if (width == 0) return text;
  const unsigned fit = static_cast<unsigned>((text.size() + 1) * available / width);
  if (fit > 3) return text.substr(0, std::min<size_t>(fit - 3, text.size())) + u"...";
  return text.substr(0, 1);
}

// A height of 5 stands when there is no window or font yet. With a font 16 pixels high the row
// becomes 21.
void CBDJobListCtrl::MeasureItem(MEASUREITEMSTRUCT* item) const {
  item->itemHeight = 5;
  HFONT font = m_hWnd ? reinterpret_cast<HFONT>(SendMessageW(m_hWnd, WM_GETFONT, 0, 0)) : nullptr;
  if (!font) return;
  HDC dc = GetDC(m_hWnd);
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICW metrics{};
  if (GetTextMetricsW(dc, &metrics)) item->itemHeight = static_cast<UINT>(std::abs(metrics.tmHeight) + 5);
  // The old font goes back before the device context is released, because a font still selected
  // there could not be deleted by its owner.
  SelectObject(dc, old);
  ReleaseDC(m_hWnd, dc);
}

// Six pictures follow each other for each kind, so cyan (kind 3) at level 3 is picture (3 - 1) * 6
// + 3 = 15, loaded from resource 165. The list is built on the first draw and kept until the
// destructor.
void CBDJobListCtrl::DrawLevel(HDC dc, int level, int x, int y) {
  if (!levels_) {
    levels_ = ImageList_Create(kLevelWidth, kLevelHeight, ILC_COLOR24 | ILC_MASK, 30, 0);
    for (const auto& kind : kLevelPictures) {
      for (UINT id : kind) {
        PLAT_HBITMAP bitmap = LoadBitmapW(AfxGetResourceHandle(), MAKEINTRESOURCEW(id));
        // Magenta pixels become the transparent part. The image list copies the bitmap, which is
        // why it can be deleted straight away.
        ImageList_AddMasked(levels_, bitmap, RGB(255, 0, 255));
        if (bitmap) DeleteObject(bitmap);
      }
    }
  }
  ImageList_Draw(levels_, (kind_ - 1) * 6 + level, dc, x, y, ILD_TRANSPARENT);
}

// Each column is filled, then its text is fetched, padded, cut if needed and drawn. The item's own
// rectangle is the starting point for column 0 and for cut texts.
void CBDJobListCtrl::DrawItem(const DRAWITEMSTRUCT* item) {
  HWND header = reinterpret_cast<HWND>(SendMessageW(m_hWnd, LVM_GETHEADER, 0, 0));
  const int columns = static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
  const int row = static_cast<int>(item->itemID);
  HDC dc = item->hDC;
  const bool focus = GetFocus() == m_hWnd;
  const bool selected = (item->itemState & ODS_SELECTED) != 0;
  const bool focused = (item->itemState & ODS_FOCUS) != 0;
  HFONT font = reinterpret_cast<HFONT>(SendMessageW(m_hWnd, WM_GETFONT, 0, 0));
  RECT moving = item->rcItem;
  for (int i = 0; i < columns; ++i) {
    if (i > 0) {
      // Where cut texts and column 0's text go: it moves along the columns.
      moving.left += static_cast<LONG>(SendMessageW(m_hWnd, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(i - 1), 0));
      moving.right += moving.left;
    }
    RECT headerItem{};
    SendMessageW(header, HDM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&headerItem));
    const int width = headerItem.right - headerItem.left;
    const std::u16string& page = *page_;
    // The buffer holds 512 characters with the terminator, so a longer cell text arrives shortened
    // to 511.
    WCHAR buffer[kMaxCell / 2] = {0};
    LVITEMW cellText{};
    cellText.iSubItem = i;
    cellText.pszText = buffer;
    cellText.cchTextMax = static_cast<int>(kMaxCell / 2);
    SendMessageW(m_hWnd, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&cellText));
    std::u16string text(buffer);
    // The list view reads its request from the rectangle: the part wanted in left and, for a
    // subitem, the column in top. For column 0 the bounds cover the whole row, so the first fill
    // paints the full row and later columns paint over their share.
    RECT cell{LVIR_BOUNDS, i, 0, 0};
    SendMessageW(m_hWnd, i == 0 ? LVM_GETITEMRECT : LVM_GETSUBITEMRECT, static_cast<WPARAM>(row),
                 reinterpret_cast<LPARAM>(&cell));

    // A selected row is highlighted while the list has the keyboard focus. Without it, the focused
    // row turns button grey and other selected rows look like plain ones.
    int back = COLOR_WINDOW, fore = COLOR_WINDOWTEXT;
    if (focus && selected) {
      back = COLOR_HIGHLIGHT, fore = COLOR_HIGHLIGHTTEXT;
    } else if (focused) {
      back = COLOR_BTNFACE;
    }
    if (focus && focused) back = COLOR_HIGHLIGHT, fore = COLOR_HIGHLIGHTTEXT;
    FillRect(dc, &cell, GetSysColorBrush(back));
    SetTextColor(dc, GetSysColor(fore));
    SetBkMode(dc, TRANSPARENT);
    HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;

    // This compares the text before the padding is added below. A name that matches nothing leaves
    // kind_ as the previous row set it.
    if (i == 0) {
      if (page == kPaper) kind_ = 1;
      else if (page == kToner && text == u"Black") kind_ = 2;
      else if (page == kToner && text == u"Cyan") kind_ = 3;
      else if (page == kToner && text == u"Magenta") kind_ = 4;
      else if (page == kToner && text == u"Yellow") kind_ = 5;
    }
    // The two spaces are a left margin and count in the measured width. LevelOf gets the text
    // without them.
    text = u"  " + text;
    const bool levelCell = (page == kToner && i == 1) || (page == kPaper && i == 2);
    bool stop = false;
    if (levelCell) {
      // A column of 16 pixels or less has no room beside the picture, so it keeps its background
      // alone. The test also keeps the width passed to Cut from going negative.
      if (width > kLevelWidth) {
        RECT icon{LVIR_ICON, i, 0, 0};
        SendMessageW(m_hWnd, LVM_GETSUBITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&icon));
        SIZE size, space;
        if (!Measure(dc, text, &size) || !Measure(dc, u" ", &space)) {
          stop = true;
        } else {
          const int level = LevelOf(text.substr(2));
          if (level >= 0) DrawLevel(dc, level, icon.left + space.cx, icon.top);
          RECT r = moving;
          r.left += kLevelWidth;
          r.right += size.cx + kLevelWidth;
          // The text has the column less the picture's 16 pixels. In a column of 100 with a space
          // 4 wide, text over 84 pixels is cut, and Cut is told 88.
          if (size.cx > width - kLevelWidth) {
            Draw(dc, Cut(text, static_cast<unsigned>(size.cx), static_cast<unsigned>(width - kLevelWidth + space.cx)),
                 r);
          } else {
            Draw(dc, text, r);
          }
        }
      }
    } else if (i <= 7 && width > 0) {
      SIZE size;
      if (!Measure(dc, text, &size)) {
        stop = true;
      } else if (size.cx > width) {
        Draw(dc, Cut(text, static_cast<unsigned>(size.cx), static_cast<unsigned>(width)), moving);
      } else {
        Draw(dc, text, i == 0 ? moving : cell);
      }
    }
    // The font is restored before a failed measurement ends the row, so the caller gets its device
    // context back as it was.
    if (old) SelectObject(dc, old);
    if (stop) return;
  }
}

LRESULT CALLBACK CBDJobListCtrl::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                      DWORD_PTR data) {
  auto* self = reinterpret_cast<CBDJobListCtrl*>(data);
  switch (message) {
    // The default handler runs first, so that MeasureItem finds the new font through WM_GETFONT.
    // The made-up position change then has the list ask for its row height again, without moving
    // it.
    case WM_SETFONT: {
      // A new font asks for the row height again.
      const LRESULT r = DefSubclassProc(window, message, wParam, lParam);
      RECT rect{};
      GetWindowRect(window, &rect);
      WINDOWPOS pos{window, nullptr, 0, 0, rect.right - rect.left, rect.bottom - rect.top,
                    SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER};
      SendMessageW(window, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
      return r;
    }
    case WM_NOTIFY: {
      // The dividers of the three hidden job columns are not dragged.
      const auto* h = reinterpret_cast<const NMHEADERW*>(lParam);
      HWND header = reinterpret_cast<HWND>(SendMessageW(window, LVM_GETHEADER, 0, 0));
      if (h && h->hdr.hwndFrom == header && (h->hdr.code == HDN_BEGINTRACKW || h->hdr.code == HDN_BEGINTRACKA) &&
          h->iItem >= 0 && h->iItem <= 2 && SendMessageW(header, HDM_GETITEMCOUNT, 0, 0) == 8) {
        return 1;
      }
      return DefSubclassProc(window, message, wParam, lParam);
    }
    // This is the last message of the window. Dropping the subclass and the handle here keeps the
    // destructor from touching a window that no longer exists.
    case WM_NCDESTROY:
      RemoveWindowSubclass(window, &Proc, id);
      self->m_hWnd = nullptr;
      return DefSubclassProc(window, message, wParam, lParam);
    default:
      return DefSubclassProc(window, message, wParam, lParam);
  }
}

CBDJobListHeader::~CBDJobListHeader() {
  if (m_hWnd && IsWindow(m_hWnd)) RemoveWindowSubclass(m_hWnd, &Proc, 1);
}

bool CBDJobListHeader::Attach(HWND header) {
  if (!header || !SetWindowSubclass(header, &Proc, 1, reinterpret_cast<DWORD_PTR>(this))) return false;
  m_hWnd = header;
  return true;
}

// The zone reaches half a cursor width to either side of the third column's right edge. With a 32
// pixel cursor and three columns of width 0, x from -15 to 15 is refused and 16 is allowed. If the
// fourth column is closed to 0 as well, sizing is allowed again, so that it can be pulled open.
bool CBDJobListHeader::ZoneAllows(HWND header, int x) {
  const int half = GetSystemMetrics(SM_CXCURSOR) / 2;
  const int count = static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
  bool allowed = true;
  int sum = 0;
  for (int i = 0; i < count; ++i) {
    HDITEMW item{};
    item.mask = HDI_WIDTH;
    SendMessageW(header, HDM_GETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    sum += item.cxy;
    if (i == 2 && count == 8 && sum - half < x && x < sum + half) allowed = false;
    if (i == 3 && count == 8 && item.cxy == 0) allowed = true;
  }
  return allowed;
}

LRESULT CALLBACK CBDJobListHeader::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                        DWORD_PTR data) {
  auto* self = reinterpret_cast<CBDJobListHeader*>(data);
  switch (message) {
    // The hit test comes before WM_SETCURSOR, which carries no position, so the answer is kept in
    // resize_. The point is in screen coordinates here, while the double click below brings client
    // coordinates.
    case WM_NCHITTEST: {
      POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      ScreenToClient(window, &p);
      self->resize_ = ZoneAllows(window, p.x);
      return DefSubclassProc(window, message, wParam, lParam);
    }
    case WM_SETCURSOR:
      if (!self->resize_) return TRUE;  // the cursor stays as it is
      return DefSubclassProc(window, message, wParam, lParam);
    case WM_LBUTTONDBLCLK:
      if (!ZoneAllows(window, GET_X_LPARAM(lParam))) return 0;
      return DefSubclassProc(window, message, wParam, lParam);
    case WM_NCDESTROY:
      RemoveWindowSubclass(window, &Proc, id);
      self->m_hWnd = nullptr;
      return DefSubclassProc(window, message, wParam, lParam);
    default:
      return DefSubclassProc(window, message, wParam, lParam);
  }
}

}  // namespace statmon
