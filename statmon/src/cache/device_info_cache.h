// The status window's cache of display rows: the last status fetched from
// the status manager as ready-to-show texts, one lock per list so that a
// thread filling one list never blocks a reader of another. Locks are
// never held two at a time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "statinfo/status_manager.h"
#include "win/sync.h"

namespace statmon {

// The layout switches of the status window that start-up sets.
struct LayoutFlags {
  bool version100 = true;  // the 1.0.0 layout: paper levels stay as the printer says them
  bool version111 = false;  // the paper colour follows the paper stock
};

class CBDUIDeviceInfoCache {
 public:
  static constexpr int kActiveJobTexts = 8;
  static constexpr int kCompletedJobTexts = 8;
  static constexpr int kPaperTrayTexts = 3;
  static constexpr int kTonerTexts = 2;
  // Printer status before the first data arrived.
  static constexpr int32_t kWaiting = 3;

  explicit CBDUIDeviceInfoCache(const LayoutFlags* layout) : layout_(layout) {}
  virtual ~CBDUIDeviceInfoCache() = default;
  CBDUIDeviceInfoCache(const CBDUIDeviceInfoCache&) = delete;
  CBDUIDeviceInfoCache& operator=(const CBDUIDeviceInfoCache&) = delete;

  void InitialPrinterInfo();
  void UnInitialPrinterInfo();
  void SetDeviceStatusInfoManager(IBDDeviceStatusInfoManager* manager);
  void UpdateDeviceStatusInfo();
  void UpdatePrinterStatus();
  void UpdateAlertInfo();
  void UpdateActiveJobInfo();
  void UpdateCompletedJobInfo();
  void UpdatePaperTrayInfo();
  void UpdateTonerInfo();

  uint32_t GetAlertCount() const { return alertCount_; }
  uint32_t GetActiveJobCount() const { return activeCount_; }
  uint32_t GetCompletedJobCount() const { return completedCount_; }
  uint32_t GetPaperTrayCount() const { return trayCount_; }
  uint32_t GetTonerCount() const { return tonerCount_; }

  // "0%" and "100%" in words; any other text as it is.
  static std::string ConvertLevelText(const std::string& level);

  // Read and written by the window and the threads under their locks.
  int32_t m_nPrinterStatus = kWaiting;
  std::vector<std::string> m_objAlertArray;
  std::vector<std::string> m_objActiveJobArray;
  std::vector<std::string> m_objCompletedJobArray;
  std::vector<std::string> m_objPaperTrayArray;
  std::vector<std::string> m_objTonerArray;
  std::vector<std::string> m_objDeleteJobIdentifierArray;

  CRITICAL_SECTION m_csPrinterStatus{};
  CRITICAL_SECTION m_csAlerts{};
  CRITICAL_SECTION m_csActiveJobs{};
  CRITICAL_SECTION m_csCompletedJobs{};
  CRITICAL_SECTION m_csPaperTrays{};
  CRITICAL_SECTION m_csToners{};
  CRITICAL_SECTION m_csManager{};
  CRITICAL_SECTION m_csDeleteJobIdentifiers{};

 private:
  IBDDeviceStatusInfoManager* Manager();
  void AddAlertInfo(const char* text);
  void AddActiveJobInfo(IBDActiveJobInfo* job);
  void AddCompletedJobInfo(IBDCompletedJobInfo* job);
  void AddPaperTrayInfo(IBDPaperTrayInfo* tray, bool withColour);
  void AddTonerInfo(IBDTonerInfo* toner);

  const LayoutFlags* layout_;
  IBDDeviceStatusInfoManager* manager_ = nullptr;
  uint32_t alertCount_ = 0, activeCount_ = 0, completedCount_ = 0, trayCount_ = 0, tonerCount_ = 0;
};

// Holds one of the cache's locks for a scope.
class CacheLock {
 public:
  explicit CacheLock(CRITICAL_SECTION* lock) : lock_(lock) { EnterCriticalSection(lock_); }
  ~CacheLock() { LeaveCriticalSection(lock_); }
  CacheLock(const CacheLock&) = delete;
  CacheLock& operator=(const CacheLock&) = delete;

 private:
  CRITICAL_SECTION* lock_;
};

}  // namespace statmon
