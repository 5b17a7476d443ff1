// Separator sheets before listed sheets of the document, on a printer
// whose description has separator sheets of its own (device flag 38), with
// and without the marker that has the device turn a separator out (device
// flag 60): where each separator lands for a document written as it comes
// and for one whose pages are replayed.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "engine_job_fixture.h"
#include "render/pdev.h"

namespace {

using xlinspect::Item;

constexpr DM_FEATURE_ID kListedSeparators = 406;
constexpr DM_FEATURE_ID kListedSeparatorTray = 409;
constexpr DM_FEATURE_ID kFirstListedSheet = 1834;
constexpr DM_FEATURE_ID kReverseOrder = 1312;

constexpr WORD kTray4 = 257;          // the separators' tray
constexpr int64_t kTray4Source = 8;   // its media source

LONG MarkX(int page) { return 100 + 100 * page; }

// A side of the job: the page drawn on it (-1 for a blank side), its
// media source and its duplex side (-1 without one), and whether the
// separator marker follows it.
struct Side {
  int page = -1;
  int64_t source = -1;
  int64_t duplexSide = -1;
  bool marker = false;
};

std::vector<Side> Sides(const std::vector<Item>& items) {
  std::vector<Side> sides;
  for (const enginejob::SideItems& split : enginejob::SplitSides(items)) {
    Side side;
    side.source = split.page.front()->IntAttr("MediaSource").value_or(-1);
    side.duplexSide = split.page.front()->IntAttr("DuplexPageSide").value_or(-1);
    for (const Item* i : split.page) {
      if (i->name != "SetCursor") continue;
      const int64_t x = i->IntAttr("Point", 0).value_or(-1);
      if (x >= 100 && (x - 100) % 100 == 0) side.page = static_cast<int>((x - 100) / 100);
    }
    for (const Item* i : split.after) {
      if (i->name == "Comment" && i->TextAttr("CommentData") == std::optional<std::string>("QZSN=00")) side.marker = true;
    }
    sides.push_back(side);
  }
  return sides;
}

// The pages side by side; -1 for a blank side.
std::vector<int> Pages(const std::vector<Side>& sides) {
  std::vector<int> pages;
  for (const Side& s : sides) pages.push_back(s.page);
  return pages;
}

class ListedSeparatorTest : public enginejob::EngineJobTest {
 protected:
  PDEV* Pdev() { return reinterpret_cast<PDEV*>(device_.pdev); }

  // The sample with separator sheets of its own, and with the separator
  // marker when `marker` is set.
  void InstallWithSeparators(bool marker) {
    InstallSampleVariant([&](std::string* source) {
      const std::string flags = "device_flags [1 4 18 22 54 61 62]";
      const size_t at = source->find(flags);
      ASSERT_NE(at, std::string::npos);
      source->replace(at, flags.size(), marker ? "device_flags [1 4 18 22 38 54 60 61 62]" : "device_flags [1 4 18 22 38 54 61 62]");
    });
  }

  // The device with listed separators before the sheets `numbers`; the
  // numbers live in the device mode's extension, which reaches the driver
  // by its private escape before the document starts, as the
  // user-interface library sends it.
  void EnableWith(const std::vector<WORD>& numbers, bool duplex, DWORD copies, bool reverse) {
    ASSERT_NO_FATAL_FAILURE(LoadSetupDevmode());
    BYTE* dm = device_.devmode.data();
    ASSERT_EQ(DM_SetValueTyped(dm, nullptr, kListedSeparators, DMT_UINT16, WORD{1}), DMR_OK);
    ASSERT_EQ(DM_SetValueTyped(dm, nullptr, kListedSeparatorTray, DMT_UINT16, kTray4), DMR_OK);
    for (size_t i = 0; i < numbers.size(); ++i)
      ASSERT_EQ(DM_SetValueTyped(dm, nullptr, static_cast<DM_FEATURE_ID>(kFirstListedSheet + i), DMT_UINT16, numbers[i]),
                DMR_OK);
    if (reverse) {
      ASSERT_EQ(DM_SetValueTyped(dm, nullptr, kReverseOrder, DMT_INT32, LONG{1}), DMR_OK);
    }
    DEVMODEW pub;
    std::memcpy(&pub, dm, sizeof pub);
    if (duplex) {
      pub.dmFields |= DM_DUPLEX;
      pub.dmDuplex = 2;
    }
    if (copies > 1) {
      pub.dmFields |= DM_COPIES | DM_COLLATE;
      pub.dmCopies = static_cast<short>(copies);
      pub.dmCollate = 1;
    }
    std::memcpy(dm, &pub, sizeof pub);
    Enable();
    ASSERT_EQ(Entry<enginejob::EscapeFn>(INDEX_DrvEscape)(surface_, enginejob::kSetDevmode,
                                                          static_cast<ULONG>(enginejob::kDevmodeBytes), dm, 0, nullptr),
              1u);
  }

