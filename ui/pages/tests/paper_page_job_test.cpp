// The paper page end to end: the scripted user changes the output paper on
// page 2 of the document sheet, a document is printed with the settings the
// sheet handed back, and the job carries the change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/devmode_buffers.h"
#include "core/forms.h"
#include "core/feature_table.h"
#include "core/value_access.h"
#include "entry_test_support.h"
#include "icc_test_profiles.h"
#include "host/print.h"
#include "plat/gdi_bridge.h"
#include "plat/spooler_admin.h"
#include "plat/ui_script.h"
#include "printed_job.h"
#include "ui/property_sheets.h"
#include "win/wingdi.h"
#include "win/winuser.h"
#include "xlinspect/inspect.h"

namespace ui = plat::ui;

namespace {

class PaperPageJobTest : public uitest::InstalledPrinterTest {
 protected:
  void SetUp() override {
    uitest::InstalledPrinterTest::SetUp();
    host::UsePrinterDevices();
  }
  void TearDown() override {
    PlatGdi_SetDeviceProvider(nullptr);
    ui::ResetScript();
    uitest::InstalledPrinterTest::TearDown();
  }
  // The settings the document sheet hands back after the actions.
  std::vector<BYTE> Sheet(const std::vector<ui::Action>& actions) {
    std::vector<BYTE> before(DM_AREA0_SIZE, 0), after(DM_AREA0_SIZE, 0);
    EXPECT_EQ(IDOK, UI_DocumentProperties(nullptr, printer_, &printerName_[0],
                                          reinterpret_cast<PDEVMODEW>(before.data()), nullptr, DM_COPY));
    after = before;
    ui::PushActions(actions);
    EXPECT_EQ(IDOK, UI_DocumentProperties(nullptr, printer_, &printerName_[0],
                                          reinterpret_cast<PDEVMODEW>(after.data()),
                                          reinterpret_cast<PDEVMODEW>(before.data()),
                                          DM_IN_BUFFER | DM_PROMPT | DM_COPY));
    return after;
  }
  // The BeginPage operators of a job of `count` pages printed with the
  // settings.
  std::vector<xlinspect::Item> Print(const std::vector<BYTE>& devmode, int count = 1) {
    std::vector<xlinspect::Item> pages;
    for (const auto& page : uitest::PrintLines(printerName_, devmode.data(), count, u"Paper page").pages) {
      pages.push_back(page.front());
    }
    for (const auto& job : plat::spooler::JobFiles(printerName_)) plat::spooler::DeleteJob(job.id);
    return pages;
  }
  static std::string Media(const xlinspect::Item& page) {
    const xlinspect::Attribute* size = page.FindAttribute("MediaSize");
    if (size == nullptr) return "none";
    const std::string text = size->value.Text();
    return size->value.IsArray() ? text : std::to_string(size->value.Int());
  }
};

TEST_F(PaperPageJobTest, TheOutputPaperChosenOnThePaperPageIsTheJobsPaper) {
  const auto plain = Print(Sheet({ui::Click(IDOK)}));
  ASSERT_EQ(1u, plain.size());
  const auto a3 = Print(Sheet({ui::ChooseTab(1), ui::PickText(1008, u"A3"), ui::Click(IDOK)}));
  ASSERT_EQ(1u, a3.size());
  EXPECT_EQ("5", Media(a3[0])) << "the stream's A3 paper";
  EXPECT_NE(Media(plain[0]), Media(a3[0]));
}

// The layout dialog opened from the paper page: two pages per sheet chosen
// there come back to the page with its OK and put both pages of the
// document on one sheet.
TEST_F(PaperPageJobTest, TwoPagesPerSheetChosenInTheLayoutDialogPrintOnOneSheet) {
  EXPECT_EQ(2u, Print(Sheet({ui::Click(IDOK)}), 2).size());
  const auto settings = Sheet({ui::ChooseTab(1), ui::Click(1505), ui::PickText(1497, u"2"), ui::Click(1092),
                               ui::Click(IDOK)});
  for (const auto& played : ui::PlayedActions()) EXPECT_TRUE(played.done) << played.effect;
  EXPECT_EQ(2u, DM_GetValueOfType(settings.data(), nullptr, 295, DMT_UINT16));
  EXPECT_EQ(1u, Print(settings, 2).size());
}

// The colour profile page of the quality page's nested sheet: a browsed
// profile that passes the check comes back with the sheet, one that does
// not is refused with a message and changes nothing.
TEST_F(PaperPageJobTest, AProfileBrowsedOnTheColourProfilePageIsKeptOnlyWhenUsable) {
  const auto bytes = icctest::SrgbLikeMatrixProfile().Build();
  const std::u16string good = u"C:\\Profiles\\office.icc";
  const std::u16string cmyk = u"C:\\Profiles\\press.icc";
  uitest::WriteLayerFile(good, std::string(bytes.begin(), bytes.end()));
  uitest::WriteLayerFile(cmyk, std::string(300, 'x'));
  struct Case {
    std::u16string path;
    uint64_t on;  // the path itself travels in the settings bundle
    size_t boxes;
  } cases[] = {{good, 1, 0}, {cmyk, 0, 1}};
  for (const Case& c : cases) {
    ui::ClearMessageBoxes();
    const auto settings = Sheet({ui::ChooseTab(2), ui::Click(2450), ui::Click(1000), ui::FileAnswer(c.path),
                                 ui::Click(IDOK), ui::Click(IDOK)});
    for (const auto& played : ui::PlayedActions()) EXPECT_TRUE(played.done) << played.effect;
    EXPECT_EQ(c.on, DM_GetValueOfType(settings.data(), nullptr, 1303, DMT_INT32)) << plat::WideToUtf8(c.path);
    EXPECT_EQ(c.boxes, ui::MessageBoxCalls().size());
    ui::ResetScript();
  }
}

// The device options page: the combo beside the options list edits the
// option picked in the list, and OK stores it printer-wide.
TEST_F(PaperPageJobTest, TheSettingBesideTheOptionsListEditsThePickedOption) {
  HANDLE admin = nullptr;
  PRINTER_DEFAULTSW all = {nullptr, nullptr, PRINTER_ALL_ACCESS};
  ASSERT_TRUE(OpenPrinterW(&printerName_[0], &admin, &all));
  // The optional trays (4357): the sample's administrator fixes the other
  // options.
  auto trays = [&] {
    std::vector<BYTE> second(DM_SECOND_SIZE);
    DWORD size = DM_SECOND_SIZE;
    EXPECT_TRUE(GetUpgradedPrinterData(admin, second.data(), &size));
    DM_VALUE_TYPE type = 0;
    uint32_t length = 0;
    uint64_t slot = 0;
    EXPECT_EQ(0u, DM_GetValue(4357, nullptr, second.data(), &type, &length, &slot));
    return slot;
  };
  ASSERT_EQ(3u, trays());
  ui::PushActions({ui::ChooseTab(1), ui::PickText(1046, u"Optional trays\tThree trays"), ui::PickText(3742, u"One tray"),
                   ui::Click(IDOK)});
  EXPECT_TRUE(UI_PrinterProperties(nullptr, admin));
  for (const auto& played : ui::PlayedActions()) EXPECT_TRUE(played.done) << played.effect;
  EXPECT_EQ(1u, trays());
  ClosePrinter(admin);
}

// The feature list page: the combo box beside the list edits the feature
// picked in the list.
TEST_F(PaperPageJobTest, TheValueBesideTheFeatureListEditsThePickedFeature) {
  const auto before = Sheet({ui::Click(IDOK)});
  ASSERT_EQ(2u, DM_GetValueOfType(before.data(), nullptr, 330, DMT_UINT16));
  ui::ResetScript();
  const auto after = Sheet({ui::ChooseTab(4), ui::PickText(3300, u"Image compression\tJPEG"),
                            ui::PickText(3303, u"Off"), ui::Click(IDOK)});
  for (const auto& played : ui::PlayedActions()) EXPECT_TRUE(played.done) << played.effect;
  EXPECT_EQ(0u, DM_GetValueOfType(after.data(), nullptr, 330, DMT_UINT16));
}

}  // namespace
