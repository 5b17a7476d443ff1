// Small services several pages share: the font names a font list offers
// and the lookup of a device font among them, icons and pictures in static
// controls, the range caption of number controls, the OK and Cancel of
// sub-dialogs, and the comparison that drops unchanged features from a
// list.
#pragma once

#include <cstdint>

#include "core/ddd_model.h"
#include "ui/framework/descriptors.h"
#include "win/types.h"

struct UI_HANDLER_CTX;
struct UI_COMMAND_ACTION;
struct SETTINGS_SET;

#define UI_FONT_NAME_CHARS 32
// The system's TrueType families, then the description's device fonts.
struct UI_FONT_NAME_LIST {
  int32_t count;
  WCHAR (*names)[UI_FONT_NAME_CHARS];
};

// Range captions: the format (lower, upper, unit) and the unit names.
#define UI_IDS_RANGE_FORMAT 730
#define UI_IDS_RANGE_UNIT_FIRST 2012
#define UI_IDS_RANGE_UNIT_SECOND 2013

// The style of a picture static (child, visible, bitmap, centred, real
// size).
#define UI_PICTURE_STATIC_STYLE 0x50000a0e

// The icon of a control's current item.
typedef int32_t (*UI_ICON_CALLBACK)(UI_HANDLER_CTX* context, const CTRL_DESC* row);

extern "C" {

// A new list (UI_FreeFontNameList), or NULL: the TrueType families of the
// system, then each device font of the model whose name differs from the
// one before it.
UI_FONT_NAME_LIST* UI_BuildFontNameList(DDD_MODEL* model);
void UI_FreeFontNameList(UI_FONT_NAME_LIST* list);
// The index of the name in the list (compared without regard to case),
// -1 when it is not there.
int32_t UI_FindFontName(const UI_FONT_NAME_LIST* list, LPCWSTR name);

// Kinds of UI_LookupDeviceFont.
#define UI_FONT_NONE 0      // nothing to select
#define UI_FONT_LISTED 1    // the feature's font is in the list
#define UI_FONT_FALLBACK 2  // no device font matched: the fallback name is used
#define UI_FONT_DEVICE 3    // a device font of that name, shown by its display name
#define UI_FONT_FALLBACK_LISTED 4
// The fallback face and the two device fonts with display names of their own.
#define UI_IDS_FONT_FALLBACK 735
#define UI_IDS_FONT_DEVICE_1 731
#define UI_IDS_FONT_DEVICE_2 732
#define UI_IDS_FONT_SHOWN_1 733
#define UI_IDS_FONT_SHOWN_2 734

// The name a device font is shown by: `given` when there is one, else 733
// for the text of 731, 734 for that of 732, and 735 for any other text.
// 1, or 0 when the string is missing.
int UI_DeviceFontFallbackName(HMODULE module, LPWSTR out, LPCWSTR text, LPCWSTR given);
// The list entry to select for the font of the feature (a face name text
// or a font block) in the window's settings, or -1; *kind says how it was
// found.
int32_t UI_LookupDeviceFont(HWND window, const UI_FONT_NAME_LIST* list, uint16_t featureId, int32_t* kind,
                            uint8_t* charSet, uint8_t* pitchFamily);

// At activation and after a change, sets the icon the callback names for
// the control's current item from the resource module. 0.
int32_t UI_IconStaticHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                             const CTRL_DESC* row, UI_ICON_CALLBACK callback);
// A new text (GlobalFree) of the range: both bounds (with decimals as
// fixed-point numbers) and the unit's name, in resource string 730. 1, 0.
int UI_FormatRangeCaption(HMODULE module, int32_t minimum, int32_t maximum, int32_t decimals, int32_t unitIndex,
                          LPWSTR* out);
// A visible picture static `ctrlId` at the place of control `placeId`
// (0: at the rectangle given), brought to the top. TRUE when made.
BOOL UI_CreateStaticAt(HWND dialog, int32_t ctrlId, int32_t placeId, POINT topLeft, POINT bottomRight,
                       DWORD extendedStyle);

// A click on OK first takes the focus from an edit, which may refuse what
// was typed and put the stored value back; the OK of that same click must
// not then go on as if the text had been taken. An edit that refuses on
// losing the focus notes it for its window; the note ends when the posted
// message 2534 comes back (once the click is over) or the window goes.
void UI_NoteFocusRefusal(HWND window);
// Ends the note of `window`, if it has one.
void UI_EndFocusRefusal(HWND window);
// True (once) when the click now being handled had an edit of `window`
// refuse as it lost the focus.
int UI_TakeFocusRefusal(HWND window);

// OK of a sub-dialog: every control of its group is asked (2526); when all
// agree, the leave and apply passes run and the dialog ends with the
// action's value; when one refuses (or an edit refused as this click took
// the focus from it), the dialog stays open and shows what changed
// meanwhile. 1 handled, 0 without a control group.
int32_t UI_DialogOk(HWND dialog, UI_HANDLER_CTX* context, const UI_COMMAND_ACTION* action);
// Cancel of a sub-dialog: 2527, the leave and reset passes (which put the
// dialog's copy of the settings back), then the dialog ends. 1, or 0.
int32_t UI_DialogCancel(HWND dialog, UI_HANDLER_CTX* context, const UI_COMMAND_ACTION* action);

// Keeps every ID that is not watched, and a watched one only when its
// values in the two settings differ. TRUE, FALSE when a read fails (the
// list is then as far as it got).
BOOL UI_DropUnchangedIds(uint16_t* ids, int32_t* count, const uint16_t* watched, const SETTINGS_SET* a,
                         const SETTINGS_SET* b);

}  // extern "C"
