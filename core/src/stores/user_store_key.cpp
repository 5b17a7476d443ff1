// The per-printer identifier and the printer's per-user registry key: its
// path, reading, writing and deleting values under it, and the clean-up of
// keys left behind by deleted printers.
//
// The identifier is kept in binary form only. Another component keeps a text
// form in the same value for its own printers; a value that is not our
// 16-byte form is never replaced, so that neither side destroys the other's
// identifier. The clean-up deletes a key only when it can show that no
// printer can own it: its name is our text form, no local printer carries
// that identifier in either form, and the key says it was made for a local
// printer.
#include <md5.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/printer_data.h"
#include "core/trace.h"
#include "core/user_store.h"
#include "store_internal.h"
#include "win/error.h"
#include "win/time.h"

using namespace store;

namespace {

constexpr DWORD kEnumNameChars = 66;   // sub key names of the clean-up
constexpr DWORD kCopyNameChars = 260;  // value and key names of the copy (259 and the terminator)
constexpr DWORD kLocalAttribute = 0x40;  // PRINTER_ATTRIBUTE_LOCAL
// Seconds between 1601-01-01 and 1970-01-01.
constexpr ULONGLONG kEpochDifference = 11644473600ULL;

// The identifier to work with: the stored one, or a new one (stored when
// the printer has no "PRNID" yet). False when none can be had.
bool EnsureId(HANDLE printer, BYTE* id) {
  if (STORE_GetPrnId(printer, id)) return true;
  if (!STORE_MakePrnId(printer, id)) return false;
  DWORD size = 0;
  const DWORD rc = GetData(printer, STORE_PRNID_VALUE, nullptr, nullptr, 0, &size);
  if (rc == ERROR_MORE_DATA || rc == ERROR_SUCCESS) {
    // Not ours, and not ours to replace: this call works with the fresh one.
    UTIL_TracePrintf(u"STORE: \"PRNID\" of %u bytes is no identifier of this driver; left in place\n",
                     static_cast<unsigned>(size));
    return true;
  }
  return STORE_SetPrnIdIfAbsent(printer, id) == 1;
}

bool IsHexDigitUpper(WCHAR c) { return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F'); }

// True when `name` is 32 upper-case hexadecimal digits: the only names the
// driver gives its per-printer keys.
bool IsIdText(LPCWSTR name) {
  for (int i = 0; i < 32; ++i) {
    if (!IsHexDigitUpper(name[i])) return false;
  }
  return name[32] == 0;
}

// Builds the path; false when the digits (or the wanted sub key) had to be
// dropped, so that no operation works on a key that is not the printer's.
bool BuildPath(LPCWSTR base, const BYTE* id, LPCWSTR subKey, WCHAR (&path)[STORE_KEY_PATH_CHARS]) {
  STORE_BuildUserKeyPath(base, id, subKey, path, STORE_KEY_PATH_CHARS);
  const size_t baseLength = TextLength(base);
  const size_t separator = baseLength && base[baseLength - 1] != u'\\' ? 1 : 0;
  const size_t want = baseLength + separator + 32 + (subKey ? 1 + TextLength(subKey) : 0);
  return TextLength(path) == want;
}

// The per-user path of the printer (with the sub key); `make` ensures the
// identifier, else it is only read. 1 ok, 0 no identifier or no room, -1 no
// base path text.
int UserPath(HANDLE printer, DDD_MODEL* model, LPCWSTR subKey, bool make, WCHAR (&path)[STORE_KEY_PATH_CHARS]) {
  path[0] = 0;
  if (!model) return -1;
  WCHAR* base = UserBasePath(model);
  if (!base) return -1;
  BYTE id[STORE_PRNID_BYTES] = {};
  const bool haveId = make ? EnsureId(printer, id) : STORE_GetPrnId(printer, id) == 1;
  const bool ok = haveId && BuildPath(base, id, subKey, path);
  Free(base);
  return ok ? 1 : 0;
}

// The unnamed value of a key as 4 bytes; false when it cannot be read so.
bool ReadAttributes(HKEY key, DWORD* attributes) {
  DWORD value = 0;
  DWORD size = sizeof(value);
  DWORD type = 0;
  if (RegQueryValueExW(key, nullptr, nullptr, &type, reinterpret_cast<LPBYTE>(&value), &size) != ERROR_SUCCESS ||
      size != sizeof(value)) {
    return false;
  }
  *attributes = value;
  return true;
}

// The texts under which local printers may own a per-user key. False when
// the list cannot be made complete (a printer that cannot be asked), in
// which case nothing may be deleted.
bool OwnedNames(std::vector<std::u16string>* names) {
  DWORD needed = 0;
  DWORD count = 0;
  SetLastError(ERROR_SUCCESS);
  if (!EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 4, nullptr, 0, &needed, &count)) {
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) return false;
  }
  if (needed == 0) return true;  // no local printers
  Block list(needed);
  if (!list.p || !EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 4, list.p, needed, &needed, &count)) return false;
  const auto* printers = reinterpret_cast<const PRINTER_INFO_4W*>(list.p);
  for (DWORD i = 0; i < count; ++i) {
    HANDLE handle = nullptr;
    if (!printers[i].pPrinterName || !OpenPrinterW(printers[i].pPrinterName, &handle, nullptr)) return false;
    BYTE id[STORE_PRNID_BYTES];
    WCHAR text[STORE_PRNID_TEXT_CHARS];
    if (STORE_GetPrnId(handle, id) && STORE_FormatPrnId(id, text, STORE_PRNID_TEXT_CHARS)) {
      names->push_back(text);
    } else {
      // A "PRNID" of another form: when it is a text it may name a key.
      DWORD type = 0;
      DWORD size = 0;
      const DWORD rc = GetData(handle, STORE_PRNID_VALUE, &type, nullptr, 0, &size);
      if (rc == ERROR_MORE_DATA && (type == REG_SZ || type == REG_EXPAND_SZ) && size < 4096) {
        std::vector<WCHAR> value(size / sizeof(WCHAR) + 1, 0);
        if (GetData(handle, STORE_PRNID_VALUE, nullptr, value.data(), size, &size) != ERROR_SUCCESS) {
          ClosePrinter(handle);
          return false;
        }
        std::u16string t(value.data());
        for (auto& c : t) {
          if (c >= u'a' && c <= u'f') c = static_cast<WCHAR>(c - u'a' + u'A');
        }
        names->push_back(t);
      } else if (rc != ERROR_FILE_NOT_FOUND && rc != ERROR_MORE_DATA && rc != ERROR_SUCCESS) {
        ClosePrinter(handle);
        return false;
      }
    }
    ClosePrinter(handle);
  }
  return true;
}

}  // namespace

