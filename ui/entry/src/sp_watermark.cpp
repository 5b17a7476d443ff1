// The special-pages library's watermark at the end of each page: the
// library is loaded by the description's name for it from the driver's
// folder, as the special-pages dialog is, and draws into the stamp section.
#include <cmath>
#include <mutex>
#include <string>

#include "core/ddd_model.h"
#include "win/file.h"
#include "ui/private_escape.h"
#include "ui/special_pages_host.h"
#include "ui/stamps.h"
#include "win/heap.h"
#include "win/module.h"

namespace {

LONG Pixel(float v) { return static_cast<LONG>(std::lround(v)); }

typedef BOOL (*DrawFn)(HANDLE printer, HDC dc, const RECT* area);

// The special-pages library stays loaded from the first page that asks for
// it until this library goes: loading it for every page made it read its
// description again each time, many times the cost of the page itself.
class KeptLibrary {
 public:
  ~KeptLibrary() {
    if (module_) FreeLibrary(module_);
  }
  // The drawing entry of the library at `path`; null when it cannot be
  // loaded or has none.
  DrawFn Draw(const WCHAR* path) {
    std::lock_guard<std::mutex> hold(lock_);
    if (!module_ || path_ != path) {
      if (module_) FreeLibrary(module_);
      module_ = LoadLibraryExW(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
      path_ = module_ ? std::u16string(path) : std::u16string();
      draw_ = module_ ? reinterpret_cast<DrawFn>(GetProcAddress(module_, "DrawSpecialPagesWatermark")) : nullptr;
    }
    return draw_;
  }

 private:
  std::mutex lock_;
  HMODULE module_ = nullptr;
  std::u16string path_;
  DrawFn draw_ = nullptr;
};

KeptLibrary& Kept() {
  static KeptLibrary kept;
  return kept;
}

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
  const DrawFn draw = Kept().Draw(path);
  GlobalFree(path);
  if (!draw) return -1;
  const RECT area{Pixel(info->aLeft), Pixel(info->aTop), Pixel(info->aRight), Pixel(info->aBottom)};
  // The stamp section places the drawing on its sheet side when the
  // layout has one; without it the drawing belongs to the page being
  // ended, which is where the watermark goes.
  const bool section = UI_SendEscapeValue(dc, DRVESC_STAMP_SECTION, 1) > 0;
  const BOOL drawn = draw(printer, dc, &area);
  const int result = drawn == 2 ? 2 : drawn ? 1 : -1;
  if (section) UI_SendEscapeValue(dc, DRVESC_STAMP_SECTION, 0);
  return result;
}
