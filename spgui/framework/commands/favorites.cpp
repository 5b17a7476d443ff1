// The favorites store of a printer in the per-user registry.
#include "framework/favorites.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "model/device_model.h"
#include "model/user_registry.h"

namespace Qzpf {

namespace {

// The stamp compared in UpgradeStore. Changing it makes the next CUICmd_Favorite built for a
// printer with an older store go through the upgrade.
constexpr const char16_t* kStoreVersion = u"6.0.0.115";
constexpr const char* kDefaultList = "FavoriteDefaultList";

// One list for the whole process, shared by the CUICmd_Favorite objects. The constructor fills it
// while it is empty, and later objects reuse it.
FeatureList& FavoriteFeatureList() {
  static FeatureList features;
  return features;
}

// A built-in favorite's value of a feature: the option's attribute named
// by the feature, as the description writes it ("*Feature:").
bool OptionValue(IDataMgr* data, const NString& option, const NString& feature, std::vector<NString>* values) {
  return data->GetOptionAttribute(kDefaultList, option, feature, values) == S_OK ||
         data->GetOptionAttribute(kDefaultList, option, "*" + feature + ":", values) == S_OK;
}

bool IsKnownFeature(const FeatureList& features, const NString& feature) {
  return std::find(features.begin(), features.end(), feature) != features.end();
}

}  // namespace

// The search is case-sensitive, which is why two spellings of the pass code are tested.
// CollectFavoriteFeatures and SetValue both use it, so such a feature is neither listed nor
// written.
bool CUICmd_Favorite::IsSecretFeature(const NString& feature) {
  return feature.find("Password") != NString::npos || feature.find("Passcode") != NString::npos ||
         feature.find("PassCode") != NString::npos;
}

CUICmd_Favorite::CUICmd_Favorite(IDataMgr* data) : CUICmd_DefaultBase(data, 1) {
  keyPath_ = GetKeyPath(data ? static_cast<HANDLE>(data->GetOwner()) : nullptr);
  // Without a printer key there is no store. The path stays empty, and Exists, GetNames, GetCount
  // and Add test for that before they touch the registry.
  if (keyPath_.empty()) return;
  if (CCurrentUserRegAccess(keyPath_).KeyExists())
    UpgradeStore(keyPath_);
  else
    CreateStore(keyPath_);
  if (FavoriteFeatureList().empty()) CollectFavoriteFeatures(&FavoriteFeatureList());
}

WString CUICmd_Favorite::GetKeyPath(HANDLE printer) {
  WString path;
  if (!printer || !GetPrinterRegistryKey(printer, &path)) return WString();
  return path + u"\\Favorite";
}

// The name is written as hexadecimal digits because a registry key name cannot hold a backslash: a
// favorite called "A\B" would otherwise become two nested keys. GetNames decodes the digits again.
WString CUICmd_Favorite::FavoriteKey(const WString& name) const { return keyPath_ + u"\\" + EncodeHexWide(name); }

bool CUICmd_Favorite::WriteOrder(const WString& name, uint32_t order) {
  return CCurrentUserRegAccess(FavoriteKey(name)).SetString(u"Order", Utf8ToWide(std::to_string(order)));
}

// Base 0 lets the text be decimal or carry a 0x prefix. Text that is no number reads as 0 and
// still counts as success; false means that the value is missing.
bool CUICmd_Favorite::ReadOrder(const WString& name, uint32_t* order) {
  WString text;
  if (!CCurrentUserRegAccess(FavoriteKey(name)).GetString(u"Order", &text)) return false;
  const NString narrow = WideToUtf8(text);
  *order = static_cast<uint32_t>(std::strtoul(narrow.c_str(), nullptr, 0));
  return true;
}

bool CUICmd_Favorite::CreateStore(const WString& keyPath) {
  CCurrentUserRegAccess store(keyPath);
  if (store.KeyExists()) return false;
  if (!store.SetString(u"DriverVersion", kStoreVersion)) return false;
  std::list<WString> defaults;
  GetDefaultNames(&defaults);
  uint32_t order = 0;
  // The built-in favorites get the orders 0, 1, 2 and so on, in the order the description lists
  // them. Writing the order is the one entry made for each of them.
  for (const WString& name : defaults)
    if (!WriteOrder(name, order++)) return false;
  return true;
}

// Brings an older store up to date: user favorites and built-in ones that still exist are kept,
// the rest are deleted, and new built-in ones go to the end. The version is written last, so an
// upgrade that stops early is tried again the next time.
bool CUICmd_Favorite::UpgradeStore(const WString& keyPath) {
  CCurrentUserRegAccess store(keyPath);
  WString version;
  if (store.GetString(u"DriverVersion", &version) && version == kStoreVersion) return true;
  std::list<WString> names, defaults;
  GetNames(&names);
  GetDefaultNames(&defaults);
  std::list<WString> kept;
  for (const WString& name : names) {
    // A comment marks a favorite as the user's, since SetComment refuses the built-in ones. Add
    // does not write a comment, so a favorite that was not given one afterwards does not survive
    // an upgrade.
    if (HasComment(name) || std::find(defaults.begin(), defaults.end(), name) != defaults.end()) {
      kept.push_back(name);
      continue;
    }
    if (!store.DeleteSubKey(EncodeHexWide(name))) return false;
  }
  // This has to follow the deletions: Reorder refuses a list whose size differs from that of the
  // stored names.
  Reorder(kept);
  // The kept favorites now hold the orders from 0 up to one less than their count, so with three
  // of them the first new built-in one gets 3.
  uint32_t order = static_cast<uint32_t>(kept.size());
  for (const WString& name : defaults) {
    if (std::find(kept.begin(), kept.end(), name) != kept.end()) continue;
    if (!WriteOrder(name, order++)) return false;
  }
  return store.SetString(u"DriverVersion", kStoreVersion);
}

// Starts from the description's full feature list and narrows it, with filters inherited from
// CUICmd_DefaultBase, to what a favorite may hold. GetValueNames later uses the result to tell
// settings from other values in a favorite's key.
void CUICmd_Favorite::CollectFavoriteFeatures(FeatureList* features) {
  if (!data_) return;
  data_->GetFeatureList(features);
  RemoveInvocationFeatures(features);
  RemoveUnstoredFeatures(features);
  FilterByFeatureType(features);
  RemoveExternalFeatures(features);
  RemoveTemporaryFeatures(features);
  // A favorite is kept in clear in the user's registry and can be shown
  // and exported: pass codes and passwords stay out of it, and so does
  // every value the description keeps scrambled.
  features->erase(std::remove_if(features->begin(), features->end(), &IsSecretFeature), features->end());
  features->erase(std::remove_if(features->begin(), features->end(),
                                 [this](const NString& feature) {
                                   std::vector<NString> security;
                                   // The attribute may be present without a value, so the list is
                                   // tested before its first entry is read.
                                   return data_->GetFeatureAttribute(feature, "*Security:", &security) == S_OK &&
                                          !security.empty() && security[0] == "Encrypt";
                                 }),
                  features->end());
}

const FeatureList& CUICmd_Favorite::GetFavoriteFeatures() { return FavoriteFeatureList(); }

bool CUICmd_Favorite::Exists(const WString& name) {
  if (keyPath_.empty() || name.empty()) return false;
  return CCurrentUserRegAccess(FavoriteKey(name)).KeyExists();
}

void CUICmd_Favorite::GetNames(std::list<WString>* names) {
  names->clear();
  std::list<WString> keys;
  if (keyPath_.empty() || !CCurrentUserRegAccess(keyPath_).EnumSubKeys(&keys)) return;
  std::vector<std::pair<uint32_t, WString>> ordered;
  for (const WString& key : keys) {
    const WString name = DecodeHexWide(key);
    // A key that does not decode to a name is skipped here, although GetCount still counts it.
    if (name.empty()) continue;
    uint32_t order = 0;
    if (!ReadOrder(name, &order)) order = 0;
    ordered.emplace_back(order, name);
  }
  // Favorites without a readable order count as 0 and come first. The stable sort leaves equal
  // orders in the sequence the registry listed them.
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& entry : ordered) names->push_back(entry.second);
}

