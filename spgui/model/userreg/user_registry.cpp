#include "model/user_registry.h"

#include <vector>

#include "model/description_loader.h"
#include "model/printer_files.h"
#include "win/error.h"
#include "win/winspool.h"

namespace Qzpf {

namespace {

constexpr DWORD kLocalAttribute = 0x40;  // the spooler's local-printer attribute

// An open key, closed at the end of its scope.
struct Key {
  HKEY h = nullptr;
  ~Key() {
    if (h) RegCloseKey(h);
  }
  bool Open(const WString& path, REGSAM access) {
    return RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, access, &h) == ERROR_SUCCESS;
  }
  bool Create(const WString& path) {
    return RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                           nullptr, &h, nullptr) == ERROR_SUCCESS;
  }
};

bool SameNoCase(const WString& a, const WString& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char16_t x = a[i];
    char16_t y = b[i];
    if (x >= u'a' && x <= u'z') x = static_cast<char16_t>(x - u'a' + u'A');
    if (y >= u'a' && y <= u'z') y = static_cast<char16_t>(y - u'a' + u'A');
    if (x != y) return false;
  }
  return true;
}

bool EnumNames(HKEY key, bool values, DWORD room, std::list<WString>* names) {
  for (DWORD i = 0;; ++i) {
    std::vector<WCHAR> name(room + 1, 0);
    DWORD chars = room;
    const LSTATUS rc = values ? RegEnumValueW(key, i, name.data(), &chars, nullptr, nullptr, nullptr, nullptr)
                              : RegEnumKeyExW(key, i, name.data(), &chars, nullptr, nullptr, nullptr, nullptr);
    if (rc != ERROR_SUCCESS) return true;  // the end, or a name longer than the buffer
    names->emplace_back(name.data(), chars);
  }
}

// The identifiers of every local printer, in the forms keys are named by;
// false when a printer could not be asked, so the list is not complete.
bool LocalPrinterIds(std::vector<WString>* ids) {
  DWORD needed = 0;
  DWORD count = 0;
  SetLastError(ERROR_SUCCESS);
  if (!EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 4, nullptr, 0, &needed, &count) &&
      GetLastError() != ERROR_INSUFFICIENT_BUFFER) {
    return false;
  }
  if (needed < sizeof(PRINTER_INFO_4W)) return true;  // no local printer
  std::vector<uint64_t> block((needed + 7) / 8);
  if (!EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 4, reinterpret_cast<LPBYTE>(block.data()), needed, &needed,
                     &count)) {
    return false;
  }
  const auto* printers = reinterpret_cast<const PRINTER_INFO_4W*>(block.data());
  for (DWORD i = 0; i < count; ++i) {
    HANDLE h = nullptr;
    if (!printers[i].pPrinterName || !OpenPrinterW(printers[i].pPrinterName, &h, nullptr)) return false;
    DWORD type = 0;
    DWORD size = 0;
    const DWORD rc = GetPrinterDataExW(h, u"PrinterDriverData", u"PRNID", &type, nullptr, 0, &size);
    bool ok = rc == ERROR_FILE_NOT_FOUND;
    if (rc == ERROR_MORE_DATA || rc == ERROR_SUCCESS) {
      std::vector<uint8_t> data(size + 2, 0);
      DWORD got = 0;
      ok = size == 0 || GetPrinterDataExW(h, u"PrinterDriverData", u"PRNID", &type, data.data(), size, &got) ==
                            ERROR_SUCCESS;
      if (ok && type == REG_BINARY && size == 16) {
        ids->push_back(Utf8ToWide(ToUpperAscii(EncodeHexBytes(data.data(), 16))));
      } else if (ok && type == REG_SZ) {
        WString text;
        for (size_t k = 0; k + 1 < got; k += 2) {
          const char16_t c = static_cast<char16_t>(data[k] | (data[k + 1] << 8));
          if (!c) break;
          text.push_back(c);
        }
        if (!text.empty()) ids->push_back(text);
      }
    }
    ClosePrinter(h);
    if (!ok) return false;
  }
  return true;
}

}  // namespace

