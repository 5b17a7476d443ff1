// A dialog of the framework over the sample printer, for control kinds
// that no sheet page of the sample shows yet: the dialog's template comes
// from a resource script the test compiles, its rows are the test's, and
// the scripted user plays the test's actions on it. OK (control 1092)
// keeps the window's settings for the test to read.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/ddd_model.h"
#include "core/devmode_buffers.h"
#include "core/dm_defaults.h"
#include "core/item_lists.h"
#include "core/util.h"
#include "core/value_access.h"
#include "host/install.h"
#include "plat/spooler_admin.h"
#include "plat/sysroot.h"
#include "plat/ui_script.h"
#include "rsc/writer.h"
#include "sysroot_fixture.h"
#include "ui/framework/descriptors.h"
#include "ui/framework/handler_context.h"
#include "ui/framework/window_record.h"
#include "ui_fixture.h"
#include "win/module.h"
#include "win/winspool.h"
#include "win/winuser.h"

namespace fwtest {

// The group index of the test dialogs (no page of either sheet has it).
constexpr int32_t kDialogGroup = 31;

// The dialog's frame: caption, OK button (1092, the framework's OK row)
// and the controls of `body`, in dialog units.
inline std::string DialogScript(int templateId, const std::string& body) {
  return "DIALOG " + std::to_string(templateId) +
         " 0 0 220 140\n"
         "  STYLE DS_MODALFRAME|WS_POPUP|WS_CAPTION\n"
         "  CAPTION \"Kinds\"\n"
         "  FONT 8 \"MS Shell Dlg\"\n" +
         body + "  PUSHBUTTON \"OK\" 1092 160 120 50 14\nEND\n";
}

// The probe button (1093): a click runs what the test put into gProbe,
// inside the dialog, and the test reads what it found afterwards.
inline std::function<void(HWND)> gProbe;

inline int32_t ProbeHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM, const CTRL_DESC*,
                            const void*) {
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED && gProbe) gProbe(context->window);
  return 0;
}
#define FWTEST_PROBE_ROW {1093, 0, nullptr, 0, fwtest::ProbeHandler, nullptr, UI_NO_ID, UI_NO_ID, nullptr}
#define FWTEST_PROBE_BUTTON "  PUSHBUTTON \"Probe\" 1093 100 120 50 14\n"

class KindPageTest : public pcltest::SysRootTest {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(host::InstallSamplePrinter("", &error)) << error;
    name_ = plat::Utf8ToWide(host::kSamplePrinterName);
    ASSERT_TRUE(OpenPrinterW(&name_[0], &printer_, nullptr));
    model_ = DDD_OpenModel(printer_);
    ASSERT_NE(nullptr, model_);
    // The driver's resource module, found beside the driver as the
    // library finds it.
    rsc::ModuleWriter writer;
    ASSERT_TRUE(writer.AddString(UTIL_IDS_RESOURCE_MODULE, u"pclres.rsb"));
    const std::vector<uint8_t> bytes = writer.Build();
    {
      std::ofstream out(plat::ToHostPath(plat::spooler::DriverFolder()) + "/kindtest.rsb", std::ios::binary);
      out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    own_ = LoadLibraryExW((plat::spooler::DriverFolder() + u"\\kindtest.rsb").c_str(), nullptr,
                          LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(nullptr, own_);
    UTIL_SetModuleHandle(own_);
    UTIL_EnterResourceModule();
    state_.printer = printer_;
    state_.model = model_;
    state_.printerName = &name_[0];
    state_.mayChange = 1;
    ASSERT_TRUE(UI_SettingsInit(&set_));
    // The model's defaults, as a sheet starts from them.
    DM_FillDefaults(model_, set_.devmode, set_.second, &name_[0]);
    plat::ui::ResetScript();
  }
  void TearDown() override {
    gProbe = nullptr;
    UI_DestroyWindowRecord(&record_);
    if (state_.groups != nullptr) UI_DestroyGroupTable(state_.groups);
    UI_SettingsFree(&set_);
    plat::ui::ResetScript();
    UTIL_LeaveResourceModule();
    UTIL_SetModuleHandle(nullptr);
    if (own_ != nullptr) FreeLibrary(own_);
    if (module_ != nullptr) FreeLibrary(module_);
    DDD_CloseModel(model_);
    if (printer_ != nullptr) ClosePrinter(printer_);
  }

  static INT_PTR CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return UI_RunProcedure(window, message, wParam, lParam, kDialogGroup, UI_WND_DIALOG);
  }

