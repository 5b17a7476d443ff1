// The paper page of the sample's document settings over the host's
// settings: the summary follows the paper, the tray and the trays' papers
// the printer reported; the select-paper menu lists those papers and a
// pick sets size, type and colour at once; the mixed-size dialog shows
// the other size, its note and its picture.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "controls/control_table.h"
#include "controls/paper_controls.h"
#include "host_items.h"
#include "session_fixture.h"
#include "win/prsht.h"
#include "win/wingdi.h"

namespace {

using Items = spguitest::HostItems;

// Host items: 7 orientation, 8 paper size, 4102 type, 4115 colour, 1103
// tray information, 4119 number in sequence, 481/441 separators; the
// trays' papers: sizes from 1341, types from 1371, colours from 1632.
constexpr DWORD kTraySize = 1341, kTrayType = 1371, kTrayColour = 1632;

class PaperTest : public spguitest::SessionTest {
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
  void Host(const Items& items) {
    std::fill(devmode_.begin(), devmode_.end(), 0);
    std::fill(second_.begin(), second_.end(), 0);
    // Portrait A4, plain white paper, one page a sheet unless the case
    // says otherwise (staples keep their codes in step with the last two).
    Items all = {{7, 1}, {295, 1}, {8, 9}, {4102, 0}, {4115, 0}};
    for (const auto& item : items) all[item.first] = item.second;
    spguitest::SetHostItems(&devmode_, &second_, all);
  }
  // Four trays: Letter plain white, A3 thin yellow, A5 plain white, A4
  // recycled blue.
  static Items Trays() {
    return {{kTraySize, 1},      {kTrayType, 0},      {kTrayColour, 0},      {kTraySize + 1, 8},
            {kTrayType + 1, 12}, {kTrayColour + 1, 2}, {kTraySize + 2, 11}, {kTrayType + 2, 0},
            {kTrayColour + 2, 0}, {kTraySize + 3, 9},  {kTrayType + 3, 11}, {kTrayColour + 3, 1}};
  }
  // Plays the script on the paper page and reads the summary as the user
  // reads it; `looks` run on the page after the script.
  std::u16string PaperSummary(const std::string& script, std::vector<plat::ui::Action> looks = {}) {
    session_ = std::make_unique<Qzpf::CSettingsSession>(printer_, &callbacks_);
    std::vector<plat::ui::Action> actions;
    std::string error;
    EXPECT_TRUE(plat::ui::ParseScript("tab \"Paper\"\n" + script, &actions, &error)) << error;
    std::u16string text;
    actions.push_back(plat::ui::Look([&](HWND window) {
      HWND page = GetDlgItem(window, 6001) ? window : PropSheet_GetCurrentPageHwnd(window);
      WCHAR buffer[1024] = {};
      GetDlgItemTextW(page, 6001, buffer, 1024);
      text = buffer;
    }));
    actions.insert(actions.end(), looks.begin(), looks.end());
    actions.push_back(plat::ui::Click(IDCANCEL));
    plat::ui::PushActions(actions);
    session_->Open("PSH_DocSettings", nullptr, Qzpf::kSettingsKindDocument);
    notes_.clear();
    for (const auto& played : plat::ui::PlayedActions())
      if (!played.done) notes_.push_back(played.effect);
    plat::ui::ResetScript();
    return text;
  }
  std::vector<std::string> notes_;
};

TEST_F(PaperTest, TheSummaryFollowsThePaperAndTheTrays) {
  // This printer's feature set shows the trays' paper while printer
  // communication is on, as the user switches it on the printer page.
  const std::string on = "tab \"Printer\"\ncheck 6502\ntab \"Paper\"\n";
  const std::string mixed = "tab \"Paper Output\"\ncheck 4908\ntab \"Paper\"\n";
  const Items tabs = {{4102, 54}, {4119, 3}};
  const struct {
    const char* what;
    Items host;
    std::string script;
    std::u16string text;
  } cases[] = {
      {"the tray chosen by the printer: size, colour and type, no tray", {}, "",
       u"Document Size: A4\r\nPaper Colour: White\r\nPaper Type: Plain\r\n"},
      {"a tray: its paper as the printer reported it, colour and type left to the tray", Trays(),
       on + "pick 6003 \"Tray 2\"\n", u"Document Size: A4\r\nPaper Source: Tray 2(A3, Yellow, Thin)\r\n"},
      {"the fourth tray", Trays(), on + "pick 6003 \"Tray 4\"\n",
       u"Document Size: A4\r\nPaper Source: Tray 4(A4, Blue, Recycled)\r\n"},
      {"without the printer's tray information the tray alone", Trays(), "pick 6003 \"Tray 2\"\n",
       u"Document Size: A4\r\nPaper Source: Tray 2\r\n"},
      {"the bypass tray with its paper type", {}, "pick 6003 \"Bypass Tray\"\n",
       u"Document Size: A4\r\nBypass Tray, Plain\r\n"},
      {"mixed sizes: the other size of the pair", {{8, 8}}, mixed,
       u"Document Size: A3\r\nMixed Sizes With: A4\r\nPaper Colour: White\r\nPaper Type: Plain\r\n"},
      {"mixed sizes on a size of no pair: the label alone", {{8, 11}}, mixed,
       u"Document Size: A5\r\nMixed Sizes With: \r\nPaper Colour: White\r\nPaper Type: Plain\r\n"},
      {"transparency separators from the tray the printer chooses", {{481, 1}, {441, 0}}, "",
       u"Document Size: A4\r\nPaper Colour: White\r\nPaper Type: Plain\r\nTransparency Separators: Auto\r\n"},
      {"tab sheets show their number in the sequence", tabs, "",
       u"Document Size: A4\r\nPaper Colour: White\r\nPaper Type: Tab Stock(3)\r\n"},
  };
  for (const auto& c : cases) {
    Host(c.host);
    const std::u16string shown = PaperSummary(c.script);
    EXPECT_EQ(shown, c.text) << c.what;
    EXPECT_TRUE(notes_.empty()) << c.what << ": " << (notes_.empty() ? "" : notes_.front());
  }
}

}  // namespace

