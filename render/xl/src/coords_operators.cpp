// Operators with coordinates, point runs, temporary page transforms and the
// page transform of a drawing transform.

#include <cmath>
#include <cstdint>

#include "xl_internal.h"

using namespace xl;

namespace {

// One SetPageOrigin step moves at most what a sint16_xy holds.
inline SHORT OriginStep(long long v) {
  if (v > 32767) return 32767;
  if (v < -32767) return -32768;
  return static_cast<SHORT>(v);
}

// SetPageOrigin steps until (x, y) is reached; with `always` at least one.
int OriginSteps(PDEV* pdev, long long x, long long y, bool always) {
  if (!always && x == 0 && y == 0) {
    return 0;
  }
  do {
    const SHORT sx = OriginStep(x);
    const SHORT sy = OriginStep(y);
    XL_TRY(XL_SetPageOrigin(pdev, sx, sy));
    x -= sx;
    y -= sy;
  } while (x != 0 || y != 0);
  return 0;
}

int PointsOp(PDEV* pdev, DWORD count, const BYTE* packed, BYTE type, BYTE op) {
  const DWORD bytes = PointTypeBytes(type);
  if (pdev == nullptr || bytes == 0 || count == 0 || count > XL_PACK_MAX_POINTS || packed == nullptr) {
    return -1;
  }
  XL_TRY(AttrUInt16(pdev, static_cast<WORD>(count), XL_ATTR_NUMBER_OF_POINTS));
  XL_TRY(AttrUByte(pdev, type, XL_ATTR_POINT_TYPE));
  XL_TRY(Op(pdev, op));
  return XL_WriteEmbeddedData(pdev, count * bytes, packed);
}

// One packed chunk under its temporary transform.
int WriteChunk(PDEV* pdev, const XL_TEMP_TRANSFORM* xf, DWORD n, const BYTE* buffer, BYTE type, BOOL relative,
               bool curves) {
  XL_TRY(XL_PushTempTransform(pdev, xf));
  if (curves) {
    XL_TRY(XL_BezierPath(pdev, n, buffer, type, relative));
  } else {
    XL_TRY(XL_LinePath(pdev, n, buffer, type, relative));
  }
  return XL_PopTempTransform(pdev, xf);
}

// A single operator whose point (count 1) or two corners (count 2) go in
// one attribute, under the transform that fits them.
int FittedOp(PDEV* pdev, DWORD count, const XL_POINT* in, const BYTE* prefix, UINT attr, BYTE op) {
  if (pdev == nullptr) {
    return -1;
  }
  XL_POINT pts[2] = {in[0], count > 1 ? in[1] : in[0]};
  XL_TEMP_TRANSFORM xf;
  XL_FitPoints(pdev, count, pts, &xf);
  XL_TRY(XL_PushTempTransform(pdev, &xf));
  if (prefix != nullptr) {
    XL_TRY(AttrUByte(pdev, *prefix, XL_ATTR_CLIP_REGION));
  }
  if (count == 1) {
    XL_TRY(XL_WritePointXY(pdev, pts[0].x, pts[0].y));
  } else {
    XL_TRY(XL_WriteBox(pdev, pts[0].x, pts[0].y, pts[1].x, pts[1].y));
  }
  XL_TRY(XL_WriteAttrId(pdev, attr));
  XL_TRY(Op(pdev, op));
  return XL_PopTempTransform(pdev, &xf);
}

}  // namespace

// ---- point arrays ----

int XL_LinePath(PDEV* pdev, DWORD count, const BYTE* packed, BYTE type, BOOL relative) {
  return PointsOp(pdev, count, packed, type, relative ? XL_OP_LINE_REL_PATH : XL_OP_LINE_PATH);
}

int XL_BezierPath(PDEV* pdev, DWORD count, const BYTE* packed, BYTE type, BOOL relative) {
  return PointsOp(pdev, count, packed, type, relative ? XL_OP_BEZIER_REL_PATH : XL_OP_BEZIER_PATH);
}

int XL_LinePathPoints(PDEV* pdev, DWORD count, const XL_POINT* points, XL_POINT* current) {
  if (pdev == nullptr || current == nullptr || (count > 0 && points == nullptr)) {
    return -1;
  }
  XL_TEMP_TRANSFORM xf;
  XL_InitTempTransform(&xf);
  DWORD i = 0;
  bool moved = false;
  while (i < count) {
    BYTE type;
    LONG n;
    BOOL relative;
    BYTE* buffer = XL_PackPoints(pdev, count - i, points + i, &xf, &type, &n, current, &relative, FALSE);
    if (n < 0) {
      return -1;
    }
    if (n == 0) {
      // The next point becomes the origin, where it always fits; the
      // transform stays for the points after it until one fails again.
      if (moved) {
        return -1;
      }
      xf.originX = points[i].x;
      xf.originY = points[i].y;
      moved = true;
      continue;
    }
    const int r = WriteChunk(pdev, &xf, static_cast<DWORD>(n), buffer, type, relative, false);
    XL_FreePackedPoints(buffer);
    XL_TRY(r);
    i += static_cast<DWORD>(n);
    moved = false;
  }
  return 0;
}

