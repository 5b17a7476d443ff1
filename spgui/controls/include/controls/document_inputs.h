// What the document dialogs read from outside: the separator pages as
// typed and the header of an ICC profile file. Kept apart from the
// dialogs so that the fuzz target builds them alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/conversions.h"

namespace Qzpf {

enum SeparatorListCode : int {
  kSeparatorsValid = 0,
  kSeparatorsOnlyCommas = 1,
  kSeparatorsBadCharacter = 2,
  kSeparatorsOutOfRange = 3,
  kSeparatorsTooMany = 4,
};
constexpr int kSeparatorCount = 20;

// Page numbers from 2 to 9999 separated by commas, at most twenty; a
// number of any length is read without overflow.
int ParseSeparatorLocations(const WString& text, std::vector<int32_t>* numbers);

constexpr size_t kICCHeaderSize = 132;

// 1 for the header of a monitor or scanner profile of RGB data to XYZ or
// Lab; -3 a header shorter than 132 bytes, -5 no profile signature, -6
// another colour space or class, -7 another connection space.
int32_t CheckICCProfileHeader(const uint8_t* header, size_t size);

}  // namespace Qzpf
