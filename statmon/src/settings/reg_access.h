// A printer's status settings: per-user values under the key that the
// printer's "UserEntrySubPath" names, followed by "\Printer Bidi". The
// driver writes most of them; the status program reads them at start-up and
// writes the link state, times, the refresh interval and the reference
// counter.
#pragma once

#include <cstdint>
#include <string>

#include "statinfo/stat_records.h"
#include "win/registry.h"

namespace statmon {

class CRegAccess {
 public:
  virtual ~CRegAccess() = default;
  // The printer's "UserEntrySubPath" printer data.
  bool REGGetUserEntrySubPath(const std::u16string& printer, std::string* subPath) const;
  // The sub path followed by "\Printer Bidi"; empty when there is none.
  std::string REGGetPathOfReg(const std::u16string& printer) const;
  // A text value into `size` bytes (stored type not looked at); false for
  // an empty path, a missing key or value, or a text that does not fit.
  bool REGGetString(HKEY root, const std::string& path, const char* value, char* buffer, DWORD* size) const;
  bool REGGetDWORD(HKEY root, const std::string& path, const char* value, DWORD* buffer) const;
  // Writes into the existing key only: the key is never created.
  bool REGSetDWORD(HKEY root, const std::string& path, const char* value, DWORD number) const;
};

// The value readers and writers of the program; 0 for success, -1 for
// failure (no key path, no value, a value out of its form).
class StatusSettings {
 public:
  explicit StatusSettings(std::u16string printer) : printer_(std::move(printer)) {}

  int GetText(const char* value, std::string* text) const;
  int GetNumber(const char* value, DWORD* number) const;
  int SetNumber(const char* value, DWORD number) const;

  // `DataFileName` with the program's folder put in front.
  int GetDataFileNameFromReg(const std::string& programFolder, std::string* path) const;
  // `OrreryFileName`: only a bare file name is taken, since the status
  // library is loaded from the program's folder; a path fails.
  int GetOrreryFileNameFromReg(std::string* name) const;
  int GetSNMPVersionFromReg(int32_t* version) const;      // 2 stays, anything else 0
  int GetUIRefreshIntervalFromReg(int32_t* minutes) const;  // 1 to 10; 0 and above 10 give 10
  // `JobClientID`, else the user name, else empty (never fails).
  std::string GetClientID() const;

 private:
  std::u16string printer_;
  CRegAccess access_;
};

// The current time as seconds since 1970, its low 32 bits.
DWORD GetCurrentTimeValue();

}  // namespace statmon
