// Conversions between the units of the graphics library: page geometry in
// 1/18,432 inch, device-mode sizes in tenths of a millimetre, spooler form
// sizes in micrometres, device pixels.
#pragma once

#include "win/types.h"

extern "C" {

// value x dpi / 18,432, truncated.
LONG OVL_UnitsToPixels(LONG value, LONG dpi);
// micrometres x 18,432 / 25,400, truncated.
LONG OVL_MicronsToUnits(LONG microns);
// value x 25,400 / 18,432, truncated.
LONG OVL_UnitsToMicrons(LONG value);
// tenths x 100 x 18,432 / 25,400, truncated.
LONG GFX_TenthMmToUnits(LONG tenths);
// (value x 25,400 / 18,432 + 50) / 100.
LONG GFX_UnitsToTenthMm(LONG value);
// Tenths of a millimetre to pixels: v x dpi / 254, rounded half up.
LONG GFX_TenthMmToPixels(LONG tenths, LONG dpi);

}  // extern "C"
