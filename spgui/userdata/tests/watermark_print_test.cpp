// The watermark of the user's document settings on printed pages: chosen
// and stored through the special-pages settings of the sample printer,
// drawn at every page end by the driver's page event through the printer
// DC, read back from the job with the stream inspector.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "framework/settings_session.h"
#include "host/print.h"
#include "plat/gdi_bridge.h"
#include "plat/spooler_admin.h"
#include "printed_job.h"
#include "session_fixture.h"
#include "ui/docevent.h"
#include "userdata/watermarks.h"
#include "xlinspect/placement.h"

namespace fs = std::filesystem;

namespace {

using Qzpf::CWaterMarkList;

class WatermarkPrintTest : public spguitest::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    StartSession();
    CWaterMarkList::Release();
    const std::string fonts = plat::ToHostPath(u"C:\\Windows\\Fonts");
    fs::create_directories(fonts);
    fs::copy_file(fs::path(PCLDRV_FONT_DIR) / "liberation" / "LiberationSans-Regular.ttf",
                  fs::path(fonts) / "LiberationSans-Regular.ttf", fs::copy_options::overwrite_existing);
    name_ = plat::Utf8ToWide(host::kSamplePrinterName);
    HANDLE h = nullptr;
    ASSERT_TRUE(OpenPrinterW(&name_[0], &h, nullptr));
    DEVMODEW* dm = nullptr;
    ASSERT_EQ(1, UI_DocEventCopyDevmode(h, nullptr, &dm));
    ClosePrinter(h);
    ASSERT_NE(nullptr, dm);
    printDevmode_.assign(reinterpret_cast<BYTE*>(dm), reinterpret_cast<BYTE*>(dm) + UI_CONTEXT_DEVMODE_SIZE);
    UI_DocEventFreeDevmode(dm);
    host::UsePrinterDevices();
  }
  void TearDown() override {
    PlatGdi_SetDeviceProvider(nullptr);
    CWaterMarkList::Release();
    SessionTest::TearDown();
  }
  // Chooses the watermark as the menu does and keeps the document
  // settings as the sheet's OK does.
  void Choose(const std::u16string& name) {
    ASSERT_EQ(CWaterMarkList::GetInstance(Data())->Select(Data(), name), S_OK);
    ASSERT_EQ(Data()->SaveSettings(printer_, Qzpf::kSettingsKindDocument), S_OK);
  }
  uitest::PrintedJob Print(int pages) {
    for (const auto& job : plat::spooler::JobFiles(name_)) plat::spooler::DeleteJob(job.id);
    return uitest::PrintLines(name_, printDevmode_.data(), pages, u"Watermarked");
  }

  std::u16string name_;
  std::vector<BYTE> printDevmode_;
};

TEST_F(WatermarkPrintTest, EveryPageCarriesTheChosenTextWatermark) {
  const uitest::PrintedJob plain = Print(2);
  ASSERT_EQ(plain.pages.size(), 2u);
  const int plainPaints = uitest::CountOperators(plain.pages[0], "PaintPath");

  ASSERT_NO_FATAL_FAILURE(Choose(u"Confidential"));
  const uitest::PrintedJob marked = Print(3);
  ASSERT_EQ(marked.pages.size(), 3u);
  for (size_t p = 0; p < marked.pages.size(); ++p) {
    EXPECT_GT(uitest::CountOperators(marked.pages[p], "PaintPath"), plainPaints) << "page " << p + 1;
  }
}

}  // namespace

namespace {

// Pages with nothing of their own: what the job draws is the watermark.
std::vector<xlinspect::PagePlacement> PrintBlank(const std::u16string& printer, const void* devmode, int pages) {
  for (const auto& job : plat::spooler::JobFiles(printer)) plat::spooler::DeleteJob(job.id);
  HDC dc = CreateDCW(nullptr, printer.c_str(), nullptr, static_cast<const DEVMODEW*>(devmode));
  EXPECT_NE(dc, nullptr);
  std::vector<xlinspect::PagePlacement> placements;
  if (!dc) return placements;
  DOCINFOW info{sizeof(DOCINFOW), u"Blank", nullptr, nullptr, 0};
  EXPECT_GT(StartDocW(dc, &info), 0);
  for (int p = 0; p < pages; ++p) {
    EXPECT_GT(StartPage(dc), 0);
    EXPECT_GT(EndPage(dc), 0);
  }
  EXPECT_GT(EndDoc(dc), 0);
  DeleteDC(dc);
  const auto jobs = plat::spooler::JobFiles(printer);
  EXPECT_FALSE(jobs.empty());
  if (jobs.empty()) return placements;
  std::vector<xlinspect::Item> items;
  xlinspect::Error error;
  EXPECT_TRUE(xlinspect::ParseFile(jobs.back().path, &items, &error)) << xlinspect::FormatError(error);
  EXPECT_TRUE(xlinspect::PagePlacements(items, &placements, &error)) << xlinspect::FormatError(error);
  return placements;
}

}  // namespace
