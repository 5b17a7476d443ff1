// The registry functions over the file-backed hives.
//
// Every call takes the one registry lock. Before a hive is used its file is
// looked at (device, inode, size, modification time): when it changed since
// it was read, another library or process wrote it and it is read again.
// A change takes the hive's lock file (flock) as well, reads the hive again
// under it when needed, applies the change and writes the whole hive to a
// new file that then replaces the old one, so that writers of two processes
// never lose each other's changes and readers never see half a file.
//
// Inside a batch of changes (plat/registry_admin.h) a change is applied to
// the tree in memory and kept in the hive's list of pending changes; the
// hive is written once, in the same way, when a key changed through is
// closed or flushed or the batch ends. Every pending change is a function
// of the tree, so that when the file changed under it (another process
// wrote the hive) the file's tree is read and the pending changes are made
// again on it: neither process loses an update.
#include "win/registry.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "hive.h"
#include "plat/registry_admin.h"
#include "plat/sysroot.h"
#include "win/error.h"
#include "win/locale.h"
#include "win/sysinfo.h"
#include "win/time.h"

using plat::reg::Fold;
using plat::reg::Key;
using plat::reg::Value;

struct PlatRegKey {
  uint32_t magic;
  int hive;
  std::vector<std::u16string> path;  // upper-cased names below the hive's root
  uint64_t id;                       // the key's id when the handle was made
  REGSAM access;
  bool changed = false;  // a change was made through it inside a batch
};

namespace {

constexpr uint32_t kHandleMagic = 0x4B474552;  // "REGK"
constexpr size_t kMaxHiveBytes = 256u << 20;
constexpr REGSAM kAllAccess = KEY_ALL_ACCESS;

struct FileSignature {
  bool exists = false;
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = 0;
  long long mtimeSec = 0;
  long mtimeNsec = 0;

  bool operator==(const FileSignature& o) const {
    return exists == o.exists && dev == o.dev && ino == o.ino && size == o.size && mtimeSec == o.mtimeSec &&
           mtimeNsec == o.mtimeNsec;
  }
  bool operator!=(const FileSignature& o) const { return !(*this == o); }
};

FileSignature SignatureOf(const struct stat& st) {
  FileSignature s;
  s.exists = true;
  s.dev = st.st_dev;
  s.ino = st.st_ino;
  s.size = st.st_size;
  s.mtimeSec = st.st_mtim.tv_sec;
  s.mtimeNsec = st.st_mtim.tv_nsec;
  return s;
}

FileSignature SignatureOfPath(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return FileSignature();
  return SignatureOf(st);
}

struct Hive;

// A change of a hive's tree: ERROR_SUCCESS when it changed the tree,
// kUnchanged when there was nothing to change, else the error (the tree is
// then untouched). It finds its keys by path and id, so that it can be made
// again on a tree read afresh.
using Change = std::function<LONG(Hive&)>;
constexpr LONG kUnchanged = -1;

struct Hive {
  explicit Hive(const char* name) : fileName(name) {}
  const char* fileName;
  std::string path;  // host path the tree was read from
  FileSignature signature;
  // The file the tree was read from, held open: while it is, no other file
  // can get its inode number, so a file put in its place is always seen.
  int fd = -1;
  bool loaded = false;
  bool stale = false;       // a write failed: the tree must be read again
  bool corrupt = false;     // the file is no hive: read as empty, moved aside by the first change
  bool unreadable = false;  // the file cannot be opened: changes are refused
  std::unique_ptr<Key> root;
  uint64_t nextId = plat::reg::kRootId + 1;
  std::vector<Change> pending;  // made inside a batch, not yet written
  uint64_t lookedInSnapshot = 0;  // the read snapshot in which the file was last looked at
  uint64_t generation = 0;        // the tree's number, new at every reading and change (see HiveGeneration)
};

struct Registry {
  std::mutex lock;
  // The print jobs' records have a file of their own: a job writes them
  // twice, and a machine with many printers has a large HKLM.hive.
  Hive hives[5] = {Hive("HKLM.hive"), Hive("HKCU.hive"), Hive("HKU.hive"), Hive("HKCR.hive"),
                   Hive("PRINTJOBS.hive")};
  std::set<PlatRegKey*> handles;
  std::vector<std::string> movedAside;  // damaged hive files moved aside, not yet taken
  std::string failedPath;                // the hive file whose last write failed, and why
  int failedErrno = 0;
  int batchDepth = 0;                    // open batches of changes
  bool flushAtExit = false;              // the exit handler that writes pending changes is set
};

Registry& R() {
  static Registry* r = new Registry;  // never destroyed: handles may be closed from exit handlers
  return *r;
}

std::string RegistryDir() { return plat::SysRoot() + "/registry"; }

ULONGLONG Now() {
  FILETIME ft;
  GetSystemTimeAsFileTime(&ft);
  return (static_cast<ULONGLONG>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
}

// Numbers the trees of every hive, never reset (a machine state reset or
// another system root keeps counting), so that a number once seen is never
// given to another tree.
std::atomic<uint64_t> g_treeNumbers{0};

void NewTree(Hive& h) { h.generation = ++g_treeNumbers; }

std::unique_ptr<Key> EmptyRoot() {
  auto root = std::make_unique<Key>();
  root->id = plat::reg::kRootId;
  return root;
}

void HoldFile(Hive& h, int fd) {
  if (h.fd >= 0) close(h.fd);
  h.fd = fd;
}

void LoadHive(Hive& h, const std::string& path) {
  NewTree(h);
  HoldFile(h, -1);
  h.path = path;
  h.loaded = true;
  h.stale = false;
  h.corrupt = false;
  h.unreadable = false;
  h.root = EmptyRoot();
  h.nextId = plat::reg::kRootId + 1;
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno != ENOENT) h.unreadable = true;
    h.signature = SignatureOfPath(path);
    return;
  }
  struct stat st;
  if (fstat(fd, &st) != 0) {
    close(fd);
    h.unreadable = true;
    h.signature = SignatureOfPath(path);
    return;
  }
  h.signature = SignatureOf(st);
  if (!S_ISREG(st.st_mode)) {
    close(fd);
    h.unreadable = true;
    return;
  }
  HoldFile(h, fd);
  if (static_cast<unsigned long long>(st.st_size) > kMaxHiveBytes) {
    h.corrupt = true;
    return;
  }
  std::string bytes(static_cast<size_t>(st.st_size), '\0');
  size_t got = 0;
  while (got < bytes.size()) {
    ssize_t r = pread(fd, &bytes[got], bytes.size() - got, static_cast<off_t>(got));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) break;
    got += static_cast<size_t>(r);
  }
  bytes.resize(got);
  std::unique_ptr<Key> root;
  uint64_t next = 0;
  if (!plat::reg::ParseHive(bytes, &root, &next)) {
    h.corrupt = true;
    return;
  }
  h.root = std::move(root);
  h.nextId = next;
}

