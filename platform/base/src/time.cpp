// The clock. Time of day and tick counts come from the machine settings
// "clock", "timezone_bias" and "ticks" when they fix them, else from the host.
#include "win/time.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include <string>

#include "internal.h"
#include "plat/sysroot.h"
#include "win/error.h"

namespace {

// FILETIME values count units of 100 nanoseconds, so a millisecond is 10000 of them. The constants
// are unsigned 64-bit, which also widens the products they appear in.
constexpr ULONGLONG kTicksPerMs = 10000ULL;
constexpr ULONGLONG kTicksPerSecond = 10000000ULL;
constexpr ULONGLONG kTicksPerDay = 86400ULL * kTicksPerSecond;
// The original refuses times with the top bit set.
constexpr ULONGLONG kMaxFileTime = 0x7FFFFFFFFFFFFFFFULL;

// The high half is widened before the shift, since shifting a 32-bit value by 32 is undefined.
ULONGLONG ToU64(const FILETIME& ft) { return (static_cast<ULONGLONG>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime; }

FILETIME FromU64(ULONGLONG v) {
  FILETIME ft;
  ft.dwLowDateTime = static_cast<DWORD>(v);
  ft.dwHighDateTime = static_cast<DWORD>(v >> 32);
  return ft;
}

bool IsLeap(long y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month must be 1 to 12, as it indexes the table. SystemTimeToFileTime tests the month before
// it calls this.
int DaysInMonth(long y, int m) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Days since 1601-01-01 of a civil date (proleptic Gregorian).
long long DaysFromCivil(long y, int m, int d) {
  // Years are counted from March, so January and February belong to the year before and a leap day
  // falls at the year's end.
  y -= m <= 2;
  long long era = (y >= 0 ? y : y - 399) / 400;
  long long yoe = y - era * 400;
  // Day of the March-based year: 1 March gives 0, and 1 January gives (153 * 10 + 2) / 5 = 306.
  // For 1601-01-01 the era is 4 and yoe is 0, so the sum is 4 * 146097 + 306 = 584694, which the
  // last step takes off again.
  long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  long long daysSince0000 = era * 146097 + doe;  // days since 0000-03-01
  return daysSince0000 - 584694;                 // 1601-01-01 is day 584694 of that count
}

// The inverse of DaysFromCivil, with the same March-based years and 400-year eras of 146097 days.
// Both must use the same offset, or dates would not survive a round trip.
void CivilFromDays(long long days1601, long* year, int* month, int* day) {
  long long z = days1601 + 584694;
  long long era = (z >= 0 ? z : z - 146096) / 146097;
  long long doe = z - era * 146097;
  // The corrections take out leap days before dividing by 365, so the last day of a leap year
  // stays in its year: doe 1460 gives 1459 / 365 = 3, where a plain division would give 4.
  long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  long long y = yoe + era * 400;
  long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Month counted from March: doy 306 gives 10, which becomes January, day 1, and the year then
  // moves up by one.
  long long mp = (5 * doy + 2) / 153;
  *day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  *month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  *year = static_cast<long>(y + (*month <= 2));
}

// A fixed time of the "clock" setting, "YYYY-MM-DD hh:mm:ss[.mmm]".
bool ParseFixedClock(const std::string& s, ULONGLONG* out) {
  int y, mo, d, h, mi, sec, n = 0;
  // %n stores how many characters were read but is not counted in the result, hence 6. Ranges are
  // left to SystemTimeToFileTime; a negative field turns into a large WORD and is refused there.
  if (sscanf(s.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &sec, &n) != 6) return false;
  int ms = 0;
  const char* rest = s.c_str() + n;
  if (*rest == '.') {
    int digits = 0;
    for (++rest; *rest >= '0' && *rest <= '9'; ++rest, ++digits) {
      // Digits after the third are dropped without rounding, and shorter fractions are padded
      // below: ".5" gives 500, ".1239" gives 123.
      if (digits < 3) ms = ms * 10 + (*rest - '0');
    }
    if (digits == 0) return false;
    for (; digits < 3; ++digits) ms *= 10;
  }
  if (*rest) return false;
  SYSTEMTIME st = {static_cast<WORD>(y), static_cast<WORD>(mo), 0, static_cast<WORD>(d), static_cast<WORD>(h),
                   static_cast<WORD>(mi), static_cast<WORD>(sec), static_cast<WORD>(ms)};
  FILETIME ft;
  if (!SystemTimeToFileTime(&st, &ft)) return false;
  *out = ToU64(ft);
  return true;
}

// The setting is looked up on every call, so a change shows at the next one. A value that does not
// parse falls back to the host clock.
ULONGLONG NowFileTime() {
  std::string clock = plat::MachineSetting("clock", "real");
  ULONGLONG fixed;
  if (clock != "real" && ParseFixedClock(clock, &fixed)) return fixed;
  struct timespec ts;
  clock_gettime(CLOCK_REALTIME, &ts);
  return ToU64(plat::internal::FileTimeFromUnix(ts.tv_sec, ts.tv_nsec));
}

// Minutes to add to local time to get UTC.
LONGLONG BiasTicks() {
  std::string v = plat::MachineSetting("timezone_bias", "0");
  char* end = nullptr;
  long bias = strtol(v.c_str(), &end, 10);
  // No number, trailing text or more than a day either way counts as no bias. A bias of 300 gives
  // 180000000000 units.
  if (end == v.c_str() || *end || bias < -24 * 60 || bias > 24 * 60) bias = 0;
  return static_cast<LONGLONG>(bias) * 60 * static_cast<LONGLONG>(kTicksPerSecond);
}

bool ShiftTime(ULONGLONG v, LONGLONG by, ULONGLONG* out) {
  // Refuses a result before time zero. Past this test, adding the negative shift as unsigned wraps
  // round to the intended subtraction.
  if (by < 0 && v < static_cast<ULONGLONG>(-by)) return false;
  ULONGLONG r = v + static_cast<ULONGLONG>(by);
  if (r > kMaxFileTime) return false;
  *out = r;
  return true;
}

// Milliseconds of the tick counter: the "ticks" setting, else the host's monotonic clock.
ULONGLONG TickMilliseconds() {
  std::string v = plat::MachineSetting("ticks", "real");
  if (v != "real") {
    char* end = nullptr;
    unsigned long long fixed = strtoull(v.c_str(), &end, 10);
    if (end != v.c_str() && !*end) return fixed;
  }
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<ULONGLONG>(ts.tv_sec) * 1000ULL + static_cast<ULONGLONG>(ts.tv_nsec) / 1000000ULL;
}

}  // namespace

namespace plat {
namespace internal {

FILETIME FileTimeFromUnix(int64_t seconds, long nanoseconds) {
  LONGLONG t = static_cast<LONGLONG>(seconds) * static_cast<LONGLONG>(kTicksPerSecond) + nanoseconds / 100;
  // Times before 1601 become FILETIME zero instead of wrapping to a huge unsigned value.
  if (t < -static_cast<LONGLONG>(kFileTimeUnixEpoch)) t = -static_cast<LONGLONG>(kFileTimeUnixEpoch);
  return FromU64(static_cast<ULONGLONG>(t + static_cast<LONGLONG>(kFileTimeUnixEpoch)));
}

bool FileTimeToUnix(const FILETIME& ft, int64_t* seconds, long* nanoseconds) {
  ULONGLONG v = ToU64(ft);
  if (v > kMaxFileTime) return false;
  LONGLONG t = static_cast<LONGLONG>(v) - static_cast<LONGLONG>(kFileTimeUnixEpoch);
  LONGLONG sec = t / static_cast<LONGLONG>(kTicksPerSecond);
  LONGLONG rem = t % static_cast<LONGLONG>(kTicksPerSecond);
  // Division truncates toward zero, so times before 1970 need a borrow to keep the nanoseconds
  // non-negative: t = -1 becomes second -1 with 999999900 nanoseconds.
  if (rem < 0) {
    rem += kTicksPerSecond;
    --sec;
  }
  *seconds = sec;
  *nanoseconds = static_cast<long>(rem * 100);
  return true;
}

}  // namespace internal
}  // namespace plat

void GetSystemTimeAsFileTime(LPFILETIME ft) {
  if (ft) *ft = FromU64(NowFileTime());
}

void GetSystemTime(LPSYSTEMTIME st) {
  if (!st) return;
  FILETIME ft = FromU64(NowFileTime());
  FileTimeToSystemTime(&ft, st);
}

void GetLocalTime(LPSYSTEMTIME st) {
  if (!st) return;
  FILETIME utc = FromU64(NowFileTime());
  FILETIME local;
  // When the shifted time would leave the valid range, UTC is reported instead, so the caller's
  // structure is still filled.
  if (!FileTimeToLocalFileTime(&utc, &local)) local = utc;
  FileTimeToSystemTime(&local, st);
}

BOOL FileTimeToSystemTime(const FILETIME* ft, LPSYSTEMTIME st) {
  if (!ft || !st) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  ULONGLONG v = ToU64(*ft);
  if (v > kMaxFileTime) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  long long days = static_cast<long long>(v / kTicksPerDay);
  ULONGLONG inDay = v % kTicksPerDay;
  long year;
  int month, day;
  CivilFromDays(days, &year, &month, &day);
  st->wYear = static_cast<WORD>(year);
  st->wMonth = static_cast<WORD>(month);
  st->wDay = static_cast<WORD>(day);
  // Sunday is 0, so day 0 gives 1 and day 6 gives 0.
  st->wDayOfWeek = static_cast<WORD>((days + 1) % 7);  // 1601-01-01 was a Monday
  st->wHour = static_cast<WORD>(inDay / (3600 * kTicksPerSecond));
  st->wMinute = static_cast<WORD>(inDay / (60 * kTicksPerSecond) % 60);
  st->wSecond = static_cast<WORD>(inDay / kTicksPerSecond % 60);
  st->wMilliseconds = static_cast<WORD>(inDay / kTicksPerMs % 1000);
  return TRUE;
}

BOOL SystemTimeToFileTime(const SYSTEMTIME* st, LPFILETIME ft) {
  if (!st || !ft) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // The month test must stand before DaysInMonth. 30827 is the last whole year below kMaxFileTime,
  // so a date that passes cannot exceed it. wDayOfWeek is neither checked nor used.
  if (st->wYear < 1601 || st->wYear > 30827 || st->wMonth < 1 || st->wMonth > 12 || st->wDay < 1 ||
      st->wDay > DaysInMonth(st->wYear, st->wMonth) || st->wHour > 23 || st->wMinute > 59 || st->wSecond > 59 ||
      st->wMilliseconds > 999) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  ULONGLONG days = static_cast<ULONGLONG>(DaysFromCivil(st->wYear, st->wMonth, st->wDay));
  ULONGLONG v = days * kTicksPerDay + st->wHour * 3600ULL * kTicksPerSecond + st->wMinute * 60ULL * kTicksPerSecond +
                st->wSecond * kTicksPerSecond + st->wMilliseconds * kTicksPerMs;
  *ft = FromU64(v);
  return TRUE;
}

// Local time is UTC minus the bias: with 300, 12:00 UTC becomes 07:00. The result is computed
// before it is stored, so both pointers may name the same object.
BOOL FileTimeToLocalFileTime(const FILETIME* ft, LPFILETIME local) {
  ULONGLONG r;
  if (!ft || !local || !ShiftTime(ToU64(*ft), -BiasTicks(), &r)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *local = FromU64(r);
  return TRUE;
}

BOOL LocalFileTimeToFileTime(const FILETIME* local, LPFILETIME ft) {
  ULONGLONG r;
  if (!ft || !local || !ShiftTime(ToU64(*local), BiasTicks(), &r)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *ft = FromU64(r);
  return TRUE;
}

// A null pointer compares as time zero. The values are compared, not subtracted, because a 64-bit
// difference may not fit a LONG.
LONG CompareFileTime(const FILETIME* a, const FILETIME* b) {
  ULONGLONG x = a ? ToU64(*a) : 0;
  ULONGLONG y = b ? ToU64(*b) : 0;
  return x < y ? -1 : x > y ? 1 : 0;
}

DWORD GetTimeZoneInformation(TIME_ZONE_INFORMATION* tzi) {
  if (!tzi) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0xFFFFFFFF;
  }
  memset(tzi, 0, sizeof *tzi);
  // Taken from BiasTicks, so the reported minutes agree with the conversions, including the
  // fallback to 0.
  tzi->Bias = static_cast<LONG>(BiasTicks() / (60 * static_cast<LONGLONG>(kTicksPerSecond)));
  return TIME_ZONE_ID_UNKNOWN;  // no daylight saving on these machines
}

// The low 32 bits wrap to zero after 2^32 milliseconds, about 49.7 days.
DWORD GetTickCount(void) { return static_cast<DWORD>(TickMilliseconds()); }

ULONGLONG GetTickCount64(void) { return TickMilliseconds(); }

BOOL QueryPerformanceCounter(LARGE_INTEGER* count) {
  if (!count) return FALSE;
  std::string v = plat::MachineSetting("ticks", "real");
  if (v != "real") {
    // Scaled to microseconds to match QueryPerformanceFrequency: a setting of 5 gives 5000. If the
    // setting is not a number, TickMilliseconds uses the host clock and the count moves in steps
    // of 1000.
    count->QuadPart = static_cast<LONGLONG>(TickMilliseconds() * 1000ULL);
    return TRUE;
  }
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  count->QuadPart = static_cast<LONGLONG>(ts.tv_sec) * 1000000LL + ts.tv_nsec / 1000;
  return TRUE;
}

// The rate must match the unit of both branches of QueryPerformanceCounter.
BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency) {
  if (!frequency) return FALSE;
  frequency->QuadPart = 1000000;  // microseconds
  return TRUE;
}
