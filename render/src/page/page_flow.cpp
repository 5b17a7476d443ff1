// The page cycle of a job: the output start at the first page, sheet sides
// (BeginPage ... EndPage) and the logical pages on them, the page colour
// class, and the page entry points' workers.
#include <cstring>
#include <utility>

#include "core/trace.h"
#include "raster/image_queue.h"
#include "render/compose.h"
#include "render/escape.h"
#include "render/fax.h"
#include "render/job_flow.h"
#include "render/overlay.h"
#include "render/paths.h"
#include "render/xform_state.h"
#include "text/font_download_list.h"
#include "render/pdev.h"
#include "render/replay.h"
#include "render/settings.h"
#include "win/error.h"
#include "xl/operators.h"

namespace {

constexpr DWORD kOpenBits = JPS_JOB_OPEN | JPS_OUTPUT_BEGUN | JPS_SIDE_OPEN;

constexpr WORD kCustomSizeCode = 'Q';

DWORD& State(PDEV* pdev) { return pdev->jobState.state; }

DWORD FloatBits(FLOAT f) {
  DWORD bits = 0;
  std::memcpy(&bits, &f, sizeof bits);
  return bits;
}

// The sheet paper of the page: the logical paper in tenths of a
// millimetre, as fed (portrait sizes with the landscape flag).
void SetSheetPaper(PDEV* pdev) {
  const PAPER_GEOMETRY& g = pdev->logicalPaper;
  GFX_PaperRecordFromGeometry(&g, static_cast<SHORT>(pdev->sheet.escapePaperCode), &pdev->sheet.sheetPaper);
  pdev->sheet.landscape = g.landscape ? 1 : 0;
  pdev->sheet.onDevicePaper = 0;
  // A paper the page start names by its size (the custom marker) stays
  // the document's own: it is not moved onto the device paper.
  const DDD_PAPER_RECORD* record = g.modelPaper;
  pdev->jobState.paperCheck = record != nullptr && record->mediaCode == kCustomSizeCode ? 1 : 0;
}

// The sheet paper, and the device paper that sides are fed on instead
// when the job prints on another paper than the document's.
void SetSheetPapers(PDEV* pdev) {
  SetSheetPaper(pdev);
  GFX_DevicePaper(pdev);
  GFX_ApplyDevicePaper(pdev);
}

// The sheet values of the job's first page: its papers, then its
// finishing and imposition values; -1 for a value the sheet cannot be
// laid out with, which fails the job's first page.
int PrepareSheet(PDEV* pdev) {
  SetSheetPapers(pdev);
  if (GFX_ComputeSheetLayout(&pdev->sheet, &pdev->layout, pdev) != 0) return -1;
  pdev->jobState.sheetRotationKind = GFX_SheetRotationKind(pdev, TRUE);
  return 0;
}

bool RecordsPageStart(const PDEV* pdev) {
  const DWORD bits = REC_ACTIVE | REC_PAGE | REC_PAGE_START;
  return (pdev->jobState.recording & bits) == bits;
}

// The page start of a recorded side: a control record that the replay
// turns into the page start once the side's place and class are known.
int RecordSheetStart(PDEV* pdev, LONG colorClass, DWORD mediaSize, DWORD customWidth, DWORD customHeight,
                     DWORD jobInfoColorMode) {
  REC_PAGE_START_DATA start{};
  start.pageKind = static_cast<BYTE>(colorClass);
  const DWORD source = GFX_MediaSourceCode(pdev, pdev->jobState.sideTray);
  start.mediaSource = (source & XL_OMIT) ? 0 : static_cast<BYTE>(source);
  start.mediaSize = (mediaSize & XL_OMIT) ? REC_CUSTOM_SIZE : static_cast<BYTE>(mediaSize);
  start.orientation = pdev->sheet.landscape ? 1 : 0;
  std::memcpy(&start.customWidthMm, &customWidth, sizeof start.customWidthMm);
  std::memcpy(&start.customHeightMm, &customHeight, sizeof start.customHeightMm);
  std::memcpy(start.pageInfo, &pdev->sheet.sheetPaper, sizeof start.pageInfo);
  start.sideTray = pdev->jobState.sideTray;
  start.jobInfoColorMode = jobInfoColorMode;
  pdev->jobState.jobInfoColorMode = jobInfoColorMode;
  int result = OVL_RecordPageStart(pdev, &start);
  PATH_ResetClipState(pdev);
  return result;
}

int WriteSideStart(PDEV* pdev, LONG colorClass, DWORD jobInfoColorMode);

// BeginPage of a sheet side, with the colour marker before it; a job that
// uses a form overlay has it defined before its first side and executed
// beneath each side.
int WriteSheetStart(PDEV* pdev, LONG colorClass, DWORD jobInfoColorMode = 2) {
  if (!RecordsPageStart(pdev)) return WriteSideStart(pdev, colorClass, jobInfoColorMode);
  DWORD overlay = 0;
  if (OVL_OverlayBeforePageStart(pdev, FALSE, &overlay) != 0) return -1;
  int result = WriteSideStart(pdev, colorClass, jobInfoColorMode);
  if (result == 0) result = OVL_OverlayAfterPageStart(pdev, overlay);
  return result;
}

FLOAT FloatOfBits(DWORD bits) {
  FLOAT f = 0.0f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

int WriteSideStart(PDEV* pdev, LONG colorClass, DWORD jobInfoColorMode) {
  int result = 0;

  const SHEET_PAPER& p = pdev->sheet.sheetPaper;
  // The description's paper record gives the media size code (0 is a
  // code too); the custom marker, or no record, gives the size.
  const DDD_PAPER_RECORD* record = GFX_SheetPaperRecord(pdev);
  const bool sized = record == nullptr || record->mediaCode == kCustomSizeCode;
  DWORD mediaSize = record != nullptr ? record->mediaCode : 0;
  DWORD customWidth = 0;
  DWORD customHeight = 0;
  if (sized) {
    if (p.width == 2100 && p.length == 2970) {
      mediaSize = 2;  // A4
    } else {
      mediaSize = XL_OMIT;
      customWidth = FloatBits(static_cast<FLOAT>(p.width) / 10.0f);
      customHeight = FloatBits(static_cast<FLOAT>(p.length) / 10.0f);
    }
  }
  if (RecordsPageStart(pdev))
    return RecordSheetStart(pdev, colorClass, mediaSize, customWidth, customHeight, jobInfoColorMode);
  pdev->jobState.jobInfoColorMode = jobInfoColorMode;
  // The page start itself, with the form overlay beneath the side.
  const DWORD mediaSource = GFX_MediaSourceCode(pdev, pdev->jobState.sideTray);
  result |= OVL_StartPage(pdev, colorClass, mediaSource, mediaSize, FloatOfBits(customWidth),
                          FloatOfBits(customHeight));
  // Every page start is a page of the job information block.
  result |= GFX_AddPageInfo(pdev, mediaSize == XL_OMIT ? TRUE : FALSE);
  // A new page starts from the printer's default graphics state: nothing
  // the cache remembers of the last page holds any more.
  if (pdev->xform != nullptr) {
    OVL_ResetPageState(pdev->xform);
  } else {
    XL_ResetStateCache(&pdev->xlCache);
  }
  // The clip of the last page is gone too: the first clip of this page is
  // written again even when it equals the last one.
  PATH_ResetClipState(pdev);
  return result;
}

// The job's output start at its first page start or page end; a failure,
// or a job found abandoned on the way (a missing fax file), abandons it.
int BeginOutput(PDEV* pdev) {
  if (GFX_PageBegin(pdev) != 0 || (State(pdev) & JPS_ABORTED)) {
    GFX_JobAbort(pdev);
    return -1;
  }
  return 0;
}

void CountSheetSide(PDEV* pdev) {
  JOB_PAGE_STATE& js = pdev->jobState;
  js.sidesEnded++;
  js.sideIndex++;
  js.pagesOnSide = 0;
  js.printedSides++;
}

}  // namespace

extern "C" {

int GFX_WriteBlankSide(PDEV* pdev, LONG tray) {
  if (pdev == nullptr) return -1;
  const DWORD before = State(pdev);
  // The blank side comes from its own tray, which stays the current media
  // source until the next side names its own.
  pdev->jobState.sideTray = static_cast<SHORT>(tray);
  State(pdev) |= JPS_SIDE_OPEN | JPS_BLANK_SIDE_START;
  const LONG cls = pdev->layout.colorMode != 0 ? 3 : PAGE_COLOR_MONOCHROME;
  int result = WriteSheetStart(pdev, cls, 0);
  State(pdev) &= ~static_cast<DWORD>(JPS_BLANK_SIDE_START);
  // A blank side is a page of the whole sheet with neutral settings.
  FLOAT plain[6];
  OVL_LAYOUT layout;
  if (OVL_MakeLayout(pdev, &layout) != 0 || OVL_PlaceFullSheet(&layout, plain) != 0) OVL_InitTransform(plain);
  result |= OVL_SetPageTransform(pdev, plain);
  result |= XL_Comment(pdev, "QZCC=00");
  result |= XL_EndPage(pdev, 0) == 0 ? 0 : -1;
  result |= OVL_MarkPageEnd(pdev);
  State(pdev) = (State(pdev) & ~static_cast<DWORD>(JPS_SIDE_OPEN)) | (before & JPS_SIDE_OPEN);
  return result;
}

int GFX_NeedsBlankBack(const PDEV* pdev, LONG kind) {
  if (pdev == nullptr || pdev->layout.sidesPerSheet < 2) return 0;
  if (kind == 2) return GFX_TrayAllowsDuplex(pdev, &pdev->sheet.sheetPaper, pdev->layout.separatorTray) ? 1 : 0;
  if (pdev->jobState.sideIndex != 1 || !pdev->sheet.sheetPaper.duplexAllowed || pdev->layout.booklet) return 0;
  if (pdev->layout.reverseOrder) return 1;
  return kind == 1 && pdev->layout.driverCollation ? 1 : 0;
}

int GFX_SkipBackFace(PDEV* pdev, LONG force) {
  if (pdev == nullptr) return -1;
  JOB_PAGE_STATE& js = pdev->jobState;
  if (js.sideIndex != 1) return 0;
  int result = 0;
  const bool kept = pdev->layout.pagesKept != 0;
  const WORD index = js.sidesEnded;
  if (kept) {
    // The blank back is a page of the recording, so that each replayed
    // copy starts on a sheet of its own.
    if (!(js.recording & REC_ACTIVE)) return -1;
    if (GFX_BeginRecordedPage(pdev, index, js.colorClass, REC_KINDS_BLANK_BACK) != 0) return -1;
  }
  if (pdev->layout.reverseOrder || force) result |= GFX_WriteBlankSide(pdev, pdev->sheet.currentTray);
  result |= GFX_TraceEvent(pdev, GFX_EVENT_SKIP_BACKFACE);
  if (kept) result |= GFX_EndRecordedPage(pdev, index);
  js.sidesEnded++;
  js.sideIndex++;
  js.pagesOnSide = 0;
  return result;
}

int GFX_SeparatorBack(PDEV* pdev, LONG tray, LONG kind) {
  if (pdev == nullptr) return -1;
  if (pdev->layout.separatorMarker) return XL_Comment(pdev, "QZSN=00");
  return GFX_NeedsBlankBack(pdev, kind) ? GFX_WriteBlankSide(pdev, tray) : 0;
}

BOOL GFX_IsOutputBegun(const PDEV* pdev) {
  return pdev != nullptr && (pdev->jobState.state & JPS_OUTPUT_BEGUN) ? TRUE : FALSE;
}

BOOL GFX_PageWithoutOutput(const PDEV* pdev) {
  return pdev != nullptr && pdev->layout.faxMode && pdev->layout.faxCoverOnly ? TRUE : FALSE;
}

LONG GFX_StartColorClass(const PDEV* pdev) {
  // The application's colour override gives every side its class.
  if (pdev->appEscapes.colourOverride) return static_cast<LONG>(pdev->appEscapes.colourValue);
  if (pdev->layout.colorMode == 2) return PAGE_COLOR_COLOUR;
  if (pdev->layout.colorMode == 1) return PAGE_COLOR_MONOCHROME;
  // Automatic: a side recorded for its colour gets its class when it is
  // replayed (render/replay.h); a side written as it comes (a cover page of
  // the user-interface library) leaves it to the device (no marker) rather
  // than call a coloured page monochrome.
  return pdev->jobState.colorClass == PAGE_COLOR_COLOUR ? PAGE_COLOR_COLOUR : PAGE_COLOR_UNDECIDED;
}

BOOL GFX_IsPageColorSettled(const PDEV* pdev) {
  if (pdev == nullptr) return TRUE;
  const bool sideOpen = (pdev->jobState.state & kOpenBits) == kOpenBits;
  return sideOpen && pdev->jobState.colorClass == PAGE_COLOR_UNDECIDED ? FALSE : TRUE;
}

void GFX_MarkPageColor(PDEV* pdev) {
  if (pdev == nullptr) return;
  if ((pdev->jobState.state & kOpenBits) == kOpenBits && pdev->jobState.colorClass == PAGE_COLOR_UNDECIDED)
    pdev->jobState.colorClass = PAGE_COLOR_COLOUR;
}

int GFX_PageBegin(PDEV* pdev) {
  if (pdev == nullptr) return -1;
  State(pdev) |= JPS_OUTPUT_BEGUN;
  std::memcpy(pdev->pageDevmode, pdev->devmode, sizeof pdev->pageDevmode);
  // The private escapes of the document's start have arrived by now.
  GFX_ApplySeparateJobRequest(&pdev->layout, GFX_GetSettingLong(pdev, GFX_FEATURE_SEP_JOBS));
  if (GFX_CheckLayoutSupported(&pdev->layout) != 0) return -1;
  if (PrepareSheet(pdev) != 0) return -1;
  JOB_PAGE_STATE& js = pdev->jobState;
  js.sheets = js.sidesEnded = js.documentPages = js.pagesOnSide = js.sideIndex = 0;
  pdev->sheet.currentTray = static_cast<WORD>(GFX_ChooseTray(pdev));
  js.sideTray = static_cast<SHORT>(pdev->sheet.currentTray);
  js.firstRecordedPage = js.recordedPages = 0;
  js.printedSides = 1;
  js.overlayDefined = 0;
  JOB_LAYOUT& layout = pdev->layout;
  // A form-creation job keeps its pages: the first one becomes the
  // overlay file at the document end.
  if (layout.formOverlayCreate) {
    layout.pagesKept = 1;
    return 0;
  }
  // A fax of its cover sheet alone sends the cover as its one page; with
  // no cover sheet set there would be nothing to send.
  const bool coverOnly = GFX_PageWithoutOutput(pdev) != FALSE;
  if (coverOnly && layout.faxCoverKind == FAX_COVER_NONE) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return -1;
  }
  if (layout.faxPerDestination) {
    // Each destination gets a job of its own, with its header and cover
    // sheet: the pages are recorded and the jobs written at the end.
    if (GFX_PrepareCoverPaper(pdev) != 0) return -1;
    layout.pagesKept = 1;
    return 0;
  }
  // Separate jobs write their header into the file that each job sends.
  // Nothing of a cover-only fax is recorded to wait for the document's end.
  if (layout.deferredHeader && !coverOnly) return 0;
  int result = GFX_BeginJobOutput(pdev, 0);
  if (result == 0 && layout.faxMode && layout.faxCoverKind != FAX_COVER_NONE) {
    BYTE cover[FAX_COVER_DATA_BYTES];
    result = GFX_GetFaxDestination(pdev, 0, cover);
    if (result == 0) result = GFX_WriteCoverSheet(pdev, cover);
    // The cover is the document's page when the pages send nothing.
    if (result == 0 && coverOnly) js.documentPages++;
  }
  // A separator before the document; kept pages get theirs with each
  // replayed copy.
  if (result == 0 && layout.coverSeparatorMode == 2 && !layout.pagesKept) {
    result = GFX_WriteBlankSide(pdev, layout.separatorTray);
    result |= GFX_SeparatorBack(pdev, layout.separatorTray, 2);
  }
  return result;
}

int GFX_PrepareLogicalPage(PDEV* pdev) {
  if (State(pdev) & JPS_LOGICAL_PAGE_OPEN) return -1;
  // A device reset between pages may bring another paper or orientation:
  // the next side is fed with it. Imposed sides keep the sheet of the
  // job's first page, which all their pages are fitted to.
  if ((State(pdev) & JPS_PAPER_CHANGED) && pdev->layout.perPageTrayCheck && !pdev->layout.poster) {
    const SHEET_PAPER before = pdev->sheet.sheetPaper;
    const DWORD landscape = pdev->sheet.landscape;
    SetSheetPaper(pdev);
    // The device's sheet follows the new device as well; what counts as a
    // change is the paper that is fed.
    if (pdev->layout.devicePaperOption) {
      GFX_DevicePaper(pdev);
      GFX_ApplyDevicePaper(pdev);
    }
    const SHEET_PAPER& now = pdev->sheet.sheetPaper;
    if (now.width != before.width || now.length != before.length || pdev->sheet.landscape != landscape)
      pdev->jobState.sheetPaperChanged = 1;
  }
  if (!pdev->jobState.coverPage) return 0;
  // A cover page of the user-interface library is a plain page on a side
  // of its own, printed as it comes: the side the document left open is
  // ended, and the document's sheet values wait until the cover's end.
  int result = 0;
  if (State(pdev) & JPS_SIDE_OPEN) {
    result |= GFX_TraceEvent(pdev, GFX_EVENT_END_WITH_LEFT_NUP);
    result |= GFX_EndSheetSide(pdev);
    if (State(pdev) & JPS_SIDE_OPEN) return -1;
  }
  if (!pdev->coverPageSaved) {
    pdev->coverPageSavedSheet = pdev->sheet;
    pdev->coverPageSavedPagesKept = pdev->layout.pagesKept;
    pdev->coverPageSaved = 1;
  }
  GFX_PlainPageSheet(&pdev->sheet);
  pdev->layout.pagesKept = 0;
  return result;
}

int GFX_BeginSheetSide(PDEV* pdev) {
  if (State(pdev) & (JPS_SIDE_OPEN | JPS_LOGICAL_PAGE_OPEN)) return -1;
  State(pdev) |= JPS_SIDE_OPEN;
  JOB_PAGE_STATE& js = pdev->jobState;
  js.colorClass = pdev->appEscapes.colourOverride ? pdev->appEscapes.colourValue : pdev->layout.colorMode;
  if (GFX_StartSideColours(pdev) != 0) return -1;
  // The turn of the sheet that this side's page transforms start from.
  js.sheetRotationKind = GFX_SheetRotationKind(pdev, js.sidesEnded == 0 ? TRUE : FALSE);
  // Another tray, or another paper after a device reset, cannot go on the
  // back of the last side: that back stays blank and a new sheet begins.
  const bool paperChanged = js.sidesEnded > 0 && js.sheetPaperChanged != 0;
  js.sheetPaperChanged = 0;
  const WORD lastTray = pdev->sheet.currentTray;
  const bool changed = (GFX_CheckSheetChange(pdev) != FALSE) || paperChanged;
  int result = 0;
  if (changed && pdev->layout.sidesPerSheet > 1) {
    // A blank back belongs to the last sheet: it is fed from that sheet's
    // tray, not from the one the new side asks for.
    const WORD nextTray = pdev->sheet.currentTray;
    pdev->sheet.currentTray = lastTray;
    result |= GFX_SkipBackFace(pdev, GFX_NeedsBlankBack(pdev, 0));
    pdev->sheet.currentTray = nextTray;
  }
  js.sideTray = static_cast<SHORT>(pdev->sheet.currentTray);
  // A tray that feeds this paper by its other edge brings the sheet turned
  // against the page: the side's page transforms start from that turn
  // (the printer is told the sheet lies turned), and the pages still land
  // upright where their placement puts them.
  OVL_PAGE_REQUEST request{};
  js.sheetFedTurned = GFX_SidePageRequest(pdev, &request) == 0 && OVL_SheetTurnNeeded(pdev, &request) == 1 ? 1 : 0;
  const WORD sidesPerSheet = pdev->layout.sidesPerSheet > 1 ? 2 : 1;
  if (js.sidesEnded > 0 && (changed || js.sideIndex >= sidesPerSheet)) {
    js.sheets++;
    js.sideIndex = 0;
  }
  result |= GFX_WriteListedSeparators(pdev);
  // The side is recorded when the job needs it in another order.
  if (GFX_RecordSideBegin(pdev) != 0) return -1;
  result |= WriteSheetStart(pdev, GFX_StartColorClass(pdev));
  return result;
}

int GFX_EndSheetSide(PDEV* pdev) {
  if (State(pdev) & JPS_LOGICAL_PAGE_OPEN) return -1;
  int result = 0;
  if (pdev->layout.poster && pdev->layout.posterMarks) {
    // The cut marks of a poster: drawn in device pixels, so that every
    // tile replayed from the page carries them at its own corners.
    pdev->jobState.marksInProgress = 1;
    result |= OVL_DrawCropMarks(pdev);
    pdev->jobState.marksInProgress = 0;
  }
  if (pdev->sheet.nUp > 1 && GFX_GetSettingWord(pdev, GFX_FEATURE_PAGE_BORDERS) != 0) {
    // A frame around each page placed on the side.
    pdev->jobState.marksInProgress = 1;
    result |= OVL_DrawPageBorders(pdev, pdev->jobState.pagesOnSide);
    pdev->jobState.marksInProgress = 0;
  }
  if (!pdev->layout.formOverlayCreate) result |= OVL_EndPage(pdev);
  result |= OVL_MarkPageEnd(pdev);
  result |= GFX_TraceEvent(pdev, GFX_EVENT_END_PHYSICAL);
  if ((pdev->jobState.recording & (REC_ACTIVE | REC_PAGE)) != (REC_ACTIVE | REC_PAGE))
    result |= GFX_FinishSidePageInfo(pdev);
  result |= GFX_RecordSideEnd(pdev);
  CountSheetSide(pdev);
  State(pdev) &= ~static_cast<DWORD>(JPS_SIDE_OPEN | JPS_PAGE_DRAWN);
  return result;
}

int GFX_BeginLogicalPage(PDEV* pdev) {
  if (State(pdev) & JPS_LOGICAL_PAGE_OPEN) return -1;
  State(pdev) |= JPS_LOGICAL_PAGE_OPEN;
  int result = GFX_TraceEvent(pdev, GFX_EVENT_START_PAGE);
  // A page that lies turned on its sheet has its images turned with it.
  // (Landscape booklet pages stand upright on their half.)
  const bool bookletTurns = pdev->layout.booklet && !pdev->sheet.landscape;
  pdev->rotatedPage = bookletTurns || (pdev->sheet.nUp > 1 && OVL_IsPageRotated(pdev)) ? 1 : 0;
  if (pdev->sheet.nUp > 1) {
    // The page's slot on the side: a page that cannot be placed fails
    // rather than print over another one.
    FLOAT matrix[6];
    if (OVL_PlaceCurrentPage(pdev, matrix) != 0) return -1;
    if (pdev->jobState.pagesOnSide > 0) {
      // The clip of the page before lies in its own slot: this page
      // starts from the whole sheet again.
      if (XL_SetClipToPage(pdev) != 0) result = -1;
      PATH_ResetClipState(pdev);
    }
    result |= OVL_SetPageTransform(pdev, matrix);
  } else {
    // One page a side lies at the printable area of its paper, where the
    // application's drawing surface is: zoomed at its fixed scale, fitted
    // to another paper or beside a binding margin. A page recorded for
    // later placement (a booklet half, a poster tile) keeps this transform
    // in its record: the replay places the page's paper, on which the
    // drawing keeps its margins. A side starts with the plain transform: a
    // page that lies just there needs none written.
    const bool recorded = (pdev->jobState.recording & (REC_ACTIVE | REC_PAGE | REC_TRANSFORM)) ==
                          (REC_ACTIVE | REC_PAGE | REC_TRANSFORM);
    FLOAT matrix[6];
    if (OVL_PlaceCurrentPage(pdev, matrix) != 0) return -1;
    FLOAT plain[6];
    OVL_InitTransform(plain);
    if (recorded || std::memcmp(matrix, plain, sizeof plain) != 0) result |= OVL_SetPageTransform(pdev, matrix);
  }
  result |= XL_CommentSr(pdev, pdev->layout.duplexMarkers[0] ? TRUE : FALSE,
                         pdev->layout.duplexMarkers[1] ? TRUE : FALSE);
  return result;
}

int GFX_EndLogicalPage(PDEV* pdev) {
  JOB_PAGE_STATE& js = pdev->jobState;
  if (!(State(pdev) & JPS_LOGICAL_PAGE_OPEN)) {
    if (pdev->layout.skipBlankPages) {
      js.pageFlags = 0;
      return 0;
    }
    // Nothing was drawn: the page is started now so that it is emitted.
    const bool drawnBefore = (State(pdev) & JPS_PAGE_DRAWN) != 0;
    if (GFX_EnsurePageStarted(pdev) != 0) return -1;
    if (!drawnBefore) State(pdev) &= ~static_cast<DWORD>(JPS_PAGE_DRAWN);
  }
  int result = GFX_TraceEvent(pdev, GFX_EVENT_END_LOGICAL);
  State(pdev) &= ~static_cast<DWORD>(JPS_LOGICAL_PAGE_OPEN | JPS_PAPER_CHANGED);
  if (!js.pageEvent) {
    js.pagesOnSide++;
    if (!js.coverPage) js.documentPages++;
  }
  // A cover page of the user-interface library has its side to itself.
  const WORD perSide = pdev->layout.nUp > 1 && !pdev->coverPageSaved ? pdev->layout.nUp : 1;
  if (js.pagesOnSide >= perSide) result |= GFX_EndSheetSide(pdev);
  js.pageFlags = 0;
  return result;
}

int GFX_PageOpen(PDEV* pdev) {
  if (pdev == nullptr) return -1;
  const DWORD s = State(pdev);
  if ((s & JPS_ABORTED) || !(s & JPS_JOB_OPEN) || (s & JPS_LOGICAL_PAGE_OPEN)) return -1;
  int result = 0;
  if (!(s & JPS_OUTPUT_BEGUN) && BeginOutput(pdev) != 0) return -1;
  // The cover sheet was the fax's page: the application's pages send
  // nothing.
  if (GFX_PageWithoutOutput(pdev)) return GFX_PAGE_NO_OUTPUT;
  result |= GFX_PrepareLogicalPage(pdev);
  if (result == 0 && !(State(pdev) & JPS_SIDE_OPEN)) result |= GFX_BeginSheetSide(pdev);
  if (result == 0) result |= GFX_BeginLogicalPage(pdev);
  if (result != 0) {
    // What a side recorded for its colour holds goes out before the job
    // is given up, rather than vanish with the recording.
    OVL_ReplayAfterFailedStart(pdev);
    GFX_JobAbort(pdev);
  }
  return result;
}

}  // extern "C"

