// The thread control of the status window: relays the dialog's requests to
// the worker that carries them out and the workers' answers to the dialog,
// keeps the two workers' states to decide whether a request runs now, is
// dropped or waits, and runs the close sequence that ends both workers.
#pragma once

#include <cstdint>
#include <vector>

#include "mfc/thread.h"
#include "settings/param_block.h"
#include "statinfo/status_manager.h"

namespace statmon {

// Where the controller's decisions go; the thread below posts them, tests
// record them.
class ControlPorts {
 public:
  virtual ~ControlPorts() = default;
  virtual void ToDialog(UINT message) = 0;
  virtual void ToWork(UINT message, WPARAM wParam, LPARAM lParam) = 0;
  virtual void ToNotify(UINT message, WPARAM wParam, LPARAM lParam) = 0;
  // The same message to the controller again, now.
  virtual void ToSelf(UINT message, WPARAM wParam, LPARAM lParam) = 0;
  // The same message to the controller again after a short pause, so that
  // waiting for a busy worker does not spin.
  virtual void ToSelfLater(UINT message, WPARAM wParam, LPARAM lParam) = 0;
  virtual bool CreateWorkThread() = 0;
  virtual bool HasNotifyThread() const = 0;
  // 1 when the thread ended within `ms`, 0 when it still runs, -1 when the
  // wait failed.
  virtual int WaitForWork(DWORD ms) = 0;
  virtual int WaitForNotify(DWORD ms) = 0;
  virtual void EndControl() = 0;
};

// The states of the workers.
enum WorkState : int32_t {
  kWorkCreated = -1,
  kWorkSettingUp = 0,
  kWorkIdle = 1,
  kWorkFetching = 2,
  kWorkDelivered = 3,
  kWorkClosing = 4,
  kWorkCancelling = 5,
};
enum NotifyState : int32_t {
  kNotifyCreated = -1,
  kNotifyInitial = 0,
  kNotifyIdle = 1,
  kNotifyActive = 2,
  kNotifyClosing = 4,
};

class ThreadControlLogic {
 public:
  explicit ThreadControlLogic(ControlPorts* ports) : ports_(ports) {}
  // One message of the controller's queue; false for a number it does not
  // know.
  bool Handle(UINT message, WPARAM wParam, LPARAM lParam, DWORD ownThreadId);

  int32_t work() const { return status_[0]; }
  int32_t notify() const { return status_[1]; }
  void set_states(int32_t work, int32_t notify) {
    status_[0] = work;
    status_[1] = notify;
  }

 private:
  void ReleaseStep();
  void CloseDone();

  ControlPorts* ports_;
  int32_t status_[2] = {kWorkCreated, kNotifyCreated};
  STATMON_PARAM_BLOCK* block_ = nullptr;
  IBDDeviceStatusInfoManager* manager_ = nullptr;
  void* cache_ = nullptr;
  HWND dialog_ = nullptr;
  bool workThread_ = false;
  bool paramsSent_ = false;
  void* notifyThread_ = nullptr;
};

class CBDWorkThread;

class CBDThreadControl : public CWinThread, private ControlPorts {
 public:
  CBDThreadControl() : logic_(this) {}
  ~CBDThreadControl() override;
  BOOL InitInstance() override;
  bool OnThreadMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void ToDialog(UINT message) override;
  void ToWork(UINT message, WPARAM wParam, LPARAM lParam) override;
  void ToNotify(UINT message, WPARAM wParam, LPARAM lParam) override;
  void ToSelf(UINT message, WPARAM wParam, LPARAM lParam) override;
  void ToSelfLater(UINT message, WPARAM wParam, LPARAM lParam) override;
  bool CreateWorkThread() override;
  bool HasNotifyThread() const override { return notifyThreadId_ != 0; }
  int WaitForWork(DWORD ms) override;
  int WaitForNotify(DWORD ms) override;
  void EndControl() override { EndThread(0); }

  struct Later {
    UINT_PTR timer;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  };
  ThreadControlLogic logic_;
  HWND dialog_ = nullptr;
  DWORD workThreadId_ = 0;
  HANDLE workHandle_ = nullptr;  // a handle of our own: the thread object closes its own as it ends
  DWORD notifyThreadId_ = 0;
  HANDLE notifyHandle_ = nullptr;
  std::vector<Later> later_;
};

}  // namespace statmon
