// The bytes of a small compiled description, checked one by one against
// the layout written out here by hand: fixed header (big-endian format
// version), header field list, directory, indexes and a record.
#include <cstring>

#include "ddd_test_support.h"
#include "sysroot_fixture.h"

using namespace ddd_test;

namespace {

struct Expect {
  ddc::Bytes b;
  void Zeros(size_t n) { b.insert(b.end(), n, 0); }
  void U8(uint32_t v) { b.push_back(static_cast<uint8_t>(v)); }
  void U16(uint32_t v) {
    U8(v);
    U8(v >> 8);
  }
  void U32(uint32_t v) {
    U16(v);
    U16(v >> 16);
  }
  void Ansi(const char* s, size_t width) {
    const size_t n = strlen(s);
    b.insert(b.end(), s, s + n);
    Zeros(width - n);
  }
};

const char* const kSmall = R"(
format 0x0500
description "Small"
version "V:1.2.3"
model "SM-1"
header {
  max_copies 0x1234
  ui_text "Ab"
}
size 1 { first 1 2 second 3 0xFFFF }
)";

class DddLayout : public pcltest::SysRootTest {};

TEST_F(DddLayout, SmallDescriptionByteForByte) {
  const ddc::Output out = Compile(kSmall);
  ASSERT_FALSE(out.main.empty());
  EXPECT_TRUE(out.linked.empty());

  Expect e;
  // Fixed header.
  e.Ansi("Small", 64);
  e.Ansi("V:1.2.3", 24);
  e.U32(0);  // the file size, patched below
  e.U8(0x00);
  e.U8(0x00);
  e.U8(0x05);
  e.U8(0x00);  // format version 0x500, big-endian
  e.Ansi("SM-1", 64);
  e.Zeros(64);  // no linked file
  ASSERT_EQ(224u, e.b.size());

  // Header field list: every field in its default but 4 and 13.
  e.U32(98);
  e.U16(0);        // 1
  e.U32(0);        // 2
  e.U16(0);        // 3: no elements
  e.U16(0x1234);   // 4
  e.U8(0);         // 5
  e.U32(0);        // 6
  e.U8(0);         // 7
  e.U32(0);        // 8
  e.U32(0);        // 9
  e.U16(0);        // 10
  e.U32(0);        // 11
  e.U32(0);        // 12
  e.U16(3);        // 13: "Ab" and its NUL, each byte exclusive-ored with the text key
  e.U8('A' ^ DDD_TEXT_KEY);
  e.U8('b' ^ DDD_TEXT_KEY);
  e.U8(0 ^ DDD_TEXT_KEY);
  e.U16(0);        // 14
  e.U32(0);        // 15
  e.U16(0);        // 16
  for (int f = 17; f <= 22; ++f) e.U16(0);  // empty texts
  e.U8(0);         // 23
  e.U16(0);        // 24
  e.U16(0);        // 25
  e.U32(0);        // 26
  e.U16(0);        // 27
  e.U16(0);        // 28
  for (int f = 29; f <= 33; ++f) e.U16(0);
  e.U16(0);        // 34
  e.U16(0);        // 35
  e.U16(0);        // 36
  e.U16(0);        // 37
  e.U16(0);        // 38
  e.U16(0);        // 39
  e.U16(0);        // 40
  e.U16(0);        // 41
  ASSERT_EQ(228u + 98u, e.b.size());

  // Directory: area length, entry count, then per type: type, rows, index offset.
  const uint32_t directory = 326;
  const uint32_t firstIndex = directory + 6 + 23 * 7;
  const uint16_t order[23] = {3, 4, 5, 6, 17, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 18, 19, 20, 21, 22, 23, 24, 25};
  e.U32(6 + 23 * 7);
  e.U16(23);
  uint32_t at = firstIndex;
  for (uint16_t type : order) {
    const uint32_t rows = type == 17 ? 1 : 0;
    e.U8(type);
    e.U16(rows);
    e.U32(at);
    at += 6 + 7 * rows;
  }
  const uint32_t record = at;
  // Indexes: length of what follows, row count, rows (file code, ID, offset).
  for (uint16_t type : order) {
    if (type == 17) {
      e.U32(2 + 7);
      e.U16(1);
      e.U8(2);
      e.U16(1);
      e.U32(record);
    } else {
      e.U32(2);
      e.U16(0);
    }
  }
  ASSERT_EQ(record, e.b.size());
  // The size record: length of what follows, ID, first and second pair.
  e.U32(10);
  e.U16(1);
  e.U16(1);
  e.U16(2);
  e.U16(3);
  e.U16(0xFFFF);
  PutU32(e.b, 88, static_cast<uint32_t>(e.b.size()));

  ASSERT_EQ(e.b.size(), out.main.size());
  for (size_t i = 0; i < e.b.size(); ++i) EXPECT_EQ(e.b[i], out.main[i]) << "byte " << i;
  EXPECT_EQ(directory, out.layout.directory);

  // And the reader finds what the bytes say.
  Readers r;
  ASSERT_EQ(DDD_OK, r.Load(out));
  EXPECT_EQ(0x500u, r.main.formatVersion);
  EXPECT_EQ(0x01020003u, r.main.packedVersion);
  EXPECT_EQ(DDD_KIND_MAIN, r.main.kind);
  EXPECT_FALSE(r.linked.loaded);
  EXPECT_EQ(0x1234u, DDD_GetHeaderFieldValue(&r.main, 4, 2, 0));
  WText text;
  ASSERT_EQ(DDD_OK, DDD_ReadHeaderFieldText(&r.main, 13, 0, text.out()));
  EXPECT_EQ("Ab", U8(text.p));
  DDD_PAIR a{}, b{};
  ASSERT_EQ(DDD_OK, DDD_ReadSizeRef(&r.main, &r.linked, 1, &a, &b));
  EXPECT_EQ(3, b.cx);
  EXPECT_EQ(-1, static_cast<SHORT>(b.cy));
}

// The format version is read big-endian whatever the host does; a file
// with bytes 00 00 12 34 at offset 92 is of format 0x1234.
TEST_F(DddLayout, FormatVersionIsBigEndian) {
  ddc::Output out = Compile(kSmall);
  out.main[92] = 0x00;
  out.main[93] = 0x00;
  out.main[94] = 0x12;
  out.main[95] = 0x34;
  Readers r;
  ASSERT_EQ(DDD_OK, r.Load(out));
  EXPECT_EQ(0x1234u, DDD_GetFormatVersion(&r.main));
}

}  // namespace
