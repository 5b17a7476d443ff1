// Message slots, the dispatcher, control-message routing and the group
// broadcast.
#include <cstring>
#include <initializer_list>

#include "ui/framework/ctrl_records.h"
#include "ui/framework/handler_context.h"
#include "ui/framework/help.h"
#include "ui/framework/kinds.h"
#include "ui/framework/list_ctrl.h"
#include "ui/framework/page_helpers.h"
#include "ui/framework/passes.h"
#include "ui/framework/window_record.h"
#include "window_access.h"
#include "win/prsht.h"
#include "win/heap.h"

namespace {

// Notification codes as signed 16-bit numbers, the width NotifyCode() returns. NMHDR::code is
// unsigned, where -200 appears as 4294967096, so comparing the raw field with these constants in a
// wider type would need a matching cast.
constexpr int16_t kPsnSetActive = -200;
constexpr int16_t kPsnKillActive = -201;
constexpr int16_t kPsnApply = -202;
constexpr int16_t kPsnReset = -203;
constexpr int16_t kPsnHelp = -205;
constexpr int16_t kTcnSelChange = -551;

// The slot handlers of one window kind; they differ only in slots 0 and 1.
struct SlotTable {
  UI_SLOT_HANDLER slots[UI_SLOT_COUNT];
};

// The index here is the slot number from the last column of UI_MSG_SLOT_TABLE, so the two must
// change together. Slots 7, 14, 19 and 21 receive no handler and stay null from the zero
// initialisation; UI_DispatchToSlot() answers 0 for them.
SlotTable MakeTable(UI_SLOT_HANDLER command, UI_SLOT_HANDLER init) {
  SlotTable t = {};
  t.slots[0] = command;
  t.slots[1] = init;
  t.slots[2] = UI_SlotSetActive;
  t.slots[3] = UI_SlotKillActive;
  t.slots[4] = UI_SlotReset;
  t.slots[5] = UI_SlotApply;
  t.slots[6] = t.slots[10] = t.slots[11] = UI_SlotHelp;
  for (int s : {8, 9, 13, 15, 23, 24, 27}) t.slots[s] = UI_SlotControlMessage;
  t.slots[12] = UI_SlotMeasureItem;
  t.slots[16] = t.slots[17] = t.slots[18] = UI_SlotBroadcast;
  t.slots[20] = UI_SlotDestroy;
  t.slots[22] = UI_SlotGetGroupIndex;
  t.slots[25] = UI_SlotShowWarnings;
  t.slots[26] = UI_SlotNextItem;
  return t;
}

// The three tables are built once, on the first call, and shared from then on. Any kind other than
// the two page kinds gets the dialog table, which is why UI_FindMsgSlot() rejects unknown kinds
// before it comes here.
const SlotTable& TableOf(int16_t windowKind) {
  static const SlotTable page = MakeTable(UI_SlotPageCommand, UI_SlotInitPage);
  static const SlotTable nested = MakeTable(UI_SlotControlMessage, UI_SlotInitNestedPage);
  static const SlotTable dialog = MakeTable(UI_SlotControlMessage, UI_SlotInitDialog);
  return windowKind == UI_WND_PAGE ? page : windowKind == UI_WND_NESTED_PAGE ? nested : dialog;
}

// Cuts the code to 16 bits: 4294967096 becomes -200. A null header gives 0, which none of the
// WM_NOTIFY rows uses, so such a message finds no slot.
int16_t NotifyCode(LPARAM lParam) {
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  return header != nullptr ? static_cast<int16_t>(header->code) : 0;
}

// The handler a row's message goes to, with the hook set to its kind
// handler.
UI_CTRL_HANDLER HandlerOfRow(UI_HANDLER_CTX* context, const CTRL_DESC* row) {
  // The hook is set even when the row has its own pageHandler. That handler runs instead of the
  // kind handler and can still reach it through UI_CtxGetHook().
  context->hook = UI_GetKindHandler(row->kind);
  return row->pageHandler != nullptr ? row->pageHandler : context->hook;
}

// Does nothing unless the handler left UI_RESULT_CHANGED in the context. The id list is freed
// after the refresh, which reads it, and the pointer is cleared so that UI_DispatchToSlot() does
// not free the same block again.
void RefreshIfChanged(UI_HANDLER_CTX* context) {
  if (context->result != UI_RESULT_CHANGED) return;
  UI_RefreshAfterChange(context, context->changedIds);
  context->result = UI_RESULT_NONE;
  if (context->changedIds != nullptr) GlobalFree(context->changedIds);
  context->changedIds = nullptr;
}

bool IsNotify(UINT message, LPARAM lParam, int16_t code) {
  return message == WM_NOTIFY && NotifyCode(lParam) == code;
}

// Sheet pages and nested pages get their record through the page record;
// a sheet page's frame becomes the record's owner when it has none.
INT_PTR InitFromPage(HWND window, UINT message, WPARAM, LPARAM lParam, int32_t groupIndex, UI_DISPATCH_REC* dispatch,
                     bool takeOwner) {
  // The slot handlers for dialog setup and page notifications answer 1 when called with a message
  // that is not theirs.
  if (message != WM_INITDIALOG) return 1;
  const auto* page = reinterpret_cast<const PROPSHEETPAGEW*>(lParam);
  // For a property sheet page, WM_INITDIALOG passes the PROPSHEETPAGEW in lParam, and that
  // structure's own lParam field carries the UI_SHEET record.
  auto* record = page != nullptr ? reinterpret_cast<UI_SHEET*>(page->lParam) : nullptr;
  // The owner is filled in before UI_InitWindowRecord() receives the record, and an owner that is
  // already set is kept.
  if (takeOwner && record != nullptr && record->owner == nullptr) record->owner = GetParent(window);
  const INT_PTR result = UI_InitWindowRecord(window, record, dispatch);
  // Clears the reload mark whatever the setup returned; a window without a group at this index is
  // skipped.
  if (CTRL_GROUP* group = UI_GroupAt(window, groupIndex)) group->reload = 0;
  return result;
}

}  // namespace

