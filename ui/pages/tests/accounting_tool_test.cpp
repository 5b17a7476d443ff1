// The outside accounting tool asked for a job's account data, through its
// stand-in registered as the tool's in-process component on a printer
// whose description allows it (device flag 43): what the tool is told of
// each item, what its answers become in the settings and in the job, and
// the driver's own dialog where the tool is not there.
#include <gtest/gtest.h>
#include <dlfcn.h>

#include <filesystem>
#include <string>
#include <vector>

#include "acctool_standin.h"
#include "core/ddd_model.h"
#include "core/dm_defaults.h"
#include "core/feature_table.h"
#include "core/forms.h"
#include "core/util.h"
#include "core/value_access.h"
#include "entry_test_support.h"
#include "host/print.h"
#include "plat/gdi_bridge.h"
#include "plat/spooler_admin.h"
#include "plat/sysroot.h"
#include "plat/ui_script.h"
#include "printed_job.h"
#include "ui/pages/account_prompt.h"
#include "win/registry.h"
#include "win/winspool.h"
#include "xlinspect/inspect.h"

namespace {

constexpr const char16_t* kServerKey = u"CLSID\\{F2A5AEC9-686E-4C95-BD6D-DD58DD40E3A7}\\InprocServer32";
constexpr const char16_t* kServerPath = u"C:\\Program Files\\Accounting\\pclacctool.so";

// The stand-in installed and registered as the tool is, and its own calls.
class ToolStandIn {
 public:
  bool Install() {
    const bool ok = DoInstall();
    if (!ok) ADD_FAILURE() << "stand-in: " << step_;
    return ok;
  }
  bool DoInstall() {
    const std::string host = plat::ToHostPath(kServerPath);
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(host).parent_path(), error);
    std::filesystem::copy_file(ACCTOOL_STANDIN_PATH, host, std::filesystem::copy_options::overwrite_existing, error);
    step_ = "copy " + error.message();
    if (error) return false;
    step_ = "key";
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CLASSES_ROOT, kServerKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) != 0) {
      return false;
    }
    const std::u16string path = kServerPath;
    const LSTATUS set = RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(path.c_str()),
                                       static_cast<DWORD>((path.size() + 1) * 2));
    RegCloseKey(key);
    step_ = "value " + std::to_string(set);
    if (set != 0) return false;
    library_ = dlopen(host.c_str(), RTLD_NOW | RTLD_LOCAL);
    step_ = library_ == nullptr ? std::string("dlopen ") + dlerror() : "";
    if (library_ == nullptr) return false;
    reinterpret_cast<ACCTOOL_RESET>(dlsym(library_, "AccTool_Reset"))();
    return true;
  }
  ~ToolStandIn() {
    if (library_ != nullptr) dlclose(library_);
  }
  void Answer(const std::string& answer, HRESULT result = S_OK) {
    reinterpret_cast<ACCTOOL_SET_ANSWER>(dlsym(library_, "AccTool_SetAnswer"))(
        answer.data(), static_cast<DWORD>(answer.size()), result);
  }
  ACCTOOL_GIVEN Given() {
    ACCTOOL_GIVEN given{};
    reinterpret_cast<ACCTOOL_GET_GIVEN>(dlsym(library_, "AccTool_GetGiven"))(&given);
    return given;
  }

 private:
  void* library_ = nullptr;
  std::string step_;
};

// A NUL-separated list (ended by an empty text) as its texts.
std::vector<std::string> Texts(const char* list, size_t room) {
  std::vector<std::string> out;
  for (size_t at = 0; at < room && list[at] != 0;) {
    out.emplace_back(list + at);
    at += out.back().size() + 1;
  }
  return out;
}

const std::string kAnswer = std::string("UserID=tool.user") + '\0' + "AccountID=D-7" + '\0' + "Password=pw9" + '\0';

