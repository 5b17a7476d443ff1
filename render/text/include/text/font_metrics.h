// Metrics of the printer's resident fonts.
//
// A device font's record (the data of a type-11 description record) carries
// its metrics: widths, kerning pairs, an extended width block. The metrics
// cursor reads them with every read bounded by the record's size, since the
// description is a file from outside. The reported-font record is what the
// engine asks for through DrvQueryFont, DrvQueryFontTree and
// DrvQueryAdvanceWidths: one block with the IFIMETRICS, its names and
// simulations, the widths of the codes 0..255 and the kerning pairs.
#pragma once

#include "win/types.h"
#include "win/winddi.h"

struct PDEV;

// Places in a device-font record's body (the record data from byte 6).
#define FONT_BODY_START 6

struct FONT_METRICS_CURSOR {
  const BYTE* body;
  DWORD size;          // 0: unbounded
  DWORD base;          // reads are relative to it
  BOOL ok;             // cleared by any read outside the size
  BYTE proportional;   // bit 0 of body byte 24
  WORD averageWidth;   // body 25
  BYTE firstCode;      // body 29
  BYTE lastCode;       // body 30
  DWORD namesOffset;   // body 39
  const char* faceName;
  const char* secondName;
  DWORD identifierOffset;  // body 73
  LONG identifier;         // -1 when absent or not hexadecimal
  WORD w;                  // body 53; 81 when 0
  WORD wComplement;        // body 35 - w
  DWORD widthTable;        // body 57; 0 for none
  DWORD extendedBlock;     // body 77; 0 for none
  DWORD rangeTable;
  WORD rangeCount;
  DWORD arrayTable;
  DWORD arrayValue;
  WORD arrayCount;
  DWORD pairTable;
  WORD pairCount;
};

// One font the driver reports to the engine. Allocated as one block from
// the PDEV's private heap; ifi points into the block.
#define FONT_RECORD_VERSION 0x10000
#define FONT_METRICS_BLOCK_BYTES 52
struct REPORTED_FONT {
  DWORD size;
  DWORD version;
  DWORD identifier;
  BYTE metrics[FONT_METRICS_BLOCK_BYTES];
  WORD widths[256];
  IFIMETRICS* ifi;
  FD_KERNINGPAIR* kerningPairs;  // ended by a zero pair; null without kerning
  BYTE* record;                  // copy of the device-font record data
  DWORD recordSize;
  FONT_METRICS_CURSOR cursor;    // opened on the copy's body
  BOOL cursorOpen;
};

extern "C" {

// Opens the cursor on a record body of `size` bytes (0: unbounded) and
// reads its fixed fields. -1 for null arguments, else 0 (a short body
// leaves ok cleared).
int FONT_OpenMetrics(const BYTE* body, FONT_METRICS_CURSOR* cursor, DWORD size);
// The 16-bit value at base + offset; 0 with ok cleared when it lies outside
// the size.
WORD FONT_ReadMetricWord(FONT_METRICS_CURSOR* cursor, DWORD offset);
// The width of a character code, or -1 (0xFFFF) when it has none or the
// tables it needs lie outside the record.
WORD FONT_GetCharWidth(FONT_METRICS_CURSOR* cursor, WORD code);
// The smallest r >= 0 with r * r >= a * a + b * b.
LONG FONT_IntHypot(LONG a, LONG b);

// Builds the reported-font record of a device-font record (data as the
// description gives it, `size` bytes). New block on `heap`, or NULL for a
// record too short for its fixed fields, a name, table or kerning list
// outside it, or no memory.
REPORTED_FONT* FONT_BuildFontRecord(HANDLE heap, const BYTE* data, DWORD size);

// The font queries of the engine over the PDEV's reported fonts (iFace
// 1..n). FONT_QueryFont: the IFIMETRICS, NULL for an unknown face.
// FONT_QueryFontTree: the glyph set (QFT_GLYPHSET) or the kerning pairs
// (QFT_KERNPAIRS), NULL otherwise; the caller holds the glyph-set lock.
// FONT_QueryAdvanceWidths: the advance of each glyph handle (a code
// 0..255) in 28.4 at the font's size, bit 15 set for an estimated width.
IFIMETRICS* FONT_QueryFont(PDEV* pdev, ULONG iFace);
PVOID FONT_QueryFontTree(PDEV* pdev, ULONG iFace, ULONG iMode);
BOOL FONT_QueryAdvanceWidths(PDEV* pdev, FONTOBJ* pfo, ULONG iMode, const HGLYPH* phg, USHORT* widths,
                             ULONG count);
// DrvQueryFontData for a device font: QFD_GLYPHANDBITMAP fills the glyph's
// GLYPHDATA (advance from its width, ink from the font box) and returns 0;
// QFD_MAXEXTENTS answers the size of FD_DEVICEMETRICS (124) and fills the
// record when `pv` is given (FD_ERROR with ERROR_INSUFFICIENT_BUFFER when
// cjSize is shorter). FD_ERROR for a bad font, a font without a transform
// or another mode, 0 with ERROR_INVALID_PARAMETER for a null font.
LONG FONT_QueryFontData(PDEV* pdev, FONTOBJ* pfo, ULONG iMode, HGLYPH hg, GLYPHDATA* pgd, PVOID pv, ULONG cjSize);
// The device font's em height in device pixels from the font object's
// transform (FONT_IntHypot of its second column, scaled by 1000 units).
LONG FONT_DeviceFontHeight(FONTOBJ* pfo);

}  // extern "C"
