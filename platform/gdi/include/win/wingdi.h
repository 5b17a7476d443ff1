// Device contexts of a printer: the calls a program makes to print a
// document (documents and pages, lines and figures, pens, brushes and clip
// rectangles). A printer DC turns them into the printer graphics driver's
// Drv* calls, as the graphics engine does; plat/gdi_bridge.h is the
// engine's side of it.
//
// Coordinates are logical units: device pixels (the driver's resolution)
// shifted by the window and viewport origins (MM_TEXT, the one mapping
// mode; see the text block), with no world transform.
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
// Gives a printer DC a new device mode between pages (also inside an open
// document): a new PDEV takes the job over (DrvResetPDEV). `hdc` on
// success; NULL with the last error (no DC, a page open, the device cannot
// be reset), the DC then keeps its old device.
PCL_EXPORT HDC ResetDCW(HDC hdc, const DEVMODEW* devmode);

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
// Several closed figures filled as one (holes by the fill mode), each
// outlined with the pen: counts[i] points for figure i.
PCL_EXPORT BOOL PolyPolygon(HDC hdc, const POINT* points, const INT* counts, int polygons);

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

// ---- palettes ----
// A colour is a COLORREF 0x00bbggrr, or palette-relative: PALETTEINDEX(n)
// names entry n of the palette selected into the DC (entry 0 when n is past
// its end), PALETTERGB(r, g, b) asks for the colour as near as the device
// can show it. A palette device would map it to the nearest entry of the
// selected palette; every DC of this layer (printer, memory and window
// DCs, whose surfaces have 32 bits per pixel) is a true-colour device and
// shows the colour itself. Pens, brushes (and DC_BRUSH's colour), the text
// and background colours keep the COLORREF as given (GetObjectW and
// GetTextColor answer it) and are resolved against the DC's palette when
// they are drawn.
#define PALETTEINDEX(i) ((COLORREF)(0x01000000 | (DWORD)(WORD)(i)))
#define PALETTERGB(r, g, b) (0x02000000 | RGB(r, g, b))
#define DEFAULT_PALETTE 15  // GetStockObject: the 20 static colours, every DC's palette at first
// Logical palettes (HPALETTE of win/icon.h) by their object type: a DC
// header cannot also declare that header's picture structures.
struct PlatPalette;
// Selects a palette (CreatePalette, or the stock DEFAULT_PALETTE) into the
// DC and answers the one it had; NULL with ERROR_INVALID_HANDLE for no DC
// or no palette. The DC holds it: DeleteObject of it fails until another
// palette is selected in its place or the DC is deleted. `forceBackground`
// matters only to a palette device.
PCL_EXPORT PlatPalette* SelectPalette(HDC hdc, PlatPalette* palette, BOOL forceBackground);
// Maps the selected palette's entries onto the device's colours and
// answers how many were mapped (on a true-colour device: all of them);
// GDI_ERROR (0xFFFFFFFF) for no DC.
PCL_EXPORT UINT RealizePalette(HDC hdc);

// What GetObjectW tells of a pen, a brush and a bitmap.
#define BS_SOLID 0
#define BS_NULL 1
#define BS_HATCHED 2
#define BS_DIBPATTERNPT 6
struct LOGPEN {
  UINT lopnStyle;
  POINT lopnWidth;  // the width in x; y is not used
  COLORREF lopnColor;
};
struct LOGBRUSH {
  UINT lbStyle;
  COLORREF lbColor;
  ULONG_PTR lbHatch;  // HS_* of a hatched brush
};
struct BITMAP {
  LONG bmType;
  LONG bmWidth;
  LONG bmHeight;      // rows, whichever way they are stored
  LONG bmWidthBytes;  // bytes of a row, a multiple of 4
  WORD bmPlanes;
  WORD bmBitsPixel;
  LPVOID bmBits;      // the rows of a DIB section
};
static_assert(sizeof(LOGFONTW) == 92, "LOGFONTW is 92 bytes");
static_assert(sizeof(LOGPEN) == 16, "LOGPEN is 16 bytes");

