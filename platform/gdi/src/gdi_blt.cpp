// Bit-block transfers of the printer DC: PatBlt, BitBlt, StretchBlt and
// StretchDIBits, with solid, hatch and pattern brushes, turned into the
// driver's DrvBitBlt, DrvStretchBlt and DrvStretchBltROP as the graphics
// engine does: the bitmap as an engine bitmap with its colour translation,
// the DC's brush as an engine brush the driver realizes, the DC's clip
// rectangle as a clip object.
#include <algorithm>
#include <cstring>
#include <memory>

#include "gdi_internal.h"
#include "win/error.h"
#include "win/winddi.h"

namespace {

// Turns a GDI transfer call into one call of a driver entry point, or of the raster routines when
// the target is a memory DC over a 32-bit bitmap. ReadDib comes first: it checks a header and
// derives the stride and table size that the size queries, bitmaps and pattern brushes rely on.
// The printer path then takes a snapshot of the DC's state, builds temporary engine objects from
// it (bitmap, brush, clip) and passes them to the driver. Scoped owners release those objects on
// early returns too. BitBlt and StretchBlt with a source DC go through StretchDIBits, and without
// one through PatBlt.
typedef BOOL (*PFN_DrvBitBlt)(SURFOBJ*, SURFOBJ*, SURFOBJ*, CLIPOBJ*, XLATEOBJ*, RECTL*, POINTL*, POINTL*,
                              BRUSHOBJ*, POINTL*, ROP4);
typedef BOOL (*PFN_DrvStretchBlt)(SURFOBJ*, SURFOBJ*, SURFOBJ*, CLIPOBJ*, XLATEOBJ*, COLORADJUSTMENT*, POINTL*,
                                  RECTL*, RECTL*, POINTL*, ULONG);
typedef BOOL (*PFN_DrvStretchBltROP)(SURFOBJ*, SURFOBJ*, SURFOBJ*, CLIPOBJ*, XLATEOBJ*, COLORADJUSTMENT*, POINTL*,
                                     RECTL*, RECTL*, POINTL*, ULONG, BRUSHOBJ*, ROP4);

// A rop3 byte is a truth table whose bit number is pattern*4 + source*2 + destination. The source
// matters if the entries for source 1 differ from those for source 0. For 0xCC, (0xCC >> 2) & 0x33
// is 0x33 but 0xCC & 0x33 is 0, so the source is used.
bool UsesSource(BYTE rop) { return ((rop >> 2) & 0x33) != (rop & 0x33); }
// The same test on the pattern bit compares the high half of the table with the low half: 0xF0
// gives 0x0F against 0 and needs a brush, 0xCC gives 0x0C twice and needs none.
bool UsesPattern(BYTE rop) { return ((rop >> 4) & 0x0F) != (rop & 0x0F); }

// A device-independent bitmap as this layer reads it.
struct Dib {
  const BITMAPINFOHEADER* header = nullptr;
  LONG width = 0, height = 0;  // height > 0
  bool topDown = false;
  ULONG bits = 0;
  ULONG format = 0;
  DWORD stride = 0;
  // Stays 0 above 8 bits per pixel, where ReadDib does not look at biClrUsed.
  DWORD colours = 0;           // colour table entries
  // Red, green, blue. All zero means a palette bitmap or plain 24 or 32-bit BGR, which is how
  // MakeBitmap tells the cases apart.
  FLONG masks[3] = {};
  DWORD tableBytes = 0;        // colour table or masks after the header
};

// Fills the Dib only as far as the checks succeed, so its fields count only after a true result.
// The header pointer refers to the caller's memory and lives no longer than that.
bool ReadDib(const BITMAPINFO* info, Dib* dib) {
  if (info == nullptr) return false;
  const BITMAPINFOHEADER& h = info->bmiHeader;
  // The most negative height is refused because negating it below would overflow a LONG.
  if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biSize > 1024 || h.biWidth <= 0 || h.biHeight == 0 ||
      h.biHeight == static_cast<LONG>(0x80000000u) || h.biPlanes != 1) {
    return false;
  }
  dib->header = &h;
  dib->width = h.biWidth;
  dib->height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
  dib->topDown = h.biHeight < 0;
  dib->bits = h.biBitCount;
  switch (h.biBitCount) {
    case 1: dib->format = BMF_1BPP; break;
    case 4: dib->format = BMF_4BPP; break;
    case 8: dib->format = BMF_8BPP; break;
    case 16: dib->format = BMF_16BPP; break;
    case 24: dib->format = BMF_24BPP; break;
    case 32: dib->format = BMF_32BPP; break;
    default: return false;
  }
  const bool bitfields = h.biCompression == BI_BITFIELDS;
  // Compressed rows are refused, since the stride and image size below hold only for uncompressed
  // ones.
  if (h.biCompression != BI_RGB && !(bitfields && (h.biBitCount == 16 || h.biBitCount == 32))) return false;
  if (h.biBitCount <= 8) {
    const DWORD most = 1u << h.biBitCount;
    // A count of 0 stands for the full table, 16 entries at 4 bits. A larger count than the depth
    // can index is refused, which also keeps MakeBitmap's 256-entry table from overflowing.
    dib->colours = h.biClrUsed == 0 ? most : h.biClrUsed;
    if (dib->colours > most) return false;
    dib->tableBytes = dib->colours * sizeof(RGBQUAD);
  } else if (bitfields) {
    // The masks follow a header of any size, so they need not be aligned.
    memcpy(dib->masks, reinterpret_cast<const BYTE*>(info) + h.biSize, 3 * sizeof(DWORD));
    if (dib->masks[0] == 0 || dib->masks[1] == 0 || dib->masks[2] == 0) return false;
    dib->tableBytes = 12;
  } else if (h.biBitCount == 16) {
    // Plain 16-bit pixels are 5-5-5. Setting the masks here lets MakeBitmap treat them like
    // explicit bitfields, while tableBytes stays 0 because no masks are stored in the bitmap.
    dib->masks[0] = 0x7C00;
    dib->masks[1] = 0x03E0;
    dib->masks[2] = 0x001F;
  }
  // Rows are padded to whole 32-bit words: 10 pixels at 24 bits are 240 bits, (240 + 31) / 32 = 8
  // words, 32 bytes. The 64-bit arithmetic keeps a huge width from wrapping before the size limit
  // is tested.
  const uint64_t stride = (static_cast<uint64_t>(dib->width) * h.biBitCount + 31) / 32 * 4;
  if (stride * static_cast<uint64_t>(dib->height) > 0x7FFFFFFF) return false;
  dib->stride = static_cast<DWORD>(stride);
  return true;
}

