// List and combo boxes over the sample printer's description: the items of
// a feature with the present one selected, one entry per feature in the
// second style, each refill starting afresh, and the single "nothing to
// show" entry of a second-style list without features.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ddd_model.h"
#include "framework_fixture.h"
#include "host/install.h"
#include "plat/sysroot.h"
#include "ui/framework/ctrl_records.h"
#include "ui/framework/kinds.h"
#include "ui/framework/list_ctrl.h"
#include "ui/framework/passes.h"
#include "core/util.h"
#include "core/value_access.h"
#include "plat/spooler_admin.h"
#include "rsc/writer.h"
#include "win/module.h"
#include "win/winspool.h"
#include <fstream>

namespace {

const CTRL_VALUE kOrientation[] = {{7, 3}};
const CTRL_VALUE kTwo[] = {{7, 3}, {16, 3}};
const LIST_CTRL_DATA kFeatures = {UI_LIST_STYLE_FEATURES, UI_LIST_COL_NAME | UI_LIST_COL_VALUE, 40, 0, nullptr,
                                  nullptr, nullptr};
const VALUE_TEXT_DATA kFixedText = {UI_VALUE_TEXT_STRING, 391};
const CTRL_DESC kRows[] = {
    {1040, 1, kOrientation, UI_KIND_COMBO, nullptr, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
    {1042, 2, kTwo, UI_KIND_LISTBOX, nullptr, &kFeatures, UI_NO_ID, UI_NO_ID, nullptr},
    {1043, 0, nullptr, UI_KIND_LISTBOX, nullptr, &kFeatures, UI_NO_ID, UI_NO_ID, nullptr},
    {1050, 1, kOrientation, UI_KIND_VALUE_TEXT, nullptr, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
    {1051, 1, kOrientation, UI_KIND_VALUE_TEXT, nullptr, &kFixedText, UI_NO_ID, UI_NO_ID, nullptr},
};
constexpr int32_t kRowCount = sizeof(kRows) / sizeof(kRows[0]);

class ListCtrlTest : public fwtest::SamplePageTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(MakeSamplePage(kRows, kRowCount));
    for (const CTRL_DESC& row : kRows) {
      DestroyWindow(GetDlgItem(window_, row.ctrlId));
      LPCWSTR cls = row.kind == UI_KIND_COMBO ? u"ComboBox" : row.kind == UI_KIND_LISTBOX ? u"ListBox" : u"Static";
      CreateWindowExW(0, cls, u"", WS_CHILD | WS_VISIBLE, 0, 0, 80,
                      60, window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(row.ctrlId)), nullptr, nullptr);
    }
    ASSERT_EQ(1, UI_BuildGroupRecords(window_, kRows, kRowCount));
    UI_CtxInit(&context_, window_, frame_, fwtest::kGroup, WM_NOTIFY, UI_WND_PAGE);
    ASSERT_EQ(1, UI_ReadCtrlValues(&context_, kRows, kRowCount));
    ASSERT_EQ(1, UI_InitGroupSelection(&context_, kRows, kRowCount));
  }
  void TearDown() override {
    UI_DropGroupRecords(window_, kRows, kRowCount);
    SamplePageTest::TearDown();
  }
  std::vector<std::u16string> Entries(int id, bool combo) {
    std::vector<std::u16string> out;
    const LRESULT count = SendDlgItemMessageW(window_, id, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0);
    for (LRESULT n = 0; n < count; ++n) {
      WCHAR text[256] = {};
      SendDlgItemMessageW(window_, id, combo ? CB_GETLBTEXT : LB_GETTEXT, static_cast<WPARAM>(n),
                          reinterpret_cast<LPARAM>(text));
      out.push_back(text);
    }
    return out;
  }
  UI_HANDLER_CTX context_ = {};
};

