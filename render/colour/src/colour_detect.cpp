// Colour classes of images and the page colour set.
#include "colour/colour_detect.h"

#include <cstring>
#include <initializer_list>

#include "render/job_flow.h"
#include "render/pdev.h"
#include "win/heap.h"

namespace {

bool Grey(BYTE a, BYTE b, BYTE c) { return a == b && b == c; }

bool GreyInMode(int mode, BYTE a, BYTE b, BYTE c) {
  return mode == CLR_MODE_EXACT ? Grey(a, b, c) : CLR_IsNearGrey(a, b, c) != FALSE;
}

// The grey class names the test that was passed, so near grey is never reported as exact grey.
int GreyAnswer(int mode) { return mode == CLR_MODE_EXACT ? CLR_CLASS_GREY : CLR_CLASS_NEAR_GREY; }

// Rounds up to whole bytes and adds no further padding: 10 pixels at 1 bit take 2 bytes, 5 pixels
// at 4 bits take 3.
size_t RowBytes(DWORD width, DWORD bits) { return (static_cast<size_t>(width) * bits + 7) / 8; }

// Pixel value n of an indexed row (high bits first).
DWORD IndexAt(const BYTE* row, DWORD n, DWORD bits) {
  // At 1 bit, pixel 9 is bit 6 of byte 1; at 4 bits, pixel 3 is the low half of byte 1. Other
  // depths read as a byte a pixel, so callers check the depth first.
  switch (bits) {
    case 1: return (row[n / 8] >> (7 - n % 8)) & 1u;
    case 4: return n % 2 == 0 ? row[n / 2] >> 4 : row[n / 2] & 0x0Fu;
    default: return row[n];
  }
}

// The first byte lands in bits 16 to 23, the same layout that Grey1 gives: 0x40 becomes 0x404040.
DWORD Colour3(const BYTE* p) { return static_cast<DWORD>(p[0]) << 16 | static_cast<DWORD>(p[1]) << 8 | p[2]; }
DWORD Grey1(BYTE v) { return static_cast<DWORD>(v) * 0x010101u; }

bool KnownMode(DWORD mode) { return mode <= COLOUR_SET_MODE_GREY_AS_BLACK; }

}  // namespace

