// What the device probe asks of the status library, checked against a
// scripted library that records its calls: the selection paths, the two
// connection attempts, the search passes and their filters, and cancel
// between passes.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "adc_device.h"
#include "fake_zrt_fixture.h"
#include "found_entries.h"
#include "plat/sysroot.h"
#include "plat/ui_script.h"
#include "sysroot_fixture.h"
#include "win/module.h"

namespace {

class ProbeCalls : public devprobetest::FakeZrtTest {};


TEST_F(ProbeCalls, ConnectionAttemptsByModeAndVersion) {
  struct Case {
    const char* what;
    int16_t mode;
    const char* script;
    int32_t fixedVersion;
    int32_t result;
    std::vector<std::string> initCalls;
    bool refreshed;
    bool wizard = false;  // the connection failed in mode 1 or 2
  };
  const Case cases[] = {
      {"community answers", 3, "answer 10.1.2.3 0", 0, 0, {"ZRTInitDeviceEx 10.1.2.3 1 0 3000"}, false},
      {"SNMPv3 only", 3, "answer 10.1.2.3 2", 0, 0,
       {"ZRTInitDeviceEx 10.1.2.3 1 0 3000", "ZRTInitDeviceEx 10.1.2.3 1 2 3000"}, false},
      {"fixed at SNMPv3", 3, "answer 10.1.2.3 2", 2, 0, {"ZRTInitDeviceEx 10.1.2.3 1 2 3000"}, false},
      {"fixed at community", 3, "answer 10.1.2.3 2", 1, 1, {"ZRTInitDeviceEx 10.1.2.3 1 0 3000"}, false},
      {"mode 1 refreshes", 1, "answer 10.1.2.3 0", 0, 0, {"ZRTInitDeviceEx 10.1.2.3 1 0 3000"}, true},
      // The wizard opens and is cancelled (the script is empty): 0, nothing connected.
      {"mode 1 refresh fails", 1, "answer 10.1.2.3 0\nrefresh-fails", 0, 0, {"ZRTInitDeviceEx 10.1.2.3 1 0 3000"},
       true, true},
      {"mode 2 does not refresh", 2, "answer 10.1.2.3 0", 0, 0, {"ZRTInitDeviceEx 10.1.2.3 1 0 3000"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reset_(c.script);
    devprobe::CAdcDevice device(ADDRESO_NAME, "fakezrt.so");
    SetMode(&device, c.mode);
    device.SetAttribute("_DEVPROBE_SNMPVersion", &c.fixedVersion);
    device.SetAttribute("_DEVPROBE_EWSTryAddress", "10.1.2.3");
    EXPECT_EQ(device.SelectDevice(nullptr, "IP_10.1.2.3", "Office", "model"), c.result);
    EXPECT_EQ(Calls("ZRTInitDeviceEx"), c.initCalls);
    EXPECT_EQ(Calls("ZRTRefreshOptions").size(), c.refreshed ? 1u : 0u);
    // The wizard's sheet ended by itself on the empty script.
    EXPECT_EQ(!plat::ui::PlayedActions().empty(), c.wizard);
    EXPECT_EQ(device.session() != nullptr, c.result == 0 && !c.wizard);
    plat::ui::ResetScript();
  }
}

TEST_F(ProbeCalls, CommunityCommandAndModelCheck) {
  reset_("answer 10.1.2.3 0");
  devprobe::CAdcDevice device(ADDRESO_NAME, "fakezrt.so");
  SetMode(&device, 3);
  device.SetAttribute("_DEVPROBE_EWSTryAddress", "10.1.2.3");
  device.SetAttribute("_DEVPROBE_CommunityName", "");
  // An empty community given sends "public".
  ASSERT_EQ(device.SelectDevice(nullptr, nullptr, "Office", "model"), 0);
  EXPECT_EQ(Calls("ZRTCommandString"),
            std::vector<std::string>{"ZRTCommandString CmdSetCommunityGetOption public 33"});
  // A model the library does not know ends the session again.
  EXPECT_EQ(device.SelectDevice(nullptr, nullptr, "Office", "unsupported"), 1);
  EXPECT_EQ(device.session(), nullptr);

  // A library that cannot say whether it knows the model connects nothing.
  reset_("answer 10.1.2.3 0");
  devprobe::CAdcDevice older(ADDRESO_NAME, "fakezrt_nooid.so");
  SetMode(&older, 3);
  older.SetAttribute("_DEVPROBE_EWSTryAddress", "10.1.2.3");
  EXPECT_EQ(older.SelectDevice(nullptr, nullptr, "Office", "model"), 1);
  EXPECT_EQ(older.session(), nullptr);
}

TEST_F(ProbeCalls, NoTransportIsNoNetwork) {
  reset_("transports 2");
  devprobe::CAdcDevice device(ADDRESO_NAME, "fakezrt.so");
  SetMode(&device, 2);
  EXPECT_EQ(device.SelectDevice(nullptr, "IP_10.1.2.3", "Office", "model"), 5);
  reset_("transports");
  SetMode(&device, 1);
  EXPECT_EQ(device.SelectDevice(nullptr, "IP_10.1.2.3", "Office", "model"), 5);
  const auto boxes = plat::ui::MessageBoxCalls();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text.substr(0, 16), u"Use the web brow");
  EXPECT_EQ(boxes[1].text, u"No network connection. Unable to get printer information.");
  EXPECT_EQ(boxes[1].caption, u"Error");
  EXPECT_EQ(device.lastError(), 5);
  EXPECT_TRUE(Calls("ZRTInitDeviceEx").empty());
}

TEST_F(ProbeCalls, SearchPassesFiltersAndDeduplication) {
  reset_(
      "transports 1 5\n"
      "answer 10.0.0.7 0\nanswer 10.0.0.7 2\nanswer 10.0.0.8 2\nanswer fe80::9 0\n"
      "find 5 0 fe80::9 x\n"
      "find 1 0 10.0.0.7 x\n"
      "find 1 2 10.0.0.7 x\nfind 1 2 10.0.0.8 x\n");
  devprobe::CAdcDevice device(ADDRESO_NAME, "fakezrt.so");
  device.SetAttribute("_DEVPROBE_ExcludeFilter", "Brand A");
  device.SetAttribute("_DEVPROBE_ExcludeFilter", "Brand B");
  devprobetest::Entries list;
  ASSERT_EQ(device.SearchPrinters(nullptr, "255.255.255.255", 1, &list), 0);
  // IPv6 first (multicast), then IPv4; an IPv6 pass on a dual-stack
  // machine shortens the search time-out from that pass on.
  const std::vector<std::string> passes = {
      "ZRTFindDeviceSNMPEx ff02::1 5 0 Pmonitor 1000 0", "ZRTFindDeviceSNMPEx ff02::1 5 2 Pmonitor 1000 0",
      "ZRTFindDeviceSNMPEx 255.255.255.255 1 0 Pmonitor 1000 0",
      "ZRTFindDeviceSNMPEx 255.255.255.255 1 2 Pmonitor 1000 0"};
  EXPECT_EQ(Calls("ZRTFindDeviceSNMPEx"), passes);
  EXPECT_EQ(device.searchTimeoutMs(), 1000u);
  EXPECT_EQ(Calls("ZRTFindClearExcludeFilter").size(), 1u);
  EXPECT_EQ(Calls("ZRTFindExcludeFilter"),
            (std::vector<std::string>{"ZRTFindExcludeFilter Brand A", "ZRTFindExcludeFilter Brand B"}));
  // Each printer once, with the version of the pass that found it first.
  const std::vector<std::pair<std::string, int32_t>> expected = {
      {"fe80::9\tname-of-fe80::9", 0}, {"10.0.0.7\tname-of-10.0.0.7", 0}, {"10.0.0.8\tname-of-10.0.0.8", 2}};
  EXPECT_EQ(list.items, expected);

  // A broadcast address of the user's own skips the IPv6 passes.
  reset_("transports 1 5");
  devprobetest::Entries none;
  EXPECT_EQ(device.SearchPrinters(nullptr, "192.168.1.255", 1, &none), -5);
  EXPECT_EQ(Calls("ZRTFindDeviceSNMPEx").size(), 2u);

  // Where only IPv6 runs, its passes keep the configured time-out.
  reset_("transports 5");
  devprobe::CAdcDevice v6only(ADDRESO_NAME, "fakezrt.so");
  EXPECT_EQ(v6only.SearchPrinters(nullptr, "255.255.255.255", 1, &none), -5);
  EXPECT_EQ(Calls("ZRTFindDeviceSNMPEx"),
            (std::vector<std::string>{"ZRTFindDeviceSNMPEx ff02::1 5 0 Pmonitor 2000 0",
                                      "ZRTFindDeviceSNMPEx ff02::1 5 2 Pmonitor 2000 0"}));
}

TEST_F(ProbeCalls, CancelStopsTheSearchAfterThePassInProgress) {
  reset_("pass-delay 300\nanswer 10.0.0.7 0\nfind 1 0 10.0.0.7 x\n");
  devprobe::CAdcDevice device(ADDRESO_NAME, "fakezrt.so");
  devprobetest::Entries list;
  auto* finder = new devprobe::CDeviceFinder(&device, "255.255.255.255", 1, &list);
  std::thread user([finder] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    finder->Cancel();
  });
  EXPECT_EQ(finder->RunAndWait(), -2);
  user.join();
  delete finder;  // waits for the job, which stops after its pass
  EXPECT_EQ(Calls("ZRTFindDeviceSNMPEx").size(), 1u);
  // Every session it opened (the search's, the name read's) was ended.
  EXPECT_EQ(Calls("ZRTUnInit").size(), Calls("ZRTInit").size() - Calls("ZRTInitDeviceEx").size());
  EXPECT_EQ(Calls("ZRTUnInit").size(), 2u);
}

}  // namespace

