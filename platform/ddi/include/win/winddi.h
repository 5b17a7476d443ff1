// What the graphics engine gives a printer graphics driver: its handles and
// objects, the records the driver fills at PDEV creation, the function
// table the driver hands back, and the Eng* services.
//
// Declared by this project from what the driver expects of the engine; the
// records that cross the boundary have their sizes fixed with static_assert.
#pragma once

#include "win/types.h"

// ---- handles ----

// Engine objects are opaque to the driver; each handle type is distinct.
struct ENG_SURFACE;
struct ENG_DEVICE;
struct ENG_PALETTE;
struct ENG_DRIVER_PDEV;
typedef ENG_SURFACE* HSURF;
// The window system's headers (win/winuser.h) name the GDI's bitmaps
// HBITMAP too; where both are seen, this one holds for the engine's calls.
#define PLAT_HBITMAP_IS_SURFACE 1
#ifndef PLAT_HBITMAP_IS_GDI
typedef ENG_SURFACE* HBITMAP;
#endif
typedef ENG_DEVICE* HDEV;
typedef ENG_PALETTE* HPALETTE;
// The driver's own PDEV as the engine keeps it.
typedef ENG_DRIVER_PDEV* DHPDEV;
typedef void* DHSURF;

typedef ULONG FLONG;
typedef ULONG MIX;
typedef ULONG ROP4;
typedef ULONG_PTR HGLYPH;
// An entry point in the function table; the engine casts it to the real
// signature of its index.
typedef void (*PFN)(void);

#ifndef ERROR_BAD_DRIVER_LEVEL
#define ERROR_BAD_DRIVER_LEVEL 119L
#endif

// ---- driver and engine versions ----

#define DDI_DRIVER_VERSION_NT4 0x00020000
#define DDI_DRIVER_VERSION_NT5 0x00020000
#define DDI_DRIVER_VERSION_NT5_01 0x00030100
#define ENGINE_VERSION_NT5 0x00020000

// ---- the function table ----

struct DRVFN {
  ULONG iFunc;  // INDEX_Drv*
  PFN pfn;
};

struct DRVENABLEDATA {
  ULONG iDriverVersion;
  ULONG c;        // entries in pdrvfn
  DRVFN* pdrvfn;
};
typedef DRVENABLEDATA* PDRVENABLEDATA;

#define INDEX_DrvEnablePDEV 0
#define INDEX_DrvCompletePDEV 1
#define INDEX_DrvDisablePDEV 2
#define INDEX_DrvEnableSurface 3
#define INDEX_DrvDisableSurface 4
#define INDEX_DrvResetPDEV 7
#define INDEX_DrvRealizeBrush 12
#define INDEX_DrvStrokePath 14
#define INDEX_DrvFillPath 15
#define INDEX_DrvStrokeAndFillPath 16
#define INDEX_DrvBitBlt 18
#define INDEX_DrvCopyBits 19
#define INDEX_DrvStretchBlt 20
#define INDEX_DrvTextOut 23
#define INDEX_DrvEscape 24
#define INDEX_DrvQueryFont 26
#define INDEX_DrvQueryFontTree 27
#define INDEX_DrvQueryFontData 28
#define INDEX_DrvSendPage 32
#define INDEX_DrvStartPage 33
#define INDEX_DrvEndDoc 34
#define INDEX_DrvStartDoc 35
#define INDEX_DrvGetGlyphMode 37
#define INDEX_DrvQueryAdvanceWidths 53
#define INDEX_DrvStretchBltROP 69

// DrvQueryDriverInfo modes.
#define DRVQUERY_USERMODE 1

// ---- device capabilities (GDIINFO) ----

struct CIECHROMA {
  LONG x;
  LONG y;
  LONG Y;
};

struct COLORINFO {
  CIECHROMA Red;
  CIECHROMA Green;
  CIECHROMA Blue;
  CIECHROMA Cyan;
  CIECHROMA Magenta;
  CIECHROMA Yellow;
  CIECHROMA AlignmentWhite;
  LONG RedGamma;
  LONG GreenGamma;
  LONG BlueGamma;
  LONG MagentaInCyanDye;
  LONG YellowInCyanDye;
  LONG CyanInMagentaDye;
  LONG YellowInMagentaDye;
  LONG CyanInYellowDye;
  LONG MagentaInYellowDye;
};
static_assert(sizeof(COLORINFO) == 120, "COLORINFO is 120 bytes");

