// The engine's side of the driver interface: what the program that plays
// the graphics engine (host/engine, tests) uses to create the engine
// devices a driver's PDEV belongs to and to look at the objects the driver
// made through the Eng* services.
#pragma once

#include "win/winddi.h"

// What the engine knows of a surface.
struct PLAT_SURFACE_INFO {
  USHORT type;       // STYPE_*
  SIZEL size;
  ULONG format;      // BMF_*
  DHSURF dhsurf;
  HDEV hdev;         // NULL until associated
  FLONG hooks;       // given to EngAssociateSurface
  LONG lockCount;
};

struct PLAT_PALETTE_INFO {
  ULONG mode;        // PAL_*
  ULONG colorCount;
  FLONG red, green, blue;
};

// A new engine device; NULL without memory.
PCL_EXPORT HDEV PlatDdi_CreateDevice(void);
// Deletes a device made by PlatDdi_CreateDevice. FALSE for an unknown one.
PCL_EXPORT BOOL PlatDdi_DeleteDevice(HDEV hdev);
// The PDEV the driver made for the device: surfaces associated with the
// device report it in SURFOBJ.dhpdev.
PCL_EXPORT BOOL PlatDdi_SetDevicePdev(HDEV hdev, DHPDEV pdev);

PCL_EXPORT BOOL PlatDdi_GetSurfaceInfo(HSURF surface, PLAT_SURFACE_INFO* info);
PCL_EXPORT BOOL PlatDdi_GetPaletteInfo(HPALETTE palette, PLAT_PALETTE_INFO* info);
// Surfaces and palettes alive, and blocks of EngAllocMem not freed: tests
// check that a driver gives back what it took.
PCL_EXPORT LONG PlatDdi_LiveSurfaces(void);
PCL_EXPORT LONG PlatDdi_LivePalettes(void);
PCL_EXPORT LONG PlatDdi_LiveBlocks(void);
