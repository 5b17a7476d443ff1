// The encoder's bytes, one table of writers and the bytes each must write.

#include "xl/encoder.h"

#include <functional>
#include <string>
#include <vector>

#include "xl_capture.h"

namespace {

using xltest::Bytes;
using xltest::Hex;

// One row of the table. The same row serves two tests: hex is compared with the bytes written, and
// its length tells the failure test how many rooms to try, so the text must list the complete
// output.
struct Case {
  const char* name;
  std::function<int(PDEV*)> write;
  const char* hex;
};

// The values show byte order and sign: 0x0102 must come out as 02 01, -2 as FE FF, and 300, which
// is 0x012C, as 2C 01.
const std::vector<WORD> kWords = {0x0102, 0xFFFF};
const std::vector<SHORT> kShorts = {-2, 300};
const BYTE kThree[3] = {1, 2, 3};

// Rows sit on both sides of the limits where a writer changes its form. Attribute 255 gives F8 FF
// and 256 gives F9 00 01; a point at 255 goes as bytes under D0, while 256 or a negative
// coordinate turns the pair into sint16 under D3.
std::vector<Case> Cases() {
  return {
      {"raw ubyte", [](PDEV* p) { return XL_WriteUByte(p, 0xAB); }, "AB"},
      {"raw uint16", [](PDEV* p) { return XL_WriteRawUInt16(p, 0x1234); }, "34 12"},
      {"raw uint32", [](PDEV* p) { return XL_WriteRawUInt32(p, 0x12345678); }, "78 56 34 12"},
      {"raw real32", [](PDEV* p) { return XL_WriteRawReal32(p, 1.0f); }, "00 00 80 3F"},
      {"bytes", [](PDEV* p) { return XL_WriteBytes(p, 3, kThree); }, "01 02 03"},
      {"no bytes", [](PDEV* p) { return XL_WriteBytes(p, 0, nullptr); }, ""},
      {"operator", [](PDEV* p) { return XL_WriteOperator(p, 0x6B); }, "6B"},
      {"attribute 0", [](PDEV* p) { return XL_WriteAttrId(p, 0); }, "F8 00"},
      {"attribute 249", [](PDEV* p) { return XL_WriteAttrId(p, 249); }, "F8 F9"},
      {"attribute 255", [](PDEV* p) { return XL_WriteAttrId(p, 255); }, "F8 FF"},
      {"attribute 256", [](PDEV* p) { return XL_WriteAttrId(p, 256); }, "F9 00 01"},
      {"attribute taken as 16-bit", [](PDEV* p) { return XL_WriteAttrId(p, 0x10042); }, "F8 42"},
      {"ubyte", [](PDEV* p) { return XL_WriteUByteValue(p, 7); }, "C0 07"},
      {"uint16", [](PDEV* p) { return XL_WriteUInt16Value(p, 600); }, "C1 58 02"},
      {"uint32", [](PDEV* p) { return XL_WriteUInt32Value(p, 0x01020304); }, "C2 04 03 02 01"},
      {"sint16", [](PDEV* p) { return XL_WriteSInt16Value(p, -2); }, "C3 FE FF"},
      {"real32", [](PDEV* p) { return XL_WriteReal32Value(p, -2.5f); }, "C5 00 00 20 C0"},
      {"ubyte_xy", [](PDEV* p) { return XL_WriteUByteXY(p, 0x1FF, 2); }, "D0 FF 02"},
      {"uint16_xy", [](PDEV* p) { return XL_WriteUInt16XY(p, 600, 600); }, "D1 58 02 58 02"},
      {"sint16_xy", [](PDEV* p) { return XL_WriteSInt16XY(p, -1, 256); }, "D3 FF FF 00 01"},
      {"real32_xy", [](PDEV* p) { return XL_WriteReal32XY(p, 1.0f, 0.5f); }, "D5 00 00 80 3F 00 00 00 3F"},
      {"ubyte_box", [](PDEV* p) { return XL_WriteUByteBox(p, 1, 2, 3, 4); }, "E0 01 02 03 04"},
      {"sint16_box", [](PDEV* p) { return XL_WriteSInt16Box(p, -1, 2, 300, 4); }, "E3 FF FF 02 00 2C 01 04 00"},
      {"ubyte_array header 0", [](PDEV* p) { return XL_WriteUByteArrayHeader(p, 0); }, "C8 C0 00"},
      {"ubyte_array header 255", [](PDEV* p) { return XL_WriteUByteArrayHeader(p, 255); }, "C8 C0 FF"},
      {"ubyte_array header 256", [](PDEV* p) { return XL_WriteUByteArrayHeader(p, 256); }, "C8 C1 00 01"},
      {"ubyte_array header 65535", [](PDEV* p) { return XL_WriteUByteArrayHeader(p, 65535); }, "C8 C1 FF FF"},
      {"uint16_array header", [](PDEV* p) { return XL_WriteUInt16ArrayHeader(p, 2); }, "C9 C0 02"},
      {"sint16_array header", [](PDEV* p) { return XL_WriteSInt16ArrayHeader(p, 300); }, "CB C1 2C 01"},
      {"ubyte_array", [](PDEV* p) { return XL_WriteUByteArray(p, 3, kThree); }, "C8 C0 03 01 02 03"},
      {"uint16_array", [](PDEV* p) { return XL_WriteUInt16Array(p, 2, kWords.data()); }, "C9 C0 02 02 01 FF FF"},
      {"sint16_array", [](PDEV* p) { return XL_WriteSInt16Array(p, 2, kShorts.data()); }, "CB C0 02 FE FF 2C 01"},
      {"data length 0", [](PDEV* p) { return XL_WriteDataLength(p, 0); }, "FB 00"},
      {"data length 255", [](PDEV* p) { return XL_WriteDataLength(p, 255); }, "FB FF"},
      {"data length 256", [](PDEV* p) { return XL_WriteDataLength(p, 256); }, "FA 00 01 00 00"},
      {"data length 2^32-1", [](PDEV* p) { return XL_WriteDataLength(p, 0xFFFFFFFFu); }, "FA FF FF FF FF"},
      {"embedded data", [](PDEV* p) { return XL_WriteEmbeddedData(p, 3, kThree); }, "FB 03 01 02 03"},
      {"point (10, 255)", [](PDEV* p) { return XL_WritePointXY(p, 10, 255); }, "D0 0A FF"},
      {"point (10, 256)", [](PDEV* p) { return XL_WritePointXY(p, 10, 256); }, "D3 0A 00 00 01"},
      {"point (-1, 0)", [](PDEV* p) { return XL_WritePointXY(p, -1, 0); }, "D3 FF FF 00 00"},
      {"point (0, 0)", [](PDEV* p) { return XL_WritePointXY(p, 0, 0); }, "D0 00 00"},
      {"box of bytes", [](PDEV* p) { return XL_WriteBox(p, 0, 0, 255, 255); }, "E0 00 00 FF FF"},
      {"box with 256", [](PDEV* p) { return XL_WriteBox(p, 0, 0, 256, 1); }, "E3 00 00 00 00 00 01 01 00"},
      {"box with a negative corner", [](PDEV* p) { return XL_WriteBox(p, -5, 0, 1, 1); },
       "E3 FB FF 00 00 01 00 01 00"},
  };
}

class EncoderTable : public xltest::XlTest {};

TEST_F(EncoderTable, EveryWriterWritesItsBytes) {
  // The rows share one stream, so Take() has to empty it after each row; otherwise a row would be
  // compared with its predecessor's bytes as well.
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    // EXPECT rather than ASSERT lets the remaining rows run, and Take() below still clears the
    // stream after a wrong result.
    EXPECT_EQ(0, c.write(pdev()));
    EXPECT_BYTES(c.hex, Take());
  }
}

