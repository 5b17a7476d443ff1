// Private helpers of the PCL XL layer: attribute writers built from the
// encoder, and the one place where the state cache is reached.
#pragma once

#include "render/pdev.h"
#include "xl/encoder.h"
#include "xl/operators.h"
#include "xl/protocol.h"
#include "xl/state_cache.h"

namespace xl {

// Evaluates a writer and returns -1 from the calling writer when it failed.
#define XL_TRY(expr)         \
  do {                       \
    if ((expr) != 0) {       \
      return -1;             \
    }                        \
  } while (0)

inline XL_STATE_CACHE* Cache(PDEV* pdev) { return &pdev->xlCache; }

// Every change of a cached value goes through here, so that a PopGS knows
// whether the device state it restores still matches the cache.
void NoteChange(XL_STATE_CACHE* cache);
// A page-transform operator makes a clip in force unknown.
void InvalidateClip(PDEV* pdev);

// Bytes per point of a PointType value (2 or 4), 0 for an unknown type.
DWORD PointTypeBytes(BYTE type);

// ---- attributes (value, then identifier) ----
inline int AttrUByte(PDEV* p, BYTE v, UINT attr) {
  XL_TRY(XL_WriteUByteValue(p, v));
  return XL_WriteAttrId(p, attr);
}
inline int AttrUInt16(PDEV* p, WORD v, UINT attr) {
  XL_TRY(XL_WriteUInt16Value(p, v));
  return XL_WriteAttrId(p, attr);
}
inline int AttrUInt32(PDEV* p, DWORD v, UINT attr) {
  XL_TRY(XL_WriteUInt32Value(p, v));
  return XL_WriteAttrId(p, attr);
}
inline int AttrSInt16(PDEV* p, SHORT v, UINT attr) {
  XL_TRY(XL_WriteSInt16Value(p, v));
  return XL_WriteAttrId(p, attr);
}
inline int AttrReal32(PDEV* p, FLOAT v, UINT attr) {
  XL_TRY(XL_WriteReal32Value(p, v));
  return XL_WriteAttrId(p, attr);
}
inline int AttrUInt16XY(PDEV* p, WORD x, WORD y, UINT attr) {
  XL_TRY(XL_WriteUInt16XY(p, x, y));
  return XL_WriteAttrId(p, attr);
}
inline int AttrSInt16XY(PDEV* p, SHORT x, SHORT y, UINT attr) {
  XL_TRY(XL_WriteSInt16XY(p, x, y));
  return XL_WriteAttrId(p, attr);
}
inline int AttrReal32XY(PDEV* p, FLOAT x, FLOAT y, UINT attr) {
  XL_TRY(XL_WriteReal32XY(p, x, y));
  return XL_WriteAttrId(p, attr);
}
inline int AttrUByteArray(PDEV* p, DWORD n, const BYTE* bytes, UINT attr) {
  XL_TRY(XL_WriteUByteArray(p, n, bytes));
  return XL_WriteAttrId(p, attr);
}

// An operator without attributes.
inline int Op(PDEV* p, BYTE code) { return XL_WriteOperator(p, code); }

}  // namespace xl
