// The device probe's exports as the driver's libraries call them, against
// a real agent on 127.0.0.1: the getters, the selection modes, the SNMPv3
// fallback and the per-user credential, bad arguments and failed
// selections.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include <fstream>
#include <string>
#include <vector>

#include "../agent_suite.h"
#include "devprobe/devprobe_api.h"
#include "plat/sysroot.h"
#include "plat/ui_script.h"
#include "win/module.h"
#include "win/sysinfo.h"

namespace {

const char kModel[] = "OC-MFP C45";  // the sample's model filter: the printers of the agent's data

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

class DeviceProbe : public devprobetest::AgentSuite {
 protected:
  void SetUp() override {
    AgentSuite::SetUp();
    if (IsSkipped()) return;
    api_.module = LoadLibraryW(plat::ToWinPath(DEVPROBE_FILE).c_str());
    ASSERT_NE(api_.module, nullptr);
  }
  void TearDown() override {
    if (api_.module) FreeLibrary(api_.module);
  }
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
  // Where the user's SNMPv3 credential lives.
  static std::string CredentialFile() {
    char16_t folder[260] = {0};
    SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, 0, folder);
    return plat::ToHostPath(folder) + "/devprobe/snmpv3.ini";
  }

  Api api_;
};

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
      {2, "0000000A:00C0EE123456", "127.0.0.1"},  // an IPX port has no IP address: the try address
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
  const std::string file = CredentialFile();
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

// Closing hands the device object to a thread of its own: the caller gets
// 0 at once, even while a worker given up at its time-out still runs.
TEST_F(DeviceProbe, CloseReturnsBeforeARetainedWorkerEnds) {
  const int fd = socket(AF_INET, SOCK_DGRAM, 0);  // a port that never answers
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t n = sizeof(a);
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof(a)), 0);
  ASSERT_EQ(getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n), 0);
  UseAgentPort(ntohs(a.sin_port));
  DEVPROBE_HANDLE h = OpenForAgent();
  api_.SetMode(h, 2);
  api_.SetInt(h, "_DEVPROBE_UiTimeout", 1);
  // The probe gives up; the wizard opens and the empty script cancels it.
  EXPECT_EQ(api_.Select(h, "IP_127.0.0.1"), DEVPROBE_OK);
  std::string text;
  EXPECT_EQ(api_.String(h, "SysName", &text), DEVPROBE_NOT_CONNECTED);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(api_.Close(h), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
  // The caller drops its own reference at once; devprobe stays for the
  // closing thread, which ends once the worker has.
  FreeLibrary(api_.module);
  api_.module = nullptr;
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  close(fd);
}

}  // namespace
