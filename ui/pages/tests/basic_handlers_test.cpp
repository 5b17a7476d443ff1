// Page 1's handlers: the job type checks on leaving, the job type row the
// button opens, the copies limit and the status program's arguments.
#include <gtest/gtest.h>

#include "pages_fixture.h"
#include "ui/pages/basic_handlers.h"
#include "ui/pages/page_rows.h"

namespace {

using pagetest::PageTest;

class BasicHandlersTest : public PageTest {};

TEST_F(BasicHandlersTest, LeavingWarnsAboutWhatTheJobTypeLacks) {
  static const CTRL_DESC kRow[] = {PAGE_BASIC_LAYOUT_ROW PAGE_BASIC_ROWS};
  MakePage(kRow, static_cast<int32_t>(sizeof(kRow) / sizeof(kRow[0])));
  struct Case {
    uint64_t jobType;
    std::u16string userId;
    std::u16string userNumber;
    std::u16string storedName;  // feature 1831
    UINT warning;  // 0: none
  } cases[] = {
      {0, u"", u"", u"", 0},
      {1, u"", u"", u"", 4727},
      {2, u"", u"", u"", 4728},
      {3, u"", u"", u"", 4726},
      {2, u"jdoe", u"", u"", 0},
      {3, u"", u"0042", u"", 4723},
      {3, u"", u"0042", u"Report", 0},
  };
  for (const Case& c : cases) {
    plat::ui::ClearMessageBoxes();
    SetNumber(334, c.jobType);
    SetText(5129, c.userId);
    SetText(435, c.userNumber);
    SetText(1831, c.storedName);
    UI_HANDLER_CTX context;
    UI_CtxInit(&context, window_, frame_, pagetest::kGroup, WM_NOTIFY, UI_WND_PAGE);
    EXPECT_EQ(c.warning != 0 ? 1 : 0, PAGE_CheckJobTypeValues(&context)) << "job type " << c.jobType;
    const auto boxes = Boxes();
    if (c.warning == 0) {
      EXPECT_TRUE(boxes.empty()) << "job type " << c.jobType;
    } else {
      ASSERT_EQ(1u, boxes.size()) << "job type " << c.jobType;
      EXPECT_EQ(ResourceText(c.warning), boxes[0]);
    }
  }
}

// Leaving with a warning keeps the page and opens the job type's dialog;
// a change made on the page lets it go once without the check.
TEST_F(BasicHandlersTest, TheJobTypeButtonKeepsThePageUntilTheValuesAreThere) {
  static const CTRL_DESC kRow[] = {PAGE_BASIC_LAYOUT_ROW PAGE_BASIC_ROWS};
  MakePage(kRow, static_cast<int32_t>(sizeof(kRow) / sizeof(kRow[0])));
  const CTRL_DESC* button = &kRow[1];
  ASSERT_EQ(3833, button->ctrlId);
  state_.sheetFlags = 1ull << 46;
  SetNumber(334, 1);
  SetText(5129, u"");
  EXPECT_EQ(1, Call(PAGE_JobTypeButtonHandler, PageTest::kKillActive, button));
  MSG posted = {};
  ASSERT_TRUE(PeekMessageW(&posted, window_, WM_COMMAND, WM_COMMAND, PM_REMOVE));
  EXPECT_EQ(3833u, LOWORD(posted.wParam));

  UI_StateSetChangedFlag(&state_, 1);
  plat::ui::ClearMessageBoxes();
  EXPECT_EQ(0, Call(PAGE_JobTypeButtonHandler, PageTest::kKillActive, button));
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(0, UI_StateGetChangedFlag(&state_));
  EXPECT_EQ(1, Call(PAGE_JobTypeButtonHandler, PageTest::kKillActive, button)) << "the check runs again";

  // Without sheet flag 46 the page is never held.
  state_.sheetFlags = 0;
  EXPECT_EQ(0, Call(PAGE_JobTypeButtonHandler, PageTest::kKillActive, button));
}

// A printer whose finisher status is 2 shows the finishing summary and its
// button in place of the staple, collate and finishing controls, and the
// controls below keep their distance to the block; status 1 puts them back.
TEST_F(BasicHandlersTest, TheFinisherPicksTheControlsAndTheBlockBelowFollows) {
  static const CTRL_DESC kRow[] = {PAGE_BASIC_LAYOUT_ROW PAGE_BASIC_ROWS};
  const std::vector<int32_t> extras = {3857, 3850, 2830, 1018, 1003, 1031, 3851, 2831, 1019, 1763, 1764, 1769,
                                       1011, 1191, 1214, 1181, 1015, 3849, 1616, 1615, 1327, 1029};
  MakePage(kRow, static_cast<int32_t>(sizeof(kRow) / sizeof(kRow[0])), extras);
  auto top = [&](int32_t id) {
    RECT r = {};
    GetWindowRect(GetDlgItem(window_, id), &r);
    return static_cast<int>(r.top);
  };
  const int gap = top(1191) - top(1003);
  struct Case {
    uint64_t finisher;  // 4359: the finisher's kind
    uint64_t option;    // 4122
    std::vector<int32_t> shown, hidden;
    int32_t anchor;  // the control the block below starts from
  } cases[] = {
      {3, 1, {3857, 3858, 3859}, {3850, 2830, 1018, 1003, 1031, 3851, 2831, 1019}, 3859},
      {1, 0, {1003}, {3857, 3858, 3859, 3851, 2831, 1019}, 1003},
  };
  SetNumber(4144, 0);
  for (const Case& c : cases) {
    SetNumber(4359, c.finisher);
    SetNumber(4122, c.option);
    // Controls without a feature come back on the refresh after a change
    // (at activation the framework shows the ones with features); the page
    // is arranged at activation.
    Call(PAGE_LayoutByFinisher, UI_MSG_AFTER_CHANGE, &kRow[0]);
    Call(PAGE_LayoutByFinisher, PageTest::kSetActive, &kRow[0]);
    for (int32_t id : c.shown) EXPECT_TRUE(Visible(id)) << id;
    for (int32_t id : c.hidden) EXPECT_FALSE(Visible(id)) << id;
    EXPECT_EQ(gap, top(1191) - top(c.anchor)) << "anchor " << c.anchor;
  }
}

TEST(BasicJobTypeRows, OnlyTheFiveJobTypesIndexTheRows) {
  for (int64_t type : {-1ll, 5ll, 6ll, 334ll, 0x10000ll, -0x7fffffffll}) {
    EXPECT_EQ(nullptr, PAGE_JobTypeRow(&PAGE_JOB_TYPE_DIALOGS, type)) << type;
  }
  for (int64_t type = 0; type < PAGE_JOB_TYPE_ROWS; ++type) {
    EXPECT_EQ(&PAGE_JOB_TYPE_DIALOGS.rows[type], PAGE_JobTypeRow(&PAGE_JOB_TYPE_DIALOGS, type)) << type;
  }
  const PAGE_ALT_ROWS shortTable = {PAGE_JOB_TYPE_DIALOGS.rows, 2};
  EXPECT_EQ(nullptr, PAGE_JobTypeRow(&shortTable, 2));
  EXPECT_EQ(nullptr, PAGE_JobTypeRow(nullptr, 0));
}

TEST(BasicCopies, TheLimitIsTheMaximumsDigitCount) {
  const struct {
    int32_t maximum, digits;
  } cases[] = {{0, 1}, {9, 1}, {10, 2}, {99, 2}, {100, 3}, {999, 3}, {1000, 4}, {2147483647, 10}, {-5, 1}};
  for (const auto& c : cases) EXPECT_EQ(c.digits, PAGE_DigitsOf(c.maximum)) << c.maximum;
}

// The printer name is one argument whatever it holds: a quote or a blank
// cannot add an option.
TEST(BasicStatusProgram, ThePrinterNameIsOneArgument) {
  const char16_t* name = u"Office \"A\" -u --data=/etc/passwd";
  LPCWSTR argv[3] = {};
  ASSERT_EQ(2, PAGE_StatusMonitorArgs(name, 1, argv, 3));
  EXPECT_EQ(std::u16string(name), argv[0]);
  EXPECT_EQ(std::u16string(u"-u"), argv[1]);
  EXPECT_EQ(nullptr, argv[2]);
  ASSERT_EQ(1, PAGE_StatusMonitorArgs(name, 0, argv, 3));
  EXPECT_EQ(nullptr, argv[1]);
  EXPECT_EQ(0, PAGE_StatusMonitorArgs(name, 1, argv, 2));
  EXPECT_EQ(0, PAGE_StatusMonitorArgs(nullptr, 1, argv, 3));
}

// The status program is not installed beside the driver here: the start
// reports it plainly and answers 0.
TEST_F(BasicHandlersTest, AStatusProgramThatIsNotThereIsReported) {
  EXPECT_EQ(0, PAGE_StartStatusMonitor(printer_, nullptr, 1));
  const auto boxes = Boxes();
  ASSERT_EQ(1u, boxes.size());
  EXPECT_NE(std::u16string::npos, boxes[0].find(u"statmon.exe")) << plat::WideToUtf8(boxes[0]);
}

}  // namespace
