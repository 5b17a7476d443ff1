// pclprefs --special-pages document on the sample printer reached at
// 127.0.0.1, with an agent serving the standard MIBs there: the printer
// page asks the printer, and the paper menu then shows what each tray
// holds; what the library keeps for the user comes back at the next
// opening; pictures of the page before, after and with a live link.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "host/install.h"
#include "host/prefs.h"
#include "plat/sysroot.h"
#include "plat/ui_script.h"
#include "png_pixels.h"
#include "snmp_agent_fixture.h"
#include "sysroot_fixture.h"
#include "win/error.h"
#include "win/registry.h"
#include "win/winspool.h"

namespace {

using Changes = std::map<std::string, std::string>;

class PrinterPagePrefsTest : public pcltest::SysRootTest {
 protected:
  void SetUp() override {
    host::InstallOptions options;
    options.portName = "IP_127.0.0.1";
    host::InstallResult installed;
    std::string error;
    ASSERT_TRUE(host::InstallPrinter(options, &installed, &error)) << error;
  }
  void TearDown() override {
    unsetenv("PCLDRV_SNMP_PORT");
    plat::ui::ResetScript();
  }
  host::SpecialPagesResult Run(const std::string& script) {
    host::SpecialPagesRequest request;
    request.view = host::SpecialPagesView::kDocument;
    request.script = script;
    host::SpecialPagesResult result;
    std::string error;
    EXPECT_TRUE(host::RunSpecialPagesPrefs(request, &result, &error)) << error;
    plat::ui::ResetScript();
    return result;
  }
  static Changes ChangesOf(const host::SpecialPagesResult& result) {
    Changes out;
    for (const auto& change : result.changes)
      if (change.feature.compare(0, 8, "SP_CNST_") != 0) out[change.feature] = change.after;
    return out;
  }
  std::string Picture(const std::string& name) {
    const std::string host = root_.path() + "/" + name + ".png";
    std::u16string layer = u"Z:";  // the host's root on the layer's drive Z:
    for (char c : host) layer += c == '/' ? u'\\' : static_cast<char16_t>(static_cast<unsigned char>(c));
    pictures_.push_back(host);
    std::string quoted;
    for (char c : plat::WideToUtf8(layer)) quoted += c == '\\' ? std::string("\\\\") : std::string(1, c);
    return "snapshot \"" + quoted + "\"\n";
  }

  std::vector<std::string> pictures_;
};

// Ask the Printer connects at the port's address: the address and the
// switch of printer communication are kept, with the memory the printer
// reports; the paper menu then offers each tray by what the printer said
// it holds, and the tray is picked by that text. Without communication
// the trays' texts are no items of the menu. The user's switch, address
// and memory come back at the next opening, and the live-link picture
// shows once the status program reports the link.
TEST_F(PrinterPagePrefsTest, AskingThePrinterFillsThePageAndThePaperMenu) {
  if (pcltest::SnmpAgent::Program().empty()) GTEST_SKIP() << "snmpsim (snmpsimd) is not installed";
  pcltest::SnmpAgent agent;
  std::string error;
  ASSERT_TRUE(agent.Start({{"public", "printing.snmprec"}}, &error)) << error;
  setenv("PCLDRV_SNMP_PORT", std::to_string(agent.port()).c_str(), 1);

  // Before: communication off, so the trays' texts are no menu items.
  host::SpecialPagesResult off = Run("tab \"Printer\"\nclick 6002\nmenu \"Tray 1 - A4, Plain, White\"\nok\n");
  ASSERT_EQ(off.answers, std::vector<int>{1});
  EXPECT_EQ(ChangesOf(off).count("InputBin"), 0u);

  const host::SpecialPagesResult asked =
      Run("tab \"Printer\"\n" + Picture("printer-before") + "click 9731\n" +
          "click 6002\nmenu \"Tray 2 - A4, Short Edge Feed, Plain, White\"\n" + Picture("printer-after") + "ok\n");
  ASSERT_EQ(asked.answers, std::vector<int>{1});
  EXPECT_TRUE(asked.notes.empty()) << asked.notes.front();
  const Changes changes = ChangesOf(asked);
  EXPECT_EQ(changes.at("NetworkAddress"), "127.0.0.1");
  EXPECT_EQ(changes.at("BiDirectionalCommunication"), "On");
  EXPECT_EQ(changes.at("InstalledMemory"), "1024Meg");
  EXPECT_EQ(changes.at("InputBin"), "Tray2");
  // The library's own answers for the trays, kept while the sheet is open.
  EXPECT_EQ(changes.at("PaperSize_Tray1"), "Letter");
  EXPECT_EQ(changes.at("PaperDirection_Tray1"), "SEF");
  EXPECT_EQ(changes.at("PaperSize_Tray4"), "*Size:105000,148000");
  for (const std::string& picture : pictures_) EXPECT_TRUE(std::filesystem::exists(picture)) << picture;

  // The next opening: communication is still on, and the trays hold what
  // the driver's settings say (the host keeps its tray items to itself).
  // The status program reports a live link: within a tick the picture
  // beside the web-page button shows.
  HANDLE printer = nullptr;
  std::u16string name = plat::Utf8ToWide(host::kSamplePrinterName);
  ASSERT_TRUE(OpenPrinterW(&name[0], &printer, nullptr));
  WCHAR subPath[261] = {};
  DWORD type = 0, needed = 0;
  ASSERT_EQ(GetPrinterDataW(printer, const_cast<LPWSTR>(u"UserEntrySubPath"), &type, reinterpret_cast<BYTE*>(subPath),
                            sizeof(subPath) - sizeof(WCHAR), &needed),
            static_cast<DWORD>(ERROR_SUCCESS));
  ClosePrinter(printer);
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, (std::u16string(subPath) + u"\\Printer Bidi").c_str(), 0, nullptr, 0,
                            KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  const DWORD live = 1;
  RegSetValueExW(key, u"BidiLink", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&live), sizeof(live));
  RegCloseKey(key);
  const host::SpecialPagesResult again = Run("tab \"Printer\"\nwait 5000\n" + Picture("printer-live-link") +
                                             "click 6002\nmenu \"Tray 3 - A4, Blue\"\nok\n");
  EXPECT_TRUE(again.notes.empty()) << again.notes.front();
  EXPECT_EQ(ChangesOf(again).at("InputBin"), "Tray3");
  // The link picture's green light is on the page only while the link is
  // live.
  auto green = [](const std::string& picture) {
    int count = 0;
    EXPECT_TRUE(prefstest::ForEachPixel(picture, [&](uint32_t, uint32_t, int r, int g, int b) {
      count += r == 0 && g == 170 && b == 0;
    })) << picture;
    return count;
  };
  ASSERT_EQ(pictures_.size(), 3u);
  EXPECT_EQ(green(pictures_[1]), 0);
  EXPECT_EQ(green(pictures_[2]), 4);
}

}  // namespace
