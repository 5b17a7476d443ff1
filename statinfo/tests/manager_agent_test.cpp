// The manager against a real SNMP agent on 127.0.0.1 (snmpsim serving the
// sample printer's recorded data), through the status library stand-in.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "manager_support.h"
#include "snmp_agent_fixture.h"
#include "win/error.h"
#include "win/registry.h"

namespace statinfo_test {
namespace {

// Starts the agent and the manager; ends the test when that fails or
// snmpsim is missing.
#define START_AGENT(...)                               \
  do {                                                 \
    StartAgent(__VA_ARGS__);                           \
    if (HasFatalFailure() || IsSkipped()) return;      \
  } while (0)

class StatusManagerAgent : public pcltest::SysRootTest {
 protected:
  void StartAgent(const std::vector<std::pair<std::string, std::string>>& communities) {
    if (pcltest::SnmpAgent::Program().empty()) {
      GTEST_SKIP() << "snmpsim (snmpsimd) is not installed; tools/setup.sh installs it";
    }
    std::string error;
    ASSERT_TRUE(agent_.Start(communities, &error)) << error;
    setenv("PCLDRV_SNMP_PORT", std::to_string(agent_.port()).c_str(), 1);
    manager_ = NewManager();
    ASSERT_TRUE(manager_);
    ASSERT_TRUE(manager_->OpenDataFile(WinPath(STATINFO_SAMPLE_DATA_FILE).c_str()));
    ASSERT_TRUE(manager_->Create(STATUSLIB_NAME));
  }
  int32_t Connect(const std::string& community, uint32_t timeoutMs = 2000, uint32_t retries = 1) {
    return manager_->Connect("127.0.0.1", STAT_SNMP_COMMUNITY, nullptr, community.c_str(),
                             static_cast<uint32_t>(community.size() + 1), timeoutMs, retries);
  }
  void TearDown() override {
    if (manager_) {
      manager_->Disconnect();
      manager_->Destroy();
      manager_->CloseDataFile();
    }
    manager_.reset();
  }

