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

TEST(BookletOrderTest, EachHalfTakesAWholeTurnedPage) {
  const FLOAT w = 5100.0f, h = 6600.0f;  // Letter at 600 dpi
  for (LONG half = 0; half < 2; ++half) {
    FLOAT m[6];
    ASSERT_EQ(0, OVL_BookletHalfTransform(w, h, half, m));
    // The page's corners land inside its half of the sheet.
    const FLOAT top = half == 0 ? 0.0f : h / 2;
    for (const auto& corner : {Apply(m, 0, 0), Apply(m, w, 0), Apply(m, 0, h), Apply(m, w, h)}) {
      EXPECT_GE(corner.first, -0.5f);
      EXPECT_LE(corner.first, w + 0.5f);
      EXPECT_GE(corner.second, top - 0.5f);
      EXPECT_LE(corner.second, top + h / 2 + 0.5f);
    }
    // Its height runs across the sheet and its width along the half; one
    // of the two fills the sheet (Letter: its width along the half).
    const FLOAT across = Apply(m, 0, 0).first - Apply(m, 0, h).first;
    const FLOAT along = Apply(m, w, 0).second - Apply(m, 0, 0).second;
    EXPECT_GT(across, 0.0f);
    EXPECT_NEAR(across / along, h / w, 0.001f);
    EXPECT_TRUE(std::abs(across - w) < 1.0f || std::abs(along - h / 2) < 1.0f) << across << " " << along;
  }
  FLOAT m[6];
  EXPECT_EQ(-1, OVL_BookletHalfTransform(w, h, 2, m));
  EXPECT_EQ(-1, OVL_BookletHalfTransform(0.0f, h, 0, m));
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
