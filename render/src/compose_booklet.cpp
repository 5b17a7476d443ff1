// Booklet order and the placements of replayed booklet and poster pages.
//
// A booklet is a stack of sheets folded in the middle: the outer sheet's
// front carries the last and the first page, its back the second and the
// last but one, and so on inwards. With P page slots (4 per sheet) side i
// carries pages i and P - 1 - i of the booklet; pages past its last page
// leave their slot empty.
#include "render/replay.h"

#include <cstring>

namespace {

// Slots of the booklet first..last: 2 per side.
LONG SlotCount(LONG sides) { return sides * 2; }

}  // namespace

extern "C" {

LONG OVL_BookletSideCount(LONG first, LONG last, LONG firstPageAlone) {
  if (first < 0 || last < first) return 0;
  if (!firstPageAlone || first != 0) return ((last - first + 4) / 4) * 2;
  return ((last + 6) / 4) * 2 - 1;
}

LONG OVL_BookletSlotPage(LONG first, LONG last, LONG side, LONG bindingEdge, LONG slot, LONG sideOrder,
                         LONG firstPageAlone) {
  if (first < 0 || last < first || (slot != 0 && slot != 1)) return -1;
  const LONG sides = OVL_BookletSideCount(first, last, firstPageAlone);
  if (side < 0 || side >= sides) return -1;
  // With the first page standing alone the outer sheet is printed on its
  // front only (its paper takes one side): the slots of its back, the
  // second and the last but one, are left out and the pages fill the
  // others in reading order. The side count above already leaves that
  // side out.
  const bool alone = firstPageAlone && first == 0;
  const LONG slots = SlotCount(alone ? sides + 1 : sides);
  const LONG s = alone && side > 0 ? side + 1 : side;
  // Fronts (even sides) carry the high slot on the left, backs the low
  // one, when the booklet is bound on its left edge.
  const bool front = (s % 2) == 0;
  bool lowOnLeft = !front;
  if (bindingEdge == 2) lowOnLeft = !lowOnLeft;
  if (sideOrder) lowOnLeft = !lowOnLeft;
  const LONG v = (slot == 0) == lowOnLeft ? s : slots - 1 - s;
  LONG at = v;
  if (alone) {
    if (v == 0) {
      at = 0;
    } else if (v == slots - 1) {
      at = slots - 3;
    } else if (v >= 2 && v <= slots - 3) {
      at = v - 1;
    } else {
      return BOOKLET_EMPTY_SLOT;
    }
  }
  const LONG page = first + at;
  if (page < first || page > last) return BOOKLET_EMPTY_SLOT;
  return page;
}

LONG OVL_BookletComplete(LONG first, LONG last, LONG sheets, LONG firstPageAlone) {
  if (sheets <= 0) return 2;
  LONG pages = 4 * sheets;
  if (firstPageAlone && first == 0) pages -= 2;
  return last - first + 1 == pages ? 1 : 2;
}

LONG OVL_SplitBooklet(LONG pages, LONG reverse, LONG sheets, LONG* table) {
  if (pages <= 0 || sheets <= 0) return -1;
  const LONG groups = (pages + 3) / 4;  // sheets the whole document needs
  const LONG count = (groups + sheets - 1) / sheets;
  if (table == nullptr) return count;
  // The sheets spread evenly over the sub-booklets; the first ones take
  // one more when they do not divide.
  const LONG base = groups / count;
  const LONG extra = groups % count;
  LONG page = 0;
  for (LONG k = 0; k < count; ++k) {
    const LONG sheetsHere = base + (k < extra ? 1 : 0);
    LONG lastPage = page + sheetsHere * 4 - 1;
    if (lastPage > pages - 1 || k == count - 1) lastPage = pages - 1;
    const LONG at = reverse ? count - 1 - k : k;
    table[2 * at] = page;
    table[2 * at + 1] = lastPage;
    page = lastPage + 1;
  }
  return count;
}

int OVL_BookletHalfTransform(FLOAT sheetWidth, FLOAT sheetHeight, LONG half, FLOAT matrix[6]) {
  if (matrix == nullptr || !(sheetWidth > 0.0f) || !(sheetHeight > 0.0f) || (half != 0 && half != 1)) return -1;
  // The page turns by 90 degrees onto half of the sheet: its height runs
  // across the sheet, its width along half the sheet's length.
  const FLOAT across = sheetWidth / sheetHeight;
  const FLOAT along = sheetHeight / (2.0f * sheetWidth);
  const FLOAT f = across < along ? across : along;
  const FLOAT m[6] = {0.0f, f, -f, 0.0f, f * sheetHeight, half == 0 ? 0.0f : sheetHeight / 2.0f};
  std::memcpy(matrix, m, sizeof m);
  return 0;
}

int OVL_PosterTileTransform(FLOAT width, FLOAT height, LONG across, LONG down, LONG tile, FLOAT matrix[6]) {
  if (matrix == nullptr || across <= 0 || down <= 0 || tile < 0 || tile >= across * down) return -1;
  if (!(width > 0.0f) || !(height > 0.0f)) return -1;
  // Each tile is the page enlarged by the tile count and moved so that
  // its own part lies on the sheet.
  const LONG column = tile % across;
  const LONG row = tile / across;
  const FLOAT sx = static_cast<FLOAT>(across);
  const FLOAT sy = static_cast<FLOAT>(down);
  const FLOAT m[6] = {sx, 0.0f, 0.0f, sy, -static_cast<FLOAT>(column) * width, -static_cast<FLOAT>(row) * height};
  std::memcpy(matrix, m, sizeof m);
  return 0;
}

}  // extern "C"
