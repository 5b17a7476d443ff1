// Record objects made from the status library's records.
#include "status_records.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>

#include "data_file.h"
#include "stat_strings.h"
#include "win/locale.h"
#include "win/time.h"

namespace statinfo {

const PaperSize kStatPaperSizes[42] = {
    {0, "A6", 105000, 148000},
    {1, "A5", 148000, 210000},
    {2, "A4", 210000, 297000},
    {3, "A3", 297000, 420000},
    {4, "B6", 128000, 182000},
    {5, "B5", 182000, 257000},
    {6, "B4", 257000, 364000},
    {7, "5.5x8.5\"", 140000, 215900},
    {8, "7.25x10.5\"", 184200, 266700},
    {9, "8x10\"", 203200, 254000},
    {10, "8.5x11\"", 215900, 279400},
    {11, "8.46x12.4\"", 215000, 315000},
    {12, "8.5x13\"", 215900, 330200},
    {13, "8.5x14\"", 215900, 355600},
    {14, "11x15\"", 279400, 381000},
    {15, "11x17\"", 279400, 431800},
    {16, "A4 Cover", 223000, 297200},
    {17, "9x11\"", 228600, 279400},
    {18, "12x18\"", 304800, 457200},
    {19, "SRA3", 320000, 450000},
    {20, "Special A4", 226000, 310000},
    {21, "DT Special A3", 310000, 432000},
    {22, "12.6x19.2\"", 320000, 487700},
    {23, "13x18\"", 330200, 457200},
    {24, "13x19\"", 330200, 482600},
    {25, "Mexcan Officio", 215900, 340360},
    {26, "16K", 194000, 267000},
    {27, "8K", 267000, 388000},
    {28, "16K GCO", 195000, 270000},
    {29, "8K GCO", 270000, 390000},
    {30, "Postcard", 100000, 148000},
    {31, "Prepaid Postcard", 148000, 200000},
    {32, "Postcard(4x6\")", 101600, 152400},
    {33, "Postcard(5x7\")", 127000, 177800},
    {34, "Postcard(6x9\")", 152400, 228600},
    {35, "Long Envelope 3", 120000, 235000},
    {36, "Envelope 3", 98000, 148000},
    {37, "Commercial 10", 104800, 241300},
    {38, "Monarch Envelope", 98400, 190500},
    {39, "ISO Designated Long", 110000, 220000},
    {40, "ISO C4", 229000, 324000},
    {41, "ISO C5", 162000, 229000},
};

namespace {

constexpr int32_t kUnknownSizeCode = -1;
constexpr int32_t kNonStandardCode = 256;
constexpr int32_t kSizeTolerance = 1000;  // micrometres

int32_t ToMicrometres(int32_t unit, int32_t size) {
  if (unit == STAT_UNIT_HUNDREDTH_INCH) {
    const float um = static_cast<float>(size) * 10.0f * 25.4f;
    if (um >= 2147483520.0f) return 0x7FFFFF80;  // largest float below 2^31
    return static_cast<int32_t>(um);
  }
  if (unit == STAT_UNIT_MICROMETRE) return size;
  return 0;
}

int32_t Chosen(int32_t chosen, int32_t declared) { return chosen > 0 ? chosen : declared > 0 ? declared : 0; }

int64_t Difference(int32_t a, int32_t b) { return a > b ? int64_t(a) - b : int64_t(b) - a; }

}  // namespace

PaperSize STAT_FindPaperSize(const STAT_TRAY_RECORD& t) {
  if (t.feedDeclared < 0 && t.crossFeedDeclared < 0 && t.feedChosen < 0 && t.crossFeedChosen < 0) {
    return {kUnknownSizeCode, "Unknown Size", -2, -2};
  }
  const int32_t cross = ToMicrometres(t.dimUnit, Chosen(t.crossFeedChosen, t.crossFeedDeclared));
  const int32_t feed = ToMicrometres(t.dimUnit, Chosen(t.feedChosen, t.feedDeclared));
  // No size in one direction, or none in a unit of ours, is no size at all:
  // "0 x 0 mm" would read as a measured paper.
  if (cross <= 0 || feed <= 0) return {kUnknownSizeCode, "Unknown Size", -2, -2};
  const int32_t shorter = cross < feed ? cross : feed;
  const int32_t longer = cross < feed ? feed : cross;
  for (const PaperSize& p : kStatPaperSizes) {
    if (Difference(shorter, p.width) <= kSizeTolerance && Difference(longer, p.height) <= kSizeTolerance) return p;
  }
  return {kNonStandardCode, "Non-Standard", shorter, longer};
}

namespace {

struct JobKind {
  int32_t category;
  UINT kindString;
  UINT typeString;
};
const JobKind kJobKinds[8] = {
    {8, 1300, 1100}, {12, 1301, 1100}, {12, 1302, 1100}, {8, 1303, 1100},
    {12, 1304, 1100}, {12, 1305, 1100}, {9, 1306, 1102}, {12, 1307, 1100},
};

const JobKind* FindKind(const STAT_JOB_RECORD& job) {
  const std::string kind(job.kind, strnlen(job.kind, sizeof(job.kind)));
  for (const JobKind& k : kJobKinds) {
    std::string text;
    if (k.category == job.category && STAT_LoadString(k.kindString, &text) && text == kind) return &k;
  }
  return nullptr;
}

std::string Field(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }
std::string OrDash(const std::string& s) { return s.empty() ? std::string("-") : s; }

}  // namespace

bool STAT_IsWantedJob(const STAT_JOB_RECORD& job) { return FindKind(job) != nullptr; }

std::string STAT_JobTypeText(const STAT_JOB_RECORD& job) {
  const JobKind* k = FindKind(job);
  return k ? STAT_String(k->typeString) : std::string();
}

UINT STAT_JobStateStringId(int32_t state) {
  switch (state) {
    case 3: return 1001;
    case 6:
    case 13: return 1002;
    case 7:
    case 18: return 1000;
    case 8: return 1004;
    case 11: return 1005;
    case 12: return 1003;
    case 14: return 1006;
    case 17: return 1007;
    default: return 1008;
  }
}

UINT STAT_JobReasonStringId(int32_t reason) {
  switch (reason) {
    case 16: return 1251;
    case 32:
    case 64: return 1252;
    case 128:
    case 256: return 1254;
    case 512: return 1253;
    default: return 1250;
  }
}

// ---- time ----

namespace {
constexpr int64_t kFileTimeAt1970 = 116444736000000000LL;  // 100 ns units
constexpr int64_t kTicksPerSecond = 10000000LL;

FILETIME ToFileTime(int64_t ticks) {
  FILETIME ft;
  ft.dwLowDateTime = static_cast<DWORD>(static_cast<uint64_t>(ticks) & 0xFFFFFFFFu);
  ft.dwHighDateTime = static_cast<DWORD>(static_cast<uint64_t>(ticks) >> 32);
  return ft;
}
int64_t Ticks(const FILETIME& ft) {
  return static_cast<int64_t>((static_cast<uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime);
}
}  // namespace

void CBDTime::SetTime(const STAT_DATE& d) {
  seconds_ = 0;
  if (d.year < 1900) return;
  SYSTEMTIME st{};
  st.wYear = d.year;
  st.wMonth = d.month;
  st.wDay = d.day;
  st.wHour = d.hour;
  st.wMinute = d.minute;
  st.wSecond = d.second;
  FILETIME local, utc;
  if (!SystemTimeToFileTime(&st, &local) || !LocalFileTimeToFileTime(&local, &utc)) return;
  seconds_ = (Ticks(utc) - kFileTimeAt1970) / kTicksPerSecond;
}

bool CBDTime::GetSYSTEMTIME(SYSTEMTIME* st) const {
  const FILETIME utc = ToFileTime(seconds_ * kTicksPerSecond + kFileTimeAt1970);
  FILETIME local;
  if (!FileTimeToLocalFileTime(&utc, &local) || !FileTimeToSystemTime(&local, st)) return false;
  st->wMilliseconds = 0;
  return true;
}

namespace {

// One of the user's locale texts in the ANSI code page, at most 63 bytes.
bool Narrow(const WCHAR* wide, std::string* out) {
  char narrow[64];
  const int n = WideCharToMultiByte(CP_ACP, 0, wide, -1, narrow, 63, nullptr, nullptr);
  if (n <= 0) return false;
  narrow[n < 64 ? n - 1 : 63] = '\0';
  *out = narrow;
  return true;
}

}  // namespace

bool CBDTime::ToStringAsSysConfig(std::string* text) const {
  text->clear();
  // 0 is the time the printer did not give: shown as no time, not as the
  // start of 1970.
  if (seconds_ == 0) return true;
  SYSTEMTIME st;
  if (!GetSYSTEMTIME(&st)) return false;
  WCHAR wide[64];
  std::string part;
  if (!GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &st, nullptr, wide, 64) || !Narrow(wide, &part)) return false;
  *text = part;
  if (!GetDateFormatW(LOCALE_USER_DEFAULT, DATE_LONGDATE, &st, nullptr, wide, 64) || !Narrow(wide, &part)) {
    return false;
  }
  *text += "   " + part;
  return true;
}

// ---- jobs ----

CBDActiveJobInfo::CBDActiveJobInfo(const STAT_JOB_RECORD& job) {
  jobName_ = OrDash(Field(job.jobName, sizeof(job.jobName)));
  owner_ = OrDash(Field(job.owner, sizeof(job.owner)));
  status_ = STAT_String(STAT_JobStateStringId(job.state));
  type_ = STAT_JobTypeText(job);
  time_.SetTime(job.submission);
  time_.ToStringAsSysConfig(&timeText_);
  identifier_ = Field(job.identifierOnSystem, sizeof(job.identifierOnSystem));
  clientId_ = Field(job.clientId, sizeof(job.clientId));
}

IBDActiveJobInfo* CBDActiveJobInfo::Clone() { return new (std::nothrow) CBDActiveJobInfo(*this); }

CBDCompletedJobInfo::CBDCompletedJobInfo(const STAT_JOB_RECORD& job) {
  jobName_ = OrDash(Field(job.jobName, sizeof(job.jobName)));
  owner_ = OrDash(Field(job.owner, sizeof(job.owner)));
  status_ = STAT_String(STAT_JobStateStringId(job.state));
  type_ = STAT_JobTypeText(job);
  time_.SetTime(job.completion);
  reason_ = STAT_String(STAT_JobReasonStringId(job.reason));
  time_.ToStringAsSysConfig(&timeText_);
  identifier_ = Field(job.identifierOnSystem, sizeof(job.identifierOnSystem));
  clientId_ = Field(job.clientId, sizeof(job.clientId));
}

IBDCompletedJobInfo* CBDCompletedJobInfo::Clone() { return new (std::nothrow) CBDCompletedJobInfo(*this); }

// ---- trays ----

int32_t STAT_LevelPercent(int32_t level, int32_t capacity) {
  // A capacity the printer does not know (0, or the MIB's negative
  // "unknown" values) gives 0 rather than a meaningless or negative share;
  // so do the negative levels, which are words, not amounts.
  if (capacity <= 0 || level <= 0) return 0;
  if (level >= capacity) return 100;
  return static_cast<int32_t>(static_cast<int64_t>(level) * 100 / capacity);
}

namespace {

constexpr int32_t kLevelSomeRemaining = -3;
constexpr int32_t kCapacityUnitSheets = 8;  // prtCapacityUnit sheets
constexpr UINT kStringUnknownLevel = 1400;
constexpr UINT kStringSomeRemaining = 1401;
constexpr UINT kStringSheets = 1402;

std::string Amount(int32_t n, int32_t unit) {
  std::string out = std::to_string(n);
  if (unit == kCapacityUnitSheets) out += " " + STAT_String(kStringSheets);
  return out;
}

}  // namespace

std::string STAT_LevelText(int32_t level, int32_t capacity, int32_t capacityUnit) {
  std::string out;
  if (level == kLevelSomeRemaining) {
    out = STAT_String(kStringSomeRemaining);
  } else if (level < 0) {
    out = STAT_String(kStringUnknownLevel);
  } else if (capacity <= 0) {
    return Amount(level, capacityUnit);
  } else {
    return std::to_string(STAT_LevelPercent(level, capacity)) + "% (" + std::to_string(level) + " of " +
           Amount(capacity, capacityUnit) + ")";
  }
  if (capacity > 0) out += " (" + Amount(capacity, capacityUnit) + ")";
  return out;
}

std::string STAT_FormatNonStandard(const std::string& value, int32_t widthMm, int32_t heightMm) {
  std::string out;
  int used = 0;
  for (size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '%' && i + 1 < value.size()) {
      if (value[i + 1] == 'd' && used < 2) {
        out += std::to_string(used++ == 0 ? widthMm : heightMm);
        ++i;
        continue;
      }
      if (value[i + 1] == '%') {
        out += '%';
        ++i;
        continue;
      }
    }
    out += value[i];
  }
  if (out.size() > 259) out.resize(259);
  return out;
}

