// Text download throughput: one page's worth of TrueType text through the
// downloaded-font list — the font header once, every new glyph as a
// character, the codes of every run — then the fonts removed at page end.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench_support.h"
#include "text/font_download.h"
#include "text/font_download_list.h"

namespace {

struct FontSink : benchsupport::PdevSink {
  FontSink() : PdevSink("pclfontbench", u"C:\\font_bench.bin") {}
};

// A page of `runs` runs of 40 glyphs; the glyphs repeat as letters of a
// text do, so most runs find their glyphs known.
int WritePage(PDEV* p, const TT_TABLE_DIRECTORY* dir, int runs) {
  std::vector<WORD> run(40);
  for (int r = 0; r < runs; ++r) {
    for (size_t i = 0; i < run.size(); ++i) run[i] = static_cast<WORD>(1 + (r * 7 + i * 13) % 90);
    const DWORD count = static_cast<DWORD>(run.size());
    if (FONT_EnsureFontHeader(p, count, TEXT_MODE_TRUETYPE, "Face0", dir, FALSE, 600, 600) != 0 ||
        FONT_DownloadTrueTypeRun(p, "Face0", run.data(), static_cast<DWORD>(run.size()), dir, FALSE) != 0) {
      return -1;
    }
  }
  return FONT_DiscardDownloadedFonts(p);
}

void BM_TrueTypeTextPage(benchmark::State& state) {
  std::ifstream in(std::string(PCLDRV_FONT_DIR) + "/liberation/LiberationSans-Regular.ttf", std::ios::binary);
  const std::vector<BYTE> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  TT_TABLE_DIRECTORY dir;
  FontSink sink;
  if (!sink.ok || FONT_ReadTrueTypeFile(file.data(), static_cast<DWORD>(file.size()), nullptr, &dir) != 0) {
    state.SkipWithError("no font or no sink");
    return;
  }
  const int runs = static_cast<int>(state.range(0));
  for (auto _ : state) {
    sink.Rewind();
    benchmark::DoNotOptimize(WritePage(sink.pdev, &dir, runs));
  }
  FONT_ReleaseDownloadedFonts(sink.pdev);
  state.SetItemsProcessed(state.iterations() * runs * 40);
}
BENCHMARK(BM_TrueTypeTextPage)->Arg(10)->Arg(500);

}  // namespace
