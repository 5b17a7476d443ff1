// The per-printer identifier, the per-user key (paths, values, the clean-up
// of keys of deleted printers) and the per-user settings record.
#include <sys/stat.h>

#include <cstring>
#include <initializer_list>

#include "core/dm_defaults.h"
#include "core/printer_data.h"
#include "core/user_store.h"
#include "forms_test_support.h"
#include "win/registry.h"

namespace {

using forms_test::Builder;
using forms_test::FormsTest;
using forms_test::W;

// Must stay equal to the text SetUp puts into field 33 of the test model. The store builds its
// paths from that field, while the tests look straight into the registry below this constant.
constexpr const char16_t* kBase = u"Software\\Test Vendor\\Users";

std::vector<BYTE> Bytes(const void* p, size_t n) {
  const auto* b = static_cast<const BYTE*>(p);
  return std::vector<BYTE>(b, b + n);
}

// Reads exactly 16 bytes and gives 32 upper-case digits, high half first, so 0x9D becomes "9D". It
// is worked out apart from STORE_FormatPrnId, so the tests do not check the store against itself.
std::u16string Hex(const BYTE* id) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::u16string s;
  for (int i = 0; i < 16; ++i) {
    s += static_cast<char16_t>(kDigits[id[i] >> 4]);
    s += static_cast<char16_t>(kDigits[id[i] & 15]);
  }
  return s;
}

// The low byte comes first: bytes 0x62 0x01 at offset 74 read as 0x0162, which is 354.
WORD Get16(const std::vector<BYTE>& r, size_t at) { return static_cast<WORD>(r[at] | (r[at + 1] << 8)); }
// Stops at a zero character or at the end of the record, not at the end of a field. A field that
// lost its terminator would therefore run on into the next one and fail the comparison.
std::u16string TextAt(const std::vector<BYTE>& r, size_t at) {
  std::u16string s;
  for (size_t i = at; i + 1 < r.size(); i += 2) {
    const char16_t c = static_cast<char16_t>(r[i] | (r[i + 1] << 8));
    if (!c) break;
    s += c;
  }
  return s;
}
// Touches 2 * s.size() + 2 bytes and nothing after them, so the caller must pick an offset with
// that much room. "Ab" at 214 fills 214 to 219, terminator included.
void PutText(std::vector<BYTE>& r, size_t at, const std::u16string& s) {
  for (size_t i = 0; i < s.size(); ++i) {
    r[at + 2 * i] = static_cast<BYTE>(s[i]);
    r[at + 2 * i + 1] = static_cast<BYTE>(s[i] >> 8);
  }
  r[at + 2 * s.size()] = 0;
  r[at + 2 * s.size() + 1] = 0;
}

// A registry value of HKCU read whole; empty when missing.
bool ReadHkcu(const std::u16string& path, const char16_t* name, std::vector<BYTE>* out, DWORD* type = nullptr) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  // The first query passes no buffer and only asks for type and size; the second fetches the
  // bytes. A value of zero length skips the second call and still counts as found. If the key
  // itself does not open, out and type keep what the caller had in them.
  DWORD size = 0;
  DWORD t = 0;
  bool ok = RegQueryValueExW(key, name, nullptr, &t, nullptr, &size) == ERROR_SUCCESS;
  out->assign(size, 0);
  if (ok && size) ok = RegQueryValueExW(key, name, nullptr, &t, out->data(), &size) == ERROR_SUCCESS;
  if (type) *type = t;
  RegCloseKey(key);
  return ok;
}

// Any failure to open counts as absent, not just a missing key.
bool HkcuKeyExists(const std::u16string& path) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

// Makes HKCU\path with an unnamed value of those bytes (none when empty).
void MakeHkcuKey(const std::u16string& path, const std::vector<BYTE>& unnamed, DWORD type = REG_BINARY) {
  HKEY key = nullptr;
  // The call opens a key that exists already, so a test can also use this helper to overwrite the
  // mark of a key the store made. A failed ASSERT leaves only this helper; the calling test runs
  // on.
  ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                           &key, nullptr));
  // A null value name addresses the unnamed value of the key, which is where the store keeps the
  // printer's attributes.
  if (!unnamed.empty()) {
    ASSERT_EQ(ERROR_SUCCESS,
              RegSetValueExW(key, nullptr, 0, type, unnamed.data(), static_cast<DWORD>(unnamed.size())));
  }
  RegCloseKey(key);
}

