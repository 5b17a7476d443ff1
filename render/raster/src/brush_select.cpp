// Brushes, pens and raster patterns: the engine's brush objects as PCL XL
// sources, the mix-to-ROP maps, and the realized brush of DrvRealizeBrush.
#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

#include "blt_internal.h"
#include "raster/brush.h"
#include "raster/image_queue.h"
#include "raster/source_rows.h"
#include "render/escape.h"
#include "render/pdev.h"
#include "render/settings.h"
#include "win/error.h"
#include "xl/operators.h"

namespace {

// PCL XL ROP3 of each 4-bit mix value (16 is written as 0).
const BYTE kRopOfMix[16] = {0xFF, 0x00, 0x05, 0x0A, 0x0F, 0x50, 0x55, 0x5A,
                            0x5F, 0xA0, 0xA5, 0xAA, 0xAF, 0xF0, 0xF5, 0xFA};

// The stamp screen: a quarter of the pixels clear.
const BYTE kStampScreen[8] = {0xBB, 0xBB, 0xEE, 0xEE, 0xBB, 0xBB, 0xEE, 0xEE};

// The ROPs a pen may keep; PenRop replaces others.
const BYTE kPenRops[4] = {0xA0, 0xAA, 0xF0, 0xFA};

// A ROP outside the short list falls back to 0xF0, a plain copy of the pen, so 0x5A becomes 0xF0
// while 0xA0 stays.
BYTE PenRop(BYTE rop) {
  return std::find(std::begin(kPenRops), std::end(kPenRops), rop) != std::end(kPenRops) ? rop : 0xF0;
}

// Turns the XL_ convention (0 is success) into the one used in this file (1 is success), so that
// calls can be chained with &&. If the source mode fails, the paint mode is not attempted.
int SetTxModes(PDEV* pdev, BYTE mode) {
  return XL_SetSourceTxMode(pdev, mode) == 0 && XL_SetPaintTxMode(pdev, mode) == 0 ? 1 : 0;
}

// Three bytes blue, green, red of a 0x00RRGGBB colour.
void ToBgr(ULONG colour, BYTE out[3]) {
  // For example 0x00112233 is stored as 0x33, 0x22, 0x11.
  out[0] = static_cast<BYTE>(colour);
  out[1] = static_cast<BYTE>(colour >> 8);
  out[2] = static_cast<BYTE>(colour >> 16);
}

POINTL OriginOf(const POINTL* origin) { return origin ? *origin : POINTL{0, 0}; }

// The id to define a pattern under: the id of the pattern the target holds
// when it is this very pattern (the writer then skips it), else a fresh one.
SHORT PatternIdFor(PDEV* pdev, BYTE target, const XL_PATTERN_DEF& d) {
  const XL_SOURCE_CACHE& s = target == RAST_TARGET_PEN ? pdev->xlCache.pen : pdev->xlCache.brush;
  const XL_PATTERN_CACHE& c = s.pattern;
  // Lengths are compared before the bytes, so memcmp runs only over equally long blocks, and an
  // empty cache entry never matches. Every field that changes the printed tile must take part
  // here: one left out would let a different pattern reuse the old id and be skipped.
  const bool same =
      s.kind == XL_SOURCE_PATTERN && c.colorSpace == d.colorSpace && c.paletteLength == d.paletteLength &&
      (d.paletteLength == 0 || std::memcmp(c.palette, d.palette, d.paletteLength) == 0) && c.dataLength != 0 &&
      c.dataLength == d.dataLength && std::memcmp(c.data, d.data, d.dataLength) == 0 &&
      c.colorMapping == d.colorMapping && c.colorDepth == d.colorDepth && c.sourceWidth == d.sourceWidth &&
      c.sourceHeight == d.sourceHeight && c.destWidth == d.destWidth && c.destHeight == d.destHeight &&
      c.originX == d.originX && c.originY == d.originY && c.padding == d.padding;
  return same ? c.patternId : blt::NextPatternId(pdev);
}

// The definition is taken by value, so the id filled in here does not reach the caller's copy. The
// palette and data it points to still belong to the caller and must live until this returns.
int SelectPattern(PDEV* pdev, BYTE target, XL_PATTERN_DEF d) {
  d.patternId = PatternIdFor(pdev, target, d);
  const int rc = target == RAST_TARGET_PEN ? XL_SetPenPattern(pdev, &d) : XL_SetBrushPattern(pdev, &d);
  return rc == 0 ? 1 : 0;
}

// Destination size of a pattern of `pixels` pattern pixels.
WORD PatternDestSize(const PDEV* pdev, DWORD pixels, WORD scale) {
  const DWORD dpi = GFX_GetSettingWord(pdev, RAST_FEATURE_RESOLUTION);
  // The scale counts 1/1200 inch per pattern pixel. At 600 dpi, 16 pixels with scale 2 give 16 *
  // 600 * 2 / 1200 = 16 device pixels, and with scale 4 they give 32. The clamp below keeps a tiny
  // result at one pixel and a huge one within a WORD.
  const DWORD size = pixels * dpi * scale / 1200;
  return static_cast<WORD>(std::min<DWORD>(std::max<DWORD>(size, 1), 0xFFFF));
}

// Both targets of target 3, one after the other.
template <typename F>
int ForTargets(BYTE target, F f) {
  // The pen goes first, and if it fails the brush is left untouched and the whole call fails.
  if (target == RAST_TARGET_BOTH) return f(RAST_TARGET_PEN) && f(RAST_TARGET_BRUSH) ? 1 : 0;
  return f(target);
}

// The colour space is set before the colour because the colour operands are read in it. With grey
// set, converted holds a single byte; otherwise it holds three.
int SetSolidOne(PDEV* pdev, BYTE target, bool grey, const BYTE* converted) {
  if (grey) {
    if (XL_SetColorSpace(pdev, XL_COLOR_SPACE_GRAY) != 0) return 0;
    const int rc = target == RAST_TARGET_PEN ? XL_SetPenGray(pdev, converted[0]) : XL_SetBrushGray(pdev, converted[0]);
    return rc == 0 ? 1 : 0;
  }
  if (XL_SetColorSpace(pdev, XL_COLOR_SPACE_RGB) != 0) return 0;
  // Converted pixels are blue, green, red.
  const int rc = target == RAST_TARGET_PEN ? XL_SetPenRGB(pdev, converted[2], converted[1], converted[0])
                                           : XL_SetBrushRGB(pdev, converted[2], converted[1], converted[0]);
  return rc == 0 ? 1 : 0;
}

int NullSource(PDEV* pdev, BYTE target) {
  return (target == RAST_TARGET_PEN ? XL_SetNullPen(pdev) : XL_SetNullBrush(pdev)) == 0 ? 1 : 0;
}

}  // namespace

