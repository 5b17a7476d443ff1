// Printer events and the driver upgrade on the spooler model: the stored
// state of a new printer (identifier, forms, settings) and the upgrade's
// open in the interactive user's name.
#include <cstring>

#include "core/forms.h"
#include "core/settings_bundle.h"
#include "core/user_store.h"
#include "entry_test_support.h"
#include "ui/printer_events.h"
#include "win/error.h"
#include "win/heap.h"
#include "win/process.h"
#include "win/registry.h"
#include "win/sysinfo.h"

namespace {

using uitest::InstalledPrinterTest;

class PrinterEventTest : public InstalledPrinterTest {
 protected:
  // The events are what make a printer's stored state: the printer starts
  // without it.
  PrinterEventTest() { tellPrinterUi_ = false; }
  // A printer data value: its type and bytes; type 0 when missing.
  std::pair<DWORD, std::string> Data(const char16_t* name) {
    std::u16string value(name);
    DWORD type = 0;
    DWORD needed = 0;
    std::string bytes(8192, '\0');
    if (GetPrinterDataW(printer_, &value[0], &type, reinterpret_cast<LPBYTE>(&bytes[0]),
                        static_cast<DWORD>(bytes.size()), &needed) != ERROR_SUCCESS) {
      return {0, std::string()};
    }
    bytes.resize(needed);
    return {type, bytes};
  }

  // The spooler's form of this name, if any.
  bool Form(const char16_t* name, FORM_INFO_1W* form) {
    std::u16string copy(name);
    DWORD needed = 0;
    GetFormW(printer_, &copy[0], 1, nullptr, 0, &needed);
    if (needed == 0) return false;
    formBytes_.assign(needed, 0);
    if (!GetFormW(printer_, &copy[0], 1, formBytes_.data(), needed, &needed)) return false;
    std::memcpy(form, formBytes_.data(), sizeof(*form));
    return true;
  }

  DWORD FormCount() {
    DWORD needed = 0;
    DWORD count = 0;
    EnumFormsW(printer_, 1, nullptr, 0, &needed, &count);
    std::vector<BYTE> bytes(needed);
    EXPECT_TRUE(EnumFormsW(printer_, 1, bytes.data(), needed, &needed, &count));
    return count;
  }

