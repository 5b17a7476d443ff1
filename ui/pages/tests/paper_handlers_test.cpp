// The paper, layout and binding page handlers: controls shown by one
// feature's value, the binding pictures, the button whose dialog depends on
// the sheet and the offer of a paper source before a dialog opens.
#include <gtest/gtest.h>

#include "pages_fixture.h"
#include "ui/framework/kinds.h"
#include "ui/pages/paper_handlers.h"
#include "ui/pages/page_rows.h"

namespace {

using pagetest::PageTest;

constexpr int32_t kLayoutExtras[] = {1498, 1504, 1531, 1508, 1503};
constexpr int32_t kBindingExtras[] = {2781, 2782, 2785, 2784, 2771, 2772};

class PaperHandlersTest : public PageTest {};

// Which message makes the extras follow the feature: with the feature among
// the changed IDs only the refresh after a change, else only activation.
TEST_F(PaperHandlersTest, LayoutAndBindingExtrasFollowTheirFeature) {
  std::vector<int32_t> extras(std::begin(kLayoutExtras), std::end(kLayoutExtras));
  extras.insert(extras.end(), std::begin(kBindingExtras), std::end(kBindingExtras));
  MakePage(PAGE_LayoutRows(), PAGE_LayoutRowCount(), extras);
  struct Case {
    UI_CTRL_HANDLER handler;
    uint16_t feature;
    uint64_t value;
    int32_t message;
    bool listed;  // the feature is among the changed IDs
    const int32_t* controls;
    size_t count;
    bool shownAfter;  // the controls start visible; what they are after the call
  } cases[] = {
      {PAGE_LayoutShowByPageLayout, 321, 2, PageTest::kSetActive, false, kLayoutExtras, 5, true},
      {PAGE_LayoutShowByPageLayout, 321, 1, PageTest::kSetActive, false, kLayoutExtras, 5, false},
      {PAGE_LayoutShowByPageLayout, 321, 3, PageTest::kSetActive, false, kLayoutExtras, 5, false},
      {PAGE_LayoutShowByPageLayout, 321, 1, UI_MSG_AFTER_CHANGE, true, kLayoutExtras, 5, false},
      // A refresh that did not concern 321, or activation after it did, leaves them.
      {PAGE_LayoutShowByPageLayout, 321, 1, UI_MSG_AFTER_CHANGE, false, kLayoutExtras, 5, true},
      {PAGE_LayoutShowByPageLayout, 321, 1, PageTest::kSetActive, true, kLayoutExtras, 5, true},
      {PAGE_BindingShowByMode, 459, 1, PageTest::kSetActive, false, kBindingExtras, 6, true},
      {PAGE_BindingShowByMode, 459, 0, PageTest::kSetActive, false, kBindingExtras, 6, false},
      {PAGE_BindingShowByMode, 459, 2, UI_MSG_AFTER_CHANGE, true, kBindingExtras, 6, false},
  };
  for (const Case& c : cases) {
    for (size_t n = 0; n < c.count; ++n) UI_ApplyCtrlState(GetDlgItem(window_, c.controls[n]), UI_STATE_NORMAL);
    SetNumber(c.feature, c.value);
    std::vector<uint16_t> changed;
    if (c.listed) changed.push_back(c.feature);
    Call(c.handler, c.message, nullptr, 0, changed);
    for (size_t n = 0; n < c.count; ++n) {
      EXPECT_EQ(c.shownAfter, Visible(c.controls[n]))
          << "feature " << c.feature << "=" << c.value << " message " << c.message << " control " << c.controls[n];
    }
  }
}

TEST(PaperPictures, IconByValueSideAndItemCount) {
  struct Case {
    int32_t value382, items, value437, control;
    int result;
    int32_t icon;
  } cases[] = {
      {0, 5, 0, 1645, 0, 893},  {0, 5, 2, 1645, 0, 1003}, {0, 5, 3, 1645, 0, 1003}, {0, 5, 1, 1645, 0, 893},
      {1, 5, 0, 1646, 0, 897},  {1, 5, 1, 1646, 0, 898},  {2, 5, 3, 1646, 0, 895},  {3, 5, 0, 1645, 0, 890},
      {4, 5, 3, 1645, 0, 1005}, {4, 5, 3, 1646, 0, 886},  {4, 5, 2, 1646, 0, 885},
      // Only the first item-count values are searched; other values and
      // other controls have no picture.
      {4, 4, 3, 1645, 1, -1},   {2, 2, 0, 1646, 1, -1},   {5, 9, 0, 1645, 1, -1},   {-1, 5, 0, 1645, 1, -1},
      {0, 5, 0, 1647, 1, -1},   {0, 0, 0, 1645, 1, -1},
  };
  for (const Case& c : cases) {
    int32_t icon = -1;
    EXPECT_EQ(c.result, PAGE_PictureIdForValue(c.value382, c.items, c.value437, c.control, &icon))
        << c.value382 << "/" << c.items << "/" << c.value437 << "/" << c.control;
    EXPECT_EQ(c.icon, icon) << c.value382 << "/" << c.items << "/" << c.value437 << "/" << c.control;
  }
  EXPECT_EQ(1, PAGE_PictureIdForValue(0, 5, 0, 1645, nullptr));
}

// The sheet's tristate picks one of three alternative rows; the row's
// command action is what the button then does.
TEST_F(PaperHandlersTest, TheSheetPicksTheAlternativeDialog) {
  static const UI_COMMAND_ACTION kActions[] = {{101, nullptr}, {102, nullptr}, {103, nullptr}};
  static const CTRL_DESC kAlternatives[] = {
      {1004, 0, nullptr, UI_KIND_GENERIC, nullptr, &kActions[0], UI_NO_ID, UI_NO_ID, nullptr},
      {1004, 0, nullptr, UI_KIND_GENERIC, nullptr, &kActions[1], UI_NO_ID, UI_NO_ID, nullptr},
      {1004, 0, nullptr, UI_KIND_GENERIC, nullptr, &kActions[2], UI_NO_ID, UI_NO_ID, nullptr},
  };
  static const PAGE_ALT_ROWS kRows = {kAlternatives, 3};
  static const PAGE_ALT_ROWS kShort = {kAlternatives, 2};
  static const CTRL_DESC kButton[] = {
      {1004, 0, nullptr, UI_KIND_GENERIC, PAGE_AlternativeDialogHandler, &kRows, UI_NO_ID, UI_NO_ID, nullptr},
      {1005, 0, nullptr, UI_KIND_GENERIC, PAGE_AlternativeDialogHandler, &kShort, UI_NO_ID, UI_NO_ID, nullptr},
  };
  MakePage(kButton, 2);
  struct Case {
    uint64_t flags;
    const CTRL_DESC* row;
    int32_t action;
  } cases[] = {
      {0, &kButton[0], 101},
      {0x8000000u, &kButton[0], 102},
      {0x8000000u | (1ull << 38), &kButton[0], 103},
      // A tristate the button has no row for takes the first.
      {0x8000000u | (1ull << 38), &kButton[1], 101},
  };
  for (const Case& c : cases) {
    state_.sheetFlags = c.flags;
    Call(PAGE_AlternativeDialogHandler, WM_COMMAND, c.row, MAKEWPARAM(c.row->ctrlId, BN_CLICKED));
    EXPECT_EQ(c.action, lastAction_) << std::hex << c.flags;
  }
}

}  // namespace
