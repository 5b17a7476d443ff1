// The document settings' "More Settings" page as a user goes through it in
// pclprefs: the tab margin shift chosen there is kept as the user's
// default settings of the printer and the next pclprint job carries it in
// its job header; Cancel keeps what was there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "host/install.h"
#include "host/prefs.h"
#include "host/print.h"
#include "controls/option_list.h"
#include "plat/gdi_bridge.h"
#include "plat/ui_script.h"
#include "sysroot_fixture.h"
#include "xlinspect/inspect.h"

namespace {

constexpr char kOnePage[] =
    "title Tabs\n"
    "page\n"
    "rect 100 100 400 300\n";

class MoreSettingsPrefsTest : public pcltest::SysRootTest {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(host::InstallSamplePrinter("", &error)) << error;
    ASSERT_TRUE(host::ParseDocument(kOnePage, &document_, &error)) << error;
  }
  void TearDown() override {
    plat::ui::ResetScript();
    PlatGdi_SetDeviceProvider(nullptr);
  }
  host::SpecialPagesResult Run(const std::string& script) {
    host::SpecialPagesRequest request;
    request.view = host::SpecialPagesView::kDocument;
    request.script = script;
    host::SpecialPagesResult result;
    std::string error;
    EXPECT_TRUE(host::RunSpecialPagesPrefs(request, &result, &error)) << error;
    for (const auto& note : result.notes) ADD_FAILURE() << "not played: " << note;
    plat::ui::ResetScript();
    return result;
  }
  // The job header's tab margin shift lines of the next print.
  std::vector<std::string> TabShiftLines() {
    host::PrintResult result;
    std::string error;
    EXPECT_TRUE(host::PrintDocument(host::kSamplePrinterName, document_, "Tabs", &result, &error)) << error;
    std::vector<xlinspect::Item> items;
    xlinspect::Error parseError;
    EXPECT_TRUE(xlinspect::ParseFile(result.jobFile, &items, &parseError)) << xlinspect::FormatError(parseError);
    std::vector<std::string> lines;
    for (const std::string& line : xlinspect::TextLines(items))
      if (line.find("@TBSH=") != std::string::npos) lines.push_back(line);
    return lines;
  }
  host::Document document_;
};

TEST_F(MoreSettingsPrefsTest, TheTabMarginShiftChosenThereIsInTheNextJobsHeader) {
  EXPECT_TRUE(TabShiftLines().empty()) << "a fresh printer shifts nothing";
  const struct {
    const char* what;
    const char* script;
    bool stored;
    std::vector<std::string> lines;
  } cases[] = {
      {"a letter template shifts half an inch",
       "tab \"More Settings\"\nclick 9502\npick 9531 \"Letter Tab Template\"\nok\nok\n", true, {"@PJL SET JOBATTR=\"@TBSH=127\""}},
      {"a custom shift as typed, in tenths of a millimetre",
       "tab \"More Settings\"\nclick 9502\npick 9531 \"Custom\"\nclick 9533\ntype 9535 \"6.5\"\nok\nok\n", true,
       {"@PJL SET JOBATTR=\"@TBSH=65\""}},
      {"Cancel of the sheet keeps the stored shift",
       "tab \"More Settings\"\nclick 9502\npick 9531 \"A4 Tab Template\"\nok\nclose\n", false, {"@PJL SET JOBATTR=\"@TBSH=65\""}},
      {"Cancel of the dialog too", "tab \"More Settings\"\nclick 9502\npick 9531 \"No Shift\"\nclose\nok\n", false,
       {"@PJL SET JOBATTR=\"@TBSH=65\""}},
      {"no shift: no line", "tab \"More Settings\"\nclick 9502\npick 9531 \"No Shift\"\nok\nok\n", true, {}},
  };
  for (const auto& c : cases) {
    const host::SpecialPagesResult result = Run(c.script);
    EXPECT_EQ(result.storedDefault, c.stored) << c.what;
    EXPECT_EQ(TabShiftLines(), c.lines) << c.what;
  }
}

// The library's own settings of the page are kept with the user's
// settings of the printer: the next opening starts from them. No job
// reads them (the host takes back only its own items).
TEST_F(MoreSettingsPrefsTest, TheLibrarysOwnSettingsThereAreKeptForTheNextOpening) {
  const struct {
    const char* dialog;  // its button on the page
    const char* set;     // what the first opening types or picks
    const char* change;  // what the second one changes it to
    const char* feature;
    const char* kept;
  } cases[] = {
      {"9509", "type 9641 \"7\"", "type 9641 \"8\"", "MailBoxNumber", "7"},
      {"9510", "type 9651 \"ann@example.com\"", "type 9651 \"bo@example.com\"", "EMailAddress", "ann@example.com"},
      {"9508", "type 9631 \"10.7\"", "type 9631 \"12\"", "FontSetupNotAppFontSize", "10.5"},
      {"9511", "pick 9661 \"Expert\"", "pick 9661 \"General\"", "GraphicsMode", "Expert"},
      {"9504", "pick 9591 \"Adjusted\"", "pick 9591 \"Not Adjusted\"", "PrintPosition", "Adjust"},
  };
  for (const auto& c : cases) {
    auto script = [&](const char* action) {
      return std::string("tab \"More Settings\"\nclick ") + c.dialog + "\n" + action + "\nok\nok\n";
    };
    Run(script(c.set));
    const host::SpecialPagesResult again = Run(script(c.change));
    std::string before = "(unchanged)";
    for (const auto& change : again.changes)
      if (change.feature == c.feature) before = change.before;
    EXPECT_EQ(before, c.kept) << c.feature;
    EXPECT_FALSE(again.storedDefault) << c.feature << ": nothing of the host's changed";
  }
}

