// Source rows out of engine bitmaps: alignment, colour translation into
// three-byte or one-bit rows, reduction and mirroring.
#include <array>
#include <cstdint>
#include <cstring>

#include "raster/source_rows.h"

namespace {

// Copies a rectangle of an engine bitmap, row by row, into one packed block of global memory.
// RAST_FetchSource drives the path: it aligns a row's bits, converts them to three-byte or one-bit
// pixels, may pass the result through a reducer, and mirrors the finished output row in place. The
// translation is classified once per fetch, so that simple byte orders need no engine call for
// each pixel. The rotation functions stand apart and share a ROTATE_BUFFER, which has to be
// created zeroed before the first rotation and freed after the last.
constexpr ULONG kWhite = 0x00FFFFFF;

// Bit order of a byte reversed.
constexpr std::array<BYTE, 256> MakeBitReversal() {
  std::array<BYTE, 256> table{};
  for (int i = 0; i < 256; ++i) {
    int r = 0;
    for (int b = 0; b < 8; ++b) {
      if (i & (1 << b)) {
        // Bit b moves to bit 7 - b, so 0x06 (bits 1 and 2) becomes 0x60 (bits 6 and 5).
        r |= 0x80 >> b;
      }
    }
    table[i] = static_cast<BYTE>(r);
  }
  return table;
}
constexpr std::array<BYTE, 256> kBitReversal = MakeBitReversal();

// A pixel of a 16-, 24- or 32-bit row as the engine's colour value.
ULONG PixelValue(const BYTE* row, DWORD x, DWORD bitsPerPixel) {
  // Values are put together byte by byte, so the row needs no particular alignment. Depths other
  // than 16 and 24 are read as four bytes a pixel.
  switch (bitsPerPixel) {
    case 16:
      return row[2 * x] | (ULONG(row[2 * x + 1]) << 8);
    case 24:
      return row[3 * x] | (ULONG(row[3 * x + 1]) << 8) | (ULONG(row[3 * x + 2]) << 16);
    default:
      return row[4 * x] | (ULONG(row[4 * x + 1]) << 8) | (ULONG(row[4 * x + 2]) << 16) | (ULONG(row[4 * x + 3]) << 24);
  }
}

// The three bytes of a 24- or 32-bit pixel taken as they are (low byte first).
ULONG RawThreeBytes(const BYTE* row, DWORD x, DWORD bitsPerPixel) {
  const BYTE* p = row + x * (bitsPerPixel / 8);
  return p[0] | (ULONG(p[1]) << 8) | (ULONG(p[2]) << 16);
}

// A palette index of a 1-, 4- or 8-bit row.
ULONG PaletteIndex(const BYTE* row, DWORD x, DWORD bitsPerPixel) {
  switch (bitsPerPixel) {
    case 1:
      // The leftmost pixel sits in the highest bit: pixel 10 is in byte 1, shifted down by 5.
      return (row[x / 8] >> (7 - x % 8)) & 1;
    case 4:
      return (x & 1) ? (row[x / 2] & 0x0F) : (row[x / 2] >> 4);
    default:
      return row[x];
  }
}

// An index past the end of the table gives 0, which is not white and therefore leaves a clear bit
// in a one-bit row. The engine is asked only when there is no ready table.
ULONG TableColour(XLATEOBJ* translation, ULONG index) {
  if (translation != nullptr && translation->pulXlate != nullptr) {
    return index < translation->cEntries ? translation->pulXlate[index] : 0;
  }
  return XLATEOBJ_iXlate(translation, index);
}

}  // namespace

// The result 0 stands for a format whose rows can't be read directly; RAST_FetchSource refuses
// such a bitmap.
DWORD RAST_BppFromFormat(ULONG format) {
  switch (format) {
    case BMF_1BPP:
      return 1;
    case BMF_4BPP:
      return 4;
    case BMF_8BPP:
      return 8;
    case BMF_16BPP:
      return 16;
    case BMF_24BPP:
      return 24;
    case BMF_32BPP:
      return 32;
    default:
      return 0;
  }
}

