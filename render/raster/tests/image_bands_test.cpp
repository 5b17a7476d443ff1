// ReadImage bands written into a real stream and read back with the stream
// inspector: band cutting, padding, the compression choice of the first
// band, golden bytes, and decoding every band back to the source rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "band_test_support.h"
#include "raster/bands.h"
#include "xl/operators.h"

namespace {

using bandtest::Bytes;
using xlinspect::Item;

class ImageBandsTest : public bandtest::StreamPdevTest {
 protected:
  // Writes the rows as bands and reads back every ReadImage.
  std::vector<Item> Write(const Bytes& data, DWORD rowBytes, WORD compression, int expected = 1) {
    IMAGE_BAND_STATE state{};
    state.compression = compression;
    EXPECT_EQ(expected, RAST_WriteImageBands(pdev_.get(), rowBytes, static_cast<DWORD>(data.size() / rowBytes),
                                             &state, data.data()));
    EXPECT_EQ(nullptr, state.rawBand);
    EXPECT_EQ(nullptr, state.compressedBand);
    lastState_ = state;
    std::vector<Item> items = Take();
    std::vector<Item> bands;
    for (const Item& item : items) {
      EXPECT_TRUE(item.IsOperator("ReadImage")) << item.name;
      bands.push_back(item);
    }
    return bands;
  }

  // Decodes the bands back to rows of rowBytes (dropping the padding).
  static Bytes Decode(const std::vector<Item>& bands, size_t rowBytes) {
    const size_t padded = (rowBytes + 3) / 4 * 4;
    Bytes rows, seed;
    for (const Item& band : bands) {
      const size_t height = static_cast<size_t>(bandtest::A(band, "BlockHeight"));
      const Bytes& data = band.data.bytes;
      Bytes raw;
      switch (bandtest::A(band, "CompressMode")) {
        case XL_COMPRESS_NONE:
          raw = data;
          break;
        case XL_COMPRESS_RLE:
          EXPECT_TRUE(bandtest::UnpackBits(data.data(), data.size(), &raw));
          break;
        case XL_COMPRESS_DELTA_ROW: {
          Bytes unpadded;
          EXPECT_TRUE(bandtest::UndeltaRows(data.data(), data.size(), rowBytes, height, &seed, &unpadded));
          rows.insert(rows.end(), unpadded.begin(), unpadded.end());
          continue;
        }
        default:
          ADD_FAILURE() << "compression " << bandtest::A(band, "CompressMode");
      }
      EXPECT_EQ(padded * height, raw.size());
      for (size_t r = 0; r < height && (r + 1) * padded <= raw.size(); ++r) {
        rows.insert(rows.end(), raw.begin() + r * padded, raw.begin() + r * padded + rowBytes);
        // Padding is zeros.
        for (size_t k = rowBytes; k < padded; ++k) EXPECT_EQ(0, raw[r * padded + k]);
      }
    }
    return rows;
  }

