// Device contexts of a printer: the calls a program makes to print a
// document (documents and pages, lines and figures, pens, brushes and clip
// rectangles). A printer DC turns them into the printer graphics driver's
// Drv* calls, as the graphics engine does; plat/gdi_bridge.h is the
// engine's side of it.
//
// Coordinates are device pixels (the driver's resolution), with no mapping
// mode or world transform.
#pragma once

#include "win/types.h"

typedef DWORD COLORREF;
struct PLAT_GDI_OBJECT;
typedef PLAT_GDI_OBJECT* HGDIOBJ;
typedef HGDIOBJ HPEN;
typedef HGDIOBJ HBRUSH;
typedef HGDIOBJ HRGN;

#define RGB(r, g, b) \
  ((COLORREF)(((BYTE)(r)) | ((WORD)((BYTE)(g)) << 8) | (((DWORD)(BYTE)(b)) << 16)))
#define GetRValue(c) ((BYTE)(c))
#define GetGValue(c) ((BYTE)(((WORD)(c)) >> 8))
#define GetBValue(c) ((BYTE)((c) >> 16))

// Pen styles (the low bits of CreatePen's style).
#define PS_SOLID 0
#define PS_DASH 1
#define PS_DOT 2
#define PS_DASHDOT 3
#define PS_DASHDOTDOT 4
#define PS_NULL 5
#define PS_STYLE_MASK 0x0000000F

// Stock objects.
#define WHITE_BRUSH 0
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8

// Polygon fill modes.
#define ALTERNATE 1
#define WINDING 2

// Region and clip results.
#define ERROR 0
#define NULLREGION 1
#define SIMPLEREGION 2
#define COMPLEXREGION 3
#define RGN_COPY 5

// SelectObject's failure answer.
#define HGDI_ERROR ((HGDIOBJ)(LONG_PTR)-1)

// StartDocW's document description.
struct DOCINFOW {
  int cbSize;
  LPCWSTR lpszDocName;
  LPCWSTR lpszOutput;    // must be NULL: jobs go to the printer's spool folder
  LPCWSTR lpszDatatype;  // NULL or "RAW"
  DWORD fwType;
};

// A printer DC for `device` (the printer's name); `driver` is "WINSPOOL" or
// NULL, `output` must be NULL, `devmode` NULL for the printer's defaults.
// NULL with the last error on failure (no printer, driver not loadable,
// PDEV or surface refused).
PCL_EXPORT HDC CreateDCW(LPCWSTR driver, LPCWSTR device, LPCWSTR output, const DEVMODEW* devmode);
// Ends an open document (as AbortDoc), disables the driver's surface and
// PDEV and frees the DC.
PCL_EXPORT BOOL DeleteDC(HDC hdc);

// The job id (> 0) or SP_ERROR (-1) with the last error. The spooler's
// StartDocPrinterW makes the job, then the driver's DrvStartDoc runs.
#define SP_ERROR (-1)
PCL_EXPORT int StartDocW(HDC hdc, const DOCINFOW* info);
// DrvEndDoc and the spooler's EndDocPrinter; the job file is complete.
PCL_EXPORT int EndDoc(HDC hdc);
// DrvEndDoc with ED_ABORTDOC and the spooler's AbortPrinter: no job file.
PCL_EXPORT int AbortDoc(HDC hdc);
// StartPagePrinter and DrvStartPage.
PCL_EXPORT int StartPage(HDC hdc);

// Escapes: the code, the input block and the output block go to the
// driver's DrvEscape as they are (only the code's low 16 bits select the
// case there) and its answer comes back as an int: 1 success, -1 or 0
// failure, other values as the code states. A driver without DrvEscape
// answers 0; negative sizes fail with ERROR_INVALID_PARAMETER (0).
#define QUERYESCSUPPORT 8
#define SETCOPYCOUNT 17
#define PASSTHROUGH 19
PCL_EXPORT int ExtEscape(HDC hdc, int code, int inputSize, LPCSTR input, int outputSize, LPSTR output);
// DrvSendPage and EndPagePrinter.
PCL_EXPORT int EndPage(HDC hdc);