// The record of an object: a LOGFONTW of a font (the face name always
// ends in a zero), a LOGPEN of a pen, a LOGBRUSH of a brush, a BITMAP of a
// bitmap. With `buffer` NULL the
// record's size; else the first min(size, record size) bytes are copied
// and their count answered. 0 with ERROR_INVALID_HANDLE for a handle that
// is none of these (regions and palettes have no record), with ERROR_INVALID_PARAMETER
// for a size of 0 or less.
PCL_EXPORT int GetObjectW(HGDIOBJ object, int size, LPVOID buffer);

// DC_BRUSH: a solid brush whose colour each DC keeps (white at first),
// set by SetDCBrushColor (answers the previous colour, CLR_INVALID for no
// DC).
#define DC_BRUSH 18
PCL_EXPORT COLORREF SetDCBrushColor(HDC hdc, COLORREF color);

// ---- paths ----
// Between BeginPath and EndPath the figure calls (MoveToEx, LineTo,
// Polyline, Polygon, PolyBezier, PolyBezierTo, Rectangle, Ellipse) and the
// text calls (TextOutW, ExtTextOutW: the outlines of a TrueType face's
// glyphs) draw nothing: they add to the DC's path, in logical points.
// BeginPath drops any earlier path; EndPath closes the bracket (FALSE with
// ERROR_CAN_NOT_COMPLETE when none is open). StrokePath, FillPath and
// StrokeAndFillPath draw the closed path with the selected pen and brush
// (a fill closes every figure and follows the polygon fill mode) and drop
// it; FALSE with ERROR_CAN_NOT_COMPLETE when there is no closed path.
#define PT_CLOSEFIGURE 0x01
#define PT_LINETO 0x02
#define PT_BEZIERTO 0x04
#define PT_MOVETO 0x06
PCL_EXPORT BOOL BeginPath(HDC hdc);
PCL_EXPORT BOOL EndPath(HDC hdc);
PCL_EXPORT BOOL AbortPath(HDC hdc);
// Closes the open path's last figure (FALSE when no figure is open).
PCL_EXPORT BOOL CloseFigure(HDC hdc);
// 3n points: n cubic Bézier segments from the current position, which
// moves to the last point.
PCL_EXPORT BOOL PolyBezierTo(HDC hdc, const POINT* points, DWORD count);
PCL_EXPORT BOOL StrokePath(HDC hdc);
PCL_EXPORT BOOL FillPath(HDC hdc);
PCL_EXPORT BOOL StrokeAndFillPath(HDC hdc);
// The closed path's points and their PT_* types: with `count` 0 the number
// of points; else that many are copied when the path holds no more (-1
// with ERROR_INVALID_PARAMETER when it holds more), and their number
// answered. -1 with ERROR_CAN_NOT_COMPLETE without a closed path.
PCL_EXPORT int GetPath(HDC hdc, POINT* points, BYTE* types, int count);

// Clipping: one rectangle (right and bottom exclusive).
PCL_EXPORT HRGN CreateRectRgn(int left, int top, int right, int bottom);
// NULL region: no clipping. The DC keeps a copy of the region.
PCL_EXPORT int SelectClipRgn(HDC hdc, HRGN region);
PCL_EXPORT int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom);

// Device capabilities of the PDEV (GDIINFO): HORZRES, VERTRES, LOGPIXELSX ...
// The screen's DC, windows' DCs and memory DCs made for no printer DC
// answer 96 for LOGPIXELSX and LOGPIXELSY.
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
#define TMPF_DEVICE 0x08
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

// The screen's DC (`window` NULL). There is no display: it serves font
// enumeration only, and every drawing call refuses it as an unknown DC. A
// window's DC comes from the window system (platform/ui, a DC on the
// window's client area in its surface); without it, NULL with
// ERROR_INVALID_WINDOW_HANDLE. ReleaseDC gives either back: 1, else 0.
PCL_EXPORT HDC GetDC(HWND window);
PCL_EXPORT int ReleaseDC(HWND window, HDC hdc);

// ---- memory DCs ----

