// The units, folding, tab margin shift, paper size, installable options,
// communication and input dialogs of the sample's document and device
// settings, played by a scripted user over the host's settings.
#include <gtest/gtest.h>

#include <functional>
#include <filesystem>
#include <fstream>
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
    return PlayActions(layout, actions, prepare, kind);
  }
  int PlayActions(const std::string& layout, const std::vector<Action>& actions, std::function<void()> prepare,
                  uint32_t kind = Qzpf::kSettingsKindDocument) {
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
    boxes_ = plat::ui::MessageBoxCalls();
    dialogs_ = plat::ui::DialogCalls();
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
  // The message boxes of the last play, as "caption: text".
  std::vector<std::u16string> Boxes() {
    std::vector<std::u16string> texts;
    for (const auto& box : boxes_) texts.push_back(box.caption + u": " + box.text);
    return texts;
  }
  std::vector<plat::ui::MessageBoxCall> boxes_;
  std::vector<plat::ui::DialogCall> dialogs_;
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
    std::vector<bool> valueAndText;
    std::vector<bool> units;
    std::u16string shown, unit;
    EXPECT_EQ(Play("DLG_D046_TabMarginShift", c.script,
                   [&](HWND d) {
                     valueAndText = {Enabled(d, 9535), Enabled(d, 9537)};
                     units = {Enabled(d, 9533), Enabled(d, 9534)};
                     shown = Text(d, 9535);
                     unit = Text(d, 9537);
                   }),
              1);
    EXPECT_EQ(valueAndText, std::vector<bool>(2, c.usable));
    EXPECT_EQ(units, std::vector<bool>(2, c.usable));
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

// The units and unit texts of the print position, with the captions
// before the unit texts, show only while the position is adjusted.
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
           for (int id : {9593, 9594, 9595, 9596, 49030, 49031}) shown.push_back(Shown(d, id));
           unit = Text(d, 9595);
         },
         [&] {
           Data()->SetOption("PrintPosition", c.position);
           Data()->SetOption("Units", "Inches");
         });
    EXPECT_EQ(shown, std::vector<bool>(6, c.shown)) << c.position;
    EXPECT_EQ(unit, u"inch") << c.position;
  }
  // Choosing to adjust it brings them back at once.
  std::vector<bool> shown;
  Play("DLG_D024_PrintPosition", "pick 9591 \"Adjusted\"\nok\n",
       [&](HWND d) {
         for (int id : {9593, 9595, 49030}) shown.push_back(Shown(d, id));
       },
       [&] { Data()->SetOption("PrintPosition", "NotAdjust"); });
  EXPECT_EQ(shown, (std::vector<bool>{true, true, true}));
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
// the device staples (15 with "MaxBookletNum_15") without asking; host items 321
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
      {"over the limit", 1, 1, "20", "MaxBookletNum_15", "BiFoldAndStapleMultiple", "15"},
      {"at the limit", 1, 1, "15", "MaxBookletNum_15", "BiFoldAndStapleMultiple", nullptr},
      {"a larger stapler", 1, 1, "20", "MaxBookletNum_20", "BiFoldAndStapleMultiple", nullptr},
      {"no booklet", 0, 1, "20", "MaxBookletNum_15", "BiFoldAndStapleMultiple", nullptr},
      {"no subsets", 1, 0, "20", "MaxBookletNum_15", "BiFoldAndStapleMultiple", nullptr},
      {"another fold", 1, 1, "20", "MaxBookletNum_15", "BiFoldMutiple", nullptr},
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

