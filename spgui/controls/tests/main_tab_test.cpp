// The main tab of the sample's document settings over the host's
// settings: the finishing summary and the finisher pictures follow the
// driver's staple, punch and fold settings and the library's own; the
// rules that choose the pictures.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "controls/control_table.h"
#include "controls/feature_controls.h"
#include "host_items.h"
#include "core/value_access.h"
#include "session_fixture.h"
#include "win/prsht.h"
#include "win/wingdi.h"

namespace {

using Items = std::map<DWORD, uint64_t>;
using Options = std::map<std::string, std::string>;

// Fixture for the tests that open the document settings. Each one queues its user actions first
// and then calls Open, which plays them while the sheet is up. Results are therefore gathered by
// looks inside the script and checked after Open has returned.
class MainTabTest : public spguitest::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    // Has to come before a session opens its sheet, since the tests look for controls that the
    // main tab's own classes fill and draw.
    Qzpf::InstallFeatureControls();
  }
  void TearDown() override {
    // The two makers are set through free functions and so outlive the fixture object. Clearing
    // them before the base class tears down keeps them from reaching a later test.
    Qzpf::SetDialogControlMaker(nullptr);
    Qzpf::SetDialogClassMaker(nullptr);
    SessionTest::TearDown();
  }
  // The driver's settings, by the items the host hands the library.
  void Host(const Items& items) {
    // Staple and punch selections keep their device codes in step with
    // the orientation and pages per sheet, which come first.
    Items all = {{7, 1}, {295, 1}};
    // A range insert leaves keys that are already in the map alone, so 7 and 295 stay at 1
    // whatever a case passes. The cases in this file pass neither.
    all.insert(items.begin(), items.end());
    SetHostItems(all);
  }
  // The summary the main tab shows after the script, read as the user
  // reads it.
  std::u16string Summary(const std::string& script, const std::string& picture = "") {
    // Every call gets a fresh session, so settings changed by one script do not carry over to the
    // next through the session object.
    session_ = std::make_unique<Qzpf::CSettingsSession>(printer_, &callbacks_);
    std::vector<plat::ui::Action> actions;
    std::string error;
    // EXPECT rather than ASSERT, because ASSERT macros return without a value and this function
    // returns a string. After a parse error the run goes on with whatever actions were parsed.
    EXPECT_TRUE(plat::ui::ParseScript("tab 3\n" + script, &actions, &error)) << error;
    std::u16string text;
    // The lambda holds text by reference. That works because the look runs inside Open, before
    // this function returns.
    actions.push_back(plat::ui::Look([&](HWND window) {
      // GetDlgItem finds direct children only. If the window itself holds 4901 it is the page;
      // otherwise it is taken for the sheet and asked for its current page.
      HWND page = GetDlgItem(window, 4901) ? window : PropSheet_GetCurrentPageHwnd(window);
      WCHAR buffer[512] = {};
      GetDlgItemTextW(page, 4901, buffer, 512);
      text = buffer;
    }));
    // The snapshot is queued after the look and before the Cancel, so it shows the page in the
    // same state as the text that was read.
    if (!picture.empty()) {
      std::u16string layer = u"Z:";  // the host's root on the layer's drive Z:
      // Turns the host path into one for drive Z:, so "/tmp/a/fold.png" becomes
      // "Z:\tmp\a\fold.png". The cast through unsigned char keeps bytes above 127 from turning
      // into negative values. Bytes are widened one by one, so a path in multi-byte UTF-8 would
      // not survive.
      for (char c : picture) layer += c == '/' ? u'\\' : static_cast<char16_t>(static_cast<unsigned char>(c));
      actions.push_back(plat::ui::Snapshot(layer));
    }
    // Without this last click the sheet would have nothing to end it.
    actions.push_back(plat::ui::Click(IDCANCEL));
    plat::ui::PushActions(actions);
    session_->Open("PSH_DocSettings", nullptr, Qzpf::kSettingsKindDocument);
    plat::ui::ResetScript();
    return text;
  }
};

