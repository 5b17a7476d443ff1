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

namespace {

const char kModel[] = "1.3.6.1.2.1.43";  // every printer of the agent's data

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
  // An exclude filter leaves the printer out.
  device.SetAttribute("_DEVPROBE_ExcludeFilter", "Office Colour");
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

// A port that takes the requests and never answers.
class SilentAgent {
 public:
  SilentAgent() {
    fd_ = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof(a);
    if (fd_ >= 0 && bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof(a)) == 0 &&
        getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &n) == 0) {
      port_ = ntohs(a.sin_port);
    }
  }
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
