// The shared services of the pages and the framework.
#include "ui/framework/ui_util.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "core/dm_merge.h"
#include "core/item_lists.h"
#include "core/ui_services.h"
#include "core/util.h"
#include "core/value_access.h"
#include "ui/framework/handler_context.h"
#include "ui/framework/window_record.h"
#include "win/file.h"
#include "win/heap.h"
#include "win/locale.h"
#include "win/module.h"
#include "win/registry.h"
#include "win/winuser.h"

namespace {

size_t Length(LPCWSTR text) {
  size_t n = 0;
  while (text[n] != 0) ++n;
  return n;
}

LPWSTR NewText(size_t chars) { return static_cast<LPWSTR>(GlobalAlloc(GPTR, (chars + 1) * sizeof(WCHAR))); }

LPWSTR CopyRange(LPCWSTR text, size_t chars) {
  LPWSTR copy = NewText(chars);
  if (copy != nullptr) std::memcpy(copy, text, chars * sizeof(WCHAR));
  return copy;
}

// A narrow text widened (ASCII only: formats and digits).
void Widen(const char* in, LPWSTR out, size_t capacity) {
  size_t n = 0;
  for (; in[n] != 0 && n + 1 < capacity; ++n) out[n] = static_cast<WCHAR>(static_cast<unsigned char>(in[n]));
  out[n] = 0;
}

int ReadNumber(const void* devmode, const void* second, uint16_t featureId, int64_t* value) {
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  uint64_t slot = 0;
  if (DM_GetValue(featureId, devmode, second, &type, &length, &slot) != 0) return 0;
  *value = DM_ReadValueInt(type, &slot);
  return 1;
}

int HexDigit(WCHAR c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

}  // namespace

extern "C" {

int UI_ResourceMessageBox(HWND owner, int32_t captionId, LPCWSTR caption, UINT type, int32_t textId, LPCWSTR text) {
  HMODULE resources = UTIL_GetResourceModule();
  WCHAR captionText[129] = {};
  WCHAR bodyText[257] = {};
  LPCWSTR useCaption = caption;
  if (captionId != UI_NO_ID) {
    if (LoadStringW(resources, static_cast<UINT>(captionId), captionText, 129) <= 0) return -1;
    useCaption = captionText;
  }
  LPCWSTR useText = text;
  if (textId != UI_NO_ID) {
    LoadStringW(resources, static_cast<UINT>(textId), bodyText, 257);
    useText = bodyText;
  }
  if (useText == nullptr) return -1;
  return MessageBoxW(owner, useText, useCaption, type);
}

int UI_FormatResourceString(void* unused, LPWSTR* out, int32_t capacity, int32_t stringId, ...) {
  (void)unused;
  if (out == nullptr) return 0;
  *out = nullptr;
  if (capacity <= 0) capacity = 256;
  LPWSTR format = NewText(static_cast<size_t>(capacity));
  LPWSTR result = NewText(static_cast<size_t>(capacity));
  int ok = 0;
  if (format != nullptr && result != nullptr &&
      LoadStringW(UTIL_GetResourceModule(), static_cast<UINT>(stringId), format, capacity) > 0) {
    va_list args;
    va_start(args, stringId);
    UTIL_FormatPositionalV(result, static_cast<DWORD>(capacity), format, args);
    va_end(args);
    ok = static_cast<int32_t>(Length(result)) < capacity - 1;
  }
  if (format != nullptr) GlobalFree(format);
  if (ok) {
    *out = result;
  } else if (result != nullptr) {
    GlobalFree(result);
  }
  return ok;
}

LPCWSTR UI_TextPairGet(const UI_TEXT_PAIR* pair, int32_t index, int32_t* status) {
  if (status != nullptr) *status = 0;
  if (pair == nullptr) return nullptr;
  if (index < 0 || index > 1) {
    if (status != nullptr) *status = 1;
    return nullptr;
  }
  return pair->text[index];
}

int UI_TextPairFree(UI_TEXT_PAIR** pair) {
  if (pair == nullptr) return 0;
  if (*pair != nullptr) {
    for (LPWSTR text : (*pair)->text) {
      if (text != nullptr) GlobalFree(text);
    }
    GlobalFree(*pair);
    *pair = nullptr;
  }
  return 1;
}

int UI_FormatDecimal(LPWSTR* out, int32_t decimals, int32_t isSigned, uint32_t flags, int32_t value) {
  if (out == nullptr || (flags & UI_DEC_FIXED_POINT) == 0 || decimals < 0 || decimals > 9) return 0;
  const char* prefix = "";
  uint32_t magnitude = static_cast<uint32_t>(value);
  if (isSigned && value < 0) {
    prefix = "-";
    magnitude = 0u - static_cast<uint32_t>(value);
  }
  uint32_t scale = 1;
  for (int32_t n = 0; n < decimals; ++n) scale *= 10;
  const uint32_t whole = magnitude / scale;
  const uint32_t fraction = magnitude % scale;
  char narrow[64];
  if ((flags & UI_DEC_DROP_ZERO_FRACTION) && fraction == 0) {
    std::snprintf(narrow, sizeof(narrow), "%s%lu", prefix, static_cast<unsigned long>(whole));
  } else {
    WCHAR separator[4] = {};
    if (LoadStringW(UTIL_GetResourceModule(), UI_IDS_DECIMAL_SEPARATOR, separator, 4) <= 0) separator[0] = u'.';
    separator[1] = 0;
    std::snprintf(narrow, sizeof(narrow), "%s%lu%c%0*lu", prefix, static_cast<unsigned long>(whole), 'S', decimals,
                  static_cast<unsigned long>(fraction));
    WCHAR wide[64];
    Widen(narrow, wide, 64);
    // The separator is the resource module's own character.
    for (WCHAR& c : wide) {
      if (c == u'S') {
        c = separator[0];
        break;
      }
    }
    *out = CopyRange(wide, Length(wide));
    return *out != nullptr;
  }
  WCHAR wide[64];
  Widen(narrow, wide, 64);
  *out = CopyRange(wide, Length(wide));
  return *out != nullptr;
}

int UI_ParseInt32A(const char* text, int32_t* value) {
  if (text == nullptr || value == nullptr) return 0;
  int sign = 1;
  const char* digits = text;
  if (*digits == '-' || *digits == '+') {
    sign = *digits == '-' ? -1 : 1;
    ++digits;
  }
  const size_t n = std::strlen(digits);
  if (n == 0 || n > 10) return 0;
  if (n == 10) {
    if (sign < 0 ? std::strcmp(text, "-2147483648") > 0 : std::strcmp(digits, "4294967295") > 0) return 0;
  }
  uint32_t result = 0;
  for (size_t i = 0; i < n; ++i) {
    if (digits[i] < '0' || digits[i] > '9') return 0;
    result = result * 10u + static_cast<uint32_t>(digits[i] - '0');
  }
  *value = static_cast<int32_t>(sign < 0 ? 0u - result : result);
  return 1;
}

int32_t UI_ClampAdjustValue(int32_t value, uint16_t featureId) {
  int32_t converted = UTIL_TenthMmToHundredthInch(value);
  if (featureId == 268 || featureId == 269 || featureId == 324 || featureId == 482) {
    if (converted < -19) converted = -19;
    if (converted > 19) converted = 19;
  }
  return converted;
}

int UI_GetValueDecimals(uint16_t featureId, uint16_t unit, int32_t* decimals) {
  if (decimals == nullptr) return 0;
  const int second = unit != 0 ? 1 : 0;
  switch (featureId) {
    case 268: case 269: case 324: case 482:
      *decimals = second;
      return 1;
    case 481:
      *decimals = 2 + second;
      return 1;
    case 460: case 461: case 470: case 478: case 1825: case 1826: case 1827: case 1828: case 1863: case 1864:
      *decimals = 1 + second;
      return 1;
    default:
      if (featureId >= 5889 && featureId <= 5928) {
        *decimals = 1 + second;
        return 1;
      }
      return 0;
  }
}

int UI_ConvertItemValue(const void* devmode, const void* second, DDD_MODEL* model, const void* modelData,
                        int32_t direction, uint16_t featureId, uint16_t valueType, const void* in, int32_t* out) {
  (void)modelData;
  if (in == nullptr || out == nullptr) return 0;
  int32_t value;
  if (valueType == 4 || valueType == 5) {
    std::memcpy(&value, in, 4);
  } else {
    int16_t narrow;
    std::memcpy(&narrow, in, 2);
    value = narrow;
  }
  *out = value;
  switch (featureId) {
    case 478: {
      // The fold position is shown from the paper's edge and kept as its
      // distance from the middle of the longer side; the same subtraction
      // works in both directions. Without a paper size the value stays.
      LONG half = 0;
      if (devmode != nullptr && DM_GetPaperHalfLongSide(devmode, second, model, nullptr, value, &half)) {
        *out = static_cast<int32_t>(half);
      }
      return 1;
    }
    case 268: case 269: case 311: case 324: case 482: case 1856:
      if (direction == 1) *out = value * 10;
      else if (direction == 2) *out = value / 10;
      else return 0;
      return 1;
    default:
      break;
  }
  if (featureId >= 392 && featureId <= 403) {
    static const int64_t kBases[3] = {1, 256, 65536};
    const int64_t base = kBases[(featureId - 392) % 3];
    if (direction == 1) {
      *out = static_cast<int32_t>(value >= -3 ? base << (value + 3) : base / 2);
      return 1;
    }
    if (direction == 2) {
      if (value < base) {
        *out = -4;
        return 1;
      }
      int32_t s = -3;
      while ((base << (s + 3)) < value && s < 28) ++s;
      *out = s;
      return 1;
    }
  }
  return 0;
}

LPWSTR UI_CopyText(LPCWSTR text) { return text != nullptr ? CopyRange(text, Length(text)) : nullptr; }

int UI_WideToAnsi(LPCWSTR text, char** out, int32_t* length) {
  if (text == nullptr || out == nullptr) return 0;
  int n = 0;
  const BOOL ok = UTIL_WideToMultiByte(text, out, &n, UTIL_ValidCodePage(CP_ACP));
  if (ok && length != nullptr) *length = n;
  return ok ? 1 : 0;
}

int UI_AnsiToWide(const char* text, LPWSTR* out, int32_t* length) {
  if (text == nullptr || out == nullptr) return 0;
  int n = 0;
  const BOOL ok = UTIL_MultiByteToWide(text, out, &n, UTIL_ValidCodePage(CP_ACP));
  if (ok && length != nullptr) *length = n;
  return ok ? 1 : 0;
}

int UI_WideToAnsiStrict(LPCWSTR text, char** out, int32_t* length) {
  if (text == nullptr || out == nullptr) return 0;
  *out = nullptr;
  const UINT codePage = UTIL_ValidCodePage(CP_ACP);
  BOOL usedDefault = FALSE;
  const int bytes = WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, text, -1, nullptr, 0, nullptr, &usedDefault);
  if (bytes <= 0 || usedDefault) return 0;
  auto* buffer = static_cast<char*>(GlobalAlloc(GPTR, static_cast<SIZE_T>(bytes)));
  if (buffer == nullptr) return 0;
  if (WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, text, -1, buffer, bytes, nullptr, &usedDefault) <= 0 ||
      usedDefault) {
    GlobalFree(buffer);
    return 0;
  }
  *out = buffer;
  if (length != nullptr) *length = bytes - 1;
  return 1;
}

