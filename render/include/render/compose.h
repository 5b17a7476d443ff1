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

// Order codes of the N-up order setting (setting 264): 1 and 2 for two
// pages a sheet (left to right, right to left as the reader sees them),
// 3 to 6 for more (across then down, down then across, right to left then
// down, down then right to left); any other code reads as 0 below.
#define OVL_ORDER_CODE_LTR 1
#define OVL_ORDER_CODE_RTL 2
#define OVL_ORDER_CODE_ACROSS 3
#define OVL_ORDER_CODE_DOWN 4
#define OVL_ORDER_CODE_ACROSS_RTL 5
#define OVL_ORDER_CODE_DOWN_RTL 6

// Alignment kinds of a page inside a slot that it does not fill: 0 the
// slot's top left, 1 its right edge, 2 its bottom edge, 3 its bottom right
// corner, 4 centred. On even sides with a binding side the horizontal
// direction is mirrored.
#define OVL_ALIGN_NONE 0
#define OVL_ALIGN_RIGHT 1
#define OVL_ALIGN_BOTTOM 2
#define OVL_ALIGN_BOTTOM_RIGHT 3
#define OVL_ALIGN_CENTRE 4

// Binding edges of the printable area (the numbering mirrors as 3 - edge).
#define OVL_EDGE_LEFT 0
#define OVL_EDGE_TOP 1
#define OVL_EDGE_BOTTOM 2
#define OVL_EDGE_RIGHT 3

// The most logical pages on a side.
#define OVL_MAX_SLOTS 32

// The job flow's layout of one sheet side; lengths in tenths of a mm.
struct OVL_LAYOUT {
  LONG resolutionX, resolutionY;   // dpi; 0 counts as 600
  LONG pageWidth, pageHeight;      // the logical page as the application draws it
  LONG sheetWidth, sheetHeight;    // the sheet side as fed
  LONG marginLeft, marginTop, marginRight, marginBottom;  // unprintable edges of the sheet
  WORD nUp;                        // pages-per-sheet code: 1, 2, 4, 8, 16 or 32
  BYTE orderCode;                  // OVL_ORDER_CODE_* (setting 264)
  BYTE orientation;                // page orientation kind: 0 turned pages turn by 90, 1 upright ones by 270
  BYTE mirror;                     // 0 none, 1 turned pages, 2 upright pages, 3 always: 180 degrees
  BYTE align;                      // OVL_ALIGN_*
  BYTE fixedScale;                 // nonzero: scalePercent instead of the fit
  WORD scalePercent;
  BYTE bindingSide;                // 0 none, 1 long edge (left), 2 short edge (top), 3 right
  BYTE marginAdjust;               // the binding margin narrows the printable area
  LONG innerMargin, outerMargin;   // binding margin on odd sides (or without binding), on even ones
  LONG shift;                      // moves the opposite edge along with the margin when shiftOn
  BYTE shiftOn;
  BYTE extraOffsets;               // offsetX, offsetY move the printable area right and down
  LONG offsetX, offsetY;
  BYTE booklet;                    // the page goes onto half of a folded sheet
};

// The same in pixels, with the grid worked out (OVL_MakePlacementParams).
// Lengths of the sheet are measured from its top left corner, y down.
struct PLACEMENT_PARAMS {
  FLOAT pageLeft, pageTop, pageRight, pageBottom;   // the logical page
  FLOAT pageWidth, pageHeight;
  FLOAT sheetWidth, sheetHeight;
  FLOAT areaLeft, areaTop, areaRight, areaBottom;   // printable area of the sheet
  LONG mirror;
  LONG fixedScale;
  FLOAT scalePercent;
  LONG pageTurned;                 // the page's shape differs from the sheet's
  LONG sheetTurned;                // the sheet is fed turned (its extents exchange in the fit)
  LONG orientation;                // page orientation kind
  LONG bindingSide;                // 0 none, 1, 2, 3 (OVL_LAYOUT)
  LONG orderCode, pagesPerSheet, booklet;
  LONG columns, rows;              // of the sheet as fed
  LONG turnInSlot;                 // 2, 8 and 32 pages a sheet lie across their slots
  LONG marginAdjust;
  FLOAT innerMargin, outerMargin, shift;
  LONG shiftOn;
  LONG align;
  LONG extraOffsets;
  FLOAT offsetX, offsetY;
};

