// A page window of the framework on the installed sample printer: the
// driver's resource module is the current one (its message texts are
// shown), the page has a child control per row and per extra ID, a sheet
// state whose group table holds the test group, and a window record with
// settings buffers attached. Handlers are called with a context made for
// the window as the dispatcher makes it.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/value_access.h"
#include "entry_test_support.h"
#include "page_window.h"
#include "plat/ui_script.h"
#include "ui/framework/ctrl_records.h"
#include "ui/framework/descriptors.h"
#include "ui/framework/handler_context.h"
#include "ui/framework/kinds.h"
#include "ui/framework/window_record.h"
#include "win/prsht.h"
#include "win/winuser.h"

namespace pagetest {

constexpr int32_t kGroup = 30;

class PageTest : public uitest::InstalledPrinterTest, public fwtest::PageWindowParts {
 protected:
  // `morePages` join the sheet's group table (sub-dialogs the page opens).
  void MakePage(const CTRL_DESC* rows, int32_t count, const std::vector<int32_t>& extraIds = {},
                const std::vector<const PAGE_DESC*>& morePages = {}) {
    ASSERT_NO_FATAL_FAILURE(OpenPage(kGroup, rows, count, morePages, WS_VISIBLE, 600));
    state_.printer = printer_;
    // Check box rows get check boxes, combo rows drop-down lists, every
    // other ID a push button.
    struct Control {
      int32_t id;
      const char16_t* className;
      DWORD style;
    };
    std::vector<Control> ids;
    for (int32_t id : extraIds) ids.push_back({id, u"Button", 0});
    for (int32_t n = 0; n < count; ++n) {
      if (rows[n].ctrlId == UI_NO_ID) continue;
      if (rows[n].kind == UI_KIND_COMBO) {
        ids.push_back({rows[n].ctrlId, u"ComboBox", static_cast<DWORD>(CBS_DROPDOWNLIST)});
      } else {
        ids.push_back({rows[n].ctrlId, u"Button", rows[n].kind == UI_KIND_CHECKBOX ? static_cast<DWORD>(BS_AUTOCHECKBOX) : 0});
      }
    }
    int y = 0;
    for (const auto& control : ids) {
      if (GetDlgItem(window_, control.id) != nullptr) continue;
      CreateWindowExW(0, control.className, u"", WS_CHILD | WS_VISIBLE | control.style, 0, y, 50, 16, window_,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(control.id)), nullptr, nullptr);
      y += 20;
    }
    ASSERT_NO_FATAL_FAILURE(AttachRecord());
  }
  void TearDown() override {
    ClosePage();
    plat::ui::ResetScript();
    plat::ui::ClearMessageBoxes();
    uitest::InstalledPrinterTest::TearDown();
  }

  // Calls the handler as the dispatcher would for `row` (hook: its kind
  // handler); `changed` is the context's list of changed IDs for 2524.
  int32_t Call(UI_CTRL_HANDLER handler, int32_t message, const CTRL_DESC* row, WPARAM wParam = 0,
               const std::vector<uint16_t>& changed = {}) {
    UI_HANDLER_CTX context;
    UI_CtxInit(&context, window_, frame_, kGroup, message, UI_WND_PAGE);
    context.hook = row != nullptr ? UI_GetKindHandler(row->kind) : nullptr;
    std::vector<uint16_t> ids = changed;
    ids.push_back(0);
    if (!changed.empty()) context.changedIds = ids.data();
    NMHDR header = {};
    header.hwndFrom = frame_;
    LPARAM lParam = 0;
    if (message == kSetActive || message == kKillActive) {
      header.code = static_cast<UINT>(message == kSetActive ? PSN_SETACTIVE : PSN_KILLACTIVE);
      lParam = reinterpret_cast<LPARAM>(&header);
    }
    const int32_t answer = handler(&context, message == kSetActive || message == kKillActive ? WM_NOTIFY : message,
                                   wParam, lParam, row, row != nullptr ? row->kindData : nullptr);
    lastAction_ = context.actionKind;
    context.changedIds = nullptr;
    return answer;
  }

  // Writes a number in the feature's own type.
  void SetNumber(DM_FEATURE_ID id, uint64_t value) {
    DM_VALUE_TYPE type = 0;
    uint32_t length = 0;
    uint64_t slot = 0;
    ASSERT_EQ(0u, DM_GetValue(id, record_->current.devmode, record_->current.second, &type, &length, &slot)) << id;
    slot = value;
    ASSERT_EQ(0u, DM_SetValue(id, record_->current.devmode, record_->current.second, type, length, &slot)) << id;
  }
  // The setting as a number, and as a text ("?" when it cannot be read).
  int64_t Number(DM_FEATURE_ID id) {
    return static_cast<int64_t>(DM_GetValueOfType(record_->current.devmode, record_->current.second, id, 1));
  }
  std::u16string Text(DM_FEATURE_ID id) const {
    DM_VALUE_TYPE type = 0;
    uint32_t length = 0;
    DM_VALUE_SLOT slot{};
    if (DM_GetValue(id, record_->current.devmode, record_->current.second, &type, &length, &slot) != 0) return u"?";
    return static_cast<const char16_t*>(slot.p);
  }
  void SetText(DM_FEATURE_ID id, const std::u16string& text) {
    uint64_t slot = 0;
    const void* address = text.c_str();
    std::memcpy(&slot, &address, sizeof(address));
    ASSERT_EQ(0u, DM_SetValue(id, record_->current.devmode, record_->current.second, 6,
                              static_cast<uint32_t>((text.size() + 1) * 2), &slot))
        << id;
  }
  bool Visible(int32_t id) const {
    HWND control = GetDlgItem(window_, id);
    // The frame itself is never shown: the control's own style tells.
    return control != nullptr && (GetWindowLongW(control, GWL_STYLE) & WS_VISIBLE) != 0 && IsWindowEnabled(control);
  }
  std::vector<std::u16string> Boxes() const {
    std::vector<std::u16string> out;
    for (const auto& call : plat::ui::MessageBoxCalls()) out.push_back(call.text);
    return out;
  }
  static std::u16string ResourceText(UINT id) {
    WCHAR text[512] = {};
    LoadStringW(UTIL_GetResourceModule(), id, text, 512);
    return text;
  }

  // Stand-ins for the two page notifications in Call().
  static constexpr int32_t kSetActive = -200;
  static constexpr int32_t kKillActive = -201;

  int32_t lastAction_ = 0;
};

}  // namespace pagetest
