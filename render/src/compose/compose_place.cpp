// Where a logical page lands on the sheet: the N-up grid, the slot of a
// page number in the order the setting asks for, the binding margin, the
// scale that fits the page into its slot, the turn of pages that lie
// across their slot, mirror and alignment.
//
// Everything is in device pixels with y growing downwards, the way the
// engine hands the driver its drawing. Rows of the slot grid are counted
// from the sheet's bottom edge, so that the order states read as the
// table of the placement gives them; a page that lies across its slot is
// turned with its top towards the sheet's left edge, so that a reader who
// turns the sheet clockwise sees it upright.
#include <cmath>
#include <cstring>

#include "render/compose.h"
#include "render/job_flow.h"
#include "render/pdev.h"
#include "render/settings.h"

namespace {

constexpr LONG kDefaultDpi = 600;

// The print position shift: 1 moves the page across the paper by the
// second amount, 2 along it by the first (tenths of a millimetre).
constexpr DM_FEATURE_ID kFeatureShift = 474;
constexpr DM_FEATURE_ID kFeatureShiftAlong = 475;
constexpr DM_FEATURE_ID kFeatureShiftAcross = 477;
constexpr WORD kShiftAcross = 1;
constexpr WORD kShiftAlong = 2;

// The print position shift of the job in pixels, right and down; false
// without one. Pages placed on a sheet of their own are moved by it; a
// booklet or poster page is placed again when its sheet is made and
// keeps to that sheet's printable area.
bool PrintShift(const PDEV* pdev, LONG* x, LONG* y) {
  if (pdev->layout.booklet || pdev->layout.poster) return false;
  const WORD kind = GFX_GetSettingWord(pdev, kFeatureShift);
  const LONG dpiX = pdev->sheet.resolutionX ? pdev->sheet.resolutionX : kDefaultDpi;
  const LONG dpiY = pdev->sheet.resolutionY ? pdev->sheet.resolutionY : kDefaultDpi;
  *x = *y = 0;
  if (kind == kShiftAcross) {
    *x = (static_cast<LONG>(GFX_GetSettingLong(pdev, kFeatureShiftAcross)) * dpiX + 127) / 254;
  } else if (kind == kShiftAlong) {
    *y = (static_cast<LONG>(GFX_GetSettingWord(pdev, kFeatureShiftAlong)) * dpiY + 127) / 254;
  }
  return *x != 0 || *y != 0;
}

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

// Columns and rows of a portrait sheet for the pages-per-sheet code.
bool PortraitGrid(LONG n, LONG* columns, LONG* rows) {
  switch (n) {
    case 1: *columns = 1; *rows = 1; return true;
    case 2: *columns = 1; *rows = 2; return true;
    case 4: *columns = 2; *rows = 2; return true;
    case 8: *columns = 2; *rows = 4; return true;
    case 16: *columns = 4; *rows = 4; return true;
    case 32: *columns = 4; *rows = 8; return true;
    default: return false;
  }
}

bool ValidLayout(const OVL_LAYOUT* l) {
  return l && l->pageWidth > 0 && l->pageHeight > 0 && l->sheetWidth > 0 && l->sheetHeight > 0 &&
         l->marginLeft >= 0 && l->marginTop >= 0 && l->marginRight >= 0 && l->marginBottom >= 0 &&
         l->marginLeft + l->marginRight < l->sheetWidth && l->marginTop + l->marginBottom < l->sheetHeight &&
         l->resolutionX >= 0 && l->resolutionY >= 0 && l->innerMargin >= 0 && l->outerMargin >= 0;
}

FLOAT Min(FLOAT a, FLOAT b) { return a < b ? a : b; }

// The turn of the page in its slot: 90 (its top to the sheet's left), 270
// (its top to the sheet's right) or 0. Orientation kind 0 turns the pages
// that lie across their slots; kind 1 turns the others, the other way.
int TurnOf(const PLACEMENT_PARAMS& p) {
  const bool across = p.turnInSlot != p.pageTurned;
  if (p.orientation == 1) return across ? 0 : 270;
  return across ? 90 : 0;
}

// The printable area as placed: the sheet's area, narrowed on the binding
// edge by what the binding margin exceeds the unprintable edge there, and
// moved by the extra offsets.
struct Area {
  FLOAT left, top, right, bottom;
};

// The edge of the printable area that the binding side names; pages that
// lie across their slots have their left edge at the sheet's bottom.
LONG BindingEdge(const PLACEMENT_PARAMS& p) {
  LONG edge = OVL_EDGE_LEFT;
  switch (p.bindingSide) {
    case 2: edge = OVL_EDGE_TOP; break;
    case 3: edge = OVL_EDGE_RIGHT; break;
    default: edge = OVL_EDGE_LEFT; break;
  }
  const int turn = TurnOf(p);
  if (turn == 90) {
    // Turned with the top to the sheet's left: page left -> sheet bottom,
    // page top -> sheet left, page right -> sheet top.
    static const LONG kTurned[4] = {OVL_EDGE_BOTTOM, OVL_EDGE_LEFT, OVL_EDGE_RIGHT, OVL_EDGE_TOP};
    edge = kTurned[edge];
  } else if (turn == 270) {
    static const LONG kTurned[4] = {OVL_EDGE_TOP, OVL_EDGE_RIGHT, OVL_EDGE_LEFT, OVL_EDGE_BOTTOM};
    edge = kTurned[edge];
  }
  return edge;
}

Area PlacedArea(const PLACEMENT_PARAMS& p, LONG side) {
  Area a{p.areaLeft, p.areaTop, p.areaRight, p.areaBottom};
  if (p.marginAdjust) {
    const bool even = side == 1;
    // Backs of a bound document have their binding on the other edge.
    const LONG edge = p.bindingSide != 0 ? OVL_BindingPosition(even ? 1 : 0, 1, BindingEdge(p)) : BindingEdge(p);
    const FLOAT margin = (!even || p.bindingSide == 0) ? p.innerMargin : p.outerMargin;
    switch (edge) {
      case OVL_EDGE_LEFT: {
        const FLOAT grow = margin - a.left;
        if (grow > 0) {
          a.left += grow;
          if (p.shiftOn) a.right += p.shift;
        }
        break;
      }
      case OVL_EDGE_TOP: {
        const FLOAT grow = margin - a.top;
        if (grow > 0) {
          a.top += grow;
          if (p.shiftOn) a.bottom += p.shift;
        }
        break;
      }
      case OVL_EDGE_BOTTOM: {
        const FLOAT grow = margin - (p.sheetHeight - a.bottom);
        if (grow > 0) {
          a.bottom -= grow;
          if (p.shiftOn) a.top -= p.shift;
        }
        break;
      }
      default: {
        const FLOAT grow = margin - (p.sheetWidth - a.right);
        if (grow > 0) {
          a.right -= grow;
          if (p.shiftOn) a.left -= p.shift;
        }
        break;
      }
    }
  }
  if (p.extraOffsets) {
    FLOAT dx = p.offsetX, dy = p.offsetY;
    // Turned grids of a landscape page have the second offset across.
    const bool across = (p.pagesPerSheet == 2 || p.pagesPerSheet == 8 || p.pagesPerSheet == 32) &&
                        p.orientation == 1;
    if (across) {
      dx = -p.offsetY;
      dy = 0.0f;
    }
    a.left += dx;
    a.right += dx;
    a.top += dy;
    a.bottom += dy;
  }
  return a;
}

// Column and row (rows from the bottom) of reading position u.
void SlotCell(LONG state, LONG u, LONG c, LONG r, LONG* col, LONG* row) {
  switch (state) {
    case 1: *col = u / r; *row = u % r; break;
    case 2: *col = c - 1 - u % c; *row = u / c; break;
    case 3: *col = c - 1 - u / r; *row = u % r; break;
    case 4: *col = u % c; *row = r - 1 - u / c; break;
    case 5: *col = u / r; *row = r - 1 - u % r; break;
    case 6: *col = c - 1 - u % c; *row = r - 1 - u / c; break;
    case 7: *col = c - 1 - u / r; *row = r - 1 - u % r; break;
    default: *col = u % c; *row = u / c; break;
  }
}

// The scale that fits the page into an area of the given extents.
FLOAT FitScale(const PLACEMENT_PARAMS& p, FLOAT areaW, FLOAT areaH, bool turned) {
  if (p.fixedScale) return p.scalePercent / 100.0f;
  FLOAT pw = turned ? p.pageHeight : p.pageWidth;
  FLOAT ph = turned ? p.pageWidth : p.pageHeight;
  if (p.sheetTurned) {
    const FLOAT t = areaW;
    areaW = areaH;
    areaH = t;
  }
  if (p.booklet) {
    // The sheet is halved and the page turned onto the half: each of the
    // area's extents meets the page's other one. (The ratio of the halved
    // sheet is that of the whole only for papers of side ratio 1.414: a
    // fixed factor of it would push other pages, Letter among them, past
    // their half.)
    return Min(areaW / p.pageHeight, areaH * 0.5f / p.pageWidth);
  }
  return Min(areaW / pw, areaH / ph);
}

// The layout moved by offsets in pixels (right and down), kept as its
// extra offsets in tenths of a millimetre.
void ShiftLayout(OVL_LAYOUT* layout, LONG offsetX, LONG offsetY) {
  const LONG rx = layout->resolutionX ? layout->resolutionX : kDefaultDpi;
  const LONG ry = layout->resolutionY ? layout->resolutionY : kDefaultDpi;
  // Rounded to the nearest tenth, so that an amount the user gave in
  // tenths comes back whole from its pixels.
  auto tenths = [](LONG pixels, LONG dpi) {
    const LONG half = dpi / 2;
    return pixels >= 0 ? (pixels * 254 + half) / dpi : -((-pixels * 254 + half) / dpi);
  };
  layout->extraOffsets = 1;
  layout->offsetX += tenths(offsetX, rx);
  layout->offsetY += tenths(offsetY, ry);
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
  LONG c = 0, r = 0;
  if (!PortraitGrid(layout->nUp == 0 ? 1 : layout->nUp, &c, &r)) return -1;
  const bool landscapeSheet = layout->sheetWidth > layout->sheetHeight;
  if (landscapeSheet) {
    const LONG t = c;
    c = r;
    r = t;
  }
  const LONG n = layout->nUp;
  const bool across = n == 2 || n == 8 || n == 32;
  const bool landscapePage = layout->pageWidth > layout->pageHeight;
  if (columns) *columns = c;
  if (rows) *rows = r;
  if (turned) *turned = (across != (landscapePage != landscapeSheet)) ? 1 : 0;
  return 0;
}

LONG OVL_PlacementState(LONG p, LONG o, LONG t) {
  if (p == 1) return 4;
  if (p == 2) {
    const bool listed = o == 1 || o == 3 || o == 4;
    return (t && listed) || (!t && !listed) ? 1 : 5;
  }
  if (t) {
    switch (o) {
      case 3: return 1;
      case 4: return 0;
      case 5: return 5;
      case 6: return 4;
      default: return 0;
    }
  }
  switch (o) {
    case 3: return 4;
    case 4: return 5;
    case 5: return 6;
    case 6: return 7;
    default: return 0;
  }
}

int OVL_MakePlacementParams(const OVL_LAYOUT* layout, PLACEMENT_PARAMS* params) {
  if (!ValidLayout(layout) || !params) return -1;
  PLACEMENT_PARAMS p;
  std::memset(&p, 0, sizeof(p));
  LONG turned = 0;
  if (OVL_NUpGrid(layout, &p.columns, &p.rows, &turned) != 0) return -1;
  const LONG rx = layout->resolutionX ? layout->resolutionX : kDefaultDpi;
  const LONG ry = layout->resolutionY ? layout->resolutionY : kDefaultDpi;
  const LONG n = layout->nUp ? layout->nUp : 1;
  p.pagesPerSheet = n;
  p.turnInSlot = n == 2 || n == 8 || n == 32 ? 1 : 0;
  // What is left of the turn is the page's own shape against the sheet's.
  p.pageTurned = turned != p.turnInSlot ? 1 : 0;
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
  p.orderCode = layout->orderCode;
  p.booklet = layout->booklet ? 1 : 0;
  p.bindingSide = layout->bindingSide <= 3 ? layout->bindingSide : 0;
  p.marginAdjust = layout->marginAdjust ? 1 : 0;
  // Margins across the sheet in x pixels, along it in y pixels: the edge
  // they apply to is only known per side, so both are kept in x.
  p.innerMargin = TenthsToPixels(layout->innerMargin, rx);
  p.outerMargin = TenthsToPixels(layout->outerMargin, rx);
  p.shift = TenthsToPixels(layout->shift, rx);
  p.shiftOn = layout->shiftOn ? 1 : 0;
  p.align = layout->align <= OVL_ALIGN_CENTRE ? layout->align : OVL_ALIGN_NONE;
  p.extraOffsets = layout->extraOffsets ? 1 : 0;
  p.offsetX = TenthsToPixels(layout->offsetX, rx);
  p.offsetY = TenthsToPixels(layout->offsetY, ry);
  *params = p;
  return 0;
}

int OVL_AlignInSlot(const PLACEMENT_PARAMS* params, FLOAT scale, LONG side, FLOAT* dx, FLOAT* dy) {
  if (!params || !dx || !dy || params->columns < 1 || params->rows < 1) return -1;
  const PLACEMENT_PARAMS& p = *params;
  LONG kx = 0, ky = 0;
  switch (p.align) {
    case OVL_ALIGN_RIGHT: kx = 1; break;
    case OVL_ALIGN_BOTTOM: ky = 1; break;
    case OVL_ALIGN_BOTTOM_RIGHT: kx = 1; ky = 1; break;
    case OVL_ALIGN_CENTRE: kx = 1; ky = 1; break;
    default: break;
  }
  // Even sides of a bound document mirror the page across.
  if (side == 1 && p.bindingSide != 0 && p.align != OVL_ALIGN_CENTRE) kx = 1 - kx;
  const bool turned = TurnOf(p) != 0;
  const FLOAT placedW = turned ? p.pageHeight : p.pageWidth;
  const FLOAT placedH = turned ? p.pageWidth : p.pageHeight;
  FLOAT across = (p.areaRight - p.areaLeft) / static_cast<FLOAT>(p.columns) - scale * placedW;
  FLOAT along = (p.areaBottom - p.areaTop) / static_cast<FLOAT>(p.rows) - scale * placedH;
  if (p.align == OVL_ALIGN_CENTRE) {
    across *= 0.5f;
    along *= 0.5f;
  }
  *dx = static_cast<FLOAT>(kx) * across;
  *dy = static_cast<FLOAT>(ky) * along;
  return 0;
}

LONG OVL_BindingPosition(LONG oddPage, LONG flag, LONG position) {
  if (position < 0 || position > 3) return 4;
  if (!oddPage) return position;
  if (flag) return 3 - position;
  return position ^ 1;
}

int OVL_ComputePlacement(FLOAT matrix[6], const PLACEMENT_PARAMS* params, LONG slotNumber, LONG side,
                         RECTL* slotRect) {
  if (!matrix || !params || slotNumber < 1 || (side != 0 && side != 1)) return -1;
  const PLACEMENT_PARAMS& p = *params;
  const LONG c = p.columns, r = p.rows;
  if (c < 1 || r < 1 || p.pageWidth <= 0 || p.pageHeight <= 0) return -1;
  if (p.fixedScale && p.scalePercent <= 0) return -1;

  // Steps 2 and 3: the printable area of this side.
  const Area area = PlacedArea(p, side);
  if (!(area.right > area.left) || !(area.bottom > area.top)) return -1;

  // Step 4: the mirror about the page's centre.
  FLOAT m[6];
  OVL_InitTransform(m);
  const int turn = TurnOf(p);
  const bool turned = turn != 0;
  const bool mirror = p.mirror == 3 || (p.mirror == 1 && turned) || (p.mirror == 2 && !turned);
  if (mirror) SetMatrix(m, -1.0f, 0.0f, 0.0f, -1.0f, p.pageRight + p.pageLeft, p.pageBottom + p.pageTop);

  // Step 7: the slot.
  const LONG u = (slotNumber - 1) % (c * r);
  // The reading order follows the pages as the reader holds the sheet:
  // pages turned with their tops to the sheet's left (two, eight or
  // thirty-two portrait pages, or four and sixteen landscape ones on an
  // upright sheet) are read with the sheet turned clockwise.
  const LONG state = OVL_PlacementState(p.pagesPerSheet, p.orderCode, turn == 90 ? 1 : 0);
  LONG col = 0, row = 0;
  SlotCell(state, u, c, r, &col, &row);
  const FLOAT w = (area.right - area.left) / static_cast<FLOAT>(c);
  const FLOAT h = (area.bottom - area.top) / static_cast<FLOAT>(r);
  const FLOAT x0 = area.left + static_cast<FLOAT>(col) * w;
  // Rows from the bottom: row 0 ends at the area's bottom edge.
  const FLOAT y1 = area.bottom - static_cast<FLOAT>(row) * h;
  const FLOAT y0 = y1 - h;

  // Steps 5 and 8: the fit of the page into its slot.
  const FLOAT s = p.booklet ? FitScale(p, area.right - area.left, area.bottom - area.top, turned)
                            : FitScale(p, w, h, turned);

  // Step 6: turn, bring to the origin and scale.
  FLOAT step[6];
  if (turn == 90) {
    // Top to the sheet's left: (x, y) -> (y - top, right - x).
    SetMatrix(step, 0.0f, -s, s, 0.0f, -p.pageTop * s, p.pageRight * s);
  } else if (turn == 270) {
    // Top to the sheet's right: (x, y) -> (bottom - y, x - left).
    SetMatrix(step, 0.0f, s, -s, 0.0f, p.pageBottom * s, -p.pageLeft * s);
  } else {
    SetMatrix(step, s, 0.0f, 0.0f, s, -p.pageLeft * s, -p.pageTop * s);
  }
  OVL_MultiplyMatrix(m, step, m);

  // Step 9: alignment inside the slot (measured as in step 7's slot).
  FLOAT dx = 0.0f, dy = 0.0f;
  PLACEMENT_PARAMS placed = p;
  placed.areaLeft = area.left;
  placed.areaRight = area.right;
  placed.areaTop = area.top;
  placed.areaBottom = area.bottom;
  OVL_AlignInSlot(&placed, s, side, &dx, &dy);
  SetMatrix(step, 1.0f, 0.0f, 0.0f, 1.0f, x0 + dx, y0 + dy);
  OVL_MultiplyMatrix(m, step, m);
  std::memcpy(matrix, m, sizeof(m));
  if (slotRect) {
    slotRect->left = static_cast<LONG>(std::lround(x0));
    slotRect->top = static_cast<LONG>(std::lround(y0));
    slotRect->right = static_cast<LONG>(std::lround(x0 + w));
    slotRect->bottom = static_cast<LONG>(std::lround(y1));
  }
  return 0;
}

int OVL_PlaceLogicalPage(const OVL_LAYOUT* layout, LONG slot, LONG side, FLOAT matrix[6]) {
  if (slot < 0 || slot >= OVL_MAX_SLOTS || (side != 0 && side != 1) || !matrix) return -1;
  PLACEMENT_PARAMS p;
  if (OVL_MakePlacementParams(layout, &p) != 0) return -1;
  return OVL_ComputePlacement(matrix, &p, slot + 1, side, nullptr);
}

int OVL_PlaceShiftedPage(const OVL_LAYOUT* layout, LONG slot, LONG side, LONG offsetX, LONG offsetY,
                         FLOAT matrix[6]) {
  if (!layout) return -1;
  OVL_LAYOUT shifted = *layout;
  ShiftLayout(&shifted, offsetX, offsetY);
  return OVL_PlaceLogicalPage(&shifted, slot, side, matrix);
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
  full.marginAdjust = 0;
  full.extraOffsets = 0;
  full.booklet = 0;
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
  // Every side is begun upright, the sheet as it is fed: a landscape page
  // is turned onto it by its placement.
  l.sheetWidth = fed.width;
  l.sheetHeight = fed.length;
  l.nUp = sh.nUp ? sh.nUp : 1;
  // An order code that does not belong to the page count (the setting's
  // default 0 among them) reads as the first order of that count: left to
  // right, or across then down, never bottom up.
  const WORD code = static_cast<WORD>(sh.setting264);
  if (l.nUp == 2) {
    l.orderCode = code == OVL_ORDER_CODE_LTR || code == OVL_ORDER_CODE_RTL ? static_cast<BYTE>(code)
                                                                          : OVL_ORDER_CODE_LTR;
  } else if (l.nUp > 2) {
    l.orderCode = code >= OVL_ORDER_CODE_ACROSS && code <= OVL_ORDER_CODE_DOWN_RTL ? static_cast<BYTE>(code)
                                                                                  : OVL_ORDER_CODE_ACROSS;
  }
  if (l.nUp > 1) {
    // Pages of a composed sheet keep clear of the unprintable edges.
    const LONG across = fed.leftMargin > 0 ? fed.leftMargin : 0;
    const LONG along = fed.topMargin > 0 ? fed.topMargin : 0;
    l.marginLeft = l.marginRight = across;
    l.marginTop = l.marginBottom = along;
    l.align = OVL_ALIGN_CENTRE;
  } else {
    // One page a side: the application draws on the printable area, whose
    // corner is the page's origin; the page is that area, placed at the
    // printable area of the sheet, unscaled unless zoomed.
    l.marginLeft = fed.printableLeft > 0 ? fed.printableLeft : 0;
    l.marginRight = fed.printableRight > 0 ? fed.printableRight : 0;
    l.marginTop = fed.printableTop > 0 ? fed.printableTop : 0;
    l.marginBottom = fed.printableBottom > 0 ? fed.printableBottom : 0;
    if (!sh.onDevicePaper) {
      const LONG w = page.imageableWidth > 0 ? page.imageableWidth : page.width;
      const LONG h = page.imageableLength > 0 ? page.imageableLength : page.length;
      l.pageWidth = sh.landscape ? h : w;
      l.pageHeight = sh.landscape ? w : h;
    }
    // A page on another paper than its own is fitted to it.
    const bool zoomed = sh.zoomOn && sh.zoomPercent;
    l.fixedScale = zoomed || !sh.onDevicePaper ? 1 : 0;
    l.scalePercent = zoomed ? sh.zoomPercent : 100;
  }
  // The binding margin of a bound document: the inner margin on fronts,
  // the outer one on backs (mirrored to the other edge there).
  if (sh.bindingKind != 0 && (sh.bindingMargins[0] > 0 || sh.bindingMargins[1] > 0)) {
    l.bindingSide = sh.bindingKind;
    l.marginAdjust = 1;
    l.innerMargin = sh.bindingMargins[0] > 0 ? sh.bindingMargins[0] : 0;
    l.outerMargin = sh.bindingMargins[1] > 0 ? sh.bindingMargins[1] : 0;
    if (l.nUp == 1 && !(sh.zoomOn && sh.zoomPercent)) {
      // A bound page is fitted beside its binding margin.
      l.fixedScale = 0;
      l.align = OVL_ALIGN_CENTRE;
    }
  }
  // The output option names where a page that does not fill its slot lies
  // in it: right, bottom, bottom right or centred (the same kinds, in that
  // order); without it composed pages are centred.
  if (sh.outputOption >= OVL_ALIGN_RIGHT && sh.outputOption <= OVL_ALIGN_CENTRE)
    l.align = static_cast<BYTE>(sh.outputOption);
  // Pages already turned against a landscape side read as orientation 0:
  // the turn that the grid asks for is the only one.
  l.orientation = 0;
  if (!ValidLayout(&l)) return -1;
  *layout = l;
  return 0;
}

int OVL_PlaceCurrentPage(const PDEV* pdev, FLOAT matrix[6]) {
  OVL_LAYOUT l;
  if (!matrix || OVL_MakeLayout(pdev, &l) != 0) return -1;
  // A page printed to the paper's edges, alone on its side and neither
  // zoomed, fitted nor bound, covers the whole sheet.
  if (pdev->layout.noMargins && l.nUp == 1 && !l.marginAdjust && !pdev->sheet.onDevicePaper &&
      !(pdev->sheet.zoomOn && pdev->sheet.zoomPercent))
    return OVL_PlaceFullSheet(&l, matrix);
  const LONG slot = static_cast<LONG>(pdev->jobState.pagesOnSide) % OVL_MAX_SLOTS;
  const LONG side = pdev->jobState.sideIndex ? 1 : 0;
  LONG shiftX = 0, shiftY = 0;
  if (PrintShift(pdev, &shiftX, &shiftY)) return OVL_PlaceShiftedPage(&l, slot, side, shiftX, shiftY, matrix);
  PLACEMENT_PARAMS p;
  if (OVL_MakePlacementParams(&l, &p) != 0) return -1;
  return OVL_ComputePlacement(matrix, &p, static_cast<LONG>(pdev->jobState.pagesOnSide) + 1, side, nullptr);
}

int OVL_CurrentSlotRectangle(const PDEV* pdev, LONG slot, RECTL* rect) {
  OVL_LAYOUT l;
  if (OVL_MakeLayout(pdev, &l) != 0) return -1;
  // The frames move with the pages they frame.
  LONG shiftX = 0, shiftY = 0;
  if (PrintShift(pdev, &shiftX, &shiftY)) ShiftLayout(&l, shiftX, shiftY);
  return OVL_SlotRectangle(&l, slot, pdev->jobState.sideIndex ? 1 : 0, rect);
}

BOOL OVL_IsPageRotated(const PDEV* pdev) {
  if (!pdev) return FALSE;
  OVL_LAYOUT l;
  PLACEMENT_PARAMS p;
  if (OVL_MakeLayout(pdev, &l) != 0 || OVL_MakePlacementParams(&l, &p) != 0) return FALSE;
  // A page alone on its side is turned onto the sheet as a whole: the
  // escapes and the images see it in its own orientation, as the sheet's
  // turn would show it.
  if (l.nUp == 1) return FALSE;
  return TurnOf(p) != 0 ? TRUE : FALSE;
}

}  // extern "C"
