// Test support of the window system: a fresh system root and script for
// each test, resource modules compiled from a resource script text, and a
// parent window that records what its controls tell it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plat/ui_script.h"
#include "sysroot_fixture.h"
#include "win/winuser.h"

namespace pcltest {

// Compiles `script` (the resource compiler's language) into a module file
// below the root and loads it; fails the test on an error.
HMODULE CompileModule(const ScopedSysRoot& root, const std::string& script, const std::string& name = "ui.rsb");

class UiTest : public SysRootTest {
 protected:
  UiTest();
  ~UiTest() override;

  // A visible top-level window that records, as text, the WM_COMMAND
  // ("command ID CODE"), WM_NOTIFY ("notify ID CODE"), WM_HSCROLL /
  // WM_VSCROLL ("hscroll CODE POS") messages its children send; a WM_NOTIFY
  // is answered with notifyAnswer_ (a refusal when nonzero).
  HWND Parent();
  // A child control of `cls` with `style` in the parent.
  HWND Control(const char16_t* cls, DWORD style, int id, const char16_t* text = u"", int w = 120, int h = 24);

  std::vector<std::string> heard_;
  LRESULT notifyAnswer_ = 0;

 private:
  static LRESULT CALLBACK Record(HWND h, UINT m, WPARAM w, LPARAM l);
  HWND parent_ = nullptr;
};

}  // namespace pcltest
