// Wide text: lengths, copies, comparisons and case mapping.
//
// Case mapping uses fixed tables of the simple case pairs of Latin-1, Latin
// Extended-A, Greek, Cyrillic and the full-width Latin letters, so that the
// answers are the same whatever the host's locale is.
#include <string.h>

#include "text_internal.h"
#include "win/locale.h"

namespace plat {
namespace text {

// Maps single UTF-16 units between cases by range, and builds the Win32-style string functions on
// those two maps. Comparisons fold to small letters through one map, and the other serves to
// recognise a small letter when two texts differ only in case. Every mapping turns one unit into
// one unit, so buffers are changed in place and keep their length. Units outside the listed
// ranges, surrogates among them, come back unchanged.
char16_t UpperChar(char16_t c) {
  if (c < 0x80) return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c;
  if (c < 0x100) {
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<char16_t>(c - 32);
    if (c == 0xFF) return 0x178;
    return c;
  }
  if (c < 0x180) {
    // Pairs (capital, small) start on even code points here ...
    if ((c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) {
      return (c & 1) ? static_cast<char16_t>(c - 1) : c;
    }
    // ... and on odd ones here.
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) {
      return (c & 1) ? c : static_cast<char16_t>(c - 1);
    }
    return c;
  }
  if (c >= 0x370 && c < 0x400) {
    if ((c >= 0x3B1 && c <= 0x3C1) || (c >= 0x3C3 && c <= 0x3CB)) return static_cast<char16_t>(c - 32);
    if (c == 0x3C2) return 0x3A3;  // final sigma
    if (c == 0x3AC) return 0x386;
    if (c >= 0x3AD && c <= 0x3AF) return static_cast<char16_t>(c - 37);
    if (c == 0x3CC) return 0x38C;
    if (c == 0x3CD || c == 0x3CE) return static_cast<char16_t>(c - 63);
    return c;
  }
  if (c >= 0x400 && c < 0x530) {
    if (c >= 0x430 && c <= 0x44F) return static_cast<char16_t>(c - 32);
    if (c >= 0x450 && c <= 0x45F) return static_cast<char16_t>(c - 80);
    if ((c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF) || (c >= 0x4D0 && c <= 0x52F)) {
      return (c & 1) ? static_cast<char16_t>(c - 1) : c;
    }
    if (c >= 0x4C1 && c <= 0x4CE) return (c & 1) ? c : static_cast<char16_t>(c - 1);
    if (c == 0x4CF) return 0x4C0;
    return c;
  }
  if (c >= 0xFF41 && c <= 0xFF5A) return static_cast<char16_t>(c - 32);
  return c;
}

// Mirrors the ranges of UpperChar, so a change to one needs the same change in the other. The
// final sigma is the exception: it goes up to 0x3A3, which comes down as the ordinary 0x3C3.
char16_t LowerChar(char16_t c) {
  if (c < 0x80) return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c;
  if (c < 0x100) return (c >= 0xC0 && c <= 0xDE && c != 0xD7) ? static_cast<char16_t>(c + 32) : c;
  if (c < 0x180) {
    if ((c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) {
      // The capital is the even one of the pair here: 0x100 becomes 0x101. In the next block it is
      // the odd one: 0x139 becomes 0x13A.
      return (c & 1) ? c : static_cast<char16_t>(c + 1);
    }
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) {
      return (c & 1) ? static_cast<char16_t>(c + 1) : c;
    }
    if (c == 0x178) return 0xFF;
    return c;
  }
  if (c >= 0x370 && c < 0x400) {
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return static_cast<char16_t>(c + 32);
    if (c == 0x386) return 0x3AC;
    if (c >= 0x388 && c <= 0x38A) return static_cast<char16_t>(c + 37);
    if (c == 0x38C) return 0x3CC;
    if (c == 0x38E || c == 0x38F) return static_cast<char16_t>(c + 63);
    return c;
  }
  if (c >= 0x400 && c < 0x530) {
    if (c >= 0x410 && c <= 0x42F) return static_cast<char16_t>(c + 32);
    if (c >= 0x400 && c <= 0x40F) return static_cast<char16_t>(c + 80);
    if ((c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF) || (c >= 0x4D0 && c <= 0x52F)) {
      return (c & 1) ? c : static_cast<char16_t>(c + 1);
    }
    // Parity is reversed in this run, 0x4C1 becoming 0x4C2. The letter 0x4C0 has its partner at
    // the far end, 0x4CF, and is handled by itself.
    if (c >= 0x4C1 && c <= 0x4CE) return (c & 1) ? static_cast<char16_t>(c + 1) : c;
    if (c == 0x4C0) return 0x4CF;
    return c;
  }
  if (c >= 0xFF21 && c <= 0xFF3A) return static_cast<char16_t>(c + 32);
  return c;
}

// Goes by the given lengths, so the texts need no terminator and may contain zeros. Equal units
// skip the folding.
bool EqualNoCase(const char16_t* a, size_t aLen, const char16_t* b, size_t bLen) {
  if (aLen != bLen) return false;
  for (size_t i = 0; i < aLen; ++i) {
    if (a[i] != b[i] && LowerChar(a[i]) != LowerChar(b[i])) return false;
  }
  return true;
}

}  // namespace text
}  // namespace plat

