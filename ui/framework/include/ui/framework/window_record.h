// Window records, settings sets and the sheet state.
//
// Every page and dialog window of a sheet carries a window record
// (UI_SHEET) in its DWLP_USER slot. The sheet's pages share one record,
// made by the sheet set-up and handed to each page through its page
// parameter; a sub-dialog or nested sheet gets its own record over the same
// sheet state with its own copies of the settings, so that Cancel can drop
// them. A record holds three settings sets: current (what the controls show
// and change), saved (the settings when the record was made) and applied
// (empty until the first apply).
//
// The sheet state (UI_SHEET_STATE) is shared by every window of a sheet and
// lives from the sheet's creation to its release.
#pragma once

#include <cstdint>

#include "core/ddd_model.h"
#include "ui/framework/descriptors.h"
#include "ui/framework/keyed_list.h"
#include "win/types.h"

struct UI_HANDLER_CTX;
struct UI_TEXT_PAIR;  // ui/framework/ui_util.h

// A complete copy of the settings a window edits.
struct SETTINGS_SET {
  void* devmode;  // full-form device mode, owned
  void* second;   // the 5,452-byte second settings buffer, owned
  uint32_t blockASize;
  void* blockA;  // the extension-object data block, owned, may be NULL
  uint8_t unused[16];
  void* blockB;  // the special-pages block, owned, may be NULL
  uint32_t blockBSize;
};

// The three per-window stores (store numbers).
#define UI_STORE_EDIT_TEXTS 0
#define UI_STORE_SUBCLASS_1 1
#define UI_STORE_SUBCLASS_2 2
#define UI_STORE_COUNT 3

// The window record.
struct UI_SHEET {
  struct UI_SHEET_STATE* state;  // not owned
  SETTINGS_SET current;
  SETTINGS_SET saved;
  SETTINGS_SET applied;  // empty (no buffers) until the first apply
  HWND owner;
  KEYED_LIST* stores[UI_STORE_COUNT];
  KEYED_LIST* ctrlRecords;  // CTRL_REC by control ID and window
  KEYED_LIST* evalRecords;  // FEATURE_EVAL by feature ID
};

// A node of the control bitmap list.
struct UI_CTRL_BITMAPS {
  int32_t ctrlId;
  HANDLE object1;  // GDI objects of the platform's GDI
  HANDLE object2;
  int32_t value1;
  int32_t value2;
  UI_CTRL_BITMAPS* next;
};

// A memory-DC record of the chains that pictures keep.
struct UI_DC_RECORD {
  HANDLE dc;  // a memory DC
  HANDLE bitmap;
  UI_DC_RECORD* next;
};

// Sheet kinds.
#define UI_SHEET_DEVICE 1
#define UI_SHEET_DOCUMENT 2

// Sheet flags set when a sheet is made.
#define UI_SHEETFLAGS_APP_DOCUMENT 0x21
#define UI_SHEETFLAGS_DEFAULT_DOCUMENT 0x11
#define UI_SHEETFLAGS_DEVICE 0x12

#define UI_STATE_TEXT_BYTES 128

// The sheet state.
struct UI_SHEET_STATE {
  LPWSTR printerName;  // own copy
  HANDLE printer;
  int32_t docmonFlag;
  LPWSTR userBasePath;  // the model's per-user registry base path
  DDD_MODEL* model;
  void* compstuiCallback;  // the common UI's callback (PFNCOMPROPSHEET)
  HANDLE compstuiHandle;
  HANDLE* pageHandles;  // the common UI's handles of the added pages
  int32_t pageHandleCount;
  int32_t mayChange;
  uint64_t sheetFlags;
  int32_t sheetKind;  // UI_SHEET_DEVICE or UI_SHEET_DOCUMENT
  int32_t comInitResult;
  int32_t accountingKind;
  LPWSTR portName;
  WCHAR helpFile[260];
  uint16_t unit;
  uint16_t displayOption;
  int32_t changedFlag;
  int32_t appliedFlag;
  int32_t changeBusy;  // a change is under way: new choices are refused
  int32_t resultFlag;  // the common UI was told OK (an apply happened)
  UI_SHEET_GROUPS* groups;
  void* favorites;
  int32_t activeGroup;
  UI_CTRL_BITMAPS* ctrlBitmaps;
  void* pageTooltips;
  uint16_t captionFeature;
  uint16_t selFeature;
  LPWSTR* titleList;
  HWND tooltipPage;
  HWND tooltipOther;
  WCHAR text[UI_STATE_TEXT_BYTES];
  void* fixedTooltips;
  void* extra;  // the fax data of the loaded settings bundle
  uint32_t extraSize;
  DDD_DEVICE_FLAGS deviceFlags;
  int32_t checked;
  int32_t comResult;
  UI_TEXT_PAIR* warnings;  // start-up warnings, shown by message 2528
  int32_t statmonCounted;  // the sheet added a status-program reference
};