// Classifies a translation by sending it four probe colours, one for each byte of the value. For
// palette depths the answer is XLATE_KIND_NONE, even with a translation present, because
// RAST_ConvertRowToMono looks their colours up by depth and not by kind.
int RAST_GetTranslateKind(XLATEOBJ* translation, DWORD bitsPerPixel) {
  // Tested before the null check: a two-byte pixel can't be copied as three bytes, so it takes the
  // general way even without a translation.
  if (bitsPerPixel == 16) {
    return XLATE_KIND_GENERAL;
  }
  if (translation == nullptr || bitsPerPixel < 16) {
    return XLATE_KIND_NONE;
  }
  const ULONG blue = XLATEOBJ_iXlate(translation, 0x000000FF);
  const ULONG green = XLATEOBJ_iXlate(translation, 0x0000FF00);
  const ULONG red = XLATEOBJ_iXlate(translation, 0x00FF0000);
  const ULONG fourth = XLATEOBJ_iXlate(translation, 0xFF000000);
  const bool keepsMasks = blue == 0x000000FF && green == 0x0000FF00 && red == 0x00FF0000;
  const bool swapsMasks = blue == 0x00FF0000 && green == 0x0000FF00 && red == 0x000000FF;
  if (bitsPerPixel == 24 && keepsMasks && fourth == 0xFF000000) {
    return XLATE_KIND_NONE;
  }
  if ((bitsPerPixel == 24 || bitsPerPixel == 32) && swapsMasks && fourth == 0) {
    return XLATE_KIND_SWAP_RB;
  }
  if (bitsPerPixel == 32 && keepsMasks && fourth == 0) {
    return XLATE_KIND_DROP_BYTE;
  }
  return XLATE_KIND_GENERAL;
}

void RAST_ConvertRowToRGB(const BYTE* source, BYTE* destination, XLATEOBJ* translation, int kind,
                          DWORD bitsPerPixel, DWORD pixels) {
  if (source == nullptr || destination == nullptr) {
    return;
  }
  const DWORD step = bitsPerPixel / 8;
  for (DWORD x = 0; x < pixels; ++x) {
    BYTE* out = destination + 3 * x;
    if (bitsPerPixel != 16 && (kind == XLATE_KIND_SWAP_RB || kind == XLATE_KIND_DROP_BYTE ||
                               (kind == XLATE_KIND_NONE && bitsPerPixel >= 24))) {
      const BYTE* in = source + x * step;
      if (kind == XLATE_KIND_SWAP_RB) {
        // The first output byte is written before the first input byte is read, so source and
        // destination must not be the same row.
        out[0] = in[2];
        out[1] = in[1];
        out[2] = in[0];
      } else {
        // Dropping the fourth byte; a 24-bit row without translation is
        // copied as it is.
        out[0] = in[0];
        out[1] = in[1];
        out[2] = in[2];
      }
      continue;
    }
    // The low byte of the colour goes out first: 0x00112233 is stored as 33 22 11.
    const ULONG colour = XLATEOBJ_iXlate(translation, PixelValue(source, x, bitsPerPixel));
    out[0] = static_cast<BYTE>(colour);
    out[1] = static_cast<BYTE>(colour >> 8);
    out[2] = static_cast<BYTE>(colour >> 16);
  }
}

void RAST_ConvertRowToMono(const BYTE* source, BYTE* destination, XLATEOBJ* translation, int kind,
                           DWORD bitsPerPixel, DWORD pixels) {
  if (source == nullptr || destination == nullptr) {
    return;
  }
  // The loop below only sets bits, so black pixels and the unused bits at the end rely on this
  // clearing. Ten pixels take two bytes, with six bits left at zero.
  std::memset(destination, 0, (pixels + 7) / 8);
  for (DWORD x = 0; x < pixels; ++x) {
    ULONG colour;
    if (bitsPerPixel <= 8) {
      colour = TableColour(translation, PaletteIndex(source, x, bitsPerPixel));
    } else if (bitsPerPixel != 16 && kind != XLATE_KIND_GENERAL) {
      // Skipping the translation is enough here: swapping the outer bytes or dropping the fourth
      // doesn't change whether the three low bytes are all 0xFF.
      colour = RawThreeBytes(source, x, bitsPerPixel);
    } else {
      colour = XLATEOBJ_iXlate(translation, PixelValue(source, x, bitsPerPixel));
    }
    // Only pure white sets a bit, and the fourth byte is ignored; 0x00FFFFFE already counts as
    // black.
    if ((colour & kWhite) == kWhite) {
      destination[x / 8] |= static_cast<BYTE>(0x80 >> (x % 8));
    }
  }
}

