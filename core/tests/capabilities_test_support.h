// The sample printer installed into the test's system root, opened, with
// the driver's resource module in reach and the printer-wide settings
// falling back to the model's defaults: the fixture of the capability and
// item list tests that use the sample.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../src/util_internal.h"
#include "core/capabilities.h"
#include "core/devmode_buffers.h"
#include "core/dm_defaults.h"
#include "core/forms.h"
#include "core/util.h"
#include "ddd_model_test_support.h"
#include "host/install.h"
#include "plat/spooler_admin.h"
#include "plat/sysroot.h"
#include "sysroot_fixture.h"
#include "win/heap.h"
#include "win/module.h"
#include "win/winspool.h"

namespace caps_test {

using model_test::U8;

const char kPrinter[] = "Office Colour MFP C45";
// A value no answer writes: the guard after the elements asked for.
const BYTE kGuard = 0xCD;

inline std::u16string W(const std::string& s) { return plat::Utf8ToWide(s); }

inline std::string Name(const WCHAR* element, size_t chars) {
  std::u16string s;
  for (size_t i = 0; i < chars && element[i]; ++i) s.push_back(element[i]);
  return plat::WideToUtf8(s);
}

class SampleCaps : public pcltest::SysRootTest {
 protected:
  void SetUp() override {
    core_util::ResetProcessState();
    // The printer-wide settings fall back to the model's defaults.
    DM_SETTINGS_SERVICES services{};
    services.fillDefaults = DM_FillDefaults;
    DM_SetSettingsServices(&services);
    std::string error;
    ASSERT_TRUE(host::InstallSamplePrinter(kPrinter, &error)) << error;
    // The driver's own module names the shipped resource module.
    const std::u16string folder = plat::spooler::DriverFolder();
    model_test::PutFile(folder + u"\\own.rsb", model_test::StringModule({{UTIL_IDS_RESOURCE_MODULE, u"pclres.rsb"}}));
    own_ = LoadLibraryExW((folder + u"\\own.rsb").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(nullptr, own_);
    UTIL_SetModuleHandle(own_);
    UTIL_SetLetterPaperLocale(2);
    std::u16string name = W(kPrinter);
    ASSERT_TRUE(OpenPrinterW(&name[0], &printer_, nullptr));
  }
  void TearDown() override {
    if (printer_) ClosePrinter(printer_);
    DM_SetSettingsServices(nullptr);
    core_util::ResetProcessState();
    UTIL_SetModuleHandle(nullptr);
    if (own_) FreeLibrary(own_);
  }

  LONG Ask(WORD capability, void* output = nullptr, const void* devmode = nullptr) {
    return CAPS_DeviceCapabilities(printer_, u"ignored", capability, output, devmode);
  }

  // The count query, then the fill query into a buffer of exactly that many
  // elements followed by a guard; the guard must stay untouched.
  std::vector<BYTE> CountThenFill(WORD capability, size_t elementBytes, LONG* count, const void* devmode = nullptr) {
    *count = Ask(capability, nullptr, devmode);
    if (*count <= 0) return {};
    const size_t bytes = static_cast<size_t>(*count) * elementBytes;
    std::vector<BYTE> buffer(bytes + 64, kGuard);
    EXPECT_EQ(*count, Ask(capability, buffer.data(), devmode));
    for (size_t i = bytes; i < buffer.size(); ++i) EXPECT_EQ(kGuard, buffer[i]) << "written past the answer at " << i;
    buffer.resize(bytes);
    return buffer;
  }

  // A handler of the table called with buffers of the test's own.
  LONG CallHandler(WORD capability, void* output, void* devmode, void* second, DDD_MODEL* model) {
    for (const CAPS_TABLE_ROW* row = g_capsTable; row->handler; ++row)
      if (static_cast<WORD>(row->capability) == capability)
        return row->handler(printer_, capability, output, row->flags, devmode, second, model);
    ADD_FAILURE() << "no row for " << capability;
    return 0;
  }

  HMODULE own_ = nullptr;
  HANDLE printer_ = nullptr;
};

// Everything prepared for a query: the model, the settings and the query
// device mode, as CAPS_DeviceCapabilities prepares them, for calling a
// handler after changing a setting.
struct Prepared {
  DDD_MODEL* model = nullptr;
  BYTE* second = nullptr;
  void* devmode = nullptr;
  explicit Prepared(HANDLE printer) {
    model = DDD_OpenModel(printer);
    if (!model) return;
    second = static_cast<BYTE*>(GlobalAlloc(GPTR, DM_SECOND_BUFFER_BYTES));
    if (DM_GetUpgradedPrinterSettings(printer, second, model) != 1) return;
    devmode = CAPS_PrepareDevmode(printer, model, second, nullptr);
  }
  ~Prepared() {
    if (devmode) GlobalFree(devmode);
    if (second) GlobalFree(second);
    if (model) DDD_CloseModel(model);
  }
  bool ok() const { return model && second && devmode; }
};

}  // namespace caps_test
