// Screen surfaces (filled in with the GDI's raster DCs).
#include "paint/surface.h"

#include "core/internal.h"
#include "win/wingdi.h"

namespace plat {
namespace uiwin {

HDC WindowSurfaceDC(HWND, bool) { return nullptr; }
void ReleaseSurfaceDC(HWND, HDC) {}

}  // namespace uiwin

namespace ui {

bool SnapshotWindow(HWND, const std::string&, std::string* error) {
  if (error) *error = "no surface";
  return false;
}

bool SnapshotPixels(HWND, int*, int*, std::vector<uint32_t>*) { return false; }

}  // namespace ui
}  // namespace plat
