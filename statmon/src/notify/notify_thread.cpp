/*
 * Finds the user's newly completed jobs and raises a popup for those the notification mode lets
 * through. The initial message sets the mode and marks the newest own job as already notified;
 * each active-job message reloads the completed list and reports the own jobs ahead of that mark,
 * oldest first. Both messages carry the cache and the manager as pointers and get a reply only
 * when both are set. The popups are owned by a registry with its own lock.
 */
#include "notify/notify_thread.h"

#include <cstring>

#include "threads/thread_messages.h"

namespace statmon {

namespace {
constexpr size_t kOwner = 4, kIdentifier = 1, kReason = 2;
constexpr size_t kTexts = CBDUIDeviceInfoCache::kCompletedJobTexts;
}  // namespace

// The count only grows, also when popups are swept or destroyed. A caller that takes count() as
// its number therefore gets an unused one, and 0 to count() - 1 covers all numbers handed out that
// way.
void NotificationRegistry::Add(int32_t number, std::unique_ptr<CBDNotificationDialog> popup) {
  std::unique_ptr<CBDNotificationDialog> old;
  {
    std::lock_guard<std::mutex> l(lock_);
    old = std::move(popups_[number]);
    popups_[number] = std::move(popup);
    ++count_;
  }
  // `old` goes here: its window with it, outside the lock.
}

void NotificationRegistry::Destroy(int32_t number) {
  // Declared before the lock guard, so it is destroyed after it: the window goes once the lock is
  // released.
  std::unique_ptr<CBDNotificationDialog> gone;
  std::lock_guard<std::mutex> l(lock_);
  auto it = popups_.find(number);
  if (it == popups_.end()) return;
  gone = std::move(it->second);
  popups_.erase(it);
}

void NotificationRegistry::Sweep() {
  std::lock_guard<std::mutex> l(lock_);
  for (auto it = popups_.begin(); it != popups_.end();) {
    if (!it->second || it->second->closed()) {
      it = popups_.erase(it);
    } else {
      ++it;
    }
  }
}

void NotificationRegistry::ShowAll() {
  // Windows() returns a copy of the handles, so the lock is not held while posting.
  for (HWND h : Windows()) ::PostMessageW(h, kShowPopup, 0, 0);
}

int32_t NotificationRegistry::count() const {
  std::lock_guard<std::mutex> l(lock_);
  return count_;
}

std::vector<HWND> NotificationRegistry::Windows() const {
  std::lock_guard<std::mutex> l(lock_);
  std::vector<HWND> windows;
  for (const auto& p : popups_) {
    if (p.second && !p.second->closed()) windows.push_back(p.second->m_hWnd);
  }
  return windows;
}

NotificationRegistry& Notifications() {
  static NotificationRegistry registry;
  return registry;
}

// The result is a bit tested against the mode: mode 16 passes only "Normal", mode 1 only other
// reasons, mode 17 both.
int32_t GetJobResultKind(const std::string& reason) { return reason == "Normal" ? 16 : 1; }

BOOL CBDNotifyJobThread::InitInstance() {
  lastNotified_.clear();
  mode_ = 0;
  jobRow_.assign(kTexts, std::string());
  return TRUE;
}

const std::string& CBDNotifyJobThread::ClientId() const {
  static const std::string kNone;
  return block_ ? block_->jobClientId : kNone;
}

void CBDNotifyJobThread::Reply(UINT message) const {
  if (block_ && block_->threadControlId) PostThreadMessageW(block_->threadControlId, message, 0, 0);
}

bool CBDNotifyJobThread::OnThreadMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  auto* cache = reinterpret_cast<CBDUIDeviceInfoCache*>(wParam);
  auto* manager = reinterpret_cast<IBDDeviceStatusInfoManager*>(lParam);
  switch (message) {
    case kInitialJobNotification:
      OnInitialJobNotification(cache, manager);
      return true;
    case kActiveJobNotification:
      OnActiveJobNotification(cache, manager);
      return true;
    case kThreadExit: {
      // Numbers already swept are skipped by Destroy, so gaps do no harm.
      const int32_t n = Notifications().count();
      for (int32_t i = 0; i < n; ++i) Notifications().Destroy(i);
      EndThread(0);
      return true;
    }
    default:
      return false;
  }
}

