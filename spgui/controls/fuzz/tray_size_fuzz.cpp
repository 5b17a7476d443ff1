// Fuzz target of the custom tray sizes a printer reports, read and turned
// into the texts of the paper summary and the tray papers' menu.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "controls/tray_size.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  int32_t width = 0, length = 0;
  if (!Qzpf::ParseTraySize(text, &width, &length)) return 0;
  for (bool inches : {false, true}) {
    // The text fits the 64 characters of its buffer.
    if (Qzpf::TraySizeText(inches, width, length).size() > 63) std::abort();
  }
  return 0;
}
