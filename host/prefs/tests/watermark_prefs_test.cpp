// Watermarks as a user sets them: pclprefs' document settings of the
// special-pages library, the summary box's menu and the edit dialog, what
// the sheet's OK keeps, and the next pclprint job carrying the watermark;
// pictures of the page, the dialog and its preview.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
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

using View = host::SpecialPagesView;

constexpr char kTwoPages[] =
    "title Watermarked\n"
    "page\n"
    "rect 100 100 400 300\n"
    "page\n"
    "rect 100 100 200 200\n";

class WatermarkPrefsTest : public pcltest::SysRootTest {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(host::InstallSamplePrinter("", &error)) << error;
    ASSERT_TRUE(host::ParseDocument(kTwoPages, &document_, &error)) << error;
  }
  void TearDown() override {
    plat::ui::ResetScript();
    PlatGdi_SetDeviceProvider(nullptr);
  }
  host::SpecialPagesResult Run(const std::string& script, const std::string& pictures = "") {
    host::SpecialPagesRequest request;
    request.view = View::kDocument;
    request.script = script;
    request.pictureDir = pictures;
    host::SpecialPagesResult result;
    std::string error;
    EXPECT_TRUE(host::RunSpecialPagesPrefs(request, &result, &error)) << error;
    plat::ui::ResetScript();
    return result;
  }
  static std::map<std::string, std::string> Changes(const host::SpecialPagesResult& result) {
    std::map<std::string, std::string> out;
    for (const auto& change : result.changes)
      if (change.feature.compare(0, 2, "wm") == 0) out[change.feature] = change.after;
    return out;
  }
  // The painted paths of each page of the next job, the page's own frame
  // included.
  std::vector<int> PaintsPerPage() {
    host::PrintResult result;
    std::string error;
    EXPECT_TRUE(host::PrintDocument(host::kSamplePrinterName, document_, "Watermarked", &result, &error)) << error;
    std::vector<xlinspect::Item> items;
    xlinspect::Error parseError;
    EXPECT_TRUE(xlinspect::ParseFile(result.jobFile, &items, &parseError)) << xlinspect::FormatError(parseError);
    std::vector<int> paints;
    for (const auto& item : items) {
      if (item.IsOperator("BeginPage")) paints.push_back(0);
      if (item.IsOperator("PaintPath") && !paints.empty()) ++paints.back();
    }
    return paints;
  }

  host::Document document_;
};

TEST_F(WatermarkPrefsTest, AWatermarkChosenFromTheSummaryMenuPrintsOnEveryPage) {
  const std::vector<int> plain = PaintsPerPage();
  ASSERT_EQ(plain.size(), 2u);

  // The page's summary box opens the menu; the description's watermark is
  // picked from it and the sheet is OK'd.
  const auto chosen = Run("tab 2\nclick 2701\nmenu \"Confidential\"\nok\n");
  ASSERT_EQ(chosen.answers.size(), 1u);
  EXPECT_EQ(chosen.answers[0], 1);
  EXPECT_TRUE(chosen.notes.empty()) << (chosen.notes.empty() ? "" : chosen.notes[0]);
  EXPECT_EQ(Changes(chosen)["wmName"], "Confidential");
  EXPECT_EQ(Changes(chosen)["wmColor"], "255");

  const std::vector<int> marked = PaintsPerPage();
  ASSERT_EQ(marked.size(), 2u);
  for (size_t p = 0; p < marked.size(); ++p) EXPECT_EQ(marked[p], plain[p] + 2) << "page " << p + 1;

  // A new session starts from what was kept: choosing "None" takes the
  // watermark off the job again; a sheet that is cancelled keeps nothing.
  const auto cancelled = Run("tab 2\nclick 2701\nmenu \"None\"\nclose\n");
  EXPECT_EQ(cancelled.answers[0], 2);
  EXPECT_EQ(PaintsPerPage(), marked);
  Run("tab 2\nclick 2701\nmenu \"None\"\nok\n");
  EXPECT_EQ(PaintsPerPage(), plain);
}

}  // namespace
