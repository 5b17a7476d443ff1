// The drawing layer's BMP reader on any bytes.
#include <cstddef>
#include <cstdint>

#include "framework/mini_gdi.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Qzpf::BmpImage image;
  if (Qzpf::DecodeBmp(data, size, &image)) {
    const size_t stride = (static_cast<size_t>(image.width) * 3 + 3) / 4 * 4;
    if (image.pixels.size() != stride * static_cast<size_t>(image.height)) __builtin_trap();
  }
  return 0;
}
