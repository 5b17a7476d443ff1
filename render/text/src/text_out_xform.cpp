// The font transform of a run taken apart into the printer's angle, scales
// and shear, and the PCL XL names of the fonts a run uses.
//
// The arithmetic is the driver's own single-precision arithmetic (series,
// continued fraction, Newton's iteration) rather than the C library's, so
// that a font's angle and its bitmap font name come out the same on every
// system: a bitmap font's name carries the bit patterns of its size and
// scale, and two different roundings would download the same font twice.
#include <cstdio>
#include <cstring>

#include "render/device_fonts.h"
#include "text/font_download_list.h"
#include "text/text_out.h"
#include "win/locale.h"

namespace {

const FLOAT kPi = 3.141592f;
const FLOAT kRadiansPerDegree = 0.017453289f;

FLOAT Abs(FLOAT v) { return v < 0 ? -v : v; }

DWORD FloatBits(FLOAT v) {
  DWORD bits;
  static_assert(sizeof(bits) == sizeof(v), "a float is 32 bits");
  std::memcpy(&bits, &v, sizeof bits);
  return bits;
}

// The face name in the system's code page, character by character, as far
// as `room` bytes hold whole characters.
size_t AppendFaceName(const WCHAR* face, char* out, size_t room) {
  size_t used = 0;
  for (const WCHAR* p = face; p != nullptr && *p != 0; ++p) {
    char bytes[4];
    const int n = WideCharToMultiByte(CP_ACP, 0, p, 1, bytes, sizeof bytes, nullptr, nullptr);
    if (n <= 0 || used + static_cast<size_t>(n) > room) break;
    std::memcpy(out + used, bytes, static_cast<size_t>(n));
    used += static_cast<size_t>(n);
  }
  out[used] = 0;
  return used;
}

}  // namespace

