// The header test of an ICC profile file (ICC.1): the profile signature,
// then the colour spaces and the profile class a colour profile of the
// document settings may have.
#include <cstring>

#include "controls/document_inputs.h"

namespace Qzpf {

namespace {

bool Signature(const uint8_t* header, size_t at, const char* text) { return std::memcmp(header + at, text, 4) == 0; }

}  // namespace

int32_t CheckICCProfileHeader(const uint8_t* header, size_t size) {
  if (!header || size < kICCHeaderSize) return -3;
  if (!Signature(header, 36, "acsp")) return -5;
  if (!Signature(header, 16, "RGB ")) return -6;
  if (!Signature(header, 20, "XYZ ") && !Signature(header, 20, "Lab ")) return -7;
  if (!Signature(header, 12, "mntr") && !Signature(header, 12, "scnr")) return -6;
  return 1;
}

}  // namespace Qzpf
