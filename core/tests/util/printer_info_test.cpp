// The printer's information with the driver's device mode, and the
// device-mode check of the print query.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/printer_info.h"
#include "dm_defaults_test_support.h"

namespace {

using dm_test::Buffers;
using dm_test::W;

class PrinterInfoTest : public dm_test::SamplePrinterTest {};

TEST_F(PrinterInfoTest, PrinterWithoutADevmodeGetsTheDefaults) {
  // Filled with 0xEE so that bytes the call leaves alone can be told from bytes it writes.
  std::vector<uint8_t> out(DM_FULL_SIZE, 0xEE);
  // Goes in as the room in the buffer and comes back as the size of the device mode, 1604 here.
  DWORD size = DM_FULL_SIZE;
  BOOL success = FALSE;
  PRINTER_INFO_2W* info = DM_GetPrinterInfoWithDevmode(printer_, model_, out.data(), &size, &success);
  ASSERT_NE(nullptr, info);
  EXPECT_TRUE(success);
  // The device mode lies in the caller's buffer, not in the returned block, so the buffer must
  // outlive every use of pDevMode.
  EXPECT_EQ(static_cast<void*>(out.data()), static_cast<void*>(info->pDevMode));
  EXPECT_EQ(kPrinter, dm_test::U8(info->pPrinterName));
  EXPECT_EQ(DWORD{1604}, size);
  Buffers defaults;
  Fill(&defaults);
  EXPECT_EQ(std::vector<uint8_t>(defaults.dm.begin(), defaults.dm.begin() + DM_AREA0_SIZE),
            std::vector<uint8_t>(out.begin(), out.begin() + DM_AREA0_SIZE));
  EXPECT_EQ(0xEE, out[DM_AREA0_SIZE]) << "the extension is not written";
  // The caller owns the returned block; the device mode in the vector is not part of it.
  GlobalFree(info);
}

TEST_F(PrinterInfoTest, FailuresHandNothingOut) {
  std::vector<uint8_t> out(DM_FULL_SIZE, 0);
  DWORD size = 100;
  BOOL success = TRUE;
  EXPECT_EQ(nullptr, DM_GetPrinterInfoWithDevmode(printer_, model_, out.data(), &size, &success));
  EXPECT_FALSE(success) << "an output that is too small";
  size = DM_FULL_SIZE;
  // Size and flag are both set again, so the next failure is due to the null model and the FALSE
  // must come from this call.
  success = TRUE;
  EXPECT_EQ(nullptr, DM_GetPrinterInfoWithDevmode(printer_, nullptr, out.data(), &size, &success));
  EXPECT_FALSE(success);
  EXPECT_EQ(nullptr, DM_GetPrinterInfoWithDevmode(printer_, model_, nullptr, &size, &success));
  EXPECT_EQ(nullptr, DM_GetPrinterInfoWithDevmode(printer_, model_, out.data(), nullptr, &success));
  EXPECT_EQ(nullptr, DM_GetPrinterInfoWithDevmode(nullptr, model_, out.data(), &size, &success));
}

TEST_F(PrinterInfoTest, QueryPrintCheck) {
  Buffers b;
  Fill(&b);
  // The untouched device mode has to pass first, or the zeros below would prove nothing.
  EXPECT_EQ(1, DM_CheckQueryPrintFeatures(b.d()));
  struct Case {
    const char* what;
    size_t offset;
    uint16_t value;
  };
  const Case cases[] = {
      {"dmSpecVersion", offsetof(DEVMODEW, dmSpecVersion), 0x300},
      {"dmSize", offsetof(DEVMODEW, dmSize), 156},
      {"dmDriverExtra", offsetof(DEVMODEW, dmDriverExtra), 16},
      {"layout version", DM_PUBLIC_SIZE, 0x5100},
  };
  for (const Case& c : cases) {
    // Each case spoils a fresh copy, so exactly one field is wrong at a time.
    Buffers bad = b;
    // Every field in the table is two bytes wide; the layout version sits directly behind the
    // public part.
    std::memcpy(bad.dm.data() + c.offset, &c.value, 2);
    EXPECT_EQ(0, DM_CheckQueryPrintFeatures(bad.d())) << c.what;
  }
  EXPECT_EQ(0, DM_CheckQueryPrintFeatures(nullptr));
}

}  // namespace
