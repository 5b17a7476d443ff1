// Brushes, pens and raster patterns: the mix maps, the hatch table, pattern
// collapsing, transparency, pen ROPs and the realized brush.
#include <gtest/gtest.h>

#include <cstring>

#include "blt_test_support.h"
#include "raster/brush.h"

namespace {

using blttest::Item;

// Covers brush selection from the bottom up: the plain maps between mixes, ROPs and hatch rows,
// then one-bit patterns set directly, then engine brushes realized through RAST_RealizeBrush and
// selected or used to fill a path. The map tests need no PDEV; the others write to the fixture's
// stream and read the operators back with Take(). Selection goes through a state cache that lives
// as long as the test, so what an earlier call selected affects how much a later one writes.
TEST(BrushMaps, MixesAndRopsMapBothWays) {
  EXPECT_EQ(0xF0F0u, RAST_MixToRop4(MIX_COPYPEN));
  // The background mix sits in the high byte and the foreground mix in the low one: no-operation
  // gives 0xAA and copy pen gives 0xF0, together 0xAAF0.
  EXPECT_EQ(0xAAF0u, RAST_MixToRop4((MIX_R2_NOP << 8) | MIX_R2_COPYPEN));
  EXPECT_EQ(0x0000u, RAST_MixToRop4((MIX_R2_BLACK << 8) | MIX_R2_BLACK));
  EXPECT_EQ(0xFFFFu, RAST_MixToRop4((MIX_R2_WHITE << 8) | MIX_R2_WHITE));
  // Maps each mix to a ROP4 and back, with the same mix in both bytes, so any two mixes sharing a
  // ROP would fail for one of them.
  for (ULONG mix = 1; mix <= 15; ++mix) {
    const ULONG rop4 = RAST_MixToRop4((mix << 8) | mix);
    EXPECT_EQ((mix << 8) | mix, RAST_Rop4ToMixClasses(rop4)) << mix;
  }
  // 0xFF is the white mix, 16, and 0xCC has no mix, so it falls back to 13, the copy pen. Each
  // byte is mapped on its own.
  EXPECT_EQ((16u << 8) | 13u, RAST_Rop4ToMixClasses(0xFFCC));  // a byte no mix makes counts as copy
  // The high nibble of a ROP3 holds the results for a set pattern bit and the low nibble those for
  // a clear one. Equal nibbles, as in 0xCC, mean the pattern makes no difference; 0xB8 has B and
  // 8, so it does.
  const BYTE noPattern[] = {0x11, 0x22, 0x33, 0x44, 0x66, 0x77, 0x88, 0x99, 0xBB, 0xCC, 0xDD, 0xEE};
  for (BYTE rop : noPattern) EXPECT_EQ(0, RAST_UsesPattern(rop)) << int(rop);
  EXPECT_EQ(1, RAST_UsesPattern(0xF0));
  EXPECT_EQ(1, RAST_UsesPattern(0xB8));
}

TEST(BrushMaps, HatchRowsDrawTwoPixelLinesAsClearBits) {
  // Sixteen rows of 4 bytes, of which only the first two carry pixels.
  BYTE rows[64];
  // Clear (line) pixels of row r, column c.
  auto line = [&](int r, int c) { return (rows[r * 4 + c / 8] & (0x80 >> (c % 8))) == 0; };
  for (DWORD kind = 0; kind <= RAST_HATCH_DIAGCROSS; ++kind) {
    ASSERT_TRUE(RAST_HatchRows(kind, rows));
    for (int r = 0; r < 16; ++r) {
      EXPECT_EQ(0xFF, rows[r * 4 + 2]);  // the rest of each 32-bit row is set
      EXPECT_EQ(0xFF, rows[r * 4 + 3]);
      for (int c = 0; c < 16; ++c) {
        const bool h = r == 7 || r == 8, v = c == 7 || c == 8;
        // The diagonals are two pixels wide and wrap at column 16 so that neighbouring tiles join.
        // Row 15 of the falling one has columns 15 and 0; row 3 of the rising one has 12 and 13.
        const bool f = c == r || c == (r + 1) % 16, b = c == 15 - r || c == (16 - r) % 16;
        // The order of this array is the order of the hatch kinds, because kind indexes it
        // directly.
        const bool expect[] = {h, v, f, b, h || v, f || b};
        EXPECT_EQ(expect[kind], line(r, c)) << "kind " << kind << " row " << r << " column " << c;
      }
    }
  }
  // Kinds run from 0 to 5, so 6 is the first value to be refused.
  EXPECT_FALSE(RAST_HatchRows(6, rows));
}

class BrushTest : public blttest::BltTest {
 protected:
  // A realized brush of an engine pattern bitmap.
  blttest::BrushPtr PatternBrush(blttest::Bitmap& bitmap, XLATEOBJ* xlate, ULONG hatch = 0xFFFFFFFF) {
    // Without a hatch index the bitmap itself is the pattern. RAST_RealizeBrush is handed over as
    // the callback that builds the driver's form of the brush, and the returned pointer deletes
    // the brush when it goes out of scope.
    return blttest::BrushPtr(PlatDdi_CreatePatternBrush(&surface_, bitmap.handle(), xlate, hatch, &RAST_RealizeBrush));
  }
};

TEST_F(BrushTest, OneBitPatternsOfOneValueBecomeSolidOrNoBrush) {
  BYTE rows[32];
  std::memset(rows, 0, sizeof rows);
  // Only the first byte of each row holds pixels; the three padding bytes stay zero. The check for
  // a single value must ignore them, or this pattern would look mixed.
  for (int r = 0; r < 8; ++r) rows[r * 4] = 0xFF;  // every pixel set
  // Opaque: the background colour.
  ASSERT_EQ(1, RAST_SetMonoPattern(pdev_.get(), RAST_TARGET_BRUSH, RAST_OPAQUE, 0x000000, 0x00FF00, nullptr, 8, 8,
                                   rows, 0));
  std::vector<Item> items = Take();
  EXPECT_EQ(0u, xlinspect::CountOperators(items, "BeginRastPattern"));
  const Item* brush = xlinspect::FindOperator(items, "SetBrushSource");
  ASSERT_NE(nullptr, brush);
  ASSERT_NE(nullptr, brush->FindAttribute("RGBColor"));
  // Set bits take the background colour 0x00FF00, whose green component is the second of the
  // three.
  EXPECT_EQ(255, brush->FindAttribute("RGBColor")->value.Int(1));
  // Transparent: set pixels are background, so nothing is painted.
  ASSERT_EQ(1, RAST_SetMonoPattern(pdev_.get(), RAST_TARGET_BRUSH, RAST_TRANSPARENT, 0x000000, 0x00FF00, nullptr, 8,
                                   8, rows, 0));
  items = Take();
  brush = xlinspect::FindOperator(items, "SetBrushSource");
  ASSERT_NE(nullptr, brush);
  // Transparent painting with no foreground pixel left needs a brush that paints nothing; a solid
  // background brush would cover the page.
  EXPECT_TRUE(brush->HasAttribute("NullBrush"));
}

TEST_F(BrushTest, TransparentPatternKeepsAWhiteForegroundApartFromTheBackground) {
  BYTE rows[32] = {};
  // Alternating 0x55 and 0xAA gives every row both values, so the pattern cannot collapse to a
  // solid brush.
  for (int r = 0; r < 8; ++r) rows[r * 4] = (r % 2) ? 0xAA : 0x55;
  ASSERT_EQ(1, RAST_SetMonoPattern(pdev_.get(), RAST_TARGET_BRUSH, RAST_TRANSPARENT, 0xFFFFFF, 0x000000, nullptr, 8,
                                   8, rows, 0));
  const std::vector<Item> items = Take();
  const Item* space = xlinspect::FindOperator(items, "SetColorSpace");
  ASSERT_NE(nullptr, space);
  const xlinspect::Attribute* palette = space->FindAttribute("PaletteData");
  ASSERT_NE(nullptr, palette);
  ASSERT_EQ(6u, palette->value.Count());
  // White source pixels are the ones that transparency drops, so the background entry is sent as
  // white, whatever colour was passed, and the white foreground is lowered to 0xFE. Left at 0xFF
  // it would vanish along with the background.
  const int expected[] = {0xFE, 0xFE, 0xFE, 0xFF, 0xFF, 0xFF};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(expected[i], palette->value.Int(i)) << i;
  const Item* tx = xlinspect::FindOperator(items, "SetSourceTxMode");
  ASSERT_NE(nullptr, tx);
  EXPECT_EQ(1, tx->IntAttr("TxMode"));
}

TEST_F(BrushTest, PensKeepOnlyTheirFourRopsAndBrushesKeepAny) {
  BRUSHOBJ red;
  BRUSHOBJ_vInitSolid(&red, 0xFF0000);
  ASSERT_EQ(1, RAST_SelectBrush(pdev_.get(), RAST_TARGET_PEN, nullptr, &red, 0x6666));
  const std::vector<Item> pen = Take();
  const Item* rop = xlinspect::FindOperator(pen, "SetROP");
  ASSERT_NE(nullptr, rop);
  // 0x66 is not among the ROPs a pen may use, so the pen falls back to the pattern copy 0xF0. The
  // same ROP4 on the brush target below is kept.
  EXPECT_EQ(0xF0, rop->IntAttr("ROP3"));
  ASSERT_EQ(1, RAST_SelectBrush(pdev_.get(), RAST_TARGET_BRUSH, nullptr, &red, 0x6666));
  const std::vector<Item> items = Take();
  rop = xlinspect::FindOperator(items, "SetROP");
  ASSERT_NE(nullptr, rop);
  EXPECT_EQ(0x66, rop->IntAttr("ROP3"));
  // Target 3 sets the pen first, then the brush.
  BRUSHOBJ green;
  // A colour other than the red already selected, so that pen and brush each have a change to
  // write.
  BRUSHOBJ_vInitSolid(&green, 0x00FF00);
  ASSERT_EQ(1, RAST_SelectBrush(pdev_.get(), RAST_TARGET_BOTH, nullptr, &green, RAST_NO_ROP4));
  const std::vector<std::string> names = Names(Take());
  // Exactly two operators also shows that RAST_NO_ROP4 leaves the ROP untouched.
  ASSERT_EQ(2u, names.size());
  EXPECT_EQ("SetPenSource", names[0]);
  EXPECT_EQ("SetBrushSource", names[1]);
}

TEST_F(BrushTest, RealizedColourPatternsAreSentWithTheirPadding) {
  // A 3x3 24-bit pattern: rows of 9 pixel bytes padded to 12.
  blttest::Bitmap bitmap(3, 3, BMF_24BPP);
  for (LONG y = 0; y < 3; ++y)
    for (LONG x = 0; x < 3; ++x) bitmap.Set(x, y, (x + y) % 2 ? 0x0000FF : 0xFF8000);
  // A direct colour translation without a table: the pixels carry their own colours, so no palette
  // is needed.
  blttest::XlatePtr direct(PlatDdi_CreateXlate(PAL_BGR, 24, 0, nullptr, 0, 0, 0));
  blttest::BrushPtr brush = PatternBrush(bitmap, direct.get());
  // The realized brush belongs to the engine brush and must not be freed here; it is used only
  // while that brush exists.
  auto* realized = static_cast<REALIZED_BRUSH*>(BRUSHOBJ_pvGetRbrush(brush.get()));
  ASSERT_NE(nullptr, realized);
  EXPECT_EQ(RAST_PATTERN_24BPP, realized->format);
  EXPECT_EQ(12u, realized->rowBytes);
  // A 40-byte header is followed by 3 rows of 12 bytes, so the palette offset lies at 76, just
  // past the pixels.
  EXPECT_EQ(40u + 36u, realized->paletteOffset);
  // The engine asks the driver once.
  EXPECT_EQ(realized, BRUSHOBJ_pvGetRbrush(brush.get()));

  ASSERT_EQ(1, RAST_SelectBrush(pdev_.get(), RAST_TARGET_BRUSH, nullptr, brush.get(), 0xF0F0));
  const std::vector<Item> items = Take();
  const Item* begin = xlinspect::FindOperator(items, "BeginRastPattern");
  ASSERT_NE(nullptr, begin);
  EXPECT_EQ(0, begin->IntAttr("ColorMapping"));  // direct
  EXPECT_EQ(2, begin->IntAttr("ColorDepth"));
  const Item* read = xlinspect::FindOperator(items, "ReadRastPattern");
  ASSERT_NE(nullptr, read);
  // All 36 bytes are sent, padding included, not just the 27 bytes of pixels.
  ASSERT_EQ(36u, read->data.bytes.size());
  EXPECT_FALSE(read->HasAttribute("PadBytesMultiple"));  // 4, the default
  // First pixel 0xFF8000 in red, green, blue order; then the blue one.
  EXPECT_EQ(0xFF, read->data.bytes[0]);
  EXPECT_EQ(0x80, read->data.bytes[1]);
  EXPECT_EQ(0x00, read->data.bytes[2]);
  // Pixel (1, 0) has an odd coordinate sum and is therefore 0x0000FF. The bitmap stores blue
  // first, so the bytes must have been reordered for blue to arrive last.
  EXPECT_EQ(0x00, read->data.bytes[3]);
  EXPECT_EQ(0x00, read->data.bytes[4]);
  EXPECT_EQ(0xFF, read->data.bytes[5]);
  // Selecting the same pattern again writes nothing.
  ASSERT_EQ(1, RAST_SelectBrush(pdev_.get(), RAST_TARGET_BRUSH, nullptr, brush.get(), 0xF0F0));
  EXPECT_TRUE(Take().empty());
}

TEST_F(BrushTest, PalettePatternsOfOneColourAndUnusablePatternsAreRefusedOrCollapsed) {
  blttest::Bitmap bitmap(8, 8, BMF_8BPP);
  // All 256 entries are the same grey, so whatever indices the undrawn bitmap holds, the pattern
  // has one colour and collapses to a solid brush.
  blttest::XlatePtr grey = blttest::Table(std::vector<ULONG>(256, 0x808080), 8);
  blttest::BrushPtr brush = PatternBrush(bitmap, grey.get());
  ASSERT_EQ(1, RAST_SelectBrush(pdev_.get(), RAST_TARGET_BRUSH, nullptr, brush.get(), 0xF0F0));
  const std::vector<Item> items = Take();
  EXPECT_EQ(0u, xlinspect::CountOperators(items, "BeginRastPattern"));
  const Item* source = xlinspect::FindOperator(items, "SetBrushSource");
  ASSERT_NE(nullptr, source);
  // Even a grey is sent as RGBColor on this path.
  EXPECT_TRUE(source->HasAttribute("RGBColor"));

  // A palette pattern without a colour table, or one too large, is not
  // realized, and the brush cannot be selected.
  blttest::BrushPtr bare = PatternBrush(bitmap, nullptr);
  EXPECT_EQ(nullptr, BRUSHOBJ_pvGetRbrush(bare.get()));
  // The failed realization has to surface as a refused selection, not as a brush of some other
  // colour.
  EXPECT_EQ(0, RAST_SelectBrush(pdev_.get(), RAST_TARGET_BRUSH, nullptr, bare.get(), 0xF0F0));
  blttest::Bitmap huge(300, 4, BMF_24BPP);
  blttest::XlatePtr direct(PlatDdi_CreateXlate(PAL_BGR, 24, 0, nullptr, 0, 0, 0));
  blttest::BrushPtr big = PatternBrush(huge, direct.get());
  // The translation is the same kind that worked for the 3x3 pattern, which leaves the size as the
  // cause of the refusal.
  EXPECT_EQ(nullptr, BRUSHOBJ_pvGetRbrush(big.get()));
}

}  // namespace

