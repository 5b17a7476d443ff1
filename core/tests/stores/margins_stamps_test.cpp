// Paper margins (printer-wide, per user, the default, caller orders) and the
// per-user stamps store with its built-in stamps.
#include <cstring>
#include <string>
#include <vector>

#include "core/devmode_buffers.h"
#include "core/dm_defaults.h"
#include "core/feature_rules.h"
#include "core/item_lists.h"
#include "core/margins_stamps.h"
#include "core/printer_data.h"
#include "core/user_store.h"
#include "forms_test_support.h"
#include "win/registry.h"

namespace {

using forms_test::Builder;
using forms_test::FormsTest;

// Runs the margin and stamp functions against a test printer, a model and the registry. Margins
// are kept in one stored order and converted for the caller; a lookup tries the user's key, then
// the printer-wide array, then the default. A user's stamp store is made on first use, copied from
// a machine-wide store if there is one and otherwise filled with the built-in stamps from the
// resource strings. The last two tests reach the same stamps through the feature item list and the
// feature rules, which have to agree with the store.
constexpr const char16_t* kMachine = u"SOFTWARE\\Test Vendor\\Model";

PAPER_MARGIN M(int a, int b, int c, int d) { return PAPER_MARGIN{{a, b, c, d}}; }
// A byte compare is enough because a margin is just four 32-bit values with no padding: a stored
// entry is 20 bytes, 4 for the code and 16 for these.
bool Same(const PAPER_MARGIN& x, const PAPER_MARGIN& y) { return memcmp(&x, &y, sizeof(x)) == 0; }
std::string Show(const PAPER_MARGIN& m) {
  return std::to_string(m.value[0]) + "," + std::to_string(m.value[1]) + "," + std::to_string(m.value[2]) + "," +
         std::to_string(m.value[3]);
}

// Gives each test a model whose texts and resource strings are known, and a printer handle that
// may write. The registry helpers build the state a test starts from, and Stamp makes records that
// can be compared byte for byte.
class MarginsStampsTest : public FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    Builder b;
    // This text repeats kMachine. The margin functions are handed that path as an argument, but
    // the stamp functions get just the model, so the two must agree for MachineValue to reach
    // both.
    b.d.fields[30].texts = {ddc::Text("SOFTWARE\\Test Vendor\\Model")};
    b.d.fields[33].texts = {ddc::Text("Software\\Test Vendor\\Users")};
    Install(b);
    std::map<uint16_t, std::u16string> strings = {
        {1790, u"1"},          {1791, u"Default"},   {1792, u""},     {1793, u"Arial"},
        {1812, u"Font Face"},  {5149, u"-40"},       {5156, u"-20"},  {5172, u"0"},     {5173, u"0"},
        {5158, u"450"},        {5159, u"450"},
    };
    const char16_t* names[] = {u"Confidential", u"Draft", u"Copy", u"Urgent", u"Final", u"Void"};
    // Each stamp takes three consecutive ids for name, text and face, one for the height and two
    // for the angles. Draft, at i = 1, uses 1797 to 1799, 5151 with "-31", and 5162 and 5163 with
    // "900". The last ids, 1811, 5155 and 5171, stop just short of the fixed entries 1812, 5156
    // and 5172.
    for (int i = 0; i < 6; ++i) {
      strings[static_cast<uint16_t>(1794 + 3 * i)] = names[i];
      strings[static_cast<uint16_t>(1795 + 3 * i)] = std::u16string(u"Text of ") + names[i];
      strings[static_cast<uint16_t>(1796 + 3 * i)] = u"Face";
      strings[static_cast<uint16_t>(5150 + i)] = u"-" + plat::Utf8ToWide(std::to_string(30 + i));
      strings[static_cast<uint16_t>(5160 + 2 * i)] = u"900";
      strings[static_cast<uint16_t>(5161 + 2 * i)] = u"900";
    }
    ResourceStrings(strings);
    // The base fixture's handle is replaced by one with full access, because the margin tests
    // write and delete data on the printer itself. The model is opened after that, from the new
    // handle.
    ClosePrinter(printer_);
    PRINTER_DEFAULTSW all{nullptr, nullptr, PRINTER_ALL_ACCESS};
    ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(kPrinterName), &printer_, &all));
    model_.m = DDD_OpenModel(printer_);
    ASSERT_NE(nullptr, model_.m);
  }

  // A machine-wide key below the model's key.
  void MachineValue(const std::u16string& sub, const char16_t* name, const void* data, DWORD size) {
    HKEY key = nullptr;
    const std::u16string path = std::u16string(kMachine) + u"\\" + sub;
    // RegCreateKeyExW also creates missing parent keys and opens a key that already exists. A
    // failing ASSERT here leaves this helper but not the test that called it.
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                                             nullptr, &key, nullptr));
    ASSERT_EQ(ERROR_SUCCESS, RegSetValueExW(key, name, 0, REG_BINARY, static_cast<const BYTE*>(data), size));
    RegCloseKey(key);
  }

  std::u16string StampsPath() {
    WCHAR path[STORE_KEY_PATH_CHARS];
    // The path is relative to HKEY_CURRENT_USER. EXPECT is used because a fatal ASSERT cannot
    // appear in a function that returns a value.
    EXPECT_EQ(1, STORE_GetUserStampsPath(printer_, model_.m, path, STORE_KEY_PATH_CHARS, 0));
    return path;
  }

  STAMP_RECORD Stamp(const std::u16string& name, const std::u16string& text) {
    STAMP_RECORD r;
    // Clearing the whole record terminates the strings copied below without their terminator, and
    // zeroes padding and unused tails, so that a later memcmp of two records is meaningful. Names
    // and texts must fit their arrays, since nothing here clips them.
    memset(&r, 0, sizeof(r));
    memcpy(r.name, name.c_str(), name.size() * 2);
    memcpy(r.text, text.c_str(), text.size() * 2);
    r.color = 0xFF;
    r.font.lfHeight = -12;
    memcpy(r.font.lfFaceName, u"Face", 10);
    return r;
  }

  forms_test::TableModel model_{nullptr};
};

