// The booklet, separator, colour-profile and accounting dialogs on the
// road a user takes: pclprefs opens the special-pages library's document
// or device settings of the installed sample printer, a script changes
// them, OK keeps them, and the next opening starts from what was kept.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "host/install.h"
#include "host/prefs.h"
#include "plat/ui_script.h"
#include "sysroot_fixture.h"

namespace {

using View = host::SpecialPagesView;
using Changes = std::map<std::string, std::string>;

class DocumentDialogsPrefsTest : public pcltest::SysRootTest {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(host::InstallSamplePrinter("", &error)) << error;
  }
  void TearDown() override { plat::ui::ResetScript(); }
  Changes Run(View view, const std::string& script, int* answer = nullptr) {
    host::SpecialPagesRequest request;
    request.view = view;
    request.script = script;
    host::SpecialPagesResult result;
    std::string error;
    EXPECT_TRUE(host::RunSpecialPagesPrefs(request, &result, &error)) << error;
    plat::ui::ResetScript();
    EXPECT_TRUE(result.notes.empty()) << script << ": " << (result.notes.empty() ? "" : result.notes[0]);
    if (answer) *answer = result.answers.empty() ? 0 : result.answers[0];
    Changes out;
    for (const auto& change : result.changes)
      if (change.feature.compare(0, 8, "SP_CNST_") != 0) out[change.feature] = change.after;
    return out;
  }
};

TEST_F(DocumentDialogsPrefsTest, TrimmingAndSeparatorsAreKeptForTheNextOpening) {
  const std::string script =
      "tab \"Booklet and Separators\"\nclick 7501\ncheck 7517\ncheck 7511\ntype 7512 \"100.0\"\nok\n"
      "click 7502\ncheck 7531\ntype 7532 \"9,4\"\nok\nok\n";
  int answer = 0;
  const Changes changes = Run(View::kDocument, script, &answer);
  EXPECT_EQ(answer, 1);
  // The sample's document paper is the region's: half its long edge less
  // 100.0 mm is kept, with the long edge itself (A4's before, so no
  // change on A4).
  const int edge =
      changes.count("TrimWidthLongEdgeSize") != 0 ? std::stoi(changes.at("TrimWidthLongEdgeSize")) : 2970;
  EXPECT_TRUE(edge == 2970 || edge == 2794) << edge;
  EXPECT_EQ(changes.at("BookletTrimWidth"), std::to_string(edge / 2 - 1000));
  EXPECT_EQ(changes.at("BookletTrim"), "On");
  EXPECT_EQ(changes.at("InsertSeparators"), "On");
  EXPECT_EQ(changes.at("SeparatorLocation01"), "4");
  EXPECT_EQ(changes.at("SeparatorLocation02"), "9");
  // Typing the same again changes nothing: the opening found them.
  EXPECT_EQ(Run(View::kDocument, script), Changes{});
}

TEST_F(DocumentDialogsPrefsTest, TheAccountingDialogKeepsItsSettingsWithThePrinter) {
  const std::string script =
      "tab \"Account Details\"\nclick 7581\npick 7593 \"A name typed here\"\ntype 7595 \"Anna\"\n"
      "type 7599 \"B-17\"\ntype 7601 \"4711\"\nok\nok\n";
  const Changes changes = Run(View::kDevice, script);
  EXPECT_EQ(changes.at("SpecifyJobOwnerName_Admin"), "EnterName");
  EXPECT_EQ(changes.at("JobOwnerName_Admin"), "Anna");
  EXPECT_EQ(changes.at("BillingID_Admin"), "B-17");
  // The password is reported, never shown.
  EXPECT_EQ(changes.at("BillingIDPassword_Admin"), "*");
  // The names were kept; the password is not kept between openings and is
  // typed anew each time.
  Changes again = Run(View::kDevice, script);
  EXPECT_EQ(again.erase("BillingIDPassword_Admin"), 1u);
  EXPECT_EQ(again, Changes{});
}

}  // namespace