namespace {

int EnsurePageStarted(PDEV* pdev, bool keepImage) {
  if (pdev == nullptr) return -1;
  if (State(pdev) & JPS_ABORTED) return -1;
  if (!(State(pdev) & JPS_JOB_OPEN)) {
    pdev->state |= PDEV_DOC_FAILED;
    return -1;
  }
  if (!keepImage && GFX_CloseEscapeImage(pdev, TRUE) != 0) {
    pdev->state |= PDEV_DOC_FAILED;
    return -1;
  }
  State(pdev) |= JPS_PAGE_DRAWN;
  // A page that sends nothing draws nothing, stamps included; its first
  // page start still begins the output (header and cover sheet).
  if (GFX_PageWithoutOutput(pdev)) {
    const int result = GFX_PageOpen(pdev);
    if (result < 0) pdev->state |= PDEV_DOC_FAILED;
    return result;
  }
  if (GFX_InEscapeSection(pdev)) return 0;
  if (!(State(pdev) & JPS_LOGICAL_PAGE_OPEN)) {
    const int result = GFX_PageOpen(pdev);
    if (result != 0) pdev->state |= PDEV_DOC_FAILED;
    if (result == 0 && !(State(pdev) & JPS_LOGICAL_PAGE_OPEN)) return -1;
    return result;
  }
  // A logical page is open: a side recorded only to learn its colour is
  // written as soon as the drawing so far decided it.
  if (OVL_ReplayIfColourKnown(pdev) != 0) {
    // The side's start is lost with its recording: the rest of the job
    // would go out without it.
    pdev->state |= PDEV_DOC_FAILED;
    GFX_JobAbort(pdev);
    return -1;
  }
  return 0;
}

}  // namespace

