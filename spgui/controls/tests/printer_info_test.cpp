// What the library asks the printer itself, over the installed sample
// printer whose port names 127.0.0.1: the device probe and the status
// library of the driver folder against an agent serving the standard MIBs
// (or, for the rules of each answer, the probe's scripted status library),
// the printer page's buttons, the web page it opens, the live-link
// picture over the status program's own value, and the paper menu.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "controls/control_table.h"
#include "controls/info_controls.h"
#include "core/value_access.h"
#include "plat/spooler_admin.h"
#include "session_fixture.h"
#include "settings/reg_access.h"
#include "snmp_agent_fixture.h"
#include "win/module.h"
#include "win/registry.h"
#include "win/winspool.h"

namespace {

using Options = std::map<std::string, std::string>;

class PrinterInfoTest : public spguitest::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    Qzpf::InstallFeatureControls();
    // The printer is reached at its port's address.
    DWORD needed = 0;
    GetPrinterW(printer_, 2, nullptr, 0, &needed);
    std::vector<BYTE> block(needed);
    ASSERT_TRUE(GetPrinterW(printer_, 2, block.data(), needed, &needed));
    auto* info = reinterpret_cast<PRINTER_INFO_2W*>(block.data());
    std::u16string port = u"IP_127.0.0.1";
    info->pPortName = &port[0];
    ASSERT_TRUE(SetPrinterW(printer_, 2, block.data(), 0));
    folder_ = plat::ToHostPath(plat::spooler::DriverFolder()) + "/";
    // The probe and its libraries as files of this root's own: the
    // installed links would find the libraries an earlier root loaded.
    for (const char* file : {"devprobe.so", "pcladdreso.so", "pclstatlib.so"}) {
      const std::string path = folder_ + file;
      const std::string target = std::filesystem::canonical(path).string();
      std::filesystem::remove(path);
      std::filesystem::copy_file(target, path);
    }
    NewSession();
  }
  void TearDown() override {
    unsetenv("PCLDRV_SNMP_PORT");
    Qzpf::SetDialogControlMaker(nullptr);
    Qzpf::SetDialogClassMaker(nullptr);
    SessionTest::TearDown();
    if (script_) FreeLibrary(script_);
  }
  void NewSession() {
    session_ = std::make_unique<Qzpf::CSettingsSession>(printer_, &callbacks_);
    ASSERT_TRUE(session_->IsReady());
    StartSession();
  }
  // The probe's scripted status library in place of the status library.
  void ScriptedStatusLibrary(const std::string& script) {
    if (!script_) {
      std::filesystem::remove(folder_ + "pclstatlib.so");
      std::filesystem::copy_file(FAKEZRT_FILE, folder_ + "pclstatlib.so");
      script_ = LoadLibraryW(plat::ToWinPath(folder_ + "pclstatlib.so").c_str());
      ASSERT_NE(script_, nullptr);
    }
    auto reset = reinterpret_cast<void (*)(const char*)>(GetProcAddress(script_, "FakeZrt_Reset"));
    ASSERT_NE(reset, nullptr);
    reset(script.c_str());
  }
  // Plays `script` on the document settings (after choosing the printer
  // page) and answers the sheet's result.
  int Play(const std::string& script) {
    std::vector<plat::ui::Action> actions;
    std::string error;
    EXPECT_TRUE(plat::ui::ParseScript("tab \"Printer\"\n" + script, &actions, &error)) << error;
    plat::ui::PushActions(actions);
    const int answer = session_->Open("PSH_DocSettings", nullptr, Qzpf::kSettingsKindDocument);
    plat::ui::ResetScript();
    return answer;
  }
  std::string Log() {
    auto log = reinterpret_cast<const char* (*)()>(GetProcAddress(script_, "FakeZrt_Log"));
    return log ? log() : "";
  }
  Options Read(const std::vector<std::string>& features) {
    Options out;
    for (const std::string& f : features) out[f] = Option(f);
    return out;
  }
  std::vector<std::u16string> OpenedPages() {
    std::vector<std::u16string> files;
    for (const auto& call : plat::ui::ShellCalls()) files.push_back(call.file);
    return files;
  }

  // The paper menu as the select-paper button shows it: each line's text
  // ("-" for a separator), with "*" after a checked one.
  std::vector<std::u16string> MenuLines(std::vector<std::pair<UINT, std::u16string>>* commands = nullptr) {
    HWND dialog = CreateWindowExW(0, u"STATIC", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    std::unique_ptr<Qzpf::CMenuEntry> entry(
        Qzpf::CreateMenuEntry(session_->Info(), Data(), dialog, 21, "MN_SelectPaper", 1));
    auto* menu = dynamic_cast<Qzpf::CMenu*>(entry.get());
    std::vector<std::u16string> lines;
    if (!menu) {
      ADD_FAILURE() << "no paper menu";
      DestroyWindow(dialog);
      return lines;
    }
    HMENU popup = CreatePopupMenu();
    for (const auto& e : menu->GetEntries()) e->AppendTo(popup);
    for (int i = 0; i < GetMenuItemCount(popup); ++i) {
      WCHAR text[256] = {};
      MENUITEMINFOW item{};
      item.cbSize = sizeof(item);
      item.fMask = MIIM_STRING | MIIM_FTYPE | MIIM_STATE | MIIM_ID;
      item.dwTypeData = text;
      item.cch = 256;
      GetMenuItemInfoW(popup, static_cast<UINT>(i), TRUE, &item);
      if (item.fType & MFT_SEPARATOR) {
        lines.push_back(u"-");
        continue;
      }
      lines.push_back(std::u16string(text) + ((item.fState & MFS_CHECKED) ? u"*" : u""));
      if (commands) {
        // The option the command selects, by the entry that claims it.
        for (const auto& e : menu->GetEntries()) {
          auto* sizes = dynamic_cast<Qzpf::CMenuItems_PaperSize*>(e.get());
          if (!sizes || item.wID < 1) continue;
          Qzpf::CDspInfo* info = sizes->GetDspInfo();
          const uint32_t index = info->VisibleToIndex(sizes->IndexOfCommand(static_cast<uint16_t>(item.wID)));
          if (index < info->GetOptionCount() && std::u16string(text) == info->GetOptionText(index))
            commands->emplace_back(item.wID, text);
        }
      }
    }
    DestroyMenu(popup);
    DestroyWindow(dialog);
    return lines;
  }

  std::string folder_;
  HMODULE script_ = nullptr;
};

