// The running operating system, the driver's temporary files, and the
// read-only mapping of whole files.

#include "core/system_info.h"

#include <atomic>

#include "util_internal.h"
#include "win/error.h"
#include "win/file.h"
#include "win/locale.h"
#include "win/sync.h"
#include "win/version.h"

namespace {

// Cached version answers: -1 until first asked, then 0 or 1.
std::atomic<int> g_xpOrLater{-1};
std::atomic<int> g_vistaOrLater{-1};

BOOL CachedVersionTest(std::atomic<int>& cache, DWORD major, DWORD minor) {
  int answer = cache.load();
  if (answer < 0) {
    answer = UTIL_IsOsVersionAtLeast(major, minor) ? 1 : 0;
    cache = answer;
  }
  return answer ? TRUE : FALSE;
}

// The private temporary folder "<temp>\pcldrv", created when missing.
bool PrivateTempFolder(WCHAR* folder, DWORD folderChars) {
  WCHAR temp[MAX_PATH + 1] = {};
  const DWORD length = GetTempPathW(MAX_PATH + 1, temp);
  if (length == 0 || length > MAX_PATH) return false;
  if (temp[length - 1] != u'\\') {
    if (length + 1 > MAX_PATH) return false;
    temp[length] = u'\\';
    temp[length + 1] = 0;
  }
  if (static_cast<DWORD>(lstrlenW(temp) + lstrlenW(UTIL_TEMP_SUBFOLDER)) >= folderChars) return false;
  lstrcpyW(folder, temp);
  lstrcatW(folder, UTIL_TEMP_SUBFOLDER);
  const DWORD attributes = GetFileAttributesW(folder);
  if (attributes != INVALID_FILE_ATTRIBUTES) return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  if (CreateDirectoryW(folder, nullptr)) return true;
  const DWORD again = GetFileAttributesW(folder);
  return again != INVALID_FILE_ATTRIBUTES && (again & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// The folders temporary files go to, in the order they are tried: the
// driver's own folder below the user's temporary folder first, so that other
// programs' files never share names or a folder with ours; then the
// system's folders and the current one.
constexpr int kTempFolderCount = 4;

bool TempFolder(int attempt, WCHAR (&folder)[MAX_PATH + 1]) {
  switch (attempt) {
    case 0:
      return PrivateTempFolder(folder, MAX_PATH + 1);
    case 1: {
      const UINT n = GetWindowsDirectoryW(folder, MAX_PATH + 1);
      return n != 0 && n <= MAX_PATH;
    }
    case 2: {
      const UINT n = GetSystemDirectoryW(folder, MAX_PATH + 1);
      return n != 0 && n <= MAX_PATH;
    }
    default: {
      const DWORD n = GetCurrentDirectoryW(MAX_PATH + 1, folder);
      return n != 0 && n <= MAX_PATH;
    }
  }
}

}  // namespace

namespace core_util {

void ResetSystemInfoState() {
  g_xpOrLater = -1;
  g_vistaOrLater = -1;
}

}  // namespace core_util

extern "C" {

int UTIL_GetOsClass(DWORD* osClass) {
  if (!osClass) return -1;
  OSVERSIONINFOW info = {};
  info.dwOSVersionInfoSize = sizeof(info);
  if (!GetVersionExW(&info)) return -1;
  DWORD result = UTIL_OS_OTHER;
  if (info.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS) {
    result = info.dwMinorVersion == 0 ? UTIL_OS_WIN95 : UTIL_OS_WIN98;
  } else if (info.dwPlatformId == VER_PLATFORM_WIN32_NT) {
    if (info.dwMajorVersion < 4) {
      result = UTIL_OS_NT_OLD;
    } else if (info.dwMajorVersion == 4) {
      result = UTIL_OS_NT4;
    } else {
      result = UTIL_OS_WIN2000;
    }
  }
  *osClass = result;
  return 1;
}

int UTIL_IsModernWindows(DWORD* code) {
  DWORD osClass = 0;
  if (UTIL_GetOsClass(&osClass) != 1) return -1;
  if (osClass == UTIL_OS_WIN95 || osClass == UTIL_OS_NT_OLD || osClass == UTIL_OS_NT4) return 0;
  if (code) *code = 512;
  return 1;
}

BOOL UTIL_IsOsVersionAtLeast(DWORD major, DWORD minor) {
  OSVERSIONINFOEXW info = {};
  info.dwOSVersionInfoSize = sizeof(info);
  info.dwMajorVersion = major;
  info.dwMinorVersion = minor;
  ULONGLONG mask = 0;
  mask = VerSetConditionMask(mask, VER_MAJORVERSION, VER_GREATER_EQUAL);
  mask = VerSetConditionMask(mask, VER_MINORVERSION, VER_GREATER_EQUAL);
  return VerifyVersionInfoW(&info, VER_MAJORVERSION | VER_MINORVERSION, mask) ? TRUE : FALSE;
}

BOOL UTIL_IsWindowsXPOrLater(void) { return CachedVersionTest(g_xpOrLater, 5, 1); }

BOOL UTIL_IsWindowsVistaOrLater(void) { return CachedVersionTest(g_vistaOrLater, 6, 0); }

int UTIL_MakeTempFileName(LPWSTR path, LPCWSTR prefix) {
  if (!path) return 0;
  path[0] = 0;
  if (!prefix) prefix = UTIL_TEMP_PREFIX;
  // GetTempFileNameW creates the file, which keeps the name ours until the
  // caller deletes it.
  WCHAR folder[MAX_PATH + 1] = {};
  for (int attempt = 0; attempt < kTempFolderCount; ++attempt) {
    if (!TempFolder(attempt, folder)) continue;
    WCHAR name[MAX_PATH + 1] = {};
    if (GetTempFileNameW(folder, prefix, 0, name) != 0 && lstrlenW(name) < MAX_PATH) {
      lstrcpyW(path, name);
      return 1;
    }
  }
  path[0] = 0;
  return 0;
}

HANDLE UTIL_CreateTempFile(LPWSTR path, LPCWSTR prefix, UTIL_TEMP_NAME_HOOK beforeCreate, void* context) {
  if (!path) return INVALID_HANDLE_VALUE;
  path[0] = 0;
  if (!prefix) prefix = UTIL_TEMP_PREFIX;
  // Where this process starts among the 65,535 numbers of a folder: apart
  // from other processes (forked ones share the counter), on past the last
  // name this process made.
  static std::atomic<unsigned> next{0};
  const unsigned start = GetCurrentProcessId() * 7919u + next.fetch_add(1) * 37u;
  WCHAR folder[MAX_PATH + 1] = {};
  for (int attempt = 0; attempt < kTempFolderCount; ++attempt) {
    if (!TempFolder(attempt, folder)) continue;
    for (UINT i = 0; i < 0xFFFF; ++i) {
      const UINT unique = (start + i) % 0xFFFF + 1;  // never 0, which would make the file
      WCHAR name[MAX_PATH + 1] = {};
      if (GetTempFileNameW(folder, prefix, unique, name) == 0 || lstrlenW(name) >= MAX_PATH) break;
      if (GetFileAttributesW(name) != INVALID_FILE_ATTRIBUTES) continue;
      // The hook sees the name while no file has it yet: what it records
      // names at worst a file that was never made. A name another process
      // takes meanwhile stays recorded, which is right for a file of ours.
      if (beforeCreate) beforeCreate(name, context);
      HANDLE file = CreateFileW(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                                nullptr);
      if (file != INVALID_HANDLE_VALUE) {
        lstrcpyW(path, name);
        return file;
      }
      if (GetLastError() != ERROR_FILE_EXISTS) break;  // this folder takes no new file
    }
  }
  return INVALID_HANDLE_VALUE;
}

BOOL UTIL_DeleteFile(LPCWSTR path) {
  if (!path || !path[0]) return FALSE;
  return DeleteFileW(path);
}

int UTIL_MapFileReadOnly(LPCWSTR path, LPVOID* view, const BYTE** base, DWORD* size) {
  if (view) *view = nullptr;
  if (base) *base = nullptr;
  if (size) *size = 0;
  if (!path || !view || !base) return 0;

  HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                            nullptr);
  if (file == INVALID_HANDLE_VALUE) return 0;
  LARGE_INTEGER bytes = {};
  if (!GetFileSizeEx(file, &bytes) || bytes.QuadPart <= 0 || bytes.QuadPart > 0xFFFFFFFFLL) {
    CloseHandle(file);
    return 0;
  }
  HANDLE mapping = CreateFileMappingW(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
  CloseHandle(file);
  if (!mapping) return 0;
  LPVOID mapped = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0);
  CloseHandle(mapping);
  if (!mapped) return 0;
  *view = mapped;
  *base = static_cast<const BYTE*>(mapped);
  if (size) *size = static_cast<DWORD>(bytes.QuadPart);
  return 1;
}

}  // extern "C"
