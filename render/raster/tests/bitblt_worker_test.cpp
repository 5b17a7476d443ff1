// The bit-block transfer worker: each ROP4 class as the operators it writes,
// the engine fallbacks, clipping by cutting the rectangle, and the PDEV
// states that stop a transfer.
#include <gtest/gtest.h>

#include "blt_test_support.h"
#include "raster/blt.h"
#include "raster/brush.h"
#include "win/error.h"

namespace {

using blttest::Item;

// Sends transfers through RAST_BitBltWorker and judges them by the operators that reach the
// stream, the return value and, where the engine takes over, its fallback log. The helper fills in
// what a plain transfer does not vary: a source rectangle equal to the destination, a zero brush
// origin and the RAST_BLT_BITBLT kind. Take() returns only what was written since its last call,
// so a test with several transfers empties the stream between them. PDEV state set by a test lasts
// until that test ends, because each test gets a new fixture.
BOOL BitBlt(SURFOBJ* dest, RECTL rect, BRUSHOBJ* brush, ULONG rop4, CLIPOBJ* clip = nullptr,
            SURFOBJ* source = nullptr, XLATEOBJ* xlate = nullptr, POINTL src = {0, 0}, SURFOBJ* mask = nullptr) {
  RECTL sourceRect = rect;
  POINTL origin{0, 0};
  return RAST_BitBltWorker(dest, source, mask, clip, xlate, &rect, &sourceRect, &src, nullptr, brush, &origin, rop4,
                           RAST_BLT_BITBLT, nullptr, 0);
}

class BitBltWorkerTest : public blttest::BltTest {};

// The low byte of a ROP4 is the foreground ROP3 and the high byte the background one. Equal bytes
// are classed by what they read: 0x5A5A needs only pattern and destination, while 0xB8B8 also
// reads the source and so counts as a source ROP. Of the unequal pairs, 0xAAF0, 0xAAA0 and 0xCCAA
// have classes of their own; 0xB8E2 and 0xF0CC are left to the engine.
TEST_F(BitBltWorkerTest, Rop4ClassesFollowTheTable) {
  struct Case {
    ULONG rop4;
    int cls;
  } cases[] = {
      {0x0000, RAST_ROP_SOLID},   {0xFFFF, RAST_ROP_SOLID},           {0xAAAA, RAST_ROP_NONE},
      {0xF0F0, RAST_ROP_PATTERN}, {0x5A5A, RAST_ROP_PATTERN},         {0x0505, RAST_ROP_PATTERN},
      {0xAAF0, RAST_ROP_MASKED_PATTERN}, {0xAAA0, RAST_ROP_MASKED_PATTERN},
      {0xCCAA, RAST_ROP_MASKED_SOURCE_BRUSH}, {0xCCCC, RAST_ROP_SOURCE}, {0xB8B8, RAST_ROP_SOURCE},
      {0x6666, RAST_ROP_SOURCE},  {0xB8E2, RAST_ROP_ENGINE},          {0xF0CC, RAST_ROP_ENGINE},
  };
  // EXPECT rather than ASSERT lets the loop report every wrong row, with the ROP4 in hex to
  // identify it.
  for (const Case& c : cases) EXPECT_EQ(c.cls, RAST_Rop4Class(c.rop4)) << std::hex << c.rop4;
}

TEST_F(BitBltWorkerTest, SolidFillsAreGreyRectanglesOfTheNormalisedRectangle) {
  // Left 300 exceeds right 100 and top 400 exceeds bottom 200, so the worker has to swap both
  // pairs to give the box 100, 200, 300, 400 checked below.
  ASSERT_TRUE(BitBlt(&surface_, RECTL{300, 400, 100, 200}, nullptr, 0x0000));  // given right to left
  std::vector<Item> items = Take();
  const Item* brush = xlinspect::FindOperator(items, "SetBrushSource");
  ASSERT_NE(nullptr, brush);
  EXPECT_EQ(0, brush->IntAttr("GrayLevel"));
  const Item* rop = xlinspect::FindOperator(items, "SetROP");
  ASSERT_NE(nullptr, rop);
  // Black is written as a grey brush of level 0 under the pattern copy ROP 0xF0, not as ROP3 0x00.
  EXPECT_EQ(0xF0, rop->IntAttr("ROP3"));
  const Item* rect = xlinspect::FindOperator(items, "Rectangle");
  ASSERT_NE(nullptr, rect);
  EXPECT_EQ(100, rect->IntAttr("BoundingBox", 0));
  EXPECT_EQ(200, rect->IntAttr("BoundingBox", 1));
  EXPECT_EQ(300, rect->IntAttr("BoundingBox", 2));
  EXPECT_EQ(400, rect->IntAttr("BoundingBox", 3));
  // The rectangle must come last: brush and ROP apply only to drawing that follows them in the
  // stream.
  EXPECT_EQ("Rectangle", Names(items).back());

  ASSERT_TRUE(BitBlt(&surface_, RECTL{10, 10, 20, 20}, nullptr, 0xFFFF));
  items = Take();
  brush = xlinspect::FindOperator(items, "SetBrushSource");
  ASSERT_NE(nullptr, brush);
  EXPECT_EQ(255, brush->IntAttr("GrayLevel"));
  EXPECT_EQ(1u, xlinspect::CountOperators(items, "Rectangle"));
}

// The exact counts matter here: a ROP or rectangle sent twice would still look right on paper but
// fail this test.
TEST_F(BitBltWorkerTest, PatternFillWithASolidBrushIsOneRopOneBrushOneRectangle) {
  BRUSHOBJ red;
  BRUSHOBJ_vInitSolid(&red, 0x00FF0000);
  ASSERT_TRUE(BitBlt(&surface_, RECTL{0, 0, 100, 50}, &red, 0xF0F0));
  const std::vector<Item> items = Take();
  EXPECT_EQ(1u, xlinspect::CountOperators(items, "SetROP"));
  EXPECT_EQ(1u, xlinspect::CountOperators(items, "Rectangle"));
  const Item* brush = xlinspect::FindOperator(items, "SetBrushSource");
  ASSERT_NE(nullptr, brush);
  // A colour brush is sent as three RGB components, unlike the GrayLevel of the black and white
  // fills. 0x00FF0000 holds red in its third byte, hence 255, 0, 0.
  const xlinspect::Attribute* rgb = brush->FindAttribute("RGBColor");
  ASSERT_NE(nullptr, rgb);
  EXPECT_EQ(255, rgb->value.Int(0));
  EXPECT_EQ(0, rgb->value.Int(1));
  EXPECT_EQ(0, rgb->value.Int(2));
  EXPECT_EQ(0u, xlinspect::CountOperators(items, "BeginRastPattern"));
}

// The hatch bitmap is 8x8 and never drawn into. The 16x16 pattern expected below can therefore
// come only from the hatch index HS_CROSS, not from the bitmap's own size.
TEST_F(BitBltWorkerTest, HatchBrushIsA16By16PatternAndMaskedPatternIsTransparent) {
  // The engine's hatch brush: an 8x8 one-bit bitmap with background white
  // and the line colour.
  blttest::Bitmap hatch(8, 8, BMF_1BPP);
  // Entry 0 is the white background and entry 1 the blue line colour. The palette sent to the
  // printer has them the other way round, since line pixels are clear bits in the hatch rows.
  blttest::XlatePtr colours = blttest::Table({0xFFFFFF, 0x0000FF}, 1);
  blttest::BrushPtr brush(
      PlatDdi_CreatePatternBrush(&surface_, hatch.handle(), colours.get(), HS_CROSS, &RAST_RealizeBrush));
  ASSERT_TRUE(BitBlt(&surface_, RECTL{0, 0, 64, 64}, brush.get(), 0xF0F0));
  std::vector<Item> items = Take();
  const Item* begin = xlinspect::FindOperator(items, "BeginRastPattern");
  ASSERT_NE(nullptr, begin);
  EXPECT_EQ(16, begin->IntAttr("SourceWidth"));
  EXPECT_EQ(16, begin->IntAttr("SourceHeight"));
  const Item* read = xlinspect::FindOperator(items, "ReadRastPattern");
  ASSERT_NE(nullptr, read);
  // Sixteen rows of 16 one-bit pixels take 2 bytes each, padded to 4, which makes 64 bytes.
  // Asserting the size first keeps the indexing below in range.
  ASSERT_EQ(64u, read->data.bytes.size());
  // Row 7 of a cross is a whole line (clear bits); row 0 only columns 7, 8.
  EXPECT_EQ(0x00, read->data.bytes[7 * 4]);
  // The vertical line covers columns 7 and 8, which straddle a byte boundary: 0xFE clears the last
  // bit of the first byte and 0x7F the first bit of the second.
  EXPECT_EQ(0xFE, read->data.bytes[0]);
  EXPECT_EQ(0x7F, read->data.bytes[1]);
  // The palette: line colour, then background.
  const Item* space = xlinspect::FindOperator(items, "SetColorSpace");
  ASSERT_NE(nullptr, space);
  const xlinspect::Attribute* palette = space->FindAttribute("PaletteData");
  ASSERT_NE(nullptr, palette);
  EXPECT_EQ(0, palette->value.Int(0));
  EXPECT_EQ(0, palette->value.Int(1));
  EXPECT_EQ(255, palette->value.Int(2));
  // Index 3 is the first component of the second palette entry, the white background.
  EXPECT_EQ(255, palette->value.Int(3));
  EXPECT_EQ(1u, xlinspect::CountOperators(items, "Rectangle"));

  // 0xAAF0 without a mask: the pattern with a transparent background.
  ASSERT_TRUE(BitBlt(&surface_, RECTL{0, 0, 64, 64}, brush.get(), 0xAAF0));
  items = Take();
  const Item* paint = xlinspect::FindOperator(items, "SetPaintTxMode");
  ASSERT_NE(nullptr, paint);
  // The high byte 0xAA leaves the destination alone, so background pixels must not be painted;
  // mode 1 makes them transparent.
  EXPECT_EQ(1, paint->IntAttr("TxMode"));
  EXPECT_EQ(1u, xlinspect::CountOperators(items, "Rectangle"));
}

// Leaving the destination as it is counts as success, so both calls return TRUE with an empty
// stream. The second has a background byte of 0xCC but is given neither source nor mask, and still
// writes nothing.
TEST_F(BitBltWorkerTest, NoOutputRopsWriteNothing) {
  BRUSHOBJ black;
  BRUSHOBJ_vInitSolid(&black, 0);
  ASSERT_TRUE(BitBlt(&surface_, RECTL{0, 0, 10, 10}, nullptr, 0xAAAA));
  EXPECT_TRUE(Take().empty());
  ASSERT_TRUE(BitBlt(&surface_, RECTL{0, 0, 10, 10}, &black, 0xCCAA));
  EXPECT_TRUE(Take().empty());
}

TEST_F(BitBltWorkerTest, RopsWithDifferentBytesGoToTheEngine) {
  BRUSHOBJ black;
  BRUSHOBJ_vInitSolid(&black, 0);
  // The log counts calls cumulatively, so it is reset before exact totals are compared.
  PlatDdi_ResetFallbacks();
  // The device surface has no bits: the engine refuses to draw it itself.
  SetLastError(0);
  EXPECT_FALSE(BitBlt(&surface_, RECTL{0, 0, 10, 10}, &black, 0xB8E2));
  EXPECT_EQ(static_cast<DWORD>(ERROR_NOT_SUPPORTED), GetLastError());
  PLAT_FALLBACK_LOG log{};
  PlatDdi_GetFallbacks(&log);
  EXPECT_EQ(1u, log.bitBltCalls);
  EXPECT_EQ(0u, log.stretchBltRopCalls);
  // The ROP4 must reach the engine unchanged, with both of its bytes.
  EXPECT_EQ(0xB8E2u, log.lastRop4);

  RECTL dest{0, 0, 20, 20}, src{0, 0, 10, 10};
  POINTL corner{0, 0};
  // Calls the worker directly because the helper fixes the call kind and makes both rectangles
  // equal. Here a 10x10 source is stretched to 20x20.
  EXPECT_FALSE(RAST_BitBltWorker(&surface_, nullptr, nullptr, nullptr, nullptr, &dest, &src, &corner, nullptr, &black,
                                 nullptr, 0xB8E2, RAST_BLT_STRETCHBLTROP, nullptr, COLORONCOLOR));
  PlatDdi_GetFallbacks(&log);
  // Still 1 from the first call: the stretch kind has to go to the engine's other entry point and
  // not to both.
  EXPECT_EQ(1u, log.bitBltCalls);
  EXPECT_EQ(1u, log.stretchBltRopCalls);
  EXPECT_TRUE(Take().empty());
}

// The fill 0 to 100 and the clip 50 to 150 overlap from 50 to 100 on both axes. Drawing just that
// overlap makes a clip operator unnecessary.
TEST_F(BitBltWorkerTest, FillReachingOutsideARectangularClipIsCutWithoutAClipPath) {
  blttest::ClipPtr clip = blttest::RectClip(50, 50, 150, 150);
  ASSERT_TRUE(BitBlt(&surface_, RECTL{0, 0, 100, 100}, nullptr, 0x0000, clip.get()));
  const std::vector<Item> items = Take();
  EXPECT_EQ(0u, xlinspect::CountOperators(items, "SetClipRectangle"));
  const Item* rect = xlinspect::FindOperator(items, "Rectangle");
  ASSERT_NE(nullptr, rect);
  EXPECT_EQ(50, rect->IntAttr("BoundingBox", 0));
  EXPECT_EQ(50, rect->IntAttr("BoundingBox", 1));
  EXPECT_EQ(100, rect->IntAttr("BoundingBox", 2));
  EXPECT_EQ(100, rect->IntAttr("BoundingBox", 3));
}

TEST_F(BitBltWorkerTest, SuppressedDrawingAndAbortedJobsStopEveryTransfer) {
  // Suppressed drawing reports success, so the caller carries on as if the fill had been made.
  pdev_->state |= RAST_STATE_SUPPRESSED;
  EXPECT_TRUE(BitBlt(&surface_, RECTL{0, 0, 10, 10}, nullptr, 0x0000));
  EXPECT_TRUE(Take().empty());
  // Assigns instead of adding the flag, which drops the suppressed state set above; the failure
  // then comes from the abort alone.
  pdev_->state = RAST_STATE_ABORTED;
  EXPECT_FALSE(BitBlt(&surface_, RECTL{0, 0, 10, 10}, nullptr, 0x0000));
  EXPECT_TRUE(Take().empty());
  // A surface of no PDEV of the driver.
  SURFOBJ stray{};
  SetLastError(0);
  // The zeroed surface has a null dhpdev. The last error was cleared just before, so the code read
  // next was set by this call.
  EXPECT_FALSE(BitBlt(&stray, RECTL{0, 0, 10, 10}, nullptr, 0x0000));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_PARAMETER), GetLastError());
}

}  // namespace

