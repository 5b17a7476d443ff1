// Source rows out of engine bitmaps: translation kinds, conversion to
// three-byte and one-bit rows, bit alignment, mirroring, reduction while
// fetching, and the rotation buffer.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "band_test_support.h"
#include "raster/reduce.h"
#include "raster/source_rows.h"
#include "win/winddi.h"

namespace {

using bandtest::Bytes;

struct XlateDeleter {
  void operator()(XLATEOBJ* x) const { PlatDdi_DeleteXlate(x); }
};
using XlatePtr = std::unique_ptr<XLATEOBJ, XlateDeleter>;

XlatePtr Direct(ULONG mode, ULONG bits, FLONG r = 0, FLONG g = 0, FLONG b = 0) {
  return XlatePtr(PlatDdi_CreateXlate(mode, bits, 0, nullptr, r, g, b));
}
XlatePtr Indexed(ULONG bits, const std::vector<ULONG>& colours) {
  return XlatePtr(
      PlatDdi_CreateXlate(PAL_INDEXED, bits, static_cast<ULONG>(colours.size()), colours.data(), 0, 0, 0));
}

// A bitmap surface over bytes the test owns (rows of `stride` bytes, top
// row first).
struct Bitmap {
  Bytes bits;
  SURFOBJ so{};
  Bitmap(ULONG format, LONG width, LONG height, LONG stride) : bits(static_cast<size_t>(stride) * height) {
    so.sizlBitmap = SIZEL{width, height};
    so.iBitmapFormat = format;
    so.lDelta = stride;
    so.pvBits = bits.data();
    so.pvScan0 = bits.data();
    so.cjBits = static_cast<ULONG>(bits.size());
    so.iType = STYPE_BITMAP;
  }
  uint8_t* Row(LONG y) { return &bits[static_cast<size_t>(y) * so.lDelta]; }
};

// Fetches and copies the rows out, freeing the block.
Bytes Fetch(const Bitmap& bmp, LONG x, LONG y, LONG w, LONG h, XLATEOBJ* xlate, BOOL mono = FALSE,
            DWORD mirror = 0, IMAGE_SCALE_RECORD* scale = nullptr, size_t bytes = 0) {
  const SIZEL size{w, h};
  const POINTL origin{x, y};
  HGLOBAL block = nullptr;
  BYTE* rows = RAST_FetchSource(&bmp.so, &size, &origin, xlate, mono, &block, scale, mirror);
  if (rows == nullptr) {
    EXPECT_EQ(nullptr, block);
    return {};
  }
  EXPECT_NE(nullptr, block);
  if (bytes == 0) bytes = GlobalSize(block);
  Bytes out(rows, rows + bytes);
  GlobalUnlock(block);
  GlobalFree(block);
  return out;
}

TEST(SourceRows, DepthOfEachBitmapFormat) {
  const std::pair<ULONG, DWORD> table[] = {{BMF_1BPP, 1},   {BMF_4BPP, 4},   {BMF_8BPP, 8}, {BMF_16BPP, 16},
                                           {BMF_24BPP, 24}, {BMF_32BPP, 32}, {0, 0},       {7, 0}};
  for (const auto& [format, bits] : table) EXPECT_EQ(bits, RAST_BppFromFormat(format)) << format;
}

TEST(SourceRows, TranslationKinds) {
  XlatePtr bgr24 = Direct(PAL_BGR, 24), rgb24 = Direct(PAL_RGB, 24), bgr32 = Direct(PAL_BGR, 32),
           rgb32 = Direct(PAL_RGB, 32), fields16 = Direct(PAL_BITFIELDS, 16, 0xF800, 0x07E0, 0x001F),
           palette = Indexed(8, {0, 0xFFFFFF});
  struct Case {
    const char* name;
    XLATEOBJ* xlate;
    DWORD bits;
    int kind;
  };
  const Case cases[] = {
      {"no translation", nullptr, 24, XLATE_KIND_NONE},
      {"palette source", palette.get(), 8, XLATE_KIND_NONE},
      {"24-bit device colours", bgr24.get(), 24, XLATE_KIND_NONE},
      {"24-bit red and blue swapped", rgb24.get(), 24, XLATE_KIND_SWAP_RB},
      {"32-bit red and blue swapped", rgb32.get(), 32, XLATE_KIND_SWAP_RB},
      {"32-bit fourth byte dropped", bgr32.get(), 32, XLATE_KIND_DROP_BYTE},
      {"16 bits always through the engine", fields16.get(), 16, XLATE_KIND_GENERAL},
      {"16 bits without translation too", nullptr, 16, XLATE_KIND_GENERAL},
      {"a 24-bit translation used for 32 bits", bgr24.get(), 32, XLATE_KIND_GENERAL},
  };
  for (const Case& c : cases) EXPECT_EQ(c.kind, RAST_GetTranslateKind(c.xlate, c.bits)) << c.name;
}

TEST(SourceRows, DeepSourcesBecomeBlueGreenRedPixels) {
  // One pixel of pure red in each format, then one of (r, g, b) = (1, 2, 3).
  struct Case {
    const char* name;
    ULONG format;
    XlatePtr xlate;
    Bytes row;  // two pixels
  };
  std::vector<Case> cases;
  cases.push_back({"24-bit BGR", BMF_24BPP, Direct(PAL_BGR, 24), {0, 0, 255, 3, 2, 1}});
  cases.push_back({"24-bit without translation", BMF_24BPP, nullptr, {0, 0, 255, 3, 2, 1}});
  cases.push_back({"24-bit RGB", BMF_24BPP, Direct(PAL_RGB, 24), {255, 0, 0, 1, 2, 3}});
  cases.push_back({"32-bit BGR", BMF_32BPP, Direct(PAL_BGR, 32), {0, 0, 255, 0x99, 3, 2, 1, 0x99}});
  cases.push_back({"32-bit RGB", BMF_32BPP, Direct(PAL_RGB, 32), {255, 0, 0, 0x99, 1, 2, 3, 0x99}});
  // Without translation a 32-bit source still gives three bytes a pixel.
  cases.push_back({"32-bit without translation", BMF_32BPP, nullptr, {0, 0, 255, 0x99, 3, 2, 1, 0x99}});
  // 5-6-5: red 0xF800; (1, 2, 3) is not exactly representable, take
  // (0x08, 0x04, 0x08) -> 5-6-5 (1, 1, 1) -> widened (8, 4, 8).
  cases.push_back({"16-bit 5-6-5", BMF_16BPP, Direct(PAL_BITFIELDS, 16, 0xF800, 0x07E0, 0x001F),
                   {0x00, 0xF8, 0x21, 0x08}});
  for (Case& c : cases) {
    const LONG stride = static_cast<LONG>(c.row.size());
    Bitmap bmp(c.format, 2, 1, stride);
    std::copy(c.row.begin(), c.row.end(), bmp.Row(0));
    const Bytes got = Fetch(bmp, 0, 0, 2, 1, c.xlate.get());
    ASSERT_EQ(6u, got.size()) << c.name;
    EXPECT_EQ((Bytes{0, 0, 255}), Bytes(got.begin(), got.begin() + 3)) << c.name;
    if (c.format == BMF_16BPP) {
      EXPECT_EQ((Bytes{8, 4, 8}), Bytes(got.begin() + 3, got.end())) << c.name;
    } else {
      EXPECT_EQ((Bytes{3, 2, 1}), Bytes(got.begin() + 3, got.end())) << c.name;
    }
  }
}

TEST(SourceRows, PaletteRowsKeepTheirDepthAndStartInsideAByteIsAligned) {
  // A 1-bit bitmap 20 pixels wide; the rectangle from x = 3 is shifted left
  // by 3 bits in every row.
  Bitmap bmp(BMF_1BPP, 20, 2, 4);
  bmp.Row(0)[0] = 0b00010110;
  bmp.Row(0)[1] = 0b11001010;
  bmp.Row(0)[2] = 0b10100000;
  bmp.Row(1)[0] = 0b11111111;
  bmp.Row(1)[1] = 0b00000000;
  bmp.Row(1)[2] = 0b11110000;
  XlatePtr pal = Indexed(1, {0, 0xFFFFFF});
  const Bytes got = Fetch(bmp, 3, 0, 13, 2, pal.get());
  // 13 pixels: two bytes a row.
  ASSERT_EQ(4u, got.size());
  EXPECT_EQ(0b10110110, got[0]);
  EXPECT_EQ(0b01010101 & 0xF8, got[1] & 0xF8);  // the 13 pixels; the rest of the byte is not image
  EXPECT_EQ(0b11111000, got[2]);
  EXPECT_EQ(0b00000111 & 0xF8, got[3] & 0xF8);

  // 4 bits from an odd x: one nibble of shift.
  Bitmap four(BMF_4BPP, 6, 1, 4);
  four.Row(0)[0] = 0x12;
  four.Row(0)[1] = 0x34;
  four.Row(0)[2] = 0x56;
  XlatePtr pal16 = Indexed(4, std::vector<ULONG>(16, 0));
  EXPECT_EQ((Bytes{0x23, 0x45}), Fetch(four, 1, 0, 4, 1, pal16.get()));
}

TEST(SourceRows, MonoRowsSetABitForEveryWhitePixel) {
  // 24-bit: white, black, nearly white, white.
  Bitmap deep(BMF_24BPP, 4, 1, 12);
  const Bytes px = {255, 255, 255, 0, 0, 0, 255, 254, 255, 255, 255, 255};
  std::copy(px.begin(), px.end(), deep.Row(0));
  EXPECT_EQ((Bytes{0b10010000}), Fetch(deep, 0, 0, 4, 1, nullptr, TRUE));
  XlatePtr rgb = Direct(PAL_RGB, 24);
  EXPECT_EQ((Bytes{0b10010000}), Fetch(deep, 0, 0, 4, 1, rgb.get(), TRUE));

  // 8-bit palette: by the translation table entry of each index.
  Bitmap pal(BMF_8BPP, 10, 1, 12);
  const Bytes idx = {0, 1, 2, 1, 1, 0, 0, 0, 1, 2};
  std::copy(idx.begin(), idx.end(), pal.Row(0));
  XlatePtr table = Indexed(8, {0x000000, 0xFFFFFF, 0x808080});
  EXPECT_EQ((Bytes{0b01011000, 0b10000000}), Fetch(pal, 0, 0, 10, 1, table.get(), TRUE));

  // 16-bit through the engine: 0xFFFF is white.
  Bitmap sixteen(BMF_16BPP, 2, 1, 4);
  sixteen.Row(0)[0] = 0xFF;
  sixteen.Row(0)[1] = 0xFF;
  XlatePtr f565 = Direct(PAL_BITFIELDS, 16, 0xF800, 0x07E0, 0x001F);
  EXPECT_EQ((Bytes{0b10000000}), Fetch(sixteen, 0, 0, 2, 1, f565.get(), TRUE));
}

TEST(SourceRows, InvertedDestinationsMirrorTheRows) {
  // 24-bit 3 x 2: pixels numbered 1..6.
  Bitmap bmp(BMF_24BPP, 3, 2, 12);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) {
      for (int c = 0; c < 3; ++c) bmp.Row(y)[x * 3 + c] = static_cast<uint8_t>(10 * (y * 3 + x + 1) + c);
    }
  }
  auto pixel = [](int n) { return Bytes{uint8_t(10 * n), uint8_t(10 * n + 1), uint8_t(10 * n + 2)}; };
  auto rows = [&](std::initializer_list<int> order) {
    Bytes b;
    for (int n : order) {
      const Bytes p = pixel(n);
      b.insert(b.end(), p.begin(), p.end());
    }
    return b;
  };
  EXPECT_EQ(rows({1, 2, 3, 4, 5, 6}), Fetch(bmp, 0, 0, 3, 2, nullptr, FALSE, 0));
  EXPECT_EQ(rows({3, 2, 1, 6, 5, 4}), Fetch(bmp, 0, 0, 3, 2, nullptr, FALSE, RAST_MIRROR_X));
  EXPECT_EQ(rows({4, 5, 6, 1, 2, 3}), Fetch(bmp, 0, 0, 3, 2, nullptr, FALSE, RAST_MIRROR_Y));
  EXPECT_EQ(rows({6, 5, 4, 3, 2, 1}), Fetch(bmp, 0, 0, 3, 2, nullptr, FALSE, RAST_MIRROR_X | RAST_MIRROR_Y));

  // A 1-bit mask of 10 pixels from x = 2, mirrored: the bits come out
  // reversed and start at the high bit; the bitmap's bits beyond the
  // rectangle do not leak in.
  Bitmap mask(BMF_1BPP, 16, 1, 4);
  mask.Row(0)[0] = 0b11101100;  // pixels 2.. : 1011001110, then 11 beyond
  mask.Row(0)[1] = 0b11101111;
  XlatePtr pal = Indexed(1, {0, 0xFFFFFF});
  EXPECT_EQ((Bytes{0b01110011, 0b01000000}), Fetch(mask, 2, 0, 10, 1, pal.get(), TRUE, RAST_MIRROR_X));
}

