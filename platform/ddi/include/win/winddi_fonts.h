// Fonts as the graphics engine hands them to a printer graphics driver: the
// font object of a text call, its string object and glyph positions, the
// glyph data the engine renders, the metrics a driver reports for its own
// fonts, and the engine's services over them.
//
// The engine side (the printer DC bridge, tests) makes font objects over real
// TrueType files through FreeType: PlatDdi_CreateTrueTypeFont and
// PlatDdi_CreateString. Included by win/winddi.h.
#pragma once

#include "win/types.h"

typedef SHORT FWORD;
typedef LONG PTRDIFF;

// ---- the font object ----

// FONTOBJ.flFontType
#define FO_TYPE_RASTER 0x00000001
#define FO_TYPE_DEVICE 0x00000002
#define FO_TYPE_TRUETYPE 0x00000004
#define FO_SIM_BOLD 0x00002000
#define FO_SIM_ITALIC 0x00004000
#define FO_EM_HEIGHT 0x00008000
#define FO_VERT_FACE 0x00800000

struct FONTOBJ {
  ULONG iUniq;         // changes with every realization of the font
  ULONG iFace;         // device fonts: 1-based number in the driver's reported list
  ULONG cxMax;         // widest glyph, device pixels
  FLONG flFontType;    // FO_TYPE_* | FO_SIM_*
  ULONG_PTR iTTUniq;   // the same for every size of one TrueType face
  ULONG_PTR iFile;
  SIZE sizLogResPpi;   // device resolution
  ULONG ulStyleSize;
  PVOID pvConsumer;    // the driver's own per-font data
  PVOID pvProducer;    // the engine's (the font behind the object)
};

// ---- glyphs ----

struct POINTQF {
  LARGE_INTEGER x;
  LARGE_INTEGER y;
};

// A one-bit glyph image: rows of (cx + 7) / 8 bytes, top row first, the
// most significant bit leftmost. ptlOrigin is the image's top left corner
// relative to the glyph's position on the baseline (y down).
struct GLYPHBITS {
  POINTL ptlOrigin;
  SIZEL sizlBitmap;
  BYTE aj[1];
};

union GLYPHDEF {
  GLYPHBITS* pgb;
  struct PATHOBJ* ppo;
};

struct GLYPHPOS {
  HGLYPH hg;
  GLYPHDEF* pgdf;   // null until the engine has rendered the glyph
  POINTL ptl;       // the glyph's position on the baseline, device pixels
};

struct GLYPHDATA {
  GLYPHDEF gdf;
  HGLYPH hg;
  FIX fxD;          // advance width, 28.4
  FIX fxA;          // left side bearing
  FIX fxAB;         // advance of the ink box's right edge
  FIX fxInkTop;
  FIX fxInkBottom;
  RECTL rclInk;
  POINTQF ptqD;
};

// ---- the string object ----

// STROBJ.flAccel
#define SO_FLAG_DEFAULT_PLACEMENT 0x00000001
#define SO_HORIZONTAL 0x00000002
#define SO_VERTICAL 0x00000004
#define SO_REVERSED 0x00000008
#define SO_ZERO_BEARINGS 0x00000010
#define SO_CHAR_INC_EQUAL_BM_BASE 0x00000020
#define SO_MAXEXT_EQUAL_BM_SIDE 0x00000040
#define SO_GLYPHINDEX_TEXTOUT 0x00000100   // the text is glyph indexes, not characters

struct STROBJ {
  ULONG cGlyphs;
  FLONG flAccel;
  ULONG ulCharInc;     // fixed advance of every glyph, 0 when they differ
  RECTL rclBkGround;   // the string's background box
  GLYPHPOS* pgp;       // all positions at once, or null: enumerate
  LPWSTR pwszOrg;      // the text the glyphs come from
};

// ---- metrics of the driver's own fonts ----

struct FD_KERNINGPAIR {
  WCHAR wcFirst;
  WCHAR wcSecond;
  FWORD fwdKern;
};
static_assert(sizeof(FD_KERNINGPAIR) == 6, "a kerning pair is 6 bytes");

// Simulations the engine may apply: byte offsets of the IFIMETRICS-relative
// FONTDIFF records, 0 for a simulation not offered.
struct FONTSIM {
  PTRDIFF dpBold;
  PTRDIFF dpItalic;
  PTRDIFF dpBoldItalic;
};

