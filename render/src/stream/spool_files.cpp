// Spool files: the object with its position and written size, the disk-full
// retry, and the machine-wide registry list of spool files that lets the
// next document start delete what failed jobs left behind.
#include "render/spool_files.h"

#include <cstring>
#include <mutex>
#include <string>

#include "core/system_info.h"
#include "output_stream_internal.h"
#include "render/output_stream.h"
#include "win/error.h"
#include "win/file.h"
#include "win/locale.h"
#include "win/module.h"
#include "win/registry.h"
#include "win/time.h"
#include "win/winuser.h"

namespace {

// ---- the process-wide driver key name ----

// A fixed buffer, so that reading the name never allocates.
struct KeyName {
  WCHAR text[SPOOL_KEY_NAME_MAX + 1];
};

std::mutex g_keyLock;
KeyName g_keyName = {SPOOL_DEFAULT_KEY_NAME};

KeyName CurrentKeyName() {
  std::lock_guard<std::mutex> lock(g_keyLock);
  return g_keyName;
}

// A key name from a device description is outside input: it decides where
// below HKEY_LOCAL_MACHINE the list lives. Only a plain relative key path
// of non-empty components is taken.
bool ValidKeyName(const std::u16string& name) {
  if (name.empty() || name.size() > SPOOL_KEY_NAME_MAX) return false;
  if (name[0] == u'\\') return false;
  for (size_t i = 0; i < name.size(); ++i) {
    if (name[i] < 0x20) return false;
    if (name[i] == u'\\' && i + 1 < name.size() && name[i + 1] == u'\\') return false;
  }
  return true;
}

// "<driver key>TempFile\" without its final backslash, as RegOpenKeyExW takes it.
std::u16string ListKey(const std::u16string& keyName) {
  std::u16string key = keyName + SPOOL_LIST_KEY;
  key.pop_back();
  return key;
}

// The sub key of a listed path, or empty when it would not fit.
std::u16string EntryKey(LPCWSTR keyName, LPCWSTR path) {
  std::u16string converted(path);
  for (char16_t& c : converted) {
    if (c == u'\\') c = u'/';
  }
  std::u16string key = std::u16string(keyName) + SPOOL_LIST_KEY + converted;
  if (key.size() + 1 > SPOOL_SUBKEY_MAX) return std::u16string();
  return key;
}

int RegisterUnder(LPCWSTR keyName, LPCWSTR path) try {
  if (!path || !path[0]) return -1;
  const std::u16string key = EntryKey(keyName, path);
  if (key.empty()) return -1;
  SYSTEMTIME t = {};
  GetLocalTime(&t);
  WCHAR stamp[64] = {};
  FormatWide(stamp, 64, u"[%04d,%02d/%02d,%02d:%02d:%02d]", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute,
             t.wSecond);
  HKEY handle = nullptr;
  if (RegCreateKeyW(HKEY_LOCAL_MACHINE, key.c_str(), &handle) != ERROR_SUCCESS) return -1;
  const LSTATUS set = RegSetValueW(handle, nullptr, REG_SZ, stamp,
                                   static_cast<DWORD>((lstrlenW(stamp) + 1) * sizeof(WCHAR)));
  RegCloseKey(handle);
  return set == ERROR_SUCCESS ? 0 : -1;
} catch (...) {
  return -1;
}

int UnregisterUnder(LPCWSTR keyName, LPCWSTR path) try {
  if (!path || !path[0]) return -1;
  const std::u16string key = EntryKey(keyName, path);
  if (key.empty()) return -1;
  return RegDeleteKeyW(HKEY_LOCAL_MACHINE, key.c_str()) == ERROR_SUCCESS ? 0 : -1;
} catch (...) {
  return -1;
}

// A spool file's name listed under the driver key while the file is made.
struct ListingOfName {
  KeyName keyName;
  bool listed;  // the last name tried is listed
};

void ListBeforeCreate(LPCWSTR name, void* context) {
  ListingOfName* listing = static_cast<ListingOfName*>(context);
  listing->listed = RegisterUnder(listing->keyName.text, name) == 0;
}

char16_t Upper(char16_t c) { return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - u'a' + u'A') : c; }

// ---- the disk-full box ----

