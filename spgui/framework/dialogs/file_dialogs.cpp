// The common file dialogs: the classic ones over buffers sized for any
// path, the Explorer-style ones through the shell's dialog objects.
#include "framework/file_dialogs.h"

#include <vector>

#include "framework/system_ui_info.h"
#include "win/com.h"
#include "win/commdlg.h"
#include "win/file.h"
#include "win/module.h"
#include "win/shell_items.h"

namespace Qzpf {

namespace {

// The longest path the platform's wide calls take.
constexpr DWORD kPathUnits = 32768;

bool IsFolder(const WString& folder) {
  const DWORD attributes = GetFileAttributesW(folder.c_str());
  // The failure value has all its bits set, the directory bit included, so it has to be ruled out
  // first.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Shows the classic dialog and returns false both when the user cancels and when the call fails;
// the output strings are then left unchanged.
bool Run(bool save, HWND owner, DWORD flags, const std::map<WString, WString>& filters, const WString& initialPath,
         const WString& folder, const WString& title, WString* outFolder, WString* outName) {
  const WString filter = FilterText(filters);
  std::vector<WCHAR> file(kPathUnits, 0), fileTitle(kPathUnits, 0);
  // The buffer starts zero-filled and the path must be shorter than it, so a terminating zero
  // always remains. A path of 32768 units or more is not copied, and the dialog opens with an
  // empty name.
  if (initialPath.size() < kPathUnits) std::copy(initialPath.begin(), initialPath.end(), file.begin());
  OPENFILENAMEW record{};
  record.lStructSize = sizeof(record);
  record.hwndOwner = owner;
  record.Flags = flags;
  record.lpstrFilter = filters.empty() ? nullptr : filter.c_str();
  // Filter indexes count from 1, so the first pair in the list is preselected.
  record.nFilterIndex = 1;
  record.lpstrFile = file.data();
  record.nMaxFile = kPathUnits;
  record.lpstrFileTitle = fileTitle.data();
  record.nMaxFileTitle = kPathUnits;
  record.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
  record.lpstrTitle = title.empty() ? nullptr : title.c_str();
  if (!(save ? GetSaveFileNameW(&record) : GetOpenFileNameW(&record))) return false;
  WString name;
  // The folder always comes from the full path. The name found here is only the fallback for an
  // empty file title.
  SplitPath(file.data(), outFolder, &name);
  *outName = fileTitle[0] ? WString(fileTitle.data()) : name;
  return true;
}

// Asked once for the process, for both dialogs.
bool UsesExplorerStyle() {
  // Version 6.0 is Windows Vista, the first with the IFileDialog objects.
  static const bool explorer = IsWindowsVersionAtLeast(6, 0);
  return explorer;
}

// A shell item for `folder`, made by the shell library's own entry point;
// null when the library, the entry point or the item cannot be had.
IShellItem* FolderItem(const WString& folder) {
  HMODULE shell = LoadLibraryExW(u"Shell32.dll", nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  if (!shell) return nullptr;
  // The entry point's own type; FARPROC only carries the address.
  auto create = reinterpret_cast<PFN_SHCreateItemFromParsingName>(
      reinterpret_cast<void*>(GetProcAddress(shell, "SHCreateItemFromParsingName")));
  IShellItem* item = nullptr;
  // Success is judged by the HRESULT, and the pointer is set back to null after a failure, so
  // callers need to test only the pointer.
  if (create && FAILED(create(folder.c_str(), nullptr, IID_IShellItem, reinterpret_cast<void**>(&item)))) {
    item = nullptr;
  }
  FreeLibrary(shell);
  return item;
}

// The Explorer-style dialog of either kind. `folder` has been prepared;
// `path` is the save dialog's default file path.
bool RunExplorer(bool save, HWND owner, const std::map<WString, WString>& filters, const WString& folder,
                 const WString& title, const WString& path, WString* outFolder, WString* outName) {
  // COM must already be initialized on this thread, or CoCreateInstance fails and no dialog
  // appears. IFileSaveDialog derives from IFileDialog, so one pointer type serves both kinds.
  IFileDialog* dialog = nullptr;
  if (FAILED(CoCreateInstance(save ? CLSID_FileSaveDialog : CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER,
                              save ? IID_IFileSaveDialog : IID_IFileDialog, reinterpret_cast<void**>(&dialog))) ||
      !dialog) {
    return false;
  }
  std::vector<COMDLG_FILTERSPEC> types;
  types.reserve(filters.size());
  // The entries only point into the strings of `filters`, which must therefore outlive the use of
  // `types`.
  for (const auto& filter : filters) types.push_back({filter.first.c_str(), filter.second.c_str()});
  dialog->SetFileTypes(static_cast<UINT>(types.size()), types.data());
  IShellItem* start = FolderItem(folder);
  // No dialog is shown without an item for the start folder, which is why the callers run
  // PrepareFolder first.
  if (!start) {
    dialog->Release();
    return false;
  }
  const HRESULT placed = dialog->SetFolder(start);
  // The dialog holds its own reference to the folder by now, so this one can go whether or not
  // SetFolder succeeded.
  start->Release();
  if (FAILED(placed)) {
    dialog->Release();
    return false;
  }
  dialog->SetTitle(title.c_str());
  if (save && !path.empty()) dialog->SetFileName(path.c_str());
  IShellItem* chosen = nullptr;
  // Cancelling also makes Show return a failure code, so a cancel and an error both end here as
  // false.
  if (FAILED(dialog->Show(owner)) || FAILED(dialog->GetResult(&chosen)) || !chosen) {
    dialog->Release();
    return false;
  }
  LPWSTR chosenPath = nullptr;
  if (SUCCEEDED(chosen->GetDisplayName(SIGDN_FILESYSPATH, &chosenPath)) && chosenPath) {
    SplitPath(chosenPath, outFolder, outName);
    // The shell allocated this string and leaves it to the caller to free with CoTaskMemFree.
    CoTaskMemFree(chosenPath);
  }
  chosen->Release();
  dialog->Release();
  return true;
}

}  // namespace

// Builds the list of zero-terminated pairs that the classic dialog expects, closed by one more
// zero: label "Text" with pattern "*.txt" becomes Text\0*.txt\0\0. The map sorts by label, so the
// filters appear in that order and not in the order they were added.
WString FilterText(const std::map<WString, WString>& filters) {
  WString text;
  for (const auto& filter : filters) {
    text += filter.first;
    text += u'\0';
    text += filter.second;
    text += u'\0';
  }
  text += u'\0';
  return text;
}

// The folder keeps its separator: "C:\dir\a.txt" splits into "C:\dir\" and "a.txt". The colon
// counts too, so "C:a.txt" gives "C:" and "a.txt". Without a separator the folder is empty and the
// whole text is the name.
void SplitPath(const WString& path, WString* folder, WString* name) {
  const size_t separator = path.find_last_of(u"\\/:");
  *folder = separator == WString::npos ? WString() : path.substr(0, separator + 1);
  *name = separator == WString::npos ? path : path.substr(separator + 1);
}

// Returns true if the folder exists. Otherwise it puts the process's current directory in its
// place and returns false.
bool CCommOpenFileDlg::PrepareFolder(WString* folder) {
  if (IsFolder(*folder)) return true;
  std::vector<WCHAR> current(kPathUnits, 0);
  GetCurrentDirectoryW(kPathUnits, current.data());
  *folder = current.data();
  return false;
}

bool CCommOpenFileDlg::ShowClassic(WString* folder, WString* name) {
  // Works on a copy, so folder_ keeps the folder that was asked for even when another one is used.
  WString start = folder_;
  PrepareFolder(&start);
  return Run(false, owner, flags_, filters_, WString(), start, title_, folder, name);
}

bool CCommOpenFileDlg::ShowExplorer(WString* folder, WString* name) {
  WString start = folder_;
  PrepareFolder(&start);
  return RunExplorer(false, owner, filters_, start, title_, WString(), folder, name);
}

bool CCommOpenFileDlg::Show(WString* folder, WString* name) {
  return UsesExplorerStyle() ? ShowExplorer(folder, name) : ShowClassic(folder, name);
}

// Creates the missing folders instead of choosing another one. For "C:\a\b\" the loop skips "C:",
// then creates "C:\a" and "C:\a\b", parents first because CreateDirectoryW makes only one level at
// a time. A failed creation is not reported; the result is true either way.
bool CCommSaveFileDlg::PrepareFolder(WString* folder) {
  if (IsFolder(*folder)) return true;
  for (size_t at = folder->find_first_of(u"\\/"); at != WString::npos; at = folder->find_first_of(u"\\/", at + 1)) {
    const WString level = folder->substr(0, at);
    if (level.empty() || level.back() == u':' || IsFolder(level)) continue;
    CreateDirectoryW(level.c_str(), nullptr);
  }
  return true;
}

bool CCommSaveFileDlg::ShowClassic(WString* folder, WString* name) {
  WString start = folder_;
  PrepareFolder(&start);
  // Unlike the open dialog, this one passes path_ along, so the name field starts out filled.
  return Run(true, owner, flags_, filters_, path_, start, title_, folder, name);
}

bool CCommSaveFileDlg::ShowExplorer(WString* folder, WString* name) {
  WString start = folder_;
  PrepareFolder(&start);
  // flags_ goes only to the classic form; here the dialog keeps its default options.
  return RunExplorer(true, owner, filters_, start, title_, path_, folder, name);
}

bool CCommSaveFileDlg::Show(WString* folder, WString* name) {
  return UsesExplorerStyle() ? ShowExplorer(folder, name) : ShowClassic(folder, name);
}

}  // namespace Qzpf
