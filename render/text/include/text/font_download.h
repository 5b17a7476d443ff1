// Downloading TrueType and bitmap fonts as PCL XL fonts: the tables taken
// from the face's TrueType file, the font header with its "GT" or "BR"
// segment, and the character data.
//
// The font file is outside input: every table, record and glyph offset read
// from it is checked against the file's size, and a table that lies outside
// the file is refused.
#pragma once

#include <vector>

#include "win/types.h"
#include "win/winddi.h"

struct PDEV;

#define TT_MAX_TABLES 18
#define TT_TAG_END 0xFFFFFFFFu
// "ttcf" as the version of a face taken from a collection.
#define TT_TAG_COLLECTION 0x74746366u

struct TT_TABLE_ENTRY {
  DWORD tag;          // the four tag bytes, big-endian as a number ("cmap" = 0x636D6170)
  const BYTE* data;
  DWORD length;
};

struct TT_TABLE_DIRECTORY {
  DWORD version;
  const BYTE* offsetTable;
  WORD numGlyphs;
  WORD numberOfHMetrics;
  WORD indexToLocFormat;
  TT_TABLE_ENTRY tables[TT_MAX_TABLES + 1];  // ended by tag TT_TAG_END
};

// The largest piece of a font header that one ReadFontHeader carries.
#define FONT_HEADER_PIECE 65535

extern "C" {

// Fills the directory from a TrueType file (or collection, where the face
// is found by its full name; a leading "@" of the face name is skipped).
// 0, or -1 for a missing file, a face not in the collection, a missing
// "maxp", "hhea" or "head", or any table or record outside the file.
int FONT_ReadTrueTypeFile(const BYTE* file, DWORD size, LPCWSTR faceName, TT_TABLE_DIRECTORY* dir);
// The same for the font object's file.
int FONT_ReadTrueTypeTables(PDEV* pdev, FONTOBJ* pfo, LPCWSTR faceName, TT_TABLE_DIRECTORY* dir);

// The table with the tag: 0 with its data and length, -1 when absent.
int FONT_FindTable(const TT_TABLE_DIRECTORY* dir, DWORD tag, const BYTE** data, DWORD* length);
DWORD FONT_TablePaddedLength(DWORD length);
// The 32-bit sum of the big-endian words of the table, its length rounded
// up to a multiple of 4 (the missing bytes counting as 0).
DWORD FONT_TableChecksum(const BYTE* data, DWORD length);

// The font header of a TrueType font: characters `chars`, the header list
// of class 1 characters (6 tables) or class 0 (8 tables). Empty for a
// directory without tables.
std::vector<BYTE> FONT_BuildTrueTypeHeader(const TT_TABLE_DIRECTORY* dir, WORD chars, BOOL classOne);
// The 24-byte font header of a bitmap font.
std::vector<BYTE> FONT_BuildBitmapHeader(WORD chars, WORD xResolution, WORD yResolution);
// BeginFontHeader, ReadFontHeader in pieces of at most 65535 bytes,
// EndFontHeader. 0 or -1.
int FONT_WriteFontHeader(PDEV* pdev, const char* fontName, const std::vector<BYTE>& header);

// The glyph's data in "glyf" through "loca": 0 with data and length (0 for
// an empty glyph), -1 for a glyph ID or offsets outside the tables.
int FONT_GetGlyphData(const TT_TABLE_DIRECTORY* dir, WORD glyphId, const BYTE** data, DWORD* length);
// Advance width and left side bearing from "hmtx"; -1 when outside it.
int FONT_GetHMetrics(const TT_TABLE_DIRECTORY* dir, WORD glyphId, WORD* advance, SHORT* lsb);
// The character data of a TrueType glyph (format 1, class 0 or 1); empty
// on failure.
std::vector<BYTE> FONT_BuildTrueTypeChar(const TT_TABLE_DIRECTORY* dir, WORD glyphId, BOOL classOne);

// Makes sure the run's font is in the printer: a font without room for the
// run is removed and made again; a run of 1,024 glyphs or more asks for a
// font with a map of its own (numGlyphs of the face for TrueType, the run's
// count for bitmaps). A new font's header is downloaded. 0 or -1.
int FONT_EnsureFontHeader(PDEV* pdev, DWORD runGlyphs, int mode, const char* fontName, const TT_TABLE_DIRECTORY* dir,
                          BOOL classOne, WORD xResolution, WORD yResolution);
// One TrueType character with the code; a composite glyph is followed by
// its components (code 0xFFFF), each time it is downloaded. 0 or -1.
int FONT_DownloadTrueTypeGlyph(PDEV* pdev, WORD glyphId, WORD code, const TT_TABLE_DIRECTORY* dir, BOOL classOne);
// The run's glyph IDs become their codes in the head font `fontName`; the
// glyphs new to the font are downloaded between BeginChar and EndChar.
// 0 or -1.
int FONT_DownloadTrueTypeRun(PDEV* pdev, const char* fontName, WORD* glyphs, DWORD count,
                             const TT_TABLE_DIRECTORY* dir, BOOL classOne);

// Margins that simulated bold adds around a bitmap glyph of `charSize`
// pixels at `resolution` dpi (0 counts as 72): left, top, right, bottom.
// None on newer systems (`newerSystem`) or below 6.5 points.
void FONT_BoldMargins(LONG charSize, LONG resolution, BOOL newerSystem, LONG margins[4]);
// The character data of a bitmap glyph (format 0, class 0, offsets, size,
// rows of whole bytes), emboldened into the margins when bold is
// simulated. Empty for a glyph too large for one character.
std::vector<BYTE> FONT_BuildBitmapChar(const GLYPHBITS* glyph, BOOL bold, LONG charSize, LONG resolution,
                                       BOOL newerSystem);

}  // extern "C"
