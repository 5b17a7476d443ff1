#include "model/conversions.h"

#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/scramble.h"
#include "win/heap.h"
#include "win/locale.h"

namespace Qzpf {

namespace {

constexpr UINT kUtf8 = 65001;
constexpr UINT kShiftJis = 932;

WString ToWide(UINT codePage, const char* text, int bytes) {
  if (bytes <= 0) return WString();
  const int n = MultiByteToWideChar(codePage, 0, text, bytes, nullptr, 0);
  if (n <= 0) return WString();
  WString out(static_cast<size_t>(n), u'\0');
  if (MultiByteToWideChar(codePage, 0, text, bytes, &out[0], n) != n) return WString();
  return out;
}

int HexDigit(int c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

WString Utf8ToWide(const NString& text) {
  return ToWide(kUtf8, text.data(), static_cast<int>(text.size()));
}

NString WideToUtf8(const WString& text) {
  if (text.empty()) return NString();
  const int chars = static_cast<int>(text.size());
  const int n = WideCharToMultiByte(kUtf8, 0, text.data(), chars, nullptr, 0, nullptr, nullptr);
  if (n <= 0) return NString();
  NString out(static_cast<size_t>(n), '\0');
  if (WideCharToMultiByte(kUtf8, 0, text.data(), chars, &out[0], n, nullptr, nullptr) != n) return NString();
  return out;
}

int ShiftJisToWide(const char* text, WCHAR** out) {
  if (out) *out = nullptr;
  if (!text || !out) return 0;
  const int n = MultiByteToWideChar(kShiftJis, 0, text, -1, nullptr, 0);
  if (n <= 0) return 0;
  auto* buffer = static_cast<WCHAR*>(GlobalAlloc(GPTR, static_cast<SIZE_T>(n) * sizeof(WCHAR)));
  if (!buffer) return 0;
  if (MultiByteToWideChar(kShiftJis, 0, text, -1, buffer, n) != n) {
    GlobalFree(buffer);
    return 0;
  }
  *out = buffer;
  return n;
}

WString CodePage932ToWide(const NString& text) {
  return ToWide(kShiftJis, text.data(), static_cast<int>(text.size()));
}

WString StripAccelerators(const WString& text) {
  WString s = text;
  for (size_t i = 0; i + 1 < s.size();) {
    if (s[i] == u'(' && s[i + 1] == u'&' && i + 3 < s.size() && s[i + 3] == u')') {
      s.erase(i, 4);
    } else {
      ++i;
    }
  }
  for (size_t i = 0; i < s.size();) {
    if (s[i] != u'&') {
      ++i;
    } else if (i + 1 < s.size() && s[i + 1] == u'&') {
      s.erase(i + 1, 1);
      ++i;
    } else {
      s.erase(i, 1);
    }
  }
  return s;
}

NString ToUpperAscii(const NString& text) {
  NString s = text;
  for (char& c : s) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return s;
}

bool ParseUnsigned(const char* text, uint32_t* value) {
  uint64_t v = 0;
  if (text) {
    for (const char* p = text; *p; ++p) {
      if (*p < '0' || *p > '9') return false;
      v = v * 10 + static_cast<uint64_t>(*p - '0');
      if (v > 0xFFFFFFFFULL) return false;
    }
  }
  if (value) *value = static_cast<uint32_t>(v);
  return true;
}

bool ParseInt(const char* text, int32_t* value) {
  if (text && text[0] == '-') {
    const char* p = text + 1;
    while (*p == '0') ++p;
    int64_t v = 0;
    for (; *p; ++p) {
      if (*p < '0' || *p > '9') return false;
      v = v * 10 - (*p - '0');
      if (v < INT32_MIN) return false;
    }
    if (value) *value = static_cast<int32_t>(v);
    return true;
  }
  uint32_t u = 0;
  if (!ParseUnsigned(text, &u) || u > static_cast<uint32_t>(INT32_MAX)) return false;
  if (value) *value = static_cast<int32_t>(u);
  return true;
}

NString IntToString(int32_t value) { return std::to_string(value); }

int32_t ParseNumber(const NString& text) {
  const bool hex = text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  const long long v = std::strtoll(text.c_str(), nullptr, hex ? 16 : 10);
  if (v > INT32_MAX) return INT32_MAX;
  if (v < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(v);
}

WString EncodeHexWide(const WString& text) {
  static const char16_t kDigits[] = u"0123456789abcdef";
  WString out;
  out.reserve(text.size() * 4);
  for (char16_t c : text) {
    for (int shift = 12; shift >= 0; shift -= 4) out.push_back(kDigits[(c >> shift) & 15]);
  }
  return out;
}

WString DecodeHexWide(const WString& text) {
  if (text.size() % 4 != 0) return WString();
  WString out;
  for (size_t i = 0; i < text.size(); i += 4) {
    unsigned v = 0;
    for (size_t k = 0; k < 4; ++k) {
      const char16_t c = text[i + k];
      const int d = c < 128 ? HexDigit(static_cast<int>(c)) : -1;
      if (d < 0) return out;
      v = (v << 4) | static_cast<unsigned>(d);
    }
    out.push_back(static_cast<char16_t>(v));
  }
  return out;
}

NString EncodeHexBytes(const void* bytes, size_t length) {
  static const char kDigits[] = "0123456789abcdef";
  NString out;
  const auto* p = static_cast<const uint8_t*>(bytes);
  for (size_t i = 0; p && i < length; ++i) {
    out.push_back(kDigits[p[i] >> 4]);
    out.push_back(kDigits[p[i] & 15]);
  }
  return out;
}

HRESULT DecodeHexBytes(const NString& text, void* buffer, uint32_t* size) {
  if (!size) return E_FAIL;
  std::vector<uint8_t> bytes;
  for (size_t i = 0; i < text.size(); i += 2) {
    const int high = HexDigit(static_cast<unsigned char>(text[i]));
    if (high < 0) return E_FAIL;
    const int low = i + 1 < text.size() ? HexDigit(static_cast<unsigned char>(text[i + 1])) : -1;
    // A pair whose second character is no digit is read as its first alone.
    bytes.push_back(static_cast<uint8_t>(low < 0 ? high : high * 16 + low));
  }
  if (*size < bytes.size()) {
    *size = static_cast<uint32_t>(bytes.size());
    return E_OUTOFMEMORY;
  }
  if (!bytes.empty()) {
    if (!buffer) return E_FAIL;
    std::memcpy(buffer, bytes.data(), bytes.size());
  }
  return S_OK;
}

NString EncodeScrambledText(const NString& text) {
  if (text.empty() || text.size() > 0x3FFFFFFF) return NString();
  const auto n = static_cast<int32_t>(text.size());
  std::vector<uint8_t> scrambled(text.size());
  int32_t got = 0;
  if (UTIL_XorScramble(text.data(), n, scrambled.data(), &got, n) != 0 || got != n) return NString();
  const int32_t room = ((n + 2) / 3) * 4 + 1;
  NString out(static_cast<size_t>(room), '\0');
  int32_t chars = 0;
  if (UTIL_Base64Encode(scrambled.data(), n, &out[0], &chars, room) != 0) return NString();
  out.resize(static_cast<size_t>(chars));
  return out;
}

NString DecodeScrambledText(const NString& text) {
  if (text.empty() || text.size() > 0x3FFFFFFF) return NString();
  const auto n = static_cast<int32_t>(text.size());
  const int32_t room = ((n + 3) / 4) * 3;
  std::vector<uint8_t> decoded(static_cast<size_t>(room) + 1);
  int32_t got = 0;
  if (UTIL_Base64Decode(text.data(), n, decoded.data(), &got, room) != 0 || got <= 0) return NString();
  NString out(static_cast<size_t>(got), '\0');
  int32_t back = 0;
  if (UTIL_XorScramble(decoded.data(), got, &out[0], &back, got) != 0 || back != got) return NString();
  return out;
}

int32_t MmTenthsToPoints(int32_t tenths) {
  // 64-bit inside: the longest lengths would overflow 32-bit products.
  const int64_t m = tenths < 0 ? -static_cast<int64_t>(tenths) : tenths;
  const int64_t q = m * 1000 / 254;
  const int64_t t = q * 72 / 100;
  const int64_t r = (t + 5) / 10;
  return static_cast<int32_t>(tenths < 0 ? -r : r);
}

bool DebugTrace(const WCHAR* format, ...) {
  if (!format) return false;
  WCHAR buffer[264];
  va_list args;
  va_start(args, format);
  const int n = FormatWideV(buffer, 264, format, args);
  va_end(args);
  return n >= 0 && n < 260;
}

}  // namespace Qzpf