std::string HivePathNow(const Hive& h) { return RegistryDir() + "/" + h.fileName; }

bool FileChanged(const Hive& h, const std::string& path) {
  return !h.loaded || h.stale || h.path != path || SignatureOfPath(path) != h.signature;
}

// Reads the file and makes the pending changes again on its tree.
void Reload(Hive& h, const std::string& path) {
  LoadHive(h, path);
  for (Change& change : h.pending) change(h);
}

LONG FlushHive(Hive& h);

// The calling thread's read snapshot: inside one, a hive's file is looked
// at by the first read only (0: no snapshot).
thread_local int t_snapshotDepth = 0;
thread_local uint64_t t_snapshot = 0;
std::atomic<uint64_t> g_snapshots{0};

// Makes the tree in memory the one in the file, with the pending changes.
// A read inside a snapshot that already looked at the file takes the tree
// as it is; a change always looks.
void Refresh(Hive& h, bool forRead = false) {
  std::string path = HivePathNow(h);
  if (forRead && t_snapshot != 0) {
    if (h.lookedInSnapshot == t_snapshot && h.loaded && !h.stale && h.path == path) return;
    h.lookedInSnapshot = t_snapshot;
  }
  // Changes made under another system root belong to that root's file (a
  // root already removed takes none).
  if (h.loaded && h.path != path && !h.pending.empty()) {
    std::error_code ec;
    if (std::filesystem::is_directory(std::filesystem::path(h.path).parent_path(), ec)) {
      FlushHive(h);
    } else {
      h.pending.clear();
    }
  }
  if (FileChanged(h, path)) Reload(h, path);
}

// The new files of the hive ("<hive>.new-<pid>-<n>") that a writer killed
// before its rename left: those of a process that no longer runs. Called
// with the hive's lock held, so no writer is between its write and its
// rename meanwhile.
void RemoveDeadWritersFiles(const Hive& h) {
  const std::string prefix = std::string(h.fileName) + ".new-";
  std::error_code ec;
  std::vector<std::filesystem::path> dead;
  for (const auto& entry : std::filesystem::directory_iterator(RegistryDir(), ec)) {
    const std::string name = entry.path().filename().string();
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string rest = name.substr(prefix.size());
    const size_t dash = rest.find('-');
    if (dash == 0 || dash == std::string::npos || dash > 9) continue;
    pid_t pid = 0;
    bool digits = true;
    for (size_t i = 0; i < dash; ++i) {
      digits = digits && rest[i] >= '0' && rest[i] <= '9';
      pid = pid * 10 + (rest[i] - '0');
    }
    if (digits && pid > 0 && pid != getpid() && kill(pid, 0) != 0 && errno == ESRCH) dead.push_back(entry.path());
  }
  for (const auto& path : dead) std::filesystem::remove(path, ec);
}

// Writes the tree to a new file and puts it in the hive file's place.
LONG Commit(Hive& h) {
  RemoveDeadWritersFiles(h);
  std::string data = plat::reg::SerializeHive(*h.root, h.nextId);
  if (data.size() > kMaxHiveBytes) {
    // A hive this large would not be read back: the change is refused.
    h.stale = true;
    return ERROR_CANTWRITE;
  }
  static std::atomic<unsigned> counter{0};
  std::string temp = h.path + ".new-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
  // The current user's hive holds that user's personal settings: readable by
  // the owner only.
  const mode_t mode = strcmp(h.fileName, "HKCU.hive") == 0 ? 0600 : 0644;
  int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  bool ok = fd >= 0;
  int why = ok ? 0 : errno;
  size_t done = 0;
  while (ok && done < data.size()) {
    ssize_t r = write(fd, data.data() + done, data.size() - done);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) {
      ok = false;
      why = r < 0 ? errno : ENOSPC;
    }
    if (r > 0) done += static_cast<size_t>(r);
  }
  struct stat st;
  if (ok && fstat(fd, &st) != 0) {
    ok = false;
    why = errno;
  }
  if (ok && h.corrupt) {
    // The unreadable file is kept for whoever wants to look at it.
    std::string aside = h.path + ".corrupt";
    if (rename(h.path.c_str(), aside.c_str()) == 0) {
      R().movedAside.push_back(aside);
    } else if (errno != ENOENT) {
      ok = false;
      why = errno;
    }
  }
  if (ok && rename(temp.c_str(), h.path.c_str()) != 0) {
    ok = false;
    why = errno;
  }
  if (!ok) {
    R().failedPath = h.path;
    R().failedErrno = why;
    if (fd >= 0) {
      close(fd);
      unlink(temp.c_str());
    }
    h.stale = true;  // the change did not reach the file: forget it
    return ERROR_CANTWRITE;
  }
  HoldFile(h, fd);
  h.corrupt = false;
  h.signature = SignatureOf(st);
  return ERROR_SUCCESS;
}

// The hive's lock file, held across reading and writing a change.
class WriteLock {
 public:
  explicit WriteLock(const std::string& hivePath) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(hivePath).parent_path(), ec);
    std::string path = hivePath + ".lock";
    fd_ = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ >= 0) {
      while (flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
      }
    }
  }
  ~WriteLock() {
    if (fd_ >= 0) {
      flock(fd_, LOCK_UN);
      close(fd_);
    }
  }
  WriteLock(const WriteLock&) = delete;
  WriteLock& operator=(const WriteLock&) = delete;
  bool ok() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// Writes the hive's pending changes to its file in one change. The pending
