// The page layout, booklet and secure print controls as a user reaches
// them: pclprefs' document settings of the special-pages library, what
// their OK keeps for the next opening, and the secure print's pass code,
// which is reported changed but never shown and never stored, not even in
// a favorite.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "host/install.h"
#include "host/prefs.h"
#include "plat/ui_script.h"
#include "sysroot_fixture.h"

namespace {

class LayoutPrefsTest : public pcltest::SysRootTest {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(host::InstallSamplePrinter("", &error)) << error;
  }
  void TearDown() override { plat::ui::ResetScript(); }
  std::map<std::string, std::pair<std::string, std::string>> Run(const std::string& script,
                                                                  const std::string& pictures = "") {
    plat::ui::ClearMessageBoxes();
    host::SpecialPagesRequest request;
    request.view = host::SpecialPagesView::kDocument;
    request.script = script;
    request.pictureDir = pictures;
    host::SpecialPagesResult result;
    std::string error;
    EXPECT_TRUE(host::RunSpecialPagesPrefs(request, &result, &error)) << error;
    boxes_ = plat::ui::MessageBoxCalls();
    plat::ui::ResetScript();
    pictures_ = result.pictures;
    hostChanges_ = result.hostChanges.size();
    std::map<std::string, std::pair<std::string, std::string>> changes;
    for (const auto& change : result.changes) changes[change.feature] = {change.before, change.after};
    return changes;
  }
  // Whether any file below the root holds the text, in UTF-8 or UTF-16.
  bool AnyFileHolds(const std::string& text) const {
    std::string wide;
    for (char c : text) wide += std::string{c, '\0'};
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root_.path())) {
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      if (bytes.find(text) != std::string::npos || bytes.find(wide) != std::string::npos) return true;
    }
    return false;
  }
  std::vector<std::string> pictures_;
  std::vector<plat::ui::MessageBoxCall> boxes_;
  size_t hostChanges_ = 0;
};

TEST_F(LayoutPrefsTest, TheLayoutPageKeepsTheUsersChoicesAndCommitsTheBooklet) {
  auto changes = Run(
      "tab \"Page Layout\"\nclick 7003\ncheck 7015\npick 7006 3\ncheck 7014\nclick 7016\nclick 7202\ntype 7204 \"12\"\n"
      "click 7208\npick 7210 1\nok\nok\n");
  // The booklet switch decides the layout as the page is applied.
  EXPECT_EQ(changes["PageLayout"], std::make_pair(std::string("None"), std::string("Booklet")));
  EXPECT_EQ(changes["BookletLayout"], std::make_pair(std::string("Off"), std::string("On")));
  EXPECT_EQ(changes["ImageOrder"].second, "Converse_Vert");
  EXPECT_EQ(changes["DrawOutlines"].second, "On");
  EXPECT_EQ(changes["Divide"].second, "CustomSubsets");
  EXPECT_EQ(changes["BookletFinishing"].second, "FoldAndStaple");
  EXPECT_EQ(changes["BindEdge"].second, "RightBottom");
  EXPECT_EQ(changes["SheetsPerSubsets"].second, "12");
  // The host lets the library write none of its layout settings: the
  // driver's settings, and so the next job, are as they were.
  EXPECT_EQ(hostChanges_, 0u);

  // The library's own settings come back at the next opening; the
  // driver's (page layout, booklet, subsets, finishing) stay the driver's.
  changes = Run("tab \"Page Layout\"\npick 7006 0\nuncheck 7014\nok\n");
  EXPECT_EQ(changes["ImageOrder"], std::make_pair(std::string("Converse_Vert"), std::string("Regular_Horz")));
  EXPECT_EQ(changes["DrawOutlines"], std::make_pair(std::string("On"), std::string("Off")));
  EXPECT_EQ(changes.count("PageLayout"), 0u);
}