// Resource string 5 holds "%c" where the drive letter goes. The string is
// not used as a printf format: only "%c" and "%%" are replaced, so a
// changed resource can never make the formatter read arguments that are
// not there.
std::u16string FillDriveLetter(const std::u16string& text, char16_t drive) {
  std::u16string out;
  bool filled = false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'%' && i + 1 < text.size()) {
      if (text[i + 1] == u'%') {
        out += u'%';
        ++i;
        continue;
      }
      if (text[i + 1] == u'c' && !filled) {
        out += drive;
        filled = true;
        ++i;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

const char16_t kDiskFullText[] =
    u"Unable to write to print file. \nCheck that you have sufficient disk space on %c drive. \n\n"
    u"Click \"OK\" to try again or \n\"Cancel\" to stop printing.";

int AskDiskFull(const SPOOL_TEMP_FILE* file) try {
  if (!file) return IDCANCEL;
  char16_t drive = u' ';
  if (file->fileName[0] && file->fileName[1] == u':') drive = Upper(file->fileName[0]);
  std::u16string caption = render_internal::LoadText(file->resourceModule, SPOOL_IDS_CAPTION, 255);
  if (caption.empty()) caption = u"Error";
  std::u16string text = render_internal::LoadText(file->resourceModule, SPOOL_IDS_DISK_FULL, 1023);
  if (text.empty()) text = kDiskFullText;
  text = FillDriveLetter(text, drive);
  return MessageBoxW(render_internal::ActiveWindow(), text.c_str(), caption.c_str(),
                     MB_ICONINFORMATION | MB_OKCANCEL | MB_SETFOREGROUND);
} catch (...) {
  return IDCANCEL;
}

bool SeekTo(HANDLE file, DWORD offset) {
  LARGE_INTEGER to;
  to.QuadPart = offset;
  return SetFilePointerEx(file, to, nullptr, FILE_BEGIN) != FALSE;
}

bool HasFile(const SPOOL_TEMP_FILE* file) {
  return file && file->file && file->file != INVALID_HANDLE_VALUE;
}

// Characters that no name of ours holds; a listed name with one of them is
// not one of our files.
bool PlainFileName(const std::u16string& name) {
  if (name.empty() || name == u"." || name == u"..") return false;
  for (char16_t c : name) {
    if (c < 0x20) return false;
    switch (c) {
      case u'\\':
      case u'/':
      case u':':
      case u'*':
      case u'?':
      case u'"':
      case u'<':
      case u'>':
      case u'|':
        return false;
      default:
        break;
    }
  }
  return true;
}

}  // namespace

namespace render_internal {

std::u16string OwnTempFolder() {
  WCHAR temp[MAX_PATH + 1] = {};
  const DWORD length = GetTempPathW(MAX_PATH + 1, temp);
  if (length == 0 || length > MAX_PATH) return std::u16string();
  std::u16string folder(temp, length);
  if (folder.back() != u'\\') folder += u'\\';
  folder += UTIL_TEMP_SUBFOLDER;
  folder += u'\\';
  return folder;
}

}  // namespace render_internal

extern "C" {

int SPOOL_IsOwnTempFile(LPCWSTR path) try {
  if (!path || !path[0]) return 0;
  const std::u16string folder = render_internal::OwnTempFolder();
  if (folder.empty()) return 0;
  const std::u16string full(path);
  if (full.size() <= folder.size()) return 0;
  // Exact comparisons: our own names are listed exactly as they were made,
  // and on a file system that tells case apart another spelling may well
  // be another folder.
  if (full.compare(0, folder.size(), folder) != 0) return 0;
  const std::u16string name = full.substr(folder.size());
  if (!PlainFileName(name)) return 0;
  const std::u16string prefix = UTIL_TEMP_PREFIX;
  if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return 0;
  return 1;
} catch (...) {
  return 0;
}

int SPOOL_SetKeyName(LPCWSTR text) try {
  std::u16string name = text ? std::u16string(text) : std::u16string();
  int result = 0;
  if (name.empty()) {
    name = SPOOL_DEFAULT_KEY_NAME;
  } else {
    if (name.back() != u'\\') name += u'\\';
    if (!ValidKeyName(name)) {
      name = SPOOL_DEFAULT_KEY_NAME;
      result = -1;
    }
  }
  std::lock_guard<std::mutex> lock(g_keyLock);
  lstrcpynW(g_keyName.text, name.c_str(), SPOOL_KEY_NAME_MAX + 1);
  return result;
} catch (...) {
  return -1;
}

DWORD SPOOL_GetKeyName(LPWSTR buffer, DWORD chars) {
  const KeyName name = CurrentKeyName();
  const DWORD length = static_cast<DWORD>(lstrlenW(name.text));
  if (!buffer || chars < length + 1) return 0;
  std::memcpy(buffer, name.text, (length + 1) * sizeof(WCHAR));
  return length;
}

int SPOOL_Register(LPCWSTR path) { return RegisterUnder(CurrentKeyName().text, path); }

int SPOOL_Unregister(LPCWSTR path) { return UnregisterUnder(CurrentKeyName().text, path); }

int SPOOL_CleanupList(void) try {
  const std::u16string keyName = CurrentKeyName().text;
  HKEY list = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, ListKey(keyName).c_str(), 0, KEY_ALL_ACCESS, &list) != ERROR_SUCCESS) return 0;
  int result = 0;
  DWORD index = 0;
  for (;;) {
    // Room for longer names than ours: an entry that is too long to be one
    // of our paths is dropped like any other foreign entry, rather than
    // stopping every later clean-up at it.
    WCHAR name[SPOOL_SUBKEY_MAX * 2] = {};
    DWORD chars = SPOOL_SUBKEY_MAX * 2;
    const LSTATUS status = RegEnumKeyExW(list, index, name, &chars, nullptr, nullptr, nullptr, nullptr);
    if (status == ERROR_NO_MORE_ITEMS) break;
    if (status != ERROR_SUCCESS) {
      result = -1;
      break;
    }
    const std::u16string entry(name, chars);
    std::u16string path = entry;
    for (char16_t& c : path) {
      if (c == u'/') c = u'\\';
    }

    bool drop = false;
    if (path.size() >= MAX_PATH || !SPOOL_IsOwnTempFile(path.c_str())) {
      // Not a file of ours: the entry goes, the path is never opened.
      drop = true;
    } else {
      HANDLE probe = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
      if (probe == INVALID_HANDLE_VALUE) {
        // Gone: the entry goes. Held by a running job: the file exists, so
        // its entry stays until that job deletes the file or a later
        // clean-up can.
        drop = GetLastError() != ERROR_SHARING_VIOLATION;
      } else {
        CloseHandle(probe);
        drop = DeleteFileW(path.c_str()) != FALSE;
      }
    }

    if (drop) {
      // Everything below the list key is ours: an entry with keys of its
      // own below it goes as a whole.
      if (RegDeleteTreeW(list, entry.c_str()) != ERROR_SUCCESS) {
        result = -1;
        break;
      }
      index = 0;  // the remaining entries moved up
    } else {
      ++index;
    }
  }
  RegCloseKey(list);
  return result;
} catch (...) {
  return -1;
}

