// Form information from the spooler.
#include <gtest/gtest.h>

#include <string>

#include "core/util.h"
#include "sysroot_fixture.h"
#include "win/winspool.h"

namespace {

// Looks up printer forms by name through UTIL_GetFormInfo. SetUp registers a driver, adds a
// printer that uses it and opens that printer, so both tests start from a live printer_ handle,
// which TearDown closes. One test reads the returned FORM_INFO_1W block, the other the result
// codes for an unknown name and for null arguments.
class FormInfoTest : public pcltest::SysRootTest {
 protected:
  void SetUp() override {
    DRIVER_INFO_3W d{};
    d.cVersion = 3;
    d.pName = const_cast<LPWSTR>(u"Form Test Driver");
    d.pEnvironment = const_cast<LPWSTR>(u"Windows x64");
    d.pDriverPath = const_cast<LPWSTR>(u"pclgfx.so");
    d.pDataFile = const_cast<LPWSTR>(u"sample.ddd");
    d.pConfigFile = const_cast<LPWSTR>(u"pclui.so");
    // The driver goes in before AddPrinterW, because the printer refers to it by name through
    // p.pDriverName.
    ASSERT_TRUE(AddPrinterDriverW(nullptr, 3, reinterpret_cast<LPBYTE>(&d)));
    PRINTER_INFO_2W p{};
    p.pPrinterName = const_cast<LPWSTR>(u"Forms");
    p.pPortName = const_cast<LPWSTR>(u"FILE:");
    p.pDriverName = d.pName;
    HANDLE added = AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&p));
    ASSERT_NE(added, nullptr);
    ClosePrinter(added);
    ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(u"Forms"), &printer_, nullptr));
  }
  void TearDown() override { ClosePrinter(printer_); }

  HANDLE printer_ = nullptr;
};

TEST_F(FormInfoTest, KnownFormComesWithItsNameAndSize) {
  void* block = nullptr;
  ASSERT_EQ(UTIL_GetFormInfo(printer_, u"A4", &block), UTIL_FORM_FOUND);
  ASSERT_NE(block, nullptr);
  const auto* form = static_cast<const FORM_INFO_1W*>(block);
  EXPECT_EQ(std::u16string(form->pName), u"A4");
  // Sizes are in thousandths of a millimetre, so 210000 by 297000 is a sheet of 210 by 297 mm.
  EXPECT_EQ(form->Size.cx, 210000);
  EXPECT_EQ(form->Size.cy, 297000);
  // The caller owns the block; form points into it, so the release comes after the last read.
  UTIL_Free(block);
}

TEST_F(FormInfoTest, MissingFormsAndArgumentsAreTold) {
  // Starting from a non-null pointer lets the later null check prove that a missing form clears
  // the output.
  void* block = reinterpret_cast<void*>(1);
  EXPECT_EQ(UTIL_GetFormInfo(printer_, u"No Such Form", &block), UTIL_FORM_MISSING);
  EXPECT_EQ(block, nullptr);
  EXPECT_EQ(UTIL_GetFormInfo(printer_, nullptr, &block), UTIL_FORM_BAD_ARGUMENT);
  EXPECT_EQ(UTIL_GetFormInfo(nullptr, u"A4", &block), UTIL_FORM_BAD_ARGUMENT);
  EXPECT_EQ(UTIL_GetFormInfo(printer_, u"A4", nullptr), UTIL_FORM_BAD_ARGUMENT);
}

}  // namespace
