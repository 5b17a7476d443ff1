// Icons of a module or an .ico file, made into the base layer's icon
// objects, and read back as pixels for drawing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "win/winuser.h"

namespace plat {
namespace uiwin {

// The image of an .ico file's bytes nearest to `size` pixels (0: the
// largest), as a 32-bit icon; NULL for bytes that are no icon file.
HICON IconFromFile(const uint8_t* data, size_t size, int want);
// The icon's pixels, top row first: 0x00RRGGBB colours and the mask (true:
// transparent). false for no icon.
bool IconPixels(HICON icon, int* width, int* height, std::vector<uint32_t>* colours, std::vector<bool>* transparent);

// A 32-bit icon of 0x00RRGGBB pixels (top row first) and its mask.
HICON MakeIcon(int width, int height, const std::vector<uint32_t>& colours, const std::vector<bool>& transparent);

}  // namespace uiwin
}  // namespace plat
