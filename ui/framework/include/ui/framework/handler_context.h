// The handler context of one dispatched message, the message slots and the
// dispatcher that every page and dialog procedure hands its messages to.
//
// A page or dialog procedure is three steps: find the message's slot
// (UI_FindMsgSlot), optionally put a handler of its own into one slot
// (UI_PickSlot), and dispatch (UI_DispatchToSlot) with its group index and
// window kind. The dispatcher makes a context for the one message, calls
// the slot handler and frees the context. Slot handlers run a pass over
// the whole group or route a control message to its row, whose page
// handler or kind handler then runs; a reported change (result code 1)
// runs the change refresh.
#pragma once

#include <cstdint>

#include "core/ddd_model.h"
#include "ui/framework/descriptors.h"
#include "win/types.h"

// Private window messages of the framework.
#define UI_MSG_AFTER_CHANGE 2524     // to every row after a change; lParam: changed-ID list
#define UI_MSG_QUERY 2526            // stops at the first row answering otherwise
#define UI_MSG_BEFORE_RESET 2527     // before PSN_RESET is passed on
#define UI_MSG_SHOW_WARNINGS 2528    // the start-up check's warnings
#define UI_MSG_GET_GROUP 2529        // lParam: int32_t receiving the group index
#define UI_MSG_CTRL_1 2530           // control messages by control ID in wParam
#define UI_MSG_CTRL_2 2531
#define UI_MSG_NEXT_ITEM 2532        // select the next selectable item of control wParam
#define UI_MSG_CTRL_3 2533
#define UI_MSG_REFUSAL_OVER 2534     // posted; wParam: the window whose focus refusal ends

#define UI_SLOT_COUNT 28

// Context result codes the dispatcher acts on.
#define UI_RESULT_NONE 0
#define UI_RESULT_CHANGED 1

struct UI_HANDLER_CTX {
  int32_t message;
  uint32_t mode;
  HWND window;
  HWND owner;
  int32_t mayChange;
  int32_t groupIndex;
  int32_t result;
  uint16_t* changedIds;  // zero-ended, owned
  UI_CTRL_HANDLER hook;  // the served row's kind handler
  const CTRL_DESC* resultCtrl;
  int32_t actionKind;
  DDD_MODEL* model;
  void* devmode;
  void* second;
  int16_t windowKind;
};

struct UI_DISPATCH_REC {
  UI_HANDLER_CTX* context;
  const CTRL_DESC* descs;  // NULL when the group is missing
  int32_t count;
  int16_t windowKind;
};

// Slot handlers: (window, message, wParam, lParam, group index, dispatch
// record) -> what the dialog procedure returns.
typedef INT_PTR (*UI_SLOT_HANDLER)(HWND window, UINT message, WPARAM wParam, LPARAM lParam, int32_t groupIndex,
                                   UI_DISPATCH_REC* dispatch);

// One row of the message slot table.
struct UI_MSG_SLOT {
  uint16_t message;
  int16_t code;  // notification code of a WM_NOTIFY row, else 0
  uint16_t slot;
};
#define UI_MSG_SLOT_ROWS 28
extern const UI_MSG_SLOT UI_MSG_SLOT_TABLE[UI_MSG_SLOT_ROWS + 1];

// The settings bundle of a context: both buffers and the two blocks of the
// window record's current set.
struct UI_SETTINGS_BUNDLE {
  void* devmode;
  void* second;
  void* blockA;
  uint32_t blockASize;
  void* blockB;
  uint32_t blockBSize;
};

extern "C" {

// ---- slots ----

// 1 when the message has a slot, with *handler (possibly NULL) and *slot;
// 0 when not (slot -1 when nothing matched). WM_NOTIFY compares the NMHDR
// code of lParam with the WM_NOTIFY rows; an unknown code gives 0. A window
// kind other than 1, 3 or 4 gives 0 after the slot is set.
int UI_FindMsgSlot(UINT message, WPARAM wParam, LPARAM lParam, int16_t windowKind, UI_SLOT_HANDLER* handler,
                   int32_t* slot);
// 0 when a slot number is above 27 or `inout` is NULL; else 1, and when
// slot equals wanted *inout := handler.
int UI_PickSlot(UI_SLOT_HANDLER handler, int32_t slot, UI_SLOT_HANDLER* inout, int32_t wanted);
// The slot handler's result for the dialog procedure to return; 0 for a
// NULL handler or when no context can be made.
INT_PTR UI_DispatchToSlot(HWND window, UINT message, WPARAM wParam, LPARAM lParam, int32_t groupIndex,
                          int16_t windowKind, UI_SLOT_HANDLER handler);
// The dialog procedure of every page and dialog: slot, dispatch.
INT_PTR UI_RunProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, int32_t groupIndex,
                        int16_t windowKind);

// Each row in order gets the message through its page handler or kind
// handler; a result different from `initial` becomes the result, and for
// UI_MSG_QUERY it is returned at once. The hook stays at the last row's
// kind handler.
int32_t UI_GroupBroadcast(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                          const CTRL_DESC* descs, int32_t count, int32_t initial);

