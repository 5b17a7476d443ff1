// Operating-system version answers and comparisons.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "sysroot_fixture.h"
#include "win/error.h"
#include "win/version.h"

namespace {

class VersionTest : public pcltest::SysRootTest {};

TEST_F(VersionTest, AnswersFromTheSettings) {
  OSVERSIONINFOEXW ex;
  memset(&ex, 0xCC, sizeof ex);
  ex.dwOSVersionInfoSize = sizeof ex;
  ASSERT_TRUE(GetVersionExW(reinterpret_cast<LPOSVERSIONINFOW>(&ex)));
  EXPECT_EQ(10u, ex.dwMajorVersion);
  EXPECT_EQ(0u, ex.dwMinorVersion);
  EXPECT_EQ(19045u, ex.dwBuildNumber);
  EXPECT_EQ(static_cast<DWORD>(VER_PLATFORM_WIN32_NT), ex.dwPlatformId);
  EXPECT_EQ(0, ex.szCSDVersion[0]);
  EXPECT_EQ(0, ex.wServicePackMajor);
  EXPECT_EQ(VER_NT_WORKSTATION, ex.wProductType);

  root_.Set("os_version", "5.1.2600");
  root_.Set("os_csd", "Service Pack 3");
  root_.Set("os_sp", "3.0");
  ASSERT_TRUE(GetVersionExW(reinterpret_cast<LPOSVERSIONINFOW>(&ex)));
  EXPECT_EQ(5u, ex.dwMajorVersion);
  EXPECT_EQ(1u, ex.dwMinorVersion);
  EXPECT_EQ(2600u, ex.dwBuildNumber);
  EXPECT_EQ(std::u16string(u"Service Pack 3"), std::u16string(ex.szCSDVersion));
  EXPECT_EQ(3, ex.wServicePackMajor);
  EXPECT_EQ(0x0A280105u, GetVersion());

  OSVERSIONINFOA a;
  a.dwOSVersionInfoSize = sizeof a;
  ASSERT_TRUE(GetVersionExA(&a));
  EXPECT_EQ(5u, a.dwMajorVersion);
  EXPECT_STREQ("Service Pack 3", a.szCSDVersion);

  // Any other structure size is refused.
  OSVERSIONINFOW plain;
  plain.dwOSVersionInfoSize = sizeof plain - 4;
  SetLastError(0);
  EXPECT_FALSE(GetVersionExW(&plain));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER), GetLastError());
  plain.dwOSVersionInfoSize = sizeof plain;
  EXPECT_TRUE(GetVersionExW(&plain));

  root_.Set("os_platform", "1");
  root_.Set("os_version", "4.10.1998");
  EXPECT_EQ(0x80000A04u, GetVersion());
}

// Asks "is the system at least major.minor (service pack sp)?", the usual way.
BOOL AtLeast(DWORD major, DWORD minor, WORD sp) {
  OSVERSIONINFOEXW v = {};
  v.dwOSVersionInfoSize = sizeof v;
  v.dwMajorVersion = major;
  v.dwMinorVersion = minor;
  v.wServicePackMajor = sp;
  ULONGLONG mask = 0;
  mask = VerSetConditionMask(mask, VER_MAJORVERSION, VER_GREATER_EQUAL);
  mask = VerSetConditionMask(mask, VER_MINORVERSION, VER_GREATER_EQUAL);
  mask = VerSetConditionMask(mask, VER_SERVICEPACKMAJOR, VER_GREATER_EQUAL);
  return VerifyVersionInfoW(&v, VER_MAJORVERSION | VER_MINORVERSION | VER_SERVICEPACKMAJOR, mask);
}