bool HaveAgent() { return !pcltest::SnmpAgent::Program().empty(); }

// The sample printer over the standard MIBs: asking it from the printer
// page connects at the port's address, stores the address it was reached
// at, turns printer communication on and takes its memory (1 GiB in the
// Host Resources MIB); answers it does not give leave their settings
// alone. Its trays, asked at the stored address, give each
// tray's paper by the description's paper dimensions (tray 1 reported in
// ten-thousandths of an inch), the edge fed first, the media type and
// colour by their standard names; sizes the description does not have
// keep their sides, the short one first.
TEST_F(PrinterInfoTest, TheSamplePrinterAnswersOverTheStandardMibs) {
  if (!HaveAgent()) GTEST_SKIP() << "snmpsim (snmpsimd) is not installed";
  pcltest::SnmpAgent agent;
  std::string error;
  ASSERT_TRUE(agent.Start({{"public", "printing.snmprec"}}, &error)) << error;
  setenv("PCLDRV_SNMP_PORT", std::to_string(agent.port()).c_str(), 1);
  const Options before = Read({"TrayComposition", "FaxModule", "Stacker"});
  EXPECT_EQ(Play("click 9731\nok\n"), IDOK);
  EXPECT_EQ(Option("NetworkAddress"), "127.0.0.1");
  EXPECT_EQ(Option("BiDirectionalCommunication"), "On");
  EXPECT_EQ(Option("CommunityName"), "");
  EXPECT_EQ(Option("InstalledMemory"), "1024Meg");
  EXPECT_EQ(Read({"TrayComposition", "FaxModule", "Stacker"}), before);
  // The sheets of the printer's booklet maker are a setting the booklet
  // stapler's list offers.
  EXPECT_EQ(Option("MaxBookletNumber"), "MaxBookletNum_20");
  std::vector<Qzpf::NString> staplers;
  ASSERT_EQ(Data()->GetOptionList("MaxBookletNumber", &staplers, 0), S_OK);
  EXPECT_NE(std::find(staplers.begin(), staplers.end(), "MaxBookletNum_20"), staplers.end());

  Qzpf::CADCInfomationControl printer(nullptr, Data());
  Qzpf::DeviceTrayMap trays;
  ASSERT_EQ(printer.GetTrayInformation(&trays), S_OK);
  const Qzpf::DeviceTrayMap expected = {
      {"PaperSize_Tray1", "Letter"},
      {"PaperDirection_Tray1", "SEF"},
      {"PaperType_Tray1", "Plain"},
      {"PaperColor_Tray1", "White"},
      {"PaperSize_Tray2", "A4"},
      {"PaperDirection_Tray2", "SEF"},
      {"PaperType_Tray2", "Plain"},
      {"PaperColor_Tray2", "White"},
      {"PaperSize_Tray3", "A3"},
      {"PaperDirection_Tray3", "SEF"},
      {"PaperType_Tray3", "Recycled"},
      {"PaperColor_Tray3", "Blue"},
      {"PaperSize_Tray4", "*Size:105000,148000"},
      {"PaperDirection_Tray4", "SEF"},
      {"PaperType_Tray4", "Plain"},
      {"PaperColor_Tray4", "White"},
      {"PaperSize_Tray5", "*Size:100000,200000"},
      {"PaperDirection_Tray5", "SEF"},
      {"PaperType_Tray5", "*Undefined"},
      {"PaperColor_Tray5", "Yellow"},
  };
  EXPECT_EQ(trays, expected);

  // A printer that does not answer: nothing is read, the address stays.
  agent.Stop();
  trays.clear();
  EXPECT_EQ(printer.GetTrayInformation(&trays), E_FAIL);
  EXPECT_TRUE(trays.empty());
}

