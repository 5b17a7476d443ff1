// The device query of the device options page, against the device probe
// over the scripted status library installed beside the driver as the
// description's status library: what the printer's answers set (installed
// options through the description's mapping records, each tray's paper,
// feed and media type through its tray rules), a conflict an answer
// raises, the community and SNMP version the description may ask for, the
// tray refresh when the page opens, and the custom paper rows.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>

#include "core/ddd_model.h"
#include "core/forms.h"
#include "host/install.h"
#include "plat/ui_script.h"
#include "ui/property_sheets.h"
#include "pages_fixture.h"
#include "snmp_agent_fixture.h"
#include "ui/framework/kinds.h"
#include "ui/framework/list_ctrl.h"
#include "ui/framework/passes.h"
#include "ui/framework/ui_util.h"
#include "ui/pages/device_options.h"
#include "ui/pages/device_query.h"
#include "ui/pages/probe_client.h"
#include "win/heap.h"
#include "win/module.h"

namespace {

using pagetest::PageTest;

const CTRL_VALUE kBidiValue[] = {{5199, 3}};
const CTRL_VALUE kAddressValue[] = {{8213, 3}};
// The address edit drops the address when an installed option changes:
// the options the query itself writes must not.
const CTRL_DESC kRows[] = {
    {1753, 1, kBidiValue, UI_KIND_CHECKBOX, PAGE_BidiCheckHandler, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
    {1749, 0, nullptr, UI_KIND_GENERIC, PAGE_QueryButtonHandler, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
    {1750, 1, kAddressValue, UI_KIND_EDIT, PAGE_AddressEditHandler, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
};
constexpr int32_t kRowCount = 3;
const CTRL_DESC& kButton = kRows[1];

// Both versions of the agent answer at the port's address.
constexpr const char* kAnswers = "answer 127.0.0.1 0\nanswer 127.0.0.1 1\n";

class DeviceQueryTest : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(InstallProbeFiles());
    // The printer's port names the agent's address.
    state_.portName = UI_CopyText(u"IP_127.0.0.1");
    OpenModel();
  }
  // The device probe, the address library and the scripted status library
  // (or `statusLibrary`, the status library itself) beside the driver.
  void InstallProbeFiles(const std::string& statusLibrary = FAKEZRT_FILE) {
    if (status_ != nullptr) FreeLibrary(status_);
    status_ = nullptr;
    const std::string folder = plat::ToHostPath(plat::spooler::DriverFolder()) + "/";
    namespace fs = std::filesystem;
    for (const auto& [from, to] : {std::pair<std::string, std::string>{DEVPROBE_FILE, "devprobe.so"},
                                   {ADDRESO_FILE, "pcladdreso.so"}, {statusLibrary, "pclstatlib.so"}}) {
      // The installed files may be links to the build's own.
      fs::remove(folder + to);
      fs::copy_file(from, folder + to);
    }
    if (statusLibrary != FAKEZRT_FILE) return;
    status_ = LoadLibraryW(plat::ToWinPath(folder + "pclstatlib.so").c_str());
    ASSERT_NE(status_, nullptr);
    script_ = reinterpret_cast<void (*)(const char*)>(GetProcAddress(status_, "FakeZrt_Reset"));
    log_ = reinterpret_cast<const char* (*)()>(GetProcAddress(status_, "FakeZrt_Log"));
    ASSERT_NE(script_, nullptr);
    ASSERT_NE(log_, nullptr);
  }
  void TearDown() override {
    PageTest::TearDown();
    if (state_.model != nullptr) DDD_CloseModel(state_.model);
    state_.model = nullptr;
    if (state_.portName != nullptr) GlobalFree(state_.portName);
    state_.portName = nullptr;
    if (status_ != nullptr) FreeLibrary(status_);
  }
  void OpenModel() {
    if (state_.model != nullptr) DDD_CloseModel(state_.model);
    state_.model = DDD_OpenModel(printer_);
    ASSERT_NE(nullptr, state_.model);
  }
  // The sample's description with each (text, replacement) applied once
  // and `records` added at its end.
  void InstallVariant(const std::vector<std::pair<std::string, std::string>>& edits, const std::string& records = "") {
    std::ifstream in(std::string(UI_SAMPLE_PRINTER_DIR) + "/OCC45.pds");
    std::stringstream source;
    source << in.rdbuf();
    std::string text = source.str();
    for (const auto& [from, to] : edits) {
      const size_t at = text.find(from);
      ASSERT_NE(std::string::npos, at) << from;
      text.replace(at, from.size(), to);
    }
    ASSERT_NO_FATAL_FAILURE(InstallDescriptionText(text + "\n" + records + "\n"));
    ASSERT_NO_FATAL_FAILURE(OpenModel());
  }
  // The setting as an unsigned number in its own width, -1 when unreadable.
  int64_t Value(DM_FEATURE_ID id) const {
    DM_VALUE_TYPE type = 0;
    uint32_t length = 0;
    uint64_t slot = 0;
    if (DM_GetValue(id, record_->current.devmode, record_->current.second, &type, &length, &slot) != 0) return -1;
    return static_cast<int64_t>(length >= 8 ? slot : slot & ((uint64_t{1} << (8 * length)) - 1));
  }
  void Press() { Call(PAGE_QueryButtonHandler, WM_COMMAND, &kButton, MAKEWPARAM(1749, BN_CLICKED)); }
  std::string Log() const { return log_(); }
  std::u16string AddressShown() const {
    WCHAR text[64] = {};
    GetDlgItemTextW(window_, PAGE_CTRL_ADDRESS, text, 64);
    return text;
  }

  HMODULE status_ = nullptr;
  void (*script_)(const char*) = nullptr;
  const char* (*log_)() = nullptr;
};

// Each case: the printer's answers and the settings they leave. Before
// each, the finisher is installed, two feeders, every tray holds A5 labels.
TEST_F(DeviceQueryTest, TheAnswersSetTheOptionsAndWhatEachTrayHolds) {
  MakePage(kRows, kRowCount);
  struct Case {
    const char* what;
    std::string script;
    std::map<DM_FEATURE_ID, int64_t> expected;
    std::u16string userType;
  } cases[] = {
      {"a finisher, one feeder: tray 1 A4 plain fed long edge first, tray 2 A3 thick short edge first",
       std::string(kAnswers) + "integer FinisherType 3\ninteger OptionalTrays 1\n"
                               "tray 1 210000 297000 Plain\ntray 1 420000 297000 Thick\ntray 1 210000 297000 Plain\n",
       {{4101, 1}, {4357, 1}, {6145, 9}, {6160, 2}, {6175, 1}, {6146, 8}, {6161, 1}, {6176, 2}, {6147, 11},
        {6177, 4}},
       u"old"},
      {"no finisher, no feeders: a size 0.4 mm off is A4; a user's media type keeps its name; tray 2 is not there",
       std::string(kAnswers) + "integer FinisherType 0\ninteger OptionalTrays 0\n"
                               "tray 1 210400 297000 Custom(Glossy)\ntray 1 297000 420000 Plain\n",
       {{4101, 0}, {4357, 0}, {6145, 9}, {6175, 13}, {6146, 11}, {6176, 4}},
       u"Glossy"},
      {"custom sizes within and outside a tray's limits, a broken size, names the description does not know",
       std::string(kAnswers) + "integer OptionalTrays 3\n"
                               "tray 1 200000 250000 Custom\ntray 1 -1 297000 Foil\ntray 1 100 100 -\n"
                               "tray 1 210000 297000 Plain\n",
       {{4101, 1}, {4357, 3}, {6145, 275}, {6175, 28}, {6146, 273}, {6176, 28}, {6147, 273}, {6162, 2},
        {6177, 28}, {6148, 9}, {6178, 1}},
       u"old"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    script_(c.script.c_str());
    SetNumber(4101, 1);
    SetNumber(4357, 2);
    for (DM_FEATURE_ID tray = 0; tray < 4; ++tray) {
      SetNumber(6145 + tray, 11);
      SetNumber(6160 + tray, 2);
      SetNumber(6175 + tray, 4);
    }
    SetText(6401, u"old");
    SetNumber(5199, 0);
    SetText(8213, u"");
    Press();
    for (const auto& [id, value] : c.expected) EXPECT_EQ(value, Value(id)) << id;
    EXPECT_EQ(c.userType, Text(6401));
    EXPECT_EQ(1, Number(5199));
    EXPECT_EQ(u"127.0.0.1", Text(8213));
    EXPECT_EQ(u"127.0.0.1", AddressShown());
  }
  EXPECT_TRUE(Boxes().empty());
}

// The sample describes the trays' paper colours (device flag 54): each
// tray's colour is the code of the colour name the printer reports; a
// user's colour keeps its name; a name the description does not know is
// "other" (17), and a tray that reports no colour is one as well.
TEST_F(DeviceQueryTest, EachTraysPaperColourIsThePrintersColourName) {
  MakePage(kRows, kRowCount);
  struct Case {
    const char* what;
    std::string trays;
    std::vector<int64_t> colours;  // 6295-6298
    std::u16string userColour;     // 6411
  } cases[] = {
      {"the colours the description names",
       "tray 1 210000 297000 Plain white\ntray 1 210000 297000 Plain yellow\ntray 1 210000 297000 Plain blue\n"
       "tray 1 210000 297000 Plain green\n",
       {1, 2, 3, 5}, u"old"},
      {"a user's colour with its name, one unknown, one not said, a bare user's colour",
       "tray 1 210000 297000 Plain custom(Sky)\ntray 1 210000 297000 Plain mauve\n"
       "tray 1 210000 297000 Plain -\ntray 1 210000 297000 Plain custom\n",
       {11, 17, 17, 11}, u"Sky"},
      {"names are told apart by case, as the printer writes them",
       "tray 1 210000 297000 Plain White\ntray 1 210000 297000 Plain pink\ntray 1 210000 297000 Plain YELLOW\n"
       "tray 1 210000 297000 Plain blue\n",
       {17, 4, 17, 3}, u"old"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    script_((std::string(kAnswers) + "integer FinisherType 3\ninteger OptionalTrays 3\n" + c.trays).c_str());
    for (DM_FEATURE_ID tray = 0; tray < 4; ++tray) SetNumber(6295 + tray, 4);
    SetText(6411, u"old");
    Press();
    for (DM_FEATURE_ID tray = 0; tray < 4; ++tray) EXPECT_EQ(c.colours[tray], Value(6295 + tray)) << "tray " << tray + 1;
    EXPECT_EQ(c.userColour, Text(6411));
  }
  EXPECT_TRUE(Boxes().empty());
}

// The device probe is loaded for each call from the one path the process
// keeps: no call leaves it loaded but an open device, which holds it, and
// with the file gone every call gives its unavailable answer.
TEST_F(DeviceQueryTest, TheProbeIsLoadedForEachCallFromOnePath) {
  const std::u16string path = plat::spooler::DriverFolder() + u"\\devprobe.so";
  ASSERT_EQ(1, PAGE_ProbeSetModulePath(path.c_str()));
  EXPECT_EQ(1, PAGE_ProbeSetModulePath(path.c_str()));
  EXPECT_EQ(0, PAGE_ProbeSetModulePath((path + u"x").c_str()));
  EXPECT_EQ(0, PAGE_ProbeSetModulePath(nullptr));
  EXPECT_EQ(nullptr, GetModuleHandleW(path.c_str()));
  void* device = PAGE_ProbeOpenDevice("pcladdreso.so", "pclstatlib.so");
  ASSERT_NE(nullptr, device);
  EXPECT_NE(nullptr, GetModuleHandleW(path.c_str()));
  const int16_t mode = 2;
  EXPECT_EQ(0, PAGE_ProbeSetAttribute(device, "_DEVPROBE_Mode", &mode));
  EXPECT_EQ(3, PAGE_ProbeSetAttribute(device, "_DEVPROBE_NoSuchThing", &mode));
  char text[256];
  std::memset(text, 'x', sizeof(text));
  EXPECT_NE(0, PAGE_ProbeGetValueString(device, "_DEVPROBE_NetworkAddress", 0, text));
  EXPECT_EQ('\0', text[255]);
  EXPECT_EQ(0, PAGE_ProbeCloseDevice(device));

  std::filesystem::remove(plat::ToHostPath(path));
  EXPECT_EQ(nullptr, PAGE_ProbeOpenDevice("pcladdreso.so", "pclstatlib.so"));
  BOOL truth = 0;
  int32_t number = 0;
  uint32_t count = 0;
  STAT_TRAY_RECORD tray{};
  EXPECT_EQ(1, PAGE_ProbeCloseDevice(nullptr));
  EXPECT_EQ(1, PAGE_ProbeSelectDevice(nullptr, nullptr, "", "", ""));
  EXPECT_EQ(1, PAGE_ProbeSetAttribute(nullptr, "_DEVPROBE_Mode", &mode));
  EXPECT_EQ(1, PAGE_ProbeGetValueBoolean(nullptr, "x", 0, &truth));
  EXPECT_EQ(1, PAGE_ProbeGetValueInteger(nullptr, "x", 0, &number));
  EXPECT_EQ(1, PAGE_ProbeGetValueUInteger(nullptr, "x", 0, &count));
  EXPECT_EQ(1, PAGE_ProbeGetValueString(nullptr, "x", 0, text));
  EXPECT_EQ(1, PAGE_ProbeGetNumberOfInputTrayInfo(nullptr, &count));
  EXPECT_EQ(1, PAGE_ProbeGetInputTrayInfo(nullptr, 0, &tray));
}

// The web page opens at the address the device gives when asked at the
// stored one (only a checked address is asked; the answer is checked
// again), with no parameters beside the address.
TEST_F(DeviceQueryTest, TheWebPageOpensAtTheAddressTheDeviceAnswers) {
  MakePage(kRows, kRowCount);
  script_(kAnswers);
  struct Case {
    std::u16string stored;
    int opened;
  } cases[] = {{u"127.0.0.1", 1}, {u"", 0}, {u"127.0.0.1 -new-window", 0}, {u"a\"b", 0}};
  for (const Case& c : cases) {
    const size_t before = plat::ui::ShellCalls().size();
    SetText(8213, c.stored);
    EXPECT_EQ(c.opened, PAGE_OpenDeviceWebPage(window_)) << plat::WideToUtf8(c.stored) << Log();
    const auto calls = plat::ui::ShellCalls();
    ASSERT_EQ(before + static_cast<size_t>(c.opened), calls.size());
    if (c.opened) {
      EXPECT_EQ(u"http://127.0.0.1/", calls.back().file);
      EXPECT_TRUE(calls.back().parameters.empty());
    }
  }
  // A device that cannot be reached opens nothing, whatever is stored.
  script_("");
  SetText(8213, u"127.0.0.1");
  const size_t before = plat::ui::ShellCalls().size();
  EXPECT_EQ(0, PAGE_OpenDeviceWebPage(window_));
  EXPECT_EQ(before, plat::ui::ShellCalls().size());
}

// The query over the status library itself, against an agent serving the
// sample printer over the standard MIBs at the port's address (community
// "public": the sample names none): the sample's own model filter
// connects, and the installed options its description asks for and what
// the trays hold come from the printer's tables: a finisher, three
// optional feeders; tray 2 A4, tray 3 A3 (the printer gives both in
// micrometres), tray 3 blue paper. With the link on and device flag 57,
// opening the page reads the trays at the stored address (the try address
// alone) as well.
TEST_F(DeviceQueryTest, TheSamplePrinterOverTheStandardMibs) {
  if (pcltest::SnmpAgent::Program().empty()) GTEST_SKIP() << "snmpsim (snmpsimd) is not installed";
  pcltest::SnmpAgent agent;
  std::string error;
  ASSERT_TRUE(agent.Start({{"public", "printing.snmprec"}}, &error)) << error;
  setenv("PCLDRV_SNMP_PORT", std::to_string(agent.port()).c_str(), 1);
  ASSERT_NO_FATAL_FAILURE(InstallProbeFiles(STATUSLIB_FILE));
  MakePage(kRows, kRowCount);
  SetNumber(4101, 0);
  SetNumber(4357, 0);
  for (DM_FEATURE_ID tray = 0; tray < 4; ++tray) SetNumber(6145 + tray, 11);
  for (DM_FEATURE_ID tray = 0; tray < 4; ++tray) SetNumber(6295 + tray, 4);
  SetNumber(5199, 0);
  Press();
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(1, Number(5199));
  EXPECT_EQ(u"127.0.0.1", Text(8213));
  EXPECT_EQ(1, Value(4101));
  EXPECT_EQ(3, Value(4357));
  EXPECT_EQ(9, Value(6146));
  EXPECT_EQ(8, Value(6147));
  // The trays' colours by the printer's media colour names: the printer's
  // third tray (this description's tray 3) holds blue paper, the others white.
  EXPECT_EQ((std::vector<int64_t>{1, 1, 3, 1}),
            (std::vector<int64_t>{Value(6295), Value(6296), Value(6297), Value(6298)}));

  ASSERT_NO_FATAL_FAILURE(InstallVariant({{"device_flags [1 4 18 22 54 61 62]", "device_flags [1 4 18 22 54 57 61 62]"}}));
  ASSERT_NO_FATAL_FAILURE(InstallProbeFiles(STATUSLIB_FILE));
  ClosePage();
  MakePage(kRows, kRowCount);
  SetNumber(5199, 1);
  SetText(8213, u"127.0.0.1");
  SetNumber(4357, 3);
  SetNumber(4101, 1);
  for (DM_FEATURE_ID tray = 0; tray < 4; ++tray) SetNumber(6145 + tray, 11);
  UI_HANDLER_CTX context;
  UI_CtxInit(&context, window_, frame_, pagetest::kGroup, WM_INITDIALOG, UI_WND_PAGE);
  EXPECT_EQ(1, PAGE_RunDeviceQuery(&context, nullptr));
  EXPECT_EQ(9, Value(6146));
  EXPECT_EQ(8, Value(6147));
  EXPECT_TRUE(Boxes().empty());
  unsetenv("PCLDRV_SNMP_PORT");
}

// How a mapping record turns the printer's answers into a setting, by its
// conversion table's method. Each record writes one setting of its own.
TEST_F(DeviceQueryTest, MappingRecordsConvertTheAnswersByTheirMethod) {
  ASSERT_NO_FATAL_FAILURE(InstallVariant(
      {}, "devinfo_map 11 { number1 0 number2 4364 value_type u16 value_size 2 number3 129 flags 0x40\n"
          "  texts [\"Major\" \"Minor\" \"Build\"] values [u32 0x010200 u16 10 u32 0x020000 u16 20 u32 0x030000 u16 30] }\n"
          "devinfo_map 12 { number1 0 number2 4365 value_type u16 value_size 2 number3 129 flags 0x80\n"
          "  texts [\"Duplexer\"] values [i32 5 u16 55 i32 7 u16 77] }\n"
          "devinfo_map 13 { number1 0 number2 4366 value_type u16 value_size 2 number3 129 flags 0x100\n"
          "  texts [\"Memory\"] values [i32 256 u16 1 i32 512 u16 2 i32 1024 u16 3] }\n"
          "devinfo_map 14 { number1 0 number2 4353 value_type u8 value_size 1 number3 129 flags 0x400\n"
          "  texts [\"Staple\" \"Punch\"] values [u32 1 u8 1 u32 3 u8 2] }\n"
          "devinfo_map 15 { number1 0 number2 4354 value_type u8 value_size 1 number3 129 flags 0x200\n"
          "  texts [\"Bins\"] values [i32 4 u8 44] }\n"
          "devinfo_map 16 { number1 0 number2 4355 value_type u8 value_size 1 number3 129 flags 0x800\n"
          "  texts [\"Colour\"] values [i32 2 u8 9 i32 3 u8 8] }\n"
          "devinfo_map 17 { number1 0 number2 4356 value_type u8 value_size 1 number3 129 flags 0x1800\n"
          "  texts [\"Flags\"] values [i32 4 u8 0] }\n"
          "devinfo_map 18 { number1 0 number2 4358 value_type u8 value_size 1 number3 4 flags 8 texts [\"Tray\"] }\n"
          "devinfo_map 19 { number1 0 number2 4360 value_type u8 value_size 1 number3 129 flags 0x80\n"
          "  texts [\"Odd\"] values [i32 1 u8 1 i32 2] }\n"));
  MakePage(kRows, kRowCount);
  constexpr int64_t kUntouched = 99;
  const struct {
    const char* what;
    const char* answers;
    std::map<DM_FEATURE_ID, int64_t> expected;
  } cases[] = {
      {"a version equal to a row's takes the next row; the first equal, at-least, bits and compared rows",
       "integer Major 1\ninteger Minor 2\ninteger Build 0\ninteger Duplexer 7\ninteger Memory 300\n"
       "boolean Staple 1\nboolean Punch 1\ninteger Bins 4\ninteger Colour 3\ninteger Flags 8\ninteger Tray 5\n"
       "integer Odd 1\n",
       {{4364, 20}, {4365, 77}, {4366, 2}, {4353, 2}, {4354, 44}, {4355, 8}, {4356, 1}, {4358, 0}, {4360, kUntouched}}},
      {"answers past every row take the last; no equal row and no matching bits",
       "integer Major 9\ninteger Minor 0\ninteger Build 0\ninteger Duplexer 6\ninteger Memory 5000\n"
       "boolean Staple 0\nboolean Punch 1\ninteger Bins 5\ninteger Colour 1\ninteger Flags 12\n",
       {{4364, 30}, {4365, kUntouched}, {4366, 3}, {4353, 0}, {4354, kUntouched}, {4355, kUntouched}, {4356, 0},
        {4358, kUntouched}}},
      {"a version below every row", "integer Major 0\ninteger Minor 5\ninteger Build 0\n", {{4364, 10}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (DM_FEATURE_ID id : {4364, 4365, 4366, 4353, 4354, 4355, 4356, 4358, 4360}) SetNumber(id, kUntouched);
    script_((std::string(kAnswers) + c.answers).c_str());
    Press();
    EXPECT_EQ(1, Number(5199));
    for (const auto& [id, value] : c.expected) EXPECT_EQ(value, Value(id)) << id;
  }
}

// The description's rules decide which printer tray each of its trays is,
// over the option answers: conditions joined by "or" hold when one does;
// a clause that fails passes to the next.
TEST_F(DeviceQueryTest, TheDescriptionsRulesMapItsTraysToThePrinters) {
  ASSERT_NO_FATAL_FAILURE(InstallVariant(
      {{"devinfo 2 { conditions [ { op 6 feature 4357 value u8 1 flag 4 } ] triples [(3 2 0)] }",
        "devinfo 2 { conditions [ { op 1 feature 4357 value u8 9 flag 2 } { op 1 feature 4357 value u8 1 flag 2 }\n"
        "  { op 1 feature 4357 value u8 7 flag 4 } ] triples [(3 2 0)] }"},
       {"devinfo 3 { conditions [ { op 6 feature 4357 value u8 2 flag 4 } ] triples [(2 3 0)] }",
        "devinfo 3 { conditions [ { op 1 feature 4357 value u8 9 flag 4 } { op 1 feature 4101 value bool 0 flag 4 } ]\n"
        "  triples [(2 3 0)] }"}}));
  MakePage(kRows, kRowCount);
  const struct {
    int feeders, finisher;
    bool tray2, tray3;
  } cases[] = {{1, 3, true, false}, {7, 0, true, true}, {9, 2, true, true}, {2, 3, false, false}, {2, 0, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.feeders << " feeders, finisher " << c.finisher);
    const std::string script = std::string(kAnswers) + "integer OptionalTrays " + std::to_string(c.feeders) +
                               "\ninteger FinisherType " + std::to_string(c.finisher) +
                               "\ntray 1 210000 297000 Plain\ntray 1 297000 420000 Plain\ntray 1 148000 210000 Plain\n";
    script_(script.c_str());
    for (DM_FEATURE_ID id : {6145, 6146, 6147}) SetNumber(id, 1);
    Press();
    EXPECT_EQ(9, Value(6145));
    EXPECT_EQ(c.tray2 ? 8 : 1, Value(6146));
    EXPECT_EQ(c.tray3 ? 11 : 1, Value(6147));
  }
}

// A printer that does not answer, or a description whose tables the query
// cannot use, changes nothing, turns the link off and drops the address
// and community.
TEST_F(DeviceQueryTest, AFailedQueryChangesNothing) {
  MakePage(kRows, kRowCount);
  const struct {
    const char* what;
    const char* script;
    bool dropMediaTypes;
  } cases[] = {
      {"nobody answers at the port's address", "integer FinisherType 0\ninteger OptionalTrays 0\ntray 1\n", false},
      {"the description names no media types", "answer 127.0.0.1 0\ninteger OptionalTrays 0\ntray 1\n", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.dropMediaTypes) {
      ASSERT_NO_FATAL_FAILURE(InstallVariant({{"devinfo_item 1 { text \"Plain\" }", ""},
                                              {"devinfo_item 2 { text \"Thick\" }", ""},
                                              {"devinfo_item 3 { text \"Transparency\" }", ""},
                                              {"devinfo_item 4 { text \"Labels\" }", ""},
                                              {"devinfo_item 13 { text \"Custom\" }", ""}}));
    }
    script_(c.script);
    SetNumber(4101, 1);
    SetNumber(4357, 2);
    SetNumber(6145, 11);
    SetNumber(5199, 1);
    SetText(8213, u"10.0.0.9");
    SetText(8212, u"public");
    Press();
    EXPECT_EQ(1, Value(4101));
    EXPECT_EQ(2, Value(4357));
    EXPECT_EQ(11, Value(6145));
    EXPECT_EQ(0, Number(5199));
    EXPECT_EQ(u"", Text(8213));
    EXPECT_EQ(u"", Text(8212));
    EXPECT_EQ(u"", AddressShown());
  }
  // The status link box: checked while the printer cannot be asked, it is
  // unchecked again.
  script_("tray 1\n");
  HWND box = GetDlgItem(window_, 1753);
  SendMessageW(box, BM_SETCHECK, BST_CHECKED, 0);
  Call(PAGE_BidiCheckHandler, WM_COMMAND, &kRows[0], MAKEWPARAM(1753, BN_CLICKED));
  EXPECT_EQ(BST_UNCHECKED, SendMessageW(box, BM_GETCHECK, 0, 0));
  EXPECT_EQ(0, Number(5199));
}

// An answer that conflicts with another setting is resolved as the user's
// own choice of that value would be: the rules ask, and the answer is
// taken with their changes or not at all. Here no feeders leave no tray 2
// to take the paper from.
TEST_F(DeviceQueryTest, AConflictAnAnswerRaisesIsAskedLikeTheUsersChoice) {
  ASSERT_NO_FATAL_FAILURE(InstallVariant(
      {{"  option { name \"None\" value u8 0 }\n  option { name \"One tray\" value u8 1 }",
        "  option { name \"None\" value u8 0 constraints1 [feeders_gone] }\n  option { name \"One tray\" value u8 1 }"}},
      "constraint1 feeders_gone {\n"
      "  condition { op 1 feature 4357 value u8 0 }\n"
      "  action 3\n"
      "  text \"The paper source tray 2 goes.\"\n"
      "  flagged [ { op 1 feature 13 value i16 3 flag 4 } ]\n"
      "  items [ { feature 13 value i16 1 } ]\n"
      "}\n"));
  MakePage(kRows, kRowCount);
  const struct {
    int answer;
    int64_t feeders, source;
  } cases[] = {{IDOK, 0, 1}, {IDCANCEL, 1, 3}};
  for (const auto& c : cases) {
    plat::ui::ClearMessageBoxes();
    script_((std::string(kAnswers) + "integer OptionalTrays 0\n").c_str());
    SetNumber(4357, 1);
    SetNumber(13, 3);
    plat::ui::PushMessageBoxAnswer(c.answer);
    Press();
    ASSERT_EQ(1u, Boxes().size()) << c.answer;
    EXPECT_EQ(c.feeders, Value(4357)) << c.answer;
    EXPECT_EQ(c.source, Value(13)) << c.answer;
    // The device answered either way.
    EXPECT_EQ(1, Number(5199));
    EXPECT_EQ(u"127.0.0.1", Text(8213));
  }
}

// With device flag 49 the printer's community is sent and read back; with
// flag 57 its SNMP version is kept. Without them neither is touched.
TEST_F(DeviceQueryTest, CommunityAndVersionOnlyWhenTheDescriptionAsksForThem) {
  for (bool flagged : {false, true}) {
    SCOPED_TRACE(flagged ? "flags 49 and 57" : "no flags");
    if (flagged) {
      ASSERT_NO_FATAL_FAILURE(
          InstallVariant({{"device_flags [1 4 18 22 54 61 62]", "device_flags [1 4 18 22 49 54 57 61 62]"}}));
    }
    ClosePage();
    MakePage(kRows, kRowCount);
    script_((std::string(kAnswers) + "integer OptionalTrays 0\n").c_str());
    SetText(8212, u"office");
    SetNumber(8214, 7);
    Press();
    EXPECT_EQ(1, Number(5199));
    EXPECT_EQ(u"office", Text(8212));
    EXPECT_EQ(flagged ? 1 : 7, Value(8214));
    EXPECT_EQ(flagged, Log().find("office") != std::string::npos) << Log();
  }
}

// When the page opens with the link on, the trays are read at the stored
// address; the stored options stand for the answers (nothing is asked).
TEST_F(DeviceQueryTest, TheTrayRefreshAtPageOpenWritesOnlyTheTrays) {
  MakePage(kRows, kRowCount);
  UI_HANDLER_CTX context;
  const std::string trays = std::string(kAnswers) + "integer OptionalTrays 0\ninteger FinisherType 0\n"
                                                    "tray 1 297000 420000 Thick\ntray 1 210000 297000 Plain\n";
  auto run = [&] {
    UI_CtxInit(&context, window_, frame_, pagetest::kGroup, WM_INITDIALOG, UI_WND_PAGE);
    script_(trays.c_str());
    SetNumber(6145, 11);
    SetNumber(6146, 11);
    return PAGE_RunDeviceQuery(&context, nullptr);
  };
  SetNumber(5199, 1);
  SetText(8213, u"127.0.0.1");
  EXPECT_EQ(0, run()) << "without device flag 57 the page does not ask";
  EXPECT_EQ(11, Value(6145));

  ASSERT_NO_FATAL_FAILURE(InstallVariant({{"device_flags [1 4 18 22 54 61 62]", "device_flags [1 4 18 22 54 57 61 62]"}}));
  ClosePage();
  MakePage(kRows, kRowCount);
  const struct {
    const char* what;
    int link;
    std::u16string address;
    int ran;
    int64_t tray1, tray2;
  } cases[] = {
      {"link on, one feeder stored", 1, u"127.0.0.1", 1, 8, 9},
      {"link off", 0, u"127.0.0.1", 0, 11, 11},
      {"no address", 1, u"", 0, 11, 11},
      {"an address that is not one", 1, u"127.0.0.1 -x", 0, 11, 11},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetNumber(5199, c.link);
    SetText(8213, c.address);
    SetNumber(4357, 1);
    SetNumber(4101, 1);
    EXPECT_EQ(c.ran, run());
    EXPECT_EQ(c.tray1, Value(6145));
    EXPECT_EQ(c.tray2, Value(6146));
    // The options stay as stored, and the device was not asked for them.
    EXPECT_EQ(1, Value(4357));
    EXPECT_EQ(1, Value(4101));
    EXPECT_EQ(std::string::npos, Log().find("ZRTGetOptionValueInteger")) << Log();
  }
}

// The whole device sheet: the user asks on the options page and presses
// OK; what the printer reported is stored printer-wide, the address with
// it (the options the answers changed do not drop it).
TEST_F(DeviceQueryTest, TheDeviceSheetStoresWhatThePrinterReported) {
  host::InstallOptions options;
  options.portName = "IP_127.0.0.1";
  std::string error;
  ASSERT_TRUE(host::InstallPrinter(options, nullptr, &error)) << error;
  ASSERT_NO_FATAL_FAILURE(InstallProbeFiles());
  script_((std::string(kAnswers) + "integer FinisherType 0\ninteger OptionalTrays 1\n"
                                   "tray 1 297000 420000 Thick yellow\ntray 1 148000 210000 Plain custom(Sky)\n").c_str());
  HANDLE admin = nullptr;
  PRINTER_DEFAULTSW defaults = {};
  defaults.DesiredAccess = PRINTER_ALL_ACCESS;
  ASSERT_TRUE(OpenPrinterW(&printerName_[0], &admin, &defaults));
  plat::ui::PushActions({plat::ui::ChooseTab(1), plat::ui::Click(PAGE_CTRL_QUERY), plat::ui::Click(IDOK)});
  EXPECT_TRUE(UI_PrinterProperties(nullptr, admin));
  std::vector<BYTE> second(DM_SECOND_SIZE);
  DWORD size = DM_SECOND_SIZE;
  ASSERT_TRUE(GetUpgradedPrinterData(admin, second.data(), &size));
  ClosePrinter(admin);
  auto value = [&](DM_FEATURE_ID id) {
    DM_VALUE_TYPE type = 0;
    uint32_t length = 0;
    uint64_t slot = 0;
    if (DM_GetValue(id, nullptr, second.data(), &type, &length, &slot) != 0) return int64_t{-1};
    return static_cast<int64_t>(length >= 8 ? slot : slot & ((uint64_t{1} << (8 * length)) - 1));
  };
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  DM_VALUE_SLOT address{};
  ASSERT_EQ(0u, DM_GetValue(8213, nullptr, second.data(), &type, &length, &address));
  EXPECT_EQ(u"127.0.0.1", std::u16string(static_cast<const char16_t*>(address.p)));
  EXPECT_EQ(1, value(5199));
  EXPECT_EQ(0, value(4101));
  EXPECT_EQ(1, value(4357));
  EXPECT_EQ(8, value(6145));
  EXPECT_EQ(2, value(6175));
  EXPECT_EQ(11, value(6146));
  // The trays' paper colours, a user's colour with its name.
  EXPECT_EQ(2, value(6295));
  EXPECT_EQ(11, value(6296));
  ASSERT_EQ(0u, DM_GetValue(6411, nullptr, second.data(), &type, &length, &address));
  EXPECT_EQ(u"Sky", std::u16string(static_cast<const char16_t*>(address.p)));
}

// The tray list picks the tray whose paper, feed and media type the combos
// edit; when the page opens it shows the first tray the settings offer.
TEST_F(DeviceQueryTest, TheCombosEditTheTrayPickedInTheList) {
  const std::string trayOneGone =
      "constraint1 tray1_gone {\n"
      "  condition { op 1 feature 8208 value u16 1 }\n"
      "  action 1\n"
      "  text \"Tray 1 is taken.\"\n"
      "  flagged [ { op 1 feature 4101 value bool 1 flag 4 } ]\n"
      "}\n";
  const struct {
    const char* what;
    bool variant;
    std::vector<plat::ui::Action> actions;
  } cases[] = {
      {"tray 1 not offered: the page opens on tray 2", true,
       {plat::ui::ChooseTab(1), plat::ui::PickIndex(1743, 1), plat::ui::Click(IDOK)}},
      {"tray 2 picked in the list", false,
       {plat::ui::ChooseTab(1), plat::ui::PickIndex(1739, 1), plat::ui::PickIndex(1743, 1), plat::ui::Click(IDOK)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.variant) {
      ASSERT_NO_FATAL_FAILURE(InstallVariant({{"  option { name \"Tray 1\" value u16 1 }",
                                               "  option { name \"Tray 1\" value u16 1 constraints1 [tray1_gone] }"}},
                                             trayOneGone));
    } else {
      ASSERT_NO_FATAL_FAILURE(InstallVariant({}));
    }
    HANDLE admin = nullptr;
    PRINTER_DEFAULTSW defaults = {};
    defaults.DesiredAccess = PRINTER_ALL_ACCESS;
    ASSERT_TRUE(OpenPrinterW(&printerName_[0], &admin, &defaults));
    std::vector<BYTE> second(DM_SECOND_SIZE);
    DWORD size = DM_SECOND_SIZE;
    ASSERT_TRUE(GetUpgradedPrinterData(admin, second.data(), &size));
    auto value = [&](DM_FEATURE_ID id) {
      DM_VALUE_TYPE type = 0;
      uint32_t length = 0;
      uint64_t slot = 0;
      if (DM_GetValue(id, nullptr, second.data(), &type, &length, &slot) != 0) return int64_t{-1};
      return static_cast<int64_t>(length >= 8 ? slot : slot & ((uint64_t{1} << (8 * length)) - 1));
    };
    const int64_t trayOne = value(6145);
    plat::ui::ResetScript();
    plat::ui::PushActions(c.actions);
    EXPECT_TRUE(UI_PrinterProperties(nullptr, admin));
    size = DM_SECOND_SIZE;
    ASSERT_TRUE(GetUpgradedPrinterData(admin, second.data(), &size));
    ClosePrinter(admin);
    EXPECT_EQ(3, value(8208));
    EXPECT_EQ(1, value(6146)) << "Letter, the second paper, for tray 2";
    EXPECT_EQ(trayOne, value(6145));
  }
}

// "Custom size" (275, a custom size the tray takes) is offered for a tray
// only while the tray holds one: the eighth entry of tray 1's paper combo
// is "Unknown size" (273) while it holds A4, "Custom size" once the
// printer reported one.
TEST_F(DeviceQueryTest, TheCustomSizeEntryOnlyForATrayHoldingOne) {
  host::InstallOptions options;
  options.portName = "IP_127.0.0.1";
  std::string error;
  ASSERT_TRUE(host::InstallPrinter(options, nullptr, &error)) << error;
  ASSERT_NO_FATAL_FAILURE(InstallProbeFiles());
  HANDLE admin = nullptr;
  PRINTER_DEFAULTSW defaults = {};
  defaults.DesiredAccess = PRINTER_ALL_ACCESS;
  ASSERT_TRUE(OpenPrinterW(&printerName_[0], &admin, &defaults));
  auto trayOnePaper = [&] {
    std::vector<BYTE> second(DM_SECOND_SIZE);
    DWORD size = DM_SECOND_SIZE;
    EXPECT_TRUE(GetUpgradedPrinterData(admin, second.data(), &size));
    DM_VALUE_TYPE type = 0;
    uint32_t length = 0;
    uint64_t slot = 0;
    EXPECT_EQ(0u, DM_GetValue(6145, nullptr, second.data(), &type, &length, &slot));
    return slot & 0xFFFF;
  };
  auto run = [&](std::vector<plat::ui::Action> actions) {
    plat::ui::ResetScript();
    plat::ui::PushActions(actions);
    EXPECT_TRUE(UI_PrinterProperties(nullptr, admin));
  };
  using plat::ui::ChooseTab;
  using plat::ui::Click;
  using plat::ui::PickIndex;
  run({ChooseTab(1), PickIndex(1743, 7), Click(IDOK)});
  EXPECT_EQ(273u, trayOnePaper());
  script_((std::string(kAnswers) + "integer OptionalTrays 3\ntray 1 200000 250000 Plain\n").c_str());
  run({ChooseTab(1), Click(PAGE_CTRL_QUERY), Click(IDOK)});
  EXPECT_EQ(275u, trayOnePaper());
  run({ChooseTab(1), PickIndex(1743, 7), Click(IDOK)});
  EXPECT_EQ(275u, trayOnePaper()) << "the eighth entry is the tray's own custom size now";
  ClosePrinter(admin);
}

// With device flag 57 and the link on, opening the device sheet reads
// what the trays hold at the stored address; OK stores it.
TEST_F(DeviceQueryTest, OpeningTheDeviceSheetReadsTheTrays) {
  host::InstallOptions options;
  options.portName = "IP_127.0.0.1";
  std::string error;
  ASSERT_TRUE(host::InstallPrinter(options, nullptr, &error)) << error;
  ASSERT_NO_FATAL_FAILURE(InstallVariant({{"device_flags [1 4 18 22 54 61 62]", "device_flags [1 4 18 22 54 57 61 62]"}}));
  ASSERT_NO_FATAL_FAILURE(InstallProbeFiles());
  HANDLE admin = nullptr;
  PRINTER_DEFAULTSW defaults = {};
  defaults.DesiredAccess = PRINTER_ALL_ACCESS;
  ASSERT_TRUE(OpenPrinterW(&printerName_[0], &admin, &defaults));
  auto stored = [&](DM_FEATURE_ID id) {
    std::vector<BYTE> second(DM_SECOND_SIZE);
    DWORD size = DM_SECOND_SIZE;
    EXPECT_TRUE(GetUpgradedPrinterData(admin, second.data(), &size));
    DM_VALUE_TYPE type = 0;
    uint32_t length = 0;
    uint64_t slot = 0;
    EXPECT_EQ(0u, DM_GetValue(id, nullptr, second.data(), &type, &length, &slot));
    return slot & 0xFFFF;
  };
  // The user links the printer: its address is stored with the link.
  script_((std::string(kAnswers) + "integer OptionalTrays 3\ntray 1 210000 297000 Plain\n").c_str());
  plat::ui::PushActions({plat::ui::ChooseTab(1), plat::ui::Click(PAGE_CTRL_QUERY), plat::ui::Click(IDOK)});
  ASSERT_TRUE(UI_PrinterProperties(nullptr, admin));
  ASSERT_EQ(1u, stored(5199));
  ASSERT_EQ(9u, stored(6145));
  // Someone loads A3 into tray 1; the sheet is opened and closed with OK.
  script_((std::string(kAnswers) + "integer OptionalTrays 0\ntray 1 297000 420000 Thick\n").c_str());
  plat::ui::ResetScript();
  plat::ui::PushActions({plat::ui::ChooseTab(1), plat::ui::Click(IDOK)});
  EXPECT_TRUE(UI_PrinterProperties(nullptr, admin));
  EXPECT_EQ(8u, stored(6145));
  EXPECT_EQ(2u, stored(6175));
  // The stored options stood for the answers: nothing was asked, and the
  // three feeders stay.
  EXPECT_EQ(3u, stored(4357) & 0xFF);
  EXPECT_EQ(std::string::npos, Log().find("ZRTGetOptionValueInteger")) << Log();
  ClosePrinter(admin);
}

TEST_F(DeviceQueryTest, CustomPaperRows) {
  MakePage(kRows, kRowCount);
  SetNumber(5889, 1000);
  SetNumber(5909, 1500);
  SetNumber(5894, 2000);
  SetNumber(5914, 2500);
  SetNumber(5908, 2100);
  SetNumber(5928, 2970);
  SetText(5929, u"Postcard");
  const void* second = record_->current.second;
  int32_t index = 0;
  EXPECT_EQ(1, PAGE_GetInstallOptionRow(&index, second, nullptr, nullptr, nullptr, nullptr));
  EXPECT_EQ(20, index);
  const struct {
    int32_t row;
    uint16_t code, width, length;
  } rows[] = {{1, 262, 1000, 1500}, {6, 287, 2000, 2500}, {20, 301, 2100, 2970}};
  for (const auto& r : rows) {
    index = r.row;
    uint16_t code = 0, width = 0, length = 0;
    ASSERT_EQ(1, PAGE_GetInstallOptionRow(&index, second, &code, &width, &length, nullptr)) << r.row;
    EXPECT_EQ(r.code, code);
    EXPECT_EQ(r.width, width);
    EXPECT_EQ(r.length, length);
  }
  WCHAR name[32] = {};
  index = 1;
  ASSERT_EQ(1, PAGE_GetInstallOptionRow(&index, second, nullptr, nullptr, nullptr, name));
  EXPECT_EQ(u"Postcard", std::u16string(name));
  uint16_t code = 0;
  for (int32_t bad : {21, -1}) {
    index = bad;
    EXPECT_EQ(0, PAGE_GetInstallOptionRow(&index, second, &code, nullptr, nullptr, nullptr)) << bad;
  }
  index = 0;
  EXPECT_EQ(0, PAGE_GetInstallOptionRow(&index, second, &code, nullptr, nullptr, nullptr));
  EXPECT_EQ(0, PAGE_GetInstallOptionRow(nullptr, second, nullptr, nullptr, nullptr, nullptr));
  PAGE_PAPER_ROW all[PAGE_CUSTOM_PAPER_ROWS] = {};
  EXPECT_EQ(20, PAGE_ReadCustomPaperRows(second, all));
  EXPECT_EQ(288, all[6].code);
  // A tray holding the first custom size reports it as that row's paper.
  script_((std::string(kAnswers) + "integer OptionalTrays 0\ntray 1 100000 150000 Plain\n").c_str());
  SetNumber(6145, 11);
  Press();
  EXPECT_EQ(262, Value(6145));
}

}  // namespace

namespace {

// The media type's user name beside the media combo: the name feature of
// the tray's media code, shown disabled (the printer's, not typed here),
// and hidden with its label when the media combo is.
const CTRL_VALUE kMedia[] = {{6175, 3}, {6176, 3}};
const CTRL_VALUE kNames[] = {{36918, 3}, {6401, 3}, {6402, 3}, {6403, 3}, {6404, 3}, {6405, 3}};
const CTRL_DESC kMediaRows[] = {
    {1741, 2, kMedia, UI_KIND_COMBO, nullptr, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
    {1752, 6, kNames, UI_KIND_EDIT, PAGE_OptionSizeTextHandler, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
};

TEST_F(DeviceQueryTest, TheUserNameOfTheTraysMediaType) {
  MakePage(kMediaRows, 2, {1748});
  ASSERT_EQ(1, UI_BuildGroupRecords(window_, kMediaRows, 2));
  const struct {
    int64_t media;
    int16_t comboState;
    uint32_t shownFeature;
    bool shown;
  } cases[] = {{13, 0, 6401, true}, {15, 0, 6403, true}, {1, 0, 36918, true}, {13, UI_STATE_HIDDEN, 6401, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "media " << c.media << ", combo state " << c.comboState);
    SetNumber(6175, static_cast<uint64_t>(c.media));
    SetText(6401, u"Glossy");
    // The page's activation reads and evaluates the rows; the combo's
    // state is then set as the rules would set it, and the handler runs.
    UI_HANDLER_CTX context;
    UI_CtxInit(&context, window_, frame_, pagetest::kGroup, WM_NOTIFY, UI_WND_PAGE);
    NMHDR header = {};
    header.hwndFrom = frame_;
    header.code = static_cast<UINT>(PSN_SETACTIVE);
    UI_ActivatePage(&context, window_, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header), kMediaRows, 2);
    ASSERT_TRUE(UI_SetFeatureState(window_, 6175, c.comboState));
    Call(PAGE_OptionSizeTextHandler, kSetActive, &kMediaRows[1]);
    EXPECT_EQ(c.shownFeature, UI_CtrlGetCurValueId(window_, &kMediaRows[1]) & 0xFFFF);
    for (int32_t id : {1752, 1748}) {
      HWND control = GetDlgItem(window_, id);
      EXPECT_EQ(c.shown, (GetWindowLongW(control, GWL_STYLE) & WS_VISIBLE) != 0) << id;
      EXPECT_FALSE(IsWindowEnabled(control)) << id;
    }
    if (c.shown && c.shownFeature == 36918) {
      WCHAR text[32] = {};
      GetDlgItemTextW(window_, 1752, text, 32);
      EXPECT_EQ(u"", std::u16string(text));
    }
    // The page's end frees what its activation loaded.
    UI_ListFreeIcons(window_);
  }
}

}  // namespace
