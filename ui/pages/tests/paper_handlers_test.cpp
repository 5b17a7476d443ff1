// The paper, layout and binding page handlers: controls shown by one
// feature's value, the binding pictures, the button whose dialog depends on
// the sheet and the offer of a paper source before a dialog opens.
#include <gtest/gtest.h>

#include "core/ddd_model.h"
#include "core/feature_table.h"
#include "core/margins_stamps.h"
#include "win/heap.h"
#include "pages_fixture.h"
#include "ui/framework/ctrl_records.h"
#include "ui/framework/kinds.h"
#include "ui/pages/paper_dialogs.h"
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

// The booklet rows follow feature 465 with sheet flag 45, else 1328; row
// 1777 also shows the sheet count of 4364 with its four pages a sheet.
TEST_F(PaperHandlersTest, BookletRowsFollowTheSheetAndShowTheSheetCount) {
  const CTRL_DESC* rows = PAGE_LayoutRows();
  const int32_t count = PAGE_LayoutRowCount();
  MakePage(rows, count);
  ASSERT_EQ(1, UI_BuildGroupRecords(window_, rows, count));
  const CTRL_DESC* state = nullptr;
  const CTRL_DESC* limit = nullptr;
  for (int32_t n = 0; n < count; ++n) {
    if (rows[n].ctrlId == 1765) state = &rows[n];
    if (rows[n].ctrlId == 1777) limit = &rows[n];
  }
  ASSERT_NE(nullptr, state);
  ASSERT_NE(nullptr, limit);
  struct Case {
    bool flag45;
    uint64_t sheets;
    int32_t message;
    uint16_t feature;
    const char16_t* text;
  } cases[] = {
      {false, 3, PageTest::kSetActive, 1328, u"3 sheets (12 pages)"},
      {true, 0, UI_MSG_AFTER_CHANGE, 465, u"0 sheets (0 pages)"},
      {true, 65535, PageTest::kSetActive, 465, u"65535 sheets (262140 pages)"},
  };
  for (const Case& c : cases) {
    state_.sheetFlags = c.flag45 ? 1ull << 45 : 0;
    SetNumber(4364, c.sheets);
    SetDlgItemTextW(window_, 1777, u"");
    Call(PAGE_BookletStateHandler, c.message, state);
    Call(PAGE_BookletLimitText, c.message, limit);
    for (const CTRL_DESC* row : {state, limit}) {
      const ITEM_REC* item = UI_CtrlCurItemRec(window_, row);
      ASSERT_NE(nullptr, item);
      EXPECT_EQ(c.feature, item->featureId) << row->ctrlId << " flag45 " << c.flag45;
    }
    WCHAR text[128] = {};
    GetDlgItemTextW(window_, 1777, text, 128);
    EXPECT_EQ(std::u16string(c.text), std::u16string(text));
  }
  UI_DropGroupRecords(window_, rows, count);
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

// The sheet's tristate picks one of three alternative rows; a tristate the
// table has no row for takes the first.
TEST(PaperAlternatives, TheSheetPicksTheAlternativeDialog) {
  static const CTRL_DESC kAlternatives[] = {
      {1004, 0, nullptr, UI_KIND_GENERIC, nullptr, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
      {1004, 0, nullptr, UI_KIND_GENERIC, nullptr, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
      {1004, 0, nullptr, UI_KIND_GENERIC, nullptr, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
  };
  const PAGE_ALT_ROWS three = {kAlternatives, 3};
  const PAGE_ALT_ROWS two = {kAlternatives, 2};
  struct Case {
    uint64_t flags;
    const PAGE_ALT_ROWS* rows;
    int32_t picked;
  } cases[] = {
      {0, &three, 0},
      {0x8000000u, &three, 1},
      {0x8000000u | (1ull << 38), &three, 2},
      {1ull << 38, &three, 0},
      {0x8000000u | (1ull << 38), &two, 0},
  };
  for (const Case& c : cases) {
    UI_SHEET_STATE state = {};
    state.sheetFlags = c.flags;
    EXPECT_EQ(&kAlternatives[c.picked], PAGE_PickAlternativeRow(&state, c.rows)) << std::hex << c.flags;
  }
  EXPECT_EQ(&kAlternatives[0], PAGE_PickAlternativeRow(nullptr, &three));
  EXPECT_EQ(nullptr, PAGE_PickAlternativeRow(nullptr, nullptr));
}

// Offering the bypass tray before the paper dialog's bypass settings open:
// asked only when the tray is another, set on YES, left on NO; the button
// goes on to its dialog either way.
TEST_F(PaperHandlersTest, TheBypassTrayIsOfferedBeforeItsDialogOpens) {
  static const CTRL_VALUE kTray[] = {{265, 3}};
  static const CTRL_DESC kRows[] = {
      {PAGE_CTRL_TRAY, 1, kTray, UI_KIND_COMBO, nullptr, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
      {2832, 0, nullptr, UI_KIND_GENERIC, PAGE_TrayValueFourButtonHandler, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
  };
  MakePage(kRows, 2);
  state_.model = DDD_OpenModel(printer_);
  ASSERT_NE(nullptr, state_.model);
  ASSERT_EQ(1, UI_BuildGroupRecords(window_, kRows, 2));
  struct Case {
    uint64_t tray;
    int answer;  // 0: no box expected
    uint64_t after;
  } cases[] = {{7, IDNO, 7}, {7, IDYES, 4}, {4, 0, 4}, {1, IDYES, 4}};
  for (const Case& c : cases) {
    plat::ui::ClearMessageBoxes();
    SetNumber(265, c.tray);
    if (c.answer != 0) plat::ui::PushMessageBoxAnswer(c.answer);
    Call(PAGE_TrayValueFourButtonHandler, WM_COMMAND, &kRows[1], MAKEWPARAM(2832, BN_CLICKED));
    EXPECT_EQ(c.answer != 0 ? 1u : 0u, Boxes().size()) << "tray " << c.tray;
    EXPECT_EQ(c.after, DM_GetValueOfType(record_->current.devmode, record_->current.second, 265, DMT_UINT16))
        << "tray " << c.tray << " answer " << c.answer;
  }
  const auto boxes = Boxes();
  ASSERT_FALSE(boxes.empty());
  EXPECT_NE(std::u16string::npos, boxes[0].find(u"Bypass tray")) << plat::WideToUtf8(boxes[0]);
  UI_DropGroupRecords(window_, kRows, 2);
  DDD_CloseModel(state_.model);
  state_.model = nullptr;
}

// OK in the custom size dialog checks the size the settings hold while the
// paper is the user-defined size: within the description's bounds and
// leaving room for the paper's stored margins.
TEST_F(PaperHandlersTest, TheCustomSizeDialogChecksTheSizeOnOk) {
  const CTRL_DESC* rows = PAGE_CustomSizeRows();
  const int32_t count = PAGE_CustomSizeRowCount();
  MakePage(rows, count, {3793, 3794});
  SetDlgItemTextW(window_, 3793, u"&Width:");
  SetDlgItemTextW(window_, 3794, u"&Length:");
  state_.model = DDD_OpenModel(printer_);
  ASSERT_NE(nullptr, state_.model);
  ASSERT_EQ(1, UI_BuildGroupRecords(window_, rows, count));
  // A per-user margin of 60 mm each side on the user-defined size.
  LPWSTR key = DDD_GetHeaderFieldText(state_.model->mainReader, 30, 0);
  const PAPER_MARGIN wide = {{600, 600, 600, 600}};
  ASSERT_EQ(MARGIN_OK, STORE_WriteUserPaperMargin(printer_, state_.model, key, 256, &wide, 1));
  if (key != nullptr) GlobalFree(key);
  struct Case {
    const char* what;
    uint64_t paper, width, length, perUser;
    int32_t answer;
    const char16_t* box;  // nullptr: none
  } cases[] = {
      {"a good size", 256, 2100, 2970, 0, 0, nullptr},
      {"too narrow", 256, 500, 2970, 0, 1, u"Width must be between 98.0 mm and 297.0 mm."},
      {"too long", 256, 2100, 5000, 0, 1, u"Length must be between 148.0 mm and 432.0 mm."},
      {"another paper", 9, 500, 2970, 0, 0, nullptr},
      {"the margins cover it", 256, 1100, 2970, 1, 1, u"The paper's margins leave no room"},
      {"room beside the margins", 256, 1300, 2970, 1, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    plat::ui::ClearMessageBoxes();
    SetNumber(8, c.paper);
    SetNumber(1863, c.width);
    SetNumber(1864, c.length);
    SetNumber(463, c.perUser);
    EXPECT_EQ(c.answer, Call(PAGE_CustomSizeCheck, UI_MSG_QUERY, &rows[count - 1]));
    const auto boxes = Boxes();
    ASSERT_EQ(c.box != nullptr ? 1u : 0u, boxes.size());
    if (c.box != nullptr) {
      EXPECT_NE(std::u16string::npos, boxes[0].find(c.box)) << plat::WideToUtf8(boxes[0]);
    }
  }
  UI_DropGroupRecords(window_, rows, count);
  DDD_CloseModel(state_.model);
  state_.model = nullptr;
}

}  // namespace
