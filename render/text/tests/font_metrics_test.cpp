// Device-font metrics: widths from a font record's tables, the reported
// IFIMETRICS, and bounded reads of records that lie about their tables.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "text/font_metrics.h"
#include "win/heap.h"

namespace {

// A device-font record built field by field (offsets from the record's
// first byte; the offsets it stores count from the body at byte 6).
class FontRecord {
 public:
  FontRecord() : data_(290, 0) {
    Put16(10, 300);   // aspect y
    Put16(12, 300);   // aspect x
    Put16(14, 750);   // ascender
    Put16(16, 0);     // D: descender 250
    Put16(18, 0xFFF6);  // G = -10: line gap below 0 counts as 0
    data_[30] = 0x21;   // Swiss, variable pitch
    Put16(33, 900);   // maximum width
    data_[35] = 0x20;
    data_[36] = 0x22;
    data_[37] = 1;    // default character 0x21
    Put32(45, 100);
    Text(100, std::string("Face\0Family\0", 12));
    Put32(59, 120);
    Put16(6 + 120 + 2, 700);  // cap height
    Put16(6 + 120 + 4, 500);  // x height
    Put16(6 + 120 + 14, 50);  // underline size
    Put32(63, 180);
    Body16(180, 500);
    Body16(182, 600);
    Body16(184, 700);
    Put32(71, 190);
    Body16(190, 1);
    data_[6 + 192] = 'A';
    data_[6 + 193] = 'V';
    Body16(194, static_cast<WORD>(-50));
    Put32(79, 200);
    Text(200, std::string("1A2b\0", 5));
    Put16(83, 210);
    Body32(216, 230);  // range table
    Body32(220, 240);  // width arrays
    Body32(224, 268);  // pairs
    Body16(230, 1);
    Body16(232, 0x100);
    Body16(234, 0x10F);
    Body16(236, 600);
    Body32(240, 0);
    Body16(244, 1);
    Body16(246, 0x200);
    Body16(248, 0x201);
    Body32(250, 258);
    Body16(258, 700);
    Body16(260, 710);
    Body16(268, 3);  // sorted by code; 0x21 is inside first..last
    Body16(270, 0x21);
    Body16(272, 999);
    Body16(274, 0x105);
    Body16(276, 555);
    Body16(278, 0x300);
    Body16(280, 300);
  }
  void Put16(size_t at, WORD v) {
    data_[at] = static_cast<BYTE>(v);
    data_[at + 1] = static_cast<BYTE>(v >> 8);
  }
  void Put32(size_t at, DWORD v) {
    Put16(at, static_cast<WORD>(v));
    Put16(at + 2, static_cast<WORD>(v >> 16));
  }
  void Body16(size_t at, WORD v) { Put16(6 + at, v); }
  void Body32(size_t at, DWORD v) { Put32(6 + at, v); }
  void Text(size_t bodyAt, const std::string& t) { std::memcpy(&data_[6 + bodyAt], t.data(), t.size()); }
  std::vector<BYTE>& data() { return data_; }

