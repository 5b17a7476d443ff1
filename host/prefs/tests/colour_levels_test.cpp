// The quality page's colour levels as the user sees them: the sample's
// cyan levels fill the swatches of each row up to the row's level (three
// light ones, the whole middle row, no dark one), and switched off every
// swatch is white, which the sheet then stores.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "host/install.h"
#include "host/prefs.h"
#include "png_pixels.h"
#include "plat/sysroot.h"
#include "plat/ui_script.h"
#include "sysroot_fixture.h"

namespace {

// Pixels of the picture in each of the two cyan shades of the levels.
struct Shades {
  size_t light = 0;  // the light row's colour
  size_t full = 0;   // the middle row's
  bool read = false;
};

Shades CountShades(const std::string& path) {
  Shades shades;
  shades.read = prefstest::ForEachPixel(path, [&](uint32_t, uint32_t, uint8_t r, uint8_t g, uint8_t b) {
    if (r == 0xA4 && g == 0xF9 && b == 0xF9) ++shades.light;
    if (r == 0x00 && g == 0xFF && b == 0xFF) ++shades.full;
  });
  if (!shades.read) return Shades{};
  return shades;
}

class ColourLevelsTest : public pcltest::SysRootTest {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(host::InstallSamplePrinter("", &error)) << error;
  }
  void TearDown() override { plat::ui::ResetScript(); }
};

TEST_F(ColourLevelsTest, TheSwatchesShowTheLevelsOfTheColourUntilTheyAreSwitchedOff) {
  struct Case {
    const char* what;
    const char* action;  // on the colour levels page before its picture
    bool shown;
  } cases[] = {
      {"as the printer sets them", "", true},
      {"switched off", "uncheck 1227\n", false},
  };
  for (const Case& c : cases) {
    plat::ui::ResetScript();
    host::PrefsRequest request;
    request.script = std::string("tab 2\nclick 2451\n") + c.action + "snapshot \"C:/levels.png\"\nok\nok\n";
    host::PrefsResult result;
    std::string error;
    ASSERT_TRUE(host::RunPrefs(request, &result, &error)) << c.what << ": " << error;
    EXPECT_TRUE(result.accepted) << c.what;
    for (const auto& note : result.notes) ADD_FAILURE() << c.what << ": not played: " << note;
    const Shades shades = CountShades(plat::ToHostPath(u"C:\\levels.png"));
    ASSERT_TRUE(shades.read) << c.what;
    if (c.shown) {
      ASSERT_GT(shades.light, 0u) << c.what;
      // Swatches of one size: three light ones against seven full ones.
      EXPECT_EQ(shades.light * 7, shades.full * 3) << c.what << ": " << shades.light << " " << shades.full;
    } else {
      EXPECT_EQ(0u, shades.light + shades.full) << c.what;
      bool stored = false;
      for (const host::SettingChange& change : result.changes) stored |= change.feature == 1315 && change.after == "0";
      EXPECT_TRUE(stored) << c.what << ": the switch is kept";
    }
  }
}

}  // namespace
