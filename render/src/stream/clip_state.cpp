// Clip objects as PCL XL clips. The page's clip state remembers what is in
// force (nothing, a rectangle, a clip path, or unknown after a page start),
// so that a drawing whose clip is already set writes nothing, a rectangle
// inside the one in force is simply intersected, and anything else starts
// again from the whole page.
#include <algorithm>

#include "render/escape.h"
#include "render/paths.h"
#include "render/pdev.h"
#include "xl/operators.h"

namespace {

bool Inside(const RECTL& inner, const RECTL& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

bool Equal(const RECTL& a, const RECTL& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Back to the whole page when something else is in force.
int ClearToPage(PDEV* pdev) {
  if (pdev->clip.kind != PATH_CLIP_NONE) {
    if (XL_SetClipToPage(pdev) != 0) return 0;
    pdev->clip.kind = PATH_CLIP_NONE;
  }
  return 1;
}

// The path's bounds in pixels: right and bottom one past the last pixel.
RECTL PixelBounds(PATHOBJ* path) {
  RECTFX b;
  PATHOBJ_vGetBounds(path, &b);
  return RECTL{FXTOL(b.xLeft), FXTOL(b.yTop), FXTOL(b.xRight) + 1, FXTOL(b.yBottom) + 1};
}

// A fill of a single rectangle sticking out of a rectangle clip is drawn as
// the intersection, with no clip written at all.
bool CanIntersectClipRect(PATHOBJ* path, CLIPOBJ* clip, const RECTL& bounds, DWORD mode) {
  if (mode != PATH_MODE_FILL || clip == nullptr || clip->iDComplexity != DC_RECT) return false;
  if (Inside(bounds, clip->rclBounds)) return false;
  return path == nullptr || PATH_Classify(path, nullptr, nullptr, PATH_MODE_FILL) == PATH_KIND_RECT;
}

}  // namespace

int PATH_ApplyClipObj(PDEV* pdev, CLIPOBJ* clip, PATHOBJ* clipPath, const RECTL* bounds, const CLIP_COPY* saved) {
  if (pdev == nullptr) return 0;
  PATH_CLIP_STATE& st = pdev->clip;
  if (st.kind == PATH_CLIP_RESET) {
    if (XL_SetClipToPage(pdev) != 0) return 0;
    st.kind = PATH_CLIP_NONE;
  }
  BYTE complexity = DC_TRIVIAL;
  RECTL clipBounds{0, 0, 0, 0};
  if (saved != nullptr) {
    complexity = saved->iDComplexity;
    clipBounds = saved->rclBounds;
  } else if (clip != nullptr) {
    complexity = clip->iDComplexity;
    clipBounds = clip->rclBounds;
  }
  if (complexity == DC_RECT && bounds != nullptr && Inside(*bounds, clipBounds)) complexity = DC_TRIVIAL;

  if (complexity == DC_TRIVIAL) return ClearToPage(pdev);

  if (complexity == DC_RECT) {
    const RECTL r{std::min(clipBounds.left, clipBounds.right), std::min(clipBounds.top, clipBounds.bottom),
                  std::max(clipBounds.left, clipBounds.right), std::max(clipBounds.top, clipBounds.bottom)};
    if (st.kind == PATH_CLIP_RECT && Equal(r, st.rect)) return 1;
    const bool intersects = st.kind == PATH_CLIP_RECT && Inside(r, st.rect);
    if (!intersects && ClearToPage(pdev) == 0) return 0;
    if (XL_SetClipRect(pdev, 0, r.left, r.top, r.right, r.bottom) != 0) return 0;
    st.kind = PATH_CLIP_RECT;
    st.rect = r;
    return 1;
  }

  if (complexity != DC_COMPLEX) return 0;

  PATHOBJ* fetched = nullptr;
  int cached;
  if (saved != nullptr) {
    if (saved->path == nullptr) return 0;  // a saved complex clip whose copy failed
    cached = PATH_CacheClipPath(pdev, nullptr, saved->path, saved->pathBytes, saved->pathRecords);
  } else {
    PATHOBJ* path = clipPath;
    if (path == nullptr) path = fetched = CLIPOBJ_ppoGetPath(clip);
    if (path == nullptr) return 0;
    clipPath = path;
    cached = PATH_CacheClipPath(pdev, path, nullptr, 0, 0);
  }
  int result = 1;
  if (cached == PATH_CACHE_EMPTY) {
    result = 0;
  } else if (cached != PATH_CACHE_IN_FORCE) {
    if (ClearToPage(pdev) == 0) {
      result = 0;
    } else {
      int written;
      if (cached == PATH_CACHE_STORED) {
        written = PATH_WritePath(pdev, nullptr, st.path, st.pathRecords, nullptr);
      } else if (saved != nullptr) {
        written = PATH_WritePath(pdev, nullptr, saved->path, saved->pathRecords, nullptr);
      } else {
        written = PATH_WritePath(pdev, clipPath, nullptr, 0, nullptr);
      }
      if (written == 0 || XL_SetClipMode(pdev, 1) != 0 || XL_SetClipReplace(pdev, 0) != 0) {
        result = 0;
      } else {
        st.kind = PATH_CLIP_PATH;
      }
    }
  }
  if (fetched != nullptr) EngDeletePath(fetched);
  return result;
}

int PATH_ApplyClip(PDEV* pdev, CLIPOBJ* clip, const RECTL* bounds) {
  return PATH_ApplyClipObj(pdev, clip, nullptr, bounds, nullptr);
}

int PATH_ApplyClipForPath(PDEV* pdev, PATHOBJ* path, CLIPOBJ* clip, DWORD mode) {
  // A stamp drawn inside its own clip (the stamp rectangle set when the
  // section opened) keeps it; any other stamp drawing ignores the
  // application's clip and covers the page.
  if (GFX_DrawInSectionAllowed(pdev)) return 1;
  if (GFX_InEscapeSection(pdev)) return PATH_ApplyClip(pdev, nullptr, nullptr);
  const RECTL bounds = PixelBounds(path);
  if (CanIntersectClipRect(path, clip, bounds, mode)) return PATH_ApplyClip(pdev, nullptr, &bounds);
  return PATH_ApplyClip(pdev, clip, &bounds);
}

RECTL PATH_MakeRect(POINTL a, POINTL b) {
  return RECTL{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

RECTL PATH_MakeRectNonEmpty(POINTL a, POINTL b) {
  RECTL r = PATH_MakeRect(a, b);
  if (r.left == r.right && r.top == r.bottom) {
    ++r.right;
    ++r.bottom;
  }
  return r;
}

RECTL PATH_IntersectClipRect(const RECTL* rect, const CLIPOBJ* clip) {
  if (rect == nullptr) return RECTL{0, 0, 0, 0};
  if (clip == nullptr) return *rect;
  const RECTL c{clip->rclBounds.left * 16, clip->rclBounds.top * 16, clip->rclBounds.right * 16,
                clip->rclBounds.bottom * 16};
  const RECTL r{std::max(rect->left, c.left), std::max(rect->top, c.top), std::min(rect->right, c.right),
                std::min(rect->bottom, c.bottom)};
  if (r.left >= r.right || r.top >= r.bottom) return RECTL{0, 0, 0, 0};
  return r;
}