TEST_F(VersionTest, ComparesMajorMinorAndServicePackAsOneVersion) {
  root_.Set("os_version", "6.1.7601");
  root_.Set("os_sp", "1.0");
  struct Case {
    DWORD major, minor;
    WORD sp;
    bool holds;
  };
  const Case cases[] = {
      {6, 1, 1, true},  {6, 1, 0, true},  {6, 0, 2, true},   // a lower minor wins over a higher pack
      {5, 2, 9, true},  {6, 1, 2, false}, {6, 2, 0, false},  // a higher minor loses whatever the pack
      {7, 0, 0, false}, {5, 1, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.major << "." << c.minor << " sp" << c.sp);
    SetLastError(0);
    EXPECT_EQ(c.holds, AtLeast(c.major, c.minor, c.sp) != FALSE);
    if (!c.holds) {
      EXPECT_EQ(static_cast<DWORD>(ERROR_OLD_WIN_VERSION), GetLastError());
    }
  }
}

TEST_F(VersionTest, OtherFieldsAndConditions) {
  root_.Set("os_version", "10.0.19045");
  OSVERSIONINFOEXW v = {};
  v.dwOSVersionInfoSize = sizeof v;

  v.dwBuildNumber = 19045;
  EXPECT_TRUE(VerifyVersionInfoW(&v, VER_BUILDNUMBER, VerSetConditionMask(0, VER_BUILDNUMBER, VER_EQUAL)));
  v.dwBuildNumber = 20000;
  EXPECT_TRUE(VerifyVersionInfoW(&v, VER_BUILDNUMBER, VerSetConditionMask(0, VER_BUILDNUMBER, VER_LESS)));
  EXPECT_FALSE(VerifyVersionInfoW(&v, VER_BUILDNUMBER, VerSetConditionMask(0, VER_BUILDNUMBER, VER_GREATER)));

  v.dwMajorVersion = 10;
  EXPECT_TRUE(VerifyVersionInfoW(&v, VER_MAJORVERSION, VerSetConditionMask(0, VER_MAJORVERSION, VER_EQUAL)));
  EXPECT_TRUE(VerifyVersionInfoW(&v, VER_MAJORVERSION, VerSetConditionMask(0, VER_MAJORVERSION, VER_LESS_EQUAL)));
  EXPECT_FALSE(VerifyVersionInfoW(&v, VER_MAJORVERSION, VerSetConditionMask(0, VER_MAJORVERSION, VER_LESS)));

  v.dwPlatformId = VER_PLATFORM_WIN32_NT;
  EXPECT_TRUE(VerifyVersionInfoW(&v, VER_PLATFORMID, VerSetConditionMask(0, VER_PLATFORMID, VER_EQUAL)));
  v.wProductType = VER_NT_WORKSTATION;
  EXPECT_TRUE(VerifyVersionInfoW(&v, VER_PRODUCT_TYPE, VerSetConditionMask(0, VER_PRODUCT_TYPE, VER_EQUAL)));

  // The mask holds three bits per type; a later condition replaces an earlier one.
  ULONGLONG mask = VerSetConditionMask(0, VER_MINORVERSION, VER_EQUAL);
  EXPECT_EQ(0x1ull, mask);
  mask = VerSetConditionMask(mask, VER_MAJORVERSION | VER_SERVICEPACKMAJOR, VER_GREATER);
  EXPECT_EQ(0x1ull | (2ull << 3) | (2ull << 15), mask);
  EXPECT_EQ(mask, VerSetConditionMask(mask, VER_MAJORVERSION, 0));

  // A type asked for without a condition is a bad request, not an old system.
  SetLastError(0);
  EXPECT_FALSE(VerifyVersionInfoW(&v, VER_MAJORVERSION | VER_MINORVERSION,
                                  VerSetConditionMask(0, VER_MAJORVERSION, VER_EQUAL)));
  EXPECT_EQ(static_cast<DWORD>(ERROR_BAD_ARGUMENTS), GetLastError());
  EXPECT_FALSE(VerifyVersionInfoW(&v, VER_MAJORVERSION, 0));
  EXPECT_EQ(static_cast<DWORD>(ERROR_BAD_ARGUMENTS), GetLastError());
}

}  // namespace
