// The document events against a recording graphics driver: the context
// device mode and its tail, the answers of every event, and the private
// escapes each event sends (order, sizes and blocks).
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/admin_settings.h"
#include "core/ddd_model.h"
#include "core/form_table.h"
#include "core/forms.h"
#include "core/margins_stamps.h"
#include "core/util.h"
#include "core/value_access.h"
#include "fake_printer.h"
#include "host/install.h"
#include "plat/ddi_engine.h"
#include "plat/gdi_bridge.h"
#include "plat/sysroot.h"
#include "plat/ui_script.h"
#include "sysroot_fixture.h"
#include "ui/docevent.h"
#include "win/heap.h"
#include "win/sysinfo.h"
#include "win/winddi.h"
#include "win/winspool.h"

namespace {

// Runs the document events against a fake graphics driver and checks the answers and the escapes
// sent. The fixture installs a sample printer, seeds g_fake with a device mode the library built,
// and opens a device context on the fake. Tests then send events through Event(); the library's
// escapes arrive in FakeEscape, which records each one before answering from g_fake. Tests steer
// the driver by changing g_fake and read the record with Codes() and Last(). Where a job record is
// needed, CreateRecord() has to come first, and StartDoc() before a settings batch is sent.
struct Escape {
  ULONG code;
  std::vector<BYTE> in;
  ULONG outSize;
};

// What the recording driver holds and answers.
struct FakeDriver {
  std::vector<Escape> escapes;
  // Zeroed at first; SetUp fills it with a real device mode. DRVESC_SET_DEVMODE replaces it, so a
  // later read returns what the library last sent.
  std::vector<BYTE> devmode = std::vector<BYTE>(UI_DEVMODE_SIZE);
  // Values other than the defaults of an empty block, so a state that was never read or written
  // back shows up in a comparison.
  APP_ESCAPE_STATE appState{7, 4609, 2, 0};
  DWORD accountingKind2 = 0;
  DWORD unprepared = 0;
  PAGE_EVENT_INFO pageInfo{};
  std::set<ULONG> refused;       // codes answered with failure
  // Opening and closing a batch share one escape code, so putting that code into refused would hit
  // both; this switch refuses the closing one alone.
  bool refuseBatchClose = false;  // 0x5021 with 1 refused
  bool refuseStartPage = false;
  int startPages = 0, sentPages = 0;
};
// Global because the driver functions in the table get no pointer to the test. SetUp replaces it
// whole, so nothing carries over from one test to the next.
FakeDriver g_fake;

constexpr ULONG kFailed = 0xFFFFFFFFu;
constexpr short kLandscape = 2;  // dmOrientation of a landscape page

ULONG FakeEscape(SURFOBJ*, ULONG code, ULONG cjIn, PVOID pvIn, ULONG cjOut, PVOID pvOut) {
  const BYTE* in = static_cast<const BYTE*>(pvIn);
  // Recorded before any refusal, so a refused escape still counts as sent. The input is copied
  // because the caller's block need not outlive the call.
  g_fake.escapes.push_back(Escape{code, in ? std::vector<BYTE>(in, in + cjIn) : std::vector<BYTE>(), cjOut});
  if (g_fake.refused.count(code)) return kFailed;
  // The output size must match exactly, not merely be large enough; a library asking with a wrong
  // block size therefore sees a failed escape.
  auto out = [&](const void* data, ULONG size) -> ULONG {
    if (pvOut == nullptr || cjOut != size) return kFailed;
    std::memcpy(pvOut, data, size);
    return 1;
  };
  switch (code) {
    case DRVESC_GET_DEVMODE: return out(g_fake.devmode.data(), UI_DEVMODE_SIZE);
    case DRVESC_SET_DEVMODE:
      if (cjIn != UI_DEVMODE_SIZE) return kFailed;
      g_fake.devmode.assign(in, in + cjIn);
      return 1;
    case DRVESC_GET_APP_ESCAPE_STATE: return out(&g_fake.appState, sizeof(g_fake.appState));
    case DRVESC_GET_ACCOUNTING_FLAG: return out(&g_fake.accountingKind2, 4);
    case DRVESC_GET_UNPREPARED: return out(&g_fake.unprepared, 4);
    case DRVESC_PAGE_EVENT_INFO: return out(&g_fake.pageInfo, sizeof(g_fake.pageInfo));
    case DRVESC_GET_ANNOTATIONS: return kFailed;  // no texts kept
    case DRVESC_BATCH:
      // A bracket is a block of two bytes whose first byte is 0 to open and 1 to close.
      if (cjIn != 2) return kFailed;
      return g_fake.refuseBatchClose && in[0] == 1 ? kFailed : 1;
    default: return 1;
  }
}
BOOL FakeStartDoc(SURFOBJ*, LPWSTR, DWORD) { return TRUE; }
BOOL FakeEndDoc(SURFOBJ*, FLONG) { return TRUE; }
BOOL FakeStartPage(SURFOBJ*) {
  // Counted before the refusal, so the number includes page starts that fail.
  ++g_fake.startPages;
  return g_fake.refuseStartPage ? FALSE : TRUE;
}
BOOL FakeSendPage(SURFOBJ*) {
  ++g_fake.sentPages;
  return TRUE;
}

DRVFN g_table[] = {{INDEX_DrvEscape, reinterpret_cast<PFN>(&FakeEscape)},
                   {INDEX_DrvStartDoc, reinterpret_cast<PFN>(&FakeStartDoc)},
                   {INDEX_DrvEndDoc, reinterpret_cast<PFN>(&FakeEndDoc)},
                   {INDEX_DrvStartPage, reinterpret_cast<PFN>(&FakeStartPage)},
                   {INDEX_DrvSendPage, reinterpret_cast<PFN>(&FakeSendPage)}};

// Any printer name opens the same fake device, so its escapes reach the functions in g_table.
BOOL FakeOpen(LPCWSTR printer, const DEVMODEW*, PLAT_GDI_DEVICE* device) {
  return pcltest::OpenFakeDevice(printer, pcltest::FakeDriver(g_table), SIZEL{100, 100}, device);
}
const PLAT_GDI_DEVICE_PROVIDER kFake = {&FakeOpen, &pcltest::CloseFakeDevice, nullptr, nullptr, nullptr};

uint64_t Number(DM_FEATURE_ID id, const void* devmode, const void* second) {
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  uint64_t slot = 0;
  if (DM_GetValue(id, devmode, second, &type, &length, &slot) != 0) return ~0ull;
  // Keeps just the feature's own bytes: a length of 2 gives the mask 0xFFFF. A length of 8 is
  // taken apart because shifting a 64-bit value by 64 is undefined. A failed read gives all ones,
  // which a shorter feature cannot yield.
  return length >= 8 ? slot : slot & ((1ull << (8 * length)) - 1);
}
bool SetNumber(DM_FEATURE_ID id, void* devmode, void* second, uint64_t value) {
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  uint64_t slot = 0;
  // The read is there for the feature's type and length; the value it returns is overwritten
  // before the write.
  if (DM_GetValue(id, devmode, second, &type, &length, &slot) != 0) return false;
  slot = value;
  return DM_SetValue(id, devmode, second, type, length, &slot) == 0;
}

// Copies the bytes instead of casting the pointer, since fields in a device mode's tail or an
// escape block need not be aligned for their type.
template <typename T>
T Load(const BYTE* p) {
  T v;
  std::memcpy(&v, p, sizeof(v));
  return v;
}

// Holds two handles to one printer, an ordinary one for the events and one with full access for
// writing stored settings, and the device context on the fake driver.
class DocEventTest : public pcltest::SysRootTest {
 protected:
  void SetUp() override {
    pcltest::SysRootTest::SetUp();
    std::string error;
    ASSERT_TRUE(host::InstallSamplePrinter("", &error)) << error;
    name_ = plat::Utf8ToWide(host::kSamplePrinterName);
    ASSERT_TRUE(OpenPrinterW(&name_[0], &printer_, nullptr));
    PRINTER_DEFAULTSW all{nullptr, nullptr, PRINTER_ALL_ACCESS};
    ASSERT_TRUE(OpenPrinterW(&name_[0], &admin_, &all));
    // The reset has to come before the device mode is copied in below, or it would wipe it.
    g_fake = FakeDriver();
    // The driver starts from the context device mode the library builds.
    DEVMODEW* dm = nullptr;
    ASSERT_EQ(1, UI_DocEventCopyDevmode(printer_, nullptr, &dm));
    ASSERT_NE(nullptr, dm);
    // UI_DEVMODE_SIZE bytes are taken, which is the exact size the fake's two device mode escapes
    // insist on. The library's block is then given back through its own free function.
    std::memcpy(g_fake.devmode.data(), dm, UI_DEVMODE_SIZE);
    UI_DocEventFreeDevmode(dm);
    // The provider must be in place before CreateDCW, because that call is what opens the device
    // through it.
    PlatGdi_SetDeviceProvider(&kFake);
    dc_ = CreateDCW(nullptr, name_.c_str(), nullptr, nullptr);
    ASSERT_NE(nullptr, dc_);
  }
  void TearDown() override {
    UI_DocEventDeleteState(printer_);
    // The context is deleted while the fake provider is still set, as closing the device belongs
    // to that provider. The null checks matter because gtest runs TearDown even when an ASSERT has
    // ended SetUp early.
    if (dc_ != nullptr) DeleteDC(dc_);
    PlatGdi_SetDeviceProvider(nullptr);
    if (printer_ != nullptr) ClosePrinter(printer_);
    if (admin_ != nullptr) ClosePrinter(admin_);
    pcltest::SysRootTest::TearDown();
  }