// ---- margins ----

TEST_F(MarginsStampsTest, CallerOrdersAndTheDefault) {
  PAPER_MARGIN stored = M(1, 2, 3, 4);
  PAPER_MARGIN caller{};
  // Order 2 swaps the two pairs, so 1,2,3,4 becomes 3,4,1,2. Order 1 swaps just the last two
  // values, giving 1,2,4,3.
  ASSERT_EQ(1, STORE_ConvertMarginOrder(MARGIN_TO_CALLER, 2, &stored, &caller));
  EXPECT_TRUE(Same(M(3, 4, 1, 2), caller)) << Show(caller);
  ASSERT_EQ(1, STORE_ConvertMarginOrder(MARGIN_TO_CALLER, 1, &stored, &caller));
  EXPECT_TRUE(Same(M(1, 2, 4, 3), caller)) << Show(caller);
  for (int order : {1, 2}) {
    // The stored side is the third argument in both directions and the caller's side the fourth;
    // the direction decides which of them is written. Negative values must survive the round trip.
    PAPER_MARGIN in = M(10, -20, 30, -40);
    PAPER_MARGIN s{};
    PAPER_MARGIN back{};
    ASSERT_EQ(1, STORE_ConvertMarginOrder(MARGIN_TO_STORED, order, &s, &in));
    ASSERT_EQ(1, STORE_ConvertMarginOrder(MARGIN_TO_CALLER, order, &s, &back));
    EXPECT_TRUE(Same(in, back)) << order;
  }
  caller = M(7, 7, 7, 7);
  EXPECT_EQ(-5, STORE_ConvertMarginOrder(MARGIN_TO_CALLER, 3, &stored, &caller));
  EXPECT_EQ(-5, STORE_ConvertMarginOrder(3, 1, &stored, &caller));
  EXPECT_TRUE(Same(M(7, 7, 7, 7), caller)) << "a refused order converts nothing";
  // The default has the same value on all four sides, so no order can change it, yet an unknown
  // order is still refused.
  EXPECT_EQ(1, STORE_GetDefaultMarginAs(&caller, 2));
  EXPECT_TRUE(Same(M(46, 46, 46, 46), caller));
  EXPECT_EQ(-5, STORE_GetDefaultMarginAs(&caller, 0));
}

