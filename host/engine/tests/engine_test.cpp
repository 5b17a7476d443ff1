// The graphics library on the sample printer, driven as the graphics engine
// drives it: the driver is loaded from the printer's driver folder, enabled,
// given a PDEV and a surface, and disabled again.
#include <gtest/gtest.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/ui_services.h"
#include "host/engine.h"
#include "host/install.h"
#include "plat/ddi_engine.h"
#include "plat/spooler_admin.h"
#include "plat/sysroot.h"
#include "render/pdev.h"
#include "sysroot_fixture.h"
#include "win/error.h"
#include "win/heap.h"
#include "win/module.h"
#include "win/winspool.h"

namespace {

// Pins the driver's observable behaviour on one installed sample printer to fixed expected values:
// its function table, capability records, PDEV contents, surface, resets and library loading. The
// fixture installs the printer for each test; the test then calls LoadDriver, which must come
// before Entry or Export can resolve a function. After that it either lets host::EnableDevice fill
// an EngineDevice or calls DrvEnablePDEV itself to control the raw arguments. TearDown disables
// the devices in extra_ and device_, unloads the driver and compares live palette and surface
// counts with those from SetUp, so a test that leaks one fails there.
std::string DriverFolder() { return plat::ToHostPath(plat::spooler::DriverFolder()); }

// Whether a library file is loaded in the process (not loading it).
bool IsLoaded(const std::string& path) {
  // RTLD_NOLOAD yields a handle only if the library is already resident, but success still adds a
  // reference. Without the dlclose below, this query would itself keep the library loaded and
  // later checks that it has gone would fail.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (handle == nullptr) return false;
  dlclose(handle);
  return true;
}

// Holds a printer handle for one scope, so it is closed on an early return from a failed ASSERT
// too. When opening fails h is null and the destructor does nothing.
struct Printer {
  HANDLE h = nullptr;
  explicit Printer(const std::string& name) {
    // OpenPrinterW takes a writable string, so the converted name lives in a local that lasts
    // through the call.
    std::u16string n = plat::Utf8ToWide(name);
    if (!OpenPrinterW(&n[0], &h, nullptr)) h = nullptr;
  }
  ~Printer() {
    if (h) ClosePrinter(h);
  }
};

class EngineTest : public pcltest::SysRootTest {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(host::InstallSamplePrinter("", &error)) << error;
    // The baselines are taken after the installation and before a driver is loaded, so TearDown
    // compares with what existed then and not with zero.
    livePalettes_ = PlatDdi_LivePalettes();
    liveSurfaces_ = PlatDdi_LiveSurfaces();
  }
  void TearDown() override {
    // Devices go before the driver, because disabling one calls through the driver's function
    // table, which is gone after the unload. Some tests never enable device_ or disable it
    // themselves, so these calls also meet records that hold no device.
    for (host::EngineDevice& d : extra_) host::DisableDevice(driver_, &d);
    host::DisableDevice(driver_, &device_);
    host::UnloadGraphicsDriver(&driver_);
    // Every surface and palette the driver made is gone again.
    EXPECT_EQ(PlatDdi_LivePalettes(), livePalettes_);
    EXPECT_EQ(PlatDdi_LiveSurfaces(), liveSurfaces_);
  }
  // The printer handle is needed just to find and load the driver. It closes on return, while the
  // loaded module and its function table stay in driver_.
  void LoadDriver() {
    Printer printer(host::kSamplePrinterName);
    std::string error;
    ASSERT_TRUE(host::LoadGraphicsDriver(printer.h, &driver_, &error)) << error;
  }
  // A device mode already placed in device->devmode is used as it stands, which is how the
  // landscape test changes a setting. Left empty, it is filled with the printer's own, and tests
  // can read it back afterwards.
  void EnableDevice(host::EngineDevice* device) {
    std::string error;
    ASSERT_TRUE(host::EnableDevice(driver_, host::kSamplePrinterName, device, &error)) << error;
  }
  // The sample printer's device mode as the engine passes it.
  std::vector<BYTE> SetupDevmode() {
    Printer printer(host::kSamplePrinterName);
    std::vector<BYTE> devmode;
    std::string error;
    EXPECT_TRUE(host::BuildSetupDevmode(printer.h, plat::Utf8ToWide(host::kSamplePrinterName), &devmode, &error))
        << error;
    return devmode;
  }
  // Looks an entry point up by its INDEX_ number in the table the driver returned. The cast is
  // unchecked, so F must match the real signature exactly.
  template <typename F>
  F Entry(ULONG index) {
    return reinterpret_cast<F>(host::FindDriverEntry(driver_.data, index));
  }
  // Looks a function up by exported name. The driver-level entry points need this, since they have
  // no row in the table.
  template <typename F>
  F Export(const char* name) {
    return reinterpret_cast<F>(GetProcAddress(driver_.module, name));
  }
  // The handle the driver returns is the address of its own PDEV record, so tests can read its
  // fields and also alter them to set up a state.
  static PDEV* AsPdev(DHPDEV p) { return reinterpret_cast<PDEV*>(p); }
  // Where the driver finds its data access library. Tests replace or remove this file before the
  // first PDEV is enabled, because that is when it is loaded.
  std::string DmaccessInDriverFolder() { return DriverFolder() + "/dmaccess.so"; }

  host::EngineDriver driver_;
  host::EngineDevice device_;
  // Second devices for the reset and library-sharing tests. The vector is sized before an element
  // is enabled, as growing it later could move records whose addresses are in use.
  std::vector<host::EngineDevice> extra_;
  LONG livePalettes_ = 0;
  LONG liveSurfaces_ = 0;
};