  int Event(int event, ULONG inSize = 0, PVOID in = nullptr, ULONG outSize = 0, PVOID out = nullptr) {
    return UI_DocEventDispatch(printer_, dc_, event, inSize, in, outSize, out);
  }
  // CREATEDCPRE for the printer's own settings, then CREATEDCPOST.
  void CreateRecord() {
    DOCEVENT_CREATEDCPRE pre{u"WINSPOOL", name_.c_str(), nullptr, FALSE};
    DEVMODEW* handed = nullptr;
    ASSERT_EQ(1, Event(DOCUMENTEVENT_CREATEDCPRE, sizeof(pre), &pre, sizeof(handed), &handed));
    ASSERT_NE(nullptr, handed);
    // The second event takes the address of the pointer that the first one handed out, and this is
    // how the device mode gets back to the library to be freed.
    ASSERT_EQ(1, Event(DOCUMENTEVENT_CREATEDCPOST, sizeof(handed), &handed));
  }
  int StartDoc(LPCWSTR documentName) {
    DOCINFOW info{sizeof(DOCINFOW), documentName, nullptr, nullptr, 0};
    // The event's input is a pointer to the DOCINFOW pointer, so its size is that of a pointer and
    // not of the structure.
    const DOCINFOW* slot = &info;
    return Event(DOCUMENTEVENT_STARTDOC, sizeof(slot), &slot);
  }
  std::vector<ULONG> Codes(size_t from = 0) const {
    std::vector<ULONG> codes;
    for (size_t i = from; i < g_fake.escapes.size(); ++i) codes.push_back(g_fake.escapes[i].code);
    return codes;
  }
  // Searches from the newest escape backwards. Testing i before lowering it ends the unsigned
  // count cleanly at zero and also covers an empty list. The pointer goes stale once another
  // escape is recorded or the list is cleared.
  const Escape* Last(ULONG code) const {
    for (size_t i = g_fake.escapes.size(); i-- > 0;) {
      if (g_fake.escapes[i].code == code) return &g_fake.escapes[i];
    }
    return nullptr;
  }

