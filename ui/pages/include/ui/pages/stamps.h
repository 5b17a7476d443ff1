// The stamp page (document page 17): the stamp a document carries, the
// user's collection of stamps in the stamp store, the four stamp dialogs
// (text and image, new and edit) and the delete button, and the job file
// controls of the same page.
//
// A stamp travels between the settings (eleven features) and a
// STAMP_RECORD of the store by one field map, walked the same way in both
// directions.
#pragma once

#include <cstdint>

#include "core/ddd_model.h"
#include "core/margins_stamps.h"
#include "ui/framework/descriptors.h"
#include "ui/framework/handler_context.h"
#include "win/types.h"

// Groups of the stamp dialogs.
#define STAMP_GROUP_PAGE 17
#define STAMP_GROUP_NEW_TEXT 18
#define STAMP_GROUP_EDIT_TEXT 19
#define STAMP_GROUP_NEW_IMAGE 50
#define STAMP_GROUP_EDIT_IMAGE 51

// Dialog templates of the resource module.
#define STAMP_TEMPLATE_TEXT 525
#define STAMP_TEMPLATE_IMAGE 526

// Kinds of STAMP_LoadIntoSettings.
#define STAMP_LOAD_EMPTY_DEFAULT 0  // the default stamp with an empty name and text
#define STAMP_LOAD_STORED 1         // the stored stamp of the name
#define STAMP_LOAD_BUILTIN 2        // the built-in stamp of the name, else the default

// Results of STAMP_LoadIntoSettings.
#define STAMP_LOAD_OK 0
#define STAMP_LOAD_WRITE_FAILED (-1)
#define STAMP_LOAD_NONE (-3)

// One row of the field map: feature, value type, bytes, record offset.
struct STAMP_FIELD {
  uint16_t featureId;
  uint16_t valueType;
  uint16_t bytes;
  uint16_t offset;
};
#define STAMP_FIELD_COUNT 11
extern const STAMP_FIELD STAMP_FIELD_MAP[STAMP_FIELD_COUNT];

// The 28 features a reloaded stamp changes, in the order the page reports
// them.
#define STAMP_CHANGED_ID_COUNT 28
extern const uint16_t STAMP_CHANGED_IDS[STAMP_CHANGED_ID_COUNT];

extern "C" {

// Reads the eleven stamp features of the settings into a zeroed record.
// True on success, false when any read fails (the record is then partial).
int STAMP_RecordFromSettings(HWND window, DDD_MODEL* model, const void* devmode, const void* second,
                             STAMP_RECORD* record);
// Writes the eleven features of a record into the settings. STAMP_LOAD_OK,
// or STAMP_LOAD_WRITE_FAILED (the features before stay written).
int STAMP_RecordToSettings(const STAMP_RECORD* record, void* devmode, void* second);
// Gets a stamp from the store of the window's printer and writes it into
// the settings. No name (or an empty one): the default stamp. Kinds:
// STAMP_LOAD_EMPTY_DEFAULT (the record's name and text emptied first),
// STAMP_LOAD_STORED (the stored stamp), STAMP_LOAD_BUILTIN (the built-in
// stamp of the name or the default). STAMP_LOAD_OK, STAMP_LOAD_NONE when no
// stamp was got, STAMP_LOAD_WRITE_FAILED.
int STAMP_LoadIntoSettings(LPCWSTR name, HWND window, int kind, DDD_MODEL* model, void* devmode, void* second);
// Appends the 28 stamp feature IDs to the context's changed-ID list: 1, 0
// when memory runs out.
int STAMP_AppendFeatureIds(UI_HANDLER_CTX* context);
// Rebuilds the stamp list's items (feature 298) from the store, reports the
// row as changed and appends 297 and 298. 1, or 0 on failure.
int STAMP_RefreshList(HWND window, UI_HANDLER_CTX* context, const CTRL_DESC* row);
// Makes the sheet's stamp and the stored one agree, asking the user where
// they differ (strings 429, 430, 431). True when nothing is left to do.
int STAMP_CheckCurrentStamp(HWND window);
// True when the text is empty or only spaces.
int STAMP_IsBlank(LPCWSTR text);

// The font face lists of features 305 and 358 while page 17 is active:
// the system's TrueType families and the device fonts, without "@" faces,
// each name once. 1 when both lists are in the sheet's item-list cache.
int STAMP_BuildFontLists(HWND window);
// Releases both lists: 1 when both releases succeeded.
int STAMP_FreeFontLists(HWND window);

// The text stamp dialog's font (feature 304, which carries its parts):
// STAMP_UpdateFont rebuilds it around its face (305) from the fonts the
// dialog offers (the set written by the font writer of the font dialog),
// adding the features written and 304 to the context's changed IDs; 1, or
// 0 when a write failed. STAMP_FaceIsOffered: 1 when the face is one of
// the face combo's items, else 0.
int STAMP_UpdateFont(UI_HANDLER_CTX* context);
int STAMP_FaceIsOffered(UI_HANDLER_CTX* context);
// Page handlers of the font controls: the face combo (1371, the font
// rebuilt after a change), bold and italic (1435, 1436: weight 700 or 400,
// italic 1 or 0), the size in points (edit 1370, 7 to 600) and the angle
// in degrees (trackbar 1383, edit 1397, spin 1399; -90 to 90). A size or
// angle typed out of range is not taken, and OK refuses it (1 to the
// validation pass, which keeps the dialog open).
int32_t STAMP_FontFaceHandler(UI_HANDLER_CTX*, int32_t, WPARAM, LPARAM, const CTRL_DESC*, const void*);
int32_t STAMP_FontStyleHandler(UI_HANDLER_CTX*, int32_t, WPARAM, LPARAM, const CTRL_DESC*, const void*);
int32_t STAMP_FontSizeHandler(UI_HANDLER_CTX*, int32_t, WPARAM, LPARAM, const CTRL_DESC*, const void*);
int32_t STAMP_FontAngleHandler(UI_HANDLER_CTX*, int32_t, WPARAM, LPARAM, const CTRL_DESC*, const void*);

// The groups of page 17 and of its four dialogs (17, 18, 19, 50, 51), or
// NULL for another number.
const CTRL_GROUP* PAGE_StampGroup(int32_t number);

// The page's slot handlers: the standard handling, then the stamp check
// (set-up) and the font face lists (made at activation; freed after a
// leave or apply the standard handling allowed, and after a reset).
INT_PTR PAGE_StampPageInit(HWND, UINT, WPARAM, LPARAM, int32_t, UI_DISPATCH_REC*);
INT_PTR PAGE_StampPageSetActive(HWND, UINT, WPARAM, LPARAM, int32_t, UI_DISPATCH_REC*);
INT_PTR PAGE_StampPageKillActive(HWND, UINT, WPARAM, LPARAM, int32_t, UI_DISPATCH_REC*);
INT_PTR PAGE_StampPageReset(HWND, UINT, WPARAM, LPARAM, int32_t, UI_DISPATCH_REC*);
INT_PTR PAGE_StampPageApply(HWND, UINT, WPARAM, LPARAM, int32_t, UI_DISPATCH_REC*);
// The dialog procedures of page 17 and of the four dialogs.
INT_PTR PAGE_StampPageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR STAMP_NewTextDlgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR STAMP_EditTextDlgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR STAMP_NewImageDlgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR STAMP_EditImageDlgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // extern "C"