// ---- the driver ----

TEST_F(EngineTest, FunctionTableHasTheTwentyFiveRowsInOrder) {
  LoadDriver();
  EXPECT_EQ(driver_.data.iDriverVersion, 0x20000u);
  // The loops below index the table up to row 25, so a different count has to stop the test here.
  ASSERT_EQ(driver_.data.c, 25u);
  // The expected rows follow the driver's own order, which is not sorted by index (0, 7, 1, 2,
  // ...). Comparing row by row therefore fixes the order as well as the set of functions.
  struct Row {
    ULONG index;
    const char* name;
  } rows[] = {
      {0, "DrvEnablePDEV"},       {7, "DrvResetPDEV"},        {1, "DrvCompletePDEV"},
      {2, "DrvDisablePDEV"},      {3, "DrvEnableSurface"},    {4, "DrvDisableSurface"},
      {18, "DrvBitBlt"},          {20, "DrvStretchBlt"},      {19, "DrvCopyBits"},
      {23, "DrvTextOut"},         {26, "DrvQueryFont"},       {27, "DrvQueryFontTree"},
      {28, "DrvQueryFontData"},   {53, "DrvQueryAdvanceWidths"}, {32, "DrvSendPage"},
      {14, "DrvStrokePath"},      {15, "DrvFillPath"},        {16, "DrvStrokeAndFillPath"},
      {12, "DrvRealizeBrush"},    {33, "DrvStartPage"},       {35, "DrvStartDoc"},
      {24, "DrvEscape"},          {34, "DrvEndDoc"},          {37, "DrvGetGlyphMode"},
      {69, "DrvStretchBltROP"},
  };
  for (ULONG i = 0; i < 25; ++i) {
    EXPECT_EQ(driver_.data.pdrvfn[i].iFunc, rows[i].index) << "row " << i + 1;
    // Each row is the exported entry point of that name.
    EXPECT_EQ(reinterpret_cast<void*>(driver_.data.pdrvfn[i].pfn),
              reinterpret_cast<void*>(GetProcAddress(driver_.module, rows[i].name)))
        << rows[i].name;
  }
  // The driver-level entry points are exported by name, not in the table.
  for (const char* name : {"DrvEnableDriver", "DrvDisableDriver", "DrvQueryDriverInfo"}) {
    FARPROC f = GetProcAddress(driver_.module, name);
    ASSERT_NE(f, nullptr) << name;
    for (ULONG i = 0; i < 25; ++i) EXPECT_NE(reinterpret_cast<void*>(driver_.data.pdrvfn[i].pfn), reinterpret_cast<void*>(f));
  }
}

TEST_F(EngineTest, EnableDriverRefusesAnOldEngineOrAShortRecord) {
  LoadDriver();
  auto enable = Export<host::PFN_DrvEnableDriver>("DrvEnableDriver");
  DRVENABLEDATA data{};
  // The last error is cleared before a call so that the code read afterwards must come from that
  // call and not from an earlier failure.
  SetLastError(0);
  EXPECT_FALSE(enable(0x10000, sizeof(data), &data));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_BAD_DRIVER_LEVEL));
  SetLastError(0);
  // The engine version is acceptable this time and the size is at fault: two ULONGs and a pointer
  // make 16 bytes on a 64-bit build, so 15 is one byte short.
  EXPECT_FALSE(enable(0x20000, 15, &data));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_BAD_DRIVER_LEVEL));
  // The record was zeroed at the start, so a null table pointer shows that neither refusal filled
  // it in.
  EXPECT_EQ(data.pdrvfn, nullptr);
}

