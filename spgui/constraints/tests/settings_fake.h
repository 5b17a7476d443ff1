// A device-model manager over a compiled description for the constraint
// tests: features and options are the description's "*Feature:" and
// "*Option:" elements, attributes their child statements, and the current
// values a map that starts at each feature's "*DefaultOption:". Features
// listed in `unreadable` answer E_FAIL when their value is read.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "model/description.h"
#include "ticket/device_model_mgr.h"

namespace csttest {

using Qzpf::NString;
using Qzpf::WString;

// A compiled description of the text, written into the test's root.
std::unique_ptr<Qzpf::CDeviceDescription_PlugIn_bin> DescriptionFromText(const std::string& text);

// Implements the part of the interface that the constraint code is tested with; most other calls
// answer E_NOTIMPL, so code that starts to depend on one gets an error and not an invented value.
// The description is borrowed: the class stores the pointer and never deletes it.
class FakeModelMgr : public Qzpf::IDeviceModelMgr {
 public:
  // Reads the defaults straight away, so the description must be complete before the manager is
  // made.
  explicit FakeModelMgr(Qzpf::CDeviceDescription_PlugIn* description);

  // Public so that tests can arrange a situation directly. Such an assignment bypasses SetOption
  // and leaves `writes` and IsModified unchanged.
  std::map<NString, NString> current;
  // Affects reading through GetOption and GetOptionW only; SetOption still stores a value for a
  // feature named here.
  std::set<NString> unreadable;
  std::vector<std::pair<NString, NString>> writes;  // every SetOption, in order

