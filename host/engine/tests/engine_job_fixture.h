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
#include <vector>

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
  void Enable(const std::function<void(DEVMODEW&)>& edit = nullptr) {
    std::string error;
    if (edit) {
      HANDLE printer = nullptr;
      std::u16string name = plat::Utf8ToWide(host::kSamplePrinterName);
      ASSERT_TRUE(OpenPrinterW(&name[0], &printer, nullptr));
      ASSERT_TRUE(host::BuildSetupDevmode(printer, name, &device_.devmode, &error)) << error;
      ClosePrinter(printer);
      DEVMODEW dm;
      std::memcpy(&dm, device_.devmode.data(), sizeof dm);
      edit(dm);
      std::memcpy(device_.devmode.data(), &dm, sizeof dm);
    }
    ASSERT_TRUE(host::EnableDevice(driver_, host::kSamplePrinterName, &device_, &error)) << error;
    surface_ = EngLockSurface(device_.surface);
    ASSERT_NE(surface_, nullptr);
  }
  template <typename F>
  F Entry(ULONG index) {
    return reinterpret_cast<F>(host::FindDriverEntry(driver_.data, index));
  }
  // The spooler job, then DrvStartDoc with the same document name.
  void StartJob(const char16_t* document) {
    std::u16string doc(document);
    std::u16string raw(u"RAW");
    DOC_INFO_1W info{&doc[0], nullptr, &raw[0]};
    const DWORD job = StartDocPrinterW(device_.printer, 1, reinterpret_cast<LPBYTE>(&info));
    ASSERT_NE(job, 0u);
    ASSERT_TRUE(Entry<StartDocFn>(INDEX_DrvStartDoc)(surface_, &doc[0], job));
  }
  BOOL StartPage() { return Entry<PageFn>(INDEX_DrvStartPage)(surface_); }
  BOOL SendPage() { return Entry<PageFn>(INDEX_DrvSendPage)(surface_); }
  void EndJob() {
    ASSERT_TRUE(Entry<EndDocFn>(INDEX_DrvEndDoc)(surface_, 0));
    ASSERT_TRUE(EndDocPrinter(device_.printer));
  }
  // The one job file of the printer.
  std::string JobBytes(std::string* path = nullptr) {
    std::vector<plat::spooler::JobFile> files = plat::spooler::JobFiles(plat::Utf8ToWide(host::kSamplePrinterName));
    EXPECT_EQ(files.size(), 1u);
    if (files.empty()) return std::string();
    if (path != nullptr) *path = files[0].path;
    std::ifstream in(files[0].path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  // The job file parsed; the parser must reach its end.
  std::vector<xlinspect::Item> ReadJob() {
    std::vector<xlinspect::Item> items;
    xlinspect::Error error;
    EXPECT_TRUE(xlinspect::Parse(JobBytes(), &items, &error)) << xlinspect::FormatError(error);
    return items;
  }

  host::EngineDriver driver_;
  host::EngineDevice device_;
  SURFOBJ* surface_ = nullptr;
};

}  // namespace enginejob
