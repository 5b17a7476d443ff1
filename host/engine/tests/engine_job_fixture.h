// A print job on the installed sample printer through the graphics
// library's entry points, as the graphics engine drives them: the spooler
// job is started on the device's printer handle, the driver writes the job
// through it, and the job file is read back.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/driver_temp.h"
#include "core/value_access.h"
#include "ddc/compiler.h"
#include "host/engine.h"
#include "host/install.h"
#include "plat/ddi_engine.h"
#include "plat/spooler_admin.h"
#include "plat/sysroot.h"
#include "render/pdev.h"
#include "sysroot_fixture.h"
#include "win/file.h"
#include "win/winddi.h"
#include "win/winspool.h"
#include "xlinspect/inspect.h"

namespace enginejob {

typedef BOOL (*StartDocFn)(SURFOBJ*, LPWSTR, DWORD);
typedef BOOL (*PageFn)(SURFOBJ*);
typedef BOOL (*EndDocFn)(SURFOBJ*, FLONG);
typedef BOOL (*StrokePathFn)(SURFOBJ*, PATHOBJ*, CLIPOBJ*, XFORMOBJ*, BRUSHOBJ*, POINTL*, LINEATTRS*, MIX);
typedef ULONG (*EscapeFn)(SURFOBJ*, ULONG, ULONG, PVOID, ULONG, PVOID);

// The private escapes by which the user-interface library hands the
// driver the whole device mode (public part and extension) and reads and
// sets the second settings buffer, with the sizes they carry.
constexpr ULONG kSetDevmode = 0x5005;
constexpr size_t kDevmodeBytes = 5872;
constexpr ULONG kSetSecond = 0x500b;
constexpr ULONG kGetSecond = 0x500c;
constexpr ULONG kSecondBytes = 5452;

using Bytes = std::vector<BYTE>;

inline void Put32(Bytes& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<BYTE>(v >> (8 * i));
}
inline void Put16(Bytes& b, size_t at, uint16_t v) {
  b[at] = static_cast<BYTE>(v);
  b[at + 1] = static_cast<BYTE>(v >> 8);
}

// A colour JPEG head (three components) followed by filler up to `size`:
// the driver passes the bytes on without decoding them.
inline Bytes FakeJpeg(size_t size) {
  Bytes j = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x06, 'J',  'F',  'I',  'F',  0xFF, 0xC0, 0x00,
             0x0B, 0x08, 0x00, 0x10, 0x00, 0x20, 0x03, 0x01, 0x11, 0x00, 0xFF, 0xDA};
  for (size_t i = j.size(); i < size; ++i) j.push_back(static_cast<BYTE>(i * 7));
  return j;
}

// One chunk (`offset`, `size`) of a JPEG image of 32 x 16 pixels as escape
// 4210 passes it: the block's head (40), its image record (32) and format
// record (20), then the chunk's bytes.
inline Bytes ImageBlock(const Bytes& image, size_t offset, size_t size, uint16_t id, uint16_t rotation = 0) {
  constexpr size_t kImage = 40, kFormat = 72, kData = 92;
  Bytes b(kData + size, 0);
  Put32(b, 0, static_cast<uint32_t>(b.size()));
  Put32(b, 8, kImage);
  Put32(b, 12, static_cast<uint32_t>(image.size()));
  Put32(b, 16, static_cast<uint32_t>(offset));
  Put32(b, 20, static_cast<uint32_t>(size));
  Put16(b, 24, id);
  Put16(b, 26, rotation);
  Put16(b, kImage + 4, 100);  // position
  Put16(b, kImage + 6, 200);
  Put16(b, kImage + 8, 320);  // size on the page
  Put16(b, kImage + 10, 160);
  Put16(b, kImage + 16, 32);  // source size
  Put16(b, kImage + 18, 16);
  Put32(b, kImage + 20, kData);
  Put32(b, kImage + 24, kFormat);
  Put32(b, kImage + 28, 0x00CC0020);  // SRCCOPY
  Put32(b, kFormat + 4, 32);
  Put32(b, kFormat + 8, 16);
  Put32(b, kFormat + 16, 4);  // JPEG
  for (size_t i = 0; i < size; ++i) b[kData + i] = image[offset + i];
  return b;
}

// Whether a text line of the job (the header's, the job information's)
// holds `text`.
inline bool HasLine(const std::vector<xlinspect::Item>& items, const std::string& text) {
  for (const std::string& l : xlinspect::TextLines(items))
    if (l.find(text) != std::string::npos) return true;
  return false;
}

