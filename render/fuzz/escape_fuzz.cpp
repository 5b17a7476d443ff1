// Fuzz target of the readers of application escape input: any bytes as the
// image pass block of escape 4210 (and the JPEG data of an accepted block
// walked as the driver walks a first chunk), and as JPEG data on their own.
// Every read must stay inside the bytes given.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "render/escape.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 0xFFFFFFFFu) return 0;
  const DWORD n = static_cast<DWORD>(size);
  IMAGE_PASS_PARSED block;
  if (GFX_ParseImageBlock(data, n, &block) == 0 && block.data != nullptr) {
    DWORD components = 0;
    GFX_JpegScan(block.data, &components, block.chunkSize);
  }
  DWORD components = 0;
  GFX_JpegScan(data, &components, n);
  // The first twelve bytes as the block size, an offset and a length.
  if (size >= 12) {
    DWORD args[3];
    std::memcpy(args, data, sizeof args);
    const BYTE* field = GFX_BlockFieldPtr(data, n, args[0], args[1], args[2]);
    if (field != nullptr && args[2] != 0) {
      volatile BYTE last = field[args[2] - 1];
      (void)last;
    }
  }
  return 0;
}
