// The registry: HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE as file-backed trees
// below the system root. Key and value names compare without case; value
// bytes and types are kept exactly; sub keys enumerate in the order of their
// names compared without case, values in the order they were first written;
// every change is written to a new file that then replaces the hive's file.
#pragma once
#include "win/file.h"  // GENERIC_READ, GENERIC_WRITE
#include "win/types.h"

struct PlatRegKey;
typedef PlatRegKey* HKEY;
typedef HKEY* PHKEY;
typedef LONG LSTATUS;
typedef DWORD REGSAM;

#define HKEY_CLASSES_ROOT ((HKEY)(ULONG_PTR)((LONG)0x80000000))
#define HKEY_CURRENT_USER ((HKEY)(ULONG_PTR)((LONG)0x80000001))
#define HKEY_LOCAL_MACHINE ((HKEY)(ULONG_PTR)((LONG)0x80000002))
#define HKEY_USERS ((HKEY)(ULONG_PTR)((LONG)0x80000003))

#define REG_NONE 0
#define REG_SZ 1
#define REG_EXPAND_SZ 2
#define REG_BINARY 3
#define REG_DWORD 4
#define REG_DWORD_BIG_ENDIAN 5
#define REG_MULTI_SZ 7
#define REG_QWORD 11

#define KEY_QUERY_VALUE 0x0001
#define KEY_SET_VALUE 0x0002
#define KEY_CREATE_SUB_KEY 0x0004
#define KEY_ENUMERATE_SUB_KEYS 0x0008
#define KEY_NOTIFY 0x0010
#define KEY_WOW64_64KEY 0x0100
#define KEY_WOW64_32KEY 0x0200
#define KEY_READ 0x20019
#define KEY_WRITE 0x20006
#define KEY_ALL_ACCESS 0xF003F

#define DELETE 0x00010000
#define READ_CONTROL 0x00020000
#define MAXIMUM_ALLOWED 0x02000000
#define GENERIC_ALL 0x10000000

#define REG_OPTION_NON_VOLATILE 0x00000000
#define REG_OPTION_VOLATILE 0x00000001
#define REG_CREATED_NEW_KEY 0x00000001
#define REG_OPENED_EXISTING_KEY 0x00000002

#define RRF_RT_REG_NONE 0x00000001
#define RRF_RT_REG_SZ 0x00000002
#define RRF_RT_REG_EXPAND_SZ 0x00000004
#define RRF_RT_REG_BINARY 0x00000008
#define RRF_RT_REG_DWORD 0x00000010
#define RRF_RT_REG_MULTI_SZ 0x00000020
#define RRF_RT_REG_QWORD 0x00000040
#define RRF_RT_DWORD (RRF_RT_REG_BINARY | RRF_RT_REG_DWORD)
#define RRF_RT_QWORD (RRF_RT_REG_BINARY | RRF_RT_REG_QWORD)
#define RRF_RT_ANY 0x0000ffff
#define RRF_NOEXPAND 0x10000000
#define RRF_ZEROONFAILURE 0x20000000

#ifndef ERROR_BAD_PATHNAME
#define ERROR_BAD_PATHNAME 161L
#endif
#ifndef ERROR_DATATYPE_MISMATCH
#define ERROR_DATATYPE_MISMATCH 1629L
#endif
#ifndef ERROR_UNSUPPORTED_TYPE
#define ERROR_UNSUPPORTED_TYPE 1630L
#endif