 private:
  std::vector<BYTE> data_;
};

struct Heap {
  HANDLE h = HeapCreate(0, 4096, 0);
  ~Heap() { HeapDestroy(h); }
};

std::u16string IfiName(const IFIMETRICS* ifi, PTRDIFF dp) {
  return std::u16string(reinterpret_cast<const char16_t*>(reinterpret_cast<const BYTE*>(ifi) + dp));
}

TEST(FontMetrics, CharWidthLooksThroughEveryTable) {
  FontRecord rec;
  FONT_METRICS_CURSOR c;
  ASSERT_EQ(FONT_OpenMetrics(rec.data().data() + 6, &c, static_cast<DWORD>(rec.data().size() - 6)), 0);
  EXPECT_TRUE(c.ok);
  EXPECT_EQ(c.identifier, 0x1A2B);
  EXPECT_STREQ(c.faceName, "Face");
  EXPECT_STREQ(c.secondName, "Family");
  struct Case {
    WORD code;
    WORD width;
  } cases[] = {
      {0x20, 500}, {0x21, 600}, {0x22, 700},  // width table
      {0x105, 555},                           // pair table before the range that also holds it
      {0x100, 600}, {0x10F, 600},             // range
      {0x200, 700}, {0x201, 710},             // width array
      {0x300, 300},                           // last pair
      {0x1F, 0xFFFF}, {0x110, 0xFFFF}, {0x202, 0xFFFF},
  };
  for (const Case& k : cases) EXPECT_EQ(FONT_GetCharWidth(&c, k.code), k.width) << std::hex << k.code;

  // Without a width table a code inside first..last has no width, even
  // though the pair table lists it.
  rec.Put32(63, 0);
  ASSERT_EQ(FONT_OpenMetrics(rec.data().data() + 6, &c, static_cast<DWORD>(rec.data().size() - 6)), 0);
  EXPECT_EQ(FONT_GetCharWidth(&c, 0x21), 0xFFFF);
  EXPECT_EQ(FONT_GetCharWidth(&c, 0x300), 300);
  // Without an extended block only the first..last range answers.
  rec.Put16(83, 0);
  ASSERT_EQ(FONT_OpenMetrics(rec.data().data() + 6, &c, static_cast<DWORD>(rec.data().size() - 6)), 0);
  EXPECT_EQ(FONT_GetCharWidth(&c, 0x300), 0xFFFF);
  EXPECT_EQ(FONT_OpenMetrics(nullptr, &c, 10), -1);
}

TEST(FontMetrics, TablesOutsideTheRecordAreNeverRead) {
  FontRecord rec;
  // The record ends inside the pair table: the pairs past the end are
  // refused (the block is exactly this size, so a read past it is caught).
  std::vector<BYTE> cut(rec.data().begin(), rec.data().begin() + 6 + 276);
  FONT_METRICS_CURSOR c;
  ASSERT_EQ(FONT_OpenMetrics(cut.data() + 6, &c, static_cast<DWORD>(cut.size() - 6)), 0);
  EXPECT_EQ(FONT_GetCharWidth(&c, 0x300), 0xFFFF);
  EXPECT_EQ(FONT_GetCharWidth(&c, 0x100), 600);  // the range table still lies inside
  // A width array pointing far outside.
  rec.Body32(250, 0x7FFFFFF0);
  ASSERT_EQ(FONT_OpenMetrics(rec.data().data() + 6, &c, static_cast<DWORD>(rec.data().size() - 6)), 0);
  EXPECT_EQ(FONT_GetCharWidth(&c, 0x200), 0xFFFF);
  EXPECT_EQ(FONT_ReadMetricWord(&c, 0xFFFFFFFF), 0);
  EXPECT_FALSE(c.ok);

  Heap heap;
  // Names, widths or kerning outside the record: no reported font.
  for (int field : {45, 63, 71}) {
    FontRecord bad;
    bad.Put32(static_cast<size_t>(field), 0x7FFFFFF0);
    EXPECT_EQ(FONT_BuildFontRecord(heap.h, bad.data().data(), static_cast<DWORD>(bad.data().size())), nullptr)
        << field;
  }
  FontRecord manyPairs;
  manyPairs.Body16(190, 500);
  EXPECT_EQ(FONT_BuildFontRecord(heap.h, manyPairs.data().data(), 290), nullptr);
  EXPECT_EQ(FONT_BuildFontRecord(heap.h, rec.data().data(), 60), nullptr);
}

TEST(FontMetrics, ReportedRecordCarriesTheEngineMetrics) {
  Heap heap;
  FontRecord rec;
  REPORTED_FONT* font = FONT_BuildFontRecord(heap.h, rec.data().data(), 290);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->version, static_cast<DWORD>(FONT_RECORD_VERSION));
  EXPECT_EQ(font->identifier, 0x1A2Bu);
  EXPECT_EQ(font->widths[0x20], 500);
  EXPECT_EQ(font->widths[0x22], 700);
  EXPECT_EQ(font->widths[0x41], 600);  // the default character's width
  EXPECT_EQ(font->widths[0], 600);
  ASSERT_TRUE(font->cursorOpen);
  EXPECT_EQ(FONT_GetCharWidth(&font->cursor, 0x105), 555);

