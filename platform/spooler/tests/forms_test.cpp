// Forms: the built-in list with its paper codes and sizes, and the forms
// that users and drivers add, change and delete.
#include <gtest/gtest.h>

#include <set>

#include "plat/sysroot.h"
#include "spooler_fixture.h"
#include "win/locale.h"
#include "win/registry.h"

namespace {

// Runs the form calls against a real printer handle: SetUp installs a driver, adds printer P and
// keeps its handle in h_, which the helpers and tests then use. Forms reads the whole list back,
// while Form and Add build one record and submit it. The built-in forms fill indexes 0 to 117 and
// added forms follow them, so the tests find user forms by position from 118 on. A refused call is
// judged by its return value and by GetLastError read straight after it.
class FormsTest : public spltest::SpoolerTest {
 protected:
  void SetUp() override {
    InstallDriver();
    AddPrinter(u"P");
    h_ = Open(u"P");
  }
  // Every form as (flags, name, size, area).
  std::vector<FORM_INFO_1W> Forms(std::vector<BYTE>* keep) {
    // Filled by the lambda as a side effect. The byte size of the answer cannot replace it,
    // because the names lie in the same buffer behind the records.
    DWORD count = 0;
    *keep = Fetch([&](LPBYTE b, DWORD n, LPDWORD need) { return EnumFormsW(h_, 1, b, n, need, &count); });
    auto* f = reinterpret_cast<FORM_INFO_1W*>(keep->data());
    // The records are copied but their pName pointers still lead into *keep, so the caller must
    // hold that buffer as long as it reads names, and refilling it invalidates an earlier list.
    return std::vector<FORM_INFO_1W>(f, f + count);
  }
  // The printable area covers the whole sheet, so a zero cx makes both the size and the area
  // empty. Lengths are thousandths of a millimetre: 210000 is 210 mm.
  static FORM_INFO_1W Form(const char16_t* name, LONG cx, LONG cy, DWORD flags = FORM_USER) {
    return FORM_INFO_1W{flags, const_cast<LPWSTR>(name), {cx, cy}, {0, 0, cx, cy}};
  }
  // Taking the record by value lets callers pass a temporary and still gives AddFormW an address
  // to read from.
  BOOL Add(FORM_INFO_1W f) { return AddFormW(h_, 1, reinterpret_cast<LPBYTE>(&f)); }
  HANDLE h_ = nullptr;
};

TEST_F(FormsTest, BuiltinListHoldsThePaperCodesInOrder) {
  std::vector<BYTE> keep;
  std::vector<FORM_INFO_1W> forms = Forms(&keep);
  // An ASSERT, since a shorter list must end the test before the paper codes below are used as
  // indexes.
  ASSERT_EQ(118u, forms.size());
  std::set<std::u16string> folded;
  for (const auto& f : forms) {
    EXPECT_EQ(static_cast<DWORD>(FORM_BUILTIN), f.Flags);
    std::u16string name = f.pName;
    // With its terminator a name of 31 characters fills the 32 characters that a device mode has
    // for a form name.
    EXPECT_LE(name.size(), 31u);
    EXPECT_EQ(0, f.ImageableArea.left);
    EXPECT_EQ(0, f.ImageableArea.top);
    EXPECT_EQ(f.Size.cx, f.ImageableArea.right);
    EXPECT_EQ(f.Size.cy, f.ImageableArea.bottom);
    // Upper-casing first makes the set refuse names that differ only in case. Lookups ignore case,
    // so two such names could not be told apart.
    CharUpperW(&name[0]);
    EXPECT_TRUE(folded.insert(name).second) << plat::WideToUtf8(f.pName);
  }
  // Form number (index + 1) is the device mode's paper code.
  struct Row {
    int code;
    const char16_t* name;
    // Width and height stay as the form defines them, without sorting by length: Tabloid is 279400
    // by 431800 and Ledger is the same sheet turned.
    LONG cx, cy;
  } rows[] = {
      {1, u"Letter", 215900, 279400},       {3, u"Tabloid", 279400, 431800},
      {4, u"Ledger", 431800, 279400},       {5, u"Legal", 215900, 355600},
      {7, u"Executive", 184150, 266700},    {8, u"A3", 297000, 420000},
      {9, u"A4", 210000, 297000},           {11, u"A5", 148000, 210000},
      {12, u"B4 (JIS)", 257000, 364000},    {13, u"B5 (JIS)", 182000, 257000},
      {19, u"Envelope #9", 98425, 225425},  {20, u"Envelope #10", 104775, 241300},
      {26, u"E size sheet", 863600, 1117600}, {27, u"Envelope DL", 110000, 220000},
      {28, u"Envelope C5", 162000, 229000}, {34, u"Envelope B5", 176000, 250000},
      {35, u"Envelope B6", 176000, 125000}, {37, u"Envelope Monarch", 98425, 190500},
      {38, u"6 3/4 Envelope", 92075, 165100}, {39, u"US Std Fanfold", 377825, 279400},
      {41, u"German Legal Fanfold", 215900, 330200}, {42, u"B4 (ISO)", 250000, 353000},
      {47, u"Envelope Invite", 220000, 220000}, {70, u"A6", 105000, 148000},
      {88, u"B6 (JIS)", 128000, 182000},    {118, u"PRC Envelope #10 Rotated", 458000, 324000},
  };
  for (const Row& r : rows) {
    // Code 9 reads forms[8], which must be A4, and code 118 reads the last entry, forms[117].
    const FORM_INFO_1W& f = forms[static_cast<size_t>(r.code - 1)];
    EXPECT_EQ(std::u16string(r.name), f.pName) << r.code;
    EXPECT_EQ(r.cx, f.Size.cx) << r.code;
    EXPECT_EQ(r.cy, f.Size.cy) << r.code;
  }
}

TEST_F(FormsTest, GetFormAnswersByNameWithTheSizeProtocol) {
  std::vector<BYTE> buf = Fetch([&](LPBYTE b, DWORD n, LPDWORD need) {
    return GetFormW(h_, const_cast<LPWSTR>(u"a4"), 1, b, n, need);
  });
  // The record is followed by its name: "A4" and the terminator are three 2-byte characters, hence
  // 6. The answer carries the stored spelling, although "a4" was asked for.
  ASSERT_EQ(sizeof(FORM_INFO_1W) + 6, buf.size());
  auto* f = reinterpret_cast<FORM_INFO_1W*>(buf.data());
  EXPECT_EQ(std::u16string(u"A4"), f->pName);
  EXPECT_EQ(210000, f->Size.cx);
  EXPECT_EQ(static_cast<DWORD>(FORM_BUILTIN), f->Flags);

  // A missing form answers no size: callers test for a form this way.
  DWORD needed = 99;
  EXPECT_FALSE(GetFormW(h_, const_cast<LPWSTR>(u"No Such Form"), 1, nullptr, 0, &needed));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_FORM_NAME), GetLastError());
  EXPECT_EQ(0u, needed);
  // The name is a valid one here, so the refusal can only come from the level.
  EXPECT_FALSE(GetFormW(h_, const_cast<LPWSTR>(u"A4"), 2, nullptr, 0, &needed));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_LEVEL), GetLastError());
}