// Gives each test a model whose base paths and field defaults are known, and a printer handle with
// full access. The helpers that read the identifier need it to be stored first, which the first
// write under the per-user key does.
class UserStoreTest : public FormsTest {
 protected:
  void SetUp() override {
    // Has to run first: the printer handle closed and reopened further down comes from the base
    // class.
    FormsTest::SetUp();
    Builder b;
    b.d.fields[30].texts = {ddc::Text("SOFTWARE\\Test Vendor\\Model")};
    // The per-user key is built below this path. A model without it can store nothing, as
    // WithoutABasePathTextNothingIsStored checks.
    b.d.fields[33].texts = {ddc::Text("Software\\Test Vendor\\Users")};
    // Defaults of a few fields of each section of the settings record.
    b.Feature(DDD_REC_FEATURE, 5129, "User", 1, {{"u", ddc::Value::OfText(ddc::Text("Default User"))}});
    // The tests find these defaults at fixed offsets of the record: 5129 at 76, 5146 at 136, 5159
    // at 396, 5150 at 432, 5178 at 640, 5174 at 730 and 5183 at 980. Changing a value here means
    // changing the expectations there.
    b.Feature(DDD_REC_FEATURE, 5146, "Number", 1, {{"n", ddc::Value::Uint16(9)}});
    b.Feature(DDD_REC_FEATURE, 5159, "Pass code", 1, {{"p", ddc::Value::OfText(ddc::Text("DEFPASS"))}});
    b.Feature(DDD_REC_FEATURE, 5150, "Account", 1, {{"a", ddc::Value::OfText(ddc::Text("Dept"))}});
    b.Feature(DDD_REC_FEATURE, 5178, "Kind", 1, {{"k", ddc::Value::Uint16(3)}});
    b.Feature(DDD_REC_FEATURE, 5174, "Sender", 1, {{"s", ddc::Value::OfText(ddc::Text("Sender"))}});
    b.Feature(DDD_REC_FEATURE, 5183, "Flag", 1, {{"f", ddc::Value::Byte(5)}});
    // A default text longer than its field (5130 holds 4 characters).
    b.Feature(DDD_REC_FEATURE, 5130, "Short", 1, {{"s", ddc::Value::OfText(ddc::Text("ABCDEFGH"))}});
    // A number where the record holds a text (5176, 66 bytes).
    b.Feature(DDD_REC_FEATURE, 5176, "Odd", 1, {{"o", ddc::Value::Uint32(0x41)}});
    // Comes before DDD_OpenModel, which gets only the printer handle and has to find the model
    // data already installed.
    Install(b);
    // The driver's set-up runs with a handle that may write printer data.
    ClosePrinter(printer_);
    PRINTER_DEFAULTSW all{nullptr, nullptr, PRINTER_ALL_ACCESS};
    ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(kPrinterName), &printer_, &all));
    model_.m = DDD_OpenModel(printer_);
    ASSERT_NE(nullptr, model_.m);
  }

  // Only for use after a first write under the per-user key. Without a stored identifier it
  // records a failure, but the test goes on with whatever is in the array.
  std::vector<BYTE> StoredId() {
    BYTE id[16] = {};
    EXPECT_EQ(1, STORE_GetPrnId(printer_, id));
    return Bytes(id, 16);
  }
  // The result is the base, a backslash and the 32 digits of the identifier. It asks the printer
  // anew at each call, so it also fails when the stored identifier is missing.
  std::u16string KeyPath() {
    auto id = StoredId();
    return std::u16string(kBase) + u"\\" + Hex(id.data());
  }

  std::vector<BYTE> Defaults() {
    // The version at offset 0 stays zero because filling in defaults leaves it alone. Tests that
    // save such a record set the version to 4 themselves.
    std::vector<BYTE> r(USI_BYTES, 0);
    EXPECT_EQ(1, DM_DefaultUserSettingInfo(printer_, model_.m, r.data()));
    return r;
  }

  // A second printer of the same driver.
  HANDLE AddPrinter(const char16_t* name) {
    // Zeroed so that the members not set below are null or 0 rather than stray values.
    PRINTER_INFO_2W info{};
    info.pPrinterName = const_cast<LPWSTR>(name);
    info.pDriverName = const_cast<LPWSTR>(kDriverName);
    info.pPortName = const_cast<LPWSTR>(u"IP_10.0.0.8");
    // The null server name means this machine, so the new printer is a local one. The caller owns
    // the handle and closes it with ClosePrinter.
    HANDLE added = AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&info));
    EXPECT_NE(nullptr, added);
    return added;
  }

  // Starts out null because a model can be opened only after SetUp has installed its data.
  forms_test::TableModel model_{nullptr};
};

// ---- identifier ----

TEST_F(UserStoreTest, IdentifierIsTheDigestOfTimeAndNameAndIsMadeOnce) {
  // The time goes into the digest, so the clock is pinned; a running clock would give another
  // identifier at each run.
  root_.Set("clock", "2024-01-02 03:04:05");
  BYTE id[16] = {};
  // This only computes the identifier. Nothing is stored yet, which the failing STORE_GetPrnId
  // further down confirms.
  ASSERT_EQ(1, STORE_MakePrnId(printer_, id));
  EXPECT_EQ(u"9D2C1A32C2D30A049CA7A4769957DF05", Hex(id));  // MD5 of seconds (LE) and UTF-16LE name
  EXPECT_EQ(0, STORE_MakePrnId(printer_, nullptr));
  EXPECT_EQ(0, STORE_MakePrnId(nullptr, id));

  // A second printer in the same second gets another identifier.
  HANDLE other = AddPrinter(u"Second Printer");
  BYTE otherId[16] = {};
  ASSERT_EQ(1, STORE_MakePrnId(other, otherId));
  EXPECT_NE(Bytes(id, 16), Bytes(otherId, 16));
  ClosePrinter(other);

  // The first write under the per-user key stores it; later ones read it,
  // even when the clock has moved on.
  EXPECT_EQ(0, STORE_GetPrnId(printer_, id));
  const DWORD v = 7;
  ASSERT_EQ(1, STORE_WriteUserValue(printer_, model_.m, &v, 4, REG_DWORD, nullptr, u"Status"));
  const auto first = StoredId();
  // The write made the identifier itself, under the same pinned time and for the same name, hence
  // the same digest as above.
  EXPECT_EQ(u"9D2C1A32C2D30A049CA7A4769957DF05", Hex(first.data()));
  // With the new time a freshly made identifier would differ, so equality below proves that the
  // stored one was read. It names the user's key: a changed identifier would cut the user off from
  // everything stored before.
  root_.Set("clock", "2025-06-07 08:09:10");
  ASSERT_EQ(1, STORE_WriteUserValue(printer_, model_.m, &v, 4, REG_DWORD, u"Paper Margin", u"1"));
  EXPECT_EQ(first, StoredId());
  std::vector<BYTE> got;
  EXPECT_TRUE(ReadHkcu(KeyPath(), u"Status", &got));
  EXPECT_TRUE(ReadHkcu(KeyPath() + u"\\Paper Margin", u"1", &got));

  // The stored value is 16 bytes of REG_BINARY.
  DWORD type = 0;
  DWORD needed = 0;
  // Twice the expected length, so a stored value that is somewhat too long shows up in needed
  // instead of failing the call.
  BYTE raw[32];
  ASSERT_EQ(static_cast<DWORD>(ERROR_SUCCESS),
            GetPrinterDataW(printer_, const_cast<LPWSTR>(u"PRNID"), &type, raw, sizeof(raw), &needed));
  EXPECT_EQ(static_cast<DWORD>(REG_BINARY), type);
  EXPECT_EQ(16u, needed);
}

