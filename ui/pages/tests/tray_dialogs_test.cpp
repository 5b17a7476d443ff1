// The paper dialog's tray buttons over the sample printer: the tray each
// offers before its dialog opens, what the user's answer does to the
// settings and the tray list, the dialog button 1004 stands for by the
// sheet, and the separator sheet numbers as typed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ddd_model.h"
#include "core/feature_table.h"
#include "pages_fixture.h"
#include "ui/framework/ctrl_records.h"
#include "ui/framework/page_lists.h"
#include "ui/framework/passes.h"
#include "ui/pages/paper_dialogs.h"
#include "ui/pages/tray_dialogs.h"

namespace ui = plat::ui;

namespace {

constexpr uint64_t kBit54 = 1ull << 54;
constexpr uint64_t kBit59 = 1ull << 59;

// The paper dialog's rows on a page of their own, with the dialogs its
// buttons open in the sheet's group table.
class TrayDialogsTest : public pagetest::PageTest {
 protected:
  void SetUp() override {
    pagetest::PageTest::SetUp();
    PrepareDescription();
    if (HasFatalFailure()) return;
    rows_ = PAGE_PaperDialogRows();
    count_ = PAGE_PaperDialogRowCount();
    std::vector<const PAGE_DESC*> dialogs;
    for (int32_t group : {21, PAGE_GROUP_BYPASS_DIALOG, PAGE_GROUP_SOURCE_DIALOG, PAGE_GROUP_SEPARATORS,
                          PAGE_GROUP_SEPARATORS_SORTED}) {
      dialogs.push_back(PAGE_GetPageDesc(group));
    }
    MakePage(rows_, count_, {}, dialogs);
    state_.model = DDD_OpenModel(printer_);
    ASSERT_NE(nullptr, state_.model);
    ASSERT_EQ(1, UI_BuildGroupRecords(window_, rows_, count_));
    SetNumber(8, 9);  // A4: settings the dialogs' start-up check has nothing to say on
  }
  void TearDown() override {
    // The lists' icons go as the page's own procedure would let them go.
    if (rows_ != nullptr) Call(UI_GetKindHandler(UI_KIND_COMBO), WM_DESTROY, Row(PAGE_CTRL_TRAY));
    UI_DropGroupRecords(window_, rows_, count_);
    if (state_.model != nullptr) DDD_CloseModel(state_.model);
    state_.model = nullptr;
    pagetest::PageTest::TearDown();
  }
  // A test's own changes to the installed description.
  virtual void PrepareDescription() {}
  const CTRL_DESC* Row(int32_t id) const {
    for (int32_t n = 0; n < count_; ++n) {
      if (rows_[n].ctrlId == id) return &rows_[n];
    }
    return nullptr;
  }
  // Clicks the button as the dispatcher would: its page handler, then its
  // dialog through the scripted user.
  void Click(int32_t id) {
    const CTRL_DESC* row = Row(id);
    ASSERT_NE(nullptr, row);
    Call(row->pageHandler, WM_COMMAND, row, MAKEWPARAM(id, BN_CLICKED));
  }
  // The page's activation pass, as the sheet runs it: the rows read the
  // settings and the lists are filled.
  void Activate() {
    UI_HANDLER_CTX context;
    UI_CtxInit(&context, window_, frame_, pagetest::kGroup, WM_NOTIFY, UI_WND_PAGE);
    NMHDR header = {frame_, 0, static_cast<UINT>(PSN_SETACTIVE)};
    UI_ActivatePage(&context, window_, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header), rows_, count_);
  }
  // The text combo 1016 shows.
  std::u16string TrayShown() const {
    HWND combo = GetDlgItem(window_, PAGE_CTRL_TRAY);
    const LRESULT index = SendMessageW(combo, CB_GETCURSEL, 0, 0);
    if (index < 0) return u"<none>";
    WCHAR text[128] = {};
    SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
    return text;
  }
  // The titles of the dialogs the scripted user acted in.
  static std::vector<std::u16string> Dialogs() {
    std::vector<std::u16string> out;
    for (const auto& played : ui::PlayedActions()) {
      if (out.empty() || out.back() != played.windowTitle) out.push_back(played.windowTitle);
    }
    return out;
  }
  const CTRL_DESC* rows_ = nullptr;
  int32_t count_ = 0;
};

