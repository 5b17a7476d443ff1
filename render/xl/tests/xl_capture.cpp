/*
 * Catches what the encoder writes in a file the tests can read, and converts between bytes and
 * hexadecimal text. Take flushes the stream, reads the whole file and returns the part past
 * taken_, so each call gives only new bytes. FailAfter makes the buffer look nearly full and swaps
 * the sink; padding_ and armed_ record this for Failed, and Disarm undoes it.
 */
#include "xl_capture.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "plat/sysroot.h"
#include "render/output_stream.h"
#include "xl/state_cache.h"

namespace xltest {

namespace {

const char16_t kCapturePath[] = u"C:\\xl_capture.bin";

}  // namespace

Bytes Hex(const std::string& text) {
  Bytes out;
  int nibble = -1;
  for (char ch : text) {
    if (std::isspace(static_cast<unsigned char>(ch))) {
      continue;
    }
    const int v = std::isdigit(static_cast<unsigned char>(ch)) ? ch - '0' : std::toupper(ch) - 'A' + 10;
    // The first digit of a pair waits in nibble; a last digit without a partner is dropped.
    if (nibble < 0) {
      nibble = v;
    } else {
      out.push_back(static_cast<BYTE>(nibble * 16 + v));
      nibble = -1;
    }
  }
  return out;
}

std::string ToHex(const Bytes& bytes) {
  std::string s;
  char buf[4];
  for (size_t i = 0; i < bytes.size(); ++i) {
    std::snprintf(buf, sizeof buf, i ? " %02X" : "%02X", bytes[i]);
    s += buf;
  }
  return s;
}

Capture::Capture() : pdev_(new PDEV()) {
  pdev_->tag = PDEV_TAG;
  pdev_->closingTag = PDEV_TAG;
  stream_ = OUT_StreamCreate(nullptr);
  EXPECT_NE(nullptr, stream_);
  DWORD size = 0;
  EXPECT_EQ(0, OUT_StreamOpenFile(stream_, kCapturePath, &size, 1));
  hostPath_ = plat::ToHostPath(kCapturePath);
  pdev_->stream = stream_;
  XL_ResetStateCache(&pdev_->xlCache);
}

Capture::~Capture() {
  Disarm();
  OUT_StreamDestroy(stream_);
}

Bytes Capture::Take() {
  Disarm();
  EXPECT_EQ(0, OUT_StreamFlush(stream_));
  std::ifstream in(hostPath_, std::ios::binary);
  Bytes all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A file shorter than taken_ gives an empty result, not a range that runs backwards.
  Bytes fresh(all.begin() + static_cast<std::ptrdiff_t>(taken_ < all.size() ? taken_ : all.size()), all.end());
  taken_ = all.size();
  return fresh;
}

void Capture::FailAfter(DWORD room) {
  Disarm();
  ASSERT_EQ(0, OUT_StreamFlush(stream_));
  ASSERT_LT(room, static_cast<DWORD>(OUT_BUFFER_SIZE));
  // A printer sink without a handle: the flush of the full buffer fails.
  padding_ = OUT_BUFFER_SIZE - room;
  // Nothing is copied in; only the fill level moves.
  stream_->bufferFill = padding_;
  stream_->sinkKind = OUT_SINK_PRINTER;
  stream_->sinkHandle = nullptr;
  armed_ = true;
}

// The failed flush empties the buffer; whatever lies there afterwards came
// after the failure.
bool Capture::Failed() const { return armed_ && stream_->bufferFill < padding_; }

DWORD Capture::WrittenAfterFailure() const { return Failed() ? stream_->bufferFill : 0; }

void Capture::Disarm() {
  if (!armed_) {
    return;
  }
  armed_ = false;
  // Drops the padding and any half-written bytes, so neither reaches the file.
  stream_->bufferFill = 0;
  stream_->sinkKind = OUT_SINK_FILE;
}

}  // namespace xltest
