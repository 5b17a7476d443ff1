// Booklet order and the placements of replayed booklet and poster pages.
//
// A booklet is a stack of sheets folded in the middle: the outer sheet's
// front carries the last and the first page, its back the second and the
// last but one, and so on inwards. With P page slots (4 per sheet) side i
// carries pages i and P - 1 - i of the booklet; pages past its last page
// leave their slot empty.
#include "render/replay.h"

#include "render/compose.h"

#include <cstring>

namespace {

// Slots of the booklet first..last: 2 per side.
LONG SlotCount(LONG sides) { return sides * 2; }

// The part of the recorded page that holds its drawing: the page inside
// its own unprintable edges (left, top, right, bottom in page units).
void ContentRect(const OVL_BOOKLET_SHEET* sheet, FLOAT rect[4]) {
  rect[0] = sheet->pageMargins[0];
  rect[1] = sheet->pageMargins[1];
  rect[2] = sheet->pageWidth - sheet->pageMargins[2];
  rect[3] = sheet->pageHeight - sheet->pageMargins[3];
}

// The scaled content moved into its slot on the half: `slot` is where its
// top left corner goes, the content filling the slot's height.
int IntoSlot(const FLOAT content[4], FLOAT s, FLOAT slotX, FLOAT slotY, FLOAT matrix[6]) {
  const FLOAT scaled[6] = {s, 0.0f, 0.0f, s, -s * content[0], -s * content[1]};
  const FLOAT height = s * (content[3] - content[1]);
  FLOAT shift[6];
  if (OVL_BookletTransform(height, height, slotX, slotY, shift) != 0) return -1;
  OVL_MultiplyMatrix(scaled, shift, matrix);
  return 0;
}

// A landscape page on a portrait sheet stands upright on its half: the
// halves are the sheet's upper and lower part, the fold between them.
int UprightBookletPage(const OVL_BOOKLET_SHEET* sheet, LONG half, FLOAT matrix[6]) {
  const FLOAT sw = sheet->sheetWidth, sh = sheet->sheetHeight;
  const FLOAT* m = sheet->sheetMargins;
  // The half's printable part, clear of the fold by the gutter.
  const FLOAT left = m[0], right = sw - m[2];
  const FLOAT top = half == 0 ? m[1] : sh / 2.0f + sheet->gutter;
  const FLOAT bottom = half == 0 ? sh / 2.0f - sheet->gutter : sh - m[3];
  FLOAT content[4];
  ContentRect(sheet, content);
  const FLOAT cw = content[2] - content[0], ch = content[3] - content[1];
  if (!(right > left) || !(bottom > top) || !(cw > 0.0f) || !(ch > 0.0f)) return -1;
  FLOAT s = (right - left) / cw;
  if ((bottom - top) / ch < s) s = (bottom - top) / ch;
  const FLOAT x0 = left + ((right - left) - s * cw) * 0.5f;
  const FLOAT free = (bottom - top) - s * ch;
  // Centred on the half, back towards the fold by the creep.
  const FLOAT y0 = top + free * 0.5f + (half == 0 ? sheet->creep : -sheet->creep);
  return IntoSlot(content, s, x0, y0, matrix);
}

}  // namespace

