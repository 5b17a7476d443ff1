// Image transfer: the source bitmap of a bit-block transfer as a PCL XL
// image (or a queued image while the outside colour engine collects a
// series), and the one-bit mask image of black-and-white sources drawn with
// a solid brush.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "blt_internal.h"
#include "colour/colour_context.h"
#include "raster/bands.h"
#include "raster/blt.h"
#include "raster/brush.h"
#include "raster/image_queue.h"
#include "raster/reduce.h"
#include "raster/source_rows.h"
#include "render/paths.h"
#include "render/pdev.h"
#include "xl/operators.h"

namespace {

// Turns the source bitmap of a blit into a page image. RAST_WriteSourceImage cuts the source to
// the bitmap, sets raster operation, brush, clip and scaler, then hands over to WriteMaskImage for
// a two-colour mask or to WriteImage for the rest. WriteImage fetches and classifies the pixels,
// then either queues them or adjusts their colours, turns the image where needed and writes it as
// JPEG or as bands. Pixels live in a Block, which unlocks and frees its memory on every way out;
// clearing its handle, as RAST_QueueImage does, passes that memory on.
struct Block {
  HGLOBAL handle = nullptr;
  BYTE* data = nullptr;
  ~Block() { Release(); }
  void Release() {
    if (handle != nullptr) {
      GlobalUnlock(handle);
      GlobalFree(handle);
    }
    handle = nullptr;
    data = nullptr;
  }
};

RECTL Normalised(const RECTL& r) {
  return RECTL{std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
               std::max(r.top, r.bottom)};
}

// Needs the rectangle as the caller gave it, since Normalised loses the direction: left 300 and
// right 100 give the X flag here, but plain 100 to 300 there.
DWORD MirrorFlags(const RECTL& r) {
  return (r.right < r.left ? RAST_MIRROR_X : 0) | (r.bottom < r.top ? RAST_MIRROR_Y : 0);
}

int EngineMode(const PDEV* pdev) {
  auto* colour = static_cast<const COLOUR_CONTEXT*>(pdev->colourContext);
  return colour != nullptr ? CLR_EngineMode(colour) : CLR_ENGINE_IDLE;
}

BYTE ImageMode(const PDEV* pdev) { return pdev->imageContext ? pdev->imageContext->imageMode : IMAGE_MODE_RAW; }

// The top byte is ignored, so 0xFF000000 still counts as black.
bool IsBlackOrWhite(ULONG c) {
  c &= 0xFFFFFF;
  return c == 0 || c == 0xFFFFFF;
}

// Negative values become 0 and 70000 becomes 65535, where a bare cast would wrap round.
WORD Clamp16(LONG v) { return static_cast<WORD>(std::min<LONG>(std::max<LONG>(v, 0), 0xFFFF)); }

// Every pixel of the clipped source rectangle black or white.
bool AllBlackOrWhite(SURFOBJ* source, const SIZEL& size, const POINTL& origin, XLATEOBJ* xlate) {
  const DWORD bpp = RAST_BppFromFormat(source->iBitmapFormat);
  const bool table = xlate != nullptr && (xlate->flXlate & XO_TABLE) && xlate->pulXlate != nullptr;
  if (bpp <= 8) {
    if (!table) return false;
    if (bpp == 1) {
      // For one-bit sources the two table colours decide and no pixel is read, so the answer can
      // be no even if the offending colour is never used.
      return xlate->cEntries >= 2 && IsBlackOrWhite(xlate->pulXlate[0]) && IsBlackOrWhite(xlate->pulXlate[1]);
    }
  }
  const int kind = bpp > 8 ? RAST_GetTranslateKind(xlate, bpp) : XLATE_KIND_NONE;
  BYTE* rgb = bpp > 8 ? static_cast<BYTE*>(std::malloc(static_cast<size_t>(size.cx) * 3)) : nullptr;
  if (bpp > 8 && rgb == nullptr) return false;
  bool ok = true;
  for (LONG y = 0; y < size.cy && ok; ++y) {
    // The product is signed because a bottom-up bitmap has a negative lDelta.
    const BYTE* row = static_cast<const BYTE*>(source->pvScan0) + static_cast<ptrdiff_t>(origin.y + y) * source->lDelta;
    if (bpp <= 8) {
      for (LONG x = 0; x < size.cx; ++x) {
        const LONG px = origin.x + x;
        // Two pixels share a byte at four bits, the even one in the high half: pixel 5 is the low
        // half of byte 2.
        const ULONG v = bpp == 8 ? row[px] : ((px & 1) ? (row[px >> 1] & 0x0F) : (row[px >> 1] >> 4));
        // The index is checked against the table first, so a stray pixel value makes the answer no
        // instead of reading past the table.
        if (v >= xlate->cEntries || !IsBlackOrWhite(xlate->pulXlate[v])) {
          ok = false;
          break;
        }
      }
      continue;
    }
    const BYTE* start = row + static_cast<size_t>(origin.x) * (bpp / 8);
    if (kind == XLATE_KIND_NONE) {
      std::memcpy(rgb, start, static_cast<size_t>(size.cx) * 3);
    } else {
      RAST_ConvertRowToRGB(start, rgb, xlate, kind, bpp, static_cast<DWORD>(size.cx));
    }
    for (LONG x = 0; x < size.cx; ++x) {
      const BYTE* p = rgb + x * 3;
      const bool black = p[0] == 0 && p[1] == 0 && p[2] == 0;
      const bool white = p[0] == 0xFF && p[1] == 0xFF && p[2] == 0xFF;
      if (!black && !white) {
        ok = false;
        break;
      }
    }
  }
  std::free(rgb);
  return ok;
}

void PutPaletteRGB(BYTE* palette, DWORD entries) {
  for (DWORD i = 0; i < entries; ++i) std::swap(palette[i * 3], palette[i * 3 + 2]);
}

}  // namespace

