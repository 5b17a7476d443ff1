// Processes of the machine and access tokens, as far as a driver asks
// about them: the list of running processes, each one's program file name
// and user, and impersonation of that user on the calling thread.
//
// The layer runs no other processes: the list is the machine state's
// setting "processes", entries separated by ";", each "<id> <program file
// name> <user>" (for example "4 System SYSTEM;2200 explorer.exe alice").
// Without the setting the list holds the calling program alone
// (GetCurrentProcessId, the machine's "process" name), as the machine's
// user. Impersonation changes what GetUserNameW (and every per-user answer
// of the layer, the spooler's access checks among them) gives on the
// calling thread until RevertToSelf.
#pragma once

#include "win/types.h"

#define PROCESS_VM_READ 0x0010
#define PROCESS_QUERY_INFORMATION 0x0400
#define PROCESS_QUERY_LIMITED_INFORMATION 0x1000

#define TOKEN_DUPLICATE 0x0002
#define TOKEN_IMPERSONATE 0x0004
#define TOKEN_QUERY 0x0008

// The IDs of the running processes: as many as `bytes` holds; *bytesReturned
// their size in bytes. FALSE with ERROR_INVALID_PARAMETER without an output.
PCL_EXPORT BOOL EnumProcesses(DWORD* processIds, DWORD bytes, DWORD* bytesReturned);
// A handle of a listed process (closed with CloseHandle); NULL with
// ERROR_INVALID_PARAMETER for an ID that is not running.
PCL_EXPORT HANDLE OpenProcess(DWORD access, BOOL inheritHandle, DWORD processId);
// The program's file name (module NULL: the main module) copied into name
// (at most size - 1 characters, terminated); its length, 0 with
// ERROR_INVALID_HANDLE for a handle that is not a process.
PCL_EXPORT DWORD GetModuleBaseNameW(HANDLE process, HMODULE module, LPWSTR name, DWORD size);
// The access token of the process's user (closed with CloseHandle).
PCL_EXPORT BOOL OpenProcessToken(HANDLE process, DWORD access, HANDLE* token);
// The calling thread takes the token's user until RevertToSelf; FALSE with
// ERROR_INVALID_HANDLE for a handle that is not a token.
PCL_EXPORT BOOL ImpersonateLoggedOnUser(HANDLE token);
// The calling thread runs as the process's own user again. TRUE.
PCL_EXPORT BOOL RevertToSelf(void);