// Moves a row left so that the bit at position shift becomes the first one. A shift of 0 or above
// 7 gives a plain copy.
void RAST_ShiftRowBits(const BYTE* source, BYTE* destination, DWORD bitCount, DWORD shift) {
  if (source == nullptr || destination == nullptr || bitCount == 0) {
    return;
  }
  const DWORD bytes = (bitCount + 7) / 8;
  if (shift == 0 || shift > 7) {
    std::memmove(destination, source, bytes);
    return;
  }
  // The last source byte is read only when bits of it are still needed.
  const DWORD sourceBytes = (bitCount + shift + 7) / 8;
  // Going upwards, each step reads source[i + 1] before a later step overwrites it. This lets
  // RAST_MirrorRow pass the same row as source and destination.
  for (DWORD i = 0; i < bytes; ++i) {
    const BYTE high = static_cast<BYTE>(source[i] << shift);
    // With 8 bits and a shift of 3 the second source byte is needed; with 4 bits and a shift of 3
    // it isn't, and zeros come in instead.
    const BYTE low = (i + 1 < sourceBytes) ? static_cast<BYTE>(source[i + 1] >> (8 - shift)) : 0;
    destination[i] = high | low;
  }
}

// Reverses the pixel order in place. For one-bit and four-bit rows byteCount must be the packed
// length, since at most seven spare bits are shifted out at the end.
void RAST_MirrorRow(BYTE* row, DWORD pixels, DWORD byteCount, DWORD bitsPerPixel) {
  if (row == nullptr || pixels == 0 || byteCount == 0) {
    return;
  }
  if (bitsPerPixel == 1 || bitsPerPixel == 4) {
    for (DWORD i = 0, j = byteCount - 1; i < j; ++i, --j) {
      const BYTE t = row[i];
      row[i] = row[j];
      row[j] = t;
    }
    for (DWORD i = 0; i < byteCount; ++i) {
      // Swapping whole bytes leaves the pixels inside each byte in their old order, so the bits or
      // the two nibbles are turned round as well.
      row[i] = bitsPerPixel == 1 ? kBitReversal[row[i]] : static_cast<BYTE>((row[i] << 4) | (row[i] >> 4));
    }
    // The unused bits of the last byte came to the front: shift them out.
    const DWORD usedBits = pixels * bitsPerPixel;
    // Ten one-bit pixels in two bytes leave 6 spare bits, which now stand in front of the first
    // pixel.
    const DWORD spare = byteCount * 8 > usedBits ? (byteCount * 8 - usedBits) % 8 : 0;
    if (spare != 0) {
      RAST_ShiftRowBits(row, row, usedBits, spare);
    }
    return;
  }
  const DWORD step = bitsPerPixel / 8;
  // Depths below 8 that were not handled above, and rows too short for their pixels, are left
  // unchanged.
  if (step == 0 || static_cast<uint64_t>(pixels) * step > byteCount) {
    return;
  }
  BYTE t[4];
  for (DWORD i = 0, j = pixels - 1; i < j; ++i, --j) {
    std::memcpy(t, row + i * step, step);
    std::memcpy(row + i * step, row + j * step, step);
    std::memcpy(row + j * step, t, step);
  }
}

// Treats the pixels as one unbroken run of width * height triples, so rows must not have padding
// between them.
void RAST_SwapRB(BYTE* pixels, DWORD width, DWORD height) {
  if (pixels == nullptr) {
    return;
  }
  const uint64_t count = static_cast<uint64_t>(width) * height;
  for (uint64_t i = 0; i < count; ++i) {
    BYTE* p = pixels + 3 * i;
    const BYTE t = p[0];
    p[0] = p[2];
    p[2] = t;
  }
}

void RAST_ExtractPlane(BYTE* destination, const BYTE* pixels, DWORD width, DWORD height) {
  if (destination == nullptr || pixels == nullptr) {
    return;
  }
  const uint64_t count = static_cast<uint64_t>(width) * height;
  for (uint64_t i = 0; i < count; ++i) {
    // The output index never runs ahead of the input index, so destination may also be the pixel
    // buffer itself.
    destination[i] = pixels[3 * i];
  }
}