TEST(SourceRows, MirroredRowsOfEveryDepth) {
  struct Case {
    const char* name;
    DWORD bits;
    DWORD pixels;
    Bytes row;
    Bytes mirrored;
  };
  const Case cases[] = {
      // 10 pixels 1011001110: reversed 0111001101, starting at the high bit.
      {"1 bit, 10 pixels", 1, 10, {0b10110011, 0b10000000}, {0b01110011, 0b01000000}},
      {"1 bit, 16 pixels", 1, 16, {0b10000000, 0b00000011}, {0b11000000, 0b00000001}},
      {"4 bits, odd count", 4, 3, {0x12, 0x30}, {0x32, 0x10}},
      {"4 bits, even count", 4, 4, {0x12, 0x34}, {0x43, 0x21}},
      {"8 bits", 8, 3, {1, 2, 3}, {3, 2, 1}},
      {"24 bits", 24, 2, {1, 2, 3, 4, 5, 6}, {4, 5, 6, 1, 2, 3}},
  };
  for (const Case& c : cases) {
    Bytes row = c.row;
    RAST_MirrorRow(row.data(), c.pixels, static_cast<DWORD>(row.size()), c.bits);
    EXPECT_EQ(c.mirrored, row) << c.name;
  }
}

TEST(SourceRows, ShiftAcrossByteBoundaries) {
  const Bytes source = {0b10101010, 0b11110000, 0b00001111};
  for (DWORD shift = 1; shift <= 7; ++shift) {
    Bytes out(2, 0xEE);
    RAST_ShiftRowBits(source.data(), out.data(), 16, shift);
    const uint32_t all = (source[0] << 16) | (source[1] << 8) | source[2];
    EXPECT_EQ(static_cast<uint8_t>(all >> (16 - shift)), out[0]) << shift;
    EXPECT_EQ(static_cast<uint8_t>(all >> (8 - shift)), out[1]) << shift;
  }
}

