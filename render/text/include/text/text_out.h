// Text output: one text call of the graphics engine as PCL XL.
//
// A call is an optional opaque background rectangle, the glyph runs of the
// string object and the optional extra rectangles (underline and strike-out
// bars). Each run is printed with a printer-resident device font, with a
// downloaded TrueType outline font, or with a downloaded bitmap font built
// from the glyph images the engine renders. A TrueType face may be replaced
// by a device font when the settings ask for it.
#pragma once

#include "text/font_download.h"
#include "win/types.h"
#include "win/winddi.h"

struct PDEV;
struct DEVICE_FONT_ENTRY;

// How a run is printed.
#define TEXT_MODE_DEVICE 0
// TEXT_MODE_TRUETYPE (1) and TEXT_MODE_BITMAP (2): text/font_download_list.h.

// No device font for the run.
#define TEXT_NO_DEVICE_FONT 0xFFFFu

// Settings the text output reads.
#define TEXT_FEATURE_TRUETYPE_OPTION 17     // 3: device fonts in place of TrueType faces
#define TEXT_FEATURE_RESOLUTION_X 20
#define TEXT_FEATURE_RESOLUTION_Y 21
#define TEXT_FEATURE_BITMAP_FONTS 1335      // nonzero: every downloaded font is a bitmap font
#define TEXT_TRUETYPE_AS_DEVICE 3

// The PCL XL font name field: at most 94 bytes of face name plus the
// suffixes, zero-terminated, below 100 bytes.
#define TEXT_FACE_NAME_BYTES 94
#define TEXT_FONT_NAME_FIELD 100

// PCL symbol sets of the downloaded fonts.
#define TEXT_SYMBOL_SET_TRUETYPE 590
#define TEXT_SYMBOL_SET_BITMAP 309

// Italic and bold simulated by the printer for outline and device fonts.
#define TEXT_ITALIC_SHEAR 0.3162f
#define TEXT_BOLD_VALUE 0.015f

// The attributes of one run.
struct TEXT_FONT_INFO {
  WORD angle;        // whole degrees 0..359
  FLOAT scaleX;
  FLOAT scaleY;
  FLOAT shearX;
  FLOAT shearY;
  FLOAT boldValue;
  BYTE writingMode;  // 1 for a vertical face ("@" name)
  BYTE subMode;      // the same value as the writing mode
  char fontName[TEXT_FONT_NAME_FIELD];
  FLOAT charSize;    // device pixels
  WORD symbolSet;
};

// The 2x2 part of a font transform taken apart.
struct TEXT_XFORM_PARTS {
  WORD angle;
  FLOAT scaleX;
  FLOAT scaleY;
  FLOAT shearX;
  FLOAT shearY;
};

