// Engine objects: devices, surfaces and palettes.
//
// Handles are addresses of records the engine keeps; every call looks the
// handle up among the live records first, so a stale or made-up handle is
// refused with ERROR_INVALID_PARAMETER instead of being followed.
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_set>

#include "plat/ddi_engine.h"
#include "win/error.h"
#include "win/winddi.h"

// Keeps devices, surfaces and palettes as heap records in three sets of live pointers, all guarded
// by one mutex. Creators check their arguments, fill a record and then add it to its set; deleters
// take it out of the set before freeing it. A surface starts without a device: EngAssociateSurface
// links the two and copies the device's pdev into the surface, and the device calls later refresh
// or clear that copy. Drawing code works on the SURFOBJ inside a surface record, which
// EngLockSurface hands out and EngUnlockSurface and EngEraseSurface map back to its record.
struct ENG_DEVICE {
  DHPDEV pdev = nullptr;
};

struct ENG_SURFACE {
  // Embedded, not pointed to: its address is what EngLockSurface returns and what SurfaceOf
  // compares against.
  SURFOBJ so{};
  // Null until EngAssociateSurface; so.hdev mirrors it, so both must change together.
  HDEV hdev = nullptr;
  FLONG hooks = 0;
  LONG locks = 0;
  // True when EngCreateBitmap allocated the pixels itself; decides whether EngDeleteSurface frees
  // them.
  bool ownsBits = false;
};

struct ENG_PALETTE {
  PLAT_PALETTE_INFO info{};
  // The palette's own copy of the caller's table; stays null for modes other than PAL_INDEXED.
  ULONG* colors = nullptr;
};

namespace {

// Not recursive, and the helpers below do not take it: their callers must already hold it.
std::mutex g_lock;
std::unordered_set<ENG_DEVICE*> g_devices;
std::unordered_set<ENG_SURFACE*> g_surfaces;
std::unordered_set<ENG_PALETTE*> g_palettes;
ULONG g_uniq = 1;

ENG_SURFACE* FindSurface(HSURF surface) {
  auto it = g_surfaces.find(surface);
  return it == g_surfaces.end() ? nullptr : *it;
}

// Compares addresses across the live surfaces without reading through the argument, so an unknown
// pointer gives nullptr. The cost grows with the number of live surfaces.
ENG_SURFACE* SurfaceOf(SURFOBJ* so) {
  if (so == nullptr) return nullptr;
  for (ENG_SURFACE* s : g_surfaces) {
    if (&s->so == so) return s;
  }
  return nullptr;
}

bool KnownDevice(HDEV hdev) { return g_devices.count(hdev) != 0; }

// Bits per pixel of a bitmap format, 0 for an unknown one.
ULONG BitsOf(ULONG format) {
  switch (format) {
    case BMF_1BPP: return 1;
    case BMF_4BPP: return 4;
    case BMF_8BPP: return 8;
    case BMF_16BPP: return 16;
    case BMF_24BPP: return 24;
    case BMF_32BPP: return 32;
    default: return 0;
  }
}

// Call with g_lock held and the record otherwise complete, since inserting it makes it visible to
// other threads. The handle is the record's own address.
HSURF NewSurface(ENG_SURFACE* s) {
  s->so.hsurf = s;
  s->so.iUniq = g_uniq++;
  g_surfaces.insert(s);
  return s;
}

}  // namespace

HDEV PlatDdi_CreateDevice(void) {
  std::lock_guard<std::mutex> hold(g_lock);
  ENG_DEVICE* d = new (std::nothrow) ENG_DEVICE();
  if (d == nullptr) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  g_devices.insert(d);
  return d;
}

