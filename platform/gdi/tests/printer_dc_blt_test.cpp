// The printer DC's bit-block transfers against a recording driver: bitmaps
// as engine bitmaps with their translations, the DC's brush as the engine
// brush the driver realizes, the clip, and the bitmaps the DC refuses.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "plat/ddi_engine.h"
#include "plat/gdi_bridge.h"
#include "plat/spooler_admin.h"
#include "sysroot_fixture.h"
#include "win/error.h"
#include "win/winddi.h"
#include "win/wingdi.h"
#include "win/winspool.h"

namespace {

// What the recording driver saw of one transfer.
struct Seen {
  const char* entry;
  RECTL dest{};
  RECTL source{};
  POINTL sourcePoint{};
  ROP4 rop4 = 0;
  ULONG sourceFormat = 0;
  ULONG firstPixel = 0;        // the source's top-left pixel through the translation
  ULONG solid = 0;             // the brush's solid colour
  ULONG realizedHatch = 0xFFFFFFFEu;  // the hatch the driver was asked to realize
  BYTE clip = 0;
};
std::vector<Seen> g_seen;
ULONG g_hatch = 0xFFFFFFFEu;

BOOL Realize(BRUSHOBJ* pbo, SURFOBJ*, SURFOBJ*, SURFOBJ*, XLATEOBJ*, ULONG hatch) {
  g_hatch = hatch;
  return BRUSHOBJ_pvAllocRbrush(pbo, 8) != nullptr;
}

ULONG FirstPixel(SURFOBJ* so, XLATEOBJ* xlo, LONG x, LONG y) {
  const BYTE* row = static_cast<const BYTE*>(so->pvScan0) + y * so->lDelta;
  ULONG v = 0;
  switch (so->iBitmapFormat) {
    case BMF_8BPP: v = row[x]; break;
    case BMF_24BPP: v = row[3 * x] | (row[3 * x + 1] << 8) | (row[3 * x + 2] << 16); break;
    default: break;
  }
  return XLATEOBJ_iXlate(xlo, v);
}

void Record(const char* entry, SURFOBJ* src, CLIPOBJ* pco, XLATEOBJ* xlo, RECTL* dest, RECTL* srcRect, POINTL* pt,
            BRUSHOBJ* pbo, ROP4 rop4) {
  Seen s;
  s.entry = entry;
  s.dest = *dest;
  if (srcRect) s.source = *srcRect;
  if (pt) s.sourcePoint = *pt;
  s.rop4 = rop4;
  if (src) {
    s.sourceFormat = src->iBitmapFormat;
    s.firstPixel = FirstPixel(src, xlo, pt ? pt->x : srcRect->left, pt ? pt->y : srcRect->top);
  }
  if (pbo) {
    s.solid = pbo->iSolidColor;
    g_hatch = 0xFFFFFFFEu;
    if (pbo->iSolidColor == BRUSHOBJ_NOT_SOLID) BRUSHOBJ_pvGetRbrush(pbo);
    s.realizedHatch = g_hatch;
  }
  s.clip = pco ? pco->iDComplexity : 0xFF;
  g_seen.push_back(s);
}

BOOL FakeBitBlt(SURFOBJ*, SURFOBJ* src, SURFOBJ*, CLIPOBJ* pco, XLATEOBJ* xlo, RECTL* dest, POINTL* pt, POINTL*,
                BRUSHOBJ* pbo, POINTL*, ROP4 rop4) {
  Record("BitBlt", src, pco, xlo, dest, nullptr, pt, pbo, rop4);
  return TRUE;
}
BOOL FakeStretchBlt(SURFOBJ*, SURFOBJ* src, SURFOBJ*, CLIPOBJ* pco, XLATEOBJ* xlo, COLORADJUSTMENT*, POINTL*,
                    RECTL* dest, RECTL* srcRect, POINTL*, ULONG) {
  Record("StretchBlt", src, pco, xlo, dest, srcRect, nullptr, nullptr, 0xCCCC);
  return TRUE;
}
BOOL Yes(SURFOBJ*) { return TRUE; }
BOOL YesDoc(SURFOBJ*, LPWSTR, DWORD) { return TRUE; }
BOOL YesEnd(SURFOBJ*, FLONG) { return TRUE; }

DRVFN g_table[] = {
    {INDEX_DrvStartDoc, reinterpret_cast<PFN>(&YesDoc)},  {INDEX_DrvStartPage, reinterpret_cast<PFN>(&Yes)},
    {INDEX_DrvSendPage, reinterpret_cast<PFN>(&Yes)},     {INDEX_DrvEndDoc, reinterpret_cast<PFN>(&YesEnd)},
    {INDEX_DrvBitBlt, reinterpret_cast<PFN>(&FakeBitBlt)}, {INDEX_DrvStretchBlt, reinterpret_cast<PFN>(&FakeStretchBlt)},
    {INDEX_DrvRealizeBrush, reinterpret_cast<PFN>(&Realize)},
};

const char16_t kPrinter[] = u"Blt Test Printer";

BOOL FakeOpen(LPCWSTR printer, const DEVMODEW*, PLAT_GDI_DEVICE* device) {
  HANDLE h = nullptr;
  if (!OpenPrinterW(const_cast<LPWSTR>(printer), &h, nullptr)) return FALSE;
  device->driver = DRVENABLEDATA{DDI_DRIVER_VERSION_NT5, 7, g_table};
  device->surface = EngCreateDeviceSurface(nullptr, SIZEL{4800, 6600}, BMF_24BPP);
  device->printer = h;
  device->pageSize = SIZEL{4800, 6600};
  device->dpiX = device->dpiY = 600;
  return TRUE;
}
void FakeClose(PLAT_GDI_DEVICE* device) {
  EngDeleteSurface(device->surface);
  ClosePrinter(device->printer);
}
const PLAT_GDI_DEVICE_PROVIDER kProvider = {&FakeOpen, &FakeClose};

// A packed top-down or bottom-up bitmap.
std::vector<BYTE> PackedDib(LONG w, LONG h, WORD bits, DWORD colours, bool topDown) {
  const size_t stride = (static_cast<size_t>(w) * bits + 31) / 32 * 4;
  std::vector<BYTE> dib(sizeof(BITMAPINFOHEADER) + colours * 4 + stride * h, 0);
  auto* header = reinterpret_cast<BITMAPINFOHEADER*>(dib.data());
  header->biSize = sizeof(BITMAPINFOHEADER);
  header->biWidth = w;
  header->biHeight = topDown ? -h : h;
  header->biPlanes = 1;
  header->biBitCount = bits;
  header->biClrUsed = colours;
  return dib;
}

class PrinterDcBltTest : public pcltest::SysRootTest {
 protected:
  void SetUp() override {
    pcltest::SysRootTest::SetUp();
    DRIVER_INFO_2W d{3, const_cast<LPWSTR>(u"Blt Test Driver"), nullptr, const_cast<LPWSTR>(u"pclgfx.so"),
                     const_cast<LPWSTR>(u"x.ddd"), const_cast<LPWSTR>(u"pclui.so")};
    ASSERT_TRUE(AddPrinterDriverW(nullptr, 2, reinterpret_cast<LPBYTE>(&d)));
    PRINTER_INFO_2W p{};
    p.pPrinterName = const_cast<LPWSTR>(kPrinter);
    p.pPortName = const_cast<LPWSTR>(u"FILE:");
    p.pDriverName = const_cast<LPWSTR>(u"Blt Test Driver");
    HANDLE h = AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&p));
    ASSERT_NE(nullptr, h);
    ClosePrinter(h);
    PlatGdi_SetDeviceProvider(&kProvider);
    objects_ = PlatGdi_LiveObjects();
    surfaces_ = PlatDdi_LiveSurfaces();
    dc_ = CreateDCW(nullptr, kPrinter, nullptr, nullptr);
    ASSERT_NE(nullptr, dc_);
    DOCINFOW info{sizeof(DOCINFOW), u"blt", nullptr, nullptr, 0};
    ASSERT_GT(StartDocW(dc_, &info), 0);
    ASSERT_GT(StartPage(dc_), 0);
    g_seen.clear();
  }
  void TearDown() override {
    EXPECT_GT(EndDoc(dc_), 0);
    DeleteDC(dc_);
    PlatGdi_SetDeviceProvider(nullptr);
    EXPECT_EQ(objects_, PlatGdi_LiveObjects());
    EXPECT_EQ(surfaces_, PlatDdi_LiveSurfaces());  // the transfers' bitmaps are gone again
    pcltest::SysRootTest::TearDown();
  }
  HDC dc_ = nullptr;
  LONG objects_ = 0, surfaces_ = 0;
};

