// Files, the driver's information, printer data and the per-printer
// identifier, which the special-pages library derives from the driver's
// binary identifier and never overwrites.
#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

#include "description_test_util.h"
#include "model/printer_files.h"
#include "sample_printer.h"
#include "win/error.h"
#include "win/registry.h"

using namespace Qzpf;

namespace {

class PrinterFilesTest : public spguitest::SamplePrinterTest {
 protected:
  DWORD IdType(std::vector<uint8_t>* bytes) {
    DWORD type = 0;
    DWORD size = 0;
    GetPrinterDataExW(printer_, u"PrinterDriverData", u"PRNID", &type, nullptr, 0, &size);
    bytes->assign(size, 0);
    if (size) GetPrinterDataExW(printer_, u"PrinterDriverData", u"PRNID", &type, bytes->data(), size, &size);
    return type;
  }
};

TEST_F(PrinterFilesTest, FileObject) {
  const std::u16string path = u"C:\\files\\one.bin";
  ASSERT_TRUE(spguitest::WriteLayerFile(path, "x"));
  CQzFile file;
  ASSERT_TRUE(file.Open(path, 0));
  EXPECT_FALSE(file.IsAtEnd());
  EXPECT_EQ(file.GetSize(), 1u);
  EXPECT_EQ(file.GetChar(), 'x');
  EXPECT_TRUE(file.IsAtEnd());
  EXPECT_EQ(file.GetChar(), -1);
  // Mode 1 makes the file anew.
  ASSERT_TRUE(file.Open(path, 1));
  EXPECT_EQ(file.Write("ab", 2), 2u);
  file.Close();
  EXPECT_EQ(spguitest::ReadLayerFile(path), "ab");
  EXPECT_EQ(GetFileSizeByName(path), 2u);
  EXPECT_EQ(GetFileSizeByName(u"C:\\files\\none.bin"), 0u);
  EXPECT_FALSE(file.Open(u"C:\\files\\none.bin", 0));
  EXPECT_TRUE(file.IsAtEnd());
}

TEST_F(PrinterFilesTest, ExtensionsAndDependentFiles) {
  EXPECT_TRUE(HasExtension(u"C:\\d\\SP.PMLB", u".pmlb"));
  EXPECT_FALSE(HasExtension(u"C:\\d\\SP.pmlb.bak", u".pmlb"));
  EXPECT_FALSE(HasExtension(u"C:\\d\\SP", u".pmlb"));
  EXPECT_EQ(FindDependentFile(printer_, u".pmlt"), DriverFolder() + u"OCC45SP.pmlt");
  EXPECT_EQ(FindDependentFile(printer_, u".cfg"), DriverFolder() + u"OCC45.cfg");
  EXPECT_EQ(FindDependentFile(printer_, u".nothing"), u"");
  EXPECT_EQ(GetPrinterDriverName(printer_), u"Office Colour MFP C45 PCL XL");
  EXPECT_THROW(GetPrinterDriverName(nullptr), DriverInfoError);
}

TEST_F(PrinterFilesTest, PrinterDataValues) {
  ASSERT_TRUE(WritePrinterDataString(printer_, u"", u"Text", u"abc"));
  std::u16string text;
  ASSERT_TRUE(ReadPrinterDataString(printer_, u"", u"Text", &text));
  EXPECT_EQ(text, u"abc");
  ASSERT_TRUE(WritePrinterDataMultiString(printer_, u"Sub", u"List", {u"a", u"bc"}));
  std::list<std::u16string> list;
  ASSERT_TRUE(ReadPrinterDataMultiString(printer_, u"Sub", u"List", &list));
  EXPECT_EQ(list, (std::list<std::u16string>{u"a", u"bc"}));
  ASSERT_TRUE(WritePrinterDataDword(printer_, u"", u"Number", 7));
  std::vector<uint8_t> bytes;
  EXPECT_FALSE(ReadPrinterDataBinary(printer_, u"", u"Number", &bytes));  // a DWORD is no binary value
  EXPECT_FALSE(ReadPrinterDataString(printer_, u"", u"Number", &text));
  EXPECT_FALSE(ReadPrinterDataString(printer_, u"", u"Missing", &text));
}

TEST_F(PrinterFilesTest, IdentifierIsTheDriversBinaryIdentifierAsText) {
  std::vector<uint8_t> bytes;
  // The driver's set-up gave the printer one; a printer set up without it
  // has none yet.
  ASSERT_EQ(IdType(&bytes), static_cast<DWORD>(REG_BINARY));
  ASSERT_EQ(DeletePrinterDataExW(printer_, u"PrinterDriverData", u"PRNID"), static_cast<DWORD>(ERROR_SUCCESS));
  ASSERT_EQ(IdType(&bytes), 0u);
  std::u16string id;
  ASSERT_TRUE(GetPrinterId(printer_, &id));
  // Made in the driver libraries' form and stored as such.
  ASSERT_EQ(IdType(&bytes), static_cast<DWORD>(REG_BINARY));
  ASSERT_EQ(bytes.size(), 16u);
  std::string hex = EncodeHexBytes(bytes.data(), 16);
  EXPECT_EQ(id, Utf8ToWide(ToUpperAscii(hex)));
  std::u16string again;
  ASSERT_TRUE(GetPrinterId(printer_, &again));
  EXPECT_EQ(again, id);

  // A binary value of the driver libraries is read, never replaced.
  const uint8_t stored[16] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0xcd, 0xef, 0, 1, 2, 3, 4, 5, 6, 0xff};
  ASSERT_EQ(SetPrinterDataExW(printer_, u"PrinterDriverData", u"PRNID", REG_BINARY, const_cast<uint8_t*>(stored), 16),
            static_cast<DWORD>(ERROR_SUCCESS));
  ASSERT_TRUE(GetPrinterId(printer_, &id));
  EXPECT_EQ(id, u"0123456789ABCDEF00010203040506FF");
  ASSERT_EQ(IdType(&bytes), static_cast<DWORD>(REG_BINARY));
  EXPECT_EQ(bytes, std::vector<uint8_t>(stored, stored + 16));

  // A text identifier of an earlier release is answered as it stands; a
  // value of any other form is left alone and gives no identifier.
  ASSERT_TRUE(WritePrinterDataString(printer_, u"", u"PRNID", u"Driver:1b4e28ba-2fa1-11d2-883f-0016d3cca427"));
  ASSERT_TRUE(GetPrinterId(printer_, &id));
  EXPECT_EQ(id, u"Driver:1b4e28ba-2fa1-11d2-883f-0016d3cca427");
  ASSERT_TRUE(WritePrinterDataDword(printer_, u"", u"PRNID", 5));
  EXPECT_FALSE(GetPrinterId(printer_, &id));
  EXPECT_EQ(IdType(&bytes), static_cast<DWORD>(REG_DWORD));
}

}  // namespace
