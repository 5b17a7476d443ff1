// Replay of one recorded page: its raw PCL XL bytes are copied from the
// page store into the job stream, and its control records are acted upon
// as the replay asks (page start, page end, transforms, clip to page).
#include <cstring>

#include "colour/colour_detect.h"
#include "render/compose.h"
#include "render/job_flow.h"
#include "render/output_stream.h"
#include "render/overlay.h"
#include "render/pdev.h"
#include "render/replay.h"
#include "render/spool_files.h"
#include "render/xform_state.h"
#include "xl/operators.h"
#include "xl/state_cache.h"

namespace {

constexpr DWORD kCustomUnitsMillimetre = 1;

DWORD FloatBits(FLOAT f) {
  DWORD bits = 0;
  std::memcpy(&bits, &f, sizeof bits);
  return bits;
}

// The colour class the replayed side's page start carries: the job's
// forced mode, else what the recorded pages turned out to be (a page
// without colour is monochrome).
LONG SideClass(PDEV* pdev, WORD page, LONG other, LONG colorMode) {
  if (colorMode == 2) return PAGE_COLOR_COLOUR;
  if (colorMode == 1) return PAGE_COLOR_MONOCHROME;
  SPOOL_PAGE_ENTRY entry{};
  LONG cls = PAGE_COLOR_MONOCHROME;
  if (OUT_StreamGetEntry(pdev->stream, page, &entry) == 0 && entry.colorClass == PAGE_COLOR_COLOUR)
    cls = PAGE_COLOR_COLOUR;
  if (other >= 0 && OUT_StreamGetEntry(pdev->stream, static_cast<WORD>(other), &entry) == 0 &&
      entry.colorClass == PAGE_COLOR_COLOUR)
    cls = PAGE_COLOR_COLOUR;
  return cls;
}

int WriteRecordedStart(PDEV* pdev, const REC_PAGE_START_DATA& start, LONG cls, LONG tray);

// Sides kept for copies or reverse order, booklets and posters are replayed
// onto sheets of their own; only a side recorded for its colour alone is
// replayed while it is the open side of the job.
bool ReplaysOpenSide(const PDEV* pdev) {
  const JOB_LAYOUT& l = pdev->layout;
  return !l.pagesKept && !l.booklet && !l.poster && (pdev->jobState.state & JPS_SIDE_OPEN) != 0;
}

// The page start of a replayed side, with the form overlay of an imposed
// job around it. A form-creation job's file holds the page's drawing
// only: the job that uses it has the page.
int WritePageStart(PDEV* pdev, const REC_PAGE_START_DATA& start, LONG cls, LONG tray) {
  if (pdev->layout.formOverlayCreate) return 0;
  DWORD overlay = 0;
  if (OVL_OverlayBeforePageStart(pdev, TRUE, &overlay) != 0) return -1;
  int result = WriteRecordedStart(pdev, start, cls, tray);
  if (result == 0) result = OVL_OverlayAfterPageStart(pdev, overlay);
  return result;
}

int WriteRecordedStart(PDEV* pdev, const REC_PAGE_START_DATA& start, LONG cls, LONG tray) {
  int result = 0;
  if (cls == PAGE_COLOR_MONOCHROME) result |= XL_CommentPageColor(pdev, 1);
  if (cls == PAGE_COLOR_COLOUR) result |= XL_CommentPageColor(pdev, 3);
  const DWORD source = tray >= 0 ? static_cast<DWORD>(tray) : start.mediaSource != 0 ? start.mediaSource : XL_OMIT;
  const bool custom = start.mediaSize == REC_CUSTOM_SIZE;
  if (custom && !(start.customWidthMm > 0.0f && start.customHeightMm > 0.0f)) return -1;
  // The job header selects duplex printing for sides replayed in another
  // order. A side replayed while it is still open (recorded only for its
  // colour) is the side being printed now: it says which face it is, as a
  // side written directly does.
  DWORD simplex = XL_OMIT, duplex = XL_OMIT, face = XL_OMIT;
  if (ReplaysOpenSide(pdev)) {
    simplex = 0;
    if (pdev->sheet.duplexKind != 0) {
      simplex = XL_OMIT;
      duplex = pdev->sheet.duplexKind == 1 ? 0 : 1;
      face = pdev->jobState.sideIndex == 0 ? 0 : 1;
    }
  }
  // A booklet's sheets are printed on both sides, flipped on their short
  // edge: each side says which face it is.
  if (pdev->layout.booklet) {
    simplex = XL_OMIT;
    duplex = 0;
    face = pdev->jobState.sideIndex == 0 ? 0 : 1;
  }
  // Every side is fed upright: pages that lie turned on it are placed by
  // their transforms.
  result |= XL_BeginPage(pdev, 0, source, custom ? XL_OMIT : start.mediaSize,
                         custom ? FloatBits(start.customWidthMm) : 0, custom ? FloatBits(start.customHeightMm) : 0,
                         custom ? kCustomUnitsMillimetre : 0, nullptr, XL_OMIT, simplex, duplex, face);
  // The page item of the job information describes the side as written.
  const SHORT keptTray = pdev->jobState.sideTray;
  const DWORD keptMode = pdev->jobState.jobInfoColorMode;
  const LONG keptClass = pdev->jobState.colorClass;
  pdev->jobState.sideTray = start.sideTray;
  pdev->jobState.jobInfoColorMode = start.jobInfoColorMode;
  pdev->jobState.colorClass = cls;
  result |= GFX_AddPageInfo(pdev, custom ? TRUE : FALSE);
  pdev->jobState.sideTray = keptTray;
  pdev->jobState.jobInfoColorMode = keptMode;
  pdev->jobState.colorClass = keptClass;
  // The new page starts from the printer's default graphics state.
  if (pdev->xform != nullptr) {
    OVL_ResetPageState(pdev->xform);
  } else {
    XL_ResetStateCache(&pdev->xlCache);
  }
  return result;
}

// The colour table the replayed side's job information counts: the page's
// own, with the other page's colours of the side added.
void SideColours(PDEV* pdev, WORD page, LONG other) {
  SPOOL_PAGE_ENTRY entry{};
  if (OUT_StreamGetEntry(pdev->stream, page, &entry) != 0) return;
  static_assert(sizeof entry.colorTable == sizeof(COLOUR_SET), "a page's colour table is a colour set");
  COLOUR_SET set;
  std::memcpy(&set, entry.colorTable, sizeof set);
  if (other >= 0 && OUT_StreamGetEntry(pdev->stream, static_cast<WORD>(other), &entry) == 0) {
    COLOUR_SET second;
    std::memcpy(&second, entry.colorTable, sizeof second);
    BYTE list[2 + 4 * COLOUR_SET_SLOTS] = {};
    WORD n = 0;
    for (DWORD colour : second.slots) {
      if (colour == COLOUR_SET_EMPTY_SLOT) continue;
      for (int b = 0; b < 4; ++b) list[2 + 4 * n + b] = static_cast<BYTE>(colour >> (8 * b));
      ++n;
    }
    list[0] = static_cast<BYTE>(n);
    list[1] = static_cast<BYTE>(n >> 8);
    if (set.active && second.active) CLR_ColourSetAddList(&set, list, 2u + 4u * n);
    // A side whose other page could not count its colours cannot be counted.
    if (!second.active) set.active = 0;
  }
  std::memcpy(&pdev->jobState.colorTable, &set, sizeof set);
}

int ApplyTransform(PDEV* pdev, const REC_TRANSFORM_DATA& data, const FLOAT* placement) {
  FLOAT m[6];
  std::memcpy(m, data.matrix, sizeof m);
  if (placement != nullptr) OVL_MultiplyMatrix(m, placement, m);
  return OVL_ApplyPageTransform(pdev->xform, m);
}

int ActOnRecord(PDEV* pdev, const PAGE_STORE_RECORD& record, DWORD flags, const FLOAT* placement, LONG cls,
                LONG tray) {
  OUTPUT_STREAM* stream = pdev->stream;
  switch (record.type) {
    case PAGE_RECORD_PAGE_START: {
      if (record.length != sizeof(REC_PAGE_START_DATA)) return -1;
      REC_PAGE_START_DATA start{};
      if (OUT_ReadPageData(stream, sizeof start, &start) != static_cast<LONG>(sizeof start)) return -1;
      return (flags & REPLAY_PAGE_START) ? WritePageStart(pdev, start, cls, tray) : 0;
    }
    case PAGE_RECORD_PAGE_END:
      if (record.length != 0) return -1;
      return (flags & REPLAY_PAGE_END) ? (XL_EndPage(pdev, 0) == 0 ? 0 : -1) : 0;
    case PAGE_RECORD_PAGE_END_MARK:
      return record.length == 0 ? 0 : -1;
    case PAGE_RECORD_TRANSFORM: {
      if (record.length != sizeof(REC_TRANSFORM_DATA)) return -1;
      REC_TRANSFORM_DATA data{};
      if (OUT_ReadPageData(stream, sizeof data, &data) != static_cast<LONG>(sizeof data)) return -1;
      return (flags & REPLAY_TRANSFORM) ? ApplyTransform(pdev, data, placement) : 0;
    }
    case PAGE_RECORD_CLIP_TO_PAGE:
      if (record.length != 0) return -1;
      return (flags & REPLAY_CLIP) ? (XL_SetClipToPage(pdev) == 0 ? 0 : -1) : 0;
    default:
      return -1;
  }
}

}  // namespace

