/*
 * Answers the engine's questions about features and options by passing them to manager_, with a
 * layer of trial options laid over the current ones. GetOption and GetOptionW look in trial_
 * first, so a change can be tried out without being written to the manager. GetStoredOption goes
 * past that layer. The remaining code collects results: it keeps one entry per feature or option,
 * and decides which action survives when the same name is added twice or when two sets are merged.
 */
#include "constraints/cst_dmm.h"

#include <algorithm>

namespace Qzpf {

bool CCstDMM::HasFeature(const NString& feature) {
  // Page order is answered by the host side even where the description
  // has no such feature, so statements about it always count.
  if (feature == "PageOrder") return true;
  std::list<NString> features;
  // A failed listing is answered as if the feature were absent.
  if (manager_->GetFeatureList(&features) != S_OK) return false;
  return std::find(features.begin(), features.end(), feature) != features.end();
}

HRESULT CCstDMM::GetFeatureList(std::vector<NString>* features) { return manager_->GetFeatureList(features); }

HRESULT CCstDMM::GetOptionNames(const NString& feature, std::list<NString>* options) {
  return manager_->GetOptionList(feature, options, 0);
}

HRESULT CCstDMM::GetOptionList(const NString& feature, std::vector<NString>* options, int filter) {
  return manager_->GetOptionList(feature, options, filter);
}

HRESULT CCstDMM::GetDeviceAttribute(const NString& name, NString* value) {
  return manager_->GetDeviceAttribute(name, value);
}

HRESULT CCstDMM::GetFeatureAttribute(const NString& feature, const NString& attribute,
                                     std::vector<NString>* values) {
  return manager_->GetFeatureAttribute(feature, attribute, values);
}

HRESULT CCstDMM::GetOptionAttribute(const NString& feature, const NString& option, const NString& attribute,
                                    std::vector<NString>* values) {
  return manager_->GetOptionAttribute(feature, option, attribute, values);
}

HRESULT CCstDMM::GetOptionW(const NString& feature, WString* option) {
  // A trial value hides the manager's value even when it is an empty string, because presence in
  // the map decides and not the content.
  auto it = trial_.find(feature);
  if (it != trial_.end()) {
    *option = Utf8ToWide(it->second);
    return S_OK;
  }
  return manager_->GetOptionW(feature, option, 0);
}

HRESULT CCstDMM::GetOption(const NString& feature, NString* option) {
  auto it = trial_.find(feature);
  if (it != trial_.end()) {
    *option = it->second;
    return S_OK;
  }
  return GetStoredOption(feature, option);
}

// Skips trial_ on purpose: stored-option expressions must see the kept setting while a different
// value is being tried.
HRESULT CCstDMM::GetStoredOption(const NString& feature, NString* option) {
  return manager_->GetOption(feature, option, 0);
}

HRESULT CCstDMM::SetTrialOptionW(const NString& feature, const WString& option) {
  // A lone surrogate has no UTF-8 form.
  for (size_t i = 0; i < option.size(); ++i) {
    const char16_t c = option[i];
    // A high surrogate counts only together with the low one behind it, and the index then steps
    // over both. D83D DE00 passes as one pair, while D83D at the end of the text, or DE00 without
    // a high half before it, is refused.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < option.size() && option[i + 1] >= 0xDC00 && option[i + 1] <= 0xDFFF) {
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      return E_FAIL;
    }
  }
  NString text = WideToUtf8(option);
  // An empty result from non-empty text means the conversion failed. Storing it would put an empty
  // trial value in front of the real one.
  if (text.empty() && !option.empty()) return E_FAIL;
  return SetTrialOption(feature, text);
}

HRESULT CCstDMM::SetTrialOptionInt(const NString& feature, int32_t value) {
  return SetTrialOption(feature, IntToString(value));
}

HRESULT CCstDMM::SetTrialOption(const NString& feature, const NString& option) {
  // A second trial value for the same feature replaces the first.
  trial_[feature] = option;
  return S_OK;
}

void CCstFeaturesInfo::AddFeature(const NString& feature, uint32_t action) {
  for (auto& entry : entries_) {
    if (entry.feature == feature) {
      // The higher action wins, so the order in which statements report a feature does not matter.
      entry.action = std::max(entry.action, action);
      return;
    }
  }
  entries_.push_back({feature, action});
}

// Unlike AddFeature, this does not take the maximum. The other side's action replaces ours when it
// is at least kCstNotAllow or when ours is at most kCstSelection, so it can also lower an action.
// Otherwise ours stays.
void CCstFeaturesInfo::Merge(const CCstFeaturesInfo& other) {
  // New entries wait here until the loop ends, so the search sees just the entries that were
  // present before the merge.
  std::vector<CstFeatureEntry> added;
  for (const auto& theirs : other.entries_) {
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&](const CstFeatureEntry& e) { return e.feature == theirs.feature; });
    if (it == entries_.end()) {
      added.push_back(theirs);
    } else if (theirs.action >= kCstNotAllow || it->action <= kCstSelection) {
      it->action = theirs.action;
    }
  }
  entries_.insert(entries_.end(), added.begin(), added.end());
}

void CCstOptionsInfo::AddOption(const NString& option, uint32_t action, const NString& reason) {
  for (auto& entry : entries_) {
    if (entry.option == option) {
      // The reason travels with the action it explains. On equal actions the first reason stays.
      if (action > entry.action) {
        entry.action = action;
        entry.reason = reason;
      }
      return;
    }
  }
  entries_.push_back({option, action, reason});
}

void CCstOptionsInfo::Merge(const CCstOptionsInfo& other) {
  std::vector<CstOptionEntry> added;
  for (const auto& theirs : other.entries_) {
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&](const CstOptionEntry& e) { return e.option == theirs.option; });
    if (it == entries_.end()) {
      added.push_back(theirs);
    } else if (theirs.action >= kCstNotAllow || it->action <= kCstSelection) {
      it->action = theirs.action;
      // Action and reason must be replaced together, or the text would explain an action that no
      // longer applies.
      it->reason = theirs.reason;
    }
  }
  entries_.insert(entries_.end(), added.begin(), added.end());
}

void CWhyCstInfo::Clear() {
  kind_ = 0;
  causes_.clear();
  solutions_.clear();
  text_.clear();
}

bool CFinalSolutionsInfo::Contains(const NString& feature, const NString& option) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const CstSettingEntry& e) { return e.feature == feature && e.option == option; });
}

void CFinalSolutionsInfo::Add(const NString& feature, const NString& option) {
  for (auto& entry : entries_) {
    if (entry.feature == feature) {
      // A feature can have just one final option, so a later answer overwrites the earlier one.
      // FindFinalSolutions relies on this when its second pass adds to the results of the first.
      entry.option = option;
      return;
    }
  }
  entries_.push_back({feature, option, 0});
}

}  // namespace Qzpf
