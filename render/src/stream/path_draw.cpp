// The drawing worker of the three path entry points: the page is begun,
// the clip set, the line and paint state written, and the path drawn as an
// Ellipse or Rectangle operator when it is one, else as a PCL XL path.
#include <cmath>
#include <cstring>
#include <vector>

#include "raster/brush.h"
#include "raster/image_queue.h"
#include "render/driver.h"
#include "render/escape.h"
#include "render/job_flow.h"
#include "render/paths.h"
#include "render/pdev.h"
#include "render/settings.h"
#include "win/error.h"
#include "xl/operators.h"

namespace {

// Feature of the cosmetic style unit (1 to 24 device units per style step
// at 600 dpi).
const DM_FEATURE_ID kFeatureStyleUnit = 467;

// ROP3 of each binary raster operation (R2 code 1 to 16), pen as the
// pattern source.
const BYTE kRopOfMix[16] = {0x00, 0x05, 0x0A, 0x0F, 0x50, 0x55, 0x5A, 0x5F,
                            0xA0, 0xA5, 0xAA, 0xAF, 0xF0, 0xF5, 0xFA, 0xFF};

BYTE RopOfR2(ULONG r2) { return kRopOfMix[(r2 - 1) & 0x0F]; }

// Source kinds of the paint set-up; the second pass of a stamp section
// marks them with the high bit (255 and 254, the kinds negated).
const int kPen = 1;
const int kBrush = 2;
const int kSecondPassPen = 255;
const int kSecondPassBrush = 254;

// The ROP for the source, the transfer modes, and the pen or brush from a
// solid colour. The printer's palette holds 0x00RRGGBB.
int SelectSource(PDEV* pdev, int kind, const BRUSHOBJ* brush, MIX mix) {
  BYTE rop = RopOfR2(mix & 0x0F);
  if ((kind == kPen || kind == kSecondPassPen) && rop != 0xA0 && rop != 0xAA && rop != 0xF0 && rop != 0xFA) rop = 0xF0;
  if (XL_SetROP(pdev, rop) != 0 || XL_SetSourceTxMode(pdev, 0) != 0 || XL_SetPaintTxMode(pdev, 0) != 0) return 0;
  if (brush == nullptr) return 1;
  // Solid colours go through the colour adjustments and the stamp colour
  // as every other source does; hatches and patterns are the driver's
  // realization as a raster pattern.
  return RAST_SelectBrush(pdev, static_cast<BYTE>(kind), nullptr, const_cast<BRUSHOBJ*>(brush), RAST_MixToRop4(mix));
}

bool IsStyled(const LINEATTRS* la) { return la->cstyle != 0 && la->pstyle != nullptr; }

// Not styled and cosmetic (for ellipses); for rectangles a geometric line
// with the identity transform also counts.
bool IsPlainLine(const LINEATTRS* la, XFORMOBJ* xform, bool geometricIdentityOk) {
  if (la == nullptr || IsStyled(la)) return false;
  if ((la->fl & LA_GEOMETRIC) == 0) return true;
  return geometricIdentityOk && XFORMOBJ_iGetXform(xform, nullptr) == GX_IDENTITY;
}

bool IsStrokeMode(DWORD mode) { return mode == PATH_MODE_STROKE || mode == PATH_MODE_STROKE_FILL; }
bool IsFillMode(DWORD mode) { return mode == PATH_MODE_FILL || mode == PATH_MODE_STROKE_FILL; }

WORD ClampWord(double v) {
  if (!(v > 0)) return 0;
  if (v > 65535.0) return 65535;
  return static_cast<WORD>(v);
}

// The device size of one world unit of a geometric line: the engine hands
// device points, so the world transform only changes the pen's width and
// dash lengths. Its area scale stands for both directions.
double GeometricScale(XFORMOBJ* xform) {
  XFORML m;
  if (XFORMOBJ_iGetXform(xform, &m) == GX_IDENTITY) return 1.0;
  const double det = std::fabs(static_cast<double>(m.eM11) * m.eM22 - static_cast<double>(m.eM12) * m.eM21);
  return det > 0 ? std::sqrt(det) : 1.0;
}

int SetDash(PDEV* pdev, const LINEATTRS* la, bool geometric, double scale, DWORD intScale,
            const FLOAT_LONG* alternate) {
  const FLOAT_LONG* style = la->pstyle;
  DWORD count = la->cstyle;
  FLOAT_LONG state = la->elStyleState;
  if (alternate != nullptr) {
    style = alternate;
    count = 2;
    intScale = 1;
  } else if (!IsStyled(la)) {
    return XL_SetSolidLine(pdev) == 0 ? 1 : 0;
  }
  auto element = [&](DWORD i) -> DWORD {
    if (geometric) return ClampWord(std::trunc(style[i].e) * scale);
    return static_cast<DWORD>(style[i].l & 0xFFFF) * intScale;
  };
  std::vector<WORD> values(count);
  DWORD offset;
  const DWORD stateValue = geometric ? ClampWord(std::trunc(state.e) * scale)
                                     : static_cast<DWORD>(state.l & 0xFFFF) * intScale;
  if ((la->fl & LA_STARTGAP) != 0) {
    values[0] = static_cast<WORD>(element(count - 1));
    for (DWORD i = 0; i + 1 < count; ++i) values[i + 1] = static_cast<WORD>(element(i));
    offset = stateValue + element(count - 1);
  } else {
    for (DWORD i = 0; i < count; ++i) values[i] = static_cast<WORD>(element(i));
    offset = stateValue;
  }
  // A dash whose lengths all came out 0 (a tiny scale) has no marks and no
  // gaps, which the printer refuses: it is drawn solid.
  bool allZero = true;
  for (WORD v : values) allZero = allZero && v == 0;
  if (allZero) return XL_SetSolidLine(pdev) == 0 ? 1 : 0;
  return XL_SetLineDash(pdev, count, values.data(), static_cast<WORD>(offset)) == 0 ? 1 : 0;
}

// The fill rule from the fill options: even-odd or non-zero winding.
int SetFillRule(PDEV* pdev, FLONG options) {
  if (options == FP_ALTERNATEMODE) return XL_SetFillMode(pdev, 1) == 0 ? 1 : 0;
  if (options == FP_WINDINGMODE) return XL_SetFillMode(pdev, 0) == 0 ? 1 : 0;
  SetLastError(ERROR_INVALID_PARAMETER);
  return 0;
}

struct DrawCall {
  PDEV* pdev;
  PATHOBJ* path;
  CLIPOBJ* clip;
  XFORMOBJ* xform;
  BRUSHOBJ* strokeBrush;
  const LINEATTRS* lineAttrs;
  BRUSHOBJ* fillBrush;
  MIX mix;
  FLONG fillOptions;
  DWORD mode;
};

int SetupPaint(const DrawCall& c, bool secondPass) {
  if (IsStrokeMode(c.mode)) {
    if (PATH_SetLineAttrs(c.pdev, c.lineAttrs, c.xform) == 0) return 0;
    if (SelectSource(c.pdev, secondPass ? kSecondPassPen : kPen, c.strokeBrush, c.mix) == 0) return 0;
  }
  if (IsFillMode(c.mode)) {
    if (SelectSource(c.pdev, secondPass ? kSecondPassBrush : kBrush, c.fillBrush, c.mix) == 0) return 0;
    if (SetFillRule(c.pdev, c.fillOptions) == 0) return 0;
  }
  return 1;
}

// The source the mode does not paint with is made null.
int NullUnusedSource(PDEV* pdev, DWORD mode) {
  if (mode == PATH_MODE_STROKE) return XL_SetNullBrush(pdev) == 0 ? 1 : 0;
  if (mode == PATH_MODE_FILL) return XL_SetNullPen(pdev) == 0 ? 1 : 0;
  return 1;
}

int DrawEllipse(const DrawCall& c) {
  RECTFX b;
  PATHOBJ_vGetBounds(c.path, &b);
  if (NullUnusedSource(c.pdev, c.mode) == 0) return 0;
  return XL_Ellipse(c.pdev, FXTOL(b.xLeft), FXTOL(b.yTop), FXTOL(b.xRight) + 1, FXTOL(b.yBottom) + 1) == 0 ? 1 : 0;
}

bool FirstRecord(PATHOBJ* path, PATHDATA* pd) {
  PATHOBJ_vEnumStart(path);
  PATHOBJ_bEnum(path, pd);
  return pd->count > 0;
}

int DrawRect(const DrawCall& c) {
  PATHDATA pd;
  if (!FirstRecord(c.path, &pd) || pd.count < 4) return 0;
  RECTL r = PATH_MakeRectNonEmpty(POINTL{pd.pptfx[1].x, pd.pptfx[1].y}, POINTL{pd.pptfx[3].x, pd.pptfx[3].y});
  if (c.mode == PATH_MODE_FILL && c.clip != nullptr && c.clip->iDComplexity == DC_RECT) {
    RECTFX b;
    PATHOBJ_vGetBounds(c.path, &b);
    const RECTL bounds{FXTOL(b.xLeft), FXTOL(b.yTop), FXTOL(b.xRight) + 1, FXTOL(b.yBottom) + 1};
    const RECTL& cb = c.clip->rclBounds;
    const bool inside = bounds.left >= cb.left && bounds.top >= cb.top && bounds.right <= cb.right &&
                        bounds.bottom <= cb.bottom;
    if (!inside) r = PATH_IntersectClipRect(&r, c.clip);
  }
  if (NullUnusedSource(c.pdev, c.mode) == 0) return 0;
  return XL_Rectangle(c.pdev, FXTOL(r.left), FXTOL(r.top), FXTOL(r.right), FXTOL(r.bottom)) == 0 ? 1 : 0;
}

int DrawGeneral(const DrawCall& c) {
  if (NullUnusedSource(c.pdev, c.mode) == 0) return 0;
  BOOL wrote = FALSE;
  if (PATH_WritePath(c.pdev, c.path, nullptr, 0, &wrote) == 0) return 0;
  return XL_PaintPath(c.pdev) == 0 ? 1 : 0;
}

// All four corners of a rectangle record on one point.
bool IsDotRect(PATHOBJ* path) {
  PATHDATA pd;
  if (!FirstRecord(path, &pd) || !PATH_IsRectRecord(&pd)) return false;
  for (ULONG i = 1; i < 4; ++i) {
    if (pd.pptfx[i].x != pd.pptfx[0].x || pd.pptfx[i].y != pd.pptfx[0].y) return false;
  }
  return true;
}

}  // namespace