namespace {

// The papers the printer reported, one item each in tray order; the same
// paper twice is one item; the item of the paper set now is checked; a
// tray the rules hide gives none.
TEST_F(PaperTest, TheTraysPapersAreMenuItems) {
  Items same = Trays();
  same[kTraySize + 3] = 1;  // the fourth tray holds what the first holds
  same[kTrayType + 3] = 0;
  same[kTrayColour + 3] = 0;
  Items current = Trays();
  current[kTrayColour + 3] = 0;  // the fourth tray: A4 recycled white
  current[4102] = 11;            // and the job asks for that
  Items twoSided = Trays();
  twoSided[16] = 2;  // thin paper is greyed while the job prints on both sides
  Items a3 = Trays();
  // Tray 3 takes no A3: it is no item and takes no number, so the fourth
  // bin counts as the third tray.
  a3[8] = 8;
  const struct {
    const char* what;
    Items host;
    std::vector<std::string> items;
    int checked;  // the item shown checked, -1 none
    int greyed;   // the item shown greyed, -1 none
  } cases[] = {
      {"trays 1 to 4", Trays(), {"Letter, White, Plain", "A3, Yellow, Thin", "A5, White, Plain", "A4, Blue, Recycled"},
       -1, -1},
      {"the same paper in two trays", same, {"Letter, White, Plain", "A3, Yellow, Thin", "A5, White, Plain"}, -1, -1},
      {"the job's paper", current,
       {"Letter, White, Plain", "A3, Yellow, Thin", "A5, White, Plain", "A4, White, Recycled"}, 3, -1},
      {"a paper the settings grey", twoSided,
       {"Letter, White, Plain", "A3, Yellow, Thin", "A5, White, Plain", "A4, Blue, Recycled"}, -1, 1},
      {"a tray the settings hide", a3, {"Letter, White, Plain", "A3, Yellow, Thin", "A5, White, Plain"}, -1, -1},
  };
  for (const auto& c : cases) {
    Host(c.host);
    session_ = std::make_unique<Qzpf::CSettingsSession>(printer_, &callbacks_);
    StartSession();
    Qzpf::CMenuItems_PaperInDevice entry(nullptr, Data(), nullptr, "MI_PaperInDevice", 10);
    entry.PostCreate();
    std::vector<std::string> texts;
    for (const auto& e : entry.Entries()) texts.push_back(Qzpf::WideToUtf8(e.displayText));
    EXPECT_EQ(texts, c.items) << c.what;
    EXPECT_EQ(entry.GetNextCommandId(), 10 + c.items.size()) << c.what;
    HMENU menu = CreatePopupMenu();
    entry.AppendTo(menu);
    for (int i = 0; i < static_cast<int>(c.items.size()); ++i) {
      const UINT state = GetMenuState(menu, static_cast<UINT>(10 + i), MF_BYCOMMAND);
      EXPECT_EQ((state & MF_CHECKED) != 0, i == c.checked) << c.what << " item " << i;
      EXPECT_EQ((state & MF_GRAYED) != 0, i == c.greyed) << c.what << " item " << i;
    }
    DestroyMenu(menu);
  }
}

// A tray's paper is set size first, then type, then colour; a change the
// rules refuse stops there, one they solve takes their solution.
TEST_F(PaperTest, ATraysPaperIsSetAsFarAsTheRulesAllow) {
  Items twoSided = Trays();
  twoSided[16] = 2;
  Host(twoSided);
  session_ = std::make_unique<Qzpf::CSettingsSession>(printer_, &callbacks_);
  StartSession();
  Qzpf::CMenuItems_PaperInDevice entry(nullptr, Data(), nullptr, "MI_PaperInDevice", 1);
  entry.PostCreate();
  ASSERT_EQ(entry.Entries().size(), 4u);
  // Thin paper is greyed on two sides: the size is taken, type and colour
  // are not.
  EXPECT_FALSE(entry.OnMenuCommand(2));
  EXPECT_EQ(Option("PaperSize"), "A3");
  EXPECT_EQ(Option("PaperType"), "Plain");
  EXPECT_EQ(Option("PaperColor"), "White");
  // Transparencies turn the second side off without asking.
  Qzpf::TrayPaperEntry film;
  film.paperSize = "A4";
  film.paperType = "Transparency";
  film.paperColor = "White";
  EXPECT_TRUE(entry.ApplyTrayPaper(film));
  EXPECT_EQ(Option("PaperType"), "Transparency");
  EXPECT_EQ(Option("Duplex"), "None");
  EXPECT_TRUE(plat::ui::MessageBoxCalls().empty());
  // An id outside the entry's own is not its command.
  EXPECT_FALSE(entry.OnMenuCommand(5));
}

// A pick from the select-paper menu sets size, type and colour of the
// tray's paper; the summary shows them.
TEST_F(PaperTest, PickingATraysPaperSetsSizeTypeAndColour) {
  Host(Trays());
  EXPECT_EQ(PaperSummary("click 6002\nmenu \"A3, Yellow, Thin\"\n"),
            u"Document Size: A3\r\nPaper Colour: Yellow\r\nPaper Type: Thin\r\n");
  EXPECT_TRUE(notes_.empty()) << (notes_.empty() ? "" : notes_.front());
  // The summary opens the same menu when it takes the focus.
  EXPECT_EQ(PaperSummary("click 6001\nmenu \"Letter, White, Plain\"\n"),
            u"Document Size: Letter\r\nPaper Colour: White\r\nPaper Type: Plain\r\n");
  EXPECT_TRUE(notes_.empty()) << (notes_.empty() ? "" : notes_.front());
}

TEST(TraySizes, TheCustomSizeTextAndItsSizes) {
  const struct {
    const char* text;
    bool parsed;
    int32_t width, length;
  } parses[] = {
      {"*Size:210000,297000", true, 210000, 297000},
      {"*Size:215900,279400", true, 215900, 279400},
      {"*Size:210000", false, 0, 0},           // no length
      {"*Size:12x,9", true, 12, 9},            // digits up to the first other character
      {"*Size:,", true, 0, 0},                 // no digits are 0
      {"*Size:99999999999,1", true, INT32_MAX, 1},
      {"A4", false, 0, 0},
  };
  for (const auto& p : parses) {
    int32_t width = -1, length = -1;
    EXPECT_EQ(Qzpf::ParseTraySize(p.text, &width, &length), p.parsed) << p.text;
    if (!p.parsed) continue;
    EXPECT_EQ(width, p.width) << p.text;
    EXPECT_EQ(length, p.length) << p.text;
  }
  const struct {
    bool inches;
    int32_t width, length;
    std::u16string text;
  } sizes[] = {
      {false, 210000, 297000, u"210x297mm"}, {true, 210000, 297000, u"8.2x11.6\""},
      {false, 215900, 279400, u"215x279mm"}, {true, 215900, 279400, u"8.5x11.0\""},
      {true, INT32_MAX, INT32_MAX, u"84546.6x84546.6\""},
  };
  for (const auto& s : sizes) EXPECT_EQ(Qzpf::TraySizeText(s.inches, s.width, s.length), s.text);
}

// The description's default unit decides, and the bracket pair of the
// string module cuts a size's detail.
TEST_F(PaperTest, TrayTextsFollowTheDescription) {
  StartSession();
  Qzpf::WString text;
  ASSERT_TRUE(Qzpf::FormatTraySize(Data(), 210000, 297000, &text));
  EXPECT_EQ(text, u"210x297mm");
  // Only the paper page's summary opens the select-paper menu.
  EXPECT_EQ(Qzpf::CEditBox_PaperSummary(nullptr, Data(), nullptr, "EDT_T003_PaperSummary", 3).GetSummaryMenuName(),
            "MN_SelectPaper");
  EXPECT_EQ(Qzpf::CEditBox_PaperSummary(nullptr, Data(), nullptr, "EDT_D007_PaperSummary", 3).GetSummaryMenuName(),
            "");
  Qzpf::CStaticText control(nullptr, Data(), nullptr, "TXT_Test", 0, "");
  const struct {
    std::u16string in, out;
  } cuts[] = {{u"A4 (210 x 297 mm)", u"A4"}, {u"(JIS) B5", u" B5"}, {u"B5 (JIS", u"B5 (JIS"},
              {u"x) y (z", u"x) y (z"},      {u"Plain", u"Plain"}};
  for (const auto& c : cuts) {
    text = c.in;
    Qzpf::RemoveBracketedPart(&control, &text, 35091);
    EXPECT_EQ(text, c.out) << Qzpf::WideToUtf8(c.in);
  }
}

}  // namespace