// 255 is the last count that fits the one-byte form, with a header of three bytes; 256 needs the
// uint16 form and a header of four.
TEST_F(EncoderTable, ArrayCountsAroundTheByteLimit) {
  // Sized for the larger of the two calls, so the first reads all but the last element.
  Bytes data(256, 0x5A);
  ASSERT_EQ(0, XL_WriteUByteArray(pdev(), 255, data.data()));
  Bytes out = Take();
  ASSERT_EQ(3u + 255u, out.size());
  EXPECT_BYTES("C8 C0 FF", Bytes(out.begin(), out.begin() + 3));

  ASSERT_EQ(0, XL_WriteUByteArray(pdev(), 256, data.data()));
  out = Take();
  ASSERT_EQ(4u + 256u, out.size());
  EXPECT_BYTES("C8 C1 00 01", Bytes(out.begin(), out.begin() + 4));
  // The last byte shows that the payload was written to its end and not just counted in the
  // header.
  EXPECT_EQ(0x5A, out.back());
}

TEST_F(EncoderTable, LongUInt16ArrayKeepsEveryElementInOrder) {
  std::vector<WORD> v(1000);
  // The factor 257 is odd, so the 1000 values stay distinct after the cast to 16 bits. Up to i =
  // 255 both bytes are equal; beyond that they differ, as 258 * 257 = 66306 wraps to 770, or
  // 0x0302, and swapped bytes would show.
  for (size_t i = 0; i < v.size(); ++i) v[i] = static_cast<WORD>(i * 257);
  ASSERT_EQ(0, XL_WriteUInt16Array(pdev(), static_cast<DWORD>(v.size()), v.data()));
  Bytes out = Take();
  ASSERT_EQ(4u + 2000u, out.size());
  // 1000 is 0x03E8, so the count reads E8 03.
  EXPECT_BYTES("C9 C1 E8 03", Bytes(out.begin(), out.begin() + 4));
  for (size_t i = 0; i < v.size(); ++i) {
    // Element i starts after the four header bytes at 4 + 2 * i, low byte first. ASSERT ends the
    // test at the first wrong element instead of reporting up to a thousand.
    ASSERT_EQ(v[i] & 0xFF, out[4 + 2 * i]) << i;
    ASSERT_EQ(v[i] >> 8, out[5 + 2 * i]) << i;
  }
}