struct GDIINFO {
  ULONG ulVersion;
  ULONG ulTechnology;
  ULONG ulHorzSize;   // millimetres
  ULONG ulVertSize;
  ULONG ulHorzRes;    // pixels
  ULONG ulVertRes;
  ULONG cBitsPixel;
  ULONG cPlanes;
  ULONG ulNumColors;
  ULONG flRaster;
  ULONG ulLogPixelsX;
  ULONG ulLogPixelsY;
  ULONG flTextCaps;
  ULONG ulDACRed;
  ULONG ulDACGreen;
  ULONG ulDACBlue;
  ULONG ulAspectX;
  ULONG ulAspectY;
  ULONG ulAspectXY;
  LONG xStyleStep;
  LONG yStyleStep;
  LONG denStyleStep;
  POINTL ptlPhysOffset;
  SIZEL szlPhysSize;
  ULONG ulNumPalReg;
  COLORINFO ciDevice;
  ULONG ulDevicePelsDPI;
  ULONG ulPrimaryOrder;
  ULONG ulHTPatternSize;
  ULONG ulHTOutputFormat;
  ULONG flHTFlags;
  ULONG ulVRefresh;
  ULONG ulBltAlignment;
  ULONG ulPanningHorzRes;
  ULONG ulPanningVertRes;
  ULONG xPanningAlignment;
  ULONG yPanningAlignment;
  ULONG cxHTPat;
  ULONG cyHTPat;
  LPBYTE pHTPatA;
  LPBYTE pHTPatB;
  LPBYTE pHTPatC;
  ULONG flShadeBlend;
  ULONG ulPhysicalPixelCharacteristics;
  ULONG ulPhysicalPixelGamma;
};
typedef GDIINFO* PGDIINFO;
static_assert(sizeof(void*) != 8 || sizeof(GDIINFO) == 320, "GDIINFO is 320 bytes");
static_assert(offsetof(GDIINFO, ptlPhysOffset) == 88, "ptlPhysOffset at 88");
static_assert(offsetof(GDIINFO, ciDevice) == 108, "ciDevice at 108");
static_assert(offsetof(GDIINFO, ulHTPatternSize) == 236, "ulHTPatternSize at 236");

#define GDIINFO_VERSION_400 0x400
#define DT_RASPRINTER 2

// Halftone pattern sizes (the _M kinds adjust for dot gain).
#define HT_PATSIZE_2x2_M 1
#define HT_PATSIZE_4x4_M 3
#define HT_PATSIZE_6x6_M 5
#define HT_PATSIZE_8x8_M 7
#define HT_PATSIZE_10x10_M 9
#define HT_PATSIZE_12x12_M 11
#define HT_PATSIZE_14x14_M 13
#define HT_PATSIZE_16x16_M 15

#define HT_FORMAT_1BPP 0
#define HT_FORMAT_4BPP 2
#define HT_FORMAT_4BPP_IRGB 3
#define HT_FORMAT_8BPP 4
#define HT_FORMAT_24BPP 6

#define HT_FLAG_SQUARE_DEVICE_PEL 0x00000001
#define HT_FLAG_HAS_BLACK_DYE 0x00000002

// ---- graphics capabilities (DEVINFO) ----

struct DEVINFO {
  FLONG flGraphicsCaps;
  LOGFONTW lfDefaultFont;
  LOGFONTW lfAnsiVarFont;
  LOGFONTW lfAnsiFixFont;
  ULONG cFonts;
  ULONG iDitherFormat;
  USHORT cxDither;
  USHORT cyDither;
  HPALETTE hpalDefault;
  FLONG flGraphicsCaps2;
};
typedef DEVINFO* PDEVINFO;
static_assert(sizeof(void*) != 8 || sizeof(DEVINFO) == 312, "DEVINFO is 312 bytes");
static_assert(offsetof(DEVINFO, cFonts) == 280, "cFonts at 280");
static_assert(sizeof(void*) != 8 || offsetof(DEVINFO, hpalDefault) == 296, "hpalDefault at 296");

#define GCAPS_BEZIERS 0x00000001
#define GCAPS_GEOMETRICWIDE 0x00000002
#define GCAPS_ALTERNATEFILL 0x00000004
#define GCAPS_WINDINGFILL 0x00000008
#define GCAPS_HALFTONE 0x00000010
#define GCAPS_COLOR_DITHER 0x00000020
#define GCAPS_OPAQUERECT 0x00000100
#define GCAPS_DONTJOURNAL 0x00002000

// Text capabilities of GDIINFO.flTextCaps.
#define TC_OP_CHARACTER 0x00000001
#define TC_OP_STROKE 0x00000002
#define TC_CP_STROKE 0x00000004
#define TC_CR_90 0x00000008
#define TC_CR_ANY 0x00000010
#define TC_SF_X_YINDEP 0x00000020
#define TC_SA_DOUBLE 0x00000040
#define TC_SA_INTEGER 0x00000080
#define TC_SA_CONTIN 0x00000100
#define TC_EA_DOUBLE 0x00000200
#define TC_IA_ABLE 0x00000400
#define TC_UA_ABLE 0x00000800
#define TC_SO_ABLE 0x00001000
#define TC_RA_ABLE 0x00002000
#define TC_VA_ABLE 0x00004000

