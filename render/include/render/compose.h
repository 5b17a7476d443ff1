// Page composition: where a logical page lands on the sheet (N-up slots,
// scale, turns, mirrors, alignment), the session and page start and end of
// the stream, the page transform of the job flow, crop marks and the
// borders of the logical pages.
//
// Matrices are six floats (m11, m12, m21, m22, dx, dy) applied as row
// vector x matrix, in device pixels with y growing downwards. Layout
// lengths are tenths of a millimetre, turned into pixels as
// value x resolution / 254 (x resolution across, y resolution along).
#pragma once

#include "win/types.h"
#include "render/units.h"
#include "render/xform_state.h"

struct PDEV;

// Reading orders of the logical pages on a side, as the reader sees the
// composed sheet (after turning it so that the pages stand upright).
#define OVL_ORDER_ACROSS_DOWN 0    // left to right, then down (Z)
#define OVL_ORDER_DOWN_ACROSS 1    // down, then left to right (N)
#define OVL_ORDER_ACROSS_DOWN_RTL 2 // right to left, then down
#define OVL_ORDER_DOWN_ACROSS_RTL 3 // down, then right to left

// Alignment of a page inside a slot that it does not fill.
#define OVL_ALIGN_NONE 0           // top left of the slot
#define OVL_ALIGN_CENTRE 4

// The most logical pages on a side.
#define OVL_MAX_SLOTS 32

// The job flow's layout of one sheet side; lengths in tenths of a mm.
struct OVL_LAYOUT {
  LONG resolutionX, resolutionY;   // dpi; 0 counts as 600
  LONG pageWidth, pageHeight;      // the logical page as the application draws it
  LONG sheetWidth, sheetHeight;    // the sheet side as fed
  LONG marginLeft, marginTop, marginRight, marginBottom;  // unprintable edges of the sheet
  WORD nUp;                        // 1, 2, 4, 6, 8, 9, 16 or 32
  BYTE order;                      // OVL_ORDER_*
  BYTE orientation;                // 0: turned pages turn clockwise; 1: anticlockwise
  BYTE mirror;                     // 0 none, 1 turned pages, 2 upright pages, 3 always: 180 degrees
  BYTE align;                      // OVL_ALIGN_NONE or OVL_ALIGN_CENTRE
  BYTE fixedScale;                 // nonzero: scalePercent instead of the fit
  WORD scalePercent;
};

// The same in pixels, with the grid worked out (OVL_MakePlacementParams).
struct PLACEMENT_PARAMS {
  FLOAT pageLeft, pageTop, pageRight, pageBottom;   // the logical page
  FLOAT pageWidth, pageHeight;
  FLOAT sheetWidth, sheetHeight;
  FLOAT areaLeft, areaTop, areaRight, areaBottom;   // printable area of the sheet
  LONG mirror;
  LONG fixedScale;
  FLOAT scalePercent;
  LONG pageTurned;                 // the page is turned by 90 degrees in its slot
  LONG orientation;                // direction of that turn (0 clockwise, 1 anticlockwise)
  LONG order;
  LONG columns, rows;              // of the physical sheet
  LONG align;
};

