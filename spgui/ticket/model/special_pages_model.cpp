// The special-pages device model and its container.
#include "ticket/special_pages_model.h"

#include <algorithm>
#include <cstring>
#include <list>
#include <memory>
#include <vector>

#include "model/driver_settings.h"
#include "model/feature_cache.h"
#include "model/preservation.h"
#include "model/user_registry.h"

namespace {

// The printer-data store of the settings stores, and the storage kind of
// the printer's data.
constexpr uint32_t kPrinterDataStore = 1;
constexpr int kPrinterDataKind = 0;
// The pass of named settings, and the stores it keeps in the favorite.
constexpr int kNamedSettingsPass = 5;
constexpr uint32_t kNamedStores[] = {0, 5};
constexpr char kSettingName[] = "SettingName";

// A feature the description keeps in one of the user's information
// stores (its "*OEMDataType:" is EXTERNAL with a sub-kind): the host has no
// place for it, and its value is kept as the user left it.
bool KeptInStore(const char* feature) {
  const char* kind = nullptr;
  return Qzpf::FeatureCacheGet(feature, "*OEMDataType:", &kind) == S_OK && kind &&
         std::strncmp(kind, "EXTERNAL", 8) == 0;
}

}  // namespace

CDeviceModel_PlugIn_SpecialPages::CDeviceModel_PlugIn_SpecialPages(Qzpf::CDeviceDescription_PlugIn* description)
    : CDeviceModel_PlugIn(description, nullptr),
      handler_(std::make_unique<Qzpf::CSPSettingHandler>()),
      description_(description) {}

CDeviceModel_PlugIn_SpecialPages::~CDeviceModel_PlugIn_SpecialPages() { current_.clear(); }

HRESULT CDeviceModel_PlugIn_SpecialPages::GetOption(const char* feature, const char** option) {
  if (!feature || !option) return E_FAIL;
  auto it = current_.find(feature);
  if (it == current_.end()) return E_FAIL;
  *option = it->second.c_str();
  return S_OK;
}

HRESULT CDeviceModel_PlugIn_SpecialPages::GetOptionFromDevmode(const void*, uint32_t, const char* feature,
                                                               const char** option) {
  return GetOption(feature, option);
}

HRESULT CDeviceModel_PlugIn_SpecialPages::GetOptionBinary(const char* feature, uint8_t* data, uint32_t* size) {
  const char* text = nullptr;
  const HRESULT hr = GetOption(feature, &text);
  if (hr != S_OK) return hr;
  return Qzpf::DecodeHexBytes(text, data, size);
}

HRESULT CDeviceModel_PlugIn_SpecialPages::SetOptionBinary(const char* feature, const uint8_t* data, uint32_t size) {
  if (!data && size != 0) return E_FAIL;
  const Qzpf::NString text = Qzpf::EncodeHexBytes(data, size);
  DWORD result = 0;
  return SetOption(PRINT_FEATURE_OPTION{feature, text.c_str()}, &result);
}

HRESULT CDeviceModel_PlugIn_SpecialPages::SetOption(const PRINT_FEATURE_OPTION& pair, DWORD* result) {
  return StoreOption(&pair, result, false);
}

HRESULT CDeviceModel_PlugIn_SpecialPages::SetOptionInDevmode(void*, uint32_t, const PRINT_FEATURE_OPTION& pair,
                                                             DWORD* result) {
  return SetOption(pair, result);
}

HRESULT CDeviceModel_PlugIn_SpecialPages::SetOptions(void*, uint32_t, bool resolve, const PRINT_FEATURE_OPTION* pairs,
                                                     uint32_t count, uint32_t* written, DWORD* result) {
  if (!pairs || count == 0 || (resolve && count != 1)) return E_FAIL;
  const HRESULT hr = SetOption(pairs[0], result);
  if (hr != S_OK) return hr;
  if (written) *written = 1;
  return S_OK;
}

