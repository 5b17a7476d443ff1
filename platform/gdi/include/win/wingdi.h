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
