// Dialog 20 of the basic page (see ui/pages/paper_dialog.h).
#include "ui/pages/paper_dialog.h"

#include <cstring>

#include "core/ddd_model.h"
#include "core/ddd_reader.h"
#include "page_support.h"
#include "ui/framework/page_helpers.h"
#include "ui/pages/pictures.h"
#include "ui/pages/setting_pictures.h"
#include "ui/pages/small_handlers.h"
#include "win/heap.h"

namespace {

using pages::IsActivation;
using pages::IsNotify;
using pages::Next;

constexpr uint16_t kPaper = 8;
constexpr DWORD kDialogPapers = 34;
constexpr uint16_t kDuplex = 16;
constexpr uint16_t kBothSides = 343;
constexpr int64_t kOneSide = 1;
constexpr int64_t kLongEdge = 2;
// The dialog's row of the duplex setting, which no control shows: the
// check changes the setting through it.
constexpr int32_t kDuplexRowId = 0x9100;

// Marks the papers the description does not offer in the dialog.
void MarkPapers(UI_HANDLER_CTX* context) {
  if (context == nullptr || context->model == nullptr) return;
  DWORD count = 0;
  void* array = nullptr;
  if (DDD_ReadHeaderFieldArray(context->model->mainReader, kDialogPapers, 2, &count, &array) != DDD_OK) return;
  const auto* allowed = static_cast<const uint16_t*>(array);
  const int32_t items = UI_ItemListCount(UI_CtxFindItemList(context, kPaper));
  for (int32_t n = 0; n < items; ++n) {
    int16_t state = 0;
    int32_t value = 0;
    if (UI_GetItemValueState(context->window, kPaper, n, &state, &value) != 0 &&
        !PAGE_PaperCodeAllowed(allowed, count, value)) {
      UI_SetItemValueState(context->window, kPaper, n, UI_STATE_DISABLED);
    }
  }
  if (array != nullptr) GlobalFree(array);
}

}  // namespace

extern "C" {

int PAGE_PaperCodeAllowed(const uint16_t* allowed, uint32_t count, int64_t paper) {
  if (allowed == nullptr || count == 0) return 1;
  for (uint32_t n = 0; n < count; ++n) {
    if (allowed[n] == paper) return 1;
  }
  return 0;
}

int32_t PAGE_RestrictPaperChoices(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                  const CTRL_DESC* row, const void* kindData) {
  const bool dropDown = message == WM_COMMAND && HIWORD(wParam) == CBN_DROPDOWN;
  if (IsActivation(message, lParam) || dropDown) MarkPapers(context);
  const int32_t answer = Next(context, message, wParam, lParam, row, kindData);
  if (dropDown) MarkPapers(context);
  return answer;
}

int32_t PAGE_CreateFeedStatic(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                              const CTRL_DESC* row, const void* kindData) {
  if (context != nullptr && row != nullptr && message == WM_INITDIALOG &&
      GetDlgItem(context->window, PAGE_DIALOG20_FEED_STATIC) == nullptr) {
    const bool options = context->model != nullptr && DDD_AccountingHasOptions(context->model->mainReader);
    if (UI_CreateStaticAt(context->window, PAGE_DIALOG20_FEED_STATIC, row->ctrlId, POINT{0, 0}, POINT{0, 0},
                          options ? 0 : WS_EX_CLIENTEDGE)) {
      // The static frames the picture from behind: on top it would hide
      // the picture drawn in its place.
      SetWindowPos(GetDlgItem(context->window, PAGE_DIALOG20_FEED_STATIC), GetDlgItem(context->window, row->ctrlId),
                   0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
  }
  return Next(context, message, wParam, lParam, row, kindData);
}

int32_t PAGE_BothSidesCheckHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                   const CTRL_DESC* row, const void* kindData) {
  if (context == nullptr || row == nullptr) return Next(context, message, wParam, lParam, row, kindData);
  if (IsActivation(message, lParam) && !IsNotify(message, lParam, PSN_KILLACTIVE)) {
    int64_t duplex = 0;
    if (pages::Feature(context, kDuplex, &duplex)) {
      pages::SetNumber(context, kBothSides, duplex != kOneSide ? 1 : 0);
      pages::RefreshRow(context, row);
    }
    return Next(context, message, wParam, lParam, row, kindData);
  }
  const int32_t answer = Next(context, message, wParam, lParam, row, kindData);
  if (message != WM_COMMAND || context->result != UI_RESULT_CHANGED || context->resultCtrl != row ||
      !UI_CtxHasId(context, kBothSides)) {
    return answer;
  }
  int64_t both = 0, duplex = 0;
  if (!pages::Feature(context, kBothSides, &both) || !pages::Feature(context, kDuplex, &duplex)) return answer;
  const int64_t wanted = both != 0 ? (duplex != kOneSide ? duplex : kLongEdge) : kOneSide;
  if (wanted == duplex) return answer;
  const CTRL_DESC* duplexRow = UI_FindCtrlInGroup(context->window, context->groupIndex, kDuplexRowId);
  ITEM_REC* item = duplexRow != nullptr ? UI_CtrlCurItemRec(context->window, duplexRow) : nullptr;
  uint16_t* changed = nullptr;
  int32_t applied = 0;
  if (item != nullptr) {
    // The number in the width of the setting's type (the slot's low bytes).
    uint8_t slot[8] = {};
    const int32_t value = static_cast<int32_t>(wanted);
    std::memcpy(slot, &value, sizeof(value));
    applied = UI_ApplyItemChoice(context, duplexRow, item, item->valueType, slot, &changed);
  }
  if (applied == 1 && changed != nullptr) {
    size_t count = 0;
    while (changed[count] != 0) ++count;
    UI_CtxAppendIds(context, changed, static_cast<int32_t>(count));
  } else {
    // The duplex setting stays as it was (the user was told why, or kept
    // it): so does the check.
    pages::SetNumber(context, kBothSides, duplex != kOneSide ? 1 : 0);
    pages::RefreshRow(context, row);
    CheckDlgButton(context->window, row->ctrlId, duplex != kOneSide ? BST_CHECKED : BST_UNCHECKED);
  }
  if (changed != nullptr) GlobalFree(changed);
  return answer;
}

INT_PTR PAGE_Dialog20Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return UI_RunProcedure(window, message, wParam, lParam, 20, UI_WND_DIALOG);
}

}  // extern "C"