TEST(SourceRows, ByteOrderHelpers) {
  Bytes px = {1, 2, 3, 4, 5, 6};
  RAST_SwapRB(px.data(), 2, 1);
  EXPECT_EQ((Bytes{3, 2, 1, 6, 5, 4}), px);
  Bytes plane(2);
  RAST_ExtractPlane(plane.data(), px.data(), 1, 2);
  EXPECT_EQ((Bytes{3, 6}), plane);
}

TEST(SourceRows, RectanglesOutsideTheBitmapAreRefused) {
  Bitmap bmp(BMF_8BPP, 10, 10, 12);
  XlatePtr pal = Indexed(8, {0});
  EXPECT_TRUE(Fetch(bmp, -1, 0, 5, 5, pal.get()).empty());
  EXPECT_TRUE(Fetch(bmp, 6, 0, 5, 5, pal.get()).empty());
  EXPECT_TRUE(Fetch(bmp, 0, 6, 5, 5, pal.get()).empty());
  EXPECT_TRUE(Fetch(bmp, 0, 0, 0, 5, pal.get()).empty());
  EXPECT_EQ(25u, Fetch(bmp, 5, 5, 5, 5, pal.get()).size());
  Bitmap odd(7, 10, 10, 12);  // not a bitmap format
  EXPECT_TRUE(Fetch(odd, 0, 0, 5, 5, pal.get()).empty());
}

