// The font controls of the text stamp dialog: the face (whose font is
// rebuilt around it), bold and italic, the size and the angle, each a part
// of the stamp's logical font (304), which carries its parts.
#include <string>

#include "core/util.h"
#include "core/value_access.h"
#include "page_support.h"
#include "ui/framework/ctrl_records.h"
#include "ui/framework/kinds.h"
#include "ui/framework/window_record.h"
#include "ui/pages/font_dialog.h"
#include "ui/pages/stamps.h"
#include "win/commctrl.h"
#include "win/heap.h"
#include "win/locale.h"
#include "win/winuser.h"

namespace {

using pages::AppendId;
using pages::IsActivation;
using pages::NextNoting;
using pages::NotMine;
using pages::ReadText;

constexpr int32_t kIdsCaption = 265;
constexpr int32_t kIdsValue = 300;
constexpr int32_t kIdsNumber = 301;
constexpr int32_t kIdsRange = 700;
// The stamp font's size in points.
constexpr UINT kSmallestSize = 7;
constexpr UINT kLargestSize = 600;
// The stamp text's angle in degrees either way.
constexpr int32_t kLargestAngle = 90;
// The stamp font's weight when bold is on or off.
constexpr int64_t kWeightBold = 700;
constexpr int64_t kWeightNormal = 400;

void ShowAngle(HWND window, int32_t degrees) {
  SendDlgItemMessageW(window, 1383, TBM_SETRANGE, TRUE, MAKELPARAM(static_cast<WORD>(-kLargestAngle), kLargestAngle));
  SendDlgItemMessageW(window, 1383, TBM_SETPOS, TRUE, degrees);
  SendDlgItemMessageW(window, 1399, UDM_SETRANGE32, static_cast<WPARAM>(-kLargestAngle), kLargestAngle);
  SendDlgItemMessageW(window, 1399, UDM_SETPOS32, 0, degrees);
  SetDlgItemInt(window, 1397, static_cast<UINT>(degrees), TRUE);
}

}  // namespace

extern "C" {

// The stamp's font (304) rebuilt around its face (305): the face looked up
// among the fonts offered and the set's character set, precision, quality,
// pitch and width written with it; the features written (and the font) are
// added to the context's changed IDs. False when a write failed.
int STAMP_UpdateFont(UI_HANDLER_CTX* context) {
  uint16_t* ids = nullptr;
  int32_t count = 0;
  if (!FONTDLG_WriteFontFeatures(context, &ids, &count, context->devmode, context->second, 1)) return 0;
  if (ids != nullptr) {
    if (count > 0) UI_CtxAppendIds(context, ids, count);
    GlobalFree(ids);
  }
  AppendId(context, 304);
  return 1;
}

// True when the stamp's face is one of the faces its combo box offers.
int STAMP_FaceIsOffered(UI_HANDLER_CTX* context) {
  const std::u16string face = ReadText(context, 305);
  const CTRL_DESC* row = UI_FindCtrlInGroup(context->window, context->groupIndex, 1371);
  DDD_ITEMS* list = row != nullptr ? UI_CtrlCurItemList(context->window, row) : nullptr;
  for (int32_t n = 0; !face.empty() && n < UI_ItemListCount(list); ++n) {
    LPCWSTR text = UI_ItemListText(list, n);
    if (text != nullptr && face == text) return 1;
  }
  return 0;
}

int32_t STAMP_FontFaceHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                              const CTRL_DESC* row, const void* kindData) {
  if (NotMine(context, message, row)) return 0;
  bool changed = false;
  const int32_t answer = NextNoting(context, message, wParam, lParam, row, kindData, &changed);
  // The font is rebuilt around the new face: its character set, pitch
  // and the rest follow the font chosen.
  if (message == WM_COMMAND && changed) STAMP_UpdateFont(context);
  return answer;
}