// Each row holds message, notification code and slot number. The row with message 0 ends the
// search, so it must stay last. The WM_NOTIFY rows must stay adjacent, because the code search
// stops at the first row with another message. The slot number selects an entry of SlotTable, so a
// new row also needs a handler in MakeTable().
const UI_MSG_SLOT UI_MSG_SLOT_TABLE[UI_MSG_SLOT_ROWS + 1] = {
    {WM_COMMAND, 0, 0},         {WM_INITDIALOG, 0, 1},       {WM_NOTIFY, kPsnSetActive, 2},
    {WM_NOTIFY, kPsnKillActive, 3}, {WM_NOTIFY, kPsnReset, 4}, {WM_NOTIFY, kPsnApply, 5},
    {WM_NOTIFY, kPsnHelp, 6},   {WM_NOTIFY, kTcnSelChange, 7}, {WM_VSCROLL, 0, 8},
    {WM_HSCROLL, 0, 9},         {WM_HELP, 0, 10},            {WM_CONTEXTMENU, 0, 11},
    {WM_MEASUREITEM, 0, 12},    {WM_DRAWITEM, 0, 13},        {WM_ERASEBKGND, 0, 14},
    {WM_VKEYTOITEM, 0, 15},     {WM_QUERYNEWPALETTE, 0, 16}, {WM_PALETTECHANGED, 0, 17},
    {WM_PAINT, 0, 18},          {WM_MOUSEMOVE, 0, 19},       {WM_DESTROY, 0, 20},
    {WM_CTLCOLORSTATIC, 0, 21}, {UI_MSG_GET_GROUP, 0, 22},   {UI_MSG_CTRL_1, 0, 23},
    {UI_MSG_CTRL_2, 0, 24},     {UI_MSG_SHOW_WARNINGS, 0, 25}, {UI_MSG_NEXT_ITEM, 0, 26},
    {UI_MSG_CTRL_3, 0, 27},     {0, 0, 0},
};

