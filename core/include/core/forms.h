// Forms of the spooler matched to the papers of the device description, and
// the printer's current printer-wide settings.
//
// Form numbers are 1-based positions in the spooler's form list (EnumFormsW,
// level 1): the numbering that the device mode's paper field uses for the
// spooler's forms. The spooler lists its built-in forms first, so that the
// built-in form N is the paper code N. Model paper codes are the values of
// the options of feature 8 (dmPaperSize) of the printer's description; each
// option links to a paper record whose name is compared with form names.
//
// Units. Device-mode and description sizes are in tenths of a millimetre,
// spooler form sizes in thousandths of a millimetre. Conversions between the
// two go through the functions below, never through a bare factor.
//
// The printer-wide settings are the second settings buffer (5,452 bytes) kept
// as the printer data "PrinterData". DM_GetUpgradedPrinterSettings brings the
// stored copy up to date with the current user's personal values and the
// administrator's enforced records; GetUpgradedPrinterData hands it to other
// components with the usual size-first protocol.
//
// Ownership: every name, array and block handed out is a new global-heap
// allocation that the caller frees with GlobalFree (or UTIL_Free).
#pragma once

#include <cstdint>

#include "core/ddd_model.h"
#include "win/types.h"
#include "win/winspool.h"

// ---- status codes of the form operations ----
#define DM_FORM_OK 1
#define DM_FORM_NOT_FOUND 2       // no such form, or no model paper matches
#define DM_FORM_SPOOLER_FAILED 3  // the spooler failed, or knows no forms
#define DM_FORM_BAD_ARGUMENT 10   // a bad argument, or no memory

// The paper code of the user-defined size.
#define DM_PAPER_USER_DEFINED 256

// The printer-wide second settings buffer and its version stamps.
#define DM_SECOND_BUFFER_BYTES 5452
#define DM_SECOND_VERSION_CURRENT 21024  // feature 8204 of a buffer of this driver
#define DM_SECOND_VERSION_OLD_MAX 16388  // feature 8204 of buffers of old drivers: at most this
#define DM_SECOND_LAYOUT_CURRENT 8642    // feature 8203 of the current layout
// Printer data kind of the chunked value "PrinterData".
#define DM_PRINTER_DATA_SETTINGS 2
// The per-user settings record and its three sections.
#define DM_USER_SETTING_INFO_BYTES 984
#define DM_USER_SECTIONS_ALL 7
// Device name given to the model defaults when the printer has no settings.
#define DM_DEFAULTS_DEVICE_NAME u"DummyName"
// Printer data value holding named text 2 of the description.
#define DM_USER_MODE_DRIVER_VALUE u"SPLUserModePrinterDriver"

// A form record of GFX_GetFormRecord: the FORM_INFO_1W followed by room for
// its name (31 characters and the terminator, the spooler's longest).
#define GFX_FORM_NAME_UNITS 32
#define GFX_FORM_RECORD_BYTES (sizeof(FORM_INFO_1W) + GFX_FORM_NAME_UNITS * sizeof(WCHAR))
#if UINTPTR_MAX > 0xFFFFFFFFu
static_assert(GFX_FORM_RECORD_BYTES == 104, "a form record is the 40-byte form and its name");
#endif

// Order of the six values of GFX_GetFormGeometry.
enum {
  GFX_GEOMETRY_WIDTH = 0,
  GFX_GEOMETRY_HEIGHT = 1,
  GFX_GEOMETRY_LEFT = 2,
  GFX_GEOMETRY_TOP = 3,
  GFX_GEOMETRY_RIGHT = 4,
  GFX_GEOMETRY_BOTTOM = 5,
  GFX_GEOMETRY_COUNT = 6,
};

// ---- units ----

// Tenths of a millimetre as thousandths (exact; saturates at the LONG range).
inline LONG DM_TenthMmToThousandthMm(LONG tenths) {
  const long long v = static_cast<long long>(tenths) * 100;
  if (v > 0x7FFFFFFFLL) return 0x7FFFFFFF;
  if (v < -0x7FFFFFFFLL - 1) return -0x7FFFFFFF - 1;
  return static_cast<LONG>(v);
}
// Thousandths of a millimetre as tenths, cutting off the rest (the form
// table's answers in the model's units).
inline LONG DM_ThousandthMmToTenthMm(LONG thousandths) { return thousandths / 100; }
// Thousandths of a millimetre as tenths, rounding half up ((v + 50) / 100;
// negative values round half away from zero).
inline LONG DM_ThousandthMmToTenthMmRounded(LONG thousandths) {
  const long long v = thousandths;
  return static_cast<LONG>(v >= 0 ? (v + 50) / 100 : (v - 50) / 100);
}

