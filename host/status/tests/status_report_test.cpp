// pclstatus's report against a real agent on 127.0.0.1.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "snmp_agent_fixture.h"
#include "status_report.h"
#include "sysroot_fixture.h"

namespace host {
namespace {

class StatusReport : public pcltest::SysRootTest {
 protected:
  void SetUp() override {
    if (pcltest::SnmpAgent::Program().empty()) GTEST_SKIP() << "snmpsim (snmpsimd) is not installed";
    std::string error;
    ASSERT_TRUE(agent_.Start({{"printing", "printing.snmprec"}}, &error)) << error;
    setenv("PCLDRV_SNMP_PORT", std::to_string(agent_.port()).c_str(), 1);
    options_.address = "127.0.0.1";
    options_.community = "printing";
    options_.dataFile = SAMPLE_STATUS_FILE;
    options_.timeoutMs = 500;
    options_.retries = 0;
  }
  pcltest::SnmpAgent agent_;
  StatusOptions options_;
};

TEST_F(StatusReport, PrintsTheWholeStatus) {
  std::ostringstream out, err;
  options_.cancelJob = "103";
  ASSERT_EQ(PrintStatusReport(options_, out, err), 0) << err.str();
  const std::string text = out.str();
  for (const char* line : {
           "Cancel job 103: done\n",
           "Printer: OFFICE-C45 at 127.0.0.1\n",
           "Status: ready\n",
           "Alerts: 2\n  8 808 Paper out: load paper into the tray.\n",
           "Active jobs: 3\n  104 | Fax to sales | carol | Pending | Fax | 10:03:00 AM   Saturday, December 19, 2026\n",
           "Completed jobs: 5\n  91 | Draft | bob | Cancelled |",
           "  93 | - | alice | Normal | -\n",  // no time from the printer
           "Trays: 4\n  Tray 1 (500 sheets) | Letter, Plain | 0% (0 of 500 sheets) | White\n",
           "  Optional tray | A3, Recycled | Unknown (1000 sheets) | Blue\n",
           "  Large capacity tray | Custom (100 x 200 mm), Thick | 100% (2000 of 2000 sheets) | Yellow\n",
           "Toners: 4\n  Cyan | 80% (80 of 100)\n",
           "  Yellow | some remaining (capacity 100)\n",
           "  Black | 5% (5 of 100)\n",
       }) {
    EXPECT_NE(text.find(line), std::string::npos) << line << "\nin:\n" << text;
  }
  // The community is never written.
  EXPECT_EQ(text.find("printing"), std::string::npos);
}

// A printer that breaks a walk of one of its tables gives no report: the
// refresh failed, and nothing of it is shown as the printer's state.
TEST_F(StatusReport, ABrokenWalkIsAFailedRefresh) {
  agent_.Stop();
  std::string error;
  ASSERT_TRUE(agent_.Start({{"broken", "broken-walk.snmprec"}}, &error)) << error;
  setenv("PCLDRV_SNMP_PORT", std::to_string(agent_.port()).c_str(), 1);
  options_.community = "broken";
  std::ostringstream out, err;
  EXPECT_EQ(PrintStatusReport(options_, out, err), 2);
  EXPECT_EQ(err.str(), "pclstatus: the status of 127.0.0.1 could not be read (result -1)\n");
  EXPECT_EQ(out.str(), "");
}

TEST_F(StatusReport, NoAgentNoReport) {
  agent_.Stop();
  std::ostringstream out, err;
  EXPECT_EQ(PrintStatusReport(options_, out, err), 2);
  EXPECT_EQ(err.str(), "pclstatus: no connection to 127.0.0.1 (result -1)\n");
  EXPECT_EQ(out.str(), "");
}

}  // namespace
}  // namespace host
