// The finishing dialog of the basic page as a user reaches it through
// pclprefs: the saddle-stitch unit turned on among the device options
// brings the finishing summary and its button in place of the staple and
// punch lists; the button opens the finishing dialog, whose fold position
// button opens the fold position dialog; what the user OKs there is the
// next job's fold lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "host/install.h"
#include "host/prefs.h"
#include "host/print.h"
#include "plat/sysroot.h"
#include "plat/ui_script.h"
#include "shown_ctrl.h"
#include "sysroot_fixture.h"
#include "win/commctrl.h"
#include "win/winuser.h"
#include "xlinspect/inspect.h"

namespace {

namespace ui = plat::ui;

class FinishingPrefsTest : public pcltest::SysRootTest {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(host::InstallSamplePrinter("", &error)) << error;
    ASSERT_TRUE(host::ParseDocument("title Folded\npage\nrect 100 100 400 300\n", &document_, &error)) << error;
  }
  void TearDown() override { ui::ResetScript(); }

  host::PrefsResult Prefs(const std::vector<ui::Action>& actions) {
    ui::ResetScript();
    ui::PushActions(actions);
    host::PrefsRequest request;
    host::PrefsResult result;
    std::string error;
    EXPECT_TRUE(host::RunPrefs(request, &result, &error)) << error;
    for (const auto& note : result.notes) ADD_FAILURE() << "not played: " << note;
    return result;
  }

  // The saddle-stitch unit, as the device options page sets it.
  void SaddleUnit(const char* state) {
    ui::ResetScript();
    host::PrefsRequest request;
    request.deviceSheet = true;
    request.script = std::string("tab \"Device Options\"\npick 1046 \"Saddle-stitch unit\t") +
                     (std::string(state) == "Installed" ? "Not installed" : "Installed") + "\"\npick 3742 \"" + state +
                     "\"\nok\n";
    host::PrefsResult result;
    std::string error;
    ASSERT_TRUE(host::RunPrefs(request, &result, &error)) << error;
    EXPECT_TRUE(result.accepted);
    for (const auto& note : result.notes) ADD_FAILURE() << "not played: " << note;
  }

  // The job header's lines of the next print that hold one of `marks`.
  std::vector<std::string> JobLines(std::initializer_list<const char*> marks) {
    host::PrintResult result;
    std::string error;
    EXPECT_TRUE(host::PrintDocument(host::kSamplePrinterName, document_, "Folded", &result, &error)) << error;
    std::vector<xlinspect::Item> items;
    xlinspect::Error parseError;
    EXPECT_TRUE(xlinspect::ParseFile(result.jobFile, &items, &parseError)) << xlinspect::FormatError(parseError);
    std::vector<std::string> lines;
    for (const std::string& line : xlinspect::TextLines(items)) {
      for (const char* mark : marks) {
        if (line.find(mark) != std::string::npos) {
          lines.push_back(line);
          break;
        }
      }
    }
    return lines;
  }
  std::vector<std::string> FoldLines() { return JobLines({"@FOLD=", "@FLDP="}); }

  host::Document document_;
};

std::string Text(HWND window, int id) {
  WCHAR buffer[512] = {};
  GetDlgItemTextW(window, id, buffer, 512);
  return plat::WideToUtf8(buffer);
}

// A control of the basic page, as the sheet shows it.
bool Shown(HWND sheet, int id) {
  HWND control = prefstest::ShownCtrl(sheet, id);
  return control != nullptr && IsWindowVisible(control) != FALSE;
}

