// Page lists as the user types them for inserted sheets and exception
// pages: "1,3-5 8 10-" (a range may be open at either end).
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace Qzpf {

struct PageRange {
  int32_t first;
  int32_t last;
};

constexpr int32_t kSPOpenStart = std::numeric_limits<int32_t>::min();
constexpr int32_t kSPOpenEnd = std::numeric_limits<int32_t>::max();

// Appends the ranges of `text` in text order; bounds are not checked.
void ParsePageRanges(const std::string& text, std::vector<PageRange>* ranges);

}  // namespace Qzpf
