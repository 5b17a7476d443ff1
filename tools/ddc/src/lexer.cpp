/*
 * Walks the source once with a single index and turns it into a flat token list that closes with a
 * kEnd token. The first character of each token picks the branch, and every branch leaves the
 * index just past what it consumed. The line counter moves only on newlines seen by the main loop,
 * so no branch may swallow one. The first error stops the scan, and tokens already collected stay
 * in the list.
 */
#include "lexer.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>

namespace ddc {

namespace {

// The cast matters for bytes above 127: a negative char passed to isalpha or isalnum is undefined
// behaviour.
bool IsIdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
// Returns -1 for a character that is no hexadecimal digit, so callers test for >= 0 before using
// the value; 'c' gives 12.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool Tokenize(const std::string& src, std::vector<Token>* tokens, int* errorLine, std::string* error) {
  tokens->clear();
  int line = 1;
  size_t i = 0;
  const size_t n = src.size();
  auto fail = [&](const std::string& message) {
    *errorLine = line;
    *error = message;
    return false;
  };
  while (i < n) {
    const char c = src[i];
    if (c == '\n') {
      ++line;
      ++i;
      continue;
    }
    if (c == ' ' || c == '\t' || c == '\r' || c == ';' || c == ',') {
      ++i;
      continue;
    }
    // Stops in front of the newline, so that the branch above still counts the line.
    if (c == '#' || (c == '/' && i + 1 < n && src[i + 1] == '/')) {
      while (i < n && src[i] != '\n') ++i;
      continue;
    }
    Token t;
    t.line = line;
    if (IsIdentStart(c)) {
      size_t j = i;
      while (j < n && IsIdentChar(src[j])) ++j;
      t.kind = Token::kIdent;
      t.text = src.substr(i, j - i);
      i = j;
    } else if (std::isdigit(static_cast<unsigned char>(c)) ||
               ((c == '-' || c == '+') && i + 1 < n && std::isdigit(static_cast<unsigned char>(src[i + 1])))) {
      size_t j = i;
      if (src[j] == '-' || src[j] == '+') ++j;
      // Read from i, because j has already moved past the sign.
      const bool negative = src[i] == '-';
      if (src[j] == '0' && j + 1 < n && (src[j + 1] == 'x' || src[j + 1] == 'X')) {
        j += 2;
        const size_t digits = j;
        uint64_t v = 0;
        while (j < n && HexDigit(src[j]) >= 0) {
          v = v * 16 + static_cast<uint64_t>(HexDigit(src[j]));
          // Checked after each digit: v is at most 0xFFFFFFFF before the next multiplication, so
          // the 64-bit value cannot wrap however long the number is.
          if (v > 0xFFFFFFFFull) return fail("number too large");
          ++j;
        }
        if (j == digits) return fail("hexadecimal number without digits");
        t.integer = negative ? -static_cast<int64_t>(v) : static_cast<int64_t>(v);
      } else {
        while (j < n && std::isdigit(static_cast<unsigned char>(src[j]))) ++j;
        bool real = false;
        if (j < n && src[j] == '.') {
          real = true;
          ++j;
          while (j < n && std::isdigit(static_cast<unsigned char>(src[j]))) ++j;
        }
        if (j < n && (src[j] == 'e' || src[j] == 'E')) {
          real = true;
          ++j;
          if (j < n && (src[j] == '-' || src[j] == '+')) ++j;
          while (j < n && std::isdigit(static_cast<unsigned char>(src[j]))) ++j;
        }
        const std::string spelling = src.substr(i, j - i);
        if (real) {
          t.isInteger = false;
          t.real = std::strtod(spelling.c_str(), nullptr);
        } else {
          // strtoll sets errno on overflow but does not clear it, so a value left by an earlier
          // call would look like a failure.
          errno = 0;
          const long long v = std::strtoll(spelling.c_str(), nullptr, 10);
          // The range joins signed and unsigned 32-bit numbers: -2147483648 to 4294967295.
          if (errno != 0 || v > 0xFFFFFFFFll || v < -0x80000000ll) return fail("number out of range: " + spelling);
          t.integer = v;
          t.real = static_cast<double>(v);
        }
      }
      // Without this, "12ab" would split silently into the number 12 and the identifier ab.
      if (j < n && IsIdentChar(src[j])) return fail("bad number: " + src.substr(i, j - i + 1));
      t.kind = Token::kNumber;
      t.text = src.substr(i, j - i);
      // Gives integers a real value too, which the hexadecimal branch has not set; "0x10" ends
      // with integer 16 and real 16.0.
      if (t.isInteger) t.real = static_cast<double>(t.integer);
      i = j;
    } else if (c == '"') {
      ++i;
      std::string s;
      for (;;) {
        // A string cannot span lines, which also keeps the line count right; a line break inside
        // one is written as \n.
        if (i >= n || src[i] == '\n') return fail("text without its closing quote");
        char ch = src[i++];
        if (ch == '"') break;
        if (ch == '\\') {
          if (i >= n) return fail("text without its closing quote");
          const char e = src[i++];
          switch (e) {
            case '\\': s += '\\'; break;
            case '"': s += '"'; break;
            case 'n': s += '\n'; break;
            case 't': s += '\t'; break;
            case 'x': {
              // Both digits must be present: \x41 gives 4 * 16 + 1 = 65, the letter A, and \x4
              // before the closing quote fails.
              if (i + 1 >= n || HexDigit(src[i]) < 0 || HexDigit(src[i + 1]) < 0) {
                return fail("\\x needs two hexadecimal digits");
              }
              s += static_cast<char>(HexDigit(src[i]) * 16 + HexDigit(src[i + 1]));
              i += 2;
              break;
            }
            default:
              return fail(std::string("unknown escape \\") + e);
          }
        } else {
          s += ch;
        }
      }
      t.kind = Token::kString;
      t.text = s;
    } else if (c == '{' || c == '}' || c == '[' || c == ']' || c == '(' || c == ')' || c == '=') {
      t.kind = Token::kPunct;
      t.text = std::string(1, c);
      ++i;
    } else {
      return fail(std::string("unexpected character '") + c + "'");
    }
    tokens->push_back(t);
  }
  Token end;
  end.kind = Token::kEnd;
  end.line = line;
  tokens->push_back(end);
  return true;
}

}  // namespace ddc