TEST_F(UserStoreTest, AnIdentifierOfAnotherFormIsNeverReplaced) {
  struct Case {
    DWORD type;
    std::vector<BYTE> bytes;
  };
  // 32 digits and the terminator, at two bytes each, make a value of 66 bytes.
  const std::u16string text = u"0123456789abcdef0123456789abcdef";
  const Case cases[] = {
      {REG_SZ, Bytes(text.c_str(), (text.size() + 1) * 2)},  // another component's text form
      {REG_BINARY, std::vector<BYTE>(20, 0xAB)},              // too long
      {REG_BINARY, std::vector<BYTE>(8, 0xAB)},               // too short
      {REG_DWORD, {1, 2, 3, 4}},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(static_cast<DWORD>(ERROR_SUCCESS),
              SetPrinterDataW(printer_, const_cast<LPWSTR>(u"PRNID"), c.type, const_cast<BYTE*>(c.bytes.data()),
                              static_cast<DWORD>(c.bytes.size())));
    BYTE id[16] = {};
    EXPECT_EQ(0, STORE_GetPrnId(printer_, id)) << c.type;
    // A value that is present counts as success even in a form STORE_GetPrnId refuses. The bytes
    // read back below show that it was not overwritten.
    EXPECT_EQ(1, STORE_SetPrnIdIfAbsent(printer_, id));
    // The store still works, with an identifier of its own.
    const DWORD v = 1;
    EXPECT_EQ(1, STORE_WriteUserValue(printer_, model_.m, &v, 4, REG_DWORD, nullptr, u"Status"));
    DWORD type = 0;
    DWORD needed = 0;
    // 128 bytes hold the longest case, the 66 bytes of text; the vector is then cut to the length
    // reported.
    std::vector<BYTE> after(128, 0);
    ASSERT_EQ(static_cast<DWORD>(ERROR_SUCCESS), GetPrinterDataW(printer_, const_cast<LPWSTR>(u"PRNID"), &type,
                                                                 after.data(), 128, &needed));
    after.resize(needed);
    EXPECT_EQ(c.type, type);
    EXPECT_EQ(c.bytes, after);
    // Operations that only read the identifier find none.
    void* data = reinterpret_cast<void*>(1);
    DWORD size = 5;
    // "Status" was written a moment ago, yet the result is 1, not found: the read gets no usable
    // identifier from the printer and does not make one to look under.
    EXPECT_EQ(1, STORE_ReadUserValueAlloc(printer_, model_.m, &data, &size, REG_DWORD, nullptr, u"Status"));
    EXPECT_EQ(nullptr, data);
    EXPECT_EQ(0u, size);
  }
}

TEST_F(UserStoreTest, FormatAndPathsAreCutAsTheirRoomAllows) {
  const BYTE id[16] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF, 0x00, 0x10, 0xF0, 0xFF, 0x5A, 0xA5, 0x0F, 0xE1};
  WCHAR text[40];
  EXPECT_EQ(0, STORE_FormatPrnId(id, text, 0));
  EXPECT_EQ(0, STORE_FormatPrnId(id, nullptr, 33));
  // 33 is the full need, 32 digits and the terminator.
  ASSERT_EQ(1, STORE_FormatPrnId(id, text, 33));
  EXPECT_EQ(u"0123456789ABCDEF0010F0FF5AA50FE1", std::u16string(text));
  // Too little room is not an error: with 5 characters the call still returns 1 and gives four
  // digits and the terminator.
  ASSERT_EQ(1, STORE_FormatPrnId(id, text, 5));
  EXPECT_EQ(u"0123", std::u16string(text));

  struct Case {
    size_t baseLength;
    const char16_t* sub;
    size_t expectedLength;  // of the path built in 260 characters
  };
  // The two limits differ by one. For the identifier the sum must stay below 260: 225 + 1 + 33 =
  // 259 fits, 226 + 1 + 33 = 260 does not. The sub key may use all 260: 213 + 1 + 32 + 1 + 12 =
  // 259 characters and the terminator.
  const Case cases[] = {
      {10, nullptr, 10 + 1 + 32},
      {10, u"Paper Margin", 10 + 1 + 32 + 1 + 12},
      {225, nullptr, 225 + 1 + 32},
      {226, nullptr, 226},  // 226, the separator and 33 reach 260: the base alone
      {213, u"Paper Margin", 213 + 1 + 32 + 1 + 12},  // 260 with the terminator
      {214, u"Paper Margin", 214 + 1 + 32},           // the sub key no longer fits: dropped with its "\"
  };
  for (const Case& c : cases) {
    std::u16string base(c.baseLength, u'k');
    WCHAR path[STORE_KEY_PATH_CHARS + 10];
    STORE_BuildUserKeyPath(base.c_str(), id, c.sub, path, STORE_KEY_PATH_CHARS + 10);
    const std::u16string built(path);
    EXPECT_EQ(c.expectedLength, built.size()) << c.baseLength;
    EXPECT_EQ(base, built.substr(0, c.baseLength));
    // Skipped where the base stands alone. The 33 characters compared are the separator and the 32
    // digits, so a cut identifier would be noticed.
    if (built.size() > c.baseLength) {
      EXPECT_EQ(u"\\0123456789ABCDEF0010F0FF5AA50FE1", built.substr(c.baseLength, 33));
    }
  }
}

// ---- values under the per-user key ----

