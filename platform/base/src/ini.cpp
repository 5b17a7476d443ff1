// Profile (INI) files.
//
// A file is read whole on every call and kept as its lines, each with the
// bytes it has in the file; a write changes only the lines it must and puts
// every other line back byte for byte, then replaces the file through a new
// one, so that a reader never sees half a file. Files are outside input: any
// bytes are taken (undefined ones read as the code page's default
// character), and a file above kMaxFileBytes is treated as unreadable.
#include "win/ini.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "internal.h"
#include "plat/sysroot.h"
#include "text_internal.h"
#include "win/error.h"
#include "win/locale.h"

namespace {

using plat::text::EqualNoCase;

constexpr size_t kMaxFileBytes = 64u << 20;

std::mutex& ProfileLock() {
  static std::mutex* lock = new std::mutex;
  return *lock;
}

enum class Encoding { Ansi, Utf8, Utf16LE, Utf16BE };

struct Line {
  std::string raw;      // the bytes of the line in the file, without its end
  std::string end;      // the line end's bytes; empty for a last line without one
  std::u16string text;  // the line as text
};

struct Profile {
  bool exists = false;
  Encoding encoding = Encoding::Ansi;
  UINT codePage = 1252;  // of an ANSI file
  std::string bom;
  std::string newline;  // line end for new lines, in the file's encoding
  std::vector<Line> lines;
};

// ---- encodings ----

std::u16string DecodeBytes(const Profile& p, const std::string& raw) {
  switch (p.encoding) {
    case Encoding::Ansi:
      return plat::text::Decode(p.codePage, raw.data(), raw.size());
    case Encoding::Utf8:
      return plat::text::Decode(CP_UTF8, raw.data(), raw.size());
    case Encoding::Utf16LE:
    case Encoding::Utf16BE: {
      std::u16string out;
      out.reserve(raw.size() / 2 + 1);
      bool le = p.encoding == Encoding::Utf16LE;
      size_t i = 0;
      for (; i + 1 < raw.size(); i += 2) {
        unsigned a = static_cast<unsigned char>(raw[i]);
        unsigned b = static_cast<unsigned char>(raw[i + 1]);
        out += static_cast<char16_t>(le ? (a | (b << 8)) : ((a << 8) | b));
      }
      if (i < raw.size()) out += u'\xFFFD';  // half a character at the end of the file
      return out;
    }
  }
  return std::u16string();
}

std::string EncodeText(const Profile& p, const std::u16string& text) {
  switch (p.encoding) {
    case Encoding::Ansi:
      return plat::text::Encode(p.codePage, text);
    case Encoding::Utf8:
      return plat::text::Encode(CP_UTF8, text);
    case Encoding::Utf16LE:
    case Encoding::Utf16BE: {
      std::string out;
      out.reserve(text.size() * 2);
      bool le = p.encoding == Encoding::Utf16LE;
      for (char16_t c : text) {
        char lo = static_cast<char>(c & 0xFF);
        char hi = static_cast<char>(c >> 8);
        out += le ? lo : hi;
        out += le ? hi : lo;
      }
      return out;
    }
  }
  return std::string();
}

void SplitLines(Profile& p, const std::string& body) {
  const bool wide = p.encoding == Encoding::Utf16LE || p.encoding == Encoding::Utf16BE;
  const size_t unit = wide ? 2 : 1;
  const size_t n = body.size();
  const size_t limit = wide ? n - n % 2 : n;
  auto unitAt = [&](size_t i) -> unsigned {
    unsigned a = static_cast<unsigned char>(body[i]);
    if (!wide) return a;
    unsigned b = static_cast<unsigned char>(body[i + 1]);
    return p.encoding == Encoding::Utf16LE ? (a | (b << 8)) : ((a << 8) | b);
  };
  size_t start = 0;
  bool haveNewline = false;
  for (size_t i = 0; i < limit; i += unit) {
    if (unitAt(i) != u'\n') continue;
    size_t endStart = i;
    if (endStart >= start + unit && unitAt(endStart - unit) == u'\r') endStart -= unit;
    Line line;
    line.raw = body.substr(start, endStart - start);
    line.end = body.substr(endStart, i + unit - endStart);
    if (!haveNewline) {
      p.newline = line.end;
      haveNewline = true;
    }
    p.lines.push_back(std::move(line));
    start = i + unit;
  }
  if (start < n) {
    Line line;
    line.raw = body.substr(start);
    p.lines.push_back(std::move(line));
  }
  for (auto& line : p.lines) line.text = DecodeBytes(p, line.raw);
  if (!haveNewline) p.newline = EncodeText(p, u"\r\n");
}

// ---- files ----

// The host path of a profile file: a name without a folder is in the Windows
// folder, as on the original; no name at all is the system's own profile.
std::string HostPathOf(LPCWSTR fileName, bool* bareName) {
  std::u16string name = fileName ? std::u16string(fileName) : std::u16string(u"win.ini");
  *bareName = name.find_first_of(u"\\/:") == std::u16string::npos;
  if (name.empty()) return std::string();
  if (*bareName) {
    std::u16string dir = plat::internal::FolderSetting("windows_dir", u"C:\\Windows");
    name = dir + u"\\" + name;
  }
  return plat::ToHostPath(name);
}

// Reads the file; a missing, unreadable or oversized file gives an empty
// profile (exists false) and the reason in *error.
void LoadProfile(const std::string& host, Profile* p, DWORD* error) {
  *p = Profile();
  p->codePage = GetACP();
  p->newline = "\r\n";  // for a new file, which is ANSI
  *error = ERROR_SUCCESS;
  if (host.empty()) {
    *error = ERROR_INVALID_NAME;
    return;
  }
  int fd = open(host.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    *error = errno == ENOENT || errno == ENOTDIR ? ERROR_FILE_NOT_FOUND : ERROR_ACCESS_DENIED;
    return;
  }
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<unsigned long long>(st.st_size) > kMaxFileBytes) {
    close(fd);
    *error = ERROR_ACCESS_DENIED;
    return;
  }
  std::string data;
  data.resize(static_cast<size_t>(st.st_size));
  size_t got = 0;
  while (got < data.size()) {
    ssize_t r = read(fd, &data[got], data.size() - got);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) break;
    got += static_cast<size_t>(r);
  }
  // A file that grew while it was read is taken as far as it was read.
  data.resize(got);
  close(fd);
  p->exists = true;
  size_t skip = 0;
  if (data.size() >= 2 && static_cast<unsigned char>(data[0]) == 0xFF && static_cast<unsigned char>(data[1]) == 0xFE) {
    p->encoding = Encoding::Utf16LE;
    skip = 2;
  } else if (data.size() >= 2 && static_cast<unsigned char>(data[0]) == 0xFE &&
             static_cast<unsigned char>(data[1]) == 0xFF) {
    p->encoding = Encoding::Utf16BE;
    skip = 2;
  } else if (data.size() >= 3 && static_cast<unsigned char>(data[0]) == 0xEF &&
             static_cast<unsigned char>(data[1]) == 0xBB && static_cast<unsigned char>(data[2]) == 0xBF) {
    p->encoding = Encoding::Utf8;
    skip = 3;
  }
  p->bom = data.substr(0, skip);
  SplitLines(*p, data.substr(skip));
}