bool CCurrentUserRegAccess::SetDword(const WString& name, DWORD value) {
  Key k;
  uint8_t bytes[4];
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(value >> (8 * i));
  return k.Create(path_) && RegSetValueExW(k.h, name.c_str(), 0, REG_DWORD, bytes, 4) == ERROR_SUCCESS;
}

bool CCurrentUserRegAccess::SetBinary(const WString& name, const void* bytes, DWORD count) {
  Key k;
  return k.Create(path_) && RegSetValueExW(k.h, name.c_str(), 0, REG_BINARY, static_cast<const BYTE*>(bytes),
                                           count) == ERROR_SUCCESS;
}

bool CCurrentUserRegAccess::SetString(const WString& name, const WString& text) {
  Key k;
  return k.Create(path_) &&
         RegSetValueExW(k.h, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.data()),
                        static_cast<DWORD>(text.size() * sizeof(char16_t))) == ERROR_SUCCESS;
}

bool CCurrentUserRegAccess::GetDword(const WString& name, DWORD* value) {
  Key k;
  uint8_t bytes[4] = {};
  DWORD size = sizeof(bytes);
  if (!value || !k.Open(path_, KEY_READ) ||
      RegQueryValueExW(k.h, name.c_str(), nullptr, nullptr, bytes, &size) != ERROR_SUCCESS) {
    return false;
  }
  *value = static_cast<DWORD>(bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<DWORD>(bytes[3]) << 24));
  return true;
}

