// Session and page frame, crop marks and page borders as the stream
// inspector reads them back.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "../xl/tests/xl_capture.h"
#include "render/compose.h"
#include "render/job_state.h"
#include "render/xform_state.h"
#include "xl/operators.h"
#include "xlinspect/inspect.h"

namespace {

using Items = std::vector<xlinspect::Item>;
using Points = std::vector<std::pair<int32_t, int32_t>>;

// Fixture for the tests of this file. SetUp hangs a fresh transform state on the capture device
// and describes an A4 sheet at 600 dpi with a side open; a test calls the drawing code and then
// Read, which turns the captured bytes into operators. Tests change the sheet or job state before
// the call, never the stream itself.
class ComposeStreamTest : public xltest::XlTest {
 protected:
  void SetUp() override {
    state_ = OVL_CreateXformState(pdev(), 0);
    ASSERT_NE(nullptr, state_);
    pdev()->xform = state_;
    pdev()->sheet.resolutionX = pdev()->sheet.resolutionY = 600;
    pdev()->sheet.sheetPaper.width = 2100;   // A4
    pdev()->sheet.sheetPaper.length = 2970;
    pdev()->sheet.nUp = 1;
    // The page calls depend on these bits: with JPS_JOB_OPEN alone OVL_StartPage and OVL_EndPage
    // return -1, so the common case needs all three.
    pdev()->jobState.state = JPS_JOB_OPEN | JPS_OUTPUT_BEGUN | JPS_SIDE_OPEN;
  }
  void TearDown() override {
    // The device lets go of the state before it is freed, so that it never holds a dangling
    // pointer.
    pdev()->xform = nullptr;
    OVL_FreeXformState(state_);
  }
  // Reading empties the capture: a second Read sees just what was written since the first, which
  // lets a test count operators call by call.
  Items Read() {
    Items items;
    xlinspect::Error error;
    // The inspector reads binary operators after a stream header only.
    static const char kHeader[] = ") HP-PCL XL;2;1;compose\n";
    // The minus one leaves out the terminating zero, which would otherwise stand between the
    // header and the first operator.
    xltest::Bytes bytes(kHeader, kHeader + sizeof(kHeader) - 1);
    const xltest::Bytes body = Take();
    bytes.insert(bytes.end(), body.begin(), body.end());
    EXPECT_TRUE(xlinspect::Parse(bytes, &items, &error)) << xlinspect::FormatError(error);
    // The first item stems from the header added above, so items[0] is the first operator of the
    // tested code.
    items.erase(items.begin());
    return items;
  }
  // The absolute points of every path: its SetCursor point, then the
  // LinePath points (made absolute when written relative).
  static std::vector<Points> Paths(const Items& items) {
    std::vector<Points> paths;
    for (const xlinspect::Item& it : items) {
      if (it.IsOperator("NewPath")) paths.emplace_back();
      // Operators ahead of the first NewPath belong to no path; without this check back() would be
      // called on an empty vector.
      if (paths.empty()) continue;
      if (it.IsOperator("SetCursor")) {
        paths.back().push_back({static_cast<int32_t>(it.IntAttr("Point", 0).value_or(-1)),
                                static_cast<int32_t>(it.IntAttr("Point", 1).value_or(-1))});
      }
      if (it.IsOperator("LinePath") || it.IsOperator("LineRelPath")) {
        Points pts;
        EXPECT_TRUE(xlinspect::DecodePoints(it, &pts));
        for (auto p : pts) {
          // The base is the last point already stored, so relative points add up one after the
          // other. A cursor at (2, 7013) followed by a relative (236, 0) gives (238, 7013).
          if (it.IsOperator("LineRelPath") && !paths.back().empty()) {
            p.first += paths.back().back().first;
            p.second += paths.back().back().second;
          }
          paths.back().push_back(p);
        }
      }
    }
    return paths;
  }
  XFORM_STATE* state_ = nullptr;
};

TEST_F(ComposeStreamTest, SessionFrame) {
  ASSERT_EQ(0, OVL_WriteSessionStart(pdev()));
  ASSERT_EQ(0, OVL_WriteSessionEnd(pdev()));
  Items items = Read();
  // Fatal on purpose, since items[0] and items[1] are read below.
  ASSERT_EQ(4u, items.size());
  EXPECT_EQ((std::vector<std::string>{"BeginSession", "OpenDataSource", "CloseDataSource", "EndSession"}),
            xlinspect::OperatorNames(items));
  const xlinspect::Item& begin = items[0];
  EXPECT_EQ(600, begin.IntAttr("UnitsPerMeasure", 0).value_or(0));
  EXPECT_EQ(600, begin.IntAttr("UnitsPerMeasure", 1).value_or(0));
  // The fallback differs from the expected value: a missing attribute reads as -1 and fails, where
  // a fallback of 0 would hide it.
  EXPECT_EQ(0, begin.IntAttr("Measure").value_or(-1));
  EXPECT_EQ(0, begin.IntAttr("ErrorReport").value_or(-1));
  EXPECT_EQ(0, items[1].IntAttr("SourceType").value_or(-1));
  EXPECT_EQ(1, items[1].IntAttr("DataOrg").value_or(-1));

  // A job that creates a form overlay has no session end.
  pdev()->layout.formOverlayCreate = 1;
  // The call still returns 0. Read has already emptied the capture, so an empty Take shows that
  // this call wrote nothing.
  ASSERT_EQ(0, OVL_WriteSessionEnd(pdev()));
  EXPECT_TRUE(Take().empty());
}

TEST_F(ComposeStreamTest, PageStartMarksTheColourClassAndEndPageHasNoCopies) {
  // An undecided colour class expects an empty list: the page then carries no comment at all, not
  // one with a default value.
  struct Case {
    LONG colorClass;
    std::vector<std::string> comments;
  } cases[] = {{PAGE_COLOR_MONOCHROME, {"QZPC=01"}}, {PAGE_COLOR_COLOUR, {"QZPC=03"}}, {PAGE_COLOR_UNDECIDED, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.colorClass);
    ASSERT_EQ(0, OVL_StartPage(pdev(), c.colorClass, 1, 2, 0.0f, 0.0f));
    ASSERT_EQ(0, OVL_EndPage(pdev()));
    Items items = Read();
    EXPECT_EQ(c.comments, xlinspect::CommentTexts(items));
    const xlinspect::Item* page = xlinspect::FindOperator(items, "BeginPage");
    ASSERT_NE(nullptr, page);
    EXPECT_EQ(0, page->IntAttr("Orientation").value_or(-1));
    EXPECT_EQ(1, page->IntAttr("MediaSource").value_or(-1));
    EXPECT_EQ(2, page->IntAttr("MediaSize").value_or(-1));
    EXPECT_FALSE(xlinspect::FindOperator(items, "EndPage")->HasAttribute("PageCopies"));
  }
  // A custom size in millimetres.
  ASSERT_EQ(0, OVL_StartPage(pdev(), PAGE_COLOR_MONOCHROME, 1, XL_OMIT, 100.0f, 150.5f));
  Items items = Read();
  const xlinspect::Item* page = xlinspect::FindOperator(items, "BeginPage");
  ASSERT_NE(nullptr, page);
  // Both sizes have exact binary values, so they can be compared without a tolerance.
  EXPECT_EQ(100.0, page->RealAttr("CustomMediaSize", 0).value_or(0));
  EXPECT_EQ(150.5, page->RealAttr("CustomMediaSize", 1).value_or(0));
  EXPECT_EQ(1, page->IntAttr("CustomMediaSizeUnits").value_or(-1));
  // XL_OMIT as the size code keeps MediaSize out of the operator, and the custom size takes its
  // place.
  EXPECT_FALSE(page->HasAttribute("MediaSize"));
}

TEST_F(ComposeStreamTest, PageFrameIsRefusedOutsideOutputAndForUnbuiltKinds) {
  pdev()->jobState.state = JPS_JOB_OPEN;
  EXPECT_EQ(-1, OVL_StartPage(pdev(), 1, 1, 2, 0, 0));
  EXPECT_EQ(-1, OVL_EndPage(pdev()));
  EXPECT_EQ(-1, OVL_MarkPageEnd(pdev()));
  const FLOAT m[6] = {1, 0, 0, 1, 10, 10};
  EXPECT_EQ(0, OVL_SetPageTransform(pdev(), m));  // nothing while no side is open
  EXPECT_TRUE(Take().empty());

  // The good state comes back first, so that the overlay flag is the one reason left for the next
  // refusal. The flag is then cleared again before recording is tried.
  pdev()->jobState.state = JPS_JOB_OPEN | JPS_OUTPUT_BEGUN | JPS_SIDE_OPEN;
  pdev()->layout.formOverlayUse = 1;
  EXPECT_EQ(-1, OVL_StartPage(pdev(), 1, 1, 2, 0, 0));
  pdev()->layout.formOverlayUse = 0;
  pdev()->jobState.recording = 0x8005;
  EXPECT_EQ(-1, OVL_StartPage(pdev(), 1, 1, 2, 0, 0));
  EXPECT_TRUE(Take().empty());
}

TEST_F(ComposeStreamTest, PageTransformGoesThroughTheCache) {
  const FLOAT m[6] = {0.5f, 0, 0, 0.5f, 10, 10};
  ASSERT_EQ(0, OVL_SetPageTransform(pdev(), m));
  // The second call finds the same matrix in the cache and returns 0 without writing, hence a
  // count of one for two calls.
  ASSERT_EQ(0, OVL_SetPageTransform(pdev(), m));
  EXPECT_EQ(1u, xlinspect::CountOperators(Read(), "SetPageDefaultCTM"));
  ASSERT_EQ(0, OVL_WritePageTransform(pdev(), m));  // at once, whatever the cache holds
  EXPECT_EQ(1u, xlinspect::CountOperators(Read(), "SetPageDefaultCTM"));
  EXPECT_EQ(1, state_->cache->enabled);
}

TEST_F(ComposeStreamTest, CropMarksAtSixHundredDpi) {
  ASSERT_EQ(0, OVL_DrawCropMarks(pdev()));
  Items items = Read();
  EXPECT_EQ("SetClipToPage", xlinspect::OperatorNames(items).front());
  const xlinspect::Item* pen = xlinspect::FindOperator(items, "SetPenWidth");
  ASSERT_NE(nullptr, pen);
  EXPECT_EQ(2, pen->IntAttr("PenWidth").value_or(0));  // 600 x 0.25 / 72 = 2.08
  const xlinspect::Item* dash = xlinspect::FindOperator(items, "SetLineDash");
  ASSERT_NE(nullptr, dash);
  EXPECT_EQ(40, dash->IntAttr("LineDashStyle", 0).value_or(0));
  EXPECT_EQ(10, dash->IntAttr("LineDashStyle", 1).value_or(0));
  EXPECT_EQ(240, xlinspect::FindOperator(items, "SetROP")->IntAttr("ROP3").value_or(0));

  const std::vector<Points> paths = Paths(items);
  // Paths up to index 11 are read below, so a wrong count has to stop the test here.
  ASSERT_EQ(12u, paths.size());
  // A4 at 600 dpi: 4960 x 7015 pixels; marks 236 pixels; half pen 2.
  const int W = 4960, H = 7015, L = 236, u = 2;
  // With the numbers put in, this stroke runs from (2, 7013) to (238, 7013). The inset keeps the
  // full width of the pen on the sheet.
  EXPECT_EQ((Points{{u, H - u}, {u + L, H - u}}), paths[0]);
  EXPECT_EQ((Points{{u, H - u}, {u, H - u - L}}), paths[1]);
  EXPECT_EQ((Points{{W - u, u}, {W - u, u + L}}), paths[7]);
  // Marks from index 8 on that are checked here are centred on an edge: 2480 - 118 to 2480 + 118,
  // that is 2362 to 2598 at y 7013.
  EXPECT_EQ((Points{{W / 2 - L / 2, H - u}, {W / 2 + L / 2, H - u}}), paths[8]);
  EXPECT_EQ((Points{{W - u, H / 2 + L / 2}, {W - u, H / 2 - L / 2}}), paths[11]);
  // The bounds also cover the paths that are not compared point by point above.
  for (const Points& p : paths) {
    for (auto pt : p) {
      EXPECT_GE(pt.first, 0);
      EXPECT_LE(pt.first, W);
      EXPECT_GE(pt.second, 0);
      EXPECT_LE(pt.second, H);
    }
  }
  // Drawn in device pixels: the identity before and after; the cache flag
  // is given back.
  EXPECT_EQ(2u, xlinspect::CountOperators(items, "SetPageDefaultCTM"));
  EXPECT_EQ(1, state_->cache->enabled);
}

TEST_F(ComposeStreamTest, ZeroResolutionCountsAsSixHundred) {
  pdev()->sheet.resolutionX = pdev()->sheet.resolutionY = 0;
  ASSERT_EQ(0, OVL_DrawCropMarks(pdev()));
  Items items = Read();
  // The same width as at 600 dpi; a resolution of 0 taken literally would give a pen of width 0.
  EXPECT_EQ(2, xlinspect::FindOperator(items, "SetPenWidth")->IntAttr("PenWidth").value_or(0));
}

TEST_F(ComposeStreamTest, BordersOfAFourUpSheetAreOneFramePerSlot) {
  pdev()->sheet.nUp = 4;
  ASSERT_EQ(0, OVL_DrawPageBorders(pdev(), 4));
  Items items = Read();
  const xlinspect::Item* solid = xlinspect::FindOperator(items, "SetLineDash");
  // A stream that sets no dash at all is accepted too; one that does set it must ask for a solid
  // line.
  if (solid) {
    EXPECT_TRUE(solid->HasAttribute("SolidLine"));
  }
  const std::vector<Points> paths = Paths(items);
  ASSERT_EQ(4u, paths.size());
  for (LONG slot = 0; slot < 4; ++slot) {
    SCOPED_TRACE(slot);
    RECTL r;
    ASSERT_EQ(0, OVL_CurrentSlotRectangle(pdev(), slot, &r));
    // A closed outline of five points, the first one repeated, 2 pixels inside the slot. A slot
    // from (0, 0) to (100, 200) gives (2, 2), (2, 198), (98, 198), (98, 2), (2, 2). The paths must
    // come in slot order.
    const Points expected = {{r.left + 2, r.top + 2}, {r.left + 2, r.bottom - 2}, {r.right - 2, r.bottom - 2},
                             {r.right - 2, r.top + 2}, {r.left + 2, r.top + 2}};
    EXPECT_EQ(expected, paths[slot]);
  }
  EXPECT_EQ(1, state_->cache->enabled);
  EXPECT_EQ(-1, OVL_DrawPageBorders(pdev(), 33));
}

TEST_F(ComposeStreamTest, AFailedWriteIsReportedAndDrawingGoesOn) {
  cap_.FailAfter(16);
  EXPECT_EQ(-1, OVL_DrawCropMarks(pdev()));
  EXPECT_TRUE(cap_.Failed());
  // The capture has to work again, and the partial output has to go, before anything else is
  // written to it.
  cap_.Disarm();
  Take();
  // The flag must come back on the failing path as well: with the cache left off, later page
  // transforms would be written even when unchanged.
  EXPECT_EQ(1, state_->cache->enabled);
}

}  // namespace
