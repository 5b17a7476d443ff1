// Minimised windows and flashing captions: which show commands minimise and
// restore, what that does to the activation, the system commands that do
// the same for a person, and the caption's flash state.
#include <gtest/gtest.h>

#include <vector>

#include "plat/ui_script.h"
#include "win/error.h"
#include "win/window.h"
#include "win/winuser.h"

namespace {

// The system menu is needed for the system commands and the caption for flashing. The window
// starts hidden, so tests show it themselves.
HWND MakeTop() {
  return CreateWindowExW(0, u"Test", u"T", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, 0, 0, 100, 60, nullptr, nullptr,
                         nullptr, nullptr);
}

TEST(WindowMinimise, ShowCommandsMinimiseRestoreOrKeepTheState) {
  // One show command and the state it leaves. SW_MINIMIZE gives up the activation while
  // SW_SHOWMINIMIZED keeps it; from minimised, SW_SHOW changes nothing but SW_RESTORE both
  // restores and activates.
  struct Case {
    int command;
    bool fromMinimised;
    bool minimised;  // afterwards
    bool active;     // afterwards (the window was active before)
  } cases[] = {
      {SW_MINIMIZE, false, true, false},      {SW_SHOWMINNOACTIVE, false, true, false},
      {SW_FORCEMINIMIZE, false, true, false}, {SW_SHOWMINIMIZED, false, true, true},
      {SW_SHOW, false, false, true},          {SW_HIDE, true, true, false},
      {SW_SHOW, true, true, false},           {SW_SHOWNOACTIVATE, true, true, false},
      {SW_SHOWNA, true, true, false},         {SW_RESTORE, true, false, true},
      {SW_SHOWNORMAL, true, false, true},
  };
  // Each case gets a new window, so no state is carried from one command to the next.
  for (const Case& c : cases) {
    HWND w = MakeTop();
    ASSERT_NE(nullptr, w);
    ShowWindow(w, SW_SHOW);
    ASSERT_EQ(w, GetActiveWindow());
    // Minimising here already takes the activation away, which is why SW_SHOW from minimised
    // expects an inactive window.
    if (c.fromMinimised) ShowWindow(w, SW_MINIMIZE);
    ShowWindow(w, c.command);
    EXPECT_EQ(c.minimised, IsIconic(w) != FALSE) << c.command << " " << c.fromMinimised;
    // The style bit and IsIconic must agree, since callers may read either.
    EXPECT_EQ(c.minimised, (GetWindowLongW(w, GWL_STYLE) & WS_MINIMIZE) != 0) << c.command;
    EXPECT_EQ(c.active, GetActiveWindow() == w) << c.command << " " << c.fromMinimised;
    EXPECT_EQ(c.command != SW_HIDE, IsWindowVisible(w) != FALSE) << "a minimised window stays visible";
    DestroyWindow(w);
  }
  // Children are never minimised; no window is never iconic.
  HWND top = MakeTop();
  HWND child = CreateWindowExW(0, u"Test", u"", WS_CHILD, 0, 0, 10, 10, top, nullptr, nullptr, nullptr);
  ShowWindow(child, SW_MINIMIZE);
  EXPECT_FALSE(IsIconic(child));
  DestroyWindow(top);
  EXPECT_FALSE(IsIconic(top));
}

TEST(WindowMinimise, ThePersonsSystemCommandsMinimiseAndRestore) {
  HWND w = MakeTop();
  ShowWindow(w, SW_SHOW);
  // The script lives outside the test, so it is reset here and at the end to keep actions from
  // passing between tests.
  plat::ui::ResetScript();
  plat::ui::PushActions({plat::ui::SystemCommand(SC_MINIMIZE)});
  EXPECT_TRUE(plat::ui::PlayNextOn(w));
  EXPECT_TRUE(IsIconic(w));
  std::vector<plat::ui::Action> restore;
  std::string error;
  // The first command was built in code; this one takes the text form through the parser into the
  // same queue.
  ASSERT_TRUE(plat::ui::ParseScript("restore\n", &restore, &error)) << error;
  plat::ui::PushActions(restore);
  EXPECT_TRUE(plat::ui::PlayNextOn(w));
  EXPECT_FALSE(IsIconic(w));
  EXPECT_EQ(w, GetActiveWindow()) << "the restored window is active";
  // A window without a system menu has none to pick from.
  HWND bare = CreateWindowExW(0, u"Test", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  plat::ui::PushActions({plat::ui::SystemCommand(SC_MINIMIZE)});
  // True tells that an action was played, not that it took effect; the `done` flag of its record,
  // checked below, is false.
  EXPECT_TRUE(plat::ui::PlayNextOn(bare));
  EXPECT_FALSE(IsIconic(bare));
  EXPECT_FALSE(plat::ui::PlayedActions().back().done);
  plat::ui::ResetScript();
  DestroyWindow(bare);
  DestroyWindow(w);
}

TEST(WindowFlash, FlashWindowInvertsAndActivationEndsIt) {
  HWND w = MakeTop();
  HWND other = MakeTop();
  ShowWindow(w, SW_SHOW);
  // Shown last, `other` takes the activation, so w can flash as a window in the background.
  ShowWindow(other, SW_SHOW);
  EXPECT_EQ(0, plat::ui::CaptionFlashes(w));
  // The answer is the state before the call. Three inverting calls therefore answer false, true,
  // false and leave the caption inverted.
  EXPECT_FALSE(FlashWindow(w, TRUE)) << "the caption was in its own colours";
  EXPECT_TRUE(FlashWindow(w, TRUE));
  EXPECT_FALSE(FlashWindow(w, TRUE));
  // Each inversion counts, also the second one, which turned the caption back.
  EXPECT_EQ(3, plat::ui::CaptionFlashes(w));
  EXPECT_TRUE(FlashWindow(w, FALSE)) << "back to its own colours";
  EXPECT_FALSE(FlashWindow(w, FALSE));
  EXPECT_EQ(3, plat::ui::CaptionFlashes(w)) << "going back is no flash";
  // Inverts the caption once more so that the activation has a flash to end.
  FlashWindow(w, TRUE);
  SetActiveWindow(w);
  EXPECT_FALSE(FlashWindow(w, FALSE)) << "activation drew the caption as active";
  EXPECT_FALSE(FlashWindow(nullptr, TRUE));
  EXPECT_EQ(0, plat::ui::CaptionFlashes(nullptr));
  DestroyWindow(other);
  DestroyWindow(w);
}

TEST(WindowFlash, FlashWindowExCountsStopsAndChecksItsArgument) {
  HWND w = MakeTop();
  HWND other = MakeTop();
  ShowWindow(w, SW_SHOW);
  ShowWindow(other, SW_SHOW);  // w is not the active window
  // `flashedAfter` is whether the caption is left inverted and `flashesAdded` how far the counter
  // moves. A plain count of 3 ends in normal colours, while the timer case with 2 stays inverted.
  struct Case {
    DWORD flags;
    UINT count;
    bool flashedAfter;
    int flashesAdded;
  } cases[] = {
      {FLASHW_CAPTION, 3, false, 3},          // ends in its own colours
      {FLASHW_ALL | FLASHW_TIMER, 0, true, 1},  // until stopped
      {FLASHW_STOP, 0, false, 0},
      {FLASHW_TIMERNOFG | FLASHW_CAPTION, 2, true, 2},
  };
  for (const Case& c : cases) {
    const int before = plat::ui::CaptionFlashes(w);
    // The last field is the timeout; zero means the default rate.
    FLASHWINFO f{sizeof(FLASHWINFO), w, c.flags, c.count, 0};
    FlashWindowEx(&f);
    // Must be read before the FlashWindow below and the repeated FlashWindowEx, which could move
    // the counter.
    EXPECT_EQ(c.flashesAdded, plat::ui::CaptionFlashes(w) - before) << c.flags;
    // FlashWindow with FALSE answers the state but also puts the caption back to its own colours.
    EXPECT_EQ(c.flashedAfter, FlashWindow(w, FALSE) != FALSE) << c.flags;
    if (c.flashedAfter) FlashWindowEx(&f);  // flashing again for the next case's start
    // Stopping brings every case to the same start: no running flash and normal colours.
    f.dwFlags = FLASHW_STOP;
    FlashWindowEx(&f);
  }
  // The window in front does not flash until-in-front.
  SetActiveWindow(w);
  // FLASHW_TIMERNOFG flashes until the window comes to the front, so for w, now active, the
  // counter stays put.
  FLASHWINFO f{sizeof(FLASHWINFO), w, FLASHW_TIMERNOFG | FLASHW_CAPTION, 0, 0};
  const int before = plat::ui::CaptionFlashes(w);
  FlashWindowEx(&f);
  EXPECT_EQ(before, plat::ui::CaptionFlashes(w));
  // A cbSize of 0 does not match the structure, so the call is refused.
  FLASHWINFO bad{0, w, FLASHW_CAPTION, 1, 0};
  SetLastError(0);
  EXPECT_FALSE(FlashWindowEx(&bad));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_PARAMETER), GetLastError());
  EXPECT_FALSE(FlashWindowEx(nullptr));
  DestroyWindow(other);
  DestroyWindow(w);
}

}  // namespace
