// Colour translation, realized brushes, and the engine's own bit-block
// transfers into bitmap surfaces.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "plat/ddi_engine.h"
#include "win/error.h"
#include "win/winddi.h"

namespace {

// Checks colour translation, brush realization and the engine's own blits by drawing into small
// bitmaps and comparing single pixels with values worked out by hand. Bitmap owns a locked surface
// and XlatePtr a translation, so both are released when a test ends, while brushes and clips are
// deleted by hand. The brush test supplies its own driver callback and counts its calls in a
// global, which is set back to zero before each part that reads it.
struct XlateDeleter {
  void operator()(XLATEOBJ* x) const { PlatDdi_DeleteXlate(x); }
};
using XlatePtr = std::unique_ptr<XLATEOBJ, XlateDeleter>;

class Bitmap {
 public:
  Bitmap(LONG w, LONG h, ULONG format) {
    handle_ = EngCreateBitmap(SIZEL{w, h}, 0, format, BMF_TOPDOWN, nullptr);
    so_ = EngLockSurface(handle_);
  }
  ~Bitmap() {
    // Released in the reverse order of the constructor: the lock first, then the surface it was
    // taken on.
    EngUnlockSurface(so_);
    EngDeleteSurface(handle_);
  }
  SURFOBJ* so() { return so_; }
  HSURF handle() { return handle_; }
  // Rows are lDelta bytes apart, which can be more than the pixels need because scan lines are
  // padded.
  BYTE* Row(LONG y) { return static_cast<BYTE*>(so_->pvScan0) + y * so_->lDelta; }
  ULONG Rgb(LONG x, LONG y) {  // 24-bit pixel as 0x00RRGGBB
    const BYTE* p = Row(y) + 3 * x;
    // Blue is stored first, so the bytes FF 00 00 read back as 0x0000FF.
    return p[0] | (p[1] << 8) | (p[2] << 16);
  }
  void SetRgb(LONG x, LONG y, ULONG v) {
    BYTE* p = Row(y) + 3 * x;
    p[0] = static_cast<BYTE>(v);
    p[1] = static_cast<BYTE>(v >> 8);
    p[2] = static_cast<BYTE>(v >> 16);
  }

