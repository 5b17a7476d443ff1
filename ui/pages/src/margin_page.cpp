// The paper margin page (see ui/pages/paper_margins.h): the page's copy of
// the listed papers' margins lives on the page window from its start until
// apply or cancel.
#include "ui/pages/paper_margins.h"

#include <vector>

#include "page_support.h"
#include "ui/framework/command_actions.h"
#include "ui/framework/ctrl_records.h"
#include "ui/framework/kinds.h"
#include "ui/itemlogic/margin_repair.h"
#include "win/heap.h"

namespace {

using pages::Feature;
using pages::Next;
using pages::NotifyCode;
using pages::State;

constexpr char16_t kDataProperty[] = u"PclMarginPageData";
constexpr uint16_t kPaperList = 1824;

MARGIN_PAGE_DATA* PageData(HWND window) {
  return window != nullptr ? static_cast<MARGIN_PAGE_DATA*>(GetPropW(window, kDataProperty)) : nullptr;
}

void FreePageData(HWND window) {
  MARGIN_PAGE_DATA* data = PageData(window);
  if (data == nullptr) return;
  RemovePropW(window, kDataProperty);
  MARGIN_FreeData(data);
  delete data;
}

// Margins are kept for the user on a document sheet; the device sheet sets
// them for every user of the printer.
int32_t PerUser(const UI_SHEET_STATE* state) { return state->sheetKind == UI_SHEET_DEVICE ? 0 : 1; }

LPWSTR KeyText(DDD_MODEL* model) { return DDD_GetHeaderFieldText(model->mainReader, 30, 0); }

// The four margin edits: their feature and their slot of a listed paper.
struct MarginEdit {
  int32_t ctrlId;
  uint16_t feature;
  int32_t slot;
};
const MarginEdit kEdits[] = {{1666, 1825, 0}, {1681, 1826, 2}, {1676, 1827, 1}, {1686, 1828, 3}};
// The store-order value that each slot is written back to.
const int32_t kStoreIndexOfSlot[4] = {3, 0, 2, 1};
// A margin is at most this many tenths of a millimetre: four digits.
constexpr int32_t kLargestMargin = 9999;

const MarginEdit* EditOf(const CTRL_DESC* row) {
  for (const MarginEdit& edit : kEdits) {
    if (row != nullptr && edit.ctrlId == row->ctrlId) return &edit;
  }
  return nullptr;
}

// The listed paper the page works on (the value of 1824), NULL without one.
MARGIN_PAPER* CurrentPaper(const UI_HANDLER_CTX* context, MARGIN_PAGE_DATA* data) {
  int64_t code = 0;
  if (data == nullptr || !Feature(context, kPaperList, &code)) return nullptr;
  for (int32_t n = 0; n < data->listedCount; ++n) {
    if (data->listed[n].paperCode == static_cast<uint16_t>(code)) return &data->listed[n];
  }
  return nullptr;
}

// Takes the typed value of the edit into the paper's slot: 1 taken, -1 the
// margins would cover the paper, -2 not a margin (the stored value is shown
// again), 0 nothing to take.
int32_t CommitEdit(UI_HANDLER_CTX* context, const MarginEdit& edit, MARGIN_PAGE_DATA* data) {
  MARGIN_PAPER* paper = CurrentPaper(context, data);
  HWND control = GetDlgItem(context->window, edit.ctrlId);
  if (paper == nullptr || control == nullptr) return 0;
  BOOL read = FALSE;
  const UINT typed = GetDlgItemInt(context->window, edit.ctrlId, &read, FALSE);
  int32_t answer = 1;
  if (!read || typed > static_cast<UINT>(kLargestMargin)) {
    answer = -2;
  } else {
    PAPER_MARGIN margin = {};
    MARGIN_FromSlots(paper->slot, &margin);
    if (UI_SetPaperMarginValue(context, &margin, paper->paperCode, kStoreIndexOfSlot[edit.slot],
                               static_cast<int32_t>(typed), 0) == -1) {
      answer = -1;
    }
  }
  if (answer == 1) {
    paper->slot[edit.slot] = static_cast<int32_t>(typed);
    return 1;
  }
  SetDlgItemInt(context->window, edit.ctrlId, static_cast<UINT>(paper->slot[edit.slot]), FALSE);
  pages::WarnText(context->window, 265,
                  answer == -1 ? pages::FormatTexts(727, u"") : pages::FormatTexts(700, u"The margin", u"0", u"9999"));
  SetFocus(control);
  return answer;
}

}  // namespace

