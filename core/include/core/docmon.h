// The document monitor client: an outside client library, installed by the
// site, with which jobs are registered before they go out and which runs its
// monitor for a job once it has been handed to the spooler.
//
// Where the client lives: HKLM "SOFTWARE\Vantrel\Harborline\Client\DocMon"
// (32-bit view). Its default value names a file that must exist; its value
// "JdmApi" names the API library by its absolute path (a bare or relative
// name is refused: the library is never looked for along a search path).
//
// The library stays loaded while any client handle is open; the use count
// is process-wide and not locked (callers are the job's own thread).
//
// Records handed to the client are little-endian byte layouts with ANSI
// texts, NUL-padded. Pointers inside them take 8 bytes in either width.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/ddd_model.h"
#include "win/types.h"

#define DOCMON_KEY_PATH "SOFTWARE\\Vantrel\\Harborline\\Client\\DocMon"
#define DOCMON_API_VALUE "JdmApi"
#define DOCMON_INSTALL_PATH_BYTES 260  // the default value
#define DOCMON_API_PATH_BYTES 128      // "JdmApi"
#define DOCMON_JOB_ID_BYTES 48         // caller's identifier buffer: client ID "." job ID
#define DOCMON_CLIENT_ID_BYTES 64      // client and job IDs are shorter than this

// Results of JOB_DocMonRegisterJob, JOB_ExecDocMon and JOB_ReleaseDocMon.
#define DOCMON_OK 1
#define DOCMON_CLIENT_FAILED 3
#define DOCMON_TOO_LONG 5
#define DOCMON_MISSING_ARGUMENT 6
#define DOCMON_UNKNOWN_KIND 7

// Request kinds.
#define DOCMON_REQUEST_PRINT 0
#define DOCMON_REQUEST_FAX 1

// What a caller hands to the registration.
struct DOCMON_CONTEXT {
  HMODULE resourceModule;
  HANDLE printer;
  DDD_MODEL* model;
  const void* devmode;  // full device mode
  const void* second;   // second settings buffer
  LPCWSTR userName;     // or NULL: the logged-on user
  LPCWSTR documentName;
  LPCWSTR portName;     // port and printer: NULL asks the spooler
  LPCWSTR printerName;
  // Which of a job's registrations this is (0 for a job registered once),
  // the number of destinations it stands for (1, or all of a fax job's
  // destinations sent as one job), and the job's fax send list (or NULL).
  // Carried for the client's caller; the request is built without them.
  DWORD registrationIndex;
  WORD registrationNumber;
  const void* faxSendList;
  // Or NULL. A direct-fax job registered more than once (one job per
  // destination) keeps its fax texts here: the first registration reads
  // them from the job's ".cw" file (which is deleted on reading) and fills
  // the record, the later ones take them from it.
  struct DOCMON_FAX_TEXTS* faxTexts;
};

struct DOCMON_FAX_TEXTS {
  DWORD kept;     // 1 once the texts below were read
  char first[33];
  char second[33];
};

// The registration's request; all texts ANSI and NUL-terminated, owned by
// the caller. Limits (bytes without the terminator): port and document 259,
// printer 255, owner 63, job text 79, fax texts 31.
struct DOCMON_REQUEST {
  WORD requestKind;  // DOCMON_REQUEST_*
  DWORD flag;        // request kind 0
  WORD jobKind;
  LPCSTR portName;
  LPCSTR documentName;
  LPCSTR jobText;    // request kind 0
  LPCSTR printerName;
  LPCSTR ownerName;
  LPCSTR faxTextA;   // request kind 1
  LPCSTR faxTextB;
  BYTE hour;         // job kind 5: the print time
  BYTE minute;
};

// DOCMON_JOB_ENTRY (812 bytes) and DOCMON_JOB_DATA (608 bytes).
#define DOCMON_ENTRY_BYTES 812
#define DOCMON_ENTRY_KIND 4
#define DOCMON_ENTRY_TIME 8
#define DOCMON_ENTRY_PORT 12
#define DOCMON_ENTRY_JOB_ID 272
#define DOCMON_ENTRY_DOCUMENT 336
#define DOCMON_ENTRY_FAX_A 596
#define DOCMON_ENTRY_FAX_B 628
#define DOCMON_ENTRY_FLAG 660
#define DOCMON_ENTRY_DELAY 664
#define DOCMON_ENTRY_JOB_TEXT 732

#define DOCMON_DATA_BYTES 608
#define DOCMON_DATA_PORT 16
#define DOCMON_DATA_PRINTER 276
#define DOCMON_DATA_OWNER 532
#define DOCMON_DATA_ENTRY_POINTER 600

// The older layout, for clients without JdmSetJdmDataEx: 536 bytes and one
// 660-byte entry.
#define DOCMON_OLD_HEAD_BYTES 536
#define DOCMON_OLD_ENTRY_BYTES 660
#define DOCMON_OLD_ENTRY_POINTER 528

// The client's entry points as this driver calls them.
typedef HANDLE (*JDM_INITIALIZE)(DWORD reserved);
typedef BOOL (*JDM_UNINITIALIZE)(HANDLE client);
typedef BOOL (*JDM_CREATE_ID)(HANDLE client, LPSTR buffer);
typedef BOOL (*JDM_SET_DATA)(HANDLE client, const void* data);
typedef BOOL (*JDM_EXEC)(HANDLE client);

extern "C" {

// Nonzero when the client can be initialised (it is released again at once).
BOOL JOB_IsDocMonAvailable(void);
// Builds the request from the settings and registers the job: the client
// handle, with the job identifier in `jobId` (at least DOCMON_JOB_ID_BYTES
// bytes); 0 on any failure. For a direct-fax job the fax texts come from the
// file that feature 1799 names (with ".cw"), which must lie in the driver's
// temporary folder; it is read once and deleted.
HANDLE JOB_RegisterWithDocMon(const DOCMON_CONTEXT* context, LPSTR jobId);
// Registers a request: DOCMON_OK with *client and the identifier, or one of
// the codes above.
int JOB_DocMonRegisterJob(HANDLE* client, LPSTR jobId, const DOCMON_REQUEST* request);
// Runs the monitor for the job and releases the client: 1, 3, or 6 without
// a handle.
int JOB_ExecDocMon(HANDLE client);
// Releases the client without running the monitor: 1, 3, 6.
int JOB_ReleaseDocMon(HANDLE client);

// Steps shared with the tests: the delay of a timed print (seconds from
// `nowSecondsOfDay` to hour:minute, the next day when not later today), and
// the older layout of one job entry (DOCMON_OLD_HEAD_BYTES +
// DOCMON_OLD_ENTRY_BYTES bytes into `out`) for job data.
DWORD JOB_DocMonDelay(DWORD hour, DWORD minute, DWORD nowSecondsOfDay);
void JOB_DocMonOldLayout(const BYTE* jobData, BYTE* out);

}  // extern "C"
