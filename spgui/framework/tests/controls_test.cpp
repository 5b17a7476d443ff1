// The generic controls over the sample description, driven by the
// scripted user: what each kind of feature is shown as, how choices,
// typed texts and numbers reach the settings, and the start of the
// printer status program.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <thread>

#include "framework/dsp_info.h"
#include "framework/edit_controls.h"
#include "framework/menus.h"
#include "plat/sysroot.h"
#include "plat/ui_script.h"
#include "session_fixture.h"
#include "win/commctrl.h"
#include "win/prsht.h"
#include "win/window.h"
#include "win/wingdi.h"

namespace {

using Qzpf::CDspInfo;
using Qzpf::CDspInfo_Select;
using Qzpf::WString;

class ControlsTest : public spguitest::SessionTest {
 protected:
  int Play(const char* script, const char* sheet = "PSH_DevSettings") {
    std::vector<plat::ui::Action> actions;
    std::string error;
    EXPECT_TRUE(plat::ui::ParseScript(script, &actions, &error)) << error;
    plat::ui::PushActions(actions);
    const int answer = session_->Open(sheet, nullptr, Qzpf::kSettingsKindDevice);
    EXPECT_EQ(plat::ui::PendingActions(), 0u) << script;
    boxes_ = plat::ui::MessageBoxCalls();
    plat::ui::ResetScript();
    return answer;
  }
  std::vector<plat::ui::MessageBoxCall> boxes_;  // shown during the last play
};

TEST_F(ControlsTest, EachKindOfFeatureGetsItsDisplayInformation) {
  StartSession();
  struct Case {
    const char* feature;
    const char* kind;
    int32_t maxLength, minLength, maxValue, minValue;
  } cases[] = {
      {"SPPaperType", "select", 0, 0, 0, 0},
      {"PrinterLocation", "text", 32, 0, 0, 0},
      {"StatusInterval", "value", 3, 0, 600, 5},  // "600" and "5": the longer text counts
      {"InvokeBidi", "plain", 0, 0, 0, 0},
      {"NoSuchFeature", "plain", 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    std::unique_ptr<CDspInfo> info(CDspInfo::Create(Data(), c.feature, nullptr));
    const char* kind = dynamic_cast<Qzpf::CDspInfo_SelectText*>(info.get()) ? "selecttext"
                       : dynamic_cast<CDspInfo_Select*>(info.get())         ? "select"
                       : dynamic_cast<Qzpf::CDspInfo_Text*>(info.get())     ? "text"
                       : dynamic_cast<Qzpf::CDspInfo_Value*>(info.get())    ? "value"
                                                                             : "plain";
    EXPECT_STREQ(kind, c.kind) << c.feature;
    EXPECT_TRUE(info->GetFeatureName().empty()) << "created unbound";
    EXPECT_TRUE(info->SetFeature(c.feature));
    EXPECT_FALSE(info->SetFeature(c.feature)) << "bound already";
    EXPECT_EQ(info->GetMaxLength(), c.maxLength) << c.feature;
    EXPECT_EQ(info->GetMinLength(), c.minLength) << c.feature;
    EXPECT_EQ(info->GetMaxValue(), c.maxValue) << c.feature;
    EXPECT_EQ(info->GetMinValue(), c.minValue) << c.feature;
    // Indexes beyond the list, a list's "no selection" among them, are
    // answered harmlessly.
    EXPECT_TRUE(info->GetOptionName(1000).empty());
    EXPECT_TRUE(info->GetOptionText(static_cast<uint32_t>(-1)).empty());
  }
  // The current value follows the setting only when asked, and a change
  // through the value's own path is made under the constraints.
  std::unique_ptr<CDspInfo> interval(CDspInfo::Create(Data(), "StatusInterval", nullptr));
  interval->SetFeature("StatusInterval");
  EXPECT_TRUE(interval->UpdateCurrent());
  EXPECT_EQ(interval->GetValue(), 30);
  EXPECT_FALSE(interval->UpdateCurrent());
  EXPECT_TRUE(interval->ChangeValue(nullptr, 45));
  EXPECT_EQ(Option("StatusInterval"), "45");
  EXPECT_FALSE(interval->ChangeValue(nullptr, 45)) << "no change, nothing asked";
}

TEST_F(ControlsTest, VisiblePositionsSkipHiddenOptionsAndTheNextSelectableWraps) {
  CDspInfo_Select info(Data(), nullptr);
  // Added before the existing ones: the list ends up A..E.
  const Qzpf::DisplayState states[] = {0, 7, 6, 7, 0};
  for (int i = 4; i >= 0; --i) info.AddOption(std::string(1, static_cast<char>('A' + i)), u"", states[i]);
  ASSERT_EQ(info.GetOptionName(0), "A");
  const struct {
    uint32_t count, visible;
  } counts[] = {{0, 0}, {1, 1}, {3, 2}, {5, 3}};
  for (const auto& c : counts) EXPECT_EQ(info.CountVisibleOptions(c.count), c.visible) << c.count;
  const struct {
    uint32_t position, index;
  } positions[] = {{0, 0}, {1, 2}, {2, 4}, {3, 0}};
  for (const auto& c : positions) EXPECT_EQ(info.VisibleToIndex(c.position), c.index) << c.position;
  const struct {
    uint32_t current, next;
  } steps[] = {{4, 0}, {0, 4}, {2, 4}};
  for (const auto& c : steps) {
    info.SetCurrentIndex(c.current);
    EXPECT_EQ(info.NextSelectableIndex(), c.next) << c.current;
  }
  info.ClearOptions();
  EXPECT_EQ(info.GetOptionCount(), 0u);
  EXPECT_EQ(info.GetCurrentIndex(), 0u);
}

// The status page as the user fills it: radio buttons, a list, a text and
// a number, each reaching the setting.
TEST_F(ControlsTest, TheStatusPageTakesWhatTheUserChoosesAndTypes) {
  const struct {
    const char* script;
    const char* notice;
    const char* location;
    const char* interval;
    const char* volume;
  } cases[] = {
      {"tab 1\nclick 4725\ntype 4728 \"Room 12\"\ntype 4732 \"007\"\nclick 4723\nok\n", "Off", "Room 12", "7",
       "4"},
      {"tab 1\nclick 4725\ntype 4732 \"120\"\ntype 4728 \"Hall\"\nscroll 4735 10\nok\n", "All", "Hall", "120",
       "10"},
      // A location longer than its limit is cut by the field itself; the
      // rest is what the last OK stored in the printer's data.
      {"tab 1\ntype 4728 \"123456789012345678901234567890123456\"\nscroll 4735 0\nok\n", "All",
       "12345678901234567890123456789012", "120", "0"},
  };
  for (const auto& c : cases) {
    session_ = std::make_unique<Qzpf::CSettingsSession>(printer_, &callbacks_);
    EXPECT_EQ(Play(c.script), IDOK) << c.script;
    EXPECT_EQ(Option("StatusNotice"), c.notice) << c.script;
    Qzpf::WString location;
    Data()->GetOptionW("PrinterLocation", &location);
    EXPECT_EQ(plat::WideToUtf8(location), c.location) << c.script;
    EXPECT_EQ(Option("StatusInterval"), c.interval) << c.script;
    EXPECT_EQ(Option("AlertVolume"), c.volume) << c.script;
  }
}

TEST_F(ControlsTest, ANumberOutOfRangeIsRefusedWithTheRangeMessage) {
  // The number is checked when the user leaves it: the message names the
  // item and its range, the old value returns, and the page closes with
  // the setting unchanged.
  EXPECT_EQ(Play("tab 1\ntype 4732 \"3\"\ntype 4728 \"x\"\nok\n"), IDOK);
  EXPECT_EQ(Option("StatusInterval"), "30");
  const auto& boxes = boxes_;
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, u"Value Out of Range");
  EXPECT_NE(boxes[0].text.find(u"between 5 and 600"), std::u16string::npos) << plat::WideToUtf8(boxes[0].text);
}

TEST_F(ControlsTest, TheListShowsTheOptionsAndTheCheckBoxItsOnOption) {
  std::vector<std::string> types;
  Data()->GetOptionList("SPPaperType", &types, 0);
  ASSERT_GT(types.size(), 1u);
  EXPECT_EQ(Play("tab 1\npick 4726 1\nok\n"), IDOK);
  EXPECT_EQ(Option("SPPaperType"), types[1]);
  session_ = std::make_unique<Qzpf::CSettingsSession>(printer_, &callbacks_);
  EXPECT_EQ(Play("check 4715\nok\n"), IDOK);
  EXPECT_EQ(Option("AccountPopup_Admin"), "On");
}

// The status program is the description's bare file name in the driver
// folder; it is started with the printer's name and "-u" as arguments of
// their own, and only when it is a regular program.
TEST_F(ControlsTest, TheStatusButtonStartsTheStatusProgramOfTheDriverFolder) {
  const std::string program = plat::ToHostPath(DriverFolder()) + "/statmon";
  const std::string record = plat::SysRoot() + "/statmon-args.txt";
  enum class Kind { kProgram, kNotRunnable, kFolder };
  const struct {
    Kind kind;
    bool started;
  } cases[] = {{Kind::kProgram, true}, {Kind::kNotRunnable, false}, {Kind::kFolder, false}};
  for (const auto& c : cases) {
    std::filesystem::remove_all(program);
    std::filesystem::remove(record);
    if (c.kind == Kind::kFolder) {
      std::filesystem::create_directory(program);
    } else {
      std::ofstream(program) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << record
                             << ".part'\nmv '" << record << ".part' '" << record << "'\n";
      chmod(program.c_str(), c.kind == Kind::kProgram ? 0755 : 0644);
    }
    session_ = std::make_unique<Qzpf::CSettingsSession>(printer_, &callbacks_);
    EXPECT_EQ(Play("tab 1\nclick 4721\nok\n"), IDOK);
    bool seen = false;
    for (int i = 0; i < 200 && !seen; ++i) {
      seen = std::filesystem::exists(record);
      if (!seen && c.started) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      if (!c.started) break;
    }
    EXPECT_EQ(seen, c.started) << static_cast<int>(c.kind);
    if (!seen) continue;
    std::ifstream in(record);
    std::vector<std::string> args;
    for (std::string line; std::getline(in, line);) args.push_back(line);
    EXPECT_EQ(args, (std::vector<std::string>{host::kSamplePrinterName, "-u"}));
  }
  std::filesystem::remove_all(program);
}

}  // namespace