namespace {

// Shows that path filling reaches the same pattern code as brush selection, through PATH_DrawPath.
TEST_F(BrushTest, PathsAreFilledWithHatchBrushesAsRasterPatterns) {
  blttest::Bitmap bits(8, 8, BMF_1BPP);
  blttest::XlatePtr colours = blttest::Table({0xFFFFFF, 0xFF0000}, 1);
  blttest::BrushPtr hatch = PatternBrush(bits, colours.get(), HS_HORIZONTAL);
  PATHOBJ* path = EngCreatePath();
  // Path coordinates are fixed point, so LTOFX converts the whole-pixel corners.
  const RECTFX box{LTOFX(10), LTOFX(10), LTOFX(200), LTOFX(100)};
  ASSERT_TRUE(PATHOBJ_bAddRectangle(path, &box));
  const BOOL ok = PATH_DrawPath(&surface_, path, nullptr, nullptr, nullptr, nullptr, hatch.get(), nullptr,
                                MIX_COPYPEN, FP_ALTERNATEMODE, PATH_MODE_FILL);
  // The path is deleted before the result is asserted, since a failing ASSERT returns at once and
  // would leak it.
  EngDeletePath(path);
  ASSERT_TRUE(ok);
  const std::vector<Item> items = Take();
  const Item* begin = xlinspect::FindOperator(items, "BeginRastPattern");
  ASSERT_NE(nullptr, begin);
  // A width of 16 shows that the hatch table was used and not the 8x8 bitmap.
  EXPECT_EQ(16, begin->IntAttr("SourceWidth"));
  const Item* space = xlinspect::FindOperator(items, "SetColorSpace");
  ASSERT_NE(nullptr, space);
  ASSERT_NE(nullptr, space->FindAttribute("PaletteData"));
  EXPECT_EQ(255, space->FindAttribute("PaletteData")->value.Int(0));  // the red line colour first
  EXPECT_EQ(0, space->FindAttribute("PaletteData")->value.Int(1));
}

}  // namespace
