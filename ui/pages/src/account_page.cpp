// The account page (device page 5): the controls of the chosen account set,
// the identification text with its default, the pass code's length check,
// the confirmation of a text too long for its field, the enabling rules
// and the reset of the chosen set.
#include "ui/pages/account_page.h"

#include <string>

#include "core/dm_defaults.h"
#include "core/dm_rules.h"
#include "core/util.h"
#include "core/value_access.h"
#include "page_support.h"
#include "ui/framework/command_actions.h"
#include "ui/framework/ctrl_records.h"
#include "ui/framework/edit_box.h"
#include "ui/framework/kinds.h"
#include "ui/framework/passes.h"
#include "ui/framework/ui_util.h"
#include "ui/framework/window_record.h"
#include "ui/itemlogic/text_rules.h"
#include "ui/pages/font_substitution.h"
#include "ui/pages/user_sizes.h"
#include "win/heap.h"
#include "win/locale.h"
#include "win/prsht.h"
#include "win/sysinfo.h"
#include "win/winuser.h"

namespace {

using pages::FormatTexts;
using pages::IsActivation;
using pages::IsNotify;
using pages::Next;
using pages::SheetFlag;

// Handles the rows of a device page whose controls can each stand for either of two account sets,
// picked by feature 5163. At activation the row handlers first point a row at the chosen set's
// feature, then pass the message on through Next, and last apply the enabling rules, so that order
// matters. The pass code check and the required text check answer 1 to refuse. The handlers keep
// no state of their own and read the settings anew for each message. The reset button walks the
// same row table, and the exported functions pick the text feature and build the default
// identification text.
constexpr int32_t kIdsCaption = 265;
constexpr int32_t kIdsConfirm = 492;
constexpr int32_t kIdsPasscodeLength = 743;
constexpr int32_t kIdsNeedText = 5191;

constexpr uint16_t kSetSwitch = 5163;
constexpr uint16_t kAccounting = 5203;
constexpr uint16_t kLocked = 5204;
constexpr uint16_t kMinimum = 4366;
constexpr uint16_t kPolicy = 4367;
constexpr int32_t kTextEdit = 1343;

// A name of the user or the computer in a job: printable single-byte
// characters only.
const uint8_t kNameRange[] = {0x20, 0x7E, 0, 0};

// A null or empty name fails before the range check, so the caller puts its placeholder in its
// place.
bool NamePasses(LPCWSTR name) {
  return name != nullptr && name[0] != 0 && UI_ValidateTextInput(name, kNameRange, nullptr, nullptr, nullptr, 0, 0);
}

// A feature that cannot be read gives the fallback, 0 unless the caller passes another. The rules
// below therefore treat an unreadable feature like one that holds 0.
int64_t Feature(const UI_HANDLER_CTX* context, uint16_t id, int64_t fallback = 0) {
  int64_t value = 0;
  return UI_CtxGetFeature(context, id, &value) ? value : fallback;
}
// The answer doubles as the index into a row's two values, so it must stay 0 or 1. Only the value
// 1 selects the second set; another value or a failed read means the first.
uint32_t SetOf(const UI_HANDLER_CTX* context) { return Feature(context, kSetSwitch) == 1 ? 1 : 0; }
// Value 1 of this mode waives the pass code check and disables the text edit, while value 0 makes
// the text required on sheets with flag 25.
int64_t ModeOfSet(const UI_HANDLER_CTX* context) { return Feature(context, SetOf(context) ? 5165 : 5164); }

// The device or the administrator keeps the identification fixed.
bool Fixed(const UI_HANDLER_CTX* context) {
  // Either feature alone is enough: lock value 1, or policy 2 or 3. Policy 0 or 1 without the lock
  // leaves the identification free.
  const int64_t policy = Feature(context, kPolicy);
  return Feature(context, kLocked) == 1 || policy == 2 || policy == 3;
}

void Warn(HWND window, const std::u16string& text) { pages::WarnText(window, kIdsCaption, text); }

// Every account control shows the feature of the chosen set.
int32_t SetRowHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam, const CTRL_DESC* row,
                      const void*) {
  // The index must be set before Next, which then works on the chosen set's feature. With 5163 at
  // 1, row 3521 moves to index 1, feature 5165. Rows with one value or none are left alone.
  if (IsActivation(message, lParam) && row->valueCount == 2) {
    UI_CtrlSetCurIndex(context->window, row, static_cast<int32_t>(SetOf(context)));
  }
  const int32_t answer = Next(context, message, wParam, lParam, row);
  if (!IsActivation(message, lParam)) return answer;
  HWND control = GetDlgItem(context->window, row->ctrlId);
  if (control == nullptr) return answer;
  const bool hiddenByFlag =
      SheetFlag(context, 44) && (row->ctrlId == 3531 || row->ctrlId == 3532 || row->ctrlId == 3528);
  // Flag 44 takes the pass code controls away altogether. Features 5179 to 5182 are the values of
  // rows 3531 and 3532 for both sets, so a later change of set does not bring one back. The early
  // return skips the enabling rules, which do not matter for a hidden control.
  if (hiddenByFlag) {
    UI_ApplyCtrlState(control, UI_STATE_HIDDEN);
    for (uint16_t id = 5179; id <= 5182; ++id) UI_SetFeatureState(context->window, id, UI_STATE_HIDDEN);
    return answer;
  }
  int16_t state = 0;
  UI_CtrlGetFeatureState(context->window, row, &state, nullptr);
  const bool readOnly = !UI_CtxIsEditable(context);
  bool enabled = Feature(context, kAccounting) == 1;
  if (readOnly && state != UI_STATE_HIDDEN && Fixed(context)) enabled = false;
  // On sheets with flag 25 these two controls need the lock feature at 1 as well as accounting
  // switched on.
  if (enabled && SheetFlag(context, 25) && (row->ctrlId == 3531 || row->ctrlId == 3532)) {
    enabled = Feature(context, kLocked) == 1;
  }
  // This step only disables. A control that is already disabled after Next stays so, even when the
  // rules here would allow it.
  if (!enabled) EnableWindow(control, FALSE);
  return answer;
}

