// The job type dialogs opened from page 1: the field limits by the sheet's
// flags, a user ID taken over by OK, the job type that falls back when the
// dialog is cancelled without one, and a refused user number.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/devmode_convert.h"
#include "core/user_store.h"
#include "core/util.h"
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

// The sample printer's job type dialogs. Its user IDs take the long form
// (device flag 1) and its pass codes are kept scrambled (device flag 30).
// The printer's stored settings give a user ID and a pass code, so that the
// sheet's start-up check keeps the job type the test starts with.
class JobTypeDialogTest : public pagetest::DocumentSheetTest {
 protected:
  void SetUp() override {
    pagetest::DocumentSheetTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(StoreUser(u"bob", u"9999"));
  }
  void StoreUser(const std::u16string& userId, const std::u16string& passCode, int minimum = 0) {
    if (minimum > 0) {
      ASSERT_NO_FATAL_FAILURE(ChangePrinterSettings([&](void* second) {
        ASSERT_TRUE(SetSecondNumber(second, 4366, static_cast<uint64_t>(minimum)));
      }));
    }
    ASSERT_NO_FATAL_FAILURE(StoreUserIdentity(userId, passCode));
  }
  // The pass code the sheet handed back, unscrambled.
  std::u16string PassCode() {
    std::vector<BYTE> full, second;
    if (!FullSettings(&full, &second)) return u"<no settings>";
    const std::u16string stored = pagetest::TextOf(full.data(), 5159, second.data());
    LPWSTR plain = nullptr;
    if (stored.empty() || !UTIL_ScrambleText(2, stored.c_str(), &plain)) return u"<not scrambled: " + stored + u">";
    std::u16string out(plain);
    GlobalFree(plain);
    return out;
  }
};

TEST_F(JobTypeDialogTest, OkTakesTheUserIdWithinItsLimit) {
  ASSERT_TRUE(pagetest::SetNumber(before_.data(), 334, 1));
  ASSERT_EQ(IDOK, Run({ui::Click(3833), ui::Type(1549, u"alice-the-very-long-user-name"), ui::Type(1550, u"1234"),
                       ui::Click(1092), ui::Click(IDOK)}))
      << Played();
  EXPECT_EQ(1, pagetest::NumberOf(after_.data(), 334));
  // The long form of the user ID takes 24 characters.
  std::vector<BYTE> full, second;
  ASSERT_TRUE(FullSettings(&full, &second));
  EXPECT_EQ(u"alice-the-very-long-user", pagetest::TextOf(full.data(), 5129, second.data())) << Played();
  EXPECT_EQ(u"1234", PassCode());
  EXPECT_EQ(u"", pagetest::TextOf(full.data(), 5130, second.data())) << "no plain pass code";
  // The settings bundle carries the pass code: only its owner may read it.
  struct stat info {};
  ASSERT_EQ(0, stat(plat::ToHostPath(pagetest::TextOf(after_.data(), 374)).c_str(), &info));
  EXPECT_EQ(0u, info.st_mode & 077) << std::oct << info.st_mode;
}

// Cancel throws away what the dialog changed: a user ID emptied in the
// dialog comes back as the user's stored one, so the job type that needs it
// stays and nothing is said. (Without a stored user ID the sheet's start-up
// check has already made the job a normal print.)
TEST_F(JobTypeDialogTest, CancelPutsBackTheUserIdAndKeepsTheJobType) {
  ASSERT_TRUE(pagetest::SetNumber(before_.data(), 334, 1));
  ASSERT_EQ(IDOK, Run({ui::Click(3833), ui::Type(1549, u""), ui::Click(IDCANCEL), ui::Click(IDOK)})) << Played();
  EXPECT_EQ(1, pagetest::NumberOf(after_.data(), 334)) << Played();
  EXPECT_TRUE(Boxes().empty()) << Played();
  std::vector<BYTE> full, second;
  ASSERT_TRUE(FullSettings(&full, &second));
  EXPECT_EQ(u"bob", pagetest::TextOf(full.data(), 5129, second.data()));
}

