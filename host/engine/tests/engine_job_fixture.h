// A print job on the installed sample printer through the graphics
// library's entry points, as the graphics engine drives them: the spooler
// job is started on the device's printer handle, the driver writes the job
// through it, and the job file is read back.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "core/value_access.h"
#include "ddc/compiler.h"
#include "host/engine.h"
#include "host/install.h"
#include "plat/ddi_engine.h"
#include "plat/spooler_admin.h"
#include "plat/sysroot.h"
#include "sysroot_fixture.h"
#include "win/winddi.h"
#include "win/winspool.h"
#include "xlinspect/inspect.h"

namespace enginejob {

typedef BOOL (*StartDocFn)(SURFOBJ*, LPWSTR, DWORD);
typedef BOOL (*PageFn)(SURFOBJ*);
typedef BOOL (*EndDocFn)(SURFOBJ*, FLONG);
typedef BOOL (*StrokePathFn)(SURFOBJ*, PATHOBJ*, CLIPOBJ*, XFORMOBJ*, BRUSHOBJ*, POINTL*, LINEATTRS*, MIX);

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
  // One black cosmetic line from `from` to `to` (device pixels) through the
  // driver's DrvStrokePath; what the driver answers.
  BOOL StrokeLine(POINTL from, POINTL to) {
    PATHOBJ* path = EngCreatePath();
    const POINTFIX start{LTOFX(from.x), LTOFX(from.y)};
    const POINTFIX end{LTOFX(to.x), LTOFX(to.y)};
    EXPECT_TRUE(PATHOBJ_bMoveTo(path, start));
    EXPECT_TRUE(PATHOBJ_bPolyLineTo(path, &end, 1));
    LINEATTRS pen;
    LINEATTRS_vInitCosmetic(&pen, 1);
    BRUSHOBJ ink;
    BRUSHOBJ_vInitSolid(&ink, 0);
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

}  // namespace enginejob