// A DC that holds a bitmap for transfers to a printer DC (`hdc` the printer
// DC it is made for, or NULL). It starts with a 1 x 1 monochrome bitmap.
// With a DIB section of 32 bits per pixel selected, the drawing and text
// calls draw into its rows with the layer's own raster (solid and hatch
// brushes, pens of any width, the raster operations of PatBlt and of
// transfers, antialiased glyphs; text of a face the font folder lacks takes
// the packaged DejaVu face); with any other bitmap drawing is not supported.
// DeleteDC frees it.
PCL_EXPORT HDC CreateCompatibleDC(HDC hdc);
// A device-independent bitmap whose zeroed rows the caller writes through
// *bits (same layout rules as StretchDIBits: 1/4/8/16/24/32 bits, BI_RGB or
// BI_BITFIELDS). `section` must be NULL (ERROR_NOT_SUPPORTED). SelectObject
// puts it into one memory DC at a time; DeleteObject frees it once no DC
// holds it.
PCL_EXPORT HGDIOBJ CreateDIBSection(HDC hdc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                                    DWORD offset);

// ---- text ----
// A font selected into a printer DC is realized at each text call: its face
// name is looked up first among the driver's device fonts (the PDEV's
// DEVINFO cFonts rows, named by DrvQueryFont's IFIMETRICS family or face
// name), then among the TrueType faces of the font folder (as
// EnumFontFamiliesExW lists them: the face of the family nearest in weight
// and slant). An empty or unknown name takes a TrueType face of the asked
// pitch (FIXED_PITCH or FF_MODERN: a fixed-pitch face), else the first face
// of the folder. Text then reaches the driver's DrvTextOut with the engine's
// FONTOBJ (its transform carries height, width and escapement; FO_SIM_BOLD /
// FO_SIM_ITALIC when the face lacks the asked weight or slant), a STROBJ of
// glyph positions, the DC's clip as a CLIPOBJ and the text colour as a solid
// BRUSHOBJ.
//
// Coordinates of the drawing and text calls are logical: under MM_TEXT (the
// only mapping mode) a logical point (x, y) is the device pixel
// (x - window origin x + viewport origin x, y - window origin y + viewport
// origin y). Regions (CreateRectRgn / SelectClipRgn) are in device pixels;
// IntersectClipRect takes logical ones.

typedef HGDIOBJ HFONT;

// Stock fonts: the DC starts with SYSTEM_FONT (the default TrueType face,
// 12 points at the DC's resolution); DEVICE_DEFAULT_FONT is the driver's
// first device font, or SYSTEM_FONT's face when it has none.
#define SYSTEM_FONT 13
#define DEVICE_DEFAULT_FONT 14

// LOGFONTW values.
#define FW_DONTCARE 0
#define FW_THIN 100
#define FW_LIGHT 300
#define FW_MEDIUM 500
#define FW_SEMIBOLD 600
#define FW_HEAVY 900
#define OUT_DEFAULT_PRECIS 0
#define OUT_DEVICE_PRECIS 5
#define OUT_TT_PRECIS 4
#define OUT_TT_ONLY_PRECIS 7     // never a device font
#define CLIP_DEFAULT_PRECIS 0
#define DEFAULT_QUALITY 0
#define DEFAULT_PITCH 0
#ifndef FIXED_PITCH
#define FIXED_PITCH 1
#endif
#ifndef VARIABLE_PITCH
#define VARIABLE_PITCH 2
#endif
#define FF_DONTCARE 0x00
#ifndef FF_ROMAN
#define FF_ROMAN 0x10
#endif
#ifndef FF_SWISS
#define FF_SWISS 0x20
#endif
#ifndef FF_MODERN
#define FF_MODERN 0x30
#endif

