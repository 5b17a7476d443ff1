// The print spooler: printers, printer drivers, printer data, forms and RAW
// jobs, kept in the registry (HKEY_LOCAL_MACHINE) and below the system root.
//
// Where things live:
//   SYSTEM\CurrentControlSet\Control\Print\Printers\<printer>   attributes,
//       "Default DevMode" (the printer-wide device mode, exact bytes) and the
//       printer data below the sub key "PrinterDriverData"
//   ...\Print\Environments\<environment>\Drivers\Version-<n>\<driver>  the
//       files of a driver as they were given to AddPrinterDriverW
//   ...\Print\Forms     user and printer forms (one value per form)
//   ...\Print\Jobs      one sub key per RAW job
//   HKEY_CURRENT_USER\Printers\DevModePerUser   the user's device modes
//   <system folder>\spool\drivers\x64\3\        the driver folder (W32X86 for
//       "Windows NT x86", another number for another driver version)
//   <system folder>\spool\PRINTERS\<job>.job    the bytes of a RAW job
//
// Buffers of the Get/Enum functions follow the usual size protocol: a
// buffer that is too small (also none with size 0) answers FALSE with
// ERROR_INSUFFICIENT_BUFFER and the needed size; texts and device modes are
// placed in the caller's buffer after the structures and the structures
// point at them. Nothing is ever written past the size the caller gives.
// The printer-data functions answer error codes (ERROR_MORE_DATA with the
// needed size when the data does not fit).
//
// Printer and form names are compared without case. A printer name holds no
// "\" or ","; a form name no "\" and at most 31 characters. A printer name
// given to OpenPrinterW may end in ",LocalOnly" or ",LocalsplOnly", which
// names the same local printer.
#pragma once
#include "win/types.h"

#ifndef PCL_ACCESS_RIGHTS_DEFINED
#define PCL_ACCESS_RIGHTS_DEFINED
typedef DWORD ACCESS_MASK;
#endif
#ifndef DELETE
#define DELETE 0x00010000
#endif
#ifndef READ_CONTROL
#define READ_CONTROL 0x00020000
#endif
#ifndef WRITE_DAC
#define WRITE_DAC 0x00040000
#endif
#ifndef WRITE_OWNER
#define WRITE_OWNER 0x00080000
#endif
#ifndef STANDARD_RIGHTS_REQUIRED
#define STANDARD_RIGHTS_REQUIRED 0x000F0000
#endif
#ifndef STANDARD_RIGHTS_READ
#define STANDARD_RIGHTS_READ READ_CONTROL
#endif
#ifndef STANDARD_RIGHTS_WRITE
#define STANDARD_RIGHTS_WRITE READ_CONTROL
#endif
#ifndef STANDARD_RIGHTS_EXECUTE
#define STANDARD_RIGHTS_EXECUTE READ_CONTROL
#endif
#ifndef MAXIMUM_ALLOWED
#define MAXIMUM_ALLOWED 0x02000000
#endif
#ifndef GENERIC_READ
#define GENERIC_READ 0x80000000UL
#endif
#ifndef GENERIC_WRITE
#define GENERIC_WRITE 0x40000000UL
#endif
#ifndef GENERIC_EXECUTE
#define GENERIC_EXECUTE 0x20000000UL
#endif
#ifndef GENERIC_ALL
#define GENERIC_ALL 0x10000000
#endif

// ---- access rights ----
#define SERVER_ACCESS_ADMINISTER 0x00000001
#define SERVER_ACCESS_ENUMERATE 0x00000002
#define PRINTER_ACCESS_ADMINISTER 0x00000004
#define PRINTER_ACCESS_USE 0x00000008
#define PRINTER_ACCESS_MANAGE_LIMITED 0x00000040
#define PRINTER_ALL_ACCESS (STANDARD_RIGHTS_REQUIRED | PRINTER_ACCESS_ADMINISTER | PRINTER_ACCESS_USE)
#define PRINTER_READ (STANDARD_RIGHTS_READ | PRINTER_ACCESS_USE)
#define PRINTER_WRITE (STANDARD_RIGHTS_WRITE | PRINTER_ACCESS_USE)
#define PRINTER_EXECUTE (STANDARD_RIGHTS_EXECUTE | PRINTER_ACCESS_USE)
static_assert(PRINTER_ALL_ACCESS == 0xF000C, "PRINTER_ALL_ACCESS is 0xF000C");

