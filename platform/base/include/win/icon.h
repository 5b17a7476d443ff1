// Icons and logical palettes: what the property pages show beside a list
// item, made from the small pictures of a device description.
//
// The layer has no screen. Icons and palettes are plain objects in memory
// that keep exactly the bits and colours they were made with, so that a
// caller (and a test) can read them back. The display the layer stands for
// has 32 bits per pixel: a device-dependent bitmap of it holds one
// blue, green, red, reserved quadruple per pixel, rows top first.
#pragma once

#include <cstddef>

#include "types.h"

struct PlatIcon;
struct PlatPalette;
typedef PlatIcon* HICON;
typedef PlatPalette* HPALETTE;
typedef void* HGDIOBJ;

// Picture headers of a packed device-independent bitmap (little-endian,
// packed as stored).
#pragma pack(push, 1)
struct BITMAPCOREHEADER {
  DWORD bcSize;  // 12
  WORD bcWidth;
  WORD bcHeight;
  WORD bcPlanes;
  WORD bcBitCount;
};
struct BITMAPINFOHEADER {
  DWORD biSize;  // 40 (or a larger later header)
  LONG biWidth;
  LONG biHeight;
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  DWORD biClrUsed;
  DWORD biClrImportant;
};
struct RGBQUAD {
  BYTE rgbBlue;
  BYTE rgbGreen;
  BYTE rgbRed;
  BYTE rgbReserved;
};
#pragma pack(pop)
static_assert(sizeof(BITMAPCOREHEADER) == 12, "BITMAPCOREHEADER is 12 bytes");
static_assert(sizeof(BITMAPINFOHEADER) == 40, "BITMAPINFOHEADER is 40 bytes");
static_assert(sizeof(RGBQUAD) == 4, "RGBQUAD is 4 bytes");

#define BI_RGB 0

struct PALETTEENTRY {
  BYTE peRed;
  BYTE peGreen;
  BYTE peBlue;
  BYTE peFlags;
};
// peFlags: the entry keeps a place of its own in the system palette of a
// palette device, never matched to another entry of the same colour.
#define PC_NOCOLLAPSE 0x04
struct LOGPALETTE {
  WORD palVersion;  // 0x300
  WORD palNumEntries;
  PALETTEENTRY palPalEntry[1];  // palNumEntries entries
};
static_assert(sizeof(PALETTEENTRY) == 4, "PALETTEENTRY is 4 bytes");
static_assert(offsetof(LOGPALETTE, palPalEntry) == 4, "palette entries at byte 4");

// Bits per pixel of the layer's display.
#define PLAT_DISPLAY_BITS_PER_PIXEL 32
// Largest palette CreatePalette takes.
#define PLAT_PALETTE_MAX_ENTRIES 256
// Largest icon CreateIcon takes, in pixels each way.
#define PLAT_ICON_MAX_SIZE 256

// A new icon of width x height pixels: `andBits` the 1-bit mask (rows of
// ((width + 15) / 16) x 2 bytes, top row first), `xorBits` the colour half
// (rows of ((width x bitsPixel + 15) / 16) x 2 bytes per plane). NULL for a
// size of 0 or above PLAT_ICON_MAX_SIZE, planes other than 1, a bit count
// other than 1, 4, 8, 16, 24 or 32, missing bits, or no memory. The bits are
// copied. `instance` is not used.
PCL_EXPORT HICON CreateIcon(HINSTANCE instance, int width, int height, BYTE planes, BYTE bitsPixel, const BYTE* andBits,
                            const BYTE* xorBits);
// Frees an icon; FALSE for NULL or a handle that is no live icon.
PCL_EXPORT BOOL DestroyIcon(HICON icon);
// A new palette of the entries (version 0x300 only, 1 to
// PLAT_PALETTE_MAX_ENTRIES entries); NULL otherwise.
PCL_EXPORT HPALETTE CreatePalette(const LOGPALETTE* palette);
// Copies up to `count` entries from `start` into `entries` and answers how
// many were copied; with `entries` NULL, the palette's entry count. 0 for a
// handle that is no live palette.
PCL_EXPORT UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries);
// Frees a palette made by CreatePalette (FALSE while a DC has it
// selected; TRUE, nothing freed, for the default palette), or an object
// of a library that registered its own kinds (plat/object_deleter.h);
// FALSE with ERROR_INVALID_HANDLE for anything else.
PCL_EXPORT BOOL DeleteObject(HGDIOBJ object);

namespace plat {

// What an icon was made with, for inspection.
struct IconImage {
  int width;
  int height;
  BYTE planes;
  BYTE bitsPixel;
  const BYTE* andBits;  // valid while the icon lives
  DWORD andBytes;
  const BYTE* xorBits;
  DWORD xorBytes;
};
// true with the icon's image when `icon` is a live icon.
PLAT_API bool GetIconImage(HICON icon, IconImage* image);
// Number of icons and palettes not yet freed (leak checks).
PLAT_API DWORD LiveIconCount();
PLAT_API DWORD LivePaletteCount();

}  // namespace plat
