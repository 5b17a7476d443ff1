// The account page of the device sheet: the identification text item of
// each account mode, the default identification text, and the page on a
// printer whose accounting is on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/forms.h"
#include "core/printer_data.h"
#include "core/util.h"
#include "pages_test_support.h"
#include "ui/pages/account_page.h"

namespace {

namespace ui = plat::ui;

// The item depends on mode, set and two flag bits together. Mode 7 has a text item with no flags
// set, mode 0 gains one only with bit 24, and modes 1 and 4 have none even with that bit. Bit 30
// swaps in the other pair of items, so mode 7 in set 1 moves from 5148 to 5161.
TEST(AccountTextTest, EachModeAndSetHasItsTextItem) {
  constexpr uint64_t kZeroHasText = uint64_t{1} << 24;
  constexpr uint64_t kAlternative = uint64_t{1} << 30;
  struct Case {
    uint32_t mode, set;
    uint64_t flags;
    uint16_t item;
  };
  const Case cases[] = {
      {7, 0, 0, 5152},
      {7, 1, 0, 5148},
      {7, 0, kAlternative, 5160},
      {7, 1, kAlternative, 5161},
      {0, 0, 0, ACCT_NO_TEXT_ITEM},
      {0, 0, kZeroHasText, 5152},
      {0, 1, kZeroHasText | kAlternative, 5161},
      {1, 0, kZeroHasText, ACCT_NO_TEXT_ITEM},
      {4, 1, kZeroHasText, ACCT_NO_TEXT_ITEM},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.item, ACCT_TextItemOf(c.mode, c.set, c.flags)) << "mode " << c.mode << " set " << c.set;
  }
}

// The limit counts characters without the terminator: alice, the backslash and DESK7 make 5 + 1 +
// 5 = 11, so limit 11 passes and limit 10 returns 0 instead of a shortened text. One unusable
// character replaces the whole name, not just that character.
TEST(AccountTextTest, TheDefaultTextNamesUserAndComputerOrTheirStandIns) {
  struct Case {
    const char16_t* user;
    const char16_t* computer;
    int userOnly;
    int32_t limit;
    const char16_t* text;  // NULL: does not fit
  };
  const Case cases[] = {
      {u"alice", u"DESK7", 0, 64, u"alice\\DESK7"},
      {u"alice", u"DESK7", 1, 64, u"alice"},
      {u"\u00e4lice\u3042", u"DESK7", 0, 64, u"UnknownUser\\DESK7"},
      {u"alice", nullptr, 0, 64, u"alice\\UnknownHost"},
      {u"", u"DESK7", 0, 64, u"UnknownUser\\DESK7"},
      {u"alice", u"DESK7", 0, 10, nullptr},
      {u"alice", u"DESK7", 0, 11, u"alice\\DESK7"},
  };
  for (const Case& c : cases) {
    // The buffer is larger than the highest limit in the table, so a refusal comes from the limit
    // and not from the room in the buffer.
    WCHAR out[128] = {};
    const int made = ACCT_MakeUserText(c.user, c.computer, c.limit, c.userOnly, out, 128);
    EXPECT_EQ(c.text != nullptr ? 1 : 0, made) << plat::WideToUtf8(c.user);
    if (c.text != nullptr) {
      EXPECT_EQ(std::u16string(c.text), out);
    }
  }
}

