/*
 * Checks the helpers that look at their surroundings: user and process names, system version,
 * folders, file ages and sizes. Each test sets up a simulated system root through settings,
 * registry values or files, then compares what the helpers return. Some tests change a setting
 * halfway and reset the process state first, so that an earlier answer cannot stand in for the new
 * one.
 */
#include <gtest/gtest.h>

#include <string>

#include "util_internal.h"
#include "core/util.h"
#include "sysroot_fixture.h"
#include "win/error.h"
#include "win/file.h"
#include "win/heap.h"
#include "win/registry.h"
#include "win/time.h"

namespace {

// Starts and ends each test with fresh process state, and adds helpers to plant a default user
// name and files of a given size.
class EnvTest : public pcltest::SysRootTest {
 protected:
  void SetUp() override { core_util::ResetProcessState(); }
  void TearDown() override { core_util::ResetProcessState(); }

  // A failed ASSERT leaves only this helper, not the test that called it, and it can be used here
  // only because the function returns void.
  static void SetDefaultUserName(const char16_t* name) {
    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS,
              RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon", 0,
                              nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr));
    // The size of a REG_SZ value counts bytes and includes the final NUL: " frank" takes (6 + 1) *
    // 2 = 14.
    const DWORD bytes = static_cast<DWORD>((std::char_traits<char16_t>::length(name) + 1) * sizeof(char16_t));
    ASSERT_EQ(ERROR_SUCCESS,
              RegSetValueExW(key, u"DefaultUserName", 0, REG_SZ, reinterpret_cast<const BYTE*>(name), bytes));
    RegCloseKey(key);
  }

  static void WriteFile(const char16_t* path, DWORD bytes) {
    HANDLE f = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, f);
    std::string data(bytes, 'x');
    DWORD written = 0;
    // For a size of 0 the file is still created, or emptied if it exists, by CREATE_ALWAYS.
    if (bytes) {
      // The leading :: is needed because the helper's own name hides the system function.
      ASSERT_TRUE(::WriteFile(f, data.data(), bytes, &written, nullptr));
    }
    CloseHandle(f);
  }
};

TEST_F(EnvTest, UserNameSkipsLeadingBlanks) {
  struct Case {
    const char* user;
    const char16_t* expected;  // NULL: no name
    int skipped;
  };
  // C2 81 is U+0081 in UTF-8, and it is skipped like a blank. The literal before "bob" is split
  // because b is a hex digit and would otherwise become part of the escape.
  const Case cases[] = {
      {"alice", u"alice", 0},
      {"\xc2\x81\xc2\x81" "bob", u"bob", 2},
      {"\xc2\x81 carol", u"carol", 2},  // U+0081 and a blank
      {"d e", u"d e", 0},
      // Blanks at the ends of a machine setting are not kept: " " is the
      // empty name, the others keep their inner blanks.
      {" ", nullptr, 0},
      {"\xc2\x81", nullptr, 0},
      {"\xc2\x81 \xc2\x81", nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.user);
    root_.Set("user", c.user);
    WCHAR buffer[64];
    LPWSTR name = UTIL_GetUserName(buffer, 64);
    // The buffer gets a usable fallback text even though the result is null, so only the return
    // value tells whether a real name was found.
    if (!c.expected) {
      EXPECT_EQ(nullptr, name);
      EXPECT_EQ(std::u16string(u"UnknownUser"), std::u16string(buffer));
      continue;
    }
    ASSERT_NE(nullptr, name);
    // The result points into the caller's buffer behind the skipped characters, buffer + 2 for
    // "bob". Code that reads the buffer from its start still sees the blanks.
    EXPECT_EQ(buffer + c.skipped, name) << "the buffer itself is not shifted";
    EXPECT_EQ(std::u16string(c.expected), std::u16string(name));
  }
}

TEST_F(EnvTest, SystemUserTakesTheMachineDefaultUser) {
  root_.Set("user", "SYSTEM");
  WCHAR buffer[64];
  EXPECT_EQ(nullptr, UTIL_GetUserName(buffer, 64)) << "no default user set";
  EXPECT_EQ(std::u16string(u"UnknownUser"), std::u16string(buffer));

  // The leading blank shows that the name from the registry is trimmed in the same way as the
  // user's own.
  SetDefaultUserName(u" frank");
  LPWSTR name = UTIL_GetUserName(buffer, 64);
  ASSERT_NE(nullptr, name);
  EXPECT_EQ(std::u16string(u"frank"), std::u16string(name));

  // A default user name that does not fit is not taken.
  EXPECT_EQ(nullptr, UTIL_GetUserName(buffer, 4));
  // The fallback is cut to the buffer, three characters and the NUL for a size of 4.
  EXPECT_EQ(std::u16string(u"Unk"), std::u16string(buffer));
}

TEST_F(EnvTest, UserNameThatDoesNotFit) {
  root_.Set("user", "averylongname");
  WCHAR buffer[5];
  EXPECT_EQ(nullptr, UTIL_GetUserName(buffer, 5));
  EXPECT_EQ(std::u16string(u"Unkn"), std::u16string(buffer));
  // With no room or no buffer not even the fallback can be written, and the call just returns
  // null.
  EXPECT_EQ(nullptr, UTIL_GetUserName(buffer, 0));
  EXPECT_EQ(nullptr, UTIL_GetUserName(nullptr, 5));
}