// Returns 1 if the transfer can go out as a two-colour mask. The pixel scan comes last because it
// may read the whole rectangle, and it trusts size and origin: they must already be cut to the
// bitmap.
int RAST_IsMonoMaskSource(SURFOBJ* source, SIZEL size, const POINTL* origin, XLATEOBJ* xlate, BRUSHOBJ* brush,
                          const POINTL* /*brushOrigin*/, ULONG kind, BYTE rop3) {
  if (kind != RAST_BLT_BITBLT || (rop3 != 0xB8 && rop3 != 0xE2)) return 0;
  if (brush == nullptr || brush->iSolidColor == BRUSHOBJ_NOT_SOLID || source == nullptr || origin == nullptr) return 0;
  if (source->pvScan0 == nullptr || size.cx <= 0 || size.cy <= 0) return 0;
  return AllBlackOrWhite(source, size, *origin, xlate) ? 1 : 0;
}

namespace {

int WriteMaskImage(PDEV* pdev, SURFOBJ* source, SIZEL size, const POINTL& origin, const RECTL& dest,
                   XLATEOBJ* xlate, IMAGE_SCALE_RECORD* scale) {
  BYTE palette[6];
  const bool oneBit = RAST_BppFromFormat(source->iBitmapFormat) == 1;
  for (int n = 0; n < 2; ++n) {
    bool white = n == 1;
    // A one-bit source takes its two colours from the table, so a table of white then black gives
    // a reversed palette; other depths use index 0 for black and 1 for white.
    if (oneBit) white = xlate != nullptr && xlate->pulXlate != nullptr && (xlate->pulXlate[n] & 0xFFFFFF) == 0xFFFFFF;
    std::memset(palette + n * 3, white ? 0xFF : 0x00, 3);
  }
  if (XL_SetColorSpacePalette(pdev, XL_COLOR_SPACE_RGB, 2, 6, palette) != 0) return 0;
  const RECTL r = Normalised(dest);
  Block block;
  block.data = RAST_FetchSource(source, &size, &origin, xlate, TRUE, &block.handle, nullptr, MirrorFlags(dest));
  (void)scale;
  if (block.data == nullptr) return 0;
  const WORD w = static_cast<WORD>(size.cx), h = static_cast<WORD>(size.cy);
  if (XL_SetCursor(pdev, r.left, r.top) != 0) return 0;
  if (XL_BeginImage(pdev, BAND_MAPPING_INDEXED, BAND_DEPTH_1BIT, w, h, Clamp16(r.right - r.left),
                    Clamp16(r.bottom - r.top)) != 0) {
    return 0;
  }
  IMAGE_BAND_STATE state{};
  state.cursorX = r.left;
  state.cursorY = r.top;
  state.colorMapping = BAND_MAPPING_INDEXED;
  state.colorSpace = XL_COLOR_SPACE_RGB;
  state.colorDepth = BAND_DEPTH_1BIT;
  state.compression = ImageMode(pdev) == IMAGE_MODE_LOSSLESS ? BAND_COMPRESS_RLE : BAND_COMPRESS_NONE;
  // Rows are whole bytes: 17 pixels take (17 + 7) / 8 = 3.
  if (RAST_WriteImageBands(pdev, (w + 7u) / 8u, h, &state, block.data) == 0) return 0;
  return XL_EndImage(pdev) == 0 ? 1 : 0;
}

int WriteImage(PDEV* pdev, SURFOBJ* source, SIZEL size, const POINTL& origin, const RECTL& dest, XLATEOBJ* xlate,
               const FLOAT matrix[6], CLIPOBJ* clip, IMAGE_SCALE_RECORD* scale, bool plain) {
  // While the engine is active the image is queued, not drawn; the flag drops to false if memory
  // runs short.
  bool queueing = EngineMode(pdev) == CLR_ENGINE_ACTIVE;
  const RECTL r = Normalised(dest);
  IMAGE_HEADER header{};
  header.x = static_cast<FLOAT>(r.left);
  header.y = static_cast<FLOAT>(r.top);
  std::memcpy(header.matrix, matrix, sizeof header.matrix);
  const bool scaled = scale != nullptr && scale->enabled;
  const DWORD width = scaled ? scale->outputWidth : static_cast<DWORD>(size.cx);
  const DWORD height = scaled ? scale->outputHeight : static_cast<DWORD>(size.cy);
  // The header keeps both sizes in 16 bits, so larger images are refused before the casts below
  // can cut them.
  if (width == 0 || height == 0 || width > 0xFFFF || height > 0xFFFF) return 0;
  header.width = static_cast<WORD>(width);
  header.height = static_cast<WORD>(height);
  header.destWidth = static_cast<DWORD>(r.right - r.left);
  header.destHeight = static_cast<DWORD>(r.bottom - r.top);
  header.sourceFlag = 2;
  header.one = 1;
  header.passFlag = IMAGE_PASS_PLAIN;
  const DWORD b = RAST_BppFromFormat(source->iBitmapFormat);
  // Sources of up to 8 bits keep their depth and go out with a palette; deeper ones, such as 16 or
  // 32 bits, are counted as 24-bit pixels.
  const DWORD t = b <= 8 ? b : 24;
  header.pixelFormat = t <= 8 ? IMAGE_FORMAT_RGB_PALETTE : IMAGE_FORMAT_RGB;
  header.bitsPerComponent = static_cast<BYTE>(std::min<DWORD>(t, 8));
  // Rows are rounded up to whole bytes but not padded further: 5 pixels of 4 bits take (20 + 7) /
  // 8 = 3 bytes, and 10 such rows take 30. RAST_WriteImageBands adds the row padding itself.
  header.dataSize = ((t * width + 7) / 8) * height;
  const DWORD mirror = MirrorFlags(dest);

  Block block;
  block.data = RAST_FetchSource(source, &size, &origin, xlate, FALSE, &block.handle, scaled ? scale : nullptr, mirror);
  if (block.data == nullptr && queueing) {
    // Memory is short: the queued images go out now, and this one directly.
    RAST_FlushImageQueue(pdev, 0);
    queueing = false;
    block.data = RAST_FetchSource(source, &size, &origin, xlate, FALSE, &block.handle, scaled ? scale : nullptr,
                                  mirror);
  }
  if (block.data == nullptr) return 0;

  // The palette, three bytes an entry (blue, green, red).
  BYTE palette[256 * 3] = {};
  DWORD entries = 0;
  bool blackAndWhite = false;
  if (header.pixelFormat == IMAGE_FORMAT_RGB_PALETTE) {
    if (xlate == nullptr || !(xlate->flXlate & XO_TABLE) || xlate->pulXlate == nullptr) return 0;
    // The cap at the depth's number of indexes, 16 for 4 bits and 256 for 8, keeps the loop inside
    // the palette array.
    entries = std::min<DWORD>(xlate->cEntries, 1u << t);
    bool allBw = entries > 0;
    for (DWORD i = 0; i < entries; ++i) {
      const ULONG c = xlate->pulXlate[i];
      palette[i * 3] = static_cast<BYTE>(c);
      palette[i * 3 + 1] = static_cast<BYTE>(c >> 8);
      palette[i * 3 + 2] = static_cast<BYTE>(c >> 16);
      if (!IsBlackOrWhite(c)) allBw = false;
    }
    // Plain copies never set this, even if their table holds just black and white.
    blackAndWhite = !plain && allBw;
    header.paletteEntryBits = 8;
    header.paletteEntries = static_cast<WORD>(entries);
    header.paletteBytes = static_cast<WORD>(entries * 3);
    header.palette = palette;
  }
  // Runs before the queueing decision, so images put off for later are classified as well.
  if (blt::ClassifyImage(pdev, block.data, width, height, entries ? palette : nullptr, entries, header.pixelFormat,
                         t) != 0) {
    return 0;
  }

  if (queueing) {
    const int rc = RAST_QueueImage(static_cast<IMAGE_QUEUE*>(pdev->imageQueue), clip, &r, &header, &block.data,
                                   &block.handle);
    // On success the queue owns the pixels and has cleared both fields of the block, so its
    // destructor has nothing left to free.
    if (rc == 0) return 1;
    // With no entry to be had the block is still ours: the waiting images go out first, which
    // keeps the drawing order, and this one follows directly. Any other error ends the transfer.
    if (rc != IMAGE_QUEUE_NO_ENTRY || RAST_FlushImageQueue(pdev, 0) != 0) return 0;
    // The clip was left to the queue; the image is drawn now.
    if (PATH_ApplyClip(pdev, clip, &r) == 0) return 0;
  }

  // Colour adjustments: the pixels (direct) or the palette.
  BYTE* data = block.data;
  BYTE outPalette[256 * 3] = {};
  Block adjusted;
  BYTE space = XL_COLOR_SPACE_RGB;
  auto* colour = static_cast<COLOUR_CONTEXT*>(pdev->colourContext);
  if (colour != nullptr) {
    // The adjusted pixels get a buffer of their own, as large as the RGB input, so a grey result
    // of a third that size fits too.
    adjusted.handle = GlobalAlloc(GMEM_MOVEABLE, header.dataSize);
    adjusted.data = adjusted.handle ? static_cast<BYTE*>(GlobalLock(adjusted.handle)) : nullptr;
    if (adjusted.data == nullptr) return 0;
    const int rc = CLR_AdjustImage(colour, data, adjusted.data, width, height, entries ? palette : nullptr,
                                   outPalette, entries, header.pixelFormat, t, blackAndWhite ? TRUE : FALSE);
    // 1 means the result is still RGB, 2 that it became grey; anything else is a failure.
    if (rc != 1 && rc != 2) return 0;
    // For a palette image only the colours change: the indexes in the fetched block stay valid and
    // are still the data written.
    if (header.pixelFormat == IMAGE_FORMAT_RGB) {
      data = adjusted.data;
    } else {
      std::memcpy(palette, outPalette, entries * 3);
    }
    if (rc == 2) {
      space = XL_COLOR_SPACE_GRAY;
      if (header.pixelFormat == IMAGE_FORMAT_RGB_PALETTE) {
        header.pixelFormat = IMAGE_FORMAT_GRAY_PALETTE;
        // A grey palette has one byte an entry instead of three.
        header.paletteBytes = static_cast<WORD>(entries);
      } else {
        header.pixelFormat = IMAGE_FORMAT_GRAY;
        // Three bytes a pixel have become one.
        header.dataSize /= 3;
      }
    }
  }
  const bool paletteImage =
      header.pixelFormat == IMAGE_FORMAT_RGB_PALETTE || header.pixelFormat == IMAGE_FORMAT_GRAY_PALETTE;

  // Images on a page printed turned against the sheet are turned with it.
  LONG cursorX = r.left, cursorY = r.top;
  bool turned = false;
  auto* rotate = static_cast<ROTATE_BUFFER*>(pdev->rotateBuffer);
  if (pdev->rotatedPage && rotate != nullptr && header.width > 64 && header.height > 64) {
    const DWORD bits = paletteImage ? t : (space == XL_COLOR_SPACE_RGB ? 24 : 8);
    const DWORD rowBytes = (bits * header.width + 7) / 8;
    BYTE* out = nullptr;
    // Images of 1 or 4 bits a pixel are not turned. A failed rotation is no error: the image then
    // goes out upright with cursor and sizes untouched.
    if (bits >= 8 && RAST_RotateImage(rotate, header.width, header.height, rowBytes, bits, data, 1, &out) == 0) {
      data = out;
      const FLOAT a = header.matrix[0], bm = header.matrix[1], c = header.matrix[2], d = header.matrix[3];
      const DWORD destHeight = header.destHeight;
      std::swap(header.width, header.height);
      std::swap(header.destWidth, header.destHeight);
      // The matrix turns with the pixels: a plain scale of a and d becomes 0, a, -d, 0.
      header.matrix[0] = -bm;
      header.matrix[1] = a;
      header.matrix[2] = -d;
      header.matrix[3] = c;
      if (XL_SetPageRotation(pdev, 90) != 0) return 0;
      // In the turned page the old bottom edge gives the new x: a destination with left 100, top
      // 200 and height 100 puts the cursor at -300, 100.
      cursorX = -(r.top + static_cast<LONG>(destHeight));
      cursorY = r.left;
      turned = true;
    }
  }

  const BYTE depth = t >= 8 ? BAND_DEPTH_8BIT : t == 4 ? BAND_DEPTH_4BIT : BAND_DEPTH_1BIT;
  // Bits a pixel as written: the index depth for a palette image, 24 for RGB and 8 for grey. 100
  // pixels therefore make rows of 300 bytes in RGB and 100 in grey.
  const DWORD rowBits = paletteImage ? (t >= 8 ? 8 : t) : (space == XL_COLOR_SPACE_RGB ? 24 : 8);
  IMAGE_BAND_STATE state{};
  state.cursorX = cursorX;
  state.cursorY = cursorY;
  state.colorMapping = paletteImage ? BAND_MAPPING_INDEXED : BAND_MAPPING_DIRECT;
  state.colorSpace = space;
  state.colorDepth = depth;

  // JPEG is tried for plain source copies only. If the writer leaves the pass flag unchanged, the
  // image has not been written and goes on to the bands below.
  if (ImageMode(pdev) == IMAGE_MODE_JPEG && plain) {
    if (RAST_WriteJpegBands(pdev, &header, &state, data) == 0) return 0;
    if (header.passFlag == IMAGE_PASS_JPEG) {
      if (XL_EndImage(pdev) != 0) return 0;
      return !turned || XL_SetPageRotation(pdev, 270) == 0 ? 1 : 0;
    }
  }
  if (XL_SetCursor(pdev, cursorX, cursorY) != 0) return 0;
  if (paletteImage) {
    // The palette was built blue first, so red and blue change places before it is sent; a grey
    // palette has nothing to swap.
    if (space == XL_COLOR_SPACE_RGB) PutPaletteRGB(palette, entries);
    // The palette has an entry for every index of the image's depth; the
    // indexes the source does not use are black.
    const DWORD slots = 1u << std::min<DWORD>(t, 8);
    // The copy above brought over three bytes an entry, so bytes behind the grey levels may not be
    // zero. With 10 entries at 4 bits, the 6 slots after them are cleared. An RGB palette needs no
    // clearing, as its array is still zero past the last entry.
    if (space == XL_COLOR_SPACE_GRAY) std::memset(palette + entries, 0, slots - entries);
    const DWORD bytes = space == XL_COLOR_SPACE_RGB ? slots * 3 : slots;
    if (XL_SetColorSpacePalette(pdev, space, 2, bytes, palette) != 0) return 0;
  } else {
    if (XL_SetColorSpace(pdev, space) != 0) return 0;
    // Swapped in place, and only after the JPEG attempt, which is handed the pixels in their
    // fetched order.
    if (space == XL_COLOR_SPACE_RGB) RAST_SwapRB(data, header.width, header.height);
  }
  if (XL_BeginImage(pdev, state.colorMapping, depth, header.width, header.height, Clamp16(header.destWidth),
                    Clamp16(header.destHeight)) != 0) {
    return 0;
  }
  if (ImageMode(pdev) == IMAGE_MODE_LOSSLESS) {
    // This is only a request: RAST_WriteImageBands falls back to raw if the first band does not
    // shrink or memory is short.
    state.compression = space == XL_COLOR_SPACE_GRAY ? BAND_COMPRESS_RLE : BAND_COMPRESS_DELTA_ROW;
  }
  // A band that could not be written leaves the image open: the page is
  // then broken, and the transfer is reported as failed.
  if (RAST_WriteImageBands(pdev, (rowBits * header.width + 7) / 8, header.height, &state, data) == 0) return 0;
  if (XL_EndImage(pdev) != 0) return 0;
  return !turned || XL_SetPageRotation(pdev, 270) == 0 ? 1 : 0;
}

}  // namespace

