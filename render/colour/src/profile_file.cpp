// Reading an ICC profile file of the layer into memory for the parser.
#include <vector>

#include "colour/profile_xform.h"
#include "win/file.h"

extern "C" int CLR_LoadIccProfile(PROFILE_XFORM* xform, LPCWSTR path) {
  if (xform == nullptr) return CLR_ICC_NO_XFORM;
  CLR_ResetProfile(xform);
  if (path == nullptr || path[0] == 0) return CLR_ICC_CANNOT_OPEN;
  HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return CLR_ICC_CANNOT_OPEN;
  int result = CLR_ICC_OK;
  DWORD high = 0;
  const DWORD size = GetFileSize(file, &high);
  // A profile larger than any RGB profile needs is refused before it is read.
  if (size == INVALID_FILE_SIZE || high != 0 || size > CLR_ICC_MAX_BYTES) {
    result = CLR_ICC_READ_FAILED;
  } else {
    std::vector<BYTE> bytes;
    try {
      bytes.resize(size);
    } catch (...) {
      result = CLR_ICC_NO_MEMORY;
    }
    DWORD total = 0;
    // Reads until the count is reached or the file ends.
    while (result == CLR_ICC_OK && total < size) {
      DWORD got = 0;
      if (!ReadFile(file, bytes.data() + total, size - total, &got, nullptr)) result = CLR_ICC_READ_FAILED;
      if (got == 0) break;
      total += got;
    }
    if (result == CLR_ICC_OK) result = CLR_LoadIccProfileFromMemory(xform, bytes.data(), total);
  }
  if (!CloseHandle(file) && result == CLR_ICC_OK) {
    CLR_ResetProfile(xform);
    result = CLR_ICC_CLOSE_FAILED;
  }
  return result;
}
