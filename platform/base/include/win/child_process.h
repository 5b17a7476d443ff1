// Starting another program and waiting for it to end.
//
// A program is started from an argument vector, never from a command line
// and never through a shell: each argument reaches the program as one
// argument, whatever blanks, quotes or shell characters it holds. The child
// inherits the environment (the system root among it) and the standard
// streams; it runs as a host process of its own.
#pragma once
#include "types.h"

#define STILL_ACTIVE 259

struct PROCESS_INFORMATION {
  HANDLE hProcess;
  HANDLE hThread;  // always NULL: the layer hands out no thread of another process
  DWORD dwProcessId;
  DWORD dwThreadId;
};
typedef PROCESS_INFORMATION* LPPROCESS_INFORMATION;

// Starts the program file `applicationPath` (a path of the layer) with
// `argv`, a list of arguments ended by NULL whose first entry is the name
// the program sees for itself (NULL or an empty list: the path). `flags` is
// reserved (0). On success fills `info` (hProcess waits with
// WaitForSingleObject, is read with GetExitCodeProcess and closed with
// CloseHandle) and answers TRUE. FALSE with ERROR_INVALID_PARAMETER without
// a path or `info`, ERROR_FILE_NOT_FOUND for a path that names no file,
// ERROR_ACCESS_DENIED for a file that cannot be run, ERROR_BAD_EXE_FORMAT
// for a file the host cannot start.
PCL_EXPORT BOOL CreateProcessVectorW(LPCWSTR applicationPath, const LPCWSTR* argv, DWORD flags,
                                     LPPROCESS_INFORMATION info);
// The exit code of a started program: STILL_ACTIVE while it runs; a program
// ended by a signal answers 128 plus the signal's number, as a shell does.
// FALSE with ERROR_INVALID_HANDLE for a handle that is no started program.
PCL_EXPORT BOOL GetExitCodeProcess(HANDLE process, LPDWORD exitCode);
