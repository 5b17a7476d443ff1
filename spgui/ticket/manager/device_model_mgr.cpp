// The special-pages model manager: routing by feature name to the models
// of its container, text forms, locale defaults and the custom page size.
#include "ticket/device_model_mgr_sp.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "model/output_paper_size.h"
#include "model/plugin_model.h"
#include "ticket/special_pages_features.h"
#include "ticket/regional_paper.h"
#include "win/locale.h"

namespace Qzpf {

namespace {

// The text of an attribute answer of type narrow text, or false.
bool NarrowText(uint32_t type, const void* value, uint32_t size, NString* text) {
  // The length is bounded by the reported size, so a value without a terminating zero is not read
  // past its end, and one with it loses the zero. On false the caller's text is left as it was.
  if (type != kAttrText || !value) return false;
  text->assign(static_cast<const char*>(value), strnlen(static_cast<const char*>(value), size));
  return true;
}

}  // namespace

// Chooses between the two paper names by ranges of country codes. The gaps are deliberate parts of
// the condition: 54 and 56 give "Letter" but 55 gives "A4", and 593 is left out between 592 and
// 594. An unknown country gives "A4" whatever the number is.
const char* CDeviceModelMgr_SP::PaperForCountry(bool known, uint32_t country) {
  if (!known) return "A4";
  const bool letter = (country >= 1 && country <= 2) || (country >= 50 && country <= 54) ||
                      (country >= 56 && country <= 59) || (country >= 500 && country <= 592) ||
                      (country >= 594 && country <= 599);
  return letter ? "Letter" : "A4";
}

// Builds the name lists, one feature object for each distinct name, and the locale defaults. The
// flag is set only at the end, so a call that failed for want of a model can be repeated, and a
// repeated call after success changes nothing.
HRESULT CDeviceModelMgr_SP::Initialize() {
  if (initialised_) return S_OK;
  // A kind-0 model already in the container is kept. The null device mode fits a container that
  // does not use one.
  if (description_ && !container_.GetModel(kModelPlugIn)) container_.CreatePlugInModel(description_, nullptr);
  CDeviceModel* model = container_.GetModel(kModelPlugIn);
  if (!model) return E_FAIL;
  const char* const* names = nullptr;
  uint32_t count = 0;
  if (model->EnumFeatures(&names, &count) == S_OK && names) features_.assign(names, names + count);
  // These pointers refer into the strings of features_, so that vector must not be changed or
  // reallocated while featureNames_ is in use. This is why the list is filled completely first.
  for (const NString& name : features_) featureNames_.push_back(name.c_str());
  if (featureObjects_.empty()) {
    for (const NString& name : features_) {
      std::unique_ptr<CFeature> feature;
      // Two names need their own classes: "PaperSize" for the user-defined size, "OutputPaperSize"
      // for its own feature type. The rest share the common special-pages feature.
      if (name == "PaperSize") {
        feature = std::make_unique<CFeature_SpecialPages_PaperSize>(this, &container_, name.c_str(), description_);
      } else if (name == "OutputPaperSize") {
        feature = std::make_unique<CFeature_OutputPaperSize>(this, &container_);
      } else {
        feature = std::make_unique<CFeature_SpecialPages>(this, &container_, name.c_str());
      }
      featureObjects_.emplace(name, std::move(feature));  // a repeated name keeps the first
    }
  }
  FillLocaleDefaults();
  initialised_ = true;
  return S_OK;
}

void CDeviceModelMgr_SP::FillLocaleDefaults() {
  WCHAR buffer[4] = {};
  // The query must run before the buffer is combined below. If it fails, the false flag makes
  // PaperForCountry ignore the number.
  const bool known =
      GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_RETURN_NUMBER | LOCALE_ICOUNTRY, buffer, 4) != 0;
  const uint32_t country = static_cast<uint32_t>(buffer[0]) | (static_cast<uint32_t>(buffer[1]) << 16);
  const char* paper = PaperForCountry(known, country);
  for (const char* f : {"PaperSize", "OutputPaperSize", "BookletOutputPaperSize", "SPPaperSize", "SPPaperSize2nd"}) {
    localeDefaults_[f] = paper;
  }
  WCHAR measure[4] = {};
  // Without LOCALE_RETURN_NUMBER the answer is text, so metric is the character "0" followed by
  // the terminator. A failed query or other text gives "Inches".
  const bool metric = GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_IMEASURE, measure, 4) != 0 && measure[0] == u'0' &&
                      measure[1] == 0;
  localeDefaults_["Units"] = metric ? "Millimeter" : "Inches";
  localeDefaults_["RegionalPaperSetting"] = RegionalPaperDefault();
  localeDefaults_["SwitchPaperSize"] = SwitchPaperDefault();
}

