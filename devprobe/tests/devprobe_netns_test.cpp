// The broadcast search on a network of its own: the test makes network
// namespaces (one for itself with a bridge, one per printer with a veth on
// that bridge), runs an agent in each printer's namespace and searches from
// its own. Nothing is sent outside these namespaces. Skipped where the
// machine does not allow namespaces.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "adc_device.h"
#include "found_entries.h"
#include "snmp_agent_fixture.h"
#include "sysroot_fixture.h"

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

// The namespaces of one test: "<base>s" for the searcher with bridge
// 10.77.0.1/24, "<base>p<i>" for printer i at 10.77.0.<i + 2>.
class TestNetwork {
 public:
  explicit TestNetwork(int printers) : base_("dp" + std::to_string(getpid())) {
    ip_ = access("/usr/sbin/ip", X_OK) == 0 ? "/usr/sbin/ip" : "ip";
    const std::string s = base_ + "s";
    ok_ = Ip({"netns", "add", s}) && Ip({"-n", s, "link", "set", "lo", "up"}) &&
          Ip({"-n", s, "link", "add", "br0", "type", "bridge"}) &&
          Ip({"-n", s, "addr", "add", "10.77.0.1/24", "dev", "br0"}) && Ip({"-n", s, "link", "set", "br0", "up"});
    names_.push_back(s);
    for (int i = 0; ok_ && i < printers; ++i) {
      const std::string p = base_ + "p" + std::to_string(i), v = "v" + std::to_string(i);
      names_.push_back(p);
      ok_ = Ip({"netns", "add", p}) && Ip({"-n", p, "link", "set", "lo", "up"}) &&
            Ip({"-n", s, "link", "add", v, "type", "veth", "peer", "name", "e0", "netns", p}) &&
            Ip({"-n", s, "link", "set", v, "master", "br0"}) && Ip({"-n", s, "link", "set", v, "up"}) &&
            Ip({"-n", p, "addr", "add", "10.77.0." + std::to_string(i + 2) + "/24", "dev", "e0"}) &&
            Ip({"-n", p, "link", "set", "e0", "up"});
    }
  }
  ~TestNetwork() {
    Leave();
    for (const std::string& n : names_) Ip({"netns", "del", n});
  }
  bool ok() const { return ok_; }
  std::string Printer(int i) const { return base_ + "p" + std::to_string(i); }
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
  std::string base_, ip_;
  std::vector<std::string> names_;
  bool ok_ = false;
  int own_ = -1;
};


class BroadcastSearch : public pcltest::SysRootTest {};

TEST_F(BroadcastSearch, FindsEveryPrinterOfTheNetworkOnce) {
  if (pcltest::SnmpAgent::Program().empty()) GTEST_SKIP() << "snmpsim (snmpsimd) is not installed";
  TestNetwork net(2);
  if (!net.ok()) GTEST_SKIP() << "this machine does not allow the test to make network namespaces (ip netns)";
  ASSERT_TRUE(net.Enter());
  const int port = 16161;
  std::vector<std::unique_ptr<pcltest::SnmpAgent>> agents;
  for (int i = 0; i < 2; ++i) {
    agents.emplace_back(new pcltest::SnmpAgent);
    agents.back()->SetNetworkNamespace(net.Printer(i));
    agents.back()->SetEndpoint("10.77.0." + std::to_string(i + 2), port);
    std::string error;
    ASSERT_TRUE(agents.back()->Start({{"find", "idle.snmprec"}}, &error)) << error;
  }
  setenv("PCLDRV_SNMP_PORT", std::to_string(port).c_str(), 1);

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
    // The search runs on this thread: it is the one in the namespace.
    ASSERT_EQ(device.SearchPrinters(nullptr, "10.77.0.255", 1, &list), 0);
    std::sort(list.items.begin(), list.items.end());
    const std::vector<std::pair<std::string, int32_t>> expected = {{"10.77.0.2\tOFFICE-C45", c.version},
                                                                   {"10.77.0.3\tOFFICE-C45", c.version}};
    EXPECT_EQ(list.items, expected);
  }
  agents.clear();
  net.Leave();
}

}  // namespace
