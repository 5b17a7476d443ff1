// Where a logical page lands on the sheet: the N-up grid, the slot of a
// page number in the reading order, the scale that fits the page into its
// slot, the turn of pages that lie across their slot, mirror and alignment.
//
// Everything is in device pixels with y growing downwards, the way the
// engine hands the driver its drawing.
#include <cmath>
#include <cstring>

#include "render/compose.h"
#include "render/job_flow.h"
#include "render/pdev.h"

namespace {

constexpr LONG kDefaultDpi = 600;

FLOAT TenthsToPixels(LONG tenths, LONG dpi) {
  return static_cast<FLOAT>(tenths) * static_cast<FLOAT>(dpi) / 254.0f;
}

void SetMatrix(FLOAT m[6], FLOAT a, FLOAT b, FLOAT c, FLOAT d, FLOAT dx, FLOAT dy) {
  m[0] = a;
  m[1] = b;
  m[2] = c;
  m[3] = d;
  m[4] = dx;
  m[5] = dy;
}

struct Grid {
  LONG columns, rows;
};

// Candidate grids per page count; the first of equal fits wins.
int Candidates(LONG n, Grid out[2]) {
  switch (n) {
    case 1: out[0] = {1, 1}; return 1;
    case 2: out[0] = {2, 1}; out[1] = {1, 2}; return 2;
    case 4: out[0] = {2, 2}; return 1;
    case 6: out[0] = {3, 2}; out[1] = {2, 3}; return 2;
    case 8: out[0] = {4, 2}; out[1] = {2, 4}; return 2;
    case 9: out[0] = {3, 3}; return 1;
    case 16: out[0] = {4, 4}; return 1;
    case 32: out[0] = {8, 4}; out[1] = {4, 8}; return 2;
    default: return 0;
  }
}

FLOAT FitScale(FLOAT slotW, FLOAT slotH, FLOAT pageW, FLOAT pageH) {
  const FLOAT sx = slotW / pageW;
  const FLOAT sy = slotH / pageH;
  return sx < sy ? sx : sy;
}

bool ValidLayout(const OVL_LAYOUT* l) {
  return l && l->pageWidth > 0 && l->pageHeight > 0 && l->sheetWidth > 0 && l->sheetHeight > 0 &&
         l->marginLeft >= 0 && l->marginTop >= 0 && l->marginRight >= 0 && l->marginBottom >= 0 &&
         l->marginLeft + l->marginRight < l->sheetWidth && l->marginTop + l->marginBottom < l->sheetHeight &&
         l->resolutionX >= 0 && l->resolutionY >= 0;
}

// Column and row of reading position u in a grid of c x r, for the order.
void ReadingCell(LONG order, LONG u, LONG c, LONG r, LONG* col, LONG* row) {
  switch (order) {
    case OVL_ORDER_DOWN_ACROSS: *col = u / r; *row = u % r; break;
    case OVL_ORDER_ACROSS_DOWN_RTL: *col = c - 1 - u % c; *row = u / c; break;
    case OVL_ORDER_DOWN_ACROSS_RTL: *col = c - 1 - u / r; *row = u % r; break;
    default: *col = u % c; *row = u / c; break;
  }
}

}  // namespace