extern "C" {

// ---- matrices ----
// The identity; -1 for a null buffer.
int OVL_InitTransform(FLOAT matrix[6]);
// out = a followed by b (out may be a or b).
void OVL_MultiplyMatrix(const FLOAT a[6], const FLOAT b[6], FLOAT out[6]);

// ---- placement ----
// Columns and rows of the sheet for n pages and whether pages turn: the
// grid whose slots take the page at the largest scale (upright wins a tie).
// -1 for an n that is not 1, 2, 4, 6, 8, 9, 16 or 32.
int OVL_NUpGrid(const OVL_LAYOUT* layout, LONG* columns, LONG* rows, LONG* turned);
// Pixels and grid from the layout; -1 for a null or invalid layout (empty
// page or sheet, margins that leave no area, unknown N-up).
int OVL_MakePlacementParams(const OVL_LAYOUT* layout, PLACEMENT_PARAMS* params);
// The placement of the page for slot number 1..N (numbers past N wrap to
// the next sheet's slots); the slot rectangle in pixels when asked. Side 0
// front, 1 back (both read in the same order). -1 for bad arguments.
int OVL_ComputePlacement(FLOAT matrix[6], const PLACEMENT_PARAMS* params, LONG slotNumber, LONG side,
                         RECTL* slotRect);
// The transform of the logical page in slot 0..31 of a side (0 or 1); -1
// for a slot of 32 or more, another side or a bad layout.
int OVL_PlaceLogicalPage(const OVL_LAYOUT* layout, LONG slot, LONG side, FLOAT matrix[6]);
// The slot's rectangle in pixels (left, top, right, bottom).
int OVL_SlotRectangle(const OVL_LAYOUT* layout, LONG slot, LONG side, RECTL* rect);
// The whole sheet with neutral settings: one slot, scale 100, no margins.
int OVL_PlaceFullSheet(const OVL_LAYOUT* layout, FLOAT matrix[6]);
// The layout of the PDEV's current sheet side: resolution, the logical
// page and the fed sheet from pdev->sheet (sheet paper, device paper when
// set, N-up, zoom for 1-up). With the landscape flag both page and sheet
// are taken along their long edge, as a side started in landscape
// orientation has them. -1 for a bad PDEV.
int OVL_MakeLayout(const PDEV* pdev, OVL_LAYOUT* layout);
// The current logical page of the PDEV: slot jobState.pagesOnSide (the
// pages already placed on the side) of side jobState.sideIndex; and the
// rectangle of any slot of the current layout.
int OVL_PlaceCurrentPage(const PDEV* pdev, FLOAT matrix[6]);
int OVL_CurrentSlotRectangle(const PDEV* pdev, LONG slot, RECTL* rect);
// TRUE when the current placement turns the page by 90 degrees.
BOOL OVL_IsPageRotated(const PDEV* pdev);

// ---- session, page start and end ----
// BeginSession (UnitsPerMeasure = settings 20 and 21, inch, ErrorReport 3
// when setting 1336 is on, else 0) and OpenDataSource (0, 1); 0 or -1.
int OVL_WriteSessionStart(PDEV* pdev);
// Nothing for a job that creates a form overlay; else CloseDataSource and
// EndSession; 0 or -1.
int OVL_WriteSessionEnd(PDEV* pdev);
// The page colour marker ("QZPC=01" for a page kind whose low four bits are
// 1, "QZPC=03" for 2, none otherwise) and BeginPage: orientation 0, the
// media source, the media size code, or with XL_OMIT set in mediaSize the
// custom size in millimetres. No duplex attributes: the job header selects
// duplex printing. The PCL XL state cache is reset after it; 0 or -1.
int OVL_WriteBeginPage(PDEV* pdev, LONG pageKind, DWORD mediaSource, DWORD mediaSize,
                       FLOAT customWidthMm, FLOAT customHeightMm);
// The start of a sheet side (OVL_WriteBeginPage); -1 unless output has
// begun (JPS_OUTPUT_BEGUN); nothing for a job that creates a form overlay.
// A job that uses a form overlay has it defined and executed around the
// page start (render/overlay.h). Refused with -1 for a recorded page
// (recording word & 0x8005 = 0x8005), whose page start the job flow
// records with OVL_RecordPageStart (render/replay.h) instead.
int OVL_StartPage(PDEV* pdev, LONG colorClass, DWORD mediaSource, DWORD paperCode,
                  FLOAT customWidthMm, FLOAT customHeightMm);
// EndPage without copies; while a page is recorded with its page end as a
// record (kind 0x08): PopGS and that record. -1 without output begun.
int OVL_EndPage(PDEV* pdev);
// The page-end mark record while a page is recorded with kind 0x10, else
// nothing; -1 without output begun.
int OVL_MarkPageEnd(PDEV* pdev);
// SetClipToPage, or its record while a page is recorded; -1 without
// output begun.
int OVL_ClipToPageRecorded(PDEV* pdev);
// Nothing (0) unless the job, output and side bits (0x7) are all set; then
// the matrix becomes the page transform through the cache (while a page is
// recorded with kind 0x20: a transform record, placed at the replay); -1
// when writing fails.
int OVL_SetPageTransform(PDEV* pdev, const FLOAT matrix[6]);
// Writes the matrix at once, whatever the cache holds; 0 or -1.
int OVL_WritePageTransform(PDEV* pdev, const FLOAT matrix[6]);
// Called before each drawing on an open page: a side recorded only for its
// colour (a page recorded without REC_KEEP) whose class is now decided is
// replayed and its recording stopped (OVL_ReplayColourPage,
// render/replay.h); anything else waits: 0. -1 unless state bits 0x1-0x8
// are all set, or when the replay fails.
int OVL_ReplayIfColourKnown(PDEV* pdev);

// ---- marks ----
// Pen of the crop marks: width (penX + penY + 1) / 2, round join and cap,
// dashes (dpi / 15, dpi / 60), null brush, ROP 240, RGB black.
int OVL_SetCropMarkPen(PDEV* pdev, LONG penX, LONG penY);
// Pen of the borders: 0.25 point, solid; the half widths out and the
// transform cache switched off (its previous flag out).
int OVL_SetBorderPen(PDEV* pdev, LONG* halfX, LONG* halfY, LONG* previousCache);
// NewPath, SetCursor (x0, y0), LinePath to (x1, y1), PaintPath.
int OVL_DrawLine(PDEV* pdev, LONG x0, LONG y0, LONG x1, LONG y1);
// Corner and centre crop marks of the logical page, in device pixels
// outside any page transform; the identity transform and the page state
// are restored after. 0, or -1 when any write failed (drawing goes on).
int OVL_DrawCropMarks(PDEV* pdev);
// A frame inside each of the first `count` slots of the current layout.
int OVL_DrawPageBorders(PDEV* pdev, LONG count);

}  // extern "C"
