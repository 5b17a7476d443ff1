// Clock. The time of day comes from the machine state (plat/sysroot.h) so
// that tests can fix it; tick counts are the host's monotonic clock unless
// the machine state fixes them too.
#pragma once
#include "types.h"

struct TIME_ZONE_INFORMATION {
  LONG Bias;
  WCHAR StandardName[32];
  SYSTEMTIME StandardDate;
  LONG StandardBias;
  WCHAR DaylightName[32];
  SYSTEMTIME DaylightDate;
  LONG DaylightBias;
};
#define TIME_ZONE_ID_UNKNOWN 0

PCL_EXPORT void GetSystemTime(LPSYSTEMTIME st);
PCL_EXPORT void GetLocalTime(LPSYSTEMTIME st);
PCL_EXPORT void GetSystemTimeAsFileTime(LPFILETIME ft);
PCL_EXPORT BOOL FileTimeToSystemTime(const FILETIME* ft, LPSYSTEMTIME st);
PCL_EXPORT BOOL SystemTimeToFileTime(const SYSTEMTIME* st, LPFILETIME ft);
PCL_EXPORT BOOL FileTimeToLocalFileTime(const FILETIME* ft, LPFILETIME local);
PCL_EXPORT BOOL LocalFileTimeToFileTime(const FILETIME* local, LPFILETIME ft);
PCL_EXPORT LONG CompareFileTime(const FILETIME* a, const FILETIME* b);
PCL_EXPORT DWORD GetTimeZoneInformation(TIME_ZONE_INFORMATION* tzi);
PCL_EXPORT DWORD GetTickCount(void);
PCL_EXPORT ULONGLONG GetTickCount64(void);
PCL_EXPORT BOOL QueryPerformanceCounter(LARGE_INTEGER* count);
PCL_EXPORT BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency);