// ---- EnumPrintersW flags ----
#define PRINTER_ENUM_DEFAULT 0x00000001
#define PRINTER_ENUM_LOCAL 0x00000002
#define PRINTER_ENUM_CONNECTIONS 0x00000004
#define PRINTER_ENUM_FAVORITE 0x00000004
#define PRINTER_ENUM_NAME 0x00000008
#define PRINTER_ENUM_REMOTE 0x00000010
#define PRINTER_ENUM_SHARED 0x00000020
#define PRINTER_ENUM_NETWORK 0x00000040
#define PRINTER_ENUM_EXPAND 0x00004000
#define PRINTER_ENUM_CONTAINER 0x00008000
#define PRINTER_ENUM_ICON8 0x00800000

// ---- printer attributes and status ----
#define PRINTER_ATTRIBUTE_QUEUED 0x00000001
#define PRINTER_ATTRIBUTE_DIRECT 0x00000002
#define PRINTER_ATTRIBUTE_DEFAULT 0x00000004
#define PRINTER_ATTRIBUTE_SHARED 0x00000008
#define PRINTER_ATTRIBUTE_NETWORK 0x00000010
#define PRINTER_ATTRIBUTE_HIDDEN 0x00000020
#define PRINTER_ATTRIBUTE_LOCAL 0x00000040
#define PRINTER_ATTRIBUTE_ENABLE_DEVQ 0x00000080
#define PRINTER_ATTRIBUTE_KEEPPRINTEDJOBS 0x00000100
#define PRINTER_ATTRIBUTE_DO_COMPLETE_FIRST 0x00000200
#define PRINTER_ATTRIBUTE_WORK_OFFLINE 0x00000400
#define PRINTER_ATTRIBUTE_ENABLE_BIDI 0x00000800
#define PRINTER_ATTRIBUTE_RAW_ONLY 0x00001000
#define PRINTER_ATTRIBUTE_PUBLISHED 0x00002000

#define PRINTER_STATUS_PAUSED 0x00000001
#define PRINTER_STATUS_ERROR 0x00000002
#define PRINTER_STATUS_PENDING_DELETION 0x00000004
#define PRINTER_STATUS_OFFLINE 0x00000080

// ---- forms ----
#define FORM_USER 0x00000000
#define FORM_BUILTIN 0x00000001
#define FORM_PRINTER 0x00000002

// The environment of the calling program (a 32-bit build is a 32-bit
// caller on the same server), and the driver version the host installs.
// Drivers of the other processor architecture ("Windows NT x86" beside
// "Windows x64") and of other driver versions (2 to 4) can be added too.
#if UINTPTR_MAX > 0xFFFFFFFFu
#define PCL_SPOOLER_ENVIRONMENT u"Windows x64"
#else
#define PCL_SPOOLER_ENVIRONMENT u"Windows NT x86"
#endif
#define PCL_SPOOLER_DRIVER_VERSION 3

typedef void* PSECURITY_DESCRIPTOR;

// ---- structures (sizes as on the original platform's 64-bit build) ----

struct PRINTER_INFO_1W {
  DWORD Flags;  // PRINTER_ENUM_ICON8
  LPWSTR pDescription;  // "<name>,<driver>,<location>"
  LPWSTR pName;
  LPWSTR pComment;
};

