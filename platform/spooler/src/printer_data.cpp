// Printer data: values below the printer's keys, kept with their exact
// types and bytes.
#include <algorithm>
#include <cstring>

#include "spooler_internal.h"
#include "win/error.h"

namespace plat {
namespace spl {
namespace {

// The registry path of a caller's key name below the printer's key; false
// for a key name that is missing, empty, or has empty or too long parts.
bool DataKeyPath(const std::u16string& printer, LPCWSTR keyName, std::u16string* path) {
  if (!keyName || !*keyName) return false;
  std::u16string key = keyName;
  size_t pos = 0;
  while (true) {
    size_t next = key.find(u'\\', pos);
    size_t end = next == std::u16string::npos ? key.size() : next;
    if (end == pos || end - pos > 255) return false;
    if (next == std::u16string::npos) break;
    pos = next + 1;
  }
  *path = PrinterKeyPath(printer) + u"\\" + key;
  return true;
}

DWORD HandleError() {
  DWORD e = GetLastError();
  return e ? e : ERROR_INVALID_HANDLE;
}

DWORD GetData(HANDLE hPrinter, LPCWSTR keyName, LPCWSTR valueName, LPDWORD pType, LPBYTE pData, DWORD nSize,
              LPDWORD pcbNeeded) {
  std::lock_guard<SpoolerLock> g(Lock());
  PrinterHandle* h = LookupPrinter(hPrinter);
  if (!h) return HandleError();
  if (!valueName || !pcbNeeded || (!pData && nSize)) return ERROR_INVALID_PARAMETER;
  if (keyName && EqualNoCase(keyName, kPrinterDataKey) && EqualNoCase(valueName, kChangeIdValue)) {
    // The spooler's own count of the printer's changes.
    Key printer;
    DWORD id = 0;
    if (printer.Open(HKEY_LOCAL_MACHINE, PrinterKeyPath(h->printer)) == ERROR_SUCCESS) {
      printer.GetDword(kChangeIdValue, &id);
    }
    *pcbNeeded = sizeof id;
    if (pType) *pType = REG_DWORD;
    if (nSize < sizeof id) return ERROR_MORE_DATA;
    std::memcpy(pData, &id, sizeof id);
    return ERROR_SUCCESS;
  }
  std::u16string path;
  if (!DataKeyPath(h->printer, keyName, &path)) return ERROR_INVALID_PARAMETER;
  Key k;
  if (k.Open(HKEY_LOCAL_MACHINE, path) != ERROR_SUCCESS) return ERROR_FILE_NOT_FOUND;
  DWORD type = 0;
  std::vector<BYTE> bytes;
  LONG rc = k.GetRaw(valueName, &type, &bytes);
  if (rc != ERROR_SUCCESS) return static_cast<DWORD>(rc);
  *pcbNeeded = static_cast<DWORD>(bytes.size());
  if (pType) *pType = type;
  if (nSize < bytes.size()) return ERROR_MORE_DATA;
  if (!bytes.empty()) std::memcpy(pData, bytes.data(), bytes.size());
  return ERROR_SUCCESS;
}

DWORD SetData(HANDLE hPrinter, LPCWSTR keyName, LPCWSTR valueName, DWORD type, LPBYTE pData, DWORD cbData) {
  std::lock_guard<SpoolerLock> g(Lock());
  PrinterHandle* h = LookupPrinter(hPrinter);
  if (!h) return HandleError();
  if (!HasAdminAccess(*h)) return ERROR_ACCESS_DENIED;
  if (!valueName || (!pData && cbData)) return ERROR_INVALID_PARAMETER;
  std::u16string path;
  if (!DataKeyPath(h->printer, keyName, &path)) return ERROR_INVALID_PARAMETER;
  Key k;
  LONG rc = k.Create(HKEY_LOCAL_MACHINE, path);
  if (rc != ERROR_SUCCESS) return static_cast<DWORD>(rc);
  // A value set to what it holds is no change of the printer.
  DWORD oldType = 0;
  std::vector<BYTE> old;
  if (k.GetRaw(valueName, &oldType, &old) == ERROR_SUCCESS && oldType == type && old.size() == cbData &&
      (cbData == 0 || std::memcmp(old.data(), pData, cbData) == 0)) {
    return ERROR_SUCCESS;
  }
  // The value and the printer's change count reach the hive in one write.
  plat::reg::BeginChangeBatch();
  rc = RegSetValueExW(k.get(), valueName, 0, type, pData, cbData);
  if (rc == ERROR_SUCCESS) rc = CountPrinterChange(h->printer);
  const LONG written = plat::reg::EndChangeBatch();
  return static_cast<DWORD>(rc != ERROR_SUCCESS ? rc : written);
}

DWORD DeleteData(HANDLE hPrinter, LPCWSTR keyName, LPCWSTR valueName) {
  std::lock_guard<SpoolerLock> g(Lock());
  PrinterHandle* h = LookupPrinter(hPrinter);
  if (!h) return HandleError();
  if (!HasAdminAccess(*h)) return ERROR_ACCESS_DENIED;
  if (!valueName) return ERROR_INVALID_PARAMETER;
  std::u16string path;
  if (!DataKeyPath(h->printer, keyName, &path)) return ERROR_INVALID_PARAMETER;
  Key k;
  if (k.Open(HKEY_LOCAL_MACHINE, path, KEY_ALL_ACCESS) != ERROR_SUCCESS) return ERROR_FILE_NOT_FOUND;
  plat::reg::BeginChangeBatch();
  LONG rc = RegDeleteValueW(k.get(), valueName);
  if (rc == ERROR_SUCCESS) rc = CountPrinterChange(h->printer);
  const LONG written = plat::reg::EndChangeBatch();
  return static_cast<DWORD>(rc != ERROR_SUCCESS ? rc : written);
}

}  // namespace
}  // namespace spl
}  // namespace plat

