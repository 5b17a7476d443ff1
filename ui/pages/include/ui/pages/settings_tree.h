// The settings summary tree of the favorites edit dialog.
#pragma once

#include <cstdint>

#include "win/types.h"

#define PAGE_CTRL_SETTINGS_TREE 1759

extern "C" {

// Fills the tree view `treeId` of `dialog` with the summary of `settings`
// (a full settings buffer; the sheet's second buffer beside it); with no
// settings the tree is emptied. 1, 0 without the control or the sheet.
int PAGE_ShowSettingsTree(HWND dialog, const void* settings, const void* second, int32_t treeId);

}  // extern "C"
