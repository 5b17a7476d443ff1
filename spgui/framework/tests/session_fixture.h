// A settings session over the installed sample printer, lent the host
// driver's own callbacks over a device mode and second buffer of the
// test's.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "core/feature_table.h"
#include "core/value_access.h"
#include "framework/settings_session.h"
#include "plat/ui_script.h"
#include "sample_printer.h"
#include "ui/special_pages_host.h"
#include "win/heap.h"

namespace spguitest {

// Writes each item, in the order of its number, into the device mode and
// second buffer the host hands the library.
inline void WriteHostItems(std::vector<BYTE>* devmode, std::vector<BYTE>* second,
                           const std::map<DWORD, uint64_t>& items) {
  for (const auto& item : items) {
    const DM_FEATURE_ID feature = PAGE_MapSpItemId(item.first);
    DM_VALUE_TYPE type = 0;
    uint32_t length = 0;
    uint64_t slot = 0;
    ASSERT_EQ(DM_GetValue(feature, devmode->data(), second->data(), &type, &length, &slot), DMR_OK) << item.first;
    uint64_t value = item.second;
    ASSERT_EQ(DM_SetValue(feature, devmode->data(), second->data(), type, length, &value), DMR_OK) << item.first;
  }
}

class SessionTest : public SamplePrinterTest {
 protected:
  void SetUp() override {
    SamplePrinterTest::SetUp();
    plat::ui::ResetScript();
    host_ = UI_SP_HOST{devmode_.data(), second_.data(), nullptr, 0};
    session_ = std::make_unique<Qzpf::CSettingsSession>(printer_, &callbacks_);
    ASSERT_TRUE(session_->IsReady());
  }
  void TearDown() override {
    session_.reset();
    if (host_.specialPages) GlobalFree(host_.specialPages);
    plat::ui::ResetScript();
    SamplePrinterTest::TearDown();
  }
  Qzpf::IDataMgr* Data() { return session_->Data(); }
  std::string Option(const std::string& feature) {
    std::string option;
    Data()->GetOption(feature, &option);
    return option;
  }
  // The driver's settings, by the items the host hands the library.
  void SetHostItems(const std::map<DWORD, uint64_t>& items) { WriteHostItems(&devmode_, &second_, items); }
  // The settings as the first page of a session finds them.
  void StartSession() {
    std::unique_ptr<Qzpf::CDspDlg> dialog = session_->Make("DLG_D045_SpecialPages");
    ASSERT_NE(dialog, nullptr);
    dialog->OnSessionStart(true, nullptr);
  }

  std::vector<BYTE> devmode_ = std::vector<BYTE>(DM_FULL_SIZE, 0);
  std::vector<BYTE> second_ = std::vector<BYTE>(DM_SECOND_SIZE, 0);
  UI_SP_HOST host_{};
  SpecialPagesHostCallbacks callbacks_{&PAGE_SpGetItem, &PAGE_SpSetItem, &PAGE_SpGetSpecialPages,
                                       &PAGE_SpSetSpecialPages, &host_};
  std::unique_ptr<Qzpf::CSettingsSession> session_;
};

}  // namespace spguitest