TEST_F(EngineTest, QueryDriverInfoAnswersUserMode) {
  LoadDriver();
  auto query = Export<host::PFN_DrvQueryDriverInfo>("DrvQueryDriverInfo");
  ASSERT_NE(query, nullptr);
  // All bits set is neither zero nor the expected answer 1, so an untouched buffer can be told
  // from a written one.
  DWORD buffer = 0xFFFFFFFF;
  DWORD needed = 0;
  SetLastError(0);
  // Three bytes cannot hold the DWORD answer. The call fails but still reports the 4 bytes needed,
  // and it must not write part of the value.
  EXPECT_FALSE(query(DRVQUERY_USERMODE, &buffer, 3, &needed));
  EXPECT_EQ(needed, 4u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(buffer, 0xFFFFFFFFu);
  EXPECT_TRUE(query(DRVQUERY_USERMODE, &buffer, 4, &needed));
  EXPECT_EQ(buffer, 1u);
  SetLastError(0);
  EXPECT_FALSE(query(2, &buffer, 4, &needed));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

// ---- the PDEV on the sample printer ----

TEST_F(EngineTest, GdiInfoOfTheSamplePrinterAt600Dpi) {
  LoadDriver();
  EnableDevice(&device_);
  const GDIINFO& g = device_.gdiInfo;
  // Letter (the default in this locale): 215.9 x 279.4 mm with 4.2 mm
  // margins, so 207.5 x 271.0 mm printable.
  EXPECT_EQ(g.ulVersion, 0x400u);
  EXPECT_EQ(g.ulTechnology, static_cast<ULONG>(DT_RASPRINTER));
  EXPECT_EQ(g.ulHorzSize, 208u);  // 207.5 rounded half up
  EXPECT_EQ(g.ulVertSize, 271u);
  EXPECT_EQ(g.ulHorzRes, 4902u);  // 2075 x 600 / 254 = 4901.57
  // 2710 x 600 / 254 = 6401.57, rounded up like the width.
  EXPECT_EQ(g.ulVertRes, 6402u);
  EXPECT_EQ(g.cBitsPixel, 24u);   // colour
  EXPECT_EQ(g.cPlanes, 1u);
  EXPECT_EQ(g.ulNumColors, 16u);
  EXPECT_EQ(g.flRaster, 0u);
  EXPECT_EQ(g.ulLogPixelsX, 600u);
  EXPECT_EQ(g.ulLogPixelsY, 600u);
  EXPECT_EQ(g.flTextCaps, 0x19F7u);
  EXPECT_EQ(g.ulAspectX, 600u);
  EXPECT_EQ(g.ulAspectY, 600u);
  // The diagonal of a 600 x 600 square: 600 x 1.41421 = 848.53, with the fraction dropped.
  EXPECT_EQ(g.ulAspectXY, 848u);
  EXPECT_EQ(g.xStyleStep, 1);
  EXPECT_EQ(g.yStyleStep, 1);
  EXPECT_EQ(g.denStyleStep, 24);
  // 42 x 600 / 254 = 99.2 device pixels from the paper's edge to the printable area.
  EXPECT_EQ(g.ptlPhysOffset.x, 99);  // 4.2 mm
  EXPECT_EQ(g.ptlPhysOffset.y, 99);
  // The whole sheet, margins included: 8.5 inches x 600 = 5100, and 11 x 600 = 6600 for the
  // height.
  EXPECT_EQ(g.szlPhysSize.cx, 5100);
  EXPECT_EQ(g.szlPhysSize.cy, 6600);
  EXPECT_EQ(g.ciDevice.Red.x, 6380);
  EXPECT_EQ(g.ciDevice.MagentaInYellowDye, 10000);
  EXPECT_EQ(g.ulDevicePelsDPI, 0u);
  EXPECT_EQ(g.ulHTPatternSize, 7u);
  EXPECT_EQ(g.ulHTOutputFormat, static_cast<ULONG>(HT_FORMAT_4BPP));
  EXPECT_EQ(g.flHTFlags, static_cast<ULONG>(HT_FLAG_HAS_BLACK_DYE));
  EXPECT_EQ(g.ulVRefresh, 0u);
  EXPECT_EQ(g.pHTPatA, nullptr);
}

TEST_F(EngineTest, DevInfoOfTheSamplePrinter) {
  LoadDriver();
  EnableDevice(&device_);
  const DEVINFO& d = device_.devInfo;
  EXPECT_EQ(d.flGraphicsCaps, 0x11Fu | GCAPS_DONTJOURNAL);
  // Two device fonts; the device mode names none of them, so the first
  // stands in as the default.
  EXPECT_EQ(d.cFonts, 2u);
  EXPECT_EQ(plat::WideToUtf8(d.lfDefaultFont.lfFaceName), "Courier");
  EXPECT_EQ(d.lfDefaultFont.lfWeight, 400);
  EXPECT_EQ(d.lfDefaultFont.lfPitchAndFamily, 0x30);
  EXPECT_EQ(plat::WideToUtf8(d.lfAnsiVarFont.lfFaceName), "Helvetica");
  EXPECT_EQ(d.lfAnsiVarFont.lfPitchAndFamily, 0x22);
  EXPECT_EQ(d.lfAnsiVarFont.lfCharSet, 0);
  EXPECT_EQ(plat::WideToUtf8(d.lfAnsiFixFont.lfFaceName), "Courier");
  EXPECT_EQ(d.lfAnsiFixFont.lfPitchAndFamily, 0x31);
  EXPECT_EQ(d.lfAnsiFixFont.lfWeight, 400);
  EXPECT_EQ(d.iDitherFormat, static_cast<ULONG>(BMF_24BPP));
  EXPECT_EQ(d.cxDither, 0);
  EXPECT_EQ(d.flGraphicsCaps2, 0u);
  ASSERT_NE(d.hpalDefault, nullptr);
  // The engine gets the very palette the PDEV keeps, not a second one, so there is a single object
  // to delete when the PDEV goes.
  EXPECT_EQ(d.hpalDefault, AsPdev(device_.pdev)->palette);
  PLAT_PALETTE_INFO palette{};
  ASSERT_TRUE(PlatDdi_GetPaletteInfo(d.hpalDefault, &palette));
  EXPECT_EQ(palette.mode, static_cast<ULONG>(PAL_BGR));
  // A BGR palette describes how colours are packed in a pixel and has no table of entries.
  EXPECT_EQ(palette.colorCount, 0u);
}

TEST_F(EngineTest, RecordsAreCopiedOnlyAsFarAsTheEngineAsks) {
  LoadDriver();
  auto enablePdev = Entry<host::PFN_DrvEnablePDEV>(INDEX_DrvEnablePDEV);
  auto disablePdev = Entry<host::PFN_DrvDisablePDEV>(INDEX_DrvDisablePDEV);
  std::vector<BYTE> devmode = SetupDevmode();
  Printer printer(host::kSamplePrinterName);
  // The test plays the engine's part here, so it creates the device itself. It must outlive the
  // PDEV that refers to it and is deleted last.
  HDEV hdev = PlatDdi_CreateDevice();
  // Both buffers are larger than the records they receive, and the 0xCD fill makes a byte written
  // too far visible.
  BYTE caps[400];
  BYTE info[400];
  std::memset(caps, 0xCD, sizeof(caps));
  std::memset(info, 0xCD, sizeof(info));
  HSURF patterns[3];
  // The handles start as non-null rubbish, so finding null later proves that the driver cleared
  // them.
  std::memset(patterns, 0xA5, sizeof(patterns));
  // The two sizes test opposite limits. The engine asks for 100 bytes of GDIINFO, fewer than the
  // record has, so the copy must stop at 100. It offers 400 for DEVINFO, more than the record has,
  // so the copy must stop at the record's 312.
  DHPDEV pdev = enablePdev(reinterpret_cast<DEVMODEW*>(devmode.data()), nullptr, 3, patterns, 100,
                           reinterpret_cast<ULONG*>(caps), 400, reinterpret_cast<DEVINFO*>(info), hdev, nullptr,
                           printer.h);
  ASSERT_NE(pdev, nullptr);
  for (int i = 100; i < 400; ++i) ASSERT_EQ(caps[i], 0xCD) << "GDIINFO byte " << i;
  for (int i = 312; i < 400; ++i) ASSERT_EQ(info[i], 0xCD) << "DEVINFO byte " << i;
  EXPECT_NE(info[311], 0xCD);  // the padding of the 312 bytes is written too
  ULONG version = 0;
  // The byte array has no guaranteed ULONG alignment, so the value is copied out and not read
  // through a cast pointer.
  std::memcpy(&version, caps, sizeof(version));
  EXPECT_EQ(version, 0x400u);
  for (HSURF p : patterns) EXPECT_EQ(p, nullptr);  // no pattern surfaces
  disablePdev(pdev);
  PlatDdi_DeleteDevice(hdev);
}

TEST_F(EngineTest, PdevHoldsItsTagsHeapAndShortDeviceMode) {
  LoadDriver();
  EnableDevice(&device_);
  PDEV* p = AsPdev(device_.pdev);
  ASSERT_NE(p, nullptr);
  // The written-out number pins the tag's value itself; a comparison with the constant would not
  // notice a change to it.
  EXPECT_EQ(p->tag, 0x58504C44u);
  EXPECT_EQ(p->closingTag, 0x58504C44u);
  // The record, and the second settings buffer, live on its own heap.
  ASSERT_NE(p->heap, nullptr);
  // An exact size from the PDEV's own heap shows that the record is a block of that heap. Asking
  // the process heap about the same address gives -1, the failure value of HeapSize.
  EXPECT_EQ(HeapSize(p->heap, 0, p), sizeof(PDEV));
  ASSERT_NE(p->second, nullptr);
  EXPECT_EQ(HeapSize(p->heap, 0, p->second), static_cast<SIZE_T>(5452));
  EXPECT_EQ(HeapSize(GetProcessHeap(), 0, p), static_cast<SIZE_T>(-1));
  // Only the short device mode entered: its private part says 1,384 bytes
  // and the extension is empty until the full device mode is sent.
  DEVMODEW dm;
  std::memcpy(&dm, p->devmode, sizeof(dm));
  // 220 public bytes and 1384 private ones end at offset 1604, which is where the check for an
  // empty extension below begins.
  EXPECT_EQ(dm.dmDriverExtra, 1384);
  EXPECT_EQ(dm.dmSize, 220);
  for (size_t i = 1604; i < sizeof(p->devmode); ++i) ASSERT_EQ(p->devmode[i], 0) << "extension byte " << i;
  // The trailer's values.
  PDEV_SETUP_TRAILER trailer;
  std::memcpy(&trailer, device_.devmode.data() + PDEV_SETUP_TRAILER_OFFSET, sizeof(trailer));
  EXPECT_EQ(static_cast<SHORT>(p->trailerPaperCode), trailer.paperCode);
  EXPECT_EQ(p->copies, 1u);
  EXPECT_EQ(p->logicalDpi, 600u);
  EXPECT_EQ(p->hdev, device_.hdev);
  EXPECT_EQ(p->printer, device_.printer);
  EXPECT_EQ(p->state, 0u);
  EXPECT_EQ(p->fontCount, 2u);
  ASSERT_NE(p->model, nullptr);
  EXPECT_EQ(p->mainReader, p->model->mainReader);
  // The logical paper and the sheet.
  EXPECT_EQ(plat::WideToUtf8(p->logicalPaper.formName), "Letter");
  // 8.5 inches x 18432 = 156672, and 11 x 18432 = 202752 for the length.
  EXPECT_EQ(p->logicalPaper.width, 156672u);  // 215.9 mm in 1/18,432 inch
  EXPECT_EQ(p->logicalPaper.length, 202752u);
  // 42 x 18432 / 254 = 3047.8, with the fraction dropped.
  EXPECT_EQ(p->logicalPaper.left, 3047u);     // 4.2 mm
  // right is a position measured from the paper's left edge, not a margin width: 156672 - 3047 =
  // 153625.
  EXPECT_EQ(p->logicalPaper.right, 156672u - 3047u);
  EXPECT_EQ(p->logicalPaper.landscape, 0u);
  ASSERT_NE(p->logicalPaper.modelPaper, nullptr);
  EXPECT_EQ(p->logicalPaper.modelPaper->hdr.id, 1);
  ASSERT_NE(p->outputSheet.modelPaper, nullptr);
  EXPECT_NE(p->outputSheet.modelPaper, p->logicalPaper.modelPaper);  // each owns its record
  EXPECT_EQ(p->outputSheet.width, p->logicalPaper.width);
}

TEST_F(EngineTest, OnlyTheFullDeviceModeWithItsTrailerIsTaken) {
  LoadDriver();
  auto enablePdev = Entry<host::PFN_DrvEnablePDEV>(INDEX_DrvEnablePDEV);
  auto disablePdev = Entry<host::PFN_DrvDisablePDEV>(INDEX_DrvDisablePDEV);
  Printer printer(host::kSamplePrinterName);
  HDEV hdev = PlatDdi_CreateDevice();
  const std::vector<BYTE> good = SetupDevmode();
  // 220 public bytes plus a private part of 5676, whose last 24 bytes are the trailer. The cases
  // below vary these numbers.
  ASSERT_EQ(good.size(), 5896u);
  // Values written over a good device mode, each row wrong in one respect. 220 + 5652 = 5872 ends
  // just before the trailer, and 5677 is one byte too many. 156 + 5740 is again 5896, so the right
  // total with a wrong split must be refused as well.
  struct Case {
    const char* what;
    WORD dmSize;
    WORD driverExtra;
    WORD trailerSize;
  } cases[] = {
      {"the full device mode without a trailer", 220, 5652, 24},
      {"a trailer whose size word is not 24", 220, 5676, 23},
      {"a larger private part", 220, 5677, 24},
      {"a public part of another size", 156, 5740, 24},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case, so that one case's changes do not carry over into the next.
    std::vector<BYTE> devmode = good;
    std::memcpy(devmode.data() + offsetof(DEVMODEW, dmSize), &c.dmSize, 2);
    std::memcpy(devmode.data() + offsetof(DEVMODEW, dmDriverExtra), &c.driverExtra, 2);
    std::memcpy(devmode.data() + PDEV_SETUP_TRAILER_OFFSET, &c.trailerSize, 2);
    GDIINFO caps;
    DEVINFO info;
    SetLastError(0);
    DHPDEV pdev = enablePdev(reinterpret_cast<DEVMODEW*>(devmode.data()), nullptr, 0, nullptr, sizeof(caps),
                             reinterpret_cast<ULONG*>(&caps), sizeof(info), &info, hdev, nullptr, printer.h);
    EXPECT_EQ(pdev, nullptr) << c.what;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER)) << c.what;
    // The use of the data access library was given back.
    EXPECT_FALSE(IsLoaded(DmaccessInDriverFolder())) << c.what;
  }
  // Missing engine records, device or printer handle.
  std::vector<BYTE> devmode = good;
  GDIINFO caps;
  DEVINFO info;
  auto* dm = reinterpret_cast<DEVMODEW*>(devmode.data());
  EXPECT_EQ(enablePdev(dm, nullptr, 0, nullptr, sizeof(caps), nullptr, sizeof(info), &info, hdev, nullptr, printer.h),
            nullptr);
  EXPECT_EQ(enablePdev(dm, nullptr, 0, nullptr, sizeof(caps), reinterpret_cast<ULONG*>(&caps), sizeof(info), nullptr,
                       hdev, nullptr, printer.h),
            nullptr);
  EXPECT_EQ(enablePdev(dm, nullptr, 0, nullptr, sizeof(caps), reinterpret_cast<ULONG*>(&caps), sizeof(info), &info,
                       nullptr, nullptr, printer.h),
            nullptr);
  EXPECT_EQ(enablePdev(dm, nullptr, 0, nullptr, sizeof(caps), reinterpret_cast<ULONG*>(&caps), sizeof(info), &info,
                       hdev, nullptr, nullptr),
            nullptr);
  // A null device mode is refused as well, so the pointer has to be tested before the size words
  // are read through it.
  EXPECT_EQ(enablePdev(nullptr, nullptr, 0, nullptr, sizeof(caps), reinterpret_cast<ULONG*>(&caps), sizeof(info),
                       &info, hdev, nullptr, printer.h),
            nullptr);
  // The good one still works afterwards.
  DHPDEV pdev = enablePdev(dm, nullptr, 0, nullptr, sizeof(caps), reinterpret_cast<ULONG*>(&caps), sizeof(info),
                           &info, hdev, nullptr, printer.h);
  EXPECT_NE(pdev, nullptr);
  disablePdev(pdev);
  PlatDdi_DeleteDevice(hdev);
}

