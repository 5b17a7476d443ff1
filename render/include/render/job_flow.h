// The job and page flow of a PDEV: the document and page entry points'
// workers, the job steps they share with the drawing workers, the sheet
// side and logical page cycle, and the job's envelope (PJL header and
// trailer, PCL XL stream header, session, event comments).
//
// Every step returns 0, or -1 for a failure; a sequence of steps ors their
// results so that the later steps still run. A failure at page start, page
// end or output start abandons the job (GFX_JobAbort): the stream is closed
// with what was buffered, and every later page or drawing call of the
// document fails without writing anything.
//
// Copies collated by the driver, reverse order, posters and booklets are
// recorded and replayed (render/replay.h), and so are separate jobs; form
// overlays are defined and executed with each side (render/overlay.h).
// What this library cannot lay out is refused at the job's first page with
// a failure, never printed wrongly. N-up sides place each logical page by
// its page transform.
#pragma once

#include "core/ddd_model.h"
#include "render/job_state.h"
#include "win/types.h"

struct PDEV;
struct PAPER_GEOMETRY;

// GFX_TraceComment flags.
#define GFX_TRACE_START_TIME 1  // store the tick count as the job's start time
#define GFX_TRACE_ELAPSED 2     // "[%ldms]" since the start time
#define GFX_TRACE_STAMP 4       // time stamp, document name and port name

// GFX_TraceEvent numbers.
#define GFX_EVENT_START_PAGE 1
#define GFX_EVENT_END_PHYSICAL 2
#define GFX_EVENT_END_LOGICAL 3
#define GFX_EVENT_END_JOB 4
#define GFX_EVENT_END_WITHOUT_END_PAGE 6
#define GFX_EVENT_END_WITH_LEFT_NUP 7
#define GFX_EVENT_SKIP_BACKFACE 8

// Settings the flow reads.
#define GFX_FEATURE_COPIES 12
#define GFX_FEATURE_DUPLEX 16
#define GFX_FEATURE_COLLATE 18
#define GFX_FEATURE_RESOLUTION_Y 21
#define GFX_FEATURE_NUP 295
#define GFX_FEATURE_LAYOUT_KIND 321
#define GFX_FEATURE_JOB_TYPE 334
#define GFX_FEATURE_FORM_OVERLAY 339
#define GFX_FEATURE_SEP_JOBS 1339
#define GFX_FEATURE_COLOR_DETECTION 1289
#define GFX_FEATURE_REVERSE_ORDER 1312
#define GFX_FEATURE_SKIP_BLANK 1334
#define GFX_FEATURE_ERROR_REPORT 1336
#define GFX_FEATURE_PAGE_BORDERS 1337
#define GFX_FEATURE_RESOLUTION_X 20
#define GFX_FEATURE_PT_COMMENT 1358
#define GFX_FEATURE_SR_FIRST 1293
#define GFX_FEATURE_SR_SECOND 1294
#define GFX_FEATURE_XL_VERSION 8205

// PCL XL versions the stream is written for.
#define GFX_XL_VERSION_MIN 0x2000000u
#define GFX_XL_VERSION_MAX 0x2010000u

// Device flag: the job information block and a universal exit sequence
// come at the end of the job.
#define GFX_DEVICE_FLAG_INFO_AT_END 18

