// PCL XL operator writers with the graphics-state cache.
//
// One writer per operator: its attributes (value, then identifier) and the
// operator byte, built only from the encoder (xl/encoder.h). The setting
// operators consult the PDEV's XL_STATE_CACHE in one place: a setter whose
// value the printer already holds writes nothing and returns 0. A value is
// cached only after every byte of it was written (the font setters store
// theirs first), so a failed write is written again next time.
//
// Every writer takes the PDEV and returns 0, or -1 when a write failed or
// an argument cannot be expressed in the stream (then nothing is written).
// The coordinate operators (SetCursor, LinePath, BezierPath, Ellipse,
// Rectangle, SetClipRectangle) are in xl/coords.h.
#pragma once

#include "win/types.h"
#include "xl/coords.h"
#include "xl/protocol.h"
#include "xl/state_cache.h"

struct PDEV;

// A raster pattern selected as brush or pen.
struct XL_PATTERN_DEF {
  BYTE colorSpace;
  BYTE paletteDepth;
  DWORD paletteLength;        // 0: no palette
  const BYTE* palette;
  BYTE colorMapping;
  BYTE colorDepth;
  WORD sourceWidth;
  WORD sourceHeight;
  WORD destWidth;
  WORD destHeight;
  SHORT patternId;
  BYTE persistence;
  BYTE compression;
  BYTE padding;
  DWORD dataLength;
  const BYTE* data;
  SHORT originX;
  SHORT originY;
};

// BeginPage arguments with bit 15 set leave their attribute out.
#define XL_OMIT 0x8000u

