// The device mode a print hands the printer DC: the application's own, or
// the user's default settings of the printer, changed by a document's
// print settings.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/value_access.h"
#include "host/engine.h"
#include "host/print.h"
#include "plat/sysroot.h"
#include "whole_number.h"
#include "win/drvui.h"
#include "win/module.h"
#include "win/winspool.h"

namespace host {

namespace {

typedef LONG (*DocumentPropertiesFn)(HWND, HANDLE, LPWSTR, PDEVMODEW, PDEVMODEW, DWORD);

// The printer's driver's user-interface library, or NULL when it has none
// that loads.
HMODULE LoadUiLibrary(HANDLE printer) {
  DWORD needed = 0;
  GetPrinterDriverW(printer, nullptr, 2, nullptr, 0, &needed);
  if (needed == 0) return nullptr;
  std::vector<BYTE> buffer(needed);
  if (!GetPrinterDriverW(printer, nullptr, 2, buffer.data(), needed, &needed)) return nullptr;
  const auto* info = reinterpret_cast<const DRIVER_INFO_2W*>(buffer.data());
  return info->pConfigFile != nullptr && info->pConfigFile[0] != 0 ? LoadLibraryW(info->pConfigFile) : nullptr;
}

}  // namespace

int UserDefaultDevmode(const std::string& printer, std::vector<BYTE>* devmode, std::string* error) {
  std::u16string name = plat::Utf8ToWide(printer);
  HANDLE handle = nullptr;
  if (!OpenPrinterW(&name[0], &handle, nullptr)) {
    if (error) *error = "cannot open the printer " + printer;
    return -1;
  }
  HMODULE library = LoadUiLibrary(handle);
  auto properties =
      library != nullptr ? reinterpret_cast<DocumentPropertiesFn>(GetProcAddress(library, "DrvDocumentProperties"))
                         : nullptr;
  int answer = 0;
  if (properties != nullptr) {
    // As an application asks for the settings it starts from: no device
    // mode in, the driver's answer out.
    const LONG size = properties(nullptr, handle, &name[0], nullptr, nullptr, 0);
    devmode->assign(size > 0 ? static_cast<size_t>(size) : 0, 0);
    if (size <= 0 || properties(nullptr, handle, &name[0], reinterpret_cast<PDEVMODEW>(devmode->data()), nullptr,
                                DM_OUT_BUFFER) != 1) {
      if (error) *error = "the driver gives no device mode for " + printer;
      answer = -1;
    } else {
      answer = 1;
    }
  }
  if (library != nullptr) FreeLibrary(library);
  ClosePrinter(handle);
  return answer;
}

namespace {

// A setting of the device mode as a number (0 when it cannot be read).
uint32_t SettingValue(const std::vector<BYTE>& devmode, DM_FEATURE_ID id) {
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  DM_VALUE_SLOT slot{};
  if (DM_GetValue(id, devmode.data(), nullptr, &type, &length, &slot) != DMR_OK || type == 6 || type == 9) return 0;
  return type == 8 ? slot.b[0] : type == 2 || type == 3 ? (slot.u & 0xFFFF) : static_cast<uint32_t>(slot.u);
}

constexpr DM_FEATURE_ID kBookletLayout = 321, kBookletMode = 446, kBookletSheetsFixed = 323;

}  // namespace

bool BuildPrintDevmode(const std::string& printer, const PrintSettings& settings, std::vector<BYTE>* devmode,
                       std::string* error) {
  // The settings change the device mode the print starts from: the
  // application's own, or the user's default as the driver gives it. A
  // driver without a user-interface library gets the model's defaults in
  // the form the engine hands over.
  bool engineForm = false;
  if (!settings.devmode.empty()) {
    devmode->assign(settings.devmode.begin(), settings.devmode.end());
  } else {
    const int got = UserDefaultDevmode(printer, devmode, error);
    if (got < 0) return false;
    engineForm = got == 0;
  }
  if (engineForm) {
    std::u16string name = plat::Utf8ToWide(printer);
    HANDLE handle = nullptr;
    if (!OpenPrinterW(&name[0], &handle, nullptr)) {
      if (error) *error = "cannot open the printer " + printer;
      return false;
    }
    const bool built = BuildSetupDevmode(handle, name, devmode, error);
    ClosePrinter(handle);
    if (!built) return false;
  }
  for (const auto& f : settings.features) {
    DM_VALUE_TYPE stored = 0, reported = 0;
    DM_AREA area = 0;
    uint32_t width = 0;
    uint64_t offset = 0;
    if (DM_LookupFeature(f.first, &stored, &reported, &width, nullptr, devmode->data(), nullptr, nullptr, &offset,
                         &area) != DMR_OK) {
      if (error) *error = "the driver has no setting " + std::to_string(f.first);
      return false;
    }
    // An application's device mode carries the public and private part
    // only, and only as far as its sizes say.
    if (!engineForm && (area != DM_AREA_DEVMODE || offset + width > devmode->size())) {
      if (error) *error = "the setting " + std::to_string(f.first) + " is not in an application's device mode";
      return false;
    }
    const unsigned int type = reported != 0 ? reported : stored;
    if (DM_SetValueTyped(devmode->data(), nullptr, f.first, type, static_cast<int>(f.second)) != DMR_OK) {
      if (error) *error = "the driver refuses the value " + std::to_string(f.second) + " of setting " +
                          std::to_string(f.first);
      return false;
    }
  }
  // Sub-booklets of a fixed size need that size: without one the driver
  // refuses the document at its start, with no word of why.
  if (SettingValue(*devmode, kBookletLayout) != 0 && SettingValue(*devmode, kBookletMode) == 2 &&
      SettingValue(*devmode, kBookletSheetsFixed) == 0) {
    if (error) *error = "booklet-mode=fixed needs the sheets of a sub-booklet: booklet-sheets=1 to 25";
    return false;
  }
  if (settings.orientation != 0) {
    DEVMODEW dm;
    std::memcpy(&dm, devmode->data(), sizeof dm);
    dm.dmFields |= DM_ORIENTATION;
    dm.dmOrientation = static_cast<SHORT>(settings.orientation);
    std::memcpy(devmode->data(), &dm, sizeof dm);
  }
  return true;
}

}  // namespace host
