// Colour detection: the colour class of an image, a pattern or a single
// colour, the page's colour mark, and the page colour set (the distinct
// colours drawn on a page, which tells pages with a few colours apart).
//
// Pixels of 24-bit data are three bytes a pixel (held blue, green, red) and
// rows carry no padding; palette (indexed) rows are (width x bits + 7) / 8
// bytes, the first pixel in the high bits of the first byte. Palettes given
// here are three bytes an entry.
#pragma once

#include "win/types.h"

struct PDEV;

// Image colour classes (also the value of the class holder).
#define CLR_CLASS_COLOUR 1
#define CLR_CLASS_GREY 2        // every pixel exactly R = G = B
#define CLR_CLASS_NEAR_GREY 3   // every pixel within the near-grey tolerance
#define CLR_CLASS_UNKNOWN 4     // not determined

// Classification modes.
#define CLR_MODE_EXACT 1
#define CLR_MODE_TOLERANT 2

// Bitmap formats as the classifiers take them.
#define CLR_FORMAT_RGB 4        // 24-bit colour, three bytes a pixel
#define CLR_FORMAT_PALETTE 11   // 1, 4 or 8 bits a pixel through a palette

// COLOUR_SET modes.
#define COLOUR_SET_MODE_NO_WHITE 0       // white is not counted
#define COLOUR_SET_MODE_ALL 1            // every colour is counted
#define COLOUR_SET_MODE_GREY_AS_BLACK 2  // white not counted, every grey counts as black
#define COLOUR_SET_SLOTS 16
#define COLOUR_SET_MAX_CAPACITY 15
#define COLOUR_SET_EMPTY_SLOT 0xFFFFFFu

// The page colour set (76 bytes). Colours are 0xRRGGBB-shaped values built
// from three bytes as first x 65536 + second x 256 + third.
struct COLOUR_SET {
  DWORD active;                   // nonzero while colours are still collected
  WORD count;                     // distinct colours seen (may pass capacity by one)
  WORD capacity;                  // at most COLOUR_SET_MAX_CAPACITY
  DWORD mode;                     // COLOUR_SET_MODE_*
  DWORD slots[COLOUR_SET_SLOTS];  // COLOUR_SET_EMPTY_SLOT when empty
};
static_assert(sizeof(COLOUR_SET) == 76, "the page colour set is 76 bytes");

extern "C" {

// TRUE when (r, g, b) is grey within the tolerance: equal values, or all
// three within t of their mean m (t = 5 below a mean of 192, else 2).
BOOL CLR_IsNearGrey(BYTE r, BYTE g, BYTE b);

// The job's class holder: a zero-filled 32-bit value from the global heap,
// NULL without memory. Free with CLR_FreeClassHolder (NULL is accepted).
DWORD* CLR_CreateClassHolder(void);
void CLR_FreeClassHolder(DWORD* holder);

// Classifies an image and writes its class (1-4) into *holder (when not
// NULL) in every case. With no PDEV, set or data the class is 4 and nothing
// else happens; when the page's colour is already settled no class is
// computed (4), but the colours still go into an active set. A colour
// image marks the page as a colour page. 0, or -1 when a step failed (the
// class could not be determined, or the colour set refused the data).
int CLR_ClassifyImage(DWORD* holder, COLOUR_SET* set, PDEV* pdev, const BYTE* data, DWORD width, DWORD height,
                      const BYTE* palette, DWORD paletteEntries, DWORD format, DWORD bitsPerPixel);

// 24-bit rows: 1 at the first pixel that is not grey (exact mode) or not
// near grey (tolerant mode); else 2 (exact) or 3 (tolerant). Any other
// mode gives 4. An empty image is grey. data may be NULL only when empty.
int CLR_ClassifyRGBRows(const BYTE* data, DWORD width, DWORD height, int mode);

// Indexed rows of 1, 4 or 8 bits a pixel through a palette of
// paletteEntries three-byte entries: when every entry is grey (near grey)
// the answer is 2 (3) without looking at the pixels; else the first pixel
// whose entry is not gives 1. 4 for another depth or mode, a missing
// palette, or a pixel whose index lies past the palette.
int CLR_ClassifyIndexedRows(const BYTE* data, DWORD width, DWORD height, const BYTE* palette, DWORD paletteEntries,
                            DWORD bitsPerPixel, int mode);

// With reuse and a held class of 1 or 2, that class; otherwise 24-bit data
// (format 4) is classified exactly (1 or 2). -1 for any other data.
int CLR_ClassifyCached(const DWORD* holder, const BYTE* data, DWORD width, DWORD height, DWORD format,
                       DWORD bitsPerPixel, BOOL reuse);

// Sets up a set for a page: active, empty, the capacity clamped to 15.
// -1 for a NULL set or an unknown mode.
int CLR_ColourSetInit(COLOUR_SET* set, DWORD capacity, DWORD mode);

// Adds one colour under the set's mode. A set whose count passes its
// capacity becomes inactive. 0; -1 for a NULL set or an unknown mode.
int CLR_ColourSetAdd(COLOUR_SET* set, DWORD colour);

// Adds the colours of rows of 1, 4, 8 (through `palette`, paletteEntries
// entries of three bytes, or of one grey byte each when colourPalette is
// FALSE) or 24 bits a pixel (three bytes, or one grey byte a pixel when
// colourPalette is FALSE). Pixel values past the palette are skipped. Stops
// once the set is inactive. 0; -1 for a missing argument, another depth or
// an unknown mode.
int CLR_ColourSetAddRows(COLOUR_SET* set, const BYTE* data, DWORD width, DWORD height, DWORD bitsPerPixel,
                         BOOL colourPalette, const BYTE* palette, DWORD paletteEntries);

// Adds a kept list: a little-endian 16-bit count, then count 32-bit
// colours, in `size` bytes. 0; -1 for a missing argument, a list whose
// count does not fit `size`, or an unknown mode.
int CLR_ColourSetAddList(COLOUR_SET* set, const BYTE* list, DWORD size);

// Page side of the classification: 1 when images are tested exactly
// (R = G = B); 0 while the page's colour is settled, or when the PDEV's
// grey-tolerance option asks for the near-grey test.
int GFX_UseExactGreyTest(const PDEV* pdev);

}  // extern "C"