// ---- surfaces ----

// Bitmap formats.
#define BMF_1BPP 1
#define BMF_4BPP 2
#define BMF_8BPP 3
#define BMF_16BPP 4
#define BMF_24BPP 5
#define BMF_32BPP 6

// EngCreateBitmap flags.
#define BMF_TOPDOWN 0x0001
#define BMF_NOZEROINIT 0x0002

// Surface types.
#define STYPE_BITMAP 0
#define STYPE_DEVICE 1
#define STYPE_DEVBITMAP 3

// Drawing calls the driver takes over on a surface (EngAssociateSurface).
#define HOOK_BITBLT 0x00000001
#define HOOK_STRETCHBLT 0x00000002
#define HOOK_PLGBLT 0x00000004
#define HOOK_TEXTOUT 0x00000008
#define HOOK_PAINT 0x00000010
#define HOOK_STROKEPATH 0x00000020
#define HOOK_FILLPATH 0x00000040
#define HOOK_STROKEANDFILLPATH 0x00000080
#define HOOK_LINETO 0x00000100
#define HOOK_COPYBITS 0x00000400
#define HOOK_STRETCHBLTROP 0x00002000

struct SURFOBJ {
  DHSURF dhsurf;      // the driver's handle of a device surface
  HSURF hsurf;
  DHPDEV dhpdev;      // the PDEV of the device the surface is associated with
  HDEV hdev;
  SIZEL sizlBitmap;
  ULONG cjBits;
  PVOID pvBits;
  PVOID pvScan0;      // first scan line
  LONG lDelta;        // bytes from one scan line to the next (negative bottom-up)
  ULONG iUniq;
  ULONG iBitmapFormat;
  USHORT iType;       // STYPE_*
  USHORT fjBitmap;
};

// ---- palettes ----

#define PAL_INDEXED 0x00000001
#define PAL_BITFIELDS 0x00000002
#define PAL_RGB 0x00000004
#define PAL_BGR 0x00000008

// ---- memory ----

#define FL_ZERO_MEMORY 0x00000001
#define FL_NONPAGED_MEMORY 0x00000002

// ---- fonts ----

struct WCRUN {
  WCHAR wcLow;
  USHORT cGlyphs;
  HGLYPH* phg;
};

struct FD_GLYPHSET {
  ULONG cjThis;
  FLONG flAccel;
  ULONG cGlyphsSupported;
  ULONG cRuns;
  WCRUN awcrun[1];
};

#define FO_HGLYPHS 0
#define FO_GLYPHBITS 1
#define FO_PATHOBJ 2

// ---- objects the drawing entry points receive ----
//
// Only named here: their contents and services come with the drawing calls
// that use them.
struct CLIPOBJ;
struct XLATEOBJ;
struct BRUSHOBJ;
struct PATHOBJ;
struct XFORMOBJ;
struct FONTOBJ;
struct STROBJ;
struct GLYPHDATA;
struct IFIMETRICS;
struct COLORADJUSTMENT;

// Line attributes of DrvStrokePath (the part the driver checks).
#define LA_GEOMETRIC 0x00000001
#define LA_ALTERNATE 0x00000002
#define LA_STARTGAP 0x00000004
#define LA_STYLED 0x00000008
struct LINEATTRS;

// ---- Eng* services ----

PCL_EXPORT PVOID EngAllocMem(FLONG flags, ULONG bytes, ULONG tag);
PCL_EXPORT void EngFreeMem(PVOID mem);

// A palette; NULL with ERROR_INVALID_PARAMETER for an unknown mode, or
// PAL_INDEXED without colours.
PCL_EXPORT HPALETTE EngCreatePalette(ULONG mode, ULONG colorCount, ULONG* colors, FLONG red, FLONG green,
                                     FLONG blue);
PCL_EXPORT BOOL EngDeletePalette(HPALETTE palette);