extern "C" {

int GFX_EnsurePageStarted(PDEV* pdev) { return EnsurePageStarted(pdev, false); }

int GFX_EnsurePageStartedForImage(PDEV* pdev) { return EnsurePageStarted(pdev, true); }

int GFX_PageEnd(PDEV* pdev) {
  if (pdev == nullptr) return -1;
  if ((State(pdev) & JPS_ABORTED) || !(State(pdev) & JPS_JOB_OPEN)) return -1;
  // Nothing of the page is sent; a page on which nothing was drawn still
  // begins the output, so that the cover sheet goes out.
  if (GFX_PageWithoutOutput(pdev)) return (State(pdev) & JPS_OUTPUT_BEGUN) ? 0 : BeginOutput(pdev);
  int result = GFX_EndLogicalPage(pdev);
  if (pdev->coverPageSaved && !(State(pdev) & JPS_SIDE_OPEN)) {
    // The cover page is out: the document's pages go on as they were.
    pdev->sheet = pdev->coverPageSavedSheet;
    pdev->layout.pagesKept = pdev->coverPageSavedPagesKept;
    pdev->coverPageSaved = 0;
  }
  if (result != 0) GFX_JobAbort(pdev);
  return result;
}

// ---- entry point workers ----

BOOL GFX_StartPage(PDEV* pdev) {
  UTIL_TraceDevmode(UTIL_TRACE_KIND_START_PAGE, nullptr, pdev->devmode, pdev->second);
  if (pdev->state & PDEV_DOC_FAILED) return FALSE;
  if (pdev->state & PDEV_IN_PAGE) return TRUE;
  if (!GFX_IsOutputBegun(pdev)) {
    FONT_StartDocumentFonts(pdev);  // a new document downloads its fonts afresh, with the whole budget
    pdev->state |= PDEV_PAGE_BEGUN;
  }
  pdev->state |= PDEV_IN_PAGE;
  pdev->state &= ~PDEV_CONTINUING;
  return TRUE;
}

BOOL GFX_SendPage(PDEV* pdev) {
  BOOL result = TRUE;
  if (RAST_FlushImageQueue(pdev, 1) != 0) result = FALSE;  // queued images go on the page before it ends
  FONT_DiscardDownloadedFonts(pdev);                        // fonts live for one page on the printer
  if (GFX_PageEnd(pdev) != 0) result = FALSE;
  pdev->state &= ~PDEV_IN_PAGE;
  return result;
}

}  // extern "C"
