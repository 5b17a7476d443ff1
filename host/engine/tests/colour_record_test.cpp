// Automatic colour mode: each sheet side is held back until its drawing
// tells whether it needs colour, then written with its page colour marker
// ("QZPC=03" colour, "QZPC=01" monochrome) before its BeginPage. The job
// file is read back with the stream inspector and cut into its sides.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine_job_fixture.h"
#include "render/pdev.h"
#include "render/replay.h"

namespace {

using enginejob::Setting;
typedef BOOL (*BitBltFn)(SURFOBJ*, SURFOBJ*, SURFOBJ*, CLIPOBJ*, XLATEOBJ*, RECTL*, POINTL*, POINTL*, BRUSHOBJ*,
                         POINTL*, ROP4);
using xlinspect::Item;

constexpr DM_FEATURE_ID kColourMode = 270;  // 0 automatic, 1 monochrome, 2 colour
constexpr DM_FEATURE_ID kPagesPerSide = 295;
constexpr DM_FEATURE_ID kReverseOrder = 1312;
constexpr DM_FEATURE_ID kCoverSeparator = 332;  // 2: a separator sheet before the document
constexpr ULONG kBlack = 0x000000;
constexpr ULONG kRed = 0x0000FF;

// One sheet side as the job holds it: the page colour marker written
// before its BeginPage ("" for none) and its operators from BeginPage to
// EndPage, comments left out (the event comments carry time stamps).
struct Side {
  std::string marker;
  std::vector<std::string> operators;
};

std::vector<Side> Sides(const std::vector<Item>& items) {
  std::vector<Side> sides;
  for (const enginejob::SideItems& split : enginejob::SplitSides(items)) {
    Side side;
    for (const Item* i : split.before) {
      const std::string text = i->name == "Comment" ? i->TextAttr("CommentData").value_or("") : "";
      if (text.rfind("QZPC=", 0) == 0) side.marker = text;
    }
    for (const Item* i : split.page)
      if (i->name != "Comment") side.operators.push_back(xlinspect::FormatItem(*i));
    sides.push_back(side);
  }
  return sides;
}

std::vector<std::string> Markers(const std::vector<Side>& sides) {
  std::vector<std::string> markers;
  for (const Side& s : sides) markers.push_back(s.marker);
  return markers;
}

// The MODE[...] part of each page line of the job information block.
std::vector<std::string> PageModes(const std::vector<Item>& items) {
  std::vector<std::string> modes;
  for (const std::string& line : xlinspect::TextLines(items)) {
    const size_t info = line.find("PAGEINFO=");
    const size_t mode = line.find("MODE[", info);
    if (info == std::string::npos || mode == std::string::npos) continue;
    modes.push_back(line.substr(mode + 5, line.find(']', mode) - mode - 5));
  }
  return modes;
}

const Setting kAutomatic{kColourMode, DMT_UINT16, 0};

// What a page draws: lines in the given colours, in that order (none: an
// empty page).
using Page = std::vector<ULONG>;

class ColourRecordTest : public enginejob::EngineJobTest {
 protected:
  PDEV* Pdev() { return reinterpret_cast<PDEV*>(device_.pdev); }

