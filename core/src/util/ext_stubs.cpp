// The extension-object interface: this driver has no extension, so each call
// gives the answer that sends its caller down the "not available" path.
#include "core/ext_object.h"

#include "win/heap.h"

extern "C" {

int UTIL_ExtObjectCreate(DWORD flag, const void* devmode, const void* second, UTIL_EXT_RECORD** record) {
  (void)flag;
  if (!devmode || !second || !record) return UTIL_EXT_BAD_ARGUMENT;
  *record = nullptr;
  // The block a record would take is tried, so that a caller short of
  // memory hears about it as it would with an extension.
  HGLOBAL block = GlobalAlloc(GPTR, UTIL_EXT_RECORD_BYTES);
  if (!block) return UTIL_EXT_NO_MEMORY;
  GlobalFree(block);
  return UTIL_EXT_NOT_AVAILABLE;
}

int UTIL_ExtObjectState(UTIL_EXT_OBJECT object) {
  (void)object;
  return UTIL_EXT_NOT_AVAILABLE;
}

int UTIL_ExtObjectGetData(UTIL_EXT_OBJECT object, UTIL_EXT_RECORD* record) {
  (void)object;
  (void)record;
  return UTIL_EXT_NO_DATA;
}

int UTIL_ExtObjectApply(const UTIL_EXT_OBJECT* object, DWORD kind, const void* data) {
  if (!object || !data) return UTIL_EXT_BAD_ARGUMENT;
  if (!*object) return UTIL_EXT_APPLY_NO_OBJECT;
  return kind == 1 ? UTIL_EXT_APPLY_KIND_ONE : UTIL_EXT_APPLY_OTHER_KIND;
}

int UTIL_ExtObjectFree(UTIL_EXT_RECORD* record) {
  if (!record) return UTIL_EXT_BAD_ARGUMENT;
  if (record->data) GlobalFree(record->data);
  record->data = nullptr;
  GlobalFree(record);
  return UTIL_EXT_OK;
}

}  // extern "C"