TEST_F(EngineTest, SurfaceCoversTheImageableAreaAndHooksTheDrawingCalls) {
  LoadDriver();
  EnableDevice(&device_);
  PLAT_SURFACE_INFO info{};
  ASSERT_TRUE(PlatDdi_GetSurfaceInfo(device_.surface, &info));
  EXPECT_EQ(info.type, STYPE_DEVICE);
  EXPECT_EQ(info.format, static_cast<ULONG>(BMF_24BPP));
  EXPECT_EQ(info.hooks, 0x24EBu);
  EXPECT_EQ(info.hdev, device_.hdev);
  // The surface's driver handle is the PDEV itself, and the locked surface carries the same
  // pointer in dhpdev. That is how a call given just a surface finds its PDEV.
  EXPECT_EQ(info.dhsurf, reinterpret_cast<DHSURF>(device_.pdev));
  // 2075 x 600 / 254 = 4901.57 is truncated for the surface but rounded for GDIINFO, so the
  // surface is one pixel smaller than ulHorzRes (4902).
  EXPECT_EQ(info.size.cx, 4901);  // (215.9 - 8.4) mm at 600 dpi, truncated
  EXPECT_EQ(info.size.cy, 6401);
  EXPECT_EQ(AsPdev(device_.pdev)->surface, device_.surface);
  SURFOBJ* so = EngLockSurface(device_.surface);
  ASSERT_NE(so, nullptr);
  EXPECT_EQ(so->dhpdev, device_.pdev);
  EngUnlockSurface(so);

  auto disableSurface = Entry<host::PFN_DrvDisableSurface>(INDEX_DrvDisableSurface);
  disableSurface(device_.pdev);
  EXPECT_EQ(AsPdev(device_.pdev)->surface, nullptr);
  EXPECT_FALSE(PlatDdi_GetSurfaceInfo(device_.surface, &info));
  // The driver has already deleted this surface, so the host's record must not name it when
  // TearDown disables the device.
  device_.surface = nullptr;
}