// list is empty afterwards; when the write failed, the tree is read again.
LONG FlushHive(Hive& h) {
  if (h.pending.empty()) return ERROR_SUCCESS;
  LONG rc;
  {
    WriteLock lock(h.path);
    if (!lock.ok()) {
      rc = ERROR_CANTWRITE;
    } else {
      if (FileChanged(h, h.path)) Reload(h, h.path);
      rc = h.unreadable ? ERROR_ACCESS_DENIED : Commit(h);
    }
  }
  h.pending.clear();
  if (rc != ERROR_SUCCESS) h.stale = true;
  return rc;
}

LONG FlushAll() {
  LONG first = ERROR_SUCCESS;
  for (Hive& h : R().hives) {
    LONG rc = FlushHive(h);
    if (first == ERROR_SUCCESS) first = rc;
  }
  return first;
}

void FlushAtExit() {
  // A thread caught inside a registry call at exit keeps its lock: nothing
  // is written then rather than the exit hanging.
  std::unique_lock<std::mutex> g(R().lock, std::try_to_lock);
  if (g.owns_lock()) FlushAll();
}

int PredefinedHive(HKEY key) {
  if (key == HKEY_LOCAL_MACHINE) return 0;
  if (key == HKEY_CURRENT_USER) return 1;
  if (key == HKEY_USERS) return 2;
  if (key == HKEY_CLASSES_ROOT) return 3;
  if (key == PLAT_HKEY_PRINT_JOBS) return 4;
  return -1;
}

REGSAM NormalizeAccess(REGSAM sam) {
  REGSAM a = sam & ~static_cast<REGSAM>(KEY_WOW64_32KEY | KEY_WOW64_64KEY);
  if (a & (MAXIMUM_ALLOWED | GENERIC_ALL)) a |= kAllAccess;
  if (a & GENERIC_READ) a |= KEY_READ;
  if (a & GENERIC_WRITE) a |= KEY_WRITE;
  return a;
}

bool Has(REGSAM access, REGSAM need) { return (access & need) == need; }

// What a key argument names: a hive and, for an opened key, its handle.
struct Base {
  int hive = -1;
  PlatRegKey* handle = nullptr;
  REGSAM access = kAllAccess;
};

LONG ResolveBase(HKEY key, Base* base) {
  int hive = PredefinedHive(key);
  if (hive >= 0) {
    base->hive = hive;
    return ERROR_SUCCESS;
  }
  if (!key || !R().handles.count(key) || key->magic != kHandleMagic) return ERROR_INVALID_HANDLE;
  base->hive = key->hive;
  base->handle = key;
  base->access = key->access;
  return ERROR_SUCCESS;
}

Key* Walk(Key* from, const std::vector<std::u16string>& folded) {
  Key* k = from;
  for (const auto& part : folded) {
    auto it = k->subKeys.find(part);
    if (it == k->subKeys.end()) return nullptr;
    k = it->second.get();
  }
  return k;
}

// The key of a base in its (refreshed) hive; NULL when it was deleted.
Key* NodeOf(const Base& base) {
  Hive& h = R().hives[base.hive];
  if (!base.handle) return h.root.get();
  Key* k = Walk(h.root.get(), base.handle->path);
  return k && k->id == base.handle->id ? k : nullptr;
}

std::vector<std::u16string> PathOf(const Base& base) {
  return base.handle ? base.handle->path : std::vector<std::u16string>();
}

// A key as a change names it: its path below the hive's root and its id.
struct KeyRef {
  std::vector<std::u16string> path;
  uint64_t id = plat::reg::kRootId;
};

KeyRef RefOf(const Base& base) {
  KeyRef ref;
  if (base.handle) {
    ref.path = base.handle->path;
    ref.id = base.handle->id;
  }
  return ref;
}

Key* At(Hive& h, const KeyRef& ref) {
  Key* k = Walk(h.root.get(), ref.path);
  return k && k->id == ref.id ? k : nullptr;
}

// Makes the missing keys of `parts` below `from`. A key made the first time
// gets a new id, written to `ids`; made again on a tree read afresh, it
// gets the same id, so that handles made for it stay its handles.
Key* MakePath(Hive& h, Key* from, const std::vector<std::u16string>& parts, const std::vector<std::u16string>& folded,
              std::vector<uint64_t>* ids, ULONGLONG now, bool* created) {
  ids->resize(parts.size(), 0);
  Key* k = from;
  for (size_t i = 0; i < parts.size(); ++i) {
    auto it = k->subKeys.find(folded[i]);
    if (it != k->subKeys.end()) {
      k = it->second.get();
      continue;
    }
    auto fresh = std::make_unique<Key>();
    fresh->name = parts[i];
    if ((*ids)[i] != 0) {
      fresh->id = (*ids)[i];
      h.nextId = std::max(h.nextId, fresh->id + 1);
    } else {
      fresh->id = h.nextId++;
      (*ids)[i] = fresh->id;
    }
    fresh->lastWrite = now;
    k->lastWrite = now;
    Key* next = fresh.get();
    k->subKeys[folded[i]] = std::move(fresh);
    k = next;
    *created = true;
  }
  return k;
}

// Splits a sub key path; one trailing backslash is allowed.
LONG SplitPath(LPCWSTR subKey, std::vector<std::u16string>* parts) {
  parts->clear();
  if (!subKey || !*subKey) return ERROR_SUCCESS;
  if (subKey[0] == u'\\') return ERROR_BAD_PATHNAME;
  std::u16string s(subKey);
  size_t pos = 0;
  while (pos < s.size()) {
    size_t next = s.find(u'\\', pos);
    if (next == std::u16string::npos) next = s.size();
    if (next == pos) return ERROR_BAD_PATHNAME;
    if (next - pos > plat::reg::kMaxKeyNameChars) return ERROR_INVALID_PARAMETER;
    parts->push_back(s.substr(pos, next - pos));
    pos = next + 1;
  }
  if (parts->size() > plat::reg::kMaxDepth) return ERROR_INVALID_PARAMETER;
  return ERROR_SUCCESS;
}

std::vector<std::u16string> FoldAll(const std::vector<std::u16string>& parts) {
  std::vector<std::u16string> out;
  out.reserve(parts.size());
  for (const auto& p : parts) out.push_back(Fold(p));
  return out;
}