// A surface that the driver draws itself (no bits); `dhsurf` is the
// driver's handle for it.
PCL_EXPORT HSURF EngCreateDeviceSurface(DHSURF dhsurf, SIZEL size, ULONG formatCompat);
// A bitmap the engine keeps. With `bits` the caller's memory is used
// (stride `width` bytes); without, the engine allocates it (rows of 4-byte
// multiples, zero-filled unless BMF_NOZEROINIT).
PCL_EXPORT ENG_SURFACE* EngCreateBitmap(SIZEL size, LONG width, ULONG format, FLONG flags, PVOID bits);
PCL_EXPORT BOOL EngDeleteSurface(HSURF surface);
// Ties a surface to an engine device and records the calls the driver
// hooks. FALSE for an unknown surface or device.
PCL_EXPORT BOOL EngAssociateSurface(HSURF surface, HDEV hdev, FLONG hooks);
PCL_EXPORT SURFOBJ* EngLockSurface(HSURF surface);
PCL_EXPORT void EngUnlockSurface(SURFOBJ* surface);
// Fills the rectangle of a bitmap surface with the colour index. FALSE for
// a device surface (it has no bits) or bad arguments.
PCL_EXPORT BOOL EngEraseSurface(SURFOBJ* surface, RECTL* rect, ULONG color);

// The glyph set of cChars characters from firstChar. Code page 0 means no
// translation: every character is its own glyph handle. One block; the
// caller frees it with EngFreeMem. NULL for other code pages.
PCL_EXPORT FD_GLYPHSET* EngComputeGlyphSet(INT codePage, INT firstChar, INT chars);
// Bits of FD_GLYPHSET::flAccel.
#define GS_UNICODE_HANDLES 0x00000001
#define GS_8BIT_HANDLES 0x00000002
#define GS_16BIT_HANDLES 0x00000004

// The data of resource `name` of the numeric type `type` in the module,
// read-only and alive as long as the module is loaded; its size in
// *size. NULL (size 0) when the module has no such resource.
PCL_EXPORT PVOID EngFindResource(HANDLE module, int name, int type, ULONG* size);

// ==== paths, clips, brushes, line attributes and transforms ====
//
// What the drawing calls DrvStrokePath, DrvFillPath and DrvStrokeAndFillPath
// receive. The driver reads the public fields and enumerates through the
// PATHOBJ_*/CLIPOBJ_*/XFORMOBJ_* services; the engine side (the printer DC
// bridge, tests) builds the objects with EngCreatePath/EngCreateClip and the
// builders below. Every object the engine makes is freed by its Eng*Delete*.

// 28.4 fixed point: 16 units per device pixel.
typedef LONG FIX;
#define FIX_ONE 16
#define LTOFX(x) ((FIX)((x) * 16))
// Pixels from 28.4: arithmetic shift, rounding toward minus infinity.
#define FXTOL(x) ((LONG)((x) >> 4))

struct POINTFIX {
  FIX x;
  FIX y;
};
struct RECTFX {
  FIX xLeft;
  FIX yTop;
  FIX xRight;
  FIX yBottom;
};

typedef FLOAT FLOATL;
union FLOAT_LONG {
  FLOATL e;
  LONG l;
};

// ---- PATHOBJ ----

// PATHOBJ.fl
#define PO_BEZIERS 0x00000001     // the path holds Bezier records
#define PO_ELLIPSE 0x00000002     // the path is one ellipse (four Beziers)
#define PO_ALL_INTEGERS 0x00000004
#define PO_ENUM_AS_INTEGERS 0x00000008

// PATHDATA.flags: one record is a run of points of one kind.
#define PD_BEGINSUBPATH 0x00000001  // the first point starts a subpath (a move)
#define PD_ENDSUBPATH 0x00000002    // the last point ends the subpath
#define PD_RESETSTYLE 0x00000004    // dash state restarts at the first point
#define PD_CLOSEFIGURE 0x00000008   // with PD_ENDSUBPATH: the subpath is closed
#define PD_BEZIERS 0x00000010       // the points are Bezier control/end points (3 per curve)
#define PD_ALL 0x0000001F

struct PATHOBJ {
  FLONG fl;        // PO_*
  ULONG cCurves;   // lines plus Beziers in the path
};

struct PATHDATA {
  FLONG flags;       // PD_*
  ULONG count;       // points in pptfx
  POINTFIX* pptfx;   // valid until the next PATHOBJ_bEnum/vEnumStart
};

// Restarts the enumeration at the first record.
PCL_EXPORT void PATHOBJ_vEnumStart(PATHOBJ* ppo);
// Fills *ppd with the next record; TRUE while more records follow, FALSE
// with the last one (or with count 0 for an empty path / past the end).
PCL_EXPORT BOOL PATHOBJ_bEnum(PATHOBJ* ppo, PATHDATA* ppd);
// The bounds of all points (28.4, right and bottom inclusive); all zero
// for an empty path.
PCL_EXPORT void PATHOBJ_vGetBounds(PATHOBJ* ppo, RECTFX* prectfx);

