// The booklet's page order (which page goes into which half of which
// side), sub-booklets, and the placements of booklet and poster pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "render/compose.h"
#include "render/replay.h"

namespace {

constexpr LONG E = BOOKLET_EMPTY_SLOT;

// (left, right) of every side of the booklet first..last.
std::vector<std::pair<LONG, LONG>> Slots(LONG first, LONG last, LONG edge = 1, LONG sideOrder = 0) {
  std::vector<std::pair<LONG, LONG>> sides;
  const LONG n = OVL_BookletSideCount(first, last, 0);
  for (LONG i = 0; i < n; ++i)
    sides.emplace_back(OVL_BookletSlotPage(first, last, i, edge, 0, sideOrder, 0),
                       OVL_BookletSlotPage(first, last, i, edge, 1, sideOrder, 0));
  return sides;
}

TEST(BookletOrderTest, SideCounts) {
  const struct {
    LONG first, last, alone, sides;
  } cases[] = {
      {0, 0, 0, 2}, {0, 3, 0, 2}, {0, 4, 0, 4}, {0, 5, 0, 4}, {0, 8, 0, 6}, {4, 7, 0, 2},
      // The first page standing alone: one side fewer than its sheets have.
      {0, 5, 1, 3}, {0, 1, 1, 1}, {4, 7, 1, 2},
      // Nothing to print.
      {3, 2, 0, 0}, {-1, 2, 0, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.sides, OVL_BookletSideCount(c.first, c.last, c.alone)) << c.first << ".." << c.last << " " << c.alone;
}

TEST(BookletOrderTest, PagesMeetAtTheFoldSideBySide) {
  // Six pages on two sheets: the outer sheet carries the first page and
  // the two empty slots past the last page.
  EXPECT_EQ(Slots(0, 5), (std::vector<std::pair<LONG, LONG>>{{E, 0}, {1, E}, {5, 2}, {3, 4}}));
  // Nine pages on three sheets.
  EXPECT_EQ(Slots(0, 8), (std::vector<std::pair<LONG, LONG>>{{E, 0}, {1, E}, {E, 2}, {3, 8}, {7, 4}, {5, 6}}));
  // Eight pages on two sheets: each side carries two pages whose numbers
  // add up to 7, so that they meet at the fold once the sheets are nested.
  EXPECT_EQ(Slots(0, 7), (std::vector<std::pair<LONG, LONG>>{{7, 0}, {1, 6}, {5, 2}, {3, 4}}));
  for (LONG i = 0; i < 4; ++i)
    EXPECT_EQ(7, OVL_BookletPageAt(0, 7, i, 1, 0, 0, 0) + OVL_BookletPageAt(0, 7, i, 1, 0, 1, 0)) << i;
  // A sub-booklet counts from its own first page.
  EXPECT_EQ(Slots(8, 11), (std::vector<std::pair<LONG, LONG>>{{11, 8}, {9, 10}}));
  // Bound on the right edge, or sides in the device's other order: the
  // halves change places.
  EXPECT_EQ(Slots(0, 3, 2), (std::vector<std::pair<LONG, LONG>>{{0, 3}, {2, 1}}));
  EXPECT_EQ(Slots(0, 3, 1, 1), (std::vector<std::pair<LONG, LONG>>{{0, 3}, {2, 1}}));
  // Every page appears exactly once.
  std::vector<int> seen(9, 0);
  for (const auto& s : Slots(0, 8)) {
    if (s.first != E) seen[s.first]++;
    if (s.second != E) seen[s.second]++;
  }
  EXPECT_EQ(seen, std::vector<int>(9, 1));
}

TEST(BookletOrderTest, AFirstPageStandingAloneLeavesTheCoverSheetsBackOut) {
  // Pages 0..5 on two sheets of which the outer one is printed on its
  // front only: page 0 and the last page are the covers.
  std::vector<std::pair<LONG, LONG>> sides;
  const LONG n = OVL_BookletSideCount(0, 5, 1);
  ASSERT_EQ(3, n);
  for (LONG i = 0; i < n; ++i)
    sides.emplace_back(OVL_BookletSlotPage(0, 5, i, 1, 0, 0, 1), OVL_BookletSlotPage(0, 5, i, 1, 1, 0, 1));
  EXPECT_EQ(sides, (std::vector<std::pair<LONG, LONG>>{{5, 0}, {4, 1}, {2, 3}}));
  // Fewer pages leave the last slots empty.
  EXPECT_EQ(E, OVL_BookletSlotPage(0, 3, 0, 1, 0, 0, 1));
  EXPECT_EQ(0, OVL_BookletSlotPage(0, 3, 0, 1, 1, 0, 1));
}

TEST(BookletOrderTest, BadSlotArgumentsAreRefused) {
  EXPECT_EQ(-1, OVL_BookletSlotPage(0, 5, 4, 1, 0, 0, 0));   // side past the last
  EXPECT_EQ(-1, OVL_BookletSlotPage(0, 5, -1, 1, 0, 0, 0));
  EXPECT_EQ(-1, OVL_BookletSlotPage(0, 5, 0, 1, 2, 0, 0));   // slot 0 or 1 only
  EXPECT_EQ(-1, OVL_BookletSlotPage(5, 4, 0, 1, 0, 0, 0));   // empty range
}

TEST(BookletOrderTest, CompletenessOfAFixedSizeBooklet) {
  EXPECT_EQ(1, OVL_BookletComplete(0, 7, 2, 0));
  EXPECT_EQ(2, OVL_BookletComplete(0, 6, 2, 0));
  EXPECT_EQ(1, OVL_BookletComplete(8, 15, 2, 0));
  EXPECT_EQ(1, OVL_BookletComplete(0, 5, 2, 1));  // the cover alone takes two slots
  EXPECT_EQ(2, OVL_BookletComplete(4, 9, 2, 1));  // ... only at page 0
  EXPECT_EQ(2, OVL_BookletComplete(0, 3, 0, 0));
}

TEST(BookletOrderTest, SubBookletsSpreadTheSheetsEvenly) {
  EXPECT_EQ(3, OVL_SplitBooklet(40, 0, 4, nullptr));  // 10 sheets in sets of at most 4
  LONG table[6] = {};
  ASSERT_EQ(3, OVL_SplitBooklet(40, 0, 4, table));
  EXPECT_EQ((std::vector<LONG>(table, table + 6)), (std::vector<LONG>{0, 15, 16, 27, 28, 39}));
  ASSERT_EQ(3, OVL_SplitBooklet(40, 1, 4, table));
  EXPECT_EQ((std::vector<LONG>(table, table + 6)), (std::vector<LONG>{28, 39, 16, 27, 0, 15}));
  // The last one ends at the last page.
  LONG two[4] = {};
  ASSERT_EQ(2, OVL_SplitBooklet(9, 0, 2, two));
  EXPECT_EQ((std::vector<LONG>(two, two + 4)), (std::vector<LONG>{0, 7, 8, 8}));
  EXPECT_EQ(-1, OVL_SplitBooklet(0, 0, 2, nullptr));
  EXPECT_EQ(-1, OVL_SplitBooklet(8, 0, 0, nullptr));
}

// Where the matrix takes a point of the page.
std::pair<FLOAT, FLOAT> Apply(const FLOAT m[6], FLOAT x, FLOAT y) {
  return {x * m[0] + y * m[2] + m[4], x * m[1] + y * m[3] + m[5]};
}

struct BookletPlacementCase {
  const char* name;
  LONG sheetW, sheetH;   // tenths of a millimetre at 254 dpi: one pixel each
  LONG gutter, creep, sheet, innermost;
  LONG half;
  FLOAT scale;
  std::pair<FLOAT, FLOAT> origin;    // where the page's top left corner lands
  std::pair<FLOAT, FLOAT> topRight;  // and its top right corner
};

// Worked by hand: f = min(W / H, H / 2W), the half spans H / 2f across and
// W / f along in page units; the page fits it upright and stands in its
// middle, then turns onto the sheet with its top to the sheet's right edge
// (page x runs down the sheet). The left half (0) is the sheet's upper half.
// A4: f = 0.70707; the page fills its half (0.1 unit to spare across).
// Letter: f = 0.64706 (2794 / 4318); the page's height takes 1807.9 of the
// sheet's 2159 across, 175.55 free on either side.
// A gutter of 100 narrows the half to (1485 - 100) / f units: scale
// 1385 / 2100 = 0.65953, the page 100 pixels off the fold and 70.6 off
// either long edge. Creep 20 of an innermost sheet 1 moves sheet 1's pages
// 20 pixels back towards the fold; the outer sheet 0 does not move.
const BookletPlacementCase kPlacements[] = {
    {"A4, right half", 2100, 2970, 0, 0, 0, 0, 1, 0.70707f, {2100, 1485.07f}, {2100, 2970}},
    {"A4, left half", 2100, 2970, 0, 0, 0, 0, 0, 0.70707f, {2100, 0.07f}, {2100, 1485}},
    {"Letter, right half", 2159, 2794, 0, 0, 0, 0, 1, 0.64706f, {2159 - 175.55f, 1397}, {2159 - 175.55f, 2794}},
    {"A4 gutter, right half", 2100, 2970, 100, 0, 0, 0, 1, 0.65953f, {2100 - 70.6f, 1585}, {2100 - 70.6f, 2970}},
    {"A4 gutter, left half", 2100, 2970, 100, 0, 0, 0, 0, 0.65953f, {2100 - 70.6f, 0}, {2100 - 70.6f, 1385}},
    {"A4 gutter and creep, inner sheet", 2100, 2970, 100, 20, 1, 1, 1, 0.65953f, {2100 - 70.6f, 1565}, {2100 - 70.6f, 2950}},
    {"A4 creep, inner sheet, left", 2100, 2970, 100, 20, 1, 1, 0, 0.65953f, {2100 - 70.6f, 20}, {2100 - 70.6f, 1405}},
    {"A4 creep, outer sheet", 2100, 2970, 100, 20, 0, 1, 1, 0.65953f, {2100 - 70.6f, 1585}, {2100 - 70.6f, 2970}},
};

TEST(BookletOrderTest, BookletPagesFitTheirHalfClearOfTheGutterAndCreep) {
  for (const BookletPlacementCase& c : kPlacements) {
    SCOPED_TRACE(c.name);
    OVL_BOOKLET_REQUEST request{};
    request.dpiX = request.dpiY = 254;
    request.sheetWidth = request.pageWidth = c.sheetW;
    request.sheetHeight = request.pageHeight = c.sheetH;
    request.gutter = c.gutter;
    request.creep = c.creep;
    request.sheetNumber = c.sheet;
    request.innermostSheet = c.innermost;
    request.bindingEdge = 1;
    OVL_BOOKLET_SHEET sheet{};
    ASSERT_EQ(0, OVL_BookletSheetLayout(&request, &sheet));
    FLOAT m[6];
    ASSERT_EQ(0, OVL_BookletPageTransform(&sheet, c.half, m));
    // Turned: the page's x axis runs down the sheet, its y axis leftwards.
    EXPECT_NEAR(0.0f, m[0], 1e-6);
    EXPECT_NEAR(c.scale, m[1], 1e-4);
    EXPECT_NEAR(-c.scale, m[2], 1e-4);
    const auto origin = Apply(m, 0, 0);
    const auto topRight = Apply(m, static_cast<FLOAT>(c.sheetW), 0);
    EXPECT_NEAR(c.origin.first, origin.first, 0.5f);
    EXPECT_NEAR(c.origin.second, origin.second, 0.5f);
    EXPECT_NEAR(c.topRight.first, topRight.first, 0.5f);
    EXPECT_NEAR(c.topRight.second, topRight.second, 0.5f);
    // The whole page stays on its half of the sheet.
    const auto bottomRight = Apply(m, static_cast<FLOAT>(c.sheetW), static_cast<FLOAT>(c.sheetH));
    EXPECT_GE(bottomRight.first, -0.5f);
    const FLOAT top = c.half == 0 ? 0.0f : c.sheetH / 2.0f;
    EXPECT_GE(std::min(origin.second, topRight.second), top - 0.5f);
    EXPECT_LE(std::max(origin.second, topRight.second), top + c.sheetH / 2.0f + 0.5f);
  }
  // A landscape page stands upright on its half (the fold across the
  // sheet's middle): A4 across at 1385 / 2100, 70.6 from either side.
  OVL_BOOKLET_SHEET sheet{};
  sheet.sheetWidth = 2100;
  sheet.sheetHeight = 2970;
  sheet.pageWidth = 2970;
  sheet.pageHeight = 2100;
  sheet.gutter = 100;
  FLOAT m[6];
  for (LONG half = 0; half < 2; ++half) {
    ASSERT_EQ(0, OVL_BookletPageTransform(&sheet, half, m));
    const FLOAT want[6] = {1385.0f / 2100, 0, 0, 1385.0f / 2100, 70.6f, half == 0 ? 0.0f : 1585.0f};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(want[i], m[i], 0.05f) << "half " << half << " " << i;
  }
  sheet = OVL_BOOKLET_SHEET{};
  EXPECT_EQ(-1, OVL_BookletPageTransform(&sheet, 0, m));  // no page
  OVL_BOOKLET_REQUEST bad{};
  EXPECT_EQ(-1, OVL_BookletSheetLayout(&bad, &sheet));
  // A gutter that takes the whole half leaves nothing to place.
  FLOAT rect[4];
  EXPECT_EQ(-1, OVL_BookletHalfRect(2100, 2970, 0, 1500, rect, nullptr));
  // Two mirrors about the page's and the slot's height: a move down.
  ASSERT_EQ(0, OVL_BookletTransform(2970, 3100, 10, 20, m));
  const FLOAT moved[6] = {1, 0, 0, 1, 10, 150};
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(moved[i], m[i], 1e-4) << i;
}

TEST(BookletOrderTest, PosterTilesCutThePageAcrossThenDown) {
  const FLOAT w = 4960.0f, h = 7016.0f;
  FLOAT m[6];
  // Tile 3 of 2 x 2 is the bottom right quarter: the page's centre goes to
  // the sheet's top left corner, its far corner to the sheet's far corner.
  ASSERT_EQ(0, OVL_PosterTileTransform(w, h, 2, 2, 3, m));
  EXPECT_EQ(Apply(m, w / 2, h / 2), (std::pair<FLOAT, FLOAT>{0.0f, 0.0f}));
  EXPECT_EQ(Apply(m, w, h), (std::pair<FLOAT, FLOAT>{w, h}));
  ASSERT_EQ(0, OVL_PosterTileTransform(w, h, 2, 2, 1, m));
  EXPECT_EQ(Apply(m, w / 2, 0), (std::pair<FLOAT, FLOAT>{0.0f, 0.0f}));
  EXPECT_EQ(-1, OVL_PosterTileTransform(w, h, 2, 2, 4, m));
  EXPECT_EQ(-1, OVL_PosterTileTransform(w, h, 0, 2, 0, m));
}

}  // namespace
