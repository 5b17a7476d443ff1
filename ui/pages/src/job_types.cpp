// The job type dialogs (templates 533, 3340, 3377 and 3400 as groups 22,
// 42, 43 and 44): field limits by the sheet's flags, the checks of the user
// ID, pass code and user number, the job type that falls back to a normal
// print when a cancelled dialog leaves a required value empty, and the time
// fields with two digits and wrap-around.
#include "ui/pages/job_types.h"

#include <string>

#include "core/admin_settings.h"
#include "core/dm_rules.h"
#include "core/util.h"
#include "core/value_access.h"
#include "page_support.h"
#include "ui/framework/ctrl_records.h"
#include "ui/framework/edit_box.h"
#include "ui/framework/handler_context.h"
#include "ui/framework/kinds.h"
#include "ui/framework/label_text.h"
#include "ui/framework/page_helpers.h"
#include "ui/framework/ui_util.h"
#include "ui/framework/window_record.h"
#include "win/commctrl.h"
#include "win/heap.h"
#include "win/locale.h"
#include "win/prsht.h"
#include "win/winuser.h"

namespace {

using pages::ControlText;
using pages::FormatTexts;
using pages::IsActivation;
using pages::IsNotify;
using pages::Next;
using pages::SheetFlag;

constexpr int32_t kIdsCaption = 265;
constexpr int32_t kIdsUserNumberRange = 446;
constexpr int32_t kIdsNeeds = 701;
constexpr int32_t kIdsLine = 706;
constexpr int32_t kIdsChanged = 711;
constexpr int32_t kIdsPasscodeLength = 743;
constexpr int32_t kIdsNeedText = 4723;
constexpr int32_t kIdsPasscodeKey = 9142;
constexpr int32_t kIdsPasscodeLabel = 9431;

// The feature that holds the job type. Its value 0 is the normal print that ResetJobTypeOnCancel
// falls back to.
constexpr uint16_t kJobType = 334;
// The feature with the shortest pass code length, used for the label. The check on OK gets its own
// limits from DM_CheckPasscodeLength.
constexpr uint16_t kMinimum = 4366;
// Sheet flag bits.
constexpr uint32_t kLongForms = 1;    // user ID and free text in their long forms
// These are bit numbers, not masks. PAGE_JobTypeFieldLimit tests the same bits by shifting, so a
// change here must be made there too.
constexpr uint32_t kScrambled = 30;   // pass code and password in their scrambled forms
// When set, the dialogs skip the empty user ID check, the pass code length check and the job type
// fallback on cancel. The range check of the user number runs regardless.
constexpr uint32_t kPageChecks = 46;  // page 1 checks when it is left


// The dialog's reset pass: its copy of the settings is back to what the
// dialog started from, and the edits show it.
bool IsCancel(int32_t message, LPARAM lParam) { return IsNotify(message, lParam, PSN_RESET); }

// An unreadable feature gives 0 and cannot be told from a stored 0.
int64_t Feature(const UI_HANDLER_CTX* context, uint16_t id) {
  int64_t value = 0;
  return UI_CtxGetFeature(context, id, &value) ? value : 0;
}

// Gives -1 when the type cannot be read. That matches no list item and is never equal to 3, so the
// special cases for a type stay off.
int64_t JobTypeOf(const UI_HANDLER_CTX* context) {
  int64_t type = 0;
  return UI_CtxGetFeature(context, kJobType, &type) ? type : -1;
}

// Without a sheet state the flags are taken as 0x2, which is bit 1 alone: long forms, not
// scrambled. A limit of 0 means the control has none and no message is sent. EM_LIMITTEXT bounds
// what the user types, not text already in the edit.
void SetLimit(UI_HANDLER_CTX* context, int32_t ctrlId) {
  UI_SHEET_STATE* state = pages::State(context);
  const int32_t limit =
      PAGE_JobTypeFieldLimit(ctrlId, state != nullptr ? UI_SheetFlagSet(state) : 0x2, static_cast<int32_t>(JobTypeOf(context)));
  if (limit > 0) SendDlgItemMessageW(context->window, ctrlId, EM_LIMITTEXT, static_cast<WPARAM>(limit), 0);
}

// The text of the job type's item after its last carriage return (the
// name before it).
std::u16string JobTypeText(const UI_HANDLER_CTX* context, bool name) {
  // The context's own list is preferred; one is acquired only when the context has none for the
  // job type.
  DDD_ITEMS* list = UI_CtxFindItemList(context, kJobType);
  if (list == nullptr) {
    DDD_ITEMS* acquired = nullptr;
    if (UI_AcquireItemList(context->window, UTIL_GetResourceModule(), UI_WndGetModel(context->window), kJobType, 0,
                           nullptr, &acquired) != 0) {
      return std::u16string();
    }
    list = acquired;
  }
  const int64_t type = JobTypeOf(context);
  for (int32_t n = 0; n < UI_ItemListCount(list); ++n) {
    const void* value = UI_ItemListChoiceValue(list, n);
    // The choice is compared as a 16-bit number. An item without a value is passed over.
    if (value == nullptr || *static_cast<const uint16_t*>(value) != type) continue;
    const std::u16string text = UI_ItemListText(list, n) != nullptr ? UI_ItemListText(list, n) : u"";
    const size_t cr = text.rfind(u'\r');
    // A text without a carriage return serves as both name and description. With the return at
    // index 5, the name is characters 0 to 4 and the description starts at 6.
    if (cr == std::u16string::npos) return text;
    return name ? text.substr(0, cr) : text.substr(cr + 1);
  }
  return std::u16string();
}

// A "name, lowest, highest" message: the two limits are numbers.
std::u16string FormatRange(int32_t stringId, LPCWSTR name, int32_t low, int32_t high) {
  // The buffer is allocated by the formatter, copied into the result and then freed. A failure
  // gives an empty string.
  LPWSTR text = nullptr;
  if (!UI_FormatResourceString(nullptr, &text, 1024, stringId, name, low, high) || text == nullptr) {
    return std::u16string();
  }
  std::u16string out(text);
  GlobalFree(text);
  return out;
}

// A missing label becomes an empty string, so callers can pass the result straight on as a format
// argument.
std::u16string ValueSetLabel(const UI_HANDLER_CTX* context, uint16_t featureId) {
  LPCWSTR label = nullptr;
  return UI_CtxGetFeatureValueSet(context, featureId, &label) && label != nullptr ? std::u16string(label) : u"";
}

void Warn(HWND window, const std::u16string& text) { pages::WarnText(window, kIdsCaption, text); }

// The feature is read first only to learn its type and length, and the new value is written back
// with the same two. A feature that cannot be read is therefore not written, and the result is
// false.
bool WriteNumber(void* devmode, void* second, uint16_t featureId, uint64_t value) {
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  DM_VALUE_SLOT slot{};
  if (devmode == nullptr || DM_GetValue(featureId, devmode, second, &type, &length, &slot) != DMR_OK) return false;
  slot.u = value;
  return DM_SetValue(featureId, devmode, second, type, length, &slot) == DMR_OK;
}

bool ClearText(UI_HANDLER_CTX* context, uint16_t featureId) {
  DM_VALUE_SLOT slot{};
  // The length counts bytes: 2 is the closing null of an empty UTF-16 text.
  slot.p = u"";
  return DM_SetValue(featureId, context->devmode, context->second, DMT_TEXT, 2, &slot) == DMR_OK;
}

// A cancelled dialog that leaves the value its job type needs empty: the
// job type goes back to a normal print (unless the administrator fixes it)
// in the dialog's copy, which the page takes over.
int ResetJobTypeOnCancel(UI_HANDLER_CTX* context) {
  // The message is built in two steps: the job type's label goes into a line, and the line into
  // the sentence shown.
  const std::u16string line = FormatTexts(kIdsLine, ValueSetLabel(context, kJobType).c_str(), u"");
  Warn(context->window, FormatTexts(kIdsChanged, line.c_str()));
  DDD_MODEL* model = UI_WndGetModel(context->window);
  // An enforced job type is left as it is. A missing model or missing special1 data counts as not
  // enforced, and the type is then set to 0.
  if (model != nullptr && model->special1 != nullptr && POL_IsSpecial1Enforced(kJobType, model->special1)) return 1;
  WriteNumber(context->devmode, context->second, kJobType, 0);
  return 1;
}

int WarnUserIdMissing(UI_HANDLER_CTX* context) {
  // Names the job type's label, the chosen type and the missing field. Only the message is made
  // here; the caller moves the focus and refuses the OK.
  const std::u16string what = FormatTexts(kIdsLine, ValueSetLabel(context, 5129).c_str(), u"");
  Warn(context->window, FormatTexts(kIdsNeeds, ValueSetLabel(context, kJobType).c_str(),
                                    JobTypeText(context, true).c_str(), what.c_str()));
  return 1;
}

int32_t UserIdEditHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                          const CTRL_DESC* row, const void*) {
  // Read before Next runs, so it tells what the field held when the message came in. The
  // activation branch below has to read the field again.
  const bool empty = ControlText(context->window, 1549, 32).empty();
  // The fallback runs before Next, so the job type has already been changed in the settings when
  // the reset message goes on.
  if (IsCancel(message, lParam)) {
    if (!SheetFlag(context, kPageChecks) && empty) ResetJobTypeOnCancel(context);
    return Next(context, message, wParam, lParam, row);
  }
  // A job type with a user ID cannot be confirmed without one. The 1 refuses the OK, and Next does
  // not see the query.
  if (message == UI_MSG_QUERY && UI_CtxGetActionKind(context) == UI_ACTION_OK && !SheetFlag(context, kPageChecks) &&
      empty) {
    WarnUserIdMissing(context);
    SetFocus(GetDlgItem(context->window, 1549));
    return 1;
  }
  const int32_t answer = Next(context, message, wParam, lParam, row);
  // Limit and emptiness are looked at after Next, which may have put text into the edit.
  if (IsActivation(message, lParam)) {
    SetLimit(context, 1549);
    if (ControlText(context->window, 1549, 32).empty()) {
      // No user ID, no pass code.
      ClearText(context, SheetFlag(context, kScrambled) ? 5159 : 5130);
      // The stored pass code and the visible field are cleared together, so a later read of the
      // edit cannot bring the old code back.
      SetDlgItemTextW(context->window, 1550, u"");
    }
  }
  // A user ID emptied by the user takes the pass code with it.
  if (message == WM_COMMAND && HIWORD(wParam) == EN_KILLFOCUS && empty) {
    // The scrambled sheet keeps the pass code in feature 5159, the plain one in 5130. Only the one
    // in use is cleared.
    ClearText(context, SheetFlag(context, kScrambled) ? 5159 : 5130);
    SetDlgItemTextW(context->window, 1550, u"");
  }
  return answer;
}

