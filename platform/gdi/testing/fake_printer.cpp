/*
 * Registers a printer with the spooler, then builds and tears down the device opened on it by
 * name. An open device is three handles, for the spooler, the engine device and its surface, all
 * kept in PLAT_GDI_DEVICE so the close needs no other state.
 */
#include "fake_printer.h"

#include "plat/ddi_engine.h"
#include "plat/spooler_admin.h"
#include "win/error.h"
#include "win/winspool.h"

namespace pcltest {

::testing::AssertionResult AddTestPrinter(const char16_t* printer, const char16_t* driver) {
  DRIVER_INFO_2W d{3, const_cast<LPWSTR>(driver), nullptr, const_cast<LPWSTR>(u"pclgfx.so"),
                   const_cast<LPWSTR>(u"x.ddd"), const_cast<LPWSTR>(u"pclui.so")};
  // The driver goes in first because the printer entry below refers to it by name.
  if (!AddPrinterDriverW(nullptr, 2, reinterpret_cast<LPBYTE>(&d))) {
    return ::testing::AssertionFailure() << "AddPrinterDriverW failed: " << GetLastError();
  }
  PRINTER_INFO_2W p{};
  p.pPrinterName = const_cast<LPWSTR>(printer);
  p.pPortName = const_cast<LPWSTR>(u"FILE:");
  p.pDriverName = const_cast<LPWSTR>(driver);
  HANDLE h = AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&p));
  if (h == nullptr) return ::testing::AssertionFailure() << "AddPrinterW failed: " << GetLastError();
  // Closing drops only this handle; the printer stays installed.
  ClosePrinter(h);
  return ::testing::AssertionSuccess();
}

HSURF NewFakeSurface(HDEV hdev, SIZEL size) {
  HSURF surface = EngCreateDeviceSurface(nullptr, size, BMF_24BPP);
  EngAssociateSurface(surface, hdev, 0);
  return surface;
}

BOOL OpenFakeDevice(LPCWSTR printer, const DRVENABLEDATA& driver, SIZEL page, SIZEL physical,
                    PLAT_GDI_DEVICE* device) {
  HANDLE h = nullptr;
  // Tried before anything is created, so a failure leaves `device` untouched and nothing to free.
  if (!OpenPrinterW(const_cast<LPWSTR>(printer), &h, nullptr)) return FALSE;
  HDEV hdev = PlatDdi_CreateDevice();
  device->driver = driver;
  device->surface = NewFakeSurface(hdev, page);
  device->printer = h;
  device->pageSize = page;
  // At 600 dpi a page 4800 pixels wide is 8 inches.
  device->dpiX = device->dpiY = 600;
  device->physicalSize = physical;
  device->context = hdev;
  return TRUE;
}

void CloseFakeDevice(PLAT_GDI_DEVICE* device) {
  // The surface goes before the engine device it is associated with. Only the surface held now is
  // freed, so whoever replaces it must delete the old one.
  EngDeleteSurface(device->surface);
  PlatDdi_DeleteDevice(static_cast<HDEV>(device->context));
  ClosePrinter(device->printer);
}

}  // namespace pcltest
