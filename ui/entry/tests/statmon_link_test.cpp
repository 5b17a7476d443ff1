// The status program's link on the road of a document sheet: the key path
// an installed printer gets, the reference a sheet opened with the link on
// holds while open, the program started in its polling mode with the
// printer as one argument, favorite 2 after OK, and a count that stays
// true under concurrent sheets.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/favorites.h"
#include "core/devmode_convert.h"
#include "core/forms.h"
#include "core/printer_data.h"
#include "core/feature_table.h"
#include "core/user_store.h"
#include "core/value_access.h"
#include "entry_test_support.h"
#include "plat/ui_script.h"
#include "ui/pages/basic_handlers.h"
#include "ui/pages/statmon_link.h"
#include "win/heap.h"
#include "ui/property_sheets.h"
#include "win/registry.h"
#include "win/winspool.h"
#include "win/winuser.h"

namespace {

namespace ui = plat::ui;

constexpr uint16_t kLink = 5199;

class StatmonLinkTest : public uitest::InstalledPrinterTest {
 protected:
  void SetUp() override {
    uitest::InstalledPrinterTest::SetUp();
    ASSERT_TRUE(model_ = DDD_OpenModel(printer_));
  }
  void TearDown() override {
    ui::ResetScript();
    ui::ClearMessageBoxes();
    if (model_ != nullptr) DDD_CloseModel(model_);
    uitest::InstalledPrinterTest::TearDown();
  }
  // A stand-in status program beside the driver that notes each start's
  // arguments, one per line, a blank line after each start.
  std::string InstallStandIn() {
    const std::u16string program = DriverFile(u"statmon");
    const std::string log = plat::ToHostPath(DriverFile(u"starts.txt"));
    uitest::WriteLayerFile(program, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> '" + log +
                                        "'\necho >> '" + log + "'\n");
    chmod(plat::ToHostPath(program).c_str(), 0755);
    return log;
  }
  static std::string WaitForStarts(const std::string& log, size_t starts) {
    for (int n = 0; n < 500; ++n) {
      std::ifstream in(log);
      std::stringstream text;
      text << in.rdbuf();
      size_t blank = 0;
      for (size_t at = text.str().find("\n\n"); at != std::string::npos; at = text.str().find("\n\n", at + 1)) ++blank;
      if (in && blank >= starts) {
        return text.str();
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return "<no start>";
  }
  std::u16string KeyName() {
    WCHAR key[260] = {};
    return PAGE_StatmonKeyName(printer_, key) ? std::u16string(key) : std::u16string();
  }
  // The stored counter, -1 when there is none.
  int64_t Counter() {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, (KeyName() + u"\\Printer Bidi").c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
      return -1;
    }
    DWORD value = 0, bytes = sizeof(value), type = 0;
    const LONG read = RegQueryValueExW(key, u"ReferenceCounter", nullptr, &type, reinterpret_cast<BYTE*>(&value), &bytes);
    RegCloseKey(key);
    return read == ERROR_SUCCESS && type == REG_DWORD ? static_cast<int64_t>(value) : -1;
  }
  std::u16string Text(LPCWSTR name) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, (KeyName() + u"\\Printer Bidi").c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
      return u"<no key>";
    }
    WCHAR value[300] = {};
    DWORD bytes = sizeof(value) - 2, type = 0;
    const LONG read = RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(value), &bytes);
    RegCloseKey(key);
    return read == ERROR_SUCCESS && type == REG_SZ ? std::u16string(value) : u"<none>";
  }
  // The printer's settings with the link switched as asked (the switch
  // and the address are printer-wide), and the user's document settings.
  std::vector<BYTE> Settings(bool link) {
    second_.assign(DM_SECOND_SIZE, 0);
    EXPECT_TRUE(DM_GetUpgradedPrinterSettings(printer_, second_.data(), model_));
    DM_VALUE_SLOT slot{};
    slot.u = link ? 1 : 0;
    EXPECT_EQ(0, DM_SetValue(kLink, nullptr, second_.data(), DMT_INT32, 4, &slot));
    const std::u16string address = u"127.0.0.1";
    slot.p = const_cast<char16_t*>(address.c_str());
    EXPECT_EQ(0, DM_SetValue(8213, nullptr, second_.data(), DMT_TEXT, 20, &slot));
    // Kept as the device sheet keeps them: the user's record and the
    // printer-wide copy.
    std::vector<BYTE> record(USI_BYTES, 0);
    EXPECT_TRUE(DM_PackUserSettingInfo(printer_, model_, second_.data(), record.data()));
    EXPECT_TRUE(STORE_SaveUserSettingInfo(printer_, model_, record.data(), 7));
    HANDLE full = nullptr;
    PRINTER_DEFAULTSW defaults = {};
    defaults.DesiredAccess = PRINTER_ALL_ACCESS;
    EXPECT_TRUE(OpenPrinterW(&printerName_[0], &full, &defaults));
    EXPECT_TRUE(STORE_WritePrinterDataChunks(full, second_.data(), DM_SECOND_SIZE, u"PrinterData",
                                             u"PrinterDataSize"));
    ClosePrinter(full);
    std::vector<BYTE> check(DM_SECOND_SIZE, 0);
    EXPECT_TRUE(DM_GetUpgradedPrinterSettings(printer_, check.data(), model_));
    std::vector<BYTE> devmode(DM_FULL_SIZE, 0);
    EXPECT_EQ(link ? 1u : 0u, DM_GetValueOfType(devmode.data(), check.data(), kLink, DMT_INT32));
    EXPECT_EQ(IDOK, UI_DocumentProperties(nullptr, printer_, &printerName_[0],
                                          reinterpret_cast<PDEVMODEW>(devmode.data()), nullptr, DM_COPY));
    return devmode;
  }
  std::vector<BYTE> second_;
  LONG RunSheet(std::vector<BYTE>* devmode, const std::vector<ui::Action>& actions) {
    ui::PushActions(actions);
    std::vector<BYTE> out(DM_FULL_SIZE, 0);
    const LONG result = UI_DocumentProperties(nullptr, printer_, &printerName_[0], reinterpret_cast<PDEVMODEW>(out.data()),
                                              reinterpret_cast<PDEVMODEW>(devmode->data()),
                                              DM_IN_BUFFER | DM_PROMPT | DM_COPY);
    *devmode = out;
    return result;
  }
  DDD_MODEL* model_ = nullptr;
};

