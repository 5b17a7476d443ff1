// The sample documents of several pages a sheet and of a booklet, printed
// through the real driver with their settings (a document's "settings"
// line, pclprint's --set options) and read back with the stream inspector:
// every sheet side carries the page transforms that put its pages into
// their slots in the order asked for.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "host/install.h"
#include "host/print.h"
#include "sysroot_fixture.h"
#include "xlinspect/inspect.h"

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

TEST_F(LayoutPrintTest, TwoUpSheetsTurnTheirPagesLeftToRightOrRightToLeft) {
  // Two a sheet: the pages turned (their tops to the sheet's left), at
  // 3200.8 / 5100, centred across (379.7 free on either side). The reader
  // turns the sheet clockwise: the lower half is the left page.
  constexpr double kHalf = 3200.8 / 5100;
  const std::pair<int64_t, int64_t> lower{478, 6500}, upper{478, 3300};
  const std::vector<Item> ltr = Print("nup.pdoc", {"nup=2", "order=ltr"});
  ExpectSides(Sides(ltr), {{1, 2}, {3, 4}, {5, 6}, {7, 8}}, {{lower, upper}}, kHalf, 270);
  const std::vector<Item> rtl = Print("nup.pdoc", {"nup=2", "order=rtl"});
  ExpectSides(Sides(rtl), {{1, 2}, {3, 4}, {5, 6}, {7, 8}}, {{upper, lower}}, kHalf, 270);
}

TEST_F(LayoutPrintTest, LandscapePagesTwoUpTurnWithTheirPictures) {
  // A landscape side (6600 x 5100): two slots side by side, each page
  // turned and centred along (379.7 above and below).
  const std::vector<Item> items = Print("landscape.pdoc");
  ExpectSides(Sides(items), {{1, 2}}, {{{99, 4621}, {3300, 4621}}}, 3200.8 / 5100, 270);
  const Item* begin = xlinspect::FindOperator(items, "BeginPage");
  ASSERT_NE(nullptr, begin);
  EXPECT_EQ(1, begin->IntAttr("Orientation"));
  // Each picture (300 x 225 source pixels) is written turned with its page.
  const std::vector<const Item*> images = xlinspect::FindOperators(items, "BeginImage");
  ASSERT_EQ(2u, images.size());
  for (const Item* image : images) {
    EXPECT_EQ(225, image->IntAttr("SourceWidth"));
    EXPECT_EQ(300, image->IntAttr("SourceHeight"));
  }
}

TEST_F(LayoutPrintTest, ABookletOfEightPagesComesOutOnTwoSheetsOfTwoSides) {
  // Four sides, each with the two pages that meet at the fold, the higher
  // one first: 8|1, 7|2, 6|3, 5|4 (pages from 1). Each page turned onto its
  // half at 0.92843 x 0.64706 (the half narrowed by the 10 mm gutter,
  // 236 pixels beside the fold at y 3300), 567.5 from the long edges.
  const std::vector<Item> items = Print("booklet.pdoc");
  const std::vector<Side> sides = Sides(items);
  ASSERT_EQ(4u, sides.size());
  EXPECT_EQ((std::vector<std::vector<int>>{{8, 1}, {7, 2}, {6, 3}, {5, 4}}),
            (std::vector<std::vector<int>>{sides[0].pages, sides[1].pages, sides[2].pages, sides[3].pages}));
  const std::pair<int64_t, int64_t> upper{4532, 0}, lower{4532, 3536};
  // The device has its own order of the halves: fronts put the higher
  // page below, backs above.
  // Turned the other way than N-up pages: their tops face the sheet's right.
  ExpectSides(sides, {{8, 1}, {7, 2}, {6, 3}, {5, 4}}, {{lower, upper}, {upper, lower}}, 0.60074, 90);
  // Two sheets of two sides each.
  bool tumble = false, sheets = false, physical = false;
  for (const std::string& l : xlinspect::TextLines(items)) {
    tumble |= l.find("DUPLEXTYPE=TUMBLE") != std::string::npos;
    sheets |= l.find("ESTIMATEDSHEETS=2") != std::string::npos;
    physical |= l.find("PHYSICALPAGES=4") != std::string::npos;
  }
  EXPECT_TRUE(tumble);
  EXPECT_TRUE(sheets);
  EXPECT_TRUE(physical);
}

TEST_F(LayoutPrintTest, BadSettingsAreRefusedWithTheirReason) {
  const struct {
    const char* text;
    const char* why;
  } cases[] = {
      {"nup=3", "nup takes 1, 2, 4, 8, 16, 32, not \"3\""},
      {"order=sideways", "order takes ltr, rtl, across, down, across-rtl, down-rtl, not \"sideways\""},
      {"margin=501", "margin takes 0 to 500, not \"501\""},
      {"creep=x", "creep takes 0 to 50, not \"x\""},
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
