#include "settings/reg_access.h"

#include <cstring>
#include <vector>

#include "mfc/text.h"
#include "win/error.h"
#include "win/sysinfo.h"
#include "win/time.h"
#include "win/winspool.h"

namespace statmon {

namespace {

constexpr DWORD kTextBytes = 512;

bool IsBareName(const std::string& name) {
  return !name.empty() && name.find_first_of("/\\:") == std::string::npos && name != "." && name != "..";
}

}  // namespace

bool CRegAccess::REGGetUserEntrySubPath(const std::u16string& printer, std::string* subPath) const {
  if (printer.empty()) return false;
  std::u16string name = printer;
  HANDLE handle = nullptr;
  if (!OpenPrinterW(&name[0], &handle, nullptr)) return false;
  WCHAR buffer[kTextBytes / 2] = {0};
  DWORD type = 0, needed = 0;
  const DWORD r = GetPrinterDataW(handle, const_cast<LPWSTR>(u"UserEntrySubPath"), &type,
                                  reinterpret_cast<LPBYTE>(buffer), sizeof(buffer) - sizeof(WCHAR), &needed);
  ClosePrinter(handle);
  if (r != ERROR_SUCCESS) return false;
  *subPath = CString(buffer).ToNarrow();
  return true;
}

std::string CRegAccess::REGGetPathOfReg(const std::u16string& printer) const {
  std::string sub;
  if (!REGGetUserEntrySubPath(printer, &sub) || sub.empty()) return std::string();
  return sub + "\\Printer Bidi";
}

bool CRegAccess::REGGetString(HKEY root, const std::string& path, const char* value, char* buffer, DWORD* size) const {
  if (path.empty()) return false;
  HKEY key = nullptr;
  if (RegOpenKeyExA(root, path.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return false;
  std::memset(buffer, 0, *size);
  DWORD type = 0;
  const LSTATUS r = RegQueryValueExA(key, value, nullptr, &type, reinterpret_cast<LPBYTE>(buffer), size);
  RegCloseKey(key);
  return r == ERROR_SUCCESS;
}

bool CRegAccess::REGGetDWORD(HKEY root, const std::string& path, const char* value, DWORD* buffer) const {
  if (path.empty()) return false;
  HKEY key = nullptr;
  if (RegOpenKeyExA(root, path.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return false;
  DWORD type = 0, size = sizeof(DWORD);
  const LSTATUS r = RegQueryValueExA(key, value, nullptr, &type, reinterpret_cast<LPBYTE>(buffer), &size);
  RegCloseKey(key);
  return r == ERROR_SUCCESS && size == sizeof(DWORD);
}

bool CRegAccess::REGSetDWORD(HKEY root, const std::string& path, const char* value, DWORD number) const {
  if (path.empty()) return false;
  HKEY key = nullptr;
  if (RegOpenKeyExA(root, path.c_str(), 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS) return false;
  const LSTATUS r =
      RegSetValueExA(key, value, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof(number));
  RegCloseKey(key);
  return r == ERROR_SUCCESS;
}

int StatusSettings::GetText(const char* value, std::string* text) const {
  const std::string path = access_.REGGetPathOfReg(printer_);
  if (path.empty()) return -1;
  // One byte less than the buffer: a text that fills all 512 bytes with its
  // end counts as too long.
  std::vector<char> buffer(kTextBytes + 1, 0);
  DWORD size = kTextBytes;
  if (!access_.REGGetString(HKEY_CURRENT_USER, path, value, buffer.data(), &size)) return -1;
  if (std::strlen(buffer.data()) >= kTextBytes - 1) return -1;
  *text = buffer.data();
  return 0;
}

int StatusSettings::GetNumber(const char* value, DWORD* number) const {
  const std::string path = access_.REGGetPathOfReg(printer_);
  if (path.empty()) return -1;
  return access_.REGGetDWORD(HKEY_CURRENT_USER, path, value, number) ? 0 : -1;
}

int StatusSettings::SetNumber(const char* value, DWORD number) const {
  const std::string path = access_.REGGetPathOfReg(printer_);
  if (path.empty()) return -1;
  return access_.REGSetDWORD(HKEY_CURRENT_USER, path, value, number) ? 0 : -1;
}

int StatusSettings::GetDataFileNameFromReg(const std::string& programFolder, std::string* path) const {
  std::string name;
  if (GetText("DataFileName", &name) != 0) return -1;
  *path = programFolder + name;
  return 0;
}

int StatusSettings::GetOrreryFileNameFromReg(std::string* name) const {
  std::string text;
  if (GetText("OrreryFileName", &text) != 0) return -1;
  if (!text.empty() && !IsBareName(text)) return -1;
  *name = text;
  return 0;
}

int StatusSettings::GetSNMPVersionFromReg(int32_t* version) const {
  DWORD v = 0;
  if (GetNumber("SNMPVersion", &v) != 0) return -1;
  *version = v == STAT_SNMP_V3 ? STAT_SNMP_V3 : STAT_SNMP_COMMUNITY;
  return 0;
}

int StatusSettings::GetUIRefreshIntervalFromReg(int32_t* minutes) const {
  DWORD v = 0;
  if (GetNumber("RefreshInt", &v) != 0) {
    *minutes = 0;
    return -1;
  }
  *minutes = v >= 1 && v <= 10 ? static_cast<int32_t>(v) : 10;
  return 0;
}

std::string StatusSettings::GetClientID() const {
  std::string id;
  if (GetText("JobClientID", &id) == 0) return id;
  char user[260] = {0};
  DWORD size = sizeof(user);
  return GetUserNameA(user, &size) ? std::string(user) : std::string();
}

DWORD GetCurrentTimeValue() {
  // The machine's clock, which a system root may fix.
  FILETIME ft{};
  GetSystemTimeAsFileTime(&ft);
  const uint64_t ticks = (static_cast<uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
  constexpr uint64_t kUnixEpoch = 116444736000000000ull;  // 1970-01-01 in 100 ns ticks since 1601
  const uint64_t seconds = ticks > kUnixEpoch ? (ticks - kUnixEpoch) / 10000000ull : 0;
  return static_cast<DWORD>(seconds & 0xFFFFFFFFu);
}

}  // namespace statmon