DWORD ErrorOfErrno(int err) {
  switch (err) {
    case ENOENT:
    case ENOTDIR:
      return ERROR_PATH_NOT_FOUND;
    case ENOSPC:
      return ERROR_DISK_FULL;
    default:
      return ERROR_ACCESS_DENIED;
  }
}

bool WriteAll(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    ssize_t r = write(fd, data.data() + done, data.size() - done);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    done += static_cast<size_t>(r);
  }
  return true;
}

// Writes the profile to a new file beside the old one and puts it in its place.
bool SaveProfile(const std::string& host, const Profile& p) {
  std::string data = p.bom;
  for (const auto& line : p.lines) {
    data += line.raw;
    data += line.end;
  }
  static std::atomic<unsigned> counter{0};
  std::string temp = host + ".new-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
  mode_t mode = 0644;
  struct stat st;
  if (stat(host.c_str(), &st) == 0) mode = st.st_mode & 07777;
  int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (fd < 0) {
    SetLastError(ErrorOfErrno(errno));
    return false;
  }
  bool ok = WriteAll(fd, data);
  int err = errno;
  if (close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (ok && rename(temp.c_str(), host.c_str()) != 0) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    unlink(temp.c_str());
    SetLastError(ErrorOfErrno(err));
    return false;
  }
  return true;
}

