// The special pages dialog over the installed sample printer, played by a
// scripted user: its add dialogs add, change and merge covers, inserted
// sheets and exception ranges; its buttons move, delete and undo them; OK
// stores the list for the host and sets the special-pages flags, Cancel
// leaves the host's settings as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "controls/control_table.h"
#include "host_items.h"
#include "host/print.h"
#include "session_fixture.h"
#include "specialpages/sp_dialogs.h"
#include "win/commctrl.h"

namespace {

using plat::ui::Action;

class SpecialPagesDialogTest : public spguitest::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    Qzpf::InstallFeatureControls();
  }
  void TearDown() override {
    Qzpf::GetSPDisplayInfo(0)->Reset();
    Qzpf::SetDialogControlMaker(nullptr);
    Qzpf::SetDialogClassMaker(nullptr);
    SessionTest::TearDown();
  }
  // The host's special pages, as pclprint's settings words give them.
  void Seed(const std::vector<std::pair<const char*, const char*>>& words) {
    host::PrintSettings settings;
    for (const auto& w : words) {
      std::string why;
      ASSERT_TRUE(host::ParseSpecialPagesSetting(w.first, w.second, &settings, &why)) << why;
    }
    const std::vector<uint8_t> blob = host::SpecialPagesBlob(settings);
    ASSERT_EQ(PAGE_SpSetSpecialPages(&host_, blob.data(), static_cast<DWORD>(blob.size())), S_OK);
  }
  std::vector<uint8_t> HostBlob() const {
    const auto* bytes = static_cast<const uint8_t*>(host_.specialPages);
    return bytes ? std::vector<uint8_t>(bytes, bytes + host_.specialPagesSize) : std::vector<uint8_t>();
  }
  // The host's special pages as short words: "F" and "B" covers with their
  // printing option, "iP" an insert after page P (xQ sheets), "eA-B" an
  // exception range with its sides.
  std::vector<std::string> HostList() {
    const std::vector<uint8_t> blob = HostBlob();
    Qzpf::CSP_ListViewDisplayInfo model;
    model.LoadFromBlob(Data(), blob.data(), static_cast<uint32_t>(blob.size()));
    std::vector<std::string> words;
    for (const auto& e : model.Elements()) {
      switch (e->GetKind()) {
        case Qzpf::kSPKindFrontCover: words.push_back("F:" + e->GetPrintingOptions()); break;
        case Qzpf::kSPKindBackCover: words.push_back("B:" + e->GetPrintingOptions()); break;
        case Qzpf::kSPKindInsert:
          words.push_back("i" + std::to_string(e->GetInsertPage()) + "x" + std::to_string(e->GetQuantity()));
          break;
        default:
          words.push_back("e" + std::to_string(e->GetFirstPage()) + "-" + std::to_string(e->GetLastPage()) + ":" +
                          e->GetExceptionDuplex());
      }
    }
    return words;
  }
  // Plays the script on the special pages dialog opened as its entry opens
  // it; the rows the list showed last are kept.
  int Run(const std::string& script) {
    std::vector<Action> actions;
    std::string error;
    EXPECT_TRUE(plat::ui::ParseScript(script, &actions, &error)) << error;
    // Before the dialog's own OK or close, the user reads the list.
    auto end = actions.end();
    if (!actions.empty()) --end;
    actions.insert(end, plat::ui::Look([this](HWND dialog) { rows_ = Rows(dialog); }));
    plat::ui::PushActions(actions);
    const int answer = session_->Open("DLG_D045_SpecialPages", nullptr, Qzpf::kSettingsKindDocument);
    EXPECT_EQ(plat::ui::PendingActions(), 0u) << script;
    notes_.clear();
    boxes_ = plat::ui::MessageBoxCalls();
    for (const auto& played : plat::ui::PlayedActions()) {
      if (!played.done) notes_.push_back(played.effect);
    }
    plat::ui::ResetScript();
    return answer;
  }
  static std::vector<std::string> Rows(HWND dialog) {
    HWND list = GetDlgItem(dialog, 4530);
    std::vector<std::string> rows;
    const LRESULT count = SendMessageW(list, LVM_GETITEMCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
      std::string row;
      for (int sub = 0; sub < 3; ++sub) {
        WCHAR text[256] = {};
        LVITEMW item{};
        item.iSubItem = sub;
        item.pszText = text;
        item.cchTextMax = 256;
        SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        row += (sub ? " | " : "") + Qzpf::WideToUtf8(text);
      }
      rows.push_back(row);
    }
    return rows;
  }

  std::vector<std::string> rows_;
  std::vector<std::string> notes_;  // what the user could not do
  std::vector<plat::ui::MessageBoxCall> boxes_;
};

