// The special-pages library's watermark at the end of each page: the
// library is loaded by the description's name for it from the driver's
// folder, as the special-pages dialog is, and draws into the stamp section.
#include <cmath>

#include "core/ddd_model.h"
#include "win/file.h"
#include "ui/private_escape.h"
#include "ui/special_pages_host.h"
#include "ui/stamps.h"
#include "win/heap.h"
#include "win/module.h"

namespace {

LONG Pixel(float v) { return static_cast<LONG>(std::lround(v)); }

}  // namespace

int UI_DrawSpecialPagesWatermark(HANDLE printer, HDC dc, DDD_MODEL* model, const PAGE_EVENT_INFO* info) {
  if (!printer || !dc || !model || !info) return -1;
  LPWSTR path = nullptr;
  if (!PAGE_GetSpguiPath(model, &path)) return -1;
  // No special-pages library installed: no watermark to draw.
  if (GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES) {
    GlobalFree(path);
    return 1;
  }
  HMODULE library = LoadLibraryExW(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  GlobalFree(path);
  if (!library) return -1;
  typedef BOOL (*DrawFn)(HANDLE printer, HDC dc, const RECT* area);
  auto draw = reinterpret_cast<DrawFn>(GetProcAddress(library, "DrawSpecialPagesWatermark"));
  int result = 1;
  if (draw) {
    const RECT area{Pixel(info->aLeft), Pixel(info->aTop), Pixel(info->aRight), Pixel(info->aBottom)};
    // The stamp section places the drawing on its sheet side when the
    // layout has one; without it the drawing belongs to the page being
    // ended, which is where the watermark goes.
    const bool section = UI_SendEscapeValue(dc, DRVESC_STAMP_SECTION, 1) > 0;
    result = draw(printer, dc, &area) ? 1 : -1;
    if (section) UI_SendEscapeValue(dc, DRVESC_STAMP_SECTION, 0);
  }
  FreeLibrary(library);
  return result;
}