  std::u16string name_;
  HANDLE printer_ = nullptr;
  HANDLE admin_ = nullptr;  // for writing the printer's stored settings
  HDC dc_ = nullptr;
};

TEST_F(DocEventTest, ContextDevmodeCarriesTheTailByteForByte) {
  // Margins on, so that the tail's margin record is filled from the store:
  // printer-wide margins 11, 12, 13, 14 (stored order) for the paper.
  BYTE* second = static_cast<BYTE*>(GlobalAlloc(GPTR, UI_SETTINGS_SIZE));
  DDD_MODEL* model = DDD_OpenModel(printer_);
  ASSERT_NE(nullptr, model);
  ASSERT_EQ(1, DM_GetUpgradedPrinterSettings(printer_, second, model));

  DEVMODEW* dm = nullptr;
  ASSERT_EQ(1, UI_DocEventCopyDevmode(printer_, nullptr, &dm));
  const BYTE* bytes = reinterpret_cast<const BYTE*>(dm);
  EXPECT_EQ(220, dm->dmSize);
  EXPECT_EQ(UI_CONTEXT_DRIVER_EXTRA, dm->dmDriverExtra);
  EXPECT_EQ(UI_CONTEXT_DEVMODE_SIZE, dm->dmSize + dm->dmDriverExtra);
  // The library must recognise its own result; the second copy call below depends on that.
  EXPECT_TRUE(UI_IsContextDevmode(dm));
  const BYTE* tail = bytes + UI_CONTEXT_TAIL_OFFSET;
  EXPECT_EQ(24, Load<WORD>(tail));
  EXPECT_EQ(0, Load<WORD>(tail + 14));
  EXPECT_EQ(POL_GetFormDbMode(model, second), Load<DWORD>(tail + 16));
  EXPECT_EQ(POL_IsSpecial1Enforced(270, model->special1) ? 1u : 0u, Load<DWORD>(tail + 20));

  const uint64_t paper = Number(8, dm, second);
  WORD code = 0;
  ASSERT_EQ(1, DM_FormToPaperCode(printer_, dm, second, static_cast<DWORD>(paper), &code));
  // Which branch runs depends on the printer's settings. With the feature off, the twelve bytes
  // for paper, code and four margins must all be zero.
  const bool marginsOn = Number(387, dm, second) != 0;
  if (marginsOn) {
    EXPECT_EQ(paper, Load<WORD>(tail + 2));
    EXPECT_EQ(code, Load<WORD>(tail + 4));
  } else {
    for (int i = 2; i < 14; ++i) EXPECT_EQ(0, tail[i]) << "margin record without feature 387, byte " << i;
  }

  // Handed back in, it is recognised and not rebuilt.
  DEVMODEW* again = reinterpret_cast<DEVMODEW*>(0x1);
  EXPECT_EQ(1, UI_DocEventCopyDevmode(printer_, dm, &again));
  EXPECT_EQ(nullptr, again);

  // The tail's margins are the stored record's third, fourth, first and
  // second values when feature 387 is on.
  PAPER_MARGIN_ARRAY array{};
  PAPER_MARGIN stored{{11, 12, 13, 14}};
  // The array lives on the stack, but setting an entry gives it a heap block, which is why the
  // entries alone are freed after saving.
  ASSERT_EQ(MARGIN_OK, STORE_SetPaperMarginEntry(&array, code, &stored));
  ASSERT_EQ(MARGIN_OK, STORE_SavePaperMarginArray(admin_, &array));
  GlobalFree(array.entries);
  WORD margins[4] = {};
  ASSERT_EQ(0, UI_GetPaperMargins(printer_, code, FALSE, margins));
  EXPECT_EQ(13, margins[0]);
  EXPECT_EQ(14, margins[1]);
  EXPECT_EQ(11, margins[2]);
  EXPECT_EQ(12, margins[3]);
  // Feature 387 on in the user's device mode of the printer: the rebuilt
  // context device mode's margin record holds the paper and those margins.
  std::vector<BYTE> user(bytes, bytes + UI_DEVMODE_SIZE);
  // The copy stops at UI_DEVMODE_SIZE, so the private size taken from the longer context device
  // mode has to shrink to match the bytes that are there.
  reinterpret_cast<DEVMODEW*>(user.data())->dmDriverExtra = static_cast<WORD>(UI_DEVMODE_SIZE - 220);
  ASSERT_TRUE(SetNumber(387, user.data(), second, 1));
  PRINTER_INFO_9W level9{reinterpret_cast<DEVMODEW*>(user.data())};
  // Level 9 is the user's own default device mode, so the ordinary handle is enough.
  ASSERT_TRUE(SetPrinterW(printer_, 9, reinterpret_cast<LPBYTE>(&level9), 0));
  DEVMODEW* rebuilt = nullptr;
  ASSERT_EQ(1, UI_DocEventCopyDevmode(printer_, nullptr, &rebuilt));
  ASSERT_EQ(1u, Number(387, rebuilt, second));
  const BYTE* t = reinterpret_cast<const BYTE*>(rebuilt) + UI_CONTEXT_TAIL_OFFSET;
  // Words are stored low byte first, so a margin of 13 appears as 13, 0. The order 13, 14, 11, 12
  // is the stored 11, 12, 13, 14 with its two halves exchanged.
  const BYTE expected[14] = {24, 0, static_cast<BYTE>(paper), static_cast<BYTE>(paper >> 8),
                             static_cast<BYTE>(code), static_cast<BYTE>(code >> 8), 13, 0, 14, 0, 11, 0, 12, 0};
  EXPECT_EQ(0, std::memcmp(expected, t, sizeof(expected)));
  UI_DocEventFreeDevmode(rebuilt);
  UI_DocEventFreeDevmode(dm);
  DDD_CloseModel(model);
  GlobalFree(second);
}

TEST_F(DocEventTest, ApplicationDevmodeIsMergedIntoThePrintersSettings) {
  DEVMODEW app{};
  app.dmSize = sizeof(DEVMODEW);
  app.dmSpecVersion = 0x401;
  // Orientation is the one field marked as set, so the other, zeroed fields of this structure are
  // not meant to replace the printer's values.
  app.dmFields = DM_ORIENTATION;
  app.dmOrientation = kLandscape;
  DEVMODEW* dm = nullptr;
  ASSERT_EQ(1, UI_DocEventCopyDevmode(printer_, &app, &dm));
  ASSERT_NE(nullptr, dm);
  EXPECT_EQ(kLandscape, dm->dmOrientation);
  EXPECT_TRUE(UI_IsContextDevmode(dm));
  UI_DocEventFreeDevmode(dm);

  // Without an application device mode the base is the printer's current
  // one: here the user's own device mode of the printer.
  std::vector<BYTE> stored(g_fake.devmode);  // a full device mode of the driver
  auto* head = reinterpret_cast<DEVMODEW*>(stored.data());
  // The bytes were copied out of a context device mode, whose private size also counts the tail;
  // it is set again to fit this shorter block.
  head->dmDriverExtra = static_cast<WORD>(UI_DEVMODE_SIZE - head->dmSize);
  head->dmOrientation = kLandscape;
  PRINTER_INFO_9W level9{head};
  ASSERT_TRUE(SetPrinterW(printer_, 9, reinterpret_cast<LPBYTE>(&level9), 0));
  ASSERT_EQ(1, UI_DocEventCopyDevmode(printer_, nullptr, &dm));
  EXPECT_EQ(kLandscape, dm->dmOrientation);
  UI_DocEventFreeDevmode(dm);

  // A printer whose model cannot be opened: -1 and nothing handed out.
  dm = reinterpret_cast<DEVMODEW*>(0x1);
  EXPECT_EQ(-1, UI_DocEventCopyDevmode(nullptr, &app, &dm));
  EXPECT_EQ(nullptr, dm);
}

TEST_F(DocEventTest, EventAnswersWithoutAndWithARecord) {
  // The handle is checked ahead of the event: STARTPAGE with a good context still fails without a
  // printer.
  EXPECT_EQ(-1, UI_DocEventDispatch(nullptr, dc_, DOCUMENTEVENT_STARTPAGE, 0, nullptr, 0, nullptr));
  // These events, and the numbers 0 and 99, get the neutral answer 0 and send nothing, as the
  // empty escape list further down confirms.
  for (int event : {DOCUMENTEVENT_ABORTDOC, DOCUMENTEVENT_ESCAPE, DOCUMENTEVENT_ENDDOCPOST,
                    DOCUMENTEVENT_QUERYFILTER, 0, 99}) {
    EXPECT_EQ(0, Event(event)) << event;
  }
  const DWORD before = UI_DocEventStateCount();
  EXPECT_EQ(1, Event(DOCUMENTEVENT_DELETEDC)) << "no record: nothing to delete";
  EXPECT_EQ(before, UI_DocEventStateCount());
  EXPECT_EQ(-1, Event(DOCUMENTEVENT_STARTDOCPOST)) << "no record";
  EXPECT_EQ(-1, StartDoc(u"x")) << "no record";
  EXPECT_TRUE(g_fake.escapes.empty());

  // RESETDCPRE builds a device mode but no record.
  DEVMODEW* handed = nullptr;
  const DEVMODEW* none = nullptr;
  // The input is a slot that holds a null pointer, not a missing input: the event is asked to use
  // the printer's own settings.
  EXPECT_EQ(1, Event(DOCUMENTEVENT_RESETDCPRE, sizeof(none), &none, sizeof(handed), &handed));
  EXPECT_NE(nullptr, handed);
  EXPECT_EQ(before, UI_DocEventStateCount());
  EXPECT_EQ(-1, Event(DOCUMENTEVENT_RESETDCPOST, sizeof(handed), &handed)) << "frees it; no record for the batch";

  CreateRecord();
  EXPECT_EQ(before + 1, UI_DocEventStateCount());
  ASSERT_NE(nullptr, UI_DocEventFindState(printer_));
  EXPECT_EQ(-1, Event(DOCUMENTEVENT_STARTDOCPOST)) << "STARTDOC never ran";
  // RESETDCPOST before STARTDOC frees what RESETDCPRE handed out and sends
  // nothing.
  handed = nullptr;
  EXPECT_EQ(1, Event(DOCUMENTEVENT_RESETDCPRE, sizeof(none), &none, sizeof(handed), &handed));
  // The same event gave -1 above without a record. Now a record exists whose document has not
  // started, so the batch has nothing to send and counts as success.
  EXPECT_EQ(1, Event(DOCUMENTEVENT_RESETDCPOST, sizeof(handed), &handed));
  EXPECT_TRUE(g_fake.escapes.empty());
  // CREATEDCPOST with nothing handed out.
  DEVMODEW* nothing = nullptr;
  EXPECT_EQ(1, Event(DOCUMENTEVENT_CREATEDCPOST, sizeof(nothing), &nothing));

  // Without a device context every drawing event fails.
  for (int event : {DOCUMENTEVENT_STARTDOC, DOCUMENTEVENT_STARTPAGE, DOCUMENTEVENT_ENDPAGE, DOCUMENTEVENT_ENDDOC,
                    DOCUMENTEVENT_STARTDOCPOST}) {
    // Checked with a record present, so the missing device context is what makes these fail.
    EXPECT_EQ(-1, UI_DocEventDispatch(printer_, nullptr, event, 0, nullptr, 0, nullptr)) << event;
  }
  // A CREATEDCPRE input too short for its record is refused.
  DOCEVENT_CREATEDCPRE pre{u"WINSPOOL", name_.c_str(), nullptr, FALSE};
  EXPECT_EQ(-1, Event(DOCUMENTEVENT_CREATEDCPRE, sizeof(pre) - 1, &pre, sizeof(handed), &handed));

  // A context device mode given at CREATEDCPRE: 1, a record, nothing out.
  DEVMODEW* ctx = nullptr;
  ASSERT_EQ(1, UI_DocEventCopyDevmode(printer_, nullptr, &ctx));
  pre.pdm = ctx;
  handed = nullptr;
  EXPECT_EQ(1, Event(DOCUMENTEVENT_CREATEDCPRE, sizeof(pre), &pre, sizeof(handed), &handed));
  EXPECT_EQ(nullptr, handed);
  // The printer now has two records under one handle: the event adds a record instead of reusing
  // the one that exists.
  EXPECT_EQ(before + 2, UI_DocEventStateCount());
  // Nothing was handed out for this device mode, so no later event frees it and the test has to.
  UI_DocEventFreeDevmode(ctx);

  // DELETEDC takes the newest record first.
  EXPECT_EQ(1, Event(DOCUMENTEVENT_DELETEDC));
  // Two deletions for the two records. Once both are gone, looking up the handle finds nothing.
  EXPECT_EQ(1, Event(DOCUMENTEVENT_DELETEDC));
  EXPECT_EQ(before, UI_DocEventStateCount());
  EXPECT_EQ(nullptr, UI_DocEventFindState(printer_));
}

TEST_F(DocEventTest, StartDocAndTheSettingsBatchSendTheirEscapesInOrder) {
  CreateRecord();
  ASSERT_EQ(1, StartDoc(u"Quarterly report"));
  const std::vector<ULONG> start = Codes();
  // Four reads in a fixed order plus the device mode sent back make at least five; stopping here
  // keeps the indexing below within the list.
  ASSERT_GE(start.size(), 5u);
  EXPECT_EQ(static_cast<ULONG>(DRVESC_DOC_STARTED), start[0]);
  EXPECT_EQ(std::vector<BYTE>({1, 0, 0, 0}), g_fake.escapes[0].in);
  EXPECT_EQ(static_cast<ULONG>(DRVESC_GET_DEVMODE), start[1]);
  EXPECT_EQ(static_cast<ULONG>(DRVESC_GET_APP_ESCAPE_STATE), start[2]);
  EXPECT_EQ(static_cast<ULONG>(DRVESC_GET_ACCOUNTING_FLAG), start[3]);
  const Escape* sentBack = Last(DRVESC_SET_DEVMODE);
  ASSERT_NE(nullptr, sentBack);
  EXPECT_EQ(static_cast<size_t>(UI_DEVMODE_SIZE), sentBack->in.size());
  const DOCEVENT_STATE* state = UI_DocEventFindState(printer_);
  ASSERT_NE(nullptr, state);
  EXPECT_EQ(1u, state->docStarted);
  // STARTDOC keeps the driver's state in the record, and the batch later sends that copy back.
  EXPECT_EQ(0, std::memcmp(&state->appEscapes, &g_fake.appState, sizeof(g_fake.appState)));

  // Remembers where STARTDOCPOST begins, so that the escapes of STARTDOC stay out of the following
  // checks.
  const size_t mark = g_fake.escapes.size();
  g_fake.unprepared = 0;
  ASSERT_EQ(1, Event(DOCUMENTEVENT_STARTDOCPOST));
  std::vector<ULONG> post = Codes(mark);
  ASSERT_GE(post.size(), 2u);
  EXPECT_EQ(static_cast<ULONG>(DRVESC_GET_UNPREPARED), post[0]);
  // The batch: from the opening to the closing bracket, in its order.
  size_t open = 0;
  while (open < post.size() && post[open] != static_cast<ULONG>(DRVESC_BATCH)) ++open;
  ASSERT_LT(open, post.size());
  EXPECT_NE(std::find(post.begin(), post.begin() + open, static_cast<ULONG>(DRVESC_GET_DEVMODE)),
            post.begin() + open)
      << "the device mode is refreshed before the batch";
  std::vector<ULONG> batch(post.begin() + open, post.end());
  std::vector<ULONG> expected = {DRVESC_BATCH,      DRVESC_LETTER_LOCALE,        DRVESC_SET_DOC_NAME,
                                 DRVESC_SET_DEVMODE, DRVESC_SET_SETTINGS,         DRVESC_SET_ANNOTATIONS,
                                 DRVESC_SET_APP_ESCAPE_STATE};
  // Job headers and special pages are sent just when the record holds them. The expected list is
  // built from the record in the same order, so a block that moved would fail the comparison too.
  if (state->headerSet != nullptr) expected.push_back(DRVESC_SET_JOB_HEADERS);
  expected.push_back(DRVESC_SET_NAMES);
  if (state->specialPages != nullptr) expected.push_back(DRVESC_SET_SPECIAL_PAGES);
  expected.push_back(DRVESC_BATCH);
  EXPECT_EQ(expected, batch);

  const Escape& first = g_fake.escapes[mark + open];
  EXPECT_EQ(std::vector<BYTE>({0, 0}), first.in);
  EXPECT_EQ(std::vector<BYTE>({1, 0}), g_fake.escapes.back().in);
  const Escape* locale = Last(DRVESC_LETTER_LOCALE);
  ASSERT_EQ(2u, locale->in.size());
  EXPECT_TRUE(locale->in[0] == 1 || locale->in[0] == 2);

  const Escape* name = Last(DRVESC_SET_DOC_NAME);
  // The name field has a fixed size whatever the text: 261 characters of 2 bytes make 522.
  ASSERT_EQ(522u, name->in.size());
  EXPECT_EQ(std::u16string(u"Quarterly report"), std::u16string(reinterpret_cast<const char16_t*>(name->in.data())));
  EXPECT_EQ(static_cast<size_t>(UI_SETTINGS_SIZE), Last(DRVESC_SET_SETTINGS)->in.size());
  EXPECT_EQ(768u, Last(DRVESC_SET_ANNOTATIONS)->in.size());
  const Escape* app = Last(DRVESC_SET_APP_ESCAPE_STATE);
  ASSERT_EQ(12u, app->in.size());
  EXPECT_EQ(0, std::memcmp(app->in.data(), &g_fake.appState, 12)) << "written back as read at STARTDOC";

  // The names block: computer, document, user and printer at their offsets.
  const Escape* names = Last(DRVESC_SET_NAMES);
  ASSERT_EQ(2112u, names->in.size());
  // The offsets follow from fixed fields: 261 characters for the computer end at 522, the user's
  // field from 1076 to 1590 holds 257, and the printer's 261 characters end at 2112, the size of
  // the block.
  auto text = [&](size_t offset) { return std::u16string(reinterpret_cast<const char16_t*>(names->in.data() + offset)); };
  WCHAR computer[261] = {};
  DWORD chars = 261;
  ASSERT_TRUE(GetComputerNameW(computer, &chars));
  WCHAR user[257] = {};
  UTIL_GetUserName(user, 257);
  EXPECT_EQ(std::u16string(computer), text(0));
  EXPECT_EQ(u"Quarterly report", text(522));
  EXPECT_EQ(std::u16string(user), text(1076));
  EXPECT_EQ(name_, text(1590));
}

TEST_F(DocEventTest, BatchSendsEveryEscapeAndReportsAnyFailure) {
  CreateRecord();
  // Not started through STARTDOC: success without escapes.
  EXPECT_EQ(1, UI_DocEventSendSettings(printer_, dc_));
  EXPECT_TRUE(g_fake.escapes.empty());
  EXPECT_EQ(-1, UI_DocEventSendSettings(reinterpret_cast<HANDLE>(0x1234), dc_)) << "no record";

  ASSERT_EQ(1, StartDoc(u"Doc"));
  const struct {
    const char* what;
    std::set<ULONG> refused;
    bool refuseClose;
  } cases[] = {
      {"all accepted", {}, false},
      {"the document name refused", {DRVESC_SET_DOC_NAME}, false},
      {"the device mode refresh refused", {DRVESC_GET_DEVMODE}, false},
      {"the locale refused", {DRVESC_LETTER_LOCALE}, false},
      {"the closing bracket refused", {}, true},
  };
  // Set by the first case, where all escapes are accepted, and then the measure for the rest: a
  // refusal must not shorten the batch.
  size_t full = 0;
  for (const auto& c : cases) {
    g_fake.escapes.clear();
    g_fake.refused = c.refused;
    g_fake.refuseBatchClose = c.refuseClose;
    const int result = UI_DocEventSendSettings(printer_, dc_);
    // One refused escape is enough for -1, even though the sending goes on to the end.
    EXPECT_EQ(c.refused.empty() && !c.refuseClose ? 1 : -1, result) << c.what;
    if (full == 0) full = g_fake.escapes.size();
    EXPECT_EQ(full, g_fake.escapes.size()) << c.what << ": every escape is still sent";
    // The closing bracket goes out after a failure too, so the driver is not left inside an open
    // batch.
    EXPECT_EQ(static_cast<ULONG>(DRVESC_BATCH), g_fake.escapes.back().code) << c.what;
  }
}

TEST_F(DocEventTest, StartDocFailsOnARefusedEscapeOrAccountPrompt) {
  CreateRecord();
  for (ULONG code : {DRVESC_DOC_STARTED, DRVESC_GET_DEVMODE, DRVESC_GET_APP_ESCAPE_STATE,
                     DRVESC_GET_ACCOUNTING_FLAG, DRVESC_SET_DEVMODE}) {
    // The assignment replaces the set, so one escape at a time is refused and each has to fail the
    // start by itself.
    g_fake.refused = {code};
    EXPECT_EQ(-1, StartDoc(u"Doc")) << std::hex << code;
  }
  g_fake.refused.clear();
  // Succeeds on the same record, so the failed starts before it left nothing behind that blocks a
  // document.
  EXPECT_EQ(1, StartDoc(u"Doc"));
  // Accounting on (feature 5203 of the printer's settings) without the
  // owner switch asks nothing; with it, the account dialog asks, and a
  // prompt that is not answered stops the document, yet the device mode
  // still goes back to the driver.
  BYTE* second = static_cast<BYTE*>(GlobalAlloc(GPTR, UI_SETTINGS_SIZE));
  DDD_MODEL* model = DDD_OpenModel(printer_);
  ASSERT_EQ(1, DM_GetUpgradedPrinterSettings(printer_, second, model));
  // The feature belongs to the printer's settings, so no device mode is passed. The change is made
  // in memory and takes effect once it is stored through the administrator handle.
  ASSERT_TRUE(SetNumber(5203, nullptr, second, 1));
  ASSERT_EQ(1, STORE_InitPrinterSettings(admin_, second, model, TRUE));
  EXPECT_EQ(1, StartDoc(u"Doc"));
  ASSERT_TRUE(SetNumber(5164, nullptr, second, 1));
  ASSERT_EQ(1, STORE_InitPrinterSettings(admin_, second, model, TRUE));
  DDD_CloseModel(model);
  GlobalFree(second);
  g_fake.escapes.clear();
  // The action is queued before the call because the dialog runs inside StartDoc, and there is no
  // chance to act on it from outside.
  plat::ui::PushActions({plat::ui::Click(1091)});
  EXPECT_EQ(-1, StartDoc(u"Doc"));
  plat::ui::ResetScript();
  // The list was cleared just before the failed start, so this escape can only come from that
  // call.
  EXPECT_NE(nullptr, Last(DRVESC_SET_DEVMODE));
}

TEST_F(DocEventTest, StartDocPostChecksTheDocumentAndWarnsOnlyForASharedNetworkPrinter) {
  CreateRecord();
  ASSERT_EQ(1, StartDoc(u"Doc"));
  DOCEVENT_STATE* state = UI_DocEventFindState(printer_);
  ASSERT_NE(nullptr, state);
  // Written straight into the record's own device mode and settings, which the following calls
  // work from.
  ASSERT_TRUE(SetNumber(336, state->devmode, state->settings, 1));
  // Boxes from earlier steps are dropped so that the empty list below speaks for this call alone.
  plat::ui::ClearMessageBoxes();
  // The receiver's answer is kept; a local printer shows no warning.
  g_fake.unprepared = 1;
  EXPECT_EQ(1, UI_DocEventStartDocPost(printer_, dc_));
  EXPECT_EQ(1u, state->unprepared);
  EXPECT_EQ(0u, state->shareConfirmed);
  EXPECT_TRUE(plat::ui::MessageBoxCalls().empty());
  g_fake.refused = {DRVESC_GET_UNPREPARED};
  EXPECT_EQ(-1, UI_DocEventStartDocPost(printer_, dc_));
  EXPECT_EQ(-1, Event(DOCUMENTEVENT_STARTDOCPOST)) << "no batch after the failed check";
  // The check itself is still the newest escape, so no bracket and no settings followed it.
  EXPECT_EQ(static_cast<ULONG>(DRVESC_GET_UNPREPARED), g_fake.escapes.back().code);
}

TEST_F(DocEventTest, StartPageSendsThePapersMargins) {
  CreateRecord();
  // A page start needs no STARTDOC before it: two escapes, one to read the device mode and one to
  // send the paper.
  ASSERT_EQ(1, Event(DOCUMENTEVENT_STARTPAGE));
  ASSERT_EQ(2u, g_fake.escapes.size());
  EXPECT_EQ(static_cast<ULONG>(DRVESC_GET_DEVMODE), g_fake.escapes[0].code);
  const Escape& paper = g_fake.escapes[1];
  EXPECT_EQ(static_cast<ULONG>(DRVESC_PAGE_PAPER), paper.code);
  // A word for the paper code and four words for the margins make 10 bytes.
  ASSERT_EQ(10u, paper.in.size());
  BYTE* second = static_cast<BYTE*>(GlobalAlloc(GPTR, UI_SETTINGS_SIZE));
  DDD_MODEL* model = DDD_OpenModel(printer_);
  ASSERT_EQ(1, DM_GetUpgradedPrinterSettings(printer_, second, model));
  WORD code = 0;
  // The expected code is worked out from the device mode the driver holds, which is the one the
  // page reads.
  ASSERT_EQ(1, DM_FormToPaperCode(printer_, g_fake.devmode.data(), second,
                                  static_cast<DWORD>(Number(8, g_fake.devmode.data(), second)), &code));
  DDD_CloseModel(model);
  GlobalFree(second);
  EXPECT_EQ(code, Load<WORD>(paper.in.data()));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(46, Load<WORD>(paper.in.data() + 2 + 2 * i)) << "default margins";

  // A paper the forms do not know: code 256 and the default margins.
  DEVMODEW head;
  // The device mode lives in a byte vector, so the header is copied out, changed and copied back
  // instead of being written through a cast pointer.
  std::memcpy(&head, g_fake.devmode.data(), sizeof(head));
  head.dmPaperSize = 30000;
  std::memcpy(g_fake.devmode.data(), &head, sizeof(head));
  g_fake.escapes.clear();
  ASSERT_EQ(1, Event(DOCUMENTEVENT_STARTPAGE));
  // An unknown paper is not an error: the event succeeds and still sends its block.
  ASSERT_EQ(2u, g_fake.escapes.size());
  EXPECT_EQ(UI_PAPER_NO_CODE, Load<WORD>(g_fake.escapes[1].in.data()));

  g_fake.refused = {DRVESC_PAGE_PAPER};
  EXPECT_EQ(-1, Event(DOCUMENTEVENT_STARTPAGE));
  g_fake.refused = {DRVESC_GET_DEVMODE};
  // Cleared after the first refusal so that the count below covers the refused read alone.
  g_fake.escapes.clear();
  EXPECT_EQ(-1, Event(DOCUMENTEVENT_STARTPAGE));
  EXPECT_EQ(1u, g_fake.escapes.size()) << "nothing after the failed read";
}

// The pages of a document use the model the job's record keeps from the
// document's start: a three-page document opens no model for its pages,
// and they get the paper a page without a record gets from a model of its
// own.
TEST_F(DocEventTest, PagesOfADocumentOpenNoModelOfTheirOwn) {
  CreateRecord();
  ASSERT_EQ(1, StartDoc(u"Three pages"));
  // Taken after STARTDOC, so the model opened for the document is already counted and any rise
  // comes from a page.
  const uint64_t atStart = DDD_ModelsOpened();
  std::vector<std::vector<BYTE>> papers;
  for (int page = 0; page < 3; ++page) {
    g_fake.escapes.clear();
    ASSERT_EQ(1, Event(DOCUMENTEVENT_STARTPAGE));
    ASSERT_EQ(2u, g_fake.escapes.size());
    papers.push_back(g_fake.escapes[1].in);
    ASSERT_EQ(1, Event(DOCUMENTEVENT_ENDPAGE));
  }
  EXPECT_EQ(atStart, DDD_ModelsOpened()) << "models opened by the pages";
  // The last page must send the same ten bytes as the first, so reusing the model does not alter
  // the paper.
  EXPECT_EQ(papers[0], papers[2]);

  // Removes the record and the model kept in it. The next page has to open one for itself, which
  // raises the counter by exactly one and must lead to the same paper.
  ASSERT_EQ(1, Event(DOCUMENTEVENT_DELETEDC));
  g_fake.escapes.clear();
  ASSERT_EQ(1, Event(DOCUMENTEVENT_STARTPAGE));
  EXPECT_EQ(atStart + 1, DDD_ModelsOpened()) << "a page without a record opens one model";
  ASSERT_EQ(2u, g_fake.escapes.size());
  EXPECT_EQ(papers[0], g_fake.escapes[1].in);
}

// A page sends the paper its settings give at that page: what the page
// before worked out is kept only while the stores it comes from stay as
// they were. Each case changes one of them between two pages of a
// document (the printer's margins live in the machine's hive with the
// forms, the user's margins in the user's hive); the next page sends what
// the changed store gives (computed afresh here), not what the first sent.
TEST_F(DocEventTest, APagesPaperFollowsAChangeOfTheStoredMarginsBetweenPages) {
  DDD_MODEL* model = DDD_OpenModel(printer_);
  ASSERT_NE(nullptr, model);
  std::vector<BYTE> second(UI_SETTINGS_SIZE);
  ASSERT_EQ(1, DM_GetUpgradedPrinterSettings(printer_, second.data(), model));
  const DWORD form = static_cast<DWORD>(Number(8, g_fake.devmode.data(), second.data()));
  WORD code = 0;
  ASSERT_EQ(1, DM_FormToPaperCode(printer_, g_fake.devmode.data(), second.data(), form, &code));
  LPWSTR userBase = nullptr;
  // The path text is allocated for the caller and is freed at the end of the test, after both
  // cases have used it.
  ASSERT_EQ(0, DDD_GetPathText(model->mainReader, DDD_PATH_USER_KEY, &userBase));

  struct Case {
    const char* what;
    bool perUser;
    PAPER_MARGIN stored;
    // The changes capture this test's locals by reference, so they have to run before the model is
    // closed and the path freed. A failed ASSERT inside one leaves that change, not the test.
    std::function<void(const PAPER_MARGIN&)> change;
  };
  const Case cases[] = {
      {"the printer's margins", false, {{100, 110, 120, 130}},
       [&](const PAPER_MARGIN& m) {
         // Loads the whole array, replaces the entry of this paper code and saves it, so entries
         // for other papers are kept.
         PAPER_MARGIN_ARRAY* array = STORE_LoadPaperMarginArray(admin_);
         ASSERT_NE(nullptr, array);
         ASSERT_EQ(MARGIN_OK, STORE_SetPaperMarginEntry(array, code, &m));
         ASSERT_EQ(MARGIN_OK, STORE_SavePaperMarginArray(admin_, array));
         STORE_FreePaperMarginArray(array);
       }},
      {"the user's margins", true, {{60, 70, 80, 90}},
       [&](const PAPER_MARGIN& m) {
         ASSERT_EQ(MARGIN_OK, STORE_WriteUserPaperMarginValue(printer_, model, userBase, code, &m));
       }},
  };
  // A copy to start both cases from, since each one changes the feature that chooses between the
  // printer's and the user's margins.
  const std::vector<BYTE> devmode = g_fake.devmode;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_fake.devmode = devmode;
    // 1 selects the user's margins and 0 the printer's. expected() passes the same choice to
    // UI_GetPaperMargins, so both sides look in the same store.
    ASSERT_TRUE(SetNumber(463, g_fake.devmode.data(), second.data(), c.perUser ? 1 : 0));
    CreateRecord();
    ASSERT_EQ(1, StartDoc(u"Pages"));
    // What a page sends: the paper code and margins the stores give now.
    const auto expected = [&] {
      // Builds the escape's block by hand: the code in bytes 0 and 1, the four margins in bytes 2
      // to 9.
      std::vector<BYTE> paper(10);
      WORD margins[4] = {};
      EXPECT_EQ(0, UI_GetPaperMargins(printer_, code, c.perUser ? TRUE : FALSE, margins));
      std::memcpy(paper.data(), &code, 2);
      std::memcpy(paper.data() + 2, margins, 8);
      return paper;
    };
    const auto page = [&] {
      // Cleared per page, so the paper found afterwards is from this page; if none was sent the
      // result is empty and the comparison fails.
      g_fake.escapes.clear();
      EXPECT_EQ(1, Event(DOCUMENTEVENT_STARTPAGE));
      EXPECT_EQ(1, Event(DOCUMENTEVENT_ENDPAGE));
      const Escape* paper = Last(DRVESC_PAGE_PAPER);
      return paper != nullptr ? paper->in : std::vector<BYTE>();
    };
    const std::vector<BYTE> first = page();
    EXPECT_EQ(expected(), first);
    // A second page before the change gives the library a chance to reuse the first one's result,
    // which is the situation the change must break.
    EXPECT_EQ(first, page()) << "nothing changed";
    c.change(c.stored);
    const std::vector<BYTE> after = expected();
    // If the stored margins happened to equal the old ones, a stale result would go unnoticed, so
    // the test stops here.
    ASSERT_NE(first, after) << "the change gives the paper no other margins";
    EXPECT_EQ(after, page());
    // Once more without a change: the newly worked out paper must hold as well, and not fall back
    // to the first.
    EXPECT_EQ(after, page());
    // Ends this case's record, so the next case starts its own document and keeps nothing worked
    // out in this one.
    ASSERT_EQ(1, Event(DOCUMENTEVENT_DELETEDC));
  }
  GlobalFree(userBase);
  DDD_CloseModel(model);
}

