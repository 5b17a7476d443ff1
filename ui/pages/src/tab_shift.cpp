// Page 13's tab margin shift dialog (see ui/pages/tab_shift.h).
#include "ui/pages/tab_shift.h"

#include "page_support.h"
#include "ui/framework/ctrl_records.h"
#include "ui/framework/edit_box.h"
#include "ui/framework/handler_context.h"
#include "ui/framework/kinds.h"
#include "ui/framework/shared_handlers.h"
#include "ui/framework/units.h"
#include "ui/pages/pictures.h"

namespace {

constexpr uint16_t kTemplate = 473;
constexpr uint16_t kAmount = 470;
constexpr int64_t kLetter = 1;
constexpr int64_t kA4 = 2;
constexpr int64_t kCustom = 3;
// Both templates shift by half an inch, in tenths of a millimetre.
constexpr uint64_t kTemplateAmount = 127;
constexpr int32_t kAmountControls[] = {3828, PAGE_CTRL_TAB_SHIFT_AMOUNT, 3827};

const CTRL_VALUE kTemplateValues[] = {{kTemplate, 3}};
const CTRL_VALUE kAmountValues[] = {{kAmount, 3}};
const EDIT_NUMBER_FORMAT kAmountFormat = {1, 0, 0};
const EDIT_DESC kAmountEdit = {UI_EDIT_NUMBER | UI_EDIT_FIXED_POINT | UI_EDIT_UNIT, 6, nullptr, &kAmountFormat, 0xFF,
                               nullptr};
const UI_EDIT_KIND_DATA kAmountData = {&kAmountEdit};
const SPIN_CTRL_DATA kAmountSpin = {0};

const BITMAP_TABLE_DESC kTabStock = {nullptr, 612, nullptr, 0, 1, BMP_BACK_FACE, 0};
const BITMAP_TABLE_DESC kShiftedPage = {nullptr, 613, nullptr, 0, 1, BMP_BACK_FACE, 0};

const CTRL_DESC kRows[] = {
    {3829, 0, nullptr, UI_KIND_BITMAP_TABLE, nullptr, &kTabStock, UI_NO_ID, UI_NO_ID, nullptr},
    {4833, 0, nullptr, UI_KIND_BITMAP_TABLE, nullptr, &kShiftedPage, UI_NO_ID, UI_NO_ID, nullptr},
    {PAGE_CTRL_TAB_SHIFT, 1, kTemplateValues, UI_KIND_COMBO, PAGE_UnitComboHandler, nullptr, 3821, UI_NO_ID,
     nullptr},
    {PAGE_CTRL_TAB_SHIFT_AMOUNT, 1, kAmountValues, UI_KIND_EDIT, nullptr, &kAmountData, 3828, UI_NO_ID, nullptr},
    {3827, 1, kAmountValues, UI_KIND_SPIN, nullptr, &kAmountSpin, UI_NO_ID, UI_NO_ID, nullptr},
    {3828, 1, kAmountValues, UI_KIND_NONE, UI_RangeCaptionHandler, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
};

const PAGE_INFO kInfo = {PAGE_TEMPLATE_TAB_SHIFT, PAGE_TabShiftDialogProc, PAGE_GROUP_TAB_SHIFT, UI_NO_ID, 0, nullptr,
                         0};
const SUB_DIALOG_DATA kDialog = {&kInfo, 0, 0};

}  // namespace

const UI_COMMAND_ACTION PAGE_OPEN_TAB_SHIFT_DIALOG = {UI_ACTION_SUB_DIALOG, &kDialog};

extern "C" {

const CTRL_DESC* PAGE_TabShiftRows(void) { return kRows; }
int32_t PAGE_TabShiftRowCount(void) { return static_cast<int32_t>(sizeof(kRows) / sizeof(kRows[0])); }

int32_t PAGE_UnitComboHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                              const CTRL_DESC* row, const void* kindData) {
  if (context == nullptr || row == nullptr) return 0;
  if (message == WM_COMMAND) {
    // A template just picked prints its own amount, as the special-pages
    // dialog's template does; Custom and No Shift keep the one there is.
    bool changed = false;
    const int32_t answer = pages::NextNoting(context, message, wParam, lParam, row, kindData, &changed);
    const int64_t value = pages::FeatureOr(context, kTemplate, -1);
    if (changed && (value == kLetter || value == kA4) && pages::SetNumber(context, kAmount, kTemplateAmount)) {
      pages::AppendId(context, kAmount);
    }
    return answer;
  }
  const bool activation = pages::IsSetActive(message, lParam);
  const bool ownChange = message == UI_MSG_AFTER_CHANGE &&
                         UI_CtxHasId(context, static_cast<uint16_t>(UI_CtrlGetCurValueId(context->window, row)));
  UI_SHEET_STATE* state = pages::State(context);
  if ((activation || ownChange) && context->mayChange != 0 && state != nullptr) {
    const int64_t value = pages::FeatureOr(context, kTemplate, -1);
    int16_t locked = 1;
    if (value == kLetter) {
      UI_StateSetUnit(state, 1);
    } else if (value == kA4) {
      UI_StateSetUnit(state, 0);
    } else if (value == kCustom) {
      locked = 0;
    }
    UI_SetFeatureState(context->window, kAmount, locked);
    for (int32_t id : kAmountControls) UI_ApplyCtrlState(GetDlgItem(context->window, id), locked);
  }
  return pages::Next(context, message, wParam, lParam, row, kindData);
}

INT_PTR PAGE_TabShiftDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return UI_RunProcedure(window, message, wParam, lParam, PAGE_GROUP_TAB_SHIFT, UI_WND_DIALOG);
}

}  // extern "C"
