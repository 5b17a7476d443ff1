/*
 * Runs start-up as a chain of checks, where a refusal makes InitInstance return FALSE, and then
 * enters the window or the polling mode. The printer name from the command line feeds the printer
 * check, the driver check, the instance lock and the settings. The driver check chooses the layout
 * version, which is copied into the layout flags before a window can read them. Settings gathered
 * in paramBlock are handed on by address, so the block must stay in place while either mode runs.
 */
#include "app/statmon_app.h"

#include <cstring>

#include "dialog/status_dlg.h"
#include "mfc/window.h"
#include "win/file_version.h"
#include "win/module.h"
#include "win/version.h"
#include "win/winspool.h"

namespace statmon {

namespace {

// Lets the static ReleaseWindowInstance reach the running application; set by InitInstance and
// cleared by ExitInstance.
CStatmonApp* g_statmon = nullptr;

CString Res(UINT id) {
  CString s;
  s.LoadString(AfxGetResourceHandle(), id);
  return s;
}

// The program file's own version as "a.b.c.d"; false without one.
bool GetVerionFromResource(CString* text) {
  WCHAR path[512] = {0};
  if (!GetModuleFileNameW(nullptr, path, 512)) return false;
  DWORD handle = 0;
  const DWORD size = GetFileVersionInfoSizeW(path, &handle);
  if (!size) return false;
  std::vector<BYTE> block(size);
  if (!GetFileVersionInfoW(path, 0, size, block.data())) return false;
  // VerQueryValueW returns a pointer into the block, so the numbers must be read while the block
  // is alive.
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  if (!VerQueryValueW(block.data(), u"\\", reinterpret_cast<LPVOID*>(&fixed), &length) || !fixed) return false;
  // Each DWORD packs two parts, high word first: an MS value of 0x00010002 gives "1.2".
  const std::string v = std::to_string(fixed->dwFileVersionMS >> 16) + "." +
                        std::to_string(fixed->dwFileVersionMS & 0xFFFF) + "." +
                        std::to_string(fixed->dwFileVersionLS >> 16) + "." +
                        std::to_string(fixed->dwFileVersionLS & 0xFFFF);
  *text = CString::FromNarrow(v);
  return true;
}

}  // namespace

// Cuts the path after its last backslash, so "C:\Prog\mon.exe" gives "C:\Prog\". A failed call or
// a path without a backslash gives an empty string.
std::string CStatmonApp::ProgramFolder() {
  WCHAR path[512] = {0};
  const DWORD n = GetModuleFileNameW(nullptr, path, 512);
  if (!n) return std::string();
  const CString full(std::u16string(path, n));
  const std::string narrow = full.ToNarrow();
  const size_t slash = narrow.find_last_of('\\');
  return slash == std::string::npos ? std::string() : narrow.substr(0, slash + 1);
}

void CStatmonApp::ReleaseWindowInstance() {
  if (g_statmon) g_statmon->instance_.Release();
}

// A caption id of 0 puts the printer name in the title, so printerName_ has to be set before such
// a call.
int CStatmonApp::ShowBox(UINT textId, const std::u16string& tail, UINT captionId, UINT style) const {
  const CString text = Res(textId) + CString(tail);
  const CString caption = captionId ? Res(captionId) : CString(printerName_);
  return MessageBoxW(nullptr, text, caption, style);
}

int CStatmonApp::CheckIsOSVersionQualified() const {
  OSVERSIONINFOA info{};
  info.dwOSVersionInfoSize = sizeof(info);
  if (!GetVersionExA(&info)) return -1;
  return info.dwPlatformId == VER_PLATFORM_WIN32_NT && info.dwMajorVersion >= 5 ? 0 : -1;
}

// Being able to open the printer counts as its existence. The name is copied because OpenPrinterW
// takes a non-const string.
int CStatmonApp::CheckIsPrinterExist(const std::u16string& printer) const {
  if (printer.empty()) return -1;
  std::u16string name = printer;
  HANDLE handle = nullptr;
  if (!OpenPrinterW(&name[0], &handle, nullptr)) return -1;
  ClosePrinter(handle);
  return 0;
}

// Compares the driver name exactly, case included. An empty list of names gives -13 as long as the
// printer can be read.
int CStatmonApp::CheckIsVersionAvailable(const std::u16string& printer, const std::vector<std::string>& names) {
  if (printer.empty()) return -1;
  std::u16string name = printer;
  HANDLE handle = nullptr;
  if (!OpenPrinterW(&name[0], &handle, nullptr)) return -1;
  std::vector<BYTE> buffer(1024);
  DWORD needed = 0;
  BOOL ok = GetPrinterW(handle, 2, buffer.data(), static_cast<DWORD>(buffer.size()), &needed);
  // The second try uses the size the spooler asked for. The error code is read before
  // ClosePrinter, which could replace it.
  if (!ok && GetLastError() == ERROR_INSUFFICIENT_BUFFER && needed > buffer.size()) {
    buffer.resize(needed);
    ok = GetPrinterW(handle, 2, buffer.data(), static_cast<DWORD>(buffer.size()), &needed);
  }
  ClosePrinter(handle);
  if (!ok) return -1;
  const auto* info = reinterpret_cast<const PRINTER_INFO_2W*>(buffer.data());
  if (!info->pDriverName) return -1;
  // pDriverName points into the buffer, so the name is copied out as narrow text for the
  // comparison.
  const std::string driver = CString(info->pDriverName).ToNarrow();
  for (const std::string& n : names) {
    if (n == driver) return 0;
  }
  return -13;
}

// Appends to the list without clearing it. "a;;b" gives "a", "" and "b", and a trailing ';' adds
// an empty last piece. Each piece is cut to 511 characters.
int CStatmonApp::SplitString(UINT id, std::vector<std::string>* list) {
  const std::string text = Res(id).ToNarrow();
  if (text.empty()) return -1;
  size_t from = 0;
  for (;;) {
    const size_t at = text.find(';', from);
    list->push_back(text.substr(from, std::min<size_t>(at == std::string::npos ? std::string::npos : at - from, 511)));
    if (at == std::string::npos) break;
    from = at + 1;
  }
  return 0;
}

int CStatmonApp::LoadUIFromVersion(const std::string& version) {
  const std::string five = version.substr(0, 5);
  if (five == "1.0.0") {
    m_bVersion100 = 1;
  } else if (five == "1.1.0") {
    m_bVersion100 = 0;
  } else if (five == "1.1.1") {
    m_bVersion100 = 0;
    m_bVersion111 = 1;
  } else {
    m_bVersion100 = 0;
    return -1;
  }
  return 0;
}

// 0 to go on; -1 after the refusal was shown (or silently).
int CStatmonApp::CheckModelOrVersion() {
  // Without a machine-name section in the data file, the accepted drivers come from a program
  // string, and the layout keeps the defaults set by InitInstance.
  const bool machineNames = startupManager_ && startupManager_->IsUseMachineNameSection();
  if (!machineNames) {
    std::vector<std::string> names;
    if (SplitString(180, &names) != 0 || CheckIsVersionAvailable(printerName_, names) != 0) {
      ShowBox(162, u"", 0, MB_OK | MB_ICONERROR);
      return -1;
    }
    return 0;
  }
  std::vector<std::string> versions;
  if (SplitString(166, &versions) != 0) {
    ShowBox(162, u"", 0, MB_OK | MB_ICONERROR);
    return -1;
  }
  if (versions.empty()) return -1;
  std::vector<std::string> names;  // never emptied: each check sees all versions so far
  for (const std::string& version : versions) {
    if (version.empty()) {
      ShowBox(162, u"", 0, MB_OK | MB_ICONERROR);
      return -1;
    }
    const uint32_t n = startupManager_->GetNumberOfMachineName(version.c_str());
    for (uint32_t i = 0; i < n; ++i) {
      const char* name = startupManager_->GetMachineName(i, version.c_str());
      names.push_back(name ? name : "");
    }
    const int r = CheckIsVersionAvailable(printerName_, names);
    // An unreadable printer would fail for the other versions too, so the search stops here; -13
    // only means that this version's names did not match.
    if (r == -1) {
      ShowBox(162, u"", 0, MB_OK | MB_ICONERROR);
      return -1;
    }
    if (r == -13) continue;
    // The first version whose names bring in the driver wins. With "1.0.0;1.1.0" and a driver
    // listed only under 1.1.0, the first pass gives -13 and the second selects 1.1.0.
    return LoadUIFromVersion(version);
  }
  ShowBox(162, u"", 0, MB_OK | MB_ICONERROR);
  return -1;
}

// 0, or the count of missing settings (1 to 3).
int CStatmonApp::ReadSettings() {
  StatusSettings s(printerName_);
  STATMON_PARAM_BLOCK& b = paramBlock;
  int missing = 0;
  std::string path;
  // The data file is optional: failing to find it leaves the block's own value and is not counted
  // as missing.
  if (s.GetDataFileNameFromReg(ProgramFolder(), &path) == 0) b.dataFile = path;
  if (s.GetText("DeviceAddress", &b.deviceAddress) != 0 || b.deviceAddress.empty()) ++missing;
  if (s.GetOrreryFileNameFromReg(&b.statusLibrary) != 0 || b.statusLibrary.empty()) ++missing;
  // Unlike the address and the library, this text may be empty; only a failed read counts.
  if (s.GetText("SNMPCNString", &b.community) != 0) ++missing;
  int32_t minutes = 10;
  // The block is written only after a successful read, so its own default survives otherwise.
  if (s.GetUIRefreshIntervalFromReg(&minutes) == 0) b.refreshInterval = minutes;
  s.GetText("HelpFileID", &b.helpReference);
  b.jobClientId = s.GetClientID();
  int32_t version = 0;
  if (s.GetSNMPVersionFromReg(&version) == 0) b.snmpVersion = version;
  FillSecurityBlock(&b.security);
  return missing;
}

// Returns TRUE only for polling, which needs the message loop afterwards. The window mode does its
// work inside DoModal and then returns FALSE.
BOOL CStatmonApp::InitInstance() {
  g_statmon = this;
  CCommandLineInfoEx cmd;
  ParseCommandLine(cmd);
  m_bVersion100 = 1;
  m_bVersion111 = 0;
  debug_ = cmd.GetOption(u"d");
  if (debug_) ParseCommandLine(cmd);

  if (!debug_ && CheckIsOSVersionQualified() != 0) {
    if (!Res(169).IsEmpty()) MessageBoxW(nullptr, Res(168), Res(169), MB_OK | MB_ICONERROR);
    return FALSE;
  }
  // With nothing on the command line, the program shows its version, if it has one, and ends.
  if (cmd.count() == 0) {
    CString version;
    CString text = Res(159);
    if (GetVerionFromResource(&version)) text += version;
    const CString caption = Res(167);
    if (!caption.IsEmpty()) MessageBoxW(nullptr, text, caption, MB_OK | MB_ICONWARNING);
    return FALSE;
  }
  (void)cmd.VerifyOption();  // an unknown option is only noted
  printerName_ = cmd.printerName();
  if (CheckIsPrinterExist(printerName_) != 0) {
    ShowBox(163, printerName_, 0, MB_OK | MB_ICONERROR);
    return FALSE;
  }
  // This manager serves only the model check. It is released before the result is examined, so a
  // refusal does not leave it behind.
  startupManager_ = CreateDeviceStatusInfoManager();
  if (!startupManager_) return FALSE;
  std::string dataFile;
  StatusSettings(printerName_).GetDataFileNameFromReg(ProgramFolder(), &dataFile);
  if (!dataFile.empty()) startupManager_->OpenDataFile(dataFile.c_str());
  const int check = CheckModelOrVersion();
  startupManager_->Release();
  startupManager_ = nullptr;
  if (check != 0) return FALSE;
  layout.version100 = m_bVersion100 != 0;
  layout.version111 = m_bVersion111 != 0;

  const bool window = cmd.GetOption(u"u");
  pollingFlag = window ? 0 : 1;
  StatusSettings settings(printerName_);
  if (window) {
    // Take gives 0 when another instance holds the name. In debug mode the test stops at debug_,
    // so the lock is not even tried.
    if (!debug_ && instance_.Take(printerName_, "UIMode") == 0) {
      // The other instance's window is looked up by its title, which must equal the printer name
      // for this to work.
      if (HWND other = FindWindowW(nullptr, printerName_.c_str())) {
        SetForegroundWindow(other);
        ::ShowWindow(other, SW_RESTORE);
      }
      return FALSE;
    }
    DWORD link = 0;
    if (settings.GetNumber("BidiLink", &link) == 0 && link == 2) {
      ShowBox(164, u"", 0, MB_OK | MB_ICONERROR);
      return FALSE;
    }
  } else {
    // Here the lock is tried in debug mode too, because its result also decides who may correct
    // the counter below.
    const bool other = instance_.Take(printerName_, "PollingMode") == 0;
    if (other && !debug_) return FALSE;
    if (!other) {
      DWORD count = 0;
      settings.GetNumber("ReferenceCounter", &count);
      // Only a stored count above 1 is reset: 3 becomes 1, while 0 and 1 stay.
      if (CheckIsReferenceCountQualified(1, count) != 0) settings.SetNumber("ReferenceCounter", 1);
    }
  }
  const int missing = ReadSettings();
  if (missing >= 1 && missing <= 3) {
    ShowBox(165, u"", 0, MB_OK | MB_ICONERROR);
    return FALSE;
  }
  if (!window) {
    IBDDeviceStatusInfoManager* manager = CreateDeviceStatusInfoManager();
    if (!manager) return FALSE;
    // The manager, the block and the name are set before the window is created and
    // InitialConnection is called.
    pollingWindow_.SetManager(manager);
    pollingWindow_.SetParamBlock(&paramBlock);
    pollingWindow_.SetPrinterName(printerName_);
    if (!pollingWindow_.CreateInvisibleWindow() || pollingWindow_.InitialConnection() != 0) return FALSE;
    m_pMainWnd = &pollingWindow_;
    return TRUE;
  }
  CBDStatusDlg dialog(&paramBlock, &layout, printerName_, &CStatmonApp::ReleaseWindowInstance);
  m_pMainWnd = &dialog;
  dialog.DoModal();
  // The dialog lives on the stack, so the pointer to it must be cleared before returning.
  m_pMainWnd = nullptr;
  return FALSE;
}

int CStatmonApp::ExitInstance() {
  // Wipes the security settings from memory. Clearing with memset requires the block to stay plain
  // data; a string or vector member would be corrupted.
  std::memset(&paramBlock.security, 0, sizeof(paramBlock.security));
  // Harmless if the window's closing already released the lock, since Release marks the descriptor
  // as closed.
  instance_.Release();
  if (g_statmon == this) g_statmon = nullptr;
  return CWinApp::ExitInstance();
}

}  // namespace statmon
