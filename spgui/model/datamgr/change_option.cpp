// Changing an option under the constraints: the handler's answer decides
// whether the option, the pairs that resolve its conflict, or nothing is
// set, and which message the user sees first.
#include "model/data_mgr.h"

namespace Qzpf {

bool CDataMgr::ChangeOption(const NString& feature, const NString& option, dmgr::ICstHandler* handler,
                            dmgr::ICstMessageCreator* creator) {
  if (!handler) return false;
  dmgr::CWhyCstInfo why;
  handler->CheckOptionChange(nullptr, 0, feature, option, &why);
  dmgr::CFinalSolutionsInfo solutions;
  std::unique_ptr<dmgr::ICstMessage> message = creator ? creator->Create(why.action, why.explanation) : nullptr;
  auto listOf = [](const dmgr::CFinalSolutionsInfo& info) {
    std::list<NString> lines;
    for (const auto& pair : info.solutions) lines.push_back(pair.first + "=" + pair.second);
    return lines;
  };

  bool accepted = true;
  switch (why.action) {
    case dmgr::kCstNotAllow:
      if (message) message->Confirm(feature, option, why.items);
      accepted = false;
      break;
    case dmgr::kCstDimOut:
      accepted = false;
      break;
    case dmgr::kCstSilentChange:
    case dmgr::kCstChange:
    case dmgr::kCstSelection:
      if (!handler->FindFinalSolutions(nullptr, 0, feature, option, &solutions)) {
        accepted = false;
        break;
      }
      if (why.action != dmgr::kCstSilentChange) {
        // Without a message a change that needs the user's consent is not
        // made: nobody could have agreed to it.
        const bool agreed = message ? message->Confirm(feature, option, listOf(solutions)) : false;
        if (why.action == dmgr::kCstSelection || !message) accepted = agreed;
      }
      break;
    default:
      break;
  }
  message.reset();

  if (accepted) {
    if (why.action >= dmgr::kCstSilentChange && why.action <= dmgr::kCstSelection) {
      for (const auto& pair : solutions.solutions) SetOption(pair.first, pair.second);
    } else {
      // Normal, and the markings that only say how a feature is shown
      // (shown, checked, hidden): the change is made as asked, so an
      // answer of true always means the setting holds the new option.
      SetOption(feature, option);
    }
  }
  return accepted;
}

bool CDataMgr::ChangeOptionInt(const NString& feature, int32_t option, dmgr::ICstHandler* handler,
                               dmgr::ICstMessageCreator* creator) {
  return ChangeOption(feature, IntToString(option), handler, creator);
}

bool CDataMgr::ChangeOptionWithMessages(const NString& feature, const NString& option, dmgr::ICstHandler* handler,
                                        HWND owner) {
  WString module;
  GetResourceDllName("String", &module);
  std::unique_ptr<dmgr::ICstMessageCreator> creator = MakeCstMessageCreator(this, module, owner);
  return ChangeOption(feature, option, handler, creator.get());
}

bool CDataMgr::ChangeOptionIntWithMessages(const NString& feature, int32_t option, dmgr::ICstHandler* handler,
                                           HWND owner) {
  WString module;
  GetResourceDllName("String", &module);
  std::unique_ptr<dmgr::ICstMessageCreator> creator = MakeCstMessageCreator(this, module, owner);
  return ChangeOptionInt(feature, option, handler, creator.get());
}

}  // namespace Qzpf
