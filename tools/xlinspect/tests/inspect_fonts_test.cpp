// Font headers and character data read back from hand-made streams: the
// segments, the TrueType directory with its checksums, bitmap and outline
// characters, and the faults the decoders must report.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_streams.h"
#include "xlinspect/fonts.h"

namespace {

using xltest::B;
using xltest::Bytes;
using xltest::Cat;
using xltest::S;

// Font data is high byte first, unlike the stream pieces below that carry it, so it needs its own
// writers. Negative values are passed as their 16-bit pattern, for example 0xFFFE for -2.
Bytes Be16(int v) { return B({(v >> 8) & 0xFF, v & 0xFF}); }
Bytes Be32(uint32_t v) {
  return B({static_cast<int>(v >> 24), static_cast<int>((v >> 16) & 0xFF), static_cast<int>((v >> 8) & 0xFF),
            static_cast<int>(v & 0xFF)});
}

// ---- stream pieces (low byte first) ----

Bytes FontName(const std::string& name) {
  // The name's length is written as a uint16 count, low byte first.
  const int n = static_cast<int>(name.size());
  return Cat({B({0xC8, 0xC1, n & 0xFF, n >> 8}), S(name), B({0xF8, 0xA8})});
}
// Leaves the font header open: callers add one or more pieces and then 0x51, or omit the 0x51 to
// get an unfinished header.
Bytes BeginFontHeader(const std::string& name) { return Cat({FontName(name), B({0xC0, 0, 0xF8, 0xA9, 0x4F})}); }
// One piece of a header. Its length stands in the attribute and again as the one-byte data length,
// so a piece can hold at most 255 bytes.
Bytes ReadFontHeader(const Bytes& data) {
  const int n = static_cast<int>(data.size());
  return Cat({B({0xC1, n & 0xFF, n >> 8, 0xF8, 0xA7, 0x50, 0xFB, n}), data});
}
// Holds neither a font name nor BeginChar and EndChar, so several characters can share one pair,
// or a test can leave the pair out.
Bytes ReadChar(int code, const Bytes& data) {
  const int n = static_cast<int>(data.size());
  return Cat({B({0xC1, code & 0xFF, code >> 8, 0xF8, 0xA2, 0xC1, n & 0xFF, n >> 8, 0xF8, 0xA3, 0x53, 0xFB, n}), data});
}

// ---- font data ----

Bytes FixedPart(int technology, int symbolSet, int chars) {
  // Eight bytes in all, which is why the first segment of a header built here begins at offset 8.
  return Cat({B({0, 0}), Be16(symbolSet), B({technology, 0}), Be16(chars)});
}
const Bytes kNull = B({0xFF, 0xFF, 0, 0, 0, 0});

// A GT segment of three slots: a table "abcd" of 5 bytes, "gdir", and an
// all-zero slot.
Bytes GtSegment(uint32_t checksum) {
  const Bytes table = B({1, 2, 3, 4, 5, 0, 0, 0});  // padded to 8
  // The search fields follow from the three slots: the largest power of two is 2, so the range is
  // 2 x 16 = 32, the selector is 1, and the shift is 3 x 16 - 32 = 16.
  Bytes dir = Cat({Be32(0x00010000), Be16(3), Be16(32), Be16(1), Be16(16)});
  // The table starts behind the 12-byte directory head and three 16-byte slots, at 60. Its length
  // is the true 5 bytes, without the padding.
  dir = Cat({dir, S("abcd"), Be32(checksum), Be32(12 + 16 * 3), Be32(5)});
  dir = Cat({dir, S("gdir"), Be32(0), Be32(0), Be32(0)});
  dir = Cat({dir, Bytes(16, 0), table});
  // The segment size covers the 60 directory bytes and the 8 table bytes, but not the tag and size
  // field in front.
  return Cat({S("GT"), Be32(static_cast<uint32_t>(dir.size())), dir});
}

TEST(InspectFonts, TrueTypeAndBitmapHeadersWithTheirSegments) {
  // The checksum adds the table as 32-bit words, high byte first. The fifth byte is filled up with
  // zeros and counts as 0x05000000.
  const uint32_t sum = 0x01020304u + 0x05000000u;
  xlinspect::FontHeader h;
  xlinspect::Error error;
  ASSERT_TRUE(xlinspect::DecodeFontHeader(Cat({FixedPart(1, 590, 1024), GtSegment(sum), kNull}), &h, &error))
      << xlinspect::FormatError(error);
  EXPECT_EQ(h.technology, 1);
  EXPECT_EQ(h.symbol_set, 590);
  EXPECT_EQ(h.characters, 1024);
  // The closing null segment is kept in the list, so one GT segment gives two entries.
  ASSERT_EQ(h.segments.size(), 2u);
  EXPECT_EQ(h.segments[1].name, "null");
  const xlinspect::FontSegment* gt = h.Segment("GT");
  ASSERT_NE(gt, nullptr);
  EXPECT_EQ(gt->version, 0x00010000u);
  EXPECT_EQ(gt->num_tables, 3);
  EXPECT_EQ(gt->search_range, 32);
  ASSERT_EQ(gt->slots.size(), 3u);
  EXPECT_EQ(gt->slots[0].tag, "abcd");
  EXPECT_EQ(gt->slots[0].length, 5u);
  EXPECT_TRUE(gt->slots[0].checksum_ok);
  EXPECT_EQ(gt->slots[1].tag, "gdir");
  // The slot has length 0, and the sum over no bytes matches its stored 0.
  EXPECT_TRUE(gt->slots[1].checksum_ok);
  EXPECT_TRUE(gt->slots[2].zero);
  EXPECT_EQ(gt->slots[2].tag, "");

  // A wrong checksum decodes, and says so.
  ASSERT_TRUE(xlinspect::DecodeFontHeader(Cat({FixedPart(1, 590, 1024), GtSegment(sum + 1), kNull}), &h, &error));
  // A checksum mismatch is a finding on the slot, not a decoding error, so the rest of the header
  // stays usable.
  EXPECT_FALSE(h.Segment("GT")->slots[0].checksum_ok);

  const Bytes bitmap = Cat({FixedPart(254, 309, 1024), S("BR"), Be32(4), Be16(600), Be16(300), kNull});
  ASSERT_EQ(bitmap.size(), 24u);
  ASSERT_TRUE(xlinspect::DecodeFontHeader(bitmap, &h, &error)) << xlinspect::FormatError(error);
  EXPECT_EQ(h.technology, 254);
  ASSERT_NE(h.Segment("BR"), nullptr);
  EXPECT_EQ(h.Segment("BR")->x_resolution, 600);
  EXPECT_EQ(h.Segment("BR")->y_resolution, 300);
}

// Offsets count from the start of the header bytes. A segment fault is placed at the segment's
// start, 8 here, and a missing null segment where it should begin, 8 + 10 = 18. The GT case claims
// six slots in a 12-byte segment and fails behind the directory head, at 8 + 6 + 12 = 26.
TEST(InspectFonts, FaultyHeadersAreReportedWhereTheyBegin) {
  struct Case {
    const char* what;
    Bytes bytes;
    size_t offset;
  } cases[] = {
      {"short fixed part", B({0, 0, 2}), 0},
      {"no null segment", Cat({FixedPart(254, 309, 1), S("BR"), Be32(4), Be16(600), Be16(600)}), 18},
      {"segment past the end", Cat({FixedPart(254, 309, 1), S("BR"), Be32(40), Be16(600)}), 8},
      {"bytes after the null segment", Cat({FixedPart(254, 309, 1), kNull, B({1})}), 14},
      {"BR of the wrong size", Cat({FixedPart(254, 309, 1), S("BR"), Be32(2), Be16(600), kNull}), 8},
      {"GT directory past its segment",
       Cat({FixedPart(1, 590, 1), S("GT"), Be32(12), Be32(0x10000), Be16(6), Be16(64), Be16(2), Be16(32), kNull}),
       26},
  };
  for (const Case& c : cases) {
    xlinspect::Error error;
    // The result pointer may be null when only the error is wanted.
    EXPECT_FALSE(xlinspect::DecodeFontHeader(c.bytes, nullptr, &error)) << c.what;
    EXPECT_EQ(error.offset, c.offset) << c.what << ": " << error.message;
  }
}

TEST(InspectFonts, BitmapAndOutlineCharacters) {
  xlinspect::CharData c;
  xlinspect::Error error;
  // A 10 x 2 bitmap: rows of 2 bytes.
  const Bytes bitmap = Cat({B({0, 0}), Be16(0xFFFE), Be16(7), Be16(10), Be16(2), B({0x80, 0x40, 0x00, 0x00})});
  ASSERT_TRUE(xlinspect::DecodeChar(bitmap, &c, &error)) << xlinspect::FormatError(error);
  EXPECT_EQ(c.left, -2);
  EXPECT_EQ(c.top, 7);
  EXPECT_EQ(c.width, 10);
  EXPECT_TRUE(c.Pixel(0, 0));
  // Pixels run from the high bit down: column 9 is the second bit of the row's second byte, 0x40.
  EXPECT_TRUE(c.Pixel(9, 0));
  EXPECT_FALSE(c.Pixel(1, 0));
  EXPECT_FALSE(c.Pixel(10, 0));  // outside

  // The size counts itself, the glyph number and the glyph bytes: 2 + 2 + 3 = 7.
  const Bytes classZero = Cat({B({1, 0}), Be16(2 + 2 + 3), Be16(42), B({9, 8, 7})});
  ASSERT_TRUE(xlinspect::DecodeChar(classZero, &c, &error)) << xlinspect::FormatError(error);
  EXPECT_EQ(c.glyph_id, 42);
  EXPECT_EQ(c.glyph, B({9, 8, 7}));
  // Class 1 puts the side bearing and the advance before the glyph number, so the same field at a
  // fixed place would be read wrongly.
  const Bytes classOne = Cat({B({1, 1}), Be16(2 + 6 + 1), Be16(0xFFF6), Be16(1200), Be16(7), B({5})});
  ASSERT_TRUE(xlinspect::DecodeChar(classOne, &c, &error)) << xlinspect::FormatError(error);
  EXPECT_EQ(c.left_side_bearing, -10);
  EXPECT_EQ(c.advance, 1200);
  EXPECT_EQ(c.glyph_id, 7);

  struct Fault {
    const char* what;
    Bytes bytes;
  } faults[] = {
      {"rows short", Cat({B({0, 0}), Be16(0), Be16(0), Be16(10), Be16(2), B({0x80, 0x40, 0x00})})},
      {"bitmap class 1", Cat({B({0, 1}), Be16(0), Be16(0), Be16(0), Be16(0)})},
      {"size disagrees", Cat({B({1, 0}), Be16(9), Be16(42), B({9, 8, 7})})},
      {"unknown format", B({2, 0, 0, 0})},
  };
  // Ten columns by two rows need 4 bytes where 3 are given, and the size 9 stands over 7 bytes. A
  // bitmap of class 1 and format 2 are refused outright.
  for (const Fault& f : faults) EXPECT_FALSE(xlinspect::DecodeChar(f.bytes, nullptr, &error)) << f.what;
}

TEST(InspectFonts, HeadersJoinTheirPiecesAndCharactersKeepTheirFont) {
  const Bytes header = Cat({FixedPart(254, 309, 1024), S("BR"), Be32(4), Be16(600), Be16(600), kNull});
  // The cut lies between the tag "BR" and its size, so neither piece can be decoded alone and the
  // decoder has to join them first.
  const Bytes first(header.begin(), header.begin() + 10);
  const Bytes rest(header.begin() + 10, header.end());
  const Bytes glyph = Cat({B({0, 0}), Be16(0), Be16(1), Be16(1), Be16(1), B({0x80})});
  const Bytes body = Cat({BeginFontHeader("F:BM"), ReadFontHeader(first), ReadFontHeader(rest), B({0x51}),
                          FontName("F:BM"), B({0x52}), ReadChar(0, glyph), ReadChar(1, glyph), B({0x54})});
  std::vector<xlinspect::Item> items;
  xlinspect::Error error;
  ASSERT_TRUE(xlinspect::Parse(xltest::Stream(body), &items, &error)) << xlinspect::FormatError(error);
  std::vector<xlinspect::FontHeader> headers;
  ASSERT_TRUE(xlinspect::FontHeaders(items, &headers, &error)) << xlinspect::FormatError(error);
  ASSERT_EQ(headers.size(), 1u);
  EXPECT_EQ(headers[0].font_name, "F:BM");
  EXPECT_EQ(headers[0].pieces, 2u);
  // The size is that of the joined header, 10 + 14 bytes.
  EXPECT_EQ(headers[0].size, 24u);
  std::vector<xlinspect::CharDownload> chars;
  ASSERT_TRUE(xlinspect::CharDownloads(items, &chars, &error)) << xlinspect::FormatError(error);
  ASSERT_EQ(chars.size(), 2u);
  // ReadChar carries no font name itself; both characters take it from the BeginChar before them.
  EXPECT_EQ(chars[1].font_name, "F:BM");
  EXPECT_EQ(chars[1].code, 1);
  EXPECT_TRUE(chars[1].data.Pixel(0, 0));

  // A header that is not ended, and a character outside BeginChar.
  ASSERT_TRUE(xlinspect::Parse(xltest::Stream(Cat({BeginFontHeader("G"), ReadFontHeader(first)})), &items, &error));
  // The parser accepts this stream, since its elements are well formed. The missing end of the
  // header is noticed only when the pieces are gathered.
  EXPECT_FALSE(xlinspect::FontHeaders(items, &headers, &error));
  ASSERT_TRUE(xlinspect::Parse(xltest::Stream(ReadChar(0, glyph)), &items, &error));
  EXPECT_FALSE(xlinspect::CharDownloads(items, &chars, &error));
}

}  // namespace
