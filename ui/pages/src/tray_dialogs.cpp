// The dialogs of the paper dialog's tray buttons and the separator sheet
// numbers of dialogs 867 and 3670 (see ui/pages/tray_dialogs.h).
#include "ui/pages/tray_dialogs.h"

#include <algorithm>
#include <string>

#include "core/value_access.h"
#include "page_support.h"
#include "ui/framework/ctrl_records.h"
#include "ui/framework/handler_context.h"
#include "ui/framework/kinds.h"
#include "ui/framework/page_helpers.h"
#include "ui/framework/page_lists.h"
#include "ui/framework/ui_util.h"
#include "ui/pages/colour_levels.h"
#include "ui/pages/covers_dialog.h"

namespace {

using pages::IsActivation;
using pages::IsKillActive;

constexpr int32_t kCaption = 265;
constexpr int32_t kBadList = 4730;
constexpr int32_t kTwice = 4731;
constexpr int32_t kTooMany = 4732;
constexpr int32_t kLabelText = 9015;
// Nine digits always fit an int32_t, as 999999999 does. With ten, the sum built up in
// PAGE_ParseNumberText could overflow before the range test sees it.
constexpr size_t kMostDigits = 9;

const CTRL_VALUE kTray[] = {{265, 3}};
}  // namespace

// The ids run without a gap, one for each place in the list. TakeList and PAGE_FormatNumberList do
// not read this table but count up from PAGE_NUMBER_LIST_FIRST, so the two must be kept in step.
const CTRL_VALUE PAGE_NUMBER_LIST_VALUES[PAGE_NUMBER_LIST_COUNT] = {
    {1834, 3}, {1835, 3}, {1836, 3}, {1837, 3}, {1838, 3}, {1839, 3}, {1840, 3}, {1841, 3}, {1842, 3}, {1843, 3},
    {1844, 3}, {1845, 3}, {1846, 3}, {1847, 3}, {1848, 3}, {1849, 3}, {1850, 3}, {1851, 3}, {1852, 3}, {1853, 3},
};

