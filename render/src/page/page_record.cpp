// The recording word of a job: which sheet sides are recorded into the page
// store, and what happens to a recorded side when it ends.
#include <cstring>

#include "render/job_flow.h"
#include "render/pdev.h"
#include "render/replay.h"
#include "render/spool_files.h"
#include "render/xform_state.h"
#include "win/error.h"

namespace {

DWORD& Word(PDEV* pdev) { return pdev->jobState.recording; }

bool PageRecorded(const PDEV* pdev) {
  return (pdev->jobState.recording & (REC_ACTIVE | REC_PAGE)) == (REC_ACTIVE | REC_PAGE);
}

bool Active(const PDEV* pdev) { return (pdev->jobState.recording & REC_ACTIVE) != 0; }

// The index the next recorded page must have.
WORD NextIndex(const PDEV* pdev) {
  return static_cast<WORD>(pdev->jobState.firstRecordedPage + pdev->jobState.recordedPages);
}

int Refuse() {
  SetLastError(ERROR_INVALID_FUNCTION);
  return -1;
}

}  // namespace

extern "C" {

int GFX_StartRecording(PDEV* pdev, WORD first, WORD step) {
  if (pdev == nullptr || pdev->stream == nullptr || !GFX_IsOutputBegun(pdev) || Word(pdev) != 0) return Refuse();
  if (OUT_StreamBeginRecording(pdev->stream, first, SPOOL_PAGE_ENTRY_SIZE, step) != 0) return -1;
  Word(pdev) = REC_ACTIVE;
  pdev->jobState.firstRecordedPage = first;
  pdev->jobState.recordedPages = 0;
  return 0;
}

int GFX_BeginRecordedPage(PDEV* pdev, WORD index, LONG colorClass, DWORD kinds) {
  if (pdev == nullptr || pdev->stream == nullptr || Word(pdev) != REC_ACTIVE) return Refuse();
  if (kinds == 0 || (kinds & ~REC_KINDS_MASK) != 0 || index != NextIndex(pdev)) return Refuse();
  if (OUT_StreamBeginPage(pdev->stream, index) != 0) return -1;
  pdev->jobState.colorClass = colorClass;
  Word(pdev) = REC_ACTIVE | REC_PAGE | kinds;
  SPOOL_PAGE_ENTRY entry{};
  std::memcpy(entry.sheetPaper, &pdev->sheet.sheetPaper, sizeof entry.sheetPaper);
  entry.landscape = pdev->sheet.landscape;
  entry.colorClass = colorClass;
  return OUT_StreamPutEntry(pdev->stream, index, &entry) == 0 ? 0 : -1;
}

int GFX_EndRecordedPage(PDEV* pdev, WORD index) {
  if (pdev == nullptr || pdev->stream == nullptr) return -1;
  if (!PageRecorded(pdev)) return 0;
  int result = 0;
  SPOOL_PAGE_ENTRY entry{};
  if (OUT_StreamGetEntry(pdev->stream, index, &entry) != 0) result = -1;
  entry.colorClass = pdev->jobState.colorClass;
  std::memcpy(entry.colorTable, &pdev->jobState.colorTable, sizeof entry.colorTable);
  if (result == 0 && OUT_StreamPutEntry(pdev->stream, index, &entry) != 0) result = -1;
  if (OUT_StreamEndPage(pdev->stream) != 0) result = -1;
  Word(pdev) &= ~(REC_PAGE | REC_KINDS_MASK);
  pdev->jobState.recordedPages++;
  if (Word(pdev) < REC_ACTIVE || Word(pdev) > (REC_ACTIVE | 0x3F)) result = -1;
  return result;
}

int GFX_StopRecording(PDEV* pdev) {
  if (pdev == nullptr) return -1;
  if (!Active(pdev)) return 0;
  if (PageRecorded(pdev)) return Refuse();
  const int result = pdev->stream != nullptr ? OUT_StreamEndRecording(pdev->stream) : 0;
  Word(pdev) = 0;
  pdev->jobState.recordedPages = 0;
  return result;
}

int GFX_RecordSideBegin(PDEV* pdev) {
  if (pdev == nullptr) return -1;
  JOB_PAGE_STATE& js = pdev->jobState;
  const JOB_LAYOUT& layout = pdev->layout;
  // A cover page drawn by the user-interface library is printed as it comes.
  if (js.coverPage) return 0;
  const LONG colorClass = js.colorClass;
  if (layout.poster) {
    if (pdev->sheet.nUp > 1 || layout.booklet || PageRecorded(pdev)) return Refuse();
    if (layout.pagesKept) {
      if (!Active(pdev) && GFX_StartRecording(pdev, js.sidesEnded, REC_STEP_LONG) != 0) return -1;
    } else if (GFX_StartRecording(pdev, js.sidesEnded, REC_STEP_ONE) != 0) {
      return -1;
    }
    return GFX_BeginRecordedPage(pdev, js.sidesEnded, colorClass, REC_KINDS_POSTER);
  }
  if (layout.booklet) {
    if (PageRecorded(pdev)) return Refuse();
    if (!Active(pdev) && GFX_StartRecording(pdev, js.sidesEnded, REC_STEP_LONG) != 0) return -1;
    // The booklet's pages are the sides in a row, without gaps.
    if (NextIndex(pdev) != js.sidesEnded) return Refuse();
    return GFX_BeginRecordedPage(pdev, js.sidesEnded, colorClass, REC_KINDS_BOOKLET);
  }
  if (layout.pagesKept) {
    if (PageRecorded(pdev)) return Refuse();
    if (!Active(pdev) && GFX_StartRecording(pdev, js.sidesEnded, REC_STEP_LONG) != 0) return -1;
    return GFX_BeginRecordedPage(pdev, js.sidesEnded, colorClass, REC_KINDS_COPIES);
  }
  // In automatic colour mode the side's page start must carry its class,
  // which only its drawing tells: the side is held in a recording of its
  // own until then. A side whose class the application's override already
  // gives is written as it comes.
  if (layout.colorMode == 0 && colorClass == PAGE_COLOR_UNDECIDED) {
    if (PageRecorded(pdev)) return Refuse();
    if (GFX_StartRecording(pdev, js.sidesEnded, REC_STEP_ONE) != 0) return -1;
    return GFX_BeginRecordedPage(pdev, js.sidesEnded, colorClass, REC_KINDS_COLOUR);
  }
  // Otherwise the side is written as it is drawn.
  return 0;
}

int GFX_RecordSideEnd(PDEV* pdev) {
  if (pdev == nullptr) return -1;
  if (!PageRecorded(pdev)) return 0;
  JOB_PAGE_STATE& js = pdev->jobState;
  const JOB_LAYOUT& layout = pdev->layout;
  const WORD index = NextIndex(pdev);
  if (layout.pagesKept) return GFX_EndRecordedPage(pdev, index);  // waits for the document end
  if (layout.booklet) {
    int result = GFX_EndRecordedPage(pdev, index);
    // A booklet of a fixed number of sheets is printed as soon as its
    // pages are complete; the next side starts the next one.
    if (result == 0 && layout.bookletMode == 2 && js.recordedPages > 0) {
      const LONG first = js.firstRecordedPage;
      const LONG last = first + js.recordedPages - 1;
      if (OVL_BookletSheetKind(first, last, layout.bookletSheets, layout.firstPageAlone) == 1) {
        result |= GFX_ReplayBooklet(pdev);
        result |= GFX_StopRecording(pdev);
      }
    }
    return result;
  }
  if (layout.poster) {
    int result = GFX_EndRecordedPage(pdev, index);
    if (result == 0) result |= GFX_ReplayPosterTiles(pdev, index);
    result |= GFX_StopRecording(pdev);
    return result;
  }
  // A side recorded for its colour that drew nothing coloured: written now,
  // as monochrome. Only automatic colour mode records such sides.
  if (layout.colorMode != 0) return Refuse();
  return OVL_ReplayColourPage(pdev);
}

int OVL_ReplayColourPage(PDEV* pdev) {
  if (pdev == nullptr || pdev->stream == nullptr) return -1;
  JOB_PAGE_STATE& js = pdev->jobState;
  // One side, still open in the recording and not kept for later.
  if (!PageRecorded(pdev) || (js.recording & REC_KEEP) || js.recordedPages != 0) return Refuse();
  const WORD page = js.firstRecordedPage;
  int result = GFX_BeginSheetStep(pdev, page);
  // The printer's state after the replay is the one the recorded drawing
  // left, which the caches followed while it was recorded: they are kept,
  // so that the rest of the side is written as it would have been without
  // the recording.
  const XL_STATE_CACHE keptCache = pdev->xlCache;
  TRANSFORM_CACHE keptTransform{};
  TRANSFORM_CACHE* transform = pdev->xform != nullptr ? pdev->xform->cache : nullptr;
  if (transform != nullptr) keptTransform = *transform;
  if (result == 0) {
    result = OVL_ReplayRecordedPage(pdev, page, REPLAY_PAGE_START, nullptr, -1, pdev->layout.colorMode, -1);
    if (result == 0) {
      pdev->xlCache = keptCache;
      if (transform != nullptr) *transform = keptTransform;
    }
  }
  result |= GFX_EndSheetStep(pdev);
  return result;
}

}  // extern "C"