CBDPaperTrayInfo::CBDPaperTrayInfo(const STAT_TRAY_RECORD& t) {
  CBDDataFile* file = STAT_DataFile();
  const std::string name = Field(t.name, sizeof(t.name));
  if (!file || !file->GetTrayNameDisplayString(name, &trayName_)) trayName_ = name;
  const PaperSize size = STAT_FindPaperSize(t);
  if (size.code == kUnknownSizeCode) {
    stock_ = "Unknown Size";
  } else {
    std::string display;
    if (!file || !file->GetPaperSizeDisplayString(size.name, &display)) {
      stock_ = size.name;
    } else if (size.code == kNonStandardCode) {
      stock_ = STAT_FormatNonStandard(display, size.width / 1000, size.height / 1000);
    } else {
      stock_ = display;
    }
  }
  if (file && file->IsUsePaperTypeSection()) {
    const std::string type = Field(t.paperType, sizeof(t.paperType));
    std::string display;
    stock_ += ", ";
    stock_ += file->GetPaperTypeDisplayString(type, &display) ? display : type;
  }
  if (file && file->IsUsePaperColorSection()) {
    const std::string colour = Field(t.paperColor, sizeof(t.paperColor));
    if (!file->GetPaperColorDisplayString(colour, &colour_)) colour_ = colour;
  }
  percent_ = STAT_LevelPercent(t.currentLevel, t.maxCapacity);
  levelText_ = STAT_LevelText(t.currentLevel, t.maxCapacity, t.capacityUnit);
}

IBDPaperTrayInfo* CBDPaperTrayInfo::Clone() { return new (std::nothrow) CBDPaperTrayInfo(*this); }

// ---- toners ----

const char* CBDTonerInfo::GetTonerColor() {
  CBDDataFile* file = STAT_DataFile();
  const std::string key = Field(record_.colorName, sizeof(record_.colorName));
  if (file && file->GetTonerColorDisplayString(key, &display_)) return display_.c_str();
  return record_.colorName;
}

int32_t CBDTonerInfo::GetTonerLevelPercent() { return STAT_LevelPercent(record_.currentLevel, record_.maxCapacity); }

IBDTonerInfo* CBDTonerInfo::Clone() { return new (std::nothrow) CBDTonerInfo(*this); }

}  // namespace statinfo
