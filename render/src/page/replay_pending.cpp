// The page the page flow keeps pending: a side recorded only to learn its
// colour class, which is written (replayed) once its class is known, or
// when the job cannot go on without it.
#include "render/job_state.h"
#include "render/pdev.h"
#include "render/replay.h"

namespace {

bool Recording(const PDEV* pdev) { return (pdev->jobState.recording & REC_ACTIVE) != 0; }

// A colour-only side: being recorded, not kept, the first of its recording.
bool Pending(const PDEV* pdev) {
  const JOB_PAGE_STATE& js = pdev->jobState;
  const DWORD page = REC_ACTIVE | REC_PAGE;
  return (js.recording & page) == page && !(js.recording & REC_KEEP) && js.recordedPages == 0;
}

}  // namespace

extern "C" {

int GFX_BeginSheetStep(PDEV* pdev, WORD page) {
  if (pdev == nullptr) return -1;
  if (!Recording(pdev)) return 0;
  return GFX_EndRecordedPage(pdev, page);
}

int GFX_EndSheetStep(PDEV* pdev) {
  if (pdev == nullptr) return -1;
  if (!Recording(pdev)) return 0;
  return GFX_StopRecording(pdev);
}

int OVL_ReplayPendingPage(PDEV* pdev) {
  if (pdev == nullptr) return -1;
  if (!Pending(pdev)) return 0;
  return OVL_ReplayColourPage(pdev);
}

int OVL_ReplayAfterFailedStart(PDEV* pdev) {
  if (pdev == nullptr) return -1;
  const DWORD bits = JPS_JOB_OPEN | JPS_OUTPUT_BEGUN | JPS_SIDE_OPEN | JPS_LOGICAL_PAGE_OPEN;
  if ((pdev->jobState.state & bits) != bits) return 0;
  return OVL_ReplayPendingPage(pdev);
}

}  // extern "C"
