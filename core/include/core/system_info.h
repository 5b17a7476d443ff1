// The running operating system, temporary files, deletion and read-only
// mapping of whole files.
#pragma once

#include "win/types.h"

// Operating-system classes of UTIL_GetOsClass.
#define UTIL_OS_WIN95 257       // Windows 95
#define UTIL_OS_WIN98 258       // Windows 98 and Me
#define UTIL_OS_NT_OLD 512      // Windows NT before 4.0
#define UTIL_OS_NT4 513         // Windows NT 4.0
#define UTIL_OS_WIN2000 514     // Windows 2000 or later
#define UTIL_OS_OTHER 0         // any other platform

// Default prefix of the driver's temporary files.
#define UTIL_TEMP_PREFIX u"QZP"
// Sub folder of the user's temporary folder that holds only the driver's files.
#define UTIL_TEMP_SUBFOLDER u"pcldrv"

extern "C" {

// Writes the class of the running system (UTIL_OS_*); 1, or -1 when the
// version cannot be read (or osClass is NULL).
int UTIL_GetOsClass(DWORD* osClass);
// 0 for Windows 95 and NT 4.0 or older; 1 (code set to 512 when not NULL)
// for any other class; -1 when the class cannot be read.
int UTIL_IsModernWindows(DWORD* code);
// TRUE when the running system is at least major.minor.
BOOL UTIL_IsOsVersionAtLeast(DWORD major, DWORD minor);
// UTIL_IsOsVersionAtLeast(5, 1), asked once per process.
BOOL UTIL_IsWindowsXPOrLater(void);
// UTIL_IsOsVersionAtLeast(6, 0), asked once per process.
BOOL UTIL_IsWindowsVistaOrLater(void);

// Creates a new empty temporary file with a unique name and writes its path
// into `path` (MAX_PATH characters); `prefix` NULL takes UTIL_TEMP_PREFIX.
// Tried in "<temp>\pcldrv\" (created when missing), then the Windows folder,
// the system folder and the current folder. 1 on success; 0 with an empty
// path when every folder fails or path is NULL.
int UTIL_MakeTempFileName(LPWSTR path, LPCWSTR prefix);
// Called with a temporary file's name before the file is made.
typedef void (*UTIL_TEMP_NAME_HOOK)(LPCWSTR name, void* context);
// Creates a new temporary file with a unique name in the folders
// UTIL_MakeTempFileName tries, and returns it open for reading and writing,
// not shared (the caller closes it), its path in `path` (MAX_PATH
// characters). `beforeCreate`, when not NULL, is called with each name
// before the file is made with it (with `context`), so that the caller can
// record the name where a later run finds it even when this process dies
// the next moment; a name taken meanwhile is passed over for the next one.
// INVALID_HANDLE_VALUE with an empty path when every folder fails or path
// is NULL.
HANDLE UTIL_CreateTempFile(LPWSTR path, LPCWSTR prefix, UTIL_TEMP_NAME_HOOK beforeCreate, void* context);
// Deletes a file; FALSE when it cannot be deleted.
BOOL UTIL_DeleteFile(LPCWSTR path);
// Maps a whole file read-only. On 1, *view is what UnmapViewOfFile takes
// (the caller unmaps it), *base the first byte (the same address) and *size,
// when asked, the byte count; no handle stays open. 0 on any failure (a
// missing file, an empty file, a file of 4 GiB or more), the outputs then
// cleared.
int UTIL_MapFileReadOnly(LPCWSTR path, LPVOID* view, const BYTE** base, DWORD* size);

}  // extern "C"
