// The adjustment controls' feature by mode, the feed picture's text and
// the colour swatches' fill, as tables of cases.
#include <gtest/gtest.h>

#include "ui/framework/descriptors.h"
#include "ui/pages/small_handlers.h"

namespace {

TEST(AdjustControls, TheModePicksTheFeature) {
  const struct {
    int64_t perColour, mode;
    int32_t count, index;
  } cases[] = {
      {1, 0, 4, 0}, {1, 2, 4, 2}, {1, 3, 4, 3},
      // Without per-colour adjustment the last (the common) feature, also
      // for a mode the control has no feature for.
      {0, 0, 4, 3}, {0, 2, 4, 3}, {0, 7, 4, 3}, {0, -1, 4, 3},
      // A mode the control has no feature for keeps the current one.
      {1, 4, 4, -1}, {1, -1, 4, -1}, {1, 0, 0, -1}, {0, 0, 0, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.index, PAGE_AdjustFeatureIndex(c.perColour, c.mode, c.count)) << c.perColour << "/" << c.mode;
  }
}

TEST(FeedPicture, TheTextFollowsPaperOrientationAndSide) {
  const struct {
    int64_t paper, orientation, v328, v437;
    int flag32;
    int32_t id;
  } cases[] = {
      {9, 1, 2, 0, 0, 442}, {9, 1, 2, 1, 0, 441}, {9, 1, 2, 3, 0, 442}, {9, 1, 1, 0, 0, 441},
      {9, 2, 2, 0, 0, 441}, {9, 2, 2, 2, 0, 442}, {1, 1, 2, 0, 1, 749}, {1, 1, 2, 1, 1, 748},
      // The second group of papers: t = 2 (landscape, 328 = 1) keeps the
      // plain side at 442, any other t gives it 441.
      {8, 2, 1, 0, 0, 442}, {8, 2, 1, 1, 0, 441}, {8, 1, 2, 0, 0, 441}, {8, 1, 2, 2, 0, 442},
      {282, 1, 2, 3, 0, 441},
      // Papers without a feed text, and values outside 1 and 2.
      {11, 1, 2, 0, 0, UI_NO_ID}, {256, 1, 2, 0, 0, UI_NO_ID}, {9, 3, 2, 0, 0, UI_NO_ID},
      {9, 1, 0, 0, 0, UI_NO_ID}, {9, 1, 3, 0, 0, UI_NO_ID},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.id, PAGE_FeedPictureStringId(c.paper, c.orientation, c.v328, c.v437, c.flag32))
        << c.paper << "/" << c.orientation << "/" << c.v328 << "/" << c.v437 << "/" << c.flag32;
  }
}

TEST(Swatches, TheFirstSetMaskFillsTheRow) {
  const struct {
    int32_t row;
    uint32_t value;
    int32_t filled;
  } cases[] = {
      {0, 0x4, 3},      {0, 0x1, 1},       {0, 0x40, 7},      {0, 0x0, 0},       {0, 0x80, 0},
      {0, 0x6, 2},      {1, 0x100, 1},     {1, 0x4000, 7},    {1, 0x4, 0},       {2, 0x40000, 3},
      {2, 0x400000, 7}, {2, 0x800000, 0},  {3, 0xFFFFFFFF, 0}, {-1, 0x1, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(c.filled, SWATCH_FilledCount(c.row, c.value)) << c.row << "/" << c.value;
  EXPECT_EQ(0xFFFF00u, SWATCH_RowColour(1, 1));
  EXPECT_EQ(0x000000u, SWATCH_RowColour(0, 2));
  EXPECT_EQ(0x30CDCDu, SWATCH_RowColour(3, 2));
  EXPECT_EQ(0xFFFFFFFFu, SWATCH_RowColour(4, 0));
  EXPECT_EQ(392u, SWATCH_RowFeature(1, 0));
  EXPECT_EQ(403u, SWATCH_RowFeature(0, 2));
  EXPECT_EQ(0u, SWATCH_RowFeature(-1, 0));
}

}  // namespace
