// Description model: the one place that asks the spooler which description
// file belongs to a printer.
#include "ddd_model_internal.h"
#include "win/error.h"
#include "win/winspool.h"

using namespace ddd_model;

extern "C" {

LPWSTR DDD_GetDataFilePath(HANDLE printer) {
  if (!printer) return nullptr;
  DWORD needed = 0;
  if (GetPrinterDriverW(printer, nullptr, 2, nullptr, 0, &needed) || GetLastError() != ERROR_INSUFFICIENT_BUFFER ||
      needed < sizeof(DRIVER_INFO_2W)) {
    return nullptr;
  }
  BYTE* buffer = static_cast<BYTE*>(Alloc(needed));
  if (!buffer) return nullptr;
  LPWSTR path = nullptr;
  DWORD again = 0;
  if (GetPrinterDriverW(printer, nullptr, 2, buffer, needed, &again)) {
    const auto* info = reinterpret_cast<const DRIVER_INFO_2W*>(buffer);
    if (info->pDataFile && info->pDataFile[0]) path = CopyText(info->pDataFile);
  }
  Free(buffer);
  return path;
}

DDD_MODEL* DDD_OpenModel(HANDLE printer) {
  LPWSTR path = DDD_GetDataFilePath(printer);
  if (!path) return nullptr;
  DDD_MODEL* model = DDD_OpenModelFromPath(path);
  Free(path);
  return model;
}

}  // extern "C"
