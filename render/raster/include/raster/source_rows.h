// Source rows: fetch, colour translation, mirroring and rotation.
//
// The image writers never read the engine's bitmaps directly: the source
// rectangle of a transfer is copied out of the surface into one movable block
// of rows, aligned to a byte where it starts inside one, translated through
// the engine's colour translation object into three-byte pixels or into
// one-bit black-and-white masks, fed through the resolution reducer when it
// is active (raster/reduce.h), and mirrored for destination rectangles given
// right to left or bottom to top. Rows in the block follow each other
// without padding.
//
// Three-byte pixels are held blue, green, red: the order of the library's
// BGR device palette. RAST_SwapRB turns them into red, green, blue for the
// stream.
#pragma once

#include "raster/reduce.h"
#include "win/heap.h"
#include "win/types.h"
#include "win/winddi.h"

// Translation kinds (RAST_GetTranslateKind); bit 2 means "convert".
#define XLATE_KIND_NONE 0       // copy the source as it is
#define XLATE_KIND_GENERAL 2    // every pixel through XLATEOBJ_iXlate
#define XLATE_KIND_SWAP_RB 6    // red and blue swapped (24 and 32 bits)
#define XLATE_KIND_DROP_BYTE 10  // 32 bits: the fourth byte dropped
#define XLATE_BIT_CONVERT 0x2
#define XLATE_BIT_SWAP 0x4
#define XLATE_BIT_DROP 0x8

// Mirror flags of RAST_FetchSource.
#define RAST_MIRROR_X 0x1  // the destination's right edge lies left of its left edge
#define RAST_MIRROR_Y 0x2  // its bottom lies above its top

// The buffer that turns large images by 90 degrees on turned pages; one a
// job, made at job start when asked for and freed at job end.
struct ROTATE_BUFFER {
  DWORD size;   // bytes of data
  BYTE* data;   // owned
};

extern "C" {

// Copies the source rectangle (origin, size) out of a bitmap surface into a
// new movable block (*block; the caller owns it, locked, and frees it) and
// returns its locked address, or NULL (nothing allocated) for a missing or
// unusable surface, a rectangle outside the bitmap, a translation this
// source needs but lacks, or no memory. Rows: sources of up to 8 bits keep
// their depth; deeper sources become three-byte pixels; with mono every
// pixel becomes one bit (set for white). With an enabled scale record the
// rows are reduced (outputWidth x 3 bytes each, outputHeight rows). mirror
// holds RAST_MIRROR_* bits.
BYTE* RAST_FetchSource(const SURFOBJ* source, const SIZEL* size, const POINTL* origin, XLATEOBJ* translation,
                       BOOL mono, HGLOBAL* block, IMAGE_SCALE_RECORD* scale, DWORD mirror);

// 1, 4, 8, 16, 24, 32 for BMF_1BPP to BMF_32BPP, else 0.
DWORD RAST_BppFromFormat(ULONG format);
// XLATE_KIND_* for the translation object and the source depth.
int RAST_GetTranslateKind(XLATEOBJ* translation, DWORD bitsPerPixel);

// pixels source pixels (16, 24 or 32 bits) to three-byte pixels.
void RAST_ConvertRowToRGB(const BYTE* source, BYTE* destination, XLATEOBJ* translation, int kind,
                          DWORD bitsPerPixel, DWORD pixels);
// pixels source pixels to one bit each, high bit first, set for white
// (0xFFFFFF); the destination ((pixels + 7) / 8 bytes) is cleared first.
void RAST_ConvertRowToMono(const BYTE* source, BYTE* destination, XLATEOBJ* translation, int kind,
                           DWORD bitsPerPixel, DWORD pixels);
// Shifts a row of bitCount bits left by shift (1 to 7) bits across byte
// boundaries: destination bit i is source bit i + shift. The source must hold
// (bitCount + shift + 7) / 8 bytes, the destination (bitCount + 7) / 8.
void RAST_ShiftRowBits(const BYTE* source, BYTE* destination, DWORD bitCount, DWORD shift);
// Reverses a row of pixels (1, 4, 8 or 24 bits) of byteCount bytes in place;
// the first pixel ends up in the high bits of the first byte.
void RAST_MirrorRow(BYTE* row, DWORD pixels, DWORD byteCount, DWORD bitsPerPixel);

// Swaps the first and third byte of each three-byte pixel.
void RAST_SwapRB(BYTE* pixels, DWORD width, DWORD height);
// Keeps the first byte of each three-byte pixel (width x height bytes out).
void RAST_ExtractPlane(BYTE* destination, const BYTE* pixels, DWORD width, DWORD height);

// An empty rotation buffer, or NULL without memory.
ROTATE_BUFFER* RAST_CreateRotateBuffer(void);
// Turns an image (8, 16, 24 or 32 bits a pixel; rows of rowBytes bytes) by
// 90 degrees: output row i, height pixels long, holds source column i, with
// source row j at position height - 1 - j. 0 with the turned image at *out
// (owned by the buffer, overwritten by the next turn); 1 on a failure
// (other depths, no buffer, mode not 1, no memory).
int RAST_RotateImage(ROTATE_BUFFER* buffer, DWORD width, DWORD height, DWORD rowBytes, DWORD bitsPerPixel,
                     const BYTE* data, int mode, BYTE** out);
// Frees the buffer and its data. NULL is ignored.
void RAST_FreeRotateBuffer(ROTATE_BUFFER* buffer);

}  // extern "C"
