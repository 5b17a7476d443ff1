// The classic common file dialogs over buffers sized for any path.
#include "framework/file_dialogs.h"

#include <vector>

#include "win/commdlg.h"
#include "win/file.h"

namespace Qzpf {

namespace {

// The longest path the platform's wide calls take.
constexpr DWORD kPathUnits = 32768;

bool IsFolder(const WString& folder) {
  const DWORD attributes = GetFileAttributesW(folder.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool Run(bool save, HWND owner, DWORD flags, const std::map<WString, WString>& filters, const WString& initialPath,
         const WString& folder, const WString& title, WString* outFolder, WString* outName) {
  const WString filter = FilterText(filters);
  std::vector<WCHAR> file(kPathUnits, 0), fileTitle(kPathUnits, 0);
  if (initialPath.size() < kPathUnits) std::copy(initialPath.begin(), initialPath.end(), file.begin());
  OPENFILENAMEW record{};
  record.lStructSize = sizeof(record);
  record.hwndOwner = owner;
  record.Flags = flags;
  record.lpstrFilter = filters.empty() ? nullptr : filter.c_str();
  record.nFilterIndex = 1;
  record.lpstrFile = file.data();
  record.nMaxFile = kPathUnits;
  record.lpstrFileTitle = fileTitle.data();
  record.nMaxFileTitle = kPathUnits;
  record.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
  record.lpstrTitle = title.empty() ? nullptr : title.c_str();
  if (!(save ? GetSaveFileNameW(&record) : GetOpenFileNameW(&record))) return false;
  WString name;
  SplitPath(file.data(), outFolder, &name);
  *outName = fileTitle[0] ? WString(fileTitle.data()) : name;
  return true;
}

}  // namespace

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

void SplitPath(const WString& path, WString* folder, WString* name) {
  const size_t separator = path.find_last_of(u"\\/:");
  *folder = separator == WString::npos ? WString() : path.substr(0, separator + 1);
  *name = separator == WString::npos ? path : path.substr(separator + 1);
}

bool CCommOpenFileDlg::PrepareFolder(WString* folder) {
  if (IsFolder(*folder)) return true;
  std::vector<WCHAR> current(kPathUnits, 0);
  GetCurrentDirectoryW(kPathUnits, current.data());
  *folder = current.data();
  return false;
}

bool CCommOpenFileDlg::ShowClassic(WString* folder, WString* name) {
  WString start = folder_;
  PrepareFolder(&start);
  return Run(false, owner, flags_, filters_, WString(), start, title_, folder, name);
}

bool CCommOpenFileDlg::Show(WString* folder, WString* name) {
  // Without the Explorer-style objects the classic dialog serves every
  // version of the system.
  return ShowExplorer(folder, name) || ShowClassic(folder, name);
}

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
  return Run(true, owner, flags_, filters_, path_, start, title_, folder, name);
}

bool CCommSaveFileDlg::Show(WString* folder, WString* name) {
  return ShowExplorer(folder, name) || ShowClassic(folder, name);
}

}  // namespace Qzpf