BOOL PATH_IsRectRecord(const PATHDATA* pd) {
  if (pd == nullptr || pd->count != 4 || pd->pptfx == nullptr) return FALSE;
  if ((pd->flags & PD_BEZIERS) != 0 || (pd->flags & PD_CLOSEFIGURE) == 0) return FALSE;
  const POINTFIX* p = pd->pptfx;
  return (p[1].y == p[0].y && p[2].x == p[1].x && p[3].y == p[2].y && p[0].x == p[3].x) ? TRUE : FALSE;
}

DWORD PATH_Classify(PATHOBJ* path, const LINEATTRS* lineAttrs, XFORMOBJ* xform, DWORD mode) {
  if (path == nullptr) return PATH_KIND_GENERAL;
  if ((path->fl & PO_ELLIPSE) != 0 &&
      (mode == PATH_MODE_FILL || (mode == PATH_MODE_STROKE && IsPlainLine(lineAttrs, xform, false)))) {
    return PATH_KIND_ELLIPSE;
  }
  PATHOBJ_vEnumStart(path);
  PATHDATA pd;
  const BOOL more = PATHOBJ_bEnum(path, &pd);
  if (!more && PATH_IsRectRecord(&pd) &&
      (mode == PATH_MODE_FILL || IsPlainLine(lineAttrs, xform, true))) {
    return PATH_KIND_RECT;
  }
  return PATH_KIND_GENERAL;
}

