// A page window of the framework without a sheet around it: a dialog-class
// window with a child control per row of a test group, a sheet state whose
// group table holds that group, and a window record attached.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "plat/ui_script.h"
#include "sysroot_fixture.h"
#include "ui/framework/descriptors.h"
#include "ui/framework/handler_context.h"
#include "ui/framework/window_record.h"
#include "win/prsht.h"
#include "win/winuser.h"

namespace fwtest {

// The group index the tests use (no page of either sheet has it).
constexpr int32_t kGroup = 30;

class PageWindowTest : public pcltest::SysRootTest {
 protected:
  // Makes the page with these rows; each row with a control ID gets a
  // push button of that ID.
  void MakePage(const CTRL_DESC* rows, int32_t count, int16_t windowKind = UI_WND_PAGE) {
    group_ = CTRL_GROUP{rows, count, 9999, nullptr, nullptr, 0};
    page_ = PAGE_DESC{kGroup, &group_, nullptr};
    const PAGE_DESC* pages[] = {&page_};
    state_.groups = UI_CreateGroupTable(pages, 1);
    ASSERT_NE(nullptr, state_.groups);
    state_.mayChange = 1;
    ASSERT_TRUE(UI_SettingsInit(&set_));
    frame_ = CreateWindowExW(0, u"#32770", u"Frame", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, frame_);
    window_ = CreateWindowExW(0, u"#32770", u"Page", WS_CHILD, 0, 0, 300, 200, frame_, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, window_);
    for (int32_t n = 0; n < count; ++n) {
      if (rows[n].ctrlId == UI_NO_ID) continue;
      CreateWindowExW(0, u"Button", u"", WS_CHILD | WS_VISIBLE, 0, 20 * n, 50, 16, window_,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(rows[n].ctrlId)), nullptr, nullptr);
    }
    record_ = UI_CreateWindowRecord(frame_, &state_, &set_, nullptr);
    ASSERT_NE(nullptr, record_);
    SetWindowLongPtrW(window_, DWLP_USER, reinterpret_cast<LONG_PTR>(record_));
    kind_ = windowKind;
  }
  void TearDown() override {
    if (window_ != nullptr) SetWindowLongPtrW(window_, DWLP_USER, 0);
    if (frame_ != nullptr) DestroyWindow(frame_);
    UI_DestroyWindowRecord(&record_);
    UI_DestroyGroupTable(state_.groups);
    UI_SettingsFree(&set_);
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

  UI_SHEET_STATE state_ = {};
  SETTINGS_SET set_ = {};
  CTRL_GROUP group_ = {};
  PAGE_DESC page_ = {};
  HWND frame_ = nullptr;
  HWND window_ = nullptr;
  UI_SHEET* record_ = nullptr;
  int16_t kind_ = UI_WND_PAGE;
};

}  // namespace fwtest
