// What the bit-block transfers of the printer DC (gdi_blt.cpp) read of a DC.
#pragma once

#include <vector>

#include "plat/gdi_bridge.h"
#include "win/wingdi.h"

// A DC with an open page, as a transfer needs it.
struct PLAT_GDI_BLT_STATE {
  const PLAT_GDI_DEVICE* device;
  SURFOBJ* surface;
  PLAT_GDI_CLIP clip;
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