TEST_F(MarginsStampsTest, PrinterWideArrayIsStoredByteForByte) {
  // A printer with nothing stored yields an empty array, not null, so the caller can add entries
  // to it right away.
  PAPER_MARGIN_ARRAY* array = STORE_LoadPaperMarginArray(printer_);
  ASSERT_NE(nullptr, array);
  EXPECT_EQ(0u, array->count);
  EXPECT_EQ(-5, STORE_SavePaperMarginArray(printer_, array));  // nothing to write
  DWORD size = 0;
  EXPECT_EQ(0, STORE_ReadChunksByKind(printer_, STORE_KIND_PAPER_MARGINS, nullptr, &size));
  // The codes are deliberately unsorted. Code 1 is found at byte 20 below, which shows that
  // entries keep the order in which they were added.
  for (WORD code : {9, 1, 11}) {
    const PAPER_MARGIN m = M(code, code + 1, code + 2, code + 3);
    ASSERT_EQ(1, STORE_SetPaperMarginEntry(array, code, &m));
  }
  EXPECT_EQ(3u, array->count);
  // Code 300 is 0x012C and does not fit one byte, so the raw check below proves that the code is
  // stored as a 32-bit little-endian number.
  const PAPER_MARGIN fresh = M(-1, -2, -3, -4);
  ASSERT_EQ(1, STORE_SetPaperMarginEntry(array, 300, &fresh));
  EXPECT_EQ(4u, array->count);
  // Four entries of 20 bytes each.
  EXPECT_EQ(80u, array->size);
  const PAPER_MARGIN again = M(5, 6, 7, 8);
  ASSERT_EQ(1, STORE_SetPaperMarginEntry(array, 300, &again));  // replaced, not appended
  EXPECT_EQ(4u, array->count);
  ASSERT_EQ(1, STORE_SavePaperMarginArray(printer_, array));
  STORE_FreePaperMarginArray(array);
  EXPECT_EQ(-100, STORE_FreePaperMarginArray(nullptr));

  // The filler would show any byte the read left untouched. On input, size tells how much room
  // there is.
  std::vector<BYTE> raw(80, 0xEE);
  size = 80;
  ASSERT_EQ(1, STORE_ReadChunksByKind(printer_, STORE_KIND_PAPER_MARGINS, raw.data(), &size));
  const BYTE entry4[20] = {0x2C, 0x01, 0, 0, 5, 0, 0, 0, 6, 0, 0, 0, 7, 0, 0, 0, 8, 0, 0, 0};
  // The fourth entry starts at byte 60, after three of 20 bytes, and holds the replacing values 5
  // to 8 rather than the first ones.
  EXPECT_EQ(std::vector<BYTE>(entry4, entry4 + 20), std::vector<BYTE>(raw.begin() + 60, raw.end()));
  EXPECT_EQ(std::vector<BYTE>({1, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0}), std::vector<BYTE>(raw.begin() + 20, raw.begin() + 32));

  array = STORE_LoadPaperMarginArray(printer_);
  ASSERT_NE(nullptr, array);
  EXPECT_EQ(4u, array->count);
  PAPER_MARGIN got{};
  // Code 11 was stored as 11,12,13,14; order 2 swaps the pairs.
  ASSERT_EQ(1, STORE_GetArrayMargin(array, 11, &got, 2));
  EXPECT_TRUE(Same(M(13, 14, 11, 12), got)) << Show(got);
  // This search covers the array alone and reports a missing code with -100, with no fall back to
  // the default.
  EXPECT_EQ(-100, STORE_FindPaperMargin(array, 12, &got));
  const PAPER_MARGIN callerSide = M(1, 2, 3, 4);
  // The setter takes the caller's order and stores the converted margin, while the search returns
  // it as stored: 1,2,3,4 in order 1 comes back as 1,2,4,3.
  ASSERT_EQ(1, STORE_SetPaperMargin(array, 12, &callerSide, 1));
  ASSERT_EQ(1, STORE_FindPaperMargin(array, 12, &got));
  EXPECT_TRUE(Same(M(1, 2, 4, 3), got)) << Show(got);
  // A bad order is refused before an entry is added, so code 13 stays absent.
  EXPECT_EQ(-5, STORE_SetPaperMargin(array, 13, &callerSide, 3));
  EXPECT_EQ(-100, STORE_FindPaperMargin(array, 13, &got));

  // Reset printer-wide: the chunks go.
  EXPECT_EQ(1, STORE_ResetPaperMargins(printer_, model_.m, FALSE, kMachine));
  EXPECT_EQ(0, STORE_ReadChunksByKind(printer_, STORE_KIND_PAPER_MARGINS, nullptr, &size));
  STORE_FreePaperMarginArray(array);
}

