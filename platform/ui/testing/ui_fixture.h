// Test support of the window system: a fresh system root and script for
// each test, and resource modules compiled from a resource script text.
#pragma once

#include <gtest/gtest.h>

#include <string>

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
};

}  // namespace pcltest
