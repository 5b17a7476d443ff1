// The invocation context of one opening of the special-pages user
// interface: the printer, the owner window of the dialog, the printer's
// name and the open context (from which kind of host window it was opened).
#pragma once

#include <cstdint>

#include "model/conversions.h"
#include "win/types.h"

namespace Qzpf {

enum OpenContext : uint32_t {
  kOpenContextSpecialPages = 4,  // opened by the special-pages entry
  kOpenContextUnknown = 6,       // not yet computed
};

class CSystemUIInfo {
 public:
  // The help file of the printer's driver; true when there is one.
  virtual bool GetHelpFile(WString* path) = 0;

  // Computed at the first call and kept; later calls answer the kept value
  // whatever the window. The detail goes to *detail when given.
  OpenContext GetOpenContext(HWND owner, uint32_t* detail);

  HANDLE printer = nullptr;
  HWND owner = nullptr;
  WString printerName;
  uint32_t hasPrinter = 0;
  OpenContext openContext = kOpenContextUnknown;
  uint32_t contextDetail = 0;
  uint32_t hostKind = 1;  // the special-pages opening

 protected:
  // Not deleted through this class: its owner deletes it under its own type.
  ~CSystemUIInfo() = default;
};

class CPrintingUIInfo : public CSystemUIInfo {
 protected:
  ~CPrintingUIInfo() = default;
};

// True when the system's version is at least major.minor (the major
// version first, the minor only between equal majors).
bool IsWindowsVersionAtLeast(DWORD major, DWORD minor);

}  // namespace Qzpf
