// The special-pages feature objects.
#include "ticket/special_pages_features.h"

#include <cstring>

#include "model/resource_handler.h"

namespace Qzpf {

namespace {

// Passes a special-pages feature's binary values and keywords to the plug-in model under the
// feature's own name. The paper-size feature adds one option, held only as the flag userSize_ in
// the object. Its setters raise the flag or hand other options to the base class, and its getters
// test the flag before asking the base class. The option's display name comes from a string
// resource on first request.
constexpr char kUserSize[] = "QZUserSize";
constexpr UINT kUserSizeNameId = 54311;

bool IsUserSize(const char* option) { return option && std::strcmp(option, kUserSize) == 0; }

}  // namespace

HRESULT CFeature_SpecialPages::GetOptionBinary(uint8_t* data, uint32_t* size) {
  // The model is looked up on each call, so a container without a plug-in model gives E_FAIL, not
  // a null dereference.
  CDeviceModel* model = Model(kModelPlugIn);
  return model ? model->GetOptionBinary(name_.c_str(), data, size) : E_FAIL;
}

HRESULT CFeature_SpecialPages::SetOptionBinary(const uint8_t* data, uint32_t size) {
  CDeviceModel* model = Model(kModelPlugIn);
  return model ? model->SetOptionBinary(name_.c_str(), data, size) : E_FAIL;
}

HRESULT CFeature_SpecialPages::GetFeatureKeyword(const char* keyword, CDDAttribute* out) {
  CDeviceModel* model = Model(kModelPlugIn);
  return model ? model->GetFeatureKeyword(name_.c_str(), keyword, out) : E_FAIL;
}

HRESULT CFeature_SpecialPages::GetOptionKeyword(const char* option, const char* keyword, CDDAttribute* out) {
  CDeviceModel* model = Model(kModelPlugIn);
  return model ? model->GetOptionKeyword(name_.c_str(), option, keyword, out) : E_FAIL;
}

CFeature_SpecialPages_PaperSize::CFeature_SpecialPages_PaperSize(IDeviceModelMgr* manager,
                                                                 CDeviceModelContainer* container, const char* name,
                                                                 CDeviceDescription_PlugIn* description)
    : CFeature_SpecialPages(manager, container, name), description_(description) {}

const WString& CFeature_SpecialPages_PaperSize::UserSizeName() {
  if (nameLoaded_) return userSizeName_;
  // Set before the attempt, so a failed load is not retried: later calls return userSizeName_ as
  // it stands.
  nameLoaded_ = true;
  const char* module = nullptr;
  if (!description_ || description_->GetValue(nullptr, &module, nullptr, "*DefaultStringDLL:", 0) != S_OK ||
      !module) {
    return userSizeName_;
  }
  CResourceHandler handler(description_->GetSourceDirectory());
  WString text;
  // Loading into a local first means a failed load leaves userSizeName_ unchanged.
  if (handler.LoadString(Utf8ToWide(module), kUserSizeNameId, &text)) userSizeName_ = text;
  return userSizeName_;
}

HRESULT CFeature_SpecialPages_PaperSize::GetCurrentOption(const char** option) {
  // A null option falls through to the base class, even while the user size is current.
  if (userSize_ && option) {
    *option = kUserSize;
    return S_OK;
  }
  return CFeature_SpecialPages::GetCurrentOption(option);
}

HRESULT CFeature_SpecialPages_PaperSize::GetOptionEx(const void* devmode, uint32_t size, const char** option) {
  if (userSize_ && option) {
    *option = kUserSize;
    return S_OK;
  }
  return CFeature_SpecialPages::GetOptionEx(devmode, size, option);
}

HRESULT CFeature_SpecialPages_PaperSize::SetOptionEx(void* devmode, uint32_t size, bool resolve,
                                                     const PRINT_FEATURE_OPTION* pairs, uint32_t count,
                                                     uint32_t* written, DWORD* result) {
  // Only the first pair chooses the branch. A match changes just the flag: devmode and the base
  // class's own selection stay as they were.
  if (pairs && count > 0 && IsUserSize(pairs[0].pszOption)) {
    userSize_ = true;
    if (result) *result = 0;
    if (written) *written = 1;
    return S_OK;
  }
  const HRESULT hr = CFeature_SpecialPages::SetOptionEx(devmode, size, resolve, pairs, count, written, result);
  // Any result but S_OK keeps the user size current, because the base class did not confirm a
  // replacement.
  if (hr == S_OK) userSize_ = false;
  return hr;
}

HRESULT CFeature_SpecialPages_PaperSize::SetOption(const char* option, DWORD* result) {
  if (IsUserSize(option)) {
    userSize_ = true;
    if (result) *result = 0;
    return S_OK;
  }
  const HRESULT hr = CFeature_SpecialPages::SetOption(option, result);
  if (hr == S_OK) userSize_ = false;
  return hr;
}

HRESULT CFeature_SpecialPages_PaperSize::GetOptionAttribute(const char* option, const char* attribute,
                                                            uint32_t* type, const void** value, uint32_t* size) {
  if (!IsUserSize(option)) return CFeature_SpecialPages::GetOptionAttribute(option, attribute, type, value, size);
  // Checked before the name is loaded; value is required, while type and size may be null.
  if (!attribute || std::strcmp(attribute, "DisplayName") != 0 || !value) return E_FAIL;
  // The pointer handed out belongs to this object's userSizeName_, so the caller must not free it
  // or use it after the object is gone.
  const WString& name = UserSizeName();
  if (type) *type = kAttrWide;
  *value = name.c_str();
  // Size in bytes with the ending zero: with two-byte WCHAR, six characters give (6 + 1) * 2 = 14.
  if (size) *size = static_cast<uint32_t>((name.size() + 1) * sizeof(WCHAR));
  return S_OK;
}

}  // namespace Qzpf