// Buttons of the special pages dialog and items of its add dialogs.
constexpr const char* kAddCovers = "click 4531\n";
constexpr const char* kAddInserts = "click 4532\n";
constexpr const char* kAddExceptions = "click 4533\n";

TEST_F(SpecialPagesDialogTest, TheAddDialogsAddChangeAndMergeAndOKStoresTheList) {
  const struct Case {
    const char* what;
    std::vector<std::pair<const char*, const char*>> seed;
    std::string script;
    std::vector<std::string> stored;
  } cases[] = {
      {"a front cover printed on its front", {}, std::string(kAddCovers) + "pick 3501 1\npick 3510 1\nok\nok\n",
       {"F:Front"}},
      {"both covers, each of its own paper", {}, std::string(kAddCovers) + "pick 3501 4\npick 3519 3\nok\nok\n",
       {"F:Blank", "B:Both"}},
      {"inserts after two pages, two sheets each", {},
       std::string(kAddInserts) + "type 3608 \"2\"\ntype 3612 \"2, 5\"\nok\nok\n", {"i2x2", "i5x2"}},
      {"an insert before the first page", {}, std::string(kAddInserts) + "pick 3610 1\nok\nok\n", {"i0x1"}},
      {"the inserts picture opens the add inserts dialog", {}, "click 4541\ntype 3612 \"3\"\nok\nok\n", {"i3x1"}},
      {"adjacent exception ranges of one paper merge", {},
       std::string(kAddExceptions) + "type 3710 \"3-5\"\nok\n" + kAddExceptions + "type 3710 \"6-8\"\nok\nok\n",
       {"e3-8:None"}},
      {"other sides cut the pages out of a range", {},
       std::string(kAddExceptions) + "type 3710 \"1-10\"\nok\n" + kAddExceptions +
           "type 3710 \"4-6\"\npick 3708 2\nok\nok\n",
       {"e1-3:None", "e4-6:TwoSided", "e7-10:None"}},
      {"an insert edited to another page moves there", {{"insert", "3"}, {"insert", "7"}},
       "pick 4530 0\nclick 4534\ntype 3612 \"9\"\nok\nok\n", {"i7x1", "i9x1"}},
      {"the covers dialog edits the covers it finds", {{"cover-front", "blank"}},
       std::string(kAddCovers) + "pick 3510 3\nok\nok\n", {"F:Both"}},
      {"covers to none removes them and keeps the rest", {{"cover-front", "blank"}, {"insert", "2"}},
       std::string(kAddCovers) + "pick 3501 0\nok\nok\n", {"i2x1"}},
  };
  for (const Case& c : cases) {
    session_ = std::make_unique<Qzpf::CSettingsSession>(printer_, &callbacks_);
    PAGE_SpSetSpecialPages(&host_, nullptr, 0);
    Seed(c.seed);
    EXPECT_EQ(Run(c.script), IDOK) << c.what;
    EXPECT_EQ(HostList(), c.stored) << c.what;
    EXPECT_EQ(rows_.size(), c.stored.size()) << c.what;
    EXPECT_TRUE(notes_.empty()) << c.what << ": " << (notes_.empty() ? "" : notes_[0]);
    // A cover switches collation on with its message; nothing else asks.
    for (const auto& box : boxes_) EXPECT_EQ(box.caption, u"Settings Changed") << c.what;
  }
}

// What the list shows of each entry: where it goes, what it is, its paper.
TEST_F(SpecialPagesDialogTest, TheListShowsPagesKindAndPaperOfEachEntry) {
  Seed({{"cover-front", "front/letter/thick/blue"}, {"insert", "3x2/a5"}, {"exception", "5-9:two-sided"}});
  EXPECT_EQ(Run("ok\n"), IDOK);
  EXPECT_EQ(rows_, (std::vector<std::string>{
                       "Front cover | Cover | Print on Front; Letter, Blue, Thick",
                       "3 | Insert | Sheets: 2; A5, White, Plain",
                       "5-9 | Exception | 2-Sided; A4, White, Plain",
                   }));
}

