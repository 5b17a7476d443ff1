// A constraint handler a control makes for a rule of its own: it forwards
// every question to the data manager's handler, and the control's rule
// replaces the answers it changes.
#pragma once

#include <cstdint>
#include <list>
#include <set>
#include <utility>
#include <vector>

#include "model/data_mgr.h"

namespace Qzpf {

// A derived rule overrides just the questions it changes and can call the method here for the
// underlying answer, which copes with a missing handler.
class CCstHandler_ControlRule : public dmgr::ICstHandler {
 public:
  // The handler is looked up once, here, so a handler the data manager switches to later is not
  // picked up. Null data is accepted and leaves base_ null.
  explicit CCstHandler_ControlRule(IDataMgr* data) : data_(data), base_(data ? data->GetCstHandler() : nullptr) {}
  // Without a base handler the answer is false and the caller's set stays as it was passed in, not
  // cleared.
  bool GetConstrainedFeatures(const void* d, uint32_t n, std::set<NString>* f) override {
    return base_ && base_->GetConstrainedFeatures(d, n, f);
  }
  bool GetConstrainedOptions(const void* d, uint32_t n, const NString& f, std::set<NString>* o) override {
    return base_ && base_->GetConstrainedOptions(d, n, f, o);
  }
  bool CheckOptionChange(const void* d, uint32_t n, const NString& f, const NString& o,
                         dmgr::CWhyCstInfo* info) override {
    return base_ && base_->CheckOptionChange(d, n, f, o, info);
  }
  bool FindFinalSolutions(const void* d, uint32_t n, const NString& f, const NString& o,
                          dmgr::CFinalSolutionsInfo* info) override {
    return base_ && base_->FindFinalSolutions(d, n, f, o, info);
  }
  void UpdateConstrainedFeatures() override {
    if (base_) base_->UpdateConstrainedFeatures();
  }
  // 0 stands in for the action when there is no base handler.
  uint32_t GetFeatureAction(const NString& feature) override { return base_ ? base_->GetFeatureAction(feature) : 0; }
  bool EvaluateMacro(const NString& m, const NString& a, std::vector<NString>* t) override {
    return base_ && base_->EvaluateMacro(m, a, t);
  }
  bool GetOptionActions(const NString& f, std::list<std::pair<NString, uint32_t>>* e) override {
    return base_ && base_->GetOptionActions(f, e);
  }

 protected:
  IDataMgr* data_;
  // Borrowed: this class does not delete it, so it must outlive this object. It may be null, so
  // derived code has to test it before a direct call.
  dmgr::ICstHandler* base_;
};

}  // namespace Qzpf
