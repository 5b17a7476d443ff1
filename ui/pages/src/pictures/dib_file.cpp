// The picture file of a picture stamp (see ui/pages/dib_file.h). Every size
// and offset of its headers is worked out in 64 bits and checked against
// the file's length before a byte is used.
#include "ui/pages/dib_file.h"

#include <cstring>

#include "win/error.h"
#include "win/file.h"
#include "win/heap.h"
#include "win/wingdi.h"

namespace {

constexpr uint64_t kFileHeaderSize = 14;
constexpr uint64_t kInfoHeaderSize = 40;
constexpr uint64_t kCoreHeaderSize = 12;
constexpr uint64_t kMaskBytes = 12;

DWORD Load32(const BYTE* p) { return DWORD{p[0]} | DWORD{p[1]} << 8 | DWORD{p[2]} << 16 | DWORD{p[3]} << 24; }
WORD Load16(const BYTE* p) { return static_cast<WORD>(p[0] | p[1] << 8); }

void* Refuse() {
  SetLastError(ERROR_BAD_FORMAT);
  return nullptr;
}

// A colour as a grey of the same lightness; a grey stays as it is.
void Grey(BYTE* blue, BYTE* green, BYTE* red) {
  if (*blue == *green && *green == *red) return;
  const BYTE grey = static_cast<BYTE>(((*red + *blue) * 85 + *green * 86) >> 8);
  *blue = *green = *red = grey;
}

// The whole file into a global-heap block; NULL (last error set) when it
// cannot be read or is larger than any picture file this driver prints.
BYTE* ReadWholeFile(LPCWSTR file, DWORD* size) {
  HANDLE handle = CreateFileW(file, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                              nullptr);
  if (handle == INVALID_HANDLE_VALUE) return nullptr;
  DWORD high = 0;
  const DWORD length = GetFileSize(handle, &high);
  BYTE* data = nullptr;
  if (length == INVALID_FILE_SIZE || high != 0 || length > DIB_MOST_FILE_BYTES) {
    SetLastError(ERROR_FILE_INVALID);
  } else if (length > 0 && (data = static_cast<BYTE*>(GlobalAlloc(GPTR, length))) != nullptr) {
    DWORD read = 0;
    if (!ReadFile(handle, data, length, &read, nullptr) || read != length) {
      GlobalFree(data);
      data = nullptr;
      SetLastError(ERROR_FILE_INVALID);
    }
  } else if (length == 0) {
    SetLastError(ERROR_BAD_FORMAT);
  }
  CloseHandle(handle);
  *size = length;
  return data;
}

}  // namespace

