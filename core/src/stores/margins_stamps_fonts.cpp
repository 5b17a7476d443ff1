// TrueType face names for the stamp font list: two font enumeration
// callbacks that collect each TrueType full name once into a FONT_NAME_LIST.
#include <cstring>
#include <new>

#include "core/margins_stamps.h"
#include "win/wingdi.h"

namespace {

size_t WideLength(const WCHAR* s, size_t room) {
  size_t n = 0;
  while (n < room && s[n]) ++n;
  return n;
}

bool SameName(const WCHAR* a, const WCHAR* b, size_t bLength) {
  size_t aLength = 0;
  while (a[aLength]) ++aLength;
  return aLength == bLength && std::memcmp(a, b, bLength * sizeof(WCHAR)) == 0;
}

}  // namespace

extern "C" {

int STORE_EnumTrueTypeFamily(const LOGFONTW* font, const TEXTMETRICW* /*metrics*/, DWORD fontType, LPARAM data) {
  auto* list = reinterpret_cast<FONT_NAME_LIST*>(data);
  if (!list || !font) return 0;
  if (!(fontType & TRUETYPE_FONTTYPE)) return 1;
  LOGFONTW family = {};
  family.lfCharSet = font->lfCharSet;
  size_t n = WideLength(font->lfFaceName, LF_FACESIZE - 1);
  std::memcpy(family.lfFaceName, font->lfFaceName, n * sizeof(WCHAR));
  EnumFontFamiliesExW(list->dc, &family, STORE_EnumTrueTypeFace, data, 0);
  return list->ok ? 1 : 0;
}

int STORE_EnumTrueTypeFace(const LOGFONTW* font, const TEXTMETRICW* /*metrics*/, DWORD fontType, LPARAM data) {
  auto* list = reinterpret_cast<FONT_NAME_LIST*>(data);
  if (!list || !font) return 0;
  if (!(fontType & TRUETYPE_FONTTYPE)) return 1;
  const WCHAR* fullName = reinterpret_cast<const ENUMLOGFONTEXW*>(font)->elfFullName;
  // The name field may lack its terminator: never read past it.
  size_t length = WideLength(fullName, LF_FULLFACESIZE);
  FONT_NAME_NODE* last = nullptr;
  for (FONT_NAME_NODE* node = list->first; node; node = node->next) {
    if (SameName(node->name, fullName, length)) return 1;
    last = node;
  }
  auto* node = new (std::nothrow) FONT_NAME_NODE{nullptr, nullptr};
  WCHAR* copy = node ? new (std::nothrow) WCHAR[length + 1] : nullptr;
  if (!copy) {
    delete node;
    list->ok = FALSE;
    return 0;
  }
  std::memcpy(copy, fullName, length * sizeof(WCHAR));
  copy[length] = 0;
  node->name = copy;
  if (last) {
    last->next = node;
  } else {
    list->first = node;
  }
  list->totalBytes += static_cast<DWORD>((length + 1) * sizeof(WCHAR));
  ++list->count;
  return 1;
}

void STORE_FreeFontList(FONT_NAME_LIST* list) {
  if (!list) return;
  FONT_NAME_NODE* node = list->first;
  while (node) {
    FONT_NAME_NODE* next = node->next;
    delete[] node->name;
    delete node;
    node = next;
  }
  list->first = nullptr;
  list->totalBytes = 0;
  list->count = 0;
}

}  // extern "C"
