// Feature objects: one per feature of the device, answering its options and
// attributes by asking the device models of the manager's container. A
// plug-in feature may be tied to a feature of the core driver through the
// description's keyword maps; its options then travel under the core
// driver's keywords.
//
// A feature's option list is narrowed by the condition macro "@CM_" + its
// name, evaluated by the constraint engine. Until an engine is installed
// (SetConditionMacroEvaluator) no macro is known and nothing is narrowed.
#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <string>

#include "model/conversions.h"
#include "model/description.h"
#include "model/device_model.h"
#include "ticket/device_model_mgr.h"

namespace Qzpf {

// (description, manager, macro name, value, out texts) -> true when the
// macro is defined and evaluates for the value.
using ConditionMacroEvaluator = std::function<bool(CDeviceDescription_PlugIn*, IDeviceModelMgr*, const NString&,
                                                   const NString&, std::list<NString>*)>;
// Installs the constraint engine's evaluation (an empty one removes it).
void SetConditionMacroEvaluator(ConditionMacroEvaluator evaluator);
// Evaluates through the installed engine; false (texts empty) without one.
bool EvaluateConditionMacro(CDeviceDescription_PlugIn* description, IDeviceModelMgr* manager, const NString& macro,
                            const NString& value, std::list<NString>* texts);

using OptionNames = std::list<const char*>;

enum : int {
  kInputInteger = 2,
  kInputPickOne = 6,
  kInputText = 7,
  kInputAction = 8,
  kInputNone = 11,
};
enum : int { kFeatureTypeNone = 0, kFeatureTypeDocument = 1, kFeatureTypePrinter = 2 };

class CFeature {
 public:
  CFeature(IDeviceModelMgr* manager, CDeviceModelContainer* container, const char* name);
  virtual ~CFeature() = default;
  CFeature(const CFeature&) = delete;
  CFeature& operator=(const CFeature&) = delete;

  // The filtered options, loaded and filtered on first use and kept.
  virtual HRESULT GetOptionList(OptionNames* options, uint32_t* count, uint32_t flags);
  virtual HRESULT GetOptionBinary(uint8_t* data, uint32_t* size);
  virtual HRESULT GetCurrentOption(const char** option);
  virtual HRESULT GetOptionEx(const void* devmode, uint32_t size, const char** option);
  virtual HRESULT SetOptionEx(void* devmode, uint32_t size, bool resolve, const PRINT_FEATURE_OPTION* pairs,
                              uint32_t count, uint32_t* written, DWORD* result);
  virtual HRESULT SetOptionBinary(const uint8_t* data, uint32_t size);
  virtual HRESULT SetOption(const char* option, DWORD* result);
  virtual HRESULT GetFeatureAttribute(const char* attribute, uint32_t* type, const void** value, uint32_t* size);
  virtual HRESULT GetFeatureKeyword(const char* keyword, CDDAttribute* out);
  virtual HRESULT GetOptionAttribute(const char* option, const char* attribute, uint32_t* type, const void** value,
                                     uint32_t* size);
  virtual HRESULT GetOptionKeyword(const char* option, const char* keyword, CDDAttribute* out);
  virtual int GetFeatureType();
  virtual int GetInputType();
  // The attribute as narrow text (UTF-16 answers converted).
  virtual HRESULT GetFeatureAttributeText(const char* attribute, NString* value);
  virtual HRESULT LoadOptionList(OptionNames* options, uint32_t* count);
  // Keeps the entries the feature's "@CM_" macro lists, when it answers.
  virtual HRESULT FilterOptionsInPlace(OptionNames* options);
  virtual HRESULT FilterOptions(const OptionNames& options, uint32_t count, OptionNames* out);
  // Whether the public device mode's "DMFields" shares a bit with the mask.
  virtual bool HasDevmodeField(uint32_t mask);

  const NString& Name() const { return name_; }
  IDeviceModelMgr* Manager() const { return manager_; }

 protected:
  CDeviceModel* Model(int kind) const { return container_ ? container_->GetModel(kind) : nullptr; }

  CDeviceModelContainer* container_;
  NString name_;
  int kind_ = kModelPlugIn;
  IDeviceModelMgr* manager_;
  OptionNames options_;
};

class CFeature_PlugIn : public CFeature {
 public:
  // Ties the feature to its core-driver feature when the description maps
  // it ("*GPDKeywordMap:" or "*PPDKeywordMap:").
  CFeature_PlugIn(IDeviceModelMgr* manager, CDeviceModelContainer* container, const char* name);

  HRESULT GetOptionBinary(uint8_t* data, uint32_t* size) override;
  HRESULT GetCurrentOption(const char** option) override;
  HRESULT GetOptionEx(const void* devmode, uint32_t size, const char** option) override;
  HRESULT SetOptionEx(void* devmode, uint32_t size, bool resolve, const PRINT_FEATURE_OPTION* pairs, uint32_t count,
                      uint32_t* written, DWORD* result) override;
  HRESULT SetOptionBinary(const uint8_t* data, uint32_t size) override;
  HRESULT SetOption(const char* option, DWORD* result) override;
  HRESULT GetFeatureAttribute(const char* attribute, uint32_t* type, const void** value, uint32_t* size) override;
  HRESULT GetFeatureKeyword(const char* keyword, CDDAttribute* out) override;
  HRESULT GetOptionAttribute(const char* option, const char* attribute, uint32_t* type, const void** value,
                             uint32_t* size) override;
  HRESULT GetOptionKeyword(const char* option, const char* keyword, CDDAttribute* out) override;
  int GetFeatureType() override;
  int GetInputType() override;
  HRESULT LoadOptionList(OptionNames* options, uint32_t* count) override;

  // The option's core option; false (option written unchanged) without one.
  virtual bool MapOptionToCore(const NString& option, NString* core);
  virtual const NString& GetCoreKeyword() const { return coreKeyword_; }
  virtual void LoadKeywordMap(CDeviceModelContainer* container);
  virtual HRESULT LoadOptionListTied(OptionNames* options, uint32_t* count);
  virtual HRESULT LoadOptionListPlain(OptionNames* options, uint32_t* count);

  bool IsTied() const { return !coreKeyword_.empty(); }

 private:
  const char* MapAttribute() const;
  // The plug-in option of a core option (the first in key order).
  const char* FromCore(const char* core) const;

  std::map<NString, NString> optionMap_;
  NString coreKeyword_;
  OptionNames loaded_;
};

}  // namespace Qzpf