// ---- services of the settings stores ----
//
// The printer's current settings are read and kept through the printer-data
// chunks, the per-printer identifier, the per-user settings record, the
// second-buffer conversion, the model defaults and the trace log. Those
// operations plug in here with their own signatures; an entry left NULL
// counts as an operation that fails (a reader finds nothing, a writer writes
// nothing), so that the settings fall back to what can still be had.
struct DM_SETTINGS_SERVICES {
  // Chunked printer data by kind: without a buffer *size receives the stored
  // size (0 when there is none); with one, the stored bytes (at most *size).
  // 1 on success.
  int (*readChunksByKind)(HANDLE printer, DWORD kind, void* buffer, DWORD* size);
  int (*writeChunksByKind)(HANDLE printer, const void* data, DWORD size, DWORD kind);
  // The per-printer identifier "PRNID" (16 bytes).
  int (*getPrnId)(HANDLE printer, BYTE* id);
  int (*makePrnId)(HANDLE printer, BYTE* id);
  int (*setPrnIdIfAbsent)(HANDLE printer, const BYTE* id);
  // The current user's settings record (DM_USER_SETTING_INFO_BYTES).
  int (*hasUserSettingInfo)(HANDLE printer, DDD_MODEL* model);
  int (*loadUserSettingInfo)(HANDLE printer, DDD_MODEL* model, void* record, DWORD flags, int oldLayoutMark);
  int (*saveUserSettingInfo)(HANDLE printer, DDD_MODEL* model, void* record, DWORD flags);
  int (*defaultUserSettingInfo)(HANDLE printer, DDD_MODEL* model, void* record);
  // Between a second settings buffer and a settings record.
  int (*packUserSettingInfo)(HANDLE printer, DDD_MODEL* model, const void* second, void* record);
  int (*applyUserSettingInfo)(void* second, const void* record, DWORD sections);
  // Brings a stored second buffer into the current layout: 0 converted,
  // 1 copied, 2 defaults written, -1 failure.
  int (*convertTmbInfo)(const void* source, void* output, DDD_MODEL* model);
  // Fills the model defaults into a full device mode and/or a second buffer
  // under the device name; 1 on success.
  int (*fillDefaults)(DDD_MODEL* model, void* devmode, void* second, LPCWSTR deviceName);
  // Entry and exit lines of the trace log.
  int (*traceIn)(LPCWSTR name);
  int (*traceOut)(LPCWSTR format, ...);
};

extern "C" {

// Replaces the services (copied; NULL restores the built-in set). Set them
// before the settings are used: the set is process-wide and not locked.
void DM_SetSettingsServices(const DM_SETTINGS_SERVICES* services);
// The services in use.
const DM_SETTINGS_SERVICES* DM_GetSettingsServices(void);

// ---- forms of the spooler ----

// The printer's forms (level 1) in a new array: 1 with *forms (freed by the
// caller), its byte size in *bytesNeeded and the form count in *count (both
// may be NULL); 3 when the spooler answers the size query with anything but
// ERROR_INSUFFICIENT_BUFFER (a success means it has no forms) or fails the
// second call; 10 for a missing printer or output, or when memory runs out.
WORD DM_EnumForms(HANDLE printer, FORM_INFO_1W** forms, DWORD* bytesNeeded, DWORD* count);
// TRUE when form `formNumber` exists and is built-in (flag bit 0).
BOOL DM_IsBuiltinForm(HANDLE printer, DWORD formNumber);
// TRUE when an option of feature 8 of the printer's model has the value
// `code`. The model is opened and closed for the call.
BOOL DM_IsModelPaperCode(HANDLE printer, DWORD code);
// 1 with a new copy of the form's name in *name; 2 when there is no form of
// that number; 3 and 10 as for DM_EnumForms. *name is NULL unless 1.
WORD DM_GetFormName(HANDLE printer, DWORD formNumber, LPWSTR* name);
// The form's name as a new text, or NULL.
LPWSTR DM_GetFormNameAlloc(HANDLE printer, DWORD formNumber);
// The model paper code of spooler form `formNumber`:
//  - 256 for the form number 256 when feature 5200 is set and dmFields
//    (feature 6) holds both DM_PAPERLENGTH and DM_PAPERWIDTH;
//  - the number itself when the form is built-in and is a model paper code;
//  - else the value of the first option of feature 8 whose paper has the
//    form's name (ignoring case); a paper without a name ends the search.
// 1 with *paperCode; 10 for a missing printer or output, or when the form's
// name cannot be had; 2 when no model paper matches; 3 when the printer's
// model cannot be opened. Either buffer may be NULL (step one then fails).
WORD DM_FormToPaperCode(HANDLE printer, const void* devmode, const void* second, DWORD formNumber,
                        WORD* paperCode);
}  // extern "C"
// The same with the printer's model already open (`model`, NULL answers 3),
// for a caller that keeps it across calls.
WORD DM_FormToPaperCodeOfModel(HANDLE printer, DDD_MODEL* model, const void* devmode, const void* second,
                               DWORD formNumber, WORD* paperCode);
