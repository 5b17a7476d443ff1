// The outside colour engine: a colour-conversion library named by the
// device description and bound by name. All seven entry points must be
// present, else the engine stays unbound. Pixels handed over are 24-bit,
// blue, green, red, width x height, rows without padding.
#pragma once

#include "win/types.h"

// The caller's place in its image queue while the engine collects a batch:
// the current entry and its locked data.
struct QCE_ITERATION {
  void* entry;
  BYTE* data;
};

// QCE_CreateParam_End32: no conversion is needed for this batch.
#define QCE_END_NO_CONVERSION 1

#define QCE_NAME_LOAD "QCE_LoadQCE32"
#define QCE_NAME_FREE "QCE_FreeQCE32"
#define QCE_NAME_BEGIN "QCE_CreateParam_Begin32"
#define QCE_NAME_PARAM "QCE_CreateParam32"
#define QCE_NAME_END "QCE_CreateParam_End32"
#define QCE_NAME_DELETE "QCE_DeleteParam32"
#define QCE_NAME_CONVERT "QCE_ColorConvert32"

extern "C" {

// Loads the engine with its data file path; the engine handle, 0 when not loaded.
typedef DWORD (*PFN_QCE_LoadQCE32)(LPCWSTR path);
typedef void (*PFN_QCE_FreeQCE32)(DWORD engine);
// A batch begins; `mode` is the engine setting's value. 0 to go on.
typedef LONG (*PFN_QCE_CreateParam_Begin32)(DWORD engine, DWORD mode, QCE_ITERATION* iteration);
// One image of the batch. 0 to go on.
typedef LONG (*PFN_QCE_CreateParam32)(DWORD engine, const BYTE* pixels, DWORD width, DWORD height);
// The batch is complete: 0 go on, QCE_END_NO_CONVERSION, other values failure.
typedef LONG (*PFN_QCE_CreateParam_End32)(DWORD engine, void* lastEntry, QCE_ITERATION* iteration);
// Converts one image into `destination` (width x height x 3 bytes). 0 success.
typedef LONG (*PFN_QCE_ColorConvert32)(DWORD engine, const BYTE* source, BYTE* destination, DWORD width,
                                       DWORD height);
// After a batch, and with the handle alone (NULL, NULL) when the engine is let go.
typedef LONG (*PFN_QCE_DeleteParam32)(DWORD engine, void* lastEntry, QCE_ITERATION* iteration);

}  // extern "C"
