// The version dialog that page 13's button 3312 opens (group 8): the
// model's title in a large font, the driver's version text in a small one,
// and the administrator's comment of the driver's settings file.
#pragma once

#include <cstdint>

#include "core/ddd_model.h"
#include "ui/framework/descriptors.h"
#include "ui/framework/handler_context.h"
#include "win/types.h"
#include "win/wingdi.h"

#define PAGE_TEMPLATE_VERSION 510
#define PAGE_GROUP_VERSION 8
#define PAGE_CTRL_VERSION_TITLE 1215
#define PAGE_CTRL_VERSION_TEXT 1213
#define PAGE_CTRL_VERSION_COMMENT 1761

extern "C" {

// The rows of group 8: the dialog's OK and close.
const CTRL_GROUP* PAGE_VersionGroup(void);
// The dialog's procedure: the version slots, then the dispatch of group 8.
INT_PTR PAGE_VersionDlgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR PAGE_VersionInit(HWND window, UINT message, WPARAM wParam, LPARAM lParam, int32_t groupIndex,
                         UI_DISPATCH_REC* dispatch);
INT_PTR PAGE_VersionPaint(HWND window, UINT message, WPARAM wParam, LPARAM lParam, int32_t groupIndex,
                          UI_DISPATCH_REC* dispatch);
INT_PTR PAGE_VersionDestroy(HWND window, UINT message, WPARAM wParam, LPARAM lParam, int32_t groupIndex,
                            UI_DISPATCH_REC* dispatch);

// The comment control 1761: string 491, then "\r\n" when both are there,
// then the comment of the model's section of the settings file, at most
// 392 characters; hidden when neither is there. True when it was filled
// or hidden.
int PAGE_ShowPolicyComment(UI_HANDLER_CTX* context, HWND dialog, DDD_MODEL* model);
// "%s %s\n%s\n\n%s" of header text 31, the version number, string 1815 and
// header text 32; true with a new text (the caller frees it).
int PAGE_BuildVersionText(HWND dialog, DDD_MODEL* model, LPWSTR* text);
// 1 when `format` takes the version number's eight arguments as they are
// passed: four numbers, the description's version (a number), a text, the
// host kind (a number) and a text, in this order; fewer conversions are
// fine, "%%" is a percent sign. 0 for a conversion of another kind, a "*"
// width or precision, or more than eight conversions: such a string is
// never formatted.
int PAGE_VersionFormatMatches(LPCWSTR format);
// String 490 filled with the driver's version numbers, the description's
// version value, string 5146, the host kind and the build code; true with
// a new text (the caller frees it).
int PAGE_FormatVersionNumber(DDD_MODEL* model, LPWSTR* text, WORD hostKind);
// The overrides of a font by resource strings: a face name, a height in
// points (made -MulDiv(points, pixelsPerInch, 72)) and, by string 1790, a
// character set (128 keeps the font's own). A string that does not load
// changes nothing.
void PAGE_ApplyFontStrings(HWND dialog, LOGFONTW* font, UINT faceString, UINT heightString, int pixelsPerInch);

}  // extern "C"
