// Locales: the user's and the system's locale from the machine state, and
// the locale information the driver asks for.
//
// The machine's own locale (the "lcid" setting) answers its country and code
// pages from the "country", "acp" and "oemcp" settings, so that a test can
// set them one by one; any other locale answers from the table below.
#include <stdlib.h>
#include <string.h>

#include <string>

#include "plat/sysroot.h"
#include "win/error.h"
#include "win/locale.h"

namespace {

// Answers locale queries from two sources: machine settings and a fixed table of locales. Each
// default-locale call reads the settings anew through MachineLcid, and nothing is cached here.
// GetLocaleInfoW reduces the requested locale to a language id, finds its row, and lets settings
// replace some row values when that id is the machine's own. It gathers the answer as a number or
// a text first, then one shared tail handles size queries, short buffers and copying for every
// type.
struct LocaleRow {
  LANGID lang;
  const char16_t* language;        // LOCALE_SENGLANGUAGE
  const char16_t* abbrevLanguage;  // LOCALE_SABBREVLANGNAME
  const char16_t* iso639;
  const char16_t* countryName;     // LOCALE_SENGCOUNTRY
  const char16_t* abbrevCountry;   // LOCALE_SABBREVCTRYNAME
  const char16_t* iso3166;
  DWORD country;                   // LOCALE_ICOUNTRY
  DWORD oemCodePage;
  DWORD ansiCodePage;
};

const LocaleRow kLocales[] = {
    {0x0409, u"English", u"ENU", u"en", u"United States", u"USA", u"US", 1, 437, 1252},
    {0x0809, u"English", u"ENG", u"en", u"United Kingdom", u"GBR", u"GB", 44, 850, 1252},
    {0x0C09, u"English", u"ENA", u"en", u"Australia", u"AUS", u"AU", 61, 850, 1252},
    {0x1009, u"English", u"ENC", u"en", u"Canada", u"CAN", u"CA", 2, 850, 1252},
    {0x0411, u"Japanese", u"JPN", u"ja", u"Japan", u"JPN", u"JP", 81, 932, 932},
    {0x0407, u"German", u"DEU", u"de", u"Germany", u"DEU", u"DE", 49, 850, 1252},
    {0x040C, u"French", u"FRA", u"fr", u"France", u"FRA", u"FR", 33, 850, 1252},
    {0x0410, u"Italian", u"ITA", u"it", u"Italy", u"ITA", u"IT", 39, 850, 1252},
    {0x0C0A, u"Spanish", u"ESN", u"es", u"Spain", u"ESP", u"ES", 34, 850, 1252},
    {0x0413, u"Dutch", u"NLD", u"nl", u"Netherlands", u"NLD", u"NL", 31, 850, 1252},
    {0x041D, u"Swedish", u"SVE", u"sv", u"Sweden", u"SWE", u"SE", 46, 850, 1252},
    {0x0416, u"Portuguese", u"PTB", u"pt", u"Brazil", u"BRA", u"BR", 55, 850, 1252},
    {0x0804, u"Chinese", u"CHS", u"zh", u"China", u"CHN", u"CN", 86, 936, 936},
    {0x0404, u"Chinese", u"CHT", u"zh", u"Taiwan", u"TWN", u"TW", 886, 950, 950},
    {0x0412, u"Korean", u"KOR", u"ko", u"Korea", u"KOR", u"KR", 82, 949, 949},
};

// An exact match wins over the neutral search. The result points into the static table, so it
// stays valid and is not freed; NULL means no row fits.
const LocaleRow* FindRow(LANGID lang) {
  for (const auto& row : kLocales) {
    if (row.lang == lang) return &row;
  }
  // A neutral sub-language stands for the language's first country.
  if ((lang >> 10) == SUBLANG_NEUTRAL) {
    for (const auto& row : kLocales) {
      // The low 10 bits hold the primary language: 0x0407 & 0x3FF is 0x0007, so a request for
      // 0x0007 finds Germany.
      if ((row.lang & 0x3FF) == lang) return &row;
    }
  }
  return nullptr;
}

DWORD NumberSetting(const char* key, DWORD fallback) {
  std::string v = plat::MachineSetting(key);
  if (v.empty()) return fallback;
  char* end = nullptr;
  // Base 0 lets a setting be written in decimal, hex or octal: "1041" and "0x411" give the same
  // value, while "010" gives 8.
  unsigned long n = strtoul(v.c_str(), &end, 0);
  // The whole text must be a number, so "81x" yields the fallback instead of 81.
  if (end == v.c_str() || *end != 0 || n > 0xFFFFFFFFUL) return fallback;
  return static_cast<DWORD>(n);
}

LCID MachineLcid() {
  DWORD lcid = NumberSetting("lcid", 0x0409);
  // A value whose low 16 bits are zero names no language and is replaced by 0x0409. Otherwise the
  // upper bits are kept, and callers wanting a LANGID mask them off.
  return lcid & 0xFFFF ? lcid : 0x0409;
}

std::u16string Decimal(DWORD v) {
  std::u16string s;
  // The body runs before the test so that 0 gives "0" and not an empty text. For 81 it inserts
  // '1', then '8' in front of it.
  do {
    s.insert(s.begin(), static_cast<char16_t>(u'0' + v % 10));
    v /= 10;
  } while (v);
  return s;
}

std::u16string Hex4(DWORD v) {
  static const char16_t digits[] = u"0123456789abcdef";
  std::u16string s(4, u'0');
  // Fills from the right and keeps leading zeros, so 0x0C0A becomes "0c0a"; bits above the low 16
  // are dropped.
  for (int i = 3; i >= 0; --i, v >>= 4) s[static_cast<size_t>(i)] = digits[v & 0xF];
  return s;
}

}  // namespace