TEST_F(SpecialPagesDialogTest, MoveDeleteAndUndoActOnTheSelectedEntries) {
  const struct Case {
    const char* what;
    std::vector<int> answers;  // of the confirmations
    std::string script;
    std::vector<std::string> stored;
    std::vector<std::string> notes;
  } cases[] = {
      {"the second of two inserts of a page moves up", {}, "pick 4530 1\nclick 4538\nok\n",
       {"i3x2", "i3x1", "i8x1"}, {}},
      {"the first moves down", {}, "pick 4530 0\nclick 4539\nok\n", {"i3x2", "i3x1", "i8x1"}, {}},
      {"an insert of another page does not move", {}, "pick 4530 2\nclick 4538\nok\n", {"i3x1", "i3x2", "i8x1"},
       {"control 4538 is disabled"}},
      {"delete, confirmed", {IDYES}, "pick 4530 1\nclick 4535\nok\n", {"i3x1", "i8x1"}, {}},
      {"delete, not confirmed", {IDNO}, "pick 4530 1\nclick 4535\nok\n", {"i3x1", "i3x2", "i8x1"}, {}},
      {"delete all", {IDYES}, "click 4536\nok\n", {}, {}},
      {"delete all, then undo", {IDYES}, "click 4536\nclick 4537\nok\n", {"i3x1", "i3x2", "i8x1"}, {}},
      {"undo takes back the last change only", {IDYES, IDYES},
       "pick 4530 0\nclick 4535\npick 4530 0\nclick 4535\nclick 4537\nok\n", {"i3x2", "i8x1"}, {}},
      {"after an undo there is nothing more to undo", {IDYES}, "click 4536\nclick 4537\nclick 4537\nok\n",
       {"i3x1", "i3x2", "i8x1"}, {"control 4537 is disabled"}},
  };
  for (const Case& c : cases) {
    session_ = std::make_unique<Qzpf::CSettingsSession>(printer_, &callbacks_);
    Seed({{"insert", "3"}, {"insert", "3x2"}, {"insert", "8"}});
    for (int answer : c.answers) plat::ui::PushMessageBoxAnswer(answer);
    EXPECT_EQ(Run(c.script), IDOK) << c.what;
    EXPECT_EQ(HostList(), c.stored) << c.what;
    EXPECT_EQ(notes_, c.notes) << c.what;
  }
}

// Where the focus goes after a change: to Undo once the list is emptied,
// to the other move button once a button can move no further.
TEST_F(SpecialPagesDialogTest, TheFocusFollowsTheUsersNextStep) {
  auto focusIs = [](int id, bool* same) {
    return plat::ui::Look([id, same](HWND dialog) { *same = GetFocus() == GetDlgItem(dialog, id); });
  };
  bool onUndo = false, onDown = false;
  Seed({{"insert", "3"}, {"insert", "3x2"}});
  plat::ui::PushMessageBoxAnswer(IDYES);
  std::vector<Action> actions = {plat::ui::PickIndex(4530, 1), plat::ui::Click(4538), focusIs(4539, &onDown),
                                 plat::ui::Click(4536), focusIs(4537, &onUndo), plat::ui::Click(IDOK)};
  plat::ui::PushActions(actions);
  EXPECT_EQ(session_->Open("DLG_D045_SpecialPages", nullptr, Qzpf::kSettingsKindDocument), IDOK);
  plat::ui::ResetScript();
  EXPECT_TRUE(onDown);
  EXPECT_TRUE(onUndo);
}

// Cancel of the special pages dialog puts back what its add dialogs
// stored; Cancel of an add dialog drops its own changes only.
TEST_F(SpecialPagesDialogTest, CancelDropsTheChanges) {
  Seed({{"insert", "4"}});
  const std::vector<uint8_t> before = HostBlob();
  EXPECT_EQ(Run(std::string(kAddCovers) + "pick 3501 1\nok\n" + kAddInserts + "type 3612 \"6\"\nok\nclose\n"),
            IDCANCEL);
  EXPECT_EQ(HostBlob(), before);
  EXPECT_EQ(rows_.size(), 3u);
  // The next opening shows the stored list again; a cancelled add dialog
  // adds nothing.
  EXPECT_EQ(Run(std::string(kAddInserts) + "type 3612 \"6\"\nclose\nok\n"), IDOK);
  EXPECT_EQ(HostList(), (std::vector<std::string>{"i4x1"}));
}

// OK of the special pages dialog computes the special-pages flags for the
// list it stores.
TEST_F(SpecialPagesDialogTest, OKSetsTheSpecialPagesFlagsOfTheList) {
  EXPECT_EQ(Run(std::string(kAddCovers) + "pick 3501 1\nok\nok\n"), IDOK);
  EXPECT_EQ(Option("SP_CNST_6618_COVER"), "True");
  EXPECT_EQ(Run(std::string(kAddCovers) + "pick 3501 0\nok\nok\n"), IDOK);
  EXPECT_EQ(Option("SP_CNST_6618_COVER"), "False");
}

