// Regional paper defaults: the user's country decides the default options
// of the two features "RegionalPaperSetting" and "SwitchPaperSize".
#pragma once

#include <cstdint>

namespace Qzpf {

struct RegionalPaperEntry {
  int32_t country;             // LOCALE_ICOUNTRY of the user
  const char* regionalPaper;   // option of "RegionalPaperSetting"
  const char* switchPaper;     // option of "SwitchPaperSize"
};

// The defaults of a country without a row (or when the country cannot be
// asked).
constexpr const char* kDefaultRegionalPaper = "Legal13";
constexpr const char* kDefaultSwitchPaper = "Taiwan";

// The constant table, ascending by country; *count gets its length.
const RegionalPaperEntry* RegionalPaperTable(uint32_t* count);
// The row of the given country code, or null.
const RegionalPaperEntry* FindRegionalPaperEntryFor(int32_t country);
// The row of the user's country (GetLocaleInfoW), or null when the query
// fails or the country has no row.
const RegionalPaperEntry* FindRegionalPaperEntry();
// The defaults for the user's country, falling back to "Legal13" and
// "Taiwan".
const char* RegionalPaperDefault();
const char* SwitchPaperDefault();

}  // namespace Qzpf
