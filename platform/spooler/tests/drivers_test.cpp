// Printer drivers: what is recorded and how it is answered.
#include <gtest/gtest.h>

#include <filesystem>

#include "plat/sysroot.h"
#include "spooler_fixture.h"

namespace {

// Checks that driver records added at levels 2, 3 and 6 come back through the wide and ANSI
// queries with full paths, and that bad input is refused with the right error. Each DriversTest
// case starts with an installed driver, a printer "P" and an open handle to it. Queries go through
// Fetch, which hands back the filled buffer, and the cases then read structures and texts straight
// from those bytes, so the buffer must outlive the pointers. The last case runs on a different
// fixture, where no driver is installed by the test.
class DriversTest : public spltest::SpoolerTest {
 protected:
  void SetUp() override {
    InstallDriver();
    AddPrinter(u"P");
    // Comes last, as the handle is opened on the printer just added.
    h_ = Open(u"P");
  }
  HANDLE h_ = nullptr;
};

// Gives a null pointer a text of its own, so that a null field and an empty one compare as
// different and a failure prints readably.
std::u16string Text(const WCHAR* s) { return s ? std::u16string(s) : std::u16string(u"<null>"); }

std::vector<std::u16string> List(const WCHAR* s) {
  std::vector<std::u16string> out;
  // Steps over each text and its terminator until an empty text ends the list; a null list gives
  // no entries.
  for (; s && *s; s += std::char_traits<char16_t>::length(s) + 1) out.emplace_back(s);
  return out;
}

// The final "3" is the driver version, so drivers of another version have a folder beside this
// one.
const std::u16string kFolder = u"C:\\Windows\\System32\\spool\\drivers\\x64\\3\\";

TEST_F(DriversTest, LevelThreeAnswersFullPathsWithTheSizeProtocol) {
  // The driver, the printer and the handle date from before this call, and the answers below must
  // still hold after it.
  plat::ResetMachineState();
  std::vector<BYTE> buf = Fetch([&](LPBYTE b, DWORD n, LPDWORD need) {
    return GetPrinterDriverW(h_, nullptr, 3, b, n, need);
  });
  ASSERT_GE(buf.size(), sizeof(DRIVER_INFO_3W));
  auto* d = reinterpret_cast<DRIVER_INFO_3W*>(buf.data());
  EXPECT_EQ(3u, d->cVersion);
  EXPECT_EQ(u"PCL Test Driver", Text(d->pName));
  EXPECT_EQ(u"Windows x64", Text(d->pEnvironment));
  // This path lies outside the driver folder and is answered in full, while the files below are
  // answered with the folder in front.
  EXPECT_EQ(u"Z:\\build\\bin\\pclgfx.so", Text(d->pDriverPath));
  EXPECT_EQ(kFolder + u"sample.ddd", Text(d->pDataFile));
  EXPECT_EQ(kFolder + u"pclui.so", Text(d->pConfigFile));
  EXPECT_EQ(kFolder + u"pclhelp.chm", Text(d->pHelpFile));
  // Compared in order, so the list must keep its sequence as well as its entries.
  EXPECT_EQ((std::vector<std::u16string>{kFolder + u"pclui.so", u"Z:\\opt\\pcl\\dmaccess.so", kFolder + u"sample.ddd"}),
            List(d->pDependentFiles));
  EXPECT_EQ(u"<null>", Text(d->pMonitorName));
  EXPECT_EQ(u"RAW", Text(d->pDefaultDataType));
  // The pointers must lead into the buffer just filled, not to memory of the spooler's own.
  ExpectInside(buf, d->pDependentFiles);
  ExpectInside(buf, d->pDefaultDataType);
  // The folder named in the answers has to exist on disk too, with drive C: found below the test's
  // system root.
  EXPECT_TRUE(std::filesystem::is_directory(root_.path() + "/drives/c/Windows/System32/spool/drivers/x64/3"));

  std::vector<BYTE> b2 = Fetch([&](LPBYTE b, DWORD n, LPDWORD need) {
    // The environment's name is accepted in another case than the recorded "Windows x64".
    return GetPrinterDriverW(h_, const_cast<LPWSTR>(u"windows x64"), 2, b, n, need);
  });
  auto* d2 = reinterpret_cast<DRIVER_INFO_2W*>(b2.data());
  EXPECT_EQ(kFolder + u"pclui.so", Text(d2->pConfigFile));
  std::vector<BYTE> b1 = Fetch([&](LPBYTE b, DWORD n, LPDWORD need) {
    return GetPrinterDriverW(h_, nullptr, 1, b, n, need);
  });
  // "PCL Test Driver" has 15 characters; with the terminator that is 16 * 2 = 32 bytes behind the
  // fixed structure, so the size has no slack.
  EXPECT_EQ(sizeof(DRIVER_INFO_1W) + 32, b1.size());
  EXPECT_EQ(u"PCL Test Driver", Text(reinterpret_cast<DRIVER_INFO_1W*>(b1.data())->pName));
}

TEST_F(DriversTest, AnsiFormAnswersTheSameTexts) {
  std::vector<BYTE> buf = Fetch([&](LPBYTE b, DWORD n, LPDWORD need) {
    return GetPrinterDriverA(h_, nullptr, 3, b, n, need);
  });
  ASSERT_GE(buf.size(), sizeof(DRIVER_INFO_3A));
  auto* d = reinterpret_cast<DRIVER_INFO_3A*>(buf.data());
  EXPECT_STREQ("PCL Test Driver", d->pName);
  EXPECT_STREQ("C:\\Windows\\System32\\spool\\drivers\\x64\\3\\sample.ddd", d->pDataFile);
  EXPECT_STREQ("Z:\\build\\bin\\pclgfx.so", d->pDriverPath);
  const char* p = d->pDependentFiles;
  int n = 0;
  // Counts the texts up to the empty one, which shows that the ANSI list has its double
  // terminator.
  for (; *p; p += std::strlen(p) + 1) ++n;
  EXPECT_EQ(3, n);
  EXPECT_EQ(nullptr, d->pMonitorName);
}

TEST_F(DriversTest, EnvironmentsLevelsAndTheDriverFolder) {
  DWORD needed = 0;
  // A known environment for which the printer's driver has no record gives a different error from
  // the unknown name that follows.
  EXPECT_FALSE(GetPrinterDriverW(h_, const_cast<LPWSTR>(u"Windows NT x86"), 3, nullptr, 0, &needed));
  EXPECT_EQ(static_cast<DWORD>(ERROR_UNKNOWN_PRINTER_DRIVER), GetLastError());
  EXPECT_FALSE(GetPrinterDriverW(h_, const_cast<LPWSTR>(u"Amiga"), 3, nullptr, 0, &needed));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_ENVIRONMENT), GetLastError());
  EXPECT_FALSE(GetPrinterDriverW(h_, nullptr, 4, nullptr, 0, &needed));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_LEVEL), GetLastError());

  WCHAR dir[MAX_PATH];
  ASSERT_TRUE(GetPrinterDriverDirectoryW(nullptr, nullptr, 1, reinterpret_cast<LPBYTE>(dir), sizeof dir, &needed));
  const std::u16string expected = u"C:\\Windows\\System32\\spool\\drivers\\x64";
  EXPECT_EQ(expected, dir);
  // The folder has 37 characters, so the size in bytes is (37 + 1) * 2 = 76, terminator included.
  EXPECT_EQ((expected.size() + 1) * 2, needed);
  // One byte too few, 75, must already be refused.
  EXPECT_FALSE(GetPrinterDriverDirectoryW(nullptr, nullptr, 1, reinterpret_cast<LPBYTE>(dir), needed - 1, &needed));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER), GetLastError());
  // The API answers the environment's folder, while DriverFolder adds the version below it.
  EXPECT_EQ(expected + u"\\3", plat::spooler::DriverFolder());
}