// True lets the user leave. Only sheets with flag 25 are checked, and there mode 1, a lock value
// of 0, an unreadable pass code and an empty one all pass. Otherwise the plain text must have at
// least as many characters as feature 4366 asks: with a minimum of 4, "123" counts 3, so the user
// is warned and the focus goes to edit 3532.
bool CheckPassCodeLength(UI_HANDLER_CTX* context) {
  if (!SheetFlag(context, 25)) return true;
  const bool second = SetOf(context) == 1;
  if (Feature(context, second ? 5165 : 5164) == 1 || Feature(context, kLocked) == 0) return true;
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  DM_VALUE_SLOT slot{};
  const uint16_t id = second ? 5182 : 5181;
  if (DM_GetValue(id, context->devmode, context->second, &type, &length, &slot) != DMR_OK || slot.p == nullptr ||
      *static_cast<const char16_t*>(slot.p) == 0) {
    return true;
  }
  // The stored pass code is scrambled: its length is that of the plain text.
  LPWSTR plain = nullptr;
  // The count stays 0 when the text cannot be unscrambled, so any minimum above 0 then refuses it.
  size_t chars = 0;
  if (UTIL_ScrambleText(0, static_cast<LPCWSTR>(slot.p), &plain) && plain != nullptr) {
    chars = static_cast<size_t>(lstrlenW(plain));
    // The plain pass code is overwritten before its memory is released. The volatile access keeps
    // the compiler from dropping these writes as unused.
    for (size_t n = 0; n < chars; ++n) static_cast<volatile WCHAR*>(plain)[n] = 0;
    GlobalFree(plain);
  }
  const int64_t minimum = Feature(context, kMinimum);
  // A minimum that cannot be read is 0 and accepts every length.
  if (static_cast<int64_t>(chars) >= minimum) return true;
  LPCWSTR label = nullptr;
  UI_CtxGetFeatureValueSet(context, id, &label);
  LPWSTR text = nullptr;
  if (UI_FormatResourceString(nullptr, &text, 1024, kIdsPasscodeLength, label != nullptr ? label : u"",
                              static_cast<int32_t>(minimum), static_cast<int32_t>(12)) &&
      text != nullptr) {
    Warn(context->window, std::u16string(text));
    GlobalFree(text);
  }
  SetFocus(GetDlgItem(context->window, 3532));
  return false;
}