struct XlateDeleter {
  void operator()(XLATEOBJ* x) const { PlatDdi_DeleteXlate(x); }
};
struct ClipDeleter {
  void operator()(CLIPOBJ* c) const { EngDeleteClip(c); }
};
struct BrushDeleter {
  void operator()(BRUSHOBJ* b) const { PlatDdi_DeleteBrush(b); }
};
using XlatePtr = std::unique_ptr<XLATEOBJ, XlateDeleter>;

// An engine bitmap over the caller's rows.
struct Bitmap {
  // Owns the surface and its lock, hence no copying. MakeBitmap may stop halfway, so the
  // destructor tests each member and unlocks before it deletes.
  HSURF handle = nullptr;
  SURFOBJ* so = nullptr;
  XlatePtr xlate;
  Bitmap() = default;
  Bitmap(const Bitmap&) = delete;
  Bitmap& operator=(const Bitmap&) = delete;
  ~Bitmap() {
    if (so != nullptr) EngUnlockSurface(so);
    if (handle != nullptr) EngDeleteSurface(handle);
  }
};

// On failure, whatever was already made stays in `out` for its destructor to release. The pixel
// rows are not copied here, so `bits` has to outlive the bitmap.
bool MakeBitmap(const Dib& dib, const BITMAPINFO* info, const void* bits, Bitmap* out) {
  SIZEL size{dib.width, dib.height};
  out->handle = EngCreateBitmap(size, static_cast<LONG>(dib.stride), dib.format, dib.topDown ? BMF_TOPDOWN : 0,
                                const_cast<void*>(bits));
  if (out->handle == nullptr) return false;
  out->so = EngLockSurface(out->handle);
  if (out->so == nullptr) return false;
  if (dib.bits <= 8) {
    ULONG table[256];
    const RGBQUAD* q = info->bmiColors;
    for (DWORD i = 0; i < dib.colours; ++i) {
      // Packs an entry as 0x00RRGGBB: red 0x12, green 0x34, blue 0x56 become 0x123456.
      table[i] = (static_cast<ULONG>(q[i].rgbRed) << 16) | (q[i].rgbGreen << 8) | q[i].rgbBlue;
    }
    out->xlate.reset(PlatDdi_CreateXlate(PAL_INDEXED, dib.bits, dib.colours, table, 0, 0, 0));
  } else if (dib.masks[0] != 0) {
    out->xlate.reset(PlatDdi_CreateXlate(PAL_BITFIELDS, dib.bits, 0, nullptr, dib.masks[0], dib.masks[1],
                                         dib.masks[2]));
  } else {
    out->xlate.reset(PlatDdi_CreateXlate(PAL_BGR, dib.bits, 0, nullptr, 0, 0, 0));
  }
  return out->xlate != nullptr;
}

