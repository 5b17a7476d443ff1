// The paper dialog of page 1 and the custom paper size dialog it opens
// (see ui/pages/paper_dialogs.h).
#include "ui/pages/paper_dialogs.h"

#include <algorithm>
#include <string>

#include "core/util.h"
#include "page_support.h"
#include "ui/framework/ctrl_records.h"
#include "ui/framework/edit_box.h"
#include "ui/framework/text_helpers.h"
#include "ui/framework/change_env.h"
#include "ui/itemlogic/change_check.h"
#include "ui/itemlogic/margin_repair.h"
#include "ui/framework/handler_context.h"
#include "ui/framework/kinds.h"
#include "ui/framework/page_helpers.h"
#include "ui/framework/page_lists.h"
#include "ui/pages/paper_handlers.h"
#include "ui/pages/tray_dialogs.h"

namespace {

constexpr uint16_t kPaper = 8;
constexpr uint16_t kUserSize = 256;

const CTRL_VALUE kPaperSize[] = {{kPaper, 3}};
const CTRL_VALUE kTray[] = {{265, 3}};
const CTRL_VALUE kWidth[] = {{1863, 3}};
const CTRL_VALUE kLength[] = {{1864, 3}};

const PAGE_INFO kCustomSizeInfo = {PAGE_TEMPLATE_CUSTOM_SIZE, PAGE_CustomSizeDialogProc, PAGE_GROUP_CUSTOM_SIZE,
                                   UI_NO_ID, 0, nullptr, 0};
const SUB_DIALOG_DATA kCustomSizeDialog = {&kCustomSizeInfo, 0, 0};
const PAGE_INFO kPaperDialogInfo = {PAGE_TEMPLATE_PAPER_DIALOG, PAGE_PaperDialogProc, PAGE_GROUP_PAPER_DIALOG,
                                    UI_NO_ID, 0, nullptr, 0};
const SUB_DIALOG_DATA kPaperDialog = {&kPaperDialogInfo, 0, 0};

}  // namespace

const UI_COMMAND_ACTION PAGE_OPEN_PAPER_DIALOG = {UI_ACTION_SUB_DIALOG, &kPaperDialog};
const UI_COMMAND_ACTION PAGE_OPEN_CUSTOM_SIZE_DIALOG = {UI_ACTION_SUB_DIALOG, &kCustomSizeDialog};

