// Version texts of driver files and how they compare.
#include <stdio.h>

#include <vector>

#include "drivers.h"
#include "messages.h"
#include "places.h"
#include "win/file_version.h"
#include "win/locale.h"

namespace vup {
namespace {

// The components of a version text, each its leading decimal number.
std::vector<unsigned long long> Components(const std::u16string& text) {
  std::vector<unsigned long long> out;
  size_t pos = 0;
  for (;;) {
    const size_t end = text.find_first_of(u".,", pos);
    const std::u16string part = text.substr(pos, end == std::u16string::npos ? std::u16string::npos : end - pos);
    unsigned long long n = 0;
    for (char16_t c : part) {
      if (c < u'0' || c > u'9') break;
      const unsigned long long next = n * 10 + static_cast<unsigned>(c - u'0');
      n = next < n ? ~0ULL : next;  // a number too long for 64 bits stays the largest
    }
    out.push_back(n);
    if (end == std::u16string::npos) break;
    pos = end + 1;
  }
  return out;
}

}  // namespace

int GetFileVersion(const std::u16string& file, std::u16string* version) {
  DWORD handle = 0;
  const DWORD size = GetFileVersionInfoSizeW(file.c_str(), &handle);
  if (size == 0) {
    ShowErrorWithCode(kPlaceVersionSize);
    return 0;
  }
  std::vector<BYTE> block(size, 0);
  if (!GetFileVersionInfoW(file.c_str(), handle, size, block.data())) {
    ShowErrorWithCode(kPlaceVersionRead);
    return 0;
  }
  LPVOID value = nullptr;
  UINT length = 0;
  if (!VerQueryValueW(block.data(), u"\\VarFileInfo\\Translation", &value, &length) || length < 4) {
    ShowErrorWithCode(kPlaceTranslation);
    return 0;
  }
  const BYTE* pair = static_cast<const BYTE*>(value);
  char table[16];
  snprintf(table, sizeof table, "%04X%04X", pair[0] | (pair[1] << 8), pair[2] | (pair[3] << 8));
  std::u16string sub = u"\\StringFileInfo\\";
  for (const char* c = table; *c; ++c) sub += static_cast<char16_t>(*c);
  sub += u"\\FileVersion";
  if (!VerQueryValueW(block.data(), sub.c_str(), &value, &length) || length == 0) {
    ShowErrorWithCode(kPlaceFileVersion);
    return 0;
  }
  const WCHAR* text = static_cast<const WCHAR*>(value);
  size_t n = 0;
  while (n < length && text[n]) ++n;
  version->assign(text, n);
  return 1;
}

int CompareVersionTexts(const std::u16string& first, const std::u16string& second) {
  if (first.size() == second.size() && lstrcmpiW(first.c_str(), second.c_str()) == 0) return 0;
  const std::vector<unsigned long long> a = Components(first);
  const std::vector<unsigned long long> b = Components(second);
  for (size_t i = 0; i < a.size() || i < b.size(); ++i) {
    const unsigned long long x = i < a.size() ? a[i] : 0;
    const unsigned long long y = i < b.size() ? b[i] : 0;
    if (x != y) return x > y ? 1 : -1;
  }
  return 0;
}

int CompareFileVersions(const std::u16string& first, const std::u16string& second, int* result) {
  std::u16string a, b;
  if (!GetFileVersion(first, &a)) {
    ShowError(kPlacePrinterVersion);
    return 0;
  }
  if (!GetFileVersion(second, &b)) {
    ShowError(kPlaceOtherVersion);
    return 0;
  }
  *result = CompareVersionTexts(a, b);
  return 1;
}

}  // namespace vup