struct PRINTER_INFO_2W {
  LPWSTR pServerName;  // NULL: the local machine
  LPWSTR pPrinterName;
  LPWSTR pShareName;
  LPWSTR pPortName;
  LPWSTR pDriverName;
  LPWSTR pComment;
  LPWSTR pLocation;
  LPDEVMODEW pDevMode;  // the user's device mode, else the printer's; NULL when there is none
  LPWSTR pSepFile;
  LPWSTR pPrintProcessor;
  LPWSTR pDatatype;
  LPWSTR pParameters;
  PSECURITY_DESCRIPTOR pSecurityDescriptor;  // always NULL
  DWORD Attributes;
  DWORD Priority;
  DWORD DefaultPriority;
  DWORD StartTime;
  DWORD UntilTime;
  DWORD Status;
  DWORD cJobs;
  DWORD AveragePPM;
};

struct PRINTER_INFO_4W {
  LPWSTR pPrinterName;
  LPWSTR pServerName;  // NULL: the local machine
  DWORD Attributes;
};

struct PRINTER_INFO_5W {
  LPWSTR pPrinterName;
  LPWSTR pPortName;
  DWORD Attributes;
  DWORD DeviceNotSelectedTimeout;
  DWORD TransmissionRetryTimeout;
};

// Level 8: the printer-wide device mode. Level 9: the current user's.
struct PRINTER_INFO_8W {
  LPDEVMODEW pDevMode;
};
struct PRINTER_INFO_9W {
  LPDEVMODEW pDevMode;
};

struct DRIVER_INFO_1W {
  LPWSTR pName;
};
struct DRIVER_INFO_2W {
  DWORD cVersion;
  LPWSTR pName;
  LPWSTR pEnvironment;
  LPWSTR pDriverPath;
  LPWSTR pDataFile;
  LPWSTR pConfigFile;
};
struct DRIVER_INFO_3W {
  DWORD cVersion;
  LPWSTR pName;
  LPWSTR pEnvironment;
  LPWSTR pDriverPath;
  LPWSTR pDataFile;
  LPWSTR pConfigFile;
  LPWSTR pHelpFile;        // NULL when the driver has none
  LPWSTR pDependentFiles;  // texts ended by an empty one; NULL when there are none
  LPWSTR pMonitorName;     // NULL when none
  LPWSTR pDefaultDataType; // NULL when none
};
// Level 6: level 3 and what an installation file tells of the driver.
struct DRIVER_INFO_6W {
  DWORD cVersion;
  LPWSTR pName;
  LPWSTR pEnvironment;
  LPWSTR pDriverPath;
  LPWSTR pDataFile;
  LPWSTR pConfigFile;
  LPWSTR pHelpFile;
  LPWSTR pDependentFiles;
  LPWSTR pMonitorName;
  LPWSTR pDefaultDataType;
  LPWSTR pszzPreviousNames;  // NULL: none
  FILETIME ftDriverDate;
  ULONGLONG dwlDriverVersion;
  LPWSTR pszMfgName;
  LPWSTR pszOEMUrl;
  LPWSTR pszHardwareID;
  LPWSTR pszProvider;
};
struct DRIVER_INFO_1A {
  LPSTR pName;
};
struct DRIVER_INFO_2A {
  DWORD cVersion;
  LPSTR pName;
  LPSTR pEnvironment;
  LPSTR pDriverPath;
  LPSTR pDataFile;
  LPSTR pConfigFile;
};
struct DRIVER_INFO_3A {
  DWORD cVersion;
  LPSTR pName;
  LPSTR pEnvironment;
  LPSTR pDriverPath;
  LPSTR pDataFile;
  LPSTR pConfigFile;
  LPSTR pHelpFile;
  LPSTR pDependentFiles;
  LPSTR pMonitorName;
  LPSTR pDefaultDataType;
};

// Sizes and imageable area in thousandths of a millimetre.
struct FORM_INFO_1W {
  DWORD Flags;  // FORM_USER, FORM_BUILTIN or FORM_PRINTER
  LPWSTR pName;
  SIZEL Size;
  RECTL ImageableArea;
};

