// The layout index of the description: every dialog, sheet, page, tab,
// menu, tree and control is a layout item named by its element's value.
// The handler collects the items once, builds the DOCPROP and DEVPROP
// hierarchies, and answers questions about an item through the interpreter
// of its kind. "*Switch:" branches are chosen by the current settings.
//
// Questions about a name that is no item raise std::invalid_argument
// whose message is the operation's name; missing description content is
// never an error.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "model/description.h"
#include "ticket/device_model_mgr.h"

namespace Qzpf {

using LayoutTypeID = uint32_t;
using NameList = std::vector<NString>;

struct LayoutKeywordRow {
  LayoutTypeID type;
  uint32_t group;
  const char* keyword;
};

// The 30 rows of layout keywords, in collection order.
const std::vector<LayoutKeywordRow>& LayoutKeywordTable();

class CLayoutInfo {
 public:
  CLayoutInfo(const CDDElement& element, const CLayoutInfo* parent, size_t row, const NString& name)
      : element(element), parent(parent), row(row), name(name) {}
  virtual ~CLayoutInfo() = default;
  virtual const LayoutKeywordRow& GetKind() const { return LayoutKeywordTable()[row]; }
  virtual const NString& GetName() const { return name; }

  CDDElement element;
  const CLayoutInfo* parent;
  size_t row;
  NString name;
};

class CPMLLayoutAccess : public CPMLAccess {
 public:
  using CPMLAccess::CPMLAccess;
  // Children of the rows of the group (or, deeper, of every later group),
  // grouped by row; the number appended.
  virtual uint32_t GetLayoutChildren(const CDDElement* element, uint32_t group, std::vector<CDDElement>* out,
                                     bool deeper);
  // Their names, grouped by row or in description order.
  virtual bool GetLayoutChildNames(const CDDElement* element, uint32_t group, NameList* out, bool deeper,
                                   bool descriptionOrder);
};

class CPMLInterpreter {
 public:
  CPMLInterpreter(CPMLLayoutAccess* access, IDeviceModelMgr* manager) : access_(access), manager_(manager) {}
  virtual ~CPMLInterpreter() = default;
  // Names of the item's direct children of groups 2 and 3; true.
  virtual bool EnumLayout(const CLayoutInfo& item, NameList* names, bool descriptionOrder);
  // The module and identifier of one of the five resource attributes.
  virtual bool GetResource(const CLayoutInfo& item, const NString& attribute, WString* module, uint32_t* id);
  // The item's feature, looking into the chosen switch branches.
  virtual bool GetFeature(const CLayoutInfo& item, NString* feature);
  // Every feature the item may be bound to, sorted and unique; true.
  virtual bool GetFeatures(const CLayoutInfo& item, NameList* features);
  virtual NString GetHelpID(const CLayoutInfo& item);
  virtual NString GetFavoriteID(const CLayoutInfo& item);
  virtual bool IsResponsibleFor(const CLayoutInfo&) { return false; }
  // 1 plus the number of the item's ancestors.
  virtual uint32_t GetLayoutLevel(const CLayoutInfo& item);
  // The branch of the switch chosen by its feature's current option.
  virtual bool SelectCase(const CDDElement& switchElement, CDDElement* branch);

 protected:
  CPMLLayoutAccess* access_;
  IDeviceModelMgr* manager_;

 private:
  bool FindFeature(const CDDElement& element, NString* feature, int depth);
  void CollectFeatures(const CDDElement& element, NameList* features, int depth);
};

class CRootInterpreter : public CPMLInterpreter {
 public:
  using CPMLInterpreter::CPMLInterpreter;
  bool IsResponsibleFor(const CLayoutInfo& item) override { return item.GetKind().type == 0; }
  // The file names of the "RESDLL" options, sorted and unique.
  virtual bool EnumResourceDllNames(NameList* names);
  // The file of the default "String" or "Layout" module.
  virtual bool GetResourceDllName(const NString& kind, WString* file);
  // Every group-1 item of the hierarchy, sorted and unique.
  virtual bool EnumTopLevels(const NString& hierarchy, NameList* names);
  // The hierarchy's tabs in description order.
  virtual bool EnumTabs(const NString& hierarchy, NameList* names);

