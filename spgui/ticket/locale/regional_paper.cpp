// The country table of the regional paper defaults.
#include "ticket/regional_paper.h"

#include "win/locale.h"

namespace Qzpf {
namespace {

constexpr const char* kInch = "Inch";
constexpr const char* kLegal13 = "Legal13";
constexpr const char* kLegal = "Legal";
constexpr const char* kKai = "Kai";
constexpr const char* kMm = "Mm";
constexpr const char* kTaiwan = "Taiwan";
constexpr const char* kGco = "GCO";

// The lookup scans these rows from the top and returns the first match, so a second row for a
// country would never be found. The scan itself does not depend on the ascending order, but the
// header promises it to callers of RegionalPaperTable. Only 86 and 852 pair with "GCO".
const RegionalPaperEntry kTable[] = {
    {1, kInch, kTaiwan},      {2, kInch, kTaiwan},      {7, kLegal13, kTaiwan},   {20, kLegal13, kTaiwan},
    {27, kLegal13, kTaiwan},  {30, kLegal13, kTaiwan},  {31, kLegal13, kTaiwan},  {32, kLegal13, kTaiwan},
    {33, kLegal13, kTaiwan},  {34, kLegal13, kTaiwan},  {36, kLegal13, kTaiwan},  {39, kLegal13, kTaiwan},
    {40, kLegal13, kTaiwan},  {41, kLegal13, kTaiwan},  {43, kLegal13, kTaiwan},  {44, kLegal13, kTaiwan},
    {45, kLegal13, kTaiwan},  {46, kLegal13, kTaiwan},  {47, kLegal13, kTaiwan},  {48, kLegal13, kTaiwan},
    {49, kLegal13, kTaiwan},  {51, kLegal, kTaiwan},    {52, kLegal, kTaiwan},    {54, kLegal, kTaiwan},
    {55, kLegal, kTaiwan},    {56, kLegal, kTaiwan},    {57, kLegal, kTaiwan},    {58, kLegal, kTaiwan},
    {60, kKai, kTaiwan},      {61, kLegal13, kTaiwan},  {62, kKai, kTaiwan},      {63, kKai, kTaiwan},
    {64, kLegal13, kTaiwan},  {65, kKai, kTaiwan},      {66, kKai, kTaiwan},      {81, kMm, kTaiwan},
    {82, kKai, kTaiwan},      {84, kKai, kTaiwan},      {86, kKai, kGco},         {90, kLegal13, kTaiwan},
    {91, kLegal13, kTaiwan},  {92, kLegal13, kTaiwan},  {212, kLegal13, kTaiwan}, {213, kLegal13, kTaiwan},
    {216, kLegal13, kTaiwan}, {254, kLegal13, kTaiwan}, {263, kLegal13, kTaiwan}, {351, kLegal13, kTaiwan},
    {353, kLegal13, kTaiwan}, {358, kLegal13, kTaiwan}, {359, kLegal13, kTaiwan}, {420, kLegal13, kTaiwan},
    {421, kLegal13, kTaiwan}, {593, kLegal, kTaiwan},   {852, kKai, kGco},        {886, kKai, kTaiwan},
    {961, kLegal13, kTaiwan}, {962, kLegal13, kTaiwan}, {963, kLegal13, kTaiwan}, {965, kLegal13, kTaiwan},
    {966, kLegal13, kTaiwan}, {967, kLegal13, kTaiwan}, {968, kLegal13, kTaiwan}, {971, kLegal13, kTaiwan},
    {972, kLegal13, kTaiwan}, {973, kLegal13, kTaiwan}, {974, kLegal13, kTaiwan}, {981, kLegal13, kTaiwan},
};

}  // namespace

const RegionalPaperEntry* RegionalPaperTable(uint32_t* count) {
  // A null count is allowed and just skips the length. The table has static storage, so the
  // pointer stays valid and is not the caller's to free.
  if (count) *count = sizeof(kTable) / sizeof(kTable[0]);
  return kTable;
}

const RegionalPaperEntry* FindRegionalPaperEntryFor(int32_t country) {
  for (const RegionalPaperEntry& row : kTable)
    if (row.country == country) return &row;
  return nullptr;
}

const RegionalPaperEntry* FindRegionalPaperEntry() {
  // The number comes back in the buffer's first two characters.
  WCHAR buffer[4] = {};
  // With LOCALE_RETURN_NUMBER the call writes a binary DWORD instead of digits, while the size is
  // still given in characters. A return of 0 means failure.
  if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_RETURN_NUMBER | LOCALE_ICOUNTRY, buffer, 4) == 0) return nullptr;
  // The low 16 bits come first: country 852 arrives as buffer[0] = 852 and buffer[1] = 0, which
  // selects the "Kai"/"GCO" row.
  DWORD country = static_cast<DWORD>(buffer[0]) | (static_cast<DWORD>(buffer[1]) << 16);
  return FindRegionalPaperEntryFor(static_cast<int32_t>(country));
}

const char* RegionalPaperDefault() {
  // A null row covers both a failed query and an unlisted country. The locale is asked again on
  // each call, so the answer follows a change of the user's country. Country 500 has no row and
  // gets "Legal13", while 81 gets "Mm".
  const RegionalPaperEntry* row = FindRegionalPaperEntry();
  return row ? row->regionalPaper : kDefaultRegionalPaper;
}

const char* SwitchPaperDefault() {
  const RegionalPaperEntry* row = FindRegionalPaperEntry();
  return row ? row->switchPaper : kDefaultSwitchPaper;
}

}  // namespace Qzpf
