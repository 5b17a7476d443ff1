// Item-text suffixes, number texts and the path-rule warning.
#include "ui/framework/text_helpers.h"

#include "core/item_lists.h"
#include "core/util.h"
#include "ui/framework/handler_context.h"
#include "ui/framework/ui_util.h"
#include "ui/itemlogic/item_texts.h"
#include "ui/itemlogic/text_rules.h"
#include "win/heap.h"
#include "win/winuser.h"

namespace {

// Trims and filters wide strings in place, turns numbers into text and shows the warning for a
// broken path rule. Stripping scans for the last bracket, with -1 for none, and only ever shortens
// the caller's buffer, so it needs no size. Formatted numbers come back as new strings through an
// out pointer that is cleared first. Return values are 0 or 1, but what 1 means differs: for the
// edit limit it means that text was cut.
int32_t LastOf(LPCWSTR text, WCHAR c) {
  int32_t at = -1;
  for (int32_t n = 0; text[n] != 0; ++n) {
    if (text[n] == c) at = n;
  }
  return at;
}

int32_t Length(LPCWSTR text) {
  int32_t n = 0;
  while (text[n] != 0) ++n;
  return n;
}

}  // namespace

extern "C" {

// The bracketed mode removes just the last bracket pair and keeps what follows: "A (b) c" becomes
// "A  c". The other modes cut from the bracket to the end.
int UI_StripItemTextSuffix(LPWSTR text, int32_t mode) {
  if (text == nullptr) return 0;
  if (mode == UI_SUFFIX_BRACKETED) {
    const int32_t open = LastOf(text, u'(');
    const int32_t close = LastOf(text, u')');
    // Without a proper pair the text stays as it is, which still counts as success.
    if (open < 0 || close < open) return 1;
    int32_t to = open;
    // Moves the rest down, terminator included. The target lies before the source, so copying
    // forwards is right for the overlap.
    for (int32_t from = close + 1;; ++from, ++to) {
      text[to] = text[from];
      if (text[from] == 0) break;
    }
    return 1;
  }
  const int32_t before = Length(text);
  int32_t at = LastOf(text, u'(');
  if (at >= 0) text[at] = 0;
  // Searched in what the first cut left: "A [b] (c)" becomes "A [b] " and then "A ".
  at = LastOf(text, u'[');
  if (at >= 0) text[at] = 0;
  if (mode == UI_SUFFIX_CUT_SEP) {
    const int32_t after = Length(text);
    WCHAR separator[8] = {};
    // A separator is dropped only if a bracket was cut before it, so a text that simply ends with
    // one keeps it. The test for after > 0 protects the index below.
    if (after < before && after > 0 &&
        LoadStringW(UTIL_GetResourceModule(), UI_IDS_LIST_SEPARATOR, separator, 8) > 0 &&
        text[after - 1] == separator[0]) {
      text[after - 1] = 0;
    }
  }
  return 1;
}

int UI_FormatNumberText(LPWSTR* out, int32_t decimals, int32_t isSigned, uint16_t valueType, const void* value) {
  if (out == nullptr) return 0;
  *out = nullptr;
  if (value == nullptr) return 0;
  if (decimals > 0) {
    int32_t number = 0;
    // The type decides how many bytes are read: two for 2 and 3, one for 8, four for the rest. The
    // value must be at least that large.
    if (valueType == 2) {
      number = *static_cast<const int16_t*>(value);
    } else if (valueType == 3) {
      number = *static_cast<const uint16_t*>(value);
    } else if (valueType == 8) {
      number = *static_cast<const uint8_t*>(value);
    } else {
      number = *static_cast<const int32_t*>(value);
    }
    return UI_FormatDecimal(out, decimals, isSigned, UI_DEC_FIXED_POINT, number);
  }
  LPWSTR text = nullptr;
  if (DM_FormatValue(static_cast<SHORT>(valueType), value, &text) == nullptr) return 0;
  *out = text;
  return 1;
}

int UI_ShowPathError(const UI_HANDLER_CTX* context, int32_t stringId, int32_t nameLimit, int32_t folderLimit,
                     LPCWSTR text) {
  if (stringId == UI_NO_ID) return 0;
  HWND owner = context != nullptr ? context->window : nullptr;
  LPWSTR message = nullptr;
  if (stringId == UI_IDS_PATH_LIMITS) {
    // Group 17 passes the folder limit before the repeated name limit; the order of arguments has
    // to match the placeholders.
    if (context != nullptr && context->groupIndex == 17) {
      UI_FormatResourceString(nullptr, &message, 0, stringId, 1, nameLimit, folderLimit, nameLimit, nameLimit / 2);
    } else {
      UI_FormatResourceString(nullptr, &message, 0, stringId, 1, nameLimit, nameLimit, nameLimit / 2, folderLimit);
    }
  } else if (stringId == UI_IDS_PATH_TEXT) {
    UI_FormatResourceString(nullptr, &message, 0, stringId, text != nullptr ? text : u"");
  }
  if (message != nullptr) {
    UI_ResourceMessageBox(owner, UI_IDS_ITEM_CAPTION, nullptr, MB_OK | MB_ICONWARNING, UI_NO_ID, message);
    GlobalFree(message);
  } else {
    // Without a formatted message, the string is shown directly by its id.
    UI_ResourceMessageBox(owner, UI_IDS_ITEM_CAPTION, nullptr, MB_OK | MB_ICONWARNING, stringId, nullptr);
  }
  return 1;
}

int UI_RemoveChars(LPWSTR text, LPCWSTR chars) {
  if (text == nullptr || chars == nullptr) return 0;
  // The write position never passes the read position, so one buffer is enough: "a:b*c" without
  // ":*" becomes "abc".
  WCHAR* out = text;
  for (const WCHAR* in = text; *in != 0; ++in) {
    bool drop = false;
    for (const WCHAR* c = chars; *c != 0 && !drop; ++c) drop = *c == *in;
    if (!drop) *out++ = *in;
  }
  *out = 0;
  return 1;
}

int UI_LimitEditText(HWND edit, int32_t bytes) {
  if (edit == nullptr || bytes < 0) return 0;
  WCHAR text[1024] = {};
  GetWindowTextW(edit, text, 1024);
  int cut = 0;
  // An edit box whose text fits is not written to, which leaves its caret and selection alone.
  if (!UI_TruncateToAnsiBytes(bytes, text, &cut) || !cut) return 0;
  SetWindowTextW(edit, text);
  return 1;
}

}  // extern "C"
