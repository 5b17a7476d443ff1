// Device-font metrics: the bounded cursor over a font record, character
// widths, the reported-font records and the engine's font queries.
#include "text/font_metrics.h"

#include <cmath>
#include <cstring>

#include "render/device_fonts.h"
#include "render/pdev.h"
#include "win/error.h"
#include "win/heap.h"
#include "win/locale.h"

namespace {

// Places in the record data (from its first byte; body offsets stored in
// the record count from FONT_BODY_START).
constexpr DWORD kAspectY = 10;
constexpr DWORD kAspectX = 12;
constexpr DWORD kAscender = 14;
constexpr DWORD kValueD = 16;
constexpr DWORD kValueG = 18;
constexpr DWORD kUnderline = 21;
constexpr DWORD kStrikeOut = 22;
constexpr DWORD kWeight = 23;
constexpr DWORD kCharSet = 25;
constexpr DWORD kPitchAndFamily = 30;
constexpr DWORD kAverageWidth = 31;
constexpr DWORD kMaxWidth = 33;
// FONT_OpenMetrics reads this code and the next at 29 and 30, counted from the body, so a change
// of layout must be made in both places.
constexpr DWORD kFirst = 35;
constexpr DWORD kLast = 36;
constexpr DWORD kDefault = 37;
constexpr DWORD kBreak = 38;
constexpr DWORD kNames = 45;
constexpr DWORD kMetricsBlock = 59;
constexpr DWORD kWidthTable = 63;
constexpr DWORD kKerning = 71;
constexpr DWORD kFixedEnd = 85;  // the record's fixed part ends after the extended block offset

// Built byte by byte, since fields such as the one at 31 lie at odd offsets: bytes 34 12 (hex)
// give 0x1234.
WORD Le16(const BYTE* p) { return static_cast<WORD>(p[0] | p[1] << 8); }
DWORD Le32(const BYTE* p) {
  // Each byte is widened before its shift, so a top byte of 0x80 or more does not reach the sign
  // bit of an int.
  return static_cast<DWORD>(p[0]) | static_cast<DWORD>(p[1]) << 8 | static_cast<DWORD>(p[2]) << 16 |
         static_cast<DWORD>(p[3]) << 24;
}

// Bounded reads relative to the cursor's base.
bool Fits(const FONT_METRICS_CURSOR* c, DWORD offset, DWORD width) {
  // A size of 0 means that the length is not known and turns the check off.
  if (c->size == 0) return true;
  // Summed in 64 bits, because an offset near the 32-bit limit, read from the data, would wrap and
  // seem to fit.
  const unsigned long long end = static_cast<unsigned long long>(c->base) + offset + width;
  return end <= c->size;
}
// A read outside the body gives 0 and clears `ok`, which stays cleared until someone sets it
// again. A caller can thus do several reads and test once.
BYTE ReadByte(FONT_METRICS_CURSOR* c, DWORD offset) {
  if (!Fits(c, offset, 1)) {
    c->ok = FALSE;
    return 0;
  }
  return c->body[c->base + offset];
}
DWORD ReadDword(FONT_METRICS_CURSOR* c, DWORD offset) {
  if (!Fits(c, offset, 4)) {
    c->ok = FALSE;
    return 0;
  }
  return Le32(c->body + c->base + offset);
}

// A zero-terminated text at body offset `offset`, wholly inside the body;
// NULL otherwise.
const char* BodyText(const FONT_METRICS_CURSOR* c, DWORD offset) {
  if (c->size == 0) return reinterpret_cast<const char*>(c->body + offset);
  // Tested first, so that the subtraction in the search below cannot wrap.
  if (offset >= c->size) return nullptr;
  const void* end = std::memchr(c->body + offset, 0, c->size - offset);
  return end != nullptr ? reinterpret_cast<const char*>(c->body + offset) : nullptr;
}

// Returns -1 for a null or empty text, for any character that is not a hex digit and for more than
// 8 digits. "1F" gives 1, then 1 * 16 + 15 = 31.
LONG ParseHex(const char* text) {
  if (text == nullptr || *text == 0) return -1;
  DWORD value = 0;
  int digits = 0;
  for (const char* p = text; *p != 0; ++p) {
    const char ch = *p;
    DWORD d;
    if (ch >= '0' && ch <= '9') {
      d = static_cast<DWORD>(ch - '0');
    } else if (ch >= 'a' && ch <= 'f') {
      d = static_cast<DWORD>(ch - 'a' + 10);
    } else if (ch >= 'A' && ch <= 'F') {
      d = static_cast<DWORD>(ch - 'A' + 10);
    } else {
      return -1;
    }
    // Eight digits fill the 32 bits; a ninth would push the first one out.
    if (++digits > 8) return -1;
    value = value << 4 | d;
  }
  return static_cast<LONG>(value);
}

// These are the sets that CharsetCodePage maps to 932, 949, 936 and 950.
bool IsDoubleByteSet(BYTE charSet) { return charSet == 128 || charSet == 129 || charSet == 134 || charSet == 136; }

// A byte that cannot be converted stands for itself as a character; 0x80 becomes U+20AC.
WCHAR CodePage1252(BYTE b) {
  char in = static_cast<char>(b);
  WCHAR out = 0;
  if (MultiByteToWideChar(1252, 0, &in, 1, &out, 1) != 1) return b;
  return out;
}

// Copies a multibyte name (at most 32 characters) as wide text; returns the
// characters written (without the terminator).
DWORD WidenName(const char* name, WCHAR* out) {
  DWORD n = 0;
  for (; name != nullptr && name[n] != 0 && n < DEVICE_FONT_FACE_CHARS; ++n) {
    out[n] = CodePage1252(static_cast<BYTE>(name[n]));
  }
  out[n] = 0;
  return n;
}

// The room WidenName needs for the same name, terminator included, rounded up to 4 bytes: 4
// characters take 10, so 12. Both must cut at the same length, or the text would run into the next
// part of the block.
DWORD NameBytes(const char* name) {
  DWORD n = name != nullptr ? static_cast<DWORD>(std::strlen(name)) : 0;
  if (n > DEVICE_FONT_FACE_CHARS) n = DEVICE_FONT_FACE_CHARS;
  return ((n + 1) * sizeof(WCHAR) + 3) & ~3u;
}

// Rounds up to a multiple of 8: 13 becomes 16, and 16 stays.
DWORD Align8(DWORD n) { return (n + 7) & ~7u; }

// The code page of a Windows character set, for the kerning pairs.
UINT CharsetCodePage(BYTE charSet) {
  switch (charSet) {
    case 128: return 932;
    case 129: return 949;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 238: return 1250;
    default: return 1252;  // 0, and 1 and 2 count as 0
  }
}

WCHAR KernChar(BYTE b, UINT codePage) {
  char in = static_cast<char>(b);
  WCHAR out = 0;
  if (MultiByteToWideChar(codePage, 0, &in, 1, &out, 1) != 1) return b;
  return out;
}

// Face numbers start at 1, so face 1 is entry 0; 0 and numbers above the count give null.
REPORTED_FONT* ReportedFont(PDEV* pdev, ULONG iFace) {
  if (pdev == nullptr || iFace == 0 || iFace > pdev->reportedFontCount || pdev->reportedFonts == nullptr) {
    return nullptr;
  }
  return pdev->reportedFonts[iFace - 1];
}

// Bit of IFIMETRICS.flInfo under which the leading is counted as for a
// fixed-pitch font.
const ULONG kLeadingAsFixed = 0x10000000;

// The device-font extents of QFD_MAXEXTENTS: the size of the record, and
// the record filled when a buffer of that size is given.
LONG MaxExtents(PDEV* pdev, const REPORTED_FONT* font, XFORMOBJ* xo, FD_DEVICEMETRICS* out, ULONG size) {
  const LONG answer = static_cast<LONG>(sizeof(FD_DEVICEMETRICS));
  // Without a buffer the call only asks for the size.
  if (out == nullptr) return answer;
  // A buffer shorter than the record would be written past its end.
  if (size < sizeof(FD_DEVICEMETRICS)) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return static_cast<LONG>(FD_ERROR);
  }
  const IFIMETRICS* ifi = font->ifi;
  XFORML m{};
  XFORMOBJ_iGetXform(xo, &m);
  // Transformed vectors: in pixels (logical) or in 28.4 units.
  auto tx = [&m](double x, double y, double unit) { return std::lround((x * m.eM11 + y * m.eM21) * unit); };
  // Takes y where `tx` takes x; rounding happens after scaling, so a unit of 16 keeps sixteenths
  // of a pixel.
  auto ty = [&m](double x, double y, double unit) { return std::lround((x * m.eM12 + y * m.eM22) * unit); };
  auto length = [&](double x, double y, double unit) {
    return FONT_IntHypot(static_cast<LONG>(tx(x, y, unit)), static_cast<LONG>(ty(x, y, unit)));
  };
  // Rounds a 28.4 value to whole pixels: 23 becomes 16 and 24 becomes 32.
  auto rounded = [](LONG v) { return static_cast<FIX>((v + 8) & ~0xF); };
  auto unitVector = [&](double x, double y) {
    const double vx = x * m.eM11 + y * m.eM21;
    const double vy = x * m.eM12 + y * m.eM22;
    const double len = std::sqrt(vx * vx + vy * vy);
    // A transform that collapses the vector gives (0, 0) instead of a division by zero.
    return len > 0 ? POINTE{static_cast<FLOATL>(vx / len), static_cast<FLOATL>(vy / len)} : POINTE{0, 0};
  };

