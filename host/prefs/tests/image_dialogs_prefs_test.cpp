// The image page of the special-pages document settings as a user works
// it with pclprefs: what the header and footer, image settings, toner
// density and margin shift dialogs change is kept with the user's
// settings and shown again at the next opening, and their pictures show
// the colours the settings give.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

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
  Changes Run(const std::string& script, Changes* before = nullptr) {
    host::SpecialPagesRequest request;
    request.view = host::SpecialPagesView::kDocument;
    request.script = "tab \"Image\"\n" + script;
    host::SpecialPagesResult result;
    std::string error;
    plat::ui::ClearMessageBoxes();
    EXPECT_TRUE(host::RunSpecialPagesPrefs(request, &result, &error)) << error;
    for (const auto& note : result.notes) ADD_FAILURE() << "not played: " << note;
    boxes_.clear();
    for (const auto& box : plat::ui::MessageBoxCalls()) boxes_.push_back(box.text);
    plat::ui::ResetScript();
    Changes changes;
    for (const auto& change : result.changes)
      if (change.feature.compare(0, 8, "SP_CNST_") != 0 && change.feature != "FavoriteCurrentSelName") {
        changes[change.feature] = change.after;
        if (before) (*before)[change.feature] = change.before;
      }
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
  std::vector<std::u16string> boxes_;  // texts of the messages shown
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

// The image page's brightness is kept at OK and is what the next opening
// starts from; a number outside -100 to 100 is refused with the range and
// the box goes back to the last one.
TEST_F(ImageDialogsPrefsTest, TheBrightnessIsKeptAndHeldToItsRange) {
  EXPECT_EQ(Run("type 49010 \"30\"\nkey TAB\nok\n"), (Changes{{"Brightness", "30"}}));
  EXPECT_TRUE(boxes_.empty());
  Changes before;
  EXPECT_EQ(Run("type 49010 \"150\"\nkey TAB\nok\n", &before), Changes{});
  EXPECT_EQ(boxes_, (std::vector<std::u16string>{u"Brightness must lie between -100 and 100."}));
  EXPECT_EQ(Run("type 49010 \"-20\"\nkey TAB\nok\n", &before), (Changes{{"Brightness", "-20"}}));
  EXPECT_EQ(before, (Changes{{"Brightness", "30"}}));
}

// The colours of a sample picture of the sample printer (a 24-bit
// bitmap, as the resource module holds it).
std::set<std::tuple<int, int, int>> PictureColours(int id) {
  const std::filesystem::path file = std::filesystem::path(__FILE__).parent_path() / "../../../samples/printer/pictures/extras2" /
                                     (std::to_string(id) + ".bmp");
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::set<std::tuple<int, int, int>> colours;
  auto at = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])); };
  if (bytes.size() < 54 || at(28) != 24) return colours;
  const size_t offset = at(10) | at(11) << 8 | at(12) << 16;
  for (size_t i = offset; i + 2 < bytes.size(); i += 3)
    colours.insert({static_cast<int>(at(i + 2)), static_cast<int>(at(i + 1)), static_cast<int>(at(i))});
  return colours;
}

// The colour page's sample follows the image type and the colour chosen
// there, and its Defaults put the page's settings back.
TEST_F(ImageDialogsPrefsTest, TheColourPagePicturesTheImageTypeChosenThere) {
  Run("tab \"Colour\"\n" + Snapshot("standard.png") + "pick 49004 \"Photo\"\n" + Snapshot("photo.png") +
      "pick 49002 \"Black and White\"\n" + Snapshot("grey.png") + "pick 49002 \"Auto Colour\"\n" +
      "pick 49004 \"Standard\"\n" + Snapshot("again.png") + "close\n");
  // Pixels of the snapshot in colours of `own` that neither `other` nor
  // the page before holds.
  auto only = [&](const std::string& name, int own, int other, const std::string& before) {
    const std::set<Rgb> mine = PictureColours(own), theirs = PictureColours(other);
    const std::map<Rgb, size_t> earlier = Colours(before);
    EXPECT_FALSE(mine.empty()) << own;
    size_t count = 0;
    for (const auto& [colour, n] : Colours(name))
      if (mine.count(colour) && !theirs.count(colour) && !earlier.count(colour)) count += n;
    return count;
  };
  // The PCL printer's standard and photo pictures, and the grey one.
  EXPECT_GT(only("photo.png", 59066, 59063, "standard.png"), 100u);
  EXPECT_GT(only("grey.png", 59029, 59066, "photo.png"), 100u);
  EXPECT_EQ(only("again.png", 59066, 59063, "standard.png"), 0u);

  EXPECT_EQ(Run("tab \"Colour\"\npick 49004 \"Photo\"\npick 49006 \"High quality\"\nok\n"),
            (Changes{{"ImageType", "Photo"}, {"ImageQuality", "HighQuality"}}));
  Changes before;
  EXPECT_EQ(Run("tab \"Colour\"\nclick 49008\nok\n", &before),
            (Changes{{"ImageType", "Standard"}, {"ImageQuality", "Standard"}}));
  EXPECT_EQ(before, (Changes{{"ImageType", "Photo"}, {"ImageQuality", "HighQuality"}}));
}

}  // namespace