// The pass code's label names its lengths: the printer's minimum and the
// field's limit.
void ShowPasscodeLabel(UI_HANDLER_CTX* context) {
  // With a minimum of 4, the two numbers are 4 and 4 on a plain sheet and 4 and 12 on a scrambled
  // one. The job type passed for the limit is 1, but any would do, as the pass code's limit does
  // not depend on it.
  UI_SHEET_STATE* state = pages::State(context);
  WCHAR low[16], high[16];
  UTIL_FormatPositional(low, 16, u"%d", static_cast<int>(Feature(context, kMinimum)));
  UTIL_FormatPositional(high, 16, u"%d",
                        static_cast<int>(PAGE_JobTypeFieldLimit(1550, state != nullptr ? UI_SheetFlagSet(state) : 0, 1)));
  const std::u16string name = FormatTexts(kIdsPasscodeLabel, low, high);
  WCHAR label[UI_LABEL_CHARS] = {};
  // If the text cannot be composed, the label keeps what it shows.
  if (!name.empty() && UI_ComposeLabelText(UTIL_GetResourceModule(), label, UI_LABEL_CHARS, name.c_str(),
                                           kIdsPasscodeKey, UI_NO_ID, nullptr)) {
    SetDlgItemTextW(context->window, 1546, label);
  }
}