  std::memset(out, 0, sizeof *out);
  // Used as a divisor below, so a missing em becomes 1000, the value FONT_BuildFontRecord stores.
  const LONG em = ifi->fwdUnitsPerEm > 0 ? ifi->fwdUnitsPerEm : 1000;
  out->pteBase = unitVector(em, 0);
  out->pteSide = unitVector(0, -em);
  const LONG h = length(0, -em, 16.0);
  const LONG pixels = (h >> 4) < 0 ? -(h >> 4) : (h >> 4);
  DEVMODEW dm;
  std::memcpy(&dm, pdev->devmode, sizeof dm);
  const LONG yResolution = dm.dmYResolution > 0 ? dm.dmYResolution : 600;
  // At 600 dots per inch, 100 pixels are 100 * 72 / 600 = 12 points.
  const LONG points = pixels * 72 / yResolution;

  // Extra leading in points by the font's family.
  const BYTE family = ifi->jWinPitchAndFamily & 0xF0;
  LONG extra;
  // One bit is tested, not the whole family: 0x10, 0x30 and 0x50 (FF_ROMAN, FF_MODERN and
  // FF_DECORATIVE) have it, while FF_SWISS, 0x20, goes on to the next test.
  if (family & 0x10) {
    extra = 2;
  } else if (family == FF_SWISS) {
    extra = points <= 12 ? 2 : points < 14 ? 3 : 4;
  } else {
    // At 12 points and an em of 1000 this is 12 * 196 / 1000 = 2 points.
    extra = points * 196 / em;
  }
  const LONG top = ifi->rclFontBox.top;
  const LONG bottom = ifi->rclFontBox.bottom;
  // The part of the font box that exceeds the em, in pixels: a box from 900 to -250 with an em of
  // 1000 at 100 pixels gives 150 * 100 / 1000 = 15. A box smaller than the em counts as 0.
  LONG internal = (top - bottom - em) * pixels / em;
  if (internal < 0) internal = 0;
  const bool fixedPitch = (ifi->jWinPitchAndFamily & FIXED_PITCH) != 0;
  const bool asFixed = fixedPitch || (ifi->flInfo & kLeadingAsFixed) != 0;
  if (asFixed) {
    // The extra points become pixels, less the internal leading, then 28.4: 2 points at 600 dots
    // per inch are 16 pixels, and with 15 internal 1 pixel is left, stored as 16. The internal
    // leading is reported as 0 here, since it is already accounted for.
    const LONG external = (extra * yResolution / 72 - internal) * 16;
    out->lNonLinearExtLeading = external > 0 ? external : 0;
    out->lNonLinearIntLeading = 0;
  } else {
    out->lNonLinearIntLeading = internal * 16;
  }