int UI_CutAtLastCr(LPCWSTR text, LPWSTR* out) {
  if (text == nullptr || out == nullptr) return 0;
  *out = nullptr;
  const WCHAR* last = nullptr;
  for (const WCHAR* p = text; *p != 0; ++p) {
    if (*p == u'\r') last = p;
  }
  if (last == nullptr) return 1;
  *out = CopyRange(text, static_cast<size_t>(last - text));
  return *out != nullptr;
}

int UI_SplitDelimitedText(LPWSTR* out, int32_t* length, LPCWSTR text, WCHAR open, WCHAR close) {
  if (out == nullptr || length == nullptr || text == nullptr) return 0;
  *out = nullptr;
  const size_t n = Length(text);
  if (n < 2) return 0;
  const WCHAR* first = nullptr;
  for (const WCHAR* p = text; *p != 0; ++p) {
    if (*p == open) {
      first = p;
      break;
    }
  }
  if (first == nullptr) return 0;
  if (first[1] == close && first + 2 == text + n) {
    *out = NewText(0);
    *length = 0;
    return *out != nullptr;
  }
  const WCHAR* last = nullptr;
  for (const WCHAR* p = first + 1; *p != 0; ++p) {
    if (*p == close) last = p;
  }
  if (last == nullptr) return 0;
  *length = static_cast<int32_t>(last - first - 1);
  *out = CopyRange(first + 1, static_cast<size_t>(*length));
  return *out != nullptr;
}

