// Reading the status data file and answering its lookups.
#include "data_file.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "bmp_reader.h"
#include "plat/input_file.h"
#include "plat/sysroot.h"
#include "stat_strings.h"
#include "win/locale.h"

namespace statinfo {

namespace {

// The bracket and separator texts, loaded whenever a data file is made.
std::string g_open, g_close, g_separator;

bool IsTrailing(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string TrimStart(const std::string& s) {
  size_t i = 0;
  while (i < s.size() && IsTrailing(s[i])) ++i;
  return s.substr(i);
}

// The decimal number (blanks before it, a sign allowed) at *text, moved
// past it; false when there is none or it lies outside low..high (also
// one too large for a long).
bool LeadingNumber(const char** text, long low, long high, long* value) {
  char* end = nullptr;
  errno = 0;
  const long v = std::strtol(*text, &end, 10);
  if (end == *text || errno == ERANGE || v < low || v > high) return false;
  *text = end;
  *value = v;
  return true;
}

// A key-and-value line split at its first separator; false without one.
bool SplitAtSeparator(const std::string& line, std::string* key, std::string* value) {
  if (g_separator.empty()) return false;
  const size_t at = line.find(g_separator);
  if (at == std::string::npos) return false;
  *key = line.substr(0, at);
  *value = line.substr(at + g_separator.size());
  return true;
}

}  // namespace

bool LineReader::Next(std::string* line, std::streamoff* start) {
  for (;;) {
    in_->clear(in_->rdstate() & ~std::ios::failbit);
    if (!in_->good()) return false;
    const std::streamoff at = in_->tellg();
    std::string raw;
    if (!std::getline(*in_, raw)) return false;
    size_t end = raw.size();
    while (end > 0 && IsTrailing(raw[end - 1])) --end;
    if (end == 0) continue;
    raw.resize(end);
    *line = raw;
    *start = at;
    return true;
  }
}

void LineReader::MoveTo(std::streamoff position) {
  in_->clear();
  in_->seekg(position);
}

bool STAT_HeaderName(const std::string& line, std::string* name) {
  if (g_open.empty() || g_close.empty()) return false;
  const std::string t = TrimStart(line);
  if (t.size() < g_open.size() + g_close.size()) return false;
  if (t.compare(0, g_open.size(), g_open) != 0) return false;
  if (t.compare(t.size() - g_close.size(), g_close.size(), g_close) != 0) return false;
  *name = t.substr(g_open.size(), t.size() - g_open.size() - g_close.size());
  return true;
}

CSection::CSection(unsigned nameId) { STAT_LoadString(nameId, &name_); }

namespace {

// Reads the section's next line; false at the end or at a header, where the
// reader is moved back so that the file's loop reads the header again.
bool SectionLine(LineReader& reader, std::string* line, std::streamoff* start) {
  if (!reader.Next(line, start)) return false;
  std::string name;
  if (STAT_HeaderName(*line, &name)) {
    reader.MoveTo(*start);
    return false;
  }
  return true;
}

}  // namespace

bool CSectionAlert::ParseFile(LineReader& reader) {
  std::string line;
  std::streamoff start = 0;
  while (SectionLine(reader, &line, &start)) {
    // An alert's group and number are 16-bit codes: one outside that range
    // is a damaged line, not the code its low bits would give.
    const char* at = line.c_str();
    long group = 0, number = 0;
    if (!LeadingNumber(&at, 0, 0xFFFF, &group) || !LeadingNumber(&at, 0, 0xFFFF, &number)) return false;
    entries_.push_back({static_cast<uint16_t>(group), static_cast<uint16_t>(number), start});
  }
  return true;
}

bool CSectionAlert::GetAlertMessage(uint16_t group, uint16_t number, LineReader& reader, std::string* text) const {
  for (const Entry& e : entries_) {
    if (e.group != group || e.number != number) continue;
    reader.MoveTo(e.position);
    std::string raw;
    if (!std::getline(reader.stream(), raw)) return false;
    size_t end = raw.size();
    while (end > 0 && IsTrailing(raw[end - 1])) --end;
    raw.resize(end);
    *text = raw;
    return true;
  }
  text->clear();
  return false;
}

bool CSectionImage::ParseFile(LineReader& reader) {
  std::string line;
  std::streamoff start = 0;
  if (!SectionLine(reader, &line, &start)) return true;
  char name[256] = {0};
  int consumed = 0;
  if (std::sscanf(line.c_str(), "%255s%n", name, &consumed) != 1) return false;
  // The length and the second number as 32-bit values, checked rather than
  // cut; a negative length would move the reading position backwards.
  const char* at = line.c_str() + consumed;
  long length = 0, second = 0;
  if (!LeadingNumber(&at, 0, INT32_MAX, &length) || !LeadingNumber(&at, INT32_MIN, INT32_MAX, &second)) {
    return false;
  }
  std::istream& in = reader.stream();
  in.clear();
  const std::streamoff data = in.tellg();
  if (data < 0) return false;
  entries_.push_back({name, static_cast<int32_t>(length), static_cast<int32_t>(second), data});
  in.seekg(0, std::ios::end);
  const std::streamoff end = in.tellg();
  in.seekg(data + length < end ? data + length : end);
  return true;
}

bool CSectionImage::GetImageBytes(const std::string& name, LineReader& reader, std::string* bytes) const {
  bytes->clear();
  for (const Entry& e : entries_) {
    if (e.name != name) continue;
    reader.MoveTo(e.position);
    std::string decoded;
    if (STAT_DecodeAscii85(reader.stream(), static_cast<size_t>(e.length), &decoded, kMaxImageBytes) != 0) {
      return false;
    }
    if (!STAT_CheckBitmap(decoded, nullptr)) return false;
    bytes->swap(decoded);
    return true;
  }
  return false;
}

bool CSectionStringDisplay::ParseFile(LineReader& reader) {
  std::string line, key, value;
  std::streamoff start = 0;
  while (SectionLine(reader, &line, &start)) {
    if (!SplitAtSeparator(line, &key, &value)) continue;
    (STAT_HasWildcard(key.c_str()) ? patterns_ : exact_).emplace_back(key, value);
  }
  return true;
}

bool CSectionStringDisplay::GetDisplayString(const std::string& key, std::string* text) const {
  for (const auto& e : exact_) {
    if (e.first == key) {
      *text = e.second;
      return true;
    }
  }
  for (const auto& e : patterns_) {
    if (STAT_WildcardMatch(key.c_str(), e.first.c_str())) {
      *text = e.second;
      return true;
    }
  }
  text->clear();
  return false;
}

bool CSectionSplitStringDisplay::ParseFile(LineReader& reader) {
  inUse_ = true;
  std::string line, key, value;
  std::streamoff start = 0;
  while (SectionLine(reader, &line, &start)) {
    if (!SplitAtSeparator(line, &key, &value)) continue;
    std::vector<std::string> names;
    std::stringstream parts(value);
    std::string name;
    while (std::getline(parts, name, ',')) {
      if (!name.empty()) names.push_back(name);
    }
    entries_.emplace_back(key, std::move(names));
  }
  return true;
}

uint32_t CSectionSplitStringDisplay::GetNumberOfDisplay(const std::string& key) const {
  for (const auto& e : entries_) {
    if (e.first == key) return static_cast<uint32_t>(e.second.size());
  }
  return 0;
}

const std::string* CSectionSplitStringDisplay::GetDisplayString(uint32_t index, const std::string& key) const {
  uint64_t n = 0;
  for (const auto& e : entries_) {
    if (e.first != key) continue;
    if (index < n + e.second.size()) return &e.second[static_cast<size_t>(index - n)];
    n += e.second.size();
  }
  return nullptr;
}

CBDDataFile::CBDDataFile() {
  STAT_LoadString(1220, &g_open);
  STAT_LoadString(1221, &g_close);
  STAT_LoadString(1222, &g_separator);
  for (CSection* s : std::initializer_list<CSection*>{&alert_, &trayName_, &paperSize_, &paperType_, &paperColor_,
                                                      &image_, &machineName_, &tonerColor_}) {
    if (!s->name().empty()) sections_[s->name()] = s;
  }
}

CBDDataFile::~CBDDataFile() { Close(); }

bool CBDDataFile::Open(const char* path) {
  if (stream_ || path == nullptr || *path == '\0') return false;
  WCHAR wide[1024];
  const int n = MultiByteToWideChar(CP_ACP, 0, path, -1, wide, 1024);
  if (n <= 0) return false;
  const std::string host = plat::ToHostPath(std::u16string(wide));
  // Lookups seek back into the file, so it must be a file, and one of a
  // size a data file has: a folder, a device (/dev/zero) or a pipe would
  // read as empty or without end.
  std::string why;
  if (!plat::CheckInputFile(host, kLargestDataFile, &why)) return false;
  auto file = std::make_unique<std::ifstream>(host, std::ios::in | std::ios::binary);
  if (!file->is_open()) return false;
  return OpenStream(std::move(file));
}

bool CBDDataFile::OpenStream(std::unique_ptr<std::istream> stream) {
  if (stream_ || !stream) return false;
  stream_ = std::move(stream);
  return ParseFile();
}

bool CBDDataFile::Close() {
  if (stream_) {
    stream_.reset();
    for (auto& s : sections_) s.second->Clear();
  }
  return false;
}

bool CBDDataFile::ParseFile() {
  for (auto& s : sections_) s.second->Clear();
  if (!stream_) return false;
  LineReader reader(stream_.get());
  reader.MoveTo(0);
  std::string line;
  std::streamoff start = 0;
  if (!reader.Next(&line, &start)) return true;
  char lang[3] = {0};
  int consumed = 0;
  if (std::sscanf(line.c_str(), "Lang:%2s%n", lang, &consumed) != 1) return false;
  const char* at = line.c_str() + consumed;
  long values[2] = {0, 0};
  if (!LeadingNumber(&at, INT32_MIN, INT32_MAX, &values[0]) || !LeadingNumber(&at, INT32_MIN, INT32_MAX, &values[1])) {
    return false;
  }
  languageValues_[0] = static_cast<int>(values[0]);
  languageValues_[1] = static_cast<int>(values[1]);
  language_ = lang;
  while (reader.Next(&line, &start)) {
    std::string name;
    if (!STAT_HeaderName(line, &name)) continue;
    auto it = sections_.find(name);
    if (it == sections_.end()) continue;
    if (!it->second->ParseFile(reader)) return false;
  }
  return true;
}

bool CBDDataFile::GetAlertMessage(uint16_t group, uint16_t number, std::string* text) {
  if (!stream_) {
    text->clear();
    return false;
  }
  LineReader reader(stream_.get());
  return alert_.GetAlertMessage(group, number, reader, text);
}

bool CBDDataFile::GetImageBytes(const char* name, std::string* bytes) {
  bytes->clear();
  if (!stream_ || name == nullptr) return false;
  LineReader reader(stream_.get());
  return image_.GetImageBytes(name, reader, bytes);
}

bool CBDDataFile::GetTrayNameDisplayString(const std::string& key, std::string* text) const {
  return trayName_.GetDisplayString(key, text);
}
bool CBDDataFile::GetPaperSizeDisplayString(const std::string& key, std::string* text) const {
  return paperSize_.GetDisplayString(key, text);
}
bool CBDDataFile::GetTonerColorDisplayString(const std::string& key, std::string* text) const {
  return tonerColor_.GetDisplayString(key, text);
}
bool CBDDataFile::GetPaperTypeDisplayString(const std::string& key, std::string* text) const {
  return paperType_.GetDisplayString(key, text);
}
bool CBDDataFile::GetPaperColorDisplayString(const std::string& key, std::string* text) const {
  return paperColor_.GetDisplayString(key, text);
}
uint32_t CBDDataFile::GetNumberOfMachineName(const std::string& key) const {
  return machineName_.GetNumberOfDisplay(key);
}
const std::string* CBDDataFile::GetMachineNameDisplayString(uint32_t index, const std::string& key) const {
  return machineName_.GetDisplayString(index, key);
}

CBDDataFile* STAT_DataFile() {
  // Lives as long as statinfo is loaded.
  static CBDDataFile file;
  return &file;
}

bool STAT_HasWildcard(const char* text) { return text && (std::strchr(text, '*') || std::strchr(text, '?')); }

bool STAT_WildcardMatch(const char* text, const char* pattern) {
  if (text == nullptr || pattern == nullptr) return false;
  const char* star = nullptr;  // the last '*' of the pattern seen
  const char* retry = nullptr;  // where the text resumes after it
  while (*text) {
    if (*pattern == '*') {
      star = pattern++;
      retry = text;
    } else if (*pattern == '?' || *pattern == *text) {
      ++pattern;
      ++text;
    } else if (star) {
      pattern = star + 1;
      text = ++retry;
    } else {
      return false;
    }
  }
  while (*pattern == '*') ++pattern;
  return *pattern == '\0';
}

int STAT_DecodeAscii85(std::istream& in, size_t limit, std::string* out, size_t maxOutput) {
  size_t used = 0;
  const auto next = [&](int* c) {
    if (used >= limit) return false;
    *c = in.get();
    if (*c == std::char_traits<char>::eof()) return false;
    ++used;
    return true;
  };
  int c = 0, previous = 0;
  // Up to and including "<~".
  for (;;) {
    if (!next(&c)) return -9999;
    if (previous == '<' && c == '~') break;
    previous = c;
  }
  static const uint64_t kPow85[5] = {52200625ull, 614125ull, 7225ull, 85ull, 1ull};
  uint64_t sum = 0;
  int k = 0;
  const auto emit = [&](int n) {
    if (out->size() + static_cast<size_t>(n) > maxOutput) return false;
    for (int i = 0; i < n; ++i) out->push_back(static_cast<char>((sum >> (24 - 8 * i)) & 0xFF));
    return true;
  };
  for (;;) {
    if (!next(&c)) return -9999;
    if (c == 0 || c == '\b' || c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' ' || c == 127) continue;
    if (c == '~') {
      if (!next(&c) || c != '>') return -4;
      if (k > 0) {
        // Padded with 'u' as the encoding defines; one character makes no byte.
        for (int i = k; i < 5; ++i) sum += 84 * kPow85[i];
        if (sum > 0xFFFFFFFFull) return -3;
        if (!emit(k - 1)) return -5;
      }
      return 0;
    }
    if (c == 'z') {
      if (k != 0) return -2;
      sum = 0;
      if (!emit(4)) return -5;
      continue;
    }
    if (c < '!' || c > 'u') return -1;
    sum += static_cast<uint64_t>(c - 33) * kPow85[k];
    if (++k == 5) {
      // "s8W-!" is the largest group: anything above is no 32-bit value.
      if (sum > 0xFFFFFFFFull) return -3;
      if (!emit(4)) return -5;
      sum = 0;
      k = 0;
    }
  }
}

}  // namespace statinfo
