// Small services of the driver core: the driver's own module and its
// resource module, positional formatting, the user and the hosting process,
// the user's country and the units that depend on it, code-page conversions.
//
// Every new buffer handed out here comes from the global heap and is freed by
// the caller with UTIL_Free. Text sizes are in characters unless a name says
// bytes.
#pragma once

#include <cstdarg>

#include "win/types.h"

// Resource strings the core reads.
#define UTIL_IDS_CUSTOM_NAME 16            // base of the custom paper slot names
#define UTIL_IDS_RESOURCE_LANGUAGE 5146    // language number of the resource module
#define UTIL_IDS_SHARED_FOLDER 9374        // the driver's folder below the common documents
#define UTIL_IDS_SHARED_SUBFOLDER_1 9377   // sub folders of kinds 1, 2 and 3
#define UTIL_IDS_SHARED_SUBFOLDER_2 9378
#define UTIL_IDS_SHARED_SUBFOLDER_3 9379
#define UTIL_IDS_RESOURCE_MODULE 32767     // file name of the resource module (own string table)

extern "C" {

// ---- the driver's own module and the resource module ----

// Stores the handle of the library the core is linked into (its entry point
// calls this once at load); forgets the cached module folder.
void UTIL_SetModuleHandle(HMODULE module);
// The handle given to UTIL_SetModuleHandle, NULL before.
HMODULE UTIL_GetModuleHandle(void);
// Copies the folder of the driver's own module, with its final backslash,
// into buffer; FALSE when bufferBytes is below 520, no module handle is set
// or its file name cannot be had. Always NUL-terminated when bufferBytes >= 2.
BOOL UTIL_GetModuleFolder(LPWSTR buffer, DWORD bufferBytes);
// Takes one use of the resource module, loading it (from the module folder,
// as named by string 32767 of the own module) when none is loaded. A failed
// load takes no use.
void UTIL_EnterResourceModule(void);
// Gives one use back; the last use frees the module. Nothing happens
// without a use.
void UTIL_LeaveResourceModule(void);
// The resource module, loading it and taking a use when none is loaded; NULL
// when it cannot be loaded.
HMODULE UTIL_GetResourceModule(void);
HINSTANCE UTIL_GetResourceInstance(void);
// Appends a backslash and resource string `id` (at most 260 characters) to
// path when the string exists and its length + 1 is below *remaining, then
// takes that from *remaining. FALSE (path unchanged) otherwise.
BOOL UTIL_AppendResourceString(UINT id, LPWSTR path, DWORD* remaining);
// The common documents folder ("C:" when the system has none), resource
// string 9374 and, for kind 1, 2 or 3, resource string 9377, 9378 or 9379.
// FALSE for another kind, a missing string, a path longer than 260
// characters or one that does not fit bufferChars with its NUL.
BOOL UTIL_GetSharedDocumentsPath(int kind, LPWSTR buffer, DWORD bufferChars);
// The kind 1 folder with a trailing backslash as a new string; NULL on failure.
LPWSTR UTIL_GetSharedSubfolder(void);
// Resource string 5146 (at most 4 characters) read as a decimal number (its
// leading digits; 0 when there are none); FALSE when the string is missing.
BOOL UTIL_GetResourceLanguage(DWORD* language);
// The default name of custom paper slot `slot` (0-based): resource string 16
// (at most 31 characters; "Custom" when missing) followed by slot + 1. FALSE
// (buffer emptied) when it does not fit bufferChars or an argument is bad.
BOOL UTIL_MakeCustomName(int slot, LPWSTR buffer, DWORD bufferChars);

// ---- positional formatting ----

// Formats with "%s" (wide text), "%d" (32-bit number), "%1s".."%9s" and
// "%1d".."%9d" (explicit position), "%S"/"%D" (argument consumed, nothing
// written) and "%%". Arguments are passed in position order. A piece that
// does not fit with the NUL is left out. Returns the length written.
int UTIL_FormatPositional(LPWSTR buffer, DWORD bufferChars, LPCWSTR format, ...);
int UTIL_FormatPositionalV(LPWSTR buffer, DWORD bufferChars, LPCWSTR format, va_list args);

// ---- the user and the hosting process ----

// Writes the user name into buffer and returns its first character other
// than U+0020 and U+0081; for the user "System" the machine's
// "DefaultUserName" is taken. When no name can be had, returns NULL with
// "UnknownUser" in buffer (as much as fits).
LPWSTR UTIL_GetUserName(LPWSTR buffer, DWORD bufferChars);
// The file name of the current program (no folder) as a new string; NULL
// when it cannot be had.
LPWSTR UTIL_GetProcessName(void);
// TRUE when the current program is "splwow64" (with or without ".exe",
// ignoring case).
BOOL UTIL_IsSplwow64Process(void);
// TRUE when the browser's protected mode is on for this process (Windows 6.0
// or later only); FALSE when it cannot be asked.
BOOL UTIL_IsIEProtectedMode(void);
// Tests for the optional outside component. componentFlagSet tells whether
// the model allows it (device flag 43); *present becomes 1 only when the
// flag is set and the component can be created. FALSE only for a NULL present.
BOOL UTIL_TestComComponent(BOOL componentFlagSet, DWORD* present);
// Writes the trace folder "<drive>\DEBUG_LOG\WIN2000" of the Windows folder's
// drive into buffer (MAX_PATH characters), creating each level when
// missing; FALSE when the Windows folder cannot be had or a level cannot be
// created.
BOOL UTIL_MakeTraceFolder(LPWSTR buffer);
// TRUE when the file exists and was last written at least `seconds` ago.
BOOL UTIL_IsFileOlderThan(LPCWSTR path, DWORD seconds);
// The file's size in bytes; 0 when it cannot be opened or holds 4 GiB or more.
DWORD UTIL_GetFileSize(LPCWSTR path);
// 0 on Windows 6.0 or later; before, the size of the global-heap block.
SIZE_T UTIL_GetBufferSize(HGLOBAL buffer);

// ---- country and units ----

// 2 when ask is FALSE; else 1 when the user's country uses letter paper, 2
// otherwise (and when the country cannot be read). Cached per process.
int UTIL_IsLetterPaperLocale(BOOL ask);
// Sets the cached letter-paper answer to 1 or 2; FALSE for another value.
BOOL UTIL_SetLetterPaperLocale(int answer);
// The default of the paper-setting feature for the user's country; with
// swap, 2 is answered as 1 and 3 as 0. 254 when the country cannot be read.
BYTE UTIL_GetCountryPaperSetting(BOOL swap);
// The default of the 8K/16K paper switch for the user's country; 254 when
// the country cannot be read.
BYTE UTIL_GetCountry8K16K(void);
// Tenths of a millimetre to hundredths of an inch and back, rounding half
// away from zero.
LONG UTIL_TenthMmToHundredthInch(LONG value);
LONG UTIL_HundredthInchToTenthMm(LONG value);
// whole = value / 100; fraction = value % 100, or its first digit with
// oneDigit. NULL outputs are skipped.
void UTIL_SplitHundredths(BOOL oneDigit, WORD value, WORD* whole, WORD* fraction);

// ---- texts and code pages ----

// Frees a buffer handed out here; NULL is ignored.
void UTIL_Free(void* buffer);
// The code page when the system knows it and it is not 0, else the ANSI code page.
UINT UTIL_ValidCodePage(UINT codePage);
// A new NUL-terminated multibyte text; *length is its byte count without the
// NUL. FALSE (nothing allocated) on a bad argument or a failed conversion.
BOOL UTIL_WideToMultiByte(LPCWSTR wide, LPSTR* out, int* length, UINT codePage);
// A new wide text; *length counts its characters with the NUL.
BOOL UTIL_MultiByteToWide(LPCSTR mb, LPWSTR* out, int* length, UINT codePage);
// A new wide text of the bytes up to the NUL, where a double-byte lead byte
// right before the NUL ends the text; *chars (when not NULL) is the count
// without the NUL. NULL on failure.
LPWSTR UTIL_MultiByteToWideAlloc(UINT codePage, LPCSTR mb, int* chars);
// A new multibyte text sized by UTIL_WideToMultiByteBuf; NULL on failure.
LPSTR UTIL_WideToMultiByteAlloc(UINT codePage, LPCWSTR wide);
// size 0: the bytes needed with the NUL. size > 0: converts into buffer,
// NUL-terminated, and returns the byte count without the NUL; 0 when it
// does not fit (buffer emptied). A negative size, a positive size without a
// buffer or a failed conversion: 0.
int UTIL_WideToMultiByteBuf(UINT codePage, LPCWSTR wide, LPSTR buffer, int size);
// Byte size of a list of NUL-terminated texts ended by an empty text, the
// final NUL included; 0 for NULL.
DWORD UTIL_MultiStringSize(LPCWSTR list);
// Characters before the first NUL, at most limit (0 for NULL).
int UTIL_WideLengthBounded(LPCWSTR text, int limit);
// "0x"/"0X" and hexadecimal digits, or decimal digits, and nothing else; no
// sign. FALSE for any other text or a value above 32 bits.
BOOL UTIL_ParseNumber(LPCWSTR text, DWORD* value);
// Scrambles and encodes (mode 1) or decodes and unscrambles (any other
// mode) a text, through the ANSI code page, into a new wide text. FALSE for
// a missing or empty text or any failure.
BOOL UTIL_ScrambleText(int mode, LPCWSTR text, LPWSTR* out);

// Graphics library only.
// Converts mbBytes bytes of ANSI text into buffer (bufferBytes bytes);
// *outBytes is the result in bytes. FALSE on failure.
BOOL UTIL_AcpToWide(LPWSTR buffer, DWORD bufferBytes, DWORD* outBytes, LPCSTR mb, DWORD mbBytes);
// Converts ANSI text with its NUL into buffer of `length` characters (the
// text's length + 1 when length < 1), cut to fit; the buffer's last
// character is always set to NUL. Returns the characters written with the
// NUL, 0 on failure.
int GFX_MultiByteToWide(LPWSTR buffer, LPCSTR mb, int length);
// Copies at most count - 1 characters, stops after a NUL, fills the rest of
// the count with NULs.
void UTIL_CopyWideBounded(LPWSTR dst, LPCWSTR src, int count);
// A new zero-filled block of newBytes holding the first min(usedBytes,
// newBytes) bytes of block, which is freed; NULL (block kept) when memory
// runs out.
void* UTIL_Realloc(void* block, SIZE_T usedBytes, SIZE_T newBytes);
// a >= b, unsigned.
BOOL UTIL_IsAtLeast(DWORD a, DWORD b);

// Results of UTIL_GetFormInfo.
enum {
  UTIL_FORM_FOUND = 1,
  UTIL_FORM_MISSING = 2,    // the spooler knows no form of that name
  UTIL_FORM_SPOOLER_FAILED = 3,
  UTIL_FORM_BAD_ARGUMENT = 10,  // a missing argument, or no memory
};
// Asks the spooler for the level-1 information of a form into a new
// global-heap buffer (*form, a FORM_INFO_1W with its name; freed by the
// caller with UTIL_Free). *form is NULL unless the result is UTIL_FORM_FOUND.
int UTIL_GetFormInfo(HANDLE printer, LPCWSTR formName, void** form);

}  // extern "C"