using namespace plat::spl;

DWORD GetPrinterDataW(HANDLE hPrinter, LPWSTR pValueName, LPDWORD pType, LPBYTE pData, DWORD nSize,
                      LPDWORD pcbNeeded) {
  return GetData(hPrinter, kPrinterDataKey, pValueName, pType, pData, nSize, pcbNeeded);
}

DWORD GetPrinterDataExW(HANDLE hPrinter, LPCWSTR pKeyName, LPCWSTR pValueName, LPDWORD pType, LPBYTE pData,
                        DWORD nSize, LPDWORD pcbNeeded) {
  return GetData(hPrinter, pKeyName, pValueName, pType, pData, nSize, pcbNeeded);
}

DWORD SetPrinterDataW(HANDLE hPrinter, LPWSTR pValueName, DWORD Type, LPBYTE pData, DWORD cbData) {
  return SetData(hPrinter, kPrinterDataKey, pValueName, Type, pData, cbData);
}

DWORD SetPrinterDataExW(HANDLE hPrinter, LPCWSTR pKeyName, LPCWSTR pValueName, DWORD Type, LPBYTE pData,
                        DWORD cbData) {
  return SetData(hPrinter, pKeyName, pValueName, Type, pData, cbData);
}

DWORD DeletePrinterDataW(HANDLE hPrinter, LPWSTR pValueName) {
  return DeleteData(hPrinter, kPrinterDataKey, pValueName);
}

DWORD DeletePrinterDataExW(HANDLE hPrinter, LPCWSTR pKeyName, LPCWSTR pValueName) {
  return DeleteData(hPrinter, pKeyName, pValueName);
}

