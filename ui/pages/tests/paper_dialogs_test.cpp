// The paper dialog of the basic page and the custom paper size dialog,
// driven by the scripted user on the sample printer's document sheet.
#include <gtest/gtest.h>

#include <cstring>
#include <utility>

#include <string>
#include <vector>

#include "core/ddd_model.h"
#include "core/devmode_buffers.h"
#include "core/settings_bundle.h"
#include "core/feature_table.h"
#include "core/value_access.h"
#include "entry_test_support.h"
#include "plat/ui_script.h"
#include "ui/pages/paper_dialogs.h"
#include "ui/pages/paper_handlers.h"
#include "ui/pages/tray_dialogs.h"
#include "ui/property_sheets.h"
#include "win/heap.h"
#include "win/winuser.h"

namespace ui = plat::ui;

namespace {

constexpr int kOk = 1092;

class PaperDialogsTest : public uitest::InstalledPrinterTest {
 protected:
  void TearDown() override {
    ui::ResetScript();
    ui::ClearMessageBoxes();
    uitest::InstalledPrinterTest::TearDown();
  }
  // Runs the document sheet with the actions; the settings it hands back.
  std::vector<BYTE> Sheet(const std::vector<ui::Action>& actions, INT_PTR expected = IDOK) {
    std::vector<BYTE> before(DM_FULL_SIZE, 0);
    EXPECT_EQ(IDOK, UI_DocumentProperties(nullptr, printer_, &printerName_[0],
                                          reinterpret_cast<PDEVMODEW>(before.data()), nullptr, DM_COPY));
    std::vector<BYTE> after = before;
    ui::PushActions(actions);
    EXPECT_EQ(expected, UI_DocumentProperties(nullptr, printer_, &printerName_[0],
                                             reinterpret_cast<PDEVMODEW>(after.data()),
                                             reinterpret_cast<PDEVMODEW>(before.data()),
                                             DM_IN_BUFFER | DM_PROMPT | DM_COPY));
    return after;
  }
  static uint64_t Value(const std::vector<BYTE>& devmode, uint16_t id) {
    DM_VALUE_TYPE type = 0;
    uint32_t length = 0;
    DM_VALUE_SLOT slot{};
    EXPECT_EQ(0u, DM_GetValue(id, devmode.data(), nullptr, &type, &length, &slot)) << id;
    return slot.u;
  }
  // How often a window of this title had an action played on it.
  static int Opened(const std::u16string& title) {
    int count = 0;
    HWND last = nullptr;
    for (const auto& played : ui::PlayedActions()) {
      if (played.windowTitle == title && played.window != last) ++count;
      if (played.windowTitle == title) last = played.window;
    }
    return count;
  }
};

// The sample's paper list: index 12 is the user-defined size, 1 is A4;
// its tray list: 5 is the bypass tray (4), automatic selection is 7.
TEST_F(PaperDialogsTest, ThePaperChosenInTheDialogReachesTheSettingsAndTheUserSizeOpensItsDialogOnce) {
  struct Case {
    const char* what;
    int paperIndex;
    uint64_t paper;
    int customDialogs;
    int trayIndex;  // -1: left alone
    uint64_t tray;
  } cases[] = {
      {"a listed paper from the bypass tray", 1, 9, 0, 5, 4},
      {"the user-defined size", 12, 256, 1, -1, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<ui::Action> actions = {ui::Click(PAGE_CTRL_PAPER_BUTTON), ui::PickIndex(PAGE_CTRL_PAPER_SIZE, c.paperIndex)};
    if (c.customDialogs > 0) actions.push_back(ui::Click(kOk));  // the custom size dialog
    if (c.trayIndex >= 0) actions.push_back(ui::PickIndex(PAGE_CTRL_TRAY, c.trayIndex));
    actions.push_back(ui::Click(kOk));                           // the paper dialog
    actions.push_back(ui::Click(IDOK));                          // the sheet
    const auto after = Sheet(actions);
    EXPECT_EQ(c.paper, Value(after, 8));
    EXPECT_EQ(c.tray, Value(after, 265));
    EXPECT_EQ(c.customDialogs, Opened(u"Custom Paper Size"));
    EXPECT_EQ(1, Opened(u"Paper"));
    for (const auto& played : ui::PlayedActions()) EXPECT_TRUE(played.done) << played.effect;
    ui::ResetScript();
  }
}

// On the sheet: the paper dialog's bypass tray button offers the bypass
// tray, and what the user answers is what the sheet hands back.
TEST_F(PaperDialogsTest, TheBypassTrayButtonOnTheSheetSetsTheTrayTheUserAgreedTo) {
  struct Case {
    int answer;
    uint64_t tray;
  } cases[] = {{IDYES, 4}, {IDNO, 7}};
  for (const Case& c : cases) {
    ui::ResetScript();
    ui::ClearMessageBoxes();
    ui::PushMessageBoxAnswer(c.answer);
    const auto after = Sheet({ui::Click(PAGE_CTRL_PAPER_BUTTON), ui::Click(PAGE_CTRL_BYPASS_BUTTON), ui::Click(kOk),
                              ui::Click(kOk), ui::Click(IDOK)});
    EXPECT_EQ(c.tray, Value(after, 265)) << c.answer;
    EXPECT_EQ(1, Opened(u"Bypass Tray"));
    EXPECT_EQ(1u, ui::MessageBoxCalls().size());
    for (const auto& played : ui::PlayedActions()) EXPECT_TRUE(played.done) << played.effect;
  }
}

// Cancel in the paper dialog takes back what was chosen there.
TEST_F(PaperDialogsTest, CancelInThePaperDialogKeepsThePaper) {
  const auto plain = Sheet({ui::Click(IDOK)});
  ui::ResetScript();
  const auto after = Sheet({ui::Click(PAGE_CTRL_PAPER_BUTTON), ui::PickIndex(PAGE_CTRL_PAPER_SIZE, 0),
                            ui::PickIndex(PAGE_CTRL_TRAY, 5), ui::Click(IDCANCEL), ui::Click(IDOK)});
  EXPECT_EQ(Value(plain, 8), Value(after, 8));
  EXPECT_EQ(Value(plain, 265), Value(after, 265));
}

// The width and length typed in the custom size dialog travel with the
// settings: the sheet hands them back in its settings bundle, and in the
// public paper width and length that applications and the graphics library
// read.
TEST_F(PaperDialogsTest, TheCustomSizeTypedInItsDialogReachesTheSettingsBundle) {
  const auto after = Sheet({ui::Click(PAGE_CTRL_PAPER_BUTTON), ui::PickIndex(PAGE_CTRL_PAPER_SIZE, 12),
                            ui::Type(PAGE_CTRL_CUSTOM_WIDTH, u"150"), ui::Type(PAGE_CTRL_CUSTOM_LENGTH, u"250.5"),
                            ui::Click(kOk), ui::Click(kOk), ui::Click(IDOK)});
  EXPECT_TRUE(ui::MessageBoxCalls().empty());
  EXPECT_EQ(1500u, Value(after, 10)) << "dmPaperWidth";
  EXPECT_EQ(2505u, Value(after, 9)) << "dmPaperLength";
  std::vector<BYTE> full(DM_FULL_SIZE, 0);
  std::memcpy(full.data(), after.data(), DM_AREA0_SIZE);
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  DM_VALUE_SLOT slot{};
  ASSERT_EQ(0u, DM_GetValue(374, full.data(), nullptr, &type, &length, &slot));
  const std::u16string file(static_cast<const char16_t*>(slot.p));
  DDD_MODEL* model = DDD_OpenModel(printer_);
  ASSERT_NE(nullptr, model);
  void* fax = nullptr;
  void* tmb = nullptr;
  void* sp = nullptr;
  DWORD faxSize = 0, tmbSize = 0, spSize = 0;
  EXPECT_TRUE(STORE_LoadSettingsBundle(printer_, model, file.c_str(), 1, &fax, &faxSize, full.data() + DM_AREA0_SIZE,
                                       &tmb, &tmbSize, &sp, &spSize));
  for (void* p : {fax, tmb, sp}) {
    if (p != nullptr) GlobalFree(p);
  }
  DDD_CloseModel(model);
  EXPECT_EQ(256u, Value(full, 8));
  EXPECT_EQ(1500u, Value(full, 1863)) << "tenths of a millimetre";
  EXPECT_EQ(2505u, Value(full, 1864));
}

// A custom size typed wider than long: OK says so, shows the pair turned
// and stays; the next OK takes the turned size.
TEST_F(PaperDialogsTest, ACustomSizeWiderThanLongIsTurnedBeforeOkTakesIt) {
  const auto after = Sheet({ui::Click(PAGE_CTRL_PAPER_BUTTON), ui::PickIndex(PAGE_CTRL_PAPER_SIZE, 12),
                            ui::Type(PAGE_CTRL_CUSTOM_WIDTH, u"250"), ui::Type(PAGE_CTRL_CUSTOM_LENGTH, u"200"),
                            ui::Click(kOk), ui::Click(kOk), ui::Click(kOk), ui::Click(IDOK)});
  const auto boxes = ui::MessageBoxCalls();
  ASSERT_EQ(1u, boxes.size());
  EXPECT_NE(std::u16string::npos, boxes[0].text.find(u"exchanged"));
  EXPECT_EQ(2000u, Value(after, 10)) << "dmPaperWidth";
  EXPECT_EQ(2500u, Value(after, 9)) << "dmPaperLength";
}

// On the sheet: with the zoom fixed and poster tiles 2 x 2 at 100 %, the
// start-up notice says the pages are reduced; leaving the paper page from
// the zoom edit says once more that the zoom does not suit the tiles,
// merely visiting the page does not.
TEST_F(PaperDialogsTest, LeavingThePaperPageFromTheZoomChecksThePosterTiles) {
  std::vector<BYTE> before(DM_FULL_SIZE, 0);
  ASSERT_EQ(IDOK, UI_DocumentProperties(nullptr, printer_, &printerName_[0], reinterpret_cast<PDEVMODEW>(before.data()),
                                        nullptr, DM_COPY));
  for (const auto& [id, value] : std::vector<std::pair<uint16_t, uint64_t>>{{1281, 1}, {321, 1}, {296, 0x0202}, {263, 100}}) {
    DM_VALUE_TYPE type = 0;
    uint32_t length = 0;
    uint64_t slot = 0;
    ASSERT_EQ(0u, DM_GetValue(id, before.data(), nullptr, &type, &length, &slot));
    slot = value;
    ASSERT_EQ(0u, DM_SetValue(id, before.data(), nullptr, type, length, &slot));
  }
  struct Case {
    const char* what;
    std::vector<ui::Action> actions;
    size_t boxes;
  } cases[] = {
      {"typed and left from the edit", {ui::ChooseTab(1), ui::Type(PAGE_CTRL_ZOOM, u"100"), ui::ChooseTab(0), ui::Click(IDOK)}, 2},
      {"visited only", {ui::ChooseTab(1), ui::ChooseTab(0), ui::Click(IDOK)}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui::ResetScript();
    ui::ClearMessageBoxes();
    std::vector<BYTE> after = before;
    ui::PushActions(c.actions);
    EXPECT_EQ(IDOK, UI_DocumentProperties(nullptr, printer_, &printerName_[0], reinterpret_cast<PDEVMODEW>(after.data()),
                                          reinterpret_cast<PDEVMODEW>(before.data()),
                                          DM_IN_BUFFER | DM_PROMPT | DM_COPY));
    EXPECT_EQ(c.boxes, ui::MessageBoxCalls().size());
    EXPECT_EQ(100u, Value(after, 263)) << "a fixed zoom does not follow the paper";
  }
}

// A size typed outside the description's bounds keeps the custom size
// dialog open with a message when OK is clicked, until a good one is
// entered.
TEST_F(PaperDialogsTest, TheCustomSizeDialogKeepsATypedSizeOutsideTheBounds) {
  struct Case {
    const char* what;
    std::vector<ui::Action> first;
    const char16_t* box;
  } cases[] = {
      {"a width typed too small", {ui::Type(PAGE_CTRL_CUSTOM_WIDTH, u"50"), ui::Click(kOk)},
       u"Width must be between 98.0 mm and 297.0 mm"},
      {"a length typed too long", {ui::Type(PAGE_CTRL_CUSTOM_LENGTH, u"500"), ui::Click(kOk)},
       u"Length must be between 148.0 mm and 432.0 mm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui::ResetScript();
    ui::ClearMessageBoxes();
    std::vector<BYTE> before(DM_FULL_SIZE, 0);
    ASSERT_EQ(IDOK, UI_DocumentProperties(nullptr, printer_, &printerName_[0],
                                          reinterpret_cast<PDEVMODEW>(before.data()), nullptr, DM_COPY));
    std::vector<ui::Action> actions = {ui::Click(PAGE_CTRL_PAPER_BUTTON), ui::PickIndex(PAGE_CTRL_PAPER_SIZE, 12)};
    actions.insert(actions.end(), c.first.begin(), c.first.end());
    // Still open: good sizes, OK there, in the paper dialog and the sheet.
    for (const ui::Action& next : {ui::Type(PAGE_CTRL_CUSTOM_WIDTH, u"150"), ui::Type(PAGE_CTRL_CUSTOM_LENGTH, u"250"),
                                   ui::Click(kOk), ui::Click(kOk), ui::Click(IDOK)}) {
      actions.push_back(next);
    }
    std::vector<BYTE> after = before;
    ui::PushActions(actions);
    EXPECT_EQ(IDOK, UI_DocumentProperties(nullptr, printer_, &printerName_[0], reinterpret_cast<PDEVMODEW>(after.data()),
                                          reinterpret_cast<PDEVMODEW>(before.data()),
                                          DM_IN_BUFFER | DM_PROMPT | DM_COPY));
    std::string log;
    for (const auto& played : ui::PlayedActions()) {
      log += plat::WideToUtf8(played.windowTitle) + ": " + played.effect + (played.done ? "\n" : " (not done)\n");
    }
    const auto boxes = ui::MessageBoxCalls();
    for (const auto& box : boxes) log += "box: " + plat::WideToUtf8(box.text) + "\n";
    ASSERT_EQ(1u, boxes.size()) << log;
    EXPECT_NE(std::u16string::npos, boxes[0].text.find(c.box)) << log;
    EXPECT_EQ(1, Opened(u"Custom Paper Size")) << log;
    for (const auto& played : ui::PlayedActions()) EXPECT_TRUE(played.done) << log;
    EXPECT_EQ(256u, Value(after, 8));
  }
}

}  // namespace

namespace {

// The custom size dialog's OK runs the paper through the tray rules again
// with the size just typed: for a size the chosen tray cannot feed the user
// is asked, and a No keeps the dialog open for another size; the same size
// from a tray that feeds it closes the dialog without a word.
TEST_F(PaperDialogsTest, TheCustomSizeDialogAsksTheTrayRulesAgainAtOk) {
  struct Case {
    const char* what;
    const char16_t* tray;
    int answer;      // to the question, 0: none asked
    uint64_t width;  // dmPaperWidth afterwards
  } cases[] = {
      {"tray 1 feeds nothing under 140 mm, kept", u"Tray 1", IDOK, 1000},
      {"tray 1, and another size typed", u"Tray 1", IDCANCEL, 1500},
      {"the bypass tray feeds it", u"Bypass tray", 0, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui::ResetScript();
    ui::ClearMessageBoxes();
    if (c.answer != 0) ui::PushMessageBoxAnswer(c.answer);
    std::vector<ui::Action> actions = {ui::Click(PAGE_CTRL_PAPER_BUTTON), ui::PickText(PAGE_CTRL_TRAY, c.tray),
                                       ui::PickIndex(PAGE_CTRL_PAPER_SIZE, 12),
                                       ui::Type(PAGE_CTRL_CUSTOM_WIDTH, u"100"),
                                       ui::Type(PAGE_CTRL_CUSTOM_LENGTH, u"200"), ui::Click(kOk)};
    if (c.answer == IDCANCEL) {
      actions.push_back(ui::Type(PAGE_CTRL_CUSTOM_WIDTH, u"150"));
      actions.push_back(ui::Click(kOk));
    }
    actions.push_back(ui::Click(kOk));
    actions.push_back(ui::Click(IDOK));
    const auto after = Sheet(actions);
    std::string log;
    for (const auto& played : ui::PlayedActions()) {
      log += plat::WideToUtf8(played.windowTitle) + ": " + played.effect + (played.done ? "\n" : " (not done)\n");
    }
    const auto boxes = ui::MessageBoxCalls();
    for (const auto& box : boxes) log += "box: " + plat::WideToUtf8(box.text) + "\n";
    ASSERT_EQ(c.answer != 0 ? 1u : 0u, boxes.size()) << log;
    if (c.answer != 0) {
      EXPECT_NE(std::u16string::npos, boxes[0].text.find(u"100 x 200 mm")) << log;
    }
    for (const auto& played : ui::PlayedActions()) EXPECT_TRUE(played.done) << log;
    EXPECT_EQ(c.width, Value(after, 10)) << log;
    EXPECT_EQ(2000u, Value(after, 9)) << log;
  }
}

// With printer-wide margins of 60 mm on each side of the user-defined
// size, a width of 120 mm or less leaves no room: the custom size dialog
// says so and keeps the size typed out of the settings.
TEST_F(PaperDialogsTest, TheCustomSizeDialogRefusesASizeThePaperMarginsCover) {
  ASSERT_NO_FATAL_FAILURE(StorePrinterWideMargin(256, {{600, 600, 600, 600}}));
  const auto after = Sheet({ui::Click(PAGE_CTRL_PAPER_BUTTON), ui::PickText(PAGE_CTRL_TRAY, u"Bypass tray"),
                            ui::PickIndex(PAGE_CTRL_PAPER_SIZE, 12), ui::Type(PAGE_CTRL_CUSTOM_WIDTH, u"110"),
                            ui::Click(kOk), ui::Type(PAGE_CTRL_CUSTOM_WIDTH, u"130"), ui::Click(kOk), ui::Click(kOk),
                            ui::Click(IDOK)});
  const auto boxes = ui::MessageBoxCalls();
  ASSERT_EQ(1u, boxes.size());
  EXPECT_EQ(u"The paper's margins leave no room on a paper of this size.", boxes[0].text);
  EXPECT_EQ(1300u, Value(after, 10)) << "dmPaperWidth";
}

// The length edit takes as many characters as its largest length (432.0
// mm) has: a sixth one typed is not taken.
TEST_F(PaperDialogsTest, TheCustomLengthTakesNoMoreCharactersThanItsLargestValue) {
  const auto after = Sheet({ui::Click(PAGE_CTRL_PAPER_BUTTON), ui::PickIndex(PAGE_CTRL_PAPER_SIZE, 12),
                            ui::Type(PAGE_CTRL_CUSTOM_WIDTH, u"150"), ui::Type(PAGE_CTRL_CUSTOM_LENGTH, u"250.55"),
                            ui::Click(kOk), ui::Click(kOk), ui::Click(IDOK)});
  bool cut = false;
  for (const auto& played : ui::PlayedActions()) cut |= played.effect == "typed \"250.55\", text now \"250.5\"";
  EXPECT_TRUE(cut);
  EXPECT_TRUE(ui::MessageBoxCalls().empty());
  EXPECT_EQ(2505u, Value(after, 9)) << "dmPaperLength";
}

}  // namespace