// Sets the starting mark, so that jobs completed before it raise no popup. The rows lie flat in
// one array, newest first, so the first own row is the newest. The size test skips an incomplete
// last row: with 8 texts a row, 20 texts give two rows.
void CBDNotifyJobThread::MarkNewestOwnJob(const std::vector<std::string>& rows, uint32_t count) {
  const std::string& me = ClientId();
  if (me.empty()) return;
  for (uint32_t r = 0; r < count && (r + 1) * kTexts <= rows.size(); ++r) {
    if (rows[r * kTexts + kOwner] != me) continue;
    lastNotified_ = rows[r * kTexts + kIdentifier].substr(0, 511);
    return;
  }
}

// Reports one job per call, the oldest own one ahead of the mark. With own jobs C, B, A and the
// mark at A, the calls report B, then C, then return false. If the mark is no longer listed, the
// walk runs to the end and takes the oldest own row.
bool CBDNotifyJobThread::GetLastOwnerJob(const std::vector<std::string>& rows, uint32_t count) {
  const std::string& me = ClientId();
  if (me.empty()) return false;
  std::string found;
  int64_t row = -1;
  for (uint32_t r = 0; r < count && (r + 1) * kTexts <= rows.size(); ++r) {
    if (rows[r * kTexts + kOwner] != me) continue;
    const std::string& id = rows[r * kTexts + kIdentifier];
    if (id == lastNotified_) {
      if (r == 0) return false;
      break;
    }
    found = id.substr(0, 511);
    row = r;
  }
  if (found.empty() || row < 0) return false;
  jobRow_.assign(rows.begin() + row * kTexts, rows.begin() + (row + 1) * kTexts);
  // The mark moves even when the mode suppresses the popup, so a suppressed job is not reported
  // again.
  lastNotified_ = found;
  if (GetJobResultKind(jobRow_[kReason]) & mode_) ShowNotificationDialog();
  return true;
}

void CBDNotifyJobThread::ShowNotificationDialog() {
  shown.push_back(jobRow_);
  if (!makePopups) return;
  Notifications().Sweep();
  // Taken before Create, which may change the foreground window.
  const HWND foreground = GetForegroundWindow();
  const int32_t number = Notifications().count();
  auto popup = std::make_unique<CBDNotificationDialog>(number, block_);
  if (!popup->Create()) return;
  // The popup never takes the focus from what the user works in.
  if (foreground) SetForegroundWindow(foreground);
  CBDNotificationDialog* p = popup.get();
  Notifications().Add(number, std::move(popup));
  // With the status window minimised the popup is created hidden, and a kShowPopup message makes
  // it visible.
  const bool minimised = block_ && block_->dialog && IsIconic(block_->dialog);
  p->ShowWindow(minimised ? SW_HIDE : SW_SHOWNOACTIVATE);
  p->SetJob(jobRow_, printerName_);
}

void CBDNotifyJobThread::OnInitialJobNotification(CBDUIDeviceInfoCache* cache, IBDDeviceStatusInfoManager* manager) {
  // The mode is copied only here; a later change in the block takes effect with the next initial
  // message.
  if (block_) mode_ = block_->jobNotificationMode;
  if (!manager || !cache) return;
  manager->Refresh(STAT_REQUEST_COMPLETED_JOBS);
  cache->SetDeviceStatusInfoManager(manager);
  {
    CacheLock l(&cache->m_csCompletedJobs);
    cache->UpdateCompletedJobInfo();
    MarkNewestOwnJob(cache->m_objCompletedJobArray, cache->GetCompletedJobCount());
  }
  Reply(kInitialNotifyDone);
}

void CBDNotifyJobThread::OnActiveJobNotification(CBDUIDeviceInfoCache* cache, IBDDeviceStatusInfoManager* manager) {
  printerName_.clear();
  if (!manager || !cache) return;
  manager->Refresh(STAT_REQUEST_COMPLETED_JOBS);
  char name[512] = {0};
  // The length is bounded by the buffer, so a name filling all 512 bytes without a terminator is
  // still read within it.
  if (manager->GetPrinterName(name)) printerName_.assign(name, strnlen(name, sizeof(name)));
  cache->SetDeviceStatusInfoManager(manager);
  {
    CacheLock l(&cache->m_csCompletedJobs);
    cache->UpdateCompletedJobInfo();
    const uint32_t n = cache->GetCompletedJobCount();
    // Each call reports at most one job, so n calls are enough for n rows; once one returns false,
    // the rest do too.
    for (uint32_t i = 0; i < n; ++i) {
      if (GetLastOwnerJob(cache->m_objCompletedJobArray, n)) Reply(kJobFound);
    }
  }
  Reply(kActiveNotifyDone);
}

}  // namespace statmon
