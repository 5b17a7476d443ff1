// The administrator settings file beside the driver.
//
// An administrator presets or locks settings with a profile (INI) file in
// the driver's folder, named after the description's linked file with the
// extension "cfg". Two kinds of data are read from it when a model is
// opened (core/ddd_model.h):
//  - Special1 records, from the model's section (the model name with
//    blanks, "/" and "-" as "_", else the section "default"): features that
//    get a default or an enforced value, and whether the pages hide, dim or
//    show their controls; and switches that turn on built-in record lists.
//  - Enforcement records, from the section "DME,1": rewrites and filters of
//    a few public device-mode fields, and the form database mode.
//
// The file is outside input: it may have any size and any content. It is
// read only through the platform's profile functions; a file that cannot be
// read, a line that does not parse or a value that is not known adds
// nothing. Nothing here writes the file.
//
// Every text, set and array handed out is a new global-heap allocation of
// the caller (texts and arrays: GlobalFree; sets: their free function).
#pragma once

#include "core/ddd_model.h"
#include "core/feature_table.h"
#include "win/types.h"

// ---- Special1 ----

// Flags of a Special1 record.
#define SPECIAL1_DEFAULT 1
#define SPECIAL1_ENFORCED 2
#define SPECIAL1_HIDE 4
#define SPECIAL1_DIMOUT 8
#define SPECIAL1_SHOW 16

// Switch numbers.
#define SPECIAL1_SW_USE_SPECIAL1 0
#define SPECIAL1_SW_MONOCOLOR_PRINT 1
#define SPECIAL1_SW_SECURE_PRINT 2
#define SPECIAL1_SW_BANNER_PRINT 3
#define SPECIAL1_SW_DUPLEX_PRINT_LONG 4
#define SPECIAL1_SW_DUPLEX_PRINT_SHORT 5
#define SPECIAL1_SW_LOG 999

// Modes of POL_ApplySpecial1.
#define SPECIAL1_APPLY_ALL 0       // default and enforced records
#define SPECIAL1_APPLY_ENFORCED 1  // enforced records only

// Longest value kept from a line, and the length a longer one is cut to.
#define SPECIAL1_VALUE_MAX 32
#define SPECIAL1_VALUE_CUT 31
// Keys (with their "=") of this many characters or more are never found.
#define SPECIAL1_KEY_LIMIT 47

struct SPECIAL1_RECORD {
  WORD featureId;
  DWORD value;  // keyword value; means something only with SPECIAL1_DEFAULT or SPECIAL1_ENFORCED
  WORD flags;
};

struct SPECIAL1_SWITCH_STATE {
  DWORD number;  // SPECIAL1_SW_*
  DWORD value;   // 1 turns the switch's records on
};

struct SPECIAL1_SET {
  DWORD recordCount;
  SPECIAL1_RECORD* records;  // one per keyword that has any flag, in keyword order
  DWORD switchCount;
  SPECIAL1_SWITCH_STATE* switches;  // in switch order
};

// ---- enforcement ----

// Items of the enforcement section.
#define DME_ITEM_FIELDS 0      // dmFields (feature 6)
#define DME_ITEM_COLLATE 1     // dmCollate (18)
#define DME_ITEM_RESOLUTION 2  // dmPrintQuality (14)
#define DME_ITEM_BIN 3         // dmDefaultSource (13)
#define DME_ITEM_MEDIA 4       // dmMediaType (24)
#define DME_ITEM_COLOR 5       // dmColor (15)
#define DME_ITEM_COUNT 6

// Results of the enforcement operations.
#define DME_OK 1
#define DME_ERR_ARGUMENT (-1)
#define DME_ERR_ITEM (-2)
#define DME_ERR_MEMORY (-3)
#define DME_ERR_VALUE (-5)

// The enforcement section is named with "%s,%d" from this and its number.
#define DME_SECTION_BASE u"DME"
#define DME_SECTION_NUMBER 1

struct DME_PAIR {
  DWORD target;
  DWORD source;
  DWORD changed;  // target differs from source
};

struct DME_ITEM {
  WORD featureId;
  WORD changed;  // the file set a key of the item
  SHORT merge;   // -1 where the item has no such key
  SHORT defaultValue;
  SHORT mode;
  SHORT windowsValue;
  DWORD pairCount;
  DME_PAIR* pairs;
};

struct DME_SET {
  DWORD present;     // 1 when the file has the enforcement section
  BYTE formDbMode;   // 1: form database mode on
  DME_ITEM items[DME_ITEM_COUNT];
};