// Engine side: an empty path (NULL without memory) and its deletion.
PCL_EXPORT PATHOBJ* EngCreatePath(void);
PCL_EXPORT void EngDeletePath(PATHOBJ* ppo);
// Engine side: empties a path for the next call, keeping the room it has
// (a path object made once serves call after call). FALSE for a null path.
PCL_EXPORT BOOL PlatDdi_ResetPath(PATHOBJ* ppo);
// Engine side: empties a path and makes it the one subpath of `count`
// points (at least one) starting at the first: lines, or Beziers with
// PD_BEZIERS in `flags` (count - 1 a multiple of three), closed with
// PD_CLOSEFIGURE. The same path as ResetPath, MoveTo, PolyLineTo or
// PolyBezierTo and CloseFigure give, in one call: a page of line art hands
// the driver thousands of such figures. FALSE for a null path or points,
// a Bezier count that is no multiple of three, or no memory.
PCL_EXPORT BOOL PlatDdi_SetSubpath(PATHOBJ* ppo, const POINTFIX* pptfx, ULONG cptfx, FLONG flags);
// Engine side: the same path as SetSubpath, its `count` points written by
// the caller into the room returned (before the path is used again), so
// that a caller converting its own points writes them once, straight into
// the path. NULL on the same faults as SetSubpath (the path then empty).
PCL_EXPORT POINTFIX* PlatDdi_SubpathRoom(PATHOBJ* ppo, ULONG count, FLONG flags);
// Path building. MoveTo starts a new subpath (ending the previous one
// unclosed); the line and Bezier calls extend the current subpath (a
// subpath is started at (0,0) when there is none); Bezier counts are
// multiples of three. CloseFigure closes the current subpath. FALSE for a
// null path, a bad count, or no memory.
PCL_EXPORT BOOL PATHOBJ_bMoveTo(PATHOBJ* ppo, POINTFIX ptfx);
PCL_EXPORT BOOL PATHOBJ_bPolyLineTo(PATHOBJ* ppo, const POINTFIX* pptfx, ULONG cptfx);
PCL_EXPORT BOOL PATHOBJ_bPolyBezierTo(PATHOBJ* ppo, const POINTFIX* pptfx, ULONG cptfx);
PCL_EXPORT BOOL PATHOBJ_bCloseFigure(PATHOBJ* ppo);
// Convenience builders of the bridge: a closed rectangle subpath (4 points,
// clockwise from the top left corner as the engine makes it), and an
// ellipse inscribed in the box (four Beziers, sets PO_ELLIPSE when it is
// the path's only figure).
PCL_EXPORT BOOL PATHOBJ_bAddRectangle(PATHOBJ* ppo, const RECTFX* box);
PCL_EXPORT BOOL PATHOBJ_bAddEllipse(PATHOBJ* ppo, const RECTFX* box);

// ---- CLIPOBJ ----

// iDComplexity
#define DC_TRIVIAL 0   // no clipping: draw everything
#define DC_RECT 1      // clip to rclBounds
#define DC_COMPLEX 3   // clip to the enumerated rectangles (or CLIPOBJ_ppoGetPath)
// iFComplexity
#define FC_RECT 1
#define FC_RECT4 2
#define FC_COMPLEX 3
// iMode
#define TC_RECTANGLES 0
#define TC_PATHOBJ 2
// fjOptions
#define OC_BANK_CLIP 1
// CLIPOBJ_cEnumStart
#define CT_RECTANGLES 0L
#define CD_RIGHTDOWN 0x00000000
#define CD_LEFTDOWN 0x00000001
#define CD_RIGHTUP 0x00000002
#define CD_LEFTUP 0x00000003
#define CD_ANY 0x00000004
// The count answer when the engine does not count in advance.
#define CLIP_COUNT_UNKNOWN 0xFFFFFFFFu

struct CLIPOBJ {
  ULONG iUniq;        // changes whenever the clip changes; 0 means not cached
  RECTL rclBounds;    // device pixels, right and bottom exclusive
  BYTE iDComplexity;  // DC_*
  BYTE iFComplexity;  // FC_*
  BYTE iMode;         // TC_*
  BYTE fjOptions;     // OC_*
};

// The enumeration buffer: c rectangles follow.
struct ENUMRECTS {
  ULONG c;
  RECTL arcl[1];
};

