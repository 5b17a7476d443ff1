// The user's country and what depends on it: whether letter paper is the
// default, the country defaults of the paper-setting feature and of the
// 8K/16K paper switch, and the unit conversions between tenths of a
// millimetre and hundredths of an inch.

#include <atomic>
#include <cstdint>

#include "core/util.h"
#include "util_internal.h"
#include "win/locale.h"

namespace {

// Country defaults, by the international dialling code the system reports
// as the user locale's country number.
struct CountryRow {
  uint16_t country;
  uint8_t paperSetting;  // default of the paper-setting feature (4356)
  uint8_t paper8K16K;    // default of the 8K/16K paper switch (4358)
};

constexpr CountryRow kCountryTable[] = {
    {1, 4, 0},   {2, 4, 0},

    {7, 0, 0},   {20, 0, 0},  {27, 0, 0},  {30, 0, 0},  {31, 0, 0},  {32, 0, 0},  {33, 0, 0},
    {34, 0, 0},  {36, 0, 0},  {39, 0, 0},  {40, 0, 0},  {41, 0, 0},  {43, 0, 0},  {44, 0, 0},
    {45, 0, 0},  {46, 0, 0},  {47, 0, 0},  {48, 0, 0},  {49, 0, 0},

    {51, 3, 0},  {52, 3, 0},  {54, 3, 0},  {55, 3, 0},  {56, 3, 0},  {57, 3, 0},  {58, 3, 0},
    {593, 3, 0},

    {60, 2, 0},  {62, 2, 0},  {63, 2, 0},  {65, 2, 0},  {66, 2, 0},  {82, 2, 0},  {84, 2, 0},

    {61, 0, 0},  {64, 0, 0},  {90, 0, 0},  {91, 0, 0},  {212, 0, 0}, {351, 0, 0}, {353, 0, 0},
    {358, 0, 0}, {359, 0, 0}, {420, 0, 0},

    {81, 1, 0},

    {86, 2, 1},  {852, 2, 1},

    {886, 2, 0},
};

// Cached answers: 0 / 255 until first asked.
constexpr uint8_t kNotAsked = 255;
constexpr uint8_t kCountryUnknown = 254;
std::atomic<int> g_letterPaper{0};
std::atomic<int> g_paperSetting{kNotAsked};
std::atomic<int> g_paper8K16K{kNotAsked};

// The country defaults of the user's country, or kCountryUnknown for both.
void LookUpUserCountry(uint8_t* paperSetting, uint8_t* paper8K16K) {
  DWORD country = 0;
  if (!core_util::ReadUserCountry(&country)) {
    *paperSetting = kCountryUnknown;
    *paper8K16K = kCountryUnknown;
    return;
  }
  core_util::CountryDefaults(country, paperSetting, paper8K16K);
}

// Half away from zero: the magnitude is rounded, the sign put back. A result
// beyond 32 bits is held at the limit.
LONG WithSign(LONG original, int64_t magnitude) {
  if (magnitude > INT32_MAX) magnitude = INT32_MAX;
  return static_cast<LONG>(original < 0 ? -magnitude : magnitude);
}

}  // namespace

namespace core_util {

bool ReadUserCountry(DWORD* country) {
  WCHAR text[16] = {};
  if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_ICOUNTRY, text, 16) <= 0) return false;
  return UTIL_ParseNumber(text, country) != FALSE;
}

int LetterPaperAnswerOfCountry(DWORD country) {
  const bool letter = country == 1 || country == 2 || (country >= 50 && country <= 54) ||
                      (country >= 56 && country <= 59) || (country >= 500 && country <= 592) ||
                      (country >= 594 && country <= 599);
  return letter ? 1 : 2;
}

void CountryDefaults(DWORD country, BYTE* paperSetting, BYTE* paper8K16K) {
  BYTE paper = 0;
  BYTE eightK = 0;
  for (const CountryRow& row : kCountryTable) {
    if (row.country == country) {
      paper = row.paperSetting;
      eightK = row.paper8K16K;
      break;
    }
  }
  if (paperSetting) *paperSetting = paper;
  if (paper8K16K) *paper8K16K = eightK;
}

int CountryTableRows() { return static_cast<int>(sizeof(kCountryTable) / sizeof(kCountryTable[0])); }

void ResetCountryState() {
  g_letterPaper = 0;
  g_paperSetting = kNotAsked;
  g_paper8K16K = kNotAsked;
}

}  // namespace core_util

extern "C" {

int UTIL_IsLetterPaperLocale(BOOL ask) {
  if (!ask) return 2;
  int answer = g_letterPaper.load();
  if (answer == 0) {
    DWORD country = 0;
    answer = core_util::ReadUserCountry(&country) ? core_util::LetterPaperAnswerOfCountry(country) : 2;
    g_letterPaper = answer;
  }
  return answer;
}

BOOL UTIL_SetLetterPaperLocale(int answer) {
  if (answer != 1 && answer != 2) return FALSE;
  g_letterPaper = answer;
  return TRUE;
}

BYTE UTIL_GetCountryPaperSetting(BOOL swap) {
  int value = g_paperSetting.load();
  if (value == kNotAsked) {
    uint8_t paper = 0;
    uint8_t eightK = 0;
    LookUpUserCountry(&paper, &eightK);
    g_paperSetting = value = paper;
  }
  // The swap is the caller's view only: the cache keeps the country's own
  // value, so that callers that do not swap are not handed a swapped one.
  if (swap) {
    if (value == 2) return 1;
    if (value == 3) return 0;
  }
  return static_cast<BYTE>(value);
}

BYTE UTIL_GetCountry8K16K(void) {
  int value = g_paper8K16K.load();
  if (value == kNotAsked) {
    uint8_t paper = 0;
    uint8_t eightK = 0;
    LookUpUserCountry(&paper, &eightK);
    g_paper8K16K = value = eightK;
  }
  return static_cast<BYTE>(value);
}

LONG UTIL_TenthMmToHundredthInch(LONG value) {
  const int64_t magnitude = value < 0 ? -static_cast<int64_t>(value) : value;
  return WithSign(value, (magnitude * 1000 / 254 + 5) / 10);
}

LONG UTIL_HundredthInchToTenthMm(LONG value) {
  const int64_t magnitude = value < 0 ? -static_cast<int64_t>(value) : value;
  const int64_t tenths = magnitude * 254 / 10;
  return WithSign(value, (tenths + 5) / 10);
}

void UTIL_SplitHundredths(BOOL oneDigit, WORD value, WORD* whole, WORD* fraction) {
  if (whole) *whole = static_cast<WORD>(value / 100);
  if (fraction) *fraction = static_cast<WORD>(oneDigit ? (value % 100) / 10 : value % 100);
}

}  // extern "C"
