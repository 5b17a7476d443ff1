// Long binary values of a printer's printer data, kept in numbered chunks,
// the five chunked values of the driver by kind, the font substitution table
// and spooler information in new buffers.
//
// Chunked value: a size value (REG_DWORD, the total byte count S) under its
// own name, then ceil(S / 768) REG_BINARY values named by the value name and
// the chunk number in decimal ("%s%d", from 1), each 768 bytes except the
// last. At most 99 chunks (76,032 bytes); a value that would need more is
// neither written nor read. A size of 0 has no chunks.
//
// Font substitution table (FONT_SUB_TABLE): pairs of UTF-16 texts with
// terminators (a TrueType face name, then the device font that replaces it),
// ended by an empty text; its size counts up to and including that end.
//
// Ownership: buffers handed out are new global-heap blocks (GlobalFree or
// UTIL_Free).
#pragma once

#include "core/ddd_model.h"
#include "win/types.h"

#define STORE_CHUNK_BYTES 768
#define STORE_CHUNK_MAX 99
#define STORE_CHUNKED_MAX_BYTES (STORE_CHUNK_BYTES * STORE_CHUNK_MAX)

// Kinds of the driver's chunked printer-data values (PRINTER_DATA_KIND).
#define STORE_KIND_FONT_SUB_TABLE 0    // "FontSubTable"
#define STORE_KIND_SYS_TT_FONT_LIST 1  // "SysTTFontList"
#define STORE_KIND_PRINTER_DATA 2      // "PrinterData": the printer-wide second buffer
#define STORE_KIND_USER_SETTING_INFO 3 // "UserSettingInfo": the printer-wide settings record
#define STORE_KIND_PAPER_MARGINS 4     // "PaperMarginArray"
#define STORE_KIND_COUNT 5

extern "C" {

// ---- chunks by name ----

// 1 when the size value and every chunk were written; 0 for more than 99
// chunks, a missing argument or a failing write (chunks already written
// stay).
int STORE_WritePrinterDataChunks(HANDLE printer, const void* data, DWORD size, LPCWSTR valueName,
                                 LPCWSTR sizeValueName);
// 1 with a new zero-filled buffer of the stored size holding the value (a
// size of 0 gives a buffer of one byte and *size 0); 0 when the size value
// is missing, more than 99 chunks would be needed, memory runs out or a
// chunk cannot be read in full.
int STORE_ReadPrinterDataChunks(HANDLE printer, void** data, DWORD* size, LPCWSTR valueName,
                                LPCWSTR sizeValueName);
// Deletes the chunks and then the size value: 1, also when there is no size
// value; 0 for a size of 0 or above the limit, or a failing deletion.
int STORE_DeletePrinterDataChunks(HANDLE printer, LPCWSTR valueName, LPCWSTR sizeValueName);

// ---- chunks by kind (STORE_KIND_*) ----

int STORE_WriteChunksByKind(HANDLE printer, const void* data, DWORD size, DWORD kind);
// Without a buffer: 1 with the stored size in *size (0 and size 0 when there
// is none). With a buffer of *size bytes: 1 with the bytes read in *size; 0
// when the buffer is smaller than the stored value (nothing read), the value
// has too many chunks or a chunk cannot be read (*size then holds the bytes
// read so far).
int STORE_ReadChunksByKind(HANDLE printer, DWORD kind, void* buffer, DWORD* size);
int STORE_DeleteChunksByKind(HANDLE printer, DWORD kind);

// ---- the printer-wide direct-fax list ----

// STORE_ReadPrinterDataChunks of "FaxSendList" / "FaxSendListSize".
int STORE_ReadFaxSendList(HANDLE printer, void** data, DWORD* size);

// ---- font substitution table ----

// The table's size in bytes, up to and including the empty text that ends it.
DWORD STORE_FontSubTableSize(LPCWSTR table);
// The model's default table from its device-font records; NULL on a model
// error or no memory.
LPWSTR STORE_BuildDefaultFontSubTable(DDD_MODEL* model);
// The device font paired with `face` (pointing into the table); NULL when
// absent.
LPCWSTR STORE_FindFontSubstitute(LPCWSTR table, LPCWSTR face);
// A new table with the pair of `face` replaced, removed (no device font) or
// appended; NULL without table or face, or without memory.
LPWSTR STORE_SetFontSubstitute(LPCWSTR table, LPCWSTR face, LPCWSTR deviceFont);
// The stored table, else the default of the printer's model.
LPWSTR STORE_GetFontSubTable(HANDLE printer);
// The stored table; NULL when there is none.
LPWSTR STORE_ReadFontSubTable(HANDLE printer);
int STORE_WriteFontSubTable(HANDLE printer, LPCWSTR table);
// Printer set-up: 1 when the printer has a table already or the model's
// default was stored.
int STORE_InitFontSubTable(HANDLE printer, DDD_MODEL* model);

// ---- spooler information ----

// GetPrinterW / GetPrinterDriverW at `level` in a new zeroed buffer; NULL on
// any failure.
void* UTIL_GetPrinterInfo(HANDLE printer, DWORD level);
void* UTIL_GetPrinterDriverInfo(HANDLE printer, DWORD level);

}  // extern "C"