// Starts enumerating the rectangles of the clip (bAll: also those outside
// the bounds; iType CT_RECTANGLES; iDirection CD_*; cLimit: count only up
// to it, 0 for no limit). Returns the rectangle count, or
// CLIP_COUNT_UNKNOWN when it exceeds cLimit.
PCL_EXPORT ULONG CLIPOBJ_cEnumStart(CLIPOBJ* pco, BOOL bAll, ULONG iType, ULONG iDirection, ULONG cLimit);
// Fills pv (an ENUMRECTS of cj bytes) with the next rectangles; TRUE while
// more follow. A buffer too small for one rectangle gives c = 0 and FALSE.
PCL_EXPORT BOOL CLIPOBJ_bEnum(CLIPOBJ* pco, ULONG cj, ULONG* pv);
// The clip region as a new path (closed rectangles, 28.4), freed with
// EngDeletePath; NULL for a trivial clip or without memory.
PCL_EXPORT PATHOBJ* CLIPOBJ_ppoGetPath(CLIPOBJ* pco);

// Engine side: a trivial clip (NULL without memory) and its deletion.
PCL_EXPORT CLIPOBJ* EngCreateClip(void);
PCL_EXPORT void EngDeleteClip(CLIPOBJ* pco);
// Makes the clip trivial (bounds = *bounds, or empty when null).
PCL_EXPORT void CLIPOBJ_vSetTrivial(CLIPOBJ* pco, const RECTL* bounds);
// Makes the clip the union of the rectangles (each ordered; empty ones are
// dropped; the rectangles are kept as given, so they should not overlap:
// the driver may write the region as an even-odd clip path): one rectangle gives DC_RECT, several DC_COMPLEX (FC_RECT4 up to
// four, else FC_COMPLEX), none an empty DC_RECT clip that draws nothing.
// A new iUniq each time. FALSE for a null clip, rects null with count > 0,
// or no memory (the clip is then unchanged).
PCL_EXPORT BOOL CLIPOBJ_bSetRects(CLIPOBJ* pco, const RECTL* rects, ULONG count);

// ---- BRUSHOBJ ----

// The brush has no solid colour (a pattern the driver realises).
#define BRUSHOBJ_NOT_SOLID 0xFFFFFFFFu

struct BRUSHOBJ {
  // The colour index in the surface's palette, or BRUSHOBJ_NOT_SOLID. The
  // printer's palette is PAL_BGR: 0x00RRGGBB (blue in the low byte), so a
  // COLORREF (0x00BBGGRR) is converted by the caller.
  ULONG iSolidColor;
  PVOID pvRbrush;
  FLONG flColorType;
};

// A solid brush of the colour index.
PCL_EXPORT void BRUSHOBJ_vInitSolid(BRUSHOBJ* pbo, ULONG color);
// 0x00BBGGRR to the PAL_BGR index 0x00RRGGBB.
PCL_EXPORT ULONG EngColorRefToBgr(ULONG colorref);

// ---- LINEATTRS ----

#define JOIN_ROUND 0L
#define JOIN_BEVEL 1L
#define JOIN_MITER 2L
#define ENDCAP_ROUND 0L
#define ENDCAP_SQUARE 1L
#define ENDCAP_BUTT 2L

struct LINEATTRS {
  FLONG fl;                  // LA_*
  ULONG iJoin;               // JOIN_* (geometric lines)
  ULONG iEndCap;             // ENDCAP_* (geometric lines)
  FLOAT_LONG elWidth;        // .l for cosmetic lines (pixels), .e for geometric (world units)
  FLOATL eMiterLimit;
  ULONG cstyle;              // elements in pstyle; 0 with pstyle null: solid
  FLOAT_LONG* pstyle;        // dash/gap lengths: .l in style units (cosmetic), .e (geometric)
  FLOAT_LONG elStyleState;   // where in the style the line starts
};

// A solid cosmetic line of the width (pixels): join round, cap round,
// miter limit 10, no style.
PCL_EXPORT void LINEATTRS_vInitCosmetic(LINEATTRS* pla, LONG width);
// A solid geometric line of the width: the join and cap given, miter limit 10.
PCL_EXPORT void LINEATTRS_vInitGeometric(LINEATTRS* pla, FLOATL width, ULONG join, ULONG cap);

// ---- XFORMOBJ ----

// XFORMOBJ_iGetXform complexity
#define GX_IDENTITY 0L
#define GX_OFFSET 1L
#define GX_SCALE 2L
#define GX_GENERAL 3L

struct XFORML {
  FLOATL eM11;
  FLOATL eM12;
  FLOATL eM21;
  FLOATL eM22;
  FLOATL eDx;
  FLOATL eDy;
};

// The world-to-device transform of a geometric stroke. The matrix is held
// by the engine; the driver reads it through XFORMOBJ_iGetXform.
struct XFORMOBJ {
  ULONG ulReserved;
  XFORML xform;  // engine side
};

