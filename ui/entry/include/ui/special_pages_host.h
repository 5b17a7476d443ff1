// The user-interface library as host of the special-pages dialog: the
// callbacks through which the dialog reads and writes the sheet's numbered
// settings (by DMAID, only the items of two allow-lists) and its
// special-pages settings, and the launch of the dialog from the
// special-pages library.
#pragma once

#include "core/ddd_model.h"
#include "core/feature_table.h"
#include "win/types.h"

extern "C" {

// What the callbacks work on: the sheet's settings and its special-pages
// block (a global-heap block owned by the sheet, null with length 0 when
// empty). It is the host context of the callback block.
struct UI_SP_HOST {
  void* devmode;
  void* second;
  void* specialPages;
  DWORD specialPagesSize;
};

// The block handed to the dialog: four callbacks and the host context, in
// this order, pointer-sized each.
struct UI_SP_CALLBACKS {
  HRESULT (*GetItem)(void* host, DWORD item, LONG* value);
  HRESULT (*SetItem)(void* host, DWORD item, const LONG* value);
  HRESULT (*GetSpecialPages)(void* host, BYTE* buffer, DWORD bufferSize, DWORD* size);
  HRESULT (*SetSpecialPages)(void* host, const BYTE* data, DWORD size);
  void* hostContext;
};

// The feature of an allowed item's DMAID (the user-interface rows of the
// item map), or 0.
DM_FEATURE_ID PAGE_MapSpItemId(DWORD item);
// Reads an item of the readable list: 0 with the value (narrower values
// in the low bytes, not sign-extended), E_FAIL otherwise. Every integer
// type is read, unsigned 32-bit values too; texts and blocks fail.
HRESULT PAGE_SpGetItem(void* host, DWORD item, LONG* value);
// Writes an item of the writable list within its type's range: truth
// values as 0 or 1, 16-bit and 8-bit values only when they fit. E_FAIL
// without a write otherwise.
HRESULT PAGE_SpSetItem(void* host, DWORD item, const LONG* value);
// Copies the special-pages settings: 0 (with *size), 1 when the buffer is
// smaller than the settings (*size says how much; also the size query),
// E_FAIL without a host or size pointer, or for a null buffer.
HRESULT PAGE_SpGetSpecialPages(void* host, BYTE* buffer, DWORD bufferSize, DWORD* size);
// Replaces the special-pages settings (size 0 or no data: empty). E_FAIL
// without a host, when no block can be had, or for null data of a
// non-zero size; the stored settings then stay.
HRESULT PAGE_SpSetSpecialPages(void* host, const BYTE* data, DWORD size);

// The special-pages library's full path (the folder of this library and
// the description's named text 25) in a new global-heap buffer of 260
// characters that the caller frees. FALSE without a model, a buffer or
// the folder, or when the path does not fit.
BOOL PAGE_GetSpguiPath(DDD_MODEL* model, LPWSTR* path);

// Loads the special-pages library, binds "OpenSpecialPagesDialog" by name
// and runs it over the host's callbacks. TRUE when the dialog ran (its own
// answer in *accepted); FALSE when the library cannot be loaded or does not
// have the entry point: the dialog did not open, nothing changed.
BOOL PAGE_OpenSpecialPagesDialog(HWND owner, HANDLE printer, DDD_MODEL* model, UI_SP_HOST* host, BOOL* accepted);
}

struct UI_HANDLER_CTX;
struct CTRL_DESC;

// The page handler of the special-pages button of a document page: on its
// click the dialog runs over the sheet's settings and special-pages
// block, which then hold what the dialog's OK left; then the control
// kind's own handler.
int32_t PAGE_OpenSpecialPages(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                              const CTRL_DESC* row, const void* kindData);
