// The settings bundle: a job's or printer's complete settings (the
// device-mode extension, the second settings buffer, the special-pages
// settings and, optionally, the direct-fax list) as one document-properties
// file or as three values in printer data or the per-user key.
//
// File (DOCPROP_STREAM), little-endian, tags UTF-16 in 16-byte fields:
//   "NDEV001" tag, version 21024 (4), L1 (4), the extension (L1 = 4,268)
//   "TMBINFO" tag, L2 (4), TMB_INFO (L2 = 0 or 5,452)
//   "SPINFO"  tag, L3 (4), the special-pages settings
//   optional: the FAX_SEND_LIST as it is (1,442 + 742 n bytes, tag "DFAX001").
// Stored values: "N_Dev" (the NDEV001 section with the fax list behind it),
// "TMBInfo" and "SPInfo", each with a size value ("...Size").
//
// Bundle files are named by settings: only a file directly inside the
// driver's private temporary folder is opened; any other path is refused.
//
// Results are 1 (TRUE) or 0 (FALSE). Buffers handed out are new global-heap
// blocks owned by the caller; on a failed read none is handed out.
#pragma once

#include "core/ddd_model.h"
#include "core/driver_temp.h"  // STORE_IsDriverTempFile
#include "win/types.h"

#define BUNDLE_VERSION 21024
#define BUNDLE_EXTENSION_BYTES 4268
#define BUNDLE_DEVICE_HEADER_BYTES 24
#define BUNDLE_SECTION_HEADER_BYTES 20
#define BUNDLE_FAX_HEADER_BYTES 1442
#define BUNDLE_FAX_ENTRY_BYTES 742

// Store kinds of the stored values.
#define BUNDLE_STORE_PRINTER_DATA 2
#define BUNDLE_STORE_USER_KEY 3

extern "C" {

// Stored values of a bundle's sections in printer data (kind 2) or the
// per-user key (kind 3).
int STORE_WriteUserValueWithSize(HANDLE printer, DDD_MODEL* model, const void* data, DWORD size,
                                 LPCWSTR valueName, LPCWSTR sizeValueName);
int STORE_ReadUserValueWithSize(HANDLE printer, DDD_MODEL* model, void** data, DWORD* size, LPCWSTR valueName,
                                LPCWSTR sizeValueName);

// Writes the whole file (which must exist already; it is truncated).
int STORE_WriteBundleFile(LPCWSTR fileName, const void* fax, DWORD faxSize, const void* extension,
                          DWORD extensionSize, const void* tmbInfo, DWORD tmbInfoSize, const void* specialPages,
                          DWORD specialPagesSize);
// Reads a file: the extension into the caller's BUNDLE_EXTENSION_BYTES
// buffer (its first 16-bit word set to 21024), the others into new buffers
// where wanted (a wanted output needs its size pointer). A version other
// than 21024 is refused.
int STORE_ReadBundleFile(LPCWSTR fileName, void** fax, DWORD* faxSize, void* extension, void** tmbInfo,
                         DWORD* tmbInfoSize, void** specialPages, DWORD* specialPagesSize);

int STORE_WriteNDevValue(HANDLE printer, DDD_MODEL* model, DWORD storeKind, const void* extension,
                         DWORD extensionSize, const void* fax, DWORD faxSize);
int STORE_WriteTmbInfoValue(HANDLE printer, DDD_MODEL* model, DWORD storeKind, const void* tmbInfo,
                            DWORD tmbInfoSize);
int STORE_WriteSpInfoValue(HANDLE printer, DDD_MODEL* model, DWORD storeKind, const void* specialPages,
                           DWORD specialPagesSize);
// The "N_Dev" value: an older version is laid over the model's default
// extension; the fax list is taken when wanted and present.
int STORE_ReadNDevValue(HANDLE printer, DDD_MODEL* model, DWORD storeKind, void** fax, DWORD* faxSize,
                        void* extension);
// A missing value is success without data (NULL, 0).
int STORE_ReadTmbInfoValue(HANDLE printer, DDD_MODEL* model, DWORD storeKind, void** tmbInfo, DWORD* tmbInfoSize);
int STORE_ReadSpInfoValue(HANDLE printer, DDD_MODEL* model, DWORD storeKind, void** specialPages,
                          DWORD* specialPagesSize);

// The whole bundle into a file (when a name is given) or the store.
int STORE_SaveSettingsBundle(HANDLE printer, DDD_MODEL* model, LPCWSTR fileName, DWORD storeKind, const void* fax,
                             DWORD faxSize, const void* extension, const void* tmbInfo, DWORD tmbInfoSize,
                             const void* specialPages, DWORD specialPagesSize);
int STORE_LoadSettingsBundle(HANDLE printer, DDD_MODEL* model, LPCWSTR fileName, DWORD storeKind, void** fax,
                             DWORD* faxSize, void* extension, void** tmbInfo, DWORD* tmbInfoSize,
                             void** specialPages, DWORD* specialPagesSize);

// The model's default extension (BUNDLE_EXTENSION_BYTES) into `extension`.
BOOL DM_GetDefaultDeviceSettings(HANDLE printer, void* extension);

}  // extern "C"
