// Pieces of the core's utilities that only the core itself and its tests
// use. Nothing here is part of the library's interface.
#pragma once

#include "win/types.h"

namespace core_util {

// Forgets every per-process answer (module folder, letter-paper answer,
// country values, system version answers) and frees the resource module
// whatever its use count. Tests call it between cases because each case
// runs on a new machine state.
void ResetProcessState();

// The resource module's handle and use count, as they are now.
void ResourceModuleState(HMODULE* module, unsigned* uses);

// The letter-paper country test of a country number: 1 or 2.
int LetterPaperAnswerOfCountry(DWORD country);

// Country table lookups: the paper-setting and 8K/16K defaults of a country
// (0 and 0 for a country not in the table), and the table's row count.
void CountryDefaults(DWORD country, BYTE* paperSetting, BYTE* paper8K16K);
int CountryTableRows();

// The user's country number (LOCALE_ICOUNTRY); FALSE when it cannot be read.
bool ReadUserCountry(DWORD* country);

// Per-file reset hooks behind ResetProcessState.
void ResetModuleState();
void ResetCountryState();
void ResetSystemInfoState();

}  // namespace core_util