DWORD PATH_StyleScale(LONG unit, DWORD resolution) {
  const DWORD u = (unit >= 1 && unit <= 24) ? static_cast<DWORD>(unit) : 24;
  return u * resolution / 600;
}

BYTE PATH_JoinCode(ULONG join) {
  if (join == JOIN_BEVEL) return 2;
  if (join == JOIN_MITER) return 0;
  return 1;
}

BYTE PATH_CapCode(ULONG cap) {
  if (cap == ENDCAP_ROUND) return 1;
  if (cap == ENDCAP_SQUARE) return 2;
  return 0;
}

int PATH_SetLineAttrs(PDEV* pdev, const LINEATTRS* la, XFORMOBJ* xform) {
  if (pdev == nullptr || la == nullptr) return 0;
  if ((la->fl & LA_GEOMETRIC) != 0) {
    const double scale = GeometricScale(xform);
    const FLOAT limit = la->eMiterLimit < 1.0f ? 1.0f : la->eMiterLimit;
    if (XL_SetLineJoin(pdev, PATH_JoinCode(la->iJoin)) != 0 || XL_SetLineCap(pdev, PATH_CapCode(la->iEndCap)) != 0 ||
        XL_SetMiterLimitReal(pdev, limit) != 0 ||
        XL_SetPenWidth(pdev, ClampWord(std::trunc(la->elWidth.e) * scale)) != 0) {
      return 0;
    }
    return SetDash(pdev, la, true, scale, 1, nullptr);
  }
  const LONG width = la->elWidth.l;
  if (XL_SetPenWidth(pdev, static_cast<WORD>(width < 0 ? 0 : (width > 65535 ? 65535 : width))) != 0) return 0;
  if ((la->fl & LA_ALTERNATE) != 0) {
    FLOAT_LONG alternate[2];
    alternate[0].l = 1;
    alternate[1].l = 1;
    return SetDash(pdev, la, false, 1.0, 1, alternate);
  }
  DWORD resolution = GFX_GetSettingWord(pdev, GFX_FEATURE_RESOLUTION);
  // A device mode that cannot be read still draws: at the PDEV's own
  // resolution, else at the base resolution.
  if (resolution == 0) resolution = pdev->logicalDpi != 0 ? pdev->logicalDpi : 600;
  const LONG unit = static_cast<SHORT>(GFX_GetSettingWord(pdev, kFeatureStyleUnit));
  return SetDash(pdev, la, false, 1.0, PATH_StyleScale(unit, resolution), nullptr);
}

