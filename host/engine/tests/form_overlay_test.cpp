// Form overlays and separate jobs through the loaded graphics library: a
// form-creation job writes the overlay file, a job that uses it defines it
// once as the stream "MACRO" and executes it beneath every side, and a
// document sent as separate jobs arrives as that many identical jobs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine_job_fixture.h"
#include "render/pdev.h"
#include "win/file.h"

namespace {

using enginejob::StrokePathFn;
using xlinspect::Item;
using xlinspect::ItemKind;

typedef ULONG (*EscapeFn)(SURFOBJ*, ULONG, ULONG, PVOID, ULONG, PVOID);

constexpr DM_FEATURE_ID kFormOverlay = 339;  // 1 creates, 2 uses
constexpr DM_FEATURE_ID kOverlayName = 1829;
constexpr DM_FEATURE_ID kReverseOrder = 1312;
constexpr DM_FEATURE_ID kSeparateJobs = 1339;
constexpr ULONG kFullDevmode = 0x5005;
constexpr ULONG kSeparateJobRequest = 0x5030;
constexpr size_t kDevmodeBytes = 5872;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool Exists(const std::string& path) { return std::ifstream(path).good(); }

class FormOverlayTest : public enginejob::EngineJobTest {
 protected:
  PDEV* Pdev() { return reinterpret_cast<PDEV*>(device_.pdev); }