extern "C" {

// Maps a message to its slot and to the handler for the window kind. For example, WM_NOTIFY with
// code -202 gives slot 5 and UI_SlotApply(). A return of 1 means that a slot exists; the handler
// can still be null for slots that MakeTable() leaves empty. Both outputs are optional.
int UI_FindMsgSlot(UINT message, WPARAM wParam, LPARAM lParam, int16_t windowKind, UI_SLOT_HANDLER* handler,
                   int32_t* slot) {
  // The click that had an edit refuse is over: its note ends here, before
  // any handler, since the message has no slot of its own.
  if (message == UI_MSG_REFUSAL_OVER) {
    UI_EndFocusRefusal(reinterpret_cast<HWND>(wParam));
    if (slot != nullptr) *slot = -1;
    return 0;
  }
  int32_t found = -1;
  for (const UI_MSG_SLOT* row = UI_MSG_SLOT_TABLE; row->message != 0; ++row) {
    if (row->message != message) continue;
    if (message == WM_NOTIFY) {
      // The WM_NOTIFY rows stand together; the code picks one of them.
      const int16_t code = NotifyCode(lParam);
      for (const UI_MSG_SLOT* n = row; n->message == WM_NOTIFY; ++n) {
        if (n->code == code) {
          found = n->slot;
          break;
        }
      }
    } else {
      found = row->slot;
    }
    // The first row with the message settles the search. For WM_NOTIFY the inner loop has by then
    // gone through the whole run of rows, and a code it did not find leaves -1.
    break;
  }
  // The slot is reported before the window kind is checked, so an unknown kind returns 0 with a
  // valid slot number in the output.
  if (slot != nullptr) *slot = found;
  if (found < 0) return 0;
  if (windowKind != UI_WND_PAGE && windowKind != UI_WND_NESTED_PAGE && windowKind != UI_WND_DIALOG) return 0;
  if (handler != nullptr) *handler = TableOf(windowKind).slots[found];
  return 1;
}

// Stores the handler only when the slot is the wanted one, but returns 1 for any valid arguments.
// The return value therefore does not tell whether there was a match; on a mismatch the output
// keeps its former value.
int UI_PickSlot(UI_SLOT_HANDLER handler, int32_t slot, UI_SLOT_HANDLER* inout, int32_t wanted) {
  if (static_cast<uint32_t>(slot) >= UI_SLOT_COUNT || static_cast<uint32_t>(wanted) >= UI_SLOT_COUNT ||
      inout == nullptr) {
    return 0;
  }
  if (slot == wanted) *inout = handler;
  return 1;
}

// Gives the message its own context and dispatch record, runs the handler and releases both
// afterwards. Nothing a handler stores in the context outlasts the message, and a message sent
// from inside a handler that comes through here works on a separate context.
INT_PTR UI_DispatchToSlot(HWND window, UINT message, WPARAM wParam, LPARAM lParam, int32_t groupIndex,
                          int16_t windowKind, UI_SLOT_HANDLER handler) {
  if (handler == nullptr) return 0;
  UI_DISPATCH_REC dispatch = {};
  dispatch.windowKind = windowKind;
  // A window without a group still gets its handler called, with no rows and count 0. Setup and
  // help messages do not depend on rows being there.
  if (!UI_GetCtrlGroup(window, groupIndex, &dispatch.descs, &dispatch.count)) {
    dispatch.descs = nullptr;
    dispatch.count = 0;
  }
  HWND owner = nullptr;
  // A sheet page takes its parent window, the sheet frame, as owner. Other kinds take the owner
  // stored in their record, or null while they have none.
  if (windowKind == UI_WND_PAGE) {
    owner = GetParent(window);
  } else if (UI_SHEET* record = UI_WndGetData(window)) {
    owner = record->owner;
  }
  auto* context = static_cast<UI_HANDLER_CTX*>(GlobalAlloc(GPTR, sizeof(UI_HANDLER_CTX)));
  if (context == nullptr) return 0;
  UI_CtxInit(context, window, owner, groupIndex, static_cast<int32_t>(message), windowKind);
  dispatch.context = context;
  const INT_PTR result = handler(window, message, wParam, lParam, groupIndex, &dispatch);
  // A handler that leaves an id list in the context hands over its ownership. The list must
  // therefore come from GlobalAlloc(), and a handler that wants to keep it must take it out of the
  // context first.
  if (context->changedIds != nullptr) GlobalFree(context->changedIds);
  GlobalFree(context);
  return result;
}

// Returns 0 both when the message has no slot and when a handler answered 0, so a caller cannot
// tell the two apart from the result.
INT_PTR UI_RunProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, int32_t groupIndex,
                        int16_t windowKind) {
  UI_SLOT_HANDLER handler = nullptr;
  int32_t slot = -1;
  if (!UI_FindMsgSlot(message, wParam, lParam, windowKind, &handler, &slot)) return 0;
  return UI_DispatchToSlot(window, message, wParam, lParam, groupIndex, windowKind, handler);
}

