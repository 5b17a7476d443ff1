// What printing a document costs, as pclprint prints it: one page and 100
// pages of a page of 10,000 lines, of 80 lines of 9 point text and of the
// sample's image page, each read page by page and printed through the
// printer DC into a job file of the sample printer. Beside them the same
// strokes of the lines page sent straight to the graphics library's
// DrvStrokePath with the page's start and end, which is the driver's own
// share of the lines page, and the time the text page spends inside the
// driver's DrvTextOut and its page's start and end, its share of the text
// page; a one-page print on a system root that has printed 500
// jobs before, and an empty page on a root with 100 more printers; and
// pclprint's document reader alone on the lines page.
//
// Every print runs in a child process, as pclprint does, so that its peak
// memory is its own: counters give time per page, output bytes per page and
// the child's peak resident memory.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "host/install.h"
#include "host/print.h"
#include "plat/gdi_bridge.h"
#include "plat/sysroot.h"
#include "win/winddi.h"
#include "win/wingdi.h"

namespace {

namespace fs = std::filesystem;

constexpr int kLines = 10000;

// Stroke i of the lines page, hundredths of an inch on a letter page.
void Stroke(int i, int* x0, int* y0, int* x1, int* y1) {
  *x0 = (i * 37) % 780;
  *y0 = (i * 53) % 1040;
  *x1 = (*x0 + 5 + i % 40) % 800;
  *y1 = (*y0 + (i % 7) * 3) % 1050;
}

std::string LinesPage() {
  std::string page = "page\npen solid 0 #000000\n";
  for (int i = 0; i < kLines; ++i) {
    int x0, y0, x1, y1;
    Stroke(i, &x0, &y0, &x1, &y1);
    page += "polyline " + std::to_string(x0) + " " + std::to_string(y0) + " " + std::to_string(x1) + " " +
            std::to_string(y1) + "\n";
  }
  return page;
}

std::string TextPage() {
  std::string page = "page\nfont 9 Liberation Sans\n";
  for (int i = 0; i < 80; ++i) {
    page += "text 50 " + std::to_string(30 + i * 12) +
            " The quick brown fox jumps over the lazy dog, line " + std::to_string(i + 1) + " of the page.\n";
  }
  return page;
}

std::string ImagePage() {
  return "page\npen none 0\n"
         "image 50 50 450 350 photo\n"
         "image 500 50 750 200 gradient 64 64\n"
         "image 500 230 750 350 grey 256 1\n"
         "brush #C00000\n"
         "mask 50 400 250 600\n"
         "pattern 300 400 500 600 #0060C0 #FFFFFF\n"
         "hatch 50 650 150 750 horizontal #000000\n";
}

// A system root of its own with the sample printer and the machine's
// Liberation faces; removed at the end.
class BenchRoot {
 public:
  BenchRoot() {
    std::string pattern = (fs::temp_directory_path() / "pclprintbench-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr) return;
    path_ = buffer.data();
    setenv("PCLDRV_ROOT", path_.c_str(), 1);
    plat::ResetMachineState();
    std::string error;
    if (!host::InstallSamplePrinter("", &error)) {
      std::fprintf(stderr, "print_bench: %s\n", error.c_str());
      return;
    }
    const fs::path fonts = plat::ToHostPath(u"C:\\Windows\\Fonts");
    std::error_code ec;
    fs::create_directories(fonts, ec);
    for (const auto& file : fs::directory_iterator(fs::path(PCLDRV_FONT_DIR) / "liberation", ec)) {
      fs::copy_file(file.path(), fonts / file.path().filename(), ec);
    }
    ok_ = true;
  }
  ~BenchRoot() {
    if (path_.empty()) return;
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  BenchRoot(const BenchRoot&) = delete;
  BenchRoot& operator=(const BenchRoot&) = delete;
  bool ok() const { return ok_; }
  // A document file of `pages` copies of `page` in the root.
  std::string Document(const std::string& name, const std::string& page, int pages) const {
    const std::string file = path_ + "/" + name;
    std::FILE* f = std::fopen(file.c_str(), "wb");
    if (f == nullptr) return std::string();
    std::fputs(("title " + name + "\n").c_str(), f);
    for (int i = 0; i < pages; ++i) std::fwrite(page.data(), 1, page.size(), f);
    std::fclose(f);
    return file;
  }

 private:
  std::string path_;
  bool ok_ = false;
};

struct ChildPrint {
  bool ok = false;
  unsigned long long bytes = 0;
  long peakKiB = 0;
};

// Prints the document in a child process as pclprint does (reading it page
// by page) and removes the job afterwards, so that rounds do not pile up
// jobs unless `keep`.
ChildPrint PrintInChild(const std::string& document, bool keep = false) {
  ChildPrint out;
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return out;
  const pid_t pid = fork();
  if (pid < 0) return out;
  if (pid == 0) {
    close(pipeFds[0]);
    host::DocumentReader reader;
    std::string error;
    host::PrintResult result;
    unsigned long long bytes = 0;
    if (reader.Open(document, &error) &&
        host::PrintDocumentPages(host::kSamplePrinterName, &reader, "bench", &result, &error)) {
      bytes = result.bytes;
      if (!keep) std::remove(result.jobFile.c_str());
    } else {
      std::fprintf(stderr, "print_bench: %s\n", error.c_str());
    }
    const ssize_t wrote = write(pipeFds[1], &bytes, sizeof bytes);
    _exit(wrote == sizeof bytes && bytes > 0 ? 0 : 1);
  }
  close(pipeFds[1]);
  unsigned long long bytes = 0;
  const ssize_t got = read(pipeFds[0], &bytes, sizeof bytes);
  close(pipeFds[0]);
  int status = 0;
  struct rusage usage {};
  if (wait4(pid, &status, 0, &usage) != pid) return out;
  out.ok = got == sizeof bytes && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  out.bytes = bytes;
  out.peakKiB = usage.ru_maxrss;
  return out;
}

void Report(benchmark::State& state, int pages, unsigned long long bytes, long peakKiB) {
  state.counters["pages"] = pages;
  state.counters["s_per_page"] =
      benchmark::Counter(pages, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["bytes_per_page"] = static_cast<double>(bytes) / pages;
  state.counters["peak_MiB"] = static_cast<double>(peakKiB) / 1024.0;
}

// The timed rounds: `document` printed in a child once a round; the last
// print's counters, `pages` a print.
void TimePrints(benchmark::State& state, const std::string& document, int pages) {
  ChildPrint last;
  for (auto _ : state) {
    last = PrintInChild(document);
    if (!last.ok) {
      state.SkipWithError("the print failed");
      return;
    }
  }
  Report(state, pages, last.bytes, last.peakKiB);
}

void PrintPages(benchmark::State& state, const char* name, const std::string& page) {
  BenchRoot root;
  if (!root.ok()) {
    state.SkipWithError("no system root with the sample printer");
    return;
  }
  const int pages = static_cast<int>(state.range(0));
  const std::string document = root.Document(name, page, pages);
  TimePrints(state, document, pages);
}

void BM_Print_Lines(benchmark::State& state) { PrintPages(state, "lines.pdoc", LinesPage()); }
void BM_Print_Text(benchmark::State& state) { PrintPages(state, "text.pdoc", TextPage()); }
void BM_Print_Image(benchmark::State& state) { PrintPages(state, "image.pdoc", ImagePage()); }

BENCHMARK(BM_Print_Lines)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Print_Text)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Print_Image)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

// A one-page print of `page` on a root that printed `range(0)` one-page
// jobs before.
void PrintAfterEarlierJobs(benchmark::State& state, const std::string& page) {
  BenchRoot root;
  if (!root.ok()) {
    state.SkipWithError("no system root with the sample printer");
    return;
  }
  const std::string small = root.Document("small.pdoc", "page\nline 10 10\n", 1);
  for (int64_t i = 0; i < state.range(0); ++i) {
    if (!PrintInChild(small, true).ok) {
      state.SkipWithError("an earlier job failed");
      return;
    }
  }
  const std::string document = root.Document("page.pdoc", page, 1);
  TimePrints(state, document, 1);
}
void BM_Print_LinesAfterEarlierJobs(benchmark::State& state) { PrintAfterEarlierJobs(state, LinesPage()); }
// A page of one line, where what stands around the driver (the spooler's
// records, the registry) is most of the cost.
void BM_Print_LineAfterEarlierJobs(benchmark::State& state) {
  PrintAfterEarlierJobs(state, "page\npolyline 10 10 100 100\n");
}
BENCHMARK(BM_Print_LinesAfterEarlierJobs)->Arg(0)->Arg(500)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Print_LineAfterEarlierJobs)->Arg(0)->Arg(500)->Unit(benchmark::kMillisecond)->UseRealTime();

// A one-page print of an empty page on a root where `range(0)` more
// printers of the driver are installed beside the sample printer: the
// machine's registry is large (many printers' data and settings), and a
// print must not pay for what it does not touch.
void BM_Print_EmptyPageAmongPrinters(benchmark::State& state) {
  BenchRoot root;
  if (!root.ok()) {
    state.SkipWithError("no system root with the sample printer");
    return;
  }
  for (int64_t i = 0; i < state.range(0); ++i) {
    std::string error;
    if (!host::InstallSamplePrinter("Office printer " + std::to_string(i + 1), &error)) {
      state.SkipWithError(("cannot install another printer: " + error).c_str());
      return;
    }
  }
  std::error_code ec;
  const auto hive = fs::file_size(plat::SysRoot() + "/registry/HKLM.hive", ec);
  const std::string document = root.Document("empty.pdoc", "page\n", 1);
  TimePrints(state, document, 1);
  state.counters["machine_hive_KiB"] = ec ? 0.0 : static_cast<double>(hive) / 1024.0;
}
BENCHMARK(BM_Print_EmptyPageAmongPrinters)->Arg(0)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

// ---- what stands around the driver ----

// The document reader alone: pages of the lines page read one after the
// other (no printer), what pclprint's own parsing adds to a lines page.
void BM_Reader_LinesPage(benchmark::State& state) {
  BenchRoot root;
  if (!root.ok()) {
    state.SkipWithError("no system root with the sample printer");
    return;
  }
  constexpr int kPages = 20;
  const std::string document = root.Document("lines.pdoc", LinesPage(), kPages);
  std::vector<host::DocCommand> page;
  for (auto _ : state) {
    host::DocumentReader reader;
    std::string error;
    if (!reader.Open(document, &error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    int pages = 0;
    while (reader.NextPage(&page, &error)) ++pages;
    if (!error.empty() || pages != kPages) {
      state.SkipWithError("the document was not read whole");
      return;
    }
  }
  state.counters["s_per_page"] =
      benchmark::Counter(kPages, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Reader_LinesPage)->Unit(benchmark::kMillisecond);

// ---- the driver alone ----

// The device and surface of the DC's driver, caught from one drawing call.
const PLAT_GDI_DEVICE* g_device = nullptr;
SURFOBJ* g_surface = nullptr;
BOOL CatchDevice(const PLAT_GDI_DEVICE* device, SURFOBJ* surface, const PLAT_GDI_DRAW* draw) {
  g_device = device;
  g_surface = surface;
  return PlatGdi_DefaultDispatch(device, surface, draw);
}

// A printer DC of the sample printer with a job and a page open, and the
// driver's entry `index` (its device and surface caught from one drawing
// call); null DC (the state skipped with the reason) when there is none.
HDC OpenDriverPage(benchmark::State& state, ULONG index, DRVFN** entry) {
  host::UsePrinterDevices();
  const std::u16string printer = plat::Utf8ToWide(host::kSamplePrinterName);
  HDC hdc = CreateDCW(u"WINSPOOL", printer.c_str(), nullptr, nullptr);
  DOCINFOW info{sizeof(DOCINFOW), u"driver", nullptr, nullptr, 0};
  if (hdc == nullptr || StartDocW(hdc, &info) <= 0 || StartPage(hdc) <= 0) {
    state.SkipWithError("no printer DC");
    return nullptr;
  }
  g_device = nullptr;
  const PFN_PlatGdi_Dispatch previous = PlatGdi_SetPathDispatcher(&CatchDevice);
  MoveToEx(hdc, 0, 0, nullptr);
  LineTo(hdc, 1, 1);
  PlatGdi_SetPathDispatcher(previous);
  *entry = nullptr;
  for (ULONG i = 0; g_device != nullptr && g_device->driver.pdrvfn != nullptr && i < g_device->driver.c; ++i) {
    if (g_device->driver.pdrvfn[i].iFunc == index) *entry = &g_device->driver.pdrvfn[i];
  }
  if (*entry == nullptr) {
    state.SkipWithError("the driver lacks the entry");
    AbortDoc(hdc);
    DeleteDC(hdc);
    return nullptr;
  }
  return hdc;
}

typedef BOOL (*PFN_DrvStrokePath)(SURFOBJ*, PATHOBJ*, CLIPOBJ*, XFORMOBJ*, BRUSHOBJ*, POINTL*, LINEATTRS*, MIX);

// The lines page's strokes straight to the driver's DrvStrokePath, one page
// a round on one job, with the objects the printer DC would hand it.
void BM_Driver_LinesPage(benchmark::State& state) {
  BenchRoot root;
  if (!root.ok()) {
    state.SkipWithError("no system root with the sample printer");
    return;
  }
  DRVFN* entry = nullptr;
  HDC hdc = OpenDriverPage(state, INDEX_DrvStrokePath, &entry);
  if (hdc == nullptr) return;
  const auto stroke = reinterpret_cast<PFN_DrvStrokePath>(entry->pfn);
  const int dpiX = GetDeviceCaps(hdc, LOGPIXELSX), dpiY = GetDeviceCaps(hdc, LOGPIXELSY);
  std::vector<PATHOBJ*> paths;
  for (int i = 0; i < kLines; ++i) {
    int x0, y0, x1, y1;
    Stroke(i, &x0, &y0, &x1, &y1);
    PATHOBJ* path = EngCreatePath();
    PATHOBJ_bMoveTo(path, POINTFIX{LTOFX(x0 * dpiX / 100), LTOFX(y0 * dpiY / 100)});
    const POINTFIX to{LTOFX(x1 * dpiX / 100), LTOFX(y1 * dpiY / 100)};
    PATHOBJ_bPolyLineTo(path, &to, 1);
    paths.push_back(path);
  }
  CLIPOBJ* clip = EngCreateClip();
  const RECTL page{0, 0, g_surface->sizlBitmap.cx, g_surface->sizlBitmap.cy};
  CLIPOBJ_vSetTrivial(clip, &page);
  XFORMOBJ xform{};
  XFORMOBJ_vInit(&xform, nullptr);
  BRUSHOBJ pen{};
  BRUSHOBJ_vInitSolid(&pen, EngColorRefToBgr(RGB(0, 0, 0)));
  LINEATTRS line{};
  LINEATTRS_vInitCosmetic(&line, 1);
  POINTL origin{0, 0};
  bool first = true;
  for (auto _ : state) {
    if (!first && StartPage(hdc) <= 0) {
      state.SkipWithError("the page cannot be started");
      break;
    }
    first = false;
    for (PATHOBJ* path : paths) {
      PATHOBJ_vEnumStart(path);
      if (!stroke(g_surface, path, clip, &xform, &pen, &origin, &line, MIX_COPYPEN)) {
        state.SkipWithError("the driver refused a stroke");
        break;
      }
    }
    if (EndPage(hdc) <= 0) {
      state.SkipWithError("the page cannot be sent");
      break;
    }
  }
  state.counters["s_per_page"] =
      benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  AbortDoc(hdc);
  DeleteDC(hdc);
  EngDeleteClip(clip);
  for (PATHOBJ* path : paths) EngDeletePath(path);
}
BENCHMARK(BM_Driver_LinesPage)->Unit(benchmark::kMillisecond)->UseRealTime();

typedef BOOL (*PFN_DrvTextOut)(SURFOBJ*, STROBJ*, FONTOBJ*, CLIPOBJ*, RECTL*, RECTL*, BRUSHOBJ*, BRUSHOBJ*, POINTL*,
                               MIX);
PFN_DrvTextOut g_textOut = nullptr;
double g_secondsInTextOut = 0;

BOOL TimedTextOut(SURFOBJ* so, STROBJ* str, FONTOBJ* font, CLIPOBJ* clip, RECTL* extra, RECTL* opaque,
                  BRUSHOBJ* fore, BRUSHOBJ* back, POINTL* origin, MIX mix) {
  const auto start = std::chrono::steady_clock::now();
  const BOOL ok = g_textOut(so, str, font, clip, extra, opaque, fore, back, origin, mix);
  g_secondsInTextOut += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return ok;
}

// The text page's 80 lines drawn through the printer DC, timing the time
// spent inside the driver's DrvTextOut (realising and downloading the font,
// writing the glyphs) and the page's start and end, which BM_Driver_LinesPage
// times too: together the driver's own share of the text page. The page's
// end is where the driver sends what the page drew, as much of the page's
// work as its drawing calls.
void BM_Driver_TextPage(benchmark::State& state) {
  BenchRoot root;
  if (!root.ok()) {
    state.SkipWithError("no system root with the sample printer");
    return;
  }
  DRVFN* textEntry = nullptr;
  HDC hdc = OpenDriverPage(state, INDEX_DrvTextOut, &textEntry);
  if (hdc == nullptr) return;
  // The driver's function table is the driver's own; its entry is wrapped
  // for the run and put back.
  g_textOut = reinterpret_cast<PFN_DrvTextOut>(textEntry->pfn);
  textEntry->pfn = reinterpret_cast<PFN>(&TimedTextOut);
  const int dpiX = GetDeviceCaps(hdc, LOGPIXELSX), dpiY = GetDeviceCaps(hdc, LOGPIXELSY);
  LOGFONTW lf{};
  lf.lfHeight = -9 * dpiY / 72;
  lf.lfWeight = FW_NORMAL;
  const std::u16string face = u"Liberation Sans";
  face.copy(lf.lfFaceName, LF_FACESIZE - 1);
  HFONT font = CreateFontIndirectW(&lf);
  HGDIOBJ old = SelectObject(hdc, font);
  SetBkMode(hdc, TRANSPARENT);
  bool first = true;
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    double pageCalls = 0;
    if (!first) {
      const auto start = Clock::now();
      const int started = StartPage(hdc);
      pageCalls += std::chrono::duration<double>(Clock::now() - start).count();
      if (started <= 0) {
        state.SkipWithError("the page cannot be started");
        break;
      }
    }
    first = false;
    g_secondsInTextOut = 0;
    for (int i = 0; i < 80; ++i) {
      const std::u16string line = u"The quick brown fox jumps over the lazy dog, line " +
                                  plat::Utf8ToWide(std::to_string(i + 1)) + u" of the page.";
      TextOutW(hdc, 50 * dpiX / 100, (30 + i * 12) * dpiY / 100, line.c_str(), static_cast<int>(line.size()));
    }
    const double inDriver = g_secondsInTextOut;
    const auto end = Clock::now();
    const int ended = EndPage(hdc);
    pageCalls += std::chrono::duration<double>(Clock::now() - end).count();
    if (ended <= 0) {
      state.SkipWithError("the page cannot be sent");
      break;
    }
    state.SetIterationTime(inDriver + pageCalls);
  }
  state.counters["s_per_page"] =
      benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  SelectObject(hdc, old);
  DeleteObject(font);
  AbortDoc(hdc);
  textEntry->pfn = reinterpret_cast<PFN>(g_textOut);
  DeleteDC(hdc);
}
BENCHMARK(BM_Driver_TextPage)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
