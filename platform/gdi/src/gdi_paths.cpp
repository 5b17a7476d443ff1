// The default path dispatcher: a figure of the DC as the engine objects the
// driver's path entry points take.
#include <atomic>
#include <memory>
#include <vector>

#include "gdi_internal.h"
#include "plat/gdi_bridge.h"
#include "win/error.h"
#include "win/winddi.h"

namespace {

// Turns one figure of a DC into the path, clip, brush and line objects of the engine and passes
// them to the driver's entry point for that kind of figure. PlatGdi_DefaultDispatch finds the
// entry point first, then leases the thread's kept path and clips, fills them for this figure and
// makes the call through PlatGdi_CallPathEntry. The leased objects are reused from figure to
// figure, so their old contents must be replaced before each use. The lease, the pattern brush and
// the dash array have to outlive the driver call, which holds pointers into them.
typedef BOOL (*PFN_DrvStrokePath)(SURFOBJ*, PATHOBJ*, CLIPOBJ*, XFORMOBJ*, BRUSHOBJ*, POINTL*, LINEATTRS*, MIX);
typedef BOOL (*PFN_DrvFillPath)(SURFOBJ*, PATHOBJ*, CLIPOBJ*, BRUSHOBJ*, POINTL*, MIX, FLONG);
typedef BOOL (*PFN_DrvStrokeAndFillPath)(SURFOBJ*, PATHOBJ*, CLIPOBJ*, XFORMOBJ*, BRUSHOBJ*, LINEATTRS*, BRUSHOBJ*,
                                         POINTL*, MIX, FLONG);

// The brush type is only declared in gdi_internal.h, so a smart pointer cannot delete it directly
// and goes through this function.
struct EngineBrushDeleter {
  void operator()(PLAT_GDI_ENGINE_BRUSH* b) const { PlatGdi_DeleteEngineBrush(b); }
};

// Fills the path (emptied first) with the figure's subpaths, whose points
// are the engine's own. A figure of one subpath, what nearly every drawing
// call makes, goes over in one call.
bool BuildPath(const PLAT_GDI_DRAW& draw, PATHOBJ* path) {
  if (draw.subpaths.size() == 1 && !draw.subpaths[0].points.empty()) {
    const PLAT_GDI_SUBPATH& sub = draw.subpaths[0];
    // Only the curve and close flags are handed on; other bits of the subpath's flags are masked
    // out.
    return PlatDdi_SetSubpath(path, sub.points.data(), static_cast<ULONG>(sub.points.size()),
                              sub.flags & (PLAT_GDI_PD_BEZIERS | PLAT_GDI_PD_CLOSEFIGURE)) != FALSE;
  }
  // A leased path may still hold the previous figure, which would otherwise be drawn again with
  // this one.
  if (!PlatDdi_ResetPath(path)) return false;
  for (const PLAT_GDI_SUBPATH& sub : draw.subpaths) {
    if (sub.points.empty()) continue;
    if (!PATHOBJ_bMoveTo(path, sub.points[0])) return false;
    if (sub.points.size() > 1) {
      const POINTFIX* rest = sub.points.data() + 1;
      // The first point went into the move, so it is not counted: a curve subpath of 7 points
      // passes 6, which is two curves.
      const ULONG count = static_cast<ULONG>(sub.points.size() - 1);
      const BOOL ok = (sub.flags & PLAT_GDI_PD_BEZIERS) ? PATHOBJ_bPolyBezierTo(path, rest, count)
                                                         : PATHOBJ_bPolyLineTo(path, rest, count);
      if (!ok) return false;
    }
    if ((sub.flags & PLAT_GDI_PD_CLOSEFIGURE) && !PATHOBJ_bCloseFigure(path)) return false;
  }
  return true;
}

}  // namespace

void PlatGdi_KeptEngine::PathDeleter::operator()(PATHOBJ* p) const { EngDeletePath(p); }

// Can be called again after a failure: it creates only what is still missing, and `made` turns
// true once the path and both clips exist. Until then the lease tries again at the next figure.
bool PlatGdi_KeptEngine::Make() {
  if (!path) path.reset(EngCreatePath());
  made = clips.Make() && path;
  return made;
}

// For a dashed line `attrs` points into `style`, so the vector must stay alive and unchanged while
// the attributes are in use. Dashes of 3 and 1 give cstyle 2 with the elements 3.0 and 1.0. A
// cosmetic line leaves `style` empty.
void PlatGdi_LineAttrs(const PLAT_GDI_LINE& line, LINEATTRS* attrs, std::vector<FLOAT_LONG>* style) {
  style->clear();
  if (line.flags & LA_GEOMETRIC) {
    LINEATTRS_vInitGeometric(attrs, static_cast<FLOATL>(line.width), JOIN_ROUND, ENDCAP_ROUND);
    for (LONG v : line.style) {
      FLOAT_LONG element;
      element.e = static_cast<FLOATL>(v);
      style->push_back(element);
    }
    if (!style->empty()) {
      attrs->fl |= LA_STYLED;
      attrs->cstyle = static_cast<ULONG>(style->size());
      attrs->pstyle = style->data();
      attrs->elStyleState.e = 0;
    }
  } else {
    LINEATTRS_vInitCosmetic(attrs, line.width);
  }
}

