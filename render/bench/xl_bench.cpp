// PCL XL encoder throughput: a long operator sequence shaped like a page
// (state changes, cursor moves, paths, text, image rows), written through
// the operator layer and the encoder into a file sink of the output stream.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_support.h"
#include "render/output_stream.h"
#include "render/pdev.h"
#include "xl/coords.h"
#include "xl/encoder.h"
#include "xl/operators.h"
#include "xl/state_cache.h"

namespace {

// A PDEV whose stream writes to a file that every round rewrites from its
// start.
struct XlSink : benchsupport::PdevSink {
  XlSink() : PdevSink("pclxlbench", u"C:\\xl_bench.bin") {}
};

// One page-like run of `ops` drawing steps. Values change from step to
// step, so the cache lets most settings through; some repeat and are left
// out, as on a real page.
int WritePage(PDEV* p, int ops) {
  static const BYTE kFont[] = {'C', 'o', 'u', 'r', 'i', 'e', 'r'};
  static const WORD kText[16] = {'T', 'h', 'e', ' ', 'q', 'u', 'i', 'c', 'k', ' ', 'b', 'r', 'o', 'w', 'n', ' '};
  static const SHORT kSpacing[16] = {50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50};
  static const WORD kDash[4] = {40, 20, 10, 20};
  static std::vector<BYTE> row(3 * 600, 0x7F);
  int r = 0;
  r |= XL_BeginPage(p, 0, 1, 2, 0, 0, 0, "", XL_OMIT, 0, XL_OMIT, XL_OMIT);
  r |= XL_SetColorSpace(p, XL_COLOR_SPACE_RGB);
  for (int i = 0; i < ops; ++i) {
    const LONG x = (i * 37) % 4800;
    const LONG y = (i * 53) % 6600;
    switch (i % 6) {
      case 0: {  // a filled rectangle
        r |= XL_SetBrushRGB(p, static_cast<BYTE>(i), static_cast<BYTE>(i >> 3), 40);
        r |= XL_SetNullPen(p);
        r |= XL_Rectangle(p, x, y, x + 300, y + 120);
        break;
      }
      case 1: {  // a stroked polyline, partly beyond the 16-bit range
        XL_POINT pts[12];
        for (int k = 0; k < 12; ++k) {
          pts[k] = XL_POINT{x + k * 40 + (k == 6 ? 70000 : 0), y + (k % 2) * 25};
        }
        XL_POINT cur{x, y};
        r |= XL_SetPenRGB(p, 0, 0, static_cast<BYTE>(i));
        r |= XL_SetPenWidth(p, static_cast<WORD>(1 + i % 4));
        r |= XL_SetLineDash(p, 4, kDash, 0);
        r |= XL_NewPath(p);
        r |= XL_SetCursor(p, x, y);
        r |= XL_LinePathPoints(p, 12, pts, &cur);
        r |= XL_PaintPath(p);
        break;
      }
      case 2: {  // curves
        XL_POINT pts[9];
        for (int k = 0; k < 9; ++k) pts[k] = XL_POINT{x + k * 30, y + (k % 3) * 90};
        XL_POINT cur{x, y};
        r |= XL_NewPath(p);
        r |= XL_SetCursor(p, x, y);
        r |= XL_BezierPathPoints(p, 9, pts, &cur);
        r |= XL_CloseSubPath(p);
        r |= XL_PaintPath(p);
        break;
      }
      case 3: {  // a line of text
        r |= XL_SetFont(p, sizeof kFont, kFont, 12.0f, 277);
        r |= XL_SetBrushGray(p, 0);
        r |= XL_SetCursor(p, x, y);
        r |= XL_Text(p, 16, kText, TRUE, FALSE, kSpacing, nullptr);
        break;
      }
      case 4: {  // an image band
        r |= XL_SetROP(p, 0xCC);
        r |= XL_SetCursor(p, x, y);
        r |= XL_BeginImage(p, 1, 3, 600, 1, 600, 1);
        r |= XL_ReadImage(p, 0, 1, 0, 0, static_cast<DWORD>(row.size()));
        r |= XL_WriteImageData(p, static_cast<DWORD>(row.size()), row.data());
        r |= XL_EndImage(p);
        break;
      }
      default: {  // clip and transfer state
        r |= XL_SetClipRect(p, 0, x, y, x + 2000, y + 2000);
        r |= XL_SetPaintTxMode(p, static_cast<BYTE>(i & 1));
        r |= XL_SetClipToPage(p);
        break;
      }
    }
  }
  r |= XL_EndPage(p, 0);
  XL_ResetStateCache(&p->xlCache);
  return r;
}

void BM_XlOperatorSequence(benchmark::State& state) {
  XlSink sink;
  if (!sink.ok) {
    state.SkipWithError("no file sink");
    return;
  }
  const int ops = static_cast<int>(state.range(0));
  sink.Rewind();
  if (WritePage(sink.pdev, ops) != 0) {
    state.SkipWithError("a write failed");
    return;
  }
  const LONGLONG perRound = sink.Written();
  for (auto _ : state) {
    sink.Rewind();
    benchmark::DoNotOptimize(WritePage(sink.pdev, ops));
  }
  sink.Rewind();
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * perRound);
  state.counters["bytes_per_page"] = static_cast<double>(perRound);
}
BENCHMARK(BM_XlOperatorSequence)->Arg(1000)->Arg(20000);

// Single values and attributes straight through the encoder.
void BM_XlEncoderValues(benchmark::State& state) {
  XlSink sink;
  if (!sink.ok) {
    state.SkipWithError("no file sink");
    return;
  }
  PDEV* p = sink.pdev;
  constexpr int kValues = 100000;
  int64_t bytes = 0;
  for (auto _ : state) {
    sink.Rewind();
    for (int i = 0; i < kValues; ++i) {
      XL_WriteUInt16Value(p, static_cast<WORD>(i));
      XL_WriteAttrId(p, 0x4B);
      XL_WritePointXY(p, i & 0x1FF, 3);
      XL_WriteAttrId(p, 0x4C);
      XL_WriteOperator(p, 0x6B);
    }
    bytes += sink.Written();
  }
  state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_XlEncoderValues);

// Settings the device already holds: the cache's fast path.
void BM_XlCachedSettings(benchmark::State& state) {
  XlSink sink;
  if (!sink.ok) {
    state.SkipWithError("no file sink");
    return;
  }
  PDEV* p = sink.pdev;
  XL_SetBrushRGB(p, 1, 2, 3);
  XL_SetPenWidth(p, 4);
  XL_SetROP(p, 0xCC);
  for (auto _ : state) {
    benchmark::DoNotOptimize(XL_SetBrushRGB(p, 1, 2, 3));
    benchmark::DoNotOptimize(XL_SetPenWidth(p, 4));
    benchmark::DoNotOptimize(XL_SetROP(p, 0xCC));
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 3);
}
BENCHMARK(BM_XlCachedSettings);

}  // namespace