TEST_F(MarginsStampsTest, EffectiveMarginPrefersTheUserThenThePrinterThenTheDefault) {
  // The machine-wide key seeds the user's key on first use.
  BYTE seeded[20] = {9, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0};
  MachineValue(u"Paper Margin", u"9", seeded, sizeof(seeded));
  PAPER_MARGIN_ARRAY* array = STORE_LoadPaperMarginArray(printer_);
  ASSERT_NE(nullptr, array);
  // The array is changed in memory and never saved, so the printer-wide values found below must
  // come from the array passed in, not from the printer.
  const PAPER_MARGIN printerWide = M(20, 21, 22, 23);
  ASSERT_EQ(1, STORE_SetPaperMarginEntry(array, 11, &printerWide));
  ASSERT_EQ(1, STORE_SetPaperMarginEntry(array, 9, &printerWide));

  PAPER_MARGIN got{};
  // Code 9 exists both for the user and in the array, and the user's value wins. Its stored
  // 1,2,3,4 reads 1,2,4,3 in order 1.
  ASSERT_EQ(1, STORE_GetPaperMargin(printer_, model_.m, 9, &got, kMachine, array, TRUE, 1));
  EXPECT_TRUE(Same(M(1, 2, 4, 3), got)) << Show(got);  // the machine-wide value, copied for the user
  // With FALSE the user's value is passed over, and the array's 20,21,22,23 is converted instead.
  ASSERT_EQ(1, STORE_GetPaperMargin(printer_, model_.m, 9, &got, kMachine, array, FALSE, 1));
  EXPECT_TRUE(Same(M(20, 21, 23, 22), got)) << Show(got);
  // The user's key was seeded with code 9 alone, so code 11 falls through to the array.
  ASSERT_EQ(1, STORE_GetPaperMargin(printer_, model_.m, 11, &got, kMachine, array, TRUE, 2));
  EXPECT_TRUE(Same(M(22, 23, 20, 21), got)) << Show(got);
  for (int order : {1, 2}) {
    ASSERT_EQ(1, STORE_GetPaperMargin(printer_, model_.m, 77, &got, kMachine, array, TRUE, order));
    EXPECT_TRUE(Same(M(46, 46, 46, 46), got)) << Show(got);
  }

  // Per-user writes are 20-byte values named by the code.
  const PAPER_MARGIN mine = M(100, 200, 300, 400);
  // Order 2 swaps the pairs before writing, so 100,200,300,400 is stored as 300,400,100,200. In
  // the bytes below, 300 is 2C 01 and 400 is 90 01.
  ASSERT_EQ(1, STORE_WriteUserPaperMargin(printer_, model_.m, kMachine, 11, &mine, 2));
  WCHAR path[STORE_KEY_PATH_CHARS];
  ASSERT_EQ(1, STORE_GetUserMarginPath(printer_, model_.m, path, STORE_KEY_PATH_CHARS));
  HKEY key = nullptr;
  ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &key));
  // The buffer is larger than an entry, so the size of 20 checked below is the value's real length
  // and not the limit of the buffer.
  BYTE raw[24] = {};
  DWORD size = sizeof(raw);
  DWORD type = 0;
  ASSERT_EQ(ERROR_SUCCESS, RegQueryValueExW(key, u"11", nullptr, &type, raw, &size));
  RegCloseKey(key);
  EXPECT_EQ(20u, size);
  EXPECT_EQ(static_cast<DWORD>(REG_BINARY), type);
  const BYTE expected[20] = {11, 0, 0, 0, 0x2C, 1, 0, 0, 0x90, 1, 0, 0, 100, 0, 0, 0, 200, 0, 0, 0};
  EXPECT_EQ(std::vector<BYTE>(expected, expected + 20), std::vector<BYTE>(raw, raw + 20));
  ASSERT_EQ(1, STORE_GetPaperMargin(printer_, model_.m, 11, &got, kMachine, array, TRUE, 2));
  EXPECT_TRUE(Same(mine, got)) << Show(got);
  // The order is checked even where a margin for the code exists: neither the write nor the read
  // accepts an unknown one.
  EXPECT_EQ(-5, STORE_WriteUserPaperMargin(printer_, model_.m, kMachine, 11, &mine, 0));
  EXPECT_EQ(-5, STORE_GetPaperMargin(printer_, model_.m, 11, &got, kMachine, array, TRUE, 4));

  // A per-user reset leaves an empty key: the printer-wide array applies.
  ASSERT_EQ(1, STORE_ResetPaperMargins(printer_, model_.m, TRUE, kMachine));
  PAPER_MARGIN user{};
  EXPECT_EQ(-2, STORE_ReadUserPaperMargin(printer_, model_.m, kMachine, 9, &user));
  ASSERT_EQ(1, STORE_GetPaperMargin(printer_, model_.m, 9, &got, kMachine, array, TRUE, 1));
  EXPECT_TRUE(Same(M(20, 21, 23, 22), got)) << Show(got);
  STORE_FreePaperMarginArray(array);
}

// ---- stamps ----

