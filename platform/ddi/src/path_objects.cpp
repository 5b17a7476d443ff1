// The engine's path objects: what a drawing call hands the driver as a
// PATHOBJ, built by the engine side (the printer DC bridge) from move, line,
// Bezier and close calls, and enumerated by the driver record by record.
//
// A record is a run of points of one kind (lines or Beziers) inside one
// subpath. The record that starts a subpath carries the start point first;
// the flags that say where a subpath ends are worked out when the record is
// handed out, so that building never has to go back and patch them.
#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "win/error.h"
#include "win/winddi.h"

namespace {

struct PathRecord {
  FLONG flags;    // PD_BEGINSUBPATH, PD_BEZIERS, PD_CLOSEFIGURE as built
  ULONG subpath;  // records of one subpath share it
  size_t first;   // index of the record's first point
  ULONG count;
};

struct EngPath : PATHOBJ {
  std::vector<PathRecord> records;
  std::vector<POINTFIX> points;
  // The start of the next subpath when no record of it exists yet: the
  // point a move gave, or (after a close) the closed subpath's start.
  bool pending = false;
  bool pendingAtStart = false;
  POINTFIX pendingPoint{0, 0};
  // The current subpath is open for more records.
  bool open = false;
  // Where the current (or last closed) subpath's start point lies in
  // `points`: read when it is needed, since a subpath set through its room
  // gets its points after it is made.
  size_t subpathFirst = 0;
  ULONG subpathId = 0;
  size_t enumNext = 0;
  std::vector<POINTFIX> enumBuffer;
};

EngPath* AsPath(PATHOBJ* ppo) { return static_cast<EngPath*>(ppo); }

// Where the next subpath starts when no record of it exists yet.
POINTFIX PendingPoint(const EngPath* path) {
  if (!path->pending) return POINTFIX{0, 0};
  return path->pendingAtStart ? path->points[path->subpathFirst] : path->pendingPoint;
}

// Appends points as lines or Beziers to the current subpath, starting one
// at the pending point (or at the origin) when none is open.
BOOL AddPoints(PATHOBJ* ppo, const POINTFIX* pts, ULONG count, bool beziers) {
  if (ppo == nullptr || (count > 0 && pts == nullptr) || (beziers && count % 3 != 0)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (count == 0) return TRUE;
  EngPath* path = AsPath(ppo);
  try {
    path->points.reserve(path->points.size() + count + 1);
    const FLONG kind = beziers ? PD_BEZIERS : 0;
    if (!path->open) {
      const POINTFIX start = PendingPoint(path);
      path->records.push_back(PathRecord{PD_BEGINSUBPATH | kind, ++path->subpathId, path->points.size(), 1});
      path->subpathFirst = path->points.size();
      path->points.push_back(start);
      path->open = true;
      path->pending = false;
    } else if ((path->records.back().flags & PD_BEZIERS) != kind) {
      path->records.push_back(PathRecord{kind, path->subpathId, path->points.size(), 0});
    }
    path->points.insert(path->points.end(), pts, pts + count);
    path->records.back().count += count;
  } catch (const std::bad_alloc&) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return FALSE;
  }
  path->cCurves += beziers ? count / 3 : count;
  path->fl &= ~static_cast<FLONG>(PO_ELLIPSE);
  if (beziers) path->fl |= PO_BEZIERS;
  return TRUE;
}

// Everything of an empty path but its arrays.
void ResetState(EngPath* path) {
  path->pending = false;
  path->pendingAtStart = false;
  path->pendingPoint = POINTFIX{0, 0};
  path->open = false;
  path->subpathFirst = 0;
  path->subpathId = 0;
  path->enumNext = 0;
  path->fl = 0;
  path->cCurves = 0;
}

}  // namespace

PCL_EXPORT PATHOBJ* EngCreatePath(void) {
  EngPath* path = new (std::nothrow) EngPath();
  if (path == nullptr) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  path->fl = 0;
  path->cCurves = 0;
  return path;
}

PCL_EXPORT void EngDeletePath(PATHOBJ* ppo) { delete AsPath(ppo); }

