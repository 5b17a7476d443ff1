// Fuzz target of the stream inspector: any bytes are parsed and formatted
// without reading outside them; a failure lies within the input.
#include <cstdint>
#include <cstdlib>

#include "xlinspect/inspect.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<xlinspect::Item> items;
  xlinspect::Error error;
  if (!xlinspect::Parse(data, size, &items, &error) && error.offset > size) std::abort();
  xlinspect::Format(items);
  for (const xlinspect::Item& item : items) {
    std::vector<std::pair<int32_t, int32_t>> points;
    xlinspect::DecodePoints(item, &points);
  }
  return 0;
}