bool CCurrentUserRegAccess::GetBinary(const WString& name, void* buffer, DWORD* count) {
  Key k;
  DWORD type = 0;
  DWORD size = 0;
  if (!count || !k.Open(path_, KEY_READ) ||
      RegQueryValueExW(k.h, name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS || type != REG_BINARY) {
    return false;
  }
  const DWORD room = *count;
  *count = size;
  if (size == 0) return true;
  if (size > room || !buffer) return false;
  return RegQueryValueExW(k.h, name.c_str(), nullptr, &type, static_cast<BYTE*>(buffer), &size) == ERROR_SUCCESS;
}

bool CCurrentUserRegAccess::GetString(const WString& name, WString* text) {
  Key k;
  DWORD type = 0;
  DWORD size = 0;
  if (!text || !k.Open(path_, KEY_READ) ||
      RegQueryValueExW(k.h, name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS || type != REG_SZ) {
    return false;
  }
  std::vector<uint8_t> bytes(size + 2, 0);
  if (size && RegQueryValueExW(k.h, name.c_str(), nullptr, &type, bytes.data(), &size) != ERROR_SUCCESS) {
    return false;
  }
  text->clear();
  for (DWORD i = 0; i + 1 < size; i += 2) {
    const char16_t c = static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
    if (!c) break;
    text->push_back(c);
  }
  return true;
}

bool CCurrentUserRegAccess::DeleteSubKey(const WString& name) {
  Key k;
  return k.Open(path_, KEY_ALL_ACCESS) && RegDeleteKeyW(k.h, name.c_str()) == ERROR_SUCCESS;
}

bool CCurrentUserRegAccess::DeleteValue(const WString& name) {
  Key k;
  return k.Open(path_, KEY_ALL_ACCESS) && RegDeleteValueW(k.h, name.c_str()) == ERROR_SUCCESS;
}

bool CCurrentUserRegAccess::EnumSubKeys(std::list<WString>* names) {
  if (!names) return false;
  names->clear();
  Key k;
  return k.Open(path_, KEY_READ) && EnumNames(k.h, false, 255, names);
}

bool CCurrentUserRegAccess::EnumValues(std::list<WString>* names) {
  if (!names) return false;
  names->clear();
  Key k;
  return k.Open(path_, KEY_READ) && EnumNames(k.h, true, 260, names);
}

bool CCurrentUserRegAccess::KeyExists() {
  Key k;
  return k.Open(path_, KEY_READ);
}

WString GetRegistryRoot(HANDLE printer) {
  try {
    CDeviceDescription_PlugIn_bin* d = CPMLSingleton::Instance().GetDeviceDescription(printer);
    const char* value = nullptr;
    if (d && d->GetValue(nullptr, &value, nullptr, "*RegSubKey:", 0) == S_OK && value && *value) {
      return u"Software\\" + Utf8ToWide(value);
    }
    return u"Software\\Undefined\\Print Driver Data";
  } catch (const CPmlError&) {
    return WString();
  }
}

bool GetPrinterRegistryKey(HANDLE printer, WString* path) {
  WString id;
  if (!path || !GetPrinterId(printer, &id)) return false;
  const WString root = GetRegistryRoot(printer);
  if (root.empty()) return false;
  *path = root + u"\\" + id;
  return true;
}

bool EnsurePrinterRegistryKey(HANDLE printer, const WString& keyPath) {
  if (keyPath.empty()) return false;
  {
    Key k;
    if (k.Open(keyPath, KEY_WRITE)) return true;
  }
  DeleteOrphanPrinterKeys(printer);
  Key k;
  if (!k.Create(keyPath)) return false;
  PrinterInfoBuffer info;
  info.printer = printer;
  info.level = 5;
  if (!LoadPrinterInfo(&info)) return false;
  const DWORD attributes = static_cast<const PRINTER_INFO_5W*>(info.Get())->Attributes;
  uint8_t bytes[4];
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(attributes >> (8 * i));
  return RegSetValueExW(k.h, nullptr, 0, REG_BINARY, bytes, 4) == ERROR_SUCCESS;
}

std::list<WString> ListRootSubKeys(HANDLE printer) {
  std::list<WString> names;
  const WString root = GetRegistryRoot(printer);
  Key k;
  if (!root.empty() && k.Open(root, KEY_READ)) EnumNames(k.h, false, 260, &names);
  return names;
}

void DeleteOrphanPrinterKeys(HANDLE printer) {
  std::vector<WString> ids;
  if (!LocalPrinterIds(&ids)) return;  // an incomplete list proves nothing
  std::list<WString> names = ListRootSubKeys(printer);
  names.remove_if([&](const WString& name) {
    for (const WString& id : ids) {
      if (SameNoCase(name, id)) return true;
    }
    return false;
  });
  if (!names.empty()) DeleteLocalPrinterKeys(printer, names);
}

void DeleteLocalPrinterKeys(HANDLE printer, const std::list<WString>& names) {
  const WString root = GetRegistryRoot(printer);
  if (root.empty()) return;
  Key parent;
  if (!parent.Open(root, KEY_ALL_ACCESS)) return;
  for (const WString& name : names) {
    if (name.empty()) continue;
    DWORD attributes = 0;
    {
      Key k;
      if (!k.Open(root + u"\\" + name, KEY_QUERY_VALUE)) continue;
      uint8_t bytes[4] = {};
      DWORD size = sizeof(bytes);
      DWORD type = 0;
      if (RegQueryValueExW(k.h, nullptr, nullptr, &type, bytes, &size) != ERROR_SUCCESS || size != 4 ||
          type != REG_BINARY) {
        continue;
      }
      attributes = static_cast<DWORD>(bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) |
                                      (static_cast<DWORD>(bytes[3]) << 24));
    }
    if (attributes & kLocalAttribute) RegDeleteTreeW(parent.h, name.c_str());
  }
}

bool ReadPrinterRegistryString(HANDLE printer, const WString& subkey, const WString& name, WString* text) {
  WString key;
  if (!GetPrinterRegistryKey(printer, &key)) return false;
  if (!subkey.empty()) key += u"\\" + subkey;
  return CCurrentUserRegAccess(key).GetString(name, text);
}

bool ReadPrinterRegistryDword(HANDLE printer, const WString& subkey, const WString& name, DWORD* value) {
  WString key;
  if (!GetPrinterRegistryKey(printer, &key)) return false;
  if (!subkey.empty()) key += u"\\" + subkey;
  return CCurrentUserRegAccess(key).GetDword(name, value);
}

bool WritePrinterRegistryString(HANDLE printer, const WString& subkey, const WString& name, const WString& text) {
  WString key;
  if (!GetPrinterRegistryKey(printer, &key) || !EnsurePrinterRegistryKey(printer, key)) return false;
  if (!subkey.empty()) key += u"\\" + subkey;
  return CCurrentUserRegAccess(key).SetString(name, text);
}

WString GetFavoriteSubKey(const WString& favoriteName) { return u"Favorite\\" + EncodeHexWide(favoriteName); }

}  // namespace Qzpf
