// The manager over a scripted status library: what it passes to each
// library call, the binding's layout and mode from the library's name, the
// mapping of results, and the limits on what a library may answer.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>

#include "manager_support.h"
#include "plugin_if.h"
#include "win/error.h"
#include "win/registry.h"

namespace statinfo_test {
namespace {

using statinfo::JobLayout;
using statinfo::ConnectMode;

// The expected rows turn on the last character before the extension. '2' gives no layout and '3'
// the old one; '4' gives the current layout in basic mode, and '5' or the 'b' of "pclstatlib" the
// current layout in extended mode. The folder is skipped and the extension may be absent, as in
// the last row.
TEST(StatusBinding, LayoutAndModeFromTheLibraryName) {
  struct Case {
    const char* name;
    JobLayout layout;
    ConnectMode mode;
  };
  const Case cases[] = {
      {"zrt3.so", statinfo::kLayoutOld, statinfo::kConnectBasic},
      {"zrt2.so", statinfo::kLayoutNone, statinfo::kConnectBasic},
      {"zrt\x90.so", statinfo::kLayoutNone, statinfo::kConnectBasic},  // bytes from 0x80 count as below
      {".so", statinfo::kLayoutNone, statinfo::kConnectBasic},
      {"zrt4.so", statinfo::kLayoutCurrent, statinfo::kConnectBasic},
      {"zrt5.so", statinfo::kLayoutCurrent, statinfo::kConnectExtended},
      {"pclstatlib.so", statinfo::kLayoutCurrent, statinfo::kConnectExtended},
      {"C:\\lib\\zrt3", statinfo::kLayoutOld, statinfo::kConnectBasic},
  };
  for (const Case& c : cases) {
    // Both variables start without a value, so STAT_LayoutFromName has to write them even when the
    // name yields no layout.
    JobLayout layout;
    ConnectMode mode;
    statinfo::STAT_LayoutFromName(c.name, &layout, &mode);
    EXPECT_EQ(layout, c.layout) << c.name;
    EXPECT_EQ(mode, c.mode) << c.name;
  }
}

TEST(StatusBinding, LibraryResultsMapToManagerCodes) {
  struct Case {
    int32_t library, manager;
  };
  // The sign matters for 3: the library's 3 becomes -3, while a -3 from the library itself ends up
  // as -9999. A caller that sees -3 can therefore tell it came from 3. Positive results other than
  // 3 are errors here too, and just 0 means success.
  const Case cases[] = {{0, 0},   {3, -3},  {-1, -1}, {-2, -2},       {-4, -4},       {-5, -5}, {-6, -6},
                        {-11, -11}, {-3, -9999}, {1, -9999}, {2, -9999}, {-12, -9999}, {4, -9999}};
  for (const Case& c : cases) EXPECT_EQ(statinfo::STAT_MapResult(c.library), c.manager) << c.library;
}

// Each test scripts a fake library through exported functions and reads back the calls it
// received. The manager and the fixture load that library separately, so the tests rely on both
// loads reaching one module instance; with two instances the script would never reach the manager.
class StatusManagerFake : public pcltest::SysRootTest {
 protected:
  // Loads through the manager first, then takes a second handle by full path to reach the control
  // exports. The reset comes last so that a test starts with an empty log and no script left by an
  // earlier test. The function returns void because the ASSERT macros need that.
  void Load(const char* library) {
    manager_ = NewManager();
    ASSERT_TRUE(manager_);
    ASSERT_TRUE(manager_->Create(library));
    fake_ = LoadLibraryW(plat::ToWinPath(std::string(PCLTEST_BIN_DIR) + "/" + library).c_str());
    ASSERT_NE(fake_, nullptr);
    set_ = reinterpret_cast<void (*)(const char*, int64_t)>(GetProcAddress(fake_, "FakeZrt_Set"));
    failOn_ = reinterpret_cast<void (*)(const char*)>(GetProcAddress(fake_, "FakeZrt_FailOn"));
    log_ = reinterpret_cast<const char* (*)()>(GetProcAddress(fake_, "FakeZrt_Log"));
    ASSERT_TRUE(set_ && failOn_ && log_);
    set_("reset", 0);
  }
  // The data file belongs to all managers together, so one left open would make OpenDataFile fail
  // in the next test. The manager is released before the fixture gives up its own handle to the
  // library.
  void TearDown() override {
    if (manager_) manager_->CloseDataFile();
    manager_.reset();
    if (fake_) FreeLibrary(fake_);
  }
  std::string Log() const { return log_(); }
  // The length passed for the community counts its terminating zero: "office" goes in as 7 and "x"
  // as 2, which are the numbers the log shows after the community.
  int32_t Connect(const char* address, int32_t version = 0, const char* community = "",
                  uint32_t timeout = 3000) {
    return manager_->Connect(address, version, nullptr, community, static_cast<uint32_t>(std::strlen(community) + 1),
                             timeout, 1);
  }

