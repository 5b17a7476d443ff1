// The names of a printer's stored favorites: the sub keys of "Favorite"
// below the printer's per-user key, each named by the hexadecimal form of
// its favorite's name. Lists the names and deletes a favorite's key.
#pragma once

#include <list>
#include <string>
#include <vector>

#include "model/conversions.h"
#include "win/types.h"

namespace Qzpf {

class CFavoriteRegInfo {
 public:
  explicit CFavoriteRegInfo(HANDLE printer);
  virtual ~CFavoriteRegInfo() = default;
  // The name at the index; empty past the end.
  virtual WString GetName(size_t index) const;
  // The first position of exactly that name.
  virtual bool IndexOf(const WString& name, size_t* index) const;
  virtual size_t GetCount() const { return names_.size(); }
  // Deletes the favorite's key and reloads; false only when the
  // "Favorite" key does not open.
  virtual bool Delete(const WString& name);
  const WString& KeyPath() const { return keyPath_; }

 private:
  void LoadNames();
  std::vector<WString> names_;
  WString keyPath_;
};

}  // namespace Qzpf