struct DOC_INFO_1W {
  LPWSTR pDocName;
  LPWSTR pOutputFile;  // must be NULL: jobs go to the spool folder
  LPWSTR pDatatype;    // "RAW" or NULL
};

// A job of the spooler (GetJobW level 1). Submitted is universal time.
#define JOB_STATUS_SPOOLING 0x00000008
#define JOB_STATUS_COMPLETE 0x00001000
struct JOB_INFO_1W {
  DWORD JobId;
  LPWSTR pPrinterName;
  LPWSTR pMachineName;
  LPWSTR pUserName;
  LPWSTR pDocument;
  LPWSTR pDatatype;
  LPWSTR pStatus;  // NULL: the status word says it
  DWORD Status;
  DWORD Priority;
  DWORD Position;
  DWORD TotalPages;
  DWORD PagesPrinted;
  SYSTEMTIME Submitted;
};

struct PRINTER_DEFAULTSW {
  LPWSTR pDatatype;
  LPDEVMODEW pDevMode;
  ACCESS_MASK DesiredAccess;
};

struct PRINTER_ENUM_VALUESW {
  LPWSTR pValueName;
  DWORD cbValueName;  // bytes, with the terminator
  DWORD dwType;
  LPBYTE pData;
  DWORD cbData;
};

typedef PRINTER_INFO_1W* PPRINTER_INFO_1W;
typedef PRINTER_INFO_2W* PPRINTER_INFO_2W;
typedef PRINTER_INFO_4W* PPRINTER_INFO_4W;
typedef PRINTER_INFO_5W* PPRINTER_INFO_5W;
typedef PRINTER_INFO_8W* PPRINTER_INFO_8W;
typedef PRINTER_INFO_9W* PPRINTER_INFO_9W;
typedef DRIVER_INFO_1W* PDRIVER_INFO_1W;
typedef DRIVER_INFO_2W* PDRIVER_INFO_2W;
typedef DRIVER_INFO_3W* PDRIVER_INFO_3W;
typedef DRIVER_INFO_3A* PDRIVER_INFO_3A;
typedef DRIVER_INFO_6W* PDRIVER_INFO_6W;
typedef FORM_INFO_1W* PFORM_INFO_1W;
typedef DOC_INFO_1W* PDOC_INFO_1W;
typedef PRINTER_DEFAULTSW* PPRINTER_DEFAULTSW;
typedef PRINTER_DEFAULTSW* LPPRINTER_DEFAULTSW;
typedef PRINTER_ENUM_VALUESW* PPRINTER_ENUM_VALUESW;

#if UINTPTR_MAX > 0xFFFFFFFFu
static_assert(sizeof(PRINTER_INFO_1W) == 32, "PRINTER_INFO_1W is 32 bytes");
static_assert(sizeof(PRINTER_INFO_2W) == 136, "PRINTER_INFO_2W is 136 bytes");
static_assert(offsetof(PRINTER_INFO_2W, pDevMode) == 56, "pDevMode at 56");
static_assert(offsetof(PRINTER_INFO_2W, Attributes) == 104, "Attributes at 104");
static_assert(sizeof(PRINTER_INFO_4W) == 24, "PRINTER_INFO_4W is 24 bytes");
static_assert(sizeof(PRINTER_INFO_5W) == 32, "PRINTER_INFO_5W is 32 bytes");
static_assert(sizeof(PRINTER_INFO_8W) == 8, "PRINTER_INFO_8W is 8 bytes");
static_assert(sizeof(PRINTER_INFO_9W) == 8, "PRINTER_INFO_9W is 8 bytes");
static_assert(sizeof(DRIVER_INFO_1W) == 8, "DRIVER_INFO_1W is 8 bytes");
static_assert(sizeof(DRIVER_INFO_2W) == 48, "DRIVER_INFO_2W is 48 bytes");
static_assert(sizeof(DRIVER_INFO_3W) == 80, "DRIVER_INFO_3W is 80 bytes");
static_assert(sizeof(DRIVER_INFO_3A) == 80, "DRIVER_INFO_3A is 80 bytes");
static_assert(sizeof(DRIVER_INFO_6W) == 136, "DRIVER_INFO_6W is 136 bytes");
static_assert(offsetof(DRIVER_INFO_6W, ftDriverDate) == 88, "ftDriverDate at 88");
static_assert(sizeof(FORM_INFO_1W) == 40, "FORM_INFO_1W is 40 bytes");
static_assert(offsetof(FORM_INFO_1W, Size) == 16, "Size at 16");
static_assert(offsetof(FORM_INFO_1W, ImageableArea) == 24, "ImageableArea at 24");
static_assert(sizeof(DOC_INFO_1W) == 24, "DOC_INFO_1W is 24 bytes");
static_assert(sizeof(PRINTER_DEFAULTSW) == 24, "PRINTER_DEFAULTSW is 24 bytes");
static_assert(sizeof(PRINTER_ENUM_VALUESW) == 32, "PRINTER_ENUM_VALUESW is 32 bytes");
#endif