// Both forms of the pass code share one edit. The sheet's flag chooses which feature is behind it,
// and every step below has to follow the same choice.
int32_t PasscodeEditHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                            const CTRL_DESC* row, const void*) {
  const bool scrambled = SheetFlag(context, kScrambled);
  if (IsNotify(message, lParam, PSN_SETACTIVE)) ShowPasscodeLabel(context);
  if (IsActivation(message, lParam)) {
    // The index refers to the order in kPasscodeValues: 0 is feature 5130, 1 is 5159. It is set
    // before Next so that Next works on the right feature.
    UI_CtrlSetCurIndex(context->window, row, scrambled ? 1 : 0);
    int16_t state = 0;
    // The label is a control of its own, so it is given the state of the feature by hand to match
    // the edit.
    if (UI_GetFeatureState(context->window, scrambled ? 5159 : 5130, &state, nullptr)) {
      UI_ApplyCtrlState(GetDlgItem(context->window, 1546), state);
    }
  }
  if (message == UI_MSG_QUERY && UI_CtxGetActionKind(context) == UI_ACTION_OK) {
    // Next comes first because the length check reads the settings and not the edit. An answer
    // other than 0 is already a refusal and is passed on without a second message.
    const int32_t answer = Next(context, message, wParam, lParam, row);
    if (answer != 0 || SheetFlag(context, kPageChecks)) return answer;
    DWORD maximum = 0, minimum = 0;
    if (!DM_CheckPasscodeLength(context->devmode, context->second, scrambled ? TRUE : FALSE, &maximum, &minimum)) {
      // The limits quoted are the ones the failed check handed back, so message and check cannot
      // disagree.
      Warn(context->window, FormatRange(kIdsPasscodeLength, ValueSetLabel(context, scrambled ? 5159 : 5130).c_str(),
                                        static_cast<int32_t>(minimum), static_cast<int32_t>(maximum)));
      SetFocus(GetDlgItem(context->window, 1550));
      return 1;
    }
    return 0;
  }
  const int32_t answer = Next(context, message, wParam, lParam, row);
  if (IsActivation(message, lParam)) SetLimit(context, 1550);
  return answer;
}

