// The tray of each sheet side: the media source that each BeginPage names
// from the description's tray records, and what a tray or paper change
// between pages (a device reset, as the engine does for ResetDC) does to
// the sheets of simplex, duplex and imposed jobs.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine_job_fixture.h"
#include "render/pdev.h"

namespace {

using enginejob::HasComment;
using enginejob::SetDuplex;
using xlinspect::Item;

// Paper source values of the sample printer's trays (dmDefaultSource).
constexpr short kAuto = 7;
constexpr short kTray1 = 1;
constexpr short kTray2 = 3;
constexpr short kTray4 = 257;
constexpr short kBypass = 4;

void SetSource(DEVMODEW& dm, short source) {
  dm.dmFields |= DM_DEFAULTSOURCE;
  dm.dmDefaultSource = source;
}

class TraySelectTest : public enginejob::ResetJobTest {
 protected:
  // Two pages with a reset to `edit` between them.
  void TwoPagesAcrossAReset(const std::function<void(DEVMODEW&)>& edit) {
    ResetJobTest::TwoPagesAcrossAReset(u"Trays", edit);
  }
};

struct SourceCase {
  short tray;
  int64_t mediaSource;  // -1: no MediaSource attribute
};

class TraySourceTest : public TraySelectTest, public testing::WithParamInterface<SourceCase> {};

TEST_P(TraySourceTest, BeginPageNamesTheMediaSourceOfTheTrayRecord) {
  const SourceCase c = GetParam();
  Enable([&](DEVMODEW& dm) { SetSource(dm, c.tray); });
  PrintEmptyPages(u"Source", 2);
  std::vector<Item> items = ReadJob();
  std::vector<const Item*> pages = xlinspect::FindOperators(items, "BeginPage");
  ASSERT_EQ(pages.size(), 2u);
  for (const Item* page : pages) {
    if (c.mediaSource < 0) {
      EXPECT_FALSE(page->HasAttribute("MediaSource"));
    } else {
      EXPECT_EQ(page->IntAttr("MediaSource"), c.mediaSource);
    }
  }
  EXPECT_EQ(CurrentPdev()->jobState.sideTray, c.tray);
}

// The sample description's tray records: automatic 1, tray 1 upper (4),
// tray 2 lower (5), tray 4 the first external tray (8), bypass the
// multipurpose tray (3). A source the description has no record for
// (the manual feed, 5) leaves the choice to the printer.
INSTANTIATE_TEST_SUITE_P(Trays, TraySourceTest,
                         testing::Values(SourceCase{kAuto, 1}, SourceCase{kTray1, 4}, SourceCase{kTray2, 5},
                                         SourceCase{kTray4, 8}, SourceCase{kBypass, 3},
                                         SourceCase{5, -1}),
                         [](const testing::TestParamInfo<SourceCase>& info) {
                           return "Tray" + std::to_string(info.param.tray);
                         });

TEST_F(TraySelectTest, ATrayChangeBetweenSimplexPagesFeedsTheNextSheetFromTheNewTray) {
  Enable([](DEVMODEW& dm) { SetSource(dm, kTray1); });
  TwoPagesAcrossAReset([](DEVMODEW& dm) { SetSource(dm, kBypass); });
  std::vector<Item> items = ReadJob();
  std::vector<const Item*> pages = xlinspect::FindOperators(items, "BeginPage");
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0]->IntAttr("MediaSource"), 4);
  EXPECT_EQ(pages[1]->IntAttr("MediaSource"), 3);
  EXPECT_FALSE(HasComment(items, "skip backface of duplex"));
  EXPECT_EQ(CurrentPdev()->jobState.sheets, 2);
}

TEST_F(TraySelectTest, ATrayChangeBeforeABackFaceLeavesItBlankAndStartsANewSheet) {
  Enable([](DEVMODEW& dm) {
    SetDuplex(dm);
    SetSource(dm, kTray1);
  });
  StartJob(u"Trays");
  Page();
  ResetDevice([](DEVMODEW& dm) { SetSource(dm, kTray2); });
  Page();
  Page();
  Finish();
  std::vector<Item> items = ReadJob();
  std::vector<const Item*> pages = xlinspect::FindOperators(items, "BeginPage");
  // No blank side is written for the skipped back: the printer turns the
  // sheet out when the next page asks for a front side.
  ASSERT_EQ(pages.size(), 3u);
  const int64_t sides[] = {0, 0, 1};
  const int64_t sources[] = {4, 5, 5};
  for (size_t i = 0; i < pages.size(); ++i) {
    EXPECT_EQ(pages[i]->IntAttr("DuplexPageSide"), sides[i]) << i;
    EXPECT_EQ(pages[i]->IntAttr("MediaSource"), sources[i]) << i;
  }
  EXPECT_TRUE(HasComment(items, "skip backface of duplex"));
  EXPECT_EQ(CurrentPdev()->jobState.sheets, 2);
  // The skipped back is not a printed side.
  EXPECT_EQ(CurrentPdev()->jobState.printedSides, 4);
}