PlatRegKey* NewHandle(int hive, std::vector<std::u16string> path, uint64_t id, REGSAM access) {
  PlatRegKey* k = new PlatRegKey{kHandleMagic, hive, std::move(path), id, access};
  R().handles.insert(k);
  return k;
}

std::u16string NameOf(LPCWSTR name) { return name ? std::u16string(name) : std::u16string(); }

Value* FindValue(Key* key, const std::u16string& name) {
  std::u16string folded = Fold(name);
  for (auto& v : key->values) {
    if (v.name.size() == name.size() && Fold(v.name) == folded) return &v;
  }
  return nullptr;
}

// The usual "bytes or needed size" answer.
LONG CopyData(const std::string& bytes, LPBYTE data, LPDWORD dataBytes) {
  if (!dataBytes) return ERROR_SUCCESS;
  DWORD need = static_cast<DWORD>(bytes.size());
  if (!data) {
    *dataBytes = need;
    return ERROR_SUCCESS;
  }
  if (*dataBytes < need) {
    *dataBytes = need;
    return ERROR_MORE_DATA;
  }
  if (need) memcpy(data, bytes.data(), need);
  *dataBytes = need;
  return ERROR_SUCCESS;
}

// A read of one key: the base resolved, its hive fresh, the access checked.
LONG BeginRead(HKEY key, REGSAM need, Base* base, Key** node) {
  LONG rc = ResolveBase(key, base);
  if (rc != ERROR_SUCCESS) return rc;
  Refresh(R().hives[base->hive], true);
  *node = NodeOf(*base);
  if (!*node) return ERROR_KEY_DELETED;
  if (!Has(base->access, need)) return ERROR_ACCESS_DENIED;
  return ERROR_SUCCESS;
}