  void ReservedSetterA(void*) override {}
  void ReservedSetterB(void*) override {}
  void SetDeviceDescription(Qzpf::CDeviceDescription_PlugIn* d) override { description_ = d; }
  void ReservedSetterC(void*) override {}
  void ReservedSetterD(void*) override {}
  HRESULT Initialize() override { return S_OK; }
  HRESULT GetOptionBinary(const NString&, void*, uint32_t*) override { return E_NOTIMPL; }
  // Goes through GetOption and converts its text from UTF-8, so it fails for the same features.
  HRESULT GetOptionW(const NString& feature, WString* option, int selector) override;
  HRESULT GetOptionInt(const NString&, int32_t*, int) override { return E_NOTIMPL; }
  // The selector has no influence here; the answer is the current value whatever is passed.
  HRESULT GetOption(const NString& feature, NString* option, int selector) override;
  HRESULT GetOptionRaw(const char*, const char**) override { return E_NOTIMPL; }
  HRESULT GetOptionExRaw(const void*, uint32_t, const char*, const char**) override { return E_NOTIMPL; }
  HRESULT SetOptionExRaw(void*, uint32_t, bool, const PRINT_FEATURE_OPTION*, uint32_t, uint32_t*, DWORD*) override {
    return E_NOTIMPL;
  }
  HRESULT SetOptionBinary(const NString&, const void*, uint32_t) override { return E_NOTIMPL; }
  HRESULT SetOptionW(const NString&, const WString&) override { return E_NOTIMPL; }
  HRESULT SetOptionInt(const NString&, int32_t) override { return E_NOTIMPL; }
  // The only setter that stores anything. The other forms of setting an option answer E_NOTIMPL
  // and leave no trace in `writes`.
  HRESULT SetOption(const NString& feature, const NString& option) override;
  HRESULT SetOptionPair(const PRINT_FEATURE_OPTION&, DWORD*) override { return E_NOTIMPL; }
  HRESULT SetOptionRaw(const char*, const char*, DWORD*) override { return E_NOTIMPL; }
  HRESULT SetOptionExSingle(void*, uint32_t, const char*, const char*) override { return E_NOTIMPL; }
  // Appends to the caller's container, as does the list form, so pass an empty one to get the
  // features alone.
  HRESULT GetFeatureList(std::vector<NString>* features) override;
  HRESULT GetFeatureList(std::list<NString>* features) override;
  HRESULT GetFeatureNamesRaw(const char* const**, uint32_t*) override { return E_NOTIMPL; }
  // Filter 12 lists the options whose "*UserSize:" is "True".
  HRESULT GetOptionList(const NString& feature, std::vector<NString>* options, int selector) override;
  HRESULT GetOptionList(const NString& feature, std::list<NString>* options, int selector) override;
  HRESULT GetOptionListRaw(const char*, const char* const**, uint32_t*, int) override { return E_NOTIMPL; }
  // The keyword may be given bare or complete with its leading '*' and colon; the first matching
  // statement supplies the value.
  HRESULT GetDeviceAttribute(const NString& keyword, NString* value) override;
  HRESULT GetDeviceAttributeRaw(const char*, uint32_t*, const void**, uint32_t*) override { return E_NOTIMPL; }
  HRESULT GetDeviceElement(const char*, Qzpf::CDDElement*) override { return E_NOTIMPL; }
  // The statement's text is split at blanks and commas, and the words replace what the caller's
  // vector held.
  HRESULT GetFeatureAttribute(const NString& feature, const NString& keyword, std::vector<NString>* values) override;
  HRESULT GetFeatureAttributeRaw(const char*, const char*, uint32_t*, const void**, uint32_t*) override {
    return E_NOTIMPL;
  }
  HRESULT GetOptionAttribute(const NString& feature, const NString& option, const NString& keyword,
                             std::vector<NString>* values) override;
  HRESULT GetOptionAttributeRaw(const char*, const char*, const char*, uint32_t*, const void**, uint32_t*) override {
    return E_NOTIMPL;
  }
  // The type queries answer 0 for every feature, so the tests cannot tell features apart by type.
  int GetFeatureType(const NString&) override { return 0; }
  int GetFeatureTypeRaw(const char*) override { return 0; }
  int GetInputType(const NString&) override { return 0; }
  int GetInputTypeRaw(const char*) override { return 0; }
  // Returns the option's position in the unfiltered list, or the list's length if it is not there,
  // so 0 stands for the first option and not for "no".
  uint32_t HasOption(const NString& feature, const NString& option) override;
  // The pointers become strings on the way to HasOption, so neither may be null.
  uint32_t HasOptionRaw(const char* feature, const char* option) override { return HasOption(feature, option); }
  // "*DisplayName:" of the feature or option, else the name itself.
  bool GetFeatureDisplayName(const NString& feature, WString* name) override;
  HRESULT GetFeatureDisplayNameRaw(const char*, const WCHAR**) override { return E_NOTIMPL; }
  // Returns true even for an unknown feature or option, because the option's own name then serves
  // as the text.
  bool GetOptionDisplayName(const NString& feature, const NString& option, WString* name) override;
  HRESULT GetOptionDisplayNameRaw(const char*, const char*, const WCHAR**) override { return E_NOTIMPL; }
  // Each call allocates a new map filled from `current`. The caller has to delete it, and changes
  // made to it do not reach the manager.
  Qzpf::SettingsMap* GetCurrentSettings() override { return new Qzpf::SettingsMap(current); }
  // Replaces the whole map: features absent from `settings` lose their value. Nothing is logged as
  // a write.
  void SetSettings(const Qzpf::SettingsMap& settings) override { current = settings; }
  HRESULT SaveSettings(HANDLE, uint32_t) override { return E_NOTIMPL; }
  // Notes the requested store type and then fails, so a test can check which stores were tried,
  // and in which order, while the current values stay as they were.
  HRESULT LoadSettings(HANDLE, uint32_t type, bool) override {
    loads.push_back(type);
    return E_NOTIMPL;
  }
  std::vector<uint32_t> loads;  // the store types asked to load
  // The owner is only kept and handed back; it is neither used nor freed here.
  void SetOwner(void* owner) override { owner_ = owner; }
  void* GetOwner() override { return owner_; }
  Qzpf::CDeviceDescription_PlugIn* GetDeviceDescription() override { return description_; }
  // Derived from the log of writes: one SetOption is enough, even with an unchanged value, and a
  // test that clears `writes` also resets this answer.
  bool IsModified() override { return !writes.empty(); }
  HRESULT ModelReservedA() override { return E_NOTIMPL; }
  HRESULT ModelReservedB() override { return E_NOTIMPL; }
  HRESULT ModelReservedC() override { return E_NOTIMPL; }
  HRESULT ModelReservedD() override { return E_NOTIMPL; }
  HRESULT ModelReservedE() override { return E_NOTIMPL; }
  HRESULT ModelReservedF() override { return E_NOTIMPL; }
  HRESULT ModelReservedG() override { return E_NOTIMPL; }

 private:
  // Finds the feature's element by name; `out` may be used only if the result is true. The lookups
  // of options and attributes start from this element.
  bool FeatureElement(const NString& feature, Qzpf::CDDElement* out);
  Qzpf::CDeviceDescription_PlugIn* description_;
  Qzpf::CPMLAccess access_;
  void* owner_ = nullptr;
};

}  // namespace csttest
