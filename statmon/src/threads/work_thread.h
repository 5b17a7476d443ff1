// The work thread of the status window: the one thread that drives the
// status manager for connecting, refreshing and cancelling jobs, and that
// releases it when the window closes. Every request is a thread message of
// the thread control; every answer goes back to it.
#pragma once

#include <cstdint>

#include "mfc/thread.h"
#include "settings/param_block.h"
#include "statinfo/status_manager.h"

namespace statmon {

class CBDUIDeviceInfoCache;

class CBDWorkThread : public CWinThread {
 public:
  bool OnThreadMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  // The handlers, also driven directly by tests.
  void OnTransferInitialParams(const STATMON_PARAM_BLOCK* block, IBDDeviceStatusInfoManager* manager);
  void OnGetDeviceInfo(IBDDeviceStatusInfoManager* manager, uint32_t requestBits);
  void OnCancelActiveJob(CBDUIDeviceInfoCache* cache);
  void OnCloseDialog();
  bool connected() const { return connected_; }

 private:
  int32_t Connect();
  void Reply(UINT message) const;
  void NotifyGetDeviceInfoCompleted();
  void NotifyCancelJobCompleted();
  // The job is active at the printer and its owner is this user.
  bool IsOwnActiveJobAtPrinter(const char* identifier);

  IBDDeviceStatusInfoManager* manager_ = nullptr;
  STATMON_PARAM_BLOCK block_;
  DWORD controlId_ = 0;
  bool connected_ = false;
  char jobIdentifier_[512] = {0};
  CBDUIDeviceInfoCache* m_pobjUIDeviceInfoCache = nullptr;
};

}  // namespace statmon
