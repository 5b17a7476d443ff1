// The screen's DC, and the DCs of windows. Programs and drivers ask the
// screen's DC for the machine's fonts (EnumFontFamiliesExW); there is no
// display behind it, so it is one fixed handle that no drawing call knows.
// A window's DC comes from the window system, which paints into surfaces.
#include <atomic>

#include "gdi_internal.h"
#include "plat/gdi_bridge.h"
#include "win/error.h"
#include "win/wingdi.h"

namespace {

char g_screen;
std::atomic<PFN_PlatGdi_WindowDc> g_windowDc{nullptr};
std::atomic<PFN_PlatGdi_ReleaseWindowDc> g_releaseWindowDc{nullptr};

}  // namespace

bool PlatGdi_IsScreenDc(HDC hdc) { return hdc == static_cast<HDC>(&g_screen); }

void PlatGdi_SetWindowDcProvider(PFN_PlatGdi_WindowDc get, PFN_PlatGdi_ReleaseWindowDc release) {
  g_windowDc = get;
  g_releaseWindowDc = release;
}

HDC GetDC(HWND window) {
  if (window != nullptr) {
    PFN_PlatGdi_WindowDc get = g_windowDc;
    if (get) return get(window);
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  return static_cast<HDC>(&g_screen);
}

int ReleaseDC(HWND window, HDC hdc) {
  if (hdc == static_cast<HDC>(&g_screen)) return 1;
  PFN_PlatGdi_ReleaseWindowDc release = g_releaseWindowDc;
  return release && window ? release(window, hdc) : 0;
}
