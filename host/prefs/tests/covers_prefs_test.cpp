// Covers and inserts as a user reaches them through pclprefs: the basic
// page's output button opens the dialog, whose summary follows each choice;
// what the user OKs there is where the next job's first sheet comes from,
// once the job takes the tray chosen on the pages (a paper source the
// application names would override the cover's tray).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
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

constexpr int kOutputButton = 1004;
constexpr int kSummary = 3854;
// The trays' media sources in the job.
constexpr int64_t kAutoSource = 1;
constexpr int64_t kTray1Source = 4;
constexpr int64_t kTray2Source = 5;
constexpr int64_t kTray3Source = 7;

std::string Text(HWND window, int id) {
  WCHAR buffer[512] = {};
  GetDlgItemTextW(window, id, buffer, 512);
  return plat::WideToUtf8(buffer);
}

class CoversPrefsTest : public pcltest::SysRootTest {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(host::InstallSamplePrinter("", &error)) << error;
    std::string pages = "title Covered\n";
    for (int n = 0; n < 5; ++n) pages += "page\nrect 100 100 400 300\n";
    ASSERT_TRUE(host::ParseDocument(pages, &document_, &error)) << error;
  }
  void TearDown() override { ui::ResetScript(); }

  // The media source of each page of the next print, in order.
  std::vector<int64_t> PageSources() {
    host::PrintResult printed;
    std::string error;
    EXPECT_TRUE(host::PrintDocument(host::kSamplePrinterName, document_, "Covered", &printed, &error)) << error;
    std::vector<xlinspect::Item> items;
    xlinspect::Error parseError;
    EXPECT_TRUE(xlinspect::ParseFile(printed.jobFile, &items, &parseError)) << xlinspect::FormatError(parseError);
    std::vector<int64_t> sources;
    for (const xlinspect::Item& item : items) {
      if (item.name == "BeginPage") sources.push_back(item.IntAttr("MediaSource").value_or(-1));
    }
    return sources;
  }

  host::Document document_;
};

// Each step's choice and the summary after it: the document's line alone
// without its heading, then a line for each cover and the inserts.
TEST_F(CoversPrefsTest, TheSummaryFollowsEachChoiceAndTheJobTakesEachSheetFromItsTray) {
  EXPECT_EQ(PageSources(), std::vector<int64_t>(5, kAutoSource)) << "no cover before the choice";

  struct Step {
    const char* what;
    std::vector<ui::Action> actions;
    std::string summary;
  } steps[] = {
      {"as the dialog opens", {}, "Letter, Automatically select"},
      {"a front cover", {ui::PickText(3673, u"Cover sheet")},
       "Document: Letter, Automatically select\r\nFront cover: Tray 1 (A4, Plain, White)"},
      {"printed on, from tray 2", {ui::Check(3674), ui::PickText(3676, u"Tray 2")},
       "Document: Letter, Automatically select\r\nFront cover: printed, Tray 2 (A4, Plain, White)"},
      {"a back cover from tray 3", {ui::PickText(3678, u"Cover sheet"), ui::PickText(3680, u"Tray 3")},
       "Document: Letter, Automatically select\r\nFront cover: printed, Tray 2 (A4, Plain, White)\r\n"
       "Back cover: Tray 3 (A4, Plain, White)"},
      {"inserts before sheets 5 and 3, kept in order",
       {ui::PickText(3682, u"Before the listed sheets"), ui::Type(1632, u"5,3"), ui::Key(VK_TAB)},
       "Document: Letter, Automatically select\r\nFront cover: printed, Tray 2 (A4, Plain, White)\r\n"
       "Back cover: Tray 3 (A4, Plain, White)\r\nInserts: Tray 1 (A4, Plain, White), (3,5)"},
  };
  // A cover's tray and the insert list wait for their choice: with the
  // inserts off an empty list is no refusal.
  bool trayAtOpen = true, listAtOpen = true, trayChosen = false;
  std::vector<ui::Action> actions = {ui::ChooseTabTitled(u"Other"), ui::PickText(3300, u"Job's tray\tThe application"),
                                     ui::PickIndex(3303, 2), ui::ChooseTabTitled(u"Basic"), ui::Click(kOutputButton),
                                     ui::Look([&](HWND dialog) {
                                       trayAtOpen = IsWindowEnabled(GetDlgItem(dialog, 3676)) != FALSE;
                                       listAtOpen = IsWindowEnabled(GetDlgItem(dialog, 1632)) != FALSE;
                                     })};
  std::vector<std::string> shown(sizeof(steps) / sizeof(steps[0]));
  for (size_t n = 0; n < shown.size(); ++n) {
    actions.insert(actions.end(), steps[n].actions.begin(), steps[n].actions.end());
    actions.push_back(ui::Look([&shown, n](HWND dialog) { shown[n] = Text(dialog, kSummary); }));
    if (n == 1) {
      actions.push_back(
          ui::Look([&](HWND dialog) { trayChosen = IsWindowEnabled(GetDlgItem(dialog, 3676)) != FALSE; }));
    }
  }
  actions.push_back(ui::Snapshot(u"C:\\covers.png"));
  actions.push_back(ui::Click(1092));
  // Opened again, the dialog shows the list as kept.
  std::string kept;
  actions.push_back(ui::Click(kOutputButton));
  actions.push_back(ui::Look([&kept](HWND dialog) { kept = Text(dialog, 1632); }));
  actions.push_back(ui::Click(1092));
  actions.push_back(ui::Click(IDOK));
  ui::ResetScript();
  ui::PushActions(actions);
  host::PrefsRequest request;
  host::PrefsResult result;
  std::string error;
  ASSERT_TRUE(host::RunPrefs(request, &result, &error)) << error;
  for (const auto& note : result.notes) ADD_FAILURE() << "not played: " << note;
  for (size_t n = 0; n < shown.size(); ++n) EXPECT_EQ(steps[n].summary, shown[n]) << steps[n].what;
  EXPECT_EQ(kept, "3,5");
  EXPECT_FALSE(trayAtOpen);
  EXPECT_FALSE(listAtOpen);
  EXPECT_TRUE(trayChosen);

  std::vector<std::pair<uint16_t, std::string>> changed;
  for (const auto& change : result.changes) changed.push_back({change.feature, change.after});
  for (const std::pair<uint16_t, std::string>& expected :
       std::vector<std::pair<uint16_t, std::string>>{{404, "1"}, {1340, "1"}, {407, "3"}, {405, "1"}, {408, "2"},
                                                     {406, "1"}}) {
    EXPECT_NE(std::find(changed.begin(), changed.end(), expected), changed.end()) << expected.first;
  }
  // The first page is printed on the front cover from tray 2, the others
  // from the document's tray with a blank insert from tray 1 before sheets
  // 3 and 5, and the blank back cover from tray 3 after them.
  EXPECT_EQ(PageSources(), (std::vector<int64_t>{kTray2Source, kAutoSource, kTray1Source, kAutoSource, kAutoSource,
                                                 kTray1Source, kAutoSource, kTray3Source}));
}

}  // namespace