LCID GetUserDefaultLCID(void) { return MachineLcid(); }
LCID GetSystemDefaultLCID(void) { return MachineLcid(); }
LANGID GetUserDefaultLangID(void) { return static_cast<LANGID>(MachineLcid() & 0xFFFF); }
LANGID GetSystemDefaultLangID(void) { return static_cast<LANGID>(MachineLcid() & 0xFFFF); }

LANGID GetUserDefaultUILanguage(void) {
  DWORD lang = NumberSetting("ui_language", 0);
  // An unset, zero or oversized setting falls back to the language of the machine's locale.
  if (lang == 0 || lang > 0xFFFF) lang = MachineLcid() & 0xFFFF;
  return static_cast<LANGID>(lang);
}

LANGID GetSystemDefaultUILanguage(void) { return GetUserDefaultUILanguage(); }

int GetLocaleInfoW(LCID locale, LCTYPE type, LPWSTR data, int dataChars) {
  // A null buffer is accepted only with a size of 0, which asks for the length needed.
  if (dataChars < 0 || (dataChars > 0 && !data)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  bool asNumber = (type & LOCALE_RETURN_NUMBER) != 0;
  // The modifier bits must go before the switch, whose cases compare against bare types.
  LCTYPE what = type & ~static_cast<LCTYPE>(LOCALE_RETURN_NUMBER | LOCALE_NOUSEROVERRIDE);

  LANGID lang = static_cast<LANGID>(locale & 0xFFFF);
  LCID machine = MachineLcid();
  // The default ids are replaced before the lookup, so they count as the machine's locale below
  // and take its settings.
  if (lang == LOCALE_USER_DEFAULT || lang == LOCALE_SYSTEM_DEFAULT || lang == 0) lang = static_cast<LANGID>(machine);
  const LocaleRow* row = FindRow(lang);
  bool isMachine = lang == static_cast<LANGID>(machine);
  if (!row && !isMachine) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // The machine's locale may be one the table lacks: it then reads as
  // United States English apart from what the settings say.
  if (!row) row = &kLocales[0];

  // Tells the tail which variable holds the answer. Text cases clear it, which also makes them
  // refuse LOCALE_RETURN_NUMBER.
  bool numeric = true;
  DWORD number = 0;
  std::u16string textValue;
  switch (what) {
    case LOCALE_ILANGUAGE:
      number = lang;
      // This type sets both forms, because its text is hexadecimal; the non-empty text keeps the
      // decimal conversion below from replacing it.
      textValue = Hex4(lang);
      break;
    case LOCALE_ICOUNTRY:
      number = isMachine ? NumberSetting("country", 1) : row->country;
      break;
    case LOCALE_IDEFAULTCODEPAGE:
      number = isMachine ? GetOEMCP() : row->oemCodePage;
      break;
    case LOCALE_IDEFAULTANSICODEPAGE:
      number = isMachine ? GetACP() : row->ansiCodePage;
      break;
    case LOCALE_IMEASURE: {
      // 0 metric, 1 US units: only the United States measures in inches.
      DWORD country = isMachine ? NumberSetting("country", 1) : row->country;
      number = country == 1 ? 1 : 0;
      break;
    }
    case LOCALE_IPAPERSIZE: {
      // 1 letter (the Americas' usage), 9 A4.
      DWORD country = isMachine ? NumberSetting("country", 1) : row->country;
      number = (country == 1 || country == 2) ? 1 : 9;
      break;
    }
    case LOCALE_IDATE: {
      // The machine's "idate" setting; else the country's usual order.
      DWORD country = isMachine ? NumberSetting("country", 1) : row->country;
      // Month first (0) for country 1, year first (2) for the listed East Asian countries, day
      // first (1) for the rest: 81 gives 2 and 49 gives 1.
      DWORD usual = country == 1 ? 0 : (country == 81 || country == 82 || country == 86 || country == 886) ? 2 : 1;
      number = isMachine ? NumberSetting("idate", usual) : usual;
      break;
    }
    case LOCALE_SDECIMAL: {
      // The machine's "sdecimal" setting; else the country's usual mark:
      // a point in the English-speaking and East Asian countries, a comma
      // elsewhere.
      numeric = false;
      DWORD country = isMachine ? NumberSetting("country", 1) : row->country;
      static const DWORD kPointCountries[] = {1, 44, 61, 64, 81, 82, 86, 353, 852, 886};
      textValue = u",";
      for (DWORD c : kPointCountries)
        if (c == country) textValue = u".";
      const std::string configured = isMachine ? plat::MachineSetting("sdecimal") : std::string();
      // An empty setting leaves the country's mark in place; a configured one is taken whole, even
      // if longer than one character.
      if (!configured.empty()) textValue = plat::Utf8ToWide(configured);
      break;
    }
    case LOCALE_SENGLANGUAGE:
      numeric = false;
      textValue = row->language;
      break;
    case LOCALE_SABBREVLANGNAME:
      numeric = false;
      textValue = row->abbrevLanguage;
      break;
    case LOCALE_SISO639LANGNAME:
      numeric = false;
      textValue = row->iso639;
      break;
    case LOCALE_SENGCOUNTRY:
      numeric = false;
      textValue = row->countryName;
      break;
    case LOCALE_SABBREVCTRYNAME:
      numeric = false;
      textValue = row->abbrevCountry;
      break;
    case LOCALE_SISO3166CTRYNAME:
      numeric = false;
      textValue = row->iso3166;
      break;
    default:
      SetLastError(ERROR_INVALID_FLAGS);
      return 0;
  }

  if (asNumber) {
    if (!numeric) {
      SetLastError(ERROR_INVALID_FLAGS);
      return 0;
    }
    // Sizes are counted in characters, so a 4-byte DWORD takes 2 of the 2-byte WCHARs.
    const int need = static_cast<int>(sizeof(DWORD) / sizeof(WCHAR));
    if (dataChars == 0) return need;
    if (dataChars < need) {
      SetLastError(ERROR_INSUFFICIENT_BUFFER);
      return 0;
    }
    // Copied as bytes because a WCHAR buffer need not be aligned for a DWORD.
    memcpy(data, &number, sizeof number);
    return need;
  }
  if (numeric && textValue.empty()) textValue = Decimal(number);
  // The count includes the terminator: country 81 becomes "81" and needs 3. A buffer of 2 fails
  // with nothing written.
  int need = static_cast<int>(textValue.size() + 1);
  if (dataChars == 0) return need;
  if (dataChars < need) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  memcpy(data, textValue.c_str(), static_cast<size_t>(need) * sizeof(WCHAR));
  return need;
}
