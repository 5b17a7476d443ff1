// Sending the private escapes to the graphics library.
#include "ui/private_escape.h"

#include <cstring>

#include "win/heap.h"

int UI_SendEscape(HDC dc, int code, int inputSize, const void* input, int outputSize, void* output) {
  return ExtEscape(dc, code, inputSize, static_cast<LPCSTR>(input), outputSize, static_cast<LPSTR>(output));
}

int UI_SendEscapeValue(HDC dc, int code, DWORD value, int outputSize, void* output) {
  return UI_SendEscape(dc, code, sizeof(value), &value, outputSize, output);
}

void* UI_ReadKeptBlock(HDC dc, int code, DWORD* size) {
  if (size != nullptr) *size = 0;
  WORD selector = 0;
  DWORD kept = 0;
  if (UI_SendEscape(dc, code, sizeof(selector), &selector, sizeof(kept), &kept) <= 0 || kept == 0) return nullptr;
  // ExtEscape takes int sizes: a block the graphics library claims to be
  // larger than that cannot be asked for.
  if (kept > 0x7FFFFFFFu) return nullptr;
  void* block = GlobalAlloc(GMEM_FIXED | GMEM_ZEROINIT, kept);
  if (block == nullptr) return nullptr;
  selector = 1;
  if (UI_SendEscape(dc, code, sizeof(selector), &selector, static_cast<int>(kept), block) <= 0) {
    GlobalFree(block);
    return nullptr;
  }
  if (size != nullptr) *size = kept;
  return block;
}
