// Fuzz target of what the document dialogs read from outside: the first
// half of the input as a typed separator list (UTF-16), all of it as an
// ICC profile header.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "controls/document_inputs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;
  Qzpf::WString text;
  for (size_t i = 0; i + 1 < size / 2 * 2 && i + 1 < size; i += 2)
    text += static_cast<char16_t>(data[i] | (data[i + 1] << 8));
  std::vector<int32_t> numbers;
  const int code = Qzpf::ParseSeparatorLocations(text, &numbers);
  if (code < 0 || code > 4) std::abort();
  for (int32_t n : numbers)
    if (n < 2 || n > 9999) std::abort();
  if (code == 0 && numbers.size() > static_cast<size_t>(Qzpf::kSeparatorCount)) std::abort();
  const int32_t header = Qzpf::CheckICCProfileHeader(data, size);
  if (header != 1 && header != -3 && header != -5 && header != -6 && header != -7) std::abort();
  if (size < Qzpf::kICCHeaderSize && header != -3) std::abort();
  return 0;
}