namespace {

// A page move of the slider steps by the feature's frequency and stops at
// its range.
TEST_F(ControlsTest, ASliderPageMoveStepsByItsFrequencyWithinTheRange) {
  StartSession();
  std::unique_ptr<Qzpf::CDspDlg> sheet = session_->Make("PSH_DevSettings");
  ASSERT_NE(sheet, nullptr);
  HWND window = CreateWindowExW(0, u"STATIC", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  Qzpf::CSliderCtrl slider(session_->Info(), Data(), window, "SLD_P4720_AlertVolume", 3, 1);
  ASSERT_TRUE(slider.Initialize(nullptr));
  slider.Refresh(nullptr);
  EXPECT_EQ(slider.GetFrequency(), 2);
  const struct {
    WORD code;
    const char* volume;
  } steps[] = {{TB_PAGEDOWN, "6"}, {TB_PAGEDOWN, "8"}, {TB_PAGEDOWN, "10"}, {TB_PAGEDOWN, "10"},
               {TB_PAGEUP, "8"}};
  for (const auto& s : steps) {
    Qzpf::CMsgInfo message(WM_HSCROLL, MAKEWPARAM(s.code, 0), 0, window);
    slider.OnHScroll(&message);
    EXPECT_EQ(Option("AlertVolume"), s.volume) << s.code;
  }
  DestroyWindow(window);
}

}  // namespace

namespace {

TEST(LengthUnits, StoredTenthsOfAMillimetreAndTheShownValues) {
  const struct {
    int unit;
    int32_t stored, shown;
  } toShown[] = {{0, 2105, 2105}, {1, 2540, 1000}, {1, 318, 125}, {2, 254, 72}, {1, -2540, -1000}, {2, 0, 0}};
  for (const auto& c : toShown) EXPECT_EQ(Qzpf::StoredToShown(c.stored, c.unit), c.shown) << c.unit << " " << c.stored;
  const struct {
    int unit;
    int32_t shown, stored;
  } toStored[] = {{0, 125, 125}, {1, 125, 318}, {1, 150, 381}, {2, 72, 254}, {1, -125, -318}};
  for (const auto& c : toStored) EXPECT_EQ(Qzpf::ShownToStored(c.shown, c.unit), c.stored) << c.unit << " " << c.shown;
  // Far beyond any paper the conversion stays in range instead of wrapping.
  EXPECT_EQ(Qzpf::ShownToStored(INT32_MAX, 1), INT32_MAX);
  EXPECT_EQ(Qzpf::ToEditLines(u"a\nb"), u"a\r\nb");
}

// The integer check of a number box over "StatusInterval" (5 to 600):
// what is rejected, and the canonical text of what is taken.
TEST_F(ControlsTest, IntegerTextsAreCheckedAndWrittenCanonically) {
  StartSession();
  HWND dialog = CreateWindowExW(0, u"STATIC", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  Qzpf::CEditBox_Value box(session_->Info(), Data(), dialog, "SPN_P4720_Interval", 3);
  Qzpf::CSpinEditBox spin(session_->Info(), Data(), dialog, "SPN_P4720_Interval", 3);
  ASSERT_TRUE(box.Initialize(nullptr));
  ASSERT_TRUE(spin.Initialize(nullptr));
  box.Refresh(nullptr);
  spin.Refresh(nullptr);
  EXPECT_EQ(spin.GetSpinId(), 4734);
  const struct {
    const char16_t* text;
    bool rejected;
    const char16_t* after;  // the text as the check leaves it
    bool spinRejected;
  } cases[] = {
      {u"", true, u"", true},          {u"abc", true, u"abc", true},   {u"-", true, u"", true},
      {u"-0", true, u"-", true},       {u"007", false, u"7", false},   {u"3", true, u"3", true},
      {u"600", false, u"600", false},  {u"601", true, u"601", true},   {u"1,234", true, u"1,234", true},
      {u"1,00", true, u"1,00", false}, {u"99999999999", true, u"99999999999", true},
  };
  for (const auto& c : cases) {
    std::u16string text = c.text;
    EXPECT_EQ(box.IsInputRejected(&text), c.rejected) << plat::WideToUtf8(c.text);
    EXPECT_EQ(text, c.after) << plat::WideToUtf8(c.text);
    text = c.text;
    EXPECT_EQ(spin.IsInputRejected(&text), c.spinRejected) << "spin " << plat::WideToUtf8(c.text);
  }
  DestroyWindow(dialog);
}

}  // namespace

namespace {

// The summary tree shows the groups whose settings the model has, each
// with its settings; the fax group, whose only setting the printer lacks,
// is left out.
TEST_F(ControlsTest, TheTreeKeepsTheGroupsOfTheModelsFeaturesOnly) {
  StartSession();
  HWND dialog = CreateWindowExW(0, u"STATIC", u"", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
  HWND tree = CreateWindowExW(0, WC_TREEVIEWW, u"", WS_CHILD | WS_VISIBLE, 0, 0, 200, 150, dialog,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(4761)), nullptr, nullptr);
  ASSERT_NE(tree, nullptr);
  Qzpf::CTreeView view(session_->Info(), Data(), dialog, "TRE_P4760_Settings", 3);
  ASSERT_TRUE(view.Initialize(nullptr));
  std::vector<std::pair<std::string, std::vector<std::string>>> shown;
  for (const auto& group : view.GetChildren()) {
    WString text;
    group->GetNodeText(&text);
    std::vector<std::string> leaves;
    for (const auto& leaf : group->GetChildren()) leaves.push_back(leaf->GetName());
    shown.emplace_back(plat::WideToUtf8(text), leaves);
  }
  EXPECT_EQ(shown, (std::vector<std::pair<std::string, std::vector<std::string>>>{
                       {"Status", {"NOD_P4760_Notice", "NOD_P4760_Interval"}},
                       {"Accounts", {"NOD_P4760_AccountMode"}}}));
  view.Fill(nullptr);
  EXPECT_EQ(SendMessageW(tree, TVM_GETCOUNT, 0, 0), 5);
  // Changed settings do not rebuild the generic tree.
  Data()->SetOption("StatusNotice", "All");
  view.Refresh(nullptr);
  EXPECT_EQ(SendMessageW(tree, TVM_GETCOUNT, 0, 0), 5);
  DestroyWindow(dialog);
}

}  // namespace


namespace {

// The status menu: a leading separator and one that follows another are
// left out, ids run without gaps from the menu's own item on, the current
// option is checked, and a command changes the setting.
TEST_F(ControlsTest, AMenuNumbersItsItemsAndRunsTheCommandPicked) {
  StartSession();
  std::unique_ptr<Qzpf::CMenuEntry> entry(Qzpf::CreateMenuEntry(session_->Info(), Data(), nullptr, 21,
                                                                "MN_P4720_Status", 1));
  auto* menu = dynamic_cast<Qzpf::CMenu*>(entry.get());
  ASSERT_NE(menu, nullptr);
  std::vector<std::string> kinds;
  for (const auto& e : menu->GetEntries())
    kinds.push_back(dynamic_cast<Qzpf::CMenuSeparator*>(e.get()) ? "separator" : e->GetName());
  EXPECT_EQ(kinds, (std::vector<std::string>{"MNI_P4720_Notice", "separator", "MNI_P4720_PaperType"}));
  std::vector<std::string> types;
  Data()->GetOptionList("SPPaperType", &types, 0);
  // Own item 1, three notices 2 to 4, the separator 5, then the papers.
  EXPECT_EQ(menu->GetEntries()[1]->GetNextCommandId(), 6);
  EXPECT_EQ(menu->GetNextCommandId(), 6 + types.size());
  EXPECT_FALSE(menu->OnMenuCommand(1)) << "the menu's own item is no command";
  EXPECT_TRUE(menu->OnMenuCommand(4));
  EXPECT_EQ(Option("StatusNotice"), "All");
  EXPECT_TRUE(menu->OnMenuCommand(7));
  EXPECT_EQ(Option("SPPaperType"), types[1]);
  EXPECT_FALSE(menu->OnMenuCommand(static_cast<uint16_t>(6 + types.size())));
}

// The More button opens the menu below itself; the user's pick reaches
// the setting.
TEST_F(ControlsTest, TheMoreButtonOpensItsMenu) {
  EXPECT_EQ(Play("tab 1\nclick 4737\nmenu \"All messages\"\nok\n"), IDOK);
  EXPECT_EQ(Option("StatusNotice"), "All");
}

}  // namespace

namespace {

// The notice picture cycles through the options with each click, back to
// the first after the last.
TEST_F(ControlsTest, ClickingTheNoticePictureSelectsTheNextOption) {
  const struct {
    const char* start;
    int clicks;
    const char* after;
  } cases[] = {{"Errors", 1, "All"}, {"All", 1, "Off"}, {"Off", 3, "Off"}};
  for (const auto& c : cases) {
    session_ = std::make_unique<Qzpf::CSettingsSession>(printer_, &callbacks_);
    StartSession();
    Data()->SetOption("StatusNotice", c.start);
    Data()->SaveSettings(printer_, Qzpf::kSettingsKindDevice);
    std::string script = "tab 1\n";
    for (int i = 0; i < c.clicks; ++i) script += "click 4738\n";
    EXPECT_EQ(Play((script + "ok\n").c_str()), IDOK);
    EXPECT_EQ(Option("StatusNotice"), c.after) << c.start << " " << c.clicks;
  }
}

// The picture of the current option is painted over its item with the
// dialog's colour where the bitmap is magenta.
TEST_F(ControlsTest, ThePictureIsPaintedWithMagentaTransparent) {
  StartSession();
  HWND dialog = CreateWindowExW(0, u"STATIC", u"", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr, nullptr,
                                nullptr);
  HWND item = CreateWindowExW(0, u"STATIC", u"", WS_CHILD | WS_VISIBLE, 0, 0, 40, 40, dialog,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(4738)), nullptr, nullptr);
  ASSERT_NE(item, nullptr);
  Qzpf::CSelectOptionBitmap picture(session_->Info(), Data(), dialog, "BMP_P4720_Notice", 3);
  ASSERT_TRUE(picture.Initialize(nullptr));
  picture.Refresh(nullptr);
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
  ASSERT_TRUE(plat::ui::SnapshotPixels(item, &width, &height, &pixels));
  EXPECT_EQ(picture.PaintedSize().cx, 32);
  size_t magenta = 0, yellow = 0;
  for (uint32_t p : pixels) {
    if ((p & 0xFFFFFF) == 0xFF00FF) ++magenta;
    if ((p & 0xFFFFFF) == 0xF5D728) ++yellow;
  }
  EXPECT_EQ(magenta, 0u);
  EXPECT_GT(yellow, 50u);
  DestroyWindow(dialog);
}

}  // namespace

namespace {

// The contact drop-down takes a choice from its list as that option and a
// typed text as it was typed.
TEST_F(ControlsTest, TheContactDropDownTakesAChoiceOrATypedText) {
  const struct {
    const char* script;
    const char* contact;
  } cases[] = {
      {"tab 2\ntype 4765 \"Room 3 desk\"\nok\n", "Room 3 desk"},
      {"tab 2\npick 4765 1\nok\n", "Service"},
  };
  for (const auto& c : cases) {
    session_ = std::make_unique<Qzpf::CSettingsSession>(printer_, &callbacks_);
    EXPECT_EQ(Play(c.script), IDOK) << c.script;
    WString contact;
    Data()->GetOptionW("PrinterContact", &contact);
    EXPECT_EQ(plat::WideToUtf8(contact), c.contact) << c.script;
  }
}

}  // namespace

namespace {

TEST(TimeOfDay, PackedAsHourAndMinuteWithinTheDay) {
  const struct {
    uint32_t hour, minute;
    uint16_t packed;
  } packs[] = {{14, 30, 0x0E1E}, {8, 5, 0x0805}, {0, 0, 0}, {23, 59, 0x173B}, {99, 99, 0x173B}, {24, 0, 0x1700}};
  for (const auto& p : packs) EXPECT_EQ(Qzpf::PackTime(p.hour, p.minute), p.packed) << p.hour << ":" << p.minute;
  const struct {
    int32_t value;
    uint16_t hour, minute;
  } unpacks[] = {{0x0E1E, 14, 30}, {0x0805, 8, 5}, {0xFFFF, 23, 59}, {-1, 23, 59}, {0x0A7F, 10, 59}};
  for (const auto& u : unpacks) {
    uint16_t hour = 0, minute = 0;
    Qzpf::UnpackTime(u.value, &hour, &minute);
    EXPECT_EQ(hour, u.hour) << u.value;
    EXPECT_EQ(minute, u.minute) << u.value;
  }
}

}  // namespace

namespace {

// A right click on the notice group, which has a help topic, offers the
// description's context menu; picking its help entry is handled.
TEST_F(ControlsTest, AnItemWithAHelpTopicOffersTheContextMenu) {
  StartSession();
  HWND dialog = CreateWindowExW(0, u"STATIC", u"", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
  HWND group = CreateWindowExW(0, u"BUTTON", u"", WS_CHILD | WS_VISIBLE, 0, 0, 100, 60, dialog,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(4722)), nullptr, nullptr);
  Qzpf::CRadioButtons_withGroupBox notices(session_->Info(), Data(), dialog, "RAD_P4720_Notice", 0);
  ASSERT_TRUE(notices.Initialize(nullptr));
  std::vector<plat::ui::Action> actions;
  std::string error;
  ASSERT_TRUE(plat::ui::ParseScript("menu \"What's This?\"\n", &actions, &error)) << error;
  plat::ui::PushActions(actions);
  Qzpf::CMsgInfo message(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(group), MAKELPARAM(10, 10), dialog);
  EXPECT_EQ(notices.OnContextMenu(&message), 1);
  bool shown = false;
  for (const auto& call : plat::ui::DialogCalls()) shown = shown || (call.kind == "menu" && call.accepted);
  EXPECT_TRUE(shown);
  // Without a help topic there is no menu to offer.
  Qzpf::CComboBox location(session_->Info(), Data(), dialog, "LST_P4720_PaperType", 3);
  EXPECT_EQ(location.OnContextMenu(&message), 0);
  DestroyWindow(dialog);
}

}  // namespace

namespace {

// A single-byte name box over "SettingName": what may be typed, and the
// description's message when the dialog closes over a name it refuses.
TEST_F(ControlsTest, ANameBoxKeepsToItsRangesAndStopsTheDialogFromClosing) {
  StartSession();
  HWND dialog = CreateWindowExW(0, u"STATIC", u"", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
  HWND edit = CreateWindowExW(0, u"EDIT", u"", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20, dialog,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(4767)), nullptr, nullptr);
  Qzpf::CEditBoxSBCS sbcs(session_->Info(), Data(), dialog, "EDT_P4760_SettingName", 3);
  Qzpf::CEditBoxMBCS mbcs(session_->Info(), Data(), dialog, "EDT_P4760_SettingName", 3);
  for (Qzpf::CEditBox* box : {static_cast<Qzpf::CEditBox*>(&sbcs), static_cast<Qzpf::CEditBox*>(&mbcs)}) {
    ASSERT_TRUE(box->Initialize(nullptr));
    box->Refresh(nullptr);
  }
  const std::u16string longest(64, u'x');
  const struct {
    const char16_t* text;
    bool valid;
  } cases[] = {{u"Weekly", true},  {u"", true},  {u"a:b", false}, {u"\u00e9t\u00e9", false},
               {u"\u65e5", false}, {longest.c_str(), true}};
  for (const auto& c : cases) {
    EXPECT_EQ(sbcs.IsValidText(c.text), c.valid) << plat::WideToUtf8(c.text);
    EXPECT_EQ(mbcs.IsValidText(c.text), c.valid) << plat::WideToUtf8(c.text);
  }
  EXPECT_FALSE(sbcs.IsValidText(std::u16string(65, u'x'))) << "longer than the limit";
  const struct {
    const char16_t* text;
    bool closes;
    size_t messages;
  } closing[] = {{u"Weekly", true, 0}, {u"a|b", false, 1}};
  for (const auto& c : closing) {
    plat::ui::ClearMessageBoxes();
    SetWindowTextW(edit, c.text);
    EXPECT_EQ(sbcs.CanClose(), c.closes) << plat::WideToUtf8(c.text);
    const auto boxes = plat::ui::MessageBoxCalls();
    ASSERT_EQ(boxes.size(), c.messages);
    if (c.messages) {
      EXPECT_EQ(boxes[0].caption, u"");
      EXPECT_EQ(plat::WideToUtf8(boxes[0].text), "A name holds printable characters other than \\ / : * ? < > and |.");
    }
  }
  DestroyWindow(dialog);
}

}  // namespace

namespace {

LOGFONTW FontOf(HWND window) {
  LOGFONTW record{};
  auto font = reinterpret_cast<HGDIOBJ>(SendMessageW(window, WM_GETFONT, 0, 0));
  EXPECT_EQ(GetObjectW(font, sizeof record, &record), static_cast<int>(sizeof record));
  return record;
}

// Captions of the items are shown bold in the page's own face and size;
// texts that are the control itself keep the page's font. The font lives
// as long as some control does.
TEST_F(ControlsTest, CaptionsAreBoldInThePagesFace) {
  bool looked = false;
  plat::ui::PushAction(plat::ui::ChooseTab(1));
  plat::ui::PushAction(plat::ui::Look([&](HWND sheet) {
    HWND page = PropSheet_GetCurrentPageHwnd(sheet);
    ASSERT_NE(page, nullptr);
    const LOGFONTW pageFont = FontOf(page);
    for (int caption : {4727, 4729, 4733}) {
      const LOGFONTW font = FontOf(GetDlgItem(page, caption));
      EXPECT_EQ(font.lfWeight, FW_BOLD) << caption;
      EXPECT_EQ(font.lfHeight, pageFont.lfHeight) << caption;
      EXPECT_EQ(std::u16string(font.lfFaceName), std::u16string(pageFont.lfFaceName)) << caption;
    }
    for (int own : {4723, 4721, 4736}) EXPECT_NE(FontOf(GetDlgItem(page, own)).lfWeight, FW_BOLD) << own;
    EXPECT_TRUE(Qzpf::CCtrlBase::HasBoldFont());
    looked = true;
  }));
  EXPECT_EQ(Play("ok\n"), IDOK);
  EXPECT_TRUE(looked);
  EXPECT_EQ(Qzpf::CCtrlBase::LiveControls(), 0);
  EXPECT_FALSE(Qzpf::CCtrlBase::HasBoldFont());
}

}  // namespace

namespace {

// The quiet hours page: each picker shows its stored time of day as hour
// and minute and stores what the user types or steps as hour x 256 +
// minute.
TEST_F(ControlsTest, TheQuietHoursPickersShowAndStoreTimesOfDay) {
  const struct {
    const char* stored;  // QuietHoursStart before the sheet opens
    const char* script;
    const char16_t* shown;  // the start picker as the user last saw it
    const char* start;
    const char* end;
  } cases[] = {
      {"3614", "tab 3\nok\n", u" 14 : 30", "3614", "1792"},  // 0x0E1E
      {nullptr, "tab 3\ntype 4791 \"08:05\"\nok\n", u" 08 : 05", "2053", "1792"},
      {nullptr, "tab 3\ntype 4791 \"08:05\"\nkey UP\nkey RIGHT\nkey DOWN\nok\n", u" 09 : 04", "2308", "1792"},
      // Each opening starts from what the last OK stored in the printer's
      // data: the start typed before, the end typed here.
      {nullptr, "tab 3\ntype 4793 \"23:59\"\nok\n", u" 09 : 04", "2308", "5947"},
      {nullptr, "tab 3\ntype 4791 \"00:00\"\nkey DOWN\nok\n", u" 23 : 00", "5888", "5947"},
      // A time the picker cannot hold is refused as typed.
      {nullptr, "tab 3\ntype 4791 \"24:10\"\nok\n", u" 23 : 00", "5888", "5947"},
  };
  for (const auto& c : cases) {
    session_ = std::make_unique<Qzpf::CSettingsSession>(printer_, &callbacks_);
    if (c.stored) {
      StartSession();
      Data()->SetOption("QuietHoursStart", c.stored);
      Data()->SaveSettings(printer_, Qzpf::kSettingsKindDevice);
    }
    std::string script = c.script;
    // The picker as the user sees it just before the sheet closes.
    const size_t last = script.rfind("ok\n");
    std::vector<plat::ui::Action> actions;
    std::string error;
    ASSERT_TRUE(plat::ui::ParseScript(script.substr(0, last), &actions, &error)) << error;
    std::u16string shown;
    actions.push_back(plat::ui::Look([&](HWND sheet) {
      WCHAR text[32] = {};
      GetWindowTextW(GetDlgItem(PropSheet_GetCurrentPageHwnd(sheet), 4791), text, 32);
      shown = text;
    }));
    plat::ui::PushActions(actions);
    EXPECT_EQ(Play(script.substr(last).c_str()), IDOK) << c.script;
    EXPECT_EQ(shown, c.shown) << c.script;
    EXPECT_EQ(Option("QuietHoursStart"), c.start) << c.script;
    EXPECT_EQ(Option("QuietHoursEnd"), c.end) << c.script;
  }
}

}  // namespace

namespace {

// An owner-drawn drop-down list of fixed height gets the height of its
// own device context's text, less 3, for its field and its items; a plain
// one keeps the heights of its font. Its items show the option texts.
TEST_F(ControlsTest, AnOwnerDrawnDropDownTakesItsItemHeightsFromItsText) {
  struct Heights {
    LRESULT field = 0, items = 0;
  };
  Heights ownerDrawn, plain;
  int text = 0;
  std::u16string shown;
  plat::ui::PushActions({plat::ui::ChooseTab(3), plat::ui::PickIndex(4797, 1),
                         plat::ui::Look([&](HWND sheet) {
                           HWND combo = GetDlgItem(PropSheet_GetCurrentPageHwnd(sheet), 4797);
                           ownerDrawn = {SendMessageW(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0),
                                         SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0)};
                           HDC dc = GetDC(combo);
                           TEXTMETRICW metrics{};
                           GetTextMetricsW(dc, &metrics);
                           text = metrics.tmHeight;
                           ReleaseDC(combo, dc);
                           WCHAR entry[32] = {};
                           SendMessageW(combo, CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(entry));
                           shown = entry;
                         }),
                         plat::ui::ChooseTab(0), plat::ui::Look([&](HWND sheet) {
                           HWND combo = GetDlgItem(PropSheet_GetCurrentPageHwnd(sheet), 4711);
                           plain = {SendMessageW(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0),
                                    SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0)};
                         })});
  EXPECT_EQ(Play("ok\n"), IDOK);
  ASSERT_GT(text, 3);
  EXPECT_EQ(ownerDrawn.field, text - 3);
  EXPECT_EQ(ownerDrawn.items, text - 3);
  EXPECT_NE(plain.field, text - 3);
  EXPECT_EQ(shown, u"Weekdays");
  EXPECT_EQ(Option("QuietDays"), "Weekdays");
}

}  // namespace
