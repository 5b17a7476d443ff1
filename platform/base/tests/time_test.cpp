// The clock and time conversions.
#include "win/time.h"

#include <gtest/gtest.h>

#include "sysroot_fixture.h"
#include "win/error.h"

namespace {

ULONGLONG U64(const FILETIME& ft) { return (static_cast<ULONGLONG>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime; }

FILETIME Ft(ULONGLONG v) { return FILETIME{static_cast<DWORD>(v), static_cast<DWORD>(v >> 32)}; }

using Clock = pcltest::SysRootTest;

TEST_F(Clock, FixedClockLocalTimeAndTicks) {
  root_.Set("clock", "2024-02-29 23:30:15.250");
  root_.Set("timezone_bias", "-60");  // local = UTC + 1 hour
  root_.Set("ticks", "123456789");
  SYSTEMTIME st;
  GetSystemTime(&st);
  EXPECT_EQ(st.wYear, 2024);
  EXPECT_EQ(st.wMonth, 2);
  EXPECT_EQ(st.wDay, 29);
  EXPECT_EQ(st.wDayOfWeek, 4);  // a Thursday
  EXPECT_EQ(st.wHour, 23);
  EXPECT_EQ(st.wMinute, 30);
  EXPECT_EQ(st.wSecond, 15);
  EXPECT_EQ(st.wMilliseconds, 250);
  GetLocalTime(&st);
  EXPECT_EQ(st.wMonth, 3);
  EXPECT_EQ(st.wDay, 1);
  EXPECT_EQ(st.wHour, 0);
  FILETIME ft;
  GetSystemTimeAsFileTime(&ft);
  // 1709249415.25 seconds after 1970, in 100 ns units after 1601.
  EXPECT_EQ(U64(ft), 116444736000000000ULL + 17092494152500000ULL);
  TIME_ZONE_INFORMATION tzi;
  GetTimeZoneInformation(&tzi);
  EXPECT_EQ(tzi.Bias, -60);
  EXPECT_EQ(GetTickCount(), 123456789u);
  EXPECT_EQ(GetTickCount64(), 123456789u);

  // A clock that cannot be read runs as the real one.
  root_.Set("clock", "yesterday");
  root_.Set("ticks", "real");
  GetSystemTime(&st);
  EXPECT_GE(st.wYear, 2024);
  DWORD t = GetTickCount();
  EXPECT_LE(t, GetTickCount());
}

TEST(TimeConversion, RoundTripsAndValidation) {
  const SYSTEMTIME ok[] = {{1601, 1, 0, 1, 0, 0, 0, 0}, {2000, 2, 0, 29, 12, 0, 0, 1}, {30827, 12, 0, 31, 23, 59, 59, 999}};
  for (const auto& st : ok) {
    FILETIME ft;
    ASSERT_TRUE(SystemTimeToFileTime(&st, &ft)) << st.wYear;
    SYSTEMTIME back;
    ASSERT_TRUE(FileTimeToSystemTime(&ft, &back));
    EXPECT_EQ(back.wYear, st.wYear);
    EXPECT_EQ(back.wMonth, st.wMonth);
    EXPECT_EQ(back.wDay, st.wDay);
    EXPECT_EQ(back.wMilliseconds, st.wMilliseconds);
  }
  FILETIME first;
  SystemTimeToFileTime(&ok[0], &first);
  EXPECT_EQ(U64(first), 0u);
  const SYSTEMTIME bad[] = {{1600, 12, 0, 31, 0, 0, 0, 0}, {2023, 2, 0, 29, 0, 0, 0, 0}, {2024, 13, 0, 1, 0, 0, 0, 0},
                            {2024, 4, 0, 31, 0, 0, 0, 0},  {2024, 1, 0, 1, 24, 0, 0, 0},  {2024, 1, 0, 1, 0, 0, 0, 1000}};
  for (const auto& st : bad) {
    FILETIME ft;
    SetLastError(0);
    EXPECT_FALSE(SystemTimeToFileTime(&st, &ft)) << st.wYear << "-" << st.wMonth << "-" << st.wDay;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  }
  FILETIME top = Ft(0x8000000000000000ULL);
  SYSTEMTIME st;
  EXPECT_FALSE(FileTimeToSystemTime(&top, &st));
  FILETIME a = Ft(5), b = Ft(7);
  EXPECT_EQ(CompareFileTime(&a, &b), -1);
  EXPECT_EQ(CompareFileTime(&b, &a), 1);
  EXPECT_EQ(CompareFileTime(&a, &a), 0);
}

TEST_F(Clock, LocalFileTimeShiftsByTheBiasAndRefusesUnderflow) {
  root_.Set("timezone_bias", "300");  // local = UTC - 5 hours
  const ULONGLONG hour = 36000000000ULL;
  FILETIME utc = Ft(10 * hour), local;
  ASSERT_TRUE(FileTimeToLocalFileTime(&utc, &local));
  EXPECT_EQ(U64(local), 5 * hour);
  FILETIME back;
  ASSERT_TRUE(LocalFileTimeToFileTime(&local, &back));
  EXPECT_EQ(U64(back), 10 * hour);
  FILETIME early = Ft(hour);
  EXPECT_FALSE(FileTimeToLocalFileTime(&early, &local));
}

}  // namespace
