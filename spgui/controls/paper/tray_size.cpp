// The custom tray sizes of the printer's answers.
#include "controls/tray_size.h"

#include <cstdio>

namespace Qzpf {

bool ParseTraySize(const std::string& size, int32_t* width, int32_t* length) {
  static const char kPrefix[] = "*Size:";
  if (size.compare(0, sizeof(kPrefix) - 1, kPrefix) != 0) return false;
  const size_t colon = size.find(':');
  const size_t comma = size.find(',');
  if (colon == std::string::npos || comma == std::string::npos || comma < colon) return false;
  // Read as the C library reads a signed decimal: digits up to the first
  // character that is none; no digits give 0. Kept in 64 bits while read.
  auto number = [&](size_t from, size_t to) {
    int64_t value = 0;
    bool negative = false;
    size_t at = from;
    if (at < to && (size[at] == '-' || size[at] == '+')) negative = size[at++] == '-';
    for (; at < to && size[at] >= '0' && size[at] <= '9'; ++at)
      if (value < INT32_MAX) value = value * 10 + (size[at] - '0');
    if (value > INT32_MAX) value = INT32_MAX;
    return static_cast<int32_t>(negative ? -value : value);
  };
  *width = number(colon + 1, comma);
  *length = number(comma + 1, size.size());
  return true;
}

std::u16string TraySizeText(bool inches, int32_t width, int32_t length) {
  char buffer[64] = {};
  if (inches) {
    // Whole inches and truncated tenths, in 64 bits so that no size can
    // overflow on the way.
    auto whole = [](int64_t v) { return v * 10 / 254 / 1000; };
    auto tenths = [](int64_t v) { return (v * 10 / 254 - v * 10 / 254 / 1000 * 1000) / 100; };
    std::snprintf(buffer, sizeof buffer, "%lld.%lldx%lld.%lld\"", static_cast<long long>(whole(width)),
                  static_cast<long long>(tenths(width)), static_cast<long long>(whole(length)),
                  static_cast<long long>(tenths(length)));
  } else {
    std::snprintf(buffer, sizeof buffer, "%ldx%ldmm", static_cast<long>(width / 1000), static_cast<long>(length / 1000));
  }
  std::u16string text;
  for (const char* c = buffer; *c; ++c) text += static_cast<char16_t>(static_cast<unsigned char>(*c));
  return text;
}

}  // namespace Qzpf