extern "C" {

// ---- the printer's current settings ----

// Writes the printer-wide second settings buffer (DM_SECOND_BUFFER_BYTES) of
// the printer into `output`: the stored "PrinterData" with the current
// user's personal values, brought to the current layout, else the model
// defaults; then the enforced records of the administrator settings. 1 on
// success, 0 on failure (missing argument, no defaults). `output` must hold
// DM_SECOND_BUFFER_BYTES; nothing past them is written.
int DM_GetUpgradedPrinterSettings(HANDLE printer, void* output, DDD_MODEL* model);

// The printer-wide settings for other components (the user-interface
// library exports this name). Size first: with no buffer and *pcbSize 0,
// *pcbSize becomes DM_SECOND_BUFFER_BYTES and the answer is TRUE. With a
// buffer and *pcbSize of at least that, the settings are written into its
// first DM_SECOND_BUFFER_BYTES bytes (DM_GetUpgradedPrinterSettings with the
// printer's model) and the answer is theirs; *pcbSize is left alone. Every
// other case (no size, a buffer that is too small, no buffer with a size
// other than 0, a model that cannot be opened) answers FALSE and changes
// nothing.
PCL_EXPORT BOOL GetUpgradedPrinterData(HANDLE hPrinter, LPBYTE pBuffer, LPDWORD pcbSize);

// Writes named text 2 of the printer's model as the printer data
// "SPLUserModePrinterDriver" (REG_SZ) through a handle opened by the
// printer's name with PRINTER_ALL_ACCESS. 1 when written; 0 when the model,
// the text or the administering handle cannot be had, or the write fails.
int STORE_SetUserModePrinterDriver(HANDLE printer);
// Printer set-up and upgrade: writes "SPLUserModePrinterDriver"; with
// `store`, keeps the personal values of `second`, writes the model defaults
// of the personal values into it, stores it as "PrinterData" (the
// printer-wide copy carries default personal values) and puts the personal
// values back. 1 when all of that succeeded; 0 otherwise, and always 0
// without `store`. Once the defaults were written, the personal values are
// put back into `second` also when storing fails.
int STORE_InitPrinterSettings(HANDLE printer, void* second, DDD_MODEL* model, BOOL store);

// ---- the graphics library's form and path operations ----

// The 1-based number of the first form whose name equals `name` (ignoring
// case) when that form is built-in; 0 when it is not built-in, not found, or
// the list cannot be read.
DWORD GFX_FindBuiltinFormByName(HANDLE printer, LPCWSTR name);
// 1 with a new block of GFX_FORM_RECORD_BYTES: the FORM_INFO_1W of the form
// followed by a copy of its name (cut to 31 characters), the record's name
// pointing at that copy; 2, 3 and 10 as for DM_GetFormName.
WORD GFX_GetFormRecord(HANDLE printer, DWORD formNumber, FORM_INFO_1W** record);
// The form's width, height and imageable left, top, right and bottom in
// tenths of a millimetre (rounded), in the order of GFX_GEOMETRY_*. The form
// is found by name when one is given, else by number. 1 with the values;
// 10 without output, without name and number, or for a form too large for
// 16-bit tenths; the status of the lookup otherwise.
WORD GFX_GetFormGeometry(HANDLE printer, LPCWSTR name, DWORD formNumber, WORD* geometry);
// The folder of the printer's graphics library as a new text: its driver
// path up to and including the last "\" before the first ".DLL" (ignoring
// case) or, for a path without ".DLL", before the ".so" that ends it. NULL
// when there is no such extension or no "\" before it.
LPWSTR GFX_GetDriverFolder(HANDLE printer);
// The driver folder followed directly by named text `kind` of the printer's
// model, as a new text; NULL on failure. The model is opened for the call.
LPWSTR GFX_GetModelFilePath(HANDLE printer, DWORD kind);

}  // extern "C"
