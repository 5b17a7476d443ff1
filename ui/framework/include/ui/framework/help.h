// Context help of pages and dialogs: the Help button opens the page's
// topic, F1 and the context menu ("What's This?") the topic of the control
// concerned, from the control group's help topic and help map. The help
// viewer is given the driver's help file.
#pragma once

#include <cstdint>

#include "win/types.h"

// The context menu of a control and its one command.
#define UI_MENU_CONTEXT_HELP 3850
#define UI_CMD_CONTEXT_HELP 3851

// Controls that lie over others: a right click on the first control where
// the visible partner is under the pointer shows the partner's help.
struct UI_HELP_OVERLAP {
  uint16_t ctrlId;
  uint16_t partnerId;
};
#define UI_HELP_OVERLAP_ROWS 21
extern const UI_HELP_OVERLAP UI_HELP_OVERLAP_TABLE[UI_HELP_OVERLAP_ROWS + 1];

extern "C" {

// A new copy of the driver's help file path (the caller frees it), or NULL.
LPWSTR UI_GetDriverHelpFile(HANDLE printer);
// Shows the help a PSN_HELP, WM_HELP or WM_CONTEXTMENU asks for on the
// page or dialog `window` of the group. 1 always: the message is handled,
// also when there is no help file, no topic or the menu was dismissed.
int UI_ShowContextHelp(HWND window, UINT message, WPARAM wParam, LPARAM lParam, int32_t groupIndex);
// The control whose help applies at a screen point of the page: the
// visible child under it, or the partner that lies over it there; the page
// itself when no child is there.
HWND UI_ChildForHelp(HWND window, POINT point);

}  // extern "C"