// The web-page button asks the device probe for the printer's address
// (the stored one when there is one, else the port's) and opens its plain
// address; an address that is no device address opens nothing; a printer
// that does not answer opens nothing.
TEST_F(PrinterInfoTest, TheWebPageButtonOpensThePrintersAddress) {
  if (!HaveAgent()) GTEST_SKIP() << "snmpsim (snmpsimd) is not installed";
  pcltest::SnmpAgent agent;
  std::string error;
  ASSERT_TRUE(agent.Start({{"public", "printing.snmprec"}}, &error)) << error;
  setenv("PCLDRV_SNMP_PORT", std::to_string(agent.port()).c_str(), 1);
  const struct {
    const char* what;
    const char* script;
    std::vector<std::u16string> opened;
  } cases[] = {
      {"the port's address", "click 6512\nok\n", {u"http://127.0.0.1/"}},
      {"an address the user typed", "type 6503 \"127.0.0.1\"\nclick 6512\nok\n", {u"http://127.0.0.1/"}},
      {"a stored text that is no address", "type 6503 \"127.0.0.1/admin?x=\\\"1\\\"\"\nclick 6512\nok\n", {}},
      {"another scheme", "type 6503 \"file:///etc\"\nclick 6512\nok\n", {}},
  };
  for (const auto& c : cases) {
    NewSession();
    plat::ui::ResetScript();
    std::vector<plat::ui::Action> actions;
    ASSERT_TRUE(plat::ui::ParseScript(std::string("tab \"Printer\"\n") + c.script, &actions, &error)) << error;
    plat::ui::PushActions(actions);
    session_->Open("PSH_DocSettings", nullptr, Qzpf::kSettingsKindDocument);
    EXPECT_EQ(OpenedPages(), c.opened) << c.what;
    for (const auto& call : plat::ui::ShellCalls()) {
      EXPECT_EQ(call.verb, u"open");
      EXPECT_EQ(call.window, nullptr);
    }
    plat::ui::ResetScript();
  }
  // Only the address and the community are read: the trays and options
  // are left as they were.
  EXPECT_EQ(Option("BiDirectionalCommunication"), "Off");
  agent.Stop();
  NewSession();
  plat::ui::ResetScript();
  std::vector<plat::ui::Action> actions;
  ASSERT_TRUE(plat::ui::ParseScript("tab \"Printer\"\nclick 6512\nok\n", &actions, &error));
  plat::ui::PushActions(actions);
  session_->Open("PSH_DocSettings", nullptr, Qzpf::kSettingsKindDocument);
  EXPECT_TRUE(OpenedPages().empty());
  plat::ui::ResetScript();
}

