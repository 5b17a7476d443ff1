// The screen surface: each top-level window's picture, which its windows
// paint into through DCs of the platform's GDI.
#pragma once

#include <cstdint>
#include <vector>

#include "win/winuser.h"

namespace plat {
namespace uiwin {

// A DC on the window's client area (or, `client` false, its whole
// rectangle) in its top-level window's surface, clipped to it; NULL for
// no window. ReleaseSurfaceDC gives it back.
HDC WindowSurfaceDC(HWND window, bool client);
void ReleaseSurfaceDC(HWND window, HDC hdc);

}  // namespace uiwin
}  // namespace plat
