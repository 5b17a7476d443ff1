// Writing a favorite's file, and reading one back for this driver.
#include <algorithm>
#include <string>

#include "framework/favorites.h"
#include "model/printer_files.h"
#include "userdata/favorite_file.h"
#include "win/file.h"
#include "win/ini.h"
#include "win/locale.h"
#include "win/winspool.h"

namespace Qzpf {

namespace {

constexpr const char16_t kForbidden[] = u"\\/:,;*?\"<>|";

WString Decimal(long value) { return Utf8ToWide(std::to_string(value)); }

// The folder part of a path, with its backslash; empty without one.
WString FolderOf(const WString& path) {
  const size_t slash = path.rfind(u'\\');
  return slash == WString::npos ? WString() : path.substr(0, slash + 1);
}

bool EndsWithNoCase(const WString& text, const WString& end) {
  if (text.size() < end.size()) return false;
  for (size_t i = 0; i < end.size(); ++i) {
    char16_t a = text[text.size() - end.size() + i], b = end[i];
    if (a >= u'A' && a <= u'Z') a = static_cast<char16_t>(a + 32);
    if (b >= u'A' && b <= u'Z') b = static_cast<char16_t>(b + 32);
    if (a != b) return false;
  }
  return true;
}

bool Portable(IDataMgr* data, const FeatureList& stored, const NString& feature) {
  if (std::find(stored.begin(), stored.end(), feature) == stored.end()) return false;
  std::vector<NString> security;
  return !(data->GetFeatureAttribute(feature, "*Security:", &security) == S_OK && !security.empty() &&
           security[0] == "Encrypt");
}

}  // namespace

WString FavoriteFileNameOf(const WString& favorite) {
  const size_t first = favorite.find_first_not_of(u' ');
  if (first == WString::npos) return WString();
  const size_t last = favorite.find_last_not_of(u' ');
  WString name;
  for (char16_t c : favorite.substr(first, last - first + 1)) {
    if (!std::char_traits<char16_t>::find(kForbidden, sizeof(kForbidden) / sizeof(kForbidden[0]) - 1, c))
      name.push_back(c);
  }
  return name;
}

WString WithFavoriteExtension(const WString& path) {
  return EndsWithNoCase(path, u".kvj") ? path : path + u".kvj";
}

bool CFavoriteINIFileInfo::IsPortableFeature(IDataMgr* data, const NString& feature) {
  if (!data) return false;
  CUICmd_Favorite store(data);
  return Portable(data, store.GetFavoriteFeatures(), feature);
}

WString CFavoriteINIFileInfo::DriverName() {
  PrinterInfoBuffer info;
  info.printer = data_ ? static_cast<HANDLE>(data_->GetOwner()) : nullptr;
  info.level = 2;
  if (!info.printer || !LoadPrinterInfo(&info)) return WString();
  const auto* p2 = static_cast<const PRINTER_INFO_2W*>(info.Get());
  return p2->pDriverName ? WString(p2->pDriverName) : WString();
}

bool CFavoriteINIFileInfo::IsOfThisDriver() {
  const WString driver = DriverName();
  if (driver.empty()) return false;
  const WString model = ReadFavoriteFileModel(path_);
  return !model.empty() && model == driver;
}

bool CFavoriteINIFileInfo::WriteComment(const WString& file, const WString& comment) {
  size_t start = 0;
  for (int k = 1;; ++k) {
    const size_t end = comment.find(u"\r\n", start);
    const WString part = comment.substr(start, end == WString::npos ? WString::npos : end - start);
    const WString key = u"String" + Decimal(k);
    if (!WritePrivateProfileStringW(u"Sel Comment", key.c_str(), part.c_str(), file.c_str())) return false;
    if (end == WString::npos) return true;
    start = end + 2;
  }
}

bool CFavoriteINIFileInfo::Write(const FavoriteEntry& entry) {
  // Everything that can refuse is asked before the target is touched.
  const WString driver = DriverName();
  if (driver.empty() || path_.empty()) return false;
  PrinterInfoBuffer info;
  info.printer = static_cast<HANDLE>(data_->GetOwner());
  info.level = 2;
  long version = 0;
  if (LoadPrinterInfo(&info)) {
    const auto* p2 = static_cast<const PRINTER_INFO_2W*>(info.Get());
    if (p2->pDevMode) version = p2->pDevMode->dmDriverVersion;
  }
  WCHAR temp[MAX_PATH] = {};
  WString folder = FolderOf(path_);
  if (!GetTempFileNameW(folder.empty() ? u"." : folder.c_str(), u"kvj", 0, temp)) return false;
  // The profile functions make the file anew in the system code page.
  DeleteFileW(temp);
  bool ok = WritePrivateProfileStringW(u"Header", u"Model Name", driver.c_str(), temp) &&
            WritePrivateProfileStringW(u"Header", u"DRVVersion", Decimal(version).c_str(), temp) &&
            WritePrivateProfileStringW(u"Header", u"Lang", Decimal(GetUserDefaultLangID()).c_str(), temp) &&
            WritePrivateProfileStringW(u"Header", u"Sel Name", entry.name.c_str(), temp) &&
            WriteComment(temp, entry.comment);
  CUICmd_Favorite store(data_);
  for (auto it = entry.values.begin(); ok && it != entry.values.end(); ++it) {
    if (!Portable(data_, store.GetFavoriteFeatures(), it->first)) continue;
    const WString section = Utf8ToWide(it->first);
    ok = WritePrivateProfileStringW(section.c_str(), u"Keyword", it->second.c_str(), temp);
  }
  if (ok) ok = MoveFileExW(temp, path_.c_str(), MOVEFILE_REPLACE_EXISTING) != FALSE;
  if (!ok) DeleteFileW(temp);
  return ok;
}

bool CFavoriteINIFileInfo::Read(FavoriteEntry* entry) {
  size_t limit = kFavoriteNameMax;
  std::vector<NString> values;
  if (data_ && data_->GetFeatureAttribute("FavoriteNameEdit", "*MaxLength:", &values) == S_OK && !values.empty())
    limit = std::strtoul(values[0].c_str(), nullptr, 10);
  FavoriteEntry read;
  if (!ReadFavoriteFileSections(path_, limit, &read)) return false;
  // A section that names a setting a favorite does not carry, or a secret
  // an older file may still hold, is passed over; the rest imports.
  if (!data_) return false;
  CUICmd_Favorite store(data_);
  for (auto it = read.values.begin(); it != read.values.end();) {
    it = Portable(data_, store.GetFavoriteFeatures(), it->first) ? std::next(it) : read.values.erase(it);
  }
  *entry = read;
  return true;
}

}  // namespace Qzpf
