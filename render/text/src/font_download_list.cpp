// The downloaded-font list of a PDEV: lookup, codes, removal.
#include "text/font_download_list.h"

#include <cstring>

#include "render/pdev.h"
#include "win/heap.h"
#include "xl/operators.h"
#include "xl/state_cache.h"

namespace {

// Keeps, on the PDEV, a singly linked list of the fonts downloaded to the printer, the most
// recently looked-up font first. FONT_FindDownloadedFont finds or adds a font and brings it to the
// head; FONT_AssignCharCode works on that head only, so the lookup must come first whenever the
// font changes. The removal functions unlink an entry, write its removal through XL_RemoveFont and
// free it, the oldest being the tail. The list also holds a byte budget: once charges bring it to
// 0, FONT_RenewSpentFonts empties the list and refills it.
DOWNLOADED_FONT_LIST* List(PDEV* pdev, bool make) {
  if (pdev == nullptr) return nullptr;
  auto* list = static_cast<DOWNLOADED_FONT_LIST*>(pdev->fontBookkeeping);
  if (list == nullptr && make) {
    list = static_cast<DOWNLOADED_FONT_LIST*>(GlobalAlloc(GPTR, sizeof(DOWNLOADED_FONT_LIST)));
    if (list != nullptr) list->budget = DOWNLOADED_FONT_BUDGET;
    pdev->fontBookkeeping = list;
  }
  return list;
}

// FONT_FindDownloadedFont copies the name with a plain strcpy and relies on this limit; a name of
// exactly DOWNLOADED_FONT_NAME_MAX characters still passes.
bool ValidName(const char* name) {
  return name != nullptr && name[0] != 0 && std::strlen(name) <= DOWNLOADED_FONT_NAME_MAX;
}

// A null list counts as empty. `before` is written only on a hit, and null there means the match
// is the head, which callers must unlink differently.
DOWNLOADED_FONT* Find(DOWNLOADED_FONT_LIST* list, const char* name, DOWNLOADED_FONT** before) {
  DOWNLOADED_FONT* prev = nullptr;
  for (DOWNLOADED_FONT* f = list != nullptr ? list->head : nullptr; f != nullptr; prev = f, f = f->next) {
    if (std::strcmp(f->name, name) == 0) {
      if (before != nullptr) *before = prev;
      return f;
    }
  }
  return nullptr;
}

// The separate map goes first, because its only pointer is inside the entry.
void FreeFont(DOWNLOADED_FONT* font) {
  if (font->allocatedMap != nullptr) GlobalFree(font->allocatedMap);
  GlobalFree(font);
}

int WriteRemove(PDEV* pdev, const DOWNLOADED_FONT* font) {
  return XL_RemoveFont(pdev, static_cast<DWORD>(std::strlen(font->name)), reinterpret_cast<const BYTE*>(font->name));
}

}  // namespace

DOWNLOADED_FONT_LIST* FONT_DownloadedFonts(PDEV* pdev) { return List(pdev, false); }

// Returns 0 with the named font at the head, or -1. An entry already there keeps its own map and
// capacity: `glyphMap` and `capacity` count only for a new one.
int FONT_FindDownloadedFont(PDEV* pdev, int mode, DWORD glyphMap, WORD capacity, const char* name, int* existed) {
  if (existed != nullptr) *existed = 0;
  if (!ValidName(name) || existed == nullptr || (mode != TEXT_MODE_TRUETYPE && mode != TEXT_MODE_BITMAP)) return -1;
  DOWNLOADED_FONT_LIST* list = List(pdev, true);
  if (list == nullptr) return -1;
  DOWNLOADED_FONT* before = nullptr;
  DOWNLOADED_FONT* font = Find(list, name, &before);
  if (font != nullptr) {
    // A hit further down moves to the head; this keeps the tail the least recently looked-up font
    // and meets what FONT_AssignCharCode expects.
    if (before != nullptr) {
      before->next = font->next;
      font->next = list->head;
      list->head = font;
    }
    *existed = 1;
    return 0;
  }
  if (glyphMap != 0 && capacity == 0) return -1;
  font = static_cast<DOWNLOADED_FONT*>(GlobalAlloc(GPTR, sizeof(DOWNLOADED_FONT)));
  if (font == nullptr) return -1;
  std::strcpy(font->name, name);
  font->glyphMap = glyphMap != 0 ? 1 : 0;
  // Without a map of its own the font uses the inline codeMap, whose limit replaces the caller's
  // capacity.
  font->capacity = glyphMap != 0 ? capacity : DOWNLOADED_FONT_INLINE_CODES;
  if (glyphMap != 0) {
    font->allocatedMap = static_cast<WORD*>(GlobalAlloc(GPTR, sizeof(WORD) * capacity));
    if (font->allocatedMap == nullptr) {
      GlobalFree(font);
      return -1;
    }
  }
  // Linked only after every allocation succeeded, so a failure leaves the list and its count as
  // they were.
  font->next = list->head;
  list->head = font;
  ++list->count;
  return 0;
}

int FONT_IsFontFull(PDEV* pdev, const char* name, DWORD runGlyphs) {
  if (!ValidName(name)) return 0;
  const DOWNLOADED_FONT* font = Find(List(pdev, false), name, nullptr);
  if (font == nullptr || font->glyphMap != 0) return 0;
  // All glyphs of the run count as new, even those that already have codes: 20 used codes and a
  // run of 5 are compared as 25.
  return static_cast<DWORD>(font->usedCodes) + runGlyphs > DOWNLOADED_FONT_FULL_AT ? 1 : 0;
}