  std::vector<BYTE> formBytes_;
};

TEST_F(PrinterEventTest, InitialiseMakesTheStoredStateOfANewPrinter) {
  BYTE id[STORE_PRNID_BYTES] = {};
  ASSERT_FALSE(STORE_GetPrnId(printer_, id));
  FORM_INFO_1W form = {};
  ASSERT_FALSE(Form(u"Custom1", &form));
  ASSERT_EQ(0u, Data(u"SupportJobOwnerTool").first);

  EXPECT_TRUE(UI_PrinterEvent(printerName_.c_str(), PRINTER_EVENT_INITIALIZE, 0, 0));

  // The identifier.
  ASSERT_TRUE(STORE_GetPrnId(printer_, id));
  BYTE zero[STORE_PRNID_BYTES] = {};
  EXPECT_NE(0, std::memcmp(id, zero, sizeof(id)));
  // The user-mode driver mark, the job-owner flag (the sample has no device
  // flag 43), the printer-wide settings and the bundle.
  const auto driver = Data(u"SPLUserModePrinterDriver");
  EXPECT_EQ(static_cast<DWORD>(REG_SZ), driver.first);
  EXPECT_EQ(std::u16string(u"pclgfx.so"), reinterpret_cast<const char16_t*>(driver.second.data()));
  const auto owner = Data(u"SupportJobOwnerTool");
  EXPECT_EQ(static_cast<DWORD>(REG_DWORD), owner.first);
  EXPECT_EQ(std::string(4, '\0'), owner.second);
  std::vector<BYTE> extension(BUNDLE_EXTENSION_BYTES);
  void* fax = nullptr;
  void* tmb = nullptr;
  void* sp = nullptr;
  DWORD faxSize = 0, tmbSize = 0, spSize = 0;
  DDD_MODEL* model = DDD_OpenModel(printer_);
  ASSERT_NE(nullptr, model);
  EXPECT_TRUE(STORE_LoadSettingsBundle(printer_, model, nullptr, BUNDLE_STORE_PRINTER_DATA, &fax, &faxSize,
                                       extension.data(), &tmb, &tmbSize, &sp, &spSize));
  for (void* p : {fax, tmb, sp}) {
    if (p != nullptr) GlobalFree(p);
  }
  std::vector<BYTE> second(DM_SECOND_BUFFER_BYTES);
  BOOL stored = FALSE;
  DWORD size = DM_SECOND_BUFFER_BYTES;
  stored = GetUpgradedPrinterData(printer_, second.data(), &size);
  EXPECT_TRUE(stored);
  DDD_CloseModel(model);

  // The custom paper's form: A4 size, the margins of its record.
  ASSERT_TRUE(Form(u"Custom1", &form));
  EXPECT_EQ(static_cast<DWORD>(FORM_PRINTER), form.Flags);
  EXPECT_EQ(UI_FORM_CUSTOM_WIDTH, form.Size.cx);
  EXPECT_EQ(UI_FORM_CUSTOM_HEIGHT, form.Size.cy);
  // The sample's papers have 4.2 mm margins on every side.
  EXPECT_EQ(4200, form.ImageableArea.left);
  EXPECT_EQ(4200, form.ImageableArea.top);
  EXPECT_EQ(UI_FORM_CUSTOM_WIDTH - 4200, form.ImageableArea.right);
  EXPECT_EQ(UI_FORM_CUSTOM_HEIGHT - 4200, form.ImageableArea.bottom);
  // Paper code 256 gets no form.
  EXPECT_FALSE(Form(u"User defined size", &form));

  // A second event keeps the identifier and adds no form.
  const DWORD forms = FormCount();
  BYTE again[STORE_PRNID_BYTES] = {};
  EXPECT_TRUE(UI_PrinterEvent(printerName_.c_str(), PRINTER_EVENT_INITIALIZE, 0, 0));
  ASSERT_TRUE(STORE_GetPrnId(printer_, again));
  EXPECT_EQ(0, std::memcmp(id, again, sizeof(id)));
  EXPECT_EQ(forms, FormCount());
}

TEST_F(PrinterEventTest, ModelFormsAreAddedOnceWithTheirSizes) {
  InstallDescriptionWith("", "paper 130 { name \"Banner 210\" size (2100 9000 2100 9000) "
                             "area (2016 8916 2016 8916) margins (10 20 30 40) media 2 range_kind 1 }");
  HANDLE admin = nullptr;
  PRINTER_DEFAULTSW access = {nullptr, nullptr, PRINTER_ALL_ACCESS};
  ASSERT_TRUE(OpenPrinterW(&printerName_[0], &admin, &access));
  DDD_MODEL* model = DDD_OpenModel(admin);
  ASSERT_NE(nullptr, model);

  // A form of the custom paper's name that exists already is kept as it is.
  std::u16string customName = u"Custom1";
  FORM_INFO_1W existing = {FORM_USER, &customName[0], {100000, 100000}, {0, 0, 100000, 100000}};
  ASSERT_TRUE(AddFormW(admin, 1, reinterpret_cast<LPBYTE>(&existing)));
  const DWORD before = FormCount();

  EXPECT_TRUE(UI_RegisterModelForms(admin, model));
  EXPECT_EQ(before + 1, FormCount());
  FORM_INFO_1W form = {};
  ASSERT_TRUE(Form(u"Banner 210", &form));
  EXPECT_EQ(210000, form.Size.cx);
  EXPECT_EQ(900000, form.Size.cy);
  // Margins (10 20) and (30 40): left 1 mm, top 4 mm, right 3 mm, bottom 2 mm.
  EXPECT_EQ(1000, form.ImageableArea.left);
  EXPECT_EQ(4000, form.ImageableArea.top);
  EXPECT_EQ(210000 - 3000, form.ImageableArea.right);
  EXPECT_EQ(900000 - 2000, form.ImageableArea.bottom);
  ASSERT_TRUE(Form(u"Custom1", &form));
  EXPECT_EQ(100000, form.Size.cx);

  // Again: nothing is missing, nothing is added.
  EXPECT_TRUE(UI_RegisterModelForms(admin, model));
  EXPECT_EQ(before + 1, FormCount());

  // A handle that may not add forms: the result says so.
  DeleteFormW(admin, &customName[0]);
  std::u16string banner = u"Banner 210";
  DeleteFormW(admin, &banner[0]);
  plat::spooler::SetUserIsPrinterAdmin(false);
  EXPECT_FALSE(UI_RegisterModelForms(printer_, model));
  plat::spooler::SetUserIsPrinterAdmin(true);
  DDD_CloseModel(model);
  ClosePrinter(admin);
}

TEST_F(PrinterEventTest, DeleteEventsRemoveThePerUserKeyAndOthersDoNothing) {
  EXPECT_TRUE(UI_PrinterEvent(printerName_.c_str(), PRINTER_EVENT_INITIALIZE, 0, 0));
  DDD_MODEL* model = DDD_OpenModel(printer_);
  ASSERT_NE(nullptr, model);
  for (int event : {PRINTER_EVENT_DELETE_CONNECTION, PRINTER_EVENT_DELETE}) {
    const DWORD stored = 42;
    ASSERT_TRUE(STORE_WriteUserValue(printer_, model, &stored, sizeof(stored), REG_DWORD, u"Test", u"Value"));
    void* data = nullptr;
    DWORD size = 0;
    ASSERT_EQ(0, STORE_ReadUserValueAlloc(printer_, model, &data, &size, REG_DWORD, u"Test", u"Value")) << event;
    GlobalFree(data);
    EXPECT_TRUE(UI_PrinterEvent(printerName_.c_str(), event, 0, 0));
    EXPECT_EQ(1, STORE_ReadUserValueAlloc(printer_, model, &data, &size, REG_DWORD, u"Test", u"Value")) << event;
  }
  DDD_CloseModel(model);
  // Unknown events, unknown printers and no name: TRUE, nothing done.
  EXPECT_TRUE(UI_PrinterEvent(printerName_.c_str(), 99, 0, 0));
  EXPECT_TRUE(UI_PrinterEvent(u"No Such Printer", PRINTER_EVENT_INITIALIZE, 0, 0));
  EXPECT_TRUE(UI_PrinterEvent(nullptr, PRINTER_EVENT_ADD_CONNECTION, 0, 0));
}

TEST_F(PrinterEventTest, AddConnectionMarksTheUserModeDriver) {
  ASSERT_EQ(0u, Data(u"SPLUserModePrinterDriver").first);
  EXPECT_TRUE(UI_PrinterEvent(printerName_.c_str(), PRINTER_EVENT_ADD_CONNECTION, 0, 0));
  EXPECT_EQ(static_cast<DWORD>(REG_SZ), Data(u"SPLUserModePrinterDriver").first);
  BYTE id[STORE_PRNID_BYTES] = {};
  EXPECT_FALSE(STORE_GetPrnId(printer_, id)) << "a connection makes no identifier";
}

TEST_F(PrinterEventTest, UpgradeArguments) {
  std::u16string name = printerName_;
  DRIVER_UPGRADE_INFO_1W info = {&name[0], nullptr};
  DRIVER_UPGRADE_INFO_1W noName = {nullptr, nullptr};
  struct Case {
    DWORD level;
    DRIVER_UPGRADE_INFO_1W* info;
  } refused[] = {{2, &info}, {0, &info}, {1, &noName}, {1, nullptr}};
  for (const Case& c : refused) {
    SetLastError(0);
    EXPECT_FALSE(UI_UpgradePrinter(c.level, reinterpret_cast<LPBYTE>(c.info))) << c.level;
    EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_PARAMETER), GetLastError()) << c.level;
  }
  EXPECT_TRUE(UI_UpgradePrinter(1, reinterpret_cast<LPBYTE>(&info)));
  BYTE id[STORE_PRNID_BYTES] = {};
  EXPECT_TRUE(STORE_GetPrnId(printer_, id));
  EXPECT_EQ(static_cast<DWORD>(REG_DWORD), Data(u"SupportJobOwnerTool").first);
  // A printer that is not there: the open's error.
  std::u16string missing = u"No Such Printer";
  DRIVER_UPGRADE_INFO_1W other = {&missing[0], nullptr};
  SetLastError(0);
  EXPECT_FALSE(UI_UpgradePrinter(1, reinterpret_cast<LPBYTE>(&other)));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_PRINTER_NAME), GetLastError());
}

