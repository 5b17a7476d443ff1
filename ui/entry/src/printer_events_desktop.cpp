// Opening a printer in the name of the interactive user: a driver upgrade
// runs in the spooler's service, which may be refused what the user who
// installed the printer may do.
#include "ui/printer_events.h"

#include <string_view>

#include "win/error.h"
#include "win/file.h"
#include "win/locale.h"
#include "win/process.h"
#include "win/winspool.h"

namespace {

// The first process whose program is the desktop's; NULL when none runs.
HANDLE FindDesktopProcess() {
  static DWORD ids[UI_MAX_PROCESS_IDS];
  DWORD bytes = 0;
  if (!EnumProcesses(ids, sizeof(ids), &bytes)) return nullptr;
  const DWORD count = bytes / sizeof(DWORD);
  for (DWORD i = 0; i < count; ++i) {
    HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, ids[i]);
    if (process == nullptr) continue;
    WCHAR name[MAX_PATH + 1] = {};
    if (GetModuleBaseNameW(process, nullptr, name, MAX_PATH + 1) > 0 && lstrcmpiW(name, UI_DESKTOP_PROCESS) == 0) {
      return process;
    }
    CloseHandle(process);
  }
  return nullptr;
}

}  // namespace

extern "C" {

BOOL UI_OpenPrinterAsDesktopUser(LPCWSTR printerName, HANDLE* handle, DWORD access) {
  if (handle != nullptr) *handle = nullptr;
  if (printerName == nullptr || handle == nullptr || lstrlenW(printerName) > MAX_PATH) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  HANDLE process = FindDesktopProcess();
  if (process == nullptr) return FALSE;
  HANDLE token = nullptr;
  BOOL opened = FALSE;
  if (OpenProcessToken(process, TOKEN_QUERY | TOKEN_IMPERSONATE | TOKEN_DUPLICATE, &token)) {
    // A connection's name may carry the spooler's ",LocalOnly" mark, which
    // is not part of the printer's name.
    WCHAR name[MAX_PATH + 1] = {};
    lstrcpyW(name, printerName);
    const std::u16string_view mark(UI_LOCAL_ONLY_SUFFIX);
    const size_t at = std::u16string_view(name).find(mark);
    if (at != std::u16string_view::npos) name[at] = 0;
    if (ImpersonateLoggedOnUser(token)) {
      PRINTER_DEFAULTSW defaults = {};
      defaults.DesiredAccess = access;
      opened = OpenPrinterW(name, handle, &defaults);
      const DWORD error = GetLastError();
      // The impersonation lasts for this one open only.
      RevertToSelf();
      SetLastError(error);
    }
    CloseHandle(token);
  }
  CloseHandle(process);
  return opened;
}

}  // extern "C"
