// Each control of the sample's pages that edits a setting, driven once by
// the scripted user through pclprefs: its value is what the sheet hands
// back on OK (the document's device mode, or the device settings the
// printer keeps).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "host/install.h"
#include "host/prefs.h"
#include "plat/spooler_admin.h"
#include "plat/sysroot.h"
#include "plat/ui_script.h"
#include "sysroot_fixture.h"
#include "win/htmlhelp.h"
#include "win/winuser.h"
#include "win/winspool.h"

namespace {

namespace ui = plat::ui;

class PageControlsTest : public pcltest::SysRootTest {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(host::InstallSamplePrinter("", &error)) << error;
  }
  void TearDown() override { ui::ResetScript(); }
  // The user's stored preferences of the printer forgotten, as for a user
  // who never OK'd the printers folder's sheet.
  void ClearUserDefault() {
    std::u16string name = plat::Utf8ToWide(host::kSamplePrinterName);
    HANDLE printer = nullptr;
    ASSERT_TRUE(OpenPrinterW(&name[0], &printer, nullptr));
    PRINTER_INFO_9W none{nullptr};
    EXPECT_TRUE(SetPrinterW(printer, 9, reinterpret_cast<LPBYTE>(&none), 0));
    ClosePrinter(printer);
  }
  static std::string Played() {
    std::string out;
    for (const auto& played : ui::PlayedActions()) out += plat::WideToUtf8(played.windowTitle) + ": " + played.effect + "\n";
    for (const auto& box : ui::MessageBoxCalls()) out += "box: " + plat::WideToUtf8(box.text) + "\n";
    return out;
  }
};