CDeviceModel_PlugIn_SpecialPages* CDeviceModelMgr_SP::SpecialPagesModel() {
  // Null both when there is no kind-0 model and when that model is of another class, so callers
  // have to test the result.
  return dynamic_cast<CDeviceModel_PlugIn_SpecialPages*>(container_.GetModel(kModelPlugIn));
}

void CDeviceModelMgr_SP::SetHostCallbacks(const SpecialPagesHostCallbacks* host) {
  CDeviceModel_PlugIn_SpecialPages* model = SpecialPagesModel();
  // Without a special-pages model the callbacks are dropped and not remembered, so the model has
  // to exist before this is called.
  if (model) model->SettingHandler().SetHostCallbacks(host);
}

const NString* CDeviceModelMgr_SP::LocaleDefault(const char* feature) const {
  // The pointer refers to the text in the manager's map. Null means that the feature has no locale
  // default and that the description's own applies.
  if (!feature) return nullptr;
  auto it = localeDefaults_.find(feature);
  return it == localeDefaults_.end() ? nullptr : &it->second;
}

CFeature* CDeviceModelMgr_SP::Feature(const char* feature) const {
  if (!feature) return nullptr;
  auto it = featureObjects_.find(feature);
  return it == featureObjects_.end() ? nullptr : it->second.get();
}

bool CDeviceModelMgr_SP::HasFeature(const char* feature) const {
  // Looks in the name list, while Feature looks in the object map. Initialize fills both from the
  // same names, and GetFeatureAttribute relies on a listed name having an object.
  return feature && std::find(features_.begin(), features_.end(), feature) != features_.end();
}

// ---- current options ----

HRESULT CDeviceModelMgr_SP::GetOptionBinary(const NString& feature, void* buffer, uint32_t* size) {
  CFeature* f = Feature(feature.c_str());
  return f ? f->GetOptionBinary(static_cast<uint8_t*>(buffer), size) : E_FAIL;
}

HRESULT CDeviceModelMgr_SP::GetOptionW(const NString& feature, WString* option, int selector) {
  NString narrow;
  // Any result other than S_OK from the narrow form becomes E_FAIL, and the caller's text is then
  // untouched. The selector is passed on, but GetOption does not use it.
  if (!option || GetOption(feature, &narrow, selector) != S_OK) return E_FAIL;
  *option = Utf8ToWide(narrow);
  // An empty text is a value (an owner not yet given); only a text that
  // does not convert is a failure.
  return option->empty() && !narrow.empty() ? E_FAIL : S_OK;
}

// The text is read with atol, so "12" gives 12 and a text that does not start with a number gives
// 0 with S_OK. Only the HRESULT tells a missing option from a value of 0.
HRESULT CDeviceModelMgr_SP::GetOptionInt(const NString& feature, int32_t* value, int selector) {
  if (!value) return E_FAIL;
  NString text;
  if (GetOption(feature, &text, selector) != S_OK) {
    *value = 0;
    return E_FAIL;
  }
  *value = static_cast<int32_t>(std::atol(text.c_str()));
  return S_OK;
}

