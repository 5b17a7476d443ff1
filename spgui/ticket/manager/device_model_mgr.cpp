// The special-pages model manager: the plug-in model over the process-wide
// description, asked by feature name.
#include "ticket/device_model_mgr.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace Qzpf {

HRESULT CDeviceModelMgr_SP::Initialize() {
  if (initialised_) return S_OK;
  if (description_ && !container_.GetModel(kModelPlugIn)) {
    container_.CreatePlugInModel(description_, nullptr);
  }
  CDeviceModel* model = container_.GetModel(kModelPlugIn);
  if (!model) return E_FAIL;
  const char* const* names = nullptr;
  uint32_t count = 0;
  if (model->EnumFeatures(&names, &count) == S_OK && names) features_.assign(names, names + count);
  initialised_ = true;
  return S_OK;
}

CDeviceModel_PlugIn* CDeviceModelMgr_SP::PlugIn() const {
  return dynamic_cast<CDeviceModel_PlugIn*>(container_.GetModel(kModelPlugIn));
}

bool CDeviceModelMgr_SP::HasFeature(const char* feature) const {
  return feature && std::find(features_.begin(), features_.end(), feature) != features_.end();
}

HRESULT CDeviceModelMgr_SP::GetOption(const char* feature, NString* option) {
  if (!option) return E_INVALIDARG;
  option->clear();
  if (!HasFeature(feature)) return E_FAIL;
  // The ticket maker hands the model no host settings: without them the
  // model holds no current option.
  const char* current = nullptr;
  CDeviceModel* model = container_.GetModel(kModelPlugIn);
  if (!model || model->GetOption(feature, &current) != S_OK || !current) return E_FAIL;
  *option = current;
  return S_OK;
}

HRESULT CDeviceModelMgr_SP::GetOptionList(const char* feature, std::vector<NString>* options) {
  if (!feature || !options) return E_INVALIDARG;
  CDeviceModel* model = container_.GetModel(kModelPlugIn);
  if (!model || !HasFeature(feature)) return E_FAIL;
  const char* const* names = nullptr;
  uint32_t count = 0;
  if (model->EnumOptions(feature, &names, &count) != S_OK || !names) return E_FAIL;
  options->insert(options->end(), names, names + count);
  return S_OK;
}

HRESULT CDeviceModelMgr_SP::GetOptionAttribute(const char* feature, const char* option, const char* keyword,
                                               std::vector<NString>* values) {
  if (!feature || !option || !keyword || !values) return E_INVALIDARG;
  CDeviceModel_PlugIn* model = PlugIn();
  if (!model || !HasFeature(feature)) return E_FAIL;
  const void* value = nullptr;
  uint32_t size = 0;
  if (model->GetOptionKeywordText(feature, option, keyword, &value, &size) != S_OK || !value) return E_FAIL;
  values->push_back(NString(static_cast<const char*>(value), strnlen(static_cast<const char*>(value), size)));
  return S_OK;
}

HRESULT CDeviceModelMgr_SP::GetDeviceAttribute(const char* keyword, NString* value) {
  if (!keyword || !value) return E_INVALIDARG;
  CDeviceModel_PlugIn* model = PlugIn();
  if (!model) return E_FAIL;
  const void* text = nullptr;
  uint32_t size = 0;
  if (model->GetGlobalKeywordText(keyword, &text, &size) != S_OK || !text) return E_FAIL;
  value->assign(static_cast<const char*>(text), strnlen(static_cast<const char*>(text), size));
  return S_OK;
}

bool CDeviceModelMgr_SP::CustomSizeMicrometres(const NString& text, int64_t* width, int64_t* height) {
  if (!width || !height) return false;
  std::istringstream words(text.substr(0, 255));
  std::string w, h;
  if (!(words >> w >> h)) return false;
  int64_t points[2] = {};
  const std::string* parts[2] = {&w, &h};
  for (int i = 0; i < 2; ++i) {
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(parts[i]->c_str(), &end, 10);
    if (end == parts[i]->c_str() || errno == ERANGE || value > INT64_MAX / 25400 || value < INT64_MIN / 25400) {
      return false;
    }
    points[i] = value;
  }
  *width = points[0] * 25400 / 72;
  *height = points[1] * 25400 / 72;
  return true;
}

}  // namespace Qzpf