// Document pages are tabs 0 (basic), 1 (paper), 2 (quality), 3 (stamps)
// and 4 (other settings); the device sheet's are 0 (accounting) and 1
// (options).
TEST_F(PageControlsTest, EachControlStoresTheValueTheUserGaveIt) {
  const struct Case {
    const char* what;
    bool device;
    const char* script;  // ends with OK of the sheet
    std::vector<std::pair<uint16_t, std::string>> values;
  } cases[] = {
      {"the feed edge", false, "pick 3462 1\n", {{438, "2"}}},
      {"skip blank pages", false, "tab 4\ncheck 3290\n", {{1334, "1"}}},
      {"offset jobs", false, "tab 4\npick 3295 1\n", {{458, "1"}}},
      {"smoothing", false, "tab 4\npick 3297 2\n", {{456, "2"}}},
      {"the zoom switch of the list and its zoom", false,
       "tab 4\npick 3300 \"Zoom switch\tOff\"\npick 3303 1\ntype 1010 \"150\"\n", {{1324, "1"}, {11, "150"}}},
      {"the print position shift and its first amount", false,
       "tab 4\npick 3300 \"Print position shift\tOff\"\npick 3303 2\ntype 3315 \"40\"\n", {{474, "2"}, {475, "40"}}},
      {"the zoom by hand", false, "tab 1\ncheck 1184\n", {{1281, "1"}}},
      {"the binding margins, in whole millimetres", false,
       "tab 1\nclick 2786\ntype 2775 \"5\"\ntype 2777 \"3\"\nok\n", {{268, "50"}, {269, "30"}}},
      {"a half fold and its distances, in tenths", false,
       "tab 1\nclick 2786\npick 2780 1\ntype 2781 \"12.5\"\ntype 2782 \"20\"\nok\n",
       {{459, "1"}, {460, "125"}, {461, "200"}}},
      {"the finishing position and the binding edge", false, "tab 1\nclick 1206\npick 1197 1\npick 1198 2\nok\n",
       {{267, "1"}, {437, "2"}}},
      {"the back cover and its tray", false, "click 1004\npick 3678 1\npick 3680 4\nclick 1092\n",
       {{405, "1"}, {408, "4"}}},
      {"a printed text and its colour", false, "tab 3\nclick 1091\ncheck 1369\npick 1587 2\nclick 1092\n",
       {{1296, "1"}, {373, "16711680"}}},
      {"who chooses the tray", false, "tab 4\npick 3300 \"Job's tray\tThe application\"\npick 3303 2\n",
       {{457, "2"}}},
      {"the driver's colour rendering", false, "tab 2\npick 1093 1\npick 1224 3\n", {{293, "2"}, {390, "3"}}},
      {"the printed texts' size", false, "tab 3\nclick 1091\ncheck 1369\npick 1583 3\nclick 1092\n", {{359, "16"}}},
      {"a new text stamp's size, weight, italic and angle", false,
       "tab 3\nclick 1358\ntype 1388 \"PAID\"\ntype 1370 \"36\"\nuncheck 1435\ncheck 1436\nscroll 1383 30\nclick 1408\n",
       {{306, "-36"}, {307, "400"}, {308, "1"}, {311, "300"}, {309, "300"}, {310, "300"}}},
      {"accounting, and a counter it enables", true, "check 3520\ncheck 3525\n", {{5203, "1"}, {5168, "1"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui::ResetScript();
    host::PrefsRequest request;
    request.deviceSheet = c.device;
    request.script = std::string(c.script) + "ok\n";
    host::PrefsResult result;
    std::string error;
    ASSERT_TRUE(host::RunPrefs(request, &result, &error)) << error;
    ASSERT_TRUE(result.accepted) << Played();
    for (const auto& value : c.values) {
      const host::SettingChange* found = nullptr;
      for (const auto& change : result.changes) {
        if (change.feature == value.first) found = &change;
      }
      ASSERT_NE(nullptr, found) << "feature " << value.first << " unchanged\n" << Played();
      EXPECT_EQ(value.second, found->after) << "feature " << value.first;
    }
  }
}

// Without accounting the account page's controls stay as they are; the
// switch itself is what turns them on.
TEST_F(PageControlsTest, TheAccountControlsWaitForTheAccountingSwitch) {
  host::PrefsRequest request;
  request.deviceSheet = true;
  request.script = "check 3525\nok\n";
  host::PrefsResult result;
  std::string error;
  ASSERT_TRUE(host::RunPrefs(request, &result, &error)) << error;
  for (const auto& change : result.changes) EXPECT_NE(5168, change.feature) << Played();
}

// The other-settings page keeps the page while the user code is asked for
// and not typed; with the switch off the code is not needed.
TEST_F(PageControlsTest, AUserCodeAskedForMustBeTyped) {
  struct Case {
    const char* script;
    bool pageKept;
  } cases[] = {
      {"tab 4\ncheck 3292\ntab 0\n", true},
      {"tab 4\ncheck 3292\ntype 3294 \"A12\"\ntab 0\n", false},
      // Having pressed About once lets the next leaving pass.
      {"tab 4\ncheck 3292\nclick 3312\nclick 1092\ntab 0\n", false},
      {"tab 4\ntab 0\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    ui::ResetScript();
    host::PrefsRequest request;
    request.script = std::string(c.script) + "ok\n";
    host::PrefsResult result;
    std::string error;
    ASSERT_TRUE(host::RunPrefs(request, &result, &error)) << error;
    bool warned = false;
    for (const auto& box : ui::MessageBoxCalls()) warned = warned || plat::WideToUtf8(box.text).find("user code") != std::string::npos;
    EXPECT_EQ(c.pageKept, warned) << Played();
  }
}

// A half fold takes the finishing position away: the user is asked, with
// what the position becomes; OK folds and clears it, Cancel keeps both. On
// the printers folder's sheet as on an application's print set-up.
TEST_F(PageControlsTest, AFoldThatClearsTheFinishingPositionIsAskedFirst) {
  struct Case {
    int answer;
    // after OK of the sheet, against the settings it opened with
    std::vector<std::pair<uint16_t, std::string>> values;
  } cases[] = {
      {1, {{459, "1"}, {267, "(unchanged)"}}},  // IDOK: folded, the position back to none
      {2, {{459, "(unchanged)"}, {267, "1"}}},  // IDCANCEL: the position stays, no fold
  };
  for (bool application : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(c.answer) + (application ? " application" : " printers folder"));
      // Each case from a user who never OK'd the printers folder's sheet.
      ClearUserDefault();
      ui::ResetScript();
      ui::PushMessageBoxAnswer(c.answer);
      host::PrefsRequest request;
      request.script = "tab 1\nclick 1206\npick 1197 1\nok\nclick 2786\npick 2780 1\nok\nok\n";
      // The printers folder's sheet, and an application's print set-up.
      if (application) request.saveFile = root_.path() + "/fold.devmode";
      host::PrefsResult result;
      std::string error;
      ASSERT_TRUE(host::RunPrefs(request, &result, &error)) << error;
      ASSERT_TRUE(result.accepted) << Played();
      const auto boxes = ui::MessageBoxCalls();
      ASSERT_EQ(1u, boxes.size()) << Played();
      EXPECT_EQ(u"Setting Fold to Half fold needs None. The following settings will be changed:\n"
                u"Finishing position: None\n",
                boxes[0].text);
      for (const auto& value : c.values) {
        std::string after = "(unchanged)";
        for (const auto& change : result.changes) {
          if (change.feature == value.first) after = change.after;
        }
        EXPECT_EQ(value.second, after) << "feature " << value.first;
      }
    }
  }
}

// With a help file in the driver, F1 on a control of a page asks the help
// viewer for that control's topic; without one nothing is asked.
TEST_F(PageControlsTest, F1OnAControlAsksForItsTopic) {
  for (bool withHelp : {false, true}) {
    SCOPED_TRACE(withHelp ? "help file" : "no help file");
    if (withHelp) {
      std::u16string name = plat::Utf8ToWide(host::kSamplePrinterName);
      HANDLE printer = nullptr;
      PRINTER_DEFAULTSW admin = {nullptr, nullptr, PRINTER_ALL_ACCESS};
      ASSERT_TRUE(OpenPrinterW(&name[0], &printer, &admin));
      DWORD needed = 0;
      GetPrinterDriverW(printer, nullptr, 3, nullptr, 0, &needed);
      std::vector<BYTE> info(needed);
      ASSERT_TRUE(GetPrinterDriverW(printer, nullptr, 3, info.data(), needed, &needed));
      ClosePrinter(printer);
      auto* driver = reinterpret_cast<DRIVER_INFO_3W*>(info.data());
      std::u16string help = u"OCC45.chm";
      driver->pHelpFile = &help[0];
      ASSERT_TRUE(AddPrinterDriverW(nullptr, 3, info.data()));
    }
    ui::ResetScript();
    host::PrefsRequest request;
    request.script = "tab 4\nkey F1\nok\n";
    host::PrefsResult result;
    std::string error;
    ASSERT_TRUE(host::RunPrefs(request, &result, &error)) << error;
    const auto calls = ui::HelpCalls();
    if (!withHelp) {
      EXPECT_TRUE(calls.empty());
      continue;
    }
    ASSERT_EQ(1u, calls.size()) << Played();
    EXPECT_EQ(static_cast<UINT>(HH_HELP_CONTEXT), calls[0].command);
    const std::string file = plat::WideToUtf8(calls[0].file);
    EXPECT_EQ("OCC45.chm", file.substr(file.size() - 9)) << file;
    // The focused control of the other-settings page, by its own topic.
    const std::vector<ULONG_PTR> controls = {3290, 1044, 3295, 3292, 3294, 3297, 3300, 3303, 1010, 3315, 3317, 3311};
    EXPECT_NE(controls.end(), std::find(controls.begin(), controls.end(), calls[0].data)) << calls[0].data;
  }
}

}  // namespace

namespace {

// The other-settings page's About button: the model's title, the driver's
// version and the administrator's note of the settings file, whose heading
// stays when the file has no note, and whose text is cut to its room.
TEST_F(PageControlsTest, TheAboutDialogShowsTheVersionAndTheAdministratorsNote) {
  const std::string settings = plat::ToHostPath(plat::spooler::DriverFolder() + u"\\OCC45.cfg");
  std::string original;
  {
    std::ifstream in(settings, std::ios::binary);
    original.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  const std::string sampleNote = "Sample settings: colour and one-sided by default, installed options locked.";
  ASSERT_NE(original.find("COMMENT=" + sampleNote), std::string::npos);
  const std::string longNote(500, 'x');
  const struct {
    const char* what;
    std::string note;  // the settings file's note, "-" for none
    std::string shown;
  } cases[] = {
      {"the sample's note", sampleNote, "Administrator's note:\r\n" + sampleNote},
      {"no note", "-", "Administrator's note:"},
      {"a note longer than the room", longNote, "Administrator's note:\r\n" + std::string(392 - 23, 'x')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string text = original;
    const size_t at = text.find("COMMENT=");
    const size_t end = text.find('\n', at);
    text.replace(at, end - at, c.note == "-" ? std::string("; no note") : "COMMENT=" + c.note);
    {
      std::ofstream out(settings, std::ios::binary | std::ios::trunc);
      out << text;
    }
    ui::ResetScript();
    std::string title, version, note;
    bool noteShown = false;
    // The picture paints the dialog, as its first showing does.
    ui::PushActions({ui::ChooseTab(4), ui::Click(3312), ui::Snapshot(u"C:\\about.png"), ui::Look([&](HWND dialog) {
                       WCHAR buffer[1024] = {};
                       GetDlgItemTextW(dialog, 1215, buffer, 1024);
                       title = plat::WideToUtf8(buffer);
                       GetDlgItemTextW(dialog, 1213, buffer, 1024);
                       version = plat::WideToUtf8(buffer);
                       GetDlgItemTextW(dialog, 1761, buffer, 1024);
                       note = plat::WideToUtf8(buffer);
                       noteShown = IsWindowVisible(GetDlgItem(dialog, 1761)) != FALSE;
                     }),
                     ui::Click(1092), ui::Click(IDOK)});
    host::PrefsRequest request;
    host::PrefsResult result;
    std::string error;
    ASSERT_TRUE(host::RunPrefs(request, &result, &error)) << error;
    EXPECT_TRUE(result.accepted) << Played();
    EXPECT_EQ(title, "Office Colour MFP C45");
    // The printers folder's sheet: host kind 2.
    EXPECT_EQ(version,
              "Office Colour MFP PCL XL driver Version 2.7.2.1 (description 1000000, language 1033, host 2, build "
              "02070301)\nPCL XL printer driver for office printers.\n\nFor the Office Colour MFP C45 and the "
              "printers of its series.");
    EXPECT_TRUE(noteShown);
    EXPECT_EQ(note, c.shown);
  }
  std::ofstream out(settings, std::ios::binary | std::ios::trunc);
  out << original;
}

}  // namespace