struct FONTDIFF {
  BYTE jReserved1;
  BYTE jReserved2;
  BYTE jReserved3;
  BYTE bWeight;
  USHORT usWinWeight;
  USHORT fsSelection;
  FWORD fwdAveCharWidth;
  FWORD fwdMaxCharInc;
  POINTL ptlCaret;
};
static_assert(sizeof(FONTDIFF) == 20, "FONTDIFF is 20 bytes");

struct PANOSE {
  BYTE bFamilyType;
  BYTE bSerifStyle;
  BYTE bWeight;
  BYTE bProportion;
  BYTE bContrast;
  BYTE bStrokeVariation;
  BYTE bArmStyle;
  BYTE bLetterform;
  BYTE bMidline;
  BYTE bXHeight;
};

// IFIMETRICS.flInfo
#define FM_INFO_TECH_TRUETYPE 0x00000001
#define FM_INFO_TECH_BITMAP 0x00000002
#define FM_INFO_TECH_STROKE 0x00000004
#define FM_INFO_TECH_OUTLINE_NOT_TRUETYPE 0x00000008
#define FM_INFO_ARB_XFORMS 0x00000010
#define FM_INFO_1BPP 0x00000020
#define FM_INFO_RETURNS_BITMAPS 0x00000800
#define FM_INFO_RIGHT_HANDED 0x00004000
#define FM_INFO_OPTICALLY_FIXED_PITCH 0x00000400
#define FM_INFO_CONSTANT_WIDTH 0x00001000
#define FM_INFO_NOT_CONTIGUOUS 0x00008000
#define FM_INFO_DBCS_FIXED_PITCH 0x01000000

// IFIMETRICS.fsSelection
#define FM_SEL_ITALIC 0x0001
#define FM_SEL_UNDERSCORE 0x0002
#define FM_SEL_NEGATIVE 0x0004
#define FM_SEL_OUTLINED 0x0008
#define FM_SEL_STRIKEOUT 0x0010
#define FM_SEL_BOLD 0x0020
#define FM_SEL_REGULAR 0x0040

// IFIMETRICS.fsType
#define FM_NO_EMBEDDING 0x0002

// The metrics of one font face. The names are wide texts at the given byte
// offsets from the start of the record (dp = displacement); the record and
// everything it points at is one block of cjThis bytes.
struct IFIMETRICS {
  ULONG cjThis;
  ULONG cjIfiExtra;
  PTRDIFF dpwszFamilyName;
  PTRDIFF dpwszStyleName;
  PTRDIFF dpwszFaceName;
  PTRDIFF dpwszUniqueName;
  PTRDIFF dpFontSim;
  LONG lEmbedId;
  LONG lItalicAngle;
  LONG lCharBias;
  PTRDIFF dpCharSets;
  BYTE jWinCharSet;
  BYTE jWinPitchAndFamily;
  USHORT usWinWeight;
  ULONG flInfo;
  USHORT fsSelection;
  USHORT fsType;
  FWORD fwdUnitsPerEm;
  FWORD fwdLowestPPEm;
  FWORD fwdWinAscender;
  FWORD fwdWinDescender;
  FWORD fwdMacAscender;
  FWORD fwdMacDescender;
  FWORD fwdMacLineGap;
  FWORD fwdTypoAscender;
  FWORD fwdTypoDescender;
  FWORD fwdTypoLineGap;
  FWORD fwdAveCharWidth;
  FWORD fwdMaxCharInc;
  FWORD fwdCapHeight;
  FWORD fwdXHeight;
  FWORD fwdSubscriptXSize;
  FWORD fwdSubscriptYSize;
  FWORD fwdSubscriptXOffset;
  FWORD fwdSubscriptYOffset;
  FWORD fwdSuperscriptXSize;
  FWORD fwdSuperscriptYSize;
  FWORD fwdSuperscriptXOffset;
  FWORD fwdSuperscriptYOffset;
  FWORD fwdUnderscoreSize;
  FWORD fwdUnderscorePosition;
  FWORD fwdStrikeoutSize;
  FWORD fwdStrikeoutPosition;
  BYTE chFirstChar;
  BYTE chLastChar;
  BYTE chDefaultChar;
  BYTE chBreakChar;
  WCHAR wcFirstChar;
  WCHAR wcLastChar;
  WCHAR wcDefaultChar;
  WCHAR wcBreakChar;
  POINTL ptlBaseline;
  POINTL ptlAspect;
  POINTL ptlCaret;
  RECTL rclFontBox;
  BYTE achVendId[4];
  ULONG cKerningPairs;
  ULONG ulPanoseCulture;
  PANOSE panose;
};

