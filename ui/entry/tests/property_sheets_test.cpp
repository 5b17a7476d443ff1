// The document and device sheets of the sample printer, driven by the
// scripted user through the common property-sheet UI: what comes back
// holds exactly the changes made, and nothing after Cancel.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/devmode_buffers.h"
#include "core/feature_table.h"
#include "core/devmode_convert.h"
#include "core/forms.h"
#include "core/printer_data.h"
#include "core/user_store.h"
#include "core/util.h"
#include "core/value_access.h"
#include "entry_test_support.h"
#include "plat/ui_script.h"
#include "ui/property_sheets.h"
#include "win/error.h"
#include "win/heap.h"
#include "win/winuser.h"

namespace {

namespace ui = plat::ui;

// Features the document sheet itself keeps in the device mode it hands
// back: where the settings bundle went (the file and its kind).
const std::set<uint16_t> kBookkeeping = {374, 439};

// The features whose values differ between two settings, for the areas
// both sides hold.
std::set<uint16_t> Differences(const void* devA, const void* devB, const void* secA, const void* secB) {
  std::set<uint16_t> out;
  for (unsigned group = 0; group < DM_RANGE_COUNT; ++group) {
    DM_AREA area = 0;
    DM_GetGroupArea(group, &area);
    if (area == DM_AREA_EXTENSION) continue;
    if (area == DM_AREA_SECOND ? (secA == nullptr || secB == nullptr) : (devA == nullptr || devB == nullptr)) continue;
    for (unsigned n = 0;; ++n) {
      const DM_FEATURE_ID id = DM_GetGroupFeatureId(group, n);
      if (id == 0) break;
      DM_VALUE_TYPE ta = 0, tb = 0;
      uint32_t la = 0, lb = 0;
      DM_VALUE_SLOT a{}, b{};
      if (DM_GetValue(id, devA, secA, &ta, &la, &a) != 0 || DM_GetValue(id, devB, secB, &tb, &lb, &b) != 0) continue;
      if (ta == 9 ? (la != lb || std::memcmp(a.p, b.p, la) != 0) : DM_CompareValues(ta, &a, &b) != 0) out.insert(id);
    }
  }
  return out;
}

std::set<uint16_t> WithoutBookkeeping(std::set<uint16_t> ids) {
  for (uint16_t id : kBookkeeping) ids.erase(id);
  return ids;
}

// Every printer data value of the printer, by name.
std::map<std::u16string, std::vector<BYTE>> PrinterData(HANDLE printer) {
  std::map<std::u16string, std::vector<BYTE>> out;
  for (DWORD index = 0;; ++index) {
    WCHAR name[256];
    BYTE data[8192];
    DWORD nameBytes = 0, type = 0, dataBytes = 0;
    if (EnumPrinterDataW(printer, index, name, sizeof(name), &nameBytes, &type, data, sizeof(data), &dataBytes) !=
        ERROR_SUCCESS) {
      break;
    }
    out[name] = std::vector<BYTE>(data, data + dataBytes);
  }
  return out;
}

class PropertySheetsTest : public uitest::InstalledPrinterTest {
 protected:
  void SetUp() override {
    uitest::InstalledPrinterTest::SetUp();
    before_.assign(DM_AREA0_SIZE, 0);
    ASSERT_EQ(IDOK, UI_DocumentProperties(nullptr, printer_, &printerName_[0],
                                          reinterpret_cast<PDEVMODEW>(before_.data()), nullptr, DM_COPY));
    // What the sheet hands back when the user changes nothing: the base
    // the changes are measured against (taking an application's device
    // mode over brings its private settings in step with its public ones).
    after_ = before_;
    ASSERT_EQ(IDOK, RunDocumentSheet({ui::Click(IDOK)})) << Played();
    base_ = after_;
    after_ = before_;
    ui::ResetScript();
  }
  void TearDown() override {
    ui::ResetScript();
    uitest::InstalledPrinterTest::TearDown();
  }
  LONG RunDocumentSheet(const std::vector<ui::Action>& actions) {
    ui::PushActions(actions);
    return UI_DocumentProperties(nullptr, printer_, &printerName_[0], reinterpret_cast<PDEVMODEW>(after_.data()),
                                 reinterpret_cast<PDEVMODEW>(before_.data()), DM_IN_BUFFER | DM_PROMPT | DM_COPY);
  }
  // What the scripted user did, for a failure's message.
  static std::string Played() {
    std::string out;
    for (const auto& played : ui::PlayedActions()) {
      out += plat::WideToUtf8(played.windowTitle) + ": " + played.effect + (played.done ? "" : " (not done)") + "\n";
    }
    return out;
  }
  std::set<uint16_t> Changed() const { return Differences(base_.data(), after_.data(), nullptr, nullptr); }
  std::vector<BYTE> before_, base_, after_;
};

TEST_F(PropertySheetsTest, OkHandsBackExactlyTheChangeMade) {
  EXPECT_EQ(IDOK, RunDocumentSheet({ui::Click(1031), ui::Click(IDOK)})) << Played();
  EXPECT_EQ(std::set<uint16_t>({18}), WithoutBookkeeping(Changed()));
}

TEST_F(PropertySheetsTest, ChangesOnAnotherPageAreKeptAcrossPageSwitches) {
  EXPECT_EQ(IDOK, RunDocumentSheet({ui::ChooseTab(1), ui::PickIndex(1008, 1), ui::ChooseTab(0),
                                    ui::Click(IDOK)}));
  // The zoom follows the new output paper; nothing else moves.
  EXPECT_EQ(std::set<uint16_t>({262, 263}), WithoutBookkeeping(Changed()));
}

TEST_F(PropertySheetsTest, CancelChangesNothingAnywhere) {
  const auto data = PrinterData(printer_);
  EXPECT_EQ(IDCANCEL, RunDocumentSheet({ui::Click(1031), ui::ChooseTab(1), ui::PickIndex(1008, 1),
                                        ui::Click(IDCANCEL)}));
  EXPECT_EQ(before_, after_);
  EXPECT_EQ(data, PrinterData(printer_));
  // A sheet whose script runs out is cancelled the same way.
  EXPECT_EQ(IDCANCEL, RunDocumentSheet({ui::Click(1031)}));
  EXPECT_EQ(before_, after_);
}

TEST_F(PropertySheetsTest, ApplyThenCancelKeepsWhatWasApplied) {
  std::vector<ui::Action> actions = {ui::Click(1031)};
  std::vector<ui::Action> parsed;
  std::string error;
  ASSERT_TRUE(ui::ParseScript("apply\nclose\n", &parsed, &error)) << error;
  actions.insert(actions.end(), parsed.begin(), parsed.end());
  EXPECT_EQ(IDOK, RunDocumentSheet(actions));
  EXPECT_EQ(std::set<uint16_t>({18}), WithoutBookkeeping(Changed()));
}

TEST_F(PropertySheetsTest, AnApplicationsBundleGoesToATemporaryFileNamedInTheDeviceMode) {
  ASSERT_EQ(IDOK, RunDocumentSheet({ui::Click(IDOK)}));
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  DM_VALUE_SLOT slot{};
  std::vector<BYTE> full(DM_FULL_SIZE);
  std::memcpy(full.data(), after_.data(), DM_AREA0_SIZE);
  ASSERT_EQ(0, DM_GetValue(374, full.data(), nullptr, &type, &length, &slot));
  const std::u16string file(static_cast<const char16_t*>(slot.p));
  EXPECT_NE(std::u16string::npos, file.find(u"QZF")) << plat::WideToUtf8(file);
  EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(file.c_str()));
}