// ---- maps ----

ULONG RAST_MixToRop4(MIX mix) {
  // Each byte of the mix holds one value from 1 to 16, and the mask turns 16 into index 0. Mix
  // 0x0B0D has low index 13 and high index 11, which gives 0xAAF0.
  const ULONG low = kRopOfMix[mix & 0x0F];
  const ULONG high = kRopOfMix[(mix >> 8) & 0x0F];
  return high * 256 + low;
}

namespace {
// The reverse lookup of kRopOfMix. 0xFF sits at index 0 but stands for mix 16, so it is answered
// first and the loop starts at 1.
ULONG MixClassOf(BYTE rop) {
  if (rop == 0xFF) return 16;
  for (ULONG i = 1; i < 16; ++i) {
    if (kRopOfMix[i] == rop) return i;
  }
  // A ROP without a mix value, such as 0xCC, counts as 13, the plain copy 0xF0.
  return 13;
}
}  // namespace

// The high byte of the result is the background's class, the low byte the foreground's: 0xAAF0
// gives 11 * 256 + 13. RAST_SelectBrush uses the high byte to recognise a transparent background.
ULONG RAST_Rop4ToMixClasses(ULONG rop4) {
  return MixClassOf(static_cast<BYTE>(rop4 >> 8)) * 256 + MixClassOf(static_cast<BYTE>(rop4));
}

int RAST_UsesPattern(BYTE rop3) {
  // A ROP3 with two equal hex digits gives the same result whatever the pattern is. 0x00, 0x55,
  // 0xAA and 0xFF have that form too but are not listed, so they answer 1.
  static const BYTE kNoPattern[] = {0x11, 0x22, 0x33, 0x44, 0x66, 0x77, 0x88, 0x99, 0xBB, 0xCC, 0xDD, 0xEE};
  return std::find(std::begin(kNoPattern), std::end(kNoPattern), rop3) != std::end(kNoPattern) ? 0 : 1;
}

// Gives the size of one pattern pixel in 1/1200 inch, as PatternDestSize expects it. A missing
// resolution, or one above 1200 where the division yields 0, ends as 1.
WORD RAST_PatternScale(const PDEV* pdev, int full) {
  WORD scale;
  if (GFX_GetSettingWord(pdev, RAST_FEATURE_PATTERN_DEVICE_SCALE) == 1) {
    const WORD dpi = GFX_GetSettingWord(pdev, RAST_FEATURE_RESOLUTION);
    // With this scale one pattern pixel covers one device pixel: at 600 dpi the scale is 2, and
    // PatternDestSize then returns the pixel count unchanged. The full argument has no effect in
    // this branch.
    scale = dpi ? static_cast<WORD>(1200 / dpi) : 1;
  } else {
    const WORD dpi = GFX_GetSettingWord(pdev, RAST_FEATURE_PATTERN_RESOLUTION);
    scale = dpi ? static_cast<WORD>(1200 / dpi) : 1;
    // Hatches ask for half size. A pattern resolution of 150 gives scale 8, halved to 4; a scale
    // of 1 would become 0 and is lifted back to 1 below.
    if (full == 0) scale = static_cast<WORD>(scale / 2);
  }
  // A scale of 0 would make the pattern vanish.
  return scale ? scale : 1;
}

