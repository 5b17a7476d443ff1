// Favorites in the per-user store: their keys and values, the preset
// favorites of the description, and the favorites' paper margins.
#include <cstring>
#include <string>
#include <vector>

#include "core/dm_defaults.h"
#include "core/favorites.h"
#include "core/margins_stamps.h"
#include "core/user_store.h"
#include "core/value_access.h"
#include "dm_defaults_test_support.h"
#include "win/registry.h"

namespace {


// The favorites in kDescription store it as i16, and both Copies helpers read it back as a signed
// 16-bit number.
constexpr DM_FEATURE_ID kCopies = 12;

// Lets the store build the sub key, so that the tests read exactly where the store writes. With
// margins set, it is the PaperMargin key below the favorite.
std::u16string Key(DWORD number, BOOL margins = FALSE) {
  WCHAR name[64] = {};
  STORE_FavoriteKeyName(number, margins, name, 64);
  return name;
}

// Option n of feature 36888 names preset n, and favorite n sets the copies to n + 1. Text after
// the last \x0d is the comment. The raw string leaves that escape to the description's reader; in
// an ordinary literal the F of "For" would count as one more hex digit. The papers serve the
// margin test.
constexpr const char* kDescription = R"(
header { registry_path "SOFTWARE\\Test Vendor\\Model" user_registry_path "Software\\Test Vendor\\Users" }
size 1 { first 2100 2970 second 0 0 }
size 2 { first 2159 2794 second 0 0 }
paper 1 { name "A4" size 1 area (2000 2870 0 0) margins (50 50 50 50) media 1 }
paper 2 { name "Letter" size 2 area (2000 2700 0 0) margins (50 50 50 50) media 1 }
feature 36888 {
  name "Presets"
  display 2
  default 1
  option { name "Two copies\x0dFor the archive" value u16 1 }
  option { name "Three\x0dcopies\x0dFor meetings" value u16 2 }
  option { name "No comment" value u16 3 }
  option { name "Never read" value u16 4 }
}
favorite 1 { name "p" entries [ { feature 12 value i16 2 } ] }
favorite 2 { name "p" entries [ { feature 12 value i16 3 } ] }
favorite 3 { name "p" entries [ { feature 12 value i16 4 } ] }
favorite 4 { name "p" entries [ { feature 12 value i16 5 } ] }
)";

// Works on the small description above, whose presets, papers and copies are known exactly, so the
// tests can compare whole lists and raw bytes.
class FavoritesTest : public dm_test::SourceModelTest {
 protected:
  void SetUp() override {
    SourceModelTest::SetUp();
    Open(kDescription);
    // A failed assertion inside Open leaves only Open, so SetUp has to stop here itself.
    if (HasFatalFailure()) return;
    ClosePrinter(printer_);
    std::u16string name = dm_test::W(kPrinter);
    // The base's handle is exchanged for one with full access before anything is written to the
    // store.
    PRINTER_DEFAULTSW all{nullptr, nullptr, PRINTER_ALL_ACCESS};
    ASSERT_TRUE(OpenPrinterW(&name[0], &printer_, &all));
    deviceName_ = name;
    current_.assign(DM_FULL_SIZE, 0);
    // The second buffer stays all zero in this fixture: the defaults below are filled into the
    // first one only.
    second_.assign(DM_SECOND_SIZE, 0);
    DM_FillDefaults(model_, current_.data(), nullptr, deviceName_.c_str());
  }

