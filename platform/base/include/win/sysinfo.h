// The user, the computer, the program and the known folders, from the
// machine state.
#pragma once
#include "types.h"

#define UNLEN 256
#define MAX_COMPUTERNAME_LENGTH 15

// size in characters; on return the characters written with the terminator.
PCL_EXPORT BOOL GetUserNameW(LPWSTR buffer, LPDWORD size);
PCL_EXPORT BOOL GetUserNameA(LPSTR buffer, LPDWORD size);
PCL_EXPORT BOOL GetComputerNameW(LPWSTR buffer, LPDWORD size);
// The program's command line: its file name as a path of the layer, quoted
// when it holds blanks, then the arguments.
PCL_EXPORT LPWSTR GetCommandLineW(void);
PCL_EXPORT DWORD GetEnvironmentVariableW(LPCWSTR name, LPWSTR buffer, DWORD size);
PCL_EXPORT DWORD ExpandEnvironmentStringsW(LPCWSTR src, LPWSTR dst, DWORD size);

#define CSIDL_APPDATA 0x001a
#define CSIDL_LOCAL_APPDATA 0x001c
#define CSIDL_COMMON_APPDATA 0x0023
#define CSIDL_WINDOWS 0x0024
#define CSIDL_SYSTEM 0x0025
#define CSIDL_PERSONAL 0x0005
#define CSIDL_COMMON_DOCUMENTS 0x002e
#define CSIDL_FLAG_CREATE 0x8000
#define SHGFP_TYPE_CURRENT 0
PCL_EXPORT HRESULT SHGetFolderPathW(HWND owner, int folder, HANDLE token, DWORD flags, LPWSTR path);

PCL_EXPORT void OutputDebugStringW(LPCWSTR text);
PCL_EXPORT void OutputDebugStringA(LPCSTR text);