namespace store {

WCHAR* UserBasePath(DDD_MODEL* model) {
  if (!model || !model->mainReader) return nullptr;
  LPWSTR text = nullptr;
  if (DDD_GetPathText(model->mainReader, DDD_PATH_USER_KEY, &text) != DDD_OK) return nullptr;
  return text;
}

WCHAR* MachinePath(DDD_MODEL* model) {
  if (!model || !model->mainReader) return nullptr;
  LPWSTR text = nullptr;
  if (DDD_GetPathText(model->mainReader, DDD_PATH_MODEL_KEY, &text) != DDD_OK) return nullptr;
  return text;
}

}  // namespace store

extern "C" {

// ---- identifier ----

int STORE_MakePrnId(HANDLE printer, BYTE* id) {
  if (!id) return 0;
  WCHAR* name = PrinterName(printer);
  if (!name) return 0;
  FILETIME ft{};
  GetSystemTimeAsFileTime(&ft);
  const ULONGLONG ticks = (static_cast<ULONGLONG>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
  const ULONGLONG seconds = ticks / 10000000ULL - kEpochDifference;
  uint8_t time[8];
  for (int i = 0; i < 8; ++i) time[i] = static_cast<uint8_t>(seconds >> (8 * i));
  // The name's UTF-16 bytes, little-endian whatever the host order.
  const size_t chars = TextLength(name);
  std::vector<uint8_t> bytes(chars * 2);
  for (size_t i = 0; i < chars; ++i) {
    bytes[2 * i] = static_cast<uint8_t>(name[i]);
    bytes[2 * i + 1] = static_cast<uint8_t>(name[i] >> 8);
  }
  Free(name);
  MD5_CTX md5;
  MD5Init(&md5);
  MD5Update(&md5, time, sizeof(time));
  if (!bytes.empty()) MD5Update(&md5, bytes.data(), bytes.size());
  MD5Final(id, &md5);
  return 1;
}

int STORE_GetPrnId(HANDLE printer, BYTE* id) {
  if (!printer || !id) return 0;
  BYTE value[STORE_PRNID_BYTES] = {};
  DWORD type = 0;
  DWORD size = 0;
  if (GetData(printer, STORE_PRNID_VALUE, &type, value, sizeof(value), &size) != ERROR_SUCCESS ||
      type != REG_BINARY || size != STORE_PRNID_BYTES) {
    return 0;
  }
  memcpy(id, value, STORE_PRNID_BYTES);
  return 1;
}

int STORE_SetPrnIdIfAbsent(HANDLE printer, const BYTE* id) {
  if (!printer || !id) return 0;
  DWORD size = 0;
  const DWORD rc = GetData(printer, STORE_PRNID_VALUE, nullptr, nullptr, 0, &size);
  // A value of any form stays: an empty one answers with success.
  if (rc == ERROR_MORE_DATA || rc == ERROR_SUCCESS) return 1;
  return SetData(printer, STORE_PRNID_VALUE, REG_BINARY, id, STORE_PRNID_BYTES) == ERROR_SUCCESS ? 1 : 0;
}

int STORE_FormatPrnId(const BYTE* id, LPWSTR output, DWORD capacity) {
  if (!output || capacity == 0 || !id) return 0;
  static const char kDigits[] = "0123456789ABCDEF";
  WCHAR text[STORE_PRNID_TEXT_CHARS];
  for (int i = 0; i < STORE_PRNID_BYTES; ++i) {
    text[2 * i] = static_cast<WCHAR>(kDigits[id[i] >> 4]);
    text[2 * i + 1] = static_cast<WCHAR>(kDigits[id[i] & 15]);
  }
  text[32] = 0;
  const DWORD n = capacity < STORE_PRNID_TEXT_CHARS ? capacity - 1 : 32;
  memcpy(output, text, n * sizeof(WCHAR));
  output[n] = 0;
  return 1;
}

void STORE_BuildUserKeyPath(LPCWSTR basePath, const BYTE* id, LPCWSTR subKey, LPWSTR output, DWORD capacity) {
  if (!output || capacity == 0) return;
  output[0] = 0;
  const size_t room = capacity < STORE_KEY_PATH_CHARS ? capacity : STORE_KEY_PATH_CHARS;
  const size_t baseLength = TextLength(basePath);
  if (baseLength + 1 > room) return;  // not even the base fits: no path
  memcpy(output, basePath, baseLength * sizeof(WCHAR));
  size_t at = baseLength;
  output[at] = 0;
  // The description's key paths never end with "\": the printer's key is a
  // sub key of the base key, so the separator goes in between.
  const size_t separator = baseLength && basePath[baseLength - 1] != u'\\' ? 1 : 0;
  if (!id || baseLength + separator + STORE_PRNID_TEXT_CHARS >= room) return;
  if (separator) output[at++] = u'\\';
  STORE_FormatPrnId(id, output + at, STORE_PRNID_TEXT_CHARS);
  at += 32;
  if (!subKey) return;
  const size_t subLength = TextLength(subKey);
  if (at + 1 + subLength + 1 > room) return;
  output[at++] = u'\\';
  memcpy(output + at, subKey, subLength * sizeof(WCHAR));
  output[at + subLength] = 0;
}

// ---- per-user key ----

int STORE_OpenUserKey(HANDLE printer, DDD_MODEL* model, LPCWSTR subKey, HKEY* key) {
  if (key) *key = nullptr;
  if (!printer || !key) return 0;
  WCHAR path[STORE_KEY_PATH_CHARS];
  if (UserPath(printer, model, subKey, true, path) != 1) return 0;
  HKEY opened = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_ALL_ACCESS, &opened) != ERROR_SUCCESS &&
      RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                      &opened, nullptr) != ERROR_SUCCESS) {
    return 0;
  }
  *key = opened;
  return 1;
}

