// The common property-sheet UI that printer drivers show their pages
// through: a library loaded by name ("compstui.dll") whose one entry point
// runs a sheet over a caller's callback, and the callbacks each side gives
// the other. Declarations are this layer's own, made for what the driver
// uses; the stand-in library lives in host/compstui.
#pragma once

#include "win/types.h"

// Reasons of a PFNPROPSHEETUI call.
#define PROPSHEETUI_REASON_INIT 0
#define PROPSHEETUI_REASON_GET_INFO_HEADER 1
#define PROPSHEETUI_REASON_DESTROY 2
#define PROPSHEETUI_REASON_SET_RESULT 3

// Functions of the common UI's callback (PFNCOMPROPSHEET).
#define CPSFUNC_ADD_HPROPSHEETPAGE 0  // lParam1: a page handle; answers a handle of the common UI
#define CPSFUNC_SET_RESULT 13         // lParam1: a page handle of the sheet; lParam2: the result

// Results.
#define CPSUI_CANCEL 0
#define CPSUI_OK 1
#define CPSUI_RESTARTWINDOWS 2
#define CPSUI_REBOOTSYSTEM 3

// Error answers of CommonPropertySheetUIW.
#define ERR_CPSUI_GETLASTERROR (-1)

// Information header flags.
#define PSUIHDRF_OBSOLETE 0x0001
#define PSUIHDRF_PROPTITLE 0x0002   // the title is a printer name: "<title> Properties"
#define PSUIHDRF_EXACTTITLE 0x0004  // the title is shown as it is given
#define PSUIHDRF_NOAPPLYNOW 0x0010  // the sheet has no Apply button

// Device property header flags.
#define DPS_NOPERMISSION 0x0001

typedef LONG_PTR (*PFNCOMPROPSHEET)(HANDLE hComPropSheet, UINT function, LPARAM lParam1, LPARAM lParam2);

struct PROPSHEETUI_INFO {
  WORD cbSize;
  WORD Version;
  WORD Flags;
  WORD Reason;  // PROPSHEETUI_REASON_*
  HANDLE hComPropSheet;
  PFNCOMPROPSHEET pfnComPropSheet;
  LPARAM lParamInit;  // the parameter given to CommonPropertySheetUIW
  ULONG_PTR UserData;  // the caller's, kept between calls
  ULONG_PTR Result;
};

typedef LONG (*PFNPROPSHEETUI)(PROPSHEETUI_INFO* info, LPARAM lParam);

struct PROPSHEETUI_INFO_HEADER {
  WORD cbSize;
  WORD Flags;
  LPWSTR pTitle;
  HWND hWndParent;
  HINSTANCE hInst;
  ULONG_PTR IconID;
};

// What the result call carries (lParam of reason SET_RESULT).
struct SETRESULT_INFO {
  WORD cbSize;
  WORD wReserved;
  HANDLE hSetResult;
  LRESULT Result;
};

// The header of a device sheet: what the spooler hands the driver.
struct DEVICEPROPERTYHEADER {
  WORD cbSize;
  WORD Flags;
  HANDLE hPrinter;
  LPWSTR pszPrinterName;
};

// The entry point of the library, bound by this name.
typedef LONG (*PFN_CommonPropertySheetUIW)(HWND hWndOwner, PFNPROPSHEETUI pfnPropSheetUI, LPARAM lParam,
                                           LPDWORD pResult);