extern "C" {

// ---- the file and its sections ----

// The settings file path: the driver's module folder and the linked file
// name of the description with everything after its last "." replaced by
// "cfg". NULL when the header or the module folder cannot be read, the
// description has no linked file name or the name has no ".".
LPWSTR POL_GetSettingsFilePath(DDD_MODEL* model);
// The model's section name: the model name with blanks, "/" and "-" as "_"
// when the file has a section of that name (ignoring case), else "default".
// bufferChars is the size of the section-name list read from the file.
LPWSTR POL_GetModelSectionName(LPCWSTR file, DWORD bufferChars, LPCWSTR modelName);
// The value of `key` in the model's section; NULL when the file is empty or
// unreadable or the value is empty.
LPWSTR POL_ReadKeyString(LPCWSTR modelName, LPCWSTR file, LPCWSTR key);
// The section's lines, each ended by its NUL, then an empty line; NULL when
// the file is empty or unreadable or the section is empty.
LPWSTR POL_ReadSection(LPCWSTR file, LPCWSTR section);
// Finds the line of a section text (POL_ReadSection) that is longer than
// `prefix` and starts with it (ignoring case), from line `start` (1-based);
// the first one, or the last one with lastMatch. Returns its position (0:
// none) and a new copy of the text after the prefix in *value, which must be
// NULL on entry.
DWORD POL_FindKeyLine(DWORD start, BOOL lastMatch, LPCWSTR sectionText, LPCWSTR prefix, LPWSTR* value);
// 1 when the file has a section of that name (ignoring case), else 0.
int POL_HasSection(LPCWSTR file, LPCWSTR section);

// ---- Special1 ----

// The Special1 set of the model's section; NULL when the file does not
// exist, cannot be read, its section has no lines, or memory runs out.
SPECIAL1_SET* POL_LoadSpecial1(LPCWSTR modelName, LPCWSTR file);
// Releases a set (NULL is fine); 1.
int POL_FreeSpecial1(SPECIAL1_SET* set);
// The value of "COMMENT" in the model's section; NULL when absent or empty.
LPWSTR POL_ReadComment(LPCWSTR modelName, LPCWSTR file);
// Writes the mapped values of the records that fit `mode` into the device
// mode and/or the second buffer (either may be NULL: features of a missing
// buffer are left out; text and font features are never written). 1; 0
// without a set.
int POL_ApplySpecial1(const SPECIAL1_SET* set, void* devmode, void* second, int mode);
// TRUE when the feature's deciding record is a default or enforced one
// whose value maps; the device-mode value is stored into the value slot
// (8 bytes, low-order bytes first) with the width of valueType.
BOOL POL_GetSpecial1Value(DWORD featureId, const SPECIAL1_SET* set, void* slot, DM_VALUE_TYPE valueType);
// 1 with the flags of the feature's deciding record; 0 when it has none.
int POL_FindSpecial1Flags(DWORD featureId, const SPECIAL1_SET* set, WORD* flags);
// TRUE when the feature's deciding record is enforced.
BOOL POL_IsSpecial1Enforced(DWORD featureId, const SPECIAL1_SET* set);
// The device-mode value of a keyword value for a feature; FALSE when the
// feature's row does not hold the value.
BOOL POL_MapSpecial1Value(DWORD featureId, DWORD keywordValue, DWORD* value);
// A value text: a value keyword (ignoring case) or the decimal digits at
// its start; FALSE for anything else.
BOOL POL_ParseValue(LPCWSTR text, DWORD* value);

// ---- enforcement ----

// The enforcement set of the file's section "DME,<sectionNumber>"; items at
// their initial values when the section is absent. NULL when the file does
// not exist or memory runs out.
DME_SET* POL_LoadEnforcement(LPCWSTR file, int sectionNumber);
// A new set of six initialised items, not present, form database mode off.
// DME_OK, DME_ERR_ARGUMENT or DME_ERR_MEMORY.
int POL_CreateEnforcement(DME_SET** set);
// DME_OK; DME_ERR_ARGUMENT without a set.
int POL_FreeEnforcement(DME_SET* set);
// 1 when the file had the enforcement section, else 0 (also for NULL).
int POL_GetEnforcementCount(const DME_SET* set);
// TRUE when the form database mode is 1.
BOOL POL_IsFormDbModeOn(const DME_SET* set);
// DME_OK with the merge value of items 1 to 4; DME_ERR_ITEM for another.
int POL_GetMergeValue(const DME_SET* set, int item, SHORT* merge);
// DME_OK with the mode value of items 2 and 5; DME_ERR_ITEM for another.
int POL_GetModeValue(const DME_SET* set, int item, SHORT* mode);
// DME_OK with a new array of the changed pairs of items 1, 3 and 4 as
// (target, source) 32-bit values and their count, or count 0 and NULL.
int POL_GetChangedPairs(const DME_SET* set, int item, DWORD* count, DWORD** pairs);
// DME_OK with the value mapped: the first changed pair whose source is the
// value, else the first pair with that source, else the item's default when
// not 0, else the value itself.
int POL_MapEnforcedValue(const DME_ITEM* item, DWORD value, DWORD* mapped);
// Maps dmCollate, dmDefaultSource and dmMediaType of the device mode, in
// this order. DME_OK, or the first error (fields mapped before stay).
int POL_ApplyEnforcedValues(const DME_SET* set, void* devmode);
// DME_OK with dmFields after the "fields" keys: source 1 clears the pair's
// flag, 2 sets it.
int POL_ApplyFieldsKeys(const DME_SET* set, DWORD fields, DWORD* result);
// DME_OK with dmFields after the "fields" keys and the merge rules of
// collate, resolution, bin and media.
int POL_MergeFieldsMask(const DME_SET* set, DWORD fields, DWORD collate, DWORD* result);

}  // extern "C"
