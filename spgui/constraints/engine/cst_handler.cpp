/*
 * Loads the normal and forced constraint blocks of a device description and puts questions to
 * them: which features or options are constrained, whether a change is allowed, and which further
 * changes it would bring. Proposed values are set as trial options in view_, which the constraint
 * arrays were built with. Questions about a change therefore have to leave the trial options empty
 * when they finish, or the next question would start from a half-tried state. Feature actions are
 * the exception to asking afresh: they are read from the result of the last refresh.
 */
#include "constraints/cst_handler.h"

namespace Qzpf {

std::unique_ptr<CCstHandler> CCstHandler::Create(CDeviceDescription_PlugIn* description, IDeviceModelMgr* manager) {
  std::unique_ptr<CCstHandler> handler(new CCstHandler(description));
  handler->Initialize(manager);
  return handler;
}

CCstHandler::~CCstHandler() {
  // The arrays were given raw pointers to access_ and view_, so they go first, while both objects
  // still exist.
  normal_.clear();
  forced_.clear();
  features_.Clear();
}

void CCstHandler::Initialize(IDeviceModelMgr* manager) {
  // Both helpers must exist before the arrays are loaded, because LoadArrays hands their raw
  // pointers to each array.
  access_ = std::make_unique<CPMLAccess>(description_);
  view_ = std::make_unique<CCstDMM>(manager);
  LoadConstraintsArray();
  LoadForcedConstraintsArray();
}

void CCstHandler::LoadArrays(const char* keyword, std::vector<std::unique_ptr<CConstraintsArray>>* arrays) {
  // Without a description the handler stays usable, with no constraints loaded.
  if (!description_) return;
  std::vector<CDDElement> blocks;
  access_->GetChildElements(nullptr, keyword, &blocks);
  for (const auto& block : blocks) arrays->push_back(std::make_unique<CConstraintsArray>(access_.get(), view_.get(), block));
}

void CCstHandler::LoadConstraintsArray() { LoadArrays("*ConstraintsArray:", &normal_); }

void CCstHandler::LoadForcedConstraintsArray() { LoadArrays("*ForcedConstraintsArray:", &forced_); }

bool CCstHandler::GetConstrainedFeatures(void* r1, uint32_t r2, CCstFeaturesInfo* features) {
  for (auto& array : normal_) array->CollectFeatures(r1, r2, features);
  // Forced results are gathered apart and merged last, so that the replacement rule of Merge
  // settles conflicts between the two sets.
  CCstFeaturesInfo forced;
  for (auto& array : forced_) array->CollectFeatures(r1, r2, &forced);
  features->Merge(forced);
  return true;
}

bool CCstHandler::GetConstrainedOptions(void* r1, uint32_t r2, const NString& feature, CCstOptionsInfo* options) {
  for (auto& array : normal_) array->CollectOptions(r1, r2, feature, options);
  CCstOptionsInfo forced;
  for (auto& array : forced_) array->CollectOptions(r1, r2, feature, &forced);
  options->Merge(forced);
  return true;
}

bool CCstHandler::CheckChange(void* r1, uint32_t r2, const NString& feature, const NString& option, CWhyCstInfo* why,
                              bool forced, bool clear) {
  // This is the value in effect, trial or stored. It is written back as a trial value, so a
  // feature that had no trial entry has one afterwards unless clear is set.
  NString saved;
  if (view_->GetOption(feature, &saved) != S_OK) saved.clear();
  view_->SetTrialOption(feature, option);
  for (auto& array : forced ? forced_ : normal_) array->Check(r1, r2, feature, option, why);
  view_->SetTrialOption(feature, saved);
  if (clear) view_->ClearTrialOptions();
  return true;
}

bool CCstHandler::CheckOptionChange(void* r1, uint32_t r2, const NString& feature, const NString& option,
                                    CWhyCstInfo* why) {
  CheckChange(r1, r2, feature, option, why, true, true);
  // Forced constraints are asked first, and the normal ones are consulted just when these have no
  // objection. Each call clears the trial options, so values set by the caller do not survive.
  if (why->GetKind() != kCstNormal) return true;
  return CheckChange(r1, r2, feature, option, why, false, true);
}

// Tries an option and then, recursively, the changes its constraints ask for. On success the
// accepted values remain as trial options for the caller to collect. On failure some may remain
// too, so the caller has to clear them.
bool CCstHandler::WhyConstrained(void* r1, uint32_t r2, const NString& feature, const NString& option, bool forced,
                                 int depth) {
  if (depth >= kMaxDepth) return false;
  NString current;
  // An option already in effect needs no check. This also ends rings: if A asks for B and B asks
  // for A, the second visit to A finds its trial value set.
  if (view_->GetOption(feature, &current) == S_OK && current == option) return true;
  CWhyCstInfo why;
  CheckChange(r1, r2, feature, option, &why, forced, false);
  const uint32_t kind = why.GetKind();
  if (kind == kCstNotAllow || kind == kCstChecked || kind == kCstDimOut || kind == kCstHide) return false;
  // Set before the recursion, so that the solutions are checked with this option already in place.
  view_->SetTrialOption(feature, option);
  if (kind >= kCstSilentChange && kind <= kCstSelection) {
    for (const auto& solution : why.GetSolutions())
      if (!WhyConstrained(r1, r2, solution.feature, solution.option, forced, depth + 1)) return false;
  }
  return true;
}

bool CCstHandler::FindFinalSolutions(void* r1, uint32_t r2, const NString& feature, const NString& option,
                                     CFinalSolutionsInfo* solutions) {
  // Leftover trial values would otherwise influence the search and be reported as solutions.
  view_->ClearTrialOptions();
  if (!WhyConstrained(r1, r2, feature, option, false, 0)) {
    view_->ClearTrialOptions();
    return false;
  }
  for (const auto& trial : view_->GetTrialOptions()) solutions->Add(trial.first, trial.second);
  bool answer = solutions->Contains(feature, option);
  if (answer) {
    // With its trial value still set, the feature would count as already changed and the forced
    // constraints would not be asked. The other trial values stay, so the second pass builds on
    // the first.
    view_->EraseTrialOption(feature);
    if (WhyConstrained(r1, r2, feature, option, true, 0)) {
      for (const auto& trial : view_->GetTrialOptions()) solutions->Add(trial.first, trial.second);
      answer = solutions->Contains(feature, option);
    }
  }
  view_->ClearTrialOptions();
  return answer;
}

bool CCstHandler::RefreshConstrainedFeatures() {
  // GetConstrainedFeatures adds to what it is given, so old actions would linger without this.
  features_.Clear();
  return GetConstrainedFeatures(nullptr, 0, &features_);
}

// Answers from the last RefreshConstrainedFeatures, and gives 0 for a feature that is not listed
// there.
uint32_t CCstHandler::GetFeatureAction(const NString& feature) {
  const std::vector<CstFeatureEntry> entries = features_.GetEntries();
  for (const auto& entry : entries)
    if (entry.feature == feature) return entry.action;
  return 0;
}

bool CCstHandler::EvaluateMacro(const NString& macro, const NString& feature, OptionList* list) {
  auto target = CTarget::Create(feature, macro, access_.get(), view_.get());
  // The text decides which target Create builds, so the cast yields null, and the answer is false,
  // when the expression is not read as a macro.
  auto* m = dynamic_cast<CTarget_Macro*>(target.get());
  return m && m->Evaluate(list);
}

}  // namespace Qzpf