  // The slot is wider than the value, so the low 16 bits are cut out and read as signed: 0xFFFF
  // would come back as -1, not as 65535.
  int64_t Copies(const std::vector<uint8_t>& devmode) {
    DM_VALUE_TYPE type = 0;
    uint32_t length = 0;
    DM_VALUE_SLOT slot{};
    EXPECT_EQ(DMR_OK, DM_GetValue(kCopies, devmode.data(), second_.data(), &type, &length, &slot));
    return static_cast<int16_t>(slot.u & 0xFFFF);
  }
  // A stored value's raw bytes, or an empty vector.
  std::vector<uint8_t> Raw(const std::u16string& subKey, const char16_t* name) {
    void* data = nullptr;
    DWORD size = 0;
    std::vector<uint8_t> bytes;
    // This call reports success as 0, while the other STORE functions used here answer 1. The
    // buffer it returns belongs to the caller and is freed after copying.
    if (STORE_ReadUserValueAlloc(printer_, model_, &data, &size, REG_NONE, subKey.c_str(), name) == 0) {
      bytes.assign(static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
      GlobalFree(data);
    }
    return bytes;
  }
  // A value stored with no bytes looks the same as a missing one.
  bool Has(const std::u16string& subKey, const char16_t* name) { return !Raw(subKey, name).empty(); }

  std::u16string deviceName_;
  std::vector<uint8_t> current_;
  std::vector<uint8_t> second_;
};

// The installed sample printer: a full description whose defaults make a
// complete device mode.
class FavoritesSampleTest : public dm_test::SamplePrinterTest {
 protected:
  void SetUp() override {
    SamplePrinterTest::SetUp();
    if (HasFatalFailure()) return;
    // The identifier is made on first use: that needs a handle that may
    // change printer data.
    ClosePrinter(printer_);
    std::u16string name = dm_test::W(kPrinter);
    PRINTER_DEFAULTSW all{nullptr, nullptr, PRINTER_ALL_ACCESS};
    ASSERT_TRUE(OpenPrinterW(&name[0], &printer_, &all));
    current_.assign(DM_FULL_SIZE, 0);
    second_.assign(DM_SECOND_SIZE, 0);
    // The defaults must be complete here, because the tests compare and read back whole device
    // modes; both buffers are filled.
    ASSERT_EQ(1, DM_FillDefaults(model_, current_.data(), second_.data(), dm_test::W(kPrinter).c_str()));
  }

