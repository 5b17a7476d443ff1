// The update procedure: checks the added printer, its related drivers, and
// starts the update program of the local driver folder when drivers of the
// same version differ.
#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "drivers.h"
#include "drvupd.h"
#include "messages.h"
#include "places.h"
#include "spooler_calls.h"
#include "win/child_process.h"
#include "win/file.h"
#include "win/locale.h"
#include "win/shlwapi.h"
#include "win/sync.h"
#include "win/version.h"

namespace vup {
namespace {

constexpr DWORD kOsVersionInfoSize = 148;  // the ANSI version structure
constexpr DWORD kQuietEnd = 2;             // the update program's "end without further messages"
constexpr char kUpdateProgram[] = "updhost.exe";

std::u16string FromAnsi(const std::string& s) {
  if (s.empty()) return std::u16string();
  const int n = MultiByteToWideChar(CP_ACP, 0, s.c_str(), -1, nullptr, 0);
  if (n <= 0) return std::u16string();
  std::u16string out(static_cast<size_t>(n), u'\0');
  MultiByteToWideChar(CP_ACP, 0, s.c_str(), -1, &out[0], n);
  out.resize(static_cast<size_t>(n - 1));
  return out;
}

std::string ToAnsi(const std::u16string& s) {
  if (s.empty()) return std::string();
  const int n = WideCharToMultiByte(CP_ACP, 0, s.c_str(), -1, nullptr, 0, nullptr, nullptr);
  if (n <= 0) return std::string();
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_ACP, 0, s.c_str(), -1, &out[0], n, nullptr, nullptr);
  out.resize(static_cast<size_t>(n - 1));
  return out;
}

// The printer name without one pair of enclosing double quotes.
std::string Unquoted(const char* name) {
  std::string s = name;
  if (s.size() >= 2 && s.front() == '"' && s.back() == '"') return s.substr(1, s.size() - 2);
  return s;
}

// A printer name travels to the update program as one argument; control
// characters have no place in it.
bool HasControlCharacters(const std::string& s) {
  for (unsigned char c : s) {
    if (c < 0x20 || c == 0x7F) return true;
  }
  return false;
}

// Step 4: the printer's server and its driver's version number.
bool ReadPrinterData(const std::u16string& printer, std::u16string* server, DWORD* version) {
  PrinterHolder p;
  if (!OpenPrinterW(Mutable(printer), &p.h, nullptr)) {
    p.h = nullptr;
    ShowErrorWithCode(kPlaceOpenPrinter);
    return false;
  }
  std::vector<BYTE> info2;
  if (!Fetch([&](LPBYTE b, DWORD n, LPDWORD need) { return GetPrinterW(p.h, 2, b, n, need); },
             sizeof(PRINTER_INFO_2W), &info2)) {
    ShowErrorWithCode(kPlacePrinterInfo);
    return false;
  }
  *server = Text(reinterpret_cast<const PRINTER_INFO_2W*>(info2.data())->pServerName);
  std::vector<BYTE> info3;
  if (!Fetch([&](LPBYTE b, DWORD n, LPDWORD need) { return GetPrinterDriverW(p.h, nullptr, 3, b, n, need); },
             sizeof(DRIVER_INFO_3W), &info3)) {
    ShowErrorWithCode(kPlacePrinterDriver);
    return false;
  }
  *version = reinterpret_cast<const DRIVER_INFO_3W*>(info3.data())->cVersion;
  return true;
}

// Steps 8 and 9: the update program of this machine's driver folder, run
// to its end. Only the locally installed copy is ever started: the folder
// is asked of the local spooler whatever server the printer names, and a
// folder that is no local path is refused. False after the failing step's
// message.
bool RunUpdateProgram(const std::string& printer, DWORD callerMode, const std::string& versionText,
                      DWORD* exitCode) {
  WCHAR dir[MAX_PATH] = {0};
  DWORD needed = 0;
  if (!GetPrinterDriverDirectoryW(nullptr, nullptr, 1, reinterpret_cast<LPBYTE>(dir), sizeof dir, &needed)) {
    ShowErrorWithCode(kPlaceDriverDirectory);
    return false;
  }
  dir[MAX_PATH - 1] = 0;
  const std::string folder = ToAnsi(dir);
  if (folder.size() < 3 || folder[1] != ':' || folder[2] != '\\') {
    SetLastError(ERROR_BAD_PATHNAME);
    ShowErrorWithCode(kPlaceDriverDirectory);
    return false;
  }
  char versionFolder[MAX_PATH];
  char program[MAX_PATH];
  if (!PathCombineA(versionFolder, folder.c_str(), versionText.c_str()) ||
      !PathCombineA(program, versionFolder, kUpdateProgram)) {
    ShowErrorWithCode(kPlaceDriverDirectory);
    return false;
  }

  char mode[16];
  snprintf(mode, sizeof mode, "%d", static_cast<int>(callerMode));
  const std::u16string path = FromAnsi(program);
  const std::u16string name = FromAnsi(printer);
  const std::u16string modeText = FromAnsi(mode);
  const std::u16string self = FromAnsi(kUpdateProgram);
  const LPCWSTR argv[] = {self.c_str(), name.c_str(), modeText.c_str(), nullptr};
  PROCESS_INFORMATION pi{};
  if (!CreateProcessVectorW(path.c_str(), argv, 0, &pi)) {
    ShowErrorWithCode(kPlaceStartProgram);
    return false;
  }
  bool ok = true;
  if (WaitForSingleObject(pi.hProcess, INFINITE) == WAIT_FAILED) {
    ShowErrorWithCode(kPlaceWaitProgram);
    ok = false;
  } else if (!GetExitCodeProcess(pi.hProcess, exitCode)) {
    ShowErrorWithCode(kPlaceExitCode);
    ok = false;
  }
  CloseHandle(pi.hProcess);
  return ok;
}

int Run(HWND owner, LPCSTR printerName, DWORD callerMode) {
  SetCaller(owner, callerMode);

  OSVERSIONINFOA os{};
  os.dwOSVersionInfoSize = kOsVersionInfoSize;
  if (!GetVersionExA(&os)) {
    ShowError(kPlaceOsVersion);
    return 0;
  }
  if (os.dwPlatformId != VER_PLATFORM_WIN32_NT || os.dwMajorVersion < 5) {
    ShowOsNotSupported(kPlaceOsUnsupported);
    return 0;
  }

  if (!printerName) {
    SetLastError(ERROR_INVALID_PRINTER_NAME);
    ShowErrorWithCode(kPlaceOpenPrinter);
    return 0;
  }
  const std::string printer = Unquoted(printerName);
  if (PathIsURLA(printer.c_str())) return 1;  // a printer of an internet server is left alone
  if (HasControlCharacters(printer)) {
    SetLastError(ERROR_INVALID_PRINTER_NAME);
    ShowErrorWithCode(kPlaceOpenPrinter);
    return 0;
  }
  const std::u16string wide = FromAnsi(printer);

  std::u16string server;
  DWORD version = 0;
  if (!ReadPrinterData(wide, &server, &version)) return 0;
  char versionText[16];
  snprintf(versionText, sizeof versionText, "%d", static_cast<int>(version));

  DriverRecord record;
  std::u16string recordServer;
  std::u16string table;
  std::vector<std::u16string> models;
  if (!GetPrinterDriverRecord(wide, &recordServer, &record) || !FindModelTable(record, &table) ||
      !ReadModelTable(table, &models)) {
    return 0;
  }
  std::vector<DriverRecord> toUpdate;
  std::vector<std::u16string> additional;
  if (!CollectRelatedDrivers(server, record, models, &toUpdate, &additional)) return 0;

  if (!toUpdate.empty()) {
    DWORD exitCode = 0;
    if (!RunUpdateProgram(printer, callerMode, versionText, &exitCode)) return 0;
    if (exitCode == kQuietEnd) return 1;
  }
  if (!additional.empty()) {
    std::vector<std::string> names;
    for (const std::u16string& n : additional) names.push_back(ToAnsi(n));
    ShowAdditionalDrivers(names);
  }
  return 1;
}

}  // namespace
}  // namespace vup

int WINAPI QzVerup(HWND owner, LONG_PTR /*reserved*/, LPCSTR printerName, DWORD callerMode) {
  return vup::Run(owner, printerName, callerMode);
}

BOOL WINAPI DllMain(HINSTANCE /*instance*/, DWORD /*reason*/, LPVOID /*reserved*/) { return TRUE; }
