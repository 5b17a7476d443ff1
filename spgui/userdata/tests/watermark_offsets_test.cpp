// The offsets of the watermark edit dialog, opened from the watermark
// page's summary menu: typed in whole units of the current unit, kept in
// tenths of a millimetre, the unit named after the caption, and a value
// outside the range refused.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "plat/ui_script.h"
#include "session_fixture.h"
#include "userdata/custom_forms.h"
#include "userdata/watermark_ui.h"

namespace {

namespace ui = plat::ui;

constexpr int kSummaryButton = 2701;
constexpr int kNewWatermark = 7;
constexpr int kName = 41002;
constexpr int kText = 41006;
constexpr int kHorizontal = 41038;
constexpr int kHorizontalCaption = 41037;
constexpr int kVertical = 41040;

class WatermarkOffsetsTest : public spguitest::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    Qzpf::InstallUserDataDialogs();
    Qzpf::InstallWatermarkClasses();
    StartSession();
  }
};

TEST_F(WatermarkOffsetsTest, OffsetsAreTypedInTheCurrentUnitAndKeptInTenthsOfAMillimetre) {
  const struct {
    const char* units;
    const char16_t* horizontal;
    const char16_t* vertical;
    const char* caption;
    const char* storedHorizontal;
    const char* storedVertical;
    bool refused;
  } cases[] = {
      {"Millimeter", u"20", u"-35", "Horizontal (mm):", "200", "-350", false},
      {"Inches", u"1", u"-2", "Horizontal (in):", "254", "-508", false},
      // 200 mm lies past the 150 mm the description allows: the box says
      // so and never keeps it.
      {"Millimeter", u"200", u"5", "Horizontal (mm):", nullptr, nullptr, true},
  };
  int made = 0;
  for (const auto& c : cases) {
    ASSERT_EQ(Data()->SetOption("Units", c.units), S_OK);
    std::string caption;
    ui::PushMessageBoxAnswer(IDOK);
    std::unique_ptr<Qzpf::CDspDlg> sheet = session_->Make("PSH_DocSettings");
    ASSERT_NE(sheet, nullptr);
    ui::PushActions({ui::ChooseTab(2), ui::Click(kSummaryButton), ui::MenuCommand(kNewWatermark + made),
                     ui::Type(kName, u"Offset " + plat::Utf8ToWide(std::to_string(made))), ui::Type(kText, u"COPY"), ui::Click(kHorizontal),
                     ui::Type(kHorizontal, c.horizontal), ui::Click(kVertical), ui::Type(kVertical, c.vertical),
                     ui::Click(kName), ui::Look([&](HWND dialog) {
                       WCHAR text[64] = {};
                       GetDlgItemTextW(dialog, kHorizontalCaption, text, 64);
                       caption = plat::WideToUtf8(text);
                     }),
                     ui::Click(IDOK), ui::Click(IDOK)});
    sheet->Open();
    const auto boxes = ui::MessageBoxCalls();
    ui::ResetScript();
    EXPECT_EQ(caption, c.caption) << c.units;
    if (c.storedHorizontal) {
      EXPECT_EQ(Option("wmHorizontal"), c.storedHorizontal) << c.units;
      EXPECT_EQ(Option("wmVertical"), c.storedVertical) << c.units;
    } else {
      EXPECT_LE(std::abs(std::stoi(Option("wmHorizontal"))), 1500) << c.units;
    }
    EXPECT_EQ(!boxes.empty(), c.refused) << c.units;
    if (c.refused && !boxes.empty()) {
      EXPECT_EQ(boxes[0].text, u"Horizontal must lie between -150 and 150.");
    }
    // Each new watermark comes before "New" in the menu.
    ++made;
    ASSERT_EQ(Data()->SetOptionInt("wmHorizontal", 0), S_OK);
    ASSERT_EQ(Data()->SetOptionInt("wmVertical", 0), S_OK);
  }
}

}  // namespace
