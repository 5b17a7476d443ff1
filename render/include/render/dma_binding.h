// Settings through the data access library.
//
// The graphics library keeps no value code of its own: every feature value
// of a PDEV's device mode and second settings buffer is read and written by
// dmaccess, loaded at run time from this library's own folder by the file
// name in string 32766 of this library's string table, and its two entry
// points bound by name on first use. The core library as the graphics
// library carries it (core_gfx) routes its DM_GetValue and DM_SetValue here,
// so every core routine inside the graphics library reads settings this
// way.
//
// One binding per process: live PDEVs each hold one use; the last use
// frees the library and forgets the bound entry points.
#pragma once

#include "core/feature_table.h"
#include "win/types.h"

// String of this library's own string table that names dmaccess.
#define GFX_IDS_DMACCESS_FILE 32766

extern "C" {

// Takes one use of the library. On the first use it loads the library from
// the folder of `module` (the graphics library) by the file name of
// string 32766 of `module`; a failed load gives its use back. Nonzero when
// the library is usable.
BOOL GFX_DmaLoad(HMODULE module);
// Gives one use back; the last one frees the library and forgets both
// bound entry points. Nothing happens without a use.
void GFX_DmaUnload(void);

// Reads a feature value: the value slot receives the number, or for texts
// (type 6) and blocks (type 9) the value's address inside the caller's
// buffers. Feature 36905 reads 1 (type 1, size 4) without the library.
// Status 16 when no library is loaded or "dma_GetValue" cannot be bound,
// else the library's status (low 16 bits).
DMRESULT GFX_DmaGetValue(DM_FEATURE_ID id, const void* devmode, const void* second, DM_VALUE_TYPE* type,
                         uint32_t* size, void* value);
// Writes a feature value through "dma_SetValue"; status 16 when it cannot
// be bound.
DMRESULT GFX_DmaSetValue(DM_FEATURE_ID id, void* devmode, void* second, DM_VALUE_TYPE type, uint32_t size,
                         const void* value);

// The uses taken and the loaded library (NULL when none), for the checks
// of the PDEV life cycle.
LONG GFX_DmaUseCount(void);
HMODULE GFX_DmaLibrary(void);

}  // extern "C"