// The 8x8 one-bit bitmap of a hatch style, a set bit for a line pixel.
void HatchBits(int style, BYTE rows[32]) {
  // One-bit rows are padded to four bytes, so eight rows take 32 bytes and only the first byte of
  // each row carries pixels.
  std::memset(rows, 0, 32);
  for (int r = 0; r < 8; ++r) {
    BYTE v = 0;
    if ((style == HS_HORIZONTAL || style == HS_CROSS) && r == 4) v = 0xFF;
    if (style == HS_VERTICAL || style == HS_CROSS) v |= 0x08;
    // The high bit is the leftmost pixel: this line starts at the left in row 0 (0x80) and reaches
    // the right in row 7 (0x01). The other diagonal runs the opposite way, and HS_DIAGCROSS takes
    // both.
    if (style == HS_FDIAGONAL || style == HS_DIAGCROSS) v |= static_cast<BYTE>(0x80 >> r);
    if (style == HS_BDIAGONAL || style == HS_DIAGCROSS) v |= static_cast<BYTE>(0x01 << r);
    rows[r * 4] = v;
  }
}

// The DC's brush as the engine hands it to the driver.
struct EngineBrush {
  BRUSHOBJ solid{};
  std::unique_ptr<BRUSHOBJ, BrushDeleter> pattern;
  Bitmap bitmap;
  BYTE hatchRows[32];
  // Meaningful only after MakeBrush has succeeded; until then it would return the blank solid
  // brush.
  BRUSHOBJ* get() { return pattern ? pattern.get() : &solid; }
};

// Chooses solid, hatch or pattern in that order of tests; a hatch style wins if a pattern is
// present as well. Only the last two need the driver's realize entry and a bitmap.
bool MakeBrush(const PLAT_GDI_BLT_STATE& st, EngineBrush* brush) {
  if (st.brushHatch < 0 && st.brushPattern.empty()) {
    BRUSHOBJ_vInitSolid(&brush->solid, EngColorRefToBgr(st.brushColor));
    return true;
  }
  auto realize = reinterpret_cast<PFN_DrvRealizeBrush>(PlatGdi_DriverEntry(st.device, INDEX_DrvRealizeBrush));
  ULONG hatch = 0xFFFFFFFF;  // not a hatch: a pattern brush
  if (st.brushHatch >= 0) {
    HatchBits(st.brushHatch, brush->hatchRows);
    brush->bitmap.handle = EngCreateBitmap(SIZEL{8, 8}, 4, BMF_1BPP, BMF_TOPDOWN, brush->hatchRows);
    if (brush->bitmap.handle == nullptr) return false;
    // Index 0 is white and index 1 the brush colour, so the gaps between hatch lines are painted
    // white, not left transparent.
    const ULONG table[2] = {0xFFFFFF, EngColorRefToBgr(st.brushColor)};
    brush->bitmap.xlate.reset(PlatDdi_CreateXlate(PAL_INDEXED, 1, 2, table, 0, 0, 0));
    if (!brush->bitmap.xlate) return false;
    hatch = static_cast<ULONG>(st.brushHatch);
  } else {
    const auto* info = reinterpret_cast<const BITMAPINFO*>(st.brushPattern.data());
    Dib dib;
    if (!ReadDib(info, &dib)) return false;
    // In a packed bitmap the rows follow the header and table directly: a 40-byte header with two
    // colours puts them at byte 48.
    const BYTE* rows = st.brushPattern.data() + info->bmiHeader.biSize + dib.tableBytes;
    if (!MakeBitmap(dib, info, rows, &brush->bitmap)) return false;
  }
  brush->pattern.reset(
      PlatDdi_CreatePatternBrush(st.surface, brush->bitmap.handle, brush->bitmap.xlate.get(), hatch, realize));
  return brush->pattern != nullptr;
}

