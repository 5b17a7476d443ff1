// The units, folding, tab margin shift, paper size, installable options,
// communication and input dialogs of the sample's document and device
// settings, played by a scripted user over the host's settings.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "controls/control_table.h"
#include "controls/input_boxes.h"
#include "controls/option_list.h"
#include "controls/paper_size_box.h"
#include "core/value_access.h"
#include "session_fixture.h"
#include "win/commctrl.h"

namespace {

using plat::ui::Action;

class InputDialogsTest : public spguitest::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    Qzpf::InstallFeatureControls();
    plat::ui::ClearMessageBoxes();
  }
  void TearDown() override {
    Qzpf::SetPrinterQuery(nullptr);
    Qzpf::SetDialogControlMaker(nullptr);
    Qzpf::SetDialogClassMaker(nullptr);
    plat::ui::ClearMessageBoxes();
    SessionTest::TearDown();
  }
  // Opens the dialog over the session's settings, which `prepare` may
  // change first, and plays the script on it; `look` runs before the
  // script's last action. 1 OK, 2 not OK.
  int Play(const std::string& layout, const std::string& script, std::function<void(HWND)> look = nullptr,
           std::function<void()> prepare = nullptr, uint32_t kind = Qzpf::kSettingsKindDocument) {
    std::vector<Action> actions;
    std::string error;
    EXPECT_TRUE(plat::ui::ParseScript(script, &actions, &error)) << error;
    if (look) {
      auto end = actions.end();
      if (!actions.empty()) --end;
      actions.insert(end, plat::ui::Look(look));
    }
    // Each opening is a session of its own: it reads the host's settings
    // anew.
    session_.reset();
    session_ = std::make_unique<Qzpf::CSettingsSession>(printer_, &callbacks_);
    std::unique_ptr<Qzpf::CDspDlg> dialog = session_->Make(layout);
    EXPECT_NE(dialog, nullptr) << layout;
    if (!dialog) return 0;
    session_->Start(dialog.get(), nullptr, kind);
    if (prepare) prepare();
    plat::ui::PushActions(actions);
    const int answer = session_->Run(dialog.get(), nullptr, kind);
    for (const auto& played : plat::ui::PlayedActions())
      if (!played.done) ADD_FAILURE() << layout << ": not played: " << played.effect;
    plat::ui::ResetScript();
    return answer;
  }
  // The driver's settings, by the items the host hands the library.
  void Host(DWORD item, uint64_t value) {
    const DM_FEATURE_ID feature = PAGE_MapSpItemId(item);
    DM_VALUE_TYPE type = 0;
    uint32_t length = 0;
    uint64_t slot = 0;
    ASSERT_EQ(DM_GetValue(feature, devmode_.data(), second_.data(), &type, &length, &slot), DMR_OK) << item;
    ASSERT_EQ(DM_SetValue(feature, devmode_.data(), second_.data(), type, length, &value), DMR_OK) << item;
  }
  uint64_t HostValue(DWORD item) {
    DM_VALUE_TYPE type = 0;
    uint32_t length = 0;
    uint64_t slot = 0;
    EXPECT_EQ(DM_GetValue(PAGE_MapSpItemId(item), devmode_.data(), second_.data(), &type, &length, &slot), DMR_OK);
    return slot;
  }
  static std::u16string Text(HWND dialog, int id) {
    WCHAR buffer[512] = {};
    GetDlgItemTextW(dialog, id, buffer, 512);
    return buffer;
  }
  static bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }
  static bool Shown(HWND dialog, int id) { return IsWindowVisible(GetDlgItem(dialog, id)) != FALSE; }
  std::vector<std::u16string> Boxes() {
    std::vector<std::u16string> texts;
    for (const auto& box : plat::ui::MessageBoxCalls()) texts.push_back(box.caption + u": " + box.text);
    plat::ui::ClearMessageBoxes();
    return texts;
  }
};

