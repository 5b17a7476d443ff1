// The account dialog when a job goes out, on the installed sample printer
// with its own resource module: what the user types is checked, stored in
// the job's settings (passwords scrambled) and kept for later jobs only as
// the printer's keep-values switch asks.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/ddd_model.h"
#include "core/devmode_convert.h"
#include "core/dm_defaults.h"
#include "core/feature_table.h"
#include "core/forms.h"
#include "core/user_store.h"
#include "core/util.h"
#include "core/value_access.h"
#include "entry_test_support.h"
#include "host/print.h"
#include "plat/gdi_bridge.h"
#include "plat/spooler_admin.h"
#include "plat/ui_script.h"
#include "printed_job.h"
#include "ui/pages/account_prompt.h"
#include "win/heap.h"
#include "win/winspool.h"
#include "win/winuser.h"
#include "xlinspect/inspect.h"

namespace {

using plat::ui::Action;
using plat::ui::Click;
using plat::ui::Type;

class AccountPromptTest : public uitest::InstalledPrinterTest {
 protected:
  void SetUp() override {
    uitest::InstalledPrinterTest::SetUp();
    model_ = DDD_OpenModel(printer_);
    ASSERT_NE(nullptr, model_);
    Reset();
  }
  // Fresh settings of the printer with its owner switch asking.
  void Reset() {
    plat::ui::ResetScript();
    devmode_.assign(DM_FULL_SIZE, 0);
    second_.assign(DM_SECOND_SIZE, 0);
    ASSERT_EQ(1, DM_FillDefaults(model_, devmode_.data(), nullptr, printerName_.c_str()));
    ASSERT_EQ(1, DM_GetUpgradedPrinterSettings(printer_, second_.data(), model_));
    Set(5203, 1);
    Set(5164, 1);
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
  void SetText(DM_FEATURE_ID id, const std::u16string& text) {
    DM_VALUE_SLOT slot{};
    slot.p = text.c_str();
    ASSERT_EQ(0u, DM_SetValue(id, devmode_.data(), second_.data(), DMT_TEXT,
                              static_cast<uint32_t>((text.size() + 1) * 2), &slot));
  }
  static std::u16string TextOf(const BYTE* devmode, const BYTE* second, DM_FEATURE_ID id) {
    DM_VALUE_TYPE type = 0;
    uint32_t length = 0;
    DM_VALUE_SLOT slot{};
    if (DM_GetValue(id, devmode, second, &type, &length, &slot) != 0 || slot.p == nullptr) return u"?";
    return static_cast<const char16_t*>(slot.p);
  }
  std::u16string Text(DM_FEATURE_ID id) const { return TextOf(devmode_.data(), second_.data(), id); }
  static std::u16string Unscrambled(const std::u16string& stored) {
    LPWSTR plain = nullptr;
    if (!UTIL_ScrambleText(2, stored.c_str(), &plain) || plain == nullptr) return u"?";
    std::u16string out(plain);
    UTIL_Free(plain);
    return out;
  }
  int Prompt(const std::vector<Action>& actions, int atStart = 1) {
    plat::ui::ClearMessageBoxes();
    plat::ui::PushActions(actions);
    return ACCT_PromptDialog(printer_, devmode_.data(), second_.data(), model_, atStart);
  }
  std::vector<std::u16string> Boxes() const {
    std::vector<std::u16string> texts;
    for (const auto& box : plat::ui::MessageBoxCalls()) texts.push_back(box.text);
    return texts;
  }
  DDD_MODEL* model_ = nullptr;
  std::vector<BYTE> devmode_, second_;
};

TEST_F(AccountPromptTest, TheTypedAnswersGoIntoTheJobsSettings) {
  struct Case {
    const char* what;
    int64_t modeChoice;  // 5204
    std::vector<Action> actions;
    int result;
    std::u16string userId, account, name;  // 5174, 5176, 5184
    std::u16string password;               // 5175 or 5185 unscrambled
    size_t boxes;
  };
  const Case cases[] = {
      {"account mode", 0, {Type(1343, u"alice.k"), Type(1347, u"s3cret"), Type(3523, u"Dept42"), Click(1092)}, 1,
       u"alice.k", u"Dept42", u"", u"s3cret", 0},
      // Letters and digits only: the space is refused with its message and
      // the dialog stays for the corrected text.
      {"a refused account ID", 0,
       {Type(1343, u"bob"), Type(3523, u"Dept 42"), Click(1092), Type(3523, u"Dept42"), Click(1092)}, 1, u"bob",
       u"Dept42", u"", u"", 1},
      // The second mode's name and digits; the account mode's texts are
      // emptied at OK.
      {"second mode", 1, {Type(3531, u"carol"), Type(3532, u"2468"), Click(1092)}, 1, u"", u"", u"carol", u"2468", 0},
      {"a password of letters in the second mode", 1,
       {Type(3531, u"carol"), Type(3532, u"abcd"), Click(1092), Type(3532, u"1357"), Click(1092)}, 1, u"", u"",
       u"carol", u"1357", 1},
      // Cancel says why nothing is printed and stops the job.
      {"cancelled", 0, {Type(1343, u"dave"), Click(1091)}, 0, u"", u"", u"", u"", 1},
  };
  for (const Case& c : cases) {
    Reset();
    Set(5204, static_cast<uint64_t>(c.modeChoice));
    SetText(5184, u"old name");
    EXPECT_EQ(c.result, Prompt(c.actions)) << c.what;
    EXPECT_EQ(0u, plat::ui::PendingActions()) << c.what;
    EXPECT_EQ(c.boxes, Boxes().size()) << c.what;
    if (c.result == 0) {
      EXPECT_EQ(u"old name", Text(5184)) << c.what << ": the job's settings are left as they were";
      continue;
    }
    EXPECT_EQ(c.userId, Text(5174)) << c.what;
    EXPECT_EQ(c.account, Text(5176)) << c.what;
    EXPECT_EQ(c.name, Text(5184)) << c.what;
    const std::u16string stored = Text(c.modeChoice == 1 ? 5185 : 5175);
    if (c.password.empty()) {
      EXPECT_EQ(u"", stored) << c.what;
    } else {
      EXPECT_NE(c.password, stored) << c.what << ": never kept in the clear";
      EXPECT_EQ(c.password, Unscrambled(stored)) << c.what;
    }
  }
}

TEST_F(AccountPromptTest, NoDialogWhereTheSettingsAskForNone) {
  struct Case {
    const char* what;
    DM_FEATURE_ID id;
    uint64_t value;
  };
  const Case cases[] = {
      {"accounting off", 5203, 0},
      {"owner switch of the first set off", 5164, 0},
      // The second set's switch (5165) stays off.
      {"the second set chosen", 5163, 1},
  };
  for (const Case& c : cases) {
    Reset();
    Set(c.id, c.value);
    EXPECT_EQ(1, Prompt({Click(1091)})) << c.what;
    EXPECT_EQ(1u, plat::ui::PendingActions()) << c.what << ": no dialog";
  }
}

TEST_F(AccountPromptTest, EnteredValuesAndPasswordsAreKeptOnlyWhenTheSettingsKeepThem) {
  for (const bool keep : {false, true}) {
    Reset();
    Set(5168, keep ? 1 : 0);
    SetText(5174, u"earlier");
    // What the dialog shows at first: the earlier job's user ID only where
    // the settings keep it.
    std::u16string shown = u"?";
    const auto look = [&shown](HWND dialog) {
      WCHAR text[64] = {};
      GetDlgItemTextW(dialog, 1343, text, 64);
      shown = text;
    };
    ASSERT_EQ(1, Prompt({plat::ui::Look(look), Type(1343, u"erin"), Type(1347, u"pw1234"), Click(1092)}));
    EXPECT_EQ(keep ? u"earlier" : u"", shown) << keep;
    EXPECT_EQ(u"erin", Text(5174)) << keep;
    EXPECT_EQ(u"pw1234", Unscrambled(Text(5175))) << keep << ": the job has its password";
    // The user's stored account section: the next prepared job starts
    // from it.
    BYTE record[USI_BYTES] = {};
    ASSERT_EQ(1, STORE_LoadUserSettingInfo(printer_, model_, record, USI_SECTION_C, 0));
    std::vector<BYTE> fresh(DM_SECOND_SIZE, 0);
    ASSERT_EQ(1, DM_GetUpgradedPrinterSettings(printer_, fresh.data(), model_));
    ASSERT_EQ(1, DM_ApplyUserSettingInfo(fresh.data(), record, USI_SECTION_C));
    const std::u16string saved = TextOf(devmode_.data(), fresh.data(), 5175);
    if (keep) {
      EXPECT_EQ(u"pw1234", Unscrambled(saved));
    } else {
      EXPECT_EQ(u"", saved) << "no password kept for the user";
    }
  }
}

TEST_F(AccountPromptTest, TextLengthsAndCharacters) {
  const int32_t codes[] = {9235, 9220, 0};
  const int32_t none[] = {0};
  struct Case {
    const char16_t* text;
    int32_t minimum, maximum;
    int emptyOk;
    int allowed;
  };
  const Case cases[] = {
      {u"abc123", 1, 12, 0, 1},         {u"abc 123", 1, 12, 0, 0},   // no space
      {u"123456789012", 1, 12, 0, 1},   {u"1234567890123", 1, 12, 0, 0},
      {u"", 1, 12, 1, 1},               {u"", 1, 12, 0, 0},
      {u"ab", 4, 12, 0, 0},             {u"a\u00e9", 1, 12, 0, 0},  // outside the ranges
      {u"\u4e2d", 1, 12, 0, 0},         // no ANSI form
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.allowed, ACCT_TextAllowed(c.text, c.minimum, c.maximum, c.emptyOk, codes, none, 0x0300))
        << std::char_traits<char16_t>::length(c.text) << " characters, minimum " << c.minimum;
  }
}

}  // namespace

