// A page window of the framework without a sheet around it: a dialog-class
// window with a child control per row of a test group, a sheet state whose
// group table holds that group, and a window record attached.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/ddd_model.h"
#include "core/dm_defaults.h"
#include "core/util.h"
#include "ddc/compiler.h"
#include "page_window.h"
#include "host/install.h"
#include "plat/spooler_admin.h"
#include "plat/sysroot.h"
#include "plat/ui_script.h"
#include "rsc/script.h"
#include "rsc/writer.h"
#include "sysroot_fixture.h"
#include "ui/framework/descriptors.h"
#include "ui/framework/handler_context.h"
#include "ui/framework/window_record.h"
#include "win/prsht.h"
#include "win/module.h"
#include "win/winspool.h"
#include "win/winuser.h"

namespace fwtest {

// The group index the tests use (no page of either sheet has it).
constexpr int32_t kGroup = 30;

class PageWindowTest : public pcltest::SysRootTest, public PageWindowParts {
 protected:
  // Makes the page with these rows; each row with a control ID gets a
  // push button of that ID.
  void MakePage(const CTRL_DESC* rows, int32_t count, int16_t windowKind = UI_WND_PAGE) {
    ASSERT_NO_FATAL_FAILURE(OpenPage(kGroup, rows, count, {}, 0, 200));
    for (int32_t n = 0; n < count; ++n) {
      if (rows[n].ctrlId == UI_NO_ID) continue;
      CreateWindowExW(0, u"Button", u"", WS_CHILD | WS_VISIBLE, 0, 20 * n, 50, 16, window_,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(rows[n].ctrlId)), nullptr, nullptr);
    }
    ASSERT_NO_FATAL_FAILURE(AttachRecord());
    kind_ = windowKind;
  }
  void TearDown() override {
    ClosePage();
    plat::ui::ResetScript();
    pcltest::SysRootTest::TearDown();
  }
  INT_PTR Send(UINT message, WPARAM wParam, LPARAM lParam) {
    return UI_RunProcedure(window_, message, wParam, lParam, kGroup, kind_);
  }
  INT_PTR Notify(int code, LPARAM extra = 0) {
    PSHNOTIFY notify = {};
    notify.hdr.hwndFrom = frame_;
    notify.hdr.code = static_cast<UINT>(code);
    notify.lParam = extra;
    return Send(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notify));
  }

  int16_t kind_ = UI_WND_PAGE;
};

// Installs the sample printer on the system root and opens it and its
// model; the printer's name in *name when given.
inline void OpenSamplePrinter(HANDLE* printer, DDD_MODEL** model, std::u16string* name = nullptr) {
  std::string error;
  ASSERT_TRUE(host::InstallSamplePrinter("", &error)) << error;
  std::u16string printerName = plat::Utf8ToWide(host::kSamplePrinterName);
  ASSERT_TRUE(OpenPrinterW(&printerName[0], printer, nullptr));
  *model = DDD_OpenModel(*printer);
  ASSERT_NE(nullptr, *model);
  if (name != nullptr) *name = printerName;
}

// The sample description's source, to be changed for a test.
inline std::string SampleDescriptionSource() {
  std::ifstream in(std::string(UI_SAMPLE_PRINTER_DIR) + "/OCC45.pds");
  std::stringstream source;
  source << in.rdbuf();
  return source.str();
}
// Compiles `source` over the installed sample printer's description file;
// models opened afterwards read it.
inline void InstallSampleDescription(const std::string& source) {
  ddc::Output output;
  ddc::Description description;
  std::string error;
  ASSERT_TRUE(ddc::CompileToFiles(source, "OCC45.pds", UI_SAMPLE_PRINTER_DIR, &output, &description, &error)) << error;
  std::ofstream(plat::ToHostPath(plat::spooler::DriverFolder()) + "/OCC45.DDD", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(output.main.data()), static_cast<std::streamsize>(output.main.size()));
}

// A page over the installed sample printer: its model, the settings
// filled with the description's defaults, and the driver's resource
// module entered as the user-interface library enters it (or, with a
// script, a module of the test's own in its place).
class SamplePageTest : public PageWindowTest {
 protected:
  void MakeSamplePage(const CTRL_DESC* rows, int32_t count, int16_t windowKind = UI_WND_PAGE,
                      const char* resourceScript = nullptr) {
    std::u16string name;
    ASSERT_NO_FATAL_FAILURE(OpenSamplePrinter(&printer_, &model_, &name));
    std::string error;
    const std::string folder = plat::ToHostPath(plat::spooler::DriverFolder());
    if (resourceScript != nullptr) {
      rsc::ModuleWriter own;
      ASSERT_TRUE(rsc::CompileScript(resourceScript, "test.rsc", folder, &own, &error)) << error;
      const std::vector<uint8_t> bytes = own.Build();
      std::ofstream(folder + "/testres.rsb", std::ios::binary)
          .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    rsc::ModuleWriter writer;
    ASSERT_TRUE(writer.AddString(32767, resourceScript != nullptr ? u"testres.rsb" : u"pclres.rsb"));
    const std::vector<uint8_t> bytes = writer.Build();
    {
      std::ofstream out(folder + "/pagetest.rsb", std::ios::binary);
      out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    own_ = LoadLibraryExW((plat::spooler::DriverFolder() + u"\\pagetest.rsb").c_str(), nullptr,
                          LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(nullptr, own_);
    UTIL_SetModuleHandle(own_);
    UTIL_EnterResourceModule();
    MakePage(rows, count, windowKind);
    state_.printer = printer_;
    state_.model = model_;
    DM_FillDefaults(model_, record_->current.devmode, record_->current.second, name.c_str());
    UI_SettingsCopy(&record_->saved, &record_->current);
  }
  void TearDown() override {
    UTIL_LeaveResourceModule();
    UTIL_SetModuleHandle(nullptr);
    if (own_ != nullptr) FreeLibrary(own_);
    PageWindowTest::TearDown();
    if (model_ != nullptr) DDD_CloseModel(model_);
    if (printer_ != nullptr) ClosePrinter(printer_);
  }
  HANDLE printer_ = nullptr;
  DDD_MODEL* model_ = nullptr;
  HMODULE own_ = nullptr;
};

}  // namespace fwtest
