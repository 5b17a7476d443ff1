#include "polling/polling_window.h"

#include <cstring>
#include <string>

#include "win/sysinfo.h"
#include "win/window.h"
#include "win/winuser.h"

namespace statmon {

namespace {

constexpr char16_t kClassName[] = u"StatmonPollingWindow";
constexpr uint32_t kConnectTimeoutMs = 3000;
constexpr uint32_t kConnectRetries = 1;

void Trace(const char* what) { OutputDebugStringA((std::string("statmon polling: ") + what + "\n").c_str()); }

}  // namespace

CBDHandlePollingMode::~CBDHandlePollingMode() {
  if (m_hWnd) {
    SetWindowLongPtrW(m_hWnd, GWLP_USERDATA, 0);
    DestroyWindow(m_hWnd);
    m_hWnd = nullptr;
  }
  // Start-up that failed after the manager was given leaves it here.
  if (manager_) manager_->Release();
}

LRESULT CALLBACK CBDHandlePollingMode::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<CBDHandlePollingMode*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self && message == WM_TIMER) {
    self->OnTimer(static_cast<UINT_PTR>(wParam));
    return 0;
  }
  if (message == WM_NCDESTROY) {
    // The polling window is the main window: its end ends the loop.
    if (self) {
      self->m_hWnd = nullptr;
      PostQuitMessage(0);
    }
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

bool CBDHandlePollingMode::CreateInvisibleWindow() {
  WNDCLASSW wc{};
  wc.style = CS_GLOBALCLASS;
  wc.lpfnWndProc = &CBDHandlePollingMode::Proc;
  wc.lpszClassName = kClassName;
  RegisterClassW(&wc);  // a second registration in one process fails harmlessly
  m_hWnd = CreateWindowExW(0, kClassName, u"", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, this);
  if (!m_hWnd) return false;
  DWORD seconds = 0;
  interval_ = StatusSettings(printerName_).GetNumber("PollingInterval", &seconds) == 0 ? seconds : 10;
  return true;
}

int CBDHandlePollingMode::InitialConnection() {
  if (!block_ || block_->dataFile.empty()) Trace("no data file");
  if (!manager_) return -1;
  if (block_ && !block_->dataFile.empty() && !manager_->OpenDataFile(block_->dataFile.c_str())) {
    Trace("the data file cannot be opened");
  }
  if (!block_ || block_->statusLibrary.empty()) return -1;
  if (!manager_->Create(block_->statusLibrary.c_str())) return -1;
  StartRefreshTimer();
  return 0;
}

void CBDHandlePollingMode::StartRefreshTimer() {
  // The seconds as stored, times 1000: a 32-bit millisecond count.
  timer_ = SetTimer(kTimerId, static_cast<UINT>(interval_ * 1000u)) != 0;
}

void CBDHandlePollingMode::StopRefreshTimer() {
  if (timer_) KillTimer(kTimerId);
  timer_ = false;
}

int32_t CBDHandlePollingMode::GetDeviceConnectionInfo() {
  if (!manager_ || !block_ || block_->deviceAddress.empty()) return -1;
  STAT_SECURITY_BLOCK security = block_->security;
  const int32_t r = manager_->Connect(block_->deviceAddress.c_str(), block_->snmpVersion, &security,
                                      block_->community.c_str(), static_cast<uint32_t>(block_->community.size() + 1),
                                      kConnectTimeoutMs, kConnectRetries);
  std::memset(&security, 0, sizeof(security));
  // A poll only asks whether the printer answers: the session it opened is
  // let go at once, so that ticks do not pile up sessions in the library.
  if (r == 0) manager_->Disconnect();
  return r;
}

void CBDHandlePollingMode::OnTimer(UINT_PTR id) {
  if (id != kTimerId) return;
  const int32_t r = GetDeviceConnectionInfo();
  const StatusSettings settings(printerName_);
  settings.SetNumber("BidiLink", r == 0 ? 1 : r == -1 ? 2 : 0);
  settings.SetNumber("PollingTime", GetCurrentTimeValue());
  DWORD count = 0;
  if (settings.GetNumber("ReferenceCounter", &count) == 0 && count == 0) ExitApplication();
}

void CBDHandlePollingMode::ExitApplication() {
  PreDisConnection();
  if (m_hWnd) DestroyWindow(m_hWnd);
}

void CBDHandlePollingMode::PreDisConnection() {
  StopRefreshTimer();
  StatusSettings(printerName_).SetNumber("BidiLink", 0);
  if (!manager_) return;
  manager_->Disconnect();
  if (!manager_->Destroy()) Trace("the status library could not be let go");
  manager_->CloseDataFile();
  manager_->Release();
  manager_ = nullptr;
}

}  // namespace statmon
