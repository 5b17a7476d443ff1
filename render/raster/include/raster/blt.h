// Bit-block transfers and images: the one worker behind DrvCopyBits,
// DrvStretchBlt, DrvBitBlt and DrvStretchBltROP, and the image writer that
// turns a transfer's source bitmap into a PCL XL image.
//
// The worker sorts each transfer by its ROP4 into a solid fill, a pattern
// fill, a source image, a transfer without output, or one it hands back to
// the engine (EngBitBlt / EngStretchBltROP). Before any output other than a
// queued image the image queue is flushed, so the page keeps its stacking
// order.
#pragma once

#include "raster/image_queue.h"
#include "win/types.h"
#include "win/winddi.h"

struct PDEV;

// Transfer kinds.
#define RAST_BLT_COPYBITS 0
#define RAST_BLT_STRETCHBLT 1
#define RAST_BLT_BITBLT 2
#define RAST_BLT_STRETCHBLTROP 3

// PDEV state bits the worker reads.
#define RAST_STATE_ABORTED 0x00000008u
#define RAST_STATE_SUPPRESSED 0x00200000u

// Setting 330: image compression.
#define RAST_FEATURE_IMAGE_COMPRESSION 330

extern "C" {

// The common worker (arguments in the order of the engine's entry points;
// `sourcePoint` is the source point for kinds 0 and 2 and the source
// rectangle, as its top-left corner, for kinds 1 and 3 (`sourceRect` is then
// the same rectangle). TRUE or FALSE as the engine expects.
BOOL RAST_BitBltWorker(SURFOBJ* dest, SURFOBJ* source, SURFOBJ* mask, CLIPOBJ* clip, XLATEOBJ* xlate,
                       RECTL* destRect, RECTL* sourceRect, POINTL* sourcePoint, POINTL* maskOrigin, BRUSHOBJ* brush,
                       POINTL* brushOrigin, ULONG rop4, ULONG kind, COLORADJUSTMENT* colourAdjust,
                       ULONG stretchMode);

// The ROP4 class of the worker's table.
#define RAST_ROP_SOLID 1
#define RAST_ROP_NONE 2
#define RAST_ROP_PATTERN 3
#define RAST_ROP_MASKED_PATTERN 4
#define RAST_ROP_MASKED_SOURCE_BRUSH 5
#define RAST_ROP_SOURCE 6
#define RAST_ROP_ENGINE 7
int RAST_Rop4Class(ULONG rop4);

// Writes the source of a transfer as an image (or queues it): 1 or 0.
int RAST_WriteSourceImage(PDEV* pdev, CLIPOBJ* clip, SURFOBJ* source, SURFOBJ* mask, SIZEL sourceSize,
                          const POINTL* sourceOrigin, const POINTL* maskPoint, const RECTL* destRect, XLATEOBJ* xlate,
                          BRUSHOBJ* brush, const POINTL* brushOrigin, ULONG kind, BYTE rop3);
// 1 when a black-and-white source drawn with ROP3 0xB8 or 0xE2 and a solid
// brush is written as a one-bit mask image.
int RAST_IsMonoMaskSource(SURFOBJ* source, SIZEL size, const POINTL* origin, XLATEOBJ* xlate, BRUSHOBJ* brush,
                          const POINTL* brushOrigin, ULONG kind, BYTE rop3);

}  // extern "C"
