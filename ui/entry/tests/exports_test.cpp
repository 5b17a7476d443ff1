// The export frame (trace lines, the resource module held for the call,
// the last error kept) and the exported entry points of pclui.so as the
// spooler finds them.
#include <cstring>

#include "core/capabilities.h"
#include "core/devmode_convert.h"
#include "core/trace.h"
#include "entry_test_support.h"
#include "ui/caps.h"
#include "ui/export_frame.h"
#include "win/error.h"

namespace {

using uitest::InstalledPrinterTest;

constexpr const char16_t* kLog = u"C:\\DEBUG_LOG\\WIN2000\\DDI_PRNUI_TRACE_LOG.txt";

class ExportTest : public InstalledPrinterTest {
 protected:
  void TearDown() override {
    // Tracing off again for the tests that follow in this process.
    uitest::WriteLayerFile(DriverFile(u"pcldrv.cfg"), "");
    UTIL_InitTraceLog();
    if (library_ != nullptr) FreeLibrary(library_);
    InstalledPrinterTest::TearDown();
  }
  // Entry and exit lines on.
  void TraceOn() {
    // The setting is written first, so that it is in place when tracing is set up on the next
    // line.
    uitest::WriteLayerFile(DriverFile(u"pcldrv.cfg"), "[LOG]\r\nLog=3\r\n");
    UTIL_InitTraceLog();
  }
  static std::string Log() { return uitest::ReadLayerFile(kLog); }
  template <typename F>
  F Export(const char* name) {
    // Loaded once and kept for later lookups. A failed load is recorded as a test failure and
    // gives a null pointer, as does a name the library lacks, so callers check before calling.
    if (library_ == nullptr) library_ = LoadLibraryW(DriverFile(u"pclui.so").c_str());
    EXPECT_NE(nullptr, library_);
    return library_ != nullptr ? reinterpret_cast<F>(GetProcAddress(library_, name)) : nullptr;
  }
  HMODULE library_ = nullptr;
};

TEST_F(ExportTest, FrameTracesAndKeepsTheLastError) {
  TraceOn();
  {
    UI_ExportFrame frame(u"DrvDeviceCapabilities");
    // Set while the frame is open: the value must survive the trace output that Leave writes.
    SetLastError(1234);
    // Leave hands back the value it logs, so a caller can return its result through it.
    EXPECT_EQ(0x1Fu, frame.Leave(u"DrvDeviceCapabilities RetValue = 0x%08lX", 0x1Fu));
    EXPECT_EQ(1234u, GetLastError());
  }
  {
    UI_ExportFrame frame(u"DevQueryPrintEx");
    frame.Leave(u"DevQueryPrintEx RetValue = %d", -1);
  }
  {
    // Left without a result (an early return): the frame still closes.
    UI_ExportFrame frame(u"DrvPrinterEvent");
  }
  {
    UI_ExportFrame frame(u"DrvSomething");
    // The text is logged as it stands, so a lone percent sign is not taken for a format.
    frame.LeaveVoid(u"DrvSomething 100%");
  }
  EXPECT_EQ(
      "IN <<DrvDeviceCapabilities\nOUT>>DrvDeviceCapabilities RetValue = 0x0000001F\n\n"
      "IN <<DevQueryPrintEx\nOUT>>DevQueryPrintEx RetValue = -1\n\n"
      "IN <<DrvPrinterEvent\nOUT>>DrvPrinterEvent RetValue = (none)\n\n"
      "IN <<DrvSomething\nOUT>>DrvSomething 100%\n\n",
      Log());
}

TEST_F(ExportTest, FrameHoldsTheResourceModuleForTheCall) {
  // The fixture's own use given back: nothing holds the module now.
  UTIL_LeaveResourceModule();
  EXPECT_EQ(nullptr, GetModuleHandleW(u"pclres.rsb"));
  {
    UI_ExportFrame outer(u"Outer");
    EXPECT_NE(nullptr, GetModuleHandleW(u"pclres.rsb"));
    {
      UI_ExportFrame inner(u"Inner");
      // The inner frame is left and then destroyed at the brace. Both together may give back one
      // use of the module, or the outer frame would lose it.
      inner.Leave(u"Inner RetValue = %d", 1);
    }
    // The inner call's leave does not free what the outer one still uses.
    EXPECT_NE(nullptr, GetModuleHandleW(u"pclres.rsb"));
    outer.Leave(u"Outer RetValue = %d", 1);
  }
  EXPECT_EQ(nullptr, GetModuleHandleW(u"pclres.rsb"));
  {
    UI_ExportFrame early(u"Early");
  }
  EXPECT_EQ(nullptr, GetModuleHandleW(u"pclres.rsb"));
  // Takes back the use given up at the start, so the fixture is left as it was set up.
  UTIL_EnterResourceModule();
}

TEST_F(ExportTest, TheLibraryExportsItsEntryPointsAndTracesThem) {
  TraceOn();
  auto caps = Export<DWORD (*)(HANDLE, PWSTR, WORD, PVOID, PDEVMODEW)>("DrvDeviceCapabilities");
  auto convert = Export<BOOL (*)(LPWSTR, PDEVMODEW, PDEVMODEW, PLONG, DWORD)>("DrvConvertDevMode");
  auto query = Export<BOOL (*)(DEVQUERYPRINT_INFO*)>("DevQueryPrintEx");
  auto profile = Export<BOOL (*)(HANDLE, PDEVMODEW, ULONG, void*, ULONG*, ULONG*)>("DrvQueryColorProfile");
  auto event = Export<BOOL (*)(LPWSTR, INT, DWORD, LPARAM)>("DrvPrinterEvent");
  auto upgrade = Export<BOOL (*)(DWORD, LPBYTE)>("DrvUpgradePrinter");
  auto init = Export<BOOL (*)(HINSTANCE, DWORD, LPVOID)>("DllInitialize");
  // Stops here if a lookup failed, because most of these pointers are called below.
  ASSERT_TRUE(caps && convert && query && profile && event && upgrade && init);
  ASSERT_NE(nullptr, GetProcAddress(library_, "GetUpgradedPrinterData"));
  ASSERT_NE(nullptr, GetProcAddress(library_, "DrvDocumentEvent"));

  // The library's trace settings are found in its own folder: its entry
  // point knew its module.
  const DWORD papers = caps(printer_, &printerName_[0], DC_PAPERS, nullptr, nullptr);
  // The direct call bypasses the exported entry point, so the log holds a single
  // DrvDeviceCapabilities pair.
  EXPECT_EQ(static_cast<DWORD>(CAPS_DeviceCapabilities(printer_, nullptr, DC_PAPERS, nullptr, nullptr)), papers);

  std::vector<BYTE> dm(UI_SHORT_DEVMODE_SIZE);
  // One byte short, so the call must fail and write the needed size back.
  LONG size = UI_SHORT_DEVMODE_SIZE - 1;
  SetLastError(0);
  EXPECT_FALSE(convert(&printerName_[0], nullptr, reinterpret_cast<DEVMODEW*>(dm.data()), &size, CDM_CONVERT));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER), GetLastError());
  EXPECT_EQ(UI_SHORT_DEVMODE_SIZE, size);

  DEVQUERYPRINT_INFO info = {};
  info.hPrinter = printer_;
  EXPECT_TRUE(query(&info));

  std::u16string name = printerName_;
  EXPECT_TRUE(event(&name[0], 99, 0, 0));
  SetLastError(0);
  EXPECT_FALSE(upgrade(2, nullptr));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_PARAMETER), GetLastError());
  // This call adds no lines to the log expected below.
  EXPECT_TRUE(init(nullptr, 0, nullptr));

  char expected[64];
  // The paper count comes from the printer, so the expected text is built from it: 12 would give
  // 0x0000000C.
  std::snprintf(expected, sizeof(expected), "0x%08X", papers);
  EXPECT_EQ(
      "IN <<DrvDeviceCapabilities\nOUT>>DrvDeviceCapabilities RetValue = " + std::string(expected) + "\n\n"
      "IN <<DrvConvertDevMode\nOUT>>DrvConvertDevMode RetValue = 0\n\n"
      "IN <<DevQueryPrintEx\nOUT>>DevQueryPrintEx RetValue = 1\n\n"
      "IN <<DrvPrinterEvent\nOUT>>DrvPrinterEvent RetValue = 1\n\n"
      "IN <<DrvUpgradePrinter\nOUT>>DrvUpgradePrinter RetValue = 0\n\n",
      Log());
}

}  // namespace
