// The engine's side of a printer DC: how CreateDCW gets the printer's
// graphics driver and PDEV, and how a figure drawn on the DC reaches the
// driver's path entry points.
//
// A printer DC holds a PLAT_GDI_DEVICE that a device provider opened (the
// host registers one that loads the driver named by the spooler, see
// host/print). Document and page calls go straight to the function table
// rows; figures are described in engine terms (28.4 fixed-point points with
// sub-path flags, line attributes, a solid colour, a clip rectangle) and
// handed to the path dispatcher, which builds the engine objects
// (PATHOBJ, CLIPOBJ, BRUSHOBJ, LINEATTRS) and calls DrvStrokePath,
// DrvFillPath or DrvStrokeAndFillPath.
#pragma once

#include <vector>

#include "win/types.h"
#include "win/winddi.h"
#include "win/winddiui.h"
#include "win/wingdi.h"

// What a device provider gives the DC: an enabled driver and its device.
struct PLAT_GDI_DEVICE {
  DRVENABLEDATA driver;  // the function table of the enabled driver
  DHPDEV pdev;
  HSURF surface;         // the PDEV's enabled surface
  HANDLE printer;        // the spooler handle the PDEV writes to
  SIZEL pageSize;        // printable size in pixels (GDIINFO ulHorzRes/ulVertRes)
  ULONG dpiX, dpiY;
  SIZEL physicalSize;    // GDIINFO szlPhysSize
  void* context;         // the provider's own
  ULONG deviceFonts;     // DEVINFO cFonts: the driver's fonts, DrvQueryFont faces 1..deviceFonts
};

// The printer driver's user-interface library as a provider opened it for
// one DC: the DC calls its DrvDocumentEvent around the document as the
// graphics engine does (CREATEDCPRE/POST in CreateDCW, STARTDOC before and
// STARTDOCPOST after the driver's DrvStartDoc, STARTPAGE before
// DrvStartPage, ENDPAGE before DrvSendPage, ENDDOC before DrvEndDoc,
// RESETDCPRE/POST around ResetDCW, DELETEDC in DeleteDC; win/winddiui.h).
struct PLAT_GDI_UI {
  PFN_DrvDocumentEvent documentEvent;
  HANDLE printer;  // the spooler handle the events name
  void* context;   // the provider's own
};

struct PLAT_GDI_DEVICE_PROVIDER {
  // Opens the driver and device of printer `printer`; FALSE with the last
  // error set.
  BOOL (*open)(LPCWSTR printer, const DEVMODEW* devmode, PLAT_GDI_DEVICE* device);
  // Disables the surface and PDEV and unloads the driver.
  void (*close)(PLAT_GDI_DEVICE* device);
  // Optional (NULL: ResetDCW fails with ERROR_NOT_SUPPORTED): enables a new
  // PDEV and surface of the device's driver for `devmode`, hands the old
  // PDEV's job over with DrvResetPDEV and disables the old PDEV; the
  // device's printer handle (the one its job was started on) stays. FALSE
  // with the last error set and `device` unchanged on failure.
  BOOL (*reset)(PLAT_GDI_DEVICE* device, const DEVMODEW* devmode);
  // Optional: loads the user-interface library of printer `printer`'s
  // driver. FALSE when the driver has none (or it cannot be loaded): the DC
  // then works without document events.
  BOOL (*openUi)(LPCWSTR printer, PLAT_GDI_UI* ui);
  // Releases what openUi made.
  void (*closeUi)(PLAT_GDI_UI* ui);
};

// The provider CreateDCW uses (NULL: none, CreateDCW fails with
// ERROR_NOT_SUPPORTED). Returns the previous one.
PCL_EXPORT const PLAT_GDI_DEVICE_PROVIDER* PlatGdi_SetDeviceProvider(const PLAT_GDI_DEVICE_PROVIDER* provider);

// 28.4 fixed point, as the engine's paths carry it (FIX of win/winddi.h).
#define PLAT_GDI_FIX_ONE 16

// Sub-path flags of a figure: the engine's PD_* flags.
#define PLAT_GDI_PD_BEGINSUBPATH PD_BEGINSUBPATH
#define PLAT_GDI_PD_ENDSUBPATH PD_ENDSUBPATH
#define PLAT_GDI_PD_RESETSTYLE PD_RESETSTYLE
#define PLAT_GDI_PD_CLOSEFIGURE PD_CLOSEFIGURE
#define PLAT_GDI_PD_BEZIERS PD_BEZIERS