// Items of the host: 320 staples, 341 punching on, 445 holes, 4097 fold
// kind, 4099 fold outside, 4098 Z-fold binding.
TEST_F(MainTabTest, TheFinishingSummaryFollowsTheSettings) {
  // The host's number for 320 is a code, not a count: 2 gives one staple, 1 and 3 give two, 14
  // gives four. Lines are parted by \r\n as an edit control needs, and the collation line comes
  // last. A heading loses its colon when no position follows, as when 4908 switches mixed sizes
  // on.
  const struct {
    const char* what;
    Items host;
    const char* script;
    std::u16string text;
  } cases[] = {
      {"nothing but collation", {}, "", u"Collated"},
      {"collation off through the button's menu", {}, "click 4902\nmenu \"Uncollated\"\n", u"Uncollated"},
      {"the summary's own menu when it takes the focus", {}, "click 4901\nmenu \"Uncollated\"\n", u"Uncollated"},
      {"one staple: its position from the one-staple setting", {{320, 2}}, "",
       u"1 Staple:\r\nTop Left\r\nof the Page\r\nCollated"},
      {"two staples with mixed sizes on: no position", {{320, 3}}, "check 4908\n", u"2 Staples\r\nCollated"},
      {"staple and punch: each with its position, stripped of its access key", {{320, 1}, {341, 1}, {445, 0}}, "",
       u"2 Staples:\r\nLeft\r\n2 Holes:\r\nLeft\r\nCollated"},
      {"four staples take the edge of two", {{320, 14}}, "",
       u"4 Staples:\r\nRight\r\nEdge\r\nCollated"},
      {"half fold and staple: the title of folded sets; a position the host has no option for shows empty",
       {{4097, 5}, {320, 11}}, "", u"2 Staples:\r\n\r\nHalf Fold of Sets:\r\nHalf Fold and Staple\r\nCollated"},
      {"folded sets with two staples at the top", {{4097, 5}, {320, 3}}, "",
       u"2 Staples:\r\nTop\r\nHalf Fold of Sets:\r\nHalf Fold, Several Sheets\r\nCollated"},
      {"a single half fold inside", {{4097, 4}, {4099, 0}}, "", u"Half Fold:\r\nHalf Fold, Inside\r\nCollated"},
      {"Z-folded half sheets with their binding", {{4097, 1}, {4098, 1}}, "",
       u"Z-Fold Half Sheets: Right Binding\r\nCollated"},
      {"Z-folded half sheets, mixed sizes on", {{4097, 6}}, "check 4908\n", u"Z-Fold Half Sheets\r\nCollated"},
  };
  for (const auto& c : cases) {
    // Both settings buffers are cleared before each case; otherwise a staple or fold item from the
    // case before could remain beside the new ones.
    std::fill(devmode_.begin(), devmode_.end(), 0);
    std::fill(second_.begin(), second_.end(), 0);
    Host(c.host);
    EXPECT_EQ(Summary(c.script), c.text) << c.what;
  }
}