// Builds a 16 x 16 tile with four bytes a row, the layout RAST_SetMonoPattern reads. Clear bits
// are the hatch lines, because that function paints clear bits in the foreground colour. An
// unknown kind leaves rows untouched.
BOOL RAST_HatchRows(DWORD kind, BYTE rows[64]) {
  if (kind > RAST_HATCH_DIAGCROSS || rows == nullptr) return FALSE;
  for (int r = 0; r < 16; ++r) {
    DWORD line = 0;  // set bits: line pixels, column 0 as bit 15
    // Columns wrap at 16, so a diagonal that leaves the tile on one side comes back on the other
    // and neighbouring tiles join without a gap.
    auto mark = [&](int column) { line |= 0x8000u >> (column & 15); };
    const bool horizontal = kind == RAST_HATCH_HORIZONTAL || kind == RAST_HATCH_CROSS;
    const bool vertical = kind == RAST_HATCH_VERTICAL || kind == RAST_HATCH_CROSS;
    const bool forward = kind == RAST_HATCH_FDIAGONAL || kind == RAST_HATCH_DIAGCROSS;
    const bool backward = kind == RAST_HATCH_BDIAGONAL || kind == RAST_HATCH_DIAGCROSS;
    // Lines are two pixels thick and lie on rows 7 and 8, as the vertical ones lie on columns 7
    // and 8.
    if (horizontal && (r == 7 || r == 8)) line = 0xFFFF;
    if (vertical) {
      mark(7);
      mark(8);
    }
    if (forward) {
      // Row 0 marks columns 0 and 1, row 15 marks columns 15 and 0, the latter through the wrap in
      // mark.
      mark(r);
      mark(r + 1);
    }
    if (backward) {
      // The mirror image of the other diagonal: row 0 marks columns 15 and 0, row 15 marks 0 and
      // 1.
      mark(15 - r);
      mark(16 - r);
    }
    const DWORD pattern = ~line & 0xFFFF;  // a clear bit is a line pixel
    rows[r * 4 + 0] = static_cast<BYTE>(pattern >> 8);
    rows[r * 4 + 1] = static_cast<BYTE>(pattern);
    // These two bytes only pad the 16 pixels to the 32-bit row length.
    rows[r * 4 + 2] = 0xFF;
    rows[r * 4 + 3] = 0xFF;
  }
  return TRUE;
}

// ---- colours ----

int RAST_ConvertSolidColour(PDEV* pdev, const BYTE* pixels, DWORD count, DWORD rows, BYTE* out, int objectKind) {
  if (pixels == nullptr || out == nullptr || count == 0) return 0;
  const DWORD height = rows ? rows : 1;
  const DWORD width = count / height;
  // Rejects a count that does not fill whole rows: 10 pixels in 4 rows give width 2, and 2 * 4 is
  // not 10. More rows than pixels give width 0 and fail here too.
  if (width * height != count) return 0;
  // Every pen, brush, pattern and text colour counts for the page's colour
  // class like an image does: a page drawn only in coloured lines or text
  // is a colour page.
  if (pdev != nullptr && blt::ClassifyImage(pdev, pixels, width, height, nullptr, 0, IMAGE_FORMAT_RGB, 24) != 0)
    return 0;
  // Brushes and patterns are graphics objects of the colour adjustments.
  const DWORD kind = objectKind == 0 ? 1 : static_cast<DWORD>(objectKind);
  // The answer decides how out is read: 1 means three bytes a pixel in blue, green, red order, 2
  // means one grey byte a pixel. The failure value -1 becomes 0, so callers test for 1 or 2.
  const int rc = blt::ConvertObject(pdev, pixels, width, height, out, kind);
  return rc == 1 || rc == 2 ? rc : 0;
}

// The colour is classified and converted once, and the result is then given to each requested
// target, so pen and brush cannot end up with different colours.
int RAST_SetSolidColour(PDEV* pdev, ULONG colour, BYTE target, ULONG /*unused*/) {
  BYTE pixel[3];
  BYTE converted[3];
  ToBgr(colour, pixel);
  const int rc = RAST_ConvertSolidColour(pdev, pixel, 1, 1, converted, 0);
  if (rc != 1 && rc != 2) return 0;
  return ForTargets(target, [&](BYTE t) { return SetSolidOne(pdev, t, rc == 2, converted); });
}