extern "C" {

FLOAT FONT_Sine(FLOAT x) {
  // Brought into -pi..pi: every step of pi changes the sign.
  bool negate = false;
  for (int guard = 0; x > kPi && guard < 4096; ++guard) {
    x -= kPi;
    negate = !negate;
  }
  for (int guard = 0; x < -kPi && guard < 4096; ++guard) {
    x += kPi;
    negate = !negate;
  }
  // The power series up to the 19th power.
  FLOAT term = x;
  FLOAT sum = x;
  const FLOAT square = x * x;
  for (int n = 3; n <= 19; n += 2) {
    term = -term * square / static_cast<FLOAT>((n - 1) * n);
    sum += term;
  }
  return negate ? -sum : sum;
}

FLOAT FONT_Cosine(FLOAT x) {
  if (x > kPi) x = 2 * kPi - x;
  return FONT_Sine(x + kPi / 2);
}

FLOAT FONT_SquareRoot(FLOAT x) {
  if (!(x > 0)) return 0;
  FLOAT estimate = x > 1 ? x : 1;
  // Newton's iteration falls towards the root from above; it stops when
  // the estimate no longer falls.
  for (int guard = 0; guard < 200; ++guard) {
    const FLOAT next = (estimate + x / estimate) / 2;
    if (!(next < estimate)) break;
    estimate = next;
  }
  return estimate;
}

FLOAT FONT_ArcTangent(FLOAT x) {
  if (x > 1) return kPi / 2 - FONT_ArcTangent(1 / x);
  if (x < -1) return -kPi / 2 - FONT_ArcTangent(1 / x);
  // x / (1 + x²/(3 + 4x²/(5 + 9x²/(7 + ...)))), ten terms.
  const FLOAT square = x * x;
  FLOAT tail = 0;
  for (int n = 10; n >= 1; --n) {
    tail = static_cast<FLOAT>(n * n) * square / (static_cast<FLOAT>(2 * n + 1) + tail);
  }
  return x / (1 + tail);
}

FLOAT FONT_ArcSine(FLOAT x) {
  if (x >= 1) return kPi / 2;
  if (x <= -1) return -kPi / 2;
  return FONT_ArcTangent(x / FONT_SquareRoot(1 - x * x));
}

FLOAT FONT_VectorLength(FLOAT x, FLOAT y) {
  if (x == 0) return Abs(y);
  if (y == 0) return Abs(x);
  return FONT_SquareRoot(x * x + y * y);
}

LONG FONT_VectorAngle(FLOAT x, FLOAT y) {
  if (y == 0) return x < 0 ? 180 : 0;
  if (x == 0) return y > 0 ? 90 : 270;
  const FLOAT length = FONT_VectorLength(x, y);
  const FLOAT b = FONT_ArcSine(y / length) / kRadiansPerDegree;
  LONG angle = x / length < 0 ? static_cast<LONG>(180 - b) : static_cast<LONG>(b);
  if (angle < 0) angle += 360;
  return angle;
}

void FONT_DecomposeXform(const XFORML* m, TEXT_XFORM_PARTS* parts) {
  std::memset(parts, 0, sizeof *parts);
  if (m == nullptr) return;
  parts->scaleX = FONT_VectorLength(m->eM11, m->eM12);
  const LONG theta = FONT_VectorAngle(m->eM11, -m->eM12);
  const LONG phi = FONT_VectorAngle(m->eM21, -m->eM22);
  LONG delta = (theta - phi) % 360;
  if (delta < 0) delta += 360;
  const FLOAT g = FONT_VectorLength(m->eM21, m->eM22);
  parts->angle = static_cast<WORD>(theta);
  parts->shearY = 0;
  switch (delta) {
    case 0:
    case 180:
      parts->scaleY = 0;
      parts->shearX = 0;
      break;
    case 90:
      parts->scaleY = g;
      parts->shearX = 0;
      break;
    case 270:
      parts->scaleY = -g;
      parts->shearX = 0;
      break;
    default: {
      const FLOAT radians = static_cast<FLOAT>(delta) * kRadiansPerDegree;
      parts->scaleY = g * FONT_Sine(radians);
      parts->shearX = parts->scaleX != 0 ? -g * FONT_Cosine(radians) / parts->scaleX : 0;
      break;
    }
  }
}

int FONT_NameDownloadFont(const WCHAR* faceName, int mode, USHORT selection, FLONG fontType,
                          const DEVICE_FONT_ENTRY* deviceFont, TEXT_FONT_INFO* info) {
  if (info == nullptr) return -1;
  std::memset(info->fontName, 0, sizeof info->fontName);
  if (mode == TEXT_MODE_DEVICE) {
    if (deviceFont == nullptr) return -1;
    std::memcpy(info->fontName, deviceFont->xlName, DEVICE_FONT_XL_NAME_BYTES);
    info->symbolSet = deviceFont->symbolSet;
    return 0;
  }
  char suffix[64];
  if (mode == TEXT_MODE_TRUETYPE) {
    std::snprintf(suffix, sizeof suffix, ":OL%s%s", (selection & FM_SEL_BOLD) ? ":B" : "",
                  (selection & FM_SEL_ITALIC) ? ":I" : "");
    info->symbolSet = TEXT_SYMBOL_SET_TRUETYPE;
  } else if (mode == TEXT_MODE_BITMAP) {
    std::snprintf(suffix, sizeof suffix, ":%08X:%04X:%08X:BM%s%s", static_cast<unsigned>(FloatBits(info->charSize)),
                  static_cast<unsigned>(info->angle), static_cast<unsigned>(FloatBits(info->scaleX)),
                  (fontType & FO_SIM_BOLD) ? ":B" : "", (fontType & FO_SIM_ITALIC) ? ":I" : "");
    info->symbolSet = TEXT_SYMBOL_SET_BITMAP;
    // The bitmaps carry the angle and the width already.
    info->angle = 0;
    info->scaleX = 1.0f;
  } else {
    return -1;
  }
  // The whole name must fit the downloaded-font list's name: a long face is
  // shortened, never its suffixes, which tell the fonts of a face apart.
  const size_t suffixLength = std::strlen(suffix);
  size_t room = DOWNLOADED_FONT_NAME_MAX - suffixLength;
  if (room > TEXT_FACE_NAME_BYTES) room = TEXT_FACE_NAME_BYTES;
  const size_t used = AppendFaceName(faceName, info->fontName, room);
  std::memcpy(info->fontName + used, suffix, suffixLength + 1);
  return 0;
}

}  // extern "C"
