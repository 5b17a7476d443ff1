// Separator sheets before listed sheets of the document: each listed
// number puts one blank sheet from the separator tray in front of that
// sheet, once.
#include "render/job_flow.h"
#include "render/pdev.h"
#include "render/replay.h"
#include "render/xform_state.h"
#include "xl/operators.h"

namespace {

// One blank side of the separator sheet, with the marker that has the
// device turn it out when `marker` is set. With pages kept for replay it
// is a page of the recording of its own, so that every replayed copy, in
// either order, has it where the document had it.
int SeparatorSide(PDEV* pdev, LONG tray, bool kept, bool marker) {
  JOB_PAGE_STATE& js = pdev->jobState;
  if (!kept) {
    int result = GFX_WriteBlankSide(pdev, tray);
    if (marker) result |= XL_Comment(pdev, "QZSN=00");
    return result;
  }
  const WORD index = js.sidesEnded;
  if (GFX_BeginRecordedPage(pdev, index, js.colorClass, REC_KINDS_BLANK_BACK) != 0) return -1;
  int result = GFX_WriteBlankSide(pdev, tray);
  if (marker) result |= XL_Comment(pdev, "QZSN=00");
  result |= GFX_EndRecordedPage(pdev, index);
  // The recording's pages follow the sides: the next side is the page
  // after the separator's.
  js.sidesEnded++;
  return result;
}

int SeparatorSheet(PDEV* pdev, LONG tray, bool kept) {
  JOB_PAGE_STATE& js = pdev->jobState;
  int result = 0;
  if (pdev->xform == nullptr || OVL_ResetPageState(pdev->xform) != 0) result = -1;
  const bool marker = pdev->layout.separatorMarker != 0;
  result |= SeparatorSide(pdev, tray, kept, marker);
  if (!marker && GFX_NeedsBlankBack(pdev, 2)) {
    // The back of the separator sheet, so that the document's sheet starts
    // on a front face.
    const WORD side = js.sideIndex;
    js.sideIndex = 1;
    result |= SeparatorSide(pdev, tray, kept, false);
    js.sideIndex = side;
  }
  return result;
}

}  // namespace

extern "C" {

int GFX_WriteListedSeparators(PDEV* pdev) {
  if (pdev == nullptr) return -1;
  JOB_LAYOUT& layout = pdev->layout;
  if (!layout.listedSeparators) return 0;
  // A booklet's or a poster's sheets are laid out at the replay, not as
  // the document's sheets come: there is no listed sheet to put one before.
  // A job that creates a form overlay prints no sheets at all.
  if (layout.booklet || layout.poster || layout.formOverlayCreate) return 0;
  JOB_PAGE_STATE& js = pdev->jobState;
  const WORD sheet = static_cast<WORD>(js.sheets + 1);
  const bool kept = layout.pagesKept != 0;
  const SHORT sideTray = js.sideTray;
  int result = 0;
  for (WORD& listed : layout.listedSeparatorSheets) {
    if (listed == 0 || listed != sheet) continue;
    listed = 0;  // each number is used once
    if (kept && !(js.recording & REC_ACTIVE) && GFX_StartRecording(pdev, js.sidesEnded, REC_STEP_LONG) != 0) {
      result = -1;
      break;
    }
    result |= SeparatorSheet(pdev, layout.listedSeparatorTray, kept);
  }
  // The document's side keeps its own tray.
  js.sideTray = sideTray;
  return result;
}

}  // extern "C"