TEST_F(PrinterDcBltTest, StretchDIBitsHandsTheDriverTheBitmapWithItsTranslation) {
  // A bottom-up 8-bit bitmap of 4 x 3: its last row in memory is the top.
  std::vector<BYTE> dib = PackedDib(4, 3, 8, 2, false);
  auto* info = reinterpret_cast<BITMAPINFO*>(dib.data());
  info->bmiColors[1] = RGBQUAD{0x30, 0x20, 0x10, 0};  // blue, green, red
  BYTE* rows = dib.data() + sizeof(BITMAPINFOHEADER) + 8;
  rows[2 * 4] = 1;  // memory row 2 = the top row, pixel 0
  // Same size: DrvBitBlt with the whole bitmap.
  ASSERT_EQ(3, StretchDIBits(dc_, 100, 200, 4, 3, 0, 0, 4, 3, rows, info, DIB_RGB_COLORS, SRCCOPY));
  // Twice the size, the lower two rows only (counted from the bottom).
  ASSERT_EQ(2, StretchDIBits(dc_, 0, 0, 8, 4, 0, 0, 4, 2, rows, info, DIB_RGB_COLORS, SRCCOPY));
  ASSERT_EQ(2u, g_seen.size());
  EXPECT_STREQ("BitBlt", g_seen[0].entry);
  EXPECT_EQ(0xCCCCu, g_seen[0].rop4);
  EXPECT_EQ(100, g_seen[0].dest.left);
  EXPECT_EQ(203, g_seen[0].dest.bottom);
  EXPECT_EQ(0x102030u, g_seen[0].firstPixel);
  EXPECT_EQ(static_cast<ULONG>(BMF_8BPP), g_seen[0].sourceFormat);
  EXPECT_EQ(static_cast<BYTE>(DC_TRIVIAL), g_seen[0].clip);
  EXPECT_STREQ("StretchBlt", g_seen[1].entry);
  EXPECT_EQ(1, g_seen[1].source.top);
  EXPECT_EQ(3, g_seen[1].source.bottom);
  EXPECT_EQ(8, g_seen[1].dest.right);
}

