// Fuzz target of the colour page's profile header check: any bytes as the
// start of a profile file the user picked.
#include <cstddef>
#include <cstdint>

#include "ui/pages/colour_profiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const int32_t result = PAGE_CheckIccHeader(data, size);
  // Every answer is one of the documented codes.
  if (result != 1 && result != 2 && result != -3 && result != -5 && result != -6 && result != -7) __builtin_trap();
  return 0;
}
