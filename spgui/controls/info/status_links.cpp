// The ways from the main tab to the printer: its web page, the status
// program while it reports a live link, and the question for the
// printer's configuration.
#include "controls/feature_controls.h"
#include "controls/info_controls.h"
#include "controls/option_list.h"
#include "ui/framework/device_address.h"
#include "win/registry.h"
#include "win/shellapi.h"
#include "win/window.h"
#include "win/winspool.h"

namespace Qzpf {

namespace {

constexpr UINT_PTR kLinkTimer = 1;
constexpr UINT kLinkPeriodMs = 5000;
constexpr UINT kRefreshMessage = WM_APP + 1;

}  // namespace

WString PrinterWebPageAddress(const NString& address) {
  const WString wide = Utf8ToWide(address);
  if (wide.empty() || !UI_IsDeviceAddress(wide.c_str())) return WString();
  const WString page = u"http://" + wide + u"/";
  return IsWebAddress(page) ? page : WString();
}

bool CButton_PrinterWebPage::OpenWebPage() {
  CADCInfomationControl printer(dialog_, data_);
  NString address;
  if (printer.QueryDevice(kProbeAddressOrWizard, &address) != S_OK) return false;
  // The address is the settings' or the printer's own answer: only a plain
  // device address becomes a page to open.
  const WString page = PrinterWebPageAddress(address);
  if (page.empty()) return false;
  ShellExecuteW(nullptr, u"open", page.c_str(), u"", u"", SW_SHOW);
  return true;
}

bool ReadStatusProgramLink(HANDLE printer, DWORD* value) {
  if (!printer || !value) return false;
  WCHAR path[261] = {};
  DWORD type = 0, needed = 0;
  if (GetPrinterDataW(printer, const_cast<LPWSTR>(u"UserEntrySubPath"), &type, reinterpret_cast<BYTE*>(path),
                      sizeof(path) - sizeof(WCHAR), &needed) != ERROR_SUCCESS ||
      path[0] == 0)
    return false;
  const WString key = WString(path) + u"\\Printer Bidi";
  HKEY handle = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS) return false;
  DWORD data = 0, bytes = sizeof(data);
  const LONG read = RegQueryValueExW(handle, u"BidiLink", nullptr, &type, reinterpret_cast<BYTE*>(&data), &bytes);
  RegCloseKey(handle);
  if (read != ERROR_SUCCESS || type != REG_DWORD || bytes != sizeof(data)) return false;
  *value = data;
  return true;
}

CActionBitmap_BidiLink::~CActionBitmap_BidiLink() {
  if (polling_ && window_) KillTimer(window_, kLinkTimer);
}

bool CActionBitmap_BidiLink::Initialize(CToolTip* tooltip) {
  NString communication;
  if (data_ && !polling_ && data_->GetOption("BiDirectionalCommunication", &communication) == S_OK &&
      communication == "On") {
    printer_ = static_cast<HANDLE>(data_->GetOwner());
    polling_ = true;
  }
  const bool bound = CActionBitmap::Initialize(tooltip);
  if (polling_ && window_) {
    // The ticks reach the picture through its own procedure.
    Subclass();
    SetTimer(window_, kLinkTimer, kLinkPeriodMs, nullptr);
  }
  return bound;
}

void CActionBitmap_BidiLink::ReadLinkStatus() {
  DWORD link = 0;
  status_ = polling_ && ReadStatusProgramLink(printer_, &link) ? link : 0;
}

LRESULT CActionBitmap_BidiLink::WindowProc(CMsgInfo* message) {
  if (message->message == WM_TIMER && polling_) {
    ReadLinkStatus();
    PostMessageW(dialog_, kRefreshMessage, static_cast<WPARAM>(controlId_), 0);
  }
  return CActionBitmap::WindowProc(message);
}

DisplayState CActionBitmap_BidiLink::AdjustState(DisplayState state) {
  // Whatever the feature says, the picture only shows a live link.
  return status_ == 1 ? CActionBitmap::AdjustState(state) : kStateHidden;
}

LRESULT CActionBitmap_BidiLink::Refresh(CMsgInfo* message) {
  const LRESULT result = CActionBitmap::Refresh(message);
  if (window_) {
    const bool live = status_ == 1;
    ShowWindow(window_, live ? SW_SHOW : SW_HIDE);
    EnableWindow(window_, live ? TRUE : FALSE);
  }
  return result;
}

bool CActionBitmap_BidiLink::RunAction(CMsgInfo*) {
  CBidiExe program;
  program.Initialize(data_);
  program.Run(true);
  return true;
}

LRESULT CButton_GetprinterInfomation::OnCommand(CMsgInfo* message) {
  UpdateCommunicationSettings(data_, dialog_);
  message->PostRefresh();
  return CButton::OnCommand(message);
}

}  // namespace Qzpf
