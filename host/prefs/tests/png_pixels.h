// The pixels of a picture the sheets wrote, for tests that look for the
// colours a page drew.
#pragma once

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace prefstest {

// Calls `visit(x, y, r, g, b)` for each pixel of an 8-bit RGB(A) PNG file;
// false when the file cannot be read as one.
template <class Visit>
bool ForEachPixel(const std::string& path, Visit visit) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_read_info(png, info);
  png_set_strip_alpha(png);
  png_read_update_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  bool read = false;
  if (png_get_color_type(png, info) == PNG_COLOR_TYPE_RGB && png_get_bit_depth(png, info) == 8) {
    std::basic_string<png_byte> row(width * 3, 0);
    for (png_uint_32 y = 0; y < height; ++y) {
      png_read_row(png, &row[0], nullptr);
      for (png_uint_32 x = 0; x < width; ++x) visit(x, y, row[x * 3], row[x * 3 + 1], row[x * 3 + 2]);
    }
    read = true;
  }
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(f);
  return read;
}

}  // namespace prefstest