// Sends one message to every row that has a handler, in array order. An answer different from
// initial replaces the result, so the last such answer wins. With initial 0 and answers 0, 5, 0, 7
// the result is 7; for UI_MSG_QUERY it is 5, and the rows after it are not asked.
int32_t UI_GroupBroadcast(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                          const CTRL_DESC* descs, int32_t count, int32_t initial) {
  if (context == nullptr || descs == nullptr) return initial;
  int32_t result = initial;
  for (int32_t n = 0; n < count; ++n) {
    const CTRL_DESC* row = &descs[n];
    UI_CTRL_HANDLER handler = HandlerOfRow(context, row);
    if (handler == nullptr) continue;
    // Set again for each row, because a handler can change it through UI_CtxSetMessage() and the
    // next row must see the message being broadcast.
    context->message = message;
    const int32_t answer = handler(context, message, wParam, lParam, row, row->kindData);
    if (answer != initial) {
      result = answer;
      if (message == UI_MSG_QUERY) return result;
    }
  }
  return result;
}

// Finds the row a control message belongs to, by window handle or by control id, depending on what
// the message carries. Returns null for other messages.
const CTRL_DESC* UI_FindCtrlForMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                       const CTRL_DESC* descs, int32_t count) {
  // These messages carry the control's window handle in lParam rather than an id, so each row's
  // control is looked up and compared. The common rows are not searched on this path.
  if (message == WM_VKEYTOITEM || message == WM_HSCROLL || message == WM_VSCROLL) {
    HWND control = reinterpret_cast<HWND>(lParam);
    // lParam is null when a scroll message comes from the window's own scroll bar, which belongs
    // to no row.
    if (control == nullptr || descs == nullptr) return nullptr;
    for (int32_t n = 0; n < count; ++n) {
      if (descs[n].ctrlId != UI_NO_ID && GetDlgItem(window, descs[n].ctrlId) == control) return &descs[n];
    }
    return nullptr;
  }
  int32_t id;
  if (message == WM_COMMAND) {
    // WM_COMMAND packs the notification code into the high word, so only the low word is the id:
    // wParam 0x00010442 gives 0x0442, which is 1090. The messages below carry the plain id in
    // wParam.
    id = static_cast<int32_t>(LOWORD(wParam));
  } else if (message == WM_DRAWITEM || message == WM_MEASUREITEM ||
             (message >= UI_MSG_CTRL_1 && message <= UI_MSG_CTRL_3)) {
    id = static_cast<int32_t>(wParam);
  } else {
    return nullptr;
  }
  if (const CTRL_DESC* row = UI_FindCtrlInRows(descs, count, id)) return row;
  return UI_FindCtrlInRows(UI_COMMON_ROWS, UI_COMMON_ROW_COUNT, id);
}

// Finds the row, runs its handler and then refreshes the other controls if the handler reported a
// change. Returns 1 when the message or the control is not handled here, and 0 when the row exists
// but has no handler at all.
INT_PTR UI_SlotControlMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, int32_t groupIndex,
                              UI_DISPATCH_REC* dispatch) {
  (void)groupIndex;
  switch (message) {
    case WM_DRAWITEM: case WM_MEASUREITEM: case WM_VKEYTOITEM: case WM_COMMAND: case WM_HSCROLL:
    case WM_VSCROLL: case UI_MSG_CTRL_1: case UI_MSG_CTRL_2: case UI_MSG_NEXT_ITEM: case UI_MSG_CTRL_3:
      break;
    default:
      return 1;
  }
  if (dispatch == nullptr || dispatch->context == nullptr) return 1;
  const CTRL_DESC* row = UI_FindCtrlForMessage(window, message, wParam, lParam, dispatch->descs, dispatch->count);
  if (row == nullptr) return 1;
  UI_HANDLER_CTX* context = dispatch->context;
  UI_CTRL_HANDLER handler = HandlerOfRow(context, row);
  int32_t result = 0;
  if (handler != nullptr) result = handler(context, static_cast<int32_t>(message), wParam, lParam, row, row->kindData);
  // Comes after the handler, which sets the result code and the id list that the refresh reads.
  // The hook is cleared last, as it belongs to this row alone.
  RefreshIfChanged(context);
  context->hook = nullptr;
  return result;
}

