// The sample documents of several pages a sheet and of a booklet, printed
// through the real driver with their settings (a document's "settings"
// line, pclprint's --set options) and read back with the stream inspector:
// every sheet side carries the page transforms that put its pages into
// their slots in the order asked for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/install.h"
#include "host/print.h"
#include "sysroot_fixture.h"
#include "xlinspect/inspect.h"
#include "xlinspect/placement.h"

namespace {

using xlinspect::Item;

std::string Sample(const char* name) { return std::string(SAMPLE_DOCUMENTS) + "/" + name; }

// A page transform as written: its origin, scale and turn.
struct Placement {
  int64_t x, y;
  double scale;
  int64_t angle;
};

// One sheet side: the pages drawn on it (page n's mark starts at
// x = 600 + 300 (n - 1) pixels, y = 600) with their transforms.
struct Side {
  std::vector<int> pages;
  std::vector<Placement> placements;
};

std::vector<Side> Sides(const std::vector<Item>& items) {
  std::vector<Side> sides;
  const Item* previous = nullptr;
  for (const Item& i : items) {
    if (i.kind != xlinspect::ItemKind::kOperator) continue;
    if (i.IsOperator("BeginPage")) sides.emplace_back();
    if (sides.empty()) continue;
    Side& side = sides.back();
    if (i.IsOperator("SetPageOrigin")) {
      side.placements.push_back({i.IntAttr("PageOrigin", 0).value_or(-1), i.IntAttr("PageOrigin", 1).value_or(-1),
                                 0.0, 0});
    } else if (i.IsOperator("SetPageScale") && !side.placements.empty()) {
      side.placements.back().scale = i.RealAttr("PageScale", 0).value_or(-1);
    } else if (i.IsOperator("SetPageRotation") && previous != nullptr && previous->IsOperator("SetPageScale")) {
      side.placements.back().angle = i.IntAttr("PageAngle").value_or(-1);
    } else if (i.IsOperator("SetCursor") && i.IntAttr("Point", 1).value_or(-1) == 600) {
      const int64_t x = i.IntAttr("Point", 0).value_or(-1);
      if (x >= 600 && (x - 600) % 300 == 0) side.pages.push_back(static_cast<int>((x - 600) / 300) + 1);
    }
    previous = &i;
  }
  return sides;
}

class LayoutPrintTest : public pcltest::SysRootTest {
 protected:
  void SetUp() override {
    pcltest::SysRootTest::SetUp();
    std::string error;
    ASSERT_TRUE(host::InstallSamplePrinter("", &error)) << error;
  }
  // Prints the sample document with the --set options, read back.
  std::vector<Item> Print(const char* name, const std::vector<std::string>& sets = {}) {
    host::Document document;
    std::string error;
    EXPECT_TRUE(host::LoadDocument(Sample(name), &document, &error)) << error;
    for (const std::string& s : sets) EXPECT_TRUE(host::ParsePrintSetting(s, &document.settings, &error)) << error;
    host::PrintResult result;
    EXPECT_TRUE(host::PrintDocument(host::kSamplePrinterName, document, name, &result, &error)) << error;
    std::vector<Item> items;
    xlinspect::Error parseError;
    EXPECT_TRUE(xlinspect::ParseFile(result.jobFile, &items, &parseError)) << xlinspect::FormatError(parseError);
    return items;
  }
};

void ExpectSides(const std::vector<Side>& sides, const std::vector<std::vector<int>>& pages,
                 const std::vector<std::vector<std::pair<int64_t, int64_t>>>& origins, double scale, int64_t angle) {
  ASSERT_EQ(pages.size(), sides.size());
  for (size_t s = 0; s < sides.size(); ++s) {
    SCOPED_TRACE("side " + std::to_string(s));
    EXPECT_EQ(pages[s], sides[s].pages);
    const std::vector<std::pair<int64_t, int64_t>>& want = origins[s % origins.size()];
    ASSERT_EQ(want.size(), sides[s].placements.size());
    for (size_t k = 0; k < want.size(); ++k) {
      EXPECT_NEAR(want[k].first, sides[s].placements[k].x, 1) << "page " << k;
      EXPECT_NEAR(want[k].second, sides[s].placements[k].y, 1) << "page " << k;
      EXPECT_NEAR(scale, sides[s].placements[k].scale, 1e-4) << "page " << k;
      EXPECT_EQ(angle, sides[s].placements[k].angle) << "page " << k;
    }
  }
}

// Letter at 600 dpi: 5100 x 6600 pixels, 99.2 unprintable on each edge.
// Four a sheet: slots of 2450.8 x 3200.8, scale 2450.8 / 5100, the page
// 29.2 shorter than its slot and centred: top left (99, 113), top right
// (2550, 113), bottom left (99, 3314), bottom right (2550, 3314).
constexpr double kQuarter = 2450.8 / 5100;
const std::pair<int64_t, int64_t> kTL{99, 113}, kTR{2550, 113}, kBL{99, 3314}, kBR{2550, 3314};

struct FourUpCase {
  const char* order;
  std::vector<std::pair<int64_t, int64_t>> slots;
};

TEST_F(LayoutPrintTest, FourUpSheetsPlaceTheirPagesInEachOrder) {
  const FourUpCase cases[] = {
      {"across", {kTL, kTR, kBL, kBR}},
      {"down", {kTL, kBL, kTR, kBR}},
      {"across-rtl", {kTR, kTL, kBR, kBL}},
      {"down-rtl", {kTR, kBR, kTL, kBL}},
  };
  for (const FourUpCase& c : cases) {
    SCOPED_TRACE(c.order);
    const std::vector<Item> items = Print("nup.pdoc", {std::string("order=") + c.order});
    ExpectSides(Sides(items), {{1, 2, 3, 4}, {5, 6, 7, 8}}, {c.slots}, kQuarter, 0);
  }
}

// ---- where each page lands, as the stream inspector follows the page
// transform ----

// Letter at 600 dpi: the sheet 5100 x 6600, its printable area 99.2 in
// from every edge: (99.2, 99.2) to (5000.8, 6500.8).
constexpr double kAreaLeft = 99.2, kAreaTop = 99.2, kAreaRight = 5000.8, kAreaBottom = 6500.8;

struct Box {
  double left, top, right, bottom;
};

// Cell (column, row from the top) of a grid of `columns` x `rows` over the
// printable area.
Box Cell(int columns, int rows, int column, int row) {
  const double w = (kAreaRight - kAreaLeft) / columns, h = (kAreaBottom - kAreaTop) / rows;
  return {kAreaLeft + column * w, kAreaTop + row * h, kAreaLeft + (column + 1) * w, kAreaTop + (row + 1) * h};
}

bool Inside(const xlinspect::Drawing& d, const Box& b) {
  // Origins are written in whole pixels.
  return d.left >= b.left - 1 && d.top >= b.top - 1 && d.right <= b.right + 1 && d.bottom <= b.bottom + 1;
}

std::string Text(const xlinspect::Drawing& d) {
  return "(" + std::to_string(d.left) + "," + std::to_string(d.top) + "," + std::to_string(d.right) + "," +
         std::to_string(d.bottom) + ") up=" + d.up;
}

// One page as it lands: its number (from its mark) and its drawing.
struct Landed {
  int page;
  xlinspect::Drawing drawing;
};

// The sides of a job with their pages. Page n's mark is the line that
// starts at (600 + 300 (n - 1), 600) of the page; each page is one drawing
// of its side, in the order the marks come.
std::vector<std::vector<Landed>> LandedSides(const std::vector<Item>& items,
                                             std::vector<xlinspect::PagePlacement>* placements = nullptr) {
  std::vector<xlinspect::PagePlacement> pages;
  xlinspect::Error error;
  EXPECT_TRUE(xlinspect::PagePlacements(items, &pages, &error)) << xlinspect::FormatError(error);
  const std::vector<Side> marks = Sides(items);
  std::vector<std::vector<Landed>> sides;
  EXPECT_EQ(marks.size(), pages.size());
  for (size_t s = 0; s < pages.size() && s < marks.size(); ++s) {
    EXPECT_EQ(marks[s].pages.size(), pages[s].drawings.size()) << "side " << s;
    sides.emplace_back();
    for (size_t k = 0; k < pages[s].drawings.size() && k < marks[s].pages.size(); ++k)
      sides.back().push_back({marks[s].pages[k], pages[s].drawings[k]});
  }
  if (placements) *placements = pages;
  return sides;
}

struct LandingCase {
  const char* document;
  std::vector<std::string> sets;
  int columns, rows;  // the grid over the printable area
  const char* up;     // where the pages' tops face on the sheet
  // Hand-worked: the cell (column, row from the top) of each page of the
  // first sheet, pages from 1. A page that lies turned with its top to the
  // sheet's left is read with the sheet turned clockwise: the sheet's
  // bottom edge is then the reader's left, its left edge the top.
  std::vector<std::pair<int, int>> cells;
};

TEST_F(LayoutPrintTest, EveryPageLandsUprightInItsSlotInsideThePrintableArea) {
  const char* nup = "nup.pdoc";
  const char* wide = "landscape.pdoc";
  const LandingCase cases[] = {
      {nup, {"nup=1"}, 1, 1, "up", {{0, 0}}},
      {nup, {"nup=2", "order=ltr"}, 1, 2, "left", {{0, 1}, {0, 0}}},
      {nup, {"nup=2", "order=rtl"}, 1, 2, "left", {{0, 0}, {0, 1}}},
      {nup, {"nup=4", "order=across"}, 2, 2, "up", {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
      {nup, {"nup=4", "order=down"}, 2, 2, "up", {{0, 0}, {0, 1}, {1, 0}, {1, 1}}},
      {nup, {"nup=4", "order=across-rtl"}, 2, 2, "up", {{1, 0}, {0, 0}, {1, 1}, {0, 1}}},
      {nup, {"nup=4", "order=down-rtl"}, 2, 2, "up", {{1, 0}, {1, 1}, {0, 0}, {0, 1}}},
      // The reader sees four columns of two rows.
      {nup, {"nup=8", "order=across"}, 2, 4, "left", {{0, 3}, {0, 2}, {0, 1}, {0, 0}, {1, 3}, {1, 2}, {1, 1}, {1, 0}}},
      {nup, {"nup=8", "order=down"}, 2, 4, "left", {{0, 3}, {1, 3}, {0, 2}, {1, 2}, {0, 1}, {1, 1}, {0, 0}, {1, 0}}},
      {nup, {"nup=8", "order=across-rtl"}, 2, 4, "left", {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 0}, {1, 1}, {1, 2}, {1, 3}}},
      {nup, {"nup=8", "order=down-rtl"}, 2, 4, "left", {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}, {1, 2}, {0, 3}, {1, 3}}},
      {nup, {"nup=16", "order=across"}, 4, 4, "up", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}}},
      {nup, {"nup=16", "order=down"}, 4, 4, "up", {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 0}, {1, 1}, {1, 2}, {1, 3}}},
      {nup, {"nup=16", "order=across-rtl"}, 4, 4, "up", {{3, 0}, {2, 0}, {1, 0}, {0, 0}, {3, 1}, {2, 1}, {1, 1}, {0, 1}}},
      {nup, {"nup=16", "order=down-rtl"}, 4, 4, "up", {{3, 0}, {3, 1}, {3, 2}, {3, 3}, {2, 0}, {2, 1}, {2, 2}, {2, 3}}},
      // The reader sees eight columns of four rows.
      {nup, {"nup=32", "order=across"}, 4, 8, "left", {{0, 7}, {0, 6}, {0, 5}, {0, 4}, {0, 3}, {0, 2}, {0, 1}, {0, 0}}},
      {nup, {"nup=32", "order=down"}, 4, 8, "left", {{0, 7}, {1, 7}, {2, 7}, {3, 7}, {0, 6}, {1, 6}, {2, 6}, {3, 6}}},
      {nup, {"nup=32", "order=across-rtl"}, 4, 8, "left", {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}, {0, 7}}},
      {nup, {"nup=32", "order=down-rtl"}, 4, 8, "left", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}}},
      // Landscape pages: alone or four, sixteen a sheet they are turned
      // onto it; two, eight, thirty-two a sheet they stand upright.
      {wide, {"nup=1"}, 1, 1, "left", {{0, 0}}},
      {wide, {"nup=2", "order=ltr"}, 1, 2, "up", {{0, 0}, {0, 1}}},
      {wide, {"nup=2", "order=rtl"}, 1, 2, "up", {{0, 1}, {0, 0}}},
      {wide, {"nup=4", "order=across"}, 2, 2, "left", {{0, 1}, {0, 0}}},
      {wide, {"nup=4", "order=down"}, 2, 2, "left", {{0, 1}, {1, 1}}},
      {wide, {"nup=4", "order=across-rtl"}, 2, 2, "left", {{0, 0}, {0, 1}}},
      {wide, {"nup=4", "order=down-rtl"}, 2, 2, "left", {{0, 0}, {1, 0}}},
      {wide, {"nup=8", "order=across"}, 2, 4, "up", {{0, 0}, {1, 0}}},
      {wide, {"nup=8", "order=down"}, 2, 4, "up", {{0, 0}, {0, 1}}},
      {wide, {"nup=8", "order=across-rtl"}, 2, 4, "up", {{1, 0}, {0, 0}}},
      {wide, {"nup=8", "order=down-rtl"}, 2, 4, "up", {{1, 0}, {1, 1}}},
      {wide, {"nup=16", "order=across"}, 4, 4, "left", {{0, 3}, {0, 2}}},
      {wide, {"nup=16", "order=down"}, 4, 4, "left", {{0, 3}, {1, 3}}},
      {wide, {"nup=16", "order=across-rtl"}, 4, 4, "left", {{0, 0}, {0, 1}}},
      {wide, {"nup=16", "order=down-rtl"}, 4, 4, "left", {{0, 0}, {1, 0}}},
      {wide, {"nup=32", "order=across"}, 4, 8, "up", {{0, 0}, {1, 0}}},
      {wide, {"nup=32", "order=down"}, 4, 8, "up", {{0, 0}, {0, 1}}},
      {wide, {"nup=32", "order=across-rtl"}, 4, 8, "up", {{3, 0}, {2, 0}}},
      {wide, {"nup=32", "order=down-rtl"}, 4, 8, "up", {{3, 0}, {3, 1}}},
  };
  const Box area{kAreaLeft, kAreaTop, kAreaRight, kAreaBottom};
  for (const LandingCase& c : cases) {
    std::string name = c.document;
    for (const std::string& set : c.sets) name += " " + set;
    SCOPED_TRACE(name);
    std::vector<std::string> sets = c.sets;
    if (c.document == wide) sets.push_back("orientation=landscape");
    const std::vector<std::vector<Landed>> sides = LandedSides(Print(c.document, sets));
    ASSERT_FALSE(sides.empty());
    ASSERT_EQ(c.cells.size(), sides[0].size());
    for (const std::vector<Landed>& side : sides) {
      for (const Landed& l : side) {
        SCOPED_TRACE("page " + std::to_string(l.page) + " " + Text(l.drawing));
        EXPECT_TRUE(Inside(l.drawing, area));
        EXPECT_EQ(c.up, l.drawing.up);
        EXPECT_FALSE(l.drawing.mirrored);
        // Later sheets repeat the first one's cells.
        const auto& cell = c.cells[static_cast<size_t>(l.page - 1) % c.cells.size()];
        EXPECT_TRUE(Inside(l.drawing, Cell(c.columns, c.rows, cell.first, cell.second)));
      }
    }
  }
}