// ---- printers ----

// Opens a local printer by name. pDefault may be NULL (PRINTER_ACCESS_USE);
// its DesiredAccess 0 also means PRINTER_ACCESS_USE, and its data type, when
// given, must be "RAW". Administer rights (PRINTER_ACCESS_ADMINISTER, and
// DELETE, WRITE_DAC, WRITE_OWNER) are refused with ERROR_ACCESS_DENIED when
// the user is no printer administrator (plat/spooler_admin.h). Unknown or
// malformed names: ERROR_INVALID_PRINTER_NAME.
PCL_EXPORT BOOL OpenPrinterW(LPWSTR pPrinterName, HANDLE* phPrinter, PRINTER_DEFAULTSW* pDefault);
// Closes a handle; a RAW job still open on it is dropped with its file.
PCL_EXPORT BOOL ClosePrinter(HANDLE hPrinter);
// Levels 1, 2, 4, 5, 8 and 9.
PCL_EXPORT BOOL GetPrinterW(HANDLE hPrinter, DWORD Level, LPBYTE pPrinter, DWORD cbBuf, LPDWORD pcbNeeded);
// Level 2 (texts given replace the stored ones, NULL texts keep them; a
// device mode given replaces the printer's; renaming is not supported),
// level 8 (the printer's device mode) and level 9 (the user's device mode;
// NULL removes it). Levels 2 and 8 need administer rights on the handle.
// Command must be 0.
PCL_EXPORT BOOL SetPrinterW(HANDLE hPrinter, DWORD Level, LPBYTE pPrinter, DWORD Command);
// Local printers (PRINTER_ENUM_LOCAL, or PRINTER_ENUM_NAME with no name or
// this computer's "\\name") at levels 1, 2, 4 and 5, in the order of their
// names compared without case.
PCL_EXPORT BOOL EnumPrintersW(DWORD Flags, LPWSTR Name, DWORD Level, LPBYTE pPrinterEnum, DWORD cbBuf,
                              LPDWORD pcbNeeded, LPDWORD pcReturned);
// Level 2 (pServerName NULL). Needs a printer administrator; the driver
// must be installed; the port and driver names must not be empty. The
// handle has PRINTER_ALL_ACCESS. ERROR_PRINTER_ALREADY_EXISTS for a name
// in use.
PCL_EXPORT HANDLE AddPrinterW(LPWSTR pName, DWORD Level, LPBYTE pPrinter);
// Removes the printer with its data, the user's device mode and its jobs.
// Needs administer or DELETE rights on the handle.
PCL_EXPORT BOOL DeletePrinter(HANDLE hPrinter);

// ---- drivers ----