// Returns null on failure. An unclipped DC still gets a clip object, a trivial one covering the
// whole surface.
std::unique_ptr<CLIPOBJ, ClipDeleter> MakeClip(const PLAT_GDI_BLT_STATE& st) {
  std::unique_ptr<CLIPOBJ, ClipDeleter> clip(EngCreateClip());
  if (!clip) return clip;
  if (st.clip.clipped) {
    if (!CLIPOBJ_bSetRects(clip.get(), &st.clip.rect, 1)) clip.reset();
  } else {
    const RECTL page{0, 0, st.surface->sizlBitmap.cx, st.surface->sizlBitmap.cy};
    CLIPOBJ_vSetTrivial(clip.get(), &page);
  }
  return clip;
}

// A ROP4 holds one rop3 for mask bits that are set and one for clear bits. No mask is ever passed
// here, so both are the same: 0xCC becomes 0xCCCC.
ROP4 Rop4Of(DWORD rop) {
  const BYTE rop3 = PLAT_GDI_ROP3(rop);
  return static_cast<ROP4>(rop3) | (static_cast<ROP4>(rop3) << 8);
}

BOOL Fail(DWORD error) {
  SetLastError(error);
  return FALSE;
}

}  // namespace

// Returns 0 for a bitmap ReadDib refuses. An 8x8 one-bit pattern with a 40-byte header gives 40 +
// 8 + 4 * 8 = 80 bytes, the amount CreateDIBPatternBrushPt copies.
DWORD PlatGdi_PackedDibSize(const void* packedDib) {
  Dib dib;
  if (!ReadDib(static_cast<const BITMAPINFO*>(packedDib), &dib)) return 0;
  return dib.header->biSize + dib.tableBytes + dib.stride * static_cast<DWORD>(dib.height);
}

BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop) {
  PLAT_GDI_RASTER ras;
  // Tried first because a memory DC has no open page, which PlatGdi_GetBltState insists on.
  if (PlatGdi_GetRaster(hdc, &ras)) {
    if (UsesSource(PLAT_GDI_ROP3(rop))) return Fail(ERROR_INVALID_PARAMETER);
    x += ras.origin.x;
    y += ras.origin.y;
    RECTL rect{std::min(x, x + width), std::min(y, y + height), std::max(x, x + width), std::max(y, y + height)};
    if (UsesPattern(PLAT_GDI_ROP3(rop)) && ras.brushHollow) return TRUE;
    return PlatGdi_RasterPatBlt(ras, rect, rop);
  }
  PLAT_GDI_BLT_STATE st;
  if (!PlatGdi_GetBltState(hdc, &st)) return FALSE;
  const BYTE rop3 = PLAT_GDI_ROP3(rop);
  if (UsesSource(rop3)) return Fail(ERROR_INVALID_PARAMETER);
  x += st.origin.x;  // logical to device
  y += st.origin.y;
  // Negative sizes extend left or up: x 10 with width -4 covers 6 to 10.
  RECTL rect{std::min(x, x + width), std::min(y, y + height), std::max(x, x + width), std::max(y, y + height)};
  if (rect.left == rect.right || rect.top == rect.bottom) return TRUE;
  if (UsesPattern(rop3) && st.brushHollow) return TRUE;  // a hollow brush paints nothing
  auto bitBlt = reinterpret_cast<PFN_DrvBitBlt>(PlatGdi_DriverEntry(st.device, INDEX_DrvBitBlt));
  if (bitBlt == nullptr) return Fail(ERROR_NOT_SUPPORTED);
  EngineBrush brush;
  if (UsesPattern(rop3) && !MakeBrush(st, &brush)) return Fail(ERROR_NOT_ENOUGH_MEMORY);
  auto clip = MakeClip(st);
  if (!clip) return Fail(ERROR_NOT_ENOUGH_MEMORY);
  // The brush origin is fixed at the surface corner, so patterns of neighbouring transfers line
  // up.
  POINTL origin{0, 0};
  return bitBlt(st.surface, nullptr, nullptr, clip.get(), nullptr, &rect, nullptr, nullptr,
                UsesPattern(rop3) ? brush.get() : nullptr, &origin, Rop4Of(rop));
}