BOOL PlatDdi_DeleteDevice(HDEV hdev) {
  std::lock_guard<std::mutex> hold(g_lock);
  if (!KnownDevice(hdev)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Surfaces outlive their device. Their links are cleared before the record is freed, so none is
  // left pointing at it.
  for (ENG_SURFACE* s : g_surfaces) {
    if (s->hdev == hdev) {
      s->hdev = nullptr;
      s->so.hdev = nullptr;
      s->so.dhpdev = nullptr;
    }
  }
  g_devices.erase(hdev);
  delete hdev;
  return TRUE;
}

BOOL PlatDdi_SetDevicePdev(HDEV hdev, DHPDEV pdev) {
  std::lock_guard<std::mutex> hold(g_lock);
  if (!KnownDevice(hdev)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  hdev->pdev = pdev;
  // Surfaces hold a copy of pdev, so those already associated must be updated here; later ones
  // pick it up in EngAssociateSurface.
  for (ENG_SURFACE* s : g_surfaces) {
    if (s->hdev == hdev) s->so.dhpdev = pdev;
  }
  return TRUE;
}

BOOL PlatDdi_GetSurfaceInfo(HSURF surface, PLAT_SURFACE_INFO* info) {
  std::lock_guard<std::mutex> hold(g_lock);
  ENG_SURFACE* s = FindSurface(surface);
  if (s == nullptr || info == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  info->type = s->so.iType;
  info->size = s->so.sizlBitmap;
  info->format = s->so.iBitmapFormat;
  info->dhsurf = s->so.dhsurf;
  info->hdev = s->hdev;
  info->hooks = s->hooks;
  info->lockCount = s->locks;
  return TRUE;
}

BOOL PlatDdi_GetPaletteInfo(HPALETTE palette, PLAT_PALETTE_INFO* info) {
  std::lock_guard<std::mutex> hold(g_lock);
  if (g_palettes.count(palette) == 0 || info == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *info = palette->info;
  return TRUE;
}

LONG PlatDdi_LiveSurfaces(void) {
  std::lock_guard<std::mutex> hold(g_lock);
  return static_cast<LONG>(g_surfaces.size());
}

LONG PlatDdi_LivePalettes(void) {
  std::lock_guard<std::mutex> hold(g_lock);
  return static_cast<LONG>(g_palettes.size());
}

// ---- palettes ----

HPALETTE EngCreatePalette(ULONG mode, ULONG colorCount, ULONG* colors, FLONG red, FLONG green, FLONG blue) {
  if (mode != PAL_INDEXED && mode != PAL_BITFIELDS && mode != PAL_RGB && mode != PAL_BGR) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // The other modes ignore colorCount and colors, and their info.colorCount stays 0.
  if (mode == PAL_INDEXED && (colorCount == 0 || colors == nullptr)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  ENG_PALETTE* p = new (std::nothrow) ENG_PALETTE();
  if (p == nullptr) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  p->info.mode = mode;
  p->info.red = red;
  p->info.green = green;
  p->info.blue = blue;
  if (mode == PAL_INDEXED) {
    p->colors = new (std::nothrow) ULONG[colorCount];
    if (p->colors == nullptr) {
      delete p;
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return nullptr;
    }
    std::memcpy(p->colors, colors, sizeof(ULONG) * colorCount);
    p->info.colorCount = colorCount;
  }
  // Taken only now: until it is inserted, no other thread can reach the record.
  std::lock_guard<std::mutex> hold(g_lock);
  g_palettes.insert(p);
  return p;
}

BOOL EngDeletePalette(HPALETTE palette) {
  std::lock_guard<std::mutex> hold(g_lock);
  // The erase doubles as the liveness check, so deleting the same palette twice fails here before
  // anything is freed again.
  if (g_palettes.erase(palette) == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  delete[] palette->colors;
  delete palette;
  return TRUE;
}

// ---- surfaces ----

HSURF EngCreateDeviceSurface(DHSURF dhsurf, SIZEL size, ULONG formatCompat) {
  if (size.cx <= 0 || size.cy <= 0 || BitsOf(formatCompat) == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  ENG_SURFACE* s = new (std::nothrow) ENG_SURFACE();
  if (s == nullptr) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  s->so.dhsurf = dhsurf;
  s->so.sizlBitmap = size;
  s->so.iBitmapFormat = formatCompat;
  s->so.iType = STYPE_DEVICE;
  std::lock_guard<std::mutex> hold(g_lock);
  return NewSurface(s);
}

HBITMAP EngCreateBitmap(SIZEL size, LONG width, ULONG format, FLONG flags, PVOID bits) {
  const ULONG bpp = BitsOf(format);
  if (size.cx <= 0 || size.cy <= 0 || bpp == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // Rows of the engine's own bits are whole 32-bit words.
  const uint64_t rowBits = static_cast<uint64_t>(size.cx) * bpp;
  // Rounds up to 4 bytes: 5 pixels at 24 bpp are 120 bits, giving a stride of 16.
  const uint64_t ownStride = ((rowBits + 31) / 32) * 4;
  // With caller's bits, width is the row stride in bytes and its sign is dropped; row direction
  // comes from BMF_TOPDOWN. Without them width is ignored.
  const uint64_t stride = bits != nullptr ? static_cast<uint64_t>(width < 0 ? -width : width) : ownStride;
  const uint64_t total = stride * static_cast<uint64_t>(size.cy);
  // A caller's stride need only cover the pixels, 15 bytes in the example above, without word
  // alignment. The upper bound lets total fit cjBits and, as cy is at least 1, stride fit the
  // signed lDelta.
  if (stride < (rowBits + 7) / 8 || total > 0x7FFFFFFF) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  ENG_SURFACE* s = new (std::nothrow) ENG_SURFACE();
  if (s == nullptr) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  if (bits == nullptr) {
    // With BMF_NOZEROINIT the pixels start with undefined contents.
    bits = (flags & BMF_NOZEROINIT) ? std::malloc(total) : std::calloc(1, total);
    if (bits == nullptr) {
      delete s;
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return nullptr;
    }
    s->ownsBits = true;
  }
  s->so.sizlBitmap = size;
  s->so.cjBits = static_cast<ULONG>(total);
  s->so.pvBits = bits;
  s->so.iBitmapFormat = format;
  s->so.iType = STYPE_BITMAP;
  s->so.fjBitmap = static_cast<USHORT>(flags & BMF_TOPDOWN);
  const LONG delta = static_cast<LONG>(stride);
  if (flags & BMF_TOPDOWN) {
    s->so.pvScan0 = bits;
    s->so.lDelta = delta;
  } else {
    // Bottom-up: the top row lies last in memory. With 3 rows of 8 bytes, pvScan0 is bits + 16 and
    // lDelta is -8, so row 2 lands on bits.
    s->so.pvScan0 = static_cast<BYTE*>(bits) + stride * (static_cast<uint64_t>(size.cy) - 1);
    s->so.lDelta = -delta;
  }
  std::lock_guard<std::mutex> hold(g_lock);
  return NewSurface(s);
}

BOOL EngDeleteSurface(HSURF surface) {
  std::lock_guard<std::mutex> hold(g_lock);
  ENG_SURFACE* s = FindSurface(surface);
  if (s == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  g_surfaces.erase(s);
  // Bits passed in by the caller remain the caller's to free.
  if (s->ownsBits) std::free(s->so.pvBits);
  delete s;
  return TRUE;
}

BOOL EngAssociateSurface(HSURF surface, HDEV hdev, FLONG hooks) {
  std::lock_guard<std::mutex> hold(g_lock);
  ENG_SURFACE* s = FindSurface(surface);
  if (s == nullptr || !KnownDevice(hdev)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  s->hdev = hdev;
  s->hooks = hooks;
  s->so.hdev = hdev;
  s->so.dhpdev = hdev->pdev;
  return TRUE;
}

SURFOBJ* EngLockSurface(HSURF surface) {
  std::lock_guard<std::mutex> hold(g_lock);
  ENG_SURFACE* s = FindSurface(surface);
  if (s == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // A count, not exclusion: several callers may hold the same surface at once, and g_lock is
  // released on return.
  ++s->locks;
  return &s->so;
}

void EngUnlockSurface(SURFOBJ* surface) {
  std::lock_guard<std::mutex> hold(g_lock);
  ENG_SURFACE* s = SurfaceOf(surface);
  // Unknown pointers and surplus unlocks are ignored, so the count never drops below zero.
  if (s != nullptr && s->locks > 0) --s->locks;
}

BOOL EngEraseSurface(SURFOBJ* surface, RECTL* rect, ULONG color) {
  std::lock_guard<std::mutex> hold(g_lock);
  ENG_SURFACE* s = SurfaceOf(surface);
  if (s == nullptr || rect == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Device surfaces have no pvScan0 here, so there is no memory to fill.
  if (s->so.iType != STYPE_BITMAP || s->so.pvScan0 == nullptr) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return FALSE;
  }
  const ULONG bpp = BitsOf(s->so.iBitmapFormat);
  // Clips to the bitmap, with right and bottom exclusive. A rectangle that is empty, inverted or
  // wholly outside runs no iterations and still returns TRUE.
  const LONG left = rect->left < 0 ? 0 : rect->left;
  const LONG top = rect->top < 0 ? 0 : rect->top;
  const LONG right = rect->right > s->so.sizlBitmap.cx ? s->so.sizlBitmap.cx : rect->right;
  const LONG bottom = rect->bottom > s->so.sizlBitmap.cy ? s->so.sizlBitmap.cy : rect->bottom;
  for (LONG y = top; y < bottom; ++y) {
    // The signed lDelta makes this work for both row orders.
    BYTE* row = static_cast<BYTE*>(s->so.pvScan0) + static_cast<ptrdiff_t>(y) * s->so.lDelta;
    for (LONG x = left; x < right; ++x) {
      if (bpp >= 8) {
        BYTE* px = row + static_cast<size_t>(x) * (bpp / 8);
        // Low byte first: at 24 bpp, color 0x112233 is stored as 33 22 11.
        for (ULONG b = 0; b < bpp / 8; ++b) px[b] = static_cast<BYTE>(color >> (8 * b));
      } else {
        // Pixels of less than a byte, most significant first.
        const ULONG perByte = 8 / bpp;
        BYTE* px = row + x / perByte;
        // At 1 bpp, x = 10 falls in byte 1 with shift 5 and mask 0x20; the neighbouring pixels in
        // that byte are kept.
        const ULONG shift = (perByte - 1 - x % perByte) * bpp;
        const BYTE mask = static_cast<BYTE>(((1u << bpp) - 1) << shift);
        *px = static_cast<BYTE>((*px & ~mask) | ((color << shift) & mask));
      }
    }
  }
  return TRUE;
}
