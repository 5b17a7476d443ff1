// The agent that the device probe's agent tests share: snmpsim serving the
// status library's recorded printers on a free port of 127.0.0.1, started
// once for a test program's suite (starting it takes a while).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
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
  static std::vector<std::u16string> Messages() {
    std::vector<std::u16string> texts;
    for (const auto& call : plat::ui::MessageBoxCalls()) texts.push_back(call.text);
    return texts;
  }

  static inline pcltest::SnmpAgent* agent_ = nullptr;
};

}  // namespace devprobetest
