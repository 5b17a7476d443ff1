// The device address check.
#include "ui/framework/device_address.h"

#include <string>

namespace {

bool IsDigits(const std::u16string& text, size_t maxLength) {
  if (text.empty() || text.size() > maxLength) return false;
  for (char16_t c : text) {
    if (c < u'0' || c > u'9') return false;
  }
  return true;
}

bool IsPort(const std::u16string& text) {
  if (!IsDigits(text, 5)) return false;
  int value = 0;
  for (char16_t c : text) value = value * 10 + (c - u'0');
  return value >= 1 && value <= 65535;
}

bool IsIpv4(const std::u16string& text) {
  size_t start = 0;
  for (int part = 0; part < 4; ++part) {
    const size_t dot = text.find(u'.', start);
    const std::u16string piece = text.substr(start, dot == std::u16string::npos ? std::u16string::npos : dot - start);
    if (!IsDigits(piece, 3)) return false;
    int value = 0;
    for (char16_t c : piece) value = value * 10 + (c - u'0');
    if (value > 255) return false;
    if (part < 3 && dot == std::u16string::npos) return false;
    if (part == 3 && dot != std::u16string::npos) return false;
    start = dot + 1;
  }
  return true;
}

bool IsIpv6(const std::u16string& text) {
  if (text.size() < 2 || text.size() > 45) return false;
  int colons = 0;
  for (char16_t c : text) {
    const bool hex = (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
    if (c == u':') {
      ++colons;
    } else if (!hex && c != u'.') {
      return false;
    }
  }
  return colons >= 2 && colons <= 7;
}

bool IsHostName(const std::u16string& text) {
  if (text.empty() || text.size() > 253) return false;
  size_t labelLength = 0;
  for (size_t n = 0; n < text.size(); ++n) {
    const char16_t c = text[n];
    if (c == u'.') {
      if (labelLength == 0 || text[n - 1] == u'-') return false;
      labelLength = 0;
      continue;
    }
    const bool alnum = (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    if (!alnum && c != u'-') return false;
    if (c == u'-' && labelLength == 0) return false;
    if (++labelLength > 63) return false;
  }
  return labelLength != 0 && text.back() != u'-';
}

}  // namespace

extern "C" {

int UI_IsDeviceAddress(LPCWSTR address) {
  if (address == nullptr) return 0;
  std::u16string text = address;
  if (text.empty()) return 0;
  if (text[0] == u'[') {
    const size_t close = text.find(u']');
    if (close == std::u16string::npos) return 0;
    const std::u16string rest = text.substr(close + 1);
    if (!rest.empty() && (rest[0] != u':' || !IsPort(rest.substr(1)))) return 0;
    return IsIpv6(text.substr(1, close - 1)) ? 1 : 0;
  }
  const size_t colon = text.find(u':');
  if (colon != std::u16string::npos) {
    if (!IsPort(text.substr(colon + 1))) return 0;
    text = text.substr(0, colon);
  }
  bool numeric = true;
  for (char16_t c : text) numeric = numeric && ((c >= u'0' && c <= u'9') || c == u'.');
  return (numeric ? IsIpv4(text) : IsHostName(text)) ? 1 : 0;
}

}  // extern "C"
