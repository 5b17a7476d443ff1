// Jobs whose pages are recorded and replayed in another order than the
// application drew them: copies collated by the driver, reverse order,
// booklets and posters. Each page draws one line whose start tells the
// page apart; the job file is read back with the stream inspector and the
// pages are listed side by side.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine_job_fixture.h"
#include "core/value_access.h"
#include "xlinspect/placement.h"
#include "render/pdev.h"
#include "render/replay.h"

namespace {

using enginejob::Setting;
using enginejob::StrokePathFn;
using xlinspect::Item;
using xlinspect::ItemKind;

// Setting values of the feature table.
constexpr DM_FEATURE_ID kLayoutKind = 321;  // 1 poster, 2 booklet
constexpr DM_FEATURE_ID kPosterTiles = 296;
constexpr DM_FEATURE_ID kReverseOrder = 1312;
constexpr DM_FEATURE_ID kBookletBinding = 322;
constexpr DM_FEATURE_ID kBookletMode = 446;
constexpr DM_FEATURE_ID kCoverSeparator = 332;       // 1 cover sheet, 2 separator before
constexpr DM_FEATURE_ID kCoverSeparatorTray = 333;

// The x at which page n's line starts.
LONG MarkX(int page) { return 100 + 100 * page; }

// What one sheet side of the job holds: the pages drawn on it in the order
// they come (-1 for a line that is no page mark), and the page transforms
// written on it.
struct Side {
  std::vector<int> pages;
  size_t transforms = 0;
  std::vector<double> scales;
  std::vector<std::pair<int64_t, int64_t>> origins;
  std::vector<int64_t> angles;
  int64_t mediaSource = -1;  // of the side's page start; -1 without one
};

std::vector<Side> Sides(const std::vector<Item>& items) {
  std::vector<Side> sides;
  for (const enginejob::SideItems& split : enginejob::SplitSides(items)) {
    Side side;
    side.mediaSource = split.page.front()->IntAttr("MediaSource").value_or(-1);
    const Item* previous = nullptr;
    for (const Item* i : split.page) {
      if (i->name == "SetCursor") {
        const int64_t x = i->IntAttr("Point", 0).value_or(-1);
        side.pages.push_back(x >= 100 && (x - 100) % 100 == 0 ? static_cast<int>((x - 100) / 100) : -1);
      } else if (i->name == "SetPageDefaultCTM") {
        side.transforms++;
        // The rotation just before is the sheet's turn, which the default
        // transform replaces: only the page's own turn counts.
        if (previous != nullptr && previous->name == "SetPageRotation") side.angles.pop_back();
      } else if (i->name == "SetPageScale") {
        side.scales.push_back(i->RealAttr("PageScale", 0).value_or(-1));
      } else if (i->name == "SetPageOrigin") {
        side.origins.emplace_back(i->IntAttr("PageOrigin", 0).value_or(-1), i->IntAttr("PageOrigin", 1).value_or(-1));
      } else if (i->name == "SetPageRotation") {
        side.angles.push_back(i->IntAttr("PageAngle").value_or(-1));
      }
      previous = i;
    }
    sides.push_back(side);
  }
  return sides;
}

std::vector<std::vector<int>> PagesBySide(const std::vector<Side>& sides) {
  std::vector<std::vector<int>> pages;
  for (const Side& s : sides) pages.push_back(s.pages);
  return pages;
}

size_t Count(const std::vector<std::string>& lines, const std::string& text) {
  size_t n = 0;
  for (const std::string& l : lines) n += l == text;
  return n;
}

class ReplayOrderTest : public enginejob::EngineJobTest {
 protected:
  PDEV* Pdev() { return reinterpret_cast<PDEV*>(device_.pdev); }