// Stepping of a grid of marks over the slots of a placement
// (OVL_PlacementStepping): columns and rows with their first and last
// index and the direction (1 forward, -1 backward).
struct OVL_MARK_LAYOUT {
  LONG columns, rows;
  LONG columnStep, rowStep;
  LONG firstColumn, lastColumn, firstRow, lastRow;
};

// What the booklet placement of one page is made from: the layout record
// of the page flow for the sheet (tenths of a millimetre) and the page's
// place in its booklet.
struct OVL_BOOKLET_REQUEST {
  LONG dpiX, dpiY;
  LONG sheetWidth, sheetHeight;    // the sheet as fed, portrait
  LONG pageWidth, pageHeight;      // the recorded page
  LONG gutter;                     // binding margin along the fold
  LONG creep;                      // creep of the innermost sheet (0: none)
  LONG innermostSheet;             // m: the number of the innermost sheet
  LONG sheetNumber;                // the sheet this side belongs to (0 outermost)
  LONG bindingEdge;                // 1 left, 2 right
  // The paper's unprintable edges (left, top, right, bottom): the
  // recorded page draws inside them, and the sheet, fed as the same
  // paper, prints inside them.
  LONG margins[4];
};

// A page request as the page flow asks whether the sheet is fed turned
// (OVL_SheetTurnNeeded).
struct OVL_PAGE_REQUEST {
  WORD feedCodes[2];               // the tray's two feed codes, the first one first
  SHORT paperCode;
  LONG trayOption;                 // the tray's option for the paper in the description (0 none, 1..3)
  LONG trayKind;
  LONG flag;
  LONG orientation;                // 1 portrait, 2 landscape
  LONG forcedDirection;            // 0 none; 1 the request's own class; other values by orientation
  LONG ownClass;                   // the class of a forced direction 1
  LONG paperKind;
};

// The booklet parameters of one sheet (OVL_BookletSheetLayout), pixels.
struct OVL_BOOKLET_SHEET {
  FLOAT sheetWidth, sheetHeight;   // the sheet as fed, portrait
  FLOAT pageWidth, pageHeight;     // the logical page
  FLOAT gutter;                    // binding margin: each page moves away from the fold
  FLOAT creep;                     // creep of this sheet: its pages move towards the fold
  LONG bindingEdge;                // 1 left, 2 right
  // Unprintable edges of the sheet as fed (left, top, right, bottom), and
  // of the recorded page, which draws inside its own.
  FLOAT sheetMargins[4];
  FLOAT pageMargins[4];
};

