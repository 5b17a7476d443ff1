// The orders in which recorded pages are replayed: copies collated by the
// driver, reverse order, poster tiles and booklets, and the document end
// that runs them.
#include <cstdint>
#include <cstring>

#include "core/job_info.h"
#include "render/compose.h"
#include "render/fax.h"
#include "render/job_flow.h"
#include "render/output_stream.h"
#include "render/pdev.h"
#include "render/replay.h"
#include "render/spool_files.h"
#include "render/xform_state.h"
#include "win/error.h"
#include "win/heap.h"
#include "xl/operators.h"

namespace {

bool Active(const PDEV* pdev) { return (pdev->jobState.recording & REC_ACTIVE) != 0; }

LONG Resolution(WORD dpi) { return dpi != 0 ? dpi : 600; }

// The page of a directory entry in device pixels, as the page's drawing
// sees it (a landscape sheet is drawn along its long edge).
bool EntryPixels(PDEV* pdev, WORD page, FLOAT* width, FLOAT* height) {
  SPOOL_PAGE_ENTRY entry{};
  if (OUT_StreamGetEntry(pdev->stream, page, &entry) != 0) return false;
  SHEET_PAPER paper{};
  std::memcpy(&paper, entry.sheetPaper, sizeof paper);
  LONG w = paper.width;
  LONG h = paper.length;
  if (entry.landscape) {
    const LONG t = w;
    w = h;
    h = t;
  }
  if (w <= 0 || h <= 0) return false;
  *width = static_cast<FLOAT>(w) * Resolution(pdev->sheet.resolutionX) / 254.0f;
  *height = static_cast<FLOAT>(h) * Resolution(pdev->sheet.resolutionY) / 254.0f;
  return true;
}

int ResetPageState(PDEV* pdev) { return pdev->xform != nullptr ? OVL_ResetPageState(pdev->xform) : -1; }

// One booklet page into its half of the side, fed from the tray whose
// media source code is `source` (-1: the page's own). The side belongs to
// sheet `sheetNumber` of a booklet whose innermost sheet is `innermost`.
int ReplayHalf(PDEV* pdev, LONG page, DWORD flags, LONG half, LONG other, LONG source, LONG sheetNumber,
               LONG innermost) {
  SPOOL_PAGE_ENTRY entry{};
  if (OUT_StreamGetEntry(pdev->stream, static_cast<WORD>(page), &entry) != 0) return -1;
  SHEET_PAPER paper{};
  std::memcpy(&paper, entry.sheetPaper, sizeof paper);
  OVL_BOOKLET_REQUEST request{};
  request.dpiX = Resolution(pdev->sheet.resolutionX);
  request.dpiY = Resolution(pdev->sheet.resolutionY);
  // The sheet is fed as the page's paper. The recorded side was placed
  // on that paper as fed (a landscape page, or the pages of an N-up side,
  // turned onto it as they would be printed alone): the booklet places
  // that paper, whose drawing lies inside its printable area.
  request.sheetWidth = paper.width;
  request.sheetHeight = paper.length;
  request.pageWidth = paper.width;
  request.pageHeight = paper.length;
  const SHORT edges[4] = {paper.printableLeft, paper.printableTop, paper.printableRight, paper.printableBottom};
  for (int k = 0; k < 4; ++k) request.margins[k] = edges[k] > 0 ? edges[k] : 0;
  request.gutter = pdev->sheet.bindingMargins[0] > 0 ? pdev->sheet.bindingMargins[0] : 0;
  request.creep = pdev->sheet.bookletCreep ? pdev->sheet.creepValues[0] : 0;
  request.innermostSheet = innermost;
  request.sheetNumber = sheetNumber;
  request.bindingEdge = pdev->sheet.bindingEdge;
  OVL_BOOKLET_SHEET sheet{};
  FLOAT placement[6];
  if (OVL_BookletSheetLayout(&request, &sheet) != 0 || OVL_BookletPageTransform(&sheet, half, placement) != 0)
    return -1;
  return OVL_ReplayRecordedPage(pdev, static_cast<WORD>(page), flags, placement, other, pdev->layout.colorMode, source);
}

// The media source of the cover tray for a booklet side that holds the
// cover page, else -1 (the side keeps the page's own).
LONG CoverSource(const PDEV* pdev, LONG left, LONG right) {
  const JOB_LAYOUT& layout = pdev->layout;
  if (layout.coverSeparatorMode != 1 || layout.separatorTray == 0) return -1;
  const LONG cover = layout.firstPageAlone ? 0 : 1;
  const bool holds = left == 0 || right == 0 || left == cover || right == cover;
  if (!holds) return -1;
  const DWORD code = GFX_MediaSourceCode(pdev, layout.separatorTray);
  return code == XL_OMIT ? -1 : static_cast<LONG>(code);
}

}  // namespace