extern "C" {

int MARGIN_Init(UI_HANDLER_CTX* context, HWND dialog) {
  if (PageData(dialog) != nullptr) return 1;
  UI_SHEET_STATE* state = State(context);
  int64_t orientation = 0;
  if (state == nullptr || state->model == nullptr || !Feature(context, 7, &orientation)) return 0;
  const DDD_ITEMS* list = UI_CtxFindItemList(context, kPaperList);
  const int32_t count = list != nullptr ? UI_ItemListCount(list) : -1;
  if (count < 0) return 0;
  std::vector<uint16_t> codes;
  for (int32_t n = 0; n < count; ++n) {
    codes.push_back(static_cast<uint16_t>(UI_SlotNumber(UI_ItemListType(list), UI_ItemListSlot(list, n))));
  }
  LPWSTR key = KeyText(state->model);
  auto* data = new MARGIN_PAGE_DATA{};
  const int loaded = MARGIN_LoadPapers(state->printer, state->model, key, PerUser(state),
                                       static_cast<int32_t>(orientation), codes.data(), count, data);
  if (key != nullptr) GlobalFree(key);
  if (loaded != 1 || !SetPropW(dialog, kDataProperty, data)) {
    MARGIN_FreeData(data);
    delete data;
    return 0;
  }
  return 1;
}

int32_t MARGIN_Apply(UI_HANDLER_CTX* context) {
  UI_SHEET_STATE* state = State(context);
  MARGIN_PAGE_DATA* data = context != nullptr ? PageData(context->window) : nullptr;
  int64_t orientation = 0;
  if (state == nullptr || data == nullptr || !Feature(context, 7, &orientation)) return 1;
  LPWSTR key = KeyText(state->model);
  const int stored = MARGIN_StorePapers(state->printer, state->model, key, PerUser(state),
                                        static_cast<int32_t>(orientation), data);
  if (key != nullptr) GlobalFree(key);
  return stored == 1 ? 0 : 1;
}

int32_t MARGIN_GroupHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM, LPARAM lParam, const CTRL_DESC*,
                            const void*) {
  if (context == nullptr || context->window == nullptr) return 1;
  const int32_t code = NotifyCode(message, lParam);
  if (message == WM_INITDIALOG || code == static_cast<int32_t>(PSN_SETACTIVE)) {
    return MARGIN_Init(context, context->window) ? 0 : 1;
  }
  if (code == static_cast<int32_t>(PSN_APPLY)) {
    const int32_t answer = MARGIN_Apply(context);
    FreePageData(context->window);
    return answer;
  }
  if (code == static_cast<int32_t>(PSN_RESET) || message == WM_DESTROY) FreePageData(context->window);
  return 0;
}

int32_t MARGIN_DefaultButtonHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                    const CTRL_DESC* row, const void* kindData) {
  const int32_t answer = Next(context, message, wParam, lParam, row, kindData);
  if (message != WM_COMMAND) return answer;
  MARGIN_PAGE_DATA* data = context != nullptr ? PageData(context->window) : nullptr;
  if (data == nullptr) return 1;
  MARGIN_SetDefaults(data);
  return answer;
}

MARGIN_PAGE_DATA* MARGIN_GetPageData(HWND dialog) { return PageData(dialog); }

int32_t MARGIN_EditHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                           const CTRL_DESC* row, const void* kindData) {
  const MarginEdit* edit = EditOf(row);
  MARGIN_PAGE_DATA* data = context != nullptr ? PageData(context->window) : nullptr;
  if (edit == nullptr) return 1;
  // Without the page's copy (after apply or cancel) there is nothing to show
  // or take.
  if (data == nullptr) return 0;
  if (pages::IsActivation(message, lParam)) {
    const MARGIN_PAPER* paper = CurrentPaper(context, data);
    SetDlgItemInt(context->window, edit->ctrlId, paper != nullptr ? static_cast<UINT>(paper->slot[edit->slot]) : 0,
                  FALSE);
    EnableWindow(GetDlgItem(context->window, edit->ctrlId), paper != nullptr ? TRUE : FALSE);
    return 0;
  }
  const bool leftField = message == WM_COMMAND && LOWORD(wParam) == edit->ctrlId && HIWORD(wParam) == EN_KILLFOCUS;
  if (pages::IsKillActive(message, lParam) || leftField) return CommitEdit(context, *edit, data) >= 0 ? 0 : 1;
  (void)kindData;
  return 0;
}

INT_PTR MARGIN_DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return UI_RunProcedure(window, message, wParam, lParam, 28, UI_WND_NESTED_PAGE);
}

}  // extern "C"

namespace {

const CTRL_VALUE kPapers[] = {{kPaperList, 3}};
const CTRL_DESC kRows[] = {
    {UI_NO_ID, 0, nullptr, UI_KIND_NONE, MARGIN_GroupHandler, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
    {1361, 1, kPapers, UI_KIND_LISTBOX, nullptr, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
    {1666, 0, nullptr, UI_KIND_NONE, MARGIN_EditHandler, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
    {1681, 0, nullptr, UI_KIND_NONE, MARGIN_EditHandler, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
    {1676, 0, nullptr, UI_KIND_NONE, MARGIN_EditHandler, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
    {1686, 0, nullptr, UI_KIND_NONE, MARGIN_EditHandler, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
    {1090, 0, nullptr, UI_KIND_GENERIC, MARGIN_DefaultButtonHandler, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
};
const PAGE_INFO kPage = {MARGIN_TEMPLATE, MARGIN_DialogProc, 28, UI_NO_ID, 0, nullptr, 0};
const NESTED_SHEET_DATA kSheet = {&kPage, 1, UI_NO_ID, MARGIN_TEMPLATE, 0};

}  // namespace

const UI_COMMAND_ACTION MARGIN_OPEN_PAGE = {UI_ACTION_NESTED_SHEET, &kSheet};

extern "C" {

const CTRL_DESC* MARGIN_Rows(void) { return kRows; }
int32_t MARGIN_RowCount(void) { return static_cast<int32_t>(sizeof(kRows) / sizeof(kRows[0])); }

}  // extern "C"
