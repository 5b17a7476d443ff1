// ExtEscape on a printer DC against a recording driver: the code, sizes and
// blocks reach DrvEscape as the application gave them and the driver's
// answer comes back as an int.
#include <gtest/gtest.h>

#include <string>

#include "plat/ddi_engine.h"
#include "plat/gdi_bridge.h"
#include "fake_printer.h"
#include "sysroot_fixture.h"
#include "win/error.h"
#include "win/winddi.h"
#include "win/wingdi.h"
#include "win/winspool.h"

namespace {

struct EscapeCall {
  bool surface = false;
  ULONG code = 0, inSize = 0, outSize = 0;
  // The blocks are kept as addresses, to prove that the driver gets the application's own buffers
  // and not copies of them.
  const void* in = nullptr;
  void* out = nullptr;
  // Tells "the driver was not reached" apart from "reached with zeros", which the other members
  // cannot do.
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
  // A count of 0 leaves the table's one entry out of the driver's reach, which makes a driver
  // without DrvEscape. The flag is read at open time, so changing it does not affect a DC that
  // already exists.
  return pcltest::OpenFakeDevice(printer, pcltest::FakeDriver(g_table, g_withEscape ? 1u : 0u), SIZEL{100, 100},
                                 device);
}

const PLAT_GDI_DEVICE_PROVIDER kProvider = {&FakeOpen, &pcltest::CloseFakeDevice, nullptr, nullptr, nullptr};

class PrinterDcEscapeTest : public pcltest::SysRootTest {
 protected:
  void SetUp() override {
    pcltest::SysRootTest::SetUp();
    ASSERT_TRUE(pcltest::AddTestPrinter(kPrinter, u"Escape Test Driver"));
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
    // EXPECT rather than ASSERT, because a gtest ASSERT returns without a value and cannot stand
    // in a function that returns an HDC.
    EXPECT_NE(nullptr, dc_) << GetLastError();
    return dc_;
  }
  HDC dc_ = nullptr;
};

TEST_F(PrinterDcEscapeTest, PassesTheCallToTheDriverAsItIs) {
  Open();
  // The block sizes differ, 3 in and 5 out, so a mix-up of the two sizes or blocks would fail the
  // checks.
  const char in[3] = {1, 2, 3};
  char out[5] = {};
  g_answer = 4209;
  // The code has bits set above the low 16, so cutting it down on the way would show in
  // g_call.code.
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
  // Clears the error left by earlier calls, so the code checked below comes from this ExtEscape.
  SetLastError(0);
  EXPECT_EQ(ExtEscape(dc_, SETCOPYCOUNT, -1, block, 0, nullptr), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_EQ(ExtEscape(dc_, SETCOPYCOUNT, 4, block, -4, block), 0);
  EXPECT_EQ(g_call.calls, 0) << "negative sizes never reach the driver";
  // The address of a local int is no DC handle, and the call must fail before the driver is
  // reached.
  int notADc = 0;
  EXPECT_EQ(ExtEscape(&notADc, SETCOPYCOUNT, 4, block, 0, nullptr), 0);
  EXPECT_EQ(g_call.calls, 0);
  DeleteDC(dc_);
  dc_ = nullptr;

  // Set after the first DC is deleted and before the next is opened, since FakeOpen reads it while
  // opening.
  g_withEscape = false;
  Open();
  EXPECT_EQ(ExtEscape(dc_, QUERYESCSUPPORT, 2, block, 0, nullptr), 0) << "a driver without DrvEscape supports none";
}

}  // namespace