namespace {

using plat::text::LowerChar;
using plat::text::UpperChar;

int Sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

// Case-blind comparison, lower-case folded so that punctuation sorts before
// letters; 0 when the texts differ only in case.
int CompareNoCase(LPCWSTR a, LPCWSTR b) {
  for (;; ++a, ++b) {
    char16_t ca = LowerChar(*a);
    char16_t cb = LowerChar(*b);
    // Lower-case folding puts "_" (0x5F) before "A", which is compared as 0x61. If one text ends
    // first, its zero is the smaller unit, so the shorter text sorts first.
    if (ca != cb) return ca < cb ? -1 : 1;
    if (!ca) return 0;
  }
}

// True only for letters whose capital the table knows; digits, capitals and unlisted letters map
// to themselves.
bool IsLowerLetter(char16_t c) { return UpperChar(c) != c; }

// A single character passed in place of a pointer: the high word is zero.
bool IsCharArgument(LPWSTR s) { return (reinterpret_cast<uintptr_t>(s) >> 16) == 0; }

}  // namespace

int lstrlenW(LPCWSTR s) {
  if (!s) return 0;
  int n = 0;
  while (s[n]) ++n;
  return n;
}

int lstrlenA(LPCSTR s) { return s ? static_cast<int>(strlen(s)) : 0; }

LPWSTR lstrcpyW(LPWSTR dst, LPCWSTR src) {
  // There is no size to check against: dst must have room for the whole of src and its terminator.
  if (!dst || !src) return nullptr;
  LPWSTR d = dst;
  while ((*d++ = *src++) != 0) {
  }
  return dst;
}

LPWSTR lstrcpynW(LPWSTR dst, LPCWSTR src, int maxChars) {
  if (!dst) return nullptr;
  // Without room for even a terminator, dst is left untouched.
  if (maxChars <= 0) return dst;
  int i = 0;
  if (src) {
    // maxChars counts the terminator, so "hello" with 4 gives "hel". A null src gives an empty
    // string.
    for (; i < maxChars - 1 && src[i]; ++i) dst[i] = src[i];
  }
  dst[i] = 0;
  return dst;
}

LPWSTR lstrcatW(LPWSTR dst, LPCWSTR src) {
  if (!dst || !src) return nullptr;
  lstrcpyW(dst + lstrlenW(dst), src);
  return dst;
}

// Ordered as the original's word order roughly is: case-blind first, and of
// two texts that differ only in case the one with the small letter first.
int lstrcmpW(LPCWSTR a, LPCWSTR b) {
  // A null pointer sorts before any text, and two null pointers are equal.
  if (!a || !b) return (a ? 1 : 0) - (b ? 1 : 0);
  int r = CompareNoCase(a, b);
  if (r) return r;
  // The case-blind pass found no difference, so both texts have the same length and testing the
  // end of a is enough. "a" against "A" gives -1.
  for (; *a; ++a, ++b) {
    if (*a != *b) return IsLowerLetter(*a) ? -1 : 1;
  }
  return 0;
}

int lstrcmpiW(LPCWSTR a, LPCWSTR b) {
  if (!a || !b) return (a ? 1 : 0) - (b ? 1 : 0);
  return Sign(CompareNoCase(a, b));
}

int lstrcmpiA(LPCSTR a, LPCSTR b) {
  if (!a || !b) return (a ? 1 : 0) - (b ? 1 : 0);
  // Decoding first means that characters are compared by the wide case tables and not byte by
  // byte.
  std::u16string wa = plat::text::Decode(CP_ACP, a, strlen(a));
  std::u16string wb = plat::text::Decode(CP_ACP, b, strlen(b));
  return lstrcmpiW(wa.c_str(), wb.c_str());
}

LPWSTR CharUpperW(LPWSTR s) {
  // A value that fits in 16 bits is a character and is returned converted in the pointer itself;
  // nothing is dereferenced. A null pointer takes this way too and comes back as null.
  if (IsCharArgument(s)) {
    return reinterpret_cast<LPWSTR>(static_cast<uintptr_t>(UpperChar(static_cast<char16_t>(reinterpret_cast<uintptr_t>(s)))));
  }
  for (LPWSTR p = s; *p; ++p) *p = UpperChar(*p);
  return s;
}

LPWSTR CharLowerW(LPWSTR s) {
  if (IsCharArgument(s)) {
    return reinterpret_cast<LPWSTR>(static_cast<uintptr_t>(LowerChar(static_cast<char16_t>(reinterpret_cast<uintptr_t>(s)))));
  }
  for (LPWSTR p = s; *p; ++p) *p = LowerChar(*p);
  return s;
}

DWORD CharUpperBuffW(LPWSTR s, DWORD length) {
  if (!s) return 0;
  // Converts exactly length units, and a zero among them does not end the run.
  for (DWORD i = 0; i < length; ++i) s[i] = UpperChar(s[i]);
  return length;
}

DWORD CharLowerBuffW(LPWSTR s, DWORD length) {
  if (!s) return 0;
  for (DWORD i = 0; i < length; ++i) s[i] = LowerChar(s[i]);
  return length;
}
