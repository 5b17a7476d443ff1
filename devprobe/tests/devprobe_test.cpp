// The device probe against a real agent on 127.0.0.1 (snmpsim with the
// status library's recorded printers) and against a port that never
// answers: the exports as the driver's libraries call them, the selection
// modes, the SNMPv3 fallback, the search, and the worker's time-out and
// cancel.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "adc_device.h"
#include "found_entries.h"
#include "credential.h"
#include "devprobe/devprobe_api.h"
#include "plat/sysroot.h"
#include "plat/ui_script.h"
#include "snmp_agent_fixture.h"
#include "sysroot_fixture.h"
#include "win/module.h"

namespace {

const char kModel[] = "1.3.6.1.2.1.43";  // every printer of the agent's data

// The exports, bound by name from devprobe.so.
struct Api {
  HMODULE module = nullptr;
  template <typename F>
  F Get(const char* name) const {
    return reinterpret_cast<F>(GetProcAddress(module, name));
  }
#define DP(fn) Get<decltype(&fn)>(#fn)
  DEVPROBE_HANDLE Open() const { return DP(DEVPROBE_OpenDevice)(ADDRESO_NAME, STATUSLIB_NAME); }
  int32_t Close(DEVPROBE_HANDLE h) const { return DP(DEVPROBE_CloseDevice)(h); }
  int32_t Select(DEVPROBE_HANDLE h, const char* port) const {
    return DP(DEVPROBE_SelectDevice)(h, nullptr, port, "Office", kModel);
  }
  int32_t Set(DEVPROBE_HANDLE h, const char* name, const void* value) const {
    return DP(DEVPROBE_SetAttribute)(h, name, value);
  }
  int32_t SetInt(DEVPROBE_HANDLE h, const char* name, int32_t v) const { return Set(h, name, &v); }
  int32_t SetMode(DEVPROBE_HANDLE h, int16_t v) const { return Set(h, "_DEVPROBE_Mode", &v); }
  int32_t String(DEVPROBE_HANDLE h, const char* name, std::string* out, uint32_t index = 0) const {
    char text[256] = {0};
    const int32_t r = DP(DEVPROBE_GetValueString)(h, name, index, text);
    *out = text;
    return r;
  }
  int32_t Integer(DEVPROBE_HANDLE h, const char* name, int32_t* out) const {
    return DP(DEVPROBE_GetValueInteger)(h, name, 0, out);
  }
};

// One agent for the whole suite: starting snmpsim takes a while.
class DeviceProbe : public pcltest::SysRootTest {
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
    api_.module = LoadLibraryW(plat::ToWinPath(DEVPROBE_FILE).c_str());
    ASSERT_NE(api_.module, nullptr);
  }
  void TearDown() override {
    if (api_.module) FreeLibrary(api_.module);
  }
  static void UseAgentPort(int port) { setenv("PCLDRV_SNMP_PORT", std::to_string(port).c_str(), 1); }
  // A handle set up for the agent with short time-outs.
  DEVPROBE_HANDLE OpenForAgent(const char* community = "printing") {
    DEVPROBE_HANDLE h = api_.Open();
    EXPECT_NE(h, nullptr);
    if (community) {
      EXPECT_EQ(api_.Set(h, "_DEVPROBE_CommunityName", community), 0);
    }
    EXPECT_EQ(api_.SetInt(h, "_DEVPROBE_RetrTimeout", 1), 0);
    return h;
  }
  static std::vector<std::u16string> Messages() {
    std::vector<std::u16string> texts;
    for (const auto& call : plat::ui::MessageBoxCalls()) texts.push_back(call.text);
    return texts;
  }

  static pcltest::SnmpAgent* agent_;
  Api api_;
};
pcltest::SnmpAgent* DeviceProbe::agent_ = nullptr;