// The base of a change, resolved and its access checked.
LONG BeginWrite(HKEY key, REGSAM need, Base* base) {
  LONG rc = ResolveBase(key, base);
  if (rc != ERROR_SUCCESS) return rc;
  return Has(base->access, need) ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

// Makes a change of the base's hive. Outside a batch the change is made
// under the hive's lock file on the tree of the file and written at once;
// inside one it is made on the tree in memory and kept pending.
LONG ApplyChange(const Base& base, Change change) {
  Hive& h = R().hives[base.hive];
  if (R().batchDepth > 0) {
    Refresh(h);
    if (h.unreadable) return ERROR_ACCESS_DENIED;
    NewTree(h);
    LONG rc = change(h);
    if (rc == kUnchanged) return ERROR_SUCCESS;
    if (rc != ERROR_SUCCESS) return rc;
    h.pending.push_back(std::move(change));
    if (base.handle) base.handle->changed = true;
    return ERROR_SUCCESS;
  }
  WriteLock lock(HivePathNow(h));
  if (!lock.ok()) return ERROR_CANTWRITE;
  Refresh(h);
  if (h.unreadable) return ERROR_ACCESS_DENIED;
  NewTree(h);
  LONG rc = change(h);
  if (rc == kUnchanged) rc = h.pending.empty() ? ERROR_SUCCESS : Commit(h);
  else if (rc == ERROR_SUCCESS) rc = Commit(h);
  if (rc == ERROR_SUCCESS || h.stale) h.pending.clear();
  return rc;
}

// Closes a handle; one that changed its hive inside a batch writes the
// hive's pending changes.
LONG CloseHandleLocked(PlatRegKey* key) {
  R().handles.erase(key);
  const bool flush = key->changed;
  Hive& h = R().hives[key->hive];
  key->magic = 0;
  delete key;
  return flush ? FlushHive(h) : ERROR_SUCCESS;
}

LONG OpenKey(HKEY key, LPCWSTR subKey, REGSAM sam, PHKEY result) {
  Base base;
  Key* node = nullptr;
  LONG rc = BeginRead(key, 0, &base, &node);
  if (rc != ERROR_SUCCESS) return rc;
  std::vector<std::u16string> parts;
  rc = SplitPath(subKey, &parts);
  if (rc != ERROR_SUCCESS) return rc;
  std::vector<std::u16string> folded = FoldAll(parts);
  Key* target = Walk(node, folded);
  if (!target) return ERROR_FILE_NOT_FOUND;
  std::vector<std::u16string> path = PathOf(base);
  path.insert(path.end(), folded.begin(), folded.end());
  *result = NewHandle(base.hive, std::move(path), target->id, NormalizeAccess(sam));
  return ERROR_SUCCESS;
}

LONG CreateKey(HKEY key, LPCWSTR subKey, REGSAM sam, PHKEY result, LPDWORD disposition) {
  std::vector<std::u16string> parts;
  LONG rc = SplitPath(subKey, &parts);
  if (rc != ERROR_SUCCESS) return rc;
  std::vector<std::u16string> folded = FoldAll(parts);
  Base base;
  Key* node = nullptr;
  rc = BeginRead(key, 0, &base, &node);
  if (rc != ERROR_SUCCESS) return rc;
  Key* target = Walk(node, folded);
  bool created = false;
  uint64_t targetId = target ? target->id : 0;
  if (!target) {
    rc = BeginWrite(key, KEY_CREATE_SUB_KEY, &base);
    if (rc != ERROR_SUCCESS) return rc;
    if (PathOf(base).size() + folded.size() > plat::reg::kMaxDepth) return ERROR_INVALID_PARAMETER;
    struct Made {
      std::vector<uint64_t> ids;
      uint64_t target = 0;
      bool created = false;
    };
    auto made = std::make_shared<Made>();
    const KeyRef ref = RefOf(base);
    const ULONGLONG now = Now();
    rc = ApplyChange(base, [made, ref, parts, folded, now](Hive& h) -> LONG {
      Key* from = At(h, ref);
      if (!from) return ERROR_KEY_DELETED;
      made->created = false;
      Key* k = MakePath(h, from, parts, folded, &made->ids, now, &made->created);
      made->target = k->id;
      return made->created ? ERROR_SUCCESS : kUnchanged;
    });
    if (rc != ERROR_SUCCESS) return rc;
    created = made->created;
    targetId = made->target;
  }
  std::vector<std::u16string> path = PathOf(base);
  path.insert(path.end(), folded.begin(), folded.end());
  *result = NewHandle(base.hive, std::move(path), targetId, NormalizeAccess(sam));
  if (created && R().batchDepth > 0) (*result)->changed = true;
  if (disposition) *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
  return ERROR_SUCCESS;
}

LONG SetValue(HKEY key, const std::u16string& name, DWORD type, const BYTE* data, DWORD dataBytes) {
  if (name.size() > plat::reg::kMaxValueNameChars) return ERROR_INVALID_PARAMETER;
  if (!data && dataBytes) return ERROR_INVALID_PARAMETER;
  Base base;
  LONG rc = BeginWrite(key, KEY_SET_VALUE, &base);
  if (rc != ERROR_SUCCESS) return rc;
  const KeyRef ref = RefOf(base);
  const ULONGLONG now = Now();
  std::string bytes(reinterpret_cast<const char*>(data), data ? dataBytes : 0);
  return ApplyChange(base, [ref, name, type, bytes, now](Hive& h) -> LONG {
    Key* node = At(h, ref);
    if (!node) return ERROR_KEY_DELETED;
    Value* v = FindValue(node, name);
    if (v) {
      if (v->type == type && v->data == bytes) return kUnchanged;
      v->type = type;
      v->data = bytes;
    } else {
      node->values.push_back(Value{name, type, bytes});
    }
    node->lastWrite = now;
    return ERROR_SUCCESS;
  });
}

LONG QueryValue(HKEY key, const std::u16string& name, DWORD* type, std::string* bytes) {
  Base base;
  Key* node = nullptr;
  LONG rc = BeginRead(key, KEY_QUERY_VALUE, &base, &node);
  if (rc != ERROR_SUCCESS) return rc;
  Value* v = FindValue(node, name);
  if (!v) return ERROR_FILE_NOT_FOUND;
  *type = v->type;
  *bytes = v->data;
  return ERROR_SUCCESS;
}

bool IsStringType(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ; }

std::u16string UnitsOf(const std::string& bytes) {
  std::u16string s(bytes.size() / 2, u'\0');
  for (size_t i = 0; i < s.size(); ++i) {
    s[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                 (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
  }
  return s;
}

std::string BytesOf(const std::u16string& s) {
  std::string out;
  out.reserve(s.size() * 2);
  for (char16_t c : s) {
    out += static_cast<char>(c & 0xFF);
    out += static_cast<char>(c >> 8);
  }
  return out;
}

std::u16string AnsiToWide(const char* s, size_t n) {
  if (!s || n == 0) return std::u16string();
  int len = MultiByteToWideChar(CP_ACP, 0, s, static_cast<int>(n), nullptr, 0);
  std::u16string out(static_cast<size_t>(len > 0 ? len : 0), u'\0');
  if (len > 0) MultiByteToWideChar(CP_ACP, 0, s, static_cast<int>(n), &out[0], len);
  return out;
}

std::string WideToAnsi(const std::u16string& s) {
  if (s.empty()) return std::string();
  int len = WideCharToMultiByte(CP_ACP, 0, s.data(), static_cast<int>(s.size()), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(len > 0 ? len : 0), '\0');
  if (len > 0) WideCharToMultiByte(CP_ACP, 0, s.data(), static_cast<int>(s.size()), &out[0], len, nullptr, nullptr);
  return out;
}

std::u16string AnsiName(LPCSTR s) { return s ? AnsiToWide(s, strlen(s)) : std::u16string(); }

LONG DeleteKeyAt(HKEY key, LPCWSTR subKey, bool tree) {
  std::vector<std::u16string> parts;
  LONG rc = SplitPath(subKey, &parts);
  if (rc != ERROR_SUCCESS) return rc;
  std::vector<std::u16string> folded = FoldAll(parts);
  Base base;
  // Emptying the key itself writes through its handle.
  REGSAM need = tree && parts.empty() ? static_cast<REGSAM>(KEY_SET_VALUE) : 0;
  rc = BeginWrite(key, need, &base);
  if (rc != ERROR_SUCCESS) return rc;
  const KeyRef ref = RefOf(base);
  const ULONGLONG now = Now();
  return ApplyChange(base, [ref, folded, tree, now](Hive& h) -> LONG {
    Key* node = At(h, ref);
    if (!node) return ERROR_KEY_DELETED;
    if (tree && folded.empty()) {
      if (node->values.empty() && node->subKeys.empty()) return kUnchanged;
      node->values.clear();
      node->subKeys.clear();
      node->lastWrite = now;
      return ERROR_SUCCESS;
    }
    std::vector<std::u16string> full = ref.path;
    full.insert(full.end(), folded.begin(), folded.end());
    if (full.empty()) return ERROR_ACCESS_DENIED;  // a hive's root stays
    std::vector<std::u16string> parentPath(full.begin(), full.end() - 1);
    Key* parent = Walk(h.root.get(), parentPath);
    if (!parent) return ERROR_FILE_NOT_FOUND;
    auto it = parent->subKeys.find(full.back());
    if (it == parent->subKeys.end()) return ERROR_FILE_NOT_FOUND;
    if (!tree && !it->second->subKeys.empty()) return ERROR_ACCESS_DENIED;
    parent->subKeys.erase(it);
    parent->lastWrite = now;
    return ERROR_SUCCESS;
  });
}

}  // namespace

LSTATUS RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD options, REGSAM sam, PHKEY result) {
  (void)options;
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  std::lock_guard<std::mutex> g(R().lock);
  return OpenKey(key, subKey, sam, result);
}

LSTATUS RegOpenKeyW(HKEY key, LPCWSTR subKey, PHKEY result) {
  if (!result) return ERROR_INVALID_PARAMETER;
  if (!subKey || !*subKey) {
    // The key itself, as on the original: the same handle comes back.
    std::lock_guard<std::mutex> g(R().lock);
    Base base;
    LONG rc = ResolveBase(key, &base);
    *result = rc == ERROR_SUCCESS ? key : nullptr;
    return rc;
  }
  return RegOpenKeyExW(key, subKey, 0, MAXIMUM_ALLOWED, result);
}

LSTATUS RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD reserved, LPWSTR className, DWORD options, REGSAM sam,
                        LPSECURITY_ATTRIBUTES sa, PHKEY result, LPDWORD disposition) {
  (void)reserved;
  (void)className;
  (void)options;
  (void)sa;
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  std::lock_guard<std::mutex> g(R().lock);
  return CreateKey(key, subKey, sam, result, disposition);
}

