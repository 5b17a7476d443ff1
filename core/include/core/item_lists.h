// Display item lists of features, their icons and paper texts, and the
// small value and device-mode services that the defaults and merge code
// share with them.
//
// The property pages show every feature as a list of display items: a
// caption, a display kind that says how many items there are and what they
// mean, and per item a value, a text and optionally an icon with its
// palette. The lists are built by the defaults code (the feature item
// header and its items); this file gives the list itself, its accessors and
// its release.
//
// Naming. The description reader already uses DDD_ITEM and DDD_ITEM_LIST
// for the items of its constraint records, so the display list and its
// items are DDD_ITEMS and DDD_DISPLAY_ITEM here.
//
// Ownership: a list comes from the global heap, zero-filled, and is freed
// with DDD_FreeItems together with its caption, item texts, icons and text
// values; palettes are the caller's to release (DeleteObject). Every other
// text handed out is a new global-heap allocation freed with GlobalFree.
#pragma once

#include "core/ddd_model.h"
#include "core/dm_defaults.h"
#include "core/dm_merge.h"
#include "core/feature_table.h"
#include "win/icon.h"
#include "win/types.h"
#include "win/winspool.h"

// ---- display kinds ----
#define DDD_KIND_NONE 0    // no list
#define DDD_KIND_SWITCH 1  // 2 items: off and on
#define DDD_KIND_LIST 2    // a list of the stated count
#define DDD_KIND_SINGLE 3  // 1 item
#define DDD_KIND_RANGE 4   // 3 items: smallest, largest, step
#define DDD_KIND_RANGE6 6  // 3 items, the third without a value

// Item count of a list without items.
#define DDD_NO_ITEMS (-1)

// The paper code of the tray's custom size item.
#define DDD_TRAY_CUSTOM_CODE 275
// The user-defined paper size.
#define DDD_USER_SIZE_CODE 256

// Resource strings of the paper texts.
#define DDD_IDS_SIZE_FORMAT_MM 703     // size format with a width and a length text, millimetres
#define DDD_IDS_SEPARATOR 2009         // separator between a paper name and its size
#define DDD_IDS_SIZE_FORMAT_INCH 9247  // the same in inches

// Characters of the process-wide item text of DDD_SetItemValueText.
#define DDD_ITEM_TEXT_CHARS 256

// What a handler's fixed default points at when its flags byte has
// DM_FIXED_KIND: the display kind and, for a list (kind 2), its item count.
// The other kinds take their count from the kind (1: 2, 3: 1, 4 and 6: 3).
struct DDD_FIXED_ITEM_KIND {
  WORD kind;
  WORD reserved;
  DWORD count;
};

// Pictures for icons are at most this many pixels each way.
#define DDD_ICON_MAX_PIXELS 32

// One display item.
struct DDD_DISPLAY_ITEM {
  ULONG_PTR value;   // a 16- or 32-bit number, or the address of a text for value type 6
  LPWSTR text;       // owned by the item
  HICON icon;        // owned by the item, or NULL
  HPALETTE palette;  // the caller's, or NULL
};

// The display item list of one feature.
struct DDD_ITEMS {
  WORD featureId;
  LPWSTR caption;           // owned by the list, or NULL
  WORD displayKind;         // DDD_KIND_*
  SHORT valueType;          // DM_VALUE_TYPE of the items
  LONG count;               // DDD_NO_ITEMS: no items
  DDD_DISPLAY_ITEM* items;  // count items, or NULL
};

// Units of the paper size texts.
struct PAPER_TEXT_UNITS {
  DWORD inches;      // 0 millimetres, otherwise inches
  DWORD oneDecimal;  // with inches: one decimal instead of two
};

// A paper's name and size for DDD_FormatPaperSizeText.
struct PAPER_TEXT_SIZE {
  LPCWSTR name;  // NULL: an empty name
  DWORD width;   // tenths of a millimetre
  DWORD length;
};

// Use masks of DM_GetSupportedFields.
#define DM_FIELDS_FOR_DEFAULTS 1
#define DM_FIELDS_FOR_MERGE 2
#define DM_FIELDS_NEED_HEADER7 4

// One row of the field support table.
struct DM_FIELD_SUPPORT {
  DWORD field;     // dmFields bit; 0 ends the table
  WORD featureId;  // the public feature it stands for
  BYTE masks[4];   // Windows 95, 98/Me, NT 4.0, 2000 or later
};
#define DM_FIELD_SUPPORT_ROWS 16
extern const DM_FIELD_SUPPORT g_dmFieldSupport[DM_FIELD_SUPPORT_ROWS + 1];

