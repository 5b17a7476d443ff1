// The fixture of the job-preparation tests (see job_prep_fixture.h).
#include "job_prep_fixture.h"

#include "core/driver_temp.h"
#include "fake_printer.h"
#include "win/error.h"

namespace fs = std::filesystem;

namespace uipreptest {

namespace {

FakeDriver g_driver;

typedef BOOL (*TextOutFn)(SURFOBJ*, STROBJ*, FONTOBJ*, CLIPOBJ*, RECTL*, RECTL*, BRUSHOBJ*, BRUSHOBJ*, POINTL*,
                          MIX);

ULONG FakeEscape(SURFOBJ*, ULONG code, ULONG cjIn, PVOID pvIn, ULONG cjOut, PVOID pvOut) {
  Escape e;
  e.code = code;
  if (pvIn != nullptr) e.in.assign(static_cast<BYTE*>(pvIn), static_cast<BYTE*>(pvIn) + cjIn);
  e.outSize = cjOut;
  g_driver.escapes.push_back(e);
  BYTE* out = static_cast<BYTE*>(pvOut);
  DWORD value = 0;
  if (pvIn != nullptr && cjIn >= 4) std::memcpy(&value, pvIn, 4);
  switch (code) {
    case DRVESC_GET_ACCOUNTING_FLAG:
      if (g_driver.accountingFails || out == nullptr || cjOut < 4) return 0;
      std::memcpy(out, &g_driver.accountingFlag, 4);
      return 1;
    case DRVESC_GET_DEVMODE:
      if (g_driver.devmode.empty() || out == nullptr || cjOut != g_driver.devmode.size()) return static_cast<ULONG>(-1);
      std::memcpy(out, g_driver.devmode.data(), cjOut);
      return 1;
    case DRVESC_GET_FAX_COVER: {
      WORD selector = 0xFFFF;
      if (pvIn != nullptr && cjIn >= 2) std::memcpy(&selector, pvIn, 2);
      const DWORD size = static_cast<DWORD>(g_driver.cover.size());
      if (selector == 0 && cjOut == 4) {
        std::memcpy(out, &size, 4);
        return 1;
      }
      if (selector == 1 && size != 0 && cjOut == size) {
        std::memcpy(out, g_driver.cover.data(), size);
        return 1;
      }
      return static_cast<ULONG>(-1);
    }
    case DRVESC_COVER_MODE:
      if (value == 1) {
        if (g_driver.enterCoverFails > 0) {
          --g_driver.enterCoverFails;
          return static_cast<ULONG>(-1);
        }
        g_driver.coverMode = true;
      } else {
        if (g_driver.leaveCoverFails > 0) {
          --g_driver.leaveCoverFails;
          return static_cast<ULONG>(-1);
        }
        g_driver.coverMode = false;
      }
      return 1;
    default:
      return 1;
  }
}

BOOL FakeStartDoc(SURFOBJ*, LPWSTR, DWORD) { return TRUE; }
BOOL FakeEndDoc(SURFOBJ*, FLONG) { return TRUE; }
BOOL FakeStartPage(SURFOBJ*) {
  ++g_driver.pagesStarted;
  return TRUE;
}
BOOL FakeSendPage(SURFOBJ*) {
  ++g_driver.pagesSent;
  return TRUE;
}
BOOL FakeTextOut(SURFOBJ*, STROBJ* text, FONTOBJ*, CLIPOBJ*, RECTL*, RECTL*, BRUSHOBJ*, BRUSHOBJ*, POINTL*, MIX) {
  ++g_driver.textCalls;
  if (text != nullptr) g_driver.textBottoms.push_back(text->rclBkGround.bottom);
  return TRUE;
}

DRVFN g_table[] = {
    {INDEX_DrvEscape, reinterpret_cast<PFN>(&FakeEscape)},
    {INDEX_DrvStartDoc, reinterpret_cast<PFN>(&FakeStartDoc)},
    {INDEX_DrvEndDoc, reinterpret_cast<PFN>(&FakeEndDoc)},
    {INDEX_DrvStartPage, reinterpret_cast<PFN>(&FakeStartPage)},
    {INDEX_DrvSendPage, reinterpret_cast<PFN>(&FakeSendPage)},
    {INDEX_DrvTextOut, reinterpret_cast<PFN>(static_cast<TextOutFn>(&FakeTextOut))},
};

constexpr LONG kPageSide = 6000;

BOOL FakeOpen(LPCWSTR printer, const DEVMODEW*, PLAT_GDI_DEVICE* device) {
  return pcltest::OpenFakeDevice(printer, pcltest::FakeDriver(g_table), SIZEL{kPageSide, kPageSide}, device);
}

// The same device goes on: only the device mode handed over is kept.
BOOL FakeReset(PLAT_GDI_DEVICE*, const DEVMODEW* devmode) {
  std::vector<BYTE> copy;
  if (devmode != nullptr) {
    const BYTE* b = reinterpret_cast<const BYTE*>(devmode);
    copy.assign(b, b + devmode->dmSize + devmode->dmDriverExtra);
  }
  g_driver.resets.push_back(copy);
  return TRUE;
}

const PLAT_GDI_DEVICE_PROVIDER kProvider = {&FakeOpen, &pcltest::CloseFakeDevice, &FakeReset, nullptr, nullptr};

// A resource module of the layer holding the one string that names the
// driver's resource module: loaded from the driver folder, it makes that
// folder the module folder, as the user-interface library's own module does.
std::string OwnModule() {
  const std::u16string text = u"pclres.rsb";
  std::string b(16 + 20, '\0');
  std::memcpy(&b[0], "PCLRSRC\x01", 8);
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  put32(8, 1);
  put32(16, 6);        // a string
  put32(20, 32767);    // UTIL_IDS_RESOURCE_MODULE
  put32(28, static_cast<uint32_t>(b.size()));
  put32(32, static_cast<uint32_t>(text.size() * 2));
  for (char16_t c : text) {
    b.push_back(static_cast<char>(c & 0xFF));
    b.push_back(static_cast<char>(c >> 8));
  }
  return b;
}

}  // namespace

FakeDriver& Driver() { return g_driver; }
const PLAT_GDI_DEVICE_PROVIDER* Provider() { return &kProvider; }

std::vector<ULONG> Codes() {
  std::vector<ULONG> codes;
  for (const Escape& e : g_driver.escapes) codes.push_back(e.code);
  return codes;
}

void JobPrepTest::SetUp() {
  g_driver = FakeDriver{};
  plat::ui::ResetScript();
  std::string error;
  ASSERT_TRUE(host::InstallSamplePrinter("", &error)) << error;
  driverFolder_ = plat::ToHostPath(plat::spooler::DriverFolder());
  { std::ofstream(driverFolder_ + "/uiprep.rsb", std::ios::binary) << OwnModule(); }
  own_ = LoadLibraryExW((plat::spooler::DriverFolder() + u"\\uiprep.rsb").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(nullptr, own_);
  UTIL_SetModuleHandle(own_);
  UTIL_SetLetterPaperLocale(2);
  std::u16string name(host::kSamplePrinterName, host::kSamplePrinterName + std::strlen(host::kSamplePrinterName));
  ASSERT_TRUE(OpenPrinterW(&name[0], &printer_, nullptr));
  model_ = DDD_OpenModel(printer_);
  ASSERT_NE(nullptr, model_);
  state_ = static_cast<DOCEVENT_STATE*>(GlobalAlloc(GPTR, sizeof(DOCEVENT_STATE)));
  ASSERT_NE(nullptr, state_);
  state_->printer = printer_;
  ASSERT_EQ(1, DM_FillDefaults(model_, state_->devmode, state_->settings, name.c_str()));
  std::memcpy(state_->documentName, u"Quarterly report", sizeof(u"Quarterly report"));
  PlatGdi_SetDeviceProvider(&kProvider);
  UI_ClearFaxLineBuffer();
}

void JobPrepTest::TearDown() {
  if (dc_ != nullptr) DeleteDC(dc_);
  PlatGdi_SetDeviceProvider(nullptr);
  if (state_ != nullptr) {
    UI_DocEventFreeJobData(state_);
    GlobalFree(state_);
  }
  if (model_ != nullptr) DDD_CloseModel(model_);
  if (printer_ != nullptr) ClosePrinter(printer_);
  UTIL_LeaveResourceModule();
  UTIL_SetModuleHandle(nullptr);
  if (own_ != nullptr) FreeLibrary(own_);
  plat::ui::ResetScript();
}

HDC JobPrepTest::OpenDc(bool startDocument) {
  std::u16string name(host::kSamplePrinterName, host::kSamplePrinterName + std::strlen(host::kSamplePrinterName));
  dc_ = CreateDCW(u"WINSPOOL", name.c_str(), nullptr, nullptr);
  EXPECT_NE(nullptr, dc_) << GetLastError();
  if (dc_ != nullptr && startDocument) {
    DOCINFOW doc{};
    doc.cbSize = sizeof doc;
    doc.lpszDocName = u"Quarterly report";
    EXPECT_GT(StartDocW(dc_, &doc), 0) << GetLastError();
  }
  g_driver.escapes.clear();
  return dc_;
}

void JobPrepTest::Set(DM_FEATURE_ID id, int64_t value) {
  DM_VALUE_TYPE stored = 0, reported = 0;
  ASSERT_EQ(DMR_OK, DM_LookupFeature(id, &stored, &reported, nullptr, nullptr, state_->devmode, state_->settings, nullptr, nullptr,
                                     nullptr))
      << id;
  const DM_VALUE_TYPE type = reported != 0 ? reported : stored;
  uint32_t width = 0;
  ASSERT_TRUE(DM_GetValueWidth(id, type, &width)) << id;
  DM_VALUE_SLOT slot{};
  std::memcpy(slot.b, &value, sizeof value);
  ASSERT_EQ(DMR_OK, DM_SetValue(id, state_->devmode, state_->settings, type, width, &slot)) << id;
}

void JobPrepTest::SetText(DM_FEATURE_ID id, const std::u16string& text) {
  DM_VALUE_SLOT slot{};
  slot.p = text.c_str();
  ASSERT_EQ(DMR_OK, DM_SetValue(id, state_->devmode, state_->settings, DMT_TEXT,
                                static_cast<uint32_t>((text.size() + 1) * 2), &slot))
      << id;
}

int64_t JobPrepTest::Get(DM_FEATURE_ID id) const {
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  DM_VALUE_SLOT slot{};
  EXPECT_EQ(DMR_OK, DM_GetValue(id, state_->devmode, state_->settings, &type, &length, &slot)) << id;
  if (type == DMT_INT16) return static_cast<int16_t>(slot.u & 0xFFFF);
  if (type == DMT_UINT16) return static_cast<uint16_t>(slot.u & 0xFFFF);
  if (type == DMT_UINT8) return slot.b[0];
  if (type == DMT_UINT32) return static_cast<uint32_t>(slot.u);
  return static_cast<int32_t>(slot.u);
}

std::u16string JobPrepTest::GetText(DM_FEATURE_ID id) const {
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  DM_VALUE_SLOT slot{};
  EXPECT_EQ(DMR_OK, DM_GetValue(id, state_->devmode, state_->settings, &type, &length, &slot)) << id;
  if (type != DMT_TEXT || slot.p == nullptr) return u"";
  return std::u16string(static_cast<const char16_t*>(slot.p));
}

std::string JobPrepTest::Host(const std::u16string& path) { return plat::ToHostPath(path); }

std::u16string JobPrepTest::TempFolder() {
  WCHAR folder[MAX_PATH + 1] = {};
  EXPECT_GT(STORE_GetDriverTempFolder(folder, MAX_PATH + 1), 0u);
  return folder;
}

}  // namespace uipreptest