TEST_F(LayoutPrintTest, PagesLandWhereTheirTransformsPutThem) {
  // Hand-worked boxes of page 1's drawing: the frame from (120, 120) to
  // (4775, 6275) of the page (0.2 in from the corner of its printable
  // area), the rest inside it.
  struct Exact {
    const char* document;
    std::vector<std::string> sets;
    Box box;
  } cases[] = {
      // Alone on the sheet: at the printable area, 99 (the origin in whole
      // pixels) + 120 from the sheet's corner.
      {"nup.pdoc", {"nup=1"}, {219, 219, 4874, 6374}},
      // Landscape, turned: x = 99 + y, y = 6500 - x; the frame 0.2 in from
      // the printable area's left and bottom edges.
      {"landscape.pdoc", {"nup=1", "orientation=landscape"}, {219, 225, 4874, 6380}},
      // Four a sheet at 2450.8 / 5100 from (99, 113): the page is 29.2
      // shorter than its slot and centred along it.
      {"nup.pdoc", {"nup=4"}, {157, 171, 2394, 3128}},
      // Two a sheet, turned, at 3200.8 / 5100: x = 478 + 0.6276 y,
      // y = 6500 - 0.6276 x (centred across: 379.7 free on either side).
      {"nup.pdoc", {"nup=2"}, {553, 3503, 4416, 6425}},
  };
  for (const Exact& c : cases) {
    SCOPED_TRACE(std::string(c.document) + " " + c.sets[0]);
    const std::vector<std::vector<Landed>> sides = LandedSides(Print(c.document, c.sets));
    ASSERT_FALSE(sides.empty());
    ASSERT_FALSE(sides[0].empty());
    ASSERT_EQ(1, sides[0][0].page);
    const xlinspect::Drawing& d = sides[0][0].drawing;
    EXPECT_NEAR(c.box.left, d.left, 1) << Text(d);
    EXPECT_NEAR(c.box.top, d.top, 1) << Text(d);
    EXPECT_NEAR(c.box.right, d.right, 1) << Text(d);
    EXPECT_NEAR(c.box.bottom, d.bottom, 1) << Text(d);
  }
}

