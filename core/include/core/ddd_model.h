// The device description model: the opened description of one printer.
//
// A model holds the readers of the printer's description and its linked
// file (core/ddd_reader.h), the administrator's settings-file records and
// enforcement records (core/admin_settings.h) and, in form database mode,
// the form table. It answers by feature ID: which record describes a
// feature, its options and their values, its default (with the rules for
// the user's country), papers and their sizes; and it gives the header's
// named texts (file names of companion libraries), path texts (registry key
// paths), the 64 device flags and the accounting kind. Record-level
// accessors for the record types of the reader sit at the end.
//
// Status codes. Model-level operations (taking a DDD_MODEL) answer with a
// truth value or a new object and write a DDD_MODEL_STATUS when given a
// status pointer: 0 success, 1 an error, 2 the description lacks the item,
// 3 out of memory. Reader-level operations (taking readers or records)
// answer with the reader's DDD_STATUS codes (0, 1, 2, 4).
//
// Values passed in. Where an operation takes a value to look for as
// `const void* value`, it points at the value as the feature's options hold
// it: for numbers the address of a 32-bit little-endian slot holding the
// number (16-bit and 8-bit options compare its low bytes, so a DWORD works
// for every number type), for texts the address of the wide text itself.
// Operations of the model take numbers (paper codes, tray codes) directly.
//
// Format versions are those of each description's own main reader
// (DDD_GetFormatVersion): two models of different versions may be open at
// the same time.
//
// Ownership: every text, record, value and block handed out is a new
// global-heap allocation of the caller, freed as each function says
// (records with DDD_FreeRecord, texts and arrays with GlobalFree, values
// with DDD_FreeValue). Records keep raw pointers into their reader's file
// buffer and must not outlive the model.
#pragma once

#include "core/ddd_reader.h"
#include "win/types.h"

struct SPECIAL1_SET;  // core/admin_settings.h
struct DME_SET;       // core/admin_settings.h
struct PAPER_TABLE;   // the form table of the form database mode

typedef WORD DDD_MODEL_STATUS;
#define DDD_MODEL_OK 0
#define DDD_MODEL_ERROR 1
#define DDD_MODEL_MISSING 2
#define DDD_MODEL_NO_MEMORY 3

// Feature IDs that stand for whole record types: their options are the
// records of that type, by position; with a value, the record of that ID.
#define DDD_FEATURE_PAPER 0x8001        // paper records (type 10)
#define DDD_FEATURE_LIST5 0x8002        // list records of type 5
#define DDD_FEATURE_LIST6 0x8003        // list records of type 6
#define DDD_FEATURE_DEVINFO_ITEM 0x800B // device-information items (type 19)

// Device flag selectors: DDD_DEVICE_FLAG(n) tests bit n of the 64; any
// selector below DDD_DEVICE_FLAG(0) is a mask over bits 0 to 31.
#define DDD_DEVICE_FLAG(n) (0xFFFF0000u + (n))

// Named texts read by the driver (kinds of DDD_GetNamedText).
#define DDD_TEXT_USER_MODE_DRIVER 2  // value of the printer data "SPLUserModePrinterDriver"
#define DDD_TEXT_JOB_CONTROL 3       // job-control library
#define DDD_TEXT_DEVICE_PROBE 6      // device probe
#define DDD_TEXT_ADDRESS_LIB 7       // address-resolution library handed to the device probe
#define DDD_TEXT_STATUS_LIB 8        // outside status library
#define DDD_TEXT_STATUS_DATA 20      // status data file
#define DDD_TEXT_FAX_LIB 21          // fax library
#define DDD_TEXT_DEVICE_PROBE_2 24   // device probe when device flag 57 is set
#define DDD_TEXT_SPECIAL_PAGES 25    // special-pages library

// Path texts (kinds of DDD_GetPathText).
#define DDD_PATH_MODEL_KEY 0  // the model's registry key below the machine-wide root
#define DDD_PATH_USER_KEY 1   // the per-user registry base path