// Drawing: each figure becomes one engine path, stroked with the selected
// pen and (for closed figures) filled with the selected brush, inside the
// clip rectangle. FALSE with the last error when the driver refuses it or
// no page is open.
PCL_EXPORT BOOL MoveToEx(HDC hdc, int x, int y, POINT* previous);
PCL_EXPORT BOOL LineTo(HDC hdc, int x, int y);
PCL_EXPORT BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom);
PCL_EXPORT BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom);
PCL_EXPORT BOOL Polygon(HDC hdc, const POINT* points, int count);
PCL_EXPORT BOOL Polyline(HDC hdc, const POINT* points, int count);
// 1 + 3n points: a start point and n cubic Bézier segments.
PCL_EXPORT BOOL PolyBezier(HDC hdc, const POINT* points, DWORD count);
PCL_EXPORT int SetPolyFillMode(HDC hdc, int mode);  // previous mode, 0 on error

// Pens and brushes.
PCL_EXPORT HPEN CreatePen(int style, int width, COLORREF color);
PCL_EXPORT HBRUSH CreateSolidBrush(COLORREF color);
PCL_EXPORT HGDIOBJ GetStockObject(int index);
// The previously selected object of that kind; for a region, the region's
// kind (SIMPLEREGION ...). HGDI_ERROR / NULL on error.
PCL_EXPORT HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object);
// FALSE for a stock object or an object selected into a DC.
// Frees a pen, brush or bitmap made here (the layer's one DeleteObject).
PCL_EXPORT BOOL DeleteObject(HGDIOBJ object);

// Clipping: one rectangle (right and bottom exclusive).
PCL_EXPORT HRGN CreateRectRgn(int left, int top, int right, int bottom);
// NULL region: no clipping. The DC keeps a copy of the region.
PCL_EXPORT int SelectClipRgn(HDC hdc, HRGN region);
PCL_EXPORT int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom);

// Device capabilities of the PDEV (GDIINFO): HORZRES, VERTRES, LOGPIXELSX ...
#define HORZRES 8
#define VERTRES 10
#define LOGPIXELSX 88
#define LOGPIXELSY 90
#define PHYSICALWIDTH 110
#define PHYSICALHEIGHT 111
PCL_EXPORT int GetDeviceCaps(HDC hdc, int index);

// ---- bit-block transfers, images and pattern brushes ----

// Raster operations (ROP3 in bits 16-23, with the classic low word).
#define SRCCOPY 0x00CC0020
#define SRCPAINT 0x00EE0086
#define SRCAND 0x008800C6
#define SRCINVERT 0x00660046
#define NOTSRCCOPY 0x00330008
#define MERGECOPY 0x00C000CA
#define PATCOPY 0x00F00021
#define PATINVERT 0x005A0049
#define DSTINVERT 0x00550009
#define BLACKNESS 0x00000042
#define WHITENESS 0x00FF0062
// The ROP3 of a raster operation code.
#define PLAT_GDI_ROP3(rop) ((BYTE)(((rop) >> 16) & 0xFF))

// Hatch styles of CreateHatchBrush.
#define HS_HORIZONTAL 0
#define HS_VERTICAL 1
#define HS_FDIAGONAL 2
#define HS_BDIAGONAL 3
#define HS_CROSS 4
#define HS_DIAGCROSS 5

// Colour table usage of a device-independent bitmap.
#define DIB_RGB_COLORS 0

// Compression of a device-independent bitmap.
#define BI_RGB 0
#define BI_BITFIELDS 3

struct BITMAPINFOHEADER {
  DWORD biSize;
  LONG biWidth;
  LONG biHeight;       // positive: bottom-up rows; negative: top-down
  WORD biPlanes;
  WORD biBitCount;     // 1, 4, 8, 16, 24 or 32
  DWORD biCompression; // BI_RGB, or BI_BITFIELDS for 16 and 32 bits
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  DWORD biClrUsed;     // colour table entries; 0: 2^biBitCount for palette bitmaps
  DWORD biClrImportant;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40, "BITMAPINFOHEADER is 40 bytes");