// Windows character sets the driver tells apart.
#define ANSI_CHARSET 0
#define DEFAULT_CHARSET 1
#define SYMBOL_CHARSET 2
#define SHIFTJIS_CHARSET 128
#define HANGEUL_CHARSET 129
#define GB2312_CHARSET 134
#define CHINESEBIG5_CHARSET 136

// Pitch and family bytes.
#define FIXED_PITCH 1
#define VARIABLE_PITCH 2
#define FF_ROMAN 0x10
#define FF_SWISS 0x20
#define FF_MODERN 0x30

// DrvQueryFontData modes and its failure answer.
#define QFD_GLYPHANDBITMAP 1
#define QFD_GLYPHANDOUTLINE 2
#define QFD_MAXEXTENTS 3
#define FD_ERROR 0xFFFFFFFFu

// A vector of two floats (the engine's unit vectors of a font).
struct POINTE {
  FLOATL x;
  FLOATL y;
};

struct FD_XFORM {
  FLOATL eXX;
  FLOATL eXY;
  FLOATL eYX;
  FLOATL eYY;
};

// What DrvQueryFontData QFD_MAXEXTENTS fills for a device font: the
// font's base and side directions, its extents in 28.4 device units and
// the leading.
struct FD_DEVICEMETRICS {
  FLONG flRealizedType;
  POINTE pteBase;
  POINTE pteSide;
  LONG lD;
  FIX fxMaxAscender;
  FIX fxMaxDescender;
  POINTL ptlUnderline1;
  POINTL ptlStrikeOut;
  POINTL ptlULThickness;
  POINTL ptlSOThickness;
  ULONG cxMax;
  ULONG cyMax;
  ULONG cjGlyphMax;
  FD_XFORM fdxQuantized;
  LONG lNonLinearExtLeading;
  LONG lNonLinearIntLeading;
  LONG lNonLinearMaxCharWidth;
  LONG lNonLinearAvgCharWidth;
  LONG lMinA;
  LONG lMinC;
  LONG lMinD;
  LONG alReserved[1];
};
static_assert(sizeof(FD_DEVICEMETRICS) == 124, "FD_DEVICEMETRICS is 124 bytes");

// DrvQueryFontTree modes.
#define QFT_LIGATURES 1
#define QFT_KERNPAIRS 2
#define QFT_GLYPHSET 3

// DrvQueryAdvanceWidths modes.
#define QAW_GETWIDTHS 0
#define QAW_GETEASYWIDTHS 1

// ---- services the driver calls ----

struct XFORMOBJ;
struct XFORML;

// The whole TrueType file behind a TrueType font object and its size in
// *pcjFile; NULL (and 0) for other fonts. The block belongs to the font.
PCL_EXPORT PVOID FONTOBJ_pvTrueTypeFontFile(FONTOBJ* pfo, ULONG* pcjFile);
// The face's metrics as the engine reports them (names, weight, character
// set, pitch and family, selection flags, em square); NULL for a device font
// or a null object. The record belongs to the font.
PCL_EXPORT IFIMETRICS* FONTOBJ_pifi(FONTOBJ* pfo);
// The notional-to-device transform of the font (em units to pixels).
PCL_EXPORT XFORMOBJ* FONTOBJ_pxoGetXform(FONTOBJ* pfo);
// Renders the glyphs (iMode FO_GLYPHBITS; the engine renders one at a
// time, so cGlyph is 1) and gives its GLYPHDATA in *ppvGlyph, valid while
// the font object lives (a glyph is rendered once per font object; past
// the 16 MiB of images a font object keeps, until the next call). Returns
// 1, or 0 for a bad handle, mode or object.
PCL_EXPORT ULONG FONTOBJ_cGetGlyphs(FONTOBJ* pfo, ULONG iMode, ULONG cGlyph, HGLYPH* phg, PVOID* ppvGlyph);

