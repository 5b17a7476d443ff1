// The common file dialogs of the library: a title, a starting folder,
// file-type filters (shown in the order of their descriptions) and flags;
// the chosen file comes back split into its folder and its name. Filters
// and paths are kept at any length: nothing is cut to a fixed buffer.
// Systems from version 6.0 on show the Explorer-style dialog objects (the
// flags reach only the classic dialogs), older ones the classic dialogs.
#pragma once

#include <map>

#include "model/conversions.h"
#include "win/types.h"

namespace Qzpf {

class CCommOpenFileDlg {
 public:
  virtual ~CCommOpenFileDlg() = default;
  virtual void SetTitle(const WString& title) { title_ = title; }
  virtual void SetInitialFolder(const WString& folder) { folder_ = folder; }
  virtual void SetFlags(DWORD flags) { flags_ = flags; }
  virtual void AddFilter(const WString& description, const WString& pattern) { filters_[description] = pattern; }
  // True when the user chose a file; the folder ends with its backslash.
  // A cancelled or failed dialog leaves both results as they were.
  virtual bool Show(WString* folder, WString* name);
  // Keeps an existing folder; one that does not exist becomes the
  // current folder (false then).
  virtual bool PrepareFolder(WString* folder);
  virtual bool ShowClassic(WString* folder, WString* name);
  virtual bool ShowExplorer(WString* folder, WString* name);

  HWND owner = nullptr;

 protected:
  WString title_;
  WString folder_;
  std::map<WString, WString> filters_;
  DWORD flags_ = 0;
};

class CCommSaveFileDlg {
 public:
  virtual ~CCommSaveFileDlg() = default;
  virtual void SetTitle(const WString& title) { title_ = title; }
  // The folder as set at this moment followed by the name; set the
  // folder first.
  virtual void SetFileName(const WString& name) { path_ = name.empty() ? WString() : folder_ + name; }
  virtual void SetInitialFolder(const WString& folder) { folder_ = folder; }
  virtual void SetFlags(DWORD flags) { flags_ = flags; }
  virtual void AddFilter(const WString& description, const WString& pattern) { filters_[description] = pattern; }
  virtual bool Show(WString* folder, WString* name);
  // Creates every missing level of the folder that ends before a
  // backslash.
  virtual bool PrepareFolder(WString* folder);
  virtual bool ShowClassic(WString* folder, WString* name);
  virtual bool ShowExplorer(WString* folder, WString* name);

  HWND owner = nullptr;

 protected:
  WString title_;
  WString path_;
  WString folder_;
  std::map<WString, WString> filters_;
  DWORD flags_ = 0;
};

// The filter text of the classic dialogs: description, NUL, pattern, NUL
// for each, and a final NUL.
WString FilterText(const std::map<WString, WString>& filters);
// A path's folder (up to and with its last separator) and its name.
void SplitPath(const WString& path, WString* folder, WString* name);

}  // namespace Qzpf
