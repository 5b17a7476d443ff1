// What makes a page a colour page besides its images: the pens, brushes,
// patterns and text colours it is drawn with. In automatic colour mode the
// page's class decides the marker of its page start, so a colour drawn in
// any of them must mark the page, and black, white and grey must not.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "blt_test_support.h"
#include "raster/brush.h"
#include "render/job_state.h"
#include "text/text_out.h"

namespace {

constexpr ULONG kRed = 0x0000FF;  // 0x00BBGGRR
constexpr ULONG kGrey = 0x808080;
constexpr ULONG kBlack = 0x000000;
constexpr ULONG kWhite = 0xFFFFFF;

class PageColourSourcesTest : public blttest::BltTest {};

TEST_F(PageColourSourcesTest, AColourInAnyPenBrushPatternOrTextMarksThePageAndGreysDoNot) {
  BYTE stripes[32];
  std::memset(stripes, 0, sizeof stripes);
  for (int r = 0; r < 8; r += 2) stripes[r * 4] = 0xFF;  // alternate rows set
  struct Case {
    const char* what;
    std::function<int(PDEV*, ULONG)> draw;  // with the colour to test
  } cases[] = {
      {"pen", [](PDEV* p, ULONG c) { return RAST_SetSolidColour(p, c, RAST_TARGET_PEN, 0); }},
      {"brush", [](PDEV* p, ULONG c) { return RAST_SetSolidColour(p, c, RAST_TARGET_BRUSH, 0); }},
      {"hatch lines",
       [](PDEV* p, ULONG c) { return RAST_SetHatchBrush(p, RAST_TARGET_BRUSH, RAST_OPAQUE, c, kWhite, nullptr, 0); }},
      {"pattern foreground",
       [&](PDEV* p, ULONG c) {
         return RAST_SetMonoPattern(p, RAST_TARGET_BRUSH, RAST_OPAQUE, c, kWhite, nullptr, 8, 8, stripes, 0);
       }},
      {"text",
       [](PDEV* p, ULONG c) {
         BRUSHOBJ ink;
         BRUSHOBJ_vInitSolid(&ink, c);
         return FONT_SetTextColor(p, &ink, MIX_COPYPEN, 0);
       }},
  };
  const struct {
    ULONG colour;
    LONG pageClass;
  } colours[] = {{kRed, PAGE_COLOR_COLOUR}, {kBlack, PAGE_COLOR_UNDECIDED}, {kGrey, PAGE_COLOR_UNDECIDED},
                 {kWhite, PAGE_COLOR_UNDECIDED}};
  for (const Case& c : cases) {
    for (const auto& colour : colours) {
      SCOPED_TRACE(std::string(c.what) + " " + std::to_string(colour.colour));
      pdev_->jobState.colorClass = PAGE_COLOR_UNDECIDED;
      ASSERT_EQ(1, c.draw(pdev_.get(), colour.colour));
      EXPECT_EQ(colour.pageClass, pdev_->jobState.colorClass);
    }
  }
  // Between sides there is no page to mark.
  pdev_->jobState.state = JPS_JOB_OPEN | JPS_OUTPUT_BEGUN;
  pdev_->jobState.colorClass = PAGE_COLOR_UNDECIDED;
  ASSERT_EQ(1, RAST_SetSolidColour(pdev_.get(), kRed, RAST_TARGET_BRUSH, 0));
  EXPECT_EQ(PAGE_COLOR_UNDECIDED, pdev_->jobState.colorClass);
  Take();
}

}  // namespace
