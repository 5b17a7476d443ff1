// What the picture code asks of the GDI beside the drawing calls: a
// bitmap's header and rows.
#pragma once

#include "win/wingdi.h"

extern "C" {

// The header and rows of a bitmap (valid while it lives and nothing draws
// on it); FALSE for no bitmap.
BOOL BMP_PictureBits(HGDIOBJ bitmap, BITMAPINFOHEADER* header, const void** bits);

}  // extern "C"
