// Icons and palettes of list items, made from the pictures of the device
// description.
//
// A picture is a packed device-independent bitmap: a header, a colour
// table, the image rows (bottom row first) and then the mask rows, the
// header's height covering both halves. The description is outside input:
// every size is checked against the bytes that are really there before
// anything is read, and a picture larger than an icon of the property
// pages (32 x 32 pixels) is refused.
#include <cstring>
#include <vector>

#include "core/item_lists.h"
#include "item_lists_internal.h"

namespace {

// Headers of later layouts are longer than 40 bytes but never this long.
const DWORD kMaxHeaderSize = 1024;

// What the header of a picture says, checked against its size.
struct Picture {
  const BYTE* bytes = nullptr;
  DWORD size = 0;
  DWORD headerSize = 0;
  bool core = false;  // a 12-byte core header: 3-byte colour table entries
  LONG width = 0;
  LONG height = 0;  // of one half
  WORD bitCount = 0;
  DWORD colorsUsed = 0;  // as the header states it (0: by the bit count)
  DWORD colors = 0;      // entries of the colour table
  DWORD entrySize = 4;
  DWORD tableOffset = 0;
  DWORD imageOffset = 0;
  DWORD imageRowBytes = 0;
  DWORD maskOffset = 0;
  DWORD maskRowBytes = 0;
};

DWORD Read32(const BYTE* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<DWORD>(p[3]) << 24); }
WORD Read16(const BYTE* p) { return static_cast<WORD>(p[0] | (p[1] << 8)); }

DWORD ColorsOfBitCount(WORD bits) {
  switch (bits) {
    case 1:
      return 2;
    case 4:
      return 16;
    case 8:
      return 256;
    default:
      return 0;
  }
}

// Reads and checks the header; false for anything that is not a picture
// this code can turn into an icon.
bool ParsePicture(const BYTE* bytes, DWORD size, Picture* p) {
  if (!bytes || size < 12) return false;
  p->bytes = bytes;
  p->size = size;
  p->headerSize = Read32(bytes);
  LONG fullHeight = 0;
  WORD planes = 0;
  DWORD compression = 0;
  if (p->headerSize == sizeof(BITMAPCOREHEADER)) {
    p->core = true;
    p->width = Read16(bytes + 4);
    fullHeight = Read16(bytes + 6);
    planes = Read16(bytes + 8);
    p->bitCount = Read16(bytes + 10);
    p->entrySize = 3;
  } else if (p->headerSize >= sizeof(BITMAPINFOHEADER) && p->headerSize <= kMaxHeaderSize && p->headerSize <= size) {
    p->width = static_cast<LONG>(Read32(bytes + 4));
    fullHeight = static_cast<LONG>(Read32(bytes + 8));
    planes = Read16(bytes + 12);
    p->bitCount = Read16(bytes + 14);
    compression = Read32(bytes + 16);
    p->colorsUsed = Read32(bytes + 32);
  } else {
    return false;
  }
  if (planes != 1 || compression != BI_RGB) return false;
  switch (p->bitCount) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32:
      break;
    default:
      return false;
  }
  // The height covers the image and the mask; each half is an icon of at
  // most 32 x 32 pixels (the mask rows are single 32-bit words).
  p->height = fullHeight / 2;
  if (p->width <= 0 || p->height <= 0 || p->width > DDD_ICON_MAX_PIXELS || p->height > DDD_ICON_MAX_PIXELS)
    return false;
  const DWORD byBits = ColorsOfBitCount(p->bitCount);
  if (p->colorsUsed > 256 || (byBits && p->colorsUsed > byBits)) return false;
  p->colors = p->colorsUsed ? p->colorsUsed : byBits;
  // Sizes below stay far inside 32 bits: at most 256 entries and 32 rows
  // of at most 128 bytes each.
  p->tableOffset = p->headerSize;
  p->imageOffset = p->tableOffset + p->colors * p->entrySize;
  p->imageRowBytes = ((static_cast<DWORD>(p->width) * p->bitCount + 31) / 32) * 4;
  p->maskOffset = p->imageOffset + p->imageRowBytes * static_cast<DWORD>(p->height);
  p->maskRowBytes = 4;
  const uint64_t end = static_cast<uint64_t>(p->maskOffset) + p->maskRowBytes * static_cast<uint64_t>(p->height);
  return end <= size;
}

// Colour table entry `i` as blue, green, red; black past the table.
void TableColor(const Picture& p, DWORD i, BYTE* bgr) {
  bgr[0] = bgr[1] = bgr[2] = 0;
  if (i >= p.colors) return;
  const BYTE* e = p.bytes + p.tableOffset + i * p.entrySize;
  bgr[0] = e[0];
  bgr[1] = e[1];
  bgr[2] = e[2];
}

