#include "threads/thread_control.h"

#include <algorithm>

#include "threads/thread_messages.h"
#include "threads/work_thread.h"
#include "win/file.h"
#include "win/sync.h"

namespace statmon {

namespace {
// The pause before a request that waits for a busy worker is tried again.
constexpr UINT kRetryMs = 20;
}  // namespace

bool ThreadControlLogic::Handle(UINT message, WPARAM wParam, LPARAM lParam, DWORD ownThreadId) {
  int32_t& work = status_[0];
  int32_t& notify = status_[1];
  switch (message) {
    case kCreateWorkThread:
      workThread_ = ports_->CreateWorkThread();
      work = kWorkCreated;
      return true;
    case kTransferInitialParams:
      block_ = reinterpret_cast<STATMON_PARAM_BLOCK*>(wParam);
      manager_ = reinterpret_cast<IBDDeviceStatusInfoManager*>(lParam);
      if (block_) {
        block_->threadControlId = ownThreadId;
        cache_ = block_->cache;
        dialog_ = block_->dialog;
      }
      if (work == kWorkCreated) work = kWorkSettingUp;
      paramsSent_ = true;
      ports_->ToWork(kTransferInitialParams, wParam, lParam);
      return true;
    case kTransferConfirm:
      if (work == kWorkSettingUp) work = kWorkIdle;
      return true;
    case kTransferFailed:
      if (work == kWorkSettingUp) {
        work = kWorkCreated;
        ports_->ToDialog(kTransferFailed);
      }
      return true;
    case kTransferDone:
      ports_->ToDialog(kTransferDone);
      return true;
    case kGetDeviceInfo:
      manager_ = reinterpret_cast<IBDDeviceStatusInfoManager*>(wParam);
      if (notify != kNotifyActive && work == kWorkIdle) {
        ports_->ToWork(kGetDeviceInfo, wParam, lParam);
        work = kWorkFetching;
      }
      return true;
    case kGetDeviceInfoDone:
      if (work == kWorkFetching) {
        work = kWorkDelivered;
        ports_->ToDialog(kGetDeviceInfoDone);
      }
      return true;
    case kFinishUpdate:
      if (work == kWorkDelivered) work = kWorkIdle;
      return true;
    case kCancelActiveJob:
      cache_ = reinterpret_cast<void*>(lParam);
      if (workThread_ && notify != kNotifyActive && work == kWorkIdle) {
        work = kWorkCancelling;
        ports_->ToWork(kCancelActiveJob, 0, lParam);
      }
      return true;
    case kCancelDone:
    case kCancelFailed:
      work = kWorkIdle;
      ports_->ToDialog(message);
      return true;
    case kCreateNotifyJobThread:
      notifyThread_ = reinterpret_cast<void*>(wParam);
      notify = kNotifyCreated;
      return true;
    case kInitialJobNotification:
      cache_ = reinterpret_cast<void*>(wParam);
      manager_ = reinterpret_cast<IBDDeviceStatusInfoManager*>(lParam);
      if (!ports_->HasNotifyThread()) return true;
      // The manager serves one thread at a time: while the work thread sets
      // up, fetches or cancels, the first notification waits for it.
      if (work == kWorkSettingUp || work == kWorkFetching || work == kWorkCancelling) {
        ports_->ToSelfLater(message, wParam, lParam);
        return true;
      }
      notify = kNotifyInitial;
      ports_->ToNotify(kInitialJobNotification, wParam, lParam);
      return true;
    case kActiveJobNotification:
      cache_ = reinterpret_cast<void*>(wParam);
      manager_ = reinterpret_cast<IBDDeviceStatusInfoManager*>(lParam);
      if (ports_->HasNotifyThread() && work != kWorkFetching && work != kWorkCancelling && notify == kNotifyIdle) {
        notify = kNotifyActive;
        ports_->ToNotify(kActiveJobNotification, wParam, lParam);
      }
      return true;
    case kInitialNotifyDone:
      notify = kNotifyIdle;
      return true;
    case kActiveNotifyDone:
      if (notify == kNotifyActive) notify = kNotifyIdle;
      return true;
    case kJobFound:
      ports_->ToDialog(kActiveNotifyDone);
      return true;
    case kCloseDialog:
      if (notify == kNotifyIdle || notify == kNotifyCreated) {
        notify = kNotifyClosing;
        ports_->ToSelf(kWaitNotifyThreadExit, 0, 0);
        if (ports_->HasNotifyThread()) ports_->ToNotify(kThreadExit, 0, 0);
      } else {
        ports_->ToSelfLater(kCloseDialog, 0, 0);
      }
      return true;
    case kWaitNotifyThreadExit:
      if (ports_->HasNotifyThread() && ports_->WaitForNotify(1000) == 0) {
        ports_->ToSelf(kWaitNotifyThreadExit, 0, 0);
      } else {
        ports_->ToSelf(kReleaseWorkThread, 0, 0);
      }
      return true;
    case kReleaseWorkThread:
      ReleaseStep();
      return true;
    case kCloseDone:
      CloseDone();
      return true;
    case kWaitWorkThreadExit: {
      const int ended = workThread_ ? ports_->WaitForWork(1000) : 1;
      if (ended == 0) {
        ports_->ToSelf(kWaitWorkThreadExit, 0, 0);
      } else {
        ports_->ToDialog(kCloseDone);
        if (ended == 1) ports_->EndControl();
      }
      return true;
    }
    default:
      return false;
  }
}

void ThreadControlLogic::ReleaseStep() {
  int32_t& work = status_[0];
  switch (work) {
    case kWorkIdle:
      work = kWorkClosing;
      ports_->ToWork(kCloseDialog, 0, 0);
      return;
    case kWorkCreated:
      work = kWorkClosing;
      // After a failed set-up the work thread holds the manager all the
      // same: it releases it before it ends, or the manager would be lost.
      if (paramsSent_ && workThread_) {
        ports_->ToWork(kCloseDialog, 0, 0);
      } else {
        CloseDone();
      }
      return;
    case kWorkClosing:
      CloseDone();
      return;
    default:
      ports_->ToSelfLater(kReleaseWorkThread, 0, 0);
      return;
  }
}

void ThreadControlLogic::CloseDone() {
  ports_->ToSelf(kWaitWorkThreadExit, 0, 0);
  if (workThread_) ports_->ToWork(kThreadExit, 0, 0);
}

CBDThreadControl::~CBDThreadControl() {
  if (workHandle_) CloseHandle(workHandle_);
  if (notifyHandle_) CloseHandle(notifyHandle_);
  for (const Later& l : later_) KillTimer(nullptr, l.timer);
}

BOOL CBDThreadControl::InitInstance() {
  logic_.set_states(kWorkCreated, kNotifyCreated);
  return TRUE;
}

bool CBDThreadControl::OnThreadMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_TIMER) {
    auto it = std::find_if(later_.begin(), later_.end(), [&](const Later& l) { return l.timer == wParam; });
    if (it == later_.end()) return false;
    const Later l = *it;
    later_.erase(it);
    KillTimer(nullptr, l.timer);
    PostThreadMessage(l.message, l.wParam, l.lParam);
    return true;
  }
  if (message == kTransferInitialParams && wParam) {
    dialog_ = reinterpret_cast<STATMON_PARAM_BLOCK*>(wParam)->dialog;
  }
  if (message == kCreateNotifyJobThread && wParam) {
    auto* thread = reinterpret_cast<CWinThread*>(wParam);
    notifyThreadId_ = thread->m_nThreadID;
    if (notifyHandle_) CloseHandle(notifyHandle_);
    notifyHandle_ = nullptr;
    DuplicateHandle(GetCurrentProcess(), thread->m_hThread, GetCurrentProcess(), &notifyHandle_, 0, FALSE,
                    DUPLICATE_SAME_ACCESS);
  }
  return logic_.Handle(message, wParam, lParam, m_nThreadID);
}

