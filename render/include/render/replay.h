// Page recording and replay.
//
// Some jobs cannot be written in the order the application draws its
// pages: copies the driver collates repeat the whole document, reverse
// order, booklets and posters reorder or cut the pages; in automatic colour
// mode a side's page start must carry the colour class that only its
// drawing tells. Such sheet sides are recorded into the page store of the
// stream's spool file (raw PCL XL bytes between typed control records,
// render/spool_files.h) and replayed into the job stream later, in the
// order the job needs.
//
// The recording word (pdev->jobState.recording) runs its own cycle:
//   0 idle -> REC_ACTIVE (GFX_StartRecording) -> REC_ACTIVE | REC_PAGE |
//   kinds while a page is recorded (GFX_BeginRecordedPage) -> REC_ACTIVE
//   (GFX_EndRecordedPage) -> 0 (GFX_StopRecording).
// Every call in the wrong state returns -1 and changes nothing.
//
// A recorded page is known by its page index: the sides ended when it
// began. The pages of one recording have consecutive indexes.
#pragma once

#include "win/types.h"

struct PDEV;

// ---- recording word ----
#define REC_ACTIVE 0x8000u  // the page store is open, pages may be added
#define REC_PAGE 0x0001u    // a page is being recorded (the stream's sink is the page store)
// Kinds of a recorded page (a nonzero subset of REC_KINDS_MASK).
#define REC_KEEP 0x02u        // the page stays for a later replay
#define REC_PAGE_START 0x04u  // the page start is a control record (type 0)
#define REC_PAGE_END 0x08u    // the page end is a control record (type 1)
#define REC_END_MARK 0x10u    // the page-end mark is a control record (type 2)
#define REC_TRANSFORM 0x20u   // page transforms are control records (type 3)
#define REC_KINDS_MASK 0x3Eu
// The kinds the job flow uses.
#define REC_KINDS_COLOUR (REC_PAGE_START)                                             // 0x04
#define REC_KINDS_COPIES (REC_KEEP | REC_PAGE_START)                                  // 0x06
#define REC_KINDS_POSTER (REC_KEEP | REC_PAGE_START | REC_TRANSFORM)                  // 0x26
#define REC_KINDS_BOOKLET (REC_KINDS_MASK)                                            // 0x3e
#define REC_KINDS_BLANK_BACK (REC_KEEP)                                               // 0x02

// Growth steps of the page tables.
#define REC_STEP_LONG 80  // copies, reverse order, booklets
#define REC_STEP_ONE 1    // a recording of one page

// ---- replay flags: which control records a replay acts upon ----
#define REPLAY_PAGE_START 0x01  // type 0: the page start is written
#define REPLAY_PAGE_END 0x02    // type 1: EndPage is written
#define REPLAY_UNUSED 0x04      // no effect
#define REPLAY_TRANSFORM 0x08   // type 3: the transform is applied, combined with the placement
#define REPLAY_CLIP 0x10        // type 4: SetClipToPage is written
// Raw bytes between the records are always copied.

// Pieces in which a replay copies a recorded page into the job stream.
#define REPLAY_PIECE 1024

// An empty booklet slot (a page past the last page).
#define BOOKLET_EMPTY_SLOT (-100)

// ---- control record data (little-endian, byte for byte) ----
// Page start (type 0), 52 bytes.
struct REC_PAGE_START_DATA {
  BYTE pageKind;        // colour class given to the page start
  BYTE mediaSource;     // media source code, 0 when none is written
  BYTE mediaSize;       // media size code, REC_CUSTOM_SIZE for a custom size
  BYTE orientation;     // 0 portrait, 1 landscape
  FLOAT customWidthMm;  // custom size in millimetres
  FLOAT customHeightMm;
  BYTE pageInfo[32];    // the sheet's paper record (SHEET_PAPER) at the page start
  SHORT sideTray;       // tray of the side, for the job information
  WORD spare;
  DWORD jobInfoColorMode;  // 2 document pages, 0 blank sides
};
static_assert(sizeof(REC_PAGE_START_DATA) == 52, "page start records are 52 bytes");
#define REC_CUSTOM_SIZE 0xFF

// Page transform (type 3), 76 bytes.
struct REC_TRANSFORM_DATA {
  FLOAT matrix[6];
  DWORD flags[3];      // recording bits 0x40, 0x80, 0x100 when the transform was recorded
  DWORD pageState;     // the state word of the job at the time
  BYTE pageInfo[32];   // the sheet's paper record
  DWORD layoutValue;   // the job's N-up
};
static_assert(sizeof(REC_TRANSFORM_DATA) == 76, "transform records are 76 bytes");

