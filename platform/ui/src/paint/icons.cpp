// Icons from .ico bytes (a module's RT_ICON resources are whole icon
// files), every image depth made 32-bit, and read back for drawing.
#include "paint/icons.h"

#include <cstring>

#include "win/icon.h"

namespace plat {
namespace uiwin {

namespace {

uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }

}  // namespace

HICON IconFromFile(const uint8_t* data, size_t size, int want) {
  if (!data || size < 6 || U16(data) != 0 || U16(data + 2) != 1) return nullptr;
  unsigned count = U16(data + 4);
  if (count == 0 || 6 + 16ull * count > size) return nullptr;
  int best = -1, bestScore = 1 << 30;
  for (unsigned i = 0; i < count; ++i) {
    const uint8_t* d = data + 6 + 16 * i;
    int w = d[0] ? d[0] : 256;
    int score = want ? std::abs(w - want) * 64 - U16(d + 6) : -w * 64 - U16(d + 6);
    if (score < bestScore) {
      bestScore = score;
      best = static_cast<int>(i);
    }
  }
  const uint8_t* d = data + 6 + 16 * static_cast<unsigned>(best);
  uint64_t bytes = U32(d + 8), offset = U32(d + 12);
  if (offset + bytes > size || bytes < 40) return nullptr;
  const uint8_t* bmp = data + offset;
  uint32_t headerSize = U32(bmp);
  if (headerSize < 40 || headerSize > bytes) return nullptr;
  int32_t w = static_cast<int32_t>(U32(bmp + 4));
  int32_t h2 = static_cast<int32_t>(U32(bmp + 8));
  unsigned bpp = U16(bmp + 14);
  if (w <= 0 || w > PLAT_ICON_MAX_SIZE || h2 <= 0 || h2 / 2 > PLAT_ICON_MAX_SIZE || U32(bmp + 16) != 0) return nullptr;
  int h = h2 / 2;
  unsigned colours = U32(bmp + 32);
  if (bpp <= 8 && colours == 0) colours = 1u << bpp;
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) return nullptr;
  uint64_t tableBytes = bpp <= 8 ? 4ull * colours : 0;
  uint64_t xorStride = ((static_cast<uint64_t>(w) * bpp + 31) / 32) * 4;
  uint64_t andStride = ((static_cast<uint64_t>(w) + 31) / 32) * 4;
  if (headerSize + tableBytes + xorStride * h + andStride * h > bytes) return nullptr;
  const uint8_t* table = bmp + headerSize;
  const uint8_t* xorRows = table + tableBytes;
  const uint8_t* andRows = xorRows + xorStride * h;
  std::vector<uint8_t> xorOut(static_cast<size_t>(w) * 4 * h);
  size_t andOutStride = ((static_cast<size_t>(w) + 15) / 16) * 2;
  std::vector<uint8_t> andOut(andOutStride * h, 0);
  for (int y = 0; y < h; ++y) {
    const uint8_t* src = xorRows + xorStride * static_cast<uint64_t>(h - 1 - y);
    const uint8_t* msk = andRows + andStride * static_cast<uint64_t>(h - 1 - y);
    for (int x = 0; x < w; ++x) {
      uint8_t b = 0, g = 0, r = 0, a = 255;
      if (bpp >= 24) {
        const uint8_t* p = src + x * (bpp / 8);
        b = p[0];
        g = p[1];
        r = p[2];
        if (bpp == 32) a = p[3];
      } else {
        unsigned idx = bpp == 8 ? src[x] : bpp == 4 ? (src[x / 2] >> (x % 2 ? 0 : 4)) & 15 : (src[x / 8] >> (7 - x % 8)) & 1;
        if (idx < colours) {
          b = table[4 * idx];
          g = table[4 * idx + 1];
          r = table[4 * idx + 2];
        }
      }
      bool clear = ((msk[x / 8] >> (7 - x % 8)) & 1) != 0 || (bpp == 32 && a < 128);
      uint8_t* o = &xorOut[(static_cast<size_t>(y) * w + x) * 4];
      o[0] = clear ? 0 : b;
      o[1] = clear ? 0 : g;
      o[2] = clear ? 0 : r;
      o[3] = clear ? 0 : 255;
      if (clear) andOut[static_cast<size_t>(y) * andOutStride + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
    }
  }
  return CreateIcon(nullptr, w, h, 1, 32, andOut.data(), xorOut.data());
}

bool IconPixels(HICON icon, int* width, int* height, std::vector<uint32_t>* colours, std::vector<bool>* transparent) {
  plat::IconImage im;
  if (!plat::GetIconImage(icon, &im) || im.planes != 1) return false;
  *width = im.width;
  *height = im.height;
  colours->assign(static_cast<size_t>(im.width) * im.height, 0);
  transparent->assign(colours->size(), false);
  size_t andStride = ((static_cast<size_t>(im.width) + 15) / 16) * 2;
  size_t xorStride = ((static_cast<size_t>(im.width) * im.bitsPixel + 15) / 16) * 2;
  for (int y = 0; y < im.height; ++y) {
    for (int x = 0; x < im.width; ++x) {
      size_t i = static_cast<size_t>(y) * im.width + x;
      size_t ai = static_cast<size_t>(y) * andStride + x / 8;
      (*transparent)[i] = ai < im.andBytes && ((im.andBits[ai] >> (7 - x % 8)) & 1);
      const uint8_t* row = im.xorBits + static_cast<size_t>(y) * xorStride;
      uint32_t c = 0;
      if (im.bitsPixel == 32 || im.bitsPixel == 24) {
        size_t at = static_cast<size_t>(x) * (im.bitsPixel / 8);
        if (static_cast<size_t>(y) * xorStride + at + 2 < im.xorBytes) c = row[at] | (row[at + 1] << 8) | (row[at + 2] << 16);
      } else if (im.bitsPixel == 1) {
        c = ((row[x / 8] >> (7 - x % 8)) & 1) ? 0xFFFFFF : 0;
      }
      (*colours)[i] = c;
    }
  }
  return true;
}

HICON MakeIcon(int width, int height, const std::vector<uint32_t>& colours, const std::vector<bool>& transparent) {
  if (width <= 0 || height <= 0 || colours.size() < static_cast<size_t>(width) * height ||
      transparent.size() < colours.size()) {
    return nullptr;
  }
  size_t andStride = ((static_cast<size_t>(width) + 15) / 16) * 2;
  std::vector<uint8_t> andBits(andStride * height, 0), xorBits(static_cast<size_t>(width) * 4 * height, 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      size_t i = static_cast<size_t>(y) * width + x;
      uint32_t c = colours[i];
      if (transparent[i]) {
        andBits[static_cast<size_t>(y) * andStride + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
        c = 0;
      }
      xorBits[4 * i] = static_cast<uint8_t>(c);
      xorBits[4 * i + 1] = static_cast<uint8_t>(c >> 8);
      xorBits[4 * i + 2] = static_cast<uint8_t>(c >> 16);
      xorBits[4 * i + 3] = transparent[i] ? 0 : 255;
    }
  }
  return CreateIcon(nullptr, width, height, 1, 32, andBits.data(), xorBits.data());
}

}  // namespace uiwin
}  // namespace plat
