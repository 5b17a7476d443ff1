// Escaping outside text for a terminal.
#include "plat/shown_text.h"

namespace plat {

size_t Utf8SequenceAt(const std::string& text, size_t i, size_t end) {
  if (end > text.size() || i >= end) return 0;
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  size_t length;
  unsigned char lo = 0x80, hi = 0xBF;  // bounds of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) lo = 0xA0;
    if (lead == 0xED) hi = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) lo = 0x90;
    if (lead == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  if (i + length > end) return 0;
  if (byte(i + 1) < lo || byte(i + 1) > hi) return 0;
  for (size_t k = 2; k < length; ++k) {
    if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
  }
  return length;
}

namespace {

void Hex(unsigned char c, std::string* out) {
  static const char kDigits[] = "0123456789ABCDEF";
  *out += "\\x";
  *out += kDigits[c >> 4];
  *out += kDigits[c & 15];
}

}  // namespace

std::string ShownText(const std::string& text, size_t limit) {
  const size_t end = text.size() < limit ? text.size() : limit;
  std::string out;
  out.reserve(end + 8);
  for (size_t i = 0; i < end;) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      if (c < 0x20 || c == 0x7F) {
        Hex(c, &out);
      } else if (c == '\\') {
        out += "\\\\";
      } else {
        out += static_cast<char>(c);
      }
      ++i;
      continue;
    }
    const size_t n = Utf8SequenceAt(text, i, end);
    // U+0080..U+009F are C2 80..C2 9F.
    if (n == 0 || (n == 2 && c == 0xC2 && static_cast<unsigned char>(text[i + 1]) <= 0x9F)) {
      for (size_t k = 0; k < (n ? n : 1); ++k) Hex(static_cast<unsigned char>(text[i + k]), &out);
      i += n ? n : 1;
      continue;
    }
    out.append(text, i, n);
    i += n;
  }
  if (text.size() > end) out += "...";
  return out;
}

}  // namespace plat
