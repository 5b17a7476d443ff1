// Fuzz target of the packed DIBs that pictures are made from (device
// description layers, resource bitmaps): a DIB whose header, colour table
// or rows do not hold together is refused; one that does is made into a
// 32-bit picture, and its palette when it takes one.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "../src/pictures/bmp_internal.h"
#include "ui/pages/pictures.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1u << 20) return 0;
  // The bytes as a block of their own, aligned as a DIB in memory is.
  std::vector<uint32_t> block((size + 3) / 4 + 1);
  memcpy(block.data(), data, size);
  HPALETTE palette = nullptr;
  HBITMAP bitmap = nullptr;
  if (BMP_DibToBitmap(nullptr, nullptr, block.data(), static_cast<uint32_t>(size), &palette, &bitmap) == BMP_OK) {
    BITMAPINFOHEADER header = {};
    const void* bits = nullptr;
    if (!BMP_PictureBits(bitmap, &header, &bits) || header.biBitCount != 32) __builtin_trap();
    DeleteObject(bitmap);
  }
  BMP_DeletePalette(palette);
  return 0;
}
