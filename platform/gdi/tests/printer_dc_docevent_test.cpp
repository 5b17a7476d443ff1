// The printer DC calling the driver's user-interface library around the
// document: the order of the document events among the Drv* calls, the
// device mode the library hands out reaching the driver, the refusals, and
// ResetDCW.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plat/ddi_engine.h"
#include "plat/gdi_bridge.h"
#include "plat/spooler_admin.h"
#include "fake_printer.h"
#include "sysroot_fixture.h"
#include "win/error.h"
#include "win/winddi.h"
#include "win/winddiui.h"
#include "win/wingdi.h"
#include "win/winspool.h"

namespace {

// One trace shared by the library, driver and provider fakes, so a test can check the order across
// all three. Entries pile up until Take() empties it.
std::vector<std::string> g_log;
int g_refuseEvent = 0;        // the event the library answers with failure
bool g_withUi = true;
DEVMODEW g_handed{};          // what the library hands out at the PRE events
// The recorded pointers are kept as bare addresses and compared by identity. None is read through
// later, so it does not matter whether the structure behind it still exists.
const void* g_openedWith = nullptr;
const void* g_resetWith = nullptr;
const void* g_postGot = nullptr;
const void* g_startDocInfo = nullptr;
HANDLE g_eventPrinter = nullptr;
// An arbitrary handle value. FakeOpenUi hands it out and the tests check that the same value comes
// back as the event's printer, so it is compared but not opened.
HANDLE g_uiPrinter = reinterpret_cast<HANDLE>(0x5150);

const char* EventName(int event) {
  switch (event) {
    case DOCUMENTEVENT_CREATEDCPRE: return "CREATEDCPRE";
    case DOCUMENTEVENT_CREATEDCPOST: return "CREATEDCPOST";
    case DOCUMENTEVENT_RESETDCPRE: return "RESETDCPRE";
    case DOCUMENTEVENT_RESETDCPOST: return "RESETDCPOST";
    case DOCUMENTEVENT_STARTDOC: return "STARTDOC";
    case DOCUMENTEVENT_STARTPAGE: return "STARTPAGE";
    case DOCUMENTEVENT_ENDPAGE: return "ENDPAGE";
    case DOCUMENTEVENT_ENDDOC: return "ENDDOC";
    case DOCUMENTEVENT_DELETEDC: return "DELETEDC";
    case DOCUMENTEVENT_STARTDOCPOST: return "STARTDOCPOST";
    default: return "other";
  }
}

// Logs the event before deciding the answer, so a refused event still shows in the trace. Each
// refusal test depends on that to tell "asked and refused" from "not asked".
int FakeDocumentEvent(HANDLE printer, HDC, int event, ULONG inSize, PVOID in, ULONG outSize, PVOID out) {
  g_log.push_back(EventName(event));
  g_eventPrinter = printer;
  // At the PRE events the out block is a slot for one pointer. The slot is filled even when the
  // event is then refused by the last line, so a caller can hold g_handed and a failure at once.
  if (event == DOCUMENTEVENT_CREATEDCPRE || event == DOCUMENTEVENT_RESETDCPRE) {
    if (outSize < sizeof(DEVMODEW*) || out == nullptr) return DOCUMENTEVENT_FAILURE;
    *static_cast<DEVMODEW**>(out) = &g_handed;
  }
  // The in block holds a pointer to the device mode, not the device mode itself, so one level is
  // followed to get the address that is compared with g_handed.
  if ((event == DOCUMENTEVENT_CREATEDCPOST || event == DOCUMENTEVENT_RESETDCPOST) && inSize >= sizeof(void*)) {
    g_postGot = *static_cast<void**>(in);
  }
  if (event == DOCUMENTEVENT_STARTDOC && inSize >= sizeof(void*)) g_startDocInfo = *static_cast<void**>(in);
  return event == g_refuseEvent ? DOCUMENTEVENT_FAILURE : DOCUMENTEVENT_SUCCESS;
}

BOOL FakeStartDoc(SURFOBJ*, LPWSTR, DWORD) {
  g_log.push_back("DrvStartDoc");
  return TRUE;
}
BOOL FakeStartPage(SURFOBJ*) {
  g_log.push_back("DrvStartPage");
  return TRUE;
}
BOOL FakeSendPage(SURFOBJ*) {
  g_log.push_back("DrvSendPage");
  return TRUE;
}
BOOL FakeEndDoc(SURFOBJ*, FLONG fl) {
  // Any non-zero flag is logged as an abort, which lets the tests tell a dropped document from one
  // that ended normally.
  g_log.push_back(fl ? "DrvEndDoc(abort)" : "DrvEndDoc");
  return TRUE;
}
// The casts to PFN drop the signatures. A fake whose parameters drift from its Drv* prototype
// would still compile and then be called wrongly.
DRVFN g_table[] = {{INDEX_DrvStartDoc, reinterpret_cast<PFN>(&FakeStartDoc)},
                   {INDEX_DrvStartPage, reinterpret_cast<PFN>(&FakeStartPage)},
                   {INDEX_DrvSendPage, reinterpret_cast<PFN>(&FakeSendPage)},
                   {INDEX_DrvEndDoc, reinterpret_cast<PFN>(&FakeEndDoc)}};

const char16_t kPrinter[] = u"Event Test Printer";

// Records and logs after the device has opened, so a failed open leaves neither an "open" entry
// nor a changed g_openedWith.
BOOL FakeOpen(LPCWSTR printer, const DEVMODEW* devmode, PLAT_GDI_DEVICE* device) {
  if (!pcltest::OpenFakeDevice(printer, pcltest::FakeDriver(g_table), SIZEL{100, 100}, device)) return FALSE;
  g_openedWith = devmode;
  g_log.push_back("open");
  return TRUE;
}
void FakeClose(PLAT_GDI_DEVICE* device) {
  pcltest::CloseFakeDevice(device);
  g_log.push_back("close");
}
bool g_refuseReset = false;
// The entry and the pointer are recorded before the refusal is decided, so a refused reset still
// appears as "reset". The refusal returns before the surface is touched, which is what lets the
// old device be drawn on afterwards.
BOOL FakeReset(PLAT_GDI_DEVICE* device, const DEVMODEW* devmode) {
  g_log.push_back("reset");
  g_resetWith = devmode;
  if (g_refuseReset) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return FALSE;
  }
  // A successful reset swaps the surface inside the same device: the old one is deleted, then one
  // of equal size is made for the same context, which serves as the HDEV.
  EngDeleteSurface(device->surface);
  device->surface = pcltest::NewFakeSurface(static_cast<HDEV>(device->context), SIZEL{100, 100});
  return TRUE;
}
BOOL FakeOpenUi(LPCWSTR, PLAT_GDI_UI* ui) {
  // Returns before filling in the interface or logging, so a run without a library has no "openUi"
  // in its trace.
  if (!g_withUi) return FALSE;
  ui->documentEvent = &FakeDocumentEvent;
  ui->printer = g_uiPrinter;
  g_log.push_back("openUi");
  return TRUE;
}
void FakeCloseUi(PLAT_GDI_UI*) { g_log.push_back("closeUi"); }

