// The administrator's pre-configuration of the special pages: a profile
// file among the driver's files (".cfg") whose section, named after the
// driver, gives per setting its default, an enforced value and how it is
// shown. It becomes description statements (feature defaults and forced
// constraint arrays) that the loader reads after the description files.
#pragma once

#include <map>
#include <string>

#include "model/conversions.h"
#include "win/types.h"

namespace Qzpf {

class CPreConfigInfo {
 public:
  // Reads the file at once; without a path the driver's first ".cfg".
  CPreConfigInfo(HANDLE printer, const WString* path);
  virtual ~CPreConfigInfo() = default;
  // True with the path of a new temporary file holding the statements; the
  // caller reads and deletes it. False when there is nothing to say or the
  // file cannot be written.
  virtual bool MakeStatementsFile(WString* path);
  virtual bool FindEnforcedValue(const NString& feature, NString* value) const;
  virtual bool FindDefaultValue(const NString& feature, NString* value) const;

  // The statements MakeStatementsFile writes.
  NString Statements() const;
  const std::map<NString, NString>& DisplayMap() const { return display_; }

 private:
  void Read(const WString& path);
  void Take(const NString& line);

  HANDLE printer_;
  std::map<NString, NString> display_;
  std::map<NString, NString> default_;
  std::map<NString, NString> enforced_;
};

}  // namespace Qzpf