// Results are error codes (ERROR_SUCCESS, ERROR_FILE_NOT_FOUND,
// ERROR_MORE_DATA, ERROR_NO_MORE_ITEMS, ERROR_ACCESS_DENIED for a write on a
// key opened for reading, ERROR_KEY_DELETED for a handle whose key was
// deleted, ERROR_CANTWRITE when the hive file cannot be written ...). Both
// registry views (32- and 64-bit) are one. HKEY_USERS and HKEY_CLASSES_ROOT
// are hives of their own. A hive file that is not well formed reads as an
// empty hive; the first change moves it aside to "<file>.corrupt".
// Creating a sub key needs KEY_CREATE_SUB_KEY on the key it is created
// through; opening an existing one needs nothing.
PCL_EXPORT LSTATUS RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD options, REGSAM sam, PHKEY result);
PCL_EXPORT LSTATUS RegOpenKeyW(HKEY key, LPCWSTR subKey, PHKEY result);
PCL_EXPORT LSTATUS RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD reserved, LPWSTR className, DWORD options,
                                   REGSAM sam, LPSECURITY_ATTRIBUTES sa, PHKEY result, LPDWORD disposition);
PCL_EXPORT LSTATUS RegCreateKeyW(HKEY key, LPCWSTR subKey, PHKEY result);
// Closing a key that was changed through inside a batch of changes
// (plat/registry_admin.h) writes its hive; the answer is then the write's.
PCL_EXPORT LSTATUS RegCloseKey(HKEY key);
// Writes the pending changes of the key's hive to its file (at once outside
// a batch, where every change is written as it is made).
PCL_EXPORT LSTATUS RegFlushKey(HKEY key);
PCL_EXPORT LSTATUS RegQueryValueExW(HKEY key, LPCWSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data,
                                    LPDWORD dataBytes);
PCL_EXPORT LSTATUS RegSetValueExW(HKEY key, LPCWSTR valueName, DWORD reserved, DWORD type, const BYTE* data,
                                  DWORD dataBytes);
// The key's default value as REG_SZ (dataBytes ignored, as on the original).
PCL_EXPORT LSTATUS RegSetValueW(HKEY key, LPCWSTR subKey, DWORD type, LPCWSTR data, DWORD dataBytes);
PCL_EXPORT LSTATUS RegGetValueW(HKEY key, LPCWSTR subKey, LPCWSTR value, DWORD flags, LPDWORD type, PVOID data,
                                LPDWORD dataBytes);
PCL_EXPORT LSTATUS RegDeleteValueW(HKEY key, LPCWSTR valueName);
// Deletes a key that has no sub keys.
PCL_EXPORT LSTATUS RegDeleteKeyW(HKEY key, LPCWSTR subKey);
// Deletes a key with all its sub keys and values (subKey may be NULL: the key's contents).
PCL_EXPORT LSTATUS RegDeleteTreeW(HKEY key, LPCWSTR subKey);
PCL_EXPORT LSTATUS RegEnumKeyExW(HKEY key, DWORD index, LPWSTR name, LPDWORD nameChars, LPDWORD reserved,
                                 LPWSTR className, LPDWORD classChars, LPFILETIME lastWrite);
PCL_EXPORT LSTATUS RegEnumValueW(HKEY key, DWORD index, LPWSTR name, LPDWORD nameChars, LPDWORD reserved,
                                 LPDWORD type, LPBYTE data, LPDWORD dataBytes);
PCL_EXPORT LSTATUS RegQueryInfoKeyW(HKEY key, LPWSTR className, LPDWORD classChars, LPDWORD reserved,
                                    LPDWORD subKeys, LPDWORD maxSubKeyChars, LPDWORD maxClassChars, LPDWORD values,
                                    LPDWORD maxValueNameChars, LPDWORD maxValueBytes, LPDWORD securityDescriptor,
                                    LPFILETIME lastWrite);
// ANSI forms used by the ANSI libraries.
PCL_EXPORT LSTATUS RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD options, REGSAM sam, PHKEY result);
PCL_EXPORT LSTATUS RegQueryValueExA(HKEY key, LPCSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data,
                                    LPDWORD dataBytes);
PCL_EXPORT LSTATUS RegSetValueExA(HKEY key, LPCSTR valueName, DWORD reserved, DWORD type, const BYTE* data,
                                  DWORD dataBytes);
