// Control kinds: the standard behaviour of each type of control on a page,
// selected by a row's kind number, and the mapping of the constraint
// machinery's display states to windows.
#pragma once

#include <cstdint>

#include "ui/framework/descriptors.h"
#include "win/types.h"

// Control kinds of a row.
#define UI_KIND_NONE 0
#define UI_KIND_COMBO 1
#define UI_KIND_LISTBOX 2
#define UI_KIND_PAGE_ONLY 3
#define UI_KIND_EDIT 4
#define UI_KIND_CHECK_GROUP 5
#define UI_KIND_GENERIC 6
#define UI_KIND_CHECKBOX 7
#define UI_KIND_SCROLLBAR 8
#define UI_KIND_SPIN 9
#define UI_KIND_VALUE_TEXT 10
#define UI_KIND_DESCRIPTION 11
#define UI_KIND_TRACKBAR 12
#define UI_KIND_ICON 13
#define UI_KIND_BITMAP_TABLE 14
#define UI_KIND_STATE_ONLY 15

// Display states with their own window mapping.
#define UI_STATE_READONLY_OR_ENABLED 14
#define UI_STATE_SHOWN_DISABLED 15

// Actions of the generic kind's command record.
#define UI_ACTION_OK 1
#define UI_ACTION_CANCEL 2
#define UI_ACTION_FOCUS_DEFAULTS 3
#define UI_ACTION_PAGE_HELP 6

// The kind data of a generic row: the command it performs.
struct UI_COMMAND_ACTION {
  int32_t action;
  const void* data;  // the action's own record, or NULL
};

struct UI_KIND_ENTRY {
  int32_t kind;
  UI_CTRL_HANDLER handler;
};

extern "C" {

// The kind's handler, or NULL (kinds 0 and 3 and any number not in the
// table).
UI_CTRL_HANDLER UI_GetKindHandler(int32_t kind);

// Display state to window: generic controls, combo boxes, edit boxes. 1,
// or 0 for a NULL window.
int UI_ApplyCtrlState(HWND window, int16_t state);
int UI_ApplyComboState(HWND window, int16_t state);
int UI_ApplyEditState(HWND edit, int32_t ctrlId, int16_t state);
// Reads the display state of the row's current feature, hands it back and
// applies it with the row's family. 0 without control ID or state.
int UI_UpdateCtrlState(HWND dialog, const CTRL_DESC* row, int16_t* state);

// Appends `count` IDs to the context's changed-ID list (a new zero-ended
// array replaces the old one). 1, or 0 when no memory (the old list stays).
int UI_CtxAppendIds(UI_HANDLER_CTX* context, const uint16_t* ids, int32_t count);
// For a feature whose cached list is a range (kind 4 or 6): item 1 into
// *first and item 0 into *second. 1 when either exists, else 0.
int UI_CtxGetRangeItems(const UI_HANDLER_CTX* context, uint16_t featureId, const void** first,
                        const void** second);


// At activation and after a change: the state of the row's current item,
// resolved against the constraints, shown on its control (a read-only
// sheet shows every state but normal and hidden as disabled). 1 shown.
int32_t UI_RefreshGenericCtrlState(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                   const CTRL_DESC* row);
int32_t UI_GenericCtrlHandler(UI_HANDLER_CTX*, int32_t, WPARAM, LPARAM, const CTRL_DESC*, const void*);
int32_t UI_StateOnlyCtrlHandler(UI_HANDLER_CTX*, int32_t, WPARAM, LPARAM, const CTRL_DESC*, const void*);
int32_t UI_ComboCtrlHandler(UI_HANDLER_CTX*, int32_t, WPARAM, LPARAM, const CTRL_DESC*, const void*);
int32_t UI_ListBoxCtrlHandler(UI_HANDLER_CTX*, int32_t, WPARAM, LPARAM, const CTRL_DESC*, const void*);
int32_t UI_EditCtrlHandler(UI_HANDLER_CTX*, int32_t, WPARAM, LPARAM, const CTRL_DESC*, const void*);
int32_t UI_CheckGroupCtrlHandler(UI_HANDLER_CTX*, int32_t, WPARAM, LPARAM, const CTRL_DESC*, const void*);
int32_t UI_CheckBoxCtrlHandler(UI_HANDLER_CTX*, int32_t, WPARAM, LPARAM, const CTRL_DESC*, const void*);
int32_t UI_ScrollBarCtrlHandler(UI_HANDLER_CTX*, int32_t, WPARAM, LPARAM, const CTRL_DESC*, const void*);
int32_t UI_SpinCtrlHandler(UI_HANDLER_CTX*, int32_t, WPARAM, LPARAM, const CTRL_DESC*, const void*);
int32_t UI_ValueTextCtrlHandler(UI_HANDLER_CTX*, int32_t, WPARAM, LPARAM, const CTRL_DESC*, const void*);
int32_t UI_DescriptionCtrlHandler(UI_HANDLER_CTX*, int32_t, WPARAM, LPARAM, const CTRL_DESC*, const void*);
int32_t UI_SliderCtrlHandler(UI_HANDLER_CTX*, int32_t, WPARAM, LPARAM, const CTRL_DESC*, const void*);
int32_t UI_IconCtrlHandler(UI_HANDLER_CTX*, int32_t, WPARAM, LPARAM, const CTRL_DESC*, const void*);
int32_t UI_BitmapTableHandler(UI_HANDLER_CTX*, int32_t, WPARAM, LPARAM, const CTRL_DESC*, const void*);

}  // extern "C"

// Kind data of a value text (kind 10): what it shows.
#define UI_VALUE_TEXT_ITEM 1    // the current item's text
#define UI_VALUE_TEXT_STRING 2  // a fixed resource string
#define UI_VALUE_TEXT_STATE 3   // only the display state (a page writes the text)
struct VALUE_TEXT_DATA {
  uint16_t mode;
  int64_t stringId;
};

// Kind data of a check group (kind 5), shared by its buttons: button n
// stands for item n of the feature.
struct CHECK_GROUP_DATA {
  int32_t count;
  const int32_t* ids;
};

// Kind data of a scroll bar (kind 8).
struct SCROLL_CTRL_DATA {
  uint32_t direction;  // non-zero: the bottom or right end is the maximum
  uint16_t pageStep;
};

// Kind data of a trackbar (kind 12).
struct TRACKBAR_CTRL_DATA {
  uint16_t pageSize;
  uint16_t tickFrequency;    // 0: none set
  uint32_t modelConversion;  // 1: range and position go through UI_ConvertItemValue
};

// Kind data of an icon (kind 13).
#define UI_ICON_SUBCLASS 1
#define UI_ICON_STATE_BEFORE_REDRAW 0x01
struct ICON_CTRL_DATA {
  int16_t subclass;        // UI_ICON_SUBCLASS: the control draws the current item's icon
  uint8_t stateFlags;      // UI_ICON_STATE_BEFORE_REDRAW
  uint8_t exceptionFlags;  // bit 0: the state is not applied after all
};