const PLAT_GDI_DEVICE_PROVIDER kWithUi = {&FakeOpen, &FakeClose, &FakeReset, &FakeOpenUi, &FakeCloseUi};
// The null third slot is the missing reset; ResetDcRefusals expects ERROR_NOT_SUPPORTED from a DC
// opened through this table.
const PLAT_GDI_DEVICE_PROVIDER kWithoutReset = {&FakeOpen, &FakeClose, nullptr, &FakeOpenUi, &FakeCloseUi};

class PrinterDcDocEventTest : public pcltest::SysRootTest {
 protected:
  // The globals outlive a test, so they are put back here before the provider is installed. A test
  // starts with an empty trace, no refusals and a library present.
  void SetUp() override {
    pcltest::SysRootTest::SetUp();
    ASSERT_TRUE(pcltest::AddTestPrinter(kPrinter, u"Event Test Driver"));
    g_log.clear();
    g_refuseEvent = 0;
    g_withUi = true;
    g_refuseReset = false;
    g_openedWith = g_resetWith = g_postGot = g_startDocInfo = nullptr;
    PlatGdi_SetDeviceProvider(&kWithUi);
  }
  void TearDown() override {
    // The DC goes before the live count is taken and while the provider is still installed. A test
    // that deletes the DC itself must set dc_ to null, or it would be deleted a second time here.
    if (dc_) DeleteDC(dc_);
    EXPECT_EQ(0, PlatGdi_LiveDCs());
    PlatGdi_SetDeviceProvider(nullptr);
    pcltest::SysRootTest::TearDown();
  }
  std::vector<std::string> Take() {
    std::vector<std::string> log;
    // The swap leaves g_log empty, so each call returns just what happened since the one before.
    // Tests also call it without using the result, to drop set-up entries.
    log.swap(g_log);
    return log;
  }
  HDC dc_ = nullptr;
};

