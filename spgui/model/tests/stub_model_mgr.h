// A model manager for tests: current options, option lists and attributes
// held in maps, every call counted. Features may be attached so that
// their own options go through them.
#pragma once

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "model/feature.h"
#include "ticket/device_model_mgr.h"

namespace spguitest {

using Qzpf::NString;
using Qzpf::WString;

class StubModelMgr : public Qzpf::IDeviceModelMgr {
 public:
  struct RawValue {
    uint32_t type = 0;
    std::vector<uint8_t> bytes;
  };

  std::map<NString, NString> options;                                // feature -> current option
  std::map<NString, std::vector<NString>> optionLists;               // feature -> options
  std::map<std::pair<NString, NString>, std::vector<NString>> featureAttributes;  // (feature, keyword)
  std::map<std::vector<NString>, std::vector<NString>> optionAttributes;          // (feature, option, keyword)
  std::map<std::vector<NString>, RawValue> rawOptionAttributes;                  // (feature, option, keyword)
  std::map<NString, Qzpf::CFeature*> features;                       // features answering for themselves
  std::vector<std::pair<NString, NString>> setCalls;                 // SetOption (feature, option) in order
  Qzpf::CDeviceDescription_PlugIn* description = nullptr;

  void SetRawText(const NString& feature, const NString& option, const NString& keyword, const NString& text,
                  bool withTerminator = true) {
    RawValue& raw = rawOptionAttributes[{feature, option, keyword}];
    raw.type = 5;
    raw.bytes.assign(text.begin(), text.end());
    if (withTerminator) raw.bytes.push_back(0);
  }
  void SetRawSize(const NString& feature, const NString& option, int32_t width, int32_t height) {
    RawValue& raw = rawOptionAttributes[{feature, option, "PaperDimension"}];
    raw.type = 8;
    raw.bytes.resize(8);
    std::memcpy(raw.bytes.data(), &width, 4);
    std::memcpy(raw.bytes.data() + 4, &height, 4);
  }

  void ReservedSetterA(void*) override {}
  void ReservedSetterB(void*) override {}
  void SetDeviceDescription(Qzpf::CDeviceDescription_PlugIn* d) override { description = d; }
  void ReservedSetterC(void*) override {}
  void ReservedSetterD(void*) override {}
  HRESULT Initialize() override { return S_OK; }

  HRESULT GetOptionBinary(const NString&, void*, uint32_t*) override { return E_FAIL; }
  HRESULT GetOptionW(const NString& feature, WString* option, int) override {
    NString text;
    const HRESULT hr = GetOption(feature, &text, 0);
    if (hr == S_OK) *option = Qzpf::Utf8ToWide(text);
    return hr;
  }
  HRESULT GetOptionInt(const NString& feature, int32_t* value, int) override {
    NString text;
    if (GetOption(feature, &text, 0) != S_OK || !Qzpf::ParseInt(text.c_str(), value)) return E_FAIL;
    return S_OK;
  }
  HRESULT GetOption(const NString& feature, NString* option, int) override {
    auto f = features.find(feature);
    if (f != features.end()) {
      const char* text = nullptr;
      const HRESULT hr = f->second->GetCurrentOption(&text);
      if (hr == S_OK) *option = text ? text : "";
      return hr;
    }
    auto it = options.find(feature);
    if (it == options.end()) return E_FAIL;
    *option = it->second;
    return S_OK;
  }
  HRESULT GetOptionRaw(const char*, const char**) override { return E_FAIL; }
  HRESULT GetOptionExRaw(const void*, uint32_t, const char*, const char**) override { return E_FAIL; }
  HRESULT SetOptionExRaw(void*, uint32_t, bool, const PRINT_FEATURE_OPTION* pairs, uint32_t count, uint32_t* written,
                         DWORD*) override {
    for (uint32_t i = 0; i < count; ++i) SetOption(pairs[i].pszFeature, pairs[i].pszOption);
    if (written) *written = count;
    return S_OK;
  }
  HRESULT SetOptionBinary(const NString&, const void*, uint32_t) override { return E_FAIL; }
  HRESULT SetOptionW(const NString& feature, const WString& option) override {
    return SetOption(feature, Qzpf::WideToUtf8(option));
  }
  HRESULT SetOptionInt(const NString& feature, int32_t value) override {
    return SetOption(feature, Qzpf::IntToString(value));
  }
  HRESULT SetOption(const NString& feature, const NString& option) override {
    setCalls.emplace_back(feature, option);
    auto f = features.find(feature);
    if (f != features.end()) {
      DWORD result = 0;
      return f->second->SetOption(option.c_str(), &result);
    }
    options[feature] = option;
    return S_OK;
  }
  HRESULT SetOptionPair(const PRINT_FEATURE_OPTION& pair, DWORD*) override {
    return SetOption(pair.pszFeature, pair.pszOption);
  }
  HRESULT SetOptionRaw(const char* feature, const char* option, DWORD*) override { return SetOption(feature, option); }
  HRESULT SetOptionExSingle(void*, uint32_t, const char* feature, const char* option) override {
    return SetOption(feature, option);
  }

