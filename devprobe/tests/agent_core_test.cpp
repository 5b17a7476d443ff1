// The device object against real agents: the search over one agent and
// over several on the loopback network, and a probe of a port that never
// answers, given up at the interface time-out or cancelled.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "adc_device.h"
#include "agent_suite.h"
#include "devprobe/devprobe_api.h"
#include "found_entries.h"
#include "plat/ui_script.h"

namespace {

const char kModel[] = "OC-MFP C45";  // the sample's model filter: the printers of the agent's data

class ProbeOnAgent : public devprobetest::AgentSuite {};

// The search: every pass that can run asks the library; a printer that
// answers the community and SNMPv3 passes is listed once, with the
// version code of the community pass.
TEST_F(ProbeOnAgent, SearchListsEachPrinterOnce) {
  devprobe::CAdcDevice device(ADDRESO_NAME, STATUSLIB_NAME);
  device.SetAttribute("_DEVPROBE_CommunityName", "find");
  int32_t one = 1;
  device.SetAttribute("_DEVPROBE_FindTimeout", &one);
  device.SetAttribute("_DEVPROBE_RetrTimeout", &one);
  devprobetest::Entries list;
  EXPECT_EQ(device.SearchPrinters(nullptr, "127.0.0.1", 1, &list), 0);
  ASSERT_EQ(list.items.size(), 1u);
  EXPECT_EQ(list.items[0].first, "127.0.0.1\tOFFICE-C45");
  EXPECT_EQ(list.items[0].second, 0);
  // An exclude filter naming its model leaves the printer out.
  device.SetAttribute("_DEVPROBE_ExcludeFilter", "OC-MFP C45");
  devprobetest::Entries none;
  EXPECT_EQ(device.SearchPrinters(nullptr, "127.0.0.1", 1, &none), -5);
  EXPECT_TRUE(none.items.empty());
}

// Printers on several addresses of the loopback network, one port: a
// search of that network's broadcast address lists each once, although
// both the community and the SNMPv3 passes find them all.
TEST_F(ProbeOnAgent, SearchOfTheLoopbackNetworkFindsEveryAgentOnce) {
  std::vector<std::unique_ptr<pcltest::SnmpAgent>> agents;
  std::string error;
  ASSERT_TRUE(StartLoopbackAgents({"127.0.0.2", "127.0.0.3", "127.0.0.5"}, &agents, &error)) << error;

  devprobetest::Entries list;
  devprobe::CAdcDevice device(ADDRESO_NAME, STATUSLIB_NAME);
  device.SetAttribute("_DEVPROBE_CommunityName", "find");
  int32_t one = 1;
  device.SetAttribute("_DEVPROBE_FindTimeout", &one);
  device.SetAttribute("_DEVPROBE_RetrTimeout", &one);
  devprobe::CDeviceFinder finder(&device, "127.0.0.255", 1, &list);
  ASSERT_EQ(finder.RunAndWait(), 0);
  const std::vector<std::pair<std::string, int32_t>> expected = {
      {"127.0.0.2\tOFFICE-C45", 0}, {"127.0.0.3\tOFFICE-C45", 0}, {"127.0.0.5\tOFFICE-C45", 0}};
  EXPECT_EQ(list.items, expected);
}

// The sample's model filter connects the sample's printer in every mode,
// and the installed options its description asks for read from the
// printer's tables; the filter of another model connects it in none (modes
// 1 and 2 then open the wizard, which the empty script cancels).
TEST_F(ProbeOnAgent, TheModelFilterConnectsInEveryModeAndTheOptionsRead) {
  struct Case {
    int16_t mode;
    const char* filter;
    bool connected;
  };
  // The empty filter is any printer.
  const Case cases[] = {{1, kModel, true},        {2, kModel, true},        {3, kModel, true},
                        {1, "OC-MFP C35", false}, {2, "OC-MFP C35", false}, {3, "OC-MFP C35", false},
                        {3, "", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", " << c.filter);
    plat::ui::ResetScript();
    devprobe::CAdcDevice device(ADDRESO_NAME, STATUSLIB_NAME);
    device.SetAttribute("_DEVPROBE_CommunityName", "printing");
    int32_t one = 1;
    device.SetAttribute("_DEVPROBE_RetrTimeout", &one);
    device.SetAttribute("_DEVPROBE_Mode", &c.mode);
    device.SetAttribute("_DEVPROBE_EWSTryAddress", "127.0.0.1");
    const int32_t result = device.SelectDevice(nullptr, "IP_127.0.0.1", "Office", c.filter);
    EXPECT_EQ(result, c.connected || c.mode != 3 ? 0 : 1);
    EXPECT_EQ(device.session() != nullptr, c.connected);
    EXPECT_TRUE(Messages().empty());
    if (!c.connected) continue;
    EXPECT_EQ(device.connectedAddress(), "127.0.0.1");
    const std::pair<const char*, int32_t> options[] = {
        {"FinisherType", 5}, {"OptionalTrays", 3}, {"TonerCount", 4}, {"InputTrayCount", 5}};
    for (const auto& [name, expected] : options) {
      int32_t value = -1;
      EXPECT_EQ(device.GetInteger(name, 0, &value), 0) << name;
      EXPECT_EQ(value, expected) << name;
    }
    char host[256] = {0};
    EXPECT_EQ(device.GetString("_DEVPROBE_HostName", 0, host), 0);
    EXPECT_STREQ(host, "OFFICE-C45");
  }
}

// A port that takes the requests and never answers.
class SilentAgent {
 public:
  SilentAgent() { fd_ = pcltest::BindLoopbackUdp(&port_); }
  ~SilentAgent() {
    if (fd_ >= 0) close(fd_);
  }
  int port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

// A worker still running when its caller gives up is retained and keeps
// nothing it connects afterwards.
TEST_F(ProbeOnAgent, TimeOutAndCancelOfAProbeLeaveNoConnection) {
  SilentAgent silent;
  ASSERT_NE(silent.port(), 0);
  UseAgentPort(silent.port());
  int32_t one = 1;
  int16_t mode = 2;
  {
    devprobe::CAdcDevice device(ADDRESO_NAME, STATUSLIB_NAME);
    device.SetAttribute("_DEVPROBE_UiTimeout", &one);
    device.SetAttribute("_DEVPROBE_RetrTimeout", &one);  // two attempts: 2 s
    device.SetAttribute("_DEVPROBE_Mode", &mode);
    const auto start = std::chrono::steady_clock::now();
    // The wizard opens after the failed probe; the empty script cancels it.
    EXPECT_EQ(device.SelectDevice(nullptr, "IP_127.0.0.1", "Office", kModel), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1900));
    EXPECT_EQ(device.retainedWorkers(), 1u);
    EXPECT_EQ(device.session(), nullptr);
    // The agent answers now: the late worker still must not connect.
    UseAgentPort(agent_->port());
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    EXPECT_EQ(device.session(), nullptr);
  }
  UseAgentPort(silent.port());
  {
    devprobe::CAdcDevice device(ADDRESO_NAME, STATUSLIB_NAME);
    device.SetAttribute("_DEVPROBE_RetrTimeout", &one);
    device.SetAttribute("_DEVPROBE_Mode", &mode);
    std::thread user([&device] {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      device.CancelRunningJob();
    });
    const auto start = std::chrono::steady_clock::now();
    // The wizard opens after the failed probe; the empty script cancels it.
    EXPECT_EQ(device.SelectDevice(nullptr, "IP_127.0.0.1", "Office", kModel), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(900));
    user.join();
    EXPECT_EQ(device.lastError(), DEVPROBE_CANCELLED);
    EXPECT_EQ(device.session(), nullptr);
  }
  // Neither the time-out nor the cancel showed a message (no message asked).
  EXPECT_TRUE(Messages().empty());
}

}  // namespace