// A page list the add dialog cannot take is refused with its message and
// never stored; the user corrects it and OK takes it.
TEST_F(SpecialPagesDialogTest, APageListIsCheckedBeforeTheListTakesIt) {
  // Leaving the box for OK checks it: the message takes its default
  // answer, the stored (empty) text comes back, and the OK that follows
  // adds nothing; OK is disabled until the box holds pages again.
  EXPECT_EQ(Run(std::string(kAddExceptions) + "type 3710 \"8-3\"\nok\nok\ntype 3710 \"3-8\"\nok\nok\n"), IDOK);
  EXPECT_EQ(notes_, std::vector<std::string>{"control 1 is disabled"});
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].caption, u"Page List");
  EXPECT_EQ(boxes_[0].text, u"Pages: a range ends before it starts.");
  EXPECT_EQ(HostList(), (std::vector<std::string>{"e3-8:None"}));
}

// Several inserts or exceptions edited at once: the dialog opens on what
// they share (a property they disagree on at its default, kept per page
// unless the user changes it), and OK changes them all.
TEST_F(SpecialPagesDialogTest, SeveralSelectedPagesAreEditedAtOnce) {
  // The user selects rows 0 and 1 of the list, as a click with the
  // control key held adds a row.
  auto selectRows = [](std::vector<int> rows) {
    return plat::ui::Look([rows](HWND dialog) {
      HWND list = GetDlgItem(dialog, 4530);
      for (int row : rows) {
        LVITEMW state{};
        state.stateMask = LVIS_SELECTED;
        state.state = LVIS_SELECTED;
        SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&state));
      }
      NMHDR click{list, 4530, static_cast<UINT>(NM_CLICK)};
      SendMessageW(dialog, WM_NOTIFY, 4530, reinterpret_cast<LPARAM>(&click));
    });
  };
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, const char*>> seed;
    std::string edit;  // played in the add dialog
    std::vector<std::string> shown;  // pages and sheets the add dialog opened on
    std::vector<std::string> stored;
  } cases[] = {
      {"inserts of other counts open on the default count, their pages kept", {{"insert", "3"}, {"insert", "7x2"}},
       "ok\n", {"3, 7", "1"}, {"i3x1", "i7x1"}},
      {"a new count goes to every selected insert", {{"insert", "3"}, {"insert", "7x2"}},
       "type 3608 \"4\"\nok\n", {"3, 7", "1"}, {"i3x4", "i7x4"}},
      {"exceptions of other sides keep their sides", {{"exception", "2-3:one-sided"}, {"exception", "6-7"}},
       "ok\n", {"2-3, 6-7", ""}, {"e2-3:OneSided", "e6-7:None"}},
      {"exceptions given one side become one range where they meet",
       {{"exception", "2-3:one-sided"}, {"exception", "4-5:two-sided"}}, "pick 3708 3\nok\n", {"2-3, 4-5", ""},
       {"e2-5:TwoSided"}},
  };
  for (const Case& c : cases) {
    session_ = std::make_unique<Qzpf::CSettingsSession>(printer_, &callbacks_);
    Seed(c.seed);
    std::vector<std::string> shown;
    auto look = plat::ui::Look([&shown](HWND dialog) {
      WCHAR pages[64] = {}, sheets[16] = {};
      const bool exceptions = GetDlgItem(dialog, 3710) != nullptr;
      GetDlgItemTextW(dialog, exceptions ? 3710 : 3612, pages, 64);
      GetDlgItemTextW(dialog, 3608, sheets, 16);
      shown = {Qzpf::WideToUtf8(pages), Qzpf::WideToUtf8(sheets)};
    });
    std::vector<Action> actions = {selectRows({0, 1}), plat::ui::Click(4534), look};
    std::vector<Action> edit;
    std::string error;
    ASSERT_TRUE(plat::ui::ParseScript(c.edit + "ok\n", &edit, &error)) << error;
    actions.insert(actions.end(), edit.begin(), edit.end());
    plat::ui::PushActions(actions);
    EXPECT_EQ(session_->Open("DLG_D045_SpecialPages", nullptr, Qzpf::kSettingsKindDocument), IDOK) << c.what;
    EXPECT_EQ(plat::ui::PendingActions(), 0u) << c.what;
    plat::ui::ResetScript();
    EXPECT_EQ(shown, c.shown) << c.what;
    EXPECT_EQ(HostList(), c.stored) << c.what;
  }
}

