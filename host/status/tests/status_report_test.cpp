// pclstatus's report against a real agent on 127.0.0.1.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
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

// A cancel the printer does not carry out still shows the status, and the
// program says so and ends as failed: a script that cancels a job learns
// it is still there.
TEST_F(StatusReport, ARefusedCancelFailsAfterTheReport) {
  struct Case {
    const char* job;
    const char* shown;  // the job as the lines show it
  } const cases[] = {
      {"99", "99"},            // not at the printer
      {"abc", "abc"},          // no job number
      {"10\x1B[2J", "10\\x1B[2J"},  // what the user typed, escaped
  };
  for (const Case& c : cases) {
    std::ostringstream out, err;
    StatusOptions options = options_;
    options.cancelJob = c.job;
    EXPECT_EQ(PrintStatusReport(options, out, err), 2) << c.job;
    EXPECT_EQ(out.str().rfind(std::string("Cancel job ") + c.shown + ": refused\nPrinter: OFFICE-C45", 0), 0u)
        << out.str().substr(0, 200);
    EXPECT_NE(out.str().find("Toners: 4\n"), std::string::npos) << c.job;
    EXPECT_EQ(err.str(), std::string("pclstatus: the printer did not cancel job ") + c.shown + "\n");
  }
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

// Writes `text` as an agent's octet string value (hex, so that any byte
// goes through as it is).
std::string HexValue(const std::string& text) {
  static const char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (unsigned char c : text) {
    hex += kDigits[c >> 4];
    hex += kDigits[c & 15];
  }
  return hex;
}

// A printer whose texts carry terminal commands (a window title, a cleared
// screen, colours, a bell) and one text of 30,000 bytes: every text is
// shown escaped, the long one cut at its field's bound, and the report is
// still made.
TEST_F(StatusReport, TextsFromThePrinterAreShownEscapedAndCutAtTheirBound) {
  std::ifstream in(std::string(STATUSLIB_AGENT_DATA_DIR) + "/printing.snmprec");
  std::string line, data;
  const std::map<std::string, std::string> replaced = {
      {"1.3.6.1.2.1.1.5.0", "\x1B]0;owned\x07\x1B[2J" + std::string(30000, 'N')},
      {"1.3.6.1.2.1.43.8.2.1.13.1.1", "Tray\x1B[31m 1\r\n"},
      {"1.3.6.1.2.1.43.8.2.1.13.1.2", "Tray\xC2\x9B" "2J 2"},
      // The descriptions the connection reads first, as long.
      {"1.3.6.1.2.1.1.1.0", std::string(30000, 'D')},
      {"1.3.6.1.2.1.25.3.2.1.3.1", std::string(30000, 'H')},
  };
  while (std::getline(in, line)) {
    const std::string oid = line.substr(0, line.find('|'));
    const auto it = replaced.find(oid);
    data += it == replaced.end() ? line : oid + "|4x|" + HexValue(it->second);
    data += "\n";
  }
  const std::string file = root_.path() + "/hostile.snmprec";
  std::ofstream(file) << data;
  agent_.Stop();
  pcltest::SnmpAgent hostile;
  std::string error;
  ASSERT_TRUE(hostile.Start({{"printing", file}}, &error)) << error;
  setenv("PCLDRV_SNMP_PORT", std::to_string(hostile.port()).c_str(), 1);
  // SNMPv3 carries the same long answers.
  StatusOptions v3 = options_;
  v3.v3 = true;
  v3.user = "Pmonitor";
  v3.authPassphrase = "Hq7Lm2Vx9Rt4Bn8Kc3Zs";
  v3.privPassphrase = "Gw5Dp1Yf6Nj0Ck2Mb7Te";
  std::ostringstream v3Out, v3Err;
  EXPECT_EQ(PrintStatusReport(v3, v3Out, v3Err), 0) << v3Err.str();
  std::ostringstream out, err;
  ASSERT_EQ(PrintStatusReport(options_, out, err), 0) << err.str();
  const std::string text = out.str();
  EXPECT_EQ(text, v3Out.str());
  EXPECT_EQ(std::string::npos, text.find('\x1B')) << text;
  EXPECT_EQ(std::string::npos, text.find('\x07'));
  EXPECT_EQ(std::string::npos, text.find('\r'));
  EXPECT_EQ(std::string::npos, text.find('\x9B'));
  EXPECT_NE(std::string::npos, text.find("  Tray\\x1B[31m 1\\x0D\\x0A | ")) << text;
  EXPECT_NE(std::string::npos, text.find("  Tray\\xC2\\x9B2J 2 | ")) << text;
  // The long name is cut where its field ends, not refused.
  const std::string shown = "Printer: \\x1B]0;owned\\x07\\x1B[2JNNNN";
  ASSERT_EQ(0u, text.find(shown)) << text.substr(0, 200);
  const size_t end = text.find('\n');
  EXPECT_LT(end, 600u) << "the name is not shown whole";
  EXPECT_EQ(std::string::npos, text.find(std::string(600, 'N')));
  EXPECT_NE(std::string::npos, text.find("N at 127.0.0.1\n"));
}

}  // namespace
}  // namespace host
