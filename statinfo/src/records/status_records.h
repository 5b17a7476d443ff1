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
  // Time of day, three spaces, the long date, in local time; the empty
  // text for time 0 (no time given).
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
// The 42 sizes; STAT_FindPaperSize also answers code -1 "Unknown Size" (a
// tray whose printer gives no size it knows in a unit it names: no
// positive chosen or declared size across or along the feed, or a unit
// other than micrometres and ten-thousandths of an inch) and code 256
// "Non-Standard".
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

// level x 100 / capacity (integer division) within 0 to 100: 0 for a
// capacity of 0 or below and for the levels the Printer MIB gives in place
// of a number (-1 other, -2 unknown, -3 some remaining), 100 for a level
// above the capacity.
int32_t STAT_LevelPercent(int32_t level, int32_t capacity);

// What a tray or supply holds, in the words a user reads: "70% (350 of 500
// sheets)" ("sheets" for the capacity unit sheets, 8, and no unit for the
// others), "Some remaining (500 sheets)" for -3, "Unknown" for the other
// levels that are no number, and the level alone ("350 sheets") when the
// capacity is not known.
std::string STAT_LevelText(int32_t level, int32_t capacity, int32_t capacityUnit);

// The width-and-height text of a Non-Standard size from the data file's
// display value: the value's first two "%d" become the sizes in whole
// millimetres; any other conversion is shown as it stands, so that no text
// of the file is ever used as a format.
std::string STAT_FormatNonStandard(const std::string& value, int32_t widthMm, int32_t heightMm);

}  // namespace statinfo