namespace {

// The tray the paper is fed from, shown in both tray dialogs with the
// offered tray already set when the user agreed.
const CTRL_DESC kTrayRows[] = {
    {PAGE_CTRL_TRAY, 1, kTray, UI_KIND_COMBO, PAGE_TrayListHandler, nullptr, 1015, UI_NO_ID, nullptr},
};
// One edit stands for the whole list, so the row names all its values and a single handler that
// splits and joins the text.
const CTRL_DESC kNumberRows[] = {
    {PAGE_CTRL_NUMBER_LIST, PAGE_NUMBER_LIST_COUNT, PAGE_NUMBER_LIST_VALUES, UI_KIND_EDIT, PAGE_NumberListHandler, nullptr,
     PAGE_CTRL_NUMBER_LIST_LABEL, kLabelText, nullptr},
};

// Actions, sub-dialog data and page infos are linked by address, so they need static lifetime. The
// group here must match the one the procedure passes on.
const PAGE_INFO kBypassInfo = {PAGE_TEMPLATE_BYPASS_DIALOG, PAGE_BypassDialogProc, PAGE_GROUP_BYPASS_DIALOG,
                               UI_NO_ID, 0, nullptr, 0};
const SUB_DIALOG_DATA kBypassDialog = {&kBypassInfo, 0, 0};
const PAGE_INFO kSourceInfo = {PAGE_TEMPLATE_SOURCE_DIALOG, PAGE_SourceDialogProc, PAGE_GROUP_SOURCE_DIALOG,
                               UI_NO_ID, 0, nullptr, 0};
const SUB_DIALOG_DATA kSourceDialog = {&kSourceInfo, 0, 0};

const PAGE_INFO kDialog21Info = {PAGE_TEMPLATE_DIALOG21, DLG21_DialogProc, 21, UI_NO_ID, 0, nullptr, 0};
const SUB_DIALOG_DATA kDialog21 = {&kDialog21Info, 0, 0};
const UI_COMMAND_ACTION kOpenDialog21 = {UI_ACTION_SUB_DIALOG, &kDialog21};
const PAGE_INFO kSeparatorsInfo = {PAGE_TEMPLATE_SEPARATORS, PAGE_NumberListDlgProc37, PAGE_GROUP_SEPARATORS,
                                   UI_NO_ID, 0, nullptr, 0};
const SUB_DIALOG_DATA kSeparators = {&kSeparatorsInfo, 0, 0};
const UI_COMMAND_ACTION kOpenSeparators = {UI_ACTION_SUB_DIALOG, &kSeparators};
const PAGE_INFO kSortedInfo = {PAGE_TEMPLATE_SEPARATORS_SORTED, PAGE_NumberListDlgProc48,
                               PAGE_GROUP_SEPARATORS_SORTED, UI_NO_ID, 0, nullptr, 0};
const SUB_DIALOG_DATA kSorted = {&kSortedInfo, 0, 0};
const UI_COMMAND_ACTION kOpenSorted = {UI_ACTION_SUB_DIALOG, &kSorted};

// The rows share one control id and differ only in the dialog they open. PAGE_ALTERNATIVE_DIALOGS
// repeats their number as 3, which has to change with the array.
const CTRL_DESC kAlternativeRows[] = {
    {PAGE_CTRL_ALTERNATIVE_BUTTON, 0, nullptr, UI_KIND_GENERIC, nullptr, &kOpenDialog21, UI_NO_ID, UI_NO_ID, nullptr},
    {PAGE_CTRL_ALTERNATIVE_BUTTON, 0, nullptr, UI_KIND_GENERIC, nullptr, &kOpenSeparators, UI_NO_ID, UI_NO_ID,
     nullptr},
    {PAGE_CTRL_ALTERNATIVE_BUTTON, 0, nullptr, UI_KIND_GENERIC, nullptr, &kOpenSorted, UI_NO_ID, UI_NO_ID, nullptr},
};

// The numbers the settings hold, as the edit shows them.
std::u16string SettingsList(const UI_HANDLER_CTX* context) {
  // The buffer starts zeroed, so settings that cannot be read show as an empty edit.
  WCHAR text[PAGE_NUMBER_LIST_CHARS * 2] = {};
  PAGE_FormatNumberList(text, PAGE_NUMBER_LIST_CHARS * 2, context->devmode, context->second);
  return text;
}

void ShowSettingsList(UI_HANDLER_CTX* context, const CTRL_DESC* row) {
  SetDlgItemTextW(context->window, row->ctrlId, SettingsList(context).c_str());
}

// One warning at a time: a box that takes the focus away from the edit
// sends it another kill-focus while it is shown.
bool g_warning = false;

// The typed text is dropped: the edit gets back the list the settings still hold, then the focus,
// so the user can try again from there.
void Refuse(UI_HANDLER_CTX* context, const CTRL_DESC* row, int32_t stringId) {
  if (!g_warning) {
    g_warning = true;
    pages::WarnText(context->window, kCaption, pages::FormatTexts(stringId, u""));
    g_warning = false;
  }
  ShowSettingsList(context, row);
  SetFocus(GetDlgItem(context->window, row->ctrlId));
}

// Takes the typed list into the settings. 1 stored, 2 refused after a
// warning, 3 the control is missing or disabled, -1 a failure.
int32_t TakeList(UI_HANDLER_CTX* context, const CTRL_DESC* row) {
  HWND control = GetDlgItem(context->window, row->ctrlId);
  if (control == nullptr || !IsWindowEnabled(control)) return 3;
  // A kill-focus that comes while a warning is open counts as refused without parsing the text
  // again.
  if (g_warning) return 2;
  const std::u16string text = pages::ControlText(context->window, row->ctrlId, PAGE_NUMBER_LIST_CHARS + 1);
  int32_t minimum = 0, maximum = 0;
  if (!UI_CtrlGetRange(context, row, &minimum, &maximum)) return -1;
  int32_t tristate = 0;
  // An unreadable mode counts as 0, which lets repeated numbers pass and keeps the typed order.
  if (!UI_GetSheetTristate(pages::State(context), &tristate)) tristate = 0;
  uint16_t values[PAGE_NUMBER_LIST_COUNT] = {};
  const int32_t parsed = PAGE_ParseNumberText(text.c_str(), minimum, maximum, tristate, values, PAGE_NUMBER_LIST_COUNT);
  switch (parsed) {
    case PAGE_NUMBERS_OK:
      break;
    case PAGE_NUMBERS_BAD_TEXT:
    case PAGE_NUMBERS_OUT_OF_RANGE:
      Refuse(context, row, kBadList);
      return 2;
    case PAGE_NUMBERS_TWICE:
      Refuse(context, row, kTwice);
      return 2;
    case PAGE_NUMBERS_TOO_MANY:
      Refuse(context, row, kTooMany);
      return 2;
    default:
      return -1;
  }
  // Every place is written, the zeros after the last number too, so a shorter list wipes a longer
  // one: 5 after 4,7,9 stores 5,0,0 and zeros to the end.
  for (int32_t n = 0; n < PAGE_NUMBER_LIST_COUNT; ++n) {
    if (!pages::SetNumber(context, static_cast<uint16_t>(PAGE_NUMBER_LIST_FIRST + n), values[n])) return -1;
  }
  return 1;
}

// Whether leaving the dialog (OK or the page's kill-active) may go on: a
// refused list or an empty box keeps it.
bool MayLeave(UI_HANDLER_CTX* context, const CTRL_DESC* row) {
  if (context->actionKind == UI_ACTION_CANCEL) return true;
  // The list typed was refused as this click took the focus from it.
  if (UI_TakeFocusRefusal(context->window)) return false;
  if (TakeList(context, row) == 2) return false;
  HWND control = GetDlgItem(context->window, row->ctrlId);
  if (control == nullptr || !IsWindowEnabled(control)) return true;
  // Empty text is a valid list to PAGE_ParseNumberText, so TakeList has already stored it as
  // zeros. The focus may leave an empty edit, but the dialog may not be left with one, hence this
  // separate test.
  if (GetWindowTextLengthW(control) == 0) {
    Refuse(context, row, kBadList);
    return false;
  }
  return true;
}

}  // namespace

