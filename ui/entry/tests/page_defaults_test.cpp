// The Restore Defaults button of a document page, driven by the scripted
// user on the sample printer's sheet: it puts back exactly the settings of
// the page it is on and leaves the other pages' changes alone.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/feature_table.h"
#include "core/value_access.h"
#include "entry_test_support.h"
#include "plat/ui_script.h"
#include "ui/property_sheets.h"
#include "win/winuser.h"

namespace {

namespace ui = plat::ui;

// The settings the first two pages show: copies, collate and staple on
// page 1; output paper, paper type and zoom on page 2.
const uint16_t kPageFeatures[] = {12, 18, 320, 262, 264, 263};

std::map<uint16_t, uint64_t> PageValues(const std::vector<BYTE>& devmode) {
  std::map<uint16_t, uint64_t> out;
  for (uint16_t id : kPageFeatures) {
    DM_VALUE_TYPE type = 0;
    uint32_t length = 0;
    DM_VALUE_SLOT slot{};
    if (DM_GetValue(id, devmode.data(), nullptr, &type, &length, &slot) == 0) out[id] = slot.u;
  }
  return out;
}

std::vector<uint16_t> ChangedBetween(const std::vector<BYTE>& a, const std::vector<BYTE>& b) {
  std::vector<uint16_t> out;
  const auto before = PageValues(a);
  const auto after = PageValues(b);
  for (const auto& [id, value] : before) {
    if (after.at(id) != value) out.push_back(id);
  }
  return out;
}

class PageDefaultsTest : public uitest::InstalledPrinterTest {
 protected:
  void SetUp() override {
    uitest::InstalledPrinterTest::SetUp();
    base_.assign(DM_FULL_SIZE, 0);
    ASSERT_EQ(IDOK, UI_DocumentProperties(nullptr, printer_, &printerName_[0], reinterpret_cast<PDEVMODEW>(base_.data()),
                                          nullptr, DM_COPY));
  }
  void TearDown() override {
    ui::ResetScript();
    uitest::InstalledPrinterTest::TearDown();
  }
  std::vector<uint16_t> Run(const std::vector<ui::Action>& actions) {
    ui::PushActions(actions);
    std::vector<BYTE> after = base_;
    EXPECT_EQ(IDOK, UI_DocumentProperties(nullptr, printer_, &printerName_[0], reinterpret_cast<PDEVMODEW>(after.data()),
                                          reinterpret_cast<PDEVMODEW>(base_.data()),
                                          DM_IN_BUFFER | DM_PROMPT | DM_COPY));
    return ChangedBetween(base_, after);
  }
  std::vector<BYTE> base_;
};

TEST_F(PageDefaultsTest, RestoreDefaultsPutsBackOnlyThePageItIsOn) {
  const ui::Action changeBoth[] = {ui::Click(1031), ui::ChooseTab(1), ui::PickIndex(1008, 1)};
  struct Case {
    const char* what;
    bool changeFirst;
    int restoreOnTab;  // -1: no restore
    std::vector<uint16_t> changed;
  };
  const Case cases[] = {
      // The zoom follows the output paper (A4 onto A3), so it changes with it.
      {"no restore keeps both changes", true, -1, {18, 262, 263}},
      {"restore on the paper page keeps the basic page's change", true, 1, {18}},
      {"restore on the basic page keeps the paper page's change", true, 0, {262, 263}},
      {"restore on an unchanged page changes nothing", false, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<ui::Action> actions;
    if (c.changeFirst) actions.assign(std::begin(changeBoth), std::end(changeBoth));
    if (c.restoreOnTab >= 0) {
      actions.push_back(ui::ChooseTab(c.restoreOnTab));
      actions.push_back(ui::Click(1090));
    }
    actions.push_back(ui::Click(IDOK));
    EXPECT_EQ(c.changed, Run(actions));
    EXPECT_EQ(0u, ui::MessageBoxCalls().size()) << "the sample's defaults agree with each other";
    ui::ResetScript();
  }
}

}  // namespace
