// Colour translation objects and the engine's pattern brushes with the
// driver's realization.
#include <mutex>
#include <new>
#include <unordered_set>

#include "win/error.h"
#include "win/winddi.h"

namespace {

// Builds colour translations and pattern brushes, hands them out as plain XLATEOBJ and BRUSHOBJ
// pointers, and keeps the private state behind each in a larger struct. Every object created here
// is entered in a set under g_lock, and functions that need the private state look the pointer up
// there first. A brush is realized on demand: the first request calls the driver's callback, which
// allocates its block through BRUSHOBJ_pvAllocRbrush, and later requests return that block.
struct ENG_XLATE {
  XLATEOBJ xo{};    // first: the driver sees only this
  ULONG srcBits = 0;
  FLONG masks[3]{};
  ULONG* table = nullptr;
};

struct ENG_BRUSH {
  BRUSHOBJ bo{};    // first
  SURFOBJ* target = nullptr;
  HSURF pattern = nullptr;
  // Borrowed: deleting the brush leaves the translation alone, so its creator still has to delete
  // it.
  XLATEOBJ* xlate = nullptr;
  ULONG hatch = 0;
  PFN_DrvRealizeBrush realize = nullptr;
  void* realized = nullptr;
  bool realizing = false;
  bool failed = false;
};

// Guards both sets and g_uniq. It is not recursive, so code that holds it must not call a function
// that takes it again.
std::mutex g_lock;
std::unordered_set<ENG_XLATE*> g_xlates;
std::unordered_set<ENG_BRUSH*> g_brushes;
ULONG g_uniq = 1;

ENG_XLATE* FindXlate(XLATEOBJ* pxlo) {
  // The cast pointer is only compared by address, so an object the engine did not make, such as a
  // solid brush on the stack, is never read as the larger struct. The caller holds g_lock.
  auto* x = reinterpret_cast<ENG_XLATE*>(pxlo);
  return g_xlates.count(x) ? x : nullptr;
}

ENG_BRUSH* FindBrush(BRUSHOBJ* pbo) {
  auto* b = reinterpret_cast<ENG_BRUSH*>(pbo);
  return g_brushes.count(b) ? b : nullptr;
}

// One channel of a bit-field pixel scaled to eight bits.
ULONG Channel(ULONG value, FLONG mask) {
  // With no bit set, the shift loop below would never find its end.
  if (mask == 0) return 0;
  ULONG shift = 0;
  while (((mask >> shift) & 1) == 0) ++shift;
  const ULONG bits = __builtin_popcount(mask);
  ULONG v = (value & mask) >> shift;
  if (bits >= 8) return v >> (bits - 8);
  // Widen by repeating the high bits, so that the largest value is 255.
  ULONG out = 0;
  int filled = 0;
  while (filled < 8) {
    // Five bits holding 31 become 1023 once ten bits are filled, and the final shift by two leaves
    // 255. Six bits holding 32 become 2080 in twelve bits, and the shift by four leaves 130.
    out = (out << bits) | v;
    filled += static_cast<int>(bits);
  }
  return out >> (filled - 8);
}

}  // namespace

ULONG XLATEOBJ_iXlate(XLATEOBJ* pxlo, ULONG iColor) {
  if (pxlo == nullptr) return iColor;
  if (pxlo->flXlate & XO_TABLE) {
    // The public fields are enough here, so this path takes no lock; an index past the table gives
    // 0.
    return (pxlo->pulXlate != nullptr && iColor < pxlo->cEntries) ? pxlo->pulXlate[iColor] : 0;
  }
  std::lock_guard<std::mutex> hold(g_lock);
  ENG_XLATE* x = FindXlate(pxlo);
  if (x == nullptr || (pxlo->flXlate & XO_TRIVIAL)) return iColor;
  switch (pxlo->iSrcType) {
    case PAL_BGR:
      return iColor & 0x00FFFFFF;
    case PAL_RGB:
      // Swaps the first and third bytes: 0xFF0000 becomes 0x0000FF.
      return ((iColor & 0xFF) << 16) | (iColor & 0xFF00) | ((iColor >> 16) & 0xFF);
    case PAL_BITFIELDS:
      return (Channel(iColor, x->masks[0]) << 16) | (Channel(iColor, x->masks[1]) << 8) | Channel(iColor, x->masks[2]);
    default:
      return iColor;
  }
}

