// Temporary-file records of direct fax.
#include "core/fax_temp_files.h"

#include <cstring>
#include <string>

#include "core/driver_temp.h"
#include "store_internal.h"
#include "win/error.h"
#include "win/file.h"
#include "win/registry.h"
#include "win/time.h"
#include "win/window.h"

using namespace store;

namespace {

// Keeps registry records of temporary fax files together with the window that uses each, and
// removes records and files that are no longer needed. STORE_RegisterTempFile first cleans both
// keys and then adds a record to the second one, while STORE_CleanupTempFileList only cleans.
// Cleaning walks a key's values, turns each matching one into a Record with Decode and acts on the
// Verdict from Judge. Reader and writer share one fixed layout: the path field, then window and
// instance as eight bytes each, low byte first.
constexpr DWORD kPathChars = FAX_TEMP_PATH_BYTES / sizeof(WCHAR);
const char16_t kPrefix[] = u"DFaxInfo_";
constexpr size_t kPrefixChars = sizeof(kPrefix) / sizeof(char16_t) - 1;
constexpr DWORD kNameChars = 64;

// Folds ASCII letters only; other letters must match exactly in SameNoCase.
char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }
bool SameNoCase(const std::u16string& a, const std::u16string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

// A plain file name directly inside the driver's temporary folder.
bool InPrivateFolder(const std::u16string& path) { return STORE_IsDriverTempFile(path.c_str()) != FALSE; }

struct Record {
  std::u16string path;
  uint64_t window = 0;
  uint64_t instance = 0;
};

uint64_t Get64(const BYTE* p) {
  uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = v << 8 | p[i];
  return v;
}
void Put64(BYTE* p, uint64_t v) {
  for (int i = 0; i < 8; ++i) p[i] = static_cast<BYTE>(v >> (8 * i));
}

// The data must be a full FAX_TEMP_RECORD_BYTES long. A path without a NUL ends at its field's end
// and does not run into the numbers behind it.
Record Decode(const BYTE* data) {
  Record r;
  for (DWORD i = 0; i < kPathChars; ++i) {
    const char16_t c = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
    if (c == 0) break;
    r.path.push_back(c);
  }
  r.window = Get64(data + FAX_TEMP_PATH_BYTES);
  r.instance = Get64(data + FAX_TEMP_PATH_BYTES + 8);
  return r;
}

// Stops at the first difference, so a name shorter than the prefix fails at its own NUL and is not
// read past it.
bool IsRecordName(const WCHAR* name) {
  for (size_t i = 0; i < kPrefixChars; ++i) {
    if (name[i] != kPrefix[i]) return false;
  }
  return true;
}

std::u16string Joined(const WCHAR* base, const char16_t* sub) {
  std::u16string path(base);
  if (!path.empty() && path.back() != u'\\') path += u'\\';
  return path + sub;
}

// The seconds since the file was last written; false when it cannot be read.
bool FileAge(const std::u16string& path, uint64_t* seconds) {
  HANDLE f = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (f == INVALID_HANDLE_VALUE) return false;
  FILETIME written{};
  const BOOL ok = GetFileTime(f, nullptr, nullptr, &written);
  CloseHandle(f);
  if (!ok) return false;
  FILETIME now{};
  GetSystemTimeAsFileTime(&now);
  // FILETIME counts 100-nanosecond steps, hence the division by 10,000,000. A write time later
  // than the clock gives age 0, which Judge treats as fresh.
  const uint64_t w = static_cast<uint64_t>(written.dwHighDateTime) << 32 | written.dwLowDateTime;
  const uint64_t n = static_cast<uint64_t>(now.dwHighDateTime) << 32 | now.dwLowDateTime;
  *seconds = n > w ? (n - w) / 10000000u : 0;
  return true;
}

bool OwnerStillThere(const Record& r) {
  HWND window = reinterpret_cast<HWND>(static_cast<uintptr_t>(r.window));
  // Windows can reuse a window handle, so the window's instance must match the recorded one too.
  return window && IsWindow(window) &&
         static_cast<uint64_t>(GetWindowLongPtrW(window, GWLP_HINSTANCE)) == r.instance;
}

// What to do with one record: keep it, drop it, or drop it with its file.
enum class Verdict { kKeep, kDrop, kDropWithFile };

Verdict Judge(const Record& r) {
  // Comes before the owner test: a record whose file is gone is dropped even while its window
  // lives.
  if (r.path.empty() || GetFileAttributesW(r.path.c_str()) == INVALID_FILE_ATTRIBUTES) return Verdict::kDrop;
  if (OwnerStillThere(r)) return Verdict::kKeep;
  uint64_t age = 0;
  if (!FileAge(r.path, &age)) return Verdict::kKeep;  // unreadable now: asked again next time
  // A file exactly at the age limit is still kept.
  if (age <= FAX_TEMP_MAX_AGE_SECONDS) return Verdict::kKeep;
  // A record naming a file outside the driver's folder goes, the file stays.
  return InPrivateFolder(r.path) ? Verdict::kDropWithFile : Verdict::kDrop;
}

// Cleans one key; true when it could be looked at (a missing key is clean).
bool CleanKey(const std::u16string& path) {
  Key key;
  const LONG rc = RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_ALL_ACCESS, &key);
  if (rc != ERROR_SUCCESS) {
    key.h = nullptr;
    // Only a key that does not exist counts as clean; any other failure to open it is reported.
    return rc == ERROR_FILE_NOT_FOUND;
  }
  DWORD index = 0;
  for (;;) {
    WCHAR name[kNameChars] = {};
    DWORD nameChars = kNameChars;
    BYTE data[FAX_TEMP_RECORD_BYTES] = {};
    DWORD bytes = sizeof(data);
    DWORD type = 0;
    // RegEnumValueW overwrites both lengths, so they are set afresh for each value.
    // ERROR_MORE_DATA also comes back for a name that does not fit kNameChars.
    const LONG e = RegEnumValueW(key.h, index, name, &nameChars, nullptr, &type, data, &bytes);
    if (e == ERROR_NO_MORE_ITEMS) return true;
    if (e != ERROR_SUCCESS) {
      // A value too large for a record is not one of ours: passed over.
      if (e == ERROR_MORE_DATA) {
        ++index;
        continue;
      }
      return false;
    }
    // The exact length matters as much as the name, because Decode reads the whole fixed layout
    // without checking.
    if (!IsRecordName(name) || type != REG_BINARY || bytes != FAX_TEMP_RECORD_BYTES) {
      ++index;
      continue;
    }
    const Record r = Decode(data);
    const Verdict v = Judge(r);
    if (v == Verdict::kKeep) {
      ++index;
      continue;
    }
    if (v == Verdict::kDropWithFile) DeleteFileW(r.path.c_str());
    // Must end the walk on failure: with the index back at 0, the same record would be found and
    // judged again without end. Each success shortens the list.
    if (RegDeleteValueW(key.h, name) != ERROR_SUCCESS) return false;
    index = 0;  // the values moved: start again from the first
  }
}

