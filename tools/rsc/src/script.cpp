// The resource script reader.
#include "rsc/script.h"

#include "script_internal.h"
#include "rsc/version_block.h"

#include <stdio.h>
#include <sys/stat.h>

#include <sstream>

namespace rsc {

namespace script_detail {

// Newline is absent because lines are split at it before they get here. '\r' counts as a blank, so
// a script with CRLF line ends reads the same as one with LF.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

// UTF-8 to UTF-16; throws on a malformed sequence.
std::u16string Utf8ToUtf16(const std::string& s) {
  std::u16string out;
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    unsigned cp;
    size_t len;
    if (c < 0x80) {
      cp = c;
      len = 1;
    } else if ((c & 0xE0) == 0xC0) {
      cp = c & 0x1F;
      len = 2;
    } else if ((c & 0xF0) == 0xE0) {
      cp = c & 0x0F;
      len = 3;
    } else if ((c & 0xF8) == 0xF0) {
      cp = c & 0x07;
      len = 4;
    } else {
      // A continuation byte with no lead byte before it (0x80..0xBF) ends up here too.
      throw ScriptError("invalid UTF-8");
    }
    // Must come before the loop below, which reads up to s[i + len - 1].
    if (i + len > s.size()) throw ScriptError("invalid UTF-8");
    for (size_t k = 1; k < len; ++k) {
      unsigned char t = static_cast<unsigned char>(s[i + k]);
      if ((t & 0xC0) != 0x80) throw ScriptError("invalid UTF-8");
      cp = (cp << 6) | (t & 0x3F);
    }
    // The smallest code point that needs each length, indexed by length. It refuses overlong
    // forms: C0 80 decodes to 0, below the 0x80 that a two-byte sequence must reach. The upper
    // limit is needed as well, since a lead byte such as F7 passes the mask test above but gives
    // at least 0x1C0000.
    static const unsigned kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) throw ScriptError("invalid UTF-8");
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
    i += len;
  }
  return out;
}

// Returns -1 for a character that is no hexadecimal digit, so callers test for a negative result.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A quoted text with its escapes, as UTF-16 (\u escapes give code units).
std::u16string Unescape(const std::string& raw) {
  std::u16string out;
  std::string plain;
  auto flush = [&] {
    out += Utf8ToUtf16(plain);
    plain.clear();
  };
  for (size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] != '\\') {
      plain += raw[i];
      continue;
    }
    // Tokenize keeps a backslash together with the character after it, so this guards the function
    // for any other caller.
    if (++i >= raw.size()) throw ScriptError("escape at the end of a text");
    switch (raw[i]) {
      case 'n':
        plain += '\n';
        break;
      case 't':
        plain += '\t';
        break;
      case 'r':
        plain += '\r';
        break;
      case '\\':
        plain += '\\';
        break;
      case '"':
        plain += '"';
        break;
      case 'u': {
        unsigned v = 0;
        for (int k = 0; k < 4; ++k) {
          int h = i + 1 < raw.size() ? HexValue(raw[i + 1]) : -1;
          if (h < 0) throw ScriptError("\\u needs four hexadecimal digits");
          v = v * 16 + static_cast<unsigned>(h);
          ++i;
        }
        flush();
        out += static_cast<char16_t>(v);
        break;
      }
      default:
        throw ScriptError(std::string("unknown escape \\") + raw[i]);
    }
  }
  flush();
  return out;
}