// The folding dialog's nine buttons are one choice: the one clicked is
// taken and shows among the settings. The fold itself is the driver's,
// which lends it to the library for reading only: nothing of the host's
// is written, and the next opening starts from the driver's fold again.
TEST_F(MoreSettingsPrefsTest, AFoldingChoiceIsTakenButTheFoldStaysTheDrivers) {
  const struct {
    const char* button;
    const char* fold;
  } cases[] = {{"9572", "BiFoldSingleInside"}, {"9577", "CTriFoldSingleOutside"}, {"9579", "ZTriFoldSingleOutside"}};
  for (const auto& c : cases) {
    const host::SpecialPagesResult result =
        Run(std::string("tab \"More Settings\"\nclick 9503\ncheck ") + c.button + "\nok\nok\n");
    std::map<std::string, std::pair<std::string, std::string>> changes;
    for (const auto& change : result.changes) changes[change.feature] = {change.before, change.after};
    EXPECT_EQ(changes["FoldingType"], std::make_pair(std::string("Off"), std::string(c.fold))) << c.button;
    EXPECT_TRUE(result.hostChanges.empty()) << c.button;
    EXPECT_FALSE(result.storedDefault) << c.button;
  }
  const host::SpecialPagesResult again = Run("tab \"More Settings\"\nclick 9503\nok\nok\n");
  for (const auto& change : again.changes) EXPECT_NE(change.feature, "FoldingType") << change.before;
}

// The printer as the printer-information control answers it: reached,
// with the community the user typed in its search.
bool PrinterWithCommunity(Qzpf::IDataMgr* data, HWND, Qzpf::NString* address) {
  data->SetOption("CommunityName", "office-secret");
  *address = "192.0.2.7";
  return true;
}

// Asking the printer from the device settings' communication dialog
// records its address; the community it was reached with is a secret the
// program reports as changed without showing it.
TEST_F(MoreSettingsPrefsTest, ThePrintersCommunityIsNeverShown) {
  Qzpf::SetPrinterQuery(&PrinterWithCommunity);
  host::SpecialPagesRequest request;
  request.view = host::SpecialPagesView::kDevice;
  request.script = "tab \"Options\"\nclick 9702\nclick 9731\nok\nok\n";
  host::SpecialPagesResult result;
  std::string error;
  EXPECT_TRUE(host::RunSpecialPagesPrefs(request, &result, &error)) << error;
  Qzpf::SetPrinterQuery(nullptr);
  std::map<std::string, std::pair<std::string, std::string>> changes;
  for (const auto& change : result.changes) changes[change.feature] = {change.before, change.after};
  EXPECT_EQ(changes["NetworkAddress"], std::make_pair(std::string(), std::string("192.0.2.7")));
  EXPECT_EQ(changes["BiDirectionalCommunication"], std::make_pair(std::string("Off"), std::string("On")));
  EXPECT_EQ(changes["CommunityName"], std::make_pair(std::string(), std::string("*")));
}

// Each button of the two pages opens its dialog in pclprefs, pictured
// from inside it.
TEST_F(MoreSettingsPrefsTest, EachButtonOfThePagesOpensItsDialog) {
  const std::string dir = root_.path() + "/dialogs";
  std::filesystem::create_directories(dir);
  const struct {
    host::SpecialPagesView view;
    std::vector<int> buttons;
  } pages[] = {
      {host::SpecialPagesView::kDocument, {9501, 9502, 9503, 9504, 9505, 9506, 9507, 9508, 9509, 9510, 9511}},
      {host::SpecialPagesView::kDevice, {9701, 9702}},
  };
  std::set<std::string> pictures;
  for (const auto& page : pages) {
    for (int button : page.buttons) {
      const std::string path = dir + "/" + std::to_string(button) + ".png";
      std::string layer = "Z:";
      for (char ch : path) layer += ch == '/' ? "\\\\" : std::string(1, ch);
      host::SpecialPagesRequest request;
      request.view = page.view;
      request.script = std::string(page.view == host::SpecialPagesView::kDocument ? "tab \"More Settings\"" : "tab \"Options\"") + "\nclick " + std::to_string(button) + "\nsnapshot \"" + layer + "\"\nclose\nclose\n";
      host::SpecialPagesResult result;
      std::string error;
      EXPECT_TRUE(host::RunSpecialPagesPrefs(request, &result, &error)) << error;
      EXPECT_TRUE(result.notes.empty()) << button << ": " << (result.notes.empty() ? "" : result.notes[0]);
      plat::ui::ResetScript();
      std::ifstream in(path, std::ios::binary);
      const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      EXPECT_GT(bytes.size(), 1000u) << button;
      EXPECT_TRUE(pictures.insert(bytes).second) << button << " shows a dialog seen before";
    }
  }
}

}  // namespace