namespace {

const CTRL_VALUE kSide[] = {{343, 3}};
const CTRL_VALUE kDuplexValues[] = {{16, 3}};
const CTRL_VALUE kPaperValues[] = {{kPaper, 3}};
const CTRL_VALUE kOrientation[] = {{7, 3}};
const CTRL_VALUE kPaperText[] = {{327, 3}};
const CTRL_VALUE kFeed[] = {{328, 3}};
const CTRL_VALUE kFeedSide[] = {{437, 3}};
const CTRL_VALUE kTray[] = {{342, 3}};
const CTRL_VALUE kCover[] = {{1329, 3}};
const CTRL_VALUE kHoles[] = {{445, 3}};
const int32_t kHoleIds[] = {1780, 1781, 1782};
const CHECK_GROUP_DATA kHoleGroup = {3, kHoleIds};
const BITMAP_TABLE_DESC kPaperPicture = {PAGE_PaperPictureProvider, 0, nullptr, 0, 1, BMP_BACK_PARENT, 1};

#define N(values) static_cast<int32_t>(sizeof(values) / sizeof(values[0]))
const CTRL_DESC kRows20[] = {
    {1531, N(kSide), kSide, UI_KIND_CHECKBOX, PAGE_BothSidesCheckHandler, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
    {kDuplexRowId, N(kDuplexValues), kDuplexValues, UI_KIND_NONE, nullptr, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
    {PAGE_DIALOG20_PAPER_CTRL, N(kPaperValues), kPaperValues, UI_KIND_COMBO, PAGE_RestrictPaperChoices, nullptr, UI_NO_ID,
     UI_NO_ID, nullptr},
    {1007, N(kOrientation), kOrientation, UI_KIND_COMBO, nullptr, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
    {1530, N(kPaperText), kPaperText, UI_KIND_VALUE_TEXT, nullptr, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
    {1009, N(kFeed), kFeed, UI_KIND_COMBO, nullptr, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
    {1524, 0, nullptr, UI_KIND_NONE, PAGE_FeedPictureText, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
    {1527, 0, nullptr, UI_KIND_BITMAP_TABLE, PAGE_CreateFeedStatic, &kPaperPicture, UI_NO_ID, UI_NO_ID, nullptr},
    {1779, N(kFeedSide), kFeedSide, UI_KIND_COMBO, nullptr, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
    {1532, N(kTray), kTray, UI_KIND_COMBO, nullptr, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
    {1780, N(kHoles), kHoles, UI_KIND_CHECK_GROUP, nullptr, &kHoleGroup, UI_NO_ID, UI_NO_ID, nullptr},
    {1781, N(kHoles), kHoles, UI_KIND_CHECK_GROUP, nullptr, &kHoleGroup, UI_NO_ID, UI_NO_ID, nullptr},
    {1782, N(kHoles), kHoles, UI_KIND_CHECK_GROUP, nullptr, &kHoleGroup, UI_NO_ID, UI_NO_ID, nullptr},
    {1533, N(kCover), kCover, UI_KIND_CHECKBOX, nullptr, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
};
#undef N
const int32_t kNoHelp[] = {0};
const CTRL_GROUP kGroup20 = {kRows20, static_cast<int32_t>(sizeof(kRows20) / sizeof(kRows20[0])), 1990, kNoHelp,
                             nullptr, 0};

}  // namespace

extern "C" const CTRL_GROUP* PAGE_Dialog20Group(void) { return &kGroup20; }