// The font size in half points (limits 6 to 72): digits and one
// separator; the fraction rounds down to .0 or .5; the stored form always
// takes a full stop.
TEST(FontSize, HalfPointsWithinTheLimits) {
  const struct {
    std::u16string text, separator;
    const char* stored;  // null: refused
  } cases[] = {
      {u"10", u".", "10"},       {u"10.5", u".", "10.5"},   {u"10.7", u".", "10.5"},
      {u"10.3", u".", "10"},     {u"10.", u".", "10"},      {u"72", u".", "72"},
      {u"6", u".", "6"},         {u".5", u".", nullptr},    {u"73", u".", nullptr},
      {u"5.5", u".", nullptr},   {u"10.5.5", u".", nullptr}, {u"1a", u".", nullptr},
      {u"-10", u".", nullptr},   {u"10,5", u",", "10.5"},   {u"10.5", u",", nullptr},
      {u"999999999999999", u".", nullptr}, {u"", u".", nullptr},
  };
  for (const auto& c : cases) {
    Qzpf::WString stored;
    const bool taken = Qzpf::ParseFontSize(c.text, c.separator, 6, 72, &stored);
    EXPECT_EQ(taken, c.stored != nullptr) << plat::WideToUtf8(c.text);
    if (c.stored && taken) {
      EXPECT_EQ(plat::WideToUtf8(stored), c.stored) << plat::WideToUtf8(c.text);
    }
  }
}

// Typed into the dialog: a size it takes is stored when the dialog
// closes; one it refuses brings the range message and keeps it open.
TEST_F(InputDialogsTest, TheFontSizeBoxStoresHalfPointsAndRefusesTheRest) {
  const struct {
    const char* typed;
    const char* stored;  // null: refused
  } cases[] = {{"10.7", "10.5"}, {"12", "12"}, {"73", nullptr}, {"10.55", nullptr}, {"abc", nullptr}};
  for (const auto& c : cases) {
    const std::string script = std::string("type 9631 \"") + c.typed + "\"\nok\n" + (c.stored ? "" : "close\n");
    EXPECT_EQ(Play("DLG_D054_FontSetup", script), c.stored ? 1 : 2) << c.typed;
    const std::vector<std::u16string> boxes = Boxes();
    if (c.stored) {
      EXPECT_EQ(Option("FontSetupNotAppFontSize"), c.stored) << c.typed;
      EXPECT_TRUE(boxes.empty()) << c.typed;
    } else {
      ASSERT_EQ(boxes.size(), 1u) << c.typed;
      EXPECT_EQ(boxes[0], u"Value Out of Range: Font size must lie between 6 and 72.") << c.typed;
    }
  }
}

// The mailbox number (limits 1 to 999) takes digits only; an empty box
// stores 0 and 0 shows as an empty box. A refused number brings the
// range message and the stored number back into the box.
TEST_F(InputDialogsTest, TheMailboxNumberTakesDigitsOnly) {
  const struct {
    const char* typed;
    const char* stored;  // null: refused, 5 kept
  } cases[] = {{"007", "7"}, {"999", "999"}, {"", "0"}, {"0", nullptr}, {"7a", nullptr}, {"-5", nullptr},
               {"+5", nullptr}, {"12345", "123"}};  // the box holds as many digits as the largest number
  for (const auto& c : cases) {
    Play("DLG_D005_Mailbox", std::string("type 9641 \"") + c.typed + "\"\nok\n", nullptr,
         [&] { Data()->SetOptionInt("MailBoxNumber", 5); });
    const std::vector<std::u16string> boxes = Boxes();
    EXPECT_EQ(Option("MailBoxNumber"), c.stored ? c.stored : "5") << c.typed;
    if (c.stored) {
      EXPECT_TRUE(boxes.empty()) << c.typed;
    } else {
      ASSERT_EQ(boxes.size(), 1u) << c.typed;
      EXPECT_EQ(boxes[0], u"Value Out of Range: Mailbox number must lie between 1 and 999.") << c.typed;
    }
  }
  // A stored 0 opens as an empty box.
  std::u16string shown = u"?";
  Play("DLG_D005_Mailbox", "close\n", [&](HWND d) { shown = Text(d, 9641); },
       [&] { Data()->SetOptionInt("MailBoxNumber", 0); });
  EXPECT_EQ(shown, u"");
}

