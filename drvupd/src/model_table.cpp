// The model table: which printer models are related to the driver.
#include <vector>

#include "drivers.h"
#include "messages.h"
#include "places.h"
#include "win/file.h"
#include "win/ini.h"
#include "win/locale.h"

namespace vup {
namespace {

// The extension of a path's file name as a path splitter gives it: from
// the last "." of the part after the last folder, "" without one.
std::u16string Extension(const std::u16string& path) {
  const size_t slash = path.find_last_of(u"\\/:");
  const size_t start = slash == std::u16string::npos ? 0 : slash + 1;
  const size_t dot = path.rfind(u'.');
  if (dot == std::u16string::npos || dot < start) return std::u16string();
  return path.substr(dot);
}

}  // namespace

int FindModelTable(const DriverRecord& record, std::u16string* path) {
  for (const std::u16string& file : record.dependentFiles) {
    const std::u16string ext = Extension(file);
    if (ext.size() == 4 && lstrcmpiW(ext.c_str(), u".tbl") == 0) {
      *path = file;
      return 1;
    }
  }
  ShowError(kPlaceNoModelTable);
  return 0;
}

int ReadModelTable(const std::u16string& path, std::vector<std::u16string>* models) {
  HANDLE f = CreateFileW(path.c_str(), 0, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (f == INVALID_HANDLE_VALUE) {
    ShowErrorWithCode(kPlaceOpenModelTable);
    return 0;
  }
  const DWORD size = GetFileSize(f, nullptr);
  CloseHandle(f);
  if (size == INVALID_FILE_SIZE) {
    ShowErrorWithCode(kPlaceOpenModelTable);
    return 0;
  }
  // The file's size in bytes is at least the characters of any list read
  // from it; two more hold the ends of an empty list.
  const DWORD chars = size + 2;
  std::vector<WCHAR> sections(chars, 0);
  if (GetPrivateProfileSectionNamesW(sections.data(), chars, path.c_str()) == 0 || sections[0] == 0) {
    ShowError(kPlaceTableSections);
    return 0;
  }
  std::vector<WCHAR> lines(chars, 0);
  if (GetPrivateProfileSectionW(sections.data(), lines.data(), chars, path.c_str()) == 0 || lines[0] == 0) {
    ShowError(kPlaceTableFirstSection);
    return 0;
  }
  for (const WCHAR* p = lines.data(); *p; p += std::char_traits<char16_t>::length(p) + 1) {
    std::u16string line(p);
    // A line without "=" names its model by the whole line.
    std::u16string model = line.substr(0, line.find(u'='));
    for (char16_t& c : model) {
      if (c == u'_') c = u' ';
    }
    if (!model.empty()) models->push_back(model);
  }
  return 1;
}

}  // namespace vup
