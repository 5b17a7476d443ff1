// The register of temporary settings files: each file a settings window
// made is listed in the user's registry with the top-level window that
// made it, so that a later session deletes the files whose window is gone
// and that were last written about five days ago.
#pragma once

#include <array>
#include <cstdint>
#include <map>

#include "model/conversions.h"
#include "win/types.h"

namespace Qzpf {

class CDocPropFile {
 public:
  // The register: a key below HKEY_CURRENT_USER.
  explicit CDocPropFile(const WString& key) : key_(key) {}
  // Makes and registers a "qz" file in the user's temporary folder; its
  // path, or empty (no file is left behind unregistered).
  WString CreateTempFile(HWND owner);
  // Deletes the stale files of the register and their values.
  void DeleteStaleFiles();

  using Record = std::array<uint8_t, 16>;  // window, then its module instance
  bool RegisterTempFile(const WString& path, HWND window);
  bool UnregisterTempFile(const WString& path);
  // The registered files that exist, by path; values of files that are
  // gone are removed. True when at least one entry was read.
  bool ReadRegisteredFiles(std::map<WString, Record>* files);
  // True for a path this register may delete: a "qz*.tmp" file directly
  // in the user's temporary folder.
  static bool IsOwnTempFile(const WString& path);
  // Whether a file last written at `written` is stale at `now`: the high
  // halves of the two times (units of about 429.5 s) differ by more than
  // 1000, the clock not being behind the file.
  static bool IsStale(const FILETIME& now, const FILETIME& written);

 private:
  WString key_;
};

}  // namespace Qzpf