// ---- the lines' meaning ----

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r'; }

std::u16string Trim(const std::u16string& s) {
  size_t b = 0;
  size_t e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  return s.substr(b, e - b);
}

std::u16string Unquote(const std::u16string& v) {
  if (v.size() >= 2 && (v[0] == u'"' || v[0] == u'\'') && v.back() == v[0]) return v.substr(1, v.size() - 2);
  return v;
}

enum class Kind { Other, Section, Entry };

struct Parsed {
  Kind kind = Kind::Other;
  std::u16string name;      // section name or key
  std::u16string rawValue;  // trimmed, quotes kept
  bool hasEquals = false;
};

Parsed Parse(const std::u16string& text) {
  Parsed r;
  std::u16string t = Trim(text);
  if (t.empty() || t[0] == u';') return r;
  if (t[0] == u'[') {
    size_t close = t.find(u']');
    r.kind = Kind::Section;
    r.name = Trim(t.substr(1, close == std::u16string::npos ? std::u16string::npos : close - 1));
    return r;
  }
  r.kind = Kind::Entry;
  size_t eq = t.find(u'=');
  if (eq == std::u16string::npos) {
    r.name = t;
    return r;
  }
  r.hasEquals = true;
  r.name = Trim(t.substr(0, eq));
  r.rawValue = Trim(t.substr(eq + 1));
  return r;
}

const size_t kNone = static_cast<size_t>(-1);

// The header line of the first section of that name.
size_t FindSection(const Profile& p, const std::u16string& name, size_t from = 0) {
  for (size_t i = from; i < p.lines.size(); ++i) {
    Parsed e = Parse(p.lines[i].text);
    if (e.kind == Kind::Section && EqualNoCase(e.name, name)) return i;
  }
  return kNone;
}

// One past the last line of the section whose header is at `header`.
size_t SectionEnd(const Profile& p, size_t header) {
  for (size_t i = header + 1; i < p.lines.size(); ++i) {
    if (Parse(p.lines[i].text).kind == Kind::Section) return i;
  }
  return p.lines.size();
}

std::vector<std::u16string> SectionNames(const Profile& p) {
  std::vector<std::u16string> names;
  for (const auto& line : p.lines) {
    Parsed e = Parse(line.text);
    if (e.kind == Kind::Section) names.push_back(e.name);
  }
  return names;
}

std::vector<std::u16string> KeyNames(const Profile& p, const std::u16string& section) {
  std::vector<std::u16string> keys;
  size_t h = FindSection(p, section);
  if (h == kNone) return keys;
  size_t end = SectionEnd(p, h);
  for (size_t i = h + 1; i < end; ++i) {
    Parsed e = Parse(p.lines[i].text);
    if (e.kind == Kind::Entry) keys.push_back(e.name);
  }
  return keys;
}

std::vector<std::u16string> SectionLines(const Profile& p, const std::u16string& section) {
  std::vector<std::u16string> out;
  size_t h = FindSection(p, section);
  if (h == kNone) return out;
  size_t end = SectionEnd(p, h);
  for (size_t i = h + 1; i < end; ++i) {
    Parsed e = Parse(p.lines[i].text);
    if (e.kind != Kind::Entry) continue;
    out.push_back(e.hasEquals ? e.name + u"=" + e.rawValue : e.name);
  }
  return out;
}

bool FindValue(const Profile& p, const std::u16string& section, const std::u16string& key, std::u16string* value) {
  size_t h = FindSection(p, section);
  if (h == kNone) return false;
  size_t end = SectionEnd(p, h);
  for (size_t i = h + 1; i < end; ++i) {
    Parsed e = Parse(p.lines[i].text);
    if (e.kind == Kind::Entry && EqualNoCase(e.name, key)) {
      *value = Unquote(e.rawValue);
      return true;
    }
  }
  return false;
}

// ---- answers ----

struct Answer {
  bool isList = false;
  std::u16string value;
  std::vector<std::u16string> list;
  DWORD error = ERROR_SUCCESS;
};

std::u16string WideOrEmpty(LPCWSTR s) { return s ? std::u16string(s) : std::u16string(); }

