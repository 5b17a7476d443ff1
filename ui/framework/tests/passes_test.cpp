// The page passes on a page window: what Apply and OK commit, what Reset
// reverts to, and that generic rows take the sheet notifications quietly.
#include <gtest/gtest.h>

#include "framework_fixture.h"
#include "ui/framework/kinds.h"
#include "ui/framework/passes.h"

namespace {

using fwtest::PageWindowTest;

uint8_t Mark(const SETTINGS_SET& set) { return static_cast<const uint8_t*>(set.second)[200]; }
void SetMark(SETTINGS_SET& set, uint8_t value) { static_cast<uint8_t*>(set.second)[200] = value; }

const UI_COMMAND_ACTION kNoAction = {0, nullptr};
const CTRL_DESC kGenericRows[] = {
    {1100, 0, nullptr, 6, nullptr, &kNoAction, UI_NO_ID, UI_NO_ID, nullptr},
};

class PassesTest : public PageWindowTest {
 protected:
  void SetUp() override { MakePage(kGenericRows, 1); }
  INT_PTR Apply(bool okButton) {
    state_.appliedFlag = 0;  // as after an activation
    return Notify(PSN_APPLY, okButton ? TRUE : FALSE);
  }
};

TEST_F(PassesTest, TheApplyButtonCommitsAndOkDoesNot) {
  SetMark(record_->current, 7);
  EXPECT_EQ(0, Apply(true));
  EXPECT_FALSE(UI_SettingsValid(&record_->applied)) << "OK closes the sheet: nothing to keep";
  EXPECT_EQ(1, state_.resultFlag);
  EXPECT_EQ(1, UI_GroupAt(window_, fwtest::kGroup)->reload) << "the page is rebuilt next time";
  EXPECT_EQ(0, Apply(false));
  ASSERT_TRUE(UI_SettingsValid(&record_->applied));
  EXPECT_EQ(7, Mark(record_->applied));
  EXPECT_EQ(0, GetWindowLongPtrW(window_, DWLP_MSGRESULT)) << "no control refused";
}

TEST_F(PassesTest, ResetGoesBackToWhatWasLastApplied) {
  SetMark(record_->current, 5);
  Apply(false);
  SetMark(record_->current, 9);
  state_.appliedFlag = 0;
  EXPECT_EQ(0, Notify(PSN_RESET));
  EXPECT_EQ(5, Mark(record_->current));
  // The sheet-wide part runs once between two activations.
  SetMark(record_->current, 9);
  Notify(PSN_RESET);
  EXPECT_EQ(9, Mark(record_->current));
}

TEST_F(PassesTest, LeavingAPageWhoseControlsAcceptItLetsTheUserGo) {
  EXPECT_EQ(0, Notify(PSN_KILLACTIVE));
  EXPECT_EQ(0, GetWindowLongPtrW(window_, DWLP_MSGRESULT));
}

}  // namespace
