// A memory DC over a 32-bit top-down bitmap, for tests that read back the
// pixels a drawing call made (0x00RRGGBB, rows top first).
#pragma once

#include "win/wingdi.h"

namespace gditest {

struct MemorySurface {
  HDC dc = nullptr;
  HGDIOBJ bitmap = nullptr, old = nullptr;
  DWORD* bits = nullptr;
  // false when the DC or the bitmap cannot be made.
  bool Make(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* rows = nullptr;
    dc = CreateCompatibleDC(nullptr);
    bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &rows, nullptr, 0);
    bits = static_cast<DWORD*>(rows);
    if (dc == nullptr || bitmap == nullptr) return false;
    old = SelectObject(dc, bitmap);
    return true;
  }
  void Free() {
    if (dc != nullptr && old != nullptr) SelectObject(dc, old);
    if (bitmap != nullptr) DeleteObject(bitmap);
    if (dc != nullptr) DeleteDC(dc);
    dc = nullptr;
    bitmap = old = nullptr;
    bits = nullptr;
  }
};

}  // namespace gditest