 private:
  HSURF handle_;
  SURFOBJ* so_;
};

TEST(Xlate, TablesDirectSourcesAndBitFieldsGiveDeviceColours) {
  const ULONG table[2] = {0x123456, 0xFFFFFF};
  XlatePtr indexed(PlatDdi_CreateXlate(PAL_INDEXED, 1, 2, table, 0, 0, 0));
  ASSERT_TRUE(indexed);
  EXPECT_EQ(static_cast<FLONG>(XO_TABLE), indexed->flXlate);
  EXPECT_EQ(0x123456u, XLATEOBJ_iXlate(indexed.get(), 0));
  // The table has two entries, so index 5 gives 0 rather than a read beyond it.
  EXPECT_EQ(0u, XLATEOBJ_iXlate(indexed.get(), 5));  // past the table

  XlatePtr bgr24(PlatDdi_CreateXlate(PAL_BGR, 24, 0, nullptr, 0, 0, 0));
  EXPECT_EQ(static_cast<FLONG>(XO_TRIVIAL), bgr24->flXlate);
  // A trivial translation returns its input untouched, even the top byte, which the 32-bit source
  // below loses.
  EXPECT_EQ(0xFF000000u, XLATEOBJ_iXlate(bgr24.get(), 0xFF000000u));
  XlatePtr bgr32(PlatDdi_CreateXlate(PAL_BGR, 32, 0, nullptr, 0, 0, 0));
  EXPECT_EQ(0u, XLATEOBJ_iXlate(bgr32.get(), 0xFF000000u));  // the fourth byte dropped
  XlatePtr rgb(PlatDdi_CreateXlate(PAL_RGB, 24, 0, nullptr, 0, 0, 0));
  EXPECT_EQ(0x0000FFu, XLATEOBJ_iXlate(rgb.get(), 0xFF0000));
  // 5-6-5: full channels come out as 255, and the middle of green as 0x82.
  XlatePtr rgb565(PlatDdi_CreateXlate(PAL_BITFIELDS, 16, 0, nullptr, 0xF800, 0x07E0, 0x001F));
  EXPECT_EQ(0xFF0000u, XLATEOBJ_iXlate(rgb565.get(), 0xF800));
  EXPECT_EQ(0x00FF00u, XLATEOBJ_iXlate(rgb565.get(), 0x07E0));
  EXPECT_EQ(0x0000FFu, XLATEOBJ_iXlate(rgb565.get(), 0x001F));
  // 0x0400 is 32 in the six green bits; repeating them gives 2080 in twelve bits, and the top
  // eight of those are 0x82.
  EXPECT_EQ(0x008200u, XLATEOBJ_iXlate(rgb565.get(), 0x0400));

  // Combinations the engine never makes are refused.
  EXPECT_EQ(nullptr, PlatDdi_CreateXlate(PAL_INDEXED, 24, 2, table, 0, 0, 0));
  EXPECT_EQ(nullptr, PlatDdi_CreateXlate(PAL_INDEXED, 8, 0, table, 0, 0, 0));
  EXPECT_EQ(nullptr, PlatDdi_CreateXlate(PAL_BITFIELDS, 16, 0, nullptr, 0xF800, 0, 0x1F));
  EXPECT_EQ(nullptr, PlatDdi_CreateXlate(PAL_BGR, 8, 0, nullptr, 0, 0, 0));
}

int g_realizations = 0;
BOOL Realize(BRUSHOBJ* pbo, SURFOBJ*, SURFOBJ* pattern, SURFOBJ*, XLATEOBJ* xlo, ULONG hatch) {
  ++g_realizations;
  // Returns before allocating, so a refused brush never owns a block.
  if (hatch == 99) return FALSE;  // the driver refuses this one
  auto* block = static_cast<ULONG*>(BRUSHOBJ_pvAllocRbrush(pbo, 16));
  if (block == nullptr) return FALSE;
  // The block records what the callback was given, so the test can check that pattern, hatch and
  // translation all arrived.
  block[0] = static_cast<ULONG>(pattern->sizlBitmap.cx);
  block[1] = hatch;
  block[2] = xlo != nullptr ? xlo->cEntries : 0;
  return TRUE;
}

TEST(Brushes, TheDriverRealizesAPatternOnceAndARefusalIsNotRetried) {
  Bitmap pattern(8, 8, BMF_1BPP);
  const ULONG table[2] = {0xFFFFFF, 0};
  XlatePtr xlate(PlatDdi_CreateXlate(PAL_INDEXED, 1, 2, table, 0, 0, 0));
  // Taken before the brush exists, so that the count after its deletion shows whether the
  // realization was freed.
  const LONG blocks = PlatDdi_LiveBlocks();
  BRUSHOBJ* brush = PlatDdi_CreatePatternBrush(nullptr, pattern.handle(), xlate.get(), HS_CROSS, &Realize);
  ASSERT_NE(nullptr, brush);
  EXPECT_EQ(BRUSHOBJ_NOT_SOLID, brush->iSolidColor);
  g_realizations = 0;
  auto* realized = static_cast<ULONG*>(BRUSHOBJ_pvGetRbrush(brush));
  ASSERT_NE(nullptr, realized);
  EXPECT_EQ(8u, realized[0]);
  EXPECT_EQ(static_cast<ULONG>(HS_CROSS), realized[1]);
  EXPECT_EQ(2u, realized[2]);
  // The second request must return the same block without another call to the callback, which the
  // counter below confirms.
  EXPECT_EQ(realized, BRUSHOBJ_pvGetRbrush(brush));
  EXPECT_EQ(1, g_realizations);
  PlatDdi_DeleteBrush(brush);
  EXPECT_EQ(blocks, PlatDdi_LiveBlocks());  // the realization went with the brush

  BRUSHOBJ* refused = PlatDdi_CreatePatternBrush(nullptr, pattern.handle(), xlate.get(), 99, &Realize);
  g_realizations = 0;
  EXPECT_EQ(nullptr, BRUSHOBJ_pvGetRbrush(refused));
  // The refusal is remembered in the brush, so the counter stays at 1 after two requests.
  EXPECT_EQ(nullptr, BRUSHOBJ_pvGetRbrush(refused));
  EXPECT_EQ(1, g_realizations);
  PlatDdi_DeleteBrush(refused);

  // A solid brush has no realization, and a stack brush cannot get one.
  BRUSHOBJ solid;
  BRUSHOBJ_vInitSolid(&solid, 0x00FF00);
  EXPECT_EQ(nullptr, BRUSHOBJ_pvGetRbrush(&solid));
  // The brush lives on the stack and was never registered, so there is no private state to hang a
  // block on.
  EXPECT_EQ(nullptr, BRUSHOBJ_pvAllocRbrush(&solid, 16));
  EXPECT_EQ(nullptr, PlatDdi_CreatePatternBrush(nullptr, nullptr, nullptr, 0, &Realize));
}

TEST(EngBitBlt, RopsCombineSourceBrushAndDestinationInsideTheClip) {
  Bitmap dest(16, 4, BMF_24BPP);
  Bitmap source(16, 4, BMF_8BPP);
  // Even pixels get index 0, black in the table below, and odd ones index 1, white.
  for (LONG x = 0; x < 16; ++x) source.Row(0)[x] = static_cast<BYTE>(x % 2);
  const ULONG table[2] = {0x000000, 0xFFFFFF};
  XlatePtr xlate(PlatDdi_CreateXlate(PAL_INDEXED, 8, 2, table, 0, 0, 0));
  RECTL rect{0, 0, 16, 1};
  POINTL at{0, 0};
  // Source copy through the translation.
  ASSERT_TRUE(EngBitBlt(dest.so(), source.so(), nullptr, nullptr, xlate.get(), &rect, &at, nullptr, nullptr, nullptr,
                        ROP4_SRCCOPY));
  EXPECT_EQ(0x000000u, dest.Rgb(0, 0));
  EXPECT_EQ(0xFFFFFFu, dest.Rgb(1, 0));
  // 0xB8: the brush where the source is black, the destination where white.
  for (LONG x = 0; x < 16; ++x) dest.SetRgb(x, 0, 0x00FF00);
  BRUSHOBJ red;
  BRUSHOBJ_vInitSolid(&red, 0xFF0000);
  // Both bytes of the ROP4 are 0xB8, so foreground and background agree and no mask is needed.
  // Pixel 0 has a black source and turns red; pixel 1 has a white one and stays green.
  ASSERT_TRUE(EngBitBlt(dest.so(), source.so(), nullptr, nullptr, xlate.get(), &rect, &at, nullptr, &red, nullptr,
                        0xB8B8));
  EXPECT_EQ(0xFF0000u, dest.Rgb(0, 0));
  EXPECT_EQ(0x00FF00u, dest.Rgb(1, 0));
  // Destination inverted inside a clip rectangle only.
  CLIPOBJ* clip = EngCreateClip();
  const RECTL inside{4, 0, 8, 1};
  ASSERT_TRUE(CLIPOBJ_bSetRects(clip, &inside, 1));
  // 0x55 inverts the destination without a source or brush, so green 0x00FF00 becomes 0xFF00FF.
  // The right edge of the clip is exclusive: pixels 4 to 7 change, and the checks sample one
  // inside and one on either side.
  ASSERT_TRUE(EngBitBlt(dest.so(), nullptr, nullptr, clip, nullptr, &rect, nullptr, nullptr, nullptr, nullptr, 0x5555));
  EXPECT_EQ(0x00FF00u, dest.Rgb(3, 0));
  EXPECT_EQ(0xFF00FFu, dest.Rgb(5, 0));
  EXPECT_EQ(0x00FF00u, dest.Rgb(9, 0));
  EngDeleteClip(clip);
  // A ROP that needs a brush or a source it is not given is refused.
  SetLastError(0);
  EXPECT_FALSE(EngBitBlt(dest.so(), nullptr, nullptr, nullptr, nullptr, &rect, nullptr, nullptr, nullptr, nullptr,
                         ROP4_PATCOPY));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_PARAMETER), GetLastError());
  EXPECT_FALSE(EngBitBlt(dest.so(), nullptr, nullptr, nullptr, nullptr, &rect, nullptr, nullptr, nullptr, nullptr,
                         ROP4_SRCCOPY));
}