int STORE_DeleteUserSubKey(HANDLE printer, DDD_MODEL* model, LPCWSTR subKey) {
  if (!printer || !subKey || !*subKey) return 0;
  WCHAR path[STORE_KEY_PATH_CHARS];
  if (UserPath(printer, model, nullptr, true, path) != 1) return 0;
  Key key;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) return 0;
  return RegDeleteKeyW(key.h, subKey) == ERROR_SUCCESS ? 1 : 0;
}

int STORE_GetUserStampsPath(HANDLE printer, DDD_MODEL* model, LPWSTR output, DWORD capacity, int kind) {
  if (!output || capacity == 0) return 0;
  output[0] = 0;
  LPCWSTR sub = kind == 0 ? STORE_SUBKEY_STAMPS : kind == 1 ? STORE_SUBKEY_STAMPS_OTHERS : nullptr;
  if (!sub || !printer) return 0;
  WCHAR path[STORE_KEY_PATH_CHARS];
  if (UserPath(printer, model, sub, true, path) != 1) return 0;
  const size_t n = TextLength(path);
  if (n + 1 > capacity) return 0;
  memcpy(output, path, (n + 1) * sizeof(WCHAR));
  return 1;
}

int STORE_GetUserMarginPath(HANDLE printer, DDD_MODEL* model, LPWSTR output, DWORD capacity) {
  if (!output || capacity == 0) return 0;
  output[0] = 0;
  if (!printer) return 0;
  WCHAR path[STORE_KEY_PATH_CHARS];
  if (UserPath(printer, model, STORE_SUBKEY_PAPER_MARGIN, true, path) != 1) return 0;
  const size_t n = TextLength(path);
  if (n + 1 > capacity) return 0;
  memcpy(output, path, (n + 1) * sizeof(WCHAR));
  return 1;
}

