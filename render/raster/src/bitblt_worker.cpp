// The bit-block transfer worker behind DrvCopyBits, DrvStretchBlt,
// DrvBitBlt and DrvStretchBltROP.
#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "blt_internal.h"
#include "colour/colour_context.h"
#include "raster/blt.h"
#include "raster/brush.h"
#include "raster/image_queue.h"
#include "raster/source_rows.h"
#include "render/driver.h"
#include "render/job_flow.h"
#include "render/paths.h"
#include "render/pdev.h"
#include "win/error.h"
#include "xl/operators.h"

namespace {

// Each entry repeats one ROP3 byte whose result does not depend on the source. The other three
// such bytes, 0x00, 0xFF and 0xAA, are answered earlier in RAST_Rop4Class.
const ULONG kPatternRops[] = {0x0505, 0x0A0A, 0x0F0F, 0x5050, 0x5555, 0x5A5A, 0x5F5F,
                              0xA0A0, 0xA5A5, 0xAFAF, 0xF0F0, 0xF5F5, 0xFAFA};

// A fill looks the same in either direction, so a mirrored rectangle is only reordered: left 300
// and right 100 become 100 and 300. The later tests for an empty rectangle rely on this order.
RECTL Normalised(const RECTL& r) {
  return RECTL{std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
               std::max(r.top, r.bottom)};
}

// The clip is one rectangle, the transfer is not stretched, and the
// rectangle reaches outside the clip: the rectangle itself is cut instead of
// sending a clip.
bool CanClipByRect(SIZEL source, const CLIPOBJ* clip, const RECTL& r) {
  if (clip == nullptr || clip->iDComplexity != DC_RECT) return false;
  // A call without a source rectangle arrives here with size 0 x 0, which no rectangle with an
  // area matches, so such a fill is sent with its clip instead of being cut.
  if (source.cx != r.right - r.left || source.cy != r.bottom - r.top) return false;
  const RECTL& c = clip->rclBounds;
  return r.left < c.left || r.top < c.top || r.right > c.right || r.bottom > c.bottom;
}

// Without an overlap the result is inside out: 0..100 cut by 200..300 gives left 200 and right
// 100. Callers must test left >= right and top >= bottom before drawing.
RECTL Cut(const RECTL& r, const CLIPOBJ* clip) {
  const RECTL& c = clip->rclBounds;
  return RECTL{std::max(r.left, c.left), std::max(r.top, c.top), std::min(r.right, c.right),
               std::min(r.bottom, c.bottom)};
}

// Steps 2 and 3 of a fill: the rectangle normalised and the clip applied
// (or taken over). 0 when the clip cannot be written.
int FillClip(PDEV* pdev, SIZEL source, CLIPOBJ* clip, const RECTL& destRect, RECTL* out, bool* cut) {
  *out = Normalised(destRect);
  *cut = CanClipByRect(source, clip, *out);
  // When the rectangle will be cut, the clip is left out here and the caller must apply Cut itself
  // before drawing; otherwise the fill would run past the clip.
  return *cut ? PATH_ApplyClip(pdev, nullptr, out) : PATH_ApplyClip(pdev, clip, out);
}

BOOL SolidFill(PDEV* pdev, SIZEL source, CLIPOBJ* clip, RECTL* destRect, bool white) {
  if (RAST_FlushImageQueue(pdev, 1) != 0) return FALSE;
  RECTL r;
  bool cut;
  if (FillClip(pdev, source, clip, *destRect, &r, &cut) == 0) return FALSE;
  XL_SetColorSpace(pdev, XL_COLOR_SPACE_GRAY);
  XL_SetBrushGray(pdev, white ? 255 : 0);
  XL_SetNullPen(pdev);
  // The fill colour goes through the graphics adjustments as a one-pixel
  // object; a grey answer keeps the grey colour space.
  const BYTE level = white ? 0xFF : 0x00;
  const BYTE pixel[3] = {level, level, level};
  BYTE out[3];
  const int rc = blt::ConvertObject(pdev, pixel, 1, 1, out, CLR_KIND_GRAPHICS);
  if (rc == -1) return FALSE;
  XL_SetColorSpace(pdev, rc == 2 ? XL_COLOR_SPACE_GRAY : XL_COLOR_SPACE_RGB);
  XL_SetFillMode(pdev, 1);
  XL_SetNullPen(pdev);
  // Both solid ROP4s are drawn as a plain copy of the brush, since the grey level chosen above
  // already tells white from black.
  if (XL_SetROP(pdev, 0xF0) != 0 || XL_SetPaintTxMode(pdev, 0) != 0 || XL_SetSourceTxMode(pdev, 0) != 0) {
    return FALSE;
  }
  if (cut) r = Cut(r, clip);
  // A fill that the clip removes entirely has succeeded, so the answer is TRUE and no rectangle is
  // written.
  if (r.left >= r.right || r.top >= r.bottom) return TRUE;
  return XL_Rectangle(pdev, r.left, r.top, r.right, r.bottom) == 0 ? TRUE : FALSE;
}

BOOL PatternFill(PDEV* pdev, SIZEL source, CLIPOBJ* clip, RECTL* destRect, BRUSHOBJ* brush, POINTL* brushOrigin,
                 ULONG rop4) {
  if (RAST_FlushImageQueue(pdev, 1) != 0) return FALSE;
  RECTL r;
  bool cut;
  if (FillClip(pdev, source, clip, *destRect, &r, &cut) == 0) return FALSE;
  const POINTL origin = brushOrigin ? *brushOrigin : POINTL{0, 0};
  // RAST_SelectBrush answers 0 on failure, while the XL_ calls around it answer 0 on success. The
  // low byte of rop4 becomes the ROP, and a high byte of 0xAA makes hatch and one-bit brushes
  // transparent.
  if (RAST_SelectBrush(pdev, RAST_TARGET_BRUSH, &origin, brush, rop4) == 0) return FALSE;
  XL_SetNullPen(pdev);
  XL_SetFillMode(pdev, 1);
  if (cut) r = Cut(r, clip);
  if (r.left >= r.right || r.top >= r.bottom) return TRUE;
  if (XL_Rectangle(pdev, r.left, r.top, r.right, r.bottom) != 0) return FALSE;
  // Inside a stamp section with its option on, the same rectangle is drawn twice. The brush is
  // selected again because the second pass needs another ROP and other screen colours.
  if (blt::InStampSection(pdev) && blt::StampSecondPass(pdev)) {
    if (RAST_SelectBrush(pdev, RAST_TARGET_SECOND_PASS, &origin, brush, rop4) == 0) return FALSE;
    XL_SetNullPen(pdev);
    XL_SetFillMode(pdev, 1);
    if (XL_Rectangle(pdev, r.left, r.top, r.right, r.bottom) != 0) return FALSE;
  }
  return TRUE;
}

}  // namespace