HRESULT CDeviceModelMgr_SP::GetOption(const NString& feature, NString* option, int) {
  if (!option) return E_FAIL;
  const char* current = nullptr;
  // The raw answer is borrowed text, so it is copied into the caller's string. A null text counts
  // as a failure even with S_OK, and failures clear the string so that no earlier value remains.
  if (GetOptionRaw(feature.c_str(), &current) != S_OK || !current) {
    option->clear();
    return E_FAIL;
  }
  *option = current;
  return S_OK;
}

HRESULT CDeviceModelMgr_SP::GetOptionRaw(const char* feature, const char** option) {
  CFeature* f = Feature(feature);
  return f && option ? f->GetCurrentOption(option) : E_FAIL;
}

HRESULT CDeviceModelMgr_SP::GetOptionExRaw(const void* devmode, uint32_t size, const char* feature,
                                           const char** option) {
  CFeature* f = Feature(feature);
  return f && option ? f->GetOptionEx(devmode, size, option) : E_FAIL;
}

// ---- changing options ----

HRESULT CDeviceModelMgr_SP::SetOptionExRaw(void* devmode, uint32_t size, bool resolve,
                                           const PRINT_FEATURE_OPTION* pairs, uint32_t count, uint32_t* written,
                                           DWORD* result) {
  // The first pair alone picks the feature object, which then receives the whole array. Pairs
  // naming other features are not routed separately.
  CFeature* f = pairs && count > 0 ? Feature(pairs[0].pszFeature) : nullptr;
  return f ? f->SetOptionEx(devmode, size, resolve, pairs, count, written, result) : E_FAIL;
}

HRESULT CDeviceModelMgr_SP::SetOptionBinary(const NString& feature, const void* bytes, uint32_t length) {
  CFeature* f = Feature(feature.c_str());
  return f ? f->SetOptionBinary(static_cast<const uint8_t*>(bytes), length) : E_FAIL;
}

HRESULT CDeviceModelMgr_SP::SetOptionW(const NString& feature, const WString& option) {
  const NString narrow = WideToUtf8(option);
  // The empty text is a value (no watermark chosen, no picture); only a
  // text that does not convert is refused.
  if (narrow.empty() && !option.empty()) return E_FAIL;
  return SetOptionRaw(feature.c_str(), narrow.c_str(), nullptr);
}

HRESULT CDeviceModelMgr_SP::SetOptionInt(const NString& feature, int32_t value) {
  // The temporary string lives until the end of the full expression, so its text stays valid
  // throughout the call.
  return SetOptionRaw(feature.c_str(), std::to_string(value).c_str(), nullptr);
}

HRESULT CDeviceModelMgr_SP::SetOption(const NString& feature, const NString& option) {
  // Other success codes also become E_FAIL here, whereas SetOptionW and SetOptionInt hand the
  // result on unchanged.
  return SetOptionRaw(feature.c_str(), option.c_str(), nullptr) == S_OK ? S_OK : E_FAIL;
}

HRESULT CDeviceModelMgr_SP::SetOptionPair(const PRINT_FEATURE_OPTION& pair, DWORD* result) {
  CFeature* f = Feature(pair.pszFeature);
  return f ? f->SetOption(pair.pszOption, result) : E_FAIL;
}

HRESULT CDeviceModelMgr_SP::SetOptionRaw(const char* feature, const char* option, DWORD* result) {
  // Gives the feature a place to write its result when the caller wants none, so features reached
  // this way get a non-null pointer.
  DWORD ignored = 0;
  return SetOptionPair(PRINT_FEATURE_OPTION{feature, option}, result ? result : &ignored);
}

HRESULT CDeviceModelMgr_SP::SetOptionExSingle(void* devmode, uint32_t size, const char* feature,
                                              const char* option) {
  const PRINT_FEATURE_OPTION pair{feature, option};
  uint32_t written = 0;
  DWORD result = 0;
  return SetOptionExRaw(devmode, size, false, &pair, 1, &written, &result);
}

