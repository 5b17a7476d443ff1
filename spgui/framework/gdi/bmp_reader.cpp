// The BMP reader of the drawing layer: outside files, so every size,
// count and offset is checked before it is used.
#include <cstring>

#include "framework/mini_gdi.h"

namespace Qzpf {

namespace {

// Decodes an uncompressed BMP of 1, 4, 8, 24 or 32 bits into 24-bit blue, green, red rows, stored
// bottom-up and padded to four bytes. DecodeBmp reads the little-endian header fields, checks the
// output size, colour table and pixel range against the file's size, and then converts row by row.
// The image is not written before all checks have passed, so a refused file leaves it as it was.
uint32_t U32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

bool DecodeBmp(const uint8_t* data, size_t size, BmpImage* image) {
  if (!data || !image || size < 14 + 40 || data[0] != 'B' || data[1] != 'M') return false;
  const uint32_t pixelOffset = U32(data + 10);
  const uint32_t headerSize = U32(data + 14);
  if (headerSize != 40 && headerSize != 108 && headerSize != 124) return false;
  if (14ull + headerSize > size) return false;
  const int32_t width = static_cast<int32_t>(U32(data + 18));
  const int32_t rawHeight = static_cast<int32_t>(U32(data + 22));
  const uint16_t planes = U16(data + 26);
  const uint16_t bits = U16(data + 28);
  const uint32_t compression = U32(data + 30);
  uint32_t colours = U32(data + 46);
  if (planes != 1 || compression != 0) return false;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return false;
  // A top-down file (negative height) is read as such.
  if (width <= 0 || rawHeight == 0 || rawHeight == INT32_MIN) return false;
  const bool topDown = rawHeight < 0;
  const int32_t height = topDown ? -rawHeight : rawHeight;
  // A width of 5 needs 15 bytes and is padded to 16. Even the largest width and height fit in 64
  // bits here, so the cap compares the true size.
  const uint64_t outBytes = (static_cast<uint64_t>(width) * 3 + 3) / 4 * 4 * static_cast<uint64_t>(height);
  if (outBytes > kBmpPixelCap) return false;
  // The colour table: at most 256 entries and no more than the bits can
  // address.
  std::vector<uint8_t> table;
  if (bits <= 8) {
    const uint32_t most = 1u << bits;
    // A count of 0 stands for the full table, such as 16 entries at 4 bits.
    if (colours == 0) colours = most;
    if (colours > 256 || colours > most) return false;
    const uint64_t start = 14ull + headerSize;
    if (start + 4ull * colours > size) return false;
    table.assign(data + start, data + start + 4ull * colours);
  }
  const uint64_t inStride = (static_cast<uint64_t>(width) * bits + 31) / 32 * 4;
  // The offset is tested first so that the subtraction cannot wrap; the cap above keeps the
  // product small.
  if (pixelOffset > size || inStride * height > size - pixelOffset) return false;
  const size_t outStride = CBitmap::Stride(width);
  image->width = width;
  image->height = height;
  image->pixels.assign(outStride * static_cast<size_t>(height), 0);
  for (int32_t row = 0; row < height; ++row) {
    const uint8_t* in = data + pixelOffset + inStride * static_cast<uint64_t>(row);
    // Rows are kept bottom-up whatever the file's order.
    const int32_t outRow = topDown ? height - 1 - row : row;
    uint8_t* out = image->pixels.data() + outStride * static_cast<size_t>(outRow);
    for (int32_t x = 0; x < width; ++x) {
      uint8_t b = 0, g = 0, r = 0;
      if (bits >= 24) {
        // At 32 bits the fourth byte is skipped.
        const uint8_t* p = in + static_cast<size_t>(x) * (bits / 8);
        b = p[0];
        g = p[1];
        r = p[2];
      } else {
        const uint64_t bit = static_cast<uint64_t>(x) * bits;
        const uint8_t byte = in[bit / 8];
        // The leftmost pixel sits in the highest bits. At 4 bits, x = 2 starts at bit 8 and takes
        // byte 1 shifted by 4, while x = 3 takes the same byte unshifted.
        const uint32_t index = (byte >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
        // An index beyond a shortened table leaves the pixel black.
        if (index < colours) {
          b = table[index * 4];
          g = table[index * 4 + 1];
          r = table[index * 4 + 2];
        }
      }
      out[x * 3] = b;
      out[x * 3 + 1] = g;
      out[x * 3 + 2] = r;
    }
  }
  return true;
}

}  // namespace Qzpf
