// The status library's exports against a real agent on 127.0.0.1: what the
// device probe uses (search, device binding, options, trays) and the
// records in the callers' units.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "plat/sysroot.h"
#include "snmp_agent_fixture.h"
#include "sysroot_fixture.h"
#include "win/module.h"
#include "zrt_api.h"

namespace {

// The library's exports, bound by name as its callers do.
struct Zrt {
  HMODULE module = nullptr;
  template <typename F>
  F Get(const char* name) const {
    return reinterpret_cast<F>(GetProcAddress(module, name));
  }
};

class StatusLibAgent : public pcltest::SysRootTest {
 protected:
  void SetUp() override {
    if (pcltest::SnmpAgent::Program().empty()) GTEST_SKIP() << "snmpsim (snmpsimd) is not installed";
    std::string error;
    ASSERT_TRUE(agent_.Start({{"printing", "printing.snmprec"}, {"find", "idle.snmprec"}}, &error)) << error;
    setenv("PCLDRV_SNMP_PORT", std::to_string(agent_.port()).c_str(), 1);
    zrt_.module = LoadLibraryW(plat::ToWinPath(STATUSLIB_FILE).c_str());
    ASSERT_NE(zrt_.module, nullptr);
    ASSERT_EQ(zrt_.Get<decltype(&ZRTInit)>("ZRTInit")(&session_), 0);
  }
  void TearDown() override {
    if (session_) zrt_.Get<decltype(&ZRTUnInit)>("ZRTUnInit")(session_);
    if (zrt_.module) FreeLibrary(zrt_.module);
  }
  int32_t Community(const char* command, const char* community) {
    char value[33] = {0};
    std::snprintf(value, sizeof(value), "%s", community);
    uint32_t size = 33;
    return zrt_.Get<decltype(&ZRTCommandString)>("ZRTCommandString")(session_, command, value, &size);
  }

