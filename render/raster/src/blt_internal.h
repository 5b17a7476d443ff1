// What the brush, image and bit-block files share inside the raster folder:
// the colour calls as these files make them, and the stamp-section state.
#pragma once

#include "win/types.h"

struct PDEV;

namespace blt {

// Converts width x height three-byte pixels (blue, green, red) of a text
// (kind 0) or graphics / brush (kind 1) object through the job's colour
// context into `out` (width x height x 3 bytes): 1 colour (out holds
// adjusted pixels), 2 grey (out holds one byte a pixel), -1 on failure.
// Without a colour context the pixels are copied unchanged (1).
int ConvertObject(PDEV* pdev, const BYTE* pixels, DWORD width, DWORD height, BYTE* out, DWORD kind);

// The stamp section (opened and closed by the private stamp escapes) and
// the second drawing pass that setting 1287 asks for inside it.
bool InStampSection(const PDEV* pdev);
bool StampSecondPass(const PDEV* pdev);

// A fresh raster pattern id of the PDEV (1 to 32767, then round again).
SHORT NextPatternId(PDEV* pdev);

}  // namespace blt

namespace blt {

// Classifies an image for the page's colour (CLR_ClassifyImage with the
// page's colour table): 0, or nonzero when the classification failed.
int ClassifyImage(PDEV* pdev, const BYTE* data, DWORD width, DWORD height, const BYTE* palette, DWORD entries,
                  DWORD format, DWORD bitsPerPixel);

}  // namespace blt
