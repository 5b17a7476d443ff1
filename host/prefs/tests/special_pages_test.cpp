// pclprefs --special-pages on the sample printer: the special-pages
// dialog through the installed library's entry point, and the document
// and device settings of the library's description, with scripts that
// commit, cancel and restore defaults, and a picture of each dialog and
// page.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "host/install.h"
#include "host/prefs.h"
#include "plat/ui_script.h"
#include "sysroot_fixture.h"
#include "plat/sysroot.h"
#include "win/error.h"
#include "win/locale.h"
#include "win/winspool.h"

namespace {

using View = host::SpecialPagesView;
using Changes = std::map<std::string, std::string>;  // feature -> option afterwards

// The paper of the user's region, which restoring every default gives the
// booklet's output paper (the description's own default is A4).
std::string RegionPaper() {
  WCHAR buffer[4] = {};
  if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_RETURN_NUMBER | LOCALE_ICOUNTRY, buffer, 4) == 0) return "A4";
  const uint32_t c = static_cast<uint32_t>(buffer[0]) | (static_cast<uint32_t>(buffer[1]) << 16);
  const bool letter = (c >= 1 && c <= 2) || (c >= 50 && c <= 54) || (c >= 56 && c <= 59) ||
                      (c >= 500 && c <= 592) || (c >= 594 && c <= 599);
  return letter ? "Letter" : "A4";
}

class SpecialPagesPrefsTest : public pcltest::SysRootTest {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(host::InstallSamplePrinter("", &error)) << error;
  }
  void TearDown() override { plat::ui::ResetScript(); }
  // The run's changes of the library's settings, the flags left out.
  static Changes ChangesOf(const host::SpecialPagesResult& result) {
    Changes out;
    for (const auto& change : result.changes)
      if (change.feature.compare(0, 8, "SP_CNST_") != 0) out[change.feature] = change.after;
    return out;
  }
  host::SpecialPagesResult Run(View view, const std::string& script, const std::string& pictures = "") {
    host::SpecialPagesRequest request;
    request.view = view;
    request.script = script;
    request.pictureDir = pictures;
    host::SpecialPagesResult result;
    std::string error;
    EXPECT_TRUE(host::RunSpecialPagesPrefs(request, &result, &error)) << error;
    plat::ui::ResetScript();
    return result;
  }
};

TEST_F(SpecialPagesPrefsTest, ScriptsCommitCancelAndRestoreTheDefaultsOfTheirPage) {
  struct Case {
    const char* what;
    View view;
    const char* script;
    int answer;
    Changes changes;
  } cases[] = {
      // The first page names its favorite when it is first shown (the
      // description's default one), and OK keeps that name.
      {"OK keeps the changes of both pages", View::kDocument,
       "pick 4611 1\ncheck 4613\ntab 1\npick 4621 1\nok\n", 1,
       {{"SheetsPerSide", "Two"},
        {"CollateSets", "On"},
        {"CoverOptions", "FrontOnly"},
        {"FavoriteCurrentSelName", "Previous Settings"}}},
      {"Cancel puts every change back", View::kDocument, "pick 4611 1\ncheck 4613\ntab 1\npick 4625 1\nclose\n", 2,
       {}},
      {"a script that runs out cancels", View::kDocument, "pick 4611 1\n", 2, {}},
      {"Default restores the page it is on, not the other page", View::kDocument,
       "pick 4611 1\ncheck 4613\ntab 1\npick 4621 1\ntab 0\nclick 4614\nok\n", 1,
       {{"CoverOptions", "FrontOnly"}}},
      // Duplex is a setting the library keeps nowhere of its own: restoring
      // every default leaves it; the stored sheets-per-side goes back, and
      // so does the kept favorite's name.
      {"Restore all defaults resets the stored settings", View::kDocument,
       "pick 4611 1\ntab 1\npick 4625 1\nclick 4627\nok\n", 1,
       {{"Duplex", "DuplexLongEdge"}, {"FavoriteCurrentSelName", ""}}},
      // The device settings stay stored: the commit comes last.
      {"the device page's Default", View::kDevice, "pick 4711 1\ncheck 4715\nclick 4716\nok\n", 1, {}},
      // The custom forms dialog of the finishing page: with no stored form
      // chosen, its OK makes the document's paper the custom size of the
      // form's width and length (the host keeps the custom page size's
      // numbers to itself: the library may read them, not write them).
      // The machine's user is of the United States: the dialog opens in
      // inches, and keeps the sizes in tenths of a millimetre.
      {"a custom form's OK chooses the custom size", View::kDocument,
       "click 4617\nclick 5204\ntype 5204 \"5.50\"\nclick 5207\ntype 5207 \"8.50\"\nclick 1\nok\n", 1,
       {{"PaperSize", "SpecifySize"}, {"CustomFormWidth", "1397"}, {"CustomFormLength", "2159"},
        {"CustomPageWidth", "1397"}, {"CustomPageLength", "2159"}, {"Units", "Inches"},
        {"CustomFormName", "Custom Form"}, {"AddCustomForm", "On"}, {"SaveCustomForm", "Enable"},
        {"FavoriteCurrentSelName", "Previous Settings"}}},
      {"the device settings commit", View::kDevice, "pick 4711 1\ncheck 4715\nok\n", 1,
       {{"AccountMode", "User"}, {"AccountPopup_Admin", "On"}}},
      {"Cancel of the device settings puts back every page", View::kDevice,
       "pick 4711 1\ntab 1\nclick 4723\ntype 4728 \"Desk\"\nclose\n", 2, {}},
  };
  for (const Case& c : cases) {
    const host::SpecialPagesResult result = Run(c.view, c.script);
    ASSERT_EQ(result.answers.size(), 1u) << c.what;
    EXPECT_EQ(result.answers[0], c.answer) << c.what;
    Changes expected = c.changes;
    if (std::string(c.what) == "Restore all defaults resets the stored settings" && RegionPaper() != "A4")
      expected["BookletOutputPaperSize"] = RegionPaper();
    EXPECT_EQ(ChangesOf(result), expected) << c.what;
    EXPECT_TRUE(result.notes.empty()) << c.what << ": " << (result.notes.empty() ? "" : result.notes[0]);
  }
}