// Draws a one-bit tile in which clear bits are foreground and set bits background, with rows
// padded to four bytes. Tiles that would print as one colour become solid sources; the rest become
// an indexed pattern with a two-entry palette. Returns 1 on success and 0 on failure.
int RAST_SetMonoPattern(PDEV* pdev, BYTE target, int opacity, ULONG foreground, ULONG background,
                        const POINTL* origin, DWORD width, DWORD height, const BYTE* rows, int scaleKind) {
  if (pdev == nullptr || rows == nullptr || width == 0 || height == 0 || width > 0xFFFF || height > 0xFFFF) return 0;
  if (target == RAST_TARGET_BOTH) {
    return RAST_SetMonoPattern(pdev, RAST_TARGET_PEN, opacity, foreground, background, origin, width, height, rows,
                               scaleKind) &&
                   RAST_SetMonoPattern(pdev, RAST_TARGET_BRUSH, opacity, foreground, background, origin, width,
                                       height, rows, scaleKind)
               ? 1
               : 0;
  }
  const bool transparent = opacity == RAST_TRANSPARENT;
  // With equal colours the bits no longer matter. A transparent tile is excluded, because its
  // background pixels must stay unpainted whatever background colour was passed.
  if (!transparent && (foreground & 0xFFFFFF) == (background & 0xFFFFFF)) {
    return SetTxModes(pdev, 0) && RAST_SetSolidColour(pdev, foreground, target, 0) ? 1 : 0;
  }
  // A pattern of one value everywhere is a solid source (or none).
  const DWORD rowBytes = (width + 31) / 32 * 4;
  // Every pixel is compared with the first one, and the scan stops at the first difference.
  // Padding bits beyond width are not looked at.
  const bool firstSet = (rows[0] & 0x80) != 0;
  bool uniform = true;
  for (DWORD y = 0; y < height && uniform; ++y) {
    const BYTE* row = rows + static_cast<size_t>(y) * rowBytes;
    for (DWORD x = 0; x < width; ++x) {
      // Pixel x lies in byte x >> 3, high bit first: x = 10 is tested in byte 1 with mask 0x20.
      if (((row[x >> 3] & (0x80 >> (x & 7))) != 0) != firstSet) {
        uniform = false;
        break;
      }
    }
  }
  if (uniform) {
    if (!SetTxModes(pdev, 0)) return 0;
    if (!transparent) return RAST_SetSolidColour(pdev, firstSet ? background : foreground, target, 0);
    // In a transparent tile, set bits everywhere mean there is nothing to paint, so the source is
    // switched off; clear bits everywhere mean a solid foreground.
    return firstSet ? NullSource(pdev, target) : RAST_SetSolidColour(pdev, foreground, target, 0);
  }
  // In transparent mode the white palette entry lets the page show through, which is why the
  // palette below keeps pure white for the background alone.
  if (!SetTxModes(pdev, transparent ? 1 : 0)) return 0;
  // The palette: foreground then background (white where the background is
  // transparent).
  BYTE pixels[6];
  BYTE converted[6];
  ToBgr(foreground, pixels);
  ToBgr(transparent ? 0xFFFFFF : background, pixels + 3);
  // A transparent background is not converted, since an adjustment could move it away from pure
  // white. It also stays out of the colour classification, and converted then holds the foreground
  // only.
  const DWORD count = transparent ? 1 : 2;
  const int rc = RAST_ConvertSolidColour(pdev, pixels, count, 1, converted, 0);
  if (rc != 1 && rc != 2) return rc;
  BYTE palette[6];
  DWORD paletteLength;
  BYTE space;
  if (rc == 2) {
    space = XL_COLOR_SPACE_GRAY;
    // A grey conversion packs one byte a pixel, so the background is at index 1, not 3.
    palette[0] = converted[0];
    palette[1] = transparent ? 0xFF : converted[1];
    // White stays the transparent background's alone.
    if (transparent && palette[0] == 0xFF) palette[0] = 0xFE;
    paletteLength = 2;
  } else {
    space = XL_COLOR_SPACE_RGB;
    palette[0] = converted[2];
    palette[1] = converted[1];
    palette[2] = converted[0];
    // The transparent white is written directly. A foreground that converts to pure white is
    // lowered to 0xFE in each component, or it would vanish with the background.
    if (transparent) {
      palette[3] = palette[4] = palette[5] = 0xFF;
      if (palette[0] == 0xFF && palette[1] == 0xFF && palette[2] == 0xFF) palette[0] = palette[1] = palette[2] = 0xFE;
    } else {
      palette[3] = converted[5];
      palette[4] = converted[4];
      palette[5] = converted[3];
    }
    paletteLength = 6;
  }
  // Only hatches pass scaleKind 1 and get the halved scale; bitmap patterns and the stamp screen
  // keep the full one.
  const WORD scale = RAST_PatternScale(pdev, scaleKind == 1 ? 0 : 1);
  const POINTL o = OriginOf(origin);
  XL_PATTERN_DEF d{};
  d.colorSpace = space;
  d.paletteDepth = 2;  // 8-bit entries
  d.paletteLength = paletteLength;
  d.palette = palette;
  d.colorMapping = 1;  // indexed
  d.colorDepth = 0;    // one bit
  d.sourceWidth = static_cast<WORD>(width);
  d.sourceHeight = static_cast<WORD>(height);
  d.destWidth = PatternDestSize(pdev, width, scale);
  d.destHeight = PatternDestSize(pdev, height, scale);
  d.padding = 4;
  // The length includes the row padding, in line with the padding of 4 declared above.
  d.dataLength = rowBytes * height;
  d.data = rows;
  d.originX = static_cast<SHORT>(o.x);
  d.originY = static_cast<SHORT>(o.y);
  return SelectPattern(pdev, target, d);
}

