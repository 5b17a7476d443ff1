// Paper margins (printer-wide in printer data, per user under the printer's
// per-user key, with a built-in default) and the per-user stamps store.
//
// PAPER_MARGIN: four signed 32-bit values in one stored order, handed to
// callers in one of two caller orders: stored values 1-4 are caller values
// 1, 2, 4, 3 in order 1 and 3, 4, 1, 2 in order 2. The default margin is 46
// on every side.
//
// Printer-wide margins: the chunked printer data "PaperMarginArray", an
// array of 20-byte entries (paper code 16-bit, 2 reserved bytes, the margin
// in stored order). Per-user margins: key "Paper Margin" under the per-user
// key, one REG_BINARY value of 20 bytes per paper named by its code ("%u"):
// the code as 32 bits, then the margin in stored order.
//
// STAMP_RECORD: 832 bytes (name, text, colour, font, frame, position ...);
// the per-user store is the key "Stamps" with one REG_BINARY value per stamp
// named by the stamp's name, at most 32 stamps, seeded on first use from the
// machine-wide key of the description or from six built-in stamps.
#pragma once

#include <cstdint>

#include "core/ddd_model.h"
#include "win/registry.h"
#include "win/types.h"

// ---- paper margins ----

#define MARGIN_OK 1
#define MARGIN_NOT_FOUND (-100)  // also: no memory where the table says so
#define MARGIN_BAD_ORDER (-5)    // bad order or direction, nothing to write
#define MARGIN_NO_MEMORY (-4)
#define MARGIN_WRITE_FAILED (-3)
#define MARGIN_READ_FAILED (-2)
#define MARGIN_KEY_FAILED (-1)

#define MARGIN_DEFAULT 46
#define MARGIN_ENTRY_BYTES 20
#define MARGIN_TO_STORED 1  // directions of STORE_ConvertMarginOrder
#define MARGIN_TO_CALLER 2

struct PAPER_MARGIN {
  int32_t value[4];
};
static_assert(sizeof(PAPER_MARGIN) == 16, "a margin is four 32-bit values");

// The printer-wide array in memory: the stored entries (20 bytes each), their
// byte size and their count.
struct PAPER_MARGIN_ARRAY {
  BYTE* entries;
  DWORD size;
  DWORD count;
};

// ---- stamps ----

#define STAMP_RECORD_BYTES 832
#define STAMP_NAME_CHARS 33
#define STAMP_TEXT_CHARS 65
#define STAMP_IMAGE_CHARS 261
#define STAMP_MAX_STORED 32
#define STAMP_BUILTIN_COUNT 6

// Stamp results.
#define STAMP_OK 1
#define STAMP_EXISTS_EMPTY 2
#define STAMP_BUILTIN 3
#define STAMP_FULL 4
#define STAMP_NOT_STORED 6
#define STAMP_DIFFERS 7
#define STAMP_NO_KEY 8
#define STAMP_LIST_ERROR 9
#define STAMP_WRITE_FAILED 10
#define STAMP_DELETE_FAILED 11
#define STAMP_TOO_SMALL 12
#define STAMP_EXISTS_TEXT 15
#define STAMP_EXISTS_EMPTY_2 16
#define STAMP_BUILTIN_1 17
#define STAMP_BAD 99

#pragma pack(push, 1)
struct STAMP_RECORD {
  WCHAR name[STAMP_NAME_CHARS];   // 0
  WCHAR text[STAMP_TEXT_CHARS];   // 66
  DWORD color;                    // 196, a COLORREF
  WORD value200;                  // 200
  WORD reserved202;               // 202
  DWORD flag204;                  // 204
  WORD frame;                     // 208: 0 none, 1 rectangle, 2 circle
  WORD position;                  // 210
  DWORD flag212;                  // 212
  LOGFONTW font;                  // 216
  WORD scale;                     // 308
  WCHAR image[STAMP_IMAGE_CHARS]; // 310
};
#pragma pack(pop)
static_assert(sizeof(STAMP_RECORD) == STAMP_RECORD_BYTES, "a stamp record is 832 bytes");

// A built-in stamp: resource string numbers and fixed values.
struct STAMP_SPEC {
  UINT nameString;
  UINT textString;
  DWORD color;
  WORD value200;
  DWORD flag204;
  WORD frame;
  WORD position;
  DWORD flag212;
  WORD scale;
  UINT heightString;
  UINT escapementString;
  UINT orientationString;
  LONG weight;
  UINT faceString;
};

struct TEXTMETRICW;  // win/wingdi.h

// One TrueType face name of the enumeration.
struct FONT_NAME_NODE {
  FONT_NAME_NODE* next;
  WCHAR* name;
};
// The state of a TrueType face-name enumeration.
struct FONT_NAME_LIST {
  HDC dc;
  FONT_NAME_NODE* first;
  DWORD totalBytes;  // the names with their terminators
  DWORD count;
  BOOL ok;           // cleared when memory ran out
};