TEST_F(DriversTest, AddPrinterDriverChecksWhatItRecords) {
  struct Case {
    DWORD version;
    const char16_t* name;
    const char16_t* env;
    const char16_t* path;
    DWORD level;
    DWORD error;
  } cases[] = {
      {5, u"D", nullptr, u"pclgfx.so", 3, ERROR_INVALID_PARAMETER},
      {1, u"D", nullptr, u"pclgfx.so", 3, ERROR_INVALID_PARAMETER},
      {3, u"", nullptr, u"pclgfx.so", 3, ERROR_INVALID_PARAMETER},
      {3, u"A\\B", nullptr, u"pclgfx.so", 3, ERROR_INVALID_PARAMETER},
      {3, u"D", u"Windows IA64", u"pclgfx.so", 3, ERROR_INVALID_ENVIRONMENT},
      {3, u"D", u"Amiga", u"pclgfx.so", 3, ERROR_INVALID_ENVIRONMENT},
      {3, u"D", nullptr, u"..\\..\\pclgfx.so", 3, ERROR_INVALID_PARAMETER},
      {3, u"D", nullptr, u"sub\\pclgfx.so", 3, ERROR_INVALID_PARAMETER},
      {3, u"D", nullptr, u"..", 3, ERROR_INVALID_PARAMETER},
      {3, u"D", nullptr, u"", 3, ERROR_INVALID_PARAMETER},
      {3, u"D", nullptr, u"pclgfx.so", 4, ERROR_INVALID_LEVEL},
  };
  // Each row departs from an acceptable driver in one respect: the version, the name, the
  // environment, the driver path or the level. Paths with directory parts are refused, so a
  // relative name can't lead out of the driver folder.
  for (const Case& c : cases) {
    // Zeroed, so the fields not set below are NULL and the row's own error is the one that shows.
    DRIVER_INFO_3W d{};
    d.cVersion = c.version;
    d.pName = const_cast<LPWSTR>(c.name);
    d.pEnvironment = const_cast<LPWSTR>(c.env);
    d.pDriverPath = const_cast<LPWSTR>(c.path);
    d.pDataFile = const_cast<LPWSTR>(u"x.ddd");
    d.pConfigFile = const_cast<LPWSTR>(u"pclui.so");
    EXPECT_FALSE(AddPrinterDriverW(nullptr, c.level, reinterpret_cast<LPBYTE>(&d))) << plat::WideToUtf8(c.path);
    EXPECT_EQ(c.error, GetLastError()) << plat::WideToUtf8(c.path);
  }

  // Level 2 records the three files; adding again replaces the record.
  DRIVER_INFO_2W d2{3, const_cast<LPWSTR>(u"PCL Test Driver"), nullptr, const_cast<LPWSTR>(u"gfx2.so"),
                    const_cast<LPWSTR>(u"two.ddd"), const_cast<LPWSTR>(u"ui2.so")};
  // Has the name, default environment and version of the driver from SetUp, so it meets the same
  // record.
  ASSERT_TRUE(AddPrinterDriverW(nullptr, 2, reinterpret_cast<LPBYTE>(&d2))) << GetLastError();
  std::vector<BYTE> buf = Fetch([&](LPBYTE b, DWORD n, LPDWORD need) {
    return GetPrinterDriverW(h_, nullptr, 3, b, n, need);
  });
  auto* d = reinterpret_cast<DRIVER_INFO_3W*>(buf.data());
  EXPECT_EQ(kFolder + u"gfx2.so", Text(d->pDriverPath));
  // Level 2 has no help file or dependent files. NULL here shows that the record was replaced as a
  // whole and nothing of the earlier one was left behind.
  EXPECT_EQ(nullptr, d->pHelpFile);
  EXPECT_EQ(nullptr, d->pDependentFiles);

  plat::spooler::SetUserIsPrinterAdmin(false);
  // The very call that succeeded above, so the missing right is the one thing that can refuse it.
  EXPECT_FALSE(AddPrinterDriverW(nullptr, 2, reinterpret_cast<LPBYTE>(&d2)));
  EXPECT_EQ(static_cast<DWORD>(ERROR_ACCESS_DENIED), GetLastError());
}

