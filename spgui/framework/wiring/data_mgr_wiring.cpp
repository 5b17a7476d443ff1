// The facade's handler interfaces answered by the constraint engine and
// the layout index, and the model's hooks pointed at the engine.
#include "framework/data_mgr_wiring.h"

#include <cstdlib>
#include <stdexcept>

#include "constraints/target.h"
#include "model/feature.h"

namespace Qzpf {

// Connects the settings facade to the constraint engine and the layout index by translating calls,
// containers and result types between them. CDescriptionDataMgr builds the engine and the layout
// from a device description, wraps each in a facade handler and registers those handlers with its
// base. Questions then run from the facade through a handler to the engine or layout, and answers
// are copied back into the facade's own types. Messages go the other way: the engine's message
// code asks the facade for texts and names through CFacadeMessageHost. CForwardingCstHandler
// passes each call to another handler and answers false, 0 or nothing without one.
bool CForwardingCstHandler::GetConstrainedFeatures(const void* d, uint32_t s, std::set<NString>* f) {
  return base_ && base_->GetConstrainedFeatures(d, s, f);
}
bool CForwardingCstHandler::GetConstrainedOptions(const void* d, uint32_t s, const NString& f, std::set<NString>* o) {
  return base_ && base_->GetConstrainedOptions(d, s, f, o);
}
bool CForwardingCstHandler::CheckOptionChange(const void* d, uint32_t s, const NString& f, const NString& o,
                                        dmgr::CWhyCstInfo* i) {
  return base_ && base_->CheckOptionChange(d, s, f, o, i);
}
bool CForwardingCstHandler::FindFinalSolutions(const void* d, uint32_t s, const NString& f, const NString& o,
                                         dmgr::CFinalSolutionsInfo* i) {
  return base_ && base_->FindFinalSolutions(d, s, f, o, i);
}
void CForwardingCstHandler::UpdateConstrainedFeatures() {
  if (base_) base_->UpdateConstrainedFeatures();
}
uint32_t CForwardingCstHandler::GetFeatureAction(const NString& f) { return base_ ? base_->GetFeatureAction(f) : 0; }
bool CForwardingCstHandler::EvaluateMacro(const NString& m, const NString& a, std::vector<NString>* t) {
  return base_ && base_->EvaluateMacro(m, a, t);
}
bool CForwardingCstHandler::GetOptionActions(const NString& f, std::list<std::pair<NString, uint32_t>>* e) {
  return base_ && base_->GetOptionActions(f, e);
}

namespace {

// PairsOf undoes this join, provided the feature name itself holds no equals sign.
NString PairText(const CstSettingEntry& entry) { return entry.feature + "=" + entry.option; }

// The facade hands constraining items and solutions to its messages as
// "feature=option"; the engine's messages want the pairs back.
PairList PairsOf(const std::list<NString>& lines) {
  PairList pairs;
  for (const NString& line : lines) {
    // Splits at the first equals sign, so "A=B=C" gives feature "A" and option "B=C". A line
    // without one becomes a feature with an empty option.
    const size_t equals = line.find('=');
    CstSettingEntry entry;
    entry.feature = equals == NString::npos ? line : line.substr(0, equals);
    entry.option = equals == NString::npos ? NString() : line.substr(equals + 1);
    pairs.push_back(entry);
  }
  return pairs;
}

class CEngineMessageCreator : public dmgr::ICstMessageCreator {
 public:
  CEngineMessageCreator(IDataMgr* facade, const WString& modules, HWND owner)
      : host_(facade), creator_(&host_, modules, owner) {}
  std::unique_ptr<dmgr::ICstMessage> Create(uint32_t action, const NString& explanation) override {
    std::unique_ptr<CCstMessage> message = creator_.Create(action, explanation);
    // A null result is passed on as null, because the adapter calls through its message without
    // checking it.
    if (!message) return nullptr;
    return std::make_unique<CEngineMessageAdapter>(std::move(message));
  }