LSTATUS RegCreateKeyW(HKEY key, LPCWSTR subKey, PHKEY result) {
  if (!result) return ERROR_INVALID_PARAMETER;
  if (!subKey || !*subKey) return RegOpenKeyW(key, subKey, result);
  return RegCreateKeyExW(key, subKey, 0, nullptr, REG_OPTION_NON_VOLATILE, MAXIMUM_ALLOWED, nullptr, result, nullptr);
}

LSTATUS RegCloseKey(HKEY key) {
  if (PredefinedHive(key) >= 0) return ERROR_SUCCESS;
  std::lock_guard<std::mutex> g(R().lock);
  if (!R().handles.count(key)) return ERROR_INVALID_HANDLE;
  return CloseHandleLocked(key);
}

LSTATUS RegFlushKey(HKEY key) {
  std::lock_guard<std::mutex> g(R().lock);
  Base base;
  LONG rc = ResolveBase(key, &base);
  if (rc != ERROR_SUCCESS) return rc;
  return FlushHive(R().hives[base.hive]);
}

LSTATUS RegQueryValueExW(HKEY key, LPCWSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data,
                         LPDWORD dataBytes) {
  if (reserved || (data && !dataBytes)) return ERROR_INVALID_PARAMETER;
  std::lock_guard<std::mutex> g(R().lock);
  DWORD t = 0;
  std::string bytes;
  LONG rc = QueryValue(key, NameOf(valueName), &t, &bytes);
  if (rc != ERROR_SUCCESS) return rc;
  if (type) *type = t;
  return CopyData(bytes, data, dataBytes);
}

LSTATUS RegSetValueExW(HKEY key, LPCWSTR valueName, DWORD reserved, DWORD type, const BYTE* data, DWORD dataBytes) {
  (void)reserved;
  std::lock_guard<std::mutex> g(R().lock);
  return SetValue(key, NameOf(valueName), type, data, dataBytes);
}

LSTATUS RegSetValueW(HKEY key, LPCWSTR subKey, DWORD type, LPCWSTR data, DWORD dataBytes) {
  (void)dataBytes;
  if (type != REG_SZ || !data) return ERROR_INVALID_PARAMETER;
  std::u16string text(data);
  std::string bytes = BytesOf(text);
  bytes.append(2, '\0');
  std::lock_guard<std::mutex> g(R().lock);
  if (!subKey || !*subKey) return SetValue(key, std::u16string(), REG_SZ, reinterpret_cast<const BYTE*>(bytes.data()),
                                           static_cast<DWORD>(bytes.size()));
  HKEY sub = nullptr;
  LONG rc = CreateKey(key, subKey, KEY_SET_VALUE, &sub, nullptr);
  if (rc != ERROR_SUCCESS) return rc;
  rc = SetValue(sub, std::u16string(), REG_SZ, reinterpret_cast<const BYTE*>(bytes.data()),
                static_cast<DWORD>(bytes.size()));
  LONG closed = CloseHandleLocked(sub);
  return rc == ERROR_SUCCESS ? closed : rc;
}

LSTATUS RegGetValueW(HKEY key, LPCWSTR subKey, LPCWSTR value, DWORD flags, LPDWORD type, PVOID data,
                     LPDWORD dataBytes) {
  if (!(flags & RRF_RT_ANY) || (data && !dataBytes)) return ERROR_INVALID_PARAMETER;
  // Expanded texts come back as REG_SZ: asking for REG_EXPAND_SZ alone then can never succeed.
  if ((flags & RRF_RT_ANY) == RRF_RT_REG_EXPAND_SZ && !(flags & RRF_NOEXPAND)) return ERROR_INVALID_PARAMETER;
  DWORD room = dataBytes ? *dataBytes : 0;
  LONG rc;
  DWORD t = 0;
  std::string bytes;
  {
    std::lock_guard<std::mutex> g(R().lock);
    if (subKey && *subKey) {
      HKEY sub = nullptr;
      rc = OpenKey(key, subKey, KEY_QUERY_VALUE, &sub);
      if (rc == ERROR_SUCCESS) {
        rc = QueryValue(sub, NameOf(value), &t, &bytes);
        CloseHandleLocked(sub);
      }
    } else {
      rc = QueryValue(key, NameOf(value), &t, &bytes);
    }
  }
  if (rc == ERROR_SUCCESS && t == REG_EXPAND_SZ && !(flags & RRF_NOEXPAND)) {
    std::u16string src = UnitsOf(bytes);
    src = src.substr(0, src.find(u'\0'));
    DWORD need = ExpandEnvironmentStringsW(src.c_str(), nullptr, 0);
    if (need) {
      std::u16string out(need, u'\0');
      ExpandEnvironmentStringsW(src.c_str(), &out[0], need);
      out.resize(out.find(u'\0') == std::u16string::npos ? out.size() : out.find(u'\0'));
      bytes = BytesOf(out);
      bytes.append(2, '\0');
    }
    t = REG_SZ;
  }
  if (rc == ERROR_SUCCESS) {
    DWORD bit = 0;
    switch (t) {
      case REG_NONE:
        bit = RRF_RT_REG_NONE;
        break;
      case REG_SZ:
        bit = RRF_RT_REG_SZ;
        break;
      case REG_EXPAND_SZ:
        bit = RRF_RT_REG_EXPAND_SZ;
        break;
      case REG_BINARY:
        bit = RRF_RT_REG_BINARY;
        break;
      case REG_DWORD:
        bit = RRF_RT_REG_DWORD;
        break;
      case REG_MULTI_SZ:
        bit = RRF_RT_REG_MULTI_SZ;
        break;
      case REG_QWORD:
        bit = RRF_RT_REG_QWORD;
        break;
      default:
        break;
    }
    if (!(flags & bit) && (flags & RRF_RT_ANY) != RRF_RT_ANY) {
      rc = ERROR_UNSUPPORTED_TYPE;
    } else if (t == REG_DWORD && bytes.size() != 4) {
      rc = ERROR_DATATYPE_MISMATCH;
    } else if (t == REG_QWORD && bytes.size() != 8) {
      rc = ERROR_DATATYPE_MISMATCH;
    } else if (t == REG_BINARY && (flags & RRF_RT_ANY) == RRF_RT_DWORD && bytes.size() != 4) {
      rc = ERROR_DATATYPE_MISMATCH;
    } else if (t == REG_BINARY && (flags & RRF_RT_ANY) == RRF_RT_QWORD && bytes.size() != 8) {
      rc = ERROR_DATATYPE_MISMATCH;
    }
  }
  if (rc == ERROR_SUCCESS && IsStringType(t)) {
    // Texts always come back terminated (a list of texts with its final one).
    if (bytes.size() % 2) bytes += '\0';
    std::u16string units = UnitsOf(bytes);
    if (units.empty() || units.back() != 0) bytes.append(2, '\0');
    units = UnitsOf(bytes);
    if (t == REG_MULTI_SZ && (units.size() < 2 || units[units.size() - 2] != 0)) bytes.append(2, '\0');
  }
  if (rc == ERROR_SUCCESS) {
    if (type) *type = t;
    rc = CopyData(bytes, static_cast<LPBYTE>(data), dataBytes);
  }
  if (rc != ERROR_SUCCESS && rc != ERROR_MORE_DATA && type) *type = REG_NONE;
  if (rc != ERROR_SUCCESS && (flags & RRF_ZEROONFAILURE) && data && room) memset(data, 0, room);
  return rc;
}