// The driver's temporary folder of the system root, made when missing
// (empty when it has none).
inline std::u16string DriverTempFolder() {
  WCHAR folder[MAX_PATH] = {};
  const DWORD n = STORE_GetDriverTempFolder(folder, MAX_PATH);
  if (n == 0) return std::u16string();
  CreateDirectoryW(folder, nullptr);
  return std::u16string(folder, n);
}

// A file of the system root holding `bytes`; whether it was written.
inline bool MakeFile(const std::u16string& path, const std::string& bytes) {
  HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (f == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool ok = WriteFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                  written == bytes.size();
  CloseHandle(f);
  return ok;
}

// Whether a Comment operator of the job holds `text`.
inline bool HasComment(const std::vector<xlinspect::Item>& items, const std::string& text) {
  for (const std::string& c : xlinspect::CommentTexts(items))
    if (c.find(text) != std::string::npos) return true;
  return false;
}

inline void SetDuplex(DEVMODEW& dm) {
  dm.dmFields |= DM_DUPLEX;
  dm.dmDuplex = 2;
}

// The operators of a job cut at its sheet sides, in the order they come.
struct SideItems {
  std::vector<const xlinspect::Item*> before;  // outside any page, since the last side's end
  std::vector<const xlinspect::Item*> page;    // from BeginPage to EndPage, both included
  std::vector<const xlinspect::Item*> after;   // outside any page, up to the next side's start
};

inline std::vector<SideItems> SplitSides(const std::vector<xlinspect::Item>& items) {
  std::vector<SideItems> sides;
  std::vector<const xlinspect::Item*> outside;
  bool open = false;
  for (const xlinspect::Item& i : items) {
    if (i.kind != xlinspect::ItemKind::kOperator) continue;
    if (i.name == "BeginPage") {
      if (!sides.empty()) sides.back().after = outside;
      sides.push_back(SideItems{outside, {}, {}});
      outside.clear();
      open = true;
    }
    if (open) {
      sides.back().page.push_back(&i);
    } else {
      outside.push_back(&i);
    }
    if (i.name == "EndPage") open = false;
  }
  if (!sides.empty()) sides.back().after = outside;
  return sides;
}

// A device mode setting with the type it is stored as.
struct Setting {
  DM_FEATURE_ID id;
  DM_VALUE_TYPE type;
  DWORD value;
};

class EngineJobTest : public pcltest::SysRootTest {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(host::InstallSamplePrinter("", &error)) << error;
    HANDLE printer = nullptr;
    std::u16string name = plat::Utf8ToWide(host::kSamplePrinterName);
    ASSERT_TRUE(OpenPrinterW(&name[0], &printer, nullptr));
    ASSERT_TRUE(host::LoadGraphicsDriver(printer, &driver_, &error)) << error;
    ClosePrinter(printer);
  }
  void TearDown() override {
    if (surface_) EngUnlockSurface(surface_);
    host::DisableDevice(driver_, &device_);
    host::UnloadGraphicsDriver(&driver_);
  }
  // The device, with the public part of its device mode changed first
  // when `edit` is given.
  void Enable(const std::function<void(DEVMODEW&)>& edit = nullptr) { Enable({}, edit); }
  // The device, with features of the device mode and its public part
  // changed first when given.
  void Enable(const std::vector<std::pair<DM_FEATURE_ID, WORD>>& features,
              const std::function<void(DEVMODEW&)>& edit = nullptr) {
    std::string error;
    if (!features.empty() || edit) {
      ASSERT_NO_FATAL_FAILURE(LoadSetupDevmode());
      for (const auto& f : features)
        ASSERT_EQ(DM_SetValueTyped(device_.devmode.data(), nullptr, f.first, DMT_UINT16, f.second), DMR_OK)
            << f.first;
      if (edit) {
        DEVMODEW dm;
        std::memcpy(&dm, device_.devmode.data(), sizeof dm);
        edit(dm);
        std::memcpy(device_.devmode.data(), &dm, sizeof dm);
      }
    }
    ASSERT_TRUE(host::EnableDevice(driver_, host::kSamplePrinterName, &device_, &error)) << error;
    surface_ = EngLockSurface(device_.surface);
    ASSERT_NE(surface_, nullptr);
  }
  // The printer's setup device mode into device_.devmode, for a test to
  // change before Enable() (which then enables the device with it as it is).
  void LoadSetupDevmode() {
    std::string error;
    HANDLE printer = nullptr;
    std::u16string name = plat::Utf8ToWide(host::kSamplePrinterName);
    ASSERT_TRUE(OpenPrinterW(&name[0], &printer, nullptr));
    ASSERT_TRUE(host::BuildSetupDevmode(printer, name, &device_.devmode, &error)) << error;
    ClosePrinter(printer);
  }
  // The device with settings of any numeric type changed first, then the
  // public part of the device mode when `edit` is given.
  void EnableWith(const std::vector<Setting>& settings, const std::function<void(DEVMODEW&)>& edit = nullptr) {
    ASSERT_NO_FATAL_FAILURE(LoadSetupDevmode());
    for (const Setting& s : settings) {
      DMRESULT r = DMR_OK;
      switch (s.type) {
        case DMT_UINT8: r = DM_SetValueTyped(device_.devmode.data(), nullptr, s.id, s.type, static_cast<BYTE>(s.value)); break;
        case DMT_INT32: r = DM_SetValueTyped(device_.devmode.data(), nullptr, s.id, s.type, static_cast<LONG>(s.value)); break;
        default: r = DM_SetValueTyped(device_.devmode.data(), nullptr, s.id, s.type, static_cast<WORD>(s.value)); break;
      }
      ASSERT_EQ(r, DMR_OK) << s.id;
    }
    if (edit) {
      DEVMODEW dm;
      std::memcpy(&dm, device_.devmode.data(), sizeof dm);
      edit(dm);
      std::memcpy(device_.devmode.data(), &dm, sizeof dm);
    }
    Enable();  // with the device mode as changed here
  }
  // Replaces the installed description with the sample printer's source as
  // `edit` changes it, compiled as the build compiles the shipped one.
  void InstallSampleVariant(const std::function<void(std::string* source)>& edit) {
    const std::string folder = SAMPLE_PRINTER_SOURCE;
    std::ifstream in(folder + "/OCC45.pds", std::ios::binary);
    std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(source.empty()) << folder;
    edit(&source);
    if (HasFatalFailure()) return;
    ddc::Output out;
    ddc::Description description;
    std::string error;
    ASSERT_TRUE(ddc::CompileToFiles(source, "OCC45.pds", folder, &out, &description, &error)) << error;
    const std::string drivers = plat::ToHostPath(plat::spooler::DriverFolder());
    std::ofstream(drivers + "/OCC45.DDD", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(out.main.data()), static_cast<std::streamsize>(out.main.size()));
    std::ofstream(drivers + "/OCC45.DDL", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(out.linked.data()), static_cast<std::streamsize>(out.linked.size()));
  }
  template <typename F>
  F Entry(ULONG index) {
    return reinterpret_cast<F>(host::FindDriverEntry(driver_.data, index));
  }
  // One cosmetic line from `from` to `to` (device pixels) in a solid colour
  // (0x00BBGGRR, black unless given) through the driver's DrvStrokePath;
  // what the driver answers.
  BOOL StrokeLine(POINTL from, POINTL to, ULONG colour = 0) {
    PATHOBJ* path = EngCreatePath();
    const POINTFIX start{LTOFX(from.x), LTOFX(from.y)};
    const POINTFIX end{LTOFX(to.x), LTOFX(to.y)};
    EXPECT_TRUE(PATHOBJ_bMoveTo(path, start));
    EXPECT_TRUE(PATHOBJ_bPolyLineTo(path, &end, 1));
    LINEATTRS pen;
    LINEATTRS_vInitCosmetic(&pen, 1);
    BRUSHOBJ ink;
    BRUSHOBJ_vInitSolid(&ink, colour);
    const BOOL drawn =
        Entry<StrokePathFn>(INDEX_DrvStrokePath)(surface_, path, nullptr, nullptr, &ink, nullptr, &pen, MIX_COPYPEN);
    EngDeletePath(path);
    return drawn;
  }
  // The spooler job the engine starts before DrvStartDoc.
  DWORD StartSpoolerJob(const char16_t* document) {
    std::u16string doc(document);
    std::u16string raw(u"RAW");
    DOC_INFO_1W info{&doc[0], nullptr, &raw[0]};
    return StartDocPrinterW(device_.printer, 1, reinterpret_cast<LPBYTE>(&info));
  }
  BOOL StartDoc(const char16_t* document, DWORD jobId) {
    std::u16string doc(document);
    return Entry<StartDocFn>(INDEX_DrvStartDoc)(surface_, &doc[0], jobId);
  }
  BOOL StartPage() { return Entry<PageFn>(INDEX_DrvStartPage)(surface_); }
  BOOL SendPage() { return Entry<PageFn>(INDEX_DrvSendPage)(surface_); }
  BOOL EndDoc(FLONG fl = 0) { return Entry<EndDocFn>(INDEX_DrvEndDoc)(surface_, fl); }
  // The spooler job, then DrvStartDoc with the same document name.
  void StartJob(const char16_t* document) {
    const DWORD job = StartSpoolerJob(document);
    ASSERT_NE(job, 0u);
    ASSERT_TRUE(StartDoc(document, job));
  }
  void EndJob() {
    ASSERT_TRUE(EndDoc());
    ASSERT_TRUE(EndDocPrinter(device_.printer));
  }
  // A whole document of `pages` empty pages.
  void PrintEmptyPages(const char16_t* document, int pages) {
    StartJob(document);
    for (int i = 0; i < pages; ++i) {
      ASSERT_TRUE(StartPage());
      ASSERT_TRUE(SendPage());
    }
    EndJob();
  }
  // The one job file of the printer; its record is kept in job_.
  std::string JobBytes(std::string* path = nullptr) {
    std::vector<plat::spooler::JobFile> files = plat::spooler::JobFiles(plat::Utf8ToWide(host::kSamplePrinterName));
    EXPECT_EQ(files.size(), 1u);
    if (files.empty()) return std::string();
    job_ = files[0];
    if (path != nullptr) *path = job_.path;
    std::ifstream in(job_.path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  // The job file parsed; the parser must reach its end unless the job is
  // known to be cut short.
  std::vector<xlinspect::Item> ReadJob(bool expectWellFormed = true) {
    std::vector<xlinspect::Item> items;
    xlinspect::Error error;
    const bool ok = xlinspect::Parse(JobBytes(), &items, &error);
    if (expectWellFormed) {
      EXPECT_TRUE(ok) << xlinspect::FormatError(error);
    }
    return items;
  }

  host::EngineDriver driver_;
  host::EngineDevice device_;
  SURFOBJ* surface_ = nullptr;
  plat::spooler::JobFile job_;  // the job file last read
};

// Jobs with the engine's reset between pages (as for ResetDC): a new device
// takes the open document over, and later pages go to it.
class ResetJobTest : public EngineJobTest {
 protected:
  void TearDown() override {
    if (resetSurface_ != nullptr) EngUnlockSurface(resetSurface_);
    if (reset_ != nullptr) host::DisableDevice(driver_, reset_.get());
    EngineJobTest::TearDown();
  }
  // The reset to a device whose device mode is the first one's as `edit`
  // changes it.
  void ResetDevice(const std::function<void(DEVMODEW&)>& edit) {
    ASSERT_EQ(reset_, nullptr);
    reset_ = std::make_unique<host::EngineDevice>();
    reset_->devmode = device_.devmode;
    DEVMODEW dm;
    std::memcpy(&dm, reset_->devmode.data(), sizeof dm);
    edit(dm);
    std::memcpy(reset_->devmode.data(), &dm, sizeof dm);
    std::string error;
    ASSERT_TRUE(host::EnableDevice(driver_, host::kSamplePrinterName, reset_.get(), &error)) << error;
    ASSERT_TRUE(Entry<host::PFN_DrvResetPDEV>(INDEX_DrvResetPDEV)(device_.pdev, reset_->pdev));
    resetSurface_ = EngLockSurface(reset_->surface);
    ASSERT_NE(resetSurface_, nullptr);
  }
  // The surface and PDEV that the pages go to: the reset device's once
  // there is one.
  SURFOBJ* Current() { return resetSurface_ != nullptr ? resetSurface_ : surface_; }
  PDEV* CurrentPdev() { return reinterpret_cast<PDEV*>(reset_ != nullptr ? reset_->pdev : device_.pdev); }
  // An empty page on the current device.
  void Page() {
    ASSERT_TRUE(Entry<PageFn>(INDEX_DrvStartPage)(Current()));
    ASSERT_TRUE(Entry<PageFn>(INDEX_DrvSendPage)(Current()));
  }
  // The document's end on the current device, then the spooler job's.
  void Finish() {
    ASSERT_TRUE(Entry<EndDocFn>(INDEX_DrvEndDoc)(Current(), 0));
    ASSERT_TRUE(EndDocPrinter(device_.printer));
  }
  // A document of two pages with a reset to `edit` between them.
  void TwoPagesAcrossAReset(const char16_t* document, const std::function<void(DEVMODEW&)>& edit) {
    StartJob(document);
    Page();
    ResetDevice(edit);
    Page();
    Finish();
  }

  std::unique_ptr<host::EngineDevice> reset_;
  SURFOBJ* resetSurface_ = nullptr;
};

}  // namespace enginejob
