// The tab margin shift of the other-settings page's dialog, as a user sets
// it through pclprefs: the amount is typed only for Custom, a template
// shows the sheet in its own unit and shifts by half an inch, and what the
// user OKs is the next job's shift attribute.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/install.h"
#include "host/prefs.h"
#include "host/print.h"
#include "plat/sysroot.h"
#include "plat/ui_script.h"
#include "sysroot_fixture.h"
#include "win/winuser.h"
#include "xlinspect/inspect.h"

namespace {

namespace ui = plat::ui;

// Each test gets a printer installed by SetUp and goes through two stages: RunPrefs plays a queued
// script against the settings sheet, then ShiftLines prints document_ and reads the result back
// from the job file.
class TabShiftPrefsTest : public pcltest::SysRootTest {
 protected:
  // The ASSERTs end SetUp at the first failure, and gtest then skips the test body, so no test
  // runs without its printer or document.
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(host::InstallSamplePrinter("", &error)) << error;
    ASSERT_TRUE(host::ParseDocument("title Tabs\npage\nrect 100 100 400 300\n", &document_, &error)) << error;
  }
  // The queue of scripted actions is shared state outside the fixture, so actions left by a failed
  // test must not reach the next one.
  void TearDown() override { ui::ResetScript(); }

  // The job header's shift lines of the next print.
  std::vector<std::string> ShiftLines() {
    host::PrintResult result;
    std::string error;
    // EXPECT rather than ASSERT, because ASSERT returns no value and so cannot be used in a
    // function that returns a vector.
    EXPECT_TRUE(host::PrintDocument(host::kSamplePrinterName, document_, "Tabs", &result, &error)) << error;
    std::vector<xlinspect::Item> items;
    xlinspect::Error parseError;
    EXPECT_TRUE(xlinspect::ParseFile(result.jobFile, &items, &parseError)) << xlinspect::FormatError(parseError);
    std::vector<std::string> lines;
    // An empty result means that the job sets no shift at all, which differs from a line with the
    // value 0.
    for (const std::string& line : xlinspect::TextLines(items))
      if (line.find("@TBSH=") != std::string::npos) lines.push_back(line);
    return lines;
  }

  host::Document document_;
};

// Filled by the Look callback while the dialog is still open, since its controls cannot be asked
// once RunPrefs has returned.
struct Seen {
  bool amountEnabled = false;
  bool spinEnabled = false;
  std::string amount;
  std::string caption;
};

TEST_F(TabShiftPrefsTest, TheShiftChosenInTheDialogIsTheNextJobsShift) {
  EXPECT_TRUE(ShiftLines().empty()) << "a fresh printer shifts nothing";
  // The cases run in order on one printer and build on each other: the cancelled 3 mm still
  // expects 127, left by the letter case before it. The attribute counts tenths of a millimetre
  // whatever unit the dialog shows: 6.5 mm gives 65, and 0.50 inch is 12.7 mm, so 127.
  const struct Case {
    const char* what;
    std::vector<ui::Action> choice;  // in the dialog, before the look
    bool okDialog;
    bool amountEnabled;
    const char* amountShown;
    std::vector<std::string> lines;
  } cases[] = {
      {"custom: the amount typed, in millimetres",
       {ui::PickText(4835, u"Custom"), ui::Type(3826, u"6.5")}, true, true, "6.5",
       {"@PJL SET JOBATTR=\"@TBSH=65\""}},
      {"the letter template: half an inch, shown in inches", {ui::PickText(4835, u"Letter Tab Template")}, true, false,
       "0.50", {"@PJL SET JOBATTR=\"@TBSH=127\""}},
      {"Cancel of the dialog keeps the shift there was", {ui::PickText(4835, u"Custom"), ui::Type(3826, u"3")}, false,
       true, "3", {"@PJL SET JOBATTR=\"@TBSH=127\""}},
      {"the A4 template: the same half inch, in millimetres", {ui::PickText(4835, u"A4 Tab Template")}, true, false,
       "12.7", {"@PJL SET JOBATTR=\"@TBSH=127\""}},
      {"no shift: no line", {ui::PickText(4835, u"No Shift")}, true, false, nullptr, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui::ResetScript();
    Seen seen;
    std::vector<ui::Action> actions = {ui::ChooseTab(4), ui::Click(3313)};
    actions.insert(actions.end(), c.choice.begin(), c.choice.end());
    // Queued after the choice and before the closing click, so it sees the controls as the choice
    // left them.
    actions.push_back(ui::Look([&](HWND dialog) {
      seen.amountEnabled = IsWindowEnabled(GetDlgItem(dialog, 3826)) != FALSE;
      seen.spinEnabled = IsWindowEnabled(GetDlgItem(dialog, 3827)) != FALSE;
      WCHAR buffer[128] = {};
      GetDlgItemTextW(dialog, 3826, buffer, 128);
      seen.amount = plat::WideToUtf8(buffer);
    }));
    // This click closes only the dialog. The sheet is OK'd next in every case, so the Cancel case
    // shows that the dialog alone dropped the amount.
    actions.push_back(ui::Click(c.okDialog ? 1092 : IDCANCEL));
    actions.push_back(ui::Click(IDOK));
    ui::PushActions(actions);
    host::PrefsRequest request;
    host::PrefsResult result;
    std::string error;
    ASSERT_TRUE(host::RunPrefs(request, &result, &error)) << error;
    EXPECT_TRUE(result.accepted);
    // A note fails the case, since a skipped action could otherwise pass unnoticed.
    for (const auto& note : result.notes) ADD_FAILURE() << "not played: " << note;
    EXPECT_EQ(seen.amountEnabled, c.amountEnabled);
    EXPECT_EQ(seen.spinEnabled, c.amountEnabled);
    // A null amountShown leaves the text unchecked, as for No Shift, where only the disabled
    // controls matter.
    if (c.amountShown != nullptr) {
      EXPECT_EQ(seen.amount, c.amountShown);
    }
    EXPECT_EQ(ShiftLines(), c.lines);
  }
}

// The amount's caption gives its range in the sheet's unit, and the
// picture of the dialog shows it.
TEST_F(TabShiftPrefsTest, TheAmountsCaptionGivesItsRange) {
  std::string caption;
  // Custom is picked before the look so that the caption is read in that state; the two cancels
  // then close the dialog and the sheet.
  ui::PushActions({ui::ChooseTab(4), ui::Click(3313), ui::PickText(4835, u"Custom"),
                   ui::Snapshot(u"C:\\tabshift.png"), ui::Look([&](HWND dialog) {
                     WCHAR buffer[256] = {};
                     GetDlgItemTextW(dialog, 3828, buffer, 256);
                     caption = plat::WideToUtf8(buffer);
                   }),
                   ui::Click(IDCANCEL), ui::Click(IDCANCEL)});
  host::PrefsRequest request;
  host::PrefsResult result;
  std::string error;
  ASSERT_TRUE(host::RunPrefs(request, &result, &error)) << error;
  EXPECT_NE(caption.find("0.0"), std::string::npos) << caption;
  EXPECT_NE(caption.find("30.0"), std::string::npos) << caption;
}

}  // namespace