TEST_F(JobTypeDialogTest, OkWithoutAUserIdIsRefusedAndTheDialogStays) {
  ASSERT_TRUE(pagetest::SetNumber(before_.data(), 334, 2));
  // OK is refused (the warning), then the user cancels the dialog.
  for (int n = 0; n < 2; ++n) ui::PushMessageBoxAnswer(IDOK);
  ASSERT_EQ(IDOK, Run({ui::Click(3833), ui::Type(1549, u""), ui::Click(1092), ui::Click(IDCANCEL), ui::Click(IDOK)}))
      << Played();
  const auto boxes = Boxes();
  ASSERT_GE(boxes.size(), 1u) << Played();
  std::vector<BYTE> full, second;
  ASSERT_TRUE(FullSettings(&full, &second));
  EXPECT_EQ(u"bob", pagetest::TextOf(full.data(), 5129, second.data())) << "the cancelled dialog wrote nothing";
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
  ASSERT_NO_FATAL_FAILURE(StoreUser(u"bob", u"9999", 4));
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
    ASSERT_EQ(IDOK, Run(actions)) << Played();
    ASSERT_EQ(c.refused ? 1u : 0u, Boxes().size()) << plat::WideToUtf8(c.passcode) << "\n" << Played();
    if (c.refused) {
      EXPECT_NE(std::u16string::npos, Boxes()[0].find(u"characters")) << plat::WideToUtf8(Boxes()[0]);
    }
    EXPECT_EQ(c.refused ? u"9999" : c.passcode, PassCode());
  }
}

}  // namespace

namespace {

// The click on OK takes the focus from the field first; when the field
// refuses what was typed then (the user number) or when OK checks it (the
// pass code's length), that click must not close the dialog: one message,
// the dialog stays, and OK after mending closes it with the right setting.
TEST_F(JobTypeDialogTest, AnEntryRefusedAsOkTakesTheFocusKeepsTheDialog) {
  ASSERT_NO_FATAL_FAILURE(StoreUser(u"bob", u"9999", 4));
  struct Case {
    const char* what;
    int jobType;
    int32_t field;
    std::u16string bad;
    std::vector<ui::Action> mend;  // before the second OK
    bool passCode;                 // the result read: the pass code, else the user number
    std::u16string want;
  };
  const Case cases[] = {
      {"pass code under the minimum, mended", 1, 1550, u"12", {ui::Type(1550, u"5678")}, true, u"5678"},
      {"user number 0, mended", 3, 1557, u"0", {ui::Type(1557, u"42")}, false, u"42"},
      {"user number above the bound, mended", 3, 1557, u"501", {ui::Type(1557, u"500")}, false, u"500"},
  };
  const std::vector<BYTE> plain = before_;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    before_ = plain;
    ASSERT_TRUE(pagetest::SetNumber(before_.data(), 334, static_cast<uint64_t>(c.jobType)));
    ui::ResetScript();
    ui::ClearMessageBoxes();
    for (int n = 0; n < 3; ++n) ui::PushMessageBoxAnswer(IDOK);
    std::vector<ui::Action> actions = {ui::Click(3833)};
    // The text job type 3 needs, so that only the field under test refuses.
    if (c.jobType == 3) actions.push_back(ui::Type(1552, u"report"));
    actions.push_back(ui::Type(c.field, c.bad));
    const size_t okAt = actions.size();
    actions.push_back(ui::Click(1092));
    actions.insert(actions.end(), c.mend.begin(), c.mend.end());
    actions.push_back(ui::Click(1092));
    actions.push_back(ui::Click(IDOK));
    ASSERT_EQ(IDOK, Run(actions)) << Played();
    const auto played = ui::PlayedActions();
    ASSERT_EQ(actions.size(), played.size()) << Played();
    EXPECT_EQ(played[okAt].windowTitle, played[okAt + 1].windowTitle) << "the dialog stays\n" << Played();
    EXPECT_NE(played[okAt].windowTitle, played.back().windowTitle) << "the second OK closes it\n" << Played();
    EXPECT_EQ(1u, Boxes().size()) << Played();
    EXPECT_EQ(c.want, c.passCode ? PassCode() : pagetest::TextOf(after_.data(), 435)) << Played();
  }
}

}  // namespace
