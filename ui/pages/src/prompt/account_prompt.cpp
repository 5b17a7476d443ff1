// The account prompt when a job goes out (see ui/pages/account_prompt.h).
#include "ui/pages/account_prompt.h"

#include <cstring>
#include <string>

#include "core/account_prompt.h"
#include "core/ddd_reader.h"
#include "core/ddd_model.h"
#include "core/devmode_convert.h"
#include "core/dm_defaults.h"
#include "core/dm_rules.h"
#include "core/feature_table.h"
#include "core/user_store.h"
#include "core/util.h"
#include "core/value_access.h"
#include "ui/framework/descriptors.h"
#include "ui/framework/help.h"
#include "ui/framework/text_helpers.h"
#include "ui/framework/ui_util.h"
#include "ui/itemlogic/text_rules.h"
#include "win/com.h"
#include "win/heap.h"
#include "win/htmlhelp.h"
#include "win/locale.h"
#include "win/winuser.h"

namespace {

// Decides whether a job must ask for account data, asks for it, and hands the entries back in the
// job's two settings buffers. ACCT_PromptDialog reads the settings and lets the job pass, calls
// the outside tool or opens the driver's own dialog, which edits copies of both buffers so that a
// cancel leaves the caller's data alone. The dialog procedure and its helpers share one
// PromptRecord. An edit's text is checked and stored when it loses the focus and again at OK; a
// refusal is remembered and blocks OK until the user changes a field. The mode has to be settled
// before the fields are filled, because it selects which of them show.
constexpr uint16_t kPromptInUse = 5203;
constexpr uint16_t kWhichSet = 5163;
constexpr uint16_t kSwitchFirst = 5164;
constexpr uint16_t kSwitchSecond = 5165;
constexpr uint16_t kUseTool = 5186;
constexpr uint16_t kMode = 5183;
constexpr uint16_t kUserId = 5174;
constexpr uint16_t kPassword = 5175;
constexpr uint16_t kAccountId = 5176;
constexpr uint16_t kName = 5184;
constexpr uint16_t kNamePassword = 5185;
constexpr uint16_t kModeChoice = 5204;
constexpr uint16_t kFields = 4367;
constexpr uint16_t kShortestNamePassword = 4366;
constexpr uint16_t kDocumentAccounting = 381;

// Bits of Field::flags. Both password rows carry the scrambled bit (0x2202 and 0x2602 each contain
// 0x2000), so their texts pass through UTIL_ScrambleText on the way in and out of the settings.
constexpr uint32_t kScrambled = 0x2000;
constexpr uint32_t kEmptyOk = 0x0200;
// The part of a row's flags that is handed on to the text check: 0x0302 gives 0x0300, 0x2202 gives
// 0x0200.
constexpr uint32_t kCheckFlags = 0x0300;

constexpr int32_t kCaption = 265;
constexpr int32_t kCancelMessage = 5192;
constexpr int32_t kHelpTopic = 42730;

// Each list names string resources and ends with 0; a list without the closing 0 would be read
// past its end.
const int32_t kNameSingles[] = {9279, 0};
const int32_t kNameDoubles[] = {9280, 0};
const int32_t kCodeSingles[] = {9235, 9220, 0};
const int32_t kCodeDoubles[] = {9233, 0};
const int32_t kDigitSingles[] = {9219, 0};

// One edit of the dialog: its control and label, the setting it is kept in, its size limit, and
// the message and character tables used when its text is checked. The limit serves both as a count
// of characters and as the upper bound of bytes.
struct Field {
  int32_t ctrl;
  int32_t label;
  uint16_t feature;
  int32_t maxChars;
  uint32_t flags;
  int32_t message;
  const int32_t* singles;
  const int32_t* doubles;
};

// The row order matters to UpdateButtons when it is run over the whole table: the user ID row may
// disable OK, and the later account ID row can enable it again.
const Field kFieldTable[] = {
    {ACCT_CTRL_USER_ID, 1299, kUserId, 32, 0x0302, 425, kNameSingles, kNameDoubles},
    {ACCT_CTRL_PASSWORD, 1300, kPassword, 12, 0x2202, 738, kCodeSingles, kCodeDoubles},
    {ACCT_CTRL_ACCOUNT_ID, 3522, kAccountId, 32, 0x0302, 738, kCodeSingles, kCodeDoubles},
    {ACCT_CTRL_NAME, 3529, kName, 24, 0x0302, 425, kNameSingles, kNameDoubles},
    {ACCT_CTRL_NAME_PASSWORD, 3530, kNamePassword, 12, 0x2602, 743, kDigitSingles, kCodeDoubles},
};
// With device flag 47 the name takes 8 characters, letters and digits.
const Field kShortName = {ACCT_CTRL_NAME, 3529, kName, 8, 0x0302, 445, kNameSingles, kCodeDoubles};

// State of one prompt. It owns none of its pointers: they lead to the dialog's copies in
// ACCT_ShowAccountDialog and to the caller's own buffers in ACCT_PromptDialog, so the buffers must
// outlive the record.
struct PromptRecord {
  HANDLE printer = nullptr;
  BYTE* devmode = nullptr;
  BYTE* second = nullptr;
  DDD_MODEL* model = nullptr;
  int accountingActive = 0;
  int firstSet = 1;
  bool warning = false;  // a field's message is up: its focus loss asks nothing
  int32_t refusedCtrl = 0;  // the field whose text was just refused, until it changes
  bool restoring = false;   // the dialog itself writes an edit's text
};

// Reads a numeric setting; false when it cannot be read or holds text or a block, and then the
// value is left untouched.
bool Number(const PromptRecord* r, uint16_t id, int64_t* value) {
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  DM_VALUE_SLOT slot{};
  if (DM_GetValue(id, r->devmode, r->second, &type, &length, &slot) != DMR_OK) return false;
  if (type == DMT_TEXT || type == DMT_BLOCK) return false;
  // Keeps just the bytes the setting has: a length of 1 gives the mask 0xFF, 2 gives 0xFFFF. Eight
  // bytes are handled apart because shifting a 64-bit number by 64 is undefined.
  const uint64_t mask = length >= 8 ? ~uint64_t{0} : (uint64_t{1} << (8 * length)) - 1;
  *value = static_cast<int64_t>(slot.u & mask);
  return true;
}
int64_t NumberOr(const PromptRecord* r, uint16_t id, int64_t fallback) {
  int64_t value = 0;
  return Number(r, id, &value) ? value : fallback;
}
// Reads the setting first to learn its type and length, then writes the new number in that same
// form. A setting that cannot be read therefore cannot be written here either.
bool SetNumber(PromptRecord* r, uint16_t id, uint64_t value) {
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  DM_VALUE_SLOT slot{};
  if (DM_GetValue(id, r->devmode, r->second, &type, &length, &slot) != DMR_OK) return false;
  if (type == DMT_TEXT || type == DMT_BLOCK) return false;
  slot.u = value;
  return DM_SetValue(id, r->devmode, r->second, type, length, &slot) == DMR_OK;
}
std::u16string Text(const PromptRecord* r, uint16_t id) {
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  DM_VALUE_SLOT slot{};
  if (DM_GetValue(id, r->devmode, r->second, &type, &length, &slot) != DMR_OK || type != DMT_TEXT || !slot.p) {
    return std::u16string();
  }
  const auto* text = static_cast<const char16_t*>(slot.p);
  std::u16string out;
  // The length counts bytes, so half of it bounds the characters; the loop ends there even when
  // the stored text has no terminator.
  for (uint32_t n = 0; n < length / 2 && text[n] != 0; ++n) out.push_back(text[n]);
  return out;
}
bool SetText(PromptRecord* r, uint16_t id, const std::u16string& text) {
  DM_VALUE_SLOT slot{};
  slot.p = text.c_str();
  // The size is in bytes and includes the terminator: three characters are stored as (3 + 1) * 2 =
  // 8 bytes.
  return DM_SetValue(id, r->devmode, r->second, DMT_TEXT, static_cast<uint32_t>((text.size() + 1) * 2), &slot) ==
         DMR_OK;
}

// Overwrites a text's characters before it goes.
void Wipe(std::u16string* text) {
  // Writing through a volatile pointer keeps the compiler from dropping the zeros as dead stores
  // just before the text is cleared.
  volatile char16_t* p = text->empty() ? nullptr : &(*text)[0];
  for (size_t n = 0; p != nullptr && n < text->size(); ++n) p[n] = 0;
  text->clear();
}
void WipeBlock(void* block, size_t bytes) {
  if (block == nullptr) return;
  volatile BYTE* p = static_cast<BYTE*>(block);
  for (size_t n = 0; n < bytes; ++n) p[n] = 0;
}

bool DeviceFlag(const PromptRecord* r, uint32_t bit) {
  return r->model != nullptr && DDD_HasDeviceFlag(r->model->mainReader, DDD_DEVICE_FLAG(bit)) != FALSE;
}

const Field& FieldOf(const PromptRecord* r, int32_t ctrl) {
  // The 8-character row must be tried before the table, which has a 24-character row for the same
  // control and would match first.
  if (ctrl == ACCT_CTRL_NAME && DeviceFlag(r, 47)) return kShortName;
  for (const Field& f : kFieldTable) {
    if (f.ctrl == ctrl) return f;
  }
  // The callers in the dialog pass controls of the table, so this row merely keeps the reference
  // valid for other numbers.
  return kFieldTable[0];
}
bool IsField(int32_t ctrl) {
  for (const Field& f : kFieldTable) {
    if (f.ctrl == ctrl) return true;
  }
  return false;
}

// The byte lengths the description allows, never beyond the field.
void Limits(const PromptRecord* r, const Field& f, int32_t* minimum, int32_t* maximum) {
  LONG low = 0, high = 0;
  *minimum = 0;
  *maximum = f.maxChars;
  // A range is taken over only as far as it fits the field. For a 32-character field, a range of 4
  // to 100 gives 4 to 32; with a high of 3 and a low of 5 the low is dropped and the result is 0
  // to 3.
  if (r->model != nullptr && DDD_GetFeatureRange(f.feature, r->model->mainReader, r->model->linkedReader, &low, &high)) {
    if (high > 0 && high < *maximum) *maximum = high;
    if (low > 0 && low <= *maximum) *minimum = low;
  }
  if (f.ctrl == ACCT_CTRL_NAME_PASSWORD) {
    // For this one field the job's own setting replaces the description's minimum, provided it
    // does not exceed the maximum; a shortest length of 20 against a maximum of 12 changes
    // nothing.
    const int64_t shortest = NumberOr(r, kShortestNamePassword, 0);
    if (shortest > 0 && shortest <= *maximum) *minimum = static_cast<int32_t>(shortest);
  }
}

// The stored value as the user sees it (a scrambled one unscrambled).
std::u16string Shown(const PromptRecord* r, const Field& f) {
  std::u16string stored = Text(r, f.feature);
  // An empty text is returned as it is, without going through the scrambler. When unscrambling
  // fails the result is empty, so the user does not get to see the scrambled form.
  if ((f.flags & kScrambled) == 0 || stored.empty()) return stored;
  LPWSTR plain = nullptr;
  std::u16string out;
  if (UTIL_ScrambleText(2, stored.c_str(), &plain) && plain != nullptr) {
    out = plain;
    // The plain text is overwritten while its length can still be measured, then released with
    // UTIL_Free, which matches the allocation by UTIL_ScrambleText.
    WipeBlock(plain, static_cast<size_t>(lstrlenW(plain)) * 2);
    UTIL_Free(plain);
  }
  Wipe(&stored);
  return out;
}

// Counterpart of Shown: writes a field's text, scrambled where its row says so. False means the
// setting was not written, which CheckField treats like an invalid text.
bool Store(PromptRecord* r, const Field& f, const std::u16string& text) {
  if ((f.flags & kScrambled) == 0 || text.empty()) return SetText(r, f.feature, text);
  LPWSTR scrambled = nullptr;
  if (!UTIL_ScrambleText(1, text.c_str(), &scrambled) || scrambled == nullptr) return false;
  const bool ok = SetText(r, f.feature, scrambled);
  UTIL_Free(scrambled);
  return ok;
}

// The field's name for messages, taken from its label on the dialog: the mnemonic mark and
// trailing colons and spaces go, so "&User ID: " becomes "User ID".
std::u16string LabelName(HWND dialog, const Field& f) {
  WCHAR label[128] = {};
  GetDlgItemTextW(dialog, f.label, label, 128);
  std::u16string name;
  for (const WCHAR* p = label; *p != 0; ++p) {
    if (*p != u'&') name.push_back(*p);
  }
  while (!name.empty() && (name.back() == u':' || name.back() == u' ')) name.pop_back();
  return name;
}

void Warn(PromptRecord* r, HWND dialog, const Field& f, int32_t minimum, int32_t maximum) {
  // The message box takes the focus from the edit, which sends another focus-loss notice while the
  // box is open. The flag keeps that notice from checking the text again and stacking a second
  // message.
  if (r->warning) return;
  r->warning = true;
  const std::u16string name = LabelName(dialog, f);
  LPWSTR text = nullptr;
  // Message 425 takes two further numbers, the maximum in single-byte characters and half of it
  // for double-byte ones: 32 and 16 for the user ID. The other messages take just the name and the
  // two limits.
  const int formatted = f.message == 425
                            ? UI_FormatResourceString(nullptr, &text, 512, f.message, name.c_str(), minimum, maximum,
                                                      maximum, maximum / 2)
                            : UI_FormatResourceString(nullptr, &text, 512, f.message, name.c_str(), minimum, maximum);
  if (formatted && text != nullptr) {
    UI_ResourceMessageBox(dialog, kCaption, nullptr, MB_OK | MB_ICONWARNING, UI_NO_ID, text);
    GlobalFree(text);
  } else {
    // When the text cannot be formatted, the plain resource string is shown, so the user still
    // learns that the entry was refused.
    UI_ResourceMessageBox(dialog, kCaption, nullptr, MB_OK | MB_ICONWARNING, f.message, nullptr);
  }
  r->warning = false;
}

// Checks the field's text and stores it: true when valid.
bool CheckField(PromptRecord* r, HWND dialog, int32_t ctrl, bool fromOk) {
  const Field& f = FieldOf(r, ctrl);
  int32_t minimum = 0, maximum = 0;
  Limits(r, f, &minimum, &maximum);
  // Larger than the longest field of 32 characters, so an overlong text still arrives overlong and
  // fails the size check below instead of being cut to a valid one.
  WCHAR typed[64] = {};
  const int chars = GetDlgItemTextW(dialog, ctrl, typed, 64);
  std::u16string text(typed, static_cast<size_t>(chars > 0 ? chars : 0));
  WipeBlock(typed, sizeof typed);
  bool emptyOk = (f.flags & kEmptyOk) != 0;
  // A name password with a required length may stay empty while the user moves between the fields,
  // but not when OK asks. With a shortest length of 4, leaving the empty edit passes and OK
  // refuses it.
  if (fromOk && ctrl == ACCT_CTRL_NAME_PASSWORD && NumberOr(r, kShortestNamePassword, 0) != 0) emptyOk = false;
  // Two measures apply: the characters against the field's size here, and the bytes in the
  // system's code page against the limits inside ACCT_TextAllowed.
  bool valid = static_cast<int32_t>(text.size()) <= f.maxChars &&
               ACCT_TextAllowed(text.c_str(), minimum, maximum, emptyOk ? 1 : 0, f.singles, f.doubles,
                                f.flags & kCheckFlags) != 0;
  // Storing is part of the check, so a true result means the settings hold what the edit shows.
  if (valid) valid = Store(r, f, text);
  Wipe(&text);
  if (valid) return true;
  // The same text refused again (its focus loss, then OK) is said once.
  if (r->refusedCtrl != ctrl) Warn(r, dialog, f, minimum, maximum);
  r->refusedCtrl = ctrl;
  // A refused text is replaced by the last stored one. The restoring flag is needed because
  // writing the edit raises EN_CHANGE, whose handler would otherwise take this for the user's
  // typing and forget the refusal.
  std::u16string shown = Shown(r, f);
  r->restoring = true;
  SetDlgItemTextW(dialog, ctrl, shown.c_str());
  r->restoring = false;
  Wipe(&shown);
  r->refusedCtrl = ctrl;
  SetFocus(GetDlgItem(dialog, ctrl));
  return false;
}

// Hidden controls are disabled as well, because a hidden but enabled label or edit can still be
// reached by its mnemonic key. Controls absent from the dialog are skipped.
void ShowPair(HWND dialog, int32_t label, int32_t edit, bool show) {
  for (int32_t id : {label, edit}) {
    HWND control = GetDlgItem(dialog, id);
    if (control == nullptr) continue;
    ShowWindow(control, show ? SW_SHOW : SW_HIDE);
    EnableWindow(control, show ? TRUE : FALSE);
  }
}

// Mode 1 is the name and its password; other values stand for user ID, password and account ID. An
// unreadable setting counts as 0.
int64_t CurrentMode(const PromptRecord* r) { return NumberOr(r, kMode, 0) & 0xFF; }

// Fills the five edits and shows the fields of the current mode.
void FillFields(PromptRecord* r, HWND dialog) {
  // The edits of both modes are filled, including those about to be hidden, so that a switch of
  // mode finds its texts in place.
  for (const Field& table : kFieldTable) {
    const Field& f = FieldOf(r, table.ctrl);
    SendDlgItemMessageW(dialog, f.ctrl, EM_LIMITTEXT, static_cast<WPARAM>(f.maxChars), 0);
    std::u16string shown = Shown(r, f);
    r->restoring = true;
    SetDlgItemTextW(dialog, f.ctrl, shown.c_str());
    r->restoring = false;
    Wipe(&shown);
  }
  const bool second = CurrentMode(r) == 1;
  // In the first mode, 1 leaves just the user ID pair, 2 just the account ID and 3 neither; other
  // values show both. In the second mode this setting has no say.
  const int64_t fields = NumberOr(r, kFields, 0) & 0xFF;
  const bool user = !second && fields != 2 && fields != 3;
  const bool account = !second && fields != 1 && fields != 3;
  ShowPair(dialog, 1299, ACCT_CTRL_USER_ID, user);
  ShowPair(dialog, 1300, ACCT_CTRL_PASSWORD, user);
  ShowPair(dialog, 3522, ACCT_CTRL_ACCOUNT_ID, account);
  ShowPair(dialog, 3529, ACCT_CTRL_NAME, second);
  ShowPair(dialog, 3530, ACCT_CTRL_NAME_PASSWORD, second);
}

// Settles the mode in the settings and then sets the radio buttons to match. It has to run before
// FillFields, which reads the mode to pick the visible edits.
void SetUpModeButtons(PromptRecord* r, HWND dialog) {
  const int64_t choice = NumberOr(r, kModeChoice, 0) & 0xFF;
  const int64_t fields = NumberOr(r, kFields, 0) & 0xFF;
  const int64_t selected = NumberOr(r, r->firstSet ? kSwitchFirst : kSwitchSecond, 0) & 0xFF;
  bool show = false, enable = true;
  if (r->accountingActive) {
    // Active accounting works with the first mode alone, so the mode is forced to 0; where a
    // choice exists the buttons are shown but cannot be used.
    SetNumber(r, kMode, 0);
    show = choice == 2;
    enable = false;
  } else {
    int64_t mode = CurrentMode(r);
    // A choice of 0 or 1 fixes the mode. With 2 the user's stored mode is kept, except that it
    // becomes 1 when the field setting is 3, since the first mode would then have no edit to show.
    if (choice == 0) mode = 0;
    else if (choice == 1) mode = 1;
    else if (choice == 2 && fields == 3) mode = 1;
    SetNumber(r, kMode, static_cast<uint64_t>(mode));
    show = choice == 2;
    // With the prompt switched on and no first-mode fields, the second mode is the sole usable
    // one, so the buttons are shown without letting the user leave it.
    enable = !(choice == 2 && selected == 1 && fields == 3);
  }
  if (DeviceFlag(r, 44)) show = false;
  CheckRadioButton(dialog, ACCT_CTRL_ACCOUNT_MODE, ACCT_CTRL_SECOND_MODE,
                   CurrentMode(r) == 1 ? ACCT_CTRL_SECOND_MODE : ACCT_CTRL_ACCOUNT_MODE);
  for (int32_t id : {ACCT_CTRL_ACCOUNT_MODE, ACCT_CTRL_SECOND_MODE, ACCT_CTRL_MODE_GROUP}) {
    HWND control = GetDlgItem(dialog, id);
    if (control == nullptr) continue;
    ShowWindow(control, show ? SW_SHOW : SW_HIDE);
    EnableWindow(control, show && enable ? TRUE : FALSE);
  }
}

// OK follows what the user typed into the key fields.
void UpdateButtons(PromptRecord* r, HWND dialog, int32_t ctrl) {
  const bool empty = GetWindowTextLengthW(GetDlgItem(dialog, ctrl)) == 0;
  const bool second = CurrentMode(r) == 1;
  // The user ID is required in the first mode and the name in the second. A prompt that asks for
  // the account ID alone keeps OK enabled even when that edit is empty.
  if (!second && ctrl == ACCT_CTRL_USER_ID) {
    EnableWindow(GetDlgItem(dialog, ACCT_CTRL_OK), empty ? FALSE : TRUE);
  } else if (!second && ctrl == ACCT_CTRL_ACCOUNT_ID && (NumberOr(r, kFields, 0) & 0xFF) == 2) {
    EnableWindow(GetDlgItem(dialog, ACCT_CTRL_OK), TRUE);
  } else if (second && ctrl == ACCT_CTRL_NAME) {
    // The name's password and its label follow the name too: without a name there is nothing for
    // the password to belong to.
    for (int32_t id : {ACCT_CTRL_OK, 3530, ACCT_CTRL_NAME_PASSWORD}) {
      EnableWindow(GetDlgItem(dialog, id), empty ? FALSE : TRUE);
    }
  }
}

// The texts back at the description's defaults; a text without one is
// emptied.
void ResetTexts(PromptRecord* r, std::initializer_list<uint16_t> ids) {
  for (uint16_t id : ids) {
    // The text is emptied before the reset so that a setting without a default does not keep its
    // old content.
    SetText(r, id, std::u16string());
    DM_ResetToDefault(r->model, r->devmode, id, r->second);
  }
}

bool Ok(PromptRecord* r, HWND dialog) {
  // A text refused as its edit lost the focus to the OK button keeps the
  // dialog open: the user sees the message and the field again.
  if (r->refusedCtrl != 0) return false;
  // Only the texts of the chosen mode are checked, and those of the other mode are then reset, so
  // the job does not carry entries for both. The first text that is refused ends the checks with
  // the focus in its edit.
  if (CurrentMode(r) == 1) {
    for (int32_t ctrl : {ACCT_CTRL_NAME, ACCT_CTRL_NAME_PASSWORD}) {
      if (!CheckField(r, dialog, ctrl, true)) return false;
    }
    ResetTexts(r, {kUserId, kPassword, kAccountId});
  } else {
    for (int32_t ctrl : {ACCT_CTRL_USER_ID, ACCT_CTRL_PASSWORD, ACCT_CTRL_ACCOUNT_ID}) {
      if (!CheckField(r, dialog, ctrl, true)) return false;
    }
    ResetTexts(r, {kName, kNamePassword});
  }
  return true;
}

// Empties the edits when the dialog closes so that typed account data does not stay behind in the
// window texts.
void ClearEdits(HWND dialog) {
  for (const Field& f : kFieldTable) SetDlgItemTextW(dialog, f.ctrl, u"");
}

void OpenHelp(PromptRecord* r, HWND dialog) {
  LPWSTR file = UI_GetDriverHelpFile(r->printer);
  if (file == nullptr) return;
  HtmlHelpW(dialog, file, HH_HELP_CONTEXT, kHelpTopic);
  GlobalFree(file);
}

INT_PTR CALLBACK PromptProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* r = reinterpret_cast<PromptRecord*>(GetWindowLongPtrW(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG: {
      r = reinterpret_cast<PromptRecord*>(lParam);
      // The record is attached before anything writes to an edit: filling the fields raises
      // EN_CHANGE, and its handler needs the record to set the OK button.
      SetWindowLongPtrW(dialog, DWLP_USER, lParam);
      if (r == nullptr) return FALSE;
      // Values typed for an earlier job stay only where the printer's
      // settings keep them.
      if (NumberOr(r, r->firstSet ? 5168 : 5169, 0) == 0) {
        ResetTexts(r, {kUserId, kPassword, kAccountId, kName, kNamePassword});
      }
      // The user ID and the name share one masking setting and the account ID has its own, each
      // kept once per set. A character of 0 makes the edit show its text plainly.
      const bool maskIds = NumberOr(r, r->firstSet ? 5170 : 5171, 0) != 0;
      const bool maskAccount = NumberOr(r, r->firstSet ? 5172 : 5173, 0) != 0;
      SendDlgItemMessageW(dialog, ACCT_CTRL_USER_ID, EM_SETPASSWORDCHAR, maskIds ? u'*' : 0, 0);
      SendDlgItemMessageW(dialog, ACCT_CTRL_NAME, EM_SETPASSWORDCHAR, maskIds ? u'*' : 0, 0);
      SendDlgItemMessageW(dialog, ACCT_CTRL_ACCOUNT_ID, EM_SETPASSWORDCHAR, maskAccount ? u'*' : 0, 0);
      SetUpModeButtons(r, dialog);
      FillFields(r, dialog);
      return TRUE;
    }
    case WM_COMMAND: {
      // Controls can send notices while the dialog is being created, before WM_INITDIALOG has
      // attached the record.
      if (r == nullptr) return FALSE;
      const int32_t id = LOWORD(wParam);
      const int code = HIWORD(wParam);
      if ((id == ACCT_CTRL_ACCOUNT_MODE || id == ACCT_CTRL_SECOND_MODE) && code == BN_CLICKED) {
        SetNumber(r, kMode, id == ACCT_CTRL_SECOND_MODE ? 1 : 0);
        FillFields(r, dialog);
        // FillFields enables the visible edits whatever they hold, so the rules that depend on
        // empty texts are applied again afterwards.
        for (const Field& f : kFieldTable) UpdateButtons(r, dialog, f.ctrl);
        return TRUE;
      }
      if (IsField(id) && code == EN_CHANGE) {
        // Typing is what lifts a refusal; texts the dialog writes itself do not count.
        if (!r->restoring) r->refusedCtrl = 0;
        const Field& f = FieldOf(r, id);
        int32_t minimum = 0, maximum = 0;
        Limits(r, f, &minimum, &maximum);
        UI_LimitEditText(GetDlgItem(dialog, id), maximum);
        UpdateButtons(r, dialog, id);
        return TRUE;
      }
      if (IsField(id) && code == EN_KILLFOCUS) {
        if (!r->warning) CheckField(r, dialog, id, false);
        return TRUE;
      }
      if (id == ACCT_CTRL_OK || id == IDOK) {
        if (Ok(r, dialog)) {
          ClearEdits(dialog);
          EndDialog(dialog, IDOK);
        }
        return TRUE;
      }
      if (id == ACCT_CTRL_CANCEL || id == IDCANCEL) {
        UI_ResourceMessageBox(dialog, kCaption, nullptr, MB_OK | MB_ICONWARNING, kCancelMessage, nullptr);
        ClearEdits(dialog);
        // An answer other than IDOK makes ACCT_ShowAccountDialog discard its copies.
        EndDialog(dialog, 0);
        return TRUE;
      }
      if (id == ACCT_CTRL_HELP) {
        OpenHelp(r, dialog);
        return TRUE;
      }
      return FALSE;
    }
    case WM_DESTROY:
      // Covers a window that is destroyed without passing through OK or Cancel.
      ClearEdits(dialog);
      return FALSE;
    default:
      return FALSE;
  }
}

// A zero-filled copy of a buffer; wiped and freed by its holder.
struct Copy {
  BYTE* data = nullptr;
  size_t bytes = 0;
  Copy(const void* from, size_t size) : bytes(size) {
    data = static_cast<BYTE*>(GlobalAlloc(GPTR, size));
    if (data != nullptr) std::memcpy(data, from, size);
  }
  ~Copy() {
    WipeBlock(data, bytes);
    if (data != nullptr) GlobalFree(data);
  }
};

}  // namespace

