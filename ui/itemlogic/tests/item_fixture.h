// The sample printer installed, with the driver's resource module found
// as the user-interface library finds it: a small module of our own in the
// driver folder names "pclres.rsb" beside it.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/ddd_model.h"
#include "core/util.h"
#include "core/value_access.h"
#include "host/install.h"
#include "plat/spooler_admin.h"
#include "plat/sysroot.h"
#include "plat/ui_script.h"
#include "rsc/writer.h"
#include "sysroot_fixture.h"
#include "ui/framework/window_record.h"
#include "ui/itemlogic/item_texts.h"
#include "win/module.h"
#include "win/winspool.h"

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

// The sample printer opened (with every right: the user stores key on the
// printer's identifier, written at first use), its model, and a fresh set
// of settings to check; the scripted user starts without answers.
class SampleSettingsTest : public DriverTextsTest {
 protected:
  void SetUp() override {
    DriverTextsTest::SetUp();
    if (HasFatalFailure()) return;
    std::u16string name = plat::Utf8ToWide(host::kSamplePrinterName);
    PRINTER_DEFAULTSW all{nullptr, nullptr, PRINTER_ALL_ACCESS};
    ASSERT_TRUE(OpenPrinterW(&name[0], &printer_, &all));
    model_ = DDD_OpenModel(printer_);
    ASSERT_NE(nullptr, model_);
    ASSERT_TRUE(UI_SettingsInit(&set_));
    ctx_ = EVAL_CTX{model_, set_.devmode, set_.second, nullptr};
    plat::ui::ResetScript();
  }
  void TearDown() override {
    plat::ui::ResetScript();
    UI_SettingsFree(&set_);
    if (model_ != nullptr) DDD_CloseModel(model_);
    if (printer_ != nullptr) ClosePrinter(printer_);
    DriverTextsTest::TearDown();
  }
  void SetText(uint16_t id, const char16_t* text) {
    ASSERT_EQ(0, DM_SetValueTyped(set_.devmode, set_.second, id, 6u, reinterpret_cast<LPCWSTR>(text))) << id;
  }
  void SetNumber(uint16_t id, unsigned type, unsigned value) {
    ASSERT_EQ(0, DM_SetValueTyped(set_.devmode, set_.second, id, type, value)) << id;
  }
  int64_t Get(uint16_t id) { return DM_GetIntValue(set_.devmode, set_.second, id, 0); }
  std::u16string Text(uint16_t id) {
    return std::u16string(reinterpret_cast<LPCWSTR>(DM_GetIntValue(set_.devmode, set_.second, id, 6)));
  }

  HANDLE printer_ = nullptr;
  DDD_MODEL* model_ = nullptr;
  SETTINGS_SET set_ = {};
  EVAL_CTX ctx_ = {};
  UI_TEXT_OPTIONS options_ = {0, 0};
};

}  // namespace itemtest