int32_t JobTextEditHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                           const CTRL_DESC* row, const void*) {
  const int32_t answer = Next(context, message, wParam, lParam, row);
  // The limit depends on the job type as well as the flags, so it is set again on every command:
  // with short forms it is 24 for type 3 and 12 for the others.
  if (IsActivation(message, lParam) || message == WM_COMMAND) SetLimit(context, 1552);
  return answer;
}

int32_t PasswordEditHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                            const CTRL_DESC* row, const void*) {
  // Chooses between features 436 and 1858 before Next, as the pass code does with its pair. The
  // limit follows after Next: 4 characters plain, 20 scrambled.
  if (IsActivation(message, lParam)) UI_CtrlSetCurIndex(context->window, row, SheetFlag(context, kScrambled) ? 1 : 0);
  const int32_t answer = Next(context, message, wParam, lParam, row);
  if (IsActivation(message, lParam)) SetLimit(context, 1558);
  return answer;
}

// The user number: empty, or a number from 1 to the bound (500 unless the
// list of feature 435 names another after its carriage return).
bool CheckUserNumberInput(UI_HANDLER_CTX* context) {
  // Returns true for an empty field, since a missing number is not an error at this point. On a
  // refusal it has already shown the message and put the focus back.
  const std::u16string text = ControlText(context->window, 1557, 8);
  if (text.empty()) return true;
  int32_t bound = 500;
  if (DDD_ITEMS* list = UI_CtxFindItemList(context, 435)) {
    // The bound is taken from the second item of the list, so an item text ending in a carriage
    // return and "250" makes 250 the highest number.
    if (LPCWSTR item = UI_ItemListText(list, 1)) {
      const std::u16string t(item);
      const size_t cr = t.rfind(u'\r');
      int32_t value = 0;
      char digits[16] = {};
      // Fewer than 16 characters leaves room for the closing null, which the zeroed array
      // supplies. A longer tail is ignored and 500 stays.
      if (cr != std::u16string::npos && t.size() - cr - 1 < sizeof(digits)) {
        for (size_t n = cr + 1; n < t.size(); ++n) digits[n - cr - 1] = static_cast<char>(t[n]);
        // A tail that is not a number, or is zero or negative, leaves the bound at 500.
        if (UI_ParseInt32A(digits, &value) && value > 0) bound = value;
      }
    }
  }
  int32_t number = 0;
  bool ok = true;
  std::string ansi;
  for (char16_t c : text) {
    // Each character must be a digit, which turns away signs and spaces before the text is parsed.
    // "+7" fails here whatever the parser would make of it.
    if (c < u'0' || c > u'9') ok = false;
    ansi.push_back(static_cast<char>(c));
  }
  // The parser runs only on digits, and its failure is a refusal too. With a bound of 500, "500"
  // passes while "0", "000" and "501" do not.
  ok = ok && UI_ParseInt32A(ansi.c_str(), &number) && number != 0 && number <= bound;
  if (ok) return true;
  WCHAR high[16];
  UTIL_FormatPositional(high, 16, u"%d", static_cast<int>(bound));
  // The highest number is passed before the lowest, both as text. The order belongs to the string
  // and is not the one FormatRange uses.
  Warn(context->window, FormatTexts(kIdsUserNumberRange, ValueSetLabel(context, 435).c_str(), high, u"1"));
  SetFocus(GetDlgItem(context->window, 1557));
  return false;
}

