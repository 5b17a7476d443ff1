// The zoom edit of the paper page: it follows the paper sizes while the
// zoom is not fixed, goes to 100 with the focus when the user fixes it,
// and leaving it checks the poster tiles against the zoom.
#include <gtest/gtest.h>

#include "core/ddd_model.h"
#include "core/feature_table.h"
#include "pages_fixture.h"
#include "ui/framework/passes.h"
#include "ui/pages/paper_handlers.h"

namespace {

using pagetest::PageTest;

const CTRL_VALUE kZoomValue[] = {{263, 3}};
const CTRL_DESC kZoomRow[] = {
    {PAGE_CTRL_ZOOM, 1, kZoomValue, UI_KIND_EDIT, PAGE_ZoomEditHandler, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
};
constexpr int32_t kOther = 1500;

class ZoomEditTest : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    MakePage(kZoomRow, 1, {PAGE_CTRL_ZOOM_FIXED, kOther});
    // The zoom is an edit box, not the fixture's button.
    DestroyWindow(GetDlgItem(window_, PAGE_CTRL_ZOOM));
    CreateWindowExW(0, u"Edit", u"", WS_CHILD | WS_VISIBLE | ES_NUMBER, 0, 200, 50, 16, window_,
                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(PAGE_CTRL_ZOOM)), nullptr, nullptr);
    state_.model = DDD_OpenModel(printer_);
    ASSERT_NE(nullptr, state_.model);
    ASSERT_TRUE(UI_BuildGroupRecords(window_, kZoomRow, 1));
  }
  void TearDown() override {
    if (window_ != nullptr) UI_DropGroupRecords(window_, kZoomRow, 1);
    if (state_.model != nullptr) DDD_CloseModel(state_.model);
    state_.model = nullptr;
    PageTest::TearDown();
  }
  uint64_t Get(uint16_t id) const {
    DM_VALUE_TYPE type = 0;
    uint32_t length = 0;
    DM_VALUE_SLOT slot{};
    EXPECT_EQ(0u, DM_GetValue(id, record_->current.devmode, record_->current.second, &type, &length, &slot)) << id;
    return slot.u;
  }
  // The row's item record read from the settings as the page does.
  void ReadRow() {
    UI_HANDLER_CTX context;
    UI_CtxInit(&context, window_, frame_, pagetest::kGroup, WM_NOTIFY, UI_WND_PAGE);
    ASSERT_TRUE(UI_ReadCtrlValues(&context, kZoomRow, 1));
    ASSERT_TRUE(UI_InitGroupSelection(&context, kZoomRow, 1));
  }
  uint64_t ItemValue() const {
    const ITEM_REC* item = UI_CtrlCurItemRec(window_, &kZoomRow[0]);
    return item != nullptr ? item->value : 0;
  }
};

// A4 is the paper; its printable area is fitted onto the output paper's
// (267: the same paper), the smaller of the two directions.
TEST_F(ZoomEditTest, TheZoomFollowsThePaperSizesUnlessItIsFixed) {
  struct Case {
    const char* what;
    uint64_t fixed, output, zoomBefore;
    int32_t message;
    bool fixedListed;
    uint64_t zoomAfter;
    bool focusInEdit;
  } cases[] = {
      {"same paper at activation", 0, 267, 57, PageTest::kSetActive, false, 100, false},
      {"onto A3 after a change", 0, 8, 100, UI_MSG_AFTER_CHANGE, false, 143, false},
      {"onto A5 at activation", 0, 11, 100, PageTest::kSetActive, false, 69, false},
      {"the user fixes the zoom: 100 and the focus", 1, 8, 141, UI_MSG_AFTER_CHANGE, true, 100, true},
      {"fixed, another change leaves it", 1, 8, 150, UI_MSG_AFTER_CHANGE, false, 150, false},
      {"fixed, activation leaves it", 1, 11, 150, PageTest::kSetActive, false, 150, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetNumber(8, 9);
    SetNumber(1281, c.fixed);
    SetNumber(262, c.output);
    SetNumber(263, c.zoomBefore);
    ReadRow();
    SetFocus(GetDlgItem(window_, kOther));
    std::vector<uint16_t> changed;
    if (c.fixedListed) changed.push_back(1281);
    Call(PAGE_ZoomEditHandler, c.message, &kZoomRow[0], 0, changed);
    EXPECT_EQ(c.zoomAfter, Get(263));
    EXPECT_EQ(c.zoomAfter, ItemValue()) << "the item shows what the settings hold";
    EXPECT_EQ(c.focusInEdit, GetFocus() == GetDlgItem(window_, PAGE_CTRL_ZOOM));
    EXPECT_TRUE(Boxes().empty());
  }
}

// Poster tiles 2 x 2 at 100 % on the same paper leave a whole tile empty:
// leaving the zoom says so, except towards the zoom switch, while a change
// is under way, or when the page is left with the focus elsewhere.
TEST_F(ZoomEditTest, LeavingTheZoomChecksThePosterTiles) {
  SetNumber(321, 1);
  SetNumber(296, 0x0202);
  SetNumber(1281, 1);
  SetNumber(263, 100);
  SetNumber(8, 9);
  SetNumber(262, 267);
  ReadRow();
  struct Case {
    const char* what;
    int32_t message;
    int32_t focus;  // where the focus is when the message comes
    bool busy;
    size_t boxes;
  } cases[] = {
      {"focus to another control", WM_COMMAND, kOther, false, 1},
      {"focus to the zoom switch", WM_COMMAND, PAGE_CTRL_ZOOM_FIXED, false, 0},
      {"a change under way", WM_COMMAND, kOther, true, 0},
      {"page left from the edit", PageTest::kKillActive, PAGE_CTRL_ZOOM, false, 1},
      {"page left from elsewhere", PageTest::kKillActive, kOther, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    plat::ui::ClearMessageBoxes();
    SetDlgItemTextW(window_, PAGE_CTRL_ZOOM, u"100");
    SetFocus(GetDlgItem(window_, c.focus));
    state_.changeBusy = c.busy ? 1 : 0;
    const WPARAM wParam = c.message == WM_COMMAND ? MAKEWPARAM(PAGE_CTRL_ZOOM, EN_KILLFOCUS) : 0;
    Call(PAGE_ZoomEditHandler, c.message, &kZoomRow[0], wParam);
    EXPECT_EQ(c.boxes, Boxes().size());
    EXPECT_EQ(c.busy ? 1 : 0, state_.changeBusy) << "the busy mark is put back";
  }
}

}  // namespace
