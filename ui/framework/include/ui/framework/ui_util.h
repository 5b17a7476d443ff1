// Small services the pages and the framework share: message boxes and
// formatted texts from the resource module, fixed-point numbers, ANSI
// conversions, stored/shown conversions of particular features, tests of
// the sheet's flags, and a few file and registry helpers. Returned buffers
// come from the global heap and belong to the caller.
#pragma once

#include <cstdint>
#include <string>

#include "core/ddd_model.h"
#include "core/ui_services.h"  // UI_PathFileName, UI_FreeBlock
#include "win/heap.h"
#include "win/types.h"

struct UI_SHEET_STATE;
struct UI_HANDLER_CTX;

// Two owned texts, each may be NULL.
struct UI_TEXT_PAIR {
  LPWSTR text[2];
};

// A value record: its kind first, a 32-bit value in its second half.
struct UI_VALUE_RECORD {
  int32_t kind;
  int32_t reserved;
  int32_t value;
  int32_t extra;
};

// Flags of UI_FormatDecimal.
#define UI_DEC_FIXED_POINT 0x0040
#define UI_DEC_DROP_ZERO_FRACTION 0x0100

// The decimal separator's resource string.
#define UI_IDS_DECIMAL_SEPARATOR 9241

extern "C" {

// ---- messages and resource texts ----

// The MessageBoxW answer, or -1: the caption is resource string captionId
// (UI_NO_ID: `caption`; a missing string gives -1 without a box), the text
// resource string textId (a missing one is empty; UI_NO_ID: `text`; no text
// at all gives -1).
int UI_ResourceMessageBox(HWND owner, int32_t captionId, LPCWSTR caption, UINT type, int32_t textId, LPCWSTR text);
// Resource string stringId used as a positional format into a new buffer
// of `capacity` characters (0 or less: 256). 0 (and *out NULL) when the
// string is missing or the result is not shorter than capacity - 1.
int UI_FormatResourceString(void* unused, LPWSTR* out, int32_t capacity, int32_t stringId, ...);
// Text 0 or 1 of the pair (status 0); an index above 1: NULL with status
// 1; a NULL pair: NULL with status 0.
LPCWSTR UI_TextPairGet(const UI_TEXT_PAIR* pair, int32_t index, int32_t* status);
// Frees both texts and the pair and nulls it: 1 (0 for a NULL address).
int UI_TextPairFree(UI_TEXT_PAIR** pair);

// ---- numbers ----

// The value with `decimals` decimals as a new text in *out (flag 0x0040
// needed): "-" for a signed negative value, the decimal separator of the
// resource module, the fraction with its leading zeros; with 0x0100 a zero
// fraction is left out. 1, or 0.
int UI_FormatDecimal(LPWSTR* out, int32_t decimals, int32_t isSigned, uint32_t flags, int32_t value);
// An optional sign and 1 to 10 digits within the 32-bit range. 1 with the
// value, 0 otherwise.
int UI_ParseInt32A(const char* text, int32_t* value);
// The value in hundredths of an inch; features 268, 269, 324 and 482 kept
// within -19..19.
int32_t UI_ClampAdjustValue(int32_t value, uint16_t featureId);
// 1 with the feature's decimal count for the unit (0 first, 1 second).
int UI_GetValueDecimals(uint16_t featureId, uint16_t unit, int32_t* decimals);
// Direction 1 shown to stored, 2 stored to shown: 1 converted, 0 not a
// converted feature (out = in).
int UI_ConvertItemValue(const void* devmode, const void* second, DDD_MODEL* model, const void* modelData,
                        int32_t direction, uint16_t featureId, uint16_t valueType, const void* in, int32_t* out);

// ---- texts ----

// A copy of the text from the global heap, NULL for NULL or no memory.
LPWSTR UI_CopyText(LPCWSTR text);

// A new ANSI text (code page of the system) with its byte length.
int UI_WideToAnsi(LPCWSTR text, char** out, int32_t* length);
int UI_AnsiToWide(const char* text, LPWSTR* out, int32_t* length);
// As UI_WideToAnsi without best-fit characters: 0 when any character has
// no ANSI form.
int UI_WideToAnsiStrict(LPCWSTR text, char** out, int32_t* length);
// Without a carriage return *out is NULL; else a copy up to the last one.
int UI_CutAtLastCr(LPCWSTR text, LPWSTR* out);
// The part after the first `open` up to the last `close`, as a new text.
int UI_SplitDelimitedText(LPWSTR* out, int32_t* length, LPCWSTR text, WCHAR open, WCHAR close);
// Appends as much of `addition` as fits below `capacity` characters.
int UI_AppendText(LPWSTR text, LPCWSTR addition, int32_t capacity);
// The count of hexadecimal numbers, their low bytes into `bytes` when given.
int32_t UI_ParseHexByteList(LPCWSTR text, uint8_t* bytes);
// The bytes of a zero-ended list of resource strings and four zero bytes,
// as a new block; NULL on failure.
uint8_t* UI_LoadByteTable(const int32_t* stringIds);

// ---- sheet and settings tests ----

// The 64 flags the pages test: the sheet's own marks (its kind) together
// with the model's device flags kept in the state, which say what the
// printer offers (job files, account pass codes, scrambled pass codes ...).
// 0 without a state.
uint64_t UI_SheetFlagSet(const UI_SHEET_STATE* state);
// Code 0xFFFF00nn tests bit nn of UI_SheetFlagSet; another code is a mask
// over its low 32 bits. 0 without a state.
int UI_TestSheetFlag(const UI_SHEET_STATE* state, uint32_t code);
int UI_GetSheetOptions(const UI_SHEET_STATE* state, int32_t* values);
int UI_GetSheetTristate(const UI_SHEET_STATE* state, int32_t* out);
// The finisher status of the installed options (3 with sheet flag 47; 0
// when an argument is missing or a value cannot be read).
uint32_t UI_GetTmbInfoStatus(int32_t flag, const void* devmode, const void* second, const UI_SHEET_STATE* state);
// 2 for a colour capability of 1, 1 for another, -1 when it cannot be read.
int32_t UI_GetModelVariant(DDD_MODEL* model);
int32_t UI_GetDisplayVariant(const void* devmode, DDD_MODEL* model);
// 1 with the feature's value from the context's settings.
int UI_CtxGetFeature(const UI_HANDLER_CTX* context, uint16_t featureId, int64_t* value);
// The value paired with the control's ID in a (control ID, value) table
// ended by control ID 0; 0 when not found.
int32_t UI_LookupCtrlPair(const int32_t* table, HWND control);

// ---- records ----

int UI_SetRectField(int32_t* record, int32_t index, int32_t a, int32_t b, int32_t c, int32_t d);
int UI_GetRectField(const int32_t* record, int32_t index, int32_t* a, int32_t* b, int32_t* c, int32_t* d);
int UI_CloneValueRecord(const UI_VALUE_RECORD* record, int32_t value, UI_VALUE_RECORD** out);

// ---- files and registry ----

// 1 when the path is a folder the process may enter (looked up, the
// current folder is never changed), else 0.
int UI_IsFolderAccessible(LPCWSTR path);
// Creates each folder along the path; errors are ignored.
void UI_CreateDirectoryPath(LPCWSTR path);
// 1 when a value can be written under HKEY_LOCAL_MACHINE (it is deleted
// again at once).
int UI_CanWriteHklm(void);

}  // extern "C"

// An item's text as lists show it: up to its last carriage return, all of
// it without one; empty for no text.
inline std::u16string UI_ShownListText(LPCWSTR text) {
  if (text == nullptr) return std::u16string();
  LPWSTR cut = nullptr;
  if (UI_CutAtLastCr(text, &cut) && cut != nullptr) {
    std::u16string out(cut);
    GlobalFree(cut);
    return out;
  }
  return std::u16string(text);
}
