// Crop marks of the page and the frames of the logical pages of a composed
// sheet, drawn as PCL XL paths in device pixels.
#include <cstring>

#include "render/compose.h"
#include "render/pdev.h"
#include "render/settings.h"
#include "xl/coords.h"
#include "xl/operators.h"
#include "xl/protocol.h"

namespace {

constexpr LONG kDefaultDpi = 600;
constexpr DM_FEATURE_ID kSettingResolution = 20;
constexpr LONG kMarkLengthTenths = 100;  // 10 mm
constexpr BYTE kRopSourceCopy = 240;
constexpr BYTE kRoundJoin = 1;
constexpr BYTE kRoundCap = 1;

LONG Dpi(const PDEV* pdev, bool vertical) {
  const LONG dpi = vertical ? pdev->sheet.resolutionY : pdev->sheet.resolutionX;
  return dpi > 0 ? dpi : kDefaultDpi;
}

// The pen of the marks: 0.25 point; its exact width gives the half width
// that keeps a line inside the page.
FLOAT PenWidth(LONG dpi) { return static_cast<FLOAT>(dpi) * 0.25f / 72.0f; }
LONG HalfWidth(FLOAT width) { return static_cast<LONG>((width + 1.999f) * 0.5f); }

int Fail(int rc) { return rc != 0 ? -1 : 0; }

// Marks are drawn in device pixels: with the cache off the identity is
// written whatever the printer holds.
int BeginMarks(PDEV* pdev, LONG* previousCache) {
  *previousCache = OVL_EnableTransformCache(pdev->xform, 0);
  int rc = Fail(XL_SetClipToPage(pdev));
  FLOAT identity[6];
  OVL_InitTransform(identity);
  rc |= Fail(OVL_ApplyPageTransform(pdev->xform, identity));
  return rc;
}

int EndMarks(PDEV* pdev, LONG previousCache) {
  FLOAT identity[6];
  OVL_InitTransform(identity);
  int rc = Fail(OVL_ApplyPageTransform(pdev->xform, identity));
  OVL_EnableTransformCache(pdev->xform, previousCache);
  // The page's own drawing sets its pen, brush and transform again.
  rc |= Fail(OVL_ResetPageState(pdev->xform));
  return rc;
}

}  // namespace