// Stored special pages the dialog cannot read are told, and kept while
// the list is not changed.
TEST_F(SpecialPagesDialogTest, UnreadableStoredSpecialPagesAreToldAndKept) {
  // An insert record shorter than any insert.
  const std::vector<uint8_t> stored = {1, 0, 0, 0, 3, 5, 0, 9, 0, 0};
  ASSERT_EQ(PAGE_SpSetSpecialPages(&host_, stored.data(), static_cast<DWORD>(stored.size())), S_OK);
  EXPECT_EQ(Run("ok\n"), IDOK);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].caption, u"Special Pages");
  EXPECT_TRUE(rows_.empty());
  EXPECT_EQ(HostBlob(), stored);
}

// The custom size of a cover: a width larger than the length is exchanged
// with a message; under "Both" the back cover takes the same size, under
// "BothDifferent" it keeps its own. The sizes are typed in millimetres,
// each box clicked before it is typed into, as a user does.
TEST_F(SpecialPagesDialogTest, ACustomSizeKeepsTheWidthTheSmallerValue) {
  auto size = [](int button, const char* width, const char* length) {
    return "click " + std::to_string(button) + "\ncheck 4007\ntype 4001 \"" + width + "\"\nclick 4004\ntype 4004 \"" +
           length + "\"\nok\n";
  };
  const struct {
    const char* covers;
    std::string sizes;  // played in the covers dialog
    std::vector<int32_t> stored;  // width, length, then the back cover's
    size_t messages;
  } cases[] = {
      {"3", size(3522, "297.0", "210.0"), {2100, 2970, 2100, 2970}, 1},
      {"3", size(3522, "150.0", "150.0"), {1500, 1500, 1500, 1500}, 0},
      {"4", size(3523, "150.0", "150.0") + size(3522, "297.0", "210.0"), {2100, 2970, 1500, 1500}, 1},
      {"3", size(3523, "150.0", "160.0") + size(3522, "100.0", "200.0"), {1000, 2000, 1000, 2000}, 0},
  };
  for (const auto& c : cases) {
    session_ = std::make_unique<Qzpf::CSettingsSession>(printer_, &callbacks_);
    const std::string script = std::string(kAddCovers) + "pick 3501 " + c.covers + "\n" + c.sizes + "ok\nok\n";
    EXPECT_EQ(Run(script), IDOK) << script;
    EXPECT_TRUE(notes_.empty()) << script << ": " << (notes_.empty() ? "" : notes_[0]);
    size_t messages = 0;
    for (const auto& box : boxes_) messages += box.caption == u"Paper Size";
    EXPECT_EQ(messages, c.messages) << script;
    std::vector<int32_t> stored;
    for (const char* f : {"SPCustomPageWidth", "SPCustomPageLength", "SPCustomPageWidth2nd", "SPCustomPageLength2nd"}) {
      int32_t v = 0;
      Data()->GetOptionInt(f, &v);
      stored.push_back(v);
    }
    EXPECT_EQ(stored, c.stored) << script;
  }
}

TEST_F(SpecialPagesDialogTest, PageListCodes) {
  Qzpf::CEditBox_Pages box(session_->Info(), Data(), nullptr, "EDT_D037_ExceptionPages", 3);
  ASSERT_TRUE(box.Initialize(nullptr));
  ASSERT_TRUE(box.RebindFeature());
  box.UpdateValue();
  const struct {
    const char16_t* text;
    int code;
  } cases[] = {
      {u"", 0},       {u"3-5, 8 10-", 0}, {u"3-,-7", 0},   {u"0", 3},     {u"10000", 3}, {u"5-3", 4},
      {u"-", 2},      {u" , ,", 2},       {u"3--5", 5},    {u"3- -7", 5}, {u"4a", 1},
  };
  for (const auto& c : cases) EXPECT_EQ(box.CheckPages(c.text), c.code) << Qzpf::WideToUtf8(c.text);
}