  // The helpers repeat those of FavoritesTest because the two fixtures have different bases; a
  // change to one belongs in the other too.
  int64_t Copies(const std::vector<uint8_t>& devmode) {
    DM_VALUE_TYPE type = 0;
    uint32_t length = 0;
    DM_VALUE_SLOT slot{};
    EXPECT_EQ(DMR_OK, DM_GetValue(kCopies, devmode.data(), second_.data(), &type, &length, &slot));
    return static_cast<int16_t>(slot.u & 0xFFFF);
  }
  // A stored value's raw bytes, or an empty vector.
  std::vector<uint8_t> Raw(const std::u16string& subKey, const char16_t* name) {
    void* data = nullptr;
    DWORD size = 0;
    std::vector<uint8_t> bytes;
    if (STORE_ReadUserValueAlloc(printer_, model_, &data, &size, REG_NONE, subKey.c_str(), name) == 0) {
      bytes.assign(static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
      GlobalFree(data);
    }
    return bytes;
  }
  bool Has(const std::u16string& subKey, const char16_t* name) { return !Raw(subKey, name).empty(); }

  std::vector<uint8_t> current_;
  std::vector<uint8_t> second_;
};

TEST(FavoriteNumbers, KeyNamesAndFreeNumbers) {
  // The number is padded to two digits but not cut: 7 gives 07, and 123 stays as it is.
  EXPECT_EQ(Key(7), u"Favorite\\UserSel07");
  EXPECT_EQ(Key(123), u"Favorite\\UserSel123");
  EXPECT_EQ(Key(7, TRUE), u"Favorite\\UserSel07\\PaperMargin");

  // The lowest number from 1 up that the list lacks is free. {2, 3, 0} gives 1 and {1, 2, 0} gives
  // 3. A full list of three gives -1, since 4 would exceed the capacity.
  const struct {
    std::vector<WORD> list;
    DWORD capacity;
    int free;
  } cases[] = {
      {{0, 0, 0}, 3, 1},
      {{1, 2, 0}, 3, 3},
      {{2, 3, 0}, 3, 1},
      {{1, 3, 0, 2}, 4, 2},  // 2 after the ending 0 does not count
      {{3, 1, 2}, 3, -1},
  };
  for (const auto& c : cases) EXPECT_EQ(STORE_FindFreeNumber(c.list.data(), c.capacity), c.free);
}

// The list is stored at its full capacity with its trailing zeros: five numbers of two bytes each,
// low byte first, make ten bytes.
TEST_F(FavoritesTest, UserIndexHoldsTheWholeList) {
  const WORD list[5] = {3, 1, 0, 0, 0};
  ASSERT_EQ(1, STORE_SetFavoriteUserIndex(printer_, model_, list, 5));
  EXPECT_EQ(Raw(u"Favorite", u"UserIndex"), (std::vector<uint8_t>{3, 0, 1, 0, 0, 0, 0, 0, 0, 0}));
  // Filled with 9 so that the zeros at the end have to come from the store.
  WORD back[5] = {9, 9, 9, 9, 9};
  ASSERT_EQ(1, STORE_GetFavoriteUserIndex(printer_, model_, back, 5));
  EXPECT_EQ(std::memcmp(back, list, sizeof(list)), 0);
  // A smaller caller list takes what fits.
  WORD small[1] = {0};
  ASSERT_EQ(1, STORE_GetFavoriteUserIndex(printer_, model_, small, 1));
  EXPECT_EQ(small[0], 3);
  // A missing list is no error for either call.
  EXPECT_EQ(1, STORE_GetFavoriteUserIndex(printer_, model_, nullptr, 5));
  EXPECT_EQ(1, STORE_SetFavoriteUserIndex(printer_, model_, nullptr, 5));
}

TEST_F(FavoritesTest, PresetsAreCreatedAndKeepTheirNumbers) {
  // A user favorite takes number 1 already.
  WORD list[6] = {1, 0, 0, 0, 0, 0};
  const DWORD user = FAV_FLAG_USER;
  // The user's favorite bears the name of the first preset on purpose. Were presets looked up by
  // name alone, the run below would overwrite number 1 instead of taking number 2.
  ASSERT_EQ(1, STORE_WriteFavorite(printer_, model_, 1, current_.data(), u"Two copies", u"", &user, nullptr,
                                   nullptr));
  // The list goes in and out: it tells the run which numbers are taken, and the run enters the new
  // ones.
  ASSERT_EQ(1, STORE_CreatePresetFavorites(printer_, model_, deviceName_.c_str(), list, 6));
  // Options 1 to 3 of four: three presets after the user's favorite.
  EXPECT_EQ(std::vector<WORD>(list, list + 6), (std::vector<WORD>{1, 2, 3, 4, 0, 0}));

  const struct {
    DWORD number;
    const char16_t* name;
    const char16_t* comment;
    int copies;
  } presets[] = {
      {2, u"Two copies", u"For the archive", 2},
      {3, u"Three\rcopies", u"For meetings", 3},  // split at the last carriage return
      {4, u"No comment", u"", 4},
  };
  for (const auto& p : presets) {
    WCHAR name[FAV_NAME_CHARS];
    WCHAR comment[FAV_COMMENT_CHARS];
    // Starts at a value that is neither flag, so that a flag left unread would show.
    DWORD flag = 9;
    // With null pointers for the device modes, only the name, comment and flag are read.
    ASSERT_EQ(1, STORE_ReadFavorite(printer_, model_, nullptr, nullptr, p.number, nullptr, name, comment, &flag,
                                    nullptr, nullptr, 6))
        << p.number;
    EXPECT_EQ(std::u16string(name), p.name);
    EXPECT_EQ(std::u16string(comment), p.comment);
    EXPECT_EQ(flag, FAV_FLAG_PRESET);
    // The stored device mode: the defaults with the preset's entries.
    const std::vector<uint8_t> stored = Raw(Key(p.number), u"DEVMODE");
    ASSERT_EQ(stored.size(), static_cast<size_t>(DM_FULL_SIZE));
    // Preset 1 landed on number 2 with 2 copies, the next on 3 with 3 copies and the last on 4
    // with 4 copies.
    EXPECT_EQ(Copies(stored), p.copies);
  }
  // Name and flag must both match, and case counts: "Two copies" is number 2 as a preset and
  // number 1 as a user favorite, while "two copies" is not found.
  EXPECT_EQ(STORE_FindPresetFavorite(printer_, model_, nullptr, list, 6, u"Two copies", FAV_FLAG_PRESET), 2);
  EXPECT_EQ(STORE_FindPresetFavorite(printer_, model_, nullptr, list, 6, u"Two copies", FAV_FLAG_USER), 1);
  EXPECT_EQ(STORE_FindPresetFavorite(printer_, model_, nullptr, list, 6, u"two copies", FAV_FLAG_PRESET), -1);

  // A second run finds them by name and rewrites them in place.
  WORD again[6] = {1, 2, 3, 4, 0, 0};
  // Since the names are already there, no new number is used up and the list stays the same,
  // however often this runs.
  ASSERT_EQ(1, STORE_CreatePresetFavorites(printer_, model_, deviceName_.c_str(), again, 6));
  EXPECT_EQ(std::vector<WORD>(again, again + 6), (std::vector<WORD>{1, 2, 3, 4, 0, 0}));
  EXPECT_EQ(Raw(u"Favorite", u"UserIndex"), (std::vector<uint8_t>{1, 0, 2, 0, 3, 0, 4, 0, 0, 0, 0, 0}));

  // No free number: the run ends with 0 and leaves "UserIndex" as it was.
  WORD full[2] = {0, 0};
  // Three presets need three numbers, but this list has room for two. The third finds none free,
  // and the index is written only when the whole run succeeds.
  const std::vector<uint8_t> before = Raw(u"Favorite", u"UserIndex");
  EXPECT_EQ(0, STORE_CreatePresetFavorites(printer_, model_, deviceName_.c_str(), full, 2));
  EXPECT_EQ(Raw(u"Favorite", u"UserIndex"), before);
}

TEST_F(FavoritesTest, MarginsDifferingFromTheDefaultAreSaved) {
  // Every paper at the default: only "Num" = 0.
  ASSERT_EQ(1, STORE_SaveFavoriteMargins(printer_, model_, FALSE, 3, 1));
  // "Num" is a 32-bit count of the papers saved. It is written even when it is 0.
  EXPECT_EQ(Raw(Key(3, TRUE), u"Num"), (std::vector<uint8_t>{0, 0, 0, 0}));
  EXPECT_FALSE(Has(Key(3, TRUE), u"1"));
  EXPECT_EQ(STORE_GetFavoriteMarginCount(printer_, model_, 3), 0u);

  // A printer-wide margin for paper 2.
  PAPER_MARGIN_ARRAY* array = STORE_LoadPaperMarginArray(printer_);
  ASSERT_NE(array, nullptr);
  const PAPER_MARGIN wide{{10, 20, 30, 40}};
  ASSERT_EQ(MARGIN_OK, STORE_SetPaperMargin(array, 2, &wide, 1));
  ASSERT_EQ(1, STORE_SavePaperMarginArray(printer_, array));
  STORE_FreePaperMarginArray(array);

  // Now paper 2 alone differs from its default. It is saved under its number as the value name,
  // and "Num" becomes 1.
  ASSERT_EQ(1, STORE_SaveFavoriteMargins(printer_, model_, FALSE, 3, 1));
  EXPECT_EQ(STORE_GetFavoriteMarginCount(printer_, model_, 3), 1u);
  EXPECT_FALSE(Has(Key(3, TRUE), u"1"));
  // Stored order: caller values 1, 2, 4, 3 of order 1.
  const std::vector<uint8_t> stored = Raw(Key(3, TRUE), u"2");
  // Four margins of 32 bits each.
  ASSERT_EQ(stored.size(), 16u);
  // The last two change places on the way in: 10, 20, 30, 40 is stored as 10, 20, 40, 30.
  EXPECT_EQ(stored, (std::vector<uint8_t>{10, 0, 0, 0, 20, 0, 0, 0, 40, 0, 0, 0, 30, 0, 0, 0}));

  HKEY key = nullptr;
  ASSERT_EQ(1, STORE_OpenFavoriteMarginKey(printer_, model_, &key, 3));
  PAPER_MARGIN back{};
  // Reading with order 1 swaps the last two back, so the result equals what was set.
  ASSERT_EQ(1, STORE_ReadMarginValue(key, u"2", 1, &back));
  EXPECT_EQ(std::memcmp(&back, &wide, sizeof(back)), 0);
  bool found = false;
  // The key holds two values, "Num" and "2", and the registry promises no order for them. Both
  // indexes are tried; "Num" is not a margin, so only one of them may succeed.
  for (DWORD i = 0; i < 2; ++i) {
    WCHAR name[FAV_MARGIN_NAME_CHARS] = {};
    PAPER_MARGIN m{};
    if (STORE_ReadMarginValueAt(key, i, 2, name, &m)) {
      found = true;
      EXPECT_EQ(std::u16string(name), u"2");
      PAPER_MARGIN expected{};
      PAPER_MARGIN storedOrder{{10, 20, 40, 30}};
      // The expected margins are worked out by the store's own conversion from the stored order to
      // order 2, the order asked for above.
      ASSERT_EQ(MARGIN_OK, STORE_ConvertMarginOrder(MARGIN_TO_CALLER, 2, &storedOrder, &expected));
      EXPECT_EQ(std::memcmp(&m, &expected, sizeof(m)), 0);
    }
  }
  EXPECT_TRUE(found);
  EXPECT_EQ(0, STORE_ReadMarginValue(key, u"Num", 1, &back));  // not a margin
  RegCloseKey(key);

  // Saving again starts from an empty key; deleting removes it.
  const PAPER_MARGIN mine{{1, 2, 3, 4}};
  // Leaves a stray value in the key. If saving only added to the key, "77" would survive the next
  // call.
  ASSERT_EQ(1, STORE_WriteFavoriteMargin(printer_, model_, 3, 1, u"77", &mine));
  ASSERT_EQ(1, STORE_SaveFavoriteMargins(printer_, model_, FALSE, 3, 1));
  EXPECT_FALSE(Has(Key(3, TRUE), u"77"));
  ASSERT_EQ(1, STORE_DeleteFavoriteMargins(printer_, model_, 3));
  // A favorite without a margin key counts as one with no margins.
  EXPECT_EQ(STORE_GetFavoriteMarginCount(printer_, model_, 3), 0u);
}

TEST_F(FavoritesSampleTest, FavoriteReadsBackWhatWasWritten) {
  std::vector<uint8_t> devmode(current_);
  uint8_t* copies = nullptr;
  // Returns a pointer into the device mode itself, so writing through it changes the copy made
  // above. The call hands out a const pointer, hence the cast.
  ASSERT_EQ(DMR_OK, DM_LookupFeature(kCopies, nullptr, nullptr, nullptr, nullptr, devmode.data(), nullptr,
                                     const_cast<const uint8_t**>(&copies), nullptr, nullptr));
  // Sets the low byte only, which makes the number 9 as long as the default's high byte is 0.
  copies[0] = 9;
  const DWORD flag = FAV_FLAG_USER;
  // The special pages are stored as plain bytes with their size beside them, so any five will do.
  const uint8_t sp[5] = {1, 2, 3, 4, 5};
  const DWORD spSize = sizeof(sp);
  ASSERT_EQ(1, STORE_WriteFavorite(printer_, model_, 7, devmode.data(), u"Mine", u"My comment", &flag, sp, &spSize));
  EXPECT_EQ(Raw(Key(7), u"DEVMODE"), devmode);
  EXPECT_EQ(Raw(Key(7), u"SPInfoSize"), (std::vector<uint8_t>{5, 0, 0, 0}));

  std::vector<uint8_t> out(DM_FULL_SIZE, 0);
  WCHAR name[FAV_NAME_CHARS];
  WCHAR comment[FAV_COMMENT_CHARS];
  DWORD readFlag = 99;
  void* readSp = nullptr;
  DWORD readSpSize = 0;
  // The special pages come back in a new buffer that the caller frees.
  ASSERT_EQ(1, STORE_ReadFavorite(printer_, model_, current_.data(), second_.data(), 7, out.data(), name, comment,
                                  &readFlag, &readSp, &readSpSize, 10));
  EXPECT_EQ(Copies(out), 9);
  EXPECT_EQ(std::u16string(name), u"Mine");
  EXPECT_EQ(std::u16string(comment), u"My comment");
  EXPECT_EQ(readFlag, FAV_FLAG_USER);
  ASSERT_NE(readSp, nullptr);
  EXPECT_EQ(readSpSize, 5u);
  EXPECT_EQ(std::memcmp(readSp, sp, 5), 0);
  GlobalFree(readSp);

  // A size of 0 removes the older special pages and writes none.
  const DWORD none = 0;
  // Null for the device mode, name, comment and flag leaves the stored ones as they are: the name
  // is still read further down.
  ASSERT_EQ(1, STORE_WriteFavorite(printer_, model_, 7, nullptr, nullptr, nullptr, nullptr, sp, &none));
  EXPECT_FALSE(Has(Key(7), u"SPInfo"));
  EXPECT_FALSE(Has(Key(7), u"SPInfoSize"));
  // Starts with a pointer and a size that are clearly not empty, to show that the read clears both
  // when nothing is stored. The pointer is never followed.
  readSp = reinterpret_cast<void*>(1);
  readSpSize = 99;
  ASSERT_EQ(1, STORE_ReadFavorite(printer_, model_, nullptr, nullptr, 7, nullptr, name, nullptr, nullptr, &readSp,
                                  &readSpSize, 10));
  EXPECT_EQ(readSp, nullptr);
  EXPECT_EQ(readSpSize, 0u);
  // The pages are already gone, and deleting what is not there answers 0.
  EXPECT_EQ(0, STORE_DeleteFavoriteSpInfo(printer_, model_, 7));

  // A favorite without a name cannot be read; a device mode needs a model.
  EXPECT_EQ(0, STORE_ReadFavorite(printer_, model_, nullptr, nullptr, 8, nullptr, name, nullptr, nullptr, nullptr,
                                  nullptr, 10));
  // The same favorite could be read above; only the missing model makes this call fail.
  EXPECT_EQ(0, STORE_ReadFavorite(printer_, nullptr, current_.data(), second_.data(), 7, out.data(), nullptr, nullptr,
                                  nullptr, nullptr, nullptr, 10));
}

// A favorite is tied to the model named in its device mode. One flagged as the user's is refused
// when that name differs, while one flagged as a preset makes the read create this model's presets
// and then succeed.
TEST_F(FavoritesSampleTest, FavoriteOfAnotherModelIsTakenOnlyAsAPreset) {
  std::vector<uint8_t> other(current_);
  uint8_t* model = nullptr;
  uint32_t size = 0;
  ASSERT_EQ(DMR_OK, DM_LookupFeature(259, nullptr, nullptr, nullptr, &size, other.data(), nullptr,
                                     const_cast<const uint8_t**>(&model), nullptr, nullptr));
  // The whole field is cleared first, so that nothing of a longer model name remains behind the
  // new one.
  std::memset(model, 0, size);
  const char16_t otherName[] = u"Other Model";
  // The size includes the terminating zero.
  std::memcpy(model, otherName, sizeof(otherName));

  const DWORD user = FAV_FLAG_USER;
  ASSERT_EQ(1, STORE_WriteFavorite(printer_, model_, 5, other.data(), u"Theirs", u"", &user, nullptr, nullptr));
  std::vector<uint8_t> out(DM_FULL_SIZE, 0);
  EXPECT_EQ(0, STORE_ReadFavorite(printer_, model_, current_.data(), second_.data(), 5, out.data(), nullptr,
                                  nullptr, nullptr, nullptr, nullptr, 6));
  // The refused read must not have created the presets, which would have written this list.
  EXPECT_FALSE(Has(u"Favorite", u"UserIndex"));
  // Of this model it reads.
  ASSERT_EQ(1, STORE_WriteFavorite(printer_, model_, 5, current_.data(), nullptr, nullptr, nullptr, nullptr, nullptr));
  EXPECT_EQ(1, STORE_ReadFavorite(printer_, model_, current_.data(), second_.data(), 5, out.data(), nullptr, nullptr,
                                  nullptr, nullptr, nullptr, 6));

  // A preset of another model is taken once the presets of this model are
  // made anew; they alone are the list then.
  const DWORD preset = FAV_FLAG_PRESET;
  // Puts back the other model's device mode and changes the flag to preset. The read that failed
  // above now succeeds.
  ASSERT_EQ(1, STORE_WriteFavorite(printer_, model_, 5, other.data(), nullptr, nullptr, &preset, nullptr, nullptr));
  EXPECT_EQ(1, STORE_ReadFavorite(printer_, model_, current_.data(), second_.data(), 5, out.data(), nullptr,
                                  nullptr, nullptr, nullptr, nullptr, 6));
  // Filled with 0xFFFF so that the zeros at the end must come from the store. Number 5 was read
  // but is not in the new list.
  std::vector<WORD> index(6, 0xFFFF);
  ASSERT_EQ(1, STORE_GetFavoriteUserIndex(printer_, model_, index.data(), 6));
  EXPECT_EQ((std::vector<WORD>{1, 2, 3, 4, 0, 0}), index);
  // The sample printer's presets in the order of their numbers; numbers start at 1, so preset n is
  // at place n - 1.
  const char16_t* names[] = {u"Standard", u"Draft", u"Two-sided", u"Envelope"};
  for (WORD n = 1; n <= 4; ++n) {
    WCHAR name[FAV_NAME_CHARS] = {};
    DWORD flag = 99;
    ASSERT_EQ(1, STORE_ReadFavorite(printer_, model_, nullptr, nullptr, n, nullptr, name, nullptr, &flag, nullptr,
                                    nullptr, 6));
    EXPECT_EQ(std::u16string(names[n - 1]), name);
    EXPECT_EQ(FAV_FLAG_PRESET, flag);
  }
}

}  // namespace