TEST_F(UserStoreTest, WritingMarksTheKeyWithThePrintersAttributes) {
  // Five bytes, so that the 4-byte buffer used below is too small and the 8-byte one has room to
  // spare.
  const BYTE data[5] = {1, 2, 3, 4, 5};
  ASSERT_EQ(1, STORE_WriteUserValue(printer_, model_.m, data, 5, REG_BINARY, u"Stamps", u"Blob"));
  std::vector<BYTE> got;
  DWORD type = 0;
  ASSERT_TRUE(ReadHkcu(KeyPath() + u"\\Stamps", u"Blob", &got, &type));
  EXPECT_EQ(Bytes(data, 5), got);
  EXPECT_EQ(static_cast<DWORD>(REG_BINARY), type);

  // The printer's own key (not the sub key) gets the attributes.
  auto* info = static_cast<PRINTER_INFO_4W*>(UTIL_GetPrinterInfo(printer_, 4));
  ASSERT_NE(nullptr, info);
  // Copied out before the block is freed; the caller owns what UTIL_GetPrinterInfo returns.
  const DWORD attributes = info->Attributes;
  GlobalFree(info);
  // 0x40 is the attribute bit of a local printer. The clean-up looks for it in the mark, so a key
  // marked without it would never be removed.
  EXPECT_NE(0u, attributes & 0x40);
  ASSERT_TRUE(ReadHkcu(KeyPath(), nullptr, &got, &type));
  EXPECT_EQ(Bytes(&attributes, 4), got);
  EXPECT_EQ(static_cast<DWORD>(REG_BINARY), type);
  std::vector<BYTE> none;
  EXPECT_FALSE(ReadHkcu(KeyPath() + u"\\Stamps", nullptr, &none));

  // An unnamed value already there stays.
  MakeHkcuKey(KeyPath(), {9, 9, 9, 9});
  ASSERT_EQ(1, STORE_WriteUserValue(printer_, model_.m, data, 5, REG_BINARY, nullptr, u"Blob"));
  ASSERT_TRUE(ReadHkcu(KeyPath(), nullptr, &got));
  EXPECT_EQ((std::vector<BYTE>{9, 9, 9, 9}), got);

  // Reading back.
  void* read = nullptr;
  DWORD size = 0;
  // The reading calls return 0 for success, 1 for not found and -1 for bad arguments, whereas the
  // writing and deleting ones return 1 for success. The block handed out belongs to the caller and
  // is released with GlobalFree.
  ASSERT_EQ(0, STORE_ReadUserValueAlloc(printer_, model_.m, &read, &size, REG_BINARY, u"Stamps", u"Blob"));
  EXPECT_EQ(Bytes(data, 5), Bytes(read, size));
  GlobalFree(read);
  BYTE small[4] = {};
  EXPECT_EQ(1, STORE_ReadUserValueInto(printer_, model_.m, small, sizeof(small), nullptr, REG_BINARY, nullptr,
                                       u"Blob"));  // larger than the buffer: not copied
  EXPECT_EQ(Bytes("\0\0\0\0", 4), Bytes(small, 4));
  BYTE room[8] = {};
  DWORD copied = 0;
  EXPECT_EQ(0, STORE_ReadUserValueInto(printer_, model_.m, room, sizeof(room), &copied, REG_BINARY, nullptr, u"Blob"));
  EXPECT_EQ(5u, copied);
  EXPECT_EQ(Bytes(data, 5), Bytes(room, 5));

  // Missing values, arguments and models.
  read = reinterpret_cast<void*>(1);
  size = 3;
  EXPECT_EQ(1, STORE_ReadUserValueAlloc(printer_, model_.m, &read, &size, REG_BINARY, nullptr, u"Nothing"));
  EXPECT_EQ(nullptr, read);
  EXPECT_EQ(0u, size);
  // A missing sub key gives the same answer as a missing value.
  EXPECT_EQ(1, STORE_ReadUserValueAlloc(printer_, model_.m, &read, &size, REG_BINARY, u"NoKey", u"Blob"));
  // A missing model or output pointer is told apart from a missing value by -1.
  EXPECT_EQ(-1, STORE_ReadUserValueAlloc(printer_, nullptr, &read, &size, REG_BINARY, nullptr, u"Blob"));
  EXPECT_EQ(-1, STORE_ReadUserValueAlloc(printer_, model_.m, nullptr, &size, REG_BINARY, nullptr, u"Blob"));
  EXPECT_EQ(-1, STORE_ReadUserValueInto(printer_, model_.m, nullptr, 8, nullptr, REG_BINARY, nullptr, u"Blob"));
  EXPECT_EQ(0, STORE_WriteUserValue(printer_, nullptr, data, 5, REG_BINARY, nullptr, u"Blob"));

  // Deleting: a sub key, a value, then the whole tree.
  EXPECT_EQ(1, STORE_DeleteUserSubKey(printer_, model_.m, u"Stamps"));
  EXPECT_FALSE(HkcuKeyExists(KeyPath() + u"\\Stamps"));
  EXPECT_EQ(1, STORE_DeleteUserValue(printer_, model_.m, nullptr, u"Blob"));
  // Creates two levels of keys in one call, so that the deletion below has a tree to take down and
  // not just a single key.
  EXPECT_EQ(1, STORE_WriteUserValue(printer_, model_.m, data, 5, REG_BINARY, u"Favorite\\UserSel01", u"x"));
  EXPECT_EQ(1, STORE_DeleteUserKey(printer_, model_.m));
  EXPECT_FALSE(HkcuKeyExists(KeyPath()));
  // Only the printer's own key goes; the base path shared by all printers of the user stays.
  EXPECT_TRUE(HkcuKeyExists(kBase));
}