using Log = std::vector<std::string>;

TEST_F(PrinterDcDocEventTest, EventsBracketTheDriversCallsAsTheEngineDoes) {
  // The application passes a device mode of its own so that the checks can tell the two apart: the
  // driver must be opened with &g_handed, not with &app.
  DEVMODEW app{};
  app.dmSize = sizeof(DEVMODEW);
  dc_ = CreateDCW(u"WINSPOOL", kPrinter, nullptr, &app);
  ASSERT_NE(nullptr, dc_) << GetLastError();
  EXPECT_EQ((Log{"openUi", "CREATEDCPRE", "open", "CREATEDCPOST"}), Take());
  EXPECT_EQ(&g_handed, g_openedWith) << "the driver gets what the library handed out";
  EXPECT_EQ(&g_handed, g_postGot) << "CREATEDCPOST gets it back to free";
  EXPECT_EQ(g_uiPrinter, g_eventPrinter);

  DOCINFOW info{sizeof(DOCINFOW), u"Doc", nullptr, nullptr, 0};
  ASSERT_GT(StartDocW(dc_, &info), 0);
  EXPECT_EQ(&info, g_startDocInfo);
  ASSERT_GT(StartPage(dc_), 0);
  ASSERT_GT(EndPage(dc_), 0);
  ASSERT_GT(EndDoc(dc_), 0);
  // Each event comes before the driver call it belongs to. Only the start of the document has a
  // second event after the driver's call, and ENDPAGE is the one that precedes DrvSendPage.
  EXPECT_EQ((Log{"STARTDOC", "DrvStartDoc", "STARTDOCPOST", "STARTPAGE", "DrvStartPage", "ENDPAGE", "DrvSendPage",
                 "ENDDOC", "DrvEndDoc"}),
            Take());

  // ResetDCW between documents: a new device for what RESETDCPRE handed out.
  DEVMODEW other{};
  other.dmSize = sizeof(DEVMODEW);
  EXPECT_EQ(dc_, ResetDCW(dc_, &other));
  EXPECT_EQ((Log{"RESETDCPRE", "reset", "RESETDCPOST"}), Take());
  EXPECT_EQ(&g_handed, g_resetWith);
  EXPECT_EQ(&g_handed, g_postGot);

  ASSERT_TRUE(DeleteDC(dc_));
  dc_ = nullptr;
  EXPECT_EQ((Log{"DELETEDC", "close", "closeUi"}), Take());
}

