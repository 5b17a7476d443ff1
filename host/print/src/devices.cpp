// The device provider of printer DCs: the graphics engine stand-in loads
// the printer's graphics driver and enables its PDEV and surface.
#include <cstring>
#include <memory>
#include <vector>

#include "host/engine.h"
#include "host/print.h"
#include "plat/gdi_bridge.h"
#include "plat/sysroot.h"
#include "win/error.h"
#include "win/module.h"
#include "win/winspool.h"

namespace host {

namespace {

struct OpenDevice {
  EngineDriver driver;
  EngineDevice device;
  // Printer handles of PDEVs given up by a reset: the job that was started
  // on the first one goes on through it, so each stays open until the DC
  // is closed.
  std::vector<HANDLE> keptPrinters;
};

// What the DC needs of an enabled device: its PDEV and surface, page size,
// resolution and device fonts.
void DescribeDevice(const EngineDevice& device, PLAT_GDI_DEVICE* out) {
  const GDIINFO& gdi = device.gdiInfo;
  out->pdev = device.pdev;
  out->surface = device.surface;
  out->pageSize = SIZEL{static_cast<LONG>(gdi.ulHorzRes), static_cast<LONG>(gdi.ulVertRes)};
  out->dpiX = gdi.ulLogPixelsX;
  out->dpiY = gdi.ulLogPixelsY;
  out->physicalSize = gdi.szlPhysSize;
  out->deviceFonts = device.devInfo.cFonts;
}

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
  out->driver = open->driver.data;
  out->printer = open->device.printer;
  DescribeDevice(open->device, out);
  out->context = open.release();
  return TRUE;
}

void ClosePrinterDevice(PLAT_GDI_DEVICE* device) {
  auto* open = static_cast<OpenDevice*>(device->context);
  if (open == nullptr) return;
  DisableDevice(open->driver, &open->device);
  for (HANDLE h : open->keptPrinters) ClosePrinter(h);
  UnloadGraphicsDriver(&open->driver);
  delete open;
  device->context = nullptr;
}

BOOL ResetPrinterDevice(PLAT_GDI_DEVICE* device, const DEVMODEW* devmode) {
  auto* open = static_cast<OpenDevice*>(device->context);
  auto reset = open != nullptr ? reinterpret_cast<PFN_DrvResetPDEV>(FindDriverEntry(open->driver.data,
                                                                                     INDEX_DrvResetPDEV))
                               : nullptr;
  if (reset == nullptr) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return FALSE;
  }
  EngineDevice fresh;
  if (devmode != nullptr) {
    const BYTE* bytes = reinterpret_cast<const BYTE*>(devmode);
    fresh.devmode.assign(bytes, bytes + devmode->dmSize + devmode->dmDriverExtra);
  }
  std::string error;
  if (!EnableDevice(open->driver, plat::WideToUtf8(open->device.printerName), &fresh, &error)) {
    const DWORD code = GetLastError();
    SetLastError(code != ERROR_SUCCESS ? code : ERROR_INVALID_PRINTER_STATE);
    return FALSE;
  }
  if (!reset(open->device.pdev, fresh.pdev)) {
    const DWORD code = GetLastError();
    DisableDevice(open->driver, &fresh);
    SetLastError(code != ERROR_SUCCESS ? code : ERROR_INVALID_PRINTER_STATE);
    return FALSE;
  }
  // The old PDEV goes; its printer handle stays with the job.
  open->keptPrinters.push_back(open->device.printer);
  open->device.printer = nullptr;
  DisableDevice(open->driver, &open->device);
  open->device = std::move(fresh);
  DescribeDevice(open->device, device);
  return TRUE;
}

// The user-interface library is the driver's configuration file as the
// spooler names it, loaded from where the spooler put it.
BOOL OpenPrinterUi(LPCWSTR printer, PLAT_GDI_UI* ui) {
  HANDLE handle = nullptr;
  if (!OpenPrinterW(const_cast<LPWSTR>(printer), &handle, nullptr)) return FALSE;
  DWORD needed = 0;
  GetPrinterDriverW(handle, nullptr, 2, nullptr, 0, &needed);
  std::vector<BYTE> buffer(needed);
  HMODULE module = nullptr;
  if (needed != 0 && GetPrinterDriverW(handle, nullptr, 2, buffer.data(), needed, &needed)) {
    const auto* info = reinterpret_cast<const DRIVER_INFO_2W*>(buffer.data());
    if (info->pConfigFile != nullptr && info->pConfigFile[0] != 0) module = LoadLibraryW(info->pConfigFile);
  }
  auto entry = module != nullptr ? reinterpret_cast<PFN_DrvDocumentEvent>(GetProcAddress(module, "DrvDocumentEvent"))
                                 : nullptr;
  if (entry == nullptr) {
    if (module != nullptr) FreeLibrary(module);
    ClosePrinter(handle);
    return FALSE;
  }
  ui->documentEvent = entry;
  ui->printer = handle;
  ui->context = module;
  return TRUE;
}

void ClosePrinterUi(PLAT_GDI_UI* ui) {
  if (ui->printer != nullptr) ClosePrinter(ui->printer);
  if (ui->context != nullptr) FreeLibrary(static_cast<HMODULE>(ui->context));
  *ui = PLAT_GDI_UI{};
}

const PLAT_GDI_DEVICE_PROVIDER kPrinterDevices = {&OpenPrinterDevice, &ClosePrinterDevice, &ResetPrinterDevice,
                                                  &OpenPrinterUi, &ClosePrinterUi};

}  // namespace

void UsePrinterDevices() { PlatGdi_SetDeviceProvider(&kPrinterDevices); }

}  // namespace host
