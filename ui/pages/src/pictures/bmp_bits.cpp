// A bitmap's rows, from the GDI's own side (its header cannot be seen
// beside the window system's bitmap type).
#include "bmp_internal.h"
#include "plat/gdi_bridge.h"

extern "C" {

BOOL BMP_PictureBits(HGDIOBJ bitmap, BITMAPINFOHEADER* header, const void** bits) {
  return PlatGdi_BitmapBits(bitmap, header, bits);
}

}  // extern "C"
