// The page layout page, the booklet creation dialog, the secure print
// dialog and the main tab's output and favorites controls of the sample's
// document settings, played by a scripted user over the host's settings:
// the picture follows the settings, the booklet's subset rule holds in
// its three places, and the controls show and dim as their rules say.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "controls/control_table.h"
#include "controls/layout_controls.h"
#include "host_items.h"
#include "model/favorite_names.h"
#include "session_fixture.h"
#include "win/prsht.h"
#include "win/registry.h"

namespace {

using spguitest::HostItems;
using Look = std::function<void(HWND)>;

// The dialog object behind a sheet's current page or a dialog.
Qzpf::CDspBasic* DialogOf(HWND window) {
  HWND page = reinterpret_cast<HWND>(SendMessageW(window, PSM_GETCURRENTPAGEHWND, 0, 0));
  return reinterpret_cast<Qzpf::CDspBasic*>(GetWindowLongPtrW(page ? page : window, DWLP_USER));
}

template <class T>
T* ControlOf(HWND window) {
  Qzpf::CDspBasic* dialog = DialogOf(window);
  if (!dialog) return nullptr;
  for (const auto& control : dialog->Controls())
    if (auto* found = dynamic_cast<T*>(control.get())) return found;
  return nullptr;
}

HWND PageOrDialog(HWND window) {
  HWND page = reinterpret_cast<HWND>(SendMessageW(window, PSM_GETCURRENTPAGEHWND, 0, 0));
  return page ? page : window;
}

// The picture the window's layout picture paints now.
uint32_t PaintedPicture(HWND window) {
  auto* picture = ControlOf<Qzpf::CBitmapCtrl_NupBooklet>(window);
  if (!picture) return 0xFFFFFFFF;
  InvalidateRect(picture->GetWindow(), nullptr, TRUE);
  UpdateWindow(picture->GetWindow());
  return picture->PaintedId();
}

std::u16string Text(HWND window, int id) {
  WCHAR buffer[256] = {};
  GetDlgItemTextW(PageOrDialog(window), id, buffer, 256);
  return buffer;
}

bool Enabled(HWND window, int id) { return IsWindowEnabled(GetDlgItem(PageOrDialog(window), id)) != FALSE; }

class LayoutPageTest : public spguitest::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    Qzpf::InstallFeatureControls();
  }
  void TearDown() override {
    Qzpf::SetDialogControlMaker(nullptr);
    Qzpf::SetDialogClassMaker(nullptr);
    SessionTest::TearDown();
  }
  void Host(const HostItems& items) {
    std::fill(devmode_.begin(), devmode_.end(), 0);
    std::fill(second_.begin(), second_.end(), 0);
    spguitest::SetHostItems(&devmode_, &second_, items);
  }
  // Plays script parts and looks in turn on the document settings, then
  // cancels them; false when the sheet did not end with Cancel.
  void Play(const std::vector<std::string>& scripts, const std::vector<Look>& looks) {
    session_ = std::make_unique<Qzpf::CSettingsSession>(printer_, &callbacks_);
    std::vector<plat::ui::Action> actions;
    for (size_t i = 0; i < scripts.size() || i < looks.size(); ++i) {
      if (i < scripts.size()) {
        std::vector<plat::ui::Action> part;
        std::string error;
        ASSERT_TRUE(plat::ui::ParseScript(scripts[i], &part, &error)) << error;
        actions.insert(actions.end(), part.begin(), part.end());
      }
      if (i < looks.size()) actions.push_back(plat::ui::Look(looks[i]));
    }
    actions.push_back(plat::ui::Click(IDCANCEL));
    plat::ui::PushActions(actions);
    session_->Open("PSH_DocSettings", nullptr, Qzpf::kSettingsKindDocument);
    boxes_ = plat::ui::MessageBoxCalls();
    plat::ui::ResetScript();
  }
  std::vector<plat::ui::MessageBoxCall> boxes_;
};

