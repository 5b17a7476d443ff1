// The agent that the device probe's agent tests share: snmpsim serving the
// status library's recorded printers on a free port of 127.0.0.1, started
// once for a test program's suite (starting it takes a while).
#pragma once

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "plat/ui_script.h"
#include "snmp_agent_fixture.h"
#include "sysroot_fixture.h"

namespace devprobetest {

class AgentSuite : public pcltest::SysRootTest {
 protected:
  static void SetUpTestSuite() {
    if (pcltest::SnmpAgent::Program().empty()) return;
    agent_ = new pcltest::SnmpAgent;
    std::string error;
    if (!agent_->Start({{"printing", "printing.snmprec"}, {"find", "idle.snmprec"}}, &error)) {
      ADD_FAILURE() << error;
      delete agent_;
      agent_ = nullptr;
    }
  }
  static void TearDownTestSuite() {
    delete agent_;
    agent_ = nullptr;
  }
  void SetUp() override {
    if (!agent_) GTEST_SKIP() << "snmpsim (snmpsimd) is not installed or did not start";
    UseAgentPort(agent_->port());
    plat::ui::ResetScript();
  }
  // The port the status library talks to.
  static void UseAgentPort(int port) { setenv("PCLDRV_SNMP_PORT", std::to_string(port).c_str(), 1); }
  void TearDown() override { ReleasePort(); }
  // Agents serving `data` (an agent data file of the status library, or a
  // path) as the "find" community on `hosts` (addresses of the loopback
  // network other than 127.0.0.1), all on one port, which the status
  // library then talks to. The port is free on every address and held on
  // 127.0.0.1 until the test ends: an agent of another test running at the
  // same time cannot take it there, where a search of the network would
  // find it too. A port another program takes before an agent binds it is
  // given up for a new one.
  // `others` names hosts that serve a data file of their own instead.
  bool StartLoopbackAgents(const std::vector<std::string>& hosts,
                           std::vector<std::unique_ptr<pcltest::SnmpAgent>>* agents, std::string* error,
                           const std::string& data = "idle.snmprec",
                           const std::map<std::string, std::string>& others = {}) {
    for (int attempt = 0; attempt < 5; ++attempt) {
      agents->clear();
      ReleasePort();
      const int port = HoldFreePort();
      if (port == 0) continue;
      bool started = true;
      for (const std::string& host : hosts) {
        agents->emplace_back(new pcltest::SnmpAgent);
        agents->back()->SetEndpoint(host, port);
        const auto other = others.find(host);
        if (!agents->back()->Start({{"find", other == others.end() ? data : other->second}}, error)) {
          *error = host + ": " + *error;
          started = false;
          break;
        }
      }
      if (started) {
        UseAgentPort(port);
        return true;
      }
      if (!agents->back()->PortTaken()) return false;
    }
    if (error->empty()) *error = "no free port";
    return false;
  }
  static std::vector<std::u16string> Messages() {
    std::vector<std::u16string> texts;
    for (const auto& call : plat::ui::MessageBoxCalls()) texts.push_back(call.text);
    return texts;
  }

  static inline pcltest::SnmpAgent* agent_ = nullptr;

 private:
  // A port free on every address, then bound on 127.0.0.1 by this test;
  // 0 when none could be had.
  int HoldFreePort() {
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0) return 0;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    socklen_t n = sizeof(a);
    const bool bound = bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof(a)) == 0 &&
                       getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n) == 0;
    close(fd);
    if (!bound) return 0;
    held_ = socket(AF_INET, SOCK_DGRAM, 0);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (held_ < 0 || bind(held_, reinterpret_cast<sockaddr*>(&a), sizeof(a)) != 0) {
      ReleasePort();
      return 0;
    }
    return ntohs(a.sin_port);
  }
  void ReleasePort() {
    if (held_ >= 0) close(held_);
    held_ = -1;
  }

  int held_ = -1;
};

}  // namespace devprobetest