// A logical font: lfHeight < 0 is the em height (character height), > 0
// the cell height (ascent + descent), 0 the default 12 points, all in
// logical units; lfWidth 0 keeps the face's proportions, else it is the
// average character width; lfEscapement is the baseline's angle in tenths
// of a degree counter-clockwise (lfOrientation is not used); lfWeight
// FW_SEMIBOLD or more asks for bold, lfItalic for a slanted face;
// lfUnderline and lfStrikeOut draw their lines with the text (horizontal
// text only). NULL with ERROR_INVALID_PARAMETER for a NULL font. The face
// name may lack its terminator (at most LF_FACESIZE - 1 characters are
// read). SelectObject of a font answers the previous font; DeleteObject
// frees it once no DC holds it.
PCL_EXPORT HFONT CreateFontIndirectW(const LOGFONTW* font);

// Text colour (COLORREF, default black), background colour (default
// white), background mode (default OPAQUE: TextOutW / ExtTextOutW first
// fill the text's background box with the background colour). Each answers
// the previous value: CLR_INVALID / 0 for a bad DC or mode.
#define CLR_INVALID 0xFFFFFFFF
#define TRANSPARENT 1
#define OPAQUE 2
PCL_EXPORT COLORREF SetTextColor(HDC hdc, COLORREF color);
PCL_EXPORT COLORREF GetTextColor(HDC hdc);
PCL_EXPORT COLORREF SetBkColor(HDC hdc, COLORREF color);
PCL_EXPORT COLORREF GetBkColor(HDC hdc);
PCL_EXPORT int SetBkMode(HDC hdc, int mode);
PCL_EXPORT int GetBkMode(HDC hdc);

// Text alignment: which point of the text the reference point is
// (horizontal: TA_LEFT / TA_CENTER / TA_RIGHT; vertical: TA_TOP /
// TA_BASELINE / TA_BOTTOM), measured along the escapement for rotated
// text. With TA_UPDATECP the text starts at the current position (x and y
// are ignored) and moves it on by the text's advance. SetTextAlign answers
// the previous value, GDI_ERROR for a bad DC or flags.
#define GDI_ERROR 0xFFFFFFFFu
#define TA_NOUPDATECP 0
#define TA_UPDATECP 1
#define TA_LEFT 0
#define TA_RIGHT 2
#define TA_CENTER 6
#define TA_TOP 0
#define TA_BOTTOM 8
#define TA_BASELINE 24
#define TA_MASK (TA_BASELINE | TA_CENTER | TA_UPDATECP)
PCL_EXPORT UINT SetTextAlign(HDC hdc, UINT align);
PCL_EXPORT UINT GetTextAlign(HDC hdc);

// Draws `count` characters (UTF-16 code units; surrogate pairs are one
// character) at (x, y) with the selected font, text colour, background
// mode, alignment and clip. A character the face lacks prints as its
// missing glyph. count 0 draws nothing and succeeds; a negative count or a
// NULL text with count > 0 fails with ERROR_INVALID_PARAMETER. FALSE with
// the last error when no page is open (ERROR_INVALID_FUNCTION), the font
// folder has no face (ERROR_FILE_NOT_FOUND), or the driver
// refuses the text (its DrvTextOut answers FALSE or it has none:
// ERROR_NOT_SUPPORTED).
PCL_EXPORT BOOL TextOutW(HDC hdc, int x, int y, LPCWSTR text, int count);

// ExtTextOutW options: ETO_OPAQUE fills `rect` with the background colour
// (also with no text, whatever the background mode); ETO_CLIPPED clips the
// text to `rect` (inside the DC's clip). `rect` may be NULL without them.
// `dx`, when not NULL, holds one advance per character in logical units
// (along the baseline) instead of the font's widths.
#define ETO_OPAQUE 0x0002
#define ETO_CLIPPED 0x0004
PCL_EXPORT BOOL ExtTextOutW(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count,
                            const INT* dx);

// Width (sum of the advances) and height (the font's ascent + descent) of
// the characters in logical units, from the face's metrics through
// FreeType; no page needs to be open. FALSE with ERROR_INVALID_PARAMETER
// for a NULL size, a negative count or a NULL text with count > 0.
PCL_EXPORT BOOL GetTextExtentPoint32W(HDC hdc, LPCWSTR text, int count, SIZE* size);
// The selected font's metrics in logical units (tmHeight = ascent +
// descent, tmExternalLeading the face's line gap, tmAveCharWidth ...).
PCL_EXPORT BOOL GetTextMetricsW(HDC hdc, TEXTMETRICW* metrics);