TEST_F(MarginsStampsTest, BuiltInStampsSeedANewStore) {
  STAMP_RECORD r;
  // This first lookup creates the user's store, so the count and the version further down depend
  // on it. Draft is the second built-in stamp, hence the height of -31 from string 5151.
  ASSERT_EQ(1, STORE_GetStamp(printer_, u"Draft", &r, FALSE, model_.m));
  EXPECT_EQ(u"Draft", std::u16string(r.name));
  EXPECT_EQ(u"Text of Draft", std::u16string(r.text));
  EXPECT_EQ(0x33FFu, r.color);
  EXPECT_EQ(1, r.value200);
  EXPECT_EQ(0u, r.flag204);
  EXPECT_EQ(1, r.frame);
  EXPECT_EQ(769, r.position);
  EXPECT_EQ(1000, r.scale);
  EXPECT_EQ(-31, r.font.lfHeight);
  EXPECT_EQ(900, r.font.lfEscapement);
  EXPECT_EQ(700, r.font.lfWeight);
  EXPECT_EQ(1, r.font.lfCharSet);
  EXPECT_EQ(2, r.font.lfQuality);
  EXPECT_EQ(u"Face", std::u16string(r.font.lfFaceName));
  EXPECT_EQ(0, r.image[0]);

  // The store holds the six under their names, and its version.
  DWORD count = 0;
  ASSERT_EQ(1, STORE_CountStamps(printer_, &count, model_.m));
  EXPECT_EQ(6u, count);
  HKEY key = nullptr;
  ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExW(HKEY_CURRENT_USER, (StampsPath() + u"\\Others").c_str(), 0, KEY_READ, &key));
  BYTE version[16] = {};
  DWORD size = sizeof(version);
  DWORD type = 0;
  ASSERT_EQ(ERROR_SUCCESS, RegQueryValueExW(key, u"Stamp Version", nullptr, &type, version, &size));
  RegCloseKey(key);
  // Four characters of two bytes each: the version is a REG_SZ value stored without its
  // terminator.
  EXPECT_EQ(8u, size);
  EXPECT_EQ(static_cast<DWORD>(REG_SZ), type);
  EXPECT_EQ(0, memcmp(version, u"0.01", 8));

  // Without a name, or built-in only without such a stamp: the default stamp,
  // whose empty text resource reads "Undefined".
  ASSERT_EQ(1, STORE_GetStamp(printer_, nullptr, &r, FALSE, model_.m));
  EXPECT_EQ(u"Default", std::u16string(r.name));
  EXPECT_EQ(u"Undefined", std::u16string(r.text));
  EXPECT_EQ(-40, r.font.lfHeight);
  // TRUE looks at the built-in stamps alone and settles for the default stamp when the name is not
  // among them. FALSE searches the user's store and answers 99 for a missing name.
  ASSERT_EQ(1, STORE_GetStamp(printer_, u"Mine", &r, TRUE, model_.m));
  EXPECT_EQ(u"Default", std::u16string(r.name));
  EXPECT_EQ(99, STORE_GetStamp(printer_, u"Mine", &r, FALSE, model_.m));
  EXPECT_EQ(99, STORE_GetStamp(printer_, u"draft", &r, FALSE, model_.m));  // exact names

  LOGFONTW font;
  // This font is separate from the default stamp's own: its height is -20 from string 5156,
  // against -40 from 5149.
  STORE_DefaultStampFont(&font);
  EXPECT_EQ(-20, font.lfHeight);
  EXPECT_EQ(400, font.lfWeight);
  EXPECT_EQ(u"Font Face", std::u16string(font.lfFaceName));
}

TEST_F(MarginsStampsTest, AMachineWideStoreIsCopiedInstead) {
  STAMP_RECORD own = Stamp(u"Company", u"Company Text");
  // This has to be written before the first stamp call, because that call decides what the user's
  // store is filled with. The single stamp counted below shows that the copy takes the place of
  // the six built-in ones.
  MachineValue(u"Stamps", u"Company", &own, sizeof(own));
  DWORD count = 0;
  ASSERT_EQ(1, STORE_CountStamps(printer_, &count, model_.m));
  EXPECT_EQ(1u, count);
  STAMP_RECORD r;
  ASSERT_EQ(1, STORE_GetStamp(printer_, u"Company", &r, FALSE, model_.m));
  // The record passes through both registry stores without a changed byte, padding included.
  EXPECT_EQ(0, memcmp(&own, &r, sizeof(r)));
  // Built-in stamps are still there by name.
  ASSERT_EQ(1, STORE_GetStamp(printer_, u"Urgent", &r, TRUE, model_.m));
  EXPECT_EQ(u"Text of Urgent", std::u16string(r.text));
}

