// Printer data: exact bytes and types, the size answers, keys below the
// printer, enumeration and the rights needed to change it.
#include <gtest/gtest.h>

#include "plat/sysroot.h"
#include "spooler_fixture.h"
#include "win/registry.h"

namespace {

// Drives the printer data calls through two handles on one printer: one with all access, which
// writes, and one with use rights, which reads and whose writes must be refused. SetUp installs
// the driver first, because a printer can't be added without a known one. Bytes go in through Set
// or the Ex call and are read back through the plain form, the Ex form, enumeration or the
// registry, so the tests show that these agree. The last test reads the change count before and
// after each step and compares the two.
class PrinterDataTest : public spltest::SpoolerTest {
 protected:
  void SetUp() override {
    InstallDriver();
    AddPrinter(u"P");
    admin_ = Open(u"P", PRINTER_ALL_ACCESS);
    use_ = Open(u"P");
  }
  // The length passed is bytes.size(), so zeros inside the string are stored and no terminator is
  // added: "abc" goes in as 3 bytes, even as REG_SZ.
  DWORD Set(const char16_t* name, DWORD type, const std::string& bytes) {
    return SetPrinterDataW(admin_, const_cast<LPWSTR>(name), type,
                           reinterpret_cast<LPBYTE>(const_cast<char*>(bytes.data())), static_cast<DWORD>(bytes.size()));
  }
  HANDLE admin_ = nullptr;
  HANDLE use_ = nullptr;
};

TEST_F(PrinterDataTest, ValuesKeepTheirBytesAndTypesWithTheSizeAnswers) {
  // The explicit length 7 is needed: built from the literal alone, the string would end at the
  // first zero and hold one byte.
  const std::string chunk("\x01\x00\xFF\x7F\x00\x00\x10", 7);
  // "PRN" in 16-bit units: three characters and the terminator at 2 bytes each make 8 bytes.
  const std::string text("P\0R\0N\0\0\0", 8);
  ASSERT_EQ(static_cast<DWORD>(ERROR_SUCCESS), Set(u"PrinterData1", REG_BINARY, chunk));
  ASSERT_EQ(static_cast<DWORD>(ERROR_SUCCESS), Set(u"PRNID", REG_SZ, text));
  ASSERT_EQ(static_cast<DWORD>(ERROR_SUCCESS), Set(u"Empty", REG_BINARY, std::string()));
  plat::ResetMachineState();

  // A size query answers ERROR_MORE_DATA with the size and the type.
  DWORD type = 0, needed = 0;
  EXPECT_EQ(static_cast<DWORD>(ERROR_MORE_DATA),
            GetPrinterDataW(use_, const_cast<LPWSTR>(u"PrinterData1"), &type, nullptr, 0, &needed));
  EXPECT_EQ(7u, needed);
  EXPECT_EQ(static_cast<DWORD>(REG_BINARY), type);
  // The buffer is filled with 0xCD so that stray writes show. A size of 6 is one byte short of the
  // 7 stored, and the failed call must leave all 16 bytes as they were, with no partial copy.
  std::vector<BYTE> buf(16, 0xCD);
  EXPECT_EQ(static_cast<DWORD>(ERROR_MORE_DATA),
            GetPrinterDataW(use_, const_cast<LPWSTR>(u"PrinterData1"), &type, buf.data(), 6, &needed));
  EXPECT_EQ(std::vector<BYTE>(16, 0xCD), buf);
  // The name is given in lower case on purpose: value names compare without case. The exact size,
  // 7, is enough, and the byte behind it must still be 0xCD.
  EXPECT_EQ(static_cast<DWORD>(ERROR_SUCCESS),
            GetPrinterDataW(use_, const_cast<LPWSTR>(u"printerdata1"), &type, buf.data(), 7, &needed));
  EXPECT_EQ(chunk, std::string(reinterpret_cast<char*>(buf.data()), 7));
  EXPECT_EQ(0xCD, buf[7]);

  EXPECT_EQ(static_cast<DWORD>(ERROR_SUCCESS),
            GetPrinterDataW(use_, const_cast<LPWSTR>(u"PRNID"), &type, buf.data(), 16, &needed));
  EXPECT_EQ(static_cast<DWORD>(REG_SZ), type);
  EXPECT_EQ(8u, needed);
  EXPECT_EQ(text, std::string(reinterpret_cast<char*>(buf.data()), 8));
  // An empty value needs no room, so the call that is a size query elsewhere succeeds here instead
  // of answering ERROR_MORE_DATA. The type pointer may be null.
  EXPECT_EQ(static_cast<DWORD>(ERROR_SUCCESS),
            GetPrinterDataW(use_, const_cast<LPWSTR>(u"Empty"), nullptr, nullptr, 0, &needed));
  EXPECT_EQ(0u, needed);

  EXPECT_EQ(static_cast<DWORD>(ERROR_FILE_NOT_FOUND),
            GetPrinterDataW(use_, const_cast<LPWSTR>(u"Missing"), &type, buf.data(), 16, &needed));
  // A null buffer is accepted as a size query only together with size 0; with size 16 it is a bad
  // parameter. The pointer for the needed size is required even when the buffer is large enough.
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_PARAMETER),
            GetPrinterDataW(use_, const_cast<LPWSTR>(u"PRNID"), &type, nullptr, 16, &needed));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_PARAMETER),
            GetPrinterDataW(use_, const_cast<LPWSTR>(u"PRNID"), &type, buf.data(), 16, nullptr));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_HANDLE),
            GetPrinterDataW(reinterpret_cast<HANDLE>(0x1234), const_cast<LPWSTR>(u"PRNID"), &type, buf.data(), 16,
                            &needed));

  // The values live below the printer's key "PrinterDriverData".
  HKEY k = nullptr;
  ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExW(HKEY_LOCAL_MACHINE,
                                         u"SYSTEM\\CurrentControlSet\\Control\\Print\\Printers\\P\\PrinterDriverData",
                                         0, KEY_READ, &k));
  DWORD size = sizeof buf;
  EXPECT_EQ(ERROR_SUCCESS, RegQueryValueExW(k, u"PrinterData1", nullptr, &type, buf.data(), &size));
  EXPECT_EQ(7u, size);
  RegCloseKey(k);
}

