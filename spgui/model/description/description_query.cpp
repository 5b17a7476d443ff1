#include <cstring>

#include "model/description.h"

namespace Qzpf {

namespace {

const char* const kEmptyValues[] = {nullptr};

}  // namespace

bool CDeviceDescription_PlugIn::SplitList(const char* text, std::list<NString>* items) const {
  if (!text || !items) return false;
  items->clear();
  const NString s(text);
  const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\n'; };
  const auto isDelimiter = [](char c) { return c == '(' || c == ',' || c == ')'; };
  size_t p = 0;
  while (p < s.size()) {
    size_t begin = p;
    while (begin < s.size() && isBlank(s[begin])) ++begin;
    if (begin >= s.size()) break;
    if (isDelimiter(s[begin])) {
      if (begin == 0) {
        // At the very start the whole text is the item.
        size_t end = s.size();
        while (end > 0 && isBlank(s[end - 1])) --end;
        items->push_back(s.substr(0, end));
        break;
      }
      items->push_back(s.substr(begin, 1));
      p = begin + 1;
      continue;
    }
    size_t delimiter = begin;
    while (delimiter < s.size() && !isDelimiter(s[delimiter])) ++delimiter;
    size_t end = delimiter;
    while (end > begin && isBlank(s[end - 1])) --end;
    items->push_back(s.substr(begin, end - begin));
    p = delimiter < s.size() ? delimiter + 1 : s.size();
  }
  return true;
}

void CDeviceDescription_PlugIn::SetSourcePath(const WString& path) {
  const size_t slash = path.rfind(u'\\');
  if (slash != WString::npos) sourceDirectory_ = path.substr(0, slash + 1);
}

CDeviceDescription_PlugIn_bin::CDeviceDescription_PlugIn_bin(CPmlTable&& table)
    : table_(std::move(table)), cursor_(this, 1) {}

bool CDeviceDescription_PlugIn_bin::Matches(unsigned index, const char* keyword, bool prefix) const {
  const char* k = table_.GetKeyword(index);
  return prefix ? std::strncmp(k, keyword, std::strlen(keyword)) == 0 : std::strcmp(k, keyword) == 0;
}

bool CDeviceDescription_PlugIn_bin::GetRoot(CDDElement* out) {
  if (out) out->SetIndex(1);
  return true;
}

bool CDeviceDescription_PlugIn_bin::GetChildOrRoot(const CDDElement* parent, CDDElement* out) {
  if (table_.IsEmpty() || !out) return false;
  if (!parent) {
    out->SetIndex(1);
    return true;
  }
  if (parent->Index() == 0) return false;
  const unsigned child = table_.GetChild(parent->Index());
  if (!child) return false;
  out->SetIndex(static_cast<uint16_t>(child));
  return true;
}

unsigned CDeviceDescription_PlugIn_bin::ListOf(const CDDElement* parent) {
  CDDElement first;
  return GetChildOrRoot(parent, &first) ? first.Index() : 0;
}

uint32_t CDeviceDescription_PlugIn_bin::FindAll(const CDDElement* parent, std::vector<const char*>* values,
                                                const char* keyword, bool prefix) {
  const unsigned first = ListOf(parent);
  if (!first || table_.GetKeywordNumber(first) == 0 || !keyword) return 0;
  uint32_t count = 0;
  for (unsigned e = first; e; e = table_.GetNext(e)) {
    if (!Matches(e, keyword, prefix)) continue;
    ++count;
    if (values) values->push_back(table_.GetValue(e));
  }
  return count;
}

HRESULT CDeviceDescription_PlugIn_bin::GetValues(const CDDElement* parent, const char* const** values,
                                                 uint32_t* count, const char* keyword, bool prefix) {
  if (!keyword) return E_FAIL;
  std::lock_guard<std::recursive_mutex> hold(lock_);
  const unsigned first = ListOf(parent);
  if (first) {
    NString key = std::to_string(first) + "%%" + keyword;
    if (prefix) key += "%%true";
    const auto it = valueLists_.find(key);
    if (it != valueLists_.end()) {
      if (values) *values = it->second.data();
      if (count) *count = static_cast<uint32_t>(it->second.size() - 1);
      return S_OK;
    }
    std::vector<const char*> found;
    const uint32_t n = FindAll(parent, values ? &found : nullptr, keyword, prefix);
    if (n != 0 && values) {
      found.push_back(nullptr);
      auto& stored = valueLists_[key];
      stored.swap(found);
      *values = stored.data();
      if (count) *count = n;
      return S_OK;
    }
    if (n != 0) {
      if (count) *count = n;
      return S_OK;
    }
  }
  if (values) *values = kEmptyValues;
  if (count) *count = 0;
  return S_OK;
}

HRESULT CDeviceDescription_PlugIn_bin::FindElementByValue(const CDDElement* parent, CDDElement* out,
                                                          const char* keyword, const char* value) {
  if (!out || !keyword || !value) return E_FAIL;
  if (!*keyword) return E_INVALIDARG;
  std::lock_guard<std::recursive_mutex> hold(lock_);
  const unsigned first = ListOf(parent);
  if (!first || table_.GetKeywordNumber(first) == 0) return E_INVALIDARG;
  // The cursor follows searches in description order; it answers only for
  // the list it belongs to.
  const unsigned c = cursor_.Index();
  if (cursorList_ == first && c != 0 && std::strcmp(table_.GetKeyword(c), keyword) == 0 &&
      std::strcmp(table_.GetValue(c), value) == 0) {
    out->SetIndex(static_cast<uint16_t>(c));
  } else {
    unsigned found = 0;
    for (unsigned e = first; e && !found; e = table_.GetNext(e)) {
      if (std::strcmp(table_.GetKeyword(e), keyword) == 0 && std::strcmp(table_.GetValue(e), value) == 0) found = e;
    }
    if (!found) return E_INVALIDARG;
    out->SetIndex(static_cast<uint16_t>(found));
  }
  if (const unsigned next = table_.GetNext(out->Index())) {
    cursor_.SetIndex(static_cast<uint16_t>(next));
    cursorList_ = first;
  }
  return S_OK;
}

HRESULT CDeviceDescription_PlugIn_bin::FindChild(const CDDElement* parent, CDDElement* out, const char* keyword,
                                                 uint32_t n) {
  if (!out || !keyword) return E_FAIL;
  if (!*keyword) return E_INVALIDARG;
  std::lock_guard<std::recursive_mutex> hold(lock_);
  const unsigned first = ListOf(parent);
  if (!first || table_.GetKeywordNumber(first) == 0) return E_INVALIDARG;
  uint32_t seen = 0;
  for (unsigned e = first; e; e = table_.GetNext(e)) {
    if (std::strcmp(table_.GetKeyword(e), keyword) != 0) continue;
    if (seen++ == n) {
      out->SetIndex(static_cast<uint16_t>(e));
      return S_OK;
    }
  }
  return E_INVALIDARG;
}

HRESULT CDeviceDescription_PlugIn_bin::GetElementValue(const CDDElement* element, const char** value,
                                                       uint32_t* length) {
  if (!element || element->Index() == 0) return S_OK;
  std::lock_guard<std::recursive_mutex> hold(lock_);
  if (value) {
    *value = table_.GetValue(element->Index());
    if (length) *length = static_cast<uint32_t>(std::strlen(*value) + 1);
  }
  return S_OK;
}

HRESULT CDeviceDescription_PlugIn_bin::GetValue(const CDDElement* parent, const char** value, uint32_t* length,
                                                const char* keyword, uint32_t n) {
  if (!value || !keyword || !*keyword) return E_INVALIDARG;
  std::lock_guard<std::recursive_mutex> hold(lock_);
  CDDElement child(this, 0);
  const HRESULT hr = FindChild(parent, &child, keyword, n);
  if (hr != S_OK) return hr;
  return GetElementValue(&child, value, length);
}

HRESULT CDeviceDescription_PlugIn_bin::GetNextSibling(const CDDElement* element, CDDElement* out) {
  if (!element || !out || element->Index() == 0) return E_FAIL;
  std::lock_guard<std::recursive_mutex> hold(lock_);
  const unsigned next = table_.GetNext(element->Index());
  if (!next) return E_FAIL;
  out->SetIndex(static_cast<uint16_t>(next));
  return S_OK;
}

HRESULT CDeviceDescription_PlugIn_bin::GetFirstChild(const CDDElement* element, CDDElement* out) {
  if (!element || !out || element->Index() == 0) return E_FAIL;
  std::lock_guard<std::recursive_mutex> hold(lock_);
  const unsigned child = table_.GetChild(element->Index());
  if (!child) return E_FAIL;
  out->SetIndex(static_cast<uint16_t>(child));
  return S_OK;
}

}  // namespace Qzpf