// The page of a printer address, by the check of device addresses: a
// host, an IPv4 address or a bracketed IPv6 address, each with a port.
TEST(PrinterWebPage, OnlyDeviceAddressesMakeAPage) {
  const struct {
    const char* address;
    std::u16string page;
  } cases[] = {
      {"127.0.0.1", u"http://127.0.0.1/"},
      {"printer-7.example.com", u"http://printer-7.example.com/"},
      {"[fe80::2]", u"http://[fe80::2]/"},
      {"10.0.0.5:8080", u"http://10.0.0.5:8080/"},
      {"", u""},
      {"127.0.0.1/admin", u""},
      {"a b", u""},
      {"user@host", u""},
      {"http://127.0.0.1", u""},
      {"javascript:alert(1)", u""},
      {"\"127.0.0.1\"", u""},
      {"127.0.0.1:0", u""},
  };
  for (const auto& c : cases) EXPECT_EQ(Qzpf::PrinterWebPageAddress(c.address), c.page) << c.address;
}

// Each answer of the printer sets its setting by the rules of that
// setting; an answer the printer does not give leaves the setting as it
// was. The memory thresholds, the feeder composition from two answers,
// yes-or-no equipment.
TEST_F(PrinterInfoTest, TheAnswersSetTheInstalledOptionsByTheirRules) {
  const Options untouched = {
      {"InstalledMemory", "768Meg"}, {"TrayComposition", "4Tray"}, {"FaxModule", "True"}, {"Stacker", "True"}};
  const struct {
    const char* what;
    const char* answers;
    Options expected;
  } cases[] = {
      {"no answers at all", "", untouched},
      {"512 MB exactly; neither feeder; no fax module, no stacker",
       "integer MemorySizeInMByte 512\nboolean InTrayEx2 0\nboolean InTrayEx2HCF 0\nboolean FAXUnit 0\n"
       "boolean OutTrayHCS 0\n",
       {{"InstalledMemory", "512Meg"}, {"TrayComposition", "2Tray"}, {"FaxModule", "False"}, {"Stacker", "False"}}},
      {"just over 512 MB; the two-tray feeder", "integer MemorySizeInMByte 513\nboolean InTrayEx2 1\n",
       {{"InstalledMemory", "768Meg"}, {"TrayComposition", "4Tray"}, {"FaxModule", "True"}, {"Stacker", "True"}}},
      {"just over 768 MB; the high-capacity feeder wins; only the fax module answered",
       "integer MemorySizeInMByte 769\nboolean InTrayEx2 1\nboolean InTrayEx2HCF 1\nboolean FAXUnit 0\n",
       {{"InstalledMemory", "1024Meg"}, {"TrayComposition", "4TrayHC"}, {"FaxModule", "False"}, {"Stacker", "True"}}},
      {"only the high-capacity feeder answered", "boolean InTrayEx2HCF 0\n",
       {{"InstalledMemory", "768Meg"}, {"TrayComposition", "2Tray"}, {"FaxModule", "True"}, {"Stacker", "True"}}},
  };
  // The shortest passcode has two digits: a length the text cannot hold
  // is no answer.
  const struct {
    const char* answer;
    const char* kept;
  } passcodes[] = {{"integer MinPasswordLength 6\n", "6"}, {"integer MinPasswordLength 99\n", "99"},
                   {"integer MinPasswordLength 100\n", "4"}, {"integer MinPasswordLength -1\n", "4"}, {"", "4"}};
  for (const auto& c : cases) {
    ASSERT_NO_FATAL_FAILURE(ScriptedStatusLibrary(std::string("answer 127.0.0.1 0\nanswer 127.0.0.1 1\n") + c.answers));
    NewSession();
    for (const auto& [feature, option] : untouched) ASSERT_EQ(Data()->SetOption(feature, option), S_OK) << feature;
    Qzpf::CADCInfomationControl printer(nullptr, Data());
    Qzpf::NString address;
    ASSERT_EQ(printer.QueryDevice(Qzpf::kProbePortOrWizard, &address), S_OK) << c.what << "\n" << Log();
    EXPECT_EQ(address, "127.0.0.1") << c.what;
    EXPECT_EQ(Read({"InstalledMemory", "TrayComposition", "FaxModule", "Stacker"}), c.expected) << c.what;
  }
  for (const auto& p : passcodes) {
    ASSERT_NO_FATAL_FAILURE(ScriptedStatusLibrary(std::string("answer 127.0.0.1 0\nanswer 127.0.0.1 1\n") + p.answer));
    NewSession();
    ASSERT_EQ(Data()->SetOption("MinDigitPasscode", "4"), S_OK);
    Qzpf::CADCInfomationControl printer(nullptr, Data());
    ASSERT_EQ(printer.QueryDevice(Qzpf::kProbePortOrWizard, nullptr), S_OK) << p.answer;
    EXPECT_EQ(Option("MinDigitPasscode"), p.kept) << p.answer;
  }

  // The web page's question (mode 2) reads the address alone.
  ASSERT_NO_FATAL_FAILURE(
      ScriptedStatusLibrary("answer 127.0.0.1 0\nanswer 127.0.0.1 1\ninteger MemorySizeInMByte 2048\n"));
  NewSession();
  for (const auto& [feature, option] : untouched) ASSERT_EQ(Data()->SetOption(feature, option), S_OK);
  {
    Qzpf::CADCInfomationControl printer(nullptr, Data());
    Qzpf::NString address;
    ASSERT_EQ(printer.QueryDevice(Qzpf::kProbeAddressOrWizard, &address), S_OK);
    EXPECT_EQ(address, "127.0.0.1");
    EXPECT_EQ(Read({"InstalledMemory", "TrayComposition", "FaxModule", "Stacker"}), untouched);
  }

  // A printer that is not there: the query fails and changes nothing; the
  // communication switch goes off and the stored address is cleared.
  ASSERT_NO_FATAL_FAILURE(ScriptedStatusLibrary("integer MemorySizeInMByte 2048\n"));
  NewSession();
  for (const auto& [feature, option] : untouched) ASSERT_EQ(Data()->SetOption(feature, option), S_OK);
  ASSERT_EQ(Data()->SetOption("NetworkAddress", "10.1.2.3"), S_OK);
  ASSERT_EQ(Data()->SetOption("BiDirectionalCommunication", "On"), S_OK);
  Qzpf::CADCInfomationControl printer(nullptr, Data());
  Qzpf::NString address = "kept";
  printer.UpdateCommunicationSettings(&address);
  EXPECT_EQ(address, "");
  EXPECT_EQ(Read({"InstalledMemory", "TrayComposition", "FaxModule", "Stacker"}), untouched);
  EXPECT_EQ(Option("NetworkAddress"), "");
  EXPECT_EQ(Option("BiDirectionalCommunication"), "Off");
}

