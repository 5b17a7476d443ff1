// Tests over the scripted status library (fakezrt.so): a fresh system root
// and script per test, and the calls the probe made.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "adc_device.h"
#include "plat/sysroot.h"
#include "plat/ui_script.h"
#include "sysroot_fixture.h"
#include "win/module.h"

namespace devprobetest {

class FakeZrtTest : public pcltest::SysRootTest {
 protected:
  void SetUp() override {
    plat::ui::ResetScript();
    fake_ = LoadLibraryW(plat::ToWinPath(FAKEZRT_FILE).c_str());
    ASSERT_NE(fake_, nullptr);
    reset_ = reinterpret_cast<void (*)(const char*)>(GetProcAddress(fake_, "FakeZrt_Reset"));
    log_ = reinterpret_cast<const char* (*)()>(GetProcAddress(fake_, "FakeZrt_Log"));
    ASSERT_TRUE(reset_ && log_);
  }
  void TearDown() override {
    if (fake_) FreeLibrary(fake_);
  }
  // The calls recorded since the script was set, those starting with
  // `prefix` only.
  std::vector<std::string> Calls(const std::string& prefix = "") const {
    std::vector<std::string> lines;
    std::string all = log_(), line;
    for (char c : all) {
      if (c != '\n') {
        line += c;
        continue;
      }
      if (line.rfind(prefix, 0) == 0) lines.push_back(line);
      line.clear();
    }
    return lines;
  }
  static void SetMode(devprobe::CAdcDevice* d, int16_t mode) { d->SetAttribute("_DEVPROBE_Mode", &mode); }

  HMODULE fake_ = nullptr;
  void (*reset_)(const char*) = nullptr;
  const char* (*log_)() = nullptr;
};

}  // namespace devprobetest