class AccountingToolTest : public uitest::InstalledPrinterTest {
 protected:
  void SetUp() override {
    uitest::InstalledPrinterTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(InstallDescriptionWith("  device_flags [25 43]"));
    model_ = DDD_OpenModel(printer_);
    ASSERT_NE(nullptr, model_);
    devmode_.assign(DM_FULL_SIZE, 0);
    second_.assign(DM_SECOND_SIZE, 0);
    ASSERT_EQ(1, DM_FillDefaults(model_, devmode_.data(), nullptr, printerName_.c_str()));
    ASSERT_EQ(1, DM_GetUpgradedPrinterSettings(printer_, second_.data(), model_));
    // Accounting asks at printing, through the tool; its switch is off
    // until the tool has answered.
    Set(5203, 1);
    Set(5186, 1);
    Set(5164, 0);
  }
  void TearDown() override {
    if (model_ != nullptr) DDD_CloseModel(model_);
    plat::ui::ResetScript();
    uitest::InstalledPrinterTest::TearDown();
  }
  void Set(DM_FEATURE_ID id, uint64_t value) {
    DM_VALUE_TYPE type = 0;
    uint32_t length = 0;
    uint64_t slot = 0;
    ASSERT_EQ(0u, DM_GetValue(id, devmode_.data(), second_.data(), &type, &length, &slot)) << id;
    slot = value;
    ASSERT_EQ(0u, DM_SetValue(id, devmode_.data(), second_.data(), type, length, &slot)) << id;
  }
  uint64_t Number(DM_FEATURE_ID id) {
    DM_VALUE_TYPE type = 0;
    uint32_t length = 0;
    uint64_t slot = 0;
    EXPECT_EQ(0u, DM_GetValue(id, devmode_.data(), second_.data(), &type, &length, &slot)) << id;
    return slot & 0xFF;
  }
  std::u16string Text(DM_FEATURE_ID id) {
    DM_VALUE_TYPE type = 0;
    uint32_t length = 0;
    DM_VALUE_SLOT slot{};
    if (DM_GetValue(id, devmode_.data(), second_.data(), &type, &length, &slot) != 0 || slot.p == nullptr) return u"?";
    return static_cast<const char16_t*>(slot.p);
  }
  DDD_MODEL* model_ = nullptr;
  std::vector<BYTE> devmode_, second_;
};

// The tool is told each item's characters, label and longest length, asked
// for the three, and its answers go into the settings; the dialog is not
// shown.
TEST_F(AccountingToolTest, TheToolsAnswersGoIntoTheSettings) {
  ToolStandIn tool;
  ASSERT_TRUE(tool.Install());
  tool.Answer(kAnswer);
  EXPECT_EQ(1, ACCT_PromptDialog(printer_, devmode_.data(), second_.data(), model_, 1));
  EXPECT_TRUE(plat::ui::PlayedActions().empty()) << "no dialog";
  EXPECT_EQ(u"tool.user", Text(5174));
  EXPECT_EQ(u"D-7", Text(5176));
  // The sample keeps pass codes scrambled (device flag 30).
  const std::u16string stored = Text(5175);
  EXPECT_NE(u"pw9", stored);
  LPWSTR plain = nullptr;
  ASSERT_TRUE(UTIL_ScrambleText(2, stored.c_str(), &plain));
  EXPECT_EQ(u"pw9", std::u16string(plain));
  UTIL_Free(plain);
  EXPECT_EQ(1u, Number(5164)) << "the prompt switch";
  EXPECT_EQ(0u, Number(5183)) << "account mode";

  const ACCTOOL_GIVEN given = tool.Given();
  ASSERT_EQ(3u, given.setCount);
  const std::string kLetters = "30-39,41-5A,61-7A,21-2F,3A-40,5B-60,7B-7E";
  const std::vector<std::vector<std::string>> items = {
      {"UserID", "Characters:" + kLetters + ",20,80,8A,8C,8E,9A,9C,9E-9F,A0-AC,AE-FF,81-9F,E0-FC", "User ID", "32"},
      {"AccountID", "Characters:" + kLetters, "Account ID", "32"},
      {"Password", "Characters:" + kLetters, "Password", "12"},
  };
  for (size_t n = 0; n < items.size(); ++n) {
    EXPECT_EQ(items[n], Texts(given.items[n], sizeof given.items[n])) << n;
  }
  EXPECT_EQ((std::vector<std::string>{"UserID", "AccountID", "Password"}),
            Texts(given.queried, sizeof given.queried));
  EXPECT_EQ(1024u, given.answerSize);
  EXPECT_NE(0u, given.owner) << "an owner window even without the application's";
  // One object for the test of the tool's presence, one for the query;
  // both released.
  EXPECT_EQ(2u, given.created);
  EXPECT_EQ(2u, given.released);
}