// The order of the tests matters: 0x0000, 0xAAAA and the pattern values also have two equal bytes
// and would pass as source transfers if that test came first. So 0xF0F0 is a pattern, 0xCCCC a
// source transfer, and 0xCCF0 is left to the engine.
int RAST_Rop4Class(ULONG rop4) {
  rop4 &= 0xFFFF;
  if (rop4 == 0x0000 || rop4 == 0xFFFF) return RAST_ROP_SOLID;
  if (rop4 == 0xAAAA) return RAST_ROP_NONE;
  if (std::find(std::begin(kPatternRops), std::end(kPatternRops), rop4) != std::end(kPatternRops)) {
    return RAST_ROP_PATTERN;
  }
  if (rop4 == 0xAAA0 || rop4 == 0xAAF0) return RAST_ROP_MASKED_PATTERN;
  if (rop4 == 0xCCAA) return RAST_ROP_MASKED_SOURCE_BRUSH;
  if ((rop4 & 0xFF) == (rop4 >> 8)) return RAST_ROP_SOURCE;
  return RAST_ROP_ENGINE;
}

// Checks the device and page state, then picks a path by the class of the ROP4: a fill, an image
// written by RAST_WriteSourceImage, or the engine's own routine. Cases that break out of the
// switch end at the engine.
BOOL RAST_BitBltWorker(SURFOBJ* dest, SURFOBJ* source, SURFOBJ* mask, CLIPOBJ* clip, XLATEOBJ* xlate,
                       RECTL* destRect, RECTL* sourceRect, POINTL* sourcePoint, POINTL* maskOrigin, BRUSHOBJ* brush,
                       POINTL* brushOrigin, ULONG rop4, ULONG kind, COLORADJUSTMENT* colourAdjust,
                       ULONG stretchMode) {
  SIZEL size{0, 0};
  if (sourceRect != nullptr) {
    size.cx = std::abs(sourceRect->right - sourceRect->left);
    size.cy = std::abs(sourceRect->bottom - sourceRect->top);
  }
  PDEV* pdev = dest != nullptr ? reinterpret_cast<PDEV*>(dest->dhpdev) : nullptr;
  if (!GFX_CheckPdev(pdev)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (pdev->state & RAST_STATE_ABORTED) return FALSE;
  // Suppressed output counts as drawn, so the caller gets TRUE, whereas an aborted job fails. Both
  // tests come before the page is started, so neither state can open a page.
  if (pdev->state & RAST_STATE_SUPPRESSED) return TRUE;
  if (destRect == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (const int page = GFX_EnsurePageStarted(pdev); page != 0) return page == GFX_PAGE_NO_OUTPUT ? TRUE : FALSE;

  // The class tests and the comparison of the two bytes below look at 16 bits only, so higher bits
  // must be gone first.
  rop4 &= 0xFFFF;
  const bool stretch = kind == RAST_BLT_STRETCHBLT || kind == RAST_BLT_STRETCHBLTROP;
  switch (RAST_Rop4Class(rop4)) {
    case RAST_ROP_SOLID:
      return SolidFill(pdev, size, clip, destRect, rop4 == 0xFFFF);
    case RAST_ROP_NONE:
      return RAST_FlushImageQueue(pdev, 1) == 0 ? TRUE : FALSE;
    case RAST_ROP_MASKED_PATTERN:
      if (mask == nullptr) return PatternFill(pdev, size, clip, destRect, brush, brushOrigin, rop4);
      break;  // the engine draws it
    case RAST_ROP_PATTERN:
      return PatternFill(pdev, size, clip, destRect, brush, brushOrigin, rop4);
    case RAST_ROP_MASKED_SOURCE_BRUSH:
      if (mask == nullptr && brush != nullptr) return TRUE;
      [[fallthrough]];
    case RAST_ROP_SOURCE:
      // Equal bytes mean that foreground and background share one ROP3, which an image can carry.
      // This holds for all of RAST_ROP_SOURCE; 0xCCAA falling in from the case above fails it.
      if ((rop4 & 0xFF) == (rop4 >> 8)) {
        const BYTE rop3 = static_cast<BYTE>(rop4);
        const DWORD bpp = source ? RAST_BppFromFormat(source->iBitmapFormat) : 0;
        auto* colour = static_cast<COLOUR_CONTEXT*>(pdev->colourContext);
        if (colour != nullptr) {
          CLR_PrepareImage(colour, pdev, static_cast<DWORD>(size.cx), static_cast<DWORD>(size.cy), bpp,
                           RAST_BLT_BITBLT, rop3, 3);
        }
        POINTL origin = sourcePoint ? *sourcePoint : POINTL{0, 0};
        // Stretch calls give the source as a rectangle, possibly mirrored, so its smaller corner
        // is the origin: left 50 and right 10 give x 10, matching the width of 40 computed above.
        if (stretch && sourceRect != nullptr) {
          origin = POINTL{std::min(sourceRect->left, sourceRect->right), std::min(sourceRect->top, sourceRect->bottom)};
        }
        return RAST_WriteSourceImage(pdev, clip, source, nullptr, size, &origin, nullptr, destRect, xlate, brush,
                                     brushOrigin, RAST_BLT_BITBLT, rop3)
                   ? TRUE
                   : FALSE;
      }
      break;  // 0xCCAA with a mask: the bytes differ
    default:
      break;
  }
  // The engine draws what the printer cannot express.
  if (RAST_FlushImageQueue(pdev, 1) != 0) return FALSE;
  if (stretch) {
    return EngStretchBltROP(dest, source, mask, clip, xlate, colourAdjust, brushOrigin, destRect, sourceRect,
                            maskOrigin, stretchMode, brush, rop4);
  }
  return EngBitBlt(dest, source, mask, clip, xlate, destRect, sourcePoint, maskOrigin, brush, brushOrigin, rop4);
}