  // Sets a number of the settings the dialog starts from.
  void SetNumber(uint16_t featureId, uint32_t value) {
    DM_VALUE_TYPE type = 0;
    uint32_t length = 0;
    DM_VALUE_SLOT slot{};
    ASSERT_EQ(0, DM_GetValue(featureId, set_.devmode, set_.second, &type, &length, &slot)) << featureId;
    ASSERT_EQ(0, DM_SetValueTyped(set_.devmode, set_.second, featureId, type, value)) << featureId;
  }

  void SetText(uint16_t featureId, const std::u16string& text) {
    const void* address = text.c_str();
    uint64_t slot = 0;
    std::memcpy(&slot, &address, sizeof(address));
    ASSERT_EQ(0, DM_SetValue(featureId, set_.devmode, set_.second, DMT_TEXT,
                             static_cast<uint32_t>((text.size() + 1) * 2), &slot))
        << featureId;
  }

  // A text of the dialog's settings after it ended.
  std::u16string Text(uint16_t featureId) const {
    DM_VALUE_TYPE type = 0;
    uint32_t length = 0;
    DM_VALUE_SLOT slot{};
    if (record_ == nullptr ||
        DM_GetValue(featureId, record_->current.devmode, record_->current.second, &type, &length, &slot) != 0 ||
        slot.p == nullptr) {
      return u"<none>";
    }
    return static_cast<const char16_t*>(slot.p);
  }

  // Compiles the dialog (once per test) and plays `actions` on it, with
  // `answers` for the message boxes it shows; the dialog's answer.
  INT_PTR Run(const std::string& script, int templateId, const CTRL_DESC* rows, int32_t count,
              const std::vector<plat::ui::Action>& actions, const std::vector<int>& answers = {}) {
    if (module_ == nullptr) module_ = pcltest::CompileModule(root_, script, "kinds.rsb");
    if (module_ == nullptr) return -1;
    group_ = CTRL_GROUP{rows, count, 9999, nullptr, nullptr, 0};
    page_ = PAGE_DESC{kDialogGroup, &group_, nullptr};
    const PAGE_DESC* pages[] = {&page_};
    if (state_.groups != nullptr) UI_DestroyGroupTable(state_.groups);
    state_.groups = UI_CreateGroupTable(pages, 1);
    state_.changeBusy = 0;
    UI_DestroyWindowRecord(&record_);
    record_ = UI_CreateWindowRecord(nullptr, &state_, &set_, nullptr);
    if (record_ == nullptr) return -1;
    plat::ui::ResetScript();
    plat::ui::PushActions(actions);
    for (int answer : answers) plat::ui::PushMessageBoxAnswer(answer);
    return DialogBoxParamW(module_, MAKEINTRESOURCEW(templateId), nullptr, Procedure,
                           reinterpret_cast<LPARAM>(record_));
  }

  // A number of the dialog's settings after it ended.
  int64_t Number(uint16_t featureId) const {
    DM_VALUE_TYPE type = 0;
    uint32_t length = 0;
    DM_VALUE_SLOT slot{};
    if (record_ == nullptr ||
        DM_GetValue(featureId, record_->current.devmode, record_->current.second, &type, &length, &slot) != 0) {
      return -1;
    }
    return DM_ReadValueInt(static_cast<SHORT>(type), &slot);
  }

  // What the scripted user did, for a failure's message.
  static std::string Played() {
    std::string out;
    for (const auto& played : plat::ui::PlayedActions()) {
      out += plat::WideToUtf8(played.windowTitle) + ": " + played.effect + (played.done ? "" : " (not done)") + "\n";
    }
    return out;
  }

  std::u16string name_;
  HANDLE printer_ = nullptr;
  DDD_MODEL* model_ = nullptr;
  HMODULE own_ = nullptr;
  HMODULE module_ = nullptr;
  UI_SHEET_STATE state_ = {};
  SETTINGS_SET set_ = {};
  CTRL_GROUP group_ = {};
  PAGE_DESC page_ = {};
  UI_SHEET* record_ = nullptr;
};

}  // namespace fwtest
