// The favorites list of document pages 1 and 2: saved settings the user
// picks from a drop-down list (control 1013), with the presets of the
// device description made into favorites when the settings version grows,
// the modified mark when the settings no longer equal the chosen favorite,
// and the save, edit and defaults buttons.
#pragma once

#include <cstdint>

#include "core/ddd_model.h"
#include "ui/framework/descriptors.h"
#include "ui/framework/handler_context.h"
#include "ui/framework/keyed_list.h"
#include "win/types.h"

struct DRAWITEMSTRUCT;

// Characters of a favorite's name in the list (a longer stored name is cut).
#define FAV_ENTRY_NAME_CHARS 35

struct FAV_ENTRY {
  WCHAR name[FAV_ENTRY_NAME_CHARS + 1];  // first: the entry is also its name
  LPWSTR comment;                        // owned
  uint32_t flag;                         // 0 a preset, else the user's
  uint32_t number;                       // n of "Favorite\UserSel%02d"
  uint16_t presetOption;                 // the option of feature 36888 whose icon it shows
};

struct FAV_SHEET_RECORD {
  void* settings;        // the edit dialog's buffer while it runs
  KEYED_LIST* entries;   // FAV_ENTRY, in list order
  WCHAR name[33];        // for the save dialog
  WCHAR comment[257];    // of the selected entry: the list's tooltip
  int32_t dialogIndex;
  int32_t modified;
  void* tooltip;
  uint32_t capacity;     // entries of the favorite-number list (N + 23)
};

extern "C" {

// The favorites record of a window's sheet, made on first use; NULL
// without a sheet state or memory.
FAV_SHEET_RECORD* FAV_CreateState(HWND window);
// The list's tooltip shows `text`: its tool is added on first use, with
// the page's tooltip window. 1 when the text is set.
int FAV_UpdateTooltip(HWND window, int32_t ctrlId, LPCWSTR text);
// Frees the record of the window's sheet with its entries.
void FAV_DestroyState(HWND window);
// The same for a sheet state (at the sheet's end, when no page is left).
void FAV_FreeRecord(struct UI_SHEET_STATE* state);

// Builds the entries from the stored favorites (presets made or pruned by
// the settings version first). True when the list could be built.
int FAV_LoadList(UI_HANDLER_CTX* context, HWND window, FAV_SHEET_RECORD* record);
// The option (1 to N-1) of feature 36888 whose name (the text after its
// last carriage return is its comment) equals `name`; 0 when none.
uint16_t FAV_FindPresetOption(DDD_MODEL* model, LPCWSTR name);
// Applies entry `index` to the window's settings; true when applied.
int FAV_ApplySelected(UI_HANDLER_CTX* context, HWND window, int32_t index);

// WM_DRAWITEM of the list: the entry's icon (the icon of its option of
// the preset list; none when the option has no usable one) and its name,
// cut to 32 ANSI bytes, after the modified mark in the closed list's
// field. 1 drawn, 0 for nothing to draw.
int FAV_DrawItem(UI_HANDLER_CTX* context, HWND window, DRAWITEMSTRUCT* draw, const CTRL_DESC* row);
// Draws a line of a favorites list: the icon of option `presetOption` of
// the preset list, then `text`.
int FAV_DrawLine(UI_HANDLER_CTX* context, DRAWITEMSTRUCT* draw, const CTRL_DESC* row, DDD_MODEL* model,
                 uint16_t presetOption, LPCWSTR text);

// The rows of the favorites controls, for the page tables of pages 1 and 2.
int32_t FAV_ComboHandler(UI_HANDLER_CTX*, int32_t, WPARAM, LPARAM, const CTRL_DESC*, const void*);
int32_t FAV_SaveButtonHandler(UI_HANDLER_CTX*, int32_t, WPARAM, LPARAM, const CTRL_DESC*, const void*);
int32_t FAV_EditButtonHandler(UI_HANDLER_CTX*, int32_t, WPARAM, LPARAM, const CTRL_DESC*, const void*);
int32_t FAV_DefaultsButtonHandler(UI_HANDLER_CTX*, int32_t, WPARAM, LPARAM, const CTRL_DESC*, const void*);

}  // extern "C"