extern "C" {

BOOL CLR_IsNearGrey(BYTE r, BYTE g, BYTE b) {
  if (Grey(r, g, b)) return TRUE;
  // One tolerance for each quarter of the 0 to 255 mean; the lightest quarter is stricter. (100,
  // 104, 98) has mean 100.67 and tolerance 5, so it passes, while (200, 204, 198) has mean 200.67
  // and tolerance 2, and 204 is above 202.67. The mean cannot exceed 255, so the index stays at 3
  // or below.
  static const double kTolerance[4] = {5, 5, 5, 2};
  const double mean = (static_cast<double>(r) + g + b) / 3.0;
  const double t = kTolerance[static_cast<int>(mean) / 64];
  BYTE lo = r, hi = r;
  for (BYTE v : {g, b}) {
    if (v < lo) lo = v;
    if (v > hi) hi = v;
  }
  return lo >= mean - t && hi <= mean + t ? TRUE : FALSE;
}

// GPTR gives zeroed memory. The caller owns the holder and returns it through CLR_FreeClassHolder.
DWORD* CLR_CreateClassHolder(void) { return static_cast<DWORD*>(GlobalAlloc(GPTR, sizeof(DWORD))); }

void CLR_FreeClassHolder(DWORD* holder) {
  if (holder != nullptr) GlobalFree(holder);
}

int CLR_ClassifyRGBRows(const BYTE* data, DWORD width, DWORD height, int mode) {
  if (mode != CLR_MODE_EXACT && mode != CLR_MODE_TOLERANT) return CLR_CLASS_UNKNOWN;
  const size_t pixels = static_cast<size_t>(width) * height;
  // An image without pixels is grey by definition, so this comes before the null test and needs no
  // data.
  if (pixels == 0) return GreyAnswer(mode);
  if (data == nullptr) return CLR_CLASS_UNKNOWN;
  // Pixels are read as one run of three-byte groups, so rows must follow each other without
  // padding. The first coloured pixel settles the answer.
  for (size_t i = 0; i < pixels; ++i, data += 3)
    if (!GreyInMode(mode, data[0], data[1], data[2])) return CLR_CLASS_COLOUR;
  return GreyAnswer(mode);
}

int CLR_ClassifyIndexedRows(const BYTE* data, DWORD width, DWORD height, const BYTE* palette, DWORD paletteEntries,
                            DWORD bitsPerPixel, int mode) {
  if (bitsPerPixel != 1 && bitsPerPixel != 4 && bitsPerPixel != 8) return CLR_CLASS_UNKNOWN;
  if (mode != CLR_MODE_EXACT && mode != CLR_MODE_TOLERANT) return CLR_CLASS_UNKNOWN;
  if (palette == nullptr) return CLR_CLASS_UNKNOWN;
  // When no palette entry is coloured, no pixel can be, and the pixel data is not read at all. One
  // coloured entry proves nothing, since the image may not use it, so the pixels then decide.
  bool allGrey = true;
  for (DWORD i = 0; i < paletteEntries && allGrey; ++i) {
    const BYTE* e = palette + 3 * i;
    allGrey = GreyInMode(mode, e[0], e[1], e[2]);
  }
  if (allGrey) return GreyAnswer(mode);
  if (static_cast<size_t>(width) * height == 0) return GreyAnswer(mode);
  if (data == nullptr) return CLR_CLASS_UNKNOWN;
  const size_t rowBytes = RowBytes(width, bitsPerPixel);
  for (DWORD y = 0; y < height; ++y) {
    const BYTE* row = data + y * rowBytes;
    for (DWORD x = 0; x < width; ++x) {
      const DWORD index = IndexAt(row, x, bitsPerPixel);
      // A pixel that names no palette entry cannot be judged: the class
      // stays open rather than read past the palette.
      if (index >= paletteEntries) return CLR_CLASS_UNKNOWN;
      const BYTE* e = palette + 3 * index;
      if (!GreyInMode(mode, e[0], e[1], e[2])) return CLR_CLASS_COLOUR;
    }
  }
  return GreyAnswer(mode);
}

int CLR_ClassifyCached(const DWORD* holder, const BYTE* data, DWORD width, DWORD height, DWORD format,
                       DWORD bitsPerPixel, BOOL reuse) {
  // Only an exact colour or grey answer is reused. Near grey depends on the tolerant test, and
  // this function answers by the exact one.
  if (reuse && holder != nullptr && (*holder == CLR_CLASS_COLOUR || *holder == CLR_CLASS_GREY)) return *holder;
  if (format == CLR_FORMAT_RGB && bitsPerPixel == 24) return CLR_ClassifyRGBRows(data, width, height, CLR_MODE_EXACT);
  return -1;
}

int CLR_ClassifyImage(DWORD* holder, COLOUR_SET* set, PDEV* pdev, const BYTE* data, DWORD width, DWORD height,
                      const BYTE* palette, DWORD paletteEntries, DWORD format, DWORD bitsPerPixel) {
  DWORD cls = CLR_CLASS_UNKNOWN;
  bool failed = false;
  if (pdev == nullptr || set == nullptr || data == nullptr) {
    if (holder != nullptr) *holder = cls;
    return 0;
  }
  // On a settled page the image is not classified and the holder receives CLR_CLASS_UNKNOWN, but
  // its colours still go to the set below.
  if (!GFX_IsPageColorSettled(pdev)) {
    const int mode = GFX_UseExactGreyTest(pdev) == 1 ? CLR_MODE_EXACT : CLR_MODE_TOLERANT;
    if (format == CLR_FORMAT_RGB && bitsPerPixel == 24) {
      cls = CLR_ClassifyRGBRows(data, width, height, mode);
    } else if (format == CLR_FORMAT_PALETTE && palette != nullptr &&
               (bitsPerPixel == 1 || bitsPerPixel == 4 || bitsPerPixel == 8)) {
      cls = CLR_ClassifyIndexedRows(data, width, height, palette, paletteEntries, bitsPerPixel, mode);
    }
    // An image that cannot be judged on an open page makes the call return -1 and keeps its
    // colours out of the set.
    if (cls == CLR_CLASS_UNKNOWN) failed = true;
    if (cls == CLR_CLASS_COLOUR) {
      GFX_MarkPageColor(pdev);
      // The mark takes only on a page whose colour is still open.
      if (!GFX_IsPageColorSettled(pdev)) failed = true;
    }
  }
  if (!failed && set->active) {
    const bool indexed = format == CLR_FORMAT_PALETTE;
    if (CLR_ColourSetAddRows(set, data, width, height, bitsPerPixel, TRUE, indexed ? palette : nullptr,
                             indexed ? paletteEntries : 0) != 0)
      failed = true;
  }
  if (holder != nullptr) *holder = cls;
  return failed ? -1 : 0;
}

int CLR_ColourSetInit(COLOUR_SET* set, DWORD capacity, DWORD mode) {
  if (set == nullptr || !KnownMode(mode)) return -1;
  set->active = 1;
  set->count = 0;
  // The limit is applied before the narrowing to WORD, which would otherwise wrap a large request
  // to a small one.
  set->capacity = static_cast<WORD>(capacity > COLOUR_SET_MAX_CAPACITY ? COLOUR_SET_MAX_CAPACITY : capacity);
  set->mode = mode;
  for (DWORD& slot : set->slots) slot = COLOUR_SET_EMPTY_SLOT;
  return 0;
}

int CLR_ColourSetAdd(COLOUR_SET* set, DWORD colour) {
  if (set == nullptr || !KnownMode(set->mode)) return -1;
  colour &= 0xFFFFFFu;
  if (set->mode != COLOUR_SET_MODE_ALL) {
    // White is dropped before the grey test, so in the grey-as-black mode it does not turn into
    // black. 0x808080 does become 0 there and shares one slot with true black.
    if (colour == 0xFFFFFFu) return 0;
    if (set->mode == COLOUR_SET_MODE_GREY_AS_BLACK &&
        Grey(static_cast<BYTE>(colour >> 16), static_cast<BYTE>(colour >> 8), static_cast<BYTE>(colour)))
      colour = 0;
  }
  // A count one above the capacity marks an overflowed set, and it goes no higher.
  if (set->count > set->capacity) return 0;
  const WORD used = set->count < COLOUR_SET_SLOTS ? set->count : COLOUR_SET_SLOTS;
  for (WORD i = 0; i < used; ++i)
    if (set->slots[i] == colour) return 0;
  // The new colour is counted before it is known to fit. With capacity 2 the third distinct colour
  // makes the count 3, clears active and is not stored.
  set->count++;
  if (set->count > set->capacity || set->count > COLOUR_SET_SLOTS)
    set->active = 0;
  else
    set->slots[set->count - 1] = colour;
  return 0;
}

int CLR_ColourSetAddRows(COLOUR_SET* set, const BYTE* data, DWORD width, DWORD height, DWORD bitsPerPixel,
                         BOOL colourPalette, const BYTE* palette, DWORD paletteEntries) {
  if (set == nullptr || data == nullptr || !KnownMode(set->mode)) return -1;
  if (bitsPerPixel != 1 && bitsPerPixel != 4 && bitsPerPixel != 8 && bitsPerPixel != 24) return -1;
  const bool indexed = bitsPerPixel != 24;
  if (indexed && palette == nullptr) return -1;
  const DWORD entryBytes = colourPalette ? 3 : 1;
  // Without colourPalette a 24-bit call reads one grey byte a pixel, so the row is width bytes
  // long instead of three times that.
  const size_t rowBytes = indexed ? RowBytes(width, bitsPerPixel) : static_cast<size_t>(width) * entryBytes;
  auto entryColour = [&](DWORD index) {
    const BYTE* e = palette + static_cast<size_t>(index) * entryBytes;
    return colourPalette ? Colour3(e) : Grey1(e[0]);
  };
  // Once the set has overflowed, further pixels cannot change the result, so the loops end early
  // and the call still succeeds.
  for (DWORD y = 0; y < height && set->active; ++y) {
    const BYTE* row = data + y * rowBytes;
    if (!indexed) {
      for (DWORD x = 0; x < width && set->active; ++x)
        CLR_ColourSetAdd(set, colourPalette ? Colour3(row + 3 * x) : Grey1(row[x]));
      continue;
    }
    // A 1-bit index is 0 or 1, so two flags cover it and spare a search of the set for each
    // repeated pixel. They start again with each row.
    bool seen[2] = {false, false};
    for (DWORD x = 0; x < width && set->active; ++x) {
      const DWORD index = IndexAt(row, x, bitsPerPixel);
      // A pixel outside the palette is skipped here, whereas CLR_ClassifyIndexedRows gives up on
      // the whole image.
      if (index >= paletteEntries) continue;
      if (bitsPerPixel == 1) {
        if (seen[index]) continue;
        seen[index] = true;
      }
      CLR_ColourSetAdd(set, entryColour(index));
      // Both entries of a two-colour row seen: nothing new can follow.
      if (bitsPerPixel == 1 && seen[0] && seen[1]) break;
    }
  }
  return 0;
}

int CLR_ColourSetAddList(COLOUR_SET* set, const BYTE* list, DWORD size) {
  if (set == nullptr || list == nullptr || size < 2 || !KnownMode(set->mode)) return -1;
  const DWORD count = static_cast<DWORD>(list[0]) | static_cast<DWORD>(list[1]) << 8;
  // The list is a two-byte count, low byte first, then four bytes a colour. Three colours need a
  // size of at least 14.
  if (2 + static_cast<size_t>(count) * 4 > size) return -1;
  for (DWORD i = 0; i < count && set->active; ++i) {
    const BYTE* p = list + 2 + 4 * i;
    // The first byte goes to the low bits, the reverse of Colour3. The fourth is masked off in
    // CLR_ColourSetAdd.
    const DWORD colour = p[0] | p[1] << 8 | p[2] << 16 | static_cast<DWORD>(p[3]) << 24;
    if (CLR_ColourSetAdd(set, colour) != 0) return -1;
  }
  return 0;
}

int GFX_UseExactGreyTest(const PDEV* pdev) {
  // A settled page gives 0 just as the tolerant test does, so 0 alone does not tell that the page
  // is still open.
  if (pdev == nullptr || GFX_IsPageColorSettled(pdev)) return 0;
  // With the grey-tolerance option an open page is tested near grey.
  return pdev->greyTolerance ? 0 : 1;
}

}  // extern "C"