const UI_COMMAND_ACTION PAGE_OPEN_BYPASS_DIALOG = {UI_ACTION_SUB_DIALOG, &kBypassDialog};
const UI_COMMAND_ACTION PAGE_OPEN_SOURCE_DIALOG = {UI_ACTION_SUB_DIALOG, &kSourceDialog};
const PAGE_ALT_ROWS PAGE_ALTERNATIVE_DIALOGS = {kAlternativeRows, 3};

extern "C" {

// An unknown group gives null and a count of 0; a null count gives null at once. The sorted
// separator dialog borrows the rows of the covers dialog, so a change there shows here too.
const CTRL_DESC* PAGE_TrayDialogRows(int32_t group, int32_t* count) {
  if (count == nullptr) return nullptr;
  switch (group) {
    case PAGE_GROUP_BYPASS_DIALOG:
    case PAGE_GROUP_SOURCE_DIALOG:
      *count = 1;
      return kTrayRows;
    case PAGE_GROUP_SEPARATORS:
      *count = 1;
      return kNumberRows;
    case PAGE_GROUP_SEPARATORS_SORTED:
      *count = PAGE_CoversRowCount();
      return PAGE_CoversRows();
    default:
      *count = 0;
      return nullptr;
  }
}

// The four procedures differ only in the group they hand on, the same number by which
// PAGE_TrayDialogRows picks the rows.
INT_PTR PAGE_BypassDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return UI_RunProcedure(window, message, wParam, lParam, PAGE_GROUP_BYPASS_DIALOG, UI_WND_DIALOG);
}

INT_PTR PAGE_SourceDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return UI_RunProcedure(window, message, wParam, lParam, PAGE_GROUP_SOURCE_DIALOG, UI_WND_DIALOG);
}

INT_PTR PAGE_NumberListDlgProc37(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return UI_RunProcedure(window, message, wParam, lParam, PAGE_GROUP_SEPARATORS, UI_WND_DIALOG);
}

INT_PTR PAGE_NumberListDlgProc48(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return UI_RunProcedure(window, message, wParam, lParam, PAGE_GROUP_SEPARATORS_SORTED, UI_WND_DIALOG);
}

// Numbers are gathered in a local array first, so values changes only when the result is
// PAGE_NUMBERS_OK; places left over up to count are then zero.
int32_t PAGE_ParseNumberText(LPCWSTR text, int32_t minimum, int32_t maximum, int32_t tristate, uint16_t* values,
                             int32_t count) {
  if (text == nullptr || values == nullptr || count <= 0) return PAGE_NUMBERS_FAILED;
  uint16_t taken[PAGE_NUMBER_LIST_COUNT] = {};
  const int32_t room = std::min<int32_t>(count, PAGE_NUMBER_LIST_COUNT);
  int32_t used = 0;
  // Digits and commas only: a sign, a decimal point or a blank is no
  // separator sheet number.
  for (const WCHAR* c = text; *c != 0; ++c) {
    if (*c != u',' && (*c < u'0' || *c > u'9')) return PAGE_NUMBERS_BAD_TEXT;
  }
  const std::u16string all(text);
  if (all.empty()) {
    std::fill(values, values + count, 0);
    return PAGE_NUMBERS_OK;
  }
  size_t start = 0;
  // The bound is <= so that a trailing comma yields one last empty piece, which is skipped. For
  // 12,5 the pieces start at 0 and 3, and start = 5 ends the loop.
  while (start <= all.size()) {
    size_t end = all.find(u',', start);
    if (end == std::u16string::npos) end = all.size();
    const std::u16string piece = all.substr(start, end - start);
    start = end + 1;
    if (piece.empty()) continue;
    // The room is tested before the digits, so a surplus number is reported as too many even if it
    // is out of range as well.
    if (used == room) return PAGE_NUMBERS_TOO_MANY;
    if (piece.size() > kMostDigits) return PAGE_NUMBERS_OUT_OF_RANGE;
    int32_t number = 0;
    for (char16_t digit : piece) number = number * 10 + (digit - u'0');
    // The test against 0xFFFF is needed besides maximum because the number is cut to 16 bits
    // below, where 65536 would turn into 0.
    if (number < minimum || number > maximum || number > 0xFFFF) return PAGE_NUMBERS_OUT_OF_RANGE;
    taken[used++] = static_cast<uint16_t>(number);
  }
  // Text made of commas alone ends up here and is refused, unlike empty text.
  if (used == 0) return PAGE_NUMBERS_BAD_TEXT;
  // Mode 1 refuses repeats but keeps the typed order, so it sorts a copy: 9,4,9 becomes 4,9,9 and
  // the equal neighbours show. Mode 2 sorts the list itself and lets repeats stand.
  if (tristate == 1) {
    uint16_t sorted[PAGE_NUMBER_LIST_COUNT] = {};
    std::copy(taken, taken + used, sorted);
    PAGE_SortNumbers(sorted, used);
    for (int32_t n = 1; n < used; ++n) {
      if (sorted[n] == sorted[n - 1]) return PAGE_NUMBERS_TWICE;
    }
  } else if (tristate == 2) {
    PAGE_SortNumbers(taken, used);
  }
  std::fill(values, values + count, 0);
  std::copy(taken, taken + used, values);
  return PAGE_NUMBERS_OK;
}