extern "C" {

int OVL_ReplayRecordedPage(PDEV* pdev, WORD page, DWORD flags, const FLOAT* placement, LONG other, LONG colorMode,
                           LONG tray) {
  if (pdev == nullptr || pdev->stream == nullptr || !GFX_IsOutputBegun(pdev)) return -1;
  if (!(pdev->jobState.recording & REC_ACTIVE)) return 0;
  if (other == static_cast<LONG>(page)) return -1;
  OUTPUT_STREAM* stream = pdev->stream;
  const LONG cls = SideClass(pdev, page, other, colorMode);
  const PAGE_COLOR_TABLE keptColours = pdev->jobState.colorTable;
  SideColours(pdev, page, other);
  if (OUT_StreamStartReading(stream, page) != 0) {
    pdev->jobState.colorTable = keptColours;
    return -1;
  }
  // Every transform of the replayed page is written: the cache knows
  // nothing of what the copied bytes did to the printer's state.
  const LONG cache = OVL_EnableTransformCache(pdev->xform, 0);
  BYTE piece[REPLAY_PIECE];
  int result = 0;
  for (;;) {
    const LONG n = OUT_StreamReadRaw(stream, sizeof piece, piece);
    if (n < 0) {
      result = -1;
      break;
    }
    if (n > 0 && OUT_StreamWrite(stream, static_cast<DWORD>(n), piece) != n) {
      result = -1;
      break;
    }
    // The copied bytes changed the printer's graphics state behind the
    // cache: what a record writes next must not be left out as cached.
    if (n > 0) XL_ResetStateCache(&pdev->xlCache);
    if (n == static_cast<LONG>(sizeof piece)) continue;
    PAGE_STORE_RECORD record{};
    const int next = OUT_StreamNextRecord(stream, &record);
    if (next == STORE_PAGE_END) break;
    if (next != 0 || ActOnRecord(pdev, record, flags, placement, cls, tray) != 0) {
      result = -1;
      break;
    }
  }
  OUT_StreamEndReading(stream);
  pdev->jobState.colorTable = keptColours;
  OVL_EnableTransformCache(pdev->xform, cache);
  // The copied bytes changed the printer's graphics state behind the cache.
  XL_ResetStateCache(&pdev->xlCache);
  if (pdev->xform != nullptr) OVL_TransformCacheClear(pdev->xform->cache);
  return result;
}

}  // extern "C"
