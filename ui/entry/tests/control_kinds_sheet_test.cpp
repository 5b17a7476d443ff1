// The control kinds on the sample printer's document and device sheets,
// driven by the scripted user: what each shows, what a typed or picked
// value does, and that a refused value leaves the settings as they were.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/devmode_buffers.h"
#include "core/value_access.h"
#include "entry_test_support.h"
#include "plat/ui_script.h"
#include "ui/property_sheets.h"
#include "win/winuser.h"

namespace {

namespace ui = plat::ui;

class ControlKindsSheetTest : public uitest::InstalledPrinterTest {
 protected:
  void SetUp() override {
    uitest::InstalledPrinterTest::SetUp();
    ui::ResetScript();
    before_.assign(DM_AREA0_SIZE, 0);
    ASSERT_EQ(IDOK, UI_DocumentProperties(nullptr, printer_, &printerName_[0],
                                          reinterpret_cast<PDEVMODEW>(before_.data()), nullptr, DM_COPY));
    after_ = before_;
  }
  void TearDown() override {
    ui::ResetScript();
    uitest::InstalledPrinterTest::TearDown();
  }
  LONG RunDocumentSheet(const std::vector<ui::Action>& actions, const std::vector<int>& answers = {}) {
    ui::ResetScript();
    ui::PushActions(actions);
    for (int answer : answers) ui::PushMessageBoxAnswer(answer);
    after_ = before_;
    return UI_DocumentProperties(nullptr, printer_, &printerName_[0], reinterpret_cast<PDEVMODEW>(after_.data()),
                                 reinterpret_cast<PDEVMODEW>(before_.data()), DM_IN_BUFFER | DM_PROMPT | DM_COPY);
  }
  int64_t Value(uint16_t featureId) const {
    std::vector<uint8_t> full(DM_FULL_SIZE);
    std::memcpy(full.data(), after_.data(), DM_AREA0_SIZE);
    DM_VALUE_TYPE type = 0;
    uint32_t length = 0;
    DM_VALUE_SLOT slot{};
    if (DM_GetValue(featureId, full.data(), nullptr, &type, &length, &slot) != 0) return -1;
    return static_cast<int64_t>(slot.u & 0xFFFFu);
  }
  static std::string Played() {
    std::string out;
    for (const auto& played : ui::PlayedActions()) {
      out += plat::WideToUtf8(played.windowTitle) + ": " + played.effect + (played.done ? "" : " (not done)") + "\n";
    }
    return out;
  }
  // The texts of the message boxes shown.
  static std::vector<std::u16string> Boxes() {
    std::vector<std::u16string> out;
    for (const auto& box : ui::MessageBoxCalls()) out.push_back(box.text);
    return out;
  }
  std::vector<BYTE> before_, after_;
};

TEST_F(ControlKindsSheetTest, ACopiesCountOutOfRangeIsRefusedWithItsLimitsAndTheOldValueKept) {
  const int64_t copies = Value(12);
  ASSERT_GT(copies, 0);
  struct Case {
    const char16_t* typed;
    bool refused;
  // An empty field is no number: it is refused like a count above the most.
  } cases[] = {{u"0", true}, {u"", true}, {u"100000", true}, {u"3", false}};
  for (const Case& c : cases) {
    // Leaving the page checks the field: a refused count keeps the user
    // on the page with the stored count shown again.
    EXPECT_EQ(IDOK, RunDocumentSheet({ui::Type(1011, c.typed), ui::ChooseTab(1), ui::Click(IDOK)})) << Played();
    const auto boxes = Boxes();
    if (c.refused) {
      EXPECT_EQ(copies, Value(12)) << plat::WideToUtf8(c.typed);
      ASSERT_EQ(1u, boxes.size()) << plat::WideToUtf8(c.typed) << "\n" << Played();
      EXPECT_NE(std::u16string::npos, boxes[0].find(u"must be between")) << plat::WideToUtf8(boxes[0]);
    } else {
      EXPECT_EQ(3, Value(12)) << Played();
      EXPECT_TRUE(boxes.empty()) << plat::WideToUtf8(boxes.empty() ? u"" : boxes[0]);
    }
  }
}

TEST_F(ControlKindsSheetTest, AStaplePickThatConflictsAsksAndARefusalChangesNothing) {
  // The application asks for transparencies, which cannot be stapled.
  std::vector<uint8_t> full(DM_FULL_SIZE);
  std::memcpy(full.data(), before_.data(), DM_AREA0_SIZE);
  ASSERT_EQ(0, DM_SetValueTyped(full.data(), nullptr, 24, 5u, 3u));
  std::memcpy(before_.data(), full.data(), DM_AREA0_SIZE);
  EXPECT_EQ(IDOK, RunDocumentSheet({ui::PickIndex(1018, 1), ui::Click(IDOK)}, {IDCANCEL})) << Played();
  const auto boxes = Boxes();
  ASSERT_EQ(1u, boxes.size()) << Played();
  EXPECT_NE(std::u16string::npos, boxes[0].find(u"Staple")) << plat::WideToUtf8(boxes[0]);
  EXPECT_EQ(static_cast<UINT>(MB_OKCANCEL), ui::MessageBoxCalls()[0].type & MB_TYPEMASK);
  EXPECT_EQ(0, Value(320)) << Played();
  EXPECT_EQ(3, Value(24));
}

}  // namespace