// ---- names ----

HRESULT CDeviceModelMgr_SP::GetFeatureList(std::vector<NString>* features) {
  if (!features) return E_INVALIDARG;
  // Names are appended, so what the list already holds stays in front. The other list-filling
  // methods work the same way.
  features->insert(features->end(), features_.begin(), features_.end());
  return S_OK;
}

HRESULT CDeviceModelMgr_SP::GetFeatureList(std::list<NString>* features) {
  if (!features) return E_INVALIDARG;
  features->insert(features->end(), features_.begin(), features_.end());
  return S_OK;
}

HRESULT CDeviceModelMgr_SP::GetFeatureNamesRaw(const char* const** names, uint32_t* count) {
  // The array and its texts belong to the manager, so the caller must neither free nor change
  // them.
  if (!names || !count) return E_INVALIDARG;
  *names = featureNames_.data();
  *count = static_cast<uint32_t>(featureNames_.size());
  return S_OK;
}

HRESULT CDeviceModelMgr_SP::GetOptionListRaw(const char* feature, const char* const** options, uint32_t* count,
                                             int) {
  if (!feature || !options || !count) return E_INVALIDARG;
  // Checked before the models are asked, so an option list is given only for a feature the manager
  // lists.
  if (!HasFeature(feature)) return E_FAIL;
  return container_.InKindOrder([&](CDeviceModel* m) { return m->EnumOptions(feature, options, count); });
}

HRESULT CDeviceModelMgr_SP::GetOptionList(const NString& feature, std::vector<NString>* options, int selector) {
  const char* const* names = nullptr;
  uint32_t count = 0;
  if (!options) return E_INVALIDARG;
  const HRESULT hr = GetOptionListRaw(feature.c_str(), &names, &count, selector);
  if (hr == S_OK && names) options->insert(options->end(), names, names + count);
  return hr;
}

HRESULT CDeviceModelMgr_SP::GetOptionList(const NString& feature, std::list<NString>* options, int selector) {
  std::vector<NString> all;
  if (!options) return E_INVALIDARG;
  const HRESULT hr = GetOptionList(feature, &all, selector);
  // When the vector form fails, the temporary list is empty and nothing is added here.
  options->insert(options->end(), all.begin(), all.end());
  return hr;
}

// Answers an index, not a yes or no. For the options A and B, "A" gives 0, "B" gives 1 and an
// absent name gives 2, the count. An unreadable or empty list also gives 0, so 0 alone does not
// prove that the option exists.
uint32_t CDeviceModelMgr_SP::HasOptionRaw(const char* feature, const char* option) {
  const char* const* names = nullptr;
  uint32_t count = 0;
  if (!option || GetOptionListRaw(feature, &names, &count, 0) != S_OK || !names || count == 0) return 0;
  for (uint32_t i = 0; i < count; ++i) {
    if (std::strcmp(names[i], option) == 0) return i;
  }
  return count;
}

// ---- attributes ----

HRESULT CDeviceModelMgr_SP::GetDeviceAttributeRaw(const char* keyword, uint32_t* type, const void** value,
                                                  uint32_t* size) {
  if (!keyword || !value) return E_FAIL;
  const HRESULT hr =
      container_.InKindOrder([&](CDeviceModel* m) { return m->GetGlobalAttribute(keyword, type, value, size); });
  return hr == S_OK ? S_OK : E_FAIL;
}

HRESULT CDeviceModelMgr_SP::GetDeviceAttribute(const NString& keyword, NString* value) {
  uint32_t type = 0, size = 0;
  const void* raw = nullptr;
  if (!value) return E_INVALIDARG;
  const HRESULT hr = GetDeviceAttributeRaw(keyword.c_str(), &type, &raw, &size);
  if (hr != S_OK) return hr;
  // An attribute that exists but is not narrow text is answered with E_INVALIDARG, which keeps it
  // apart from the E_FAIL of a missing one.
  if (!NarrowText(type, raw, size, value)) return E_INVALIDARG;
  EvaluateMacroValue(value);
  return S_OK;
}