TEST_F(EnvTest, ProcessNameAndSplwow64) {
  struct Case {
    const char* process;
    const char16_t* name;
    BOOL splwow64;
  };
  // The comparison ignores case and accepts the name without its extension, but it takes the whole
  // name: splwow64x.exe does not match.
  const Case cases[] = {
      {"splwow64.exe", u"splwow64.exe", TRUE},
      {"SplWow64.EXE", u"SplWow64.EXE", TRUE},
      {"splwow64", u"splwow64", TRUE},
      {"spoolsv.exe", u"spoolsv.exe", FALSE},
      {"splwow64x.exe", u"splwow64x.exe", FALSE},
      {"my print.exe", u"my print.exe", FALSE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.process);
    root_.Set("process", c.process);
    LPWSTR name = UTIL_GetProcessName();
    ASSERT_NE(nullptr, name);
    EXPECT_EQ(std::u16string(c.name), std::u16string(name));
    // The name is a block of its own that the caller must release.
    UTIL_Free(name);
    // The process setting changes on each round without a reset, so this answer must not be
    // cached.
    EXPECT_EQ(c.splwow64, UTIL_IsSplwow64Process());
  }
}

TEST_F(EnvTest, NoBrowserAndNoOutsideComponentHere) {
  EXPECT_FALSE(UTIL_IsIEProtectedMode());
  core_util::ResetProcessState();
  root_.Set("os_version", "5.1.2600");
  EXPECT_FALSE(UTIL_IsIEProtectedMode());

  for (BOOL flag : {FALSE, TRUE}) {
    // Starting at 99 separates the two results: the call succeeds, and the 0 it writes says that
    // the component is not there.
    DWORD present = 99;
    EXPECT_TRUE(UTIL_TestComComponent(flag, &present));
    EXPECT_EQ(0u, present);
  }
  EXPECT_FALSE(UTIL_TestComComponent(TRUE, nullptr));
}

TEST_F(EnvTest, TraceFolderIsMadeOnTheWindowsDrive) {
  // Only the drive is taken from the Windows folder; WinNT does not appear in the result.
  root_.Set("windows_dir", "D:\\WinNT");
  WCHAR folder[MAX_PATH];
  ASSERT_TRUE(UTIL_MakeTraceFolder(folder));
  EXPECT_EQ(std::u16string(u"D:\\DEBUG_LOG\\WIN2000"), std::u16string(folder));
  const DWORD attributes = GetFileAttributesW(folder);
  ASSERT_NE(INVALID_FILE_ATTRIBUTES, attributes);
  EXPECT_TRUE(attributes & FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_TRUE(UTIL_MakeTraceFolder(folder)) << "an existing folder is fine";

  // A file where a level should be.
  ASSERT_TRUE(RemoveDirectoryW(u"D:\\DEBUG_LOG\\WIN2000"));
  // The file takes the name of the last level, so the folder can neither be created nor accepted
  // as existing.
  WriteFile(u"D:\\DEBUG_LOG\\WIN2000", 1);
  EXPECT_FALSE(UTIL_MakeTraceFolder(folder));
  EXPECT_FALSE(UTIL_MakeTraceFolder(nullptr));
}

TEST_F(EnvTest, FileAgeAgainstTheSystemClock) {
  root_.Set("clock", "2024-03-01 12:00:00");
  WriteFile(u"C:\\old.txt", 3);
  // The third field is the day of the week, which SystemTimeToFileTime ignores, so 0 will do.
  SYSTEMTIME st = {2024, 3, 0, 1, 11, 58, 20, 0};  // 100 s before the clock
  FILETIME written = {};
  ASSERT_TRUE(SystemTimeToFileTime(&st, &written));
  HANDLE f = CreateFileW(u"C:\\old.txt", GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, f);
  // Only the last write time is set; null leaves the creation and access times as they are.
  ASSERT_TRUE(SetFileTime(f, nullptr, nullptr, &written));
  CloseHandle(f);

  EXPECT_TRUE(UTIL_IsFileOlderThan(u"C:\\old.txt", 0));
  // The limit is inclusive: an age of exactly 100 seconds counts for 100 but not for 101.
  EXPECT_TRUE(UTIL_IsFileOlderThan(u"C:\\old.txt", 100));
  EXPECT_FALSE(UTIL_IsFileOlderThan(u"C:\\old.txt", 101));
  EXPECT_FALSE(UTIL_IsFileOlderThan(u"C:\\missing.txt", 0));
  EXPECT_FALSE(UTIL_IsFileOlderThan(nullptr, 0));

  // Written after "now" (a clock set back): not old.
  root_.Set("clock", "2024-03-01 11:00:00");
  // The file is now 3500 seconds ahead of the clock. An unsigned difference would turn that into
  // an enormous age.
  EXPECT_FALSE(UTIL_IsFileOlderThan(u"C:\\old.txt", 0));
}

TEST_F(EnvTest, FileSize) {
  WriteFile(u"C:\\ten.bin", 10);
  WriteFile(u"C:\\none.bin", 0);
  EXPECT_EQ(10u, UTIL_GetFileSize(u"C:\\ten.bin"));
  // An empty file gives the same 0 as a missing one or a null path, so the size alone cannot prove
  // that a file exists.
  EXPECT_EQ(0u, UTIL_GetFileSize(u"C:\\none.bin"));
  EXPECT_EQ(0u, UTIL_GetFileSize(u"C:\\missing.bin"));
  EXPECT_EQ(0u, UTIL_GetFileSize(nullptr));
}

TEST_F(EnvTest, BufferSizeOnlyBeforeVersion6) {
  HGLOBAL block = GlobalAlloc(GPTR, 100);
  ASSERT_NE(nullptr, block);
  EXPECT_EQ(0u, UTIL_GetBufferSize(block));
  core_util::ResetProcessState();
  root_.Set("os_version", "5.1.2600");
  // Compared with GlobalSize and not with 100, because the heap may round a block up; the next
  // check asks only for at least 100.
  EXPECT_EQ(GlobalSize(block), UTIL_GetBufferSize(block));
  EXPECT_LE(100u, UTIL_GetBufferSize(block));
  GlobalFree(block);
}

}  // namespace