TEST_F(PrinterDcBltTest, PatBltGivesSolidHatchAndPatternBrushesAndTheClip) {
  HBRUSH solid = CreateSolidBrush(RGB(255, 0, 0));
  HBRUSH hatch = CreateHatchBrush(HS_DIAGCROSS, RGB(0, 0, 255));
  std::vector<BYTE> tile = PackedDib(8, 8, 24, 0, true);
  HBRUSH pattern = CreateDIBPatternBrushPt(tile.data(), DIB_RGB_COLORS);
  ASSERT_NE(nullptr, solid);
  ASSERT_NE(nullptr, hatch);
  ASSERT_NE(nullptr, pattern);
  HGDIOBJ old = SelectObject(dc_, solid);
  ASSERT_TRUE(PatBlt(dc_, 10, 10, 100, 50, PATCOPY));
  SelectObject(dc_, hatch);
  ASSERT_EQ(SIMPLEREGION, IntersectClipRect(dc_, 0, 0, 60, 60));
  ASSERT_TRUE(PatBlt(dc_, 110, 60, -100, -50, PATCOPY));  // given from the other corner
  SelectObject(dc_, pattern);
  ASSERT_TRUE(PatBlt(dc_, 0, 0, 8, 8, PATINVERT));
  // No source: BitBlt without a source DC is PatBlt, with one it is refused.
  ASSERT_TRUE(BitBlt(dc_, 0, 0, 8, 8, nullptr, 0, 0, BLACKNESS));
  SetLastError(0);
  EXPECT_FALSE(BitBlt(dc_, 0, 0, 8, 8, dc_, 0, 0, SRCCOPY));
  EXPECT_EQ(static_cast<DWORD>(ERROR_NOT_SUPPORTED), GetLastError());
  EXPECT_FALSE(PatBlt(dc_, 0, 0, 8, 8, SRCCOPY));  // PatBlt has no source
  SelectObject(dc_, old);
  DeleteObject(solid);
  DeleteObject(hatch);
  DeleteObject(pattern);

  ASSERT_EQ(4u, g_seen.size());
  EXPECT_EQ(0xF0F0u, g_seen[0].rop4);
  EXPECT_EQ(0xFF0000u, g_seen[0].solid);  // the device's 0x00RRGGBB
  EXPECT_EQ(static_cast<ULONG>(HS_DIAGCROSS), g_seen[1].realizedHatch);
  EXPECT_EQ(10, g_seen[1].dest.left);
  EXPECT_EQ(10, g_seen[1].dest.top);
  EXPECT_EQ(110, g_seen[1].dest.right);
  EXPECT_EQ(static_cast<BYTE>(DC_RECT), g_seen[1].clip);
  EXPECT_EQ(0x5A5Au, g_seen[2].rop4);
  EXPECT_GE(g_seen[2].realizedHatch, static_cast<ULONG>(HS_DDI_MAX));  // a pattern, not a hatch
  EXPECT_EQ(0x0000u, g_seen[3].rop4);
}