TEST_F(DeviceProbe, TypedAddressConnectsAndTheGettersReadOptionsAndTrays) {
  DEVPROBE_HANDLE h = OpenForAgent();
  // Before any selection only the SNMP version is answered.
  int32_t version = 0;
  EXPECT_EQ(api_.Integer(h, "_DEVPROBE_SNMPVersion", &version), 0);
  EXPECT_EQ(version, 1);
  std::string text;
  EXPECT_EQ(api_.String(h, "SysName", &text), DEVPROBE_NOT_CONNECTED);

  ASSERT_EQ(api_.SetMode(h, 3), 0);
  ASSERT_EQ(api_.Set(h, "_DEVPROBE_EWSTryAddress", "127.0.0.1"), 0);
  ASSERT_EQ(api_.Select(h, "IP_127.0.0.1"), DEVPROBE_OK);
  EXPECT_TRUE(Messages().empty());

  EXPECT_EQ(api_.String(h, "_DEVPROBE_NetworkAddress", &text), 0);
  EXPECT_EQ(text, "127.0.0.1");
  EXPECT_EQ(api_.String(h, "_DEVPROBE_HostName", &text), 0);
  EXPECT_EQ(text, "OFFICE-C45");
  EXPECT_EQ(api_.String(h, "SysLocation", &text), 0);
  EXPECT_EQ(text, "Floor 2");
  EXPECT_EQ(api_.String(h, "_DEVPROBE_CommunityName", &text), 0);
  EXPECT_EQ(text, "printing");
  EXPECT_EQ(api_.String(h, "NoSuchOption", &text), DEVPROBE_UNKNOWN_NAME);
  EXPECT_EQ(api_.Integer(h, "_DEVPROBE_SNMPVersion", &version), 0);
  EXPECT_EQ(version, 1);

  uint32_t trays = 0;
  ASSERT_EQ(api_.DP(DEVPROBE_GetNumberOfInputTrayInfo)(h, &trays), 0);
  EXPECT_EQ(trays, 5u);
  STAT_TRAY_RECORD tray{};
  ASSERT_EQ(api_.DP(DEVPROBE_GetInputTrayInfo)(h, 1, &tray), 0);
  EXPECT_STREQ(tray.name, "Tray 2");
  EXPECT_EQ(tray.feedDeclared, 297000);
  EXPECT_EQ(api_.DP(DEVPROBE_GetInputTrayInfo)(h, 5, &tray), DEVPROBE_NULL_ARGUMENT);  // library -2
  EXPECT_EQ(api_.String(h, "_DEVPROBE_MediaColor", &text, 3), 0);
  EXPECT_EQ(text, "white");
  EXPECT_EQ(api_.Close(h), 0);
}

// Modes 1 and 2 find the address through the address library and connect
// on a worker thread; mode 1 also refreshes the options.
TEST_F(DeviceProbe, PortModesConnectThroughTheAddressLibrary) {
  struct Case {
    int16_t mode;
    const char* port;
    const char* tryAddress;
  };
  const Case cases[] = {
      {1, "IP_127.0.0.1", ""},
      {2, "IP_127.0.0.1", ""},
      {2, "IPX_bad", "127.0.0.1"},  // the port gives no IP address: the try address
      {1, "localhost", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.port) + " mode " + std::to_string(c.mode));
    DEVPROBE_HANDLE h = OpenForAgent();
    api_.SetMode(h, c.mode);
    api_.Set(h, "_DEVPROBE_EWSTryAddress", c.tryAddress);
    EXPECT_EQ(api_.Select(h, c.port), DEVPROBE_OK);
    std::string text;
    EXPECT_EQ(api_.String(h, "_DEVPROBE_NetworkAddress", &text), 0);
    EXPECT_EQ(text, "127.0.0.1");
    api_.Close(h);
  }
  EXPECT_TRUE(Messages().empty());
}

// Community first, then SNMPv3 with the per-user credential.
TEST_F(DeviceProbe, SnmpV3IsTriedWhenTheCommunityGetsNoAnswerOrIsChosen) {
  struct Case {
    const char* community;
    int32_t fixedVersion;
    int32_t expectedVersion;
  };
  const Case cases[] = {
      {"printing", 0, 1},  // the community answers
      {"nobody", 0, 2},    // no answer to the community: SNMPv3
      {"nobody", 2, 2},    // fixed at SNMPv3: the community is never tried
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.community) + " fixed " + std::to_string(c.fixedVersion));
    DEVPROBE_HANDLE h = OpenForAgent(c.community);
    api_.SetInt(h, "_DEVPROBE_SNMPVersion", c.fixedVersion);
    api_.SetMode(h, 3);
    api_.Set(h, "_DEVPROBE_EWSTryAddress", "127.0.0.1");
    ASSERT_EQ(api_.Select(h, nullptr), DEVPROBE_OK);
    int32_t version = 0;
    EXPECT_EQ(api_.Integer(h, "_DEVPROBE_SNMPVersion", &version), 0);
    EXPECT_EQ(version, c.expectedVersion);
    std::string name;
    EXPECT_EQ(api_.String(h, "_DEVPROBE_HostName", &name), 0);
    EXPECT_EQ(name, "OFFICE-C45");
    api_.Close(h);
  }

  // The credential is the user's own setting, readable by the user alone;
  // another user name there is what the probe then sends.
  const std::string file = devprobe::CredentialFile();
  struct stat st {};
  ASSERT_EQ(stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  {
    std::ofstream out(file);
    out << "User=Stranger\n";
  }
  DEVPROBE_HANDLE h = OpenForAgent("nobody");
  api_.SetInt(h, "_DEVPROBE_SNMPVersion", 2);
  api_.SetMode(h, 3);
  api_.Set(h, "_DEVPROBE_EWSTryAddress", "127.0.0.1");
  EXPECT_EQ(api_.Select(h, nullptr), DEVPROBE_FAILED);
  api_.Close(h);
}