// Host items: 4120 the tab margin shift (0 none, 1 letter, 2 A4, 3
// custom), 4117 its amount in tenths of a millimetre.
TEST_F(InputDialogsTest, TheTabMarginShiftSetsItsAmountAndUnitsAndDimsThemUnlessCustom) {
  const struct {
    const char* what;
    uint64_t shift, amount;
    std::string script;
    uint64_t storedShift, storedAmount;
    const char* storedUnits;
    bool usable;
    std::u16string shown;
  } cases[] = {
      {"a letter template: half an inch, shown in inches", 0, 0, "pick 9531 \"Letter Tab Template\"\nok\n", 1, 127,
       "Inches", false, u"0.50"},
      {"an A4 template: 12.7 mm, shown in millimetres", 3, 0, "click 9534\npick 9531 \"A4 Tab Template\"\nok\n", 2,
       127, "Millimeter", false, u"12.7"},
      {"no shift: nothing, the units left as the user chose them", 3, 80,
       "click 9534\npick 9531 \"No Shift\"\nok\n", 0, 0, "Inches", false, u"0.00"},
      {"custom keeps the amount and lets the user change it", 0, 45,
       "pick 9531 \"Custom\"\nclick 9533\nok\n", 3, 45, "Millimeter", true, u"4.5"},
      {"the same template again leaves a changed amount alone", 1, 80,
       "pick 9531 \"Letter Tab Template\"\nok\n", 1, 80, "Inches", false, u"0.31"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Host(4120, c.shift);
    Host(4117, c.amount);
    bool usable = !c.usable, unitsUsable = !c.usable;
    std::u16string shown, unit;
    EXPECT_EQ(Play("DLG_D046_TabMarginShift", c.script,
                   [&](HWND d) {
                     usable = Enabled(d, 9535);
                     unitsUsable = Enabled(d, 9533) && Enabled(d, 9534);
                     shown = Text(d, 9535);
                     unit = Text(d, 9537);
                   }),
              1);
    EXPECT_EQ(usable, c.usable);
    EXPECT_EQ(unitsUsable, c.usable);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(unit, std::string(c.storedUnits) == "Inches" ? u"inch" : u"mm");
    EXPECT_EQ(HostValue(4120), c.storedShift);
    EXPECT_EQ(HostValue(4117), c.storedAmount);
    EXPECT_EQ(Option("Units"), c.storedUnits);
  }
}

// A custom amount is typed in the shown unit and kept in tenths of a
// millimetre; Cancel gives the host back what it had.
TEST_F(InputDialogsTest, ACustomTabMarginShiftIsTypedInTheShownUnit) {
  Host(4120, 3);
  Host(4117, 0);
  EXPECT_EQ(Play("DLG_D046_TabMarginShift", "click 9533\ntype 9535 \"6.5\"\nok\n"), 1);
  EXPECT_EQ(HostValue(4117), 65u);
  EXPECT_EQ(Play("DLG_D046_TabMarginShift", "click 9534\ntype 9535 \"0.5\"\nok\n"), 1);
  EXPECT_EQ(HostValue(4117), 127u);
  EXPECT_EQ(Play("DLG_D046_TabMarginShift", "pick 9531 \"No Shift\"\nclose\n"), 2);
  EXPECT_EQ(HostValue(4120), 3u);
  EXPECT_EQ(HostValue(4117), 127u);
}

// The units and unit texts of the print position show only while the
// position is adjusted.
TEST_F(InputDialogsTest, ThePrintPositionsUnitsShowOnlyWhileItIsAdjusted) {
  const struct {
    const char* position;
    bool shown;
  } cases[] = {{"NotAdjust", false}, {"Adjust", true}};
  for (const auto& c : cases) {
    std::vector<bool> shown;
    std::u16string unit;
    Play("DLG_D024_PrintPosition", "close\n",
         [&](HWND d) {
           for (int id : {9593, 9594, 9595, 9596}) shown.push_back(Shown(d, id));
           unit = Text(d, 9595);
         },
         [&] {
           Data()->SetOption("PrintPosition", c.position);
           Data()->SetOption("Units", "Inches");
         });
    EXPECT_EQ(shown, std::vector<bool>(4, c.shown)) << c.position;
    EXPECT_EQ(unit, u"inch") << c.position;
  }
  // Choosing to adjust it brings them back at once.
  std::vector<bool> shown;
  Play("DLG_D024_PrintPosition", "pick 9591 \"Adjusted\"\nok\n",
       [&](HWND d) {
         for (int id : {9593, 9595}) shown.push_back(Shown(d, id));
       },
       [&] { Data()->SetOption("PrintPosition", "NotAdjust"); });
  EXPECT_EQ(shown, (std::vector<bool>{true, true}));
  EXPECT_EQ(Option("PrintPosition"), "Adjust");
}

// Host item 321: 0 no booklet, 1 a booklet.
TEST_F(InputDialogsTest, TheCentreMarginsUnitsFollowTheBookletAndTheMargin) {
  const struct {
    uint64_t layout;
    const char* margin;
    bool units, text;
  } cases[] = {
      {0, "On", false, true},
      {1, "On", true, true},
      {1, "Off", true, false},
  };
  for (const auto& c : cases) {
    Host(321, c.layout);
    bool units = !c.units, text = !c.text;
    Play("DLG_D025_BookletFinishing", "close\n",
         [&](HWND d) {
           units = Enabled(d, 9603) && Enabled(d, 9604);
           text = Enabled(d, 9605);
         },
         [&] { Data()->SetOption("CenterMargin", c.margin); });
    EXPECT_EQ(units, c.units) << c.layout << " " << c.margin;
    EXPECT_EQ(text, c.text) << c.layout << " " << c.margin;
  }
}

// A group title is greyed exactly when its whole group is: on A3 (host
// item 8 value 8) both letter folds and the outside Z-fold are, the inside
// Z-fold is not.
TEST_F(InputDialogsTest, AFoldingTitleIsGreyedWhenItsWholeGroupIs) {
  const struct {
    uint64_t paper;
    std::vector<bool> titles;  // half fold, half fold of sets, letter fold, Z-fold
    std::vector<bool> buttons;  // letter fold inside, Z-fold inside, Z-fold outside
  } cases[] = {
      {9, {true, true, true, true}, {true, true, true}},
      {8, {true, true, false, true}, {false, true, false}},
  };
  for (const auto& c : cases) {
    Host(8, c.paper);
    std::vector<bool> titles, buttons;
    std::u16string title;
    Play("DLG_D014_Folding", "close\n", [&](HWND d) {
      for (int id : {9580, 9581, 9582, 9583}) titles.push_back(Enabled(d, id));
      for (int id : {9576, 9578, 9579}) buttons.push_back(Enabled(d, id));
      title = Text(d, 9582);
    });
    EXPECT_EQ(titles, c.titles) << c.paper;
    EXPECT_EQ(buttons, c.buttons) << c.paper;
    EXPECT_EQ(title, u"Letter Fold");
  }
}

// Half fold and staple in subsets lowers the sheets per subset to what
// the device staples (15 with "Sheets_15") without asking; host items 321
// (1 booklet) and 446 (1 custom subsets). The folding itself is the
// driver's setting, which the host keeps to itself, so the rule is asked
// of the folding buttons' handler over the session's settings.
TEST_F(InputDialogsTest, HalfFoldAndStapleInSubsetsLowersTheSheetsSilently) {
  const struct {
    const char* what;
    uint64_t layout, divide;
    const char* sheets;
    const char* limit;
    const char* option;
    const char* lowered;  // null: the rule does not hold
  } cases[] = {
      {"over the limit", 1, 1, "20", "Sheets_15", "BiFoldAndStapleMultiple", "15"},
      {"at the limit", 1, 1, "15", "Sheets_15", "BiFoldAndStapleMultiple", nullptr},
      {"a larger stapler", 1, 1, "20", "Sheets_20", "BiFoldAndStapleMultiple", nullptr},
      {"no booklet", 0, 1, "20", "Sheets_15", "BiFoldAndStapleMultiple", nullptr},
      {"no subsets", 1, 0, "20", "Sheets_15", "BiFoldAndStapleMultiple", nullptr},
      {"another fold", 1, 1, "20", "Sheets_15", "BiFoldMutiple", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Host(321, c.layout);
    Host(446, c.divide);
    session_ = std::make_unique<Qzpf::CSettingsSession>(printer_, &callbacks_);
    StartSession();
    Data()->SetOption("SheetsPerSubsets", c.sheets);
    Data()->SetOption("MaxBookletNumber", c.limit);
    Qzpf::CCstHandler_FoldingType handler(Data());
    Qzpf::dmgr::CWhyCstInfo why;
    ASSERT_TRUE(handler.CheckOptionChange(nullptr, 0, "FoldingType", c.option, &why));
    Qzpf::dmgr::CFinalSolutionsInfo solutions;
    ASSERT_TRUE(handler.FindFinalSolutions(nullptr, 0, "FoldingType", c.option, &solutions));
    std::string sheets;
    for (const auto& solution : solutions.solutions)
      if (solution.first == "SheetsPerSubsets") sheets = solution.second;
    EXPECT_EQ(sheets, c.lowered ? c.lowered : "");
    if (c.lowered) {
      EXPECT_EQ(why.action, Qzpf::dmgr::kCstSilentChange);
    }
  }
}

}  // namespace