  const IFIMETRICS* ifi = font->ifi;
  EXPECT_EQ(IfiName(ifi, ifi->dpwszFaceName), u"Face");
  EXPECT_EQ(IfiName(ifi, ifi->dpwszFamilyName), u"Family");
  EXPECT_EQ(ifi->usWinWeight, 400);  // 0 in the record
  EXPECT_EQ(ifi->jWinPitchAndFamily, 0x22);
  EXPECT_EQ(ifi->flInfo & FM_INFO_CONSTANT_WIDTH, 0u);
  EXPECT_EQ(ifi->fwdUnitsPerEm, 1000);
  EXPECT_EQ(ifi->fwdWinAscender, 750);
  EXPECT_EQ(ifi->fwdWinDescender, 250);
  EXPECT_EQ(ifi->fwdMacDescender, -250);
  EXPECT_EQ(ifi->fwdMacLineGap, 0);
  EXPECT_EQ(ifi->fwdAveCharWidth, 600);  // mean of 500, 600, 700
  EXPECT_EQ(ifi->fwdMaxCharInc, 900);
  EXPECT_EQ(ifi->fwdCapHeight, 700);
  EXPECT_EQ(ifi->fwdStrikeoutPosition, 250);
  EXPECT_EQ(ifi->fwdUnderscorePosition, -25);
  EXPECT_EQ(ifi->chDefaultChar, 0x21);
  EXPECT_EQ(ifi->chBreakChar, 0x20);
  EXPECT_EQ(ifi->wcFirstChar, 0);
  EXPECT_EQ(ifi->wcLastChar, 0x2122);  // the highest of code page 1252
  EXPECT_EQ(ifi->rclFontBox.right, 900);
  EXPECT_EQ(ifi->rclFontBox.bottom, -250);
  EXPECT_EQ(std::memcmp(ifi->achVendId, "Unkn", 4), 0);
  ASSERT_EQ(ifi->cKerningPairs, 1u);
  EXPECT_EQ(font->kerningPairs[0].wcFirst, u'A');
  EXPECT_EQ(font->kerningPairs[0].wcSecond, u'V');
  EXPECT_EQ(font->kerningPairs[0].fwdKern, -50);
  EXPECT_EQ(font->kerningPairs[1].wcFirst, 0);  // the closing zero pair

  const auto* sim = reinterpret_cast<const FONTSIM*>(reinterpret_cast<const BYTE*>(ifi) + ifi->dpFontSim);
  const auto* bold = reinterpret_cast<const FONTDIFF*>(reinterpret_cast<const BYTE*>(sim) + sim->dpBold);
  const auto* italic = reinterpret_cast<const FONTDIFF*>(reinterpret_cast<const BYTE*>(sim) + sim->dpItalic);
  EXPECT_EQ(bold->usWinWeight, 700);
  EXPECT_EQ(bold->fwdAveCharWidth, 601);
  EXPECT_EQ(bold->fsSelection & FM_SEL_BOLD, FM_SEL_BOLD);
  EXPECT_EQ(italic->fsSelection & FM_SEL_ITALIC, FM_SEL_ITALIC);
  EXPECT_EQ(italic->ptlCaret.y, 3);
}

TEST(FontMetrics, FixedPitchAndDoubleByteFonts) {
  Heap heap;
  FontRecord rec;
  rec.data()[30] = 0x30;  // Modern, fixed pitch
  rec.Put32(63, 0);       // no width table
  rec.Put16(23, 1200);    // weight out of range
  REPORTED_FONT* fixed = FONT_BuildFontRecord(heap.h, rec.data().data(), 290);
  ASSERT_NE(fixed, nullptr);
  EXPECT_EQ(fixed->ifi->jWinPitchAndFamily, 0x31);
  EXPECT_EQ(fixed->ifi->flInfo & (FM_INFO_CONSTANT_WIDTH | FM_INFO_OPTICALLY_FIXED_PITCH),
            static_cast<ULONG>(FM_INFO_CONSTANT_WIDTH | FM_INFO_OPTICALLY_FIXED_PITCH));
  EXPECT_EQ(fixed->ifi->usWinWeight, 400);
  EXPECT_EQ(fixed->widths[0x41], 900);

  rec.data()[25] = 128;  // Shift-JIS
  REPORTED_FONT* sjis = FONT_BuildFontRecord(heap.h, rec.data().data(), 290);
  ASSERT_NE(sjis, nullptr);
  EXPECT_EQ(sjis->widths[0x41], 450);  // half the maximum width
  EXPECT_EQ(sjis->ifi->flInfo & (FM_INFO_CONSTANT_WIDTH | FM_INFO_DBCS_FIXED_PITCH),
            static_cast<ULONG>(FM_INFO_DBCS_FIXED_PITCH));
  EXPECT_EQ(sjis->ifi->wcBreakChar, 0x20);
  EXPECT_EQ(sjis->ifi->wcDefaultChar, 0xFF65);
  EXPECT_EQ(sjis->ifi->wcLastChar, 0xFFE5);
}

TEST(FontMetrics, IntHypotIsTheSmallestCoveringInteger) {
  struct Case {
    LONG a, b, r;
  } cases[] = {{0, 0, 0}, {0, -7, 7}, {-9, 0, 9}, {3, 4, 5}, {1, 1, 2}, {4096, 1, 4097},
               {65536, 65536, 92682}, {-300000, 400000, 500000}};
  for (const Case& k : cases) EXPECT_EQ(FONT_IntHypot(k.a, k.b), k.r) << k.a << "," << k.b;
}

}  // namespace
