// The sweep of a loopback network: the hosts are asked from one socket and
// only those that answer are listed, in the order they were given.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "broadcast.h"
#include "snmp_agent_fixture.h"

namespace zrt {
namespace {

TEST(StatusLibSweep, AnsweringHostsInTheirOrderForEitherVersion) {
  if (pcltest::SnmpAgent::Program().empty()) GTEST_SKIP() << "snmpsim (snmpsimd) is not installed";
  std::vector<std::unique_ptr<pcltest::SnmpAgent>> agents;
  std::string error;
  // Two agents on one port of the first one's choice (chosen again when
  // another program took it meanwhile); 127.0.0.4 answers nothing.
  bool started = false;
  for (int attempt = 0; attempt < 3 && !started; ++attempt) {
    agents.clear();
    for (const char* host : {"127.0.0.2", "127.0.0.3"}) {
      agents.emplace_back(new pcltest::SnmpAgent);
      agents.back()->SetEndpoint(host, agents.size() > 1 ? agents[0]->port() : 0);
      started = agents.back()->Start({{"find", "idle.snmprec"}}, &error);
      if (!started) break;
    }
    if (!started && !agents.back()->PortTaken()) break;
  }
  ASSERT_TRUE(started) << error;
  const int port = agents[0]->port();
  const std::vector<std::string> hosts = {"127.0.0.3", "127.0.0.4", "127.0.0.2"};
  const std::vector<std::string> both = {"127.0.0.3", "127.0.0.2"};
  EXPECT_EQ(UnicastResponders(hosts, port, false, "find", 500, 0), both);
  EXPECT_EQ(UnicastResponders(hosts, port, true, "", 500, 1), both);
  // A community the agents do not serve: nobody answers.
  EXPECT_TRUE(UnicastResponders(hosts, port, false, "other", 300, 0).empty());
  // A text that is no IPv4 address asks nobody.
  EXPECT_TRUE(UnicastResponders({"127.0.0.2", "fd00::1"}, port, false, "find", 300, 0).empty());
}

}  // namespace
}  // namespace zrt