// Restarts the enumeration of the glyph positions.
PCL_EXPORT void STROBJ_vEnumStart(STROBJ* pstro);
// The next batch of glyph positions (*pc of them at *ppgpos); TRUE while
// more follow. Positions carry their rendered glyph (pgdf) for bitmap fonts.
PCL_EXPORT BOOL STROBJ_bEnum(STROBJ* pstro, ULONG* pc, GLYPHPOS** ppgpos);
// The same batches without rendering glyphs a string renders on demand
// (their pgdf stays null unless an earlier STROBJ_bEnum rendered them).
PCL_EXPORT BOOL STROBJ_bEnumPositionsOnly(STROBJ* pstro, ULONG* pc, GLYPHPOS** ppgpos);

// ---- engine side ----

// A font object over the TrueType file `path` (host path, UTF-8), face
// `faceIndex` of a collection, with an em height of `emPixels` device
// pixels at `dpi`, and the simulations `simulations` (FO_SIM_*). NULL when
// the file cannot be read or is not a font FreeType can open. Freed with
// PlatDdi_DeleteFont.
PCL_EXPORT FONTOBJ* PlatDdi_CreateTrueTypeFont(const char* path, ULONG faceIndex, LONG emPixels, LONG dpi,
                                               FLONG simulations);
// A device font object: the driver's reported font `iFace` (1-based) at the
// em height. Freed with PlatDdi_DeleteFont.
PCL_EXPORT FONTOBJ* PlatDdi_CreateDeviceFont(ULONG iFace, LONG emPixels, LONG dpi);
PCL_EXPORT void PlatDdi_DeleteFont(FONTOBJ* pfo);
// The same font objects with the whole notional-to-device transform of a
// text call (em units to device pixels, device = (x, y) * M with y growing
// downwards in both spaces: (eM11, eM12) is where the baseline runs,
// (eM21, eM22) the em's downward direction, their lengths the width and
// height scales). A TrueType face renders its glyphs through it (turned,
// widened, slanted for FO_SIM_ITALIC). NULL for a transform whose em is
// under one pixel high or over 32767 pixels high or wide, or the errors above.
PCL_EXPORT FONTOBJ* PlatDdi_CreateTrueTypeFontXform(const char* path, ULONG faceIndex, const XFORML* xform, LONG dpi,
                                                    FLONG simulations);
PCL_EXPORT FONTOBJ* PlatDdi_CreateDeviceFontXform(ULONG iFace, const XFORML* xform, LONG dpi);

// The string object of `count` characters of `text` on the baseline from
// `origin`. A TrueType font gives glyph indexes as handles, a device font
// the character codes; positions advance by the font's widths (or by
// `advances`, device pixels per glyph, when given). Each position holds the
// rendered glyph when `withBits` is TRUE (one rendering for all positions
// of a glyph). NULL for bad arguments, and with ERROR_NOT_ENOUGH_MEMORY when
// the distinct glyphs' bitmaps would pass 256 MiB. Freed with
// PlatDdi_DeleteString.
PCL_EXPORT STROBJ* PlatDdi_CreateString(FONTOBJ* pfo, const WCHAR* text, ULONG count, POINTL origin,
                                        const LONG* advances, BOOL withBits);
// A string object whose glyph handles and positions (device pixels on the
// baseline) the engine has worked out itself, as for turned text or given
// advances: `count` of each, the background box, the SO_* flags and the
// fixed advance (0 when the glyphs differ). Rendered glyphs as above; with
// `withBits` PLATDDI_GLYPHS_ON_DEMAND the string hands out no positions in
// pgp, and STROBJ_bEnum renders each glyph when the driver first enumerates
// it, as the engine does for a driver that asks for bitmaps.
#define PLATDDI_GLYPHS_ON_DEMAND 2
PCL_EXPORT STROBJ* PlatDdi_CreatePlacedString(FONTOBJ* pfo, const WCHAR* text, const HGLYPH* glyphs,
                                              const POINTL* positions, ULONG count, const RECTL* background,
                                              FLONG accel, ULONG charInc, BOOL withBits);
PCL_EXPORT void PlatDdi_DeleteString(STROBJ* pstro);
