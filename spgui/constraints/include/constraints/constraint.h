// One constraint statement of the description and the arrays that group
// them. An array is a conjunction: a statement other than NORMAL takes
// effect only while every other condition of its array holds.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "constraints/cst_dmm.h"
#include "constraints/target.h"
#include "model/description.h"

namespace Qzpf {

// The code of an action word; false for a word that is none of the nine.
bool ParseActionWord(const NString& word, uint32_t* action);

class CConstraint {
 public:
  CConstraint(CCstDMM* view, CPMLAccess* access) : view_(view), access_(access) {}
  virtual ~CConstraint() = default;
  CConstraint(const CConstraint&) = delete;
  CConstraint& operator=(const CConstraint&) = delete;

  virtual uint32_t GetAction() const { return action_; }
  virtual uint32_t GetKind() const { return kind_; }
  virtual const NString& GetFeatureName() const { return feature_; }
  // The trigger's text test; false unless the feature is ours and the
  // trigger is a text-length expression.
  virtual bool TestText(const NString& feature, const WString& text);
  // The trigger's test; false unless the feature is ours and the statement
  // has a trigger expression.
  virtual bool Test(const NString& feature, const NString& option);
  // Marks every option the trigger denotes with our action and reason.
  virtual void CollectOptions(CCstOptionsInfo* options);
  // Adds our feature's current value as a cause.
  virtual void AddCurrentAsCause(CWhyCstInfo* why);
  // Raises the kind, sets the reason, lists our solutions.
  virtual void ApplyTo(CWhyCstInfo* why);
  // Reads the element's statement; false when it has no meaning (fewer
  // than three parts or an unknown action word).
  virtual bool Load(const CDDElement& element);
  // Reads a statement text; as Load.
  bool LoadText(const NString& text);

  const std::vector<std::pair<NString, NString>>& Solutions() const { return solutions_; }
  const NString& Reason() const { return reason_; }
  CTarget* Trigger() const { return trigger_.get(); }

 private:
  void AddSolutionElement(const NString& element);

  CCstDMM* view_;
  CPMLAccess* access_;
  uint32_t action_ = 0;
  uint32_t kind_ = 0;
  NString feature_;
  std::unique_ptr<CTarget> trigger_;
  std::vector<std::pair<NString, NString>> solutions_;
  NString reason_;
};

class CConstraintsArray {
 public:
  // Loads the "*Constraint:" statements of the block element.
  CConstraintsArray(CPMLAccess* access, CCstDMM* view, const CDDElement& element);
  // An array of statement texts, for callers that build statements.
  CConstraintsArray(CPMLAccess* access, CCstDMM* view, const std::vector<NString>& statements);
  virtual ~CConstraintsArray() = default;
  CConstraintsArray(const CConstraintsArray&) = delete;
  CConstraintsArray& operator=(const CConstraintsArray&) = delete;

  // Kind-0 statements whose array holds: their feature and action.
  virtual bool CollectFeatures(void* reserved1, uint32_t reserved2, CCstFeaturesInfo* features);
  // Option markings of the feature by the statements that hold.
  virtual bool CollectOptions(void* reserved1, uint32_t reserved2, const NString& feature, CCstOptionsInfo* options);
  // What the change (already set as trial value) triggers, into why.
  virtual bool Check(void* reserved1, uint32_t reserved2, const NString& feature, const NString& option,
                     CWhyCstInfo* why);
  virtual void Load(const CDDElement& element);
  // True when every other condition of the array holds.
  virtual bool IsApplicable(const CConstraint* constraint);

  const std::vector<std::unique_ptr<CConstraint>>& Constraints() const { return constraints_; }

 private:
  CPMLAccess* access_;
  CCstDMM* view_;
  std::vector<std::unique_ptr<CConstraint>> constraints_;
};

}  // namespace Qzpf
