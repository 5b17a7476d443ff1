// The driver's trace log.
//
// Both driver libraries carry the same facility, switched on by the
// settings file "pcldrv.cfg" in the library's own folder (section "LOG": the
// key "Log" holds the trace flags, and any number of "LOGOUT.DDMID=" lines
// name extra features to dump). Lines go to a text file in the trace folder
// ("<system drive>\DEBUG_LOG\WIN2000", UTIL_MakeTraceFolder) or, with
// UTIL_TRACE_DEBUGGER, to the debugger output. Each line is written in the
// system code page and ends with one line feed; the file is opened for each
// line (or held open for a dump) and every write goes to its end.
//
// Tracing never fails its caller: every routine returns a status that
// callers may ignore, and nothing is written while tracing is off. The
// state (flags, ID list, path, handle, use count) is process-wide, one set
// per copy of the core, and is used without a lock: concurrent tracing may
// interleave lines.
//
// Pass codes and other texts that the device mode keeps scrambled are never
// written: their values are shown as UTIL_TRACE_MASK.
#pragma once

#include "core/feature_table.h"
#include "win/types.h"

// ---- trace flags (key "Log") ----
#define UTIL_TRACE_ON 0x1u             // nothing is written without it
#define UTIL_TRACE_ENTRY_EXIT 0x2u     // "IN <<" and "OUT>>" lines
#define UTIL_TRACE_DEVMODE 0x4u        // public fields and single features
#define UTIL_TRACE_DMFIELDS 0x8u       // the dmFields bits
#define UTIL_TRACE_PUBLIC_IDS 0x10u    // feature dumps include IDs 1-25
#define UTIL_TRACE_PRIVATE_IDS 0x20u   // feature dumps include IDs 257-483
#define UTIL_TRACE_KIND_MASK 0x1F0000u // feature dumps only for callers of a set kind bit
#define UTIL_TRACE_DEBUGGER 0x80000000u

// ---- feature dump kinds (first argument of UTIL_TraceDevmode) ----
#define UTIL_TRACE_KIND_ENABLE_PDEV 0x10000u
#define UTIL_TRACE_KIND_RESET_PDEV 0x20000u
#define UTIL_TRACE_KIND_DOCUMENT_EVENT 0x30000u
#define UTIL_TRACE_KIND_PROPERTY_SHEETS 0x40000u
#define UTIL_TRACE_KIND_START_DOC 0x80000u
#define UTIL_TRACE_KIND_START_PAGE 0x100000u

// ---- limits ----
#define UTIL_TRACE_MAX_IDS 256          // extra IDs kept, and "LOGOUT.DDMID=" lines read
#define UTIL_TRACE_LINE_LIMIT 514       // a line of this many characters or more is dropped
#define UTIL_TRACE_MESSAGE_LIMIT 508    // longest name of UTIL_TraceIn / message of UTIL_TraceOut
#define UTIL_TRACE_LOG_VALUE_LIMIT 10   // longest "Log" value that is taken

// The library whose trace file the core writes.
#define UTIL_TRACE_LIBRARY_UI 0        // "DDI_PRNUI_TRACE_LOG.txt" (the default)
#define UTIL_TRACE_LIBRARY_GRAPHICS 1  // "DDI_UM_TRACE_LOG.txt"

// What a masked value is shown as.
#define UTIL_TRACE_MASK u"********"

