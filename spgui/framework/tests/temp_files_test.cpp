// The register of temporary settings files: which files a session's
// clean-up deletes, which values it removes, and that it deletes nothing
// but its own "qz" files in the user's temporary folder.
#include "framework/temp_files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>

#include "plat/sysroot.h"
#include "sysroot_fixture.h"
#include "win/file.h"
#include "win/registry.h"
#include "win/time.h"
#include "win/window.h"
#include "win/winuser.h"

namespace {

// These tests drive the clean-up through real files, windows and registry values. The helpers
// back-date a file with Write and record its owner with Register; after DeleteStaleFiles runs,
// Exists and Registered tell what survived. All of them work on this one key, so a file and its
// value can be judged apart. The age rule is also tested alone, on plain time stamps.
constexpr char16_t kKey[] = u"Software\\PCL Office\\Test\\TempFile";
// The ull suffix makes the product 64-bit; 864,000,000,000 would not fit in 32 bits.
constexpr uint64_t kDay = 24ull * 3600 * 10000000;  // in 100 ns

class TempFilesTest : public pcltest::SysRootTest {
 protected:
  static std::u16string TempFolder() {
    WCHAR buffer[260] = {};
    const DWORD n = GetTempPathW(260, buffer);
    // The returned count leaves out the terminator, and the path ends in a backslash, so file
    // names can be appended directly.
    return std::u16string(buffer, n);
  }
  // A file written `daysAgo` days ago (negative: in the future).
  static void Write(const std::u16string& path, int daysAgo) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << plat::WideToUtf8(path);
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    // FILETIME carries one 64-bit count in two halves; they are joined here so that whole days can
    // be added or subtracted with the carry.
    uint64_t t = (static_cast<uint64_t>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
    // A negative age is negated before the cast, as casting it directly would wrap to a huge
    // number; -30 thus adds thirty days.
    t = daysAgo >= 0 ? t - kDay * static_cast<uint64_t>(daysAgo) : t + kDay * static_cast<uint64_t>(-daysAgo);
    FILETIME written{static_cast<DWORD>(t), static_cast<DWORD>(t >> 32)};
    // Only the last-write time is set; the null arguments leave the creation and access times
    // alone.
    SetFileTime(file, nullptr, nullptr, &written);
    CloseHandle(file);
  }
  static bool Exists(const std::u16string& path) {
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW(path.c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return false;
    FindClose(find);
    return true;
  }
  // A value as a session records it: the window and its instance.
  static void Register(const std::u16string& path, HWND window, uint64_t instance) {
    HKEY key = nullptr;
    // Creates the key when it is absent, so the first registration needs no set-up. A failed
    // assertion leaves only this helper, not the calling test.
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    // The layout is the window handle in bytes 0 to 7 and the instance in bytes 8 to 15, the
    // handle being widened to 64 bits first.
    uint8_t data[16];
    const uint64_t handle = reinterpret_cast<uintptr_t>(window);
    std::memcpy(data, &handle, 8);
    std::memcpy(data + 8, &instance, 8);
    RegSetValueExW(key, path.c_str(), 0, REG_BINARY, data, 16);
    RegCloseKey(key);
  }
  static bool Registered(const std::u16string& path) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    DWORD size = 0;
    // Passing no data buffer asks only whether the value exists; its contents are not checked.
    const bool found = RegQueryValueExW(key, path.c_str(), nullptr, nullptr, nullptr, &size) == ERROR_SUCCESS;
    RegCloseKey(key);
    return found;
  }
};

TEST_F(TempFilesTest, StaleFilesOfGoneWindowsGoAndNothingElseIsDeleted) {
  HWND alive = CreateWindowExW(0, u"STATIC", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  HWND gone = CreateWindowExW(0, u"STATIC", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(alive, nullptr);
  const uint64_t instance = static_cast<uint64_t>(GetWindowLongPtrW(alive, GWLP_HINSTANCE));
  // The variable keeps the handle's number after the window is destroyed, which is what a session
  // that ended without cleaning up leaves behind.
  DestroyWindow(gone);
  const std::u16string temp = TempFolder();
  struct Case {
    const char* what;
    std::u16string path;
    bool write;
    int daysAgo;
    HWND window;
    uint64_t instance;
    bool fileStays, valueStays;
  } cases[] = {
      {"a file that is gone loses its value", temp + u"qz1.tmp", false, 0, alive, instance, false, false},
      {"a live window keeps an old file", temp + u"qz2.tmp", true, 30, alive, instance, true, true},
      {"six days without its window: deleted", temp + u"qz3.tmp", true, 6, gone, instance, false, false},
      {"a day without its window: kept", temp + u"qz4.tmp", true, 1, gone, instance, true, true},
      {"a clock behind the file keeps it", temp + u"qz5.tmp", true, -30, gone, instance, true, true},
      {"a reused handle of another module counts as gone", temp + u"qz6.tmp", true, 6, alive, instance + 1, false,
       false},
      {"a file that is no settings file: only the value goes", temp + u"report.txt", true, 6, gone, instance, true,
       false},
      {"a file outside the temporary folder: only the value goes", temp + u"sub\\qz7.tmp", true, 6, gone, instance,
       true, false},
  };
  // The folder must exist before the loop, since creating qz7.tmp inside it would fail otherwise.
  CreateDirectoryW((temp + u"sub").c_str(), nullptr);
  // Every case is registered before the single clean-up, so entries to keep and entries to drop
  // are handled in the same run.
  for (const Case& c : cases) {
    if (c.write) Write(c.path, c.daysAgo);
    Register(c.path, c.window, c.instance);
  }
  Qzpf::CDocPropFile(kKey).DeleteStaleFiles();
  for (const Case& c : cases) {
    // The first case never writes its file, so only its value is checked.
    if (c.write) {
      EXPECT_EQ(Exists(c.path), c.fileStays) << c.what;
    }
    EXPECT_EQ(Registered(c.path), c.valueStays) << c.what;
  }
  DestroyWindow(alive);
}

TEST_F(TempFilesTest, MadeFilesAreRegisteredAndAMissingRegisterChangesNothing) {
  Qzpf::CDocPropFile(u"Software\\PCL Office\\Nothing\\TempFile").DeleteStaleFiles();  // no key: nothing to do
  HWND window = CreateWindowExW(0, u"STATIC", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  Qzpf::CDocPropFile files(kKey);
  const std::u16string path = files.CreateTempFile(window);
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(path.compare(0, TempFolder().size(), TempFolder()), 0);
  EXPECT_TRUE(Qzpf::CDocPropFile::IsOwnTempFile(path)) << plat::WideToUtf8(path);
  EXPECT_TRUE(Registered(path));
  std::map<std::u16string, Qzpf::CDocPropFile::Record> registered;
  EXPECT_TRUE(files.ReadRegisteredFiles(&registered));
  EXPECT_EQ(registered.count(path), 1u);
  // Its window lives: the clean-up leaves it.
  files.DeleteStaleFiles();
  EXPECT_TRUE(Exists(path));
  DestroyWindow(window);
}

TEST(TempFileAgeTest, AFileIsStaleAfterAboutFiveDays) {
  const struct {
    // These are high halves of a FILETIME, where one unit is 2^32 times 100 ns, about 429.5
    // seconds. A difference of 1001 is stale and 1000 is not, which puts the limit near 4.97 days.
    // In the third case the file is newer than the clock, where an unsigned subtraction would wrap
    // and look very old.
    DWORD now, written;
    bool stale;
  } cases[] = {{2000, 999, true}, {2000, 1000, false}, {1000, 2000, false}, {5, 5, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(Qzpf::CDocPropFile::IsStale(FILETIME{0, c.now}, FILETIME{0xFFFFFFFF, c.written}), c.stale)
        << c.now << " " << c.written;
  }
}

}  // namespace