// The opened description of one printer.
struct DDD_MODEL {
  DDD_READER* mainReader;
  DDD_READER* linkedReader;  // unloaded when the description names no linked file
  SPECIAL1_SET* special1;    // none when the settings file gives no records
  DME_SET* enforcement;      // none when there is no settings file
  PAPER_TABLE* formTable;    // none until the form database mode builds it; freed by its owner
};

// The 64 device flags: word[0] holds bits 0 to 31, word[1] bits 32 to 63.
struct DDD_DEVICE_FLAGS {
  DWORD word[2];
};

// A paper found by DDD_FindPaper (and the key it is looked up with).
struct PAPER_MATCH {
  WORD paperCode;  // the paper record's ID
  WORD width;      // tenths of a millimetre (first pair of slot 1)
  WORD length;
  LPWSTR name;     // new text of the result, freed with DDD_FreePaperMatch; in a key, the name to look for
};

// Modes of DDD_FindPaper.
#define DDD_FIND_BY_CODE 1
#define DDD_FIND_BY_SIZE 2
#define DDD_FIND_BY_NAME 3

// Largest difference, in tenths of a millimetre, between two sizes that
// still count as the same paper.
#define DDD_SIZE_TOLERANCE 10

extern "C" {

// ---- opening and closing ----

// The printer driver's data file path, as the spooler's level-2 driver
// information gives it, as a new wide string; NULL without a printer or
// when the spooler cannot answer.
LPWSTR DDD_GetDataFilePath(HANDLE printer);
// Opens the model of a printer (its data file through DDD_GetDataFilePath);
// NULL on any failure.
DDD_MODEL* DDD_OpenModel(HANDLE printer);
// Opens the model of the description file `dataFilePath` (a ".DDD" file;
// its linked file beside it). The administrator settings file is read from
// the driver's module folder (admin_settings.h). NULL on any failure.
DDD_MODEL* DDD_OpenModelFromPath(LPCWSTR dataFilePath);
// How many models this process has opened so far (DDD_OpenModelFromPath,
// and so DDD_OpenModel): a model is costly to open, and callers that should
// keep theirs are checked by it.
uint64_t DDD_ModelsOpened(void);
// Releases both readers (linked first), the settings-file and enforcement
// records and the model. The form table must have been freed by its owner
// before. FALSE for NULL.
BOOL DDD_CloseModel(DDD_MODEL* model);

// ---- the header ----

// A copy of the header's model name; NULL on failure.
LPWSTR DDD_GetModelName(DDD_MODEL* model, DDD_MODEL_STATUS* status);
// 2 colour, 1 monochrome (header field 5); 0xFFFF when the field is 0,
// cannot be read, or there is no model.
WORD DDD_GetColorCapability(DDD_MODEL* model);
// Header field 7 as a number; -1 on failure.
LONG DDD_GetHeaderField7(DDD_MODEL* model);
// Header field 4, the largest number of copies; 0 on failure.
DWORD DDD_GetMaxCopies(DDD_MODEL* model);

// ---- features and options ----

// The record type (DDD_REC_*) that describes `featureId`, and the ID of
// that record in *recordId (when given). For the special IDs the record ID
// is the first 16 bits of `value` (0 without a value).
DWORD DDD_RecordTypeOfFeature(DWORD featureId, const void* value, DWORD* recordId);

// Reads the feature's record (types 3 and 4 only) and gives its display
// kind, option count and name. *name points into *record, which the caller
// frees with DDD_FreeFeatureInfo. Every output may be NULL except record.
BOOL DDD_GetFeatureInfo(DDD_MODEL* model, DWORD featureId, BYTE* displayKind, DWORD* optionCount, LPCWSTR* name,
                        DDD_RECORD** record, DDD_MODEL_STATUS* status);
// Frees a record of DDD_GetFeatureInfo and clears the pointer.
void DDD_FreeFeatureInfo(DDD_RECORD** record);

// Option `option` (1-based) of the feature as a new option copy; option 0
// copies the feature's own record (no value, type 0). Freed with
// DDD_FreeOption.
BOOL DDD_GetOption(DDD_MODEL* model, DWORD featureId, DWORD option, DDD_OPTION_COPY** copy,
                   DDD_MODEL_STATUS* status);
// Frees an option copy and clears the pointer.
void DDD_FreeOption(DDD_OPTION_COPY** copy);
// The parts of an option copy (pointers into it); NULL outputs are skipped.
// FALSE for NULL or a block that is no option copy.
BOOL DDD_GetOptionFields(const DDD_OPTION_COPY* copy, const DDD_VALUE** value, LPCWSTR* name, BYTE* valueType,
                         const DDD_DATA_BLOCK** icon);

// TRUE when the feature has an option of that value.
BOOL DDD_HasOptionForValue(DDD_MODEL* model, DWORD featureId, DWORD value);
// The record that the option of that value stands for (its linked record),
// and its type in *recordType; for the special IDs the record of that ID.
// NULL on failure. Freed with DDD_FreeRecord.
DDD_RECORD* DDD_GetLinkedRecordOfValue(DDD_MODEL* model, DWORD featureId, DWORD value, DWORD* recordType,
                                       DDD_MODEL_STATUS* status);

// ---- defaults ----

// The feature's default with the country rules. A text default (type 6)
// is handed out as the address of a new text in *value, freed with
// DDD_FreeFeatureDefault; any other default as a number (narrower values
// zero-extended; a float as its 32 bits). A default without a value gives
// 0 with its type.
BOOL DDD_GetFeatureDefault(DDD_MODEL* model, DWORD featureId, ULONG_PTR* value, DWORD* valueType,
                           DDD_MODEL_STATUS* status);
// Frees a default of DDD_GetFeatureDefault: a text when valueType is 6;
// nothing for any other type.
void DDD_FreeFeatureDefault(ULONG_PTR value, DWORD valueType);
// The same default as an owned value, unconverted; freed with DDD_FreeValue.
BOOL DDD_GetFeatureDefaultValue(DDD_MODEL* model, DWORD featureId, DDD_VALUE* value, DDD_MODEL_STATUS* status);

// ---- papers ----

// The first and second pair of slot 1 of the paper that the option of that
// value links to (tenths of a millimetre); NULL outputs are skipped.
BOOL DDD_GetPaperSizeOfValue(DDD_MODEL* model, DWORD featureId, DWORD value, WORD* width, WORD* length,
                             WORD* width2, WORD* length2, DDD_MODEL_STATUS* status);
// The same for the feature's default (with the country rules: the paper of
// the option that holds the default value, else of the default option).
BOOL DDD_GetDefaultPaperSize(DDD_MODEL* model, DWORD featureId, WORD* width, WORD* length,
                             DDD_MODEL_STATUS* status);
// A copy of the name of the record that the default option links to (with
// the country rules as above); NULL on failure.
LPWSTR DDD_GetDefaultLinkedName(DDD_MODEL* model, DWORD featureId, DDD_MODEL_STATUS* status);
// The first option of the feature whose paper matches the key: by code,
// by size (DDD_SizesMatch) or by name (ignoring case; a key without a name
// gives status 1). Status 2 when none matches. `match` receives the paper;
// its name is freed with DDD_FreePaperMatch.
BOOL DDD_FindPaper(DDD_MODEL* model, DWORD featureId, int mode, const PAPER_MATCH* key, PAPER_MATCH* match,
                   DDD_MODEL_STATUS* status);
// Frees the name of a match and clears it.
void DDD_FreePaperMatch(PAPER_MATCH* match);
// TRUE when the sizes are the same paper: compared side by side when both
// are wider than long or both longer than wide, else crosswise; each pair
// within DDD_SIZE_TOLERANCE.
BOOL DDD_SizesMatch(LONG width1, LONG length1, LONG width2, LONG length2);

// ---- reader-level queries of the model's description ----

// The value of the feature's first option as minimum, of its second as
// maximum; 16-bit values (types 2 and 3) sign-extended, bytes (type 8)
// zero-extended, others read as 32-bit numbers. FALSE when the feature,
// either option or a value cannot be read as a number.
BOOL DDD_GetFeatureRange(DWORD featureId, DDD_READER* mainReader, DDD_READER* linkedReader, LONG* minimum,
                         LONG* maximum);
// Named text `kind` (0 to 25) as a new wide string. Named texts are file
// names of the driver's companion files, joined to the driver's folder by
// their users: an empty text, or one holding "\", "/", ":" or "..", is not
// handed out (status 2). Kinds 12, 13, 23 and above 25: status 1.
DDD_STATUS DDD_GetNamedText(DDD_READER* mainReader, DWORD kind, LPWSTR* text);
// Path text `kind` (DDD_PATH_*) as a new wide string: a registry key path
// relative to its root. An empty text, one that begins or ends with "\",
// holds an empty part ("\\"), or a part "." or "..", is not handed out
// (status 2). Any other kind: status 1.
DDD_STATUS DDD_GetPathText(DDD_READER* mainReader, DWORD kind, LPWSTR* text);

// Reads the 64 device flags. FALSE (flags cleared) when the reader is none
// or header field 26 cannot be read.
BOOL DDD_GetDeviceFlags(DDD_READER* mainReader, DDD_DEVICE_FLAGS* flags);
// Tests a selector against the flags: DDD_DEVICE_FLAG(n) tests bit n (n
// above 63 is never set); a smaller selector is true when any of its bits is
// set in bits 0 to 31.
BOOL DDD_TestDeviceFlag(const DDD_DEVICE_FLAGS* flags, DWORD selector);
// Reads and tests; FALSE when the reader is none.
BOOL DDD_HasDeviceFlag(DDD_READER* mainReader, DWORD selector);

// Header field 23 stored as 0 to 3 answers 1 to 4; any other value, an
// unreadable field and no reader answer 0.
DWORD DDD_GetAccountingKind(DDD_READER* mainReader);
// TRUE for the accounting kinds 3 and 4.
BOOL DDD_AccountingHasOptions(DDD_READER* mainReader);
// TRUE for accounting kind 2, and for kind 4 when the device mode's job
// type (feature 334) is 5.
BOOL DM_IsAccountingActive(DDD_READER* mainReader, const void* devmode);
// For a feature of the second buffer's first bit word: 0 when its bit is
// set in header field 12, else 1. 1 for any other feature and on failure.
int DDD_TestFeatureMask(DDD_READER* mainReader, DDD_READER* linkedReader, DWORD featureId);
// The 1-based position of the first application profile record (type 24)
// that matches the current program's file name: equal ignoring case, or a
// profile name "*text" whose text occurs in the file name (both in upper
// case). 0 when none matches or the program's name cannot be had.
DWORD DM_FindApplicationProfile(DDD_READER* mainReader, DDD_READER* linkedReader);

// ---- reader-level accessors ----

// Without a value: the record that describes the feature (for IDs 1 and
// 259 the parsed fixed header, type 1, whose `model` is the model name).
// With a value: for a feature record, its option of that value
// (DDD_FindOptionByValue); for the special IDs the record of that ID.
DDD_STATUS DDD_ReadFeatureRecord(int mode, DDD_READER* mainReader, DDD_READER* linkedReader, DWORD featureId,
                                 const void* value, DWORD* recordType, DDD_RECORD** record);
// The first option (type 13 or 14) of a feature record whose value equals
// `value`, compared by the option's value type: 1, 4, 5 and 10 as 32-bit
// numbers, 2 and 3 as 16-bit, 6 as wide texts (exact), 7 as floats (never a
// NaN), 8 as a byte; options of other types never match. Status 2 when none.
DDD_STATUS DDD_FindOptionByValue(int mode, DDD_READER* mainReader, DDD_READER* linkedReader,
                                 const DDD_RECORD* feature, const void* value, DWORD* recordType,
                                 DDD_RECORD** record);
// Option `option` (1-based) of a feature of types 3 and 4, or the record at
// that position for the special IDs 0x8001 to 0x8003; status 2 for other
// features and for option 0.
DDD_STATUS DDD_ReadFeatureOption(int mode, DDD_READER* mainReader, DDD_READER* linkedReader, DWORD featureId,
                                 DWORD option, DWORD* recordType, DDD_RECORD** record);
// Option `option` of a feature record, or its default option when
// useDefault is set; status 2 when that number is 0 or above the count.
DDD_STATUS DDD_ReadOptionOfFeature(int mode, BOOL useDefault, DDD_READER* mainReader, DDD_READER* linkedReader,
                                   const DDD_RECORD* feature, DWORD option, DWORD* recordType,
                                   DDD_RECORD** record);
// The value of the feature's default option, as an owned copy (freed with
// DDD_FreeValue); status 1 when the default option number is 0 or exceeds
// the option count, 2 when the feature has no feature record.
DDD_STATUS DDD_ReadDefaultOption(DDD_READER* mainReader, DDD_READER* linkedReader, DWORD featureId,
                                 DDD_VALUE* value);
// The default with the rules for the user's country and the driver's
// folders (features 8, 327, 1824, 4356, 4358, 1829, 1804), as an owned copy.
DDD_STATUS DDD_ReadFeatureDefault(DDD_READER* mainReader, DDD_READER* linkedReader, DWORD featureId,
                                  DDD_VALUE* value);

// Option `option` of the feature (0: the feature's own record) as a new
// option copy with its icon picture.
DDD_STATUS DDD_ReadOptionCopy(DDD_READER* mainReader, DDD_READER* linkedReader, DWORD featureId, DWORD option,
                              DDD_OPTION_COPY** copy);
// A copy of the name of the feature's option of that value.
DDD_STATUS DDD_GetOptionName(DDD_READER* mainReader, DDD_READER* linkedReader, DWORD featureId, const void* value,
                             LPWSTR* name);
// Copies of the name and value of option `option` of the feature.
DDD_STATUS DDD_GetOptionNameAndValue(DDD_READER* mainReader, DDD_READER* linkedReader, DWORD featureId,
                                     DWORD option, LPWSTR* name, DDD_VALUE* value);
// Copies of a record's name and value: an option's typed value; for list
// and paper records (types 5, 6, 10) the record ID as a 16-bit number of
// type 3; a feature record gives no value (type 0). NULL outputs skipped.
DDD_STATUS DDD_GetRecordNameAndValue(const DDD_RECORD* record, LPWSTR* name, DDD_VALUE* value);

// The record an option record stands for (its linked type and ID); status 1
// for a record that is not an option.
DDD_STATUS DDD_ReadLinkedRecord(int mode, DDD_READER* mainReader, DDD_READER* linkedReader,
                                const DDD_RECORD* option, DWORD* recordType, DDD_RECORD** record);
// A copy of the icon picture (type 18) of a feature or option record as a
// new data block (DDD_FreeRecord); status 2 when the record names none,
// 1 for another record type.
DDD_STATUS DDD_ReadIconPicture(DDD_READER* mainReader, DDD_READER* linkedReader, const DDD_RECORD* record,
                               DDD_DATA_BLOCK** icon);
// The picture data of the picture record (type 12) whose ID is element 0
// (16-bit) of header field `field`, with the picture's two numbers. *data is
// a new block of *size bytes (GlobalFree).
DDD_STATUS DDD_GetReferencedText(DDD_READER* mainReader, DDD_READER* linkedReader, DWORD field, WORD* first,
                                 WORD* second, BYTE** data, DWORD* size);
// The position and the picture data (a new block) of an illustration layer
// record (type 9).
DDD_STATUS DDD_GetLayerPicture(DDD_READER* mainReader, DDD_READER* linkedReader, const DDD_RECORD* layer, WORD* x,
                               WORD* y, BYTE** data, DWORD* size);
// The name of a record of types 3 to 6, 10, 11, 13 or 14 (a pointer into
// the record), else NULL.
LPCWSTR DDD_GetRecordName(const DDD_RECORD* record);
// The flags word of a paper record (format 0x500 or later), a device font
// (0x100), a PJL attribute (0x500) or a device-information mapping
// (0x1000); status 1 for other types or older files.
DDD_STATUS DDD_GetRecordFlags(const DDD_RECORD* record, WORD* flags);

// ---- field accessors ----
// Each checks the record type (status 1, or NULL / 0, for another type);
// entry numbers are 1-based and give status 2 past the count. Texts and
// values are pointers into the record.

DDD_STATUS DDD_ListGetSizeA(const DDD_RECORD* list, DDD_PAIR* pair);  // types 5, 6: smallest size
DDD_STATUS DDD_ListGetSizeB(const DDD_RECORD* list, DDD_PAIR* pair);  // largest size
DDD_STATUS DDD_ListGetEntry(const DDD_RECORD* list, DWORD n, WORD* paperCode);
DDD_STATUS DDD_ListGetEntryValue(const DDD_RECORD* list, DWORD n, WORD* value);
DDD_STATUS DDD_ListGetNumber(const DDD_RECORD* list, WORD* number);  // type 5 only
DDD_STATUS DDD_ListGetByte(const DDD_RECORD* list, BYTE* number);    // format 0x200 or later
// The PCL XL media source byte of the input tray record (type 5) whose ID
// is `tray`: status 2 (source 0) when the description has no record for
// that tray, 1 when the description predates the byte.
DDD_STATUS DDD_GetTrayMediaSource(DDD_READER* mainReader, DDD_READER* linkedReader, WORD tray, BYTE* source);

DDD_STATUS DDD_PaperGetSizeA(const DDD_RECORD* paper, DDD_PAIR* pair);  // slot 1 first pair: the paper size
DDD_STATUS DDD_PaperGetSizeB(const DDD_RECORD* paper, DDD_PAIR* pair);  // slot 1 second pair
DDD_STATUS DDD_PaperGetArea2(const DDD_RECORD* paper, DDD_PAIR* first, DDD_PAIR* second);  // the margins
DDD_STATUS DDD_PaperGetArea3A(const DDD_RECORD* paper, DDD_PAIR* pair);  // printable area
DDD_STATUS DDD_PaperGetArea3B(const DDD_RECORD* paper, DDD_PAIR* pair);  // largest printable area
WORD DDD_PaperGetMediaCode(const DDD_RECORD* paper);                     // 0 for another type
// Size range kind, slot 4 second pair (largest) and first pair (smallest);
// format 0x200 or later.
DDD_STATUS DDD_PaperGetSizeRange(const DDD_RECORD* paper, BYTE* kind, DDD_PAIR* largest, DDD_PAIR* smallest);

DDD_STATUS DDD_FontGetText(const DDD_RECORD* font, DWORD n, LPCWSTR* text);  // text n of the first list
// The font data; status 1 when the record was read without it.
DDD_STATUS DDD_GetFontDetail(const DDD_RECORD* font, const BYTE** data, DWORD* size);
DWORD DDD_FontGetDataSize(const DDD_RECORD* font);
// Entries of device fonts (type 11) and device-information mappings (22).
DWORD DDD_GetEntryCount(const DDD_RECORD* record);
// Entry n as value size, value type and value: a text entry gives its text,
// any other a pointer to the value kept in the entry.
DDD_STATUS DDD_GetEntry(const DDD_RECORD* record, DWORD n, WORD* size, BYTE* type, const void** value);

LPCWSTR DDD_PjlGetName(const DDD_RECORD* pjl);  // type 15: attribute name
LPCWSTR DDD_PjlGetText(const DDD_RECORD* pjl);  // second text
DDD_STATUS DDD_Rec19GetFlag(const DDD_RECORD* item, BYTE* flag);  // format 0x200 or later

// Preset favorites (type 21, format 0x300 or later) and application
// profiles (type 24, format 0x1F00 or later): entry count; entry n.
DWORD DDD_FavoriteGetCount(const DDD_RECORD* favorite);
DDD_STATUS DDD_FavoriteGetEntry(const DDD_RECORD* favorite, DWORD n, WORD* featureId, WORD* size, BYTE* type,
                                const void** value);
DDD_STATUS DDD_DevInfoGetValueText(const DDD_RECORD* mapping, DWORD n, LPCWSTR* text);  // type 22
DWORD DDD_ProfileGetCount(const DDD_RECORD* profile);
DDD_STATUS DDD_ProfileGetEntry(const DDD_RECORD* profile, DWORD n, WORD* featureId, WORD* size, BYTE* type,
                               const void** value);

}  // extern "C"