int UI_AppendText(LPWSTR text, LPCWSTR addition, int32_t capacity) {
  if (text == nullptr || addition == nullptr || capacity <= 0) return 0;
  size_t at = Length(text);
  for (const WCHAR* p = addition; *p != 0 && at + 1 < static_cast<size_t>(capacity); ++p) text[at++] = *p;
  text[at] = 0;
  return 1;
}

int32_t UI_ParseHexByteList(LPCWSTR text, uint8_t* bytes) {
  if (text == nullptr) return 0;
  int32_t count = 0;
  const WCHAR* p = text;
  while (*p != 0) {
    // A number may stand after blanks, as the conversion reads it.
    while (*p == u' ' || *p == u'\t') ++p;
    uint32_t number = 0;
    while (HexDigit(*p) >= 0) number = (number << 4) | static_cast<uint32_t>(HexDigit(*p++));
    if (bytes != nullptr) bytes[count] = static_cast<uint8_t>(number & 0xFF);
    ++count;
    if (*p == 0) break;
    while (*p == u' ' || *p == u'\t') ++p;
    if (*p == 0 || (p[0] == u',' && p[1] == 0)) break;
    ++p;  // one separator
  }
  return count;
}

uint8_t* UI_LoadByteTable(const int32_t* stringIds) {
  if (stringIds == nullptr) return nullptr;
  WCHAR joined[264] = {};
  WCHAR piece[257];
  for (const int32_t* id = stringIds; *id != 0; ++id) {
    piece[0] = 0;
    LoadStringW(UTIL_GetResourceModule(), static_cast<UINT>(*id), piece, 257);
    UI_AppendText(joined, piece, 264);
    UI_AppendText(joined, u",", 264);
  }
  UI_AppendText(joined, u"0,0,0,0", 264);
  const int32_t count = UI_ParseHexByteList(joined, nullptr);
  if (count <= 0) return nullptr;
  auto* table = static_cast<uint8_t*>(GlobalAlloc(GPTR, static_cast<SIZE_T>(count)));
  if (table != nullptr) UI_ParseHexByteList(joined, table);
  return table;
}

