// The readers of application escape input: the image pass block of escape
// 4210 and the JPEG marker walk. Inputs are built byte by byte as an
// application would send them, then broken in the ways an application can
// break them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "render/escape.h"

namespace {

void Put32(std::vector<BYTE>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<BYTE>(v >> (8 * i));
}
void Put16(std::vector<BYTE>& b, size_t at, uint16_t v) {
  b[at] = static_cast<BYTE>(v);
  b[at + 1] = static_cast<BYTE>(v >> 8);
}

// A JPEG head with `components` in its frame header, an APP0 segment
// before it and the end marker after it.
std::vector<BYTE> Jpeg(BYTE components, BYTE frameMarker = 0xC0) {
  return {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x06, 'J',  'F',  'I',        'F',  0xFF, frameMarker, 0x00,
          0x0B, 0x08, 0x00, 0x10, 0x00, 0x20, components, 0x01, 0x11, 0x00, 0xFF, 0xD9};
}

// Layout of the test block: head (40), image record at 40 (32), format
// record at 72 (20), clip record at 92 (8), data at 100.
constexpr DWORD kImageAt = 40, kFormatAt = 72, kClipAt = 92, kDataAt = 100;

std::vector<BYTE> Block(const std::vector<BYTE>& data, DWORD total, DWORD chunkOffset = 0, bool clip = true) {
  std::vector<BYTE> b(kDataAt + data.size(), 0);
  Put32(b, IPB_SIZE, static_cast<uint32_t>(b.size()));
  Put32(b, IPB_IMAGE_RECORD, kImageAt);
  Put32(b, IPB_TOTAL_SIZE, total);
  Put32(b, IPB_CHUNK_OFFSET, chunkOffset);
  Put32(b, IPB_CHUNK_SIZE, static_cast<uint32_t>(data.size()));
  Put16(b, IPB_IMAGE_ID, 0);
  Put16(b, IPB_ROTATION, 90);
  Put32(b, IPB_CLIP_RECORD, clip ? kClipAt : 0);
  Put16(b, kImageAt + IPB_IMG_X, static_cast<uint16_t>(-5));
  Put16(b, kImageAt + IPB_IMG_Y, 7);
  Put16(b, kImageAt + IPB_IMG_DEST_WIDTH, 300);
  Put16(b, kImageAt + IPB_IMG_DEST_HEIGHT, 200);
  Put16(b, kImageAt + IPB_IMG_SRC_WIDTH, 32);
  Put16(b, kImageAt + IPB_IMG_SRC_HEIGHT, 16);
  Put32(b, kImageAt + IPB_IMG_DATA, kDataAt);
  Put32(b, kImageAt + IPB_IMG_FORMAT, kFormatAt);
  Put32(b, kImageAt + IPB_IMG_ROP, ESC_SRCCOPY);
  Put32(b, kFormatAt + IPB_FMT_WIDTH, 32);
  Put32(b, kFormatAt + IPB_FMT_HEIGHT, 16);
  Put32(b, kFormatAt + IPB_FMT_KIND, IPB_FMT_KIND_JPEG);
  Put16(b, kClipAt, 1);
  Put16(b, kClipAt + 2, 2);
  Put16(b, kClipAt + 4, 300);
  Put16(b, kClipAt + 6, static_cast<uint16_t>(-4));
  if (!data.empty()) std::memcpy(b.data() + kDataAt, data.data(), data.size());
  return b;
}

TEST(EscapeImageBlock, ReadsEveryFieldOfAGoodBlock) {
  const std::vector<BYTE> jpeg = Jpeg(3);
  std::vector<BYTE> b = Block(jpeg, 1000);
  IMAGE_PASS_PARSED p;
  ASSERT_EQ(GFX_ParseImageBlock(b.data(), static_cast<DWORD>(b.size()), &p), 0);
  EXPECT_EQ(p.blockSize, b.size());
  EXPECT_EQ(p.totalSize, 1000u);
  EXPECT_EQ(p.chunkOffset, 0u);
  EXPECT_EQ(p.chunkSize, jpeg.size());
  EXPECT_EQ(p.rotation, 90);
  EXPECT_EQ(p.x, -5);
  EXPECT_EQ(p.y, 7);
  EXPECT_EQ(p.destWidth, 300);
  EXPECT_EQ(p.destHeight, 200);
  EXPECT_EQ(p.srcWidth, 32);
  EXPECT_EQ(p.srcHeight, 16);
  EXPECT_EQ(p.rop, ESC_SRCCOPY);
  EXPECT_EQ(p.formatWidth, 32u);
  EXPECT_EQ(p.formatHeight, 16u);
  EXPECT_EQ(p.formatKind, static_cast<DWORD>(IPB_FMT_KIND_JPEG));
  ASSERT_TRUE(p.hasClip);
  EXPECT_EQ(p.clip[0], 1);
  EXPECT_EQ(p.clip[3], -4);
  ASSERT_EQ(p.data, b.data() + kDataAt);

  // Without a clip record, and a chunk of no data (a last chunk may be
  // empty): no data pointer.
  b = Block({}, 10, 10, false);
  ASSERT_EQ(GFX_ParseImageBlock(b.data(), static_cast<DWORD>(b.size()), &p), 0);
  EXPECT_FALSE(p.hasClip);
  EXPECT_EQ(p.data, nullptr);
}

// Each case breaks one size or offset; the reader must refuse it without
// reading outside the input (the ASan build catches a stray read).
TEST(EscapeImageBlock, RefusesSizesAndOffsetsThatDoNotFitTheInput) {
  const std::vector<BYTE> jpeg = Jpeg(1);
  struct Case {
    const char* what;
    void (*breakIt)(std::vector<BYTE>&);
    DWORD cut;  // bytes fewer passed than the block holds
  };
  const Case cases[] = {
      {"block size above the bytes passed", [](std::vector<BYTE>& b) { Put32(b, IPB_SIZE, 0xFFFFFFFFu); }, 0},
      {"block size below its own head", [](std::vector<BYTE>& b) { Put32(b, IPB_SIZE, 39); }, 0},
      {"input shorter than the declared block", [](std::vector<BYTE>&) {}, 1},
      {"no image record", [](std::vector<BYTE>& b) { Put32(b, IPB_IMAGE_RECORD, 0); }, 0},
      {"image record past the block",
       [](std::vector<BYTE>& b) { Put32(b, IPB_IMAGE_RECORD, static_cast<uint32_t>(b.size()) - 8); }, 0},
      {"image record offset that wraps", [](std::vector<BYTE>& b) { Put32(b, IPB_IMAGE_RECORD, 0xFFFFFFF0u); }, 0},
      {"format record past the block", [](std::vector<BYTE>& b) { Put32(b, kImageAt + IPB_IMG_FORMAT, 0x7FFFFFFF); }, 0},
      {"no format record", [](std::vector<BYTE>& b) { Put32(b, kImageAt + IPB_IMG_FORMAT, 0); }, 0},
      {"clip record past the block",
       [](std::vector<BYTE>& b) { Put32(b, IPB_CLIP_RECORD, static_cast<uint32_t>(b.size()) - 4); }, 0},
      {"chunk larger than the data in the block",
       [](std::vector<BYTE>& b) { Put32(b, IPB_CHUNK_SIZE, static_cast<uint32_t>(b.size())); }, 0},
      {"chunk size that wraps with its offset",
       [](std::vector<BYTE>& b) {
         Put32(b, IPB_CHUNK_OFFSET, 0xFFFFFFF0u);
         Put32(b, IPB_CHUNK_SIZE, 0x20);
       },
       0},
      {"chunk beyond the image's total", [](std::vector<BYTE>& b) { Put32(b, IPB_TOTAL_SIZE, 3); }, 0},
      {"data offset that wraps", [](std::vector<BYTE>& b) { Put32(b, kImageAt + IPB_IMG_DATA, 0xFFFFFFFFu); }, 0},
      {"no data offset with data", [](std::vector<BYTE>& b) { Put32(b, kImageAt + IPB_IMG_DATA, 0); }, 0},
  };
  for (const Case& c : cases) {
    std::vector<BYTE> b = Block(jpeg, 1000);
    c.breakIt(b);
    // The bytes passed end where the input ends: a copy of exactly that
    // size, so that a read past it is seen.
    std::vector<BYTE> passed(b.begin(), b.end() - c.cut);
    IMAGE_PASS_PARSED p;
    EXPECT_EQ(GFX_ParseImageBlock(passed.data(), static_cast<DWORD>(passed.size()), &p), -1) << c.what;
  }
  IMAGE_PASS_PARSED p;
  EXPECT_EQ(GFX_ParseImageBlock(nullptr, 100, &p), -1);
  std::vector<BYTE> shortHead(IPB_HEAD_SIZE - 1, 0);
  EXPECT_EQ(GFX_ParseImageBlock(shortHead.data(), static_cast<DWORD>(shortHead.size()), &p), -1);
}

TEST(EscapeImageBlock, FieldPointerKeepsInsideBlockAndInput) {
  std::vector<BYTE> b(64, 0);
  struct Case {
    DWORD inputSize, blockSize, offset, need;
    bool found;
  } cases[] = {
      {64, 64, 8, 8, true},          // inside both
      {64, 64, 56, 8, true},         // ends at the last byte
      {64, 64, 57, 8, false},        // one byte past
      {64, 64, 0, 4, false},         // an offset of 0 means none
      {64, 64, 64, 0, false},        // at the end of the block
      {64, 32, 30, 4, false},        // inside the input, past the declared block
      {16, 64, 12, 8, false},        // inside the declared block, past the input
      {64, 64, 8, 0xFFFFFFFFu, false},  // a length that wraps
  };
  for (const Case& c : cases) {
    const BYTE* p = GFX_BlockFieldPtr(b.data(), c.inputSize, c.blockSize, c.offset, c.need);
    EXPECT_EQ(p != nullptr, c.found) << c.offset << "+" << c.need;
    if (c.found) {
      EXPECT_EQ(p, b.data() + c.offset);
    }
  }
}

TEST(EscapeJpegScan, FindsTheComponentCountOfEveryFrameKind) {
  for (BYTE marker : {0xC0, 0xC1, 0xC2, 0xC3, 0xC5, 0xC7, 0xC9, 0xCB, 0xCD, 0xCF}) {
    const std::vector<BYTE> j = Jpeg(3, marker);
    DWORD components = 0;
    ASSERT_EQ(GFX_JpegScan(j.data(), &components, static_cast<DWORD>(j.size())), 0) << int(marker);
    EXPECT_EQ(components, 3u);
  }
  // Fill bytes, a restart marker and a stuffed zero before the frame.
  std::vector<BYTE> j = {0xFF, 0xD8, 0x12, 0xFF, 0x00, 0xFF, 0xFF, 0xD3};
  const std::vector<BYTE> rest = Jpeg(1);
  j.insert(j.end(), rest.begin() + 2, rest.end());
  DWORD components = 0;
  ASSERT_EQ(GFX_JpegScan(j.data(), &components, static_cast<DWORD>(j.size())), 0);
  EXPECT_EQ(components, 1u);
}

TEST(EscapeJpegScan, RefusesDataThatIsNotJpegOrEndsEarly) {
  const std::vector<BYTE> good = Jpeg(3);
  struct Case {
    const char* what;
    std::vector<BYTE> bytes;
  };
  std::vector<Case> cases = {
      {"empty", {}},
      {"no start of image", {0xFF, 0xE0, 0x00, 0x02, 0xFF, 0xD9}},
      {"end of image before a frame", {0xFF, 0xD8, 0xFF, 0xD9}},
      {"segment length below two", {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x01, 0xFF, 0xC0}},
      {"segment longer than the data", {0xFF, 0xD8, 0xFF, 0xE0, 0xFF, 0xFF, 0x00}},
      {"frame header cut before its count", std::vector<BYTE>(good.begin(), good.begin() + 19)},
      {"no marker after the start", {0xFF, 0xD8, 0x00, 0x00, 0x00}},
  };
  for (const Case& c : cases) {
    // A copy of exactly its length: a read past it is seen by the ASan build.
    std::vector<BYTE> copy(c.bytes);
    DWORD components = 99;
    EXPECT_EQ(GFX_JpegScan(copy.empty() ? nullptr : copy.data(), &components, static_cast<DWORD>(copy.size())), -1)
        << c.what;
  }
  DWORD components = 0;
  EXPECT_EQ(GFX_JpegScan(good.data(), &components, static_cast<DWORD>(good.size()) - 5), 0)
      << "the end marker is not needed once the frame is found";
}

}  // namespace
