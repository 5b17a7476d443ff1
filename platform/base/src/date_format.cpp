// GetTimeFormatW and GetDateFormatW over a small table of locale pictures.
#include <string>

#include "win/error.h"
#include "win/locale.h"
#include "win/time.h"

namespace {

// Formats a time or a date by walking a picture such as "h:mm:ss tt" and replacing each run of
// letters with a field of the SYSTEMTIME. Both entry points check their arguments, pick a row of
// the locale table, expand either the caller's picture or the row's own, and pass the text to one
// common step that copies it out or tells the size needed. Calls share constant tables only. A
// failure is a result of 0 with the last error set.
struct DatePictures {
  LANGID lang;       // 0: any sub-language of `primary`
  WORD primary;
  const char16_t* time;
  const char16_t* shortDate;
  const char16_t* longDate;
  const char16_t* am;
  const char16_t* pm;
  const char16_t* const* days;    // 7, Sunday first
  const char16_t* const* months;  // 12
};

const char16_t* const kEnDays[7] = {u"Sunday", u"Monday", u"Tuesday", u"Wednesday", u"Thursday", u"Friday",
                                    u"Saturday"};
const char16_t* const kEnMonths[12] = {u"January", u"February", u"March",     u"April",   u"May",      u"June",
                                       u"July",    u"August",   u"September", u"October", u"November", u"December"};
const char16_t* const kJaDays[7] = {u"日曜日", u"月曜日", u"火曜日", u"水曜日", u"木曜日", u"金曜日", u"土曜日"};
const char16_t* const kJaMonths[12] = {u"1月", u"2月", u"3月",  u"4月",  u"5月",  u"6月",
                                       u"7月", u"8月", u"9月", u"10月", u"11月", u"12月"};
const char16_t* const kDeDays[7] = {u"Sonntag", u"Montag", u"Dienstag", u"Mittwoch", u"Donnerstag", u"Freitag",
                                    u"Samstag"};
const char16_t* const kDeMonths[12] = {u"Januar", u"Februar", u"März",      u"April",   u"Mai",      u"Juni",
                                       u"Juli",   u"August",  u"September", u"Oktober", u"November", u"Dezember"};
const char16_t* const kFrDays[7] = {u"dimanche", u"lundi", u"mardi", u"mercredi", u"jeudi", u"vendredi", u"samedi"};
const char16_t* const kFrMonths[12] = {u"janvier", u"février", u"mars",      u"avril",   u"mai",      u"juin",
                                       u"juillet", u"août",    u"septembre", u"octobre", u"novembre", u"décembre"};

// The first row doubles as the fallback of PicturesOf, so a new row must not go in front of it.
// English has no row for the whole primary language, so 0x1009 finds neither kind of match and
// gets the first row's pictures.
const DatePictures kPictures[] = {
    {0x0409, 0x09, u"h:mm:ss tt", u"M/d/yyyy", u"dddd, MMMM d, yyyy", u"AM", u"PM", kEnDays, kEnMonths},
    {0x0809, 0x09, u"HH:mm:ss", u"dd/MM/yyyy", u"dd MMMM yyyy", u"AM", u"PM", kEnDays, kEnMonths},
    {0, 0x11, u"H:mm:ss", u"yyyy/MM/dd", u"yyyy'年'M'月'd'日'", u"午前", u"午後", kJaDays, kJaMonths},
    {0, 0x07, u"HH:mm:ss", u"dd.MM.yyyy", u"dddd, d. MMMM yyyy", u"", u"", kDeDays, kDeMonths},
    {0, 0x0C, u"HH:mm:ss", u"dd/MM/yyyy", u"dddd d MMMM yyyy", u"", u"", kFrDays, kFrMonths},
};

// An exact language wins over a row for the whole primary language, whatever their order in the
// table. For 0x0C07 no row is equal, the low ten bits give 0x07, and the German row is taken.
const DatePictures* PicturesOf(LCID locale) {
  LANGID lang = static_cast<LANGID>(locale & 0xFFFF);
  // The default locales are placeholders and have to become a real language before the search. A 0
  // left in place would equal the first row that uses 0 for "any".
  if (lang == LOCALE_USER_DEFAULT || lang == LOCALE_SYSTEM_DEFAULT || lang == 0) lang = GetUserDefaultLangID();
  for (const DatePictures& p : kPictures) {
    if (p.lang == lang) return &p;
  }
  for (const DatePictures& p : kPictures) {
    if (p.lang == 0 && p.primary == (lang & 0x3FF)) return &p;
  }
  return &kPictures[0];
}

// Digits go in front, lowest first, then zeros up to `width`, which is a minimum and cuts nothing:
// (7, 2) gives "07" and (123, 2) gives "123". A value of 0 still gives one digit, as the loop
// tests after its first pass.
std::u16string Number(int v, int width) {
  std::u16string s;
  do {
    s.insert(s.begin(), static_cast<char16_t>(u'0' + v % 10));
    v /= 10;
  } while (v > 0);
  while (static_cast<int>(s.size()) < width) s.insert(s.begin(), u'0');
  return s;
}

// Writes the picture; `date` says which letters it takes.
std::u16string Expand(const char16_t* picture, const SYSTEMTIME& t, const DatePictures& p, bool date,
                      bool noSeconds) {
  std::u16string out;
  for (const char16_t* c = picture; *c;) {
    // Quoted text is copied without its quotes and not read as letters. If the closing quote is
    // missing, the text runs to the end of the picture.
    if (*c == u'\'') {
      ++c;
      while (*c && *c != u'\'') out += *c++;
      if (*c) ++c;
      continue;
    }
    const char16_t letter = *c;
    int run = 0;
    while (c[run] == letter) ++run;
    // Letters of the other kind are plain text: a date picture keeps "h" and a time picture keeps
    // "d".
    const bool known = date ? (letter == u'd' || letter == u'M' || letter == u'y')
                            : (letter == u'h' || letter == u'H' || letter == u'm' || letter == u's' || letter == u't');
    if (!known) {
      out.append(c, static_cast<size_t>(run));
      c += run;
      continue;
    }
    c += run;
    switch (letter) {
      // Midnight and noon both show 12, and 13 shows 1.
      case u'h': out += Number(t.wHour % 12 == 0 ? 12 : t.wHour % 12, run >= 2 ? 2 : 1); break;
      case u'H': out += Number(t.wHour, run >= 2 ? 2 : 1); break;
      case u'm': out += Number(t.wMinute, run >= 2 ? 2 : 1); break;
      case u's':
        // With "h:mm:ss tt" at 13:05 the output so far is "1:05:", the last colon is dropped, and
        // the rest of the picture makes it "1:05 PM".
        if (noSeconds) {
          // The seconds go with the separator before them.
          while (!out.empty() && out.back() != u'm' && !(out.back() >= u'0' && out.back() <= u'9')) out.pop_back();
        } else {
          out += Number(t.wSecond, run >= 2 ? 2 : 1);
        }
        break;
      case u't': {
        // The German and French rows have empty marks; the one-letter form then stays empty too.
        const std::u16string mark = t.wHour < 12 ? p.am : p.pm;
        out += run >= 2 ? mark : mark.substr(0, 1);
        break;
      }
      case u'd':
        if (run >= 4) {
          // The weekday comes from the caller and ValidDate does not look at it, so the remainder
          // keeps the index inside the table.
          out += p.days[t.wDayOfWeek % 7];
        } else if (run == 3) {
          // The short form is the first three UTF-16 units: "Sunday" gives "Sun", while a Japanese
          // name is three units long and stays whole.
          out += std::u16string(p.days[t.wDayOfWeek % 7]).substr(0, 3);
        } else {
          out += Number(t.wDay, run);
        }
        break;
      case u'M':
        if (run >= 4) {
          // Turns months 1 to 12 into indexes 0 to 11: 1 + 11 is 12, which leaves 0.
          out += p.months[(t.wMonth + 11) % 12];
        } else if (run == 3) {
          out += std::u16string(p.months[(t.wMonth + 11) % 12]).substr(0, 3);
        } else {
          out += Number(t.wMonth, run);
        }
        break;
      case u'y':
        // For 2005, "yyyy" gives "2005", "yy" gives "05" and "y" gives "5".
        out += run >= 3 ? Number(t.wYear, 4) : Number(t.wYear % 100, run >= 2 ? 2 : 1);
        break;
    }
  }
  return out;
}

// The count includes the terminator, so "1:05 PM" needs 8. A size of 0 only asks for it and leaves
// `out` untouched; a buffer that is too small gets nothing written.
int Deliver(const std::u16string& text, LPWSTR out, int chars) {
  const int needed = static_cast<int>(text.size()) + 1;
  if (chars == 0) return needed;
  if (chars < needed) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  text.copy(reinterpret_cast<char16_t*>(out), text.size());
  out[text.size()] = 0;
  return needed;
}

// Second 60 is let through, as a leap second has it.
bool ValidTime(const SYSTEMTIME& t) { return t.wHour < 24 && t.wMinute < 60 && t.wSecond < 61; }
bool ValidDate(const SYSTEMTIME& t) { return t.wMonth >= 1 && t.wMonth <= 12 && t.wDay >= 1 && t.wDay <= 31; }

}  // namespace

