// JPEG bands: compressed through the job's spool temp file, decoded again
// with libjpeg to check size and closeness, written as one ReadImage, and
// the failures that must leave the image to the uncompressed path.
//
// Closeness: at the quality the driver uses, a smooth picture comes back
// with a mean absolute difference of at most 2 levels and no sample more
// than 24 levels off (JPEG's loss sits at the edges of its 8x8 blocks).
#include <gtest/gtest.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "../../tests/output_stream_test_support.h"
#include "band_test_support.h"
#include "plat/ui_script.h"
#include "raster/bands.h"
#include "win/winuser.h"

namespace {

using bandtest::Bytes;
using xlinspect::Item;

constexpr double kMeanTolerance = 2.0;
// Both limits are needed: the mean shows an error spread over the picture, such as exchanged
// channels, while the maximum shows a few badly wrong samples that the mean would hide.
constexpr int kMaxTolerance = 24;

// Result of one decoding. The flag turns true only after the last row has been read and the
// decoder finished; the samples are packed rows without padding.
struct Decoded {
  bool ok = false;
  int width = 0, height = 0, components = 0;
  Bytes samples;  // as the decoder gives them (RGB for colour)
};

// The library's error manager has to stay the first member, because DecodeExit gets a pointer to
// it and casts that back to the whole structure to reach the jump buffer.
struct DecodeError {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
};

// The library's own handler ends the process, and a replacement must not return to the library.
// Jumping back into DecodeJpeg turns a corrupt image into a failed expectation instead.
void DecodeExit(j_common_ptr cinfo) { std::longjmp(reinterpret_cast<DecodeError*>(cinfo->err)->jump, 1); }

// Decodes a whole JPEG from memory. The error handler and the jump target are set up before the
// first library call that can fail, since any of them may end in DecodeExit.
Decoded DecodeJpeg(const Bytes& jpeg) {
  Decoded d;
  jpeg_decompress_struct cinfo;
  DecodeError error;
  cinfo.err = jpeg_std_error(&error.pub);
  error.pub.error_exit = DecodeExit;
  // The first pass gets 0 and goes on; after an error control comes back here with 1, the decoder
  // is released and the result is marked as failed.
  if (setjmp(error.jump) != 0) {
    jpeg_destroy_decompress(&cinfo);
    d.ok = false;
    return d;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
  jpeg_read_header(&cinfo, TRUE);
  jpeg_start_decompress(&cinfo);
  // The output sizes are valid only once decompression has started, so the sample buffer can't be
  // sized earlier.
  d.width = static_cast<int>(cinfo.output_width);
  d.height = static_cast<int>(cinfo.output_height);
  d.components = cinfo.output_components;
  d.samples.resize(static_cast<size_t>(d.width) * d.height * d.components);
  while (cinfo.output_scanline < cinfo.output_height) {
    // Each call advances output_scanline by the rows it delivered, so the row's address is worked
    // out anew from it, and the loop ends without a counter of its own.
    JSAMPROW row = &d.samples[static_cast<size_t>(cinfo.output_scanline) * d.width * d.components];
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  d.ok = true;
  return d;
}

// Mean and largest absolute difference.
std::pair<double, int> Difference(const Bytes& a, const Bytes& b) {
  // Buffers of different size, or empty ones, can't be compared. The values returned are far above
  // both tolerances, so the caller's checks fail without a case of their own.
  if (a.size() != b.size() || a.empty()) return {1e9, 1 << 20};
  double sum = 0;
  int most = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    const int d = std::abs(int(a[i]) - int(b[i]));
    sum += d;
    most = std::max(most, d);
  }
  return {sum / a.size(), most};
}

// Exchanges the first and third byte of each pixel to match the order the decoder gives. The
// argument is a copy, so the caller's source stays in its own order.
Bytes ToRGB(Bytes bgr) {
  for (size_t i = 0; i + 2 < bgr.size(); i += 3) std::swap(bgr[i], bgr[i + 2]);
  return bgr;
}

// Every row rises from 0 at the left to just under 255: at width 64 the last column gets 63 x 255
// / 64 = 251. Smooth content like this is what the tolerances are meant for.
Bytes GreyRamp(int width, int height) {
  Bytes b(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) b[static_cast<size_t>(y) * width + x] = static_cast<uint8_t>((x * 255) / width);
  }
  return b;
}

class JpegBandsTest : public bandtest::StreamPdevTest {
 protected:
  // Runs even when an assertion has ended a test early, so a planted disk failure or an unused
  // message box answer can't reach the next test.
  void TearDown() override {
    streamtest::DiskFull::Clear();
    plat::ui::ResetScript();
  }