  pcltest::SnmpAgent agent_;
  Zrt zrt_;
  ZRT_SESSION session_ = nullptr;
};

TEST_F(StatusLibAgent, SearchBindAndReadOptionsAndTrays) {
  EXPECT_EQ(zrt_.Get<decltype(&ZRTTransportAvailable)>("ZRTTransportAvailable")(STAT_TRANSPORT_IPV4), 1);
  EXPECT_EQ(zrt_.Get<decltype(&ZRTTransportAvailable)>("ZRTTransportAvailable")(STAT_TRANSPORT_IPX), 0);

  // A search with the search community finds the agent once.
  ASSERT_EQ(Community("CmdSetCommunityFind", "find"), 0);
  uint32_t found = 0;
  STAT_SECURITY_BLOCK none{};
  ASSERT_EQ(zrt_.Get<decltype(&ZRTFindDeviceSNMPEx)>("ZRTFindDeviceSNMPEx")(session_, "127.0.0.1", 1, 0, &none, 1000,
                                                                             0, &found),
            0);
  ASSERT_EQ(found, 1u);
  char address[48], name[256], description[256], objectId[256];
  auto next = zrt_.Get<decltype(&ZRTGetDeviceNext)>("ZRTGetDeviceNext");
  ASSERT_EQ(next(session_, address, name, description, objectId), 1);
  EXPECT_STREQ(address, "127.0.0.1");
  EXPECT_STREQ(name, "OFFICE-C45");
  EXPECT_STREQ(description, "Office Colour MFP C45");
  EXPECT_STREQ(objectId, "1.3.6.1.2.1.43");
  EXPECT_EQ(next(session_, address, name, description, objectId), 0);
  // The search filters name models as the support check takes them.
  auto add = zrt_.Get<decltype(&ZRTFindAddFilter)>("ZRTFindAddFilter");
  auto exclude = zrt_.Get<decltype(&ZRTFindExcludeFilter)>("ZRTFindExcludeFilter");
  auto clearFilters = zrt_.Get<decltype(&ZRTFindClearFilter)>("ZRTFindClearFilter");
  auto clearExcludes = zrt_.Get<decltype(&ZRTFindClearExcludeFilter)>("ZRTFindClearExcludeFilter");
  struct Filters {
    const char *include, *exclude;
    uint32_t found;
  };
  const Filters filters[] = {{"OC-MFP C45", nullptr, 1}, {"OC-MFP C35", nullptr, 0}, {"", nullptr, 1},
                             {"", "OC-MFP C45", 0},      {"", "", 1},               {"Office Colour", nullptr, 0}};
  for (const Filters& f : filters) {
    SCOPED_TRACE(std::string(f.include) + " / " + (f.exclude ? f.exclude : "-"));
    clearFilters(session_);
    clearExcludes(session_);
    ASSERT_EQ(add(session_, f.include), 0);
    if (f.exclude) {
      ASSERT_EQ(exclude(session_, f.exclude), 0);
    }
    ASSERT_EQ(zrt_.Get<decltype(&ZRTFindDeviceSNMPEx)>("ZRTFindDeviceSNMPEx")(session_, "127.0.0.1", 1, 0, &none,
                                                                               1000, 0, &found),
              0);
    EXPECT_EQ(found, f.found);
  }

  ASSERT_EQ(Community("CmdSetCommunityGetOption", "printing"), 0);
  EXPECT_EQ(Community("CmdSetSomethingElse", "x"), ZRT_ERR_UNKNOWN_NAME);
  ASSERT_EQ(zrt_.Get<decltype(&ZRTInitDeviceEx)>("ZRTInitDeviceEx")(session_, "127.0.0.1", 1, 0, &none, 1000, 0), 0);
  auto option = zrt_.Get<decltype(&ZRTGetOptionValueString)>("ZRTGetOptionValueString");
  char text[256];
  ASSERT_EQ(option(session_, "SysName", 0, text), 0);
  EXPECT_STREQ(text, "OFFICE-C45");
  ASSERT_EQ(option(session_, "SysLocation", 0, text), 0);
  EXPECT_STREQ(text, "Floor 2");
  EXPECT_EQ(option(session_, "NetWareSAPUnitName", 0, text), ZRT_ERR_UNKNOWN_NAME);
  BOOL yes = 0;
  EXPECT_EQ(zrt_.Get<decltype(&ZRTGetOptionValueBoolean)>("ZRTGetOptionValueBoolean")(session_, "Duplex", 0, &yes),
            ZRT_ERR_UNKNOWN_NAME);
  // The model filter names the model as the printer reports it for its
  // printer device (hrDeviceDescr of its hrPrinterTable row); neither the
  // system description nor the network interface's row is a model.
  auto supported = zrt_.Get<decltype(&ZRTIsSupportedOID)>("ZRTIsSupportedOID");
  struct Model {
    const char* filter;
    int16_t supported;
  };
  const Model models[] = {{"OC-MFP C45", 1}, {"MFP C45", 1},         {"", 1},
                          {"OC-MFP C35", 0}, {"oc-mfp c45", 0},      {"Office Colour MFP C45", 0},
                          {"Network interface", 0}, {"1.3.6.1.2.1.43", 0}};
  for (const Model& m : models) EXPECT_EQ(supported(session_, m.filter), m.supported) << m.filter;

  // Trays in the callers' units: tray 1 is recorded in ten-thousandths of
  // an inch, tray 2 in micrometres.
  uint32_t trays = 0;
  ASSERT_EQ(zrt_.Get<decltype(&ZRTGetNumberOfInputTrayInfo)>("ZRTGetNumberOfInputTrayInfo")(session_, &trays), 0);
  ASSERT_EQ(trays, 5u);
  auto tray = zrt_.Get<decltype(&ZRTGetInputTrayInfo)>("ZRTGetInputTrayInfo");
  struct Case {
    uint32_t index;
    int32_t kind, unit, feed, cross, max, level;
    const char *name, *type, *colour;
  };
  const Case cases[] = {
      {0, 3, STAT_UNIT_HUNDREDTH_INCH, 1100, 850, 500, 0, "Tray 1", "stationery", "white"},
      {1, 3, STAT_UNIT_MICROMETRE, 297000, 210000, 500, 350, "Tray 2", "stationery", "white"},
      {3, 5, STAT_UNIT_MICROMETRE, 148000, 105000, 100, -3, "Bypass Tray", "stationery", "white"},
  };
  for (const Case& c : cases) {
    STAT_TRAY_RECORD r{};
    ASSERT_EQ(tray(session_, c.index, &r), 0);
    EXPECT_EQ(r.kind, c.kind) << c.name;
    EXPECT_EQ(r.dimUnit, c.unit) << c.name;
    EXPECT_EQ(r.feedDeclared, c.feed) << c.name;
    EXPECT_EQ(r.crossFeedDeclared, c.cross) << c.name;
    EXPECT_EQ(r.maxCapacity, c.max) << c.name;
    EXPECT_EQ(r.currentLevel, c.level) << c.name;
    EXPECT_STREQ(r.name, c.name);
    EXPECT_STREQ(r.paperType, c.type);
    EXPECT_STREQ(r.paperColor, c.colour);
  }
  STAT_TRAY_RECORD r{};
  EXPECT_EQ(tray(session_, 5, &r), ZRT_ERR_ARGUMENT);
  int32_t count = 0;
  EXPECT_EQ(zrt_.Get<decltype(&ZRTGetOptionValueInteger)>("ZRTGetOptionValueInteger")(session_, "InputTrayCount", 0,
                                                                                       &count),
            0);
  EXPECT_EQ(count, 5);
}

// The installed options a description may ask for, counted from the
// printer's tables: five input trays of which four feed by themselves
// (three optional feeders after the first), four toners beside the waste
// box, a stapler (prtFinDeviceType 5) first and a booklet maker (saddle
// stitch) of 20 sheets after it, 1 GiB of memory (hrMemorySize); the idle
// printer has no finisher, so no booklet maker, and does not say its
// memory.
TEST_F(StatusLibAgent, InstalledOptionsFromThePrintersTables) {
  auto integer = zrt_.Get<decltype(&ZRTGetOptionValueInteger)>("ZRTGetOptionValueInteger");
  auto unsignedInteger = zrt_.Get<decltype(&ZRTGetOptionValueUInteger)>("ZRTGetOptionValueUInteger");
  STAT_SECURITY_BLOCK none{};
  struct Option {
    const char* community;
    const char* name;
    int32_t value;
  };
  const Option options[] = {
      {"printing", "InputTrayCount", 5}, {"printing", "OptionalTrays", 3}, {"printing", "TonerCount", 4},
      {"printing", "FinisherType", 5},   {"find", "InputTrayCount", 2},    {"find", "OptionalTrays", 1},
      {"find", "TonerCount", 1},         {"find", "FinisherType", 0},      {"printing", "MemorySizeInMByte", 1024},
      {"printing", "FinisherBookletImpression", 20},
  };
  for (const Option& o : options) {
    SCOPED_TRACE(std::string(o.community) + " " + o.name);
    ASSERT_EQ(Community("CmdSetCommunityGetOption", o.community), 0);
    ASSERT_EQ(zrt_.Get<decltype(&ZRTInitDeviceEx)>("ZRTInitDeviceEx")(session_, "127.0.0.1", 1, 0, &none, 1000, 0),
              0);
    // Asked before any tray or toner read of the session.
    int32_t value = -1;
    EXPECT_EQ(integer(session_, o.name, 0, &value), 0);
    EXPECT_EQ(value, o.value);
    uint32_t same = 0;
    EXPECT_EQ(unsignedInteger(session_, o.name, 0, &same), 0);
    EXPECT_EQ(same, static_cast<uint32_t>(o.value));
    EXPECT_EQ(integer(session_, o.name, 1, &value), ZRT_ERR_ARGUMENT);
  }
  int32_t value = 0;
  EXPECT_EQ(integer(session_, "StapleCount", 0, &value), ZRT_ERR_UNKNOWN_NAME);
  // The idle printer does not say how much memory it has.
  ASSERT_EQ(Community("CmdSetCommunityGetOption", "find"), 0);
  ASSERT_EQ(zrt_.Get<decltype(&ZRTInitDeviceEx)>("ZRTInitDeviceEx")(session_, "127.0.0.1", 1, 0, &none, 1000, 0), 0);
  for (const char* unsaid : {"MemorySizeInMByte", "FinisherBookletImpression"}) {
    value = 7;
    EXPECT_EQ(integer(session_, unsaid, 0, &value), ZRT_ERR_FAILED) << unsaid;
    EXPECT_EQ(value, 7) << unsaid;
  }
}

// An agent that answers a walk with an object before the one asked (its
// alert table out of order) gives no table: the count fails instead of
// passing the rows read so far, or none, for the printer's alerts.
TEST_F(StatusLibAgent, AWalkTheAgentBreaksFails) {
  agent_.Stop();
  std::string error;
  ASSERT_TRUE(agent_.Start({{"broken", "broken-walk.snmprec"}}, &error)) << error;
  setenv("PCLDRV_SNMP_PORT", std::to_string(agent_.port()).c_str(), 1);
  ASSERT_EQ(Community("CmdSetCommunityGetOption", "broken"), 0);
  STAT_SECURITY_BLOCK none{};
  ASSERT_EQ(zrt_.Get<decltype(&ZRTInitDeviceEx)>("ZRTInitDeviceEx")(session_, "127.0.0.1", 1, 0, &none, 1000, 0), 0);
  uint32_t n = 7;
  EXPECT_EQ(zrt_.Get<decltype(&ZRTGetNumberOfAlertInfo)>("ZRTGetNumberOfAlertInfo")(session_, &n), ZRT_ERR_FAILED);
  EXPECT_EQ(n, 0u);
  // The tables the agent answers in order still read.
  EXPECT_EQ(zrt_.Get<decltype(&ZRTGetNumberOfTonerInfo)>("ZRTGetNumberOfTonerInfo")(session_, &n), 0);
  EXPECT_EQ(n, 4u);
}

TEST_F(StatusLibAgent, BadHandlesAndAddressesAreRefused) {
  auto init = zrt_.Get<decltype(&ZRTInitDevice)>("ZRTInitDevice");
  int token = 0;
  EXPECT_EQ(init(&token, "127.0.0.1", 1, 1000, 0), ZRT_ERR_ARGUMENT);  // no session of the library
  EXPECT_EQ(init(session_, "127.0.0.1; rm -rf /", 1, 1000, 0), ZRT_ERR_ARGUMENT);
  EXPECT_EQ(init(session_, "127.0.0.1", STAT_TRANSPORT_IPX, 1000, 0), ZRT_ERR_ARGUMENT);
  EXPECT_EQ(init(session_, "127.0.0.1", 1, 0, 0), ZRT_ERR_ARGUMENT);
  // An unknown community gets no answer from the agent.
  ASSERT_EQ(Community("CmdSetCommunityGetOption", "nobody"), 0);
  EXPECT_EQ(init(session_, "127.0.0.1", 1, 300, 0), ZRT_ERR_FAILED);
  uint32_t n = 0;
  EXPECT_EQ(zrt_.Get<decltype(&ZRTGetNumberOfTonerInfo)>("ZRTGetNumberOfTonerInfo")(session_, &n), ZRT_ERR_FAILED);
  EXPECT_EQ(zrt_.Get<decltype(&ZRTUnInit)>("ZRTUnInit")(&token), ZRT_ERR_ARGUMENT);
}

}  // namespace
