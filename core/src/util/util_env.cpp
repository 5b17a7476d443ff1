// The environment the driver runs in: the user, the hosting program, the
// browser's protected mode, the optional outside component, the trace
// folder and a few file facts.

#include "core/system_info.h"
#include "core/util.h"
#include "win/com.h"
#include "win/error.h"
#include "win/file.h"
#include "win/heap.h"
#include "win/locale.h"
#include "win/module.h"
#include "win/registry.h"
#include "win/sysinfo.h"
#include "win/time.h"

namespace {

constexpr const WCHAR* kUnknownUser = u"UnknownUser";
constexpr const WCHAR* kWinlogonKey = u"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon";

// The outside accounting tool whose presence UTIL_TestComComponent tests:
// its class and the interface asked of it.
constexpr CLSID kComponentClass = {0xF2A5AEC9, 0x686E, 0x4C95, {0xBD, 0x6D, 0xDD, 0x58, 0xDD, 0x40, 0xE3, 0xA7}};
constexpr IID kComponentInterface = {0xF8CEAD2F, 0xBF3E, 0x4DA0, {0xA9, 0x61, 0x29, 0x74, 0x14, 0xCF, 0xCA, 0x4C}};

// The first entries of every component object's function table.
struct UnknownObject;
struct UnknownTable {
  HRESULT (*QueryInterface)(UnknownObject* self, REFIID iid, void** object);
  ULONG (*AddRef)(UnknownObject* self);
  ULONG (*Release)(UnknownObject* self);
};
struct UnknownObject {
  const UnknownTable* table;
};

bool IsNameBlank(WCHAR c) { return c == 0x0020 || c == 0x0081; }

// Reads the machine's default user name into buffer when it fits.
bool ReadDefaultUserName(LPWSTR buffer, DWORD bufferChars) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kWinlogonKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return false;
  DWORD type = REG_NONE;
  DWORD bytes = bufferChars * sizeof(WCHAR);
  const LSTATUS rc = RegQueryValueExW(key, u"DefaultUserName", nullptr, &type, reinterpret_cast<LPBYTE>(buffer), &bytes);
  RegCloseKey(key);
  if (rc != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return false;
  // A value stored without its NUL fits only when there is room for one.
  const DWORD chars = bytes / sizeof(WCHAR);
  if (chars > 0 && buffer[chars - 1] == 0) return true;
  if (chars >= bufferChars) return false;
  buffer[chars] = 0;
  return true;
}

// Creates every missing level of `folder` one by one: false when a level
// cannot be made or exists as a file.
bool EnsureFolder(const WCHAR* folder) {
  const DWORD attributes = GetFileAttributesW(folder);
  if (attributes != INVALID_FILE_ATTRIBUTES) return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  if (CreateDirectoryW(folder, nullptr)) return true;
  const DWORD again = GetFileAttributesW(folder);  // another process may have made it
  return again != INVALID_FILE_ATTRIBUTES && (again & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Opens a file for its facts only; other users may read, write or delete it.
HANDLE OpenForFacts(LPCWSTR path) {
  return CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

ULONGLONG FileTimeValue(const FILETIME& t) {
  return static_cast<ULONGLONG>(t.dwHighDateTime) << 32 | t.dwLowDateTime;
}

}  // namespace

extern "C" {

LPWSTR UTIL_GetUserName(LPWSTR buffer, DWORD bufferChars) {
  if (!buffer || bufferChars == 0) return nullptr;
  buffer[0] = 0;
  DWORD size = bufferChars;
  bool have = GetUserNameW(buffer, &size) != FALSE;
  if (have) buffer[bufferChars - 1] = 0;
  if (!have || lstrcmpiW(buffer, u"System") == 0) {
    buffer[0] = 0;
    have = ReadDefaultUserName(buffer, bufferChars);
  }
  if (have) {
    LPWSTR p = buffer;
    while (IsNameBlank(*p)) ++p;
    if (*p) return p;
  }
  lstrcpynW(buffer, kUnknownUser, static_cast<int>(bufferChars));
  return nullptr;
}

LPWSTR UTIL_GetProcessName(void) {
  LPCWSTR line = GetCommandLineW();
  if (!line) return nullptr;
  // The first argument: up to the closing quote, or up to the first blank.
  const WCHAR* start = line;
  const WCHAR* end = nullptr;
  if (*start == u'"') {
    ++start;
    end = start;
    while (*end && *end != u'"') ++end;
  } else {
    end = start;
    while (*end && *end != u' ' && *end != u'\t') ++end;
  }
  for (const WCHAR* p = start; p < end; ++p) {
    if (*p == u'\\' || *p == u'/') start = p + 1;
  }
  const SIZE_T length = static_cast<SIZE_T>(end - start);
  if (length == 0) return nullptr;
  LPWSTR name = static_cast<LPWSTR>(GlobalAlloc(GPTR, (length + 1) * sizeof(WCHAR)));
  if (!name) return nullptr;
  for (SIZE_T i = 0; i < length; ++i) name[i] = start[i];
  name[length] = 0;
  return name;
}

BOOL UTIL_IsSplwow64Process(void) {
  LPWSTR name = UTIL_GetProcessName();
  if (!name) return FALSE;
  // The program's file name carries its ".exe" where the system has one.
  const int length = lstrlenW(name);
  if (length > 4 && lstrcmpiW(name + length - 4, u".exe") == 0) name[length - 4] = 0;
  const BOOL result = lstrcmpiW(name, u"splwow64") == 0 ? TRUE : FALSE;
  UTIL_Free(name);
  return result;
}

BOOL UTIL_IsIEProtectedMode(void) {
  if (!UTIL_IsWindowsVistaOrLater()) return FALSE;
  HMODULE frame = LoadLibraryExW(u"ieframe.dll", nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  if (!frame) return FALSE;
  typedef HRESULT (*IsProtectedModeProcess)(BOOL* result);
  BOOL answer = FALSE;
  // The entry point's own type; FARPROC only carries the address.
  IsProtectedModeProcess ask = reinterpret_cast<IsProtectedModeProcess>(
      reinterpret_cast<void*>(GetProcAddress(frame, "IEIsProtectedModeProcess")));
  if (ask) {
    BOOL result = FALSE;
    if (SUCCEEDED(ask(&result)) && result) answer = TRUE;
  }
  FreeLibrary(frame);
  return answer;
}

BOOL UTIL_TestComComponent(BOOL componentFlagSet, DWORD* present) {
  if (!present) return FALSE;
  *present = 0;
  if (!componentFlagSet) return TRUE;
  const HRESULT init = CoInitialize(nullptr);
  void* object = nullptr;
  if (SUCCEEDED(CoCreateInstance(kComponentClass, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER, kComponentInterface, &object)) &&
      object) {
    UnknownObject* unknown = static_cast<UnknownObject*>(object);
    unknown->table->Release(unknown);
    *present = 1;
  }
  if (SUCCEEDED(init)) CoUninitialize();
  return TRUE;
}

BOOL UTIL_MakeTraceFolder(LPWSTR buffer) {
  if (!buffer) return FALSE;
  buffer[0] = 0;
  WCHAR windows[MAX_PATH + 1] = {};
  const UINT length = GetWindowsDirectoryW(windows, MAX_PATH + 1);
  if (length == 0 || length > MAX_PATH) return FALSE;
  for (UINT i = 0; i < length; ++i) {
    if (windows[i] == u'\\') {
      windows[i] = 0;
      break;
    }
  }
  static const WCHAR* const kLevels[] = {u"\\DEBUG_LOG", u"\\WIN2000"};
  WCHAR path[MAX_PATH] = {};
  lstrcpynW(path, windows, MAX_PATH);
  for (const WCHAR* level : kLevels) {
    if (lstrlenW(path) + lstrlenW(level) >= MAX_PATH) return FALSE;
    lstrcatW(path, level);
    if (!EnsureFolder(path)) return FALSE;
  }
  lstrcpyW(buffer, path);
  return TRUE;
}

BOOL UTIL_IsFileOlderThan(LPCWSTR path, DWORD seconds) {
  if (!path) return FALSE;
  HANDLE file = OpenForFacts(path);
  if (file == INVALID_HANDLE_VALUE) return FALSE;
  FILETIME written = {};
  const BOOL haveTime = GetFileTime(file, nullptr, nullptr, &written);
  CloseHandle(file);
  if (!haveTime) return FALSE;
  FILETIME now = {};
  GetSystemTimeAsFileTime(&now);
  const ULONGLONG nowValue = FileTimeValue(now);
  const ULONGLONG writtenValue = FileTimeValue(written);
  if (writtenValue > nowValue) return FALSE;  // written "in the future": not old
  const ULONGLONG age = nowValue - writtenValue;  // in 100 ns
  return age >= static_cast<ULONGLONG>(seconds) * 10000000ull ? TRUE : FALSE;
}

DWORD UTIL_GetFileSize(LPCWSTR path) {
  if (!path) return 0;
  HANDLE file = OpenForFacts(path);
  if (file == INVALID_HANDLE_VALUE) return 0;
  LARGE_INTEGER size = {};
  const BOOL haveSize = GetFileSizeEx(file, &size);
  CloseHandle(file);
  if (!haveSize || size.QuadPart < 0 || size.QuadPart > 0xFFFFFFFFLL) return 0;
  return static_cast<DWORD>(size.QuadPart);
}

SIZE_T UTIL_GetBufferSize(HGLOBAL buffer) {
  if (UTIL_IsWindowsVistaOrLater()) return 0;
  if (!buffer) return 0;
  return GlobalSize(buffer);
}

}  // extern "C"
