// Records of the temporary files of direct fax, kept per user so that a
// file left behind by a closed window is removed later.
//
// Two per-user keys (HKEY_CURRENT_USER) hold records: <model key path text>
// "\DirectFax\TempFile" and <per-user base path text> "\TempFile"; new
// records go to the second. A record is a REG_BINARY value "DFaxInfo_<n>"
// of FAX_TEMP_RECORD_BYTES: the file's full path (UTF-16, 528 bytes, NUL
// padded), the owner's top-level window (8 bytes) and that window's module
// instance (8 bytes), little-endian.
//
// Only files directly inside the driver's own temporary folder
// ("<temp>\pcldrv\") are recorded or deleted: the records are the user's
// registry data, and a record naming any other file never gets it deleted.
#pragma once

#include "core/ddd_model.h"
#include "win/types.h"

#define FAX_TEMP_RECORD_BYTES 544
#define FAX_TEMP_PATH_BYTES 528
#define FAX_TEMP_MAX_AGE_SECONDS 604800  // seven days

extern "C" {

// Cleans both keys, then records `path` for the top-level window of
// `window` unless a record of the same path (any case), window and
// instance exists. 1 when the file is recorded (or already was); 0 on a
// missing argument, a path that does not fit a record or lies outside the
// driver's temporary folder, or a registry failure.
int STORE_RegisterTempFile(DDD_MODEL* model, HWND window, LPCWSTR path);
// Cleans the two keys: the keys below `modelBase` and `userBase` when both
// are given, else below the model's path texts. A record whose file is gone
// is deleted; a record whose owner window is gone (or has another instance)
// and whose file is older than seven days is deleted with its file.
// 1 when both keys could be looked at (a missing key is clean), else 0.
int STORE_CleanupTempFileList(DDD_MODEL* model, LPCWSTR modelBase, LPCWSTR userBase);

}  // extern "C"