bool KeyPaths(DDD_MODEL* model, LPCWSTR modelBase, LPCWSTR userBase, std::u16string* first, std::u16string* second) {
  // The model is used only when one of the two bases is missing.
  if (modelBase && userBase) {
    *first = Joined(modelBase, u"DirectFax\\TempFile");
    *second = Joined(userBase, u"TempFile");
    return true;
  }
  WCHAR* machine = MachinePath(model);
  WCHAR* user = UserBasePath(model);
  const bool ok = machine && user;
  if (ok) {
    *first = Joined(machine, u"DirectFax\\TempFile");
    *second = Joined(user, u"TempFile");
  }
  // Both strings belong to this function and are released even when only one of them could be
  // made.
  Free(machine);
  Free(user);
  return ok;
}

}  // namespace

extern "C" {

int STORE_CleanupTempFileList(DDD_MODEL* model, LPCWSTR modelBase, LPCWSTR userBase) {
  std::u16string first, second;
  if (!KeyPaths(model, modelBase, userBase, &first, &second)) return 0;
  // The two calls stand apart from the test so that a failure in the first key does not keep the
  // second from being cleaned.
  const bool a = CleanKey(first);
  const bool b = CleanKey(second);
  return a && b ? 1 : 0;
}

int STORE_RegisterTempFile(DDD_MODEL* model, HWND window, LPCWSTR path) {
  if (!model || !window || !path) return 0;
  const std::u16string file(path);
  // The path must leave room for its NUL in the record. Paths outside the driver's folder are
  // refused here, as Judge would never delete their files.
  if (file.empty() || file.size() >= kPathChars || !InPrivateFolder(file)) return 0;
  std::u16string first, second;
  if (!KeyPaths(model, nullptr, nullptr, &first, &second)) return 0;
  // The results are ignored: a key that cannot be cleaned does not stop the registration.
  CleanKey(first);
  CleanKey(second);

  // A child window is recorded as its top-level window, so the record holds for as long as that
  // one exists.
  HWND top = GetAncestor(window, GA_ROOT);
  if (!top) return 0;
  Record mine;
  mine.path = file;
  mine.window = reinterpret_cast<uintptr_t>(top);
  mine.instance = static_cast<uint64_t>(GetWindowLongPtrW(top, GWLP_HINSTANCE));

  Key key;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, second.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                      &key, nullptr) != ERROR_SUCCESS) {
    key.h = nullptr;
    return 0;
  }
  for (DWORD index = 0;; ++index) {
    WCHAR name[kNameChars] = {};
    DWORD nameChars = kNameChars;
    BYTE data[FAX_TEMP_RECORD_BYTES] = {};
    DWORD bytes = sizeof(data);
    DWORD type = 0;
    const LONG e = RegEnumValueW(key.h, index, name, &nameChars, nullptr, &type, data, &bytes);
    if (e == ERROR_NO_MORE_ITEMS) break;
    if (e != ERROR_SUCCESS) continue;
    if (!IsRecordName(name) || type != REG_BINARY || bytes != FAX_TEMP_RECORD_BYTES) continue;
    const Record r = Decode(data);
    // The same file with the same window and instance is already recorded, which counts as
    // success. Another window using the file gets a record of its own.
    if (SameNoCase(r.path, mine.path) && r.window == mine.window && r.instance == mine.instance) return 1;
  }
  // The first free name from 1 on.
  for (unsigned long n = 1; n != 0; ++n) {
    const std::string digits = std::to_string(n);
    std::u16string name(kPrefix);
    for (char c : digits) name.push_back(static_cast<char16_t>(c));
    DWORD type = 0;
    DWORD bytes = 0;
    // Asks only whether the name exists, without fetching data. With 1 and 3 taken, the new value
    // becomes DFaxInfo_2, so gaps left by cleaning are filled first.
    const LONG q = RegQueryValueExW(key.h, name.c_str(), nullptr, &type, nullptr, &bytes);
    if (q == ERROR_SUCCESS || q == ERROR_MORE_DATA) continue;
    if (q != ERROR_FILE_NOT_FOUND) return 0;
    // Zero filling supplies the path's NUL and clears the unused rest of its field.
    BYTE data[FAX_TEMP_RECORD_BYTES] = {};
    for (size_t i = 0; i < mine.path.size(); ++i) {
      data[2 * i] = static_cast<BYTE>(mine.path[i] & 0xFF);
      data[2 * i + 1] = static_cast<BYTE>(mine.path[i] >> 8);
    }
    Put64(data + FAX_TEMP_PATH_BYTES, mine.window);
    Put64(data + FAX_TEMP_PATH_BYTES + 8, mine.instance);
    // Writes the full record size whatever the path's length, because readers skip values of any
    // other size.
    return RegSetValueExW(key.h, name.c_str(), 0, REG_BINARY, data, sizeof(data)) == ERROR_SUCCESS ? 1 : 0;
  }
  return 0;
}

}  // extern "C"
