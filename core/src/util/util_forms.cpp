// Spooler form information for the graphics library.
#include "core/util.h"
#include "win/error.h"
#include "win/heap.h"
#include "win/winspool.h"

int UTIL_GetFormInfo(HANDLE printer, LPCWSTR formName, void** form) {
  if (!form) return UTIL_FORM_BAD_ARGUMENT;
  *form = nullptr;
  if (!printer || !formName) return UTIL_FORM_BAD_ARGUMENT;

  // First ask for the size; only a short buffer means the form exists.
  DWORD needed = 0;
  if (GetFormW(printer, const_cast<LPWSTR>(formName), 1, nullptr, 0, &needed)) return UTIL_FORM_SPOOLER_FAILED;
  if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) return UTIL_FORM_MISSING;
  if (needed < sizeof(FORM_INFO_1W)) return UTIL_FORM_SPOOLER_FAILED;

  void* buffer = GlobalAlloc(GPTR, needed);
  if (!buffer) return UTIL_FORM_BAD_ARGUMENT;
  DWORD got = 0;
  if (!GetFormW(printer, const_cast<LPWSTR>(formName), 1, static_cast<LPBYTE>(buffer), needed, &got)) {
    GlobalFree(buffer);
    return UTIL_FORM_SPOOLER_FAILED;
  }
  *form = buffer;
  return UTIL_FORM_FOUND;
}