TEST_F(FinishingPrefsTest, TheSaddleStitchUnitBringsTheFinishingButtonInPlaceOfTheStapleList) {
  struct Seen {
    bool button = false, enabled = false, summary = false, staple = false, punch = false, labels = false;
    bool summaryLabel = false;
    std::string summaryText;
  };
  auto look = [&](Seen* seen) {
    Prefs({ui::Look([seen](HWND page) {
             seen->button = Shown(page, 3859);
             seen->enabled = IsWindowEnabled(prefstest::ShownCtrl(page, 3859)) != FALSE;
             seen->summary = Shown(page, 3858);
             seen->staple = Shown(page, 1018);
             seen->punch = Shown(page, 1019);
             seen->labels = Shown(page, 2830) || Shown(page, 2831);
             seen->summaryLabel = Shown(page, 3857);
             WCHAR text[512] = {};
             GetWindowTextW(prefstest::ShownCtrl(page, 3858), text, 512);
             seen->summaryText = plat::WideToUtf8(text);
           }),
           ui::Click(IDCANCEL)});
  };
  Seen before, after, again;
  look(&before);
  EXPECT_FALSE(before.button) << "without the unit the page keeps its lists";
  EXPECT_FALSE(before.summary);
  EXPECT_TRUE(before.staple);
  EXPECT_TRUE(before.punch);
  SaddleUnit("Installed");
  look(&after);
  EXPECT_TRUE(after.button);
  EXPECT_TRUE(after.enabled);
  EXPECT_TRUE(after.summary);
  EXPECT_FALSE(after.staple);
  EXPECT_FALSE(after.punch);
  EXPECT_FALSE(after.labels) << "the lists' labels go with them";
  EXPECT_TRUE(after.summaryLabel);
  EXPECT_EQ(after.summaryText, "Collated");
  SaddleUnit("Not installed");
  look(&again);
  EXPECT_FALSE(again.button);
  EXPECT_TRUE(again.staple);
}

