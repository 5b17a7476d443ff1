// The sample printer installed, with the driver's resource module found
// as the user-interface library finds it: a small module of our own in the
// driver folder names "pclres.rsb" beside it.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/util.h"
#include "host/install.h"
#include "plat/spooler_admin.h"
#include "plat/sysroot.h"
#include "rsc/writer.h"
#include "sysroot_fixture.h"
#include "win/module.h"

namespace itemtest {

class DriverTextsTest : public pcltest::SysRootTest {
 protected:
  void SetUp() override {
    pcltest::SysRootTest::SetUp();
    std::string error;
    ASSERT_TRUE(host::InstallSamplePrinter("", &error)) << error;
    rsc::ModuleWriter writer;
    ASSERT_TRUE(writer.AddString(32767, u"pclres.rsb"));
    const std::vector<uint8_t> bytes = writer.Build();
    {
      std::ofstream out(plat::ToHostPath(plat::spooler::DriverFolder()) + "/itemtest.rsb", std::ios::binary);
      out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    own_ = LoadLibraryExW((plat::spooler::DriverFolder() + u"\\itemtest.rsb").c_str(), nullptr,
                          LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(nullptr, own_);
    UTIL_SetModuleHandle(own_);
    UTIL_EnterResourceModule();
    ASSERT_NE(nullptr, UTIL_GetResourceModule());
  }
  void TearDown() override {
    UTIL_LeaveResourceModule();
    UTIL_SetModuleHandle(nullptr);
    if (own_ != nullptr) FreeLibrary(own_);
    pcltest::SysRootTest::TearDown();
  }
  HMODULE own_ = nullptr;
};

}  // namespace itemtest