TEST(EngBitBlt, PatternBrushesTileFromTheBrushOriginAndMasksChooseTheRop) {
  Bitmap dest(8, 2, BMF_8BPP);
  Bitmap pattern(2, 1, BMF_8BPP);
  pattern.Row(0)[0] = 0;
  pattern.Row(0)[1] = 1;
  const ULONG colours[2] = {7, 9};
  XlatePtr xlate(PlatDdi_CreateXlate(PAL_INDEXED, 8, 2, colours, 0, 0, 0));
  // With no realize callback there is no driver block, so the tiles have to come from the pattern
  // bitmap itself.
  BRUSHOBJ* brush = PlatDdi_CreatePatternBrush(nullptr, pattern.handle(), xlate.get(), HS_DDI_MAX, nullptr);
  RECTL rect{0, 0, 8, 1};
  POINTL origin{1, 0};
  ASSERT_TRUE(EngBitBlt(dest.so(), nullptr, nullptr, nullptr, nullptr, &rect, nullptr, nullptr, brush, &origin,
                        ROP4_PATCOPY));
  // Shifted by the origin: x = 1 is the pattern's first pixel.
  EXPECT_EQ(9, dest.Row(0)[0]);
  EXPECT_EQ(7, dest.Row(0)[1]);
  EXPECT_EQ(9, dest.Row(0)[2]);

  // A mask: foreground (whiteness) where it is 1, background (blackness)
  // where it is 0.
  Bitmap mask(8, 1, BMF_1BPP);
  // The highest bit is the leftmost pixel, so 0xF0 marks pixels 0 to 3 as foreground and 4 to 7 as
  // background.
  mask.Row(0)[0] = 0xF0;
  POINTL maskAt{0, 0};
  // The low byte of the ROP4, 0xFF, applies where the mask is 1, and the high byte, 0x00, where it
  // is 0.
  ASSERT_TRUE(EngBitBlt(dest.so(), nullptr, mask.so(), nullptr, nullptr, &rect, nullptr, &maskAt, nullptr, nullptr,
                        0x00FF));
  EXPECT_EQ(0xFF, dest.Row(0)[0]);
  EXPECT_EQ(0x00, dest.Row(0)[7]);
  PlatDdi_DeleteBrush(brush);
}