TEST(Digits, OnlyDigitsAndTheNumberStopsAtTheEndOfTheRange) {
  const struct {
    std::u16string text;
    bool read;
    int64_t value;
  } cases[] = {{u"007", true, 7},   {u"4294967296", true, 2147483647}, {u"99999999999999999999999", true, 2147483647},
               {u"", false, 0},     {u"-1", false, 0},                 {u"1 ", false, 0},
               {u"\x0661", false, 0}};  // an Arabic-Indic one is no digit here
  for (const auto& c : cases) {
    int64_t value = -1;
    EXPECT_EQ(Qzpf::ReadDigits(c.text, &value), c.read) << plat::WideToUtf8(c.text);
    if (c.read) {
      EXPECT_EQ(value, c.value) << plat::WideToUtf8(c.text);
    }
  }
}

// The e-mail address takes printable ASCII without blanks; the OK button
// is greyed until an address is stored.
TEST_F(InputDialogsTest, TheEmailAddressIsPrintableAsciiAndEnablesOk) {
  bool before = true, after = false;
  std::u16string shown;
  EXPECT_EQ(Play("DLG_D027_EMail", "close\n", [&](HWND d) { before = Enabled(d, IDOK); }), 2);
  EXPECT_FALSE(before);
  EXPECT_EQ(Play("DLG_D027_EMail", "type 9651 \"ann@example.com\"\nok\n", [&](HWND d) { after = Enabled(d, IDOK); }),
            1);
  EXPECT_TRUE(after);
  EXPECT_EQ(Option("EMailAddress"), "ann@example.com");
  const struct {
    const char* typed;
  } refused[] = {{"ann @example.com"}, {"ann\xC3\xA9@example.com"}, {"\t@x"}};
  for (const auto& c : refused) {
    Play("DLG_D027_EMail", std::string("type 9651 \"") + c.typed + "\"\nclose\n",
         [&](HWND d) { shown = Text(d, 9651); });
    EXPECT_EQ(Option("EMailAddress"), "ann@example.com") << c.typed;
    for (char16_t ch : shown) EXPECT_TRUE(ch >= 33 && ch <= 126) << c.typed << ": the edit is undone";
  }
  Qzpf::CEditBox_EmailAddress box(session_->Info(), Data(), nullptr, "EDT_D027_EMailAddress", 3);
  ASSERT_TRUE(box.Initialize(nullptr));
  box.RebindFeature();
  EXPECT_TRUE(box.IsValidText(std::u16string(64, u'a')));
  EXPECT_FALSE(box.IsValidText(std::u16string(65, u'a')));
  EXPECT_FALSE(box.IsValidText(u"a\x7f"));
  EXPECT_TRUE(box.IsValidText(u"!~"));
}

// The form boxes commit when the dialog closes: a name the name's
// characters refuse asks about the name, a folder with a character no
// path holds about the folder; nothing is stored while the dialog stays.
TEST_F(InputDialogsTest, TheFormBoxesCheckTheirTextWhenTheDialogCloses) {
  std::string whileTyped = "?";
  EXPECT_EQ(Play("DLG_D047_Form", "type 9611 \"Letter_01\"\ntype 9613 \"C:\\\\Forms\\\\\"\nok\n",
                 [&](HWND) { whileTyped = Option("FormName"); }),
            1);
  EXPECT_EQ(whileTyped, "") << "typed text is not committed before OK";
  EXPECT_EQ(Option("FormName"), "Letter_01");
  EXPECT_EQ(Option("FormFolder"), "C:\\Forms\\");
  const struct {
    const char* layout;
    const char* script;
    std::u16string caption;
  } cases[] = {
      {"DLG_D047_Form", "type 9611 \"bad name\"\nok\nclose\n", u"Invalid Name"},
      {"DLG_D053_FormOverlay", "type 9611 \"a.b\"\nok\nclose\n", u"Invalid Name"},
      {"DLG_D047_Form", "type 9613 \"C:\\\\F*\"\nok\nclose\n", u"Invalid Text"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Play(c.layout, c.script), 2) << c.script;
    const auto boxes = boxes_;
    ASSERT_EQ(boxes.size(), 1u) << c.script;
    EXPECT_EQ(boxes[0].caption, c.caption) << c.script;
  }
  EXPECT_EQ(Option("FormName"), "Letter_01");
  EXPECT_EQ(Option("FormFolder"), "C:\\Forms\\");
}