TEST(SourceRows, BottomUpBitmapsAreReadThroughTheirNegativeStride) {
  Bitmap bmp(BMF_8BPP, 2, 3, 4);
  for (int y = 0; y < 3; ++y) bmp.Row(y)[0] = bmp.Row(y)[1] = static_cast<uint8_t>(y + 1);
  // The first scan line is the last row in memory.
  bmp.so.pvScan0 = bmp.Row(2);
  bmp.so.lDelta = -4;
  XlatePtr pal = Indexed(8, std::vector<ULONG>(4, 0));
  EXPECT_EQ((Bytes{3, 3, 2, 2, 1, 1}), Fetch(bmp, 0, 0, 2, 3, pal.get()));
}

TEST(SourceRows, RowsAreReducedWhileFetched) {
  // 6 x 4 pixels of one colour per 3 x 2 quarter, reduced to 2 x 2: each
  // output pixel is exactly its quarter's colour.
  Bitmap bmp(BMF_32BPP, 6, 4, 24);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 6; ++x) {
      uint8_t* p = bmp.Row(y) + 4 * x;
      const int q = (y / 2) * 2 + x / 3;
      p[0] = static_cast<uint8_t>(40 * q);
      p[1] = static_cast<uint8_t>(200 - 40 * q);
      p[2] = static_cast<uint8_t>(q);
    }
  }
  IMAGE_SCALE_RECORD scale{};
  scale.scaler = RAST_CreateScaler();
  ASSERT_NE(nullptr, scale.scaler);
  ASSERT_EQ(1, RAST_SetScalerResolution(scale.scaler, 1, 600, 600, 300));
  ASSERT_EQ(1, RAST_InitScaler(scale.scaler, 6, 4, 2, 2));
  scale.enabled = TRUE;
  scale.outputWidth = 2;
  scale.outputHeight = 2;
  XlatePtr bgr = Direct(PAL_BGR, 32);
  const Bytes got = Fetch(bmp, 0, 0, 6, 4, bgr.get(), FALSE, RAST_MIRROR_X, &scale);
  // Mirrored: quarter 1 first, then 0; 3 then 2.
  EXPECT_EQ((Bytes{40, 160, 1, 0, 200, 0, 120, 80, 3, 80, 120, 2}), got);
  RAST_FreeScaler(scale.scaler);
}

