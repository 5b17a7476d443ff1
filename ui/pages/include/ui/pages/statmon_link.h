// The status program's link: the per-user values the status program reads
// for a printer ("Printer Bidi" below the printer's per-user key, whose
// name the printer data keep), the count of sheets that use them, and the
// start of the program beside the driver.
#pragma once

#include <cstdint>

#include "core/ddd_model.h"
#include "win/types.h"

struct UI_SHEET_STATE;

// What one write of the status values holds; texts are global-heap copies
// (or NULL: not written), freed by PAGE_StatmonFreeValues.
struct STATMON_LINK_VALUES {
  LPWSTR deviceAddress;
  LPWSTR community;
  LPWSTR dataFile;
  LPWSTR statusLibrary;
  LPWSTR helpFileId;
  uint32_t pollingInterval;
  uint32_t referenceCounter;
  uint32_t snmpVersion;
};

extern "C" {

// The per-user key name stored in the printer data; TRUE when read.
int PAGE_StatmonKeyName(HANDLE printer, LPWSTR out /* 260 chars */);
// The printer's identifier as 32 upper-case hexadecimal digits, made and
// stored first when the printer has none.
int PAGE_PrnIdToHex(HANDLE printer, LPWSTR out /* 33 chars */);
// Builds the key name (the description's per-user base path and the
// identifier) into `out` (260 chars) and stores it in the printer data.
int PAGE_WriteStatmonKeyPath(HANDLE printer, DDD_MODEL* model, LPWSTR out);
// The status subkey below a key name (`out` of 300 chars); FALSE when it
// does not fit.
int PAGE_StatmonKeyPath(LPCWSTR keyName, LPWSTR out, DWORD chars);
// 1 with a new global-heap copy of the value (the caller frees it), 3 when
// the key or value cannot be read, 0 without memory.
int PAGE_RegReadUserValue(void** data, DWORD* size, DWORD type, LPCWSTR subkey, LPCWSTR name);
// Writes one status value (the key name made first when missing).
int PAGE_WriteStatmonValue(HANDLE printer, DDD_MODEL* model, const void* data, DWORD size, DWORD type,
                           LPCWSTR name);
// "<help file name>,1300" as a new global-heap text, or NULL.
LPWSTR PAGE_MakeHelpFileId(HANDLE printer);
// Gathers the values of one write with the stored counter (not yet
// raised); FALSE only without a model or memory.
int PAGE_StatmonAddReference(HANDLE printer, DDD_MODEL* model, const void* devmode, const void* second,
                             STATMON_LINK_VALUES** out);
int PAGE_StatmonWriteValues(HANDLE printer, DDD_MODEL* model, const STATMON_LINK_VALUES* values);
void PAGE_StatmonFreeValues(STATMON_LINK_VALUES* values);
// Lowers the stored counter by one (never below 0).
int PAGE_StatmonReleaseReference(HANDLE printer, DDD_MODEL* model);
// A sheet opening with the link on: one more reference, the values
// written, the program started in its polling mode. TRUE when counted.
int PAGE_StatmonSheetOpened(HANDLE printer, DDD_MODEL* model, const void* devmode, const void* second);

// The document sheet's side: with the link on (feature 5199, sheet flag 50
// clear) its start adds a reference and starts the polling mode: 1, else
// 0. The sheet's end releases the reference its start added, whatever the
// link's setting has become meanwhile, so that the count stays true.
int PAGE_StatmonSheetStart(UI_SHEET_STATE* state, const void* devmode, const void* second);
int PAGE_StatmonSheetEnd(UI_SHEET_STATE* state);

// The sheet's end: with `accepted`, the settings become favorite 2 (with
// their paper margins) unless number 2 is one of the favorites the list
// offers (a preset or the user's own, which the sheet's settings would
// replace); the favorites record is freed on every path.
// True when favorite `number` is in the printer's favorites order.
int PAGE_FavoriteNumberListed(const UI_SHEET_STATE* state, DWORD number);
int PAGE_SheetEndSave(UI_SHEET_STATE* state, void* devmode, void* second, const void* specialPages,
                      DWORD specialPagesSize, int accepted);

}  // extern "C"
