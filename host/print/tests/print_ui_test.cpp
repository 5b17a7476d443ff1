// Printing through both driver libraries: the printer DC calls the
// user-interface library's document events around the document, so the
// device mode it builds and the settings it hands over with its private
// escapes reach the graphics library's job.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/util.h"
#include "host/engine.h"
#include "host/install.h"
#include "host/print.h"
#include "plat/gdi_bridge.h"
#include "plat/spooler_admin.h"
#include "plat/sysroot.h"
#include "sysroot_fixture.h"
#include "win/error.h"
#include "win/winspool.h"
#include "xlinspect/inspect.h"
#include "xlinspect/placement.h"

namespace {

constexpr char kOnePage[] =
    "title One page\n"
    "page\n"
    "rect 100 100 400 300\n";

class PrintUiTest : public pcltest::SysRootTest {
 protected:
  void SetUp() override {
    pcltest::SysRootTest::SetUp();
    std::string error;
    ASSERT_TRUE(host::InstallSamplePrinter("", &error)) << error;
    ASSERT_TRUE(host::ParseDocument(kOnePage, &doc_, &error)) << error;
  }
  void TearDown() override {
    PlatGdi_SetDeviceProvider(nullptr);
    pcltest::SysRootTest::TearDown();
  }
  // Prints the document and reads its job file back.
  void Print(const std::string& docName, std::vector<xlinspect::Item>* items) {
    host::PrintResult result;
    std::string error;
    ASSERT_TRUE(host::PrintDocument(host::kSamplePrinterName, doc_, docName, &result, &error)) << error;
    xlinspect::Error parseError;
    ASSERT_TRUE(xlinspect::ParseFile(result.jobFile, items, &parseError)) << xlinspect::FormatError(parseError);
  }
  host::Document doc_;
};

TEST_F(PrintUiTest, TheJobCarriesTheUserInterfaceLibrarysDeviceMode) {
  // The user's own device mode of the printer asks for landscape pages. The
  // graphics library sees it only through the device mode that the
  // user-interface library builds at CREATEDCPRE and sends back in its
  // settings batch.
  const std::u16string name = plat::Utf8ToWide(host::kSamplePrinterName);
  HANDLE printer = nullptr;
  ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(name.c_str()), &printer, nullptr));
  std::vector<BYTE> full;
  std::string error;
  ASSERT_TRUE(host::BuildSetupDevmode(printer, name, &full, &error)) << error;
  auto* user = reinterpret_cast<DEVMODEW*>(full.data());
  user->dmDriverExtra = static_cast<WORD>(5872 - user->dmSize);  // the driver's device mode without the DC's tail
  user->dmOrientation = 2;                                       // landscape
  PRINTER_INFO_9W level9{user};
  ASSERT_TRUE(SetPrinterW(printer, 9, reinterpret_cast<LPBYTE>(&level9), 0));
  ClosePrinter(printer);

  std::vector<xlinspect::Item> items;
  Print("Quarterly report", &items);
  const xlinspect::Item* page = xlinspect::FindOperator(items, "BeginPage");
  ASSERT_NE(nullptr, page);
  // Landscape pages are turned onto the upright sheet, their tops to its
  // left edge.
  EXPECT_EQ(0, page->IntAttr("Orientation").value_or(-1));
  std::vector<xlinspect::PagePlacement> sides;
  xlinspect::Error placementError;
  ASSERT_TRUE(xlinspect::PagePlacements(items, &sides, &placementError)) << xlinspect::FormatError(placementError);
  ASSERT_EQ(1u, sides.size());
  ASSERT_FALSE(sides[0].drawings.empty());
  EXPECT_EQ("left", sides[0].drawings[0].up) << "landscape";
  EXPECT_EQ(1u, xlinspect::CountOperators(items, "EndPage"));
  EXPECT_EQ(1u, xlinspect::CountOperators(items, "EndSession"));

  // The document and user names reach the job's header.
  WCHAR userText[257] = {};
  ASSERT_NE(nullptr, UTIL_GetUserName(userText, 257));
  const std::string jobName = "@JOBN=Quarterly report";
  const std::string userName = "@USRN=" + plat::WideToUtf8(userText);
  int found = 0;
  for (const std::string& line : xlinspect::TextLines(items)) {
    if (line.find(jobName + "\"") != std::string::npos) found |= 1;
    if (line.find(userName + "\"") != std::string::npos) found |= 2;
  }
  EXPECT_EQ(3, found);
}

TEST_F(PrintUiTest, ResetDcBetweenPagesCarriesTheJobToTheNewDevice) {
  host::UsePrinterDevices();
  const std::u16string name = plat::Utf8ToWide(host::kSamplePrinterName);
  HDC hdc = CreateDCW(u"WINSPOOL", name.c_str(), nullptr, nullptr);
  ASSERT_NE(nullptr, hdc);
  DOCINFOW info{sizeof(DOCINFOW), u"Two orientations", nullptr, nullptr, 0};
  const int job = StartDocW(hdc, &info);
  ASSERT_GT(job, 0);
  std::string error;
  ASSERT_GT(StartPage(hdc), 0);
  ASSERT_TRUE(host::DrawPage(hdc, doc_.pages[0], &error)) << error;
  ASSERT_GT(EndPage(hdc), 0);

  DEVMODEW landscape{};
  landscape.dmSize = sizeof(DEVMODEW);
  landscape.dmSpecVersion = 0x401;
  landscape.dmFields = DM_ORIENTATION;
  landscape.dmOrientation = 2;
  ASSERT_EQ(hdc, ResetDCW(hdc, &landscape)) << GetLastError();
  // The new PDEV's working device mode has the new orientation (the sheet
  // already begun keeps its own: the graphics library's rule).
  std::vector<char> working(5872);
  ASSERT_EQ(1, ExtEscape(hdc, 0x5002, 0, nullptr, static_cast<int>(working.size()), working.data()));
  EXPECT_EQ(2, reinterpret_cast<const DEVMODEW*>(working.data())->dmOrientation);
  ASSERT_GT(StartPage(hdc), 0);
  ASSERT_TRUE(host::DrawPage(hdc, doc_.pages[0], &error)) << error;
  ASSERT_GT(EndPage(hdc), 0);
  ASSERT_GT(EndDoc(hdc), 0);
  ASSERT_TRUE(DeleteDC(hdc));

  const auto jobs = plat::spooler::JobFiles(name);
  ASSERT_EQ(1u, jobs.size()) << "one job across the reset";
  std::vector<xlinspect::Item> items;
  xlinspect::Error parseError;
  ASSERT_TRUE(xlinspect::ParseFile(jobs[0].path, &items, &parseError)) << xlinspect::FormatError(parseError);
  const auto pages = xlinspect::FindOperators(items, "BeginPage");
  ASSERT_EQ(2u, pages.size());
  EXPECT_EQ(1u, xlinspect::CountOperators(items, "BeginSession"));
  EXPECT_EQ(1u, xlinspect::CountOperators(items, "EndSession"));
}

}  // namespace
