// Questions the spooler and applications ask without a sheet: device
// capabilities, the colour profile, device-mode conversion, the print
// query, document properties without a sheet; and the directory-service
// properties published after the device sheet.
//
// The exported entry points (pclui.so) are these workers inside the export
// frame (ui/export_frame.h).
#pragma once

#include <cstdarg>

#include "win/types.h"
#include "win/drvui.h"

#define UI_SHORT_DEVMODE_SIZE 1604   // public and private part
#define UI_PUBLIC_DEVMODE_SIZE 220   // the public part alone
#define UI_INVALID_DEVMODE_TEXT u"Invalid DEVMODE structure."

// Features read here.
#define UI_FEATURE_DRIVER_EXTRA 5
#define UI_FEATURE_OUTPUT_SIZE_BY_ALLOCATION 1341
#define UI_FEATURE_DUPLEX_UNIT 4103
#define UI_FEATURE_STAPLER_1 4101
#define UI_FEATURE_STAPLER_2 4116
#define UI_FEATURE_STAPLER_3 4359
#define UI_FEATURE_FINISHER_KIND 5134

#define UI_HEADER_FIELD_COLOUR_PROFILE 13

extern "C" {

// DrvDeviceCapabilities: the core's capability answer (CAPS_DeviceCapabilities)
// for the printer, capability, output and device mode; the device name is
// not used. -1 (GDI_ERROR) on failure.
DWORD UI_DeviceCapabilities(HANDLE printer, LPCWSTR deviceName, WORD capability, PVOID output,
                            const DEVMODEW* devmode);

// DrvQueryColorProfile: only the device-profile query (mode 0) with every
// pointer given. The profile is the file name in header text 13 of the
// printer's model. A *size smaller than the name's bytes with its
// terminator stores the needed size, ERROR_INSUFFICIENT_BUFFER and FALSE;
// otherwise the name is copied, *flags becomes QCP_PROFILEDISK and TRUE.
// Any other refusal is FALSE with the last error untouched.
BOOL UI_QueryColorProfile(HANDLE printer, const DEVMODEW* devmode, ULONG queryMode, PVOID profileData, ULONG* size,
                          ULONG* flags);

// DrvConvertDevMode: ERROR_INVALID_PARAMETER and FALSE without a printer
// name or size; a size below 1,604 stores 1,604, ERROR_INSUFFICIENT_BUFFER
// and FALSE (every mode); a printer or model that cannot be opened,
// ERROR_INVALID_PARAMETER and FALSE; otherwise the core's DM_ConvertDevMode,
// TRUE unless it answers -1 or -2.
BOOL UI_ConvertDevMode(LPCWSTR printerName, const DEVMODEW* input, DEVMODEW* output, LONG* size, DWORD mode);

// DevQueryPrintEx: TRUE without a device mode or when the core accepts it
// (DM_CheckQueryPrintFeatures); otherwise "Invalid DEVMODE structure." into
// the caller's error buffer (UI_FormatErrorText), its needed length into
// cchNeeded, FALSE. FALSE with ERROR_INVALID_PARAMETER for no record.
BOOL UI_DevQueryPrintEx(DEVQUERYPRINT_INFO* info);

// Document properties without a sheet (for DrvDocumentPropertySheets
// and DrvDocumentProperties without DM_PROMPT): 1,604 (the size) for mode
// 0 or no output, -1 for a mode without DM_UPDATE/DM_COPY or any failure,
// 1 when the output was written.
LONG UI_DocumentPropertiesNoSheet(DOCUMENTPROPERTYHEADER* header);

// The directory-service properties of the printer under its data key
// "DsDriver": "printDuplexSupported" and "printStaplingSupported", one
// byte each, from the printer-wide settings `second` (5,452 bytes). TRUE
// when both were written.
BOOL UI_PublishDsProperties(HANDLE printer, const void* second);

// Formats into `buffer` (at most length - 1 characters, always terminated
// when length > 0): "%!" the resource string of the next argument's number
// (at most 256 characters, from `module`), "%X"/"%x" hexadecimal, "%u",
// "%d", "%s" a text (nothing for NULL), "%c" one character; "%" with any
// other character copies that character. Every argument is a 32-bit number
// except "%s" (a wide text). *needed (when given) is the full result's
// length with the terminator, also past the buffer. The characters written.
DWORD UI_FormatErrorText(HMODULE module, LPWSTR buffer, DWORD length, DWORD* needed, LPCWSTR format, ...);
DWORD UI_FormatErrorTextV(HMODULE module, LPWSTR buffer, DWORD length, DWORD* needed, LPCWSTR format, va_list args);

}  // extern "C"
