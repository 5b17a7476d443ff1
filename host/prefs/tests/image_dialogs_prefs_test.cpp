// The image page of the special-pages document settings as a user works
// it with pclprefs: what the header and footer, image settings, toner
// density and margin shift dialogs change is kept with the user's
// settings and shown again at the next opening, and their pictures show
// the colours the settings give.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <tuple>

#include "host/install.h"
#include "host/prefs.h"
#include "png_pixels.h"
#include "plat/ui_script.h"
#include "sysroot_fixture.h"

namespace {

using Changes = std::map<std::string, std::string>;
using Rgb = std::tuple<int, int, int>;

class ImageDialogsPrefsTest : public pcltest::SysRootTest {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(host::InstallSamplePrinter("", &error)) << error;
    pictures_ = root_.path() + "/pictures";
    std::filesystem::create_directories(pictures_);
  }
  void TearDown() override { plat::ui::ResetScript(); }
  // The document settings after the script, which starts on the image
  // page; the flags of the special pages are left out of the changes.
  Changes Run(const std::string& script) {
    host::SpecialPagesRequest request;
    request.view = host::SpecialPagesView::kDocument;
    request.script = "tab \"Image\"\n" + script;
    host::SpecialPagesResult result;
    std::string error;
    EXPECT_TRUE(host::RunSpecialPagesPrefs(request, &result, &error)) << error;
    plat::ui::ResetScript();
    Changes changes;
    for (const auto& change : result.changes)
      if (change.feature.compare(0, 8, "SP_CNST_") != 0 && change.feature != "FavoriteCurrentSelName")
        changes[change.feature] = change.after;
    return changes;
  }
  // The script line that pictures the window the script is on (the
  // host's root is the layer's drive Z:; a script text escapes "\\").
  std::string Snapshot(const std::string& name) {
    std::string path = "Z:";
    for (char c : pictures_ + "/" + name) {
      if (c == '/') path += "\\\\";
      else path += c;
    }
    return "snapshot \"" + path + "\"\n";
  }
  std::map<Rgb, size_t> Colours(const std::string& name) {
    std::map<Rgb, size_t> counts;
    EXPECT_TRUE(prefstest::ForEachPixel(pictures_ + "/" + name, [&](unsigned, unsigned, int r, int g, int b) {
      ++counts[Rgb{r, g, b}];
    })) << name;
    return counts;
  }
  std::string pictures_;
};

// Each dialog's choices reach the user's settings at OK and come back at
// the next opening; the sheet's Cancel keeps none.
TEST_F(ImageDialogsPrefsTest, WhatEachDialogSetsIsKeptForTheNextOpening) {
  const std::string script =
      "click 9024\npick 9108 \"Red\"\ncheck 9106\ntype 9104 \"12\"\nkey TAB\nok\n"
      "click 9025\npick 9152 1\npick 9163 1\ntype 9154 \"40\"\nkey TAB\nok\n"
      "click 9026\npick 9202 1\ntype 9204 \"-3\"\nkey TAB\nok\n"
      "click 9027\npick 9253 5\npick 9255 3\nok\n";
  EXPECT_EQ(Run(script + "close\n"), Changes{});
  const Changes expected = {{"HFFontColor", "Red"},          {"HFFontBold", "On"},
                            {"HFFontSize", "12"},            {"ElementSettingsMode", "Separate"},
                            {"LightnessText", "40"},         {"LowDensity_Magenta", "-3"},
                            {"MarginShiftPosition", "Landscape_Left"}, {"ImageRotation", "All"},
                            // what the dialogs showed, not kept
                            {"ElementShown", "Text"},        {"TargetColor", "Magenta"}};
  Changes changes = Run(script + "ok\n");
  changes.erase("HFFontName");  // the default face, written when the font list binds it
  EXPECT_EQ(changes, expected);

  // The next opening shows them: the red swatch, the bold box checked,
  // magenta's low band at its first cell.
  Run("click 9024\n" + Snapshot("hf.png") + "close\nclick 9026\npick 9202 1\n" + Snapshot("density.png") +
      "close\nclose\n");
  const std::map<Rgb, size_t> hf = Colours("hf.png");
  const auto red = hf.find(Rgb{255, 51, 0});
  ASSERT_NE(red, hf.end());
  EXPECT_GT(red->second, 60u);  // the swatch inside its black outline
  const std::map<Rgb, size_t> density = Colours("density.png");
  auto count = [&](Rgb c) {
    const auto found = density.find(c);
    return found == density.end() ? size_t{0} : found->second;
  };
  const size_t low = count(Rgb{0xF9, 0xA4, 0xF9});
  const size_t middle = count(Rgb{0xFF, 0x00, 0xFF});
  const size_t high = count(Rgb{0xCD, 0x1E, 0xCD});
  ASSERT_GT(middle, 0u);
  EXPECT_EQ(middle, high);  // four cells each at density 0
  EXPECT_EQ(low * 4, middle);  // one cell at -3
}

// The sample page of the image settings follows lightness at once: for
// the whole page, or for its element types alone.
TEST_F(ImageDialogsPrefsTest, TheImageSettingsSampleFollowsTheLightness) {
  const Rgb heading{200, 30, 30}, lifted{250, 80, 80};
  struct Case {
    const char* what;
    const char* script;
    bool headingAsStored;
  } cases[] = {
      {"as stored", "", true},
      {"the whole page lighter", "type 9154 \"100\"\nkey TAB\n", false},
      {"only the photographs lighter", "pick 9152 1\ntype 9154 \"100\"\nkey TAB\n", true},
      {"only the text lighter", "pick 9152 1\npick 9163 1\ntype 9154 \"100\"\nkey TAB\n", false},
  };
  for (const Case& c : cases) {
    Run("click 9025\n" + std::string(c.script) + Snapshot("sample.png") + "close\nclose\n");
    const std::map<Rgb, size_t> colours = Colours("sample.png");
    EXPECT_EQ(colours.count(heading) != 0, c.headingAsStored) << c.what;
    EXPECT_EQ(colours.count(lifted) != 0, !c.headingAsStored) << c.what;
  }
}

}  // namespace
