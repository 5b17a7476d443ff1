// The broadcast and multicast searches on a network of their own: the test
// makes network namespaces (one for itself with a bridge, one per printer
// with a veth on that bridge), runs an agent in each printer's namespace
// and searches from its own. Nothing is sent outside these namespaces (a
// multicast is link-local and goes out on the interfaces of the searcher's
// namespace only). Skipped where the machine does not allow namespaces.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <net/if.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "adc_device.h"
#include "dll_loader.h"
#include "found_entries.h"
#include "plat/ui_script.h"
#include "snmp_agent_fixture.h"
#include "sysroot_fixture.h"
#include "win/winuser.h"

extern char** environ;

namespace {

bool Run(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&quiet);
  if (spawned != 0) return false;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The namespaces of one test: "<base>s" for the searcher with bridge br0,
// "<base>p<i>" for printer i on a veth ("e0") of that bridge. Over IPv4 the
// bridge is 10.77.0.1/24 and printer i 10.77.0.<i + 2>; over IPv6 they are
// fd00:77::1/64 and fd00:77::<i + 2>, with no link-local addresses (the
// agent cannot answer a link-local source: it drops the zone) and no
// duplicate address detection (the addresses are usable at once).
class TestNetwork {
 public:
  TestNetwork(int printers, bool ipv6 = false) : base_("dp" + std::to_string(getpid())), ipv6_(ipv6) {
    ip_ = access("/usr/sbin/ip", X_OK) == 0 ? "/usr/sbin/ip" : "ip";
    const std::string s = base_ + "s";
    names_.push_back(s);
    ok_ = Ip({"netns", "add", s}) && Ip({"-n", s, "link", "set", "lo", "up"}) &&
          Ip({"-n", s, "link", "add", "br0", "type", "bridge"}) && Address(s, "br0", 1) &&
          Ip({"-n", s, "link", "set", "br0", "up"});
    for (int i = 0; ok_ && i < printers; ++i) {
      const std::string p = base_ + "p" + std::to_string(i), v = "v" + std::to_string(i);
      names_.push_back(p);
      ok_ = Ip({"netns", "add", p}) && Ip({"-n", p, "link", "set", "lo", "up"}) &&
            Ip({"-n", s, "link", "add", v, "type", "veth", "peer", "name", "e0", "netns", p}) &&
            Ip({"-n", s, "link", "set", v, "master", "br0"}) &&
            (!ipv6_ || Ip({"-n", s, "link", "set", v, "addrgenmode", "none"})) &&
            Ip({"-n", s, "link", "set", v, "up"}) && Address(p, "e0", i + 2) &&
            Ip({"-n", p, "link", "set", "e0", "up"});
    }
  }
  ~TestNetwork() {
    Leave();
    for (const std::string& n : names_) Ip({"netns", "del", n});
  }
  bool ok() const { return ok_; }
  std::string Printer(int i) const { return base_ + "p" + std::to_string(i); }
  // Printer i's address.
  std::string Host(int i) const { return HostText(i + 2); }
  // The calling thread (and the threads it starts) now uses the searcher's
  // namespace.
  bool Enter() {
    own_ = open("/proc/thread-self/ns/net", O_RDONLY);
    const int fd = open(("/var/run/netns/" + base_ + "s").c_str(), O_RDONLY);
    const bool entered = own_ >= 0 && fd >= 0 && setns(fd, CLONE_NEWNET) == 0;
    if (fd >= 0) close(fd);
    return entered;
  }
  void Leave() {
    if (own_ < 0) return;
    setns(own_, CLONE_NEWNET);
    close(own_);
    own_ = -1;
  }