extern "C" {

// The worker of DrvTextOut, with its arguments in that order. TRUE or FALSE
// (a missing surface, string, font or foreground brush, or a surface
// without a valid PDEV: ERROR_INVALID_PARAMETER).
BOOL FONT_TextOutWorker(SURFOBJ* surface, STROBJ* string, FONTOBJ* font, CLIPOBJ* clip, RECTL* extra, RECTL* opaque,
                        BRUSHOBJ* foreground, BRUSHOBJ* opaqueBrush, POINTL* brushOrigin, MIX mix);

// One run: 1 on success (a run of no glyphs succeeds), 0 on failure. Pass
// is 0, or 1 for the second drawing inside the stamp section.
int FONT_DrawGlyphRun(PDEV* pdev, BRUSHOBJ* foreground, ULONG count, GLYPHPOS* positions, FONTOBJ* font,
                      STROBJ* string, const WCHAR* chars, MIX mix, int pass);

// ROP, transfer modes and colour of the text; 1 or 0.
int FONT_SetTextColor(PDEV* pdev, BRUSHOBJ* foreground, MIX mix, int pass);

// The run's mode (TEXT_MODE_*), its device font (position in the PDEV's
// list of all device fonts, TEXT_NO_DEVICE_FONT for none) and whether the
// text is glyph indexes. 0, or -1 when the run cannot be printed.
int FONT_ChooseTextMode(PDEV* pdev, FONTOBJ* font, STROBJ* string, int* mode, WORD* deviceFont, int* glyphIndex);

// The device-font check of a run of `count` characters (fixed in place for
// the device font's character set); a TrueType face replaced by a device
// font that cannot print every character goes to the download mode. 0, or
// nonzero on failure.
int FONT_CheckDeviceFontText(PDEV* pdev, FONTOBJ* font, ULONG count, int* mode, WCHAR* chars, WORD deviceFont);

// Fills the run's attributes; mode 1 may become 2 (a vertical face, or a
// face whose TrueType tables cannot be read), in which case `dir` is not
// used. 0 or -1.
int FONT_GetTextFontInfo(PDEV* pdev, FONTOBJ* font, STROBJ* string, int* mode, WORD deviceFont,
                         TEXT_FONT_INFO* info, TT_TABLE_DIRECTORY* dir);

// The spacing arrays and the font, cursor and text operators of the run.
// 0 or -1.
int FONT_WriteText(PDEV* pdev, FONTOBJ* font, STROBJ* string, ULONG count, const GLYPHPOS* positions,
                   const WORD* codes, const TEXT_FONT_INFO* info);

// TRUE when the device wants TrueType characters with their own metrics
// (class 1), from the device description's header.
BOOL FONT_CharactersCarryMetrics(PDEV* pdev);

// The spacing arrays of a run (count values each, the last 0): *useX and
// *useY say which are sent. 0, or -1 for an advance outside 16 bits.
int FONT_BuildSpacing(const STROBJ* string, ULONG count, const GLYPHPOS* positions, SHORT* x, SHORT* y, BOOL* useX,
                      BOOL* useY);

// Downloads the run's new glyphs into the head font `info->fontName` and
// replaces each glyph handle in `codes` by its code. Mode 1: `dir` is the
// face's tables; mode 2: the glyph images of the positions (or of the
// engine). 0 or -1.
int FONT_DownloadGlyphs(PDEV* pdev, FONTOBJ* font, STROBJ* string, ULONG count, const GLYPHPOS* positions, int mode,
                        const TEXT_FONT_INFO* info, const TT_TABLE_DIRECTORY* dir, WORD* codes);
// One bitmap character with the code, from the glyph position's image or
// the engine's. 0 or -1.
int FONT_DownloadBitmapGlyph(PDEV* pdev, FONTOBJ* font, const GLYPHPOS* position, WORD code,
                             const TEXT_FONT_INFO* info);

// The font name and symbol set of a run (mode 0 from the device font;
// mode 1 ":OL" with ":B", ":I" by the face's selection; mode 2 size, angle
// and scale patterns, ":BM" and the engine's simulations, then angle 0 and
// scale x 1). 0 or -1.
int FONT_NameDownloadFont(const WCHAR* faceName, int mode, USHORT selection, FLONG fontType,
                          const DEVICE_FONT_ENTRY* deviceFont, TEXT_FONT_INFO* info);

// ---- the single-precision arithmetic of the font transform ----
// (the printer's angles and scales are computed the same way on every
// system, so these are the driver's own, not the C library's)
FLOAT FONT_Sine(FLOAT x);
FLOAT FONT_Cosine(FLOAT x);
FLOAT FONT_SquareRoot(FLOAT x);
FLOAT FONT_ArcTangent(FLOAT x);
FLOAT FONT_ArcSine(FLOAT x);
// The length of (x, y).
FLOAT FONT_VectorLength(FLOAT x, FLOAT y);
// The direction of (x, y) in whole degrees 0..359.
LONG FONT_VectorAngle(FLOAT x, FLOAT y);
// Angle, scales and shears of a transform's 2x2 part.
void FONT_DecomposeXform(const XFORML* xform, TEXT_XFORM_PARTS* parts);

}  // extern "C"