DWORD EnumPrinterDataW(HANDLE hPrinter, DWORD dwIndex, LPWSTR pValueName, DWORD cbValueName, LPDWORD pcbValueName,
                       LPDWORD pType, LPBYTE pData, DWORD cbData, LPDWORD pcbData) {
  std::lock_guard<SpoolerLock> g(Lock());
  PrinterHandle* h = LookupPrinter(hPrinter);
  if (!h) return HandleError();
  if (!pcbValueName || !pcbData || (!pValueName && cbValueName) || (!pData && cbData)) return ERROR_INVALID_PARAMETER;
  Key k;
  if (k.Open(HKEY_LOCAL_MACHINE, PrinterKeyPath(h->printer) + u"\\" + kPrinterDataKey) != ERROR_SUCCESS) {
    return ERROR_NO_MORE_ITEMS;
  }
  const std::vector<std::u16string> names = k.ValueNames();
  if (cbValueName == 0 && cbData == 0) {
    // The sizes that hold any of the values.
    if (names.empty()) return ERROR_NO_MORE_ITEMS;
    size_t maxName = 0, maxData = 0;
    for (const auto& n : names) {
      DWORD type = 0;
      std::vector<BYTE> bytes;
      if (k.GetRaw(n.c_str(), &type, &bytes) != ERROR_SUCCESS) continue;
      maxName = std::max(maxName, (n.size() + 1) * 2);
      maxData = std::max(maxData, bytes.size());
    }
    *pcbValueName = static_cast<DWORD>(maxName);
    *pcbData = static_cast<DWORD>(maxData);
    return ERROR_SUCCESS;
  }
  if (dwIndex >= names.size()) return ERROR_NO_MORE_ITEMS;
  const std::u16string& name = names[dwIndex];
  DWORD type = 0;
  std::vector<BYTE> bytes;
  LONG rc = k.GetRaw(name.c_str(), &type, &bytes);
  if (rc != ERROR_SUCCESS) return static_cast<DWORD>(rc);
  const size_t nameBytes = (name.size() + 1) * 2;
  *pcbValueName = static_cast<DWORD>(nameBytes);
  *pcbData = static_cast<DWORD>(bytes.size());
  if (pType) *pType = type;
  if (cbValueName < nameBytes || cbData < bytes.size()) return ERROR_MORE_DATA;
  std::memcpy(pValueName, name.c_str(), nameBytes);
  if (!bytes.empty()) std::memcpy(pData, bytes.data(), bytes.size());
  return ERROR_SUCCESS;
}

DWORD EnumPrinterDataExW(HANDLE hPrinter, LPCWSTR pKeyName, LPBYTE pEnumValues, DWORD cbEnumValues,
                         LPDWORD pcbEnumValues, LPDWORD pnEnumValues) {
  std::lock_guard<SpoolerLock> g(Lock());
  PrinterHandle* h = LookupPrinter(hPrinter);
  if (!h) return HandleError();
  if (!pcbEnumValues || !pnEnumValues || (!pEnumValues && cbEnumValues)) return ERROR_INVALID_PARAMETER;
  *pnEnumValues = 0;
  std::u16string path;
  if (!DataKeyPath(h->printer, pKeyName, &path)) return ERROR_INVALID_PARAMETER;
  Key k;
  if (k.Open(HKEY_LOCAL_MACHINE, path) != ERROR_SUCCESS) return ERROR_FILE_NOT_FOUND;
  const std::vector<std::u16string> names = k.ValueNames();
  Layout out(names.size() * sizeof(PRINTER_ENUM_VALUESW));
  for (size_t i = 0; i < names.size(); ++i) {
    DWORD type = 0;
    std::vector<BYTE> bytes;
    LONG rc = k.GetRaw(names[i].c_str(), &type, &bytes);
    if (rc != ERROR_SUCCESS) return static_cast<DWORD>(rc);
    const size_t at = i * sizeof(PRINTER_ENUM_VALUESW);
    PRINTER_ENUM_VALUESW v{};
    v.cbValueName = static_cast<DWORD>((names[i].size() + 1) * 2);
    v.dwType = type;
    v.cbData = static_cast<DWORD>(bytes.size());
    out.Put(at, v);
    out.Text(at + offsetof(PRINTER_ENUM_VALUESW, pValueName), names[i]);
    out.Blob(at + offsetof(PRINTER_ENUM_VALUESW, pData), bytes.data(), bytes.size(), 8);
  }
  if (!out.Deliver(pEnumValues, cbEnumValues, pcbEnumValues)) {
    DWORD e = GetLastError();
    return e == ERROR_INSUFFICIENT_BUFFER ? ERROR_MORE_DATA : e;
  }
  *pnEnumValues = static_cast<DWORD>(names.size());
  return ERROR_SUCCESS;
}