int32_t PassCodeHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam, const CTRL_DESC* row,
                        const void* kindData) {
  const int32_t answer = SetRowHandler(context, message, wParam, lParam, row, kindData);
  // The check runs when the edit loses the focus, in the validation pass and when the page is
  // left. It comes after Next, so it judges the settings as the standard handling leaves them, and
  // its 1 replaces that handling's answer.
  const bool leaving = (message == WM_COMMAND && HIWORD(wParam) == EN_KILLFOCUS) || message == UI_MSG_QUERY ||
                       IsNotify(message, lParam, PSN_KILLACTIVE);
  if (leaving && !CheckPassCodeLength(context)) return 1;
  return answer;
}

// A stored text longer than the edit takes: the user confirms that it is
// cut (OK) or goes back to the previous choice (Cancel).
int32_t ConfirmChoice(UI_HANDLER_CTX* context, const CTRL_DESC* row, uint16_t item, int32_t limit) {
  const std::u16string text = pages::ControlText(context->window, row->ctrlId, 260);
  const int answer = UI_ResourceMessageBox(context->window, kIdsCaption, nullptr, MB_OKCANCEL | MB_ICONINFORMATION,
                                           UI_NO_ID, FormatTexts(kIdsConfirm, text.c_str()).c_str());
  if (answer != IDOK) return 0;
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  DM_VALUE_SLOT slot{};
  if (DM_GetValue(item, context->devmode, context->second, &type, &length, &slot) != DMR_OK || slot.p == nullptr) return 0;
  // The stored text is copied to a local buffer, at most 260 characters and a terminator, so that
  // the cut does not change the settings' own text in place.
  WCHAR cut[261] = {};
  lstrcpynW(cut, static_cast<LPCWSTR>(slot.p), 261);
  int wasCut = 0;
  UI_TruncateToAnsiBytes(limit, cut, &wasCut);
  DM_VALUE_SLOT write{};
  write.p = cut;
  // The length is in bytes and includes the terminator: 16 characters are written as 34 bytes.
  return DM_SetValue(item, context->devmode, context->second, DMT_TEXT,
                     static_cast<uint32_t>((lstrlenW(cut) + 1) * sizeof(WCHAR)), &write) == DMR_OK ? 3 : 0;
}

