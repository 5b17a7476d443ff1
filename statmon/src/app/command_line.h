// The status program's command line: the printer name first, then options
// "u" (the status window), "p" (polling, the default) and "d" (debug),
// each written after '-' or '/'.
#pragma once

#include <map>
#include <string>

#include "mfc/app.h"

namespace statmon {

class CCommandLineInfoEx : public CCommandLineInfo {
 public:
  void ParseParam(const char16_t* param, BOOL isFlag, BOOL isLast) override;
  bool GetOption(const std::u16string& name) const { return options_.count(name) != 0; }
  // Every option known: 'd', 'p' or 'u' as its first character.
  bool VerifyOption() const;
  static bool CheckIsStringValid(char16_t c) { return c == u'd' || c == u'p' || c == u'u'; }

  int count() const { return count_; }
  const std::u16string& printerName() const { return printerName_; }

 private:
  int count_ = 0;
  std::u16string printerName_;
  std::map<std::u16string, std::u16string> options_;
  std::u16string lastOption_;
};

}  // namespace statmon