TEST_F(PrinterDcDocEventTest, RefusedEventsStopWhatTheyGuard) {
  // CREATEDCPRE refused: no DC, no device; the library still hears the end.
  g_refuseEvent = DOCUMENTEVENT_CREATEDCPRE;
  // The result is not stored in dc_, since there is no DC to delete. The trace has neither "open"
  // nor "close", yet CREATEDCPOST follows the refused PRE event.
  EXPECT_EQ(nullptr, CreateDCW(nullptr, kPrinter, nullptr, nullptr));
  EXPECT_EQ((Log{"openUi", "CREATEDCPRE", "CREATEDCPOST", "DELETEDC", "closeUi"}), Take());

  g_refuseEvent = 0;
  dc_ = CreateDCW(nullptr, kPrinter, nullptr, nullptr);
  ASSERT_NE(nullptr, dc_);
  Take();
  DOCINFOW info{sizeof(DOCINFOW), u"Doc", nullptr, nullptr, 0};

  // STARTDOC refused: the driver never starts the document.
  g_refuseEvent = DOCUMENTEVENT_STARTDOC;
  EXPECT_EQ(SP_ERROR, StartDocW(dc_, &info));
  EXPECT_EQ((Log{"STARTDOC"}), Take());
  EXPECT_TRUE(plat::spooler::JobFiles(kPrinter).empty());

  // STARTDOCPOST refused (a warning cancelled): the started job is dropped.
  g_refuseEvent = DOCUMENTEVENT_STARTDOCPOST;
  EXPECT_EQ(SP_ERROR, StartDocW(dc_, &info));
  // By now DrvStartDoc has succeeded, so the driver must be told to end the document; the trace
  // shows that as DrvEndDoc with the abort flag set.
  EXPECT_EQ(static_cast<DWORD>(ERROR_CANCELLED), GetLastError());
  EXPECT_EQ((Log{"STARTDOC", "DrvStartDoc", "STARTDOCPOST", "DrvEndDoc(abort)"}), Take());
  EXPECT_TRUE(plat::spooler::JobFiles(kPrinter).empty());

  // ENDPAGE refused: the page is still sent, the failure reported.
  g_refuseEvent = 0;
  ASSERT_GT(StartDocW(dc_, &info), 0);
  ASSERT_GT(StartPage(dc_), 0);
  // The refusal is armed after the page is open, so the document and page start normally and just
  // the ENDPAGE event fails.
  g_refuseEvent = DOCUMENTEVENT_ENDPAGE;
  Take();
  EXPECT_EQ(SP_ERROR, EndPage(dc_));
  EXPECT_EQ((Log{"ENDPAGE", "DrvSendPage"}), Take());

  // STARTPAGE refused: no page.
  g_refuseEvent = DOCUMENTEVENT_STARTPAGE;
  // The STARTPAGE event is raised at all because the failed EndPage above did close the page. The
  // ENDDOC trace below agrees: it has no further DrvSendPage.
  EXPECT_EQ(SP_ERROR, StartPage(dc_));
  EXPECT_EQ((Log{"STARTPAGE"}), Take());

  // ENDDOC refused: the job's pages still go out, the failure reported.
  g_refuseEvent = DOCUMENTEVENT_ENDDOC;
  EXPECT_EQ(SP_ERROR, EndDoc(dc_));
  EXPECT_EQ((Log{"ENDDOC", "DrvEndDoc"}), Take());
  // One job in total: the two refused starts above left nothing in the spooler.
  EXPECT_EQ(1u, plat::spooler::JobFiles(kPrinter).size());
}

