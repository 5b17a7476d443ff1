// Test support for brushes, images and bit-block transfers: a PDEV on an
// open page whose stream goes to a file in a fresh system root, read back
// with the stream inspector; engine bitmaps, translations and brushes made
// as the graphics engine makes them.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "plat/sysroot.h"
#include "raster/image_queue.h"
#include "render/output_stream.h"
#include "render/paths.h"
#include "render/pdev.h"
#include "sysroot_fixture.h"
#include "win/heap.h"
#include "win/winddi.h"
#include "xl/state_cache.h"
#include "xlinspect/inspect.h"

namespace blttest {

using xlinspect::Item;

struct SurfaceDeleter {
  void operator()(HSURF s) const { EngDeleteSurface(s); }
};
struct XlateDeleter {
  void operator()(XLATEOBJ* x) const { PlatDdi_DeleteXlate(x); }
};
struct BrushDeleter {
  void operator()(BRUSHOBJ* b) const { PlatDdi_DeleteBrush(b); }
};
struct ClipDeleter {
  void operator()(CLIPOBJ* c) const { EngDeleteClip(c); }
};
using XlatePtr = std::unique_ptr<XLATEOBJ, XlateDeleter>;
using BrushPtr = std::unique_ptr<BRUSHOBJ, BrushDeleter>;
using ClipPtr = std::unique_ptr<CLIPOBJ, ClipDeleter>;

// An engine bitmap (top-down, rows of 4-byte multiples) with its locked
// surface object.
class Bitmap {
 public:
  Bitmap(LONG width, LONG height, ULONG format) {
    handle_ = EngCreateBitmap(SIZEL{width, height}, 0, format, BMF_TOPDOWN, nullptr);
    so_ = handle_ ? EngLockSurface(handle_) : nullptr;
  }
  ~Bitmap() {
    if (so_) EngUnlockSurface(so_);
    if (handle_) EngDeleteSurface(handle_);
  }
  Bitmap(const Bitmap&) = delete;
  Bitmap& operator=(const Bitmap&) = delete;
  SURFOBJ* so() { return so_; }
  HSURF handle() { return handle_; }
  BYTE* Row(LONG y) { return static_cast<BYTE*>(so_->pvScan0) + y * so_->lDelta; }
  // Writes the pixel value (an index, or 0x00RRGGBB for 24 and 32 bits).
  void Set(LONG x, LONG y, ULONG v) {
    BYTE* row = Row(y);
    switch (so_->iBitmapFormat) {
      case BMF_1BPP:
        if (v) row[x / 8] |= static_cast<BYTE>(0x80 >> (x % 8));
        else row[x / 8] &= static_cast<BYTE>(~(0x80 >> (x % 8)));
        break;
      case BMF_4BPP:
        row[x / 2] = static_cast<BYTE>((x & 1) ? ((row[x / 2] & 0xF0) | v) : ((row[x / 2] & 0x0F) | (v << 4)));
        break;
      case BMF_8BPP: row[x] = static_cast<BYTE>(v); break;
      case BMF_16BPP: row[2 * x] = static_cast<BYTE>(v); row[2 * x + 1] = static_cast<BYTE>(v >> 8); break;
      case BMF_24BPP: for (int b = 0; b < 3; ++b) row[3 * x + b] = static_cast<BYTE>(v >> (8 * b)); break;
      case BMF_32BPP: for (int b = 0; b < 4; ++b) row[4 * x + b] = static_cast<BYTE>(v >> (8 * b)); break;
    }
  }
  void Fill(ULONG v) {
    for (LONG y = 0; y < so_->sizlBitmap.cy; ++y)
      for (LONG x = 0; x < so_->sizlBitmap.cx; ++x) Set(x, y, v);
  }

 private:
  HSURF handle_ = nullptr;
  SURFOBJ* so_ = nullptr;
};

inline XlatePtr Table(std::vector<ULONG> colours, ULONG bits) {
  return XlatePtr(PlatDdi_CreateXlate(PAL_INDEXED, bits, static_cast<ULONG>(colours.size()), colours.data(), 0, 0, 0));
}

inline ClipPtr RectClip(LONG l, LONG t, LONG r, LONG b) {
  ClipPtr c(EngCreateClip());
  const RECTL rect{l, t, r, b};
  EXPECT_TRUE(CLIPOBJ_bSetRects(c.get(), &rect, 1));
  return c;
}

// A PDEV on an open page, its device surface and its stream.
class BltTest : public ::testing::Test {
 protected:
  BltTest() : pdev_(new PDEV()) {
    pdev_->tag = PDEV_TAG;
    pdev_->closingTag = PDEV_TAG;
    pdev_->heap = HeapCreate(0, PDEV_HEAP_INITIAL_SIZE, 0);
    pdev_->logicalDpi = 600;
    pdev_->jobState.state = 0x000F;  // job open, output begun, side and logical page open
    stream_ = OUT_StreamCreate(nullptr);
    DWORD size = 0;
    EXPECT_EQ(0, OUT_StreamOpenFile(stream_, u"C:\\blt_capture.bin", &size, 1));
    hostPath_ = plat::ToHostPath(u"C:\\blt_capture.bin");
    pdev_->stream = stream_;
    XL_ResetStateCache(&pdev_->xlCache);
    surface_.dhpdev = reinterpret_cast<DHPDEV>(pdev_.get());
    surface_.iType = STYPE_DEVICE;
    surface_.sizlBitmap = SIZEL{5100, 6600};
    surface_.iBitmapFormat = BMF_24BPP;
  }
  ~BltTest() override {
    RAST_EndJobImages(pdev_.get());
    PATH_FreeClipState(pdev_.get());
    OUT_StreamDestroy(stream_);
    HeapDestroy(pdev_->heap);
  }
  // An image context and queue of the image mode's setting value.
  void OpenImages(DWORD setting330) {
    IMAGE_CONTEXT* context = nullptr;
    IMAGE_QUEUE* queue = nullptr;
    ASSERT_EQ(0, RAST_OpenImageContext(&context, &queue, setting330, nullptr));
    pdev_->imageContext = context;
    pdev_->imageQueue = queue;
  }

  // The operators written since the last call.
  std::vector<Item> Take() {
    EXPECT_EQ(0, OUT_StreamFlush(stream_));
    static const char kHeader[] = ") HP-PCL XL;2;1;QZVKL2-0.0.0,\n";
    std::ifstream in(hostPath_, std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string fresh = kHeader + all.substr(taken_ < all.size() ? taken_ : all.size());
    taken_ = all.size();
    std::vector<Item> items;
    xlinspect::Error error;
    EXPECT_TRUE(xlinspect::Parse(fresh, &items, &error)) << xlinspect::FormatError(error);
    if (!items.empty()) items.erase(items.begin());  // the stream header
    return items;
  }
  static std::vector<std::string> Names(const std::vector<Item>& items) { return xlinspect::OperatorNames(items); }

  std::unique_ptr<PDEV> pdev_;
  pcltest::ScopedSysRoot root_;
  OUTPUT_STREAM* stream_ = nullptr;
  std::string hostPath_;
  size_t taken_ = 0;
  SURFOBJ surface_{};
};

}  // namespace blttest