extern "C" {

// ---- window record ----

// A new record over `state`: current and saved are copies of `settings`,
// applied a copy of `other` when that is a valid set, else empty; empty
// stores and control-data lists. NULL for a NULL state, an invalid
// settings set or when memory runs out (what was made is freed).
UI_SHEET* UI_CreateWindowRecord(HWND owner, UI_SHEET_STATE* state, const SETTINGS_SET* settings,
                                const SETTINGS_SET* other);
// Frees the sets, the control-data lists and the stores, then the record,
// and nulls *record. 1 (also for a NULL record).
int UI_DestroyWindowRecord(UI_SHEET** record);
// The record in the window's DWLP_USER slot, NULL when none.
UI_SHEET* UI_WndGetData(HWND window);
// The record's sheet state, or NULL.
UI_SHEET_STATE* UI_WndGetState(HWND window);
// 1 with the current set's buffers; 0 without a record or `devmode`, and 0
// after writing *devmode when `second` is NULL.
int UI_WndGetDevmodes(HWND window, void** devmode, void** second);
// The saved set's buffers; 0 when an out pointer is NULL or there is no
// record.
int UI_WndGetSavedDevmodes(HWND window, void** devmode, void** second);
// The current set := the saved set when the applied set is empty or
// `force` is set, else the applied set (only when a current set exists).
void UI_WndRevertSettings(UI_SHEET* record, int force);
// Makes the applied set when empty (0 when that fails) and copies the
// current set into it; 1.
int UI_WndCommitSettings(UI_SHEET* record);
// Frees the three sets.
void UI_WndFreeSettings(UI_SHEET* record);

// ---- settings sets ----

// 1 with an empty full device mode and a zeroed second buffer, no blocks;
// 0 when an allocation fails (nothing is left).
int UI_SettingsInit(SETTINGS_SET* set);
// Frees both buffers and both blocks and zeroes the sizes.
void UI_SettingsFree(SETTINGS_SET* set);
// Copies the device mode, the second buffer and copies of both blocks
// (the low 16 bits of each size); a source without a block leaves none.
// The destination's buffers are made when missing. 1, 0 on failure or for
// NULL or invalid sets.
int UI_SettingsCopy(SETTINGS_SET* destination, const SETTINGS_SET* source);
// True when both buffers exist.
int UI_SettingsValid(const SETTINGS_SET* set);

// ---- per-window stores ----

// The store's list; NULL for another number or without a record.
KEYED_LIST* UI_WndStoreList(int store, HWND window);
void* UI_WndLookup(int store, HWND window, uint64_t key, uint64_t subKey);
// 0 stored, 2 when the key and sub-key are there already (nothing
// stored), -1 for NULL data, a missing store or no memory.
int UI_WndStore(int store, HWND window, uint64_t key, uint64_t subKey, void* data);
// Removes the entry (not its data): 1, or 0 when absent.
int UI_WndRemove(int store, HWND window, uint64_t key, uint64_t subKey);

// ---- sheet state ----

UI_SHEET_GROUPS* UI_WndGroupTable(HWND window);
KEYED_LIST* UI_WndItemListCache(HWND window);
DDD_MODEL* UI_WndGetModel(HWND window);
LPCWSTR UI_WndGetHelpFile(HWND window);
// 1 after copying the driver's help file path into the state; 0 when the
// driver information cannot be read.
int UI_StateLoadHelpFile(UI_SHEET_STATE* state);
// Reads the printer's port name once (level 5, else level 2).
void UI_StateLoadPortName(UI_SHEET_STATE* state);
void UI_StateFreePortName(UI_SHEET_STATE* state);
int32_t UI_CtxGetAppliedFlag(const UI_HANDLER_CTX* context);
void UI_CtxSetAppliedFlag(const UI_HANDLER_CTX* context, int32_t value);
// The active page's group index, -1 for a NULL state.
int32_t UI_StateGetGroupIndex(const UI_SHEET_STATE* state);
// With sheet flag 0x800000 (of the sheet's flags or the model's device
// flags, UI_TestSheetFlag) the user locale's measurement system (0 metric,
// 1 U.S.), else 0.
void UI_StateLoadDisplayOption(UI_SHEET_STATE* state);
uint16_t UI_StateGetDisplayOption(const UI_SHEET_STATE* state);
void UI_StateUseDisplayUnit(UI_SHEET_STATE* state);
void UI_StateSetUnit(UI_SHEET_STATE* state, uint16_t unit);
uint16_t UI_StateGetSelFeature(const UI_SHEET_STATE* state);
void UI_StateSetSelFeature(UI_SHEET_STATE* state, uint16_t feature);
uint16_t UI_StateGetCaptionFeature(const UI_SHEET_STATE* state);
void UI_StateSetCaptionFeature(UI_SHEET_STATE* state, uint16_t feature);
// A zeroed array of text pointers of `bytes` kept by the state (a former
// one is freed first); NULL when memory runs out.
LPWSTR* UI_StateAllocTitleList(UI_SHEET_STATE* state, size_t bytes);
// Frees every text up to the first NULL and the array.
void UI_StateFreeTitleList(UI_SHEET_STATE* state);
int32_t UI_StateGetChangedFlag(const UI_SHEET_STATE* state);
void UI_StateSetChangedFlag(UI_SHEET_STATE* state, int32_t value);
// The tooltip window of sheet pages for kind 1, else the shared one.
HWND UI_StateGetTooltipWnd(const UI_SHEET_STATE* state, int16_t windowKind);
void UI_StateSetTooltipWnd(UI_SHEET_STATE* state, int16_t windowKind, HWND window);
// 1 with the state's text buffer.
int UI_StateGetTextBuffer(UI_SHEET_STATE* state, LPWSTR* text);
// 1 when the text's ANSI form is shorter than 128 bytes (it is then kept);
// 0 otherwise, the old text stays.
int UI_StateSetText(UI_SHEET_STATE* state, LPCWSTR text);
void* UI_StateGetFixedTooltips(const UI_SHEET_STATE* state);
void UI_StateSetFixedTooltips(UI_SHEET_STATE* state, void* record);
void* UI_StateGetPageTooltips(const UI_SHEET_STATE* state);
void UI_StateSetPageTooltips(UI_SHEET_STATE* state, void* record);
// Frees the sheet set-up's extra block and nulls it.
void UI_StateFreeExtra(UI_SHEET_STATE* state);
// Reads the model's 64 device flags into the state.
void UI_StateLoadDeviceFlags(UI_SHEET_STATE* state, DDD_MODEL* model);
const DDD_DEVICE_FLAGS* UI_StateGetDeviceFlags(const UI_SHEET_STATE* state);
void UI_StateResetChecked(UI_SHEET_STATE* state);
int32_t UI_StateGetChecked(const UI_SHEET_STATE* state);
void UI_StateSetChecked(UI_SHEET_STATE* state, int32_t value);
// The model's COM component test, kept in the state (no component is
// known to this system's COM layer).
int32_t UI_StateTestComComponent(UI_SHEET_STATE* state, DDD_MODEL* model);
int UI_StateGetComResult(const UI_SHEET* record, int32_t* result);
void UI_StateSetFavorites(UI_SHEET_STATE* state, void* favorites);
void* UI_StateGetFavorites(const UI_SHEET_STATE* state);
void* UI_WndGetFavorites(HWND window);

// ---- control bitmaps ----

// 1 after appending a node for the control (ID from the window) to the
// list of its parent's sheet state; 0 without parent, state or ID, or no
// memory.
int UI_AddCtrlBitmaps(HWND control, HANDLE object1, HANDLE object2, int32_t value1, int32_t value2);
UI_CTRL_BITMAPS* UI_FindCtrlBitmaps(HWND control);
// Unlinks the first node with the ID, deletes both objects, frees it.
void UI_RemoveCtrlBitmaps(UI_SHEET_STATE* state, int32_t ctrlId);
// Frees a chain of memory-DC records from its end.
void UI_FreeDcChain(UI_DC_RECORD* record);

}  // extern "C"