// A text starting with "@" is a condition macro and is replaced by its first result; other texts
// pass unchanged as a success. When evaluation fails or gives nothing, the text keeps its "@" form
// and false is returned. Callers in this class that ignore the result therefore go on with the
// unevaluated text.
bool CDeviceModelMgr_SP::EvaluateMacroValue(NString* text) {
  if (!text || text->empty() || (*text)[0] != '@') return true;
  std::list<NString> results;
  if (!EvaluateConditionMacro(description_, this, *text, NString(), &results) || results.empty()) return false;
  *text = results.front();
  return true;
}

HRESULT CDeviceModelMgr_SP::GetDeviceElement(const char*, CDDElement*) { return E_FAIL; }

HRESULT CDeviceModelMgr_SP::GetFeatureAttributeRaw(const char* feature, const char* keyword, uint32_t* type,
                                                   const void** value, uint32_t* size) {
  if (!feature || !keyword || !value) return E_FAIL;
  // The locale default takes precedence over the description's. As the feature object is looked up
  // only afterwards, it is answered even for a feature that the description does not list.
  if (std::strcmp(keyword, "DefaultOption") == 0) {
    if (const NString* text = LocaleDefault(feature)) {
      if (type) *type = kAttrText;
      *value = text->c_str();
      // The size counts the terminating zero, so "A4" is reported as 3 bytes. Type and size may be
      // null on this path.
      if (size) *size = static_cast<uint32_t>(text->size() + 1);
      return S_OK;
    }
  }
  CFeature* f = Feature(feature);
  return f ? f->GetFeatureAttribute(keyword, type, value, size) : E_FAIL;
}

HRESULT CDeviceModelMgr_SP::GetFeatureAttribute(const NString& feature, const NString& keyword,
                                                std::vector<NString>* values) {
  if (!values) return E_INVALIDARG;
  if (keyword == "DefaultOption") {
    if (const NString* text = LocaleDefault(feature.c_str())) {
      values->push_back(*text);
      return S_OK;
    }
  }
  if (!HasFeature(feature.c_str())) return feature.empty() ? E_INVALIDARG : E_FAIL;
  // Limits of text input live in the feature's code range when it has one.
  static const char* const kCodeRange[] = {"*MinMaxSb:", "*MinMaxDb:", "*InhibitCharsSb:", "*InhibitCharsDb:",
                                           "*ErrMsgID:"};
  // Once the feature has a code range, the range alone decides: a limit missing from it gives S_OK
  // with no value added. Without a code range the loop runs out and the keyword is read as an
  // ordinary attribute below.
  for (const char* k : kCodeRange) {
    CDDAttribute range;
    if (keyword != k || Feature(feature.c_str())->GetFeatureKeyword("*CodeRange:", &range) != S_OK) continue;
    NString value;
    if (range.GetValue(k, &value) == S_OK) values->push_back(value);
    return S_OK;
  }
  uint32_t type = 0, size = 0;
  const void* raw = nullptr;
  const HRESULT hr = GetFeatureAttributeRaw(feature.c_str(), keyword.c_str(), &type, &raw, &size);
  if (hr != S_OK) return hr;
  NString text;
  if (!NarrowText(type, raw, size, &text)) return E_FAIL;
  // Actions and bitmaps return before the macro step, so their texts are not evaluated here.
  // AppendAction evaluates only the target.
  if (keyword == "*Action:") return AppendAction(Feature(feature.c_str()), nullptr, text, values);
  if (keyword == "*Bitmap:") {
    // Two values are added either way: "A=B" gives "A" and "B", and a text without "=" is given
    // twice. Callers can rely on the pair.
    const size_t eq = text.find('=');
    values->push_back(eq == NString::npos ? text : text.substr(0, eq));
    values->push_back(eq == NString::npos ? text : text.substr(eq + 1));
    return S_OK;
  }
  EvaluateMacroValue(&text);
  values->push_back(text);
  return S_OK;
}

