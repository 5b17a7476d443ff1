// The clip state starts afresh on every page: the printer forgets the clip
// at each BeginPage, so a clip that stays the same across pages is written
// on each of them.
#include <gtest/gtest.h>

#include <vector>

#include "engine_job_fixture.h"

namespace {

using enginejob::EngineJobTest;
using enginejob::StrokePathFn;
using xlinspect::Item;

class PageClipTest : public EngineJobTest {
 protected:
  // One line drawn through the same rectangle clip, `times` times.
  void StrokeClipped(int times) {
    PATHOBJ* path = EngCreatePath();
    const POINTFIX from{LTOFX(100), LTOFX(100)};
    const POINTFIX to{LTOFX(900), LTOFX(700)};
    ASSERT_TRUE(PATHOBJ_bMoveTo(path, from));
    ASSERT_TRUE(PATHOBJ_bPolyLineTo(path, &to, 1));
    CLIPOBJ* clip = EngCreateClip();
    const RECTL rect{200, 150, 600, 500};
    ASSERT_TRUE(CLIPOBJ_bSetRects(clip, &rect, 1));
    LINEATTRS pen;
    LINEATTRS_vInitCosmetic(&pen, 1);
    BRUSHOBJ ink;
    BRUSHOBJ_vInitSolid(&ink, 0);
    for (int i = 0; i < times; ++i) {
      EXPECT_TRUE(Entry<StrokePathFn>(INDEX_DrvStrokePath)(surface_, path, clip, nullptr, &ink, nullptr, &pen,
                                                           MIX_COPYPEN));
    }
    EngDeleteClip(clip);
    EngDeletePath(path);
  }
};

// The operators between each BeginPage and its EndPage.
std::vector<std::vector<const Item*>> Pages(const std::vector<Item>& items) {
  std::vector<std::vector<const Item*>> pages;
  bool open = false;
  for (const Item& i : items) {
    if (i.IsOperator("BeginPage")) {
      pages.emplace_back();
      open = true;
    } else if (i.IsOperator("EndPage")) {
      open = false;
    } else if (open && i.kind == xlinspect::ItemKind::kOperator) {
      pages.back().push_back(&i);
    }
  }
  return pages;
}

TEST_F(PageClipTest, TheSameClipOnTwoPagesIsWrittenOnBoth) {
  Enable();
  StartJob(u"Clips");
  for (int page = 0; page < 2; ++page) {
    ASSERT_TRUE(StartPage());
    // Twice on a page: the second use finds the clip in force.
    StrokeClipped(2);
    ASSERT_TRUE(SendPage());
  }
  EndJob();
  const std::vector<Item> items = ReadJob();
  const std::vector<std::vector<const Item*>> pages = Pages(items);
  ASSERT_EQ(pages.size(), 2u);
  for (size_t p = 0; p < pages.size(); ++p) {
    size_t clips = 0;
    size_t strokes = 0;
    for (const Item* op : pages[p]) {
      if (op->IsOperator("SetClipRectangle")) {
        ++clips;
        const xlinspect::Attribute* box = op->FindAttribute("BoundingBox");
        ASSERT_NE(box, nullptr) << p;
        EXPECT_EQ(box->value.elements, (std::vector<double>{200, 150, 600, 500})) << p;
      }
      if (op->IsOperator("PaintPath")) ++strokes;
    }
    EXPECT_EQ(clips, 1u) << "page " << p;
    EXPECT_EQ(strokes, 2u) << "page " << p;
  }
}

}  // namespace
