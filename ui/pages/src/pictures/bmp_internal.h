// What the picture code asks of the GDI beside the drawing calls: a
// bitmap's header and rows.
#pragma once

#include <cstddef>
#include <cstdint>

#include "win/wingdi.h"

extern "C" {

// Bytes of a packed DIB's header, colour table (and masks) before its
// rows; 0 when the header does not hold together or the rows do not fit
// in `size` bytes.
size_t BMP_PackedDibHeadBytes(const BITMAPINFOHEADER* header, uint32_t size);
// A blank 32-bit top-down picture; *bits (when given) its pixels,
// 0x00RRGGBB. NULL on failure.
HGDIOBJ BMP_NewPicture(int width, int height, uint32_t** bits);
// The header and rows of a bitmap (valid while it lives and nothing draws
// on it); FALSE for no bitmap.
BOOL BMP_PictureBits(HGDIOBJ bitmap, BITMAPINFOHEADER* header, const void** bits);

}  // extern "C"
