// What the data-manager facade needs of its neighbours: the constraint
// handler with its answers (the constraint engine implements it), the
// layout handler of the description's dialogs (the dialog framework
// implements it), the messages of a constraint change, and the print
// core's user-interface services. Declared here so that the facade and
// its tests can be built before their implementations.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "model/conversions.h"
#include "model/resource_handler.h"
#include "win/types.h"

namespace Qzpf {

// The facade's own view of its neighbours. The constraint engine and the
// dialog framework declare interfaces of the same names in Qzpf with their
// own records; these live apart so that the code joining the two can see
// both.
namespace dmgr {

// Answers of a constraint check.
enum : uint32_t {
  kCstNormal = 0,
  kCstSilentChange = 1,
  kCstChange = 2,
  kCstSelection = 3,
  kCstNotAllow = 4,
  kCstShow = 5,
  kCstChecked = 6,
  kCstDimOut = 7,
  kCstHide = 8,
};

struct CWhyCstInfo {
  uint32_t action = kCstNormal;
  NString explanation;
  std::list<NString> items;  // the constraining items
};

struct CFinalSolutionsInfo {
  std::list<std::pair<NString, NString>> solutions;  // (feature, option) in order
};

class ICstHandler {
 public:
  virtual ~ICstHandler() = default;
  virtual bool GetConstrainedFeatures(const void* devmode, uint32_t size, std::set<NString>* features) = 0;
  virtual bool GetConstrainedOptions(const void* devmode, uint32_t size, const NString& feature,
                                     std::set<NString>* options) = 0;
  virtual bool CheckOptionChange(const void* devmode, uint32_t size, const NString& feature, const NString& option,
                                 CWhyCstInfo* info) = 0;
  virtual bool FindFinalSolutions(const void* devmode, uint32_t size, const NString& feature, const NString& option,
                                  CFinalSolutionsInfo* info) = 0;
  virtual void UpdateConstrainedFeatures() = 0;
  virtual uint32_t GetFeatureAction(const NString& feature) = 0;
  virtual bool EvaluateMacro(const NString& macro, const NString& argument, std::vector<NString>* texts) = 0;
  // The options of a feature that carry a marking, each with its action
  // code, in the handler's order. A handler that keeps no actions answers
  // false.
  virtual bool GetOptionActions(const NString& feature, std::list<std::pair<NString, uint32_t>>* entries) {
    (void)feature;
    (void)entries;
    return false;
  }
};

class ILayoutHandler {
 public:
  virtual ~ILayoutHandler() = default;
  virtual bool GetResourceDllList(std::list<NString>* names) = 0;
  virtual bool GetResourceDllName(const NString& kind, WString* name) = 0;
  virtual bool EnumTopLevels(const NString& hierarchy, std::list<NString>* items) = 0;
  virtual bool EnumTabs(const NString& topLevel, std::list<NString>* tabs) = 0;
  virtual bool EnumLayoutTree(const NString& item, std::list<NString>* items, bool unique) = 0;
  virtual bool EnumLayout(const NString& item, std::list<NString>* items, bool flag) = 0;
  virtual HRESULT GetResource(const NString& item, const NString& keyword, WString* text, uint32_t* id) = 0;
  virtual HRESULT GetFeature(const NString& item, NString* feature) = 0;
  virtual bool GetItemFeatureByName(const NString& name, NString* feature) = 0;
  virtual uint32_t GetLayoutTypeID(const NString& item) = 0;
  virtual uint32_t GetHelpID(const NString& item) = 0;
  virtual uint32_t GetFavoriteID(const NString& item) = 0;
  virtual uint32_t GetLayoutLevel(const NString& item) = 0;
};

// A message of a constraint change; Confirm shows it and answers whether
// the user agreed.
class ICstMessage {
 public:
  virtual ~ICstMessage() = default;
  virtual bool Confirm(const NString& feature, const NString& option, const std::list<NString>& information) = 0;
};

class ICstMessageCreator {
 public:
  virtual ~ICstMessageCreator() = default;
  // A new message for the action code (the caller owns it), or null.
  virtual std::unique_ptr<ICstMessage> Create(uint32_t action, const NString& explanation) = 0;
};

}  // namespace dmgr

class IDataMgr;
// Makes the standard message creator of the constraint engine (facade,
// string module name, owner window). Until the engine installs one,
// changes "with messages" show nothing and every message agrees.
using CstMessageCreatorFactory =
    std::unique_ptr<dmgr::ICstMessageCreator> (*)(IDataMgr* facade, const WString& stringModule, HWND owner);
void SetCstMessageCreatorFactory(CstMessageCreatorFactory factory);
std::unique_ptr<dmgr::ICstMessageCreator> MakeCstMessageCreator(IDataMgr* facade, const WString& stringModule,
                                                                HWND owner);

// The print core's user-interface services: its option-setting operation
// takes a double-zero-ended list of "feature\0option\0" pairs.
class IPrintCoreUI {
 public:
  virtual ~IPrintCoreUI() = default;
  virtual HRESULT SetOptions(void* object, DWORD flags, const char* pairs, DWORD bytes, DWORD* result) = 0;
};

}  // namespace Qzpf
