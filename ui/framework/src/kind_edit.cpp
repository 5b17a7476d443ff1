// Edit boxes: show the stored value, read the typed one by the field's
// rules, and hand it to the change check when the user leaves the field
// or the page. Whatever is refused, the box shows the stored value again.
#include <cstring>

#include "core/value_access.h"
#include "ui/framework/ctrl_records.h"
#include "ui/framework/edit_box.h"
#include "ui/framework/handler_context.h"
#include "ui/framework/kinds.h"
#include "ui/framework/passes.h"
#include "ui/framework/ui_util.h"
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

int NotifyCode(LPARAM lParam) {
  return lParam != 0 ? static_cast<int>(reinterpret_cast<const NMHDR*>(lParam)->code) : 0;
}

int32_t Decimals(const EDIT_DESC* edit) {
  return (edit->flags & UI_EDIT_FIXED_POINT) != 0 && edit->format != nullptr ? edit->format->decimals : 0;
}

int32_t StoredNumber(const ITEM_REC* item) { return static_cast<int32_t>(UI_SlotNumber(item->valueType, &item->value)); }

// The text a number value is shown with.
bool NumberText(const EDIT_DESC* edit, const ITEM_REC* item, LPWSTR out, int32_t chars) {
  const int32_t value = StoredNumber(item);
  const int32_t decimals = Decimals(edit);
  const bool isSigned = item->valueType == 2 || item->valueType == 4 || item->valueType == 10;
  if (decimals > 0) {
    LPWSTR text = nullptr;
    const uint32_t flags = UI_DEC_FIXED_POINT | ((edit->flags & UI_EDIT_DROP_ZERO_FRACTION) ? UI_DEC_DROP_ZERO_FRACTION : 0);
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
  if (edit->maxLength > 0) return edit->maxLength;
  const ITEM_REC* item = UI_CtrlCurItemRec(context->window, row);
  uint32_t size = 0;
  if (item == nullptr) return kTextRoom - 1;
  DM_LookupFeature(item->featureId, nullptr, nullptr, nullptr, &size, nullptr, nullptr, nullptr, nullptr, nullptr);
  const int32_t chars = size >= 2 ? static_cast<int32_t>(size / 2) - 1 : kTextRoom - 1;
  return chars < kTextRoom ? chars : kTextRoom - 1;
}

void LimitText(UI_HANDLER_CTX* context, const CTRL_DESC* row, const EDIT_DESC* edit) {
  const int32_t limit = (edit->flags & UI_EDIT_TEXT) != 0 ? FieldLimit(context, row, edit) : edit->maxLength;
  if (limit > 0) SendDlgItemMessageW(context->window, row->ctrlId, EM_LIMITTEXT, static_cast<WPARAM>(limit), 0);
}

// The field's character rules as byte tables; each owned by the caller.
struct RuleTables {
  uint8_t* table[4] = {};
  ~RuleTables() {
    for (uint8_t* t : table) {
      if (t != nullptr) GlobalFree(t);
    }
  }
  bool Load(const EDIT_TEXT_RULES* rules) {
    if (rules == nullptr) return true;
    const int32_t* lists[4] = {rules->singleRanges, rules->doubleRanges, rules->singleExcluded, rules->doubleExcluded};
    for (int n = 0; n < 4; ++n) {
      if (lists[n] == nullptr) continue;
      table[n] = UI_LoadByteTable(lists[n]);
      if (table[n] == nullptr) return false;
    }
    return true;
  }
};

}  // namespace

