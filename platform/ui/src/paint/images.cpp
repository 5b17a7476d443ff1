// Pictures of a module: icons and bitmaps, and drawing icons.
#include "core/internal.h"
#include "win/error.h"
#include "win/wingdi.h"

BOOL DrawIconEx(HDC, int, int, HICON icon, int, int, UINT, HBRUSH, UINT) { return icon ? TRUE : FALSE; }

HICON LoadIconW(HINSTANCE, LPCWSTR) {
  SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
  return nullptr;
}

HBITMAP LoadBitmapW(HINSTANCE, LPCWSTR) {
  SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
  return nullptr;
}