// The slot handlers.
INT_PTR UI_SlotPageCommand(HWND, UINT, WPARAM, LPARAM, int32_t, UI_DISPATCH_REC*);
INT_PTR UI_SlotControlMessage(HWND, UINT, WPARAM, LPARAM, int32_t, UI_DISPATCH_REC*);
INT_PTR UI_SlotInitPage(HWND, UINT, WPARAM, LPARAM, int32_t, UI_DISPATCH_REC*);
INT_PTR UI_SlotInitNestedPage(HWND, UINT, WPARAM, LPARAM, int32_t, UI_DISPATCH_REC*);
INT_PTR UI_SlotInitDialog(HWND, UINT, WPARAM, LPARAM, int32_t, UI_DISPATCH_REC*);
INT_PTR UI_SlotSetActive(HWND, UINT, WPARAM, LPARAM, int32_t, UI_DISPATCH_REC*);
INT_PTR UI_SlotKillActive(HWND, UINT, WPARAM, LPARAM, int32_t, UI_DISPATCH_REC*);
INT_PTR UI_SlotReset(HWND, UINT, WPARAM, LPARAM, int32_t, UI_DISPATCH_REC*);
INT_PTR UI_SlotApply(HWND, UINT, WPARAM, LPARAM, int32_t, UI_DISPATCH_REC*);
INT_PTR UI_SlotHelp(HWND, UINT, WPARAM, LPARAM, int32_t, UI_DISPATCH_REC*);
INT_PTR UI_SlotMeasureItem(HWND, UINT, WPARAM, LPARAM, int32_t, UI_DISPATCH_REC*);
INT_PTR UI_SlotBroadcast(HWND, UINT, WPARAM, LPARAM, int32_t, UI_DISPATCH_REC*);
INT_PTR UI_SlotDestroy(HWND, UINT, WPARAM, LPARAM, int32_t, UI_DISPATCH_REC*);
INT_PTR UI_SlotGetGroupIndex(HWND, UINT, WPARAM, LPARAM, int32_t, UI_DISPATCH_REC*);
INT_PTR UI_SlotShowWarnings(HWND, UINT, WPARAM, LPARAM, int32_t, UI_DISPATCH_REC*);
INT_PTR UI_SlotNextItem(HWND, UINT, WPARAM, LPARAM, int32_t, UI_DISPATCH_REC*);

// The row a control message concerns: by control ID (wParam for
// WM_DRAWITEM, WM_MEASUREITEM and 2530-2533, its low 16 bits for
// WM_COMMAND) in the group, then in the common rows; for WM_VKEYTOITEM,
// WM_HSCROLL and WM_VSCROLL the first row whose dialog item is the window
// in lParam. NULL when none.
const CTRL_DESC* UI_FindCtrlForMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                       const CTRL_DESC* descs, int32_t count);

// Attaches the record, takes the caption feature's text as the caption,
// runs the start-up check once per sheet, builds the group's records and
// broadcasts WM_INITDIALOG; 0 for a NULL record or when the records cannot
// be built.
INT_PTR UI_InitWindowRecord(HWND window, struct UI_SHEET* record, UI_DISPATCH_REC* dispatch);

// ---- the context ----

// Zero-fills and sets window, owner, group, message and kind; the
// may-change flag, model and settings buffers come from the window's sheet
// state and record (may-change 0 without a state).
void UI_CtxInit(UI_HANDLER_CTX* context, HWND window, HWND owner, int32_t groupIndex, int32_t message,
                int16_t windowKind);
void UI_CtxSetMode(UI_HANDLER_CTX* context, uint32_t mode);
uint32_t UI_CtxGetMode(const UI_HANDLER_CTX* context);
void UI_CtxSetMessage(UI_HANDLER_CTX* context, int32_t message);
HWND UI_CtxGetWindow(const UI_HANDLER_CTX* context);
HWND UI_CtxGetOwner(const UI_HANDLER_CTX* context);
int32_t UI_CtxIsEditable(const UI_HANDLER_CTX* context);
int32_t UI_CtxGetGroupIndex(const UI_HANDLER_CTX* context);
// Sets the code, replaces the ID list (the old one is freed when it is a
// different pointer; the context owns the new one) and the result row.
void UI_CtxSetResult(UI_HANDLER_CTX* context, int32_t code, uint16_t* ids, const CTRL_DESC* row);
void UI_CtxSetResultCode(UI_HANDLER_CTX* context, int32_t code);
int32_t UI_CtxGetResult(const UI_HANDLER_CTX* context);
uint16_t* UI_CtxGetIdList(const UI_HANDLER_CTX* context);
// Replaces the list pointer without freeing the old one.
void UI_CtxSetIdList(UI_HANDLER_CTX* context, uint16_t* ids);
// 1 when the ID is in the changed-ID list.
int UI_CtxHasId(const UI_HANDLER_CTX* context, uint16_t id);
UI_CTRL_HANDLER UI_CtxGetHook(const UI_HANDLER_CTX* context);
const CTRL_DESC* UI_CtxGetResultCtrl(const UI_HANDLER_CTX* context);
void UI_CtxSetActionKind(UI_HANDLER_CTX* context, int32_t kind);
// -1 for a NULL context.
int32_t UI_CtxGetActionKind(const UI_HANDLER_CTX* context);
DDD_MODEL* UI_CtxGetModel(const UI_HANDLER_CTX* context);
void* UI_CtxGetExtraBuffer(const UI_HANDLER_CTX* context);
// 1 with both buffers; 0 after writing *devmode when `second` is NULL.
int UI_CtxGetDevmodes(const UI_HANDLER_CTX* context, void** devmode, void** second);
int UI_CtxGetSettingsBundle(const UI_HANDLER_CTX* context, UI_SETTINGS_BUNDLE* out);
int16_t UI_CtxGetWindowKind(const UI_HANDLER_CTX* context);

}  // extern "C"
