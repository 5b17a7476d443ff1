// The device provider of printer DCs: the graphics engine stand-in loads
// the printer's graphics driver and enables its PDEV and surface.
#include <cstring>
#include <memory>

#include "host/engine.h"
#include "host/print.h"
#include "plat/gdi_bridge.h"
#include "plat/sysroot.h"
#include "win/error.h"
#include "win/winspool.h"

namespace host {

namespace {

struct OpenDevice {
  EngineDriver driver;
  EngineDevice device;
};

BOOL OpenPrinterDevice(LPCWSTR printer, const DEVMODEW* devmode, PLAT_GDI_DEVICE* out) {
  HANDLE handle = nullptr;
  if (!OpenPrinterW(const_cast<LPWSTR>(printer), &handle, nullptr)) return FALSE;
  auto open = std::make_unique<OpenDevice>();
  std::string error;
  const bool loaded = LoadGraphicsDriver(handle, &open->driver, &error);
  ClosePrinter(handle);
  if (!loaded) {
    if (GetLastError() == ERROR_SUCCESS) SetLastError(ERROR_UNKNOWN_PRINTER_DRIVER);
    return FALSE;
  }
  if (devmode != nullptr) {
    const BYTE* bytes = reinterpret_cast<const BYTE*>(devmode);
    open->device.devmode.assign(bytes, bytes + devmode->dmSize + devmode->dmDriverExtra);
  }
  if (!EnableDevice(open->driver, plat::WideToUtf8(printer), &open->device, &error)) {
    const DWORD code = GetLastError();
    UnloadGraphicsDriver(&open->driver);
    SetLastError(code != ERROR_SUCCESS ? code : ERROR_INVALID_PRINTER_STATE);
    return FALSE;
  }
  const GDIINFO& gdi = open->device.gdiInfo;
  out->driver = open->driver.data;
  out->pdev = open->device.pdev;
  out->surface = open->device.surface;
  out->printer = open->device.printer;
  out->pageSize = SIZEL{static_cast<LONG>(gdi.ulHorzRes), static_cast<LONG>(gdi.ulVertRes)};
  out->dpiX = gdi.ulLogPixelsX;
  out->dpiY = gdi.ulLogPixelsY;
  out->physicalSize = gdi.szlPhysSize;
  out->context = open.release();
  return TRUE;
}

void ClosePrinterDevice(PLAT_GDI_DEVICE* device) {
  auto* open = static_cast<OpenDevice*>(device->context);
  if (open == nullptr) return;
  DisableDevice(open->driver, &open->device);
  UnloadGraphicsDriver(&open->driver);
  delete open;
  device->context = nullptr;
}

const PLAT_GDI_DEVICE_PROVIDER kPrinterDevices = {&OpenPrinterDevice, &ClosePrinterDevice};

}  // namespace

void UsePrinterDevices() { PlatGdi_SetDeviceProvider(&kPrinterDevices); }

}  // namespace host
