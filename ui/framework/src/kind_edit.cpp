// Edit boxes: show the stored value, read the typed one by the field's
// rules, and hand it to the change check when the user leaves the field
// or the page. Whatever is refused, the box shows the stored value again.
//
// Numbers are shown in the sheet's unit and with the model's conversion;
// texts that the settings keep scrambled are shown and typed in plain
// form. Pass codes and other secret values are shown masked, and their
// texts never leave the control, its record and the settings.
#include <cstring>

#include "core/util.h"
#include "core/value_access.h"
#include "ui/framework/ctrl_records.h"
#include "ui/framework/edit_box.h"
#include "ui/framework/handler_context.h"
#include "ui/framework/kinds.h"
#include "ui/framework/page_helpers.h"
#include "ui/framework/passes.h"
#include "ui/framework/ui_util.h"
#include "ui/framework/units.h"
#include "ui/framework/window_record.h"
#include "ui/itemlogic/item_texts.h"
#include "ui/itemlogic/text_rules.h"
#include "win/heap.h"
#include "win/locale.h"
#include "win/prsht.h"
#include "win/winuser.h"

namespace {

// A row without its own description: a signed whole number, or a text
// that may be empty.
const EDIT_DESC kPlainNumber = {UI_EDIT_NUMBER | UI_EDIT_SIGNED, 11, nullptr, nullptr, 0xFF, nullptr};
const EDIT_DESC kPlainText = {UI_EDIT_TEXT | UI_EDIT_CUT_SURPLUS, 0, nullptr, nullptr, 0xFF, nullptr};

constexpr int32_t kTextRoom = 1024;

// Warnings whose texts name the field's limits.
constexpr int32_t kWarnRangeHalf = 425;
constexpr int32_t kWarnMaxOnly = 737;

// The character tables of typed numbers.
constexpr int32_t kNumberSingleRanges = 9219;
constexpr int32_t kNumberDoubleRanges = 9233;

// Pass codes of the job-type features whose shortest length is a setting.
constexpr uint16_t kPassCodeMinimum = 4366;

// The up-down controls whose edit shows half the paper's longer side less
// the stored value: an unreadable number lands below their range.
bool IsMirroredEdit(int32_t ctrlId) { return ctrlId == 3884 || ctrlId == 1504; }

int NotifyCode(LPARAM lParam) {
  return lParam != 0 ? static_cast<int>(reinterpret_cast<const NMHDR*>(lParam)->code) : 0;
}

bool IsText(const EDIT_DESC* edit) { return (edit->flags & UI_EDIT_TEXT) != 0; }

int32_t Decimals(const EDIT_DESC* edit) {
  return (edit->flags & UI_EDIT_FIXED_POINT) != 0 && edit->format != nullptr ? edit->format->decimals : 0;
}

bool SignedType(uint16_t type) { return type == 2 || type == 4 || type == 10; }

// The description as the sheet's unit has it now: decimals and the
// fixed-point flag of the unit-converted features.
void PrepareWork(UI_HANDLER_CTX* context, const CTRL_DESC* row, const EDIT_DESC* edit, uint16_t featureId,
                 UI_EDIT_WORK* work) {
  UI_EditWorkCopy(edit, work);
  if ((edit->flags & UI_EDIT_UNIT) == 0 || edit->format == nullptr || context == nullptr) return;
  int32_t zero = 0, out = 0;
  UI_ConvertDisplayUnits(context, row, context->window, UI_STORED_TO_SHOWN, featureId, 4, &zero, &out, work);
}

// A stored number in the shown form (model conversion, then the unit).
int32_t ToShown(UI_HANDLER_CTX* context, const CTRL_DESC* row, const EDIT_DESC* edit, uint16_t featureId,
                int32_t stored, UI_EDIT_WORK* work) {
  int32_t value = stored;
  if (edit->format == nullptr) return value;
  if (edit->format->modelConversion != 0) {
    int32_t shown = value;
    UI_ConvertItemValue(context->devmode, context->second, context->model, nullptr, UI_STORED_TO_SHOWN, featureId, 4,
                        &value, &shown);
    value = shown;
  }
  if ((edit->flags & UI_EDIT_UNIT) != 0) {
    int32_t shown = value;
    UI_ConvertDisplayUnits(context, row, context->window, UI_STORED_TO_SHOWN, featureId, 4, &value, &shown, work);
    value = shown;
  }
  return value;
}

bool NumberText(const EDIT_DESC* edit, int32_t value, bool isSigned, LPWSTR out, int32_t chars) {
  const int32_t decimals = Decimals(edit);
  if (decimals > 0) {
    LPWSTR text = nullptr;
    const uint32_t flags =
        UI_DEC_FIXED_POINT | ((edit->flags & UI_EDIT_DROP_ZERO_FRACTION) ? UI_DEC_DROP_ZERO_FRACTION : 0);
    if (!UI_FormatDecimal(&text, decimals, isSigned ? 1 : 0, flags, value)) return false;
    lstrcpynW(out, text, chars);
    GlobalFree(text);
    return true;
  }
  wsprintfW(out, isSigned ? u"%d" : u"%u", value);
  return true;
}

// The most a text edit takes: the description's length, else what the
// feature's stored field holds without its terminator.
int32_t FieldLimit(UI_HANDLER_CTX* context, const CTRL_DESC* row, const EDIT_DESC* edit) {
  if (edit->maxLength > 0) return edit->maxLength < kTextRoom ? edit->maxLength : kTextRoom - 1;
  const ITEM_REC* item = UI_CtrlCurItemRec(context->window, row);
  uint32_t size = 0;
  if (item == nullptr) return kTextRoom - 1;
  DM_LookupFeature(item->featureId, nullptr, nullptr, nullptr, &size, nullptr, nullptr, nullptr, nullptr, nullptr);
  const int32_t chars = size >= 2 ? static_cast<int32_t>(size / 2) - 1 : kTextRoom - 1;
  return chars < kTextRoom ? chars : kTextRoom - 1;
}

// The value range of a number row: a combo box's edit part knows one
// only for the font sizes.
bool RangeKnown(UI_HANDLER_CTX* context, const CTRL_DESC* row, int32_t* low, int32_t* high) {
  if (row->kind == UI_KIND_COMBO) {
    const uint32_t feature = UI_CtrlGetCurValueId(context->window, row) & 0xFFFF;
    if (feature != 306 && feature != 359 && feature != 385) return false;
  }
  return UI_CtrlGetRange(context, row, low, high) != 0;
}

// The byte range a text may have: the row's range where it names one
// (never beyond the stored field), with the shortest pass codes the
// settings ask for.
void TextRange(UI_HANDLER_CTX* context, const CTRL_DESC* row, const EDIT_DESC* edit, uint16_t featureId,
               int32_t* low, int32_t* high) {
  const int32_t field = FieldLimit(context, row, edit);
  int32_t minimum = 0, maximum = 0;
  if (!UI_CtrlGetRange(context, row, &minimum, &maximum) || maximum <= 0 || maximum > field) maximum = field;
  if (minimum < 0 || minimum > maximum) minimum = 0;
  if (featureId == 5129 || featureId == 5147) minimum = 1;
  if (featureId == 5130 || featureId == 5159 || featureId == 5181 || featureId == 5182) {
    int64_t shortest = 0;
    if (UI_CtxGetFeature(context, kPassCodeMinimum, &shortest) && shortest > 0 && shortest <= maximum) {
      minimum = static_cast<int32_t>(shortest);
    }
  }
  *low = minimum;
  *high = maximum;
}

void LimitText(UI_HANDLER_CTX* context, const CTRL_DESC* row, const EDIT_DESC* edit) {
  const int32_t limit = IsText(edit) ? FieldLimit(context, row, edit) : edit->maxLength;
  if (limit <= 0) return;
  // A combo box's edit part takes its limit through the combo box.
  const UINT message = row->kind == UI_KIND_COMBO ? CB_LIMITTEXT : EM_LIMITTEXT;
  SendDlgItemMessageW(context->window, row->ctrlId, message, static_cast<WPARAM>(limit), 0);
}

// The field's character rules as byte tables; each owned by the caller.
struct RuleTables {
  uint8_t* table[4] = {};
  ~RuleTables() {
    for (uint8_t* t : table) {
      if (t != nullptr) GlobalFree(t);
    }
  }
  bool Load(const int32_t* const (&lists)[4]) {
    for (int n = 0; n < 4; ++n) {
      if (lists[n] == nullptr) continue;
      table[n] = UI_LoadByteTable(lists[n]);
      if (table[n] == nullptr) return false;
    }
    return true;
  }
};

// The texts the settings keep only in their scrambled form (pass codes,
// passwords and the account texts that stand for them).
bool KeptScrambled(uint16_t featureId) {
  switch (featureId) {
    case 1858: case 5159: case 5160: case 5161: case 5175: case 5181: case 5182: case 5185: return true;
    default: return false;
  }
}

// Whether the row's current item is stored scrambled: the edit says so, or
// its feature is one the settings keep scrambled.
bool Scrambles(HWND window, const CTRL_DESC* row, const EDIT_DESC* edit) {
  if ((edit->flags & UI_EDIT_SCRAMBLED) != 0) return true;
  const ITEM_REC* item = UI_CtrlCurItemRec(window, row);
  return item != nullptr && KeptScrambled(item->featureId);
}

LPWSTR StoredFormOf(bool scrambles, LPCWSTR plain) {
  if (!scrambles || plain == nullptr || plain[0] == 0) return UI_CopyText(plain);
  LPWSTR scrambled = nullptr;
  return UTIL_ScrambleText(1, plain, &scrambled) ? scrambled : nullptr;
}

void FreeRecord(EDIT_SAVED_TEXT* record) {
  if (record == nullptr) return;
  if (record->stored != nullptr) GlobalFree(record->stored);
  if (record->typed != nullptr) GlobalFree(record->typed);
  GlobalFree(record);
}

// Keeps a text as the record's last accepted one.
void KeepAccepted(EDIT_SAVED_TEXT* record, LPCWSTR stored, LPCWSTR typed) {
  if (record == nullptr) return;
  LPWSTR newStored = UI_CopyText(stored != nullptr ? stored : u"");
  LPWSTR newTyped = UI_CopyText(typed != nullptr ? typed : u"");
  if (newStored == nullptr || newTyped == nullptr) {
    if (newStored != nullptr) GlobalFree(newStored);
    if (newTyped != nullptr) GlobalFree(newTyped);
    return;
  }
  if (record->stored != nullptr) GlobalFree(record->stored);
  if (record->typed != nullptr) GlobalFree(record->typed);
  record->stored = newStored;
  record->typed = newTyped;
}

// Guards the typing step against itself: cutting the text sends another
// EN_CHANGE.
bool gTyping = false;

// EN_CHANGE: a text is kept within its field's ANSI bytes, cut after the
// last whole character that fits.
void TypingStep(UI_HANDLER_CTX* context, const CTRL_DESC* row, const EDIT_DESC* edit) {
  if (!IsText(edit) || gTyping || UI_EditSavedText(context->window, row->ctrlId) == nullptr) return;
  WCHAR typed[kTextRoom] = {};
  GetDlgItemTextW(context->window, row->ctrlId, typed, kTextRoom);
  int cut = 0;
  if (!UI_TruncateToAnsiBytes(FieldLimit(context, row, edit), typed, &cut) || !cut) return;
  gTyping = true;
  SetDlgItemTextW(context->window, row->ctrlId, typed);
  gTyping = false;
}

}  // namespace