namespace {

// Messages come in the caller's language, else the platform's choice.
TEST_F(ProbeCalls, MessagesInTheChosenLanguage) {
  struct Case {
    uint16_t language;
    const char16_t* text;
    const char16_t* caption;
  };
  const Case cases[] = {
      {1033, u"An internal error has occurred.", u"Error"},
      {1041, u"内部エラーが発生しました。", u"エラー"},
      {1042, u"내부 오류가 발생했습니다.", u"오류"},
      {1028, u"發生內部錯誤。", u"錯誤"},
      {2052, u"发生内部错误。", u"错误"},
  };
  reset_("");
  for (const Case& c : cases) {
    plat::ui::ClearMessageBoxes();
    devprobe::CAdcDevice device(ADDRESO_NAME, "fakezrt.so");
    device.SetAttribute("_DEVPROBE_LangId", &c.language);
    SetMode(&device, 9);
    EXPECT_EQ(device.SelectDevice(nullptr, nullptr, "Office", "model"), 1);
    const auto boxes = plat::ui::MessageBoxCalls();
    ASSERT_EQ(boxes.size(), 1u) << c.language;
    EXPECT_EQ(boxes[0].text, c.text) << c.language;
    EXPECT_EQ(boxes[0].caption, c.caption) << c.language;
  }
  // A language of none of the five still shows a text.
  devprobe::CUiTools hongKong(0x0C04);
  EXPECT_FALSE(hongKong.String(4003).empty());
  EXPECT_TRUE(hongKong.String(4999).empty());

  // The formatted warning takes the printer's name; no name, no box.
  plat::ui::ClearMessageBoxes();
  devprobe::CUiTools english(1033);
  english.MessageBoxFormatted(nullptr, 4103, 4001, 0, "Office C45");
  EXPECT_EQ(english.MessageBoxFormatted(nullptr, 4103, 4001, 0, nullptr), 0);
  const auto boxes = plat::ui::MessageBoxCalls();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, u"Unable to find Office C45 printer from the network.");
  EXPECT_EQ(boxes[0].caption, u"Warning");
}

}  // namespace