struct RGBQUAD {
  BYTE rgbBlue;
  BYTE rgbGreen;
  BYTE rgbRed;
  BYTE rgbReserved;
};

// The header, then the colour table (palette bitmaps) or the three channel
// masks (BI_BITFIELDS), then, in a packed bitmap, the rows.
struct BITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[1];
};

// A brush of one of the hatch styles in the colour, over the background
// (white).
PCL_EXPORT HBRUSH CreateHatchBrush(int style, COLORREF color);
// A pattern brush of a packed device-independent bitmap (header, colour
// table, rows; at most 256 x 256 pixels). The brush keeps its own copy.
// NULL with ERROR_INVALID_PARAMETER for a bitmap it cannot read.
PCL_EXPORT HBRUSH CreateDIBPatternBrushPt(const void* packedDib, UINT usage);

// Fills the rectangle with the selected brush through the raster operation
// (one that uses no source: PATCOPY, PATINVERT, DSTINVERT, BLACKNESS,
// WHITENESS ...): the driver's DrvBitBlt.
PCL_EXPORT BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop);
// A transfer from a source DC: the memory DC's bitmap goes to the driver
// as an engine bitmap with the translation of its colour table (DrvBitBlt;
// StretchBlt of different sizes DrvStretchBlt / DrvStretchBltROP). A source
// that is not a memory DC fails with ERROR_NOT_SUPPORTED; without one
// (NULL) the call is PatBlt. Source coordinates count from the bitmap's
// top row.
PCL_EXPORT BOOL BitBlt(HDC hdc, int x, int y, int width, int height, HDC source, int xSrc, int ySrc, DWORD rop);
PCL_EXPORT BOOL StretchBlt(HDC hdc, int x, int y, int width, int height, HDC source, int xSrc, int ySrc,
                           int widthSrc, int heightSrc, DWORD rop);
// Draws the source rectangle of a device-independent bitmap into the
// destination rectangle (a negative width or height mirrors the image). The
// source rectangle is counted from the bitmap's lower-left corner for a
// bottom-up bitmap, as GDI does. The number of source rows drawn, 0 on
// failure.
PCL_EXPORT int StretchDIBits(HDC hdc, int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc,
                             int srcWidth, int srcHeight, const void* bits, const BITMAPINFO* info, UINT usage,
                             DWORD rop);

// ---- Font enumeration ----
// The faces come from the machine's font folder ("<Windows folder>\Fonts"):
// the TrueType and OpenType files in it, read with FreeType.

#define LF_FULLFACESIZE 64
#ifndef ANSI_CHARSET
#define ANSI_CHARSET 0
#endif
#ifndef DEFAULT_CHARSET
#define DEFAULT_CHARSET 1
#endif
#define RASTER_FONTTYPE 0x0001
#define DEVICE_FONTTYPE 0x0002
#define TRUETYPE_FONTTYPE 0x0004
#define FW_NORMAL 400
#define FW_BOLD 700
// tmPitchAndFamily bits (TMPF_FIXED_PITCH set means a variable pitch).
#define TMPF_FIXED_PITCH 0x01
#define TMPF_VECTOR 0x02
#define TMPF_TRUETYPE 0x04
#define NTM_ITALIC 0x00000001
#define NTM_BOLD 0x00000020
#define NTM_REGULAR 0x00000040
#define NTM_PS_OPENTYPE 0x00020000
#define NTM_TT_OPENTYPE 0x00040000

struct ENUMLOGFONTW {
  LOGFONTW elfLogFont;
  WCHAR elfFullName[LF_FULLFACESIZE];
  WCHAR elfStyle[LF_FACESIZE];
};
struct ENUMLOGFONTEXW {
  LOGFONTW elfLogFont;
  WCHAR elfFullName[LF_FULLFACESIZE];
  WCHAR elfStyle[LF_FACESIZE];
  WCHAR elfScript[LF_FACESIZE];
};
static_assert(sizeof(ENUMLOGFONTEXW) == 348, "ENUMLOGFONTEXW is 348 bytes");