TEST_F(UserStoreTest, WithoutABasePathTextNothingIsStored) {
  // Left without the path texts SetUp adds, so the model opens but gives the store no base path.
  Builder b;
  Install(b, u"C:\\drv\\bare.ddd");
  forms_test::TableModel bare(DDD_OpenModelFromPath(u"C:\\drv\\bare.ddd"));
  ASSERT_NE(nullptr, bare.m);
  const DWORD v = 1;
  EXPECT_EQ(0, STORE_WriteUserValue(printer_, bare.m, &v, 4, REG_DWORD, nullptr, u"Status"));
  void* data = nullptr;
  DWORD size = 0;
  EXPECT_EQ(-1, STORE_ReadUserValueAlloc(printer_, bare.m, &data, &size, REG_DWORD, nullptr, u"Status"));
  HKEY key = nullptr;
  // Failure is 0 here, and the key stays null, so there is nothing to close.
  EXPECT_EQ(0, STORE_OpenUserKey(printer_, bare.m, nullptr, &key));
  EXPECT_EQ(nullptr, key);
}

// A key goes only if its name has 32 hexadecimal digits, its unnamed value is a 4-byte REG_BINARY
// with the local bit, and no printer here has that identifier in binary or text form. Apart from
// the orphan, each case breaks one of these conditions, so a dropped condition shows up by name.
TEST_F(UserStoreTest, CleanUpDeletesOnlyKeysNoPrinterCanOwn) {
  const DWORD v = 1;
  ASSERT_EQ(1, STORE_WriteUserValue(printer_, model_.m, &v, 4, REG_DWORD, nullptr, u"Status"));
  const std::u16string own = KeyPath();

  // Another local printer whose identifier is kept in a text form.
  HANDLE other = AddPrinter(u"Text Id Printer");
  const std::u16string textId = u"00112233445566778899AABBCCDDEEFF";
  ASSERT_EQ(static_cast<DWORD>(ERROR_SUCCESS),
            SetPrinterDataW(other, const_cast<LPWSTR>(u"PRNID"), REG_SZ,
                            reinterpret_cast<BYTE*>(const_cast<char16_t*>(textId.c_str())),
                            static_cast<DWORD>((textId.size() + 1) * 2)));
  ClosePrinter(other);

  // The attributes as a 32-bit number with the low byte first: 0x40 for a local printer, 0x10 for
  // a network connection.
  const std::vector<BYTE> local = {0x40, 0, 0, 0};
  const std::vector<BYTE> remote = {0x10, 0, 0, 0};
  const std::u16string base = std::u16string(kBase) + u"\\";
  struct Case {
    std::u16string name;
    std::vector<BYTE> unnamed;
    DWORD type;
    bool deleted;
  };
  const Case cases[] = {
      {u"AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA", local, REG_BINARY, true},   // an orphan of a local printer
      {u"BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB", remote, REG_BINARY, false}, // a connection's key
      {u"CCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCC", {}, REG_BINARY, false},     // no mark
      {u"DDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDD", {0x40, 0, 0}, REG_BINARY, false},  // not a 4-byte mark
      {u"EEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEE", local, REG_DWORD, false},   // a mark of another type
      {u"Settings", local, REG_BINARY, false},                          // not an identifier's name
      {u"FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF", local, REG_BINARY, false},    // 31 digits: not our text form
      {textId, local, REG_BINARY, false},                               // the text-form printer's
  };
  for (const Case& c : cases) MakeHkcuKey(base + c.name, c.unnamed, c.type);
  // Gives the orphan sub keys, so the clean-up must delete the whole tree to remove it.
  MakeHkcuKey(base + cases[0].name + u"\\Stamps\\Others", {});

  // Without a printer the call runs the clean-up alone and leaves the keys of existing printers in
  // place.
  EXPECT_EQ(1, STORE_DeleteUserKey(nullptr, model_.m));  // one key deleted
  for (const Case& c : cases) EXPECT_EQ(!c.deleted, HkcuKeyExists(base + c.name)) << plat::WideToUtf8(c.name);
  EXPECT_TRUE(HkcuKeyExists(own));

  // Creating a new key under the base path runs the clean-up too.
  MakeHkcuKey(base + cases[0].name, local);
  // The printer's key exists already; the new key that sets off the clean-up is the "Paper Margin"
  // sub key.
  ASSERT_EQ(1, STORE_WriteUserValue(printer_, model_.m, &v, 4, REG_DWORD, u"Paper Margin", u"1"));
  EXPECT_FALSE(HkcuKeyExists(base + cases[0].name));
  EXPECT_TRUE(HkcuKeyExists(own + u"\\Paper Margin"));
}

TEST_F(UserStoreTest, CopyKeyTreeCopiesValuesAndSubKeys) {
  HKEY source = nullptr;
  ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Test Vendor\\Model\\Stamps", 0, nullptr,
                                           0, KEY_ALL_ACCESS, nullptr, &source, nullptr));
  const BYTE blob[3] = {7, 8, 9};
  ASSERT_EQ(ERROR_SUCCESS, RegSetValueExW(source, u"One", 0, REG_BINARY, blob, 3));
  HKEY sub = nullptr;
  ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(source, u"Others\\Deep", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &sub,
                                           nullptr));
  // Eight bytes are the four characters without a terminator. The copy must carry bytes and type
  // over as they are, not treat the value as a string and add one.
  ASSERT_EQ(ERROR_SUCCESS, RegSetValueExW(sub, u"Two", 0, REG_SZ, reinterpret_cast<const BYTE*>(u"0.01"), 8));
  RegCloseKey(sub);
  HKEY target = nullptr;
  // Nothing was written before in this test, so this call both creates the key and stores the
  // identifier that KeyPath needs below. The caller closes the key.
  ASSERT_EQ(1, STORE_OpenUserKey(printer_, model_.m, u"Stamps", &target));
  // The target comes first and the source second; the two may lie in different root keys.
  EXPECT_EQ(1, STORE_CopyKeyTree(target, source));
  RegCloseKey(target);
  RegCloseKey(source);
  std::vector<BYTE> got;
  DWORD type = 0;
  ASSERT_TRUE(ReadHkcu(KeyPath() + u"\\Stamps", u"One", &got));
  EXPECT_EQ(Bytes(blob, 3), got);
  ASSERT_TRUE(ReadHkcu(KeyPath() + u"\\Stamps\\Others\\Deep", u"Two", &got, &type));
  EXPECT_EQ(Bytes(u"0.01", 8), got);
  EXPECT_EQ(static_cast<DWORD>(REG_SZ), type);
}