int32_t UserNumberEditHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                              const CTRL_DESC* row, const void*) {
  // Cancel is handled before the range check, so a bad number can never hold the user in the
  // dialog.
  if (IsCancel(message, lParam)) {
    if (!SheetFlag(context, kPageChecks) && ControlText(context->window, 1557, 8).empty()) {
      ResetJobTypeOnCancel(context);
    }
    return Next(context, message, wParam, lParam, row);
  }
  const bool leaving = (message == WM_COMMAND && HIWORD(wParam) == EN_KILLFOCUS) ||
                       (message == UI_MSG_QUERY && UI_CtxGetActionKind(context) == UI_ACTION_OK);
  // A refused number never reaches the settings, and stays in the field
  // to be mended: every way out but Cancel refuses it again. The OK of the
  // click that took the focus from it has been answered by that refusal.
  if (leaving && !CheckUserNumberInput(context)) {
    // The note is for OkHandler, which takes it and drops the click. A refused OK query needs
    // none, because the 1 is its answer.
    if (message == WM_COMMAND) UI_NoteFocusRefusal(context->window);
    return 1;
  }
  return Next(context, message, wParam, lParam, row);
}

// Works from the stored values and not from the edits' text. It refreshes the hour and the minute
// together, whichever of them changed.
void ShowTwoDigits(UI_HANDLER_CTX* context) {
  for (auto [feature, ctrl] : {std::pair<uint16_t, int32_t>{451, 3371}, {452, 3374}}) {
    int64_t value = 0;
    // Only 0 to 9 need the extra digit: 7 is shown as "07" and 12 is left as it stands. A value
    // that cannot be read or is negative is not touched.
    if (!UI_CtxGetFeature(context, feature, &value) || value >= 10 || value < 0) continue;
    WCHAR text[8];
    UTIL_FormatPositional(text, 8, u"0%d", static_cast<int>(value));
    SetDlgItemTextW(context->window, ctrl, text);
  }
}

int32_t TimeEditHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam, const CTRL_DESC* row,
                        const void*) {
  // Next runs first, because it may write the number without its leading zero.
  const int32_t answer = Next(context, message, wParam, lParam, row);
  if (IsActivation(message, lParam)) ShowTwoDigits(context);
  // Selects both digits when the field gets the focus, so that typing replaces them.
  if (message == WM_COMMAND && HIWORD(wParam) == EN_SETFOCUS) SendDlgItemMessageW(context->window, row->ctrlId, EM_SETSEL, 0, 2);
  if (message == WM_COMMAND && HIWORD(wParam) == EN_KILLFOCUS) ShowTwoDigits(context);
  return answer;
}

