// The status settings of a printer as the program reads them, and the
// SNMPv3 security block it builds from the per-user credential.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <string>

#include "settings/reg_access.h"
#include "settings/snmp_credential.h"
#include "plat/sysroot.h"
#include "statmon_fixture.h"
#include "win/sysinfo.h"

namespace statmon_test {
namespace {

class SettingsTest : public PrinterTest {
 protected:
  statmon::StatusSettings settings_{kPrinter};
};

TEST_F(SettingsTest, NumbersAreKeptWithinTheirBounds) {
  struct Case {
    const char* value;
    bool present;
    DWORD stored;
    int result;
    int32_t read;
  } cases[] = {
      {"RefreshInt", true, 0, 0, 10},   {"RefreshInt", true, 7, 0, 7},   {"RefreshInt", true, 11, 0, 10},
      {"RefreshInt", true, 1, 0, 1},    {"RefreshInt", false, 0, -1, 0}, {"SNMPVersion", true, 3, 0, 0},
      {"SNMPVersion", true, 2, 0, 2},   {"SNMPVersion", true, 1, 0, 0},
  };
  for (const Case& c : cases) {
    if (c.present) SetNumber(c.value, c.stored);
    else Remove(c.value);
    int32_t read = -5;
    const int r = std::strcmp(c.value, "RefreshInt") == 0 ? settings_.GetUIRefreshIntervalFromReg(&read)
                                                           : settings_.GetSNMPVersionFromReg(&read);
    EXPECT_EQ(c.result, r) << c.value << " " << c.stored;
    if (c.result == 0 || std::strcmp(c.value, "RefreshInt") == 0) {
      EXPECT_EQ(c.read, read) << c.value << " " << c.stored;
    }
  }
}

TEST_F(SettingsTest, TextsThatDoNotFitTheirBufferAreUnreadable) {
  std::string text;
  SetText("DeviceAddress", std::string(600, 'a'));
  EXPECT_EQ(-1, settings_.GetText("DeviceAddress", &text));
  SetText("DeviceAddress", std::string(500, 'a'));
  EXPECT_EQ(0, settings_.GetText("DeviceAddress", &text));
  EXPECT_EQ(500u, text.size());
}

TEST_F(SettingsTest, TheDataFileIsLookedForInTheProgramsFolder) {
  SetText("DataFileName", "status.dat");
  std::string path;
  ASSERT_EQ(0, settings_.GetDataFileNameFromReg("C:\\P\\", &path));
  EXPECT_EQ("C:\\P\\status.dat", path);
  SetText("DataFileName", "D:\\x.dat");
  ASSERT_EQ(0, settings_.GetDataFileNameFromReg("C:\\P\\", &path));
  EXPECT_EQ("C:\\P\\D:\\x.dat", path) << "the folder is put in front of any value";
}

TEST_F(SettingsTest, TheStatusLibraryIsABareFileName) {
  struct Case {
    const char* stored;
    int result;
  } cases[] = {{"pclstatlib.so", 0}, {"../pclstatlib.so", -1}, {"C:\\lib\\x.so", -1}, {"/tmp/x.so", -1},
               {"..", -1},            {"", 0}};
  for (const Case& c : cases) {
    SetText("OrreryFileName", c.stored);
    std::string name = "?";
    EXPECT_EQ(c.result, settings_.GetOrreryFileNameFromReg(&name)) << c.stored;
    if (c.result == 0) {
      EXPECT_EQ(c.stored, name);
    }
  }
}

TEST_F(SettingsTest, APrinterWithoutItsUserEntryHasNoSettings) {
  AddPrinter(u"Bare", kDriver, u"");
  statmon::StatusSettings bare(u"Bare");
  std::string text;
  EXPECT_EQ(-1, bare.GetText("DeviceAddress", &text));
  EXPECT_EQ(-1, bare.SetNumber("BidiLink", 1)) << "a write without the key fails";
  EXPECT_EQ(-1, statmon::StatusSettings(u"").GetText("DeviceAddress", &text));
}

TEST_F(SettingsTest, WritesGoOnlyIntoTheExistingKey) {
  EXPECT_EQ(0, settings_.SetNumber("LastUpdateTm", 1234));
  DWORD v = 0;
  ASSERT_TRUE(GetNumber("LastUpdateTm", &v));
  EXPECT_EQ(1234u, v);
  HKEY parent = nullptr;
  ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\PCL Office\\Status\\P1", 0, KEY_ALL_ACCESS,
                                         &parent));
  ASSERT_EQ(ERROR_SUCCESS, RegDeleteTreeW(parent, u"Printer Bidi"));
  RegCloseKey(parent);
  EXPECT_EQ(-1, settings_.SetNumber("BidiLink", 1)) << "the driver deleted the key: the write fails";
  HKEY gone = nullptr;
  EXPECT_NE(ERROR_SUCCESS, RegOpenKeyExA(HKEY_CURRENT_USER, kKey, 0, KEY_QUERY_VALUE, &gone));
}

TEST_F(SettingsTest, TheSecurityBlockCarriesTheUsersCredentialInItsPlaces) {
  STAT_SECURITY_BLOCK block;
  std::memset(&block, 0xEE, sizeof(block));
  statmon::FillSecurityBlock(&block);
  const auto* bytes = reinterpret_cast<const unsigned char*>(&block);
  // Golden layout: the name at 0, codes 2, 1, 1 little-endian at 64, the
  // pass phrases at 76 and 140, zeros up to the end.
  std::string expected(716, '\0');
  expected.replace(0, 8, "Pmonitor");
  expected.replace(64, 12, std::string("\x02\0\0\0\x01\0\0\0\x01\0\0\0", 12));
  expected.replace(76, 20, "Hq7Lm2Vx9Rt4Bn8Kc3Zs");
  expected.replace(140, 20, "Gw5Dp1Yf6Nj0Ck2Mb7Te");
  EXPECT_EQ(expected, std::string(reinterpret_cast<const char*>(bytes), 716));

  // The defaults were written into the user's own file, which only the user
  // reads; a value changed there is what the next block carries.
  char16_t folder[260] = {0};
  ASSERT_EQ(0, SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, 0, folder));
  const std::string file = plat::ToHostPath(folder) + "/statmon/snmpv3.ini";
  struct stat st {};
  ASSERT_EQ(0, stat(file.c_str(), &st));
  EXPECT_EQ(0600u, st.st_mode & 0777);
  std::ofstream(file) << "User=site-user\nAuthPassphrase=" << std::string(70, 'x') << "\n";
  statmon::FillSecurityBlock(&block);
  EXPECT_STREQ("site-user", block.userName);
  EXPECT_EQ(std::string(63, 'x'), std::string(block.authPassphrase)) << "a pass phrase keeps 63 characters";
  EXPECT_STREQ("Gw5Dp1Yf6Nj0Ck2Mb7Te", block.privPassphrase);
}

}  // namespace
}  // namespace statmon_test