Answer QueryString(LPCWSTR section, LPCWSTR key, LPCWSTR defaultValue, LPCWSTR fileName) {
  Answer a;
  bool bare = false;
  std::string host = HostPathOf(fileName, &bare);
  Profile p;
  std::lock_guard<std::mutex> g(ProfileLock());
  LoadProfile(host, &p, &a.error);
  if (!section) {
    a.isList = true;
    a.list = SectionNames(p);
  } else if (!key) {
    a.isList = true;
    a.list = KeyNames(p, section);
  } else if (!FindValue(p, section, key, &a.value)) {
    // The default loses its trailing blanks, as on the original.
    a.value = WideOrEmpty(defaultValue);
    while (!a.value.empty() && IsBlank(a.value.back())) a.value.pop_back();
  }
  return a;
}

// Where a text of `n` units may be cut without splitting a character.
size_t SafeCut(const std::u16string& s, size_t n) {
  if (n > 0 && n < s.size() && s[n - 1] >= 0xD800 && s[n - 1] <= 0xDBFF) --n;
  return n;
}

size_t SafeCut(const std::string& s, size_t n) {
  size_t i = 0;
  while (i < n) {
    size_t len = plat::text::IsLeadByte(CP_ACP, static_cast<unsigned char>(s[i])) && i + 1 < s.size() ? 2 : 1;
    if (i + len > n) break;
    i += len;
  }
  return i;
}

// A single text: cut to size-1 characters and terminated; the length copied.
template <typename C>
DWORD CopyValue(const std::basic_string<C>& v, C* out, DWORD size) {
  if (!out || size == 0) return 0;
  size_t n = v.size();
  if (n > size - 1) {
    n = SafeCut(v, size - 1);
    SetLastError(ERROR_MORE_DATA);
  }
  memcpy(out, v.data(), n * sizeof(C));
  out[n] = 0;
  return static_cast<DWORD>(n);
}

// A list of texts, each terminated, with one more terminator at the end.
// When it does not fit, the last text that fits in part is cut and followed
// by two terminators, and the answer is size-2, as on the original.
template <typename C>
DWORD CopyList(const std::vector<std::basic_string<C>>& list, C* out, DWORD size) {
  if (!out || size == 0) return 0;
  if (size == 1) {
    out[0] = 0;
    return 0;
  }
  size_t pos = 0;
  for (const auto& s : list) {
    if (pos + s.size() + 2 > size) {
      size_t room = size - 2 > pos ? size - 2 - pos : 0;
      size_t n = SafeCut(s, room < s.size() ? room : s.size());
      memcpy(out + pos, s.data(), n * sizeof(C));
      out[size - 2] = 0;
      out[size - 1] = 0;
      if (pos + n < size - 2) out[pos + n] = 0;
      SetLastError(ERROR_MORE_DATA);
      return size - 2;
    }
    memcpy(out + pos, s.data(), s.size() * sizeof(C));
    pos += s.size();
    out[pos++] = 0;
  }
  out[pos] = 0;
  if (pos == 0) out[1] = 0;
  return static_cast<DWORD>(pos);
}

// A text that is to become one line: it ends at its first line break.
std::u16string OneLine(const std::u16string& s) { return s.substr(0, s.find_first_of(u"\r\n")); }

Line MakeLine(const Profile& p, const std::u16string& text) {
  Line line;
  line.text = text;
  line.raw = EncodeText(p, text);
  line.end = p.newline;
  return line;
}

void EnsureLastLineEnds(Profile& p, size_t index) {
  if (index >= p.lines.size() || !p.lines[index].end.empty()) return;
  Line& line = p.lines[index];
  // Half a wide character at the end of a file becomes a whole one, so that
  // the lines after it stay in step.
  bool wide = p.encoding == Encoding::Utf16LE || p.encoding == Encoding::Utf16BE;
  if (wide && line.raw.size() % 2) line.raw += '\0';
  line.end = p.newline;
}

// Where the lines that belong to a section end: the blank lines and
// comments that lead to the next section stay with that one.
size_t SectionBodyEnd(const Profile& p, size_t header) {
  size_t end = SectionEnd(p, header);
  while (end > header + 1 && Parse(p.lines[end - 1].text).kind == Kind::Other) --end;
  return end;
}

bool DeleteSections(Profile& p, const std::u16string& section) {
  bool changed = false;
  size_t h;
  while ((h = FindSection(p, section)) != kNone) {
    p.lines.erase(p.lines.begin() + static_cast<std::ptrdiff_t>(h),
                  p.lines.begin() + static_cast<std::ptrdiff_t>(SectionBodyEnd(p, h)));
    changed = true;
  }
  return changed;
}

