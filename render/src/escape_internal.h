// Shared by the escape files: little-endian loads and stores, and the
// handlers of the codes that have files of their own. Every handler gets
// the sizes as passed (0 for a missing buffer) and returns the escape's
// result.
#pragma once

#include "render/escape.h"
#include "win/types.h"

struct PDEV;

inline DWORD EscLoad32(const BYTE* p) {
  return static_cast<DWORD>(p[0]) | static_cast<DWORD>(p[1]) << 8 | static_cast<DWORD>(p[2]) << 16 |
         static_cast<DWORD>(p[3]) << 24;
}
inline WORD EscLoad16(const BYTE* p) { return static_cast<WORD>(p[0] | p[1] << 8); }
inline void EscStore32(BYTE* p, DWORD v) {
  p[0] = static_cast<BYTE>(v);
  p[1] = static_cast<BYTE>(v >> 8);
  p[2] = static_cast<BYTE>(v >> 16);
  p[3] = static_cast<BYTE>(v >> 24);
}
inline void EscStore16(BYTE* p, WORD v) {
  p[0] = static_cast<BYTE>(v);
  p[1] = static_cast<BYTE>(v >> 8);
}

// Application escapes (escape_app.cpp, escape_image.cpp).
ULONG GFX_EscAppControl(PDEV* pdev, ULONG cjIn, const BYTE* in, ULONG cjOut, BYTE* out);
ULONG GFX_EscColorOverride(PDEV* pdev, ULONG cjIn, const BYTE* in);
ULONG GFX_EscDocumentSettings(PDEV* pdev, ULONG cjIn, const BYTE* in, ULONG cjOut, BYTE* out);
ULONG GFX_EscKeepBlob(PDEV* pdev, ULONG cjIn, const BYTE* in);
ULONG GFX_EscImageBlock(PDEV* pdev, ULONG cjIn, const BYTE* in);

// Stamp protocol and annotation texts (escape_stamp.cpp).
ULONG GFX_EscStampPageInfo(PDEV* pdev, ULONG cjIn, const BYTE* in, ULONG cjOut, BYTE* out);
ULONG GFX_EscStampMode(PDEV* pdev, ULONG cjIn, const BYTE* in, ULONG cjOut, BYTE* out);
ULONG GFX_EscStampSection2(PDEV* pdev, ULONG cjIn, const BYTE* in, ULONG cjOut, BYTE* out);
ULONG GFX_EscStampPlacement(PDEV* pdev, ULONG cjIn, const BYTE* in);
ULONG GFX_EscGetAnnotationTexts(PDEV* pdev, ULONG cjOut, BYTE* out);
ULONG GFX_EscSetAnnotationTexts(PDEV* pdev, ULONG cjIn, const BYTE* in);
