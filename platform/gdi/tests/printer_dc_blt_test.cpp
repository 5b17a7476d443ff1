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
#include "fake_printer.h"
#include "sysroot_fixture.h"
#include "win/error.h"
#include "win/winddi.h"
#include "win/wingdi.h"
#include "win/winspool.h"

namespace {

// What the recording driver saw of one transfer.
struct Seen {
  // Holds the pointer, not a copy, so recorders must pass a string that outlives g_seen; the hooks
  // pass literals.
  const char* entry;
  RECTL dest{};
  // Filled by StretchBlt only; a BitBlt gives sourcePoint instead, and the one not given stays
  // zero.
  RECTL source{};
  POINTL sourcePoint{};
  // StretchBlt's hook receives no raster operation, so its record always holds 0xCCCC, a plain
  // source copy. Figure records leave it 0.
  ROP4 rop4 = 0;
  ULONG sourceFormat = 0;
  ULONG firstPixel = 0;        // the source's top-left pixel through the translation
  ULONG solid = 0;             // the brush's solid colour
  // The start value means that no realization took place, which is what a solid brush must show.
  ULONG realizedHatch = 0xFFFFFFFEu;  // the hatch the driver was asked to realize
  BYTE clip = 0;
};
// One entry for each recorded driver call, in call order, so tests can check both the count and
// the sequence. SetUp empties it once the page is open.
std::vector<Seen> g_seen;
// Carries the hatch from Realize back to the recorder that asked for the brush. It is only
// meaningful between the recorder's reset and its read.
ULONG g_hatch = 0xFFFFFFFEu;

// Runs inside BRUSHOBJ_pvGetRbrush, when the engine needs the driver's form of a brush. It notes
// the hatch and allocates eight bytes that nobody reads; the allocation stands for a successful
// realization.
BOOL Realize(BRUSHOBJ* pbo, SURFOBJ*, SURFOBJ*, SURFOBJ*, XLATEOBJ*, ULONG hatch) {
  g_hatch = hatch;
  return BRUSHOBJ_pvAllocRbrush(pbo, 8) != nullptr;
}

// Reads one source pixel and passes it through the translation. An 8-bit pixel goes in as its
// table index; a 24-bit one is put together from blue, green, red bytes, so 30 20 10 becomes
// 0x102030. For other depths 0 is translated, so firstPixel says nothing about their pixels.
// lDelta is signed, so rows stored upwards in memory work too.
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

// Shared by both transfer hooks. Source, source rectangle, point and brush may each be null, but
// when there is a source, either pt or srcRect must be given, because the pixel to sample comes
// from it.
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
    // Resetting first keeps an earlier transfer's hatch out of this record. Asking for the
    // realized brush then calls Realize before it returns, so g_hatch can be read right after.
    g_hatch = 0xFFFFFFFEu;
    if (pbo->iSolidColor == BRUSHOBJ_NOT_SOLID) BRUSHOBJ_pvGetRbrush(pbo);
    s.realizedHatch = g_hatch;
  }
  // 0xFF marks a call without a clip object, which would otherwise look like DC_TRIVIAL, whose
  // value is 0.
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
// Figures: the fill brush as the driver gets it.
void RecordFill(const char* entry, CLIPOBJ* pco, BRUSHOBJ* fill) {
  Seen s;
  s.entry = entry;
  // Unlike Record, this takes the brush as given and reads it without a null check, so it suits
  // only calls that do fill.
  s.solid = fill->iSolidColor;
  g_hatch = 0xFFFFFFFEu;
  if (fill->iSolidColor == BRUSHOBJ_NOT_SOLID) BRUSHOBJ_pvGetRbrush(fill);
  s.realizedHatch = g_hatch;
  s.clip = pco ? pco->iDComplexity : 0xFF;
  g_seen.push_back(s);
}
BOOL FakeFillPath(SURFOBJ*, PATHOBJ*, CLIPOBJ* pco, BRUSHOBJ* fill, POINTL*, MIX, FLONG) {
  RecordFill("FillPath", pco, fill);
  return TRUE;
}
// Two brushes arrive here; the first is the stroke's and is left unnamed, the one after the line
// attributes is the fill that gets recorded.
BOOL FakeStrokeAndFillPath(SURFOBJ*, PATHOBJ*, CLIPOBJ* pco, XFORMOBJ*, BRUSHOBJ*, LINEATTRS*, BRUSHOBJ* fill,
                           POINTL*, MIX, FLONG) {
  RecordFill("StrokeAndFillPath", pco, fill);
  return TRUE;
}
BOOL Yes(SURFOBJ*) { return TRUE; }
BOOL YesDoc(SURFOBJ*, LPWSTR, DWORD) { return TRUE; }
BOOL YesEnd(SURFOBJ*, FLONG) { return TRUE; }

