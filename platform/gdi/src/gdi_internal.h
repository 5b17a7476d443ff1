// What the bit-block transfers of the printer DC (gdi_blt.cpp) read of a DC.
#pragma once

#include <algorithm>
#include <vector>

#include "plat/gdi_bridge.h"
#include "win/wingdi.h"

// The driver's entry point `index` (INDEX_Drv*) from its function table;
// NULL when the driver has none.
inline PFN PlatGdi_DriverEntry(const PLAT_GDI_DEVICE* device, ULONG index) {
  const DRVENABLEDATA& data = device->driver;
  for (ULONG i = 0; data.pdrvfn != nullptr && i < data.c; ++i) {
    if (data.pdrvfn[i].iFunc == index) return data.pdrvfn[i].pfn;
  }
  return nullptr;
}

// A rectangle (right and bottom exclusive) that holds no pixel.
inline bool PlatGdi_EmptyRect(const RECTL& r) { return r.right <= r.left || r.bottom <= r.top; }

// The pixels two rectangles share; all zero when they share none.
inline RECTL PlatGdi_IntersectRect(const RECTL& a, const RECTL& b) {
  RECTL r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  if (PlatGdi_EmptyRect(r)) r = RECTL{0, 0, 0, 0};
  return r;
}

// A DC with an open page, as a transfer needs it.
struct PLAT_GDI_BLT_STATE {
  const PLAT_GDI_DEVICE* device;
  SURFOBJ* surface;
  PLAT_GDI_CLIP clip;
  POINT origin;                    // added to logical points to give device pixels
  bool brushHollow;
  COLORREF brushColor;
  int brushHatch;                  // HS_*, -1 none
  std::vector<BYTE> brushPattern;  // packed bitmap of a pattern brush
};

// FALSE (last error set) for no DC or no open page.
BOOL PlatGdi_GetBltState(HDC hdc, PLAT_GDI_BLT_STATE* state);

// The size of a packed device-independent bitmap (header, colour table or
// masks, rows), or 0 when it is not one this layer reads.
DWORD PlatGdi_PackedDibSize(const void* packedDib);

// The header and colour table of a device-independent bitmap (0 when it
// is not one this layer reads), and the size of its rows.
DWORD PlatGdi_DibInfoSize(const BITMAPINFO* info);
DWORD PlatGdi_DibImageSize(const BITMAPINFO* info);

// The bitmap selected into a memory DC, as a transfer reads it.
struct PLAT_GDI_MEMORY_BITMAP {
  std::vector<BYTE> info;  // header and colour table or masks
  std::vector<BYTE> bits;  // rows
};
// FALSE with ERROR_NOT_SUPPORTED for a DC that is not a memory DC.
BOOL PlatGdi_GetMemoryBitmap(HDC hdc, PLAT_GDI_MEMORY_BITMAP* bitmap);

// The DC's brush as the engine hands it to a driver's path entry points
// (a hatch style HS_* or -1, or a packed pattern bitmap); NULL when it
// cannot be built. The object holds the brush's bitmap and translation.
struct PLAT_GDI_ENGINE_BRUSH;
PLAT_GDI_ENGINE_BRUSH* PlatGdi_NewEngineBrush(const PLAT_GDI_DEVICE* device, SURFOBJ* surface, COLORREF color,
                                              int hatch, const std::vector<BYTE>& pattern);
BRUSHOBJ* PlatGdi_EngineBrushObject(PLAT_GDI_ENGINE_BRUSH* brush);
void PlatGdi_DeleteEngineBrush(PLAT_GDI_ENGINE_BRUSH* brush);

// A font object's description: the program's logical font, or the stock
// font that asks for the driver's first device font.
struct PLAT_GDI_FONT_DESC {
  LOGFONTW logFont;
  bool deviceDefault;
};

// What the text calls (gdi_text.cpp) read of a DC; no page needs to be open
// (measuring works without one).
struct PLAT_GDI_TEXT_STATE {
  const PLAT_GDI_DEVICE* device;
  SURFOBJ* surface;
  bool pageOpen;
  bool memory;
  PLAT_GDI_CLIP clip;              // device pixels
  PLAT_GDI_FONT_DESC font;
  COLORREF textColor;
  COLORREF bkColor;
  int bkMode;
  UINT textAlign;
  POINT origin;                    // added to logical points to give device pixels
  POINT current;                   // logical
};
// FALSE (last error set) for no DC.
BOOL PlatGdi_GetTextState(HDC hdc, PLAT_GDI_TEXT_STATE* state);
// Moves the DC's current position (logical), for TA_UPDATECP.
BOOL PlatGdi_SetCurrentPosition(HDC hdc, POINT current);
