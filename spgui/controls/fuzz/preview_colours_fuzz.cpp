// The image settings preview's sample picture on any bytes, its colour
// table adjusted by settings taken from the input's first bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "controls/preview_colours.h"

namespace {

struct Settings : Qzpf::ImageSettingsReader {
  const uint8_t* data;
  size_t size;
  int32_t Integer(const char* feature) override {
    const size_t at = std::string(feature).size() % 8;
    if (size < 8) return 0;
    // Beyond the settings' range too: the matrix clamps them.
    return static_cast<int8_t>(data[at]) * 2;
  }
  std::string Option(const char* feature) override {
    if (size == 0) return "";
    const std::string f = feature;
    if (f == "ElementSettingsMode") return data[0] & 1 ? "All" : "Separate";
    if (f == "OutputColor") return data[0] & 2 ? "Gray" : "Color";
    if (f == "ColorSwitch") return data[0] & 4 ? "Mono" : "";
    return "";
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Settings settings;
  settings.data = data;
  settings.size = size;
  std::vector<uint32_t> pixels;
  int32_t width = 0, rows = 0;
  if (Qzpf::AdjustedPreviewPixels(data, size, &settings, &pixels, &width, &rows)) {
    if (width <= 0 || rows <= 0 || pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(rows))
      __builtin_trap();
  }
  return 0;
}