int SPOOL_Reset(SPOOL_TEMP_FILE* file, int cleanup, HMODULE resourceModule) {
  if (!file) return -1;
  if (cleanup) SPOOL_CleanupList();
  file->resourceModule = resourceModule;
  file->file = INVALID_HANDLE_VALUE;
  file->fileName[0] = 0;
  file->writtenSize = 0;
  file->position = 0;
  file->usable = 0;
  file->listedKey[0] = 0;
  return 0;
}

HANDLE SPOOL_CreateListedFile(LPWSTR path, LPWSTR listedKey) {
  if (listedKey) listedKey[0] = 0;
  if (!path || !listedKey) {
    if (path) path[0] = 0;
    return INVALID_HANDLE_VALUE;
  }
  // The name is listed before the file is made: a job killed at any moment
  // leaves a file that the next document start finds, or an entry without
  // a file, which that clean-up drops.
  ListingOfName listing{CurrentKeyName(), false};
  HANDLE handle = UTIL_CreateTempFile(path, nullptr, &ListBeforeCreate, &listing);
  if (handle != INVALID_HANDLE_VALUE && listing.listed) {
    lstrcpynW(listedKey, listing.keyName.text, SPOOL_KEY_NAME_MAX + 1);
  }
  return handle;
}

int SPOOL_DeleteListedFile(LPCWSTR path, LPCWSTR listedKey) {
  if (!path || !path[0]) return 0;
  if (DeleteFileW(path)) {
    if (listedKey && listedKey[0]) UnregisterUnder(listedKey, path);
    return 0;
  }
  if (GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES) {
    // Gone already: its entry goes with it.
    if (listedKey && listedKey[0]) UnregisterUnder(listedKey, path);
  } else if (!listedKey || !listedKey[0]) {
    // Still there and not yet listed: listed now, so that a later document
    // start deletes it.
    SPOOL_Register(path);
  }
  return -1;
}

