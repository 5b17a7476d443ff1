// The stream's session and page frame as the job flow drives it: session
// start and end, the start of a sheet side with its colour marker, the end
// of a page, and the page transform through the job's transform state.
#include <cstring>

#include "render/compose.h"
#include "render/job_state.h"
#include "render/overlay.h"
#include "render/pdev.h"
#include "render/replay.h"
#include "render/settings.h"
#include "xl/operators.h"
#include "xl/state_cache.h"

namespace {

constexpr DM_FEATURE_ID kSettingResolutionX = 20;
constexpr DM_FEATURE_ID kSettingResolutionY = 21;
constexpr DM_FEATURE_ID kSettingErrorReport = 1336;
constexpr WORD kDefaultDpi = 600;
constexpr BYTE kMeasureInch = 0;
constexpr BYTE kErrorReportBackChannelAndPage = 3;
constexpr BYTE kDefaultDataSource = 0;
constexpr BYTE kBinaryLowByteFirst = 1;
constexpr DWORD kCustomUnitsMillimetre = 1;
// A page is recorded for later placement when the recording word has its
// master bit, the active bit and the page-start kind.
constexpr DWORD kRecordingMaster = 0x8000;
constexpr DWORD kRecordingActive = 0x0001;
constexpr DWORD kRecordingPageStart = 0x0004;
constexpr DWORD kRecordingPageEnd = 0x0008;
constexpr DWORD kRecordingEndMark = 0x0010;
constexpr DWORD kRecordingTransform = 0x0020;

bool RecordsKind(const PDEV* pdev, DWORD kind) {
  return (pdev->jobState.recording & (kRecordingMaster | kRecordingActive | kind)) ==
         (kRecordingMaster | kRecordingActive | kind);
}

int Record(PDEV* pdev, WORD type, WORD n, const void* data) {
  return OUT_WritePageRecord(pdev->stream, type, n, data) == 0 ? 0 : -1;
}

bool OutputBegun(const PDEV* pdev) { return pdev && (pdev->jobState.state & JPS_OUTPUT_BEGUN) != 0; }

bool Recording(const PDEV* pdev) {
  return (pdev->jobState.recording & (kRecordingMaster | kRecordingActive)) == (kRecordingMaster | kRecordingActive);
}

DWORD FloatBits(FLOAT f) {
  DWORD bits = 0;
  std::memcpy(&bits, &f, sizeof(bits));
  return bits;
}

void ForgetPrinterState(PDEV* pdev) {
  if (pdev->xform) {
    OVL_ResetPageState(pdev->xform);
  } else {
    XL_ResetStateCache(&pdev->xlCache);
  }
}

}  // namespace