int32_t TextEditHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam, const CTRL_DESC* row,
                        const void*) {
  UI_SHEET_STATE* state = UI_WndGetState(context->window);
  // The item depends on the identification mode of the chosen set (5178 for the second, 5127 for
  // the first) and on the sheet flags. It is worked out for each message, since any of them may
  // have changed since the last.
  const uint16_t item = ACCT_TextItemOf(static_cast<uint32_t>(Feature(context, SetOf(context) ? 5178 : 5127)),
                                        SetOf(context), UI_SheetFlagSet(state));
  if (IsActivation(message, lParam)) {
    int32_t index = 0;
    // An item that is not among the row's four values, such as ACCT_NO_TEXT_ITEM, falls back to
    // the last value so that the row still has a valid index.
    if (!UI_CtrlFindValueIndex(row, item, &index)) index = row->valueCount - 1;
    UI_CtrlSetCurIndex(context->window, row, index);
  }
  // The empty text is refused before Next sees the message. Cancel is exempt, so the user can
  // still get out without typing anything.
  if (message == UI_MSG_QUERY && UI_CtxGetActionKind(context) != UI_ACTION_CANCEL && SheetFlag(context, 25) &&
      ModeOfSet(context) == 0 && pages::ControlText(context->window, kTextEdit, 260).empty()) {
    UI_ResourceMessageBox(context->window, kIdsCaption, nullptr, MB_OK | MB_ICONWARNING, kIdsNeedText, nullptr);
    return 1;
  }
  const int32_t answer = Next(context, message, wParam, lParam, row);
  if (!IsActivation(message, lParam)) return answer;
  HWND edit = GetDlgItem(context->window, kTextEdit);
  if (edit == nullptr) return answer;
  if (item == ACCT_NO_TEXT_ITEM) {
    EnableWindow(edit, FALSE);
    return answer;
  }
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  DM_VALUE_SLOT slot{};
  int32_t limit = 0;
  if (DM_GetValue(item, context->devmode, context->second, &type, &length, &slot) == DMR_OK) {
    DM_LookupFeature(item, nullptr, nullptr, nullptr, reinterpret_cast<uint32_t*>(&limit), nullptr, nullptr, nullptr,
                     nullptr, nullptr);
    // The looked-up size is taken as bytes of two-byte characters with a terminator: 34 gives 34 /
    // 2 - 1 = 16. If the lookup leaves 0, the result is -1 and the limit step below is skipped.
    limit = limit / 2 - 1;
    const int64_t mode = Feature(context, SetOf(context) ? 5178 : 5127);
    if (mode == 4 || mode == 6) limit -= 9;
    if (limit > 0) {
      SendMessageW(edit, EM_LIMITTEXT, static_cast<WPARAM>(limit), 0);
      // This compares bytes of the ANSI form, not characters, so a text with double-byte
      // characters can be too long although its character count fits.
      if (slot.p != nullptr && UI_AnsiByteLength(static_cast<LPCWSTR>(slot.p)) > limit) {
        ConfirmChoice(context, row, item, limit);
      }
    }
  }
  // Unlike SetRowHandler, this sets the state both ways, so it can also enable an edit that was
  // disabled before.
  const bool enabled = Feature(context, kAccounting) == 1 && ModeOfSet(context) != 1 && !Fixed(context);
  EnableWindow(edit, enabled ? TRUE : FALSE);
  return answer;
}

// The reset button: the chosen set's features back to their defaults.
int32_t ResetHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam, const CTRL_DESC* row,
                     const void*) {
  // A context that is not editable leaves the button as it is. Otherwise the button is usable only
  // without flag 25 and while the first set is chosen.
  if (IsNotify(message, lParam, PSN_SETACTIVE) && UI_CtxIsEditable(context)) {
    EnableWindow(GetDlgItem(context->window, row->ctrlId),
                 !SheetFlag(context, 25) && Feature(context, kSetSwitch) == 0 ? TRUE : FALSE);
  }
  if (message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED) return 0;
  const CTRL_DESC* descs = nullptr;
  int32_t count = 0;
  if (!UI_GetCtrlGroup(context->window, context->groupIndex, &descs, &count)) return 0;
  const uint32_t set = SetOf(context);
  std::u16string done;
  for (int32_t r = 0; r < count; ++r) {
    const CTRL_DESC* each = &descs[r];
    if (each->valueCount <= 0) continue;
    // A two-value row gives the chosen set's feature; rows with another number of values give
    // their first. The accounting check box has one value, so 5203 is reset too.
    const int32_t v = each->valueCount == 2 ? static_cast<int32_t>(set) : 0;
    const uint16_t id = each->values[v].featureId;
    // Feature IDs are 16 bits wide, so each fits one character and the string serves as the set of
    // IDs already done. A feature shared by several rows is reset and reported once.
    if (id == ACCT_NO_TEXT_ITEM || done.find(static_cast<char16_t>(id)) != std::u16string::npos) continue;
    done.push_back(static_cast<char16_t>(id));
    DM_ResetToDefault(UI_WndGetModel(context->window), context->devmode, id, context->second);
    UI_CtxAppendIds(context, &id, 1);
  }
  // The changed result carries the IDs appended in the loop, so it must come after it.
  UI_CtxSetResult(context, UI_RESULT_CHANGED, UI_CtxGetIdList(context), row);
  return 0;
}

