// The system root, its settings file and the path mapping.
#include "plat/sysroot.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "sysroot_fixture.h"
#include "win/error.h"
#include "win/file.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Saves an environment variable and puts it back at the end of the scope.
class ScopedEnv {
 public:
  explicit ScopedEnv(const char* name) : name_(name) {
    const char* v = getenv(name);
    had_ = v != nullptr;
    if (v) value_ = v;
  }
  ~ScopedEnv() {
    if (had_) {
      setenv(name_, value_.c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  bool had_;
  std::string value_;
};

class SysRootPaths : public pcltest::SysRootTest {
 protected:
  std::string Drive(const std::string& rest) { return root_.path() + "/drives/" + rest; }
};

TEST_F(SysRootPaths, RootComesFromEnvironmentThenXdgThenHome) {
  EXPECT_EQ(plat::SysRoot(), root_.path());
  EXPECT_TRUE(fs::is_directory(root_.path() + "/drives/c"));

  ScopedEnv xdg("XDG_DATA_HOME");
  ScopedEnv home("HOME");
  unsetenv("PCLDRV_ROOT");
  setenv("XDG_DATA_HOME", (root_.path() + "/xdg").c_str(), 1);
  plat::ResetMachineState();
  EXPECT_EQ(plat::SysRoot(), root_.path() + "/xdg/pcldrv");

  unsetenv("XDG_DATA_HOME");
  setenv("HOME", (root_.path() + "/home").c_str(), 1);
  plat::ResetMachineState();
  EXPECT_EQ(plat::SysRoot(), root_.path() + "/home/.local/share/pcldrv");
  EXPECT_TRUE(fs::is_directory(root_.path() + "/home/.local/share/pcldrv/drives/c"));
}

TEST_F(SysRootPaths, SettingsAreWrittenAtOnceAndReadBack) {
  EXPECT_EQ(plat::MachineSetting("user"), "");
  EXPECT_EQ(plat::MachineSetting("user", "fallback"), "fallback");
  plat::SetMachineSetting("user", "alice");
  plat::SetMachineSetting("clock", "2024-02-29 12:00:00");
  EXPECT_EQ(ReadAll(root_.path() + "/machine.conf"), "clock = 2024-02-29 12:00:00\nuser = alice\n");

  plat::ResetMachineState();
  EXPECT_EQ(plat::MachineSetting("user"), "alice");
  EXPECT_EQ(plat::MachineSetting("clock"), "2024-02-29 12:00:00");

  // A value cannot hold a line break: it ends there and cannot add a setting.
  plat::SetMachineSetting("computer", "HOST\nuser = mallory");
  plat::ResetMachineState();
  EXPECT_EQ(plat::MachineSetting("computer"), "HOST");
  EXPECT_EQ(plat::MachineSetting("user"), "alice");
}

TEST_F(SysRootPaths, HandWrittenSettingsFileIsRead) {
  {
    std::ofstream out(root_.path() + "/machine.conf");
    out << "# a comment\n\n  lcid=1041  \nuser   =  bob smith\nno equals sign here\n = orphan\n";
  }
  plat::ResetMachineState();
  EXPECT_EQ(plat::MachineSetting("lcid"), "1041");
  EXPECT_EQ(plat::MachineSetting("user"), "bob smith");
  EXPECT_EQ(plat::MachineSetting("no equals sign here", "none"), "none");
}

TEST_F(SysRootPaths, LayerPathsMapBelowTheRootAndZIsTheHost) {
  ASSERT_TRUE(CreateDirectoryW(u"C:\\work", nullptr));
  ASSERT_TRUE(SetCurrentDirectoryW(u"C:\\work"));
  struct Case {
    std::u16string win;
    std::string host;
  } cases[] = {
      {u"C:\\Windows\\x.txt", Drive("c/Windows/x.txt")},
      {u"c:\\", Drive("c")},
      {u"d:/data/a.bin", Drive("d/data/a.bin")},
      {u"Y:\\q", Drive("y/q")},
      {u"Z:\\etc\\hosts", "/etc/hosts"},
      {u"Z:\\", "/"},
      {u"C:\\a\\.\\b\\\\c\\", Drive("c/a/b/c")},
      {u"C:\\a\\..\\..\\..\\b", Drive("c/b")},  // never above the drive's root
      {u"Z:\\..\\..", "/"},
      {u"\\top", Drive("c/top")},               // the current drive
      {u"sub\\f.txt", Drive("c/work/sub/f.txt")},  // the current folder
      {u"..\\g", Drive("c/g")},
      {u"C:rel", Drive("c/work/rel")},
      {u"D:rel", Drive("d/rel")},
      {u"\\\\?\\C:\\long", Drive("c/long")},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(plat::ToHostPath(c.win), c.host) << plat::WideToUtf8(c.win);
  }
  for (const std::u16string bad : {u"", u"C:\\a*b", u"C:\\a?", u"C:\\a:b", u"\\\\server\\share\\x", u"1:\\x"}) {
    EXPECT_EQ(plat::ToHostPath(bad), "") << plat::WideToUtf8(bad);
  }
}

// As on the original platform, a name finds an existing file or folder in
// any letter case; what does not exist yet keeps the case it was given, and
// an exact name wins over one that differs only in case.
TEST_F(SysRootPaths, NamesFindExistingEntriesInAnyLetterCase) {
  fs::create_directories(Drive("c/Users/Anna/AppData"));
  std::ofstream(Drive("c/Users/Anna/AppData/Notes.TXT")) << "notes";
  fs::create_directories(Drive("c/Twins/dup"));
  fs::create_directories(Drive("c/Twins/DUP"));
  fs::create_directories(Drive("c/Greek/\xCE\xA9mega"));  // U+03A9
  struct Case {
    std::u16string win;
    std::string host;
  } const cases[] = {
      {u"C:\\USERS\\anna\\appdata\\notes.txt", Drive("c/Users/Anna/AppData/Notes.TXT")},
      {u"c:\\users\\ANNA\\New Folder\\Sub\\x.tmp", Drive("c/Users/Anna/New Folder/Sub/x.tmp")},
      {u"C:\\users\\anna\\appdata\\..\\APPDATA\\NEW.txt", Drive("c/Users/Anna/AppData/NEW.txt")},
      {u"C:\\twins\\DUP", Drive("c/Twins/DUP")},
      {u"C:\\twins\\dup", Drive("c/Twins/dup")},
      {u"C:\\twins\\Dup", Drive("c/Twins/DUP")},  // of two candidates, the first in byte order
      {u"C:\\GREEK\\\u03C9MEGA", Drive("c/Greek/\xCE\xA9mega")},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.host, plat::ToHostPath(c.win)) << plat::WideToUtf8(c.win);
  }
  // Through the file calls: the other spelling opens the same file, and a
  // folder made in another spelling is the one that is there.
  HANDLE f = CreateFileW(u"c:\\USERS\\ANNA\\APPDATA\\NOTES.TXT", GENERIC_READ, FILE_SHARE_READ, nullptr,
                         OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, f);
  CloseHandle(f);
  EXPECT_FALSE(CreateDirectoryW(u"C:\\users\\anna", nullptr));
  EXPECT_EQ(static_cast<DWORD>(ERROR_ALREADY_EXISTS), GetLastError());
  f = CreateFileW(u"C:\\users\\anna\\Fresh.Txt", GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, f);
  CloseHandle(f);
  EXPECT_TRUE(fs::exists(Drive("c/Users/Anna/Fresh.Txt")));
  EXPECT_EQ("notes", ReadAll(plat::ToHostPath(u"C:\\USERS\\ANNA\\APPDATA\\NOTES.TXT")));
}

TEST_F(SysRootPaths, HostPathsMapBackToDrivesOrZ) {
  EXPECT_EQ(plat::ToWinPath(Drive("c/Windows/System32")), u"C:\\Windows\\System32");
  EXPECT_EQ(plat::ToWinPath(Drive("c")), u"C:\\");
  EXPECT_EQ(plat::ToWinPath(Drive("d/x/../y")), u"D:\\y");
  EXPECT_EQ(plat::ToWinPath("/usr/lib/x.so"), u"Z:\\usr\\lib\\x.so");
  EXPECT_EQ(plat::ToWinPath("/"), u"Z:\\");
  EXPECT_EQ(plat::ToWinPath("//usr//./lib/"), u"Z:\\usr\\lib");
  // Only single letters a-y are drives.
  std::u16string other = u"Z:" + plat::Utf8ToWide(Drive("cc/x"));
  for (auto& c : other) {
    if (c == u'/') c = u'\\';
  }
  EXPECT_EQ(plat::ToWinPath(Drive("cc/x")), other);
  for (const std::u16string p : {u"C:\\Users\\Public\\Documents\\a b.txt", u"Z:\\tmp\\x"}) {
    EXPECT_EQ(plat::ToWinPath(plat::ToHostPath(p)), p);
  }
}

TEST_F(SysRootPaths, ResetForgetsTheCurrentFolder) {
  ASSERT_TRUE(CreateDirectoryW(u"C:\\elsewhere", nullptr));
  ASSERT_TRUE(SetCurrentDirectoryW(u"C:\\elsewhere"));
  plat::ResetMachineState();
  WCHAR buf[MAX_PATH];
  ASSERT_EQ(GetCurrentDirectoryW(MAX_PATH, buf), 3u);
  EXPECT_EQ(std::u16string(buf), u"C:\\");
}

TEST(SysRootText, Utf8AndUtf16RoundTrip) {
  const std::string utf8 = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";  // a, e acute, euro, an emoji
  const std::u16string wide = u"a\u00E9\u20AC\U0001F600";
  EXPECT_EQ(plat::Utf8ToWide(utf8), wide);
  EXPECT_EQ(plat::WideToUtf8(wide), utf8);
  // Malformed input becomes U+FFFD, never lost silently nor read past.
  EXPECT_EQ(plat::Utf8ToWide("x\xFFy\xC3"), u"x\uFFFDy\uFFFD");
  EXPECT_EQ(plat::Utf8ToWide("\xC0\xAF"), u"\uFFFD\uFFFD");  // overlong '/'
  EXPECT_EQ(plat::WideToUtf8(std::u16string(1, u'\xD800')), "\xEF\xBF\xBD");
}

}  // namespace