// The install's printer event names the per-user key: the description's
// base path and the printer's identifier in hexadecimal.
TEST_F(StatmonLinkTest, AnInstalledPrinterNamesItsStatusKey) {
  LPWSTR base = nullptr;
  ASSERT_EQ(DDD_OK, DDD_GetPathText(model_->mainReader, DDD_PATH_USER_KEY, &base));
  WCHAR hex[33] = {};
  ASSERT_TRUE(PAGE_PrnIdToHex(printer_, hex));
  EXPECT_EQ(32u, std::u16string(hex).size());
  EXPECT_EQ(std::u16string(base) + hex, KeyName());
  GlobalFree(base);
}

// A sheet opened with the link on adds a reference and starts the program in its polling mode (no "-u"); closing it releases
// the reference. With the link off nothing is counted or started.
TEST_F(StatmonLinkTest, ASheetWithTheLinkOnHoldsAReferenceAndStartsThePollingMode) {
  const std::string log = InstallStandIn();
  std::vector<BYTE> settings = Settings(true);
  ASSERT_EQ(IDOK, RunSheet(&settings, {ui::Click(IDOK)}));
  EXPECT_EQ(0, Counter());
  const std::string starts = WaitForStarts(log, 1);
  EXPECT_EQ(plat::WideToUtf8(printerName_) + "\n\n", starts);
  EXPECT_NE(u"<none>", Text(u"DataFileName"));
  EXPECT_NE(u"<none>", Text(u"OrreryFileName"));
  // What the program refuses to start without: the address, and the
  // community even when it is empty (the sample's), which the status
  // library then fills with its defaults.
  const struct {
    const char16_t* value;
    const char16_t* text;
  } needed[] = {{u"DeviceAddress", u"127.0.0.1"}, {u"SNMPCNString", u""}};
  for (const auto& n : needed) EXPECT_EQ(std::u16string(n.text), Text(n.value)) << plat::WideToUtf8(n.value);

  std::vector<BYTE> off = Settings(false);
  ASSERT_EQ(IDOK, RunSheet(&off, {ui::Click(IDOK)}));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(starts, WaitForStarts(log, 1));
}

// The status window's start adds "-u" after the printer name.
TEST_F(StatmonLinkTest, TheStatusWindowStartAddsItsOption) {
  const std::string log = InstallStandIn();
  ASSERT_EQ(1, PAGE_StartStatusMonitor(printer_, nullptr, 1));
  EXPECT_EQ(plat::WideToUtf8(printerName_) + "\n-u\n\n", WaitForStarts(log, 1));
}

