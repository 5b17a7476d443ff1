#include "model/favorite_names.h"

#include "model/user_registry.h"

namespace Qzpf {

CFavoriteRegInfo::CFavoriteRegInfo(HANDLE printer) {
  WString key;
  if (GetPrinterRegistryKey(printer, &key)) keyPath_ = key + u"\\Favorite";
  LoadNames();
}

void CFavoriteRegInfo::LoadNames() {
  names_.clear();
  std::list<WString> subkeys;
  if (keyPath_.empty() || !CCurrentUserRegAccess(keyPath_).EnumSubKeys(&subkeys)) return;
  for (const WString& s : subkeys) names_.push_back(DecodeHexWide(s));
}

WString CFavoriteRegInfo::GetName(size_t index) const { return index < names_.size() ? names_[index] : WString(); }

bool CFavoriteRegInfo::IndexOf(const WString& name, size_t* index) const {
  for (size_t i = 0; i < names_.size(); ++i) {
    if (names_[i] == name) {
      if (index) *index = i;
      return true;
    }
  }
  return false;
}

bool CFavoriteRegInfo::Delete(const WString& name) {
  CCurrentUserRegAccess favorites(keyPath_);
  if (keyPath_.empty() || !favorites.KeyExists()) return false;
  favorites.DeleteSubKey(EncodeHexWide(name));  // a name without a key is no failure
  LoadNames();
  return true;
}

}  // namespace Qzpf