namespace {

// Both halves draw the same brush and rectangle with the section open and stampKind1 set; only
// stampOptions[1] changes between them, so it alone accounts for the different output.
TEST_F(BitBltWorkerTest, InsideTheStampSectionASolidBrushIsTheStampScreenOnlyWithTheStampOption) {
  // The section counts only while a stamp is being drawn.
  pdev_->jobState.stampSectionOpen = 1;
  pdev_->layout.stampKind1 = 1;
  BRUSHOBJ red;
  BRUSHOBJ_vInitSolid(&red, 0xFF0000);

  // Without the stamp option the brush is its own colour, drawn once.
  pdev_->layout.stampOptions[1] = 0;
  ASSERT_TRUE(BitBlt(&surface_, RECTL{0, 0, 80, 80}, &red, 0xF0F0));
  std::vector<Item> items = Take();
  EXPECT_EQ(nullptr, xlinspect::FindOperator(items, "BeginRastPattern"));
  EXPECT_EQ(1u, xlinspect::CountOperators(items, "Rectangle"));

  // With it, the first pass clears a quarter of the pixels to black
  // through the 8x8 screen, and a second pass follows.
  pdev_->layout.stampOptions[1] = 1;
  ASSERT_TRUE(BitBlt(&surface_, RECTL{0, 0, 80, 80}, &red, 0xF0F0));
  items = Take();
  const std::vector<const Item*> rops = xlinspect::FindOperators(items, "SetROP");
  // Guards the front() call below, which is undefined on an empty vector.
  ASSERT_FALSE(rops.empty());
  // ROP3 0xA0 is pattern AND destination: set pattern bits keep the page as it is and clear bits
  // turn it black.
  EXPECT_EQ(0xA0, rops.front()->IntAttr("ROP3"));
  const Item* begin = xlinspect::FindOperator(items, "BeginRastPattern");
  ASSERT_NE(nullptr, begin);
  EXPECT_EQ(8, begin->IntAttr("SourceWidth"));
  const Item* read = xlinspect::FindOperator(items, "ReadRastPattern");
  ASSERT_NE(nullptr, read);
  // 0xBB clears columns 1 and 5, two pixels in eight, which is the quarter named above. With rows
  // padded to 4 bytes, byte 8 starts row 2, where 0xEE clears columns 3 and 7 and so staggers the
  // dots.
  EXPECT_EQ(0xBB, read->data.bytes[0]);
  EXPECT_EQ(0xEE, read->data.bytes[8]);
  // One rectangle for each pass, both over the same area.
  EXPECT_EQ(2u, xlinspect::CountOperators(items, "Rectangle"));
}

}  // namespace
