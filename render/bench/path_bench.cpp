// A path-heavy page: 10,000 line segments drawn through the path worker,
// as separate strokes (the usual shape of drawings from applications) and
// as one polyline, with time and bytes per page.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_support.h"
#include "render/output_stream.h"
#include "render/paths.h"
#include "render/pdev.h"
#include "win/heap.h"
#include "win/winddi.h"
#include "xl/state_cache.h"

namespace {

const int kSegments = 10000;

// A PDEV on an open page whose stream goes to a file rewritten every round.
struct PathSink : benchsupport::PdevSink {
  SURFOBJ surface{};

  PathSink() : PdevSink("pclpathbench", u"C:\\path_bench.bin") {
    if (!root.ok()) return;
    pdev->tag = PDEV_TAG;
    pdev->closingTag = PDEV_TAG;
    pdev->heap = HeapCreate(0, PDEV_HEAP_INITIAL_SIZE, 0);
    pdev->logicalDpi = 600;
    pdev->jobState.state = 0x000F;  // job open, output begun, page open
    surface.dhpdev = reinterpret_cast<DHPDEV>(pdev);
  }
  ~PathSink() {
    PATH_FreeClipState(pdev);
    if (pdev->heap != nullptr) HeapDestroy(pdev->heap);
  }
  void Rewind() {
    PdevSink::Rewind();
    XL_ResetStateCache(&pdev->xlCache);
    PATH_ResetClipState(pdev);
  }
};

// Segment i of the page: short strokes spread over a letter page at 600 dpi.
void Segment(int i, POINTFIX* from, POINTFIX* to) {
  const LONG x = (i * 37) % 4800, y = (i * 53) % 6400;
  *from = POINTFIX{LTOFX(x), LTOFX(y)};
  *to = POINTFIX{LTOFX(x + 20 + i % 150), LTOFX(y + (i % 7) * 9)};
}

void BM_PathPage_SeparateStrokes(benchmark::State& state) {
  PathSink sink;
  if (!sink.ok) {
    state.SkipWithError("no output stream");
    return;
  }
  std::vector<PATHOBJ*> paths(kSegments);
  for (int i = 0; i < kSegments; ++i) {
    POINTFIX a, b;
    Segment(i, &a, &b);
    paths[i] = EngCreatePath();
    PATHOBJ_bMoveTo(paths[i], a);
    PATHOBJ_bPolyLineTo(paths[i], &b, 1);
  }
  LINEATTRS la;
  LINEATTRS_vInitCosmetic(&la, 2);
  BRUSHOBJ pen;
  BRUSHOBJ_vInitSolid(&pen, 0);
  LONGLONG bytes = 0;
  for (auto _ : state) {
    sink.Rewind();
    for (int i = 0; i < kSegments; ++i) {
      pen.iSolidColor = static_cast<ULONG>((i / 100) * 0x010203);  // a colour change now and then
      if (!PATH_DrawPath(&sink.surface, paths[i], nullptr, nullptr, &pen, &la, nullptr, nullptr, MIX_COPYPEN, 0,
                         PATH_MODE_STROKE)) {
        state.SkipWithError("stroke failed");
        break;
      }
    }
    bytes = sink.Written();
  }
  for (PATHOBJ* p : paths) EngDeletePath(p);
  state.counters["bytes_per_page"] = static_cast<double>(bytes);
  state.counters["segments"] = kSegments;
  state.SetItemsProcessed(state.iterations() * kSegments);
}
BENCHMARK(BM_PathPage_SeparateStrokes)->Unit(benchmark::kMillisecond);

void BM_PathPage_OnePolyline(benchmark::State& state) {
  PathSink sink;
  if (!sink.ok) {
    state.SkipWithError("no output stream");
    return;
  }
  PATHOBJ* path = EngCreatePath();
  POINTFIX a, b;
  Segment(0, &a, &b);
  PATHOBJ_bMoveTo(path, a);
  std::vector<POINTFIX> pts(kSegments);
  for (int i = 0; i < kSegments; ++i) {
    POINTFIX from;
    Segment(i, &from, &pts[i]);
  }
  PATHOBJ_bPolyLineTo(path, pts.data(), kSegments);
  LINEATTRS la;
  LINEATTRS_vInitCosmetic(&la, 1);
  BRUSHOBJ pen;
  BRUSHOBJ_vInitSolid(&pen, 0);
  LONGLONG bytes = 0;
  for (auto _ : state) {
    sink.Rewind();
    if (!PATH_DrawPath(&sink.surface, path, nullptr, nullptr, &pen, &la, nullptr, nullptr, MIX_COPYPEN, 0,
                       PATH_MODE_STROKE)) {
      state.SkipWithError("stroke failed");
      break;
    }
    bytes = sink.Written();
  }
  EngDeletePath(path);
  state.counters["bytes_per_page"] = static_cast<double>(bytes);
  state.counters["segments"] = kSegments;
  state.SetItemsProcessed(state.iterations() * kSegments);
}
BENCHMARK(BM_PathPage_OnePolyline)->Unit(benchmark::kMillisecond);

}  // namespace