LSTATUS RegDeleteValueW(HKEY key, LPCWSTR valueName) {
  std::lock_guard<std::mutex> g(R().lock);
  Base base;
  LONG rc = BeginWrite(key, KEY_SET_VALUE, &base);
  if (rc != ERROR_SUCCESS) return rc;
  const KeyRef ref = RefOf(base);
  const std::u16string name = NameOf(valueName);
  const ULONGLONG now = Now();
  return ApplyChange(base, [ref, name, now](Hive& h) -> LONG {
    Key* node = At(h, ref);
    if (!node) return ERROR_KEY_DELETED;
    Value* v = FindValue(node, name);
    if (!v) return ERROR_FILE_NOT_FOUND;
    node->values.erase(node->values.begin() + (v - node->values.data()));
    node->lastWrite = now;
    return ERROR_SUCCESS;
  });
}

namespace plat {
namespace reg {

LSTATUS ReplaceKey(HKEY key, LPCWSTR subKey, const std::vector<KeyValue>& values) {
  for (const KeyValue& v : values) {
    if (v.name.size() > kMaxValueNameChars) return ERROR_INVALID_PARAMETER;
  }
  std::vector<std::u16string> parts;
  LONG rc = SplitPath(subKey, &parts);
  if (rc != ERROR_SUCCESS) return rc;
  std::vector<std::u16string> folded = FoldAll(parts);
  std::lock_guard<std::mutex> g(R().lock);
  Base base;
  rc = BeginWrite(key, KEY_CREATE_SUB_KEY | KEY_SET_VALUE, &base);
  if (rc != ERROR_SUCCESS) return rc;
  if (PathOf(base).size() + folded.size() > kMaxDepth) return ERROR_INVALID_PARAMETER;
  const KeyRef ref = RefOf(base);
  const ULONGLONG now = Now();
  auto ids = std::make_shared<std::vector<uint64_t>>();
  return ApplyChange(base, [ref, parts, folded, values, now, ids](Hive& h) -> LONG {
    Key* node = At(h, ref);
    if (!node) return ERROR_KEY_DELETED;
    bool created = false;
    Key* k = MakePath(h, node, parts, folded, ids.get(), now, &created);
    k->subKeys.clear();
    k->values.clear();
    for (const KeyValue& v : values) {
      Value* same = FindValue(k, v.name);
      if (same) {
        same->type = v.type;
        same->data = v.bytes;
      } else {
        k->values.push_back(Value{v.name, v.type, v.bytes});
      }
    }
    k->lastWrite = now;
    return ERROR_SUCCESS;
  });
}

void BeginChangeBatch() {
  std::lock_guard<std::mutex> g(R().lock);
  if (!R().flushAtExit) {
    R().flushAtExit = true;
    atexit(FlushAtExit);
  }
  ++R().batchDepth;
}

LSTATUS EndChangeBatch() {
  std::lock_guard<std::mutex> g(R().lock);
  if (R().batchDepth == 0) return ERROR_INVALID_PARAMETER;
  if (--R().batchDepth > 0) return ERROR_SUCCESS;
  return FlushAll();
}

void BeginReadSnapshot() {
  if (t_snapshotDepth++ == 0) t_snapshot = ++g_snapshots;
}

void EndReadSnapshot() {
  if (t_snapshotDepth > 0 && --t_snapshotDepth == 0) t_snapshot = 0;
}

uint64_t HiveGeneration(HKEY root) {
  const int hive = PredefinedHive(root);
  if (hive < 0) return 0;
  std::lock_guard<std::mutex> g(R().lock);
  Hive& h = R().hives[hive];
  Refresh(h, true);
  return h.generation;
}

bool LastWriteFailure(std::string* path, int* error) {
  std::lock_guard<std::mutex> g(R().lock);
  if (R().failedPath.empty()) return false;
  *path = R().failedPath;
  *error = R().failedErrno;
  return true;
}

std::vector<std::string> DamagedHives() {
  std::lock_guard<std::mutex> g(R().lock);
  std::vector<std::string> out;
  for (const Hive& h : R().hives) {
    if (h.loaded && h.corrupt && h.path == HivePathNow(h)) out.push_back(h.path);
  }
  return out;
}

std::vector<std::string> TakeMovedAsideHives() {
  std::lock_guard<std::mutex> g(R().lock);
  std::vector<std::string> out;
  out.swap(R().movedAside);
  return out;
}

}  // namespace reg
}  // namespace plat

LSTATUS RegDeleteKeyW(HKEY key, LPCWSTR subKey) {
  if (!subKey) return ERROR_INVALID_PARAMETER;
  std::lock_guard<std::mutex> g(R().lock);
  return DeleteKeyAt(key, subKey, false);
}

LSTATUS RegDeleteTreeW(HKEY key, LPCWSTR subKey) {
  std::lock_guard<std::mutex> g(R().lock);
  return DeleteKeyAt(key, subKey, true);
}