  ManagerPtr manager_;
  HMODULE fake_ = nullptr;
  void (*set_)(const char*, int64_t) = nullptr;
  void (*failOn_)(const char*) = nullptr;
  const char* (*log_)() = nullptr;
};

TEST_F(StatusManagerFake, LoadingTakesOnlyABareNameFromItsOwnFolder) {
  manager_ = NewManager();
  ASSERT_TRUE(manager_);
  EXPECT_EQ(manager_->Connect("1.2.3.4", 0, nullptr, "", 1, 3000, 1), -6);  // nothing loaded
  // The first library loads by its bare name further down, so the refusals of "../bin/", "/tmp/",
  // "C:" and "sub\\" are about the form of the name. The last entry has an allowed form but names
  // no library in the folder.
  for (const char* refused : {"", "../bin/fakezrt5.so", "/tmp/fakezrt5.so", "C:fakezrt5.so", "sub\\fakezrt5.so",
                              "missing5.so"}) {
    EXPECT_FALSE(manager_->Create(refused)) << refused;
  }
  EXPECT_FALSE(manager_->Create(nullptr));
  EXPECT_TRUE(manager_->Destroy());  // nothing loaded is fine too
  ASSERT_TRUE(manager_->Create("fakezrt5.so"));
  EXPECT_FALSE(manager_->Create("fakezrt4.so"));  // the first library stays
  EXPECT_TRUE(manager_->Destroy());
}

TEST_F(StatusManagerFake, ConnectInExtendedMode) {
  Load("fakezrt5.so");
  struct Case {
    const char* address;
    int32_t version;
    const char* community;
    int32_t result;
    const char* log;
  };
  const Case cases[] = {
      // An empty community reads with "public"; no write community is set
      // on this machine, so none is sent.
      {"10.0.0.5", 0, "", 0, "Init;Command CmdSetCommunityGetOption public 7;InitDevice 10.0.0.5 1 3000 1;"},
      {"10.0.0.5", 0, "office", 0,
       "Init;Command CmdSetCommunityGetOption office 7;Command CmdSetCommunityWrite office 7;"
       "InitDevice 10.0.0.5 1 3000 1;"},
      {"10.0.0.5", 2, "office", 0,
       "Init;Command CmdSetCommunityGetOption office 7;Command CmdSetCommunityWrite office 7;"
       "InitDeviceEx 10.0.0.5 1 2 3000 1;"},
      {"fe80::1", 0, "office", 0,
       "Init;Command CmdSetCommunityGetOption office 7;Command CmdSetCommunityWrite office 7;"
       "InitDeviceEx fe80::1 5 0 3000 1;"},
      {"0000000A:0123456789AB", 0, "x", 0,
       "Init;Command CmdSetCommunityGetOption x 2;Command CmdSetCommunityWrite x 2;"
       "InitDevice 0000000A:0123456789AB 2 3000 1;"},
      {"256.1.1.1", 0, "x", -2, "Init;UnInit;"},
      {"1.2.3.4x", 0, "x", -2, "Init;UnInit;"},
      {"printer.example", 0, "x", -2, "Init;UnInit;"},
      {"a:b", 0, "x", -2, "Init;UnInit;"},
      {"::1", 0, "x", 0,
       "Init;Command CmdSetCommunityGetOption x 2;Command CmdSetCommunityWrite x 2;InitDeviceEx ::1 5 0 3000 1;"},
  };
  // The log is compared as a whole string, so it is cleared before each case and read before
  // Disconnect, whose own calls would otherwise be part of it.
  for (const Case& c : cases) {
    set_("reset", 0);
    EXPECT_EQ(Connect(c.address, c.version, c.community), c.result) << c.address;
    EXPECT_EQ(Log(), c.log) << c.address;
    manager_->Disconnect();
  }
  // A time-out of 0 is refused before the library is asked.
  set_("reset", 0);
  // The log fixes where this check sits: the address has passed and both communities are already
  // sent, yet InitDevice is missing and UnInit closes the attempt.
  EXPECT_EQ(Connect("10.0.0.5", 0, "x", 0), -2);
  EXPECT_EQ(Log(), "Init;Command CmdSetCommunityGetOption x 2;Command CmdSetCommunityWrite x 2;UnInit;");
}

TEST_F(StatusManagerFake, WriteCommunityOfAnEmptyCommunityIsTheMachinesSetting) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Vantrel\\Harborline\\Client\\StatusInfo", 0, nullptr, 0,
                            KEY_WRITE, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  const char16_t value[] = u"s3cret";
  // The size is in bytes and includes the terminating zero, as REG_SZ expects: seven UTF-16 units
  // make 14 bytes. The library receives the value as narrow text, with a length of 7.
  ASSERT_EQ(RegSetValueExW(key, u"WriteCommunity", 0, REG_SZ, reinterpret_cast<const BYTE*>(value), sizeof(value)),
            ERROR_SUCCESS);
  RegCloseKey(key);
  Load("fakezrt5.so");
  // The empty community still reads with "public"; the stored value replaces the write community
  // alone.
  EXPECT_EQ(Connect("10.0.0.5"), 0);
  EXPECT_EQ(Log(),
            "Init;Command CmdSetCommunityGetOption public 7;Command CmdSetCommunityWrite s3cret 7;"
            "InitDevice 10.0.0.5 1 3000 1;");
}

// Version 2 and a community are given on purpose. In extended mode they would lead to two commands
// and InitDeviceEx, whereas here the plain InitDevice is called and both are dropped.
TEST_F(StatusManagerFake, BasicModeSendsNoCommunityAndRefusesIPv6) {
  Load("fakezrt4.so");
  EXPECT_EQ(Connect("fe80::1", 2, "office"), -2);
  EXPECT_EQ(Log(), "Init;UnInit;");
  set_("reset", 0);
  EXPECT_EQ(Connect("10.0.0.5", 2, "office"), 0);
  EXPECT_EQ(Log(), "Init;InitDevice 10.0.0.5 1 3000 1;");
}

TEST_F(StatusManagerFake, CommandsAndResults) {
  Load("fakezrt5.so");
  uint32_t length = 5;
  // The one log entry expected below shows that the unlisted command and the null one are turned
  // down by the manager with -2 and never reach the library. The length of 5 is "find" with its
  // terminating zero.
  EXPECT_EQ(manager_->CommandString("CmdSetCommunityFind", "find", &length), 0);
  EXPECT_EQ(manager_->CommandString("CmdReboot", "now", &length), -2);
  EXPECT_EQ(manager_->CommandString(nullptr, "now", &length), -2);
  EXPECT_EQ(Log(), "Command CmdSetCommunityFind find 5;");
  struct Case {
    int32_t library, manager;
  };
  // Here the codes travel through a real Connect, not through the mapping function alone. It adds
  // -7, which passes unchanged.
  for (const Case& c : {Case{3, -3}, Case{-3, -9999}, Case{-7, -7}, Case{1, -9999}}) {
    set_("failResult", c.library);
    failOn_("InitDevice");
    EXPECT_EQ(Connect("10.0.0.5"), c.manager) << c.library;
  }
  // This replaces InitDevice as the failing call. The last Connect above failed, yet CancelJob
  // still gets its answer from the library: FALSE while Cancel is scripted to fail, TRUE once the
  // script is cleared.
  failOn_("Cancel");
  set_("failResult", -1);
  EXPECT_FALSE(manager_->CancelJob("7"));
  failOn_("");
  EXPECT_TRUE(manager_->CancelJob("7"));
  EXPECT_FALSE(manager_->CancelJob(nullptr));
  char name[512];
  EXPECT_FALSE(manager_->GetPrinterName(nullptr));
  EXPECT_FALSE(manager_->GetPrinterName(name));  // the library has no option reader: -6
}

TEST_F(StatusManagerFake, FailedStepClearsEverything) {
  Load("fakezrt5.so");
  ASSERT_EQ(Connect("10.0.0.5"), 0);
  set_("active", 3);
  set_("toners", 2);
  set_("trays", 2);
  // 63 sets the six lowest bits, which request the status and all the lists. This good refresh
  // comes first so that the empty results at the end are known to differ from a filled state.
  ASSERT_EQ(manager_->Refresh(63), 0);
  EXPECT_EQ(manager_->GetPrinterStatus(), STAT_PRINTER_READY);
  EXPECT_EQ(manager_->GetNumberOfActiveJobInfo(), 3u);
  // Only the named bits ask the library, in the fixed order.
  set_("reset", 0);
  EXPECT_EQ(manager_->Refresh(STAT_REQUEST_TONERS | STAT_REQUEST_PRINTER_STATUS), 0);
  EXPECT_EQ(Log(), "RefreshOptions;Devices;Device;Printer;Toners;");
  set_("reset", 0);
  // 64 is the next bit above those six and names no request, so the options are refreshed and no
  // device call follows.
  EXPECT_EQ(manager_->Refresh(64), 0);
  EXPECT_EQ(Log(), "RefreshOptions;");
  set_("active", 3);
  set_("trays", 2);
  // One failing step has to empty the whole result, lists of other steps included. Otherwise a
  // caller could show a mix of fresh and stale data next to an error code.
  set_("failResult", -4);
  failOn_("Trays");
  EXPECT_EQ(manager_->Refresh(63), -4);
  EXPECT_EQ(manager_->GetPrinterStatus(), STAT_PRINTER_NO_STATUS);
  EXPECT_EQ(manager_->GetNumberOfActiveJobInfo(), 0u);
  EXPECT_EQ(manager_->GetNumberOfPaperTrayInfo(), 0u);
  EXPECT_EQ(manager_->GetNumberOfTonerInfo(), 0u);
}

TEST_F(StatusManagerFake, CountsAreBoundedByThePools) {
  Load("fakezrt5.so");
  ASSERT_TRUE(manager_->OpenDataFile(WinPath(STATINFO_SAMPLE_DATA_FILE).c_str()));
  ASSERT_EQ(Connect("10.0.0.5"), 0);
  // A library that claims billions of alerts and completed jobs.
  set_("alerts", 0xFFFFFFFF);
  // The script value is 64 bits wide, so the count arrives as 4294967295 and not as -1.
  set_("completed", 0xFFFFFFFF);
  set_("active", 30);
  set_("trays", 9);
  set_("toners", 100);
  // A manager that asked for each claimed entry would make billions of calls. The time limit
  // catches that even when the resulting counts are right.
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(manager_->Refresh(63), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  EXPECT_EQ(manager_->GetNumberOfAlertInfo(), 256u);
  EXPECT_STREQ(manager_->GetAlertInfo(255), "8 808 Paper out: load paper into the tray.");
  // The 25 active jobs of the highest indexes, highest first.
  ASSERT_EQ(manager_->GetNumberOfActiveJobInfo(), 25u);
  // Thirty jobs have indexes 0 to 29. Keeping 25 from the top leaves 29 down to 5, so position 24
  // holds 29 - 24 = 5.
  EXPECT_STREQ(manager_->GetActiveJobInfo(0)->GetIdentifierOnSystem(), "29");
  EXPECT_STREQ(manager_->GetActiveJobInfo(24)->GetIdentifierOnSystem(), "5");
  EXPECT_EQ(manager_->GetActiveJobInfo(25), nullptr);
  EXPECT_EQ(manager_->GetActiveJobInfo(0xFFFFFFFFu), nullptr);
  // Completed jobs: newest first (minute = index % 60), 25 kept.
  ASSERT_EQ(manager_->GetNumberOfCompletedJobInfo(), 25u);
  // Indexes 59 and 119 both have minute 59. Equal times keep the order in which they were read, so
  // 59 stays ahead of 119.
  EXPECT_STREQ(manager_->GetCompletedJobInfo(0)->GetIdentifierOnSystem(), "59");
  EXPECT_STREQ(manager_->GetCompletedJobInfo(1)->GetIdentifierOnSystem(), "119");
  // Eight trays read, the manual one skipped; names without an end are cut.
  ASSERT_EQ(manager_->GetNumberOfPaperTrayInfo(), 7u);
  // A name that fills its field without an end is cut to 319 characters, which leaves one of 320
  // bytes for the terminating zero. The toner colour key below follows the same rule with 255 and
  // 256.
  EXPECT_EQ(std::string(manager_->GetPaperTrayInfo(0)->GetTrayName()), std::string(319, 'T'));
  // 64 toners; a capacity of 0 gives 0 percent.
  ASSERT_EQ(manager_->GetNumberOfTonerInfo(), 64u);
  EXPECT_EQ(manager_->GetTonerInfo(0)->GetTonerLevelPercent(), 0);
  EXPECT_EQ(std::string(manager_->GetTonerInfo(0)->GetTonerColorKey()), std::string(255, 'c'));
}

TEST_F(StatusManagerFake, OldJobRecordsAreConverted) {
  Load("fakezrt3.so");
  ASSERT_EQ(Connect("10.0.0.5"), 0);
  set_("completed", 2);
  ASSERT_EQ(manager_->Refresh(STAT_REQUEST_COMPLETED_JOBS), 0);
  ASSERT_EQ(manager_->GetNumberOfCompletedJobInfo(), 2u);
  IBDCompletedJobInfo* j = manager_->GetCompletedJobInfo(0);
  // Job 1 precedes job 0 because it is the newer one. The identifier and client ID come out as
  // empty text and not null, since EXPECT_STREQ tells the two apart.
  EXPECT_STREQ(j->GetJobName(), "job 1");
  EXPECT_STREQ(j->GetReason(), "Unknown Reason");
  EXPECT_STREQ(j->GetIdentifierOnSystem(), "");
  EXPECT_STREQ(j->GetClientID(), "");
  EXPECT_STREQ(j->GetType(), "Print");
}

TEST_F(StatusManagerFake, DataFileIsSharedByEveryManager) {
  Load("fakezrt5.so");
  // The second manager never opens the file itself. Its lookups succeed because the open file is
  // state of the module, not of one object.
  ManagerPtr other = NewManager();
  ASSERT_TRUE(manager_->OpenDataFile(WinPath(STATINFO_SAMPLE_DATA_FILE).c_str()));
  EXPECT_FALSE(other->OpenDataFile(WinPath(STATINFO_SAMPLE_DATA_FILE).c_str()));  // open already
  EXPECT_EQ(other->GetNumberOfMachineName("C45"), 2u);
  EXPECT_STREQ(other->GetMachineName(1, "C45"), "Office Colour MFP C45N");
  // Two names match, so 0 and 1 are the valid indexes; 2 gives empty text and not null.
  EXPECT_STREQ(other->GetMachineName(2, "C45"), "");
  EXPECT_TRUE(other->IsUseMachineNameSection());
  EXPECT_TRUE(other->IsUsePaperTypeSection());
  EXPECT_TRUE(other->IsUsePaperColorSection());
  STAT_BITMAP picture = other->GetImage("printer");
  ASSERT_NE(picture, nullptr);
  // The caller owns the bitmap that GetImage returns and has to delete it.
  EXPECT_TRUE(DeleteObject(static_cast<HGDIOBJ>(picture)));
  EXPECT_EQ(other->GetImage("nothing"), nullptr);
  // FALSE does not mean that the close failed: the next lookup, through the first manager, finds
  // no picture any more.
  EXPECT_FALSE(other->CloseDataFile());
  EXPECT_EQ(manager_->GetImage("printer"), nullptr);  // closed for both
  EXPECT_FALSE(manager_->CloseDataFile());
}

}  // namespace
}  // namespace statinfo_test