TEST_F(DocEventTest, EndPageAsksWhatToDrawAndOpensAnExtraPageAtTheEnd) {
  CreateRecord();
  // Nothing to draw, or the question refused: 1 after the one escape.
  for (bool refuse : {false, true}) {
    g_fake.escapes.clear();
    // A refused question is treated like an answer of nothing to draw, so the event succeeds both
    // times.
    g_fake.refused = refuse ? std::set<ULONG>{DRVESC_PAGE_EVENT_INFO} : std::set<ULONG>{};
    EXPECT_EQ(1, Event(DOCUMENTEVENT_ENDPAGE));
    ASSERT_EQ(1u, g_fake.escapes.size());
    EXPECT_EQ(static_cast<ULONG>(DRVESC_PAGE_EVENT_INFO), g_fake.escapes[0].code);
    // The input says where the page ends: 0 for an ordinary page, 1 for the end of the document,
    // as the direct call further down shows.
    EXPECT_EQ(std::vector<BYTE>({0, 0, 0, 0}), g_fake.escapes[0].in);
    EXPECT_EQ(44u, g_fake.escapes[0].outSize);
  }
  g_fake.refused.clear();

  // Annotations asked for at the end of the document go on an extra page:
  // StartPage, 0x5044 with 1, the drawing, EndPage, 0x5044 with 0.
  DOCINFOW info{sizeof(DOCINFOW), u"Doc", nullptr, nullptr, 0};
  // Starts a document on the context itself, as an extra page can be opened only inside one. This
  // is separate from the STARTDOC event.
  ASSERT_GT(StartDocW(dc_, &info), 0);
  g_fake.pageInfo.annotations = 1;
  g_fake.escapes.clear();
  Event(DOCUMENTEVENT_ENDPAGE, 0, nullptr, 0, nullptr);  // a page end: no extra page
  EXPECT_EQ(0, g_fake.startPages);
  g_fake.escapes.clear();
  // Called directly because the last argument, 1 for the document's end, is not one that Event()
  // can pass.
  UI_DocEventEndPage(printer_, dc_, 1);
  EXPECT_EQ(std::vector<BYTE>({1, 0, 0, 0}), g_fake.escapes[0].in);
  EXPECT_EQ(1, g_fake.startPages);
  EXPECT_EQ(1, g_fake.sentPages);
  std::vector<std::vector<BYTE>> extra;
  for (const Escape& e : g_fake.escapes) {
    if (e.code == DRVESC_EXTRA_PAGE) extra.push_back(e.in);
  }
  // The first block announces the extra page and the second ends it, in this order.
  EXPECT_EQ((std::vector<std::vector<BYTE>>{{1, 0, 0, 0}, {0, 0, 0, 0}}), extra);

  // The extra page cannot be opened: 0x5044 with 0, nothing drawn.
  g_fake.refuseStartPage = true;
  g_fake.escapes.clear();
  // Failing to open the page does not fail the event. The single block with 0 withdraws the
  // announcement, and sentPages keeps the 1 from the round before.
  EXPECT_EQ(1, UI_DocEventEndPage(printer_, dc_, 1));
  extra.clear();
  for (const Escape& e : g_fake.escapes) {
    if (e.code == DRVESC_EXTRA_PAGE) extra.push_back(e.in);
  }
  EXPECT_EQ((std::vector<std::vector<BYTE>>{{0, 0, 0, 0}}), extra);
  EXPECT_EQ(1, g_fake.sentPages);
  EndDoc(dc_);
}

TEST_F(DocEventTest, RecordsAreFoundAndRemovedSafelyFromManyThreads) {
  const DWORD before = UI_DocEventStateCount();
  // Workers count their failures here, and the main thread checks the sum after joining them.
  std::atomic<int> misses{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([t, &misses] {
      for (int i = 0; i < 200; ++i) {
        // Each thread uses its own numbers: thread 0 has offsets 0 to 199, thread 1 has 1000 to
        // 1199. No two threads share a key, so a miss means that another thread's insertion or
        // removal disturbed the list. The handles are plain keys and open no printer.
        HANDLE key = reinterpret_cast<HANDLE>(static_cast<uintptr_t>(0x10000 + t * 1000 + i));
        if (UI_DocEventCreateState(key) == nullptr) ++misses;
        if (UI_DocEventFindState(key) == nullptr) ++misses;
        UI_DocEventDeleteState(key);
        if (UI_DocEventFindState(key) != nullptr) ++misses;
      }
    });
  }
  for (auto& th : threads) th.join();
  EXPECT_EQ(0, misses.load());
  // All 1600 records were removed by the threads that made them, so the count must be back where
  // it began.
  EXPECT_EQ(before, UI_DocEventStateCount());
}

}  // namespace
