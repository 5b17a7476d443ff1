// Image throughput: a photograph-like 600 dpi A4 colour image (4,960 x
// 7,016 pixels) written as ReadImage bands, uncompressed, run-length,
// delta-row and JPEG, into a file sink of the output stream. Reports source
// megapixels per second and the bytes one image makes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "bench_support.h"
#include "raster/bands.h"
#include "raster/image_queue.h"
#include "render/spool_files.h"
#include "xl/operators.h"

namespace {

// 210 / 25.4 * 600 is 4960.6, cut to 4960; the height's 7015.7 is rounded up to 7016.
constexpr int kWidth = 4960;   // 210 mm at 600 dpi
constexpr int kHeight = 7016;  // 297 mm at 600 dpi

// Smooth shading with soft edges and a little grain in the lower half, as
// a scanned photograph has: three bytes a pixel.
const std::vector<BYTE>& Photo() {
  // Built on the first call and then kept, 4960 * 7016 * 3 = 104,398,080 bytes. The benchmark
  // calls this before its loop, so the making is not timed.
  static const std::vector<BYTE> pixels = [] {
    std::vector<BYTE> p(static_cast<size_t>(kWidth) * kHeight * 3);
    // A fixed seed gives the same grain in every run, so the output sizes can be compared.
    uint32_t seed = 1;
    for (int y = 0; y < kHeight; ++y) {
      BYTE* row = &p[static_cast<size_t>(y) * kWidth * 3];
      for (int x = 0; x < kWidth; ++x) {
        int r = 128 + static_cast<int>(100 * std::sin(x / 300.0 + y / 500.0));
        int g = 128 + static_cast<int>(90 * std::cos(x / 410.0 - y / 270.0));
        // Steps by one every 40 pixels along the diagonal and wraps: at the far corner 11974 / 40
        // = 299 becomes 43.
        int b = ((x + y) / 40) & 0xFF;
        if (y > kHeight / 2) {
          seed = seed * 1103515245u + 12345u;
          // Three bits less 3 give -3 to 4, added alike to all three colours, so the grain changes
          // brightness rather than hue.
          const int grain = static_cast<int>((seed >> 16) & 7) - 3;
          r += grain;
          g += grain;
          b += grain;
        }
        // Stored blue first. The clamp matters here, as grain can take b to -3 or 259.
        row[3 * x] = static_cast<BYTE>(std::clamp(b, 0, 255));
        row[3 * x + 1] = static_cast<BYTE>(std::clamp(g, 0, 255));
        row[3 * x + 2] = static_cast<BYTE>(std::clamp(r, 0, 255));
      }
    }
    return p;
  }();
  return pixels;
}

struct ImageSink : benchsupport::PdevSink {
  IMAGE_CONTEXT context{};
  ImageSink() : PdevSink("pclimagebench", u"C:\\image_bench.bin") {
    SPOOL_Reset(&context.tempFile, 0, nullptr);
    context.imageMode = IMAGE_MODE_JPEG;
    pdev->imageContext = &context;
  }
  // Runs before the base destructors, so the temporary file is deleted while the root folder still
  // exists.
  ~ImageSink() { SPOOL_Delete(&context.tempFile); }
};

// One whole image: BeginImage, its bands, EndImage.
bool WriteImage(PDEV* pdev, const std::vector<BYTE>& pixels, WORD compression) {
  IMAGE_BAND_STATE state{};
  state.colorSpace = XL_COLOR_SPACE_RGB;
  state.colorDepth = BAND_DEPTH_8BIT;
  state.compression = compression;
  // The order is that of the calls for one image, and the first failure ends the chain. XL_ calls
  // answer 0 for success but RAST_WriteImageBands answers 1. A row is 14,880 bytes, a multiple of
  // four, so it needs no padding.
  return XL_SetCursor(pdev, 0, 0) == 0 && XL_SetColorSpace(pdev, XL_COLOR_SPACE_RGB) == 0 &&
         XL_BeginImage(pdev, BAND_MAPPING_DIRECT, BAND_DEPTH_8BIT, kWidth, kHeight, kWidth, kHeight) == 0 &&
         RAST_WriteImageBands(pdev, kWidth * 3, kHeight, &state, pixels.data()) == 1 && XL_EndImage(pdev) == 0;
}

bool WriteJpegImage(PDEV* pdev, const std::vector<BYTE>& pixels) {
  // Built anew for each image, because RAST_WriteJpegBands changes passFlag in it.
  IMAGE_HEADER header{};
  header.width = kWidth;
  header.height = kHeight;
  header.sourceFlag = 2;
  header.pixelFormat = IMAGE_FORMAT_RGB;
  header.bitsPerComponent = 8;
  header.passFlag = IMAGE_PASS_PLAIN;
  header.dataSize = static_cast<DWORD>(pixels.size());
  header.destWidth = kWidth;
  header.destHeight = kHeight;
  IMAGE_BAND_STATE state{};
  state.colorSpace = XL_COLOR_SPACE_RGB;
  // passFlag went in as IMAGE_PASS_PLAIN; finding IMAGE_PASS_JPEG shows that the image really took
  // the JPEG way.
  return RAST_WriteJpegBands(pdev, &header, &state, pixels.data()) == 1 && header.passFlag == IMAGE_PASS_JPEG &&
         XL_EndImage(pdev) == 0;
}

// Arg: 0 none, 1 run length, 2 delta row, 3 JPEG.
void BM_ImageA4Colour(benchmark::State& state) {
  const std::vector<BYTE>& pixels = Photo();
  ImageSink sink;
  if (!sink.ok) {
    state.SkipWithError("no file sink");
    return;
  }
  const int mode = static_cast<int>(state.range(0));
  LONGLONG perImage = 0;
  for (auto _ : state) {
    sink.Rewind();
    bool ok;
    switch (mode) {
      case 1:
        ok = WriteImage(sink.pdev, pixels, BAND_COMPRESS_RLE);
        break;
      case 2:
        ok = WriteImage(sink.pdev, pixels, BAND_COMPRESS_DELTA_ROW);
        break;
      case 3:
        ok = WriteJpegImage(sink.pdev, pixels);
        break;
      default:
        ok = WriteImage(sink.pdev, pixels, BAND_COMPRESS_NONE);
        break;
    }
    if (!ok) {
      state.SkipWithError("the image was not written");
      return;
    }
    // Written flushes the stream, so that cost is inside the timed round. The value kept is that
    // of the last round.
    perImage = sink.Written();
  }
  // Indexed by the argument, so the names must stay in the order of the switch.
  static const char* const kNames[] = {"none", "run length", "delta row", "JPEG"};
  state.SetLabel(kNames[mode]);
  // One image is 34.8 megapixels; 10 images in 2 seconds would report 174.
  state.counters["source_Mpixels_per_s"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kWidth * kHeight / 1e6, benchmark::Counter::kIsRate);
  state.counters["bytes_out_per_image"] = static_cast<double>(perImage);
  state.counters["ratio_to_raw"] = static_cast<double>(perImage) / (3.0 * kWidth * kHeight);
}
// Real time is used because writing to a file can wait without using the processor.
BENCHMARK(BM_ImageA4Colour)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