TEST_F(DeviceProbe, BadArgumentsNamesAndModes) {
  EXPECT_EQ(api_.DP(DEVPROBE_OpenDevice)(nullptr, STATUSLIB_NAME), nullptr);
  EXPECT_EQ(api_.DP(DEVPROBE_OpenDevice)(ADDRESO_NAME, nullptr), nullptr);
  EXPECT_EQ(api_.Close(nullptr), DEVPROBE_NULL_ARGUMENT);
  DEVPROBE_HANDLE h = OpenForAgent();
  EXPECT_EQ(api_.SetInt(h, "_devprobe_mode", 3), DEVPROBE_UNKNOWN_NAME);
  EXPECT_EQ(api_.Set(h, "_DEVPROBE_Mode", nullptr), DEVPROBE_NULL_ARGUMENT);
  EXPECT_EQ(api_.DP(DEVPROBE_SelectDevice)(h, nullptr, "p", nullptr, kModel), DEVPROBE_NULL_ARGUMENT);
  char text[256];
  EXPECT_EQ(api_.DP(DEVPROBE_GetValueString)(h, "SysName", 0, nullptr), DEVPROBE_NULL_ARGUMENT);
  EXPECT_EQ(api_.DP(DEVPROBE_GetValueString)(nullptr, "SysName", 0, text), DEVPROBE_NULL_ARGUMENT);

  // Mode 3 with a host name as try address makes no attempt.
  api_.SetMode(h, 3);
  api_.Set(h, "_DEVPROBE_EWSTryAddress", "printer1");
  EXPECT_EQ(api_.Select(h, nullptr), DEVPROBE_FAILED);
  // An unknown mode is an internal error.
  api_.SetMode(h, 7);
  EXPECT_EQ(api_.Select(h, nullptr), DEVPROBE_FAILED);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0], u"An internal error has occurred.");
  api_.Close(h);

  // A status library that is not there is the same internal error.
  h = api_.DP(DEVPROBE_OpenDevice)(ADDRESO_NAME, "no-such-library.so");
  api_.SetMode(h, 3);
  EXPECT_EQ(api_.Select(h, nullptr), DEVPROBE_FAILED);
  EXPECT_EQ(Messages().size(), 2u);
  api_.Close(h);
}

TEST_F(DeviceProbe, AFailedSelectionLeavesNoPrinterConnected) {
  DEVPROBE_HANDLE h = OpenForAgent();
  api_.SetMode(h, 3);
  api_.Set(h, "_DEVPROBE_EWSTryAddress", "127.0.0.1");
  ASSERT_EQ(api_.Select(h, nullptr), DEVPROBE_OK);
  // No attempt (empty try address): the connection stays.
  api_.Set(h, "_DEVPROBE_EWSTryAddress", "");
  EXPECT_EQ(api_.Select(h, nullptr), DEVPROBE_FAILED);
  std::string text;
  EXPECT_EQ(api_.String(h, "SysName", &text), 0);
  // A failed attempt (the model is not supported) ends it.
  api_.Set(h, "_DEVPROBE_EWSTryAddress", "127.0.0.1");
  EXPECT_EQ(api_.DP(DEVPROBE_SelectDevice)(h, nullptr, nullptr, "Office", "1.3.6.1.4.1.99999"), DEVPROBE_FAILED);
  EXPECT_EQ(api_.String(h, "SysName", &text), DEVPROBE_NOT_CONNECTED);
  api_.Close(h);
}

// The search: every pass that can run asks the library; a printer that
// answers the community and SNMPv3 passes is listed once, with the
// version code of the community pass.
TEST_F(DeviceProbe, SearchListsEachPrinterOnce) {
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
TEST_F(DeviceProbe, SearchOfTheLoopbackNetworkFindsEveryAgentOnce) {
  const int fd = socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  socklen_t n = sizeof(a);
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof(a)), 0);  // a port free on every address
  ASSERT_EQ(getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n), 0);
  const int port = ntohs(a.sin_port);
  close(fd);
  const char* hosts[] = {"127.0.0.2", "127.0.0.3", "127.0.0.5"};
  std::vector<std::unique_ptr<pcltest::SnmpAgent>> agents;
  for (const char* host : hosts) {
    agents.emplace_back(new pcltest::SnmpAgent);
    agents.back()->SetEndpoint(host, port);
    std::string error;
    ASSERT_TRUE(agents.back()->Start({{"find", "idle.snmprec"}}, &error)) << host << ": " << error;
  }
  UseAgentPort(port);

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
TEST_F(DeviceProbe, TimeOutAndCancelOfAProbeLeaveNoConnection) {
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
    EXPECT_EQ(device.SelectDevice(nullptr, "IP_127.0.0.1", "Office", kModel), 1);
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
    EXPECT_EQ(device.SelectDevice(nullptr, "IP_127.0.0.1", "Office", kModel), 1);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(900));
    user.join();
    EXPECT_EQ(device.lastError(), DEVPROBE_CANCELLED);
    EXPECT_EQ(device.session(), nullptr);
  }
  // Neither the time-out nor the cancel showed a message (no message asked).
  EXPECT_TRUE(Messages().empty());
}

}  // namespace