int STORE_ReadUserValueAlloc(HANDLE printer, DDD_MODEL* model, void** data, DWORD* size, DWORD /*type*/,
                             LPCWSTR subKey, LPCWSTR valueName) {
  if (data) *data = nullptr;
  if (size) *size = 0;
  if (!printer || !model || !data || !size) return -1;
  WCHAR path[STORE_KEY_PATH_CHARS];
  const int p = UserPath(printer, model, subKey, false, path);
  if (p != 1) return p == 0 ? 1 : -1;
  Key key;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return 1;
  DWORD needed = 0;
  if (RegQueryValueExW(key.h, valueName, nullptr, nullptr, nullptr, &needed) != ERROR_SUCCESS) return 1;
  Block buffer(needed);
  if (!buffer.p) return -1;
  DWORD got = needed;
  if (RegQueryValueExW(key.h, valueName, nullptr, nullptr, buffer.p, &got) != ERROR_SUCCESS || got > needed) {
    return 1;
  }
  *data = buffer.Release();
  *size = got;
  return 0;
}

int STORE_ReadUserValueInto(HANDLE printer, DDD_MODEL* model, void* buffer, DWORD capacity, DWORD* size,
                            DWORD type, LPCWSTR subKey, LPCWSTR valueName) {
  if (size) *size = 0;
  if (!buffer) return -1;
  void* data = nullptr;
  DWORD got = 0;
  const int rc = STORE_ReadUserValueAlloc(printer, model, &data, &got, type, subKey, valueName);
  if (rc != 0) return rc;
  // A stored value larger than the caller's buffer is not this caller's
  // record: nothing is copied, as if there were none.
  if (got > capacity) {
    Free(data);
    return 1;
  }
  memcpy(buffer, data, got);
  Free(data);
  if (size) *size = got;
  return 0;
}