// Splits one line into tokens. A quoted token keeps its escapes undecoded and sets `quoted`, which
// lets callers tell "12" in quotes from the number 12, and an empty text from a missing argument.
// A blank line or one with only a comment gives an empty vector.
std::vector<Token> Tokenize(const std::string& line) {
  std::vector<Token> tokens;
  size_t i = 0;
  while (i < line.size()) {
    if (IsSpace(line[i])) {
      ++i;
      continue;
    }
    if (line[i] == '#') break;
    Token t;
    if (line[i] == '"') {
      t.quoted = true;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        if (line[i] == '\\' && i + 1 < line.size()) {
          t.text += line[i];
          t.text += line[i + 1];
          i += 2;
          continue;
        }
        if (line[i] == '"') {
          closed = true;
          ++i;
          break;
        }
        t.text += line[i++];
      }
      if (!closed) throw ScriptError("unterminated text");
      // A text must be followed by a blank, a comment or the end of the line, so "a""b" is an
      // error and not two tokens. The reverse needs no blank: an unquoted token simply ends at a
      // quote or '#'.
      if (i < line.size() && !IsSpace(line[i]) && line[i] != '#') throw ScriptError("missing blank after a text");
    } else {
      while (i < line.size() && !IsSpace(line[i]) && line[i] != '"' && line[i] != '#') t.text += line[i++];
    }
    tokens.push_back(t);
  }
  return tokens;
}

// Changes ASCII letters only and ignores the locale, so the bytes of UTF-8 sequences pass through
// unchanged.
std::string Upper(std::string s) {
  for (auto& c : s) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  return s;
}

// Takes no sign, so callers that allow negative numbers handle the '-' themselves. A leading zero
// does not mean octal: "010" is 10. "0x" alone is too short for the prefix test, is read as
// decimal and fails at the 'x'. `*out` is written only on success.
bool ParseNumber(const std::string& s, unsigned long* out) {
  if (s.empty()) return false;
  unsigned long v = 0;
  size_t i = 0;
  int base = 10;
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    base = 16;
    i = 2;
  }
  for (; i < s.size(); ++i) {
    int d = base == 16 ? HexValue(s[i]) : (s[i] >= '0' && s[i] <= '9' ? s[i] - '0' : -1);
    if (d < 0) return false;
    v = v * static_cast<unsigned long>(base) + static_cast<unsigned long>(d);
    if (v > 0xFFFFFFFFul) return false;
  }
  *out = v;
  return true;
}

// `what` names the argument in the error message. A quoted number is refused even if its digits
// are valid.
uint16_t Number16(const Token& t, const char* what) {
  unsigned long v;
  if (t.quoted || !ParseNumber(t.text, &v)) throw ScriptError(std::string(what) + " must be a number: '" + t.text + "'");
  if (v > 0xFFFF) throw ScriptError(std::string(what) + " out of range 0..65535: " + t.text);
  return static_cast<uint16_t>(v);
}

Id NameId(const Token& t, const char* what) {
  if (t.quoted) throw ScriptError(std::string(what) + " must be a number or an identifier, not a text");
  // A leading digit commits the token to being a number, so "12abc" is an error and not a text
  // name.
  if (!t.text.empty() && t.text[0] >= '0' && t.text[0] <= '9') return Id(Number16(t, what));
  for (char c : t.text) {
    bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
              c == '-';
    if (!ok) throw ScriptError(std::string("bad ") + what + " '" + t.text + "'");
  }
  // The loop above let only ASCII through, so this conversion can't throw.
  return Id::Text(Utf8ToUtf16(t.text));
}

// An empty file is a success with no bytes, which is why success is reported through `ok` and not
// by the result. After a read error the returned bytes may be partial, so callers check `ok`
// first.
std::string ReadFile(const std::string& path, bool* ok) {
  *ok = false;
  struct stat st;
  // Only regular files are accepted; a directory could otherwise be opened on some systems and
  // fail only when read.
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::string();
  FILE* f = fopen(path.c_str(), "rb");
  if (!f) return std::string();
  std::string bytes;
  char buf[65536];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
  *ok = !ferror(f);
  fclose(f);
  return bytes;
}

std::string Utf16ToUtf8(const std::u16string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    unsigned cp = s[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      throw ScriptError("a file name holds a lone surrogate");
    }
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

// The caller must make sure that at + 4 bytes exist. Each byte goes through unsigned char first,
// since a plain char of 0x80 or more may be negative and would spread its sign over the higher
// bits.
uint32_t Le32(const std::string& b, size_t at) {
  return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
         (static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8) |
         (static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16) |
         (static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24);
}

uint16_t Le16(const std::string& b, size_t at) {
  return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) | (static_cast<unsigned char>(b[at + 1]) << 8));
}

