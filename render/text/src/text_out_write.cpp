// The attributes of a run (size, angle, scale, shear, bold, name), its
// glyphs downloaded as characters, and the font and text operators.
#include <cstring>
#include <vector>

#include "core/ddd_reader.h"
#include "core/system_info.h"
#include "render/device_fonts.h"
#include "render/pdev.h"
#include "render/settings.h"
#include "text/font_download_list.h"
#include "text/font_metrics.h"
#include "text/text_out.h"
#include "xl/operators.h"

namespace {

FLOAT Abs(FLOAT v) { return v < 0 ? -v : v; }

// The face's metrics: the engine's for its own fonts, the driver's record
// for a device font the engine has none for.
const IFIMETRICS* FaceMetrics(PDEV* pdev, FONTOBJ* font) {
  // Device fonts may lack engine metrics, so these are fetched by iFace. The result can still be
  // null, and the caller has to check it.
  const IFIMETRICS* ifi = FONTOBJ_pifi(font);
  if (ifi == nullptr && (font->flFontType & FO_TYPE_DEVICE)) ifi = FONT_QueryFont(pdev, font->iFace);
  return ifi;
}

// dpwszFaceName is a byte offset from the start of the structure. An offset that is not positive,
// or that leaves no room for one character within cjThis, gives the empty name, so the result is
// never null and face[0] can be read without a check.
const WCHAR* FaceName(const IFIMETRICS* ifi) {
  if (ifi->dpwszFaceName <= 0 || static_cast<ULONG>(ifi->dpwszFaceName) + sizeof(WCHAR) > ifi->cjThis) return u"";
  return reinterpret_cast<const WCHAR*>(reinterpret_cast<const BYTE*>(ifi) + ifi->dpwszFaceName);
}

// Bit of element 4 of header field 26 of the device description.
const DWORD kClassOneCharacters = 0x20000000;

// Takes a long long so that a difference of two 32-bit coordinates reaches the test without having
// wrapped.
bool Fits16(long long v) { return v >= -32768 && v <= 32767; }

}  // namespace