TEST_F(EngineTest, LandscapeTurnsThePaperTheSurfaceAndTheCapabilities) {
  LoadDriver();
  // The device mode must be in place before the device is enabled, because the driver reads the
  // paper and orientation while it builds the PDEV.
  device_.devmode = SetupDevmode();
  DEVMODEW dm;
  // The public part is copied out, changed and copied back; the private part and trailer behind it
  // stay as they were.
  std::memcpy(&dm, device_.devmode.data(), sizeof(dm));
  dm.dmOrientation = 2;
  // The field bit marks dmOrientation as given; a value whose bit is missing does not count as
  // set.
  dm.dmFields |= DM_ORIENTATION;
  std::memcpy(device_.devmode.data(), &dm, sizeof(dm));
  EnableDevice(&device_);
  PDEV* p = AsPdev(device_.pdev);
  EXPECT_EQ(p->logicalPaper.landscape, 1u);
  EXPECT_EQ(p->logicalPaper.width, 202752u);
  EXPECT_EQ(p->logicalPaper.length, 156672u);
  // left = old top, top = W - old right, right = old bottom, bottom = W - old left.
  EXPECT_EQ(p->logicalPaper.left, 3047u);
  // W is the portrait width: 156672 - 153625 = 3047. As the paper's four margins are equal, the
  // turned margins come out the same.
  EXPECT_EQ(p->logicalPaper.top, 3047u);
  // The old bottom edge, 202752 - 3047 = 199705, becomes the right one.
  EXPECT_EQ(p->logicalPaper.right, 202752u - 3047u);
  EXPECT_EQ(p->logicalPaper.bottom, 156672u - 3047u);
  PLAT_SURFACE_INFO info{};
  ASSERT_TRUE(PlatDdi_GetSurfaceInfo(device_.surface, &info));
  EXPECT_EQ(info.size.cx, 6401);
  EXPECT_EQ(info.size.cy, 4901);
  EXPECT_EQ(device_.gdiInfo.ulHorzRes, 6402u);
  EXPECT_EQ(device_.gdiInfo.ulVertRes, 4902u);
  EXPECT_EQ(device_.gdiInfo.szlPhysSize.cx, 6600);
  EXPECT_EQ(device_.gdiInfo.szlPhysSize.cy, 5100);
  EXPECT_EQ(device_.gdiInfo.ulHorzSize, 271u);
}