// The casts to PFN drop the signatures, so the compiler cannot notice a function listed under the
// wrong index. Each entry must have exactly the parameters that its index stands for.
DRVFN g_table[] = {
    {INDEX_DrvStartDoc, reinterpret_cast<PFN>(&YesDoc)},  {INDEX_DrvStartPage, reinterpret_cast<PFN>(&Yes)},
    {INDEX_DrvSendPage, reinterpret_cast<PFN>(&Yes)},     {INDEX_DrvEndDoc, reinterpret_cast<PFN>(&YesEnd)},
    {INDEX_DrvBitBlt, reinterpret_cast<PFN>(&FakeBitBlt)}, {INDEX_DrvStretchBlt, reinterpret_cast<PFN>(&FakeStretchBlt)},
    {INDEX_DrvRealizeBrush, reinterpret_cast<PFN>(&Realize)},
    {INDEX_DrvFillPath, reinterpret_cast<PFN>(&FakeFillPath)},
    {INDEX_DrvStrokeAndFillPath, reinterpret_cast<PFN>(&FakeStrokeAndFillPath)},
};

const char16_t kPrinter[] = u"Blt Test Printer";

BOOL FakeOpen(LPCWSTR printer, const DEVMODEW*, PLAT_GDI_DEVICE* device) {
  return pcltest::OpenFakeDevice(printer, pcltest::FakeDriver(g_table), SIZEL{4800, 6600}, device);
}
// The provider is registered by address, so it has static lifetime; TearDown takes it out again.
const PLAT_GDI_DEVICE_PROVIDER kProvider = {&FakeOpen, &pcltest::CloseFakeDevice, nullptr, nullptr, nullptr};

// A packed top-down or bottom-up bitmap.
std::vector<BYTE> PackedDib(LONG w, LONG h, WORD bits, DWORD colours, bool topDown) {
  // Rows are padded to whole 32-bit words: 4 pixels of 8 bits take 4 bytes, 5 pixels of 24 bits
  // take 120 bits and so 16 bytes.
  const size_t stride = (static_cast<size_t>(w) * bits + 31) / 32 * 4;
  // One block holds header, colour table and rows, all zero at first. For 4 x 3 at 8 bits with 2
  // colours that is 40 + 8 + 12 = 60 bytes. Pointers into it hold only while the vector is not
  // resized.
  std::vector<BYTE> dib(sizeof(BITMAPINFOHEADER) + colours * 4 + stride * h, 0);
  auto* header = reinterpret_cast<BITMAPINFOHEADER*>(dib.data());
  header->biSize = sizeof(BITMAPINFOHEADER);
  header->biWidth = w;
  // A negative height marks the rows as top first.
  header->biHeight = topDown ? -h : h;
  header->biPlanes = 1;
  header->biBitCount = bits;
  header->biClrUsed = colours;
  return dib;
}