// Copies the matrix into *pxform (when given) and returns its complexity
// (GX_*); GX_IDENTITY for a null object.
PCL_EXPORT ULONG XFORMOBJ_iGetXform(XFORMOBJ* pxo, XFORML* pxform);
// Engine side: sets the matrix (identity when null).
PCL_EXPORT void XFORMOBJ_vInit(XFORMOBJ* pxo, const XFORML* pxform);

// ---- mixes and fill options ----

// A MIX is (background R2 << 8) | foreground R2.
#define MIX_R2_BLACK 1
#define MIX_R2_NOTMERGEPEN 2
#define MIX_R2_MASKNOTPEN 3
#define MIX_R2_NOTCOPYPEN 4
#define MIX_R2_MASKPENNOT 5
#define MIX_R2_NOT 6
#define MIX_R2_XORPEN 7
#define MIX_R2_NOTMASKPEN 8
#define MIX_R2_MASKPEN 9
#define MIX_R2_NOTXORPEN 10
#define MIX_R2_NOP 11
#define MIX_R2_MERGENOTPEN 12
#define MIX_R2_COPYPEN 13
#define MIX_R2_MERGEPENNOT 14
#define MIX_R2_MERGEPEN 15
#define MIX_R2_WHITE 16
// The ordinary opaque copy (foreground and background copy pen).
#define MIX_COPYPEN ((MIX)((MIX_R2_COPYPEN << 8) | MIX_R2_COPYPEN))

// Fill options of DrvFillPath
#define FP_ALTERNATEMODE 1L
#define FP_WINDINGMODE 2L

// ==== colour translation, realized brushes and bit-block fallbacks ====
//
// What the bit-block entry points (DrvBitBlt, DrvCopyBits, DrvStretchBlt,
// DrvStretchBltROP) and DrvRealizeBrush receive, and the engine's own
// drawing into bitmap surfaces that a driver falls back on.

// ---- XLATEOBJ ----

// XLATEOBJ.flXlate
#define XO_TRIVIAL 0x00000001   // every colour is its own index
#define XO_TABLE 0x00000002     // pulXlate holds one device colour per source index
#define XO_TO_MONO 0x00000004

// The translation of a source surface's colours into the device's colour
// indexes (PAL_BGR: 0x00RRGGBB). A source with a palette carries the table
// of its entries; direct sources translate through XLATEOBJ_iXlate.
struct XLATEOBJ {
  ULONG iUniq;
  FLONG flXlate;      // XO_*
  USHORT iSrcType;    // PAL_* of the source
  USHORT iDstType;    // PAL_* of the destination (PAL_BGR)
  ULONG cEntries;     // entries of pulXlate
  ULONG* pulXlate;    // NULL without a table
};

// The device colour of a source colour: the table entry of an index (0 past
// the table), or the direct colour translated by the source's palette mode.
// A null object gives the colour unchanged.
PCL_EXPORT ULONG XLATEOBJ_iXlate(XLATEOBJ* pxlo, ULONG iColor);

// Engine side: the translation for a source of `srcBits` bits a pixel.
// PAL_INDEXED: the table of `count` device colours; PAL_BGR: colours as
// they are (32-bit sources lose their fourth byte); PAL_RGB: red and blue
// swapped; PAL_BITFIELDS: the three channel masks. NULL with
// ERROR_INVALID_PARAMETER for a bad combination, or without memory. Freed
// with PlatDdi_DeleteXlate.
PCL_EXPORT XLATEOBJ* PlatDdi_CreateXlate(ULONG srcMode, ULONG srcBits, ULONG count, const ULONG* colors, FLONG red,
                                         FLONG green, FLONG blue);
PCL_EXPORT void PlatDdi_DeleteXlate(XLATEOBJ* pxlo);

// ---- realized brushes ----

// The driver's DrvRealizeBrush as the engine calls it.
typedef BOOL (*PFN_DrvRealizeBrush)(BRUSHOBJ* pbo, SURFOBJ* psoTarget, SURFOBJ* psoPattern, SURFOBJ* psoMask,
                                    XLATEOBJ* pxlo, ULONG iHatch);

// The driver's realization of a pattern brush: made on first use (the
// engine calls the driver's DrvRealizeBrush, which allocates it with
// BRUSHOBJ_pvAllocRbrush), kept with the brush. NULL for a solid brush, a
// brush the driver cannot realize, or a null object.
PCL_EXPORT PVOID BRUSHOBJ_pvGetRbrush(BRUSHOBJ* pbo);
// A block of `cj` bytes owned by the brush (freed with it); NULL for a brush
// the engine did not make or without memory. A second call replaces the
// first block.
PCL_EXPORT PVOID BRUSHOBJ_pvAllocRbrush(BRUSHOBJ* pbo, ULONG cj);

