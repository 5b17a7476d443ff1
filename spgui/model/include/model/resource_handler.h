// Resource libraries of the description: the comma-separated file lists
// that the description names ("RESDLL" options) are looked up in one
// folder, the folder of the description files. Every name must be a bare
// file name; it is loaded by its full path in that folder, as data only
// (no code of it runs). Loaded modules are kept in one process-wide cache.
#pragma once

#include <string>

#include "model/conversions.h"
#include "win/types.h"

namespace Qzpf {

class IResourceHandler {
 public:
  virtual ~IResourceHandler() = default;
  // The first module of the list that holds the resource, or null.
  virtual HMODULE FindResourceModule(const WString& modules, UINT id, const WCHAR* type, DWORD flags) = 0;
  virtual void SetResourceFolder(const WString& folder) = 0;
  // The string from the first module of the list that has a non-empty one;
  // false (text unchanged) when none has.
  virtual bool LoadString(const WString& modules, UINT id, WString* text) = 0;
};

class CResourceHandler : public IResourceHandler {
 public:
  explicit CResourceHandler(const WString& folder) : folder_(folder) {}
  HMODULE FindResourceModule(const WString& modules, UINT id, const WCHAR* type, DWORD flags) override;
  void SetResourceFolder(const WString& folder) override { folder_ = folder; }
  bool LoadString(const WString& modules, UINT id, WString* text) override;
  const WString& Folder() const { return folder_; }

  // The module of one bare file name in the folder (loaded once per
  // process), or null for a name with a folder part or a missing file.
  static HMODULE LoadModule(const WString& folder, const WString& name);

 private:
  WString folder_;
};

}  // namespace Qzpf