// The select-paper buttons and the summaries open the paper menus: the
// papers the printer reported in its trays, the sizes, colours and types,
// and the inserter; what is picked is the paper of the pages added.
TEST_F(SpecialPagesDialogTest, ThePaperMenusChooseThePaperOfTheAddedPages) {
  // The printer reports A3 thin yellow paper in tray 1, Letter in tray 2.
  spguitest::SetHostItems(&devmode_, &second_,
                          {{7, 1}, {8, 9}, {1341, 8}, {1371, 12}, {1632, 2}, {1342, 1}, {1372, 0}, {1633, 0}});
  const struct Case {
    const char* what;
    std::string script;
    std::vector<std::string> rows;
  } cases[] = {
      {"a size from the insert's menu", std::string(kAddInserts) + "click 6203\nmenu \"A3\"\ntype 3612 \"2\"\nok\nok\n",
       {"2 | Insert | Sheets: 1; A3, White, Plain"}},
      {"the summary opens the same menu", std::string(kAddInserts) + "click 3601\nmenu \"Pink\"\ntype 3612 \"2\"\nok\nok\n",
       {"2 | Insert | Sheets: 1; A4, Pink, Plain"}},
      {"a tray's paper sets size, colour and type", std::string(kAddInserts) +
           "click 6203\nmenu \"A3, Yellow, Thin\"\ntype 3612 \"2\"\nok\nok\n",
       {"2 | Insert | Sheets: 1; A3, Yellow, Thin"}},
      {"the inserter", std::string(kAddInserts) + "click 6203\nmenu \"Inserter\"\ntype 3612 \"2\"\nok\nok\n",
       {"2 | Insert | Sheets: 1; Inserter"}},
      {"a paper after the inserter takes the paper from a tray again",
       std::string(kAddInserts) + "click 6203\nmenu \"Inserter\"\nclick 6203\nmenu \"Letter\"\ntype 3612 \"2\"\nok\nok\n",
       {"2 | Insert | Sheets: 1; Letter, White, Plain"}},
      {"exceptions: a tray's paper", std::string(kAddExceptions) +
           "click 6204\nmenu \"Letter, White, Plain\"\ntype 3710 \"3\"\nok\nok\n",
       {"3 | Exception | Letter, White, Plain"}},
      {"both covers of one paper: the back cover's choice is the front's too",
       std::string(kAddCovers) + "pick 3501 3\nclick 6202\nmenu \"Legal\"\nok\nok\n",
       {"Front cover | Cover | Do Not Print; Legal, White, Plain",
        "Back cover | Cover | Do Not Print; Legal, White, Plain"}},
  };
  for (const Case& c : cases) {
    session_ = std::make_unique<Qzpf::CSettingsSession>(printer_, &callbacks_);
    PAGE_SpSetSpecialPages(&host_, nullptr, 0);
    EXPECT_EQ(Run(c.script), IDOK) << c.what;
    EXPECT_EQ(rows_, c.rows) << c.what;
    EXPECT_TRUE(notes_.empty()) << c.what << ": " << (notes_.empty() ? "" : notes_[0]);
  }
  // The select-paper buttons show the summary button's icon.
  bool icons = false;
  plat::ui::PushActions({plat::ui::Click(4532), plat::ui::Look([&](HWND dialog) {
                           icons = SendDlgItemMessageW(dialog, 6203, BM_GETIMAGE, IMAGE_ICON, 0) != 0;
                         }),
                         plat::ui::Click(IDCANCEL), plat::ui::Click(IDCANCEL)});
  session_->Open("DLG_D045_SpecialPages", nullptr, Qzpf::kSettingsKindDocument);
  plat::ui::ResetScript();
  EXPECT_TRUE(icons);
}