// The scripts pick the layout page and the main tab by caption; the
// sample's output colour starts as "Color" (mono pictures: only "Auto" is
// colour), 7400 picks it.
TEST_F(LayoutPageTest, ThePictureFollowsTheSettings) {
  const struct {
    const char* what;
    HostItems host;
    const char* script;
    uint32_t id;
  } cases[] = {
      {"one page per sheet, mono", {}, "", 40512},
      {"auto colour", {}, "tab \"Paper Output\"\npick 7400 0\ntab \"Page Layout\"\n", 40300},
      {"four pages down then across, landscape, borders", {{295, 4}, {7, 2}}, "pick 7006 1\ncheck 7014\n", 40554},
      {"two pages right to left in colour", {{295, 2}}, "tab \"Paper Output\"\npick 7400 0\ntab \"Page Layout\"\npick 7006 2\n", 40308},
      {"two pages down then across reads as across", {{295, 2}}, "pick 7006 1\n", 40516},
      {"all pages rotated", {}, "tab \"Paper Output\"\npick 7400 0\ntab \"Page Layout\"\npick 7012 3\n", 40301},
      {"rotation of the sheet's own orientation", {{7, 2}}, "pick 7012 2\n", 40515},
      {"pages per sheet chosen on the page", {}, "pick 7004 \"16\"\ncheck 7014\n", 40300 + 212 + 148 + 2},
      {"a booklet from the driver", {{321, 1}}, "", 40156},
      {"a booklet with borders", {{321, 1}}, "check 7014\n", 40157},
      {"a folded and stapled booklet in subsets, bound on the right",
       {{321, 1}, {4112, 2}, {446, 1}}, "click 7016\npick 7210 1\nok\n", 40156 + 32 + 16 + 8 + 4},
      {"a booklet of four pages a side, folded, landscape", {{321, 1}, {295, 4}, {7, 2}, {4112, 1}},
       "pick 7006 3\ncheck 7014\n", 14071},
      {"a booklet of two pages a side down then across: none", {{321, 1}, {295, 2}}, "pick 7006 1\n", 0},
      {"a poster of 2 x 2", {}, "click 7003\n", 21040},
      {"a colour poster of 4 x 4 counts as any other", {}, "tab \"Paper Output\"\npick 7400 0\ntab \"Page Layout\"\nclick 7003\npick 7008 5\n",
       21008},
      {"a poster of 1 x 3 with borders has no picture", {}, "click 7003\npick 7008 1\ncheck 7014\n", 0},
  };
  for (const auto& c : cases) {
    Host(c.host);
    uint32_t id = 0xFFFFFFFF;
    Play({std::string("tab \"Page Layout\"\n") + c.script}, {[&](HWND w) { id = PaintedPicture(w); }});
    EXPECT_EQ(id, c.id) << c.what;
  }
}

// The booklet creation dialog shows the fold while booklet layout is still
// off; the dialog's open flag is set only while it is open.
TEST_F(LayoutPageTest, TheBookletDialogShowsTheFoldWhileBookletLayoutIsOff) {
  Host({});
  uint32_t fold = 0, stapled = 0, after = 0;
  std::string open, closed;
  Play({"tab \"Page Layout\"\nclick 7016\nclick 7207\n", "click 7208\n", "click 2\n"},
       {[&](HWND w) {
          fold = PaintedPicture(w);
          open = Option("IsOpenBookletCreationDialog");
        },
        [&](HWND w) { stapled = PaintedPicture(w); },
        [&](HWND w) {
          after = PaintedPicture(w);
          closed = Option("IsOpenBookletCreationDialog");
        }});
  EXPECT_EQ(fold, 40284u);
  EXPECT_EQ(stapled, 40285u);
  EXPECT_EQ(open, "True");
  EXPECT_EQ(closed, "False");
  // Back on the page the N-up picture shows again (the dialog's Cancel put
  // the finishing back).
  EXPECT_EQ(after, 40512u);
}