BOOL PATH_DrawPath(SURFOBJ* surface, PATHOBJ* path, CLIPOBJ* clip, XFORMOBJ* xform, BRUSHOBJ* strokeBrush,
                   LINEATTRS* lineAttrs, BRUSHOBJ* fillBrush, POINTL* /*brushOrigin*/, MIX mix, FLONG fillOptions,
                   DWORD mode) {
  PDEV* pdev = GFX_PdevOfSurface(surface);
  if (pdev == nullptr || (pdev->state & PDEV_DOC_FAILED) != 0) return FALSE;
  if (path == nullptr || mode < PATH_MODE_STROKE || mode > PATH_MODE_STROKE_FILL ||
      (IsStrokeMode(mode) && lineAttrs == nullptr)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (const int page = GFX_EnsurePageStarted(pdev); page != 0) return page == GFX_PAGE_NO_OUTPUT ? TRUE : FALSE;
  if (RAST_FlushImageQueue(pdev, 1) != 0) return FALSE;  // images queued before it stay below the path
  if (clip != nullptr && clip->iDComplexity == DC_RECT &&
      (clip->rclBounds.left >= clip->rclBounds.right || clip->rclBounds.top >= clip->rclBounds.bottom)) {
    // Nothing of the drawing is visible; an empty clip rectangle is not
    // something to send.
    return TRUE;
  }
  if (PATH_ApplyClipForPath(pdev, path, clip, mode) == 0) return FALSE;

  const DWORD kind = PATH_Classify(path, lineAttrs, xform, mode);
  LINEATTRS dotAttrs;
  const LINEATTRS* attrs = lineAttrs;
  if (kind == PATH_KIND_RECT && IsStrokeMode(mode) && IsDotRect(path)) {
    // A rectangle shrunk to a point is stroked as a round dot.
    std::memcpy(&dotAttrs, lineAttrs, sizeof dotAttrs);
    dotAttrs.iJoin = JOIN_ROUND;
    attrs = &dotAttrs;
  }
  const DrawCall call{pdev, path, clip, xform, strokeBrush, attrs, fillBrush, mix, fillOptions, mode};
  // A stamp with its option on is painted twice: the stamp screen, then
  // the second pass over it.
  const int passes = GFX_InEscapeSection(pdev) && GFX_StampSectionOption(pdev) != 0 ? 2 : 1;
  for (int pass = 0; pass < passes; ++pass) {
    if (SetupPaint(call, pass == 1) == 0) return FALSE;
    int ok;
    if (kind == PATH_KIND_ELLIPSE) {
      ok = DrawEllipse(call);
    } else if (kind == PATH_KIND_RECT) {
      ok = DrawRect(call);
    } else {
      ok = DrawGeneral(call);
    }
    if (ok == 0) return FALSE;
  }
  return TRUE;
}
