// Dates and times in a locale's own pictures.
#include <gtest/gtest.h>

#include <string>

#include "sysroot_fixture.h"
#include "win/error.h"
#include "win/locale.h"

namespace {

// Milliseconds stay 0. The weekday is passed in, 0 for Sunday to 6 for Saturday, and has to fit
// the date.
SYSTEMTIME At(WORD y, WORD mo, WORD d, WORD dow, WORD h, WORD mi, WORD s) {
  SYSTEMTIME t{};
  t.wYear = y;
  t.wMonth = mo;
  t.wDay = d;
  t.wDayOfWeek = dow;
  t.wHour = h;
  t.wMinute = mi;
  t.wSecond = s;
  return t;
}

// Turns the zero that GetTimeFormatW returns on failure into the text "<failed>", so that results
// and failures compare alike. A null format asks for the locale's own picture.
std::u16string Time(LCID l, DWORD flags, const SYSTEMTIME& t, const char16_t* format = nullptr) {
  WCHAR out[64];
  return GetTimeFormatW(l, flags, &t, format, out, 64) ? std::u16string(out) : u"<failed>";
}
std::u16string Date(LCID l, DWORD flags, const SYSTEMTIME& t, const char16_t* format = nullptr) {
  WCHAR out[64];
  return GetDateFormatW(l, flags, &t, format, out, 64) ? std::u16string(out) : u"<failed>";
}

// Runs without a system root, since each call names its locale outright. The morning has a
// one-digit hour and the evening a one-digit day and month, which shows where a picture pads with
// zeros: 9:05:07 against 09:05:07, 3/1/2026 against 01/03/2026.
TEST(DateFormat, LocalePictures) {
  const SYSTEMTIME morning = At(2026, 12, 19, 6, 9, 5, 7);
  const SYSTEMTIME evening = At(2026, 3, 1, 0, 21, 30, 0);
  struct Case {
    LCID locale;
    const SYSTEMTIME* t;
    const char16_t *time, *shortDate, *longDate;
  };
  const Case cases[] = {
      {0x0409, &morning, u"9:05:07 AM", u"12/19/2026", u"Saturday, December 19, 2026"},
      {0x0409, &evening, u"9:30:00 PM", u"3/1/2026", u"Sunday, March 1, 2026"},
      {0x0809, &evening, u"21:30:00", u"01/03/2026", u"01 March 2026"},
      {0x0411, &morning, u"9:05:07", u"2026/12/19", u"2026年12月19日"},
      {0x0407, &evening, u"21:30:00", u"01.03.2026", u"Sonntag, 1. März 2026"},
      {0x040C, &morning, u"09:05:07", u"19/12/2026", u"samedi 19 décembre 2026"},
      {0x0412, &morning, u"9:05:07 AM", u"12/19/2026", u"Saturday, December 19, 2026"},  // no picture of its own
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Time(c.locale, 0, *c.t), c.time) << c.locale;
    EXPECT_EQ(Date(c.locale, DATE_SHORTDATE, *c.t), c.shortDate) << c.locale;
    EXPECT_EQ(Date(c.locale, DATE_LONGDATE, *c.t), c.longDate) << c.locale;
  }
  EXPECT_EQ(Time(0x0409, TIME_NOSECONDS, morning), u"9:05 AM");
  // A format given by the caller replaces the locale's picture. Text in single quotes is copied as
  // it is, so the h between the quotes is not read as an hour.
  EXPECT_EQ(Time(0x0409, 0, morning, u"HH'h'mm"), u"09h05");
  EXPECT_EQ(Date(0x0409, 0, morning, u"ddd d MMM yy"), u"Sat 19 Dec 26");
}

TEST(DateFormat, UserDefaultAndErrors) {
  pcltest::ScopedSysRoot root;
  // 1041 is 0x0411 in decimal, the locale whose long date is tested above.
  root.Set("lcid", "1041");
  const SYSTEMTIME t = At(2026, 12, 19, 6, 9, 5, 7);
  EXPECT_EQ(Date(LOCALE_USER_DEFAULT, DATE_LONGDATE, t), u"2026年12月19日");
  WCHAR small[4];
  // "9:05:07 AM" has 10 characters, and the terminator makes 11.
  EXPECT_EQ(GetTimeFormatW(0x0409, 0, &t, nullptr, nullptr, 0), 11);  // the size needed
  EXPECT_EQ(GetTimeFormatW(0x0409, 0, &t, nullptr, small, 4), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  // The buffer would be too small as well, yet the flags error is expected: the contradictory
  // flags are found first.
  EXPECT_EQ(GetDateFormatW(0x0409, DATE_SHORTDATE | DATE_LONGDATE, &t, nullptr, small, 4), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_FLAGS));
  SYSTEMTIME bad = t;
  // Out-of-range fields must make the call fail, not roll over into the next year or, below, the
  // next day.
  bad.wMonth = 13;
  EXPECT_EQ(Date(0x0409, DATE_SHORTDATE, bad), u"<failed>");
  bad = t;
  bad.wHour = 24;
  EXPECT_EQ(Time(0x0409, 0, bad), u"<failed>");
}

}  // namespace
