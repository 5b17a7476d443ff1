// Files, folders and paths.
//
// Paths are the original platform's paths ("C:\Windows\Temp\a.tmp"); the
// layer maps them onto the host file system below the system root (see
// plat/sysroot.h): drive letters A-Y name folders of the root, drive Z: is
// the host's "/". Names compare without regard to case only where the host
// file system does so; the driver code always uses the names it created.
#pragma once
#include "types.h"

#define GENERIC_READ 0x80000000UL
#define GENERIC_WRITE 0x40000000UL
#define FILE_SHARE_READ 0x00000001
#define FILE_SHARE_WRITE 0x00000002
#define FILE_SHARE_DELETE 0x00000004
#define CREATE_NEW 1
#define CREATE_ALWAYS 2
#define OPEN_EXISTING 3
#define OPEN_ALWAYS 4
#define TRUNCATE_EXISTING 5
#define FILE_ATTRIBUTE_READONLY 0x00000001
#define FILE_ATTRIBUTE_HIDDEN 0x00000002
#define FILE_ATTRIBUTE_SYSTEM 0x00000004
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010
#define FILE_ATTRIBUTE_ARCHIVE 0x00000020
// Neither a file nor a folder: a device, a pipe or a socket.
#define FILE_ATTRIBUTE_DEVICE 0x00000040
#define FILE_ATTRIBUTE_NORMAL 0x00000080
#define FILE_ATTRIBUTE_TEMPORARY 0x00000100
#define FILE_FLAG_DELETE_ON_CLOSE 0x04000000
#define FILE_FLAG_SEQUENTIAL_SCAN 0x08000000
#define INVALID_FILE_ATTRIBUTES ((DWORD)-1)
#define INVALID_FILE_SIZE ((DWORD)0xFFFFFFFF)
#define INVALID_SET_FILE_POINTER ((DWORD)-1)
#define FILE_BEGIN 0
#define FILE_CURRENT 1
#define FILE_END 2
#define MOVEFILE_REPLACE_EXISTING 0x00000001
#define PAGE_READONLY 0x02
#define PAGE_READWRITE 0x04
#define FILE_MAP_READ 0x0004
#define FILE_MAP_WRITE 0x0002

struct WIN32_FIND_DATAW {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
  DWORD dwReserved0;
  DWORD dwReserved1;
  WCHAR cFileName[MAX_PATH];
  WCHAR cAlternateFileName[14];
};
typedef WIN32_FIND_DATAW* LPWIN32_FIND_DATAW;

// `sa` with a security descriptor (any): a file it creates can be read and
// written by its creator alone.
PCL_EXPORT HANDLE CreateFileW(LPCWSTR name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES sa,
                              DWORD disposition, DWORD flags, HANDLE templateFile);
PCL_EXPORT BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD toRead, LPDWORD read, void* overlapped);
PCL_EXPORT BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD toWrite, LPDWORD written, void* overlapped);
PCL_EXPORT DWORD SetFilePointer(HANDLE file, LONG distance, PLONG distanceHigh, DWORD method);
PCL_EXPORT BOOL SetFilePointerEx(HANDLE file, LARGE_INTEGER distance, LARGE_INTEGER* newPos, DWORD method);
PCL_EXPORT BOOL SetEndOfFile(HANDLE file);
PCL_EXPORT BOOL FlushFileBuffers(HANDLE file);
PCL_EXPORT DWORD GetFileSize(HANDLE file, LPDWORD sizeHigh);
PCL_EXPORT BOOL GetFileSizeEx(HANDLE file, LARGE_INTEGER* size);
PCL_EXPORT BOOL GetFileTime(HANDLE file, LPFILETIME creation, LPFILETIME access, LPFILETIME write);
PCL_EXPORT BOOL SetFileTime(HANDLE file, const FILETIME* creation, const FILETIME* access, const FILETIME* write);
// Closes any handle of the layer (files, mappings, events, threads, find handles).
PCL_EXPORT BOOL CloseHandle(HANDLE object);

PCL_EXPORT BOOL DeleteFileW(LPCWSTR name);
PCL_EXPORT BOOL CopyFileW(LPCWSTR from, LPCWSTR to, BOOL failIfExists);
PCL_EXPORT BOOL MoveFileExW(LPCWSTR from, LPCWSTR to, DWORD flags);
PCL_EXPORT BOOL CreateDirectoryW(LPCWSTR name, LPSECURITY_ATTRIBUTES sa);
PCL_EXPORT BOOL RemoveDirectoryW(LPCWSTR name);
PCL_EXPORT DWORD GetFileAttributesW(LPCWSTR name);
PCL_EXPORT BOOL SetFileAttributesW(LPCWSTR name, DWORD attributes);
PCL_EXPORT HANDLE FindFirstFileW(LPCWSTR pattern, LPWIN32_FIND_DATAW data);
PCL_EXPORT BOOL FindNextFileW(HANDLE find, LPWIN32_FIND_DATAW data);
PCL_EXPORT BOOL FindClose(HANDLE find);

PCL_EXPORT DWORD GetTempPathW(DWORD size, LPWSTR buffer);
// Creates the file when unique is 0, as the original does; returns the number used, 0 on failure.
PCL_EXPORT UINT GetTempFileNameW(LPCWSTR path, LPCWSTR prefix, UINT unique, LPWSTR tempFileName);
PCL_EXPORT UINT GetWindowsDirectoryW(LPWSTR buffer, UINT size);
PCL_EXPORT UINT GetSystemWindowsDirectoryW(LPWSTR buffer, UINT size);
PCL_EXPORT UINT GetSystemDirectoryW(LPWSTR buffer, UINT size);
PCL_EXPORT DWORD GetCurrentDirectoryW(DWORD size, LPWSTR buffer);
PCL_EXPORT BOOL SetCurrentDirectoryW(LPCWSTR path);
PCL_EXPORT DWORD GetFullPathNameW(LPCWSTR name, DWORD size, LPWSTR buffer, LPWSTR* filePart);

PCL_EXPORT HANDLE CreateFileMappingW(HANDLE file, LPSECURITY_ATTRIBUTES sa, DWORD protect, DWORD sizeHigh,
                                     DWORD sizeLow, LPCWSTR name);
PCL_EXPORT LPVOID MapViewOfFile(HANDLE mapping, DWORD access, DWORD offsetHigh, DWORD offsetLow, SIZE_T bytes);
PCL_EXPORT BOOL UnmapViewOfFile(LPCVOID base);