std::string ScriptPath(const std::string& path) {
  std::string layer = "Z:";
  for (char ch : path) layer += ch == '/' ? "\\\\" : std::string(1, ch);
  return layer;
}

// The browse button takes the chosen file's folder and its name without
// the extension; a name longer than the name allows is refused with the
// form file message and the file dialog opens again.
TEST_F(InputDialogsTest, BrowsingForAFormTakesItsFolderAndName) {
  const std::string dir = root_.path() + "/forms";
  std::filesystem::create_directories(dir);
  for (const char* name : {"Invoice.ovl", "AVeryLongFormName.ovl"}) std::ofstream(dir + "/" + name) << "form";
  EXPECT_EQ(Play("DLG_D047_Form", "click 9615\nfile \"" + ScriptPath(dir + "/Invoice.ovl") + "\"\nok\n"), 1);
  EXPECT_EQ(Option("FormName"), "Invoice");
  const std::string folder = Option("FormFolder");
  EXPECT_EQ(folder.substr(folder.size() - 7), "\\forms\\");
  // Too long: refused, asked again, cancelled: nothing changes.
  EXPECT_EQ(Play("DLG_D053_FormOverlay",
                 "click 9615\nfile \"" + ScriptPath(dir + "/AVeryLongFormName.ovl") + "\"\ncancel\nok\n"),
            1);
  const auto boxes = boxes_;
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, u"Invalid Form File");
  EXPECT_EQ(Option("FormOverlayName"), "");
  EXPECT_EQ(Option("FormFolder"), folder);
  // The file dialog the user saw has the description's title; the
  // refused file opened it a second time.
  std::vector<plat::ui::DialogCall> opens;
  for (const auto& call : dialogs_)
    if (call.kind == "open") opens.push_back(call);
  ASSERT_EQ(opens.size(), 2u);
  EXPECT_EQ(opens.back().title, u"Choose the Form File");
  EXPECT_FALSE(opens.back().accepted);
}

// General graphics grey both colour correction lists, whatever their own
// state; the lists stay in view.
TEST_F(InputDialogsTest, GeneralGraphicsGreyTheColourCorrection) {
  const struct {
    const char* mode;
    bool usable;
  } cases[] = {{"General", false}, {"Expert", true}};
  for (const auto& c : cases) {
    std::vector<bool> usable, shown;
    Play("DLG_D022_ColorCorrection", std::string("pick 9661 \"") + c.mode + "\"\nclose\n",
         [&](HWND d) {
           for (int id : {9663, 9664, 9665, 9666}) {
             usable.push_back(Enabled(d, id));
             shown.push_back(Shown(d, id));
           }
         });
    EXPECT_EQ(usable, std::vector<bool>(4, c.usable)) << c.mode;
    EXPECT_EQ(shown, std::vector<bool>(4, true)) << c.mode;
  }
}