// The bold (1435) and italic (1436) check boxes: the weight (307) and the
// italic flag (308) of the stamp's font, which the font carries.
int32_t STAMP_FontStyleHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                               const CTRL_DESC* row, const void*) {
  const bool bold = row->ctrlId == 1435;
  const uint16_t feature = bold ? 307 : 308;
  HWND box = GetDlgItem(context->window, row->ctrlId);
  if (box == nullptr) return 0;
  if (IsActivation(message, lParam) || message == UI_MSG_BEFORE_RESET) {
    int64_t value = 0;
    const bool read = UI_CtxGetFeature(context, feature, &value) != 0;
    const bool on = read && (bold ? value >= kWeightBold : value != 0);
    SendMessageW(box, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
    UI_ApplyCtrlState(box, !read ? UI_STATE_DISABLED
                                 : context->mayChange == 0 ? UI_STATE_DISABLED : UI_STATE_NORMAL);
    return 0;
  }
  if (message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED) return 0;
  const bool on = SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED;
  if (!pages::SetNumber(context, feature, bold ? (on ? kWeightBold : kWeightNormal) : (on ? 1 : 0))) return 0;
  AppendId(context, feature);
  AppendId(context, 304);
  UI_CtxSetResult(context, UI_RESULT_CHANGED, UI_CtxGetIdList(context), row);
  return 0;
}

// The size edit (1370): the font's size in points (306, the font's height;
// its sign, character or cell height, stays as the font has it), from 7 to
// 600, taken when the field is left. A size out of range is not taken; OK
// refuses it with its range and keeps the dialog open.
int32_t STAMP_FontSizeHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                              const CTRL_DESC* row, const void*) {
  HWND window = context->window;
  int64_t height = 0;
  const bool read = UI_CtxGetFeature(context, 306, &height) != 0;
  const int32_t stored = static_cast<int32_t>(height);
  if (IsActivation(message, lParam) || message == UI_MSG_BEFORE_RESET) {
    if (read) SetDlgItemInt(window, row->ctrlId, static_cast<UINT>(stored < 0 ? -stored : stored), FALSE);
    UI_ApplyCtrlState(GetDlgItem(window, row->ctrlId),
                      !read || context->mayChange == 0 ? UI_STATE_DISABLED : UI_STATE_NORMAL);
    return 0;
  }
  const bool leaving = (message == WM_COMMAND && HIWORD(wParam) == EN_KILLFOCUS) ||
                       (message == UI_MSG_QUERY && UI_CtxGetActionKind(context) == UI_ACTION_OK);
  if (!leaving || !read) return 0;
  BOOL number = FALSE;
  const UINT size = GetDlgItemInt(window, row->ctrlId, &number, FALSE);
  if (number && static_cast<int32_t>(size) == (stored < 0 ? -stored : stored)) return 0;
  if (!number || size < kSmallestSize || size > kLargestSize) {
    if (message != UI_MSG_QUERY) return 0;
    WCHAR low[8], high[8], what[64] = {};
    UTIL_FormatPositional(low, 8, u"%d", static_cast<int>(kSmallestSize));
    UTIL_FormatPositional(high, 8, u"%d", static_cast<int>(kLargestSize));
    LoadStringW(UTIL_GetResourceModule(), kIdsNumber, what, 64);
    pages::WarnText(window, kIdsCaption, pages::FormatTexts(kIdsRange, what, low, high));
    SetFocus(GetDlgItem(window, row->ctrlId));
    return 1;
  }
  const int64_t written = stored < 0 ? -static_cast<int64_t>(size) : static_cast<int64_t>(size);
  if (!pages::SetNumber(context, 306, static_cast<uint64_t>(written))) return 0;
  AppendId(context, 306);
  AppendId(context, 304);
  UI_CtxSetResult(context, UI_RESULT_CHANGED, UI_CtxGetIdList(context), row);
  return 0;
}

// The angle of the stamp's text in whole degrees, -90 to 90 (311, in
// tenths, which the font's escapement and orientation carry): the
// trackbar 1383, the spin 1399 and the edit 1397 show it and set it. A typed
// angle is taken when the edit is left; OK refuses one out of range.
int32_t STAMP_FontAngleHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                               const CTRL_DESC* row, const void*) {
  HWND window = context->window;
  int64_t tenths = 0;
  const bool read = UI_CtxGetFeature(context, 311, &tenths) != 0;
  const int32_t stored = static_cast<int32_t>(tenths) / 10;
  if (IsActivation(message, lParam) || message == UI_MSG_BEFORE_RESET) {
    if (read) ShowAngle(window, stored);
    UI_ApplyCtrlState(GetDlgItem(window, row->ctrlId),
                      !read || context->mayChange == 0 ? UI_STATE_DISABLED : UI_STATE_NORMAL);
    return 0;
  }
  if (!read) return 0;
  int32_t degrees = stored;
  if (row->ctrlId == 1383 && message == WM_HSCROLL) {
    degrees = static_cast<int32_t>(SendDlgItemMessageW(window, 1383, TBM_GETPOS, 0, 0));
  } else if (row->ctrlId == 1399 && message == WM_VSCROLL) {
    degrees = static_cast<int32_t>(SendDlgItemMessageW(window, 1399, UDM_GETPOS32, 0, 0));
  } else if (row->ctrlId == 1397 && ((message == WM_COMMAND && HIWORD(wParam) == EN_KILLFOCUS) ||
                                     (message == UI_MSG_QUERY && UI_CtxGetActionKind(context) == UI_ACTION_OK))) {
    BOOL number = FALSE;
    degrees = static_cast<int32_t>(GetDlgItemInt(window, 1397, &number, TRUE));
    if (!number || degrees < -kLargestAngle || degrees > kLargestAngle) {
      if (message != UI_MSG_QUERY) return 0;
      WCHAR low[8], high[8], what[64] = {};
      UTIL_FormatPositional(low, 8, u"%d", static_cast<int>(-kLargestAngle));
      UTIL_FormatPositional(high, 8, u"%d", static_cast<int>(kLargestAngle));
      LoadStringW(UTIL_GetResourceModule(), kIdsValue, what, 64);
      pages::WarnText(window, kIdsCaption, pages::FormatTexts(kIdsRange, what, low, high));
      SetFocus(GetDlgItem(window, 1397));
      return 1;
    }
  } else {
    return 0;
  }
  if (degrees == stored) return 0;
  if (!pages::SetNumber(context, 311, static_cast<uint64_t>(static_cast<int64_t>(degrees) * 10))) return 0;
  static const uint16_t kAngleIds[] = {311, 309, 310, 304};
  UI_CtxAppendIds(context, kAngleIds, 4);
  UI_CtxSetResult(context, UI_RESULT_CHANGED, UI_CtxGetIdList(context), row);
  return 0;
}

}  // extern "C"
