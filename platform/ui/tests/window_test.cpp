// The headless window tree: parents, top-level ancestors, instances, and
// handles that stay invalid once their window is gone.
#include <gtest/gtest.h>

#include <string>

#include "win/error.h"
#include "win/window.h"

namespace {

// Made-up values that serve only to be compared; nothing is loaded at these addresses.
HINSTANCE Instance(uintptr_t n) { return reinterpret_cast<HINSTANCE>(n); }

HWND Make(HWND parent, HINSTANCE instance) {
  return CreateWindowExW(0, u"Test", u"", parent ? WS_CHILD : WS_OVERLAPPED, 0, 0, 10, 10, parent, nullptr, instance,
                         nullptr);
}

// Each window gets an instance of its own, so one that took its parent's by mistake would show.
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
  // GA_ROOT climbs the whole chain, from grandchild through child to top, where GA_PARENT goes one
  // step. A top-level window is its own root.
  EXPECT_EQ(top, GetAncestor(grandchild, GA_ROOT));
  EXPECT_EQ(top, GetAncestor(top, GA_ROOT));
  EXPECT_EQ(0x3000, GetWindowLongPtrW(grandchild, GWLP_HINSTANCE));
  EXPECT_EQ(0x1000, GetWindowLongPtrW(top, GWLP_HINSTANCE));
  // Zero can be a proper value, so the error code is cleared first and then tells the refusal.
  SetLastError(0);
  EXPECT_EQ(0, GetWindowLongPtrW(top, -30));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_INDEX), GetLastError());
  EXPECT_TRUE(DestroyWindow(top));
}

// `other` stands outside the tree and shows that only the destroyed window's descendants go with
// it.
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
  // The child was made with a null instance, so 0 alone proves nothing; the error code does.
  EXPECT_EQ(0, GetWindowLongPtrW(child, GWLP_HINSTANCE));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE), GetLastError());
  // A new window never takes a closed window's handle.
  for (int i = 0; i < 8; ++i) {
    // Made and destroyed each round, so that a handle given out again would have eight chances to
    // appear.
    HWND fresh = Make(nullptr, nullptr);
    EXPECT_NE(top, fresh);
    EXPECT_NE(child, fresh);
    DestroyWindow(fresh);
  }
  // A child of no window is refused.
  SetLastError(0);
  // The parent is a stale handle, not null, so Make asks for WS_CHILD and creation fails.
  EXPECT_EQ(nullptr, Make(child, nullptr));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE), GetLastError());
  EXPECT_FALSE(IsWindow(nullptr));
  DestroyWindow(other);
}

TEST(WindowTree, TitlesAreKeptAndCopiedWithinTheBuffer) {
  HWND top = CreateWindowExW(0, u"Test", u"Printing Preferences", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                             nullptr, nullptr);
  ASSERT_NE(nullptr, top);
  WCHAR buffer[32];
  // The count leaves out the terminator: 8 letters, a space and 11 letters make 20.
  EXPECT_EQ(20, GetWindowTextW(top, buffer, 32));
  EXPECT_EQ(std::u16string(u"Printing Preferences"), buffer);
  EXPECT_EQ(20, GetWindowTextLengthW(top));
  // A short buffer takes what fits and stays terminated.
  EXPECT_EQ(5, GetWindowTextW(top, buffer, 6));
  // Of the 6 places one goes to the terminator, which leaves 5 characters.
  EXPECT_EQ(std::u16string(u"Print"), buffer);
  // A null title is accepted and clears the text.
  EXPECT_TRUE(SetWindowTextW(top, nullptr));
  EXPECT_EQ(0, GetWindowTextW(top, buffer, 32));
  EXPECT_EQ(0, buffer[0]);
  EXPECT_TRUE(DestroyWindow(top));
  // A closed window answers with an empty buffer and the handle error.
  buffer[0] = u'x';
  SetLastError(0);
  EXPECT_EQ(0, GetWindowTextW(top, buffer, 32));
  // The x stored before the call shows that the call itself emptied the buffer.
  EXPECT_EQ(0, buffer[0]);
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE), GetLastError());
  EXPECT_FALSE(SetWindowTextW(top, u"x"));
}

}  // namespace
