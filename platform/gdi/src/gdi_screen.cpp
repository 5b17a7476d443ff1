// The screen's DC. Programs and drivers ask it for the machine's fonts
// (EnumFontFamiliesExW); there is no display behind it, so it is one fixed
// handle that no drawing call knows.
#include "win/error.h"
#include "win/wingdi.h"

namespace {

char g_screen;

}  // namespace

HDC GetDC(HWND window) {
  if (window != nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  return static_cast<HDC>(&g_screen);
}

int ReleaseDC(HWND /*window*/, HDC hdc) { return hdc == static_cast<HDC>(&g_screen) ? 1 : 0; }