STAT_TRAY_RECORD Tray(int32_t unit, int32_t first, int32_t second, const char* type = "", const char* colour = "") {
  STAT_TRAY_RECORD r{};
  r.dimUnit = unit;
  r.feedDeclared = first;
  r.crossFeedDeclared = second;
  std::memcpy(r.paperType, type, std::min(std::strlen(type), sizeof(r.paperType) - 1));
  std::memcpy(r.paperColor, colour, std::min(std::strlen(colour), sizeof(r.paperColor) - 1));
  return r;
}

// A tray's size by the description's paper dimensions: either order, in
// micrometres or hundredths of an inch, within a millimetre; the rest
// keeps its sides; sizes that are no sizes are undefined.
TEST_F(PrinterInfoTest, ATraysSizeIsTheDescriptionsPaperWithinAMillimetre) {
  Qzpf::CADCInfomationControl printer(nullptr, Data());
  const struct {
    const char* what;
    STAT_TRAY_RECORD tray;
    const char* size;
  } cases[] = {
      {"A4 long edge first", Tray(STAT_UNIT_MICROMETRE, 210000, 297000), "A4"},
      {"A4 short edge first", Tray(STAT_UNIT_MICROMETRE, 297000, 210000), "A4"},
      {"no unit given: micrometres", Tray(0, 297000, 420000), "A3"},
      {"Letter in hundredths of an inch", Tray(STAT_UNIT_HUNDREDTH_INCH, 850, 1100), "Letter"},
      {"one millimetre off", Tray(STAT_UNIT_MICROMETRE, 211000, 296000), "A4"},
      {"just over a millimetre off", Tray(STAT_UNIT_MICROMETRE, 211001, 297000), "*Size:211001,297000"},
      {"no paper of the description", Tray(STAT_UNIT_MICROMETRE, 148000, 105000), "*Size:105000,148000"},
      {"a side of 0", Tray(STAT_UNIT_MICROMETRE, 0, 297000), "*Undefined"},
      {"an unknown side (-2)", Tray(STAT_UNIT_MICROMETRE, -2, 297000), "*Undefined"},
      {"a unit this library does not know", Tray(7, 210000, 297000), "*Undefined"},
      {"hundredths of an inch beyond 32 bits", Tray(STAT_UNIT_HUNDREDTH_INCH, INT32_MAX, 1100), "*Undefined"},
  };
  for (const auto& c : cases) EXPECT_EQ(printer.TrayPaperSize(c.tray), c.size) << c.what;
}

