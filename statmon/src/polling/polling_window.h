// The polling mode: a hidden window whose timer tries to reach the printer
// at the printer's polling interval and records the outcome and the time in
// the printer's status settings, for the driver to show the link state. It
// ends by itself once the driver has brought the reference counter to 0.
#pragma once

#include <cstdint>
#include <string>

#include "mfc/window.h"
#include "settings/param_block.h"
#include "settings/reg_access.h"
#include "statinfo/status_manager.h"

namespace statmon {

class CBDHandlePollingMode : public CWnd {
 public:
  static constexpr UINT_PTR kTimerId = 1;

  CBDHandlePollingMode() = default;
  ~CBDHandlePollingMode() override;

  // Before the window is made: the settings it connects with (the
  // application's parameter block, read whenever a poll needs them), the
  // manager made for it (released when polling ends) and the printer.
  void SetParamBlock(const STATMON_PARAM_BLOCK* block) { block_ = block; }
  void SetManager(IBDDeviceStatusInfoManager* manager) { manager_ = manager; }
  void SetPrinterName(const std::u16string& printer) { printerName_ = printer; }

  // The hidden window; reads the polling interval (10 s when unreadable).
  bool CreateInvisibleWindow();
  // Opens the data file, loads the status library, starts the timer: 0,
  // or -1 (no manager, no library).
  int InitialConnection();
  void StartRefreshTimer();
  void StopRefreshTimer();
  // One poll: connect, record the link state and the time, end when the
  // reference counter reads 0.
  void OnTimer(UINT_PTR id);
  // One Connect with the settings; -1 without an address or a manager.
  int32_t GetDeviceConnectionInfo();
  void ExitApplication();
  void PreDisConnection();

  DWORD pollingInterval() const { return interval_; }

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  DWORD interval_ = 1;  // seconds
  const STATMON_PARAM_BLOCK* block_ = nullptr;
  std::u16string printerName_;
  IBDDeviceStatusInfoManager* manager_ = nullptr;
  bool timer_ = false;
};

}  // namespace statmon
