// Which window shows a document sheet: the printers folder's "Printing
// Preferences" window or an application's print set-up.
#pragma once

#include "win/types.h"
#include "win/window.h"

// Host kinds answered by UI_DetectHostWindow.
#define UI_HOST_UNKNOWN 0            // checked, and no title matched
#define UI_HOST_APPLICATION 1        // not checked, or an application's sheet
#define UI_HOST_PREFS_OWN_TITLE 2    // printers folder, found by resource string 751
#define UI_HOST_PREFS_BUILTIN 3      // printers folder, found by the built-in title list
#define UI_HOST_PREFS_SYSTEM_TITLE 4 // printers folder, found by the system's own title text

// Sheet kind flag of the printers folder's document sheet.
#define UI_SHEET_FLAG_PRINTERS_FOLDER 0x10

#define UI_IDS_PREFS_TITLE 751         // the library's own "Printing Preferences" text
#define UI_IDS_SYSTEM_PREFS_TITLE 15380  // the same text in the system's printui.dll
#define UI_TITLE_CHARS 260

extern "C" {

// The host kind of the sheet whose window is `window` (see UI_HOST_*):
// the frame window is the last one in the GetParent chain that still has
// a parent, and its title is compared with the driver's own title text,
// the built-in list and the system's title text, in that order. Before
// Windows XP only a top window of the module "SHELL32" is looked at; from
// Windows XP on only a sheet with UI_SHEET_FLAG_PRINTERS_FOLDER. A printer
// name that itself contains the text does not count (UI_TitleContains).
WORD UI_DetectHostWindow(HWND window, LPCWSTR printerName, DWORD sheetFlags);

// TRUE when `title` contains `pattern`; when `printerName` contains the
// pattern too, the title must contain it a second time after the end of
// the first occurrence. FALSE for a NULL or empty title or pattern; a NULL
// printer name contains nothing.
BOOL UI_TitleContains(LPCWSTR title, LPCWSTR pattern, LPCWSTR printerName);

// The number of built-in titles and title n (0-based; NULL past the end).
DWORD UI_GetBuiltinTitleCount(void);
LPCWSTR UI_GetBuiltinTitle(DWORD index);

}  // extern "C"
