// Fuzz target of the picture files of image stamps: a file whose headers,
// colour table or rows do not hold together is refused; one that does is
// a packed bitmap whose header, table and rows fit the block it is in.
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "ui/pages/dib_file.h"
#include "win/heap.h"
#include "win/wingdi.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (DWORD flags : {DWORD{0}, DWORD{DIB_GREY}}) {
    DWORD offset = 0;
    int headerless = 0;
    void* dib = PAGE_ParseDibFile(data, size, flags, &offset, &headerless);
    if (dib == nullptr) continue;
    const auto* header = static_cast<const BITMAPINFOHEADER*>(dib);
    // The rows end where the block ends; reading the last byte shows a
    // block that is too short to the sanitizer.
    const volatile BYTE* last = static_cast<const BYTE*>(dib) + offset + header->biSizeImage - 1;
    if (header->biSize != 40 || header->biSizeImage == 0 || offset < 40) __builtin_trap();
    (void)*last;
    GlobalFree(dib);
  }
  return 0;
}