void CBDThreadControl::ToDialog(UINT message) {
  if (dialog_) PostMessageW(dialog_, message, 0, 0);
}

void CBDThreadControl::ToWork(UINT message, WPARAM wParam, LPARAM lParam) {
  if (workThreadId_) PostThreadMessageW(workThreadId_, message, wParam, lParam);
}

void CBDThreadControl::ToNotify(UINT message, WPARAM wParam, LPARAM lParam) {
  if (notifyThreadId_) PostThreadMessageW(notifyThreadId_, message, wParam, lParam);
}

void CBDThreadControl::ToSelf(UINT message, WPARAM wParam, LPARAM lParam) {
  PostThreadMessage(message, wParam, lParam);
}

void CBDThreadControl::ToSelfLater(UINT message, WPARAM wParam, LPARAM lParam) {
  const UINT_PTR timer = SetTimer(nullptr, 0, kRetryMs, nullptr);
  if (!timer) {
    PostThreadMessage(message, wParam, lParam);
    return;
  }
  later_.push_back(Later{timer, message, wParam, lParam});
}

bool CBDThreadControl::CreateWorkThread() {
  CBDWorkThread* work = AfxBeginThread<CBDWorkThread>();
  if (!work) return false;
  workThreadId_ = work->m_nThreadID;
  DuplicateHandle(GetCurrentProcess(), work->m_hThread, GetCurrentProcess(), &workHandle_, 0, FALSE,
                  DUPLICATE_SAME_ACCESS);
  return true;
}

namespace {
int WaitThread(HANDLE handle, DWORD ms) {
  if (!handle) return -1;
  const DWORD r = WaitForSingleObject(handle, ms);
  return r == WAIT_OBJECT_0 ? 1 : r == WAIT_TIMEOUT ? 0 : -1;
}
}  // namespace

int CBDThreadControl::WaitForWork(DWORD ms) { return WaitThread(workHandle_, ms); }
int CBDThreadControl::WaitForNotify(DWORD ms) { return WaitThread(notifyHandle_, ms); }

}  // namespace statmon