uint64_t UI_SheetFlagSet(const UI_SHEET_STATE* state) {
  if (state == nullptr) return 0;
  const uint64_t device = state->deviceFlags.word[0] | static_cast<uint64_t>(state->deviceFlags.word[1]) << 32;
  return state->sheetFlags | device;
}

int UI_TestSheetFlag(const UI_SHEET_STATE* state, uint32_t code) {
  if (state == nullptr) return 0;
  const uint64_t flags = UI_SheetFlagSet(state);
  if ((code & 0xFFFFFF00u) == 0xFFFF0000u) {
    const uint32_t bit = code & 0xFFu;
    return bit < 64 && (flags >> bit) & 1u ? 1 : 0;
  }
  return (static_cast<uint32_t>(flags) & code) != 0 ? 1 : 0;
}

int UI_GetSheetOptions(const UI_SHEET_STATE* state, int32_t* values) {
  if (state == nullptr || values == nullptr) return 0;
  values[0] = UI_TestSheetFlag(state, 0xFFFF0000u + 34) ? (state->displayOption != 0 ? 1 : 0) : 0;
  values[1] = UI_TestSheetFlag(state, 0xFFFF0000u + 35);
  return 1;
}

int UI_GetSheetTristate(const UI_SHEET_STATE* state, int32_t* out) {
  if (out == nullptr) return 0;
  *out = UI_TestSheetFlag(state, 0x8000000u) ? 1 + UI_TestSheetFlag(state, 0xFFFF0000u + 38) : 0;
  return 1;
}

uint32_t UI_GetTmbInfoStatus(int32_t flag, const void* devmode, const void* second, const UI_SHEET_STATE* state) {
  if (flag == 0 || devmode == nullptr || second == nullptr || state == nullptr) return 0;
  if (UI_TestSheetFlag(state, 0xFFFF0000u + 47)) return 3;
  int64_t f4144 = 0;
  if (!ReadNumber(devmode, second, 4144, &f4144)) return 0;
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  uint64_t slot = 0;
  if (DM_GetValue(4368, devmode, second, &type, &length, &slot) != 0) return 0;
  const auto* text = reinterpret_cast<LPCWSTR>(slot);
  if (text != nullptr && text[0] != 0 && f4144 != 0) return 2;
  int64_t f4359 = 0, f4122 = 0, f4121 = 0;
  if (!ReadNumber(devmode, second, 4359, &f4359)) return 0;
  switch (f4359) {
    case 3: case 5: case 7:
      if (!ReadNumber(devmode, second, 4122, &f4122)) return 0;
      return f4122 != 0 ? 2 : 4;
    case 4: case 6:
      if (!ReadNumber(devmode, second, 4122, &f4122) || !ReadNumber(devmode, second, 4121, &f4121)) return 0;
      return (f4122 == 0 && f4121 == 0 && f4144 == 0) ? 4 : 2;
    default:
      return 1;
  }
}