// Host items: 8 the paper size (9 A4, 8 A3, 1 Letter), 295 pages per
// sheet (1 one), 321 the booklet (1), 262 the paper fitted onto (267: no
// fitting), 10 and 9 the custom width and length in tenths of a
// millimetre.
TEST_F(InputDialogsTest, TheZoomTellsHowThePaperFitsOrThatNoSingleZoomApplies) {
  const std::u16string several = u"Several pages a sheet or a booklet: no single zoom";
  const struct {
    const char* what;
    std::map<DWORD, uint64_t> host;
    std::u16string zoom;
  } cases[] = {
      {"A4 as it is", {{8, 9}}, u"100%"},
      {"Letter as it is", {{8, 1}}, u"100%"},
      {"A4 fitted onto A3", {{8, 9}, {262, 8}}, u"141%"},
      {"A3 fitted onto A4", {{8, 8}, {262, 9}}, u"71%"},
      {"two pages a sheet", {{8, 9}, {295, 2}}, several},
      {"a booklet, whatever the papers", {{8, 9}, {262, 8}, {321, 1}}, several},
      {"a paper the description has no record of (A6)", {{8, 70}}, u"0%"},
  };
  for (const auto& c : cases) {
    std::map<DWORD, uint64_t> host = {{295, 1}, {321, 0}, {262, 267}};
    for (const auto& h : c.host) host[h.first] = h.second;
    for (const auto& h : host) Host(h.first, h.second);
    std::u16string zoom = u"?";
    Play("DLG_D007_AdvancePaperSelection", "close\n", [&](HWND d) { zoom = Text(d, 9523); });
    EXPECT_EQ(zoom, c.zoom) << c.what;
  }
  // The custom size has no record of its own: zoom 0.
  std::u16string zoom;
  Host(295, 1);
  Host(262, 267);
  Play("DLG_D007_AdvancePaperSelection", "close\n", [&](HWND d) { zoom = Text(d, 9523); },
       [&] { Data()->SetOption("PaperSize", "SpecifySize"); });
  EXPECT_EQ(zoom, u"0%");
}

// The custom size's entry shows the size in whole millimetres, and
// choosing it opens the custom size dialog, also when it is chosen
// already; another size is an ordinary choice.
TEST_F(InputDialogsTest, TheCustomSizeEntryShowsItsSizeAndOpensItsDialog) {
  Host(8, 9);
  Host(10, 2159);
  Host(9, 2794);
  std::vector<std::u16string> entries;
  std::u16string opened;
  auto read = [&](HWND d) {
    HWND combo = GetDlgItem(d, 9521);
    const LRESULT count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
    entries.clear();
    for (LRESULT i = 0; i < count; ++i) {
      WCHAR text[256] = {};
      SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
      entries.push_back(text);
    }
  };
  Play("DLG_D007_AdvancePaperSelection", "close\n", read);
  ASSERT_FALSE(entries.empty());
  EXPECT_EQ(entries.back(), u"Custom Size (215 x 279 mm)");
  for (bool current : {false, true}) {
    opened.clear();
    std::vector<Action> actions;
    std::string error;
    ASSERT_TRUE(plat::ui::ParseScript("pick 9521 \"Custom Size (215 x 279 mm)\"\n", &actions, &error)) << error;
    actions.push_back(plat::ui::Look([&](HWND d) {
      WCHAR title[64] = {};
      GetWindowTextW(d, title, 64);
      opened = title;
    }));
    actions.push_back(plat::ui::Click(IDCANCEL));  // the custom size dialog
    actions.push_back(plat::ui::Click(IDCANCEL));
    PlayActions("DLG_D007_AdvancePaperSelection", actions, [&] {
      if (current) Data()->SetOption("PaperSize", "SpecifySize");
    });
    EXPECT_EQ(opened, u"Custom Paper Size") << current;
  }
  // Another size is chosen as any choice is, and opens nothing.
  opened.clear();
  Play("DLG_D007_AdvancePaperSelection", "pick 9521 \"A3\"\nclose\n", [&](HWND d) {
    WCHAR title[64] = {};
    GetWindowTextW(d, title, 64);
    opened = title;
  });
  EXPECT_EQ(opened, u"Paper Selection");
}

