// The favorites dialogs of pages 1 and 2: save (template 929, control
// group 35) and edit (template 930, group 36) with the export and import
// of a favorite's file.
#pragma once

#include <cstdint>

#include "ui/framework/descriptors.h"
#include "ui/framework/handler_context.h"
#include "win/types.h"

#define FAV_TEMPLATE_SAVE 929
#define FAV_TEMPLATE_MANAGE 930
#define FAV_GROUP_SAVE 35
#define FAV_GROUP_MANAGE 36
#define FAV_CTRL_SAVE_NAME 1698
#define FAV_CTRL_SAVE_COMMENT 1700
#define FAV_CTRL_LIST 1707
#define FAV_CTRL_UP 1710
#define FAV_CTRL_DOWN 1709
#define FAV_CTRL_DELETE 1708
#define FAV_CTRL_NAME 1705
#define FAV_CTRL_COMMENT 1702
#define FAV_CTRL_IMPORT 1715
#define FAV_CTRL_EXPORT 1716

extern "C" {

INT_PTR FAV_SaveDlgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR FAV_ManageDlgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The rows of group 35 or 36, NULL for another group.
const CTRL_GROUP* FAV_DialogGroup(int32_t number);

int32_t FAV_OnSaveNameCombo(UI_HANDLER_CTX*, int32_t, WPARAM, LPARAM, const CTRL_DESC*, const void*);
int32_t FAV_OnSaveCommentEdit(UI_HANDLER_CTX*, int32_t, WPARAM, LPARAM, const CTRL_DESC*, const void*);
int32_t FAV_OnSaveButton(UI_HANDLER_CTX*, int32_t, WPARAM, LPARAM, const CTRL_DESC*, const void*);
int32_t FAV_OnList(UI_HANDLER_CTX*, int32_t, WPARAM, LPARAM, const CTRL_DESC*, const void*);
int32_t FAV_OnNameEdit(UI_HANDLER_CTX*, int32_t, WPARAM, LPARAM, const CTRL_DESC*, const void*);
int32_t FAV_OnCommentEdit(UI_HANDLER_CTX*, int32_t, WPARAM, LPARAM, const CTRL_DESC*, const void*);
int32_t FAV_OnMoveButton(UI_HANDLER_CTX*, int32_t, WPARAM, LPARAM, const CTRL_DESC*, const void*);
int32_t FAV_OnImportButton(UI_HANDLER_CTX*, int32_t, WPARAM, LPARAM, const CTRL_DESC*, const void*);
int32_t FAV_OnExportButton(UI_HANDLER_CTX*, int32_t, WPARAM, LPARAM, const CTRL_DESC*, const void*);
int32_t FAV_OnDeleteButton(UI_HANDLER_CTX*, int32_t, WPARAM, LPARAM, const CTRL_DESC*, const void*);
int32_t FAV_OnSaveCancel(UI_HANDLER_CTX*, int32_t, WPARAM, LPARAM, const CTRL_DESC*, const void*);
int32_t FAV_OnManageCancel(UI_HANDLER_CTX*, int32_t, WPARAM, LPARAM, const CTRL_DESC*, const void*);
int32_t FAV_OnManageOk(UI_HANDLER_CTX*, int32_t, WPARAM, LPARAM, const CTRL_DESC*, const void*);

}  // extern "C"