// Hatch styles (DrvRealizeBrush's iHatch; pattern brushes pass a larger value).
#define HS_HORIZONTAL 0
#define HS_VERTICAL 1
#define HS_FDIAGONAL 2
#define HS_BDIAGONAL 3
#define HS_CROSS 4
#define HS_DIAGCROSS 5
#define HS_DDI_MAX 6

// Engine side: a pattern or hatch brush for drawing on `target`. `pattern`
// is the brush's bitmap (for a hatch the 8x8 one-bit bitmap of its style),
// `xlate` translates its colours (for a hatch: entry 0 the background, entry
// 1 the line colour), `realize` is the driver's entry point. The engine
// keeps its own copies of the pattern handle and translation: both must
// live as long as the brush. NULL with ERROR_INVALID_PARAMETER for a
// missing pattern, or without memory.
PCL_EXPORT BRUSHOBJ* PlatDdi_CreatePatternBrush(SURFOBJ* target, HSURF pattern, XLATEOBJ* xlate, ULONG hatch,
                                                PFN_DrvRealizeBrush realize);
// Frees the brush and its realization.
PCL_EXPORT void PlatDdi_DeleteBrush(BRUSHOBJ* pbo);
// The pattern of an engine brush (for the engine's own drawing): its surface
// and translation; FALSE for a solid or foreign brush.
PCL_EXPORT BOOL PlatDdi_GetBrushPattern(BRUSHOBJ* pbo, SURFOBJ** pattern, XLATEOBJ** xlate);

// ---- bit-block transfers drawn by the engine ----

// ROP4: the low byte is the ROP3 where the mask is 1 (or without a mask),
// the high byte where it is 0. ROP3 bits are indexed by
// (pattern << 2) | (source << 1) | destination.
#define ROP4_SRCCOPY 0xCCCC
#define ROP4_PATCOPY 0xF0F0
#define ROP4_NOP 0xAAAA
#define ROP4_BLACKNESS 0x0000
#define ROP4_WHITENESS 0xFFFF

// Stretch modes.
#define BLACKONWHITE 1
#define WHITEONBLACK 2
#define COLORONCOLOR 3
#define HALFTONE 4

struct COLORADJUSTMENT {
  WORD caSize;
  WORD caFlags;
  WORD caIlluminantIndex;
  WORD caRedGamma;
  WORD caGreenGamma;
  WORD caBlueGamma;
  WORD caReferenceBlack;
  WORD caReferenceWhite;
  SHORT caContrast;
  SHORT caBrightness;
  SHORT caColorfulness;
  SHORT caRedGreenTint;
};
static_assert(sizeof(COLORADJUSTMENT) == 24, "COLORADJUSTMENT is 24 bytes");

// Draws the transfer into a bitmap surface with the ROP4: the source (through
// the translation, into the destination's colour indexes), the brush (a
// solid index or an engine pattern brush, aligned at the brush origin) and
// the destination, inside the clip. A device surface has no bits: FALSE with
// ERROR_NOT_SUPPORTED (the call is still counted, see PlatDdi_GetFallbacks).
// FALSE with ERROR_INVALID_PARAMETER for missing arguments the ROP needs.
PCL_EXPORT BOOL EngBitBlt(SURFOBJ* psoTrg, SURFOBJ* psoSrc, SURFOBJ* psoMask, CLIPOBJ* pco, XLATEOBJ* pxlo,
                          RECTL* prclTrg, POINTL* pptlSrc, POINTL* pptlMask, BRUSHOBJ* pbo, POINTL* pptlBrush,
                          ROP4 rop4);
// As EngBitBlt with the source rectangle stretched (nearest pixel) onto the
// destination rectangle; either rectangle given right to left or bottom to
// top mirrors the image.
PCL_EXPORT BOOL EngStretchBltROP(SURFOBJ* psoDest, SURFOBJ* psoSrc, SURFOBJ* psoMask, CLIPOBJ* pco, XLATEOBJ* pxlo,
                                 COLORADJUSTMENT* pca, POINTL* pptlHTOrg, RECTL* prclDest, RECTL* prclSrc,
                                 POINTL* pptlMask, ULONG iMode, BRUSHOBJ* pbo, ROP4 rop4);

// Engine side: what the engine was asked to draw itself, for tests.
struct PLAT_FALLBACK_LOG {
  ULONG bitBltCalls;
  ULONG stretchBltRopCalls;
  ROP4 lastRop4;
};
PCL_EXPORT void PlatDdi_GetFallbacks(PLAT_FALLBACK_LOG* log);
PCL_EXPORT void PlatDdi_ResetFallbacks(void);

// Font objects, string objects, glyphs and font metrics.
#include "win/winddi_fonts.h"
