// The run-length (PackBits) and delta-row encoders: golden bytes for the
// cases that pin the encoding down, and round trips through independent
// decoders for data of every shape.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "band_test_support.h"
#include "raster/bands.h"

namespace {

using bandtest::Bytes;

// Checks the two encoders in two ways: against exact expected bytes, and by decoding their output
// with the bandtest decoders and comparing it with the input. The Pack and Delta wrappers give an
// encoder an oversized buffer filled with 0xEE and cut it to the returned length, so a wrong
// length shows up as a mismatch. The row tests also follow the state that callers carry along: the
// output pointer, the running total and the delta seed.
Bytes Pack(const Bytes& in) {
  Bytes out(in.size() * 2 + 8, 0xEE);
  const DWORD n = RAST_PackBits(out.data(), in.data(), static_cast<DWORD>(in.size()));
  out.resize(n);
  return out;
}

Bytes Repeat(size_t n, uint8_t b) { return Bytes(n, b); }

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// Neighbouring bytes always differ, which gives the encoder data without any repeats; values wrap
// to 0 after 255.
Bytes Counting(size_t n, uint8_t from = 0) {
  Bytes b(n);
  for (size_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>(from + i);
  return b;
}

TEST(PackBits, GoldenEncodings) {
  struct Case {
    const char* name;
    Bytes in;
    Bytes out;
  };
  // 126 literals and a closing pair make 128 bytes, stored under the single control byte 0x7F.
  Bytes literal126Pair = Concat({Counting(126), Bytes{200, 200}});
  Bytes literal128 = Concat({Bytes{0x7F}, literal126Pair});
  Bytes counting128 = Counting(128);
  // Without a closing pair a literal stops at 127 bytes (control 0x7E), and the last byte gets a
  // run of its own.
  Bytes literal127Then1 = Concat({Bytes{0x7E}, Counting(127), Bytes{0x00, 127}});
  // Repeat controls are signed: 0x82 is -126 and repeats 127 times, 0xD3 is -45 and repeats 46
  // times. So 300 equal bytes are split into 127 + 127 + 46.
  const std::vector<Case> cases = {
      {"single byte", {0x41}, {0x00, 0x41}},
      {"repeat of two then a literal of one", {0x41, 0x41, 0x42}, {0xFF, 0x41, 0x00, 0x42}},
      {"two zero bytes of row padding", {0, 0}, {0xFF, 0x00}},
      {"three zero bytes", {0, 0, 0}, {0xFE, 0x00}},
      {"128 equal bytes: a repeat of 127 and a literal of one", Repeat(128, 7), {0x82, 7, 0x00, 7}},
      {"300 equal bytes", Repeat(300, 9), {0x82, 9, 0x82, 9, 0xD3, 9}},
      {"literal run ends where a pair starts", {1, 2, 3, 3, 3, 4}, {0x01, 1, 2, 0xFE, 3, 0x00, 4}},
      {"a pair at the very end joins the literal", {1, 2, 3, 3}, {0x03, 1, 2, 3, 3}},
      {"a final literal can hold 128 bytes", literal126Pair, literal128},
      {"127 literals, then one more", counting128, literal127Then1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.out, Pack(c.in)) << c.name;
    // Without a destination only the length is counted.
    EXPECT_EQ(c.out.size(), RAST_PackBits(nullptr, c.in.data(), static_cast<DWORD>(c.in.size()))) << c.name;
  }
  const BYTE one = 1;
  // An empty input and a null source both give the length 0.
  EXPECT_EQ(0u, RAST_PackBits(nullptr, &one, 0));
  EXPECT_EQ(0u, RAST_PackBits(nullptr, nullptr, 5));
}

TEST(PackBits, RoundTripsAndStaysWithinItsBound) {
  const std::vector<Bytes> inputs = {
      bandtest::Noise(1000),
      Repeat(1000, 0xAB),
      Concat({Repeat(5, 1), bandtest::Noise(300, 7), Repeat(200, 2), bandtest::Noise(1, 9), Repeat(2, 3)}),
      // The worst case: a repeat of two and a literal of one, over and over.
      [] {
        Bytes b;
        // A group such as 10 10 05 is packed as FF 10 00 05, four bytes for three.
        for (int i = 0; i < 300; ++i) b.insert(b.end(), {0x10, 0x10, static_cast<uint8_t>(i)});
        return b;
      }(),
      Counting(255),
  };
  for (size_t k = 0; k < inputs.size(); ++k) {
    const Bytes packed = Pack(inputs[k]);
    Bytes back;
    ASSERT_TRUE(bandtest::UnpackBits(packed.data(), packed.size(), &back)) << k;
    EXPECT_EQ(inputs[k], back) << k;
    // For the 900 bytes of the worst case the limit is 900 + 300 + 1 = 1201.
    EXPECT_LE(packed.size(), inputs[k].size() + (inputs[k].size() + 2) / 3 + 1) << k;
  }
}

TEST(PackBits, RowHelpersAppendThePadAndCount) {
  const Bytes row = {5, 5, 5, 6, 7};
  const BYTE packedPad[] = {0xFE, 0x00};  // three zero bytes
  Bytes out(32, 0xEE);
  // Starts above zero to show that the helper adds to the total and doesn't overwrite it.
  DWORD total = 4;
  BYTE* end = RAST_PackBitsRow(out.data(), row.data(), 5, packedPad, 2, &total);
  const Bytes expected = {0xFE, 5, 0x01, 6, 7, 0xFE, 0x00};
  EXPECT_EQ(expected, Bytes(out.data(), end));
  EXPECT_EQ(4u + expected.size(), total);

  Bytes raw(12, 0xEE);
  // With a null pad pointer the three pad bytes are expected to be zeros.
  end = RAST_AppendRow(raw.data(), row.data(), 5, nullptr, 3);
  EXPECT_EQ((Bytes{5, 5, 5, 6, 7, 0, 0, 0}), Bytes(raw.data(), end));
}

Bytes Delta(const Bytes& row, const Bytes& seed) {
  Bytes out(row.size() * 2 + 8, 0xEE);
  const DWORD n = RAST_DeltaRowEncode(out.data(), row.data(), seed.data(), static_cast<DWORD>(row.size()));
  out.resize(n);
  return out;
}

TEST(DeltaRow, GoldenEncodings) {
  const Bytes seed(64, 0);
  struct Case {
    const char* name;
    Bytes row;
    Bytes out;
  };
  // 0xFF means 8 bytes at offset 31 and more, and 0x09 brings the offset to 40. The next command,
  // 0x20, replaces 2 bytes at offset 0. Commands, offset byte and data add up to the count 0x0D.
  Bytes at40 = seed;
  for (int i = 40; i < 50; ++i) at40[i] = static_cast<uint8_t>(i);
  Bytes at31 = seed;
  // An offset of exactly 31 fills the five-bit field, so a closing 0x00 has to follow it.
  at31[31] = 0x77;
  Bytes first = seed;
  first[0] = 1;
  // After byte 0 is replaced the position is 1, so byte 2 is reached with offset 1.
  first[2] = 2;
  const std::vector<Case> cases = {
      {"unchanged row", seed, {0x00, 0x00}},
      {"bytes 40 to 49: 8 at offset 40, then 2 at offset 0",
       at40,
       {0x0D, 0x00, 0xFF, 0x09, 40, 41, 42, 43, 44, 45, 46, 47, 0x20, 48, 49}},
      {"offset 31 needs one more offset byte", at31, {0x03, 0x00, 0x1F, 0x00, 0x77}},
      {"offsets count from the end of the previous replacement", first, {0x04, 0x00, 0x00, 1, 0x01, 2}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.out, Delta(c.row, seed)) << c.name;

  // Offsets of 255 and more take one byte for each 255.
  Bytes far(600, 0);
  // Offset 290 is written as 0x1F, 0xFF, 0x04, that is 31 + 255 + 4.
  far[31 + 255 + 4] = 9;
  EXPECT_EQ((Bytes{0x04, 0x00, 0x1F, 0xFF, 0x04, 9}), Delta(far, Bytes(600, 0)));
  // The count is little-endian: 300 changed bytes need 38 commands.
  Bytes changed(300, 1);
  const Bytes long_ = Delta(changed, Bytes(300, 0));
  // 37 commands of 8 bytes and one of 4 make 38 + 300 = 338, or 0x0152, stored as 52 01.
  ASSERT_EQ(2u + 338u, long_.size());
  EXPECT_EQ(0x52, long_[0]);
  EXPECT_EQ(0x01, long_[1]);
}

TEST(DeltaRow, CommandRefusesCountsOutsideOneToEight) {
  BYTE out[16];
  const BYTE r[9] = {};
  EXPECT_EQ(0u, RAST_DeltaRowCommand(out, r, 0, 0));
  EXPECT_EQ(0u, RAST_DeltaRowCommand(out, r, 0, 9));
  // One command byte and eight data bytes; the three-bit field holds the count less one, so 8 is
  // its largest value.
  EXPECT_EQ(9u, RAST_DeltaRowCommand(out, r, 0, 8));
}

TEST(DeltaRow, RowsRoundTripWithTheSeedCarried) {
  const size_t rowBytes = 700;
  // Rows that change a little, a lot, not at all, and completely.
  std::vector<Bytes> rows;
  Bytes row = bandtest::Noise(rowBytes, 3);
  rows.push_back(row);
  row[5] ^= 0xFF;
  // Byte 699 is the last of the row, so a replacement ending exactly at the row's end is covered.
  row[699] ^= 0x01;
  rows.push_back(row);
  rows.push_back(row);
  for (size_t i = 100; i < 400; i += 3) row[i] ^= 0x55;
  rows.push_back(row);
  rows.push_back(bandtest::Noise(rowBytes, 4));

  Bytes seed(rowBytes, 0);
  Bytes encoded(rows.size() * (rowBytes * 2 + 8));
  BYTE* out = encoded.data();
  DWORD total = 0;
  // Each call moves out forward and leaves the row in seed, so the rows must be encoded in order.
  for (const Bytes& r : rows) out = RAST_DeltaRowRow(out, r.data(), seed.data(), rowBytes, &total);
  EXPECT_EQ(static_cast<size_t>(out - encoded.data()), total);
  EXPECT_EQ(rows.back(), seed);  // the seed is the last row

  Bytes decoderSeed, back;
  // decoderSeed is empty, which makes the decoder begin with zeros, just as the encoder's seed
  // did.
  ASSERT_TRUE(bandtest::UndeltaRows(encoded.data(), total, rowBytes, rows.size(), &decoderSeed, &back));
  Bytes all;
  for (const Bytes& r : rows) all.insert(all.end(), r.begin(), r.end());
  EXPECT_EQ(all, back);
  // Completely changed rows stay within 3 + n + n / 8 bytes.
  EXPECT_LE(Delta(bandtest::Noise(rowBytes, 5), Bytes(rowBytes, 0)).size(), 3 + rowBytes + rowBytes / 8);
}

TEST(DeltaRow, RowsTooLongForTheSixteenBitCountAreRefused) {
  const DWORD n = BAND_DELTA_ROW_MAX_BYTES;
  Bytes row(n + 1, 0x5A), seed(n + 1, 0);
  Bytes out(3 + (n + 1) + (n + 1) / 8 + 16);
  EXPECT_EQ(0u, RAST_DeltaRowEncode(out.data(), row.data(), seed.data(), n + 1));
  // The longest accepted row, completely changed, still fits its count.
  const DWORD written = RAST_DeltaRowEncode(out.data(), row.data(), seed.data(), n);
  // Keeps the subtraction below from wrapping if the row was refused.
  ASSERT_GT(written, 2u);
  // The count leaves out its own two bytes; a count too large for 16 bits would not match here.
  EXPECT_EQ(written - 2, static_cast<DWORD>(out[0] | (out[1] << 8)));
}

}  // namespace