TEST_F(MarginsStampsTest, SavingListingAndDeletingStamps) {
  // The store fills up at 32.
  for (int i = 0; i < 26; ++i) {
    STAMP_RECORD r = Stamp(u"S" + plat::Utf8ToWide(std::to_string(i)), i % 2 ? u"text" : u"");
    ASSERT_EQ(1, STORE_SaveStamp(printer_, &r, model_.m)) << i;
  }
  STAMP_RECORD extra = Stamp(u"Extra", u"x");
  // Result 4 means the store is full. Saving under a name already stored replaces that record and
  // needs no free place, so S3 still goes through.
  EXPECT_EQ(4, STORE_SaveStamp(printer_, &extra, model_.m));
  STAMP_RECORD replaced = Stamp(u"S3", u"changed");
  EXPECT_EQ(1, STORE_SaveStamp(printer_, &replaced, model_.m));
  EXPECT_EQ(4, STORE_ValidateStampName(printer_, u"New", model_.m, 1));

  // Names.
  struct Case {
    const char16_t* name;
    int kind;
    int result;
  };
  // The result depends on both spelling and kind. "S1" matches a stored name exactly and gives 15
  // for kind 1 but 2 for kind 2; "s0" differs from S0 in case and gives 2 and 16. No row gives 4
  // although the store is full, so a clash of names is reported ahead of the lack of room.
  const Case cases[] = {
      {u"Draft", 1, 17}, {u"Draft", 2, 2},  {u"s0", 1, 2},  {u"S1", 1, 15}, {u"s0", 2, 16},
      {u"S1", 2, 2},     {u"s1", 5, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.result, STORE_ValidateStampName(printer_, c.name, model_.m, c.kind))
        << plat::WideToUtf8(c.name) << " " << c.kind;
  }
  EXPECT_EQ(1, STORE_ValidateStampName(printer_, nullptr, model_.m, 1));
  // Names match by exact case here. "Void" is in the seeded store as well, but a built-in name is
  // answered with 3 rather than 1.
  EXPECT_EQ(1, STORE_StampExists(printer_, u"S1", model_.m));
  EXPECT_EQ(99, STORE_StampExists(printer_, u"s1", model_.m));
  EXPECT_EQ(3, STORE_StampExists(printer_, u"Void", model_.m));

  // Deleting a built-in name does nothing.
  EXPECT_EQ(3, STORE_DeleteStamp(printer_, u"Void", model_.m));
  DWORD count = 0;
  ASSERT_EQ(1, STORE_CountStamps(printer_, &count, model_.m));
  EXPECT_EQ(32u, count);
  // The second call finds nothing left to delete. The freed place is what makes the new name valid
  // again two lines down.
  EXPECT_EQ(1, STORE_DeleteStamp(printer_, u"S0", model_.m));
  EXPECT_EQ(99, STORE_DeleteStamp(printer_, u"S0", model_.m));
  EXPECT_EQ(1, STORE_ValidateStampName(printer_, u"New", model_.m, 1));

  // Listing: the size needed, then the names in the order stored.
  DWORD size = 0;
  DWORD n = 0;
  // Without a buffer the call returns 12, yet still fills in the count and the bytes needed.
  EXPECT_EQ(12, STORE_ListStampNames(printer_, nullptr, &n, &size, model_.m));
  EXPECT_EQ(31u, n);
  // The non-zero filler means that the terminators the loop below relies on, the closing one
  // included, must have been written by the call.
  std::vector<WCHAR> names(size / 2, 0xFFFF);
  DWORD room = size;
  ASSERT_EQ(1, STORE_ListStampNames(printer_, names.data(), &n, &room, model_.m));
  EXPECT_EQ(size, room);
  std::vector<std::u16string> listed;
  // The names lie back to back, each with its terminator, and an empty name ends the list.
  for (size_t at = 0; names[at]; at += listed.back().size() + 1) listed.push_back(names.data() + at);
  ASSERT_EQ(31u, listed.size());
  EXPECT_EQ(u"Confidential", listed[0]);
  // S0 was deleted, so S1 directly follows the six built-in names.
  EXPECT_EQ(u"S1", listed[6]);
  // Starts at 2 for the closing terminator; each name then adds its characters and its own
  // terminator.
  DWORD expectedSize = 2;
  for (const auto& s : listed) expectedSize += static_cast<DWORD>((s.size() + 1) * 2);
  EXPECT_EQ(expectedSize, size);
  room = size - 2;
  EXPECT_EQ(12, STORE_ListStampNames(printer_, names.data(), &n, &room, model_.m));

  // Unchanged: field by field, scale and image aside.
  STAMP_RECORD same = replaced;
  same.scale = 77;
  same.image[0] = u'x';
  // The font's quality is left out of the comparison as well, while its weight, changed next,
  // counts and gives 7.
  same.font.lfQuality = 9;
  EXPECT_EQ(1, STORE_IsStampUnchanged(printer_, &same, model_.m));
  same.font.lfWeight = 1;
  EXPECT_EQ(7, STORE_IsStampUnchanged(printer_, &same, model_.m));
  STAMP_RECORD absent = Stamp(u"Absent", u"");
  EXPECT_EQ(6, STORE_IsStampUnchanged(printer_, &absent, model_.m));
}