  out->cxMax = static_cast<ULONG>(length(ifi->fwdMaxCharInc, 0, 1.0));
  // Only a constant-width font has one advance for all glyphs; 0 says that the widths must be
  // asked for singly.
  out->lD = (ifi->flInfo & FM_INFO_CONSTANT_WIDTH) ? static_cast<LONG>(out->cxMax) : 0;
  out->fxMaxAscender = rounded(length(0, top, 16.0));
  LONG descender = bottom < 0 ? -bottom : bottom;
  if (fixedPitch && (ifi->flInfo & kLeadingAsFixed) == 0) {
    // A fixed-pitch box lower than the em is filled up at the bottom: em 1000, top 800 and bottom
    // -150 lack 50, so the descender grows from 150 to 200.
    const LONG more = em + bottom - top;
    if (more > 0) descender += more;
  }
  out->fxMaxDescender = rounded(length(0, descender, 16.0));
  auto point = [&](double x, double y) {
    return POINTL{static_cast<LONG>(tx(x, y, 1.0)), static_cast<LONG>(ty(x, y, 1.0))};
  };
  // Up is (0, -em) in this function, so a position above the baseline is negated as well; an
  // underscore at -25 becomes (0, 25) before the transform.
  out->ptlUnderline1 = point(0, -ifi->fwdUnderscorePosition);
  out->ptlStrikeOut = point(0, -ifi->fwdStrikeoutPosition);
  out->ptlULThickness = point(0, ifi->fwdUnderscoreSize);
  out->ptlSOThickness = point(0, ifi->fwdUnderscoreSize);
  return answer;
}

}  // namespace

// Returns -1 only for null arguments. A record that points outside its body still returns 0 with
// `ok` cleared, so callers must test both. The cursor keeps pointers into `body`, which has to
// outlive it.
int FONT_OpenMetrics(const BYTE* body, FONT_METRICS_CURSOR* cursor, DWORD size) {
  if (body == nullptr || cursor == nullptr) return -1;
  std::memset(cursor, 0, sizeof(*cursor));
  cursor->body = body;
  cursor->size = size;
  cursor->ok = TRUE;
  cursor->proportional = ReadByte(cursor, 24) & 1;
  cursor->averageWidth = FONT_ReadMetricWord(cursor, 25);
  cursor->firstCode = ReadByte(cursor, 29);
  cursor->lastCode = ReadByte(cursor, 30);
  cursor->namesOffset = ReadDword(cursor, 39);
  cursor->identifierOffset = ReadDword(cursor, 73);
  cursor->w = FONT_ReadMetricWord(cursor, 53);
  // The default must be in place before the subtraction below: a stored 0 with 100 at offset 35
  // gives 100 - 81 = 19.
  if (cursor->w == 0) cursor->w = 81;
  cursor->wComplement = static_cast<WORD>(FONT_ReadMetricWord(cursor, 35) - cursor->w);
  cursor->widthTable = ReadDword(cursor, 57);
  cursor->extendedBlock = FONT_ReadMetricWord(cursor, 77);
  // Offsets from a damaged fixed part are not followed; names and tables stay null or 0 from the
  // memset.
  if (!cursor->ok) return 0;
  cursor->faceName = BodyText(cursor, cursor->namesOffset);
  if (cursor->faceName != nullptr) {
    // The second name starts right behind the first one's terminator: a face name of 5 characters
    // at 100 puts it at 106.
    cursor->secondName = BodyText(cursor, cursor->namesOffset + static_cast<DWORD>(std::strlen(cursor->faceName)) + 1);
  }
  cursor->identifier = cursor->identifierOffset != 0 ? ParseHex(BodyText(cursor, cursor->identifierOffset)) : -1;
  const DWORD e = cursor->extendedBlock;
  // Without an extended block the three table offsets stay 0, which FONT_GetCharWidth takes as no
  // table. The offsets in the block count from the body, not from the block.
  if (e != 0) {
    cursor->rangeTable = ReadDword(cursor, e + 6);
    cursor->arrayTable = ReadDword(cursor, e + 10);
    cursor->pairTable = ReadDword(cursor, e + 14);
    if (cursor->rangeTable != 0) cursor->rangeCount = FONT_ReadMetricWord(cursor, cursor->rangeTable);
    if (cursor->arrayTable != 0) {
      cursor->arrayValue = ReadDword(cursor, cursor->arrayTable);
      // This table begins with a 32-bit value and then the count, so its entries start at 6; those
      // of the other two start at 2.
      cursor->arrayCount = FONT_ReadMetricWord(cursor, cursor->arrayTable + 4);
    }
    if (cursor->pairTable != 0) cursor->pairCount = FONT_ReadMetricWord(cursor, cursor->pairTable);
  }
  return 0;
}

