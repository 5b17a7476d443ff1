/*
 * Answers the device-model calls of the constraint tests from a small compiled description and a
 * map of current values. Descriptions are written as text to a file in the test's root and
 * compiled from there; the manager then looks up features, options and attributes through its PML
 * access object. Construction fills the map from the defaults, after which reads use only the map
 * and writes change it and are logged. Names and attributes keep coming from the description, so a
 * changed value does not alter them. The caller keeps the description alive for as long as the
 * manager is used.
 */
#include "settings_fake.h"

#include <algorithm>
#include <sstream>

#include "description_test_util.h"
#include "model/pml_tree.h"

namespace csttest {

namespace {
// Turns a bare name into a statement keyword, "UserSize" into "*UserSize:". A name that already
// starts with '*' is passed on as it is, so it must bring its own colon; the empty test comes
// first to protect name[0].
NString Keyword(const NString& name) { return name.empty() || name[0] == '*' ? name : "*" + name + ":"; }

// Attribute values: blanks and commas separate them.
std::vector<NString> Words(const NString& text) {
  std::vector<NString> out;
  NString word;
  for (char c : text) {
    // A word is stored only when it has characters, so the comma and blank in "A4, A3" give two
    // words and no empty one between them.
    if (c == ' ' || c == ',') {
      if (!word.empty()) out.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  // The last word has no separator after it and would be lost without this step.
  if (!word.empty()) out.push_back(word);
  return out;
}
}  // namespace

// The file has to be written before the tree is built from its path. Each call uses the same path,
// so a test works with one such text at a time.
std::unique_ptr<Qzpf::CDeviceDescription_PlugIn_bin> DescriptionFromText(const std::string& text) {
  const std::u16string path = u"C:\\desc\\cst.pmlt";
  spguitest::WriteLayerFile(path, text);
  Qzpf::CPmlTree tree(path);
  return std::make_unique<Qzpf::CDeviceDescription_PlugIn_bin>(Qzpf::CPmlTable(tree));
}

FakeModelMgr::FakeModelMgr(Qzpf::CDeviceDescription_PlugIn* description)
    : description_(description), access_(description) {
  std::vector<NString> features;
  // The list is read through `access_`, which the initialisers have already set up. A feature
  // without a default gets no entry in `current`, so reading it answers E_FAIL until a test or
  // SetOption supplies a value.
  GetFeatureList(&features);
  for (const auto& feature : features) {
    std::vector<NString> values;
    if (GetFeatureAttribute(feature, "DefaultOption", &values) == S_OK && !values.empty())
      current[feature] = values.front();
  }
}

bool FakeModelMgr::FeatureElement(const NString& feature, Qzpf::CDDElement* out) {
  return access_.FindElement(nullptr, "*Feature:", feature.c_str(), out);
}

HRESULT FakeModelMgr::GetOption(const NString& feature, NString* option, int) {
  // Checked before the map, so a feature can be made unreadable while its value stays in place. On
  // failure the caller's text is left untouched.
  if (unreadable.count(feature)) return E_FAIL;
  auto it = current.find(feature);
  if (it == current.end()) return E_FAIL;
  *option = it->second;
  return S_OK;
}

HRESULT FakeModelMgr::GetOptionW(const NString& feature, WString* option, int selector) {
  NString text;
  HRESULT hr = GetOption(feature, &text, selector);
  if (hr == S_OK) *option = Qzpf::Utf8ToWide(text);
  return hr;
}

// Accepts any feature and option without asking the description, and logs the write even if the
// value stays the same.
HRESULT FakeModelMgr::SetOption(const NString& feature, const NString& option) {
  writes.emplace_back(feature, option);
  current[feature] = option;
  return S_OK;
}

HRESULT FakeModelMgr::GetFeatureList(std::vector<NString>* features) {
  std::vector<NString> all;
  if (!access_.GetValueTexts(nullptr, "*Feature:", &all, false)) return E_FAIL;
  // The names are appended, so entries the caller already has are kept; the option lists work the
  // same way.
  features->insert(features->end(), all.begin(), all.end());
  return S_OK;
}

HRESULT FakeModelMgr::GetFeatureList(std::list<NString>* features) {
  std::vector<NString> all;
  HRESULT hr = GetFeatureList(&all);
  features->insert(features->end(), all.begin(), all.end());
  return hr;
}

HRESULT FakeModelMgr::GetOptionList(const NString& feature, std::vector<NString>* options, int selector) {
  Qzpf::CDDElement element;
  if (!FeatureElement(feature, &element)) return E_FAIL;
  std::vector<NString> all;
  access_.GetValueTexts(&element, "*Option:", &all, false);
  for (const auto& option : all) {
    if (selector == 12) {
      std::vector<NString> user;
      // The first word of the attribute must be exactly "True"; options without the attribute are
      // left out.
      if (GetOptionAttribute(feature, option, "UserSize", &user) != S_OK || user.empty() || user[0] != "True")
        continue;
    }
    options->push_back(option);
  }
  return S_OK;
}

HRESULT FakeModelMgr::GetOptionList(const NString& feature, std::list<NString>* options, int selector) {
  std::vector<NString> all;
  HRESULT hr = GetOptionList(feature, &all, selector);
  options->insert(options->end(), all.begin(), all.end());
  return hr;
}

HRESULT FakeModelMgr::GetDeviceAttribute(const NString& keyword, NString* value) {
  return access_.GetValueText(nullptr, Keyword(keyword).c_str(), 0, value) ? S_OK : E_FAIL;
}

HRESULT FakeModelMgr::GetFeatureAttribute(const NString& feature, const NString& keyword,
                                          std::vector<NString>* values) {
  Qzpf::CDDElement element;
  NString text;
  // FeatureElement runs first because `element` is usable only after it succeeds. The caller's
  // values are replaced, not appended to.
  if (!FeatureElement(feature, &element) || !access_.GetValueText(&element, Keyword(keyword).c_str(), 0, &text))
    return E_FAIL;
  *values = Words(text);
  return S_OK;
}

HRESULT FakeModelMgr::GetOptionAttribute(const NString& feature, const NString& option, const NString& keyword,
                                         std::vector<NString>* values) {
  Qzpf::CDDElement element, optionElement;
  NString text;
  if (!FeatureElement(feature, &element) || !access_.FindElement(&element, "*Option:", option.c_str(), &optionElement) ||
      !access_.GetValueText(&optionElement, Keyword(keyword).c_str(), 0, &text))
    return E_FAIL;
  *values = Words(text);
  return S_OK;
}

uint32_t FakeModelMgr::HasOption(const NString& feature, const NString& option) {
  std::vector<NString> all;
  GetOptionList(feature, &all, 0);
  // Gives the position of the option, not a yes or no. With the options Off and On, "On" gives 1
  // and an unlisted name gives 2, the length of the list.
  return static_cast<uint32_t>(std::find(all.begin(), all.end(), option) - all.begin());
}

bool FakeModelMgr::GetFeatureDisplayName(const NString& feature, WString* name) {
  Qzpf::CDDElement element;
  NString text;
  *name = Qzpf::Utf8ToWide(feature);
  if (!FeatureElement(feature, &element)) return true;
  Qzpf::CDDAttribute attribute;
  attribute.Attach(description_, element);
  std::list<WString> texts;
  if (access_.GetValueText(&element, "*DisplayName:", 0, &text))
    *name = Qzpf::Utf8ToWide(text);
  else if (attribute.GetResourceTextsW("*rcNameID:", &texts) == S_OK && !texts.empty())
    *name = texts.front();
  return true;
}

bool FakeModelMgr::GetOptionDisplayName(const NString& feature, const NString& option, WString* name) {
  Qzpf::CDDElement element, optionElement;
  NString text;
  // The option is searched within its own feature, since different features may use the same
  // option name. "*DisplayName:" is tried before "*Name:", and the bare option name is the last
  // resort.
  if (FeatureElement(feature, &element) && access_.FindElement(&element, "*Option:", option.c_str(), &optionElement) &&
      (access_.GetValueText(&optionElement, "*DisplayName:", 0, &text) ||
       access_.GetValueText(&optionElement, "*Name:", 0, &text)))
    *name = Qzpf::Utf8ToWide(text);
  else
    *name = Qzpf::Utf8ToWide(option);
  return true;
}

}  // namespace csttest