  // A document of `pages` pages, page n marked with a line at MarkX(n).
  std::vector<Item> Print(int pages, bool collatedCopies = false) {
    StartJob(u"Separators");
    if (collatedCopies) {
      // The sample collates copies in the device: the driver's collation
      // is set on the layout.
      Pdev()->layout.driverCollation = 1;
      Pdev()->layout.pagesKept = 1;
    }
    for (int n = 0; n < pages; ++n) {
      EXPECT_TRUE(StartPage());
      EXPECT_TRUE(StrokeLine(POINTL{MarkX(n), 200}, POINTL{MarkX(n) + 40, 600}));
      EXPECT_TRUE(SendPage());
    }
    EndJob();
    return ReadJob();
  }
};

TEST_F(ListedSeparatorTest, TheLayoutTakesTheListFromTheSettings) {
  InstallWithSeparators(false);
  EnableWith({2, 4, 0, 7}, false, 1, false);
  StartJob(u"Layout");
  const JOB_LAYOUT& layout = Pdev()->layout;
  EXPECT_EQ(layout.listedSeparators, 1u);
  EXPECT_EQ(layout.listedSeparatorTray, kTray4);
  EXPECT_EQ(layout.listedSeparatorSheets[0], 2);
  EXPECT_EQ(layout.listedSeparatorSheets[1], 4);
  EXPECT_EQ(layout.listedSeparatorSheets[2], 0);
  EXPECT_EQ(layout.listedSeparatorSheets[3], 7);
  EndJob();
}

TEST_F(ListedSeparatorTest, WithoutSeparatorSheetsOfItsOwnTheDeviceListsNone) {
  // The sample without its covers and inserts (device flags 27 and 38):
  // the settings list nothing.
  InstallSampleVariant([](std::string* source) {
    const std::string flags = "device_flags [27 38]";
    const size_t at = source->find(flags);
    ASSERT_NE(at, std::string::npos);
    source->replace(at, flags.size(), "");
  });
  EnableWith({2}, false, 1, false);
  const std::vector<Side> sides = Sides(Print(3));
  EXPECT_EQ(Pages(sides), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(Pdev()->layout.listedSeparators, 0u);
}

struct ListedCase {
  const char* name;
  bool marker;  // device flag 60
  bool duplex;
  std::vector<WORD> numbers;
  int pages;
  std::vector<int> sides;           // page per side, -1 blank
  std::vector<int64_t> duplexSides; // per side when duplex
};

class ListedSeparatorCaseTest : public ListedSeparatorTest, public testing::WithParamInterface<ListedCase> {};

TEST_P(ListedSeparatorCaseTest, EachListedSheetGetsOneSeparatorBeforeIt) {
  const ListedCase c = GetParam();
  InstallWithSeparators(c.marker);
  EnableWith(c.numbers, c.duplex, 1, false);
  const std::vector<Side> sides = Sides(Print(c.pages));
  ASSERT_EQ(Pages(sides), c.sides);
  for (size_t i = 0; i < sides.size(); ++i) {
    const bool blank = sides[i].page < 0;
    // Separators come from their own tray, the document from its own.
    if (blank) {
      EXPECT_EQ(sides[i].source, kTray4Source) << i;
    } else {
      EXPECT_NE(sides[i].source, kTray4Source) << i;
    }
    // The marker follows a separator's only side; without it nothing.
    EXPECT_EQ(sides[i].marker, blank && c.marker) << i;
    if (c.duplex) {
      ASSERT_EQ(c.duplexSides.size(), sides.size());
      EXPECT_EQ(sides[i].duplexSide, c.duplexSides[i]) << i;
    }
  }
  // Every number is used up, and no separator counts as a document sheet.
  for (WORD n : Pdev()->layout.listedSeparatorSheets) EXPECT_EQ(n, 0) << "left " << n;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ListedSeparatorCaseTest,
    testing::Values(
        // Sheets 2 and 4 of a simplex document of five.
        ListedCase{"Simplex", false, false, {2, 4}, 5, {0, -1, 1, 2, -1, 3, 4}, {}},
        ListedCase{"SimplexWithMarker", true, false, {4, 2}, 5, {0, -1, 1, 2, -1, 3, 4}, {}},
        // Duplex: a separator sheet has a blank back of its own, and the
        // back of a listed sheet gets none.
        ListedCase{"Duplex", false, true, {2, 4}, 7, {0, 1, -1, -1, 2, 3, 4, 5, -1, -1, 6},
                   {0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0}},
        // With the marker the device turns the separator out after its front.
        ListedCase{"DuplexWithMarker", true, true, {2}, 4, {0, 1, -1, 2, 3}, {0, 1, 0, 0, 1}},
        // A separator before the first sheet.
        ListedCase{"FirstSheet", false, false, {1}, 2, {-1, 0, 1}, {}}),
    [](const testing::TestParamInfo<ListedCase>& info) { return std::string(info.param.name); });

TEST_F(ListedSeparatorTest, ANumberPastTheLastSheetIsLeftUnused) {
  InstallWithSeparators(false);
  EnableWith({3}, false, 1, false);
  const std::vector<Side> sides = Sides(Print(2));
  EXPECT_EQ(Pages(sides), (std::vector<int>{0, 1}));
  EXPECT_EQ(Pdev()->layout.listedSeparatorSheets[0], 3);
}

// Pages kept for replay: the separator is recorded where it stands, so
// that each copy has it before its own second sheet, and a reversed stack
// still reads separator-before-sheet-2 once turned over.
struct KeptCase {
  const char* name;
  bool reverse;
  bool copies;
  std::vector<int> sides;
};

class ListedSeparatorKeptTest : public ListedSeparatorTest, public testing::WithParamInterface<KeptCase> {};

TEST_P(ListedSeparatorKeptTest, ReplayedPagesKeepTheirSeparator) {
  const KeptCase c = GetParam();
  InstallWithSeparators(false);
  EnableWith({2}, false, c.copies ? 2 : 1, c.reverse);
  const std::vector<Item> items = Print(3, c.copies);
  EXPECT_EQ(Pages(Sides(items)), c.sides);
  EXPECT_EQ(xlinspect::CountOperators(items, "BeginSession"), 1u);
  EXPECT_EQ(Pdev()->jobState.recording, 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, ListedSeparatorKeptTest,
                         testing::Values(KeptCase{"Reversed", true, false, {2, 1, -1, 0}},
                                         KeptCase{"CollatedCopies", false, true, {0, -1, 1, 2, 0, -1, 1, 2}}),
                         [](const testing::TestParamInfo<KeptCase>& info) { return std::string(info.param.name); });

}  // namespace
