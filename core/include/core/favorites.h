// Favorites: named sets of document settings a user keeps for a printer,
// under the printer's per-user key.
//
//   "Favorite"                        "UserIndex" REG_BINARY: 16-bit favorite
//                                     numbers in display order (the first 0
//                                     ends the list), capacity x 2 bytes
//   "Favorite\UserSel%02d"            "DEVMODE" (full device mode), "Name",
//                                     "Comment" (REG_SZ), "Flag" (REG_DWORD:
//                                     0 a preset of the description, 1 the
//                                     user's), "SPInfo" and "SPInfoSize"
//                                     (special-pages settings, optional)
//   "Favorite\UserSel%02d\PaperMargin" one 16-byte PAPER_MARGIN (stored
//                                     order) per paper, named "%u" by its
//                                     paper code, and "Num" (REG_DWORD)
//
// Numbers run from 1 to the caller's list capacity. Results are 1 or 0
// unless said otherwise; a failure leaves what was written before in place.
#pragma once

#include "core/ddd_model.h"
#include "core/margins_stamps.h"
#include "win/registry.h"
#include "win/types.h"

#define FAV_NAME_CHARS 40      // 39 characters and the terminator
#define FAV_COMMENT_CHARS 260  // 259 characters and the terminator
#define FAV_PRESET_FEATURE 36888
#define FAV_FLAG_PRESET 0
#define FAV_FLAG_USER 1
#define FAV_MARGIN_NAME_CHARS 256

extern "C" {

// "Favorite\UserSel%02d" (+ "\PaperMargin" when `margins`) for a number.
void STORE_FavoriteKeyName(DWORD number, BOOL margins, LPWSTR output, DWORD capacity);

// "UserIndex" into `list` (capacity entries; a shorter stored value leaves
// the rest cleared, a longer one is cut). 1 also without a list.
int STORE_GetFavoriteUserIndex(HANDLE printer, DDD_MODEL* model, WORD* list, DWORD capacity);
// Writes capacity x 2 bytes of `list` as "UserIndex"; 1 also without a list.
int STORE_SetFavoriteUserIndex(HANDLE printer, DDD_MODEL* model, const WORD* list, DWORD capacity);
// The lowest number from 1 to capacity not in the list (a 0 ends it); -1.
int STORE_FindFreeNumber(const WORD* list, DWORD capacity);

// Writes the parts given (each pointer may be NULL): a special-pages size
// of 0 deletes "SPInfo" and "SPInfoSize" first; "SPInfo" is written only
// with data and a size other than 0.
int STORE_WriteFavorite(HANDLE printer, DDD_MODEL* model, DWORD number, const void* devmode, LPCWSTR name,
                        LPCWSTR comment, const DWORD* flag, const void* specialPages, const DWORD* specialPagesSize);
// Reads the parts asked for. The device mode is brought to the current
// layout; one of another model is taken only when the favorite is a preset,
// and then the presets of the current model are made again ("UserIndex"
// reset to them). `name` has FAV_NAME_CHARS, `comment` FAV_COMMENT_CHARS.
// Special pages (both outputs needed): a new buffer (caller frees) or NULL
// and 0 when the favorite has none.
int STORE_ReadFavorite(HANDLE printer, DDD_MODEL* model, const void* currentDevmode, const void* currentSecond,
                       DWORD number, void* devmode, LPWSTR name, LPWSTR comment, DWORD* flag, void** specialPages,
                       DWORD* specialPagesSize, DWORD capacity);
// 1 when "SPInfo" or "SPInfoSize" was deleted.
int STORE_DeleteFavoriteSpInfo(HANDLE printer, DDD_MODEL* model, DWORD number);
// Writes the description's presets (feature 36888) as favorites of flag 0,
// numbers taken from `list` (existing presets of the same name keep
// theirs) and "UserIndex" rewritten from the list.
int STORE_CreatePresetFavorites(HANDLE printer, DDD_MODEL* model, LPCWSTR deviceName, WORD* list, DWORD capacity);
// The number of the first listed favorite of that name and flag; -1.
int STORE_FindPresetFavorite(HANDLE printer, DDD_MODEL* model, const void* devmode, const WORD* list,
                             DWORD capacity, LPCWSTR name, DWORD flag);

// Paper margins of a favorite. `callerOrder` is 1 or 2 (margins_stamps.h).
// Saves every paper's effective margin (per-user when `perUser`, else
// printer-wide, else default) that differs from the default, and "Num".
int STORE_SaveFavoriteMargins(HANDLE printer, DDD_MODEL* model, BOOL perUser, DWORD number, int callerOrder);
int STORE_WriteFavoriteMargin(HANDLE printer, DDD_MODEL* model, DWORD number, int callerOrder, LPCWSTR valueName,
                              const PAPER_MARGIN* margin);
int STORE_SetFavoriteMarginCount(HANDLE printer, DDD_MODEL* model, DWORD number, DWORD count);
// "Num", or 0 when it cannot be read.
DWORD STORE_GetFavoriteMarginCount(HANDLE printer, DDD_MODEL* model, DWORD number);
int STORE_DeleteFavoriteMargins(HANDLE printer, DDD_MODEL* model, DWORD number);
int STORE_OpenFavoriteMarginKey(HANDLE printer, DDD_MODEL* model, HKEY* key, DWORD number);
// The 16-byte value at `index` of an open margin key (its name into
// `valueName`, FAV_MARGIN_NAME_CHARS), converted to the caller's order.
int STORE_ReadMarginValueAt(HKEY key, DWORD index, int callerOrder, LPWSTR valueName, PAPER_MARGIN* margin);
int STORE_ReadMarginValue(HKEY key, LPCWSTR valueName, int callerOrder, PAPER_MARGIN* margin);

}  // extern "C"
