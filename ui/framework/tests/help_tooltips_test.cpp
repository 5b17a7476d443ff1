// Context help by page and by control, and the tooltip texts a page's
// controls carry, on a page over the sample printer.
#include <gtest/gtest.h>

#include <string>

#include "core/value_access.h"
#include "framework_fixture.h"
#include "ui/framework/help.h"
#include "ui/framework/kinds.h"
#include "ui/framework/tooltips.h"
#include "win/commctrl.h"
#include "win/htmlhelp.h"

namespace {

namespace ui = plat::ui;

// Exercises context help and tooltips on a page of five controls over the sample printer. The help
// tests send messages through the page procedure and compare the topics that reached the scripted
// help viewer, while the tooltip tests call the framework's functions directly and read texts and
// rectangles back from the tooltip window. SetUp gives the page its help map, its own topic and a
// help file, then rebuilds the group table and shows the windows. Tests that loop over cases reset
// the script each time, because the recorded help calls pile up otherwise.
const UI_COMMAND_ACTION kHelpAction = {UI_ACTION_PAGE_HELP, nullptr};
// Control 1341 carries the help action and 3960 is the illustration the summary tips are laid
// over. MakePage places row n at y = 20 * n with a size of 50 by 16, which the position checks
// below build on.
const CTRL_DESC kRows[] = {
    {1363, 0, nullptr, UI_KIND_GENERIC, nullptr, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
    {1361, 0, nullptr, UI_KIND_GENERIC, nullptr, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
    {1100, 0, nullptr, UI_KIND_GENERIC, nullptr, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
    {1341, 0, nullptr, UI_KIND_GENERIC, nullptr, &kHelpAction, UI_NO_ID, UI_NO_ID, nullptr},
    {3960, 0, nullptr, UI_KIND_GENERIC, nullptr, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
};
// Pairs of control and topic, ended by a zero. 1100 is left out on purpose, as the control without
// help.
const int32_t kHelpMap[] = {1363, 501, 1361, 502, 1341, 503, 0};
constexpr char16_t kHelpFile[] = u"C:\\Drivers\\pcldrv.chm";

class HelpTest : public fwtest::SamplePageTest {
 protected:
  void SetUp() override {
    MakeSamplePage(kRows, 5);
    group_.helpMap = kHelpMap;
    group_.helpTopic = 4242;
    // MakeSamplePage has already made a table, before the help fields above were set. It is
    // destroyed before its pointer is overwritten, and a new one is made from the page.
    UI_DestroyGroupTable(state_.groups);
    const PAGE_DESC* pages[] = {&page_};
    state_.groups = UI_CreateGroupTable(pages, 1);
    // copy writes no terminator, so the name relies on zeros already in the buffer.
    std::u16string(kHelpFile).copy(state_.helpFile, 259);
    // A child window counts as visible only while its parents are, so the frame has to be shown as
    // well as the page.
    ShowWindow(frame_, SW_SHOW);
    ShowWindow(window_, SW_SHOW);
  }
  // The topics the help viewer was asked for, in order.
  static std::vector<ULONG_PTR> Topics() {
    // File and command are checked for each call along the way, so a test needs to compare the
    // topics alone.
    std::vector<ULONG_PTR> out;
    for (const auto& call : ui::HelpCalls()) {
      EXPECT_EQ(std::u16string(kHelpFile), call.file);
      EXPECT_EQ(static_cast<UINT>(HH_HELP_CONTEXT), call.command);
      out.push_back(call.data);
    }
    return out;
  }
  POINT CentreOf(int id) {
    RECT rect = {};
    GetWindowRect(GetDlgItem(window_, id), &rect);
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  }
  // WM_CONTEXTMENU carries the clicked window in wParam and the screen position in lParam. The two
  // are passed separately so that a test can click a point where another control lies on top.
  INT_PTR RightClick(int id, POINT at) {
    return Send(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(GetDlgItem(window_, id)),
                MAKELPARAM(static_cast<WORD>(at.x), static_cast<WORD>(at.y)));
  }
};

TEST_F(HelpTest, TheHelpButtonAndTheHelpActionShowThePagesTopic) {
  Notify(PSN_HELP);
  // The map gives 1341 topic 503, but its click runs the page help action and so shows the page's
  // topic 4242.
  Send(WM_COMMAND, MAKEWPARAM(1341, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(window_, 1341)));
  EXPECT_EQ(std::vector<ULONG_PTR>({4242, 4242}), Topics());
}

TEST_F(HelpTest, F1ShowsTheTopicOfTheControlInTheHelpMapOnly) {
  struct Case {
    int id;
    std::vector<ULONG_PTR> topics;
  };
  const Case cases[] = {{1361, {502}}, {1363, {501}}, {1100, {}}};
  for (const Case& c : cases) {
    // Without the reset, topics 502 and 501 of the earlier cases would still be listed when 1100
    // expects none.
    ui::ResetScript();
    HELPINFO info = {};
    info.cbSize = sizeof(info);
    info.iCtrlId = c.id;
    info.hItemHandle = GetDlgItem(window_, c.id);
    EXPECT_EQ(1, Send(WM_HELP, 0, reinterpret_cast<LPARAM>(&info))) << "handled also without a topic";
    EXPECT_EQ(c.topics, Topics()) << c.id;
  }
}

TEST_F(HelpTest, TheContextMenuShowsHelpOnlyForItsOwnCommand) {
  struct Case {
    const char* what;
    std::vector<ui::Action> menu;
    std::vector<ULONG_PTR> topics;
  };
  // An empty list queues no choice, which the menu takes as being dismissed.
  const Case cases[] = {
      {"What's This?", {ui::MenuCommand(UI_CMD_CONTEXT_HELP)}, {501}},
      {"another command", {ui::MenuCommand(3852)}, {}},
      {"dismissed", {}, {}},
  };
  for (const Case& c : cases) {
    ui::ResetScript();
    ui::PushActions(c.menu);
    RightClick(1363, CentreOf(1363));
    EXPECT_EQ(c.topics, Topics()) << c.what;
  }
}

TEST_F(HelpTest, ARightClickWhereAPartnerLiesOverTheControlShowsThePartnersHelp) {
  // The stamp list lies over the right half of its frame control.
  RECT frame = {};
  GetWindowRect(GetDlgItem(window_, 1363), &frame);
  POINT corner = {frame.left, frame.top};
  ScreenToClient(window_, &corner);
  // MoveWindow wants the parent's client coordinates, hence the conversion above. The frame
  // control is 50 wide, so the partner covers x from 25 to 50: the point at 5 meets the frame
  // control alone and the one at 40 meets both.
  MoveWindow(GetDlgItem(window_, 1361), corner.x + 25, corner.y, 25, 16, FALSE);
  const POINT left = {frame.left + 5, frame.top + 5};
  const POINT right = {frame.left + 40, frame.top + 5};
  EXPECT_EQ(GetDlgItem(window_, 1363), UI_ChildForHelp(window_, left));
  EXPECT_EQ(GetDlgItem(window_, 1361), UI_ChildForHelp(window_, right));
  ui::PushActions({ui::MenuCommand(UI_CMD_CONTEXT_HELP)});
  // The message names 1363, yet topic 502 of 1361 is expected: the position decides, not the
  // window in wParam.
  RightClick(1363, right);
  EXPECT_EQ(std::vector<ULONG_PTR>({502}), Topics());
  // A hidden partner never takes the click.
  ShowWindow(GetDlgItem(window_, 1361), SW_HIDE);
  // The same point now falls through to the frame control, though the partner still has its old
  // place.
  EXPECT_EQ(GetDlgItem(window_, 1363), UI_ChildForHelp(window_, right));
}

TEST_F(HelpTest, NoHelpFileShowsNothing) {
  // An empty name stands for no help file; the page still has its topic, so the missing file alone
  // keeps the viewer closed.
  state_.helpFile[0] = 0;
  Notify(PSN_HELP);
  EXPECT_TRUE(ui::HelpCalls().empty());
}

// A tool is found by its window and id together. The buffer starts zeroed, so a tool without a
// text reads as an empty string.
std::u16string ToolText(HWND tooltip, HWND window, UINT_PTR id) {
  WCHAR text[UI_FIXED_TIP_CHARS] = {};
  TOOLINFOW info = {};
  info.cbSize = TTTOOLINFOW_V2_SIZE;
  info.hwnd = window;
  info.uId = id;
  info.lpszText = text;
  SendMessageW(tooltip, TTM_GETTEXTW, UI_FIXED_TIP_CHARS, reinterpret_cast<LPARAM>(&info));
  return text;
}

// The rectangle is in the client coordinates of the given window, so callers convert screen
// positions before comparing.
RECT ToolRect(HWND tooltip, HWND window, UINT_PTR id) {
  TOOLINFOW info = {};
  info.cbSize = TTTOOLINFOW_V2_SIZE;
  info.hwnd = window;
  info.uId = id;
  SendMessageW(tooltip, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&info));
  return info.rect;
}

TEST_F(HelpTest, EachControlsToolCarriesItsOwnText) {
  HWND tooltip = UI_CreateTooltipWnd(window_, UI_TIP_MAX_WIDTH);
  ASSERT_NE(nullptr, tooltip);
  EXPECT_EQ(UI_TIP_MAX_WIDTH, SendMessageW(tooltip, TTM_GETMAXTIPWIDTH, 0, 0));
  EXPECT_EQ(1, UI_TooltipAddTool(window_, tooltip, 1, TTF_SUBCLASS, u"Staple"));
  EXPECT_EQ(1, UI_TooltipAddTool(window_, tooltip, 2, TTF_SUBCLASS, u"Punch"));
  // A null text is refused and adds no tool, which the count of 2 below confirms.
  EXPECT_EQ(0, UI_TooltipAddTool(window_, tooltip, 3, TTF_SUBCLASS, nullptr));
  // Replaces the text of tool 2 in place: tool 1 keeps "Staple" and the count does not grow.
  EXPECT_EQ(1, UI_TooltipUpdateText(window_, tooltip, 2, TTF_SUBCLASS, u"Punch: 2 holes"));
  EXPECT_EQ(u"Staple", ToolText(tooltip, window_, 1));
  EXPECT_EQ(u"Punch: 2 holes", ToolText(tooltip, window_, 2));
  EXPECT_EQ(2, SendMessageW(tooltip, TTM_GETTOOLCOUNT, 0, 0));
  DestroyWindow(tooltip);
}

TEST_F(HelpTest, SummaryTipsNameTheSettingsAndSitInAGridOverTheIllustration) {
  UI_HANDLER_CTX context = {};
  UI_CtxInit(&context, window_, frame_, fwtest::kGroup, WM_NOTIFY, UI_WND_PAGE);
  // The tools must be added before they are updated: this call makes the tooltip window and its
  // tools, and the update then gives them texts and places.
  ASSERT_EQ(1, UI_AddFixedTooltips(&context));
  HWND tooltip = UI_StateGetTooltipWnd(&state_, UI_WND_PAGE);
  ASSERT_NE(nullptr, tooltip);
  ASSERT_EQ(1, UI_UpdateFixedTooltips(&context, 3960));
  // The orientation tip: the feature's name, the separator, its value.
  EXPECT_EQ(u"Orientation: Portrait", ToolText(tooltip, window_, UI_FIXED_TIP_FIRST_ID));
  RECT place = {};
  GetWindowRect(GetDlgItem(window_, 3960), &place);
  POINT corner = {place.left, place.top};
  ScreenToClient(window_, &corner);
  const RECT first = ToolRect(tooltip, window_, UI_FIXED_TIP_FIRST_ID);
  // The illustration is row 4, so its corner is at (0, 80) in the page; the first tip then runs
  // from x = 2 to 34 and starts at y = 80.
  EXPECT_EQ(corner.x + 2, first.left);
  EXPECT_EQ(corner.y, first.top);
  EXPECT_EQ(32, first.right - first.left);
  // Tip 5 (the output) has no line for the defaults: no place, no text.
  const RECT sixth = ToolRect(tooltip, window_, UI_FIXED_TIP_FIRST_ID + 5);
  EXPECT_TRUE(IsRectEmpty(&sixth));
  // Frees the record and clears it from the state. The tooltip window is not part of that and is
  // destroyed separately.
  UI_FreeFixedTooltips(&state_);
  EXPECT_EQ(nullptr, UI_StateGetFixedTooltips(&state_));
  DestroyWindow(tooltip);
}

TEST_F(HelpTest, DeviceOptionTipsFollowTheDescriptionsTraysAndTheirSettings) {
  // The sample's trays: types 7 (no tip), 1, 3, 2, 257 and the bypass 4.
  EXPECT_EQ(0x1u | 0x2u | 0x4u | 0x8u | 0x800u, UI_OptionTipMask(model_));
  // The page's rows include no option picture, so the test makes one before the tools that lie
  // over it are added.
  CreateWindowExW(0, u"Static", u"", WS_CHILD | WS_VISIBLE, 100, 20, 120, 80, window_,
                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(UI_OPTION_PICTURE_CTRL)), nullptr, nullptr);
  ASSERT_EQ(1, UI_CreateTooltipRec(window_));
  ASSERT_EQ(1, UI_CreateTooltipRec(window_)) << "made once";
  ASSERT_EQ(1, UI_AddPageTooltips(window_));
  HWND tooltip = UI_StateGetTooltipWnd(&state_, UI_WND_PAGE);
  ASSERT_NE(nullptr, tooltip);
  EXPECT_EQ(5, SendMessageW(tooltip, TTM_GETTOOLCOUNT, 0, 0)) << "tools 272 and 271 never appear";
  // The bypass tray installed, tray 2 not.
  ASSERT_EQ(0, DM_SetValueTyped(record_->current.devmode, record_->current.second, 4613, 1, 1));
  ASSERT_EQ(0, DM_SetValueTyped(record_->current.devmode, record_->current.second, 4610, 1, 0));
  UI_HANDLER_CTX context = {};
  UI_CtxInit(&context, window_, frame_, fwtest::kGroup, WM_NOTIFY, UI_WND_PAGE);
  ASSERT_EQ(1, UI_UpdatePageTooltips(&context, window_));
  EXPECT_EQ(u"Bypass tray", ToolText(tooltip, window_, 4));
  // Tool 3 was added with the others, so a tray that is not installed loses its text and place but
  // not its tool.
  EXPECT_EQ(u"", ToolText(tooltip, window_, 3));
  const RECT absent = ToolRect(tooltip, window_, 3);
  EXPECT_TRUE(IsRectEmpty(&absent)) << "an option not installed keeps its tool without a place";
  UI_FreePageTooltips(&state_);
  EXPECT_EQ(nullptr, UI_StateGetPageTooltips(&state_));
  DestroyWindow(tooltip);
}

}  // namespace
