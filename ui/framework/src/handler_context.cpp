// The handler context: one per dispatched message.
#include <cstring>

#include "ui/framework/handler_context.h"
#include "ui/framework/window_record.h"
#include "win/heap.h"

extern "C" {

// Clears the context and fills it from the arguments and the window's record. It must be given a
// fresh context: an id list still held by an old one would be overwritten without being freed.
void UI_CtxInit(UI_HANDLER_CTX* context, HWND window, HWND owner, int32_t groupIndex, int32_t message,
                int16_t windowKind) {
  if (context == nullptr) return;
  std::memset(context, 0, sizeof(*context));
  context->window = window;
  context->owner = owner;
  context->groupIndex = groupIndex;
  context->message = message;
  context->windowKind = windowKind;
  UI_SHEET* record = UI_WndGetData(window);
  UI_SHEET_STATE* state = record != nullptr ? record->state : nullptr;
  // Without a record or state the context counts as not editable and has no model. This is the
  // case while a window is still being set up, so handlers must accept a null model.
  context->mayChange = state != nullptr ? state->mayChange : 0;
  context->model = state != nullptr ? state->model : nullptr;
  if (record != nullptr) {
    // Taken once, when the message starts. If the record's current pointers are replaced during
    // the message, the context still holds the former ones.
    context->devmode = record->current.devmode;
    context->second = record->current.second;
  }
}

void UI_CtxSetMode(UI_HANDLER_CTX* context, uint32_t mode) {
  if (context != nullptr) context->mode = mode;
}
uint32_t UI_CtxGetMode(const UI_HANDLER_CTX* context) { return context != nullptr ? context->mode : 0; }
void UI_CtxSetMessage(UI_HANDLER_CTX* context, int32_t message) {
  if (context != nullptr) context->message = message;
}
HWND UI_CtxGetWindow(const UI_HANDLER_CTX* context) { return context != nullptr ? context->window : nullptr; }
HWND UI_CtxGetOwner(const UI_HANDLER_CTX* context) { return context != nullptr ? context->owner : nullptr; }
int32_t UI_CtxIsEditable(const UI_HANDLER_CTX* context) { return context != nullptr ? context->mayChange : 0; }
// Null gives UI_GROUP_NONE rather than 0, because 0 is a valid group index.
int32_t UI_CtxGetGroupIndex(const UI_HANDLER_CTX* context) {
  return context != nullptr ? context->groupIndex : UI_GROUP_NONE;
}

// Takes over ownership of the id list, which must come from GlobalAlloc(), and frees the list held
// before. The row is stored as a plain pointer and is not owned.
void UI_CtxSetResult(UI_HANDLER_CTX* context, int32_t code, uint16_t* ids, const CTRL_DESC* row) {
  if (context == nullptr) return;
  context->result = code;
  // Passing the list that is already stored must not free it, or the context would keep a pointer
  // to freed memory.
  if (context->changedIds != nullptr && context->changedIds != ids) GlobalFree(context->changedIds);
  context->changedIds = ids;
  context->resultCtrl = row;
}

void UI_CtxSetResultCode(UI_HANDLER_CTX* context, int32_t code) {
  if (context != nullptr) context->result = code;
}
int32_t UI_CtxGetResult(const UI_HANDLER_CTX* context) { return context != nullptr ? context->result : 0; }
uint16_t* UI_CtxGetIdList(const UI_HANDLER_CTX* context) {
  return context != nullptr ? context->changedIds : nullptr;
}
// Replaces the pointer without freeing the former list, unlike UI_CtxSetResult(). A caller can
// take the list over by reading it with UI_CtxGetIdList() and then setting null here; from then on
// it must free the list itself.
void UI_CtxSetIdList(UI_HANDLER_CTX* context, uint16_t* ids) {
  if (context != nullptr) context->changedIds = ids;
}

// The list ends with a 0 entry: in {12, 40, 0} the id 40 is found and 41 is not. Id 0 can
// therefore never be found.
int UI_CtxHasId(const UI_HANDLER_CTX* context, uint16_t id) {
  if (context == nullptr || context->changedIds == nullptr) return 0;
  for (const uint16_t* p = context->changedIds; *p != 0; ++p) {
    if (*p == id) return 1;
  }
  return 0;
}

UI_CTRL_HANDLER UI_CtxGetHook(const UI_HANDLER_CTX* context) { return context != nullptr ? context->hook : nullptr; }
const CTRL_DESC* UI_CtxGetResultCtrl(const UI_HANDLER_CTX* context) {
  return context != nullptr ? context->resultCtrl : nullptr;
}
void UI_CtxSetActionKind(UI_HANDLER_CTX* context, int32_t kind) {
  if (context != nullptr) context->actionKind = kind;
}
// Null gives -1, so that a missing context does not look like action kind 0, the value a fresh
// context starts with.
int32_t UI_CtxGetActionKind(const UI_HANDLER_CTX* context) { return context != nullptr ? context->actionKind : -1; }
DDD_MODEL* UI_CtxGetModel(const UI_HANDLER_CTX* context) { return context != nullptr ? context->model : nullptr; }
void* UI_CtxGetExtraBuffer(const UI_HANDLER_CTX* context) { return context != nullptr ? context->second : nullptr; }

// Returns 1 only when both pointers were delivered. With a null second argument the devmode is
// still written although the result is 0, so a caller that wants just the devmode has to ignore
// the return value.
int UI_CtxGetDevmodes(const UI_HANDLER_CTX* context, void** devmode, void** second) {
  if (context == nullptr || devmode == nullptr) return 0;
  *devmode = context->devmode;
  if (second == nullptr) return 0;
  *second = context->second;
  return 1;
}

// Combines two sources: devmode and second come from the context as they were when the message
// started, while the two blocks and their sizes are read from the window's record at the time of
// the call. On failure the output is left untouched.
int UI_CtxGetSettingsBundle(const UI_HANDLER_CTX* context, UI_SETTINGS_BUNDLE* out) {
  if (context == nullptr || out == nullptr) return 0;
  UI_SHEET* record = UI_WndGetData(context->window);
  if (record == nullptr) return 0;
  out->devmode = context->devmode;
  out->second = context->second;
  out->blockA = record->current.blockA;
  out->blockASize = record->current.blockASize;
  out->blockB = record->current.blockB;
  out->blockBSize = record->current.blockBSize;
  return 1;
}

int16_t UI_CtxGetWindowKind(const UI_HANDLER_CTX* context) { return context != nullptr ? context->windowKind : 0; }

}  // extern "C"