// The device sheet's settings are the printer's data: OK stores them where
// the next opening finds them (the account mode also in its fixed value),
// Cancel stores nothing.
TEST_F(SpecialPagesPrefsTest, TheDeviceSettingsAreKeptInThePrintersData) {
  auto accountMode = []() -> std::string {
    HANDLE printer = nullptr;
    std::u16string name = plat::Utf8ToWide(host::kSamplePrinterName);
    if (!OpenPrinterW(&name[0], &printer, nullptr)) return "no printer";
    std::u16string value = u"OEMJobAccountMode";
    DWORD type = 0, needed = 0, mode = 0;
    const DWORD read = GetPrinterDataW(printer, &value[0], &type, reinterpret_cast<BYTE*>(&mode), 4, &needed);
    ClosePrinter(printer);
    return read == ERROR_SUCCESS ? std::to_string(mode) : "none";
  };
  Run(View::kDevice, "pick 4711 1\nclose\n");
  EXPECT_EQ(accountMode(), "none") << "Cancel stored the settings";
  EXPECT_EQ(ChangesOf(Run(View::kDevice, "ok\n")), Changes{}) << "a fresh printer holds the defaults";

  Run(View::kDevice, "pick 4711 1\ncheck 4715\nok\n");
  EXPECT_EQ(accountMode(), "1");
  // The next opening starts from what was stored: setting the mode back
  // is a change, the popup stays as it was stored.
  EXPECT_EQ(ChangesOf(Run(View::kDevice, "pick 4711 0\nok\n")), (Changes{{"AccountMode", "Administrator"}}));
  EXPECT_EQ(accountMode(), "0");
  EXPECT_EQ(ChangesOf(Run(View::kDevice, "uncheck 4715\nok\n")), (Changes{{"AccountPopup_Admin", "Off"}}));
}

// The special-pages dialog runs in the installed library over the host's
// callbacks: OK and Cancel come back as the user ended it.
TEST_F(SpecialPagesPrefsTest, TheSpecialPagesDialogRunsThroughTheLibrarysEntry) {
  const struct {
    const char* script;
    int answer;
  } cases[] = {{"click 4531\npick 3501 1\nok\nok\n", 1}, {"click 4531\npick 3501 1\nok\nclose\n", 2}, {"", 2}};
  for (const auto& c : cases) {
    const host::SpecialPagesResult result = Run(View::kDialog, c.script);
    ASSERT_EQ(result.opened, std::vector<std::string>{"DLG_D045_SpecialPages"}) << c.script;
    EXPECT_EQ(result.answers, std::vector<int>{c.answer}) << c.script;
  }
}

// Every dialog and page of the sample description is pictured, and each
// page looks unlike the others.
TEST_F(SpecialPagesPrefsTest, EachDialogAndPageIsPictured) {
  const std::string dir = root_.path() + "/pictures";
  std::vector<std::string> pictures;
  for (View view : {View::kDialog, View::kDocument, View::kDevice}) {
    const host::SpecialPagesResult result = Run(view, "", dir);
    pictures.insert(pictures.end(), result.pictures.begin(), result.pictures.end());
  }
  std::vector<std::string> names;
  for (const auto& p : pictures) names.push_back(std::filesystem::path(p).filename().string());
  EXPECT_EQ(names, (std::vector<std::string>{"DLG_D045_SpecialPages.png", "PSH_DocSettings-1.png",
                                             "PSH_DocSettings-2.png", "PSH_DocSettings-3.png",
                                             "PSH_DocSettings-4.png", "PSH_DocSettings-5.png",
                                             "PSH_DocSettings-6.png", "PSH_DocSettings-7.png", "PSH_DocSettings-8.png",
                                             "PSH_DocSettings-9.png", "PSH_DocSettings-10.png", "PSH_DocSettings-11.png",
                                             "PSH_DocSettings-12.png",
                                             "PSH_DevSettings-1.png", "PSH_DevSettings-2.png",
                                             "PSH_DevSettings-3.png", "PSH_DevSettings-4.png",
                                             "PSH_DevSettings-5.png", "PSH_DevSettings-6.png"}));
  std::map<std::string, std::string> contents;
  for (const auto& picture : pictures) {
    std::ifstream in(picture, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8)) << picture;
    EXPECT_GT(bytes.size(), 2000u) << picture;
    for (const auto& other : contents) EXPECT_NE(other.second, bytes) << picture << " looks like " << other.first;
    contents[picture] = bytes;
  }
}

}  // namespace