TEST_F(PrinterEventTest, UpgradeRefusedToTheServiceOpensAsTheDesktopUser) {
  // The service may not administer printers; the desktop's user may.
  root_.Set("printer_admin", "0");
  root_.Set("printer_admin.alice", "1");
  std::u16string name = printerName_ + u",LocalOnly";
  DRIVER_UPGRADE_INFO_1W info = {&name[0], nullptr};

  // No desktop process: the service's own refusal.
  root_.Set("processes", "4 System SYSTEM;300 spoolsv.exe SYSTEM");
  SetLastError(0);
  EXPECT_FALSE(UI_UpgradePrinter(1, reinterpret_cast<LPBYTE>(&info)));
  EXPECT_EQ(static_cast<DWORD>(ERROR_ACCESS_DENIED), GetLastError());

  root_.Set("processes", "4 System SYSTEM;300 spoolsv.exe SYSTEM;2200 EXPLORER.EXE alice;2300 explorer.exe bob");
  EXPECT_TRUE(UI_UpgradePrinter(1, reinterpret_cast<LPBYTE>(&info)));
  BYTE id[STORE_PRNID_BYTES] = {};
  EXPECT_TRUE(STORE_GetPrnId(printer_, id));
  // The thread is itself again.
  WCHAR user[64];
  DWORD size = 64;
  ASSERT_TRUE(GetUserNameW(user, &size));
  EXPECT_EQ(std::u16string(u"user"), user);
}