extern "C" {

const EDIT_DESC* UI_EditDescOf(const CTRL_DESC* row, uint16_t valueType) {
  if (row == nullptr) return nullptr;
  const auto* data = static_cast<const UI_EDIT_KIND_DATA*>(row->kindData);
  if (row->kind == UI_KIND_EDIT && data != nullptr && data->edit != nullptr) return data->edit;
  return valueType == 6 ? &kPlainText : &kPlainNumber;
}

EDIT_SAVED_TEXT* UI_EditSavedText(HWND window, int32_t ctrlId) {
  return static_cast<EDIT_SAVED_TEXT*>(
      UI_WndLookup(UI_STORE_EDIT_TEXTS, window, static_cast<uint64_t>(static_cast<uint32_t>(ctrlId)), 0));
}

void UI_DropCtrlSavedText(UI_HANDLER_CTX* context, const CTRL_DESC* row) {
  if (context == nullptr || row == nullptr) return;
  EDIT_SAVED_TEXT* record = UI_EditSavedText(context->window, row->ctrlId);
  if (record == nullptr) return;
  UI_WndRemove(UI_STORE_EDIT_TEXTS, context->window, static_cast<uint64_t>(static_cast<uint32_t>(row->ctrlId)), 0);
  FreeRecord(record);
}

int UI_EditShowValue(UI_HANDLER_CTX* context, const CTRL_DESC* row, const EDIT_DESC* edit) {
  if (context == nullptr || row == nullptr || edit == nullptr) return 0;
  const ITEM_REC* item = UI_CtrlCurItemRec(context->window, row);
  if (item == nullptr || item->valueType == 9) return 0;
  if (UI_IsSecretFeature(item->featureId)) {
    // Whatever the template says, a secret is never shown in the clear.
    SendDlgItemMessageW(context->window, row->ctrlId, EM_SETPASSWORDCHAR, u'*', 0);
  }
  if (item->valueType == 6) {
    const auto* text = reinterpret_cast<LPCWSTR>(static_cast<uintptr_t>(item->value));
    LPWSTR plain = nullptr;
    if (((edit->flags & UI_EDIT_SCRAMBLED) != 0 || KeptScrambled(item->featureId)) && text != nullptr && text[0] != 0 &&
        UTIL_ScrambleText(2, text, &plain)) {
      SetDlgItemTextW(context->window, row->ctrlId, plain);
      GlobalFree(plain);
    } else {
      // A stored text that does not unscramble is shown as it is.
      SetDlgItemTextW(context->window, row->ctrlId, text != nullptr ? text : u"");
    }
  } else {
    UI_EDIT_WORK work;
    PrepareWork(context, row, edit, item->featureId, &work);
    const int32_t shown = ToShown(context, row, edit, item->featureId, UI_SlotNumber(item->valueType, &item->value),
                                  &work);
    WCHAR text[64];
    const bool isSigned = (edit->flags & UI_EDIT_SIGNED) != 0 || SignedType(item->valueType);
    if (!NumberText(&work.desc, shown, isSigned, text, 64)) return 0;
    SetDlgItemTextW(context->window, row->ctrlId, text);
  }
  int16_t state = 0;
  if (context->mayChange) UI_UpdateCtrlState(context->window, row, &state);
  return 1;
}

int UI_EditActivate(HWND window, UI_HANDLER_CTX* context, const CTRL_DESC* row, const EDIT_DESC* edit) {
  if (window == nullptr || context == nullptr || row == nullptr || edit == nullptr) return 0;
  LimitText(context, row, edit);
  if (!UI_EditShowValue(context, row, edit)) return 0;
  if (UI_EditSavedText(window, row->ctrlId) != nullptr) return 1;
  auto* record = static_cast<EDIT_SAVED_TEXT*>(GlobalAlloc(GPTR, sizeof(EDIT_SAVED_TEXT)));
  if (record == nullptr) return 0;
  if (IsText(edit)) {
    WCHAR typed[kTextRoom] = {};
    GetDlgItemTextW(window, row->ctrlId, typed, kTextRoom);
    record->typed = UI_CopyText(typed);
    record->stored = StoredFormOf(Scrambles(window, row, edit), typed);
    if (record->typed == nullptr || record->stored == nullptr) {
      FreeRecord(record);
      return 0;
    }
  }
  if (UI_WndStore(UI_STORE_EDIT_TEXTS, window, static_cast<uint64_t>(static_cast<uint32_t>(row->ctrlId)), 0,
                  record) != 0) {
    FreeRecord(record);
    return 0;
  }
  return 1;
}

int UI_EditReadValue(UI_HANDLER_CTX* context, const CTRL_DESC* row, int32_t* value, LPWSTR text,
                     const EDIT_DESC* edit, int32_t fullCheck) {
  if (context == nullptr || row == nullptr || edit == nullptr) return -1;
  HWND control = GetDlgItem(context->window, row->ctrlId);
  const ITEM_REC* item = UI_CtrlCurItemRec(context->window, row);
  if (control == nullptr || item == nullptr) return -1;
  WCHAR typed[kTextRoom] = {};
  GetDlgItemTextW(context->window, row->ctrlId, typed, kTextRoom);
  char* ansi = nullptr;
  int32_t bytes = 0;
  const bool convertible = UI_WideToAnsiStrict(typed, &ansi, &bytes) != 0 && ansi != nullptr;
  if (IsText(edit)) {
    if (ansi != nullptr) GlobalFree(ansi);
    if (text == nullptr) return -1;
    // A text longer than its field, or with a character the printer cannot
    // be sent, is refused rather than cut behind the user's back.
    if (!convertible || bytes > FieldLimit(context, row, edit)) return -2;
    if (fullCheck) {
      const EDIT_TEXT_RULES* rules = edit->rules;
      const int32_t* const lists[4] = {rules ? rules->singleRanges : nullptr, rules ? rules->doubleRanges : nullptr,
                                       rules ? rules->singleExcluded : nullptr,
                                       rules ? rules->doubleExcluded : nullptr};
      RuleTables tables;
      if (!tables.Load(lists)) return -1;
      uint32_t flags = 0;
      if (edit->flags & UI_EDIT_DROP_ZERO_FRACTION) flags |= UI_TXT_NO_BLANKS_ONLY;
      if (edit->flags & UI_EDIT_CUT_SURPLUS) flags |= UI_TXT_EMPTY_OK;
      if (typed[0] != 0 && !UI_ValidateTextInput(typed, tables.table[0], tables.table[1], tables.table[2],
                                                 tables.table[3], flags, 0)) {
        return -2;
      }
      int32_t low = 0, high = 0;
      TextRange(context, row, edit, item->featureId, &low, &high);
      const bool emptyOk = bytes == 0 && (flags & UI_TXT_EMPTY_OK) != 0;
      if (!emptyOk && (bytes < low || bytes > high)) return -2;
      if (bytes == 0 && !emptyOk && low > 0) return -2;
    }
    lstrcpynW(text, typed, kTextRoom);
    return 0;
  }
  if (value == nullptr) {
    if (ansi != nullptr) GlobalFree(ansi);
    return -1;
  }
  UI_EDIT_WORK work;
  PrepareWork(context, row, edit, item->featureId, &work);
  const EDIT_DESC* shown = &work.desc;
  int ok = convertible ? 1 : 0;
  if (ok && fullCheck) {
    const int32_t singles[] = {kNumberSingleRanges, 0};
    const int32_t doubles[] = {kNumberDoubleRanges, 0};
    uint8_t* single = UI_LoadByteTable(singles);
    uint8_t* dbl = UI_LoadByteTable(doubles);
    // Without the tables the number's own reading below is the check.
    if (single != nullptr && single[0] != 0) {
      uint32_t flags = UI_TXT_SIGN;
      flags |= (shown->flags & UI_EDIT_UNSIGNED) != 0 ? UI_TXT_REFUSE_SIGN : UI_TXT_SKIP_SIGN;
      if (Decimals(shown) > 0) flags |= UI_TXT_DECIMAL;
      // Surplus decimals are the fixed-point reading's to cut or refuse.
      if (shown->flags & UI_EDIT_CUT_SURPLUS) flags |= UI_TXT_EMPTY_OK;
      ok = UI_ValidateTextInput(typed, single, dbl != nullptr && dbl[0] != 0 ? dbl : nullptr, nullptr, nullptr, flags,
                                Decimals(shown));
    }
    if (single != nullptr) GlobalFree(single);
    if (dbl != nullptr) GlobalFree(dbl);
  }
  if (ok && (shown->flags & UI_EDIT_UNSIGNED) != 0 && (ansi[0] == '-' || ansi[0] == '+')) ok = 0;
  if (ok) {
    if (Decimals(shown) > 0) {
      uint32_t flags = 0;
      if (shown->flags & UI_EDIT_CUT_SURPLUS) flags |= UI_FIX_CUT_SURPLUS;
      if (shown->flags & UI_EDIT_HALVES) flags |= UI_FIX_HALVES;
      ok = UI_ParseFixedPoint(ansi, value, Decimals(shown), flags);
    } else {
      ok = UI_ParseInt32A(ansi, value);
    }
  }
  if (ansi != nullptr) GlobalFree(ansi);
  if (ok) return 0;
  // Just outside what the field shows: the change check's range rule then
  // refuses it with the field's limits. Without a known range there is no
  // such value: the number is refused as it stands.
  int32_t low = 0, high = 0;
  if (!RangeKnown(context, row, &low, &high)) {
    *value = 0;
    return -3;
  }
  *value = ToShown(context, row, edit, item->featureId, IsMirroredEdit(row->ctrlId) ? low : high, &work) + 1;
  return -2;
}

int UI_ShowTextRuleWarning(HWND window, UI_HANDLER_CTX* context, const CTRL_DESC* row, int32_t ctrlId,
                           const EDIT_DESC* edit) {
  if (window == nullptr || context == nullptr || row == nullptr || edit == nullptr) return 0;
  EDIT_SAVED_TEXT* record = UI_EditSavedText(window, ctrlId);
  if (record != nullptr && record->busy) return 0;
  if (edit->rules == nullptr || edit->rules->warningId == UI_NO_ID) return 0;
  const ITEM_REC* item = UI_CtrlCurItemRec(window, row);
  if (item == nullptr) return 0;
  int32_t low = 0, high = 0;
  TextRange(context, row, edit, item->featureId, &low, &high);
  // The feature's name as its item list gives it, else its caption.
  LPCWSTR name = UI_ItemListValueSet(UI_CtrlCurItemList(window, row));
  WCHAR caption[UI_VALUE_TEXT_CHARS] = {};
  if (name == nullptr) {
    const EVAL_CTX ctx{context->model, context->devmode, context->second, nullptr};
    UI_BuildValueText(0, nullptr, &ctx, caption, item->featureId, nullptr, nullptr);
    name = caption;
  }
  const int32_t id = edit->rules->warningId;
  LPWSTR message = nullptr;
  switch (id) {
    case kWarnRangeHalf:
      UI_FormatResourceString(nullptr, &message, 0, id, name, low, high, high, high / 2);
      break;
    case 445: case 447: case 738: case 743: case 2011:
      UI_FormatResourceString(nullptr, &message, 0, id, name, low, high);
      break;
    case kWarnMaxOnly:
      UI_FormatResourceString(nullptr, &message, 0, id, name, high);
      break;
    default:
      break;
  }
  if (record != nullptr) record->busy = 1;
  const int answer = message != nullptr
                         ? UI_ResourceMessageBox(window, UI_IDS_ITEM_CAPTION, nullptr, MB_ICONWARNING, UI_NO_ID, message)
                         : UI_ResourceMessageBox(window, UI_IDS_ITEM_CAPTION, nullptr, MB_ICONWARNING, id, nullptr);
  if (message != nullptr) GlobalFree(message);
  record = UI_EditSavedText(window, ctrlId);
  if (record != nullptr) record->busy = 0;
  return answer != -1 ? 1 : 0;
}

int32_t UI_EditTakeValue(UI_HANDLER_CTX* context, int32_t message, const CTRL_DESC* row, const EDIT_DESC* edit,
                         int32_t fullCheck, int32_t* value, LPWSTR text) {
  (void)message;
  if (context == nullptr || row == nullptr || edit == nullptr || value == nullptr || text == nullptr) return -1;
  HWND control = GetDlgItem(context->window, row->ctrlId);
  if (control == nullptr || !IsWindowEnabled(control)) return 3;
  const ITEM_REC* item = UI_CtrlCurItemRec(context->window, row);
  if (item == nullptr) return -1;
  if (IsText(edit) && UI_EditSavedText(context->window, row->ctrlId) == nullptr) return -1;
  const int read = UI_EditReadValue(context, row, value, text, edit, fullCheck);
  if (read == -1) return -1;
  if (read == -3) {
    // No number and no range to answer it with: the stored value comes back.
    SetFocus(control);
    UI_EditShowValue(context, row, edit);
    return 2;
  }
  if (read == -2 && IsText(edit)) {
    // The accepted text comes back, with a word on what the field takes
    // where it has one; without one nothing is set from a text that
    // breaks the field's rules.
    const int warned = UI_ShowTextRuleWarning(context->window, context, row, row->ctrlId, edit);
    SetFocus(control);
    UI_EditShowValue(context, row, edit);
    if (warned) UI_CtxSetResult(context, UI_RESULT_CHANGED, nullptr, row);
    return 2;
  }
  if (IsText(edit)) {
    LPWSTR stored = StoredFormOf(Scrambles(context->window, row, edit), text);
    if (stored == nullptr && text[0] != 0) return -1;
    lstrcpynW(text, stored != nullptr ? stored : u"", kTextRoom);
    if (stored != nullptr) GlobalFree(stored);
    return 1;
  }
  if (edit->format != nullptr) {
    if ((edit->flags & UI_EDIT_UNIT) != 0) {
      // The number the stored value shows as stands for the stored value
      // itself: the second unit is coarser than the stored one, and a
      // length read back unchanged (a refused entry put back, a field the
      // user left as it was) must not move by the rounding between units.
      const int32_t stored = UI_SlotNumber(item->valueType, &item->value);
      int32_t shown = stored;
      const bool unchanged = UI_ConvertDisplayUnits(context, row, context->window, UI_STORED_TO_SHOWN,
                                                    item->featureId, 4, &stored, &shown, nullptr) != 0 &&
                             shown == *value;
      int32_t back = *value;
      UI_ConvertDisplayUnits(context, row, context->window, UI_SHOWN_TO_STORED, item->featureId, 4, value, &back,
                             nullptr);
      *value = unchanged ? stored : back;
    }
    if (edit->format->modelConversion != 0) {
      int32_t back = *value;
      UI_ConvertItemValue(context->devmode, context->second, context->model, nullptr, UI_SHOWN_TO_STORED,
                          item->featureId, 4, value, &back);
      *value = back;
    }
  }
  return 1;
}

int32_t UI_EditCheckAndApply(UI_HANDLER_CTX* context, int32_t message, const CTRL_DESC* row, const EDIT_DESC* edit,
                             int32_t fullCheck) {
  if (context == nullptr || row == nullptr || edit == nullptr) return -1;
  ITEM_REC* item = UI_CtrlCurItemRec(context->window, row);
  if (item == nullptr) return -1;
  HWND control = GetDlgItem(context->window, row->ctrlId);
  int32_t number = 0;
  WCHAR text[kTextRoom] = {};
  const int32_t taken = UI_EditTakeValue(context, message, row, edit, fullCheck, &number, text);
  if (taken != 1) return taken;
  if (edit->check != nullptr) {
    const void* proposed = IsText(edit) ? static_cast<const void*>(text) : &number;
    const int32_t answer = edit->check(context, message, row, edit, fullCheck, proposed);
    if (answer == 2) {
      UI_EditShowValue(context, row, edit);
      SetFocus(control);
      return 2;
    }
    if (answer != 1) return answer;
  }
  uint16_t* changed = nullptr;
  int32_t answer = 0;
  EDIT_SAVED_TEXT* record = IsText(edit) ? UI_EditSavedText(context->window, row->ctrlId) : nullptr;
  if (IsText(edit)) {
    // The change is measured against the last accepted text, which the
    // settings hold unless the user typed since.
    const uint64_t settingsText = item->value;
    if (record != nullptr && record->stored != nullptr) item->value = reinterpret_cast<uintptr_t>(record->stored);
    answer = UI_ApplyItemChoice(context, row, item, 6, text, &changed);
    item->value = settingsText;
    if (answer == 1 || answer == 3) {
      WCHAR plain[kTextRoom] = {};
      GetDlgItemTextW(context->window, row->ctrlId, plain, kTextRoom);
      KeepAccepted(record, text, plain);
    }
  } else {
    // The number in the width of the feature's type.
    uint8_t slot[8] = {};
    std::memcpy(slot, &number, 4);
    answer = UI_ApplyItemChoice(context, row, item, item->valueType, slot, &changed);
  }
  if (answer == 1) {
    UI_CtxSetResult(context, UI_RESULT_CHANGED, changed, row);
    return 1;
  }
  if (answer == 3) return 3;
  if (!UI_EditShowValue(context, row, edit)) return -1;
  if (answer == 2) {
    SetFocus(control);
    return 2;
  }
  return -1;
}

void UI_EditRangeInfo(const UI_HANDLER_CTX* context, uint16_t featureId, uint16_t* ctrlFlags, int32_t* decimals) {
  if (ctrlFlags != nullptr) *ctrlFlags = 4;
  if (decimals != nullptr) *decimals = 0;
  const CTRL_DESC* descs = nullptr;
  int32_t count = 0;
  if (context == nullptr || !UI_GetCtrlGroup(context->window, context->groupIndex, &descs, &count) || descs == nullptr) {
    return;
  }
  for (int32_t r = 0; r < count; ++r) {
    const CTRL_DESC* row = &descs[r];
    if (row->kind != UI_KIND_EDIT) continue;
    const ITEM_REC* item = UI_CtrlCurItemRec(context->window, row);
    if (item == nullptr || item->featureId != featureId) continue;
    const EDIT_DESC* edit = UI_EditDescOf(row, item->valueType);
    UI_EDIT_WORK work;
    PrepareWork(const_cast<UI_HANDLER_CTX*>(context), row, edit, featureId, &work);
    uint16_t flags = 0;
    if (edit->flags & UI_EDIT_UNIT) flags |= 0x2;
    if (edit->format != nullptr && edit->format->modelConversion != 0) flags |= 0x1;
    if (ctrlFlags != nullptr) *ctrlFlags = flags;
    if (decimals != nullptr) *decimals = Decimals(&work.desc);
    return;
  }
}

int32_t UI_EditCtrlHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                           const CTRL_DESC* row, const void*) {
  if (context == nullptr || row == nullptr) return 0;
  const ITEM_REC* item = UI_CtrlCurItemRec(context->window, row);
  const EDIT_DESC* edit = UI_EditDescOf(row, item != nullptr ? item->valueType : 0);
  if (message == WM_NOTIFY) {
    const int code = NotifyCode(lParam);
    if (code == static_cast<int>(PSN_SETACTIVE)) {
      UI_EditActivate(context->window, context, row, edit);
      return 0;
    }
    if (code == static_cast<int>(PSN_KILLACTIVE)) {
      int32_t result = 0;
      if (context->actionKind != UI_ACTION_CANCEL) {
        const int32_t full = (edit->checkBits & UI_EDIT_CHECK_LEAVE_PAGE) != 0;
        result = UI_EditCheckAndApply(context, message, row, edit, full) == 2 ? 1 : 0;
      }
      UI_DropCtrlSavedText(context, row);
      return result;
    }
    if (code == static_cast<int>(PSN_RESET) || code == static_cast<int>(PSN_APPLY)) UI_DropCtrlSavedText(context, row);
    return 0;
  }
  if (message == UI_MSG_AFTER_CHANGE) {
    // A text edit keeps what is typed while its own change is refreshed;
    // another control's change shows the feature's present text.
    if (IsText(edit) && context->resultCtrl == row) return 0;
    if (IsText(edit) && item != nullptr) {
      EDIT_SAVED_TEXT* record = UI_EditSavedText(context->window, row->ctrlId);
      const auto* present = reinterpret_cast<LPCWSTR>(static_cast<uintptr_t>(item->value));
      if (record != nullptr && present != nullptr) {
        LPWSTR copy = UI_CopyText(present);
        if (copy != nullptr) {
          if (record->stored != nullptr) GlobalFree(record->stored);
          record->stored = copy;
        }
      }
    }
    UI_EditShowValue(context, row, edit);
    return 0;
  }
  if (message == UI_MSG_BEFORE_RESET) return UI_EditShowValue(context, row, edit);
  // A dialog that closes gets no PSN_APPLY: its record goes with the window.
  if (message == WM_DESTROY) {
    UI_DropCtrlSavedText(context, row);
    return 0;
  }
  if (message == UI_MSG_QUERY) {
    if (context->actionKind == UI_ACTION_CANCEL) return 0;
    const int32_t full = (edit->checkBits & UI_EDIT_CHECK_QUERY) != 0;
    return UI_EditCheckAndApply(context, message, row, edit, full) == 2 ? 1 : 0;
  }
  if (message != WM_COMMAND) return 0;
  if (HIWORD(wParam) == EN_KILLFOCUS) {
    EDIT_SAVED_TEXT* record = UI_EditSavedText(context->window, row->ctrlId);
    if (record == nullptr || record->busy) return 1;
    if (UI_EditCheckAndApply(context, message, row, edit, (edit->checkBits & UI_EDIT_CHECK_FOCUS) != 0) == 2) {
      UI_NoteFocusRefusal(context->window);
    }
    return 0;
  }
  if (HIWORD(wParam) == EN_CHANGE) {
    TypingStep(context, row, edit);
    return 0;
  }
  return 1;
}

}  // extern "C"