class AccountPageTest : public pagetest::DocumentSheetTest {
 protected:
  // The printer's settings with accounting on, the first set in the given
  // mode and a user name.
  void StoreAccounting(int mode, const std::vector<std::pair<DM_FEATURE_ID, uint64_t>>& more = {}) {
    DDD_MODEL* model = DDD_OpenModel(printer_);
    ASSERT_NE(nullptr, model);
    std::vector<BYTE> second(DM_SECOND_SIZE, 0);
    ASSERT_EQ(1, DM_GetUpgradedPrinterSettings(printer_, second.data(), model));
    DDD_CloseModel(model);
    // The getter and setter take two setting blocks. The values wanted here live in the second, so
    // a zeroed first block is enough.
    std::vector<BYTE> none(DM_FULL_SIZE, 0);
    // Reads the item before writing it, because the setter needs the item's own type and length.
    // An ASSERT in here leaves only the lambda, which is why callers wrap StoreAccounting in
    // ASSERT_NO_FATAL_FAILURE.
    auto set = [&](DM_FEATURE_ID id, uint64_t value) {
      DM_VALUE_TYPE type = 0;
      uint32_t length = 0;
      DM_VALUE_SLOT slot{};
      ASSERT_EQ(DMR_OK, DM_GetValue(id, none.data(), second.data(), &type, &length, &slot));
      slot.u = value;
      ASSERT_EQ(DMR_OK, DM_SetValue(id, none.data(), second.data(), type, length, &slot));
    };
    set(5203, 1);
    set(5127, static_cast<uint64_t>(mode));
    set(5164, mode == 1 ? 1 : 0);
    // Applied after the base values, so an entry in more wins over the same feature set above.
    for (const auto& m : more) set(m.first, m.second);
    DM_VALUE_SLOT text{};
    text.p = u"alice";
    // The length is in bytes with the terminator: (5 + 1) * 2 = 12 for alice.
    ASSERT_EQ(DMR_OK, DM_SetValue(5152, none.data(), second.data(), DMT_TEXT, 12, &text));
    PRINTER_DEFAULTSW admin{nullptr, nullptr, PRINTER_ALL_ACCESS};
    HANDLE adminHandle = nullptr;
    ASSERT_TRUE(OpenPrinterW(&printerName_[0], &adminHandle, &admin));
    ASSERT_EQ(1, STORE_WriteChunksByKind(adminHandle, second.data(), DM_SECOND_SIZE, DM_PRINTER_DATA_SETTINGS));
    ClosePrinter(adminHandle);
  }
  std::u16string StoredText(DM_FEATURE_ID id) {
    // Reads the settings back from the printer, so a check sees what the sheet really stored.
    DDD_MODEL* model = DDD_OpenModel(printer_);
    std::vector<BYTE> second(DM_SECOND_SIZE, 0);
    std::vector<BYTE> none(DM_FULL_SIZE, 0);
    DM_GetUpgradedPrinterSettings(printer_, second.data(), model);
    DDD_CloseModel(model);
    return pagetest::TextOf(none.data(), id, second.data());
  }
  bool RunDevice(const std::vector<ui::Action>& actions) {
    PRINTER_DEFAULTSW admin{nullptr, nullptr, PRINTER_ALL_ACCESS};
    HANDLE adminHandle = nullptr;
    if (!OpenPrinterW(&printerName_[0], &adminHandle, &admin)) return false;
    // Queued before the sheet opens, since the call below plays the script and returns only once
    // the sheet has closed. A failed open above leaves nothing queued.
    ui::PushActions(actions);
    const BOOL ok = UI_PrinterProperties(nullptr, adminHandle);
    ClosePrinter(adminHandle);
    return ok != FALSE;
  }
};

TEST_F(AccountPageTest, TheUserNameIsEditedInAModeThatHasOne) {
  ASSERT_NO_FATAL_FAILURE(StoreAccounting(7));
  ASSERT_TRUE(RunDevice({ui::Type(1343, u"bob"), ui::Click(IDOK)})) << Played();
  ASSERT_FALSE(ui::PlayedActions().empty());
  // Entry 0 is the typing into 1343; done tells whether the control took it.
  EXPECT_TRUE(ui::PlayedActions()[0].done) << Played();
  // The sample keeps the account texts scrambled (device flag 30): the user
  // name of mode 7 is feature 5160 in place of 5152.
  LPWSTR plain = nullptr;
  ASSERT_TRUE(UTIL_ScrambleText(2, StoredText(5160).c_str(), &plain)) << Played();
  EXPECT_EQ(u"bob", std::u16string(plain));
  // The unscrambled text is a new allocation that the caller frees.
  GlobalFree(plain);
  EXPECT_EQ(u"alice", StoredText(5152)) << "the plain text is left alone";
}

TEST_F(AccountPageTest, AModeWithoutAUserNameLeavesTheEditDisabled) {
  ASSERT_NO_FATAL_FAILURE(StoreAccounting(1));
  ASSERT_TRUE(RunDevice({ui::Type(1343, u"bob"), ui::Click(IDOK)})) << Played();
  ASSERT_FALSE(ui::PlayedActions().empty());
  // The run itself still succeeds when an action finds its control disabled, so the refusal shows
  // only in this flag.
  EXPECT_FALSE(ui::PlayedActions()[0].done) << Played();
  EXPECT_EQ(u"alice", StoredText(5152));
}