// ---- the settings record ----

TEST_F(UserStoreTest, RecordLayoutAndDefaults) {
  DWORD n = 0;
  DWORD total = 0;
  for (DWORD section : {USI_SECTION_A, USI_SECTION_B, USI_SECTION_C}) {
    ASSERT_NE(nullptr, DM_GetUserSettingInfoFields(section, &n));
    total += n;
  }
  EXPECT_EQ(22u, total);
  // Sections are named by single flags, A being 2 and C being 4. 3 is not one of them, so there is
  // no table and the count is set to 0.
  EXPECT_EQ(nullptr, DM_GetUserSettingInfoFields(3, &n));
  EXPECT_EQ(0u, n);
  for (DWORD id : {5129u, 5159u, 5182u, 5183u, 5178u}) EXPECT_TRUE(DM_IsUserSettingInfoFeature(id)) << id;
  for (DWORD id : {5128u, 5168u, 5160u, 0u}) EXPECT_FALSE(DM_IsUserSettingInfoFeature(id)) << id;

  std::vector<BYTE> r(USI_BYTES, 0);
  r[0] = 0x77;  // version and model name are left alone
  r[8] = 0x66;
  ASSERT_EQ(1, DM_DefaultUserSettingInfo(printer_, model_.m, r.data()));
  EXPECT_EQ(0x77, r[0]);
  EXPECT_EQ(0x66, r[8]);
  // 7 has the flags of all three sections set.
  EXPECT_EQ(7, Get16(r, 72));
  // Each section is a 2-byte length followed by its data, which places the next one: 74 + 2 + 354
  // = 430, 430 + 2 + 296 = 728, and the last ends at 728 + 2 + 252 = 982.
  EXPECT_EQ(354, Get16(r, 74));
  EXPECT_EQ(296, Get16(r, 430));
  EXPECT_EQ(252, Get16(r, 728));
  EXPECT_EQ(u"Default User", TextAt(r, 76));
  EXPECT_EQ(u"ABCD", TextAt(r, 126));  // cut to the field with its terminator
  // The field takes 126 to 135, four characters and the terminator; 136 already belongs to the
  // next field.
  EXPECT_EQ(0, r[134] | r[135]);
  EXPECT_EQ(9, Get16(r, 136));
  EXPECT_EQ(u"DEFPASS", TextAt(r, 396));
  EXPECT_EQ(u"Dept", TextAt(r, 432));
  EXPECT_EQ(3, Get16(r, 640));
  EXPECT_EQ(u"Sender", TextAt(r, 730));
  EXPECT_EQ(5, r[980]);
  // The number lands as its bytes, low one first, and the rest of the 66-byte field must be zero.
  std::vector<BYTE> odd(66, 0);
  odd[0] = 0x41;
  EXPECT_EQ(odd, std::vector<BYTE>(r.begin() + 830, r.begin() + 896));
  EXPECT_EQ(0, DM_DefaultUserSettingInfo(printer_, nullptr, r.data()));
}

TEST_F(UserStoreTest, OlderRecordsAreConvertedOnReading) {
  const auto defaults = Defaults();
  auto store = [&](const std::vector<BYTE>& stored) {
    // Writes the raw value instead of going through STORE_SaveUserSettingInfo, so records of old
    // or unknown versions can be put in place unchanged.
    ASSERT_EQ(1, STORE_WriteUserValue(printer_, model_.m, stored.data(), static_cast<DWORD>(stored.size()),
                                      REG_BINARY, nullptr, u"UserSettingInfo"));
  };
  auto read = [&](int mark) {
    // Begins with zeros, so a version left untouched by the read shows as 0 in the comparisons.
    std::vector<BYTE> r(USI_BYTES, 0);
    EXPECT_EQ(1, STORE_ReadUserSettingInfo(printer_, model_.m, r.data(), 0, mark));
    return r;
  };

  // Version 1: six fields at their old places.
  std::vector<BYTE> v1(USI_BYTES, 0);
  v1[0] = 1;
  PutText(v1, 72, u"Old Account");
  PutText(v1, 138, u"Old5148");
  PutText(v1, 164, u"Old User");
  PutText(v1, 214, u"Ab");
  // The number 0x1234, low byte first; it is the field that now lies at 136.
  v1[224] = 0x34;
  v1[225] = 0x12;
  PutText(v1, 226, u"Old 5147");
  store(v1);
  auto r = read(0);
  auto expected = defaults;
  expected[0] = 0;  // the version and model name of the target are not touched
  // The old fields follow one another from 72 to 484, and the lengths stay the same while the
  // places change: 72 goes to 432, 164 to 76, 226 to 138. Comparing the whole record also proves
  // that everything else, such as the pass code at 396, keeps its default.
  memcpy(expected.data() + 432, v1.data() + 72, 66);
  memcpy(expected.data() + 498, v1.data() + 138, 26);
  memcpy(expected.data() + 76, v1.data() + 164, 50);
  memcpy(expected.data() + 126, v1.data() + 214, 10);
  memcpy(expected.data() + 136, v1.data() + 224, 2);
  memcpy(expected.data() + 138, v1.data() + 226, 258);
  EXPECT_EQ(expected, r);
  EXPECT_EQ(3, Get16(read(0), 640));
  // With the mark set, field 5178 becomes 7 in place of the model's default of 3.
  EXPECT_EQ(7, Get16(read(1), 640));  // the old-layout mark

  // Versions 2 and 3 keep their section A whole.
  for (BYTE version : {2, 3}) {
    std::vector<BYTE> old(USI_BYTES, 0);
    old[0] = version;
    // Versions 2 and 3 start section A at 74, without the length in front. The pattern changes
    // from byte to byte, so a block copied two bytes off would not match.
    for (size_t i = 74; i < 74 + 354; ++i) old[i] = static_cast<BYTE>(i * 7);
    store(old);
    r = read(1);
    EXPECT_EQ(Bytes(old.data() + 74, 354), Bytes(r.data() + 76, 354)) << int(version);
    // The length must be the new layout's own and not the old data that stood at 74.
    EXPECT_EQ(354, Get16(r, 74));
    // The mark affects version 2 only. Version 3 has a value of its own at 640, here 0 as the loop
    // above did not fill it, and that value wins.
    EXPECT_EQ(version == 2 ? 7 : Get16(old, 640), Get16(r, 640)) << int(version);
  }

  // Version 3 moves its later fields.
  std::vector<BYTE> v3(USI_BYTES, 0);
  v3[0] = 3;
  // Two fields move up by 88, 642 to 730 and 892 to 980, while 808 moves down to 642. Since 642 is
  // both an old and a new place, source and target must not be mixed during the conversion.
  PutText(v3, 642, u"Sender3");
  PutText(v3, 808, u"Field5180");
  v3[892] = 0x42;
  store(v3);
  r = read(0);
  EXPECT_EQ(u"Sender3", TextAt(r, 730));
  EXPECT_EQ(u"Field5180", TextAt(r, 642));
  EXPECT_EQ(0x42, r[980]);

  // Unknown versions read as the defaults.
  for (BYTE version : {0, 5}) {
    std::vector<BYTE> bad(USI_BYTES, 0x5A);
    bad[0] = version;
    // The version takes more than one byte. Without this line the filler would make it 0x5A05
    // instead of 5.
    bad[1] = 0;
    store(bad);
    r = read(0);
    auto want = defaults;
    want[0] = 0;
    EXPECT_EQ(want, r) << int(version);
  }

  // A record too short for its version is no record of that version.
  std::vector<BYTE> shortV1(100, 0);
  shortV1[0] = 1;
  std::vector<BYTE> target = defaults;
  // The old fields reach up to 484, so 100 bytes cannot hold them. The call returns 0 and must
  // leave the target as it was.
  EXPECT_EQ(0, DM_UpgradeUserSettingInfo(shortV1.data(), 100, target.data(), 0));
  EXPECT_EQ(defaults, target);
}

