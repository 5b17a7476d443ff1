// Modules: shared libraries over dlopen, and resource modules (files in the
// layer's resource format, mapped as data).
//
// A module record is made once per file (by device and inode) and never
// freed: the handle of a file stays the same across unloads and reloads, and
// a handle used after its module was freed fails cleanly instead of pointing
// at freed memory.

// 64-bit file offsets (and, for files, times) in the 32-bit build too.
#define _FILE_OFFSET_BITS 64

#include "win/module.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <mutex>
#include <vector>

#include "internal.h"
#include "plat/sysroot.h"
#include "text_internal.h"
#include "win/error.h"

struct PlatModule {
  enum Kind { kProgram, kShared, kResource };
  Kind kind = kShared;
  dev_t dev = 0;
  ino_t ino = 0;
  std::string hostPath;  // absolute, as found (not resolved through links)
  std::string fileName;  // last part of hostPath
  std::string realName;  // last part of the resolved path
  void* dl = nullptr;
  struct link_map* lm = nullptr;
  unsigned char* mapBase = nullptr;  // resource modules
  size_t mapSize = 0;
  unsigned refs = 0;
  bool loaded = false;
  bool pinned = false;
  bool resourcesKnown = false;
  // A shared library read as data (its resources only, nothing of it run):
  // never the module a load by name or by file finds, which must run it.
  bool dataOnly = false;
  plat::internal::ResourceView resources;
};

namespace {

struct ModuleTable {
  std::recursive_mutex lock;
  std::vector<PlatModule*> all;
  PlatModule* program = nullptr;
};

ModuleTable& Modules() {
  static ModuleTable* t = new ModuleTable;  // outlives static destructors
  return *t;
}

bool DebugOutput() {
  const char* v = getenv("PCLDRV_DEBUG_OUTPUT");
  return v && *v;
}

std::string BaseName(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string FolderOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash ? slash : 1);
}

bool SameNameNoCase(const std::string& a, const std::string& b) {
  return plat::text::EqualNoCase(plat::Utf8ToWide(a), plat::Utf8ToWide(b));
}

bool IsRegularFile(const std::string& path, struct stat* st) {
  return stat(path.c_str(), st) == 0 && S_ISREG(st->st_mode);
}

std::string RealName(const std::string& path) {
  char real[PATH_MAX];
  return realpath(path.c_str(), real) ? BaseName(real) : BaseName(path);
}

// Callers hold the table's lock.
PlatModule* FindLoadedById(dev_t dev, ino_t ino) {
  for (PlatModule* m : Modules().all) {
    if (m->loaded && !m->dataOnly && m->dev == dev && m->ino == ino) return m;
  }
  return nullptr;
}

PlatModule* FindRecordById(dev_t dev, ino_t ino) {
  for (PlatModule* m : Modules().all) {
    if (!m->dataOnly && m->dev == dev && m->ino == ino) return m;
  }
  return nullptr;
}

PlatModule* FindLoadedByName(const std::string& name) {
  for (PlatModule* m : Modules().all) {
    if (m->loaded && !m->dataOnly && (SameNameNoCase(m->fileName, name) || SameNameNoCase(m->realName, name))) {
      return m;
    }
  }
  return nullptr;
}

bool IsLiveModule(HMODULE m) {
  for (PlatModule* x : Modules().all) {
    if (x == m) return x->loaded;
  }
  return false;
}

PlatModule* NewProgramRecord() {
  auto* m = new PlatModule;
  m->kind = PlatModule::kProgram;
  m->hostPath = plat::internal::ProgramHostPath();
  m->fileName = BaseName(m->hostPath);
  m->realName = m->fileName;
  struct stat st;
  if (stat(m->hostPath.c_str(), &st) == 0) {
    m->dev = st.st_dev;
    m->ino = st.st_ino;
  }
  m->dl = dlopen(nullptr, RTLD_NOW);
  if (m->dl) dlinfo(m->dl, RTLD_DI_LINKMAP, &m->lm);
  m->loaded = true;
  m->pinned = true;
  return m;
}

// The program's record. The dynamic linker is asked before the table's lock
// is taken: calls into it take the linker's own lock, and a library starting
// up on another thread may hold that one while it waits for ours.
PlatModule* Program() {
  ModuleTable& t = Modules();
  {
    std::lock_guard<std::recursive_mutex> l(t.lock);
    if (t.program) return t.program;
  }
  PlatModule* fresh = NewProgramRecord();
  std::lock_guard<std::recursive_mutex> l(t.lock);
  if (t.program) {
    if (fresh->dl) dlclose(fresh->dl);
    delete fresh;
    return t.program;
  }
  t.all.push_back(fresh);
  t.program = fresh;
  return fresh;
}