namespace {

// The mixed-size dialog opened from the paper page: the other size of
// the job's paper, the note for the paper and orientations, the open flag
// while it is open; Cancel puts back what it changed.
TEST_F(PaperTest, TheMixedSizeDialogShowsTheOtherSizeAndItsNote) {
  const struct {
    const char* what;
    Items host;
    const char* script;  // in the dialog
    std::u16string partner, note;
    const char* orientation;  // of the other size after the dialog
  } cases[] = {
      {"A4 and the note of a size neither small nor big", {}, "ok\n", u"A3",
       u"The pages of the other size come out turned to the document's orientation.", "Portrait"},
      {"a small size turned with its pages: note A", {{8, 11}}, "pick 6103 \"Landscape\"\npick 6105 \"Portrait Pages\"\nok\n",
       u"", u"The pages of the other size come out turned to the document's orientation.", "Landscape"},
      {"a small size not turned: note B", {{8, 11}}, "pick 6103 \"Landscape\"\nok\n", u"",
       u"The pages of the other size come out in their own orientation.", "Landscape"},
      {"the big size's pair of orientations, not turned: note B", {{8, 8}, {7, 2}}, "ok\n", u"A4",
       u"The pages of the other size come out in their own orientation.", "Portrait"},
      {"Cancel puts the orientation back", {}, "pick 6103 \"Landscape\"\nclose\n", u"A3",
       u"The pages of the other size come out turned to the document's orientation.", "Portrait"},
  };
  for (const auto& c : cases) {
    Host(c.host);
    std::u16string partner, note;
    std::string open, orientation;
    std::vector<LONG> weights;
    std::vector<plat::ui::Action> looks;
    std::vector<plat::ui::Action> dialog;
    std::string error;
    ASSERT_TRUE(plat::ui::ParseScript(c.script, &dialog, &error)) << error;
    // The texts as the user reads them before the last step.
    dialog.insert(dialog.end() - 1, plat::ui::Look([&](HWND window) {
      WCHAR buffer[256] = {};
      GetDlgItemTextW(window, 6102, buffer, 256);
      partner = buffer;
      GetDlgItemTextW(window, 6107, buffer, 256);
      note = buffer;
      open = Option("IsOpenMixSizeDialog");
      // The other size is a title of its own, in bold; the note is not.
      auto weight = [&](int id) {
        LOGFONTW font{};
        HGDIOBJ handle = reinterpret_cast<HGDIOBJ>(SendDlgItemMessageW(window, id, WM_GETFONT, 0, 0));
        if (handle) GetObjectW(handle, sizeof(font), &font);
        return font.lfWeight;
      };
      weights = {weight(6102), weight(6107)};
    }));
    looks.push_back(plat::ui::Click(6005));
    looks.insert(looks.end(), dialog.begin(), dialog.end());
    looks.push_back(plat::ui::Look([&](HWND) { orientation = Option("MixPageOrientation"); }));
    PaperSummary("", looks);
    EXPECT_EQ(partner, c.partner) << c.what;
    EXPECT_EQ(note, c.note) << c.what;
    EXPECT_EQ(open, "True") << c.what;
    ASSERT_EQ(weights.size(), 2u) << c.what;
    EXPECT_EQ(weights[0], FW_BOLD) << c.what;
    EXPECT_NE(weights[1], FW_BOLD) << c.what;
    EXPECT_EQ(orientation, c.orientation) << c.what;
    EXPECT_EQ(Option("IsOpenMixSizeDialog"), "False") << c.what;
    EXPECT_TRUE(notes_.empty()) << c.what << ": " << (notes_.empty() ? "" : notes_.front());
  }
}

// The picture by the eight settings; a setting outside the rows, or a
// combination the map lacks, gives the single sheet.
TEST_F(PaperTest, TheMixedSizePictureFollowsEightSettings) {
  const struct {
    const char* what;
    Items host;
    std::map<std::string, std::string> own;
    uint32_t id;
  } cases[] = {
      {"A4 with nothing else", {}, {}, 55800},
      {"A3, the big size", {{8, 8}}, {}, 55864},
      {"four staples are pictured as two", {{8, 8}, {320, 14}}, {}, 56376},
      {"two staples", {{8, 8}, {320, 1}}, {}, 56376},
      {"rotation of the portrait pages", {}, {{"ImageRotation", "Portrait"}}, 55832},
      {"rotation of the landscape pages", {}, {{"ImageRotation", "Landscape"}}, 55816},
      {"the other size landscape", {}, {{"MixPageOrientation", "Landscape"}}, 55802},
      {"a size outside the pairs", {{8, 5}}, {}, 56568},
  };
  for (const auto& c : cases) {
    Host(c.host);
    session_ = std::make_unique<Qzpf::CSettingsSession>(printer_, &callbacks_);
    StartSession();
    for (const auto& o : c.own) ASSERT_EQ(Data()->SetOption(o.first, o.second), S_OK) << o.first;
    Qzpf::CBitmapCtrl_MixBitmap picture(nullptr, Data(), nullptr, "BMP_D010_MixBitmap", 3);
    EXPECT_EQ(picture.IdTable().size(), 770u);
    EXPECT_EQ(picture.ComputeBitmapId(), c.id) << c.what;
  }
  Qzpf::NString partner = "x";
  EXPECT_FALSE(Qzpf::GetMixedSizePartner("a4", &partner));
  EXPECT_EQ(partner, "");
  EXPECT_TRUE(Qzpf::GetMixedSizePartner("16KAI_GCO", &partner));
  EXPECT_EQ(partner, "8KAI_GCO");
}

}  // namespace