// The whole wParam is compared with IDCANCEL, so the early return applies only when the high word,
// the notification code, is 0. Other commands, including the cancel button 1091, go on to the
// control path.
INT_PTR UI_SlotPageCommand(HWND window, UINT message, WPARAM wParam, LPARAM lParam, int32_t groupIndex,
                           UI_DISPATCH_REC* dispatch) {
  // Esc on a sheet page stays the sheet's: it closes the sheet.
  if (message == WM_COMMAND && wParam == IDCANCEL) return 0;
  return UI_SlotControlMessage(window, message, wParam, lParam, groupIndex, dispatch);
}

INT_PTR UI_SlotInitPage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, int32_t groupIndex,
                        UI_DISPATCH_REC* dispatch) {
  return InitFromPage(window, message, wParam, lParam, groupIndex, dispatch, true);
}

INT_PTR UI_SlotInitNestedPage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, int32_t groupIndex,
                              UI_DISPATCH_REC* dispatch) {
  // Unlike a sheet page, a nested page leaves the record's owner as it is, since its parent is not
  // taken for the owner.
  return InitFromPage(window, message, wParam, lParam, groupIndex, dispatch, false);
}

INT_PTR UI_SlotInitDialog(HWND window, UINT message, WPARAM wParam, LPARAM lParam, int32_t groupIndex,
                          UI_DISPATCH_REC* dispatch) {
  (void)wParam;
  if (message != WM_INITDIALOG) return 1;
  auto* record = reinterpret_cast<UI_SHEET*>(lParam);
  // Setup ends here only when there is no record and UI_InitWindowRecord() returned 0. With a
  // record, activation follows whatever the return value was.
  if (UI_InitWindowRecord(window, record, dispatch) == 0 && record == nullptr) return 0;
  if (CTRL_GROUP* group = UI_GroupAt(window, groupIndex)) group->reload = 0;
  // A sub-dialog gets no page notifications: it is activated here.
  NMHDR header = {};
  // Builds the notification a sheet would send. The cast turns -200 into 4294967096, which
  // NotifyCode() turns back into -200. The header lives on the stack, so it is valid only during
  // the UI_ActivatePage() call.
  header.hwndFrom = window;
  header.code = static_cast<UINT>(static_cast<int>(kPsnSetActive));
  return UI_ActivatePage(dispatch->context, window, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header),
                         dispatch->descs, dispatch->count);
}

INT_PTR UI_SlotSetActive(HWND window, UINT message, WPARAM wParam, LPARAM lParam, int32_t groupIndex,
                         UI_DISPATCH_REC* dispatch) {
  (void)groupIndex;
  if (!IsNotify(message, lParam, kPsnSetActive)) return 1;
  return UI_ActivatePage(dispatch->context, window, static_cast<int32_t>(message), wParam, lParam, dispatch->descs,
                         dispatch->count);
}

INT_PTR UI_SlotKillActive(HWND window, UINT message, WPARAM wParam, LPARAM lParam, int32_t groupIndex,
                          UI_DISPATCH_REC* dispatch) {
  (void)groupIndex;
  if (!IsNotify(message, lParam, kPsnKillActive)) return 1;
  const int32_t result = UI_LeavePage(dispatch->context, window, static_cast<int32_t>(message), wParam, lParam,
                                      dispatch->descs, dispatch->count);
  // The answer 1 (stay on the page) counts only when a control refused:
  // the slot is written so, whichever of the two the sheet reads.
  SetWindowLongPtrW(window, DWLP_MSGRESULT, result != 0 ? 1 : 0);
  return result;
}

INT_PTR UI_SlotApply(HWND window, UINT message, WPARAM wParam, LPARAM lParam, int32_t groupIndex,
                     UI_DISPATCH_REC* dispatch) {
  (void)groupIndex;
  if (!IsNotify(message, lParam, kPsnApply)) return 1;
  const int32_t result = UI_ApplyPage(dispatch->context, window, static_cast<int32_t>(message), wParam, lParam,
                                      dispatch);
  // A dialog procedure answers a notification through DWLP_MSGRESULT. Any nonzero result is
  // written as 1, which is PSNRET_INVALID and keeps the sheet open; 0 lets the apply go on. A
  // result of 7 is thus stored as 1 while the function itself still returns 7.
  SetWindowLongPtrW(window, DWLP_MSGRESULT, result != 0 ? 1 : 0);
  return result;
}