extern "C" {

int OVL_WriteSessionStart(PDEV* pdev) {
  if (!pdev) return -1;
  WORD ux = GFX_GetSettingWord(pdev, kSettingResolutionX);
  WORD uy = GFX_GetSettingWord(pdev, kSettingResolutionY);
  // Without readable settings the sheet's resolution is the unit: the
  // coordinates written are device pixels either way.
  if (ux == 0) ux = pdev->sheet.resolutionX ? pdev->sheet.resolutionX : kDefaultDpi;
  if (uy == 0) uy = pdev->sheet.resolutionY ? pdev->sheet.resolutionY : ux;
  const BYTE report = GFX_GetSettingWord(pdev, kSettingErrorReport) ? kErrorReportBackChannelAndPage : 0;
  if (XL_BeginSession(pdev, ux, uy, kMeasureInch, report) != 0) return -1;
  if (XL_OpenDataSource(pdev, kDefaultDataSource, kBinaryLowByteFirst) != 0) return -1;
  return 0;
}

int OVL_WriteSessionEnd(PDEV* pdev) {
  if (!pdev) return -1;
  // A job that creates a form overlay writes the overlay's body only; the
  // job that uses it has the session.
  if (pdev->layout.formOverlayCreate) return 0;
  if (XL_CloseDataSource(pdev) != 0) return -1;
  if (XL_EndSession(pdev) != 0) return -1;
  return 0;
}

int OVL_WriteBeginPage(PDEV* pdev, LONG pageKind, DWORD mediaSource, DWORD mediaSize, FLOAT customWidthMm,
                       FLOAT customHeightMm) {
  if (!pdev) return -1;
  const LONG kind = pageKind & 0xF;
  if (kind == PAGE_COLOR_MONOCHROME || kind == PAGE_COLOR_COLOUR) {
    if (XL_CommentPageColor(pdev, kind == PAGE_COLOR_MONOCHROME ? 1u : 3u) != 0) return -1;
  }
  const bool custom = (mediaSize & XL_OMIT) != 0;
  if (custom && !(customWidthMm > 0.0f && customHeightMm > 0.0f)) return -1;
  // The side says which face of a two-sided sheet it is; a one-sided job
  // says it is one-sided.
  DWORD simplex = 0;
  DWORD duplex = XL_OMIT;
  DWORD face = XL_OMIT;
  if (pdev->sheet.duplexKind != 0 || pdev->layout.booklet) {
    // A booklet's sheets are flipped on their short edge.
    simplex = XL_OMIT;
    duplex = pdev->sheet.duplexKind == 1 || pdev->layout.booklet ? 0 : 1;
    face = pdev->jobState.sideIndex == 0 ? 0 : 1;
  }
  // Upright always: pages that lie turned on the sheet are turned by their
  // page transforms.
  if (XL_BeginPage(pdev, 0, mediaSource, mediaSize, custom ? FloatBits(customWidthMm) : 0,
                   custom ? FloatBits(customHeightMm) : 0, custom ? kCustomUnitsMillimetre : 0, nullptr, XL_OMIT,
                   simplex, duplex, face) != 0) {
    return -1;
  }
  // A new page starts from the printer's default graphics state.
  ForgetPrinterState(pdev);
  return 0;
}

int OVL_StartPage(PDEV* pdev, LONG colorClass, DWORD mediaSource, DWORD paperCode, FLOAT customWidthMm,
                  FLOAT customHeightMm) {
  if (!OutputBegun(pdev)) return -1;
  // A recorded page start is a control record the job flow writes itself
  // (OVL_RecordPageStart).
  if (Recording(pdev) && (pdev->jobState.recording & kRecordingPageStart)) return -1;
  // A job that creates a form overlay writes only the page's drawing.
  if (pdev->layout.formOverlayCreate) return 0;
  DWORD overlay = 0;
  if (OVL_OverlayBeforePageStart(pdev, FALSE, &overlay) != 0) return -1;
  if (OVL_WriteBeginPage(pdev, colorClass, mediaSource, paperCode, customWidthMm, customHeightMm) != 0) return -1;
  return OVL_OverlayAfterPageStart(pdev, overlay);
}

int OVL_RecordPageStart(PDEV* pdev, const REC_PAGE_START_DATA* start) {
  if (!OutputBegun(pdev) || !start || !RecordsKind(pdev, kRecordingPageStart)) return -1;
  if (Record(pdev, PAGE_RECORD_PAGE_START, sizeof *start, start) != 0) return -1;
  // The page's drawing keeps to its own graphics state, so that a second
  // page replayed onto the same side starts from the same state. A form's
  // page has no end of its own to restore it: the page using the form
  // saves its state around it. A side recorded only for its colour is
  // replayed alone, as it would have been written: nothing is pushed.
  const bool kept = (pdev->jobState.recording & REC_KEEP) != 0;
  if (kept && !pdev->layout.formOverlayCreate && XL_PushGS(pdev) != 0) return -1;
  ForgetPrinterState(pdev);
  return 0;
}

int OVL_EndPage(PDEV* pdev) {
  if (!OutputBegun(pdev)) return -1;
  if (RecordsKind(pdev, kRecordingPageEnd)) {
    if (XL_PopGS(pdev) != 0) return -1;
    return Record(pdev, PAGE_RECORD_PAGE_END, 0, nullptr);
  }
  if (pdev->layout.formOverlayCreate) return 0;
  return XL_EndPage(pdev, 0) == 0 ? 0 : -1;
}

int OVL_MarkPageEnd(PDEV* pdev) {
  if (!OutputBegun(pdev)) return -1;
  return RecordsKind(pdev, kRecordingEndMark) ? Record(pdev, PAGE_RECORD_PAGE_END_MARK, 0, nullptr) : 0;
}

int OVL_ClipToPageRecorded(PDEV* pdev) {
  if (!OutputBegun(pdev)) return -1;
  if (Recording(pdev)) return Record(pdev, PAGE_RECORD_CLIP_TO_PAGE, 0, nullptr);
  return XL_SetClipToPage(pdev) == 0 ? 0 : -1;
}

int OVL_SetPageTransform(PDEV* pdev, const FLOAT matrix[6]) {
  if (!pdev || !matrix) return -1;
  const DWORD active = JPS_JOB_OPEN | JPS_OUTPUT_BEGUN | JPS_SIDE_OPEN;
  if ((pdev->jobState.state & active) != active) return 0;
  if (RecordsKind(pdev, kRecordingTransform)) {
    // Placed when the page is replayed: the record keeps the matrix, the
    // cache what the page now holds.
    REC_TRANSFORM_DATA data{};
    std::memcpy(data.matrix, matrix, sizeof data.matrix);
    const DWORD word = pdev->jobState.recording;
    data.flags[0] = (word & 0x40) != 0;
    data.flags[1] = (word & 0x80) != 0;
    data.flags[2] = (word & 0x100) != 0;
    data.pageState = pdev->jobState.state;
    std::memcpy(data.pageInfo, &pdev->sheet.sheetPaper, sizeof data.pageInfo);
    data.layoutValue = pdev->layout.nUp;
    if (Record(pdev, PAGE_RECORD_TRANSFORM, sizeof data, &data) != 0) return -1;
    return OVL_CachePageTransform(pdev->xform, matrix);
  }
  return OVL_ApplyPageTransform(pdev->xform, matrix);
}

int OVL_WritePageTransform(PDEV* pdev, const FLOAT matrix[6]) {
  if (!pdev || !pdev->xform || !matrix) return -1;
  const LONG previous = OVL_EnableTransformCache(pdev->xform, 0);
  const int rc = OVL_ApplyPageTransform(pdev->xform, matrix);
  OVL_EnableTransformCache(pdev->xform, previous);
  return rc;
}

int OVL_ReplayIfColourKnown(PDEV* pdev) {
  if (!pdev) return -1;
  const DWORD all = JPS_JOB_OPEN | JPS_OUTPUT_BEGUN | JPS_SIDE_OPEN | JPS_LOGICAL_PAGE_OPEN;
  if ((pdev->jobState.state & all) != all) return -1;
  // Only a side recorded to learn its colour waits for it; once the class
  // is known the side is written and the rest of it goes out directly.
  if (!Recording(pdev) || (pdev->jobState.recording & REC_KEEP)) return 0;
  if (pdev->jobState.colorClass == PAGE_COLOR_UNDECIDED) return 0;
  return OVL_ReplayColourPage(pdev);
}

}  // extern "C"