struct TEXTMETRICW {
  LONG tmHeight;
  LONG tmAscent;
  LONG tmDescent;
  LONG tmInternalLeading;
  LONG tmExternalLeading;
  LONG tmAveCharWidth;
  LONG tmMaxCharWidth;
  LONG tmWeight;
  LONG tmOverhang;
  LONG tmDigitizedAspectX;
  LONG tmDigitizedAspectY;
  WCHAR tmFirstChar;
  WCHAR tmLastChar;
  WCHAR tmDefaultChar;
  WCHAR tmBreakChar;
  BYTE tmItalic;
  BYTE tmUnderlined;
  BYTE tmStruckOut;
  BYTE tmPitchAndFamily;
  BYTE tmCharSet;
};
struct NEWTEXTMETRICW {
  LONG tmHeight;
  LONG tmAscent;
  LONG tmDescent;
  LONG tmInternalLeading;
  LONG tmExternalLeading;
  LONG tmAveCharWidth;
  LONG tmMaxCharWidth;
  LONG tmWeight;
  LONG tmOverhang;
  LONG tmDigitizedAspectX;
  LONG tmDigitizedAspectY;
  WCHAR tmFirstChar;
  WCHAR tmLastChar;
  WCHAR tmDefaultChar;
  WCHAR tmBreakChar;
  BYTE tmItalic;
  BYTE tmUnderlined;
  BYTE tmStruckOut;
  BYTE tmPitchAndFamily;
  BYTE tmCharSet;
  DWORD ntmFlags;
  UINT ntmSizeEM;
  UINT ntmCellHeight;
  UINT ntmAvgWidth;
};
struct FONTSIGNATURE {
  DWORD fsUsb[4];
  DWORD fsCsb[2];
};
struct NEWTEXTMETRICEXW {
  NEWTEXTMETRICW ntmTm;
  FONTSIGNATURE ntmFontSig;
};
static_assert(sizeof(TEXTMETRICW) == 60, "TEXTMETRICW is 60 bytes");
static_assert(sizeof(NEWTEXTMETRICEXW) == 100, "NEWTEXTMETRICEXW is 100 bytes");

// The font and metrics arguments point at an ENUMLOGFONTEXW and a
// NEWTEXTMETRICEXW; non-zero goes on, 0 stops the enumeration.
typedef int(CALLBACK* FONTENUMPROCW)(const LOGFONTW* font, const TEXTMETRICW* metrics, DWORD fontType, LPARAM data);

// With an empty lfFaceName: one call per family (its first face); with a
// family name: one call per face of that family (names compared without
// regard to case). Only DEFAULT_CHARSET and ANSI_CHARSET find faces. Files
// that are no fonts, or are damaged, are passed over. Answers the last value
// the callback gave (1 when it was never called); 0 with
// ERROR_INVALID_PARAMETER without a DC, font or callback.
PCL_EXPORT int EnumFontFamiliesExW(HDC hdc, const LOGFONTW* font, FONTENUMPROCW proc, LPARAM data, DWORD flags);

// ---- memory DCs ----

// A DC that holds a bitmap for transfers to a printer DC (`hdc` the printer
// DC it is made for, or NULL). It starts with a 1 x 1 monochrome bitmap;
// drawing on it is not supported. DeleteDC frees it.
PCL_EXPORT HDC CreateCompatibleDC(HDC hdc);
// A device-independent bitmap whose zeroed rows the caller writes through
// *bits (same layout rules as StretchDIBits: 1/4/8/16/24/32 bits, BI_RGB or
// BI_BITFIELDS). `section` must be NULL (ERROR_NOT_SUPPORTED). SelectObject
// puts it into one memory DC at a time; DeleteObject frees it once no DC
// holds it.
PCL_EXPORT HGDIOBJ CreateDIBSection(HDC hdc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                                    DWORD offset);
