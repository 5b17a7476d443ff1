// What the page tests share: the sample printer's document sheet run by
// the scripted user, with the settings before and after, and reads of
// single settings.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/devmode_buffers.h"
#include "core/devmode_convert.h"
#include "core/forms.h"
#include "core/margins_stamps.h"
#include "core/printer_data.h"
#include "core/settings_bundle.h"
#include "core/user_store.h"
#include "core/util.h"
#include "win/heap.h"
#include "core/value_access.h"
#include "entry_test_support.h"
#include "plat/ui_script.h"
#include "ui/property_sheets.h"
#include "win/winuser.h"

namespace pagetest {

namespace ui = plat::ui;

inline std::u16string TextOf(const void* devmode, DM_FEATURE_ID id, const void* second = nullptr) {
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  DM_VALUE_SLOT slot{};
  if (DM_GetValue(id, devmode, second, &type, &length, &slot) != DMR_OK || slot.p == nullptr) return u"<unreadable>";
  const auto* text = static_cast<const char16_t*>(slot.p);
  std::u16string out;
  for (uint32_t n = 0; n < length / 2 && text[n] != 0; ++n) out.push_back(text[n]);
  return out;
}

inline int64_t NumberOf(const void* devmode, DM_FEATURE_ID id) {
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  DM_VALUE_SLOT slot{};
  if (DM_GetValue(id, devmode, nullptr, &type, &length, &slot) != DMR_OK) return -1;
  return length == 1 ? slot.b[0] : length == 2 ? static_cast<int64_t>(slot.u & 0xFFFF) : static_cast<int64_t>(slot.u & 0xFFFFFFFFu);
}

inline bool SetNumber(void* devmode, DM_FEATURE_ID id, uint64_t value) {
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  DM_VALUE_SLOT slot{};
  if (DM_GetValue(id, devmode, nullptr, &type, &length, &slot) != DMR_OK) return false;
  slot.u = value;
  return DM_SetValue(id, devmode, nullptr, type, length, &slot) == DMR_OK;
}

inline bool SetText(void* devmode, DM_FEATURE_ID id, const std::u16string& text) {
  DM_VALUE_SLOT slot{};
  slot.p = text.c_str();
  return DM_SetValue(id, devmode, nullptr, DMT_TEXT, static_cast<uint32_t>((text.size() + 1) * 2), &slot) == DMR_OK;
}

// The document sheet of the sample printer over the settings in `before_`;
// what it hands back lands in `after_`.
class DocumentSheetTest : public uitest::InstalledPrinterTest {
 protected:
  void SetUp() override {
    uitest::InstalledPrinterTest::SetUp();
    PrepareDescription();
    if (HasFatalFailure()) return;
    before_.assign(DM_AREA0_SIZE, 0);
    ASSERT_EQ(IDOK, UI_DocumentProperties(nullptr, printer_, &printerName_[0],
                                          reinterpret_cast<PDEVMODEW>(before_.data()), nullptr, DM_COPY));
    after_ = before_;
  }
  // A test's own changes to the installed description, before the sheet
  // first reads it.
  virtual void PrepareDescription() {}
  void TearDown() override {
    ui::ResetScript();
    uitest::InstalledPrinterTest::TearDown();
  }
  LONG Run(const std::vector<ui::Action>& actions) {
    ui::PushActions(actions);
    after_ = before_;
    return UI_DocumentProperties(nullptr, printer_, &printerName_[0], reinterpret_cast<PDEVMODEW>(after_.data()),
                                 reinterpret_cast<PDEVMODEW>(before_.data()), DM_IN_BUFFER | DM_PROMPT | DM_COPY);
  }
  // What the scripted user did and was shown, for a failure's message.
  static std::string Played() {
    std::string out;
    for (const auto& played : ui::PlayedActions()) {
      out += plat::WideToUtf8(played.windowTitle) + ": " + played.effect + (played.done ? "" : " (not done)") + "\n";
    }
    for (const auto& box : ui::MessageBoxCalls()) out += "box: " + plat::WideToUtf8(box.text) + "\n";
    return out;
  }
  // The texts of the message boxes shown.
  static std::vector<std::u16string> Boxes() {
    std::vector<std::u16string> out;
    for (const auto& box : ui::MessageBoxCalls()) out.push_back(box.text);
    return out;
  }
  // Changes the printer's stored settings (the second buffer) as its
  // administrator would: `change` edits them, then they are stored.
  template <typename Change>
  void ChangePrinterSettings(Change change) {
    DDD_MODEL* model = DDD_OpenModel(printer_);
    ASSERT_NE(nullptr, model);
    std::vector<BYTE> second(DM_SECOND_SIZE, 0);
    const int read = DM_GetUpgradedPrinterSettings(printer_, second.data(), model);
    DDD_CloseModel(model);
    ASSERT_EQ(1, read);
    change(second.data());
    PRINTER_DEFAULTSW admin{nullptr, nullptr, PRINTER_ALL_ACCESS};
    HANDLE adminHandle = nullptr;
    ASSERT_TRUE(OpenPrinterW(&printerName_[0], &adminHandle, &admin));
    const int stored = STORE_WriteChunksByKind(adminHandle, second.data(), DM_SECOND_SIZE, DM_PRINTER_DATA_SETTINGS);
    ClosePrinter(adminHandle);
    ASSERT_EQ(1, stored);
  }
  // The user's own record (what a document sheet keeps of the user ID and
  // the pass code, scrambled as the sample keeps it) with these values.
  void StoreUserIdentity(const std::u16string& userId, const std::u16string& passCode) {
    DDD_MODEL* model = DDD_OpenModel(printer_);
    ASSERT_NE(nullptr, model);
    std::vector<BYTE> second(DM_SECOND_SIZE, 0);
    std::vector<BYTE> none(DM_FULL_SIZE, 0);
    std::vector<BYTE> record(USI_BYTES, 0);
    bool ok = DM_GetUpgradedPrinterSettings(printer_, second.data(), model) == 1;
    DM_VALUE_SLOT slot{};
    slot.p = userId.c_str();
    ok = ok && DM_SetValue(5129, none.data(), second.data(), DMT_TEXT, static_cast<uint32_t>((userId.size() + 1) * 2),
                           &slot) == DMR_OK;
    LPWSTR scrambled = nullptr;
    ok = ok && UTIL_ScrambleText(1, passCode.c_str(), &scrambled);
    if (scrambled != nullptr) {
      slot.p = scrambled;
      ok = ok && DM_SetValue(5159, none.data(), second.data(), DMT_TEXT,
                             static_cast<uint32_t>((std::u16string(scrambled).size() + 1) * 2), &slot) == DMR_OK;
      GlobalFree(scrambled);
    }
    ok = ok && DM_PackUserSettingInfo(printer_, model, second.data(), record.data()) == 1;
    ok = ok && STORE_SaveUserSettingInfo(printer_, model, record.data(), USI_SECTION_A) == 1;
    DDD_CloseModel(model);
    ASSERT_TRUE(ok);
  }
  // A number of the second buffer.
  static bool SetSecondNumber(void* second, DM_FEATURE_ID id, uint64_t value) {
    std::vector<BYTE> none(DM_FULL_SIZE, 0);
    DM_VALUE_TYPE type = 0;
    uint32_t length = 0;
    DM_VALUE_SLOT slot{};
    if (DM_GetValue(id, none.data(), second, &type, &length, &slot) != DMR_OK) return false;
    slot.u = value;
    return DM_SetValue(id, none.data(), second, type, length, &slot) == DMR_OK;
  }
  // The full settings the sheet handed back: the device mode with the
  // extension and the second buffer from the settings bundle it names
  // (feature 374). False when there is none.
  bool FullSettings(std::vector<BYTE>* full, std::vector<BYTE>* second) {
    const std::u16string bundle = TextOf(after_.data(), 374);
    full->assign(DM_FULL_SIZE, 0);
    std::memcpy(full->data(), after_.data(), DM_AREA0_SIZE);
    void* tmb = nullptr;
    DWORD tmbSize = 0;
    if (bundle.empty() || STORE_ReadBundleFile(bundle.c_str(), nullptr, nullptr, full->data() + DM_AREA0_SIZE, &tmb,
                                              &tmbSize, nullptr, nullptr) != 1) {
      return false;
    }
    second->assign(DM_SECOND_SIZE, 0);
    if (tmb != nullptr) {
      std::memcpy(second->data(), tmb, tmbSize < DM_SECOND_SIZE ? tmbSize : DM_SECOND_SIZE);
      GlobalFree(tmb);
    }
    return true;
  }
  std::vector<BYTE> before_, after_;
};

// The document sheet with the printer's model open beside it, for tests
// that read what the sheet stored.
class DocumentSheetModelTest : public DocumentSheetTest {
 protected:
  void SetUp() override {
    DocumentSheetTest::SetUp();
    if (HasFatalFailure()) return;
    model_ = DDD_OpenModel(printer_);
    ASSERT_NE(nullptr, model_);
  }
  void TearDown() override {
    if (model_ != nullptr) DDD_CloseModel(model_);
    DocumentSheetTest::TearDown();
  }
  // Stores the default stamp as a text stamp `name` saying `text`; the
  // record stored in *stored when given.
  void StoreTextStamp(const std::u16string& name, const std::u16string& text, STAMP_RECORD* stored = nullptr) {
    STAMP_RECORD record{};
    STORE_GetStamp(printer_, nullptr, &record, FALSE, model_);
    std::memset(record.name, 0, sizeof(record.name));
    std::memset(record.text, 0, sizeof(record.text));
    name.copy(record.name, STAMP_NAME_CHARS - 1);
    text.copy(record.text, STAMP_TEXT_CHARS - 1);
    ASSERT_EQ(STAMP_OK, STORE_SaveStamp(printer_, &record, model_));
    if (stored != nullptr) *stored = record;
  }
  // Fills the stamp store to its most stamps with copies of the default
  // stamp named "Filler N".
  void FillStampStore() {
    DWORD count = 0;
    ASSERT_EQ(STAMP_OK, STORE_CountStamps(printer_, &count, model_));
    STAMP_RECORD filler{};
    STORE_GetStamp(printer_, nullptr, &filler, FALSE, model_);
    for (DWORD n = count; n < STAMP_MAX_STORED; ++n) {
      std::memset(filler.name, 0, sizeof(filler.name));
      (u"Filler " + plat::Utf8ToWide(std::to_string(n))).copy(filler.name, STAMP_NAME_CHARS - 1);
      ASSERT_EQ(STAMP_OK, STORE_SaveStamp(printer_, &filler, model_));
    }
  }
  DDD_MODEL* model_ = nullptr;
};

}  // namespace pagetest