// With two pages per sheet the regular and converse horizontal orders read
// left to right and right to left; otherwise the orders' own names.
TEST_F(LayoutPageTest, TheImageOrderTextsFollowThePagesPerSheet) {
  const struct {
    uint64_t up;
    std::vector<std::u16string> texts;
  } cases[] = {
      {2, {u"Left to Right", u"Down, Then Across", u"Right to Left", u"Down from the Right"}},
      {4, {u"Across, Then Down", u"Down, Then Across", u"Across from the Right", u"Down from the Right"}},
  };
  for (const auto& c : cases) {
    Host({{295, c.up}});
    std::vector<std::u16string> texts;
    Play({"tab \"Page Layout\"\n"}, {[&](HWND w) {
           HWND list = GetDlgItem(PageOrDialog(w), 7006);
           const LRESULT n = SendMessageW(list, CB_GETCOUNT, 0, 0);
           for (LRESULT i = 0; i < n; ++i) {
             WCHAR buffer[128] = {};
             SendMessageW(list, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buffer));
             texts.push_back(buffer);
           }
         }});
    EXPECT_EQ(texts, c.texts) << c.up;
  }
}

// The page layout buttons offer every layout but the booklet; with the
// booklet switch on, the page writes "Booklet" whatever button is chosen.
TEST_F(LayoutPageTest, ThePageLayoutButtonsLeaveTheBookletToItsSwitch) {
  const struct {
    const char* what;
    HostItems host;
    const char* script;
    const char* layout;
  } cases[] = {
      {"poster chosen", {}, "click 7003\n", "Poster"},
      {"poster chosen with the booklet on", {}, "click 7003\ncheck 7015\n", "Booklet"},
      {"normal chosen with the booklet on", {}, "check 7015\n", "Booklet"},
      {"a driver's booklet switched off, normal chosen", {{321, 1}}, "uncheck 7015\nclick 7003\nclick 7002\n", "None"},
  };
  for (const auto& c : cases) {
    Host(c.host);
    std::u16string first, second;
    bool boxChecked = true;
    std::string layout;
    Play({std::string("tab \"Page Layout\"\n") + c.script}, {[&](HWND w) {
           first = Text(w, 7002);
           second = Text(w, 7003);
           // Applying the page commits the layout.
           Qzpf::CDspBasic* page = DialogOf(w);
           ASSERT_NE(page, nullptr);
           EXPECT_TRUE(page->CanClose());
           layout = Option("PageLayout");
           boxChecked = IsDlgButtonChecked(PageOrDialog(w), 7002) == BST_CHECKED ||
                        IsDlgButtonChecked(PageOrDialog(w), 7003) == BST_CHECKED;
         }});
    EXPECT_EQ(first, u"&Normal") << c.what;
    EXPECT_EQ(second, u"&Poster") << c.what;
    EXPECT_TRUE(boxChecked) << c.what;
    EXPECT_EQ(layout, c.layout) << c.what;
  }
}

