// The polling mode on the road the driver starts it: statmon without "-u"
// for a printer whose agent answers (or not), the link state and poll time
// it records in the printer's status settings, and its end once the
// reference counter is back at 0.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "app/statmon_app.h"
#include "plat/ui_script.h"
#include "snmp_agent_fixture.h"
#include "statmon_fixture.h"

namespace statmon_test {
namespace {

class PollingTest : public PrinterTest {
 protected:
  void SetUp() override {
    if (pcltest::SnmpAgent::Program().empty()) GTEST_SKIP() << "snmpsim (snmpsimd) is not installed";
    PrinterTest::SetUp();
    std::string error;
    ASSERT_TRUE(agent_.Start({{"printing", "printing.snmprec"}}, &error)) << error;
    setenv("PCLDRV_SNMP_PORT", std::to_string(agent_.port()).c_str(), 1);
    WriteAgentSettings("printing");
    plat::ui::ResetScript();
  }
  void TearDown() override {
    plat::ui::ResetScript();
    unsetenv("PCLDRV_SNMP_PORT");
  }

  static int RunPolling() {
    statmon::CStatmonApp app;
    return app.Main({u"statmon", kPrinter});
  }

  pcltest::SnmpAgent agent_;
};

TEST_F(PollingTest, EachPollRecordsWhetherThePrinterAnswersUntilTheCounterIsZero) {
  // The driver's part is played by a second thread: it waits for polls,
  // reads the link state each one recorded, then gives back its count.
  struct Case {
    const char* what;
    const char* community;
    const char* address;
    DWORD link;
  } cases[] = {
      {"the agent answers", "printing", "127.0.0.1", 1},
      {"the agent does not know the community", "nobody-knows-this-community", "127.0.0.1", 2},
      {"an address of no accepted kind", "printing", "not an address", 0},
  };
  for (const Case& c : cases) {
    WriteAgentSettings(c.community);
    SetText("DeviceAddress", c.address);
    SetNumber("PollingInterval", 1);
    SetNumber("ReferenceCounter", 1);
    SetNumber("BidiLink", 7);
    Remove("PollingTime");
    std::vector<DWORD> links;
    std::atomic<bool> done{false};
    std::thread driver([&] {
      const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
      while (links.size() < 2 && std::chrono::steady_clock::now() < until && !done) {
        DWORD t = 0, link = 0;
        if (GetNumber("PollingTime", &t) && GetNumber("BidiLink", &link) && link != 7) {
          links.push_back(link);
          SetNumber("BidiLink", 7);  // marks the next poll's write
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
      SetNumber("ReferenceCounter", 0);
    });
    EXPECT_EQ(0, RunPolling()) << c.what;
    done = true;
    driver.join();
    EXPECT_EQ(std::vector<DWORD>(2, c.link), links) << c.what << ": every poll connects anew with the same manager";
    DWORD link = 7;
    ASSERT_TRUE(GetNumber("BidiLink", &link));
    EXPECT_EQ(0u, link) << c.what << ": the link state is reset when polling ends";
    DWORD time = 0;
    EXPECT_TRUE(GetNumber("PollingTime", &time)) << c.what;
  }
}

TEST_F(PollingTest, ACounterAtZeroEndsPollingAfterOnePollAtTheInterval) {
  root_.Set("clock", "2026-01-01 00:00:00");
  struct Case {
    bool intervalSet;
    DWORD interval;
    DWORD waited;  // ms of the interface clock before the poll
  } cases[] = {{false, 0, 10000}, {true, 60, 60000}};
  for (const Case& c : cases) {
    if (c.intervalSet) SetNumber("PollingInterval", c.interval);
    else Remove("PollingInterval");
    SetNumber("ReferenceCounter", 0);
    SetNumber("BidiLink", 7);
    Remove("PollingTime");
    plat::ui::ResetScript();
    // Just short of the interval nothing is polled yet; the driver's count
    // is read only after a poll.
    plat::ui::PushActions({plat::ui::TimePasses(c.waited - 500), plat::ui::TimePasses(500)});
    EXPECT_EQ(0, RunPolling());
    EXPECT_EQ(0u, plat::ui::PendingActions()) << c.interval << ": the poll came only after the whole interval";
    DWORD time = 0, link = 7;
    ASSERT_TRUE(GetNumber("PollingTime", &time)) << c.interval;
    EXPECT_EQ(1767225600u, time) << "the time of the poll, in seconds since 1970";
    ASSERT_TRUE(GetNumber("BidiLink", &link));
    EXPECT_EQ(0u, link);
  }
}

TEST_F(PollingTest, AStatusLibraryThatCannotBeLoadedEndsWithoutAPoll) {
  SetText("OrreryFileName", "no-such-status-library.so");
  SetNumber("ReferenceCounter", 1);
  SetNumber("BidiLink", 7);
  Remove("PollingTime");
  plat::ui::PushActions({plat::ui::TimePasses(20000)});
  EXPECT_EQ(0, RunPolling());
  EXPECT_EQ(1u, plat::ui::PendingActions()) << "no timer to wait for";
  DWORD link = 0, time = 0;
  ASSERT_TRUE(GetNumber("BidiLink", &link));
  EXPECT_EQ(7u, link) << "nothing written";
  EXPECT_FALSE(GetNumber("PollingTime", &time));
}

}  // namespace
}  // namespace statmon_test