TEST_F(PrinterDataTest, ChangesNeedAdministerRights) {
  DWORD v = 7;
  EXPECT_EQ(static_cast<DWORD>(ERROR_ACCESS_DENIED),
            SetPrinterDataW(use_, const_cast<LPWSTR>(u"X"), REG_DWORD, reinterpret_cast<LPBYTE>(&v), 4));
  EXPECT_EQ(static_cast<DWORD>(ERROR_ACCESS_DENIED),
            SetPrinterDataExW(use_, u"PrinterDriverData", u"X", REG_DWORD, reinterpret_cast<LPBYTE>(&v), 4));
  // The value has to exist before use_ tries to delete it, so that the refusal below is about
  // rights and not about a missing name.
  ASSERT_EQ(static_cast<DWORD>(ERROR_SUCCESS),
            SetPrinterDataW(admin_, const_cast<LPWSTR>(u"X"), REG_DWORD, reinterpret_cast<LPBYTE>(&v), 4));
  EXPECT_EQ(static_cast<DWORD>(ERROR_ACCESS_DENIED), DeletePrinterDataW(use_, const_cast<LPWSTR>(u"X")));
  EXPECT_EQ(static_cast<DWORD>(ERROR_SUCCESS), DeletePrinterDataW(admin_, const_cast<LPWSTR>(u"X")));
  // Deleting is not idempotent: the second call reports that the value is gone.
  EXPECT_EQ(static_cast<DWORD>(ERROR_FILE_NOT_FOUND), DeletePrinterDataW(admin_, const_cast<LPWSTR>(u"X")));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_PARAMETER),
            SetPrinterDataW(admin_, const_cast<LPWSTR>(u"X"), REG_BINARY, nullptr, 4));
}

