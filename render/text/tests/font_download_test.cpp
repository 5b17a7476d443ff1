// TrueType tables of a real face, the PCL XL font headers built from them,
// the character data, and font files that lie about their tables.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../../xl/tests/xl_capture.h"
#include "text/font_download.h"
#include "text/font_download_list.h"

namespace {

std::vector<BYTE> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<BYTE>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

const std::string kSans = std::string(PCLDRV_FONT_DIR) + "/liberation/LiberationSans-Regular.ttf";

DWORD Be32(const BYTE* p) {
  return static_cast<DWORD>(p[0]) << 24 | static_cast<DWORD>(p[1]) << 16 | static_cast<DWORD>(p[2]) << 8 | p[3];
}
WORD Be16(const BYTE* p) { return static_cast<WORD>(p[0] << 8 | p[1]); }
DWORD TagOf(const char* t) { return Be32(reinterpret_cast<const BYTE*>(t)); }

// The checksum the font file itself records for a table.
DWORD RecordedChecksum(const std::vector<BYTE>& file, const char* tag) {
  const WORD count = Be16(&file[4]);
  for (WORD i = 0; i < count; ++i) {
    const BYTE* e = &file[12 + 16 * i];
    if (Be32(e) == TagOf(tag)) return Be32(e + 4);
  }
  return 0;
}

class TrueTypeFile : public ::testing::Test {
 protected:
  void SetUp() override {
    file_ = ReadFile(kSans);
    ASSERT_GT(file_.size(), 1000u);
    ASSERT_EQ(FONT_ReadTrueTypeFile(file_.data(), static_cast<DWORD>(file_.size()), u"Liberation Sans", &dir_), 0);
  }
  std::vector<BYTE> file_;
  TT_TABLE_DIRECTORY dir_;
};

TEST_F(TrueTypeFile, DirectoryTakesTheKnownTablesWithTheFontsChecksums) {
  EXPECT_EQ(dir_.version, 0x00010000u);
  EXPECT_GT(dir_.numGlyphs, 100);
  EXPECT_GT(dir_.numberOfHMetrics, 0);
  EXPECT_LE(dir_.numberOfHMetrics, dir_.numGlyphs);
  int n = 0;
  while (dir_.tables[n].tag != TT_TAG_END) ++n;
  EXPECT_LE(n, TT_MAX_TABLES);
  EXPECT_EQ(FONT_FindTable(&dir_, TagOf("gasp"), nullptr, nullptr), -1);  // not a table a download uses
  // Our checksums agree with those the font records ("head" is left out:
  // its own checksum is computed with checkSumAdjustment zeroed).
  for (const char* tag : {"maxp", "hhea", "hmtx", "cvt ", "fpgm", "prep", "loca", "glyf", "cmap"}) {
    const BYTE* data = nullptr;
    DWORD length = 0;
    ASSERT_EQ(FONT_FindTable(&dir_, TagOf(tag), &data, &length), 0) << tag;
    EXPECT_EQ(FONT_TableChecksum(data, length), RecordedChecksum(file_, tag)) << tag;
  }
  // A length that is not a multiple of 4 counts the missing bytes as 0.
  const BYTE odd[] = {0x01, 0x02, 0x03, 0x04, 0x05};
  EXPECT_EQ(FONT_TableChecksum(odd, 5), 0x01020304u + 0x05000000u);
  EXPECT_EQ(FONT_TablePaddedLength(5), 8u);
}

TEST_F(TrueTypeFile, HeaderListsTheHeaderTablesInOrder) {
  for (BOOL classOne : {FALSE, TRUE}) {
    const std::vector<BYTE> h = FONT_BuildTrueTypeHeader(&dir_, 1024, classOne);
    const DWORD n = classOne ? 6 : 8;
    ASSERT_GT(h.size(), 26u + 16 * n);
    EXPECT_EQ(h[0], 0);
    EXPECT_EQ(Be16(&h[2]), 590);
    EXPECT_EQ(h[4], 1);
    EXPECT_EQ(Be16(&h[6]), 1024);
    EXPECT_EQ(h[8], 'G');
    EXPECT_EQ(h[9], 'T');
    EXPECT_EQ(Be32(&h[10]), h.size() - 14 - 6);
    EXPECT_EQ(Be32(&h[14]), 0x00010000u);
    EXPECT_EQ(Be16(&h[18]), n);
    EXPECT_EQ(Be16(&h[20]), classOne ? 64 : 128);
    EXPECT_EQ(Be16(&h[22]), classOne ? 2 : 3);
    EXPECT_EQ(Be16(&h[24]), classOne ? 32 : 0);
    const std::vector<const char*> order =
        classOne ? std::vector<const char*>{"cvt ", "fpgm", "gdir", "head", "maxp", "prep"}
                 : std::vector<const char*>{"cvt ", "fpgm", "gdir", "head", "hhea", "hmtx", "maxp", "prep"};
    DWORD expectOffset = 12 + 16 * n;
    for (DWORD i = 0; i < n; ++i) {
      const BYTE* slot = &h[26 + 16 * i];
      EXPECT_EQ(Be32(slot), TagOf(order[i])) << i;
      if (std::string(order[i]) == "gdir") {
        EXPECT_EQ(Be32(slot + 4) | Be32(slot + 8) | Be32(slot + 12), 0u);
        continue;
      }
      const BYTE* data = nullptr;
      DWORD length = 0;
      ASSERT_EQ(FONT_FindTable(&dir_, TagOf(order[i]), &data, &length), 0);
      EXPECT_EQ(Be32(slot + 4), FONT_TableChecksum(data, length));
      EXPECT_EQ(Be32(slot + 8), expectOffset);
      EXPECT_EQ(Be32(slot + 12), length);
      EXPECT_EQ(std::memcmp(&h[14 + expectOffset], data, length), 0) << order[i];
      expectOffset += FONT_TablePaddedLength(length);
    }
    // The null segment ends the header.
    EXPECT_EQ(Be16(&h[h.size() - 6]), 0xFFFF);
    EXPECT_EQ(Be32(&h[h.size() - 4]), 0u);
  }
}

TEST_F(TrueTypeFile, MissingTablesLeaveZeroSlotsAtTheEnd) {
  TT_TABLE_DIRECTORY dir = dir_;
  // Take "cvt " and "prep" out of the directory.
  int w = 0;
  for (int r = 0; dir_.tables[r].tag != TT_TAG_END; ++r) {
    if (dir_.tables[r].tag == TagOf("cvt ") || dir_.tables[r].tag == TagOf("prep")) continue;
    dir.tables[w++] = dir_.tables[r];
  }
  dir.tables[w].tag = TT_TAG_END;
  const std::vector<BYTE> h = FONT_BuildTrueTypeHeader(&dir, 1024, TRUE);
  EXPECT_EQ(Be16(&h[18]), 6);
  EXPECT_EQ(Be32(&h[26]), TagOf("fpgm"));
  EXPECT_EQ(Be32(&h[26 + 16]), TagOf("gdir"));
  EXPECT_EQ(Be32(&h[26 + 48]), TagOf("maxp"));
  for (int i = 26 + 64; i < 26 + 96; ++i) EXPECT_EQ(h[i], 0) << i;
}

TEST_F(TrueTypeFile, CharacterDataOfBothClasses) {
  const WORD glyph = 36;  // a simple outline glyph of this face
  const BYTE* data = nullptr;
  DWORD length = 0;
  ASSERT_EQ(FONT_GetGlyphData(&dir_, glyph, &data, &length), 0);
  ASSERT_GT(length, 10u);
  const std::vector<BYTE> c0 = FONT_BuildTrueTypeChar(&dir_, glyph, FALSE);
  ASSERT_EQ(c0.size(), 6 + length);
  EXPECT_EQ(c0[0], 1);
  EXPECT_EQ(c0[1], 0);
  EXPECT_EQ(Be16(&c0[2]), c0.size() - 2);
  EXPECT_EQ(Be16(&c0[4]), glyph);
  EXPECT_EQ(std::memcmp(&c0[6], data, length), 0);

  const std::vector<BYTE> c1 = FONT_BuildTrueTypeChar(&dir_, glyph, TRUE);
  ASSERT_EQ(c1.size(), 10 + length);
  EXPECT_EQ(c1[1], 1);
  WORD advance = 0;
  SHORT lsb = 0;
  ASSERT_EQ(FONT_GetHMetrics(&dir_, glyph, &advance, &lsb), 0);
  EXPECT_GT(advance, 0);
  EXPECT_EQ(Be16(&c1[4]), static_cast<WORD>(lsb));
  EXPECT_EQ(Be16(&c1[6]), advance);
  EXPECT_EQ(Be16(&c1[8]), glyph);
  // The blank (glyph 3 here) has no outline; a glyph ID past numGlyphs is refused.
  EXPECT_EQ(FONT_GetGlyphData(&dir_, 3, &data, &length), 0);
  EXPECT_EQ(length, 0u);
  EXPECT_TRUE(FONT_BuildTrueTypeChar(&dir_, dir_.numGlyphs, FALSE).empty());
}

TEST_F(TrueTypeFile, TablesOutsideTheFileAreRefused) {
  // A table whose offset or length passes the end of the file.
  for (int field : {8, 12}) {
    std::vector<BYTE> bad = file_;
    const WORD count = Be16(&bad[4]);
    for (WORD i = 0; i < count; ++i) {
      BYTE* e = &bad[12 + 16 * i];
      if (Be32(e) != TagOf("glyf")) continue;
      const DWORD v = static_cast<DWORD>(bad.size()) - (field == 8 ? 2 : 0);
      e[field] = static_cast<BYTE>(v >> 24);
      e[field + 1] = static_cast<BYTE>(v >> 16);
      e[field + 2] = static_cast<BYTE>(v >> 8);
      e[field + 3] = static_cast<BYTE>(v);
    }
    TT_TABLE_DIRECTORY dir;
    EXPECT_EQ(FONT_ReadTrueTypeFile(bad.data(), static_cast<DWORD>(bad.size()), u"Liberation Sans", &dir), -1)
        << field;
  }
  // A directory count that runs past the file, and a file cut short.
  std::vector<BYTE> many = file_;
  many[4] = 0xFF;
  many[5] = 0xFF;
  TT_TABLE_DIRECTORY dir;
  EXPECT_EQ(FONT_ReadTrueTypeFile(many.data(), static_cast<DWORD>(many.size()), nullptr, &dir), -1);
  std::vector<BYTE> cut(file_.begin(), file_.begin() + 100);
  EXPECT_EQ(FONT_ReadTrueTypeFile(cut.data(), static_cast<DWORD>(cut.size()), nullptr, &dir), -1);
  // A collection whose fonts do not carry the face.
  std::vector<BYTE> ttc = {'t', 't', 'c', 'f', 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 16};
  ttc.insert(ttc.end(), file_.begin(), file_.end());
  EXPECT_EQ(FONT_ReadTrueTypeFile(ttc.data(), static_cast<DWORD>(ttc.size()), u"Other Face", &dir), -1);
  // A loca entry past "glyf".
  TT_TABLE_DIRECTORY shortGlyf = dir_;
  for (int i = 0; shortGlyf.tables[i].tag != TT_TAG_END; ++i) {
    if (shortGlyf.tables[i].tag == TagOf("glyf")) shortGlyf.tables[i].length = 4;
  }
  const BYTE* data = nullptr;
  DWORD length = 0;
  EXPECT_EQ(FONT_GetGlyphData(&shortGlyf, 36, &data, &length), -1);
}

TEST(FontHeaderWrite, BitmapHeaderAndPiecesOfAtMost65535Bytes) {
  const std::vector<BYTE> b = FONT_BuildBitmapHeader(1024, 600, 600);
  EXPECT_BYTES("00 00 0135 FE 00 0400 4252 00000004 0258 0258 FFFF 00000000", b);

  struct Case {
    size_t size;
    std::vector<size_t> pieces;
  } cases[] = {{24, {24}}, {65535, {65535}}, {65536, {65535, 1}}, {140000, {65535, 65535, 8930}}};
  for (const Case& k : cases) {
    xltest::Capture cap;
    std::vector<BYTE> header(k.size, 0x5A);
    ASSERT_EQ(FONT_WriteFontHeader(cap.pdev(), "Font1", header), 0);
    const xltest::Bytes out = cap.Take();
    // Each ReadFontHeader carries its length as a 16-bit attribute (0xC1,
    // value, 0xF8 0xA7) before the operator 0x50.
    std::vector<size_t> pieces;
    for (size_t i = 0; i + 5 < out.size(); ++i) {
      if (out[i] == 0xC1 && out[i + 3] == 0xF8 && out[i + 4] == 0xA7 && out[i + 5] == 0x50) {
        pieces.push_back(static_cast<size_t>(out[i + 1] | out[i + 2] << 8));
      }
    }
    EXPECT_EQ(pieces, k.pieces) << k.size;
  }
}

// The character codes of the ReadChar operators in the bytes, in order.
std::vector<WORD> CharCodes(const xltest::Bytes& out) {
  std::vector<WORD> codes;
  for (size_t i = 0; i + 12 < out.size(); ++i) {
    if (out[i] == 0xC1 && out[i + 3] == 0xF8 && out[i + 4] == 0xA2 && out[i + 5] == 0xC2 && out[i + 10] == 0xF8 &&
        out[i + 11] == 0xA3 && out[i + 12] == 0x53) {
      codes.push_back(static_cast<WORD>(out[i + 1] | out[i + 2] << 8));
    }
  }
  return codes;
}

size_t CountOp(const xltest::Bytes& out, BYTE op, BYTE before) {
  size_t n = 0;
  for (size_t i = 1; i < out.size(); ++i) n += out[i] == op && out[i - 1] == before ? 1 : 0;
  return n;
}

TEST(FontDownloadRun, TextOfARealFaceGetsCodesHeaderOnceAndComponents) {
  xltest::Capture cap;
  FONTOBJ* fo = PlatDdi_CreateTrueTypeFont(kSans.c_str(), 0, 50, 600, 0);
  ASSERT_NE(fo, nullptr);
  TT_TABLE_DIRECTORY dir;
  ASSERT_EQ(FONT_ReadTrueTypeTables(cap.pdev(), fo, u"Liberation Sans", &dir), 0);
  STROBJ* str = PlatDdi_CreateString(fo, u"Hello", 5, POINTL{0, 0}, nullptr, FALSE);
  ASSERT_NE(str, nullptr);
  std::vector<WORD> run;
  for (ULONG i = 0; i < str->cGlyphs; ++i) run.push_back(static_cast<WORD>(str->pgp[i].hg));
  PlatDdi_DeleteString(str);

  ASSERT_EQ(FONT_EnsureFontHeader(cap.pdev(), 5, TEXT_MODE_TRUETYPE, "Liberation0", &dir, FALSE, 600, 600), 0);
  ASSERT_EQ(FONT_DownloadTrueTypeRun(cap.pdev(), "Liberation0", run.data(), 5, &dir, FALSE), 0);
  EXPECT_EQ(run, (std::vector<WORD>{0, 1, 2, 2, 3}));  // "l" twice: one code, one download
  xltest::Bytes out = cap.Take();
  EXPECT_EQ(CountOp(out, 0x4F, 0xA9 /* after the font format attribute */), 1u);
  EXPECT_EQ(CharCodes(out), (std::vector<WORD>{0, 1, 2, 3}));
  EXPECT_EQ(out.back(), 0x54);  // EndChar

  // A composite glyph: its components follow with code 0xFFFF; used again
  // on the page it keeps its code and is not sent again.
  str = PlatDdi_CreateString(fo, u"\u00c5", 1, POINTL{0, 0}, nullptr, FALSE);
  WORD aring = static_cast<WORD>(str->pgp[0].hg);
  PlatDdi_DeleteString(str);
  const BYTE* g = nullptr;
  DWORD length = 0;
  ASSERT_EQ(FONT_GetGlyphData(&dir, aring, &g, &length), 0);
  ASSERT_TRUE(length > 0 && (g[0] & 0x80) != 0) << "the face draws this letter from components";
  ASSERT_EQ(FONT_EnsureFontHeader(cap.pdev(), 1, TEXT_MODE_TRUETYPE, "Liberation0", &dir, FALSE, 600, 600), 0);
  WORD again[] = {aring};
  ASSERT_EQ(FONT_DownloadTrueTypeRun(cap.pdev(), "Liberation0", again, 1, &dir, FALSE), 0);
  EXPECT_EQ(again[0], 4);
  out = cap.Take();
  EXPECT_EQ(CountOp(out, 0x4F, 0xA9), 0u);  // the font was there already
  const std::vector<WORD> codes = CharCodes(out);
  ASSERT_GE(codes.size(), 3u);
  EXPECT_EQ(codes[0], 4);
  for (size_t i = 1; i < codes.size(); ++i) EXPECT_EQ(codes[i], 0xFFFF);
  WORD third[] = {aring};
  ASSERT_EQ(FONT_DownloadTrueTypeRun(cap.pdev(), "Liberation0", third, 1, &dir, FALSE), 0);
  EXPECT_EQ(third[0], 4);
  EXPECT_TRUE(cap.Take().empty());

  // The page ends: the font leaves the printer.
  ASSERT_EQ(FONT_DiscardDownloadedFonts(cap.pdev()), 0);
  EXPECT_EQ(CountOp(cap.Take(), 0x55, 0xA8), 1u);
  FONT_ReleaseDownloadedFonts(cap.pdev());
  PlatDdi_DeleteFont(fo);
}

TEST(FontDownloadRun, FullFontIsMadeAgainAndLargeRunsGetAMap) {
  xltest::Capture cap;
  // A face with more glyphs than one inline map holds.
  std::vector<BYTE> file = ReadFile(std::string(PCLDRV_FONT_DIR) + "/dejavu/DejaVuSans.ttf");
  TT_TABLE_DIRECTORY dir;
  ASSERT_EQ(FONT_ReadTrueTypeFile(file.data(), static_cast<DWORD>(file.size()), nullptr, &dir), 0);
  ASSERT_GT(dir.numGlyphs, 1100);
  ASSERT_EQ(FONT_EnsureFontHeader(cap.pdev(), 1000, TEXT_MODE_TRUETYPE, "F", &dir, TRUE, 600, 600), 0);
  std::vector<WORD> run(1000);
  for (WORD i = 0; i < 1000; ++i) run[i] = static_cast<WORD>(i + 1);
  ASSERT_EQ(FONT_DownloadTrueTypeRun(cap.pdev(), "F", run.data(), 1000, &dir, TRUE), 0);
  cap.Take();
  // 30 more glyphs do not fit: RemoveFont, a new header, codes from 0.
  ASSERT_EQ(FONT_EnsureFontHeader(cap.pdev(), 30, TEXT_MODE_TRUETYPE, "F", &dir, TRUE, 600, 600), 0);
  xltest::Bytes out = cap.Take();
  EXPECT_EQ(CountOp(out, 0x55, 0xA8), 1u);
  EXPECT_EQ(CountOp(out, 0x4F, 0xA9), 1u);
  EXPECT_EQ(FONT_DownloadedFonts(cap.pdev())->head->usedCodes, 0);

  // A run of 1,024 glyphs: a font whose map holds numGlyphs codes; its
  // header says so.
  ASSERT_EQ(FONT_EnsureFontHeader(cap.pdev(), 1024, TEXT_MODE_TRUETYPE, "Big", &dir, TRUE, 600, 600), 0);
  const DOWNLOADED_FONT* big = FONT_DownloadedFonts(cap.pdev())->head;
  EXPECT_EQ(big->glyphMap, 1u);
  EXPECT_EQ(big->capacity, dir.numGlyphs);
  EXPECT_EQ(FONT_IsFontFull(cap.pdev(), "Big", 5000), 0);
  FONT_ReleaseDownloadedFonts(cap.pdev());
}

}  // namespace

