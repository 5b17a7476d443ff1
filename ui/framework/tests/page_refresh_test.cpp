// A page over the sample printer as a whole: a change of one control that
// the description's rules carry over to another leaves every control of
// the page showing the new settings, a refused change leaves the page and
// settings alone, and the labels follow their controls' names and states.
#include <gtest/gtest.h>

#include <string>

#include "core/ddd_model.h"
#include "core/value_access.h"
#include "plat/spooler_admin.h"
#include "framework_fixture.h"
#include "plat/ui_script.h"
#include "ui/framework/ctrl_records.h"
#include "ui/framework/kinds.h"
#include "ui/framework/label_text.h"
#include "ui/framework/list_ctrl.h"
#include "ui/framework/page_refresh.h"
#include "ui/framework/passes.h"
#include "ui/framework/ui_util.h"
#include "ui/framework/window_record.h"
#include "win/heap.h"

namespace {

namespace ui = plat::ui;

const CTRL_VALUE kPaper[] = {{8, 3}};
const CTRL_VALUE kDuplex[] = {{16, 3}};
const CTRL_VALUE kEconomy[] = {{1320, 3}};
const CTRL_DESC kRows[] = {
    {1040, 1, kPaper, UI_KIND_COMBO, nullptr, nullptr, 1041, UI_NO_ID, nullptr},
    {1050, 1, kDuplex, UI_KIND_COMBO, nullptr, nullptr, 1051, UI_NO_ID, nullptr},
    {1060, 1, kEconomy, UI_KIND_CHECKBOX, nullptr, nullptr, 1061, UI_NO_ID, nullptr},
};
constexpr int32_t kRowCount = sizeof(kRows) / sizeof(kRows[0]);

class PageRefreshTest : public fwtest::SamplePageTest {
 protected:
  void SetUp() override {
    MakeSamplePage(kRows, kRowCount);
    if (HasFatalFailure()) return;
    for (const CTRL_DESC& row : kRows) {
      DestroyWindow(GetDlgItem(window_, row.ctrlId));
      LPCWSTR cls = row.kind == UI_KIND_COMBO ? u"ComboBox" : u"Button";
      CreateWindowExW(0, cls, u"", WS_CHILD | WS_VISIBLE, 0, 0, 80, 60, window_,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(row.ctrlId)), nullptr, nullptr);
      CreateWindowExW(0, u"Static", u"template", WS_CHILD | WS_VISIBLE, 0, 0, 80, 12, window_,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(row.labelId)), nullptr, nullptr);
    }
    ASSERT_EQ(1, UI_BuildGroupRecords(window_, kRows, kRowCount));
    UI_CtxInit(&context_, window_, frame_, fwtest::kGroup, WM_NOTIFY, UI_WND_PAGE);
    context_.mayChange = 1;
  }
  void TearDown() override {
    // The page is never left: the lists' mark icons go with it here.
    UI_ListFreeIcons(window_);
    UI_DropGroupRecords(window_, kRows, kRowCount);
    fwtest::SamplePageTest::TearDown();
  }
  void Activate() {
    NMHDR header = {};
    header.hwndFrom = frame_;
    header.code = static_cast<UINT>(PSN_SETACTIVE);
    UI_ActivatePage(&context_, window_, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header), kRows, kRowCount);
  }
  std::u16string Text(int id) {
    WCHAR text[300] = {};
    GetDlgItemTextW(window_, id, text, 300);
    return text;
  }
  std::u16string Shown(int id) {
    const LRESULT at = SendDlgItemMessageW(window_, id, CB_GETCURSEL, 0, 0);
    WCHAR text[256] = {};
    if (at >= 0) SendDlgItemMessageW(window_, id, CB_GETLBTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(text));
    return text;
  }
  int64_t Get(uint16_t id) { return DM_GetIntValue(context_.devmode, context_.second, id, 0); }
  // Chooses `value` for the row as its control would.
  int32_t Choose(const CTRL_DESC& row, int16_t value) {
    const ITEM_REC* item = UI_CtrlCurItemRec(window_, &row);
    EXPECT_NE(nullptr, item);
    if (item == nullptr) return -1;
    uint16_t* changed = nullptr;
    const int32_t answer = UI_ApplyItemChoice(&context_, &row, item, 2, &value, &changed);
    if (answer == 1) {
      EXPECT_EQ(1, UI_RefreshAfterChange(&context_, changed));
      GlobalFree(changed);
    }
    return answer;
  }
  UI_HANDLER_CTX context_ = {};
};