TEST_F(FormsTest, UserFormsAreAddedChangedAndDeletedBuiltinOnesAreNot) {
  // All four edges lie inside the sheet and differ from each other, so a mixed-up field would show
  // in the list or in the stored bytes.
  FORM_INFO_1W custom{FORM_PRINTER, const_cast<LPWSTR>(u"Custom 1"), {100000, 200000}, {4000, 5000, 96000, 195000}};
  ASSERT_TRUE(Add(custom)) << GetLastError();
  ASSERT_TRUE(Add(Form(u"Banner", 210000, 900000)));
  plat::ResetMachineState();

  std::vector<BYTE> keep;
  std::vector<FORM_INFO_1W> forms = Forms(&keep);
  // 118 built-in forms and the two just added. The ASSERT also guards the reads at 118 and 119.
  ASSERT_EQ(120u, forms.size());
  EXPECT_EQ(std::u16string(u"Custom 1"), forms[118].pName);
  EXPECT_EQ(static_cast<DWORD>(FORM_PRINTER), forms[118].Flags);
  EXPECT_EQ(100000, forms[118].Size.cx);
  EXPECT_EQ(4000, forms[118].ImageableArea.left);
  EXPECT_EQ(195000, forms[118].ImageableArea.bottom);
  EXPECT_EQ(std::u16string(u"Banner"), forms[119].pName);

  // Stored as one value of the machine's Forms key: flags, size, area.
  HKEY k = nullptr;
  ASSERT_EQ(ERROR_SUCCESS,
            RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"SYSTEM\\CurrentControlSet\\Control\\Print\\Forms", 0, KEY_READ, &k));
  // Larger than the 28 bytes expected, so a value that is somewhat too long still reads
  // successfully and is caught by the size check.
  BYTE stored[64];
  DWORD type = 0, size = sizeof stored;
  ASSERT_EQ(ERROR_SUCCESS, RegQueryValueExW(k, u"Custom 1", nullptr, &type, stored, &size));
  RegCloseKey(k);
  EXPECT_EQ(static_cast<DWORD>(REG_BINARY), type);
  const BYTE expected[28] = {2, 0, 0, 0, 0xA0, 0x86, 0x01, 0, 0x40, 0x0D, 0x03, 0,    0xA0, 0x0F,
                             0, 0, 0x88, 0x13, 0, 0,    0x00, 0x77, 0x01, 0, 0xB8, 0xF9, 0x02, 0};
  // Seven 4-byte fields make 28 bytes: flags, two lengths and four edges. Checking the size first
  // keeps memcmp within what the query filled.
  ASSERT_EQ(sizeof expected, size);
  EXPECT_EQ(0, std::memcmp(expected, stored, size));

  // Changing keeps the form's name and place.
  FORM_INFO_1W changed = Form(u"ignored", 120000, 220000, FORM_USER);
  ASSERT_TRUE(SetFormW(h_, const_cast<LPWSTR>(u"custom 1"), 1, reinterpret_cast<LPBYTE>(&changed)));
  forms = Forms(&keep);
  EXPECT_EQ(std::u16string(u"Custom 1"), forms[118].pName);
  EXPECT_EQ(static_cast<DWORD>(FORM_USER), forms[118].Flags);
  EXPECT_EQ(120000, forms[118].Size.cx);

  ASSERT_TRUE(DeleteFormW(h_, const_cast<LPWSTR>(u"Custom 1")));
  forms = Forms(&keep);
  ASSERT_EQ(119u, forms.size());
  // The list closes up after a deletion, so Banner moves from index 119 to 118.
  EXPECT_EQ(std::u16string(u"Banner"), forms[118].pName);

  // Built-in forms stay as they are.
  EXPECT_FALSE(DeleteFormW(h_, const_cast<LPWSTR>(u"A4")));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_PARAMETER), GetLastError());
  EXPECT_FALSE(SetFormW(h_, const_cast<LPWSTR>(u"letter"), 1, reinterpret_cast<LPBYTE>(&changed)));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_PARAMETER), GetLastError());
  EXPECT_FALSE(DeleteFormW(h_, const_cast<LPWSTR>(u"Custom 1")));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_FORM_NAME), GetLastError());
  EXPECT_FALSE(SetFormW(h_, const_cast<LPWSTR>(u"Custom 1"), 1, reinterpret_cast<LPBYTE>(&changed)));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_FORM_NAME), GetLastError());
}

