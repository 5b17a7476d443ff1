// Jobs written from a recording in another form than the one job of the
// document: the form overlay file of a form-creation job, and the same job
// sent several times as separate jobs.
#include <cstring>

#include "render/job_flow.h"
#include "render/output_stream.h"
#include "render/overlay.h"
#include "render/pdev.h"
#include "render/replay.h"
#include "win/error.h"
#include "win/file.h"

namespace {

// Pieces in which the file of separate jobs is sent.
constexpr DWORD kSendPiece = 32768;

bool Active(const PDEV* pdev) { return (pdev->jobState.recording & REC_ACTIVE) != 0; }

bool PageRecorded(const PDEV* pdev) {
  return (pdev->jobState.recording & (REC_ACTIVE | REC_PAGE)) == (REC_ACTIVE | REC_PAGE);
}

// Sends the whole file to the stream's current sink.
int SendFile(PDEV* pdev, HANDLE file) {
  if (OUT_SeekFile(file, 0) != 0) return -1;
  BYTE piece[kSendPiece];
  for (;;) {
    DWORD count = 0;
    if (!OUT_ReadFile(file, piece, sizeof piece, &count)) return -1;
    if (count == 0) return 0;
    if (OUT_StreamWrite(pdev->stream, count, piece) != static_cast<LONG>(count)) return -1;
  }
}

}  // namespace

extern "C" {

int GFX_FinishFormJob(PDEV* pdev) {
  if (pdev == nullptr || pdev->stream == nullptr || !Active(pdev)) return -1;
  JOB_PAGE_STATE& js = pdev->jobState;
  int result = 0;
  if (PageRecorded(pdev)) result |= GFX_EndRecordedPage(pdev, static_cast<WORD>(js.firstRecordedPage + js.recordedPages));
  if (result != 0 || js.recordedPages == 0) return -1;
  // The user-interface library may take the form's bytes itself from the
  // job; otherwise they go into the overlay file.
  const bool outside = pdev->layout.formFileOutside != 0;
  WCHAR path[OVL_OVERLAY_PATH_MAX + 1] = {};
  if (!outside) {
    const int opened = OVL_DirectOutputToOverlay(pdev, path);
    if (opened == OVL_FORM_SKIPPED) return 0;
    if (opened != 0) return -1;
  }
  result |= GFX_BeginJobOutput(pdev, 0);
  if (result == 0) {
    result |= OVL_ReplayRecordedPage(pdev, js.firstRecordedPage, REPLAY_PAGE_START, nullptr, -1,
                                     pdev->layout.colorMode, -1);
  }
  result |= GFX_EndJobOutput(pdev);
  if (!outside) {
    OUT_StreamSetFileMessage(pdev->stream, 0);
    if (OUT_StreamEndFile(pdev->stream) != 0) result = -1;
    // A form that was not written whole would be executed beneath every
    // page of the jobs that use it: it is not left behind.
    if (result != 0) DeleteFileW(path);
  }
  return result;
}

int GFX_SendSeparateJobs(PDEV* pdev) {
  if (pdev == nullptr || pdev->stream == nullptr) return -1;
  OUTPUT_STREAM* stream = pdev->stream;
  const DWORD count = pdev->layout.separateJobRequest[1];
  if (!pdev->layout.separateJobs || count == 0 || stream->tempFile[0] == 0) return -1;
  HANDLE file = OUT_OpenFile(stream->tempFile, OUT_FILE_READ_ONLY);
  if (file == INVALID_HANDLE_VALUE) return -1;
  int result = 0;
  for (DWORD i = 0; i < count; ++i) {
    // The first job is the spooler's job of the document; each further
    // one a RAW job of its own on the same printer.
    if (i > 0 && GFX_NewRawJob(pdev, pdev->layout.documentName) != 0) {
      result = -1;
      break;
    }
    int sent = SendFile(pdev, file);
    sent |= GFX_EndJobPart(pdev);
    if (sent != 0) {
      result = -1;
      break;
    }
  }
  OUT_CloseFile(file);
  result |= GFX_DeleteTempFile(pdev);
  return result;
}

}  // extern "C"