XLATEOBJ* PlatDdi_CreateXlate(ULONG srcMode, ULONG srcBits, ULONG count, const ULONG* colors, FLONG red, FLONG green,
                              FLONG blue) {
  const bool indexed = srcMode == PAL_INDEXED;
  const bool bitsOk = indexed ? (srcBits == 1 || srcBits == 4 || srcBits == 8)
                              : (srcBits == 16 || srcBits == 24 || srcBits == 32);
  if (!bitsOk || (indexed && (count == 0 || colors == nullptr || count > 256)) ||
      (srcMode == PAL_BITFIELDS && (red == 0 || green == 0 || blue == 0)) ||
      (!indexed && srcMode != PAL_BGR && srcMode != PAL_RGB && srcMode != PAL_BITFIELDS)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  ENG_XLATE* x = new (std::nothrow) ENG_XLATE();
  if (x == nullptr) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  x->srcBits = srcBits;
  x->masks[0] = red;
  x->masks[1] = green;
  x->masks[2] = blue;
  x->xo.iSrcType = static_cast<USHORT>(srcMode);
  x->xo.iDstType = PAL_BGR;
  if (indexed) {
    x->table = new (std::nothrow) ULONG[count];
    if (x->table == nullptr) {
      delete x;
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return nullptr;
    }
    // The colours are copied, so the caller's array is not needed after the call; the top byte is
    // cleared.
    for (ULONG i = 0; i < count; ++i) x->table[i] = colors[i] & 0x00FFFFFF;
    x->xo.flXlate = XO_TABLE;
    x->xo.cEntries = count;
    x->xo.pulXlate = x->table;
  } else if (srcMode == PAL_BGR && srcBits == 24) {
    // A 24-bit blue, green, red source already holds device colours.
    x->xo.flXlate = XO_TRIVIAL;
  }
  std::lock_guard<std::mutex> hold(g_lock);
  x->xo.iUniq = g_uniq++;
  g_xlates.insert(x);
  return &x->xo;
}

void PlatDdi_DeleteXlate(XLATEOBJ* pxlo) {
  std::lock_guard<std::mutex> hold(g_lock);
  ENG_XLATE* x = FindXlate(pxlo);
  if (x == nullptr) return;
  g_xlates.erase(x);
  delete[] x->table;
  delete x;
}

// ---- brushes ----

BRUSHOBJ* PlatDdi_CreatePatternBrush(SURFOBJ* target, HSURF pattern, XLATEOBJ* xlate, ULONG hatch,
                                     PFN_DrvRealizeBrush realize) {
  if (pattern == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  ENG_BRUSH* b = new (std::nothrow) ENG_BRUSH();
  if (b == nullptr) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  b->bo.iSolidColor = BRUSHOBJ_NOT_SOLID;
  b->target = target;
  b->pattern = pattern;
  b->xlate = xlate;
  b->hatch = hatch;
  b->realize = realize;
  std::lock_guard<std::mutex> hold(g_lock);
  g_brushes.insert(b);
  return &b->bo;
}

void PlatDdi_DeleteBrush(BRUSHOBJ* pbo) {
  std::lock_guard<std::mutex> hold(g_lock);
  ENG_BRUSH* b = FindBrush(pbo);
  if (b == nullptr) return;
  g_brushes.erase(b);
  EngFreeMem(b->realized);
  delete b;
}

BOOL PlatDdi_GetBrushPattern(BRUSHOBJ* pbo, SURFOBJ** pattern, XLATEOBJ** xlate) {
  HSURF handle;
  {
    std::lock_guard<std::mutex> hold(g_lock);
    ENG_BRUSH* b = FindBrush(pbo);
    if (b == nullptr) return FALSE;
    // Only the handle is copied under the lock; the surface is locked after g_lock is released.
    handle = b->pattern;
    if (xlate) *xlate = b->xlate;
  }
  SURFOBJ* so = EngLockSurface(handle);
  if (so == nullptr) return FALSE;
  EngUnlockSurface(so);  // the brush's owner keeps the bitmap alive
  if (pattern) *pattern = so;
  return TRUE;
}

PVOID BRUSHOBJ_pvAllocRbrush(BRUSHOBJ* pbo, ULONG cj) {
  std::lock_guard<std::mutex> hold(g_lock);
  ENG_BRUSH* b = FindBrush(pbo);
  if (b == nullptr || cj == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  void* block = EngAllocMem(FL_ZERO_MEMORY, cj, 0);
  if (block == nullptr) return nullptr;
  // The old block goes only once the new one exists, so a failed allocation leaves the earlier
  // realization in place.
  EngFreeMem(b->realized);
  b->realized = block;
  pbo->pvRbrush = block;
  return block;
}

PVOID BRUSHOBJ_pvGetRbrush(BRUSHOBJ* pbo) {
  if (pbo == nullptr) return nullptr;
  ENG_BRUSH* b;
  HSURF pattern;
  {
    std::lock_guard<std::mutex> hold(g_lock);
    b = FindBrush(pbo);
    // A brush that is not registered has only its public field to answer with.
    if (b == nullptr) return pbo->pvRbrush;
    if (b->realized != nullptr) return b->realized;
    // A driver that refused once, or a realization asking for itself, is
    // not asked again.
    if (b->failed || b->realizing || b->realize == nullptr) return nullptr;
    // Set before g_lock is released, so that a nested request from the callback returns nullptr
    // instead of recursing.
    b->realizing = true;
    pattern = b->pattern;
  }
  SURFOBJ* so = EngLockSurface(pattern);
  BOOL ok = FALSE;
  if (so != nullptr) {
    // Runs without g_lock, because the driver allocates its block through BRUSHOBJ_pvAllocRbrush,
    // which takes that lock.
    ok = b->realize(pbo, b->target, so, nullptr, b->xlate, b->hatch);
    EngUnlockSurface(so);
  }
  std::lock_guard<std::mutex> hold(g_lock);
  b->realizing = false;
  if (!ok) {
    b->failed = true;
    // The driver may have allocated a block before it refused, so that block is dropped here.
    EngFreeMem(b->realized);
    b->realized = nullptr;
    pbo->pvRbrush = nullptr;
    return nullptr;
  }
  return b->realized;
}
