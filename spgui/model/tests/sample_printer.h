// The sample printer installed into the test's system root, opened, and
// the process-wide description released before and after, so that each
// test loads the description of its own root.
#pragma once

#include <string>

#include "host/install.h"
#include "model/description_loader.h"
#include "plat/sysroot.h"
#include "sysroot_fixture.h"
#include "win/winspool.h"

namespace spguitest {

class SamplePrinterTest : public pcltest::SysRootTest {
 protected:
  void SetUp() override {
    Qzpf::CPMLSingleton::Release();
    std::string error;
    ASSERT_TRUE(host::InstallSamplePrinter("", &error)) << error;
    std::u16string name = plat::Utf8ToWide(host::kSamplePrinterName);
    // As the driver's settings pages open it: with the right to change
    // the printer's data.
    PRINTER_DEFAULTSW defaults = {nullptr, nullptr, PRINTER_ALL_ACCESS};
    ASSERT_TRUE(OpenPrinterW(&name[0], &printer_, &defaults));
  }
  void TearDown() override {
    if (printer_) ClosePrinter(printer_);
    Qzpf::CPMLSingleton::Release();
  }
  Qzpf::CDeviceDescription_PlugIn_bin* Description() {
    return Qzpf::CPMLSingleton::Instance().GetDeviceDescription(printer_);
  }
  // The driver folder (layer path with its "\").
  std::u16string DriverFolder() const;

  HANDLE printer_ = nullptr;
};

}  // namespace spguitest
