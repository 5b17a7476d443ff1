// Unit conversions of the page geometry. The products are taken in double
// precision so that no paper size of the description loses a unit.
#include "render/units.h"

#include "render/pdev.h"

namespace {
LONG Truncate(double v) { return static_cast<LONG>(v); }
}  // namespace

LONG OVL_UnitsToPixels(LONG value, LONG dpi) {
  return Truncate(static_cast<double>(value) * dpi / GFX_UNITS_PER_INCH);
}

LONG OVL_MicronsToUnits(LONG microns) { return Truncate(static_cast<double>(microns) * GFX_UNITS_PER_INCH / 25400.0); }

LONG OVL_UnitsToMicrons(LONG value) { return Truncate(static_cast<double>(value) * 25400.0 / GFX_UNITS_PER_INCH); }

LONG GFX_TenthMmToUnits(LONG tenths) {
  return Truncate(static_cast<double>(tenths) * 100.0 * GFX_UNITS_PER_INCH / 25400.0);
}

LONG GFX_UnitsToTenthMm(LONG value) { return (OVL_UnitsToMicrons(value) + 50) / 100; }

LONG GFX_TenthMmToPixels(LONG tenths, LONG dpi) {
  const int64_t product = static_cast<int64_t>(tenths) * dpi;
  int64_t pixels = product / 254;
  const int64_t remainder = product % 254;
  if (remainder * 10 / 254 >= 5) ++pixels;
  return static_cast<LONG>(pixels);
}
