// The quality page's colour levels as the user sees them: the sample's
// cyan levels fill the swatches of each row up to the row's level (three
// light ones, the whole middle row, no dark one), and switched off every
// swatch is white, which the sheet then stores.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "host/install.h"
#include "host/prefs.h"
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
  FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return shades;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    return Shades{};
  }
  png_init_io(png, f);
  png_read_info(png, info);
  png_set_strip_alpha(png);
  png_read_update_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  if (png_get_color_type(png, info) == PNG_COLOR_TYPE_RGB && png_get_bit_depth(png, info) == 8) {
    std::vector<png_byte> row(width * 3);
    for (png_uint_32 y = 0; y < height; ++y) {
      png_read_row(png, row.data(), nullptr);
      for (png_uint_32 x = 0; x < width; ++x) {
        const png_byte* p = &row[x * 3];
        if (p[0] == 0xA4 && p[1] == 0xF9 && p[2] == 0xF9) ++shades.light;
        if (p[0] == 0x00 && p[1] == 0xFF && p[2] == 0xFF) ++shades.full;
      }
    }
    shades.read = true;
  }
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(f);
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