// Codes are handed out in order of first use, so a glyph's code is its index in the map: the third
// new glyph gets code 2. Returns -1 if the named font is not the head.
int FONT_AssignCharCode(PDEV* pdev, WORD glyphId, WORD* code, const char* name, int* known) {
  DOWNLOADED_FONT_LIST* list = List(pdev, false);
  if (list == nullptr || list->head == nullptr || code == nullptr || known == nullptr || !ValidName(name) ||
      std::strcmp(list->head->name, name) != 0) {
    return -1;
  }
  DOWNLOADED_FONT* font = list->head;
  WORD* map = font->glyphMap != 0 ? font->allocatedMap : font->codeMap;
  for (WORD i = 0; i < font->usedCodes; ++i) {
    if (map[i] == glyphId) {
      *code = i;
      *known = 1;
      return 0;
    }
  }
  // A map of its own holds no more than it was made for: the caller treats
  // the font as full.
  if (font->usedCodes >= font->capacity) return -1;
  map[font->usedCodes] = glyphId;
  *code = font->usedCodes++;
  *known = 0;
  return 0;
}

int FONT_RemoveFontByName(PDEV* pdev, const char* name) {
  DOWNLOADED_FONT_LIST* list = List(pdev, false);
  if (list == nullptr || list->head == nullptr || !ValidName(name)) return -1;
  DOWNLOADED_FONT* before = nullptr;
  DOWNLOADED_FONT* font = Find(list, name, &before);
  if (font == nullptr) return -1;
  if (before != nullptr) {
    before->next = font->next;
  } else {
    list->head = font->next;
  }
  // Counted down before the write, so that the count matches the links even if the write fails.
  --list->count;
  const int written = WriteRemove(pdev, font);
  // Unlinked, nothing refers to the entry any more: it is freed even when
  // the write failed.
  FreeFont(font);
  return written == 0 ? 0 : -1;
}

// An empty list is a success. The walk keeps the predecessor because the entries have no back
// link.
int FONT_RemoveOldestFont(PDEV* pdev) {
  DOWNLOADED_FONT_LIST* list = List(pdev, false);
  if (list == nullptr || list->head == nullptr) return 0;
  DOWNLOADED_FONT* before = nullptr;
  DOWNLOADED_FONT* font = list->head;
  while (font->next != nullptr) {
    before = font;
    font = font->next;
  }
  if (before != nullptr) {
    before->next = nullptr;
  } else {
    list->head = nullptr;
  }
  --list->count;
  const int written = WriteRemove(pdev, font);
  FreeFont(font);
  // With no downloaded font left, the cached current font could only name one that was removed.
  if (list->head == nullptr) FONT_ForgetCurrentFont(pdev);
  return written == 0 ? 0 : -1;
}

int FONT_RemoveAllFonts(PDEV* pdev) {
  DOWNLOADED_FONT_LIST* list = List(pdev, false);
  // Stops at the first failed write; that entry is already off the list, so a later call goes on
  // with the next one.
  while (list != nullptr && list->count != 0 && list->head != nullptr) {
    if (FONT_RemoveOldestFont(pdev) != 0) return -1;
  }
  return 0;
}

int FONT_DiscardDownloadedFonts(PDEV* pdev) { return FONT_RemoveAllFonts(pdev); }

void FONT_StartPageFonts(PDEV* pdev) {
  // Fonts of the page before were removed at its end; anything left (a
  // failed removal) is freed, the printer drops it with the page's job.
  // The budget is the document's: it stays.
  DOWNLOADED_FONT_LIST* list = List(pdev, false);
  if (list == nullptr) return;
  for (DOWNLOADED_FONT* f = list->head; f != nullptr;) {
    DOWNLOADED_FONT* next = f->next;
    FreeFont(f);
    f = next;
  }
  list->head = nullptr;
  list->count = 0;
}

int FONT_StartDocumentFonts(PDEV* pdev) {
  FONT_StartPageFonts(pdev);
  if (DOWNLOADED_FONT_LIST* list = List(pdev, false)) list->budget = DOWNLOADED_FONT_BUDGET;
  return 0;
}

void FONT_ChargeFontBytes(PDEV* pdev, DWORD bytes) {
  DOWNLOADED_FONT_LIST* list = List(pdev, true);
  if (list == nullptr) return;
  // Stops at 0 instead of wrapping: 300 bytes charged to a budget of 200 leave 0, the value
  // FONT_RenewSpentFonts waits for.
  list->budget = bytes < list->budget ? list->budget - bytes : 0;
}

int FONT_RenewSpentFonts(PDEV* pdev) {
  DOWNLOADED_FONT_LIST* list = List(pdev, false);
  if (list == nullptr || list->budget != 0) return 0;
  const int removed = FONT_RemoveAllFonts(pdev);
  // Refilled even when a removal failed; otherwise a budget of 0 would trigger the removal again
  // on the next call.
  list->budget = DOWNLOADED_FONT_BUDGET;
  FONT_ForgetCurrentFont(pdev);
  return removed;
}

void FONT_ForgetCurrentFont(PDEV* pdev) {
  if (pdev != nullptr) XL_ResetFontCache(&pdev->xlCache);
}

// Frees memory only and writes nothing to the printer. Clearing the PDEV's pointer lets a later
// List call with `make` start afresh.
void FONT_ReleaseDownloadedFonts(PDEV* pdev) {
  DOWNLOADED_FONT_LIST* list = List(pdev, false);
  if (list == nullptr) return;
  for (DOWNLOADED_FONT* f = list->head; f != nullptr;) {
    DOWNLOADED_FONT* next = f->next;
    FreeFont(f);
    f = next;
  }
  GlobalFree(list);
  pdev->fontBookkeeping = nullptr;
}
