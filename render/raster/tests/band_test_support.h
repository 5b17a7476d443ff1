// Shared by the band, JPEG and source-row tests: decoders for the two
// lossless band encodings (written from the encodings' definitions, not from
// the encoders), a PDEV whose stream goes to a file in a fresh system root
// and is read back with the stream inspector, and small image makers.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "plat/sysroot.h"
#include "raster/image_queue.h"
#include "render/output_stream.h"
#include "render/pdev.h"
#include "render/spool_files.h"
#include "sysroot_fixture.h"
#include "win/heap.h"
#include "xl/state_cache.h"
#include "xlinspect/inspect.h"

namespace bandtest {

using Bytes = std::vector<uint8_t>;

// PackBits: a control byte n of 0..127 takes n + 1 literal bytes, one of
// -1..-127 repeats the next byte 1 - n times; -128 is not a valid control.
// Decodes until `in` is used up; false for a truncated or invalid run.
inline bool UnpackBits(const uint8_t* in, size_t size, Bytes* out) {
  size_t i = 0;
  while (i < size) {
    const int8_t n = static_cast<int8_t>(in[i++]);
    if (n >= 0) {
      if (i + n + 1 > size) return false;
      out->insert(out->end(), in + i, in + i + n + 1);
      i += n + 1;
    } else if (n == -128) {
      return false;
    } else {
      if (i >= size) return false;
      out->insert(out->end(), static_cast<size_t>(1 - n), in[i++]);
    }
  }
  return true;
}

// Delta row: per row a 16-bit little-endian count of command bytes, then
// commands: top three bits = bytes to replace - 1, low five bits the offset
// from the end of the previous replacement (31: more offset bytes follow,
// each 255 adds 255, the first below 255 ends). The seed row starts as zeros
// and is the previous decoded row. Decodes `rows` rows of rowBytes each;
// false for a malformed or overlong row.
inline bool UndeltaRows(const uint8_t* in, size_t size, size_t rowBytes, size_t rows, Bytes* seed, Bytes* out) {
  if (seed->size() != rowBytes) seed->assign(rowBytes, 0);
  size_t i = 0;
  for (size_t r = 0; r < rows; ++r) {
    if (i + 2 > size) return false;
    const size_t count = in[i] | (in[i + 1] << 8);
    i += 2;
    const size_t end = i + count;
    if (end > size) return false;
    size_t position = 0;
    while (i < end) {
      const uint8_t command = in[i++];
      const size_t replace = (command >> 5) + 1;
      size_t offset = command & 0x1F;
      if (offset == 31) {
        uint8_t more;
        do {
          if (i >= end) return false;
          more = in[i++];
          offset += more;
        } while (more == 255);
      }
      position += offset;
      if (position + replace > rowBytes || i + replace > end) return false;
      for (size_t k = 0; k < replace; ++k) (*seed)[position + k] = in[i++];
      position += replace;
    }
    out->insert(out->end(), seed->begin(), seed->end());
  }
  return i == size;
}

// Rows of a smooth colour picture, three bytes a pixel, blue, green, red.
inline Bytes GradientBGR(int width, int height) {
  Bytes b(static_cast<size_t>(width) * height * 3);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      uint8_t* p = &b[(static_cast<size_t>(y) * width + x) * 3];
      p[0] = static_cast<uint8_t>(255 * x / (width > 1 ? width - 1 : 1));          // blue
      p[1] = static_cast<uint8_t>(255 * y / (height > 1 ? height - 1 : 1));        // green
      p[2] = static_cast<uint8_t>(128 + 100 * (x - y) / (width + height));        // red
    }
  }
  return b;
}

// Deterministic noise.
inline Bytes Noise(size_t n, uint32_t seed = 12345) {
  Bytes b(n);
  for (size_t i = 0; i < n; ++i) {
    seed = seed * 1103515245u + 12345u;
    b[i] = static_cast<uint8_t>(seed >> 16);
  }
  return b;
}

// An attribute's first element, -999 when the operator lacks it.
inline int64_t A(const xlinspect::Item& item, const char* name, size_t index = 0) {
  return item.IntAttr(name, index).value_or(-999);
}

const char kStreamHeader[] = ") HP-PCL XL;2;1;QZVKL2-0.0.0,\n";

// A PDEV whose stream goes to a file of a fresh system root; Take() reads
// what was written since the last call back as operators. The image context
// is made as at job start (its spool temp file not yet created).
class StreamPdevTest : public ::testing::Test {
 protected:
  StreamPdevTest() : pdev_(new PDEV()) {
    pdev_->tag = PDEV_TAG;
    pdev_->closingTag = PDEV_TAG;
    pdev_->heap = HeapCreate(0, PDEV_HEAP_INITIAL_SIZE, 0);
    pdev_->logicalDpi = 600;
    pdev_->jobState.state = 0x000F;
    stream_ = OUT_StreamCreate(nullptr);
    DWORD size = 0;
    EXPECT_EQ(0, OUT_StreamOpenFile(stream_, u"C:\\raster_capture.bin", &size, 1));
    hostPath_ = plat::ToHostPath(u"C:\\raster_capture.bin");
    pdev_->stream = stream_;
    XL_ResetStateCache(&pdev_->xlCache);
    context_.reset(new IMAGE_CONTEXT());
    SPOOL_Reset(&context_->tempFile, 0, nullptr);
    context_->imageMode = IMAGE_MODE_JPEG;
    pdev_->imageContext = context_.get();
  }
  ~StreamPdevTest() override {
    SPOOL_Delete(&context_->tempFile);
    OUT_StreamDestroy(stream_);
    HeapDestroy(pdev_->heap);
  }

  std::vector<xlinspect::Item> Take() {
    EXPECT_EQ(0, OUT_StreamFlush(stream_));
    std::ifstream in(hostPath_, std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string fresh = kStreamHeader + all.substr(taken_ < all.size() ? taken_ : all.size());
    taken_ = all.size();
    std::vector<xlinspect::Item> items;
    xlinspect::Error error;
    EXPECT_TRUE(xlinspect::Parse(fresh, &items, &error)) << xlinspect::FormatError(error);
    if (!items.empty()) items.erase(items.begin());  // the stream header
    return items;
  }

  pcltest::ScopedSysRoot root_;
  std::unique_ptr<PDEV> pdev_;
  std::unique_ptr<IMAGE_CONTEXT> context_;
  OUTPUT_STREAM* stream_ = nullptr;
  std::string hostPath_;
  size_t taken_ = 0;
};

}  // namespace bandtest