HRESULT CDeviceModelMgr_SP::GetOptionAttributeRaw(const char* feature, const char* option, const char* keyword,
                                                  uint32_t* type, const void** value, uint32_t* size) {
  CFeature* f = Feature(feature);
  if (!f || !option || !keyword || !value) return E_FAIL;
  return f->GetOptionAttribute(option, keyword, type, value, size);
}

HRESULT CDeviceModelMgr_SP::GetOptionAttribute(const NString& feature, const NString& option,
                                               const NString& keyword, std::vector<NString>* values) {
  if (!values) return E_INVALIDARG;
  // The user's own size has no fixed dimensions, so both attributes are worked out from the
  // current "%CustomPageSize", in micrometres.
  if ((keyword == "PaperDimension" || keyword == "ImageableArea") && option == "SpecifySize") {
    NString custom;
    int32_t width = 0, height = 0;
    if (GetOption("%CustomPageSize", &custom, 0) != S_OK || !CustomSizeMicrometres(custom, &width, &height)) {
      return E_FAIL;
    }
    if (keyword == "PaperDimension") {
      values->push_back(std::to_string(width));
      values->push_back(std::to_string(height));
      return S_OK;
    }
    uint32_t type = 0, size = 0;
    const void* raw = nullptr;
    if (GetOptionAttributeRaw(feature.c_str(), option.c_str(), "HWMargins", &type, &raw, &size) != S_OK ||
        type != kAttrRect || size < 16) {
      return E_FAIL;
    }
    const int32_t* m = static_cast<const int32_t*>(raw);
    // The values follow the order of ordinary rectangles below: elements 1, 3, 2, 0. Margin m[3]
    // is applied at both ends of the height and m[0] at both ends of the width. For 209902 by
    // 297038 with both margins 4000, the result is 293038, 4000, 205902, 4000. The 64-bit type
    // keeps the subtraction from overflowing.
    for (int64_t v : {int64_t{height} - m[3], int64_t{m[3]}, int64_t{width} - m[0], int64_t{m[0]}}) {
      values->push_back(std::to_string(v));
    }
    return S_OK;
  }
  uint32_t type = 0, size = 0;
  const void* raw = nullptr;
  if (GetOptionAttributeRaw(feature.c_str(), option.c_str(), keyword.c_str(), &type, &raw, &size) != S_OK) {
    // A description gives a paper's sides as its option's
    // "*PaperDimension:" text, "WIDTH,HEIGHT" in the units its statements
    // compare: the two numbers, as a size pair would give them.
    NString text;
    if (keyword != "PaperDimension" ||
        GetOptionAttributeRaw(feature.c_str(), option.c_str(), "*PaperDimension:", &type, &raw, &size) != S_OK ||
        !NarrowText(type, raw, size, &text)) {
      return E_FAIL;
    }
    const size_t comma = text.find(',');
    // Both sides of the comma must have text: "2100,2970" gives "2100" and "2970", while ",2970"
    // and "2100," are refused. The parts are not checked for being numbers.
    if (comma == NString::npos || comma == 0 || comma + 1 >= text.size()) return E_FAIL;
    values->push_back(text.substr(0, comma));
    values->push_back(text.substr(comma + 1));
    return S_OK;
  }
  NString text;
  if (NarrowText(type, raw, size, &text)) {
    if (keyword == "*Action:") return AppendAction(Feature(feature.c_str()), option.c_str(), text, values);
    EvaluateMacroValue(&text);
    values->push_back(text);
    return S_OK;
  }
  // Sizes and rectangles as their signed decimal numbers.
  const int32_t* numbers = static_cast<const int32_t*>(raw);
  // The size check makes sure that two 32-bit numbers are really there before they are read; the
  // rectangle case below needs four.
  if (type == kAttrSize && size >= 8) {
    values->push_back(std::to_string(numbers[0]));
    values->push_back(std::to_string(numbers[1]));
    return S_OK;
  }
  if (type == kAttrRect && size >= 16) {
    // The stored elements are handed out rearranged: 10, 20, 30, 40 becomes 20, 40, 30, 10.
    // Callers depend on this order, which the custom size above reproduces.
    for (int i : {1, 3, 2, 0}) values->push_back(std::to_string(numbers[i]));
    return S_OK;
  }
  return E_FAIL;
}