TEST_F(UserStoreTest, PrinterWideCopyGivesSectionAAndNoPassCode) {
  auto record = Defaults();
  record[0] = 4;
  PutText(record, 76, u"Shared User");
  PutText(record, 396, u"U0VDUkVU");  // a scrambled pass code
  PutText(record, 524, u"UEFTUzI=");
  PutText(record, 432, u"Shared Account");
  ASSERT_EQ(1, STORE_SaveUserSettingInfo(printer_, model_.m, record.data(), USI_PRINTER_WIDE | USI_SECTION_A));
  // Saving rewrites the flags in the caller's record: the defaults had 7, and only section A was
  // saved.
  EXPECT_EQ(2, Get16(record, 72));

  // What is stored printer-wide holds no pass code.
  std::vector<BYTE> stored(USI_BYTES, 0);
  // Goes in as the room available and comes back as the size stored.
  DWORD size = USI_BYTES;
  ASSERT_EQ(1, STORE_ReadChunksByKind(printer_, STORE_KIND_USER_SETTING_INFO, stored.data(), &size));
  EXPECT_EQ(static_cast<DWORD>(USI_BYTES), size);
  auto expected = record;
  // Both pass code fields are 34 bytes long, one at the end of section A and one in section B. The
  // rest of the record is stored whole, even the account of section B; the flags keep it from
  // being used.
  memset(expected.data() + 396, 0, 34);
  memset(expected.data() + 524, 0, 34);
  EXPECT_EQ(expected, stored);

  // A user without a record of their own gets section A from it.
  std::vector<BYTE> r(USI_BYTES, 0);
  ASSERT_EQ(1, STORE_ReadUserSettingInfo(printer_, model_.m, r.data(), 0, 0));
  EXPECT_EQ(2, Get16(r, 72));
  EXPECT_EQ(u"Shared User", TextAt(r, 76));
  EXPECT_EQ(u"DEFPASS", TextAt(r, 396));  // the default, never another user's
  EXPECT_EQ(u"Dept", TextAt(r, 432));     // sections B and C are the defaults
  EXPECT_EQ(u"Sender", TextAt(r, 730));
  // Reading the printer-wide copy must not create a record for the user.
  EXPECT_EQ(0, STORE_HasUserSettingInfo(printer_, model_.m));
}