extern "C" {

// ---- margins ----

PAPER_MARGIN_ARRAY* STORE_LoadPaperMarginArray(HANDLE printer);
int STORE_SavePaperMarginArray(HANDLE printer, const PAPER_MARGIN_ARRAY* array);
int STORE_FreePaperMarginArray(PAPER_MARGIN_ARRAY* array);
int STORE_FindPaperMargin(const PAPER_MARGIN_ARRAY* array, WORD paperCode, PAPER_MARGIN* stored);
int STORE_SetPaperMarginEntry(PAPER_MARGIN_ARRAY* array, WORD paperCode, const PAPER_MARGIN* stored);
int STORE_GetDefaultMargin(PAPER_MARGIN* margin);
// direction MARGIN_TO_STORED: caller -> stored; MARGIN_TO_CALLER: back.
int STORE_ConvertMarginOrder(int direction, int callerOrder, PAPER_MARGIN* stored, PAPER_MARGIN* caller);
int STORE_GetArrayMargin(const PAPER_MARGIN_ARRAY* array, WORD paperCode, PAPER_MARGIN* caller, int callerOrder);
int STORE_SetPaperMargin(PAPER_MARGIN_ARRAY* array, WORD paperCode, const PAPER_MARGIN* caller, int callerOrder);
int STORE_GetDefaultMarginAs(PAPER_MARGIN* caller, int callerOrder);
// machine path text + "Paper Margin" as a new text.
int STORE_MakeMachineMarginPath(LPCWSTR machinePath, LPWSTR* path);
int STORE_OpenUserMarginKey(HANDLE printer, DDD_MODEL* model, LPCWSTR machinePath, HKEY* key, LPWSTR* keyPath);
int STORE_ReadUserPaperMargin(HANDLE printer, DDD_MODEL* model, LPCWSTR machinePath, DWORD paperCode,
                              PAPER_MARGIN* stored);
int STORE_WriteUserPaperMarginValue(HANDLE printer, DDD_MODEL* model, LPCWSTR machinePath, DWORD paperCode,
                                    const PAPER_MARGIN* stored);
int STORE_GetUserPaperMargin(HANDLE printer, DDD_MODEL* model, LPCWSTR machinePath, DWORD paperCode,
                             PAPER_MARGIN* caller, int callerOrder);
int STORE_WriteUserPaperMargin(HANDLE printer, DDD_MODEL* model, LPCWSTR machinePath, DWORD paperCode,
                               const PAPER_MARGIN* caller, int callerOrder);
int STORE_ResetPaperMargins(HANDLE printer, DDD_MODEL* model, BOOL perUser, LPCWSTR machinePath);
int STORE_GetPaperMargin(HANDLE printer, DDD_MODEL* model, DWORD paperCode, PAPER_MARGIN* caller,
                         LPCWSTR machinePath, const PAPER_MARGIN_ARRAY* array, BOOL perUser, int callerOrder);

// ---- stamps ----

int STORE_GetStampsKeyPath(int kind, DDD_MODEL* model, LPWSTR* path);
int STORE_InitStampsKey(HKEY* key, HANDLE printer, DDD_MODEL* model);
int STORE_OpenStampsKey(HKEY* key, HANDLE printer, DDD_MODEL* model);
int STORE_CountStamps(HANDLE printer, DWORD* count, DDD_MODEL* model);
int STORE_GetStamp(HANDLE printer, LPCWSTR name, STAMP_RECORD* record, BOOL builtinOnly, DDD_MODEL* model);
int STORE_ListStampNames(HANDLE printer, LPWSTR buffer, DWORD* count, DWORD* size, DDD_MODEL* model);
BOOL STORE_IsBuiltinStampName(LPCWSTR name);
int STORE_ListBuiltinStampNames(LPWSTR buffer, DWORD* count, DWORD* size);
int STORE_StampExists(HANDLE printer, LPCWSTR name, DDD_MODEL* model);
int STORE_DeleteStamp(HANDLE printer, LPCWSTR name, DDD_MODEL* model);
int STORE_ValidateStampName(HANDLE printer, LPCWSTR name, DDD_MODEL* model, int kind);
int STORE_SaveStamp(HANDLE printer, const STAMP_RECORD* record, DDD_MODEL* model);
int STORE_IsStampUnchanged(HANDLE printer, const STAMP_RECORD* record, DDD_MODEL* model);
void STORE_DefaultStamp(STAMP_RECORD* record, const STAMP_SPEC* spec);
void STORE_DefaultStampFont(LOGFONTW* font);
void STORE_MakeStampFont(LOGFONTW* font, const STAMP_SPEC* spec);

// ---- TrueType face names for the stamp font list ----
// Font enumeration callbacks (FONTENUMPROCW of win/wingdi.h); the data
// argument is the FONT_NAME_LIST, whose dc names the device context and whose
// ok flag the caller sets first. STORE_EnumTrueTypeFamily enumerates the
// faces of each TrueType family with STORE_EnumTrueTypeFace, which appends
// each TrueType full name once, in enumeration order. 1 to go on, 0 to stop
// (ok cleared when memory ran out).
int STORE_EnumTrueTypeFamily(const LOGFONTW* font, const TEXTMETRICW* metrics, DWORD fontType, LPARAM data);
int STORE_EnumTrueTypeFace(const LOGFONTW* font, const TEXTMETRICW* metrics, DWORD fontType, LPARAM data);
// Releases the nodes and their names and empties the list (dc and ok kept).
void STORE_FreeFontList(FONT_NAME_LIST* list);
// The default stamp's spec and the built-in rows (STAMP_BUILTIN_COUNT).
const STAMP_SPEC* STORE_GetDefaultStampSpec(void);
const STAMP_SPEC* STORE_GetBuiltinStampSpecs(void);

}  // extern "C"
