// The favorites of one printer for the current user: named sets of
// feature values in the per-user registry (one subkey per favorite below
// the printer's "Favorite" key, named by the hexadecimal code units of
// the name), beside the built-in favorites of the description's
// "FavoriteDefaultList". Secrets (pass codes and passwords) are never
// part of a favorite.
#pragma once

#include <list>
#include <vector>

#include "framework/ui_commands.h"

namespace Qzpf {

// The longest favorite name, in UTF-16 code units: its key name (four
// characters a unit) has to fit what the subkey enumeration reads.
constexpr size_t kFavoriteNameMax = 63;

class CUICmd_Favorite : public CUICmd_DefaultBase {
 public:
  explicit CUICmd_Favorite(IDataMgr* data);
  int Execute() override { return 0; }

  virtual bool Exists(const WString& name);
  virtual void GetNames(std::list<WString>* names);
  virtual uint32_t GetCount();
  virtual bool IsDefaultFavorite(const WString& name);
  virtual void GetDefaultNames(std::list<WString>* names);
  virtual WString GetPreviousName();
  virtual bool HasComment(const WString& name);
  virtual void GetStoredNames(std::list<WString>* names);
  virtual bool Reorder(const std::list<WString>& names);
  virtual bool Add(const WString& name);
  virtual bool Delete(const WString& name);
  virtual bool Rename(const WString& from, const WString& to);
  virtual bool ClearValues(const WString& name);
  virtual bool SetValue(const WString& name, const NString& feature, const WString& value);
  virtual bool GetValue(const WString& name, const NString& feature, WString* value, bool* isDefault);
  virtual bool SetComment(const WString& name, const WString& comment);
  virtual bool GetComment(const WString& name, WString* comment);
  virtual bool GetDefaultKeyword(const WString& name, NString* keyword);
  virtual const FeatureList& GetFavoriteFeatures();
  virtual bool GetValueNames(const WString& name, FeatureList* features);
  virtual bool IsDefaultValue(const NString& feature, const WString& value);
  virtual WString GetDefaultValue(const NString& feature);
  virtual WString GetKeyPath(HANDLE printer);
  virtual bool CreateStore(const WString& keyPath);
  virtual bool UpgradeStore(const WString& keyPath);
  virtual void CollectFavoriteFeatures(FeatureList* features);

  const WString& KeyPath() const { return keyPath_; }
  // True for features that hold a secret: never stored in a favorite.
  static bool IsSecretFeature(const NString& feature);

 private:
  WString FavoriteKey(const WString& name) const;
  bool WriteOrder(const WString& name, uint32_t order);
  bool ReadOrder(const WString& name, uint32_t* order);
  // A user favorite or "Previous": its values live in its subkey.
  bool KeepsValues(const WString& name);

  WString keyPath_;
};

}  // namespace Qzpf
