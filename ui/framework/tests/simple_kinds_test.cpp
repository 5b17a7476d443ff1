// Check groups, scroll bars, trackbars and icons on a dialog of the
// framework, played by the scripted user: each shows its feature's value,
// takes the user's choice through the change check, and shows the stored
// value again when the choice is refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kind_page_fixture.h"
#include "ui/framework/ctrl_records.h"
#include "ui/framework/kinds.h"
#include "ui/framework/list_ctrl.h"
#include "win/commctrl.h"
#include "win/prsht.h"

namespace {

namespace ui = plat::ui;

using fwtest::gProbe;

const CTRL_VALUE kOrientation[] = {{7, 3}};
const CTRL_VALUE kStaple[] = {{320, 3}};
const CTRL_VALUE kCopies[] = {{12, 3}};
const CTRL_VALUE kPaper[] = {{8, 3}};
const int32_t kOrientationButtons[] = {1311, 1312};
// The nth button stands for the nth item of the feature, not for the value n: button 1311 is the
// item with value 1, and 1312 the one with value 2.
const CHECK_GROUP_DATA kOrientationGroup = {2, kOrientationButtons};
const int32_t kStapleButtons[] = {1301, 1302};
const CHECK_GROUP_DATA kStapleGroup = {2, kStapleButtons};
// The first number sets the direction and the second the page step: from 50 copies, a page down
// gives 60 here and 40 with kUpIsMore.
const SCROLL_CTRL_DATA kDownIsMore = {1, 10};
const SCROLL_CTRL_DATA kUpIsMore = {0, 10};
const TRACKBAR_CTRL_DATA kTrack = {25, 25, 0};
const ICON_CTRL_DATA kIcon = {UI_ICON_SUBCLASS, UI_ICON_STATE_BEFORE_REDRAW, 0};
// A list of two features and a description that follows the one picked.
const CTRL_VALUE kTwoFeatures[] = {{7, 3}, {8, 3}};
const LIST_CTRL_DATA kFeatureList = {UI_LIST_STYLE_FEATURES, UI_LIST_COL_NAME | UI_LIST_COL_VALUE, 80, 0,
                                     nullptr, nullptr, nullptr};
// The description row's data is just the control id of the list it follows.
const int32_t kDescriptionPartner = 1046;
// The edit, both scroll bars and the trackbar all work on the copies feature, so each of them
// shows and changes the same stored number.
const CTRL_DESC kRows[] = {
    {1311, 1, kOrientation, UI_KIND_CHECK_GROUP, nullptr, &kOrientationGroup, UI_NO_ID, UI_NO_ID, nullptr},
    {1312, 1, kOrientation, UI_KIND_CHECK_GROUP, nullptr, &kOrientationGroup, UI_NO_ID, UI_NO_ID, nullptr},
    {1301, 1, kStaple, UI_KIND_CHECK_GROUP, nullptr, &kStapleGroup, UI_NO_ID, UI_NO_ID, nullptr},
    {1302, 1, kStaple, UI_KIND_CHECK_GROUP, nullptr, &kStapleGroup, UI_NO_ID, UI_NO_ID, nullptr},
    // The copies edit gives the change check the range the bars move in.
    {1011, 1, kCopies, UI_KIND_EDIT, nullptr, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
    {1401, 1, kCopies, UI_KIND_SCROLLBAR, nullptr, &kDownIsMore, UI_NO_ID, UI_NO_ID, nullptr},
    {1403, 1, kCopies, UI_KIND_SCROLLBAR, nullptr, &kUpIsMore, UI_NO_ID, UI_NO_ID, nullptr},
    {1402, 1, kCopies, UI_KIND_TRACKBAR, nullptr, &kTrack, UI_NO_ID, UI_NO_ID, nullptr},
    {1501, 1, kPaper, UI_KIND_ICON, nullptr, &kIcon, UI_NO_ID, UI_NO_ID, nullptr},
    {1046, 2, kTwoFeatures, UI_KIND_LISTBOX, nullptr, &kFeatureList, UI_NO_ID, UI_NO_ID, nullptr},
    {1600, 2, kTwoFeatures, UI_KIND_DESCRIPTION, nullptr, &kDescriptionPartner, UI_NO_ID, UI_NO_ID, nullptr},
    FWTEST_PROBE_ROW,
};
constexpr int kDialog = 702;
// The ids here must match those in kRows, since a row finds its control by id.
const std::string kScript = fwtest::DialogScript(kDialog,
                                                 "  AUTORADIOBUTTON \"Portrait\" 1311 10 10 60 10\n"
                                                 "  AUTORADIOBUTTON \"Landscape\" 1312 80 10 60 10\n"
                                                 "  AUTORADIOBUTTON \"No staple\" 1301 10 24 60 10\n"
                                                 "  AUTORADIOBUTTON \"Staple\" 1302 80 24 60 10\n"
                                                 "  SCROLLBAR 1401 10 40 100 10\n"
                                                 "  EDITTEXT 1011 120 40 30 12\n"
                                                 "  SCROLLBAR 1403 200 10 10 60 SBS_VERT\n"
                                                 "  CONTROL \"\" 1402 msctls_trackbar32 TBS_AUTOTICKS 10 56 150 20\n"
                                                 "  ICON \"\" 1501 10 84 20 20\n"
                                                 "  LISTBOX 1046 40 84 100 24\n"
                                                 "  LTEXT \"\" 1600 150 84 60 10\n"
                                                 FWTEST_PROBE_BUTTON);

// Runs the dialog with a list of user actions. A click on 1093 calls gProbe while the dialog is
// open, so its place in the list decides which state the probe sees. Each list ends with a click
// on 1092, after which Number() reads what was stored. gProbe captures locals by reference, so
// each test sets its own before running.
class SimpleKindsTest : public fwtest::KindPageTest {
 protected:
  // `answers` are the replies to message boxes, in order; a test that expects no question leaves
  // them empty.
  INT_PTR RunKinds(const std::vector<ui::Action>& actions, const std::vector<int>& answers = {}) {
    return Run(kScript, kDialog, kRows, sizeof(kRows) / sizeof(kRows[0]), actions, answers);
  }
};

TEST_F(SimpleKindsTest, ACheckGroupShowsAndPicksTheItemOfEachButton) {
  SetNumber(7, 1);
  UINT checked[2] = {};
  gProbe = [&](HWND dialog) {
    checked[0] = IsDlgButtonChecked(dialog, 1311);
    checked[1] = IsDlgButtonChecked(dialog, 1312);
  };
  // The probe comes before the pick, so it sees the stored value 1, while Number() afterwards sees
  // the 2 that was picked.
  EXPECT_EQ(IDOK, RunKinds({ui::Click(1093), ui::Click(1312), ui::Click(1092)})) << Played();
  EXPECT_EQ(static_cast<UINT>(BST_CHECKED), checked[0]) << "portrait is stored";
  EXPECT_EQ(static_cast<UINT>(BST_UNCHECKED), checked[1]);
  EXPECT_EQ(2, Number(7)) << Played();
}

TEST_F(SimpleKindsTest, ACheckGroupPickThatConflictsAsksAndARefusalChangesNothing) {
  // Transparencies cannot be stapled: the user is asked.
  SetNumber(24, 3);
  SetNumber(320, 0);
  UINT checked[2] = {};
  gProbe = [&](HWND dialog) {
    checked[0] = IsDlgButtonChecked(dialog, 1301);
    checked[1] = IsDlgButtonChecked(dialog, 1302);
  };
  // Here the pick comes before the probe, so the probe sees the buttons after the refusal. The
  // single IDCANCEL answers the single question expected.
  EXPECT_EQ(IDOK, RunKinds({ui::Click(1302), ui::Click(1093), ui::Click(1092)}, {IDCANCEL})) << Played();
  const auto boxes = ui::MessageBoxCalls();
  ASSERT_EQ(1u, boxes.size()) << Played();
  EXPECT_NE(std::u16string::npos, boxes[0].text.find(u"Paper type: Transparency")) << plat::WideToUtf8(boxes[0].text);
  EXPECT_EQ(0, Number(320));
  EXPECT_EQ(3, Number(24));
  // Every button of the group shows the stored item again.
  EXPECT_EQ(static_cast<UINT>(BST_CHECKED), checked[0]);
  EXPECT_EQ(static_cast<UINT>(BST_UNCHECKED), checked[1]);
  EXPECT_EQ(static_cast<UINT>(MB_OKCANCEL), boxes[0].type & MB_TYPEMASK) << "the user is asked";
}

TEST_F(SimpleKindsTest, ScrollBarsMoveByTheirCodesInTheirDirection) {
  struct Case {
    int ctrlId;
    WORD code;
    WORD thumb;
    // A value of -2 cannot be a number of copies, so it can stand for the upper end, which is
    // known only once the model is open.
    int64_t expected;  // from 50 copies
  } cases[] = {
      {1401, SB_LINEDOWN, 0, 51},     {1401, SB_LINEUP, 0, 49},      {1401, SB_PAGEDOWN, 0, 60},
      {1401, SB_PAGEUP, 0, 40},       {1401, SB_TOP, 0, 1},          {1401, SB_THUMBPOSITION, 7, 7},
      {1401, SB_ENDSCROLL, 0, 50},    // moves nothing
      // Up is more on this one.
      {1403, SB_LINEUP, 0, 51},       {1403, SB_PAGEDOWN, 0, 40},    {1403, SB_TOP, 0, -2},
      {1403, SB_THUMBTRACK, 2000, -2},
  };
  // Asked of the model, so the expected upper end follows the description instead of a fixed
  // number.
  const int64_t most = static_cast<int64_t>(DDD_GetMaxCopies(model_));
  for (const Case& c : cases) {
    // Each case starts again from 50 and runs a dialog of its own, so no case depends on the one
    // before.
    SetNumber(12, 50);
    int position = -1;
    gProbe = [&](HWND dialog) {
      HWND bar = GetDlgItem(dialog, c.ctrlId);
      // Read before the message is sent, so it is the position the dialog gave the bar when it
      // opened.
      position = GetScrollPos(bar, SB_CTL);
      // A scroll bar reports to its parent, with its own handle in lParam, the code in the low
      // word and the thumb position in the high word. The vertical bar 1403 uses WM_VSCROLL.
      SendMessageW(dialog, c.ctrlId == 1403 ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(c.code, c.thumb),
                   reinterpret_cast<LPARAM>(bar));
    };
    EXPECT_EQ(IDOK, RunKinds({ui::Click(1093), ui::Click(1092)})) << Played();
    EXPECT_EQ(50, position) << "the bar shows the stored value";
    // -2: the upper end of the range.
    EXPECT_EQ(c.expected == -2 ? most : c.expected, Number(12)) << c.ctrlId << " code " << c.code;
  }
}

TEST_F(SimpleKindsTest, ATrackbarAppliesWhereTheUserLeavesIt) {
  SetNumber(12, 5);
  LRESULT shown = -1, page = -1;
  gProbe = [&](HWND dialog) {
    shown = SendDlgItemMessageW(dialog, 1402, TBM_GETPOS, 0, 0);
    page = SendDlgItemMessageW(dialog, 1402, TBM_GETPAGESIZE, 0, 0);
  };
  // The probe reads position 5 before the thumb is moved to 30, so the two checks cover showing
  // the value and applying it.
  EXPECT_EQ(IDOK, RunKinds({ui::Click(1093), ui::Scroll(1402, 30), ui::Click(1092)})) << Played();
  EXPECT_EQ(5, shown);
  EXPECT_EQ(25, page);
  EXPECT_EQ(30, Number(12));
}

TEST_F(SimpleKindsTest, APageCodeMovesTheThumbAndTheEndOfTheTrackApplies) {
  SetNumber(12, 5);
  int clicks = 0;
  int64_t afterPage = -1, afterEnd = -1;
  gProbe = [&](HWND dialog) {
    HWND track = GetDlgItem(dialog, 1402);
    // The same probe runs twice: the first click sends the page code, the second the end of the
    // track.
    if (clicks++ == 0) {
      // Setting the position sends no notification, so the thumb stands at 40 while 5 is still
      // stored.
      SendMessageW(track, TBM_SETPOS, TRUE, 40);
      SendMessageW(dialog, WM_HSCROLL, MAKEWPARAM(TB_PAGEDOWN, 0), reinterpret_cast<LPARAM>(track));
      afterPage = Number(12);
    } else {
      // The high word is 0, so the 40 applied must come from the trackbar's own position and not
      // from the message.
      SendMessageW(dialog, WM_HSCROLL, MAKEWPARAM(TB_ENDTRACK, 0), reinterpret_cast<LPARAM>(track));
      afterEnd = Number(12);
    }
  };
  EXPECT_EQ(IDOK, RunKinds({ui::Click(1093), ui::Click(1093), ui::Click(1092)})) << Played();
  EXPECT_EQ(5, afterPage) << "a page code alone applies nothing";
  EXPECT_EQ(40, afterEnd);
}

TEST_F(SimpleKindsTest, AnIconTakesTheSystemIconSizeAndItsOwnProcedureComesBackAtTheEnd) {
  RECT client = {};
  bool subclassed = false;
  const void* kindData = nullptr;
  gProbe = [&](HWND dialog) {
    HWND icon = GetDlgItem(dialog, 1501);
    GetClientRect(icon, &client);
    subclassed = GetWindowLongPtrW(icon, GWLP_WNDPROC) != 0;
    // Asks the dialog for the control's kind data, with the control id in wParam and the address
    // for the answer in lParam. The check below compares addresses, so the answer must be the
    // row's own data and not a copy.
    SendMessageW(dialog, UI_MSG_CTRL_1, 1501, reinterpret_cast<LPARAM>(&kindData));
    // It paints through its own procedure without failing.
    UpdateWindow(icon);
  };
  EXPECT_EQ(IDOK, RunKinds({ui::Click(1093), ui::Click(1092)})) << Played();
  // The script gives the icon 20 by 20 dialog units; the system metrics must replace that size.
  EXPECT_EQ(GetSystemMetrics(SM_CXICON), client.right - client.left);
  EXPECT_EQ(GetSystemMetrics(SM_CYICON), client.bottom - client.top);
  EXPECT_TRUE(subclassed);
  EXPECT_EQ(&kIcon, kindData);
}

TEST_F(SimpleKindsTest, ADescriptionFollowsTheFeatureItsPartnerHasCurrent) {
  const CTRL_DESC* description = nullptr;
  // Found by its id and not by position, so rows can be added or reordered without breaking this
  // test.
  for (const CTRL_DESC& row : kRows) {
    if (row.ctrlId == 1600) description = &row;
  }
  ASSERT_NE(nullptr, description);
  std::vector<uint32_t> followed;
  // The low 16 bits of the value id are the feature, which is all this test compares.
  gProbe = [&](HWND dialog) { followed.push_back(UI_CtrlGetCurValueId(dialog, description) & 0xFFFF); };
  // Index 1 of the list is feature 8 and index 0 is feature 7. Picking them in that order means
  // that the description must move both ways to give 8, then 7.
  EXPECT_EQ(IDOK, RunKinds({ui::PickIndex(1046, 1), ui::Click(1093), ui::PickIndex(1046, 0), ui::Click(1093),
                            ui::Click(1092)}))
      << Played();
  EXPECT_EQ((std::vector<uint32_t>{8, 7}), followed) << Played();
  EXPECT_TRUE(ui::MessageBoxCalls().empty()) << "picking a feature to look at changes no setting";
  EXPECT_EQ(1, Number(7));
}

}  // namespace