TEST_F(MarginsStampsTest, BuiltInNamesAndABrokenStore) {
  EXPECT_TRUE(STORE_IsBuiltinStampName(u"Final"));
  EXPECT_FALSE(STORE_IsBuiltinStampName(u"final"));
  EXPECT_FALSE(STORE_IsBuiltinStampName(nullptr));
  DWORD size = 0;
  // Unlike the listing of the user's stamps, asking for the size without a buffer counts as
  // success here.
  ASSERT_EQ(1, STORE_ListBuiltinStampNames(nullptr, nullptr, &size));
  // The names have 36 characters, plus six terminators and a closing one: 43 characters, or 86
  // bytes.
  const DWORD expected = (12 + 1 + 5 + 1 + 4 + 1 + 6 + 1 + 5 + 1 + 4 + 1 + 1) * 2;
  EXPECT_EQ(expected, size);
  std::vector<WCHAR> names(size / 2);
  DWORD count = 0;
  DWORD small = size - 1;
  EXPECT_EQ(12, STORE_ListBuiltinStampNames(names.data(), &count, &small));
  ASSERT_EQ(1, STORE_ListBuiltinStampNames(names.data(), &count, &size));
  EXPECT_EQ(6u, count);
  EXPECT_EQ(u"Confidential", std::u16string(names.data()));
  EXPECT_EQ(0, names.back());

  // A stored value larger than a record ends the listing as an error.
  STAMP_RECORD r;
  // Creates the user's store, since RegOpenKeyExW below opens an existing key but does not make
  // one.
  ASSERT_EQ(1, STORE_GetStamp(printer_, u"Draft", &r, FALSE, model_.m));
  HKEY key = nullptr;
  ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExW(HKEY_CURRENT_USER, StampsPath().c_str(), 0, KEY_ALL_ACCESS, &key));
  std::vector<BYTE> big(900, 1);
  ASSERT_EQ(ERROR_SUCCESS, RegSetValueExW(key, u"Big", 0, REG_BINARY, big.data(), 900));
  RegCloseKey(key);
  DWORD n = 0;
  EXPECT_EQ(9, STORE_CountStamps(printer_, &n, model_.m));
  // The search runs into the oversized value before it can call the name missing, so it returns 9
  // instead of 99; deleting reports the same state as 11.
  EXPECT_EQ(9, STORE_GetStamp(printer_, u"Nothing", &r, FALSE, model_.m));
  EXPECT_EQ(11, STORE_DeleteStamp(printer_, u"Nothing", model_.m));
}

// The stamp feature's item list shows the stamps the user has or would get,
// without making the user's store: a look at a list changes nothing.
TEST_F(MarginsStampsTest, StampItemListReadsTheStoreWithoutSeedingIt) {
  void* devmode = DM_AllocDevmode(DM_KIND_FULL);
  void* second = GlobalAlloc(GPTR, DM_SECOND_SIZE);
  ASSERT_NE(nullptr, devmode);
  ASSERT_NE(nullptr, second);
  // Returns the stamp names and passes the header's item count out through the pointer. The names
  // are copied before the stamp block is freed, because the block and the header are released
  // separately.
  auto listed = [&](LONG* itemCount) {
    std::vector<std::string> names;
    DM_STAMP_BLOCK* stamps = nullptr;
    DDD_ITEMS* header = DDD_CreateFeatureItemHeader(printer_, model_.m, 298, nullptr, DDD_ITEMS_MM, devmode, second,
                                                    nullptr, &stamps);
    EXPECT_NE(nullptr, header);
    EXPECT_NE(nullptr, stamps);
    if (header) *itemCount = header->count;
    for (DWORD i = 0; stamps && i < stamps->count; ++i) names.push_back(plat::WideToUtf8(stamps->names[i]));
    DM_FreeStampBlock(stamps);
    if (header) DDD_FreeItems(header);
    return names;
  };
  // Opening does not create a key, so this probe cannot itself make the store whose absence it
  // checks.
  auto userStoreExists = [&] {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, StampsPath().c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
  };

  // No store anywhere: the built-in stamps a new store is seeded with.
  LONG items = 0;
  EXPECT_EQ((std::vector<std::string>{"Confidential", "Draft", "Copy", "Urgent", "Final", "Void"}), listed(&items));
  EXPECT_EQ(7, items) << "the \"no stamp\" item and one per stamp";
  EXPECT_FALSE(userStoreExists());

  // A machine-wide store: the stamps a new store would copy.
  STAMP_RECORD company = Stamp(u"Company", u"Company Text");
  MachineValue(u"Stamps", u"Company", &company, sizeof(company));
  EXPECT_EQ(std::vector<std::string>{"Company"}, listed(&items));
  EXPECT_EQ(2, items);
  EXPECT_FALSE(userStoreExists());

  // The user's own store, as the store lists it.
  STAMP_RECORD mine = Stamp(u"Mine", u"My text");
  // Saving creates the user's store, which first copies the machine-wide Company stamp. That is
  // why two names are expected below and not one.
  ASSERT_EQ(1, STORE_SaveStamp(printer_, &mine, model_.m));
  ASSERT_TRUE(userStoreExists());
  DWORD n = 0;
  DWORD size = 0;
  ASSERT_EQ(12, STORE_ListStampNames(printer_, nullptr, &n, &size, model_.m));
  std::vector<WCHAR> buffer(size / 2);
  ASSERT_EQ(1, STORE_ListStampNames(printer_, buffer.data(), &n, &size, model_.m));
  std::vector<std::string> expected;
  // Steps by the UTF-8 length, which equals the number of wide characters here because the names
  // are plain ASCII.
  for (const WCHAR* at = buffer.data(); *at; at += plat::WideToUtf8(at).size() + 1) expected.push_back(plat::WideToUtf8(at));
  ASSERT_EQ(2u, expected.size());
  EXPECT_EQ(expected, listed(&items));
  EXPECT_EQ(3, items);

  // A stored value longer than a record ends the listing; what came before stays.
  const std::vector<BYTE> oversized(STAMP_RECORD_BYTES + 1, 0);
  HKEY key = nullptr;
  ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExW(HKEY_CURRENT_USER, StampsPath().c_str(), 0, KEY_ALL_ACCESS, &key));
  ASSERT_EQ(ERROR_SUCCESS, RegSetValueExW(key, u"Zz oversized", 0, REG_BINARY, oversized.data(),
                                          static_cast<DWORD>(oversized.size())));
  RegCloseKey(key);
  const std::vector<std::string> partial = listed(&items);
  // How many names come before the oversized value depends on the order in which the registry
  // returns them, so the test sets an upper bound of two. The item count must still be one more
  // than the names listed.
  EXPECT_LE(partial.size(), 2u);
  EXPECT_EQ(static_cast<LONG>(partial.size()) + 1, items);

  GlobalFree(second);
  GlobalFree(devmode);
}