// Adds a driver of an environment and driver version at level 6.
void AddDriver6(const char16_t* name, const char16_t* env, DWORD version, const char16_t* driverPath) {
  DRIVER_INFO_6W d{};
  d.cVersion = version;
  d.pName = const_cast<LPWSTR>(name);
  d.pEnvironment = const_cast<LPWSTR>(env);
  d.pDriverPath = const_cast<LPWSTR>(driverPath);
  d.pDataFile = const_cast<LPWSTR>(u"m.ddd");
  d.pConfigFile = const_cast<LPWSTR>(u"ui.so");
  // The two halves differ, so swapping them on the way through the registry would be noticed.
  d.ftDriverDate.dwLowDateTime = 0x89ABCDEF;
  d.ftDriverDate.dwHighDateTime = 0x01234567;
  // Four different 16-bit parts, 1, 2, 3 and 4, show any loss or change of order in the 64-bit
  // value.
  d.dwlDriverVersion = 0x0001000200030004ULL;
  d.pszMfgName = const_cast<LPWSTR>(u"Maker");
  d.pszProvider = const_cast<LPWSTR>(u"Provider");
  // A failed ASSERT leaves just this function; the calling test goes on and fails at its own
  // checks.
  ASSERT_TRUE(AddPrinterDriverW(nullptr, 6, reinterpret_cast<LPBYTE>(&d))) << GetLastError();
}

