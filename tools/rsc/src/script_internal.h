// What the readers of a resource script's statements share: tokens, errors
// and the readers of numbers, names and texts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rsc/writer.h"

namespace rsc {
namespace script_detail {

struct Token {
  bool quoted = false;
  std::string text;  // UTF-8, escapes not yet read
};

class ScriptError {
 public:
  explicit ScriptError(std::string m) : message(std::move(m)) {}
  std::string message;
};

// The lines of a block (without its first and END lines) and their numbers.
struct BlockLines {
  std::vector<std::vector<Token>> lines;
  std::vector<int> numbers;
};

std::vector<Token> Tokenize(const std::string& line);
// UTF-8 to UTF-16; throws ScriptError on a malformed sequence.
std::u16string Utf8ToUtf16(const std::string& s);
std::u16string Unescape(const std::string& raw);
std::string Upper(std::string s);
bool ParseNumber(const std::string& s, unsigned long* out);
uint16_t Number16(const Token& t, const char* what);
Id NameId(const Token& t, const char* what);

// The bytes of a dialog template (DIALOG name x y cx cy, then its block),
// and of a menu. On an error *lineNo is set to the offending line.
std::string DialogTemplate(const std::vector<Token>& header, const BlockLines& body, int* lineNo);
std::string MenuTemplate(const BlockLines& body, int* lineNo);

}  // namespace script_detail
}  // namespace rsc