  // One line on the current page, starting at MarkX(page).
  void Mark(int page) { EXPECT_TRUE(StrokeLine(POINTL{MarkX(page), 200}, POINTL{MarkX(page) + 40, 600})); }
  // A document of `pages` pages, page n marked n.
  void PrintMarkedPages(int pages) {
    StartJob(u"Order");
    for (int n = 0; n < pages; ++n) {
      ASSERT_TRUE(StartPage());
      Mark(n);
      ASSERT_TRUE(SendPage());
    }
    EndJob();
  }
  std::vector<Item> PrintAndRead(int pages) {
    PrintMarkedPages(pages);
    std::vector<Item> items = ReadJob();
    // Every recording is gone with the job: the word idle, the page
    // store deleted.
    EXPECT_EQ(Pdev()->jobState.recording, 0u);
    return items;
  }
};

TEST_F(ReplayOrderTest, UncollatedCopiesArePrintedOnceAndRepeatedByThePrinter) {
  Enable({}, [](DEVMODEW& dm) {
    dm.dmFields |= DM_COPIES | DM_COLLATE;
    dm.dmCopies = 3;
    dm.dmCollate = 0;
  });
  const std::vector<Item> items = PrintAndRead(3);
  EXPECT_EQ(PagesBySide(Sides(items)), (std::vector<std::vector<int>>{{0}, {1}, {2}}));
  EXPECT_EQ(Count(xlinspect::TextLines(items), "@PJL SET COPIES=3"), 1u);
}

TEST_F(ReplayOrderTest, CollatedCopiesRepeatTheWholeDocument) {
  Enable({}, [](DEVMODEW& dm) {
    dm.dmFields |= DM_COPIES | DM_COLLATE;
    dm.dmCopies = 3;
    dm.dmCollate = 1;
  });
  const std::vector<Item> items = PrintAndRead(2);
  const std::vector<std::string> lines = xlinspect::TextLines(items);
  if (Pdev()->layout.driverCollation) {
    // The driver repeats the document; the printer prints each side once.
    EXPECT_EQ(PagesBySide(Sides(items)), (std::vector<std::vector<int>>{{0}, {1}, {0}, {1}, {0}, {1}}));
    EXPECT_EQ(xlinspect::CountOperators(items, "BeginSession"), 1u);
  } else {
    // The printer collates: the document once, the copies in the header.
    EXPECT_EQ(PagesBySide(Sides(items)), (std::vector<std::vector<int>>{{0}, {1}}));
    EXPECT_EQ(Count(lines, "@PJL SET COPIES=3") + Count(lines, "@PJL SET QTY=3"), 1u);
  }
}

TEST_F(ReplayOrderTest, CollatedCopiesByTheDriverWhenTheDeviceCannotCollate) {
  Enable({}, [](DEVMODEW& dm) {
    dm.dmFields |= DM_COPIES | DM_COLLATE;
    dm.dmCopies = 2;
    dm.dmCollate = 1;
  });
  StartJob(u"Order");
  // Whatever the description says, a layout that asks the driver to
  // collate is replayed round by round.
  Pdev()->layout.driverCollation = 1;
  Pdev()->layout.pagesKept = 1;
  for (int n = 0; n < 3; ++n) {
    ASSERT_TRUE(StartPage());
    Mark(n);
    ASSERT_TRUE(SendPage());
  }
  EndJob();
  const std::vector<Item> items = ReadJob();
  EXPECT_EQ(PagesBySide(Sides(items)), (std::vector<std::vector<int>>{{0}, {1}, {2}, {0}, {1}, {2}}));
  // Each side's page start comes before its drawing, and each page start
  // is a page of the job information.
  EXPECT_EQ(xlinspect::CountOperators(items, "BeginPage"), 6u);
  EXPECT_EQ(xlinspect::CountOperators(items, "EndPage"), 6u);
  EXPECT_EQ(Pdev()->jobState.recording, 0u);
}

TEST_F(ReplayOrderTest, ReverseOrderWritesTheLastPageFirst) {
  EnableWith({{kReverseOrder, DMT_INT32, 1}});
  const std::vector<Item> items = PrintAndRead(5);
  EXPECT_EQ(PagesBySide(Sides(items)), (std::vector<std::vector<int>>{{4}, {3}, {2}, {1}, {0}}));
  // One job: one session, the pages inside it, the trailer after it.
  EXPECT_EQ(xlinspect::CountOperators(items, "BeginSession"), 1u);
  EXPECT_EQ(xlinspect::CountOperators(items, "EndSession"), 1u);
  EXPECT_EQ(items.back().kind, ItemKind::kPjl);
}

TEST_F(ReplayOrderTest, ReverseOrderOfADuplexDocumentKeepsItsSheetsWhole) {
  EnableWith({{kReverseOrder, DMT_INT32, 1}}, [](DEVMODEW& dm) {
    dm.dmFields |= DM_DUPLEX;
    dm.dmDuplex = 2;
  });
  const std::vector<Item> items = PrintAndRead(3);
  // Three pages on two sheets: the missing back of the last sheet is a
  // blank side, which comes first when the order is reversed.
  const std::vector<Side> sides = Sides(items);
  EXPECT_EQ(PagesBySide(sides), (std::vector<std::vector<int>>{{}, {2}, {1}, {0}}));
  size_t blanks = 0;
  for (const std::string& c : xlinspect::CommentTexts(items)) blanks += c == "QZCC=00";
  EXPECT_EQ(blanks, 1u);
}

TEST_F(ReplayOrderTest, ReverseOrderOfTwoUpSidesKeepsEachSidesOwnPlacement) {
  EnableWith({{kReverseOrder, DMT_INT32, 1}, {295, DMT_UINT16, 2}});
  const std::vector<Item> items = PrintAndRead(3);
  const std::vector<Side> sides = Sides(items);
  // The sides are reversed, the pages on a side keep their order and
  // their slots.
  EXPECT_EQ(PagesBySide(sides), (std::vector<std::vector<int>>{{2}, {0, 1}}));
  ASSERT_EQ(sides.size(), 2u);
  EXPECT_EQ(sides[0].transforms, 1u);
  EXPECT_EQ(sides[1].transforms, 2u);
}

TEST_F(ReplayOrderTest, ABookletOfFixedSizeIsPrintedAsSoonAsItsPagesAreComplete) {
  // Booklets of one sheet each: pages 0-3, 4-7, and the last page alone.
  EnableWith({{kLayoutKind, DMT_UINT8, 2}, {kBookletMode, DMT_UINT8, 2}, {323, DMT_UINT8, 1}});
  StartJob(u"Order");
  for (int n = 0; n < 9; ++n) {
    ASSERT_TRUE(StartPage());
    Mark(n);
    ASSERT_TRUE(SendPage());
    // The first sub-booklet is in the job before the document ends.
    if (n == 3) {
      EXPECT_EQ(Pdev()->jobState.recording, 0u);
    }
  }
  EndJob();
  const std::vector<Item> items = ReadJob();
  EXPECT_EQ(PagesBySide(Sides(items)), (std::vector<std::vector<int>>{{3, 0}, {2, 1}, {7, 4}, {6, 5}, {8}}));
  bool bookletType = false;
  for (const std::string& l : xlinspect::TextLines(items))
    bookletType |= l.find("BOOKLETTYPE=TYPE[MANUALDIVIDE]:THRESHOLD[1]") != std::string::npos;
  EXPECT_TRUE(bookletType);
}

struct BookletCase {
  int pages;
  WORD binding;  // setting 322
  std::vector<std::vector<int>> sides;
};

class ReplayBookletTest : public ReplayOrderTest, public testing::WithParamInterface<BookletCase> {};

TEST_P(ReplayBookletTest, FoldsThePagesIntoSheets) {
  const BookletCase c = GetParam();
  EnableWith({{kLayoutKind, DMT_UINT8, 2}, {kBookletBinding, DMT_UINT8, c.binding}, {kBookletMode, DMT_UINT8, 0}});
  const std::vector<Item> items = PrintAndRead(c.pages);
  const std::vector<Side> sides = Sides(items);
  EXPECT_EQ(PagesBySide(sides), c.sides);
  // Each page is placed on its half of the side: turned onto the sheet and
  // reduced so that the printable area it draws in fits the half's
  // printable part (Letter at 600 dpi, 99.2 pixels unprintable on every
  // edge: its width of 4901.6 along the half's 3300 - 99.2), the two
  // halves one above the other.
  for (size_t s = 0; s < sides.size(); ++s) {
    const Side& side = sides[s];
    EXPECT_EQ(side.transforms, side.pages.size()) << "side " << s;
    for (double scale : side.scales) EXPECT_NEAR(scale, 3200.8 / 4901.6, 0.001) << "side " << s;
    size_t turned = 0;
    for (int64_t angle : side.angles) turned += angle == 90 || angle == 270;
    EXPECT_EQ(turned, side.pages.size()) << "side " << s;
    if (side.pages.size() == 2) {
      ASSERT_GE(side.origins.size(), 2u);
      EXPECT_NE(side.origins.front(), side.origins.back()) << "side " << s;
    }
  }
  // Every side is begun and ended once, inside one session.
  EXPECT_EQ(xlinspect::CountOperators(items, "BeginPage"), c.sides.size());
  EXPECT_EQ(xlinspect::CountOperators(items, "EndPage"), c.sides.size());
  EXPECT_EQ(xlinspect::CountOperators(items, "BeginSession"), 1u);
  // The recorded pages keep their own graphics state on the shared side.
  EXPECT_EQ(xlinspect::CountOperators(items, "PushGS"), xlinspect::CountOperators(items, "PopGS"));
}

// Sides in the order they are printed (front, back, front, ...); on each
// the page of the side's higher number first. Pages past the last leave
// their half empty.
INSTANTIATE_TEST_SUITE_P(
    Pages, ReplayBookletTest,
    testing::Values(BookletCase{6, 0, {{0}, {1}, {5, 2}, {4, 3}}},
                    BookletCase{9, 0, {{0}, {1}, {2}, {8, 3}, {7, 4}, {6, 5}}},
                    BookletCase{4, 0, {{3, 0}, {2, 1}}},
                    BookletCase{1, 0, {{0}}}));

TEST_F(ReplayOrderTest, ABookletsCoverSheetComesFromTheSeparatorTray) {
  // The first sheet from the separator tray (tray 3, media source 7): both
  // sides of the outer sheet, which hold pages 0 and 1; the inner sheet
  // stays on the document's paper.
  EnableWith({{kLayoutKind, DMT_UINT8, 2},
              {kBookletMode, DMT_UINT8, 0},
              {kCoverSeparator, DMT_UINT8, 1},
              {kCoverSeparatorTray, DMT_UINT16, 2}},
             [](DEVMODEW& dm) {
               // No paper source of the application's own, which would
               // override the cover tray.
               dm.dmFields |= DM_DEFAULTSOURCE;
               dm.dmDefaultSource = 15;  // the tray setting decides
             });
  const std::vector<Item> items = PrintAndRead(6);
  const std::vector<Side> sides = Sides(items);
  ASSERT_EQ(PagesBySide(sides), (std::vector<std::vector<int>>{{0}, {1}, {5, 2}, {4, 3}}));
  EXPECT_EQ(sides[0].mediaSource, 7);
  EXPECT_EQ(sides[1].mediaSource, 7);
  EXPECT_NE(sides[2].mediaSource, 7);
  EXPECT_EQ(sides[3].mediaSource, sides[2].mediaSource);
}

// In a two-sided booklet the cover sheet is printed on both sides when its
// tray's sheets may go through the duplex unit (tray 3); the sample's tray
// 4 (value 257) passes its sheets out one-sided, so the covers stand alone
// on the outer sheet's front, its back is left out and the booklet has a
// side less.
struct CoverTrayCase {
  const char* name;
  WORD tray;
  int64_t coverSource;  // the tray record's media source
  std::vector<std::vector<int>> sides;
  DWORD alone;
};

class ReplayCoverTrayTest : public ReplayOrderTest, public testing::WithParamInterface<CoverTrayCase> {};

TEST_P(ReplayCoverTrayTest, ACoverFromAOneSidedTrayStandsAlone) {
  const CoverTrayCase& c = GetParam();
  EnableWith({{kLayoutKind, DMT_UINT8, 2},
              {kBookletMode, DMT_UINT8, 0},
              {kCoverSeparator, DMT_UINT8, 1},
              {kCoverSeparatorTray, DMT_UINT16, c.tray}},
             [](DEVMODEW& dm) {
               dm.dmFields |= DM_DEFAULTSOURCE | DM_DUPLEX;
               dm.dmDefaultSource = 15;  // the tray setting decides
               dm.dmDuplex = 2;
             });
  const std::vector<Item> items = PrintAndRead(6);
  EXPECT_EQ(c.alone, Pdev()->layout.firstPageAlone);
  const std::vector<Side> sides = Sides(items);
  EXPECT_EQ(PagesBySide(sides), c.sides);
  ASSERT_FALSE(sides.empty());
  EXPECT_EQ(sides[0].mediaSource, c.coverSource);
  // Bound on the left: the front cover (page 0, drawn last) right of the
  // fold as the reader holds the sheet, that is on its lower half, the
  // back cover (when it is there) on the upper one.
  std::vector<xlinspect::PagePlacement> placed;
  xlinspect::Error error;
  ASSERT_TRUE(xlinspect::PagePlacements(items, &placed, &error)) << xlinspect::FormatError(error);
  ASSERT_FALSE(placed.empty());
  const std::vector<xlinspect::Drawing>& front = placed[0].drawings;
  ASSERT_EQ(c.sides[0].size(), front.size());
  EXPECT_GE(front.back().top, placed[0].height / 2);
  if (front.size() == 2) {
    EXPECT_LE(front[0].bottom, placed[0].height / 2);
  }
}

INSTANTIATE_TEST_SUITE_P(Trays, ReplayCoverTrayTest,
                         testing::Values(CoverTrayCase{"TwoSided", 2, 7, {{0}, {1}, {5, 2}, {4, 3}}, 0},
                                         CoverTrayCase{"OneSided", 257, 8, {{5, 0}, {4, 1}, {3, 2}}, 1}),
                         [](const testing::TestParamInfo<CoverTrayCase>& info) { return std::string(info.param.name); });

// The even split of a booklet takes its sheets per sub-booklet from the
// printer's own settings (setting 4364 of the printer-wide settings, which
// the device query fills): one sheet each makes two sub-booklets of the
// eight pages, each folded on its own.
TEST_F(ReplayOrderTest, TheEvenSplitMakesSubBookletsOfThePrintersSheetCount) {
  EnableWith({{kLayoutKind, DMT_UINT8, 2}, {kBookletMode, DMT_UINT8, 1}});
  // The printer-wide settings of the device, before the document's start
  // reads the job's settings.
  ASSERT_EQ(DMR_OK, DM_SetValueTyped(nullptr, Pdev()->second, 4364, DMT_UINT16, static_cast<WORD>(1)));
  StartJob(u"Order");
  for (int n = 0; n < 8; ++n) {
    ASSERT_TRUE(StartPage());
    Mark(n);
    ASSERT_TRUE(SendPage());
  }
  EndJob();
  const std::vector<Item> items = ReadJob();
  EXPECT_EQ(1, Pdev()->layout.bookletSheets);
  EXPECT_EQ(PagesBySide(Sides(items)), (std::vector<std::vector<int>>{{3, 0}, {2, 1}, {7, 4}, {6, 5}}));
}

// Separator sheets before or after the document, for a document written
// as it comes and for one whose pages are replayed.
struct SeparatorCase {
  const char* name;
  bool before;    // setting 332 = 2
  bool after;     // a separator after the document
  bool reverse;
  bool collated;  // two copies collated by the driver
  int pages;
  std::vector<std::vector<int>> sides;
};

class ReplaySeparatorTest : public ReplayOrderTest, public testing::WithParamInterface<SeparatorCase> {};

TEST_P(ReplaySeparatorTest, SeparatorSheetsFrameEachCopy) {
  const SeparatorCase c = GetParam();
  std::vector<Setting> settings;
  if (c.before) settings.push_back({kCoverSeparator, DMT_UINT8, 2});
  if (c.reverse) settings.push_back({kReverseOrder, DMT_INT32, 1});
  EnableWith(settings, [&](DEVMODEW& dm) {
    if (!c.collated) return;
    dm.dmFields |= DM_COPIES | DM_COLLATE;
    dm.dmCopies = 2;
    dm.dmCollate = 1;
  });
  StartJob(u"Separators");
  if (c.collated) {
    Pdev()->layout.driverCollation = 1;
    Pdev()->layout.pagesKept = 1;
  }
  // The sample has no separator sheets of its own: the separator after
  // the document is set on the layout, from a tray other than the
  // document's.
  if (c.after) {
    Pdev()->layout.separatorAfterDocument = 1;
    Pdev()->layout.separatorAfterTray = 257;
  }
  for (int n = 0; n < c.pages; ++n) {
    ASSERT_TRUE(StartPage());
    Mark(n);
    ASSERT_TRUE(SendPage());
  }
  EndJob();
  const std::vector<Item> items = ReadJob();
  EXPECT_EQ(PagesBySide(Sides(items)), c.sides);
  size_t blanks = 0;
  for (const std::string& t : xlinspect::CommentTexts(items)) blanks += t == "QZCC=00";
  size_t expected = 0;
  for (const std::vector<int>& side : c.sides) expected += side.empty();
  EXPECT_EQ(blanks, expected);
  EXPECT_EQ(xlinspect::CountOperators(items, "BeginSession"), 1u);
  EXPECT_EQ(Pdev()->jobState.recording, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReplaySeparatorTest,
    testing::Values(SeparatorCase{"BeforeAsWritten", true, false, false, false, 2, {{}, {0}, {1}}},
                    SeparatorCase{"AfterAsWritten", false, true, false, false, 2, {{0}, {1}, {}}},
                    SeparatorCase{"BeforeReversed", true, false, true, false, 3, {{2}, {1}, {0}, {}}},
                    SeparatorCase{"AfterReversed", false, true, true, false, 3, {{}, {2}, {1}, {0}}},
                    SeparatorCase{"BeforeEachCopy", true, false, false, true, 2, {{}, {0}, {1}, {}, {0}, {1}}},
                    SeparatorCase{"AfterEachCopy", false, true, false, true, 2, {{0}, {1}, {}, {0}, {1}, {}}}),
    [](const testing::TestParamInfo<SeparatorCase>& info) { return std::string(info.param.name); });

TEST_F(ReplayOrderTest, ASeparatorAfterADuplexDocumentFromItsOwnTrayTakesASheetOfItsOwn) {
  EnableWith({}, [](DEVMODEW& dm) {
    dm.dmFields |= DM_DUPLEX;
    dm.dmDuplex = 2;
  });
  StartJob(u"Separator");
  for (int n = 0; n < 3; ++n) {
    ASSERT_TRUE(StartPage());
    Mark(n);
    ASSERT_TRUE(SendPage());
    // The document's own tray, known once its first sheet is set up.
    Pdev()->layout.separatorAfterDocument = 1;
    Pdev()->layout.separatorAfterTray = Pdev()->sheet.currentTray;
  }
  EndJob();
  const std::vector<Item> items = ReadJob();
  // The last sheet's back is left blank: the separator is a sheet.
  EXPECT_EQ(PagesBySide(Sides(items)), (std::vector<std::vector<int>>{{0}, {1}, {2}, {}, {}}));
}

TEST_F(ReplayOrderTest, ACoverSeparatorSettingTheLayoutDoesNotKnowFailsTheJobAtItsStart) {
  EnableWith({{kCoverSeparator, DMT_UINT8, 3}});
  const DWORD job = StartSpoolerJob(u"Separator");
  EXPECT_FALSE(StartDoc(u"Separator", job));
  EXPECT_TRUE(EndDoc());
  ASSERT_TRUE(EndDocPrinter(device_.printer));
  ReadJob();
  EXPECT_EQ(job_.bytes, 0u);
}

TEST_F(ReplayOrderTest, PosterTwoByTwoPrintsEachTileOnASheetOfItsOwn) {
  EnableWith({{kLayoutKind, DMT_UINT8, 1}, {kPosterTiles, DMT_UINT16, 514}});
  const std::vector<Item> items = PrintAndRead(2);
  const std::vector<Side> sides = Sides(items);
  // Four tiles of page 0, then four of page 1: each tile is the whole page
  // enlarged twice, moved so that its quarter lies on the sheet.
  ASSERT_EQ(sides.size(), 8u);
  std::vector<std::pair<int64_t, int64_t>> firstTiles;
  for (size_t s = 0; s < sides.size(); ++s) {
    EXPECT_EQ(sides[s].pages, (std::vector<int>{static_cast<int>(s / 4)})) << s;
    ASSERT_EQ(sides[s].scales.size(), 1u) << s;
    EXPECT_DOUBLE_EQ(sides[s].scales[0], 2.0) << s;
    ASSERT_FALSE(sides[s].origins.empty()) << s;
    if (s < 4) firstTiles.push_back(sides[s].origins.back());
  }
  // Across, then down.
  EXPECT_EQ(firstTiles[0].second, firstTiles[1].second);
  EXPECT_GT(firstTiles[0].first, firstTiles[1].first);
  EXPECT_EQ(firstTiles[0].first, firstTiles[2].first);
  EXPECT_GT(firstTiles[0].second, firstTiles[2].second);
  EXPECT_EQ(firstTiles[3], (std::pair<int64_t, int64_t>{firstTiles[1].first, firstTiles[2].second}));
  // The job information counts the tiles.
  const std::vector<std::string> lines = xlinspect::TextLines(items);
  bool poster = false;
  for (const std::string& l : lines) poster |= l.find("POSTER=4") != std::string::npos;
  EXPECT_TRUE(poster);
}

TEST_F(ReplayOrderTest, APosterTileSettingTheLayoutDoesNotKnowFailsTheJobAtItsStart) {
  EnableWith({{kLayoutKind, DMT_UINT8, 1}, {kPosterTiles, DMT_UINT16, 515}});
  const DWORD job = StartSpoolerJob(u"Poster");
  EXPECT_FALSE(StartDoc(u"Poster", job));
  EXPECT_TRUE(EndDoc());
  ASSERT_TRUE(EndDocPrinter(device_.printer));
  ReadJob();
  EXPECT_EQ(job_.bytes, 0u);
}

TEST_F(ReplayOrderTest, AnAbortWhilePagesAreRecordedLeavesNoRecordingBehind) {
  EnableWith({{kReverseOrder, DMT_INT32, 1}});
  StartJob(u"Aborted");
  ASSERT_TRUE(StartPage());
  Mark(0);
  ASSERT_TRUE(SendPage());
  ASSERT_TRUE(StartPage());
  Mark(1);
  EXPECT_NE(Pdev()->jobState.recording & REC_PAGE, 0u);
  EXPECT_TRUE(EndDoc(1));  // ED_ABORTDOC
  ASSERT_TRUE(EndDocPrinter(device_.printer));
  EXPECT_EQ(Pdev()->jobState.recording, 0u);
  // Only the job's start reached the spooler: no recorded page leaks out.
  const std::vector<Item> items = ReadJob(false);
  EXPECT_EQ(xlinspect::CountOperators(items, "BeginPage"), 0u);
}

}  // namespace