int RAST_SetHatchBrush(PDEV* pdev, BYTE target, int opacity, ULONG foreground, ULONG background,
                       const POINTL* origin, DWORD kind) {
  BYTE rows[64];
  if (!RAST_HatchRows(kind, rows)) return 0;
  // The last argument selects the halved pattern scale for hatches.
  return RAST_SetMonoPattern(pdev, target, opacity, foreground, background, origin, 16, 16, rows, 1);
}

// Handles realized brushes of 4, 8 and 24 bits. A brush that shows a single colour becomes a solid
// source, 24-bit rows are converted pixel by pixel, and palette brushes keep their rows and have
// only the palette converted.
int RAST_SetColourPattern(PDEV* pdev, BYTE target, const POINTL* origin, REALIZED_BRUSH* brush) {
  if (pdev == nullptr || brush == nullptr || brush->width == 0 || brush->height == 0) return 0;
  if (target == RAST_TARGET_BOTH) {
    return RAST_SetColourPattern(pdev, RAST_TARGET_PEN, origin, brush) &&
                   RAST_SetColourPattern(pdev, RAST_TARGET_BRUSH, origin, brush)
               ? 1
               : 0;
  }
  // Colour patterns are always opaque, so modes left transparent by an earlier brush must be reset
  // first.
  if (!SetTxModes(pdev, 0)) return 0;
  const DWORD w = brush->width, h = brush->height;
  const BYTE* rows = RAST_BrushRows(brush);
  const DWORD* pal = RAST_BrushPalette(brush);
  const WORD scale = RAST_PatternScale(pdev, 1);
  const POINTL o = OriginOf(origin);
  XL_PATTERN_DEF d{};
  d.sourceWidth = static_cast<WORD>(w);
  d.sourceHeight = static_cast<WORD>(h);
  d.destWidth = PatternDestSize(pdev, w, scale);
  d.destHeight = PatternDestSize(pdev, h, scale);
  d.padding = 4;
  d.originX = static_cast<SHORT>(o.x);
  d.originY = static_cast<SHORT>(o.y);
  d.paletteDepth = 2;

  if (brush->format == RAST_PATTERN_24BPP) {
    const DWORD rowBytes = brush->rowBytes;
    const BYTE* first = rows;
    bool single = true;
    for (DWORD y = 0; y < h && single; ++y) {
      for (DWORD x = 0; x < w; ++x) {
        if (std::memcmp(rows + y * rowBytes + x * 3, first, 3) != 0) {
          single = false;
          break;
        }
      }
    }
    // The bytes are blue, green, red, so 0x10, 0x20, 0x30 become 0x302010, the order
    // RAST_SetSolidColour takes.
    if (single) return RAST_SetSolidColour(pdev, first[0] | (first[1] << 8) | (first[2] << 16), target, 0);
    // The pixels without their padding, converted as one block.
    std::vector<BYTE> pixels, converted;
    bool haveBuffers = true;
    try {
      pixels.resize(static_cast<size_t>(w) * h * 3);
      converted.resize(pixels.size());
    } catch (...) {
      haveBuffers = false;
    }
    std::vector<BYTE> data;
    if (haveBuffers) {
      // The conversion expects pixels without gaps, while the brush pads its rows: at width 5 only
      // 15 of each 16 bytes are copied.
      for (DWORD y = 0; y < h; ++y) std::memcpy(&pixels[y * w * 3], rows + y * rowBytes, w * 3);
      const int rc = RAST_ConvertSolidColour(pdev, pixels.data(), w * h, h, converted.data(), 0);
      if (rc != 1 && rc != 2) return 0;
      const DWORD bpp = rc == 2 ? 1 : 3;
      // Rows are padded again to four bytes for the pattern: width 5 takes 8 bytes in grey and 16
      // in colour.
      const DWORD outRow = (w * bpp + 3) / 4 * 4;
      // The padding is zeroed because PatternIdFor compares the whole block; stray bytes there
      // would make equal patterns look different.
      data.assign(static_cast<size_t>(outRow) * h, 0);
      for (DWORD y = 0; y < h; ++y) {
        for (DWORD x = 0; x < w; ++x) {
          const size_t i = static_cast<size_t>(y) * w + x;
          BYTE* px = &data[y * outRow + x * bpp];
          if (rc == 2) {
            px[0] = converted[i];
          } else {
            px[0] = converted[i * 3 + 2];
            px[1] = converted[i * 3 + 1];
            px[2] = converted[i * 3];
          }
        }
      }
      d.colorSpace = rc == 2 ? XL_COLOR_SPACE_GRAY : XL_COLOR_SPACE_RGB;
    } else {
      // Without work buffers the pixels go as they are, in red, green, blue.
      data.assign(rows, rows + brush->dataSize);
      // Done row by row because RAST_SwapRB expects pixels without padding; one call over the
      // whole tile would lose step after the first padded row.
      for (DWORD y = 0; y < h; ++y) RAST_SwapRB(&data[y * rowBytes], w, 1);
      d.colorSpace = XL_COLOR_SPACE_RGB;
    }
    d.colorMapping = 0;  // direct
    d.colorDepth = 2;    // eight bits
    d.dataLength = static_cast<DWORD>(data.size());
    d.data = data.data();
    return SelectPattern(pdev, target, d);
  }

  // Palette patterns of 4 or 8 bits.
  const DWORD entries = std::min<DWORD>(brush->paletteEntries, 256);
  // Without a palette the pixel indices have no colours, so the selection fails.
  if (entries == 0) return 0;
  bool single = true;
  // When all entries share one colour the indices do not matter and the brush is solid. A palette
  // of one entry takes this way too.
  for (DWORD i = 1; i < entries; ++i) {
    if ((pal[i] & 0xFFFFFF) != (pal[0] & 0xFFFFFF)) {
      single = false;
      break;
    }
  }
  if (single) return RAST_SetSolidColour(pdev, pal[0] & 0xFFFFFF, target, 0);
  const bool four = brush->format == RAST_PATTERN_4BPP;
  // The palette is always sent at full size for the depth. Slots beyond the brush's own entries
  // start out black, so every possible index has a defined colour.
  const DWORD slots = four ? 16 : 256;
  BYTE pixels[256 * 3] = {};
  BYTE converted[256 * 3] = {};
  for (DWORD i = 0; i < entries && i < slots; ++i) ToBgr(pal[i], pixels + i * 3);
  const int rc = RAST_ConvertSolidColour(pdev, pixels, slots, 1, converted, 0);
  if (rc != 1 && rc != 2) return 0;
  BYTE palette[768];
  if (rc == 2) {
    std::memcpy(palette, converted, slots);
  } else {
    for (DWORD i = 0; i < slots; ++i) {
      palette[i * 3] = converted[i * 3 + 2];
      palette[i * 3 + 1] = converted[i * 3 + 1];
      palette[i * 3 + 2] = converted[i * 3];
    }
  }
  d.colorSpace = rc == 2 ? XL_COLOR_SPACE_GRAY : XL_COLOR_SPACE_RGB;
  // For 4 bits this is 16 bytes in grey or 48 in colour, for 8 bits 256 or 768.
  d.paletteLength = rc == 2 ? slots : slots * 3;
  d.palette = palette;
  d.colorMapping = 1;
  d.colorDepth = four ? 1 : 2;
  d.dataLength = brush->rowBytes * h;
  d.data = rows;
  return SelectPattern(pdev, target, d);
}

