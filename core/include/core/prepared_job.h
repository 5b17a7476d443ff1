// Sending a job file prepared earlier (a PJL/PDL file on disk, such as a
// form to be registered on the device) straight to a printer.
//
// The file's own job header is replaced by one built from the current
// settings, its page data is copied, and its trailer is replaced by the
// driver's own unless the file already ends the way the device expects (a
// job information block of job type "FORMREGISTRATION" on devices with
// device flag 18). What the file holds beyond the lines named here is not
// looked at: the device interprets it.
#pragma once

#include "core/ddd_model.h"
#include "win/types.h"

// Kinds of prepared job file.
#define JOB_FILE_KIND_PL 1         // the first language line begins with "@PL>"
#define JOB_FILE_KIND_ENTER 2      // it begins with "@PJL ENTER LANGUAGE="
#define JOB_FILE_KIND_INFO_END 3   // kind 1 or 2 whose tail ends its job information block

// Longest line the parser reads, and the tail it looks at from the end.
#define JOB_FILE_LINE_MAX 1024
#define JOB_FILE_TAIL_MAX 1024
// Reads of the page data are at most this large.
#define JOB_FILE_COPY_CHUNK 512

// Results of JOB_PrintJobFile.
#define JOB_FILE_SENT 0
#define JOB_FILE_FAILED (-1)
#define JOB_FILE_CANNOT_OPEN (-2)

// What the parser finds.
struct JOB_FILE_LAYOUT {
  int kind;             // JOB_FILE_KIND_*
  DWORD dataStart;      // just after the language line
  DWORD lastUel;        // offset of the ESC of the file's last ESC "%-12345X"
  DWORD size;           // the file's size
};

extern "C" {

// Sends the file at `path` to the printer as a job of its own. The account
// prompt runs first when `prompt` is set. JOB_FILE_SENT, JOB_FILE_CANNOT_OPEN
// when the file cannot be opened, JOB_FILE_FAILED on any other failure (the
// printer's job is then aborted: nothing partial reaches the device).
int JOB_PrintJobFile(DDD_MODEL* model, void* devmode, void* second, LPCWSTR path, LPCWSTR printerName,
                     LPCWSTR portName, BOOL prompt);
// Parses an open file. TRUE with the layout; FALSE when a line is longer
// than JOB_FILE_LINE_MAX, no language line is found, the tail holds a NUL,
// or no ESC "%-12345X" lies within its last JOB_FILE_TAIL_MAX bytes.
BOOL JOB_ParseJobFile(HANDLE file, JOB_FILE_LAYOUT* layout);

}  // extern "C"
