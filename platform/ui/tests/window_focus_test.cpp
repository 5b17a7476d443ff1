// The active window and disabled windows: what a modal dialog does to its
// owner, and handles that outlive their windows.
#include <gtest/gtest.h>

#include "win/error.h"
#include "win/window.h"

namespace {

// A parent makes the window a child, none makes it top-level. WS_VISIBLE is not given.
HWND Make(HWND parent) {
  return CreateWindowExW(0, u"Test", u"", parent ? WS_CHILD : WS_OVERLAPPED, 0, 0, 10, 10, parent, nullptr, nullptr,
                         nullptr);
}

TEST(WindowFocus, ActiveWindowFollowsTheWindowsLife) {
  HWND first = Make(nullptr);
  HWND second = Make(nullptr);
  ASSERT_NE(nullptr, second);
  // Starts from no active window, so the null expected from the next SetActiveWindow does not
  // depend on what came before.
  SetActiveWindow(nullptr);
  EXPECT_EQ(nullptr, GetActiveWindow());
  EXPECT_EQ(nullptr, SetActiveWindow(first));
  EXPECT_EQ(first, GetActiveWindow());
  EXPECT_EQ(first, SetActiveWindow(second)) << "the previous active window";
  EXPECT_EQ(second, GetActiveWindow());

  // Null is also the answer when no window was active, so only the error code shows the refusal.
  SetLastError(0);
  EXPECT_EQ(nullptr, SetActiveWindow(reinterpret_cast<HWND>(0x7777)));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE), GetLastError());
  EXPECT_EQ(second, GetActiveWindow()) << "a handle of no window changes nothing";

  DestroyWindow(second);
  EXPECT_EQ(nullptr, GetActiveWindow()) << "a destroyed window is not active";
  DestroyWindow(first);
}

// EnableWindow answers whether the window was disabled before the call, not whether the call
// worked.
TEST(WindowFocus, DisablingAnswersThePreviousState) {
  HWND top = Make(nullptr);
  ASSERT_NE(nullptr, top);
  EXPECT_TRUE(IsWindowEnabled(top));
  EXPECT_FALSE(EnableWindow(top, FALSE)) << "it was enabled";
  EXPECT_FALSE(IsWindowEnabled(top));
  EXPECT_TRUE(EnableWindow(top, FALSE)) << "it was disabled already";
  EXPECT_TRUE(EnableWindow(top, TRUE));
  EXPECT_TRUE(IsWindowEnabled(top));
  EXPECT_FALSE(EnableWindow(top, TRUE));

  EnableWindow(top, FALSE);
  DestroyWindow(top);
  EXPECT_FALSE(IsWindowEnabled(top)) << "no window";
  // FALSE would also mean "it was enabled", so the cleared error code has to tell that the window
  // is gone.
  SetLastError(0);
  EXPECT_FALSE(EnableWindow(top, TRUE));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE), GetLastError());
}

}  // namespace