  // The device with the overlay mode and name; the full device mode (its
  // extension holds the name) reaches the driver by its private escape, as
  // the user-interface library sends it.
  void EnableOverlay(BYTE mode, const char16_t* name, bool reverse = false) {
    ASSERT_NO_FATAL_FAILURE(LoadSetupDevmode());
    ASSERT_EQ(DM_SetValueTyped(device_.devmode.data(), nullptr, kFormOverlay, DMT_UINT8, mode), DMR_OK);
    ASSERT_EQ(DM_SetValueTyped(device_.devmode.data(), nullptr, kOverlayName, DMT_TEXT, name), DMR_OK);
    if (reverse) {
      ASSERT_EQ(DM_SetValueTyped(device_.devmode.data(), nullptr, kReverseOrder, DMT_INT32, 1), DMR_OK);
    }
    ASSERT_NO_FATAL_FAILURE(Enable());  // with the device mode as changed here
    ASSERT_EQ(Escape(kFullDevmode, device_.devmode.data(), kDevmodeBytes), 1u);
  }
  void Reopen(BYTE mode, const char16_t* name, bool reverse = false) {
    EngUnlockSurface(surface_);
    surface_ = nullptr;
    host::DisableDevice(driver_, &device_);
    device_ = host::EngineDevice{};
    EnableOverlay(mode, name, reverse);
  }
  ULONG Escape(ULONG code, const void* in, size_t size) {
    return Entry<EscapeFn>(INDEX_DrvEscape)(surface_, code, static_cast<ULONG>(size), const_cast<void*>(in), 0,
                                            nullptr);
  }
  // One line starting at x on the current page.
  void Line(LONG x) { EXPECT_TRUE(StrokeLine(POINTL{x, 300}, POINTL{x + 50, 700})); }
  // A document of `pages` pages, page n with a line at 1000 + 100 n.
  void PrintPages(int pages) {
    StartJob(u"Form");
    for (int n = 0; n < pages; ++n) {
      ASSERT_TRUE(StartPage());
      Line(1000 + 100 * n);
      ASSERT_TRUE(SendPage());
    }
    EndJob();
  }
  std::vector<plat::spooler::JobFile> Jobs() {
    return plat::spooler::JobFiles(plat::Utf8ToWide(host::kSamplePrinterName));
  }
  // The printer's last job, parsed to its end.
  std::vector<Item> ReadLastJob() {
    std::vector<Item> items;
    const std::vector<plat::spooler::JobFile> jobs = Jobs();
    EXPECT_FALSE(jobs.empty());
    if (jobs.empty()) return items;
    xlinspect::Error error;
    EXPECT_TRUE(xlinspect::Parse(ReadFile(jobs.back().path), &items, &error)) << xlinspect::FormatError(error);
    return items;
  }
  // Creates the overlay "C:\Forms\letter.ovl" with one line at x = 111.
  std::string CreateForm() {
    EnableOverlay(1, u"C:\\Forms\\letter");
    StartJob(u"Form");
    EXPECT_TRUE(StartPage());
    Line(111);
    EXPECT_TRUE(SendPage());
    EXPECT_TRUE(StartPage());
    Line(222);  // only the first page becomes the form
    EXPECT_TRUE(SendPage());
    EndJob();
    return plat::ToHostPath(u"C:\\Forms\\letter.ovl");
  }
};

std::vector<int64_t> LineStarts(const std::vector<Item>& items) {
  std::vector<int64_t> xs;
  for (const Item* i : xlinspect::FindOperators(items, "SetCursor")) xs.push_back(i->IntAttr("Point", 0).value_or(-1));
  return xs;
}

TEST_F(FormOverlayTest, AFormCreationJobWritesItsFirstPageIntoTheOverlayFile) {
  const std::string form = CreateForm();
  ASSERT_TRUE(Exists(form)) << "the folder is created with the file";
  const std::string bytes = ReadFile(form);
  std::vector<Item> items;
  xlinspect::Error error;
  ASSERT_TRUE(xlinspect::Parse(bytes, &items, &error)) << xlinspect::FormatError(error);
  ASSERT_FALSE(items.empty());
  // The stream header and the page's drawing, nothing of a job or a page.
  EXPECT_EQ(items[0].kind, ItemKind::kStreamHeader);
  EXPECT_TRUE(xlinspect::TextLines(items).empty()) << "no PJL in a form";
  for (const char* op : {"BeginSession", "EndSession", "OpenDataSource", "BeginPage", "EndPage"})
    EXPECT_EQ(xlinspect::CountOperators(items, op), 0u) << op;
  EXPECT_EQ(LineStarts(items), (std::vector<int64_t>{111}));
  // Executed inside the using page's saved state, the form must leave the
  // graphics-state stack as it found it.
  EXPECT_EQ(xlinspect::CountOperators(items, "PushGS"), xlinspect::CountOperators(items, "PopGS"));
  EXPECT_EQ(Pdev()->jobState.recording, 0u);
  // The spooler's job receives nothing of the form.
  const std::vector<plat::spooler::JobFile> jobs = Jobs();
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(ReadFile(jobs[0].path).find("HP-PCL XL"), std::string::npos);
}

TEST_F(FormOverlayTest, AJobUsingTheFormDefinesItOnceAndExecutesItBeneathEverySide) {
  const std::string form = CreateForm();
  const std::string formBytes = ReadFile(form);
  ASSERT_FALSE(formBytes.empty());
  Reopen(2, u"C:\\Forms\\letter");
  PrintPages(3);
  const std::vector<Item> items = ReadLastJob();
  const std::vector<std::string> ops = xlinspect::OperatorNames(items);
  ASSERT_EQ(xlinspect::CountOperators(items, "BeginStream"), 1u);
  EXPECT_EQ(xlinspect::CountOperators(items, "EndStream"), 1u);
  EXPECT_EQ(xlinspect::CountOperators(items, "ExecStream"), 3u);
  const Item* begin = xlinspect::FindOperator(items, "BeginStream");
  EXPECT_EQ(begin->TextAttr("StreamName"), "MACRO");
  const Item* read = xlinspect::FindOperator(items, "ReadStream");
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->IntAttr("StreamDataLength"), static_cast<int64_t>(formBytes.size()));
  EXPECT_EQ(std::string(read->data.bytes.begin(), read->data.bytes.end()), formBytes);
  EXPECT_EQ(xlinspect::FindOperator(items, "ExecStream")->TextAttr("StreamName"), "MACRO");
  // Defined before the first page; on each page right after BeginPage,
  // inside a saved graphics state, before the page's own drawing.
  std::vector<std::string> expected;
  size_t firstPage = 0;
  while (firstPage < ops.size() && ops[firstPage] != "BeginPage") ++firstPage;
  for (size_t i = 0; i < firstPage; ++i) expected.push_back(ops[i]);
  const auto at = [&](const char* op) { return std::find(expected.begin(), expected.end(), op) - expected.begin(); };
  EXPECT_LT(at("OpenDataSource"), at("BeginStream")) << "a stream is defined inside the session";
  EXPECT_LT(at("ReadStream"), at("EndStream"));
  EXPECT_LT(at("EndStream"), static_cast<long>(expected.size()));
  size_t pages = 0;
  for (size_t i = 0; i + 3 < ops.size(); ++i) {
    if (ops[i] != "BeginPage") continue;
    ++pages;
    EXPECT_EQ(ops[i + 1], "PushGS");
    EXPECT_EQ(ops[i + 2], "ExecStream");
    EXPECT_EQ(ops[i + 3], "PopGS");
  }
  EXPECT_EQ(pages, 3u);
  EXPECT_EQ(LineStarts(items), (std::vector<int64_t>{1000, 1100, 1200}));
}