// The sheets per subset may not exceed the device's most sheets per
// stapled subset (15 in the sample) while a booklet is folded and stapled
// in custom subsets: the Divide and finishing buttons lower the sheets
// without a message, the sheets box turns the finishing off.
TEST_F(LayoutPageTest, TheBookletSubsetLimitHoldsInItsThreePlaces) {
  const struct {
    const char* what;
    HostItems host;
    const char* script;
    const char* divide;
    const char* finishing;
    int32_t sheets;
  } cases[] = {
      {"20 sheets typed for stapled subsets: the finishing goes off", {{321, 1}, {446, 1}, {4112, 2}},
       "type 7204 \"20\"\nclick 7201\nclick 7202\n", "CustomSubsets", "Off", 20},
      {"15 sheets are within the limit", {{321, 1}, {446, 1}, {4112, 2}}, "type 7204 \"15\"\nclick 7206\nclick 7208\n",
       "CustomSubsets", "FoldAndStaple", 15},
      {"subsets chosen over the limit lower the sheets", {{321, 1}, {4112, 2}}, "type 7204 \"20\"\nclick 7202\n",
       "CustomSubsets", "FoldAndStaple", 15},
      {"fold and staple chosen over the limit lower the sheets", {{321, 1}, {446, 1}, {4112, 1}},
       "type 7204 \"22\"\nclick 7208\n", "CustomSubsets", "FoldAndStaple", 15},
      {"no booklet: no limit", {{446, 0}, {4112, 2}}, "type 7204 \"20\"\nclick 7202\n", "CustomSubsets",
       "FoldAndStaple", 20},
      {"folded only: no limit", {{321, 1}, {4112, 1}}, "type 7204 \"20\"\nclick 7202\n", "CustomSubsets", "Fold", 20},
  };
  for (const auto& c : cases) {
    Host(c.host);
    std::string divide, finishing, folding;
    int32_t sheets = 0;
    Play({std::string("tab \"Page Layout\"\nclick 7016\n") + c.script}, {[&](HWND) {
           divide = Option("Divide");
           finishing = Option("BookletFinishing");
           folding = Option("FoldingType");
           Data()->GetOptionInt("SheetsPerSubsets", &sheets);
         }});
    EXPECT_EQ(divide, c.divide) << c.what;
    EXPECT_EQ(finishing, c.finishing) << c.what;
    EXPECT_EQ(sheets, c.sheets) << c.what;
    if (std::string(c.finishing) == "Off") {
      EXPECT_EQ(folding, "Off") << c.what;
    }
    EXPECT_TRUE(boxes_.empty()) << c.what;
  }
}

// The centre margin's units are dimmed outside booklet layout, their text
// while there is no centre margin.
TEST_F(LayoutPageTest, TheBookletUnitsFollowTheLayoutAndTheMargin) {
  const struct {
    const char* what;
    HostItems host;
    const char* script;
    bool buttons, text;
  } cases[] = {
      {"no booklet, no margin", {}, "", false, false},
      {"booklet, no margin", {{321, 1}}, "", true, false},
      {"booklet with a margin", {{321, 1}}, "check 7212\n", true, true},
      {"a margin without a booklet", {}, "check 7212\n", false, true},
  };
  for (const auto& c : cases) {
    Host(c.host);
    bool millimetres = false, inches = false, text = false;
    std::u16string shown;
    Play({std::string("tab \"Page Layout\"\nclick 7016\n") + c.script}, {[&](HWND w) {
           millimetres = Enabled(w, 7213);
           inches = Enabled(w, 7214);
           text = Enabled(w, 7215);
           shown = Text(w, 7215);
         }});
    EXPECT_EQ(millimetres, c.buttons) << c.what;
    EXPECT_EQ(inches, c.buttons) << c.what;
    EXPECT_EQ(text, c.text) << c.what;
    EXPECT_TRUE(shown == u"mm" || shown == u"inch") << c.what;
  }
}

// A user ID of blanks only is refused with its message and keeps the
// dialog open; an empty user ID passes and empties the pass code.
TEST_F(LayoutPageTest, TheSecurePrintUserIdRefusesBlanksAndTakesThePassCodeAlong) {
  const struct {
    const char* what;
    const char* script;
    bool refused;
    const char* passcode;
  } cases[] = {
      {"three blanks", "type 7303 \"4711\"\ntype 7301 \"   \"\n", true, "4711"},
      {"a letter between blanks", "type 7303 \"4711\"\ntype 7301 \" a \"\n", false, "4711"},
      {"emptied", "type 7301 \"bob\"\ntype 7303 \"4711\"\ntype 7301 \"\"\n", false, ""},
  };
  for (const auto& c : cases) {
    Host({});
    bool closes = true;
    std::string passcode;
    Play({std::string("tab \"Page Layout\"\nclick 7020\n") + c.script}, {[&](HWND w) {
           passcode = Option("SecurePrintPasscode");
           closes = DialogOf(w)->CanClose();
         }});
    EXPECT_EQ(!closes, c.refused) << c.what;
    EXPECT_EQ(passcode, c.passcode) << c.what;
    if (c.refused) {
      ASSERT_EQ(boxes_.size(), 1u) << c.what;
      EXPECT_EQ(boxes_[0].caption, u"Invalid Text");
      EXPECT_EQ(boxes_[0].text, u"User ID holds 1 to 16 characters.");
      EXPECT_EQ(boxes_[0].type, 48u);  // exclamation and OK
    } else {
      EXPECT_TRUE(boxes_.empty()) << c.what;
    }
  }
}

