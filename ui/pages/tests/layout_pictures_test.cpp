// The poster picture of the layout dialog, on the sample printer's
// document sheet: the picture follows the poster size picked in its combo.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/util.h"
#include "core/value_access.h"
#include "pages_test_support.h"
#include "ui/framework/window_record.h"
#include "ui/pages/layout_pictures.h"

namespace {

namespace ui = plat::ui;

TEST(LayoutPictures, TheTableAndTheNoneId) {
  const int32_t unused = 0;
  const struct {
    uint16_t value;
    int32_t picture;
  } cases[] = {{0x0102, 2425}, {0x0202, 2379}, {0x0303, 2380}, {0x0404, 2381}, {0x0101, 0}, {0, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(c.picture, PAGE_LayoutPictureId(1, &c.value, &unused, &unused)) << std::hex << c.value;
  }
  const uint16_t known = 0x0303;
  EXPECT_EQ(0, PAGE_LayoutPictureId(0, &known, &unused, &unused));
  EXPECT_EQ(0, PAGE_LayoutPictureId(1, nullptr, &unused, &unused));
  EXPECT_EQ(0, PAGE_LayoutPictureId(1, &known, nullptr, &unused));
  EXPECT_EQ(1, UI_IsNoneId(-3));
  EXPECT_EQ(0, UI_IsNoneId(0));
}

class PosterPictureTest : public pagetest::DocumentSheetTest {};

TEST_F(PosterPictureTest, ThePictureFollowsThePickedPosterSize) {
  std::vector<std::pair<int64_t, uint16_t>> seen;  // poster size, provider status
  const auto look = [&seen](HWND dialog) {
    void* devmode = nullptr;
    void* second = nullptr;
    ASSERT_TRUE(UI_WndGetDevmodes(dialog, &devmode, &second));
    BITMAP_LAYER* layers = nullptr;
    HPALETTE palette = nullptr;
    const uint16_t status = PAGE_PosterPictureProvider(UTIL_GetResourceInstance(), dialog, PAGE_CTRL_POSTER_PICTURE,
                                                       &layers, &palette);
    BMP_FreeLayers(layers);
    BMP_DeletePalette(palette);
    seen.emplace_back(DM_GetIntValue(devmode, second, 296, DMT_UINT16), status);
  };
  Run({ui::ChooseTab(1), ui::Click(1505), ui::PickText(1501, u"Poster"), ui::PickText(1476, u"3 x 3"),
       ui::Look(look), ui::PickText(1476, u"4 x 4"), ui::Look(look), ui::Click(IDCANCEL), ui::Click(IDCANCEL)});
  ASSERT_EQ(2u, seen.size()) << Played();
  EXPECT_EQ(std::make_pair(int64_t{0x0303}, uint16_t{BMP_OK}), seen[0]);
  EXPECT_EQ(std::make_pair(int64_t{0x0404}, uint16_t{BMP_OK}), seen[1]);
}

}  // namespace
