// Description model: the input tray records (list records of type 5, one
// per tray value) as the graphics library asks them at each page start.
#include "ddd_model_internal.h"

extern "C" {

DDD_STATUS DDD_GetTrayMediaSource(DDD_READER* mainReader, DDD_READER* linkedReader, WORD tray, BYTE* source) {
  if (source == nullptr) return DDD_ERR_BAD;
  *source = 0;
  if (mainReader == nullptr) return DDD_ERR_BAD;
  DWORD type = 0;
  DDD_RECORD* record = nullptr;
  DDD_STATUS s = DDD_ReadFeatureRecord(0, mainReader, linkedReader, DDD_FEATURE_LIST5, &tray, &type, &record);
  if (s != DDD_OK) return s;
  // A description older than the tray byte names no source: the printer
  // then feeds from where its own settings say.
  s = type == DDD_REC_LIST5 ? DDD_ListGetByte(record, source) : DDD_ERR_MISSING;
  DDD_FreeRecord(&record, -1);
  if (s != DDD_OK) *source = 0;
  return s;
}

}  // extern "C"