LSTATUS RegEnumKeyExW(HKEY key, DWORD index, LPWSTR name, LPDWORD nameChars, LPDWORD reserved, LPWSTR className,
                      LPDWORD classChars, LPFILETIME lastWrite) {
  if (!name || !nameChars || reserved) return ERROR_INVALID_PARAMETER;
  std::lock_guard<std::mutex> g(R().lock);
  Base base;
  Key* node = nullptr;
  LONG rc = BeginRead(key, KEY_ENUMERATE_SUB_KEYS, &base, &node);
  if (rc != ERROR_SUCCESS) return rc;
  if (index >= node->subKeys.size()) return ERROR_NO_MORE_ITEMS;
  auto it = node->subKeys.begin();
  std::advance(it, index);
  const Key& sub = *it->second;
  if (*nameChars <= sub.name.size()) return ERROR_MORE_DATA;
  memcpy(name, sub.name.data(), sub.name.size() * sizeof(WCHAR));
  name[sub.name.size()] = 0;
  *nameChars = static_cast<DWORD>(sub.name.size());
  if (className && classChars && *classChars) className[0] = 0;
  if (classChars) *classChars = 0;
  if (lastWrite) {
    lastWrite->dwLowDateTime = static_cast<DWORD>(sub.lastWrite);
    lastWrite->dwHighDateTime = static_cast<DWORD>(sub.lastWrite >> 32);
  }
  return ERROR_SUCCESS;
}

LSTATUS RegEnumValueW(HKEY key, DWORD index, LPWSTR name, LPDWORD nameChars, LPDWORD reserved, LPDWORD type,
                      LPBYTE data, LPDWORD dataBytes) {
  if (!name || !nameChars || reserved || (data && !dataBytes)) return ERROR_INVALID_PARAMETER;
  std::lock_guard<std::mutex> g(R().lock);
  Base base;
  Key* node = nullptr;
  LONG rc = BeginRead(key, KEY_QUERY_VALUE, &base, &node);
  if (rc != ERROR_SUCCESS) return rc;
  if (index >= node->values.size()) return ERROR_NO_MORE_ITEMS;
  const Value& v = node->values[index];
  if (*nameChars <= v.name.size()) return ERROR_MORE_DATA;
  memcpy(name, v.name.data(), v.name.size() * sizeof(WCHAR));
  name[v.name.size()] = 0;
  *nameChars = static_cast<DWORD>(v.name.size());
  if (type) *type = v.type;
  return CopyData(v.data, data, dataBytes);
}

LSTATUS RegQueryInfoKeyW(HKEY key, LPWSTR className, LPDWORD classChars, LPDWORD reserved, LPDWORD subKeys,
                         LPDWORD maxSubKeyChars, LPDWORD maxClassChars, LPDWORD values, LPDWORD maxValueNameChars,
                         LPDWORD maxValueBytes, LPDWORD securityDescriptor, LPFILETIME lastWrite) {
  if (reserved) return ERROR_INVALID_PARAMETER;
  std::lock_guard<std::mutex> g(R().lock);
  Base base;
  Key* node = nullptr;
  LONG rc = BeginRead(key, KEY_QUERY_VALUE, &base, &node);
  if (rc != ERROR_SUCCESS) return rc;
  if (className && classChars && *classChars) className[0] = 0;
  if (classChars) *classChars = 0;
  DWORD maxSub = 0;
  for (const auto& sub : node->subKeys) maxSub = std::max<DWORD>(maxSub, static_cast<DWORD>(sub.second->name.size()));
  DWORD maxName = 0;
  DWORD maxData = 0;
  for (const auto& v : node->values) {
    maxName = std::max<DWORD>(maxName, static_cast<DWORD>(v.name.size()));
    maxData = std::max<DWORD>(maxData, static_cast<DWORD>(v.data.size()));
  }
  if (subKeys) *subKeys = static_cast<DWORD>(node->subKeys.size());
  if (maxSubKeyChars) *maxSubKeyChars = maxSub;
  if (maxClassChars) *maxClassChars = 0;
  if (values) *values = static_cast<DWORD>(node->values.size());
  if (maxValueNameChars) *maxValueNameChars = maxName;
  if (maxValueBytes) *maxValueBytes = maxData;
  if (securityDescriptor) *securityDescriptor = 0;
  if (lastWrite) {
    lastWrite->dwLowDateTime = static_cast<DWORD>(node->lastWrite);
    lastWrite->dwHighDateTime = static_cast<DWORD>(node->lastWrite >> 32);
  }
  return ERROR_SUCCESS;
}

LSTATUS RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD options, REGSAM sam, PHKEY result) {
  std::u16string wide = AnsiName(subKey);
  return RegOpenKeyExW(key, subKey ? wide.c_str() : nullptr, options, sam, result);
}

LSTATUS RegQueryValueExA(HKEY key, LPCSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD dataBytes) {
  if (reserved || (data && !dataBytes)) return ERROR_INVALID_PARAMETER;
  std::u16string name = AnsiName(valueName);
  DWORD t = 0;
  std::string bytes;
  {
    std::lock_guard<std::mutex> g(R().lock);
    LONG rc = QueryValue(key, name, &t, &bytes);
    if (rc != ERROR_SUCCESS) return rc;
  }
  // Texts come back in the ANSI code page, their sizes counted in its bytes.
  if (IsStringType(t)) bytes = WideToAnsi(UnitsOf(bytes));
  if (type) *type = t;
  return CopyData(bytes, data, dataBytes);
}

LSTATUS RegSetValueExA(HKEY key, LPCSTR valueName, DWORD reserved, DWORD type, const BYTE* data, DWORD dataBytes) {
  if (!data && dataBytes) return ERROR_INVALID_PARAMETER;
  std::u16string name = AnsiName(valueName);
  if (IsStringType(type)) {
    std::string wide = BytesOf(AnsiToWide(reinterpret_cast<const char*>(data), data ? dataBytes : 0));
    return RegSetValueExW(key, name.c_str(), reserved, type, reinterpret_cast<const BYTE*>(wide.data()),
                          static_cast<DWORD>(wide.size()));
  }
  return RegSetValueExW(key, name.c_str(), reserved, type, data, dataBytes);
}
