// The record of one installed driver, from the spooler's level-3 and
// level-6 information.
#include <vector>

#include "drivers.h"
#include "messages.h"
#include "places.h"
#include "spooler_calls.h"
#include "win/error.h"

namespace vup {

int FillDriverRecord(const std::u16string& server, const DRIVER_INFO_3W& info, DriverRecord* record) {
  DWORD needed = 0;
  DWORD count = 0;
  std::vector<BYTE> buf;
  if (!EnumPrinterDriversW(Mutable(server), nullptr, 6, nullptr, 0, &needed, &count)) {
    const DWORD e = GetLastError();
    if (e == ERROR_INVALID_ENVIRONMENT) return 0;
    if (e != ERROR_INSUFFICIENT_BUFFER) {
      ShowErrorWithCode(kPlaceEnumLevel6);
      return 0;
    }
    buf.assign(needed, 0);
    if (!EnumPrinterDriversW(Mutable(server), nullptr, 6, buf.data(), needed, &needed, &count)) {
      ShowErrorWithCode(kPlaceEnumLevel6);
      return 0;
    }
  }
  const std::u16string name = Text(info.pName);
  const DRIVER_INFO_6W* found = nullptr;
  const auto* entries = reinterpret_cast<const DRIVER_INFO_6W*>(buf.data());
  for (DWORD i = 0; i < count; ++i) {
    if (Text(entries[i].pName) == name) {
      found = &entries[i];
      break;
    }
  }
  if (!found) {
    ShowError(kPlaceNotInLevel6);
    return 0;
  }
  DriverRecord r;
  r.version = info.cVersion;
  r.name = name;
  r.environment = Text(info.pEnvironment);
  r.driverPath = Text(info.pDriverPath);
  r.dataFile = Text(info.pDataFile);
  r.configFile = Text(info.pConfigFile);
  r.helpFile = Text(info.pHelpFile);
  r.dependentFiles = Texts(info.pDependentFiles);
  r.monitorName = Text(info.pMonitorName);
  r.defaultDataType = Text(info.pDefaultDataType);
  r.driverDate = (static_cast<uint64_t>(found->ftDriverDate.dwHighDateTime) << 32) | found->ftDriverDate.dwLowDateTime;
  r.driverVersion = found->dwlDriverVersion;
  r.manufacturer = Text(found->pszMfgName);
  r.oemUrl = Text(found->pszOEMUrl);
  r.hardwareId = Text(found->pszHardwareID);
  r.provider = Text(found->pszProvider);
  *record = std::move(r);
  return 1;
}

int GetPrinterDriverRecord(const std::u16string& printer, std::u16string* server, DriverRecord* record) {
  PrinterHolder p;
  if (!OpenPrinterW(Mutable(printer), &p.h, nullptr)) {
    p.h = nullptr;
    ShowErrorWithCode(kPlaceRecordOpen);
    return 0;
  }
  std::vector<BYTE> info2;
  if (!Fetch([&](LPBYTE b, DWORD n, LPDWORD need) { return GetPrinterW(p.h, 2, b, n, need); },
             sizeof(PRINTER_INFO_2W), &info2)) {
    ShowErrorWithCode(kPlaceRecordPrinter);
    return 0;
  }
  *server = Text(reinterpret_cast<const PRINTER_INFO_2W*>(info2.data())->pServerName);
  std::vector<BYTE> info3;
  if (!Fetch([&](LPBYTE b, DWORD n, LPDWORD need) { return GetPrinterDriverW(p.h, nullptr, 3, b, n, need); },
             sizeof(DRIVER_INFO_3W), &info3)) {
    ShowErrorWithCode(kPlaceRecordDriver);
    return 0;
  }
  return FillDriverRecord(*server, *reinterpret_cast<const DRIVER_INFO_3W*>(info3.data()), record);
}

}  // namespace vup