#define VALUES(name, ...) const CTRL_VALUE name[] = {__VA_ARGS__};
// Works on true arrays only; for a pointer the division would give a wrong count.
#define COUNT(values) static_cast<int32_t>(sizeof(values) / sizeof(values[0]))
#define ROW(id, values, kind, handler, data) {id, COUNT(values), values, kind, handler, data, UI_NO_ID, UI_NO_ID, nullptr}

// In the two-value arrays the first entry belongs to the first set and the second to the second,
// because SetRowHandler and ResetHandler use the set as the index. The text row has four values
// and is searched by feature ID instead.
VALUES(k3521, {5164, 3}, {5165, 3})
VALUES(k1061, {5127, 3}, {5178, 3})
VALUES(k3523, {5166, 3}, {5167, 3})
VALUES(k3531, {5179, 3}, {5180, 3})
VALUES(k3532, {5181, 3}, {5182, 3})
VALUES(k3525, {5168, 3}, {5169, 3})
VALUES(k3526, {5170, 3}, {5171, 3})
VALUES(k3527, {5172, 3}, {5173, 3})
VALUES(kText, {5152, 3}, {5148, 3}, {5160, 3}, {5161, 3})

const EDIT_DESC kPassCode = {UI_EDIT_TEXT | UI_EDIT_CUT_SURPLUS, 12, nullptr, nullptr, 0, nullptr};
const EDIT_DESC kIdText = {UI_EDIT_TEXT | UI_EDIT_CUT_SURPLUS, 16, nullptr, nullptr, 0, nullptr};
const UI_EDIT_KIND_DATA kPassCodeData = {&kPassCode};
const UI_EDIT_KIND_DATA kIdTextData = {&kIdText};
// An action of kind 0 without data: the reset button opens nothing, and ResetHandler does its
// work.
const UI_COMMAND_ACTION kNone = {0, nullptr};

VALUES(kAccountingOn, {5203, 3})
// The font substitution dialog of the device pages; it writes its table
// into the printer's data on its own OK.
const PAGE_INFO kFontSubInfo = {FONTSUB_TEMPLATE, FONTSUB_DialogProc, FONTSUB_GROUP, UI_NO_ID, 0, nullptr, 0};
const SUB_DIALOG_DATA kFontSubDialog = {&kFontSubInfo, 0, 0};
const UI_COMMAND_ACTION kOpenFontSub = {UI_ACTION_SUB_DIALOG, &kFontSubDialog};

