#include "app/command_line.h"

namespace statmon {

void CCommandLineInfoEx::ParseParam(const char16_t* param, BOOL isFlag, BOOL isLast) {
  const std::u16string text = param ? param : u"";
  if (isFlag) {
    options_[text] = u"TRUE";
    lastOption_ = text;
    ++count_;
  } else if (lastOption_.empty() && options_.empty()) {
    // A plain parameter after an option is ignored: the printer name comes first.
    if (count_ == 0) printerName_ = text;
    ++count_;
  }
  CCommandLineInfo::ParseParam(param, isFlag, isLast);
}

bool CCommandLineInfoEx::VerifyOption() const {
  for (const auto& option : options_) {
    if (option.first.empty() || !CheckIsStringValid(option.first[0])) return false;
  }
  return true;
}

}  // namespace statmon