// No DWLP_MSGRESULT is written here, because the sheet ignores the answer to a reset. The window
// kind is passed along, unlike in the activate and leave handlers.
INT_PTR UI_SlotReset(HWND window, UINT message, WPARAM wParam, LPARAM lParam, int32_t groupIndex,
                     UI_DISPATCH_REC* dispatch) {
  (void)groupIndex;
  if (!IsNotify(message, lParam, kPsnReset)) return 1;
  return UI_ResetPage(dispatch->context, window, static_cast<int32_t>(message), wParam, lParam, dispatch->descs,
                      dispatch->count, dispatch->windowKind);
}

// Serves the sheet's Help button, F1 and the context menu alike; the message is passed on so that
// the three can be told apart.
INT_PTR UI_SlotHelp(HWND window, UINT message, WPARAM wParam, LPARAM lParam, int32_t groupIndex, UI_DISPATCH_REC*) {
  return UI_ShowContextHelp(window, message, wParam, lParam, groupIndex);
}

// Windows sends WM_MEASUREITEM for fixed-height owner-drawn controls before WM_INITDIALOG, when no
// record is set up yet. The handler therefore works from the window and the control id alone and
// does not use the dispatch record.
INT_PTR UI_SlotMeasureItem(HWND window, UINT message, WPARAM wParam, LPARAM lParam, int32_t groupIndex,
                           UI_DISPATCH_REC* dispatch) {
  (void)wParam;
  (void)groupIndex;
  (void)dispatch;
  if (message != WM_MEASUREITEM || lParam == 0) return 1;
  auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
  measure->itemHeight = static_cast<UINT>(UI_ListItemHeight(window, static_cast<int32_t>(measure->CtlID)));
  return 0;
}

// Passes palette and paint messages to the rows with 0 as the neutral answer. Returns 1 when there
// are no rows to ask.
INT_PTR UI_SlotBroadcast(HWND window, UINT message, WPARAM wParam, LPARAM lParam, int32_t groupIndex,
                         UI_DISPATCH_REC* dispatch) {
  (void)window;
  (void)groupIndex;
  if (dispatch == nullptr || dispatch->context == nullptr || dispatch->descs == nullptr) return 1;
  return UI_GroupBroadcast(dispatch->context, static_cast<int32_t>(message), wParam, lParam, dispatch->descs,
                           dispatch->count, 0);
}

// The rows get the message so that their handlers can clean up; their answers are dropped and the
// result is 0. A pending focus refusal is ended first, even for a window without rows.
INT_PTR UI_SlotDestroy(HWND window, UINT message, WPARAM wParam, LPARAM lParam, int32_t groupIndex,
                       UI_DISPATCH_REC* dispatch) {
  (void)groupIndex;
  UI_EndFocusRefusal(window);
  if (dispatch != nullptr && dispatch->context != nullptr && dispatch->descs != nullptr) {
    UI_GroupBroadcast(dispatch->context, static_cast<int32_t>(message), wParam, lParam, dispatch->descs,
                      dispatch->count, 0);
  }
  return 0;
}

// The index goes back through the pointer in lParam, since the return value only says whether the
// message was recognised. A null pointer is accepted and nothing is written.
INT_PTR UI_SlotGetGroupIndex(HWND window, UINT message, WPARAM wParam, LPARAM lParam, int32_t groupIndex,
                             UI_DISPATCH_REC* dispatch) {
  (void)window;
  (void)wParam;
  (void)dispatch;
  if (message != UI_MSG_GET_GROUP) return 1;
  if (auto* out = reinterpret_cast<int32_t*>(lParam)) *out = groupIndex;
  return 0;
}

// Calls UI_SelectNextItem() directly instead of the row's handler, but finishes like
// UI_SlotControlMessage(): refresh first, then clear the hook. A message of another kind gives 0
// here, where most slot handlers give 1.
INT_PTR UI_SlotNextItem(HWND window, UINT message, WPARAM wParam, LPARAM lParam, int32_t groupIndex,
                        UI_DISPATCH_REC* dispatch) {
  (void)groupIndex;
  if (message != UI_MSG_NEXT_ITEM) return 0;
  if (dispatch == nullptr || dispatch->context == nullptr) return 1;
  const CTRL_DESC* row = UI_FindCtrlForMessage(window, message, wParam, lParam, dispatch->descs, dispatch->count);
  if (row == nullptr) return 1;
  UI_HANDLER_CTX* context = dispatch->context;
  const int32_t result = UI_SelectNextItem(context, row);
  RefreshIfChanged(context);
  context->hook = nullptr;
  return result;
}

}  // extern "C"