extern "C" {

LONG OVL_BookletSideCount(LONG first, LONG last, LONG firstPageAlone) {
  if (first < 0 || last < first) return 0;
  if (!firstPageAlone || first != 0) return ((last - first + 4) / 4) * 2;
  return ((last + 6) / 4) * 2 - 1;
}

LONG OVL_BookletPageAt(LONG first, LONG last, LONG side, LONG binding, LONG sideKind, LONG secondHalf,
                       LONG cover) {
  if (first < 0 || last < first || (secondHalf != 0 && secondHalf != 1)) return -1;
  const LONG sides = OVL_BookletSideCount(first, last, cover);
  if (side < 0 || side >= sides) return -1;
  // With the first page standing alone the outer sheet is printed on its
  // front only (its paper takes one side): the slots of its back, the
  // second and the last but one, are left out and the pages fill the
  // others in reading order. The side count above already leaves that
  // side out.
  const bool alone = cover && first == 0;
  const LONG slots = SlotCount(alone ? sides + 1 : sides);
  const LONG s = alone && side > 0 ? side + 1 : side;
  // Side s of a folded stack carries slots s and slots - 1 - s, which
  // meet at the fold. Fronts (even s) carry the high one in the first
  // half when the booklet is bound on its left edge; backs the low one.
  const bool front = (s % 2) == 0;
  bool lowFirst = !front;
  if (binding == 2) lowFirst = !lowFirst;
  if (sideKind) lowFirst = !lowFirst;
  const LONG v = (secondHalf == 0) == lowFirst ? s : slots - 1 - s;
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

LONG OVL_BookletSlotPage(LONG first, LONG last, LONG side, LONG bindingEdge, LONG slot, LONG sideOrder,
                         LONG firstPageAlone) {
  return OVL_BookletPageAt(first, last, side, bindingEdge, sideOrder, slot, firstPageAlone);
}

LONG OVL_BookletSheetKind(LONG first, LONG last, LONG sheets, LONG cover) {
  return OVL_BookletComplete(first, last, sheets, cover);
}

LONG OVL_SplitBookletSets(LONG pages, LONG reverse, LONG sheetsPerSet, LONG* table) {
  return OVL_SplitBooklet(pages, reverse, sheetsPerSet, table);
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

int OVL_BookletHalfRect(FLOAT sheetWidth, FLOAT sheetHeight, FLOAT farShift, FLOAT offsetShift, FLOAT rect[4],
                        FLOAT* factor) {
  if (rect == nullptr || !(sheetWidth > 0.0f) || !(sheetHeight > 0.0f)) return -1;
  const FLOAT across = sheetWidth / sheetHeight;
  const FLOAT along = sheetHeight / (2.0f * sheetWidth);
  const FLOAT f = across < along ? across : along;
  // The half as the reader holds it (the sheet turned, the fold at its
  // left), in the page's own units.
  rect[0] = offsetShift / f;
  rect[1] = 0.0f;
  rect[2] = sheetHeight / (2.0f * f) - farShift / f;
  rect[3] = sheetWidth / f;
  if (!(rect[2] > rect[0])) return -1;
  if (factor != nullptr) *factor = f;
  return 0;
}

int OVL_BookletSheetLayout(const OVL_BOOKLET_REQUEST* request, OVL_BOOKLET_SHEET* sheet) {
  if (request == nullptr || sheet == nullptr || request->dpiX <= 0 || request->dpiY <= 0) return -1;
  if (request->sheetWidth <= 0 || request->sheetHeight <= 0 || request->pageWidth <= 0 || request->pageHeight <= 0)
    return -1;
  const FLOAT px = static_cast<FLOAT>(request->dpiX) / 254.0f;
  const FLOAT py = static_cast<FLOAT>(request->dpiY) / 254.0f;
  OVL_BOOKLET_SHEET out{};
  out.sheetWidth = static_cast<FLOAT>(request->sheetWidth) * px;
  out.sheetHeight = static_cast<FLOAT>(request->sheetHeight) * py;
  out.pageWidth = static_cast<FLOAT>(request->pageWidth) * px;
  out.pageHeight = static_cast<FLOAT>(request->pageHeight) * py;
  // The gutter runs along the fold, that is across the sheet's length.
  out.gutter = request->gutter > 0 ? static_cast<FLOAT>(request->gutter) * py : 0.0f;
  // Inner sheets stand out at the fore edge once folded: their pages move
  // towards the fold, the innermost sheet by the whole creep.
  out.creep = 0.0f;
  if (request->creep != 0 && request->innermostSheet > 0 && request->sheetNumber > 0) {
    const LONG number = request->sheetNumber < request->innermostSheet ? request->sheetNumber : request->innermostSheet;
    out.creep = static_cast<FLOAT>(request->creep) * py * static_cast<FLOAT>(number) /
                static_cast<FLOAT>(request->innermostSheet);
  }
  out.bindingEdge = request->bindingEdge == 2 ? 2 : 1;
  for (int k = 0; k < 4; ++k) {
    const FLOAT per = k % 2 == 0 ? px : py;
    const FLOAT margin = request->margins[k] > 0 ? static_cast<FLOAT>(request->margins[k]) * per : 0.0f;
    out.sheetMargins[k] = margin;
    out.pageMargins[k] = margin;
  }
  *sheet = out;
  return 0;
}

int OVL_BookletPageTransform(const OVL_BOOKLET_SHEET* sheet, LONG half, FLOAT matrix[6]) {
  if (sheet == nullptr || matrix == nullptr || (half != 0 && half != 1)) return -1;
  if (!(sheet->pageWidth > 0.0f) || !(sheet->pageHeight > 0.0f)) return -1;
  const FLOAT sw = sheet->sheetWidth, sh = sheet->sheetHeight;
  if (sheet->pageWidth > sheet->pageHeight && sw < sh) return UprightBookletPage(sheet, half, matrix);
  // The reader turns the sheet so that its top edge is on the left: the
  // sheet's upper half is the left page, its top edge the reader's left,
  // its right edge the reader's top. The half as the reader holds it,
  // measured from the fold: the gutter keeps the page clear of the fold,
  // the sheet's unprintable edge of that half keeps it off the far edge.
  const FLOAT* m = sheet->sheetMargins;
  const FLOAT outer = half == 0 ? m[1] : m[3];
  FLOAT rect[4];
  FLOAT f = 0.0f;
  if (OVL_BookletHalfRect(sw, sh, outer, sheet->gutter, rect, &f) != 0) return -1;
  const FLOAT fromFold = rect[0] * f, toFar = rect[2] * f;
  const FLOAT left = half == 0 ? sh / 2.0f - toFar : sh / 2.0f + fromFold;
  const FLOAT right = half == 0 ? sh / 2.0f - fromFold : sh / 2.0f + toFar;
  // Across the reader's page: the sheet's right edge is its top.
  const FLOAT top = rect[1] * f + m[2], bottom = rect[3] * f - m[0];
  // The page's drawing fits the half's printable part upright and stands
  // in its middle, moved back towards the fold by the creep.
  FLOAT content[4];
  ContentRect(sheet, content);
  const FLOAT cw = content[2] - content[0], ch = content[3] - content[1];
  if (!(bottom > top) || !(cw > 0.0f) || !(ch > 0.0f)) return -1;
  FLOAT s = (right - left) / cw;
  if ((bottom - top) / ch < s) s = (bottom - top) / ch;
  const FLOAT towardsFold = half == 0 ? sheet->creep : -sheet->creep;
  const FLOAT x0 = left + ((right - left) - s * cw) * 0.5f + towardsFold;
  const FLOAT y0 = top + ((bottom - top) - s * ch) * 0.5f;
  FLOAT placed[6];
  if (IntoSlot(content, s, x0, y0, placed) != 0) return -1;
  // Onto the sheet: the reader's (x, y) is the sheet's (width - y, x).
  const FLOAT onto[6] = {0.0f, 1.0f, -1.0f, 0.0f, sw, 0.0f};
  OVL_MultiplyMatrix(placed, onto, matrix);
  return 0;
}

int OVL_BookletTransform(FLOAT pageHeight, FLOAT slotHeight, FLOAT slotX, FLOAT slotY, FLOAT matrix[6]) {
  if (matrix == nullptr) return -1;
  // A mirror about the page's height and one about the slot's: together
  // they move the page down by what the slot is taller, then the slot's
  // own offsets.
  const FLOAT first[6] = {1.0f, 0.0f, 0.0f, -1.0f, 0.0f, pageHeight};
  const FLOAT second[6] = {1.0f, 0.0f, 0.0f, -1.0f, slotX, slotHeight + slotY};
  OVL_MultiplyMatrix(first, second, matrix);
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