TEST_F(DriversTest, EnvironmentsAndVersionsAreKeptApartAndEnumerated) {
  // The same name is added twice, apart in both environment and version, and neither may overwrite
  // the other.
  AddDriver6(u"Old Model", u"Windows x64", 2, u"old.so");
  AddDriver6(u"Old Model", u"Windows NT x86", 3, u"old32.dll");
  AddDriver6(u"Another", u"Windows x64", 3, u"Z:\\opt\\another.so");

  std::vector<BYTE> buf;
  DWORD count = 0;
  buf = Fetch([&](LPBYTE b, DWORD n, LPDWORD need) {
    return EnumPrinterDriversW(nullptr, nullptr, 6, b, n, need, &count);
  });
  // Three and not four: without an environment the x64 drivers are listed, which leaves out the
  // x86 "Old Model".
  ASSERT_EQ(3u, count);
  auto* d = reinterpret_cast<DRIVER_INFO_6W*>(buf.data());
  // By driver version, then by name.
  EXPECT_EQ(u"Old Model", Text(d[0].pName));
  EXPECT_EQ(2u, d[0].cVersion);
  // The bare file name is placed in the folder of its own version, 2, not in that of version 3.
  EXPECT_EQ(u"C:\\Windows\\System32\\spool\\drivers\\x64\\2\\old.so", Text(d[0].pDriverPath));
  EXPECT_EQ(u"Maker", Text(d[0].pszMfgName));
  EXPECT_EQ(u"Provider", Text(d[0].pszProvider));
  EXPECT_EQ(nullptr, d[0].pszOEMUrl);
  EXPECT_EQ(0x89ABCDEFu, d[0].ftDriverDate.dwLowDateTime);
  EXPECT_EQ(0x01234567u, d[0].ftDriverDate.dwHighDateTime);
  EXPECT_EQ(0x0001000200030004ULL, d[0].dwlDriverVersion);
  EXPECT_EQ(u"Another", Text(d[1].pName));
  // A path with a drive is kept as it was given.
  EXPECT_EQ(u"Z:\\opt\\another.so", Text(d[1].pDriverPath));
  EXPECT_EQ(u"PCL Test Driver", Text(d[2].pName));
  EXPECT_EQ(0u, d[2].dwlDriverVersion);  // added at level 3
  ExpectInside(buf, d[2].pDependentFiles);

  buf = Fetch([&](LPBYTE b, DWORD n, LPDWORD need) {
    return EnumPrinterDriversW(nullptr, const_cast<LPWSTR>(u"Windows NT x86"), 3, b, n, need, &count);
  });
  ASSERT_EQ(1u, count);
  auto* x86 = reinterpret_cast<DRIVER_INFO_3W*>(buf.data());
  EXPECT_EQ(u"Windows NT x86", Text(x86->pEnvironment));
  // The folder's name for this environment is W32X86, which differs from the environment's own
  // name.
  EXPECT_EQ(u"C:\\Windows\\System32\\spool\\drivers\\W32X86\\3\\old32.dll", Text(x86->pDriverPath));

  // An environment no driver was added to is unknown to the server.
  DWORD needed = 0;
  EXPECT_FALSE(EnumPrinterDriversW(nullptr, const_cast<LPWSTR>(u"Windows IA64"), 3, nullptr, 0, &needed, &count));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_ENVIRONMENT), GetLastError());
  EXPECT_FALSE(EnumPrinterDriversW(nullptr, nullptr, 4, nullptr, 0, &needed, &count));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_LEVEL), GetLastError());
  // The first argument names a server, and one other than this machine is refused.
  EXPECT_FALSE(EnumPrinterDriversW(const_cast<LPWSTR>(u"\\\\elsewhere"), nullptr, 3, nullptr, 0, &needed, &count));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_NAME), GetLastError());

  // The printer keeps its version-3 driver; the x86 folder is its own.
  EXPECT_FALSE(GetPrinterDriverW(h_, const_cast<LPWSTR>(u"Windows NT x86"), 6, nullptr, 0, &needed));
  EXPECT_EQ(static_cast<DWORD>(ERROR_UNKNOWN_PRINTER_DRIVER), GetLastError());
  WCHAR dir[MAX_PATH];
  ASSERT_TRUE(GetPrinterDriverDirectoryW(nullptr, const_cast<LPWSTR>(u"Windows NT x86"), 1,
                                         reinterpret_cast<LPBYTE>(dir), sizeof dir, &needed));
  EXPECT_EQ(std::u16string(u"C:\\Windows\\System32\\spool\\drivers\\W32X86"), dir);
}

using EmptyServer = pcltest::SysRootTest;

TEST_F(EmptyServer, KnowsItsOwnEnvironmentOnly) {
  // Both start at 7, so the zeros expected below prove that the call wrote them.
  DWORD needed = 7, count = 7;
  // Nothing to list is a success even with no buffer, since no bytes are needed.
  EXPECT_TRUE(EnumPrinterDriversW(nullptr, nullptr, 3, nullptr, 0, &needed, &count));
  EXPECT_EQ(0u, needed);
  EXPECT_EQ(0u, count);
  // The same environment is accepted in the test above once a driver was added to it; here none
  // was.
  EXPECT_FALSE(EnumPrinterDriversW(nullptr, const_cast<LPWSTR>(u"Windows NT x86"), 3, nullptr, 0, &needed, &count));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_ENVIRONMENT), GetLastError());
}

}  // namespace
