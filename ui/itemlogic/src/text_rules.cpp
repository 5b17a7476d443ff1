// Typed-text rules in bytes of the ANSI code page, and fixed-point entry.
#include <cmath>
#include <cstring>
#include <string>

#include "core/util.h"
#include "ui/framework/ui_util.h"
#include "ui/itemlogic/text_rules.h"
#include "win/heap.h"
#include "win/locale.h"
#include "win/module.h"

namespace {

// The first character of a resource string in ANSI, or `fallback`.
char LocaleChar(int32_t id, char fallback) {
  // Yields exactly one ANSI byte. A missing or empty string, a failed conversion and a character
  // that takes two bytes all give the fallback.
  WCHAR text[8] = {};
  if (LoadStringW(UTIL_GetResourceModule(), static_cast<UINT>(id), text, 8) <= 0 || text[0] == 0) return fallback;
  char ansi[8] = {};
  text[1] = 0;
  // The text is cut to one character first, so a non-zero second byte can only belong to that same
  // character.
  if (WideCharToMultiByte(CP_ACP, 0, text, -1, ansi, sizeof(ansi), nullptr, nullptr) <= 0 || ansi[1] != 0) {
    return fallback;
  }
  return ansi[0];
}

// On success the bytes are moved into a std::string and the converter's block is released, so
// callers have nothing to free.
bool Strict(LPCWSTR text, std::string* out) {
  char* ansi = nullptr;
  int32_t length = 0;
  if (!UI_WideToAnsiStrict(text, &ansi, &length) || ansi == nullptr) return false;
  out->assign(ansi, static_cast<size_t>(length));
  GlobalFree(ansi);
  return true;
}

// The table is a row of low and high bytes, both inclusive, ended by a low byte of 0. With the
// pairs 0-9 and A-F, 'B' fails the first and matches the second. An empty table matches nothing.
bool InSingleRanges(const uint8_t* ranges, uint8_t c) {
  for (; ranges[0] != 0; ranges += 2) {
    if (c >= ranges[0] && c <= ranges[1]) return true;
  }
  return false;
}

// The lead byte is the high half whatever the machine's byte order: bytes 0x81 and 0x40 give
// 0x8140.
uint16_t Code(const uint8_t* at) { return static_cast<uint16_t>(at[0] << 8 | at[1]); }

// An entry takes four bytes, a low and a high code, and a low code of 0 ends the table. Whole
// codes are compared, so a range may run across several lead bytes.
bool InDoubleRanges(const uint8_t* ranges, uint16_t code) {
  for (; Code(ranges) != 0; ranges += 4) {
    if (code >= Code(ranges) && code <= Code(ranges + 2)) return true;
  }
  return false;
}

bool InDoubleList(const uint8_t* list, uint16_t code) {
  for (; Code(list) != 0; list += 2) {
    if (Code(list) == code) return true;
  }
  return false;
}

bool IsBlank(uint8_t c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

}  // namespace

extern "C" {

// A result of 0 stands for a null text, an empty one and one that cannot be converted alike.
int32_t UI_AnsiByteLength(LPCWSTR text) {
  std::string ansi;
  if (text == nullptr || !Strict(text, &ansi)) return 0;
  return static_cast<int32_t>(ansi.size());
}

// Shortens the text in place. A text that already fits gives 1 with `cut` 0; one that cannot be
// converted gives 0 and is left as it was.
int UI_TruncateToAnsiBytes(int32_t limit, LPWSTR text, int* cut) {
  if (cut != nullptr) *cut = 0;
  if (text == nullptr || limit < 0) return 0;
  std::string ansi;
  if (!Strict(text, &ansi)) return 0;
  if (static_cast<int32_t>(ansi.size()) <= limit) return 1;
  // Walk whole characters: a double-byte character is never split.
  size_t bytes = 0, chars = 0;
  while (text[chars] != 0) {
    WCHAR one[2] = {text[chars], 0};
    char buffer[8];
    // A length of 1 keeps the terminator out of the width. With limit 5 and three double-byte
    // characters the sum goes 2, 4, and then 6 would be too many, so two characters stay.
    const int width = WideCharToMultiByte(CP_ACP, 0, one, 1, buffer, sizeof(buffer), nullptr, nullptr);
    if (width <= 0 || bytes + static_cast<size_t>(width) > static_cast<size_t>(limit)) break;
    bytes += static_cast<size_t>(width);
    ++chars;
  }
  text[chars] = 0;
  if (cut != nullptr) *cut = 1;
  return 1;
}

// `out` needs room for *length + 1 bytes. The length is that of the input on entry and that of the
// result on return.
int UI_NormalizeNumberText(uint32_t flags, int32_t decimals, const char* text, int32_t* length, char* out) {
  if (text == nullptr || length == nullptr || out == nullptr || *length < 0) return 0;
  std::string work(text, static_cast<size_t>(*length));
  // Only the first byte is looked at as a sign. With neither the skip nor the refuse flag the sign
  // is recognized but stays in the text.
  if ((flags & UI_TXT_SIGN) != 0 && !work.empty() &&
      (work[0] == LocaleChar(9239, '-') || work[0] == LocaleChar(9240, '+'))) {
    if ((flags & UI_TXT_SKIP_SIGN) != 0) {
      work.erase(0, 1);
    } else if ((flags & UI_TXT_REFUSE_SIGN) != 0) {
      return 0;
    }
  }
  if ((flags & UI_TXT_DECIMAL) != 0) {
    const char separator = LocaleChar(9241, '.');
    const size_t at = work.find(separator);
    if (at != std::string::npos) {
      if (work.find(separator, at + 1) != std::string::npos) return 0;
      // With 2 decimals "12.345" is refused, as 6 - 2 - 1 leaves 3 digits after the separator. The
      // limit is not applied when UI_TXT_EMPTY_OK is set.
      if ((flags & UI_TXT_EMPTY_OK) == 0 && static_cast<int32_t>(work.size() - at - 1) > decimals) return 0;
      // The separator is taken out, not replaced: "12.34" becomes "1234".
      work.erase(at, 1);
    }
  }
  std::memcpy(out, work.data(), work.size());
  out[work.size()] = 0;
  *length = static_cast<int32_t>(work.size());
  // A text with nothing left, such as a lone separator, gives 0 although `out` and the length have
  // been written.
  return work.empty() ? 0 : 1;
}

// A null table switches its check off. An empty text is decided by UI_TXT_EMPTY_OK alone, before
// any table is read.
int UI_ValidateTextInput(LPCWSTR text, const uint8_t* singleRanges, const uint8_t* doubleRanges,
                         const uint8_t* singleExcluded, const uint8_t* doubleExcluded, uint32_t flags,
                         int32_t decimals) {
  std::string ansi;
  if (text == nullptr || !Strict(text, &ansi)) return 0;
  if (ansi.empty()) return (flags & UI_TXT_EMPTY_OK) != 0;
  if ((flags & (UI_TXT_SIGN | UI_TXT_DECIMAL)) != 0) {
    // From here on the prepared text is the one checked, so a removed sign or separator need not
    // be in the allowed ranges.
    std::string prepared(ansi.size() + 1, '\0');
    int32_t length = static_cast<int32_t>(ansi.size());
    if (!UI_NormalizeNumberText(flags, decimals, ansi.data(), &length, &prepared[0])) return 0;
    ansi.assign(prepared.data(), static_cast<size_t>(length));
  }
  // The double-byte blank, as the resource module gives it.
  uint16_t wideBlank = 0;
  {
    // The blank counts only if its character converts to exactly two bytes; otherwise wideBlank
    // stays 0 and the loop ignores it.
    WCHAR blank[4] = {};
    char bytes[8] = {};
    if (LoadStringW(UTIL_GetResourceModule(), 9236, blank, 4) > 0 &&
        WideCharToMultiByte(CP_ACP, 0, blank, 1, bytes, sizeof(bytes), nullptr, nullptr) == 2) {
      wideBlank = Code(reinterpret_cast<const uint8_t*>(bytes));
    }
  }
  size_t blanks = 0;
  for (size_t n = 0; n < ansi.size(); ++n) {
    const auto c = static_cast<uint8_t>(ansi[n]);
    // A lead byte takes the next byte with it. At the very end of the text it has no partner and
    // goes through the single-byte checks.
    if (IsDBCSLeadByte(c) && n + 1 < ansi.size()) {
      const uint16_t code = Code(reinterpret_cast<const uint8_t*>(&ansi[n]));
      // A table that is given but empty refuses double-byte characters altogether, while a null
      // one lets them pass.
      if (doubleRanges != nullptr && (Code(doubleRanges) == 0 || !InDoubleRanges(doubleRanges, code))) return 0;
      if (doubleExcluded != nullptr && Code(doubleExcluded) != 0 && InDoubleList(doubleExcluded, code)) return 0;
      // Counted as 2 because the total is compared with the size in bytes: a wide blank and a
      // space make 3 of 3 bytes, which is a text of blanks only.
      if (wideBlank != 0 && code == wideBlank) blanks += 2;
      ++n;
      continue;
    }
    if (singleRanges != nullptr && !InSingleRanges(singleRanges, c)) return 0;
    if (singleExcluded != nullptr && std::strchr(reinterpret_cast<const char*>(singleExcluded), c) != nullptr) {
      return 0;
    }
    if (IsBlank(c)) ++blanks;
  }
  if ((flags & UI_TXT_NO_BLANKS_ONLY) != 0 && blanks == ansi.size()) return 0;
  return 1;
}

// The result is the number times 10 to the power of `decimals`: "12.5" with 2 decimals gives 1250.
// The limit of 9 decimals keeps the 64-bit arithmetic from overflowing. *value is written on
// success only.
int UI_ParseFixedPoint(const char* text, int32_t* value, int32_t decimals, uint32_t flags) {
  if (text == nullptr || value == nullptr || decimals < 0 || decimals > 9) return 0;
  WCHAR wide[4] = {};
  // Without string 9241 the entry fails, so the fallback '.' is not used for a missing string.
  if (LoadStringW(UTIL_GetResourceModule(), 9241, wide, 4) <= 0) return 0;
  const char separator = LocaleChar(9241, '.');
  std::string whole(text), fraction;
  const size_t at = whole.find(separator);
  bool hasFraction = false;
  if (at != std::string::npos) {
    if (whole.find(separator, at + 1) != std::string::npos) return 0;
    fraction = whole.substr(at + 1);
    whole.erase(at);
    hasFraction = true;
  }
  const int64_t sign = !whole.empty() && whole[0] == '-' ? -1 : 1;
  // The whole part is read with its sign, so that the lowest number stays
  // within reach; "-0.5" has a whole part of 0 and still its sign.
  int32_t integer = 0, part = 0;
  if (!whole.empty() && whole[0] == '+') return 0;
  if (!UI_ParseInt32A(whole.c_str(), &integer)) return 0;
  if ((sign < 0) != (integer < 0) && integer != 0) return 0;
  // Widened before negation, since the magnitude of the lowest 32-bit number does not fit in 32
  // bits.
  const int64_t magnitude = integer < 0 ? -static_cast<int64_t>(integer) : integer;
  int32_t n = decimals;
  if (hasFraction) {
    if (fraction.empty() || fraction[0] == '-' || fraction[0] == '+') return 0;
    if (!UI_ParseInt32A(fraction.c_str(), &part) || part < 0) return 0;
    // Counts the digits as typed, which keeps leading zeros: "1.05" has part 5 but n 2.
    n = static_cast<int32_t>(fraction.size());
  }
  int64_t frac = part;
  if (n > decimals) {
    if ((flags & UI_FIX_CUT_SURPLUS) == 0) return 0;
    // Surplus digits are cut, not rounded: "1.239" with 2 decimals goes on with 23.
    for (int32_t k = 0; k < n - decimals; ++k) frac /= 10;
    n = decimals;
  }
  if ((flags & UI_FIX_HALVES) != 0 && decimals > 0) {
    const auto b = static_cast<int64_t>(std::pow(10.0, decimals - 1));
    const int64_t c = b > 0 ? frac / b : 0;
    if (c >= 1 && c <= 4) {
      frac -= c * b;
    } else if (c >= 6 && c <= 9) {
      frac += (5 - c) * b;
    }
  }
  // Pads a short fraction: "2.5" with 3 decimals turns 5 into 500.
  for (; n < decimals; ++n) frac *= 10;
  int64_t scale = 1;
  for (int32_t k = 0; k < decimals; ++k) scale *= 10;
  const int64_t result = sign * (frac + magnitude * scale);
  // The sign is applied to both parts before the test. With 2 decimals "21474836.48" is one too
  // high and refused, while "-21474836.48" is exactly the lowest number and accepted.
  if (result < INT32_MIN || result > INT32_MAX) return 0;
  *value = static_cast<int32_t>(result);
  return 1;
}

}  // extern "C"