// The device settings' installable options: each row names one piece of
// equipment and its setting; a double-click steps the setting on, past
// hidden settings, and makes the stored network address stale.
TEST_F(InputDialogsTest, TheInstallableOptionsListStepsARowsSettingOnADoubleClick) {
  const auto device = Qzpf::kSettingsKindDevice;
  std::vector<std::pair<std::u16string, std::u16string>> rows;
  Play("DLG_D032_InstallableOptions", "close\n", [&](HWND d) {
    Qzpf::CListBox_OptionList list(session_->Info(), Data(), d, "LST_D032_InstallableOptionList", 3);
    ASSERT_TRUE(list.Initialize(nullptr));
    Qzpf::CMsgInfo refresh(Qzpf::RefreshMessage, 0, 0, d);
    list.Refresh(&refresh);
    for (uint32_t i = 0; i < 4; ++i) rows.emplace_back(list.RowName(i), list.RowSetting(i));
  }, nullptr, device);
  EXPECT_EQ(rows, (std::vector<std::pair<std::u16string, std::u16string>>{{u"Hard Disk", u"Installed"},
                                                                         {u"Duplex Unit", u"Installed"},
                                                                         {u"Booklet Stapler", u"Up to 15 Sheets"},
                                                                         {u"Printer Languages", u"PCL XL"}}));
  const struct {
    const char* what;
    int row;
    const char* featureSet;
    const char* feature;
    std::vector<std::string> steps;  // the setting after each double-click
    bool addressKept;
  } cases[] = {
      {"two settings toggle", 2, "MN", "MaxBookletNumber", {"MaxBookletNum_20", "MaxBookletNum_15"}, false},
      {"three settings cycle", 3, "QZ", "PrinterLanguage", {"PCLXLAndPS", "PSOnly", "PCLXL"}, false},
      {"a hidden setting is stepped past", 3, "MN", "PrinterLanguage", {"PCLXLAndPS", "PCLXL"}, false},
      {"a greyed row changes nothing", 0, "MN", "HardDisk", {"True", "True"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> steps;
    std::string address;
    Play("DLG_D032_InstallableOptions", "pick 9711 " + std::to_string(c.row) + "\nok\n",
         [&](HWND d) {
           for (size_t i = 0; i < c.steps.size(); ++i) {
             SendMessageW(d, WM_COMMAND, MAKEWPARAM(9711, LBN_DBLCLK), reinterpret_cast<LPARAM>(GetDlgItem(d, 9711)));
             steps.push_back(Option(c.feature));
           }
           address = Option("NetworkAddress");
         },
         [&] {
           Data()->SetOption("pfsst_FeatureSet", c.featureSet);
           Data()->SetOption("NetworkAddress", "192.0.2.7");
         },
         device);
    EXPECT_EQ(steps, c.steps);
    EXPECT_EQ(address, c.addressKept ? "192.0.2.7" : "");
  }
  // The settings-to-change list and the Defaults button make it stale too.
  for (const char* script : {"pick 9713 1\nok\n", "click 9715\nok\n"}) {
    std::string address = "?";
    Play("DLG_D032_InstallableOptions", script, [&](HWND) { address = Option("NetworkAddress"); },
         [&] { Data()->SetOption("NetworkAddress", "192.0.2.7"); }, device);
    EXPECT_EQ(address, "") << script;
  }
}

// The printer as the printer-information control answers: counted, with
// its address or without an answer.
int printerQueries = 0;
bool AnsweringPrinter(Qzpf::IDataMgr*, HWND, Qzpf::NString* address) {
  ++printerQueries;
  *address = "192.0.2.7";
  return true;
}
bool SilentPrinter(Qzpf::IDataMgr*, HWND, Qzpf::NString*) {
  ++printerQueries;
  return false;
}

// Switching printer communication on asks the printer first, then keeps
// the choice; switching it off asks nothing; the button asks in any case.
TEST_F(InputDialogsTest, SwitchingCommunicationOnAsksThePrinterFirst) {
  const struct {
    const char* what;
    Qzpf::PrinterQuery printer;
    const char* script;
    int queries;
    const char* communication;
    const char* address;
  } cases[] = {
      {"on, the printer answers", &AnsweringPrinter, "click 9733\nok\n", 1, "On", "192.0.2.7"},
      {"on, no answer: the address is cleared, the choice kept", &SilentPrinter, "click 9733\nok\n", 1, "On", ""},
      {"off asks nothing", &AnsweringPrinter, "click 9732\nok\n", 0, "Off", "10.0.0.1"},
      {"the button asks and records the answer", &AnsweringPrinter, "click 9731\nok\n", 1, "On", "192.0.2.7"},
      {"the button without an answer switches it off", &SilentPrinter, "click 9731\nok\n", 1, "Off", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Qzpf::SetPrinterQuery(c.printer);
    printerQueries = 0;
    EXPECT_EQ(Play("DLG_D038_Communication", c.script, nullptr,
                   [&] {
                     Data()->SetOption("pfsst_FeatureSet", "MN");
                     Data()->SetOption("BiDirectionalCommunication", std::string(c.script) == "click 9732\nok\n" ? "On" : "Off");
                     Data()->SetOption("NetworkAddress", "10.0.0.1");
                   },
                   Qzpf::kSettingsKindDevice),
              1);
    EXPECT_EQ(printerQueries, c.queries);
    EXPECT_EQ(Option("BiDirectionalCommunication"), c.communication);
    EXPECT_EQ(Option("NetworkAddress"), c.address);
  }
}

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Every dialog of the two pages is pictured, and no two look alike.
TEST_F(InputDialogsTest, EachDialogIsPictured) {
  const struct {
    const char* layout;
    uint32_t kind;
  } dialogs[] = {
      {"DLG_D007_AdvancePaperSelection", Qzpf::kSettingsKindDocument},
      {"DLG_D034_SpecifyPaperSize", Qzpf::kSettingsKindDocument},
      {"DLG_D046_TabMarginShift", Qzpf::kSettingsKindDocument},
      {"DLG_D014_Folding", Qzpf::kSettingsKindDocument},
      {"DLG_D024_PrintPosition", Qzpf::kSettingsKindDocument},
      {"DLG_D025_BookletFinishing", Qzpf::kSettingsKindDocument},
      {"DLG_D047_Form", Qzpf::kSettingsKindDocument},
      {"DLG_D053_FormOverlay", Qzpf::kSettingsKindDocument},
      {"DLG_D054_FontSetup", Qzpf::kSettingsKindDocument},
      {"DLG_D005_Mailbox", Qzpf::kSettingsKindDocument},
      {"DLG_D027_EMail", Qzpf::kSettingsKindDocument},
      {"DLG_D022_ColorCorrection", Qzpf::kSettingsKindDocument},
      {"DLG_D032_InstallableOptions", Qzpf::kSettingsKindDevice},
      {"DLG_D038_Communication", Qzpf::kSettingsKindDevice},
  };
  const std::string dir = root_.path() + "/pictures";
  std::filesystem::create_directories(dir);
  std::map<std::string, std::string> pictures;
  for (const auto& d : dialogs) {
    const std::string path = dir + "/" + d.layout + ".png";
    std::u16string layer = u"Z:";
    for (char ch : path) layer += ch == '/' ? u'\\' : static_cast<char16_t>(static_cast<unsigned char>(ch));
    PlayActions(d.layout, {plat::ui::Snapshot(layer), plat::ui::Click(IDCANCEL)}, nullptr, d.kind);
    const std::string bytes = Bytes(path);
    EXPECT_EQ(bytes.substr(0, 4), "\x89PNG") << d.layout;
    EXPECT_GT(bytes.size(), 1000u) << d.layout;
    for (const auto& other : pictures) EXPECT_NE(other.second, bytes) << d.layout << " looks like " << other.first;
    pictures[d.layout] = bytes;
  }
}

}  // namespace
