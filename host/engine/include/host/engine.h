// The graphics engine stand-in: what the engine does with a printer
// graphics driver around a printer device context. It loads the printer's
// graphics library by its file name (the driver path of the spooler's
// driver information), enables the driver, builds the device mode the
// driver takes, creates the PDEV and its surface, and disables them again
// in the engine's order.
#pragma once

#include <string>
#include <vector>

#include "win/types.h"
#include "win/winddi.h"

namespace host {

// Entry point types of the function table rows the stand-in calls.
typedef BOOL (*PFN_DrvEnableDriver)(ULONG, ULONG, DRVENABLEDATA*);
typedef void (*PFN_DrvDisableDriver)(void);
typedef BOOL (*PFN_DrvQueryDriverInfo)(DWORD, PVOID, DWORD, PDWORD);
typedef DHPDEV (*PFN_DrvEnablePDEV)(DEVMODEW*, LPWSTR, ULONG, HSURF*, ULONG, ULONG*, ULONG, DEVINFO*, HDEV, LPWSTR,
                                    HANDLE);
typedef void (*PFN_DrvCompletePDEV)(DHPDEV, HDEV);
typedef BOOL (*PFN_DrvResetPDEV)(DHPDEV, DHPDEV);
typedef void (*PFN_DrvDisablePDEV)(DHPDEV);
typedef HSURF (*PFN_DrvEnableSurface)(DHPDEV);
typedef void (*PFN_DrvDisableSurface)(DHPDEV);

// A loaded and enabled graphics driver.
struct EngineDriver {
  HMODULE module = nullptr;
  std::u16string path;       // the file it was loaded from
  DRVENABLEDATA data{};      // as DrvEnableDriver filled it
  bool enabled = false;
};

// The device of one printer on an enabled driver.
struct EngineDevice {
  HANDLE printer = nullptr;
  std::u16string printerName;
  HDEV hdev = nullptr;
  DHPDEV pdev = nullptr;
  HSURF surface = nullptr;
  GDIINFO gdiInfo{};
  DEVINFO devInfo{};
  std::vector<BYTE> devmode;  // what DrvEnablePDEV was given
};

// The engine version the stand-in reports.
constexpr ULONG kEngineVersion = ENGINE_VERSION_NT5;
// Pattern surfaces the engine asks the driver for.
constexpr ULONG kPatternCount = 6;

// The entry point of function table row index `index`, or NULL.
PFN FindDriverEntry(const DRVENABLEDATA& data, ULONG index);

// Loads the printer's graphics library (the driver path of its level-2
// driver information) and calls DrvEnableDriver. False with a message on
// any failure (nothing stays loaded).
bool LoadGraphicsDriver(HANDLE printer, EngineDriver* driver, std::string* error);
// DrvDisableDriver and FreeLibrary; nothing for a driver not loaded.
void UnloadGraphicsDriver(EngineDriver* driver);

// The device mode the engine hands to DrvEnablePDEV for the printer: the
// full 5,872-byte device mode with the model's defaults (as the
// user-interface library gives it) followed by the 24-byte set-up trailer.
bool BuildSetupDevmode(HANDLE printer, const std::u16string& deviceName, std::vector<BYTE>* devmode,
                       std::string* error);

// Opens the printer, builds its device mode (unless `devmode` already
// holds one), creates the engine device, and calls DrvEnablePDEV,
// DrvCompletePDEV and DrvEnableSurface. False with a message on any
// failure; what was made is taken down again.
bool EnableDevice(const EngineDriver& driver, const std::string& printerName, EngineDevice* device,
                  std::string* error);
// DrvDisableSurface, DrvDisablePDEV, the engine device and the printer
// handle, in that order. Nothing for what was not made.
void DisableDevice(const EngineDriver& driver, EngineDevice* device);

}  // namespace host