// A bitmap resource is the packed bitmap that follows a .bmp file's 14-byte header.
std::string BitmapData(const std::string& file) {
  // 12 bytes is the smallest info header there is. The size test also covers the four bytes that
  // Le32 reads at offset 14.
  if (file.size() < 14 + 12 || file[0] != 'B' || file[1] != 'M') throw ScriptError("not a BMP file");
  uint32_t infoSize = Le32(file, 14);
  // Added in 64 bits so that a header size near 0xFFFFFFFF can't wrap around and pass.
  if (infoSize < 12 || 14 + static_cast<uint64_t>(infoSize) > file.size()) throw ScriptError("not a BMP file");
  return file.substr(14);
}

// An icon resource is the whole .ico file; its directory must hold together.
void CheckIcon(const std::string& file) {
  if (file.size() < 6 || Le16(file, 0) != 0 || Le16(file, 2) != 1 || Le16(file, 4) == 0) {
    throw ScriptError("not an ICO file");
  }
  uint16_t count = Le16(file, 4);
  // The directory is a 6-byte header and 16 bytes per image, so two images need 38 bytes. Checking
  // it as a whole lets the loop below read any entry without another test.
  if (6 + 16ull * count > file.size()) throw ScriptError("not an ICO file");
  for (uint16_t i = 0; i < count; ++i) {
    size_t d = 6 + 16u * i;
    // An entry holds its image's byte count at offset 8 and its file position at offset 12. Both
    // are widened so that their sum can't wrap.
    uint64_t size = Le32(file, d + 8);
    uint64_t offset = Le32(file, d + 12);
    if (offset + size > file.size()) throw ScriptError("ICO file: an image lies past the end of the file");
  }
}

std::string Resolve(const std::string& baseDir, const std::string& path) {
  // An empty `baseDir` stands for the working directory; joining it with "/" would turn a relative
  // path into an absolute one.
  if (path.empty() || path[0] == '/' || baseDir.empty()) return path;
  return baseDir + "/" + path;
}

}  // namespace script_detail

using namespace script_detail;

namespace {

// An included script's own error, already placed at its file and line.
struct IncludedError {
  std::string message;
};

}  // namespace

