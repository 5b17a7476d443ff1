// Feature objects over the device models.
#include "model/feature.h"

#include <algorithm>
#include <cstring>

namespace Qzpf {
namespace {

ConditionMacroEvaluator& Evaluator() {
  static ConditionMacroEvaluator evaluator;
  return evaluator;
}

bool Is(const char* a, const char* b) { return a && b && std::strcmp(a, b) == 0; }

// The text of an attribute answer: narrow texts as they are, UTF-16
// converted, bytes by their size.
NString AnswerText(uint32_t type, const void* value, uint32_t size) {
  if (!value) return NString();
  if (type == kAttrWide) return WideToUtf8(static_cast<const char16_t*>(value));
  if (type == kAttrBytes) return NString(static_cast<const char*>(value), size);
  return NString(static_cast<const char*>(value));
}

}  // namespace

void SetConditionMacroEvaluator(ConditionMacroEvaluator evaluator) { Evaluator() = std::move(evaluator); }

bool EvaluateConditionMacro(CDeviceDescription_PlugIn* description, IDeviceModelMgr* manager, const NString& macro,
                            const NString& value, std::list<NString>* texts) {
  if (texts) texts->clear();
  if (!Evaluator() || !texts) return false;
  if (Evaluator()(description, manager, macro, value, texts)) return true;
  texts->clear();
  return false;
}

// ---- CFeature ----

CFeature::CFeature(IDeviceModelMgr* manager, CDeviceModelContainer* container, const char* name)
    : container_(container), name_(name ? name : ""), manager_(manager) {}

HRESULT CFeature::GetOptionList(OptionNames* options, uint32_t* count, uint32_t) {
  if (options_.empty()) {
    OptionNames loaded;
    uint32_t n = 0;
    if (LoadOptionList(&loaded, &n) < 0) return E_FAIL;
    if (FilterOptions(loaded, n, &options_) < 0) return E_FAIL;
  }
  if (options) *options = options_;
  if (count) *count = static_cast<uint32_t>(options_.size());
  return S_OK;
}

HRESULT CFeature::GetOptionBinary(uint8_t*, uint32_t*) { return E_FAIL; }
HRESULT CFeature::SetOptionBinary(const uint8_t*, uint32_t) { return E_FAIL; }
HRESULT CFeature::GetFeatureKeyword(const char*, CDDAttribute*) { return E_FAIL; }
HRESULT CFeature::GetOptionKeyword(const char*, const char*, CDDAttribute*) { return E_FAIL; }
int CFeature::GetFeatureType() { return kFeatureTypeNone; }
int CFeature::GetInputType() { return kInputNone; }

HRESULT CFeature::GetCurrentOption(const char** option) {
  if (!container_) return E_FAIL;
  return container_->InKindOrder([&](CDeviceModel* model) { return model->GetOption(name_.c_str(), option); });
}

HRESULT CFeature::GetOptionEx(const void* devmode, uint32_t size, const char** option) {
  if (!container_) return E_FAIL;
  return container_->InKindOrder(
      [&](CDeviceModel* model) { return model->GetOptionFromDevmode(devmode, size, name_.c_str(), option); });
}

HRESULT CFeature::SetOptionEx(void* devmode, uint32_t size, bool resolve, const PRINT_FEATURE_OPTION* pairs,
                              uint32_t count, uint32_t* written, DWORD* result) {
  if (!container_) return E_FAIL;
  return container_->InKindOrder([&](CDeviceModel* model) {
    return model->SetOptions(devmode, size, resolve, pairs, count, written, result);
  });
}

HRESULT CFeature::SetOption(const char* option, DWORD* result) {
  if (!container_ || !option) return E_FAIL;
  const PRINT_FEATURE_OPTION pair = {name_.c_str(), option};
  return container_->InKindOrder([&](CDeviceModel* model) { return model->SetOption(pair, result); });
}

HRESULT CFeature::GetFeatureAttribute(const char* attribute, uint32_t* type, const void** value, uint32_t* size) {
  CDeviceModel* model = Model(kind_);
  return model ? model->GetFeatureAttribute(name_.c_str(), attribute, type, value, size) : E_FAIL;
}

HRESULT CFeature::GetOptionAttribute(const char* option, const char* attribute, uint32_t* type, const void** value,
                                     uint32_t* size) {
  CDeviceModel* model = Model(kind_);
  return model ? model->GetOptionAttribute(name_.c_str(), option, attribute, type, value, size) : E_FAIL;
}

HRESULT CFeature::GetFeatureAttributeText(const char* attribute, NString* value) {
  uint32_t type = 0, size = 0;
  const void* answer = nullptr;
  const HRESULT hr = GetFeatureAttribute(attribute, &type, &answer, &size);
  if (hr == S_OK && value) *value = AnswerText(type, answer, size);
  return hr;
}

HRESULT CFeature::LoadOptionList(OptionNames* options, uint32_t* count) {
  CDeviceModel* model = Model(kind_);
  if (!model || !options) return E_FAIL;
  const char* const* names = nullptr;
  uint32_t n = 0;
  const HRESULT hr = model->EnumOptions(name_.c_str(), &names, &n);
  if (hr < 0) return hr;
  options->clear();
  for (uint32_t i = 0; i < n && names; ++i) options->push_back(names[i]);
  if (count) *count = static_cast<uint32_t>(options->size());
  return S_OK;
}

HRESULT CFeature::FilterOptions(const OptionNames& options, uint32_t, OptionNames* out) {
  if (!out) return E_FAIL;
  out->clear();
  std::list<NString> allowed;
  CDeviceDescription_PlugIn* description = manager_ ? manager_->GetDeviceDescription() : nullptr;
  const bool filtered = EvaluateConditionMacro(description, manager_, "@CM_" + name_, NString(), &allowed);
  for (const char* option : options)
    if (!filtered || std::find(allowed.begin(), allowed.end(), option) != allowed.end()) out->push_back(option);
  return S_OK;
}

HRESULT CFeature::FilterOptionsInPlace(OptionNames* options) {
  if (!options) return E_FAIL;
  OptionNames kept;
  FilterOptions(*options, static_cast<uint32_t>(options->size()), &kept);
  options->swap(kept);
  return S_OK;
}

bool CFeature::HasDevmodeField(uint32_t mask) {
  CDeviceModel* model = Model(kModelPublic);
  const char* text = nullptr;
  uint32_t fields = 0;
  if (!model || model->GetOption("DMFields", &text) != S_OK || !ParseUnsigned(text, &fields)) return false;
  return (fields & mask) != 0;
}

// ---- CFeature_PlugIn ----

CFeature_PlugIn::CFeature_PlugIn(IDeviceModelMgr* manager, CDeviceModelContainer* container, const char* name)
    : CFeature(manager, container, name) {
  CDeviceModel* plugIn = Model(kModelPlugIn);
  uint32_t type = 0, size = 0;
  const void* value = nullptr;
  if (plugIn && plugIn->GetFeatureAttribute(name_.c_str(), MapAttribute(), &type, &value, &size) == S_OK && value)
    coreKeyword_ = AnswerText(type, value, size);
  if (!coreKeyword_.empty()) LoadKeywordMap(container);
}

const char* CFeature_PlugIn::MapAttribute() const {
  return container_ && container_->IsCoreGpd() ? "*GPDKeywordMap:" : "*PPDKeywordMap:";
}

void CFeature_PlugIn::LoadKeywordMap(CDeviceModelContainer* container) {
  CDeviceModel* plugIn = container ? container->GetModel(kModelPlugIn) : nullptr;
  if (!plugIn) return;
  const char* const* options = nullptr;
  uint32_t count = 0;
  if (plugIn->EnumOptions(name_.c_str(), &options, &count) < 0) return;
  for (uint32_t i = 0; i < count && options; ++i) {
    uint32_t type = 0, size = 0;
    const void* value = nullptr;
    if (plugIn->GetOptionAttribute(name_.c_str(), options[i], MapAttribute(), &type, &value, &size) == S_OK && value)
      optionMap_[options[i]] = AnswerText(type, value, size);
  }
}

bool CFeature_PlugIn::MapOptionToCore(const NString& option, NString* core) {
  if (core) *core = option;
  auto it = optionMap_.find(option);
  if (it == optionMap_.end()) return false;
  if (core) *core = it->second;
  return true;
}

const char* CFeature_PlugIn::FromCore(const char* core) const {
  for (const auto& entry : optionMap_)
    if (entry.second == core) return entry.first.c_str();
  return core;
}

HRESULT CFeature_PlugIn::GetOptionBinary(uint8_t* data, uint32_t* size) {
  CDeviceModel* model = Model(kModelPlugIn);
  return model ? model->GetOptionBinary(name_.c_str(), data, size) : E_FAIL;
}

HRESULT CFeature_PlugIn::SetOptionBinary(const uint8_t* data, uint32_t size) {
  CDeviceModel* model = Model(kModelPlugIn);
  return model ? model->SetOptionBinary(name_.c_str(), data, size) : E_FAIL;
}

HRESULT CFeature_PlugIn::GetFeatureKeyword(const char* keyword, CDDAttribute* out) {
  CDeviceModel* model = Model(kModelPlugIn);
  return model ? model->GetFeatureKeyword(name_.c_str(), keyword, out) : E_FAIL;
}

HRESULT CFeature_PlugIn::GetOptionKeyword(const char* option, const char* keyword, CDDAttribute* out) {
  CDeviceModel* model = Model(kModelPlugIn);
  return model ? model->GetOptionKeyword(name_.c_str(), option, keyword, out) : E_FAIL;
}

HRESULT CFeature_PlugIn::GetCurrentOption(const char** option) {
  if (!IsTied()) return CFeature::GetCurrentOption(option);
  CDeviceModel* core = Model(kModelCore);
  if (!core || !option) return E_FAIL;
  const HRESULT hr = core->GetOption(coreKeyword_.c_str(), option);
  if (hr == S_OK && *option) *option = FromCore(*option);
  return hr;
}

HRESULT CFeature_PlugIn::GetOptionEx(const void* devmode, uint32_t size, const char** option) {
  if (!IsTied()) return CFeature::GetOptionEx(devmode, size, option);
  CDeviceModel* core = Model(kModelCore);
  if (!core || !option) return E_FAIL;
  const HRESULT hr = core->GetOptionFromDevmode(devmode, size, coreKeyword_.c_str(), option);
  if (hr == S_OK && *option) *option = FromCore(*option);
  return hr;
}

HRESULT CFeature_PlugIn::SetOption(const char* option, DWORD* result) {
  if (!IsTied()) return CFeature::SetOption(option, result);
  CDeviceModel* core = Model(kModelCore);
  if (!core || !option) return E_FAIL;
  NString mapped;
  MapOptionToCore(option, &mapped);
  return core->SetOption({coreKeyword_.c_str(), mapped.c_str()}, result);
}

HRESULT CFeature_PlugIn::SetOptionEx(void* devmode, uint32_t size, bool resolve, const PRINT_FEATURE_OPTION* pairs,
                                     uint32_t count, uint32_t* written, DWORD* result) {
  if (!IsTied()) return CFeature::SetOptionEx(devmode, size, resolve, pairs, count, written, result);
  CDeviceModel* core = Model(kModelCore);
  if (!core || !pairs || count == 0 || !pairs[0].pszOption) return E_FAIL;
  // A tied feature carries only its own value: the first pair.
  NString mapped;
  MapOptionToCore(pairs[0].pszOption, &mapped);
  const PRINT_FEATURE_OPTION pair = {coreKeyword_.c_str(), mapped.c_str()};
  return core->SetOptions(devmode, size, resolve, &pair, 1, written, result);
}

HRESULT CFeature_PlugIn::GetFeatureAttribute(const char* attribute, uint32_t* type, const void** value,
                                             uint32_t* size) {
  CDeviceModel* plugIn = Model(kModelPlugIn);
  if (!plugIn) return E_FAIL;
  const HRESULT hr = plugIn->GetFeatureAttribute(name_.c_str(), attribute, type, value, size);
  CDeviceModel* core = Model(kModelCore);
  if (hr == S_OK && IsTied() && core && Is(attribute, "DisplayName") && value && *value && type &&
      *type == kAttrWide && WString(static_cast<const char16_t*>(*value)) == u"unknown")
    return core->GetFeatureAttribute(coreKeyword_.c_str(), "DisplayName", type, value, size);
  return hr;
}

HRESULT CFeature_PlugIn::GetOptionAttribute(const char* option, const char* attribute, uint32_t* type,
                                            const void** value, uint32_t* size) {
  CDeviceModel* plugIn = Model(kModelPlugIn);
  if (!plugIn) return E_FAIL;
  const HRESULT hr = plugIn->GetOptionAttribute(name_.c_str(), option, attribute, type, value, size);
  CDeviceModel* core = Model(kModelCore);
  if (hr < 0 && IsTied() && core && option) {
    NString mapped;
    MapOptionToCore(option, &mapped);
    return core->GetOptionAttribute(coreKeyword_.c_str(), mapped.c_str(), attribute, type, value, size);
  }
  return hr;
}

int CFeature_PlugIn::GetFeatureType() {
  NString text;
  if (GetFeatureAttributeText("*Featuretype:", &text) != S_OK) return kFeatureTypeDocument;
  return text == "PRINTER_PROPERTY" ? kFeatureTypePrinter : kFeatureTypeDocument;
}

int CFeature_PlugIn::GetInputType() {
  NString text;
  if (GetFeatureAttributeText("*InputType:", &text) == S_OK) {
    if (text == "Integer") return kInputInteger;
    if (text == "Text") return kInputText;
    return kInputPickOne;
  }
  return GetFeatureAttributeText("*Action:", &text) == S_OK ? kInputAction : kInputPickOne;
}

HRESULT CFeature_PlugIn::LoadOptionList(OptionNames* options, uint32_t* count) {
  return IsTied() ? LoadOptionListTied(options, count) : LoadOptionListPlain(options, count);
}

HRESULT CFeature_PlugIn::LoadOptionListPlain(OptionNames* options, uint32_t* count) {
  if (loaded_.empty()) {
    CDeviceModel* plugIn = Model(kModelPlugIn);
    if (!plugIn) return E_FAIL;
    const char* const* names = nullptr;
    uint32_t n = 0;
    if (plugIn->EnumOptions(name_.c_str(), &names, &n) < 0) return E_FAIL;
    for (uint32_t i = 0; i < n && names; ++i) loaded_.push_back(names[i]);
  }
  if (options) *options = loaded_;
  if (count) *count = static_cast<uint32_t>(loaded_.size());
  return S_OK;
}

HRESULT CFeature_PlugIn::LoadOptionListTied(OptionNames* options, uint32_t* count) {
  if (loaded_.empty()) {
    CDeviceModel* plugIn = Model(kModelPlugIn);
    CDeviceModel* core = Model(kModelCore);
    if (!plugIn || !core) return E_FAIL;
    const char* const* coreNames = nullptr;
    uint32_t coreCount = 0;
    if (core->EnumOptions(coreKeyword_.c_str(), &coreNames, &coreCount) < 0) return E_FAIL;
    auto isCore = [&](const NString& option) {
      for (uint32_t i = 0; i < coreCount && coreNames; ++i)
        if (option == coreNames[i]) return true;
      return false;
    };
    const char* const* names = nullptr;
    uint32_t n = 0;
    if (plugIn->EnumOptions(name_.c_str(), &names, &n) < 0 || n == 0) {
      for (uint32_t i = 0; i < coreCount && coreNames; ++i) loaded_.push_back(coreNames[i]);
    } else {
      for (uint32_t i = 0; i < n && names; ++i) {
        uint32_t type = 0, size = 0;
        const void* value = nullptr;
        NString mapped = names[i];
        // A model that answers without a value has not answered.
        if (CFeature_PlugIn::GetOptionAttribute(names[i], MapAttribute(), &type, &value, &size) == S_OK && value)
          mapped = AnswerText(type, value, size);
        if (isCore(mapped)) loaded_.push_back(names[i]);
      }
    }
  }
  if (options) *options = loaded_;
  if (count) *count = static_cast<uint32_t>(loaded_.size());
  return S_OK;
}

}  // namespace Qzpf