// Keeps the rules of the other bounded reads, and also gives 0 for a null cursor or one without a
// body.
WORD FONT_ReadMetricWord(FONT_METRICS_CURSOR* cursor, DWORD offset) {
  if (cursor == nullptr || cursor->body == nullptr) return 0;
  if (!Fits(cursor, offset, 2)) {
    cursor->ok = FALSE;
    return 0;
  }
  return Le16(cursor->body + cursor->base + offset);
}

// Looks for the width in the direct table, then in the pairs, the ranges and the width arrays;
// 0xFFFF means none was found. It resets `base` and `ok` in the cursor, so a lookup changes state
// shared by everyone who uses that cursor.
WORD FONT_GetCharWidth(FONT_METRICS_CURSOR* c, WORD code) {
  if (c == nullptr || c->body == nullptr) return 0xFFFF;
  c->base = 0;
  c->ok = TRUE;
  // Turns a failed read into -1, so that the 0 returned by the read is not taken for a real width.
  auto answer = [c](WORD w) -> SHORT { return c->ok ? static_cast<SHORT>(w) : -1; };
  if (code >= c->firstCode && code <= c->lastCode) {
    if (c->widthTable == 0) return 0xFFFF;
    // Codes between the first and last code are settled here and never reach the extended tables.
    // With first code 32, code 65 reads the word at 2 * 33 = 66 in the table.
    return static_cast<WORD>(answer(FONT_ReadMetricWord(c, c->widthTable + 2u * (code - c->firstCode))));
  }
  if (c->extendedBlock == 0) return 0xFFFF;
  // Pairs: sorted by code.
  if (c->pairTable != 0 && c->pairCount != 0) {
    // Signed, because `hi` becomes -1 when the code is smaller than the first entry.
    LONG lo = 0;
    LONG hi = static_cast<LONG>(c->pairCount) - 1;
    while (lo <= hi && c->ok) {
      const LONG mid = (lo + hi) / 2;
      // An entry is 4 bytes, code then width, behind the 2-byte count: entry 3 is at 2 + 12 = 14.
      const DWORD at = c->pairTable + 2 + 4u * static_cast<DWORD>(mid);
      const WORD k = FONT_ReadMetricWord(c, at);
      if (!c->ok) break;
      if (k == code) {
        const SHORT w = answer(FONT_ReadMetricWord(c, at + 2));
        // A negative or unreadable width is no answer, and the search goes on with the ranges.
        if (w >= 0) return static_cast<WORD>(w);
        break;
      }
      if (k < code) lo = mid + 1; else hi = mid - 1;
    }
    // A bad pair table must not stop the search, so the ranges start with a clean `ok`; they do
    // the same for the arrays.
    c->ok = TRUE;
  }
  // Ranges: the first that holds the code.
  for (WORD i = 0; c->rangeTable != 0 && i < c->rangeCount; ++i) {
    // An entry is 6 bytes: first code, last code and one width shared by the whole range.
    const DWORD at = c->rangeTable + 2 + 6u * i;
    const WORD first = FONT_ReadMetricWord(c, at);
    const WORD last = FONT_ReadMetricWord(c, at + 2);
    if (!c->ok) break;
    if (code >= first && code <= last) {
      const SHORT w = answer(FONT_ReadMetricWord(c, at + 4));
      if (w >= 0) return static_cast<WORD>(w);
      break;
    }
  }
  c->ok = TRUE;
  // Width arrays: the first entry whose range holds the code.
  for (WORD i = 0; c->arrayTable != 0 && i < c->arrayCount; ++i) {
    // An entry is 8 bytes: first code, last code and the body offset of an array with one width
    // per code.
    const DWORD at = c->arrayTable + 6 + 8u * i;
    const WORD first = FONT_ReadMetricWord(c, at);
    const WORD last = FONT_ReadMetricWord(c, at + 2);
    const DWORD array = ReadDword(c, at + 4);
    if (!c->ok) break;
    if (code >= first && code <= last) {
      // For a range starting at 0x3041, code 0x3042 takes the second word of the array.
      const SHORT w = answer(FONT_ReadMetricWord(c, array + 2u * (code - first)));
      if (w >= 0) return static_cast<WORD>(w);
      break;
    }
  }
  return 0xFFFF;
}

// The length of (a, b) rounded up to a whole number: (3, 4) gives 5 and (1, 1) gives 2. The legs
// are widened before the sign is changed, as the smallest LONG has no positive counterpart.
LONG FONT_IntHypot(LONG a, LONG b) {
  const long long aa = a < 0 ? -static_cast<long long>(a) : a;
  const long long bb = b < 0 ? -static_cast<long long>(b) : b;
  if (aa == 0) return static_cast<LONG>(bb);
  if (bb == 0) return static_cast<LONG>(aa);
  const long long sum = aa * aa + bb * bb;
  // The floating-point root is only a first guess; the loops below move it to the smallest r whose
  // square is at least the sum.
  long long r = static_cast<long long>(std::sqrt(static_cast<double>(sum)));
  while (r > 0 && (r - 1) * (r - 1) >= sum) --r;
  while (r * r < sum) ++r;
  return static_cast<LONG>(r);
}

