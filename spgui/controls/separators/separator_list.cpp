// The list of separator pages as the user types it: page numbers
// separated by commas.
#include <algorithm>
#include <cstdint>

#include "controls/document_inputs.h"

namespace Qzpf {

namespace {

constexpr int32_t kFirstSeparatorPage = 2;
constexpr int32_t kLastSeparatorPage = 9999;

}  // namespace

int ParseSeparatorLocations(const WString& text, std::vector<int32_t>* numbers) {
  numbers->clear();
  if (text.empty()) return kSeparatorsValid;
  bool digits = false;
  for (char16_t c : text) {
    if (c >= u'0' && c <= u'9') digits = true;
    else if (c != u',') return kSeparatorsBadCharacter;
  }
  if (!digits) return kSeparatorsOnlyCommas;
  for (size_t i = 0; i < text.size();) {
    if (text[i] == u',') {
      ++i;
      continue;
    }
    // Digits beyond the range saturate: a long run of them is simply a
    // number above the last page, never an overflow.
    int64_t value = 0;
    for (; i < text.size() && text[i] != u','; ++i)
      value = std::min<int64_t>(value * 10 + (text[i] - u'0'), kLastSeparatorPage + 1);
    if (value < kFirstSeparatorPage || value > kLastSeparatorPage) return kSeparatorsOutOfRange;
    numbers->push_back(static_cast<int32_t>(value));
  }
  return numbers->size() > static_cast<size_t>(kSeparatorCount) ? kSeparatorsTooMany : kSeparatorsValid;
}

}  // namespace Qzpf