TEST_F(PageRefreshTest, ActivationNamesEachLabelAfterItsFeature) {
  Activate();
  EXPECT_EQ(u"Paper size:", Text(1041));
  EXPECT_EQ(u"Print on both sides:", Text(1051));
  EXPECT_EQ(u"Toner save", Text(1061)) << "a check box label has no colon";
  EXPECT_EQ(u"Off", Shown(1050));
}

TEST_F(PageRefreshTest, AnEnvelopeTurnsDuplexOffAndThePageShowsIt) {
  ASSERT_EQ(0, DM_SetValueTyped(context_.devmode, context_.second, 16, 2u, 2u));
  Activate();
  ASSERT_EQ(u"Long edge", Shown(1050));

  // Refused: nothing changes, on the page or in the settings.
  ui::PushMessageBoxAnswer(IDCANCEL);
  EXPECT_EQ(2, Choose(kRows[0], 20));
  ASSERT_EQ(1u, ui::MessageBoxCalls().size());
  EXPECT_NE(std::u16string::npos, ui::MessageBoxCalls()[0].text.find(u"Print on both sides: Long edge"))
      << plat::WideToUtf8(ui::MessageBoxCalls()[0].text);
  EXPECT_NE(20, Get(8));
  EXPECT_EQ(2, Get(16));
  EXPECT_EQ(u"Long edge", Shown(1050));

  // Agreed: the paper and the duplex setting the rule gives it, shown on
  // both controls.
  ui::PushMessageBoxAnswer(IDOK);
  EXPECT_EQ(1, Choose(kRows[0], 20));
  EXPECT_EQ(20, Get(8));
  EXPECT_EQ(1, Get(16));
  EXPECT_EQ(u"Envelope #10", Shown(1040));
  EXPECT_EQ(u"Off", Shown(1050)) << "the other control of the page shows the new state";
}

TEST_F(PageRefreshTest, LabelsAreShownAndEnabledAsTheirFeatureState) {
  Activate();
  HWND label = GetDlgItem(window_, 1051);
  static const int16_t kKeep = UI_ROW_KEEP_ENABLED, kFollow = UI_ROW_UNTOUCHED_RO;
  struct Case {
    const char* what;
    int16_t state;
    int32_t mayChange;
    const int16_t* flags;
    bool visible, enabled;
  } cases[] = {
      {"normal", 0, 1, nullptr, true, true},
      {"disabled", 1, 1, nullptr, true, false},
      {"shown disabled", 15, 1, nullptr, true, false},
      {"hidden", 6, 1, nullptr, false, false},
      {"read-only sheet", 0, 0, nullptr, true, false},
      {"read-only sheet, hidden", 6, 0, nullptr, false, false},
      {"read-only sheet, row follows its control", 0, 0, &kFollow, true, true},
  };
  for (const Case& c : cases) {
    CTRL_DESC row = kRows[1];
    row.flags = c.flags;
    ASSERT_EQ(1, UI_SetFeatureState(window_, 16, c.state)) << c.what;
    context_.mayChange = c.mayChange;
    ASSERT_EQ(1, UI_RefreshLabels(&context_, &row, 1, 0, nullptr)) << c.what;
    EXPECT_EQ(c.visible, (GetWindowLongW(label, GWL_STYLE) & WS_VISIBLE) != 0) << c.what;
    EXPECT_EQ(c.enabled, IsWindowEnabled(label) != FALSE) << c.what;
  }
  // A row kept enabled on a read-only sheet leaves its label alone.
  EnableWindow(label, TRUE);
  CTRL_DESC kept = kRows[1];
  kept.flags = &kKeep;
  ASSERT_EQ(1, UI_SetFeatureState(window_, 16, 1));
  context_.mayChange = 0;
  ASSERT_EQ(1, UI_RefreshLabels(&context_, &kept, 1, 0, nullptr));
  EXPECT_TRUE(IsWindowEnabled(label));

  // After a change only the rows of changed features are named again.
  SetDlgItemTextW(window_, 1041, u"stale");
  SetDlgItemTextW(window_, 1051, u"stale");
  context_.mayChange = 1;
  ASSERT_EQ(1, UI_SetFeatureState(window_, 16, 0));
  const uint16_t changed[] = {16, 0};
  ASSERT_EQ(1, UI_RefreshLabels(&context_, kRows, kRowCount, 1, changed));
  EXPECT_EQ(u"stale", Text(1041));
  EXPECT_EQ(u"Print on both sides:", Text(1051));
}

