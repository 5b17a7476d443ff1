// The special-pages model manager: the one implementation of the model
// manager interface in this library. It owns a model container whose
// plug-in model reads the process-wide description, and answers every
// question by feature name from the container's models in kind order
// (the first that answers 0 wins). It adds the locale defaults of the
// paper and unit features and the geometry of the custom page size.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <vector>

#include "model/device_model.h"
#include "ticket/device_model_mgr.h"
#include "ticket/host_callbacks.h"
#include "ticket/special_pages_model.h"
#include "model/feature.h"

namespace Qzpf {

class CDeviceModelMgr_SP : public IDeviceModelMgr {
 public:
  CDeviceModelMgr_SP() = default;
  ~CDeviceModelMgr_SP() override = default;
  CDeviceModelMgr_SP(const CDeviceModelMgr_SP&) = delete;
  CDeviceModelMgr_SP& operator=(const CDeviceModelMgr_SP&) = delete;

  void ReservedSetterA(void*) override {}
  void ReservedSetterB(void*) override {}
  void SetDeviceDescription(CDeviceDescription_PlugIn* description) override { description_ = description; }
  void ReservedSetterC(void*) override {}
  void ReservedSetterD(void*) override {}
  // Builds the plug-in model over the description and the feature names
  // once; E_FAIL when no plug-in model can be made (a later call tries
  // again). A second call after success answers 0 at once.
  HRESULT Initialize() override;

  HRESULT GetOptionBinary(const NString& feature, void* buffer, uint32_t* size) override;
  HRESULT GetOptionW(const NString& feature, WString* option, int selector) override;
  HRESULT GetOptionInt(const NString& feature, int32_t* value, int selector) override;
  HRESULT GetOption(const NString& feature, NString* option, int selector) override;
  HRESULT GetOptionRaw(const char* feature, const char** option) override;
  HRESULT GetOptionExRaw(const void* devmode, uint32_t size, const char* feature, const char** option) override;
  HRESULT SetOptionExRaw(void* devmode, uint32_t size, bool resolve, const PRINT_FEATURE_OPTION* pairs,
                         uint32_t count, uint32_t* written, DWORD* result) override;
  HRESULT SetOptionBinary(const NString& feature, const void* bytes, uint32_t length) override;
  HRESULT SetOptionW(const NString& feature, const WString& option) override;
  HRESULT SetOptionInt(const NString& feature, int32_t value) override;
  HRESULT SetOption(const NString& feature, const NString& option) override;
  HRESULT SetOptionPair(const PRINT_FEATURE_OPTION& pair, DWORD* result) override;
  HRESULT SetOptionRaw(const char* feature, const char* option, DWORD* result) override;
  HRESULT SetOptionExSingle(void* devmode, uint32_t size, const char* feature, const char* option) override;

  HRESULT GetFeatureList(std::vector<NString>* features) override;
  HRESULT GetFeatureList(std::list<NString>* features) override;
  HRESULT GetFeatureNamesRaw(const char* const** names, uint32_t* count) override;
  HRESULT GetOptionList(const NString& feature, std::vector<NString>* options, int selector) override;
  HRESULT GetOptionList(const NString& feature, std::list<NString>* options, int selector) override;
  HRESULT GetOptionListRaw(const char* feature, const char* const** options, uint32_t* count, int selector) override;

