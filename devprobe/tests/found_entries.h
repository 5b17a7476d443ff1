// A search list for tests: the entries in the order added with their
// version codes; the prefix search is not case-sensitive, as a list box's.
#pragma once

#include <strings.h>

#include <string>
#include <utility>
#include <vector>

#include "adc_device.h"

namespace devprobetest {

struct Entries : devprobe::FoundList {
  std::vector<std::pair<std::string, int32_t>> items;
  bool HasPrefix(const std::string& text) const override {
    for (const auto& i : items)
      if (strncasecmp(i.first.c_str(), text.c_str(), text.size()) == 0) return true;
    return false;
  }
  void Add(const std::string& text, int32_t version) override { items.emplace_back(text, version); }
};

}  // namespace devprobetest
