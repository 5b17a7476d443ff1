// The record objects the manager lists: active and completed jobs, paper
// trays and toners, with their display texts, and the job time.
#pragma once

#include <cstdint>
#include <string>

#include "statinfo/status_manager.h"
#include "win/types.h"

namespace statinfo {

class CBDTime {
 public:
  // A STAT_DATE in local time; a year before 1900 gives time 0.
  void SetTime(const STAT_DATE& date);
  // Strictly later.
  bool IsLaterThan(const CBDTime& other) const { return seconds_ > other.seconds_; }
  bool GetSYSTEMTIME(SYSTEMTIME* st) const;
  // Time of day, three spaces, the long date, in local time.
  bool ToStringAsSysConfig(std::string* text) const;
  int64_t seconds() const { return seconds_; }

 private:
  int64_t seconds_ = 0;  // since 1970 (UTC)
};

struct PaperSize {
  int32_t code;
  const char* name;
  int32_t width, height;  // micrometres
};
// The 42 sizes; STAT_FindPaperSize also answers code -1 "Unknown Size" and
// code 256 "Non-Standard".
extern const PaperSize kStatPaperSizes[42];
PaperSize STAT_FindPaperSize(const STAT_TRAY_RECORD& tray);

bool STAT_IsWantedJob(const STAT_JOB_RECORD& job);
std::string STAT_JobTypeText(const STAT_JOB_RECORD& job);
UINT STAT_JobStateStringId(int32_t state);
UINT STAT_JobReasonStringId(int32_t reason);

class CBDActiveJobInfo : public IBDActiveJobInfo {
 public:
  CBDActiveJobInfo() = default;
  explicit CBDActiveJobInfo(const STAT_JOB_RECORD& job);
  const char* GetJobName() override { return jobName_.c_str(); }
  const char* GetOwner() override { return owner_.c_str(); }
  const char* GetStatus() override { return status_.c_str(); }
  const char* GetType() override { return type_.c_str(); }
  const char* GetCopies() override { return "0"; }
  const char* GetSubmissionTime() override { return timeText_.c_str(); }
  const char* GetIdentifierOnSystem() override { return identifier_.c_str(); }
  const char* GetClientID() override { return clientId_.c_str(); }
  IBDActiveJobInfo* Clone() override;
  void Release() override { delete this; }

 private:
  std::string jobName_, owner_, status_, type_, timeText_;
  CBDTime time_;
  std::string identifier_, clientId_;
};

class CBDCompletedJobInfo : public IBDCompletedJobInfo {
 public:
  CBDCompletedJobInfo() = default;
  explicit CBDCompletedJobInfo(const STAT_JOB_RECORD& job);
  const char* GetJobName() override { return jobName_.c_str(); }
  const char* GetOwner() override { return owner_.c_str(); }
  const char* GetStatus() override { return status_.c_str(); }
  const char* GetType() override { return type_.c_str(); }
  const char* GetCompletionTime() override { return timeText_.c_str(); }
  const char* GetReason() override { return reason_.c_str(); }
  const char* GetIdentifierOnSystem() override { return identifier_.c_str(); }
  const char* GetClientID() override { return clientId_.c_str(); }
  IBDCompletedJobInfo* Clone() override;
  void Release() override { delete this; }

 private:
  std::string jobName_, owner_, status_, type_, timeText_;
  CBDTime time_;
  std::string reason_, identifier_, clientId_;
};

class CBDPaperTrayInfo : public IBDPaperTrayInfo {
 public:
  CBDPaperTrayInfo() = default;
  explicit CBDPaperTrayInfo(const STAT_TRAY_RECORD& tray);
  const char* GetTrayName() override { return trayName_.c_str(); }
  const char* GetPaperStock() override { return stock_.c_str(); }
  const char* GetPaperLevel() override { return levelText_.c_str(); }
  int32_t GetPaperLevelPercent() override { return percent_; }
  IBDPaperTrayInfo* Clone() override;
  void Release() override { delete this; }
  const char* GetPaperColor() override { return colour_.c_str(); }

 private:
  std::string trayName_, stock_, levelText_;
  int32_t percent_ = 0;
  std::string colour_;
};

class CBDTonerInfo : public IBDTonerInfo {
 public:
  CBDTonerInfo() : record_() {}
  explicit CBDTonerInfo(const STAT_TONER_RECORD& toner) : record_(toner) { record_.colorName[sizeof(record_.colorName) - 1] = 0; }
  void Release() override { delete this; }
  const char* GetTonerName() override { return ""; }
  int32_t GetMaxCapacity() override { return record_.maxCapacity; }
  int32_t GetCurrentLevel() override { return record_.currentLevel; }
  const char* GetTonerColor() override;
  const char* GetTonerColorKey() override { return record_.colorName; }
  int32_t GetTonerLevelPercent() override;
  IBDTonerInfo* Clone() override;

 private:
  STAT_TONER_RECORD record_;
  std::string display_;
};

// level x 100 / capacity (integer division), 0 for a capacity of 0 or below.
int32_t STAT_LevelPercent(int32_t level, int32_t capacity);

// The width-and-height text of a Non-Standard size from the data file's
// display value: the value's first two "%d" become the sizes in whole
// millimetres; any other conversion is shown as it stands, so that no text
// of the file is ever used as a format.
std::string STAT_FormatNonStandard(const std::string& value, int32_t widthMm, int32_t heightMm);

}  // namespace statinfo