namespace {

// A whole print on a printer that keeps accounts and takes the job's owner
// from its account settings (device flag 25): the user answers the dialog
// as the document starts, and the job header names the user ID typed.
class AccountPromptJobTest : public uitest::InstalledPrinterTest {
 protected:
  void SetUp() override {
    uitest::InstalledPrinterTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(InstallDescriptionWith("  device_flags [25]"));
    host::UsePrinterDevices();
    // The device settings as the accounting page stores them: accounting
    // on, the owner asked at printing.
    PRINTER_DEFAULTSW all{nullptr, nullptr, PRINTER_ALL_ACCESS};
    HANDLE admin = nullptr;
    ASSERT_TRUE(OpenPrinterW(&printerName_[0], &admin, &all));
    DDD_MODEL* model = DDD_OpenModel(admin);
    ASSERT_NE(nullptr, model);
    std::vector<BYTE> second(DM_SECOND_SIZE, 0);
    ASSERT_EQ(1, DM_GetUpgradedPrinterSettings(admin, second.data(), model));
    for (DM_FEATURE_ID id : {5203, 5164}) {
      DM_VALUE_TYPE type = 0;
      uint32_t length = 0;
      uint64_t slot = 0;
      ASSERT_EQ(0u, DM_GetValue(id, nullptr, second.data(), &type, &length, &slot));
      slot = 1;
      ASSERT_EQ(0u, DM_SetValue(id, nullptr, second.data(), type, length, &slot));
    }
    ASSERT_EQ(1, STORE_InitPrinterSettings(admin, second.data(), model, TRUE));
    DDD_CloseModel(model);
    ClosePrinter(admin);
  }
  void TearDown() override {
    PlatGdi_SetDeviceProvider(nullptr);
    plat::ui::ResetScript();
    uitest::InstalledPrinterTest::TearDown();
  }
  // The job's PJL lines after printing with the user's answers; empty
  // when no job was made.
  std::vector<std::string> Print(const std::vector<Action>& answers, size_t* jobs) {
    for (const auto& job : plat::spooler::JobFiles(printerName_)) plat::spooler::DeleteJob(job.id);
    plat::ui::PushActions(answers);
    const uitest::PrintedJob printed = uitest::PrintLines(printerName_, nullptr, 1, u"Accounts", false);
    *jobs = printed.jobs;
    std::vector<std::string> lines;
    const auto files = plat::spooler::JobFiles(printerName_);
    if (files.empty()) return lines;
    std::vector<xlinspect::Item> items;
    xlinspect::Error error;
    EXPECT_TRUE(xlinspect::ParseFile(files.back().path, &items, &error)) << xlinspect::FormatError(error);
    for (const std::string& line : xlinspect::TextLines(items)) {
      if (line.rfind("@PJL", 0) == 0) lines.push_back(line);
    }
    EXPECT_FALSE(lines.empty()) << items.size() << " items, " << xlinspect::TextLines(items).size() << " lines, "
                                << files.size() << " files";
    return lines;
  }
  static bool Has(const std::vector<std::string>& lines, const std::string& part) {
    for (const std::string& line : lines) {
      if (line.find(part) != std::string::npos) return true;
    }
    return false;
  }
};

TEST_F(AccountPromptJobTest, TheJobNamesTheUserIdTypedAtPrinting) {
  size_t jobs = 0;
  const auto lines = Print({Type(1343, u"alice.k"), Type(1347, u"s3cret"), Type(3523, u"Dept42"), Click(1092)}, &jobs);
  EXPECT_EQ(1u, jobs);
  EXPECT_EQ(0u, plat::ui::PendingActions()) << "the dialog was answered";
  EXPECT_TRUE(Has(lines, ":alice.k\"") && Has(lines, "@JCOW=")) << ::testing::PrintToString(lines);
  EXPECT_FALSE(Has(lines, "s3cret")) << "the password is not in the job header";

  // Cancelled: nothing goes out.
  const auto none = Print({Click(1091)}, &jobs);
  EXPECT_EQ(0u, jobs);
  EXPECT_TRUE(none.empty());
}

}  // namespace
