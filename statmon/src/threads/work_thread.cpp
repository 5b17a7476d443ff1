#include "threads/work_thread.h"

#include <cstring>

#include "cache/device_info_cache.h"
#include "threads/thread_messages.h"

namespace statmon {

namespace {
constexpr uint32_t kConnectTimeoutMs = 3000;
constexpr uint32_t kConnectRetries = 1;
}  // namespace

bool CBDWorkThread::OnThreadMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case kTransferInitialParams:
      OnTransferInitialParams(reinterpret_cast<const STATMON_PARAM_BLOCK*>(wParam),
                              reinterpret_cast<IBDDeviceStatusInfoManager*>(lParam));
      return true;
    case kGetDeviceInfo:
      OnGetDeviceInfo(reinterpret_cast<IBDDeviceStatusInfoManager*>(wParam), static_cast<uint32_t>(lParam));
      return true;
    case kCancelActiveJob:
      OnCancelActiveJob(reinterpret_cast<CBDUIDeviceInfoCache*>(lParam));
      return true;
    case kCloseDialog:
      OnCloseDialog();
      return true;
    case kThreadExit:
      EndThread(0);
      return true;
    default:
      return false;
  }
}

void CBDWorkThread::Reply(UINT message) const {
  if (controlId_) PostThreadMessageW(controlId_, message, 0, 0);
}

int32_t CBDWorkThread::Connect() {
  // The manager gets a copy of the block for the call; ours is wiped with
  // the thread's copy of the settings when the window closes.
  STAT_SECURITY_BLOCK security = block_.security;
  const int32_t r = manager_->Connect(block_.deviceAddress.c_str(), block_.snmpVersion, &security,
                                      block_.community.c_str(), static_cast<uint32_t>(block_.community.size() + 1),
                                      kConnectTimeoutMs, kConnectRetries);
  std::memset(&security, 0, sizeof(security));
  return r;
}

void CBDWorkThread::OnTransferInitialParams(const STATMON_PARAM_BLOCK* block, IBDDeviceStatusInfoManager* manager) {
  connected_ = false;
  if (block) block_ = *block;
  manager_ = manager;
  controlId_ = block_.threadControlId;
  if (!controlId_) return;
  if (!manager_) {
    Reply(kTransferFailed);
    return;
  }
  // The process's one data file stays open from start-up; this answers
  // false then, which changes nothing.
  manager_->OpenDataFile(block_.dataFile.c_str());
  if (block_.statusLibrary.empty() || !manager_->Create(block_.statusLibrary.c_str())) {
    Reply(kTransferFailed);
    return;
  }
  if (block_.deviceAddress.empty()) {
    manager_->Destroy();
    Reply(kTransferFailed);
    return;
  }
  connected_ = Connect() == 0;
  m_pobjUIDeviceInfoCache = block_.cache;
  Reply(kTransferDone);
}

void CBDWorkThread::OnGetDeviceInfo(IBDDeviceStatusInfoManager* manager, uint32_t requestBits) {
  if (manager) manager_ = manager;
  if (manager_) {
    if (connected_) {
      manager_->Refresh(requestBits);
    } else if (Connect() == 0) {
      connected_ = true;
      manager_->Refresh(requestBits);
    }
  }
  NotifyGetDeviceInfoCompleted();
}

void CBDWorkThread::NotifyGetDeviceInfoCompleted() {
  if (!controlId_) return;
  if (m_pobjUIDeviceInfoCache) {
    m_pobjUIDeviceInfoCache->SetDeviceStatusInfoManager(manager_);
    m_pobjUIDeviceInfoCache->UpdateDeviceStatusInfo();
  }
  Reply(kGetDeviceInfoDone);
}

void CBDWorkThread::OnCancelActiveJob(CBDUIDeviceInfoCache* cache) {
  m_pobjUIDeviceInfoCache = cache;
  if (!cache || !manager_) {
    Reply(kCancelFailed);
    return;
  }
  size_t count;
  {
    CacheLock l(&cache->m_csDeleteJobIdentifiers);
    count = cache->m_objDeleteJobIdentifierArray.size();
  }
  if (count == 0) {
    Reply(kCancelFailed);
    return;
  }
  for (size_t i = 0; i < count; ++i) {
    {
      CacheLock l(&cache->m_csDeleteJobIdentifiers);
      std::strncpy(jobIdentifier_, cache->m_objDeleteJobIdentifierArray[i].c_str(), sizeof(jobIdentifier_) - 1);
      jobIdentifier_[sizeof(jobIdentifier_) - 1] = 0;
    }
    // The printer is asked again at the moment of deletion: only a job
    // that is still active there and still this user's is cancelled, so a
    // list shown some time ago cannot cancel a job that finished, or an
    // identifier the printer gave to another user's job since.
    if (IsOwnActiveJobAtPrinter(jobIdentifier_)) manager_->CancelJob(jobIdentifier_);
  }
  NotifyCancelJobCompleted();
  // Only the identifiers of this pass go: one the user added meanwhile is
  // cancelled by the next pass instead of being lost.
  CacheLock l(&cache->m_csDeleteJobIdentifiers);
  auto& list = cache->m_objDeleteJobIdentifierArray;
  list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(std::min(count, list.size())));
}

bool CBDWorkThread::IsOwnActiveJobAtPrinter(const char* identifier) {
  if (block_.jobClientId.empty() || !*identifier) return false;
  if (manager_->Refresh(STAT_REQUEST_ACTIVE_JOBS) != 0) return false;
  const uint32_t n = manager_->GetNumberOfActiveJobInfo();
  for (uint32_t i = 0; i < n; ++i) {
    IBDActiveJobInfo* job = manager_->GetActiveJobInfo(i);
    if (!job || !job->GetIdentifierOnSystem() || std::strcmp(job->GetIdentifierOnSystem(), identifier) != 0) continue;
    return job->GetOwner() && block_.jobClientId == job->GetOwner();
  }
  return false;
}

void CBDWorkThread::NotifyCancelJobCompleted() {
  manager_->Refresh(STAT_REQUEST_ACTIVE_JOBS | STAT_REQUEST_COMPLETED_JOBS);
  CBDUIDeviceInfoCache* cache = m_pobjUIDeviceInfoCache;
  cache->SetDeviceStatusInfoManager(manager_);
  {
    CacheLock l(&cache->m_csActiveJobs);
    cache->UpdateActiveJobInfo();
  }
  {
    CacheLock l(&cache->m_csCompletedJobs);
    cache->UpdateCompletedJobInfo();
  }
  Reply(kCancelDone);
}

void CBDWorkThread::OnCloseDialog() {
  if (manager_) {
    manager_->Disconnect();
    manager_->Destroy();
    manager_->CloseDataFile();
    manager_->Release();
    manager_ = nullptr;
  }
  if (m_pobjUIDeviceInfoCache) m_pobjUIDeviceInfoCache->SetDeviceStatusInfoManager(nullptr);
  std::memset(&block_.security, 0, sizeof(block_.security));
  Reply(kCloseDone);
}

}  // namespace statmon
