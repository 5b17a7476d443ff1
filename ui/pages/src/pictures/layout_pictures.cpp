// The poster size combo's pictures (see ui/pages/layout_pictures.h).
#include "ui/pages/layout_pictures.h"

#include <cstring>

#include "core/util.h"
#include "ui/framework/ctrl_records.h"
#include "ui/framework/descriptors.h"
#include "ui/framework/handler_context.h"
#include "win/locale.h"
#include "win/wingdi.h"
#include "win/winuser.h"

namespace {

// Draws a combo or list box entry as a small picture followed by its text, and maps a 16-bit
// layout value to its picture number. PAGE_DrawPictureComboItem passes DrawPictureAndText to
// UI_DrawListCtrlItem as the drawing routine. That routine finds the item behind the entry by its
// text, asks the row's icon callback for a picture number and paints the picture.
// PAGE_LayoutPictureId looks a value up in the table and gives 0, meaning no picture, when it is
// not there.
struct PictureRow {
  int32_t key;  // -1 ends the table
  int32_t picture;
};
// Values are compared as unsigned 16-bit numbers, 0 to 65535, so the closing -1 cannot match one.
const PictureRow kPictures[] = {{0x0102, 2425}, {0x0202, 2379}, {0x0303, 2380}, {0x0404, 2381}, {-1, 0}};

// The value slot of the row's item whose text is the entry's, or NULL.
const void* EntryItem(UI_HANDLER_CTX* context, const CTRL_DESC* row, LPCWSTR text) {
  // Matching by text rather than by index keeps this independent of the entries' order in the
  // control; of two items with the same text the first is taken.
  DDD_ITEMS* list = UI_CtrlCurItemList(context->window, row);
  for (int32_t n = 0; n < UI_ItemListCount(list); ++n) {
    LPCWSTR candidate = UI_ItemListText(list, n);
    if (candidate != nullptr && lstrcmpW(candidate, text) == 0) return UI_ItemListSlot(list, n);
  }
  return nullptr;
}

// The entry's picture in a square of the entry's height, then its text.
void DrawPictureAndText(UI_HANDLER_CTX* context, const CTRL_DESC* row, DRAWITEMSTRUCT* draw, int32_t selector,
                        int32_t x, int32_t y) {
  WCHAR text[256] = {};
  const UINT lengthMessage = selector == 1 ? CB_GETLBTEXTLEN : LB_GETTEXTLEN;
  const LRESULT length = SendMessageW(draw->hwndItem, lengthMessage, draw->itemID, 0);
  // The buffer takes 255 characters and the terminator. A longer entry or an error leaves the text
  // empty, and then no picture is looked up either.
  if (length >= 0 && length < 256) {
    SendMessageW(draw->hwndItem, selector == 1 ? CB_GETLBTEXT : LB_GETTEXT, draw->itemID,
                 reinterpret_cast<LPARAM>(text));
  }
  const auto* data = static_cast<const LIST_CTRL_DATA*>(row->kindData);
  auto lookup = data != nullptr ? reinterpret_cast<UI_LIST_ICON_PROC>(const_cast<void*>(data->iconCallback)) : nullptr;
  const void* item = text[0] != 0 ? EntryItem(context, row, text) : nullptr;
  const int32_t picture = lookup != nullptr && item != nullptr
                              ? lookup(row->ctrlId, item, context->devmode, context->second)
                              : 0;
  // Leaves one pixel free above and below: an entry 18 high gets a square of 16.
  const int side = (draw->rcItem.bottom - draw->rcItem.top) - 2;
  if (picture > 0 && side > 0) {
    BITMAP_LAYER* layers = nullptr;
    HPALETTE palette = nullptr;
    if (BMP_LoadSingleLayer(UTIL_GetResourceInstance(), context->window, row->ctrlId,
                            static_cast<uint32_t>(picture), &layers, &palette) == BMP_OK) {
      const RECT square = {x, draw->rcItem.top + 1, x + side, draw->rcItem.top + 1 + side};
      BMP_PaintLayersInRect(draw->hDC, &square, layers, GetBkColor(draw->hDC));
    }
    // Both start as NULL and are released whether or not the load succeeded.
    BMP_FreeLayers(layers);
    BMP_DeletePalette(palette);
  }
  // Every entry's text starts at the same place, pictured or not.
  const int old = SetBkMode(draw->hDC, TRANSPARENT);
  // With x at 2 and a square of 16 the text starts at 22.
  TextOutW(draw->hDC, x + (side > 0 ? side : 0) + 4, y, text, lstrlenW(text));
  SetBkMode(draw->hDC, old);
}

}  // namespace

extern "C" {

// The last two pointers are only checked for NULL; the result depends on the value alone.
int32_t PAGE_LayoutPictureId(int32_t flag, const void* value, const void* more1, const void* more2) {
  if (flag == 0 || value == nullptr || more1 == nullptr || more2 == nullptr) return 0;
  uint16_t key = 0;
  // Copied bytewise because the untyped pointer promises no alignment; the bytes 02 01 give 0x0102
  // and so picture 2425.
  std::memcpy(&key, value, sizeof key);
  for (const PictureRow* row = kPictures; row->key != -1; ++row) {
    if (row->key == key) return row->picture;
  }
  return 0;
}

int32_t UI_IsNoneId(int32_t id) { return id == UI_NO_ID ? 1 : 0; }

int32_t PAGE_DrawPictureComboItem(UI_HANDLER_CTX* context, DRAWITEMSTRUCT* draw, const CTRL_DESC* row,
                                  const LIST_CTRL_DATA* data, int32_t selector) {
  return UI_DrawListCtrlItem(context, draw, row, data, selector, DrawPictureAndText);
}

}  // extern "C"
