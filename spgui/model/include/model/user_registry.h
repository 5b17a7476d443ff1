// Per-user registry data of a printer (HKEY_CURRENT_USER): a small access
// object over one key, and the printer's per-user key "Software\<the
// description's *RegSubKey:>\<printer identifier>", kept apart from the
// driver libraries' own per-user keys by the description's sub key.
//
// Clean-up: when a printer's key has to be made, the keys below the
// library's root that belong to no local printer are removed, but only
// after every local printer could be asked for its identifier (binary or
// text form), and only keys whose unnamed value says they were made for a
// local printer.
#pragma once

#include <cstdint>
#include <list>
#include <string>

#include "model/conversions.h"
#include "win/registry.h"
#include "win/types.h"

namespace Qzpf {

class CCurrentUserRegAccess {
 public:
  explicit CCurrentUserRegAccess(const WString& keyPath) : path_(keyPath) {}
  virtual ~CCurrentUserRegAccess() = default;
  // Each operation opens the key, does its one call and closes it; true
  // when the registry calls succeeded. The setters create the key.
  virtual bool SetDword(const WString& name, DWORD value);
  virtual bool SetBinary(const WString& name, const void* bytes, DWORD count);
  // REG_SZ of the characters without a terminator.
  virtual bool SetString(const WString& name, const WString& text);
  virtual bool GetDword(const WString& name, DWORD* value);
  // REG_BINARY only; *count in: the buffer's size, out: the value's.
  virtual bool GetBinary(const WString& name, void* buffer, DWORD* count);
  // REG_SZ only; the text ends at a zero or at the end of the data.
  virtual bool GetString(const WString& name, WString* text);
  virtual bool DeleteSubKey(const WString& name);
  virtual bool DeleteValue(const WString& name);
  virtual bool EnumSubKeys(std::list<WString>* names);
  virtual bool EnumValues(std::list<WString>* names);
  virtual bool KeyExists();
  const WString& Path() const { return path_; }

 private:
  WString path_;
};

// "Software\" + the description's "*RegSubKey:" ("Software\Undefined\Print
// Driver Data" when it has none); empty when the description cannot be
// loaded.
WString GetRegistryRoot(HANDLE printer);
// The root, "\" and the printer identifier; false without either.
bool GetPrinterRegistryKey(HANDLE printer, WString* path);
// Opens or makes the key (with the printer's attributes as its unnamed
// value); true when it is there and marked.
bool EnsurePrinterRegistryKey(HANDLE printer, const WString& keyPath);
void DeleteOrphanPrinterKeys(HANDLE printer);
std::list<WString> ListRootSubKeys(HANDLE printer);
// Deletes those of the named root sub keys that are marked as local.
void DeleteLocalPrinterKeys(HANDLE printer, const std::list<WString>& names);
bool ReadPrinterRegistryString(HANDLE printer, const WString& subkey, const WString& name, WString* text);
bool ReadPrinterRegistryDword(HANDLE printer, const WString& subkey, const WString& name, DWORD* value);
bool WritePrinterRegistryString(HANDLE printer, const WString& subkey, const WString& name, const WString& text);
// "Favorite\" + the hexadecimal form of the name.
WString GetFavoriteSubKey(const WString& favoriteName);

}  // namespace Qzpf
