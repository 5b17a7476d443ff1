// Feature objects of the special-pages model manager: the common feature
// with binary and keyword access through the special-pages model, and
// "PaperSize" with the user-defined size "QZUserSize" that the description
// does not list, kept in the feature alone.
#pragma once

#include "model/feature.h"

namespace Qzpf {

class CFeature_SpecialPages : public CFeature {
 public:
  using CFeature::CFeature;
  // Through the container's kind-0 model; E_FAIL without one.
  HRESULT GetOptionBinary(uint8_t* data, uint32_t* size) override;
  HRESULT SetOptionBinary(const uint8_t* data, uint32_t size) override;
  HRESULT GetFeatureKeyword(const char* keyword, CDDAttribute* out) override;
  HRESULT GetOptionKeyword(const char* option, const char* keyword, CDDAttribute* out) override;
};

class CFeature_SpecialPages_PaperSize : public CFeature_SpecialPages {
 public:
  // The user size's display name (string 54311 of the description's
  // default string module) is loaded once, when it is first asked for: a
  // job's ticket never asks, and loads no string module. It stays empty
  // when the load fails.
  CFeature_SpecialPages_PaperSize(IDeviceModelMgr* manager, CDeviceModelContainer* container, const char* name,
                                  CDeviceDescription_PlugIn* description);

  HRESULT GetOptionBinary(uint8_t*, uint32_t*) override { return E_FAIL; }
  HRESULT SetOptionBinary(const uint8_t*, uint32_t) override { return E_FAIL; }
  // "QZUserSize" while the user size is selected, else the models' answer.
  HRESULT GetCurrentOption(const char** option) override;
  HRESULT GetOptionEx(const void* devmode, uint32_t size, const char** option) override;
  // Selecting "QZUserSize" (exact text) stays in the feature; any other
  // option goes to the models and, when they take it, ends the selection.
  HRESULT SetOptionEx(void* devmode, uint32_t size, bool resolve, const PRINT_FEATURE_OPTION* pairs, uint32_t count,
                      uint32_t* written, DWORD* result) override;
  HRESULT SetOption(const char* option, DWORD* result) override;
  // "DisplayName" of "QZUserSize" is the loaded name (UTF-16); other
  // attributes of it fail; other options go to the models.
  HRESULT GetOptionAttribute(const char* option, const char* attribute, uint32_t* type, const void** value,
                             uint32_t* size) override;

  bool UserSizeSelected() const { return userSize_; }
  const WString& UserSizeName();

 private:
  bool userSize_ = false;
  bool nameLoaded_ = false;
  CDeviceDescription_PlugIn* description_;
  WString userSizeName_;
};

}  // namespace Qzpf