// A right click into the summary opens no menu and leaves the box as it
// was; the helper gives the box its own procedure back when it goes.
TEST_F(MainTabTest, TheSummaryBoxKeepsTheRightButtonToItself) {
  // A popup window needs no parent, so the box can be tested without opening the settings. It is
  // never shown.
  HWND box = CreateWindowExW(0, u"EDIT", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(box, nullptr);
  // Read before Attach, as the reference for both checks: different while the helper lives, the
  // same again afterwards.
  const LONG_PTR own = GetWindowLongPtrW(box, GWLP_WNDPROC);
  {
    // The inner block sets the helper's lifetime. It is destroyed at the closing brace while the
    // window still exists, which is what lets the following checks see the restored procedure.
    Qzpf::CSubClass_Summary helper;
    ASSERT_TRUE(helper.Attach(box));
    EXPECT_NE(GetWindowLongPtrW(box, GWLP_WNDPROC), own);
    // The answer 1 comes from the helper, which tells these three messages apart from those it
    // passes on, such as the WM_SETTEXT below.
    for (UINT message : {WM_CONTEXTMENU, WM_RBUTTONDOWN, WM_RBUTTONUP})
      EXPECT_EQ(SendMessageW(box, message, 0, 0), 1) << message;
    // Everything else reaches the edit control.
    SendMessageW(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(u"kept"));
    WCHAR text[16] = {};
    GetWindowTextW(box, text, 16);
    EXPECT_EQ(std::u16string(text), u"kept");
  }
  EXPECT_EQ(GetWindowLongPtrW(box, GWLP_WNDPROC), own);
  // The window property must be gone too, not just the procedure; a leftover one would still refer
  // to the helper that has been destroyed.
  EXPECT_EQ(GetPropW(box, u"QzpfSubClassInfo"), nullptr);
  DestroyWindow(box);
}

// Reads the file unchanged, in binary mode. A file that cannot be opened gives an empty string,
// which the size check in the picture test catches.
std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The pictures follow the settings on the page: each finishing the host
// asks for shows a page of its own, and the same settings the same page.
TEST_F(MainTabTest, TheFinisherPicturesFollowTheSettings) {
  const std::string dir = root_.path();
  const struct {
    const char* name;
    Items host;
  } cases[] = {
      {"collated", {}},
      {"staples", {{320, 1}}},
      {"staples-and-punch", {{320, 1}, {341, 1}, {445, 0}}},
      {"fold", {{4097, 4}, {4099, 1}}},
      {"staples-again", {{320, 1}}},
  };
  std::map<std::string, std::string> pictures;
  for (const auto& c : cases) {
    std::fill(devmode_.begin(), devmode_.end(), 0);
    std::fill(second_.begin(), second_.end(), 0);
    Host(c.host);
    const std::string path = dir + "/" + c.name + ".png";
    // Called for the snapshot it writes; the returned text is not needed here.
    Summary("", path);
    pictures[c.name] = Bytes(path);
    // Guards the comparisons below: two missing files would both read as empty and count as equal
    // pictures.
    ASSERT_GT(pictures[c.name].size(), 1000u) << c.name;
  }
  // Between these two runs come the punch and fold cases, so equality also shows that nothing of
  // them is left in the picture.
  EXPECT_EQ(pictures["staples"], pictures["staples-again"]);
  const char* distinct[] = {"collated", "staples", "staples-and-punch", "fold"};
  for (const char* a : distinct) {
    for (const char* b : distinct) {
      // Ordering the names takes each pair once and skips a name against itself, so four names
      // give six comparisons. The std::string makes it compare text instead of pointers.
      if (std::string(a) < b) {
        EXPECT_NE(pictures[a], pictures[b]) << a << " looks like " << b;
      }
    }
  }
}

// The maker's picture takes its bitmap's size and a click opens the
// maker's web address in the browser.
TEST_F(MainTabTest, TheMakersPictureOpensTheMakersWebAddress) {
  session_ = std::make_unique<Qzpf::CSettingsSession>(printer_, &callbacks_);
  std::vector<plat::ui::Action> actions;
  std::string error;
  ASSERT_TRUE(plat::ui::ParseScript("tab 3\nclick 4930\n", &actions, &error)) << error;
  RECT rect{};
  // Queued after the click on 4930, so the rectangle is measured on a control that has already
  // handled it.
  actions.push_back(plat::ui::Look([&](HWND window) {
    HWND page = GetDlgItem(window, 4930) ? window : PropSheet_GetCurrentPageHwnd(window);
    GetWindowRect(GetDlgItem(page, 4930), &rect);
  }));
  actions.push_back(plat::ui::Click(IDCANCEL));
  // The list of shell calls may hold entries from earlier tests, so the check is for exactly one
  // more than before.
  const size_t before = plat::ui::ShellCalls().size();
  plat::ui::PushActions(actions);
  session_->Open("PSH_DocSettings", nullptr, Qzpf::kSettingsKindDocument);
  // Copied before the script is reset, so the checks below do not depend on what the reset clears.
  const std::vector<plat::ui::ShellCall> calls = plat::ui::ShellCalls();
  plat::ui::ResetScript();
  EXPECT_EQ(rect.right - rect.left, 48);
  EXPECT_EQ(rect.bottom - rect.top, 16);
  ASSERT_EQ(calls.size(), before + 1);
  EXPECT_EQ(calls.back().verb, u"open");
  EXPECT_EQ(calls.back().file, u"https://printers.example.com/office/c45/");
}

// The About button opens the about dialog: the model's name in large
// bold type, the version text in small type, both twice the same size
// after a second refresh, and the maker's web site behind its button.
TEST_F(MainTabTest, TheAboutDialogShowsTheModelAndVersionAndOpensTheWebSite) {
  session_ = std::make_unique<Qzpf::CSettingsSession>(printer_, &callbacks_);
  std::vector<plat::ui::Action> actions;
  std::string error;
  ASSERT_TRUE(plat::ui::ParseScript("tab 3\nclick 4932\n", &actions, &error)) << error;
  // One control's text and font as seen at one moment. The font stays all zero when the control
  // reports none, and the height checks then fail.
  struct Shown {
    std::u16string text;
    LOGFONTW font{};
  };
  std::vector<Shown> shown;
  // Adds two entries per run, 4941 then 4942. Run before and after the refresh it fills shown[0]
  // and [1], then [2] and [3].
  auto look = [&](HWND dialog) {
    for (int id : {4941, 4942}) {
      Shown s;
      WCHAR buffer[512] = {};
      GetDlgItemTextW(dialog, id, buffer, 512);
      s.text = buffer;
      HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendDlgItemMessageW(dialog, id, WM_GETFONT, 0, 0));
      if (font) GetObjectW(font, sizeof(s.font), &s.font);
      shown.push_back(s);
    }
  };
  actions.push_back(plat::ui::Look(look));
  // Sends the refresh a second time. If the dialog derived its fonts from those already set, the
  // heights would change between the two looks.
  actions.push_back(plat::ui::Look([&](HWND dialog) { SendMessageW(dialog, Qzpf::RefreshMessage, 0, 0); }));
  actions.push_back(plat::ui::Look(look));
  // The order follows the nesting: the web site button first, OK to close the about dialog, then
  // Cancel for the settings sheet beneath it.
  actions.push_back(plat::ui::Click(4943));
  actions.push_back(plat::ui::Click(IDOK));
  actions.push_back(plat::ui::Click(IDCANCEL));
  plat::ui::PushActions(actions);
  session_->Open("PSH_DocSettings", nullptr, Qzpf::kSettingsKindDocument);
  const std::vector<plat::ui::ShellCall> calls = plat::ui::ShellCalls();
  plat::ui::ResetScript();
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(shown[0].text, u"Office Colour MFP C45");
  // A negative lfHeight asks for a character height, here 24 pixels, and a weight of 700 is bold.
  // The version text has 12 and 400, the normal weight.
  EXPECT_EQ(shown[0].font.lfHeight, -24);
  EXPECT_EQ(shown[0].font.lfWeight, 700);
  // The test program carries no version resource of its own: the numbers
  // are 0, the copyright empty.
  EXPECT_EQ(shown[1].text,
            u"Special Pages\nVersion 0.0.0.0 (PCL XL, 0)\nCovers, inserted sheets and exception pages for the "
            u"printer's job ticket.\n\n\n\n");
  EXPECT_EQ(shown[1].font.lfHeight, -12);
  EXPECT_EQ(shown[1].font.lfWeight, 400);
  EXPECT_EQ(shown[2].font.lfHeight, shown[0].font.lfHeight);
  EXPECT_EQ(shown[3].font.lfHeight, shown[1].font.lfHeight);
  // back() on an empty vector is undefined, so the test stops here if the button opened nothing.
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.back().file, u"https://printers.example.com/office/c45/");
}

