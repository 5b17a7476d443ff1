// The entry points of the user-interface library as the spooler, the
// printers folder and applications call them. Each is a thin frame (trace
// lines and the resource module held for the call, ui/export_frame.h)
// around its worker in ui/entry.
#include "core/feature_rules.h"
#include "core/util.h"
#include "ui/caps.h"
#include "ui/export_frame.h"
#include "ui/printer_events.h"
#include "win/error.h"
#include "win/module.h"

#ifndef DLL_PROCESS_DETACH
#define DLL_PROCESS_DETACH 0
#define DLL_PROCESS_ATTACH 1
#endif

// The library's entry point: remembers the library's own module, whose
// folder is where the resource module is loaded from and whose string
// table names it. Nothing else of the library is set up here; the C++ run
// time of the library is started and ended by the loader.
PCL_EXPORT BOOL DllInitialize(HINSTANCE instance, DWORD reason, LPVOID /*reserved*/) {
  if (reason == DLL_PROCESS_ATTACH) {
    UTIL_SetModuleHandle(reinterpret_cast<HMODULE>(instance));
    // The feature rules of stamps ask the user's stamps store.
    CST_UseStampStore();
  }
  return TRUE;
}

namespace {

// The platform's loader calls no entry point of a library: the library
// calls its own at load, with the handle the loader has for it.
__attribute__((constructor)) void LibraryLoaded() {
  HMODULE self = nullptr;
  if (GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         reinterpret_cast<LPCWSTR>(&LibraryLoaded), &self)) {
    DllInitialize(reinterpret_cast<HINSTANCE>(self), DLL_PROCESS_ATTACH, nullptr);
  }
}

}  // namespace

PCL_EXPORT DWORD DrvDeviceCapabilities(HANDLE hPrinter, PWSTR pDeviceName, WORD iDevCap, PVOID pvOutput,
                                       PDEVMODEW pDevMode) {
  UI_ExportFrame frame(u"DrvDeviceCapabilities");
  const DWORD result = UI_DeviceCapabilities(hPrinter, pDeviceName, iDevCap, pvOutput, pDevMode);
  return frame.Leave(u"DrvDeviceCapabilities RetValue = 0x%08lX", result);
}

PCL_EXPORT BOOL DrvQueryColorProfile(HANDLE hPrinter, PDEVMODEW pdevmode, ULONG ulQueryMode, void* pvProfileData,
                                     ULONG* pcbProfileData, ULONG* pflProfileData) {
  UI_ExportFrame frame(u"DrvQueryColorProfile");
  const BOOL result =
      UI_QueryColorProfile(hPrinter, pdevmode, ulQueryMode, pvProfileData, pcbProfileData, pflProfileData);
  return frame.Leave(u"DrvQueryColorProfile RetValue = %d", result);
}

PCL_EXPORT BOOL DrvConvertDevMode(LPWSTR pPrinterName, PDEVMODEW pdmIn, PDEVMODEW pdmOut, PLONG pcbNeeded,
                                  DWORD fMode) {
  UI_ExportFrame frame(u"DrvConvertDevMode");
  const BOOL result = UI_ConvertDevMode(pPrinterName, pdmIn, pdmOut, pcbNeeded, fMode);
  return frame.Leave(u"DrvConvertDevMode RetValue = %d", result);
}

PCL_EXPORT BOOL DevQueryPrintEx(DEVQUERYPRINT_INFO* pDQPInfo) {
  UI_ExportFrame frame(u"DevQueryPrintEx");
  const BOOL result = UI_DevQueryPrintEx(pDQPInfo);
  return frame.Leave(u"DevQueryPrintEx RetValue = %d", result);
}

PCL_EXPORT BOOL DrvPrinterEvent(LPWSTR pPrinterName, INT DriverEvent, DWORD Flags, LPARAM lParam) {
  UI_ExportFrame frame(u"DrvPrinterEvent");
  const BOOL result = UI_PrinterEvent(pPrinterName, DriverEvent, Flags, lParam);
  return frame.Leave(u"DrvPrinterEvent RetValue = %d", result);
}

PCL_EXPORT BOOL DrvUpgradePrinter(DWORD Level, LPBYTE pDriverUpgradeInfo) {
  UI_ExportFrame frame(u"DrvUpgradePrinter");
  const BOOL result = UI_UpgradePrinter(Level, pDriverUpgradeInfo);
  // The frame keeps the worker's last error across the exit line.
  return frame.Leave(u"DrvUpgradePrinter RetValue = %d", result);
}
