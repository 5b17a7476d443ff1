// The device-model manager interface: features and options by name for the
// data-manager facade, the feature objects, the constraint engine and the
// job-ticket writer. Statuses are 0 for success and negative codes for
// failures; texts are narrow UTF-8 and compared exactly. The Raw forms take
// and give zero-ended names, and the lists and values they hand out stay
// owned by the implementation.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "model/conversions.h"
#include "model/description.h"
#include "model/print_core_helper.h"
#include "win/types.h"

namespace Qzpf {

using SettingsMap = std::map<NString, NString>;

class IDeviceModelMgr {
 public:
  virtual ~IDeviceModelMgr() = default;
  // Kept in their places for the implementation's own use; no effect here.
  virtual void ReservedSetterA(void* pointer) = 0;
  virtual void ReservedSetterB(void* pointer) = 0;
  // The description the manager reads (borrowed).
  virtual void SetDeviceDescription(CDeviceDescription_PlugIn* description) = 0;
  virtual void ReservedSetterC(void* pointer) = 0;
  virtual void ReservedSetterD(void* pointer) = 0;
  // Builds the models and features.
  virtual HRESULT Initialize() = 0;

  // The feature's current value: as bytes (size in: the buffer, out: the
  // value's), as UTF-16, as a number or as the option text. The selector
  // chooses which value is asked (the implementation says which).
  virtual HRESULT GetOptionBinary(const NString& feature, void* buffer, uint32_t* size) = 0;
  virtual HRESULT GetOptionW(const NString& feature, WString* option, int selector) = 0;
  virtual HRESULT GetOptionInt(const NString& feature, int32_t* value, int selector) = 0;
  virtual HRESULT GetOption(const NString& feature, NString* option, int selector) = 0;
  virtual HRESULT GetOptionRaw(const char* feature, const char** option) = 0;
  virtual HRESULT GetOptionExRaw(const void* devmode, uint32_t size, const char* feature, const char** option) = 0;
  virtual HRESULT SetOptionExRaw(void* devmode, uint32_t size, bool resolve, const PRINT_FEATURE_OPTION* pairs,
                                 uint32_t count, uint32_t* written, DWORD* result) = 0;
  virtual HRESULT SetOptionBinary(const NString& feature, const void* bytes, uint32_t length) = 0;
  virtual HRESULT SetOptionW(const NString& feature, const WString& option) = 0;
  virtual HRESULT SetOptionInt(const NString& feature, int32_t value) = 0;
  virtual HRESULT SetOption(const NString& feature, const NString& option) = 0;
  virtual HRESULT SetOptionPair(const PRINT_FEATURE_OPTION& pair, DWORD* result) = 0;
  virtual HRESULT SetOptionRaw(const char* feature, const char* option, DWORD* result) = 0;
  virtual HRESULT SetOptionExSingle(void* devmode, uint32_t size, const char* feature, const char* option) = 0;

  // Feature keywords of the description.
  virtual HRESULT GetFeatureList(std::vector<NString>* features) = 0;
  virtual HRESULT GetFeatureList(std::list<NString>* features) = 0;
  virtual HRESULT GetFeatureNamesRaw(const char* const** names, uint32_t* count) = 0;
  // Option keywords of a feature.
  virtual HRESULT GetOptionList(const NString& feature, std::vector<NString>* options, int selector) = 0;
  virtual HRESULT GetOptionList(const NString& feature, std::list<NString>* options, int selector) = 0;
  virtual HRESULT GetOptionListRaw(const char* feature, const char* const** options, uint32_t* count,
                                   int selector) = 0;

  // Attributes: texts, or a type code with a value and its size (the
  // device models' type codes).
  virtual HRESULT GetDeviceAttribute(const NString& keyword, NString* value) = 0;
  virtual HRESULT GetDeviceAttributeRaw(const char* keyword, uint32_t* type, const void** value,
                                        uint32_t* size) = 0;
  virtual HRESULT GetDeviceElement(const char* keyword, CDDElement* element) = 0;
  virtual HRESULT GetFeatureAttribute(const NString& feature, const NString& keyword,
                                      std::vector<NString>* values) = 0;
  virtual HRESULT GetFeatureAttributeRaw(const char* feature, const char* keyword, uint32_t* type,
                                         const void** value, uint32_t* size) = 0;
  virtual HRESULT GetOptionAttribute(const NString& feature, const NString& option, const NString& keyword,
                                     std::vector<NString>* values) = 0;
  virtual HRESULT GetOptionAttributeRaw(const char* feature, const char* option, const char* keyword,
                                        uint32_t* type, const void** value, uint32_t* size) = 0;
  virtual int GetFeatureType(const NString& feature) = 0;
  virtual int GetFeatureTypeRaw(const char* feature) = 0;
  virtual int GetInputType(const NString& feature) = 0;
  virtual int GetInputTypeRaw(const char* feature) = 0;
  // The option's 0-based position in the feature's list; the list's length
  // when the option is not in it.
  virtual uint32_t HasOption(const NString& feature, const NString& option) = 0;
  virtual uint32_t HasOptionRaw(const char* feature, const char* option) = 0;
  virtual bool GetFeatureDisplayName(const NString& feature, WString* name) = 0;
  virtual HRESULT GetFeatureDisplayNameRaw(const char* feature, const WCHAR** name) = 0;
  virtual bool GetOptionDisplayName(const NString& feature, const NString& option, WString* name) = 0;
  virtual HRESULT GetOptionDisplayNameRaw(const char* feature, const char* option, const WCHAR** name) = 0;

  // Current settings: a new map the caller owns; a map to take over.
  virtual SettingsMap* GetCurrentSettings() = 0;
  virtual void SetSettings(const SettingsMap& settings) = 0;
  // Save and load passes of the settings stores (types 0 to 5).
  virtual HRESULT SaveSettings(HANDLE printer, uint32_t type) = 0;
  virtual HRESULT LoadSettings(HANDLE printer, uint32_t type, bool markModified) = 0;

  virtual void SetOwner(void* owner) = 0;
  virtual void* GetOwner() = 0;
  virtual CDeviceDescription_PlugIn* GetDeviceDescription() = 0;
  virtual bool IsModified() = 0;

  virtual HRESULT ModelReservedA() = 0;
  virtual HRESULT ModelReservedB() = 0;
  virtual HRESULT ModelReservedC() = 0;
  virtual HRESULT ModelReservedD() = 0;
  virtual HRESULT ModelReservedE() = 0;
  virtual HRESULT ModelReservedF() = 0;
  virtual HRESULT ModelReservedG() = 0;
};

}  // namespace Qzpf