// Reads one statement at a time and adds its resources to `out` straight away, so after a failure
// `out` still holds those of the earlier statements. Helpers throw ScriptError without a position;
// the handler at the end adds the script name and `lineNo`, which must therefore point at the
// right line whenever something throws.
bool CompileScript(const std::string& text, const std::string& scriptName, const std::string& baseDir,
                   ModuleWriter* out, std::string* error, std::vector<std::string>* inputs, int includeDepth,
                   uint16_t startLanguage) {
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  uint16_t language = startLanguage;
  try {
    while (std::getline(in, line)) {
      ++lineNo;
      std::vector<Token> t = Tokenize(line);
      // Blocks (dialogs, menus) run to their END line.
      auto block = [&](const char* what) {
        std::vector<std::vector<Token>> lines;
        std::vector<int> numbers;
        int depth = 1;
        // Kept so that a missing END is reported at the statement that opened the block and not at
        // the end of the script.
        const int start = lineNo;
        while (std::getline(in, line)) {
          ++lineNo;
          std::vector<Token> b = Tokenize(line);
          if (b.empty()) continue;
          std::string k = b[0].quoted ? std::string() : Upper(b[0].text);
          // Each POPUP has an END of its own. For MENU, POPUP, END, END the depth goes 1, 2, 1, 0:
          // the first END is stored as a body line for MenuTemplate, and the second closes the
          // block.
          if (k == "POPUP") ++depth;
          if (k == "END" && --depth == 0) return BlockLines{std::move(lines), std::move(numbers)};
          lines.push_back(std::move(b));
          // Runs parallel to `lines`. Blank lines are dropped from the body, so a line's number
          // can't be worked out from its index.
          numbers.push_back(lineNo);
        }
        lineNo = start;
        throw ScriptError(std::string(what) + " without END");
      };
      if (t.empty()) continue;
      if (t[0].quoted) throw ScriptError("a statement starts with a keyword");
      std::string kw = Upper(t[0].text);
      // `n` counts the keyword too. After this check t[1] to t[n - 1] exist.
      auto need = [&](size_t n, const char* form) {
        if (t.size() < n) throw ScriptError("too few arguments: " + std::string(form));
        if (t.size() > n) throw ScriptError("unexpected '" + t[n].text + "' after " + std::string(form));
      };
      auto fileArg = [&](const Token& tok) {
        if (!tok.quoted) throw ScriptError("the file name must be a quoted text");
        std::string name = Utf16ToUtf8(Unescape(tok.text));
        if (name.empty()) throw ScriptError("empty file name");
        std::string path = Resolve(baseDir, name);
        bool ok;
        std::string bytes = ReadFile(path, &ok);
        if (!ok) throw ScriptError("cannot read file '" + path + "'");
        // Recorded only after a successful read, so a file that can't be read does not appear in
        // the list.
        if (inputs) inputs->push_back(path);
        return bytes;
      };
      auto add = [&](const Id& type, const Id& name, const std::string& bytes) {
        if (!out->Add(type, name, language, std::vector<uint8_t>(bytes.begin(), bytes.end()))) {
          throw ScriptError("duplicate resource");
        }
      };
      if (kw == "INCLUDE") {
        // Another script beside this one, compiled in place: large modules
        // keep each area's resources in a file of its own.
        need(2, "INCLUDE \"<script>\"");
        if (!t[1].quoted) throw ScriptError("the script name must be a quoted text");
        std::string name = Utf16ToUtf8(Unescape(t[1].text));
        if (name.empty()) throw ScriptError("empty script name");
        // Also ends a script that includes itself, directly or through others. The outermost
        // script is at depth 0, so a script at depth 16 still compiles but can't include another.
        if (includeDepth >= 16) throw ScriptError("scripts included more than 16 deep");
        std::string path = Resolve(baseDir, name);
        bool ok;
        std::string sub = ReadFile(path, &ok);
        if (!ok) throw ScriptError("cannot read script '" + path + "'");
        if (inputs) inputs->push_back(path);
        size_t slash = path.find_last_of('/');
        // Paths in the included script are relative to its own folder. For "/a.rc" the slash is at
        // 0 and one character is kept, giving "/"; an empty folder would mean the working
        // directory.
        std::string dir = slash == std::string::npos ? std::string() : path.substr(0, slash ? slash : 1);
        std::string subError;
        // The language goes in by value, so a LANGUAGE statement in the included script has no
        // effect on the statements after the INCLUDE.
        if (!CompileScript(sub, path, dir, out, &subError, inputs, includeDepth + 1, language)) {
          throw IncludedError{subError};
        }
      } else if (kw == "LANGUAGE") {
        need(2, "LANGUAGE <number>");
        language = Number16(t[1], "language");
      } else if (kw == "STRING") {
        need(3, "STRING <number> \"<text>\"");
        uint16_t id = Number16(t[1], "string number");
        if (!t[2].quoted) throw ScriptError("the string must be a quoted text");
        if (!out->AddString(id, Unescape(t[2].text), language)) {
          throw ScriptError("duplicate string " + std::to_string(id));
        }
      } else if (kw == "RCDATA") {
        need(3, "RCDATA <name> \"<file>\"");
        Id name = NameId(t[1], "name");
        add(Id(kTypeRcData), name, fileArg(t[2]));
      } else if (kw == "BITMAP") {
        need(3, "BITMAP <name> \"<file>\"");
        Id name = NameId(t[1], "name");
        add(Id(kTypeBitmap), name, BitmapData(fileArg(t[2])));
      } else if (kw == "ICON") {
        need(3, "ICON <name> \"<file>\"");
        Id name = NameId(t[1], "name");
        std::string bytes = fileArg(t[2]);
        // Must run before the directory is cut out below, which relies on the image count and on
        // the directory lying within the file.
        CheckIcon(bytes);
        add(Id(kTypeIcon), name, bytes);
        // The icon's group under the same name: its directory, so that a
        // module can be asked whether it holds the icon as a group.
        add(Id(kTypeGroupIcon), name, bytes.substr(0, 6 + 16u * Le16(bytes, 4)));
      } else if (kw == "DIALOG" || kw == "DIALOGEX") {
        // Only the minimum is checked here, enough for t[1] to exist; DialogTemplate refuses extra
        // arguments.
        if (t.size() < 6) throw ScriptError("too few arguments: DIALOG <name> <x> <y> <width> <height>");
        Id name = NameId(t[1], "name");
        BlockLines body = block("DIALOG");
        // The number of the END line. DialogTemplate moves `lineNo` to each body line it reads, so
        // that an error names that line; without restoring it, the statements after the block
        // would be numbered wrongly.
        int at = lineNo;
        add(Id(kTypeDialog), name, DialogTemplate(t, body, &lineNo));
        lineNo = at;
      } else if (kw == "MENU") {
        need(2, "MENU <name>");
        Id name = NameId(t[1], "name");
        BlockLines body = block("MENU");
        int at = lineNo;
        add(Id(kTypeMenu), name, MenuTemplate(body, &lineNo));
        lineNo = at;
      } else if (kw == "VERSION") {
        // The keyword and the version make two tokens and each key brings its text, so a valid
        // count is even. Three tokens mean a key without a text.
        if (t.size() < 2 || t.size() % 2 != 0) {
          throw ScriptError("VERSION \"<file version>\" [\"<key>\" \"<text>\"]...");
        }
        VersionInfo info;
        if (!t[1].quoted) throw ScriptError("the version must be a quoted text");
        info.fileVersion = Unescape(t[1].text);
        // With language 0 the block's string table keeps the default 0x0409 (1033), while the
        // resource itself is still stored under language 0.
        if (language != 0) info.language = language;
        for (size_t k = 2; k + 1 < t.size(); k += 2) {
          if (!t[k].quoted || !t[k + 1].quoted) throw ScriptError("keys and texts must be quoted texts");
          info.strings.emplace_back(Unescape(t[k].text), Unescape(t[k + 1].text));
        }
        std::vector<uint8_t> block;
        if (!BuildVersionBlock(info, &block)) {
          throw ScriptError("the version must be one to four numbers (at most 65535) with texts that are not empty");
        }
        // The name is fixed at 1, so there can be one VERSION per language.
        if (!out->Add(Id(kTypeVersion), Id(1), language, block)) throw ScriptError("duplicate resource");
      } else if (kw == "DATA") {
        need(4, "DATA <type> <name> \"<file>\"");
        Id type = NameId(t[1], "type");
        Id name = NameId(t[2], "name");
        add(type, name, fileArg(t[3]));
      } else {
        throw ScriptError("unknown statement '" + t[0].text + "'");
      }
    }
  } catch (const ScriptError& e) {
    if (error) *error = scriptName + ":" + std::to_string(lineNo) + ": " + e.message;
    return false;
  } catch (const IncludedError& e) {
    // The message already starts with the inner script's name and line, so only the including
    // place is appended. Nested includes add one such line per level, innermost first.
    if (error) *error = e.message + "\n  (included from " + scriptName + ":" + std::to_string(lineNo) + ")";
    return false;
  }
  return true;
}

// `path` itself is not added to `inputs`, which receives only the files that the script names; a
// caller tracking dependencies has to add it.
bool CompileScriptFile(const std::string& path, ModuleWriter* out, std::string* error,
                       std::vector<std::string>* inputs) {
  bool ok;
  std::string text = ReadFile(path, &ok);
  if (!ok) {
    if (error) *error = path + ": cannot read the script";
    return false;
  }
  size_t slash = path.find_last_of('/');
  std::string dir = slash == std::string::npos ? std::string() : path.substr(0, slash ? slash : 1);
  // Starts at include depth 0 and language 0 through the default arguments.
  return CompileScript(text, path, dir, out, error, inputs);
}

}  // namespace rsc
