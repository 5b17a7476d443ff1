// Texts that came from a printer over the network, made safe to show: a
// control character (below 32, and 127) is written as \xNN and a backslash
// as "\\", so that no terminal or window acts on what the agent sent.
// Header only, for every program that shows the status library's texts.
#pragma once

#include <string>

namespace statinfo {

inline std::string PrintableText(const std::string& text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    if (c == '\\') {
      out += "\\\\";
    } else if (c < 32 || c == 127) {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

}  // namespace statinfo
