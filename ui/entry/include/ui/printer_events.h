// What the library does when the spooler installs, connects, deletes or
// upgrades a printer: the per-printer identifier, the spooler forms of the
// model's papers, the printer-wide settings and the settings bundle in the
// current format.
#pragma once

#include "core/ddd_model.h"
#include "win/types.h"
#include "win/drvui.h"

#define UI_FORM_CUSTOM_WIDTH 210000    // thousandths of a millimetre
#define UI_FORM_CUSTOM_HEIGHT 297000
#define UI_FAX_LIST_BASE_SIZE 1442     // fax send list: header
#define UI_FAX_LIST_ENTRY_SIZE 742     // and one entry
#define UI_DESKTOP_PROCESS u"explorer.exe"
#define UI_LOCAL_ONLY_SUFFIX u",LocalOnly"
#define UI_MAX_PROCESS_IDS 4096

extern "C" {

// DrvPrinterEvent's worker: events 1 to 4 (PRINTER_EVENT_*); any other
// does nothing. A printer or model that cannot be opened ends the event
// quietly. Always TRUE.
BOOL UI_PrinterEvent(LPCWSTR printerName, int event, DWORD flags, LPARAM param);

// DrvUpgradePrinter's worker: level 1 with a printer name, else FALSE and
// ERROR_INVALID_PARAMETER. TRUE when the settings were migrated.
BOOL UI_UpgradePrinter(DWORD level, LPBYTE info);

// Adds a spooler form for every paper of the model the spooler does not
// know yet (by name; papers of code 256 and built-in forms are skipped).
// TRUE when every missing form could be added.
BOOL UI_RegisterModelForms(HANDLE printer, DDD_MODEL* model);
// Adds the form `name` for the paper record (a custom paper code: A4 size,
// no margins taken from the record's size). TRUE when AddFormW succeeds.
BOOL UI_AddModelForm(HANDLE printer, const DDD_RECORD* paper, WORD paperCode, LPCWSTR name);

// Brings the stored settings of the printer into the current format
// (`full`), then sets up the font substitution table. TRUE when done.
BOOL UI_MigratePrinterSettings(HANDLE printer, DDD_MODEL* model, BOOL full);

// Opens the printer in the name of the interactive user (the owner of the
// desktop process "explorer.exe"), the name cut at ",LocalOnly". TRUE with
// *handle when opened.
BOOL UI_OpenPrinterAsDesktopUser(LPCWSTR printerName, HANDLE* handle, DWORD access);

}  // extern "C"
