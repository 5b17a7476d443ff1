// Path objects as PCL XL paths, and flat copies of paths: the clip path
// cache of a page and the clips saved for drawing later keep copies, so
// that a clip path already in force is recognised and not written again.
#include <cstring>
#include <new>
#include <vector>

#include "render/paths.h"
#include "render/pdev.h"
#include "win/error.h"
#include "win/heap.h"
#include "xl/coords.h"
#include "xl/operators.h"

namespace {

inline LONG ToPixel(FIX v) { return FXTOL(v); }

// Counts a path's records and points.
bool MeasurePath(PATHOBJ* path, DWORD* records, DWORD* points) {
  *records = 0;
  *points = 0;
  PATHOBJ_vEnumStart(path);
  PATHDATA pd;
  BOOL more;
  do {
    more = PATHOBJ_bEnum(path, &pd);
    if (pd.count == 0) break;
    if (*records == 0xFFFFFFFFu || *points > 0x0FFFFFFFu - pd.count) return false;
    ++*records;
    *points += pd.count;
  } while (more);
  return true;
}

DWORD BlockBytes(DWORD records, DWORD points) { return (2 * records + points) * 8; }

// Fills a block of the measured size from the path.
void FillBlock(PATHOBJ* path, FLAT_PATH_COPY* block, DWORD records) {
  FLAT_PATH_RECORD* headers = block->records;
  POINTFIX* next = reinterpret_cast<POINTFIX*>(headers + records);
  PATHOBJ_vEnumStart(path);
  PATHDATA pd;
  DWORD i = 0;
  BOOL more;
  do {
    more = PATHOBJ_bEnum(path, &pd);
    if (pd.count == 0 || i >= records) break;
    headers[i].flags = pd.flags;
    headers[i].count = pd.count;
    headers[i].points = next;
    std::memcpy(next, pd.pptfx, pd.count * sizeof(POINTFIX));
    next += pd.count;
    ++i;
  } while (more);
}

// Copies a block and points its headers into the new one.
void CopyBlock(FLAT_PATH_COPY* to, const FLAT_PATH_COPY* from, DWORD bytes, DWORD records) {
  std::memcpy(to, from, bytes);
  const BYTE* fromBase = reinterpret_cast<const BYTE*>(from);
  BYTE* toBase = reinterpret_cast<BYTE*>(to);
  for (DWORD i = 0; i < records; ++i) {
    const BYTE* p = reinterpret_cast<const BYTE*>(from->records[i].points);
    to->records[i].points = reinterpret_cast<POINTFIX*>(toBase + (p - fromBase));
  }
}

FLAT_PATH_COPY* AllocBlock(HANDLE heap, DWORD bytes) {
  if (heap == nullptr) return nullptr;
  return static_cast<FLAT_PATH_COPY*>(HeapAlloc(heap, 0, bytes));
}

// One record's points after its start point, as pixels, from the current
// point.
int WriteRecord(PDEV* pdev, DWORD flags, DWORD count, const POINTFIX* pts, XL_POINT* current, bool* wrote,
                std::vector<XL_POINT>* buffer) {
  if ((flags & PD_BEGINSUBPATH) != 0 && count > 0) {
    const LONG x = ToPixel(pts[0].x), y = ToPixel(pts[0].y);
    if (XL_SetCursor(pdev, x, y) != 0) return -1;
    *current = XL_POINT{x, y};
    *wrote = true;
    ++pts;
    --count;
  }
  const bool beziers = (flags & PD_BEZIERS) != 0;
  if (beziers && count % 3 != 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return -1;
  }
  if (count > 0) {
    buffer->resize(count);
    for (DWORD i = 0; i < count; ++i) (*buffer)[i] = XL_POINT{ToPixel(pts[i].x), ToPixel(pts[i].y)};
    const int rc = beziers ? XL_BezierPathPoints(pdev, count, buffer->data(), current)
                           : XL_LinePathPoints(pdev, count, buffer->data(), current);
    if (rc != 0) return -1;
    *wrote = true;
  }
  if ((flags & (PD_ENDSUBPATH | PD_CLOSEFIGURE)) == (PD_ENDSUBPATH | PD_CLOSEFIGURE)) {
    if (XL_CloseSubPath(pdev) != 0) return -1;
  }
  return 0;
}

}  // namespace

int PATH_WritePath(PDEV* pdev, PATHOBJ* path, const FLAT_PATH_COPY* copy, DWORD records, BOOL* wrote) {
  if (wrote != nullptr) *wrote = FALSE;
  if (pdev == nullptr || (path == nullptr && copy == nullptr)) return 0;
  if (XL_NewPath(pdev) != 0) return 0;
  XL_POINT current{0, 0};
  bool any = false;
  std::vector<XL_POINT> buffer;
  try {
    if (copy != nullptr) {
      for (DWORD i = 0; i < records; ++i) {
        const FLAT_PATH_RECORD& r = copy->records[i];
        if (WriteRecord(pdev, r.flags, r.count, r.points, &current, &any, &buffer) != 0) return 0;
      }
    } else {
      PATHOBJ_vEnumStart(path);
      PATHDATA pd;
      BOOL more;
      do {
        more = PATHOBJ_bEnum(path, &pd);
        if (pd.count == 0) break;
        if (WriteRecord(pdev, pd.flags, pd.count, pd.pptfx, &current, &any, &buffer) != 0) return 0;
      } while (more);
    }
  } catch (const std::bad_alloc&) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return 0;
  }
  if (wrote != nullptr) *wrote = any ? TRUE : FALSE;
  return 1;
}

