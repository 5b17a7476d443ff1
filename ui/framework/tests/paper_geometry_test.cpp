// Paper geometry, the zoom that fits one paper onto another and the paper
// summary, over the sample printer's papers.
#include <gtest/gtest.h>

#include <string>

#include "core/value_access.h"
#include "framework_fixture.h"
#include "ui/framework/paper_geometry.h"
#include "win/heap.h"

namespace {

// The page has no rows. Each test writes features straight into the record's current settings and
// reads them back through the geometry functions or the context.
class PaperGeometryTest : public fwtest::SamplePageTest {
 protected:
  void SetUp() override {
    MakeSamplePage(nullptr, 0);
    UI_CtxInit(&context_, window_, frame_, fwtest::kGroup, WM_NOTIFY, UI_WND_PAGE);
  }
  // Reads the feature first only to learn its stored type, so that the new number is written with
  // that same type.
  void Set(uint16_t id, int value) {
    DM_VALUE_TYPE type = 0;
    uint32_t length = 0;
    DM_VALUE_SLOT slot{};
    ASSERT_EQ(0, DM_GetValue(id, record_->current.devmode, record_->current.second, &type, &length, &slot)) << id;
    ASSERT_EQ(0, DM_SetValueTyped(record_->current.devmode, record_->current.second, id, type, value)) << id;
  }
  UI_HANDLER_CTX context_ = {};
};

TEST_F(PaperGeometryTest, ThePapersOfTheDescriptionHaveTheirSizes) {
  UI_PAPER_SIZE size = {}, printable = {}, m1 = {}, m2 = {};
  ASSERT_TRUE(UI_GetPaperGeometry(model_, record_->current.devmode, record_->current.second, 9, 0, &size, &printable,
                                  &m1, &m2));
  // Sizes count tenths of a millimetre: A4 is 210.0 by 297.0 mm, and its printable area is 84
  // smaller each way.
  EXPECT_EQ(2100, size.width);
  EXPECT_EQ(2970, size.length);
  EXPECT_EQ(2016, printable.width);
  EXPECT_EQ(2886, printable.length);
  EXPECT_FALSE(UI_GetPaperGeometry(model_, record_->current.devmode, record_->current.second, 4711, 0, &size,
                                   nullptr, nullptr, nullptr));
}

TEST_F(PaperGeometryTest, TheZoomFitsThePaperOntoTheOutputPaper) {
  struct Case {
    const char* what;
    int paper, output, wholeSheet, layout, tiles;
    int32_t percent;
  };
  // The smaller of the two side ratios wins. A3 onto A4 is 2100/2970, 71%. Whole sheets of A4 onto
  // A3 would give 141%, so 143 shows that the printable areas were compared. With 0x0102 the width
  // ratio stays near 50% although the length reaches 100%; 0x0202 doubles both.
  const Case cases[] = {
      {"A3 onto A5: half", 8, 11, 1, 0, 0, 50},
      {"A3 onto A4", 8, 9, 1, 0, 0, 71},
      {"the same paper", 9, 267, 1, 0, 0, 100},
      {"A4 onto A3 printable areas", 9, 8, 0, 0, 0, 143},
      {"a poster of 1 x 2 doubles the length only", 8, 11, 1, 1, 0x0102, 50},
      {"a poster of 2 x 2", 8, 11, 1, 1, 0x0202, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Set(8, c.paper);
    Set(262, c.output);
    Set(383, c.wholeSheet);
    Set(321, c.layout);
    if (c.tiles != 0) Set(296, c.tiles);
    int32_t percent = 0;
    ASSERT_TRUE(UI_CtxGetPaperSizeValue(&context_, &percent));
    EXPECT_EQ(c.percent, percent);
  }
  // A zoom typed by hand stands as typed.
  Set(1281, 1);
  // The last case's poster settings are still in place and would give 100, so 87 can only be the
  // typed value.
  Set(263, 87);
  int32_t percent = 0;
  ASSERT_TRUE(UI_CtxGetPaperSizeValue(&context_, &percent));
  EXPECT_EQ(87, percent);
}

TEST_F(PaperGeometryTest, TheSummaryNamesThePapersAndTheZoom) {
  Set(8, 8);
  Set(262, 9);
  Set(383, 1);
  LPWSTR text = nullptr;
  ASSERT_TRUE(UI_BuildPaperSummaryText(&context_, &text));
  EXPECT_EQ(std::u16string(u"A3 on A4 (71%)"), std::u16string(text));
  // The summary is allocated for the caller, who frees it before the pointer is used again.
  GlobalFree(text);
  Set(262, 267);
  Set(295, 2);
  ASSERT_TRUE(UI_BuildPaperSummaryText(&context_, &text));
  EXPECT_EQ(std::u16string(u"A3 (several pages a sheet or a poster)"), std::u16string(text));
  GlobalFree(text);
}

}  // namespace