// DrawTextW formats: lines break at CR, LF and CR LF (unless
// DT_SINGLELINE) and, with DT_WORDBREAK, after the last word that fits the
// rectangle's width (a word wider than the rectangle stands alone on its
// line). Lines follow each other by the font's height (tmHeight).
// DT_LEFT / DT_CENTER / DT_RIGHT place each line; DT_TOP / DT_VCENTER /
// DT_BOTTOM place a single line (DT_SINGLELINE) in the rectangle. Without
// DT_NOCLIP the text is clipped to the rectangle. DT_EXPANDTABS expands
// tabs to 8 average character widths. Without DT_NOPREFIX "&" is a
// mnemonic prefix and is not drawn ("&&" draws one "&"). DT_CALCRECT draws
// nothing: it sets the rectangle's right to left + the widest line's width
// and its bottom to top + the text's height. DrawTextW draws with the DC's
// background mode, not
// its alignment. `count` -1: `text` is terminated. Answers the text's
// height in logical units (0 on failure, with the last error; 0 too for an
// empty text).
#define DT_TOP 0x00000000
#define DT_LEFT 0x00000000
#define DT_CENTER 0x00000001
#define DT_RIGHT 0x00000002
#define DT_VCENTER 0x00000004
#define DT_BOTTOM 0x00000008
#define DT_WORDBREAK 0x00000010
#define DT_SINGLELINE 0x00000020
#define DT_EXPANDTABS 0x00000040
#define DT_NOCLIP 0x00000100
#define DT_CALCRECT 0x00000400
#define DT_NOPREFIX 0x00000800
#define DT_END_ELLIPSIS 0x00008000
PCL_EXPORT int DrawTextW(HDC hdc, LPCWSTR text, int count, RECT* rect, UINT format);

// Saves the DC's state (selected pen, brush and font, clip, colours, modes,
// alignment, mapping mode and origins, current position) on its stack and
// answers its level (1 for the first), 0 on failure. RestoreDC(hdc, n)
// brings back level n (n > 0) or the n-th last saved state (n < 0), and
// drops it and every later one; FALSE with ERROR_INVALID_PARAMETER for a
// level that is not on the stack (or 0).
PCL_EXPORT int SaveDC(HDC hdc);
PCL_EXPORT BOOL RestoreDC(HDC hdc, int savedDc);

// Mapping mode: only MM_TEXT (logical units are device pixels, y down).
// SetMapMode answers the previous mode, 0 with ERROR_NOT_SUPPORTED for any
// other mode or a bad DC.
#define MM_TEXT 1
PCL_EXPORT int SetMapMode(HDC hdc, int mode);
PCL_EXPORT int GetMapMode(HDC hdc);
// Graphics mode: GM_COMPATIBLE (a new DC's) or GM_ADVANCED. The layer
// draws alike in both; the mode is kept for those who ask. SetGraphicsMode
// answers the previous mode, 0 for a bad DC or mode.
#define GM_COMPATIBLE 1
#define GM_ADVANCED 2
PCL_EXPORT int SetGraphicsMode(HDC hdc, int mode);
PCL_EXPORT int GetGraphicsMode(HDC hdc);
// The origins of the mapping (see above); `previous` (may be NULL) gets the
// old one.
PCL_EXPORT BOOL SetViewportOrgEx(HDC hdc, int x, int y, POINT* previous);
PCL_EXPORT BOOL GetViewportOrgEx(HDC hdc, POINT* origin);
PCL_EXPORT BOOL SetWindowOrgEx(HDC hdc, int x, int y, POINT* previous);
PCL_EXPORT BOOL GetWindowOrgEx(HDC hdc, POINT* origin);

// a * b / c rounded to the nearest integer (halves away from zero), with a
// 64-bit product; -1 when c is 0 or the result does not fit an int.
PCL_EXPORT int MulDiv(int a, int b, int c);