// The sample's account lists on device page 5: the owner, the account
// mode and the counting switches offer their items and store the picks.
TEST_F(AccountPageTest, TheAccountListsOfferTheSamplesItems) {
  ASSERT_NO_FATAL_FAILURE(StoreAccounting(7));
  ASSERT_TRUE(RunDevice({ui::PickText(1061, u"Log-on user"), ui::PickText(3521, u"Fixed owner name"),
                         ui::Click(3525), ui::Click(IDOK)}))
      << Played();
  const auto played = ui::PlayedActions();
  ASSERT_GE(played.size(), 3u);
  for (size_t n = 0; n < 3; ++n) EXPECT_TRUE(played[n].done) << played[n].effect;
  DDD_MODEL* model = DDD_OpenModel(printer_);
  ASSERT_NE(nullptr, model);
  std::vector<BYTE> second(DM_SECOND_SIZE, 0);
  ASSERT_EQ(1, DM_GetUpgradedPrinterSettings(printer_, second.data(), model));
  DDD_CloseModel(model);
  std::vector<BYTE> none(DM_FULL_SIZE, 0);
  // StoreAccounting left 5127 at 7 and 5164 at 0, so finding 1 in both shows that the picks were
  // stored.
  const std::pair<DM_FEATURE_ID, uint32_t> stored[] = {{5127, 1}, {5164, 1}, {5168, 1}};
  for (const auto& s : stored) {
    DM_VALUE_TYPE type = 0;
    uint32_t length = 0;
    DM_VALUE_SLOT slot{};
    ASSERT_EQ(DMR_OK, DM_GetValue(s.first, none.data(), second.data(), &type, &length, &slot));
    // Only the bytes the item's length covers are compared, so whatever else the slot holds cannot
    // affect the result.
    EXPECT_EQ(s.second, length == 1 ? slot.b[0] : length == 2 ? slot.u & 0xFFFF : slot.u & 0xFFFFFFFF)
        << "feature " << s.first;
  }
}

// A printer whose job owner comes from the account settings (device flag
// 25) checks the account pass code against the shortest one it takes when
// the page is left; the page stays until the pass code is long enough.
class AccountPassCodeTest : public AccountPageTest {
 protected:
  void PrepareDescription() override { InstallDescriptionWith("  device_flags [25]"); }
};

TEST_F(AccountPassCodeTest, AShortPassCodeKeepsThePage) {
  // Feature 4366 sets the minimum of 4 that the message quotes. The text 12 has two characters and
  // is refused, while 1234 meets the minimum exactly.
  ASSERT_NO_FATAL_FAILURE(StoreAccounting(0, {{5204, 1}, {4366, 4}}));
  // The answers must be waiting before the sheet runs. The checks below need at least one box and
  // do not fix the number.
  for (int n = 0; n < 2; ++n) ui::PushMessageBoxAnswer(IDOK);
  ASSERT_TRUE(RunDevice({ui::Type(3532, u"12"), ui::Click(IDOK), ui::Type(3532, u"1234"), ui::Click(IDOK)}))
      << Played();
  const auto played = ui::PlayedActions();
  ASSERT_GE(played.size(), 4u);
  // Entry 2 is the second typing, which can succeed only if the first OK at entry 1 did not close
  // the sheet.
  EXPECT_TRUE(played[2].done) << "the page stayed for a longer pass code\n" << Played();
  ASSERT_FALSE(ui::MessageBoxCalls().empty()) << Played();
  for (const auto& box : ui::MessageBoxCalls()) {
    EXPECT_NE(std::u16string::npos, box.text.find(u"takes 4 to 12 characters")) << plat::WideToUtf8(box.text);
  }
  LPWSTR plain = nullptr;
  ASSERT_TRUE(UTIL_ScrambleText(2, StoredText(5181).c_str(), &plain)) << Played();
  EXPECT_EQ(u"1234", std::u16string(plain)) << "kept scrambled";
  GlobalFree(plain);
}

}  // namespace