int XL_BezierPathPoints(PDEV* pdev, DWORD count, const XL_POINT* points, XL_POINT* current) {
  // Whole curves only: a remainder is refused before anything is written.
  if (pdev == nullptr || current == nullptr || count % 3 != 0 || (count > 0 && points == nullptr)) {
    return -1;
  }
  XL_TEMP_TRANSFORM xf;
  XL_InitTempTransform(&xf);
  DWORD i = 0;
  bool refitted = false;
  while (i < count) {
    BYTE type;
    LONG n;
    BOOL relative;
    XL_POINT ref = *current;
    BYTE* buffer = XL_PackPoints(pdev, count - i, points + i, &xf, &type, &n, &ref, &relative, TRUE);
    if (n < 0) {
      return -1;
    }
    if (n < 3) {
      XL_FreePackedPoints(buffer);
      if (refitted) {
        return -1;
      }
      // A transform made for the next curve alone.
      XL_POINT next[3] = {points[i], points[i + 1], points[i + 2]};
      XL_FitPoints(pdev, 3, next, &xf);
      refitted = true;
      continue;
    }
    const DWORD whole = static_cast<DWORD>(n) - static_cast<DWORD>(n) % 3;
    const int r = WriteChunk(pdev, &xf, whole, buffer, type, relative, true);
    XL_FreePackedPoints(buffer);
    XL_TRY(r);
    // With curve grouping the reference moved only at curve ends, so it is
    // the end point of the last whole curve written.
    *current = ref;
    i += whole;
    refitted = false;
  }
  return 0;
}

// ---- single operators with coordinates ----

int XL_SetCursor(PDEV* pdev, LONG x, LONG y) {
  const XL_POINT p[1] = {{x, y}};
  return FittedOp(pdev, 1, p, nullptr, XL_ATTR_POINT, XL_OP_SET_CURSOR);
}

int XL_LineTo(PDEV* pdev, LONG x, LONG y) {
  const XL_POINT p[1] = {{x, y}};
  return FittedOp(pdev, 1, p, nullptr, XL_ATTR_END_POINT, XL_OP_LINE_PATH);
}

int XL_Ellipse(PDEV* pdev, LONG x1, LONG y1, LONG x2, LONG y2) {
  const XL_POINT p[2] = {{x1, y1}, {x2, y2}};
  return FittedOp(pdev, 2, p, nullptr, XL_ATTR_BOUNDING_BOX, XL_OP_ELLIPSE);
}

int XL_Rectangle(PDEV* pdev, LONG x1, LONG y1, LONG x2, LONG y2) {
  const XL_POINT p[2] = {{x1, y1}, {x2, y2}};
  return FittedOp(pdev, 2, p, nullptr, XL_ATTR_BOUNDING_BOX, XL_OP_RECTANGLE);
}

int XL_SetClipRect(PDEV* pdev, BYTE region, LONG x1, LONG y1, LONG x2, LONG y2) {
  if (pdev == nullptr) {
    return -1;
  }
  XL_STATE_CACHE* c = Cache(pdev);
  if (c->clipKind == XL_CLIP_RECT && c->clipRegion == region && c->clipX1 == x1 && c->clipY1 == y1 &&
      c->clipX2 == x2 && c->clipY2 == y2) {
    return 0;
  }
  const XL_POINT p[2] = {{x1, y1}, {x2, y2}};
  XL_TRY(FittedOp(pdev, 2, p, &region, XL_ATTR_BOUNDING_BOX, XL_OP_SET_CLIP_RECTANGLE));
  // Kept after the transform is undone: undoing it marks the clip unknown.
  c->clipKind = XL_CLIP_RECT;
  c->clipRegion = region;
  c->clipX1 = x1;
  c->clipY1 = y1;
  c->clipX2 = x2;
  c->clipY2 = y2;
  NoteChange(c);
  return 0;
}

// ---- temporary transforms ----

int XL_PushTempTransform(PDEV* pdev, const XL_TEMP_TRANSFORM* xf) {
  if (pdev == nullptr || xf == nullptr) {
    return -1;
  }
  XL_TRY(OriginSteps(pdev, xf->originX, xf->originY, false));
  if (xf->angle != 0) {
    XL_TRY(XL_SetPageRotation(pdev, xf->angle));
  }
  if (xf->scaleX != 1.0f || xf->scaleY != 1.0f) {
    XL_TRY(XL_SetPageScale(pdev, xf->scaleX, xf->scaleY));
  }
  return 0;
}

