/*
 * Checks the Windows version answers, the making of temporary files and the read-only file mapping
 * against a simulated system root. Each test sets the version or folder settings in the root,
 * calls the function and compares its result and outputs with what is then on the simulated disk.
 * Some version answers are kept for the whole process, so the state has to be reset before a
 * changed setting can show in them. Temporary files are tried in the private folder first and then
 * in fallback folders, and the tests block these folders by putting a plain file in their way.
 */
#include "core/system_info.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "util_internal.h"
#include "sysroot_fixture.h"
#include "win/file.h"
#include "win/locale.h"

namespace {

class SystemInfoTest : public pcltest::SysRootTest {
 protected:
  // Reset before and after each test, because kept version answers would otherwise leak from one
  // test into the next.
  void SetUp() override { core_util::ResetProcessState(); }
  void TearDown() override { core_util::ResetProcessState(); }

  // True for folders as well as files, since both have attributes.
  static bool Exists(const std::u16string& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

  // Hides the Win32 function of the same name, hence the :: on the call inside. A failed ASSERT
  // leaves just this helper, and the calling test runs on.
  static void WriteFile(const char16_t* path, const std::string& bytes) {
    HANDLE f = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, f);
    DWORD written = 0;
    // Empty content skips the write and leaves a file of zero bytes, which the mapping failures
    // test relies on.
    if (!bytes.empty()) {
      ASSERT_TRUE(::WriteFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
    }
    CloseHandle(f);
  }

  static std::u16string TempFolder() {
    WCHAR temp[MAX_PATH + 1];
    // GetTempPathW ends its answer with a backslash, so callers append "pcldrv\\" directly.
    GetTempPathW(MAX_PATH + 1, temp);
    return temp;
  }

  // Every folder the temporary files may go to made unusable: the settings
  // name folders below a plain file, and the current folder is removed.
  void BlockEveryTempFolder() {
    // A plain file of this name means that no folder can exist or be made below it, which spoils
    // all three settings that follow.
    WriteFile(u"C:\\blocker", "x");
    root_.Set("temp_dir", "C:\\blocker\\Temp");
    root_.Set("windows_dir", "C:\\blocker\\Windows");
    root_.Set("system_dir", "C:\\blocker\\System32");
    // The order matters: the folder has to exist to become the current one, and it is removed
    // after that, so the current folder no longer exists on disk.
    ASSERT_TRUE(CreateDirectoryW(u"C:\\gone", nullptr));
    ASSERT_TRUE(SetCurrentDirectoryW(u"C:\\gone"));
    ASSERT_TRUE(RemoveDirectoryW(u"C:\\gone"));
  }
};

TEST_F(SystemInfoTest, OsClassAndVersionAnswers) {
  struct Case {
    const char* version;
    const char* platform;
    DWORD osClass;
    int modern;
    BOOL xp, vista;
  };
  // On platform 1, version 4.0 gives class 257 and the later ones 258. On platform 2, 3.51 gives
  // 512, 4.0 gives 513 and 5.0 upward 514. Platform 0 gives class 0 and still counts as modern.
  const Case cases[] = {
      {"4.0.950", "1", 257, 0, FALSE, FALSE},   {"4.10.1998", "1", 258, 1, FALSE, FALSE},
      {"4.90.3000", "1", 258, 1, FALSE, FALSE}, {"3.51.1057", "2", 512, 0, FALSE, FALSE},
      {"4.0.1381", "2", 513, 0, FALSE, FALSE},  {"5.0.2195", "2", 514, 1, FALSE, FALSE},
      {"5.1.2600", "2", 514, 1, TRUE, FALSE},   {"6.0.6000", "2", 514, 1, TRUE, TRUE},
      {"10.0.19045", "2", 514, 1, TRUE, TRUE},  {"1.0.0", "0", 0, 1, FALSE, FALSE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.version) + " on platform " + c.platform);
    // Without this reset the kept answers of the first row would be returned for the rows after
    // it.
    core_util::ResetProcessState();
    root_.Set("os_version", c.version);
    root_.Set("os_platform", c.platform);
    // Starts at a value that no row expects, so an output left unwritten shows up as a failure.
    DWORD osClass = 99;
    ASSERT_EQ(1, UTIL_GetOsClass(&osClass));
    EXPECT_EQ(c.osClass, osClass);
    DWORD code = 7;
    EXPECT_EQ(c.modern, UTIL_IsModernWindows(&code));
    // The code is written just for a modern system, as 512; otherwise the 7 put in above has to
    // survive.
    EXPECT_EQ(c.modern ? 512u : 7u, code);
    EXPECT_EQ(c.xp, UTIL_IsWindowsXPOrLater());
    EXPECT_EQ(c.vista, UTIL_IsWindowsVistaOrLater());
  }
  EXPECT_EQ(-1, UTIL_GetOsClass(nullptr));
  EXPECT_EQ(1, UTIL_IsModernWindows(nullptr)) << "the code is optional";
}

TEST_F(SystemInfoTest, VersionComparisonLooksAtMinorOnlyForTheSameMajor) {
  root_.Set("os_version", "10.0.19045");
  // Major 10 beats 6, so the minor numbers do not count. Comparing them alone, 0 against 1, would
  // give the wrong answer.
  EXPECT_TRUE(UTIL_IsOsVersionAtLeast(6, 1));
  EXPECT_TRUE(UTIL_IsOsVersionAtLeast(10, 0));
  EXPECT_FALSE(UTIL_IsOsVersionAtLeast(10, 1));
  root_.Set("os_version", "6.0.6002");
  EXPECT_FALSE(UTIL_IsOsVersionAtLeast(6, 1));
  EXPECT_TRUE(UTIL_IsOsVersionAtLeast(5, 2));
}

TEST_F(SystemInfoTest, VersionAnswersAreKeptForTheProcess) {
  root_.Set("os_version", "5.1.2600");
  // This first call fixes the answer for the process. The version set next would give TRUE if it
  // were asked again.
  EXPECT_FALSE(UTIL_IsWindowsVistaOrLater());
  root_.Set("os_version", "10.0.19045");
  EXPECT_FALSE(UTIL_IsWindowsVistaOrLater());
  EXPECT_TRUE(UTIL_IsOsVersionAtLeast(6, 0)) << "the plain test asks afresh";
}

TEST_F(SystemInfoTest, TempFilesGoToThePrivateFolderAndAreUnique) {
  const std::u16string privateFolder = TempFolder() + u"pcldrv\\";
  std::set<std::u16string> names;
  for (int i = 0; i < 3; ++i) {
    WCHAR path[MAX_PATH];
    ASSERT_EQ(1, UTIL_MakeTempFileName(path, nullptr));
    const std::u16string name(path);
    // Compares the folder and the three letters behind it; a null prefix gives QZP. The rest of
    // the name differs from call to call.
    EXPECT_EQ(privateFolder + u"QZP", name.substr(0, privateFolder.size() + 3));
    EXPECT_TRUE(Exists(name)) << "the file is made so that its name stays ours";
    names.insert(name);
  }
  EXPECT_EQ(3u, names.size());

  WCHAR path[MAX_PATH];
  ASSERT_EQ(1, UTIL_MakeTempFileName(path, u"ABC"));
  EXPECT_EQ(privateFolder + u"ABC", std::u16string(path).substr(0, privateFolder.size() + 3));
  EXPECT_TRUE(UTIL_DeleteFile(path));
  EXPECT_FALSE(Exists(path));
  // The second deletion fails because the file is already gone.
  EXPECT_FALSE(UTIL_DeleteFile(path));
  EXPECT_EQ(0, UTIL_MakeTempFileName(nullptr, nullptr));
}

TEST_F(SystemInfoTest, TempFileFallsBackToTheWindowsFolder) {
  // Just the temporary folder is blocked here; the Windows folder stays usable and has to take the
  // file.
  WriteFile(u"C:\\blocker", "x");
  root_.Set("temp_dir", "C:\\blocker\\Temp");
  WCHAR windows[MAX_PATH];
  GetWindowsDirectoryW(windows, MAX_PATH);
  WCHAR path[MAX_PATH];
  ASSERT_EQ(1, UTIL_MakeTempFileName(path, nullptr));
  // The four extra characters are the backslash and the three prefix letters: a folder path of 10
  // characters is compared over 14.
  EXPECT_EQ(std::u16string(windows) + u"\\QZP", std::u16string(path).substr(0, lstrlenW(windows) + 4));
  EXPECT_TRUE(Exists(path));
}

TEST_F(SystemInfoTest, TempFileFailsWhenEveryFolderFails) {
  BlockEveryTempFolder();
  WCHAR path[MAX_PATH];
  // A visible character goes in first, so the zero found afterwards shows that a failing call
  // empties the name.
  path[0] = u'#';
  EXPECT_EQ(0, UTIL_MakeTempFileName(path, nullptr));
  EXPECT_EQ(0, path[0]);
  EXPECT_FALSE(Exists(u"C:\\qzkrt.tmp"));
}

// What the hook of UTIL_CreateTempFile saw: each name, and whether a file
// had it at that moment. With `takeFirst` the first name is taken by
// another file from inside the hook, as another process could.
struct HookSeen {
  std::vector<std::u16string> names;
  std::vector<bool> existed;
  bool takeFirst = false;
};

void SeeName(LPCWSTR name, void* context) {
  HookSeen* seen = static_cast<HookSeen*>(context);
  seen->names.push_back(name);
  seen->existed.push_back(GetFileAttributesW(name) != INVALID_FILE_ATTRIBUTES);
  // The name was pushed above, so a size of 1 means the first call. The attributes were also read
  // before the file is made, so existed[0] stays false even in a clash.
  if (seen->takeFirst && seen->names.size() == 1) {
    // CREATE_NEW fails if the file exists, so the assertion also confirms that the offered name
    // was still free.
    HANDLE other = CreateFileW(name, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, other);
    CloseHandle(other);
  }
}

TEST_F(SystemInfoTest, ACreatedTempFileIsNamedToTheHookBeforeItExists) {
  const std::u16string privateFolder = TempFolder() + u"pcldrv\\";
  HookSeen seen;
  WCHAR path[MAX_PATH];
  HANDLE file = UTIL_CreateTempFile(path, nullptr, &SeeName, &seen);
  ASSERT_NE(INVALID_HANDLE_VALUE, file);
  // Without a clash the hook runs once, with the very name that is returned.
  ASSERT_EQ(1u, seen.names.size());
  EXPECT_EQ(seen.names[0], std::u16string(path));
  EXPECT_FALSE(seen.existed[0]);
  EXPECT_EQ(privateFolder + u"QZP", std::u16string(path).substr(0, privateFolder.size() + 3));
  // Open for writing and reading.
  DWORD done = 0;
  ASSERT_TRUE(::WriteFile(file, "abc", 3, &done, nullptr));
  LARGE_INTEGER start{};
  // The write left the file pointer at 3; without going back to the start the read would find the
  // end of the file.
  ASSERT_TRUE(SetFilePointerEx(file, start, nullptr, FILE_BEGIN));
  char back[3] = {};
  ASSERT_TRUE(ReadFile(file, back, 3, &done, nullptr));
  EXPECT_EQ(std::string("abc"), std::string(back, 3));
  CloseHandle(file);
  EXPECT_TRUE(UTIL_DeleteFile(path));

  // A name taken between the hook and the file's making: the next name,
  // the other file left as it was.
  HookSeen clash;
  clash.takeFirst = true;
  file = UTIL_CreateTempFile(path, u"ABC", &SeeName, &clash);
  ASSERT_NE(INVALID_HANDLE_VALUE, file);
  CloseHandle(file);
  // The first name was lost to the other file, so the hook is called again with a second one, and
  // that is the name handed back.
  ASSERT_EQ(2u, clash.names.size());
  EXPECT_NE(clash.names[0], clash.names[1]);
  EXPECT_EQ(clash.names[1], std::u16string(path));
  EXPECT_EQ(privateFolder + u"ABC", std::u16string(path).substr(0, privateFolder.size() + 3));
  EXPECT_TRUE(Exists(clash.names[0]));
  EXPECT_FALSE(clash.existed[1]);

  // Names a file already has are never offered.
  std::set<std::u16string> made;
  for (int i = 0; i < 3; ++i) {
    // The hook and its context are optional. The files stay on disk after closing, so each round
    // has to find a new name.
    file = UTIL_CreateTempFile(path, nullptr, nullptr, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, file);
    CloseHandle(file);
    made.insert(path);
  }
  EXPECT_EQ(3u, made.size());
  EXPECT_EQ(INVALID_HANDLE_VALUE, UTIL_CreateTempFile(nullptr, nullptr, nullptr, nullptr));
}

TEST_F(SystemInfoTest, ACreatedTempFileFailsWhenEveryFolderFails) {
  BlockEveryTempFolder();
  HookSeen seen;
  WCHAR path[MAX_PATH];
  path[0] = u'#';
  // The hook must not run at all in this case, although a name is normally announced before its
  // file is made.
  EXPECT_EQ(INVALID_HANDLE_VALUE, UTIL_CreateTempFile(path, nullptr, &SeeName, &seen));
  EXPECT_EQ(0, path[0]);
  EXPECT_TRUE(seen.names.empty()) << "no name is recorded where no file can be made";
}

TEST_F(SystemInfoTest, MapFileReadOnly) {
  // The length is given because the data holds a zero byte; without it the string would end after
  // two bytes.
  WriteFile(u"C:\\data.bin", std::string("\x01\x02\x00\x7f", 4));
  LPVOID view = nullptr;
  const BYTE* base = nullptr;
  DWORD size = 0;
  ASSERT_EQ(1, UTIL_MapFileReadOnly(u"C:\\data.bin", &view, &base, &size));
  EXPECT_EQ(4u, size);
  // Both outputs point to the start of the mapping; view is the one handed to UnmapViewOfFile.
  EXPECT_EQ(static_cast<const void*>(base), view);
  EXPECT_EQ(0, std::memcmp("\x01\x02\x00\x7f", base, 4));
  EXPECT_TRUE(UnmapViewOfFile(view));
  // The size is optional.
  ASSERT_EQ(1, UTIL_MapFileReadOnly(u"C:\\data.bin", &view, &base, nullptr));
  EXPECT_TRUE(UnmapViewOfFile(view));
  EXPECT_TRUE(DeleteFileW(u"C:\\data.bin")) << "no handle stays open";
}

TEST_F(SystemInfoTest, MapFileReadOnlyFailures) {
  WriteFile(u"C:\\empty.bin", "");
  const char16_t* paths[] = {u"C:\\missing.bin", u"C:\\empty.bin", u"C:\\no\\such\\folder\\x.bin", u""};
  for (const char16_t* p : paths) {
    // All three outputs start with non-zero values, so the checks below show that a failure clears
    // them.
    LPVOID view = reinterpret_cast<LPVOID>(1);
    const BYTE* base = reinterpret_cast<const BYTE*>(1);
    DWORD size = 5;
    EXPECT_EQ(0, UTIL_MapFileReadOnly(p, &view, &base, &size));
    EXPECT_EQ(nullptr, view);
    EXPECT_EQ(nullptr, base);
    EXPECT_EQ(0u, size);
  }
  LPVOID view = nullptr;
  const BYTE* base = nullptr;
  EXPECT_EQ(0, UTIL_MapFileReadOnly(nullptr, &view, &base, nullptr));
  EXPECT_EQ(0, UTIL_MapFileReadOnly(u"C:\\empty.bin", nullptr, &base, nullptr));
  // The empty file can be opened but not mapped, so this deletion shows that the failing path
  // closed what it had opened.
  EXPECT_TRUE(DeleteFileW(u"C:\\empty.bin")) << "no handle stays open";
}

}  // namespace
