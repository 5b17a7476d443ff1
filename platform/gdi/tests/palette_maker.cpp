// Palettes for the DC palette tests, made where the palette header can be
// included (it cannot beside the DC header).
#include "palette_maker.h"

#include <vector>

#include "win/icon.h"

namespace gditest {

PlatPalette* MakePalette(const std::vector<unsigned long>& colours) {
  std::vector<unsigned char> room(sizeof(LOGPALETTE) + colours.size() * sizeof(PALETTEENTRY));
  auto* logical = reinterpret_cast<LOGPALETTE*>(room.data());
  logical->palVersion = 0x300;
  logical->palNumEntries = static_cast<WORD>(colours.size());
  for (size_t n = 0; n < colours.size(); ++n) {
    const unsigned long c = colours[n];
    logical->palPalEntry[n] = PALETTEENTRY{static_cast<BYTE>(c & 0xFF), static_cast<BYTE>((c >> 8) & 0xFF),
                                           static_cast<BYTE>((c >> 16) & 0xFF), 0};
  }
  return CreatePalette(logical);
}

bool DeletePalette(PlatPalette* palette) { return DeleteObject(palette) != FALSE; }

unsigned long LivePalettes() { return plat::LivePaletteCount(); }

}  // namespace gditest