// Callers hold the lock and have called Program() before.
PlatModule* ProgramLocked() { return Modules().program; }

// The record of a module handle, NULL naming the program; NULL (and
// ERROR_MOD_NOT_FOUND) for anything that is not a loaded module.
PlatModule* Resolve(HMODULE module) {
  if (!module) return Program();
  std::lock_guard<std::recursive_mutex> l(Modules().lock);
  if (!IsLiveModule(module)) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  return module;
}

// Takes a record for a loaded object (from dlopen, or already in the process).
// `dl` is a handle that the record keeps; the caller closes it when the
// record already had one.
PlatModule* AdoptShared(const std::string& hostPath, const struct stat& st, void* dl, bool* usedHandle) {
  ModuleTable& t = Modules();
  std::lock_guard<std::recursive_mutex> l(t.lock);
  *usedHandle = false;
  if (t.program && t.program->dev == st.st_dev && t.program->ino == st.st_ino) return t.program;
  PlatModule* m = FindLoadedById(st.st_dev, st.st_ino);
  if (m) return m;
  m = FindRecordById(st.st_dev, st.st_ino);
  if (!m) {
    m = new PlatModule;
    t.all.push_back(m);
  }
  m->kind = PlatModule::kShared;
  m->dev = st.st_dev;
  m->ino = st.st_ino;
  m->hostPath = hostPath;
  m->fileName = BaseName(hostPath);
  m->realName = RealName(hostPath);
  m->dl = dl;
  m->lm = nullptr;
  dlinfo(dl, RTLD_DI_LINKMAP, &m->lm);
  m->mapBase = nullptr;
  m->mapSize = 0;
  m->refs = 0;
  m->loaded = true;
  m->pinned = false;
  m->resourcesKnown = false;
  m->resources = plat::internal::ResourceView();
  *usedHandle = true;
  return m;
}

// A record for an object the dynamic linker already holds (the program, a
// library it linked, one being loaded right now), without a use.
PlatModule* RecordForLoadedObject(const std::string& name) {
  PlatModule* program = Program();
  if (name.empty()) return program;
  struct stat st;
  if (stat(name.c_str(), &st) != 0) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  {
    std::lock_guard<std::recursive_mutex> l(Modules().lock);
    if (program->dev == st.st_dev && program->ino == st.st_ino) return program;
    if (PlatModule* m = FindLoadedById(st.st_dev, st.st_ino)) return m;
  }
  void* dl = dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD);
  if (!dl) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  std::string host = name;
  if (host[0] != '/') {
    char real[PATH_MAX];
    if (realpath(name.c_str(), real)) host = real;
  }
  bool used;
  PlatModule* m = AdoptShared(host, st, dl, &used);
  if (!used) dlclose(dl);
  return m;
}

struct PhdrSearch {
  const std::string* bareName;  // match by file name, or
  dev_t dev;                    // by identity
  ino_t ino;
  std::string found;
};

int PhdrCallback(struct dl_phdr_info* info, size_t, void* data) {
  auto* s = static_cast<PhdrSearch*>(data);
  if (!info->dlpi_name || !*info->dlpi_name) return 0;
  std::string name = info->dlpi_name;
  if (s->bareName) {
    if (!SameNameNoCase(BaseName(name), *s->bareName) && !SameNameNoCase(RealName(name), *s->bareName)) return 0;
  } else {
    struct stat st;
    if (stat(name.c_str(), &st) != 0 || st.st_dev != s->dev || st.st_ino != s->ino) return 0;
  }
  s->found = name;
  return 1;
}

// Finds the file a name given to LoadLibrary means; empty when none.
std::string LocateModule(const std::u16string& name, bool* bare) {
  *bare = name.find_first_of(u"\\/:") == std::u16string::npos;
  struct stat st;
  if (!*bare) {
    std::string host = plat::ToHostPath(name);
    return !host.empty() && IsRegularFile(host, &st) ? host : std::string();
  }
  std::string file = plat::WideToUtf8(name);
  // The folder of the program, then the system folder.
  std::string candidate = FolderOf(plat::internal::ProgramHostPath()) + "/" + file;
  if (IsRegularFile(candidate, &st)) return candidate;
  std::u16string system = plat::internal::FolderSetting("system_dir", u"C:\\Windows\\System32", false);
  candidate = plat::ToHostPath(system + u"\\" + name);
  if (!candidate.empty() && IsRegularFile(candidate, &st)) return candidate;
  return std::string();
}