HRESULT CDeviceModelMgr_SP::AppendAction(CFeature* feature, const char* option, const NString& action,
                                         std::vector<NString>* values) {
  // A plain action is one value. "OpenMenu" and "OpenDialog" give two, the action and then its
  // target. Nothing is added until the target has been read, so a failure leaves the list
  // unchanged.
  if (action != "OpenMenu" && action != "OpenDialog") {
    values->push_back(action);
    return S_OK;
  }
  // A menu or dialog names its target in the "*Action:" element.
  CDDAttribute element;
  if (!feature) return E_FAIL;
  // A null option means the action belongs to the feature itself, so the element is taken from the
  // feature's keyword.
  const HRESULT hr = option ? feature->GetOptionKeyword(option, "*Action:", &element)
                            : feature->GetFeatureKeyword("*Action:", &element);
  // Success codes other than S_OK become E_FAIL, because returning them as they are would look
  // like success to a caller testing the sign. Real error codes are passed on.
  if (hr != S_OK) return hr < 0 ? hr : E_FAIL;
  NString target;
  const HRESULT got = element.GetValue("*Target:", &target);
  if (got != S_OK) return got < 0 ? got : E_FAIL;
  EvaluateMacroValue(&target);
  values->push_back(action);
  values->push_back(target);
  return S_OK;
}

int CDeviceModelMgr_SP::GetFeatureTypeRaw(const char* feature) {
  std::vector<NString> values;
  // HasFeature has to come first: it rejects a null name before that name is converted to a
  // string. A feature without the attribute has type 0.
  if (!HasFeature(feature) || GetFeatureAttribute(feature, "*FeatureType:", &values) != S_OK || values.empty()) {
    return 0;
  }
  return static_cast<int>(std::atol(values[0].c_str()));
}

int CDeviceModelMgr_SP::GetInputTypeRaw(const char* feature) {
  std::vector<NString> values;
  if (!HasFeature(feature) || GetFeatureAttribute(feature, "*InputType:", &values) != S_OK || values.empty()) {
    // The answer for an unknown feature or one without "*InputType:", so callers cannot tell those
    // from a stored 11.
    return 11;
  }
  return static_cast<int>(std::atol(values[0].c_str()));
}

bool CDeviceModelMgr_SP::GetFeatureDisplayName(const NString& feature, WString* name) {
  const WCHAR* text = nullptr;
  if (!name || GetFeatureDisplayNameRaw(feature.c_str(), &text) != S_OK || !text) return false;
  *name = text;
  return true;
}

HRESULT CDeviceModelMgr_SP::GetFeatureDisplayNameRaw(const char* feature, const WCHAR** name) {
  if (!feature || !name) return E_INVALIDARG;
  uint32_t type = 0, size = 0;
  const void* raw = nullptr;
  const HRESULT hr = GetFeatureAttributeRaw(feature, "DisplayName", &type, &raw, &size);
  // Only a wide text can be returned through this pointer, so a name of another type is refused
  // instead of being reinterpreted.
  if (hr != S_OK || type != kAttrWide) return E_FAIL;
  *name = static_cast<const WCHAR*>(raw);
  return S_OK;
}

