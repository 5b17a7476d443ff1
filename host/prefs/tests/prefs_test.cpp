// pclprefs' work on the sample printer: the settings changed by a script,
// nothing after a cancelled one, and a picture of each page shown.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "host/install.h"
#include "host/prefs.h"
#include "plat/sysroot.h"
#include "plat/ui_script.h"
#include "sysroot_fixture.h"

namespace {

// Runs the preferences sheet by script against a newly installed sample printer and checks what
// comes back. Each test fills a request, passes it to host::RunPrefs and reads acceptance,
// changes, pictures and notes from the result.
class PrefsTest : public pcltest::SysRootTest {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(host::InstallSamplePrinter("", &error)) << error;
  }
  // The script state belongs to no fixture object, so it is reset here to keep one test's script
  // out of the next.
  void TearDown() override { plat::ui::ResetScript(); }
  // Collapses repeated reports of a feature, so count() on the result is 0 or 1.
  static std::set<unsigned> Features(const host::PrefsResult& result) {
    std::set<unsigned> out;
    for (const auto& change : result.changes) out.insert(change.feature);
    return out;
  }
};

TEST_F(PrefsTest, AScriptedChangeIsReportedAndEachPageShownIsPictured) {
  host::PrefsRequest request;
  request.script = "click 1031   # collate\ntab 1\nok\n";
  request.pictureDir = root_.path() + "/pictures";
  host::PrefsResult result;
  std::string error;
  ASSERT_TRUE(host::RunPrefs(request, &result, &error)) << error;
  EXPECT_TRUE(result.accepted);
  EXPECT_EQ(1u, Features(result).count(18)) << "collate";
  EXPECT_EQ(0u, Features(result).count(262)) << "nothing was changed on the paper page";
  // One picture is for the page the sheet opens on, the other for the page "tab 1" brings up.
  ASSERT_EQ(2u, result.pictures.size());
  for (const auto& picture : result.pictures) {
    std::ifstream in(picture, std::ios::binary);
    // Zero-filled so that a missing or short file fails the signature comparison instead of
    // comparing indeterminate bytes.
    char signature[8] = {};
    in.read(signature, 8);
    EXPECT_EQ(std::string("\x89PNG\r\n\x1a\n", 8), std::string(signature, 8)) << picture;
    EXPECT_GT(std::filesystem::file_size(picture), 1000u) << picture;
  }
  EXPECT_TRUE(result.notes.empty());
}

// A freshly installed printer has its per-user stores: the stamps page
// lists the preset stamps and one picked goes into the settings.
TEST_F(PrefsTest, TheStampsOfAFreshPrinterCanBePicked) {
  host::PrefsRequest request;
  request.script = "tab 3\npick 1361 1   # the first stamp after \"(No stamp)\"\nok\n";
  host::PrefsResult result;
  std::string error;
  ASSERT_TRUE(host::RunPrefs(request, &result, &error)) << error;
  EXPECT_TRUE(result.accepted);
  for (const auto& note : result.notes) ADD_FAILURE() << "not played: " << note;
  // Stays in place when no change carries feature 298, so the final comparison then fails with a
  // readable value.
  std::string stamp = "<unchanged>";
  for (const auto& change : result.changes) {
    if (change.feature == 298) stamp = change.after;
  }
  EXPECT_EQ("\"Confidential\"", stamp);
}

TEST_F(PrefsTest, ACancelledSheetChangesNothingAndBadInputIsRefused) {
  host::PrefsRequest request;
  // The first test shows this same click reported as a change when OK follows, so an empty list
  // here comes from the cancel.
  request.script = "click 1031\nclose\n";
  host::PrefsResult result;
  std::string error;
  ASSERT_TRUE(host::RunPrefs(request, &result, &error)) << error;
  EXPECT_FALSE(result.accepted);
  EXPECT_TRUE(result.changes.empty());

  request.script = "frobnicate 12\n";
  EXPECT_FALSE(host::RunPrefs(request, &result, &error));
  EXPECT_FALSE(error.empty());
  // Emptied so that the unknown printer name is the only bad input left to cause the refusal.
  request.script.clear();
  request.printerName = "No Such Printer";
  EXPECT_FALSE(host::RunPrefs(request, &result, &error));
}

TEST_F(PrefsTest, TheDeviceSheetOpensAsThePrinterFolderOpensIt) {
  host::PrefsRequest request;
  request.deviceSheet = true;
  request.script = "tab 1\nok\n";
  host::PrefsResult result;
  std::string error;
  ASSERT_TRUE(host::RunPrefs(request, &result, &error)) << error;
  EXPECT_TRUE(result.accepted);
  EXPECT_TRUE(result.changes.empty()) << "OK without a change stores the same settings";
}

}  // namespace