class PrinterDcBltTest : public pcltest::SysRootTest {
 protected:
  // The order matters: the printer and the provider must be in place before CreateDCW, and the
  // document and page must be open before a test draws.
  void SetUp() override {
    pcltest::SysRootTest::SetUp();
    ASSERT_TRUE(pcltest::AddTestPrinter(kPrinter, u"Blt Test Driver"));
    PlatGdi_SetDeviceProvider(&kProvider);
    // Both counts are taken before the DC exists, so TearDown can compare them after deleting it.
    // A test that leaves a brush, bitmap or memory DC behind fails there.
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
  // The rows start after the header and two colour entries of four bytes each.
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
  // The 4 x 3 bitmap at (100, 200) covers rows 200 to 202, and the bottom edge is exclusive.
  EXPECT_EQ(203, g_seen[0].dest.bottom);
  EXPECT_EQ(0x102030u, g_seen[0].firstPixel);
  EXPECT_EQ(static_cast<ULONG>(BMF_8BPP), g_seen[0].sourceFormat);
  EXPECT_EQ(static_cast<BYTE>(DC_TRIVIAL), g_seen[0].clip);
  EXPECT_STREQ("StretchBlt", g_seen[1].entry);
  // The call counts source rows from the bottom, the driver from the top: rows 0 and 1 of a bitmap
  // 3 high become top 3 - 0 - 2 = 1 and bottom 3.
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
  // Negative extents run left and up from (110, 60), so the rectangle covers 10 to 110 across and
  // 10 to 60 down. The driver must get it in that sorted form.
  ASSERT_TRUE(PatBlt(dc_, 110, 60, -100, -50, PATCOPY));  // given from the other corner
  SelectObject(dc_, pattern);
  ASSERT_TRUE(PatBlt(dc_, 0, 0, 8, 8, PATINVERT));
  // No source: BitBlt without a source DC is PatBlt; a printer DC is no source.
  ASSERT_TRUE(BitBlt(dc_, 0, 0, 8, 8, nullptr, 0, 0, BLACKNESS));
  SetLastError(0);
  EXPECT_FALSE(BitBlt(dc_, 0, 0, 8, 8, dc_, 0, 0, SRCCOPY));
  EXPECT_EQ(static_cast<DWORD>(ERROR_NOT_SUPPORTED), GetLastError());
  EXPECT_FALSE(PatBlt(dc_, 0, 0, 8, 8, SRCCOPY));  // PatBlt has no source
  SelectObject(dc_, old);
  DeleteObject(solid);
  DeleteObject(hatch);
  DeleteObject(pattern);

  // Only the four accepted calls arrive; the two refused ones must not reach the driver.
  ASSERT_EQ(4u, g_seen.size());
  // PATCOPY's operation byte F0 appears twice, once for foreground and once for background.
  // PATINVERT gives 5A5A and BLACKNESS 0000 in the same way.
  EXPECT_EQ(0xF0F0u, g_seen[0].rop4);
  EXPECT_EQ(0xFF0000u, g_seen[0].solid);  // the device's 0x00RRGGBB
  EXPECT_EQ(static_cast<ULONG>(HS_DIAGCROSS), g_seen[1].realizedHatch);
  EXPECT_EQ(10, g_seen[1].dest.left);
  EXPECT_EQ(10, g_seen[1].dest.top);
  EXPECT_EQ(110, g_seen[1].dest.right);
  // The clip ends at 60 while the rectangle runs to 110, so the driver needs a clip rectangle. The
  // clip stays in the DC for the later calls.
  EXPECT_EQ(static_cast<BYTE>(DC_RECT), g_seen[1].clip);
  EXPECT_EQ(0x5A5Au, g_seen[2].rop4);
  EXPECT_GE(g_seen[2].realizedHatch, static_cast<ULONG>(HS_DDI_MAX));  // a pattern, not a hatch
  EXPECT_EQ(0x0000u, g_seen[3].rop4);
}

TEST_F(PrinterDcBltTest, BitmapsTheDcCannotReadAreRefused) {
  // Enough for 4 x 4 pixels at 32 bits, the largest size that a 4 x 4 case could ask for.
  BYTE bits[64] = {};
  struct Case {
    const char* what;
    LONG w, h;
    WORD bpp;
    // The cases fail for different reasons: 7 is no bitmap depth, 1 bit has room for 2 colours and
    // not 3, bit fields belong to 16 and 32 bits, and 60000 x 60000 x 4 bytes is 14.4 billion,
    // past 32 bits.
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
    // The same header goes through the pattern brush as well, which must refuse it too.
    EXPECT_EQ(nullptr, CreateDIBPatternBrushPt(dib.data(), DIB_RGB_COLORS)) << c.what;
  }
  std::vector<BYTE> big = PackedDib(300, 2, 24, 0, true);
  EXPECT_EQ(nullptr, CreateDIBPatternBrushPt(big.data(), DIB_RGB_COLORS));  // larger than a tile
  // HS_DIAGCROSS, 5, is the last hatch style, so 6 is the first value out of range.
  EXPECT_EQ(nullptr, CreateHatchBrush(6, 0));
  EXPECT_TRUE(g_seen.empty());
}

TEST_F(PrinterDcBltTest, MemoryDcBitmapsReachTheDriverAsSourceSurfacesWithTheirTranslation) {
  HDC mem = CreateCompatibleDC(dc_);
  ASSERT_NE(nullptr, mem);
  // A bottom-up 8-bit bitmap of 4 x 3; memory row 2 is its top row.
  std::vector<BYTE> head = PackedDib(4, 3, 8, 2, false);
  auto* info = reinterpret_cast<BITMAPINFO*>(head.data());
  info->bmiColors[1] = RGBQUAD{0x30, 0x20, 0x10, 0};
  void* bits = nullptr;
  HGDIOBJ bitmap = CreateDIBSection(dc_, info, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(nullptr, bitmap);
  ASSERT_NE(nullptr, bits);
  // Rows are 4 bytes apart, so this is byte 9. Both marked pixels use colour 1, and each is the
  // first pixel of one of the transfers below.
  static_cast<BYTE*>(bits)[2 * 4 + 1] = 1;  // top row, pixel 1
  static_cast<BYTE*>(bits)[0 * 4 + 2] = 1;  // bottom row, pixel 2
  HGDIOBJ first = SelectObject(mem, bitmap);
  ASSERT_NE(nullptr, first);  // the DC's own one-pixel bitmap

  ASSERT_TRUE(BitBlt(dc_, 100, 200, 3, 1, mem, 1, 0, SRCCOPY));
  // Unlike StretchDIBits, a memory DC counts rows from the top, so y = 2 is memory row 0 of this
  // bottom-up bitmap.
  ASSERT_TRUE(BitBlt(dc_, 0, 0, 2, 1, mem, 2, 2, SRCCOPY));  // the bottom row, counted from the top
  ASSERT_TRUE(StretchBlt(dc_, 0, 0, 8, 4, mem, 0, 1, 4, 2, SRCCOPY));
  ASSERT_EQ(3u, g_seen.size());
  EXPECT_STREQ("BitBlt", g_seen[0].entry);
  EXPECT_EQ(static_cast<ULONG>(BMF_8BPP), g_seen[0].sourceFormat);
  EXPECT_EQ(1, g_seen[0].sourcePoint.x);
  EXPECT_EQ(0, g_seen[0].sourcePoint.y);  // the engine bitmap's top row
  EXPECT_EQ(0x102030u, g_seen[0].firstPixel);
  EXPECT_EQ(103, g_seen[0].dest.right);
  EXPECT_EQ(2, g_seen[1].sourcePoint.y);
  EXPECT_EQ(0x102030u, g_seen[1].firstPixel);
  EXPECT_STREQ("StretchBlt", g_seen[2].entry);
  EXPECT_EQ(1, g_seen[2].source.top);
  EXPECT_EQ(3, g_seen[2].source.bottom);

  // Every depth a DIB section takes goes to the driver in its own format.
  const struct {
    WORD bpp;
    DWORD colours;
    ULONG format;
  } depths[] = {{1, 2, BMF_1BPP}, {4, 16, BMF_4BPP}, {8, 256, BMF_8BPP}, {24, 0, BMF_24BPP}, {32, 0, BMF_32BPP}};
  for (const auto& d : depths) {
    std::vector<BYTE> h = PackedDib(5, 2, d.bpp, d.colours, true);
    HGDIOBJ b = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(h.data()), DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(nullptr, b) << d.bpp;
    // The first round also pushes the 4 x 3 bitmap out of the memory DC, which is why it can be
    // deleted at the end.
    SelectObject(mem, b);
    g_seen.clear();
    ASSERT_TRUE(BitBlt(dc_, 0, 0, 5, 2, mem, 0, 0, SRCCOPY)) << d.bpp;
    ASSERT_EQ(1u, g_seen.size());
    EXPECT_EQ(d.format, g_seen[0].sourceFormat) << d.bpp;
    // Putting the DC's own bitmap back releases this one; a bitmap that is still selected cannot
    // be deleted.
    SelectObject(mem, first);
    EXPECT_TRUE(DeleteObject(b));
  }
  EXPECT_TRUE(DeleteDC(mem));
  EXPECT_TRUE(DeleteObject(bitmap));
}

TEST_F(PrinterDcBltTest, MemoryDcsAndTheirBitmapsKeepTheirRules) {
  HDC mem = CreateCompatibleDC(dc_);
  HDC other = CreateCompatibleDC(nullptr);
  ASSERT_NE(nullptr, mem);
  ASSERT_NE(nullptr, other);
  std::vector<BYTE> head = PackedDib(4, 4, 24, 0, true);
  auto* info = reinterpret_cast<BITMAPINFO*>(head.data());
  HGDIOBJ bitmap = CreateDIBSection(dc_, info, DIB_RGB_COLORS, nullptr, nullptr, 0);
  ASSERT_NE(nullptr, bitmap);
  HGDIOBJ first = SelectObject(mem, bitmap);
  SetLastError(0);
  EXPECT_EQ(nullptr, SelectObject(other, bitmap));  // one DC at a time
  EXPECT_EQ(nullptr, SelectObject(dc_, bitmap));    // a printer DC holds no bitmap
  EXPECT_FALSE(DeleteObject(bitmap));               // still selected
  // Sections in shared memory, odd headers and other colour uses are refused.
  void* bits = reinterpret_cast<void*>(1);
  int section = 0;
  EXPECT_EQ(nullptr, CreateDIBSection(dc_, info, DIB_RGB_COLORS, &bits, &section, 0));
  EXPECT_EQ(static_cast<DWORD>(ERROR_NOT_SUPPORTED), GetLastError());
  // bits held 1 before the call, so null here shows that the refusal cleared it.
  EXPECT_EQ(nullptr, bits);
  // Usage 1 is DIB_PAL_COLORS, a table of palette indices instead of colours.
  EXPECT_EQ(nullptr, CreateDIBSection(dc_, info, 1, &bits, nullptr, 0));
  info->bmiHeader.biBitCount = 7;
  EXPECT_EQ(nullptr, CreateDIBSection(dc_, info, DIB_RGB_COLORS, &bits, nullptr, 0));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_PARAMETER), GetLastError());
  // A memory DC is a source only: it opens no documents and draws nothing.
  DOCINFOW doc{sizeof(DOCINFOW), u"m", nullptr, nullptr, 0};
  EXPECT_EQ(SP_ERROR, StartDocW(mem, &doc));
  EXPECT_FALSE(PatBlt(mem, 0, 0, 2, 2, PATCOPY));
  EXPECT_FALSE(Rectangle(mem, 0, 0, 2, 2));
  // Even a copy from another memory DC is refused, because the target is a memory DC.
  EXPECT_FALSE(BitBlt(mem, 0, 0, 2, 2, other, 0, 0, SRCCOPY));
  EXPECT_TRUE(g_seen.empty());
  // A bitmap leaves with its DC, and can then be deleted.
  SelectObject(mem, first);
  // Selecting the bitmap failed while mem held it; now that mem has its own back, the same call
  // succeeds.
  EXPECT_NE(nullptr, SelectObject(other, bitmap));
  EXPECT_TRUE(DeleteDC(other));
  EXPECT_TRUE(DeleteObject(bitmap));
  EXPECT_TRUE(DeleteDC(mem));
  // The handle is dead after the first delete, and a second one reports failure.
  EXPECT_FALSE(DeleteDC(mem));
}

