// Profile (INI) files with the original semantics: section and key names
// compare without case, values are trimmed of blanks and of one pair of
// enclosing quotes, a missing file reads as empty, writes create the file.
// Files are read in the system ANSI code page, or UTF-16LE when they start
// with its byte-order mark.
#pragma once
#include "types.h"

PCL_EXPORT DWORD GetPrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR defaultValue, LPWSTR out,
                                          DWORD size, LPCWSTR fileName);
PCL_EXPORT UINT GetPrivateProfileIntW(LPCWSTR section, LPCWSTR key, INT defaultValue, LPCWSTR fileName);
PCL_EXPORT DWORD GetPrivateProfileSectionW(LPCWSTR section, LPWSTR out, DWORD size, LPCWSTR fileName);
PCL_EXPORT DWORD GetPrivateProfileSectionNamesW(LPWSTR out, DWORD size, LPCWSTR fileName);
PCL_EXPORT BOOL WritePrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR value, LPCWSTR fileName);
PCL_EXPORT BOOL WritePrivateProfileSectionW(LPCWSTR section, LPCWSTR data, LPCWSTR fileName);
PCL_EXPORT DWORD GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR out, DWORD size,
                                          LPCSTR fileName);
