// The job steps of a document: set-up and open at the document start, the
// document end, the abort and the release of the job's resources, and the
// document entry points' workers.
#include <cstring>

#include "core/trace.h"
#include "raster/image_queue.h"
#include "raster/source_rows.h"
#include "render/escape.h"
#include "render/fax.h"
#include "render/job_flow.h"
#include "render/output_stream.h"
#include "render/pdev.h"
#include "render/replay.h"
#include "render/settings.h"
#include "render/xform_state.h"
#include "win/error.h"
#include "text/font_download_list.h"
#include "text/font_substitute.h"

namespace {

DWORD& State(PDEV* pdev) { return pdev->jobState.state; }

constexpr DM_FEATURE_ID kFeatureNUpCount = 295;
constexpr DM_FEATURE_ID kFeatureLayoutKind = 321;
constexpr WORD kLayoutBooklet = 2;

void CopyName(WCHAR* to, LPCWSTR from) {
  size_t n = 0;
  if (from != nullptr) {
    while (n < JOB_LAYOUT_NAME_CHARS - 1 && from[n] != 0) {
      to[n] = from[n];
      ++n;
    }
  }
  to[n] = 0;
}

// The job's page transform state goes with the job; the bits of an open
// job are cleared.
void FreeXform(PDEV* pdev) {
  OVL_FreeXformState(pdev->xform);
  pdev->xform = nullptr;
}

// A recording left by an abandoned job: the page being recorded is closed
// (the sink back to the job) and the page store deleted.
void DropRecording(PDEV* pdev) {
  if (pdev->stream != nullptr && pdev->stream->pageOpen) OUT_StreamEndPage(pdev->stream);
  pdev->jobState.recording &= ~static_cast<DWORD>(REC_PAGE | REC_KINDS_MASK);
  GFX_StopRecording(pdev);
  pdev->jobState.recording = 0;
}

void FreeJobResources(PDEV* pdev) {
  DropRecording(pdev);
  // A registration whose job was not sent is given back unrun.
  GFX_ReleaseDocMon(pdev);
  // The file of separate jobs goes with the job, sent or not.
  GFX_DeleteTempFile(pdev);
  FreeXform(pdev);
  GFX_FreeJobEnvelope(pdev);
  State(pdev) &= ~static_cast<DWORD>(JPS_JOB_OPEN | JPS_OUTPUT_BEGUN);
}

// A job abandoned while it went on (its fax data file was missing when
// its header was written) keeps its resources until its end or abort,
// which close it as an abort does. TRUE when the job was such a one.
bool EndAbandonedJob(PDEV* pdev) {
  if (!(State(pdev) & JPS_ABORTED) || !(State(pdev) & JPS_JOB_OPEN)) return false;
  DropRecording(pdev);
  GFX_CloseJobStream(pdev);
  FreeJobResources(pdev);
  State(pdev) &= JPS_ABORTED;
  return true;
}

DDD_READER* MainReader(const PDEV* pdev) {
  if (pdev->mainReader != nullptr) return pdev->mainReader;
  return pdev->model != nullptr ? pdev->model->mainReader : nullptr;
}

}  // namespace