// Builds everything the engine asks about a font in one zeroed heap block: the record, the
// IFIMETRICS, names, simulations, kerning pairs and a copy of the data. The caller owns the block
// and frees it with one HeapFree; null means a rejected record or no memory.
REPORTED_FONT* FONT_BuildFontRecord(HANDLE heap, const BYTE* data, DWORD size) {
  // From here on the fixed fields are read without further checks, because the record is at least
  // as long as its fixed part.
  if (heap == nullptr || data == nullptr || size < kFixedEnd) return nullptr;
  FONT_METRICS_CURSOR cursor;
  const BYTE* body = data + FONT_BODY_START;
  const DWORD bodySize = size - FONT_BODY_START;
  FONT_OpenMetrics(body, &cursor, bodySize);
  if (!cursor.ok || cursor.faceName == nullptr) return nullptr;
  const char* second = cursor.secondName != nullptr ? cursor.secondName : "";

  const BYTE first = data[kFirst];
  const BYTE last = data[kLast];
  // This also makes widthCount at least 1, so that it can divide the sum for the average.
  if (first > last) return nullptr;
  const BYTE charSet = data[kCharSet];
  const BYTE pitchAndFamily = data[kPitchAndFamily];
  const DWORD metricsOffset = Le32(data + kMetricsBlock);
  const DWORD widthOffset = Le32(data + kWidthTable);
  const DWORD kernOffset = Le32(data + kKerning);
  // Every table the record names must lie inside it.
  if (metricsOffset != 0 && (metricsOffset > bodySize || bodySize - metricsOffset < FONT_METRICS_BLOCK_BYTES)) {
    return nullptr;
  }
  const DWORD widthCount = static_cast<DWORD>(last - first) + 1;
  // The bytes left are divided instead of the count multiplied, and the offset is compared first,
  // so neither step can wrap.
  if (widthOffset != 0 && (widthOffset > bodySize || (bodySize - widthOffset) / 2 < widthCount)) return nullptr;
  DWORD kernCount = 0;
  if (kernOffset != 0) {
    if (kernOffset > bodySize || bodySize - kernOffset < 2) return nullptr;
    kernCount = Le16(body + kernOffset);
    // Each pair takes 4 bytes behind the 2-byte count: 10 bytes left hold at most 2 pairs.
    if ((bodySize - kernOffset - 2) / 4 < kernCount) return nullptr;
  }

  // Sizes of the parts, then one block.
  const DWORD fixedPart = Align8(sizeof(REPORTED_FONT));
  const DWORD ifiPart = Align8(sizeof(IFIMETRICS));
  const DWORD familyBytes = NameBytes(second);
  const DWORD faceBytes = NameBytes(cursor.faceName);
  const DWORD styleBytes = 4;  // the style and unique names: one empty text
  const DWORD simBytes = sizeof(FONTSIM) + 3 * sizeof(FONTDIFF);
  static_assert(sizeof(FONTSIM) + 3 * sizeof(FONTDIFF) == 72, "the simulations take 72 bytes");
  // A pair takes 6 bytes in memory; the 6 more stay zero and end the list. Four pairs need 30
  // bytes, rounded to 32.
  const DWORD kernBytes = kernOffset != 0 ? Align8(kernCount * 6 + 6) : 0;
  // The parts are added here in the order in which `dp` walks them below; a new part must go into
  // both.
  const DWORD total = fixedPart + ifiPart + familyBytes + faceBytes + styleBytes + simBytes + kernBytes + Align8(size);
  // The empty style name, the closing kerning pair and the fields not set below all rely on the
  // zeroed memory.
  auto* block = static_cast<BYTE*>(HeapAlloc(heap, HEAP_ZERO_MEMORY, total));
  if (block == nullptr) return nullptr;
  auto* rec = reinterpret_cast<REPORTED_FONT*>(block);
  rec->version = FONT_RECORD_VERSION;
  rec->identifier = static_cast<DWORD>(cursor.identifier);
  if (metricsOffset != 0) std::memcpy(rec->metrics, body + metricsOffset, FONT_METRICS_BLOCK_BYTES);

  // Widths of the codes 0..255.
  const WORD maxWidth = Le16(data + kMaxWidth);
  if (widthOffset != 0) {
    auto widthOf = [&](DWORD code) -> WORD {
      const SHORT w = static_cast<SHORT>(Le16(body + widthOffset + 2 * (code - first)));
      // A negative stored width counts as 0, since the table holds unsigned values.
      return w < 0 ? 0 : static_cast<WORD>(w);
    };
    // Stored relative to the first code: first code 32 and a stored 31 mean code 63. If it lies
    // past the last code, codes without a width of their own get 0.
    const DWORD defaultCode = first + data[kDefault];
    const WORD defaultWidth = defaultCode <= last ? widthOf(defaultCode) : 0;
    for (int i = 0; i < 256; ++i) rec->widths[i] = defaultWidth;
    // Must come after the fill, which it overwrites for the codes that the font has.
    for (DWORD code = first; code <= last; ++code) rec->widths[code] = widthOf(code);
  } else {
    // In a double-byte font the maximum is that of a full-width character, and a single byte gets
    // half: 1000 gives 500.
    const WORD w = IsDoubleByteSet(charSet) ? maxWidth / 2 : maxWidth;
    for (int i = 0; i < 256; ++i) rec->widths[i] = w;
  }

  BYTE* at = block + fixedPart;
  auto* ifi = reinterpret_cast<IFIMETRICS*>(at);
  rec->ifi = ifi;
  // Counts from the IFIMETRICS and not from the block, as the offsets stored in that structure are
  // relative to it.
  DWORD dp = ifiPart;
  ifi->dpwszFamilyName = static_cast<PTRDIFF>(dp);
  WidenName(second, reinterpret_cast<WCHAR*>(at + dp));
  dp += familyBytes;
  ifi->dpwszFaceName = static_cast<PTRDIFF>(dp);
  WidenName(cursor.faceName, reinterpret_cast<WCHAR*>(at + dp));
  dp += faceBytes;
  ifi->dpwszStyleName = static_cast<PTRDIFF>(dp);
  ifi->dpwszUniqueName = static_cast<PTRDIFF>(dp);
  dp += styleBytes;

  // In the record a low nibble of 0 means fixed pitch; it is translated below to the FIXED_PITCH
  // and VARIABLE_PITCH of Windows.
  const bool fixed = (pitchAndFamily & 0x0F) == 0;
  const bool dbcs = IsDoubleByteSet(charSet);
  WORD weight = Le16(data + kWeight);
  if (weight == 0 || weight > 1000) weight = 400;
  const SHORT ascender = static_cast<SHORT>(Le16(data + kAscender));
  const LONG valueD = static_cast<SHORT>(Le16(data + kValueD));
  const LONG valueG = static_cast<SHORT>(Le16(data + kValueG));
  // With ascender 900 and a valueD of 100 the descender is 100 - 900 + 1000 = 200, a positive
  // distance below the baseline.
  const LONG descender = valueD - ascender + 1000;
  const LONG lineGap = valueG - valueD < 0 ? 0 : valueG - valueD;
  LONG average = Le16(data + kAverageWidth);
  if (average == 0) {
    long sum = 0;
    for (DWORD code = first; code <= last; ++code) sum += rec->widths[code];
    // Half the count is added to round to nearest: widths 500 and 501 give (1001 + 1) / 2 = 501.
    average = static_cast<LONG>((sum + widthCount / 2) / widthCount);
  }
  // Keeps the largest advance from falling below the average when the record gives a small maximum
  // or 0.
  LONG maxInc = maxWidth < average ? average : maxWidth;

  ifi->cjThis = static_cast<ULONG>(total - fixedPart);
  ifi->jWinCharSet = charSet;
  ifi->jWinPitchAndFamily = static_cast<BYTE>((pitchAndFamily & 0xF0) | (fixed ? FIXED_PITCH : VARIABLE_PITCH));
  ifi->usWinWeight = weight;
  ifi->flInfo = FM_INFO_ARB_XFORMS | FM_INFO_NOT_CONTIGUOUS | FM_INFO_RIGHT_HANDED;
  if (fixed) {
    // A double-byte fixed font has half and full widths, so it is not marked as constant width;
    // MaxExtents then reports an lD of 0 for it.
    ifi->flInfo |= dbcs ? FM_INFO_OPTICALLY_FIXED_PITCH | FM_INFO_DBCS_FIXED_PITCH
                        : FM_INFO_CONSTANT_WIDTH | FM_INFO_OPTICALLY_FIXED_PITCH;
  }
  if (data[kUnderline] != 0) ifi->fsSelection |= FM_SEL_UNDERSCORE;
  if (data[kStrikeOut] != 0) ifi->fsSelection |= FM_SEL_STRIKEOUT;
  ifi->fsType = FM_NO_EMBEDDING;
  ifi->fwdUnitsPerEm = 1000;
  ifi->fwdWinAscender = ifi->fwdMacAscender = ifi->fwdTypoAscender = ascender;
  ifi->fwdWinDescender = static_cast<FWORD>(descender);
  // The Windows descender is a positive distance, while these two are positions below the baseline
  // and therefore negative.
  ifi->fwdMacDescender = ifi->fwdTypoDescender = static_cast<FWORD>(-descender);
  ifi->fwdMacLineGap = ifi->fwdTypoLineGap = static_cast<FWORD>(lineGap);
  ifi->fwdAveCharWidth = static_cast<FWORD>(average);
  ifi->fwdMaxCharInc = static_cast<FWORD>(maxInc);
  // The metrics block: 16-bit values in the order lowest size, cap height,
  // x height, subscript size and offset, superscript size and offset,
  // underline size, strike-out size, italic angle.
  auto metric = [rec](int i) { return static_cast<FWORD>(Le16(rec->metrics + 2 * i)); };
  ifi->fwdLowestPPEm = metric(0);
  ifi->fwdCapHeight = metric(1);
  ifi->fwdXHeight = metric(2);
  ifi->fwdSubscriptYSize = metric(3);
  ifi->fwdSubscriptYOffset = metric(4);
  ifi->fwdSuperscriptYSize = metric(5);
  ifi->fwdSuperscriptYOffset = metric(6);
  ifi->fwdUnderscoreSize = metric(7);
  // The record has no position for the underline, so it is put half its thickness below the
  // baseline: size 50 gives -25.
  ifi->fwdUnderscorePosition = static_cast<FWORD>(-metric(7) / 2);
  ifi->fwdStrikeoutSize = metric(8);
  // Half the x height, or a quarter when it is above 880: 500 and 1000 both give 250.
  ifi->fwdStrikeoutPosition = static_cast<FWORD>(ifi->fwdXHeight > 880 ? ifi->fwdXHeight / 4 : ifi->fwdXHeight / 2);
  ifi->lItalicAngle = metric(9);

  ifi->chFirstChar = first;
  ifi->chLastChar = last;
  ifi->chDefaultChar = static_cast<BYTE>(first + data[kDefault]);
  ifi->chBreakChar = static_cast<BYTE>(first + data[kBreak]);
  ifi->wcDefaultChar = CodePage1252(ifi->chDefaultChar);
  ifi->wcBreakChar = CodePage1252(ifi->chBreakChar);
  // Every byte is converted to find the lowest and highest character, because the order of the
  // bytes is not that of the characters: 0x99 becomes U+2122, above what 0xFF gives.
  WCHAR lo = 0xFFFF, hi = 0;
  for (int b = 0; b < 256; ++b) {
    const WCHAR u = CodePage1252(static_cast<BYTE>(b));
    if (u < lo) lo = u;
    if (u > hi) hi = u;
  }
  ifi->wcFirstChar = lo;
  ifi->wcLastChar = hi;
  // Comes after the code page 1252 values because it replaces them; the double-byte set has its
  // own range, default and break characters.
  if (charSet == 128) {
    ifi->wcBreakChar = 0x0020;
    ifi->wcDefaultChar = 0xFF65;
    ifi->chDefaultChar = 0xA5;
    ifi->chBreakChar = 0x20;
    ifi->wcFirstChar = 0;
    ifi->wcLastChar = 0xFFE5;
  }
  ifi->ptlBaseline = {1, 0};
  ifi->ptlAspect = {static_cast<SHORT>(Le16(data + kAspectX)), static_cast<SHORT>(Le16(data + kAspectY))};
  // The caret of a slanted font leans 1 across for 2 up; otherwise it is upright.
  ifi->ptlCaret = ifi->lItalicAngle != 0 ? POINTL{1, 2} : POINTL{0, 1};
  // The bottom is negative, below the baseline. MaxExtents and FONT_QueryFontData take their
  // heights from this box.
  ifi->rclFontBox = {0, ascender, maxWidth, -descender};
  std::memcpy(ifi->achVendId, "Unkn", 4);
  ifi->cKerningPairs = kernCount;

  // Simulations: bold, italic and bold italic.
  ifi->dpFontSim = static_cast<PTRDIFF>(dp);
  auto* sim = reinterpret_cast<FONTSIM*>(at + dp);
  auto* diffs = reinterpret_cast<FONTDIFF*>(at + dp + sizeof(FONTSIM));
  // These offsets count from the FONTSIM itself, and the three FONTDIFF records follow it
  // directly.
  sim->dpBold = sizeof(FONTSIM);
  sim->dpItalic = sizeof(FONTSIM) + sizeof(FONTDIFF);
  sim->dpBoldItalic = sizeof(FONTSIM) + 2 * sizeof(FONTDIFF);
  for (int i = 0; i < 3; ++i) {
    FONTDIFF& d = diffs[i];
    // Index 0 is bold, 1 italic and 2 both, matching the order of the offsets above.
    const bool bold = i != 1;
    const bool italic = i != 0;
    // A weight of 400 becomes 700 when bold, and bWeight holds a tenth of it, 70.
    d.usWinWeight = static_cast<USHORT>(bold ? weight + 300 : weight);
    d.bWeight = static_cast<BYTE>(d.usWinWeight / 10);
    d.fsSelection = static_cast<USHORT>(ifi->fsSelection | (bold ? FM_SEL_BOLD : 0) | (italic ? FM_SEL_ITALIC : 0));
    // Bold adds one font unit to the average and maximum advance.
    d.fwdAveCharWidth = static_cast<FWORD>(bold ? average + 1 : average);
    d.fwdMaxCharInc = static_cast<FWORD>(bold ? maxInc + 1 : maxInc);
    d.ptlCaret = italic ? POINTL{1, 3} : ifi->ptlCaret;
  }
  dp += simBytes;

  // Kerning pairs through the code page of the font's character set.
  if (kernOffset != 0) {
    auto* pairs = reinterpret_cast<FD_KERNINGPAIR*>(at + dp);
    const UINT codePage = CharsetCodePage(charSet);
    for (DWORD i = 0; i < kernCount; ++i) {
      // Each stored pair is two single-byte characters and a signed 16-bit kern.
      const BYTE* p = body + kernOffset + 2 + 4 * i;
      pairs[i].wcFirst = KernChar(p[0], codePage);
      pairs[i].wcSecond = KernChar(p[1], codePage);
      pairs[i].fwdKern = static_cast<FWORD>(Le16(p + 2));
    }
    rec->kerningPairs = pairs;
    dp += kernBytes;
  }

  rec->record = at + dp;
  rec->recordSize = size;
  // The font keeps its own copy, so the caller's data may go away after the call.
  std::memcpy(rec->record, data, size);
  dp += Align8(size);
  // Opened again on the copy, because the first cursor points into the caller's data. The lookups
  // use it only if cursorOpen is set.
  rec->cursorOpen = FONT_OpenMetrics(rec->record + FONT_BODY_START, &rec->cursor, bodySize) == 0 && rec->cursor.ok;
  rec->size = fixedPart + dp;
  // Catches a part that was counted in the total but not walked, or the reverse.
  if (rec->size != total) {
    HeapFree(heap, 0, block);
    return nullptr;
  }
  return rec;
}