 private:
  // The hierarchy's element and its start elements (chosen branches, or
  // the element itself); false without the hierarchy.
  bool StartElements(const NString& hierarchy, const char* operation, std::vector<CDDElement>* starts);
};

class CDlgInterpreter : public CPMLInterpreter {
 public:
  using CPMLInterpreter::CPMLInterpreter;
  bool IsResponsibleFor(const CLayoutInfo& item) override {
    const LayoutTypeID t = item.GetKind().type;
    return t >= 1 && t <= 4;
  }
};

class CCtrlInterpreter : public CPMLInterpreter {
 public:
  using CPMLInterpreter::CPMLInterpreter;
  bool IsResponsibleFor(const CLayoutInfo& item) override {
    const LayoutKeywordRow& k = item.GetKind();
    return k.type == 21 || k.type == 24 || k.group == 2 || k.group == 3;
  }
};

class ILayoutHandler {
 public:
  virtual ~ILayoutHandler() = default;
  virtual bool Initialize(CDeviceDescription_PlugIn* description, IDeviceModelMgr* manager) = 0;
  virtual bool EnumResourceDllNames(NameList* names) = 0;
  virtual bool GetResourceDllName(const NString& kind, WString* file) = 0;
  virtual bool EnumTopLevels(const NString& hierarchy, NameList* names) = 0;
  virtual bool EnumTabs(const NString& hierarchy, NameList* names) = 0;
  virtual bool EnumSubLevels(const NString& name, NameList* names, bool sortUnique) = 0;
  virtual bool EnumLayout(const NString& name, NameList* names, bool descriptionOrder) = 0;
  virtual bool GetResource(const NString& name, const NString& attribute, WString* module, uint32_t* id) = 0;
  virtual bool GetFeature(const NString& name, NString* feature) = 0;
  virtual bool GetFeatures(const NString& name, NameList* features) = 0;
  virtual LayoutTypeID GetLayoutTypeID(const NString& name) = 0;
  virtual NString GetHelpID(const NString& name) = 0;
  virtual NString GetFavoriteID(const NString& name) = 0;
  virtual uint32_t GetLayoutLevel(const NString& name) = 0;
};

class CLayoutHandler : public ILayoutHandler {
 public:
  CLayoutHandler() = default;
  CLayoutHandler(const CLayoutHandler&) = delete;
  CLayoutHandler& operator=(const CLayoutHandler&) = delete;

  bool Initialize(CDeviceDescription_PlugIn* description, IDeviceModelMgr* manager) override;
  bool EnumResourceDllNames(NameList* names) override { return root_->EnumResourceDllNames(names); }
  bool GetResourceDllName(const NString& kind, WString* file) override { return root_->GetResourceDllName(kind, file); }
  bool EnumTopLevels(const NString& hierarchy, NameList* names) override {
    return root_->EnumTopLevels(hierarchy, names);
  }
  bool EnumTabs(const NString& hierarchy, NameList* names) override { return root_->EnumTabs(hierarchy, names); }
  bool EnumSubLevels(const NString& name, NameList* names, bool sortUnique) override;
  bool EnumLayout(const NString& name, NameList* names, bool descriptionOrder) override;
  bool GetResource(const NString& name, const NString& attribute, WString* module, uint32_t* id) override;
  bool GetFeature(const NString& name, NString* feature) override;
  bool GetFeatures(const NString& name, NameList* features) override;
  LayoutTypeID GetLayoutTypeID(const NString& name) override;
  NString GetHelpID(const NString& name) override;
  NString GetFavoriteID(const NString& name) override;
  uint32_t GetLayoutLevel(const NString& name) override;
  // Every hierarchy entry below the name, depth first; true.
  virtual bool CollectSubLevels(const NString& name, NameList* names);

 private:
  CPMLInterpreter* GetInterpreter(const NString& name, const CLayoutInfo** item);
  void BuildLayoutTree();
  void BuildHierarchy();
  void AddHierarchyLevel(const CDDElement& element, const NString& parent);
  void AddHierarchy(const char* value, bool loadDeviceSettings);

  std::unique_ptr<CPMLLayoutAccess> access_;
  std::unique_ptr<CRootInterpreter> root_;
  std::unique_ptr<CDlgInterpreter> dialogs_;
  std::unique_ptr<CCtrlInterpreter> controls_;
  std::unique_ptr<CPMLInterpreter> plain_;
  IDeviceModelMgr* manager_ = nullptr;
  // Every collected item, also those discarded as repeated names, whose
  // children still count their level through them.
  std::vector<std::unique_ptr<CLayoutInfo>> items_;
  std::map<NString, const CLayoutInfo*> index_;
  std::vector<std::pair<NString, NString>> hierarchy_;  // name, parent name
};

}  // namespace Qzpf
