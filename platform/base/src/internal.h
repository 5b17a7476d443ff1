// Pieces shared between the source files of the base library. Nothing here
// is visible outside libpclplat.
#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "win/types.h"

namespace plat {
namespace internal {

// ---- machine state (sysroot.cpp) ----

// The current folder as a path of the layer, always absolute with a drive
// and a trailing backslash only for a drive root ("C:\").
std::u16string CurrentDirectory();
void SetCurrentDirectory(const std::u16string& winPath);

// Normalises a path of the layer into an absolute one ("C:\a\b", no ".",
// "..", doubled or trailing separators; drive letter upper case). Relative
// paths are joined to the current folder. False when the path cannot name a
// file (empty, a bad drive letter).
bool NormalizeWinPath(const std::u16string& in, std::u16string* out);

// A machine setting that names a folder of the layer: the setting or the
// default; the host folder is created when missing unless `create` is
// false. Returns the layer path without a trailing backslash (except for a
// drive root).
std::u16string FolderSetting(const std::string& key, const std::u16string& fallback, bool create = true);

// ---- wide text helpers (wide_helpers.cpp; case: text_internal.h) ----
size_t WideLen(const WCHAR* s);
std::u16string WideOf(const WCHAR* s);  // empty for NULL
// Copies `s` with its terminator into `buffer` of `size` characters in the
// usual "length or needed size" manner: returns the length without the
// terminator when it fits, else the size needed with the terminator.
DWORD CopyOutWide(const std::u16string& s, WCHAR* buffer, DWORD size);

// ---- time (time.cpp) ----

// 100-nanosecond units between 1601-01-01 and 1970-01-01.
constexpr ULONGLONG kFileTimeUnixEpoch = 116444736000000000ULL;
FILETIME FileTimeFromUnix(int64_t seconds, long nanoseconds);
// False for a time before 1970 that the host cannot hold.
bool FileTimeToUnix(const FILETIME& ft, int64_t* seconds, long* nanoseconds);

// ---- last error (error.cpp) ----
DWORD ErrnoToWin(int err);
void SetErrorFromErrno(int err);

// ---- handle table (handles.cpp) ----

enum class HandleKind { File, Mapping, Find, Event, Thread, Process, Token, ChildProcess };

struct HandleObject {
  explicit HandleObject(HandleKind k) : kind(k) {}
  virtual ~HandleObject() = default;
  HandleKind kind;
};

// Puts an object into the table and returns its handle (never NULL nor
// INVALID_HANDLE_VALUE).
HANDLE AddHandle(std::shared_ptr<HandleObject> object);
// The object of a handle when it is of the kind asked; NULL (and
// ERROR_INVALID_HANDLE) otherwise.
std::shared_ptr<HandleObject> LookupHandle(HANDLE h, HandleKind kind);
// Removes the handle; the object lives on while others hold it.
std::shared_ptr<HandleObject> RemoveHandle(HANDLE h);

template <class T>
std::shared_ptr<T> Lookup(HANDLE h, HandleKind kind) {
  return std::static_pointer_cast<T>(LookupHandle(h, kind));
}

// ---- started programs (child_process.cpp) ----

// Waits on a handle of a started program: false when the handle is none,
// else *result is WAIT_OBJECT_0 or WAIT_TIMEOUT.
bool WaitChildProcess(HANDLE h, DWORD milliseconds, DWORD* result);

// ---- modules (module.cpp) ----

// Where a module's resources are: a view of the resource bytes, or none.
struct ResourceView {
  const unsigned char* data = nullptr;
  size_t size = 0;
};
// The resource bytes of a module handle (NULL = the program); false for a
// handle that is not a loaded module.
bool ModuleResources(HMODULE module, ResourceView* view);

// The host path of the running program (/proc/self/exe).
std::string ProgramHostPath();

// ---- resource format (resource.cpp) ----

// True when `data` starts with the resource-module magic.
bool HasResourceMagic(const unsigned char* data, size_t size);
// True when the whole block (header, directory, name texts, data ranges)
// lies within `size` bytes and is well formed.
bool ValidateResourceBlock(const unsigned char* data, size_t size);

// ---- resources of shared libraries read as data (elf_resources.cpp) ----

// True when `data` starts with the ELF magic.
bool IsElfFile(const unsigned char* data, size_t size);
// Where the resource block of a shared library's file lies: the bytes of
// its exported constant PCL_RESOURCE_SYMBOL, as long as the value of
// PCL_RESOURCE_SIZE_SYMBOL says (kFound, *offset and *length set). kNone
// for a library without the two symbols; kMalformed for a file that is no
// little-endian ELF object, has one symbol without the other, or names
// bytes outside the file or outside the symbols' sections.
enum class ElfResources { kFound, kNone, kMalformed };
ElfResources FindElfResources(const unsigned char* data, size_t size, size_t* offset, size_t* length);

// ---- the machine's settings (sysroot.cpp) ----

// A count that moves whenever MachineSetting may answer otherwise than
// before (a setting set, the state forgotten, the settings file read
// again); a value worked out from the settings stays right while it holds.
unsigned long long MachineSettingsGeneration();

// ---- processes and impersonation (process.cpp) ----

// The user the calling thread impersonates (ImpersonateLoggedOnUser), or
// NULL while it runs as the process's own user.
const std::u16string* ImpersonatedUser();

}  // namespace internal
}  // namespace plat
