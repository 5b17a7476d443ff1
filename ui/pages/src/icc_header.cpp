// The header check of an ICC profile the user picks on the colour page (see
// ui/pages/colour_profiles.h). Alone in its file so that its fuzz target
// builds it without the rest of the library.
#include <cstring>

#include "ui/pages/colour_profiles.h"

namespace {

bool Sig(const uint8_t* data, size_t offset, const char* text) { return std::memcmp(data + offset, text, 4) == 0; }

}  // namespace

extern "C" {

int32_t PAGE_CheckIccHeader(const uint8_t* data, size_t size) {
  if (data == nullptr || size < PAGE_ICC_HEADER_BYTES) return PAGE_ICC_SHORT;
  int32_t result = 0;
  if (Sig(data, 36, "acsp")) {
    result = PAGE_ICC_ACSP;
  } else if (Sig(data, 36, "qicc")) {
    result = PAGE_ICC_QICC;
  } else {
    return PAGE_ICC_BAD_SIGNATURE;
  }
  if (!Sig(data, 16, "RGB ")) return PAGE_ICC_NOT_RGB_INPUT;
  if (!Sig(data, 20, "XYZ ") && !Sig(data, 20, "Lab ")) return PAGE_ICC_BAD_CONNECTION;
  if (!Sig(data, 12, "mntr") && !Sig(data, 12, "scnr")) return PAGE_ICC_NOT_RGB_INPUT;
  return result;
}

}  // extern "C"