TEST(SourceRows, RotationTurnsColumnsIntoRows) {
  std::unique_ptr<ROTATE_BUFFER, void (*)(ROTATE_BUFFER*)> buffer(RAST_CreateRotateBuffer(), RAST_FreeRotateBuffer);
  ASSERT_NE(nullptr, buffer);
  // 3 x 2, one byte a pixel, rows padded to 4: source row 0 ends up last in
  // each output row.
  const Bytes image = {1, 2, 3, 0, 4, 5, 6, 0};
  BYTE* out = nullptr;
  ASSERT_EQ(0, RAST_RotateImage(buffer.get(), 3, 2, 4, 8, image.data(), 1, &out));
  EXPECT_EQ((Bytes{4, 1, 5, 2, 6, 3}), Bytes(out, out + 6));

  // 24 bits: whole pixels move.
  const Bytes colour = {1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4};  // 2 x 2
  ASSERT_EQ(0, RAST_RotateImage(buffer.get(), 2, 2, 6, 24, colour.data(), 1, &out));
  EXPECT_EQ((Bytes{3, 3, 3, 1, 1, 1, 4, 4, 4, 2, 2, 2}), Bytes(out, out + 12));
  // The buffer grows for a larger image and is reused.
  const Bytes big(100 * 50 * 4, 7);
  ASSERT_EQ(0, RAST_RotateImage(buffer.get(), 100, 50, 400, 32, big.data(), 1, &out));
  EXPECT_EQ(20000u, buffer->size);

  EXPECT_EQ(1, RAST_RotateImage(buffer.get(), 3, 2, 4, 4, image.data(), 1, &out));   // 4 bits
  EXPECT_EQ(1, RAST_RotateImage(buffer.get(), 3, 2, 4, 1, image.data(), 1, &out));   // 1 bit
  EXPECT_EQ(1, RAST_RotateImage(nullptr, 3, 2, 4, 8, image.data(), 1, &out));        // no buffer
  EXPECT_EQ(1, RAST_RotateImage(buffer.get(), 5, 2, 4, 8, image.data(), 1, &out));   // rows too short
}

}  // namespace
