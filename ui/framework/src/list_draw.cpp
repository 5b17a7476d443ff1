// Owner-drawn list and combo entries: the entry's colours by its state,
// its mark (state icon, check mark or colour swatch), a second icon that
// the page names, and its text. Pages with a drawing of their own reuse
// this with a text callback, so that only the text differs.
#include <cstring>

#include "core/util.h"
#include "ui/framework/ctrl_records.h"
#include "ui/framework/handler_context.h"
#include "ui/framework/list_ctrl.h"
#include "win/locale.h"
#include "win/wingdi.h"
#include "win/winuser.h"

namespace {

// Amounts in pixels at 96 pixels per inch, scaled to the display.
struct Scale {
  // Both axes start at 96, so an unscaled display draws the amounts one to one. MulDiv rounds to
  // the nearest pixel: at 144 per inch a mark of 16 becomes 24, at 120 an amount of 15 becomes 19
  // (18.75).
  int x = 96, y = 96;
  int X(int amount) const { return MulDiv(amount, x, 96); }
  int Y(int amount) const { return MulDiv(amount, y, 96); }
};

// A null context, or an axis reported as zero or less, keeps the default of 96, so the amounts
// never collapse to nothing.
Scale ScaleOf(HDC dc) {
  Scale s;
  if (dc == nullptr) return s;
  const int x = GetDeviceCaps(dc, LOGPIXELSX), y = GetDeviceCaps(dc, LOGPIXELSY);
  if (x > 0) s.x = x;
  if (y > 0) s.y = y;
  return s;
}

constexpr int kMarkSize = 16;
// Windows sends an item number of -1 when the list or combo is empty; there is no entry to ask for
// then.
constexpr UINT kNoItem = static_cast<UINT>(-1);

}  // namespace