TEST_F(PrinterDcDocEventTest, ResetDcRefusals) {
  dc_ = CreateDCW(nullptr, kPrinter, nullptr, nullptr);
  ASSERT_NE(nullptr, dc_);
  DOCINFOW info{sizeof(DOCINFOW), u"Doc", nullptr, nullptr, 0};
  ASSERT_GT(StartDocW(dc_, &info), 0);
  ASSERT_GT(StartPage(dc_), 0);
  Take();
  EXPECT_EQ(nullptr, ResetDCW(dc_, nullptr)) << "not while a page is open";
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_FUNCTION), GetLastError());
  ASSERT_GT(EndPage(dc_), 0);
  Take();

  // Inside the document: the device is reset and the DC draws on.
  EXPECT_EQ(dc_, ResetDCW(dc_, nullptr));
  EXPECT_EQ((Log{"RESETDCPRE", "reset", "RESETDCPOST"}), Take());
  ASSERT_GT(StartPage(dc_), 0);
  ASSERT_GT(EndPage(dc_), 0);

  // RESETDCPRE refused: the device is left as it is.
  g_refuseEvent = DOCUMENTEVENT_RESETDCPRE;
  Take();
  EXPECT_EQ(nullptr, ResetDCW(dc_, nullptr));
  // No RESETDCPOST follows a refused RESETDCPRE, unlike creation, where the refused PRE event is
  // still followed by CREATEDCPOST.
  EXPECT_EQ((Log{"RESETDCPRE"}), Take());
  // The provider cannot reset: the old device stays usable, POST still
  // frees what PRE handed out.
  g_refuseEvent = 0;
  g_refuseReset = true;
  // The earlier reset already left &g_handed here. Without clearing it, the check below would pass
  // even if RESETDCPOST brought nothing.
  g_postGot = nullptr;
  EXPECT_EQ(nullptr, ResetDCW(dc_, nullptr));
  // FakeReset sets this error before RESETDCPOST is raised, so it has to survive that later event
  // to reach the application.
  EXPECT_EQ(static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY), GetLastError());
  EXPECT_EQ((Log{"RESETDCPRE", "reset", "RESETDCPOST"}), Take());
  EXPECT_EQ(&g_handed, g_postGot);
  ASSERT_GT(StartPage(dc_), 0);
  ASSERT_GT(EndPage(dc_), 0);
  ASSERT_GT(EndDoc(dc_), 0);

  EXPECT_EQ(nullptr, ResetDCW(nullptr, nullptr));
  // The old DC is deleted before the provider changes, so a DC is opened and closed through the
  // same table.
  DeleteDC(dc_);
  dc_ = nullptr;
  PlatGdi_SetDeviceProvider(&kWithoutReset);
  dc_ = CreateDCW(nullptr, kPrinter, nullptr, nullptr);
  ASSERT_NE(nullptr, dc_);
  EXPECT_EQ(nullptr, ResetDCW(dc_, nullptr));
  EXPECT_EQ(static_cast<DWORD>(ERROR_NOT_SUPPORTED), GetLastError());
}

TEST_F(PrinterDcDocEventTest, WithoutAUserInterfaceLibraryTheDcWorksAsBefore) {
  g_withUi = false;
  DEVMODEW app{};
  app.dmSize = sizeof(DEVMODEW);
  dc_ = CreateDCW(nullptr, kPrinter, nullptr, &app);
  ASSERT_NE(nullptr, dc_);
  // With no library to hand out a device mode, the application's own pointer reaches the provider.
  EXPECT_EQ(&app, g_openedWith);
  DOCINFOW info{sizeof(DOCINFOW), u"Doc", nullptr, nullptr, 0};
  ASSERT_GT(StartDocW(dc_, &info), 0);
  ASSERT_GT(StartPage(dc_), 0);
  ASSERT_GT(EndPage(dc_), 0);
  ASSERT_GT(EndDoc(dc_), 0);
  DeleteDC(dc_);
  dc_ = nullptr;
  // The trace is taken once, after the DC is gone, so it covers the whole life of the DC: no event
  // and no "closeUi" may appear anywhere in it.
  EXPECT_EQ((Log{"open", "DrvStartDoc", "DrvStartPage", "DrvSendPage", "DrvEndDoc", "close"}), Take());
}

}  // namespace