TEST_F(LayoutPrefsTest, ThePassCodeIsNeverShownNorStored) {
  auto changes = Run("tab \"Page Layout\"\nclick 7020\ntype 7301 \"alice\"\ntype 7303 \"918273\"\nok\nok\n");
  EXPECT_EQ(changes["SecurePrintUserID"], std::make_pair(std::string(""), std::string("alice")));
  ASSERT_EQ(changes.count("SecurePrintPasscode"), 1u);
  EXPECT_EQ(changes["SecurePrintPasscode"], std::make_pair(std::string(), std::string("*")));
  EXPECT_FALSE(AnyFileHolds("918273"));
  EXPECT_TRUE(AnyFileHolds("alice"));

  // Typed again and saved in a favorite from the main tab: the favorite
  // keeps the user ID, not the pass code.
  changes = Run("tab \"Page Layout\"\nclick 7020\ntype 7303 \"918273\"\nok\ntab \"Paper Output\"\nclick 7408\ntype 4831 \"Mine\"\nok\nok\n");
  EXPECT_EQ(changes.count("SecurePrintUserID"), 0u);  // kept from the first opening
  EXPECT_FALSE(AnyFileHolds("918273"));
  EXPECT_TRUE(AnyFileHolds("Mine"));

  // The next opening has no pass code: emptying the user ID changes it
  // alone.
  changes = Run("tab \"Page Layout\"\nclick 7020\ntype 7301 \"\"\nok\nok\n");
  EXPECT_EQ(changes["SecurePrintUserID"], std::make_pair(std::string("alice"), std::string("")));
  EXPECT_EQ(changes.count("SecurePrintPasscode"), 0u);
}

// The booklet finishing dialog of "More Settings" holds the same subsets
// and finishing as the booklet creation dialog, under the same rule: more
// sheets per stapled subset than the printer staples takes the finishing
// off, and within the printer's 15 sheets it stays.
TEST_F(LayoutPrefsTest, TheBookletFinishingDialogKeepsTheSubsetLimit) {
  const struct {
    const char* sheets;
    const char* finishing;
  } cases[] = {{"15", "FoldAndStaple"}, {"16", "Off"}};
  for (const auto& c : cases) {
    auto changes = Run(std::string("tab \"Page Layout\"\ncheck 7015\ntab \"More Settings\"\nclick 9505\n") +
                       "click 12002\nclick 12008\ntype 12004 \"" + c.sheets + "\"\npick 9601 0\nok\nok\n");
    EXPECT_EQ(changes["Divide"].second, "CustomSubsets") << c.sheets;
    EXPECT_EQ(changes["SheetsPerSubsets"].second, c.sheets);
    EXPECT_EQ(changes.count("BookletFinishing") ? changes["BookletFinishing"].second : "Off", c.finishing)
        << c.sheets;
  }
}

// The sample print asks for the secure print's user ID: what is typed is
// the user ID the secure print shows, and an ID of blanks is refused with a
// message while the dialog stays open.
TEST_F(LayoutPrefsTest, TheSamplePrintTakesTheSecurePrintsUserID) {
  auto changes = Run("tab \"Page Layout\"\nclick 12020\ntype 12031 \"bob\"\nok\nok\n");
  EXPECT_EQ(changes["SecurePrintUserID"], std::make_pair(std::string(""), std::string("bob")));

  changes = Run("tab \"Page Layout\"\nclick 12020\ntype 12031 \"   \"\nok\nclose\nok\n");
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_NE(boxes_[0].text.find(u"User"), std::u16string::npos);
  EXPECT_EQ(changes.count("SecurePrintUserID"), 0u);  // still "bob"
}

// Pictures of the main tab, the layout page and its dialogs, as a user
// sees them.
TEST_F(LayoutPrefsTest, TheMainTabTheLayoutPageAndTheDialogsArePictured) {
  const std::string dir = root_.path() + "/pictures";
  std::filesystem::create_directories(dir);
  // The root's folder on the layer's drive Z:, escaped for the script.
  std::string layer = "Z:";
  for (char c : dir) layer += c == '/' ? std::string("\\\\") : std::string(1, c);
  Run("tab \"Page Layout\"\nclick 7016\nclick 7202\nclick 7208\nsnapshot \"" + layer + "\\\\booklet.png\"\nok\n" +
          "click 7020\ntype 7301 \"alice\"\ntype 7303 \"918273\"\nsnapshot \"" + layer + "\\\\secure.png\"\nok\n" +
          "click 12020\nsnapshot \"" + layer + "\\\\sample.png\"\nok\ntab \"More Settings\"\nclick 9505\nclick 12002\n" +
          "click 12007\nsnapshot \"" + layer + "\\\\finishing.png\"\nok\nok\n",
      dir);
  for (const char* name :
       {"booklet.png", "secure.png", "sample.png", "finishing.png", "PSH_DocSettings-4.png", "PSH_DocSettings-5.png"})
    EXPECT_GT(std::filesystem::file_size(dir + "/" + name), 1000u) << name;
}

}  // namespace
