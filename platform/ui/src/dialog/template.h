// Dialog templates as the resource compiler writes them (tools/rsc, its
// dialog_script.cpp describes the bytes), read with every count and length
// checked against the resource's size.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "win/types.h"

namespace plat {
namespace uiwin {

struct DialogItem {
  DWORD style = 0;
  DWORD exStyle = 0;
  short x = 0, y = 0, cx = 0, cy = 0;
  DWORD id = 0;
  std::u16string cls;
  std::u16string text;
};

struct DialogTemplate {
  DWORD style = 0;
  DWORD exStyle = 0;
  short x = 0, y = 0, cx = 0, cy = 0;
  WORD points = 0;
  WORD weight = 0;
  bool italic = false;
  std::u16string menu, cls, caption, face;
  std::vector<DialogItem> items;
};

// false for bytes that are not a whole template of version 1.
bool ParseDialogTemplate(const uint8_t* data, size_t size, DialogTemplate* out);

struct MenuTemplateItem {
  WORD flags = 0;
  DWORD id = 0;
  std::u16string text;
  std::vector<MenuTemplateItem> popup;
};
// false for bytes that are not a whole menu (nesting at most 16 deep).
bool ParseMenuTemplate(const uint8_t* data, size_t size, std::vector<MenuTemplateItem>* out);

}  // namespace uiwin
}  // namespace plat
