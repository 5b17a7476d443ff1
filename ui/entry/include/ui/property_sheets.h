// The document and device property sheets: the sheet made from the
// printer's stored settings and the application's device mode, its pages
// handed to the common property-sheet UI, and the result written back
// (device mode, settings bundle, per-user and printer-wide stores).
#pragma once

#include "ui/framework/window_record.h"
#include "win/compstui.h"
#include "win/drvui.h"
#include "win/types.h"

// The common UI's library and entry point, bound by name.
#define UI_COMMON_UI_LIBRARY u"compstui.dll"
#define UI_COMMON_UI_ENTRY "CommonPropertySheetUIW"

// The sheet's icon in the common UI's header.
#define UI_SHEET_ICON_ID 64082

// User paper slots: width 5889 + n and height 5909 + n, tenths of a mm.
#define UI_USER_PAPER_SLOTS 20
#define UI_USER_PAPER_WIDTH_BASE 5889
#define UI_USER_PAPER_HEIGHT_BASE 5909

extern "C" {

// Runs the common UI: loads it by name, calls CommonPropertySheetUIW with
// the four arguments and frees it again. Its answer, or -1 when the
// library or the entry point is missing.
LONG UI_RunCommonSheet(HWND window, PFNPROPSHEETUI callback, LPARAM parameter, DWORD* result);

// A sheet record over a new sheet state from the printer's settings, with
// the application's device mode (`appBytes` bytes, may be NULL) merged in.
// NULL on failure, with nothing left allocated.
UI_SHEET* UI_CreateSheet(HANDLE printer, const void* appDevmode, DWORD appBytes);
// Frees a sheet record and its state (the model, texts, lists, blocks).
void UI_FreeSheet(UI_SHEET* sheet);

// The common UI's callback for a sheet of `kind` (UI_SHEET_DEVICE or
// UI_SHEET_DOCUMENT): initialise, information header, destroy, set result.
LONG UI_BuildPropertySheet(int kind, PROPSHEETUI_INFO* info, LPARAM lParam);

// The document sheet's result: with CPSUI_OK and DM_UPDATE or DM_COPY in
// the header's mode, the device mode goes to the header's output and the
// settings bundle and user settings to their stores. 1, or -1 when the
// printer cannot be opened to store them.
LONG UI_ApplyDocumentSheet(PROPSHEETUI_INFO* info, const SETRESULT_INFO* result);
// The device sheet's result: the printer-wide settings and the user
// settings stored, unless a newer configuration is stored already. TRUE.
BOOL UI_ApplyDeviceSheet(PROPSHEETUI_INFO* info);

// The common UI's callbacks the exports hand it.
LONG UI_DocumentSheetCallback(PROPSHEETUI_INFO* info, LPARAM lParam);
LONG UI_DeviceSheetCallback(PROPSHEETUI_INFO* info, LPARAM lParam);

// The export workers.
LONG UI_DocumentPropertySheets(PROPSHEETUI_INFO* info, LPARAM lParam);
LONG UI_DevicePropertySheets(PROPSHEETUI_INFO* info, LPARAM lParam);
BOOL UI_PrinterProperties(HWND window, HANDLE printer);
LONG UI_DocumentProperties(HWND window, HANDLE printer, LPWSTR deviceName, PDEVMODEW output, PDEVMODEW input,
                           DWORD mode);
LONG UI_AdvancedDocumentProperties(HWND window, HANDLE printer, LPWSTR deviceName, PDEVMODEW output,
                                   PDEVMODEW input);

}  // extern "C"
