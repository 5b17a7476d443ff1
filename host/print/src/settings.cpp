// The printer's device mode changed by a document's print settings, for
// the printer DC.
#include <cstdlib>
#include <cstring>

#include "core/value_access.h"
#include "host/engine.h"
#include "host/print.h"
#include "plat/sysroot.h"
#include "whole_number.h"
#include "win/winspool.h"

namespace host {

bool BuildPrintDevmode(const std::string& printer, const PrintSettings& settings, std::vector<BYTE>* devmode,
                       std::string* error) {
  std::u16string name = plat::Utf8ToWide(printer);
  HANDLE handle = nullptr;
  if (!OpenPrinterW(&name[0], &handle, nullptr)) {
    if (error) *error = "cannot open the printer " + printer;
    return false;
  }
  const bool built = BuildSetupDevmode(handle, name, devmode, error);
  ClosePrinter(handle);
  if (!built) return false;
  for (const auto& f : settings.features) {
    DM_VALUE_TYPE stored = 0, reported = 0;
    if (DM_LookupFeature(f.first, &stored, &reported, nullptr, nullptr, devmode->data(), nullptr, nullptr, nullptr,
                         nullptr) != DMR_OK) {
      if (error) *error = "the driver has no setting " + std::to_string(f.first);
      return false;
    }
    const unsigned int type = reported != 0 ? reported : stored;
    if (DM_SetValueTyped(devmode->data(), nullptr, f.first, type, static_cast<int>(f.second)) != DMR_OK) {
      if (error) *error = "the driver refuses the value " + std::to_string(f.second) + " of setting " +
                          std::to_string(f.first);
      return false;
    }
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
