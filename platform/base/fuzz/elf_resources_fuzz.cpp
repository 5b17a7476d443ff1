// Fuzz target of the reader that finds a shared library's resources in its
// file (a driver file of another driver read as data by the version update).
//
// Input: the bytes of a file that may be an ELF object. The reader looks up
// the resource symbols; a block it finds is validated and read whole. The
// sanitizers report any read outside the input, any leak and any undefined
// behaviour.
#include <cstddef>
#include <cstdint>

#include "internal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  size_t offset = 0, length = 0;
  if (plat::internal::FindElfResources(data, size, &offset, &length) != plat::internal::ElfResources::kFound) {
    return 0;
  }
  if (offset > size || length > size - offset) __builtin_trap();  // a span outside the file
  volatile unsigned sum = 0;
  for (size_t i = 0; i < length; ++i) sum = sum + data[offset + i];
  plat::internal::ValidateResourceBlock(data + offset, length);
  return 0;
}
