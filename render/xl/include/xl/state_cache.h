// The PCL XL graphics-state cache.
//
// One cache lives in each PDEV and remembers what the printer already holds
// (colour space, brush, pen, line attributes, clip, transfer modes, font), so
// that the operator writers (xl/operators.h) leave out a setting that would
// change nothing. Every field has a value that means "unknown"; a reset puts
// every field there, so that the next setting of each kind is written.
//
// The cache is plain data: it is copied as it is when an open document moves
// from one PDEV to another.
#pragma once

#include "win/types.h"

// Largest palette, pattern data and dash array that the cache keeps for a
// comparison; anything longer is written every time.
#define XL_CACHE_PALETTE_MAX 768
#define XL_CACHE_PATTERN_DATA_MAX 192
#define XL_CACHE_DASH_MAX 20
// Longest font name kept (characters, without the terminator).
#define XL_CACHE_FONT_NAME_MAX 97
// Nesting of graphics-state saves that the cache follows.
#define XL_CACHE_GS_DEPTH 16

// "Unknown" values.
#define XL_UNKNOWN_BYTE 255
#define XL_PALETTE_TOO_LONG 65535

// Source kinds of the brush and the pen.
#define XL_SOURCE_NULL 0
#define XL_SOURCE_GRAY 1
#define XL_SOURCE_RGB 2
#define XL_SOURCE_PATTERN 3
#define XL_SOURCE_UNKNOWN 4

// Clip kinds.
#define XL_CLIP_NONE 0       // the whole page
#define XL_CLIP_RECT 1
#define XL_CLIP_PATH 2
#define XL_CLIP_UNKNOWN 4

// The raster pattern last selected as a brush or pen. Besides its colour
// space, palette and data, the geometry it was defined and selected with is
// kept: the same data laid out or placed differently is another pattern.
struct XL_PATTERN_CACHE {
  BYTE colorSpace;                          // 255 unknown
  BYTE paletteDepth;
  WORD paletteLength;                       // 0 none, 65535 too long to keep
  BYTE palette[XL_CACHE_PALETTE_MAX];
  WORD dataLength;                          // 0 not kept
  BYTE data[XL_CACHE_PATTERN_DATA_MAX];     // the first bytes of the data
  BYTE colorMapping;
  BYTE colorDepth;
  BYTE persistence;
  BYTE compression;
  BYTE padding;
  WORD sourceWidth, sourceHeight;
  WORD destWidth, destHeight;
  SHORT patternId;
  SHORT originX, originY;
};

// Brush or pen source.
struct XL_SOURCE_CACHE {
  DWORD kind;                               // XL_SOURCE_*
  BYTE gray;                                // grey level of a grey source
  BYTE rgb[3];                              // red, green, blue of an RGB source
  XL_PATTERN_CACHE pattern;
};

struct XL_STATE_CACHE {
  // Colour space and its palette.
  BYTE colorSpace;                          // 255 unknown
  BYTE paletteDepth;
  WORD paletteLength;                       // 0 none (unpadded length)
  BYTE palette[XL_CACHE_PALETTE_MAX];

  XL_SOURCE_CACHE brush;
  XL_SOURCE_CACHE pen;

  // Clip.
  DWORD clipKind;                           // XL_CLIP_*
  BYTE clipRegion;                          // 255 unknown
  LONG clipX1, clipY1, clipX2, clipY2;      // corners as given, before any fitting

  BYTE clipMode;                            // 255 unknown
  BYTE fillMode;
  BYTE lineCap;
  BYTE lineJoin;

  // Miter limit: the 16-bit form (-1 unknown, 65535 while a real value is in
  // force) and the real form (-1.0 unknown or not in force).
  LONG miterLimit;
  FLOAT miterLimitReal;

  // Line dash.
  LONG dashCount;                           // 0 solid, -1 unknown or not kept
  WORD dashOffset;
  WORD dash[XL_CACHE_DASH_MAX];

  LONG penWidth;                            // -1 unknown
  SHORT rop;                                // -1 unknown
  BYTE paintTxMode;                         // 255 unknown
  BYTE sourceTxMode;                        // 255 unknown

  // Font. While fontUnknown is set the font setters never skip; the Text
  // operator clears it.
  DWORD fontUnknown;
  FLOAT charSize;
  WORD symbolSet;
  char fontName[XL_CACHE_FONT_NAME_MAX + 1];
  WORD charAngle;
  FLOAT charScaleX, charScaleY;
  FLOAT charShearX, charShearY;
  FLOAT charBoldValue;
  BYTE charSubMode;                         // first element of the substitution array
  BYTE writingMode;

  // Graphics-state saves: PopGS gives the device back the state of its
  // PushGS, which the cache still describes only when nothing cached changed
  // in between. changeCount grows with every change; each open PushGS (up to
  // XL_CACHE_GS_DEPTH) remembers the count it saw.
  DWORD changeCount;
  DWORD gsDepth;
  DWORD gsMarks[XL_CACHE_GS_DEPTH];
};

extern "C" {

// Puts every field at its unknown value (brush and pen RGB cleared to 0),
// then resets the font part (XL_ResetFontCache). Writes nothing. A null
// cache is ignored.
void XL_ResetStateCache(XL_STATE_CACHE* cache);

// Resets the font part only: font state unknown, char scale (1.0, 1.0), name
// "No Font", char angle, shear, bold value, substitution element and writing
// mode 0, char size 0, symbol set 0. A null cache is ignored.
void XL_ResetFontCache(XL_STATE_CACHE* cache);

}  // extern "C"