TEST_F(PropertySheetsTest, TheDeviceSheetStoresItsChangeInThePrinterWideSettings) {
  // The printer's administrator may change it.
  HANDLE admin = nullptr;
  PRINTER_DEFAULTSW defaults = {};
  defaults.DesiredAccess = PRINTER_ALL_ACCESS;
  ASSERT_TRUE(OpenPrinterW(&printerName_[0], &admin, &defaults));
  auto settings = [&] {
    std::vector<BYTE> second(DM_SECOND_SIZE);
    DWORD size = DM_SECOND_SIZE;
    EXPECT_TRUE(GetUpgradedPrinterData(admin, second.data(), &size));
    return second;
  };
  const std::vector<BYTE> before = settings();
  // The options' combo box shows the first option with items (4359, the
  // finisher kind), which the sample's administrator has fixed: the pick
  // is refused, the combo box shows the stored value again, and OK stores
  // the settings without a change.
  ui::PushActions({ui::ChooseTab(1), ui::PickIndex(3742, 0), ui::Click(IDOK)});
  EXPECT_TRUE(UI_PrinterProperties(nullptr, admin)) << Played();
  const std::vector<BYTE> after = settings();
  EXPECT_EQ(std::set<uint16_t>(), Differences(nullptr, nullptr, before.data(), after.data())) << Played();

  // Cancel stores nothing.
  ui::ResetScript();
  ui::PushActions({ui::ChooseTab(1), ui::PickIndex(3742, 0), ui::Click(IDCANCEL)});
  EXPECT_FALSE(UI_PrinterProperties(nullptr, admin));
  EXPECT_EQ(after, settings());
  ClosePrinter(admin);
}