  IMAGE_BAND_STATE lastState_{};
};

TEST_F(ImageBandsTest, RunLengthRowsArePaddedAndEachEndsWithThePackedPad) {
  // Three rows of ten bytes: padded to twelve, the pad packed as FF 00.
  Bytes data;
  for (int r = 0; r < 3; ++r) {
    const Bytes row = {1, 1, 1, 1, 1, 1, 1, 1, 1, static_cast<uint8_t>(10 + r)};
    data.insert(data.end(), row.begin(), row.end());
  }
  const std::vector<Item> bands = Write(data, 10, BAND_COMPRESS_RLE);
  ASSERT_EQ(1u, bands.size());
  EXPECT_EQ(XL_COMPRESS_RLE, bandtest::A(bands[0], "CompressMode"));
  EXPECT_EQ(0, bandtest::A(bands[0], "StartLine"));
  EXPECT_EQ(3, bandtest::A(bands[0], "BlockHeight"));
  // The default padding of four is not written.
  EXPECT_EQ(nullptr, bands[0].FindAttribute("PadBytesMultiple"));
  const Bytes expected = {0xF8, 1, 0x00, 10, 0xFF, 0x00, 0xF8, 1, 0x00, 11, 0xFF, 0x00, 0xF8, 1, 0x00, 12, 0xFF, 0x00};
  EXPECT_EQ(expected, bands[0].data.bytes);
  EXPECT_EQ(2, lastState_.padBytes);
  EXPECT_EQ(12u, lastState_.paddedRowBytes);
  EXPECT_EQ(2, lastState_.packedPadBytes);
  EXPECT_EQ(data, Decode(bands, 10));
}

TEST_F(ImageBandsTest, DeltaRowGoldenBandCarriesNoPadding) {
  // Row 0 is all zeros (unchanged against the zero seed), row 1 changes
  // bytes 40 to 49.
  Bytes data(2 * 50, 0);
  for (int i = 40; i < 50; ++i) data[50 + i] = static_cast<uint8_t>(i);
  const std::vector<Item> bands = Write(data, 50, BAND_COMPRESS_DELTA_ROW);
  ASSERT_EQ(1u, bands.size());
  EXPECT_EQ(XL_COMPRESS_DELTA_ROW, bandtest::A(bands[0], "CompressMode"));
  const Bytes expected = {0x00, 0x00, 0x0D, 0x00, 0xFF, 0x09, 40, 41, 42, 43, 44, 45, 46, 47, 0x20, 48, 49};
  EXPECT_EQ(expected, bands[0].data.bytes);
  EXPECT_EQ(data, Decode(bands, 50));
}

TEST_F(ImageBandsTest, LargeImagesAreCutIntoBandsOfAtMost350000Bytes) {
  // 2,000 rows of 400 bytes: 875 rows a band (350,000 / 400), then 875, 250.
  Bytes data(2000 * 400);
  for (size_t r = 0; r < 2000; ++r) {
    for (size_t x = 0; x < 400; ++x) data[r * 400 + x] = static_cast<uint8_t>((x / 16 + r / 7) & 0xFF);
  }
  for (WORD compression : {BAND_COMPRESS_NONE, BAND_COMPRESS_RLE, BAND_COMPRESS_DELTA_ROW}) {
    SCOPED_TRACE(compression);
    const std::vector<Item> bands = Write(data, 400, compression);
    ASSERT_EQ(3u, bands.size());
    const int starts[] = {0, 875, 1750};
    const int heights[] = {875, 875, 250};
    const int mode = compression == BAND_COMPRESS_NONE  ? XL_COMPRESS_NONE
                     : compression == BAND_COMPRESS_RLE ? XL_COMPRESS_RLE
                                                        : XL_COMPRESS_DELTA_ROW;
    for (int b = 0; b < 3; ++b) {
      EXPECT_EQ(starts[b], bandtest::A(bands[b], "StartLine"));
      EXPECT_EQ(heights[b], bandtest::A(bands[b], "BlockHeight"));
      EXPECT_EQ(mode, bandtest::A(bands[b], "CompressMode"));
      if (compression == BAND_COMPRESS_NONE) {
        EXPECT_EQ(heights[b] * 400u, bands[b].data.bytes.size());
      }
    }
    // Delta row carries its seed from band to band.
    EXPECT_EQ(data, Decode(bands, 400));
  }
}

TEST_F(ImageBandsTest, FirstBandThatDoesNotPaySendsTheWholeImageRaw) {
  // Rows of 5 bytes (padded to 8) that change completely from row to row:
  // delta row needs 2 + 1 + 5 = 8 bytes a row, as many as the raw row. The
  // first band (43,750 rows) is sent raw, and so is the second, although
  // its unchanged rows would pack to 2 bytes each.
  const size_t firstBandRows = BAND_MAX_RAW_BYTES / 8;
  const size_t rows = firstBandRows + 100;
  Bytes data(rows * 5, 0);
  for (size_t r = 0; r < firstBandRows; ++r) {
    for (size_t k = 0; k < 5; ++k) data[r * 5 + k] = (r & 1) ? 0x11 : 0x22;
  }
  const std::vector<Item> bands = Write(data, 5, BAND_COMPRESS_DELTA_ROW);
  ASSERT_EQ(2u, bands.size());
  EXPECT_EQ(static_cast<int>(firstBandRows), bandtest::A(bands[0], "BlockHeight"));
  EXPECT_EQ(XL_COMPRESS_NONE, bandtest::A(bands[0], "CompressMode"));
  EXPECT_EQ(XL_COMPRESS_NONE, bandtest::A(bands[1], "CompressMode"));
  EXPECT_EQ(BAND_COMPRESS_NONE, lastState_.compression);
  EXPECT_EQ(data, Decode(bands, 5));

  // Noise does not pack with run length either.
  const Bytes noise = bandtest::Noise(64 * 20);
  const std::vector<Item> noisy = Write(noise, 64, BAND_COMPRESS_RLE);
  ASSERT_EQ(1u, noisy.size());
  EXPECT_EQ(XL_COMPRESS_NONE, bandtest::A(noisy[0], "CompressMode"));
  EXPECT_EQ(noise, Decode(noisy, 64));
}

TEST_F(ImageBandsTest, LaterBandsKeepTheCompressionEvenWhenItDoesNotPayForThem) {
  // A smooth first band, then noise: every band stays run-length.
  const size_t rowBytes = 1000;
  const size_t bandRows = BAND_MAX_RAW_BYTES / rowBytes;
  Bytes data(bandRows * rowBytes, 0x40);
  const Bytes noise = bandtest::Noise(50 * rowBytes);
  data.insert(data.end(), noise.begin(), noise.end());
  const std::vector<Item> bands = Write(data, rowBytes, BAND_COMPRESS_RLE);
  ASSERT_EQ(2u, bands.size());
  EXPECT_EQ(XL_COMPRESS_RLE, bandtest::A(bands[0], "CompressMode"));
  EXPECT_EQ(XL_COMPRESS_RLE, bandtest::A(bands[1], "CompressMode"));
  EXPECT_GT(bands[1].data.bytes.size(), 50 * rowBytes);
  EXPECT_EQ(data, Decode(bands, rowBytes));
}

TEST_F(ImageBandsTest, RowsTooLongForDeltaRowGoRaw) {
  const DWORD rowBytes = BAND_DELTA_ROW_MAX_BYTES + 4;
  Bytes data(2 * rowBytes, 0);
  data[rowBytes + 7] = 1;
  const std::vector<Item> bands = Write(data, rowBytes, BAND_COMPRESS_DELTA_ROW);
  ASSERT_EQ(1u, bands.size());
  EXPECT_EQ(XL_COMPRESS_NONE, bandtest::A(bands[0], "CompressMode"));
  EXPECT_EQ(data, Decode(bands, rowBytes));
}

TEST_F(ImageBandsTest, BadArgumentsWriteNothing) {
  const Bytes data(16, 1);
  IMAGE_BAND_STATE state{};
  EXPECT_EQ(0, RAST_WriteImageBands(nullptr, 4, 4, &state, data.data()));
  EXPECT_EQ(0, RAST_WriteImageBands(pdev_.get(), 4, 4, nullptr, data.data()));
  EXPECT_EQ(0, RAST_WriteImageBands(pdev_.get(), 4, 4, &state, nullptr));
  EXPECT_EQ(0, RAST_WriteImageBands(pdev_.get(), 0, 4, &state, data.data()));
  EXPECT_EQ(0, RAST_WriteImageBands(pdev_.get(), 4, 0, &state, data.data()));
  // Start lines are 16-bit.
  EXPECT_EQ(0, RAST_WriteImageBands(pdev_.get(), 1, 0x10000, &state, data.data()));
  EXPECT_TRUE(Take().empty());
}

TEST_F(ImageBandsTest, AFailedWriteEndsTheImage) {
  // A stream without a sink fails every write.
  OUT_StreamClose(stream_);
  const Bytes data(4 * 8, 3);
  IMAGE_BAND_STATE state{};
  state.compression = BAND_COMPRESS_RLE;
  EXPECT_EQ(0, RAST_WriteImageBands(pdev_.get(), 8, 4, &state, data.data()));
  EXPECT_EQ(nullptr, state.rawBand);
  EXPECT_EQ(nullptr, state.compressedBand);
}

}  // namespace
