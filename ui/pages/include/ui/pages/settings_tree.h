// The settings summary tree of the favorites edit dialog.
#pragma once

#include <cstdint>

#include "win/types.h"

#define PAGE_CTRL_SETTINGS_TREE 1759

extern "C" {

// Fills the tree view `treeId` of `dialog` with the summary of `settings`
// (a full settings buffer; the sheet's second buffer beside it); with no
// settings the tree is emptied; the paper margins stored with favorite
// `favorite` are shown when its settings keep their own margins (0: no
// favorite's margins). 1, 0 without the control or the sheet.
int PAGE_ShowSettingsTree(HWND dialog, const void* settings, const void* second, int32_t treeId, DWORD favorite);

}  // extern "C"