int RAST_SetStampScreen(PDEV* pdev, BYTE target, ULONG colour, int secondPass) {
  BYTE rows[32] = {};
  // One byte holds the eight pixels of a row, and the other three are padding.
  for (int r = 0; r < 8; ++r) rows[r * 4] = kStampScreen[r];
  ULONG fore, back;
  // The first pass combines by AND (0xA0): white pixels leave the page alone and the clear ones go
  // black. The second combines by OR (0xFA): black pixels change nothing and the clear ones add
  // the stamp colour to the black left before. The passes must therefore run in this order.
  if (!secondPass) {
    if (XL_SetROP(pdev, 0xA0) != 0) return 0;
    fore = 0x000000;
    back = 0xFFFFFF;
  } else {
    if (XL_SetROP(pdev, 0xFA) != 0) return 0;
    fore = colour & 0xFFFFFF;
    back = 0x000000;
  }
  return RAST_SetMonoPattern(pdev, target, RAST_OPAQUE, fore, back, nullptr, 8, 8, rows, 0);
}

// ---- selection ----

int RAST_SelectBrush(PDEV* pdev, BYTE target, const POINTL* origin, BRUSHOBJ* brush, ULONG rop4) {
  if (pdev == nullptr) return 0;
  bool secondPass = false;
  if (target & 0x80) {
    // A second-pass target is the negated target number: 0xFE is -2 as a signed byte and becomes
    // target 2.
    target = static_cast<BYTE>(-static_cast<signed char>(target));
    secondPass = true;
  }
  const bool hasRop = rop4 != RAST_NO_ROP4;
  BYTE rop3 = static_cast<BYTE>(rop4);
  if (target == RAST_TARGET_PEN) rop3 = PenRop(rop3);
  // Without a brush object only the ROP and the opaque modes are set; the pen or brush source
  // stays as it was.
  if (brush == nullptr) {
    if (hasRop && XL_SetROP(pdev, rop3) != 0) return 0;
    return SetTxModes(pdev, 0);
  }
  REALIZED_BRUSH* realized = nullptr;
  DWORD kind = RAST_BRUSH_SOLID;
  // A solid brush has no realized data, so realized stays null and may be used only once the solid
  // case has returned. For other brushes the engine returns the block built by RAST_RealizeBrush.
  if (brush->iSolidColor == BRUSHOBJ_NOT_SOLID) {
    realized = static_cast<REALIZED_BRUSH*>(BRUSHOBJ_pvGetRbrush(brush));
    if (realized == nullptr) return 0;
    kind = realized->kind;
  }
  int opacity = RAST_OPAQUE;
  if (hasRop) {
    if (XL_SetROP(pdev, rop3) != 0) return 0;
    // A background that leaves the destination as it is: transparent.
    if ((RAST_Rop4ToMixClasses(rop4) >> 8) == 11) opacity = RAST_TRANSPARENT;
  }
  if (kind <= RAST_HATCH_DIAGCROSS) {
    // In hatch brushes entry 0 is the background and entry 1 the line, the reverse of the one-bit
    // bitmap brushes below. Missing entries fall back to white and black.
    const DWORD* pal = RAST_BrushPalette(realized);
    const ULONG back = realized->paletteEntries > 0 ? pal[0] : 0xFFFFFF;
    const ULONG line = realized->paletteEntries > 1 ? pal[1] : 0x000000;
    return RAST_SetHatchBrush(pdev, target, opacity, line, back, origin, kind);
  }
  if (kind == RAST_BRUSH_SOLID) {
    // Only a stamp with its option on is drawn through the stamp screen;
    // any other solid colour in the section prints as it is.
    if (blt::InStampSection(pdev) && GFX_StampSectionOption(pdev) != 0) {
      // The setting is a GDI colour reference (0x00BBGGRR); the stamp
      // screen, like the brushes' solid colours, takes 0xRRGGBB.
      const ULONG ref = GFX_GetSettingLong(pdev, RAST_FEATURE_STAMP_COLOUR) & 0xFFFFFF;
      // Pure red, 0x0000FF in the setting, becomes 0xFF0000 here.
      const ULONG colour = ((ref & 0xFF) << 16) | (ref & 0xFF00) | ((ref >> 16) & 0xFF);
      // The stamp's colour counts for the page's colour like any drawing.
      BYTE pixel[3];
      ToBgr(colour, pixel);
      if (blt::ClassifyImage(pdev, pixel, 1, 1, nullptr, 0, IMAGE_FORMAT_RGB, 24) != 0) return 0;
      if (!SetTxModes(pdev, 1)) return 0;
      return RAST_SetStampScreen(pdev, target, colour, secondPass ? 1 : 0);
    }
    return SetTxModes(pdev, 0) && RAST_SetSolidColour(pdev, brush->iSolidColor & 0xFFFFFF, target, 0) ? 1 : 0;
  }
  if (realized->format == RAST_PATTERN_1BPP) {
    const DWORD* pal = RAST_BrushPalette(realized);
    // A clear bit is palette index 0, and RAST_SetMonoPattern paints clear bits in the foreground,
    // so entry 0 is passed as the foreground.
    const ULONG fore = realized->paletteEntries > 0 ? pal[0] : 0x000000;
    const ULONG back = realized->paletteEntries > 1 ? pal[1] : 0xFFFFFF;
    return RAST_SetMonoPattern(pdev, target, opacity, fore, back, origin, realized->width, realized->height,
                               RAST_BrushRows(realized), 0);
  }
  if (hasRop && XL_SetROP(pdev, rop3) != 0) return 0;
  // The transparency found above is not passed on, as it applies only to hatch and one-bit
  // brushes.
  return RAST_SetColourPattern(pdev, target, origin, realized);
}