int SPOOL_Open(SPOOL_TEMP_FILE* file) {
  if (!file) return -1;
  if (HasFile(file) || file->fileName[0]) SPOOL_Delete(file);
  WCHAR name[MAX_PATH] = {};
  HANDLE handle = SPOOL_CreateListedFile(name, file->listedKey);
  if (handle == INVALID_HANDLE_VALUE) return -1;
  file->file = handle;
  lstrcpynW(file->fileName, name, MAX_PATH);
  file->writtenSize = 0;
  file->position = 0;
  file->usable = 1;
  return 0;
}

int SPOOL_Delete(SPOOL_TEMP_FILE* file) {
  if (!file) return -1;
  int result = 0;
  if (HasFile(file) && !CloseHandle(file->file)) result = -1;
  file->file = INVALID_HANDLE_VALUE;
  if (file->fileName[0] && SPOOL_DeleteListedFile(file->fileName, file->listedKey) != 0) result = -1;
  SPOOL_Reset(file, 0, file->resourceModule);
  return result;
}

int SPOOL_IsOpen(const SPOOL_TEMP_FILE* file) { return HasFile(file) && file->usable ? 1 : -1; }

LONG OUT_WriteTempFile(SPOOL_TEMP_FILE* file, const void* bytes, DWORD n) {
  if (SPOOL_IsOpen(file) != 1) return -1;
  if (n == 0) return 0;
  if (!bytes || n > 0x7FFFFFFFu) return -1;
  if (static_cast<ULONGLONG>(file->position) + n > 0xFFFFFFFFull) return -1;
  const BYTE* p = static_cast<const BYTE*>(bytes);
  DWORD total = 0;
  for (;;) {
    const DWORD rest = n - total;
    DWORD written = 0;
    const BOOL ok = render_internal::WriteFileThrough(file->file, p + total, rest, &written);
    if (written > rest) written = rest;
    total += written;
    file->position += written;
    if (file->position > file->writtenSize) file->writtenSize = file->position;
    if (ok && total == n) return static_cast<LONG>(total);
    // A failed or short write: the disk is full. OK retries the bytes not
    // yet written from where the file now ends.
    if (AskDiskFull(file) != IDOK || !SeekTo(file->file, file->position)) {
      file->usable = 0;
      return -1;
    }
  }
}

LONG SPOOL_Read(SPOOL_TEMP_FILE* file, void* buffer, DWORD n) {
  if (SPOOL_IsOpen(file) != 1) return -1;
  if (static_cast<ULONGLONG>(file->position) + n > file->writtenSize) return -1;
  if (n == 0) return 0;
  if (!buffer || n > 0x7FFFFFFFu) return -1;
  if (!SeekTo(file->file, file->position)) return -1;
  DWORD done = 0;
  if (!ReadFile(file->file, buffer, n, &done, nullptr)) return -1;
  if (done > n) done = n;
  file->position += done;
  return static_cast<LONG>(done);
}

LONGLONG OUT_SeekTempFile(SPOOL_TEMP_FILE* file, DWORD offset) {
  if (SPOOL_IsOpen(file) != 1) return -1;
  if (offset > file->writtenSize) return -1;
  if (!SeekTo(file->file, offset)) return -1;
  file->position = offset;
  return offset;
}

LONGLONG SPOOL_SeekEnd(SPOOL_TEMP_FILE* file) {
  if (SPOOL_IsOpen(file) != 1) return -1;
  LARGE_INTEGER zero;
  zero.QuadPart = 0;
  LARGE_INTEGER end;
  end.QuadPart = 0;
  if (!SetFilePointerEx(file->file, zero, &end, FILE_END)) return -1;
  if (end.QuadPart < 0 || end.QuadPart > 0xFFFFFFFFll) return -1;
  file->position = static_cast<DWORD>(end.QuadPart);
  if (file->position > file->writtenSize) file->writtenSize = file->position;
  return end.QuadPart;
}

DWORD SPOOL_Size(const SPOOL_TEMP_FILE* file) { return file ? file->writtenSize : 0; }

}  // extern "C"