// The sample's trays: 7 automatic selection, 1 tray 1, 4 the bypass tray.
TEST_F(TrayDialogsTest, EachTrayButtonOffersItsTrayBeforeItsDialogOpens) {
  struct Case {
    const char* what;
    int32_t button;
    uint64_t flags;
    int mayChange;
    uint64_t tray;
    int answer;            // the message box's answer; 0: no box expected
    const char16_t* text;  // a part of the box's text
    uint64_t trayAfter;
    const char16_t* shown;  // what combo 1016 shows after
    const char16_t* dialog;  // the dialog that opened, or nullptr
  } cases[] = {
      {"bypass: already the bypass tray", 2832, 0, 1, 4, 0, nullptr, 4, u"Bypass tray", u"Bypass Tray"},
      {"bypass: offered, No", 2832, 0, 1, 7, IDNO, u"Set Paper tray to Bypass tray", 7, u"Automatically select",
       u"Bypass Tray"},
      {"bypass: offered, Yes", 2832, 0, 1, 7, IDYES, u"Set Paper tray to Bypass tray", 4, u"Bypass tray",
       u"Bypass Tray"},
      {"bypass: a read-only sheet is not asked", 2832, 0, 0, 7, 0, nullptr, 7, u"Automatically select",
       u"Bypass Tray"},
      {"source: automatic selection offered, Yes", 1008, 0, 1, 1, IDYES, u"This paper is fed", 7,
       u"Automatically select", u"Paper Source"},
      {"source: for covers", 1008, kBit54, 1, 1, IDNO, u"The covers are fed", 1, u"Tray 1", u"Paper Source"},
      {"source: leaving the bypass tray, Cancel", 1008, kBit59, 1, 4, IDCANCEL, u"set to the bypass tray", 4,
       u"Bypass tray", nullptr},
      {"source: leaving the bypass tray, OK", 1008, kBit59, 1, 4, IDOK, u"Open the settings", 4, u"Bypass tray",
       u"Paper Source"},
      {"source: another tray is not asked", 1008, kBit59, 1, 1, 0, nullptr, 1, u"Tray 1", u"Paper Source"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui::ResetScript();
    state_.sheetFlags = c.flags;
    state_.mayChange = c.mayChange;
    SetNumber(265, c.tray);
    Activate();
    ui::ClearMessageBoxes();
    if (c.answer != 0) ui::PushMessageBoxAnswer(c.answer);
    ui::PushAction(ui::Click(1092));  // OK in the dialog, when it opens
    Click(c.button);
    const auto boxes = Boxes();
    ASSERT_EQ(c.answer != 0 ? 1u : 0u, boxes.size()) << (boxes.empty() ? "" : plat::WideToUtf8(boxes[0]));
    if (c.text != nullptr) {
      EXPECT_NE(std::u16string::npos, boxes[0].find(c.text)) << plat::WideToUtf8(boxes[0]);
    }
    EXPECT_EQ(c.trayAfter, DM_GetValueOfType(record_->current.devmode, record_->current.second, 265, DMT_UINT16));
    EXPECT_EQ(c.shown, TrayShown());
    const auto dialogs = Dialogs();
    if (c.dialog == nullptr) {
      EXPECT_TRUE(dialogs.empty());
      EXPECT_EQ(1u, ui::PendingActions()) << "the dialog did not open";
    } else {
      ASSERT_EQ(1u, dialogs.size());
      EXPECT_EQ(c.dialog, dialogs[0]);
    }
  }
}

// Button 1004 opens dialog 534, 867 or 3670 by the sheet's tristate.
TEST_F(TrayDialogsTest, TheOutputOptionsButtonOpensTheDialogOfTheSheet) {
  struct Case {
    uint64_t flags;
    const char16_t* dialog;
  } cases[] = {
      {0, u"Output Options"},
      {0x8000000u, u"Separator Sheets"},
      {0x8000000u | (1ull << 38), u"Covers and Inserts"},
  };
  for (const Case& c : cases) {
    ui::ResetScript();
    state_.sheetFlags = c.flags;
    ui::PushAction(ui::Click(2));
    Click(PAGE_CTRL_ALTERNATIVE_BUTTON);
    const auto dialogs = Dialogs();
    ASSERT_EQ(1u, dialogs.size()) << std::hex << c.flags;
    EXPECT_EQ(c.dialog, dialogs[0]);
  }
}

// The separator sheet dialogs over the sample's description, which gives
// the sheet numbers their range (1 to 999).
class SeparatorDialogTest : public TrayDialogsTest {
 protected:
  std::vector<int64_t> Numbers() {
    std::vector<int64_t> out;
    for (uint16_t id = PAGE_NUMBER_LIST_FIRST; id < PAGE_NUMBER_LIST_FIRST + PAGE_NUMBER_LIST_COUNT; ++id) {
      out.push_back(static_cast<int64_t>(DM_GetValueOfType(record_->current.devmode, record_->current.second, id,
                                                           DMT_UINT16)));
    }
    while (!out.empty() && out.back() == 0) out.pop_back();
    return out;
  }
};

TEST_F(SeparatorDialogTest, TheTypedNumbersAreStoredOrRefusedWithTheDialogKeptOpen) {
  constexpr uint64_t kKeepOrder = 0x8000000u;            // dialog 867, no number twice
  constexpr uint64_t kSorted = 0x8000000u | (1ull << 38);  // dialog 3670, sorted
  struct Case {
    const char* what;
    uint64_t flags;
    std::vector<ui::Action> actions;
    const char16_t* box;  // nullptr: none
    std::vector<int64_t> after;
  } cases[] = {
      {"typed as they come", kKeepOrder, {ui::Type(1632, u"3,1,2"), ui::Click(1092)}, nullptr, {3, 1, 2}},
      {"sorted", kSorted, {ui::Type(1632, u"3,1,2"), ui::Click(1092)}, nullptr, {1, 2, 3}},
      {"empty pieces", kKeepOrder, {ui::Type(1632, u",,5,,7"), ui::Click(1092)}, nullptr, {5, 7}},
      {"OK alone keeps the list shown", kKeepOrder, {ui::Click(1092)}, nullptr, {4, 9}},
      {"a number twice", kKeepOrder, {ui::Type(1632, u"1,2,1"), ui::Click(1092), ui::Click(2)}, u"given twice",
       {4, 9}},
      {"twice is fine when sorted", kSorted, {ui::Type(1632, u"2,1,2"), ui::Click(1092)}, nullptr, {1, 2, 2}},
      {"outside the range", kKeepOrder, {ui::Type(1632, u"1000"), ui::Click(1092), ui::Click(2)}, u"within the range",
       {4, 9}},
      {"21 numbers", kKeepOrder,
       {ui::Type(1632, u"1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21"), ui::Click(1092), ui::Click(2)},
       u"At most 20", {4, 9}},
      {"an empty box", kKeepOrder, {ui::Type(1632, u""), ui::Click(1092), ui::Click(2)}, u"within the range", {4, 9}},
      // Refused as the focus left by Tab: a later OK closes with the list
      // put back.
      {"refused on leaving the box", kKeepOrder, {ui::Type(1632, u"1,x"), ui::Key(VK_TAB), ui::Click(1092)},
       u"within the range", {4, 9}},
      {"refused, then a good list", kKeepOrder,
       {ui::Type(1632, u"1,x"), ui::Click(1092), ui::Type(1632, u"8"), ui::Click(1092)}, u"within the range", {8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui::ResetScript();
    state_.sheetFlags = c.flags;
    for (uint16_t id = PAGE_NUMBER_LIST_FIRST; id < PAGE_NUMBER_LIST_FIRST + PAGE_NUMBER_LIST_COUNT; ++id) {
      SetNumber(id, 0);
    }
    SetNumber(PAGE_NUMBER_LIST_FIRST, 4);
    SetNumber(PAGE_NUMBER_LIST_FIRST + 1, 9);
    // Dialog 3670 takes the list while the inserts are chosen.
    SetNumber(406, c.flags == kSorted ? 1 : 0);
    ui::PushActions(c.actions);
    Click(PAGE_CTRL_ALTERNATIVE_BUTTON);
    std::string log;
    for (const auto& played : ui::PlayedActions()) {
      log += plat::WideToUtf8(played.windowTitle) + ": " + played.effect + (played.done ? "\n" : " (not done)\n");
    }
    const auto boxes = Boxes();
    for (const auto& box : boxes) log += "box: " + plat::WideToUtf8(box) + "\n";
    ASSERT_EQ(c.box != nullptr ? 1u : 0u, boxes.size()) << log;
    if (c.box != nullptr) {
      EXPECT_NE(std::u16string::npos, boxes[0].find(c.box)) << log;
    }
    EXPECT_EQ(0u, ui::PendingActions()) << log;
    for (const auto& played : ui::PlayedActions()) {
      EXPECT_TRUE(played.done) << log;
      EXPECT_TRUE(played.fromScript) << "the dialog ended by the script's last click\n" << log;
    }
    EXPECT_EQ(c.after, Numbers()) << log;
  }
}

TEST(SeparatorNumbers, TypedListsAreReadCheckedAndOrderedByTheSheet) {
  struct Case {
    const char16_t* text;
    int32_t tristate;
    int32_t result;
    std::vector<uint16_t> values;  // the first values after a success
  } cases[] = {
      {u"3,1,2", 0, PAGE_NUMBERS_OK, {3, 1, 2}},
      {u"3,1,2", 2, PAGE_NUMBERS_OK, {1, 2, 3}},
      {u"1,2,1", 1, PAGE_NUMBERS_TWICE, {}},
      {u"1,2,1", 0, PAGE_NUMBERS_OK, {1, 2, 1}},
      {u",,5,,7", 0, PAGE_NUMBERS_OK, {5, 7}},
      {u",,", 0, PAGE_NUMBERS_BAD_TEXT, {}},
      {u"", 0, PAGE_NUMBERS_OK, {}},
      {u"4, 5", 0, PAGE_NUMBERS_BAD_TEXT, {}},
      {u"-4", 0, PAGE_NUMBERS_BAD_TEXT, {}},
      {u"2.5", 0, PAGE_NUMBERS_BAD_TEXT, {}},
      {u"10000", 0, PAGE_NUMBERS_OUT_OF_RANGE, {}},
      {u"0", 0, PAGE_NUMBERS_OUT_OF_RANGE, {}},
      {u"0000000005", 0, PAGE_NUMBERS_OUT_OF_RANGE, {}},  // ten characters
      {u"9999", 0, PAGE_NUMBERS_OK, {9999}},
      {u"1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20", 0, PAGE_NUMBERS_OK, {1, 2, 3}},
      {u"1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21", 0, PAGE_NUMBERS_TOO_MANY, {}},
  };
  for (const Case& c : cases) {
    uint16_t values[PAGE_NUMBER_LIST_COUNT];
    std::fill(values, values + PAGE_NUMBER_LIST_COUNT, 0xBEEF);
    EXPECT_EQ(c.result, PAGE_ParseNumberText(c.text, 1, 9999, c.tristate, values, PAGE_NUMBER_LIST_COUNT))
        << plat::WideToUtf8(c.text) << " / " << c.tristate;
    if (c.result != PAGE_NUMBERS_OK) {
      EXPECT_EQ(0xBEEF, values[0]) << "nothing written on a refusal";
      continue;
    }
    for (size_t n = 0; n < c.values.size(); ++n) EXPECT_EQ(c.values[n], values[n]) << plat::WideToUtf8(c.text);
    if (c.values.size() < 3) {
      EXPECT_EQ(0, values[c.values.size()]) << "the rest is 0";
    }
  }
}

TEST(SeparatorNumbers, TheListShownStartsAtTheFirstNumberAndEndsAtAZero) {
  struct Case {
    std::vector<uint16_t> values;
    const char16_t* shown;
  } cases[] = {
      {{3, 10, 25, 0, 0}, u"3,10,25"},
      {{0, 0, 5, 7, 0, 9}, u"5,7"},
      {{0, 0, 0}, u""},
      {{65535}, u"65535"},
  };
  for (const Case& c : cases) {
    WCHAR text[PAGE_NUMBER_LIST_CHARS] = {};
    EXPECT_EQ(1, PAGE_JoinNumbers(text, PAGE_NUMBER_LIST_CHARS, c.values.data(), static_cast<int32_t>(c.values.size())));
    EXPECT_EQ(std::u16string(c.shown), std::u16string(text));
  }
  const uint16_t many[] = {1000, 2000};
  WCHAR small[9] = {};
  EXPECT_EQ(0, PAGE_JoinNumbers(small, 9, many, 2)) << "a list that does not fit";
}

}  // namespace