TEST(EngStretchBltROP, StretchesByTheNearestPixelAndMirrorsInvertedRectangles) {
  Bitmap source(2, 1, BMF_24BPP);
  source.SetRgb(0, 0, 0x0000FF);
  source.SetRgb(1, 0, 0xFF0000);
  Bitmap dest(4, 1, BMF_24BPP);
  XlatePtr direct(PlatDdi_CreateXlate(PAL_BGR, 24, 0, nullptr, 0, 0, 0));
  RECTL src{0, 0, 2, 1};
  RECTL wide{0, 0, 4, 1};
  // Starts the log afresh, so that the count of 2 below covers just the two stretches in this
  // test.
  PlatDdi_ResetFallbacks();
  ASSERT_TRUE(EngStretchBltROP(dest.so(), source.so(), nullptr, nullptr, direct.get(), nullptr, nullptr, &wide, &src,
                               nullptr, COLORONCOLOR, nullptr, ROP4_SRCCOPY));
  // Two source pixels fill four, so destination pixels 0 and 1 repeat source pixel 0, and pixel 2
  // already shows source pixel 1.
  EXPECT_EQ(0x0000FFu, dest.Rgb(0, 0));
  EXPECT_EQ(0x0000FFu, dest.Rgb(1, 0));
  EXPECT_EQ(0xFF0000u, dest.Rgb(2, 0));
  // Left is greater than right, which asks for a mirror image: pixel 0 now shows the last source
  // pixel and pixel 3 the first.
  RECTL mirrored{4, 0, 0, 1};
  ASSERT_TRUE(EngStretchBltROP(dest.so(), source.so(), nullptr, nullptr, direct.get(), nullptr, nullptr, &mirrored,
                               &src, nullptr, COLORONCOLOR, nullptr, ROP4_SRCCOPY));
  EXPECT_EQ(0xFF0000u, dest.Rgb(0, 0));
  EXPECT_EQ(0x0000FFu, dest.Rgb(3, 0));
  PLAT_FALLBACK_LOG log{};
  PlatDdi_GetFallbacks(&log);
  EXPECT_EQ(2u, log.stretchBltRopCalls);
  EXPECT_EQ(static_cast<ROP4>(ROP4_SRCCOPY), log.lastRop4);

  // A device surface has no bits to draw into.
  HSURF device = EngCreateDeviceSurface(nullptr, SIZEL{10, 10}, BMF_24BPP);
  SURFOBJ* so = EngLockSurface(device);
  SetLastError(0);
  // The source, translation and rectangles are the ones that worked above, so the refusal comes
  // down to the destination.
  EXPECT_FALSE(EngStretchBltROP(so, source.so(), nullptr, nullptr, direct.get(), nullptr, nullptr, &wide, &src,
                                nullptr, COLORONCOLOR, nullptr, ROP4_SRCCOPY));
  EXPECT_EQ(static_cast<DWORD>(ERROR_NOT_SUPPORTED), GetLastError());
  EngUnlockSurface(so);
  EngDeleteSurface(device);
}

}  // namespace