// The result points into the font's own block: it lives as long as the font and must not be freed
// by itself.
IFIMETRICS* FONT_QueryFont(PDEV* pdev, ULONG iFace) {
  REPORTED_FONT* font = ReportedFont(pdev, iFace);
  if (font == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return font->ifi;
}

PVOID FONT_QueryFontTree(PDEV* pdev, ULONG iFace, ULONG iMode) {
  REPORTED_FONT* font = ReportedFont(pdev, iFace);
  if (font == nullptr || (iMode != QFT_KERNPAIRS && iMode != QFT_GLYPHSET)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // Null here can also mean that the font has no kerning pairs; no error is set for that.
  if (iMode == QFT_KERNPAIRS) return font->kerningPairs;
  // The 256-code set serves every single-byte font; a Shift-JIS font has
  // the glyph set of the resource module.
  if (font->ifi->jWinCharSet == SHIFTJIS_CHARSET) return const_cast<FD_GLYPHSET*>(FONT_ShiftJisGlyphSet());
  return const_cast<FD_GLYPHSET*>(FONT_SharedGlyphSet());
}

LONG FONT_DeviceFontHeight(FONTOBJ* pfo) {
  XFORML m{};
  if (pfo == nullptr || FONTOBJ_pxoGetXform(pfo) == nullptr) return 0;
  XFORMOBJ_iGetXform(FONTOBJ_pxoGetXform(pfo), &m);
  return FONT_IntHypot(static_cast<LONG>(std::lround(m.eM21 * 1000.0f)),
                       static_cast<LONG>(std::lround(m.eM22 * 1000.0f)));
}

BOOL FONT_QueryAdvanceWidths(PDEV* pdev, FONTOBJ* pfo, ULONG iMode, const HGLYPH* phg, USHORT* widths,
                             ULONG count) {
  if (pfo == nullptr || phg == nullptr || widths == nullptr || (iMode != QAW_GETWIDTHS && iMode != QAW_GETEASYWIDTHS)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // A request for no glyphs succeeds before the font is even looked up.
  if (count == 0) return TRUE;
  REPORTED_FONT* font = ReportedFont(pdev, pfo->iFace);
  XFORMOBJ* xo = FONTOBJ_pxoGetXform(pfo);
  if (font == nullptr || xo == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // The scale: the length of (4096, 0) through the font's transform, in 28.4.
  XFORML m{};
  XFORMOBJ_iGetXform(xo, &m);
  const LONG scale = FONT_IntHypot(static_cast<LONG>(std::lround(4096.0 * m.eM11 * 16.0)),
                                   static_cast<LONG>(std::lround(4096.0 * m.eM12 * 16.0)));
  for (ULONG i = 0; i < count; ++i) {
    LONG w = -1;
    // Glyph handles are used directly as character codes, so one above 0xFFFF cannot be looked up
    // and gets the average width.
    if (font->cursorOpen && phg[i] <= 0xFFFF) {
      const WORD cw = FONT_GetCharWidth(&font->cursor, static_cast<WORD>(phg[i]));
      if (cw != 0xFFFF) w = cw;
    }
    if (w < 0) w = font->ifi->fwdAveCharWidth;
    // The shift takes out the 4096 in the scale. With eM11 0.1 the scale is 6554, and a width of
    // 500 gives 6554 * 500 >> 12 = 800, which is 50 pixels in 28.4. The product is formed in 64
    // bits because it can exceed 32.
    const long long v = ((static_cast<long long>(scale) * w) >> 12) + 8;
    widths[i] = static_cast<USHORT>(v & ~0xFLL);
  }
  return TRUE;
}

// For QFD_MAXEXTENTS it returns the size of the record, for a glyph 0, as only metrics are filled
// in and no bitmap; a face that is not known and other modes give FD_ERROR.
LONG FONT_QueryFontData(PDEV* pdev, FONTOBJ* pfo, ULONG iMode, HGLYPH hg, GLYPHDATA* pgd, PVOID pv,
                        ULONG cjSize) {
  if (pfo == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  REPORTED_FONT* font = ReportedFont(pdev, pfo->iFace);
  XFORMOBJ* xo = FONTOBJ_pxoGetXform(pfo);
  if (font == nullptr || xo == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return static_cast<LONG>(FD_ERROR);
  }
  if (iMode == QFD_MAXEXTENTS) return MaxExtents(pdev, font, xo, static_cast<FD_DEVICEMETRICS*>(pv), cjSize);
  if (iMode != QFD_GLYPHANDBITMAP) return static_cast<LONG>(FD_ERROR);
  if (pgd == nullptr) return 0;
  XFORML m{};
  XFORMOBJ_iGetXform(xo, &m);
  // Lengths of transformed vectors in 28.4, rounded (+ 8, low bits cleared).
  auto length = [&m](double x, double y) {
    const LONG tx = static_cast<LONG>(std::lround((x * m.eM11 + y * m.eM21) * 16.0));
    const LONG ty = static_cast<LONG>(std::lround((x * m.eM12 + y * m.eM22) * 16.0));
    return FONT_IntHypot(tx, ty);
  };
  auto rounded = [](LONG v) { return static_cast<FIX>((v + 8) & ~0xF); };
  LONG w = -1;
  if (font->cursorOpen && hg <= 0xFFFF) {
    const WORD cw = FONT_GetCharWidth(&font->cursor, static_cast<WORD>(hg));
    if (cw != 0xFFFF) w = cw;
  }
  if (w < 0) w = font->ifi->fwdAveCharWidth;
  const LONG top = font->ifi->rclFontBox.top;
  const LONG bottom = font->ifi->rclFontBox.bottom;
  std::memset(pgd, 0, sizeof(*pgd));
  pgd->hg = hg;
  // A length has no sign, so the side of the baseline is put back here: a bottom of -200 at scale
  // 0.1 gives -320, 20 pixels below.
  pgd->fxInkTop = rounded(top < 0 ? -length(0, top) : length(0, top));
  pgd->fxInkBottom = rounded(bottom < 0 ? -length(0, bottom) : length(0, bottom));
  const LONG scale = length(4096, 0);
  // Computed like the widths in FONT_QueryAdvanceWidths, so that both report the same advance for
  // a glyph.
  const FIX advance = rounded(static_cast<LONG>((static_cast<long long>(scale) * w) >> 12));
  pgd->fxD = advance;
  pgd->fxAB = advance;
  // No side bearing is reported; the whole advance counts as the glyph's AB width.
  pgd->fxA = 0;
  const LONG ax = static_cast<LONG>(std::lround(w * m.eM11 * 16.0));
  const LONG ay = static_cast<LONG>(std::lround(w * m.eM12 * 16.0));
  // The 28.4 value goes into the upper 32 bits, the lower ones being further fraction. x and y are
  // kept apart, so rotated text advances in both directions.
  pgd->ptqD.x.QuadPart = static_cast<LONGLONG>(rounded(ax)) << 32;
  pgd->ptqD.y.QuadPart = static_cast<LONGLONG>(rounded(ay)) << 32;
  return 0;
}