extern "C" {

int GFX_ReplayPages(PDEV* pdev) {
  if (pdev == nullptr || !Active(pdev)) return -1;
  const JOB_PAGE_STATE& js = pdev->jobState;
  int result = 0;
  for (WORD k = 0; k < js.recordedPages; ++k) {
    const WORD n = pdev->layout.reverseOrder ? static_cast<WORD>(js.recordedPages - 1 - k) : k;
    const WORD page = static_cast<WORD>(js.firstRecordedPage + n);
    if (pdev->layout.poster) {
      result |= GFX_ReplayPosterTiles(pdev, page);
    } else {
      result |= OVL_ReplayRecordedPage(pdev, page, REPLAY_PAGE_START, nullptr, -1, pdev->layout.colorMode, -1);
    }
  }
  return result;
}

int GFX_ReplayCopies(PDEV* pdev) {
  if (pdev == nullptr || !Active(pdev)) return -1;
  const JOB_LAYOUT& layout = pdev->layout;
  const LONG rounds = layout.driverCollation && layout.copies > 1 ? layout.copies : 1;
  const LONG cache = OVL_EnableTransformCache(pdev->xform, 0);
  int result = 0;
  const LONG tray = pdev->sheet.currentTray;
  const bool before = layout.coverSeparatorMode == 2;
  const bool after = layout.separatorAfterDocument != 0;
  const LONG beforeTray = layout.separatorTray;
  const LONG afterTray = layout.separatorAfterTray;
  for (LONG r = 0; r < rounds; ++r) {
    // A duplex copy that ended on a front face gets its blank back.
    if (r > 0) result |= GFX_SeparatorBack(pdev, tray, 1);
    // The output stack is reversed with the pages: what separates copies
    // after the document comes first, what goes before it comes last.
    if (layout.reverseOrder && after) {
      if (ResetPageState(pdev) != 0) result = -1;
      result |= GFX_WriteBlankSide(pdev, afterTray);
      result |= GFX_SeparatorBack(pdev, afterTray, 2);
    } else if (!layout.reverseOrder && before) {
      result |= GFX_WriteBlankSide(pdev, beforeTray);
      result |= GFX_SeparatorBack(pdev, beforeTray, 2);
    }
    result |= layout.booklet ? GFX_ReplayBooklet(pdev) : GFX_ReplayPages(pdev);
    if (layout.reverseOrder && before) {
      result |= GFX_WriteBlankSide(pdev, beforeTray);
    } else if (!layout.reverseOrder && after) {
      if (ResetPageState(pdev) != 0) result = -1;
      // From the document's own tray the separator needs a sheet of its
      // own after a copy that ended on a front face.
      if (afterTray == tray) result |= GFX_SeparatorBack(pdev, afterTray, 2);
      result |= GFX_WriteBlankSide(pdev, afterTray);
    }
  }
  OVL_EnableTransformCache(pdev->xform, cache);
  return result;
}

int GFX_ReplayPosterTiles(PDEV* pdev, WORD page) {
  if (pdev == nullptr || !Active(pdev)) return -1;
  FLOAT width = 0.0f, height = 0.0f;
  if (!EntryPixels(pdev, page, &width, &height)) return -1;
  const LONG across = pdev->layout.posterAcross;
  const LONG down = pdev->layout.posterDown;
  if (across <= 0 || down <= 0) return -1;
  const LONG tiles = across * down;
  int result = 0;
  for (LONG k = 0; k < tiles; ++k) {
    const LONG tile = pdev->layout.reverseOrder ? tiles - 1 - k : k;
    FLOAT placement[6];
    if (OVL_PosterTileTransform(width, height, across, down, tile, placement) != 0) return -1;
    result |= OVL_ReplayRecordedPage(pdev, page, REPLAY_PAGE_START | REPLAY_TRANSFORM, placement, -1,
                                     pdev->layout.colorMode, -1);
  }
  if (ResetPageState(pdev) != 0) result = -1;
  return result;
}

int GFX_WriteBookletSheets(PDEV* pdev, LONG first, LONG last, LONG pad) {
  if (pdev == nullptr || !GFX_IsOutputBegun(pdev) || last < first || first < 0) return -1;
  const JOB_LAYOUT& layout = pdev->layout;
  const LONG sides = OVL_BookletSideCount(first, last, layout.firstPageAlone);
  if (sides <= 0) return -1;
  // The innermost sheet's number; a later sub-booklet with fewer sheets
  // than the first is creeped as the inner sheets of a full one, so that
  // all of them come out alike once folded together.
  LONG m = (sides - 1) / 2;
  LONG offset = 0;
  if (m < pad && first != 0 && pdev->sheet.creepValues[1] != 0) {
    offset = pad - m;
    m = pad;
  }
  LONG sideOrder = layout.bookletSideOrder ? 1 : 0;
  if (layout.reverseOrder) sideOrder = !sideOrder;
  const LONG edge = pdev->sheet.bindingEdge == 2 ? 2 : 1;
  // Bound on the left (edge 1), the booklet opens like a book: its first
  // page slot, and every other one after it, lies right of the fold as the
  // reader holds it; bound on the right, left of it. Half 0 is the
  // reader's left half. With the first page standing alone the outer
  // sheet's back is left out: the pages between the covers sit one slot
  // further on.
  const bool leftBound = edge == 1;
  const bool alone = layout.firstPageAlone && first == 0;
  const LONG backCover = first + 2 * (sides + 1) - 3;
  auto halfOf = [&](LONG page) -> LONG {
    LONG slot = page - first;
    if (alone && page > first && page < backCover) ++slot;
    return ((slot % 2) == 0) == leftBound ? 1 : 0;
  };
  int result = 0;
  // Each side says which face of its sheet it is; the job's own side
  // count is not this one.
  const WORD keptSideIndex = pdev->jobState.sideIndex;
  for (LONG i = 0; i < sides; ++i) {
    const LONG face = layout.firstPageAlone && first == 0 && i > 0 ? i + 1 : i;
    pdev->jobState.sideIndex = static_cast<WORD>(face % 2);
    const LONG left = OVL_BookletSlotPage(first, last, i, edge, 0, sideOrder, layout.firstPageAlone);
    const LONG right = OVL_BookletSlotPage(first, last, i, edge, 1, sideOrder, layout.firstPageAlone);
    if (left == -1 || right == -1) {
      pdev->jobState.sideIndex = keptSideIndex;
      return -1;
    }
    const bool leftEmpty = left == BOOKLET_EMPTY_SLOT;
    const bool rightEmpty = right == BOOKLET_EMPTY_SLOT;
    const LONG source = CoverSource(pdev, left, right);
    const LONG sheetNumber = offset + i / 2;
    if (leftEmpty && rightEmpty) {
      if (!sideOrder) result |= GFX_WriteBlankSide(pdev, pdev->sheet.currentTray);
    } else if (leftEmpty || rightEmpty) {
      const DWORD alone = REPLAY_PAGE_START | REPLAY_PAGE_END | REPLAY_UNUSED | REPLAY_TRANSFORM | REPLAY_CLIP;
      const LONG page = leftEmpty ? right : left;
      result |= ReplayHalf(pdev, page, alone, halfOf(page), -1, source, sheetNumber, m);
    } else {
      // The side's page start comes from the first page replayed, its
      // page end from the second.
      const LONG high = left > right ? left : right;
      const LONG low = left > right ? right : left;
      result |= ReplayHalf(pdev, high, REPLAY_PAGE_START | REPLAY_TRANSFORM, halfOf(high), low, source, sheetNumber,
                           m);
      result |= ReplayHalf(pdev, low, REPLAY_PAGE_END | REPLAY_UNUSED | REPLAY_TRANSFORM, halfOf(low), high, source,
                           sheetNumber, m);
    }
  }
  pdev->jobState.sideIndex = keptSideIndex;
  // A booklet of one page ends on its front: the next copy needs a sheet
  // of its own.
  if (first == last && layout.driverCollation && !layout.separatorMarker)
    result |= GFX_WriteBlankSide(pdev, pdev->sheet.currentTray);
  if (ResetPageState(pdev) != 0) result = -1;
  return result;
}

int GFX_ReplayBooklet(PDEV* pdev) {
  if (pdev == nullptr || !GFX_IsOutputBegun(pdev)) return -1;
  const JOB_LAYOUT& layout = pdev->layout;
  const LONG c = pdev->jobState.recordedPages;
  if (c == 0) return 0;
  const LONG s = layout.bookletSheets > 0 ? layout.bookletSheets : 0;
  const LONG b = s > 0 ? s - 1 : 0;
  const LONG f = pdev->jobState.firstRecordedPage;
  const LONG alone = layout.firstPageAlone ? 1 : 0;
  if (layout.bookletMode == 2 && layout.pagesKept && s > 0) {
    const LONG p = 4 * s;
    const LONG n = (c + p + 2 * (alone ? 0 : 1) - 3) / p;
    int result = 0;
    for (LONG k = 0; k < n; ++k) {
      const LONG j = layout.reverseOrder ? n - 1 - k : k;
      LONG i = f + j * p;
      if (i != 0 && alone) i -= 2;
      LONG last;
      if (j == n - 1) {
        last = c + i - (n - 1) * p - 1;
      } else {
        last = (i == 0 && alone) ? p - 3 : i + p - 1;
      }
      if (last < i) return -1;
      result |= GFX_WriteBookletSheets(pdev, i, last, b);
    }
    return result;
  }
  if (layout.bookletMode == 1 && s > 0) {
    const LONG count = OVL_SplitBookletSets(c, layout.reverseOrder ? 1 : 0, s, nullptr);
    if (count <= 0) return -1;
    LONG* table = static_cast<LONG*>(HeapAlloc(GetProcessHeap(), 0, sizeof(LONG) * 2 * static_cast<size_t>(count)));
    if (table == nullptr) return -1;
    int result = 0;
    if (OVL_SplitBookletSets(c, layout.reverseOrder ? 1 : 0, s, table) != count) {
      result = -1;
    } else {
      const LONG sheetPad = (table[1] - table[0]) / 4;
      for (LONG k = 0; k < count; ++k) result |= GFX_WriteBookletSheets(pdev, f + table[2 * k], f + table[2 * k + 1], sheetPad);
    }
    HeapFree(GetProcessHeap(), 0, table);
    return result;
  }
  return GFX_WriteBookletSheets(pdev, f, f + c - 1, b);
}

int GFX_WriteFaxJobs(PDEV* pdev) {
  if (pdev == nullptr || !Active(pdev)) return -1;
  const JOB_LAYOUT& layout = pdev->layout;
  const DWORD count = layout.faxDestinations;
  // Every destination the settings count must be in the list: a job for a
  // destination the list does not hold could not be addressed.
  if (count == 0 || GFX_FaxSendListBytes(pdev) < FAX_HEADER_BYTES + static_cast<uint64_t>(count) * FAX_ENTRY_BYTES) {
    SetLastError(ERROR_INVALID_DATA);
    return -1;
  }
  BYTE* cover = static_cast<BYTE*>(HeapAlloc(pdev->heap, HEAP_ZERO_MEMORY, FAX_COVER_DATA_BYTES));
  if (cover == nullptr) return -1;
  const bool withCover = layout.faxCoverKind != FAX_COVER_NONE;
  const LONG cache = OVL_EnableTransformCache(pdev->xform, 0);
  int result = 0;
  for (DWORD i = 0; i < count; ++i) {
    int job = 0;
    if (withCover) job |= GFX_GetFaxDestination(pdev, i, cover);
    if (i > 0) {
      job |= GFX_NewRawJob(pdev, layout.documentName);
      // Each job's information block tells of that job's pages alone.
      JOB_JobInfoDestroy(pdev->jobInfo);
      pdev->jobInfo = nullptr;
    }
    if (job == 0) job |= GFX_BeginJobOutput(pdev, i);
    // A job whose header could not be written gets no pages either.
    if (job == 0) {
      if (withCover) job |= GFX_WriteCoverSheet(pdev, cover);
      job |= GFX_ReplayCopies(pdev);
      job |= GFX_EndJobOutput(pdev);
    }
    job |= GFX_EndJobPart(pdev);
    // The monitor follows the job its header registered; a job that was
    // not sent whole is not monitored.
    if (job == 0) {
      job |= GFX_RunDocMon(pdev);
    } else {
      GFX_ReleaseDocMon(pdev);
    }
    result |= job;
  }
  OVL_EnableTransformCache(pdev->xform, cache);
  HeapFree(pdev->heap, 0, cover);
  return result;
}

int GFX_ReplayAtDocumentEnd(PDEV* pdev) {
  if (pdev == nullptr || !Active(pdev)) return -1;
  const JOB_LAYOUT& layout = pdev->layout;
  int result = 0;
  if (layout.formOverlayCreate) {
    result |= GFX_FinishFormJob(pdev);
  } else if (layout.faxPerDestination) {
    result |= GFX_WriteFaxJobs(pdev);
  } else {
    // Separate jobs: the whole job goes into a file first, which is then
    // sent as each of the jobs.
    if (layout.separateJobs && GFX_OpenTempFileSink(pdev) != 0) {
      if (Active(pdev)) GFX_StopRecording(pdev);
      return -1;
    }
    if (layout.deferredHeader) result |= GFX_BeginJobOutput(pdev, 0);
    if (layout.pagesKept) {
      result |= GFX_ReplayCopies(pdev);
    } else if (layout.booklet) {
      result |= GFX_ReplayBooklet(pdev);
    } else {
      result = -1;
    }
    result |= GFX_EndJobOutput(pdev);
    if (layout.separateJobs) {
      result |= GFX_CloseTempFileSink(pdev);
      // A job that failed on its way into the file is not sent at all.
      if (result == 0) result = GFX_SendSeparateJobs(pdev);
    }
  }
  if (Active(pdev)) result |= GFX_StopRecording(pdev);
  return result;
}

}  // extern "C"
