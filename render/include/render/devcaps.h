// The device as the graphics engine sees it: GDIINFO (sizes, resolutions,
// printable area, colour and halftone data) and DEVINFO (graphics
// capabilities, default fonts, dither format, default palette), both
// filled from a PDEV whose paper has been selected.
#pragma once

#include "render/pdev.h"
#include "win/types.h"
#include "win/winddi.h"

#define GFX_TEXT_CAPS 0x19F7
#define GFX_GRAPHICS_CAPS 0x11F

extern "C" {

// Builds the 320-byte GDIINFO and copies the smaller of cjCaps and 320
// bytes to pdevcaps. 1, or 0 when the logical paper has a model record but
// its form is not in the spooler's list.
int GFX_BuildGdiInfo(PDEV* pdev, ULONG cjCaps, void* pdevcaps);
// Builds the 312-byte DEVINFO (a new default palette replaces the PDEV's
// old one) and copies the smaller of cjDevInfo and 312 bytes to pdi. 1, or
// 0 when the default font or the palette cannot be made.
int GFX_BuildDevInfo(PDEV* pdev, ULONG cjDevInfo, void* pdi);
// The halftone pattern size for the resolutions; 2 less with the 8-bit
// format flag.
ULONG GFX_PickHalftonePattern(ULONG xDpi, ULONG yDpi, BOOL eightBit);
// The fixed colour data of the device.
void GFX_FillColorInfo(COLORINFO* info);

}  // extern "C"
