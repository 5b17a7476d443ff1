// Text output throughput: a dense page of prose through the DrvTextOut
// worker, as downloaded outlines (arg 0) and as downloaded bitmaps
// (arg 1): glyphs per second, and the bytes the page takes in the stream.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench_support.h"
#include "render/paths.h"
#include "text/font_download_list.h"
#include "text/text_out.h"
#include "win/heap.h"
#include "win/winddi.h"

namespace {

const char16_t kProse[] =
    u"It was the best of times, it was the worst of times, it was the age of wisdom, it was the age of ";

struct TextSink : benchsupport::PdevSink {
  SURFOBJ surface{};
  TextSink() : PdevSink("pcltextbench", u"C:\\text_bench.bin") {
    pdev->tag = PDEV_TAG;
    pdev->closingTag = PDEV_TAG;
    pdev->heap = HeapCreate(0, PDEV_HEAP_INITIAL_SIZE, 0);
    pdev->logicalDpi = 600;
    pdev->jobState.state = 0x000F;  // job open, output begun, side and logical page open
    surface.dhpdev = reinterpret_cast<DHPDEV>(pdev);
    surface.iType = STYPE_DEVICE;
    surface.sizlBitmap = SIZEL{4960, 7016};
  }
  ~TextSink() {
    FONT_ReleaseDownloadedFonts(pdev);
    PATH_FreeClipState(pdev);
    if (pdev->heap != nullptr) HeapDestroy(pdev->heap);
  }
};

void BM_TextPage(benchmark::State& state) {
  const std::string path = std::string(PCLDRV_FONT_DIR) + "/liberation/LiberationSans-Regular.ttf";
  FONTOBJ* font = PlatDdi_CreateTrueTypeFont(path.c_str(), 0, 50, 600, 0);  // 6 points at 600 dpi
  TextSink sink;
  if (font == nullptr || !sink.ok) {
    state.SkipWithError("no font or no sink");
    if (font != nullptr) PlatDdi_DeleteFont(font);
    return;
  }
  if (state.range(0) == 1) font->flFontType &= ~static_cast<FLONG>(FO_TYPE_TRUETYPE);
  // 120 lines of 96 characters: a page of small print.
  const ULONG length = static_cast<ULONG>(std::char_traits<char16_t>::length(kProse));
  std::vector<STROBJ*> lines;
  for (LONG line = 0; line < 120; ++line) {
    lines.push_back(PlatDdi_CreateString(font, kProse, length, POINTL{200, 200 + line * 55}, nullptr, TRUE));
  }
  BRUSHOBJ ink;
  BRUSHOBJ_vInitSolid(&ink, 0);
  POINTL origin{0, 0};
  LONGLONG bytes = 0;
  for (auto _ : state) {
    sink.Rewind();
    for (STROBJ* s : lines) {
      if (!FONT_TextOutWorker(&sink.surface, s, font, nullptr, nullptr, nullptr, &ink, nullptr, &origin,
                              MIX_COPYPEN)) {
        state.SkipWithError("text output failed");
        break;
      }
    }
    // The page ends: its fonts leave the printer.
    FONT_DiscardDownloadedFonts(sink.pdev);
    state.PauseTiming();
    bytes = sink.Written();
    // Every page starts with the printer's state unknown, as a new page does.
    XL_ResetStateCache(&sink.pdev->xlCache);
    PATH_ResetClipState(sink.pdev);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(lines.size()) * length);
  state.counters["bytes_per_page"] = static_cast<double>(bytes);
  for (STROBJ* s : lines) PlatDdi_DeleteString(s);
  PlatDdi_DeleteFont(font);
}
BENCHMARK(BM_TextPage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
