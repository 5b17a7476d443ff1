// The job-accounting values of the printer data: the account mode, the
// job-owner and billing identities and their flags, kept besides the
// printer-data store's own values in the two values "OEMJobAccountMode"
// (a number) and "OEMJobAccountInfo" (a multi-string list of "Name=value"
// texts) that other parts of the driver read.
//
// The identities hold account passwords. They are kept in the form those
// readers expect, so the portal never traces them and wipes its work
// buffers once a value is written or read.
#pragma once

#include <map>

#include "model/conversions.h"
#include "win/types.h"

namespace Qzpf {

class CDevicePortal {
 public:
  CDevicePortal() = default;
  virtual ~CDevicePortal();
  CDevicePortal(const CDevicePortal&) = delete;
  CDevicePortal& operator=(const CDevicePortal&) = delete;

  // For a name the portal holds: *value gets the portal's value, true.
  // Otherwise *value is left and false.
  virtual bool Get(const WString& name, WString* value);
  // Keeps the value of an accounting setting; false (nothing kept) for
  // any other name.
  virtual bool Set(const WString& name, const WString& value);
  // Writes "OEMJobAccountMode", then "OEMJobAccountInfo"; false at the
  // first write that fails.
  virtual bool Save(HANDLE printer);
  // Reads both values back; what is missing leaves the settings as they
  // were. True always.
  virtual bool Load(HANDLE printer);

  // True for "AccountMode" and the flag and identity setting names.
  static bool IsPortalName(const WString& name);

 private:
  std::map<WString, WString> values_;
};

// Overwrites the text's characters with zeros before it is dropped.
void WipeText(WString* text);
void WipeText(NString* text);

}  // namespace Qzpf
