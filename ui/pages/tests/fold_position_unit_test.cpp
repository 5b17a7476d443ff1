// The fold position dialog in inches: a model whose device flags ask for
// the user's own unit (flag 23) shows a U.S. user (country 1) the fold's
// distance from the paper's edge in inches. What is typed is stored as the
// offset from the middle of A4 (148.5 mm) in tenths of a millimetre, and
// the arrows step from what is typed, a hundredth of an inch at a time;
// the next job names the fold's place from the edge in tenths.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/print.h"
#include "pages_test_support.h"
#include "plat/gdi_bridge.h"
#include "plat/spooler_admin.h"
#include "printed_job.h"
#include "win/commctrl.h"
#include "xlinspect/inspect.h"

namespace {

namespace ui = plat::ui;

constexpr DM_FEATURE_ID kFoldPosition = 478;

class FoldPositionInchTest : public pagetest::DocumentSheetTest {
 protected:
  void PrepareDescription() override { InstallDescriptionWith("  device_flags [23]"); }
  void SetUp() override {
    pagetest::DocumentSheetTest::SetUp();
    if (HasFatalFailure()) return;
    // The saddle-stitch unit brings the finishing dialog to the page.
    ASSERT_NO_FATAL_FAILURE(ChangePrinterSettings([](void* second) { ASSERT_TRUE(SetSecondNumber(second, 4122, 1)); }));
    host::UsePrinterDevices();
  }
  void TearDown() override {
    PlatGdi_SetDeviceProvider(nullptr);
    pagetest::DocumentSheetTest::TearDown();
  }
  // The fold position line of a job printed with the settings the sheet
  // handed back.
  std::string FoldPositionLine() {
    for (const auto& job : plat::spooler::JobFiles(printerName_)) plat::spooler::DeleteJob(job.id);
    uitest::PrintLines(printerName_, after_.data(), 1, u"Folded");
    const auto files = plat::spooler::JobFiles(printerName_);
    if (files.empty()) return "<no job>";
    std::vector<xlinspect::Item> items;
    xlinspect::Error error;
    EXPECT_TRUE(xlinspect::ParseFile(files.back().path, &items, &error)) << xlinspect::FormatError(error);
    for (const std::string& line : xlinspect::TextLines(items)) {
      if (line.find("@FLDP=") != std::string::npos) return line;
    }
    return "<no line>";
  }
};

std::string Text(HWND window, int id) {
  WCHAR buffer[256] = {};
  GetDlgItemTextW(window, id, buffer, 256);
  return plat::WideToUtf8(buffer);
}

TEST_F(FoldPositionInchTest, TypedInchesAreStoredAsTenthsAndTheArrowsStepFromThem) {
  const struct Case {
    const char* what;
    std::vector<ui::Action> steps;  // after typing, in the position dialog
    const char16_t* typed;
    const char* shownAfter;
    int64_t stored;  // tenths of a millimetre towards the edge
    const char* line;
  } cases[] = {
      // 5.60 in is 142.2 mm: 6.3 mm from the middle.
      {"typed only", {}, u"5.60", "5.60", 63, "@PJL SET JOBATTR=\"@FLDP=1422\""},
      // The arrows work from 5.60, not from the middle kept so far:
      // 5.61 in is 142.5 mm, 5.59 in 142.0 mm.
      {"up from what is typed", {ui::Scroll(3885, 1)}, u"5.60", "5.61", 60, "@PJL SET JOBATTR=\"@FLDP=1425\""},
      {"down from what is typed", {ui::Scroll(3885, -1)}, u"5.60", "5.59", 65, "@PJL SET JOBATTR=\"@FLDP=1420\""},
      // The edge of the range as shown is the range's end.
      {"the nearest end", {}, u"5.45", "5.45", 100, "@PJL SET JOBATTR=\"@FLDP=1385\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui::ResetScript();
    std::string first, range, after;
    std::vector<ui::Action> actions = {ui::Click(3859), ui::PickText(1020, u"Half fold"), ui::Click(2833),
                                       ui::Look([&](HWND dialog) {
                                         first = Text(dialog, 3884);
                                         range = Text(dialog, 3888);
                                       }),
                                       ui::Type(3884, c.typed)};
    actions.insert(actions.end(), c.steps.begin(), c.steps.end());
    actions.push_back(ui::Look([&](HWND dialog) { after = Text(dialog, 3884); }));
    actions.insert(actions.end(), {ui::Click(1092), ui::Click(1092), ui::Click(IDOK)});
    ASSERT_EQ(IDOK, Run(actions)) << Played();
    EXPECT_EQ(0u, ui::PendingActions()) << Played();
    EXPECT_EQ(first, "5.85") << "the middle of A4";
    EXPECT_NE(range.find("5.45"), std::string::npos) << range;
    EXPECT_NE(range.find("5.85"), std::string::npos) << range;
    EXPECT_EQ(after, c.shownAfter) << Played();
    EXPECT_EQ(pagetest::NumberOf(after_.data(), kFoldPosition), c.stored) << Played();
    EXPECT_EQ(FoldPositionLine(), c.line);
  }
}

}  // namespace