extern "C" {

// ---- matrices ----
// The identity; -1 for a null buffer.
int OVL_InitTransform(FLOAT matrix[6]);
// out = a followed by b (out may be a or b).
void OVL_MultiplyMatrix(const FLOAT a[6], const FLOAT b[6], FLOAT out[6]);

// ---- placement ----
// Columns and rows of the sheet for n pages, and whether pages lie across
// their slots: the grid of the page count (2: 1 x 2, 4: 2 x 2, 8: 2 x 4,
// 16: 4 x 4, 32: 4 x 8 columns x rows of a portrait sheet, exchanged on a
// landscape one); 2, 8 and 32 pages turn, unless the page's shape already
// differs from the sheet's. -1 for an n that is not 1, 2, 4, 8, 16 or 32.
int OVL_NUpGrid(const OVL_LAYOUT* layout, LONG* columns, LONG* rows, LONG* turned);
// Pixels and grid from the layout; -1 for a null or invalid layout (empty
// page or sheet, margins that leave no area, unknown N-up).
int OVL_MakePlacementParams(const OVL_LAYOUT* layout, PLACEMENT_PARAMS* params);
// The order state 0..7 of the slot table for pages-per-sheet code p, order
// code o and turn flag t (rows are counted from the sheet's bottom edge).
LONG OVL_PlacementState(LONG pagesPerSheet, LONG orderCode, LONG turned);
// The placement of the page for slot number 1..N (numbers past N wrap to
// the next sheet's slots); the slot rectangle in pixels when asked (y
// measured from the sheet's top). Side 0 odd (front), 1 even (back). -1
// for bad arguments.
int OVL_ComputePlacement(FLOAT matrix[6], const PLACEMENT_PARAMS* params, LONG slotNumber, LONG side,
                         RECTL* slotRect);
// The translation that aligns a page placed at scale `scale` in its slot
// (OVL_ALIGN_*, mirrored across on even sides with a binding side); the
// slot is the printable area divided by the grid.
int OVL_AlignInSlot(const PLACEMENT_PARAMS* params, FLOAT scale, LONG side, FLOAT* dx, FLOAT* dy);
// A binding or finishing position 0..3 on a page of the given parity (1
// odd): odd pages mirror it (with the flag 0<->3 and 1<->2, without it
// 0<->1 and 2<->3), even pages keep it; any other position gives 4.
LONG OVL_BindingPosition(LONG oddPage, LONG flag, LONG position);
// The transform of the logical page in slot 0..31 of a side (0 or 1); -1
// for a slot of 32 or more, another side or a bad layout.
int OVL_PlaceLogicalPage(const OVL_LAYOUT* layout, LONG slot, LONG side, FLOAT matrix[6]);
// The same moved by offsets in pixels (right and down; taken as the extra
// offsets of the layout, in tenths of a millimetre).
int OVL_PlaceShiftedPage(const OVL_LAYOUT* layout, LONG slot, LONG side, LONG offsetX, LONG offsetY,
                         FLOAT matrix[6]);
// The slot's rectangle in pixels (left, top, right, bottom).
int OVL_SlotRectangle(const OVL_LAYOUT* layout, LONG slot, LONG side, RECTL* rect);
// The whole sheet with neutral settings: one slot, scale 100, no margins.
int OVL_PlaceFullSheet(const OVL_LAYOUT* layout, FLOAT matrix[6]);
// The layout of the PDEV's current sheet side: resolution, the logical
// page and the fed sheet from pdev->sheet (sheet paper, device paper when
// set, N-up with its order code and binding margin, zoom for 1-up). With
// the landscape flag both page and sheet are taken along their long edge,
// as a side started in landscape orientation has them. -1 for a bad PDEV.
int OVL_MakeLayout(const PDEV* pdev, OVL_LAYOUT* layout);
// The current logical page of the PDEV: slot jobState.pagesOnSide (the
// pages already placed on the side) of side jobState.sideIndex; and the
// rectangle of any slot of the current layout.
int OVL_PlaceCurrentPage(const PDEV* pdev, FLOAT matrix[6]);
int OVL_CurrentSlotRectangle(const PDEV* pdev, LONG slot, RECTL* rect);
// TRUE when the current N-up placement turns the page by 90 degrees.
BOOL OVL_IsPageRotated(const PDEV* pdev);
// 1 when the sheet must be fed turned for the page request, else 0: the
// feed class of the tray's codes (or of the description's option for the
// paper) against the class the orientation expects.
LONG OVL_SheetTurnNeeded(const PDEV* pdev, const OVL_PAGE_REQUEST* request);

// ---- mark grids ----
// For an axis-aligned placement (one nonzero coefficient in each row) the
// stepping of a grid of `record->columns` x `record->rows`: forward both
// ways when the diagonal coefficients have the same sign, rows backward
// when the off-diagonal ones have opposite signs; the first and last
// indexes follow. -1 for any other matrix.
int OVL_PlacementStepping(const FLOAT placement[6], OVL_MARK_LAYOUT* record);
// The record for the slot placement of the layout, with its grid counts.
int OVL_MarkLayout(const FLOAT placement[6], const OVL_LAYOUT* layout, OVL_MARK_LAYOUT* record);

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
// custom size in millimetres, and the side's face of a two-sided job
// (SimplexPageMode for a one-sided one). The PCL XL state cache is reset
// after it; 0 or -1.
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