TEST_F(PrinterEventTest, OpenAsDesktopUser) {
  root_.Set("printer_admin", "0");
  root_.Set("processes", "10 explorer.exe carol");
  HANDLE handle = nullptr;
  // carol is refused what the machine's user is refused.
  EXPECT_FALSE(UI_OpenPrinterAsDesktopUser(printerName_.c_str(), &handle, PRINTER_ALL_ACCESS));
  EXPECT_EQ(nullptr, handle);
  root_.Set("printer_admin.carol", "1");
  const std::u16string suffixed = printerName_ + u",LocalOnly";
  ASSERT_TRUE(UI_OpenPrinterAsDesktopUser(suffixed.c_str(), &handle, PRINTER_ALL_ACCESS));
  // The handle is the printer's, opened with full access.
  std::u16string value = u"Permission";
  DWORD one = 1;
  EXPECT_EQ(static_cast<DWORD>(ERROR_SUCCESS),
            SetPrinterDataW(handle, &value[0], REG_DWORD, reinterpret_cast<LPBYTE>(&one), sizeof(one)));
  ClosePrinter(handle);
  root_.Set("processes", "");
  EXPECT_FALSE(UI_OpenPrinterAsDesktopUser(printerName_.c_str(), &handle, PRINTER_ALL_ACCESS));
  EXPECT_FALSE(UI_OpenPrinterAsDesktopUser(nullptr, &handle, PRINTER_ALL_ACCESS));
}

TEST_F(PrinterEventTest, MigrationWithoutFullOnlySetsUpTheFontTable) {
  HANDLE admin = nullptr;
  PRINTER_DEFAULTSW access = {nullptr, nullptr, PRINTER_ALL_ACCESS};
  ASSERT_TRUE(OpenPrinterW(&printerName_[0], &admin, &access));
  DDD_MODEL* model = DDD_OpenModel(admin);
  ASSERT_NE(nullptr, model);
  EXPECT_TRUE(UI_MigratePrinterSettings(admin, model, FALSE));
  EXPECT_EQ(0u, Data(u"SupportJobOwnerTool").first);
  EXPECT_TRUE(UI_MigratePrinterSettings(admin, model, TRUE));
  EXPECT_EQ(static_cast<DWORD>(REG_DWORD), Data(u"SupportJobOwnerTool").first);
  // A handle that may not write: the first step fails.
  EXPECT_FALSE(UI_MigratePrinterSettings(printer_, model, TRUE));
  EXPECT_FALSE(UI_MigratePrinterSettings(nullptr, model, TRUE));
  DDD_CloseModel(model);
  ClosePrinter(admin);
}

}  // namespace
