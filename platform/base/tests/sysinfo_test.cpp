// The user, the computer, the command line, the environment and known folders.
#include "win/sysinfo.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "plat/sysroot.h"
#include "sysroot_fixture.h"
#include "win/error.h"

namespace {

namespace fs = std::filesystem;

using SysInfo = pcltest::SysRootTest;

TEST_F(SysInfo, UserAndComputerNamesWithTheirSizeRules) {
  WCHAR buf[64];
  DWORD size = 64;
  ASSERT_TRUE(GetUserNameW(buf, &size));
  EXPECT_EQ(std::u16string(buf), u"user");
  EXPECT_EQ(size, 5u);  // with the terminator
  root_.Set("user", "J\xC3\xBCrgen");
  size = 3;
  EXPECT_FALSE(GetUserNameW(buf, &size));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(size, 7u);
  ASSERT_TRUE(GetUserNameW(buf, &size));
  EXPECT_EQ(std::u16string(buf), u"J\u00FCrgen");
  char narrow[16];
  size = 16;
  ASSERT_TRUE(GetUserNameA(narrow, &size));
  EXPECT_EQ(std::string(narrow), "J\xFCrgen");  // code page 1252

  size = 64;
  ASSERT_TRUE(GetComputerNameW(buf, &size));
  EXPECT_EQ(std::u16string(buf), u"PCLHOST");
  EXPECT_EQ(size, 7u);  // without the terminator
  size = 7;
  EXPECT_FALSE(GetComputerNameW(buf, &size));
  EXPECT_EQ(size, 8u);
}

TEST_F(SysInfo, CommandLineNamesTheProgramOrThePretendedOne) {
  std::u16string program = plat::ToWinPath(fs::read_symlink("/proc/self/exe").string());
  std::u16string line = GetCommandLineW();
  EXPECT_EQ(line.substr(0, program.size()), program);
  root_.Set("process", "splwow64.exe");
  line = GetCommandLineW();
  std::u16string folder = program.substr(0, program.find_last_of(u'\\') + 1);
  EXPECT_EQ(line.substr(0, folder.size() + 12), folder + u"splwow64.exe");
}

TEST_F(SysInfo, EnvironmentHasTheLayersVariablesAndTheHosts) {
  WCHAR buf[MAX_PATH];
  DWORD n = GetEnvironmentVariableW(u"temp", buf, MAX_PATH);
  EXPECT_EQ(std::u16string(buf, n), u"C:\\Users\\user\\AppData\\Local\\Temp");
  n = GetEnvironmentVariableW(u"windir", buf, MAX_PATH);
  EXPECT_EQ(std::u16string(buf, n), u"C:\\Windows");
  EXPECT_EQ(GetEnvironmentVariableW(u"USERNAME", buf, 2), 5u);
  setenv("PCLDRV_TEST_VAR", "host value", 1);
  n = GetEnvironmentVariableW(u"PCLDRV_TEST_VAR", buf, MAX_PATH);
  EXPECT_EQ(std::u16string(buf, n), u"host value");
  unsetenv("PCLDRV_TEST_VAR");
  SetLastError(0);
  EXPECT_EQ(GetEnvironmentVariableW(u"PCLDRV_TEST_VAR", buf, MAX_PATH), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ENVVAR_NOT_FOUND));

  n = ExpandEnvironmentStringsW(u"%SystemRoot%\\x;%NOPE%;50%", buf, MAX_PATH);
  EXPECT_EQ(std::u16string(buf), u"C:\\Windows\\x;%NOPE%;50%");
  EXPECT_EQ(n, std::u16string(buf).size() + 1);
  EXPECT_EQ(ExpandEnvironmentStringsW(u"%windir%", buf, 3), 11u);
}

TEST_F(SysInfo, KnownFoldersFromSettingsCreatedOnRequest) {
  WCHAR path[MAX_PATH];
  root_.Set("common_documents", "D:\\Shared\\Docs");
  EXPECT_EQ(SHGetFolderPathW(nullptr, CSIDL_COMMON_DOCUMENTS, nullptr, SHGFP_TYPE_CURRENT, path), S_FALSE);
  EXPECT_EQ(std::u16string(path), u"D:\\Shared\\Docs");
  EXPECT_FALSE(fs::exists(root_.path() + "/drives/d/Shared/Docs"));
  EXPECT_EQ(SHGetFolderPathW(nullptr, CSIDL_COMMON_DOCUMENTS | CSIDL_FLAG_CREATE, nullptr, 0, path), S_OK);
  EXPECT_TRUE(fs::is_directory(root_.path() + "/drives/d/Shared/Docs"));

  struct {
    int csidl;
    std::u16string path;
  } defaults[] = {
      {CSIDL_APPDATA, u"C:\\Users\\user\\AppData\\Roaming"},
      {CSIDL_LOCAL_APPDATA, u"C:\\Users\\user\\AppData\\Local"},
      {CSIDL_COMMON_APPDATA, u"C:\\ProgramData"},
      {CSIDL_WINDOWS, u"C:\\Windows"},
      {CSIDL_SYSTEM, u"C:\\Windows\\System32"},
      {CSIDL_PERSONAL, u"C:\\Users\\user\\Documents"},
  };
  for (const auto& d : defaults) {
    EXPECT_EQ(SHGetFolderPathW(nullptr, d.csidl | CSIDL_FLAG_CREATE, nullptr, 0, path), S_OK);
    EXPECT_EQ(std::u16string(path), d.path);
  }
  EXPECT_EQ(SHGetFolderPathW(nullptr, 0x7F, nullptr, 0, path), E_INVALIDARG);
}

TEST(DebugOutput, WritesOnlyWhenAsked) {
  unsetenv("PCLDRV_DEBUG_OUTPUT");
  testing::internal::CaptureStderr();
  OutputDebugStringW(u"quiet\n");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  setenv("PCLDRV_DEBUG_OUTPUT", "1", 1);
  testing::internal::CaptureStderr();
  OutputDebugStringW(u"w\u00E9\n");
  OutputDebugStringA("a\n");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "w\xC3\xA9\na\n");
  unsetenv("PCLDRV_DEBUG_OUTPUT");
}

}  // namespace
