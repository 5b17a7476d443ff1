// The windows and records of a framework page without its sheet, shared by
// the framework's and the pages' fixtures: a frame, a dialog-class page
// inside it, a sheet state whose group table holds the test group (and any
// further pages), settings buffers and the window record of the frame
// attached to the page.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "ui/framework/descriptors.h"
#include "ui/framework/handler_context.h"
#include "ui/framework/window_record.h"
#include "win/winuser.h"

namespace fwtest {

struct PageWindowParts {
  // Makes the sheet state's group table (`rows` as group `group`, then
  // `morePages`), the settings, the frame and the page window of
  // `pageStyle` and `pageHeight`. The page's controls come next, then
  // AttachRecord().
  void OpenPage(int32_t group, const CTRL_DESC* rows, int32_t count, const std::vector<const PAGE_DESC*>& morePages,
                DWORD pageStyle, int pageHeight) {
    group_ = CTRL_GROUP{rows, count, 9999, nullptr, nullptr, 0};
    page_ = PAGE_DESC{group, &group_, nullptr};
    std::vector<const PAGE_DESC*> pages = {&page_};
    pages.insert(pages.end(), morePages.begin(), morePages.end());
    state_.groups = UI_CreateGroupTable(pages.data(), static_cast<int32_t>(pages.size()));
    ASSERT_NE(nullptr, state_.groups);
    state_.mayChange = 1;
    ASSERT_TRUE(UI_SettingsInit(&set_));
    frame_ = CreateWindowExW(0, u"#32770", u"Frame", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, frame_);
    window_ = CreateWindowExW(0, u"#32770", u"Page", WS_CHILD | pageStyle, 0, 0, 300, pageHeight, frame_, nullptr,
                              nullptr, nullptr);
    ASSERT_NE(nullptr, window_);
  }
  // Makes the frame's window record and attaches it to the page.
  void AttachRecord() {
    record_ = UI_CreateWindowRecord(frame_, &state_, &set_, nullptr);
    ASSERT_NE(nullptr, record_);
    SetWindowLongPtrW(window_, DWLP_USER, reinterpret_cast<LONG_PTR>(record_));
  }
  // Takes down what OpenPage() and AttachRecord() made (any part may be
  // missing).
  void ClosePage() {
    if (window_ != nullptr) SetWindowLongPtrW(window_, DWLP_USER, 0);
    if (frame_ != nullptr) DestroyWindow(frame_);
    UI_DestroyWindowRecord(&record_);
    UI_DestroyGroupTable(state_.groups);
    UI_SettingsFree(&set_);
  }

  UI_SHEET_STATE state_ = {};
  SETTINGS_SET set_ = {};
  CTRL_GROUP group_ = {};
  PAGE_DESC page_ = {};
  HWND frame_ = nullptr;
  HWND window_ = nullptr;
  UI_SHEET* record_ = nullptr;
};

}  // namespace fwtest
