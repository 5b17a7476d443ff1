/*
 * Queries a device description by element and keyword and turns the answers into strings, elements
 * and resource texts. ParseResourceReference resolves a reference such as RESDLL.Strings.101 by
 * looking the library up in the same description. CDDAttribute ties one element to a description
 * through Attach, and its resource texts go through that parser and then the resource handler.
 * CPMLAccess answers similar questions for an element passed in, while CDataCache stands apart and
 * keeps typed blocks by key.
 */
#include "model/description.h"
#include "model/resource_reference.h"

namespace Qzpf {

// In =RESDLL.Strings.101 the mark is at 1, so the option name starts at 1 + 7 = 8, runs to the dot
// at 15 and is Strings; 101 is the number. Text before the mark is ignored. A missing *Name: does
// not fail the call, and libraries may already be set when a bad number does.
bool ParseResourceReference(CDeviceDescription_PlugIn* description, const NString& text, WString* libraries,
                            uint32_t* number) {
  if (!description) return false;
  const size_t mark = text.find("RESDLL.");
  if (mark == NString::npos) return false;
  const size_t dot = text.find('.', mark + 7);
  if (dot == NString::npos) return false;
  const NString option = text.substr(mark + 7, dot - (mark + 7));
  const NString digits = text.substr(dot + 1);
  CDDElement feature(description, 0);
  CDDElement element(description, 0);
  if (description->FindElementByValue(nullptr, &feature, "*Feature:", "RESDLL") != S_OK) return false;
  if (description->FindElementByValue(&feature, &element, "*Option:", option.c_str()) != S_OK) return false;
  const char* name = nullptr;
  if (description->GetValue(&element, &name, nullptr, "*Name:", 0) == S_OK && name && libraries) {
    *libraries = Utf8ToWide(name);
  }
  uint32_t n = 0;
  if (digits.empty() || !ParseUnsigned(digits.c_str(), &n)) return false;
  if (number) *number = n;
  return true;
}

void CDDAttribute::Attach(CDeviceDescription_PlugIn* description, const CDDElement& element) {
  description_ = description;
  element_ = element;
  element_.SetDescription(description);
  // The handler is built for the description's source directory, so each attach makes a new one.
  // With a null description the queries below return E_FAIL before they would use it.
  resources_ = std::make_unique<CResourceHandler>(description ? description->GetSourceDirectory() : WString());
}

HRESULT CDDAttribute::GetChildAttribute(const char* keyword, CDDAttribute* out) {
  if (!keyword || !description_) return E_FAIL;
  CDDElement child(description_, 0);
  const HRESULT hr = description_->FindChild(&element_, &child, keyword, 0);
  // The child is found in a local element first, so out may be this same object. A null out just
  // asks whether the child exists.
  if (hr == S_OK && out) out->Attach(description_, child);
  return hr;
}

HRESULT CDDAttribute::GetValue(const char* keyword, NString* value) {
  if (!keyword || !description_) return E_FAIL;
  const char* text = nullptr;
  const HRESULT hr = description_->GetValue(&element_, &text, nullptr, keyword, 0);
  if (hr == S_OK && value) *value = text ? text : "";
  return hr;
}

HRESULT CDDAttribute::GetResourceTexts(const char* keyword, std::list<NString>* texts) {
  std::list<WString> wide;
  const HRESULT hr = GetResourceTextsW(keyword, &wide);
  if (texts) {
    for (const WString& w : wide) texts->push_back(WideToUtf8(w));
  }
  return hr;
}

HRESULT CDDAttribute::GetResourceTextsW(const char* keyword, std::list<WString>* texts) {
  if (!keyword || !description_) return E_FAIL;
  const char* const* values = nullptr;
  uint32_t count = 0;
  const HRESULT hr = description_->GetValues(&element_, &values, &count, keyword, false);
  for (uint32_t i = 0; hr == S_OK && i < count; ++i) {
    WString libraries;
    uint32_t number = 0;
    WString text;
    // Values that are no reference, or whose string cannot be loaded, are skipped without changing
    // hr. The list can thus be shorter than the values, and S_OK can come with no text.
    if (ParseResourceReference(description_, values[i], &libraries, &number) &&
        resources_->LoadString(libraries, number, &text) && texts) {
      texts->push_back(text);
    }
  }
  return hr;
}

bool CDataCache::Find(const NString& key, uint32_t* type, const void** block, uint32_t* size) const {
  const auto it = entries_.find(key);
  if (it == entries_.end()) return false;
  if (type) *type = it->second.type;
  // The block stays the cache's: storing the same key again frees it, so the pointer must not be
  // kept across such a Store.
  if (block) *block = it->second.block.get();
  if (size) *size = it->second.size;
  return true;
}

void CDataCache::Store(const NString& key, uint32_t type, std::unique_ptr<uint8_t[]> block, uint32_t size) {
  // A null block is turned away before the entry is made, so it neither adds a key nor wipes the
  // block stored earlier.
  if (!block) return;
  Entry& e = entries_[key];
  e.type = type;
  e.block = std::move(block);
  e.size = size;
}

uint32_t CPMLAccess::GetChildElements(const CDDElement* element, const char* keyword, std::vector<CDDElement>* out) {
  const char* const* values = nullptr;
  uint32_t count = 0;
  if (!description_ || description_->GetValues(element, &values, &count, keyword, false) != S_OK) return 0;
  for (uint32_t i = 0; i < count; ++i) {
    CDDElement found(description_, 0);
    // A value that is not found still gets an element, with index 0, so that out grows by exactly
    // count and keeps the order of the values.
    if (description_->FindElementByValue(element, &found, keyword, values[i]) != S_OK) found.SetIndex(0);
    if (out) out->push_back(found);
  }
  return count;
}

uint32_t CPMLAccess::GetChildElementList(const CDDElement* element, const char* keyword,
                                         std::list<CDDElement>* out) {
  std::vector<CDDElement> all;
  const uint32_t n = GetChildElements(element, keyword, &all);
  if (out) out->insert(out->end(), all.begin(), all.end());
  return n;
}

bool CPMLAccess::GetValueTexts(const CDDElement* element, const char* keyword, std::vector<NString>* out,
                               bool prefix) {
  const char* const* values = nullptr;
  uint32_t count = 0;
  if (!description_ || description_->GetValues(element, &values, &count, keyword, prefix) != S_OK) return false;
  for (uint32_t i = 0; out && i < count; ++i) out->emplace_back(values[i]);
  return true;
}

bool CPMLAccess::GetValueTextList(const CDDElement* element, const char* keyword, std::list<NString>* out,
                                  bool prefix) {
  std::vector<NString> all;
  if (!GetValueTexts(element, keyword, &all, prefix)) return false;
  if (out) out->insert(out->end(), all.begin(), all.end());
  return true;
}

bool CPMLAccess::FindElement(const CDDElement* element, const char* keyword, const char* value, CDDElement* out) {
  return description_ && description_->FindElementByValue(element, out, keyword, value) == S_OK;
}

bool CPMLAccess::FindChildElement(const CDDElement* element, const char* keyword, uint32_t n, CDDElement* out) {
  return description_ && description_->FindChild(element, out, keyword, n) == S_OK;
}

// Unlike in GetValueTexts, a null out is a failure here. A null value from the description gives
// true and an empty text.
bool CPMLAccess::GetElementText(const CDDElement* element, NString* out) {
  if (!description_ || !out) return false;
  const char* value = nullptr;
  if (description_->GetElementValue(element, &value, nullptr) != S_OK) return false;
  *out = value ? value : "";
  return true;
}

bool CPMLAccess::GetValueText(const CDDElement* element, const char* keyword, uint32_t n, NString* out) {
  if (!description_ || !out) return false;
  const char* value = nullptr;
  if (description_->GetValue(element, &value, nullptr, keyword, n) != S_OK) return false;
  *out = value ? value : "";
  return true;
}

}  // namespace Qzpf
