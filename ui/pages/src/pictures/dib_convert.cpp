// Packed DIBs of the resource module and of device descriptions (outside
// input) made into 32-bit pictures, after their header, colour table and
// rows are checked to lie within the bytes given.
#include <cstdlib>

#include "bmp_internal.h"
#include "ui/pages/pictures.h"

namespace {

// Whether the DIB takes the palette path: 256 colours, or 8 bits with no
// colour count.
bool UsesPalette(const BITMAPINFOHEADER* header) {
  return header->biClrUsed == 256 || (header->biClrUsed == 0 && header->biBitCount == 8);
}

}  // namespace

extern "C" {

// Bytes of a packed DIB's header and colour table; 0 when the header does
// not hold together or the rows do not fit in `size`.
size_t BMP_PackedDibHeadBytes(const BITMAPINFOHEADER* header, uint32_t size) {
  if (header == nullptr || size < sizeof(BITMAPINFOHEADER)) return 0;
  if (header->biSize < sizeof(BITMAPINFOHEADER) || header->biSize > size || header->biWidth <= 0 ||
      header->biHeight == 0 || header->biWidth > 4096 || std::abs(header->biHeight) > 4096 || header->biPlanes != 1) {
    return 0;
  }
  const WORD bits = header->biBitCount;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return 0;
  if (header->biCompression != BI_RGB && header->biCompression != BI_BITFIELDS) return 0;
  uint64_t colours = header->biClrUsed;
  if (bits <= 8) {
    if (colours == 0) colours = 1u << bits;
    if (colours > (1u << bits)) return 0;
  }
  uint64_t head = header->biSize + colours * 4 + (header->biCompression == BI_BITFIELDS ? 12 : 0);
  uint64_t stride = ((static_cast<uint64_t>(header->biWidth) * bits + 31) / 32) * 4;
  if (head + stride * static_cast<uint64_t>(std::abs(header->biHeight)) > size) return 0;
  return static_cast<size_t>(head);
}

// A blank 32-bit top-down picture; *bits its pixels (0x00RRGGBB).
HGDIOBJ BMP_NewPicture(int width, int height, uint32_t** bits) {
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* pixels = nullptr;
  HGDIOBJ bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
  if (bits != nullptr) *bits = static_cast<uint32_t*>(pixels);
  return bitmap;
}

HBITMAP BMP_DibToBitmapWithPalette(HWND, const BITMAPINFOHEADER* header, uint32_t size, HPALETTE) {
  const size_t head = BMP_PackedDibHeadBytes(header, size);
  if (head == 0) return nullptr;
  const int width = header->biWidth, height = std::abs(header->biHeight);
  HBITMAP bitmap = static_cast<HBITMAP>(BMP_NewPicture(width, height, nullptr));
  if (bitmap == nullptr) return nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = dc != nullptr ? SelectObject(dc, bitmap) : nullptr;
  const int rows = dc != nullptr ? StretchDIBits(dc, 0, 0, width, height, 0, 0, width, height,
                                                 reinterpret_cast<const BYTE*>(header) + head,
                                                 reinterpret_cast<const BITMAPINFO*>(header), DIB_RGB_COLORS, SRCCOPY)
                                 : 0;
  if (dc != nullptr) {
    SelectObject(dc, old);
    DeleteDC(dc);
  }
  if (rows == 0) {
    DeleteObject(bitmap);
    return nullptr;
  }
  return bitmap;
}

int BMP_DibToBitmap(HINSTANCE, HWND window, const void* dib, uint32_t size, HPALETTE* palette, HBITMAP* bitmap) {
  if (bitmap != nullptr) *bitmap = nullptr;
  const auto* header = static_cast<const BITMAPINFOHEADER*>(dib);
  if (bitmap == nullptr || palette == nullptr || BMP_PackedDibHeadBytes(header, size) == 0) return BMP_FAILED;
  if (UsesPalette(header) && *palette == nullptr) {
    *palette = BMP_CreateDibPalette(header);
    if (*palette == nullptr) return BMP_NO_MEMORY;
  }
  *bitmap = BMP_DibToBitmapWithPalette(window, header, size, *palette);
  return *bitmap != nullptr ? BMP_OK : BMP_FAILED;
}

}  // extern "C"