extern "C" {

// ---- recording word ----
// Refused unless output has begun and the word is 0. Word REC_ACTIVE,
// first recorded page = first, no pages; the page tables grow by `step`;
// a new spool file is opened.
int GFX_StartRecording(PDEV* pdev, WORD first, WORD step);
// Refused unless the word is exactly REC_ACTIVE, `kinds` is a nonzero
// subset of REC_KINDS_MASK and `index` is the next page of the recording.
// Sets the side's colour class, the word to REC_ACTIVE | REC_PAGE | kinds,
// starts the page in the stream and puts the sheet's paper and landscape
// flag into the page's directory entry.
int GFX_BeginRecordedPage(PDEV* pdev, WORD index, LONG colorClass, DWORD kinds);
// When a page is being recorded: its colour class and colour table go
// into its directory entry, the page ends in the stream (the sink returns
// to the job) and the word returns to REC_ACTIVE. Nothing (0) otherwise.
int GFX_EndRecordedPage(PDEV* pdev, WORD index);
// Nothing when not recording; refused while a page is recorded; else the
// tables are freed, the spool file deleted and the word 0.
int GFX_StopRecording(PDEV* pdev);

// ---- the job flow's hooks ----
// At a sheet side's begin, before its page start: records the side when
// the job needs it (poster, booklet, pages kept for replay; in automatic
// colour mode a side whose class is still open, REC_KINDS_COLOUR, in a
// recording of its own). A cover page of the user-interface library is
// never recorded.
int GFX_RecordSideBegin(PDEV* pdev);
// At a sheet side's end, after its page end: ends the recorded page as the
// mode requires (a poster page and a full sub-booklet are replayed at once,
// a side recorded for its colour is written with the class it ended with).
int GFX_RecordSideEnd(PDEV* pdev);
// A side recorded only for its colour (REC_KINDS_COLOUR, the first and
// only page of its recording, still being recorded): the page ends, is
// replayed with its page start and class, and the recording stops, so that
// the rest of the side is written directly and the next side records
// anew. The PCL XL and transform caches keep what the recorded drawing
// left. -1 for any other recording.
int OVL_ReplayColourPage(PDEV* pdev);
// The sheet steps around the replay of a pending page: the begin step
// ends recorded page `page` (the stream writes to the job again), the end
// step stops the recording. Both 0 without doing anything while nothing
// is recorded; -1 for a missing PDEV or a step that fails.
int GFX_BeginSheetStep(PDEV* pdev, WORD page);
int GFX_EndSheetStep(PDEV* pdev);
// The page the page flow keeps pending (a side recorded only for its
// colour, not yet replayed) is replayed with its page start between the
// sheet steps (OVL_ReplayColourPage); 0 when none is pending.
int OVL_ReplayPendingPage(PDEV* pdev);
// After a page could not be started: with the job, output, side and
// logical page bits all set and a pending page recorded (REC_PAGE without
// REC_KEEP), that page is replayed (OVL_ReplayPendingPage); else 0.
int OVL_ReplayAfterFailedStart(PDEV* pdev);
// At the document end with recording active: the recorded pages in the
// job's order, the job trailer, and the recording stopped.
int GFX_ReplayAtDocumentEnd(PDEV* pdev);

// ---- blank sides (the job flow) ----
// One empty sheet side: page start (no colour marker with a forced colour
// mode), "QZCC=00", EndPage. Not a document page.
int GFX_WriteBlankSide(PDEV* pdev, LONG tray);
// Whether a blank back face is needed before the next sheet (kind 1: for
// the next copy of a driver-collated duplex job).
int GFX_NeedsBlankBack(const PDEV* pdev, LONG kind);
// Skips the back face of the current sheet: recorded as a page of its own
// when pages are kept; a blank side is written with reverse order or
// `force`. Only when the back face is next.
int GFX_SkipBackFace(PDEV* pdev, LONG force);
// With device flag 60 the marker "QZSN=00", else a blank side when
// GFX_NeedsBlankBack(kind).
int GFX_SeparatorBack(PDEV* pdev, LONG tray, LONG kind);

// ---- replay orders ----
int GFX_ReplayCopies(PDEV* pdev);
int GFX_ReplayPages(PDEV* pdev);
int GFX_ReplayPosterTiles(PDEV* pdev, WORD page);
int GFX_ReplayBooklet(PDEV* pdev);
int GFX_WriteBookletSheets(PDEV* pdev, LONG first, LONG last, LONG pad);
// One job per fax destination, form-overlay files and separate jobs are
// not carried by this library: each fails, never printed wrongly.
int GFX_WriteFaxJobs(PDEV* pdev);
int GFX_FinishFormJob(PDEV* pdev);
int GFX_SendSeparateJobs(PDEV* pdev);

// ---- one recorded page ----
// While a page is recorded with REC_PAGE_START: the page start as a
// control record, then PushGS (OVL_EndPage pops it with REC_PAGE_END).
int OVL_RecordPageStart(PDEV* pdev, const REC_PAGE_START_DATA* start);
// Replays recorded page `page` onto the current sheet: its raw bytes in
// pieces of REPLAY_PIECE, its control records as `flags` say. Type 3
// records are combined with `placement` (none: as recorded). `other` is
// the other page of the side (-1: none) whose colour class joins this
// one's; `colorMode` 1 or 2 forces the class; `tray` (-1: the recorded
// one) is the media source of the page start. -1 without output begun,
// for page = other, or a failed read or write; 0 when nothing is
// recorded.
int OVL_ReplayRecordedPage(PDEV* pdev, WORD page, DWORD flags, const FLOAT* placement, LONG other, LONG colorMode,
                           LONG tray);

// ---- booklet order ----
// Sides of a booklet of pages first..last: ((last - first + 4) / 4) x 2, or
// with the first page standing alone at page 0 ((last + 6) / 4) x 2 - 1.
LONG OVL_BookletSideCount(LONG first, LONG last, LONG firstPageAlone);
// The page in the first half (secondHalf 0, the reader's left) or the
// second half of side `side` of the booklet first..last, folded in the
// middle: side i carries the two pages that meet at the fold, i and
// 2n - 1 - i of n sides (the outer sheet the first and the last page).
// BOOKLET_EMPTY_SLOT for a slot past the last page; -1 for bad arguments.
// binding 2 (right edge) and the side kind exchange the halves; with the
// cover flag the first page stands alone on the outer sheet's front.
LONG OVL_BookletPageAt(LONG first, LONG last, LONG side, LONG binding, LONG sideKind, LONG secondHalf,
                       LONG cover);
// The same with the page flow's argument order (slot before the side
// order flag).
LONG OVL_BookletSlotPage(LONG first, LONG last, LONG side, LONG bindingEdge, LONG slot, LONG sideOrder,
                         LONG firstPageAlone);
// 1 when pages first..last fill a booklet of `sheets` sheets (4 x sheets
// pages, two fewer when the first page stands alone at page 0), else 2;
// 2 for 0 sheets.
LONG OVL_BookletComplete(LONG first, LONG last, LONG sheets, LONG firstPageAlone);
// Without a table: the number of sub-booklets of `sheets` sheets for
// `pages` pages. With a table (2 values per sub-booklet): the first and
// last page of each, pages in groups of 4 spread evenly (the remainder to
// the first ones), the last clipped to pages - 1; listed from the end of
// the table when reverse is set. -1 for bad arguments.
LONG OVL_SplitBooklet(LONG pages, LONG reverse, LONG sheets, LONG* table);
// OVL_BookletComplete and OVL_SplitBooklet under the placement's names.
LONG OVL_BookletSheetKind(LONG first, LONG last, LONG sheets, LONG cover);
LONG OVL_SplitBookletSets(LONG pages, LONG reverse, LONG sheetsPerSet, LONG* table);
// Half of a sheet of sheetWidth x sheetHeight pixels as the reader holds
// it (the fold at its left), in the units of a page of the sheet's size:
// with f = min(W / H, H / 2W) it spans H / 2f across and W / f along;
// the far edge moves back by farShift / f, the start by offsetShift / f.
// rect is left, top, right, bottom; -1 when nothing is left of it.
int OVL_BookletHalfRect(FLOAT sheetWidth, FLOAT sheetHeight, FLOAT farShift, FLOAT offsetShift, FLOAT rect[4],
                        FLOAT* factor);
struct OVL_BOOKLET_REQUEST;
struct OVL_BOOKLET_SHEET;
// The booklet parameters of one sheet in pixels (render/compose.h): the
// gutter, and the creep of the request's sheet (the innermost sheet moves
// by the whole creep, the outermost not at all). -1 for a bad request.
int OVL_BookletSheetLayout(const OVL_BOOKLET_REQUEST* request, OVL_BOOKLET_SHEET* sheet);
// The transform of a booklet page into half 0 (the sheet's upper half,
// the reader's left page) or 1: the page fitted upright into the half
// (clear of the fold by the gutter, moved back towards it by the creep),
// then turned onto the sheet with its top towards the sheet's right edge.
int OVL_BookletPageTransform(const OVL_BOOKLET_SHEET* sheet, LONG half, FLOAT matrix[6]);
// A recorded page's transform in its booklet slot: a vertical mirror
// about the page height, another about the slot height, then the slot's
// offsets (together a move down by what the slot is taller).
int OVL_BookletTransform(FLOAT pageHeight, FLOAT slotHeight, FLOAT slotX, FLOAT slotY, FLOAT matrix[6]);
// The transform of tile `tile` (0 .. across x down - 1, across first) of a
// poster of a page of width x height pixels.
int OVL_PosterTileTransform(FLOAT width, FLOAT height, LONG across, LONG down, LONG tile, FLOAT matrix[6]);

}  // extern "C"