extern "C" {

int OVL_InitTransform(FLOAT matrix[6]) {
  if (!matrix) return -1;
  SetMatrix(matrix, 1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f);
  return 0;
}

void OVL_MultiplyMatrix(const FLOAT a[6], const FLOAT b[6], FLOAT out[6]) {
  if (!a || !b || !out) return;
  // Row vector x A, then x B.
  FLOAT r[6];
  r[0] = a[0] * b[0] + a[1] * b[2];
  r[1] = a[0] * b[1] + a[1] * b[3];
  r[2] = a[2] * b[0] + a[3] * b[2];
  r[3] = a[2] * b[1] + a[3] * b[3];
  r[4] = a[4] * b[0] + a[5] * b[2] + b[4];
  r[5] = a[4] * b[1] + a[5] * b[3] + b[5];
  std::memcpy(out, r, sizeof(r));
}

int OVL_NUpGrid(const OVL_LAYOUT* layout, LONG* columns, LONG* rows, LONG* turned) {
  if (!ValidLayout(layout)) return -1;
  Grid grids[2];
  const int count = Candidates(layout->nUp == 0 ? 1 : layout->nUp, grids);
  if (count == 0) return -1;
  const LONG rx = layout->resolutionX ? layout->resolutionX : kDefaultDpi;
  const LONG ry = layout->resolutionY ? layout->resolutionY : kDefaultDpi;
  const FLOAT areaW = TenthsToPixels(layout->sheetWidth - layout->marginLeft - layout->marginRight, rx);
  const FLOAT areaH = TenthsToPixels(layout->sheetHeight - layout->marginTop - layout->marginBottom, ry);
  const FLOAT pw = TenthsToPixels(layout->pageWidth, rx);
  const FLOAT ph = TenthsToPixels(layout->pageHeight, ry);
  FLOAT best = -1.0f;
  Grid chosen = grids[0];
  LONG chosenTurn = 0;
  for (LONG turn = 0; turn < 2; ++turn) {
    for (int i = 0; i < count; ++i) {
      const FLOAT slotW = areaW / static_cast<FLOAT>(grids[i].columns);
      const FLOAT slotH = areaH / static_cast<FLOAT>(grids[i].rows);
      const FLOAT s = turn ? FitScale(slotW, slotH, ph, pw) : FitScale(slotW, slotH, pw, ph);
      // A turn must win clearly: rounding alone never turns a page.
      if (s > best * 1.0001f) {
        best = s;
        chosen = grids[i];
        chosenTurn = turn;
      }
    }
  }
  if (columns) *columns = chosen.columns;
  if (rows) *rows = chosen.rows;
  if (turned) *turned = chosenTurn;
  return 0;
}

int OVL_MakePlacementParams(const OVL_LAYOUT* layout, PLACEMENT_PARAMS* params) {
  if (!ValidLayout(layout) || !params) return -1;
  PLACEMENT_PARAMS p;
  std::memset(&p, 0, sizeof(p));
  if (OVL_NUpGrid(layout, &p.columns, &p.rows, &p.pageTurned) != 0) return -1;
  const LONG rx = layout->resolutionX ? layout->resolutionX : kDefaultDpi;
  const LONG ry = layout->resolutionY ? layout->resolutionY : kDefaultDpi;
  p.pageRight = TenthsToPixels(layout->pageWidth, rx);
  p.pageBottom = TenthsToPixels(layout->pageHeight, ry);
  p.pageWidth = p.pageRight;
  p.pageHeight = p.pageBottom;
  p.sheetWidth = TenthsToPixels(layout->sheetWidth, rx);
  p.sheetHeight = TenthsToPixels(layout->sheetHeight, ry);
  p.areaLeft = TenthsToPixels(layout->marginLeft, rx);
  p.areaTop = TenthsToPixels(layout->marginTop, ry);
  p.areaRight = p.sheetWidth - TenthsToPixels(layout->marginRight, rx);
  p.areaBottom = p.sheetHeight - TenthsToPixels(layout->marginBottom, ry);
  p.mirror = layout->mirror;
  p.fixedScale = layout->fixedScale ? 1 : 0;
  p.scalePercent = static_cast<FLOAT>(layout->scalePercent);
  p.orientation = layout->orientation ? 1 : 0;
  p.order = layout->order;
  p.align = layout->align;
  *params = p;
  return 0;
}

int OVL_ComputePlacement(FLOAT matrix[6], const PLACEMENT_PARAMS* params, LONG slotNumber, LONG side,
                         RECTL* slotRect) {
  if (!matrix || !params || slotNumber < 1 || (side != 0 && side != 1)) return -1;
  const PLACEMENT_PARAMS& p = *params;
  const LONG c = p.columns, r = p.rows;
  if (c < 1 || r < 1 || p.pageWidth <= 0 || p.pageHeight <= 0) return -1;
  if (p.fixedScale && p.scalePercent <= 0) return -1;
  const LONG u = (slotNumber - 1) % (c * r);

  // The reading order is that of the reader, who turns the sheet so that
  // turned pages stand upright; map the reader's cell back to the sheet.
  LONG col = 0, row = 0;
  if (!p.pageTurned) {
    ReadingCell(p.order, u, c, r, &col, &row);
  } else if (p.orientation == 0) {
    // Page tops face the sheet's right edge: the reader turns the sheet
    // anticlockwise; the sheet's rows become the reader's columns.
    LONG rc = 0, rr = 0;
    ReadingCell(p.order, u, r, c, &rc, &rr);
    row = rc;
    col = c - 1 - rr;
  } else {
    LONG rc = 0, rr = 0;
    ReadingCell(p.order, u, r, c, &rc, &rr);
    row = r - 1 - rc;
    col = rr;
  }

  const FLOAT slotW = (p.areaRight - p.areaLeft) / static_cast<FLOAT>(c);
  const FLOAT slotH = (p.areaBottom - p.areaTop) / static_cast<FLOAT>(r);
  const FLOAT x0 = p.areaLeft + static_cast<FLOAT>(col) * slotW;
  const FLOAT y0 = p.areaTop + static_cast<FLOAT>(row) * slotH;
  const FLOAT W = p.pageWidth, H = p.pageHeight;
  const FLOAT placedW = p.pageTurned ? H : W;   // the page's extents on the sheet, unscaled
  const FLOAT placedH = p.pageTurned ? W : H;
  const FLOAT s = p.fixedScale ? p.scalePercent / 100.0f : FitScale(slotW, slotH, placedW, placedH);

  FLOAT m[6];
  OVL_InitTransform(m);
  const bool mirror = p.mirror == 3 || (p.mirror == 1 && p.pageTurned) || (p.mirror == 2 && !p.pageTurned);
  if (mirror) SetMatrix(m, -1.0f, 0.0f, 0.0f, -1.0f, W, H);
  FLOAT step[6];
  if (p.pageTurned && p.orientation == 0) {
    SetMatrix(step, 0.0f, 1.0f, -1.0f, 0.0f, H, 0.0f);   // clockwise: top to the right
  } else if (p.pageTurned) {
    SetMatrix(step, 0.0f, -1.0f, 1.0f, 0.0f, 0.0f, W);   // anticlockwise: top to the left
  } else {
    SetMatrix(step, 1.0f, 0.0f, 0.0f, 1.0f, -p.pageLeft, -p.pageTop);
  }
  OVL_MultiplyMatrix(m, step, m);
  FLOAT dx = 0.0f, dy = 0.0f;
  if (p.align == OVL_ALIGN_CENTRE) {
    dx = (slotW - s * placedW) * 0.5f;
    dy = (slotH - s * placedH) * 0.5f;
  }
  SetMatrix(step, s, 0.0f, 0.0f, s, x0 + dx, y0 + dy);
  OVL_MultiplyMatrix(m, step, m);
  std::memcpy(matrix, m, sizeof(m));
  if (slotRect) {
    slotRect->left = static_cast<LONG>(x0);
    slotRect->top = static_cast<LONG>(y0);
    slotRect->right = static_cast<LONG>(x0 + slotW);
    slotRect->bottom = static_cast<LONG>(y0 + slotH);
  }
  return 0;
}

int OVL_PlaceLogicalPage(const OVL_LAYOUT* layout, LONG slot, LONG side, FLOAT matrix[6]) {
  if (slot < 0 || slot >= OVL_MAX_SLOTS || (side != 0 && side != 1) || !matrix) return -1;
  PLACEMENT_PARAMS p;
  if (OVL_MakePlacementParams(layout, &p) != 0) return -1;
  return OVL_ComputePlacement(matrix, &p, slot + 1, side, nullptr);
}

int OVL_SlotRectangle(const OVL_LAYOUT* layout, LONG slot, LONG side, RECTL* rect) {
  if (slot < 0 || slot >= OVL_MAX_SLOTS || (side != 0 && side != 1) || !rect) return -1;
  PLACEMENT_PARAMS p;
  if (OVL_MakePlacementParams(layout, &p) != 0) return -1;
  FLOAT m[6];
  return OVL_ComputePlacement(m, &p, slot + 1, side, rect);
}

int OVL_PlaceFullSheet(const OVL_LAYOUT* layout, FLOAT matrix[6]) {
  if (!layout || !matrix) return -1;
  OVL_LAYOUT full = *layout;
  full.nUp = 1;
  full.fixedScale = 1;
  full.scalePercent = 100;
  full.marginLeft = full.marginTop = full.marginRight = full.marginBottom = 0;
  full.mirror = 0;
  full.align = OVL_ALIGN_NONE;
  return OVL_PlaceLogicalPage(&full, 0, 0, matrix);
}

int OVL_MakeLayout(const PDEV* pdev, OVL_LAYOUT* layout) {
  if (!pdev || !layout) return -1;
  const SHEET_SETUP& sh = pdev->sheet;
  OVL_LAYOUT l;
  std::memset(&l, 0, sizeof(l));
  l.resolutionX = sh.resolutionX;
  l.resolutionY = sh.resolutionY;
  // The logical page is the document's paper as the application draws on
  // it, on the sheet that is fed: the sheet paper, unless it has become
  // the device paper (the job prints on another paper; never for imposed
  // sides, whose pages are fitted to the document's paper), where the page
  // is the document's paper fitted to it.
  SHEET_PAPER page = sh.sheetPaper;
  if (sh.onDevicePaper) GFX_PaperRecordFromGeometry(&pdev->logicalPaper, 0, &page);
  l.pageWidth = page.width;
  l.pageHeight = page.length;
  if (sh.landscape) {
    l.pageWidth = page.length;
    l.pageHeight = page.width;
  }
  const SHEET_PAPER& fed = sh.sheetPaper;
  // A landscape job's sides are started in landscape orientation: the
  // sheet's coordinates run along its long edge, as the page's do.
  l.sheetWidth = sh.landscape ? fed.length : fed.width;
  l.sheetHeight = sh.landscape ? fed.width : fed.length;
  l.nUp = sh.nUp ? sh.nUp : 1;
  if (l.nUp > 1) {
    // Pages of a composed sheet keep clear of the unprintable edges.
    const LONG across = fed.leftMargin > 0 ? fed.leftMargin : 0;
    const LONG along = fed.topMargin > 0 ? fed.topMargin : 0;
    l.marginLeft = l.marginRight = sh.landscape ? along : across;
    l.marginTop = l.marginBottom = sh.landscape ? across : along;
    l.align = OVL_ALIGN_CENTRE;
  } else if (sh.zoomOn && sh.zoomPercent) {
    l.fixedScale = 1;
    l.scalePercent = sh.zoomPercent;
  }
  l.orientation = sh.landscape ? 1 : 0;
  l.order = OVL_ORDER_ACROSS_DOWN;
  if (!ValidLayout(&l)) return -1;
  *layout = l;
  return 0;
}

int OVL_PlaceCurrentPage(const PDEV* pdev, FLOAT matrix[6]) {
  OVL_LAYOUT l;
  if (!matrix || OVL_MakeLayout(pdev, &l) != 0) return -1;
  PLACEMENT_PARAMS p;
  if (OVL_MakePlacementParams(&l, &p) != 0) return -1;
  return OVL_ComputePlacement(matrix, &p, static_cast<LONG>(pdev->jobState.pagesOnSide) + 1,
                              pdev->jobState.sideIndex ? 1 : 0, nullptr);
}

int OVL_CurrentSlotRectangle(const PDEV* pdev, LONG slot, RECTL* rect) {
  OVL_LAYOUT l;
  if (OVL_MakeLayout(pdev, &l) != 0) return -1;
  return OVL_SlotRectangle(&l, slot, pdev->jobState.sideIndex ? 1 : 0, rect);
}

BOOL OVL_IsPageRotated(const PDEV* pdev) {
  OVL_LAYOUT l;
  PLACEMENT_PARAMS p;
  if (OVL_MakeLayout(pdev, &l) != 0 || OVL_MakePlacementParams(&l, &p) != 0) return FALSE;
  return p.pageTurned ? TRUE : FALSE;
}

}  // extern "C"
