// The job type dialogs opened from page 1: the field limits by the sheet's
// flags, a user ID taken over by OK, the job type that falls back when the
// dialog is cancelled without one, and a refused user number.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "pages_test_support.h"
#include "ui/pages/job_types.h"

namespace {

namespace ui = plat::ui;

TEST(JobTypeLimitsTest, EachFieldsLimitFollowsTheSheetFlags) {
  constexpr uint64_t kLong = uint64_t{1} << 1;
  constexpr uint64_t kScrambled = uint64_t{1} << 30;
  struct Case {
    int32_t ctrl;
    uint64_t flags;
    int32_t jobType;
    int32_t limit;
  };
  const Case cases[] = {
      {1549, 0, 1, 8},           {1549, kLong, 1, 24},        {1550, 0, 1, 4},
      {1550, kScrambled, 1, 12}, {1552, 0, 1, 12},            {1552, kLong, 1, 24},
      {1552, 0, 3, 24},          {1558, 0, 3, 4},             {1558, kScrambled, 3, 20},
      {1557, kLong, 3, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.limit, PAGE_JobTypeFieldLimit(c.ctrl, c.flags, c.jobType))
        << "control " << c.ctrl << " flags " << c.flags << " job type " << c.jobType;
  }
}

using JobTypeDialogTest = pagetest::HeldJobTypesSheetTest;

TEST_F(JobTypeDialogTest, OkTakesTheUserIdWithinItsLimit) {
  ASSERT_TRUE(pagetest::SetNumber(before_.data(), 334, 1));
  ASSERT_EQ(IDOK, Run({ui::Click(3833), ui::Type(1549, u"alice-the-long-name"), ui::Type(1550, u"1234"),
                       ui::Click(1092), ui::Click(IDOK)}))
      << Played();
  EXPECT_EQ(1, pagetest::NumberOf(after_.data(), 334));
  // Without the long forms the user ID takes 8 characters.
  std::vector<BYTE> full, second;
  ASSERT_TRUE(FullSettings(&full, &second));
  EXPECT_EQ(u"alice-th", pagetest::TextOf(full.data(), 5129, second.data())) << Played();
  // The settings bundle carries the pass code: only its owner may read it.
  struct stat info {};
  ASSERT_EQ(0, stat(plat::ToHostPath(pagetest::TextOf(after_.data(), 374)).c_str(), &info));
  EXPECT_EQ(0u, info.st_mode & 077) << std::oct << info.st_mode;
}

TEST_F(JobTypeDialogTest, CancelWithoutAUserIdFallsBackToANormalPrint) {
  ASSERT_TRUE(pagetest::SetNumber(before_.data(), 334, 1));
  ui::PushMessageBoxAnswer(IDOK);
  ASSERT_EQ(IDOK, Run({ui::Click(3833), ui::Click(IDCANCEL), ui::Click(IDOK)})) << Played();
  EXPECT_EQ(0, pagetest::NumberOf(after_.data(), 334)) << Played();
  ASSERT_FALSE(Boxes().empty());
}

TEST_F(JobTypeDialogTest, OkWithoutAUserIdIsRefusedAndTheDialogStays) {
  ASSERT_TRUE(pagetest::SetNumber(before_.data(), 334, 2));
  // OK is refused (the warning), then the user cancels the dialog.
  for (int n = 0; n < 2; ++n) ui::PushMessageBoxAnswer(IDOK);
  ASSERT_EQ(IDOK, Run({ui::Click(3833), ui::Click(1092), ui::Click(IDCANCEL), ui::Click(IDOK)})) << Played();
  const auto boxes = Boxes();
  ASSERT_GE(boxes.size(), 1u) << Played();
  std::vector<BYTE> full, second;
  ASSERT_TRUE(FullSettings(&full, &second));
  EXPECT_EQ(u"", pagetest::TextOf(full.data(), 5129, second.data()));
}

TEST_F(JobTypeDialogTest, AUserNumberOutsideItsRangeIsRefused) {
  ASSERT_TRUE(pagetest::SetNumber(before_.data(), 334, 3));
  struct Case {
    std::u16string typed;
    bool refused;
  };
  const Case cases[] = {{u"0", true}, {u"501", true}, {u"42", false}, {u"", false}};
  for (const Case& c : cases) {
    ui::ClearMessageBoxes();
    ui::ResetScript();
    for (int n = 0; n < 4; ++n) ui::PushMessageBoxAnswer(IDOK);
    std::vector<ui::Action> actions = {ui::Click(3833), ui::Type(1557, c.typed), ui::Type(1552, u"report")};
    actions.push_back(ui::Click(1092));
    if (c.refused) actions.push_back(ui::Click(IDCANCEL));
    actions.push_back(ui::Click(IDOK));
    ASSERT_EQ(IDOK, Run(actions)) << Played();
    EXPECT_EQ(c.refused, !Boxes().empty()) << "typed \"" << plat::WideToUtf8(c.typed) << "\"\n" << Played();
    if (!c.refused) {
      EXPECT_EQ(c.typed, pagetest::TextOf(after_.data(), 435));
    }
  }
}

}  // namespace

namespace {

TEST_F(JobTypeDialogTest, APassCodeShorterThanTheMinimumIsRefused) {
  ASSERT_NO_FATAL_FAILURE(ChangePrinterSettings([](void* second) { ASSERT_TRUE(SetSecondNumber(second, 4366, 4)); }));
  ASSERT_TRUE(pagetest::SetNumber(before_.data(), 334, 1));
  struct Case {
    std::u16string passcode;
    bool refused;
  };
  const Case cases[] = {{u"12", true}, {u"1234", false}};
  for (const Case& c : cases) {
    ui::ResetScript();
    ui::ClearMessageBoxes();
    ui::PushMessageBoxAnswer(IDOK);
    std::vector<ui::Action> actions = {ui::Click(3833), ui::Type(1549, u"alice"), ui::Type(1550, c.passcode),
                                       ui::Click(1092)};
    if (c.refused) actions.push_back(ui::Click(IDCANCEL));
    actions.push_back(ui::Click(IDOK));
    ui::PushMessageBoxAnswer(IDOK);
    ASSERT_EQ(IDOK, Run(actions)) << Played();
    // Refused, the user cancels: the typed user ID goes with the dialog, so
    // the job type that needs one falls back to a normal print (the second
    // box says so).
    ASSERT_EQ(c.refused ? 2u : 0u, Boxes().size()) << plat::WideToUtf8(c.passcode) << "\n" << Played();
    if (c.refused) {
      EXPECT_NE(std::u16string::npos, Boxes()[0].find(u"characters")) << plat::WideToUtf8(Boxes()[0]);
    }
    EXPECT_EQ(c.refused ? 0 : 1, pagetest::NumberOf(after_.data(), 334)) << Played();
    std::vector<BYTE> full, second;
    ASSERT_TRUE(FullSettings(&full, &second));
    EXPECT_EQ(c.refused ? u"" : c.passcode, pagetest::TextOf(full.data(), 5130, second.data()));
  }
}

}  // namespace