// Several inserts edited at once: the paper menu offers to keep each
// page's own paper; a size picked instead goes to all of them.
TEST_F(SpecialPagesDialogTest, SeveralInsertsKeepTheirOwnPaperOrTakeTheOnePicked) {
  const struct {
    const char* what;
    const char* edit;
    std::vector<std::string> rows;
  } cases[] = {
      {"no change", "click 6203\nmenu \"No Change\"\n",
       {"3 | Insert | Sheets: 1; A5, White, Plain", "7 | Insert | Sheets: 1; Letter, Blue, Plain"}},
      {"one size for both, the colours kept", "click 6203\nmenu \"No Change\"\nclick 6203\nmenu \"Letter\"\n",
       {"3 | Insert | Sheets: 1; Letter, White, Plain", "7 | Insert | Sheets: 1; Letter, Blue, Plain"}},
  };
  for (const auto& c : cases) {
    session_ = std::make_unique<Qzpf::CSettingsSession>(printer_, &callbacks_);
    Seed({{"insert", "3/a5"}, {"insert", "7/letter/plain/blue"}});
    std::vector<Action> actions = {plat::ui::Look([](HWND dialog) {
                                     HWND list = GetDlgItem(dialog, 4530);
                                     for (int row : {0, 1}) {
                                       LVITEMW state{};
                                       state.stateMask = LVIS_SELECTED;
                                       state.state = LVIS_SELECTED;
                                       SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row),
                                                    reinterpret_cast<LPARAM>(&state));
                                     }
                                     NMHDR click{list, 4530, static_cast<UINT>(NM_CLICK)};
                                     SendMessageW(dialog, WM_NOTIFY, 4530, reinterpret_cast<LPARAM>(&click));
                                   }),
                                   plat::ui::Click(4534)};
    std::vector<Action> edit;
    std::string error;
    ASSERT_TRUE(plat::ui::ParseScript(std::string(c.edit) + "ok\n", &edit, &error)) << error;
    actions.insert(actions.end(), edit.begin(), edit.end());
    actions.push_back(plat::ui::Look([this](HWND dialog) { rows_ = Rows(dialog); }));
    actions.push_back(plat::ui::Click(IDOK));
    plat::ui::PushActions(actions);
    EXPECT_EQ(session_->Open("DLG_D045_SpecialPages", nullptr, Qzpf::kSettingsKindDocument), IDOK) << c.what;
    EXPECT_EQ(plat::ui::PendingActions(), 0u) << c.what;
    for (const auto& played : plat::ui::PlayedActions())
      EXPECT_TRUE(played.done) << c.what << ": " << played.effect;
    plat::ui::ResetScript();
    EXPECT_EQ(rows_, c.rows) << c.what;
  }
}

// The sides picture of the exceptions dialog: a click takes the next
// choice; while several exceptions are edited at once it shows the
// no-change picture until a choice is made.
TEST_F(SpecialPagesDialogTest, TheSidesPictureFollowsTheSidesChoice) {
  EXPECT_EQ(Run(std::string(kAddExceptions) + "click 6210\ntype 3710 \"3\"\nok\nok\n"), IDOK);
  EXPECT_EQ(HostList(), (std::vector<std::string>{"e3-3:OneSided"}));
  EXPECT_TRUE(notes_.empty()) << (notes_.empty() ? "" : notes_[0]);

  session_ = std::make_unique<Qzpf::CSettingsSession>(printer_, &callbacks_);
  Seed({{"exception", "2-3:one-sided"}, {"exception", "6-7:two-sided"}});
  std::vector<std::vector<uint32_t>> pictures;
  std::vector<std::u16string> sides;
  auto look = plat::ui::Look([&](HWND dialog) {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    EXPECT_TRUE(plat::ui::SnapshotPixels(GetDlgItem(dialog, 6210), &width, &height, &pixels));
    pictures.push_back(pixels);
    WCHAR text[64] = {};
    GetDlgItemTextW(dialog, 3708, text, 64);
    sides.push_back(text);
  });
  std::vector<Action> actions = {plat::ui::Look([](HWND dialog) {
                                   HWND list = GetDlgItem(dialog, 4530);
                                   for (int row : {0, 1}) {
                                     LVITEMW state{};
                                     state.stateMask = LVIS_SELECTED;
                                     state.state = LVIS_SELECTED;
                                     SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row),
                                                  reinterpret_cast<LPARAM>(&state));
                                   }
                                   NMHDR click{list, 4530, static_cast<UINT>(NM_CLICK)};
                                   SendMessageW(dialog, WM_NOTIFY, 4530, reinterpret_cast<LPARAM>(&click));
                                 }),
                                 plat::ui::Click(4534),
                                 look,
                                 plat::ui::PickText(3708, u"2-Sided"),
                                 look,
                                 plat::ui::Click(IDOK),
                                 plat::ui::Click(IDOK)};
  plat::ui::PushActions(actions);
  EXPECT_EQ(session_->Open("DLG_D045_SpecialPages", nullptr, Qzpf::kSettingsKindDocument), IDOK);
  EXPECT_EQ(plat::ui::PendingActions(), 0u);
  plat::ui::ResetScript();
  ASSERT_EQ(pictures.size(), 2u);
  EXPECT_EQ(sides, (std::vector<std::u16string>{u"No Change", u"2-Sided"}));
  EXPECT_FALSE(pictures[0].empty());
  EXPECT_NE(pictures[0], pictures[1]);
  // The no-change picture marks the pages that keep their own sides red.
  auto reds = [](const std::vector<uint32_t>& pixels) {
    return std::count_if(pixels.begin(), pixels.end(), [](uint32_t p) { return (p & 0xFFFFFF) == 0xC80000; });
  };
  EXPECT_GT(reds(pictures[0]), 0);
  EXPECT_EQ(reds(pictures[1]), 0);
  EXPECT_EQ(HostList(), (std::vector<std::string>{"e2-3:TwoSided", "e6-7:TwoSided"}));
}

