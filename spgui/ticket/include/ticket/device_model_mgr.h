// The model manager through which the job ticket asks the special-pages
// description for features, options and their attributes.
//
// Results: 0 success, E_FAIL for a missing feature, option or attribute,
// E_INVALIDARG for a missing argument or a value that is not narrow text.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "model/conversions.h"
#include "model/description.h"
#include "model/device_model.h"
#include "model/plugin_model.h"
#include "win/types.h"

namespace Qzpf {

class IDeviceModelMgr {
 public:
  virtual ~IDeviceModelMgr() = default;
  // Keeps the description (not owned) for Initialize.
  virtual void SetDeviceDescription(CDeviceDescription_PlugIn* description) = 0;
  // Builds the models over the description once; E_FAIL when no plug-in
  // model can be made. A second call answers 0 at once.
  virtual HRESULT Initialize() = 0;
  // The feature's current option; on failure the text is emptied.
  virtual HRESULT GetOption(const char* feature, NString* option) = 0;
  // The feature's option names, appended in description order.
  virtual HRESULT GetOptionList(const char* feature, std::vector<NString>* options) = 0;
  // Values of an option's attribute keyword ("*Value:"), appended.
  virtual HRESULT GetOptionAttribute(const char* feature, const char* option, const char* keyword,
                                     std::vector<NString>* values) = 0;
  // A top-level attribute keyword's narrow text ("*DeleteSPInfo:").
  virtual HRESULT GetDeviceAttribute(const char* keyword, NString* value) = 0;
};

class CDeviceModelMgr_SP : public IDeviceModelMgr {
 public:
  CDeviceModelMgr_SP() = default;
  ~CDeviceModelMgr_SP() override = default;
  CDeviceModelMgr_SP(const CDeviceModelMgr_SP&) = delete;
  CDeviceModelMgr_SP& operator=(const CDeviceModelMgr_SP&) = delete;

  void SetDeviceDescription(CDeviceDescription_PlugIn* description) override { description_ = description; }
  HRESULT Initialize() override;
  HRESULT GetOption(const char* feature, NString* option) override;
  HRESULT GetOptionList(const char* feature, std::vector<NString>* options) override;
  HRESULT GetOptionAttribute(const char* feature, const char* option, const char* keyword,
                             std::vector<NString>* values) override;
  HRESULT GetDeviceAttribute(const char* keyword, NString* value) override;

  CDeviceDescription_PlugIn* GetDeviceDescription() const { return description_; }
  // The description's feature names, in the model's order.
  const std::vector<NString>& FeatureNames() const { return features_; }

  // A custom page size text "WIDTH HEIGHT" in points, as micrometres
  // (value times 25400 / 72, truncated, in 64 bits so that no size the
  // text can hold overflows). False when a word is missing or no number.
  static bool CustomSizeMicrometres(const NString& text, int64_t* width, int64_t* height);

 private:
  bool HasFeature(const char* feature) const;
  CDeviceModel_PlugIn* PlugIn() const;

  CDeviceDescription_PlugIn* description_ = nullptr;
  bool initialised_ = false;
  std::vector<NString> features_;
  CDeviceModelContainer container_;
};

}  // namespace Qzpf
