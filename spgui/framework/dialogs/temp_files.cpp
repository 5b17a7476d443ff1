// The register of temporary settings files under the user's key.
#include "framework/temp_files.h"

#include <cstring>
#include <list>

#include "win/file.h"
#include "win/registry.h"
#include "win/time.h"
#include "win/window.h"

namespace Qzpf {

namespace {

// Keeps a register of temporary settings files in the registry, with the file's path as value name
// and 16 bytes that identify the window it was made for. CreateTempFile makes a file and registers
// it; DeleteStaleFiles later goes through the register and removes files whose window is gone and
// whose last write is old enough. Reading the register also drops values whose file no longer
// exists. The two sides share the record layout and the qz name prefix, so a change to either must
// be made in both.
constexpr DWORD kPathChars = 260;

bool FileExists(const WString& path, WIN32_FIND_DATAW* data) {
  WIN32_FIND_DATAW local;
  HANDLE find = FindFirstFileW(path.c_str(), data ? data : &local);
  if (find == INVALID_HANDLE_VALUE) return false;
  FindClose(find);
  return true;
}

WString TempFolder() {
  WCHAR buffer[kPathChars] = {};
  const DWORD n = GetTempPathW(kPathChars, buffer);
  // A return value of kPathChars or more is the size needed, not a length written, and would run
  // past the buffer. The folder comes with a trailing backslash, on which IsOwnTempFile relies.
  if (n == 0 || n >= kPathChars) return WString();
  return WString(buffer, n);
}

char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

bool SameText(const WString& a, const WString& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

}  // namespace

WString CDocPropFile::CreateTempFile(HWND owner) {
  const WString folder = TempFolder();
  if (folder.empty()) return WString();
  WCHAR path[kPathChars] = {};
  if (GetTempFileNameW(folder.c_str(), u"qz", 0, path) == 0) return WString();
  // GetTempFileNameW has already created the file, and without a register entry DeleteStaleFiles
  // would never find it, so it is deleted again.
  if (!RegisterTempFile(path, owner)) {
    DeleteFileW(path);
    return WString();
  }
  return path;
}

// The topmost parent is recorded, so the file counts as in use as long as that window lives, even
// after a page or child dialog is gone. A null window is stored as zeros and leaves just the
// file's age to protect it.
bool CDocPropFile::RegisterTempFile(const WString& path, HWND window) {
  HWND top = window;
  while (top && GetParent(top)) top = GetParent(top);
  const uint64_t handle = reinterpret_cast<uintptr_t>(top);
  const uint64_t instance = top ? static_cast<uint64_t>(GetWindowLongPtrW(top, GWLP_HINSTANCE)) : 0;
  Record record{};
  // Bytes 0 to 7 hold the handle and 8 to 15 the instance, both widened to 64 bits so that the
  // layout does not depend on the pointer size.
  std::memcpy(record.data(), &handle, 8);
  std::memcpy(record.data() + 8, &instance, 8);
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, key_.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                      &key, nullptr) != ERROR_SUCCESS)
    return false;
  const bool set = RegSetValueExW(key, path.c_str(), 0, REG_BINARY, record.data(), 16) == ERROR_SUCCESS;
  RegCloseKey(key);
  return set;
}

bool CDocPropFile::UnregisterTempFile(const WString& path) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, key_.c_str(), 0, KEY_WRITE, &key) != ERROR_SUCCESS) return false;
  const bool deleted = RegDeleteValueW(key, path.c_str()) == ERROR_SUCCESS;
  RegCloseKey(key);
  return deleted;
}

bool CDocPropFile::ReadRegisteredFiles(std::map<WString, Record>* files) {
  files->clear();
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, key_.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  // The names are collected before anything is deleted, because removing a value during the
  // enumeration shifts the indexes and would skip entries.
  std::list<WString> names;
  for (DWORD index = 0;; ++index) {
    WCHAR name[kPathChars + 1] = {};
    DWORD chars = kPathChars + 1;
    if (RegEnumValueW(key, index, name, &chars, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    names.emplace_back(name, chars);
  }
  bool any = false;
  for (const WString& name : names) {
    if (!FileExists(name, nullptr)) {
      UnregisterTempFile(name);
      continue;
    }
    Record record{};
    DWORD type = 0, size = 16;
    if (RegQueryValueExW(key, name.c_str(), nullptr, &type, record.data(), &size) == ERROR_SUCCESS && size == 16) {
      (*files)[name] = record;
      any = true;
    }
  }
  RegCloseKey(key);
  return any;
}

// Accepts a file directly in the temp folder whose name starts with qz and ends in .tmp, in either
// case. A file in a subfolder fails because a backslash is left in the name.
bool CDocPropFile::IsOwnTempFile(const WString& path) {
  const WString folder = TempFolder();
  if (folder.empty() || path.size() <= folder.size() || !SameText(path.substr(0, folder.size()), folder))
    return false;
  const WString name = path.substr(folder.size());
  if (name.find_first_of(u"\\/:") != WString::npos || name == u"." || name == u"..") return false;
  return name.size() >= 6 && SameText(name.substr(0, 2), u"qz") && SameText(name.substr(name.size() - 4), u".tmp");
}

// One step of the high half is 2^32 units of 100 ns, about 7.2 minutes, so more than 1000 steps is
// roughly five days. The first comparison keeps the unsigned subtraction from wrapping when the
// write time lies in the future.
bool CDocPropFile::IsStale(const FILETIME& now, const FILETIME& written) {
  return now.dwHighDateTime >= written.dwHighDateTime && now.dwHighDateTime - written.dwHighDateTime > 1000;
}

void CDocPropFile::DeleteStaleFiles() {
  std::map<WString, Record> files;
  if (!ReadRegisteredFiles(&files)) return;
  for (const auto& entry : files) {
    uint64_t handle = 0, instance = 0;
    std::memcpy(&handle, entry.second.data(), 8);
    std::memcpy(&instance, entry.second.data() + 8, 8);
    HWND window = reinterpret_cast<HWND>(static_cast<uintptr_t>(handle));
    // Window handles are reused, so a live window must also have the recorded instance to count as
    // the owner.
    if (window && IsWindow(window) && static_cast<uint64_t>(GetWindowLongPtrW(window, GWLP_HINSTANCE)) == instance)
      continue;
    WIN32_FIND_DATAW data{};
    if (!FileExists(entry.first, &data)) continue;
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    if (!IsStale(now, data.ftLastWriteTime)) continue;
    // The register is the user's to edit: a value naming any other file
    // is dropped, never followed.
    if (IsOwnTempFile(entry.first)) DeleteFileW(entry.first.c_str());
    UnregisterTempFile(entry.first);
  }
}

}  // namespace Qzpf