// Media type and colour names by their tables; a remark in parentheses
// after a custom type is dropped; texts fill their fields to the last
// byte without running into the next.
TEST(TrayPaperNames, TypesAndColoursByTheirTables) {
  const struct {
    const char* type;
    const char* keyword;
  } types[] = {
      {"stationery", "Plain"},          {"", "None"},
      {"customPaper3(Glossy A)", "Custom_PaperType03"}, {"customPaper(remark)", "Custom_PaperType01"},
      {"customPaper9", "*Undefined"},   {"heavyWeight2(reverse)", "Thick2Backside"},
      {"Stationery", "*Undefined"},     {"stationery(remark)", "*Undefined"},
  };
  for (const auto& t : types)
    EXPECT_EQ(Qzpf::CADCInfomationControl::TrayPaperType(Tray(0, 1, 1, t.type)), t.keyword) << t.type;
  const struct {
    const char* colour;
    const char* keyword;
  } colours[] = {{"white", "White"}, {"transparent", "Clear"}, {"xxxxx", "Auto"}, {"White", "*Undefined"}, {"", "*Undefined"}};
  for (const auto& c : colours)
    EXPECT_EQ(Qzpf::CADCInfomationControl::TrayPaperColor(Tray(0, 1, 1, "", c.colour)), c.keyword) << c.colour;

  STAT_TRAY_RECORD full = Tray(0, 1, 1);
  std::memset(full.paperType, 'x', sizeof(full.paperType));
  std::memset(full.paperColor, 'w', sizeof(full.paperColor));
  EXPECT_EQ(Qzpf::CADCInfomationControl::TrayPaperType(full), "*Undefined");
  EXPECT_EQ(Qzpf::CADCInfomationControl::TrayPaperColor(full), "*Undefined");
}

TEST(RomVersion, PartsOfAVersionText) {
  const struct {
    const char* text;
    uint32_t value;
  } cases[] = {{"1.2.3", 0x010203}, {"2", 0x020000}, {"1..3", 0x010300}, {"", 0},
               {"1.2.3.4", 0x010203}, {"1.2.3                          ", 0x010203},
               {"1.2.3                           ", 0}};
  for (const auto& c : cases) EXPECT_EQ(Qzpf::CADCInfomationControl::ParseRomVersion(c.text), c.value) << c.text;
}

