// Small wide-text helpers of the base library's own use. Case-blind
// comparison is plat::text's (text_internal.h), the one the Win32 text
// functions use.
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

}  // namespace internal
}  // namespace plat