TEST_F(PrinterDcBltTest, FiguresAreFilledWithHatchAndPatternBrushesTheDriverRealizes) {
  HBRUSH hatch = CreateHatchBrush(HS_CROSS, RGB(0, 0, 255));
  std::vector<BYTE> tile = PackedDib(8, 8, 24, 0, true);
  HBRUSH pattern = CreateDIBPatternBrushPt(tile.data(), DIB_RGB_COLORS);
  HBRUSH solid = CreateSolidBrush(RGB(1, 2, 3));
  HGDIOBJ old = SelectObject(dc_, hatch);
  // Without a pen there is no outline, so the rectangle should reach the driver as FillPath. The
  // black pen selected next turns the ellipse into StrokeAndFillPath.
  HGDIOBJ oldPen = SelectObject(dc_, GetStockObject(NULL_PEN));
  ASSERT_TRUE(Rectangle(dc_, 10, 10, 50, 50));
  SelectObject(dc_, GetStockObject(BLACK_PEN));
  SelectObject(dc_, pattern);
  ASSERT_TRUE(Ellipse(dc_, 10, 10, 50, 50));
  const POINT tri[] = {{0, 0}, {20, 0}, {10, 15}};
  SelectObject(dc_, solid);
  ASSERT_TRUE(Polygon(dc_, tri, 3));
  SelectObject(dc_, oldPen);
  SelectObject(dc_, old);
  DeleteObject(hatch);
  DeleteObject(pattern);
  DeleteObject(solid);

  ASSERT_EQ(3u, g_seen.size());
  EXPECT_STREQ("FillPath", g_seen[0].entry);
  EXPECT_EQ(BRUSHOBJ_NOT_SOLID, g_seen[0].solid);
  EXPECT_EQ(static_cast<ULONG>(HS_CROSS), g_seen[0].realizedHatch);
  EXPECT_STREQ("StrokeAndFillPath", g_seen[1].entry);
  EXPECT_EQ(BRUSHOBJ_NOT_SOLID, g_seen[1].solid);
  EXPECT_GE(g_seen[1].realizedHatch, static_cast<ULONG>(HS_DDI_MAX));  // a pattern, not a hatch
  EXPECT_EQ(0x010203u, g_seen[2].solid);
  // A solid brush carries its colour in iSolidColor, so RecordFill does not ask for a realization
  // and the start value remains.
  EXPECT_EQ(0xFFFFFFFEu, g_seen[2].realizedHatch);  // nothing to realize
}

}  // namespace