// The live-link picture reads the value the status program writes (its
// own writer, under the key the printer's data names): shown while the
// link is live, hidden once the program reports a failed connection or
// nothing; with printer communication off it never reads at all.
TEST_F(PrinterInfoTest, TheLinkPictureFollowsTheStatusProgramsValue) {
  std::string subPath;
  statmon::CRegAccess access;
  ASSERT_TRUE(access.REGGetUserEntrySubPath(plat::Utf8ToWide(host::kSamplePrinterName), &subPath));
  ASSERT_FALSE(subPath.empty());
  // The driver makes the key when its sheets open; the status program
  // only writes into it.
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, plat::Utf8ToWide(subPath + "\\Printer Bidi").c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                            nullptr, &key, nullptr),
            ERROR_SUCCESS);
  RegCloseKey(key);
  statmon::StatusSettings program(plat::Utf8ToWide(host::kSamplePrinterName));

  HWND dialog = CreateWindowExW(0, u"STATIC", u"", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr, nullptr, nullptr);
  HWND picture = CreateWindowExW(0, u"STATIC", u"", WS_CHILD | WS_VISIBLE, 0, 0, 16, 16, dialog,
                                 reinterpret_cast<HMENU>(6513), nullptr, nullptr);
  auto visible = [&] {
    return (GetWindowLongPtrW(picture, GWL_STYLE) & WS_VISIBLE) != 0 && IsWindowEnabled(picture) != FALSE;
  };
  {
    ASSERT_EQ(Data()->SetOption("BiDirectionalCommunication", "On"), S_OK);
    Qzpf::CActionBitmap_BidiLink link(session_->Info(), Data(), dialog, "BMP_T003_BidiLink", 3);
    ASSERT_TRUE(link.Initialize(nullptr));
    const struct {
      DWORD written;
      bool shown;
    } steps[] = {{1, true}, {2, false}, {1, true}, {0, false}};
    for (const auto& s : steps) {
      ASSERT_EQ(program.SetNumber("BidiLink", s.written), 0);
      // One tick of the picture's timer.
      SendMessageW(picture, WM_TIMER, 1, 0);
      link.Refresh(nullptr);
      EXPECT_EQ(link.LinkStatus(), s.written);
      EXPECT_EQ(visible(), s.shown) << s.written;
    }
  }
  {
    ASSERT_EQ(program.SetNumber("BidiLink", 1), 0);
    ASSERT_EQ(Data()->SetOption("BiDirectionalCommunication", "Off"), S_OK);
    Qzpf::CActionBitmap_BidiLink link(session_->Info(), Data(), dialog, "BMP_T003_BidiLink", 3);
    ASSERT_TRUE(link.Initialize(nullptr));
    SendMessageW(picture, WM_TIMER, 1, 0);
    link.Refresh(nullptr);
    EXPECT_EQ(link.LinkStatus(), 0u);
    EXPECT_FALSE(visible());
  }
  DestroyWindow(dialog);
}

