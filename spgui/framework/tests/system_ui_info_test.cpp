// The invocation context: the open context is computed once and kept, and
// the version test compares the major version before the minor one.
#include <gtest/gtest.h>

#include "framework/system_ui_info.h"
#include "plat/sysroot.h"
#include "sysroot_fixture.h"

namespace {

// Two behaviours are checked here through a bare host object and the machine settings. The stub
// supplies only the help-file lookup, which finds nothing, so the context logic under test is the
// base's own.
struct Opening : Qzpf::CSystemUIInfo {
  bool GetHelpFile(std::u16string*) override { return false; }
};

TEST(InvocationContext, SpecialPagesOpeningKeepsContextFour) {
  Opening info;
  EXPECT_EQ(info.openContext, Qzpf::kOpenContextUnknown);
  // Starts nonzero, so the later check for 0 proves the call wrote it.
  uint32_t detail = 77;
  EXPECT_EQ(info.GetOpenContext(nullptr, &detail), Qzpf::kOpenContextSpecialPages);
  EXPECT_EQ(detail, 0u);
  EXPECT_EQ(info.GetOpenContext(reinterpret_cast<HWND>(0x1234), nullptr), Qzpf::kOpenContextSpecialPages);
  EXPECT_EQ(info.hostKind, 1u);
  EXPECT_EQ(info.hasPrinter, 0u);
}

class VersionTest : public pcltest::SysRootTest {};

TEST_F(VersionTest, MajorVersionDecidesBeforeTheMinor) {
  // 5.2 fails against 6.0 although its minor 2 exceeds 0, and 10.0 passes, which comparing the
  // numbers as text would get wrong.
  struct Case {
    const char* system;
    DWORD major, minor;
    bool atLeast;
  } cases[] = {
      {"6.0.6000", 6, 0, true},  {"5.2.3790", 6, 0, false}, {"10.0.19045", 6, 0, true}, {"5.1.2600", 5, 1, true},
      {"5.2.3790", 5, 1, true},  {"6.1.7601", 5, 1, true},  {"5.0.2195", 5, 1, false},  {"6.0.6000", 5, 1, true},
  };
  for (const auto& c : cases) {
    plat::SetMachineSetting("os_version", c.system);
    EXPECT_EQ(Qzpf::IsWindowsVersionAtLeast(c.major, c.minor), c.atLeast) << c.system << " " << c.major << "." << c.minor;
  }
}

}  // namespace
