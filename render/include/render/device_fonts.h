// Device fonts of a PDEV and the process-wide glyph set.
//
// The printer's resident fonts are the description's type-11 records; each
// becomes a DEVICE_FONT_ENTRY on the PDEV's private heap when the PDEV is
// created. The engine's default font (DEVINFO) is the device font that
// feature 384 names by its identifier. The glyph set of the codes 0..255 is
// built once when the driver is enabled and shared by every PDEV.
#pragma once

#include "render/pdev.h"
#include "win/types.h"
#include "win/winddi.h"

#define DEVICE_FONT_FACE_CHARS 32
#define DEVICE_FONT_XL_NAME_BYTES 16
#define DEVICE_FONT_DEFAULT_SYMBOL_SET 590

struct DEVICE_FONT_ENTRY {
  WCHAR faceName[DEVICE_FONT_FACE_CHARS + 1];
  char xlName[DEVICE_FONT_XL_NAME_BYTES + 1];  // blank-padded PCL XL font name
  WORD symbolSet;
  DWORD identifier;                           // from the hexadecimal text; 0xFFFFFFFF when absent
  BYTE pitchAndFamily;
  BYTE charSet;
  WORD weight;
  BYTE italic;
};

extern "C" {

// Creates GFX_GlyphSetLock and the shared glyph set of the codes 0..255.
// TRUE when the glyph set exists.
BOOL FONT_InitGlyphSetCache(void);
// Frees the shared glyph set under the lock, then deletes the lock.
void FONT_FreeGlyphSetCache(void);
// The shared glyph set (NULL before FONT_InitGlyphSetCache); callers that
// hand it out hold GFX_GlyphSetLock (FONT_LockGlyphSets).
const FD_GLYPHSET* FONT_SharedGlyphSet(void);
// The glyph set of the Shift-JIS device fonts (character set 128), built
// once from resource 260 of type 6 of the resource module and kept until
// FONT_FreeGlyphSetCache; NULL when the resource is missing or malformed.
// The caller holds GFX_GlyphSetLock.
const FD_GLYPHSET* FONT_ShiftJisGlyphSet(void);
void FONT_LockGlyphSets(void);
void FONT_UnlockGlyphSets(void);

// Reads the model's device fonts into the PDEV (on its private heap). TRUE
// when device fonts were loaded; FALSE when there are none or on failure,
// and the PDEV then has no device fonts.
BOOL FONT_BuildDeviceFontList(PDEV* pdev);
// Fills lfDefaultFont of `info` from the device font that feature 384
// names: face name, height -(resolution x feature 385 / 720), weight 400,
// character set and pitch and family of the font. FALSE without device
// fonts.
BOOL FONT_FillDefaultDeviceFont(const PDEV* pdev, DEVINFO* info);

}  // extern "C"