TEST_F(PrinterDataTest, KeysBelowThePrinter) {
  const char16_t text[] = u"A4";
  // sizeof text counts the terminator, so 6 bytes are stored: two characters and the zero, 2 bytes
  // each. The needed size below must be the same 6.
  ASSERT_EQ(static_cast<DWORD>(ERROR_SUCCESS),
            SetPrinterDataExW(admin_, u"PrinterDriverData\\UserInfo", u"PaperSize", REG_SZ,
                              reinterpret_cast<LPBYTE>(const_cast<char16_t*>(text)), sizeof text));
  WCHAR out[8] = {};
  DWORD type = 0, needed = 0;
  EXPECT_EQ(static_cast<DWORD>(ERROR_SUCCESS), GetPrinterDataExW(use_, u"PrinterDriverData\\UserInfo", u"PaperSize",
                                                                 &type, reinterpret_cast<LPBYTE>(out), sizeof out,
                                                                 &needed));
  EXPECT_EQ(std::u16string(u"A4"), out);
  EXPECT_EQ(6u, needed);
  // "PrinterDriverData" through the Ex form is the plain printer data.
  DWORD v = 42;
  ASSERT_EQ(static_cast<DWORD>(ERROR_SUCCESS),
            SetPrinterDataExW(admin_, u"PrinterDriverData", u"Mode", REG_DWORD, reinterpret_cast<LPBYTE>(&v), 4));
  DWORD got = 0;
  EXPECT_EQ(static_cast<DWORD>(ERROR_SUCCESS), GetPrinterDataW(use_, const_cast<LPWSTR>(u"Mode"), &type,
                                                               reinterpret_cast<LPBYTE>(&got), 4, &needed));
  EXPECT_EQ(42u, got);

  // A missing key gives the same error as a missing value, and it comes before the size answer:
  // the null buffer with size 0 does not turn it into ERROR_MORE_DATA.
  EXPECT_EQ(static_cast<DWORD>(ERROR_FILE_NOT_FOUND),
            GetPrinterDataExW(use_, u"NoSuchKey", u"Mode", &type, nullptr, 0, &needed));
  // Each of these keys has an empty part: the whole key, the part before a leading backslash, the
  // part after a trailing one, or the part between two in a row.
  for (const char16_t* key : {u"", u"\\PrinterDriverData", u"PrinterDriverData\\", u"A\\\\B"}) {
    EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_PARAMETER),
              SetPrinterDataExW(admin_, key, u"Mode", REG_DWORD, reinterpret_cast<LPBYTE>(&v), 4))
        << plat::WideToUtf8(key);
  }
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_PARAMETER),
            GetPrinterDataExW(use_, nullptr, u"Mode", &type, nullptr, 0, &needed));
  EXPECT_EQ(static_cast<DWORD>(ERROR_SUCCESS), DeletePrinterDataExW(admin_, u"PrinterDriverData\\UserInfo", u"PaperSize"));
  EXPECT_EQ(static_cast<DWORD>(ERROR_FILE_NOT_FOUND),
            GetPrinterDataExW(use_, u"PrinterDriverData\\UserInfo", u"PaperSize", &type, nullptr, 0, &needed));
}

TEST_F(PrinterDataTest, EnumerationAnswersSizesAndValuesInOrder) {
  DWORD nameBytes = 0, dataBytes = 0, type = 0;
  // A new printer lists no values, so index 0 is already past the end. ChangeId can be read by
  // name on a new printer too, yet it is not listed.
  EXPECT_EQ(static_cast<DWORD>(ERROR_NO_MORE_ITEMS),
            EnumPrinterDataW(use_, 0, nullptr, 0, &nameBytes, &type, nullptr, 0, &dataBytes));
  // The longest name and the largest data are put in different values, so the size query has to
  // take each maximum on its own. "Zeta" is also written before "A" so that the order of writing
  // differs from the order of the alphabet.
  ASSERT_EQ(static_cast<DWORD>(ERROR_SUCCESS), Set(u"Zeta", REG_BINARY, std::string(10, 'z')));
  ASSERT_EQ(static_cast<DWORD>(ERROR_SUCCESS), Set(u"A", REG_BINARY, std::string(300, 'a')));

  // Both sizes 0: the largest name and data.
  EXPECT_EQ(static_cast<DWORD>(ERROR_SUCCESS),
            EnumPrinterDataW(use_, 0, nullptr, 0, &nameBytes, &type, nullptr, 0, &dataBytes));
  EXPECT_EQ(10u, nameBytes);  // "Zeta" and its terminator
  EXPECT_EQ(300u, dataBytes);

  WCHAR name[16];
  BYTE data[400];
  // With a size given, the answer is about the value at the index and no longer the maxima: the
  // name fits, the data needs 10 bytes and gets 5, and dataBytes becomes 10 instead of 300.
  EXPECT_EQ(static_cast<DWORD>(ERROR_MORE_DATA),
            EnumPrinterDataW(use_, 0, name, sizeof name, &nameBytes, &type, data, 5, &dataBytes));
  EXPECT_EQ(10u, nameBytes);
  EXPECT_EQ(10u, dataBytes);
  EXPECT_EQ(static_cast<DWORD>(ERROR_SUCCESS),
            EnumPrinterDataW(use_, 0, name, sizeof name, &nameBytes, &type, data, sizeof data, &dataBytes));
  EXPECT_EQ(std::u16string(u"Zeta"), name);  // the order they were written
  EXPECT_EQ(static_cast<DWORD>(REG_BINARY), type);
  EXPECT_EQ(static_cast<DWORD>(ERROR_SUCCESS),
            EnumPrinterDataW(use_, 1, name, sizeof name, &nameBytes, &type, data, sizeof data, &dataBytes));
  EXPECT_EQ(std::u16string(u"A"), name);
  EXPECT_EQ(300u, dataBytes);
  EXPECT_EQ(static_cast<DWORD>(ERROR_NO_MORE_ITEMS),
            EnumPrinterDataW(use_, 2, name, sizeof name, &nameBytes, &type, data, sizeof data, &dataBytes));

  // The Ex form answers everything in one block.
  DWORD needed = 0, count = 9;
  EXPECT_EQ(static_cast<DWORD>(ERROR_MORE_DATA),
            EnumPrinterDataExW(use_, u"PrinterDriverData", nullptr, 0, &needed, &count));
  EXPECT_EQ(0u, count);
  // The 16 bytes behind the needed size are a guard. The comparison at the end of the test also
  // fails if the second call reports a different size, since the tail would no longer be 16 bytes
  // long.
  std::vector<BYTE> block(needed + 16, 0xCD);
  ASSERT_EQ(static_cast<DWORD>(ERROR_SUCCESS),
            EnumPrinterDataExW(use_, u"PrinterDriverData", block.data(), needed, &needed, &count));
  ASSERT_EQ(2u, count);
  // The block starts with an array of records, whose pointers lead to the names and data. They are
  // usable only while the block lives.
  auto* v = reinterpret_cast<PRINTER_ENUM_VALUESW*>(block.data());
  EXPECT_EQ(std::u16string(u"Zeta"), v[0].pValueName);
  EXPECT_EQ(10u, v[0].cbValueName);
  EXPECT_EQ(std::string(10, 'z'), std::string(reinterpret_cast<char*>(v[0].pData), v[0].cbData));
  EXPECT_EQ(std::string(300, 'a'), std::string(reinterpret_cast<char*>(v[1].pData), v[1].cbData));
  EXPECT_EQ(std::vector<BYTE>(16, 0xCD), std::vector<BYTE>(block.begin() + needed, block.end()));
}

}  // namespace