int STORE_WriteUserValue(HANDLE printer, DDD_MODEL* model, const void* data, DWORD size, DWORD type,
                         LPCWSTR subKey, LPCWSTR valueName) {
  if (!printer || !model || (size && !data)) return 0;
  WCHAR path[STORE_KEY_PATH_CHARS];
  if (UserPath(printer, model, subKey, true, path) != 1) return 0;
  Key key;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) {
    if (RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                        &key, nullptr) != ERROR_SUCCESS) {
      return 0;
    }
    STORE_DeleteUserKey(nullptr, model);
  }
  if (RegSetValueExW(key.h, valueName, 0, type, static_cast<const BYTE*>(data), size) != ERROR_SUCCESS) return 0;
  if (!subKey) return STORE_SetKeyDefaultValue(printer, key.h);
  key.Close();
  WCHAR own[STORE_KEY_PATH_CHARS];
  if (UserPath(printer, model, nullptr, true, own) != 1) return 0;
  Key printerKey;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, own, 0, KEY_ALL_ACCESS, &printerKey) != ERROR_SUCCESS) return 0;
  return STORE_SetKeyDefaultValue(printer, printerKey.h);
}

int STORE_DeleteUserValue(HANDLE printer, DDD_MODEL* model, LPCWSTR subKey, LPCWSTR valueName) {
  if (!printer || !model) return 0;
  WCHAR path[STORE_KEY_PATH_CHARS];
  if (UserPath(printer, model, subKey, false, path) != 1) return 0;
  Key key;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) return 0;
  return RegDeleteValueW(key.h, valueName) == ERROR_SUCCESS ? 1 : 0;
}

int STORE_DeleteUserKey(HANDLE printer, DDD_MODEL* model) {
  WCHAR* base = UserBasePath(model);
  if (!base) return 0;
  int result = 0;
  if (!printer) {
    result = STORE_DeleteOrphanKeys(base);
  } else {
    BYTE id[STORE_PRNID_BYTES];
    WCHAR text[STORE_PRNID_TEXT_CHARS];
    Key parent;
    if (STORE_GetPrnId(printer, id) && STORE_FormatPrnId(id, text, STORE_PRNID_TEXT_CHARS) &&
        RegOpenKeyExW(HKEY_CURRENT_USER, base, 0, KEY_ALL_ACCESS, &parent) == ERROR_SUCCESS) {
      result = STORE_DeleteKeyTree(parent.h, text);
    }
  }
  Free(base);
  return result;
}

// ---- key helpers ----

int STORE_CopyKeyTree(HKEY destination, HKEY source) {
  if (!destination || !source) return 0;
  for (DWORD i = 0;; ++i) {
    WCHAR name[kCopyNameChars];
    DWORD nameChars = kCopyNameChars;
    DWORD type = 0;
    DWORD bytes = 0;
    const LONG rc = RegEnumValueW(source, i, name, &nameChars, nullptr, &type, nullptr, &bytes);
    if (rc == ERROR_NO_MORE_ITEMS) break;
    if (rc != ERROR_SUCCESS) return 0;
    Block data(bytes);
    if (!data.p) return 0;
    DWORD got = bytes;
    if (RegQueryValueExW(source, name, nullptr, &type, data.p, &got) != ERROR_SUCCESS) return 0;
    if (RegSetValueExW(destination, name, 0, type, data.p, got) != ERROR_SUCCESS) return 0;
  }
  for (DWORD i = 0;; ++i) {
    WCHAR name[kCopyNameChars];
    DWORD nameChars = kCopyNameChars;
    const LONG rc = RegEnumKeyExW(source, i, name, &nameChars, nullptr, nullptr, nullptr, nullptr);
    if (rc == ERROR_NO_MORE_ITEMS) break;
    if (rc != ERROR_SUCCESS) return 0;
    Key to;
    Key from;
    if (RegCreateKeyExW(destination, name, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &to,
                        nullptr) != ERROR_SUCCESS ||
        RegOpenKeyExW(source, name, 0, KEY_READ, &from) != ERROR_SUCCESS || !STORE_CopyKeyTree(to.h, from.h)) {
      return 0;
    }
  }
  return 1;
}