 private:
  // Declared before creator_, which is given its address: members are built in this order and
  // destroyed in reverse, so the host outlives its user. The host calls through the facade pointer
  // unchecked, so the facade must be valid for as long as messages are made.
  CFacadeMessageHost host_;
  CCstMessageCreator creator_;
};

// A layout question about a name that is no item answers as a failure.
template <typename Result, typename Call>
Result AskLayout(Qzpf::ILayoutHandler* layout, Result failure, Call call) {
  // Having no layout gives the same answer as an unknown item, so callers need no check of their
  // own.
  if (!layout) return failure;
  try {
    return call(layout);
  } catch (const std::invalid_argument&) {
    return failure;
  }
}

// Reads leading decimal digits: "12" gives 12, while empty or non-numeric text gives 0, the value
// the callers also use for failure.
uint32_t NumberOf(const NString& text) { return static_cast<uint32_t>(std::strtoul(text.c_str(), nullptr, 10)); }

// A layout question answering names, handed on as the facade's list.
template <typename Call>
bool AskNames(Qzpf::ILayoutHandler* layout, std::list<NString>* out, Call call) {
  return AskLayout(layout, false, [&](Qzpf::ILayoutHandler* handler) {
    // Names are collected locally first, so the caller's list stays as it was if the question
    // fails or throws.
    NameList list;
    if (!call(handler, &list)) return false;
    // Replaces the caller's list rather than adding to it. A null list is allowed and still learns
    // whether the question succeeded.
    if (out) out->assign(list.begin(), list.end());
    return true;
  });
}

}  // namespace

// The message works on feature and option pairs, so the facade's joined lines are split again
// before it is asked.
bool CEngineMessageAdapter::Confirm(const NString& feature, const NString& option,
                                    const std::list<NString>& information) {
  return message_->Confirm(feature, option, PairsOf(information));
}

// Each CDescriptionDataMgr constructor calls this. Repeating it is harmless to the wiring, as the
// same two functions are handed over each time and neither holds state of a particular object.
void InstallConstraintEngine() {
  SetConditionMacroEvaluator([](CDeviceDescription_PlugIn* description, IDeviceModelMgr* manager, const NString& macro,
                                const NString& value, std::list<NString>* texts) {
    if (!description || !manager || !texts) return false;
    // A feature's own "@CM_" + name macro comes without a value: the
    // feature is then the one the macro is named after.
    NString feature = value;
    // With no value, "@CM_Duplex" asks about "Duplex"; a value that is given takes precedence over
    // the name.
    if (feature.empty() && macro.compare(0, 4, "@CM_") == 0) feature = macro.substr(4);
    OptionList list;
    if (!EvaluateConditionMacro(description, manager, macro, feature, &list)) return false;
    // The texts are replaced only after a successful evaluation, unlike
    // CFacadeCstHandler::EvaluateMacro, which appends to them.
    texts->assign(list.begin(), list.end());
    return true;
  });
  SetCstMessageCreatorFactory(&MakeEngineMessageCreator);
}

// The caller owns the creator, but the creator only borrows the facade.
std::unique_ptr<dmgr::ICstMessageCreator> MakeEngineMessageCreator(IDataMgr* facade, const WString& stringModule,
                                                                   HWND owner) {
  return std::make_unique<CEngineMessageCreator>(facade, stringModule, owner);
}

// ---- CFacadeCstHandler ----

bool CFacadeCstHandler::GetConstrainedFeatures(const void* devmode, uint32_t size, std::set<NString>* features) {
  if (!engine_ || !features) return false;
  CCstFeaturesInfo info;
  // The facade passes its devmode as const while the engine takes a plain pointer, hence the cast
  // here and in the calls below.
  if (!engine_->GetConstrainedFeatures(const_cast<void*>(devmode), size, &info)) return false;
  // Only entries with an action other than kCstNormal are reported. They are added to the set
  // without clearing it, so names from an earlier call remain.
  for (const auto& entry : info.GetEntries())
    if (entry.action != kCstNormal) features->insert(entry.feature);
  return true;
}

bool CFacadeCstHandler::GetConstrainedOptions(const void* devmode, uint32_t size, const NString& feature,
                                              std::set<NString>* options) {
  if (!engine_ || !options) return false;
  CCstOptionsInfo info;
  if (!engine_->GetConstrainedOptions(const_cast<void*>(devmode), size, feature, &info)) return false;
  // As with features, unconstrained options are left out and the caller's set is added to, not
  // replaced.
  for (const auto& entry : info.GetEntries())
    if (entry.action != kCstNormal) options->insert(entry.option);
  return true;
}

bool CFacadeCstHandler::GetOptionActions(const NString& feature, std::list<std::pair<NString, uint32_t>>* entries) {
  if (!engine_ || !entries) return false;
  CCstOptionsInfo info;
  // No devmode is passed here, unlike in GetConstrainedOptions.
  if (!engine_->GetConstrainedOptions(nullptr, 0, feature, &info)) return false;
  // Keeps the normal options too, each with its action, so the caller can tell the kinds of
  // constraint apart. Entries are appended in the engine's order.
  for (const auto& entry : info.GetEntries()) entries->emplace_back(entry.option, entry.action);
  return true;
}

bool CFacadeCstHandler::CheckOptionChange(const void* devmode, uint32_t size, const NString& feature,
                                          const NString& option, dmgr::CWhyCstInfo* info) {
  if (!engine_ || !info) return false;
  // Two types share this name: the engine fills the Qzpf one, and its contents are then copied
  // into the dmgr one.
  Qzpf::CWhyCstInfo why;
  // The result is held back instead of returned at once, because the action, text and causes are
  // copied out whether it is true or false.
  const bool result = engine_->CheckOptionChange(const_cast<void*>(devmode), size, feature, option, &why);
  info->action = why.GetKind();
  info->explanation = why.GetText();
  info->items.clear();
  // Each cause is flattened to "feature=option", the form PairsOf takes apart again when a message
  // is shown.
  for (const auto& cause : why.GetCauses()) info->items.push_back(PairText(cause));
  return result;
}

bool CFacadeCstHandler::FindFinalSolutions(const void* devmode, uint32_t size, const NString& feature,
                                           const NString& option, dmgr::CFinalSolutionsInfo* info) {
  if (!engine_ || !info) return false;
  Qzpf::CFinalSolutionsInfo solutions;
  // On failure the function leaves before the clear below, so the caller's earlier solutions are
  // kept.
  if (!engine_->FindFinalSolutions(const_cast<void*>(devmode), size, feature, option, &solutions)) return false;
  info->solutions.clear();
  for (const auto& entry : solutions.GetEntries()) info->solutions.emplace_back(entry.feature, entry.option);
  return true;
}

void CFacadeCstHandler::UpdateConstrainedFeatures() {
  if (engine_) engine_->RefreshConstrainedFeatures();
}

uint32_t CFacadeCstHandler::GetFeatureAction(const NString& feature) {
  // Without an engine a feature counts as unconstrained.
  return engine_ ? engine_->GetFeatureAction(feature) : static_cast<uint32_t>(kCstNormal);
}

bool CFacadeCstHandler::EvaluateMacro(const NString& macro, const NString& argument, std::vector<NString>* texts) {
  if (!engine_ || !texts) return false;
  OptionList list;
  if (!engine_->EvaluateMacro(macro, argument, &list)) return false;
  // Appends after whatever the caller's vector already holds; a failed evaluation adds nothing.
  texts->insert(texts->end(), list.begin(), list.end());
  return true;
}

// ---- CFacadeLayoutHandler ----

bool CFacadeLayoutHandler::GetResourceDllList(std::list<NString>* names) {
  return AskNames(layout_, names,
                  [&](Qzpf::ILayoutHandler* layout, NameList* list) { return layout->EnumResourceDllNames(list); });
}
bool CFacadeLayoutHandler::GetResourceDllName(const NString& kind, WString* name) {
  // A single name needs no list conversion, so this goes straight to AskLayout.
  return AskLayout(layout_, false,
                   [&](Qzpf::ILayoutHandler* layout) { return layout->GetResourceDllName(kind, name); });
}
bool CFacadeLayoutHandler::EnumTopLevels(const NString& hierarchy, std::list<NString>* items) {
  return AskNames(layout_, items,
                  [&](Qzpf::ILayoutHandler* layout, NameList* list) { return layout->EnumTopLevels(hierarchy, list); });
}
bool CFacadeLayoutHandler::EnumTabs(const NString& topLevel, std::list<NString>* tabs) {
  return AskNames(layout_, tabs,
                  [&](Qzpf::ILayoutHandler* layout, NameList* list) { return layout->EnumTabs(topLevel, list); });
}
bool CFacadeLayoutHandler::EnumLayoutTree(const NString& item, std::list<NString>* items, bool unique) {
  // AskNames supplies the null check, the exception handling and the copy, so each enumeration
  // here only picks the layout call and its arguments.
  return AskNames(layout_, items, [&](Qzpf::ILayoutHandler* layout, NameList* list) {
    return layout->EnumSubLevels(item, list, unique);
  });
}
bool CFacadeLayoutHandler::EnumLayout(const NString& item, std::list<NString>* items, bool flag) {
  return AskNames(layout_, items,
                  [&](Qzpf::ILayoutHandler* layout, NameList* list) { return layout->EnumLayout(item, list, flag); });
}
HRESULT CFacadeLayoutHandler::GetResource(const NString& item, const NString& keyword, WString* text, uint32_t* id) {
  return AskLayout(layout_, E_FAIL, [&](Qzpf::ILayoutHandler* layout) {
    // The layout answers with a bool, so a plain "not found" and an unknown item both come out as
    // E_FAIL.
    return layout->GetResource(item, keyword, text, id) ? S_OK : E_FAIL;
  });
}
HRESULT CFacadeLayoutHandler::GetFeature(const NString& item, NString* feature) {
  return AskLayout(layout_, E_FAIL,
                   [&](Qzpf::ILayoutHandler* layout) { return layout->GetFeature(item, feature) ? S_OK : E_FAIL; });
}
// Asks the same layout question as GetFeature above; only the way success is reported differs, a
// bool here and an HRESULT there.
bool CFacadeLayoutHandler::GetItemFeatureByName(const NString& name, NString* feature) {
  return AskLayout(layout_, false, [&](Qzpf::ILayoutHandler* layout) { return layout->GetFeature(name, feature); });
}
// A 0 may be the layout's own answer or stand for a failure; the caller cannot tell which. The
// three functions below share this.
uint32_t CFacadeLayoutHandler::GetLayoutTypeID(const NString& item) {
  return AskLayout(layout_, 0u, [&](Qzpf::ILayoutHandler* layout) { return layout->GetLayoutTypeID(item); });
}
uint32_t CFacadeLayoutHandler::GetHelpID(const NString& item) {
  // The layout keeps this ID as text, so it is converted here, and text that does not start with a
  // number also yields 0.
  return AskLayout(layout_, 0u, [&](Qzpf::ILayoutHandler* layout) { return NumberOf(layout->GetHelpID(item)); });
}
uint32_t CFacadeLayoutHandler::GetFavoriteID(const NString& item) {
  return AskLayout(layout_, 0u, [&](Qzpf::ILayoutHandler* layout) { return NumberOf(layout->GetFavoriteID(item)); });
}
uint32_t CFacadeLayoutHandler::GetLayoutLevel(const NString& item) {
  return AskLayout(layout_, 0u, [&](Qzpf::ILayoutHandler* layout) { return layout->GetLayoutLevel(item); });
}

// ---- CFacadeMessageHost ----

bool CFacadeMessageHost::LoadString(const WString& modules, UINT id, WString* text) {
  // Like the other host methods, a direct pass to the facade, whose result is returned unchanged.
  return facade_->LoadString(modules, id, text);
}
bool CFacadeMessageHost::GetFeatureDisplayName(const NString& feature, WString* name) {
  return facade_->GetFeatureDisplayName(feature, name);
}
bool CFacadeMessageHost::GetOptionDisplayName(const NString& feature, const NString& option, WString* name) {
  return facade_->GetOptionDisplayName(feature, option, name);
}
HRESULT CFacadeMessageHost::GetFeatureAttribute(const NString& feature, const NString& attribute,
                                                std::vector<NString>* values) {
  return facade_->GetFeatureAttribute(feature, attribute, values);
}
HRESULT CFacadeMessageHost::GetOption(const NString& feature, NString* option) {
  return facade_->GetOption(feature, option);
}
HRESULT CFacadeMessageHost::GetDeviceAttribute(const NString& name, NString* value) {
  return facade_->GetDeviceAttribute(name, value);
}

// ---- CDescriptionDataMgr ----

CDescriptionDataMgr::CDescriptionDataMgr(CDeviceDescription_PlugIn* description, IDeviceModelMgr* manager,
                                         IResourceHandler* resources)
    : CDataMgr(manager, nullptr, nullptr, resources) {
  // Runs before the engine and layout are created, so the hooks are already in place when those
  // are built, and it runs even if no description is given.
  InstallConstraintEngine();
  // Both are needed to build anything; if either is null, the engine and the layout stay empty.
  if (description && manager) {
    engine_ = CCstHandler::Create(description, manager);
    layout_ = std::make_unique<CLayoutHandler>();
    // A layout that fails to initialize is dropped, so the test further down registers no handler
    // for it.
    if (!layout_->Initialize(description, manager)) layout_.reset();
  }
  // Made even when there is no engine, since the handler checks for that and answers false or
  // normal. It borrows the engine's raw pointer, so engine_ must live as long as the handler is in
  // use.
  facadeConstraints_ = std::make_unique<CFacadeCstHandler>(engine_.get());
  SetCstHandler(facadeConstraints_.get());
  if (layout_) {
    facadeLayout_ = std::make_unique<CFacadeLayoutHandler>(layout_.get());
    SetLayoutHandler(facadeLayout_.get());
  }
}

CDescriptionDataMgr::~CDescriptionDataMgr() {
  // The base was given raw pointers to handlers this class owns. Members are destroyed before the
  // base's destructor runs, so both are detached first to keep the base from holding pointers to
  // freed objects.
  SetCstHandler(nullptr);
  SetLayoutHandler(nullptr);
}

}  // namespace Qzpf
