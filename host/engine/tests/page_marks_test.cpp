// Marks the job flow draws on its sheets: the cut marks of every poster
// tile and the frames of the logical pages of an N-up side, read back from
// the job with the stream inspector.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_job_fixture.h"

namespace {

using xlinspect::Item;
using xlinspect::ItemKind;

constexpr DM_FEATURE_ID kLayoutKind = 321;  // 1 poster
constexpr DM_FEATURE_ID kPosterTiles = 296;
constexpr DM_FEATURE_ID kPosterMarks = 1285;
constexpr DM_FEATURE_ID kNup = 295;
constexpr DM_FEATURE_ID kPageBorders = 1337;

// What one sheet side holds: the paths painted on it (a crop mark line or
// a whole page frame each), and whether a dashed pen was set on it.
struct Side {
  size_t lines = 0;
  bool dashed = false;
};

std::vector<Side> Sides(const std::vector<Item>& items) {
  std::vector<Side> sides;
  for (const Item& i : items) {
    if (i.kind != ItemKind::kOperator) continue;
    if (i.name == "BeginPage") sides.emplace_back();
    if (sides.empty()) continue;
    if (i.name == "SetLineDash" && i.HasAttribute("LineDashStyle")) sides.back().dashed = true;
    if (i.name == "PaintPath") sides.back().lines++;
  }
  return sides;
}

class PageMarksTest : public enginejob::EngineJobTest {
 protected:
  void EnableWith(const std::vector<std::pair<DM_FEATURE_ID, DWORD>>& settings) {
    ASSERT_NO_FATAL_FAILURE(LoadSetupDevmode());
    for (const auto& s : settings) {
      const DM_VALUE_TYPE type = s.first == kPosterTiles || s.first == kNup ? DMT_UINT16
                                 : s.first == kLayoutKind                  ? DMT_UINT8
                                                                           : DMT_INT32;
      DMRESULT r = type == DMT_INT32 ? DM_SetValueTyped(device_.devmode.data(), nullptr, s.first, type,
                                                        static_cast<LONG>(s.second))
                                     : DM_SetValueTyped(device_.devmode.data(), nullptr, s.first, type,
                                                        static_cast<unsigned>(s.second));
      ASSERT_EQ(r, DMR_OK) << s.first;
    }
    Enable();  // with the device mode as changed here
  }
};

TEST_F(PageMarksTest, EveryPosterTileCarriesTheCutMarksAtItsCorners) {
  EnableWith({{kLayoutKind, 1}, {kPosterTiles, 514}, {kPosterMarks, 1}});
  PrintEmptyPages(u"Poster", 1);
  const std::vector<Side> sides = Sides(ReadJob());
  ASSERT_EQ(sides.size(), 4u);
  for (const Side& s : sides) {
    // Eight corner lines and four centre lines, dashed.
    EXPECT_EQ(s.lines, 12u);
    EXPECT_TRUE(s.dashed);
  }
}

TEST_F(PageMarksTest, AFourUpSideFramesEachOfItsPages) {
  EnableWith({{kNup, 4}, {kPageBorders, 1}});
  PrintEmptyPages(u"Frames", 4);
  const std::vector<Side> sides = Sides(ReadJob());
  ASSERT_EQ(sides.size(), 1u);
  EXPECT_EQ(sides[0].lines, 4u) << "one frame a page";
  EXPECT_FALSE(sides[0].dashed);
}

TEST_F(PageMarksTest, NoMarksUnlessAsked) {
  EnableWith({{kLayoutKind, 1}, {kPosterTiles, 514}, {kNup, 1}});
  PrintEmptyPages(u"Plain", 1);
  for (const Side& s : Sides(ReadJob())) EXPECT_EQ(s.lines, 0u);
}

}  // namespace
