// Changing an option under the constraints: the handler's answer decides
// whether the option, the pairs that resolve its conflict, or nothing is
// set, and which message the user sees first.
#include "model/data_mgr.h"

namespace Qzpf {

bool CDataMgr::ChangeOption(const NString& feature, const NString& option, ICstHandler* handler,
                            ICstMessageCreator* creator) {
  if (!handler) return false;
  CWhyCstInfo why;
  handler->CheckOptionChange(nullptr, 0, feature, option, &why);
  CFinalSolutionsInfo solutions;
  std::unique_ptr<ICstMessage> message = creator ? creator->Create(why.action, why.explanation) : nullptr;
  auto listOf = [](const CFinalSolutionsInfo& info) {
    std::list<NString> lines;
    for (const auto& pair : info.solutions) lines.push_back(pair.first + "=" + pair.second);
    return lines;
  };

  bool accepted = true;
  switch (why.action) {
    case kCstNotAllow:
      if (message) message->Confirm(feature, option, why.items);
      accepted = false;
      break;
    case kCstDimOut:
      accepted = false;
      break;
    case kCstSilentChange:
    case kCstChange:
    case kCstSelection:
      if (!handler->FindFinalSolutions(nullptr, 0, feature, option, &solutions)) {
        accepted = false;
        break;
      }
      if (why.action != kCstSilentChange) {
        // Without a message a change that needs the user's consent is not
        // made: nobody could have agreed to it.
        const bool agreed = message ? message->Confirm(feature, option, listOf(solutions)) : false;
        if (why.action == kCstSelection || !message) accepted = agreed;
      }
      break;
    default:
      break;
  }
  message.reset();

  if (accepted) {
    if (why.action == kCstNormal) {
      SetOption(feature, option);
    } else if (why.action >= kCstSilentChange && why.action <= kCstSelection) {
      for (const auto& pair : solutions.solutions) SetOption(pair.first, pair.second);
    }
  }
  return accepted;
}

bool CDataMgr::ChangeOptionInt(const NString& feature, int32_t option, ICstHandler* handler,
                               ICstMessageCreator* creator) {
  return ChangeOption(feature, IntToString(option), handler, creator);
}

bool CDataMgr::ChangeOptionWithMessages(const NString& feature, const NString& option, ICstHandler* handler,
                                        HWND owner) {
  WString module;
  GetResourceDllName("String", &module);
  std::unique_ptr<ICstMessageCreator> creator = MakeCstMessageCreator(this, module, owner);
  return ChangeOption(feature, option, handler, creator.get());
}

bool CDataMgr::ChangeOptionIntWithMessages(const NString& feature, int32_t option, ICstHandler* handler,
                                           HWND owner) {
  WString module;
  GetResourceDllName("String", &module);
  std::unique_ptr<ICstMessageCreator> creator = MakeCstMessageCreator(this, module, owner);
  return ChangeOptionInt(feature, option, handler, creator.get());
}

}  // namespace Qzpf