// The pass code box shows no characters.
TEST_F(LayoutPageTest, ThePassCodeBoxIsPasswordStyle) {
  Host({});
  LONG style = 0;
  Play({"tab \"Page Layout\"\nclick 7020\n"}, {[&](HWND w) { style = GetWindowLongW(GetDlgItem(w, 7303), GWL_STYLE); }});
  EXPECT_NE(style & ES_PASSWORD, 0);
}

// The main tab: the output colour picture shows the colour chosen and a
// click moves to the next; the load button is dimmed while the printer
// has no favorite; the defaults button forgets the favorite in PCL mode.
TEST_F(LayoutPageTest, TheMainTabsOutputAndFavoritesControls) {
  Host({});
  std::u16string colour, next;
  bool loadWithout = true;
  Play({"tab \"Paper Output\"\n", "click 7402\n"},
       {[&](HWND w) {
          colour = Text(w, 7400);
          loadWithout = Enabled(w, 7407);
        },
        [&](HWND w) { next = Text(w, 7400); }});
  EXPECT_EQ(colour, u"Colour");
  EXPECT_EQ(next, u"Auto Colour");
  EXPECT_FALSE(loadWithout);

  // A stored favorite makes the load button available.
  HKEY key = nullptr;
  const std::u16string path = Qzpf::CFavoriteRegInfo(printer_).KeyPath() + u"\\0041";
  ASSERT_GT(path.size(), 5u);
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  RegCloseKey(key);
  bool loadWith = false;
  std::string before, after;
  Play({"tab \"Paper Output\"\n", "click 7410\n"},
       {[&](HWND w) {
          loadWith = Enabled(w, 7407);
          Data()->SetOption("FavoriteCurrentSelName", "Mine");
          before = Option("FavoriteCurrentSelName");
        },
        [&](HWND) { after = Option("FavoriteCurrentSelName"); }});
  EXPECT_TRUE(loadWith);
  EXPECT_EQ(before, "Mine");
  EXPECT_EQ(after, "");

  // Outside PCL mode the defaults leave the favorite's name alone.
  std::string kept;
  Play({"tab \"Paper Output\"\n", "click 7410\n"},
       {[&](HWND) {
          Data()->SetOption("PDLKind", "PS");
          Data()->SetOption("FavoriteCurrentSelName", "Mine");
        },
        [&](HWND) { kept = Option("FavoriteCurrentSelName"); }});
  EXPECT_EQ(kept, "Mine");
}

// Without a finisher the main tab's lower controls would move up by the
// distance of string 352501; string numbers of the resource modules here
// are 16-bit, so no module holds it and the controls stay.
TEST_F(LayoutPageTest, WithoutTheFinisherOffsetTheControlsStay) {
  Host({});
  RECT colour{}, load{};
  Play({"tab \"Paper Output\"\n"}, {[&](HWND w) {
         GetWindowRect(GetDlgItem(PageOrDialog(w), 7400), &colour);
         GetWindowRect(GetDlgItem(PageOrDialog(w), 7407), &load);
         POINT offset{1, 1};
         EXPECT_TRUE(Qzpf::GetFinisherOffset(Data(), &offset));
         EXPECT_EQ(offset.x, 0);
         EXPECT_EQ(offset.y, 0);
       }});
  // Where the template puts them.
  EXPECT_GT(load.top, colour.top);
  EXPECT_GT(colour.top, 0);
}

