// Image transfer: sources cut to their bitmap, the translations a source
// needs, palette and direct images, masks and grey conversion of
// black-and-white palettes.
#include <gtest/gtest.h>

#include "blt_test_support.h"
#include "colour/colour_context.h"
#include "raster/blt.h"
#include "raster/brush.h"

namespace {

using blttest::Item;

class ImageWriteTest : public blttest::BltTest {
 protected:
  // Sends a source straight to the device, without the queue. The default rop 0xCC is a plain copy
  // of the source; tests of masks and of other transfers pass their own rop and brush. The result
  // is 1 for success, including the case where nothing is left to draw, and 0 for a refused
  // source.
  int Write(SURFOBJ* source, SIZEL size, POINTL origin, RECTL dest, XLATEOBJ* xlate, BYTE rop3 = 0xCC,
            BRUSHOBJ* brush = nullptr) {
    return RAST_WriteSourceImage(pdev_.get(), nullptr, source, nullptr, size, &origin, nullptr, &dest, xlate, brush,
                                 nullptr, RAST_BLT_BITBLT, rop3);
  }
};

TEST_F(ImageWriteTest, SourceRectangleIsCutToTheBitmap) {
  blttest::Bitmap source(30, 4, BMF_24BPP);
  for (LONG x = 0; x < 30; ++x)
    for (LONG y = 0; y < 4; ++y) source.Set(x, y, static_cast<ULONG>(x) << 16);  // red = column
  ASSERT_EQ(1, Write(source.so(), SIZEL{30, 4}, POINTL{-10, 0}, RECTL{0, 0, 30, 4}, nullptr));
  const std::vector<Item> items = Take();
  const Item* begin = xlinspect::FindOperator(items, "BeginImage");
  ASSERT_NE(nullptr, begin);
  // The rectangle covers columns -10 to 19; the ten left of the bitmap fall away and 30 - 10 = 20
  // remain.
  EXPECT_EQ(20, begin->IntAttr("SourceWidth"));
  const Item* read = xlinspect::FindOperator(items, "ReadImage");
  ASSERT_NE(nullptr, read);
  EXPECT_EQ(0, read->data.bytes[0]);   // column 0 first
  // Byte 3 is the red of the second pixel, since each pixel takes three bytes; it equals its
  // column number, 1.
  EXPECT_EQ(1, read->data.bytes[3]);
  // Nothing of the rectangle inside the bitmap: nothing drawn.
  ASSERT_EQ(1, Write(source.so(), SIZEL{5, 4}, POINTL{40, 0}, RECTL{0, 0, 5, 4}, nullptr));
  // The rectangle starts at column 40 of a bitmap 30 wide. That counts as success, so the return
  // value alone doesn't tell whether an image was written.
  EXPECT_EQ(0u, xlinspect::CountOperators(Take(), "BeginImage"));
}

TEST_F(ImageWriteTest, OnlyA24BitSourceGoesWithoutATranslation) {
  blttest::Bitmap deep(4, 4, BMF_16BPP);
  // Without a translation the masks of a 16-bit pixel are unknown, so the call returns 0. The
  // 24-bit source of the previous test passed with null.
  EXPECT_EQ(0, Write(deep.so(), SIZEL{4, 4}, POINTL{0, 0}, RECTL{0, 0, 4, 4}, nullptr));
  blttest::XlatePtr bits565(PlatDdi_CreateXlate(PAL_BITFIELDS, 16, 0, nullptr, 0xF800, 0x07E0, 0x001F));
  // All five red bits are set and no others, so red must widen from 31 to the full 255 and green
  // must stay 0.
  deep.Set(0, 0, 0xF800);
  ASSERT_EQ(1, Write(deep.so(), SIZEL{4, 4}, POINTL{0, 0}, RECTL{0, 0, 4, 4}, bits565.get()));
  const std::vector<Item> items = Take();
  const Item* read = xlinspect::FindOperator(items, "ReadImage");
  ASSERT_NE(nullptr, read);
  EXPECT_EQ(255, read->data.bytes[0]);  // the 16-bit red, through the engine's translation
  EXPECT_EQ(0, read->data.bytes[1]);
}

TEST_F(ImageWriteTest, BlackAndWhiteSourcesAreMasksOnlyWithTheMaskRopsAndASolidBrush) {
  blttest::Bitmap bits(16, 2, BMF_1BPP);
  bits.Row(0)[0] = 0xF0;
  blttest::XlatePtr whiteBlack = blttest::Table({0xFFFFFF, 0x000000}, 1);
  BRUSHOBJ blue;
  BRUSHOBJ_vInitSolid(&blue, 0x0000FF);
  const POINTL origin{0, 0};
  // In 0xB8 a source bit of 0 takes the brush and 1 keeps the destination; 0xE2 is the reverse.
  // Both use the source merely as a stencil, which is what makes it a mask.
  EXPECT_EQ(1, RAST_IsMonoMaskSource(bits.so(), SIZEL{16, 2}, &origin, whiteBlack.get(), &blue, nullptr,
                                     RAST_BLT_BITBLT, 0xB8));
  EXPECT_EQ(1, RAST_IsMonoMaskSource(bits.so(), SIZEL{16, 2}, &origin, whiteBlack.get(), &blue, nullptr,
                                     RAST_BLT_BITBLT, 0xE2));
  // 0xCC copies the source and ignores the brush, so there is nothing to stencil.
  EXPECT_EQ(0, RAST_IsMonoMaskSource(bits.so(), SIZEL{16, 2}, &origin, whiteBlack.get(), &blue, nullptr,
                                     RAST_BLT_BITBLT, 0xCC));
  // The kind of transfer counts as well: the same rop is refused for a copy of bits.
  EXPECT_EQ(0, RAST_IsMonoMaskSource(bits.so(), SIZEL{16, 2}, &origin, whiteBlack.get(), &blue, nullptr,
                                     RAST_BLT_COPYBITS, 0xB8));
  // A mask needs a colour to paint with, so a missing brush rules it out.
  EXPECT_EQ(0, RAST_IsMonoMaskSource(bits.so(), SIZEL{16, 2}, &origin, whiteBlack.get(), nullptr, nullptr,
                                     RAST_BLT_BITBLT, 0xB8));
  // One palette entry that is neither black nor white is enough to refuse the source.
  blttest::XlatePtr greyed = blttest::Table({0xFFFFFF, 0x808080}, 1);
  EXPECT_EQ(0, RAST_IsMonoMaskSource(bits.so(), SIZEL{16, 2}, &origin, greyed.get(), &blue, nullptr,
                                     RAST_BLT_BITBLT, 0xB8));
  // 24-bit sources count every pixel.
  blttest::Bitmap deep(4, 1, BMF_24BPP);
  deep.Fill(0xFFFFFF);
  EXPECT_EQ(1, RAST_IsMonoMaskSource(deep.so(), SIZEL{4, 1}, &origin, nullptr, &blue, nullptr, RAST_BLT_BITBLT, 0xB8));
  // The comparison is exact: a single pixel one level above black turns the answer from 1 to 0.
  deep.Set(2, 0, 0x010101);
  EXPECT_EQ(0, RAST_IsMonoMaskSource(deep.so(), SIZEL{4, 1}, &origin, nullptr, &blue, nullptr, RAST_BLT_BITBLT, 0xB8));

  // Written: a one-bit indexed image, palette white, black; a set bit is white.
  ASSERT_EQ(1, Write(bits.so(), SIZEL{16, 2}, origin, RECTL{0, 0, 16, 2}, whiteBlack.get(), 0xB8, &blue));
  const std::vector<Item> items = Take();
  const Item* begin = xlinspect::FindOperator(items, "BeginImage");
  ASSERT_NE(nullptr, begin);
  EXPECT_EQ(1, begin->IntAttr("ColorMapping"));
  // Depth 0 stands for one bit per pixel, as 1 stands for four in the palette test below.
  EXPECT_EQ(0, begin->IntAttr("ColorDepth"));
  // The source's bits as they are: its palette says which is white.
  const Item* read = xlinspect::FindOperator(items, "ReadImage");
  ASSERT_NE(nullptr, read);
  EXPECT_EQ(0xF0, read->data.bytes[0]);
  const xlinspect::Attribute* palette = nullptr;
  // A colour space may be set without a palette, so the loop looks at all of them and keeps the
  // last one that has one.
  for (const Item* s : xlinspect::FindOperators(items, "SetColorSpace")) {
    if (s->HasAttribute("PaletteData")) palette = s->FindAttribute("PaletteData");
  }
  ASSERT_NE(nullptr, palette);
  // Two entries of three bytes; value 0 is the red of the first entry and value 3 the red of the
  // second.
  ASSERT_EQ(6u, palette->value.Count());
  EXPECT_EQ(255, palette->value.Int(0));
  EXPECT_EQ(0, palette->value.Int(3));
}

TEST_F(ImageWriteTest, PaletteImagesCarryTheirPaletteAndBlackAndWhiteOnesTurnGrey) {
  blttest::Bitmap bits(8, 1, BMF_4BPP);
  bits.Set(0, 0, 1);
  blttest::XlatePtr colours = blttest::Table({0x000000, 0xFF8000, 0x0000FF}, 4);
  ASSERT_EQ(1, Write(bits.so(), SIZEL{8, 1}, POINTL{0, 0}, RECTL{0, 0, 8, 1}, colours.get()));
  std::vector<Item> items = Take();
  const Item* begin = xlinspect::FindOperator(items, "BeginImage");
  ASSERT_NE(nullptr, begin);
  EXPECT_EQ(1, begin->IntAttr("ColorMapping"));
  EXPECT_EQ(1, begin->IntAttr("ColorDepth"));  // four bits
  const Item* space = xlinspect::FindOperator(items, "SetColorSpace");
  ASSERT_NE(nullptr, space);
  EXPECT_EQ(2, space->IntAttr("ColorSpace"));
  const xlinspect::Attribute* palette = space->FindAttribute("PaletteData");
  ASSERT_NE(nullptr, palette);
  // The palette is written for all 16 indexes a four-bit pixel can hold, 16 x 3 = 48 values,
  // although the table lists three colours.
  ASSERT_EQ(48u, palette->value.Count());
  // Entry 1 starts at 1 x 3 = 3, and 0xFF8000 splits into FF, 80 and 00.
  EXPECT_EQ(0xFF, palette->value.Int(3));  // entry 1 in red, green, blue
  EXPECT_EQ(0x80, palette->value.Int(4));
  EXPECT_EQ(0x00, palette->value.Int(5));

  // With the job's colour adjustments, a black-and-white palette of a
  // transfer that is not a plain copy comes out grey.
  CLR_SETTINGS_SOURCE none{[](void*, WORD, LONG* value, LPCWSTR* text) {
                             *value = 0;
                             // The caller may pass null when it wants the number alone. Every
                             // setting thus reads as 0 with no text.
                             if (text) *text = nullptr;
                             return 0;
                           },
                           [](void*, DWORD) -> LPWSTR { return nullptr; }, nullptr};
  COLOUR_CONTEXT* colour = nullptr;
  ASSERT_EQ(0, CLR_CreateColourContextFrom(&colour, &none, nullptr));
  pdev_->colourContext = colour;
  blttest::XlatePtr whiteBlack = blttest::Table({0xFFFFFF, 0x000000}, 4);
  // 0x66 combines source and destination by exclusive or, so this is not a plain copy. The colour
  // context must already be on the device, as the change to grey is tied to it.
  ASSERT_EQ(1, Write(bits.so(), SIZEL{8, 1}, POINTL{0, 0}, RECTL{0, 0, 8, 1}, whiteBlack.get(), 0x66));
  items = Take();
  space = xlinspect::FindOperator(items, "SetColorSpace");
  ASSERT_NE(nullptr, space);
  EXPECT_EQ(1, space->IntAttr("ColorSpace"));  // eGray
  ASSERT_NE(nullptr, space->FindAttribute("PaletteData"));
  // Grey needs one value per entry instead of three: 16 where the colour palette had 48.
  EXPECT_EQ(16u, space->FindAttribute("PaletteData")->value.Count());
}

}  // namespace