// A module record of a mapped file: loaded once, nothing of it run, its
// resources `view` within the map.
void MappedRecord(PlatModule* m, const std::string& host, const struct stat& st, unsigned char* base, size_t size,
                  const plat::internal::ResourceView& view, bool dataOnly) {
  m->kind = PlatModule::kResource;
  m->dataOnly = dataOnly;
  m->dev = st.st_dev;
  m->ino = st.st_ino;
  m->hostPath = host;
  m->fileName = BaseName(host);
  m->realName = RealName(host);
  m->dl = nullptr;
  m->lm = nullptr;
  m->mapBase = base;
  m->mapSize = size;
  m->refs = 1;
  m->loaded = true;
  m->pinned = false;
  m->resourcesKnown = true;
  m->resources = view;
}

HMODULE LoadResourceModule(const std::string& host, const struct stat& st, int fd) {
  size_t size = static_cast<size_t>(st.st_size);
  void* p = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
  if (p == MAP_FAILED) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  auto* base = static_cast<unsigned char*>(p);
  if (!plat::internal::ValidateResourceBlock(base, size)) {
    munmap(p, size);
    SetLastError(ERROR_BAD_FORMAT);
    return nullptr;
  }
  ModuleTable& t = Modules();
  std::lock_guard<std::recursive_mutex> l(t.lock);
  if (PlatModule* m = FindLoadedById(st.st_dev, st.st_ino)) {  // loaded meanwhile
    munmap(p, size);
    ++m->refs;
    return m;
  }
  PlatModule* m = FindRecordById(st.st_dev, st.st_ino);
  if (!m) {
    m = new PlatModule;
    t.all.push_back(m);
  }
  plat::internal::ResourceView view;
  view.data = base;
  view.size = size;
  MappedRecord(m, host, st, base, size, view, false);
  SetLastError(ERROR_SUCCESS);
  return m;
}

// A shared library loaded as data: its file mapped and its resource block
// found through its symbol table (FindElfResources), none of its code run.
// A library without a resource block loads with no resources; a file that
// does not read as one is refused.
HMODULE LoadSharedAsData(const std::string& host, const struct stat& st, int fd) {
  const size_t size = static_cast<size_t>(st.st_size);
  void* p = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
  if (p == MAP_FAILED) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  auto* base = static_cast<unsigned char*>(p);
  plat::internal::ResourceView view;
  size_t offset = 0, length = 0;
  const plat::internal::ElfResources found = plat::internal::FindElfResources(base, size, &offset, &length);
  if (found == plat::internal::ElfResources::kMalformed ||
      (found == plat::internal::ElfResources::kFound && !plat::internal::ValidateResourceBlock(base + offset, length))) {
    munmap(p, size);
    SetLastError(ERROR_BAD_EXE_FORMAT);
    return nullptr;
  }
  if (found == plat::internal::ElfResources::kFound) {
    view.data = base + offset;
    view.size = length;
  }
  ModuleTable& t = Modules();
  std::lock_guard<std::recursive_mutex> l(t.lock);
  PlatModule* m = nullptr;
  for (PlatModule* x : t.all) {
    if (x->dataOnly && !x->loaded) m = x;  // a record given up before
  }
  if (!m) {
    m = new PlatModule;
    t.all.push_back(m);
  }
  MappedRecord(m, host, st, base, size, view, true);
  SetLastError(ERROR_SUCCESS);
  return m;
}

// True when `address` lies in the object that `lm` describes.
bool OwnedBy(const void* address, const struct link_map* lm) {
  Dl_info info;
  struct link_map* owner = nullptr;
  if (!dladdr1(address, &info, reinterpret_cast<void**>(&owner), RTLD_DL_LINKMAP)) return false;
  return owner == lm;
}

// dlsym looks through the object's dependencies as well; only the object's own symbol counts.
void* OwnSymbol(PlatModule* m, const char* name) {
  if (!m->dl || !m->lm) return nullptr;
  dlerror();
  void* p = dlsym(m->dl, name);
  if (!p || !OwnedBy(p, m->lm)) return nullptr;
  return p;
}

}  // namespace

