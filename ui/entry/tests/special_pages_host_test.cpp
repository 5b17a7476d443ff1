// The host callbacks of the special-pages dialog: the allow-lists, the
// value types and ranges of items, the special-pages settings of the
// sheet, and the dialog's launch from the installed library.
#include <gtest/gtest.h>

#include <vector>

#include "core/feature_table.h"
#include "core/value_access.h"
#include "entry_test_support.h"
#include "ui/special_pages_host.h"
#include "win/heap.h"

namespace {

class SpecialPagesHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host_.devmode = devmode_.data();
    host_.second = second_.data();
  }
  void TearDown() override {
    if (host_.specialPages) GlobalFree(host_.specialPages);
  }
  void Store(DM_FEATURE_ID feature, uint32_t width, int64_t value) {
    DM_VALUE_TYPE type = 0;
    uint32_t length = 0;
    uint64_t slot = 0;
    ASSERT_EQ(DM_GetValue(feature, devmode_.data(), second_.data(), &type, &length, &slot), DMR_OK) << feature;
    uint64_t v = static_cast<uint64_t>(value);
    ASSERT_EQ(DM_SetValue(feature, devmode_.data(), second_.data(), type, width, &v), DMR_OK) << feature;
  }
  HRESULT Get(DWORD item, LONG* value) { return PAGE_SpGetItem(&host_, item, value); }
  HRESULT Set(DWORD item, LONG value) { return PAGE_SpSetItem(&host_, item, &value); }

  std::vector<BYTE> devmode_ = std::vector<BYTE>(DM_FULL_SIZE, 0);
  std::vector<BYTE> second_ = std::vector<BYTE>(DM_SECOND_SIZE, 0);
  UI_SP_HOST host_{};
};

TEST_F(SpecialPagesHostTest, ItemsAreReadByTheirTypes) {
  Store(7, 2, -1);       // orientation, signed 16-bit
  Store(477, 4, 4000);   // item 4124, the page offset: unsigned 32-bit
  Store(472, 2, 65535);  // item 4119, unsigned 16-bit
  LONG value = 0;
  ASSERT_EQ(Get(7, &value), S_OK);
  EXPECT_EQ(value, 65535);  // no sign extension
  ASSERT_EQ(Get(4124, &value), S_OK);
  EXPECT_EQ(value, 4000);
  ASSERT_EQ(Get(4119, &value), S_OK);
  EXPECT_EQ(value, 65535);
  EXPECT_EQ(PAGE_MapSpItemId(4124), 477);
  EXPECT_EQ(PAGE_MapSpItemId(0), 0);
}

TEST_F(SpecialPagesHostTest, OnlyListedItemsAndValuesInRange) {
  struct Case {
    const char* what;
    DWORD item;
    LONG value;
    HRESULT result;
  } writes[] = {
      {"flag takes 2 as true", 2305, 2, S_OK},  {"flag at the list's end", 2541, 1, S_OK},
      {"4120 is 8-bit", 4120, 256, E_FAIL},     {"4120 within", 4120, 255, S_OK},
      {"4117 is 16-bit", 4117, 65535, S_OK},    {"4117 above", 4117, 65536, E_FAIL},
      {"4117 below", 4117, -1, E_FAIL},         {"readable, not writable", 7, 1, E_FAIL},
      {"not listed", 2304, 1, E_FAIL},          {"item 0", 0, 1, E_FAIL},
  };
  for (const Case& c : writes) EXPECT_EQ(Set(c.item, c.value), c.result) << c.what;
  LONG value = 0;
  // The flag was written as a truth value.
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  uint64_t slot = 0;
  ASSERT_EQ(DM_GetValue(2305, devmode_.data(), second_.data(), &type, &length, &slot), DMR_OK);
  EXPECT_EQ(slot, 1u);
  // Mapped items outside the readable list fail.
  EXPECT_EQ(Get(2305, &value), E_FAIL);
  EXPECT_EQ(Get(5, &value), E_FAIL);
  EXPECT_EQ(PAGE_SpGetItem(nullptr, 7, &value), E_FAIL);
  EXPECT_EQ(PAGE_SpGetItem(&host_, 7, nullptr), E_FAIL);
}

TEST_F(SpecialPagesHostTest, SpecialPagesSettingsOfTheSheet) {
  DWORD size = 99;
  EXPECT_EQ(PAGE_SpGetSpecialPages(&host_, nullptr, 0, &size), S_OK);
  EXPECT_EQ(size, 0u);
  std::vector<BYTE> forty(40, 7);
  ASSERT_EQ(PAGE_SpSetSpecialPages(&host_, forty.data(), 40), S_OK);
  void* block = host_.specialPages;
  BYTE ten[10] = {};
  EXPECT_EQ(PAGE_SpGetSpecialPages(&host_, ten, sizeof ten, &size), S_FALSE);
  EXPECT_EQ(size, 40u);
  EXPECT_EQ(PAGE_SpGetSpecialPages(&host_, nullptr, 40, &size), E_FAIL);
  // The same size is written in place.
  std::vector<BYTE> other(40, 9);
  ASSERT_EQ(PAGE_SpSetSpecialPages(&host_, other.data(), 40), S_OK);
  EXPECT_EQ(host_.specialPages, block);
  std::vector<BYTE> out(40);
  ASSERT_EQ(PAGE_SpGetSpecialPages(&host_, out.data(), 40, &size), S_OK);
  EXPECT_EQ(out, other);
  // Null data of the stored size is refused, not read.
  EXPECT_EQ(PAGE_SpSetSpecialPages(&host_, nullptr, 40), E_FAIL);
  EXPECT_EQ(host_.specialPagesSize, 40u);
  ASSERT_EQ(PAGE_SpSetSpecialPages(&host_, nullptr, 0), S_OK);
  EXPECT_EQ(host_.specialPages, nullptr);
  EXPECT_EQ(host_.specialPagesSize, 0u);
}

class SpecialPagesDialogTest : public uitest::InstalledPrinterTest {};

// The installed library's dialog runs over the sheet's settings: a user
// who does nothing (the script is empty) cancels it, and without a model
// there is no library to load.
TEST_F(SpecialPagesDialogTest, TheInstalledLibrarysDialogRunsAndIsCancelled) {
  DDD_MODEL* model = DDD_OpenModel(printer_);
  ASSERT_NE(model, nullptr);
  LPWSTR path = nullptr;
  ASSERT_TRUE(PAGE_GetSpguiPath(model, &path));
  EXPECT_EQ(std::u16string(path), DriverFile(u"spgui.so"));
  GlobalFree(path);
  std::vector<BYTE> devmode(DM_FULL_SIZE, 0), second(DM_SECOND_SIZE, 0);
  UI_SP_HOST host{devmode.data(), second.data(), nullptr, 0};
  BOOL accepted = TRUE;
  EXPECT_TRUE(PAGE_OpenSpecialPagesDialog(nullptr, printer_, model, &host, &accepted));
  EXPECT_FALSE(accepted);
  EXPECT_FALSE(PAGE_OpenSpecialPagesDialog(nullptr, printer_, nullptr, &host, &accepted));
  if (host.specialPages) GlobalFree(host.specialPages);
  DDD_CloseModel(model);
}

}  // namespace
