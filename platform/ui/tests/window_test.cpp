// The headless window tree: parents, top-level ancestors, instances, and
// handles that stay invalid once their window is gone.
#include <gtest/gtest.h>

#include "win/error.h"
#include "win/window.h"

namespace {

HINSTANCE Instance(uintptr_t n) { return reinterpret_cast<HINSTANCE>(n); }

HWND Make(HWND parent, HINSTANCE instance) {
  return CreateWindowExW(0, u"Test", u"", parent ? WS_CHILD : WS_OVERLAPPED, 0, 0, 10, 10, parent, nullptr, instance,
                         nullptr);
}

TEST(WindowTree, ParentsAncestorsAndInstances) {
  HWND top = Make(nullptr, Instance(0x1000));
  ASSERT_NE(nullptr, top);
  HWND child = Make(top, Instance(0x2000));
  HWND grandchild = Make(child, Instance(0x3000));
  ASSERT_NE(nullptr, grandchild);
  EXPECT_NE(top, child);

  EXPECT_EQ(nullptr, GetParent(top));
  EXPECT_EQ(top, GetParent(child));
  EXPECT_EQ(child, GetAncestor(grandchild, GA_PARENT));
  EXPECT_EQ(top, GetAncestor(grandchild, GA_ROOT));
  EXPECT_EQ(top, GetAncestor(top, GA_ROOT));
  EXPECT_EQ(0x3000, GetWindowLongPtrW(grandchild, GWLP_HINSTANCE));
  EXPECT_EQ(0x1000, GetWindowLongPtrW(top, GWLP_HINSTANCE));
  SetLastError(0);
  EXPECT_EQ(0, GetWindowLongPtrW(top, -21));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_INDEX), GetLastError());
  EXPECT_TRUE(DestroyWindow(top));
}

TEST(WindowTree, DestroyingTakesTheSubtreeAndHandlesStayInvalid) {
  HWND top = Make(nullptr, nullptr);
  HWND child = Make(top, nullptr);
  HWND other = Make(nullptr, nullptr);
  ASSERT_TRUE(IsWindow(child));
  EXPECT_TRUE(DestroyWindow(top));
  EXPECT_FALSE(IsWindow(top));
  EXPECT_FALSE(IsWindow(child));
  EXPECT_TRUE(IsWindow(other));
  EXPECT_FALSE(DestroyWindow(top));
  EXPECT_EQ(nullptr, GetAncestor(child, GA_ROOT));
  SetLastError(0);
  EXPECT_EQ(0, GetWindowLongPtrW(child, GWLP_HINSTANCE));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE), GetLastError());
  // A new window never takes a closed window's handle.
  for (int i = 0; i < 8; ++i) {
    HWND fresh = Make(nullptr, nullptr);
    EXPECT_NE(top, fresh);
    EXPECT_NE(child, fresh);
    DestroyWindow(fresh);
  }
  // A child of no window is refused.
  SetLastError(0);
  EXPECT_EQ(nullptr, Make(child, nullptr));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE), GetLastError());
  EXPECT_FALSE(IsWindow(nullptr));
  DestroyWindow(other);
}

}  // namespace