namespace {


TEST(BitmapChar, BoldGrowsTheGlyphFromSixAndAHalfPoints) {
  // A glyph of 3 x 2 pixels: row 0 "X.X", row 1 ".X.", origin (1, -2).
  std::vector<BYTE> block(offsetof(GLYPHBITS, aj) + 2, 0);
  GLYPHBITS& glyph = *reinterpret_cast<GLYPHBITS*>(block.data());
  glyph.ptlOrigin = {1, -2};
  glyph.sizlBitmap = {3, 2};
  glyph.aj[0] = 0xA0;
  block[offsetof(GLYPHBITS, aj) + 1] = 0x40;  // one byte a row
  // Plain: the rows as they are, offsets from the origin.
  EXPECT_BYTES("00 00 0001 0002 0003 0002 A0 40", FONT_BuildBitmapChar(&glyph, FALSE, 0, 600, FALSE));
  // 6.49 points at 600 dpi (54 pixels: 54 x 7200 / 600 = 648): unchanged.
  EXPECT_BYTES("00 00 0001 0002 0003 0002 A0 40", FONT_BuildBitmapChar(&glyph, TRUE, 54, 600, FALSE));
  // 6.5 points (55 pixels: 660): one column on the right, one row on top;
  // the glyph ORed at (0,-1), (1,-1)... and in place.
  const std::vector<BYTE> bold = FONT_BuildBitmapChar(&glyph, TRUE, 55, 600, FALSE);
  EXPECT_BYTES("00 00 0001 0003 0004 0003 A0 F0 60", bold);
  // Newer systems leave the glyph as it is.
  EXPECT_BYTES("00 00 0001 0002 0003 0002 A0 40", FONT_BuildBitmapChar(&glyph, TRUE, 55, 600, TRUE));

  struct Case {
    LONG size;
    LONG m[4];
  } cases[] = {{54, {0, 0, 0, 0}}, {55, {0, 1, 1, 0}}, {125, {1, 1, 1, 1}}, {175, {1, 2, 2, 1}},
               {208, {1, 2, 2, 1}}, {209, {2, 2, 2, 2}}, {242, {2, 3, 3, 2}}, {300, {3, 3, 3, 3}},
               {400, {4, 4, 4, 4}}};
  for (const Case& k : cases) {
    LONG m[4];
    FONT_BoldMargins(k.size, 600, FALSE, m);
    EXPECT_EQ(std::vector<LONG>(m, m + 4), std::vector<LONG>(k.m, k.m + 4)) << k.size;
  }
}

}  // namespace