// ResetHandler walks these rows, so a row added here with values is reset by the button as well.
// Rows without values, such as 3528, are skipped there and get only their state from the handler.
const CTRL_DESC kRows5[] = {
    // Accounting itself stays editable: the other controls follow it.
    ROW(ACCT_CTRL_ACCOUNTING, kAccountingOn, UI_KIND_CHECKBOX, nullptr, nullptr),
    {ACCT_CTRL_FONT_SUB_BUTTON, 0, nullptr, UI_KIND_GENERIC, nullptr, &kOpenFontSub, UI_NO_ID, UI_NO_ID, nullptr},
    {USIZE_CTRL_BUTTON, 0, nullptr, UI_KIND_GENERIC, nullptr, &USIZE_OPEN_DIALOG, UI_NO_ID, UI_NO_ID, nullptr},
    ROW(3521, k3521, UI_KIND_COMBO, SetRowHandler, nullptr),
    ROW(1061, k1061, UI_KIND_COMBO, SetRowHandler, nullptr),
    ROW(3523, k3523, UI_KIND_COMBO, SetRowHandler, nullptr),
    ROW(3531, k3531, UI_KIND_CHECKBOX, SetRowHandler, nullptr),
    ROW(3532, k3532, UI_KIND_EDIT, PassCodeHandler, &kPassCodeData),
    ROW(3525, k3525, UI_KIND_CHECKBOX, SetRowHandler, nullptr),
    ROW(3526, k3526, UI_KIND_CHECKBOX, SetRowHandler, nullptr),
    ROW(3527, k3527, UI_KIND_CHECKBOX, SetRowHandler, nullptr),
    ROW(kTextEdit, kText, UI_KIND_EDIT, TextEditHandler, &kIdTextData),
    {3528, 0, nullptr, UI_KIND_STATE_ONLY, SetRowHandler, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
    {1090, 0, nullptr, UI_KIND_GENERIC, ResetHandler, &kNone, UI_NO_ID, UI_NO_ID, nullptr},
};
const int32_t kNoHelp[] = {0};
const CTRL_GROUP kGroup5 = {kRows5, COUNT(kRows5), 9999, kNoHelp, nullptr, 0};

}  // namespace

extern "C" {

// Only modes 0 and 7 have a text, and mode 0 needs bit 24 of the flags as well. Bit 30 then picks
// the alternative feature: mode 7 with set 1 gives 5148, or 5161 when bit 30 is set.
uint16_t ACCT_TextItemOf(uint32_t mode, uint32_t set, uint64_t sheetFlags) {
  if (mode != 0 && mode != 7) return ACCT_NO_TEXT_ITEM;
  if (mode == 0 && ((sheetFlags >> 24) & 1) == 0) return ACCT_NO_TEXT_ITEM;
  const bool alternative = (sheetFlags >> 30) & 1;
  if (set == 1) return alternative ? 5161 : 5148;
  return alternative ? 5160 : 5152;
}

// Builds "user\computer", or the user alone, with a placeholder for a name that fails the check. A
// text that does not fit is refused, not cut, and `out` stays untouched. The limit counts ANSI
// bytes without the terminator, the capacity characters with it: "guest" and "pc7" make 9 bytes
// and need a capacity of 10. Both placeholders together take 23 bytes, so a limit of 16 answers 0.
int ACCT_MakeUserText(LPCWSTR user, LPCWSTR computer, int32_t limitBytes, int userOnly, LPWSTR out,
                      int32_t capacity) {
  if (out == nullptr || capacity <= 0) return 0;
  std::u16string text = NamePasses(user) ? std::u16string(user) : u"UnknownUser";
  if (!userOnly) text += u"\\" + (NamePasses(computer) ? std::u16string(computer) : std::u16string(u"UnknownHost"));
  if (UI_AnsiByteLength(text.c_str()) > limitBytes || text.size() + 1 > static_cast<size_t>(capacity)) return 0;
  text.copy(out, text.size());
  out[text.size()] = 0;
  return 1;
}

int ACCT_DefaultUserText(int32_t limitBytes, int userOnly, LPWSTR out, int32_t capacity) {
  WCHAR user[261] = {};
  WCHAR computer[261] = {};
  DWORD size = 261;
  LPCWSTR name = UTIL_GetUserName(user, 261);
  // The size goes in as the buffer's length in characters. When the call fails, null is passed on
  // and the host placeholder is used.
  const BOOL haveComputer = GetComputerNameW(computer, &size);
  return ACCT_MakeUserText(name, haveComputer ? computer : nullptr, limitBytes, userOnly, out, capacity);
}

// Another number answers null. Both pages get the same static group, so a change to a row reaches
// both, and the caller must not free it.
const CTRL_GROUP* PAGE_AccountGroup(int32_t number) {
  // Page 46 stands in for page 5 on the device sheets that ask for it: the
  // same controls and handlers over its own template.
  return number == 5 || number == 46 ? &kGroup5 : nullptr;
}

}  // extern "C"
