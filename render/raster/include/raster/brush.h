// Brushes, pens and raster patterns: the engine's brush objects as PCL XL
// brush or pen sources, and the realized brush that DrvRealizeBrush builds.
//
// Solid colours become GrayLevel or RGBColor sources, hatch styles 16x16
// one-bit raster patterns, pattern brushes one-, four-, eight- or 24-bit
// raster patterns with a palette. Every colour goes through the job's colour
// adjustments; patterns of a single colour collapse into solid sources.
#pragma once

#include "win/types.h"
#include "win/winddi.h"

struct PDEV;

// Brush kinds (REALIZED_BRUSH.kind; a solid brush is kind 6).
#define RAST_HATCH_HORIZONTAL 0
#define RAST_HATCH_VERTICAL 1
#define RAST_HATCH_FDIAGONAL 2
#define RAST_HATCH_BDIAGONAL 3
#define RAST_HATCH_CROSS 4
#define RAST_HATCH_DIAGCROSS 5
#define RAST_BRUSH_SOLID 6
// Kind of a realized pattern brush (anything above the hatch kinds and solid).
#define RAST_BRUSH_PATTERN 0xFFFFFFFFu

// REALIZED_BRUSH.format
#define RAST_PATTERN_1BPP 1
#define RAST_PATTERN_4BPP 2
#define RAST_PATTERN_8BPP 3
#define RAST_PATTERN_24BPP 5   // three bytes a pixel, blue, green, red

// Source targets.
#define RAST_TARGET_PEN 1
#define RAST_TARGET_BRUSH 2
#define RAST_TARGET_BOTH 3
// The second (stamp) pass of a brush target: the negation of the target.
#define RAST_TARGET_SECOND_PASS 0xFE

// Opacity of RAST_SetMonoPattern.
#define RAST_OPAQUE 1
#define RAST_TRANSPARENT 2

// "No ROP4" for RAST_SelectBrush.
#define RAST_NO_ROP4 0xFFFFFFFFu

// Settings read here.
#define RAST_FEATURE_RESOLUTION 20
#define RAST_FEATURE_STAMP_COLOUR 301
#define RAST_FEATURE_PATTERN_RESOLUTION 348
#define RAST_FEATURE_PATTERN_DEVICE_SCALE 386

// The realized brush: a 40-byte head, the pattern rows (each padded to a
// multiple of 4 bytes), then the palette as 32-bit entries (low three bytes
// used, 0x00RRGGBB as the device's BGR palette holds them).
struct REALIZED_BRUSH {
  DWORD width;
  DWORD height;
  DWORD format;          // RAST_PATTERN_*
  DWORD flags;
  DWORD paletteEntries;  // the translation's table size, 0 without one
  DWORD paletteOffset;   // from the record's start: 40 + data size
  DWORD kind;            // the hatch argument of DrvRealizeBrush
  DWORD rowBytes;        // bytes of a padded row
  DWORD dataSize;        // rowBytes x height
  DWORD reserved;
};
static_assert(sizeof(REALIZED_BRUSH) == 40, "the realized brush head is 40 bytes");

// Rows and palette of a realized brush.
inline BYTE* RAST_BrushRows(REALIZED_BRUSH* brush) { return reinterpret_cast<BYTE*>(brush + 1); }
inline const DWORD* RAST_BrushPalette(const REALIZED_BRUSH* brush) {
  return reinterpret_cast<const DWORD*>(reinterpret_cast<const BYTE*>(brush) + brush->paletteOffset);
}

extern "C" {

// The DrvRealizeBrush worker: builds the REALIZED_BRUSH of the pattern
// surface (1, 4, 8 bits kept with the translation's palette; 16, 24 and
// 32 bits converted to three bytes a pixel through the translation) with
// BRUSHOBJ_pvAllocRbrush. FALSE (ERROR_INVALID_PARAMETER) for a missing
// brush or pattern, a pattern larger than 256 x 256, an unknown format or a
// palette source without a translation table; FALSE when memory is short.
BOOL RAST_RealizeBrush(BRUSHOBJ* brush, SURFOBJ* target, SURFOBJ* pattern, SURFOBJ* mask, XLATEOBJ* xlate,
                       ULONG hatch);

// Selects the brush (target RAST_TARGET_*, or RAST_TARGET_SECOND_PASS for the
// stamp pass of a brush) with the ROP of the ROP4's low byte. 1, or 0 when
// the realized brush cannot be had or a write fails.
int RAST_SelectBrush(PDEV* pdev, BYTE target, const POINTL* origin, BRUSHOBJ* brush, ULONG rop4);
// A solid colour (0x00RRGGBB) as pen and/or brush source. 1, 0 on failure.
int RAST_SetSolidColour(PDEV* pdev, ULONG colour, BYTE target, ULONG unused);
// Classifies and converts `count` three-byte pixels (blue, green, red) for
// brushes and patterns: 1 colour, 2 grey (then `out` holds one byte a
// pixel), 0 on failure. `out` holds count x 3 bytes.
int RAST_ConvertSolidColour(PDEV* pdev, const BYTE* pixels, DWORD count, DWORD rows, BYTE* out, int objectKind);
// A one-bit pattern (rows padded to 32 bits) as pen and/or brush.
int RAST_SetMonoPattern(PDEV* pdev, BYTE target, int opacity, ULONG foreground, ULONG background,
                        const POINTL* origin, DWORD width, DWORD height, const BYTE* rows, int scaleKind);
int RAST_SetHatchBrush(PDEV* pdev, BYTE target, int opacity, ULONG foreground, ULONG background,
                       const POINTL* origin, DWORD kind);
int RAST_SetColourPattern(PDEV* pdev, BYTE target, const POINTL* origin, REALIZED_BRUSH* brush);
int RAST_SetStampScreen(PDEV* pdev, BYTE target, ULONG colour, int secondPass);
// The 16x16 hatch pattern of kind 0-5 as 16 32-bit rows (first 16 bits the
// pattern, a clear bit a line pixel, the rest set): 64 bytes into `rows`.
// FALSE for another kind.
BOOL RAST_HatchRows(DWORD kind, BYTE rows[64]);
// Pattern pixels to device pixels: 1200 / setting 20 when setting 386 is 1,
// else 1200 / setting 348, halved when `full` is 0. 1 when a setting is 0.
WORD RAST_PatternScale(const PDEV* pdev, int full);
// 0 for the ROP3s that do not use the pattern, else 1.
int RAST_UsesPattern(BYTE rop3);
// The ROP4 of a mix (each 4-bit half 1-16); its inverse gives the mix
// classes of a ROP4's two bytes (high x 256 + low).
ULONG RAST_MixToRop4(MIX mix);
ULONG RAST_Rop4ToMixClasses(ULONG rop4);

}  // extern "C"
