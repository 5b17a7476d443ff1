// ExtEscape on a printer DC against a recording driver: the code, sizes and
// blocks reach DrvEscape as the application gave them and the driver's
// answer comes back as an int.
#include <gtest/gtest.h>

#include <string>

#include "plat/ddi_engine.h"
#include "plat/gdi_bridge.h"
#include "sysroot_fixture.h"
#include "win/error.h"
#include "win/winddi.h"
#include "win/wingdi.h"
#include "win/winspool.h"

namespace {

struct EscapeCall {
  bool surface = false;
  ULONG code = 0, inSize = 0, outSize = 0;
  const void* in = nullptr;
  void* out = nullptr;
  int calls = 0;
};
EscapeCall g_call;
ULONG g_answer = 1;
bool g_withEscape = true;

ULONG FakeEscape(SURFOBJ* so, ULONG code, ULONG cjIn, PVOID pvIn, ULONG cjOut, PVOID pvOut) {
  g_call.surface = so != nullptr;
  g_call.code = code;
  g_call.inSize = cjIn;
  g_call.in = pvIn;
  g_call.outSize = cjOut;
  g_call.out = pvOut;
  g_call.calls++;
  return g_answer;
}

DRVFN g_table[] = {{INDEX_DrvEscape, reinterpret_cast<PFN>(&FakeEscape)}};

const char16_t kPrinter[] = u"Escape Test Printer";

BOOL FakeOpen(LPCWSTR printer, const DEVMODEW*, PLAT_GDI_DEVICE* device) {
  HANDLE h = nullptr;
  if (!OpenPrinterW(const_cast<LPWSTR>(printer), &h, nullptr)) return FALSE;
  HDEV hdev = PlatDdi_CreateDevice();
  HSURF surface = EngCreateDeviceSurface(nullptr, SIZEL{100, 100}, BMF_24BPP);
  EngAssociateSurface(surface, hdev, 0);
  device->driver = DRVENABLEDATA{DDI_DRIVER_VERSION_NT5, g_withEscape ? 1u : 0u, g_table};
  device->surface = surface;
  device->printer = h;
  device->pageSize = SIZEL{100, 100};
  device->dpiX = device->dpiY = 600;
  device->physicalSize = SIZEL{100, 100};
  device->context = hdev;
  return TRUE;
}

void FakeClose(PLAT_GDI_DEVICE* device) {
  EngDeleteSurface(device->surface);
  PlatDdi_DeleteDevice(static_cast<HDEV>(device->context));
  ClosePrinter(device->printer);
}

const PLAT_GDI_DEVICE_PROVIDER kProvider = {&FakeOpen, &FakeClose, nullptr, nullptr, nullptr};

class PrinterDcEscapeTest : public pcltest::SysRootTest {
 protected:
  void SetUp() override {
    pcltest::SysRootTest::SetUp();
    DRIVER_INFO_2W d{3, const_cast<LPWSTR>(u"Escape Test Driver"), nullptr, const_cast<LPWSTR>(u"pclgfx.so"),
                     const_cast<LPWSTR>(u"x.ddd"), const_cast<LPWSTR>(u"pclui.so")};
    ASSERT_TRUE(AddPrinterDriverW(nullptr, 2, reinterpret_cast<LPBYTE>(&d))) << GetLastError();
    PRINTER_INFO_2W p{};
    p.pPrinterName = const_cast<LPWSTR>(kPrinter);
    p.pPortName = const_cast<LPWSTR>(u"FILE:");
    p.pDriverName = const_cast<LPWSTR>(u"Escape Test Driver");
    HANDLE h = AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&p));
    ASSERT_NE(nullptr, h) << GetLastError();
    ClosePrinter(h);
    g_call = EscapeCall{};
    g_answer = 1;
    g_withEscape = true;
    PlatGdi_SetDeviceProvider(&kProvider);
  }
  void TearDown() override {
    if (dc_) DeleteDC(dc_);
    PlatGdi_SetDeviceProvider(nullptr);
    pcltest::SysRootTest::TearDown();
  }
  HDC Open() {
    dc_ = CreateDCW(u"WINSPOOL", kPrinter, nullptr, nullptr);
    EXPECT_NE(nullptr, dc_) << GetLastError();
    return dc_;
  }
  HDC dc_ = nullptr;
};

TEST_F(PrinterDcEscapeTest, PassesTheCallToTheDriverAsItIs) {
  Open();
  const char in[3] = {1, 2, 3};
  char out[5] = {};
  g_answer = 4209;
  EXPECT_EQ(ExtEscape(dc_, 0x10005020, 3, in, 5, out), 4209);
  EXPECT_EQ(g_call.calls, 1);
  EXPECT_TRUE(g_call.surface);
  EXPECT_EQ(g_call.code, 0x10005020u) << "the driver picks the low 16 bits itself";
  EXPECT_EQ(g_call.inSize, 3u);
  EXPECT_EQ(g_call.in, in);
  EXPECT_EQ(g_call.outSize, 5u);
  EXPECT_EQ(g_call.out, out);

  // No document is needed, and no blocks at all may be passed.
  g_answer = 0xFFFFFFFFu;
  EXPECT_EQ(ExtEscape(dc_, QUERYESCSUPPORT, 0, nullptr, 0, nullptr), -1) << "the driver's -1 comes back as -1";
  EXPECT_EQ(g_call.in, nullptr);
  EXPECT_EQ(g_call.out, nullptr);
}

TEST_F(PrinterDcEscapeTest, RefusesWhatCannotReachTheDriver) {
  Open();
  char block[4] = {};
  SetLastError(0);
  EXPECT_EQ(ExtEscape(dc_, SETCOPYCOUNT, -1, block, 0, nullptr), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_EQ(ExtEscape(dc_, SETCOPYCOUNT, 4, block, -4, block), 0);
  EXPECT_EQ(g_call.calls, 0) << "negative sizes never reach the driver";
  int notADc = 0;
  EXPECT_EQ(ExtEscape(&notADc, SETCOPYCOUNT, 4, block, 0, nullptr), 0);
  EXPECT_EQ(g_call.calls, 0);
  DeleteDC(dc_);
  dc_ = nullptr;

  g_withEscape = false;
  Open();
  EXPECT_EQ(ExtEscape(dc_, QUERYESCSUPPORT, 2, block, 0, nullptr), 0) << "a driver without DrvEscape supports none";
}

}  // namespace
