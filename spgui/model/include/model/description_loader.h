// The one description of the process: the first request, with the printer
// handle of its host, finds the description files among the dependent
// files of the printer's driver and loads them; every later request gets
// the same description, whatever printer it names.
//
// Where it comes from, in this order:
//   1. a compiled description that the driver ships (the first ".pmlb" of
//      its dependent files), when it passes the table's checks;
//   2. the current user's cache file (the user's temporary folder, named
//      after that ".pmlb" or after the driver with ".pmlc"), when it
//      passes them and still matches the checksum it was written with;
//   3. the description files (".pmlt", ".pmlb", ".pml" in the order of
//      the dependent files) and the statements of the pre-configuration
//      file (".cfg"), compiled and then stored as the user's cache file
//      through a temporary file and a rename. Nothing is ever written into
//      the driver folder.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "model/description.h"
#include "model/pml_error.h"
#include "win/types.h"

namespace Qzpf {

class CPmlFileInfo {
 public:
  // Raises CPmlError("CPmlFileInfo") when the driver's information cannot
  // be read.
  explicit CPmlFileInfo(HANDLE printer);
  virtual ~CPmlFileInfo() = default;
  virtual size_t GetFileCount() const { return files_.size(); }
  virtual WString GetFile(size_t index) const { return index < files_.size() ? files_[index] : WString(); }
  virtual int GetCacheLocationCount() const { return 2; }
  // Location 0: the shipped compiled description in the driver folder
  // (read only). Location 1: the user's cache file. Raises
  // CPmlError("getCacheFileName") when the driver cannot be asked.
  virtual WString GetCacheFileName(int location) const;
  const WString& Directory() const { return directory_; }

 private:
  WString CacheName() const;

  std::vector<WString> files_;
  WString directory_;
  HANDLE printer_;
};

class CPMLSingleton {
 public:
  static CPMLSingleton& Instance();
  // Frees the description so that the next request loads again: for the
  // library's unloading and for tests that change the printer's files.
  static void Release();

  virtual ~CPMLSingleton();
  // The description, loaded on the first request. Raises CPmlError when
  // it cannot be loaded; the next request then tries again.
  virtual CDeviceDescription_PlugIn_bin* GetDeviceDescription(HANDLE printer);
  virtual uint32_t GetCacheStamp(const CPmlFileInfo& files, const WString& preConfigPath) const;

  // Where the loaded description came from: 1 shipped table, 2 the user's
  // cache, 3 compiled from the description files (0 before loading).
  int LoadedFrom() const { return loadedFrom_; }

 private:
  CPMLSingleton() = default;
  void LoadDeviceDescription();

  std::unique_ptr<CDeviceDescription_PlugIn_bin> description_;
  HANDLE printer_ = nullptr;
  int loadedFrom_ = 0;
  int requests_ = 0;
};

// Removes the compiled caches of the printer's driver, for an install or
// upgrade that brings new description files: "<driver>.pmlc" in the driver
// folder and the user's cache file. A compiled description the driver
// ships (a dependent file) is never touched. The number of files removed;
// 0 also when the driver cannot be asked.
int RemoveDescriptionCaches(HANDLE printer);

// Writes the table as the user's cache file: a temporary file in the same
// folder, then a rename over the cache. False when either step fails (the
// old cache, if any, stays).
bool StoreCacheFile(CPmlTable* table, const WString& path, uint32_t stamp);

}  // namespace Qzpf
