// The one reader of whole numbers in documents and print settings.
#pragma once

#include <string_view>

namespace host {

// An optional "-" and at most nine decimal digits, nothing else (no blank,
// "+", NUL or trailing text), within low..high. False otherwise, *value
// untouched.
inline bool StrictWholeNumber(std::string_view text, long low, long high, long* value) {
  const size_t sign = !text.empty() && text[0] == '-' ? 1 : 0;
  if (text.size() == sign || text.size() > sign + 9) return false;
  long v = 0;
  for (size_t i = sign; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    v = v * 10 + (text[i] - '0');
  }
  if (sign) v = -v;
  if (v < low || v > high) return false;
  *value = v;
  return true;
}

}  // namespace host
