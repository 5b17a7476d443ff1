// A bounded reader of BMP files: the pictures of the status data file are
// checked before anything is made of them.
#pragma once

#include <cstdint>
#include <string>

namespace statinfo {

// What a checked BMP file holds. Offsets are into the file's bytes.
struct BitmapView {
  int32_t width = 0;
  int32_t height = 0;  // negative: rows top first
  uint16_t bitCount = 0;
  uint32_t colours = 0;        // palette entries (4 bytes each)
  size_t infoOffset = 14;      // the BITMAPINFOHEADER
  size_t paletteOffset = 0;
  size_t bitsOffset = 0;
  size_t bitsSize = 0;
};

// Largest picture side the reader takes, in pixels.
constexpr int32_t kMaxBitmapSide = 4096;

// True when `file` is a BMP file with a 40-byte (or larger, up to 124-byte)
// information header, 1, 4, 8, 24 or 32 bits per pixel without compression,
// sides of 1 to kMaxBitmapSide pixels, a palette that fits its bit count and
// rows that lie inside the file; *view (may be null) then describes it.
bool STAT_CheckBitmap(const std::string& file, BitmapView* view);

}  // namespace statinfo
