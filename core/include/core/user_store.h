// The per-printer identifier, the printer's per-user registry key and the
// per-user settings record.
//
// Identifier. Every printer of the driver carries a 16-byte identifier in its
// printer data value "PRNID" (REG_BINARY, 16 bytes). It is made once (an MD5
// digest of the time and the printer's name) and never recomputed: whatever
// depends on it reads the stored value. A "PRNID" of any other form (another
// component keeps a text form there) is never overwritten: the operations
// that need an identifier then work with a fresh one that is not stored.
//
// Per-user key. HKEY_CURRENT_USER\<base path>\<32 hex digits>[\<sub key>]:
// the description's per-user base path text (DDD_PATH_USER_KEY; a "\" is put
// between unless it ends with one) followed by the upper-case hexadecimal
// text of the identifier, so that every printer's key is a sub key of the
// base key. The key's
// unnamed value (REG_BINARY, 4 bytes) holds the printer's attributes and
// marks the key as made for a printer; the orphan clean-up only deletes
// keys whose unnamed value says "local printer" and whose name no local
// printer carries.
//
// Results: the STORE_ operations answer 1 on success and 0 on failure unless
// said otherwise. "Ensures the identifier": reads "PRNID" and, when there is
// none, makes one and stores it. "Reads the identifier": never makes one.
//
// Ownership: buffers handed out are new global-heap blocks (GlobalFree or
// UTIL_Free). Keys handed out are closed by the caller with RegCloseKey.
#pragma once

#include <cstdint>

#include "core/ddd_model.h"
#include "win/registry.h"
#include "win/types.h"

#define STORE_PRNID_BYTES 16
#define STORE_PRNID_TEXT_CHARS 33  // 32 digits and the terminator
#define STORE_PRNID_VALUE u"PRNID"
#define STORE_KEY_PATH_CHARS 260   // room of every per-user key path

// Sub keys under the per-user key.
#define STORE_SUBKEY_STAMPS u"Stamps"
#define STORE_SUBKEY_STAMPS_OTHERS u"Stamps\\Others"
#define STORE_SUBKEY_PAPER_MARGIN u"Paper Margin"
#define STORE_VALUE_USER_SETTING_INFO u"UserSettingInfo"

// ---- the per-user settings record (USER_SETTING_INFO) ----
//
// 984 bytes, version 4, little-endian, texts UTF-16 with terminator. Three
// sections of second-buffer (area 2) feature values at fixed offsets.
#define USI_BYTES 984
#define USI_VERSION 4
#define USI_OFFSET_VERSION 0
#define USI_OFFSET_MODEL_NAME 8
#define USI_MODEL_NAME_BYTES 64
#define USI_OFFSET_FLAGS 72
#define USI_OFFSET_SIZE_A 74
#define USI_OFFSET_A 76
#define USI_SIZE_A 354
#define USI_OFFSET_SIZE_B 430
#define USI_OFFSET_B 432
#define USI_SIZE_B 296
#define USI_OFFSET_SIZE_C 728
#define USI_OFFSET_C 730
#define USI_SIZE_C 252
// Section flags (also the `sections` / `flags` arguments below).
#define USI_SECTION_B 1
#define USI_SECTION_A 2
#define USI_SECTION_C 4
#define USI_SECTIONS_ALL 7
// Flag of the read and save operations: the printer-wide copy only.
#define USI_PRINTER_WIDE 0x100
// Feature that an old-layout record sets to 7 when the mark is given.
#define USI_OLD_LAYOUT_FEATURE 5178

// One field of the record: the value of one feature of the second buffer.
struct USI_FIELD {
  WORD featureId;
  BYTE valueType;  // DM_VALUE_TYPE: 1 16-bit, 3 32-bit, 6 text, 8 8-bit
  WORD offset;     // in the record
  WORD size;       // bytes; texts with their terminator
};