HRESULT CDeviceModel_PlugIn_SpecialPages::StoreOption(const PRINT_FEATURE_OPTION* pair, DWORD* result, bool create) {
  if (!pair || !pair->pszFeature || !pair->pszOption) return E_FAIL;
  auto it = current_.find(pair->pszFeature);
  if (it == current_.end()) {
    if (!create) return E_FAIL;
    current_[pair->pszFeature] = pair->pszOption;
  } else {
    it->second = pair->pszOption;
  }
  if (result) *result = 0;
  return S_OK;
}

void CDeviceModel_PlugIn_SpecialPages::SaveSettings(void* printer, int type) {
  if (type == kNamedSettingsPass) {
    SaveNamedSettings(static_cast<HANDLE>(printer));
    return;
  }
  for (const auto& option : current_) handler_->SetOption(option.first.c_str(), option.second.c_str());
  if (!printer || !description_ || type < 0) return;
  // What the host does not keep is kept where the description says; the
  // temporary store writes nothing.
  Qzpf::CPrinterDriverSettings stores(description_, nullptr);
  for (const auto& option : current_) {
    Qzpf::NString hostValue;
    const HRESULT carried = handler_->GetOption(option.first.c_str(), &hostValue);
    if (carried != S_FALSE && (carried >= 0 || handler_->HasHost())) continue;
    if (!KeptInStore(option.first.c_str())) continue;
    stores.SetText(nullptr, 0, option.first.c_str(), option.second.c_str());
  }
  stores.Save(static_cast<HANDLE>(printer), static_cast<uint32_t>(type));
}

void CDeviceModel_PlugIn_SpecialPages::LoadSettings(void* printer, int type) {
  if (type == kNamedSettingsPass) {
    LoadNamedSettings(static_cast<HANDLE>(printer));
    return;
  }
  const char* const* features = nullptr;
  uint32_t count = 0;
  if (EnumFeatures(&features, &count) != S_OK || !features) return;
  // The names are copied first: storing options must not depend on the
  // description's list staying put.
  const std::vector<Qzpf::NString> names(features, features + count);
  std::unique_ptr<Qzpf::CPrinterDriverSettings> stores;
  if (printer && description_ && type >= 0) {
    stores = std::make_unique<Qzpf::CPrinterDriverSettings>(description_, nullptr);
    stores->Load(static_cast<HANDLE>(printer), static_cast<uint32_t>(type));
  }
  for (const Qzpf::NString& feature : names) {
    Qzpf::NString option;
    HRESULT hr = handler_->GetOption(feature.c_str(), &option);
    // Without a host (a page being printed) every feature is the model's own.
    if (hr < 0 && !handler_->HasHost()) hr = S_FALSE;
    if (hr < 0) continue;
    const char* stored = nullptr;
    if (hr == S_FALSE && stores && KeptInStore(feature.c_str()) &&
        stores->GetText(nullptr, 0, feature.c_str(), &stored) == S_OK && stored) {
      option.assign(stored);
    } else if (hr == S_FALSE) {
      uint32_t type = 0, size = 0;
      const void* value = nullptr;
      if (GetDefaultOption(feature.c_str(), &type, &value, &size) != S_OK || !value) continue;
      option.assign(static_cast<const char*>(value));
    }
    const PRINT_FEATURE_OPTION pair{feature.c_str(), option.c_str()};
    StoreOption(&pair, nullptr, true);
  }
}

namespace {

// Stores of the pass over a device mode of their own: the host's device
// mode is not the library's to write.
struct NamedStores {
  explicit NamedStores(Qzpf::CDeviceDescription_PlugIn* description) : stores(description, nullptr) {
    const Qzpf::CPreservation* devmodeStore = stores.Store(0);
    devmode.assign(Qzpf::kDevmodeStoreOffset + (devmodeStore ? devmodeStore->GetSize() : 0), 0);
    stores.AttachDevmode(devmode.data());
  }
  std::vector<uint8_t> devmode;
  Qzpf::CPrinterDriverSettings stores;
};

}  // namespace

