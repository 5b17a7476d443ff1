// Whether a sheet is fed turned for a page, and the stepping of mark grids
// over the slots of a placement.
#include <cstring>

#include "render/compose.h"

namespace {

// Feed class of one 16-bit feed code for the paper: 1 or 2, 0 when the
// code does not tell.
LONG CodeClass(WORD code, SHORT paper) {
  switch (code) {
    case 0x0303: case 0x0404: return 2;
    case 0x0101: case 0x0202: return 1;
    case 0x0606:
      switch (paper) {
        case 1: case 9: case 13: case 258: case 283: return 2;
        case 3: case 8: case 12: case 257: case 282: return 1;
        default: return 0;
      }
    default: return 0;
  }
}

bool AxisAligned(const FLOAT m[6]) {
  const bool row1 = (m[0] != 0.0f) != (m[1] != 0.0f);
  const bool row2 = (m[2] != 0.0f) != (m[3] != 0.0f);
  return row1 && row2;
}

}  // namespace

extern "C" {

LONG OVL_SheetTurnNeeded(const PDEV* pdev, const OVL_PAGE_REQUEST* request) {
  if (pdev == nullptr || request == nullptr) return 0;
  const OVL_PAGE_REQUEST& r = *request;
  LONG cls = CodeClass(r.feedCodes[0], r.paperCode);
  if (cls == 0) cls = CodeClass(r.feedCodes[1], r.paperCode);
  if (cls == 0) {
    switch (r.trayOption) {
      case 1: case 2: cls = r.trayOption; break;
      case 3: cls = r.trayKind == 4 ? (r.flag == 1 ? 2 : 1) : 2; break;
      default: return 0;
    }
  }
  LONG expected = 0;
  if (r.forcedDirection == 1) {
    expected = r.ownClass;
  } else if (r.forcedDirection != 0) {
    expected = r.orientation == 1 ? 2 : 1;
  } else if (r.paperKind == 2 || r.paperKind == 8) {
    expected = r.orientation == 1 ? 1 : 2;
  } else {
    expected = r.orientation == 1 ? 2 : 1;
  }
  return cls != expected ? 1 : 0;
}

int OVL_PlacementStepping(const FLOAT placement[6], OVL_MARK_LAYOUT* record) {
  if (placement == nullptr || record == nullptr || !AxisAligned(placement)) return -1;
  if (record->columns < 1 || record->rows < 1) return -1;
  // Columns always step forward; rows step backward when the placement
  // mirrors them: diagonal coefficients of opposite signs, or (a turned
  // placement) off-diagonal ones of opposite signs.
  const bool upright = placement[0] != 0.0f;
  const bool columnsForward = true;
  const bool rowsForward = upright ? (placement[0] > 0.0f) == (placement[3] > 0.0f)
                                   : !((placement[1] > 0.0f) != (placement[2] > 0.0f));
  record->columnStep = columnsForward ? 1 : -1;
  record->rowStep = rowsForward ? 1 : -1;
  record->firstColumn = columnsForward ? 0 : record->columns - 1;
  record->lastColumn = columnsForward ? record->columns - 1 : 0;
  record->firstRow = rowsForward ? 0 : record->rows - 1;
  record->lastRow = rowsForward ? record->rows - 1 : 0;
  return 0;
}

int OVL_MarkLayout(const FLOAT placement[6], const OVL_LAYOUT* layout, OVL_MARK_LAYOUT* record) {
  if (placement == nullptr || layout == nullptr || record == nullptr) return -1;
  OVL_MARK_LAYOUT r;
  std::memset(&r, 0, sizeof r);
  if (OVL_NUpGrid(layout, &r.columns, &r.rows, nullptr) != 0) return -1;
  if (OVL_PlacementStepping(placement, &r) != 0) return -1;
  *record = r;
  return 0;
}

}  // extern "C"
