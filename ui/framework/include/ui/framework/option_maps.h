// Device-option maps and the small text services of option rows: which
// settings features describe an installed option of a given type, the
// value maps of the option's size and slot texts, the item-text copies
// and joins the owner-drawn option lists show, the text drawn with an
// ellipsis when it does not fit, and the header reads of packed pictures.
#pragma once

#include <cstdint>

#include "win/types.h"

// The picture header (win/wingdi.h or win/icon.h, whichever the caller has).
struct BITMAPINFOHEADER;

struct UI_HANDLER_CTX;

// One row of the option map: an option type and the six settings features
// of that option (A name, B icon choice, C size, D slot, E and F help).
struct UI_OPTION_IDS {
  uint16_t optionType;
  uint16_t ids[6];
};
#define UI_OPTION_ID_ROWS 19
extern const UI_OPTION_IDS UI_OPTION_ID_MAP[UI_OPTION_ID_ROWS];

// The value maps of UI_MapOptionValue.
#define UI_OPTION_MAP_SIZE 0
#define UI_OPTION_MAP_SLOT 1

// The ellipsis text of UI_DrawTextEllipsis ("..." when it is missing).
#define UI_IDS_ELLIPSIS 477

extern "C" {

// 1 with the six features of the type's row in entry[0..5]; 0 for a type
// not in the map or a NULL entry.
int UI_FeatureToStringIds(uint16_t optionType, uint16_t entry[6]);
// 1 with the first three features of the type's row; 0 as above.
int UI_OptionFeatureIds(uint16_t optionType, uint16_t* a, uint16_t* b, uint16_t* c);
// 1 with features E and F of the row whose feature A is `featureA` (the
// name UI_StringIdToHelpIds is the core's tray-size lookup).
int UI_OptionHelpIds(uint16_t featureA, uint16_t* e, uint16_t* f);
// 1 with the feature of `value` in map 0 or 1; 0 for another map or value.
int UI_MapOptionValue(int32_t map, int32_t value, uint16_t* featureId);
int UI_MapValueToStringId(int32_t value, uint16_t* featureId);
int UI_MapSlotToStringId(int32_t value, uint16_t* featureId);
// 1 when any ID of the zero-ended list lies in a device-option range; 0
// for a NULL or empty list.
int UI_ListHasDeviceOptionIds(const uint16_t* ids);

// Reads the feature's value from the context's settings; when the map has
// a feature for that value, that feature's text goes into `out` (`chars`
// characters with the terminator) and *found := 1 when it is not empty.
// 1 also when the map has no entry (nothing changes); 0 when a read fails.
int UI_GetMappedFeatureText(const UI_HANDLER_CTX* context, int32_t map, uint16_t featureId, int32_t* found,
                            LPWSTR out, int32_t chars);

// A new copy of the text cut at its last carriage return; with `strip`
// the bracketed suffix "(...)" is taken out as well. 1, or 0 (NULL text or
// no memory). The caller frees the copy.
int UI_CopyItemText(LPCWSTR text, int strip, LPWSTR* copy);
// A new text: `first` (in bracket mode the part between its brackets,
// else without its item suffix), a blank when that does not end in one,
// then `second`. 1, or 0. The caller frees it.
int UI_JoinItemTexts(LPCWSTR first, LPCWSTR second, int bracketMode, LPWSTR* text);
// Draws at most 255 characters of the text from `left` to `right` below
// `top` without prefix processing; a text that does not fit loses
// characters at its end, one at a time, with the ellipsis appended, until
// it fits or nothing is left.
void UI_DrawTextEllipsis(HDC dc, HMODULE resources, int32_t left, int32_t top, int32_t right, LPCWSTR text);

// Draws entry `index` of the row's owner-drawn option list at (left, top):
// the entry's text, then for an installed option its icon, its name, its
// size and its slot in columns; for the tray entries the texts their
// features add. 1 drawn, 0 when the entry cannot be read.
int UI_DrawOptionItem(UI_HANDLER_CTX* context, const struct CTRL_DESC* row, const struct DRAWITEMSTRUCT* item,
                      int32_t index, int32_t left, int32_t top);
// The draw callback of the option lists: the entry of the draw request at
// its place. 1 drawn, 0 not.
int UI_OptionListDrawItem(UI_HANDLER_CTX* context, const struct CTRL_DESC* row, const struct DRAWITEMSTRUCT* item);

// 1 after copying the 40-byte picture header from the locked block (an
// image size of 0 of a 40-byte header is computed from the row width and
// height); 0 for a NULL handle.
int PAGE_ReadDibHeader(HGLOBAL block, BITMAPINFOHEADER* header);
// The palette entries the header announces (a 12-byte header by its bit
// count; else the used-colour count, or 2, 16, 256 by bit count, else 0).
int32_t PAGE_DibColorCount(const BITMAPINFOHEADER* header);
// The palette's bytes: colours x 3 for a 12-byte header, else x 4.
int32_t PAGE_DibPaletteSize(const BITMAPINFOHEADER* header);

}  // extern "C"