uint32_t CUICmd_Favorite::GetCount() {
  std::list<WString> keys;
  if (keyPath_.empty() || !CCurrentUserRegAccess(keyPath_).EnumSubKeys(&keys)) return 0;
  return static_cast<uint32_t>(keys.size());
}

// Built-in favorites are stored and recognised by their display text, not by their keyword.
// GetDefaultKeyword goes back from the text to the keyword.
void CUICmd_Favorite::GetDefaultNames(std::list<WString>* names) {
  names->clear();
  std::vector<NString> options;
  if (!data_ || data_->GetOptionList(kDefaultList, &options, 0) != S_OK) return;
  for (const NString& option : options) {
    WString text;
    data_->GetOptionDisplayName(kDefaultList, option, &text);
    names->push_back(text);
  }
}

bool CUICmd_Favorite::IsDefaultFavorite(const WString& name) {
  std::list<WString> defaults;
  GetDefaultNames(&defaults);
  return std::find(defaults.begin(), defaults.end(), name) != defaults.end();
}

WString CUICmd_Favorite::GetPreviousName() {
  std::vector<NString> options;
  WString text;
  if (data_ && data_->GetOptionList(kDefaultList, &options, 0) == S_OK &&
      std::find(options.begin(), options.end(), "Previous") != options.end())
    data_->GetOptionDisplayName(kDefaultList, "Previous", &text);
  return text;
}

