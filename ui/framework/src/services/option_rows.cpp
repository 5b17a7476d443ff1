// Owner-drawn rows of the option lists.
#include <string>

#include "core/util.h"
#include "ui/framework/ctrl_records.h"
#include "ui/framework/descriptors.h"
#include "ui/framework/handler_context.h"
#include "ui/framework/kinds.h"
#include "ui/framework/option_maps.h"
#include "ui/framework/ui_util.h"
#include "ui/framework/window_record.h"
#include "win/heap.h"
#include "win/wingdi.h"
#include "win/winuser.h"

namespace {

// Column places in dialog units: the name and the size; the slot at the
// item's right edge, or here with sheet flag 54.
constexpr int kNameColumn = 78;
constexpr int kSizeColumn = 135;
constexpr int kSlotColumn = 240;
constexpr uint32_t kSheetFlagSlotColumn = 0xFFFF0000u + 54;
constexpr int kIconPixels = 14;
constexpr int kIconInstalled = 1011;
constexpr int kIconOther = 1012;
constexpr int32_t kNoIconType = 273;
constexpr int32_t kBracketType = 275;
constexpr int32_t kNoSlot = 17;

std::u16string CurrentText(const UI_HANDLER_CTX* context, uint16_t featureId) {
  LPCWSTR text = nullptr;
  if (featureId == 0 || !UI_CtxGetItemListData(context, featureId, &text) || text == nullptr) return std::u16string();
  LPWSTR cut = nullptr;
  UI_CutAtLastCr(text, &cut);
  std::u16string out = cut != nullptr ? cut : text;
  if (cut != nullptr) GlobalFree(cut);
  return out;
}

// The text of a size or slot feature: the feature the map names for its
// value, else its own present item's text.
std::u16string MappedText(const UI_HANDLER_CTX* context, int32_t map, uint16_t featureId) {
  WCHAR text[128] = {};
  int32_t found = 0;
  if (UI_GetMappedFeatureText(context, map, featureId, &found, text, 128) && found) return text;
  return CurrentText(context, featureId);
}

// The icon's width at the device's resolution (96 pixels an inch is 1:1).
int32_t ScaledIconPixels(HDC dc) {
  const int dpi = GetDeviceCaps(dc, LOGPIXELSX);
  return dpi > 0 ? kIconPixels * dpi / 96 : kIconPixels;
}

void Draw(HDC dc, int32_t left, int32_t top, int32_t right, const std::u16string& text) {
  if (!text.empty() && right > left) UI_DrawTextEllipsis(dc, UTIL_GetResourceModule(), left, top, right, text.c_str());
}

}  // namespace

extern "C" {

int UI_DrawOptionItem(UI_HANDLER_CTX* context, const CTRL_DESC* row, const DRAWITEMSTRUCT* item, int32_t index,
                      int32_t left, int32_t top) {
  if (context == nullptr || row == nullptr || item == nullptr || item->hDC == nullptr) return 0;
  HWND window = context->window;
  HWND control = item->hwndItem != nullptr ? item->hwndItem : GetDlgItem(window, row->ctrlId);
  const bool combo = row->kind == UI_KIND_COMBO;
  WCHAR entry[256] = {};
  const LRESULT length = SendMessageW(control, combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, index, 0);
  if (length < 0 || length >= 256) return 0;
  if (SendMessageW(control, combo ? CB_GETLBTEXT : LB_GETTEXT, index, reinterpret_cast<LPARAM>(entry)) < 0) return 0;
  RECT columns = {kNameColumn, 0, kSizeColumn, 0};
  MapDialogRect(window, &columns);
  const int32_t p1 = columns.left;
  const int32_t p2 = columns.right;
  const int32_t rightEdge = item->rcItem.right;
  int32_t p3 = rightEdge;
  if (UI_TestSheetFlag(UI_WndGetState(window), kSheetFlagSlotColumn)) {
    RECT slot = {kSlotColumn, 0, 0, 0};
    MapDialogRect(window, &slot);
    p3 = slot.left;
  }
  LPWSTR cut = nullptr;
  UI_CutAtLastCr(entry, &cut);
  const std::u16string shown = cut != nullptr ? cut : entry;
  if (cut != nullptr) GlobalFree(cut);
  HDC dc = item->hDC;
  Draw(dc, left, top, p1, shown);

  // The item of that text in the row's list: its value is an option type.
  DDD_ITEMS* list = UI_CtrlCurItemList(window, row);
  int32_t type = -1;
  for (int32_t n = 0; n < UI_ItemListCount(list); ++n) {
    LPCWSTR text = UI_ItemListText(list, n);
    if (text != nullptr && std::u16string(text).compare(0, shown.size(), shown) == 0) {
      type = UI_SlotNumber(static_cast<uint16_t>(UI_ItemListType(list)), UI_ItemListSlot(list, n));
      break;
    }
  }
  if (type < 0) return 1;
  uint16_t ids[6] = {};
  if (UI_FeatureToStringIds(static_cast<uint16_t>(type), ids)) {
    int64_t kind = 0;
    UI_CtxGetFeature(context, ids[0], &kind);
    int32_t nameLeft = p1;
    if (kind != kNoIconType) {
      int64_t installed = 0;
      UI_CtxGetFeature(context, ids[1], &installed);
      HICON icon = LoadIconW(UTIL_GetResourceModule(), MAKEINTRESOURCEW(installed == 1 ? kIconInstalled : kIconOther));
      const int32_t size = ScaledIconPixels(dc);
      if (icon != nullptr) {
        DrawIconEx(dc, p1, top, icon, size, size, 0, nullptr, DI_NORMAL);
        DestroyIcon(icon);
      }
      nameLeft = p1 + size;
    }
    LPWSTR name = nullptr;
    const std::u16string first = CurrentText(context, ids[0]);
    const std::u16string second = CurrentText(context, ids[1]);
    if (UI_JoinItemTexts(first.c_str(), second.c_str(), kind == kBracketType ? 1 : 0, &name)) {
      Draw(dc, nameLeft, top, p2, name);
      GlobalFree(name);
    }
    Draw(dc, p2, top, p3, MappedText(context, 0, ids[2]));
    int64_t slot = 0;
    if (UI_CtxGetFeature(context, ids[3], &slot) && slot != kNoSlot && p3 != rightEdge) {
      Draw(dc, p3, top, rightEdge, MappedText(context, 1, ids[3]));
    }
    return 1;
  }
  if (type == 7) {
    int64_t value453 = 0;
    const bool has453 = UI_CtxGetFeature(context, 453, &value453) != 0;
    if (row->ctrlId != 1210 && has453 && (row->ctrlId != 1016 || value453 != 48)) {
      Draw(dc, p1, top, p3, CurrentText(context, 453));
    }
    int64_t value468 = 0;
    if (row->ctrlId != 1210 && UI_CtxGetFeature(context, 468, &value468) && value468 != kNoSlot && p3 != rightEdge) {
      Draw(dc, p3, top, rightEdge, CurrentText(context, 468));
    }
  } else if (type == 4 || type == 260) {
    Draw(dc, p1, top, p3, CurrentText(context, 388));
  }
  return 1;
}

int UI_OptionListDrawItem(UI_HANDLER_CTX* context, const CTRL_DESC* row, const DRAWITEMSTRUCT* item) {
  if (item == nullptr || item->itemID == static_cast<UINT>(-1)) return 0;
  return UI_DrawOptionItem(context, row, item, static_cast<int32_t>(item->itemID), item->rcItem.left + 2,
                           item->rcItem.top);
}

}  // extern "C"
