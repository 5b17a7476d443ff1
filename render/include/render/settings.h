// Typed reads and writes of a PDEV's settings. Each reads the PDEV's
// working device mode and second settings buffer through the data access
// library (render/dma_binding.h); a read that fails gives 0 (or NULL), and
// callers treat such a setting as unset.
#pragma once

#include "core/feature_table.h"
#include "win/types.h"

struct PDEV;

// Settings the PDEV set-up and the device capabilities read.
#define GFX_FEATURE_ORIENTATION 7
#define GFX_FEATURE_PAPER_SIZE 8
#define GFX_FEATURE_RESOLUTION 20
#define GFX_FEATURE_OUTPUT_PAPER 262
#define GFX_FEATURE_COLOR_MODE 270
#define GFX_FEATURE_FONT_SUBSTITUTION 292
#define GFX_FEATURE_JOB_TYPE 334
#define GFX_FEATURE_EDGE_TO_EDGE 383
#define GFX_FEATURE_DEFAULT_FONT 384
#define GFX_FEATURE_DEFAULT_FONT_SIZE 385
#define GFX_FEATURE_TRAILER_MARGINS 387
#define GFX_FEATURE_TRUE_COLOUR 464
#define GFX_FEATURE_NO_JOURNAL 1333
#define GFX_FEATURE_NO_DEVICE_FONTS 1343
#define GFX_FEATURE_RESET_DUPLEX 1350

// Output paper code meaning "no separate output size".
#define GFX_OUTPUT_SAME_AS_PAPER 267

extern "C" {

// The value's low 16 bits; 0 when the read fails.
WORD GFX_GetSettingWord(const PDEV* pdev, DM_FEATURE_ID id);
// The 32-bit value; 0 when the read fails.
DWORD GFX_GetSettingLong(const PDEV* pdev, DM_FEATURE_ID id);
// The address of a text or block value inside the PDEV's buffers; NULL
// when the read fails.
const void* GFX_GetSettingText(const PDEV* pdev, DM_FEATURE_ID id);
// Writes a 16-bit value (type 2, size 2). The write's status.
DMRESULT GFX_SetSettingWord(PDEV* pdev, DM_FEATURE_ID id, WORD value);

// For a reset of a direct-fax PDEV: copies the 16-bit features 376, 377,
// 379, 380 and 381 and the texts 374 (settings-bundle file) and 375
// (one-time file) from the old device mode into the new one. A feature that
// cannot be read is left as it is in the new device mode. 0, or -1 when a
// device mode is missing or a write fails.
int GFX_CarryBundleSettings(void* newDevmode, const void* oldDevmode);

}  // extern "C"