extern "C" {

// ---- item lists ----

// The header step of the feature item header: display kind, item count and
// caption of `featureId` into `list` (zero-filled by the caller). `entry` is
// the feature's entry of the defaults code (NULL: no handler) and
// `handlerArgs` the block handed on to its callback for operation 4. 1 on
// success, 0 on failure (no list, no model where one is needed, a kind the
// fixed default cannot state, no callback).
int DDD_CreateItemListHeader(DDD_MODEL* model, WORD featureId, void* devmode, DDD_ITEMS* list,
                             const DM_FEATURE_ENTRY* entry, DM_HANDLER_ARGS* handlerArgs);
// The display kind; 0 without a list.
WORD DDD_GetItemsKind(const DDD_ITEMS* list);
// Sets the display kind: 1, or 0 without a list.
int DDD_SetItemsKind(DDD_ITEMS* list, WORD kind);
// The item count; -1 without a list.
LONG DDD_GetItemCount(const DDD_ITEMS* list);
// Item n; NULL unless 0 <= n < count and the list has items.
DDD_DISPLAY_ITEM* DDD_GetItem(const DDD_ITEMS* list, LONG n);
DDD_DISPLAY_ITEM* DDD_GetItemPtr(const DDD_ITEMS* list, LONG n);
// Item n's text, icon (NULL when absent) and palette.
LPCWSTR DDD_GetItemText(const DDD_ITEMS* list, LONG n);
HICON DDD_GetItemIcon(const DDD_ITEMS* list, LONG n);
HPALETTE DDD_GetItemPalette(const DDD_ITEMS* list, LONG n);
// The first item whose text begins with `text` (case-sensitive, over the
// length of `text`), or NULL.
DDD_DISPLAY_ITEM* DDD_FindItemByText(const DDD_ITEMS* list, LPCWSTR text);
// Frees the caption, each item's text and icon, each text value (value type
// 6 unless the display kind is 6), the items and the list. Palettes are
// not released. 1, or 0 for NULL.
int DDD_FreeItems(DDD_ITEMS* list);
// Fills an item for a handler (operation 8): the block's value and value
// type as given; its text is resource string (stringId + the block's string
// offset) of the block's resource module, kept in one process-wide buffer
// of 256 characters (valid until the next call), or `text` when stringId is
// 0. 1, or 0 when the string cannot be loaded or the block is missing. The
// filling code copies the text into the list.
int DDD_SetItemValueText(UINT stringId, LPCWSTR text, ULONG_PTR value, DM_VALUE_TYPE valueType, DM_ITEM_FILL* block);

// ---- icons ----

// Makes an icon (and, for a 256-colour picture, a palette) from a packed
// picture of `size` bytes holding the image half and then the mask half,
// the header's height covering both. Every size in the picture is checked
// against `size`; pictures wider or taller than DDD_ICON_MAX_PIXELS, or in
// a form other than uncompressed 1, 4, 8, 24 or 32 bits per pixel, are
// refused. The picture is not changed. TRUE with *icon (and *palette, NULL
// when none is needed; with `palette` NULL a palette made is released);
// FALSE with both NULL.
BOOL DDD_CreateIconFromDib(HINSTANCE instance, const BYTE* picture, DWORD size, HICON* icon, HPALETTE* palette);
// A palette (version 0x300) of the picture's colour table: colours used, or
// 1 << bit count when that is 0 (none for 24 bits and more). NULL on failure
// or when every size is not inside `size`.
HPALETTE DDD_CreatePaletteFromDib(const BYTE* picture, DWORD size);

// ---- paper texts ----

// "name" + resource string 2009 + the size format (703 millimetres, 9247
// inches) filled with the width and length texts, as a new text; NULL when
// a string is missing or memory runs out. `devmode` and `second` are not
// read.
LPWSTR DDD_FormatPaperSizeText(HINSTANCE resources, const void* devmode, const void* second,
                               const PAPER_TEXT_SIZE* paper, const PAPER_TEXT_UNITS* units);
// The first item of value 256 gets its text followed by the separator and
// the size of features 1863 and 1864. 1 (also without such an item), 0 on
// failure (the old text then stays).
int DDD_SetUserSizeItemText(HINSTANCE resources, SHORT valueType, DDD_ITEMS* list, const void* devmode,
                            const void* second, const PAPER_TEXT_UNITS* units);
// The first item of value 275 of a tray paper feature gets the separator
// and the size of that tray's custom width and length features. 1, 0 on
// failure.
int DDD_SetTrayCustomItemText(HINSTANCE resources, SHORT valueType, DDD_ITEMS* list, const void* devmode,
                              const void* second, const PAPER_TEXT_UNITS* units);

// ---- values ----

// The value of the value slot as a new text in *out (GlobalFree), also
// returned: types 1, 2, 3, 8, 10 with "%d" (2 signed, 3 and 8 unsigned), 4
// and 5 with "%ld" (both read as signed), 6 a copy of the text whose
// address the slot holds. NULL for other types; *out too.
LPWSTR DM_FormatValue(SHORT valueType, const void* slot, LPWSTR* out);
// Bytes of the value in the value slot `value`: 4 for 1, 4, 5, 10; 2 for 2,
// 3; 1 for 8; 92 for 9; for 6 `givenLength`, or with -1 the bytes of the
// text whose address the slot holds, with its terminator (0 without a
// slot or text); 0 for others.
LONG DM_GetValueLength(const void* value, SHORT valueType, LONG givenLength);
// The slot's first 16 bits (types 1-5, 10), its byte (8), else 0.
WORD DM_ReadValue16(SHORT valueType, const void* slot);
// 32 bits (1, 4, 5, 10), 16 sign-extended (2) or zero-extended (3), the
// byte (8), else 0.
LONG DM_ReadValueInt(SHORT valueType, const void* slot);
DWORD DM_ReadValueUInt(SHORT valueType, const void* slot);
// Stores the value that `value` points at: for numbers the 32-bit slot is
// cleared and receives 4, 2 or 1 bytes by type; for type 6 `value` is the
// text itself and the (pointer-sized) slot receives its address. 1, or 0
// without slot or value, or for another type.
int DM_StoreValue(SHORT valueType, void* slot, const void* value);
// The entries, entry count and area of default group 0-12 of the defaults
// code. FALSE (no entries, count 0, area 0) for an unknown group.
BOOL DM_GetGroupFeatures(DWORD group, const DM_FEATURE_ENTRY** entries, DWORD* count, DM_AREA* area);

// ---- device-mode services ----

// The dmFields set that the model allows for the use mask. 1 with *fields,
// 0 when the system class is none of the four columns or cannot be read.
int DM_GetSupportedFields(DDD_MODEL* model, DWORD* fields, DWORD useMask);
// Collation field from the collation support: 1 when dmFields was written.
int DM_UpdateCollateField(void* devmode, void* second, DDD_MODEL* model);
// DM_SCALE from feature 1324; DM_PAPERLENGTH | DM_PAPERWIDTH from 1331.
int DM_SyncScaleField(void* devmode);
int DM_SyncPaperDimFields(void* devmode);
// The administrator's enforced colour mode (feature 270) and media type
// (388, 453); TRUE also when there is nothing to do.
BOOL DM_ApplyEnforcedColorMode(DDD_MODEL* model, void* devmode, void* second);
BOOL DM_ApplyEnforcedMediaType(DDD_MODEL* model, void* devmode, void* second);
// The application profile of the printing program, once (feature 466),
// then the Special1 records again. 1 done or nothing to do, 0 on failure.
int DM_ApplyApplicationProfile(DDD_MODEL* model, void* devmode, void* second);
// Copies the private part (bytes 220 to 1,603) keeping the target's own
// feature 258. 1, or 0 when 258 cannot be read or restored.
int DM_CopyPrivatePart(void* target, const void* source);
// Non-zero when the spooler form of the key is usable for the model; may
// replace the key by the form found for a model paper of the key's size.
int DM_IsFormUsable(DDD_MODEL* model, const void* devmode, const void* second, HANDLE printer, DM_PAPER_KEY* key);
// 1 when a candidate (0-based positions in `forms`, formCount forms) is
// taken by `method` (DM_MATCH_BY_NAME or DM_MATCH_BY_CODE), with the form
// number, size (tenths of a millimetre) and name in *result; 0 otherwise.
int DM_MatchFormCandidate(DDD_MODEL* model, const void* devmode, const void* second, const FORM_INFO_1W* forms,
                          DWORD formCount, const DWORD* candidates, DWORD candidateCount, int method,
                          const DM_PAPER_KEY* key, DM_PAPER_KEY* result);
// The model's colour capability (DDD_GetColorCapability).
WORD DDD_QueryColorCapability(DDD_MODEL* model);
// Preset colours (colour references 0x00BBGGRR). With index -1, colour
// number 1 to 7 is looked up (its index is number - 1); otherwise index 0
// to 6 is used directly. 1 with *color, 0 for any other number or index
// (number 8 included) or without an output.
int UTIL_GetPresetColor(DWORD number, DWORD* color, LONG index);
// The defaults retry list (DM_RETRY_ENTRIES zero-filled entries) or NULL.
DM_DEFAULTS_RETRY_ENTRY* DM_AllocDefaultsRetryList(void);
void DM_FreeDefaultsRetryList(DM_DEFAULTS_RETRY_ENTRY* list);

}  // extern "C"
