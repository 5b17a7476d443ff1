#include "model/description_loader.h"

#include <cstdlib>

#include "model/feature_cache.h"
#include "model/preconfig.h"
#include "model/printer_files.h"
#include "model/pml_tree.h"
#include "win/file.h"
#include "win/locale.h"
#include "win/time.h"

namespace Qzpf {

namespace {

std::mutex& HolderLock() {
  static std::mutex lock;
  return lock;
}

std::unique_ptr<CPMLSingleton>& Holder() {
  static std::unique_ptr<CPMLSingleton> holder;
  return holder;
}

WString FileNameOf(const WString& path) {
  const size_t slash = path.rfind(u'\\');
  return slash == WString::npos ? path : path.substr(slash + 1);
}

// A driver name as a file name: characters that a file name cannot hold
// (or that would name another folder) become "_".
WString AsFileName(const WString& name) {
  WString out = name;
  for (char16_t& c : out) {
    if (c < 32 || c == u'\\' || c == u'/' || c == u':' || c == u'*' || c == u'?' || c == u'"' || c == u'<' ||
        c == u'>' || c == u'|') {
      c = u'_';
    }
  }
  if (out.empty() || out == u"." || out == u"..") out = u"_";
  return out;
}

WString UserTempFolder() {
  std::vector<WCHAR> buffer(8192, 0);
  const DWORD n = GetTempPathW(static_cast<DWORD>(buffer.size()), buffer.data());
  if (n == 0 || n >= buffer.size()) return WString();
  WString folder(buffer.data(), n);
  if (folder.back() != u'\\') folder.push_back(u'\\');
  return folder;
}

}  // namespace

CPmlFileInfo::CPmlFileInfo(HANDLE printer) : printer_(printer) {
  CDriverInfo3 info(printer);
  if (!info.GetInfo()) throw CPmlError("CPmlFileInfo");
  for (const WString& f : info.DependentFiles()) {
    if (HasExtension(f, u".pmlt") || HasExtension(f, u".pmlb") || HasExtension(f, u".pml")) files_.push_back(f);
  }
  if (!files_.empty()) {
    const size_t slash = files_[0].rfind(u'\\');
    if (slash != WString::npos) directory_ = files_[0].substr(0, slash + 1);
  }
}

WString CPmlFileInfo::CacheName() const {
  try {
    const WString shipped = FindDependentFile(printer_, u".pmlb");
    if (!shipped.empty()) return AsFileName(FileNameOf(shipped));
    return AsFileName(GetPrinterDriverName(printer_)) + u".pmlc";
  } catch (const DriverInfoError&) {
    throw CPmlError("getCacheFileName");
  }
}

WString CPmlFileInfo::GetCacheFileName(int location) const {
  if (location == 0) {
    // Only a table the driver ships is read from the driver folder.
    try {
      const WString shipped = FindDependentFile(printer_, u".pmlb");
      return shipped;
    } catch (const DriverInfoError&) {
      throw CPmlError("getCacheFileName");
    }
  }
  const WString folder = UserTempFolder();
  return folder.empty() ? WString() : folder + CacheName();
}

int RemoveDescriptionCaches(HANDLE printer) try {
  CDriverInfo3 info(printer);
  if (!info.GetInfo()) return 0;
  const std::vector<WString> dependent = info.DependentFiles();
  const CPmlFileInfo files(printer);
  std::vector<WString> caches = {files.GetCacheFileName(1)};
  const WString folder = files.Directory().empty() ? info.DriverFolder() : files.Directory();
  if (!folder.empty()) caches.push_back(folder + AsFileName(GetPrinterDriverName(printer)) + u".pmlc");
  int removed = 0;
  for (const WString& path : caches) {
    if (path.empty()) continue;
    bool shipped = false;
    for (const WString& f : dependent) shipped = shipped || lstrcmpiW(f.c_str(), path.c_str()) == 0;
    if (!shipped && DeleteFileW(path.c_str())) ++removed;
  }
  return removed;
} catch (const CPmlError&) {
  return 0;
} catch (const DriverInfoError&) {
  return 0;
}

bool StoreCacheFile(CPmlTable* table, const WString& path, uint32_t stamp) {
  if (!table || path.empty()) return false;
  const size_t slash = path.rfind(u'\\');
  if (slash == WString::npos) return false;
  const WString folder = path.substr(0, slash + 1);
  WCHAR temporary[MAX_PATH + 1] = {};
  if (folder.size() >= MAX_PATH - 14 || !GetTempFileNameW(folder.c_str(), u"PMC", 0, temporary)) return false;
  if (!table->WriteCheckedCache(temporary, stamp)) {
    DeleteFileW(temporary);
    return false;
  }
  if (!MoveFileExW(temporary, path.c_str(), MOVEFILE_REPLACE_EXISTING)) {
    DeleteFileW(temporary);
    return false;
  }
  return true;
}

CPMLSingleton& CPMLSingleton::Instance() {
  std::lock_guard<std::mutex> hold(HolderLock());
  auto& holder = Holder();
  if (!holder) holder.reset(new CPMLSingleton());
  return *holder;
}

void CPMLSingleton::Release() {
  {
    std::lock_guard<std::mutex> hold(HolderLock());
    auto& holder = Holder();
    if (holder) {
      holder->description_.reset();
      holder->loadedFrom_ = 0;
    }
  }
  // The cached keyword values point into the description's texts: they go
  // with it, and the next description fills the cache again.
  FeatureCacheReset();
}

CPMLSingleton::~CPMLSingleton() = default;

uint32_t CPMLSingleton::GetCacheStamp(const CPmlFileInfo& /*files*/, const WString& /*preConfigPath*/) const {
  return 0;
}

CDeviceDescription_PlugIn_bin* CPMLSingleton::GetDeviceDescription(HANDLE printer) {
  const DWORD before = GetTickCount();
  {
    std::lock_guard<std::mutex> hold(HolderLock());
    printer_ = printer;
    if (!description_) LoadDeviceDescription();
  }
  const DWORD after = GetTickCount();
  DebugTrace(u"%d, 0x%x, %d, %d, %d", ++requests_, static_cast<unsigned>(reinterpret_cast<uintptr_t>(printer)),
             before, after, after - before);
  return description_.get();
}

void CPMLSingleton::LoadDeviceDescription() {
  const CPmlFileInfo files(printer_);
  WString preConfig;
  try {
    preConfig = FindDependentFile(printer_, u".cfg");
  } catch (const DriverInfoError&) {
    throw CPmlError("CPmlFileInfo");
  }
  const uint32_t stamp = GetCacheStamp(files, preConfig);

  // A valid compiled table is used as it stands.
  for (int location = 0; location < files.GetCacheLocationCount(); ++location) {
    const WString path = files.GetCacheFileName(location);
    if (path.empty()) continue;
    CPmlTable table(path);
    if (table.IsEmpty()) continue;
    // The user's cache must still hold the bytes it was written with; one
    // that does not is built again (and written over).
    if (location == 1 && !table.IsCheckedCache(stamp)) continue;
    description_ = std::make_unique<CDeviceDescription_PlugIn_bin>(std::move(table));
    loadedFrom_ = location + 1;
    description_->SetSourcePath(files.GetFile(0).empty() ? path : files.GetFile(0));
    return;
  }

  CPmlTree tree(files.GetFile(0));
  for (size_t i = 1; i < files.GetFileCount(); ++i) tree.Load(files.GetFile(i));
  try {
    CPreConfigInfo pre(printer_, &preConfig);
    WString statements;
    if (pre.MakeStatementsFile(&statements)) {
      struct Remove {
        const WString& path;
        ~Remove() { DeleteFileW(path.c_str()); }
      } remove{statements};
      tree.Load(statements);
    }
  } catch (const DriverInfoError&) {
    throw CPmlError("CPmlFileInfo");
  }
  CPmlTable table(tree);
  StoreCacheFile(&table, files.GetCacheFileName(1), stamp);  // a cache that cannot be written is no error
  description_ = std::make_unique<CDeviceDescription_PlugIn_bin>(std::move(table));
  loadedFrom_ = 3;
  description_->SetSourcePath(files.GetFile(0));
}

}  // namespace Qzpf
