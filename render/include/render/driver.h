// The driver shell of the graphics library: the workers behind the
// driver-level entry points and the PDEV life cycle. The exported entry
// points (the library's own file) check nothing themselves beyond what
// they state: they call these and write the trace lines.
#pragma once

#include "render/pdev.h"
#include "win/types.h"
#include "win/winddi.h"

// The driver version handed to the engine and the lowest engine version
// the driver works with.
#define GFX_DRIVER_VERSION DDI_DRIVER_VERSION_NT5
#define GFX_MIN_ENGINE_VERSION 0x00020000
// Entries in the function table.
#define GFX_FUNCTION_COUNT 25

// Hooks of the device surface: every drawing call the driver renders.
#define GFX_SURFACE_HOOKS                                                                              \
  (HOOK_BITBLT | HOOK_STRETCHBLT | HOOK_TEXTOUT | HOOK_STROKEPATH | HOOK_FILLPATH | HOOK_STROKEANDFILLPATH | \
   HOOK_COPYBITS | HOOK_STRETCHBLTROP)
static_assert(GFX_SURFACE_HOOKS == 0x24EB, "the device surface hooks 0x24EB");

// Size of the working device mode's private part in the short form.
#define GFX_SHORT_DRIVER_EXTRA 1384

extern "C" {

// Fills `data` with the driver version and the table of `count` entries,
// creates GFX_DescriptionLock and the shared glyph set. FALSE with
// ERROR_BAD_DRIVER_LEVEL for an engine version below 0x20000 or cj below
// 16; FALSE with ERROR_INVALID_PARAMETER without `data`.
BOOL GFX_EnableDriver(ULONG engineVersion, ULONG cj, DRVENABLEDATA* data, DRVFN* table, ULONG count);
// Deletes GFX_DescriptionLock and frees the shared glyph set.
void GFX_DisableDriver(void);
// DRVQUERY_USERMODE: *needed = 4; with a buffer of 4 bytes or more it
// receives 1 (a user-mode driver). ERROR_INSUFFICIENT_BUFFER for a smaller
// buffer, ERROR_INVALID_PARAMETER for another mode or no needed-size output.
BOOL GFX_QueryDriverInfo(DWORD mode, PVOID buffer, DWORD bufferBytes, PDWORD needed);

// Creates a PDEV for the device mode (5,896 bytes: the full device mode and
// its PDEV_SETUP_TRAILER) and fills GDIINFO and DEVINFO. NULL on any
// failure, with everything taken so far released.
PDEV* GFX_EnablePdev(const DEVMODEW* devmode, LPWSTR logAddress, ULONG patternCount, HSURF* patterns,
                     ULONG capsBytes, ULONG* caps, ULONG devInfoBytes, DEVINFO* devInfo, HDEV hdev,
                     LPWSTR deviceName, HANDLE printer);
// Stores the engine device of a valid PDEV.
void GFX_CompletePdev(PDEV* pdev, HDEV hdev);
// Moves an open document from the old PDEV into the new one.
BOOL GFX_ResetPdev(PDEV* oldPdev, PDEV* newPdev);
// Releases a PDEV and the uses of the data access library and of the
// resource module it held.
void GFX_DisablePdev(PDEV* pdev);
// The device surface of the logical paper's imageable area; NULL on
// failure.
HSURF GFX_EnableSurface(PDEV* pdev);
void GFX_DisableSurface(PDEV* pdev);

// Frees what a PDEV owns and destroys its private heap (which also frees
// the record). NULL is ignored.
void GFX_FreePdev(PDEV* pdev);

// The PDEV of an engine surface (its dhpdev), checked; NULL with
// ERROR_INVALID_PARAMETER when it fails the check.
PDEV* GFX_PdevOfSurface(const SURFOBJ* surface);

}  // extern "C"
