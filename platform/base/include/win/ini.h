// Profile (INI) files with the original semantics: section and key names
// compare without case, values are trimmed of blanks and of one pair of
// enclosing quotes, a missing file reads as empty, writes create the file.
// Files are read in the system ANSI code page, or UTF-16 (either order) or
// UTF-8 when they start with a byte-order mark; a write keeps the file's
// encoding and every line it does not change byte for byte. A file name
// without a folder is in the Windows folder; no file name is "win.ini".
// Lines starting with ';' are comments; a line without '=' in a section is
// a key without a value. The first section of a name, and the first key of
// a name in it, answer. Lists (key NULL: the keys of a section; section
// NULL: the section names) are terminated texts ended by an empty one; when
// a list does not fit, it is cut and ended by two terminators and the answer
// is size-2; a value that does not fit is cut and the answer is size-1.
// GetPrivateProfileSectionW gives the section's lines as "key=value" with
// key and value trimmed (quotes kept). Written keys and values end at their
// first line break. A file above 64 MiB is treated as unreadable.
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
