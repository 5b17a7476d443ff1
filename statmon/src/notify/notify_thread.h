// The job-notification thread: while a notification mode is chosen it
// looks at the printer's completed jobs when asked, finds this user's jobs
// that finished since the last look, oldest first, and raises a popup for
// each one whose result the mode selects. It owns the popups it makes.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "cache/device_info_cache.h"
#include "mfc/thread.h"
#include "notify/notification_dlg.h"
#include "settings/param_block.h"
#include "statinfo/status_manager.h"

namespace statmon {

// The open popups by number, shared by the job-notification thread (which
// makes and destroys them) and the status window (which shows hidden ones
// when it is restored).
class NotificationRegistry {
 public:
  // Destroys a popup still under `number`, keeps `popup` there and counts.
  void Add(int32_t number, std::unique_ptr<CBDNotificationDialog> popup);
  void Destroy(int32_t number);
  // Frees the popups whose windows the user closed.
  void Sweep();
  // Shows every open popup without activating it.
  void ShowAll();
  int32_t count() const;
  // The windows of the open popups.
  std::vector<HWND> Windows() const;

 private:
  mutable std::mutex lock_;
  std::map<int32_t, std::unique_ptr<CBDNotificationDialog>> popups_;
  int32_t count_ = 0;
};

NotificationRegistry& Notifications();

// 16 for a job that printed normally, 1 for any other end.
int32_t GetJobResultKind(const std::string& reason);

class CBDNotifyJobThread : public CWinThread {
 public:
  explicit CBDNotifyJobThread(const STATMON_PARAM_BLOCK* block = nullptr) : block_(block) {}
  void SetParamBlock(const STATMON_PARAM_BLOCK* block) { block_ = block; }

  BOOL InitInstance() override;
  bool OnThreadMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  // The search over the completed-job rows (8 texts a row, newest first):
  // the first form marks the newest own job as seen, the second finds the
  // oldest own job newer than the mark, moves the mark to it and notifies
  // it. Public for the table tests of the search.
  void MarkNewestOwnJob(const std::vector<std::string>& rows, uint32_t count);
  bool GetLastOwnerJob(const std::vector<std::string>& rows, uint32_t count);
  const std::string& lastNotified() const { return lastNotified_; }
  void set_lastNotified(const std::string& id) { lastNotified_ = id; }
  void set_mode(int32_t mode) { mode_ = mode; }
  // The rows notified with a popup, in order (for the tests of the search).
  std::vector<std::vector<std::string>> shown;
  bool makePopups = true;

 private:
  void OnInitialJobNotification(CBDUIDeviceInfoCache* cache, IBDDeviceStatusInfoManager* manager);
  void OnActiveJobNotification(CBDUIDeviceInfoCache* cache, IBDDeviceStatusInfoManager* manager);
  void ShowNotificationDialog();
  void Reply(UINT message) const;
  const std::string& ClientId() const;

  const STATMON_PARAM_BLOCK* block_;
  std::vector<std::string> jobRow_ = std::vector<std::string>(8);
  std::string lastNotified_;
  int32_t mode_ = 0;
  std::string printerName_;
};

}  // namespace statmon