int XL_PopTempTransform(PDEV* pdev, const XL_TEMP_TRANSFORM* xf) {
  if (pdev == nullptr || xf == nullptr) {
    return -1;
  }
  if (xf->scaleX != 1.0f || xf->scaleY != 1.0f) {
    XL_TRY(XL_SetPageScale(pdev, 1.0f / xf->scaleX, 1.0f / xf->scaleY));
  }
  if (xf->angle != 0) {
    XL_TRY(XL_SetPageRotation(pdev, -static_cast<LONG>(xf->angle)));
  }
  return OriginSteps(pdev, -static_cast<long long>(xf->originX), -static_cast<long long>(xf->originY), false);
}

int XL_MovePageOrigin(PDEV* pdev, LONG x, LONG y) {
  if (pdev == nullptr) {
    return -1;
  }
  return OriginSteps(pdev, x, y, true);
}

// ---- page transform of a drawing transform ----

FLOAT XL_Hypot(FLOAT a, FLOAT b) {
  FLOAT p = std::fabs(a);
  FLOAT q = std::fabs(b);
  if (q > p) {
    const FLOAT t = p;
    p = q;
    q = t;
  }
  if (q == 0.0f) {
    return p;
  }
  // Three steps of the cubically converging iteration; no squares of the
  // inputs, so nothing overflows.
  for (int i = 0; i < 3; ++i) {
    const FLOAT r = (q / p) * (q / p);
    const FLOAT s = r / (4.0f + r);
    p = p + 2.0f * s * p;
    q = s * q;
  }
  return p;
}

// The sheet's own turn (the sheet rotation kind of the side) in degrees,
// a quarter turn more for a sheet its tray feeds turned.
static LONG SheetAngle(const PDEV* pdev) {
  LONG angle = 0;
  switch (pdev->jobState.sheetRotationKind) {
    case 2: angle = 180; break;
    case 3: angle = 90; break;
    case 4: angle = 270; break;
    default: break;
  }
  if (pdev->jobState.sheetFedTurned) angle = (angle + 90) % 360;
  return angle;
}

int XL_WritePageCTM(PDEV* pdev, FLOAT m11, FLOAT m12, FLOAT m21, FLOAT m22, LONG dx, LONG dy) {
  if (pdev == nullptr) {
    return -1;
  }
  // The matrix maps row vectors of the page onto the sheet. It is written
  // after the default transform and the sheet's own turn, which the
  // printer applies last: what remains to write is the matrix followed by
  // the inverse of that turn, so that the page lands where the matrix
  // says whatever the sheet's turn.
  const LONG sheetAngle = SheetAngle(pdev);
  if (sheetAngle != 0) {
    // The inverse turn (-angle) as a row-vector matrix: (c, s, -s, c).
    const FLOAT c = sheetAngle == 180 ? -1.0f : 0.0f;
    const FLOAT s = sheetAngle == 90 ? 1.0f : sheetAngle == 270 ? -1.0f : 0.0f;
    const FLOAT a11 = m11 * c - m12 * s, a12 = m11 * s + m12 * c;
    const FLOAT a21 = m21 * c - m22 * s, a22 = m21 * s + m22 * c;
    const LONG tx = static_cast<LONG>(static_cast<FLOAT>(dx) * c - static_cast<FLOAT>(dy) * s);
    const LONG ty = static_cast<LONG>(static_cast<FLOAT>(dx) * s + static_cast<FLOAT>(dy) * c);
    m11 = a11;
    m12 = a12;
    m21 = a21;
    m22 = a22;
    dx = tx;
    dy = ty;
  }
  LONG angle = 0;
  FLOAT sx, sy;
  // Comments only mark what cannot be expressed; their results do not
  // decide the outcome.
  if (m12 == 0.0f && m21 == 0.0f) {
    if (m11 > 0.0f && m22 > 0.0f) {
      angle = 0;
    } else if (m11 < 0.0f && m22 < 0.0f) {
      angle = 180;
    } else {
      XL_Comment(pdev, "MIRROR!!!");
      angle = 0;
    }
    sx = std::fabs(m11);
    sy = std::fabs(m22);
  } else if (m11 == 0.0f && m22 == 0.0f) {
    if (m12 < 0.0f && m21 > 0.0f) {
      angle = 90;
    } else if (m12 > 0.0f && m21 < 0.0f) {
      angle = 270;
    } else {
      XL_Comment(pdev, "MIRROR!!!");
      angle = 90;
    }
    sx = std::fabs(m12);
    sy = std::fabs(m21);
  } else {
    XL_Comment(pdev, "CTM!!!");
    angle = 0;
    sx = XL_Hypot(m11, m12);
    sy = XL_Hypot(m21, m22);
  }

  // SetPageDefaultCTM resets every turn before it: the default first, then
  // the sheet's turn, then the page's origin, scale and turn (the one set
  // last acts first on a point).
  XL_TRY(XL_SetPageDefaultCTM(pdev));
  if (sheetAngle != 0) XL_TRY(XL_SetPageRotation(pdev, sheetAngle));
  XL_TRY(XL_MovePageOrigin(pdev, dx, dy));
  XL_TRY(XL_SetPageScale(pdev, sx, sy));
  return XL_SetPageRotation(pdev, angle);
}
