// UTF-8 <-> UTF-16: the one conversion that the code page functions (for
// CP_UTF8) and the layer's own helpers (host paths, settings, environment)
// share, so that a text reads the same whichever way it comes in.
#include <string>

#include "plat/sysroot.h"
#include "text_internal.h"

namespace plat {
namespace text {
namespace {

// Converts text between UTF-8 bytes and UTF-16 units, appending to a string the caller owns. The
// decoder picks a sequence length from the lead byte, checks the bytes after it and passes the
// finished code point on to be split into surrogates; the encoder joins surrogates again before it
// writes bytes. Malformed input becomes U+FFFD, except that a strict decode stops there and
// returns false. The two string wrappers at the end take the lenient way and drop the result flag.
void AppendCodePoint(std::u16string& out, unsigned cp) {
  if (cp >= 0x10000) {
    cp -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (cp >> 10));
    out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
  } else {
    out += static_cast<char16_t>(cp);
  }
}

}  // namespace

bool DecodeUtf8(const unsigned char* p, size_t n, bool strict, std::u16string& out) {
  // A sequence of n bytes gives at most n units (one byte gives one, four give two), so one
  // reservation is enough.
  out.reserve(out.size() + n);
  size_t i = 0;
  while (i < n) {
    unsigned char b = p[i];
    if (b < 0x80) {
      out += static_cast<char16_t>(b);
      ++i;
      continue;
    }
    size_t len = 0;
    // lo and hi bound only the next byte. The lead bytes below tighten them for the second byte,
    // to refuse overlong forms, surrogates and values above U+10FFFF; the loop then widens them
    // again.
    unsigned char lo = 0x80;
    unsigned char hi = 0xBF;
    unsigned cp = 0;
    // C0 and C1 could only begin overlong forms, so they keep len at 0, as stray continuation
    // bytes and F5 to FF do.
    if (b >= 0xC2 && b <= 0xDF) {
      len = 2;
      cp = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
      len = 3;
      cp = b & 0x0F;
      if (b == 0xE0) lo = 0xA0;
      if (b == 0xED) hi = 0x9F;  // no surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
      len = 4;
      cp = b & 0x07;
      if (b == 0xF0) lo = 0x90;
      if (b == 0xF4) hi = 0x8F;
    }
    if (len == 0) {
      if (strict) return false;
      out += u'\xFFFD';
      ++i;
      continue;
    }
    size_t k = 1;
    for (; k < len && i + k < n; ++k) {
      unsigned char c = p[i + k];
      if (c < lo || c > hi) break;
      lo = 0x80;
      hi = 0xBF;
      cp = (cp << 6) | (c & 0x3F);
    }
    // Skips just the bytes accepted so far, and the offending byte is read again as a lead. E2 82
    // 41 gives one U+FFFD and then "A".
    if (k < len) {
      if (strict) return false;
      out += u'\xFFFD';
      i += k;
      continue;
    }
    AppendCodePoint(out, cp);
    i += len;
  }
  return true;
}

bool EncodeUtf8(const char16_t* w, size_t n, std::string& out) {
  bool valid = true;
  out.reserve(out.size() + n);
  for (size_t i = 0; i < n; ++i) {
    unsigned cp = w[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < n && w[i + 1] >= 0xDC00 && w[i + 1] <= 0xDFFF) {
      // The pair D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
      cp = 0x10000 + ((cp - 0xD800) << 10) + (w[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = 0xFFFD;  // a lone surrogate
      valid = false;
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
  return valid;
}

}  // namespace text

std::u16string Utf8ToWide(const std::string& s) {
  std::u16string out;
  text::DecodeUtf8(reinterpret_cast<const unsigned char*>(s.data()), s.size(), false, out);
  return out;
}

std::string WideToUtf8(const std::u16string& s) {
  std::string out;
  text::EncodeUtf8(s.data(), s.size(), out);
  return out;
}

}  // namespace plat