  // Narrow text only (E_INVALIDARG for other types).
  HRESULT GetDeviceAttribute(const NString& keyword, NString* value) override;
  HRESULT GetDeviceAttributeRaw(const char* keyword, uint32_t* type, const void** value, uint32_t* size) override;
  HRESULT GetDeviceElement(const char* keyword, CDDElement* element) override;
  HRESULT GetFeatureAttribute(const NString& feature, const NString& keyword, std::vector<NString>* values) override;
  HRESULT GetFeatureAttributeRaw(const char* feature, const char* keyword, uint32_t* type, const void** value,
                                 uint32_t* size) override;
  HRESULT GetOptionAttribute(const NString& feature, const NString& option, const NString& keyword,
                             std::vector<NString>* values) override;
  HRESULT GetOptionAttributeRaw(const char* feature, const char* option, const char* keyword, uint32_t* type,
                                const void** value, uint32_t* size) override;
  int GetFeatureType(const NString& feature) override { return GetFeatureTypeRaw(feature.c_str()); }
  int GetFeatureTypeRaw(const char* feature) override;
  int GetInputType(const NString& feature) override { return GetInputTypeRaw(feature.c_str()); }
  int GetInputTypeRaw(const char* feature) override;
  uint32_t HasOption(const NString& feature, const NString& option) override {
    return HasOptionRaw(feature.c_str(), option.c_str());
  }
  uint32_t HasOptionRaw(const char* feature, const char* option) override;
  bool GetFeatureDisplayName(const NString& feature, WString* name) override;
  HRESULT GetFeatureDisplayNameRaw(const char* feature, const WCHAR** name) override;
  bool GetOptionDisplayName(const NString& feature, const NString& option, WString* name) override;
  HRESULT GetOptionDisplayNameRaw(const char* feature, const char* option, const WCHAR** name) override;

  SettingsMap* GetCurrentSettings() override;
  void SetSettings(const SettingsMap& settings) override;
  HRESULT SaveSettings(HANDLE printer, uint32_t type) override;
  HRESULT LoadSettings(HANDLE printer, uint32_t type, bool markModified) override;

  void SetOwner(void* owner) override { owner_ = owner; }
  void* GetOwner() override { return owner_; }
  CDeviceDescription_PlugIn* GetDeviceDescription() override { return description_; }
  bool IsModified() override { return modified_; }

  HRESULT ModelReservedA() override { return E_FAIL; }
  HRESULT ModelReservedB() override { return E_FAIL; }
  HRESULT ModelReservedC() override { return S_OK; }
  HRESULT ModelReservedD() override { return E_FAIL; }
  HRESULT ModelReservedE() override { return E_FAIL; }
  HRESULT ModelReservedF() override { return E_FAIL; }
  HRESULT ModelReservedG() override { return E_FAIL; }

  // A custom page size text "WIDTH HEIGHT" in points as micrometres: value
  // times 25400 / 72, truncated, computed in 64 bits (a 32-bit product
  // overflows above 84,546 points). False when a word is missing or no
  // number, or the result does not fit 32 bits.
  static bool CustomSizeMicrometres(const NString& text, int32_t* width, int32_t* height);

  // The default paper of the user's country code ("Letter" or "A4"; "A4"
  // when the country is not known).
  static const char* PaperForCountry(bool known, uint32_t country);

  // Hands the host's callbacks (borrowed for the dialog's call) to the
  // special-pages model, which builds its conversion tables over them.
  virtual void SetHostCallbacks(const SpecialPagesHostCallbacks* host);
  // The container's special-pages model; null before Initialize.
  CDeviceModel_PlugIn_SpecialPages* SpecialPagesModel();
  // A text beginning with "@" names a condition macro of the description:
  // it becomes the macro's first answer for the current settings (false,
  // and the text unchanged, when the macro gives none). Other texts stay.
  virtual bool EvaluateMacroValue(NString* text);

  // The locale default of a feature ("DefaultOption"), or null.
  const NString* LocaleDefault(const char* feature) const;

 private:
  bool HasFeature(const char* feature) const;
  CFeature* Feature(const char* feature) const;
  // The action, and for menus and dialogs the target of its element.
  HRESULT AppendAction(CFeature* feature, const char* option, const NString& action, std::vector<NString>* values);
  void FillLocaleDefaults();

  void* owner_ = nullptr;
  bool modified_ = false;
  CDeviceDescription_PlugIn* description_ = nullptr;
  std::vector<const char*> featureNames_;  // into features_
  bool initialised_ = false;
  std::list<NString> features_;
  std::map<NString, std::unique_ptr<CFeature>> featureObjects_;
  std::map<NString, NString> localeDefaults_;
  CDeviceModelContainer_SP container_;
};

}  // namespace Qzpf