// Counts that the 16-bit element count cannot hold, and missing data, are
// refused before a byte is written.
TEST_F(EncoderTable, UnexpressibleArraysWriteNothing) {
  // Both buffers hold more than the 65536 elements asked for, so a refusal can come from the count
  // alone.
  Bytes data(70000, 1);
  std::vector<WORD> words(70000, 1);
  EXPECT_EQ(-1, XL_WriteUByteArrayHeader(pdev(), 65536));
  EXPECT_EQ(-1, XL_WriteUByteArray(pdev(), 65536, data.data()));
  EXPECT_EQ(-1, XL_WriteUInt16Array(pdev(), 65536, words.data()));
  // Null data is refused when the count is above zero; with a count of zero the table's "no bytes"
  // row expects success.
  EXPECT_EQ(-1, XL_WriteUByteArray(pdev(), 2, nullptr));
  EXPECT_EQ(-1, XL_WriteEmbeddedData(pdev(), 2, nullptr));
  EXPECT_EQ(-1, XL_WriteBytes(pdev(), 1, nullptr));
  // Nothing is taken between the calls, so this one check covers all of them.
  EXPECT_TRUE(Take().empty());
}

TEST(EncoderWithoutStream, FailsWithoutAPdevOrStream) {
  EXPECT_EQ(-1, XL_WriteUByte(nullptr, 1));
  // Zero bytes from null succeed on a working stream, so the -1 here comes from the pdev, even
  // though there is nothing to write.
  EXPECT_EQ(-1, XL_WriteBytes(nullptr, 0, nullptr));
  xltest::Capture cap;
  cap.pdev()->stream = nullptr;
  EXPECT_EQ(-1, XL_WriteUInt16Value(cap.pdev(), 1));
  EXPECT_EQ(-1, XL_WriteBytes(cap.pdev(), 0, nullptr));
}

// A writer stops at its first failed write: whatever the room, nothing
// reaches the stream after the failure, and the result is -1.
TEST_F(EncoderTable, AFailedWriteStopsTheWriter) {
  for (const Case& c : Cases()) {
    const size_t full = Hex(c.hex).size();
    // Room stops one short of the full length, since at the full length the write would succeed. A
    // five-byte row runs five times, and a row with no bytes does not run at all.
    for (DWORD room = 0; room < full; ++room) {
      SCOPED_TRACE(std::string(c.name) + ", room " + std::to_string(room));
      cap_.FailAfter(room);
      EXPECT_EQ(-1, c.write(pdev()));
      // Confirms that the -1 came from the stream running out of room and not from a refused
      // argument.
      EXPECT_TRUE(cap_.Failed());
      EXPECT_EQ(0u, cap_.WrittenAfterFailure());
      // Drops the bytes that got through before the failure, so the next run starts empty.
      Take();
    }
  }
}

}  // namespace