TEST_F(PageRefreshTest, TheFirstWindowOfASheetRepairsItsSettingsAndTellsTheUser) {
  // Settings loaded with a paper the printer does not have.
  ASSERT_EQ(0, DM_SetValueTyped(record_->current.devmode, record_->current.second, 8, 2u, 70u));
  UI_DISPATCH_REC dispatch = {&context_, nullptr, 0, UI_WND_PAGE};
  UI_StateSetChecked(&state_, 0);
  UI_InitWindowRecord(window_, record_, &dispatch);
  EXPECT_NE(70, DM_GetIntValue(record_->current.devmode, record_->current.second, 8, 0));
  ASSERT_NE(nullptr, state_.warnings);
  const std::u16string text(UI_TextPairGet(state_.warnings, 0, nullptr));
  EXPECT_EQ(0u, text.find(u"The following settings were changed:\nPaper size: ")) << plat::WideToUtf8(text);
  UI_SlotShowWarnings(window_, UI_MSG_SHOW_WARNINGS, 0, 0, fwtest::kGroup, &dispatch);
  ASSERT_EQ(1u, ui::MessageBoxCalls().size());
  EXPECT_EQ(text, ui::MessageBoxCalls()[0].text);
  EXPECT_EQ(nullptr, state_.warnings) << "told once";

  // A second window of the sheet checks nothing again.
  ASSERT_EQ(0, DM_SetValueTyped(record_->current.devmode, record_->current.second, 8, 2u, 70u));
  UI_InitWindowRecord(window_, record_, &dispatch);
  EXPECT_EQ(70, DM_GetIntValue(record_->current.devmode, record_->current.second, 8, 0));
  EXPECT_EQ(nullptr, state_.warnings);
}

TEST_F(PageRefreshTest, ALabelLongerThanItsBufferIsCutBetweenCharacters) {
  // The duplex feature renamed: 200 letters and 100 ampersands, each of
  // which the label doubles so that it shows as itself.
  std::string text = fwtest::SampleDescriptionSource();
  const std::string old = "name \"Print on both sides\"";
  const size_t at = text.find(old);
  ASSERT_NE(std::string::npos, at);
  text.replace(at, old.size(), "name \"" + std::string(200, 'w') + std::string(100, '&') + "\"");
  fwtest::InstallSampleDescription(text);
  UI_DropGroupRecords(window_, kRows, kRowCount);
  DDD_CloseModel(model_);
  model_ = DDD_OpenModel(printer_);
  ASSERT_NE(nullptr, model_);
  state_.model = model_;
  ASSERT_EQ(1, UI_BuildGroupRecords(window_, kRows, kRowCount));
  Activate();

  const std::u16string label = Text(1051);
  ASSERT_FALSE(label.empty());
  EXPECT_LT(label.size(), static_cast<size_t>(UI_LABEL_CHARS)) << "within its buffer";
  EXPECT_EQ(std::u16string(200, u'w'), label.substr(0, 200));
  // Never half of a doubled ampersand, which would mark an access key.
  size_t ampersands = 0;
  for (size_t n = 200; n < label.size() && label[n] == u'&'; ++n) ++ampersands;
  EXPECT_GT(ampersands, 0u);
  EXPECT_EQ(0u, ampersands % 2) << plat::WideToUtf8(label);
}

}  // namespace