// Pixel (x, row) of the image half as blue, green, red; `row` counts from
// the bottom as stored.
void PixelColor(const Picture& p, LONG x, LONG row, BYTE* bgr) {
  const BYTE* line = p.bytes + p.imageOffset + static_cast<DWORD>(row) * p.imageRowBytes;
  switch (p.bitCount) {
    case 1:
      TableColor(p, (line[x / 8] >> (7 - x % 8)) & 1, bgr);
      break;
    case 4:
      TableColor(p, (line[x / 2] >> (x % 2 ? 0 : 4)) & 0xF, bgr);
      break;
    case 8:
      TableColor(p, line[x], bgr);
      break;
    case 16: {
      const WORD v = Read16(line + 2 * x);
      bgr[0] = static_cast<BYTE>((v & 0x1F) << 3);
      bgr[1] = static_cast<BYTE>(((v >> 5) & 0x1F) << 3);
      bgr[2] = static_cast<BYTE>(((v >> 10) & 0x1F) << 3);
      break;
    }
    case 24:
      std::memcpy(bgr, line + 3 * x, 3);
      break;
    default:  // 32
      std::memcpy(bgr, line + 4 * x, 3);
      break;
  }
}

// A palette of the picture's colour table, or NULL.
HPALETTE PaletteOf(const Picture& p) {
  DWORD count = p.colorsUsed ? p.colorsUsed : (p.bitCount < 24 ? (1u << p.bitCount) : 0);
  if (count == 0 || count > PLAT_PALETTE_MAX_ENTRIES) return nullptr;
  // The table must hold every entry the palette takes.
  if (static_cast<uint64_t>(p.tableOffset) + static_cast<uint64_t>(count) * p.entrySize > p.size) return nullptr;
  std::vector<BYTE> block(sizeof(LOGPALETTE) + count * sizeof(PALETTEENTRY));
  LOGPALETTE* palette = reinterpret_cast<LOGPALETTE*>(block.data());
  palette->palVersion = 0x300;
  palette->palNumEntries = static_cast<WORD>(count);
  for (DWORD i = 0; i < count; ++i) {
    const BYTE* e = p.bytes + p.tableOffset + i * p.entrySize;
    palette->palPalEntry[i].peRed = e[2];
    palette->palPalEntry[i].peGreen = e[1];
    palette->palPalEntry[i].peBlue = e[0];
    palette->palPalEntry[i].peFlags = 0;
  }
  return CreatePalette(palette);
}

}  // namespace

extern "C" {

HPALETTE DDD_CreatePaletteFromDib(const BYTE* picture, DWORD size) {
  Picture p;
  if (!ParsePicture(picture, size, &p)) return nullptr;
  return PaletteOf(p);
}

BOOL DDD_CreateIconFromDib(HINSTANCE instance, const BYTE* picture, DWORD size, HICON* icon, HPALETTE* palette) {
  if (icon) *icon = nullptr;
  if (palette) *palette = nullptr;
  if (!icon) return FALSE;
  Picture p;
  if (!ParsePicture(picture, size, &p)) return FALSE;

  // A 256-colour picture brings its own palette.
  HPALETTE made = nullptr;
  if (p.colorsUsed == 256 || (p.colorsUsed == 0 && p.bitCount == 8)) {
    made = PaletteOf(p);
    if (!made) return FALSE;
  }

  // The colour half as the display's device-dependent bitmap: 32 bits per
  // pixel, top row first.
  const DWORD w = static_cast<DWORD>(p.width), h = static_cast<DWORD>(p.height);
  std::vector<BYTE> colour(w * h * 4, 0);
  for (DWORD y = 0; y < h; ++y) {
    const LONG row = static_cast<LONG>(h - 1 - y);
    for (DWORD x = 0; x < w; ++x) PixelColor(p, static_cast<LONG>(x), row, &colour[(y * w + x) * 4]);
  }
  // The mask rows, turned upside down, each cut to the icon's 16-bit rows.
  const DWORD maskRow = ((w + 15) / 16) * 2;
  std::vector<BYTE> mask(maskRow * h, 0);
  for (DWORD y = 0; y < h; ++y)
    std::memcpy(&mask[y * maskRow], p.bytes + p.maskOffset + (h - 1 - y) * p.maskRowBytes, maskRow);

  HICON made_icon = CreateIcon(instance, p.width, p.height, 1, PLAT_DISPLAY_BITS_PER_PIXEL, mask.data(), colour.data());
  if (!made_icon) {
    if (made) DeleteObject(made);
    return FALSE;
  }
  *icon = made_icon;
  if (palette)
    *palette = made;
  else if (made)
    DeleteObject(made);
  return TRUE;
}

}  // extern "C"