// A point in 28.4: the engine's own point, so that a figure's points go to
// the path object as they are.
typedef POINTFIX PLAT_GDI_FIXPOINT;

// One sub-path: its points (the start point first; with PD_BEZIERS every
// three points after it are one cubic segment) and its flags.
struct PLAT_GDI_SUBPATH {
  ULONG flags;
  std::vector<PLAT_GDI_FIXPOINT> points;
};

enum PLAT_GDI_DRAW_KIND { PLAT_GDI_STROKE = 1, PLAT_GDI_FILL = 2, PLAT_GDI_STROKE_AND_FILL = 3 };

// The pen as line attributes: cosmetic (width 0 or 1: no LA_GEOMETRIC,
// width 1) or geometric (LA_GEOMETRIC, width in pixels); styled pens are
// geometric with LA_STYLED and their dash array (pixels: dash, gap, ...).
struct PLAT_GDI_LINE {
  ULONG flags;   // LA_GEOMETRIC, LA_STYLED
  LONG width;    // pixels
  std::vector<LONG> style;
  COLORREF color;
};

// Clipping of a call: none, or one rectangle (right and bottom exclusive).
struct PLAT_GDI_CLIP {
  bool clipped;
  RECTL rect;
};

struct PLAT_GDI_DRAW {
  PLAT_GDI_DRAW_KIND kind;
  std::vector<PLAT_GDI_SUBPATH> subpaths;
  RECTL bounds;          // of all points, in pixels (right and bottom inclusive)
  PLAT_GDI_LINE line;    // for STROKE and STROKE_AND_FILL
  COLORREF fillColor;    // for FILL and STROKE_AND_FILL
  FLONG fillMode;        // FP_ALTERNATEMODE (1) or FP_WINDINGMODE (2)
  MIX mix;               // R2_COPYPEN in both bytes (0x0D0D)
  PLAT_GDI_CLIP clip;
  // A fill with a non-solid brush: a hatch style (HS_*, -1 none) in
  // fillColor, or a packed pattern bitmap.
  int fillHatch = -1;
  std::vector<BYTE> fillPattern;
};

#define PLAT_GDI_FP_ALTERNATEMODE FP_ALTERNATEMODE
#define PLAT_GDI_FP_WINDINGMODE FP_WINDINGMODE
#define PLAT_GDI_MIX_COPYPEN MIX_COPYPEN

// Builds the engine objects of `draw` and calls the driver's path entry
// point of its kind on `device`. The default dispatcher builds them with the
// engine's constructors (EngCreatePath, EngCreateClip ...): colours as
// PAL_BGR indexes, an identity transform, round joins and caps; FALSE with
// the driver's last error when it refuses, ERROR_NOT_SUPPORTED when it has
// no entry point for the call.
typedef BOOL (*PFN_PlatGdi_Dispatch)(const PLAT_GDI_DEVICE* device, SURFOBJ* surface, const PLAT_GDI_DRAW* draw);
// Sets the dispatcher (NULL: the default one); returns the previous one.
PCL_EXPORT PFN_PlatGdi_Dispatch PlatGdi_SetPathDispatcher(PFN_PlatGdi_Dispatch dispatcher);
PCL_EXPORT BOOL PlatGdi_DefaultDispatch(const PLAT_GDI_DEVICE* device, SURFOBJ* surface, const PLAT_GDI_DRAW* draw);

// GDI objects alive (pens, brushes, regions not deleted; stock objects not
// counted) and DCs not deleted: tests check nothing leaks.
PCL_EXPORT LONG PlatGdi_LiveObjects(void);
PCL_EXPORT LONG PlatGdi_LiveDCs(void);

// The window system (platform/ui) gives windows their DCs: GetDC(window)
// and ReleaseDC(window, dc) for a window other than NULL call these.
typedef HDC (*PFN_PlatGdi_WindowDc)(HWND window);
typedef int (*PFN_PlatGdi_ReleaseWindowDc)(HWND window, HDC hdc);
// A bitmap object's header and rows (valid while it lives and nothing
// draws on it); FALSE for no bitmap.
PCL_EXPORT BOOL PlatGdi_BitmapBits(HGDIOBJ bitmap, BITMAPINFOHEADER* header, const void** bits);
PCL_EXPORT void PlatGdi_SetWindowDcProvider(PFN_PlatGdi_WindowDc get, PFN_PlatGdi_ReleaseWindowDc release);
