// The data-manager facade joined to the constraint engine and the layout
// index of the loaded description. The facade speaks its own handler
// interfaces (model/data_mgr_handlers.h); the adapters here answer them
// through the engine's handler, messages and the layout handler, and the
// hooks of the model (condition macros, message creator) are pointed at
// the engine.
#pragma once

#include <memory>

#include "constraints/cst_handler.h"
#include "constraints/cst_message.h"
#include "framework/layout_handler.h"
#include "model/data_mgr.h"

namespace Qzpf {

// Installs the engine's condition-macro evaluation for the features and
// its message creator for changes "with messages". Repeated calls are
// harmless.
void InstallConstraintEngine();

// A facade handler over another one (not owned) that forwards every
// question; dialogs and controls derive from it to answer some
// themselves. Without a handler below, every question fails.
class CForwardingCstHandler : public dmgr::ICstHandler {
 public:
  explicit CForwardingCstHandler(dmgr::ICstHandler* base) : base_(base) {}
  bool GetConstrainedFeatures(const void* devmode, uint32_t size, std::set<NString>* features) override;
  bool GetConstrainedOptions(const void* devmode, uint32_t size, const NString& feature,
                             std::set<NString>* options) override;
  bool CheckOptionChange(const void* devmode, uint32_t size, const NString& feature, const NString& option,
                         dmgr::CWhyCstInfo* info) override;
  bool FindFinalSolutions(const void* devmode, uint32_t size, const NString& feature, const NString& option,
                          dmgr::CFinalSolutionsInfo* info) override;
  void UpdateConstrainedFeatures() override;
  uint32_t GetFeatureAction(const NString& feature) override;
  bool EvaluateMacro(const NString& macro, const NString& argument, std::vector<NString>* texts) override;
  bool GetOptionActions(const NString& feature, std::list<std::pair<NString, uint32_t>>* entries) override;

 protected:
  dmgr::ICstHandler* base_;
};

// The facade's constraint handler over the engine's (not owned). The
// constraining items and the solutions travel as "feature=option".
class CFacadeCstHandler : public dmgr::ICstHandler {
 public:
  explicit CFacadeCstHandler(Qzpf::ICstHandler* engine) : engine_(engine) {}
  bool GetConstrainedFeatures(const void* devmode, uint32_t size, std::set<NString>* features) override;
  bool GetConstrainedOptions(const void* devmode, uint32_t size, const NString& feature,
                             std::set<NString>* options) override;
  bool CheckOptionChange(const void* devmode, uint32_t size, const NString& feature, const NString& option,
                         dmgr::CWhyCstInfo* info) override;
  bool FindFinalSolutions(const void* devmode, uint32_t size, const NString& feature, const NString& option,
                          dmgr::CFinalSolutionsInfo* info) override;
  void UpdateConstrainedFeatures() override;
  uint32_t GetFeatureAction(const NString& feature) override;
  bool EvaluateMacro(const NString& macro, const NString& argument, std::vector<NString>* texts) override;
  bool GetOptionActions(const NString& feature, std::list<std::pair<NString, uint32_t>>* entries) override;

 private:
  Qzpf::ICstHandler* engine_;
};

// The facade's layout handler over the layout index (not owned). A name
// that is no layout item fails the question instead of throwing.
class CFacadeLayoutHandler : public dmgr::ILayoutHandler {
 public:
  explicit CFacadeLayoutHandler(Qzpf::ILayoutHandler* layout) : layout_(layout) {}
  bool GetResourceDllList(std::list<NString>* names) override;
  bool GetResourceDllName(const NString& kind, WString* name) override;
  bool EnumTopLevels(const NString& hierarchy, std::list<NString>* items) override;
  bool EnumTabs(const NString& topLevel, std::list<NString>* tabs) override;
  bool EnumLayoutTree(const NString& item, std::list<NString>* items, bool unique) override;
  bool EnumLayout(const NString& item, std::list<NString>* items, bool flag) override;
  HRESULT GetResource(const NString& item, const NString& keyword, WString* text, uint32_t* id) override;
  HRESULT GetFeature(const NString& item, NString* feature) override;
  bool GetItemFeatureByName(const NString& name, NString* feature) override;
  uint32_t GetLayoutTypeID(const NString& item) override;
  uint32_t GetHelpID(const NString& item) override;
  uint32_t GetFavoriteID(const NString& item) override;
  uint32_t GetLayoutLevel(const NString& item) override;

 private:
  Qzpf::ILayoutHandler* layout_;
};

// What the engine's messages read, answered by the facade (not owned).
class CFacadeMessageHost : public ICstMessageHost {
 public:
  explicit CFacadeMessageHost(IDataMgr* facade) : facade_(facade) {}
  bool LoadString(const WString& modules, UINT id, WString* text) override;
  bool GetFeatureDisplayName(const NString& feature, WString* name) override;
  bool GetOptionDisplayName(const NString& feature, const NString& option, WString* name) override;
  HRESULT GetFeatureAttribute(const NString& feature, const NString& attribute, std::vector<NString>* values) override;
  HRESULT GetOption(const NString& feature, NString* option) override;
  HRESULT GetDeviceAttribute(const NString& name, NString* value) override;

 private:
  IDataMgr* facade_;
};

// An engine message as the facade's: the pairs travel as "feature=option".
class CEngineMessageAdapter : public dmgr::ICstMessage {
 public:
  explicit CEngineMessageAdapter(std::unique_ptr<CCstMessage> message) : message_(std::move(message)) {}
  bool Confirm(const NString& feature, const NString& option, const std::list<NString>& information) override;

 private:
  std::unique_ptr<CCstMessage> message_;
};

// The engine's message creator as the facade's: its messages compose
// their boxes from the string module through the facade.
std::unique_ptr<dmgr::ICstMessageCreator> MakeEngineMessageCreator(IDataMgr* facade, const WString& stringModule,
                                                                   HWND owner);

// The facade of a loaded description: it makes the engine's constraint
// handler and the layout index over the description and the manager, and
// owns them with their adapters. The description, the manager and the
// resource handler are not owned and must outlive it.
class CDescriptionDataMgr : public CDataMgr {
 public:
  CDescriptionDataMgr(CDeviceDescription_PlugIn* description, IDeviceModelMgr* manager, IResourceHandler* resources);
  ~CDescriptionDataMgr() override;
  // The engine's handler behind the facade's.
  CCstHandler* GetEngineHandler() { return engine_.get(); }
  // The layout index behind the facade's layout questions, or null.
  CLayoutHandler* GetLayoutIndex() { return layout_.get(); }

 private:
  std::unique_ptr<CCstHandler> engine_;
  std::unique_ptr<CLayoutHandler> layout_;
  std::unique_ptr<CFacadeCstHandler> facadeConstraints_;
  std::unique_ptr<CFacadeLayoutHandler> facadeLayout_;
};

}  // namespace Qzpf
