// The favorite selection of the special-pages document settings' main
// page through pclprefs: the default favorite shown at first, a picked
// favorite's settings applied, and nothing else of the settings touched.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "host/install.h"
#include "host/prefs.h"
#include "plat/ui_script.h"
#include "sysroot_fixture.h"

namespace {

class FavoriteSelectTest : public pcltest::SysRootTest {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(host::InstallSamplePrinter("", &error)) << error;
  }
  void TearDown() override { plat::ui::ResetScript(); }
  std::map<std::string, std::string> Run(const std::string& script) {
    host::SpecialPagesRequest request;
    request.view = host::SpecialPagesView::kDocument;
    request.script = script;
    host::SpecialPagesResult result;
    std::string error;
    EXPECT_TRUE(host::RunSpecialPagesPrefs(request, &result, &error)) << error;
    EXPECT_TRUE(result.notes.empty()) << (result.notes.empty() ? "" : result.notes[0]);
    plat::ui::ResetScript();
    std::map<std::string, std::string> changes;
    for (const auto& change : result.changes)
      if (change.feature.compare(0, 8, "SP_CNST_") != 0) changes[change.feature] = change.after;
    return changes;
  }
};

TEST_F(FavoriteSelectTest, PickingAFavoriteAppliesItsSettingsAndNamesIt) {
  const struct {
    const char* what;
    const char* script;
    std::map<std::string, std::string> changes;
  } cases[] = {
      // The list: the description's "Previous Settings" (the default,
      // shown at first), then "Two Up, Collated". Only the favorite's own
      // settings change: its block settings keep their defaults' bytes.
      {"the second favorite", "pick 4616 1\nok\n",
       {{"CollateSets", "On"}, {"FavoriteCurrentSelName", "Two Up, Collated"}, {"SheetsPerSide", "Two"}}},
      {"back to the first: the defaults", "pick 4616 1\npick 4616 0\nok\n",
       {{"FavoriteCurrentSelName", "Previous Settings"}}},
  };
  for (const auto& c : cases) EXPECT_EQ(Run(c.script), c.changes) << c.what;
}

}  // namespace