extern "C" {

int ACCT_TextAllowed(LPCWSTR text, int32_t minimum, int32_t maximum, int emptyOk, const int32_t* singles,
                     const int32_t* doubles, uint32_t flags) {
  if (text == nullptr) return 0;
  // An empty text is settled here by the caller's wish or a minimum of 0; the character tables are
  // not asked.
  if (text[0] == 0) return emptyOk || minimum <= 0 ? 1 : 0;
  char* ansi = nullptr;
  int32_t bytes = 0;
  if (!UI_WideToAnsiStrict(text, &ansi, &bytes) || ansi == nullptr) {
    if (ansi != nullptr) GlobalFree(ansi);
    return 0;
  }
  // The converted copy serves only to count bytes and to show that the text fits the code page, so
  // it is wiped at once. In a double-byte code page, 16 two-byte characters already fill a limit
  // of 32.
  WipeBlock(ansi, static_cast<size_t>(bytes));
  GlobalFree(ansi);
  if (bytes < minimum || bytes > maximum) return 0;
  uint8_t* single = UI_LoadByteTable(singles);
  uint8_t* dbl = UI_LoadByteTable(doubles);
  // Both tables must load for the text to pass; whichever did load is freed below, even when the
  // other failed.
  const int ok = single != nullptr && dbl != nullptr &&
                 UI_ValidateTextInput(text, single, dbl, nullptr, nullptr, flags & ~UI_TXT_EMPTY_OK, 0);
  if (single != nullptr) GlobalFree(single);
  if (dbl != nullptr) GlobalFree(dbl);
  return ok ? 1 : 0;
}

int ACCT_ShowAccountDialog(HANDLE printer, void* devmode, void* second, DDD_MODEL* model, int accountingActive,
                           int firstSet, int atDocumentStart) {
  if (devmode == nullptr || second == nullptr || model == nullptr) return ACCT_DIALOG_FAILED;
  // The dialog edits these copies; the caller's buffers are written after OK and stay as they were
  // on a cancel or an error.
  Copy dm(devmode, DM_FULL_SIZE);
  Copy settings(second, DM_SECOND_SIZE);
  if (dm.data == nullptr || settings.data == nullptr) return ACCT_DIALOG_FAILED;
  BYTE record[USI_BYTES] = {};
  // Entries stored for the user are filled in only outside a document start; a job that is
  // starting keeps the values it brought along.
  if (!atDocumentStart && STORE_LoadUserSettingInfo(printer, model, record, USI_SECTION_C, 0)) {
    DM_ApplyUserSettingInfo(settings.data, record, USI_SECTION_C);
  }
  WipeBlock(record, sizeof record);
  PromptRecord r;
  r.printer = printer;
  r.devmode = dm.data;
  r.second = settings.data;
  r.model = model;
  r.accountingActive = accountingActive;
  r.firstSet = firstSet;
  const HRESULT init = CoInitialize(nullptr);
  const INT_PTR answer = DialogBoxParamW(UTIL_GetResourceModule(), MAKEINTRESOURCEW(ACCT_PROMPT_TEMPLATE),
                                         GetActiveWindow(), PromptProc, reinterpret_cast<LPARAM>(&r));
  // CoUninitialize has to balance each successful CoInitialize, S_FALSE included, and must not be
  // called when COM was already set up in another mode.
  if (SUCCEEDED(init)) CoUninitialize();
  if (answer == -1) return ACCT_DIALOG_FAILED;
  if (answer != IDOK) return ACCT_DIALOG_CANCELLED;
  // The caller receives the entries before the passwords may be emptied for the user's store
  // below, so the job still has them. Swapping the two steps would send the job out without its
  // passwords.
  std::memcpy(devmode, dm.data, DM_FULL_SIZE);
  std::memcpy(second, settings.data, DM_SECOND_SIZE);
  if (!UTIL_IsIEProtectedMode()) {
    // The user's stored account section keeps the passwords only where the
    // printer's settings keep entered values; they are emptied otherwise.
    if (NumberOr(&r, firstSet ? 5168 : 5169, 0) == 0) ResetTexts(&r, {kPassword, kNamePassword});
    if (DM_PackUserSettingInfo(printer, model, settings.data, record)) {
      STORE_SaveUserSettingInfo(printer, model, record, USI_SECTION_C);
    }
    WipeBlock(record, sizeof record);
  }
  return ACCT_DIALOG_OK;
}

// Answers 1 when the job may go on, whether or not anything was asked, and 0 when it must stop
// because of a cancel, an error or missing arguments.
int ACCT_PromptDialog(HANDLE printer, void* devmode, void* second, DDD_MODEL* model, int atDocumentStart) {
  if (devmode == nullptr || second == nullptr || model == nullptr) return 0;
  PromptRecord r;
  r.printer = printer;
  r.devmode = static_cast<BYTE*>(devmode);
  r.second = static_cast<BYTE*>(second);
  r.model = model;
  if (NumberOr(&r, kPromptInUse, 0) == 0) return 1;
  // Two sets of settings exist side by side; a value of 0 selects the first. The switch, the keep
  // setting and the masking settings are all picked by this result.
  r.firstSet = (NumberOr(&r, kWhichSet, 0) & 0xFF) == 0 ? 1 : 0;
  const uint16_t switchId = r.firstSet ? kSwitchFirst : kSwitchSecond;
  if (NumberOr(&r, kUseTool, 0) != 0) {
    DWORD present = 0;
    // A failed test stops the job, whereas a test that works and finds no tool falls through to
    // the dialog.
    if (!UTIL_TestComComponent(DeviceFlag(&r, 43) ? TRUE : FALSE, &present)) return 0;
    if (present != 0) {
      // The tool's window belongs to the application's; an application
      // printing without a window of its own gives it the desktop.
      HWND owner = GetActiveWindow();
      if (owner == nullptr) owner = GetDesktopWindow();
      if (owner == nullptr || ACCT_QueryAccountingTool(owner, devmode, second, model) != 1) return 0;
      // After the tool has answered, the switch is turned on and the mode set to 0, since the tool
      // fills user ID, account ID and password, the texts of the first mode.
      if (!SetNumber(&r, switchId, 1) || !SetNumber(&r, kMode, 0)) return 0;
      return 1;
    }
    // Where the tool is not installed, the driver's own dialog asks.
  }
  if ((NumberOr(&r, switchId, 0) & 0xFF) == 0) return 1;
  // Accounting counts as active only at a document start and while the document's own setting is
  // not 1; an unreadable setting reads as 0 and does not prevent it.
  const bool active = atDocumentStart && DM_IsAccountingActive(model->mainReader, devmode) &&
                      NumberOr(&r, kDocumentAccounting, 0) != 1;
  if (!DM_UserPromptNeeded(devmode, second, active ? TRUE : FALSE)) return 1;
  return ACCT_ShowAccountDialog(printer, devmode, second, model, active ? 1 : 0, r.firstSet, atDocumentStart) ==
                 ACCT_DIALOG_OK
             ? 1
             : 0;
}

// Registers the prompt with the core; until this has run, the core has not been given this
// function.
void ACCT_InstallPrompt(void) { ACCT_SetPromptDialog(ACCT_PromptDialog); }

}  // extern "C"