// True for the user's favorites and for the built-in "Previous", whose values live in the
// registry. The other built-in favorites take their values from the description, so ClearValues
// and SetValue refuse them.
bool CUICmd_Favorite::KeepsValues(const WString& name) {
  NString keyword;
  return !GetDefaultKeyword(name, &keyword) || keyword == "Previous";
}

bool CUICmd_Favorite::HasComment(const WString& name) {
  WString comment;
  return Exists(name) && CCurrentUserRegAccess(FavoriteKey(name)).GetString(u"Comment", &comment);
}

// Leaves just the favorites that carry a comment in the registry, the same mark UpgradeStore goes
// by.
void CUICmd_Favorite::GetStoredNames(std::list<WString>* names) {
  GetNames(names);
  names->remove_if([this](const WString& name) { return !HasComment(name); });
}

bool CUICmd_Favorite::Reorder(const std::list<WString>& names) {
  std::list<WString> stored;
  GetNames(&stored);
  // The list is checked against the store before the first order is written, so a list that does
  // not fit changes nothing.
  if (stored.size() != names.size()) return false;
  for (const WString& name : names)
    if (std::find(stored.begin(), stored.end(), name) == stored.end()) return false;
  uint32_t order = 0;
  for (const WString& name : names)
    if (!WriteOrder(name, order++)) return false;
  return true;
}

bool CUICmd_Favorite::Add(const WString& name) {
  // A longer name's key could not be listed again: it would be lost.
  if (keyPath_.empty() || name.empty() || name.size() > kFavoriteNameMax || Exists(name)) return false;
  // With orders running from 0, the count is the next free one: three favorites hold 0 to 2 and
  // the new one gets 3. Delete closes gaps to keep this true.
  const uint32_t count = GetCount();
  return WriteOrder(name, count);
}

bool CUICmd_Favorite::Delete(const WString& name) {
  if (IsDefaultFavorite(name)) return false;
  std::list<WString> names;
  GetNames(&names);
  auto at = std::find(names.begin(), names.end(), name);
  if (at == names.end()) return false;
  if (!CCurrentUserRegAccess(keyPath_).DeleteSubKey(EncodeHexWide(name))) return false;
  // The favorites behind the deleted one move up by one. Deleting order 1 out of 0, 1, 2, 3 turns
  // 2 and 3 into 1 and 2, so the next Add does not get an order already in use.
  for (auto it = std::next(at); it != names.end(); ++it) {
    uint32_t order = 0;
    if (!ReadOrder(*it, &order) || !WriteOrder(*it, order - 1)) return false;
  }
  return true;
}

