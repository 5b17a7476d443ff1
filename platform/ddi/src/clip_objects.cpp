// The engine's clip objects: a clip is trivial, one rectangle, or the union
// of several rectangles, which the driver enumerates or asks for as a path.
#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>
#include <vector>

#include "win/error.h"
#include "win/winddi.h"

namespace {

// Keeps a clip region as a list of rectangles plus a complexity class, and hands it out in batches
// or as a path. EngCreateClip allocates the object, and CLIPOBJ_vSetTrivial and CLIPOBJ_bSetRects
// replace its region, each giving it a new iUniq and dropping a running enumeration.
// CLIPOBJ_cEnumStart must run before CLIPOBJ_bEnum, because it fills the sorted copy that bEnum
// reads from a cursor held in the clip itself. One clip therefore carries one enumeration at a
// time.
struct EngClip : CLIPOBJ {
  std::vector<RECTL> rects;      // the region; one entry for DC_RECT
  std::vector<RECTL> enumOrder;  // as CLIPOBJ_cEnumStart sorted them
  size_t enumNext = 0;
};

// Valid just for clips allocated by EngCreateClip: the vectors lie behind the CLIPOBJ part, so a
// bare CLIPOBJ must not come here.
EngClip* AsClip(CLIPOBJ* pco) { return static_cast<EngClip*>(pco); }

// Every change of a clip gets a value of its own; 0 is left out (it means
// "do not cache").
ULONG NextUniq() {
  static std::atomic<ULONG> counter{0};
  ULONG value = ++counter;
  if (value == 0) value = ++counter;
  return value;
}

RECTL Ordered(const RECTL& r) {
  return RECTL{std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
               std::max(r.top, r.bottom)};
}

}  // namespace

PCL_EXPORT CLIPOBJ* EngCreateClip(void) {
  EngClip* clip = new (std::nothrow) EngClip();
  if (clip == nullptr) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  CLIPOBJ_vSetTrivial(clip, nullptr);
  return clip;
}

PCL_EXPORT void EngDeleteClip(CLIPOBJ* pco) { delete AsClip(pco); }

PCL_EXPORT void CLIPOBJ_vSetTrivial(CLIPOBJ* pco, const RECTL* bounds) {
  if (pco == nullptr) return;
  EngClip* clip = AsClip(pco);
  clip->rects.clear();
  clip->enumOrder.clear();
  clip->enumNext = 0;
  clip->iUniq = NextUniq();
  clip->rclBounds = bounds != nullptr ? Ordered(*bounds) : RECTL{0, 0, 0, 0};
  clip->iDComplexity = DC_TRIVIAL;
  clip->iFComplexity = FC_RECT;
  clip->iMode = TC_RECTANGLES;
  clip->fjOptions = 0;
}

PCL_EXPORT BOOL CLIPOBJ_bSetRects(CLIPOBJ* pco, const RECTL* rects, ULONG count) {
  if (pco == nullptr || (count > 0 && rects == nullptr)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Built aside first, so that running out of memory leaves the clip with its former region and
  // iUniq.
  std::vector<RECTL> kept;
  try {
    kept.reserve(count);
    for (ULONG i = 0; i < count; ++i) {
      // Ordering comes before the emptiness test, so a rectangle given as left 10, right 2 is kept
      // as 2 to 10, while one of zero width or height is dropped.
      const RECTL r = Ordered(rects[i]);
      if (r.left < r.right && r.top < r.bottom) kept.push_back(r);
    }
  } catch (const std::bad_alloc&) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return FALSE;
  }
  EngClip* clip = AsClip(pco);
  clip->iUniq = NextUniq();
  clip->iMode = TC_RECTANGLES;
  clip->fjOptions = 0;
  clip->enumOrder.clear();
  clip->enumNext = 0;
  if (kept.empty()) {
    // Nothing is visible: an empty rectangle clip.
    clip->rects.clear();
    clip->rclBounds = RECTL{0, 0, 0, 0};
    clip->iDComplexity = DC_RECT;
    clip->iFComplexity = FC_RECT;
    return TRUE;
  }
  RECTL bounds = kept[0];
  for (const RECTL& r : kept) {
    bounds.left = std::min(bounds.left, r.left);
    bounds.top = std::min(bounds.top, r.top);
    bounds.right = std::max(bounds.right, r.right);
    bounds.bottom = std::max(bounds.bottom, r.bottom);
  }
  clip->rclBounds = bounds;
  clip->iDComplexity = kept.size() == 1 ? DC_RECT : DC_COMPLEX;
  // One kept rectangle gives FC_RECT, two to four give FC_RECT4 and five or more FC_COMPLEX.
  // Dropped empty rectangles do not count.
  clip->iFComplexity = kept.size() == 1 ? FC_RECT : (kept.size() <= 4 ? FC_RECT4 : FC_COMPLEX);
  clip->rects.swap(kept);
  return TRUE;
}

