// A picture drawn into a memory DC's bitmap and a figure filled with a hatch
// brush, printed on the printer DC through the real graphics library: the
// job carries the picture as an image and the hatch as a raster pattern.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/install.h"
#include "host/print.h"
#include "plat/gdi_bridge.h"
#include "plat/spooler_admin.h"
#include "plat/sysroot.h"
#include "sysroot_fixture.h"
#include "win/wingdi.h"
#include "xlinspect/inspect.h"

namespace {

// Installs the sample printer before the test body runs, so a DC can be opened on it by name. The
// test fills a 24-bit bitmap through its memory pointer, selects it into a memory DC and copies it
// to the page at two sizes, then draws a hatched rectangle. Once the job has ended and the GDI
// objects are released, the spooled file is parsed and its operators are counted.
class MemoryDcPrintTest : public pcltest::SysRootTest {
 protected:
  void SetUp() override {
    pcltest::SysRootTest::SetUp();
    std::string error;
    ASSERT_TRUE(host::InstallSamplePrinter("", &error)) << error;
  }
};

TEST_F(MemoryDcPrintTest, BitmapOfAMemoryDcAndAHatchedFigureReachTheJob) {
  host::UsePrinterDevices();
  const std::u16string name = plat::Utf8ToWide(host::kSamplePrinterName);
  HDC dc = CreateDCW(u"WINSPOOL", name.c_str(), nullptr, nullptr);
  ASSERT_NE(nullptr, dc);
  HDC mem = CreateCompatibleDC(dc);
  ASSERT_NE(nullptr, mem);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = 64;
  info.bmiHeader.biHeight = 48;  // bottom-up
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  void* bits = nullptr;
  HGDIOBJ bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(nullptr, bitmap);
  BYTE* rows = static_cast<BYTE*>(bits);
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 64; ++x) {
      // DIB rows are padded to four bytes; 64 * 3 = 192 already is a multiple, so another width
      // may need a rounded stride here.
      BYTE* p = rows + y * 64 * 3 + x * 3;
      // Bytes go blue, green, red; the largest values, 4 * 63 = 252 and 5 * 47 = 235, still fit a
      // byte.
      p[0] = static_cast<BYTE>(4 * x);
      p[1] = static_cast<BYTE>(5 * y);
      p[2] = 200;
    }
  }
  HGDIOBJ first = SelectObject(mem, bitmap);
  DOCINFOW doc{sizeof(DOCINFOW), u"memory dc", nullptr, nullptr, 0};
  ASSERT_GT(StartDocW(dc, &doc), 0);
  ASSERT_GT(StartPage(dc), 0);
  EXPECT_TRUE(BitBlt(dc, 300, 300, 64, 48, mem, 0, 0, SRCCOPY));
  EXPECT_TRUE(StretchBlt(dc, 600, 300, 256, 192, mem, 0, 0, 64, 48, SRCCOPY));
  HBRUSH hatch = CreateHatchBrush(HS_DIAGCROSS, RGB(0, 0, 255));
  HGDIOBJ oldBrush = SelectObject(dc, hatch);
  EXPECT_TRUE(Rectangle(dc, 300, 800, 900, 1200));
  SelectObject(dc, oldBrush);
  ASSERT_GT(EndPage(dc), 0);
  ASSERT_GT(EndDoc(dc), 0);
  // A bitmap still selected into a DC cannot be deleted, so the first one goes back before
  // DeleteObject.
  SelectObject(mem, first);
  EXPECT_TRUE(DeleteObject(bitmap));
  EXPECT_TRUE(DeleteObject(hatch));
  EXPECT_TRUE(DeleteDC(mem));
  EXPECT_TRUE(DeleteDC(dc));

  const auto jobs = plat::spooler::JobFiles(name);
  ASSERT_EQ(1u, jobs.size());
  std::vector<xlinspect::Item> items;
  xlinspect::Error parseError;
  ASSERT_TRUE(xlinspect::ParseFile(jobs[0].path, &items, &parseError)) << xlinspect::FormatError(parseError);
  // One image comes from BitBlt and one from StretchBlt, which enlarges the same bitmap four times
  // each way.
  EXPECT_EQ(2u, xlinspect::CountOperators(items, "BeginImage"));
  EXPECT_EQ(2u, xlinspect::CountOperators(items, "EndImage"));
  EXPECT_GE(xlinspect::CountOperators(items, "BeginRastPattern"), 1u);
  EXPECT_EQ(0, PlatGdi_LiveDCs());
}

}  // namespace