TEST_F(FormsTest, AddFormRefusals) {
  // Gives the "MINE" row a user form to collide with, as "a4" collides with a built-in one.
  ASSERT_TRUE(Add(Form(u"Mine", 100000, 100000)));
  // Each row breaks one rule. The digits are 32 characters, one too many. The areas pass the right
  // edge by one (1001 of 1000), have no width (500 to 500) or start at -1. The last two rows carry
  // flags a caller may not use.
  struct Case {
    FORM_INFO_1W form;
    DWORD error;
  } cases[] = {
      {Form(u"a4", 1000, 1000), ERROR_FILE_EXISTS},
      {Form(u"MINE", 1000, 1000), ERROR_FILE_EXISTS},
      {Form(u"Forms\\X", 1000, 1000), ERROR_INVALID_FORM_NAME},
      {Form(u"", 1000, 1000), ERROR_INVALID_FORM_NAME},
      {Form(nullptr, 1000, 1000), ERROR_INVALID_FORM_NAME},
      {Form(u"12345678901234567890123456789012", 1000, 1000), ERROR_INVALID_FORM_NAME},
      {Form(u"X", 0, 1000), ERROR_INVALID_FORM_SIZE},
      {FORM_INFO_1W{FORM_USER, const_cast<LPWSTR>(u"X"), {1000, 1000}, {0, 0, 1001, 1000}}, ERROR_INVALID_FORM_SIZE},
      {FORM_INFO_1W{FORM_USER, const_cast<LPWSTR>(u"X"), {1000, 1000}, {500, 0, 500, 1000}}, ERROR_INVALID_FORM_SIZE},
      {FORM_INFO_1W{FORM_USER, const_cast<LPWSTR>(u"X"), {1000, 1000}, {-1, 0, 1000, 1000}}, ERROR_INVALID_FORM_SIZE},
      {Form(u"X", 1000, 1000, FORM_BUILTIN), ERROR_INVALID_PARAMETER},
      {Form(u"X", 1000, 1000, 8), ERROR_INVALID_PARAMETER},
  };
  for (Case& c : cases) {
    // One row has a null name, so the message needs a substitute text.
    EXPECT_FALSE(Add(c.form)) << plat::WideToUtf8(c.form.pName ? c.form.pName : u"<null>");
    EXPECT_EQ(c.error, GetLastError()) << plat::WideToUtf8(c.form.pName ? c.form.pName : u"<null>");
  }
  EXPECT_TRUE(Add(Form(u"1234567890123456789012345678901", 1000, 1000)));  // 31 characters
  EXPECT_FALSE(AddFormW(h_, 1, nullptr));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_PARAMETER), GetLastError());
  FORM_INFO_1W f = Form(u"Y", 1000, 1000);
  EXPECT_FALSE(AddFormW(h_, 2, reinterpret_cast<LPBYTE>(&f)));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_LEVEL), GetLastError());

  // Comes last because the adds above need the right. The record f and the form "Mine" are both
  // acceptable, which leaves the missing right as the only ground for refusal.
  plat::spooler::SetUserIsPrinterAdmin(false);
  EXPECT_FALSE(Add(f));
  EXPECT_EQ(static_cast<DWORD>(ERROR_ACCESS_DENIED), GetLastError());
  EXPECT_FALSE(DeleteFormW(h_, const_cast<LPWSTR>(u"Mine")));
  EXPECT_EQ(static_cast<DWORD>(ERROR_ACCESS_DENIED), GetLastError());
}

}  // namespace
