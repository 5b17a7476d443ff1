// The engine services a driver calls, and the engine side that tests and
// the host use to look at what the driver made.
#include <gtest/gtest.h>

#include "plat/ddi_engine.h"
#include "win/error.h"
#include "win/winddi.h"

namespace {

// Checks record layouts against literal byte offsets, then takes palettes, surfaces, glyph sets
// and memory blocks through creation, inspection and release. What the Eng calls make is read back
// through PlatDdi queries, or for surfaces also by locking the handle into a SURFOBJ. Leak checks
// compare the live palette and block counters with a value taken at the start of the test, so they
// don't depend on the counters being zero. A handle must still be recognised as dead after its
// release, because a second delete has to fail cleanly.
TEST(EngRecords, FieldsSitWhereTheDriverWritesThem) {
  EXPECT_EQ(sizeof(GDIINFO), 320u);
  EXPECT_EQ(sizeof(DEVINFO), 312u);
  EXPECT_EQ(offsetof(GDIINFO, ulLogPixelsX), 40u);
  EXPECT_EQ(offsetof(GDIINFO, ulAspectXY), 72u);
  EXPECT_EQ(offsetof(GDIINFO, szlPhysSize), 96u);
  EXPECT_EQ(offsetof(GDIINFO, ulHTOutputFormat), 240u);
  EXPECT_EQ(offsetof(GDIINFO, flHTFlags), 244u);
  EXPECT_EQ(offsetof(DEVINFO, lfDefaultFont), 4u);
  // One LOGFONTW of 92 bytes lies between the two fonts checked here: 4 + 2 * 92 = 188.
  EXPECT_EQ(offsetof(DEVINFO, lfAnsiFixFont), 188u);
  EXPECT_EQ(offsetof(DEVINFO, iDitherFormat), 284u);
  EXPECT_EQ(offsetof(DEVINFO, flGraphicsCaps2), 304u);
  // Two 32-bit fields and an 8-byte table pointer, so this size holds only for a 64-bit build.
  EXPECT_EQ(sizeof(DRVENABLEDATA), 16u);
}

TEST(EngPalette, LivesUntilDeletedAndIsRefusedAfterwards) {
  const LONG before = PlatDdi_LivePalettes();
  HPALETTE p = EngCreatePalette(PAL_BGR, 0, nullptr, 0, 0, 0);
  ASSERT_NE(p, nullptr);
  PLAT_PALETTE_INFO info{};
  ASSERT_TRUE(PlatDdi_GetPaletteInfo(p, &info));
  EXPECT_EQ(info.mode, static_cast<ULONG>(PAL_BGR));
  EXPECT_EQ(info.colorCount, 0u);
  EXPECT_EQ(PlatDdi_LivePalettes(), before + 1);
  EXPECT_TRUE(EngDeletePalette(p));
  EXPECT_EQ(PlatDdi_LivePalettes(), before);
  // Cleared so that the code read below can only come from the refused delete.
  SetLastError(0);
  EXPECT_FALSE(EngDeletePalette(p));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  // An indexed palette needs its colours; an unknown mode is refused.
  EXPECT_EQ(EngCreatePalette(PAL_INDEXED, 0, nullptr, 0, 0, 0), nullptr);
  EXPECT_EQ(EngCreatePalette(0x40, 0, nullptr, 0, 0, 0), nullptr);
}

TEST(EngSurface, DeviceSurfaceTakesTheDeviceAndItsPdev) {
  HDEV dev = PlatDdi_CreateDevice();
  ASSERT_NE(dev, nullptr);
  int pdevStandIn = 0;
  ASSERT_TRUE(PlatDdi_SetDevicePdev(dev, reinterpret_cast<DHPDEV>(&pdevStandIn)));
  HSURF s = EngCreateDeviceSurface(reinterpret_cast<DHSURF>(&pdevStandIn), SIZEL{4800, 6600}, BMF_24BPP);
  ASSERT_NE(s, nullptr);
  // The create call got no HDEV, so the device and the hook flags read back below can only come
  // from this association.
  ASSERT_TRUE(EngAssociateSurface(s, dev, HOOK_BITBLT | HOOK_TEXTOUT));
  PLAT_SURFACE_INFO info{};
  ASSERT_TRUE(PlatDdi_GetSurfaceInfo(s, &info));
  EXPECT_EQ(info.type, STYPE_DEVICE);
  EXPECT_EQ(info.size.cx, 4800);
  EXPECT_EQ(info.size.cy, 6600);
  EXPECT_EQ(info.hdev, dev);
  EXPECT_EQ(info.hooks, static_cast<FLONG>(HOOK_BITBLT | HOOK_TEXTOUT));

  SURFOBJ* so = EngLockSurface(s);
  ASSERT_NE(so, nullptr);
  EXPECT_EQ(so->hsurf, s);
  EXPECT_EQ(so->dhpdev, reinterpret_cast<DHPDEV>(&pdevStandIn));
  EXPECT_EQ(so->iType, STYPE_DEVICE);
  EXPECT_EQ(so->pvBits, nullptr);
  RECTL r{0, 0, 10, 10};
  EXPECT_FALSE(EngEraseSurface(so, &r, 0xFFFFFFFF));  // no bits to erase
  EngUnlockSurface(so);

  // An unknown device or surface is refused, not followed.
  EXPECT_FALSE(EngAssociateSurface(s, reinterpret_cast<HDEV>(&pdevStandIn), 0));
  EXPECT_TRUE(EngDeleteSurface(s));
  EXPECT_FALSE(EngDeleteSurface(s));
  EXPECT_EQ(EngLockSurface(s), nullptr);
  EXPECT_TRUE(PlatDdi_DeleteDevice(dev));
  EXPECT_FALSE(PlatDdi_DeleteDevice(dev));
}

TEST(EngSurface, BitmapRowsAndErase) {
  HBITMAP b = EngCreateBitmap(SIZEL{3, 2}, 0, BMF_24BPP, BMF_TOPDOWN, nullptr);
  ASSERT_NE(b, nullptr);
  SURFOBJ* so = EngLockSurface(b);
  ASSERT_NE(so, nullptr);
  EXPECT_EQ(so->lDelta, 12);  // 9 bytes of pixels padded to a 32-bit word
  EXPECT_EQ(so->cjBits, 24u);
  // Right and bottom are exclusive: this covers pixels 1 and 2 of row 0, which are bytes 3 to 8.
  // Pixel 0, the three padding bytes and the whole second row must stay zero.
  RECTL r{1, 0, 3, 1};
  ASSERT_TRUE(EngEraseSurface(so, &r, 0x00FFFFFF));
  const BYTE* bits = static_cast<const BYTE*>(so->pvScan0);
  const BYTE expectRow0[12] = {0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0};
  for (int i = 0; i < 12; ++i) EXPECT_EQ(bits[i], expectRow0[i]) << i;
  for (int i = 12; i < 24; ++i) EXPECT_EQ(bits[i], 0) << i;
  EngUnlockSurface(so);
  EXPECT_TRUE(EngDeleteSurface(b));

  // Bottom-up: the first scan line is the last row in memory.
  HBITMAP up = EngCreateBitmap(SIZEL{8, 2}, 0, BMF_1BPP, 0, nullptr);
  ASSERT_NE(up, nullptr);
  so = EngLockSurface(up);
  EXPECT_EQ(so->lDelta, -4);
  EXPECT_EQ(so->pvScan0, static_cast<BYTE*>(so->pvBits) + 4);
  EngUnlockSurface(so);
  EXPECT_TRUE(EngDeleteSurface(up));

  EXPECT_EQ(EngCreateBitmap(SIZEL{0, 2}, 0, BMF_8BPP, 0, nullptr), nullptr);
  EXPECT_EQ(EngCreateBitmap(SIZEL{2, 2}, 0, 99, 0, nullptr), nullptr);
}

TEST(EngServices, GlyphSetOfTheFirst256Codes) {
  const LONG before = PlatDdi_LiveBlocks();
  FD_GLYPHSET* set = EngComputeGlyphSet(0, 0, 256);
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(set->cGlyphsSupported, 256u);
  EXPECT_EQ(set->cRuns, 1u);
  EXPECT_EQ(set->awcrun[0].wcLow, 0);
  EXPECT_EQ(set->awcrun[0].cGlyphs, 256);
  ASSERT_NE(set->awcrun[0].phg, nullptr);
  EXPECT_EQ(set->awcrun[0].phg[0], 0u);
  EXPECT_EQ(set->awcrun[0].phg[255], 255u);
  // The set and its handle array count as one block, so a single EngFreeMem releases both.
  EXPECT_EQ(PlatDdi_LiveBlocks(), before + 1);
  EngFreeMem(set);
  EXPECT_EQ(PlatDdi_LiveBlocks(), before);
  EXPECT_EQ(EngComputeGlyphSet(1252, 0, 256), nullptr);
  EXPECT_EQ(EngComputeGlyphSet(0, 0, 0), nullptr);
}

TEST(EngServices, ZeroFilledBlocks) {
  BYTE* p = static_cast<BYTE*>(EngAllocMem(FL_ZERO_MEMORY, 100, 0x20202020));
  ASSERT_NE(p, nullptr);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(p[i], 0);
  EngFreeMem(p);
  EngFreeMem(nullptr);
  // A size of zero gives null, not an empty block.
  EXPECT_EQ(EngAllocMem(0, 0, 0), nullptr);
}

}  // namespace
