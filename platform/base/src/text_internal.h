// Text services shared by the code page, wide text, formatting and profile
// sources of the base library. Nothing here is visible outside libpclplat.
#pragma once

#include <string>

#include "win/types.h"

namespace plat {
namespace text {

// Simple case pairs of Latin-1, Latin Extended-A, Greek, Cyrillic and the
// full-width Latin letters; every other character maps to itself. Fixed
// tables, so that the answers never depend on the host's locale.
char16_t UpperChar(char16_t c);
char16_t LowerChar(char16_t c);
// Equal when the texts differ only in the case of letters of the tables above.
bool EqualNoCase(const char16_t* a, size_t aLen, const char16_t* b, size_t bLen);
inline bool EqualNoCase(const std::u16string& a, const std::u16string& b) {
  return EqualNoCase(a.data(), a.size(), b.data(), b.size());
}

// CP_ACP, CP_OEMCP and CP_THREAD_ACP to the machine's code pages; other
// values are returned unchanged.
UINT ResolveCodePage(UINT codePage);
// True when bytes of the code page can be converted (a table could be had).
bool CanConvert(UINT codePage);
// Whole-text conversions that never fail: bytes that the code page does not
// define become its default character, characters it cannot hold become
// "?". An unknown code page is read as 1252.
std::u16string Decode(UINT codePage, const char* bytes, size_t count);
std::string Encode(UINT codePage, const std::u16string& wide);
// True when `lead` starts a two-byte character of the code page.
bool IsLeadByte(UINT codePage, unsigned char lead);

// UTF-8 <-> UTF-16 (utf8.cpp), appending to `out`. Decoding turns each
// maximal invalid part of a sequence into U+FFFD, or with `strict` stops at
// the first one and answers false. Encoding turns a lone surrogate into
// U+FFFD and answers false when it met one.
bool DecodeUtf8(const unsigned char* bytes, size_t count, bool strict, std::u16string& out);
bool EncodeUtf8(const char16_t* wide, size_t count, std::string& out);

}  // namespace text
}  // namespace plat