// ---- realization ----

BOOL RAST_RealizeBrush(BRUSHOBJ* brush, SURFOBJ* /*target*/, SURFOBJ* pattern, SURFOBJ* /*mask*/, XLATEOBJ* xlate,
                       ULONG hatch) {
  if (brush == nullptr || pattern == nullptr || pattern->pvScan0 == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const LONG w = pattern->sizlBitmap.cx, h = pattern->sizlBitmap.cy;
  const DWORD bpp = RAST_BppFromFormat(pattern->iBitmapFormat);
  // Patterns are small tiles: anything larger is not a brush the device
  // should be sent.
  if (w <= 0 || h <= 0 || w > 256 || h > 256 || bpp == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const bool palette = bpp <= 8;
  // Up to 8 bits the rows keep their indices and the colours come from the translation table, so a
  // translation without a table cannot be used.
  if (palette && (xlate == nullptr || !(xlate->flXlate & XO_TABLE) || xlate->pulXlate == nullptr)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const DWORD outBits = palette ? bpp : 24;
  // Rows are padded to four bytes: 10 pixels take 32 bytes at 24 bits and 4 bytes at one bit.
  const DWORD rowBytes = (static_cast<DWORD>(w) * outBits + 31) / 32 * 4;
  const DWORD dataSize = rowBytes * static_cast<DWORD>(h);
  const DWORD entries = palette ? std::min<DWORD>(xlate->cEntries, 1u << bpp) : 0;
  // Header, rows and palette share one block that belongs to the engine, so they are reached by
  // offset and never freed here. The size limit above keeps the rows to at most 768 * 256 bytes.
  const DWORD total = sizeof(REALIZED_BRUSH) + dataSize + entries * 4;
  auto* rb = static_cast<REALIZED_BRUSH*>(BRUSHOBJ_pvAllocRbrush(brush, total));
  if (rb == nullptr) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return FALSE;
  }
  rb->width = static_cast<DWORD>(w);
  rb->height = static_cast<DWORD>(h);
  rb->format = bpp == 1 ? RAST_PATTERN_1BPP : bpp == 4 ? RAST_PATTERN_4BPP : bpp == 8 ? RAST_PATTERN_8BPP
                                                                                   : RAST_PATTERN_24BPP;
  rb->paletteEntries = entries;
  rb->paletteOffset = sizeof(REALIZED_BRUSH) + dataSize;
  // RAST_SelectBrush reads this value back to tell hatch brushes from bitmap patterns.
  rb->kind = hatch;
  rb->rowBytes = rowBytes;
  rb->dataSize = dataSize;
  BYTE* rows = RAST_BrushRows(rb);
  const int xlateKind = palette ? XLATE_KIND_NONE : RAST_GetTranslateKind(xlate, bpp);
  for (LONG y = 0; y < h; ++y) {
    // lDelta is negative for bottom-up bitmaps, so the offset must be computed as a signed value.
    const BYTE* src = static_cast<const BYTE*>(pattern->pvScan0) + static_cast<ptrdiff_t>(y) * pattern->lDelta;
    BYTE* dst = rows + static_cast<size_t>(y) * rowBytes;
    if (palette) {
      // Only the bytes that hold pixels are read, 2 for 10 one-bit pixels, as the source row may
      // end there.
      std::memcpy(dst, src, (static_cast<DWORD>(w) * bpp + 7) / 8);
    } else if (xlateKind == XLATE_KIND_NONE && bpp == 24) {
      std::memcpy(dst, src, static_cast<size_t>(w) * 3);
    } else {
      // Pixels of 16 or 32 bits must become three bytes even when no translation is needed, so
      // XLATE_KIND_NONE, which means a plain copy, is replaced by the general kind.
      RAST_ConvertRowToRGB(src, dst, xlate, xlateKind == XLATE_KIND_NONE ? XLATE_KIND_GENERAL : xlateKind, bpp,
                           static_cast<DWORD>(w));
    }
  }
  if (entries > 0) {
    auto* pal = reinterpret_cast<DWORD*>(reinterpret_cast<BYTE*>(rb) + rb->paletteOffset);
    for (DWORD i = 0; i < entries; ++i) pal[i] = xlate->pulXlate[i] & 0xFFFFFF;
  }
  return TRUE;
}
