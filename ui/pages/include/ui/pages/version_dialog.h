// The version dialog of the other-settings page (button 3312, dialog 510,
// group 8): the model's title in a large font, the driver's version text in
// a small one, and the administrator's comment from the settings file.
#pragma once

#include <cstdint>

#include "core/ddd_model.h"
#include "ui/framework/command_actions.h"
#include "win/types.h"

#define VERSION_TEMPLATE 510
#define VERSION_GROUP 8
#define VERSION_CTRL_BUTTON 3312
#define VERSION_CTRL_TITLE 1215
#define VERSION_CTRL_TEXT 1213
#define VERSION_CTRL_COMMENT 1761
// The most of the comment shown.
#define VERSION_COMMENT_CHARS 392

extern const UI_COMMAND_ACTION VERSION_OPEN_DIALOG;

extern "C" {

// 1 when `format` takes the version number's eight arguments as they are
// passed: four numbers, the description's version (a number), a text, the
// host kind (a number) and a text, in this order; fewer conversions are
// fine, "%%" is a percent sign. 0 for a conversion of another kind, a "*"
// width or precision, or more than eight conversions: such a string is
// never formatted.
int PAGE_VersionFormatMatches(LPCWSTR format);
// The version number: resource string 490 filled with the driver's version
// 2, 7, 2, 1, `descriptionVersion` (its low 16 bits when it begins with
// 2.7), resource string 5146, `hostKind` and the build code; "." added for
// host kind 0. 1 with the text in `out`, 0 when 490 is missing or does not
// match its arguments.
int PAGE_FormatVersionNumber(DWORD descriptionVersion, int32_t hostKind, LPWSTR out, int32_t chars);
// The dialog procedure of template 510.
INT_PTR PAGE_VersionDlgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // extern "C"