  // Describes an unpadded image of eight bits per component: 80 x 40 in colour gives 80 x 40 x 3 =
  // 9,600 bytes. The destination is twice the source size, so mixing up the two would show in the
  // output.
  IMAGE_HEADER Header(BYTE format, int width, int height) {
    IMAGE_HEADER h{};
    h.width = static_cast<WORD>(width);
    h.height = static_cast<WORD>(height);
    h.sourceFlag = 2;
    h.pixelFormat = format;
    h.bitsPerComponent = 8;
    h.passFlag = IMAGE_PASS_PLAIN;
    h.one = 1;
    h.dataSize = static_cast<DWORD>(width * height * (format == IMAGE_FORMAT_RGB ? 3 : 1));
    h.destWidth = static_cast<DWORD>(width * 2);
    h.destHeight = static_cast<DWORD>(height * 2);
    return h;
  }
};

TEST_F(JpegBandsTest, ColourBandDecodesToTheSizeAndCloseToTheSource) {
  const int w = 96, h = 64;
  const Bytes source = bandtest::GradientBGR(w, h);
  // Compression overwrites its buffer with the JPEG, so the source is kept apart for the
  // comparison.
  Bytes data = source;
  BYTE format = IMAGE_FORMAT_RGB, pass = IMAGE_PASS_PLAIN;
  DWORD length = static_cast<DWORD>(data.size());
  // Format, pass and length are read and then rewritten: on success they describe the JPEG now at
  // the front of the buffer, and bytes past the new length have no meaning.
  ASSERT_EQ(JPEG_OK, RAST_JpegCompressBand(context_.get(), &format, nullptr, w, h, &pass, &length, data.data()));
  EXPECT_EQ(IMAGE_FORMAT_JPEG, format);
  EXPECT_EQ(IMAGE_PASS_JPEG, pass);
  ASSERT_LT(length, source.size());
  // The spool temp file was made on first use and holds the same bytes.
  EXPECT_EQ(1, SPOOL_IsOpen(&context_->tempFile));
  const Bytes jpeg(data.begin(), data.begin() + length);
  // FF D8 is the marker that opens every JPEG stream.
  EXPECT_EQ(0xFF, jpeg[0]);
  EXPECT_EQ(0xD8, jpeg[1]);

  const Decoded d = DecodeJpeg(jpeg);
  ASSERT_TRUE(d.ok);
  EXPECT_EQ(w, d.width);
  EXPECT_EQ(h, d.height);
  ASSERT_EQ(3, d.components);
  // The compressor was given red, green, blue.
  const auto [mean, most] = Difference(ToRGB(source), d.samples);
  EXPECT_LE(mean, kMeanTolerance);
  EXPECT_LE(most, kMaxTolerance);

  // The temp file is reused from offset 0 for the next image: a smaller
  // one reads back only its own bytes.
  Bytes grey = GreyRamp(64, 32);
  const Bytes greySource = grey;
  format = IMAGE_FORMAT_GRAY;
  pass = IMAGE_PASS_PLAIN;
  length = static_cast<DWORD>(grey.size());
  // The same context is used again, so the temp file still has the colour image's bytes in it when
  // this one is written.
  ASSERT_EQ(JPEG_OK, RAST_JpegCompressBand(context_.get(), &format, nullptr, 64, 32, &pass, &length, grey.data()));
  const Decoded g = DecodeJpeg(Bytes(grey.begin(), grey.begin() + length));
  ASSERT_TRUE(g.ok);
  EXPECT_EQ(1, g.components);
  EXPECT_EQ(64, g.width);
  EXPECT_EQ(32, g.height);
  const auto [greyMean, greyMost] = Difference(greySource, g.samples);
  EXPECT_LE(greyMean, kMeanTolerance);
  EXPECT_LE(greyMost, kMaxTolerance);
}

TEST_F(JpegBandsTest, JpegThatIsNotSmallerLeavesTheDataAlone) {
  // 16 x 16 grey noise: the tables alone outweigh 256 bytes.
  Bytes data = bandtest::Noise(16 * 16);
  const Bytes before = data;
  BYTE format = IMAGE_FORMAT_GRAY, pass = IMAGE_PASS_PLAIN;
  DWORD length = static_cast<DWORD>(data.size());
  EXPECT_EQ(JPEG_NOT_SMALLER, RAST_JpegCompressBand(context_.get(), &format, nullptr, 16, 16, &pass, &length,
                                                    data.data()));
  // Data, format, pass and length all have to be as they were, because the caller goes on to send
  // this same buffer uncompressed.
  EXPECT_EQ(before, data);
  EXPECT_EQ(IMAGE_FORMAT_GRAY, format);
  EXPECT_EQ(IMAGE_PASS_PLAIN, pass);
  EXPECT_EQ(before.size(), length);
}

TEST_F(JpegBandsTest, AFailedWriteOfTheTempFileComesBackAsAFailure) {
  // The disk is full and the user cancels: libjpeg's write error reaches the
  // caller as a result, the process goes on, and the data is untouched.
  ASSERT_EQ(0, SPOOL_Open(&context_->tempFile));
  Bytes data = bandtest::GradientBGR(128, 128);
  const Bytes before = data;
  // The file is already open, so the planted failure meets the writing of image data and not the
  // creation of the file.
  streamtest::DiskFull::Plant(0, 1);
  // The answer must be waiting before the call that brings up the message.
  plat::ui::PushMessageBoxAnswer(IDCANCEL);
  BYTE format = IMAGE_FORMAT_RGB, pass = IMAGE_PASS_PLAIN;
  DWORD length = static_cast<DWORD>(data.size());
  EXPECT_EQ(JPEG_NO_TEMP_FILE,
            RAST_JpegCompressBand(context_.get(), &format, nullptr, 128, 128, &pass, &length, data.data()));
  streamtest::DiskFull::Clear();
  EXPECT_EQ(before, data);
  EXPECT_EQ(IMAGE_FORMAT_RGB, format);
  EXPECT_EQ(before.size(), length);
  // The unusable file is not tried again: the next image makes a new one.
  EXPECT_EQ(-1, SPOOL_IsOpen(&context_->tempFile));
  // Format, pass and length weren't touched by the failure, so they can be passed again as they
  // are; the disk has been freed before this call, so it can succeed.
  EXPECT_EQ(JPEG_OK, RAST_JpegCompressBand(context_.get(), &format, nullptr, 128, 128, &pass, &length, data.data()));
}

TEST_F(JpegBandsTest, MissingArgumentsAndRowsBeyondTheData) {
  // 300 bytes are plenty for the 10 x 10 grey image used below, so each of those calls is refused
  // for its one missing argument and not for its size.
  Bytes data(300, 1);
  BYTE format = IMAGE_FORMAT_GRAY, pass = IMAGE_PASS_PLAIN;
  DWORD length = 300;
  EXPECT_EQ(JPEG_MISSING_ARGUMENT, RAST_JpegCompressBand(nullptr, &format, nullptr, 10, 10, &pass, &length, data.data()));
  EXPECT_EQ(JPEG_MISSING_ARGUMENT,
            RAST_JpegCompressBand(context_.get(), nullptr, nullptr, 10, 10, &pass, &length, data.data()));
  EXPECT_EQ(JPEG_MISSING_ARGUMENT, RAST_JpegCompressBand(context_.get(), &format, nullptr, 10, 10, &pass, &length, nullptr));
  // A width of zero is treated like a missing argument.
  EXPECT_EQ(JPEG_MISSING_ARGUMENT,
            RAST_JpegCompressBand(context_.get(), &format, nullptr, 0, 10, &pass, &length, data.data()));
  // 20 x 20 grey rows would read past the 300 bytes given.
  EXPECT_EQ(JPEG_MISSING_ARGUMENT,
            RAST_JpegCompressBand(context_.get(), &format, nullptr, 20, 20, &pass, &length, data.data()));
  EXPECT_EQ(JPEG_MISSING_ARGUMENT, RAST_JpegCompressBlock(nullptr, data.data()));
}

// The first two cases differ by one byte and fix the lower limit at 1,024. Each later refusal is
// well above it, so that its palette, depth, rop or kind must be the reason.
TEST_F(JpegBandsTest, OnlyLargeEnoughPlainCopiesOfGreyOrColourMayGoAsJpeg) {
  struct Case {
    const char* name;
    BYTE format;
    BYTE bits;
    DWORD length;
    int kind;
    BYTE rop;
    int answer;
  };
  const Case cases[] = {
      {"1,023 bytes of colour", IMAGE_FORMAT_RGB, 24, 1023, 2, 0xCC, 0},
      {"1,024 bytes of colour", IMAGE_FORMAT_RGB, 24, 1024, 2, 0xCC, JPEG_MODE_ALLOWED},
      {"grey", IMAGE_FORMAT_GRAY, 8, 5000, 2, 0xCC, JPEG_MODE_ALLOWED},
      {"grey palette", IMAGE_FORMAT_GRAY_PALETTE, 8, 5000, 2, 0xCC, JPEG_MODE_ALLOWED},
      {"colour palette", IMAGE_FORMAT_RGB_PALETTE, 8, 5000, 2, 0xCC, 0},
      {"4-bit grey palette", IMAGE_FORMAT_GRAY_PALETTE, 4, 5000, 2, 0xCC, 0},
      {"not a plain copy", IMAGE_FORMAT_RGB, 24, 5000, 2, 0x66, 0},
      {"a stretch", IMAGE_FORMAT_RGB, 24, 5000, 1, 0xCC, 0},
  };
  // The cases claim up to 5,000 bytes while just one exists: the decision has to come from the
  // parameters, without reading the pixels.
  const BYTE data[1] = {};
  for (const Case& c : cases) {
    BYTE format = c.format;
    DWORD length = c.length;
    JPEG_BAND_PARAMS p{};
    p.bitsPerPixel = c.bits;
    p.kind = c.kind;
    p.rop3 = c.rop;
    p.pixelFormat = &format;
    p.dataLength = &length;
    // This start value is none of the expected answers, so the check proves that the mode is
    // stored for refusals as well.
    BYTE mode = 0xEE;
    EXPECT_EQ(c.answer, RAST_JpegAllowed(&p, data, &mode)) << c.name;
    EXPECT_EQ(c.answer, mode) << c.name;
  }
}

TEST_F(JpegBandsTest, WrittenAsOneReadImageWithPaddingThree) {
  const int w = 80, h = 40;
  const Bytes source = bandtest::GradientBGR(w, h);
  IMAGE_HEADER header = Header(IMAGE_FORMAT_RGB, w, h);
  // The caller's position and colour space travel in this state; the writer turns them into the
  // SetCursor and SetColorSpace that come before the image.
  IMAGE_BAND_STATE state{};
  state.cursorX = 300;
  state.cursorY = 450;
  state.colorSpace = XL_COLOR_SPACE_RGB;
  ASSERT_EQ(1, RAST_WriteJpegBands(pdev_.get(), &header, &state, source.data()));
  EXPECT_EQ(IMAGE_PASS_JPEG, header.passFlag);
  EXPECT_EQ(IMAGE_FORMAT_JPEG, header.pixelFormat);

  const std::vector<Item> items = Take();
  const std::vector<std::string> names = xlinspect::OperatorNames(items);
  // EndImage is the caller's.
  ASSERT_GE(names.size(), 4u);
  // Other operators may come first, so only the last four are compared; the assertion above keeps
  // the iterator from stepping before the start of the list.
  EXPECT_EQ((std::vector<std::string>{"SetCursor", "SetColorSpace", "BeginImage", "ReadImage"}),
            std::vector<std::string>(names.end() - 4, names.end()));
  const Item* cursor = xlinspect::FindOperator(items, "SetCursor");
  ASSERT_NE(nullptr, cursor);
  EXPECT_EQ(300, bandtest::A(*cursor, "Point", 0));
  EXPECT_EQ(450, bandtest::A(*cursor, "Point", 1));
  const Item* begin = xlinspect::FindOperator(items, "BeginImage");
  ASSERT_NE(nullptr, begin);
  EXPECT_EQ(w, bandtest::A(*begin, "SourceWidth"));
  EXPECT_EQ(h, bandtest::A(*begin, "SourceHeight"));
  EXPECT_EQ(2 * w, bandtest::A(*begin, "DestinationSize", 0));
  EXPECT_EQ(2 * h, bandtest::A(*begin, "DestinationSize", 1));
  const Item* read = xlinspect::FindOperator(items, "ReadImage");
  ASSERT_NE(nullptr, read);
  EXPECT_EQ(0, bandtest::A(*read, "StartLine"));
  // A start line of 0 and a block of the full 40 rows mean that the image isn't split.
  EXPECT_EQ(h, bandtest::A(*read, "BlockHeight"));
  EXPECT_EQ(XL_COMPRESS_JPEG, bandtest::A(*read, "CompressMode"));
  EXPECT_EQ(3, bandtest::A(*read, "PadBytesMultiple"));
  // The header's size has been replaced by the length of the JPEG and no longer gives the 9,600
  // bytes of the source.
  EXPECT_EQ(header.dataSize, read->data.bytes.size());

  const Decoded d = DecodeJpeg(read->data.bytes);
  ASSERT_TRUE(d.ok);
  EXPECT_EQ(w, d.width);
  EXPECT_EQ(h, d.height);
  const auto [mean, most] = Difference(ToRGB(source), d.samples);
  EXPECT_LE(mean, kMeanTolerance);
  EXPECT_LE(most, kMaxTolerance);
}

TEST_F(JpegBandsTest, GreyPaletteImagesGoThroughTheirPaletteFirst) {
  // Indexes 0..3 of a palette that inverts and compresses the levels.
  const int w = 64, h = 32;
  Bytes indexes(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    // Each index fills a strip 16 pixels wide: column 20 has index 20 / 16 = 1 and so grey level
    // 160.
    for (int x = 0; x < w; ++x) indexes[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(x / 16);
  }
  BYTE palette[4] = {240, 160, 80, 0};
  IMAGE_HEADER header = Header(IMAGE_FORMAT_GRAY_PALETTE, w, h);
  header.palette = palette;
  header.paletteEntries = 4;
  // A grey palette has one byte per entry, so both counts are 4.
  header.paletteBytes = 4;
  IMAGE_BAND_STATE state{};
  ASSERT_EQ(1, RAST_WriteJpegBands(pdev_.get(), &header, &state, indexes.data()));
  ASSERT_EQ(IMAGE_PASS_JPEG, header.passFlag);
  // The state began as all zeros; the writer has to set it to direct grey, since the samples sent
  // are levels and no longer indexes.
  EXPECT_EQ(XL_COLOR_SPACE_GRAY, state.colorSpace);
  EXPECT_EQ(BAND_MAPPING_DIRECT, state.colorMapping);
  const std::vector<Item> items = Take();
  const Item* read = xlinspect::FindOperator(items, "ReadImage");
  ASSERT_NE(nullptr, read);
  const Decoded d = DecodeJpeg(read->data.bytes);
  ASSERT_TRUE(d.ok);
  ASSERT_EQ(1, d.components);
  Bytes expected(indexes.size());
  // The reference is built by the same lookup the writer must make before compressing. Had the raw
  // indexes been compressed, the samples would lie between 0 and 3, far from these levels.
  for (size_t i = 0; i < indexes.size(); ++i) expected[i] = palette[indexes[i]];
  const auto [mean, most] = Difference(expected, d.samples);
  EXPECT_LE(mean, kMeanTolerance);
  EXPECT_LE(most, 2 * kMaxTolerance);  // hard steps between the four levels
}

TEST_F(JpegBandsTest, ImagesJpegDoesNotApplyToAreLeftToTheCallerUnwritten) {
  // 1,023 bytes of grey: too small. 1,024: compressed.
  const Bytes small = GreyRamp(1023, 1);
  IMAGE_HEADER header = Header(IMAGE_FORMAT_GRAY, 1023, 1);
  IMAGE_BAND_STATE state{};
  // The result is 1 here as well as after a written image, so the caller has to look at the pass
  // flag to learn whether the image still needs sending.
  EXPECT_EQ(1, RAST_WriteJpegBands(pdev_.get(), &header, &state, small.data()));
  EXPECT_EQ(IMAGE_PASS_PLAIN, header.passFlag);
  EXPECT_EQ(IMAGE_FORMAT_GRAY, header.pixelFormat);
  EXPECT_TRUE(Take().empty());

  const Bytes enough = GreyRamp(1024, 1);
  // The header is built anew before each attempt, because a successful one rewrites its format,
  // pass and size.
  header = Header(IMAGE_FORMAT_GRAY, 1024, 1);
  EXPECT_EQ(1, RAST_WriteJpegBands(pdev_.get(), &header, &state, enough.data()));
  EXPECT_EQ(IMAGE_PASS_JPEG, header.passFlag);
  EXPECT_EQ(1u, xlinspect::CountOperators(Take(), "ReadImage"));

  // A row of 1,024 bytes of noise: its JPEG is twice as large; nothing is
  // written and the header stays.
  const Bytes noise = bandtest::Noise(1024);
  header = Header(IMAGE_FORMAT_GRAY, 1024, 1);
  // Size and format equal those of the ramp that was just accepted, so the content alone decides.
  EXPECT_EQ(1, RAST_WriteJpegBands(pdev_.get(), &header, &state, noise.data()));
  EXPECT_EQ(IMAGE_PASS_PLAIN, header.passFlag);
  EXPECT_EQ(IMAGE_FORMAT_GRAY, header.pixelFormat);
  EXPECT_EQ(noise.size(), header.dataSize);
  EXPECT_TRUE(Take().empty());

  // A header that claims more rows than its data holds is not compressed.
  const Bytes smooth = bandtest::GradientBGR(32, 32);
  header = Header(IMAGE_FORMAT_RGB, 32, 32);
  // This is enough for 20 of the 32 rows: 1,920 bytes where 3,072 are needed. It is still above
  // the 1,024 limit, so the image isn't turned down for being small.
  header.dataSize = 32 * 3 * 20;
  EXPECT_EQ(1, RAST_WriteJpegBands(pdev_.get(), &header, &state, smooth.data()));
  EXPECT_EQ(IMAGE_PASS_PLAIN, header.passFlag);
  EXPECT_TRUE(Take().empty());

  // Without an image context there is no scratch file.
  pdev_->imageContext = nullptr;
  header = Header(IMAGE_FORMAT_GRAY, 1024, 1);
  // The same ramp was compressed earlier in this test, which leaves the absent context as the only
  // difference.
  EXPECT_EQ(1, RAST_WriteJpegBands(pdev_.get(), &header, &state, enough.data()));
  EXPECT_EQ(IMAGE_PASS_PLAIN, header.passFlag);
  EXPECT_TRUE(Take().empty());
}

}  // namespace