namespace {

// The spooler's change count of a printer, as a caller reads it.
DWORD ChangeIdOf(HANDLE h) {
  // The checks here are EXPECT because gtest's ASSERT macros can't be used in a function that
  // returns a value. After a failure the caller therefore still gets an id, 0xCDCDCDCD if nothing
  // was written.
  DWORD type = 0, needed = 0, id = 0xCDCDCDCD;
  EXPECT_EQ(static_cast<DWORD>(ERROR_SUCCESS),
            GetPrinterDataW(h, const_cast<LPWSTR>(u"ChangeId"), &type, reinterpret_cast<LPBYTE>(&id), sizeof id,
                            &needed));
  EXPECT_EQ(static_cast<DWORD>(REG_DWORD), type);
  EXPECT_EQ(sizeof id, needed);
  return id;
}

// The comparisons ask only whether the count is the same or different, so they rest on no step
// size or direction.
TEST_F(PrinterDataTest, TheChangeCountMovesWithEveryChangeOfThePrinterAndOnlyThen) {
  const DWORD fresh = ChangeIdOf(use_);
  ASSERT_EQ(static_cast<DWORD>(ERROR_SUCCESS), Set(u"PrinterData1", REG_BINARY, "abc"));
  const DWORD afterSet = ChangeIdOf(use_);
  EXPECT_NE(fresh, afterSet);
  // The same bytes again change nothing; another type or other bytes do.
  ASSERT_EQ(static_cast<DWORD>(ERROR_SUCCESS), Set(u"PrinterData1", REG_BINARY, "abc"));
  // This also shows that reading the count does not move it.
  EXPECT_EQ(afterSet, ChangeIdOf(use_));
  ASSERT_EQ(static_cast<DWORD>(ERROR_SUCCESS), Set(u"PrinterData1", REG_SZ, "abc"));
  const DWORD afterType = ChangeIdOf(use_);
  EXPECT_NE(afterSet, afterType);
  ASSERT_EQ(static_cast<DWORD>(ERROR_SUCCESS), DeletePrinterDataW(admin_, const_cast<LPWSTR>(u"PrinterData1")));
  const DWORD afterDelete = ChangeIdOf(use_);
  EXPECT_NE(afterType, afterDelete);
  // Another process sees the same count.
  plat::ResetMachineState();
  HANDLE again = Open(u"P");
  EXPECT_EQ(afterDelete, ChangeIdOf(again));
  ClosePrinter(again);
  // A change of the printer's own settings counts too.
  std::vector<BYTE> info = PrinterInfo(admin_, 2);
  auto* p2 = reinterpret_cast<PRINTER_INFO_2W*>(info.data());
  std::u16string comment = u"moved to the second floor";
  p2->pComment = &comment[0];
  ASSERT_TRUE(SetPrinterW(admin_, 2, info.data(), 0));
  EXPECT_NE(afterDelete, ChangeIdOf(use_));
  // Another printer's count is its own.
  AddPrinter(u"Q");
  HANDLE q = Open(u"Q");
  const DWORD other = ChangeIdOf(q);
  // Set writes through admin_, which is open on P, so Q's count must stay where it was.
  ASSERT_EQ(static_cast<DWORD>(ERROR_SUCCESS), Set(u"PrinterData2", REG_BINARY, "x"));
  EXPECT_EQ(other, ChangeIdOf(q));
  ClosePrinter(q);
}

}  // namespace