extern "C" {

// Chooses the trace file of the library the core is linked into; the
// graphics library calls it at load, before any trace line. Forgets a path
// already fixed. Another value is ignored.
void UTIL_SetTraceLibrary(int library);

// Reads the settings again (UTIL_ReadTraceSettings); 1.
int UTIL_InitTraceLog(void);
// Reads "Log" of section "LOG" and the ID list. 1 when the flags and the
// list were read; 0 (flags 0: tracing off) when the settings path cannot be
// built, the value is missing, empty, longer than 10 characters or not a
// number (UTIL_ParseNumber), or the list cannot be read.
int UTIL_ReadTraceSettings(void);
// TRUE when flag UTIL_TRACE_ON is set; reads the settings on first use.
BOOL UTIL_TraceIsOn(void);
// The trace flags as read (0 while tracing is off); reads the settings on
// first use.
DWORD UTIL_GetTraceFlags(void);
// The extra ID list: its count, and the IDs copied into `ids` (at most
// `capacity`, which may be 0 with ids NULL).
DWORD UTIL_GetTraceIdList(DM_FEATURE_ID* ids, DWORD capacity);

// Formats with the platform's wvsprintfW into at most 513 characters and
// writes the line. 1 when written or when tracing is off; 0 for a NULL
// format, a longer result or a failed write.
int UTIL_TracePrintf(LPCWSTR format, ...);
// "IN <<" followed by `name`, when UTIL_TRACE_ON and UTIL_TRACE_ENTRY_EXIT
// are set. 1 when written or not asked for; 0 for a NULL name, a name of
// more than 508 characters or a failed write.
int UTIL_TraceIn(LPCWSTR name);
// "OUT>>" followed by the formatted message and a line feed (so that an
// empty line follows), when UTIL_TRACE_ON and UTIL_TRACE_ENTRY_EXIT are set.
// 1 when written or not asked for; 0 for a NULL format, a message of more
// than 508 characters or a failed write.
int UTIL_TraceOut(LPCWSTR format, ...);

// Feature dump of a caller `kind` (UTIL_TRACE_KIND_*): the title (when not
// NULL), a line of 69 hyphens, IDs 1-25 (UTIL_TRACE_PUBLIC_IDS), IDs 257-483
// (UTIL_TRACE_PRIVATE_IDS), the extra list, and a closing line of hyphens.
// Nothing when tracing is off, both buffers are missing, no ID is asked for,
// or a kind bit is set in the flags that `kind` does not share. 1 always.
int UTIL_TraceDevmode(DWORD kind, LPCWSTR title, const void* devmode, const void* second);
// One value line "[0x%04x] = [...]" in the format of the value type (read
// with DM_GetValue). ID 0 writes nothing (1); 0 when the value cannot be
// read; 1 otherwise.
int UTIL_TraceValue(DM_FEATURE_ID id, const void* devmode, const void* second);
// The public DEVMODE fields, one line each (flag UTIL_TRACE_DEVMODE).
// "lpdevmode = NULL" and 0 for a missing device mode; 1 otherwise (also when
// the flag is clear and nothing is written).
int UTIL_TraceDevmodePublic(LPCWSTR title, const void* devmode);
// One feature as "FunctionID:%d(0x%X)       = ..." (flag UTIL_TRACE_DEVMODE).
// "lpdevmode = NULL" and 0 for a missing device mode; 0 when the value
// cannot be read; 1 otherwise.
int UTIL_TraceFeature(LPCWSTR title, const void* devmode, DM_FEATURE_ID id);
// The 28 dmFields bits as "name = ON/OFF" (flag UTIL_TRACE_DMFIELDS).
// "lpDevmode = NULL" and 0 for a missing device mode; 1 otherwise.
int UTIL_TraceDmFields(LPCWSTR title, const void* devmode);

// ---- the mechanics ----

// Takes one use of the trace file, opening it on the first use (path fixed
// on first use). 1 when open or nothing to open (tracing off, debugger
// mode); 0 when the path cannot be made or the file cannot be opened.
int UTIL_OpenTraceFile(void);
// Gives one use back; the last use closes the file. 0 when a close fails.
int UTIL_CloseTraceFile(void);
// Writes one line (without its line feed). 0 for NULL, a line of 514
// characters or more, or a failed conversion, open or write; 1 otherwise.
// Writes whatever the flags say: callers test UTIL_TraceIsOn.
int UTIL_TraceWrite(LPCWSTR line);
// Fixes the trace file path as the trace folder followed by "\" and `name`;
// 1, or 0 when the folder cannot be made or the path would pass 260
// characters.
int UTIL_SetTraceFilePath(LPCWSTR name);
// The trace file path fixed so far (empty before), for the process.
LPCWSTR UTIL_GetTraceFilePath(void);
// Opens `path` for reading and writing, shared for both, created when
// missing; INVALID_HANDLE_VALUE on failure.
HANDLE UTIL_OpenTraceFileHandle(LPCWSTR path);
// The settings file path (module folder + "pcldrv.cfg") as a new text
// (UTIL_Free); NULL when the module folder cannot be had.
LPWSTR UTIL_GetTraceSettingsPath(void);
// Reads the "LOGOUT.DDMID=" lines of section "LOG" into the ID list
// (cleared first; repeated IDs kept once, lines that do not parse skipped).
// 0 when the section cannot be read.
int UTIL_ReadTraceIdList(void);

}  // extern "C"