  HRESULT GetFeatureList(std::vector<NString>* out) override {
    for (const auto& entry : optionLists) out->push_back(entry.first);
    return S_OK;
  }
  HRESULT GetFeatureList(std::list<NString>* out) override {
    for (const auto& entry : optionLists) out->push_back(entry.first);
    return S_OK;
  }
  HRESULT GetFeatureNamesRaw(const char* const**, uint32_t*) override { return E_FAIL; }
  HRESULT GetOptionList(const NString& feature, std::vector<NString>* out, int) override {
    auto it = optionLists.find(feature);
    if (it == optionLists.end()) return E_FAIL;
    *out = it->second;
    return S_OK;
  }
  HRESULT GetOptionList(const NString& feature, std::list<NString>* out, int) override {
    std::vector<NString> list;
    const HRESULT hr = GetOptionList(feature, &list, 0);
    out->assign(list.begin(), list.end());
    return hr;
  }
  HRESULT GetOptionListRaw(const char*, const char* const**, uint32_t*, int) override { return E_FAIL; }
  HRESULT GetDeviceAttribute(const NString&, NString*) override { return E_FAIL; }
  HRESULT GetDeviceAttributeRaw(const char*, uint32_t*, const void**, uint32_t*) override { return E_FAIL; }
  HRESULT GetDeviceElement(const char*, Qzpf::CDDElement*) override { return E_FAIL; }
  HRESULT GetFeatureAttribute(const NString& feature, const NString& keyword, std::vector<NString>* out) override {
    auto it = featureAttributes.find({feature, keyword});
    if (it == featureAttributes.end()) return E_FAIL;
    *out = it->second;
    return S_OK;
  }
  HRESULT GetFeatureAttributeRaw(const char*, const char*, uint32_t*, const void**, uint32_t*) override {
    return E_FAIL;
  }
  HRESULT GetOptionAttribute(const NString& feature, const NString& option, const NString& keyword,
                             std::vector<NString>* out) override {
    auto it = optionAttributes.find({feature, option, keyword});
    if (it == optionAttributes.end()) return E_FAIL;
    *out = it->second;
    return S_OK;
  }
  HRESULT GetOptionAttributeRaw(const char* feature, const char* option, const char* keyword, uint32_t* type,
                                const void** value, uint32_t* size) override {
    auto it = rawOptionAttributes.find({feature, option, keyword});
    if (it == rawOptionAttributes.end()) return E_FAIL;
    *type = it->second.type;
    *value = it->second.bytes.data();
    *size = static_cast<uint32_t>(it->second.bytes.size());
    return S_OK;
  }
  int GetFeatureType(const NString&) override { return 0; }
  int GetFeatureTypeRaw(const char*) override { return 0; }
  int GetInputType(const NString&) override { return 11; }
  int GetInputTypeRaw(const char*) override { return 11; }
  uint32_t HasOption(const NString&, const NString&) override { return 0; }
  uint32_t HasOptionRaw(const char*, const char*) override { return 0; }
  bool GetFeatureDisplayName(const NString&, WString*) override { return false; }
  HRESULT GetFeatureDisplayNameRaw(const char*, const WCHAR**) override { return E_FAIL; }
  bool GetOptionDisplayName(const NString&, const NString&, WString*) override { return false; }
  HRESULT GetOptionDisplayNameRaw(const char*, const char*, const WCHAR**) override { return E_FAIL; }
  Qzpf::SettingsMap* GetCurrentSettings() override { return new Qzpf::SettingsMap(options); }
  void SetSettings(const Qzpf::SettingsMap& settings) override { options = settings; }
  HRESULT SaveSettings(HANDLE, uint32_t) override { return E_FAIL; }
  HRESULT LoadSettings(HANDLE, uint32_t, bool) override { return E_FAIL; }
  void SetOwner(void* o) override { owner = o; }
  void* GetOwner() override { return owner; }
  Qzpf::CDeviceDescription_PlugIn* GetDeviceDescription() override { return description; }
  bool IsModified() override { return false; }
  HRESULT ModelReservedA() override { return E_FAIL; }
  HRESULT ModelReservedB() override { return E_FAIL; }
  HRESULT ModelReservedC() override { return 0; }
  HRESULT ModelReservedD() override { return E_FAIL; }
  HRESULT ModelReservedE() override { return E_FAIL; }
  HRESULT ModelReservedF() override { return E_FAIL; }
  HRESULT ModelReservedG() override { return E_FAIL; }

  void* owner = nullptr;
};

}  // namespace spguitest