// `entry` must be the driver's function for this same `kind`: the kind alone decides the signature
// it is called with, and the cast hides a mismatch.
BOOL PlatGdi_CallPathEntry(PFN entry, PLAT_GDI_DRAW_KIND kind, SURFOBJ* surface, PATHOBJ* path, CLIPOBJ* clip,
                           BRUSHOBJ* pen, LINEATTRS* line, BRUSHOBJ* fill, MIX mix, FLONG fillMode) {
  // The identity, as XFORMOBJ_vInit gives it.
  XFORMOBJ xform{};
  xform.xform = XFORML{1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f};
  POINTL origin{0, 0};
  switch (kind) {
    case PLAT_GDI_STROKE:
      return reinterpret_cast<PFN_DrvStrokePath>(entry)(surface, path, clip, &xform, pen, &origin, line, mix);
    case PLAT_GDI_FILL:
      return reinterpret_cast<PFN_DrvFillPath>(entry)(surface, path, clip, fill, &origin, mix, fillMode);
    case PLAT_GDI_STROKE_AND_FILL:
      return reinterpret_cast<PFN_DrvStrokeAndFillPath>(entry)(surface, path, clip, &xform, pen, line, fill, &origin,
                                                               mix, fillMode);
  }
  // Reached only for a kind outside the three cases above.
  SetLastError(ERROR_INVALID_PARAMETER);
  return FALSE;
}

BOOL PlatGdi_DefaultDispatch(const PLAT_GDI_DEVICE* device, SURFOBJ* surface, const PLAT_GDI_DRAW* draw) {
  if (device == nullptr || surface == nullptr || draw == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Looked up before anything is built, so a driver without this entry point costs no engine
  // objects.
  PFN entry = PlatGdi_PathEntry(device, draw->kind);
  if (entry == nullptr) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return FALSE;
  }
  PlatGdi_EngineLease lease;
  if (!lease.ok() || !BuildPath(*draw, lease.path())) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return FALSE;
  }
  PlatGdi_KeptClips& clips = lease.clips();
  // An unclipped figure gets the whole surface: one of 2000 by 3000 pixels gives the bounds 0, 0,
  // 2000, 3000.
  CLIPOBJ* clip = draw->clip.clipped ? clips.Rect(draw->clip.rect) : clips.Trivial(surface->sizlBitmap);
  if (clip == nullptr) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return FALSE;
  }
  BRUSHOBJ pen{}, fill{};
  // A brush that the kind does not use stays zeroed.
  if (draw->kind != PLAT_GDI_FILL) BRUSHOBJ_vInitSolid(&pen, EngColorRefToBgr(draw->line.color));
  if (draw->kind != PLAT_GDI_STROKE) BRUSHOBJ_vInitSolid(&fill, EngColorRefToBgr(draw->fillColor));
  // A hatch or pattern brush is an engine brush the driver realizes when
  // it selects it, as for the bit-block transfers.
  BRUSHOBJ* fillBrush = &fill;
  // Declared outside the block below so that the brush object taken from it lives until the driver
  // returns.
  std::unique_ptr<PLAT_GDI_ENGINE_BRUSH, EngineBrushDeleter> pattern;
  // Hatch styles start at 0, so the test is >= 0, with -1 for none.
  if (draw->kind != PLAT_GDI_STROKE && (draw->fillHatch >= 0 || !draw->fillPattern.empty())) {
    pattern.reset(PlatGdi_NewEngineBrush(device, surface, draw->fillColor, draw->fillHatch, draw->fillPattern));
    if (!pattern) {
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return FALSE;
    }
    fillBrush = PlatGdi_EngineBrushObject(pattern.get());
  }
  LINEATTRS line{};
  std::vector<FLOAT_LONG> style;
  PlatGdi_LineAttrs(draw->line, &line, &style);
  return PlatGdi_CallPathEntry(entry, draw->kind, surface, lease.path(), clip, &pen, &line, fillBrush, draw->mix,
                               draw->fillMode);
}

void PlatGdi_KeptClips::Deleter::operator()(CLIPOBJ* c) const { EngDeleteClip(c); }

bool PlatGdi_KeptClips::Make() {
  if (!rect_) rect_.reset(EngCreateClip());
  if (!trivial_) trivial_.reset(EngCreateClip());
  return rect_ && trivial_;
}

CLIPOBJ* PlatGdi_KeptClips::Trivial(const SIZEL& size) {
  CLIPOBJ* clip = trivial_.get();
  if (clip == nullptr) return nullptr;
  const RECTL& b = clip->rclBounds;
  // The flag forces the first call to set the clip, whatever bounds the new object came with.
  // After that the object itself is compared, so a second page of the same size leaves it
  // untouched, while a new height sets it again.
  if (!trivialSet_ || clip->iDComplexity != DC_TRIVIAL || b.left != 0 || b.top != 0 || b.right != size.cx ||
      b.bottom != size.cy) {
    const RECTL page{0, 0, size.cx, size.cy};
    CLIPOBJ_vSetTrivial(clip, &page);
    trivialSet_ = true;
  }
  return clip;
}

// Each call rewrites the same object, so a pointer from an earlier call then describes the new
// rectangle. The trivial clip is a separate object and keeps its page.
CLIPOBJ* PlatGdi_KeptClips::Rect(const RECTL& rect) {
  CLIPOBJ* clip = rect_.get();
  return clip != nullptr && CLIPOBJ_bSetRects(clip, &rect, 1) ? clip : nullptr;
}
