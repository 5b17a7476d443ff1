// Reading a favorites export file: the profile sections through the
// platform's profile functions, the binary block by its place at the end.
// Everything here is outside input: every count, size and number is
// bounded before it is used.
#include <cstring>
#include <string>
#include <vector>

#include "ui/pages/favorites_file.h"
#include "win/file.h"
#include "win/ini.h"
#include "win/locale.h"

namespace favfile {
namespace {

constexpr size_t kMarker = 10;  // "[Binary]\r\n"
constexpr char kMarkerText[] = "[Binary]\r\n";
// An export file holds one favorite: anything much larger is not one.
constexpr DWORD kMaxFileBytes = 1u << 20;
// A text setting or comment never needs more (the largest text feature
// and the comment are far shorter).
constexpr int32_t kMaxTextBytes = 4096;

std::u16string Value(LPCWSTR section, LPCWSTR key, DWORD chars, LPCWSTR path, bool* present) {
  std::vector<WCHAR> buffer(chars + 1, 0);
  // A default that no file can hold tells a missing key from an empty one.
  const WCHAR missing[] = {0x1, 0};
  GetPrivateProfileStringW(section, key, missing, buffer.data(), chars, path);
  const std::u16string text(buffer.data());
  *present = text != std::u16string(missing);
  return *present ? text : std::u16string();
}

bool Number(LPCWSTR section, LPCWSTR key, LPCWSTR path, int32_t* out) {
  bool present = false;
  const std::u16string text = Value(section, key, 64, path, &present);
  return present && ParseInt32(text, out);
}

std::u16string Decimal(int32_t n) {
  std::u16string out;
  uint32_t v = n < 0 ? 0u - static_cast<uint32_t>(n) : static_cast<uint32_t>(n);
  do {
    out.insert(out.begin(), static_cast<char16_t>(u'0' + v % 10));
    v /= 10;
  } while (v != 0);
  if (n < 0) out.insert(out.begin(), u'-');
  return out;
}

// A text section: "Size" (bytes + 1), the lines "String1".."StringN" and
// "Num". The lines are joined with carriage return and line feed within
// the room "Size" gives.
bool TextSection(LPCWSTR section, LPCWSTR path, std::u16string* out) {
  int32_t size = 0, lines = 0;
  if (!Number(section, u"Size", path, &size) || !Number(section, u"Num", path, &lines)) return false;
  if (size <= 0 || lines <= 0 || size > kMaxTextBytes || lines > size) return false;
  const size_t room = static_cast<size_t>(size) + 3;
  std::u16string text;
  for (int32_t n = 1; n <= lines; ++n) {
    bool present = false;
    const std::u16string line = Value(section, (u"String" + Decimal(n)).c_str(), static_cast<DWORD>(room), path,
                                      &present);
    if (!present) return false;
    if (n > 1) text += u"\r\n";
    text += line;
    if (text.size() + 1 > room) return false;  // more than "Size" announced
  }
  *out = text;
  return true;
}

std::vector<std::u16string> List(const std::vector<WCHAR>& buffer) {
  std::vector<std::u16string> out;
  for (size_t at = 0; at < buffer.size() && buffer[at] != 0;) {
    const std::u16string name(&buffer[at]);
    out.push_back(name);
    at += name.size() + 1;
  }
  return out;
}

bool ReadAll(LPCWSTR path, std::vector<uint8_t>* bytes) {
  HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                            nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD high = 0;
  const DWORD size = GetFileSize(file, &high);
  bool ok = size != INVALID_FILE_SIZE && high == 0 && size <= kMaxFileBytes;
  if (ok) {
    bytes->assign(size, 0);
    DWORD read = 0;
    ok = size == 0 || (::ReadFile(file, bytes->data(), size, &read, nullptr) && read == size);
  }
  CloseHandle(file);
  return ok;
}

}  // namespace

bool ParseInt32(const std::u16string& text, int32_t* out) {
  size_t at = 0;
  bool negative = false;
  if (at < text.size() && (text[at] == u'-' || text[at] == u'+')) negative = text[at++] == u'-';
  const size_t digits = text.size() - at;
  if (digits == 0 || digits > 10) return false;
  int64_t value = 0;
  for (; at < text.size(); ++at) {
    if (text[at] < u'0' || text[at] > u'9') return false;
    value = value * 10 + (text[at] - u'0');
  }
  if (negative) value = -value;
  if (value < INT32_MIN || value > INT32_MAX) return false;
  *out = static_cast<int32_t>(value);
  return true;
}

bool ParseMarginValue(const std::u16string& value, char16_t letter, int32_t* out) {
  const size_t at = value.find(letter);
  if (at == std::u16string::npos) return false;
  const size_t end = value.find(u',', at + 1);
  return ParseInt32(value.substr(at + 1, end == std::u16string::npos ? std::u16string::npos : end - at - 1), out);
}

bool FindBinaryBlock(const uint8_t* bytes, size_t size, uint32_t declared, size_t* offset) {
  if (bytes == nullptr || declared == 0 || size < kMarker || declared > size - kMarker) return false;
  // The first line that is the section header is the marker: a "[Binary]"
  // inside a value, or one that a crafted earlier line puts elsewhere,
  // is not taken.
  for (size_t at = 0; at + kMarker <= size; ++at) {
    if ((at == 0 || bytes[at - 1] == '\n') && std::memcmp(bytes + at, kMarkerText, kMarker) == 0) {
      // The block runs to the file's end, nothing follows it.
      if (at + kMarker + declared != size) return false;
      *offset = at + kMarker;
      return true;
    }
  }
  return false;
}

bool IsSpecialPagesBlock(const uint8_t* bytes, size_t size) {
  if (bytes == nullptr || size < 5 || size > FAV_SPINFO_MAX) return false;
  size_t at = 4;
  while (at < size && bytes[at] != 0) {
    const uint8_t type = bytes[at];
    if (at + 1 >= size) return false;
    const uint8_t length = bytes[at + 1];
    const uint8_t minimum = type == 1 || type == 2 ? 14 : type == 3 ? 17 : type == 4 ? 16 : 0;
    if (minimum == 0 || length < minimum || length > size - at) return false;
    at += length;
  }
  if (at >= size) return false;  // no end record
  for (size_t n = at + 1; n < size; ++n) {
    if (bytes[n] != 0) return false;
  }
  return true;
}

bool ReadFile(LPCWSTR path, const std::function<int(int32_t)>& isText, FileData* out, std::string* why) {
  auto refuse = [why](const char* what) {
    if (why != nullptr) *why = what;
    return false;
  };
  bool present = false;
  out->modelName = Value(u"Header", u"Model Name", 32, path, &present);
  if (!present) return refuse("no model name");
  if (!Number(u"Header", u"DRVVersion", path, &out->drvVersion) ||
      !Number(u"Header", u"DDMVersion", path, &out->ddmVersion)) {
    return refuse("no version");
  }
  out->name = Value(u"Header", u"Sel Name", 33, path, &present);
  if (!present || out->name.empty()) return refuse("no name");
  if (!TextSection(u"Sel Comment", path, &out->comment)) return refuse("no comment");
  std::vector<WCHAR> names(2048, 0);
  GetPrivateProfileSectionNamesW(names.data(), static_cast<DWORD>(names.size()), path);
  const std::vector<std::u16string> sections = List(names);
  for (size_t n = 2; n < sections.size(); ++n) {
    const std::u16string& section = sections[n];
    if (section == u"Paper Margin" || section == u"BinarySize") break;
    Setting setting;
    if (!ParseInt32(section, &setting.key) || setting.key < 0) return refuse("a section that is no setting");
    const int kind = isText(setting.key);
    if (kind < 0) return refuse("an unknown setting");
    setting.isText = kind == 1;
    if (setting.isText ? !TextSection(section.c_str(), path, &setting.text)
                       : !Number(section.c_str(), u"Data", path, &setting.number)) {
      return refuse("a setting without its value");
    }
    out->settings.push_back(setting);
  }
  std::vector<WCHAR> lines(2048, 0);
  GetPrivateProfileSectionW(u"Paper Margin", lines.data(), static_cast<DWORD>(lines.size()), path);
  for (const std::u16string& line : List(lines)) {
    const size_t equal = line.find(u'=');
    if (equal == std::u16string::npos || equal == 0) return refuse("a margin line without its name");
    out->margins.emplace_back(line.substr(0, equal), line.substr(equal + 1));
  }
  int32_t declared = 0;
  if (Number(u"BinarySize", u"SPInfo", path, &declared) && declared != 0) {
    if (declared < 0 || declared > FAV_SPINFO_MAX) return refuse("a block size out of range");
    std::vector<uint8_t> bytes;
    if (!ReadAll(path, &bytes)) return refuse("an unreadable file");
    size_t offset = 0;
    if (!FindBinaryBlock(bytes.data(), bytes.size(), static_cast<uint32_t>(declared), &offset)) {
      return refuse("no block where the file announces one");
    }
    if (!IsSpecialPagesBlock(bytes.data() + offset, static_cast<size_t>(declared))) {
      return refuse("a block that holds no special-pages settings");
    }
    out->block.assign(bytes.begin() + static_cast<std::ptrdiff_t>(offset), bytes.end());
  }
  return true;
}

}  // namespace favfile