// Each opening adds one; releases never take the count below 0, and a missing count becomes 0.
TEST_F(StatmonLinkTest, AReleaseNeverGoesBelowZero) {
  const struct {
    int64_t stored, after;
  } cases[] = {{-1, 0}, {0, 0}, {1, 0}, {2, 1}, {70000, 69999}};
  std::vector<BYTE> settings = Settings(true);
  InstallStandIn();
  PAGE_StatmonSheetOpened(printer_, model_, settings.data(), second_.data());
  PAGE_StatmonSheetOpened(printer_, model_, settings.data(), second_.data());
  EXPECT_EQ(2, Counter());
  for (const auto& c : cases) {
    if (c.stored >= 0) {
      const DWORD value = static_cast<DWORD>(c.stored);
      ASSERT_TRUE(PAGE_WriteStatmonValue(printer_, model_, &value, 4, REG_DWORD, u"ReferenceCounter"));
    } else {
      HKEY key = nullptr;
      if (RegOpenKeyExW(HKEY_CURRENT_USER, (KeyName() + u"\\Printer Bidi").c_str(), 0, KEY_WRITE, &key) ==
          ERROR_SUCCESS) {
        RegDeleteValueW(key, u"ReferenceCounter");
        RegCloseKey(key);
      }
    }
    ASSERT_TRUE(PAGE_StatmonReleaseReference(printer_, model_)) << c.stored;
    EXPECT_EQ(c.after, Counter()) << c.stored;
  }
}

// Sheets opened and closed on several threads at once leave the count
// exactly where they found it, and while all are open it counts each.
TEST_F(StatmonLinkTest, TheCountSurvivesConcurrentSheets) {
  InstallStandIn();
  constexpr int kThreads = 6, kRounds = 5;
  std::vector<BYTE> settings = Settings(true);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&] {
      for (int n = 0; n < kRounds; ++n) PAGE_StatmonSheetOpened(printer_, model_, settings.data(), second_.data());
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(kThreads * kRounds, Counter());
  threads.clear();
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&] {
      for (int n = 0; n < kRounds; ++n) PAGE_StatmonReleaseReference(printer_, model_);
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(0, Counter());
}

// OK stores the sheet's settings as favorite 2 while no listed favorite
// has that number; Cancel leaves it alone. A listed favorite 2 (here the
// sample's second preset) keeps its own settings.
TEST_F(StatmonLinkTest, OkStoresTheSettingsAsFavoriteTwo) {
  std::vector<BYTE> settings = Settings(false);
  auto collate = [&](DWORD number) {
    std::vector<BYTE> stored(DM_FULL_SIZE, 0);
    EXPECT_TRUE(STORE_ReadFavorite(printer_, model_, settings.data(), second_.data(), number, stored.data(), nullptr,
                                   nullptr, nullptr, nullptr, nullptr, 64));
    return DM_GetValueOfType(stored.data(), nullptr, 18, DMT_INT16);
  };
  ASSERT_EQ(IDOK, RunSheet(&settings, {ui::Click(IDOK)}));  // the presets are made
  std::vector<WORD> order(64, 0);
  ASSERT_TRUE(STORE_GetFavoriteUserIndex(printer_, model_, order.data(), 64));
  ASSERT_EQ(2u, order[1]);
  const uint64_t preset = collate(2);
  std::vector<BYTE> changed = settings;
  ASSERT_EQ(IDOK, RunSheet(&changed, {ui::Click(1031), ui::Click(IDOK)}));
  EXPECT_NE(DM_GetValueOfType(settings.data(), nullptr, 18, DMT_INT16), DM_GetValueOfType(changed.data(), nullptr, 18, DMT_INT16));
  EXPECT_EQ(preset, collate(2));

  // Without a listed favorite 2 the sheet's settings go there.
  order.erase(order.begin() + 1);
  ASSERT_TRUE(STORE_SetFavoriteUserIndex(printer_, model_, order.data(), 63));
  settings = changed;
  ASSERT_EQ(IDOK, RunSheet(&settings, {ui::Click(1031), ui::Click(IDOK)}));
  EXPECT_EQ(DM_GetValueOfType(settings.data(), nullptr, 18, DMT_INT16), collate(2));
  std::vector<BYTE> again = settings;
  ASSERT_EQ(IDCANCEL, RunSheet(&again, {ui::Click(1031), ui::Click(IDCANCEL)}));
  EXPECT_EQ(DM_GetValueOfType(settings.data(), nullptr, 18, DMT_INT16), collate(2));
}

}  // namespace