TEST_F(UserStoreTest, SavingSomeSectionsKeepsTheStoredOthers) {
  auto stored = Defaults();
  stored[0] = 4;
  stored[72] = 2 | 4;  // sections A and C present
  PutText(stored, 76, u"Stored A");
  PutText(stored, 432, u"Stored B");
  PutText(stored, 730, u"Stored C");
  ASSERT_EQ(1, STORE_SaveUserSettingInfo(printer_, model_.m, stored.data(), USI_SECTIONS_ALL));
  ASSERT_EQ(1, STORE_HasUserSettingInfo(printer_, model_.m));

  auto update = Defaults();
  update[0] = 4;
  PutText(update, 76, u"New A");
  PutText(update, 432, u"New B");
  PutText(update, 730, u"New C");
  // All three sections of the record differ from the stored ones, but only B is named, so A and C
  // must come back from the stored record.
  ASSERT_EQ(1, STORE_SaveUserSettingInfo(printer_, model_.m, update.data(), USI_SECTION_B));
  std::vector<BYTE> got;
  ASSERT_TRUE(ReadHkcu(KeyPath(), u"UserSettingInfo", &got));
  ASSERT_EQ(static_cast<size_t>(USI_BYTES), got.size());
  EXPECT_EQ(u"Stored A", TextAt(got, 76));
  EXPECT_EQ(u"New B", TextAt(got, 432));
  EXPECT_EQ(u"Stored C", TextAt(got, 730));
  EXPECT_EQ(7, Get16(got, 72));  // the saved section joins the stored ones
  // The merged result is written back into the caller's buffer: its "New A" has become "Stored A".
  // A caller who still needs the old contents must copy them first.
  EXPECT_EQ(got, update);        // the caller's record is what was stored

  // Without a stored record the flags are the sections saved.
  ASSERT_EQ(1, STORE_DeleteUserSettingInfo(printer_, model_.m));
  EXPECT_EQ(0, STORE_DeleteUserSettingInfo(printer_, model_.m));
  auto fresh = Defaults();
  fresh[0] = 4;
  ASSERT_EQ(1, STORE_SaveUserSettingInfo(printer_, model_.m, fresh.data(), USI_SECTION_C));
  ASSERT_TRUE(ReadHkcu(KeyPath(), u"UserSettingInfo", &got));
  // The record passed in had flags 7. They are replaced by the sections really saved, here only C.
  EXPECT_EQ(4, Get16(got, 72));

  // Loading with section A wanted: the record lacks it, the printer-wide
  // copy (or the defaults) gives it.
  auto shared = Defaults();
  shared[0] = 4;
  PutText(shared, 76, u"Printer A");
  ASSERT_EQ(1, STORE_SaveUserSettingInfo(printer_, model_.m, shared.data(), USI_PRINTER_WIDE | USI_SECTION_A));
  std::vector<BYTE> r(USI_BYTES, 0);
  ASSERT_EQ(1, STORE_LoadUserSettingInfo(printer_, model_.m, r.data(), USI_SECTION_A, 0));
  // The user's record brings C, which is 4, and the printer-wide copy adds A, which is 2.
  EXPECT_EQ(4 | 2, Get16(r, 72));
  EXPECT_EQ(u"Printer A", TextAt(r, 76));
  ASSERT_EQ(1, STORE_DeleteChunksByKind(printer_, STORE_KIND_USER_SETTING_INFO));
  // The buffer still holds "Printer A" from the load before, so finding the default shows that
  // section A was filled in anew. The flag of A is set in this case as well.
  ASSERT_EQ(1, STORE_LoadUserSettingInfo(printer_, model_.m, r.data(), USI_SECTION_A, 0));
  EXPECT_EQ(u"Default User", TextAt(r, 76));
  EXPECT_EQ(4 | 2, Get16(r, 72));
}

}  // namespace

namespace {

// The caller's second buffer against the printer-wide one.
TEST_F(UserStoreTest, PrinterOptionChangesResetSectionC) {
  std::vector<BYTE> printerWide(DM_SECOND_BUFFER_BYTES, 0);
  DM_FillDefaults(model_.m, nullptr, printerWide.data(), u"DummyName");
  DM_SetValueTyped(nullptr, printerWide.data(), 5168, DMT_INT32, 1);
  ASSERT_EQ(1, STORE_WriteChunksByKind(printer_, printerWide.data(), DM_SECOND_BUFFER_BYTES, STORE_KIND_PRINTER_DATA));

  std::vector<BYTE> mine(DM_SECOND_BUFFER_BYTES, 0);
  // The user's buffer is derived from the printer-wide one just stored, so both agree on the
  // printer's options at first.
  ASSERT_EQ(1, DM_GetUpgradedPrinterSettings(printer_, mine.data(), model_.m));
  const std::u16string own = u"My Sender";
  ASSERT_EQ(DMR_OK, DM_SetValueTyped(nullptr, mine.data(), 5174, DMT_TEXT, own.c_str()));
  // Starts as TRUE so that the call has to write FALSE itself.
  BOOL changed = TRUE;
  auto before = mine;
  ASSERT_EQ(1, DM_SyncPrinterOptions(printer_, model_.m, mine.data(), &changed));
  // The user's own sender text differs from the default, but it is not a printer option and so
  // neither counts as a change nor gets reset.
  EXPECT_FALSE(changed);
  EXPECT_EQ(before, mine);

  // Now an option differs from the printer-wide buffer. The next call reports it and puts the
  // sender back to the model's default, losing the user's text.
  ASSERT_EQ(DMR_OK, DM_SetValueTyped(nullptr, mine.data(), 5169, DMT_INT32, 5));
  ASSERT_EQ(1, DM_SyncPrinterOptions(printer_, model_.m, mine.data(), &changed));
  EXPECT_TRUE(changed);
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  DM_VALUE_SLOT slot;
  slot.u = 0;
  ASSERT_EQ(DMR_OK, DM_GetValue(5174, nullptr, mine.data(), &type, &length, &slot));
  EXPECT_EQ(u"Sender", std::u16string(static_cast<const char16_t*>(slot.p)));
  EXPECT_EQ(0, DM_SyncPrinterOptions(printer_, nullptr, mine.data(), &changed));
}

}  // namespace

namespace {

// What one user keeps per printer is that user's alone: the hive of the
// current user is not readable by others.
TEST_F(UserStoreTest, TheUsersStoreIsReadableByTheOwnerOnly) {
  const DWORD v = 1;
  // A write has to come first, so that there is a hive file to examine.
  ASSERT_EQ(1, STORE_WriteUserValue(printer_, model_.m, &v, 4, REG_DWORD, nullptr, u"Status"));
  struct stat st {};
  ASSERT_EQ(0, stat((root_.path() + "/registry/HKCU.hive").c_str(), &st));
  // The mask drops the file type bits and leaves the permissions: read and write for the owner,
  // nothing for group and others.
  EXPECT_EQ(0600u, st.st_mode & 0777u);
}

}  // namespace
