// Small wide-text helpers of the base library's own use.
#include <string>

#include "internal.h"
#include "win/error.h"

namespace plat {
namespace internal {

size_t WideLen(const WCHAR* s) {
  size_t n = 0;
  if (s) {
    while (s[n]) ++n;
  }
  return n;
}

std::u16string WideOf(const WCHAR* s) { return s ? std::u16string(s, WideLen(s)) : std::u16string(); }

DWORD CopyOutWide(const std::u16string& s, WCHAR* buffer, DWORD size) {
  if (!buffer || size <= s.size()) return static_cast<DWORD>(s.size() + 1);
  s.copy(buffer, s.size());
  buffer[s.size()] = 0;
  return static_cast<DWORD>(s.size());
}

WCHAR FoldCase(WCHAR c) {
  if (c >= u'a' && c <= u'z') return static_cast<WCHAR>(c - 32);
  // Latin-1 small letters except the division sign and y with diaeresis.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<WCHAR>(c - 32);
  return c;
}

bool EqualNoCase(const std::u16string& a, const std::u16string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (FoldCase(a[i]) != FoldCase(b[i])) return false;
  }
  return true;
}

}  // namespace internal
}  // namespace plat
