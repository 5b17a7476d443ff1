// Palettes of the pictures' colour tables (the base layer's palettes).
#include <cstdint>

#include "win/heap.h"
#include "win/icon.h"

extern "C" {

// Declared for callers in ui/pages/pictures.h, which cannot include this
// file's header.
HPALETTE BMP_CreateDibPalette(const BITMAPINFOHEADER* header);
void BMP_DeletePalette(HPALETTE palette);
uint32_t BMP_PaletteSize(HPALETTE palette);

HPALETTE BMP_CreateDibPalette(const BITMAPINFOHEADER* header) {
  if (header == nullptr) return nullptr;
  DWORD count = header->biClrUsed;
  // A count of 0 means the full table for the depth: 4 bits give 16 entries, 8 bits give 256.
  // Deeper bitmaps have a palette only when they state a count.
  if (count == 0) {
    if (header->biBitCount > 8) return nullptr;
    count = 1u << header->biBitCount;
  }
  if (count == 0 || count > PLAT_PALETTE_MAX_ENTRIES) return nullptr;
  auto* palette = static_cast<LOGPALETTE*>(GlobalAlloc(GPTR, sizeof(LOGPALETTE) + count * sizeof(PALETTEENTRY)));
  if (palette == nullptr) return nullptr;
  palette->palVersion = 0x300;
  palette->palNumEntries = static_cast<WORD>(count);
  // The colour table is read from biSize bytes after the header's start. No size is passed in, so
  // the caller must make sure that all entries are there.
  const auto* table = reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const BYTE*>(header) + header->biSize);
  for (DWORD n = 0; n < count; ++n) {
    palette->palPalEntry[n] = PALETTEENTRY{table[n].rgbRed, table[n].rgbGreen, table[n].rgbBlue, 0};
  }
  HPALETTE made = CreatePalette(palette);
  GlobalFree(palette);
  return made;
}

void BMP_DeletePalette(HPALETTE palette) {
  if (palette != nullptr) DeleteObject(palette);
}

uint32_t BMP_PaletteSize(HPALETTE palette) {
  // Asked for no entries and given no buffer, GetPaletteEntries returns the number of entries in
  // the palette.
  return palette != nullptr ? GetPaletteEntries(palette, 0, 0, nullptr) : 0;
}

}  // extern "C"
