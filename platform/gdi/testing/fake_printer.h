// A printer and a recording driver's device behind a printer DC, for tests.
//
// Tests of the printer DC (and of libraries that draw through one) install a
// printer in the system root, register a device provider whose open hands
// the DC their own function table, and count on the provider to give back
// every handle it made. The installing, opening and closing are the same for
// all of them; only the table, the page and what the fake Drv* calls record
// differ, and those stay with each test.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>

#include "plat/gdi_bridge.h"
#include "win/types.h"
#include "win/winddi.h"

namespace pcltest {

// Installs driver `driver` (pclgfx.so / pclui.so with a description x.ddd)
// and printer `printer` on port "FILE:" using it, in the current system root.
::testing::AssertionResult AddTestPrinter(const char16_t* printer, const char16_t* driver);

// The function table of a fake driver.
template <size_t N>
DRVENABLEDATA FakeDriver(DRVFN (&table)[N], ULONG count = N) {
  return DRVENABLEDATA{DDI_DRIVER_VERSION_NT5, count, table};
}

// What a provider's open does for a fake driver: opens `printer` in the
// spooler and fills `device` with `driver`, an engine device (in
// device->context) and a 24-bit device surface of `page` pixels associated
// with it, 600 dpi, physical size `physical`. FALSE with the spooler's last
// error when the printer does not open; nothing is left behind then.
BOOL OpenFakeDevice(LPCWSTR printer, const DRVENABLEDATA& driver, SIZEL page, SIZEL physical,
                    PLAT_GDI_DEVICE* device);
inline BOOL OpenFakeDevice(LPCWSTR printer, const DRVENABLEDATA& driver, SIZEL page, PLAT_GDI_DEVICE* device) {
  return OpenFakeDevice(printer, driver, page, page, device);
}

// A new 24-bit device surface of `size` associated with engine device
// `hdev` (a provider's reset makes one for the new device mode).
HSURF NewFakeSurface(HDEV hdev, SIZEL size);

// What a provider's close does: frees the surface, the engine device and the
// spooler handle OpenFakeDevice made.
void CloseFakeDevice(PLAT_GDI_DEVICE* device);

}  // namespace pcltest