// The built-in feature rules of stamps answer from this store once it is
// installed for them, as both driver libraries do at load: the selected
// stamp counts as stored, its image makes the stamp list's code 3, and a
// full store refuses another stamp with code 8.
TEST_F(MarginsStampsTest, TheFeatureRulesSeeTheStoredStamps) {
  BYTE* devmode = static_cast<BYTE*>(DM_AllocDevmode(DM_KIND_FULL));
  void* second = GlobalAlloc(GPTR, DM_SECOND_SIZE);
  ASSERT_NE(nullptr, devmode);
  ASSERT_NE(nullptr, second);
  VALUE_SET* set = CST_ValueSetCreate();
  VALUE_SET* previous = CST_ValueSetCreate();
  ASSERT_NE(nullptr, set);
  ASSERT_NE(nullptr, previous);
  // The devmode selects a stamp that no store holds yet, so the first check below can fail and the
  // same check can pass once the stamp is saved.
  ASSERT_EQ(DMR_OK, DM_SetValueTyped(devmode, second, 297, DMT_TEXT, u"Mine"));
  ASSERT_EQ(DMR_OK, DM_SetValueTyped(devmode, second, 321, DMT_UINT16, 0));
  ASSERT_EQ(DMR_OK, DM_SetValueTyped(devmode, second, 1333, DMT_INT32, 1));
  const CST_CONTEXT context{model_.m, devmode, second};
  auto code = [&](DM_FEATURE_ID id, DM_VALUE_TYPE type, const void* value) {
    const CST_CHANGE change{id, type, value};
    CST_ResultReset(set);
    // A rule that sets no code leaves the -1 visible, so it cannot be taken for the valid answer
    // 0.
    set->code = -1;
    WORD room[CST_ROOM_OUT] = {};
    WORD* list = room;
    WORD count = 0;
    EXPECT_EQ(CST_OK, CST_ApplyFeatureRules(printer_, &context, &change, previous, set, &list, &count)) << id;
    // The rules may swap the stack array for an allocated list. Just that replacement may be
    // freed, hence the pointer comparison.
    if (list != room) GlobalFree(list);
    return set->code;
  };
  // A text value is passed as the address of a string pointer, so the pointer needs a variable of
  // its own.
  const WCHAR* mine = u"Mine";

  CST_UseStampStore();
  EXPECT_EQ(1, code(CST_CHECK_STAMP_STORED, 0, nullptr)) << "nothing stored yet";
  STAMP_RECORD record = Stamp(u"Mine", u"My text");
  // The limit leaves the last character of the cleared field as the terminator.
  std::u16string(u"C:\\stamp.bmp").copy(record.image, STAMP_IMAGE_CHARS - 1);
  ASSERT_EQ(1, STORE_SaveStamp(printer_, &record, model_.m));
  EXPECT_EQ(0, code(CST_CHECK_STAMP_STORED, 0, nullptr));
  EXPECT_EQ(3, code(298, DMT_TEXT, &mine)) << "the stored stamp has an image";
  EXPECT_EQ(0, code(CST_CHECK_STAMP_ADD, 0, nullptr));
  // The bound of 64 is merely more than the store can take. The six built-in stamps and Mine leave
  // 25 places, so S0 to S24 are saved and S25 is refused, which ends the loop.
  for (int i = 0; i < 64; ++i) {
    STAMP_RECORD more = Stamp(u"S" + plat::Utf8ToWide(std::to_string(i)), u"text");
    if (STORE_SaveStamp(printer_, &more, model_.m) != 1) break;
  }
  EXPECT_EQ(8, code(CST_CHECK_STAMP_ADD, 0, nullptr)) << "the store is full";

  // The installed services are not tied to this test's objects, so they are taken out again here;
  // the next check also shows that the earlier answers came from the store.
  CST_SetRuleServices(nullptr);
  EXPECT_EQ(1, code(CST_CHECK_STAMP_STORED, 0, nullptr)) << "without the store no stamp is stored";
  CST_ValueSetDestroy(set);
  CST_ValueSetDestroy(previous);
  GlobalFree(second);
  GlobalFree(devmode);
}

}  // namespace