TEST_F(TraySelectTest, InReverseOrderTheSkippedBackIsAKeptBlankSide) {
  // Reverse order (setting 1312, a 32-bit value) keeps the pages for replay.
  LoadSetupDevmode();
  std::string error;
  ASSERT_EQ(DM_SetValueTyped(device_.devmode.data(), nullptr, 1312, DMT_INT32, LONG{1}), DMR_OK);
  DEVMODEW dm;
  std::memcpy(&dm, device_.devmode.data(), sizeof dm);
  SetDuplex(dm);
  SetSource(dm, kTray1);
  std::memcpy(device_.devmode.data(), &dm, sizeof dm);
  Enable();
  TwoPagesAcrossAReset([](DEVMODEW& dm) { SetSource(dm, kTray2); });
  std::vector<Item> items = ReadJob();
  std::vector<const Item*> pages = xlinspect::FindOperators(items, "BeginPage");
  // Replayed last sheet first, each sheet back first: the tray-2 sheet with
  // its blank back, then the tray-1 sheet whose back was skipped, blank
  // and fed from the tray of its own front.
  ASSERT_EQ(pages.size(), 4u);
  const int64_t sources[] = {5, 5, 4, 4};
  for (size_t i = 0; i < pages.size(); ++i) EXPECT_EQ(pages[i]->IntAttr("MediaSource"), sources[i]) << i;
  EXPECT_TRUE(HasComment(items, "skip backface of duplex"));
  EXPECT_EQ(CurrentPdev()->jobState.state & JPS_ABORTED, 0u);
}

TEST_F(TraySelectTest, TheSameTrayAcrossAResetGoesOnOnTheBackOfTheSheet) {
  Enable([](DEVMODEW& dm) {
    SetDuplex(dm);
    SetSource(dm, kTray1);
  });
  TwoPagesAcrossAReset([](DEVMODEW&) {});
  std::vector<Item> items = ReadJob();
  std::vector<const Item*> pages = xlinspect::FindOperators(items, "BeginPage");
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0]->IntAttr("DuplexPageSide"), 0);
  EXPECT_EQ(pages[1]->IntAttr("DuplexPageSide"), 1);
  EXPECT_FALSE(HasComment(items, "skip backface of duplex"));
  EXPECT_EQ(CurrentPdev()->jobState.sheets, 1);
}

TEST_F(TraySelectTest, APaperChangeBeforeABackFaceStartsANewSheetOfTheNewPaper) {
  Enable([](DEVMODEW& dm) {
    SetDuplex(dm);
    SetSource(dm, kTray1);
  });
  TwoPagesAcrossAReset([](DEVMODEW& dm) {
    dm.dmFields |= DM_PAPERSIZE;
    dm.dmPaperSize = 9;  // A4, after the sample's letter paper
    dm.dmFields |= DM_FORMNAME;
    std::memset(dm.dmFormName, 0, sizeof dm.dmFormName);
    std::memcpy(dm.dmFormName, u"A4", sizeof u"A4");
  });
  std::vector<Item> items = ReadJob();
  std::vector<const Item*> pages = xlinspect::FindOperators(items, "BeginPage");
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0]->IntAttr("MediaSize"), 0);  // eLetterPaper
  EXPECT_EQ(pages[1]->IntAttr("MediaSize"), 2);  // eA4Paper
  EXPECT_EQ(pages[1]->IntAttr("DuplexPageSide"), 0);
  EXPECT_TRUE(HasComment(items, "skip backface of duplex"));
  EXPECT_EQ(CurrentPdev()->jobState.sheets, 2);
  EXPECT_EQ(CurrentPdev()->sheet.sheetPaper.width, 2100);
  EXPECT_EQ(CurrentPdev()->sheet.sheetPaper.length, 2970);
}

TEST_F(TraySelectTest, PagesPutTogetherOnASideStayOnTheDocumentTray) {
  Enable({{295, 2}}, [](DEVMODEW& dm) { SetSource(dm, kTray1); });
  TwoPagesAcrossAReset([](DEVMODEW& dm) { SetSource(dm, kBypass); });
  std::vector<Item> items = ReadJob();
  std::vector<const Item*> pages = xlinspect::FindOperators(items, "BeginPage");
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0]->IntAttr("MediaSource"), 4);
  EXPECT_EQ(CurrentPdev()->layout.documentTray, kTray1);
}

}  // namespace
