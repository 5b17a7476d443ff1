// Where a page's drawing lands: the page transform followed as a printer
// follows it, on hand-made streams.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "test_streams.h"
#include "xlinspect/inspect.h"
#include "xlinspect/placement.h"

namespace {

using xltest::B;
using xltest::Bytes;
using xltest::Cat;

Bytes Le16(int v) { return B({v & 0xFF, (v >> 8) & 0xFF}); }

Bytes F32(float f) {
  uint32_t bits = 0;
  std::memcpy(&bits, &f, sizeof bits);
  return B({static_cast<int>(bits & 0xFF), static_cast<int>((bits >> 8) & 0xFF), static_cast<int>((bits >> 16) & 0xFF),
            static_cast<int>(bits >> 24)});
}

// BeginSession at 600 units an inch; a Letter page in the orientation.
Bytes Session() { return Cat({B({0xD1}), Le16(600), Le16(600), B({0xF8, 0x89, 0xC0, 0x00, 0xF8, 0x86, 0x41})}); }
Bytes Page(int orientation) { return B({0xC0, orientation, 0xF8, 0x28, 0xC0, 0x00, 0xF8, 0x25, 0x43}); }
Bytes EndPage() { return B({0x44}); }
Bytes DefaultCtm() { return B({0x74}); }
Bytes Origin(int x, int y) { return Cat({B({0xD3}), Le16(x), Le16(y), B({0xF8, 0x2A, 0x75})}); }
Bytes Rotation(int angle) { return Cat({B({0xC3}), Le16(angle), B({0xF8, 0x29, 0x76})}); }
Bytes Scale(float x, float y) { return Cat({B({0xD5}), F32(x), F32(y), B({0xF8, 0x2B, 0x77})}); }
Bytes Rect(int x1, int y1, int x2, int y2) {
  return Cat({B({0xE3}), Le16(x1), Le16(y1), Le16(x2), Le16(y2), B({0xF8, 0x42, 0xA0})});
}

std::vector<xlinspect::PagePlacement> Placements(const Bytes& body) {
  std::vector<xlinspect::Item> items;
  xlinspect::Error error;
  EXPECT_TRUE(xlinspect::Parse(xltest::Stream(body), &items, &error)) << xlinspect::FormatError(error);
  std::vector<xlinspect::PagePlacement> pages;
  EXPECT_TRUE(xlinspect::PagePlacements(items, &pages, &error)) << xlinspect::FormatError(error);
  return pages;
}

struct Case {
  const char* name;
  Bytes transform;  // what comes between the page start and the rectangle
  int orientation;
  double left, top, right, bottom;
  const char* up;
};

// The rectangle (100, 200)-(300, 600) on a Letter page (5100 x 6600 at
// 600 units an inch) through each transform, worked by hand: the one set
// last acts first on a point; a turn by t maps (x, y) to
// (x cos t + y sin t, -x sin t + y cos t).
TEST(InspectPlacement, TheTransformSetLastActsFirstAndTurnsCounterClockwiseOnPaper) {
  const Case cases[] = {
      {"none", {}, 0, 100, 200, 300, 600, "up"},
      {"origin", Origin(1000, 50), 0, 1100, 250, 1300, 650, "up"},
      // x' = 2x + 10, y' = 3y + 20.
      {"origin then scale", Cat({Origin(10, 20), Scale(2, 3)}), 0, 210, 620, 610, 1820, "up"},
      // (x, y) -> (y, -x), then moved by (0, 6600): the page's top to the
      // sheet's left, its x axis up the sheet.
      {"quarter turn", Cat({Origin(0, 6600), Rotation(90)}), 0, 200, 6300, 600, 6500, "left"},
      // (x, y) -> (-y, x) + (5100, 0): the top to the sheet's right.
      {"three quarters", Cat({Origin(5100, 0), Rotation(270)}), 0, 4500, 100, 4900, 300, "right"},
      {"half turn", Cat({Origin(5100, 6600), Rotation(180)}), 0, 4800, 6000, 5000, 6400, "down"},
      // Scale, then turn: the turn acts first on the point, then the scale
      // halves what it gave.
      {"turn then scale", Cat({Origin(0, 6600), Scale(0.5f, 0.5f), Rotation(90)}), 0, 100, 6450, 300, 6550, "left"},
      // The default transform forgets what came before it.
      {"default resets", Cat({Origin(0, 6600), Rotation(90), DefaultCtm()}), 0, 100, 200, 300, 600, "up"},
      // Landscape pages start turned: the page's top at the sheet's left,
      // its origin at the sheet's bottom left corner.
      {"landscape", {}, 1, 200, 6300, 600, 6500, "left"},
      {"reverse portrait", {}, 2, 4800, 6000, 5000, 6400, "down"},
      {"reverse landscape", {}, 3, 4500, 100, 4900, 300, "right"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto pages = Placements(Cat({Session(), Page(c.orientation), c.transform, Rect(100, 200, 300, 600), EndPage()}));
    ASSERT_EQ(1u, pages.size());
    EXPECT_NEAR(5100, pages[0].width, 0.5);
    EXPECT_NEAR(6600, pages[0].height, 0.5);
    EXPECT_EQ("simplex", pages[0].sides);
    ASSERT_EQ(1u, pages[0].drawings.size());
    const xlinspect::Drawing& d = pages[0].drawings[0];
    EXPECT_NEAR(c.left, d.left, 1e-6);
    EXPECT_NEAR(c.top, d.top, 1e-6);
    EXPECT_NEAR(c.right, d.right, 1e-6);
    EXPECT_NEAR(c.bottom, d.bottom, 1e-6);
    EXPECT_EQ(c.up, d.up);
    EXPECT_FALSE(d.mirrored);
  }
}

TEST(InspectPlacement, EachDefaultTransformStartsADrawingAndTheGraphicsStateKeepsTheTransform) {
  // Two logical pages on one side, the second inside PushGS .. PopGS with
  // a transform of its own; after PopGS the first one's transform is back.
  const auto pages = Placements(Cat({Session(), Page(0), DefaultCtm(), Origin(100, 0), Rect(0, 0, 10, 10),
                                     B({0x61}), DefaultCtm(), Origin(0, 3000), Rect(0, 0, 10, 10), B({0x60}),
                                     Rect(20, 20, 30, 30), EndPage(), Page(0), EndPage()}));
  ASSERT_EQ(2u, pages.size());
  ASSERT_EQ(2u, pages[0].drawings.size());
  EXPECT_EQ(100, pages[0].drawings[0].left);
  EXPECT_EQ(0, pages[0].drawings[1].left);
  EXPECT_EQ(20, pages[0].drawings[1].top);
  EXPECT_EQ(3010, pages[0].drawings[1].bottom);
  // The rectangle after PopGS belongs to the second drawing, but lies where
  // the first transform puts it.
  EXPECT_EQ(130, pages[0].drawings[1].right);
  EXPECT_TRUE(pages[1].drawings.empty()) << "nothing drawn, nothing reported";
  EXPECT_EQ("PAGE 1 sheet=5100x6600 orientation=0 simplex\n"
            "  DRAWING 1 box=(100,0,110,10) up=up scale=1\n"
            "  DRAWING 2 box=(0,20,130,3010) up=up scale=1\n"
            "PAGE 2 sheet=5100x6600 orientation=0 simplex\n",
            xlinspect::FormatPlacements(pages));
}

TEST(InspectPlacement, PathsCountOncePaintedAndImagesByTheirDestination) {
  // A relative line path from the cursor (200, 300): steps (10, 0) and
  // (0, 20), under a doubling scale; the path counts once painted.
  const Bytes cursor = Cat({B({0xD3}), Le16(200), Le16(300), B({0xF8, 0x4C, 0x6B})});
  const Bytes line = B({0xC0, 0x02, 0xF8, 0x4D, 0xC0, 0x01, 0xF8, 0x50, 0x9D, 0xFB, 0x04, 10, 0, 0, 20});
  const Bytes paint = B({0x86});
  // An image of 50 x 40 at the cursor (1000, 1000).
  const Bytes at = Cat({B({0xD3}), Le16(1000), Le16(1000), B({0xF8, 0x4C, 0x6B})});
  const Bytes image = Cat({B({0xC0, 0x00, 0xF8, 0x64, 0xC0, 0x00, 0xF8, 0x62, 0xC1}), Le16(5), B({0xF8, 0x6C, 0xC1}),
                           Le16(4), B({0xF8, 0x6B, 0xD1}), Le16(50), Le16(40), B({0xF8, 0x67, 0xB0})});
  auto pages = Placements(Cat({Session(), Page(0), Scale(2, 2), cursor, B({0x85}), line, EndPage()}));
  ASSERT_EQ(1u, pages.size());
  EXPECT_TRUE(pages[0].drawings.empty()) << "a path not painted draws nothing";
  pages = Placements(Cat({Session(), Page(0), Scale(2, 2), cursor, B({0x85}), line, paint, at, image, EndPage()}));
  ASSERT_EQ(1u, pages[0].drawings.size());
  const xlinspect::Drawing& d = pages[0].drawings[0];
  EXPECT_EQ(400, d.left);
  EXPECT_EQ(600, d.top);
  EXPECT_EQ(2100, d.right);
  EXPECT_EQ(2080, d.bottom);
  EXPECT_EQ(2.0, d.scale);
}

TEST(InspectPlacement, ARelativeCurvesPointsAreStepsFromItsStart) {
  // From (100, 100): the curve (10, 0), (20, 10), (30, 30) ends at
  // (130, 130); the next one's three steps of (10, 10) all lead to
  // (140, 140), not one after the other.
  const Bytes cursor = Cat({B({0xD3}), Le16(100), Le16(100), B({0xF8, 0x4C, 0x6B})});
  const Bytes curves = B({0xC0, 0x06, 0xF8, 0x4D, 0xC0, 0x01, 0xF8, 0x50, 0x95, 0xFB, 0x0C,
                          10, 0, 20, 10, 30, 30, 10, 10, 10, 10, 10, 10});
  const auto pages = Placements(Cat({Session(), Page(0), cursor, B({0x85}), curves, B({0x86}), EndPage()}));
  ASSERT_EQ(1u, pages.size());
  ASSERT_EQ(1u, pages[0].drawings.size());
  EXPECT_EQ(100, pages[0].drawings[0].left);
  EXPECT_EQ(100, pages[0].drawings[0].top);
  EXPECT_EQ(140, pages[0].drawings[0].right);
  EXPECT_EQ(140, pages[0].drawings[0].bottom);
}

TEST(InspectPlacement, DuplexSidesAndFaults) {
  const Bytes duplex = B({0xC0, 0x00, 0xF8, 0x28, 0xC0, 0x00, 0xF8, 0x25, 0xC0, 0x00, 0xF8, 0x35, 0xC0, 0x01, 0xF8,
                          0x36, 0x43});
  auto pages = Placements(Cat({Session(), duplex, EndPage()}));
  ASSERT_EQ(1u, pages.size());
  EXPECT_EQ("duplex-short/back", pages[0].sides) << "horizontal binding of an upright sheet";

  std::vector<xlinspect::Item> items;
  xlinspect::Error error;
  ASSERT_TRUE(xlinspect::Parse(xltest::Stream(Cat({Session(), Page(0), B({0x60}), EndPage()})), &items, &error));
  EXPECT_FALSE(xlinspect::PagePlacements(items, &pages, &error));
  EXPECT_EQ("PopGS without PushGS", error.message);
  ASSERT_TRUE(xlinspect::Parse(xltest::Stream(Cat({Session(), Page(0), Page(0)})), &items, &error));
  EXPECT_FALSE(xlinspect::PagePlacements(items, &pages, &error));
  EXPECT_EQ("BeginPage inside a page", error.message);
  EXPECT_EQ(0u, pages.size());
}

}  // namespace
