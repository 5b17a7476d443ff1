// The engine's own bit-block transfers into bitmap surfaces: every ROP4 over
// destination, source, brush and mask, with nearest-pixel stretching.
//
// The raster operation works on the destination's pixel values (colour
// indexes of a palette bitmap, 0x00RRGGBB of a direct one): the source comes
// through the translation object, the brush is its solid index or the
// pattern of an engine brush through the brush's translation.
#include <algorithm>
#include <atomic>
#include <cstdlib>

#include "win/error.h"
#include "win/winddi.h"

namespace {

// Draws blits one pixel at a time and records how they were requested. Both entry points order the
// target rectangle, pack their operands into a Transfer and give Draw a callback that maps a
// target pixel to its source pixel. Draw first checks that the operands its raster codes depend on
// are present, then fetches source and pattern values for each visible pixel and combines them
// with the destination in Rop3. ReadPixel and WritePixel hide the pixel formats and rely on
// HasBits having accepted the surface. The atomics are shared by all calls and do not influence
// drawing.
std::atomic<ULONG> g_bitBlts{0};
std::atomic<ULONG> g_stretchBltRops{0};
std::atomic<ULONG> g_lastRop{0};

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

bool HasBits(const SURFOBJ* so) {
  return so != nullptr && so->iType == STYPE_BITMAP && so->pvScan0 != nullptr && BitsOf(so->iBitmapFormat) != 0;
}

// The row number is widened before multiplying, so the offset is computed at pointer width; a
// negative lDelta walks upwards from pvScan0.
BYTE* Row(const SURFOBJ* so, LONG y) {
  return static_cast<BYTE*>(so->pvScan0) + static_cast<ptrdiff_t>(y) * so->lDelta;
}

ULONG ReadPixel(const SURFOBJ* so, LONG x, LONG y) {
  const BYTE* row = Row(so, y);
  switch (so->iBitmapFormat) {
    // The leftmost pixel is the top bit: x = 10 reads byte 1, shifted right by 5. At four bits,
    // even x takes the high nibble.
    case BMF_1BPP: return (row[x >> 3] >> (7 - (x & 7))) & 1;
    case BMF_4BPP: return (x & 1) ? (row[x >> 1] & 0x0F) : (row[x >> 1] >> 4);
    case BMF_8BPP: return row[x];
    case BMF_16BPP: return row[2 * x] | (row[2 * x + 1] << 8);
    case BMF_24BPP: return row[3 * x] | (row[3 * x + 1] << 8) | (static_cast<ULONG>(row[3 * x + 2]) << 16);
    case BMF_32BPP:
      return row[4 * x] | (row[4 * x + 1] << 8) | (static_cast<ULONG>(row[4 * x + 2]) << 16) |
             (static_cast<ULONG>(row[4 * x + 3]) << 24);
    default: return 0;
  }
}

void WritePixel(const SURFOBJ* so, LONG x, LONG y, ULONG v) {
  BYTE* row = Row(so, y);
  switch (so->iBitmapFormat) {
    // Pixels smaller than a byte are merged into it so that their neighbours survive. For x = 10
    // the bit is 0x20 in byte 1.
    case BMF_1BPP: {
      const BYTE bit = static_cast<BYTE>(0x80 >> (x & 7));
      row[x >> 3] = static_cast<BYTE>((v & 1) ? (row[x >> 3] | bit) : (row[x >> 3] & ~bit));
      break;
    }
    case BMF_4BPP:
      row[x >> 1] = static_cast<BYTE>((x & 1) ? ((row[x >> 1] & 0xF0) | (v & 0x0F))
                                              : ((row[x >> 1] & 0x0F) | ((v & 0x0F) << 4)));
      break;
    case BMF_8BPP: row[x] = static_cast<BYTE>(v); break;
    case BMF_16BPP:
      row[2 * x] = static_cast<BYTE>(v);
      row[2 * x + 1] = static_cast<BYTE>(v >> 8);
      break;
    case BMF_24BPP:
      for (int b = 0; b < 3; ++b) row[3 * x + b] = static_cast<BYTE>(v >> (8 * b));
      break;
    case BMF_32BPP:
      for (int b = 0; b < 4; ++b) row[4 * x + b] = static_cast<BYTE>(v >> (8 * b));
      break;
    default: break;
  }
}

// The ROP3 of pattern, source and destination values, bit by bit.
ULONG Rop3(BYTE rop, ULONG p, ULONG s, ULONG d) {
  ULONG result = 0;
  for (int i = 0; i < 8; ++i) {
    // Bit i of the code is the answer for one combination: 4 stands for pattern, 2 for source, 1
    // for destination. Code 0xCC has bits 2, 3, 6 and 7 set, exactly those with source on, so the
    // result is s. The inversions also set bits above the pixel's depth, which the caller has to
    // mask off.
    if ((rop >> i) & 1) {
      result |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
    }
  }
  return result;
}

// Compares the code's answers for source 1 with those for source 0; if they agree, the source is
// irrelevant. 0xCC gives 0x33 against 0x00 and needs it, 0xF0 gives 0x30 against 0x30 and does
// not.
bool UsesSource(BYTE rop) { return ((rop >> 2) & 0x33) != (rop & 0x33); }
// The same test for the pattern, whose two halves are the nibbles: 0xF0 compares 0x0F with 0 and
// needs a brush, 0xCC compares equal.
bool UsesPattern(BYTE rop) { return ((rop >> 4) & 0x0F) != (rop & 0x0F); }

// One transfer: destination rectangle `d` (ordered), the source pixel of a
// destination pixel given by `map`.
struct Transfer {
  // The pointers are borrowed for one Draw. Source, mask and brush may be null as long as rop4
  // does not depend on them.
  SURFOBJ* dest;
  SURFOBJ* source;
  SURFOBJ* mask;
  CLIPOBJ* clip;
  XLATEOBJ* xlate;
  BRUSHOBJ* brush;
  POINTL brushOrigin;
  POINTL maskOrigin;
  ROP4 rop4;
};

bool InClip(CLIPOBJ* clip, LONG x, LONG y, const ENUMRECTS* rects) {
  if (clip == nullptr || clip->iDComplexity == DC_TRIVIAL) return true;
  // Right and bottom edges are exclusive, so the empty rectangle clip with all-zero bounds admits
  // no pixel. For a complex clip this is a quick rejection before the list is searched.
  if (x < clip->rclBounds.left || x >= clip->rclBounds.right || y < clip->rclBounds.top ||
      y >= clip->rclBounds.bottom)
    return false;
  if (clip->iDComplexity == DC_RECT || rects == nullptr) return true;
  for (ULONG i = 0; i < rects->c; ++i) {
    const RECTL& r = rects->arcl[i];
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
  }
  return false;
}

template <typename Map>
BOOL Draw(const Transfer& t, RECTL d, Map map) {
  const BYTE fore = static_cast<BYTE>(t.rop4 & 0xFF);
  const BYTE back = static_cast<BYTE>((t.rop4 >> 8) & 0xFF);
  // With equal bytes, as in 0xCCCC, the mask has no say and may be absent. 0xAACC copies the
  // source where the mask is set and keeps the destination elsewhere.
  const bool masked = fore != back;
  if (masked && !HasBits(t.mask)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // The background code counts only when a mask can select it.
  const bool needSource = UsesSource(fore) || (masked && UsesSource(back));
  const bool needPattern = UsesPattern(fore) || (masked && UsesPattern(back));
  if (needSource && !HasBits(t.source)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  SURFOBJ* pattern = nullptr;
  XLATEOBJ* patternXlate = nullptr;
  ULONG solid = 0;
  if (needPattern) {
    if (t.brush == nullptr) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
    // A solid brush supplies its index directly and leaves pattern null, which is how the pixel
    // loop tells the two kinds apart.
    if (t.brush->iSolidColor != BRUSHOBJ_NOT_SOLID) {
      solid = t.brush->iSolidColor;
    } else if (!PlatDdi_GetBrushPattern(t.brush, &pattern, &patternXlate) || !HasBits(pattern)) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
  }
  // The clip's rectangles, enumerated once.
  ENUMRECTS* rects = nullptr;
  if (t.clip != nullptr && t.clip->iDComplexity == DC_COMPLEX) {
    const ULONG count = CLIPOBJ_cEnumStart(t.clip, FALSE, CT_RECTANGLES, CD_ANY, 0);
    const ULONG n = count == CLIP_COUNT_UNKNOWN ? 0 : count;
    // Sized for the full count plus spare entries, so that a single CLIPOBJ_bEnum call delivers
    // the entire list. The enumeration start above also resets the cursor kept in the caller's
    // clip.
    const size_t bytes = sizeof(ENUMRECTS) + sizeof(RECTL) * (n + 1);
    rects = static_cast<ENUMRECTS*>(std::calloc(1, bytes));
    if (rects == nullptr) {
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return FALSE;
    }
    CLIPOBJ_bEnum(t.clip, static_cast<ULONG>(bytes), reinterpret_cast<ULONG*>(rects));
  }
  // Trims the local copy of the rectangle to the surface, since ReadPixel and WritePixel do no
  // bounds checks. The map callback still works from the caller's untrimmed rectangle.
  d.left = std::max<LONG>(d.left, 0);
  d.top = std::max<LONG>(d.top, 0);
  d.right = std::min<LONG>(d.right, t.dest->sizlBitmap.cx);
  d.bottom = std::min<LONG>(d.bottom, t.dest->sizlBitmap.cy);
  const ULONG destBits = BitsOf(t.dest->iBitmapFormat);
  // Shifting a 32-bit value by 32 is undefined, hence the separate case. A 4-bit destination gets
  // 0x0F.
  const ULONG keep = destBits >= 32 ? 0xFFFFFFFFu : ((1u << destBits) - 1);
  for (LONG y = d.top; y < d.bottom; ++y) {
    for (LONG x = d.left; x < d.right; ++x) {
      if (!InClip(t.clip, x, y, rects)) continue;
      BYTE rop = fore;
      if (masked) {
        const LONG mx = t.maskOrigin.x + (x - d.left), my = t.maskOrigin.y + (y - d.top);
        const bool on = mx >= 0 && my >= 0 && mx < t.mask->sizlBitmap.cx && my < t.mask->sizlBitmap.cy &&
                        ReadPixel(t.mask, mx, my) != 0;
        // A position outside the mask bitmap counts as a zero bit and selects the background code.
        rop = on ? fore : back;
      }
      ULONG s = 0, p = solid;
      if (needSource) {
        LONG sx, sy;
        map(x, y, &sx, &sy);
        // Where the source has no pixel, the destination pixel stays as it was.
        if (sx < 0 || sy < 0 || sx >= t.source->sizlBitmap.cx || sy >= t.source->sizlBitmap.cy) continue;
        s = XLATEOBJ_iXlate(t.xlate, ReadPixel(t.source, sx, sy));
      }
      if (pattern != nullptr) {
        const LONG w = pattern->sizlBitmap.cx, h = pattern->sizlBitmap.cy;
        LONG px = (x - t.brushOrigin.x) % w, py = (y - t.brushOrigin.y) % h;
        // The remainder keeps the sign of the dividend, so pixels left of or above the brush
        // origin need shifting back: x = 2 with origin 5 and width 8 gives -3, then 5.
        if (px < 0) px += w;
        if (py < 0) py += h;
        p = XLATEOBJ_iXlate(patternXlate, ReadPixel(pattern, px, py));
      }
      const ULONG v = Rop3(rop, p, s, ReadPixel(t.dest, x, y)) & keep;
      WritePixel(t.dest, x, y, v);
    }
  }
  std::free(rects);
  return TRUE;
}

RECTL Ordered(const RECTL& r) {
  return RECTL{std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
               std::max(r.top, r.bottom)};
}

}  // namespace

BOOL EngBitBlt(SURFOBJ* psoTrg, SURFOBJ* psoSrc, SURFOBJ* psoMask, CLIPOBJ* pco, XLATEOBJ* pxlo, RECTL* prclTrg,
               POINTL* pptlSrc, POINTL* pptlMask, BRUSHOBJ* pbo, POINTL* pptlBrush, ROP4 rop4) {
  // Counted before the arguments are checked, so refused calls show up in the log too.
  ++g_bitBlts;
  g_lastRop = rop4;
  if (psoTrg == nullptr || prclTrg == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!HasBits(psoTrg)) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return FALSE;
  }
  // The callback measures from this untrimmed corner: with a target starting at -5, surface column
  // 0 takes source column src.x + 5.
  const RECTL d = Ordered(*prclTrg);
  const POINTL src = pptlSrc ? *pptlSrc : POINTL{0, 0};
  Transfer t{psoTrg, psoSrc, psoMask, pco, pxlo, pbo, pptlBrush ? *pptlBrush : POINTL{0, 0},
             pptlMask ? *pptlMask : POINTL{0, 0}, rop4 & 0xFFFF};
  return Draw(t, d, [&](LONG x, LONG y, LONG* sx, LONG* sy) {
    *sx = src.x + (x - d.left);
    *sy = src.y + (y - d.top);
  });
}

BOOL EngStretchBltROP(SURFOBJ* psoDest, SURFOBJ* psoSrc, SURFOBJ* psoMask, CLIPOBJ* pco, XLATEOBJ* pxlo,
                      COLORADJUSTMENT* /*pca*/, POINTL* /*pptlHTOrg*/, RECTL* prclDest, RECTL* prclSrc,
                      POINTL* pptlMask, ULONG /*iMode*/, BRUSHOBJ* pbo, ROP4 rop4) {
  ++g_stretchBltRops;
  g_lastRop = rop4;
  if (psoDest == nullptr || prclDest == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!HasBits(psoDest)) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return FALSE;
  }
  const RECTL d = Ordered(*prclDest);
  // Without a source rectangle the target's coordinates are reused, which makes the mapping one to
  // one with no mirroring.
  const RECTL s = prclSrc ? Ordered(*prclSrc) : d;
  // A rectangle given the other way round in one of the two mirrors the image.
  const bool mirrorX = prclSrc && ((prclDest->right < prclDest->left) != (prclSrc->right < prclSrc->left));
  // Reversing both rectangles cancels out; the image flips only if exactly one of them is
  // reversed.
  const bool mirrorY = prclSrc && ((prclDest->bottom < prclDest->top) != (prclSrc->bottom < prclSrc->top));
  const LONG dw = std::max<LONG>(d.right - d.left, 1), dh = std::max<LONG>(d.bottom - d.top, 1);
  const LONG sw = s.right - s.left, sh = s.bottom - s.top;
  Transfer t{psoDest, psoSrc, psoMask, pco, pxlo, pbo, POINTL{0, 0}, pptlMask ? *pptlMask : POINTL{0, 0},
             rop4 & 0xFFFF};
  return Draw(t, d, [&](LONG x, LONG y, LONG* sx, LONG* sy) {
    // Multiplying in 64 bits before dividing keeps precision and avoids overflow. Two source
    // columns over four target columns give 0, 0, 1, 1, and mirrored 1, 1, 0, 0; four over two
    // give 0 and 2.
    LONG ix = static_cast<LONG>((static_cast<long long>(x - d.left) * sw) / dw);
    LONG iy = static_cast<LONG>((static_cast<long long>(y - d.top) * sh) / dh);
    if (mirrorX) ix = sw - 1 - ix;
    if (mirrorY) iy = sh - 1 - iy;
    *sx = s.left + ix;
    *sy = s.top + iy;
  });
}

// Reports totals since start or the last PlatDdi_ResetFallbacks. lastRop4 is the value as passed
// in, before the cut to 16 bits, and a null log is ignored.
void PlatDdi_GetFallbacks(PLAT_FALLBACK_LOG* log) {
  if (log == nullptr) return;
  log->bitBltCalls = g_bitBlts.load();
  log->stretchBltRopCalls = g_stretchBltRops.load();
  log->lastRop4 = g_lastRop.load();
}

void PlatDdi_ResetFallbacks(void) {
  g_bitBlts = 0;
  g_stretchBltRops = 0;
  g_lastRop = 0;
}