// Levels 1 to 3 and 6 of the printer's driver in pEnvironment (NULL: the
// caller's environment); ERROR_UNKNOWN_PRINTER_DRIVER when that
// environment has no driver of the name, ERROR_INVALID_ENVIRONMENT for a
// name that is no environment. Of several driver versions of one name the
// version 3 answers, else the highest. File names given without a folder
// to AddPrinterDriverW are answered as full paths in the driver folder of
// the driver's environment and version; full paths as they were given.
PCL_EXPORT BOOL GetPrinterDriverW(HANDLE hPrinter, LPWSTR pEnvironment, DWORD Level, LPBYTE pDriverInfo, DWORD cbBuf,
                                  LPDWORD pcbNeeded);
// The same in the ANSI code page (levels 1 to 3).
PCL_EXPORT BOOL GetPrinterDriverA(HANDLE hPrinter, LPSTR pEnvironment, DWORD Level, LPBYTE pDriverInfo, DWORD cbBuf,
                                  LPDWORD pcbNeeded);
// Level 1: "<system folder>\spool\drivers\<x64 or W32X86>" of the
// environment (NULL: the caller's); the driver files of version N are in its
// sub folder "N". cbBuf and the needed size are bytes. pName NULL or this
// computer's "\\name".
PCL_EXPORT BOOL GetPrinterDriverDirectoryW(LPWSTR pName, LPWSTR pEnvironment, DWORD Level, LPBYTE pDriverDirectory,
                                           DWORD cbBuf, LPDWORD pcbNeeded);
// Levels 2, 3 and 6, cVersion 2 to 4, the environments "Windows x64" and
// "Windows NT x86" (NULL: the caller's). Copies no file: it records the
// names given (full paths of the layer, "Z:\...\libx.so", or plain file
// names in the driver folder of the environment and version). Adding a
// driver of a name, environment and version already installed replaces it.
PCL_EXPORT BOOL AddPrinterDriverW(LPWSTR pName, DWORD Level, LPBYTE pDriverInfo);
// The drivers of an environment (NULL: the caller's) at levels 1 to 3 and
// 6: by driver version, then in the registry order of their names. An
// environment that no driver was ever added to is unknown to the server:
// ERROR_INVALID_ENVIRONMENT, except the caller's own, which answers no
// entries. The size protocol of GetPrinterW; *pcReturned the entries.
PCL_EXPORT BOOL EnumPrinterDriversW(LPWSTR pName, LPWSTR pEnvironment, DWORD Level, LPBYTE pDriverInfo, DWORD cbBuf,
                                    LPDWORD pcbNeeded, LPDWORD pcReturned);

// ---- printer data ----

// Values below the printer's key "PrinterDriverData". Writes and deletions
// need administer rights on the handle.
PCL_EXPORT DWORD GetPrinterDataW(HANDLE hPrinter, LPWSTR pValueName, LPDWORD pType, LPBYTE pData, DWORD nSize,
                                 LPDWORD pcbNeeded);
PCL_EXPORT DWORD SetPrinterDataW(HANDLE hPrinter, LPWSTR pValueName, DWORD Type, LPBYTE pData, DWORD cbData);
// With cbValueName and cbData both 0: the largest value name (bytes with
// the terminator) and the largest data of all values. Sizes are bytes.
PCL_EXPORT DWORD EnumPrinterDataW(HANDLE hPrinter, DWORD dwIndex, LPWSTR pValueName, DWORD cbValueName,
                                  LPDWORD pcbValueName, LPDWORD pType, LPBYTE pData, DWORD cbData, LPDWORD pcbData);
PCL_EXPORT DWORD DeletePrinterDataW(HANDLE hPrinter, LPWSTR pValueName);
// The same below any key of the printer ("PrinterDriverData",
// "PrinterDriverData\UserInfo" ...): a path of key names relative to the
// printer's key, not empty, without empty parts.
PCL_EXPORT DWORD GetPrinterDataExW(HANDLE hPrinter, LPCWSTR pKeyName, LPCWSTR pValueName, LPDWORD pType, LPBYTE pData,
                                   DWORD nSize, LPDWORD pcbNeeded);