TEST_F(PrinterDcBltTest, BitmapsTheDcCannotReadAreRefused) {
  BYTE bits[64] = {};
  struct Case {
    const char* what;
    LONG w, h;
    WORD bpp;
    DWORD colours, compression;
  } cases[] = {
      {"depth", 4, 4, 7, 0, BI_RGB},           {"colours", 4, 4, 1, 3, BI_RGB},
      {"no height", 4, 0, 8, 0, BI_RGB},       {"bit fields for 24 bits", 4, 4, 24, 0, BI_BITFIELDS},
      {"too large", 60000, 60000, 32, 0, BI_RGB}, {"compressed", 4, 4, 8, 0, 1},
  };
  for (const Case& c : cases) {
    std::vector<BYTE> dib = PackedDib(1, 1, 8, 0, true);
    auto* header = reinterpret_cast<BITMAPINFOHEADER*>(dib.data());
    header->biWidth = c.w;
    header->biHeight = c.h;
    header->biBitCount = c.bpp;
    header->biClrUsed = c.colours;
    header->biCompression = c.compression;
    SetLastError(0);
    EXPECT_EQ(0, StretchDIBits(dc_, 0, 0, 4, 4, 0, 0, 4, 4, bits, reinterpret_cast<BITMAPINFO*>(dib.data()),
                               DIB_RGB_COLORS, SRCCOPY))
        << c.what;
    EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_PARAMETER), GetLastError()) << c.what;
    EXPECT_EQ(nullptr, CreateDIBPatternBrushPt(dib.data(), DIB_RGB_COLORS)) << c.what;
  }
  std::vector<BYTE> big = PackedDib(300, 2, 24, 0, true);
  EXPECT_EQ(nullptr, CreateDIBPatternBrushPt(big.data(), DIB_RGB_COLORS));  // larger than a tile
  EXPECT_EQ(nullptr, CreateHatchBrush(6, 0));
  EXPECT_TRUE(g_seen.empty());
}

}  // namespace