// Zeros in front are skipped and the next zero ends the list, so 0,0,3,5,0,7 gives 3,5. Text that
// does not fit with its terminator gives 0 and leaves out empty.
int PAGE_JoinNumbers(LPWSTR out, int32_t chars, const uint16_t* values, int32_t count) {
  if (out == nullptr || chars <= 0) return 0;
  out[0] = 0;
  if (values == nullptr) return 1;
  std::u16string text;
  int32_t n = 0;
  while (n < count && values[n] == 0) ++n;
  for (; n < count && values[n] != 0; ++n) {
    if (!text.empty()) text += u',';
    for (char c : std::to_string(values[n])) text += static_cast<char16_t>(c);
  }
  if (static_cast<int32_t>(text.size()) >= chars) return 0;
  std::copy(text.begin(), text.end(), out);
  out[text.size()] = 0;
  return 1;
}

// One value that cannot be read fails the whole call with out empty, so a partial list is not
// shown.
int PAGE_FormatNumberList(LPWSTR out, int32_t chars, const void* settings, const void* second) {
  if (out == nullptr || chars <= 0) return 0;
  out[0] = 0;
  uint16_t values[PAGE_NUMBER_LIST_COUNT] = {};
  for (int32_t n = 0; n < PAGE_NUMBER_LIST_COUNT; ++n) {
    DM_VALUE_TYPE type = 0;
    uint32_t length = 0;
    DM_VALUE_SLOT slot{};
    if (DM_GetValue(static_cast<uint16_t>(PAGE_NUMBER_LIST_FIRST + n), settings, second, &type, &length, &slot) !=
        DMR_OK) {
      return 0;
    }
    values[n] = static_cast<uint16_t>(slot.u);
  }
  return PAGE_JoinNumbers(out, chars, values, PAGE_NUMBER_LIST_COUNT);
}

int PAGE_SortNumbers(uint16_t* values, int32_t count) {
  if (values != nullptr && count > 1) std::sort(values, values + count);
  return 1;
}

int32_t PAGE_NumberListHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                               const CTRL_DESC* row, const void* kindData) {
  (void)kindData;
  if (context == nullptr || row == nullptr) return 0;
  HWND window = context->window;
  if (message == WM_INITDIALOG) {
    SendDlgItemMessageW(window, row->ctrlId, EM_LIMITTEXT, PAGE_NUMBER_LIST_CHARS, 0);
    return 0;
  }
  if (IsActivation(message, lParam)) {
    ShowSettingsList(context, row);
    UI_CtrlSetCurIndex(window, row, 0);
    int16_t state = 0;
    UI_UpdateCtrlState(window, row, &state);
    return 0;
  }
  // Here 1 keeps the dialog or page open and 0 lets it go.
  if (message == UI_MSG_QUERY || IsKillActive(message, lParam)) return MayLeave(context, row) ? 0 : 1;
  if (message != WM_COMMAND) return 0;
  if (HIWORD(wParam) == EN_KILLFOCUS) {
    const int32_t taken = TakeList(context, row);
    // A click on OK takes the focus from the edit first, so the refusal happens here. By the time
    // the query comes, the edit shows the restored list again, and only this note makes MayLeave
    // hold the dialog.
    if (taken == 2) UI_NoteFocusRefusal(window);
    return taken == -1 ? 1 : 0;
  }
  if (HIWORD(wParam) == EN_CHANGE) return 0;
  return 1;
}

}  // extern "C"
