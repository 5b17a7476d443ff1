// Dialog 20's paper list: papers the description does not offer in the
// dialog stay listed but disabled.
#include <gtest/gtest.h>

#include "pages_fixture.h"
#include "core/ddd_model.h"
#include "ui/framework/ctrl_records.h"
#include "ui/framework/list_ctrl.h"
#include "ui/pages/paper_dialog.h"

namespace {

using pagetest::PageTest;

class PaperDialogTest : public PageTest {
 protected:
  // The paper row of dialog 20 on a page of the test group.
  void Open(const std::string& headerLines) {
    InstallDescriptionWith(headerLines);
    const CTRL_GROUP* group = PAGE_Dialog20Group();
    for (int32_t n = 0; n < group->count; ++n) {
      if (group->descs[n].ctrlId == PAGE_DIALOG20_PAPER_CTRL) row_ = &group->descs[n];
    }
    ASSERT_NE(nullptr, row_);
    MakePage(row_, 1);
    state_.model = DDD_OpenModel(printer_);
    ASSERT_NE(nullptr, state_.model);
    ASSERT_EQ(1, UI_BuildGroupRecords(window_, row_, 1));
  }
  // The list kinds keep their mark icons with the window until it is
  // destroyed through the page's dispatch; this page is taken down by hand.
  void TearDown() override {
    UI_ListFreeIcons(window_);
    if (state_.model != nullptr) {
      UI_DropGroupRecords(window_, row_, 1);
      DDD_CloseModel(state_.model);
      state_.model = nullptr;
    }
    PageTest::TearDown();
  }
  // value -> state of every paper in the list.
  std::vector<std::pair<int32_t, int16_t>> States() {
    std::vector<std::pair<int32_t, int16_t>> out;
    int16_t state = 0;
    int32_t value = 0;
    const int32_t count = UI_ItemListCount(UI_CtrlCurItemList(window_, row_));
    for (int32_t n = 0; n < count && UI_GetItemValueState(window_, 8, n, &state, &value) != 0; ++n) {
      out.push_back({value, state});
    }
    return out;
  }
  const CTRL_DESC* row_ = nullptr;
};

TEST_F(PaperDialogTest, PapersOutsideTheDialogListAreDisabled) {
  Open("  field 34 [9 1]\n");
  Call(PAGE_RestrictPaperChoices, kSetActive, row_);
  const auto states = States();
  ASSERT_GT(states.size(), 2u);
  for (const auto& [value, state] : states) {
    if (value == 9 || value == 1) {
      EXPECT_EQ(UI_STATE_NORMAL, state) << value;
    } else {
      EXPECT_EQ(UI_STATE_DISABLED, state) << value;
    }
  }
  // A drop-down keeps the marks after the list's own evaluation.
  Call(PAGE_RestrictPaperChoices, WM_COMMAND, row_, MAKEWPARAM(PAGE_DIALOG20_PAPER_CTRL, CBN_DROPDOWN));
  for (const auto& [value, state] : States()) {
    if (value != 9 && value != 1) {
      EXPECT_EQ(UI_STATE_DISABLED, state) << value;
    }
  }
}

TEST_F(PaperDialogTest, WithoutADialogListEveryPaperStays) {
  Open("");
  const auto before = States();
  ASSERT_GT(before.size(), 2u);
  Call(PAGE_RestrictPaperChoices, kSetActive, row_);
  EXPECT_EQ(before, States());
}

TEST(PaperDialog, TheListNamesTheAllowedCodes) {
  const uint16_t allowed[] = {9, 1, 283};
  const struct {
    const uint16_t* list;
    uint32_t count;
    int64_t paper;
    int expected;
  } cases[] = {{allowed, 3, 9, 1}, {allowed, 3, 283, 1}, {allowed, 3, 8, 0}, {allowed, 3, 0x10009, 0},
               {allowed, 0, 8, 1}, {nullptr, 3, 8, 1}};
  for (const auto& c : cases) EXPECT_EQ(c.expected, PAGE_PaperCodeAllowed(c.list, c.count, c.paper)) << c.paper;
}

}  // namespace

namespace {

// The static made at the paper picture's place frames it from behind: the
// picture stays the one drawn on top (a static over it hid it).
TEST_F(PaperDialogTest, TheFeedStaticLiesBehindThePaperPicture) {
  Open("");
  const CTRL_GROUP* group = PAGE_Dialog20Group();
  const CTRL_DESC* picture = nullptr;
  for (int32_t n = 0; n < group->count; ++n) {
    if (group->descs[n].ctrlId == 1527) picture = &group->descs[n];
  }
  ASSERT_NE(nullptr, picture);
  HWND place = CreateWindowExW(0, u"Static", u"", WS_CHILD | WS_VISIBLE, 10, 10, 60, 60, window_,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(1527)), nullptr, nullptr);
  ASSERT_NE(nullptr, place);
  Call(PAGE_CreateFeedStatic, WM_INITDIALOG, picture);
  HWND frame = GetDlgItem(window_, PAGE_DIALOG20_FEED_STATIC);
  ASSERT_NE(nullptr, frame);
  bool behind = false;
  for (HWND below = GetWindow(place, GW_HWNDNEXT); below != nullptr; below = GetWindow(below, GW_HWNDNEXT)) {
    if (below == frame) behind = true;
  }
  EXPECT_TRUE(behind) << "the frame is drawn over the picture";
  RECT a = {}, b = {};
  GetWindowRect(place, &a);
  GetWindowRect(frame, &b);
  EXPECT_TRUE(EqualRect(&a, &b)) << "made at the picture's place";
}

}  // namespace
