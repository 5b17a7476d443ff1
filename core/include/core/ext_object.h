// The extension-object interface of the core.
//
// This driver carries no extension: every call answers that the extension is
// not available, so that its callers (the document events, the colour
// profile page and the settings engine) take their own fallbacks. Callers
// ask in this order: the state (must be UTIL_EXT_OK), a record for the
// device mode and the second settings buffer (must be UTIL_EXT_OK), its
// data, the release of the record, the state again.
#pragma once

#include "win/types.h"

#define UTIL_EXT_OK 1
#define UTIL_EXT_BAD_ARGUMENT (-1)
#define UTIL_EXT_NO_MEMORY (-5)
#define UTIL_EXT_APPLY_KIND_ONE (-7)    // UTIL_ExtObjectApply: kind 1 refused
#define UTIL_EXT_APPLY_OTHER_KIND (-9)  // UTIL_ExtObjectApply: any other kind refused
#define UTIL_EXT_APPLY_NO_OBJECT (-10)  // UTIL_ExtObjectApply: no object behind the handle
#define UTIL_EXT_NOT_AVAILABLE (-100)
#define UTIL_EXT_NO_DATA (-101)

// The size of the block UTIL_ExtObjectCreate tries before it answers.
#define UTIL_EXT_RECORD_BYTES 16

// An extension-object record: a global-heap block that owns its data buffer
// (also a global-heap block, or NULL).
struct UTIL_EXT_RECORD {
  void* reserved;
  void* data;
};

// An extension object; never made by this driver.
typedef void* UTIL_EXT_OBJECT;

extern "C" {

// UTIL_EXT_BAD_ARGUMENT when any argument is missing (record then untouched);
// UTIL_EXT_NO_MEMORY when a 16-byte block cannot be had; otherwise
// UTIL_EXT_NOT_AVAILABLE with *record set to NULL: no record is made.
int UTIL_ExtObjectCreate(DWORD flag, const void* devmode, const void* second, UTIL_EXT_RECORD** record);
// UTIL_EXT_NOT_AVAILABLE always.
int UTIL_ExtObjectState(UTIL_EXT_OBJECT object);
// UTIL_EXT_NO_DATA always; nothing is written.
int UTIL_ExtObjectGetData(UTIL_EXT_OBJECT object, UTIL_EXT_RECORD* record);
// Graphics library. `object` is the caller's handle of the object.
// UTIL_EXT_BAD_ARGUMENT when the handle's address or the data is missing;
// UTIL_EXT_APPLY_NO_OBJECT when the handle holds no object; with an object,
// UTIL_EXT_APPLY_KIND_ONE for kind 1 and UTIL_EXT_APPLY_OTHER_KIND for any
// other kind. Never UTIL_EXT_OK: the caller always takes its fallback.
int UTIL_ExtObjectApply(const UTIL_EXT_OBJECT* object, DWORD kind, const void* data);
// UTIL_EXT_BAD_ARGUMENT for NULL; otherwise frees the record's data buffer
// (clearing the pointer) and the record: UTIL_EXT_OK.
int UTIL_ExtObjectFree(UTIL_EXT_RECORD* record);

}  // extern "C"