// Turns a step past the end of the range into a jump to the other end by rewriting the message
// before Next sees it.
int32_t TimeSpinHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam, const CTRL_DESC* row,
                        const void*) {
  if (message == WM_VSCROLL && LOWORD(wParam) == SB_THUMBPOSITION) {
    // Control 3372 is the hour's spin; the other row with this handler is the minute's. The top
    // values are 23 and 59.
    const uint16_t feature = row->ctrlId == 3372 ? 451 : 452;
    const int64_t top = feature == 451 ? 23 : 59;
    int64_t value = 0;
    HWND spin = GetDlgItem(context->window, row->ctrlId);
    // The cast to a signed 16-bit number keeps a step below zero negative: 0xFFFF becomes -1 and
    // not 65535.
    const int32_t position = static_cast<int16_t>(HIWORD(wParam));
    // The stored value is still the one before this step, and that tells a step past the end from
    // one that just reaches it. From 22 to 23 the value is 22 and nothing wraps; at 23 a further
    // step up gives 0.
    if (UI_CtxGetFeature(context, feature, &value)) {
      // The hour runs 23, 0, 1 and back: past either end to the other.
      if (position <= 0 && value == 0) {
        SendMessageW(spin, UDM_SETPOS, 0, static_cast<LPARAM>(top));
        // The spin's position and the message are changed together. With only one of them changed,
        // the control and the stored value would differ at the next click.
        wParam = MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(top));
      } else if (position >= top && value == top) {
        SendMessageW(spin, UDM_SETPOS, 0, 0);
        wParam = MAKEWPARAM(SB_THUMBPOSITION, 0);
      }
    }
  }
  const int32_t answer = Next(context, message, wParam, lParam, row);
  // Puts the leading zero back after any scroll message, whether or not the value wrapped.
  if (message == WM_VSCROLL) ShowTwoDigits(context);
  return answer;
}

int32_t OkHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam, const CTRL_DESC* row,
                  const void*) {
  if (message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED) return Next(context, message, wParam, lParam, row);
  // A field refused as this click took the focus from it: that refusal
  // has answered the click.
  if (UI_TakeFocusRefusal(context->window)) return 1;
  // In group 3 the free text is required for job type 3. A disabled field is not asked for, as the
  // user could not fill it.
  if (context->groupIndex == JOBTYPE_GROUP_3 && JobTypeOf(context) == 3 && IsWindowEnabled(GetDlgItem(context->window, 1552)) &&
      ControlText(context->window, 1552, 24).empty()) {
    UI_ResourceMessageBox(context->window, kIdsCaption, nullptr, MB_OK | MB_ICONWARNING, kIdsNeedText, nullptr);
    SetFocus(GetDlgItem(context->window, 1552));
    return 1;
  }
  // The button's action is reached only through Next, so every return above keeps the dialog open.
  return Next(context, message, wParam, lParam, row);
}

// Hangs on a row without a control and fills the description of the job type once, when the dialog
// is created. It never calls Next.
int32_t InitHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM, LPARAM, const CTRL_DESC*, const void*) {
  if (message == WM_INITDIALOG) SetDlgItemTextW(context->window, 1555, JobTypeText(context, false).c_str());
  return 0;
}

// ---- rows ----

#define VALUES(name, ...) const CTRL_VALUE name[] = {__VA_ARGS__};
// Works only on a real array; a pointer would give a wrong count without an error.
#define COUNT(values) static_cast<int32_t>(sizeof(values) / sizeof(values[0]))
// The number of values comes from the array itself, so adding a value to a list needs no change in
// its row.
#define ROW(id, values, kind, handler, data) {id, COUNT(values), values, kind, handler, data, UI_NO_ID, UI_NO_ID, nullptr}
#define BARE(id, kind, handler, data) {id, 0, nullptr, kind, handler, data, UI_NO_ID, UI_NO_ID, nullptr}

// The kind data hold the longest form of each field; the edits' limits
// follow the sheet's flags.
const EDIT_DESC kUserId = {UI_EDIT_TEXT | UI_EDIT_CUT_SURPLUS, 24, nullptr, nullptr, 0, nullptr};
const EDIT_DESC kPasscode = {UI_EDIT_TEXT | UI_EDIT_CUT_SURPLUS, 12, nullptr, nullptr, 0, nullptr};
const EDIT_DESC kFreeText = {UI_EDIT_TEXT | UI_EDIT_CUT_SURPLUS, 24, nullptr, nullptr, 0, nullptr};
// PAGE_JobTypeFieldLimit has no case for the user number's control, so no EM_LIMITTEXT is sent for
// it from here and this length does not vary with the flags.
const EDIT_DESC kUserNumber = {UI_EDIT_TEXT | UI_EDIT_CUT_SURPLUS, 4, nullptr, nullptr, 0, nullptr};
const EDIT_DESC kPassword = {UI_EDIT_TEXT | UI_EDIT_CUT_SURPLUS, 20, nullptr, nullptr, 0, nullptr};
const UI_EDIT_KIND_DATA kUserIdData = {&kUserId};
const UI_EDIT_KIND_DATA kPasscodeData = {&kPasscode};
const UI_EDIT_KIND_DATA kFreeTextData = {&kFreeText};
const UI_EDIT_KIND_DATA kUserNumberData = {&kUserNumber};
const UI_EDIT_KIND_DATA kPasswordData = {&kPassword};
const UI_COMMAND_ACTION kOk = {UI_ACTION_OK, nullptr};
const UI_COMMAND_ACTION kCancel = {UI_ACTION_CANCEL, nullptr};

