// The constraint handler: loads every constraint array of the description
// and answers which features and options are marked, what a change
// triggers, which settings a change finally needs, and what a macro
// evaluates to. The two leading arguments of the checks are reserved;
// callers pass zero and they are handed on unread.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "constraints/constraint.h"
#include "constraints/cst_dmm.h"
#include "model/description.h"

namespace Qzpf {

class ICstHandler {
 public:
  virtual ~ICstHandler() = default;
  // Feature-level markings; true.
  virtual bool GetConstrainedFeatures(void* reserved1, uint32_t reserved2, CCstFeaturesInfo* features) = 0;
  // Markings of the feature's options; true.
  virtual bool GetConstrainedOptions(void* reserved1, uint32_t reserved2, const NString& feature,
                                     CCstOptionsInfo* options) = 0;
  // What setting the option would trigger; true.
  virtual bool CheckOptionChange(void* reserved1, uint32_t reserved2, const NString& feature, const NString& option,
                                 CWhyCstInfo* why) = 0;
  // Every setting the change needs, itself included; true when such a set
  // exists and holds the change.
  virtual bool FindFinalSolutions(void* reserved1, uint32_t reserved2, const NString& feature,
                                  const NString& option, CFinalSolutionsInfo* solutions) = 0;
  // Recomputes the handler's own feature markings.
  virtual bool RefreshConstrainedFeatures() = 0;
  // The feature's action at the last refresh, 0 when it has none.
  virtual uint32_t GetFeatureAction(const NString& feature) = 0;
  // The values a macro admits for a feature; true when it selected a return.
  virtual bool EvaluateMacro(const NString& macro, const NString& feature, OptionList* list) = 0;
};

class CCstHandler : public ICstHandler {
 public:
  // A handler over the description with its arrays loaded; never null.
  static std::unique_ptr<CCstHandler> Create(CDeviceDescription_PlugIn* description, IDeviceModelMgr* manager);
  ~CCstHandler() override;

  bool GetConstrainedFeatures(void* reserved1, uint32_t reserved2, CCstFeaturesInfo* features) override;
  bool GetConstrainedOptions(void* reserved1, uint32_t reserved2, const NString& feature,
                             CCstOptionsInfo* options) override;
  bool CheckOptionChange(void* reserved1, uint32_t reserved2, const NString& feature, const NString& option,
                         CWhyCstInfo* why) override;
  bool FindFinalSolutions(void* reserved1, uint32_t reserved2, const NString& feature, const NString& option,
                          CFinalSolutionsInfo* solutions) override;
  bool RefreshConstrainedFeatures() override;
  uint32_t GetFeatureAction(const NString& feature) override;
  bool EvaluateMacro(const NString& macro, const NString& feature, OptionList* list) override;

  virtual CCstDMM* GetCstDMM() { return view_.get(); }
  virtual void Initialize(IDeviceModelMgr* manager);
  virtual void LoadConstraintsArray();
  virtual void LoadForcedConstraintsArray();
  // Whether the change can be made; leaves trial options set for all it
  // implies. Chains deeper than kMaxDepth fail.
  virtual bool WhyConstrained(void* reserved1, uint32_t reserved2, const NString& feature, const NString& option,
                              bool forced, int depth);
  // One pass over the forced or the normal arrays; true.
  virtual bool CheckChange(void* reserved1, uint32_t reserved2, const NString& feature, const NString& option,
                           CWhyCstInfo* why, bool forced, bool clear);

  static constexpr int kMaxDepth = 20;

 protected:
  explicit CCstHandler(CDeviceDescription_PlugIn* description) : description_(description) {}

 private:
  void LoadArrays(const char* keyword, std::vector<std::unique_ptr<CConstraintsArray>>* arrays);

  CDeviceDescription_PlugIn* description_;
  std::unique_ptr<CCstDMM> view_;
  std::unique_ptr<CPMLAccess> access_;
  std::vector<std::unique_ptr<CConstraintsArray>> normal_;
  std::vector<std::unique_ptr<CConstraintsArray>> forced_;
  CCstFeaturesInfo features_;
};

// Wraps another handler and forwards every question to it; controls derive
// from it to adjust the answers. The wrapped handler is not owned.
class CCstHandler_Override : public ICstHandler {
 public:
  explicit CCstHandler_Override(ICstHandler* base) : base_(base) {}
  bool GetConstrainedFeatures(void* r1, uint32_t r2, CCstFeaturesInfo* features) override {
    return GetBaseHandler()->GetConstrainedFeatures(r1, r2, features);
  }
  bool GetConstrainedOptions(void* r1, uint32_t r2, const NString& feature, CCstOptionsInfo* options) override {
    return GetBaseHandler()->GetConstrainedOptions(r1, r2, feature, options);
  }
  bool CheckOptionChange(void* r1, uint32_t r2, const NString& feature, const NString& option,
                         CWhyCstInfo* why) override {
    return GetBaseHandler()->CheckOptionChange(r1, r2, feature, option, why);
  }
  bool FindFinalSolutions(void* r1, uint32_t r2, const NString& feature, const NString& option,
                          CFinalSolutionsInfo* solutions) override {
    return GetBaseHandler()->FindFinalSolutions(r1, r2, feature, option, solutions);
  }
  bool RefreshConstrainedFeatures() override { return GetBaseHandler()->RefreshConstrainedFeatures(); }
  uint32_t GetFeatureAction(const NString& feature) override { return GetBaseHandler()->GetFeatureAction(feature); }
  bool EvaluateMacro(const NString& macro, const NString& feature, OptionList* list) override {
    return GetBaseHandler()->EvaluateMacro(macro, feature, list);
  }
  virtual ICstHandler* GetBaseHandler() { return base_; }

 private:
  ICstHandler* base_;
};

}  // namespace Qzpf