PCL_EXPORT BOOL PlatDdi_ResetPath(PATHOBJ* ppo) {
  if (ppo == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  EngPath* path = AsPath(ppo);
  path->records.clear();
  path->points.clear();
  path->enumBuffer.clear();
  ResetState(path);
  return TRUE;
}

PCL_EXPORT POINTFIX* PlatDdi_SubpathRoom(PATHOBJ* ppo, ULONG cptfx, FLONG flags) {
  const bool beziers = (flags & PD_BEZIERS) != 0;
  if (ppo == nullptr || cptfx == 0 || (beziers && (cptfx - 1) % 3 != 0)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  EngPath* path = AsPath(ppo);
  ResetState(path);
  // The arrays are sized, not emptied and grown again: a path that serves
  // call after call mostly keeps its size.
  try {
    path->points.resize(cptfx);
    // A lone start point draws nothing, as a move alone does: it only
    // says where the next subpath starts.
    path->records.resize(cptfx > 1 ? 1 : 0);
    if (cptfx > 1) {
      path->records[0] =
          PathRecord{static_cast<FLONG>(PD_BEGINSUBPATH | (beziers ? PD_BEZIERS : 0)), ++path->subpathId, 0, cptfx};
    }
  } catch (const std::bad_alloc&) {
    PlatDdi_ResetPath(ppo);
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  if (cptfx == 1) {
    path->pending = true;
    path->pendingAtStart = true;
    return path->points.data();
  }
  const ULONG rest = cptfx - 1;
  path->cCurves = beziers ? rest / 3 : rest;
  if (beziers) path->fl |= PO_BEZIERS;
  if (flags & PD_CLOSEFIGURE) {
    path->records.back().flags |= PD_CLOSEFIGURE;
    path->pending = true;
    path->pendingAtStart = true;
  } else {
    path->open = true;
  }
  return path->points.data();
}

PCL_EXPORT BOOL PlatDdi_SetSubpath(PATHOBJ* ppo, const POINTFIX* pptfx, ULONG cptfx, FLONG flags) {
  if (pptfx == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  POINTFIX* room = PlatDdi_SubpathRoom(ppo, cptfx, flags);
  if (room == nullptr) return FALSE;
  std::copy(pptfx, pptfx + cptfx, room);
  return TRUE;
}

PCL_EXPORT BOOL PATHOBJ_bMoveTo(PATHOBJ* ppo, POINTFIX ptfx) {
  if (ppo == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  EngPath* path = AsPath(ppo);
  path->open = false;  // the previous subpath ends unclosed
  path->pending = true;
  path->pendingAtStart = false;
  path->pendingPoint = ptfx;
  return TRUE;
}

PCL_EXPORT BOOL PATHOBJ_bPolyLineTo(PATHOBJ* ppo, const POINTFIX* pptfx, ULONG cptfx) {
  return AddPoints(ppo, pptfx, cptfx, false);
}

PCL_EXPORT BOOL PATHOBJ_bPolyBezierTo(PATHOBJ* ppo, const POINTFIX* pptfx, ULONG cptfx) {
  return AddPoints(ppo, pptfx, cptfx, true);
}

PCL_EXPORT BOOL PATHOBJ_bCloseFigure(PATHOBJ* ppo) {
  if (ppo == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  EngPath* path = AsPath(ppo);
  if (!path->open) return TRUE;  // nothing drawn since the last move
  path->records.back().flags |= PD_CLOSEFIGURE;
  path->open = false;
  // Drawing on after a close starts from the figure's start point.
  path->pending = true;
  path->pendingAtStart = true;
  return TRUE;
}

PCL_EXPORT BOOL PATHOBJ_bAddRectangle(PATHOBJ* ppo, const RECTFX* box) {
  if (ppo == nullptr || box == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const POINTFIX corners[3] = {{box->xRight, box->yTop}, {box->xRight, box->yBottom}, {box->xLeft, box->yBottom}};
  return PATHOBJ_bMoveTo(ppo, POINTFIX{box->xLeft, box->yTop}) && PATHOBJ_bPolyLineTo(ppo, corners, 3) &&
         PATHOBJ_bCloseFigure(ppo);
}

PCL_EXPORT BOOL PATHOBJ_bAddEllipse(PATHOBJ* ppo, const RECTFX* box) {
  if (ppo == nullptr || box == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const bool alone = AsPath(ppo)->records.empty();
  // Four quarter arcs; the control points sit at kappa of the radius from
  // the arc's ends, the usual cubic approximation of a circle.
  const double kappa = 0.5522847498;
  const double l = box->xLeft, t = box->yTop, r = box->xRight, b = box->yBottom;
  const double cx = (l + r) / 2, cy = (t + b) / 2;
  const double kx = (r - l) / 2 * kappa, ky = (b - t) / 2 * kappa;
  auto P = [](double x, double y) { return POINTFIX{static_cast<FIX>(x), static_cast<FIX>(y)}; };
  const POINTFIX curves[12] = {
      P(r, cy + ky), P(cx + kx, b), P(cx, b),   // right to bottom
      P(cx - kx, b), P(l, cy + ky), P(l, cy),   // bottom to left
      P(l, cy - ky), P(cx - kx, t), P(cx, t),   // left to top
      P(cx + kx, t), P(r, cy - ky), P(r, cy)};  // top to right
  if (!PATHOBJ_bMoveTo(ppo, P(r, cy)) || !PATHOBJ_bPolyBezierTo(ppo, curves, 12) || !PATHOBJ_bCloseFigure(ppo)) {
    return FALSE;
  }
  if (alone) ppo->fl |= PO_ELLIPSE;
  return TRUE;
}

PCL_EXPORT void PATHOBJ_vEnumStart(PATHOBJ* ppo) {
  if (ppo != nullptr) AsPath(ppo)->enumNext = 0;
}

PCL_EXPORT BOOL PATHOBJ_bEnum(PATHOBJ* ppo, PATHDATA* ppd) {
  if (ppd == nullptr) return FALSE;
  ppd->flags = 0;
  ppd->count = 0;
  ppd->pptfx = nullptr;
  if (ppo == nullptr) return FALSE;
  EngPath* path = AsPath(ppo);
  if (path->enumNext >= path->records.size()) return FALSE;
  const size_t index = path->enumNext++;
  const PathRecord& rec = path->records[index];
  const bool last = path->enumNext >= path->records.size();
  FLONG flags = rec.flags;
  if (last || path->records[index + 1].subpath != rec.subpath) {
    flags |= PD_ENDSUBPATH;
  } else {
    flags &= ~static_cast<FLONG>(PD_CLOSEFIGURE);
  }
  ppd->flags = flags;
  ppd->count = rec.count;
  // The driver gets its own copy: what it does to the points does not
  // change the path.
  try {
    path->enumBuffer.assign(path->points.begin() + static_cast<std::ptrdiff_t>(rec.first),
                            path->points.begin() + static_cast<std::ptrdiff_t>(rec.first + rec.count));
  } catch (const std::bad_alloc&) {
    ppd->count = 0;
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return FALSE;
  }
  ppd->pptfx = path->enumBuffer.data();
  return last ? FALSE : TRUE;
}

PCL_EXPORT void PATHOBJ_vGetBounds(PATHOBJ* ppo, RECTFX* prectfx) {
  if (prectfx == nullptr) return;
  *prectfx = RECTFX{0, 0, 0, 0};
  if (ppo == nullptr) return;
  const EngPath* path = AsPath(ppo);
  bool first = true;
  for (const PathRecord& rec : path->records) {
    for (ULONG i = 0; i < rec.count; ++i) {
      const POINTFIX& p = path->points[rec.first + i];
      if (first) {
        *prectfx = RECTFX{p.x, p.y, p.x, p.y};
        first = false;
      } else {
        prectfx->xLeft = std::min(prectfx->xLeft, p.x);
        prectfx->yTop = std::min(prectfx->yTop, p.y);
        prectfx->xRight = std::max(prectfx->xRight, p.x);
        prectfx->yBottom = std::max(prectfx->yBottom, p.y);
      }
    }
  }
}

// ---- brushes, line attributes and transforms ----

PCL_EXPORT void BRUSHOBJ_vInitSolid(BRUSHOBJ* pbo, ULONG color) {
  if (pbo == nullptr) return;
  pbo->iSolidColor = color;
  pbo->pvRbrush = nullptr;
  pbo->flColorType = 0;
}

PCL_EXPORT ULONG EngColorRefToBgr(ULONG colorref) {
  return ((colorref & 0xFFu) << 16) | (colorref & 0xFF00u) | ((colorref >> 16) & 0xFFu);
}

PCL_EXPORT void LINEATTRS_vInitCosmetic(LINEATTRS* pla, LONG width) {
  if (pla == nullptr) return;
  std::memset(pla, 0, sizeof *pla);
  pla->iJoin = JOIN_ROUND;
  pla->iEndCap = ENDCAP_ROUND;
  pla->elWidth.l = width;
  pla->eMiterLimit = 10.0f;
}

PCL_EXPORT void LINEATTRS_vInitGeometric(LINEATTRS* pla, FLOATL width, ULONG join, ULONG cap) {
  if (pla == nullptr) return;
  std::memset(pla, 0, sizeof *pla);
  pla->fl = LA_GEOMETRIC;
  pla->iJoin = join;
  pla->iEndCap = cap;
  pla->elWidth.e = width;
  pla->eMiterLimit = 10.0f;
}

PCL_EXPORT ULONG XFORMOBJ_iGetXform(XFORMOBJ* pxo, XFORML* pxform) {
  XFORML m{1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f};
  if (pxo != nullptr) m = pxo->xform;
  if (pxform != nullptr) *pxform = m;
  if (m.eM12 != 0.0f || m.eM21 != 0.0f) return GX_GENERAL;
  if (m.eM11 != 1.0f || m.eM22 != 1.0f) return GX_SCALE;
  if (m.eDx != 0.0f || m.eDy != 0.0f) return GX_OFFSET;
  return GX_IDENTITY;
}

PCL_EXPORT void XFORMOBJ_vInit(XFORMOBJ* pxo, const XFORML* pxform) {
  if (pxo == nullptr) return;
  pxo->ulReserved = 0;
  pxo->xform = pxform != nullptr ? *pxform : XFORML{1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f};
}