int GetTimeFormatW(LCID locale, DWORD flags, const SYSTEMTIME* time, LPCWSTR format, LPWSTR out, int chars) {
  if (chars < 0 || (chars > 0 && !out)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (flags & ~static_cast<DWORD>(TIME_NOSECONDS)) {
    SetLastError(ERROR_INVALID_FLAGS);
    return 0;
  }
  SYSTEMTIME t;
  if (time) {
    t = *time;
  } else {
    GetLocalTime(&t);
  }
  if (!ValidTime(t)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const DatePictures& p = *PicturesOf(locale);
  // A caller's picture replaces the row's, but the row still supplies the AM and PM marks.
  const char16_t* picture = format ? reinterpret_cast<const char16_t*>(format) : p.time;
  return Deliver(Expand(picture, t, p, false, (flags & TIME_NOSECONDS) != 0), out, chars);
}

int GetDateFormatW(LCID locale, DWORD flags, const SYSTEMTIME* time, LPCWSTR format, LPWSTR out, int chars) {
  if (chars < 0 || (chars > 0 && !out)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // The two layouts exclude each other, and a caller's picture excludes both. With neither flag
  // nor picture the short date is used.
  if ((flags & ~static_cast<DWORD>(DATE_SHORTDATE | DATE_LONGDATE)) || flags == (DATE_SHORTDATE | DATE_LONGDATE) ||
      (format && flags)) {
    SetLastError(ERROR_INVALID_FLAGS);
    return 0;
  }
  SYSTEMTIME t;
  if (time) {
    t = *time;
  } else {
    GetLocalTime(&t);
  }
  if (!ValidDate(t)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const DatePictures& p = *PicturesOf(locale);
  const char16_t* picture = format ? reinterpret_cast<const char16_t*>(format)
                                   : (flags & DATE_LONGDATE) ? p.longDate
                                                             : p.shortDate;
  return Deliver(Expand(picture, t, p, true, false), out, chars);
}
