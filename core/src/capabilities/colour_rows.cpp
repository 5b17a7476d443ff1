// Colour adjustment and row conversions of 24-bit pixels.
#include "core/colour_rows.h"

#include <cstdint>
#include <cstring>

namespace {

// Luminance weights of red, green and blue.
constexpr double kWeights[3] = {0.3, 0.59, 0.11};

int Clamp(SHORT value) {
  if (value < UTIL_COLOR_ADJUST_MIN) return UTIL_COLOR_ADJUST_MIN;
  if (value > UTIL_COLOR_ADJUST_MAX) return UTIL_COLOR_ADJUST_MAX;
  return value;
}

// A double as 16.16 fixed point, truncated toward zero.
LONG ToFixed(double value) { return static_cast<LONG>(value * 65536.0); }

BYTE ClampByte(int32_t value) {
  if (value <= 0) return 0;
  if (value >= 255) return 255;
  return static_cast<BYTE>(value);
}

// Pixel byte order: blue, green, red.
constexpr int kBlue = 0;
constexpr int kGreen = 1;
constexpr int kRed = 2;

}  // namespace

extern "C" {

int UTIL_BuildColorAdjustMatrix(COLOR_ADJUST_MATRIX* matrix, SHORT brightness, SHORT saturation, SHORT contrast) {
  if (!matrix) return -1;
  const int b = Clamp(brightness);
  const int s = Clamp(saturation);
  const int c = Clamp(contrast);
  // Saturation acts more strongly upwards: 40 gives a factor of 1.4, while -40 gives 0.8.
  const double S = s >= 0 ? 1.0 + s * 0.01 : 1.0 + s * 0.005;
  const double C = 1.0 + c * 0.003;
  // Contrast also shifts the offset: 50 gives C = 1.15 and moves it by -38.25, so that full white
  // stays at 255 when brightness is 0.
  const double offset = b * 0.5 + (1.0 - C) * 255.0;
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      const double w = kWeights[column];
      const double delta = row == column ? 1.0 : 0.0;
      // The weights add up to 1, so each row adds up to C and a grey pixel stays grey at any
      // saturation. With all settings at 0 this is the identity matrix.
      matrix->coefficients[row][column] = ToFixed(C * w + S * (delta - w));
    }
    matrix->offsets[row] = ToFixed(offset);
  }
  return 0;
}

void UTIL_ApplyColorAdjust(const COLOR_ADJUST_MATRIX* matrix, const BYTE* source, BYTE* destination, size_t count) {
  if (!source || !destination) return;
  if (!matrix) {
    // The two buffers may overlap, hence memmove.
    if (source != destination) std::memmove(destination, source, count * 3);
    return;
  }
  for (size_t i = 0; i < count; ++i) {
    const BYTE* in = source + i * 3;
    BYTE* out = destination + i * 3;
    // Each byte widened to 16 bits (x 257), in red, green, blue order.
    const int64_t widened[3] = {in[kRed] * 257, in[kGreen] * 257, in[kBlue] * 257};
    int32_t result[3];
    for (int row = 0; row < 3; ++row) {
      int64_t sum = 0;
      for (int column = 0; column < 3; ++column) {
        // A coefficient of 1.0 is 65536, or 16384 after the shift; times 65535 for a full byte and
        // shifted by 22 it gives 255 again.
        sum += static_cast<int64_t>(matrix->coefficients[row][column] >> 2) * widened[column];
      }
      // The coefficients keep 14 fraction bits after the shift and the
      // widened input 8 more: 22 bits go.
      const int32_t value = static_cast<int32_t>(static_cast<int32_t>(sum) >> 22);
      // The shift rounds a negative offset down, so -38.25 counts as -39.
      result[row] = value + (matrix->offsets[row] >> 16);
    }
    out[kRed] = ClampByte(result[0]);
    out[kGreen] = ClampByte(result[1]);
    out[kBlue] = ClampByte(result[2]);
  }
}

void UTIL_RgbRowsToGray(const BYTE* source, BYTE* destination, size_t pixelsPerRow, size_t rows) {
  if (!source || !destination) return;
  const size_t count = pixelsPerRow * rows;
  for (size_t i = 0; i < count; ++i) {
    const BYTE* p = source + i * 3;
    if (p[0] == p[1] && p[1] == p[2]) {
      destination[i] = p[0];
    } else {
      // The weights add up to 256, so equal bytes would give the same value here as in the branch
      // above. The outer bytes share a weight, which makes red and blue order irrelevant: 0, 0,
      // 255 gives 84.
      destination[i] = static_cast<BYTE>(((p[0] + p[2]) * 85 + p[1] * 86) >> 8);
    }
  }
}

void UTIL_RgbRowsToWhiteMask(const BYTE* source, BYTE* destination, size_t pixelsPerRow, size_t rows) {
  if (!source || !destination) return;
  const size_t count = pixelsPerRow * rows;
  for (size_t i = 0; i < count; ++i) {
    const BYTE* p = source + i * 3;
    // One byte at 254 is enough to turn the pixel black.
    const BYTE v = (p[0] == 255 && p[1] == 255 && p[2] == 255) ? 255 : 0;
    BYTE* out = destination + i * 3;
    out[0] = v;
    out[1] = v;
    out[2] = v;
  }
}

}  // extern "C"