extern "C" {

int GFX_JobSetup(PDEV* pdev, HANDLE printer) {
  if (pdev == nullptr) return -1;
  std::memset(&pdev->layout, 0, sizeof pdev->layout);
  std::memset(&pdev->sheet, 0, sizeof pdev->sheet);
  std::memset(&pdev->jobState, 0, sizeof pdev->jobState);
  std::memset(&pdev->docMonFaxTexts, 0, sizeof pdev->docMonFaxTexts);
  pdev->coverPageSaved = 0;
  DDD_DEVICE_FLAGS flags{};
  DDD_GetDeviceFlags(MainReader(pdev), &flags);
  // Duplex, N-up and colour set by the application's escapes count for the
  // whole document: they are in the settings before the layout is made.
  if (GFX_ApplyAppEscapeSettings(pdev) != 0) return -1;
  const DWORD version = GFX_PclXlVersion(GFX_GetSettingLong(pdev, GFX_FEATURE_XL_VERSION));
  int result = GFX_ComputeJobLayout(&pdev->layout, version, pdev, &flags);
  if (result == 0) GFX_ComputeMarkLayout(&pdev->layout, pdev, &flags);
  pdev->layout.spooler = printer;
  pdev->layout.secondHandle = nullptr;
  // A send list belongs to the document it came with.
  if (pdev->directFax) GFX_FreeFaxSendList(pdev);
  result |= GFX_CreateStream(pdev);
  return result != 0 ? -1 : 0;
}

int GFX_JobOpen(PDEV* pdev, LPCWSTR documentName, LPCWSTR outputName) {
  if (pdev == nullptr) return -1;
  State(pdev) &= ~static_cast<DWORD>(JPS_ABORTED);
  GFX_TraceComment(pdev, nullptr, GFX_TRACE_START_TIME);
  State(pdev) = JPS_JOB_OPEN;
  pdev->jobState.recording = 0;
  CopyName(pdev->layout.documentName, documentName);
  CopyName(pdev->layout.outputName, outputName);
  // Every job matches faces through the small table of equivalent names.
  FONT_SelectAliasTable(2);
  // Every logical page is placed through the job's page transform state.
  FreeXform(pdev);
  pdev->xform = OVL_CreateXformState(pdev, 0);
  if (pdev->xform == nullptr) return -1;
  return GFX_OpenJobStream(pdev) != 0 ? -1 : 0;
}

int GFX_InitJobRecord(PDEV* pdev, DWORD jobId) {
  if (pdev == nullptr) return -1;
  pdev->job = nullptr;
  if (jobId != 0) pdev->spoolerJobId = jobId;
  return 0;
}

int GFX_JobFinish(PDEV* pdev) {
  if (pdev == nullptr) return -1;
  if (EndAbandonedJob(pdev)) return -1;
  if ((State(pdev) & JPS_ABORTED) || !(State(pdev) & JPS_JOB_OPEN)) return -1;
  // A fax of its cover sheet alone sends the cover even when its document
  // ended no page.
  if (GFX_PageWithoutOutput(pdev) && !GFX_IsOutputBegun(pdev) && GFX_PageEnd(pdev) != 0) return -1;
  int result = 0;
  if (State(pdev) & JPS_LOGICAL_PAGE_OPEN) {
    result |= GFX_TraceEvent(pdev, GFX_EVENT_END_WITHOUT_END_PAGE);
    result |= GFX_EndLogicalPage(pdev);
    if (State(pdev) & JPS_LOGICAL_PAGE_OPEN) result = -1;
  }
  if (State(pdev) & JPS_SIDE_OPEN) {
    result |= GFX_TraceEvent(pdev, GFX_EVENT_END_WITH_LEFT_NUP);
    result |= GFX_EndSheetSide(pdev);
    if (State(pdev) & JPS_SIDE_OPEN) result = -1;
  }
  // A duplex document that ends on a front face: its back stays blank,
  // so that the next copy or the reversed first page starts a new sheet.
  if (GFX_NeedsBlankBack(pdev, 1)) result |= GFX_SkipBackFace(pdev, 1);
  pdev->jobState.sheets++;
  if (pdev->jobState.documentPages > 0) {
    if (pdev->jobState.recording & REC_ACTIVE) {
      result |= GFX_ReplayAtDocumentEnd(pdev);
    } else {
      const JOB_LAYOUT& layout = pdev->layout;
      if (layout.separatorAfterDocument) {
        if (pdev->xform == nullptr || OVL_ResetPageState(pdev->xform) != 0) result = -1;
        // From the document's own tray the separator needs a sheet of its
        // own after a document that ended on a front face.
        if (layout.separatorAfterTray == pdev->sheet.currentTray)
          result |= GFX_SeparatorBack(pdev, layout.separatorAfterTray, 2);
        result |= GFX_WriteBlankSide(pdev, layout.separatorAfterTray);
      }
      result |= GFX_EndJobOutput(pdev);
    }
    if (pdev->layout.faxMode) result |= GFX_DeleteOneTimeFile(pdev);
    result |= GFX_CloseJobStream(pdev);
    // The monitor follows a job that was handed to the spooler whole.
    if (result == 0) result |= GFX_RunDocMon(pdev);
  } else {
    result |= GFX_CloseJobStream(pdev);
  }
  FreeJobResources(pdev);
  // The application's overrides end with its document.
  result |= GFX_RestoreAppEscapeSettings(pdev);
  return result != 0 ? -1 : 0;
}

int GFX_JobAbort(PDEV* pdev) {
  if (pdev == nullptr) return -1;
  if (EndAbandonedJob(pdev)) return -1;
  if ((State(pdev) & JPS_ABORTED) || !(State(pdev) & JPS_JOB_OPEN)) return -1;
  State(pdev) |= JPS_ABORTED;
  DropRecording(pdev);
  // What was buffered still goes to the spooler; nothing after it.
  GFX_CloseJobStream(pdev);
  FreeJobResources(pdev);
  State(pdev) &= JPS_ABORTED;
  return 0;
}

int GFX_JobRelease(PDEV* pdev) {
  if (pdev == nullptr) return -1;
  pdev->layout.spooler = nullptr;
  // The aborted bit stays until the next document start.
  State(pdev) &= JPS_ABORTED;
  pdev->jobState.recording = 0;
  FreeXform(pdev);
  RAST_EndJobImages(pdev);  // queued images and the job's image and colour state
  GFX_DestroyStream(pdev);
  return 0;
}

int GFX_JobMarkReset(PDEV* newPdev, const PDEV* oldPdev) {
  if (newPdev == nullptr || oldPdev == nullptr) return -1;
  if ((newPdev->jobState.state & JPS_ABORTED) || (oldPdev->jobState.state & JPS_ABORTED) ||
      (newPdev->jobState.state & JPS_LOGICAL_PAGE_OPEN))
    return -1;
  newPdev->jobState.state |= JPS_PAPER_CHANGED;
  return 0;
}

BOOL GFX_JobTurnsPages(const PDEV* pdev) {
  if (pdev == nullptr) return FALSE;
  const WORD nUp = GFX_GetSettingWord(pdev, kFeatureNUpCount);
  const bool across = nUp == 2 || nUp == 8 || nUp == 32;
  const bool booklet = GFX_GetSettingWord(pdev, kFeatureLayoutKind) == kLayoutBooklet;
  return across || booklet ? TRUE : FALSE;
}

// ---- entry point workers ----

BOOL GFX_StartDoc(PDEV* pdev, LPCWSTR documentName, DWORD jobId) {
  UTIL_TraceDevmode(UTIL_TRACE_KIND_START_DOC, u"<INPUT  DEVMODE>", pdev->devmode, pdev->second);
  pdev->state |= PDEV_DOC_OPEN;
  if (jobId != 0) pdev->spoolerJobId = jobId;
  if (pdev->state & PDEV_CONTINUING) return TRUE;
  int result = GFX_JobSetup(pdev, pdev->printer);
  result |= GFX_JobOpen(pdev, documentName, nullptr);
  result |= GFX_InitJobRecord(pdev, jobId);
  result |= RAST_BeginJobImages(pdev);  // image context, queue and colour context of the job
  // A job whose pages lie turned on their sheets (two, eight or 32 pages a
  // sheet, booklets) turns its images with them.
  if (result == 0 && GFX_JobTurnsPages(pdev)) pdev->rotateBuffer = RAST_CreateRotateBuffer();
  pdev->state &= ~(PDEV_PAGE_BEGUN | PDEV_IN_PAGE);
  if (result != 0) {
    pdev->state |= PDEV_DOC_FAILED;
    return FALSE;
  }
  return TRUE;
}

BOOL GFX_EndDoc(PDEV* pdev, ULONG flags) {
  const ULONG abortDoc = 1;  // ED_ABORTDOC
  FONT_DiscardDownloadedFonts(pdev);
  if (flags & abortDoc) {
    GFX_JobAbort(pdev);
  } else if ((pdev->state & PDEV_PAGE_BEGUN) || GFX_PageWithoutOutput(pdev)) {
    GFX_JobFinish(pdev);
  }
  GFX_JobRelease(pdev);
  pdev->state &= ~(PDEV_DOC_OPEN | PDEV_PAGE_BEGUN | PDEV_CONTINUING);
  return TRUE;
}

}  // extern "C"
