// The scripted user's drag: the left button pressed at the start, moved
// with the button held and let go at the end, as a control sees it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui_fixture.h"

namespace {

// Plays one scripted drag on a child window and compares what its procedure heard with the
// expected path. Hearing writes through g_heard, which points at a vector local to the test from
// before the window is made until the drag has been played.
std::vector<std::string>* g_heard = nullptr;

LRESULT CALLBACK Hearing(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const bool held = (GetKeyState(VK_LBUTTON) & 0x8000) != 0;
  // The casts to SHORT keep the sign: a y of -10 travels as 0xFFF6 and would read as 65526 without
  // them.
  const std::string at = std::to_string(static_cast<SHORT>(LOWORD(lParam))) + "," +
                         std::to_string(static_cast<SHORT>(HIWORD(lParam))) + (held ? " held" : "");
  if (message == WM_LBUTTONDOWN) g_heard->push_back("down " + at);
  if (message == WM_MOUSEMOVE) g_heard->push_back("move " + at + ((wParam & MK_LBUTTON) ? " MK" : ""));
  if (message == WM_LBUTTONUP) g_heard->push_back("up " + at);
  return DefWindowProcW(window, message, wParam, lParam);
}

class DragTest : public pcltest::UiTest {};

TEST_F(DragTest, APressMovesWithTheButtonHeldAndALetGo) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = Hearing;
  wc.lpszClassName = u"DragTarget";
  RegisterClassW(&wc);
  std::vector<std::string> heard;
  g_heard = &heard;
  HWND target = CreateWindowExW(0, u"DragTarget", u"", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, Parent(),
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(77)), nullptr, nullptr);
  ASSERT_NE(target, nullptr);
  std::vector<plat::ui::Action> actions;
  std::string error;
  ASSERT_TRUE(plat::ui::ParseScript("drag 77 10 20 50 -20\n", &actions, &error)) << error;
  // The refused line must leave actions alone, since the same vector is queued next.
  EXPECT_FALSE(plat::ui::ParseScript("drag 77 10 20 50\n", &actions, &error)) << "four numbers after the ID";
  plat::ui::PushActions(actions);
  ASSERT_TRUE(plat::ui::PlayNextOn(Parent()));
  g_heard = nullptr;
  // Four equal steps lead from (10,20) to (50,-20): (50 - 10) / 4 = 10 across and (-20 - 20) / 4 =
  // -10 up.
  EXPECT_EQ(heard, (std::vector<std::string>{"down 10,20 held", "move 20,10 held MK", "move 30,0 held MK",
                                             "move 40,-10 held MK", "move 50,-20 held MK", "up 50,-20"}));
  EXPECT_EQ(GetKeyState(VK_LBUTTON), 0) << "the button is up again";
}

}  // namespace