int PATH_CopyPath(PATHOBJ* path, FLAT_PATH_COPY** out, DWORD* bytes, DWORD* records) {
  if (out != nullptr) *out = nullptr;
  if (bytes != nullptr) *bytes = 0;
  if (records != nullptr) *records = 0;
  if (path == nullptr) return PATH_COPY_EMPTY;
  DWORD nRecords = 0, nPoints = 0;
  if (!MeasurePath(path, &nRecords, &nPoints)) return PATH_COPY_NO_MEMORY;
  if (nRecords == 0) return PATH_COPY_EMPTY;
  const DWORD size = BlockBytes(nRecords, nPoints);
  if (out != nullptr) {
    FLAT_PATH_COPY* block = AllocBlock(GetProcessHeap(), size);
    if (block == nullptr) return PATH_COPY_NO_MEMORY;
    FillBlock(path, block, nRecords);
    *out = block;
  }
  if (bytes != nullptr) *bytes = size;
  if (records != nullptr) *records = nRecords;
  return PATH_COPY_DONE;
}

void PATH_FreeCopy(FLAT_PATH_COPY* copy) {
  if (copy != nullptr) HeapFree(GetProcessHeap(), 0, copy);
}

BOOL PATH_CopiesEqual(const FLAT_PATH_COPY* a, const FLAT_PATH_COPY* b, DWORD records) {
  if (a == nullptr || b == nullptr) return FALSE;
  for (DWORD i = 0; i < records; ++i) {
    const FLAT_PATH_RECORD& ra = a->records[i];
    const FLAT_PATH_RECORD& rb = b->records[i];
    if (ra.flags != rb.flags || ra.count != rb.count) return FALSE;
    if (std::memcmp(ra.points, rb.points, ra.count * sizeof(POINTFIX)) != 0) return FALSE;
  }
  return TRUE;
}

int PATH_CacheClipPath(PDEV* pdev, PATHOBJ* path, const FLAT_PATH_COPY* given, DWORD bytes, DWORD records) {
  if (pdev == nullptr) return PATH_CACHE_NOT_STORED;
  PATH_CLIP_STATE& st = pdev->clip;
  DWORD size = bytes, count = records;
  if (given == nullptr) {
    DWORD nPoints = 0;
    if (path == nullptr || !MeasurePath(path, &count, &nPoints)) return PATH_CACHE_EMPTY;
    size = count == 0 ? 0 : BlockBytes(count, nPoints);
  }
  if (size == 0 || count == 0) return PATH_CACHE_EMPTY;

  if (st.kind == PATH_CLIP_PATH && st.path != nullptr && st.pathBytes == size && st.pathRecords == count) {
    FLAT_PATH_COPY* temp = AllocBlock(GetProcessHeap(), size);
    if (temp == nullptr) {
      HeapFree(pdev->heap, 0, st.path);
      st.path = nullptr;
      st.pathBytes = st.pathRecords = 0;
      return PATH_CACHE_NOT_STORED;
    }
    if (given != nullptr) {
      CopyBlock(temp, given, size, count);
    } else {
      FillBlock(path, temp, count);
    }
    const bool same = PATH_CopiesEqual(temp, st.path, count) != FALSE;
    if (!same) CopyBlock(st.path, temp, size, count);
    PATH_FreeCopy(temp);
    return same ? PATH_CACHE_IN_FORCE : PATH_CACHE_STORED;
  }

  if (st.path != nullptr) HeapFree(pdev->heap, 0, st.path);
  st.path = AllocBlock(pdev->heap, size);
  if (st.path == nullptr) {
    st.pathBytes = st.pathRecords = 0;
    return PATH_CACHE_NOT_STORED;
  }
  if (given != nullptr) {
    CopyBlock(st.path, given, size, count);
  } else {
    FillBlock(path, st.path, count);
  }
  st.pathBytes = size;
  st.pathRecords = count;
  return PATH_CACHE_STORED;
}

void PATH_FreeClipState(PDEV* pdev) {
  if (pdev == nullptr) return;
  if (pdev->clip.path != nullptr && pdev->heap != nullptr) HeapFree(pdev->heap, 0, pdev->clip.path);
  pdev->clip.path = nullptr;
  pdev->clip.pathBytes = pdev->clip.pathRecords = 0;
}

void PATH_ResetClipState(PDEV* pdev) {
  if (pdev == nullptr) return;
  PATH_FreeClipState(pdev);
  pdev->clip.kind = PATH_CLIP_RESET;
  pdev->clip.rect = RECTL{0, 0, 0, 0};
}

int PATH_CopyClip(const BYTE callerData[16], CLIPOBJ* clip, CLIP_COPY* out) {
  if (callerData == nullptr || clip == nullptr || out == nullptr) return -1;
  if (clip->iDComplexity != DC_TRIVIAL && clip->iDComplexity != DC_RECT && clip->iDComplexity != DC_COMPLEX) {
    return -1;
  }
  std::memset(out, 0, sizeof *out);
  std::memcpy(out->callerData, callerData, sizeof out->callerData);
  out->iUniq = clip->iUniq;
  out->rclBounds = clip->rclBounds;
  out->iDComplexity = clip->iDComplexity;
  out->iFComplexity = clip->iFComplexity;
  out->iMode = clip->iMode;
  out->fjOptions = clip->fjOptions;
  if (clip->iDComplexity == DC_COMPLEX) {
    PATHOBJ* path = CLIPOBJ_ppoGetPath(clip);
    if (path == nullptr) return -1;
    const int rc = PATH_CopyPath(path, &out->path, &out->pathBytes, &out->pathRecords);
    EngDeletePath(path);
    if (rc != PATH_COPY_DONE) return -1;
  }
  return 0;
}

void PATH_FreeClipCopy(CLIP_COPY* copy) {
  if (copy == nullptr) return;
  PATH_FreeCopy(copy->path);
  copy->path = nullptr;
  copy->pathBytes = copy->pathRecords = 0;
}