extern "C" {

const EDIT_DESC* UI_EditDescOf(const CTRL_DESC* row, uint16_t valueType) {
  if (row == nullptr) return nullptr;
  const auto* data = static_cast<const UI_EDIT_KIND_DATA*>(row->kindData);
  if (data != nullptr && data->edit != nullptr) return data->edit;
  return valueType == 6 ? &kPlainText : &kPlainNumber;
}

int UI_EditShowValue(UI_HANDLER_CTX* context, const CTRL_DESC* row, const EDIT_DESC* edit) {
  if (context == nullptr || row == nullptr || edit == nullptr) return 0;
  const ITEM_REC* item = UI_CtrlCurItemRec(context->window, row);
  if (item == nullptr) return 0;
  if (item->valueType == 6) {
    const auto* text = reinterpret_cast<LPCWSTR>(static_cast<uintptr_t>(item->value));
    SetDlgItemTextW(context->window, row->ctrlId, text != nullptr ? text : u"");
    return 1;
  }
  if (item->valueType == 9) return 0;
  WCHAR text[64];
  if (!NumberText(edit, item, text, 64)) return 0;
  SetDlgItemTextW(context->window, row->ctrlId, text);
  return 1;
}

int UI_EditReadValue(UI_HANDLER_CTX* context, const CTRL_DESC* row, int32_t* value, LPWSTR text,
                     const EDIT_DESC* edit, int32_t fullCheck) {
  if (context == nullptr || row == nullptr || edit == nullptr) return -1;
  WCHAR typed[kTextRoom] = {};
  GetDlgItemTextW(context->window, row->ctrlId, typed, kTextRoom);
  if ((edit->flags & UI_EDIT_TEXT) != 0) {
    if (text == nullptr) return -1;
    // The limit is the stored field's, in ANSI bytes; a text longer than
    // that, or with a character the printer cannot be sent, is refused
    // rather than cut behind the user's back.
    const int32_t bytes = UI_AnsiByteLength(typed);
    if (typed[0] != 0 && bytes == 0) return -2;
    if (bytes > FieldLimit(context, row, edit)) return -2;
    if (fullCheck) {
      RuleTables tables;
      if (!tables.Load(edit->rules)) return -1;
      uint32_t flags = 0;
      if (edit->flags & UI_EDIT_DROP_ZERO_FRACTION) flags |= UI_TXT_NO_BLANKS_ONLY;
      if (edit->flags & UI_EDIT_CUT_SURPLUS) flags |= UI_TXT_EMPTY_OK;
      if (typed[0] == 0 && (flags & UI_TXT_EMPTY_OK) == 0) return -2;
      if (typed[0] != 0 && !UI_ValidateTextInput(typed, tables.table[0], tables.table[1], tables.table[2],
                                                 tables.table[3], flags, 0)) {
        return -2;
      }
    }
    lstrcpynW(text, typed, kTextRoom);
    return 0;
  }
  if (value == nullptr) return -1;
  char* ansi = nullptr;
  int32_t length = 0;
  if (!UI_WideToAnsiStrict(typed, &ansi, &length) || ansi == nullptr) return -2;
  int ok = 0;
  if ((edit->flags & UI_EDIT_UNSIGNED) != 0 && (ansi[0] == '-' || ansi[0] == '+')) {
    ok = 0;
  } else if (Decimals(edit) > 0) {
    uint32_t flags = 0;
    if (edit->flags & UI_EDIT_CUT_SURPLUS) flags |= UI_FIX_CUT_SURPLUS;
    if (edit->flags & UI_EDIT_HALVES) flags |= UI_FIX_HALVES;
    ok = UI_ParseFixedPoint(ansi, value, Decimals(edit), flags);
  } else {
    ok = UI_ParseInt32A(ansi, value);
  }
  GlobalFree(ansi);
  return ok ? 0 : -2;
}

int32_t UI_EditCheckAndApply(UI_HANDLER_CTX* context, int32_t message, const CTRL_DESC* row, const EDIT_DESC* edit,
                             int32_t fullCheck) {
  if (context == nullptr || row == nullptr || edit == nullptr) return -1;
  HWND control = GetDlgItem(context->window, row->ctrlId);
  if (control == nullptr || !IsWindowEnabled(control)) return 3;
  const ITEM_REC* item = UI_CtrlCurItemRec(context->window, row);
  if (item == nullptr) return -1;
  int32_t number = 0;
  WCHAR text[kTextRoom] = {};
  const int read = UI_EditReadValue(context, row, &number, text, edit, fullCheck);
  if (read == -1) return -1;
  if (read == -2) {
    // A warning names what the field takes, where the field has one.
    if (edit->rules != nullptr && edit->rules->warningId != UI_NO_ID) {
      UI_ResourceMessageBox(context->window, 265, nullptr, MB_OK | MB_ICONWARNING, edit->rules->warningId, nullptr);
    }
    UI_EditShowValue(context, row, edit);
    return 2;
  }
  if (edit->check != nullptr) {
    const void* proposed = (edit->flags & UI_EDIT_TEXT) != 0 ? static_cast<const void*>(text) : &number;
    const int32_t answer = edit->check(context, message, row, edit, fullCheck, proposed);
    if (answer == 2) {
      UI_EditShowValue(context, row, edit);
      SetFocus(control);
      return 2;
    }
    if (answer != 1) return 3;
  }
  uint16_t* changed = nullptr;
  int32_t answer = 0;
  if ((edit->flags & UI_EDIT_TEXT) != 0) {
    answer = UI_ApplyItemChoice(context, row, item, 6, text, &changed);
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
  UI_EditShowValue(context, row, edit);
  return answer == 2 ? 2 : -1;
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
    uint16_t flags = 0;
    if (edit->flags & UI_EDIT_UNIT) flags |= 0x2;
    if (edit->format != nullptr && edit->format->modelConversion != 0) flags |= 0x1;
    if (ctrlFlags != nullptr) *ctrlFlags = flags;
    if (decimals != nullptr) *decimals = Decimals(edit);
    return;
  }
}

int32_t UI_EditCtrlHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                           const CTRL_DESC* row, const void*) {
  if (context == nullptr || row == nullptr) return 0;
  const ITEM_REC* item = UI_CtrlCurItemRec(context->window, row);
  const EDIT_DESC* edit = UI_EditDescOf(row, item != nullptr ? item->valueType : 0);
  int16_t state = 0;
  if (message == WM_NOTIFY) {
    const int code = NotifyCode(lParam);
    if (code == static_cast<int>(PSN_SETACTIVE)) {
      LimitText(context, row, edit);
      UI_EditShowValue(context, row, edit);
      UI_UpdateCtrlState(context->window, row, &state);
      return 0;
    }
    if (code == static_cast<int>(PSN_KILLACTIVE)) {
      if (context->actionKind == UI_ACTION_CANCEL) return 0;
      const int32_t full = (edit->checkBits & UI_EDIT_CHECK_LEAVE_PAGE) != 0;
      return UI_EditCheckAndApply(context, message, row, edit, full) == 2 ? 1 : 0;
    }
    return 0;
  }
  if (message == UI_MSG_AFTER_CHANGE || message == UI_MSG_BEFORE_RESET) {
    // A text edit keeps what is typed while its own change is refreshed.
    if (!(message == UI_MSG_AFTER_CHANGE && (edit->flags & UI_EDIT_TEXT) != 0 && context->resultCtrl == row)) {
      UI_EditShowValue(context, row, edit);
    }
    UI_UpdateCtrlState(context->window, row, &state);
    return 0;
  }
  if (message == UI_MSG_QUERY) {
    if (context->actionKind == UI_ACTION_CANCEL) return 0;
    const int32_t full = (edit->checkBits & UI_EDIT_CHECK_QUERY) != 0;
    return UI_EditCheckAndApply(context, message, row, edit, full) == 2 ? 1 : 0;
  }
  if (message != WM_COMMAND) return 0;
  if (HIWORD(wParam) == EN_KILLFOCUS) {
    UI_EditCheckAndApply(context, message, row, edit, (edit->checkBits & UI_EDIT_CHECK_FOCUS) != 0);
    return 0;
  }
  return HIWORD(wParam) == EN_CHANGE ? 0 : 1;
}

}  // extern "C"