// In the lists with two entries the order matters: the handlers choose index 0 for the plain form
// and index 1 for the scrambled one.
VALUES(kUserIdValues, {5129, 3})
VALUES(kPasscodeValues, {5130, 3}, {5159, 3})
VALUES(kList1, {335, 3})
VALUES(kText1, {1831, 3})
VALUES(kUserNumberValues, {435, 3})
VALUES(kPasswordValues, {436, 3}, {1858, 3})
VALUES(kList3, {483, 3})
VALUES(kText3, {1877, 3})
VALUES(kHour, {451, 3})
VALUES(kMinute, {452, 3})

const CTRL_DESC kRows1[] = {
    BARE(UI_NO_ID, UI_KIND_NONE, InitHandler, nullptr),
    ROW(1549, kUserIdValues, UI_KIND_EDIT, UserIdEditHandler, &kUserIdData),
    ROW(1550, kPasscodeValues, UI_KIND_EDIT, PasscodeEditHandler, &kPasscodeData),
    ROW(1553, kList1, UI_KIND_COMBO, nullptr, nullptr),
    ROW(1552, kText1, UI_KIND_EDIT, JobTextEditHandler, &kFreeTextData),
    BARE(1092, UI_KIND_GENERIC, OkHandler, &kOk),
    BARE(IDCANCEL, UI_KIND_GENERIC, nullptr, &kCancel),
};
// Has no pass code row but shares UserIdEditHandler, which still clears the stored pass code when
// the user ID is empty.
const CTRL_DESC kRows2[] = {
    BARE(UI_NO_ID, UI_KIND_NONE, InitHandler, nullptr),
    ROW(1549, kUserIdValues, UI_KIND_EDIT, UserIdEditHandler, &kUserIdData),
    ROW(1553, kList1, UI_KIND_COMBO, nullptr, nullptr),
    ROW(1552, kText1, UI_KIND_EDIT, JobTextEditHandler, &kFreeTextData),
    BARE(1092, UI_KIND_GENERIC, OkHandler, &kOk),
    BARE(IDCANCEL, UI_KIND_GENERIC, nullptr, &kCancel),
};
// Each edit and its spin name the same feature, so a step of the spin and a typed number change
// one value.
const CTRL_DESC kRows4[] = {
    BARE(UI_NO_ID, UI_KIND_NONE, InitHandler, nullptr),
    ROW(3371, kHour, UI_KIND_EDIT, TimeEditHandler, nullptr),
    ROW(3372, kHour, UI_KIND_SPIN, TimeSpinHandler, nullptr),
    ROW(3374, kMinute, UI_KIND_EDIT, TimeEditHandler, nullptr),
    ROW(3375, kMinute, UI_KIND_SPIN, TimeSpinHandler, nullptr),
    ROW(1553, kList1, UI_KIND_COMBO, nullptr, nullptr),
    ROW(1552, kText1, UI_KIND_EDIT, JobTextEditHandler, &kFreeTextData),
    BARE(1092, UI_KIND_GENERIC, OkHandler, &kOk),
    BARE(IDCANCEL, UI_KIND_GENERIC, nullptr, &kCancel),
};
// The list and the free text use features of their own here, 483 and 1877, where the other groups
// use 335 and 1831. The control numbers are the same, which lets JobTextEditHandler serve all
// four.
const CTRL_DESC kRows3[] = {
    BARE(UI_NO_ID, UI_KIND_NONE, InitHandler, nullptr),
    ROW(1557, kUserNumberValues, UI_KIND_EDIT, UserNumberEditHandler, &kUserNumberData),
    ROW(1558, kPasswordValues, UI_KIND_EDIT, PasswordEditHandler, &kPasswordData),
    ROW(1553, kList3, UI_KIND_COMBO, nullptr, nullptr),
    ROW(1552, kText3, UI_KIND_EDIT, JobTextEditHandler, &kFreeTextData),
    BARE(1092, UI_KIND_GENERIC, OkHandler, &kOk),
    BARE(IDCANCEL, UI_KIND_GENERIC, nullptr, &kCancel),
};

