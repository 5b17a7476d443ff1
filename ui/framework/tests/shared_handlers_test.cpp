// Shared page handlers over the sample printer: range texts in either
// unit, the unit radio buttons and the unit captions they refresh, show
// conditions, the Defaults button of a read-only sheet and the status
// monitor button.
#include <gtest/gtest.h>

#include <string>

#include "core/dm_defaults.h"
#include "core/user_store.h"
#include "core/value_access.h"
#include "framework_fixture.h"
#include "ui/framework/ctrl_records.h"
#include "ui/framework/kinds.h"
#include "ui/framework/page_defaults.h"
#include "ui/framework/shared_handlers.h"
#include "ui/framework/ui_util.h"
#include "win/heap.h"

namespace {

namespace ui = plat::ui;

// Formats a range and returns it as a string, freeing the allocated text. `decimals` works both
// ways: it carries the unit in and brings the number of decimals out. A failure gives a text that
// no case expects, so it shows up as a mismatch.
std::u16string RangeText(HWND window, uint16_t feature, int32_t low, int32_t high, int32_t unit, int32_t* decimals) {
  LPWSTR text = nullptr;
  *decimals = unit;
  // The high end goes before the low end here, the reverse of this helper's own parameters.
  if (!UI_FormatRangeText(window, feature, high, low, decimals, &text)) return u"(failed)";
  std::u16string out = text;
  GlobalFree(text);
  return out;
}

// A button's place in this list is the unit it selects: 1500 sets unit 0 (mm) and 1501 sets unit 1
// (inch).
const int32_t kUnitButtons[] = {1500, 1501};
const CHECK_GROUP_DATA kUnitRadio = {2, kUnitButtons};
const VALUE_TEXT_DATA kStateOnly = {UI_VALUE_TEXT_STATE, 0};
const CTRL_VALUE kCollate[] = {{18, 3}};
const UI_COMMAND_ACTION kDefaults = {UI_ACTION_FOCUS_DEFAULTS, nullptr};
// The show condition test picks rows 2 and 4 by index (controls 1502 and 1503), so a row added or
// moved before them changes what it tests. Row 1505 has neither values nor a handler and serves as
// the row without a current item.
const CTRL_DESC kRows[] = {
    {1500, 0, nullptr, UI_KIND_CHECK_GROUP, UI_UnitRadioHandler, &kUnitRadio, UI_NO_ID, UI_NO_ID, nullptr},
    {1501, 0, nullptr, UI_KIND_CHECK_GROUP, UI_UnitRadioHandler, &kUnitRadio, UI_NO_ID, UI_NO_ID, nullptr},
    {1502, 0, nullptr, UI_KIND_VALUE_TEXT, UI_UnitCaptionHandler, &kStateOnly, UI_NO_ID, UI_NO_ID, nullptr},
    {1031, 1, kCollate, UI_KIND_CHECKBOX, nullptr, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
    {1503, 0, nullptr, UI_KIND_GENERIC, UI_StatusMonitorButtonHandler, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
    {1504, 0, nullptr, UI_KIND_GENERIC, UI_GuardedButtonHandler, &kDefaults, UI_NO_ID, UI_NO_ID, nullptr},
    {1505, 0, nullptr, UI_KIND_GENERIC, nullptr, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
    {1506, 0, nullptr, UI_KIND_GENERIC, UI_WebPageButtonHandler, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
};
constexpr int32_t kRowCount = sizeof(kRows) / sizeof(kRows[0]);

// Runs the shared handlers on a sample page whose messages are sent by hand. Three of its controls
// are replaced by real buttons before the group records are built, and the records are dropped
// again before the base fixture takes the windows down.
class SharedHandlersTest : public fwtest::SamplePageTest {
 protected:
  void SetUp() override {
    MakeSamplePage(kRows, kRowCount);
    for (int id : {1500, 1501, 1031}) {
      RECT place = {};
      GetWindowRect(GetDlgItem(window_, id), &place);
      // The window rectangle is in screen coordinates, but a child is placed in its parent's
      // client coordinates. The corner has to be read before the old control is destroyed.
      POINT corner = {place.left, place.top};
      ScreenToClient(window_, &corner);
      DestroyWindow(GetDlgItem(window_, id));
      CreateWindowExW(0, u"Button", u"", WS_CHILD | WS_VISIBLE | (id == 1031 ? BS_AUTOCHECKBOX : BS_AUTORADIOBUTTON),
                      corner.x, corner.y, 50, 16, window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr,
                      nullptr);
    }
    // IsWindowVisible is true only if the parents are visible too, so without these two calls each
    // visibility check on a control would see it as hidden.
    ShowWindow(frame_, SW_SHOW);
    ShowWindow(window_, SW_SHOW);
    ASSERT_EQ(1, UI_BuildGroupRecords(window_, group_.descs, group_.count));
  }
  void TearDown() override {
    // Drops whatever rows the group holds at this point, so a test that swaps the rows must leave
    // the group consistent with the records that still exist.
    UI_DropGroupRecords(window_, group_.descs, group_.count);
    SamplePageTest::TearDown();
  }
  // Sends the notification a click would cause without pressing the button itself. A check mark
  // seen afterwards was therefore set by the page and not by the button's automatic behaviour.
  void Click(int id) { Send(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(window_, id))); }
  std::u16string TextOf(int id) {
    WCHAR text[64] = {};
    GetDlgItemTextW(window_, id, text, 64);
    return text;
  }
  // Writes the number with the type the feature already has, which is why it is read first.
  void SetNumber(uint16_t id, int value) {
    DM_VALUE_TYPE type = 0;
    uint32_t length = 0;
    DM_VALUE_SLOT slot{};
    ASSERT_EQ(0, DM_GetValue(id, record_->current.devmode, record_->current.second, &type, &length, &slot));
    ASSERT_EQ(0, DM_SetValueTyped(record_->current.devmode, record_->current.second, id, type, value));
  }
};

TEST_F(SharedHandlersTest, RangeTextsFollowTheUnit) {
  struct Case {
    uint16_t feature;
    int32_t low, high, unit;
    bool roundCustom;
    const char16_t* text;
    int32_t decimals;
  };
  // Feature 460 counts tenths of a millimetre: 500 is 50.0 mm, or 500/254 = 1.97 in. For 5889,
  // 1000 gives 3.94 in; with the rounding flag that is first rounded to 3.9 and still printed with
  // two decimals, as 3.90. Feature 12 is printed as it is, with no decimals.
  const Case cases[] = {
      {460, 0, 500, 0, false, u"(0.0 - 50.0 mm)", 1},
      {460, 0, 500, 1, false, u"(0.00 - 1.97 in)", 2},
      {268, -100, 100, 1, false, u"(-1.9 - 1.9 in)", 1},  // held within -19..19
      {5889, 1000, 2000, 1, false, u"(3.94 - 7.87 in)", 2},
      {5889, 1000, 2000, 1, true, u"(3.90 - 7.90 in)", 2},
      {12, 1, 999, 0, false, u"(1 - 999 mm)", 0},
  };
  for (const Case& c : cases) {
    // Assigned for each case, so the flag of one case does not reach the next. The constant must
    // be 64 bits wide for a shift by 35.
    state_.sheetFlags = c.roundCustom ? (uint64_t{1} << 35) : 0;
    int32_t decimals = 0;
    EXPECT_EQ(std::u16string(c.text), RangeText(window_, c.feature, c.low, c.high, c.unit, &decimals)) << c.feature;
    EXPECT_EQ(c.decimals, decimals) << c.feature;
  }
}

TEST_F(SharedHandlersTest, TheUnitButtonsSwitchTheUnitAndRefreshTheCaptions) {
  // Activation fills in the caption and the check marks; the checks before the first click rely on
  // it.
  Notify(PSN_SETACTIVE);
  EXPECT_EQ(u"mm", TextOf(1502));
  EXPECT_EQ(BST_CHECKED, SendDlgItemMessageW(window_, 1500, BM_GETCHECK, 0, 0));
  Click(1501);
  EXPECT_EQ(1, state_.unit);
  EXPECT_EQ(u"inch", TextOf(1502)) << "the change refreshed the page";
  EXPECT_EQ(BST_CHECKED, SendDlgItemMessageW(window_, 1501, BM_GETCHECK, 0, 0));
  Click(1500);
  EXPECT_EQ(0, state_.unit);
  EXPECT_EQ(u"mm", TextOf(1502));
}

TEST_F(SharedHandlersTest, ShowConditionsShowByTheConditionRowsValue) {
  Notify(PSN_SETACTIVE);
  UI_HANDLER_CTX context = {};
  UI_CtxInit(&context, window_, frame_, fwtest::kGroup, WM_NOTIFY, UI_WND_PAGE);
  struct Case {
    int32_t ctrlId;
    int16_t feature;
    uint32_t compare, value;
    int answer;
    int32_t shown;
  };
  uint64_t collate = 0;
  {
    int64_t value = 0;
    ASSERT_EQ(1, UI_CtxGetFeature(&context, 18, &value));
    // The stored value is read instead of assumed, so the equal case matches whatever the sample
    // starts with, and flipping its lowest bit gives a value that is certain to differ.
    collate = static_cast<uint64_t>(value);
  }
  // A row that exists but has no current item counts as shown, even though 5 is compared with
  // nothing. An unknown row answers 0 and still writes 0 to the output.
  const Case cases[] = {
      {1031, 18, 0, 0, 1, 1},                                      // the same feature
      {1031, 18, 1, static_cast<uint32_t>(collate), 1, 1},         // and the same value
      {1031, 18, 1, static_cast<uint32_t>(collate ^ 1), 1, 0},     // another value
      {1031, 7, 0, 0, 1, 0},                                       // another feature
      {1505, 18, 1, 5, 1, 1},                                      // a row without a current item
      {1999, 18, 0, 0, 0, 0},                                      // no such row
  };
  for (const Case& c : cases) {
    const SHOW_CONDITION condition = {c.ctrlId, c.feature, c.compare, c.value, 1502};
    // Starts at -1, which no case expects, so the evaluation has to write its answer even when it
    // returns 0.
    int32_t shown = -1;
    EXPECT_EQ(c.answer, UI_EvalShowCondition(&context, window_, &kRows[2], &condition, &shown)) << c.ctrlId;
    EXPECT_EQ(c.shown, shown) << c.ctrlId << "/" << c.feature << "/" << c.compare;
    // Applying the condition changes real windows, and the cases run shown, shown, hidden, hidden,
    // shown. The last one therefore proves that a hidden control and its partner come back.
    if (c.answer == 1) {
      ASSERT_EQ(1, UI_ApplyShowCondition(&context, window_, &kRows[4], &condition));
      EXPECT_EQ(c.shown != 0, IsWindowVisible(GetDlgItem(window_, 1503)) != FALSE);
      EXPECT_EQ(c.shown != 0, IsWindowVisible(GetDlgItem(window_, 1502)) != FALSE) << "the partner follows";
    }
  }
}

TEST_F(SharedHandlersTest, TheStatusMonitorButtonHidesWithoutItsLink) {
  struct Case {
    int link;
    bool webFlag;
    bool visible;
  };
  // The button needs the link to be on and the web flag to be clear; the third case hides it
  // although the link is there.
  const Case cases[] = {{1, false, true}, {0, false, false}, {1, true, false}};
  for (const Case& c : cases) {
    // An earlier case may have hidden the button, so it is shown first and the activation has to
    // do the hiding.
    ShowWindow(GetDlgItem(window_, 1503), SW_SHOW);
    SetNumber(5199, c.link);
    state_.sheetFlags = c.webFlag ? (uint64_t{1} << 50) : 0;
    Notify(PSN_SETACTIVE);
    EXPECT_EQ(c.visible, IsWindowVisible(GetDlgItem(window_, 1503)) != FALSE) << c.link << c.webFlag;
  }
}

// The framework's own opening of the stored address (the pages' button asks
// the device for its address first: the device query's tests show that).
TEST_F(SharedHandlersTest, TheWebPageButtonOpensOnlyACheckedAddress) {
  struct Case {
    const char16_t* address;
    const char16_t* opened;  // nullptr: nothing opened
  };
  const Case cases[] = {
      {u"10.0.0.5", u"http://10.0.0.5/"},
      {u"printer.example:8080", u"http://printer.example:8080/"},
      {u"10.0.0.5/../admin", nullptr},
      {u"\"; rm -rf /", nullptr},
      {u"", nullptr},
  };
  for (const Case& c : cases) {
    // Clears the recorded calls, so the count of one below belongs to this case alone.
    ui::ResetScript();
    ASSERT_EQ(0, DM_SetValueTyped(record_->current.devmode, record_->current.second, 8213, 6, c.address));
    UI_OpenDeviceWebPage(window_);
    if (c.opened == nullptr) {
      EXPECT_TRUE(ui::ShellCalls().empty());
      continue;
    }
    ASSERT_EQ(1u, ui::ShellCalls().size());
    EXPECT_EQ(std::u16string(c.opened), ui::ShellCalls()[0].file);
    EXPECT_TRUE(ui::ShellCalls()[0].parameters.empty()) << "nothing but the address is handed over";
  }
}

TEST_F(SharedHandlersTest, Page26RowsShowTheFeatureOfTheChosenChannel) {
  // Four channels' features on one row; feature 391 chooses the channel.
  const CTRL_VALUE channels[] = {{392, 3}, {393, 3}, {394, 3}, {395, 3}};
  const CTRL_DESC row = {1505, 4, channels, UI_KIND_EDIT, UI_ValueIndexHandler, nullptr, UI_NO_ID, UI_NO_ID, nullptr};
  ASSERT_EQ(1, UI_BuildGroupRecords(window_, &row, 1));
  UI_HANDLER_CTX context = {};
  UI_CtxInit(&context, window_, frame_, fwtest::kGroup, UI_MSG_AFTER_CHANGE, UI_WND_PAGE);
  // The channel is the index into the row's values: 2 selects feature 394. Going to 0 after 2
  // shows that the row also moves back.
  for (int channel : {2, 0, 3}) {
    ASSERT_EQ(0, DM_SetValueTyped(record_->current.devmode, record_->current.second, 391, 8, channel));
    EXPECT_EQ(0, UI_ValueIndexHandler(&context, UI_MSG_AFTER_CHANGE, 0, 0, &row, nullptr));
    EXPECT_EQ(channel, UI_CtrlGetCurIndex(window_, &row));
  }
  // A channel the row does not have leaves the current one.
  ASSERT_EQ(0, DM_SetValueTyped(record_->current.devmode, record_->current.second, 391, 8, 7));
  UI_ValueIndexHandler(&context, UI_MSG_AFTER_CHANGE, 0, 0, &row, nullptr);
  // The loop ended on channel 3, and 7 lies beyond the four values, so index 3 must remain.
  EXPECT_EQ(3, UI_CtrlGetCurIndex(window_, &row));
  // The row and its values are locals, so their records are dropped before they go out of scope.
  UI_DropGroupRecords(window_, &row, 1);
}

TEST_F(SharedHandlersTest, DefaultsOnAReadOnlySheetResetOnlyTheUsersIdentity) {
  // The first field of the user's identity (the sample gives it no
  // default: it goes back to empty).
  DWORD n = 0;
  const USI_FIELD* fields = DM_GetUserSettingInfoFields(USI_SECTION_A, &n);
  ASSERT_GT(n, 0u);
  const uint16_t identity = fields[0].featureId;
  // A page with the user's identity and collation on it.
  const CTRL_VALUE values[] = {{identity, 3}, {18, 3}};
  const CTRL_DESC rows[] = {
      {1031, 2, values, UI_KIND_CHECKBOX, nullptr, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
      {1504, 0, nullptr, UI_KIND_GENERIC, UI_GuardedButtonHandler, &kDefaults, UI_NO_ID, UI_NO_ID, nullptr},
  };
  // The old records are dropped while the group still names the old rows. Only then are the rows
  // exchanged, the group table rebuilt and the new records made.
  UI_DropGroupRecords(window_, group_.descs, group_.count);
  group_.descs = rows;
  group_.count = 2;
  UI_DestroyGroupTable(state_.groups);
  const PAGE_DESC* pages[] = {&page_};
  state_.groups = UI_CreateGroupTable(pages, 1);
  ASSERT_EQ(1, UI_BuildGroupRecords(window_, rows, 2));
  SETTINGS_SET before = {};
  // Taken before anything is changed, so this copy serves as the expected defaults for the
  // comparisons below.
  ASSERT_TRUE(UI_SettingsCopy(&before, &record_->current));
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  DM_VALUE_SLOT slot{};
  ASSERT_EQ(0, DM_GetValue(identity, before.devmode, before.second, &type, &length, &slot));
  // Type 6 holds text, other types a number. Either way the new value differs from the copy, so
  // the button has something to undo.
  if (type == 6) {
    ASSERT_EQ(0, DM_SetValueTyped(record_->current.devmode, record_->current.second, identity, 6, u"someone"));
  } else {
    SetNumber(identity, static_cast<int>(slot.u) + 1);
  }
  int64_t collate = 0;
  UI_HANDLER_CTX context = {};
  UI_CtxInit(&context, window_, frame_, fwtest::kGroup, WM_COMMAND, UI_WND_PAGE);
  ASSERT_EQ(1, UI_CtxGetFeature(&context, 18, &collate));
  // Flips the lowest bit, so collation differs from the copy as well and would be undone if the
  // button reset the whole page.
  SetNumber(18, static_cast<int>(collate ^ 1));
  state_.mayChange = 0;
  Click(1504);
  // Starts at the answer that would fail, so the comparison must really write 0.
  int differ = 1;
  ASSERT_EQ(1, UI_FeatureValuesDiffer(identity, before.devmode, before.second, record_->current.devmode,
                                      record_->current.second, &differ));
  EXPECT_EQ(0, differ) << "the identity is back at its default";
  ASSERT_EQ(1, UI_FeatureValuesDiffer(18, before.devmode, before.second, record_->current.devmode,
                                      record_->current.second, &differ));
  EXPECT_EQ(1, differ) << "collation stays as the user set it";
  // On an editable sheet the same button restores the whole page.
  state_.mayChange = 1;
  Click(1504);
  ASSERT_EQ(1, UI_FeatureValuesDiffer(18, before.devmode, before.second, record_->current.devmode,
                                      record_->current.second, &differ));
  EXPECT_EQ(0, differ);
  UI_SettingsFree(&before);
  // The rows of this page go with it.
  UI_DropGroupRecords(window_, rows, 2);
  // The local rows end with this test, but TearDown still reads the group. It is pointed back at
  // the static rows with a count of 0, because their records were already dropped above.
  group_.descs = kRows;
  group_.count = 0;
}

}  // namespace
