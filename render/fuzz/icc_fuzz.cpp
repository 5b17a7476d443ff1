// Fuzz target of the ICC profile reader: any bytes as a profile. A profile
// that is accepted is also applied, so that its curves, matrix or grid are
// used as a print job would use them.
#include <cstddef>
#include <cstdint>

#include "colour/profile_xform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PROFILE_XFORM xform;
  CLR_InitProfile(&xform);
  if (CLR_LoadIccProfileFromMemory(&xform, data, size) == CLR_ICC_OK) {
    BYTE pixels[] = {0, 0, 0, 255, 255, 255, 12, 200, 99, 255, 0, 128, 240, 241, 242};
    CLR_ApplyProfile(&xform, pixels, pixels, sizeof pixels / 3);
  }
  CLR_ResetProfile(&xform);
  return 0;
}