extern "C" {

// ---- cached state writers ----
// Skipped when the colour space is the same and no palette is in force. A
// new colour space makes the brush and the pen unknown.
int XL_SetColorSpace(PDEV* pdev, BYTE colorSpace);
// The palette is padded with zeros to 6, 48 or 768 bytes for RGB (2, 16 or
// 256 entries), else 2, 16 or 256 bytes; a longer one fails.
int XL_SetColorSpacePalette(PDEV* pdev, BYTE colorSpace, BYTE depth, DWORD length, const BYTE* palette);
int XL_SetNullBrush(PDEV* pdev);
int XL_SetBrushGray(PDEV* pdev, BYTE level);
int XL_SetBrushRGB(PDEV* pdev, BYTE red, BYTE green, BYTE blue);
int XL_SetBrushPattern(PDEV* pdev, const XL_PATTERN_DEF* pattern);
int XL_SetNullPen(PDEV* pdev);
int XL_SetPenGray(PDEV* pdev, BYTE level);
int XL_SetPenRGB(PDEV* pdev, BYTE red, BYTE green, BYTE blue);
int XL_SetPenPattern(PDEV* pdev, const XL_PATTERN_DEF* pattern);
int XL_SetFillMode(PDEV* pdev, BYTE mode);
int XL_SetLineCap(PDEV* pdev, BYTE cap);
int XL_SetLineJoin(PDEV* pdev, BYTE join);
int XL_SetMiterLimit(PDEV* pdev, WORD limit);
// A whole-numbered limit is written as the 16-bit form.
int XL_SetMiterLimitReal(PDEV* pdev, FLOAT limit);
int XL_SetSolidLine(PDEV* pdev);
// Dashes of up to 20 values are cached; longer ones are written every time.
int XL_SetLineDash(PDEV* pdev, DWORD count, const WORD* values, WORD offset);
int XL_SetPenWidth(PDEV* pdev, WORD width);
int XL_SetClipReplace(PDEV* pdev, BYTE region);   // never skipped
int XL_SetClipToPage(PDEV* pdev);
int XL_SetClipMode(PDEV* pdev, BYTE mode);
int XL_SetPaintTxMode(PDEV* pdev, BYTE mode);
int XL_SetSourceTxMode(PDEV* pdev, BYTE mode);
int XL_SetROP(PDEV* pdev, BYTE rop3);
// Font setters: never skipped while the font state is unknown (after a
// reset, until the next Text operator).
int XL_SetFont(PDEV* pdev, DWORD nameLength, const BYTE* name, FLOAT size, WORD symbolSet);
int XL_SetCharAngle(PDEV* pdev, WORD angle);
int XL_SetCharScale(PDEV* pdev, FLOAT x, FLOAT y);
int XL_SetCharShear(PDEV* pdev, FLOAT x, FLOAT y);
int XL_SetCharBoldValue(PDEV* pdev, FLOAT value);
int XL_SetCharSubMode(PDEV* pdev, DWORD length, const BYTE* array);
int XL_SetCharAttributes(PDEV* pdev, BYTE writingMode);

// ---- operators without a cache ----
// PatternOrigin only when not (0, 0); NewDestinationSize only when both
// sizes are nonzero.
int XL_SelectBrushPattern(PDEV* pdev, SHORT patternId, SHORT originX, SHORT originY, WORD destWidth, WORD destHeight);
int XL_SelectPenPattern(PDEV* pdev, SHORT patternId, SHORT originX, SHORT originY, WORD destWidth, WORD destHeight);
int XL_NewPath(PDEV* pdev);
int XL_CloseSubPath(PDEV* pdev);
int XL_PaintPath(PDEV* pdev);
int XL_BeginRastPattern(PDEV* pdev, BYTE mapping, BYTE depth, WORD width, WORD height,
                        WORD destWidth, WORD destHeight, SHORT patternId, BYTE persistence);
// PadBytesMultiple only when the padding is neither 0 nor 4. The first form
// writes the data length only (the caller writes the data); the second the
// data too.
int XL_ReadRastPattern(PDEV* pdev, WORD startLine, WORD blockHeight, BYTE compression, BYTE padding, DWORD dataLength);
int XL_ReadRastPatternData(PDEV* pdev, WORD startLine, WORD blockHeight, BYTE compression, BYTE padding,
                           DWORD dataLength, const BYTE* data);
int XL_BeginImage(PDEV* pdev, BYTE mapping, BYTE depth, WORD width, WORD height, WORD destWidth, WORD destHeight);
int XL_ReadImage(PDEV* pdev, WORD startLine, WORD blockHeight, BYTE compression, BYTE padding, DWORD dataLength);
int XL_WriteImageData(PDEV* pdev, DWORD length, const BYTE* bytes);
int XL_EndImage(PDEV* pdev);
int XL_BeginFontHeader(PDEV* pdev, DWORD nameLength, const BYTE* name);
// The header length is a 16-bit attribute: a longer header fails.
int XL_ReadFontHeader(PDEV* pdev, DWORD length, const BYTE* data);
int XL_EndFontHeader(PDEV* pdev);
int XL_BeginChar(PDEV* pdev, DWORD nameLength, const BYTE* name);
int XL_ReadChar(PDEV* pdev, WORD charCode, DWORD length, const BYTE* data);
int XL_EndChar(PDEV* pdev);
int XL_RemoveFont(PDEV* pdev, DWORD nameLength, const BYTE* name);
// The spacing arrays (count values each) are written when their flag is
// set. Clears the font-state-unknown flag.
int XL_Text(PDEV* pdev, DWORD count, const WORD* codes, BOOL xFlag, BOOL yFlag,
            const SHORT* xSpacing, const SHORT* ySpacing);
// Page transform operators: each makes a clip in force unknown.
int XL_SetPageDefaultCTM(PDEV* pdev);
int XL_SetPageOrigin(PDEV* pdev, SHORT x, SHORT y);
// The angle is brought into -360..360 first (450 becomes 90).
int XL_SetPageRotation(PDEV* pdev, LONG angle);
int XL_SetPageScale(PDEV* pdev, FLOAT x, FLOAT y);
int XL_PushGS(PDEV* pdev);
int XL_PopGS(PDEV* pdev);
// CommentData is the text without its terminator; null is the empty text.
int XL_Comment(PDEV* pdev, const char* text);
int XL_CommentPageColor(PDEV* pdev, UINT colorCode);   // "QZPC=%02d", low byte
int XL_CommentSr(PDEV* pdev, BOOL first, BOOL second);  // "QZSR=%02d", first + 4 * second
int XL_CommentCc(PDEV* pdev);                           // "QZCC=00"
int XL_CommentSn(PDEV* pdev);                           // "QZSN=00"
int XL_BeginSession(PDEV* pdev, WORD unitsX, WORD unitsY, BYTE measure, BYTE errorReport);
int XL_EndSession(PDEV* pdev);
int XL_OpenDataSource(PDEV* pdev, BYTE sourceType, BYTE dataOrg);
int XL_CloseDataSource(PDEV* pdev);
// Arguments with XL_OMIT set are left out (orientation is always written).
// A media size with XL_OMIT set selects the custom size: customWidth and
// customHeight are the bits of two floats, customUnits the unit code. A
// null or empty media type leaves MediaType out.
int XL_BeginPage(PDEV* pdev, DWORD orientation, DWORD mediaSource, DWORD mediaSize,
                 DWORD customWidth, DWORD customHeight, DWORD customUnits, const char* mediaType,
                 DWORD mediaDestination, DWORD simplexMode, DWORD duplexMode, DWORD duplexSide);
// PageCopies only when copies is not 0.
int XL_EndPage(PDEV* pdev, WORD copies);
// Stream names always carry a 16-bit element count.
int XL_BeginStream(PDEV* pdev, const char* name);
// The caller then writes the data length and the data.
int XL_ReadStream(PDEV* pdev, DWORD length);
int XL_ExecStream(PDEV* pdev, const char* name);
// The escape input holds a 16-bit little-endian length and that many bytes
// of device data; they are passed as embedded data of a PassThrough. Returns
// the length, or -1 (nothing written) for an input that does not hold it.
int XL_PassThrough(PDEV* pdev, DWORD inputSize, const BYTE* input);
// Writes nothing; a step of the job flow that has nothing to write.
int XL_NoOp(PDEV* pdev);

}  // extern "C"
