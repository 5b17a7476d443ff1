// Administrator settings: where the file is, and the small readers of its
// sections through the platform's profile functions.
#include <string>

#include "admin_settings_internal.h"
#include "core/util.h"
#include "ddd_model_internal.h"
#include "win/file.h"
#include "win/ini.h"

namespace admin {

namespace {

WCHAR FoldAscii(WCHAR c) { return c >= u'a' && c <= u'z' ? static_cast<WCHAR>(c - u'a' + u'A') : c; }

constexpr WCHAR kDefaultSection[] = u"default";
constexpr WCHAR kSettingsExtension[] = u"cfg";

// The model name as a section name: blanks, "/" and "-" become "_".
std::u16string SectionNameOfModel(LPCWSTR modelName) {
  std::u16string name(modelName ? modelName : u"");
  for (char16_t& c : name) {
    if (c == u' ' || c == u'/' || c == u'-') c = u'_';
  }
  return name;
}

// True when the list of section names (read with bufferChars characters)
// holds `section`, ignoring case.
bool ListHoldsSection(LPCWSTR file, DWORD bufferChars, LPCWSTR section) {
  if (!file || !section || !section[0] || bufferChars < 2) return false;
  auto* names = static_cast<WCHAR*>(ddd_model::Alloc((static_cast<size_t>(bufferChars) + 1) * sizeof(WCHAR)));
  if (!names) return false;
  GetPrivateProfileSectionNamesW(names, bufferChars, file);
  bool found = false;
  for (LPCWSTR name = names; *name && !found; name += ddd_model::TextLength(name) + 1) {
    found = ddd_model::EqualNoCase(name, section);
  }
  ddd_model::Free(names);
  return found;
}

}  // namespace

bool SettingsFileExists(LPCWSTR file) {
  if (!file) return false;
  const DWORD attributes = GetFileAttributesW(file);
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

DWORD SettingsFileBytes(LPCWSTR file) {
  if (!SettingsFileExists(file)) return 0;
  const DWORD bytes = UTIL_GetFileSize(file);
  return bytes <= kMaxSettingsBytes ? bytes : 0;
}

LPWSTR ReadSectionText(LPCWSTR file, LPCWSTR section, DWORD fileBytes) {
  if (!file || !section || fileBytes == 0) return nullptr;
  // One character more than the profile function may fill, so that the
  // list always ends in two NULs whatever it answers.
  const DWORD chars = fileBytes + 1;
  auto* text = static_cast<WCHAR*>(ddd_model::Alloc((static_cast<size_t>(chars) + 1) * sizeof(WCHAR)));
  if (!text) return nullptr;
  if (GetPrivateProfileSectionW(section, text, chars, file) == 0 || !text[0]) {
    ddd_model::Free(text);
    return nullptr;
  }
  return text;
}

bool StartsWithNoCase(LPCWSTR line, LPCWSTR prefix, size_t prefixLength) {
  for (size_t i = 0; i < prefixLength; ++i) {
    if (!line[i] || FoldAscii(line[i]) != FoldAscii(prefix[i])) return false;
  }
  return true;
}

}  // namespace admin

using namespace admin;

extern "C" {

LPWSTR POL_GetSettingsFilePath(DDD_MODEL* model) {
  if (!ddd_model::ModelUsable(model)) return nullptr;
  DDD_RECORD* record = nullptr;
  if (DDD_ReadHeader(model->mainReader, &record) != DDD_OK) return nullptr;
  const std::u16string linked(reinterpret_cast<DDD_HEADER_RECORD*>(record)->linkedName);
  DDD_FreeRecord(&record, DDD_REC_HEADER);
  // Only a plain file name beside the driver names the settings file.
  const size_t dot = linked.rfind(u'.');
  if (!ddd_model::IsPlainFileName(linked.c_str()) || dot == std::u16string::npos) return nullptr;
  WCHAR folder[MAX_PATH];
  if (!UTIL_GetModuleFolder(folder, sizeof(folder))) return nullptr;
  const std::u16string path = std::u16string(folder) + linked.substr(0, dot + 1) + kSettingsExtension;
  return ddd_model::CopyText(path.c_str());
}

LPWSTR POL_GetModelSectionName(LPCWSTR file, DWORD bufferChars, LPCWSTR modelName) {
  const std::u16string name = SectionNameOfModel(modelName);
  return ddd_model::CopyText(ListHoldsSection(file, bufferChars, name.c_str()) ? name.c_str() : kDefaultSection);
}

LPWSTR POL_ReadKeyString(LPCWSTR modelName, LPCWSTR file, LPCWSTR key) {
  const DWORD bytes = SettingsFileBytes(file);
  if (bytes == 0 || !key) return nullptr;
  LPWSTR section = POL_GetModelSectionName(file, bytes + 1, modelName);
  if (!section) return nullptr;
  const DWORD chars = bytes + 1;
  auto* value = static_cast<WCHAR*>(ddd_model::Alloc((static_cast<size_t>(chars) + 1) * sizeof(WCHAR)));
  LPWSTR result = nullptr;
  if (value) {
    GetPrivateProfileStringW(section, key, u"", value, chars, file);
    if (value[0]) result = ddd_model::CopyText(value);
    ddd_model::Free(value);
  }
  ddd_model::Free(section);
  return result;
}

LPWSTR POL_ReadSection(LPCWSTR file, LPCWSTR section) {
  return ReadSectionText(file, section, SettingsFileBytes(file));
}

DWORD POL_FindKeyLine(DWORD start, BOOL lastMatch, LPCWSTR sectionText, LPCWSTR prefix, LPWSTR* value) {
  if (!value || *value || start == 0 || !sectionText || !prefix) return 0;
  const size_t prefixLength = ddd_model::TextLength(prefix);
  DWORD position = 0;
  DWORD found = 0;
  LPCWSTR foundLine = nullptr;
  for (LPCWSTR line = sectionText; *line;) {
    ++position;
    const size_t n = ddd_model::TextLength(line);
    if (position >= start && n > prefixLength && StartsWithNoCase(line, prefix, prefixLength)) {
      found = position;
      foundLine = line;
      if (!lastMatch) break;
    }
    line += n + 1;
  }
  if (!found) return 0;
  *value = ddd_model::CopyText(foundLine + prefixLength);
  return *value ? found : 0;
}

int POL_HasSection(LPCWSTR file, LPCWSTR section) {
  const DWORD bytes = SettingsFileBytes(file);
  return bytes && ListHoldsSection(file, bytes + 1, section) ? 1 : 0;
}

}  // extern "C"
