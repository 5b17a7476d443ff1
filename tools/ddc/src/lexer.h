// Tokens of the description source.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ddc {

struct Token {
  enum Kind { kEnd, kIdent, kNumber, kString, kPunct };
  Kind kind = kEnd;
  std::string text;   // identifier, string contents (UTF-8), punctuation or number spelling
  int64_t integer = 0;
  double real = 0;
  bool isInteger = true;
  int line = 0;
};

// Splits a source into tokens: identifiers, numbers (decimal, 0x
// hexadecimal, with a sign, with a fraction for floats), double-quoted
// strings with \\ \" \n \t \xHH escapes, and the punctuation { } [ ] ( )
// and =. Commas and semicolons separate like blanks. Comments run from "#"
// or "//" to the end of the line.
bool Tokenize(const std::string& source, std::vector<Token>* tokens, int* errorLine, std::string* error);

}  // namespace ddc