const int32_t kNoHelp[] = {0};
const CTRL_GROUP kGroup1 = {kRows1, COUNT(kRows1), 90080, kNoHelp, nullptr, 0};
const CTRL_GROUP kGroup2 = {kRows2, COUNT(kRows2), 90150, kNoHelp, nullptr, 0};
const CTRL_GROUP kGroup4 = {kRows4, COUNT(kRows4), 90160, kNoHelp, nullptr, 0};
const CTRL_GROUP kGroup3 = {kRows3, COUNT(kRows3), 90170, kNoHelp, nullptr, 0};

}  // namespace

extern "C" {

// Depends on nothing but its arguments. A result of 0 stands for a control without a limit, and
// SetLimit relies on that.
int32_t PAGE_JobTypeFieldLimit(int32_t ctrlId, uint64_t sheetFlags, int32_t jobType) {
  // Bit 1 is kLongForms: flags of 0x2 give a user ID of 24 characters, flags of 0 one of 8.
  const bool longForms = (sheetFlags >> 1) & 1;
  const bool scrambled = (sheetFlags >> 30) & 1;
  switch (ctrlId) {
    case 1549: return longForms ? 24 : 8;
    case 1550: return scrambled ? 12 : 4;
    // The condition is read as a whole: type 3 or the long forms give 24, anything else 12.
    case 1552: return jobType == 3 || longForms ? 24 : 12;
    case 1558: return scrambled ? 20 : 4;
    default: return 0;
  }
}

int32_t PAGE_JobTypeDialogCommand(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                  const CTRL_DESC* row, const void* kindData) {
  if (context == nullptr || row == nullptr) return 0;
  // The job type's row stands for the button: its action opens the dialog.
  UI_CTRL_HANDLER generic = UI_GetKindHandler(UI_KIND_GENERIC);
  if (generic == nullptr) return 0;
  // The generic handler's answer is not used. The ids are added after it has run, when the dialog
  // has already left its values.
  generic(context, message, wParam, lParam, row, kindData);
  // The page holds what the dialog left (a cancelled one may still have
  // set the job type back to 0).
  static const uint16_t kIds[] = {334, 335, 5129, 5130, 5159, 435, 436, 1858, 451, 452, 1831, 1877};
  UI_CtxAppendIds(context, kIds, static_cast<int32_t>(sizeof(kIds) / sizeof(kIds[0])));
  // The result should name the row of the button in the window's own group. The row passed in
  // stands in when the group has none with that control.
  const CTRL_DESC* button = UI_FindCtrlInGroup(context->window, context->groupIndex, row->ctrlId);
  UI_CtxSetResult(context, UI_RESULT_CHANGED, UI_CtxGetIdList(context), button != nullptr ? button : row);
  return 0;
}

// The groups are constants of the program: callers must not free them, and a number without a
// dialog gives null.
const CTRL_GROUP* PAGE_JobTypeGroup(int32_t number) {
  switch (number) {
    case JOBTYPE_GROUP_1: return &kGroup1;
    case JOBTYPE_GROUP_2: return &kGroup2;
    case JOBTYPE_GROUP_4: return &kGroup4;
    case JOBTYPE_GROUP_3: return &kGroup3;
    default: return nullptr;
  }
}

// The four procedures differ only in the group number, which decides the rows and so the handlers
// that run.
INT_PTR PAGE_JobType1DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return UI_RunProcedure(window, message, wParam, lParam, JOBTYPE_GROUP_1, UI_WND_DIALOG);
}
INT_PTR PAGE_JobType2DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return UI_RunProcedure(window, message, wParam, lParam, JOBTYPE_GROUP_2, UI_WND_DIALOG);
}
INT_PTR PAGE_JobType3DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return UI_RunProcedure(window, message, wParam, lParam, JOBTYPE_GROUP_3, UI_WND_DIALOG);
}
INT_PTR PAGE_JobType4DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return UI_RunProcedure(window, message, wParam, lParam, JOBTYPE_GROUP_4, UI_WND_DIALOG);
}

}  // extern "C"
