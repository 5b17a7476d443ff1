/*
 * Turns the status manager's objects into display texts, kept in flat lists with a fixed number of
 * texts per row. InitialPrinterInfo must run before anything else, since the other methods enter
 * the locks it creates, and UnInitialPrinterInfo comes last. An update fetches the manager pointer
 * under its own lock, lets that lock go, and then holds the list's lock while it sets the count
 * and refills the rows. Without a manager an update leaves the old data untouched.
 */
#include "cache/device_info_cache.h"

#include <cstdio>
#include <cstring>
#include <tuple>

#include "mfc/text.h"
#include "mfc/window.h"

namespace statmon {

namespace {

// The Printer MIB's level for "at least one unit remains".
constexpr int32_t kLevelSomeRemaining = -3;

// Manager texts may be null; they become empty so that a row keeps its full number of texts.
std::string Text(const char* s) { return s ? s : ""; }

// The fallback is used only when the string cannot be loaded from the program's resources.
std::string ProgramString(UINT id, const char* fallback) {
  CString s;
  return s.LoadString(AfxGetResourceHandle(), id) ? s.ToNarrow() : std::string(fallback);
}

}  // namespace

// Call once per UnInitialPrinterInfo, before any thread uses the cache. The manager pointer is
// left as it is, so it may be set only after this call, whose locks the setter needs.
void CBDUIDeviceInfoCache::InitialPrinterInfo() {
  for (CRITICAL_SECTION* cs : {&m_csPrinterStatus, &m_csAlerts, &m_csActiveJobs, &m_csCompletedJobs, &m_csPaperTrays,
                               &m_csToners, &m_csManager, &m_csDeleteJobIdentifiers}) {
    InitializeCriticalSection(cs);
  }
  m_nPrinterStatus = kWaiting;
  alertCount_ = activeCount_ = completedCount_ = trayCount_ = tonerCount_ = 0;
  for (auto* list : {&m_objAlertArray, &m_objActiveJobArray, &m_objCompletedJobArray, &m_objPaperTrayArray,
                     &m_objTonerArray, &m_objDeleteJobIdentifierArray}) {
    list->clear();
  }
}

// No thread may hold or enter a lock from here on, so threads using the cache must have finished.
// The lists keep their contents.
void CBDUIDeviceInfoCache::UnInitialPrinterInfo() {
  for (CRITICAL_SECTION* cs : {&m_csPrinterStatus, &m_csAlerts, &m_csActiveJobs, &m_csCompletedJobs, &m_csPaperTrays,
                               &m_csToners, &m_csManager, &m_csDeleteJobIdentifiers}) {
    DeleteCriticalSection(cs);
  }
}

void CBDUIDeviceInfoCache::SetDeviceStatusInfoManager(IBDDeviceStatusInfoManager* manager) {
  CacheLock l(&m_csManager);
  manager_ = manager;
}

// The lock guards only the pointer, not the object: the manager must stay alive until an update
// that fetched it is done.
IBDDeviceStatusInfoManager* CBDUIDeviceInfoCache::Manager() {
  CacheLock l(&m_csManager);
  return manager_;
}

// The lists are refreshed one after another under separate locks, so a reader may see new alerts
// beside old trays.
void CBDUIDeviceInfoCache::UpdateDeviceStatusInfo() {
  UpdatePrinterStatus();
  UpdateAlertInfo();
  UpdateActiveJobInfo();
  UpdateCompletedJobInfo();
  UpdatePaperTrayInfo();
  UpdateTonerInfo();
}

void CBDUIDeviceInfoCache::UpdatePrinterStatus() {
  IBDDeviceStatusInfoManager* m = Manager();
  if (!m) return;
  // Taken after Manager() has released its lock, which keeps to the rule of one lock at a time.
  // The updates below do the same.
  CacheLock l(&m_csPrinterStatus);
  m_nPrinterStatus = 0;
  m_nPrinterStatus = m->GetPrinterStatus();
}

// The list update shared by the five lists: the count always follows the
// manager; the rows are replaced only when there are some, so that a
// reader that looks at the count first sees nothing stale.
void CBDUIDeviceInfoCache::UpdateAlertInfo() {
  IBDDeviceStatusInfoManager* m = Manager();
  if (!m) return;
  CacheLock l(&m_csAlerts);
  alertCount_ = m->GetNumberOfAlertInfo();
  // With no alerts the old rows stay in the array, so readers must go by the count and not by the
  // array's size.
  if (alertCount_ == 0) return;
  m_objAlertArray.clear();
  for (uint32_t i = 0; i < alertCount_; ++i) AddAlertInfo(m->GetAlertInfo(i));
}

void CBDUIDeviceInfoCache::UpdateActiveJobInfo() {
  IBDDeviceStatusInfoManager* m = Manager();
  if (!m) return;
  CacheLock l(&m_csActiveJobs);
  activeCount_ = m->GetNumberOfActiveJobInfo();
  if (activeCount_ == 0) return;
  m_objActiveJobArray.clear();
  for (uint32_t i = 0; i < activeCount_; ++i) {
    IBDActiveJobInfo* job = m->GetActiveJobInfo(i);
    // A null object ends the fill; later indexes are not asked for.
    if (!job) break;
    AddActiveJobInfo(job);
  }
}

void CBDUIDeviceInfoCache::UpdateCompletedJobInfo() {
  IBDDeviceStatusInfoManager* m = Manager();
  if (!m) return;
  CacheLock l(&m_csCompletedJobs);
  completedCount_ = m->GetNumberOfCompletedJobInfo();
  if (completedCount_ == 0) return;
  m_objCompletedJobArray.clear();
  for (uint32_t i = 0; i < completedCount_; ++i) {
    IBDCompletedJobInfo* job = m->GetCompletedJobInfo(i);
    if (!job) break;
    AddCompletedJobInfo(job);
  }
}

void CBDUIDeviceInfoCache::UpdatePaperTrayInfo() {
  IBDDeviceStatusInfoManager* m = Manager();
  if (!m) return;
  CacheLock l(&m_csPaperTrays);
  trayCount_ = m->GetNumberOfPaperTrayInfo();
  if (trayCount_ == 0) return;
  // The colour needs both the 1.1.1 layout and a colour section reported by the manager. It is
  // decided once, so all trays of one update look alike.
  const bool withColour = layout_ && layout_->version111 && m->IsUsePaperColorSection();
  m_objPaperTrayArray.clear();
  for (uint32_t i = 0; i < trayCount_; ++i) {
    IBDPaperTrayInfo* tray = m->GetPaperTrayInfo(i);
    if (!tray) break;
    AddPaperTrayInfo(tray, withColour);
  }
}

void CBDUIDeviceInfoCache::UpdateTonerInfo() {
  IBDDeviceStatusInfoManager* m = Manager();
  if (!m) return;
  CacheLock l(&m_csToners);
  tonerCount_ = m->GetNumberOfTonerInfo();
  if (tonerCount_ == 0) return;
  m_objTonerArray.clear();
  for (uint32_t i = 0; i < tonerCount_; ++i) {
    IBDTonerInfo* toner = m->GetTonerInfo(i);
    if (!toner) break;
    AddTonerInfo(toner);
  }
}

// Each alert ends in a line break; a null text leaves just the break.
void CBDUIDeviceInfoCache::AddAlertInfo(const char* text) { m_objAlertArray.push_back(Text(text) + "\r\n"); }

// The order of these eight texts is the column order. Row i starts at i * 8, so the name of the
// second job is at 8 + 3 = 11. Adding a text means changing kActiveJobTexts as well.
void CBDUIDeviceInfoCache::AddActiveJobInfo(IBDActiveJobInfo* j) {
  for (const char* t : {j->GetClientID(), j->GetIdentifierOnSystem(), j->GetCopies(), j->GetJobName(), j->GetOwner(),
                        j->GetStatus(), j->GetType(), j->GetSubmissionTime()}) {
    m_objActiveJobArray.push_back(Text(t));
  }
}

// Also eight texts a row, but the third is the reason, where an active job has its copies.
void CBDUIDeviceInfoCache::AddCompletedJobInfo(IBDCompletedJobInfo* j) {
  const std::string reason = Text(j->GetReason());
  // The reason is compared in its untranslated form; a cancelled job shows the program's own word
  // in place of the printer's status.
  const std::string status = reason == "Cancelled" ? ProgramString(185, "Deleted") : Text(j->GetStatus());
  for (const std::string& t : {Text(j->GetClientID()), Text(j->GetIdentifierOnSystem()), reason, Text(j->GetJobName()),
                               Text(j->GetOwner()), status, Text(j->GetType()), Text(j->GetCompletionTime())}) {
    m_objCompletedJobArray.push_back(t);
  }
}

void CBDUIDeviceInfoCache::AddPaperTrayInfo(IBDPaperTrayInfo* t, bool withColour) {
  std::string stock = Text(t->GetPaperStock());
  if (withColour) stock += ", " + Text(t->GetPaperColor());
  const std::string level = Text(t->GetPaperLevel());
  // Without layout flags the level is converted and no colour is added.
  const bool keepLevel = layout_ && layout_->version100;
  m_objPaperTrayArray.push_back(Text(t->GetTrayName()));
  m_objPaperTrayArray.push_back(stock);
  m_objPaperTrayArray.push_back(keepLevel ? level : ConvertLevelText(level));
}

void CBDUIDeviceInfoCache::AddTonerInfo(IBDTonerInfo* t) {
  char level[512];
  std::snprintf(level, sizeof(level), "%d%%", static_cast<int>(t->GetTonerLevelPercent()));
  m_objTonerArray.push_back(Text(t->GetTonerColor()));
  // A level the printer marks as not a number is said in words, never as
  // an empty toner.
  const int32_t current = t->GetCurrentLevel();
  // This test must come before the one for negative values, which would otherwise turn -3 into
  // "Unknown".
  if (current == kLevelSomeRemaining) {
    m_objTonerArray.push_back(ProgramString(192, "Some remaining"));
  } else if (current < 0) {
    m_objTonerArray.push_back(ProgramString(191, "Unknown"));
  } else {
    // The percentage was formatted above, so 0 becomes "0% - Empty" while 45 stays "45%".
    m_objTonerArray.push_back(ConvertLevelText(level));
  }
}

// The level's percentage said with its word when the tray or toner is
// empty or full; what follows the percentage (the amount and capacity)
// stays.
std::string CBDUIDeviceInfoCache::ConvertLevelText(const std::string& level) {
  // The structured binding pairs each percentage with its string id and fallback text.
  for (const auto& [percent, id, text] : {std::tuple<const char*, UINT, const char*>{"0%", 190, "0% - Empty"},
                                          {"100%", 189, "100% - Full"}}) {
    const size_t n = std::strlen(percent);
    // The percentage must be the whole text or be followed by a space. "100% (500)" fails for
    // "0%", matches "100%" and becomes "100% - Full (500)"; "10%" matches neither.
    if (level.compare(0, n, percent) == 0 && (level.size() == n || level[n] == ' ')) {
      return ProgramString(id, text) + level.substr(n);
    }
  }
  return level;
}

}  // namespace statmon
