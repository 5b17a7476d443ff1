// Reading a favorite's file: the part that takes the file as it comes,
// without the description (its fuzz target runs on it alone).
#include <vector>

#include "plat/sysroot.h"
#include "userdata/favorite_file_read.h"
#include "win/ini.h"

namespace Qzpf {

using WString = std::u16string;

namespace {

// Fills a favorite from an INI-style file through the Windows profile functions. The model name is
// read on its own, while the section reader takes the name from the header and then walks the
// remaining sections. A section gives its first value under the section's own name, except the
// comment section, whose lines are joined. Section names and section lines both arrive as runs of
// terminated texts, so one splitter serves both.
constexpr DWORD kListChars = 2048;
constexpr DWORD kModelChars = 32;

// The texts of a profile list: terminated texts ended by an empty one.
std::vector<WString> ListOf(const std::vector<WCHAR>& buffer, DWORD count) {
  std::vector<WString> texts;
  size_t at = 0;
  // Stops at the count, the buffer's end or an empty text: "A", 0, "BC", 0 with a count of 5 gives
  // A and BC.
  while (at < count && at < buffer.size() && buffer[at] != 0) {
    WString text;
    while (at < buffer.size() && buffer[at] != 0) text.push_back(buffer[at++]);
    ++at;
    texts.push_back(text);
  }
  return texts;
}

bool SameNoCase(const WString& a, const char16_t* b) {
  // Folds A to Z only; other letters must match exactly.
  size_t i = 0;
  for (; i < a.size() && b[i]; ++i) {
    char16_t x = a[i], y = b[i];
    if (x >= u'A' && x <= u'Z') x = static_cast<char16_t>(x + 32);
    if (y >= u'A' && y <= u'Z') y = static_cast<char16_t>(y + 32);
    if (x != y) return false;
  }
  return i == a.size() && b[i] == 0;
}

}  // namespace

WString ReadFavoriteFileModel(const WString& path) {
  WCHAR model[kModelChars] = {};
  GetPrivateProfileStringW(u"Header", u"Model Name", u"", model, kModelChars, path.c_str());
  return WString(model);
}

bool ReadFavoriteFileSections(const WString& path, size_t nameLimit, FavoriteEntry* entry) {
  // One unit more than the limit leaves room for the terminator, so a longer name is cut to the
  // limit.
  std::vector<WCHAR> name(nameLimit + 1, 0);
  GetPrivateProfileStringW(u"Header", u"Sel Name", u"", name.data(), static_cast<DWORD>(name.size()), path.c_str());
  // Up to here the entry is untouched; a later failure leaves it partly filled.
  if (name[0] == 0) return false;
  entry->initialName = entry->name = WString(name.data());
  entry->comment.clear();
  entry->values.clear();

  std::vector<WCHAR> buffer(kListChars, 0);
  const DWORD count = GetPrivateProfileSectionNamesW(buffer.data(), kListChars, path.c_str());
  const std::vector<WString> sections = ListOf(buffer, count);
  if (sections.empty()) return false;
  for (const WString& section : sections) {
    if (SameNoCase(section, u"Header")) continue;
    std::vector<WCHAR> lines(kListChars, 0);
    const DWORD got = GetPrivateProfileSectionW(section.c_str(), lines.data(), kListChars, path.c_str());
    const std::vector<WString> texts = ListOf(lines, got);
    // One section without lines fails the whole read.
    if (texts.empty()) return false;
    std::vector<WString> values;
    for (const WString& line : texts) {
      const size_t equals = line.find(u'=');
      // A line without an equals sign ends the section, but the values before it still count.
      if (equals == WString::npos) break;
      values.push_back(line.substr(equals + 1));
    }
    if (SameNoCase(section, u"Sel Comment")) {
      for (size_t i = 0; i < values.size(); ++i) entry->comment += (i ? u"\r\n" : u"") + values[i];
    } else if (!values.empty()) {
      entry->values[plat::WideToUtf8(section)] = values.front();
    }
  }
  return true;
}

}  // namespace Qzpf