// The status program starts from the link picture as from the status
// button: the description's program in the driver folder, with the
// printer's name and "-u" as arguments of their own.
TEST_F(PrinterInfoTest, AClickOnTheLinkPictureStartsTheStatusProgram) {
  const std::string program = folder_ + "statmon";
  const std::string record = plat::SysRoot() + "/statmon-args.txt";
  std::filesystem::remove(program);
  std::ofstream(program) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << record
                         << ".part'\nmv '" << record << ".part' '" << record << "'\n";
  chmod(program.c_str(), 0755);
  HWND dialog = CreateWindowExW(0, u"STATIC", u"", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr, nullptr, nullptr);
  CreateWindowExW(0, u"STATIC", u"", WS_CHILD | WS_VISIBLE, 0, 0, 16, 16, dialog, reinterpret_cast<HMENU>(6513),
                  nullptr, nullptr);
  Qzpf::CActionBitmap_BidiLink link(session_->Info(), Data(), dialog, "BMP_T003_BidiLink", 3);
  ASSERT_TRUE(link.Initialize(nullptr));
  link.RunAction(nullptr);
  bool seen = false;
  for (int i = 0; i < 200 && !(seen = std::filesystem::exists(record)); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(seen);
  std::ifstream in(record);
  std::vector<std::string> args;
  for (std::string line; std::getline(in, line);) args.push_back(line);
  EXPECT_EQ(args, (std::vector<std::string>{host::kSamplePrinterName, "-u"}));
  DestroyWindow(dialog);
}

// The input bins show what the driver's settings say each tray holds
// while printer communication is on: size, type and colour by their
// display names; the automatic choice and the bypass tray stay plain. The
// three dialogs' items are checked while their function is in use.
TEST_F(PrinterInfoTest, TheInputBinsShowThePaperOfEachTray) {
  // Tray 1 A4 plain white, tray 2 A3 recycled blue, tray 3 no size, thin
  // yellow; tray 4 as the driver starts (plain white, no size).
  SetHostItems({{1341, 9}, {1342, 8}, {1343, 0}, {1371, 0}, {1372, 11}, {1373, 12}, {1632, 0}, {1633, 1}, {1634, 2}});
  NewSession();
  // The papers of the trays that report a size come first, then the
  // sizes with the user's own, then the bins and the dialogs.
  const std::vector<std::u16string> sizes = {u"A4, White, Plain", u"A3, Blue, Recycled", u"-", u"A4*", u"Letter",
                                             u"Legal", u"A3", u"A5", u"B5 (JIS)", u"B4 (JIS)", u"Tabloid",
                                             u"Custom Size (0 x 0 mm)", u"-"};
  const std::vector<std::u16string> actions = {u"-", u"Transparency Separators >", u"Mixed Paper Sizes >",
                                               u"Separators and Covers >"};
  auto menu = [&](const std::vector<std::u16string>& bins) {
    std::vector<std::u16string> all = sizes;
    all.insert(all.end(), bins.begin(), bins.end());
    all.insert(all.end(), actions.begin(), actions.end());
    return all;
  };
  EXPECT_EQ(MenuLines(), menu({u"Automatically Select*", u"Tray 1", u"Tray 2", u"Tray 3", u"Tray 4", u"Bypass Tray"}));
  ASSERT_EQ(Data()->SetOption("BiDirectionalCommunication", "On"), S_OK);
  ASSERT_EQ(Data()->SetOption("EnableMixSizePrint", "True"), S_OK);
  std::vector<std::u16string> on = menu({u"Automatically Select*", u"Tray 1 - A4, Plain, White",
                                         u"Tray 2 - A3, Recycled, Blue", u"Tray 3 - Thin, Yellow",
                                         u"Tray 4 - Plain, White", u"Bypass Tray"});
  on.back() = u"Separators and Covers >";
  on[on.size() - 2] = u"Mixed Paper Sizes >*";
  EXPECT_EQ(MenuLines(), on);

  // The user picks a tray by what it holds, from the printer page's button.
  EXPECT_EQ(Play("click 6002\nmenu \"Tray 2 - A3, Recycled, Blue\"\nok\n"), IDOK);
  EXPECT_EQ(Option("InputBin"), "Tray2");
}

// The paper sizes: the description's sizes, then one separator before the
// first form; each item selects the size it shows, before the separator
// and after it.
TEST_F(PrinterInfoTest, TheSizesAreSeparatedFromTheFormsOnce) {
  std::vector<std::pair<UINT, std::u16string>> commands;
  std::vector<std::u16string> lines = MenuLines(&commands);
  lines.resize(10);
  EXPECT_EQ(lines, (std::vector<std::u16string>{u"A4*", u"Letter", u"Legal", u"A3", u"A5", u"B5 (JIS)", u"B4 (JIS)",
                                                u"Tabloid", u"Custom Size (0 x 0 mm)", u"-"}));
  // A5 and B5 as forms of the printer: the separator goes after A3.
  const std::string info = folder_ + "OCC45SP_media.pmli";
  std::ifstream in(info);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  for (const auto& [option, type] : {std::pair<std::string, char>{"A5", '1'}, {"B5", '3'}}) {
    const std::string form = "*Option: " + option + "\n  {\n    *FormType: 0";
    const size_t at = text.find(form);
    ASSERT_NE(at, std::string::npos) << form;
    text[at + form.size() - 1] = type;
  }
  std::ofstream(info) << text;
  // The user's compiled copy of the description is built anew.
  Qzpf::RemoveDescriptionCaches(printer_);
  session_.reset();
  Qzpf::CPMLSingleton::Release();
  NewSession();
  commands.clear();
  lines = MenuLines(&commands);
  lines.resize(11);
  EXPECT_EQ(lines, (std::vector<std::u16string>{u"A4*", u"Letter", u"Legal", u"A3", u"-", u"A5", u"B5 (JIS)",
                                                u"B4 (JIS)", u"Tabloid", u"Custom Size (0 x 0 mm)", u"-"}));
  std::vector<std::u16string> selected;
  for (const auto& command : commands) selected.push_back(command.second);
  EXPECT_EQ(selected, (std::vector<std::u16string>{u"A4", u"Letter", u"Legal", u"A3", u"A5", u"B5 (JIS)", u"B4 (JIS)",
                                                   u"Tabloid"}));
}

}  // namespace