PCL_EXPORT DWORD SetPrinterDataExW(HANDLE hPrinter, LPCWSTR pKeyName, LPCWSTR pValueName, DWORD Type, LPBYTE pData,
                                   DWORD cbData);
PCL_EXPORT DWORD EnumPrinterDataExW(HANDLE hPrinter, LPCWSTR pKeyName, LPBYTE pEnumValues, DWORD cbEnumValues,
                                    LPDWORD pcbEnumValues, LPDWORD pnEnumValues);
PCL_EXPORT DWORD DeletePrinterDataExW(HANDLE hPrinter, LPCWSTR pKeyName, LPCWSTR pValueName);

// ---- forms ----

// The built-in forms first, in the order of their paper codes (form N is
// paper code N), then the user and printer forms in the order they were
// added. Level 1 only. Built-in forms cannot be changed or deleted
// (ERROR_INVALID_PARAMETER); changes need a printer administrator; a name
// already in use: ERROR_FILE_EXISTS; a missing one: ERROR_INVALID_FORM_NAME;
// a size or imageable area that is empty or outside the sheet:
// ERROR_INVALID_FORM_SIZE.
PCL_EXPORT BOOL EnumFormsW(HANDLE hPrinter, DWORD Level, LPBYTE pForm, DWORD cbBuf, LPDWORD pcbNeeded,
                           LPDWORD pcReturned);
PCL_EXPORT BOOL GetFormW(HANDLE hPrinter, LPWSTR pFormName, DWORD Level, LPBYTE pForm, DWORD cbBuf, LPDWORD pcbNeeded);
PCL_EXPORT BOOL AddFormW(HANDLE hPrinter, DWORD Level, LPBYTE pForm);
// Changes the form named pFormName (the name in pForm is not used).
PCL_EXPORT BOOL SetFormW(HANDLE hPrinter, LPWSTR pFormName, DWORD Level, LPBYTE pForm);
PCL_EXPORT BOOL DeleteFormW(HANDLE hPrinter, LPWSTR pFormName);

// ---- RAW jobs ----

// Level 1; the data type NULL or "RAW" (else ERROR_INVALID_DATATYPE); no
// output file (ERROR_NOT_SUPPORTED). Answers the job id, 0 on failure. One
// job per handle at a time (ERROR_INVALID_PRINTER_STATE).
PCL_EXPORT DWORD StartDocPrinterW(HANDLE hPrinter, DWORD Level, LPBYTE pDocInfo);
PCL_EXPORT BOOL StartPagePrinter(HANDLE hPrinter);
PCL_EXPORT BOOL EndPagePrinter(HANDLE hPrinter);
// Appends the bytes to the job file exactly as given; every call is
// recorded with its size. Without a started document:
// ERROR_SPL_NO_STARTDOC.
PCL_EXPORT BOOL WritePrinter(HANDLE hPrinter, LPVOID pBuf, DWORD cbBuf, LPDWORD pcWritten);
// Finishes the job: its file stays in the spool folder (plat/spooler_admin.h).
PCL_EXPORT BOOL EndDocPrinter(HANDLE hPrinter);
// Drops the job of the handle and deletes its file.
PCL_EXPORT BOOL AbortPrinter(HANDLE hPrinter);
// Level 1 only (ERROR_INVALID_LEVEL): the job `JobId` of the handle's
// printer, being written or finished, with the user and machine that
// started it; ERROR_INVALID_PARAMETER for a job of no such id or of
// another printer; the size protocol of GetPrinterW.
PCL_EXPORT BOOL GetJobW(HANDLE hPrinter, DWORD JobId, DWORD Level, LPBYTE pJob, DWORD cbBuf, LPDWORD pcbNeeded);