 private:
  bool Ip(std::vector<std::string> args) {
    args.insert(args.begin(), ip_);
    return Run(args);
  }
  std::string HostText(int host) const {
    return (ipv6_ ? "fd00:77::" : "10.77.0.") + std::to_string(host);
  }
  // Host number `host` of the network on `dev` of namespace `ns`.
  bool Address(const std::string& ns, const std::string& dev, int host) {
    if (!ipv6_) return Ip({"-n", ns, "addr", "add", HostText(host) + "/24", "dev", dev});
    return Ip({"-n", ns, "link", "set", dev, "addrgenmode", "none"}) &&
           Ip({"-n", ns, "-6", "addr", "add", HostText(host) + "/64", "dev", dev, "nodad"});
  }
  std::string base_, ip_;
  bool ipv6_;
  std::vector<std::string> names_;
  bool ok_ = false;
  int own_ = -1;
};

// Agents serving "idle.snmprec" under the community "find" on one port,
// one in each printer's namespace of the network.
bool StartAgents(const TestNetwork& net, int count, int port,
                 std::vector<std::unique_ptr<pcltest::SnmpAgent>>* agents, std::string* error) {
  for (int i = 0; i < count; ++i) {
    agents->emplace_back(new pcltest::SnmpAgent);
    agents->back()->SetNetworkNamespace(net.Printer(i));
    agents->back()->SetEndpoint(net.Host(i), port);
    if (!agents->back()->Start({{"find", "idle.snmprec"}}, error)) return false;
  }
  return true;
}

// The probe's IP search of `address` with the agents' community and with
// another one: each printer of the network is listed once, with the version
// code of the pass that found it first (community access where the
// community is right, else SNMPv3). The search runs on this thread: it is
// the one in the searcher's namespace.
void ExpectListedOnce(const char* address, const TestNetwork& net) {
  struct Case {
    const char* community;
    int32_t version;  // of the pass that lists them
  };
  for (const Case& c : {Case{"find", 0}, Case{"nobody", 2}}) {
    SCOPED_TRACE(c.community);
    devprobe::CAdcDevice device("pcladdreso.so", "pclstatlib.so");
    device.SetAttribute("_DEVPROBE_CommunityName", c.community);
    int32_t one = 1;
    device.SetAttribute("_DEVPROBE_FindTimeout", &one);
    device.SetAttribute("_DEVPROBE_RetrTimeout", &one);
    devprobetest::Entries list;
    ASSERT_EQ(device.SearchPrinters(nullptr, address, 1, &list), 0);
    std::sort(list.items.begin(), list.items.end());
    const std::vector<std::pair<std::string, int32_t>> expected = {{net.Host(0) + "\tOFFICE-C45", c.version},
                                                                   {net.Host(1) + "\tOFFICE-C45", c.version}};
    EXPECT_EQ(list.items, expected);
  }
}

class BroadcastSearch : public pcltest::SysRootTest {};

TEST_F(BroadcastSearch, FindsEveryPrinterOfTheNetworkOnce) {
  if (pcltest::SnmpAgent::Program().empty()) GTEST_SKIP() << "snmpsim (snmpsimd) is not installed";
  TestNetwork net(2);
  if (!net.ok()) GTEST_SKIP() << "this machine does not allow the test to make network namespaces (ip netns)";
  ASSERT_TRUE(net.Enter());
  const int port = 16161;
  std::vector<std::unique_ptr<pcltest::SnmpAgent>> agents;
  std::string error;
  ASSERT_TRUE(StartAgents(net, 2, port, &agents, &error)) << error;
  setenv("PCLDRV_SNMP_PORT", std::to_string(port).c_str(), 1);

  ExpectListedOnce("10.77.0.255", net);
  agents.clear();
  net.Leave();
}

// Two printers on an IPv6-only network, each with an agent on every IPv6
// address of its namespace; the test's thread is in the searcher's.
class MulticastSearch : public pcltest::SysRootTest {
 protected:
  static constexpr int kPort = 16162;
  void SetUp() override {
    if (pcltest::SnmpAgent::Program().empty()) GTEST_SKIP() << "snmpsim (snmpsimd) is not installed";
    net_.reset(new TestNetwork(2, true));
    if (!net_->ok()) {
      GTEST_SKIP() << "this machine does not allow the test to make network namespaces with IPv6 addresses "
                      "(ip netns, ip -6 addr)";
    }
    ASSERT_TRUE(net_->Enter());
    std::string error;
    ASSERT_TRUE(StartAgents(*net_, 2, kPort, &agents_, &error)) << error;
    setenv("PCLDRV_SNMP_PORT", std::to_string(kPort).c_str(), 1);
  }
  void TearDown() override {
    unsetenv("PCLDRV_SNMP_PORT");
    agents_.clear();
    net_.reset();
    plat::ui::ResetScript();
  }
  std::unique_ptr<TestNetwork> net_;
  std::vector<std::unique_ptr<pcltest::SnmpAgent>> agents_;
};

// The status library's search of a group: every agent once, on the
// interface the zone names or, without one, on every interface that can
// carry it, also when the search's retries send the request again; a
// group beyond the link or an unknown interface is refused.
TEST_F(MulticastSearch, TheLibraryCollectsEveryAnsweringAgentOnce) {
  devprobe::COrreryDll zrt(STATUSLIB_NAME);
  const std::string index = std::to_string(if_nametoindex("br0"));
  struct Case {
    std::string group;
    int32_t transport, result;
    bool found;
    int32_t retries = 0;
  };
  const Case cases[] = {
      {"ff02::1", 5, 0, true},         {"ff02::1%br0", 5, 0, true},      {"ff02::1%" + index, 5, 0, true},
      {"ff05::1", 5, -2, false},       {"ff02::1%nosuch0", 5, -2, false}, {"ff02::1", 1, -2, false},
      {"ff02::1%br0%x", 5, -2, false}, {"ff02::1%br0", 5, 0, true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.group + " transport " + std::to_string(c.transport) + " retries " + std::to_string(c.retries));
    devprobe::ZrtSession session = nullptr;
    ASSERT_EQ(zrt.Init(&session), 0);
    char community[] = "find";
    uint32_t size = sizeof(community);
    ASSERT_EQ(zrt.CommandString(session, "CmdSetCommunityFind", community, &size), 0);
    STAT_SECURITY_BLOCK security{};
    uint32_t count = 99;
    EXPECT_EQ(zrt.FindDeviceSNMPEx(session, c.group.c_str(), c.transport, 0, security, c.retries ? 400 : 1000,
                                   c.retries, &count),
              c.result);
    std::vector<std::string> addresses;
    char address[48], name[256], description[256], objectId[256];
    while (zrt.GetDeviceNext(session, address, name, description, objectId)) addresses.push_back(address);
    std::sort(addresses.begin(), addresses.end());
    std::vector<std::string> expected;
    if (c.found) expected = {net_->Host(0), net_->Host(1)};
    EXPECT_EQ(addresses, expected);
    EXPECT_EQ(count, addresses.size());
    zrt.UnInit(session);
  }
}

// The probe's IP search runs its IPv6 passes to "ff02::1": both printers
// are listed once although both IPv6 passes reach them (and the IPv4
// passes, with no IPv4 network, find nothing).
TEST_F(MulticastSearch, TheProbeListsEveryPrinterOnce) { ExpectListedOnce("255.255.255.255", *net_); }

// The search behind its progress dialog ends with the job, at Cancel and
// at the interface time-out; a search that nobody answers ends at the
// search time-out of each pass and finds nothing.
TEST_F(MulticastSearch, TheSearchEndsWithTheJobCancelOrTimeOut) {
  struct Case {
    const char* what;
    std::vector<plat::ui::Action> script;
    bool agentsAnswer;
    int32_t result;
    size_t listed;
  };
  const Case cases[] = {
      {"the job ends it", {}, true, 0, 2},
      {"Cancel", {plat::ui::Click(IDCANCEL)}, true, -2, 0},
      {"time-out", {plat::ui::TimePasses(60000)}, true, -3, 0},
      {"nobody answers", {}, false, -5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!c.agentsAnswer) {
      for (auto& agent : agents_) agent->Stop();
    }
    plat::ui::ResetScript();
    devprobe::CAdcDevice device("pcladdreso.so", "pclstatlib.so");
    device.SetAttribute("_DEVPROBE_CommunityName", "find");
    int32_t uiTimeout = 60, one = 1;
    device.SetAttribute("_DEVPROBE_UiTimeout", &uiTimeout);
    device.SetAttribute("_DEVPROBE_RetrTimeout", &one);
    devprobetest::Entries list;
    const auto start = std::chrono::steady_clock::now();
    auto* finder = new devprobe::CDeviceFinder(&device, "255.255.255.255", 1, &list);
    plat::ui::PushActions(c.script);
    EXPECT_EQ(finder->RunDialog(nullptr), c.result);
    delete finder;  // waits for the job: it stops after the pass it is in
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(list.items.size(), c.listed);
    if (c.result == 0) {
      std::sort(list.items.begin(), list.items.end());
      EXPECT_EQ(list.items, (std::vector<std::pair<std::string, int32_t>>{{net_->Host(0) + "\tOFFICE-C45", 0},
                                                                          {net_->Host(1) + "\tOFFICE-C45", 0}}));
    }
    if (!c.agentsAnswer) {
      // Both IPv6 passes waited their time-out (1000 ms on a machine that
      // also has IPv4) for answers that did not come, and then ended.
      EXPECT_GE(took, std::chrono::milliseconds(2000));
      EXPECT_LT(took, std::chrono::seconds(20));
    }
  }
}

}  // namespace
