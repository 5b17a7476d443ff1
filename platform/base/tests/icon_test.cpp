// Icons and palettes: made only from what they can hold, kept bit for bit,
// freed once.
#include "win/icon.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Checks that icons and palettes refuse bad input, give back what they were made from and can be
// released once. The icon test compares plat::LiveIconCount with its value at the start, so icons
// that exist already do not disturb it. Palettes go by handle through CreatePalette,
// GetPaletteEntries and DeleteObject, and a released handle must then yield nothing.
TEST(Icons, KeepTheirBitsAndAreFreedOnce) {
  const DWORD before = plat::LiveIconCount();
  // 3 x 2 pixels: mask rows of 2 bytes, colour rows of 3 x 4 bytes.
  const std::vector<BYTE> mask = {0x80, 0, 0x40, 0};
  std::vector<BYTE> colour(24);
  // Each byte gets its own value, so a swapped row or shifted byte would show.
  for (size_t i = 0; i < colour.size(); ++i) colour[i] = static_cast<BYTE>(i);
  HICON icon = CreateIcon(nullptr, 3, 2, 1, 32, mask.data(), colour.data());
  ASSERT_NE(nullptr, icon);
  EXPECT_EQ(before + 1, plat::LiveIconCount());
  plat::IconImage image{};
  ASSERT_TRUE(plat::GetIconImage(icon, &image));
  EXPECT_EQ(3, image.width);
  EXPECT_EQ(2, image.height);
  // Three one-bit pixels fill a row of 2 bytes, and two rows make 4.
  EXPECT_EQ(4u, image.andBytes);
  ASSERT_EQ(24u, image.xorBytes);
  EXPECT_EQ(std::vector<BYTE>(image.xorBits, image.xorBits + 24), colour);
  EXPECT_EQ(0x40, image.andBits[2]);
  EXPECT_TRUE(DestroyIcon(icon));
  EXPECT_FALSE(DestroyIcon(icon));
  EXPECT_FALSE(plat::GetIconImage(icon, &image));
  EXPECT_EQ(before, plat::LiveIconCount());
}

TEST(Icons, RefuseWhatTheyCannotHold) {
  // Large enough for the biggest icon at 4 bytes a pixel, so a refusal comes from the arguments
  // and not from short data.
  const std::vector<BYTE> bits(PLAT_ICON_MAX_SIZE * PLAT_ICON_MAX_SIZE * 4, 0);
  const struct {
    int width, height;
    BYTE planes, bitsPixel;
  } cases[] = {{0, 4, 1, 32}, {4, 0, 1, 32}, {-1, 4, 1, 32}, {PLAT_ICON_MAX_SIZE + 1, 4, 1, 32},
               {4, 4, 2, 32}, {4, 4, 1, 3}};
  for (const auto& c : cases)
    EXPECT_EQ(nullptr, CreateIcon(nullptr, c.width, c.height, c.planes, c.bitsPixel, bits.data(), bits.data()));
  EXPECT_EQ(nullptr, CreateIcon(nullptr, 4, 4, 1, 32, nullptr, bits.data()));
  EXPECT_FALSE(DestroyIcon(nullptr));
}

TEST(Palettes, HoldTheirEntries) {
  // LOGPALETTE already contains one entry, so this leaves room for one more than the three used.
  std::vector<BYTE> block(sizeof(LOGPALETTE) + 3 * sizeof(PALETTEENTRY), 0);
  LOGPALETTE* logical = reinterpret_cast<LOGPALETTE*>(block.data());
  logical->palVersion = 0x300;
  logical->palNumEntries = 3;
  for (int i = 0; i < 3; ++i) logical->palPalEntry[i] = {static_cast<BYTE>(i), static_cast<BYTE>(2 * i), 9, 0};
  HPALETTE palette = CreatePalette(logical);
  ASSERT_NE(nullptr, palette);
  // Without an output array the answer is the number of entries in the palette.
  EXPECT_EQ(3u, GetPaletteEntries(palette, 0, 0, nullptr));
  PALETTEENTRY e[4] = {};
  // Four entries are asked for, but from index 1 of three there are two left.
  EXPECT_EQ(2u, GetPaletteEntries(palette, 1, 4, e));
  EXPECT_EQ(1, e[0].peRed);
  EXPECT_EQ(4, e[1].peGreen);
  EXPECT_EQ(0u, GetPaletteEntries(palette, 3, 1, e));
  EXPECT_TRUE(DeleteObject(palette));
  EXPECT_FALSE(DeleteObject(palette));
  EXPECT_EQ(0u, GetPaletteEntries(palette, 0, 0, nullptr));

  logical->palVersion = 0x200;
  EXPECT_EQ(nullptr, CreatePalette(logical));
  logical->palVersion = 0x300;
  logical->palNumEntries = 0;
  EXPECT_EQ(nullptr, CreatePalette(logical));
  EXPECT_EQ(nullptr, CreatePalette(nullptr));
}

}  // namespace
