// The machine's TrueType faces, as the driver needs them when it lists its
// device fonts: a device font named like an installed TrueType face is not
// reported to the engine, so that the application's choice of that name
// keeps the TrueType face (substitution can still pick the device font).
#pragma once

#include "win/types.h"

extern "C" {

// The family names of the system's TrueType fonts (EnumFontFamiliesExW on
// the screen's DC, once to measure and once to copy), each zero-terminated,
// the list ended by an empty text. A new buffer the caller frees with
// EngFreeMem; NULL without a screen DC or memory. Families of other font
// types (CFF outlines) are left out.
WCHAR* FONT_GetSystemTrueTypeFaces(void);
// TRUE when `name` is one of the faces of such a list (exact comparison);
// FALSE for a null list or name.
BOOL FONT_IsSystemTrueTypeFace(const WCHAR* faces, LPCWSTR name);

}  // extern "C"
