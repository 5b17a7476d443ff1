// The picture file of a picture stamp: a device-independent bitmap file
// named in the settings, so read as outside input. Every size and offset of
// its headers is checked against the file's length before a byte is used;
// the result is a packed bitmap (40-byte header, masks or colour table, rows)
// in the form StretchDIBits takes.
#include <cstring>

#include "ui/stamps.h"
#include "win/error.h"
#include "win/file.h"
#include "win/heap.h"

namespace {

constexpr DWORD kFileHeaderSize = 14;
constexpr DWORD kInfoHeaderSize = 40;
constexpr DWORD kMaskBytes = 12;

DWORD Load32(const BYTE* p) { return DWORD{p[0]} | DWORD{p[1]} << 8 | DWORD{p[2]} << 16 | DWORD{p[3]} << 24; }
WORD Load16(const BYTE* p) { return static_cast<WORD>(p[0] | p[1] << 8); }

void* Refuse(void* data) {
  if (data != nullptr) GlobalFree(data);
  SetLastError(ERROR_BAD_FORMAT);
  return nullptr;
}

// The whole file into a global-heap block; NULL (last error set) when it
// cannot be read.
BYTE* ReadWholeFile(LPCWSTR file, DWORD* size) {
  HANDLE handle = CreateFileW(file, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                              nullptr);
  if (handle == INVALID_HANDLE_VALUE) return nullptr;
  DWORD high = 0;
  const DWORD length = GetFileSize(handle, &high);
  BYTE* data = nullptr;
  if (length == INVALID_FILE_SIZE || high != 0) {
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

extern "C" void* PAGE_LoadDibFile(LPCWSTR file, DWORD /*loadOption*/, DWORD* bitsOffset) {
  if (bitsOffset != nullptr) *bitsOffset = 0;
  if (file == nullptr || file[0] == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  DWORD size = 0;
  BYTE* data = ReadWholeFile(file, &size);
  if (data == nullptr) return nullptr;
  if (size < kFileHeaderSize + kInfoHeaderSize || data[0] != 'B' || data[1] != 'M') return Refuse(data);

  const uint64_t offBits = Load32(data + 10);
  const BYTE* info = data + kFileHeaderSize;
  const uint64_t headerSize = Load32(info);
  BITMAPINFOHEADER header;
  std::memcpy(&header, info, sizeof(header));
  header.biSize = Load32(info);
  header.biWidth = static_cast<LONG>(Load32(info + 4));
  header.biHeight = static_cast<LONG>(Load32(info + 8));
  header.biPlanes = Load16(info + 12);
  header.biBitCount = Load16(info + 14);
  header.biCompression = Load32(info + 16);
  header.biXPelsPerMeter = static_cast<LONG>(Load32(info + 24));
  header.biYPelsPerMeter = static_cast<LONG>(Load32(info + 28));
  header.biClrUsed = Load32(info + 32);

  // The header itself.
  if (headerSize < kInfoHeaderSize || kFileHeaderSize + headerSize > size) return Refuse(data);
  if (header.biWidth <= 0 || header.biHeight == 0 || header.biHeight == INT32_MIN || header.biPlanes != 1) {
    return Refuse(data);
  }
  const WORD bpp = header.biBitCount;
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return Refuse(data);
  const bool bitfields = header.biCompression == BI_BITFIELDS;
  if (header.biCompression != BI_RGB && !(bitfields && (bpp == 16 || bpp == 32))) return Refuse(data);

  // Masks and colour table, between the header and the rows.
  uint64_t tableAt = kFileHeaderSize + headerSize;
  uint64_t masksAt = kFileHeaderSize + kInfoHeaderSize;  // inside a longer header, or right after a short one
  if (bitfields && headerSize == kInfoHeaderSize) tableAt += kMaskBytes;
  uint64_t colours = 0;
  if (bpp <= 8) {
    const uint64_t most = uint64_t{1} << bpp;
    colours = header.biClrUsed == 0 ? most : header.biClrUsed;
    if (colours > most) return Refuse(data);
  }
  if (tableAt + colours * 4 > offBits || offBits > size) return Refuse(data);
  if (bitfields && masksAt + kMaskBytes > offBits) return Refuse(data);

  // The rows: each padded to 4 bytes, all inside the file.
  const uint64_t rows = header.biHeight < 0 ? -static_cast<int64_t>(header.biHeight) : header.biHeight;
  const uint64_t stride = (static_cast<uint64_t>(header.biWidth) * bpp + 31) / 32 * 4;
  const uint64_t imageBytes = stride * rows;
  if (imageBytes > size - offBits) return Refuse(data);

  const uint64_t outHeader = kInfoHeaderSize + (bitfields ? kMaskBytes : 0) + colours * 4;
  BYTE* out = static_cast<BYTE*>(GlobalAlloc(GPTR, static_cast<SIZE_T>(outHeader + imageBytes)));
  if (out == nullptr) {
    GlobalFree(data);
    return nullptr;
  }
  header.biSize = kInfoHeaderSize;
  header.biClrUsed = static_cast<DWORD>(colours);
  header.biClrImportant = 0;
  header.biSizeImage = static_cast<DWORD>(imageBytes);
  std::memcpy(out, &header, sizeof(header));
  BYTE* at = out + kInfoHeaderSize;
  if (bitfields) {
    std::memcpy(at, data + masksAt, kMaskBytes);
    at += kMaskBytes;
  }
  std::memcpy(at, data + tableAt, static_cast<size_t>(colours * 4));
  std::memcpy(out + outHeader, data + offBits, static_cast<size_t>(imageBytes));
  GlobalFree(data);
  if (bitsOffset != nullptr) *bitsOffset = static_cast<DWORD>(outHeader);
  return out;
}
