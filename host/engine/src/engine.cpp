// The graphics engine stand-in.
#include "host/engine.h"

#include <cstring>

#include "core/ddd_model.h"
#include "core/devmode_buffers.h"
#include "core/dm_defaults.h"
#include "core/feature_table.h"
#include "core/ui_services.h"
#include "plat/ddi_engine.h"
#include "plat/sysroot.h"
#include "win/error.h"
#include "win/heap.h"
#include "win/module.h"
#include "win/winspool.h"

namespace host {

namespace {

std::string Utf8(const std::u16string& s) { return plat::WideToUtf8(s); }

std::string LastErrorText(const char* what) { return std::string(what) + " (error " + std::to_string(GetLastError()) + ")"; }

// Callers may pass a null error pointer; the message is then dropped and only the false return
// tells of the failure.
void Fail(std::string* error, const std::string& message) {
  if (error) *error = message;
}

// Asks the spooler twice: the first call, with no buffer, only sets the byte count in needed; the
// second fills a buffer of that size. An empty string stands for every failure, and also for a
// driver entry without a path.
std::u16string DriverPath(HANDLE printer) {
  DWORD needed = 0;
  GetPrinterDriverW(printer, nullptr, 2, nullptr, 0, &needed);
  if (needed == 0) return std::u16string();
  std::vector<BYTE> buffer(needed);
  if (!GetPrinterDriverW(printer, nullptr, 2, buffer.data(), needed, &needed)) return std::u16string();
  const auto* info = reinterpret_cast<const DRIVER_INFO_2W*>(buffer.data());
  // pDriverPath points into the local buffer, so the path must be copied into a string before the
  // buffer goes.
  return info->pDriverPath ? std::u16string(info->pDriverPath) : std::u16string();
}

}  // namespace

// Searches by iFunc because a row's position in the table need not equal its index. The first
// matching row wins; a null table or a count of 0 gives nullptr, so callers test the result before
// calling it.
PFN FindDriverEntry(const DRVENABLEDATA& data, ULONG index) {
  for (ULONG i = 0; data.pdrvfn != nullptr && i < data.c; ++i) {
    if (data.pdrvfn[i].iFunc == index) return data.pdrvfn[i].pfn;
  }
  return nullptr;
}

bool LoadGraphicsDriver(HANDLE printer, EngineDriver* driver, std::string* error) {
  if (driver == nullptr) return false;
  *driver = EngineDriver();
  const std::u16string path = DriverPath(printer);
  if (path.empty()) {
    Fail(error, LastErrorText("the spooler names no graphics library for the printer"));
    return false;
  }
  // From here on this function owns the module: each later failure must free it before returning,
  // as the caller's driver still holds nothing.
  HMODULE module = LoadLibraryW(path.c_str());
  if (module == nullptr) {
    Fail(error, LastErrorText(("cannot load " + Utf8(path)).c_str()));
    return false;
  }
  auto enable = reinterpret_cast<PFN_DrvEnableDriver>(GetProcAddress(module, "DrvEnableDriver"));
  if (enable == nullptr) {
    FreeLibrary(module);
    Fail(error, Utf8(path) + " has no DrvEnableDriver");
    return false;
  }
  DRVENABLEDATA data{};
  if (!enable(kEngineVersion, sizeof(data), &data)) {
    // A driver whose enabling failed is disabled again before it goes.
    auto disable = reinterpret_cast<PFN_DrvDisableDriver>(GetProcAddress(module, "DrvDisableDriver"));
    if (disable) disable();
    FreeLibrary(module);
    Fail(error, LastErrorText("DrvEnableDriver failed"));
    return false;
  }
  // The caller's driver is filled only once enabling has succeeded, so after a failure it stays in
  // its default state and UnloadGraphicsDriver does nothing with it.
  driver->module = module;
  driver->path = path;
  driver->data = data;
  driver->enabled = true;
  return true;
}

void UnloadGraphicsDriver(EngineDriver* driver) {
  if (driver == nullptr || driver->module == nullptr) return;
  if (driver->enabled) {
    auto disable = reinterpret_cast<PFN_DrvDisableDriver>(GetProcAddress(driver->module, "DrvDisableDriver"));
    if (disable) disable();
  }
  // Freed only after DrvDisableDriver has returned, since that code lives in the module. The reset
  // that follows drops the function table, whose rows lead into the unloaded library, and makes a
  // second unload harmless.
  FreeLibrary(driver->module);
  *driver = EngineDriver();
}

bool BuildSetupDevmode(HANDLE printer, const std::u16string& deviceName, std::vector<BYTE>* devmode,
                       std::string* error) {
  if (devmode == nullptr) return false;
  DDD_MODEL* model = DDD_OpenModel(printer);
  if (model == nullptr) {
    Fail(error, "the printer's description cannot be opened");
    return false;
  }
  void* full = DM_AllocDevmode(DM_KIND_FULL);
  if (full == nullptr) {
    DDD_CloseModel(model);
    Fail(error, "no memory for a device mode");
    return false;
  }
  const int filled = DM_FillDefaults(model, full, nullptr, deviceName.c_str());
  // The model is needed only for filling in the defaults, so it is closed before the result is
  // tested and both outcomes share this one close.
  DDD_CloseModel(model);
  if (filled != 1) {
    GlobalFree(full);
    Fail(error, "the model's defaults cannot be written");
    return false;
  }
  // The buffer is sized for the device mode plus the trailer, 5,872 + 24 = 5,896 bytes, and
  // zeroed; the copy below covers only the first part.
  devmode->assign(PDEV_SETUP_DEVMODE_SIZE, 0);
  std::memcpy(devmode->data(), full, DM_FULL_SIZE);
  GlobalFree(full);

  // The public part as the engine passes it: its own size and the size of
  // what follows it, the device's name.
  DEVMODEW dm;
  // The public part is edited in a local copy and written back below, so the byte buffer is never
  // accessed as a DEVMODEW here.
  std::memcpy(&dm, devmode->data(), sizeof(dm));
  dm.dmSize = DM_PUBLIC_SIZE;
  dm.dmDriverExtra = PDEV_SETUP_DRIVER_EXTRA;
  // A name already written by the defaults is kept. Otherwise at most CCHDEVICENAME - 1 = 31
  // characters are copied, leaving the last element untouched.
  if (dm.dmDeviceName[0] == 0) {
    for (size_t i = 0; i < deviceName.size() && i < CCHDEVICENAME - 1; ++i) dm.dmDeviceName[i] = deviceName[i];
  }
  std::memcpy(devmode->data(), &dm, sizeof(dm));

  PDEV_SETUP_TRAILER trailer{};
  trailer.size = sizeof(trailer);
  // Both paper codes come from the same dmPaperSize: Letter, code 1, puts 1 in each.
  trailer.paperCode = dm.dmPaperSize;
  trailer.marginPaperCode = static_cast<WORD>(dm.dmPaperSize);
  std::memcpy(devmode->data() + PDEV_SETUP_TRAILER_OFFSET, &trailer, sizeof(trailer));
  return true;
}

bool EnableDevice(const EngineDriver& driver, const std::string& printerName, EngineDevice* device,
                  std::string* error) {
  if (device == nullptr || driver.module == nullptr) return false;
  auto enablePdev = reinterpret_cast<PFN_DrvEnablePDEV>(FindDriverEntry(driver.data, INDEX_DrvEnablePDEV));
  auto completePdev = reinterpret_cast<PFN_DrvCompletePDEV>(FindDriverEntry(driver.data, INDEX_DrvCompletePDEV));
  auto enableSurface = reinterpret_cast<PFN_DrvEnableSurface>(FindDriverEntry(driver.data, INDEX_DrvEnableSurface));
  // Checked before anything is opened or created, so this failure needs no clean-up.
  if (!enablePdev || !completePdev || !enableSurface) {
    Fail(error, "the driver's function table lacks a PDEV or surface entry point");
    return false;
  }
  device->printerName = plat::Utf8ToWide(printerName);
  if (!OpenPrinterW(device->printerName.data(), &device->printer, nullptr)) {
    Fail(error, LastErrorText(("cannot open printer " + printerName).c_str()));
    return false;
  }
  // A device mode supplied by the caller is used unchanged, which lets settings be altered
  // beforehand. DisableDevice leaves it in place, so enabling the same device again reuses it.
  if (device->devmode.empty() && !BuildSetupDevmode(device->printer, device->printerName, &device->devmode, error)) {
    DisableDevice(driver, device);
    return false;
  }
  device->hdev = PlatDdi_CreateDevice();
  if (device->hdev == nullptr) {
    Fail(error, "no memory for an engine device");
    DisableDevice(driver, device);
    return false;
  }
  HSURF patterns[kPatternCount];
  std::memset(patterns, 0xA5, sizeof(patterns));
  // The engine device must exist by now because its handle is an argument. The sizes of GDIINFO
  // and DEVINFO are passed in bytes.
  device->pdev = enablePdev(reinterpret_cast<DEVMODEW*>(device->devmode.data()), nullptr, kPatternCount, patterns,
                            sizeof(device->gdiInfo), reinterpret_cast<ULONG*>(&device->gdiInfo),
                            sizeof(device->devInfo), &device->devInfo, device->hdev, device->printerName.data(),
                            device->printer);
  if (device->pdev == nullptr) {
    Fail(error, LastErrorText("DrvEnablePDEV failed"));
    DisableDevice(driver, device);
    return false;
  }
  // The engine device is tied to its PDEV before the driver is called again with either handle.
  PlatDdi_SetDevicePdev(device->hdev, device->pdev);
  completePdev(device->pdev, device->hdev);
  device->surface = enableSurface(device->pdev);
  // With surface still null, DisableDevice skips DrvDisableSurface but still disables the PDEV and
  // releases the engine device and printer.
  if (device->surface == nullptr) {
    Fail(error, LastErrorText("DrvEnableSurface failed"));
    DisableDevice(driver, device);
    return false;
  }
  return true;
}

// Undoes EnableDevice in reverse. Each step runs only if its handle is set and then clears it, so
// this serves a half-built device as well as a complete one, and a repeated call does nothing.
void DisableDevice(const EngineDriver& driver, EngineDevice* device) {
  if (device == nullptr) return;
  if (device->surface != nullptr) {
    auto disableSurface =
        reinterpret_cast<PFN_DrvDisableSurface>(FindDriverEntry(driver.data, INDEX_DrvDisableSurface));
    if (disableSurface) disableSurface(device->pdev);
    device->surface = nullptr;
  }
  if (device->pdev != nullptr) {
    auto disablePdev = reinterpret_cast<PFN_DrvDisablePDEV>(FindDriverEntry(driver.data, INDEX_DrvDisablePDEV));
    if (disablePdev) disablePdev(device->pdev);
    device->pdev = nullptr;
  }
  if (device->hdev != nullptr) {
    PlatDdi_DeleteDevice(device->hdev);
    device->hdev = nullptr;
  }
  // Closed last, since the PDEV was created with this printer handle and must be gone first.
  if (device->printer != nullptr) {
    ClosePrinter(device->printer);
    device->printer = nullptr;
  }
}

}  // namespace host
