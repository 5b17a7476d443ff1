// Files, folders and paths over the host's POSIX calls, with the original
// platform's dispositions, attributes and last-error codes.

// 64-bit file offsets (and, for files, times) in the 32-bit build too.
#define _FILE_OFFSET_BITS 64
// Both macros must stand before the first system header, which chooses its types by them, and
// glibc takes 64-bit times only together with 64-bit offsets.
#define _TIME_BITS 64

#include "win/file.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "internal.h"
#include "plat/sysroot.h"
#include "text_internal.h"
#include "win/error.h"

using plat::internal::HandleKind;
using plat::internal::HandleObject;

namespace {

// ---- objects ----

struct FileObject : HandleObject {
  FileObject() : HandleObject(HandleKind::File) {}
  // Runs when the last shared_ptr goes, so a read under way in another thread keeps its descriptor
  // even if the handle is closed meanwhile. A file to be deleted is removed by the path it was
  // opened with.
  ~FileObject() override {
    if (fd >= 0) close(fd);
    if (deleteOnClose) unlink(hostPath.c_str());
  }
  int fd = -1;
  std::string hostPath;
  // The rights asked for at opening. With neither of them the descriptor is still opened for
  // reading, so this flag alone makes ReadFile refuse.
  bool canRead = false;
  bool canWrite = false;
  bool deleteOnClose = false;
};

// Stands for a duplicate of a file's descriptor or for a memory file of its own. Views made from
// it are tracked in ViewTable and do not need it to stay alive.
struct MappingObject : HandleObject {
  MappingObject() : HandleObject(HandleKind::Mapping) {}
  ~MappingObject() override {
    if (fd >= 0) close(fd);
  }
  int fd = -1;  // a handle of its own: the file handle may be closed first
  uint64_t size = 0;
  bool writable = false;
};

// One match of a search. Its `st` is taken while the folder is read, so FindNextFileW reports the
// state at the start of the search.
struct FindEntry {
  std::string hostName;
  std::u16string name;
  struct stat st;
};

struct FindObject : HandleObject {
  FindObject() : HandleObject(HandleKind::Find) {}
  std::vector<FindEntry> entries;
  // Index of the entry FindNextFileW hands out next; FindFirstFileW delivers entry 0 itself and
  // leaves 1 here.
  size_t next = 0;
};

// Views stay valid until unmapped, whatever happens to their handles.
struct ViewTable {
  // Guards `views`, which holds the length of each live view by its start address. munmap needs
  // that length, and UnmapViewOfFile is given only the address.
  std::mutex lock;
  std::unordered_map<const void*, size_t> views;
};

// The table is never destroyed, so views can still be unmapped while static objects are being torn
// down at exit.
ViewTable& Views() {
  static ViewTable* t = new ViewTable;
  return *t;
}

// ---- paths ----

// Host path of a layer path; sets the last error when the path cannot name a file.
bool HostOf(LPCWSTR name, std::string* host) {
  if (!name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  if (!*name) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return false;
  }
  *host = plat::ToHostPath(plat::internal::WideOf(name));
  // An empty host path means that the layer path could not be translated.
  if (host->empty()) {
    SetLastError(ERROR_INVALID_NAME);
    return false;
  }
  return true;
}

// "/a/b" gives "/a"; "/a" and a name without any slash give "/".
std::string ParentOf(const std::string& host) {
  size_t slash = host.find_last_of('/');
  if (slash == std::string::npos || slash == 0) return "/";
  return host.substr(0, slash);
}

bool IsDir(const std::string& host) {
  struct stat st;
  return stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// ENOENT is "file not found" when the folder exists and "path not found" when not.
DWORD MissingError(const std::string& host) {
  return IsDir(ParentOf(host)) ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
}

// Refines ErrnoToWin for calls that have a path at hand. `err` is a copy, so the stat behind
// MissingError may change errno without harm.
void SetPathError(int err, const std::string& host) {
  if (err == ENOENT) {
    SetLastError(MissingError(host));
  } else if (err == ENOTDIR) {
    SetLastError(ERROR_PATH_NOT_FOUND);
  } else {
    plat::internal::SetErrorFromErrno(err);
  }
}

// Goes by the owner's write bit and not by what the process may do, since a superuser could write
// to the file regardless of it.
bool ReadOnlyMode(const struct stat& st) { return (st.st_mode & S_IWUSR) == 0; }

DWORD AttributesOf(const struct stat& st) {
  // Every regular file counts as an archive; pipes, sockets and device nodes fall into the last
  // case.
  DWORD a = S_ISDIR(st.st_mode)   ? FILE_ATTRIBUTE_DIRECTORY
            : S_ISREG(st.st_mode) ? FILE_ATTRIBUTE_ARCHIVE
                                  : FILE_ATTRIBUTE_DEVICE;
  if (ReadOnlyMode(st)) a |= FILE_ATTRIBUTE_READONLY;
  return a;
}

FILETIME WriteTimeOf(const struct stat& st) {
  return plat::internal::FileTimeFromUnix(st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
}
FILETIME AccessTimeOf(const struct stat& st) {
  return plat::internal::FileTimeFromUnix(st.st_atim.tv_sec, st.st_atim.tv_nsec);
}
// The host keeps no creation time that every file system gives; the last
// status change is the closest that always exists.
FILETIME CreationTimeOf(const struct stat& st) {
  // The earlier of the two times, compared by whole seconds, keeps a file from seeming created
  // after it was written. With a status change at 200 and a last write set back to 100, the result
  // is 100.
  const struct timespec& t = st.st_ctim.tv_sec < st.st_mtim.tv_sec ? st.st_ctim : st.st_mtim;
  return plat::internal::FileTimeFromUnix(t.tv_sec, t.tv_nsec);
}

std::shared_ptr<FileObject> FileOf(HANDLE h) {
  return plat::internal::Lookup<FileObject>(h, HandleKind::File);
}

// One write may take fewer bytes than offered, so the loop goes on with the rest. On false, errno
// still holds the reason for the caller.
bool WriteAll(int fd, const char* p, size_t n) {
  while (n) {
    ssize_t w = write(fd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

// Stops at end of file with true. On false, errno is that of the failed read or write, which
// CopyFileW picks up right after the call.
bool CopyContents(int from, int to) {
  char buf[65536];
  for (;;) {
    ssize_t r = read(from, buf, sizeof buf);
    if (r < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (r == 0) return true;
    if (!WriteAll(to, buf, static_cast<size_t>(r))) return false;
  }
}

// ---- wildcard matching, as the original compares names: without case ----
bool Matches(const std::u16string& pat, size_t p, const std::u16string& name, size_t n) {
  while (p < pat.size()) {
    char16_t c = pat[p];
    if (c == u'*') {
      while (p < pat.size() && pat[p] == u'*') ++p;
      if (p == pat.size()) return true;
      // The star may stand for nothing or for the whole rest, so the remaining pattern is tried at
      // each position, the end included. "a*c" on "abc" fails at "b" and then matches at "c".
      for (size_t k = n; k <= name.size(); ++k) {
        if (Matches(pat, p, name, k)) return true;
      }
      return false;
    }
    // A question mark needs a character too: "ab?" does not match "ab".
    if (n >= name.size()) return false;
    if (c != u'?' && plat::text::UpperChar(c) != plat::text::UpperChar(name[n])) return false;
    ++p;
    ++n;
  }
  return n == name.size();
}

// Takes the pattern by value because it may replace it.
bool WildcardMatch(std::u16string pat, const std::u16string& name) {
  if (pat == u"*.*") pat = u"*";  // every name, with or without a dot
  return Matches(pat, 0, name, 0);
}

void FillFindData(const FindEntry& e, LPWIN32_FIND_DATAW data) {
  memset(data, 0, sizeof *data);
  data->dwFileAttributes = AttributesOf(e.st);
  data->ftCreationTime = CreationTimeOf(e.st);
  data->ftLastAccessTime = AccessTimeOf(e.st);
  data->ftLastWriteTime = WriteTimeOf(e.st);
  // A folder reports size 0, whatever the host says about its own storage.
  uint64_t size = S_ISDIR(e.st.st_mode) ? 0 : static_cast<uint64_t>(e.st.st_size);
  data->nFileSizeHigh = static_cast<DWORD>(size >> 32);
  data->nFileSizeLow = static_cast<DWORD>(size);
  // No terminator is copied: the memset has supplied it, and FindFirstFileW leaves out names that
  // would fill the whole array.
  e.name.copy(data->cFileName, e.name.size());
}

// Copies a folder setting out in the "length, or size needed" manner.
UINT FolderOut(const std::string& key, const std::u16string& fallback, LPWSTR buffer, UINT size) {
  return plat::internal::CopyOutWide(plat::internal::FolderSetting(key, fallback), buffer, size);
}

std::u16string TempFolder() {
  std::u16string user = plat::Utf8ToWide(plat::MachineSetting("user", "user"));
  return plat::internal::FolderSetting("temp_dir", u"C:\\Users\\" + user + u"\\AppData\\Local\\Temp");
}

}  // namespace

// The layer's own rules are checked before the host is asked, because the host would permit some
// of these cases or report them under another code. Share mode and template have no effect.
HANDLE CreateFileW(LPCWSTR name, DWORD access, DWORD /*share*/, LPSECURITY_ATTRIBUTES sa,
                   DWORD disposition, DWORD flags, HANDLE /*templateFile*/) {
  std::string host;
  if (!HostOf(name, &host)) return INVALID_HANDLE_VALUE;
  // The range test relies on the five dispositions being consecutive numbers. Truncating changes
  // the file and therefore needs write access.
  if (disposition < CREATE_NEW || disposition > TRUNCATE_EXISTING ||
      (disposition == TRUNCATE_EXISTING && !(access & GENERIC_WRITE))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  if (!IsDir(ParentOf(host))) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  bool wantRead = (access & GENERIC_READ) != 0;
  bool wantWrite = (access & GENERIC_WRITE) != 0;
  struct stat st;
  bool existed = stat(host.c_str(), &st) == 0;
  // The host would open a folder for reading, so the refusal has to come from here.
  if (existed && S_ISDIR(st.st_mode)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  // A read-only file cannot be written nor replaced, whoever runs the program.
  if (existed && ReadOnlyMode(st) && (wantWrite || disposition == CREATE_ALWAYS)) {
    // For CREATE_NEW the answer is that the name is taken. GetTempFileNameW depends on this code
    // to move on to its next number; access denied would end its search.
    SetLastError(disposition == CREATE_NEW ? ERROR_FILE_EXISTS : ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  int mode = wantWrite ? (wantRead ? O_RDWR : O_WRONLY) : O_RDONLY;
  mode |= O_CLOEXEC;
  // These permissions apply only to a file created here, narrowed by the process's umask. With
  // 0444 the descriptor from this call can still write; the bits bind later openings.
  mode_t perm = (flags & FILE_ATTRIBUTE_READONLY) ? 0444 : 0666;
  // A security descriptor, whatever it holds, makes a new file its
  // creator's alone: the one protection the driver asks for.
  if (sa != nullptr && sa->lpSecurityDescriptor != nullptr) perm &= 0600;
  int fd = -1;
  bool already = false;
  switch (disposition) {
    case CREATE_NEW:
      fd = open(host.c_str(), mode | O_CREAT | O_EXCL, perm);
      break;
    case CREATE_ALWAYS:
    case OPEN_ALWAYS:
      // Trying O_EXCL first lets the host decide in one step whether the file is new. Only EEXIST
      // leads to the second open, which must then find the file.
      fd = open(host.c_str(), mode | O_CREAT | O_EXCL, perm);
      if (fd < 0 && errno == EEXIST) {
        already = true;
        fd = open(host.c_str(), mode | (disposition == CREATE_ALWAYS ? O_TRUNC : 0));
      }
      break;
    case OPEN_EXISTING:
      fd = open(host.c_str(), mode);
      break;
    case TRUNCATE_EXISTING:
      fd = open(host.c_str(), mode | O_TRUNC);
      break;
  }
  if (fd < 0) {
    // Saved at once, as the calls that follow may change errno.
    int err = errno;
    if (err == EEXIST) {
      SetLastError(ERROR_FILE_EXISTS);
    } else {
      SetPathError(err, host);
    }
    return INVALID_HANDLE_VALUE;
  }
  // From here on the object owns the descriptor, and its destructor closes it.
  auto file = std::make_shared<FileObject>();
  file->fd = fd;
  file->hostPath = host;
  file->canRead = wantRead;
  file->canWrite = wantWrite;
  file->deleteOnClose = (flags & FILE_FLAG_DELETE_ON_CLOSE) != 0;
  HANDLE h = plat::internal::AddHandle(file);
  // Set last and on success too, because callers of CREATE_ALWAYS and OPEN_ALWAYS learn from it
  // whether the file was there before.
  SetLastError(already ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  return h;
}

// Repeats the host's read until the count is reached or the file ends, as one read may deliver
// less. After an error the bytes already read are still counted in `readOut`.
BOOL ReadFile(HANDLE h, LPVOID buffer, DWORD toRead, LPDWORD readOut, void* /*overlapped*/) {
  if (readOut) *readOut = 0;
  auto file = FileOf(h);
  if (!file) return FALSE;
  if (!file->canRead) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (!buffer && toRead) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  DWORD total = 0;
  while (total < toRead) {
    ssize_t r = read(file->fd, static_cast<char*>(buffer) + total, toRead - total);
    if (r < 0) {
      // A signal came before any byte was moved; the same read is simply tried again.
      if (errno == EINTR) continue;
      plat::internal::SetErrorFromErrno(errno);
      if (readOut) *readOut = total;
      return FALSE;
    }
    if (r == 0) break;  // end of file: success with fewer bytes
    total += static_cast<DWORD>(r);
  }
  if (readOut) *readOut = total;
  return TRUE;
}

// Works like ReadFile in the other direction: partial writes are continued, and after an error
// `written` tells how much the host had taken.
BOOL WriteFile(HANDLE h, LPCVOID buffer, DWORD toWrite, LPDWORD written, void* /*overlapped*/) {
  if (written) *written = 0;
  auto file = FileOf(h);
  if (!file) return FALSE;
  if (!file->canWrite) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (!buffer && toWrite) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  DWORD total = 0;
  while (total < toWrite) {
    ssize_t w = write(file->fd, static_cast<const char*>(buffer) + total, toWrite - total);
    if (w < 0) {
      if (errno == EINTR) continue;
      plat::internal::SetErrorFromErrno(errno);
      if (written) *written = total;
      return FALSE;
    }
    total += static_cast<DWORD>(w);
  }
  if (written) *written = total;
  return TRUE;
}

BOOL SetFilePointerEx(HANDLE h, LARGE_INTEGER distance, LARGE_INTEGER* newPos, DWORD method) {
  auto file = FileOf(h);
  if (!file) return FALSE;
  // An unknown method becomes -1, which serves as the mark for a wrong argument.
  int whence = method == FILE_BEGIN ? SEEK_SET : method == FILE_CURRENT ? SEEK_CUR : method == FILE_END ? SEEK_END : -1;
  if (whence < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Works out the start as an absolute position, so that a target before the file's beginning gets
  // its own error code. From position 100, a distance of -30 with FILE_CURRENT leads to 70.
  off_t base = whence == SEEK_SET ? 0 : lseek(file->fd, 0, whence);
  if (base < 0 || (distance.QuadPart < 0 && base + distance.QuadPart < 0)) {
    SetLastError(ERROR_NEGATIVE_SEEK);
    return FALSE;
  }
  // A target past the end is accepted; the file grows only when something is written there or
  // SetEndOfFile is called.
  off_t pos = lseek(file->fd, base + distance.QuadPart, SEEK_SET);
  if (pos < 0) {
    plat::internal::SetErrorFromErrno(errno);
    return FALSE;
  }
  if (newPos) newPos->QuadPart = pos;
  return TRUE;
}

DWORD SetFilePointer(HANDLE h, LONG distance, PLONG distanceHigh, DWORD method) {
  LARGE_INTEGER d;
  if (distanceHigh) {
    // The low half passes through uint32_t, or a negative `distance` would spread its sign over
    // the high half. A high half of -1 with a low half of -10 gives -10.
    d.QuadPart = static_cast<LONGLONG>((static_cast<uint64_t>(static_cast<uint32_t>(*distanceHigh)) << 32) |
                                       static_cast<uint32_t>(distance));
  } else {
    // Without a high half the distance is a signed 32-bit number, so moving backwards still works.
    d.QuadPart = distance;
  }
  LARGE_INTEGER pos;
  if (!SetFilePointerEx(h, d, &pos, method)) return INVALID_SET_FILE_POINTER;
  // The return value holds 32 bits, so a position beyond them cannot be told to a caller who gave
  // no place for the high half.
  if (!distanceHigh && pos.QuadPart > 0xFFFFFFFFLL) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_SET_FILE_POINTER;
  }
  if (distanceHigh) *distanceHigh = static_cast<LONG>(pos.QuadPart >> 32);
  SetLastError(NO_ERROR);  // tells a position of 0xFFFFFFFF from a failure
  return static_cast<DWORD>(pos.QuadPart);
}

BOOL SetEndOfFile(HANDLE h) {
  auto file = FileOf(h);
  if (!file) return FALSE;
  if (!file->canWrite) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  // The current position becomes the end, so callers seek first. A position past the old end
  // lengthens the file with zeros.
  off_t pos = lseek(file->fd, 0, SEEK_CUR);
  if (pos < 0 || ftruncate(file->fd, pos) != 0) {
    plat::internal::SetErrorFromErrno(errno);
    return FALSE;
  }
  return TRUE;
}

BOOL FlushFileBuffers(HANDLE h) {
  auto file = FileOf(h);
  if (!file) return FALSE;
  // EINVAL says that this kind of descriptor cannot be synchronised, a pipe for instance, and
  // counts as success.
  if (fdatasync(file->fd) != 0 && errno != EINVAL) {
    plat::internal::SetErrorFromErrno(errno);
    return FALSE;
  }
  return TRUE;
}

BOOL GetFileSizeEx(HANDLE h, LARGE_INTEGER* size) {
  auto file = FileOf(h);
  if (!file) return FALSE;
  struct stat st;
  if (fstat(file->fd, &st) != 0) {
    plat::internal::SetErrorFromErrno(errno);
    return FALSE;
  }
  if (size) size->QuadPart = st.st_size;
  return TRUE;
}

DWORD GetFileSize(HANDLE h, LPDWORD sizeHigh) {
  LARGE_INTEGER size;
  if (!GetFileSizeEx(h, &size)) return INVALID_FILE_SIZE;
  if (sizeHigh) *sizeHigh = static_cast<DWORD>(static_cast<uint64_t>(size.QuadPart) >> 32);
  // A low half of 0xFFFFFFFF equals INVALID_FILE_SIZE; the cleared last error tells such a size
  // from a failure.
  SetLastError(NO_ERROR);
  return static_cast<DWORD>(size.QuadPart);
}

BOOL GetFileTime(HANDLE h, LPFILETIME creation, LPFILETIME access, LPFILETIME write) {
  auto file = FileOf(h);
  if (!file) return FALSE;
  struct stat st;
  if (fstat(file->fd, &st) != 0) {
    plat::internal::SetErrorFromErrno(errno);
    return FALSE;
  }
  if (creation) *creation = CreationTimeOf(st);
  if (access) *access = AccessTimeOf(st);
  if (write) *write = WriteTimeOf(st);
  return TRUE;
}

BOOL SetFileTime(HANDLE h, const FILETIME* /*creation*/, const FILETIME* access, const FILETIME* write) {
  auto file = FileOf(h);
  if (!file) return FALSE;
  struct timespec ts[2];
  // futimens expects the access time first and the write time second, and this array keeps the
  // same order.
  const FILETIME* given[2] = {access, write};
  for (int i = 0; i < 2; ++i) {
    int64_t sec;
    long nsec;
    // NULL, or a time of 0, leaves that time unchanged.
    if (!given[i] || (given[i]->dwLowDateTime == 0 && given[i]->dwHighDateTime == 0) ||
        !plat::internal::FileTimeToUnix(*given[i], &sec, &nsec)) {
      ts[i].tv_sec = 0;
      ts[i].tv_nsec = UTIME_OMIT;
    } else {
      ts[i].tv_sec = static_cast<time_t>(sec);
      ts[i].tv_nsec = nsec;
    }
  }
  if (futimens(file->fd, ts) != 0) {
    plat::internal::SetErrorFromErrno(errno);
    return FALSE;
  }
  return TRUE;
}

// Serves every kind of handle, since each object releases what it holds in its own destructor.
BOOL CloseHandle(HANDLE object) {
  auto released = plat::internal::RemoveHandle(object);
  return released ? TRUE : FALSE;  // the object goes when its last user lets go
}

BOOL DeleteFileW(LPCWSTR name) {
  std::string host;
  if (!HostOf(name, &host)) return FALSE;
  struct stat st;
  // lstat looks at a link itself, so a link whose target is gone can still be deleted.
  if (lstat(host.c_str(), &st) != 0) {
    SetPathError(errno, host);
    return FALSE;
  }
  // The host's unlink asks for rights on the folder and not on the file, so the read-only rule
  // must be enforced here. A symbolic link is no regular file and is not held to it.
  if (S_ISDIR(st.st_mode) || (S_ISREG(st.st_mode) && ReadOnlyMode(st))) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (unlink(host.c_str()) != 0) {
    SetPathError(errno, host);
    return FALSE;
  }
  return TRUE;
}

BOOL CopyFileW(LPCWSTR from, LPCWSTR to, BOOL failIfExists) {
  std::string src, dst;
  // When `from` fails, `to` is not looked at, so the last error belongs to the first bad path.
  if (!HostOf(from, &src) || !HostOf(to, &dst)) return FALSE;
  int in = open(src.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) {
    SetPathError(errno, src);
    return FALSE;
  }
  struct stat st;
  if (fstat(in, &st) != 0 || S_ISDIR(st.st_mode)) {
    close(in);
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  struct stat dst_st;
  if (stat(dst.c_str(), &dst_st) == 0) {
    if (failIfExists) {
      close(in);
      SetLastError(ERROR_FILE_EXISTS);
      return FALSE;
    }
    if (S_ISDIR(dst_st.st_mode) || ReadOnlyMode(dst_st)) {
      close(in);
      SetLastError(ERROR_ACCESS_DENIED);
      return FALSE;
    }
    // Device and inode together identify a file under any name. This must come before the target
    // is opened, because O_TRUNC would empty the source as well.
    if (dst_st.st_dev == st.st_dev && dst_st.st_ino == st.st_ino) {
      close(in);
      SetLastError(ERROR_SHARING_VIOLATION);  // a file cannot replace itself
      return FALSE;
    }
  }
  // O_EXCL repeats the failIfExists test at the moment of creation, in case the file has appeared
  // since the stat. The source's permissions go to a new target only, so a copy of a read-only
  // file starts read-only.
  int out = open(dst.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | (failIfExists ? O_EXCL : 0),
                 st.st_mode & 0777);
  if (out < 0) {
    int err = errno;
    close(in);
    if (err == EEXIST) {
      SetLastError(ERROR_FILE_EXISTS);
    } else {
      SetPathError(err, dst);
    }
    return FALSE;
  }
  bool ok = CopyContents(in, out);
  // Taken before the descriptors are closed, which could overwrite it; it has a meaning only if
  // the copy failed.
  int err = errno;
  if (ok) {
    struct timespec ts[2] = {st.st_atim, st.st_mtim};  // a copy keeps the write time
    // Done after the last write, which would otherwise move the write time to now. If it fails,
    // the copy still counts as made.
    futimens(out, ts);
  }
  close(in);
  // Some file systems report a failed write only on closing, so a bad close turns a good copy into
  // a failure.
  if (close(out) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    // An incomplete target is not left behind.
    unlink(dst.c_str());
    plat::internal::SetErrorFromErrno(err);
    return FALSE;
  }
  return TRUE;
}

BOOL MoveFileExW(LPCWSTR from, LPCWSTR to, DWORD flags) {
  std::string src, dst;
  if (!HostOf(from, &src) || !HostOf(to, &dst)) return FALSE;
  struct stat st;
  if (lstat(src.c_str(), &st) != 0) {
    SetPathError(errno, src);
    return FALSE;
  }
  struct stat dst_st;
  if (lstat(dst.c_str(), &dst_st) == 0) {
    // Two names for one file are not a conflict, so neither the replace flag nor the read-only
    // rule applies to them.
    bool same = dst_st.st_dev == st.st_dev && dst_st.st_ino == st.st_ino;
    if (!same && !(flags & MOVEFILE_REPLACE_EXISTING)) {
      SetLastError(ERROR_ALREADY_EXISTS);
      return FALSE;
    }
    if (!same && (S_ISDIR(dst_st.st_mode) || ReadOnlyMode(dst_st))) {
      // The host's rename would replace a read-only target without complaint, so the refusal is
      // made here.
      SetLastError(ERROR_ACCESS_DENIED);
      return FALSE;
    }
  }
  if (rename(src.c_str(), dst.c_str()) == 0) return TRUE;
  // rename cannot cross file systems. Only regular files take the way by copying; a folder in this
  // case ends in the error below.
  if (errno == EXDEV && S_ISREG(st.st_mode)) {
    // Another host file system (drive Z:): copy, then remove the original.
    if (!CopyFileW(from, to, FALSE)) return FALSE;
    if (unlink(src.c_str()) != 0) {
      SetPathError(errno, src);
      return FALSE;
    }
    return TRUE;
  }
  // The source was found by lstat above, so ENOENT now points to the target's folder, and the
  // error is judged by that path.
  SetPathError(errno, errno == ENOENT ? dst : src);
  return FALSE;
}

BOOL CreateDirectoryW(LPCWSTR name, LPSECURITY_ATTRIBUTES /*sa*/) {
  std::string host;
  if (!HostOf(name, &host)) return FALSE;
  if (mkdir(host.c_str(), 0777) != 0) {
    int err = errno;
    if (err == EEXIST) {
      SetLastError(ERROR_ALREADY_EXISTS);
    } else if (err == ENOENT || err == ENOTDIR) {
      // mkdir gives ENOENT for a missing parent and not for the new name, so "file not found"
      // would mislead.
      SetLastError(ERROR_PATH_NOT_FOUND);
    } else {
      plat::internal::SetErrorFromErrno(err);
    }
    return FALSE;
  }
  return TRUE;
}

BOOL RemoveDirectoryW(LPCWSTR name) {
  std::string host;
  if (!HostOf(name, &host)) return FALSE;
  if (rmdir(host.c_str()) != 0) {
    int err = errno;
    if (err == ENOTDIR) {
      // ENOTDIR has two causes: with the parent folder in place the name itself is something other
      // than a folder, otherwise the path to it is broken.
      SetLastError(IsDir(ParentOf(host)) ? ERROR_DIRECTORY : ERROR_PATH_NOT_FOUND);
    } else {
      SetPathError(err, host);
    }
    return FALSE;
  }
  return TRUE;
}

DWORD GetFileAttributesW(LPCWSTR name) {
  std::string host;
  if (!HostOf(name, &host)) return INVALID_FILE_ATTRIBUTES;
  struct stat st;
  // stat follows links, so a link reports its target's attributes, and one without a target counts
  // as missing.
  if (stat(host.c_str(), &st) != 0) {
    SetPathError(errno, host);
    return INVALID_FILE_ATTRIBUTES;
  }
  return AttributesOf(st);
}

BOOL SetFileAttributesW(LPCWSTR name, DWORD attributes) {
  std::string host;
  if (!HostOf(name, &host)) return FALSE;
  struct stat st;
  if (stat(host.c_str(), &st) != 0) {
    SetPathError(errno, host);
    return FALSE;
  }
  // Only the read-only attribute has a host counterpart: the write permission.
  mode_t mode = st.st_mode & 07777;
  // Making a file read-only clears all three write bits, and undoing it returns only the owner's:
  // 0666 becomes 0444 and then 0644. ReadOnlyMode looks at just that bit.
  mode = (attributes & FILE_ATTRIBUTE_READONLY) ? (mode & ~static_cast<mode_t>(0222)) : (mode | S_IWUSR);
  if (chmod(host.c_str(), mode) != 0) {
    plat::internal::SetErrorFromErrno(errno);
    return FALSE;
  }
  return TRUE;
}

// Reads and sorts the whole folder at once, so changes made during the search do not disturb it
// and no host directory stays open between calls.
HANDLE FindFirstFileW(LPCWSTR pattern, LPWIN32_FIND_DATAW data) {
  if (!pattern || !data) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  std::u16string full = plat::internal::WideOf(pattern);
  size_t sep = full.find_last_of(u"\\/");
  std::u16string folder;
  std::u16string name;
  if (sep == std::u16string::npos) {
    // A drive without a separator: "C:*.txt" splits into the folder "C:" and the pattern "*.txt".
    if (full.size() >= 2 && full[1] == u':') {
      folder = full.substr(0, 2);
      name = full.substr(2);
    } else {
      folder = u".";
      name = full;
    }
  } else {
    // The separator stays with the folder, so "C:\*" searches "C:\" and not "C:".
    folder = full.substr(0, sep + 1);
    name = full.substr(sep + 1);
  }
  // A pattern that ends in a separator names no entry to look for.
  if (name.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  // Only the folder is normalised; the last part may hold wildcards and is matched as it was
  // given.
  std::u16string normFolder;
  if (!plat::internal::NormalizeWinPath(folder, &normFolder)) {
    SetLastError(ERROR_INVALID_NAME);
    return INVALID_HANDLE_VALUE;
  }
  std::string hostFolder = plat::ToHostPath(normFolder);
  DIR* dir = opendir(hostFolder.c_str());
  if (!dir) {
    SetLastError(errno == ENOENT || errno == ENOTDIR ? ERROR_PATH_NOT_FOUND : plat::internal::ErrnoToWin(errno));
    return INVALID_HANDLE_VALUE;
  }
  // A normalised root such as "C:\" has three characters. A root lists no "." and "..", while
  // other folders keep the two as the host delivers them.
  bool atRoot = normFolder.size() == 3;
  auto find = std::make_shared<FindObject>();
  while (struct dirent* de = readdir(dir)) {
    std::string hostName = de->d_name;
    if (atRoot && (hostName == "." || hostName == "..")) continue;
    FindEntry e;
    e.hostName = hostName;
    e.name = plat::Utf8ToWide(hostName);
    // Length and pattern are tested on the UTF-16 name, the form that goes into cFileName.
    if (e.name.size() >= MAX_PATH || !WildcardMatch(name, e.name)) continue;
    if (stat((hostFolder + "/" + hostName).c_str(), &e.st) != 0) continue;  // a dangling link
    find->entries.push_back(std::move(e));
  }
  closedir(dir);
  if (find->entries.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  // The order the original's file system gives: by name, without case.
  std::sort(find->entries.begin(), find->entries.end(), [](const FindEntry& a, const FindEntry& b) {
    size_t n = std::min(a.name.size(), b.name.size());
    for (size_t i = 0; i < n; ++i) {
      WCHAR x = plat::text::UpperChar(a.name[i]);
      WCHAR y = plat::text::UpperChar(b.name[i]);
      if (x != y) return x < y;
    }
    // The shorter of two names goes first if it begins the longer one. Names that differ only in
    // case, which the host allows side by side, are then compared exactly, so their order is
    // settled.
    return a.name.size() != b.name.size() ? a.name.size() < b.name.size() : a.name < b.name;
  });
  FillFindData(find->entries[0], data);
  find->next = 1;
  SetLastError(ERROR_SUCCESS);
  return plat::internal::AddHandle(find);
}

BOOL FindNextFileW(HANDLE h, LPWIN32_FIND_DATAW data) {
  auto find = plat::internal::Lookup<FindObject>(h, HandleKind::Find);
  if (!find) return FALSE;
  if (!data) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // The normal end of a search, which callers tell from a failure by this code. The handle stays
  // open until FindClose.
  if (find->next >= find->entries.size()) {
    SetLastError(ERROR_NO_MORE_FILES);
    return FALSE;
  }
  FillFindData(find->entries[find->next++], data);
  return TRUE;
}

BOOL FindClose(HANDLE h) {
  // CloseHandle accepts any kind of handle, so the kind is tested first; otherwise a file handle
  // passed here would be closed.
  if (!plat::internal::LookupHandle(h, HandleKind::Find)) return FALSE;
  return CloseHandle(h);
}

DWORD GetTempPathW(DWORD size, LPWSTR buffer) {
  std::u16string path = TempFolder();
  // Callers append a file name directly, so the path must end in a separator.
  if (path.back() != u'\\') path += u'\\';
  return plat::internal::CopyOutWide(path, buffer, size);
}

// With a number given, the name is only built: no file is created and none is looked for. With 0,
// an empty file is created and left in place, which reserves the name.
UINT GetTempFileNameW(LPCWSTR path, LPCWSTR prefix, UINT unique, LPWSTR tempFileName) {
  if (!path || !tempFileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::u16string folder = plat::internal::WideOf(path);
  if (folder.empty()) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return 0;
  }
  std::string hostFolder;
  if (!HostOf(path, &hostFolder)) return 0;
  if (!IsDir(hostFolder)) {
    SetLastError(ERROR_DIRECTORY);
    return 0;
  }
  if (folder.back() != u'\\' && folder.back() != u'/') folder += u'\\';
  // Only the first three characters of the prefix are used.
  std::u16string pre = plat::internal::WideOf(prefix).substr(0, 3);
  // The caller's buffer holds MAX_PATH characters.
  if (folder.size() + pre.size() + 8 >= MAX_PATH) {
    // The 8 covers four hex digits and ".tmp". A name of 259 characters still fits, with its
    // terminator in the last place.
    SetLastError(ERROR_BUFFER_OVERFLOW);
    return 0;
  }
  auto makeName = [&](UINT n) {
    static const char16_t kHex[] = u"0123456789ABCDEF";
    std::u16string s = folder + pre;
    // Takes four hex digits from the highest down, so 0x2F becomes "002F".
    for (int shift = 12; shift >= 0; shift -= 4) s += kHex[(n >> shift) & 0xF];
    return s + u".tmp";
  };
  if (unique) {
    std::u16string name = makeName(unique & 0xFFFF);
    name.copy(tempFileName, name.size());
    tempFileName[name.size()] = 0;
    return unique & 0xFFFF;
  }
  // Start where another process is unlikely to be, then walk on past taken names.
  static std::atomic<unsigned> counter{static_cast<unsigned>(
      getpid() * 7919u + static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()))};
  UINT start = counter.fetch_add(1) & 0xFFFF;
  // The tries visit each number from 1 to 0xFFFF once, wrapping round from wherever they start.
  for (UINT i = 0; i < 0xFFFF; ++i) {
    UINT n = ((start + i) % 0xFFFF) + 1;  // never 0
    std::u16string name = makeName(n);
    // CREATE_NEW tests and takes the name in one step, so two processes cannot be given the same
    // one.
    HANDLE h = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
      CloseHandle(h);
      name.copy(tempFileName, name.size());
      tempFileName[name.size()] = 0;
      // The next call goes on behind this number instead of meeting the same taken names: after
      // 0x1234 it begins with 0x1235.
      counter.store(n);
      SetLastError(ERROR_SUCCESS);
      return n;
    }
    // Only a taken name is worth another try. Other failures end the search with CreateFileW's
    // error left in place.
    if (GetLastError() != ERROR_FILE_EXISTS) return 0;
  }
  SetLastError(ERROR_FILE_EXISTS);
  return 0;
}

UINT GetWindowsDirectoryW(LPWSTR buffer, UINT size) { return FolderOut("windows_dir", u"C:\\Windows", buffer, size); }

UINT GetSystemWindowsDirectoryW(LPWSTR buffer, UINT size) {
  return FolderOut("windows_dir", u"C:\\Windows", buffer, size);
}

UINT GetSystemDirectoryW(LPWSTR buffer, UINT size) {
  return FolderOut("system_dir", u"C:\\Windows\\System32", buffer, size);
}

DWORD GetCurrentDirectoryW(DWORD size, LPWSTR buffer) {
  return plat::internal::CopyOutWide(plat::internal::CurrentDirectory(), buffer, size);
}

BOOL SetCurrentDirectoryW(LPCWSTR path) {
  if (!path || !*path) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::u16string norm;
  if (!plat::internal::NormalizeWinPath(plat::internal::WideOf(path), &norm)) {
    SetLastError(ERROR_INVALID_NAME);
    return FALSE;
  }
  std::string host = plat::ToHostPath(norm);
  struct stat st;
  // The folder is checked before it is stored, so a failed call leaves the current one as it was.
  if (stat(host.c_str(), &st) != 0) {
    SetPathError(errno, host);
    return FALSE;
  }
  if (!S_ISDIR(st.st_mode)) {
    SetLastError(ERROR_DIRECTORY);
    return FALSE;
  }
  plat::internal::SetCurrentDirectory(norm);
  return TRUE;
}

DWORD GetFullPathNameW(LPCWSTR name, DWORD size, LPWSTR buffer, LPWSTR* filePart) {
  if (filePart) *filePart = nullptr;
  if (!name || !*name) {
    SetLastError(ERROR_INVALID_NAME);
    return 0;
  }
  std::u16string in = plat::internal::WideOf(name);
  std::u16string full;
  if (!plat::internal::NormalizeWinPath(in, &full)) {
    SetLastError(ERROR_INVALID_NAME);
    return 0;
  }
  // A trailing separator names a folder and stays.
  if ((in.back() == u'\\' || in.back() == u'/') && full.size() > 3) full += u'\\';
  DWORD r = plat::internal::CopyOutWide(full, buffer, size);
  // The two are equal only if the text went into the buffer, and only then may `filePart` point
  // into it. A path that ends in a separator has no file part, and the pointer stays null.
  if (r == full.size() && filePart && full.back() != u'\\') {
    *filePart = buffer + full.find_last_of(u'\\') + 1;
  }
  return r;
}

HANDLE CreateFileMappingW(HANDLE fileHandle, LPSECURITY_ATTRIBUTES /*sa*/, DWORD protect, DWORD sizeHigh,
                          DWORD sizeLow, LPCWSTR /*name*/) {
  bool writable;
  if (protect == PAGE_READONLY) {
    writable = false;
  } else if (protect == PAGE_READWRITE) {
    writable = true;
  } else {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // The size arrives in two halves; 0 asks for the file's whole length and is refused for memory
  // without a file.
  uint64_t size = (static_cast<uint64_t>(sizeHigh) << 32) | sizeLow;
  auto mapping = std::make_shared<MappingObject>();
  mapping->writable = writable;
  if (fileHandle == INVALID_HANDLE_VALUE) {
    // Memory of its own, not backed by a file.
    if (size == 0) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
    }
    mapping->fd = memfd_create("pcl-mapping", MFD_CLOEXEC);
    // ftruncate gives the memory its size, and its bytes start as zeros. If this fails, the
    // object's destructor closes the descriptor.
    if (mapping->fd < 0 || ftruncate(mapping->fd, static_cast<off_t>(size)) != 0) {
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return nullptr;
    }
    mapping->size = size;
    mapping->writable = true;
  } else {
    auto file = FileOf(fileHandle);
    if (!file) return nullptr;
    // MapViewOfFile maps each view as readable, and the host allows that only on a descriptor open
    // for reading, so write access alone is not enough.
    if (!file->canRead || (writable && !file->canWrite)) {
      SetLastError(ERROR_ACCESS_DENIED);
      return nullptr;
    }
    struct stat st;
    if (fstat(file->fd, &st) != 0) {
      plat::internal::SetErrorFromErrno(errno);
      return nullptr;
    }
    uint64_t fileSize = static_cast<uint64_t>(st.st_size);
    if (size == 0) size = fileSize;
    if (size == 0) {
      SetLastError(ERROR_FILE_INVALID);  // an empty file cannot be mapped
      return nullptr;
    }
    if (size > fileSize) {
      // Only a writable mapping may grow its file.
      if (!writable || ftruncate(file->fd, static_cast<off_t>(size)) != 0) {
        SetLastError(writable ? ERROR_DISK_FULL : ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
      }
    }
    mapping->fd = fcntl(file->fd, F_DUPFD_CLOEXEC, 0);
    if (mapping->fd < 0) {
      plat::internal::SetErrorFromErrno(errno);
      return nullptr;
    }
    // Fixed from now on: MapViewOfFile measures against this value and not against the file's
    // later length.
    mapping->size = size;
  }
  SetLastError(ERROR_SUCCESS);
  return plat::internal::AddHandle(mapping);
}

LPVOID MapViewOfFile(HANDLE h, DWORD access, DWORD offsetHigh, DWORD offsetLow, SIZE_T bytes) {
  auto mapping = plat::internal::Lookup<MappingObject>(h, HandleKind::Mapping);
  if (!mapping) return nullptr;
  bool write = (access & FILE_MAP_WRITE) != 0;
  if (write && !mapping->writable) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  uint64_t offset = (static_cast<uint64_t>(offsetHigh) << 32) | offsetLow;
  // A multiple of 65536 is also a multiple of the host's page size, which mmap demands of an
  // offset.
  if (offset % 65536 != 0) {
    SetLastError(ERROR_MAPPED_ALIGNMENT);  // the original's allocation granularity
    return nullptr;
  }
  // The offset is tested first, so the subtraction cannot fall below zero, and comparing with the
  // remainder avoids a sum of offset and length that could wrap round.
  if (offset >= mapping->size || bytes > mapping->size - offset) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  // A length of 0 takes the rest: size 100000 from offset 65536 gives 34464 bytes.
  if (bytes == 0) bytes = static_cast<SIZE_T>(mapping->size - offset);
  // MAP_SHARED lets writes reach the file and the other views of it. The view outlives the
  // descriptor it was made from.
  void* p = mmap(nullptr, bytes, write ? PROT_READ | PROT_WRITE : PROT_READ, MAP_SHARED, mapping->fd,
                 static_cast<off_t>(offset));
  if (p == MAP_FAILED) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  ViewTable& t = Views();
  std::lock_guard<std::mutex> l(t.lock);
  t.views[p] = bytes;
  return p;
}

BOOL UnmapViewOfFile(LPCVOID base) {
  size_t bytes;
  {
    ViewTable& t = Views();
    std::lock_guard<std::mutex> l(t.lock);
    auto it = t.views.find(base);
    if (it == t.views.end()) {
      SetLastError(ERROR_INVALID_ADDRESS);
      return FALSE;
    }
    bytes = it->second;
    // The entry must go before the memory does. After munmap another thread could be given the
    // same address and record it, and erasing then would remove the new view's entry.
    t.views.erase(it);
  }
  munmap(const_cast<void*>(base), bytes);
  return TRUE;
}