// What the tool answers that is not the three items, or a failed query,
// stops the job; without the tool the driver's dialog asks.
TEST_F(AccountingToolTest, AFailingToolStopsTheJobAndAMissingOneLeavesItToTheDialog) {
  const struct {
    const char* what;
    std::string answer;
    HRESULT result;
  } cases[] = {
      {"the query fails (the user cancelled)", kAnswer, E_FAIL},
      {"two answers of three", std::string("UserID=a") + '\0' + "AccountID=b" + '\0', S_OK},
      {"an answer without its name", std::string("tool.user") + '\0' + "AccountID=b" + '\0' + "Password=c" + '\0',
       S_OK},
  };
  ToolStandIn tool;
  ASSERT_TRUE(tool.Install());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    tool.Answer(c.answer, c.result);
    EXPECT_EQ(0, ACCT_PromptDialog(printer_, devmode_.data(), second_.data(), model_, 1));
    EXPECT_EQ(0u, Number(5164)) << "the switch stays";
  }
  // Unregistered: the dialog asks, as the switch the tool would have set
  // does not; turned on, the dialog's answers count.
  ASSERT_EQ(0, RegDeleteKeyW(HKEY_CLASSES_ROOT, kServerKey));
  EXPECT_EQ(1, ACCT_PromptDialog(printer_, devmode_.data(), second_.data(), model_, 1)) << "nothing asked";
  Set(5164, 1);
  plat::ui::PushActions({plat::ui::Type(1343, u"dialog.user"), plat::ui::Type(1347, u"pw"),
                         plat::ui::Type(3523, u"D1"), plat::ui::Click(1092)});
  EXPECT_EQ(1, ACCT_PromptDialog(printer_, devmode_.data(), second_.data(), model_, 1));
  EXPECT_EQ(0u, plat::ui::PendingActions());
  EXPECT_EQ(u"dialog.user", Text(5174));
}

// A whole print: the job header names the user ID the tool answered.
TEST_F(AccountingToolTest, TheJobNamesTheUserTheToolAnswered) {
  host::UsePrinterDevices();
  PRINTER_DEFAULTSW all{nullptr, nullptr, PRINTER_ALL_ACCESS};
  HANDLE admin = nullptr;
  ASSERT_TRUE(OpenPrinterW(&printerName_[0], &admin, &all));
  ASSERT_EQ(1, STORE_InitPrinterSettings(admin, second_.data(), model_, TRUE));
  ClosePrinter(admin);
  ToolStandIn tool;
  ASSERT_TRUE(tool.Install());
  tool.Answer(kAnswer);
  for (const auto& job : plat::spooler::JobFiles(printerName_)) plat::spooler::DeleteJob(job.id);
  const uitest::PrintedJob printed = uitest::PrintLines(printerName_, nullptr, 1, u"Accounts", false);
  PlatGdi_SetDeviceProvider(nullptr);
  EXPECT_EQ(1u, printed.jobs);
  const auto files = plat::spooler::JobFiles(printerName_);
  ASSERT_FALSE(files.empty());
  std::vector<xlinspect::Item> items;
  xlinspect::Error error;
  ASSERT_TRUE(xlinspect::ParseFile(files.back().path, &items, &error)) << xlinspect::FormatError(error);
  bool owner = false, password = false;
  for (const std::string& line : xlinspect::TextLines(items)) {
    owner |= line.find("@JCOW=") != std::string::npos && line.find(":tool.user\"") != std::string::npos;
    password |= line.find("pw9") != std::string::npos;
  }
  EXPECT_TRUE(owner) << ::testing::PrintToString(xlinspect::TextLines(items));
  EXPECT_FALSE(password) << "the password is not in the job header";
  EXPECT_EQ(2u, tool.Given().created) << "asked once: its presence, then the query";
}

}  // namespace
