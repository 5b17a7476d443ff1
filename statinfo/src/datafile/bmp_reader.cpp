// The bounded BMP reader.
#include "bmp_reader.h"

namespace statinfo {

namespace {

uint32_t U32(const std::string& b, size_t at) {
  return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}
uint16_t U16(const std::string& b, size_t at) {
  return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}

}  // namespace

bool STAT_CheckBitmap(const std::string& file, BitmapView* out) {
  constexpr size_t kFileHeader = 14;
  if (file.size() < kFileHeader + 40 || file[0] != 'B' || file[1] != 'M') return false;
  const uint32_t bitsOffset = U32(file, 10);
  const uint32_t infoSize = U32(file, kFileHeader);
  if (infoSize < 40 || infoSize > 124 || kFileHeader + infoSize > file.size()) return false;
  BitmapView v;
  v.width = static_cast<int32_t>(U32(file, kFileHeader + 4));
  v.height = static_cast<int32_t>(U32(file, kFileHeader + 8));
  const uint16_t planes = U16(file, kFileHeader + 12);
  v.bitCount = U16(file, kFileHeader + 14);
  const uint32_t compression = U32(file, kFileHeader + 16);
  const uint32_t clrUsed = U32(file, kFileHeader + 32);
  if (planes != 1 || compression != 0) return false;
  if (v.width < 1 || v.width > kMaxBitmapSide) return false;
  if (v.height == 0 || v.height < -kMaxBitmapSide || v.height > kMaxBitmapSide) return false;
  if (v.bitCount != 1 && v.bitCount != 4 && v.bitCount != 8 && v.bitCount != 24 && v.bitCount != 32) return false;
  if (v.bitCount <= 8) {
    const uint32_t most = 1u << v.bitCount;
    if (clrUsed > most) return false;
    v.colours = clrUsed ? clrUsed : most;
  } else if (clrUsed > 256) {
    return false;
  } else {
    v.colours = 0;  // a palette beside true colour is not used
  }
  v.paletteOffset = kFileHeader + infoSize;
  const uint64_t paletteEnd = v.paletteOffset + 4ull * v.colours;
  const uint64_t rowBytes = ((static_cast<uint64_t>(v.width) * v.bitCount + 31) / 32) * 4;
  const uint64_t rows = static_cast<uint64_t>(v.height < 0 ? -static_cast<int64_t>(v.height) : v.height);
  const uint64_t bitsSize = rowBytes * rows;
  if (bitsOffset < paletteEnd || bitsOffset + bitsSize > file.size()) return false;
  v.bitsOffset = bitsOffset;
  v.bitsSize = static_cast<size_t>(bitsSize);
  if (out) *out = v;
  return true;
}

}  // namespace statinfo