// The device sheet's settings come from the printer, not from an
// application: the sheet starts from the user settings record kept for the
// printer's defaults, and its OK stores what that record holds.
TEST_F(PropertySheetsTest, TheDeviceSheetStartsFromTheStoredUserSettingsRecord) {
  HANDLE admin = nullptr;
  PRINTER_DEFAULTSW defaults = {};
  defaults.DesiredAccess = PRINTER_ALL_ACCESS;
  ASSERT_TRUE(OpenPrinterW(&printerName_[0], &admin, &defaults));
  DDD_MODEL* model = DDD_OpenModel(admin);
  ASSERT_NE(nullptr, model);
  auto settings = [&] {
    std::vector<BYTE> second(DM_SECOND_SIZE);
    DWORD size = DM_SECOND_SIZE;
    EXPECT_TRUE(GetUpgradedPrinterData(admin, second.data(), &size));
    return second;
  };
  auto text = [](const std::vector<BYTE>& second, uint16_t id) {
    std::vector<BYTE> none(DM_FULL_SIZE, 0);
    DM_VALUE_TYPE type = 0;
    uint32_t length = 0;
    DM_VALUE_SLOT slot{};
    if (DM_GetValue(id, none.data(), second.data(), &type, &length, &slot) != 0 || slot.p == nullptr) {
      return std::u16string(u"<none>");
    }
    return std::u16string(static_cast<const char16_t*>(slot.p));
  };
  // The record holds a name the printer's settings do not.
  std::vector<BYTE> second = settings();
  std::vector<BYTE> record(USI_BYTES, 0);
  ASSERT_TRUE(DM_PackUserSettingInfo(admin, model, second.data(), record.data()));
  // (The printer-wide record keeps its section A: 5147 at byte 138.)
  const std::u16string kept = u"Kept for defaults";
  std::memset(record.data() + 138, 0, 258);
  std::memcpy(record.data() + 138, kept.c_str(), kept.size() * 2);
  ASSERT_TRUE(STORE_SaveUserSettingInfo(admin, model, record.data(), USI_PRINTER_WIDE | USI_SECTION_A));
  DDD_CloseModel(model);
  ASSERT_NE(kept, text(settings(), 5147));

  ui::PushActions({ui::Click(IDOK)});
  EXPECT_TRUE(UI_PrinterProperties(nullptr, admin)) << Played();
  // What the sheet stored, as it lies in the printer's data (reading the
  // settings back lays the reader's own record over them).
  void* stored = nullptr;
  DWORD storedSize = 0;
  ASSERT_TRUE(STORE_ReadPrinterDataChunks(admin, &stored, &storedSize, u"PrinterData", u"PrinterDataSize"));
  ASSERT_GE(storedSize, static_cast<DWORD>(DM_SECOND_SIZE));
  const std::vector<BYTE> written(static_cast<BYTE*>(stored), static_cast<BYTE*>(stored) + DM_SECOND_SIZE);
  GlobalFree(stored);
  EXPECT_EQ(kept, text(written, 5147)) << Played();
  ClosePrinter(admin);
}

TEST_F(PropertySheetsTest, AUserWhoMayNotChangeThePrinterGetsAReadOnlySheet) {
  // The fixture's handle only uses the printer: its data cannot be written.
  ui::PushActions({ui::ChooseTab(1), ui::Click(1753), ui::Click(IDOK)});
  UI_PrinterProperties(nullptr, printer_);
  bool refused = false;
  for (const auto& played : ui::PlayedActions()) {
    if (played.action.kind == ui::ActionKind::kClick && played.action.id == 1753) refused = !played.done;
  }
  EXPECT_TRUE(refused) << Played();
}

TEST_F(PropertySheetsTest, ASheetTakesTheUserPaperSlotsFromTheSpoolerForms) {
  // Slot 2 has a form of its own; the others have none and read as A4.
  WCHAR name[64];
  ASSERT_TRUE(UTIL_MakeCustomName(1, name, 64));
  FORM_INFO_1W form = {};
  form.pName = name;
  form.Size = {182000, 257000};
  form.ImageableArea = {0, 0, 182000, 257000};
  ASSERT_TRUE(AddFormW(printer_, 1, reinterpret_cast<LPBYTE>(&form)));
  UI_SHEET* sheet = UI_CreateSheet(printer_, nullptr, 0);
  ASSERT_NE(nullptr, sheet);
  auto value = [&](DM_FEATURE_ID id) {
    DM_VALUE_TYPE type = 0;
    uint32_t length = 0;
    DM_VALUE_SLOT slot{};
    EXPECT_EQ(0, DM_GetValue(id, sheet->current.devmode, sheet->current.second, &type, &length, &slot)) << id;
    return static_cast<uint32_t>(slot.u & 0xFFFFFFFFu);
  };
  EXPECT_EQ(2100u, value(5889));
  EXPECT_EQ(2970u, value(5909));
  EXPECT_EQ(1820u, value(5890));
  EXPECT_EQ(2570u, value(5910));
  EXPECT_EQ(printerName_, std::u16string(sheet->state->printerName));
  UI_FreeSheet(sheet);
}

TEST_F(PropertySheetsTest, SizeQueriesAndMissingArguments) {
  EXPECT_EQ(1604, UI_DocumentProperties(nullptr, printer_, &printerName_[0], nullptr, nullptr, 0));
  EXPECT_EQ(1604, UI_DocumentProperties(nullptr, printer_, &printerName_[0], nullptr, nullptr, DM_PROMPT));
  EXPECT_EQ(-1, UI_DevicePropertySheets(nullptr, 0));
}

}  // namespace