namespace plat {
namespace internal {

std::string ProgramHostPath() {
  char buf[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return std::string();
  return std::string(buf, static_cast<size_t>(n));
}

bool ModuleResources(HMODULE module, ResourceView* view) {
  PlatModule* m = Resolve(module);
  if (!m) return false;
  PlatModule snapshot;
  {
    std::lock_guard<std::recursive_mutex> l(Modules().lock);
    if (!m->loaded) {
      SetLastError(ERROR_MOD_NOT_FOUND);
      return false;
    }
    if (m->resourcesKnown) {
      *view = m->resources;
      return true;
    }
    snapshot.dl = m->dl;
    snapshot.lm = m->lm;
  }
  ResourceView found;
  auto* data = static_cast<const unsigned char*>(OwnSymbol(&snapshot, PCL_RESOURCE_SYMBOL));
  auto* size = static_cast<const uint32_t*>(OwnSymbol(&snapshot, PCL_RESOURCE_SIZE_SYMBOL));
  if (data && size && ValidateResourceBlock(data, *size)) {
    found.data = data;
    found.size = *size;
  }
  std::lock_guard<std::recursive_mutex> l(Modules().lock);
  if (m->loaded && m->dl == snapshot.dl) {
    m->resources = found;
    m->resourcesKnown = true;
  }
  *view = found;
  return true;
}

}  // namespace internal
}  // namespace plat

HMODULE LoadLibraryW(LPCWSTR fileName) { return LoadLibraryExW(fileName, nullptr, 0); }

HMODULE LoadLibraryExW(LPCWSTR fileName, HANDLE /*reserved*/, DWORD flags) {
  if (!fileName || !*fileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  Program();
  std::u16string name = plat::internal::WideOf(fileName);
  bool bare;
  {
    // A module of that file name already loaded is the one meant, as on the original.
    bare = name.find_first_of(u"\\/:") == std::u16string::npos;
    if (bare) {
      std::lock_guard<std::recursive_mutex> l(Modules().lock);
      if (PlatModule* m = FindLoadedByName(plat::WideToUtf8(name))) {
        if (m->kind != PlatModule::kProgram) ++m->refs;
        SetLastError(ERROR_SUCCESS);
        return m;
      }
    }
  }
  std::string host = LocateModule(name, &bare);
  if (host.empty()) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  int fd = open(host.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st;
  if (fd < 0 || fstat(fd, &st) != 0) {
    if (fd >= 0) close(fd);
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  {
    std::lock_guard<std::recursive_mutex> l(Modules().lock);
    PlatModule* program = ProgramLocked();
    PlatModule* m = FindLoadedById(st.st_dev, st.st_ino);
    if (m || (program->dev == st.st_dev && program->ino == st.st_ino)) {
      close(fd);
      if (!m) return program;
      if (m->kind != PlatModule::kProgram) ++m->refs;
      SetLastError(ERROR_SUCCESS);
      return m;
    }
  }
  unsigned char head[8];
  ssize_t got = pread(fd, head, sizeof head, 0);
  if (got == static_cast<ssize_t>(sizeof head) && plat::internal::HasResourceMagic(head, sizeof head)) {
    HMODULE m = LoadResourceModule(host, st, fd);
    close(fd);
    return m;
  }
  // A module asked for as data only is never run: a shared library is read
  // for its resources from its file; anything else is refused rather than
  // letting start-up code execute.
  if (flags & (LOAD_LIBRARY_AS_DATAFILE | DONT_RESOLVE_DLL_REFERENCES)) {
    HMODULE m = nullptr;
    if (got >= 4 && plat::internal::IsElfFile(head, static_cast<size_t>(got))) {
      m = LoadSharedAsData(host, st, fd);
    } else {
      SetLastError(ERROR_BAD_EXE_FORMAT);
    }
    close(fd);
    return m;
  }
  close(fd);
  void* dl = dlopen(host.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!dl) {
    if (DebugOutput()) fprintf(stderr, "LoadLibrary %s: %s\n", host.c_str(), dlerror());
    SetLastError(ERROR_BAD_EXE_FORMAT);
    return nullptr;
  }
  bool used;
  PlatModule* m = AdoptShared(host, st, dl, &used);
  {
    std::lock_guard<std::recursive_mutex> l(Modules().lock);
    ++m->refs;
  }
  if (!used) dlclose(dl);  // the record had a handle already (taken while the library started)
  SetLastError(ERROR_SUCCESS);
  return m;
}

BOOL FreeLibrary(HMODULE module) {
  void* dl = nullptr;
  void* map = nullptr;
  size_t mapSize = 0;
  {
    ModuleTable& t = Modules();
    std::lock_guard<std::recursive_mutex> l(t.lock);
    if (!module || !IsLiveModule(module)) {
      SetLastError(ERROR_MOD_NOT_FOUND);
      return FALSE;
    }
    PlatModule* m = module;
    if (m->kind == PlatModule::kProgram || m->pinned || m->refs == 0) return TRUE;
    if (--m->refs > 0) return TRUE;
    m->loaded = false;
    dl = m->dl;
    map = m->mapBase;
    mapSize = m->mapSize;
    m->dl = nullptr;
    m->lm = nullptr;
    m->mapBase = nullptr;
    m->mapSize = 0;
    m->resourcesKnown = false;
    m->resources = plat::internal::ResourceView();
  }
  // Outside the lock: the library's destructors may call back into the layer.
  if (dl) dlclose(dl);
  if (map) munmap(map, mapSize);
  return TRUE;
}

FARPROC GetProcAddress(HMODULE module, LPCSTR procName) {
  PlatModule* m = Resolve(module);
  if (!m) return nullptr;
  if (!procName || IS_INTRESOURCE(procName) || m->kind == PlatModule::kResource) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  PlatModule snapshot;
  {
    std::lock_guard<std::recursive_mutex> l(Modules().lock);
    if (m->loaded) {
      snapshot.dl = m->dl;
      snapshot.lm = m->lm;
    }
  }
  void* p = OwnSymbol(&snapshot, procName);
  if (!p) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  return reinterpret_cast<FARPROC>(p);
}

DWORD GetModuleFileNameW(HMODULE module, LPWSTR buffer, DWORD size) {
  PlatModule* m = Resolve(module);
  if (!m) return 0;
  std::string host;
  {
    std::lock_guard<std::recursive_mutex> l(Modules().lock);
    host = m->hostPath;
  }
  std::u16string path = plat::ToWinPath(host);
  if (path.empty()) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return 0;
  }
  if (!buffer || size == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  if (path.size() >= size) {
    // Truncated and terminated; the full size is the sign of it.
    path.copy(buffer, size - 1);
    buffer[size - 1] = 0;
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size;
  }
  path.copy(buffer, path.size());
  buffer[path.size()] = 0;
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(path.size());
}

HMODULE GetModuleHandleW(LPCWSTR moduleName) {
  PlatModule* program = Program();
  if (!moduleName) return program;
  std::u16string name = plat::internal::WideOf(moduleName);
  bool bare = name.find_first_of(u"\\/:") == std::u16string::npos;
  PhdrSearch search{nullptr, 0, 0, std::string()};
  std::string file = plat::WideToUtf8(name);
  if (bare) {
    {
      std::lock_guard<std::recursive_mutex> l(Modules().lock);
      if (PlatModule* m = FindLoadedByName(file)) return m;
      if (SameNameNoCase(program->fileName, file)) return program;
    }
    search.bareName = &file;
  } else {
    std::string host = plat::ToHostPath(name);
    struct stat st;
    if (host.empty() || stat(host.c_str(), &st) != 0) {
      SetLastError(ERROR_MOD_NOT_FOUND);
      return nullptr;
    }
    {
      std::lock_guard<std::recursive_mutex> l(Modules().lock);
      if (program->dev == st.st_dev && program->ino == st.st_ino) return program;
      if (PlatModule* m = FindLoadedById(st.st_dev, st.st_ino)) return m;
    }
    search.dev = st.st_dev;
    search.ino = st.st_ino;
  }
  // A library the dynamic linker loaded on its own (one the program links).
  dl_iterate_phdr(PhdrCallback, &search);
  if (search.found.empty()) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  return RecordForLoadedObject(search.found);
}

BOOL GetModuleHandleExW(DWORD flags, LPCWSTR moduleName, HMODULE* module) {
  if (!module) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *module = nullptr;
  PlatModule* m = nullptr;
  if (flags & GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS) {
    const void* address = moduleName;
    {
      // An address inside a mapped resource module.
      std::lock_guard<std::recursive_mutex> l(Modules().lock);
      for (PlatModule* x : Modules().all) {
        if (x->loaded && x->mapBase && address >= x->mapBase && address < x->mapBase + x->mapSize) m = x;
      }
    }
    if (!m) {
      Dl_info info;
      struct link_map* lm = nullptr;
      if (!address || !dladdr1(address, &info, reinterpret_cast<void**>(&lm), RTLD_DL_LINKMAP) || !lm) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return FALSE;
      }
      m = RecordForLoadedObject(lm->l_name ? lm->l_name : "");
    }
  } else {
    m = GetModuleHandleW(moduleName);
  }
  if (!m) return FALSE;
  std::lock_guard<std::recursive_mutex> l(Modules().lock);
  if (flags & GET_MODULE_HANDLE_EX_FLAG_PIN) {
    m->pinned = true;
  } else if (!(flags & GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT) && m->kind != PlatModule::kProgram) {
    ++m->refs;  // the caller frees it with FreeLibrary
  }
  *module = m;
  return TRUE;
}