// The name is the key itself, so renaming means copying the values into a new key and then
// deleting the old one. Order and Comment are copied along with the settings, which keeps the
// favorite's place and its mark as the user's.
bool CUICmd_Favorite::Rename(const WString& from, const WString& to) {
  if (!Exists(from) || IsDefaultFavorite(from) || to.empty() || to.size() > kFavoriteNameMax || Exists(to))
    return false;
  CCurrentUserRegAccess source(FavoriteKey(from));
  CCurrentUserRegAccess target(FavoriteKey(to));
  std::list<WString> values;
  // An enumeration that fails also ends in the clean-up below, so the old key is not deleted
  // without a full copy.
  bool copied = source.EnumValues(&values);
  for (const WString& value : values) {
    WString text;
    if (!copied) break;
    copied = source.GetString(value, &text) && target.SetString(value, text);
  }
  if (!copied) {
    // Half a copy would be a second favorite with part of the values: the
    // new one goes and the old one stays as it was.
    CCurrentUserRegAccess(keyPath_).DeleteSubKey(EncodeHexWide(to));
    return false;
  }
  return CCurrentUserRegAccess(keyPath_).DeleteSubKey(EncodeHexWide(from));
}

bool CUICmd_Favorite::GetValueNames(const WString& name, FeatureList* features) {
  if (!Exists(name)) return false;
  features->clear();
  const FeatureList& known = GetFavoriteFeatures();
  // Stored values are listed from the registry. For the other built-in favorites the known
  // features are asked one by one whether the description gives the option a value.
  if (KeepsValues(name)) {
    std::list<WString> values;
    CCurrentUserRegAccess(FavoriteKey(name)).EnumValues(&values);
    for (const WString& value : values) {
      const NString feature = WideToUtf8(value);
      // Order and Comment lie in the same key as the settings. This filter holds them back, and
      // ClearValues relies on it so as not to delete them.
      if (IsKnownFeature(known, feature)) features->push_back(feature);
    }
    return true;
  }
  NString keyword;
  if (!GetDefaultKeyword(name, &keyword)) return true;
  for (const NString& feature : known) {
    std::vector<NString> values;
    if (OptionValue(data_, keyword, feature, &values)) features->push_back(feature);
  }
  return true;
}

bool CUICmd_Favorite::ClearValues(const WString& name) {
  if (!Exists(name) || !KeepsValues(name)) return false;
  FeatureList features;
  GetValueNames(name, &features);
  CCurrentUserRegAccess favorite(FavoriteKey(name));
  bool all = true;
  // The deletion stands before the "&& all" on purpose: the other way round, one failure would
  // skip the remaining values.
  for (const NString& feature : features) all = favorite.DeleteValue(Utf8ToWide(feature)) && all;
  return all;
}

bool CUICmd_Favorite::SetValue(const WString& name, const NString& feature, const WString& value) {
  if (!Exists(name) || !KeepsValues(name) || IsSecretFeature(feature)) return false;
  // A default is kept by storing nothing, and GetValue fills it in again. A value written earlier
  // is not removed here, so clear the favorite with ClearValues before filling it anew.
  if (IsDefaultValue(feature, value)) return true;
  return CCurrentUserRegAccess(FavoriteKey(name)).SetString(Utf8ToWide(feature), value);
}

// For an existing favorite this succeeds even when it holds no value for the feature: the
// feature's default is returned and isDefault is set. Both output pointers are written without a
// test and must be valid.
bool CUICmd_Favorite::GetValue(const WString& name, const NString& feature, WString* value, bool* isDefault) {
  if (!Exists(name)) return false;
  *isDefault = true;
  if (KeepsValues(name)) {
    if (CCurrentUserRegAccess(FavoriteKey(name)).GetString(Utf8ToWide(feature), value)) *isDefault = false;
  } else {
    NString keyword;
    std::vector<NString> values;
    if (GetDefaultKeyword(name, &keyword) &&
        OptionValue(data_, keyword, feature, &values) && !values.empty()) {
      *value = Utf8ToWide(values[0]);
      *isDefault = false;
    }
  }
  if (*isDefault) *value = GetDefaultValue(feature);
  return true;
}

