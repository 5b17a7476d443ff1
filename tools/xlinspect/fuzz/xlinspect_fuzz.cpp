// Fuzz target of the stream inspector: any bytes are parsed and formatted
// without reading outside them, and the page transforms of what parsed are
// followed; a failure lies within the input.
#include <cstdint>
#include <cstdlib>

#include "xlinspect/inspect.h"
#include "xlinspect/placement.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<xlinspect::Item> items;
  xlinspect::Error error;
  if (!xlinspect::Parse(data, size, &items, &error) && error.offset > size) std::abort();
  xlinspect::Format(items);
  for (const xlinspect::Item& item : items) {
    std::vector<std::pair<int32_t, int32_t>> points;
    xlinspect::DecodePoints(item, &points);
  }
  std::vector<xlinspect::PagePlacement> pages;
  if (!xlinspect::PagePlacements(items, &pages, &error) && error.offset > size) std::abort();
  xlinspect::FormatPlacements(pages);
  return 0;
}
