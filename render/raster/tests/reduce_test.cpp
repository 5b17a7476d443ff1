// Image resolution reduction: weight tables, output sizes, when an image is
// reduced at all, and the row-by-row averaging.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "band_test_support.h"
#include "raster/reduce.h"

// Found by argument lookup: SCALE_SPAN lives in the global namespace.
static bool operator==(const SCALE_SPAN& a, const SCALE_SPAN& b) {
  return a.first == b.first && a.firstWeight == b.firstWeight && a.last == b.last && a.lastWeight == b.lastWeight;
}
// GoogleTest prints a failed comparison through this operator; without it a mismatched span would
// show only as raw bytes.
static std::ostream& operator<<(std::ostream& os, const SCALE_SPAN& s) {
  return os << "(" << s.first << ", " << s.firstWeight << ", " << s.last << ", " << s.lastWeight << ")";
}

namespace {

using bandtest::Bytes;

// ScalerPtr frees the scaler even when an ASSERT returns early from the test. unique_ptr does not
// call the deleter for a null pointer.
struct ScalerDeleter {
  void operator()(IMAGE_SCALER* s) const { RAST_FreeScaler(s); }
};
using ScalerPtr = std::unique_ptr<IMAGE_SCALER, ScalerDeleter>;

// The table pointer itself is handed to GlobalFree as the handle, so the table must come from a
// global block whose address and handle are the same.
struct TableDeleter {
  void operator()(SCALE_SPAN* t) const { GlobalFree(t); }
};
using TablePtr = std::unique_ptr<SCALE_SPAN, TableDeleter>;


// A refused table (null) comes back as an empty vector. The m spans are copied out before the
// pointer frees the block.
std::vector<SCALE_SPAN> Table(DWORD n, DWORD m) {
  TablePtr t(RAST_BuildScaleTable(n, m));
  if (!t) return {};
  return std::vector<SCALE_SPAN>(t.get(), t.get() + m);
}

// The resolution has to be set first, since initialising a scaler that is not enabled fails. These
// are EXPECTs because ASSERT needs a void function, so a failed setup is reported but the caller
// still runs.
ScalerPtr Ready(DWORD sw, DWORD sh, DWORD ow, DWORD oh) {
  ScalerPtr s(RAST_CreateScaler());
  EXPECT_EQ(1, RAST_SetScalerResolution(s.get(), 1, 600, 600, 150));
  EXPECT_EQ(1, RAST_InitScaler(s.get(), sw, sh, ow, oh));
  return s;
}

TEST(ScaleTable, SpansOfKnownReductions) {
  // Each output covers 3 / 2 = 1.5 source pixels, so its weights sum to 256 + 128 = 384. Pixel 1
  // is shared, half to each output.
  EXPECT_EQ((std::vector<SCALE_SPAN>{{0, 256, 1, 128}, {1, 128, 2, 256}}), Table(3, 2));
  EXPECT_EQ((std::vector<SCALE_SPAN>{{0, 256, 1, 256}, {2, 256, 3, 256}}), Table(4, 2));
  // Pixels strictly between first and last are not listed and count 256 each: output 0 is 256 +
  // 256 + 128 = 640, which is 2.5 pixels.
  EXPECT_EQ((std::vector<SCALE_SPAN>{{0, 256, 2, 128}, {2, 128, 4, 256}}), Table(5, 2));
  // When a span is a single pixel, first equals last and the pixel counts once, although both
  // weights read 256.
  EXPECT_EQ((std::vector<SCALE_SPAN>{{0, 256, 0, 256}, {1, 256, 1, 256}, {2, 256, 2, 256}}), Table(3, 3));
  EXPECT_TRUE(Table(2, 3).empty());  // an enlargement
  EXPECT_TRUE(Table(3, 0).empty());
}

TEST(ScaleTable, EverySourcePixelWeighsTheSame) {
  // Over all outputs, every source pixel contributes 256 in total (up to the
  // rounding of the split pixels), and the spans follow each other.
  const std::pair<DWORD, DWORD> cases[] = {{3, 2}, {7, 3}, {100, 7}, {4960, 1240}, {1000, 999}, {65535, 4682}};
  for (const auto& [n, m] : cases) {
    const std::vector<SCALE_SPAN> t = Table(n, m);
    ASSERT_EQ(m, t.size());
    std::vector<int> weight(n, 0);
    for (DWORD i = 0; i < m; ++i) {
      ASSERT_LE(t[i].first, t[i].last) << n << "/" << m;
      // This has to stop the test, because the loop below indexes weight with these positions.
      ASSERT_LT(t[i].last, n);
      if (i > 0) {
        // Neighbouring spans either share the split pixel or start right after one another; a gap
        // would lose a pixel.
        EXPECT_TRUE(t[i].first == t[i - 1].last || t[i].first == t[i - 1].last + 1) << n << "/" << m;
      }
      for (DWORD s = t[i].first; s <= t[i].last; ++s) {
        // first is tested before last so that a single-pixel span adds its weight once, not twice.
        weight[s] += s == t[i].first ? t[i].firstWeight : (s == t[i].last ? t[i].lastWeight : 256);
      }
    }
    for (DWORD s = 0; s < n; ++s) EXPECT_EQ(256, weight[s]) << n << "/" << m << " pixel " << s;
  }
}

TEST(ScaledSize, DestinationAtTheTargetResolutionLimitedToFourteenToOne) {
  ScalerPtr s(RAST_CreateScaler());
  ASSERT_EQ(1, RAST_SetScalerResolution(s.get(), 1, 600, 600, 150));
  struct Case {
    const char* name;
    DWORD source, destination, out;
  };
  // The target size is destination * 150 / 600, so 600 gives 150, and 1200 / 150 = 8 is within the
  // limit. For 2400 the quotient 171 would still be just over 14 to 1, hence the added one: 172. A
  // destination of 1 gives 0, which is raised to 1.
  const Case cases[] = {
      {"1,200 pixels drawn 600 wide at 150 of 600 dpi", 1200, 600, 150},
      // 2,400 / 150 is 16: more than 14 source pixels an output pixel.
      {"2,400 pixels drawn 600 wide", 2400, 600, 2400 / 14 + 1},
      {"3,000 pixels drawn 100 wide: 25 would be 120 to 1", 3000, 100, 215},
      {"never more than the source", 100, 2000, 100},
      {"at least one pixel", 10, 1, 1},
  };
  for (const Case& c : cases) {
    DWORD w = 0, h = 0;
    ASSERT_EQ(1, RAST_ScaledSize(s.get(), c.source, c.source, c.destination, c.destination, &w, &h)) << c.name;
    EXPECT_EQ(c.out, w) << c.name;
    EXPECT_EQ(c.out, h) << c.name;
  }
  DWORD w, h;
  ScalerPtr off(RAST_CreateScaler());
  EXPECT_EQ(0, RAST_ScaledSize(off.get(), 100, 100, 50, 50, &w, &h));  // resolutions not set
  EXPECT_EQ(0, RAST_SetScalerResolution(off.get(), 2, 600, 600, 150));
  EXPECT_EQ(0, RAST_SetScalerResolution(off.get(), 1, 0, 600, 150));
  EXPECT_EQ(0, RAST_SetScalerResolution(off.get(), 1, 600, 600, 0));
  // Refused settings must leave the scaler disabled.
  EXPECT_EQ(0, off->enabled);
}

TEST(ScalingDecision, OnlyPlainCopiesOfDeepSourcesThatGetSmaller) {
  SURFOBJ deep{};
  deep.iBitmapFormat = BMF_24BPP;
  SURFOBJ palette{};
  palette.iBitmapFormat = BMF_8BPP;
  SURFOBJ sixteen{};
  sixteen.iBitmapFormat = BMF_16BPP;
  // The target resolution comes second here, whereas RAST_SetScalerResolution takes it last.
  const SCALER_SETTINGS on{1, 150, 600, 600};
  const SCALER_SETTINGS noReduce{0, 150, 600, 600};
  const SCALER_SETTINGS noTarget{1, 0, 600, 600};
  const SIZEL big{2400, 1200};
  const RECTL dest{100, 100, 700, 400};       // 600 x 300 device pixels
  const RECTL inverted{700, 400, 100, 100};   // the same, right to left, bottom to top
  const RECTL full{0, 0, 2400, 1200};         // drawn at its own size
  struct Case {
    const char* name;
    const SCALER_SETTINGS* settings;
    const SURFOBJ* source;
    const RECTL* rect;
    int kind;
    BYTE rop;
    int reduced;
    DWORD w, h;
  };
  // The 600 x 300 destination asks for 150 x 75, which is 16 to 1 on both axes, so the limit makes
  // it 172 x 86. At its own size the image asks for 2400 * 150 / 600 = 600 by 300, only 4 to 1.
  const Case cases[] = {
      {"24-bit plain copy", &on, &deep, &dest, 2, 0xCC, 1, 2400 / 14 + 1, 1200 / 14 + 1},
      {"16-bit plain copy", &on, &sixteen, &dest, 2, 0xCC, 1, 2400 / 14 + 1, 1200 / 14 + 1},
      {"inverted destination", &on, &deep, &inverted, 2, 0xCC, 1, 2400 / 14 + 1, 1200 / 14 + 1},
      {"8-bit source", &on, &palette, &dest, 2, 0xCC, 0, 0, 0},
      {"not a copy", &on, &deep, &dest, 2, 0x66, 0, 0, 0},
      {"stretch", &on, &deep, &dest, 1, 0xCC, 0, 0, 0},
      {"reduction off", &noReduce, &deep, &dest, 2, 0xCC, 0, 0, 0},
      {"no target resolution", &noTarget, &deep, &dest, 2, 0xCC, 0, 0, 0},
      {"drawn at its own size: reduced to the target", &on, &deep, &full, 2, 0xCC, 1, 600, 300},
  };
  for (const Case& c : cases) {
    IMAGE_SCALE_RECORD record{};
    // A stale width is planted so that the refused cases prove the record is reset to 0.
    record.outputWidth = 99;
    EXPECT_EQ(c.reduced, RAST_SetScalingWithSettings(c.settings, &record, c.source, &big, c.rect, c.kind, c.rop))
        << c.name;
    EXPECT_EQ(c.reduced != 0, record.enabled != 0) << c.name;
    EXPECT_EQ(c.w, record.outputWidth) << c.name;
    EXPECT_EQ(c.h, record.outputHeight) << c.name;
    EXPECT_EQ(c.reduced != 0, record.scaler != nullptr) << c.name;
    // The caller owns the scaler left in the record. In the refused cases this passes null, which
    // is allowed.
    RAST_FreeScaler(record.scaler);
  }
  // At 600 of 600 dpi the image drawn at its own size stays as it is.
  const SCALER_SETTINGS same{1, 600, 600, 600};
  IMAGE_SCALE_RECORD record{};
  // The target is 2400 * 600 / 600 = 2400, the source width, so there is nothing to reduce.
  EXPECT_EQ(0, RAST_SetScalingWithSettings(&same, &record, &deep, &big, &full, 2, 0xCC));
  EXPECT_EQ(nullptr, record.scaler);
}

TEST(ScalerInit, RefusesEnlargementsAndRatiosAboveFourteen) {
  ScalerPtr s(RAST_CreateScaler());
  EXPECT_EQ(0, RAST_InitScaler(s.get(), 100, 100, 50, 50));  // not enabled yet
  ASSERT_EQ(1, RAST_SetScalerResolution(s.get(), 1, 600, 600, 150));
  // One axis that grows is enough for a refusal, even though the height shrinks.
  EXPECT_EQ(0, RAST_InitScaler(s.get(), 100, 100, 101, 50));
  EXPECT_EQ(0, RAST_InitScaler(s.get(), 150, 100, 10, 50));  // 15 to 1
  EXPECT_EQ(0, RAST_InitScaler(s.get(), 0, 100, 0, 50));
  // The ratio is only 10 to 1, so it is the size itself that is refused; 70000 does not fit in 16
  // bits.
  EXPECT_EQ(0, RAST_InitScaler(s.get(), 70000, 100, 7000, 50));
  // The limit is inclusive, and the earlier refusals do not keep the same scaler from being set
  // up.
  EXPECT_EQ(1, RAST_InitScaler(s.get(), 140, 100, 10, 50));  // 14 to 1
  EXPECT_EQ(1, RAST_InitScaler(s.get(), 100, 100, 100, 100));
}

TEST(ScaleRows, OutputRowsComeWhenTheirLastSourceRowArrives) {
  // 3 x 3 to 2 x 2; one channel value per source pixel, the same in all
  // three bytes. Source rows: 0 90 180 / 30 30 30 / 255 0 255.
  ScalerPtr s = Ready(3, 3, 2, 2);
  auto row = [](uint8_t a, uint8_t b, uint8_t c) { return Bytes{a, a, a, b, b, b, c, c, c}; };
  const Bytes rows[3] = {row(0, 90, 180), row(30, 30, 30), row(255, 0, 255)};
  Bytes out(6, 0xEE);
  // Zero means the row was taken but no output is finished: output row 0 also needs half of source
  // row 1.
  EXPECT_EQ(0, RAST_ScaleAddRow(s.get(), rows[0].data(), 9, 0, 24));
  ASSERT_EQ(6, RAST_ScaleAddRow(s.get(), rows[1].data(), 9, 0, 24));
  ASSERT_EQ(6u, RAST_ScaleGetRow(s.get(), out.data(), 6));
  // Horizontal: (0*256 + 90*128 + 192) / 384 = 30, (90*128 + 180*256 + 192) / 384 = 150;
  // row 1 stays 30, 30. Vertical: (30*256 + 30*128 + 192) / 384 = 30,
  // (150*256 + 30*128 + 192) / 384 = 110.
  EXPECT_EQ((Bytes{30, 30, 30, 110, 110, 110}), out);
  // Row 1 also belongs to output row 1: (30*128 + h*256 + 192) / 384 with
  // row 2 horizontally (255*256 + 0*128 + 192)/384 = 170, (0*128 + 255*256 + 192)/384 = 170.
  ASSERT_EQ(6, RAST_ScaleAddRow(s.get(), rows[2].data(), 9, 0, 24));
  ASSERT_EQ(6u, RAST_ScaleGetRow(s.get(), out.data(), 6));
  // (30*128 + 170*256 + 192) / 384 = 47552 / 384, cut to 123. Adding 192, half the divisor, rounds
  // to nearest.
  EXPECT_EQ((Bytes{123, 123, 123, 123, 123, 123}), out);
  // Every source row was added.
  EXPECT_EQ(-1, RAST_ScaleAddRow(s.get(), rows[0].data(), 9, 0, 24));
  // A short copy.
  Bytes two(2, 0);
  // The finished row can be read again, even after a refused row, and the count returned is
  // limited to the caller's buffer.
  EXPECT_EQ(2u, RAST_ScaleGetRow(s.get(), two.data(), 2));
}

// The width ratio 100 / 7 is slightly over 14 and is still expected to be accepted, its
// whole-number quotient being 14.
TEST(ScaleRows, UniformPicturesStayUniformAndSizesMatch) {
  // 100 x 37 to 7 x 5 (ratios 14 and 7): every output pixel is the colour.
  ScalerPtr s = Ready(100, 37, 7, 5);
  Bytes row(300);
  for (size_t i = 0; i < row.size(); i += 3) {
    // Three different values, so that swapped or mixed channels would show.
    row[i] = 12;
    row[i + 1] = 200;
    row[i + 2] = 77;
  }
  int made = 0;
  for (int y = 0; y < 37; ++y) {
    const LONG r = RAST_ScaleAddRow(s.get(), row.data(), 300, 0, 24);
    ASSERT_GE(r, 0) << y;
    if (r == 0) continue;
    // 7 output pixels of 3 bytes.
    EXPECT_EQ(21, r);
    Bytes out(21);
    RAST_ScaleGetRow(s.get(), out.data(), 21);
    for (size_t i = 0; i < out.size(); i += 3) EXPECT_EQ((Bytes{12, 200, 77}), Bytes(&out[i], &out[i] + 3));
    ++made;
  }
  // The last output row must be completed by the last source row; there is no separate flush call.
  EXPECT_EQ(5, made);
}

TEST(ScaleRows, RefusedWhenNotSetUp) {
  const Bytes row(30, 1);
  ScalerPtr s(RAST_CreateScaler());
  EXPECT_EQ(-1, RAST_ScaleAddRow(s.get(), row.data(), 30, 0, 24));
  EXPECT_EQ(-1, RAST_ScaleAddRow(nullptr, row.data(), 30, 0, 24));
  ScalerPtr ready = Ready(10, 10, 5, 5);
  EXPECT_EQ(-1, RAST_ScaleAddRow(ready.get(), row.data(), 30, 0, 8));    // not 24-bit
  EXPECT_EQ(-1, RAST_ScaleAddRow(ready.get(), row.data(), 29, 0, 24));   // shorter than a row
  // Refused rows must not be counted: had one of them been, this row would be the second and would
  // complete an output row, returning 15 instead of 0.
  EXPECT_EQ(0, RAST_ScaleAddRow(ready.get(), row.data(), 30, 0, 24));
  RAST_FreeScaler(nullptr);
}

}  // namespace