TEST_F(EngineTest, EveryEntryPointRefusesAPdevWithABrokenTag) {
  LoadDriver();
  EnableDevice(&device_);
  PDEV* p = AsPdev(device_.pdev);
  const DWORD saved = p->closingTag;
  // Only the closing tag is broken and the opening one stays valid, so an entry point that tested
  // just the first would let this PDEV through.
  p->closingTag = 0;
  auto enableSurface = Entry<host::PFN_DrvEnableSurface>(INDEX_DrvEnableSurface);
  auto resetPdev = Entry<host::PFN_DrvResetPDEV>(INDEX_DrvResetPDEV);
  auto completePdev = Entry<host::PFN_DrvCompletePDEV>(INDEX_DrvCompletePDEV);
  auto disablePdev = Entry<host::PFN_DrvDisablePDEV>(INDEX_DrvDisablePDEV);
  auto startDoc = Entry<BOOL (*)(SURFOBJ*, LPWSTR, DWORD)>(INDEX_DrvStartDoc);
  SetLastError(0);
  EXPECT_EQ(enableSurface(device_.pdev), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  SetLastError(0);
  EXPECT_FALSE(resetPdev(device_.pdev, device_.pdev));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  // DrvCompletePDEV returns nothing, so its refusal is seen from the PDEV keeping its old device
  // handle when offered this different one.
  HDEV other = PlatDdi_CreateDevice();
  completePdev(device_.pdev, other);
  EXPECT_EQ(p->hdev, device_.hdev);
  SetLastError(0);
  disablePdev(device_.pdev);  // refused: nothing is freed
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  // The PDEV is not passed to DrvStartDoc directly; the driver reaches it through the surface and
  // must test its tags there too.
  SURFOBJ* so = EngLockSurface(device_.surface);
  SetLastError(0);
  EXPECT_FALSE(startDoc(so, nullptr, 0));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EngUnlockSurface(so);
  // The tag has to be whole again before TearDown. Otherwise disabling would be refused once more,
  // and the surface and palette left behind would break the live counts.
  p->closingTag = saved;
  PlatDdi_DeleteDevice(other);
}

TEST_F(EngineTest, ResetWithoutAnOpenDocumentKeepsBothPdevsApart) {
  LoadDriver();
  EnableDevice(&device_);
  extra_.resize(1);
  EnableDevice(&extra_[0]);
  PDEV* oldPdev = AsPdev(device_.pdev);
  PDEV* newPdev = AsPdev(extra_[0].pdev);
  // A pattern in the old PDEV's page device mode shows what the reset carries over. Checking the
  // first and the last byte of the full size covers both ends of the copy.
  std::memset(oldPdev->pageDevmode, 0x5A, sizeof(oldPdev->pageDevmode));
  auto resetPdev = Entry<host::PFN_DrvResetPDEV>(INDEX_DrvResetPDEV);
  ASSERT_TRUE(resetPdev(device_.pdev, extra_[0].pdev));
  EXPECT_EQ(newPdev->state, 0u);
  EXPECT_EQ(oldPdev->state, 0u);
  EXPECT_EQ(newPdev->pageDevmode[0], 0x5A);  // the page device mode goes across
  EXPECT_EQ(newPdev->pageDevmode[DM_FULL_SIZE - 1], 0x5A);
  SetLastError(0);
  EXPECT_FALSE(resetPdev(device_.pdev, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST_F(EngineTest, ResetOfAContinuingDocumentMovesItToTheNewPdev) {
  LoadDriver();
  EnableDevice(&device_);
  extra_.resize(1);
  EnableDevice(&extra_[0]);
  PDEV* oldPdev = AsPdev(device_.pdev);
  PDEV* newPdev = AsPdev(extra_[0].pdev);
  // The document goes on across the reset (escape 0x5020), before its
  // output has begun: the new PDEV takes the old extension and job type.
  oldPdev->documentContinues = 1;
  // No real job runs here; the state of an open document is written into the old PDEV by hand. The
  // odd values 17, 3 and 0x77 make what arrives in the new PDEV recognisable.
  oldPdev->spoolerJobId = 17;
  oldPdev->state = PDEV_PAGE_BEGUN;
  oldPdev->jobState.sheets = 3;
  // The extension starts right after the first area of the device mode. It is cleared and then
  // marked with a single byte, so its contents are known when the reset copies them.
  std::memset(oldPdev->devmode + DM_AREA0_SIZE, 0, DM_AREA1_SIZE);
  oldPdev->devmode[DM_AREA0_SIZE + 100] = 0x77;
  auto resetPdev = Entry<host::PFN_DrvResetPDEV>(INDEX_DrvResetPDEV);
  ASSERT_TRUE(resetPdev(device_.pdev, extra_[0].pdev));
  // The page state comes across from the old PDEV, and the continuing bit is added to it.
  EXPECT_EQ(newPdev->state, PDEV_CONTINUING | PDEV_PAGE_BEGUN);
  EXPECT_EQ(oldPdev->state & PDEV_SUPERSEDED, PDEV_SUPERSEDED);
  EXPECT_EQ(newPdev->spoolerJobId, 17u);
  EXPECT_EQ(newPdev->jobState.sheets, 3);
  // The flag is expected although both devices were enabled with the same device mode, so it
  // follows from the reset and not from a real difference in paper.
  EXPECT_EQ(newPdev->jobState.state & JPS_PAPER_CHANGED, static_cast<DWORD>(JPS_PAPER_CHANGED));
  EXPECT_EQ(newPdev->documentContinues, 1u);
  EXPECT_EQ(newPdev->devmode[DM_AREA0_SIZE + 100], 0x77);
  // The superseded PDEV is disabled without ending the document, and the
  // new one afterwards.
  host::DisableDevice(driver_, &device_);
  // TearDown disables extra_ first, so the explicit call above is what puts the old PDEV before
  // the new one. Intact tags at both ends show that freeing the old record and its heap left the
  // new PDEV whole.
  EXPECT_EQ(newPdev->tag, PDEV_TAG);
  EXPECT_EQ(newPdev->closingTag, PDEV_TAG);
}

TEST_F(EngineTest, EntryPointsWhoseWorkersAreNotBuiltFailAsTheEngineExpects) {
  LoadDriver();
  EnableDevice(&device_);
  SURFOBJ* so = EngLockSurface(device_.surface);
  ASSERT_NE(so, nullptr);
  RECTL rect{0, 0, 10, 10};
  typedef BOOL (*BitBlt)(SURFOBJ*, SURFOBJ*, SURFOBJ*, CLIPOBJ*, XLATEOBJ*, RECTL*, POINTL*, POINTL*, BRUSHOBJ*,
                         POINTL*, ROP4);
  // A transfer outside a document has no page to go on.
  EXPECT_FALSE(Entry<BitBlt>(INDEX_DrvBitBlt)(so, nullptr, nullptr, nullptr, nullptr, &rect, nullptr, nullptr, nullptr,
                                              nullptr, 0xCCCC));
  typedef BOOL (*TextOut)(SURFOBJ*, STROBJ*, FONTOBJ*, CLIPOBJ*, RECTL*, RECTL*, BRUSHOBJ*, BRUSHOBJ*, POINTL*, MIX);
  // Text output is built: a call without its string, font and brush is refused.
  SetLastError(0);
  EXPECT_FALSE(Entry<TextOut>(INDEX_DrvTextOut)(so, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                nullptr, 0));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  typedef ULONG (*Escape)(SURFOBJ*, ULONG, ULONG, PVOID, ULONG, PVOID);
  auto escape = Entry<Escape>(INDEX_DrvEscape);
  // The escapes are built: a private code is supported, and refused
  // without the input it needs.
  WORD asked = 0x5005;
  // The input of this query is the escape code asked about, passed as a WORD. The answer 1 says
  // that it is supported, without carrying it out.
  EXPECT_EQ(escape(so, 8, sizeof(asked), &asked, 0, nullptr), 1u);  // QUERYESCSUPPORT
  // -1 as a ULONG: the escape is known but failed, which differs from 0 for one that is not
  // supported.
  EXPECT_EQ(escape(so, 0x5005, 0, nullptr, 0, nullptr), 0xFFFFFFFFu);
  typedef LONG (*FontData)(DHPDEV, FONTOBJ*, ULONG, HGLYPH, GLYPHDATA*, PVOID, ULONG);
  // The device-font queries are built: a missing font object is refused.
  EXPECT_EQ(Entry<FontData>(INDEX_DrvQueryFontData)(device_.pdev, nullptr, 0, 0, nullptr, nullptr, 0), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  typedef PVOID (*FontTree)(DHPDEV, ULONG_PTR, ULONG, ULONG, ULONG_PTR*);
  EXPECT_EQ(Entry<FontTree>(INDEX_DrvQueryFontTree)(device_.pdev, 0, 1, 1, nullptr), nullptr);
  // The glyph mode is fixed.
  EXPECT_EQ(Entry<ULONG (*)(DHPDEV, FONTOBJ*)>(INDEX_DrvGetGlyphMode)(device_.pdev, nullptr),
            static_cast<ULONG>(FO_GLYPHBITS));
  // A copy from a source that is not a bitmap erases the destination to
  // white; the device surface has no bits to erase.
  typedef BOOL (*CopyBits)(SURFOBJ*, SURFOBJ*, CLIPOBJ*, XLATEOBJ*, RECTL*, POINTL*);
  auto copyBits = Entry<CopyBits>(INDEX_DrvCopyBits);
  // With a zero stride and no bits given, the engine works out the row length and allocates the
  // memory. Top-down order makes pvScan0 the first row of the picture, so its first byte belongs
  // to the top left pixel.
  HBITMAP bitmap = EngCreateBitmap(SIZEL{10, 10}, 0, BMF_24BPP, BMF_TOPDOWN, nullptr);
  SURFOBJ* bits = EngLockSurface(bitmap);
  EXPECT_TRUE(copyBits(bits, so, nullptr, nullptr, &rect, nullptr));
  EXPECT_EQ(static_cast<BYTE*>(bits->pvScan0)[0], 0xFF);
  // The same two surfaces with their roles exchanged, so now the device is the destination.
  EXPECT_FALSE(copyBits(so, bits, nullptr, nullptr, &rect, nullptr));  // no document: no page to copy onto
  EngUnlockSurface(bits);
  EngDeleteSurface(bitmap);
  EngUnlockSurface(so);
}

// ---- settings through the data access library ----

TEST_F(EngineTest, SettingsAreReadThroughTheDataAccessLibraryOfTheDriverFolder) {
  // The driver folder's data access library is replaced by one that counts
  // the calls it passes on.
  const std::string dmaccess = DmaccessInDriverFolder();
  // symlink fails when the name exists, so the real library is removed first. Both steps come
  // before a PDEV is enabled, while nothing has loaded the file yet.
  ASSERT_EQ(unlink(dmaccess.c_str()), 0);
  ASSERT_EQ(symlink(DMAPROBE_PATH, dmaccess.c_str()), 0);
  LoadDriver();
  EXPECT_FALSE(IsLoaded(DMAPROBE_PATH));  // loaded by the first PDEV, not the driver
  EnableDevice(&device_);
  // RTLD_NOLOAD gives the instance that the driver loaded, so the counter read through it is the
  // one the driver's calls raise. The handle also holds a reference of its own, which must be
  // given back before the final check.
  void* probe = dlopen(DMAPROBE_PATH, RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(probe, nullptr);
  auto gets = reinterpret_cast<int (*)(void)>(dlsym(probe, "dmaprobe_Gets"));
  ASSERT_NE(gets, nullptr);
  const int afterFirst = gets();
  EXPECT_GT(afterFirst, 10);  // paper, capabilities, fonts: every setting
  EXPECT_EQ(device_.gdiInfo.ulHorzRes, 4902u);  // and the values are the real ones

  // A second PDEV shares the loaded library; it stays while one is alive.
  extra_.resize(1);
  EnableDevice(&extra_[0]);
  // The second PDEV reads its settings for itself and through the same instance, so the one
  // counter goes on rising.
  EXPECT_GT(gets(), afterFirst);
  host::DisableDevice(driver_, &device_);
  EXPECT_TRUE(IsLoaded(DMAPROBE_PATH));
  host::DisableDevice(driver_, &extra_[0]);
  // The test's own reference is dropped first; while it is held the library stays resident
  // whatever the driver does.
  dlclose(probe);
  EXPECT_FALSE(IsLoaded(DMAPROBE_PATH));  // the last PDEV gave it back
}

TEST_F(EngineTest, WithoutTheDataAccessLibraryThereIsNoPdev) {
  ASSERT_EQ(unlink(DmaccessInDriverFolder().c_str()), 0);
  // Loading the driver still works without the library, because it is first needed when a PDEV is
  // enabled.
  LoadDriver();
  std::string error;
  EXPECT_FALSE(host::EnableDevice(driver_, host::kSamplePrinterName, &device_, &error));
  // The host's message names the entry point that failed, which places the failure in the PDEV
  // step and not in the surface step after it.
  EXPECT_NE(error.find("DrvEnablePDEV"), std::string::npos) << error;
  // With no PDEV recorded there is nothing for TearDown to disable, so its live counts also check
  // that the failed attempt left no palette or surface behind.
  EXPECT_EQ(device_.pdev, nullptr);
}

}  // namespace