namespace {

// An IPv6 printer: the try address of mode 2 is probed as IPv6, and its
// address is given in brackets without its zone in mode 2 only.
TEST_F(ProbeCalls, IPv6AddressesByMode) {
  struct Case {
    int16_t mode;
    const char* address;
    const char* init;
    const char* shown;
  };
  const Case cases[] = {
      {2, "2001:db8::5", "ZRTInitDeviceEx 2001:db8::5 5 0 3000", "[2001:db8::5]"},
      {2, "fe80::1%4", "ZRTInitDeviceEx fe80::1%4 5 0 3000", "[fe80::1]"},
      {3, "fe80::1%4", "ZRTInitDeviceEx fe80::1%4 5 0 3000", "fe80::1%4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    reset_((std::string("transports 1 5\nanswer ") + c.address + " 0").c_str());
    devprobe::CAdcDevice device(ADDRESO_NAME, "fakezrt.so");
    SetMode(&device, c.mode);
    device.SetAttribute("_DEVPROBE_EWSTryAddress", c.address);
    // The port names no IP address, so mode 2 falls back to the try address.
    ASSERT_EQ(device.SelectDevice(nullptr, nullptr, "Office", "model"), 0);
    EXPECT_EQ(Calls("ZRTInitDeviceEx"), std::vector<std::string>{c.init});
    EXPECT_EQ(device.transport(), 5);
    char shown[256];
    ASSERT_EQ(device.GetString("_DEVPROBE_NetworkAddress", 0, shown), 0);
    EXPECT_STREQ(shown, c.shown);
  }
}

}  // namespace