extern "C" {

int32_t UI_DrawListCtrlItem(UI_HANDLER_CTX* context, DRAWITEMSTRUCT* draw, const CTRL_DESC* row,
                            const LIST_CTRL_DATA* data, int32_t selector, UI_LIST_TEXT_PROC textProc) {
  if (context == nullptr || draw == nullptr || row == nullptr || data == nullptr) return 0;
  // Focus-only drawing is the control's own.
  if (draw->itemID == kNoItem || (draw->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) == 0) return 0;
  // Selector 1 means a combo box and every other value a list box. The two have separate message
  // numbers, so the choice has to match the kind of window in hwndItem.
  const UINT lengthMessage = selector == 1 ? CB_GETLBTEXTLEN : LB_GETTEXTLEN;
  const UINT textMessage = selector == 1 ? CB_GETLBTEXT : LB_GETTEXT;
  const UINT dataMessage = selector == 1 ? CB_GETITEMDATA : LB_GETITEMDATA;
  const LRESULT length = SendMessageW(draw->hwndItem, lengthMessage, draw->itemID, 0);
  if (length < 0) return 0;
  WCHAR text[512] = {};
  // The text message takes no buffer size, so the length is asked for first. Up to 511 characters
  // fit with the ending zero; a longer entry keeps an empty text but still gets its background and
  // mark.
  if (length < 512) SendMessageW(draw->hwndItem, textMessage, draw->itemID, reinterpret_cast<LPARAM>(text));
  const LRESULT itemData = SendMessageW(draw->hwndItem, dataMessage, draw->itemID, 0);
  // An error answer of -1 becomes 0, so that it is not taken for an icon handle further on.
  return UI_DrawListItem(context, row, data, draw, selector, textProc, text,
                         itemData == LB_ERR ? 0 : static_cast<ULONG_PTR>(itemData));
}

// Draws one entry from values already fetched and returns 1 once it is drawn. With a text callback
// the text argument is not printed, but it still finds the item for the second icon.
int32_t UI_DrawListItem(UI_HANDLER_CTX* context, const CTRL_DESC* row, const LIST_CTRL_DATA* data,
                        DRAWITEMSTRUCT* draw, int32_t selector, UI_LIST_TEXT_PROC textProc, LPCWSTR text,
                        ULONG_PTR itemData) {
  if (draw == nullptr || data == nullptr || draw->hDC == nullptr) return 0;
  HDC dc = draw->hDC;
  const Scale scale = ScaleOf(dc);
  // A disabled control shows its entries grey, selected or not.
  const bool disabled = (draw->itemState & ODS_DISABLED) != 0 || !IsWindowEnabled(draw->hwndItem);
  int textColour, backColour;
  // The disabled test comes before the selected one, so the highlight does not show on a grey
  // control. A grey combo entry takes the button face, while a list keeps the window background.
  if (disabled) {
    textColour = COLOR_GRAYTEXT;
    backColour = selector == 1 ? COLOR_BTNFACE : COLOR_WINDOW;
  } else if ((draw->itemState & ODS_SELECTED) != 0) {
    textColour = COLOR_HIGHLIGHTTEXT;
    backColour = COLOR_HIGHLIGHT;
  } else {
    textColour = COLOR_WINDOWTEXT;
    backColour = COLOR_WINDOW;
  }
  RECT area = draw->rcItem;
  HBRUSH back = CreateSolidBrush(GetSysColor(backColour));
  FillRect(dc, &area, back);
  DeleteObject(back);
  // The old colours are kept for the end of the function, because the device context belongs to
  // the control. A text callback runs with the new colours in force.
  const COLORREF oldText = SetTextColor(dc, GetSysColor(textColour));
  const COLORREF oldBack = SetBkColor(dc, GetSysColor(backColour));
  TEXTMETRICW metrics = {};
  GetTextMetricsW(dc, &metrics);
  const int textHeight = metrics.tmHeight > 0 ? metrics.tmHeight : scale.Y(13);

  const bool second = (data->flags & UI_LIST_SECOND_ICON) != 0;
  // Here the item data is an icon handle, and 0 means the entry has no mark. When a second icon is
  // shown too, this one sits 6 units lower.
  if ((data->flags & UI_LIST_STATE_ICONS) != 0 && itemData != 0) {
    DrawIconEx(dc, area.left, area.top + (second ? scale.Y(6) : 0), reinterpret_cast<HICON>(itemData),
               scale.X(kMarkSize), scale.Y(kMarkSize), 0, nullptr, DI_NORMAL);
  }
  if ((data->flags & UI_LIST_CHECK_MARKS) != 0 && itemData != 0) {
    DrawIconEx(dc, area.left, area.top, reinterpret_cast<HICON>(itemData), scale.X(kMarkSize), scale.Y(kMarkSize), 0,
               nullptr, DI_NORMAL);
  }
  // Here the item data is a colour, and 0 is plain black, so unlike the icons it is not tested for
  // zero. The swatch is a square as high as the text: in an entry 15 high with text 13 high it
  // starts (15 - 13) / 2 = 1 pixel down.
  if ((data->flags & UI_LIST_COLOURS) != 0) {
    const int top = area.top + ((area.bottom - area.top) - textHeight) / 2;
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    HBRUSH fill = CreateSolidBrush(static_cast<COLORREF>(itemData));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, fill);
    Rectangle(dc, area.left + scale.X(2), top, area.left + scale.X(2) + textHeight, top + textHeight);
    // The old pen and brush go back first, since GDI objects must not be deleted while they are
    // selected into a device context.
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(pen);
    DeleteObject(fill);
  }
  if (second) {
    // Moving the area shifts the second icon and also the text, whose position is worked out from
    // the same rectangle below.
    if ((data->flags & UI_LIST_STATE_ICONS) != 0) area.left += scale.X(16);
    area.top += scale.Y(1);
    auto iconProc = reinterpret_cast<UI_LIST_ICON_PROC>(const_cast<void*>(data->iconCallback));
    DDD_ITEMS* list = context != nullptr && row != nullptr ? UI_CtrlCurItemList(context->window, row) : nullptr;
    // The item whose text begins with the entry's (an item record starts
    // with its value slot).
    const void* item = nullptr;
    // An empty text gives length 0 and skips the search, as every item would begin with it.
    const int length = text != nullptr ? lstrlenW(text) : 0;
    for (int32_t n = 0; item == nullptr && length > 0 && n < UI_ItemListCount(list); ++n) {
      LPCWSTR candidate = UI_ItemListText(list, n);
      // The length test keeps the comparison inside the candidate's text. The first match in list
      // order ends the search.
      if (candidate != nullptr && lstrlenW(candidate) >= length && std::memcmp(candidate, text, length * sizeof(WCHAR)) == 0) {
        item = UI_ItemListSlot(list, n);
      }
    }
    // Without a callback or a matching item the id is 0, and the place of the second icon stays
    // empty.
    const int32_t iconId =
        iconProc != nullptr && item != nullptr ? iconProc(row->ctrlId, item, context->devmode, context->second) : 0;
    if (iconId != 0) {
      HICON icon = LoadIconW(UTIL_GetResourceModule(), MAKEINTRESOURCEW(iconId));
      if (icon != nullptr) {
        DrawIconEx(dc, area.left, area.top, icon, scale.X(kMarkSize), scale.Y(kMarkSize), 0, nullptr, DI_NORMAL);
        DestroyIcon(icon);
      }
    }
  }
  const bool marked = (data->flags & (UI_LIST_STATE_ICONS | UI_LIST_CHECK_MARKS | UI_LIST_COLOURS)) != 0;
  // At 96 per inch an entry with a mark has its text at 20 and a plain one at 4. A second icon
  // adds 27, and with state icons the area has already moved by 16, so the text then starts at 16
  // + 20 + 27 = 63.
  const int x = area.left + scale.X(marked ? 20 : 4) + (second ? scale.X(27) : 0);
  const int y = area.top + ((area.bottom - area.top) - textHeight) / 2;
  if (textProc != nullptr) {
    textProc(context, row, draw, selector, x, y);
  } else if (text != nullptr) {
    const int old = SetBkMode(dc, TRANSPARENT);
    // A name and its value stand apart at the list's tab stop (dialog
    // units from the entry's left edge), as the list would show them.
    const int length = lstrlenW(text);
    // Only the first tab splits the text; without one, tab equals length and the whole text is
    // drawn in one go.
    int tab = 0;
    while (tab < length && text[tab] != u'\t') ++tab;
    TextOutW(dc, x, y, text, tab);
    if (tab < length) {
      RECT stop = {0, 0, data->tabStop, 0};
      // The conversion uses the font of the dialog, so the parent window is needed: at a
      // horizontal base unit of 6 pixels, 80 dialog units become 80 * 6 / 4 = 120 pixels.
      MapDialogRect(GetParent(draw->hwndItem), &stop);
      SIZE first = {};
      GetTextExtentPoint32W(dc, text, tab, &first);
      int at = draw->rcItem.left + stop.right;
      // A long name pushes its value to the right instead of being overdrawn. With x at 20, a name
      // 110 wide and the stop at 120, the value starts at 20 + 110 + 4 = 134.
      if (at < x + first.cx + scale.X(4)) at = x + first.cx + scale.X(4);
      TextOutW(dc, at, y, text + tab + 1, length - tab - 1);
    }
    SetBkMode(dc, old);
  }
  SetTextColor(dc, oldText);
  SetBkColor(dc, oldBack);
  return 1;
}

// The height follows the vertical resolution: at 144 per inch 15 becomes 23 and 26 becomes 39. If
// no device context can be had, the amounts are returned unscaled.
int32_t UI_ListItemHeight(HWND dialog, int32_t ctrlId) {
  HDC dc = GetDC(dialog);
  const Scale scale = ScaleOf(dc);
  if (dc != nullptr) ReleaseDC(dialog, dc);
  return scale.Y(ctrlId == -3 ? 26 : 15);
}

}  // extern "C"