int RAST_WriteSourceImage(PDEV* pdev, CLIPOBJ* clip, SURFOBJ* source, SURFOBJ* /*mask*/, SIZEL size,
                          const POINTL* sourceOrigin, const POINTL* /*maskPoint*/, const RECTL* destRect,
                          XLATEOBJ* xlate, BRUSHOBJ* brush, const POINTL* brushOrigin, ULONG kind, BYTE rop3) {
  if (pdev == nullptr || destRect == nullptr) return 0;
  POINTL origin = sourceOrigin ? *sourceOrigin : POINTL{0, 0};
  if (source != nullptr) {
    // Without a translation only 24-bit pixels can be taken as they are.
    if (xlate == nullptr && RAST_BppFromFormat(source->iBitmapFormat) != 24) return 0;
    if (source->iType != STYPE_BITMAP || source->pvScan0 == nullptr) return 0;
    // The source rectangle is cut to the bitmap.
    if (origin.x < 0) {
      // The negative origin shortens the size: origin -10 with width 50 leaves 40 pixels from
      // column 0.
      size.cx += origin.x;
      origin.x = 0;
    }
    if (origin.y < 0) {
      size.cy += origin.y;
      origin.y = 0;
    }
    // The right and bottom edges are cut the same way: origin 80 and width 50 in a bitmap 100 wide
    // leave 20. An origin past the edge gives a size of zero or less, caught below.
    size.cx = std::min<LONG>(size.cx, source->sizlBitmap.cx - origin.x);
    size.cy = std::min<LONG>(size.cy, source->sizlBitmap.cy - origin.y);
  }
  // Nothing of the source lies inside the bitmap: nothing to draw.
  if (source == nullptr || size.cx <= 0 || size.cy <= 0) return 1;

  // Must follow the cutting above, because the test reads the pixels of this rectangle.
  const bool mono = RAST_IsMonoMaskSource(source, size, &origin, xlate, brush, brushOrigin, kind, rop3) != 0;
  if (XL_SetROP(pdev, rop3) != 0) return 0;
  // 0xCC is the plain source copy, which uses neither brush nor destination.
  const bool plain = kind == RAST_BLT_BITBLT && rop3 == 0xCC;
  const POINTL zero{0, 0};
  // The caller's brush is selected only when the raster operation uses a pattern; otherwise a null
  // brush is passed.
  const int selected = brush != nullptr && RAST_UsesPattern(rop3)
                           ? RAST_SelectBrush(pdev, RAST_TARGET_BRUSH, brushOrigin ? brushOrigin : &zero, brush,
                                              RAST_NO_ROP4)
                           : RAST_SelectBrush(pdev, RAST_TARGET_BRUSH, brushOrigin, nullptr, RAST_NO_ROP4);
  if (selected == 0) return 0;

  const RECTL r = Normalised(*destRect);
  // With the engine active the clip is not set now: WriteImage stores a copy with the queued
  // image, and RAST_WriteQueuedImages applies it when that image is written.
  if (EngineMode(pdev) != CLR_ENGINE_ACTIVE && PATH_ApplyClip(pdev, clip, &r) == 0) return 0;

  IMAGE_SCALE_RECORD scale{};
  if (RAST_SetScalingForImage(pdev, &scale, source, &size, destRect, static_cast<int>(kind), rop3) == 1) {
    if (RAST_InitScaler(scale.scaler, static_cast<DWORD>(size.cx), static_cast<DWORD>(size.cy), scale.outputWidth,
                        scale.outputHeight) != 1) {
      RAST_FreeScaler(scale.scaler);
      // A scaler that cannot be initialised is not fatal: the cleared record makes the image go
      // out at its source size, and the freed pointer is not freed again at the end.
      scale = IMAGE_SCALE_RECORD{};
    }
  }
  const DWORD outW = scale.enabled ? scale.outputWidth : static_cast<DWORD>(size.cx);
  const DWORD outH = scale.enabled ? scale.outputHeight : static_cast<DWORD>(size.cy);
  // An empty destination counts as one unit, so the divisions below never divide by zero.
  const LONG dw = std::max<LONG>(r.right - r.left, 1), dh = std::max<LONG>(r.bottom - r.top, 1);
  // The scale is image pixels per destination unit: 600 pixels across a width of 300 give 2.
  const FLOAT matrix[6] = {static_cast<FLOAT>(outW) / dw, 0, 0, static_cast<FLOAT>(outH) / dh, 0, 0};
  const int ok = mono ? WriteMaskImage(pdev, source, size, origin, *destRect, xlate, &scale)
                      : WriteImage(pdev, source, size, origin, *destRect, xlate, matrix, clip, &scale, plain);
  // Freed after the writer returns, whether it succeeded or not, since fetching the rows uses the
  // scaler.
  if (scale.scaler != nullptr) RAST_FreeScaler(scale.scaler);
  return ok ? 1 : 0;
}