extern "C" {

// ---- the record's constant layout (in core_items: usable by dmaccess) ----

// The fields of one section (USI_SECTION_A, _B or _C) and their count; NULL
// and 0 for anything else.
const USI_FIELD* DM_GetUserSettingInfoFields(DWORD section, DWORD* count);
// TRUE when the ID is one of the 22 features of the three sections.
BOOL DM_IsUserSettingInfoFeature(DWORD featureId);
// Brings a stored record of version 1 to 4 into `target` (USI_BYTES):
// version 4 is copied whole; older versions field by field into the target,
// whose other fields, flags, sizes, version and model name stay as they are;
// for versions 1 and 2 with `oldLayoutMark` non-zero, feature 5178 becomes 7.
// `storedBytes` is the size of the stored record (a version needs its whole
// layout: a shorter record fails). 1, or 0 for another version or a missing
// argument (the target then is untouched).
int DM_UpgradeUserSettingInfo(const void* stored, DWORD storedBytes, void* target, int oldLayoutMark);

// ---- identifier ----

// A new identifier: MD5 of the current time (64-bit seconds since 1970,
// little-endian) and the printer's name (UTF-16 without terminator).
int STORE_MakePrnId(HANDLE printer, BYTE* id);
// 1 when "PRNID" is a REG_BINARY value of exactly 16 bytes (copied to `id`);
// 0 otherwise (missing, or of another form).
int STORE_GetPrnId(HANDLE printer, BYTE* id);
// Writes `id` as "PRNID" unless a "PRNID" value of any form exists: 1 when
// one exists (left unchanged) or was written; 0 when the write failed.
int STORE_SetPrnIdIfAbsent(HANDLE printer, const BYTE* id);
// The identifier's 32 upper-case digits and a terminator, cut to `capacity`
// characters (the terminator always included). 0 without output or capacity.
int STORE_FormatPrnId(const BYTE* id, LPWSTR output, DWORD capacity);
// base [+ "\"] + digits [+ "\" + subKey] into output (capacity characters,
// at most STORE_KEY_PATH_CHARS used): when base and digits (and a terminator)
// reach the room, the base alone; when the sub key does not fit, it is
// dropped with its "\". The stores refuse to work on such a cut path.
void STORE_BuildUserKeyPath(LPCWSTR basePath, const BYTE* id, LPCWSTR subKey, LPWSTR output, DWORD capacity);

// ---- per-user key ----

// Opens (creates when missing) the per-user key or its sub key. Ensures the
// identifier. 1 with *key.
int STORE_OpenUserKey(HANDLE printer, DDD_MODEL* model, LPCWSTR subKey, HKEY* key);
// Deletes a sub key (without sub keys of its own) of the per-user key.
int STORE_DeleteUserSubKey(HANDLE printer, DDD_MODEL* model, LPCWSTR subKey);
// The full per-user path + "Stamps" (kind 0) or + "Stamps\Others" (kind 1).
int STORE_GetUserStampsPath(HANDLE printer, DDD_MODEL* model, LPWSTR output, DWORD capacity, int kind);
// The full per-user path + "Paper Margin".
int STORE_GetUserMarginPath(HANDLE printer, DDD_MODEL* model, LPWSTR output, DWORD capacity);
// Reads a value under the per-user key (sub key optional) into a new buffer.
// 0 with *data and *size; 1 when there is no identifier, or the key or value
// is missing or unreadable; -1 for a missing argument, a model without base
// path text, or no memory. The outputs are cleared on every non-zero answer.
// Reads the identifier.
int STORE_ReadUserValueAlloc(HANDLE printer, DDD_MODEL* model, void** data, DWORD* size, DWORD type,
                             LPCWSTR subKey, LPCWSTR valueName);
// As STORE_ReadUserValueAlloc into the caller's buffer of `capacity` bytes;
// a stored value larger than that answers 1 and copies nothing (-1 also
// without a buffer). `size`, when given, receives the bytes copied.
int STORE_ReadUserValueInto(HANDLE printer, DDD_MODEL* model, void* buffer, DWORD capacity, DWORD* size,
                            DWORD type, LPCWSTR subKey, LPCWSTR valueName);
// Writes a value under the per-user key (created when missing, the orphan
// clean-up running after the creation), then gives the printer's own key its
// unnamed value when missing. Ensures the identifier.
int STORE_WriteUserValue(HANDLE printer, DDD_MODEL* model, const void* data, DWORD size, DWORD type,
                         LPCWSTR subKey, LPCWSTR valueName);
// Deletes a value under the per-user key (reads the identifier): 1 when
// deleted.
int STORE_DeleteUserValue(HANDLE printer, DDD_MODEL* model, LPCWSTR subKey, LPCWSTR valueName);
// With a printer: deletes its per-user key tree (reads the identifier), 1 or
// 0. Without: the number of orphan keys deleted under the base path.
int STORE_DeleteUserKey(HANDLE printer, DDD_MODEL* model);

// ---- key helpers ----

// Copies every value and sub key of `source` into `destination`.
int STORE_CopyKeyTree(HKEY destination, HKEY source);
// Deletes `name` under `parent` with all its sub keys.
int STORE_DeleteKeyTree(HKEY parent, LPCWSTR name);
// Writes the printer's attributes as the key's unnamed value unless it can
// be read already.
int STORE_SetKeyDefaultValue(HANDLE printer, HKEY key);
// Deletes the orphan keys under HKCU\<basePath>: the number deleted.
int STORE_DeleteOrphanKeys(LPCWSTR basePath);

// ---- the user settings record ----

// Sizes, flags 7 and every field at its feature's model default; version and
// model name untouched. 0 on a model error.
int DM_DefaultUserSettingInfo(HANDLE printer, DDD_MODEL* model, void* record);
// 1 when the per-user value "UserSettingInfo" exists (reads the identifier).
int STORE_HasUserSettingInfo(HANDLE printer, DDD_MODEL* model);
// The current user's record (USI_BYTES) with the model defaults for what it
// lacks; flag USI_PRINTER_WIDE skips the per-user value.
int STORE_ReadUserSettingInfo(HANDLE printer, DDD_MODEL* model, void* record, DWORD flags, int oldLayoutMark);
// As STORE_ReadUserSettingInfo; with USI_SECTION_A in `flags`, a record
// without section A takes the printer-wide (or default) section A.
int STORE_LoadUserSettingInfo(HANDLE printer, DDD_MODEL* model, void* record, DWORD flags, int oldLayoutMark);
// Saves the sections named by the low byte of `flags` (the others kept from
// the stored record); USI_PRINTER_WIDE stores the printer-wide copy. The
// record's flags are updated as stored. The printer-wide copy holds no pass
// codes: the scrambled pass-code fields are cleared in what is stored there.
int STORE_SaveUserSettingInfo(HANDLE printer, DDD_MODEL* model, void* record, DWORD flags);
// Deletes the per-user value "UserSettingInfo" (reads the identifier).
int STORE_DeleteUserSettingInfo(HANDLE printer, DDD_MODEL* model);
// Resets section C of `second` to the model defaults when features 5168 or
// 5169 differ from the printer-wide buffer's; *changed (may be NULL) tells.
int DM_SyncPrinterOptions(HANDLE printer, DDD_MODEL* model, void* second, BOOL* changed);

}  // extern "C"
