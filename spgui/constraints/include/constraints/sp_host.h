// The special-pages evaluator's host over a device-model manager, the
// dialog's constraint handler and the pages of its list.
#pragma once

#include <vector>

#include "constraints/cst_handler.h"
#include "constraints/sp_evaluator.h"

namespace Qzpf {

class CSPConstraintHost : public ISPConstraintHost {
 public:
  // None of the three is owned; the pages must outlive the host.
  CSPConstraintHost(IDeviceModelMgr* manager, ICstHandler* handler, std::vector<const ISPCstElement*> pages)
      : manager_(manager), handler_(handler), pages_(std::move(pages)) {}
  NString GetOption(const NString& feature) override {
    NString value;
    return manager_->GetOption(feature, &value, 0) == S_OK ? value : NString();
  }
  HRESULT SetOption(const NString& feature, const NString& option) override {
    return manager_->SetOption(feature, option);
  }
  uint32_t GetFeatureAction(const NString& feature) override { return handler_->GetFeatureAction(feature); }
  bool EvaluateMacro(const NString& macro, const NString& feature, OptionList* list) override {
    return handler_->EvaluateMacro(macro, feature, list);
  }
  bool GetConstrainedOptions(const NString& feature, CCstOptionsInfo* options) override {
    return handler_->GetConstrainedOptions(nullptr, 0, feature, options);
  }
  std::vector<const ISPCstElement*> GetElements() override { return pages_; }

 private:
  IDeviceModelMgr* manager_;
  ICstHandler* handler_;
  std::vector<const ISPCstElement*> pages_;
};

}  // namespace Qzpf