bool DeleteKey(Profile& p, const std::u16string& section, const std::u16string& key) {
  size_t h = FindSection(p, section);
  if (h == kNone) return false;
  bool changed = false;
  size_t end = SectionEnd(p, h);
  for (size_t i = h + 1; i < end;) {
    Parsed e = Parse(p.lines[i].text);
    if (e.kind == Kind::Entry && EqualNoCase(e.name, key)) {
      p.lines.erase(p.lines.begin() + static_cast<std::ptrdiff_t>(i));
      --end;
      changed = true;
    } else {
      ++i;
    }
  }
  return changed;
}

// Appends a section header at the end of the file; the index of the header.
size_t AppendSection(Profile& p, const std::u16string& section) {
  if (!p.lines.empty()) EnsureLastLineEnds(p, p.lines.size() - 1);
  p.lines.push_back(MakeLine(p, u"[" + section + u"]"));
  return p.lines.size() - 1;
}

void SetKey(Profile& p, const std::u16string& section, const std::u16string& key, const std::u16string& value) {
  size_t h = FindSection(p, section);
  if (h == kNone) h = AppendSection(p, section);
  size_t end = SectionEnd(p, h);
  size_t lastEntry = h;
  for (size_t i = h + 1; i < end; ++i) {
    Parsed e = Parse(p.lines[i].text);
    if (e.kind != Kind::Entry) continue;
    if (EqualNoCase(e.name, key)) {
      // The key keeps the spelling it has in the file.
      Line replaced = MakeLine(p, e.name + u"=" + value);
      replaced.end = p.lines[i].end;
      p.lines[i] = std::move(replaced);
      return;
    }
    lastEntry = i;
  }
  EnsureLastLineEnds(p, lastEntry);
  p.lines.insert(p.lines.begin() + static_cast<std::ptrdiff_t>(lastEntry + 1), MakeLine(p, key + u"=" + value));
}

void ReplaceSection(Profile& p, const std::u16string& section, const std::vector<std::u16string>& lines) {
  size_t h = FindSection(p, section);
  if (h == kNone) h = AppendSection(p, section);
  std::vector<Line> fresh;
  for (const auto& text : lines) fresh.push_back(MakeLine(p, text));
  size_t keepFrom = SectionBodyEnd(p, h);
  EnsureLastLineEnds(p, h);
  p.lines.erase(p.lines.begin() + static_cast<std::ptrdiff_t>(h + 1),
                p.lines.begin() + static_cast<std::ptrdiff_t>(keepFrom));
  p.lines.insert(p.lines.begin() + static_cast<std::ptrdiff_t>(h + 1), fresh.begin(), fresh.end());
}

std::u16string Narrow(LPCSTR s) { return s ? plat::text::Decode(CP_ACP, s, strlen(s)) : std::u16string(); }

}  // namespace

DWORD GetPrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR defaultValue, LPWSTR out, DWORD size,
                               LPCWSTR fileName) {
  if (!out || size == 0) return 0;
  Answer a = QueryString(section, key, defaultValue, fileName);
  SetLastError(a.error);
  return a.isList ? CopyList(a.list, out, size) : CopyValue(a.value, out, size);
}

DWORD GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR out, DWORD size,
                               LPCSTR fileName) {
  if (!out || size == 0) return 0;
  std::u16string s = Narrow(section);
  std::u16string k = Narrow(key);
  std::u16string d = Narrow(defaultValue);
  std::u16string f = Narrow(fileName);
  Answer a = QueryString(section ? s.c_str() : nullptr, key ? k.c_str() : nullptr, defaultValue ? d.c_str() : nullptr,
                         fileName ? f.c_str() : nullptr);
  SetLastError(a.error);
  if (!a.isList) return CopyValue(plat::text::Encode(CP_ACP, a.value), out, size);
  std::vector<std::string> list;
  for (const auto& item : a.list) list.push_back(plat::text::Encode(CP_ACP, item));
  return CopyList(list, out, size);
}

