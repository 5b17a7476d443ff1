// Colour adjustment matrix, its application to pixel rows, and the grey and
// white-mask row conversions.
#include <gtest/gtest.h>

#include <vector>

#include "core/colour_rows.h"

namespace {

std::vector<BYTE> Adjusted(const COLOR_ADJUST_MATRIX* m, const std::vector<BYTE>& pixels) {
  std::vector<BYTE> out(pixels.size(), 0xEE);
  UTIL_ApplyColorAdjust(m, pixels.data(), out.data(), pixels.size() / 3);
  return out;
}

// Every byte value in each channel, and some mixed pixels.
std::vector<BYTE> SamplePixels() {
  std::vector<BYTE> p;
  for (int v = 0; v < 256; ++v) {
    p.push_back(static_cast<BYTE>(v));
    p.push_back(static_cast<BYTE>(255 - v));
    p.push_back(static_cast<BYTE>((v * 7) & 0xFF));
  }
  return p;
}

TEST(ColourAdjustTest, NeutralSettingsKeepEveryPixel) {
  COLOR_ADJUST_MATRIX m;
  ASSERT_EQ(0, UTIL_BuildColorAdjustMatrix(&m, 0, 0, 0));
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) EXPECT_EQ(r == c ? 65536 : 0, m.coefficients[r][c]) << r << "," << c;
    EXPECT_EQ(0, m.offsets[r]);
  }
  const std::vector<BYTE> pixels = SamplePixels();
  EXPECT_EQ(pixels, Adjusted(&m, pixels));
  EXPECT_EQ(pixels, Adjusted(nullptr, pixels)) << "no matrix: a plain copy";
}

TEST(ColourAdjustTest, MatrixOfTheSettings) {
  struct Case {
    SHORT brightness, saturation, contrast;
    LONG diagonal[3];  // red, green, blue
    LONG offRed;       // coefficient of red input in the green and blue rows
    LONG offset;
  };
  const Case cases[] = {
      // S = 0.5: diagonal 0.3 + 0.35, 0.59 + 0.205, 0.11 + 0.445; off (1 - 0.5) x 0.3.
      {0, -100, 0, {42598, 52101, 36372}, 9830, 0},
      // S = 2.0 (150 is clamped to 100): diagonal 0.3 + 1.4 ...; off (1 - 2) x 0.3.
      {0, 150, 0, {111411, 92405, 123863}, -19660, 0},
      // C = 1.3: offset (1 - 1.3) x 255 = -76.5.
      {0, 0, 100, {71434, 77135, 67698}, 5898, -5013504},
      // Brightness 100 and contrast -300 clamped to -100 (C = 0.7): offset 50 + 76.5.
      {100, 0, -300, {59637, 53936, 63373}, -5898, 8290304},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.brightness << " " << c.saturation << " " << c.contrast);
    COLOR_ADJUST_MATRIX m;
    ASSERT_EQ(0, UTIL_BuildColorAdjustMatrix(&m, c.brightness, c.saturation, c.contrast));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(c.diagonal[i], m.coefficients[i][i]);
    EXPECT_EQ(c.offRed, m.coefficients[1][0]);
    EXPECT_EQ(c.offRed, m.coefficients[2][0]);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(c.offset, m.offsets[i]);
  }
  EXPECT_EQ(-1, UTIL_BuildColorAdjustMatrix(nullptr, 0, 0, 0));
}

TEST(ColourAdjustTest, ContrastSpreadsGreysAndClamps) {
  COLOR_ADJUST_MATRIX m;
  ASSERT_EQ(0, UTIL_BuildColorAdjustMatrix(&m, 0, 0, 100));
  // 128 x 1.3 - 76.5 is about 90; black stays black (negative offset,
  // clamped), white stays white (clamped at 255).
  const std::vector<BYTE> pixels = {128, 128, 128, 0, 0, 0, 255, 255, 255};
  EXPECT_EQ((std::vector<BYTE>{90, 90, 90, 0, 0, 0, 255, 255, 255}), Adjusted(&m, pixels));
}

TEST(ColourAdjustTest, ChannelsKeepTheirByteOrder) {
  // Full saturation with a pure red pixel (bytes blue, green, red): red
  // grows past 255, the other two fall below 0.
  COLOR_ADJUST_MATRIX m;
  ASSERT_EQ(0, UTIL_BuildColorAdjustMatrix(&m, 0, 100, 0));
  EXPECT_EQ((std::vector<BYTE>{0, 0, 255}), Adjusted(&m, {0, 0, 200}));
  // In place: the source is the destination.
  std::vector<BYTE> inPlace = {10, 20, 30, 40, 50, 60};
  ASSERT_EQ(0, UTIL_BuildColorAdjustMatrix(&m, 0, 0, 0));
  UTIL_ApplyColorAdjust(&m, inPlace.data(), inPlace.data(), 2);
  EXPECT_EQ((std::vector<BYTE>{10, 20, 30, 40, 50, 60}), inPlace);
  // A brightness of 100 adds 50 to each channel.
  ASSERT_EQ(0, UTIL_BuildColorAdjustMatrix(&m, 100, 0, 0));
  EXPECT_EQ((std::vector<BYTE>{60, 70, 80}), Adjusted(&m, {10, 20, 30}));
  // Missing buffers: nothing happens.
  UTIL_ApplyColorAdjust(&m, nullptr, inPlace.data(), 2);
  UTIL_ApplyColorAdjust(&m, inPlace.data(), nullptr, 2);
  EXPECT_EQ((std::vector<BYTE>{10, 20, 30, 40, 50, 60}), inPlace);
}

TEST(RowConversionTest, GreyBytes) {
  const std::vector<BYTE> pixels = {10, 20, 30, 50, 50, 50, 255, 255, 255, 0, 0, 0, 255, 0, 255, 0, 255, 0};
  std::vector<BYTE> grey(6, 0xEE);
  UTIL_RgbRowsToGray(pixels.data(), grey.data(), 3, 2);
  // (40 x 85 + 20 x 86) >> 8 = 20; (510 x 85) >> 8 = 169; (255 x 86) >> 8 = 85.
  EXPECT_EQ((std::vector<BYTE>{20, 50, 255, 0, 169, 85}), grey);
  UTIL_RgbRowsToGray(nullptr, grey.data(), 3, 2);
  UTIL_RgbRowsToGray(pixels.data(), nullptr, 3, 2);
}

TEST(RowConversionTest, WhiteMask) {
  const std::vector<BYTE> pixels = {255, 255, 255, 255, 255, 254, 0, 0, 0, 12, 200, 255};
  std::vector<BYTE> mask(pixels.size(), 0xEE);
  UTIL_RgbRowsToWhiteMask(pixels.data(), mask.data(), 2, 2);
  EXPECT_EQ((std::vector<BYTE>{255, 255, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0}), mask);
  UTIL_RgbRowsToWhiteMask(nullptr, mask.data(), 2, 2);
}

}  // namespace