TEST_F(LayoutPrintTest, BookletsPrintBothSidesFlippedOnTheShortEdgeWithTheFoldAtTheirBinding) {
  // Eight pages on two sheets: pages 8 and 1 on the outer sheet's front,
  // 2 and 7 on its back, 6 and 3, then 4 and 5 on the inner sheet. The
  // pages' tops face the sheet's right edge: the reader turns the sheet
  // counter-clockwise, and its upper half is the reader's left. Bound on
  // the left the booklet opens like a book: page 1 right of the fold.
  struct BookletCase {
    const char* binding;
    std::vector<std::vector<int>> upper, lower;  // per side
  } cases[] = {
      {"left", {{8}, {2}, {6}, {4}}, {{1}, {7}, {3}, {5}}},
      {"right", {{1}, {7}, {3}, {5}}, {{8}, {2}, {6}, {4}}},
  };
  // The halves of the sheet, each kept clear of the fold at 3300 by the
  // 10 mm gutter (236 pixels).
  const Box upperHalf{kAreaLeft, kAreaTop, kAreaRight, 3300 - 236};
  const Box lowerHalf{kAreaLeft, 3300 + 236, kAreaRight, kAreaBottom};
  for (const BookletCase& c : cases) {
    SCOPED_TRACE(c.binding);
    const std::vector<Item> items = Print("booklet.pdoc", {std::string("booklet-binding=") + c.binding});
    std::vector<xlinspect::PagePlacement> placements;
    const std::vector<std::vector<Landed>> sides = LandedSides(items, &placements);
    ASSERT_EQ(4u, sides.size());
    for (size_t s = 0; s < sides.size(); ++s) {
      SCOPED_TRACE("side " + std::to_string(s));
      // Fronts and backs in turn, bound on the short edge.
      EXPECT_EQ(s % 2 == 0 ? "duplex-short/front" : "duplex-short/back", placements[s].sides);
      std::vector<int> upper, lower;
      for (const Landed& l : sides[s]) {
        EXPECT_EQ("right", l.drawing.up) << l.page;
        const bool above = l.drawing.bottom <= 3300;
        EXPECT_TRUE(Inside(l.drawing, above ? upperHalf : lowerHalf)) << l.page << " " << Text(l.drawing);
        (above ? upper : lower).push_back(l.page);
      }
      EXPECT_EQ(c.upper[s], upper);
      EXPECT_EQ(c.lower[s], lower);
    }
    // The job asks for both sides, flipped on the short edge, and makes
    // two sheets of its four sides.
    const std::vector<std::string> lines = xlinspect::TextLines(items);
    auto has = [&lines](const std::string& line) {
      return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    EXPECT_TRUE(has("@PJL SET DUPLEX=ON"));
    EXPECT_TRUE(has("@PJL SET BINDING=SHORTEDGE"));
    EXPECT_FALSE(has("@PJL SET DUPLEX=OFF"));
    EXPECT_TRUE(has("@PJL COMMENT QZJOBINFO DUPLEXTYPE=TUMBLE"));
    EXPECT_TRUE(has("@PJL COMMENT QZJOBINFO ESTIMATEDSHEETS=2"));
    EXPECT_TRUE(has("@PJL COMMENT QZJOBINFO PHYSICALPAGES=4"));
  }
}

TEST_F(LayoutPrintTest, BookletsOfSeveralPagesASideKeepEveryPageInsideThePrintableArea) {
  // A booklet page is the side the pages would make printed alone (one
  // page, or an N-up side): that side's printable area, where everything
  // is drawn, is fitted into the printable part of the sheet's half. The
  // side stands upright on its half as the reader holds the booklet (the
  // sheet turned counter-clockwise): its own top faces the sheet's right
  // edge, and a page that lies turned on it faces the sheet's top.
  struct Case {
    const char* document;
    std::vector<std::string> sets;
    const char* up;
    double gutter;  // pixels kept clear on either side of the fold
  } cases[] = {
      {"booklet.pdoc", {"nup=1"}, "right", 236},
      {"booklet.pdoc", {"nup=2"}, "up", 236},
      {"booklet.pdoc", {"nup=4"}, "right", 236},
      {"booklet.pdoc", {"nup=4", "booklet-binding=right"}, "right", 236},
      {"booklet.pdoc", {"nup=8", "order=down"}, "up", 236},
      {"booklet.pdoc", {"nup=16"}, "right", 236},
      {"landscape.pdoc", {"nup=1", "orientation=landscape"}, "up", 0},
      {"landscape.pdoc", {"nup=2", "orientation=landscape"}, "right", 0},
      {"landscape.pdoc", {"nup=4", "orientation=landscape", "booklet-binding=right"}, "up", 0},
  };
  for (const Case& c : cases) {
    std::string name = c.document;
    for (const std::string& set : c.sets) name += " " + set;
    SCOPED_TRACE(name);
    std::vector<std::string> sets = c.sets;
    sets.push_back("booklet=on");
    std::vector<xlinspect::PagePlacement> placements;
    xlinspect::Error error;
    ASSERT_TRUE(xlinspect::PagePlacements(Print(c.document, sets), &placements, &error));
    ASSERT_FALSE(placements.empty());
    size_t drawings = 0;
    for (const xlinspect::PagePlacement& side : placements) {
      for (const xlinspect::Drawing& d : side.drawings) {
        SCOPED_TRACE("side " + std::to_string(side.number) + " " + Text(d));
        ++drawings;
        // Origins are written in whole pixels.
        EXPECT_TRUE(Inside(d, {kAreaLeft, kAreaTop, kAreaRight, kAreaBottom}));
        const bool upper = d.bottom <= 3300 + 1;
        EXPECT_TRUE(upper ? d.bottom <= 3300 - c.gutter + 1 : d.top >= 3300 + c.gutter - 1);
        EXPECT_EQ(c.up, d.up);
        EXPECT_FALSE(d.mirrored);
      }
    }
    // Every page of the document is drawn once.
    EXPECT_EQ(std::string(c.document) == "booklet.pdoc" ? 8u : 2u, drawings);
  }
}

TEST_F(LayoutPrintTest, TheCommandLineReachesBookletSetsAlignmentAndBothSides) {
  struct SetCase {
    const char* document;
    std::vector<std::string> sets;
    std::vector<std::vector<int>> pages;  // per side, in the order drawn
    std::vector<std::string> sides;       // per side, as the inspector reports it
    std::vector<std::string> pjl;         // lines of the job header
    double firstTop;                      // page 1's top on the sheet, -1 not checked
  } cases[] = {
      // Sub-booklets of one sheet each: pages 1-4, then 5-8, each folded
      // on its own (the higher page of each side first).
      {"booklet.pdoc",
       {"booklet-mode=fixed", "booklet-sheets=1"},
       {{4, 1}, {3, 2}, {8, 5}, {7, 6}},
       {"duplex-short/front", "duplex-short/back", "duplex-short/front", "duplex-short/back"},
       {"@PJL SET BINDING=SHORTEDGE", "@PJL COMMENT QZJOBINFO BOOKLETTYPE=TYPE[MANUALDIVIDE]:THRESHOLD[1]"},
       -1},
      // The even split takes its sheets from the printer's settings: none
      // set, one booklet, and the job names it a booklet of one piece.
      {"booklet.pdoc",
       {"booklet-mode=even"},
       {{8, 1}, {7, 2}, {6, 3}, {5, 4}},
       {"duplex-short/front", "duplex-short/back", "duplex-short/front", "duplex-short/back"},
       {"@PJL SET DUPLEX=ON", "@PJL COMMENT QZJOBINFO BOOKLETTYPE=TYPE[NONEDIVIDE]"},
       -1},
      {"nup.pdoc",
       {"duplex=long"},
       {{1, 2, 3, 4}, {5, 6, 7, 8}},
       {"duplex-long/front", "duplex-long/back"},
       {"@PJL SET BINDING=LONGEDGE"},
       171},
      {"nup.pdoc", {"duplex=off"}, {{1, 2, 3, 4}, {5, 6, 7, 8}}, {"simplex", "simplex"}, {"@PJL SET DUPLEX=OFF"}, 171},
      // At the bottom of its slot: the page 29.2 shorter than the slot
      // moves down by all of it (centred: half).
      {"nup.pdoc", {"align=bottom-right"}, {{1, 2, 3, 4}, {5, 6, 7, 8}}, {"simplex", "simplex"}, {"@PJL SET DUPLEX=OFF"}, 186},
  };
  for (const SetCase& c : cases) {
    SCOPED_TRACE(c.sets[0]);
    const std::vector<Item> items = Print(c.document, c.sets);
    std::vector<xlinspect::PagePlacement> placements;
    const std::vector<std::vector<Landed>> sides = LandedSides(items, &placements);
    ASSERT_EQ(c.pages.size(), sides.size());
    for (size_t s = 0; s < sides.size(); ++s) {
      std::vector<int> pages;
      for (const Landed& l : sides[s]) pages.push_back(l.page);
      EXPECT_EQ(c.pages[s], pages) << "side " << s;
      EXPECT_EQ(c.sides[s], placements[s].sides) << "side " << s;
    }
    const std::vector<std::string> lines = xlinspect::TextLines(items);
    for (const std::string& line : c.pjl) EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
    if (c.firstTop >= 0) {
      EXPECT_NEAR(c.firstTop, sides[0][0].drawing.top, 1);
    }
  }
}

TEST_F(LayoutPrintTest, ThePrintPositionShiftMovesEveryPageAndItsFrame) {
  // The shift is set in tenths of a millimetre: 5 mm is 118.1 pixels at
  // 600 dpi, 10 mm 236.2.
  struct Case {
    const char* document;
    std::vector<std::string> sets;
    double dx, dy;
  } cases[] = {
      {"nup.pdoc", {"nup=1", "shift-along=50"}, 0, 118.1},
      {"nup.pdoc", {"nup=1", "shift-across=100"}, 236.2, 0},
      {"landscape.pdoc", {"nup=1", "orientation=landscape", "shift-along=50"}, 0, 118.1},
      {"nup.pdoc", {"nup=4", "shift-across=100", "borders=on"}, 236.2, 0},
      // The later amount wins: the page moves one way at a time.
      {"nup.pdoc", {"nup=2", "shift-across=100", "shift-along=50"}, 0, 118.1},
  };
  for (const Case& c : cases) {
    std::string name = c.document;
    for (const std::string& set : c.sets) name += " " + set;
    SCOPED_TRACE(name);
    std::vector<std::string> plain;
    for (const std::string& set : c.sets)
      if (set.rfind("shift-", 0) != 0) plain.push_back(set);
    std::vector<xlinspect::PagePlacement> before, after;
    xlinspect::Error error;
    ASSERT_TRUE(xlinspect::PagePlacements(Print(c.document, plain), &before, &error));
    ASSERT_TRUE(xlinspect::PagePlacements(Print(c.document, c.sets), &after, &error));
    ASSERT_EQ(before.size(), after.size());
    for (size_t s = 0; s < before.size(); ++s) {
      ASSERT_EQ(before[s].drawings.size(), after[s].drawings.size());
      for (size_t k = 0; k < before[s].drawings.size(); ++k) {
        const xlinspect::Drawing &b = before[s].drawings[k], &a = after[s].drawings[k];
        SCOPED_TRACE("side " + std::to_string(s) + " drawing " + std::to_string(k) + " " + Text(b) + " -> " + Text(a));
        // Origins are written in whole pixels.
        EXPECT_NEAR(b.left + c.dx, a.left, 1.5);
        EXPECT_NEAR(b.top + c.dy, a.top, 1.5);
        EXPECT_NEAR(b.right + c.dx, a.right, 1.5);
        EXPECT_NEAR(b.bottom + c.dy, a.bottom, 1.5);
        EXPECT_EQ(b.up, a.up);
      }
    }
  }
}

// The turn of each side's sheet as its page transforms start from it: the
// SetPageRotation that follows each SetPageDefaultCTM before the page's
// own origin (0 when none is written).
std::vector<int64_t> SheetTurns(const std::vector<Item>& items) {
  std::vector<int64_t> turns;
  bool afterDefault = false;
  for (const Item& i : items) {
    if (i.kind != xlinspect::ItemKind::kOperator) continue;
    if (i.IsOperator("SetPageDefaultCTM")) {
      afterDefault = true;
      turns.push_back(0);
    } else if (afterDefault && i.IsOperator("SetPageRotation")) {
      turns.back() = i.IntAttr("PageAngle").value_or(-1);
      afterDefault = false;
    } else {
      afterDefault = false;
    }
  }
  return turns;
}

TEST_F(LayoutPrintTest, ATrayThatFeedsTheSheetTurnedTurnsThePageTransformAndThePagesStayPut) {
  // Tray 3 of the sample feeds Letter short edge first: a portrait page
  // asks for the long edge, so its sheet comes in turned by a quarter; a
  // landscape page asks for the short edge and its sheet is not turned.
  // Tray 1 feeds it long edge first. The sheet's own turn (90 for a
  // landscape page alone, for two portrait pages a sheet or four landscape
  // ones) gains the quarter.
  struct Case {
    const char* document;
    std::vector<std::string> sets;
    int64_t tray1, tray3;  // the sheet's turn from each tray
  } cases[] = {
      {"nup.pdoc", {"nup=1"}, 0, 90},
      {"nup.pdoc", {"nup=4"}, 0, 90},
      {"nup.pdoc", {"nup=2"}, 90, 180},
      {"landscape.pdoc", {"nup=1", "orientation=landscape"}, 90, 90},
      {"landscape.pdoc", {"nup=4", "orientation=landscape"}, 90, 90},
  };
  for (const Case& c : cases) {
    std::string name = c.document;
    for (const std::string& set : c.sets) name += " " + set;
    SCOPED_TRACE(name);
    std::vector<std::string> one = c.sets, three = c.sets;
    one.push_back("tray=1");
    three.push_back("tray=3");
    const std::vector<Item> first = Print(c.document, one), third = Print(c.document, three);
    const std::vector<int64_t> turns1 = SheetTurns(first), turns3 = SheetTurns(third);
    ASSERT_FALSE(turns1.empty());
    ASSERT_EQ(turns1.size(), turns3.size());
    for (size_t k = 0; k < turns1.size(); ++k) {
      EXPECT_EQ(c.tray1, turns1[k]) << k;
      EXPECT_EQ(c.tray3, turns3[k]) << k;
    }
    // The sheets come from the trays asked for.
    const Item* begin3 = xlinspect::FindOperator(third, "BeginPage");
    ASSERT_NE(nullptr, begin3);
    EXPECT_EQ(7, begin3->IntAttr("MediaSource").value_or(-1)) << "the third cassette";
    EXPECT_EQ(0, begin3->IntAttr("Orientation").value_or(-1));
    // Whichever way the sheet comes in, every page lands where it did.
    std::vector<xlinspect::PagePlacement> placed1, placed3;
    xlinspect::Error error;
    ASSERT_TRUE(xlinspect::PagePlacements(first, &placed1, &error));
    ASSERT_TRUE(xlinspect::PagePlacements(third, &placed3, &error));
    ASSERT_EQ(placed1.size(), placed3.size());
    for (size_t s = 0; s < placed1.size(); ++s) {
      ASSERT_EQ(placed1[s].drawings.size(), placed3[s].drawings.size());
      for (size_t k = 0; k < placed1[s].drawings.size(); ++k) {
        const xlinspect::Drawing &a = placed1[s].drawings[k], &b = placed3[s].drawings[k];
        SCOPED_TRACE(Text(a) + " / " + Text(b));
        EXPECT_NEAR(a.left, b.left, 1);
        EXPECT_NEAR(a.top, b.top, 1);
        EXPECT_NEAR(a.right, b.right, 1);
        EXPECT_NEAR(a.bottom, b.bottom, 1);
        EXPECT_EQ(a.up, b.up);
        EXPECT_FALSE(b.mirrored);
      }
    }
  }
}

TEST_F(LayoutPrintTest, BordersFrameTheSlotsThatHoldPages) {
  // The frames are drawn square to the sheet after the pages, inset by the
  // half pen width (2 pixels): four slots fill the printable area; two
  // landscape pages eight a sheet, down, fill the upper two cells of the
  // left column.
  const struct {
    const char* document;
    std::vector<std::string> sets;
    Box frames;
  } cases[] = {
      {"nup.pdoc", {"borders=on"}, {101, 101, 4999, 6499}},
      {"landscape.pdoc", {"borders=on", "nup=8", "order=down", "orientation=landscape"}, {101, 101, 2548, 3298}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sets.size());
    std::vector<xlinspect::PagePlacement> placements;
    xlinspect::Error error;
    ASSERT_TRUE(xlinspect::PagePlacements(Print(c.document, c.sets), &placements, &error));
    ASSERT_FALSE(placements.empty());
    const xlinspect::Drawing& frames = placements[0].drawings.back();
    EXPECT_EQ("up", frames.up);
    EXPECT_EQ(1.0, frames.scale);
    EXPECT_NEAR(c.frames.left, frames.left, 1);
    EXPECT_NEAR(c.frames.top, frames.top, 1);
    EXPECT_NEAR(c.frames.right, frames.right, 1);
    EXPECT_NEAR(c.frames.bottom, frames.bottom, 1);
  }
}

TEST_F(LayoutPrintTest, BadSettingsAreRefusedWithTheirReason) {
  const struct {
    const char* text;
    const char* why;
  } cases[] = {
      {"nup=3", "nup takes 1, 2, 4, 8, 16, 32, not \"3\""},
      {"nup=64", "nup takes 1, 2, 4, 8, 16, 32, not \"64\""},
      {"booklet-mode=halves", "booklet-mode takes whole, even, fixed, not \"halves\""},
      {"booklet-sheets=0", "booklet-sheets takes 1 to 25, not \"0\""},
      {"align=top", "align takes default, right, bottom, bottom-right, centre, not \"top\""},
      {"duplex=both", "duplex takes off, long, short, not \"both\""},
      {"order=sideways", "order takes ltr, rtl, across, down, across-rtl, down-rtl, not \"sideways\""},
      {"margin=501", "margin takes 0 to 500, not \"501\""},
      {"creep=x", "creep takes 0 to 50, not \"x\""},
      {"shift-along=101", "shift-along takes 0 to 100, not \"101\""},
      {"shift-across=-1", "shift-across takes 0 to 100, not \"-1\""},
      {"orientation=upside", "orientation takes portrait or landscape"},
      {"staple=on", "unknown setting \"staple\""},
      {"nup", "a setting is NAME=VALUE, not \"nup\""},
  };
  for (const auto& c : cases) {
    host::PrintSettings settings;
    std::string why;
    EXPECT_FALSE(host::ParsePrintSetting(c.text, &settings, &why)) << c.text;
    EXPECT_EQ(c.why, why);
    EXPECT_TRUE(settings.Empty());
  }
  // In a document, the line names the bad setting.
  host::Document document;
  std::string error;
  EXPECT_FALSE(host::ParseDocument("settings nup=4 booklet=maybe\npage\n", &document, &error));
  EXPECT_EQ("line 1: booklet takes off, on, not \"maybe\"", error);
  EXPECT_FALSE(host::ParseDocument("settings\npage\n", &document, &error));
  EXPECT_EQ("line 1: settings takes NAME=VALUE words", error);
  // Creep is switched on by its amount; an order may be its number.
  host::PrintSettings settings;
  ASSERT_TRUE(host::ParsePrintSetting("creep=12", &settings, &error));
  ASSERT_TRUE(host::ParsePrintSetting("order=4", &settings, &error));
  EXPECT_EQ((std::vector<std::pair<uint16_t, int32_t>>{{324, 12}, {1291, 1}, {264, 4}}), settings.features);
}

}  // namespace