bool CDeviceModelMgr_SP::GetOptionDisplayName(const NString& feature, const NString& option, WString* name) {
  const WCHAR* text = nullptr;
  if (!name || GetOptionDisplayNameRaw(feature.c_str(), option.c_str(), &text) != S_OK || !text) return false;
  *name = text;
  return true;
}

HRESULT CDeviceModelMgr_SP::GetOptionDisplayNameRaw(const char* feature, const char* option, const WCHAR** name) {
  if (!feature || !option || !name) return E_INVALIDARG;
  uint32_t type = 0, size = 0;
  const void* raw = nullptr;
  const HRESULT hr = GetOptionAttributeRaw(feature, option, "DisplayName", &type, &raw, &size);
  if (hr != S_OK || type != kAttrWide) return E_FAIL;
  *name = static_cast<const WCHAR*>(raw);
  return S_OK;
}

// ---- settings ----

SettingsMap* CDeviceModelMgr_SP::GetCurrentSettings() {
  // The map is allocated for the caller, who has to delete it. Features without a current option
  // are left out, so it may hold fewer entries than there are features.
  auto* settings = new SettingsMap;
  for (const NString& feature : features_) {
    const char* option = nullptr;
    if (GetOptionRaw(feature.c_str(), &option) >= 0 && option) (*settings)[feature] = option;
  }
  return settings;
}

void CDeviceModelMgr_SP::SetSettings(const SettingsMap& settings) {
  // Results are ignored, so a refused option does not stop the ones after it. Features missing
  // from the map keep their current option.
  for (const auto& pair : settings) SetOptionRaw(pair.first.c_str(), pair.second.c_str(), nullptr);
}

HRESULT CDeviceModelMgr_SP::SaveSettings(HANDLE printer, uint32_t type) {
  CDeviceModel* model = container_.GetModel(kModelPlugIn);
  if (!model) return E_FAIL;
  // The model reports no result, so S_OK says only that a model was there to do the saving.
  model->SaveSettings(printer, static_cast<int>(type));
  return S_OK;
}

HRESULT CDeviceModelMgr_SP::LoadSettings(HANDLE printer, uint32_t type, bool markModified) {
  CDeviceModel* model = container_.GetModel(kModelPlugIn);
  if (!model) return E_FAIL;
  model->LoadSettings(printer, static_cast<int>(type));
  // The flag is only raised here; loading without markModified leaves an earlier mark in place.
  if (markModified) modified_ = true;
  return S_OK;
}

bool CDeviceModelMgr_SP::CustomSizeMicrometres(const NString& text, int32_t* width, int32_t* height) {
  if (!width || !height) return false;
  // Takes the first two words of at most 255 characters as width and height in points; further
  // words are ignored.
  std::istringstream words(text.substr(0, 255));
  std::string parts[2];
  if (!(words >> parts[0] >> parts[1])) return false;
  int64_t micrometres[2] = {};
  for (int i = 0; i < 2; ++i) {
    // strtoll sets errno on overflow but does not clear it, so an old ERANGE would otherwise
    // refuse a good number.
    errno = 0;
    char* end = nullptr;
    const long long points = std::strtoll(parts[i].c_str(), &end, 10);
    if (end == parts[i].c_str() || errno == ERANGE || points > INT32_MAX || points < INT32_MIN) return false;
    // An inch is 25400 micrometres or 72 points. Multiplying first keeps the precision: 595 points
    // give 209902, whereas dividing first would give 203200. The range check above keeps the
    // 64-bit product from overflowing.
    micrometres[i] = static_cast<int64_t>(points) * 25400 / 72;
    // A number that fits as points may not fit as micrometres: 7000000 points would be 2469444444.
    // The outputs are written only after both sides pass, so a refusal leaves them unchanged.
    if (micrometres[i] > INT32_MAX || micrometres[i] < INT32_MIN) return false;
  }
  *width = static_cast<int32_t>(micrometres[0]);
  *height = static_cast<int32_t>(micrometres[1]);
  return true;
}

}  // namespace Qzpf