// The device's booklet maximum and the passcode minimum from their
// keywords.
TEST_F(LayoutPageTest, TheBookletMaximumAndThePasscodeMinimumFromTheirKeywords) {
  const struct {
    const char* keyword;
    uint32_t most;
  } maxima[] = {{"MaxBookletNum_15", 15}, {"15", 15}, {"Sheets_", 0}, {"A_B_20x", 20}, {"Sheets", 0},
                {"Sheets_99999999999", 0xFFFFFFFFu}};
  const struct {
    const char* keyword;
    uint32_t least;
  } minima[] = {{"0", 0}, {"07", 0}, {"7", 7}, {"12", 12}, {"13", 0}, {"", 0}};
  Play({"tab \"Page Layout\"\n"}, {[&](HWND) {
         for (const auto& c : maxima) {
           Data()->SetOption("MaxBookletNumber", c.keyword);
           EXPECT_EQ(Qzpf::GetMaxBookletNumber(Data()), c.most) << c.keyword;
         }
         for (const auto& c : minima) {
           Data()->SetOption("MinDigitPasscode", c.keyword);
           EXPECT_EQ(Qzpf::GetMinPasscodeDigits(Data()), c.least) << c.keyword;
         }
       }});
}

TEST(AccountingTool, NotInstalledHere) { EXPECT_FALSE(Qzpf::IsAccountingToolInstalled()); }

}  // namespace

namespace {

using NString = Qzpf::NString;

// An inner handler that answers every change with one action; what the
// sample's constraints never do to the booklet's subsets.
class AnswerEveryChange : public Qzpf::CCstHandler_ControlRule {
 public:
  explicit AnswerEveryChange(uint32_t action) : CCstHandler_ControlRule(nullptr), action_(action) {}
  bool CheckOptionChange(const void*, uint32_t, const NString&, const NString&, Qzpf::dmgr::CWhyCstInfo* info) override {
    info->action = action_;
    return true;
  }
  bool FindFinalSolutions(const void*, uint32_t, const NString& f, const NString& o,
                          Qzpf::dmgr::CFinalSolutionsInfo* info) override {
    info->solutions.push_back({f, o});
    return true;
  }

 private:
  uint32_t action_;
};

class OverTheLimit : public Qzpf::CCstHandler_Divide {
 public:
  OverTheLimit(Qzpf::IDataMgr* data, Qzpf::dmgr::ICstHandler* inner) : CCstHandler_Divide(data) { base_ = inner; }
};

// Over the limit, a change the constraints let through becomes silent and
// lowers the sheets; one they refuse, dim or ask about keeps their answer.
TEST_F(LayoutPageTest, TheSubsetLimitLeavesTheConstraintsRefusalsStanding) {
  Host({{321, 1}, {4112, 2}});
  const struct {
    uint32_t inner, expected;
  } cases[] = {{Qzpf::dmgr::kCstNormal, Qzpf::dmgr::kCstSilentChange},
               {Qzpf::dmgr::kCstNotAllow, Qzpf::dmgr::kCstNotAllow},
               {Qzpf::dmgr::kCstDimOut, Qzpf::dmgr::kCstDimOut},
               {Qzpf::dmgr::kCstChange, Qzpf::dmgr::kCstChange}};
  Play({"tab \"Page Layout\"\n"}, {[&](HWND) {
         Data()->SetOption("SheetsPerSubsets", "20");
         for (const auto& c : cases) {
           AnswerEveryChange inner(c.inner);
           OverTheLimit handler(Data(), &inner);
           Qzpf::dmgr::CWhyCstInfo why;
           ASSERT_TRUE(handler.CheckOptionChange(nullptr, 0, "Divide", "CustomSubsets", &why));
           EXPECT_EQ(why.action, c.expected) << c.inner;
           Qzpf::dmgr::CFinalSolutionsInfo solutions;
           ASSERT_TRUE(handler.FindFinalSolutions(nullptr, 0, "Divide", "CustomSubsets", &solutions));
           const std::list<std::pair<NString, NString>> expected = {{"Divide", "CustomSubsets"},
                                                                     {"SheetsPerSubsets", "15"}};
           EXPECT_EQ(solutions.solutions, expected) << c.inner;
         }
       }});
}

}  // namespace