extern "C" {

void* PAGE_ParseDibFile(const BYTE* data, size_t size, DWORD flags, DWORD* bitsOffset, int* headerless) {
  if (bitsOffset != nullptr) *bitsOffset = 0;
  if (headerless != nullptr) *headerless = 0;
  if (data == nullptr || size < kCoreHeaderSize || size > DIB_MOST_FILE_BYTES) return Refuse();
  // A file header names where the rows begin; without one the rows follow
  // the colour table.
  const bool fileHeader = size >= kFileHeaderSize && data[0] == 'B' && data[1] == 'M';
  if (headerless != nullptr) *headerless = fileHeader ? 0 : 1;
  const uint64_t infoAt = fileHeader ? kFileHeaderSize : 0;
  if (infoAt + 4 > size) return Refuse();
  const BYTE* info = data + infoAt;
  const uint64_t headerSize = Load32(info);

  BITMAPINFOHEADER header{};
  header.biSize = static_cast<DWORD>(kInfoHeaderSize);
  bool core = false;
  if (headerSize == kCoreHeaderSize) {
    // The old core header: 16-bit sizes, no compression, 3-byte colours.
    if (infoAt + kCoreHeaderSize > size) return Refuse();
    core = true;
    header.biWidth = Load16(info + 4);
    header.biHeight = static_cast<int16_t>(Load16(info + 6));
    header.biPlanes = Load16(info + 8);
    header.biBitCount = Load16(info + 10);
    header.biCompression = BI_RGB;
  } else if (headerSize >= kInfoHeaderSize && infoAt + headerSize <= size) {
    header.biWidth = static_cast<LONG>(Load32(info + 4));
    header.biHeight = static_cast<LONG>(Load32(info + 8));
    header.biPlanes = Load16(info + 12);
    header.biBitCount = Load16(info + 14);
    header.biCompression = Load32(info + 16);
    header.biXPelsPerMeter = static_cast<LONG>(Load32(info + 24));
    header.biYPelsPerMeter = static_cast<LONG>(Load32(info + 28));
    header.biClrUsed = Load32(info + 32);
  } else {
    return Refuse();
  }
  if (header.biWidth <= 0 || header.biHeight == 0 || header.biHeight == INT32_MIN || header.biPlanes != 1) {
    return Refuse();
  }
  const WORD bpp = header.biBitCount;
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return Refuse();
  if (core && bpp > 24) return Refuse();
  const bool bitfields = header.biCompression == BI_BITFIELDS;
  if (header.biCompression != BI_RGB && !(bitfields && (bpp == 16 || bpp == 32))) return Refuse();

  // Masks and colour table, between the header and the rows; never more
  // colours than the bit count can name.
  const uint64_t entryBytes = core ? 3 : 4;
  uint64_t tableAt = infoAt + headerSize;
  const uint64_t masksAt = infoAt + kInfoHeaderSize;  // inside a longer header, or right after a short one
  if (bitfields && headerSize == kInfoHeaderSize) tableAt += kMaskBytes;
  uint64_t colours = 0;
  if (bpp <= 8) {
    const uint64_t most = uint64_t{1} << bpp;
    colours = header.biClrUsed == 0 ? most : header.biClrUsed;
    if (colours > most) return Refuse();
  }
  const uint64_t tableEnd = tableAt + colours * entryBytes;
  const uint64_t offBits = fileHeader ? Load32(data + 10) : tableEnd;
  if (tableEnd > offBits || offBits > size) return Refuse();
  if (bitfields && masksAt + kMaskBytes > offBits) return Refuse();

  // The rows: each padded to 4 bytes, all inside the file.
  const uint64_t rows = header.biHeight < 0 ? -static_cast<int64_t>(header.biHeight) : header.biHeight;
  const uint64_t stride = (static_cast<uint64_t>(header.biWidth) * bpp + 31) / 32 * 4;
  const uint64_t imageBytes = stride * rows;
  if (imageBytes > size - offBits) return Refuse();

  const uint64_t outHeader = kInfoHeaderSize + (bitfields ? kMaskBytes : 0) + colours * 4;
  BYTE* out = static_cast<BYTE*>(GlobalAlloc(GPTR, static_cast<SIZE_T>(outHeader + imageBytes)));
  if (out == nullptr) return nullptr;
  header.biClrUsed = static_cast<DWORD>(colours);
  header.biClrImportant = 0;
  header.biSizeImage = static_cast<DWORD>(imageBytes);
  std::memcpy(out, &header, sizeof(header));
  BYTE* at = out + kInfoHeaderSize;
  if (bitfields) {
    std::memcpy(at, data + masksAt, kMaskBytes);
    at += kMaskBytes;
  }
  for (uint64_t n = 0; n < colours; ++n) {
    const BYTE* from = data + tableAt + n * entryBytes;
    BYTE* to = at + n * 4;
    to[0] = from[0];
    to[1] = from[1];
    to[2] = from[2];
    if ((flags & DIB_GREY) != 0) Grey(&to[0], &to[1], &to[2]);
  }
  BYTE* bits = out + outHeader;
  std::memcpy(bits, data + offBits, static_cast<size_t>(imageBytes));
  // Pixels that are colours themselves are greyed only where they are
  // 3-byte triples; other depths name their colours through the table (or
  // through masks, which are left as they are).
  if ((flags & DIB_GREY) != 0 && bpp == 24) {
    for (uint64_t y = 0; y < rows; ++y) {
      BYTE* row = bits + y * stride;
      for (uint64_t x = 0; x < static_cast<uint64_t>(header.biWidth); ++x) Grey(&row[3 * x], &row[3 * x + 1], &row[3 * x + 2]);
    }
  }
  if (bitsOffset != nullptr) *bitsOffset = static_cast<DWORD>(outHeader);
  return out;
}

void* PAGE_LoadDibFileEx(LPCWSTR file, DWORD flags, DWORD* bitsOffset, int* headerless) {
  if (bitsOffset != nullptr) *bitsOffset = 0;
  if (headerless != nullptr) *headerless = 0;
  if (file == nullptr || file[0] == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  DWORD size = 0;
  BYTE* data = ReadWholeFile(file, &size);
  if (data == nullptr) return nullptr;
  void* dib = PAGE_ParseDibFile(data, size, flags, bitsOffset, headerless);
  GlobalFree(data);
  return dib;
}

void* PAGE_LoadDibFile(LPCWSTR file, DWORD /*loadOption*/, DWORD* bitsOffset) {
  return PAGE_LoadDibFileEx(file, 0, bitsOffset, nullptr);
}

}  // extern "C"
