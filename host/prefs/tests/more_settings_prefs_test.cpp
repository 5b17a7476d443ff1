// The document settings' "More Settings" page as a user goes through it in
// pclprefs: the tab margin shift chosen there is kept as the user's
// default settings of the printer and the next pclprint job carries it in
// its job header; Cancel keeps what was there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/install.h"
#include "host/prefs.h"
#include "host/print.h"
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
       "tab 4\nclick 9502\npick 9531 \"Letter Tab Template\"\nok\nok\n", true, {"@PJL SET JOBATTR=\"@TBSH=127\""}},
      {"a custom shift as typed, in tenths of a millimetre",
       "tab 4\nclick 9502\npick 9531 \"Custom\"\nclick 9533\ntype 9535 \"6.5\"\nok\nok\n", true,
       {"@PJL SET JOBATTR=\"@TBSH=65\""}},
      {"Cancel of the sheet keeps the stored shift",
       "tab 4\nclick 9502\npick 9531 \"A4 Tab Template\"\nok\nclose\n", false, {"@PJL SET JOBATTR=\"@TBSH=65\""}},
      {"Cancel of the dialog too", "tab 4\nclick 9502\npick 9531 \"No Shift\"\nclose\nok\n", false,
       {"@PJL SET JOBATTR=\"@TBSH=65\""}},
      {"no shift: no line", "tab 4\nclick 9502\npick 9531 \"No Shift\"\nok\nok\n", true, {}},
  };
  for (const auto& c : cases) {
    const host::SpecialPagesResult result = Run(c.script);
    EXPECT_EQ(result.storedDefault, c.stored) << c.what;
    EXPECT_EQ(TabShiftLines(), c.lines) << c.what;
  }
}

}  // namespace