extern "C" {

// TRUE makes FONT_DownloadGlyphs send TrueType characters in the class that holds their own side
// bearing and advance. Without a reader the answer is FALSE.
BOOL FONT_CharactersCarryMetrics(PDEV* pdev) {
  if (pdev == nullptr || pdev->mainReader == nullptr) return FALSE;
  return (DDD_GetHeaderFieldValue(pdev->mainReader, 26, 4, 4) & kClassOneCharacters) != 0 ? TRUE : FALSE;
}

// Fills info in a fixed order: transform parts, size, final mode, name, then shear and bold. It
// may change *mode from TrueType to bitmap, so the caller must read *mode again before downloading
// glyphs.
int FONT_GetTextFontInfo(PDEV* pdev, FONTOBJ* font, STROBJ* /*string*/, int* mode, WORD deviceFont,
                         TEXT_FONT_INFO* info, TT_TABLE_DIRECTORY* dir) {
  if (pdev == nullptr || font == nullptr || mode == nullptr || info == nullptr) return -1;
  std::memset(info, 0, sizeof *info);
  XFORMOBJ* xo = FONTOBJ_pxoGetXform(font);
  const IFIMETRICS* ifi = FaceMetrics(pdev, font);
  if (xo == nullptr || ifi == nullptr) return -1;
  XFORML m{};
  XFORMOBJ_iGetXform(xo, &m);
  TEXT_XFORM_PARTS parts;
  FONT_DecomposeXform(&m, &parts);
  info->angle = parts.angle;
  info->scaleX = parts.scaleX;
  info->scaleY = parts.scaleY;
  info->shearX = parts.shearX;
  info->shearY = parts.shearY;

  // The size is the em square in pixels; the scales become relative to it.
  info->charSize = static_cast<FLOAT>(ifi->fwdUnitsPerEm);
  // With 2048 units per em, scaleY 0.05 and scaleX 0.04, charSize becomes 102.4, scaleY 1 and
  // scaleX 0.8. Dividing by the absolute value keeps a mirrored scaleY negative. A zero scaleY
  // skips the step and leaves the size in font units.
  if (info->scaleY != 0) {
    const FLOAT d = Abs(info->scaleY);
    info->charSize *= d;
    info->scaleY /= d;
    info->scaleX /= d;
  }

  const WCHAR* face = FaceName(ifi);
  const bool vertical = face[0] == u'@';
  // The tests run left to right, so the tables are read only for a horizontal face with a
  // directory to fill. If the mode is still TrueType afterwards, dir has been filled.
  if (*mode == TEXT_MODE_TRUETYPE && (vertical || dir == nullptr || FONT_ReadTrueTypeTables(pdev, font, face, dir) != 0)) {
    // A vertical face, or one whose tables cannot be had, goes as bitmaps.
    *mode = TEXT_MODE_BITMAP;
  }
  const DEVICE_FONT_ENTRY* entry = nullptr;
  if (*mode == TEXT_MODE_DEVICE) {
    if (pdev->fontTable == nullptr || deviceFont >= pdev->fontCount) return -1;
    entry = pdev->fontTable[deviceFont];
  }
  // Must follow the size and mode steps: a bitmap font's name is built from charSize, angle and
  // scaleX, and the call then resets angle to 0 and scaleX to 1. A null table entry in device mode
  // is refused in there.
  if (FONT_NameDownloadFont(face, *mode, ifi->fsSelection, font->flFontType, entry, info) != 0) return -1;
  info->writingMode = vertical ? 1 : 0;
  info->subMode = info->writingMode;
  if (*mode == TEXT_MODE_BITMAP) {
    // The bitmaps are rendered slanted and emboldened already.
    info->shearX = 0;
    info->shearY = 0;
    info->boldValue = 0;
  } else {
    // Added to, not assigned, because the transform may already have given the run a shear of its
    // own.
    if (font->flFontType & FO_SIM_ITALIC) info->shearX += TEXT_ITALIC_SHEAR;
    info->boldValue = (font->flFontType & FO_SIM_BOLD) ? TEXT_BOLD_VALUE : 0;
  }
  return 0;
}

// x and y must each hold count entries. Entry i is the distance from glyph i to glyph i + 1, so
// the last entry stays 0.
int FONT_BuildSpacing(const STROBJ* string, ULONG count, const GLYPHPOS* positions, SHORT* x, SHORT* y, BOOL* useX,
                      BOOL* useY) {
  if (string == nullptr || count == 0 || positions == nullptr || x == nullptr || y == nullptr || useX == nullptr ||
      useY == nullptr) {
    return -1;
  }
  std::memset(x, 0, sizeof(SHORT) * count);
  std::memset(y, 0, sizeof(SHORT) * count);
  *useX = FALSE;
  *useY = FALSE;
  // A lone glyph has no distance to measure, yet useX is set so that XL_Text is still given one
  // array, holding a single 0.
  if (count == 1) {
    *useX = TRUE;
    return 0;
  }
  // A fixed pitch replaces the positions, which are not read here. With ulCharInc 30, three
  // glyphs, horizontal and reversed, x becomes -30, -30, 0 and only useX is set. The step is
  // widened before it is negated because ulCharInc is unsigned.
  if (string->ulCharInc != 0) {
    long long step = string->ulCharInc;
    if (string->flAccel & SO_REVERSED) step = -step;
    if (!Fits16(step)) return -1;
    SHORT* array = (string->flAccel & SO_HORIZONTAL) ? x : y;
    for (ULONG i = 0; i + 1 < count; ++i) array[i] = static_cast<SHORT>(step);
    *((string->flAccel & SO_HORIZONTAL) ? useX : useY) = TRUE;
    return 0;
  }
  // Positions (100,50), (130,50), (165,50) give x 30, 35, 0 and y all 0, so only useX is set
  // below. A step outside 16 bits fails the whole run.
  for (ULONG i = 0; i + 1 < count; ++i) {
    const long long dx = static_cast<long long>(positions[i + 1].ptl.x) - positions[i].ptl.x;
    const long long dy = static_cast<long long>(positions[i + 1].ptl.y) - positions[i].ptl.y;
    if (!Fits16(dx) || !Fits16(dy)) return -1;
    x[i] = static_cast<SHORT>(dx);
    y[i] = static_cast<SHORT>(dy);
  }
  for (ULONG i = 1; i < count; ++i) {
    if (positions[i].ptl.x != positions[0].ptl.x) *useX = TRUE;
    if (positions[i].ptl.y != positions[0].ptl.y) *useY = TRUE;
  }
  return 0;
}

// For a downloaded font, codes must already hold the character codes that FONT_DownloadGlyphs put
// in place of the glyph indexes.
int FONT_WriteText(PDEV* pdev, FONTOBJ* /*font*/, STROBJ* string, ULONG count, const GLYPHPOS* positions,
                   const WORD* codes, const TEXT_FONT_INFO* info) {
  if (pdev == nullptr || count == 0 || positions == nullptr || codes == nullptr || info == nullptr) return -1;
  std::vector<SHORT> x(count), y(count);
  BOOL useX = FALSE, useY = FALSE;
  // Done before any operator, so a run whose spacing does not fit fails with nothing written. This
  // call also refuses a null string.
  if (FONT_BuildSpacing(string, count, positions, x.data(), y.data(), &useX, &useY) != 0) return -1;
  const BYTE subMode[1] = {info->subMode};
  const DWORD nameLength = static_cast<DWORD>(strnlen(info->fontName, sizeof info->fontName));
  if (XL_SetCharBoldValue(pdev, info->boldValue) != 0 || XL_SetCharShear(pdev, info->shearX, info->shearY) != 0 ||
      XL_SetCharScale(pdev, info->scaleX, info->scaleY) != 0 || XL_SetCharAttributes(pdev, info->writingMode) != 0 ||
      XL_SetCharSubMode(pdev, 1, subMode) != 0 ||
      XL_SetFont(pdev, nameLength, reinterpret_cast<const BYTE*>(info->fontName), info->charSize, info->symbolSet) !=
          0 ||
      XL_SetCursor(pdev, positions[0].ptl.x, positions[0].ptl.y) != 0 || XL_SetCharAngle(pdev, info->angle) != 0) {
    return -1;
  }
  return XL_Text(pdev, count, codes, useX, useY, x.data(), y.data());
}

// Expects an open XL_BeginChar for the same font, which FONT_DownloadGlyphs provides. Bits already
// attached to the position are used first; otherwise the engine is asked to render the glyph.
int FONT_DownloadBitmapGlyph(PDEV* pdev, FONTOBJ* font, const GLYPHPOS* position, WORD code,
                             const TEXT_FONT_INFO* info) {
  if (pdev == nullptr || font == nullptr || position == nullptr || info == nullptr) return -1;
  const GLYPHBITS* bits = position->pgdf != nullptr ? position->pgdf->pgb : nullptr;
  if (bits == nullptr) {
    HGLYPH handle = position->hg;
    PVOID rendered = nullptr;
    if (FONTOBJ_cGetGlyphs(font, FO_GLYPHBITS, 1, &handle, &rendered) != 1 || rendered == nullptr) return -1;
    bits = static_cast<const GLYPHDATA*>(rendered)->gdf.pgb;
    if (bits == nullptr) return -1;
  }
  const BOOL bold = (font->flFontType & FO_SIM_BOLD) ? TRUE : FALSE;
  // The size is cut to whole pixels and, with the resolution, decides whether a bold glyph is
  // thickened: at 600 dpi 54 pixels (6.48 points) stays as it is and 55 (6.6 points) grows, but
  // not on Windows XP or later.
  const std::vector<BYTE> data =
      FONT_BuildBitmapChar(bits, bold, static_cast<LONG>(info->charSize),
                           GFX_GetSettingWord(pdev, TEXT_FEATURE_RESOLUTION_X), UTIL_IsWindowsXPOrLater());
  if (data.empty()) return -1;
  if (XL_ReadChar(pdev, code, static_cast<DWORD>(data.size()), data.data()) != 0) return -1;
  FONT_ChargeFontBytes(pdev, static_cast<DWORD>(data.size()));
  return 0;
}

// Rewrites codes in place, from glyph indexes to the font's character codes. In a new font 500,
// 17, 500 becomes 0, 1, 0 with two downloads. The font must be at the head of the downloaded list,
// since codes are assigned only there.
int FONT_DownloadGlyphs(PDEV* pdev, FONTOBJ* font, STROBJ* /*string*/, ULONG count, const GLYPHPOS* positions,
                        int mode, const TEXT_FONT_INFO* info, const TT_TABLE_DIRECTORY* dir, WORD* codes) {
  if (pdev == nullptr || positions == nullptr || info == nullptr || codes == nullptr ||
      (mode != TEXT_MODE_TRUETYPE && mode != TEXT_MODE_BITMAP) || (mode == TEXT_MODE_TRUETYPE && dir == nullptr)) {
    return -1;
  }
  const char* name = info->fontName;
  const DWORD nameLength = static_cast<DWORD>(strnlen(name, sizeof info->fontName));
  const BOOL classOne = FONT_CharactersCarryMetrics(pdev);
  bool begun = false;
  for (ULONG i = 0; i < count; ++i) {
    WORD code = 0;
    int known = 0;
    if (FONT_AssignCharCode(pdev, codes[i], &code, name, &known) != 0) return -1;
    if (!known) {
      // Opened at the first glyph the printer lacks, so a run of known glyphs writes nothing at
      // all.
      if (!begun) {
        if (XL_BeginChar(pdev, nameLength, reinterpret_cast<const BYTE*>(name)) != 0) return -1;
        begun = true;
      }
      const int rc = mode == TEXT_MODE_TRUETYPE ? FONT_DownloadTrueTypeGlyph(pdev, codes[i], code, dir, classOne)
                                                : FONT_DownloadBitmapGlyph(pdev, font, &positions[i], code, info);
      if (rc != 0) return -1;
    }
    // Stored last, because the TrueType download above still needs the glyph index held in this
    // slot.
    codes[i] = code;
  }
  return begun ? XL_EndChar(pdev) : 0;
}

}  // extern "C"
