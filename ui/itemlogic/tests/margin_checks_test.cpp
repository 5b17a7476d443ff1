// Margin fits of the user-defined paper: a pair of margins that covers the
// paper along its axis is refused, in either orientation.
#include <gtest/gtest.h>

#include "core/value_access.h"
#include "item_fixture.h"
#include "ui/framework/window_record.h"
#include "ui/itemlogic/margin_checks.h"
#include "win/winspool.h"

namespace {

class MarginChecksTest : public itemtest::DriverTextsTest {
 protected:
  void SetUp() override {
    itemtest::DriverTextsTest::SetUp();
    std::u16string name = plat::Utf8ToWide(host::kSamplePrinterName);
    ASSERT_TRUE(OpenPrinterW(&name[0], &printer_, nullptr));
    model_ = DDD_OpenModel(printer_);
    ASSERT_NE(nullptr, model_);
    ASSERT_TRUE(UI_SettingsInit(&set_));
    ctx_ = EVAL_CTX{model_, set_.devmode, set_.second, nullptr};
    ASSERT_EQ(0, DM_SetValueTyped(set_.devmode, set_.second, 1863, 3u, 2100u));
    ASSERT_EQ(0, DM_SetValueTyped(set_.devmode, set_.second, 1864, 3u, 2970u));
  }
  void TearDown() override {
    UI_SettingsFree(&set_);
    DDD_CloseModel(model_);
    ClosePrinter(printer_);
    itemtest::DriverTextsTest::TearDown();
  }
  HANDLE printer_ = nullptr;
  DDD_MODEL* model_ = nullptr;
  SETTINGS_SET set_ = {};
  EVAL_CTX ctx_ = {};
};

TEST_F(MarginChecksTest, APairThatCoversItsSideIsRefused) {
  struct Case {
    int16_t orientation;
    int32_t axis;
    PAPER_MARGIN margin;
    int answer;
  } cases[] = {
      {1, 0, {{1000, 0, 1100, 0}}, -1},  // 2,100 wide: the sum equals the width
      {1, 0, {{1000, 0, 1099, 0}}, 1},
      {1, 1, {{0, 1500, 0, 1469}}, 1},   // along the 2,970 length
      {1, 1, {{0, 1500, 0, 1470}}, -1},
      {2, 0, {{1000, 0, 1100, 0}}, 1},   // landscape: the same pair lies along the length
      {2, 0, {{1500, 0, 1470, 0}}, -1},
      {2, 1, {{0, 1000, 0, 1100}}, -1},  // and the other pair along the width
  };
  for (const Case& c : cases) {
    ASSERT_EQ(0, DM_SetValueTyped(set_.devmode, set_.second, 7, 2u, static_cast<unsigned>(c.orientation)));
    EXPECT_EQ(c.answer, UI_CheckMarginFit(printer_, &ctx_, 256, c.axis, &c.margin, 0, nullptr, 0, 0))
        << "orientation " << c.orientation << " axis " << c.axis << " " << c.margin.value[0] << "/"
        << c.margin.value[1] << "/" << c.margin.value[2] << "/" << c.margin.value[3];
  }
  const PAPER_MARGIN any = {};
  EXPECT_EQ(0, UI_CheckMarginFit(printer_, &ctx_, 256, 2, &any, 0, nullptr, 0, 0)) << "no such axis";
  EXPECT_EQ(0, UI_CheckMarginFit(printer_, &ctx_, 256, 0, nullptr, 0, nullptr, 0, 0)) << "no margin";
}

}  // namespace