// %1 to %4 take the four version parts, %5 the text and %6 the number.
TEST(VersionLine, ThePartsTheTextAndTheDetailInTheirPlaces) {
  const uint16_t version[4] = {2, 1, 0, 5};
  EXPECT_EQ(Qzpf::FormatVersionLine(u"Version %1.%2.%3.%4 (%5, %6)", version, u"PCL XL", 3),
            u"Version 2.1.0.5 (PCL XL, 3)");
  // Placeholders may stand in any order and some may be absent: %5 gives x, %6 gives 0 and %1
  // gives 2.
  EXPECT_EQ(Qzpf::FormatVersionLine(u"%5 %6 %1", version, u"x", 0), u"x 0 2");
  // 200 letters and one digit would make 201 characters; the result is cut to 127.
  const Qzpf::WString longer(200, u'v');
  EXPECT_EQ(Qzpf::FormatVersionLine(longer + u"%1", version, u"", 0).size(), 127u);
}

// Only a plain web address goes to the shell.
TEST(WebAddress, OnlyHttpAndHttpsWithAPlainHost) {
  // The refused addresses mostly differ from an accepted one in a single point: the scheme's case,
  // an empty host, a leading dot, an empty or six-digit port, a blank, a quote, a backslash or a
  // user name.
  const struct {
    std::u16string address;
    bool web;
  } cases[] = {
      {u"https://printers.example.com/office/c45/", true},
      {u"http://192.0.2.7", true},
      {u"http://[2001:db8::7]:8080/status?x=1", true},
      {u"http://printer.local:631", true},
      {u"file:///etc/passwd", false},
      {u"javascript:alert(1)", false},
      {u"HTTPS://example.com/", false},
      {u"https://", false},
      {u"https://.example.com/", false},
      {u"https://example.com:/", false},
      {u"https://example.com:123456/", false},
      {u"https://exa mple.com/", false},
      {u"https://example.com/a b", false},
      {u"https://example.com/\"-u", false},
      {u"https://example.com\\share", false},
      {u"https://user@example.com/", false},
      {u"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(Qzpf::IsWebAddress(c.address), c.web) << plat::WideToUtf8(c.address);
}

// Stands in for the settings when the picture rules read them; context must point to an Options
// map. A missing feature returns false and leaves the option untouched, which differs from a
// feature that reads "Off".
bool ReadOptions(void* context, const char* feature, Qzpf::NString* option) {
  const auto* options = static_cast<const Options*>(context);
  auto it = options->find(feature);
  if (it == options->end()) return false;
  *option = it->second;
  return true;
}

// The picture rules; a setting missing from a case cannot be read.
TEST(FinisherPictureRules, PictureAAndB) {
  // The baseline with no finishing but collation. The positions and hole pattern are filled in
  // even so, so a case need only switch a finishing on: Staple1 alone finds P_TL_L_TL and gives
  // 58014.
  const Options off = {{"FoldingType", "Off"},   {"ZFoldHalfSheet", "Off"},      {"BookletFinishing", "Off"},
                       {"StapleInMenu", "Off"},  {"PunchHoleInMenu", "None"},   {"Collate", "On"},
                       {"EnableMixSizePrint", "False"}, {"HolePunchingSettings", "2_Holes"}, {"2Staple", "P_L_L_T"},
                       {"1Staple", "P_TL_L_TL"}, {"ZFoldHalfSheetOrientation", "LeftBind"}};
  // Picture 0 means none is shown. Punching alone gives A 0 although Collate is still On, and B
  // takes its edge from 2Staple: P_T_L_R gives 55190, P_R_L_B gives 55196. Z-fold with four
  // staples and holes fills both, 55246 and 55250.
  const struct {
    const char* what;
    Options changes;
    std::vector<std::string> unreadable;
    uint32_t a, b;
  } cases[] = {
      {"collated", {}, {}, 10022, 0},
      {"uncollated", {{"Collate", "Off"}}, {}, 10023, 0},
      {"collation unreadable", {}, {"Collate"}, 0, 0},
      {"the fold wins over the staples", {{"FoldingType", "CTriFoldSingleOutside"}, {"StapleInMenu", "Staple2"}}, {},
       55683, 0},
      {"an unreadable fold counts as one and shows nothing", {}, {"FoldingType"}, 0, 0},
      {"booklet fold and staple looks like the folded, stapled sets", {{"BookletFinishing", "FoldAndStaple"}}, {},
       55681, 0},
      {"booklet fold", {{"BookletFinishing", "Fold"}}, {}, 55680, 0},
      {"one staple top left", {{"StapleInMenu", "Staple1"}}, {}, 58014, 0},
      {"four staples at the bottom edge", {{"StapleInMenu", "Staple4"}, {"2Staple", "P_B_L_L"}}, {}, 58004, 0},
      {"two staples at a one-staple position", {{"StapleInMenu", "Staple2"}, {"2Staple", "P_TL_L_TL"}}, {}, 0, 0},
      {"punching alone is picture B's", {{"PunchHoleInMenu", "2Hole"}, {"HolePunchingSettings", "2_3_Holes"},
       {"2Staple", "P_T_L_R"}}, {}, 0, 55190},
      {"2 or 4 holes on the right", {{"PunchHoleInMenu", "4Hole"}, {"HolePunchingSettings", "2_4_Holes"},
       {"2Staple", "P_R_L_B"}}, {}, 0, 55196},
      {"an unknown hole pattern", {{"PunchHoleInMenu", "4Hole"}, {"HolePunchingSettings", "Coil"}}, {}, 0, 0},
      {"Z-fold alone, right binding", {{"ZFoldHalfSheet", "On"}, {"ZFoldHalfSheetOrientation", "RightBind"}}, {},
       55239, 0},
      {"Z-fold, one staple bottom right, right binding: no such picture",
       {{"ZFoldHalfSheet", "On"}, {"StapleInMenu", "Staple1"}, {"1Staple", "P_BR_L_BL"},
        {"ZFoldHalfSheetOrientation", "RightBind"}}, {}, 0, 0},
      {"Z-fold, one staple bottom right, left binding",
       {{"ZFoldHalfSheet", "On"}, {"StapleInMenu", "Staple1"}, {"1Staple", "P_BR_L_BL"}}, {}, 55243, 0},
      {"Z-fold, one staple with mixed sizes",
       {{"ZFoldHalfSheet", "On"}, {"StapleInMenu", "Staple1"}, {"EnableMixSizePrint", "True"},
        {"1Staple", "P_TR_L_BR"}}, {}, 55240, 0},
      {"Z-fold with punching and no staple: only B",
       {{"ZFoldHalfSheet", "On"}, {"PunchHoleInMenu", "2Hole"}, {"ZFoldHalfSheetOrientation", "RightBind"}}, {}, 0,
       55249},
      {"Z-fold, four staples and 2 or 4 holes",
       {{"ZFoldHalfSheet", "On"}, {"StapleInMenu", "Staple4"}, {"PunchHoleInMenu", "4Hole"},
        {"HolePunchingSettings", "2_4_Holes"}}, {}, 55246, 55250},
      {"Z-fold with an unknown binding", {{"ZFoldHalfSheet", "On"}, {"PunchHoleInMenu", "2Hole"}},
       {"ZFoldHalfSheetOrientation"}, 0, 0},
  };
  for (const auto& c : cases) {
    // Works on a copy, so the baseline stays the same for every case.
    Options options = off;
    for (const auto& change : c.changes) options[change.first] = change.second;
    // Erasing comes after the changes, so a feature listed as unreadable is missing even if the
    // case or the baseline gave it a value.
    for (const auto& gone : c.unreadable) options.erase(gone);
    EXPECT_EQ(Qzpf::FinisherPictureA(&ReadOptions, &options), c.a) << c.what;
    EXPECT_EQ(Qzpf::FinisherPictureB(&ReadOptions, &options), c.b) << c.what;
  }
}

}  // namespace