extern "C" {

int OVL_DrawLine(PDEV* pdev, LONG x0, LONG y0, LONG x1, LONG y1) {
  if (!pdev) return -1;
  int rc = Fail(XL_NewPath(pdev));
  rc |= Fail(XL_SetCursor(pdev, x0, y0));
  XL_POINT current = {x0, y0};
  XL_POINT to = {x1, y1};
  rc |= Fail(XL_LinePathPoints(pdev, 1, &to, &current));
  rc |= Fail(XL_PaintPath(pdev));
  return rc ? -1 : 0;
}

int OVL_SetCropMarkPen(PDEV* pdev, LONG penX, LONG penY) {
  if (!pdev) return -1;
  LONG dpi = GFX_GetSettingWord(pdev, kSettingResolution);
  if (dpi <= 0) dpi = Dpi(pdev, false);
  const LONG width = (penX + penY + 1) / 2;
  int rc = Fail(XL_SetPenWidth(pdev, static_cast<WORD>(width > 0 ? width : 1)));
  rc |= Fail(XL_SetLineJoin(pdev, kRoundJoin));
  rc |= Fail(XL_SetLineCap(pdev, kRoundCap));
  const WORD dashes[2] = {static_cast<WORD>(dpi / 15), static_cast<WORD>(dpi / 60)};
  rc |= Fail(XL_SetLineDash(pdev, 2, dashes, 0));
  rc |= Fail(XL_SetNullBrush(pdev));
  rc |= Fail(XL_SetROP(pdev, kRopSourceCopy));
  rc |= Fail(XL_SetColorSpace(pdev, XL_COLOR_SPACE_RGB));
  rc |= Fail(XL_SetPenRGB(pdev, 0, 0, 0));
  return rc ? -1 : 0;
}

int OVL_SetBorderPen(PDEV* pdev, LONG* halfX, LONG* halfY, LONG* previousCache) {
  if (!pdev) return -1;
  const FLOAT wx = PenWidth(Dpi(pdev, false));
  const FLOAT wy = PenWidth(Dpi(pdev, true));
  if (halfX) *halfX = HalfWidth(wx);
  if (halfY) *halfY = HalfWidth(wy);
  const LONG previous = OVL_EnableTransformCache(pdev->xform, 0);
  if (previousCache) *previousCache = previous;
  const LONG width = (static_cast<LONG>(wx) + static_cast<LONG>(wy) + 1) / 2;
  int rc = Fail(XL_SetPenWidth(pdev, static_cast<WORD>(width > 0 ? width : 1)));
  rc |= Fail(XL_SetLineJoin(pdev, kRoundJoin));
  rc |= Fail(XL_SetLineCap(pdev, kRoundCap));
  rc |= Fail(XL_SetSolidLine(pdev));
  rc |= Fail(XL_SetColorSpace(pdev, XL_COLOR_SPACE_RGB));
  rc |= Fail(XL_SetNullBrush(pdev));
  rc |= Fail(XL_SetROP(pdev, kRopSourceCopy));
  rc |= Fail(XL_SetPenRGB(pdev, 0, 0, 0));
  return rc ? -1 : 0;
}

int OVL_DrawCropMarks(PDEV* pdev) {
  if (!pdev || !pdev->xform) return -1;
  OVL_LAYOUT layout;
  PLACEMENT_PARAMS params;
  if (OVL_MakeLayout(pdev, &layout) != 0 || OVL_MakePlacementParams(&layout, &params) != 0) return -1;
  const LONG dpiX = Dpi(pdev, false), dpiY = Dpi(pdev, true);
  LONG W = static_cast<LONG>(params.pageWidth);
  LONG H = static_cast<LONG>(params.pageHeight);
  if (params.pageTurned) {
    const LONG t = W;
    W = H;
    H = t;
  }
  const LONG L = GFX_TenthMmToPixels(kMarkLengthTenths, dpiX);
  const LONG M = GFX_TenthMmToPixels(kMarkLengthTenths, dpiY);
  const FLOAT wx = PenWidth(dpiX), wy = PenWidth(dpiY);
  const LONG u = HalfWidth(wx), v = HalfWidth(wy);

  LONG previous = 0;
  int rc = BeginMarks(pdev, &previous);
  rc |= Fail(OVL_SetCropMarkPen(pdev, static_cast<LONG>(wx), static_cast<LONG>(wy)));
  // Corners, each a pair of lines from the corner inwards.
  const LONG corners[4][2] = {{u, H - v}, {u, v}, {W - u, H - v}, {W - u, v}};
  for (const auto& c : corners) {
    const LONG inX = c[0] == u ? c[0] + L : c[0] - L;
    const LONG inY = c[1] == v ? c[1] + M : c[1] - M;
    rc |= Fail(OVL_DrawLine(pdev, c[0], c[1], inX, c[1]));
    rc |= Fail(OVL_DrawLine(pdev, c[0], c[1], c[0], inY));
  }
  // Centres of the four edges.
  rc |= Fail(OVL_DrawLine(pdev, W / 2 - L / 2, H - v, W / 2 + L / 2, H - v));
  rc |= Fail(OVL_DrawLine(pdev, W / 2 - L / 2, v, W / 2 + L / 2, v));
  rc |= Fail(OVL_DrawLine(pdev, u, H / 2 + M / 2, u, H / 2 - M / 2));
  rc |= Fail(OVL_DrawLine(pdev, W - u, H / 2 + M / 2, W - u, H / 2 - M / 2));
  rc |= EndMarks(pdev, previous);
  return rc ? -1 : 0;
}

int OVL_DrawPageBorders(PDEV* pdev, LONG count) {
  if (!pdev || !pdev->xform || count < 0 || count > OVL_MAX_SLOTS) return -1;
  // Frames go around slots of a grid whose pages lie square to the sheet:
  // the placement of the first slot gives the grid and its stepping; a
  // side never holds more pages than its grid has slots.
  OVL_LAYOUT layout;
  FLOAT first[6];
  OVL_MARK_LAYOUT grid;
  if (OVL_MakeLayout(pdev, &layout) != 0 || OVL_PlaceLogicalPage(&layout, 0, pdev->jobState.sideIndex ? 1 : 0, first) != 0 ||
      OVL_MarkLayout(first, &layout, &grid) != 0)
    return -1;
  if (count > grid.columns * grid.rows) count = grid.columns * grid.rows;
  LONG previous = OVL_EnableTransformCache(pdev->xform, 0);
  int rc = Fail(XL_SetClipToPage(pdev));
  FLOAT identity[6];
  OVL_InitTransform(identity);
  rc |= Fail(OVL_ApplyPageTransform(pdev->xform, identity));
  LONG u = 0, v = 0, ignored = 0;
  rc |= Fail(OVL_SetBorderPen(pdev, &u, &v, &ignored));
  for (LONG slot = 0; slot < count; ++slot) {
    RECTL r;
    if (OVL_CurrentSlotRectangle(pdev, slot, &r) != 0) {
      rc = -1;
      continue;
    }
    rc |= Fail(XL_NewPath(pdev));
    rc |= Fail(XL_SetCursor(pdev, r.left + u, r.top + v));
    XL_POINT current = {r.left + u, r.top + v};
    const XL_POINT sides[4] = {
        {r.left + u, r.bottom - v}, {r.right - u, r.bottom - v}, {r.right - u, r.top + v}, {r.left + u, r.top + v}};
    rc |= Fail(XL_LinePathPoints(pdev, 4, sides, &current));
    rc |= Fail(XL_PaintPath(pdev));
  }
  rc |= EndMarks(pdev, previous);
  return rc ? -1 : 0;
}

}  // extern "C"