TEST_F(FormOverlayTest, AnImposedJobDefinesTheFormWithEachReplayedSide) {
  CreateForm();
  Reopen(2, u"C:\\Forms\\letter", /*reverse=*/true);
  PrintPages(3);
  const std::vector<Item> items = ReadLastJob();
  EXPECT_EQ(xlinspect::CountOperators(items, "BeginStream"), 3u);
  EXPECT_EQ(xlinspect::CountOperators(items, "ExecStream"), 3u);
  EXPECT_EQ(LineStarts(items), (std::vector<int64_t>{1200, 1100, 1000}));
}

TEST_F(FormOverlayTest, AnEmptyFormIsDeletedAndNothingIsDefined) {
  const std::string form = plat::ToHostPath(u"C:\\Forms\\empty.ovl");
  CreateDirectoryW(u"C:\\Forms", nullptr);
  { std::ofstream(form, std::ios::binary); }
  ASSERT_TRUE(Exists(form));
  EnableOverlay(2, u"C:\\Forms\\empty");
  PrintPages(2);
  const std::vector<Item> items = ReadJob();
  EXPECT_EQ(xlinspect::CountOperators(items, "BeginStream"), 0u);
  EXPECT_EQ(xlinspect::CountOperators(items, "ExecStream"), 0u);
  EXPECT_EQ(xlinspect::CountOperators(items, "BeginPage"), 2u);
  EXPECT_FALSE(Exists(form));
}

TEST_F(FormOverlayTest, AMissingOrRefusedFormFailsTheJobAtItsFirstPage) {
  for (const char16_t* name : {u"C:\\Forms\\missing", u"..\\..\\outside"}) {
    EnableOverlay(2, name);
    StartJob(u"Form");
    ASSERT_TRUE(StartPage());
    EXPECT_FALSE(StrokeLine(POINTL{10, 10}, POINTL{20, 20}));
    EXPECT_TRUE(Pdev()->jobState.state & JPS_ABORTED);
    EndDoc();
    EndDocPrinter(device_.printer);
    const std::string bytes = ReadFile(Jobs().back().path);
    EXPECT_EQ(bytes.find("MACRO"), std::string::npos);
    EngUnlockSurface(surface_);
    surface_ = nullptr;
    host::DisableDevice(driver_, &device_);
    device_ = host::EngineDevice{};
    }
}

TEST_F(FormOverlayTest, SeparateJobsSendTheWholeDocumentAsEachJob) {
  std::string error;
  HANDLE printer = nullptr;
  std::u16string printerName = plat::Utf8ToWide(host::kSamplePrinterName);
  ASSERT_TRUE(OpenPrinterW(&printerName[0], &printer, nullptr));
  ASSERT_TRUE(host::BuildSetupDevmode(printer, printerName, &device_.devmode, &error)) << error;
  ClosePrinter(printer);
  ASSERT_EQ(DM_SetValueTyped(device_.devmode.data(), nullptr, kSeparateJobs, DMT_INT32, 1), DMR_OK);
  ASSERT_TRUE(host::EnableDevice(driver_, host::kSamplePrinterName, &device_, &error)) << error;
  surface_ = EngLockSurface(device_.surface);
  ASSERT_NE(surface_, nullptr);

  StartJob(u"Separate");
  const DWORD request[2] = {1, 3};
  ASSERT_EQ(Escape(kSeparateJobRequest, request, sizeof request), 1u);
  for (int n = 0; n < 2; ++n) {
    ASSERT_TRUE(StartPage());
    Line(1000 + 100 * n);
    ASSERT_TRUE(SendPage());
  }
  EndJob();
  EXPECT_TRUE(Pdev()->layout.separateJobs);
  const std::vector<plat::spooler::JobFile> jobs = Jobs();
  ASSERT_EQ(jobs.size(), 3u);
  const std::string first = ReadFile(jobs[0].path);
  for (const auto& job : jobs) EXPECT_EQ(ReadFile(job.path), first) << job.path;
  std::vector<Item> items;
  xlinspect::Error parseError;
  ASSERT_TRUE(xlinspect::Parse(first, &items, &parseError)) << xlinspect::FormatError(parseError);
  EXPECT_EQ(xlinspect::CountOperators(items, "BeginSession"), 1u);
  EXPECT_EQ(xlinspect::CountOperators(items, "BeginPage"), 2u);
  EXPECT_EQ(LineStarts(items), (std::vector<int64_t>{1000, 1100}));
  EXPECT_FALSE(xlinspect::TextLines(items).empty()) << "each job carries the PJL header";
}

}  // namespace