// On success the block stays locked for the returned pointer, and the caller has to unlock and
// free it through *block. On failure the result is null and *block, if given, is null too.
BYTE* RAST_FetchSource(const SURFOBJ* source, const SIZEL* size, const POINTL* origin, XLATEOBJ* translation,
                       BOOL mono, HGLOBAL* block, IMAGE_SCALE_RECORD* scale, DWORD mirror) {
  if (block != nullptr) {
    *block = nullptr;
  }
  if (source == nullptr || size == nullptr || origin == nullptr || block == nullptr || source->pvScan0 == nullptr) {
    return nullptr;
  }
  const DWORD b = RAST_BppFromFormat(source->iBitmapFormat);
  const LONG width = size->cx;
  const LONG height = size->cy;
  // The rectangle must lie inside the bitmap: rows are read straight from
  // its bits.
  if (b == 0 || width <= 0 || height <= 0 || origin->x < 0 || origin->y < 0 ||
      static_cast<int64_t>(origin->x) + width > source->sizlBitmap.cx ||
      static_cast<int64_t>(origin->y) + height > source->sizlBitmap.cy) {
    return nullptr;
  }
  // Palette rows keep their depth when mono is off; deeper ones come out as 24 bits.
  const DWORD t = b <= 8 ? b : 24;
  const int kind = RAST_GetTranslateKind(translation, b);
  // A one-bit source already has the output's form, so its bits are copied without consulting the
  // translation.
  const bool toMono = mono && b != 1;
  const bool toRGB = !mono && b > 8;
  // The reducer takes three-byte rows only.
  IMAGE_SCALER* scaler =
      (scale != nullptr && scale->enabled && scale->scaler != nullptr && toRGB) ? scale->scaler : nullptr;

  // Rows are padded to whole bytes only: five 4-bit pixels are 20 bits and take 3 bytes.
  DWORD rowBytes = mono ? (DWORD(width) + 7) / 8 : static_cast<DWORD>((uint64_t(t) * width + 7) / 8);
  DWORD outRows = static_cast<DWORD>(height);
  DWORD outPixels = static_cast<DWORD>(width);
  if (scaler != nullptr) {
    // The reducer must have been made for this rectangle.
    if (scaler->sourceWidth != width || scaler->sourceHeight != height || scaler->outputWidth == 0 ||
        scaler->outputHeight == 0) {
      return nullptr;
    }
    outPixels = scaler->outputWidth;
    outRows = scaler->outputHeight;
    rowBytes = outPixels * 3;
  }
  const uint64_t total = static_cast<uint64_t>(rowBytes) * outRows;
  if (total == 0 || total > 0x7FFFFFFFu) {
    return nullptr;
  }
  HGLOBAL handle = GlobalAlloc(GHND, static_cast<SIZE_T>(total));
  BYTE* out = handle != nullptr ? static_cast<BYTE*>(GlobalLock(handle)) : nullptr;
  if (out == nullptr) {
    if (handle != nullptr) {
      GlobalFree(handle);
    }
    return nullptr;
  }

  // Work rows: the aligned source row and the converted row.
  const DWORD sourceRowBytes = static_cast<DWORD>((uint64_t(b) * width + 7) / 8);
  // Sized by the source width, because rowBytes may already hold the shorter reduced row. A
  // 100-pixel row needs 300 bytes here even if the reducer makes 50 pixels of it.
  const DWORD convertedBytes = toRGB ? DWORD(width) * 3 : rowBytes;
  BYTE* aligned = static_cast<BYTE*>(GlobalAlloc(GPTR, sourceRowBytes));
  BYTE* converted = static_cast<BYTE*>(GlobalAlloc(GPTR, convertedBytes));
  bool ok = aligned != nullptr && converted != nullptr;

  // The start splits into whole bytes and leftover bits: x = 13 at one bit a pixel is byte 1, bit
  // 5. From 8 bits a pixel upwards the leftover is 0.
  const DWORD bitOffset = static_cast<DWORD>((uint64_t(b) * origin->x) % 8);
  const uint64_t byteOffset = (uint64_t(b) * origin->x) / 8;
  const BYTE* scan0 = static_cast<const BYTE*>(source->pvScan0);
  DWORD made = 0;
  for (LONG y = 0; ok && y < height; ++y) {
    const LONG sourceY = origin->y + ((mirror & RAST_MIRROR_Y) ? height - 1 - y : y);
    // The signed 64-bit product lets lDelta be negative, as it is for bitmaps stored bottom-up.
    const BYTE* row = scan0 + static_cast<int64_t>(sourceY) * source->lDelta + byteOffset;
    if (bitOffset != 0) {
      RAST_ShiftRowBits(row, aligned, b * DWORD(width), bitOffset);
      row = aligned;
    }
    const BYTE* finished = row;
    if (toMono) {
      RAST_ConvertRowToMono(row, converted, translation, kind, b, DWORD(width));
      finished = converted;
    } else if (toRGB) {
      RAST_ConvertRowToRGB(row, converted, translation, kind, b, DWORD(width));
      finished = converted;
    }
    if (scaler != nullptr) {
      // A negative result is a failure, 0 means that more source rows are needed, and a positive
      // one that an output row can be fetched.
      const LONG ready = RAST_ScaleAddRow(scaler, finished, convertedBytes, 0, 24);
      if (ready < 0) {
        ok = false;
        break;
      }
      if (ready == 0) {
        continue;
      }
      // Keeps a surplus row from being written past the end of the block.
      if (made >= outRows) {
        ok = false;
        break;
      }
      BYTE* target = out + static_cast<uint64_t>(made) * rowBytes;
      RAST_ScaleGetRow(scaler, target, rowBytes);
      // Mirrored after the reduction, so the width is that of the output row.
      if (mirror & RAST_MIRROR_X) {
        RAST_MirrorRow(target, outPixels, rowBytes, 24);
      }
      ++made;
      continue;
    }
    BYTE* target = out + static_cast<uint64_t>(made) * rowBytes;
    // Without conversion, finished may point into the bitmap itself, so mirroring has to wait
    // until the row is copied.
    std::memcpy(target, finished, rowBytes);
    if (mirror & RAST_MIRROR_X) {
      RAST_MirrorRow(target, outPixels, rowBytes, mono ? 1 : t);
    }
    ++made;
  }
  // Every output row must have been made.
  ok = ok && made == outRows;
  if (aligned != nullptr) {
    GlobalFree(aligned);
  }
  if (converted != nullptr) {
    GlobalFree(converted);
  }
  // Reached by failed work-row allocations and by loop exits too, so the output block is released
  // in one place.
  if (!ok) {
    GlobalUnlock(handle);
    GlobalFree(handle);
    return nullptr;
  }
  *block = handle;
  return out;
}

