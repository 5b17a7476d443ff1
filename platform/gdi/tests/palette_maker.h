// Palettes for the DC palette tests (see palette_maker.cpp).
#pragma once

#include <vector>

struct PlatPalette;

namespace gditest {

// A palette of the colours (0x00bbggrr); NULL when it cannot be made.
PlatPalette* MakePalette(const std::vector<unsigned long>& colours);
// DeleteObject of a palette.
bool DeletePalette(PlatPalette* palette);
// Palettes made and not yet freed.
unsigned long LivePalettes();

}  // namespace gditest
