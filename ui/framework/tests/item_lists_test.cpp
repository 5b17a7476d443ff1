// The sheet's item-list cache over the sample printer's description: one
// list per feature shared by the pages with a use count, the group
// records built over it, and the ranges rows read from it.
#include <gtest/gtest.h>

#include "core/ddd_model.h"
#include "framework_fixture.h"
#include "host/install.h"
#include "plat/sysroot.h"
#include "ui/framework/ctrl_records.h"
#include "win/winspool.h"

namespace {

using fwtest::PageWindowTest;

const CTRL_VALUE kCopies[] = {{12, 3}};
const CTRL_VALUE kCollate[] = {{18, 3}};
const CTRL_VALUE kFontSize[] = {{359, 3}};
const CTRL_DESC kRows[] = {
    {1011, 1, kCopies, 4, nullptr, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
    {1031, 1, kCollate, 7, nullptr, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
    {1040, 1, kFontSize, 1, nullptr, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
};

class ItemListTest : public PageWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(fwtest::OpenSamplePrinter(&printer_, &model_));
    MakePage(kRows, 3);
    state_.printer = printer_;
    state_.model = model_;
    other_ = CreateWindowExW(0, u"#32770", u"Other", WS_CHILD, 0, 0, 100, 100, frame_, nullptr, nullptr, nullptr);
    otherRecord_ = UI_CreateWindowRecord(frame_, &state_, &set_, nullptr);
    SetWindowLongPtrW(other_, DWLP_USER, reinterpret_cast<LONG_PTR>(otherRecord_));
  }
  void TearDown() override {
    SetWindowLongPtrW(other_, DWLP_USER, 0);
    UI_DestroyWindowRecord(&otherRecord_);
    PageWindowTest::TearDown();
    DDD_CloseModel(model_);
    ClosePrinter(printer_);
  }
  int32_t Uses(uint16_t feature) {
    auto* entry = static_cast<ITEM_CACHE_ENTRY*>(UI_KeyListFind(state_.groups->itemCache, feature, UI_KEY_ANY));
    return entry != nullptr ? entry->useCount : 0;
  }
  HANDLE printer_ = nullptr;
  DDD_MODEL* model_ = nullptr;
  HWND other_ = nullptr;
  UI_SHEET* otherRecord_ = nullptr;
};

TEST_F(ItemListTest, TwoPagesShareOneListUntilTheLastLetsGo) {
  DDD_ITEMS* first = nullptr;
  DDD_ITEMS* second = nullptr;
  ASSERT_EQ(0, UI_AcquireItemList(window_, nullptr, model_, 18, 0, nullptr, &first));
  ASSERT_EQ(0, UI_AcquireItemList(other_, nullptr, model_, 18, 0, nullptr, &second));
  EXPECT_EQ(first, second) << "built once";
  EXPECT_EQ(2, Uses(18));
  EXPECT_EQ(UI_LIST_SWITCH, UI_ItemListKind(first));
  EXPECT_EQ(1, UI_ReleaseItemList(window_, 18));
  EXPECT_EQ(1, Uses(18)) << "still held by the other page";
  EXPECT_EQ(1, UI_ReleaseItemList(other_, 18)) << "the last use frees the list and its entry";
  EXPECT_EQ(0, Uses(18));
  EXPECT_EQ(0, UI_ReleaseItemList(other_, 18));
  DDD_ITEMS* none = nullptr;
  EXPECT_EQ(-2, UI_AcquireItemList(window_, nullptr, model_, 1329, 0, nullptr, &none)) << "no list in the description";
  EXPECT_EQ(-1, UI_AcquireItemList(window_, nullptr, model_, 18, 0, nullptr, nullptr));
}

TEST_F(ItemListTest, GroupRecordsAndRanges) {
  ASSERT_EQ(1, UI_BuildGroupRecords(window_, kRows, 3));
  EXPECT_EQ(1, Uses(12));
  EXPECT_NE(nullptr, UI_FindEvalRecord(window_, 18));
  EXPECT_NE(nullptr, UI_FindCtrlRecord(window_, &kRows[1]));
  UI_HANDLER_CTX context;
  UI_CtxInit(&context, window_, frame_, fwtest::kGroup, WM_NOTIFY, UI_WND_PAGE);
  int32_t low = -1, high = -1;
  // A font-size combo has its fixed bounds whatever its list holds.
  ASSERT_EQ(1, UI_CtrlGetRange(&context, &kRows[2], &low, &high));
  EXPECT_EQ(5, low);
  EXPECT_EQ(24, high);
  // Copies: the range list, its top replaced by the model's copies limit.
  ASSERT_EQ(1, UI_CtrlGetRange(&context, &kRows[0], &low, &high));
  EXPECT_EQ(1, low);
  EXPECT_EQ(static_cast<int32_t>(DDD_GetMaxCopies(model_)), high);
  UI_DropGroupRecords(window_, kRows, 3);
  EXPECT_EQ(0, Uses(12));
  EXPECT_EQ(nullptr, UI_FindEvalRecord(window_, 18));
  EXPECT_EQ(nullptr, UI_FindCtrlRecord(window_, &kRows[1]));
}

}  // namespace