UINT GetPrivateProfileIntW(LPCWSTR section, LPCWSTR key, INT defaultValue, LPCWSTR fileName) {
  if (!section || !key) return static_cast<UINT>(defaultValue);
  Answer a = QueryString(section, key, u"", fileName);
  SetLastError(a.error);
  const std::u16string& v = a.value;
  if (v.empty()) return static_cast<UINT>(defaultValue);
  size_t i = 0;
  bool negative = false;
  if (i < v.size() && (v[i] == u'-' || v[i] == u'+')) negative = v[i++] == u'-';
  uint32_t n = 0;
  if (i + 1 < v.size() && v[i] == u'0' && (v[i + 1] == u'x' || v[i + 1] == u'X')) {
    for (i += 2; i < v.size(); ++i) {
      char16_t c = v[i];
      unsigned d;
      if (c >= u'0' && c <= u'9') {
        d = c - u'0';
      } else if (c >= u'a' && c <= u'f') {
        d = c - u'a' + 10;
      } else if (c >= u'A' && c <= u'F') {
        d = c - u'A' + 10;
      } else {
        break;
      }
      n = n * 16 + d;
    }
  } else {
    for (; i < v.size() && v[i] >= u'0' && v[i] <= u'9'; ++i) n = n * 10 + (v[i] - u'0');
  }
  return negative ? 0u - n : n;
}

DWORD GetPrivateProfileSectionW(LPCWSTR section, LPWSTR out, DWORD size, LPCWSTR fileName) {
  if (!out || size == 0) return 0;
  if (!section) {
    out[0] = 0;
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  bool bare = false;
  std::string host = HostPathOf(fileName, &bare);
  Profile p;
  DWORD error = ERROR_SUCCESS;
  std::vector<std::u16string> lines;
  {
    std::lock_guard<std::mutex> g(ProfileLock());
    LoadProfile(host, &p, &error);
    lines = SectionLines(p, section);
  }
  SetLastError(error);
  return CopyList(lines, out, size);
}

DWORD GetPrivateProfileSectionNamesW(LPWSTR out, DWORD size, LPCWSTR fileName) {
  return GetPrivateProfileStringW(nullptr, nullptr, nullptr, out, size, fileName);
}

BOOL WritePrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR value, LPCWSTR fileName) {
  // All three missing asks to write cached changes out: there are none.
  if (!section && !key && !value) return TRUE;
  if (!section) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  bool bare = false;
  std::string host = HostPathOf(fileName, &bare);
  if (host.empty()) {
    SetLastError(ERROR_INVALID_NAME);
    return FALSE;
  }
  std::u16string sec = OneLine(section);
  std::lock_guard<std::mutex> g(ProfileLock());
  Profile p;
  DWORD error = ERROR_SUCCESS;
  LoadProfile(host, &p, &error);
  if (!p.exists && error != ERROR_FILE_NOT_FOUND) {
    // An existing file that cannot be read is not replaced.
    SetLastError(error);
    return FALSE;
  }
  if (!key) {
    if (!DeleteSections(p, sec)) return TRUE;
  } else if (!value) {
    if (!DeleteKey(p, sec, OneLine(key))) return TRUE;
  } else {
    // Values are one line each: a line break would start new keys or sections.
    SetKey(p, sec, OneLine(key), OneLine(value));
  }
  if (!SaveProfile(host, p)) return FALSE;
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

BOOL WritePrivateProfileSectionW(LPCWSTR section, LPCWSTR data, LPCWSTR fileName) {
  if (!section) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  bool bare = false;
  std::string host = HostPathOf(fileName, &bare);
  if (host.empty()) {
    SetLastError(ERROR_INVALID_NAME);
    return FALSE;
  }
  std::u16string sec = OneLine(section);
  std::vector<std::u16string> lines;
  if (data) {
    for (const WCHAR* s = data; *s;) {
      std::u16string item(s);
      s += item.size() + 1;
      lines.push_back(OneLine(item));
    }
  }
  std::lock_guard<std::mutex> g(ProfileLock());
  Profile p;
  DWORD error = ERROR_SUCCESS;
  LoadProfile(host, &p, &error);
  if (!p.exists && error != ERROR_FILE_NOT_FOUND) {
    SetLastError(error);
    return FALSE;
  }
  if (!data) {
    if (!DeleteSections(p, sec)) return TRUE;
  } else {
    ReplaceSection(p, sec, lines);
  }
  if (!SaveProfile(host, p)) return FALSE;
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}
