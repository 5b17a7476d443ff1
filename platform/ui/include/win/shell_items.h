// The shell's items and the Explorer-style file dialogs, as objects: a
// program makes a dialog with CoCreateInstance, gives it its file types,
// starting folder (an item made from a path), title and file name, shows
// it and asks the chosen item for its path. None is shown: Show plays the
// script's next file answer (plat/ui_script.h) as the classic dialogs do,
// and records the call with what it was given.
#pragma once

#include "win/com.h"
#include "win/winuser.h"

// The kinds of name an item gives.
enum SIGDN : int {
  SIGDN_NORMALDISPLAY = 0,
  SIGDN_PARENTRELATIVEPARSING = static_cast<int>(0x80018001),
  SIGDN_FILESYSPATH = static_cast<int>(0x80058000),
};

// A file or folder of the file system named by its full path.
struct IShellItem : IUnknown {
  // The name of the kind asked for, in memory the caller frees with
  // CoTaskMemFree. SIGDN_NORMALDISPLAY and SIGDN_PARENTRELATIVEPARSING
  // give the last part of the path, SIGDN_FILESYSPATH all of it.
  virtual HRESULT GetDisplayName(SIGDN kind, LPWSTR* name) = 0;
  // The folder the item lies in; E_FAIL for a drive or share's root.
  virtual HRESULT GetParent(IShellItem** parent) = 0;
};

// One entry of a dialog's file-type list: what the user reads and the
// patterns it stands for ("*.bmp;*.dib").
struct COMDLG_FILTERSPEC {
  LPCWSTR pszName;
  LPCWSTR pszSpec;
};

// Options of a file dialog.
#define FOS_OVERWRITEPROMPT 0x00000002
#define FOS_NOCHANGEDIR 0x00000008
#define FOS_PATHMUSTEXIST 0x00000800
#define FOS_FILEMUSTEXIST 0x00001000
#define FOS_NOREADONLYRETURN 0x00008000

struct IFileDialog : IUnknown {
  // S_OK with a chosen file; HRESULT_FROM_WIN32(ERROR_CANCELLED) when the
  // user cancelled.
  virtual HRESULT Show(HWND owner) = 0;
  // The list is copied; it may be set once, before Show (E_UNEXPECTED on
  // a second call).
  virtual HRESULT SetFileTypes(UINT count, const COMDLG_FILTERSPEC* types) = 0;
  // The type chosen, counting from 1.
  virtual HRESULT GetFileTypeIndex(UINT* index) = 0;
  // An open dialog starts with FOS_PATHMUSTEXIST | FOS_FILEMUSTEXIST |
  // FOS_NOCHANGEDIR, a save dialog with FOS_OVERWRITEPROMPT |
  // FOS_PATHMUSTEXIST | FOS_NOREADONLYRETURN | FOS_NOCHANGEDIR.
  virtual HRESULT SetOptions(DWORD options) = 0;
  virtual HRESULT GetOptions(DWORD* options) = 0;
  // The folder the dialog opens in; an answer without a folder of its own
  // lies in it.
  virtual HRESULT SetFolder(IShellItem* folder) = 0;
  // The name (or path) the name box starts with.
  virtual HRESULT SetFileName(LPCWSTR name) = 0;
  virtual HRESULT SetTitle(LPCWSTR title) = 0;
  // The chosen file, after a Show that answered S_OK; E_UNEXPECTED before.
  virtual HRESULT GetResult(IShellItem** item) = 0;
};

struct IFileSaveDialog : IFileDialog {};

inline constexpr CLSID CLSID_FileOpenDialog = {0x7d4c2e90, 0x51a3, 0x4b8e, {0x9f, 0x06, 0x2c, 0x71, 0xd8, 0x3a, 0x40, 0x01}};
inline constexpr CLSID CLSID_FileSaveDialog = {0x7d4c2e90, 0x51a3, 0x4b8e, {0x9f, 0x06, 0x2c, 0x71, 0xd8, 0x3a, 0x40, 0x02}};
inline constexpr IID IID_IShellItem = {0x7d4c2e90, 0x51a3, 0x4b8e, {0x9f, 0x06, 0x2c, 0x71, 0xd8, 0x3a, 0x40, 0x10}};
inline constexpr IID IID_IFileDialog = {0x7d4c2e90, 0x51a3, 0x4b8e, {0x9f, 0x06, 0x2c, 0x71, 0xd8, 0x3a, 0x40, 0x11}};
inline constexpr IID IID_IFileSaveDialog = {0x7d4c2e90, 0x51a3, 0x4b8e, {0x9f, 0x06, 0x2c, 0x71, 0xd8, 0x3a, 0x40, 0x12}};

// The entry point of the shell library ("Shell32.dll", which a program
// loads and asks for it by name): an item for an existing file or folder
// named by its full path; HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND) for a
// path that names nothing, E_INVALIDARG for an empty or relative one.
typedef HRESULT (*PFN_SHCreateItemFromParsingName)(LPCWSTR path, void* bindContext, REFIID iid, void** item);

namespace plat {
namespace ui {
// What the shell library's entry point answers.
PLAT_API HRESULT CreateShellItem(LPCWSTR path, REFIID iid, void** item);
}  // namespace ui
}  // namespace plat
