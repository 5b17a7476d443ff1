// Fuzz target of the window system's readers of resource bytes.
//
// Input: one byte that picks the reader, then the bytes it reads: 0 a
// dialog template, 1 a menu template (both as a module's RT_DIALOG and
// RT_MENU resources carry them), 2 an icon file (a module's RT_ICON, or a
// file LoadImageW reads). The sanitizers report any read outside the bytes,
// any leak and any undefined behaviour.
#include <cstddef>
#include <cstdint>

#include "dialog/template.h"
#include "paint/icons.h"
#include "win/icon.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t* body = data + 1;
  size_t n = size - 1;
  switch (data[0] % 3) {
    case 0: {
      plat::uiwin::DialogTemplate t;
      if (plat::uiwin::ParseDialogTemplate(body, n, &t)) {
        size_t units = t.caption.size() + t.face.size();
        for (const auto& item : t.items) units += item.text.size() + item.cls.size();
        (void)units;
      }
      break;
    }
    case 1: {
      std::vector<plat::uiwin::MenuTemplateItem> items;
      plat::uiwin::ParseMenuTemplate(body, n, &items);
      break;
    }
    default: {
      for (int want : {0, 16, 32}) {
        HICON icon = plat::uiwin::IconFromFile(body, n, want);
        if (icon) DestroyIcon(icon);
      }
      break;
    }
  }
  return 0;
}