  // A cosmetic line in a solid colour (0x00BBGGRR) through DrvStrokePath.
  void Line(ULONG colour, LONG y) { EXPECT_TRUE(StrokeLine(POINTL{100, y}, POINTL{900, y + 50}, colour)); }
  void PrintPages(const std::vector<Page>& pages) {
    for (const Page& page : pages) {
      ASSERT_TRUE(StartPage());
      LONG y = 200;
      for (ULONG colour : page) Line(colour, y += 100);
      ASSERT_TRUE(SendPage());
    }
  }
};

// The document of the layout tests: a page that turns coloured at its first
// line, a black page, an empty page, a page that turns coloured at its last
// line, then a black and an empty page again.
const std::vector<Page> kDocument = {{kRed, kBlack}, {kBlack}, {}, {kBlack, kBlack, kRed}, {kBlack}, {}};

struct LayoutCase {
  const char* name;
  WORD pagesPerSide;
  bool duplex;
  std::vector<std::string> markers;  // of the document's sides
};

class ColourRecordLayoutTest : public ColourRecordTest, public testing::WithParamInterface<LayoutCase> {};

// The document is printed twice in one job: first in automatic colour mode
// as it is, then with every side's class given beforehand (the colour
// override with a value that writes no marker), so that no side is held
// back. Both halves must hold the same sides, operator for operator; only
// the markers tell them apart.
TEST_P(ColourRecordLayoutTest, EachSideCarriesItsClassAndOtherwiseTheBytesItWouldHaveHadDirectly) {
  const LayoutCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(EnableWith({kAutomatic, {kPagesPerSide, DMT_UINT16, c.pagesPerSide}}, [&](DEVMODEW& dm) {
    if (!c.duplex) return;
    dm.dmFields |= DM_DUPLEX;
    dm.dmDuplex = 2;
  }));
  StartJob(u"Colour");
  ASSERT_EQ(Pdev()->layout.colorMode, 0);
  ASSERT_NO_FATAL_FAILURE(PrintPages(kDocument));
  Pdev()->appEscapes.colourOverride = 1;
  Pdev()->appEscapes.colourValue = 3;
  ASSERT_NO_FATAL_FAILURE(PrintPages(kDocument));
  EndJob();
  const std::vector<Item> items = ReadJob();
  EXPECT_EQ(Pdev()->jobState.recording, 0u);

  const std::vector<Side> sides = Sides(items);
  const size_t half = c.markers.size();
  ASSERT_EQ(sides.size(), 2 * half);
  std::vector<std::string> expected = c.markers;
  expected.resize(2 * half);  // the second half: no markers
  EXPECT_EQ(Markers(sides), expected);
  for (size_t s = 0; s < half; ++s) {
    EXPECT_EQ(sides[s].operators, sides[s + half].operators) << "side " << s;
    // Each side draws what its pages drew.
    EXPECT_GE(sides[s].operators.size(), 2u);
  }
  // The job information has one page item for each side written, with the
  // class the side was written with.
  std::vector<std::string> modes;
  for (const std::string& m : c.markers) modes.push_back(m == "QZPC=03" ? "COLOR" : "MONOCHROME");
  const std::vector<std::string> written = PageModes(items);
  ASSERT_EQ(written.size(), 2 * half);
  EXPECT_EQ(std::vector<std::string>(written.begin(), written.begin() + half), modes);
  EXPECT_EQ(Pdev()->jobState.documentPages, 2 * kDocument.size());
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, ColourRecordLayoutTest,
    testing::Values(LayoutCase{"Simplex", 1, false, {"QZPC=03", "QZPC=01", "QZPC=01", "QZPC=03", "QZPC=01", "QZPC=01"}},
                    LayoutCase{"Duplex", 1, true, {"QZPC=03", "QZPC=01", "QZPC=01", "QZPC=03", "QZPC=01", "QZPC=01"}},
                    LayoutCase{"TwoUp", 2, false, {"QZPC=03", "QZPC=03", "QZPC=01"}}),
    [](const testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

TEST_F(ColourRecordTest, ASideLeftOpenAtTheDocumentEndIsWrittenWithTheClassOfAllItsPages) {
  ASSERT_NO_FATAL_FAILURE(EnableWith({kAutomatic, {kPagesPerSide, DMT_UINT16, 2}}));
  StartJob(u"Colour");
  // The coloured page is the second side's only page.
  ASSERT_NO_FATAL_FAILURE(PrintPages({{kBlack}, {}, {kRed}}));
  EndJob();
  const std::vector<Item> items = ReadJob();
  EXPECT_EQ(Markers(Sides(items)), (std::vector<std::string>{"QZPC=01", "QZPC=03"}));
  EXPECT_EQ(PageModes(items), (std::vector<std::string>{"MONOCHROME", "COLOR"}));
  EXPECT_EQ(Pdev()->jobState.recording, 0u);
}

TEST_F(ColourRecordTest, PagesKeptForReverseOrderGetTheirClassesWhenReplayed) {
  ASSERT_NO_FATAL_FAILURE(EnableWith({kAutomatic, {kReverseOrder, DMT_INT32, 1}}));
  StartJob(u"Colour");
  ASSERT_NO_FATAL_FAILURE(PrintPages({{kRed}, {kBlack}, {}}));
  EndJob();
  const std::vector<Item> items = ReadJob();
  EXPECT_EQ(Markers(Sides(items)), (std::vector<std::string>{"QZPC=01", "QZPC=01", "QZPC=03"}));
  EXPECT_EQ(Pdev()->jobState.recording, 0u);
}

TEST_F(ColourRecordTest, AColourImageColoursItsSideAndAGreyImageDoesNot) {
  ASSERT_NO_FATAL_FAILURE(EnableWith({kAutomatic}));
  StartJob(u"Colour");
  XLATEOBJ* direct = PlatDdi_CreateXlate(PAL_BGR, 24, 0, nullptr, 0, 0, 0);
  for (bool coloured : {true, false}) {
    const HSURF handle = EngCreateBitmap(SIZEL{32, 16}, 0, BMF_24BPP, BMF_TOPDOWN, nullptr);
    SURFOBJ* picture = EngLockSurface(handle);
    for (LONG y = 0; y < 16; ++y) {
      BYTE* row = static_cast<BYTE*>(picture->pvScan0) + y * picture->lDelta;
      for (LONG x = 0; x < 32; ++x) {
        const BYTE v = static_cast<BYTE>(8 * x);
        row[3 * x] = v;
        row[3 * x + 1] = v;
        row[3 * x + 2] = coloured ? static_cast<BYTE>(255 - v) : v;
      }
    }
    ASSERT_TRUE(StartPage());
    RECTL dest{100, 100, 132, 116};
    POINTL at{0, 0}, origin{0, 0};
    EXPECT_TRUE(Entry<BitBltFn>(INDEX_DrvBitBlt)(surface_, picture, nullptr, nullptr, direct, &dest, &at, nullptr,
                                                 nullptr, &origin, 0xCCCC));
    ASSERT_TRUE(SendPage());
    EngUnlockSurface(picture);
    EngDeleteSurface(handle);
  }
  PlatDdi_DeleteXlate(direct);
  EndJob();
  const std::vector<Item> items = ReadJob();
  EXPECT_EQ(Markers(Sides(items)), (std::vector<std::string>{"QZPC=03", "QZPC=01"}));
  EXPECT_EQ(xlinspect::CountOperators(items, "ReadImage"), 2u);
}

// An image whose pixels lie within a few levels of grey colours its side
// under the exact test; with the PDEV's grey-tolerance option it is taken
// as grey and the side stays monochrome.
TEST_F(ColourRecordTest, ANearGreyImageIsGreyOnlyUnderTheTolerantTest) {
  ASSERT_NO_FATAL_FAILURE(EnableWith({kAutomatic}));
  StartJob(u"Near grey");
  XLATEOBJ* direct = PlatDdi_CreateXlate(PAL_BGR, 24, 0, nullptr, 0, 0, 0);
  const HSURF handle = EngCreateBitmap(SIZEL{16, 8}, 0, BMF_24BPP, BMF_TOPDOWN, nullptr);
  SURFOBJ* picture = EngLockSurface(handle);
  for (LONG y = 0; y < 8; ++y) {
    BYTE* row = static_cast<BYTE*>(picture->pvScan0) + y * picture->lDelta;
    for (LONG x = 0; x < 16; ++x) {
      // (200, 201, 203) and (100, 103, 107): within 2 and 5 of their means.
      const bool light = x % 2 == 0;
      row[3 * x] = light ? 203 : 107;
      row[3 * x + 1] = light ? 201 : 103;
      row[3 * x + 2] = light ? 200 : 100;
    }
  }
  for (DWORD tolerant : {0u, 1u}) {
    Pdev()->greyTolerance = tolerant;
    ASSERT_TRUE(StartPage());
    RECTL dest{100, 100, 116, 108};
    POINTL at{0, 0}, origin{0, 0};
    EXPECT_TRUE(Entry<BitBltFn>(INDEX_DrvBitBlt)(surface_, picture, nullptr, nullptr, direct, &dest, &at, nullptr,
                                                 nullptr, &origin, 0xCCCC));
    ASSERT_TRUE(SendPage());
  }
  EngUnlockSurface(picture);
  EngDeleteSurface(handle);
  PlatDdi_DeleteXlate(direct);
  EndJob();
  EXPECT_EQ(Markers(Sides(ReadJob())), (std::vector<std::string>{"QZPC=03", "QZPC=01"}));
}

TEST_F(ColourRecordTest, ASeparatorSheetBeforeTheDocumentIsABlankSideOfItsOwn) {
  ASSERT_NO_FATAL_FAILURE(EnableWith({kAutomatic, {kCoverSeparator, DMT_UINT8, 2}}));
  StartJob(u"Colour");
  ASSERT_NO_FATAL_FAILURE(PrintPages({{kRed}, {kBlack}}));
  EndJob();
  const std::vector<Side> sides = Sides(ReadJob());
  // The blank separator is monochrome and holds nothing but its marker.
  EXPECT_EQ(Markers(sides), (std::vector<std::string>{"QZPC=01", "QZPC=03", "QZPC=01"}));
  ASSERT_EQ(sides.size(), 3u);
  for (const std::string& op : sides[0].operators) EXPECT_EQ(op.find("Path"), std::string::npos) << op;
  EXPECT_EQ(Pdev()->jobState.documentPages, 2);
}

TEST_F(ColourRecordTest, AForcedColourModeWritesEachSideAsItIsDrawn) {
  ASSERT_NO_FATAL_FAILURE(EnableWith({{kColourMode, DMT_UINT16, 2}}));
  StartJob(u"Colour");
  ASSERT_TRUE(StartPage());
  Line(kBlack, 300);
  // Nothing waits for the page's colour: its class is the job's.
  EXPECT_EQ(Pdev()->jobState.recording, 0u);
  ASSERT_TRUE(SendPage());
  EndJob();
  EXPECT_EQ(Markers(Sides(ReadJob())), (std::vector<std::string>{"QZPC=03"}));
}

}  // namespace