// A row's tooltip tells its pages, kind and settings after the pages
// heading; over no row the tooltip is left alone.
TEST_F(SpecialPagesDialogTest, TheRowsTooltipTellsTheRow) {
  Seed({{"insert", "3/a5"}, {"exception", "5-9:two-sided"}});
  std::vector<std::u16string> tips;
  std::vector<LRESULT> answers;
  auto tipAt = [&](int row) {
    return plat::ui::Look([&, row](HWND dialog) {
      HWND list = GetDlgItem(dialog, 4530);
      RECT item{};
      item.left = LVIR_BOUNDS;
      POINT at{2, 200};  // below the rows
      if (row >= 0 && SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item)))
        at = POINT{item.left + 4, (item.top + item.bottom) / 2};
      RECT frame{};
      GetWindowRect(list, &frame);
      SetCursorPos(frame.left + at.x, frame.top + at.y);
      NMTTDISPINFOW info{};
      info.hdr.code = static_cast<UINT>(TTN_GETDISPINFOW);
      answers.push_back(SendMessageW(list, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info)));
      tips.push_back(info.lpszText ? std::u16string(info.lpszText) : std::u16string());
    });
  };
  plat::ui::PushActions({tipAt(0), tipAt(1), tipAt(-1), plat::ui::Click(IDOK)});
  EXPECT_EQ(session_->Open("DLG_D045_SpecialPages", nullptr, Qzpf::kSettingsKindDocument), IDOK);
  plat::ui::ResetScript();
  EXPECT_EQ(answers, (std::vector<LRESULT>{0, 0, 1}));
  EXPECT_EQ(tips, (std::vector<std::u16string>{u"Pages 3;  Insert;  Sheets: 1; A5, White, Plain",
                                                u"Pages 5-9;  Exception;  2-Sided; A4, White, Plain", u""}));
}

// The move buttons show their arrows, greyed while they cannot move; the
// Help button takes the focus once after an undo.
TEST_F(SpecialPagesDialogTest, TheMoveButtonsShowTheirArrowsAndHelpFollowsAnUndo) {
  Seed({{"insert", "3"}, {"insert", "3x2"}});
  auto count = [](HWND button, uint32_t colour) {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    plat::ui::SnapshotPixels(button, &width, &height, &pixels);
    return std::count_if(pixels.begin(), pixels.end(), [colour](uint32_t p) { return (p & 0xFFFFFF) == colour; });
  };
  constexpr uint32_t kBlue = 0x0000C8, kGrey = 0xA0A0A0;
  std::vector<long> blueUp, greyUp, blueDown, greyDown;
  bool helpFocused = false;
  auto look = plat::ui::Look([&](HWND dialog) {
    blueUp.push_back(count(GetDlgItem(dialog, 4538), kBlue));
    greyUp.push_back(count(GetDlgItem(dialog, 4538), kGrey));
    blueDown.push_back(count(GetDlgItem(dialog, 4539), kBlue));
    greyDown.push_back(count(GetDlgItem(dialog, 4539), kGrey));
  });
  plat::ui::PushMessageBoxAnswer(IDYES);
  plat::ui::PushActions({plat::ui::PickIndex(4530, 1), look, plat::ui::Click(4538), look, plat::ui::Click(4536),
                         plat::ui::Click(4537), plat::ui::Look([&](HWND dialog) {
                           helpFocused = GetFocus() == GetDlgItem(dialog, 6220);
                         }),
                         plat::ui::Click(IDOK)});
  EXPECT_EQ(session_->Open("DLG_D045_SpecialPages", nullptr, Qzpf::kSettingsKindDocument), IDOK);
  EXPECT_EQ(plat::ui::PendingActions(), 0u);
  plat::ui::ResetScript();
  // The second row can move up, not down; once moved, the other way round.
  ASSERT_EQ(blueUp.size(), 2u);
  EXPECT_GT(blueUp[0], 0);
  EXPECT_EQ(greyUp[0], 0);
  EXPECT_EQ(blueDown[0], 0);
  EXPECT_GT(greyDown[0], 0);
  EXPECT_EQ(blueUp[1], 0);
  EXPECT_GT(greyUp[1], 0);
  EXPECT_GT(blueDown[1], 0);
  EXPECT_TRUE(helpFocused);
}

}  // namespace