extern "C" {

// ---- entry point workers (DrvStartDoc, DrvStartPage, DrvSendPage, DrvEndDoc) ----
// The PDEV is checked by the caller.
BOOL GFX_StartDoc(PDEV* pdev, LPCWSTR documentName, DWORD jobId);
BOOL GFX_StartPage(PDEV* pdev);
BOOL GFX_SendPage(PDEV* pdev);
// ED_ABORTDOC (1) in `flags` abandons the job. Always TRUE.
BOOL GFX_EndDoc(PDEV* pdev, ULONG flags);

// ---- job steps ----
int GFX_JobSetup(PDEV* pdev, HANDLE printer);
int GFX_JobOpen(PDEV* pdev, LPCWSTR documentName, LPCWSTR outputName);
int GFX_JobFinish(PDEV* pdev);
int GFX_JobAbort(PDEV* pdev);
int GFX_JobRelease(PDEV* pdev);
// A device-mode reset between pages: -1 when either job is aborted or the
// new one has a logical page open; else the paper-changed bit.
int GFX_JobMarkReset(PDEV* newPdev, const PDEV* oldPdev);
int GFX_InitJobRecord(PDEV* pdev, DWORD jobId);
BOOL GFX_IsOutputBegun(const PDEV* pdev);
// TRUE when the job's settings lay pages turned on their sheets (two,
// eight or 32 pages a sheet, or a booklet): the job start then makes the
// rotation buffer that turns their images with them.
BOOL GFX_JobTurnsPages(const PDEV* pdev);

// ---- page steps ----
// The result of a page start whose page sends nothing (a fax of its cover
// sheet alone): the drawing call succeeds and writes nothing.
#define GFX_PAGE_NO_OUTPUT 1
// TRUE while the application's pages produce no output: a direct-fax job
// that sends its cover sheet alone (setting 381 = 1).
BOOL GFX_PageWithoutOutput(const PDEV* pdev);
// Before every drawing operation: begins the job output and the page once.
// 0 to draw, GFX_PAGE_NO_OUTPUT to succeed without drawing, -1 to fail.
// An escape-4210 image still waiting for chunks is ended first (its
// missing bytes as zeros), so that the drawing does not land inside the
// image's data.
int GFX_EnsurePageStarted(PDEV* pdev);
// The same for the next chunk of that image, which it leaves open.
int GFX_EnsurePageStartedForImage(PDEV* pdev);
int GFX_PageBegin(PDEV* pdev);  // the job's output start
int GFX_PageOpen(PDEV* pdev);   // the page start: 0, GFX_PAGE_NO_OUTPUT or -1
int GFX_PageEnd(PDEV* pdev);
int GFX_PrepareLogicalPage(PDEV* pdev);
int GFX_BeginSheetSide(PDEV* pdev);
int GFX_EndSheetSide(PDEV* pdev);
int GFX_BeginLogicalPage(PDEV* pdev);
int GFX_EndLogicalPage(PDEV* pdev);
// The colour class value a side's page start writes (1 monochrome, 2 colour,
// 0 none: the device decides).
LONG GFX_StartColorClass(const PDEV* pdev);
BOOL GFX_IsPageColorSettled(const PDEV* pdev);
void GFX_MarkPageColor(PDEV* pdev);

// ---- job layout ----
// Setting 8205 clamped into GFX_XL_VERSION_MIN..GFX_XL_VERSION_MAX.
DWORD GFX_PclXlVersion(DWORD setting);
// Fills the layout fields the flow uses from the PDEV's settings. -1 for a
// missing argument, a version out of range, or a setting value the layout
// does not accept.
int GFX_ComputeJobLayout(JOB_LAYOUT* layout, DWORD version, const PDEV* pdev, const DDD_DEVICE_FLAGS* flags);
// The stamp kinds and options and the annotation values of the layout
// (settings 297, 299, 1857, 1286-1288, 1296-1301, 351-356).
void GFX_ComputeMarkLayout(JOB_LAYOUT* layout, const PDEV* pdev, const DDD_DEVICE_FLAGS* flags);
// Separate jobs (layout.separateJobs, with pages kept and the header
// deferred to the document end) when `setting` (1339) is on and private
// escape 0x5030 asked for them with a job count; not for a form-creation
// job. Read at the job's first page, after the document start's escapes.
void GFX_ApplySeparateJobRequest(JOB_LAYOUT* layout, DWORD setting);
// 0 when the job needs nothing this library does not carry yet, else -1
// (ERROR_NOT_SUPPORTED).
int GFX_CheckLayoutSupported(const JOB_LAYOUT* layout);

// ---- sheet set-up ----
// The finishing and imposition values of `sheet` from the PDEV's settings
// and `layout` (binding, duplex, staples, zoom, N-up grid and turn,
// resolution, booklet cover, creep and binding edge, poster tiles, output
// option, fold). The papers, the current tray and the escape margins are
// left as they are. -1 for a missing argument or a setting value the
// sheet cannot be laid out with (a zoom outside 25 to 400 %, among
// others); the sheet may then be partly filled.
int GFX_ComputeSheetLayout(SHEET_SETUP* sheet, const JOB_LAYOUT* layout, const PDEV* pdev);
// The turn of the sheet that the page transform writes ahead of the
// page's own (GFX_SHEET_TURN_*): from the binding edge for booklets and
// from the sheet-rotated flag for N-up, both decided at the job's first
// side only (`firstSide` FALSE keeps the stored kind); else from the
// landscape flag. Stored by each side start in JOB_PAGE_STATE.
#define GFX_SHEET_TURN_NONE 0     // no turn written
#define GFX_SHEET_TURN_UPRIGHT 1  // no turn: the sheet as the page
#define GFX_SHEET_TURN_180 2
#define GFX_SHEET_TURN_90 3
#define GFX_SHEET_TURN_270 4
LONG GFX_SheetRotationKind(const PDEV* pdev, BOOL firstSide);
// `sheet` made a plain page's: portrait, one side, one page per side at its
// own scale, no finishing. Its papers, tray and resolution stay.
void GFX_PlainPageSheet(SHEET_SETUP* sheet);

// ---- trays ----
// The PCL XL media source of `tray` from the description's tray record,
// XL_OMIT when there is none (no record, or its source byte is 0).
DWORD GFX_MediaSourceCode(const PDEV* pdev, LONG tray);
// Whether `paper` may be printed on both sides when fed from `tray`.
BOOL GFX_TrayAllowsDuplex(const PDEV* pdev, const SHEET_PAPER* paper, LONG tray);
struct OVL_PAGE_REQUEST;
// The request the page flow asks OVL_SheetTurnNeeded (render/compose.h)
// about for the side about to begin: the side's tray, the paper it is
// fed and the page's orientation; the tray record's value for that paper
// says which edge of it the tray feeds first. -1 for a missing argument.
int GFX_SidePageRequest(const PDEV* pdev, OVL_PAGE_REQUEST* request);
// The tray of the next sheet side from the page's settings, the document
// tray for imposed jobs and the separator tray for a first sheet of its
// own; remembers the document tray at the job's first side.
LONG GFX_ChooseTray(PDEV* pdev);
// At each side begin: TRUE when the side's tray differs from the current
// one, which it then becomes. With the device paper option the sheet paper
// then becomes the device paper, unless the paper check keeps it.
BOOL GFX_CheckSheetChange(PDEV* pdev);

// ---- sheet papers ----
// A paper record (tenths of a millimetre) of a paper geometry as the sheet
// is fed: portrait sizes (a geometry turned for landscape is turned back),
// the imageable size from its rectangle, the margins centred and the
// printable extents from them; the duplex-allowed flag 1. FALSE (the
// record untouched) for a missing argument.
BOOL GFX_PaperRecordFromGeometry(const PAPER_GEOMETRY* geometry, SHORT code, SHEET_PAPER* paper);
// The device paper of SHEET_SETUP: the output sheet that is fed, with the
// output paper code (setting 262), and whether the duplex unit takes it
// (the size range of its model paper: kind 0 never, kind 2 within the
// range). An output sheet that holds only its model paper takes that
// paper's size and margins. -1 without a PDEV.
int GFX_DevicePaper(PDEV* pdev);
// With the device paper option, and unless the paper check of the current
// form keeps the document's paper: a device paper that differs from the
// sheet paper (code, width or length) becomes the sheet paper. TRUE when
// the sheet paper changed.
BOOL GFX_ApplyDevicePaper(PDEV* pdev);
// The model paper record whose media size code names the sheet paper in a
// page start: the output sheet's once the sheet paper is the device paper,
// else the logical paper's; NULL when there is none (the size is given).
const DDD_PAPER_RECORD* GFX_SheetPaperRecord(const PDEV* pdev);

// At a side begin, once the side's sheet is counted: a separator sheet
// from the listed separators' tray for each listed number that is this
// sheet's (counted from 1), each number used once; none for booklets,
// posters and form-creation jobs. With pages kept for replay the separator's sides are pages of
// the recording. The document's side keeps its tray. 0 or -1.
int GFX_WriteListedSeparators(PDEV* pdev);

// ---- envelope ----
int GFX_BeginJobOutput(PDEV* pdev, DWORD slot);
int GFX_EndJobOutput(PDEV* pdev);
// header 1: the PJL job header; 0: the job trailer.
int GFX_WritePjlEnvelope(PDEV* pdev, int header, DWORD slot);
int GFX_WriteStreamHeader(PDEV* pdev);
int GFX_WriteSessionStart(PDEV* pdev);
int GFX_WriteSessionEnd(PDEV* pdev);
int GFX_WriteVersionComments(PDEV* pdev);
int GFX_TraceComment(PDEV* pdev, const char* text, DWORD flags);
int GFX_TraceEvent(PDEV* pdev, DWORD number);
// ---- the colours of a side ----
// The colour table: active flag (0 or 1), no colours yet, capacity `level`
// (at most 15), mode `value`, every slot empty. -1 for a null table, a flag
// above 1 or a level above 15.
int GFX_InitColorTable(PAGE_COLOR_TABLE* table, DWORD flag, WORD level, DWORD value);
// The colours the table counted; 0 when it is not active.
LONG GFX_PageColourCount(const PAGE_COLOR_TABLE* table);
// The open side's table from the layout's device colour detection.
int GFX_StartSideColours(PDEV* pdev);
// At a side's end, when its page start was written as it was drawn: the
// side's job information item gets its mode (automatic colour) and its
// colour count (device colour detection and a colour side). 0 or -1.
int GFX_FinishSidePageInfo(PDEV* pdev);

// The job information block: created with the job's output (line ends LF),
// one page item added at each sheet side's page start (custom: the paper
// is a custom size), the job totals set before the trailer. Each returns 0,
// or -1 without a builder or memory.
int GFX_CreateJobInfo(PDEV* pdev);
int GFX_AddPageInfo(PDEV* pdev, BOOL custom);
int GFX_SetJobTotals(PDEV* pdev);
// Frees what the envelope keeps for one job (its information block and its
// ticket); part of the job's resources, at its end or abort.
void GFX_FreeJobEnvelope(PDEV* pdev);
// The stream header line for a version and an operating system version,
// without a terminating zero: the count of bytes put into `out`, or -1
// when `capacity` is too small.
int GFX_FormatStreamHeader(DWORD version, DWORD osMajor, DWORD osMinor, char* out, DWORD capacity);

}  // extern "C"