  pcltest::SnmpAgent agent_;
  ManagerPtr manager_;
};

TEST_F(StatusManagerAgent, ReadsStatusAlertsJobsTraysAndToners) {
  START_AGENT({{"printing", "printing.snmprec"}});
  ASSERT_EQ(Connect("printing"), 0);
  ASSERT_EQ(manager_->Refresh(63), 0);
  EXPECT_EQ(manager_->GetPrinterStatus(), STAT_PRINTER_READY);
  char name[512] = {0};
  ASSERT_TRUE(manager_->GetPrinterName(name));
  EXPECT_STREQ(name, "OFFICE-C45");

  // Alerts the data file knows, in the printer's order; the third is unknown.
  ASSERT_EQ(manager_->GetNumberOfAlertInfo(), 2u);
  EXPECT_STREQ(manager_->GetAlertInfo(0), "8 808 Paper out: load paper into the tray.");
  EXPECT_STREQ(manager_->GetAlertInfo(1), "11 1104 Toner low: have a new cartridge ready.");
  EXPECT_EQ(manager_->GetAlertInfo(2), nullptr);

  // Active jobs: the last of the printer's list first.
  struct Active {
    const char *name, *owner, *status, *type, *id, *client;
  };
  const Active active[] = {
      {"Fax to sales", "carol", "Pending", "Fax", "104", "carol"},
      {"Poster", "alice", "Held", "Print", "103", "alice"},
      {"Invoice 4711", "bob", "Pending", "Print", "102", "acct-bob"},
      {"Quarterly report.pdf", "alice", "Processing", "Print", "101", "alice"},
  };
  ASSERT_EQ(manager_->GetNumberOfActiveJobInfo(), 4u);
  for (uint32_t i = 0; i < 4; ++i) {
    IBDActiveJobInfo* j = manager_->GetActiveJobInfo(i);
    ASSERT_NE(j, nullptr);
    EXPECT_STREQ(j->GetJobName(), active[i].name);
    EXPECT_STREQ(j->GetOwner(), active[i].owner);
    EXPECT_STREQ(j->GetStatus(), active[i].status);
    EXPECT_STREQ(j->GetType(), active[i].type);
    EXPECT_STREQ(j->GetIdentifierOnSystem(), active[i].id);
    EXPECT_STREQ(j->GetClientID(), active[i].client);
    EXPECT_STREQ(j->GetCopies(), "0");
  }
  EXPECT_STREQ(manager_->GetActiveJobInfo(3)->GetSubmissionTime(), "9:58:00 AM   Saturday, December 19, 2026");
  EXPECT_EQ(manager_->GetActiveJobInfo(4), nullptr);

  // Completed jobs: newest completion first, equal times in the printer's
  // order, a job without a date last.
  struct Completed {
    const char *name, *reason, *time;
  };
  const Completed completed[] = {
      {"Draft", "Cancelled", "10:05:00 AM   Saturday, December 19, 2026"},
      {"Memo", "Normal", "10:00:00 AM   Saturday, December 19, 2026"},
      {"Big scan", "Aborted", "10:00:00 AM   Saturday, December 19, 2026"},
      {"-", "Normal", ""},  // the printer gave no time: none shown
  };
  ASSERT_EQ(manager_->GetNumberOfCompletedJobInfo(), 4u);
  for (uint32_t i = 0; i < 4; ++i) {
    IBDCompletedJobInfo* j = manager_->GetCompletedJobInfo(i);
    EXPECT_STREQ(j->GetJobName(), completed[i].name);
    EXPECT_STREQ(j->GetStatus(), "Completed");
    EXPECT_STREQ(j->GetReason(), completed[i].reason);
    EXPECT_STREQ(j->GetCompletionTime(), completed[i].time);
  }

  // Trays: the MIB's ten-thousandths of an inch and micrometres both end as
  // paper sizes; the manual feed is not listed; the capacity the printer
  // reports is shown with the level, a level it does not know in words.
  struct Tray {
    const char *name, *stock, *level;
    int32_t percent;
    const char* colour;
  };
  const Tray trays[] = {
      {"Tray 1 (500 sheets)", "Letter, Plain", "0% (0 of 500 sheets)", 0, "White"},
      {"Tray 2 (500 sheets)", "A4, Plain", "70% (350 of 500 sheets)", 70, "White"},
      {"Optional tray", "A3, Recycled", "Unknown (1000 sheets)", 0, "Blue"},
      {"Large capacity tray", "Custom (100 x 200 mm), Thick", "100% (2000 of 2000 sheets)", 100, "Yellow"},
  };
  ASSERT_EQ(manager_->GetNumberOfPaperTrayInfo(), 4u);
  for (uint32_t i = 0; i < 4; ++i) {
    IBDPaperTrayInfo* t = manager_->GetPaperTrayInfo(i);
    EXPECT_STREQ(t->GetTrayName(), trays[i].name);
    EXPECT_STREQ(t->GetPaperStock(), trays[i].stock);
    EXPECT_STREQ(t->GetPaperLevel(), trays[i].level);
    EXPECT_EQ(t->GetPaperLevelPercent(), trays[i].percent);
    EXPECT_STREQ(t->GetPaperColor(), trays[i].colour);
  }

  // Toners: the four toner supplies, not the waste box; the yellow one's
  // "at least one unit remains" is no share of the capacity.
  struct Toner {
    const char *colour, *key;
    int32_t level, percent;
  };
  const Toner toners[] = {{"Cyan", "cyan", 80, 80}, {"Magenta", "magenta", 60, 60}, {"Yellow", "yellow", -3, 0},
                          {"Black", "black", 5, 5}};
  ASSERT_EQ(manager_->GetNumberOfTonerInfo(), 4u);
  for (uint32_t i = 0; i < 4; ++i) {
    IBDTonerInfo* t = manager_->GetTonerInfo(i);
    EXPECT_STREQ(t->GetTonerColor(), toners[i].colour);
    EXPECT_STREQ(t->GetTonerColorKey(), toners[i].key);
    EXPECT_STREQ(t->GetTonerName(), "");
    EXPECT_EQ(t->GetMaxCapacity(), 100);
    EXPECT_EQ(t->GetCurrentLevel(), toners[i].level);
    EXPECT_EQ(t->GetTonerLevelPercent(), toners[i].percent);
  }
  // A clone outlives the next refresh.
  IBDTonerInfo* kept = manager_->GetTonerInfo(3)->Clone();
  ASSERT_EQ(manager_->Refresh(STAT_REQUEST_PRINTER_STATUS), 0);
  EXPECT_STREQ(kept->GetTonerColorKey(), "black");
  kept->Release();
}

TEST_F(StatusManagerAgent, PrinterStatusFollowsTheReportedState) {
  START_AGENT({{"idle", "idle.snmprec"}, {"down", "down.snmprec"}, {"warmup", "warmup.snmprec"}});
  struct Case {
    const char* community;
    int32_t status;
  };
  // Idle is ready; "other" with the device down and the door open, and
  // warming up, are not.
  const Case cases[] = {{"idle", STAT_PRINTER_READY}, {"down", STAT_PRINTER_NOT_READY},
                        {"warmup", STAT_PRINTER_NOT_READY}};
  for (const Case& c : cases) {
    ASSERT_EQ(Connect(c.community), 0) << c.community;
    ASSERT_EQ(manager_->Refresh(STAT_REQUEST_PRINTER_STATUS), 0) << c.community;
    EXPECT_EQ(manager_->GetPrinterStatus(), c.status) << c.community;
    manager_->Disconnect();
  }
}

TEST_F(StatusManagerAgent, RefreshByBitsRebuildsOnlyTheNamedLists) {
  START_AGENT({{"printing", "printing.snmprec"}, {"idle", "idle.snmprec"}});
  ASSERT_EQ(Connect("printing"), 0);
  ASSERT_EQ(manager_->Refresh(63), 0);
  manager_->Disconnect();
  // The same manager now talks to the idle printer: only the toners are
  // asked for, every other list keeps what the printing one answered.
  ASSERT_EQ(Connect("idle"), 0);
  ASSERT_EQ(manager_->Refresh(STAT_REQUEST_TONERS), 0);
  EXPECT_EQ(manager_->GetNumberOfTonerInfo(), 1u);
  EXPECT_STREQ(manager_->GetTonerInfo(0)->GetTonerColor(), "Black");
  EXPECT_EQ(manager_->GetNumberOfPaperTrayInfo(), 4u);
  EXPECT_EQ(manager_->GetNumberOfAlertInfo(), 2u);
  EXPECT_EQ(manager_->GetNumberOfActiveJobInfo(), 4u);
  EXPECT_EQ(manager_->GetNumberOfCompletedJobInfo(), 4u);
  ASSERT_EQ(manager_->Refresh(STAT_REQUEST_ALERTS | STAT_REQUEST_PAPER_TRAYS), 0);
  EXPECT_EQ(manager_->GetNumberOfAlertInfo(), 0u);
  EXPECT_EQ(manager_->GetNumberOfPaperTrayInfo(), 2u);
  EXPECT_EQ(manager_->GetNumberOfActiveJobInfo(), 4u);
  // No bit: nothing is asked and nothing changes.
  EXPECT_EQ(manager_->Refresh(0), 0);
  EXPECT_EQ(manager_->GetNumberOfActiveJobInfo(), 4u);
}

TEST_F(StatusManagerAgent, StoppedAgentTimesOutInsteadOfHanging) {
  START_AGENT({{"printing", "printing.snmprec"}});
  ASSERT_EQ(Connect("printing", 300, 0), 0);
  ASSERT_EQ(manager_->Refresh(63), 0);
  agent_.Stop();
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(manager_->Refresh(63), -1);
  // A failed refresh leaves nothing of what was read before.
  EXPECT_EQ(manager_->GetPrinterStatus(), STAT_PRINTER_NO_STATUS);
  EXPECT_EQ(manager_->GetNumberOfTonerInfo(), 0u);
  EXPECT_EQ(manager_->GetNumberOfActiveJobInfo(), 0u);
  char name[512];
  EXPECT_FALSE(manager_->GetPrinterName(name));
  EXPECT_FALSE(manager_->CancelJob("102"));
  manager_->Disconnect();
  EXPECT_EQ(Connect("printing", 300, 0), -1);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST_F(StatusManagerAgent, CancelReachesTheAgentAsASet) {
  START_AGENT({{"printing", "printing.snmprec"}, {"public", "printing.snmprec"}});
  // An empty community reads with "public"; without a configured write
  // community no write is possible.
  ASSERT_EQ(Connect(""), 0);
  EXPECT_FALSE(manager_->CancelJob("102"));
  manager_->Disconnect();

  ASSERT_EQ(Connect("printing"), 0);
  EXPECT_FALSE(manager_->CancelJob("999"));
  EXPECT_FALSE(manager_->CancelJob("102; reboot"));
  ASSERT_TRUE(manager_->CancelJob("102"));
  // The agent now holds the job as cancelled: it left the active list.
  ASSERT_EQ(manager_->Refresh(STAT_REQUEST_ACTIVE_JOBS | STAT_REQUEST_COMPLETED_JOBS), 0);
  ASSERT_EQ(manager_->GetNumberOfActiveJobInfo(), 3u);
  for (uint32_t i = 0; i < 3; ++i) EXPECT_STRNE(manager_->GetActiveJobInfo(i)->GetIdentifierOnSystem(), "102");
  bool found = false;
  for (uint32_t i = 0; i < manager_->GetNumberOfCompletedJobInfo(); ++i) {
    IBDCompletedJobInfo* j = manager_->GetCompletedJobInfo(i);
    if (std::string(j->GetIdentifierOnSystem()) == "102") {
      found = true;
      EXPECT_STREQ(j->GetReason(), "Cancelled");
    }
  }
  EXPECT_TRUE(found);
}

TEST_F(StatusManagerAgent, ConfiguredWriteCommunityServesAnEmptyCommunity) {
  START_AGENT({{"public", "printing.snmprec"}, {"writer", "printing.snmprec"}});
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Vantrel\\Harborline\\Client\\StatusInfo", 0, nullptr, 0,
                            KEY_WRITE, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  const char16_t value[] = u"writer";
  ASSERT_EQ(RegSetValueExW(key, u"WriteCommunity", 0, REG_SZ, reinterpret_cast<const BYTE*>(value), sizeof(value)),
            ERROR_SUCCESS);
  RegCloseKey(key);
  ASSERT_EQ(Connect(""), 0);
  EXPECT_TRUE(manager_->CancelJob("103"));
  ASSERT_EQ(manager_->Refresh(STAT_REQUEST_ACTIVE_JOBS), 0);
  EXPECT_EQ(manager_->GetNumberOfActiveJobInfo(), 3u);
}

TEST_F(StatusManagerAgent, SnmpV3WithTheDefaultCredential) {
  START_AGENT({{"printing", "printing.snmprec"}});
  const STAT_SECURITY_BLOCK block = DefaultSecurity();
  ASSERT_EQ(manager_->Connect("127.0.0.1", STAT_SNMP_V3, &block, "", 1, 2000, 1), 0);
  ASSERT_EQ(manager_->Refresh(STAT_REQUEST_TONERS | STAT_REQUEST_PRINTER_STATUS), 0);
  EXPECT_EQ(manager_->GetNumberOfTonerInfo(), 4u);
  EXPECT_EQ(manager_->GetPrinterStatus(), STAT_PRINTER_READY);
  manager_->Disconnect();
  STAT_SECURITY_BLOCK wrong = block;
  std::snprintf(wrong.authPassphrase, sizeof(wrong.authPassphrase), "%s", "not the pass phrase");
  EXPECT_EQ(manager_->Connect("127.0.0.1", STAT_SNMP_V3, &wrong, "", 1, 300, 0), -1);
  wrong = block;
  std::snprintf(wrong.privPassphrase, sizeof(wrong.privPassphrase), "%s", "not the privacy phrase");
  EXPECT_EQ(manager_->Connect("127.0.0.1", STAT_SNMP_V3, &wrong, "", 1, 300, 0), -1);
  // The right credential again, and a cancel written with it.
  ASSERT_EQ(manager_->Connect("127.0.0.1", STAT_SNMP_V3, &block, "", 1, 2000, 1), 0);
  EXPECT_TRUE(manager_->CancelJob("101"));
  ASSERT_EQ(manager_->Refresh(STAT_REQUEST_ACTIVE_JOBS), 0);
  EXPECT_EQ(manager_->GetNumberOfActiveJobInfo(), 3u);
}

TEST_F(StatusManagerAgent, DamagedAnswersAreReadWithoutHarm) {
  START_AGENT({{"damaged", "damaged.snmprec"}});
  ASSERT_EQ(Connect("damaged"), 0);
  ASSERT_EQ(manager_->Refresh(63), 0);
  // 300 alerts: the manager reads 256 of them; one has a code that is no
  // number and is not known to the data file.
  EXPECT_EQ(manager_->GetNumberOfAlertInfo(), 255u);
  // Text where numbers belong reads as "unknown".
  EXPECT_EQ(manager_->GetPrinterStatus(), STAT_PRINTER_READY);
  ASSERT_EQ(manager_->GetNumberOfPaperTrayInfo(), 1u);
  IBDPaperTrayInfo* t = manager_->GetPaperTrayInfo(0);
  EXPECT_STREQ(t->GetTrayName(), "");
  EXPECT_STREQ(t->GetPaperStock(), "Unknown Size, ");  // no size in a unit the MIB names
  EXPECT_EQ(t->GetPaperLevelPercent(), 0);
  ASSERT_EQ(manager_->GetNumberOfTonerInfo(), 1u);
  EXPECT_EQ(manager_->GetTonerInfo(0)->GetTonerLevelPercent(), 0);
  EXPECT_STREQ(manager_->GetTonerInfo(0)->GetTonerColorKey(), "");
  // The job with a text for its state is passed over.
  ASSERT_EQ(manager_->GetNumberOfActiveJobInfo(), 1u);
  EXPECT_STREQ(manager_->GetActiveJobInfo(0)->GetOwner(), "-");
  EXPECT_STREQ(manager_->GetActiveJobInfo(0)->GetJobName(), "-");
}

}  // namespace
}  // namespace statinfo_test