DWORD PlatGdi_DibInfoSize(const BITMAPINFO* info) {
  Dib dib;
  if (!ReadDib(info, &dib)) return 0;
  return dib.header->biSize + dib.tableBytes;
}

DWORD PlatGdi_DibImageSize(const BITMAPINFO* info) {
  Dib dib;
  if (!ReadDib(info, &dib)) return 0;
  return dib.stride * static_cast<DWORD>(dib.height);
}

// Wraps EngineBrush, which is local to this file, in a type other files can hold by pointer.
struct PLAT_GDI_ENGINE_BRUSH {
  EngineBrush brush;
};

// Fills in just the state fields MakeBrush reads. A negative hatch with an empty pattern gives a
// solid brush. The caller owns the result and frees it with PlatGdi_DeleteEngineBrush; null means
// failure.
PLAT_GDI_ENGINE_BRUSH* PlatGdi_NewEngineBrush(const PLAT_GDI_DEVICE* device, SURFOBJ* surface, COLORREF color,
                                              int hatch, const std::vector<BYTE>& pattern) {
  PLAT_GDI_BLT_STATE st{};
  st.device = device;
  st.surface = surface;
  st.brushColor = color;
  st.brushHatch = hatch;
  st.brushPattern = pattern;
  std::unique_ptr<PLAT_GDI_ENGINE_BRUSH> out(new PLAT_GDI_ENGINE_BRUSH());
  if (!MakeBrush(st, &out->brush)) return nullptr;
  return out.release();
}

BRUSHOBJ* PlatGdi_EngineBrushObject(PLAT_GDI_ENGINE_BRUSH* brush) { return brush ? brush->brush.get() : nullptr; }

void PlatGdi_DeleteEngineBrush(PLAT_GDI_ENGINE_BRUSH* brush) { delete brush; }

namespace {

// A transfer from a memory DC: its bitmap as StretchDIBits draws one, the
// source rectangle counted from the bitmap's top row.
BOOL FromMemoryDc(HDC hdc, int x, int y, int width, int height, HDC source, int xSrc, int ySrc, int widthSrc,
                  int heightSrc, DWORD rop) {
  // Receives copies of the header and rows, so a transfer within one bitmap reads the pixels as
  // they were before it.
  PLAT_GDI_MEMORY_BITMAP bitmap;
  if (!PlatGdi_GetMemoryBitmap(source, &bitmap)) return FALSE;
  const auto* info = reinterpret_cast<const BITMAPINFO*>(bitmap.info.data());
  const LONG rows = info->bmiHeader.biHeight < 0 ? -info->bmiHeader.biHeight : info->bmiHeader.biHeight;
  const bool topDown = info->bmiHeader.biHeight < 0;
  // StretchDIBits counts a bottom-up source from the lower edge, so the row is converted here and
  // converted back there: with 100 rows, ySrc 10 and height 20 give 70, and 100 - (70 + 20) is 10
  // again.
  const int yFromBottom = topDown ? ySrc : static_cast<int>(rows - ySrc - heightSrc);
  return StretchDIBits(hdc, x, y, width, height, xSrc, yFromBottom, widthSrc, heightSrc, bitmap.bits.data(), info,
                       DIB_RGB_COLORS, rop) != 0;
}

}  // namespace

BOOL BitBlt(HDC hdc, int x, int y, int width, int height, HDC source, int xSrc, int ySrc, DWORD rop) {
  if (source == nullptr) return PatBlt(hdc, x, y, width, height, rop);
  return FromMemoryDc(hdc, x, y, width, height, source, xSrc, ySrc, width, height, rop);
}

BOOL StretchBlt(HDC hdc, int x, int y, int width, int height, HDC source, int xSrc, int ySrc, int widthSrc,
                int heightSrc, DWORD rop) {
  if (source == nullptr) return PatBlt(hdc, x, y, width, height, rop);
  return FromMemoryDc(hdc, x, y, width, height, source, xSrc, ySrc, widthSrc, heightSrc, rop);
}