void CDeviceModel_PlugIn_SpecialPages::SaveNamedSettings(HANDLE printer) {
  auto named = current_.find(kSettingName);
  if (!printer || !description_ || named == current_.end() || named->second.empty()) return;
  NamedStores kept(description_);
  for (const auto& option : current_) kept.stores.SetText(nullptr, 0, option.first.c_str(), option.second.c_str());
  kept.stores.Save(printer, kNamedSettingsPass);
}

void CDeviceModel_PlugIn_SpecialPages::LoadNamedSettings(HANDLE printer) {
  auto named = current_.find(kSettingName);
  if (!printer || !description_ || named == current_.end() || named->second.empty()) return;
  const Qzpf::NString name = named->second;
  // Only what the favorite holds is taken: a setting it lacks keeps its
  // current value rather than the store's default.
  Qzpf::WString key;
  if (!Qzpf::GetPrinterRegistryKey(printer, &key)) return;
  std::list<Qzpf::WString> held;
  Qzpf::CCurrentUserRegAccess(key + u"\\" + Qzpf::GetFavoriteSubKey(Qzpf::Utf8ToWide(name))).EnumValues(&held);
  if (held.empty()) return;
  NamedStores kept(description_);
  kept.stores.SetText(nullptr, 0, kSettingName, name.c_str());
  kept.stores.Load(printer, kNamedSettingsPass);
  for (uint32_t index : kNamedStores) {
    Qzpf::CPreservation* store = kept.stores.Store(index);
    if (!store) continue;
    for (const Qzpf::NString& feature : store->FeatureNames()) {
      if (std::find(held.begin(), held.end(), Qzpf::Utf8ToWide(feature)) == held.end()) continue;
      const char* text = nullptr;
      if (store->GetValueText(nullptr, feature.c_str(), &text) != S_OK || !text) continue;
      const PRINT_FEATURE_OPTION pair{feature.c_str(), text};
      StoreOption(&pair, nullptr, true);
    }
  }
}

std::vector<Qzpf::NString> CDeviceModel_PlugIn_SpecialPages::PrinterDataSettings() {
  std::vector<Qzpf::NString> names;
  Qzpf::CPreservation* store = Settings()->Store(kPrinterDataStore);
  if (!store) return names;
  for (const Qzpf::NString& feature : store->FeatureNames()) {
    Qzpf::NString option;
    // A setting the host carries is the host's to keep.
    if (handler_->GetOption(feature.c_str(), &option) == S_FALSE) names.push_back(feature);
  }
  return names;
}

void CDeviceModel_PlugIn_SpecialPages::LoadPrinterDataSettings(HANDLE printer) {
  Qzpf::CPreservation* store = Settings()->Store(kPrinterDataStore);
  if (!store || !printer) return;
  store->LoadValues(printer, kPrinterDataKind);
  for (const Qzpf::NString& feature : PrinterDataSettings()) {
    const char* text = nullptr;
    if (store->GetValueText(nullptr, feature.c_str(), &text) != S_OK || !text) continue;
    const PRINT_FEATURE_OPTION pair{feature.c_str(), text};
    StoreOption(&pair, nullptr, true);
  }
}

void CDeviceModel_PlugIn_SpecialPages::SavePrinterDataSettings(HANDLE printer) {
  Qzpf::CPreservation* store = Settings()->Store(kPrinterDataStore);
  if (!store || !printer) return;
  // The stored values first, so that what this opening did not hold is
  // written back unchanged.
  store->LoadValues(printer, kPrinterDataKind);
  for (const Qzpf::NString& feature : PrinterDataSettings()) {
    auto it = current_.find(feature);
    if (it != current_.end()) store->SetValueText(nullptr, feature.c_str(), it->second.c_str());
  }
  store->SaveValues(printer, kPrinterDataKind);
}

HRESULT CDeviceModelContainer_SP::CreatePlugInModel(Qzpf::CDeviceDescription_PlugIn* description, void*) {
  if (GetModel(kModelPlugIn) || !description) return S_OK;
  std::unique_ptr<CDeviceModel> model = std::make_unique<CDeviceModel_PlugIn_SpecialPages>(description);
  SetModel(kModelPlugIn, model);
  return S_OK;
}
