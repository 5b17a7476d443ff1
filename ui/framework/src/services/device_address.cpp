// The device address check.
#include "ui/framework/device_address.h"

#include <string>

namespace {

// Compares with the ASCII range, so digits of other scripts don't count, and subtracting '0' from
// an accepted character gives 0 to 9.
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsHex(char16_t c) { return IsDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); }
bool IsAlnum(char16_t c) { return IsDigit(c) || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

// A port of 1 to 65535 without a sign or leading zeros.
bool IsPort(const std::u16string& text) {
  // Five digits at most keep the value at 99999 or below, so it can't overflow. "70000" passes
  // here and fails the range test; "0" fails here as a leading zero.
  if (text.empty() || text.size() > 5 || text[0] == u'0') return false;
  uint32_t value = 0;
  for (char16_t c : text) {
    if (!IsDigit(c)) return false;
    value = value * 10 + static_cast<uint32_t>(c - u'0');
  }
  return value >= 1 && value <= 65535;
}

// Accepts exactly four decimal parts of 0 to 255. Shortened forms such as "10.1" fail on the
// count, and a dot at either end fails because it leaves an empty part.
bool IsIpv4(const std::u16string& text) {
  int parts = 0;
  size_t start = 0;
  while (true) {
    const size_t dot = text.find(u'.', start);
    const std::u16string part = text.substr(start, dot == std::u16string::npos ? std::u16string::npos : dot - start);
    // Leading zeros are refused because some parsers read such a part as octal, which would make
    // the address ambiguous.
    if (part.empty() || part.size() > 3 || (part.size() > 1 && part[0] == u'0')) return false;
    uint32_t value = 0;
    for (char16_t c : part) {
      if (!IsDigit(c)) return false;
      value = value * 10 + static_cast<uint32_t>(c - u'0');
    }
    if (value > 255) return false;
    ++parts;
    if (dot == std::u16string::npos) break;
    start = dot + 1;
  }
  return parts == 4;
}

// The inside of "[...]": hexadecimal groups with at most one "::", and an
// IPv4 tail allowed in place of the last two groups.
bool IsIpv6(const std::u16string& text) {
  if (text.size() < 2 || text.size() > 45) return false;
  const size_t gap = text.find(u"::");
  // The search restarts one character after the first hit, so ":::" counts as a second "::" and is
  // refused too.
  if (gap != std::u16string::npos && text.find(u"::", gap + 1) != std::u16string::npos) return false;
  int groups = 0;
  size_t start = 0;
  // The test includes start == size, so that the empty part after a final colon is still examined:
  // "1::" passes as a gap, "1:2:" fails.
  while (start <= text.size()) {
    size_t colon = text.find(u':', start);
    const std::u16string part = text.substr(start, colon == std::u16string::npos ? std::u16string::npos : colon - start);
    if (part.empty()) {
      // Only the two sides of "::" are empty.
      const bool inGap = gap != std::u16string::npos && (start == gap || start == gap + 1 || start == gap + 2);
      if (!inGap) return false;
    } else if (colon == std::u16string::npos && part.find(u'.') != std::u16string::npos) {
      if (!IsIpv4(part)) return false;
      groups += 2;
    } else {
      if (part.size() > 4) return false;
      for (char16_t c : part) {
        if (!IsHex(c)) return false;
      }
      ++groups;
    }
    if (colon == std::u16string::npos) break;
    start = colon + 1;
  }
  // A "::" stands for at least one group, so at most seven may be written out; without it all
  // eight are needed.
  return gap != std::u16string::npos ? groups < 8 : groups == 8;
}

bool IsHostName(const std::u16string& text) {
  // 253 and, below, 63 are the DNS limits for a whole name and for one label.
  if (text.empty() || text.size() > 253) return false;
  size_t start = 0;
  bool allDigits = true;
  while (true) {
    const size_t dot = text.find(u'.', start);
    const std::u16string label = text.substr(start, dot == std::u16string::npos ? std::u16string::npos : dot - start);
    if (label.empty() || label.size() > 63 || label.front() == u'-' || label.back() == u'-') return false;
    for (char16_t c : label) {
      if (!IsAlnum(c) && c != u'-') return false;
      // A hyphen also clears the flag, so "1-2" is a host name while "123" is not.
      if (!IsDigit(c)) allDigits = false;
    }
    if (dot == std::u16string::npos) break;
    start = dot + 1;
  }
  // Digits and dots alone are an IPv4 address or nothing.
  return !allDigits;
}

}  // namespace

extern "C" {

int UI_IsDeviceAddress(LPCWSTR address) {
  if (address == nullptr) return 0;
  std::u16string text = address;
  if (text.empty() || text.size() > 261) return 0;
  if (text[0] == u'[') {
    const size_t close = text.find(u']');
    // "[]" yields an empty text, which IsIpv6 refuses.
    if (close == std::u16string::npos || !IsIpv6(text.substr(1, close - 1))) return 0;
    const std::u16string rest = text.substr(close + 1);
    if (rest.empty()) return 1;
    return rest[0] == u':' && IsPort(rest.substr(1)) ? 1 : 0;
  }
  // The first colon ends the host, so an IPv6 address without brackets fails: what follows its
  // first colon is no port. With no colon, substr takes the whole text.
  const size_t colon = text.find(u':');
  std::u16string host = text.substr(0, colon);
  if (colon != std::u16string::npos && !IsPort(text.substr(colon + 1))) return 0;
  return IsIpv4(host) || IsHostName(host) ? 1 : 0;
}

}  // extern "C"