TEST_F(FinishingPrefsTest, TheFoldAndItsPositionChosenInTheDialogsAreTheNextJobsFoldLines) {
  SaddleUnit("Installed");
  EXPECT_TRUE(FoldLines().empty()) << "no fold by default";
  const struct Case {
    const char* what;
    const char16_t* fold;
    const char16_t* position;  // typed into the fold position dialog; null: not opened
    bool ok;
    const char* shownPosition;  // as the position dialog shows it first
    std::vector<std::string> lines;
  } cases[] = {
      {"a half fold in the middle of A4", u"Half fold", nullptr, true, nullptr,
       {"@PJL SET JOBATTR=\"@FOLD=4\"", "@PJL SET JOBATTR=\"@FLDP=1485\""}},
      {"the position moved towards the edge", u"Letter fold", u"140.5", true, "148.5",
       {"@PJL SET JOBATTR=\"@FOLD=3\"", "@PJL SET JOBATTR=\"@FLDP=1405\""}},
      {"Cancel keeps what there was", u"Z-fold", u"145", false, "140.5",
       {"@PJL SET JOBATTR=\"@FOLD=3\"", "@PJL SET JOBATTR=\"@FLDP=1405\""}},
      {"no fold: no lines", u"Off", nullptr, true, nullptr, {}},
      {"a fold again", u"Half fold", nullptr, true, nullptr,
       {"@PJL SET JOBATTR=\"@FOLD=4\"", "@PJL SET JOBATTR=\"@FLDP=1405\""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string shown;
    std::vector<ui::Action> actions = {ui::Click(3859), ui::PickText(1020, c.fold)};
    if (c.position != nullptr) {
      actions.push_back(ui::Click(2833));
      actions.push_back(ui::Look([&](HWND dialog) { shown = Text(dialog, 3884); }));
      actions.push_back(ui::Type(3884, c.position));
      actions.push_back(ui::Click(1092));
    }
    actions.push_back(ui::Click(c.ok ? 1092 : IDCANCEL));
    actions.push_back(ui::Click(IDOK));
    Prefs(actions);
    if (c.shownPosition != nullptr) {
      EXPECT_EQ(shown, c.shownPosition);
    }
    EXPECT_EQ(FoldLines(), c.lines);
  }
  // Without the unit nothing folds, though the settings keep the fold.
  SaddleUnit("Not installed");
  EXPECT_TRUE(FoldLines().empty());
}

// The finishing summary beside the button names what the dialog set, as
// the page shows again after it.
TEST_F(FinishingPrefsTest, TheFinishingSummaryNamesWhatTheDialogSet) {
  SaddleUnit("Installed");
  const struct Case {
    const char* what;
    std::vector<ui::Action> choice;  // in the finishing dialog
    const char* summary;
  } cases[] = {
      {"staples and a punch", {ui::PickText(1018, u"Top left"), ui::PickText(1019, u"Left")},
       "Collated, Top left, 2 holes Left"},
      {"a fold on a line of its own, with its printed side", {ui::PickText(1020, u"Half fold")},
       "Collated, Top left, 2 holes Left\r\nHalf fold (Inside)"},
      {"no finishing", {ui::PickText(1018, u"Off"), ui::PickText(1019, u"Off"), ui::PickText(1020, u"Off")},
       "Collated"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string summary;
    std::vector<ui::Action> actions = {ui::Click(3859)};
    actions.insert(actions.end(), c.choice.begin(), c.choice.end());
    actions.push_back(ui::Click(1092));
    actions.push_back(ui::Look([&](HWND sheet) {
      WCHAR text[512] = {};
      GetWindowTextW(prefstest::ShownCtrl(sheet, 3858), text, 512);
      summary = plat::WideToUtf8(text);
    }));
    actions.push_back(ui::Click(IDOK));
    Prefs(actions);
    EXPECT_EQ(summary, c.summary);
  }
}

// The button of the fold position dialog is named after the description's
// setting; the dialog's caption names the range the paper allows, and its
// up-down reaches one step past each end of it.
TEST_F(FinishingPrefsTest, TheFoldPositionDialogNamesItsRange) {
  SaddleUnit("Installed");
  std::string button, caption, afterUp, afterDown;
  DWORD range = 0;
  Prefs({ui::Click(3859), ui::Snapshot(u"C:\\finishing.png"), ui::Look([&](HWND dialog) {
           button = Text(dialog, 2833);
         }),
         ui::Click(2833), ui::Snapshot(u"C:\\foldposition.png"), ui::Look([&](HWND dialog) {
           caption = Text(dialog, 3888);
           range = static_cast<DWORD>(SendDlgItemMessageW(dialog, 3885, UDM_GETRANGE, 0, 0));
         }),
         // The arrows step the position as shown: up at the paper's middle
         // stays there, down moves the fold a tenth towards the edge.
         ui::Scroll(3885, 1), ui::Look([&](HWND dialog) { afterUp = Text(dialog, 3884); }), ui::Scroll(3885, -1),
         ui::Look([&](HWND dialog) { afterDown = Text(dialog, 3884); }), ui::Click(IDCANCEL), ui::Click(IDCANCEL),
         ui::Click(IDCANCEL)});
  EXPECT_EQ(afterUp, "148.5");
  EXPECT_EQ(afterDown, "148.4");
  EXPECT_EQ(button, "Fold &position...");
  EXPECT_NE(caption.find("138.5"), std::string::npos) << caption;
  EXPECT_NE(caption.find("148.5"), std::string::npos) << caption;
  EXPECT_EQ(static_cast<int16_t>(HIWORD(range)), -1);
  EXPECT_EQ(static_cast<int16_t>(LOWORD(range)), 101);
}

// The layout dialog's booklet form: reached only while the page layout is
// the booklet; its fold position is kept as the fold position dialog keeps
// it, and the booklet chosen on the page is a booklet in the job (printed
// on both sides, flipped on the short edge).
TEST_F(FinishingPrefsTest, TheBookletFormOpensForTheBookletLayout) {
  bool enabledBefore = true, enabledAfter = false;
  std::string caption, shown;
  std::vector<ui::Action> actions = {
      ui::ChooseTabTitled(u"Paper"), ui::Click(1505), ui::Look([&](HWND dialog) {
        enabledBefore = IsWindowEnabled(GetDlgItem(dialog, 1518)) != FALSE;
      }),
      ui::PickText(1501, u"Booklet"), ui::Look([&](HWND dialog) {
        enabledAfter = IsWindowEnabled(GetDlgItem(dialog, 1518)) != FALSE;
      }),
      ui::Click(1518), ui::Snapshot(u"C:\\booklet.png"), ui::Look([&](HWND dialog) {
        caption = Text(dialog, 3989);
        shown = Text(dialog, 1504);
      }),
      ui::Type(1504, u"146"), ui::Click(1092), ui::Click(1092), ui::Click(IDOK)};
  const host::PrefsResult result = Prefs(actions);
  EXPECT_FALSE(enabledBefore) << "a normal layout has no booklet form";
  EXPECT_TRUE(enabledAfter);
  EXPECT_NE(caption.find("138.5 - 148.5"), std::string::npos) << caption;
  EXPECT_EQ(shown, "148.5");
  std::vector<std::pair<uint16_t, std::string>> changed;
  for (const auto& change : result.changes) changed.push_back({change.feature, change.after});
  EXPECT_NE(std::find(changed.begin(), changed.end(), std::make_pair<uint16_t, std::string>(321, "2")), changed.end());
  EXPECT_NE(std::find(changed.begin(), changed.end(), std::make_pair<uint16_t, std::string>(478, "25")),
            changed.end());

  const std::vector<std::string> lines = JobLines({"@PJL SET DUPLEX", "@PJL SET BINDING"});
  EXPECT_EQ(lines, (std::vector<std::string>{"@PJL SET DUPLEX=ON", "@PJL SET BINDING=SHORTEDGE"}));
}

// The booklet form's covers: the front cover's tray follows where the cover
// comes from (the first or the second cover tray, 1 and 2 in the sample),
// shown in edit 1519; with the cover sheet checked, the tray shown is the
// one the job asks for.
TEST_F(FinishingPrefsTest, TheBookletFormShowsTheChosenCoverTrayAndTheJobTakesIt) {
  std::string first, second, typed;
  bool checksShown = false, foldShown = false;
  Prefs({ui::ChooseTabTitled(u"Paper"), ui::Click(1505), ui::PickText(1501, u"Booklet"), ui::Click(1518),
         ui::Snapshot(u"C:\\bookletcovers.png"), ui::Look([&](HWND dialog) {
           first = Text(dialog, 1519);
           checksShown = IsWindowVisible(GetDlgItem(dialog, 1513)) && IsWindowVisible(GetDlgItem(dialog, 1515));
           foldShown = IsWindowVisible(GetDlgItem(dialog, 1504)) != FALSE;
         }),
         ui::PickText(1516, u"Second cover tray"), ui::Snapshot(u"C:\\bookletsecond.png"), ui::Look([&](HWND dialog) { second = Text(dialog, 1519); }),
         ui::Click(1513), ui::Click(1092), ui::Click(1092), ui::Click(IDOK)});
  EXPECT_EQ(first, "1");
  EXPECT_EQ(second, "2");
  EXPECT_TRUE(checksShown);
  EXPECT_TRUE(foldShown) << "the booklet's controls stay while the layout is the booklet";
  EXPECT_EQ(JobLines({"@CVTR="}), (std::vector<std::string>{"@PJL SET JOBATTR=\"@CVTR=2\""}));

  // Typed: the edit keeps the tray the user gives it.
  Prefs({ui::ChooseTabTitled(u"Paper"), ui::Click(1505), ui::Click(1518), ui::PickText(1516, u"Typed tray"),
         ui::Type(1519, u"4"), ui::Click(1092), ui::Click(1092), ui::Click(IDOK)});
  EXPECT_EQ(JobLines({"@CVTR="}), (std::vector<std::string>{"@PJL SET JOBATTR=\"@CVTR=4\""}));

  // Without the cover sheet there is no cover tray in the job.
  Prefs({ui::ChooseTabTitled(u"Paper"), ui::Click(1505), ui::Click(1518), ui::Click(1513), ui::Look([&](HWND dialog) {
           typed = Text(dialog, 1519);
         }),
         ui::Click(1092), ui::Click(1092), ui::Click(IDOK)});
  EXPECT_EQ(typed, "4");
  EXPECT_TRUE(JobLines({"@CVTR="}).empty());
}

}  // namespace