// Returns the source height on success, even when scaling, and 0 on failure. Only the destination
// is shifted by the DC's origin; source coordinates are bitmap pixels.
int StretchDIBits(HDC hdc, int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc, int srcWidth,
                  int srcHeight, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop) {
  PLAT_GDI_RASTER ras;
  if (PlatGdi_GetRaster(hdc, &ras)) {
    Dib dib;
    if (bits == nullptr || usage != DIB_RGB_COLORS || !ReadDib(info, &dib) || srcWidth <= 0 || srcHeight <= 0 ||
        destWidth == 0 || destHeight == 0) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return 0;
    }
    const LONG top = dib.topDown ? ySrc : dib.height - (ySrc + srcHeight);
    RECTL src{xSrc, top, xSrc + srcWidth, top + srcHeight};
    RECTL dest{xDest + ras.origin.x, yDest + ras.origin.y, xDest + ras.origin.x + destWidth,
               yDest + ras.origin.y + destHeight};
    return PlatGdi_RasterStretch(ras, dest, info, bits, src, rop) ? srcHeight : 0;
  }
  PLAT_GDI_BLT_STATE st;
  if (!PlatGdi_GetBltState(hdc, &st)) return 0;
  Dib dib;
  if (bits == nullptr || usage != DIB_RGB_COLORS || !ReadDib(info, &dib) || srcWidth <= 0 || srcHeight <= 0 ||
      destWidth == 0 || destHeight == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const BYTE rop3 = PLAT_GDI_ROP3(rop);
  Bitmap bitmap;
  if (!MakeBitmap(dib, info, bits, &bitmap)) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return 0;
  }
  // Rows of a bottom-up bitmap are counted from its lower edge.
  const LONG top = dib.topDown ? ySrc : dib.height - (ySrc + srcHeight);
  RECTL srcRect{xSrc, top, xSrc + srcWidth, top + srcHeight};
  xDest += st.origin.x;  // logical to device
  yDest += st.origin.y;
  RECTL dest{xDest, yDest, xDest + destWidth, yDest + destHeight};
  EngineBrush brush;
  // A hollow brush fails a rop that reads the pattern, whereas PatBlt reports success without
  // painting.
  if (UsesPattern(rop3) && (st.brushHollow || !MakeBrush(st, &brush))) {
    SetLastError(st.brushHollow ? ERROR_INVALID_PARAMETER : ERROR_NOT_ENOUGH_MEMORY);
    return 0;
  }
  BRUSHOBJ* pbo = UsesPattern(rop3) ? brush.get() : nullptr;
  auto clip = MakeClip(st);
  if (!clip) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return 0;
  }
  POINTL origin{0, 0};
  BOOL ok = FALSE;
  const bool sameSize = std::abs(destWidth) == srcWidth && std::abs(destHeight) == srcHeight;
  if (sameSize) {
    auto bitBlt = reinterpret_cast<PFN_DrvBitBlt>(PlatGdi_DriverEntry(st.device, INDEX_DrvBitBlt));
    if (bitBlt == nullptr) return Fail(ERROR_NOT_SUPPORTED);
    // Only the source corner is passed, as the destination rectangle supplies the size.
    POINTL srcPoint{srcRect.left, srcRect.top};
    ok = bitBlt(st.surface, bitmap.so, nullptr, clip.get(), bitmap.xlate.get(), &dest, &srcPoint, nullptr, pbo,
                &origin, Rop4Of(rop));
  } else if (rop3 == 0xCC) {
    // DrvStretchBlt takes neither brush nor rop, so only a plain source copy can use it.
    auto stretch = reinterpret_cast<PFN_DrvStretchBlt>(PlatGdi_DriverEntry(st.device, INDEX_DrvStretchBlt));
    if (stretch == nullptr) return Fail(ERROR_NOT_SUPPORTED);
    ok = stretch(st.surface, bitmap.so, nullptr, clip.get(), bitmap.xlate.get(), nullptr, &origin, &dest, &srcRect,
                 nullptr, COLORONCOLOR);
  } else {
    // Other rops need the entry point that also takes the brush and ROP4. No fallback is tried
    // when the driver lacks it.
    auto stretch = reinterpret_cast<PFN_DrvStretchBltROP>(PlatGdi_DriverEntry(st.device, INDEX_DrvStretchBltROP));
    if (stretch == nullptr) return Fail(ERROR_NOT_SUPPORTED);
    ok = stretch(st.surface, bitmap.so, nullptr, clip.get(), bitmap.xlate.get(), nullptr, &origin, &dest, &srcRect,
                 nullptr, COLORONCOLOR, pbo, Rop4Of(rop));
  }
  return ok ? srcHeight : 0;
}