int32_t UI_GetModelVariant(DDD_MODEL* model) {
  if (model == nullptr) return -1;
  const WORD capability = DDD_QueryColorCapability(model);
  if (capability == 0xFFFF) return -1;
  return capability == 1 ? 2 : 1;
}

int32_t UI_GetDisplayVariant(const void* devmode, DDD_MODEL* model) {
  const int32_t variant = UI_GetModelVariant(model);
  if (variant == -1) return -1;
  int64_t colour = 0;
  if (!ReadNumber(devmode, nullptr, 270, &colour)) return -1;
  if (variant == 2) return 1;
  return colour == 1 ? 1 : 2;
}

int UI_CtxGetFeature(const UI_HANDLER_CTX* context, uint16_t featureId, int64_t* value) {
  if (context == nullptr || value == nullptr) return 0;
  return ReadNumber(context->devmode, context->second, featureId, value);
}

int32_t UI_LookupCtrlPair(const int32_t* table, HWND control) {
  if (table == nullptr || control == nullptr) return 0;
  HWND dialog = GetParent(control);
  for (const int32_t* pair = table; pair[0] != 0; pair += 2) {
    if (GetDlgItem(dialog, pair[0]) == control) return pair[1];
  }
  return 0;
}

int UI_SetRectField(int32_t* record, int32_t index, int32_t a, int32_t b, int32_t c, int32_t d) {
  if (record == nullptr || index < 0 || index > 4) return 0;
  const int32_t values[4] = {a, b, c, d};
  if (index == 4) {
    std::memcpy(record, values, sizeof(values));
  } else {
    record[index] = values[index];
  }
  return 1;
}

int UI_GetRectField(const int32_t* record, int32_t index, int32_t* a, int32_t* b, int32_t* c, int32_t* d) {
  if (record == nullptr || index < 0 || index > 4) return 0;
  int32_t* outs[4] = {a, b, c, d};
  for (int32_t n = 0; n < 4; ++n) {
    if ((index == 4 || index == n) && outs[n] != nullptr) *outs[n] = record[n];
  }
  return 1;
}

int UI_CloneValueRecord(const UI_VALUE_RECORD* record, int32_t value, UI_VALUE_RECORD** out) {
  if (record == nullptr || out == nullptr || record->kind != 2) return 0;
  auto* copy = static_cast<UI_VALUE_RECORD*>(GlobalAlloc(GPTR, sizeof(UI_VALUE_RECORD)));
  if (copy == nullptr) return 0;
  *copy = *record;
  copy->value = value;
  *out = copy;
  return 1;
}

int UI_IsFolderAccessible(LPCWSTR path) {
  if (path == nullptr) return 0;
  const DWORD attributes = GetFileAttributesW(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) ? 1 : 0;
}

void UI_CreateDirectoryPath(LPCWSTR path) {
  if (path == nullptr) return;
  const size_t n = Length(path);
  if (n == 0 || n > 260) return;
  WCHAR prefix[261] = {};
  bool first = true;
  for (size_t i = 0; i < n; ++i) {
    if (path[i] == u'\\') {
      if (!first) CreateDirectoryW(prefix, nullptr);
      first = false;
    }
    prefix[i] = path[i];
  }
  CreateDirectoryW(path, nullptr);
}

int UI_CanWriteHklm(void) {
  HKEY key = nullptr;
  if (RegOpenKeyW(HKEY_LOCAL_MACHINE, nullptr, &key) != ERROR_SUCCESS) return 0;
  const DWORD one = 1;
  const bool written = RegSetValueExW(key, u"WriteCheck", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one),
                                      sizeof(one)) == ERROR_SUCCESS;
  if (written) RegDeleteValueW(key, u"WriteCheck");
  RegCloseKey(key);
  return written ? 1 : 0;
}

}  // extern "C"