ROTATE_BUFFER* RAST_CreateRotateBuffer(void) {
  // The zeroed memory matters: size 0 and a null data pointer make the first rotation allocate its
  // pixels.
  return static_cast<ROTATE_BUFFER*>(GlobalAlloc(GPTR, sizeof(ROTATE_BUFFER)));
}

// Turns the image a quarter clockwise and returns 0, or 1 if it is refused. Rows ABC and DEF
// become DA, EB and FC. The output rows have no padding, and *out still belongs to the buffer, so
// it is valid only until a later rotation or RAST_FreeRotateBuffer.
int RAST_RotateImage(ROTATE_BUFFER* buffer, DWORD width, DWORD height, DWORD rowBytes, DWORD bitsPerPixel,
                     const BYTE* data, int mode, BYTE** out) {
  if (buffer == nullptr || data == nullptr || out == nullptr || mode != 1 || width == 0 || height == 0) {
    return 1;
  }
  DWORD step;
  switch (bitsPerPixel) {
    case 8:
    case 16:
    case 24:
    case 32:
      step = bitsPerPixel / 8;
      break;
    default:
      return 1;
  }
  if (static_cast<uint64_t>(width) * step > rowBytes) {
    return 1;
  }
  const uint64_t bytes = static_cast<uint64_t>(width) * height * step;
  if (bytes > 0x7FFFFFFFu) {
    return 1;
  }
  if (buffer->size < bytes) {
    BYTE* grown = static_cast<BYTE*>(GlobalAlloc(GPTR, static_cast<SIZE_T>(bytes)));
    if (grown == nullptr) {
      return 1;
    }
    // The old pixels are freed only once the larger block exists, so a failed allocation leaves
    // the buffer usable.
    if (buffer->data != nullptr) {
      GlobalFree(buffer->data);
    }
    buffer->data = grown;
    buffer->size = static_cast<DWORD>(bytes);
  }
  std::memset(buffer->data, 0, buffer->size);
  const uint64_t outRowBytes = static_cast<uint64_t>(height) * step;
  for (DWORD j = 0; j < height; ++j) {
    const BYTE* sourceRow = data + static_cast<uint64_t>(j) * rowBytes;
    // Source row j becomes a column counted from the right, so the top row ends up as the last
    // column.
    const uint64_t position = static_cast<uint64_t>(height - 1 - j) * step;
    for (DWORD i = 0; i < width; ++i) {
      std::memcpy(buffer->data + i * outRowBytes + position, sourceRow + uint64_t(i) * step, step);
    }
  }
  *out = buffer->data;
  return 0;
}

// The pixels go first, since their pointer is stored in the structure; images handed out by
// RAST_RotateImage end here as well.
void RAST_FreeRotateBuffer(ROTATE_BUFFER* buffer) {
  if (buffer == nullptr) {
    return;
  }
  if (buffer->data != nullptr) {
    GlobalFree(buffer->data);
  }
  GlobalFree(buffer);
}