bool CUICmd_Favorite::SetComment(const WString& name, const WString& comment) {
  // Refusing built-in favorites keeps the comment usable as the mark of a user favorite, on which
  // UpgradeStore and GetStoredNames depend.
  if (!Exists(name) || IsDefaultFavorite(name)) return false;
  return CCurrentUserRegAccess(FavoriteKey(name)).SetString(u"Comment", comment);
}

bool CUICmd_Favorite::GetComment(const WString& name, WString* comment) {
  if (!Exists(name)) return false;
  // The comment of a built-in favorite comes from the description's "*Comment:" attribute, not
  // from the registry.
  if (IsDefaultFavorite(name)) {
    NString keyword;
    std::vector<NString> values;
    if (!GetDefaultKeyword(name, &keyword) ||
        data_->GetOptionAttribute(kDefaultList, keyword, "*Comment:", &values) != S_OK || values.empty())
      return false;
    *comment = Utf8ToWide(values[0]);
    return true;
  }
  return CCurrentUserRegAccess(FavoriteKey(name)).GetString(u"Comment", comment);
}

// Searches the built-in options for one whose display text equals the name. If two share a text,
// the first listed wins. False also tells KeepsValues that the favorite is the user's.
bool CUICmd_Favorite::GetDefaultKeyword(const WString& name, NString* keyword) {
  std::vector<NString> options;
  if (!data_ || data_->GetOptionList(kDefaultList, &options, 0) != S_OK) return false;
  for (const NString& option : options) {
    WString text;
    data_->GetOptionDisplayName(kDefaultList, option, &text);
    if (text == name) {
      *keyword = option;
      return true;
    }
  }
  return false;
}

bool CUICmd_Favorite::IsDefaultValue(const NString& feature, const WString& value) {
  return value == GetDefaultValue(feature);
}

// Gives the default in the form a favorite stores: encoded hexadecimal digits for a byte feature,
// plain text for others. The result is empty when the description gives no default.
WString CUICmd_Favorite::GetDefaultValue(const NString& feature) {
  if (!data_) return WString();
  if (IsByteFeature(feature)) {
    uint32_t size = 0;
    // Passing no buffer asks just for the current size, which limits the encoded default below. If
    // no size comes back, it stays 0 and the result is empty.
    data_->GetOptionBinary(feature, nullptr, &size);
    uint32_t type = 0, length = 0;
    const void* bytes = nullptr;
    if (data_->GetFeatureAttributeRaw(feature.c_str(), "DefaultOption", &type, &bytes, &length) != S_OK || !bytes)
      return WString();
    // The description writes a block's default as hexadecimal digits: the
    // value is those bytes, never the digits' character codes.
    std::vector<uint8_t> decoded;
    if (type == kAttrText || type == kAttrBytes) {
      const auto* text = static_cast<const char*>(bytes);
      // The attribute may fill its length without a terminator, so the search for the end stops at
      // that length.
      const NString digits(text, strnlen(text, length));
      uint32_t count = static_cast<uint32_t>(digits.size() / 2);
      decoded.assign(count, 0);
      // Two digits make one byte: "0A1F" gives a count of 2 and the bytes 0A and 1F. With an odd
      // number of digits or a failed decoding, the attribute's own bytes are used as they are.
      if (count > 0 && digits.size() % 2 == 0 && DecodeHexBytes(digits, decoded.data(), &count) == S_OK) {
        // From here on bytes points into decoded, which is declared outside this block because it
        // must live until the encoding below.
        bytes = decoded.data();
        length = count;
      }
    }
    return Utf8ToWide(EncodeHexBytes(bytes, std::min(size, length)));
  }
  // A text's default is the description's text too (empty when it gives
  // none): a built-in favorite puts back "10", not an empty size.
  std::vector<NString> values;
  if (data_->GetFeatureAttribute(feature, "DefaultOption", &values) != S_OK || values.empty()) return WString();
  return Utf8ToWide(values[0]);
}

}  // namespace Qzpf