PCL_EXPORT ULONG CLIPOBJ_cEnumStart(CLIPOBJ* pco, BOOL /*bAll*/, ULONG /*iType*/, ULONG iDirection, ULONG cLimit) {
  if (pco == nullptr) return 0;
  EngClip* clip = AsClip(pco);
  clip->enumNext = 0;
  try {
    if (clip->iDComplexity == DC_COMPLEX) {
      // Sorting works on a copy, so the region keeps the order in which it was set.
      clip->enumOrder = clip->rects;
    } else {
      clip->enumOrder.clear();
      const RECTL& b = clip->rclBounds;
      if (b.left < b.right && b.top < b.bottom) clip->enumOrder.push_back(b);
    }
  } catch (const std::bad_alloc&) {
    clip->enumOrder.clear();
    return 0;
  }
  if (iDirection != CD_ANY) {
    const bool down = iDirection == CD_RIGHTDOWN || iDirection == CD_LEFTDOWN;
    const bool right = iDirection == CD_RIGHTDOWN || iDirection == CD_RIGHTUP;
    // Rows are compared by top first, then by left within equal tops. With CD_LEFTDOWN, tops 0, 0,
    // 5 and lefts 0, 10, 0 come out as (10,0), (0,0), (0,5).
    std::stable_sort(clip->enumOrder.begin(), clip->enumOrder.end(), [=](const RECTL& a, const RECTL& b) {
      if (a.top != b.top) return down ? a.top < b.top : a.top > b.top;
      return right ? a.left < b.left : a.left > b.left;
    });
  }
  const ULONG total = static_cast<ULONG>(clip->enumOrder.size());
  // The limit affects the reported count alone; the enumeration still delivers the whole list.
  return (cLimit != 0 && total > cLimit) ? CLIP_COUNT_UNKNOWN : total;
}

PCL_EXPORT BOOL CLIPOBJ_bEnum(CLIPOBJ* pco, ULONG cj, ULONG* pv) {
  if (pv == nullptr || cj < sizeof(ULONG)) return FALSE;
  ENUMRECTS* out = reinterpret_cast<ENUMRECTS*>(pv);
  out->c = 0;
  if (pco == nullptr) return FALSE;
  EngClip* clip = AsClip(pco);
  // The count field comes off the buffer before dividing: 36 bytes leave 32, room for two
  // rectangles.
  const size_t room = cj < sizeof(ENUMRECTS) ? 0 : (cj - offsetof(ENUMRECTS, arcl)) / sizeof(RECTL);
  if (room == 0) return FALSE;
  const size_t left = clip->enumOrder.size() - std::min(clip->enumNext, clip->enumOrder.size());
  const size_t n = std::min(room, left);
  std::memcpy(out->arcl, clip->enumOrder.data() + clip->enumNext, n * sizeof(RECTL));
  out->c = static_cast<ULONG>(n);
  clip->enumNext += n;
  // TRUE means more remain, so the last batch arrives together with FALSE and a caller must use it
  // before stopping. Five rectangles with room for two come as 2 TRUE, 2 TRUE, 1 FALSE.
  return clip->enumNext < clip->enumOrder.size() ? TRUE : FALSE;
}

// Null stands for a trivial clip as well as for a failure. An empty rectangle clip yields a path
// without rectangles. The path is newly created for each call.
PCL_EXPORT PATHOBJ* CLIPOBJ_ppoGetPath(CLIPOBJ* pco) {
  if (pco == nullptr || pco->iDComplexity == DC_TRIVIAL) return nullptr;
  EngClip* clip = AsClip(pco);
  PATHOBJ* path = EngCreatePath();
  if (path == nullptr) return nullptr;
  std::vector<RECTL> single;
  const std::vector<RECTL>* rects = &clip->rects;
  if (pco->iDComplexity != DC_COMPLEX) {
    const RECTL& b = pco->rclBounds;
    if (b.left < b.right && b.top < b.bottom) single.push_back(b);
    rects = &single;
  }
  for (const RECTL& r : *rects) {
    const RECTFX box{LTOFX(r.left), LTOFX(r.top), LTOFX(r.right), LTOFX(r.bottom)};
    if (!PATHOBJ_bAddRectangle(path, &box)) {
      EngDeletePath(path);
      return nullptr;
    }
  }
  return path;
}