namespace {

// Choosing the user-defined size opens the custom size dialog once the
// choice is applied (the paper list posts itself the button's click).
const CTRL_DESC kPaperDialogRows[] = {
    {PAGE_CTRL_PAPER_SIZE, 1, kPaperSize, UI_KIND_COMBO, PAGE_PaperListHandler, nullptr, 1005, UI_NO_ID, nullptr},
    {PAGE_CTRL_TRAY, 1, kTray, UI_KIND_COMBO, PAGE_TrayListHandler, nullptr, 1015, UI_NO_ID, nullptr},
    {PAGE_CTRL_CUSTOM_SIZE_BUTTON, 0, nullptr, UI_KIND_GENERIC, nullptr, &PAGE_OPEN_CUSTOM_SIZE_DIALOG, UI_NO_ID,
     UI_NO_ID, nullptr},
    // The tray buttons offer their tray before their dialog opens.
    {PAGE_CTRL_BYPASS_BUTTON, 0, nullptr, UI_KIND_GENERIC, PAGE_TrayValueFourButtonHandler, &PAGE_OPEN_BYPASS_DIALOG,
     UI_NO_ID, UI_NO_ID, nullptr},
    {PAGE_CTRL_SOURCE_BUTTON, 0, nullptr, UI_KIND_GENERIC, PAGE_TrayValueSevenButtonHandler, &PAGE_OPEN_SOURCE_DIALOG,
     UI_NO_ID, UI_NO_ID, nullptr},
    {PAGE_CTRL_ALTERNATIVE_BUTTON, 0, nullptr, UI_KIND_GENERIC, PAGE_AlternativeDialogHandler,
     &PAGE_ALTERNATIVE_DIALOGS, UI_NO_ID, UI_NO_ID, nullptr},
};

constexpr int32_t kCaption = 265;
constexpr int32_t kOutOfRange = 700;
constexpr int32_t kRefusedByMargins = 728;
constexpr int32_t kUnitName = 460;
constexpr int32_t kWiderThanLong = 9393;
constexpr uint16_t kWidthFeature = 1863;
constexpr uint16_t kLengthFeature = 1864;

// A length in tenths of a millimetre as "98.0 mm".
std::u16string LengthText(int32_t value) {
  LPWSTR number = nullptr;
  if (!UI_FormatNumberText(&number, 1, 1, 4, &value) || number == nullptr) return std::u16string();
  std::u16string text(number);
  GlobalFree(number);
  WCHAR unit[33] = {};
  LoadStringW(UTIL_GetResourceModule(), kUnitName, unit, 33);
  return text + u" " + unit;
}

// The edit's label without its access key and colon, for a message.
std::u16string LabelOf(HWND window, const CTRL_DESC* row) {
  std::u16string label = pages::ControlText(window, row->labelId, 128);
  label.erase(std::remove(label.begin(), label.end(), u'&'), label.end());
  if (!label.empty() && label.back() == u':') label.pop_back();
  return label;
}

// Whether the width (row 3791) or length (3792) `value` is within the
// description's bounds and leaves room for the user-defined size's stored
// margins; when not, the user is told and the edit takes the focus.
bool SizeFits(UI_HANDLER_CTX* context, const CTRL_DESC* row, int64_t value) {
  if (row == nullptr) return true;
  const int32_t axis = row->ctrlId == PAGE_CTRL_CUSTOM_WIDTH ? 0 : 1;
  int32_t minimum = 0, maximum = 0;
  std::u16string text;
  if (UI_CtrlGetRange(context, row, &minimum, &maximum) && (value < minimum || value > maximum)) {
    text = pages::FormatTexts(kOutOfRange, LabelOf(context->window, row).c_str(), LengthText(minimum).c_str(),
                              LengthText(maximum).c_str());
  } else if (UI_SetPaperMarginValue(context, nullptr, kUserSize, axis, static_cast<int32_t>(value), 1) == -1) {
    text = pages::FormatTexts(kRefusedByMargins, u"");
  }
  if (text.empty()) return true;
  pages::WarnText(context->window, kCaption, text);
  SetFocus(GetDlgItem(context->window, row->ctrlId));
  return false;
}

// The paper size run through the printer's rules again with the custom
// size just typed (a tray may not take it): true when the rules agree, the
// settings then hold what they changed with it.
bool RecheckPaperSize(UI_HANDLER_CTX* context) {
  UI_SHEET_STATE* state = UI_WndGetState(context->window);
  if (state == nullptr || context->devmode == nullptr) return false;
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  DM_VALUE_SLOT slot{};
  if (DM_GetValue(kPaper, context->devmode, context->second, &type, &length, &slot) != 0) return false;
  VALUE_SET* set = CST_ValueSetCreate();
  if (set == nullptr) return false;
  WORD* involved = nullptr;
  int32_t answer = UI_CHG_ERROR;
  if (CST_ResolveFeatureChange(CST_MODE_ALL, state->printer, state->model, context->devmode, context->second, nullptr,
                               kPaper, type, slot.b, set, &involved, 0) == 0) {
    const UI_CHANGE_ENV env = uifw::ChangeEnvOf(context, state);
    const FEATURE_VALUE change{kPaper, static_cast<uint16_t>(type), slot.b};
    uint16_t* changed = nullptr;
    answer = UI_CheckAndResolveChange(&env, &change, set, involved, &changed);
    if (answer == UI_CHG_CHANGED && changed != nullptr) UI_RefreshAfterChange(context, changed);
    if (changed != nullptr) GlobalFree(changed);
  }
  if (involved != nullptr) GlobalFree(involved);
  CST_ValueSetDestroy(set);
  return answer == UI_CHG_CHANGED;
}

// The length edit takes no more characters than its largest value has
// digits, and one for the decimal separator.
int32_t SizeDigits(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam, const CTRL_DESC* row,
                   const void* kindData) {
  if (context != nullptr && row != nullptr && pages::IsActivation(message, lParam)) {
    int32_t minimum = 0, maximum = 0;
    if (UI_CtrlGetRange(context, row, &minimum, &maximum) && maximum > 0) {
      int digits = 0;
      for (int32_t v = maximum; v > 0; v /= 10) ++digits;
      SendDlgItemMessageW(context->window, row->ctrlId, EM_LIMITTEXT, static_cast<WPARAM>(digits + 1), 0);
    }
  }
  return pages::Next(context, message, wParam, lParam, row, kindData);
}

// The edits' own check of a typed size, before it is taken.
int32_t CheckTypedSize(UI_HANDLER_CTX* context, int32_t message, const CTRL_DESC* row, const EDIT_DESC* edit,
                       int32_t fullCheck, const void* proposed) {
  (void)message;
  (void)edit;
  (void)fullCheck;
  if (context == nullptr || proposed == nullptr) return 1;
  // A refusal as the focus leaves the edit is noted by the edit itself, so
  // that the OK of that click keeps the dialog.
  return SizeFits(context, row, *static_cast<const int32_t*>(proposed)) ? 1 : 2;
}

// Width and length in tenths of a millimetre, shown in the sheet's unit.
const EDIT_NUMBER_FORMAT kLengthFormat = {1, 0, 0};
const EDIT_DESC kLengthEdit = {UI_EDIT_NUMBER | UI_EDIT_FIXED_POINT | UI_EDIT_UNIT, 6, nullptr, &kLengthFormat, 0xFF,
                               CheckTypedSize};
const UI_EDIT_KIND_DATA kLengthData = {&kLengthEdit};
const CTRL_DESC kCustomSizeRows[] = {
    {PAGE_CTRL_CUSTOM_WIDTH, 1, kWidth, UI_KIND_EDIT, nullptr, &kLengthData, 3793, UI_NO_ID, nullptr},
    {PAGE_CTRL_CUSTOM_LENGTH, 1, kLength, UI_KIND_EDIT, SizeDigits, &kLengthData, 3794, UI_NO_ID, nullptr},
    // Last, so that OK checks the size as the edits have just taken it.
    {UI_NO_ID, 0, nullptr, UI_KIND_NONE, PAGE_CustomSizeCheck, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
};

}  // namespace

extern "C" {

const CTRL_DESC* PAGE_PaperDialogRows(void) { return kPaperDialogRows; }
int32_t PAGE_PaperDialogRowCount(void) {
  return static_cast<int32_t>(sizeof(kPaperDialogRows) / sizeof(kPaperDialogRows[0]));
}
const CTRL_DESC* PAGE_CustomSizeRows(void) { return kCustomSizeRows; }
int32_t PAGE_CustomSizeRowCount(void) {
  return static_cast<int32_t>(sizeof(kCustomSizeRows) / sizeof(kCustomSizeRows[0]));
}

int32_t PAGE_CustomSizeCheck(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                             const CTRL_DESC* row, const void* kindData) {
  (void)wParam;
  (void)lParam;
  (void)row;
  (void)kindData;
  if (context == nullptr || message != UI_MSG_QUERY || context->actionKind == UI_ACTION_CANCEL) return 0;
  // The size typed was refused as this click took the focus from it.
  if (UI_TakeFocusRefusal(context->window)) return 1;
  if (pages::FeatureOr(context, kPaper, 0) != kUserSize) return 0;
  for (int32_t id : {PAGE_CTRL_CUSTOM_WIDTH, PAGE_CTRL_CUSTOM_LENGTH}) {
    const CTRL_DESC* edit = UI_FindCtrlInGroup(context->window, context->groupIndex, id);
    int64_t value = 0;
    if (edit != nullptr && edit->values != nullptr && pages::Feature(context, edit->values[0].featureId, &value) &&
        !SizeFits(context, edit, value)) {
      return 1;
    }
  }
  // A size wider than long is turned, and the user sees the pair turned
  // before OK is taken.
  int64_t width = 0, length = 0;
  if (!pages::Feature(context, kWidthFeature, &width) || !pages::Feature(context, kLengthFeature, &length) ||
      width == 0 || length == 0) {
    return 0;
  }
  if (length >= width) return RecheckPaperSize(context) ? 0 : 1;
  UI_ResourceMessageBox(context->window, kCaption, nullptr, MB_OK | MB_ICONWARNING, kWiderThanLong, nullptr);
  if (!pages::SetNumber(context, kWidthFeature, static_cast<uint64_t>(length)) ||
      !pages::SetNumber(context, kLengthFeature, static_cast<uint64_t>(width))) {
    return 1;
  }
  const uint16_t changed[] = {kWidthFeature, kLengthFeature, 0};
  UI_RefreshAfterChange(context, changed);
  return 1;
}

INT_PTR PAGE_PaperDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return UI_RunProcedure(window, message, wParam, lParam, PAGE_GROUP_PAPER_DIALOG, UI_WND_DIALOG);
}

INT_PTR PAGE_CustomSizeDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return UI_RunProcedure(window, message, wParam, lParam, PAGE_GROUP_CUSTOM_SIZE, UI_WND_DIALOG);
}

}  // extern "C"
