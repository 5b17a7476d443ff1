/*
 * Applies one option change in two stages: the constraint handler rates it and any message is
 * shown first, and settings are written only once nothing has refused. Of the answers given, only
 * the one for kCstSelection can cancel the change; the others are ignored. Hidden or merely
 * checked features take the plain path.
 */
#include "constraints/change_option.h"

namespace Qzpf {

bool ChangeOptionUnderConstraints(IDeviceModelMgr* manager, ICstHandler* handler, CCstMessageCreator* creator,
                                  const NString& feature, const NString& option) {
  CWhyCstInfo why;
  handler->CheckOptionChange(nullptr, 0, feature, option, &why);
  const uint32_t kind = why.GetKind();
  // Without a creator nothing is asked, so a kCstSelection change goes ahead as if accepted,
  // provided solutions are found.
  std::unique_ptr<CCstMessage> message = creator ? creator->Create(kind, why.GetText()) : nullptr;
  CFinalSolutionsInfo solutions;
  bool result = true;
  if (kind >= kCstSilentChange && kind <= kCstSelection) {
    if (!handler->FindFinalSolutions(nullptr, 0, feature, option, &solutions)) {
      result = false;
    } else if (kind != kCstSilentChange && message) {
      const bool answer = message->Confirm(feature, option, solutions.GetEntries());
      if (kind == kCstSelection) result = answer;
    }
  } else if (kind == kCstNotAllow) {
    if (message) message->Confirm(feature, option, why.GetCauses());
    result = false;
  } else if (kind == kCstDimOut) {
    result = false;
  }
  message.reset();
  if (!result) return false;
  if (kind >= kCstSilentChange && kind <= kCstSelection) {
    for (const auto& pair : solutions.GetEntries()) manager->SetOption(pair.feature, pair.option);
  } else {
    // Showing, checking or hiding a feature does not refuse its change, so
    // the change is made as for a plain one.
    manager->SetOption(feature, option);
  }
  return true;
}

}  // namespace Qzpf