int STORE_DeleteKeyTree(HKEY parent, LPCWSTR name) {
  if (!parent || !name || !*name) return 0;
  Key key;
  if (RegOpenKeyExW(parent, name, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) return 0;
  for (;;) {
    WCHAR child[kCopyNameChars];
    DWORD chars = kCopyNameChars;
    const LONG rc = RegEnumKeyExW(key.h, 0, child, &chars, nullptr, nullptr, nullptr, nullptr);
    if (rc == ERROR_NO_MORE_ITEMS) break;
    if (rc != ERROR_SUCCESS || !STORE_DeleteKeyTree(key.h, child)) return 0;
  }
  key.Close();
  return RegDeleteKeyW(parent, name) == ERROR_SUCCESS ? 1 : 0;
}

int STORE_SetKeyDefaultValue(HANDLE printer, HKEY key) {
  if (!key) return 0;
  DWORD attributes = 0;
  if (ReadAttributes(key, &attributes)) return 1;
  void* info = PrinterInfo(printer, 4);
  if (info) {
    attributes = static_cast<PRINTER_INFO_4W*>(info)->Attributes;
  } else {
    info = PrinterInfo(printer, 5);
    if (!info) return 0;
    attributes = static_cast<PRINTER_INFO_5W*>(info)->Attributes;
  }
  Free(info);
  BYTE bytes[4];
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<BYTE>(attributes >> (8 * i));
  return RegSetValueExW(key, nullptr, 0, REG_BINARY, bytes, sizeof(bytes)) == ERROR_SUCCESS ? 1 : 0;
}

int STORE_DeleteOrphanKeys(LPCWSTR basePath) {
  if (!basePath || !*basePath) return 0;
  std::vector<std::u16string> owned;
  if (!OwnedNames(&owned)) return 0;
  Key base;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, basePath, 0, KEY_ALL_ACCESS, &base) != ERROR_SUCCESS) return 0;
  std::vector<std::u16string> candidates;
  for (DWORD i = 0;; ++i) {
    WCHAR name[kEnumNameChars];
    DWORD chars = kEnumNameChars;
    if (RegEnumKeyExW(base.h, i, name, &chars, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    if (!IsIdText(name)) continue;
    bool isOwned = false;
    for (const auto& o : owned) isOwned = isOwned || o == name;
    if (!isOwned) candidates.push_back(name);
  }
  int deleted = 0;
  for (const auto& name : candidates) {
    DWORD attributes = 0;
    {
      Key candidate;
      if (RegOpenKeyExW(base.h, name.c_str(), 0, KEY_READ, &candidate) != ERROR_SUCCESS) continue;
      DWORD type = 0;
      DWORD size = sizeof(attributes);
      if (RegQueryValueExW(candidate.h, nullptr, nullptr, &type, reinterpret_cast<LPBYTE>(&attributes), &size) !=
              ERROR_SUCCESS ||
          type != REG_BINARY || size != sizeof(attributes)) {
        continue;
      }
    }
    if ((attributes & kLocalAttribute) && STORE_DeleteKeyTree(base.h, name.c_str())) ++deleted;
  }
  return deleted;
}

}  // extern "C"