TEST_F(ListCtrlTest, EachStyleFillsItsEntriesAfresh) {
  for (int round = 0; round < 2; ++round) {
    // A row without kind data lists its feature's items.
    // The refresh answers 1: the list refilled its control.
    ASSERT_EQ(1, UI_ComboCtrlHandler(&context_, UI_MSG_AFTER_CHANGE, 0, 0, &kRows[0], nullptr));
    const auto orientation = Entries(1040, true);
    ASSERT_EQ(2u, orientation.size()) << "round " << round;
    EXPECT_EQ(u"Portrait", orientation[0]);
    EXPECT_EQ(u"Landscape", orientation[1]);
    ASSERT_EQ(1, UI_ListFill(&context_, &kRows[1], &kFeatures, 0, 1, 1));
    const auto features = Entries(1042, false);
    ASSERT_EQ(2u, features.size()) << "round " << round;
    EXPECT_EQ(u"Orientation\t", features[0].substr(0, 12));
    ASSERT_EQ(1, UI_ListFill(&context_, &kRows[2], &kFeatures, 0, 1, 1));
    const auto empty = Entries(1043, false);
    ASSERT_EQ(1u, empty.size()) << "one entry saying the list is empty, never more";
    EXPECT_EQ(u"(No settings to show)", empty[0]);
  }
}

TEST_F(ListCtrlTest, ValueTextsShowTheCurrentItemOrTheirString) {
  struct Case {
    int row;
    const char16_t* text;
  } cases[] = {{3, u"Landscape"}, {4, u"(No settings to show)"}};
  ASSERT_EQ(0, DM_SetValueTyped(context_.devmode, context_.second, 7, 2u, 2u));
  ASSERT_EQ(1, UI_ReadCtrlValues(&context_, kRows, kRowCount));
  ASSERT_EQ(1, UI_InitGroupSelection(&context_, kRows, kRowCount));
  for (const Case& c : cases) {
    ASSERT_EQ(0, UI_ValueTextCtrlHandler(&context_, UI_MSG_AFTER_CHANGE, 0, 0, &kRows[c.row], kRows[c.row].kindData));
    WCHAR text[128] = {};
    GetDlgItemTextW(window_, kRows[c.row].ctrlId, text, 128);
    EXPECT_EQ(std::u16string(c.text), std::u16string(text)) << kRows[c.row].ctrlId;
  }
}

}  // namespace

namespace {

TEST_F(ListCtrlTest, ARefilledItemListIsNewlyMadeWithEmptyItemStates) {
  DDD_ITEMS* before = UI_CtxFindItemList(&context_, 7);
  ASSERT_NE(nullptr, before);
  FEATURE_EVAL* eval = UI_FindEvalRecord(window_, 7);
  ASSERT_NE(nullptr, eval);
  ASSERT_EQ(1, UI_SetItemValueState(window_, 7, 1, UI_STATE_HIDDEN));
  ASSERT_EQ(1, UI_RefillListItems(window_, fwtest::kGroup, 7));
  DDD_ITEMS* after = UI_CtxFindItemList(&context_, 7);
  ASSERT_NE(nullptr, after);
  EXPECT_EQ(2, UI_ItemListCount(after));
  EXPECT_EQ(std::u16string(u"Landscape"), std::u16string(UI_ItemListText(after, 1)));
  int16_t state = -1;
  ASSERT_EQ(1, UI_GetItemValueState(window_, 7, 1, &state, nullptr));
  EXPECT_EQ(0, state) << "the items' states start afresh";
  // The rows see the new list: the combo box still lists both items.
  ASSERT_EQ(1, UI_ComboCtrlHandler(&context_, UI_MSG_AFTER_CHANGE, 0, 0, &kRows[0], nullptr));
  EXPECT_EQ(2u, Entries(1040, true).size());
  // A feature no row of the window lists has no list to refill.
  EXPECT_EQ(0, UI_RefillListItems(window_, fwtest::kGroup, 320));
}

}  // namespace
